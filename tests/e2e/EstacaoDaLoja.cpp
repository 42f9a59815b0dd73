// The workstation's side: the process EstacaoDaLoja starts, serving one
// request per line through the windows the attendants use.
//
//   INICIA yyyy-mm-dd u  the login's state of user u (1 when left out), the
//                      frame window and the clocks on that day (the first
//                      request)
//   ENTREGA nr         the dispatch window's settlement panel of order nr,
//                      delivered, paid in cash for its total
//   MESA t c           the order window's settlement panel of table t with
//                      comanda c typed, every open comanda ticked, paid in
//                      cash for their total
//   CONFIRMA           Confirm on the panel opened last
//   ITEM t c p         a new order of table t on comanda c with one of
//                      product p: Enter in the quantity
//   LACO k n           n turns, from k on, of: a first line on table 1000 + k
//                      (comanda 1, product 10), the delivery settlement of
//                      order 5000 + k and that of table 3000 + k's comandas
//   MORRE b s          the next LACO stops once b rows of Lancto it wrote
//                      have been committed and s statements more have run,
//                      answers "OK PARADO" and waits to be killed
//   ESTRESSE s w x     workstation w's share of a load of s seconds on the
//                      example shop (CargaDaEstacao.h), journaled in file x;
//                      the workstation's last request
//   PARA n             the next CONFIRMA or ITEM stops after the n-th
//                      statement of its transaction, answers "OK PARADO" and
//                      waits to be killed
//   LINHA p            another line of product p on the order the last ITEM
//                      took: Enter in the quantity
//   PAUSA [inicio]     the next CONFIRMA or ITEM, right after its first
//                      statement that starts with inicio (a lowering of a
//                      stock when left out), says "OK PAUSA" and holds its
//                      transaction until another workstation waits on it
//                      before it goes on (its own answer follows)
#include "EstacaoDaLoja.h"

#include "CargaDaEstacao.h"
#include "core/ConfiguracaoSnapshot.h"
#include "fixtures/EsperaDeTrava.h"
#include "fixtures/ImpressorasTeste.h"
#include "orders/CodigosPedido.h"
#include "orders/FechaMesaBanco.h"
#include "orders/FrmEntregas.h"
#include "payment/RegistroPagamento.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <unistd.h>

namespace {

const QString kTesteDaEstacao = QStringLiteral("DISABLED_EstacaoDaLoja.Atende");

// The order window fixtures' ways of typing, reached from outside a test.
struct DigitacaoNaJanela : FechaMesaBanco {
    using ClientesPedidoBanco::entraEm;
    using ItemPedidoBanco::produtoNaLinha;
    using JanelaPedidosBanco::concede;
};

// Counts the statements of the transaction a request runs, from its BEGIN,
// and stops the process for good after the chosen one.
class ParadaNaTransacao {
public:
    explicit ParadaNaTransacao(int apos) : m_apos(apos)
    {
        if (m_apos <= 0) return;
        Consulta::defineObservador([this](const Consulta::Executada& e) {
            if (m_contadas == 0 && !e.sql.startsWith(u"BEGIN")) return;
            if (++m_contadas < m_apos) return;
            std::cout << "OK PARADO" << std::endl;
            for (;;) ::pause();
        });
    }
    ~ParadaNaTransacao()
    {
        if (m_apos > 0) Consulta::defineObservador({});
    }
    ParadaNaTransacao(const ParadaNaTransacao&) = delete;
    ParadaNaTransacao& operator=(const ParadaNaTransacao&) = delete;

private:
    int m_apos;
    int m_contadas = 0;
};

// Holds the transaction a request runs right after its first statement that
// starts with `inicio`, whatever it locked still locked, once "OK PAUSA" is
// said, until another workstation reaching the same rows waits on it.
class PausaNaInstrucao {
public:
    PausaNaInstrucao(bool pausa, const QString& inicio) : m_pausa(pausa), m_inicio(inicio)
    {
        if (!m_pausa) return;
        Consulta::defineObservador([this](const Consulta::Executada& e) {
            if (m_feita || !e.sql.startsWith(m_inicio)) return;
            m_feita = true;
            std::cout << "OK PAUSA" << std::endl;
            EsperaDeTrava::seguraAteQuemEspere(QSqlDatabase::database(e.conexao, false));
        });
    }
    ~PausaNaInstrucao()
    {
        if (m_pausa) Consulta::defineObservador({});
    }
    PausaNaInstrucao(const PausaNaInstrucao&) = delete;
    PausaNaInstrucao& operator=(const PausaNaInstrucao&) = delete;

private:
    bool m_pausa;
    QString m_inicio;
    bool m_feita = false;
};

// Stops the process for good, as ParadaNaTransacao does, once `baixas` rows
// of Lancto written by the loop have been committed and `depois` statements
// more have run: a moment counted in the workstation's own work, whatever
// the machine's speed.
class MorteNoLaco {
public:
    MorteNoLaco(int baixas, int depois) : m_baixas(baixas), m_depois(depois)
    {
        if (m_baixas <= 0) return;
        Consulta::defineObservador([this](const Consulta::Executada& e) {
            if (m_lancadas < m_baixas) {
                if (e.sql.startsWith(u"INSERT INTO Lancto")) ++m_lancadas;
                return;
            }
            if (!m_comitadas) {
                m_comitadas = e.sql == u"COMMIT";
                if (!m_comitadas) return;
            } else {
                ++m_contadas;
            }
            if (m_contadas < m_depois) return;
            std::cout << "OK PARADO" << std::endl;
            for (;;) ::pause();
        });
    }
    ~MorteNoLaco()
    {
        if (m_baixas > 0) Consulta::defineObservador({});
    }
    MorteNoLaco(const MorteNoLaco&) = delete;
    MorteNoLaco& operator=(const MorteNoLaco&) = delete;

private:
    int m_baixas;
    int m_depois;
    int m_lancadas = 0;
    bool m_comitadas = false;
    int m_contadas = 0;
};

class Estacao {
public:
    void inicia(const QDate& dia, const QString& usuario)
    {
        const QDateTime servidor(dia, QTime(19, 0));
        RelogioServidor::defineFonte([servidor] { return servidor; });
        RelogioServidor::esqueceDataSistema();
        RelogioEstacao::defineFonte([servidor] { return servidor.addSecs(450); });
        // what holds a lock in another workstation (PAUSA) sees this one wait on it
        m_anuncia = std::make_unique<EsperaDeTrava::Anuncia>(DModulo->Conexao);
        m_dia = dia;
        m_pasta = std::make_unique<PastaPrograma>();
        m_respostas = std::make_unique<RespostasMensagem>();
        m_pagamento = std::make_unique<PagamentoNaMesa>();
        LimpaEstadoLogin();
        LimpaPermissoes();
        for (const char* tag : {"802", "851", "852"}) DigitacaoNaJanela::concede(tag, Permissoes::Visualizar);
        DigitacaoNaJanela::concede("802", Permissoes::Alterar);
        gCodigoUsuario = usuario.isEmpty() ? QStringLiteral("1") : usuario;
        FiltroMensagens::instala();
        recusaDialogos();
        RegistraPedidos();
        m_frame = std::make_unique<TFormPrincipal>();
        m_frame->aoTerminar = [] {};
        m_frame->resize(1600, 900);
        m_frame->show();
        QApplication::setActiveWindow(m_frame.get());
        gCasasQtd = 3;
        gTurno = QStringLiteral("2");
        gDsUf = QStringLiteral("SP");
        gCampo_31 = QStringLiteral("1");
        gQtdCopiaDelivery = 1;
        gUsaComanda = true;
    }

    QString entrega(int nr)
    {
        // never shown: a window of its own here, it would take the activation
        // from the frame, and the order window's fields would no longer see
        // their focus leave (the product's look-up on leaving the code)
        if (!m_entregas) m_entregas = std::make_unique<TFrmEntregas>();
        m_respostas->exibidas.clear();
        m_entregas->ConfirmaEntrega(nr, QStringLiteral("CLIENTE"), AndamentoPedido::EmEntrega);
        m_entregas->EdtDinheiro->setText(m_entregas->EdtTotal->text());
        m_confirma = m_entregas->btnConfirma;
        return mensagens();
    }

    QString mesa(const QString& mesa, const QString& comanda)
    {
        TFrmPedidos* j = janelaNaMesa();
        m_respostas->exibidas.clear();
        j->EdtNrComanda->setText(comanda);
        DigitacaoNaJanela::entraEm(j->EdtCdMesa);
        j->EdtCdMesa->setText(mesa);
        m_respostas->respostas.enqueue(QMessageBox::No);
        j->btnFecharMesa->click();
        for (int i = 0; i < j->CLBPedidos->count(); ++i) j->CLBPedidos->item(i)->setCheckState(Qt::Checked);
        TPagamentoPedido p;
        p.dinheiro = Moeda::deTexto(j->EdtTot->text());
        p.valor = p.recebido = p.dinheiro;
        m_pagamento->proximo = p;
        j->BtnAprazo->click();
        m_confirma = j->btnConfirma;
        return mensagens();
    }

    QString confirma()
    {
        if (!m_confirma) throw Erro(QStringLiteral("nenhum painel aberto"));
        m_respostas->exibidas.clear();
        {
            ParadaNaTransacao parada(std::exchange(m_parada, 0));
            PausaNaInstrucao pausa(std::exchange(m_pausa, false), m_pausaEm);
            m_confirma->click();
        }
        return mensagens();
    }

    QString item(const QString& mesa, const QString& comanda, int produto)
    {
        TFrmPedidos* j = janelaNaMesa();
        m_respostas->exibidas.clear();
        j->EdtNrComanda->setText(comanda);
        j->EdtCdMesa->setText(mesa);
        DigitacaoNaJanela::produtoNaLinha(j, produto, "1");
        {
            ParadaNaTransacao parada(std::exchange(m_parada, 0));
            PausaNaInstrucao pausa(std::exchange(m_pausa, false), m_pausaEm);
            j->InsereItemPedido();
        }
        return j->EdtLancamento->text() + QStringLiteral(" || ") + mensagens();
    }

    // Another line of product p on the order of the window the last ITEM
    // opened; the messages it showed.
    QString outraLinha(int produto)
    {
        auto* j = RegistroFilhas::aberta<TFrmPedidos>(QStringLiteral("FrmPedidos"));
        if (!j) throw Erro(QStringLiteral("a janela de pedidos fechou"));
        m_respostas->exibidas.clear();
        DigitacaoNaJanela::produtoNaLinha(j, produto, "1");
        j->InsereItemPedido();
        return mensagens();
    }

    void paraApos(int n) { m_parada = n; }
    void pausaEm(const QString& inicio)
    {
        m_pausa = true;
        m_pausaEm = inicio.isEmpty() ? QStringLiteral("UPDATE Produto SET nrQtdReal") : inicio;
    }
    void morreApos(int baixas, int depois) { m_morte = {baixas, depois}; }

    // Workstation w's share of the load on the example shop (see
    // CargaDaEstacao.h), with the shop's configuration as a login reads it
    // and the real payment window in place of the stand-in.
    QString estresse(int segundos, int w, const QString& arquivo)
    {
        CarregaConfiguracaoSnapshot(DModulo->Conexao);
        // the shop's printers are scripts that copy their file and no more, with no pause after them
        ImpressorasTeste impressoras(*m_pasta);
        impressoras.instalaTodas();
        m_pagamento.reset();
        RegistraPagamento();
        rodaCargaDaEstacao(*m_frame, *m_respostas, m_dia, segundos, w, arquivo);
        recusaDialogos();
        return QString();
    }

    QString laco(int inicio, int voltas)
    {
        MorteNoLaco morte(m_morte.first, m_morte.second);
        m_morte = {};
        const QString um = QStringLiteral("1");
        for (int k = inicio; k < inicio + voltas; ++k) {
            item(QString::number(1000 + k), um, 10);
            entrega(5000 + k);
            confirma();
            mesa(QString::number(3000 + k), um);
            confirma();
        }
        return QString();
    }

private:
    TFrmPedidos* janelaNaMesa() { return janelaNovaDePedidos(*m_frame, TFrmPedidos::OpcaoMesa); }

    // a dialog nobody answers would hold the workstation for good: each one is refused, and said
    void recusaDialogos()
    {
        Dialogos::instalaRespondedor([this](QDialog* d) {
            m_respostas->exibidas.append({QStringLiteral("Diálogo"), QString::fromLatin1(d->metaObject()->className())});
            return int(QDialog::Rejected);
        });
    }

    QString mensagens() const
    {
        QStringList t;
        for (const Mensagem::Exibida& m : std::as_const(m_respostas->exibidas))
            t << QString(m.titulo + u':' + m.texto).replace(u'\n', QStringLiteral("\\n"));
        return t.join(QStringLiteral(" || "));
    }

    std::unique_ptr<PastaPrograma> m_pasta;
    std::unique_ptr<RespostasMensagem> m_respostas;
    std::unique_ptr<PagamentoNaMesa> m_pagamento;
    std::unique_ptr<TFormPrincipal> m_frame;
    std::unique_ptr<TFrmEntregas> m_entregas;
    QPointer<QPushButton> m_confirma;
    std::unique_ptr<EsperaDeTrava::Anuncia> m_anuncia;
    int m_parada = 0;
    bool m_pausa = false;
    QString m_pausaEm;
    std::pair<int, int> m_morte;
    QDate m_dia;
};

}  // namespace

TEST(DISABLED_EstacaoDaLoja, Atende)
{
    Estacao estacao;
    OutraEstacao::atende([&estacao](const QString& pedido) {
        const QStringList p = pedido.split(u' ', Qt::SkipEmptyParts);
        const QString o = p.value(0);
        if (o == u"INICIA") estacao.inicia(QDate::fromString(p.value(1), Qt::ISODate), p.value(2));
        else if (o == u"ENTREGA") return estacao.entrega(p.value(1).toInt());
        else if (o == u"MESA") return estacao.mesa(p.value(1), p.value(2));
        else if (o == u"CONFIRMA") return estacao.confirma();
        else if (o == u"ITEM") return estacao.item(p.value(1), p.value(2), p.value(3).toInt());
        else if (o == u"PARA") estacao.paraApos(p.value(1).toInt());
        else if (o == u"PAUSA") estacao.pausaEm(pedido.section(u' ', 1));
        else if (o == u"MORRE") estacao.morreApos(p.value(1).toInt(), p.value(2).toInt());
        else if (o == u"LINHA") return estacao.outraLinha(p.value(1).toInt());
        else if (o == u"ESTRESSE") return estacao.estresse(p.value(1).toInt(), p.value(2).toInt(), p.value(3));
        else if (o == u"LACO") return estacao.laco(p.value(1).toInt(), p.value(2).toInt());
        else throw Erro(QStringLiteral("pedido desconhecido: ") + pedido);
        return QString();
    });
}

EstacaoDaLoja::EstacaoDaLoja(const DescricaoConexao& banco, const QDate& dia, int usuario)
    : m_estacao(kTesteDaEstacao, banco)
{
    m_pronta = m_estacao.pronta()
               && pede(QStringLiteral("INICIA %1 %2").arg(dia.toString(Qt::ISODate)).arg(usuario)) == u"OK";
}

QString EstacaoDaLoja::pede(const QString& pedido, int ms)
{
    envia(pedido);
    return resposta(ms);
}

QString EstacaoDaLoja::resposta(int ms)
{
    return m_estacao.resposta(ms).value_or(QStringLiteral("(sem resposta)"));
}
