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
//   ESTRESSE s w x     workstation w's share of a load of s seconds (see
//                      estresse below), journaled in file x
//   PARA n             the next CONFIRMA or ITEM stops after the n-th
//                      statement of its transaction, answers "OK PARADO" and
//                      waits to be killed
#include "EstacaoDaLoja.h"

#include "orders/CodigosPedido.h"
#include "orders/FechaMesaBanco.h"
#include "orders/FrmEntregas.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMdiSubWindow>
#include <QRandomGenerator>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>
#include <iostream>
#include <iterator>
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

class Estacao {
public:
    void inicia(const QDate& dia, const QString& usuario)
    {
        const QDateTime servidor(dia, QTime(19, 0));
        RelogioServidor::defineFonte([servidor] { return servidor; });
        RelogioServidor::esqueceDataSistema();
        RelogioEstacao::defineFonte([servidor] { return servidor.addSecs(450); });
        m_pasta = std::make_unique<PastaPrograma>();
        m_respostas = std::make_unique<RespostasMensagem>();
        m_pagamento = std::make_unique<PagamentoNaMesa>();
        LimpaEstadoLogin();
        LimpaPermissoes();
        for (const char* tag : {"802", "851", "852"}) DigitacaoNaJanela::concede(tag, Permissoes::Visualizar);
        DigitacaoNaJanela::concede("802", Permissoes::Alterar);
        gCodigoUsuario = usuario.isEmpty() ? QStringLiteral("1") : usuario;
        FiltroMensagens::instala();
        // a dialog nobody answers would hold the workstation for good: each one is refused, and said
        Dialogos::instalaRespondedor([this](QDialog* d) {
            m_respostas->exibidas.append({QStringLiteral("Diálogo"), QString::fromLatin1(d->metaObject()->className())});
            return int(QDialog::Rejected);
        });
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
            j->InsereItemPedido();
        }
        return j->EdtLancamento->text() + QStringLiteral(" || ") + mensagens();
    }

    void paraApos(int n) { m_parada = n; }

    // Until `segundos` have passed, at random: a new order of 3 to 8 lines
    // on one of this workstation's 50 tables that is free (on a comanda of
    // its own, w * 1000 on), confirmed; the settlement of any workstation's table in use, every
    // open comanda of it in cash; or the settlement of a delivery order out
    // for delivery (orders 20000 on), which another workstation may be
    // settling too. Each committed step is journaled ("PEDIDO nr mesa",
    // "LINHA nr produto", "BAIXA mesa t" / "BAIXA entrega nr") with its time
    // ("TEMPO ITEM ms", "TEMPO BAIXA ms"), each refusal as "FALHA" and the
    // message the window showed.
    QString estresse(int segundos, int w, const QString& arquivo)
    {
        QFile diario(arquivo);
        if (!diario.open(QIODevice::Append | QIODevice::Text)) throw Erro(QStringLiteral("diário: ") + arquivo);
        const auto anota = [&diario](const QString& linha) {
            diario.write((linha + u'\n').toUtf8());
            diario.flush();
        };
        static const int produtos[] = {10, 11, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
        QRandomGenerator sorte(quint32(w) * 7919u + 54u);
        QElapsedTimer relogio;
        relogio.start();
        int comandas = 0;
        while (relogio.elapsed() < qint64(segundos) * 1000) {
            const int sorteio = int(sorte.bounded(10));
            if (sorteio < 5) {
                const QList<int> livres = inteiros(QStringLiteral("SELECT cdMesa FROM Mesa WHERE EmUso = 0 AND cdMesa "
                                                                  ">= %1 AND cdMesa < %2")
                                                       .arg(100 + w * 50)
                                                       .arg(150 + w * 50));
                if (livres.isEmpty()) continue;
                const QString mesa = QString::number(livres[int(sorte.bounded(int(livres.size())))]);
                QElapsedTimer t;
                t.start();
                const QString r = item(mesa, QString::number(w * 1000 + ++comandas % 1000), 10);
                const qint64 ms = t.elapsed();
                if (!r.endsWith(u" || ")) {
                    anota(QStringLiteral("FALHA ") + r.section(QStringLiteral(" || "), 1));
                    continue;
                }
                const QString nr = r.section(u' ', 0, 0);
                anota(QStringLiteral("PEDIDO %1 %2").arg(nr, mesa));
                anota(QStringLiteral("LINHA %1 10").arg(nr));
                anota(QStringLiteral("TEMPO ITEM %1").arg(ms));
                const int linhas = 3 + int(sorte.bounded(6));
                for (int l = 1; l < linhas; ++l) {
                    const int produto = produtos[sorte.bounded(int(std::size(produtos)))];
                    t.restart();
                    const QString m = maisUmaLinha(produto);
                    if (!m.isEmpty()) {
                        anota(QStringLiteral("FALHA ") + m);
                        break;
                    }
                    anota(QStringLiteral("LINHA %1 %2").arg(nr).arg(produto));
                    anota(QStringLiteral("TEMPO ITEM %1").arg(t.elapsed()));
                }
                const QString c = confirmaPedido();
                if (c == u"Informação:Pedido efetuado com sucesso!") anota(QStringLiteral("CONFIRMADO ") + nr);
                else anota(QStringLiteral("FALHA ") + c);
            } else {
                const bool deMesa = sorteio < 8;
                const QList<int> alvos = inteiros(
                    deMesa ? QStringLiteral("SELECT DISTINCT O.cdMesa FROM Orcamento O JOIN Comanda C ON C.nrOrcamento "
                                            "= O.nrOrcamento WHERE C.finalizada = 0 AND O.cdMesa >= 100")
                           : QStringLiteral("SELECT nrOrcamento FROM Orcamento WHERE tipoPedido = 'D' AND "
                                            "dsLancamento_1 IS NULL AND nrOrcamento >= 20000"));
                if (alvos.isEmpty()) continue;
                const int alvo = alvos[int(sorte.bounded(int(alvos.size())))];
                if (deMesa) {
                    const QList<int> abertas = inteiros(QStringLiteral("SELECT C.nrComanda FROM Comanda C JOIN "
                                                                       "Orcamento O ON O.nrOrcamento = C.nrOrcamento "
                                                                       "WHERE C.finalizada = 0 AND O.cdMesa = %1")
                                                            .arg(alvo));
                    if (abertas.isEmpty()) continue;
                    mesa(QString::number(alvo), QString::number(abertas.first()));
                } else {
                    entrega(alvo);
                }
                if (!m_confirma || !m_confirma->isVisibleTo(m_confirma->window())) {
                    anota(QStringLiteral("FALHA painel não abriu: ") + mensagens());
                    continue;
                }
                QElapsedTimer t;
                t.start();
                const QString r = confirma();
                const qint64 ms = t.elapsed();
                if (r.contains(QStringLiteral("Informação:Baixa"))) {
                    anota(QStringLiteral("BAIXA %1 %2").arg(deMesa ? QStringLiteral("mesa") : QStringLiteral("entrega")).arg(alvo));
                    anota(QStringLiteral("TEMPO BAIXA %1").arg(ms));
                } else {
                    anota(QStringLiteral("FALHA ") + r);
                }
            }
        }
        return QString();
    }

    QString laco(int inicio, int voltas)
    {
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
    // Another line on the order of the window the last ITEM opened; the
    // messages it showed (none when it was saved).
    QString maisUmaLinha(int produto)
    {
        auto* j = RegistroFilhas::aberta<TFrmPedidos>(QStringLiteral("FrmPedidos"));
        if (!j) throw Erro(QStringLiteral("a janela de pedidos fechou"));
        m_respostas->exibidas.clear();
        DigitacaoNaJanela::produtoNaLinha(j, produto, "1");
        j->InsereItemPedido();
        return mensagens();
    }

    // Confirm on the order of the window the last ITEM opened; the messages
    // it showed.
    QString confirmaPedido()
    {
        auto* j = RegistroFilhas::aberta<TFrmPedidos>(QStringLiteral("FrmPedidos"));
        if (!j) throw Erro(QStringLiteral("a janela de pedidos fechou"));
        m_respostas->exibidas.clear();
        j->BtnConfirmar->click();
        return mensagens();
    }

    // The first column of a query the load runs to choose its next target:
    // the workstation's own look at the shop, not a step of the road.
    static QList<int> inteiros(const QString& consulta)
    {
        Consulta q(DModulo->Conexao);
        q.sql(consulta).exec();
        QList<int> r;
        while (q.next()) r << q.valor(0).toInt();
        return r;
    }

    // A fresh order window in table mode: the one left by the last request
    // goes without the questions of its closing.
    TFrmPedidos* janelaNaMesa()
    {
        if (auto* velha = RegistroFilhas::aberta<TFrmPedidos>(QStringLiteral("FrmPedidos"))) {
            delete velha->parentWidget();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        m_frame->acao(QStringLiteral("MiPedidos"))->trigger();
        auto* j = RegistroFilhas::aberta<TFrmPedidos>(QStringLiteral("FrmPedidos"));
        if (!j) throw Erro(QStringLiteral("a janela de pedidos não abriu"));
        QCoreApplication::processEvents();
        j->RgOpcao->botao(TFrmPedidos::OpcaoMesa)->click();
        QCoreApplication::processEvents();
        return j;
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
    int m_parada = 0;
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
