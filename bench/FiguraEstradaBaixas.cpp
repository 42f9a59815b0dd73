/*
 * Measures the database transaction that settles an order, once for a delivery paid in cash and by
 * card and once for a table of two comandas paid in cash and by PIX. Each figure picks its orders
 * from the bench's day, takes a snapshot of what a settlement changes, and gives
 * Estrada::medeTransacoes three steps: fill the window, confirm, restore. Restoring lets the same
 * orders be settled again in the next run, so the snapshot has to be taken before the first one.
 * The messages shown are checked after each confirmation.
 */
#include "Estrada.h"
#include "FigurasEstrada.h"

#include "DiaBench.h"
#include "ImpressaoBench.h"
#include "ModuloBench.h"
#include "PedidosNoQuadro.h"
#include "RespostasBench.h"
#include "RetratoBench.h"
#include "core/ConfiguracaoSnapshot.h"
#include "core/EstadoLogin.h"
#include "core/RelogioServidor.h"
#include "domain/FrmBuscaBase.h"
#include "domain/PagamentoPedido.h"
#include "orders/CodigosPedido.h"
#include "orders/FrmEntregas.h"
#include "orders/FrmPedidos.h"
#include "shell/RegistroBuscas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <optional>
#include <stdexcept>

namespace Figuras {

namespace {

// Compared whole with the recorded messages, prefix included, so a change of wording in the window
// makes the figure throw.
const QString kSucessoEntrega = QStringLiteral("Informação: Baixa de Pedido efetuada com sucesso!");
const QString kSucessoMesa = QStringLiteral("Informação: Baixa efetuada com sucesso!");
const QString kCartaoDaLoja = QStringLiteral("| 960");  // the history's card company
// The order's total has to be above this, or the cash part would come out as zero or less.
const Moeda kParteSemDinheiro = Moeda::inteiro(20);       // by card, or by PIX; the rest in cash

// What a settlement of these orders writes, put back between runs: the
// orders' settlement columns, progress and comandas, the table, the stock of
// their products, and the rows of their sale documents.
RetratoBench retratoDaBaixa(const QSqlDatabase& db, const QList<int>& pedidos, int cdMesa)
{
    RetratoBench r(db);
    QStringList documentos, numeros;
    // Each order goes in twice, plain and padded to six digits, so a document is found under
    // either form: 42 gives "42" and "000042". A number of six digits gives the same text twice,
    // hence removeDuplicates below.
    for (int nr : pedidos) {
        documentos << QString::number(nr) << QStringLiteral("%1").arg(nr, 6, 10, QLatin1Char('0'));
        numeros << QString::number(nr);
    }
    documentos.removeDuplicates();
    // The columns named here are the ones put back. A settlement that starts writing another
    // column needs it added, or the second run would begin from what the first one left.
    r.linhas(QStringLiteral("Orcamento"), QStringLiteral("nrOrcamento"), pedidos,
             {QStringLiteral("dsImpresso"), QStringLiteral("vlValor"), QStringLiteral("dtEntrega"),
              QStringLiteral("dsLancamento_1"), QStringLiteral("cdCliente"), QStringLiteral("vlServico"),
              QStringLiteral("dsEmUso")});
    r.linhas(QStringLiteral("AndamentoPedido"), QStringLiteral("nrOrcamento"), pedidos,
             {QStringLiteral("dsStatus"), QStringLiteral("hrChegada"), QStringLiteral("dtFinalizacao")});
    r.linhas(QStringLiteral("Comanda"), QStringLiteral("nrOrcamento"), pedidos, {QStringLiteral("finalizada")});
    // A delivery passes 0, having no table to free.
    if (cdMesa > 0) r.linhas(QStringLiteral("Mesa"), QStringLiteral("cdMesa"), {cdMesa}, {QStringLiteral("EmUso")});
    // The stock to put back is that of the products on these orders' lines, each product once even
    // when several lines share it. Both callers refuse an empty order list before coming here.
    r.linhas(QStringLiteral("Produto"), QStringLiteral("cdProduto"),
             inteirosDoBanco(db, QStringLiteral("SELECT DISTINCT cdProduto FROM IteOrcamento WHERE nrOrcamento IN (%1)")
                                     .arg(numeros.join(u','))),
             {QStringLiteral("nrQtdReal")});
    for (const char* tabela : {"Lancto", "IteLcto", "Parcela", "IteRecibo", "Caixa"})
        r.documentos(QLatin1String(tabela), QStringLiteral("dsLancamento"), documentos);
    // These are registered by their key column alone, with no order or document number to pick
    // rows by. Caixa is covered both ways.
    r.novas(QStringLiteral("Recibo"), QStringLiteral("idRecibo"));
    r.novas(QStringLiteral("Caixa"), QStringLiteral("cdCaixa"));
    r.novas(QStringLiteral("LogEventos"), QStringLiteral("idLogEventos"));
    r.novas(QStringLiteral("MovConta"), QStringLiteral("cdlancto"));
    return r;
}

// The success the settlement said, and nothing else but the questions asked.
void confereBaixa(RespostasBench& r, const QString& sucesso)
{
    // Room for the success and two more messages. What was shown while the window was being filled
    // counts too, since the list is emptied just after a passed check.
    if (!r.exibidas.contains(sucesso) || r.exibidas.size() > 3)
        throw std::runtime_error("a baixa mostrou: " + r.exibidas.join(u'|').toStdString());
    r.exibidas.clear();
}

// Finds the entry by the end of its text, as its position depends on the list. The bar in the
// searched text matters: "| 1960" does not end with "| 960". It throws instead of answering -1,
// which would leave the combo with nothing selected.
int comboQueTermina(const QComboBox* c, const QString& fim)
{
    for (int i = 0; i < c->count(); ++i)
        if (c->itemText(i).trimmed().endsWith(fim)) return i;
    throw std::runtime_error("cartão da loja fora da lista da baixa");
}

// The payment window's answer, as the attendant fills it: the panel's total
// in cash and by PIX. The window itself is no part of the transaction.
class PagamentoDaFigura {
public:
    // Registers the three payment entries under the names the window looks up. The lambdas hold
    // this object's address, so it must outlive any window that calls them and can't be copied.
    PagamentoDaFigura()
    {
        RegistroBuscas::registra<bool(QWidget*, const Moeda&, const QString&)>(
            QStringLiteral("AbrePagamento"), [this](QWidget*, const Moeda& valor, const QString&) {
                // Cash is what PIX leaves over and is received exactly, with no change due: a
                // total of 50 becomes 20 by PIX and 30 in cash. The list of transfers must add up
                // to transferencia.
                TPagamentoPedido p;
                p.valor = valor;
                p.transferencia = kParteSemDinheiro;
                p.transferencias = {{kParteSemDinheiro, QStringLiteral("PIX")}};
                p.dinheiro = p.recebido = valor - kParteSemDinheiro;
                m_atual = p;
                return true;
            });
        RegistroBuscas::registra<std::optional<TPagamentoPedido>()>(QStringLiteral("PagamentoAtual"),
                                                                    [this] { return m_atual; });
        RegistroBuscas::registra<void()>(QStringLiteral("DescartaPagamento"), [this] { m_atual.reset(); });
    }
    ~PagamentoDaFigura()
    {
        for (const char* n : {"AbrePagamento", "PagamentoAtual", "DescartaPagamento"})
            RegistroBuscas::remove(QString::fromLatin1(n));
    }
    PagamentoDaFigura(const PagamentoDaFigura&) = delete;
    PagamentoDaFigura& operator=(const PagamentoDaFigura&) = delete;

private:
    // Empty until AbrePagamento is called, and again after DescartaPagamento.
    std::optional<TPagamentoPedido> m_atual;
};

}  // namespace

// Settles one and the same delivery order in each run. The login, shift, state and server date are
// set before the window is built and undone once it is gone.
FiguraEstrada transacaoBaixaEntrega(const Contexto& c, int vezes)
{
    FiguraEstrada f{QStringLiteral("baixa de entrega: transação, dinheiro e cartão"), c.nomeMotor};
    f.razaoMaxima = 2;
    f.tetoP99Ms = 100;
    ModuloBench m(c.banco);
    const QSqlDatabase& db = m.modulo.Conexao;
    ImpressaoNula impressao;
    RespostasBench respostas;
    LimpaEstadoLogin();
    LimpaConfiguracaoSnapshot();
    gCodigoUsuario = QStringLiteral("1");
    gTurno = QStringLiteral("1");
    gDsUf = QStringLiteral("SP");
    RelogioServidor::leDataSistema();
    // the day's last delivery order out with its courier
    const QList<int> fora = inteirosDoBanco(
        db, QStringLiteral("SELECT O.nrOrcamento FROM Orcamento O JOIN AndamentoPedido A ON A.nrOrcamento = O.nrOrcamento "
                           "WHERE O.nrOrcamento BETWEEN %1 AND %2 AND O.tipoPedido = 'D' AND A.dsStatus = 'E' AND O.dsImpresso = 'N' "
                           "ORDER BY O.nrOrcamento DESC")
                .arg(DiaBench::primeiroPedido(db))
                .arg(DiaBench::ultimoPedido(db)));
    if (fora.isEmpty()) throw std::runtime_error("nenhum pedido do dia saiu para entrega");
    // The query sorts downwards, so the first number is the highest.
    const int nr = fora.constFirst();
    const RetratoBench retrato = retratoDaBaixa(db, {nr}, 0);
    {
        TFrmEntregas janela;
        // Filling the panel stays out of confirma, which holds just the click and its check. For a
        // total of 57 it types 37 in cash and 20 by card.
        const auto prepara = [&] {
            janela.ConfirmaEntrega(nr, QStringLiteral("CLIENTE"), AndamentoPedido::EmEntrega);
            // Without this check a panel that stayed on something else would be filled and settled
            // in the order's place.
            if (janela.LblNrOrcamento->text() != QString::number(nr))
                throw std::runtime_error("o painel da baixa não abriu o pedido");
            const Moeda total = Moeda::deTexto(janela.EdtTotal->text());
            janela.EdtDinheiro->setText((total - kParteSemDinheiro).formata(2, false));
            janela.EdtCartao->setText(kParteSemDinheiro.formata(2, false));
            janela.CbxCartao->setCurrentIndex(comboQueTermina(janela.CbxCartao, kCartaoDaLoja));
            janela.cbxTpCartao->setCurrentIndex(1);
        };
        const auto confirma = [&] {
            janela.btnConfirma->click();
            confereBaixa(respostas, kSucessoEntrega);
        };
        Estrada::medeTransacoes(f, db, vezes, QString(), prepara, confirma, [&] { retrato.restaura(); });
    }
    LimpaEstadoLogin();
    LimpaConfiguracaoSnapshot();
    RelogioServidor::esqueceDataSistema();
    return f;
}

// Settles the two comandas of one table together in each run, through the order window. The
// payment is answered by PagamentoDaFigura, declared outside the inner block so that it is still
// registered while the window closes.
FiguraEstrada transacaoBaixaMesa(const Contexto& c, int vezes)
{
    FiguraEstrada f{QStringLiteral("baixa de mesa: transação, 2 comandas de 4 itens, dinheiro e PIX"), c.nomeMotor};
    f.razaoMaxima = 2;
    f.tetoP99Ms = 100;
    ModuloBench m(c.banco);
    const QSqlDatabase& db = m.modulo.Conexao;
    ImpressaoNula impressao;
    RespostasBench respostas;
    PagamentoDaFigura pagamento;
    // the day's last table, with its two comandas
    const int mesa = DiaBench::kPrimeiraMesa + DiaBench::kMesas - 1;
    const QList<int> pedidos = inteirosDoBanco(
        db, QStringLiteral("SELECT O.nrOrcamento FROM Orcamento O JOIN Comanda C ON C.nrOrcamento = O.nrOrcamento "
                           "WHERE O.cdMesa = %1 AND C.finalizada = 0 ORDER BY O.nrOrcamento")
                .arg(mesa));
    // The join gives one row per open comanda, so the size tells whether an earlier settlement was
    // left in place.
    if (pedidos.size() != DiaBench::kComandasPorMesa) throw std::runtime_error("a mesa da baixa não tem suas comandas");
    const int comanda = inteirosDoBanco(db, QStringLiteral("SELECT nrComanda FROM Comanda WHERE nrOrcamento = %1")
                                                .arg(pedidos.constFirst()))
                            .value(0);
    const RetratoBench retrato = retratoDaBaixa(db, pedidos, mesa);
    {
        PedidosNoQuadro quadro(db, true);
        TFrmPedidos& j = quadro.janela();
        gTurno = QStringLiteral("1");
        gDsUf = QStringLiteral("SP");
        j.RgOpcao->botao(TFrmPedidos::OpcaoMesa)->click();
        QApplication::processEvents();
        // the table typed, closed to be paid now, every comanda ticked, the
        // payment taken
        const auto prepara = [&] {
            // The window is reused between runs, so what the last settlement left on screen and in
            // its variables goes first.
            j.LimparTela();
            j.LimparVariaveis();
            j.EdtNrComanda->setText(QString::number(comanda));
            PedidosNoQuadro::entraNoCampo(j.EdtCdMesa);
            j.EdtCdMesa->setText(QString::number(mesa));
            // Queued before the click because the question is asked and answered while the click
            // is still running.
            respostas.fila.enqueue(QMessageBox::No);
            j.btnFecharMesa->click();
            if (j.CLBPedidos->count() != DiaBench::kComandasPorMesa)
                throw std::runtime_error("o fechamento da mesa não listou suas duas comandas: "
                                         + respostas.exibidas.join(u'|').toStdString());
            for (int i = 0; i < j.CLBPedidos->count(); ++i) j.CLBPedidos->item(i)->setCheckState(Qt::Checked);
            j.BtnAprazo->click();
            // An answer left unused here would otherwise reply to a question asked during the
            // confirmation.
            respostas.fila.clear();
        };
        const auto confirma = [&] {
            j.btnConfirma->click();
            confereBaixa(respostas, kSucessoMesa);
        };
        Estrada::medeTransacoes(f, db, vezes, QString(), prepara, confirma, [&] { retrato.restaura(); });
        j.LimparTela();
        j.LimparVariaveis();
    }
    return f;
}

}  // namespace Figuras
