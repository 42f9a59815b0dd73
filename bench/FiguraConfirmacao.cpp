#include "Figuras.h"
#include "FigurasEstrada.h"

#include "ImpressaoBench.h"
#include "ModuloBench.h"
#include "Reproducao.h"
#include "core/ConfiguracaoSnapshot.h"
#include "core/EstadoLogin.h"
#include "core/RelogioServidor.h"
#include "orders/CodigosPedido.h"
#include "orders/FrmPedidos.h"
#include "orders/NegOrcamentoDelivery.h"
#include "platform/FilaImpressao.h"
#include "platform/Transacao.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>
#include <stdexcept>

namespace Figuras {

namespace {

constexpr int kLinhasConfirmadas = 8;
constexpr int kConfirmacoes = 200;  // enough runs for a 99th percentile

// A customer with a phone and an address in a neighbourhood, as the phone
// lookup fills the delivery fields with him.
struct ClienteConfirmado {
    QString cdPessoa, nmPessoa, nmTelefone, nmLogradouro, nrNumero, cdBairro, dsBairro;
};

ClienteConfirmado clienteConhecido(const QSqlDatabase& db)
{
    Consulta q(db);
    q.sql(QStringLiteral("SELECT P.cdPessoa, P.nmPessoa, T.nmTelefone, E.nmLogradouro, E.nrNumero, B.cdBairro, "
                         "B.dsBairro FROM Pessoa P INNER JOIN Telefone T ON T.cdPessoa = P.cdPessoa "
                         "INNER JOIN Endereco E ON E.cdPessoa = P.cdPessoa "
                         "INNER JOIN Bairro B ON B.cdBairro = E.cdBairro "
                         "WHERE P.dsAtivo = 'S' ORDER BY P.cdPessoa DESC LIMIT 1"))
        .exec();
    if (!q.next()) throw std::runtime_error("nenhum cliente com endereço para a figura da confirmação");
    return {q.texto(QStringLiteral("cdPessoa")),     q.texto(QStringLiteral("nmPessoa")),
            q.texto(QStringLiteral("nmTelefone")),   q.texto(QStringLiteral("nmLogradouro")),
            q.texto(QStringLiteral("nrNumero")),     q.texto(QStringLiteral("cdBairro")),
            q.texto(QStringLiteral("dsBairro"))};
}

// A new delivery order of the customer with its lines, as item entry leaves
// it (flag "X"); answers its number "000000".
QString pedidoParaConfirmar(const QSqlDatabase& db, int cdCliente, int linhas)
{
    Transacao t(db);
    TOrcamentoDelivery o;
    o.nrOrcamento = TFrmPedidos::numeroPedidoNaTela(TDaoOrcamentoDelivery::TomaNumeroPedido());
    o.tipoPedido = TipoPedido::Delivery;
    o.dsFlag = FlagPedido::EmDigitacao;
    o.dsImpresso = ImpressoPedido::Aberto;
    o.dsEmUso = EmUsoPedido::Livre;
    o.cdCliente = cdCliente;
    o.cdPessoa = 1;
    o.vlTaxaEntrega = Moeda::inteiro(5);
    o.dtEmissao = QDate::currentDate();
    o.hrHora = QDateTime::currentDateTime();
    TAndamentoPedido a;
    a.nrOrcamento = o.nrOrcamento;
    a.dsStatus = AndamentoPedido::Aberto;
    a.dsEntregaResidencia = AndamentoPedido::EntregaNaResidencia;
    a.dtDataPedido = o.hrHora;
    o.andamentoPedido = a;
    o.memoOrcamento = TMemoOrcamento{QString(), o.nrOrcamento};
    TDaoOrcamentoDelivery::SalvaOrcamento(o);
    for (int p = 1; p <= linhas; ++p) {
        TIteOrcamentoDelivery i;
        i.nrOrcamento = o.nrOrcamento;
        i.cdProduto = p * 11;
        i.nrQtd = 1;
        i.vlDesconto = i.vlPreco = Moeda::inteiro(10 + p);
        i.dsSituacao = SituacaoItem::Ativo;
        TDaoOrcamentoDelivery::SalvaIteOrcamento(i, false);
    }
    TDaoOrcamentoDelivery::RecalcularOrcamento(o.nrOrcamento);
    t.commit();
    return o.nrOrcamento;
}

// The order in the window as the delivery control list leaves it loaded.
void carregaNaJanela(TFrmPedidos& j, const ClienteConfirmado& c, const QString& nr)
{
    j.RbAlterar->setChecked(true);
    j.EdtLancamento->setText(nr);
    j.EdtCdPessoa->setText(c.cdPessoa);
    j.EdtTelefone->setText(c.nmTelefone);
    j.EdtNome->setText(c.nmPessoa);
    j.EdtEndereco->setText(c.nmLogradouro);
    j.EdtNumero->setText(c.nrNumero);
    j.CbxBairro->setCurrentIndex(j.CbxBairro->findText(c.dsBairro));
    j.EdtCdBairro->setText(c.cdBairro);
    j.EdtVlEntrega->setText(QStringLiteral("5,00"));
    j.EdtTotal->setText(QStringLiteral("129,00"));
}

// The order window on a delivery order of a known customer, as the delivery
// control list leaves it loaded, ready for BtnConfirmarClick: the user,
// the server date, the tickets and the order ticket going to scripts that do
// nothing, with no pause after them. All of it undone at the end.
class ConfirmacaoNaJanela {
public:
    ConfirmacaoNaJanela(const QSqlDatabase& db, int linhas) : m_db(db), m_linhas(linhas)
    {
        LimpaEstadoLogin();
        LimpaConfiguracaoSnapshot();
        gCodigoUsuario = QStringLiteral("1");
        RelogioServidor::leDataSistema();
        gImprimirPedido = true;
        gQtdCopiaDelivery = 1;
        m_cliente = clienteConhecido(db);
        m_j = std::make_unique<TFrmPedidos>();
        m_j->show();
        m_j->AtivaModo(TFrmPedidos::OpcaoDelivery);
    }
    ~ConfirmacaoNaJanela()
    {
        m_j.reset();
        LimpaEstadoLogin();
        LimpaConfiguracaoSnapshot();
        RelogioServidor::esqueceDataSistema();
    }
    ConfirmacaoNaJanela(const ConfirmacaoNaJanela&) = delete;
    ConfirmacaoNaJanela& operator=(const ConfirmacaoNaJanela&) = delete;

    // A new order loaded in the window.
    void prepara()
    {
        // Orders come minutes apart in a shop, and the last one's prints have
        // long ended when the next is confirmed; back to back here, their
        // scripts would take the machine from the one measured.
        FilaImpressao::aguarda(-1);
        nr = pedidoParaConfirmar(m_db, m_cliente.cdPessoa.toInt(), m_linhas);
        carregaNaJanela(*m_j, m_cliente, nr);
    }
    void confirma()
    {
        m_j->BtnConfirmarClick();
        if (!m_j->RbNovo->isChecked() || !m_j->EdtTelefone->text().isEmpty())
            throw std::runtime_error("a confirmação não limpou a janela");
    }
    // Whether the last order is stored confirmed.
    bool confirmado() const
    {
        return Consulta(m_db)
                   .sql(QStringLiteral("SELECT dsFlag FROM Orcamento WHERE nrOrcamento = :nr"))
                   .bind(QStringLiteral(":nr"), nr.toInt())
                   .execEscalar()
                   .toString()
               == FlagPedido::Confirmado;
    }

    ImpressaoNula& impressao() { return m_impressao; }

    QString nr;

private:
    QSqlDatabase m_db;
    int m_linhas;
    ImpressaoNula m_impressao;
    ClienteConfirmado m_cliente;
    std::unique_ptr<TFrmPedidos> m_j;
};

}  // namespace

QList<Resultado> confirmacaoEntrega(const Contexto& c)
{
    ModuloBench m(c.banco);
    const QSqlDatabase& db = m.modulo.Conexao;
    ConfirmacaoNaJanela janela(db, kLinhasConfirmadas);
    const auto confirma = [&] { return Medicao::cronometra([&] { janela.confirma(); }); };
    janela.prepara();
    const QList<Consulta::Executada> instrucoes = Reproducao::grava([&] { confirma(); });
    const int mensagensDeUma = m.mensagens;  // "Pedido efetuado com sucesso!"
    const auto piso = [&] { return Reproducao::reproduz(db, instrucoes); };
    // both warmed, then taken in turns so that a slow moment of the machine
    // falls on both alike
    QList<double> nossas, pisos;
    for (int i = -1; i < kConfirmacoes; ++i) {
        janela.prepara();
        const double nossa = confirma();
        const double doPiso = piso();
        if (i < 0) continue;
        nossas << nossa;
        pisos << doPiso;
    }
    const bool soASucesso = mensagensDeUma == 1 && m.mensagens == kConfirmacoes + 2;
    if (!soASucesso) throw std::runtime_error("a confirmação mostrou outras mensagens que a de sucesso");
    if (!janela.confirmado()) throw std::runtime_error("o pedido da figura não foi confirmado");

    const QString figura = QStringLiteral("confirmação de entrega, 8 itens, cliente conhecido");
    Resultado mediana = Medicao::linha(figura, c.nomeMotor, nossas, pisos);
    mediana.razaoMaxima = 2;
    mediana.observacao = QStringLiteral("%1 confirmações, %2 instruções").arg(kConfirmacoes).arg(instrucoes.size());
    Resultado p99 = Medicao::linha(figura, c.nomeMotor, nossas, pisos, 99);
    p99.tetoMs = 50;
    return {mediana, p99};
}

namespace {

// The products of the figure's order print on the kitchen's ticket while it
// lives; the shop's own printers come back at the end.
class CozinhaNosProdutos {
public:
    CozinhaNosProdutos(const QSqlDatabase& db, int linhas) : m_db(db)
    {
        Transacao t(db);
        for (int p = 1; p <= linhas; ++p) {
            const int cd = p * 11;
            m_antes.append({cd, Consulta(db)
                                    .sql(QStringLiteral("SELECT impressoraComanda FROM Produto WHERE cdProduto = :cd"))
                                    .bind(QStringLiteral(":cd"), cd)
                                    .execEscalar()});
            define(cd, QStringLiteral("C"));
        }
        t.commit();
    }
    ~CozinhaNosProdutos()
    {
        Transacao t(m_db);
        for (const auto& [cd, antes] : std::as_const(m_antes)) define(cd, antes);
        t.commit();
    }
    CozinhaNosProdutos(const CozinhaNosProdutos&) = delete;
    CozinhaNosProdutos& operator=(const CozinhaNosProdutos&) = delete;

private:
    void define(int cd, const QVariant& impressora) const
    {
        Consulta(m_db)
            .sql(QStringLiteral("UPDATE Produto SET impressoraComanda = :i WHERE cdProduto = :cd"))
            .bind(QStringLiteral(":i"), impressora)
            .bind(QStringLiteral(":cd"), cd)
            .exec();
    }

    QSqlDatabase m_db;
    QList<std::pair<int, QVariant>> m_antes;
};

constexpr int kConfirmacoesImpressas = 10;  // each one's prints take six seconds to end

}  // namespace

QList<Resultado> confirmacaoComImpressoras(const Contexto& c)
{
    ModuloBench m(c.banco);
    const QSqlDatabase& db = m.modulo.Conexao;
    const CozinhaNosProdutos cozinha(db, kLinhasConfirmadas);
    ConfirmacaoNaJanela janela(db, kLinhasConfirmadas);
    // and the shop's pause after each print, which the window does not wait for either
    FilaImpressao::definePausaAposImpressao(2000);
    const auto confirma = [&](const QByteArray& scripts) {
        janela.prepara();
        janela.impressao().scripts(scripts);
        return Medicao::cronometra([&] { janela.confirma(); });
    };
    confirma(":\n");
    QList<double> nossas, pisos;
    int naFila = 0;
    for (int i = 0; i < kConfirmacoesImpressas; ++i) {
        nossas << confirma("sleep 1\n");
        if (FilaImpressao::pendente()) ++naFila;  // the window did not wait for them
        pisos << confirma(":\n");
    }
    if (naFila != kConfirmacoesImpressas) throw std::runtime_error("a confirmação esperou as impressões");
    if (m.mensagens != 2 * kConfirmacoesImpressas + 1)
        throw std::runtime_error("a confirmação mostrou outras mensagens que a de sucesso");

    const QString figura = QStringLiteral("confirmação com comanda da cozinha e recibo, scripts de 1 s");
    Resultado mediana = Medicao::linha(figura, c.nomeMotor, nossas, pisos);
    mediana.tetoMs = 100;
    mediana.observacao = QStringLiteral("%1 confirmações, pausa de 2 s após cada impressão; piso: scripts que nada "
                                        "fazem")
                             .arg(kConfirmacoesImpressas);
    Resultado maxima = Medicao::linha(figura, c.nomeMotor, nossas, pisos, 100);
    maxima.tetoMs = 100;
    return {mediana, maxima};
}

FiguraEstrada transacaoConfirmacao(const Contexto& c, int vezes)
{
    FiguraEstrada f{QStringLiteral("confirmação: transação, entrega de 6 itens"), c.nomeMotor};
    f.razaoMaxima = 2;
    ModuloBench m(c.banco);
    const QSqlDatabase& db = m.modulo.Conexao;
    ConfirmacaoNaJanela janela(db, 6);
    // each run a new order, confirmed by the window; its floor replays that
    // very transaction raw (the order confirmed once more, the same rows)
    int instrucoes = 0;
    for (int i = -1; i < vezes; ++i) {
        janela.prepara();
        const Estrada::TransacaoGravada t = Estrada::primeiraTransacao([&] { janela.confirma(); });
        const double piso = Estrada::pisoTransacao(db, t.instrucoes);
        instrucoes = int(t.instrucoes.size());
        if (i < 0) continue;
        f.nossos << t.ms;
        f.pisos << piso;
    }
    if (m.mensagens != vezes + 1) throw std::runtime_error("a confirmação mostrou outras mensagens que a de sucesso");
    if (!janela.confirmado()) throw std::runtime_error("o pedido da figura não foi confirmado");
    f.observacao = QStringLiteral("%1 instruções").arg(instrucoes);
    return f;
}

}  // namespace Figuras
