// A line's save: what it writes gathered from the item fields and their
// dialogs, the one transaction that writes it (the order's header and
// numbers with its first line), and the grid row shown once it is committed.
#include "orders/FrmPedidos.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/DataModulo.h"
#include "core/EstadoLogin.h"
#include "core/FuncoesTexto.h"
#include "core/RelogioEstacao.h"
#include "core/RelogioServidor.h"
#include "orders/CodigosPedido.h"
#include "orders/FabricaProduto.h"
#include "orders/NegOrcamentoDelivery.h"
#include "orders/RotinasPedido.h"
#include "platform/Dialeto.h"
#include "platform/Transacao.h"
#include "shell/BuscaObjetos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QInputDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>

namespace {

// Another workstation holding the order's rows makes the save wait this long
// at most before it fails.
constexpr int kSegundosTravaItem = 90;

QString textoCelulaSalva(const QTableWidget* grade, int linha, int coluna)
{
    const QTableWidgetItem* item = grade->item(linha, coluna);
    return item ? item->text() : QString();
}

// Takes the place of any item already in the cell. The table owns the new item and deletes the one
// it replaces.
void escreveCelulaSalva(QTableWidget* grade, int linha, int coluna, const QString& texto)
{
    grade->setItem(linha, coluna, new QTableWidgetItem(texto));
}

// The setting is compared in upper case, so its case does not matter. In gravaItem a true result
// skips the two till checks, lets a paid delivery order be changed after a release, and refuses
// one already out for delivery.
bool instalacaoEncomendas()
{
    const QString empresa = gFlagEmpresa.texto().toUpper();
    return empresa == u"MIRTALE" || empresa == u"VELMORIS";
}

// An empty or non-numeric field gives 0, which callers treat as no code.
int inteiroDoCampoSalvo(const QLineEdit* campo)
{
    return campo->text().trimmed().toInt();
}

}  // namespace

// Carries one save through its three stages. preparaItem fills it from the screen, gravaItem adds
// what the database returned, and mostraItemSalvo reads it after the commit, so most of the window
// stays unchanged while the save can still fail.
struct TFrmPedidos::ItemParaSalvar {
    bool acompanhamento = false;  // saved as a side item (tipoItem)
    bool linhaDeAcompanhamento = false;  // shown as one: a side item of a numbered line
    int cdProduto = 0;
    QString descricao;
    QString qtdTexto;
    Moeda qtd;
    Moeda preco;
    int linhaGrade = -1;  // the free row, or the row a side item opens; -1: the grid stays
    // For a side item this is the product of the main line above it, which is stored as the
    // product the side item belongs to.
    int cdProdutoPai = 0;
    QString sequenciaPai;  // the number a side item's row shows
    QString observacao;
    // Stays null for a side item, so it has to be tested before use.
    std::unique_ptr<QList<TIngrediente>> ingredientes;
    // The number the database gave a main line. It stays 0 for a side item.
    int cdIteLctoSalvo = 0;
    std::optional<int> clienteBalcao;  // the counter customer saved with the order
};

// Saves in a fixed order: checks, then the dialogs, then the transaction, then the grid. The item
// fields are emptied only at the very end, so after a failure the user can try again without
// typing the item anew.
void TFrmPedidos::InsereItemPedido()
{
    if (!validaCabecalhoItem()) return;
    CalculaTotais();
    EdtDescontoReal->setText(QStringLiteral("0,00"));
    // Setting the text does not run the handler for leaving the field, so it is called by hand to
    // apply the cleared discount.
    EdtDescontoRealExit();
    if (alteracaoDeOutroUsuario()) return;

    ItemParaSalvar item;
    // Runs before the transaction opens, so that no lock is held while the user types an
    // observation.
    preparaItem(item);

    // gravaItem writes a new order's numbers into these two fields before the commit. The copies
    // let both failure paths put the old texts back, as those numbers were never stored.
    const QString lancamento = EdtLancamento->text();
    const QString lancamentoDia = EdtLancamentoDia->text();
    std::optional<QString> recusa;
    try {
        Transacao t(DModulo->Conexao);
        // No value means the line was written. A text is a refusal to show, and an empty text is a
        // refusal that needs no message. A refusal leaves the block without a commit.
        recusa = gravaItem(item);
        if (!recusa) t.commit();
    } catch (const Erro& e) {
        EdtLancamento->setText(lancamento);
        EdtLancamentoDia->setText(lancamentoDia);
        Mensagem::erro(QStringLiteral("Erro ao salvar este produto no banco de dados!\nMotivo: ") + e.texto(), this);
        EdtQtd->setFocus();
        return;
    }
    if (recusa) {
        EdtLancamento->setText(lancamento);
        EdtLancamentoDia->setText(lancamentoDia);
        if (!recusa->isEmpty())
            Mensagem::mostra(QStringLiteral("Atenção"), *recusa, Mensagem::Icone::Erro, QMessageBox::Ok,
                             QMessageBox::NoButton, this);
        return;
    }
    mostraItemSalvo(item);
}

void TFrmPedidos::preparaItem(ItemParaSalvar& item)
{
    item.acompanhamento = tipoItem != u"normal";
    item.cdProduto = inteiroDoCampoSalvo(EdtCodigo);
    item.descricao = CbxDescricao->currentText();
    item.qtdTexto = EdtQtd->text();
    item.qtd = numeroDoCampo(EdtQtd);
    item.preco = numeroDoCampo(EdtPreco);

    // Finds the first row without a description, which is where a main line goes.
    int livre = -1;
    for (int linha = 0; linha < SgDados->rowCount() && livre < 0; ++linha)
        if (textoCelulaSalva(SgDados, linha, ColSgDados::Descricao).isEmpty()) livre = linha;
    if (livre < 0) return;

    item.linhaDeAcompanhamento = item.acompanhamento && sequenciaItemPai > 0;
    if (item.linhaDeAcompanhamento) {
        const int alvo = linhaParaAcompanhamento(sequenciaItemPai);
        // The row above the target is read as the parent, so the target must be at least 1. This
        // also covers the -1 returned for a grid without lines.
        if (alvo < 1) return;
        item.linhaGrade = alvo;
        const QString codigoAcima = textoCelulaSalva(SgDados, alvo - 1, ColSgDados::Codigo);
        // The row above is either the main line or an earlier side item of it. With product 12 on
        // the main row, the first side item reads 12 from Codigo and a second one reads 12 from
        // the first one's ProdutoPai.
        item.cdProdutoPai = (codigoAcima.isEmpty() ? textoCelulaSalva(SgDados, alvo - 1, ColSgDados::ProdutoPai)
                                                   : codigoAcima)
                                .trimmed()
                                .toInt();
        item.sequenciaPai = textoCelulaSalva(SgDados, alvo - 1, ColSgDados::Sequencia);
        // The parent's product decides whether a note is asked for, since a side item is printed
        // with its main line.
        item.observacao = observacaoDoItem(item.cdProdutoPai, 200);
        return;
    }
    item.linhaGrade = livre;
    item.cdProdutoPai = cdProdutoPai;
    item.ingredientes = TBuscaObjeto::BuscaIngredientes(item.cdProduto);
    item.observacao = observacaoDoItem(item.cdProduto, 200);
}

// Gives the note for an item, cut to limite characters. A product whose printer is "N" gets none
// and the user is not asked. Dismissing the box gives an empty note.
QString TFrmPedidos::observacaoDoItem(int cdProdutoImpressora, int limite)
{
    if (ImpressoraComandaProduto(cdProdutoImpressora) == u"N") return {};
    QString nota;
    if (!saborObservacao.isEmpty()) {
        nota = saborObservacao.trimmed();
        // The prepared note serves one item only. Left in place, it would be attached to the next
        // one as well.
        saborObservacao.clear();
    } else {
        QInputDialog caixa(this);
        caixa.setObjectName(QStringLiteral("InputBoxObservacao"));
        caixa.setWindowTitle(QStringLiteral("Observação"));
        caixa.setLabelText(QStringLiteral("Digite a observação do produto"));
        caixa.setInputMode(QInputDialog::TextInput);
        const SuspendeEnter enterNaCaixa;
        if (Dialogos::executa(&caixa) == QDialog::Accepted) nota = caixa.textValue();
    }
    return nota.left(limite);
}

// Writes the line inside the transaction opened by InsereItemPedido and never commits itself. It
// returns nothing on success and a refusal text otherwise, and an Erro passes through to the
// caller.
std::optional<QString> TFrmPedidos::gravaItem(ItemParaSalvar& item)
{
    const QSqlDatabase& db = DModulo->Conexao;
    // Set before the first lock is requested, so that the limit already applies to that wait.
    Dialeto::tempoLimiteTrava(db, kSegundosTravaItem);
    // The lock on the order lines that every line's save holds to its commit
    // (SalvaIteOrcamento), taken before the counters' row (a new order's
    // number, a manufacture's): a save of another order's line that holds
    // the lock and waits for the row would otherwise wait on this one, which
    // holds the row and waits for the lock.
    Dialeto::travaTabela(db, QStringLiteral("IteOrcamento"));
    const bool novo = RbNovo->isChecked();
    if (novo) {
        // The number goes through the screen field, and nr is read back from there below. A new
        // and an existing order therefore share the rest of the code.
        EdtLancamento->setText(numeroPedidoNaTela(ProximoNumeroPedido(true)));
        EdtLancamentoDia->setText(QString::number(ProximoNumeroDia()));
    }
    const QString nr = EdtLancamento->text();
    // Gives back the stock of the removed products. The list is emptied only after the commit, so
    // a failed save leaves it complete for the next attempt.
    for (const TProdutoExcluido& p : produtosExcluidos)
        FabricaProduto(p.cdProduto, p.qtd, true, nr + QStringLiteral("C"));

    if (RbAlterar->isChecked()) {
        // The order's row held before it is read and tested: a settlement at
        // another workstation either commits first, and is seen below, or
        // waits for this line and settles the order with it. Read unlocked,
        // the line and the new total landed on an order settled meanwhile.
        TNegOrcamentoDelivery::TravaPedido(nr);
        // Replaces the copy loaded earlier, which may date from before another workstation's
        // change. The tests below rely on this fresh one.
        orcamentoAtual = TNegOrcamentoDelivery::GetOrcamento(nr);
        const bool encomendas = instalacaoEncomendas();
        if (!encomendas && !orcamentoAtual->dsLancamento_1.isEmpty())
            throw Erro(QStringLiteral("Esse pedido já foi baixado no caixa!"));
        if (!encomendas && orcamentoAtual->dsEmUso == EmUsoPedido::NoCaixa)
            throw Erro(QStringLiteral("Esse pedido está em uso no caixa!"));
        if (opcaoAtual() == OpcaoDelivery) {
            if (orcamentoAtual->dsImpresso == ImpressoPedido::Quitado) {
                if (!encomendas) return QStringLiteral("Já foi dado baixa neste pedido!");
                // The user has already answered the release dialog, so the empty refusal ends the
                // save without a further message.
                if (!PedeLiberacao(QStringLiteral("liberacao"))) return QString();
            }
            // An order may have no progress record, so its presence is tested before its status.
            if (encomendas && orcamentoAtual->andamentoPedido
                && orcamentoAtual->andamentoPedido->dsStatus == AndamentoPedido::EmEntrega)
                return QStringLiteral("Não é possível mais alterar este pedido pois o mesmo já saiu para entrega");
        }
    }
    // The header is stored before its first line and in the same transaction, so a line that fails
    // does not leave an empty order behind.
    if (novo) TNegOrcamentoDelivery::SalvaOrcamento(cabecalhoNovoPedido(item));

    if (item.acompanhamento) {
        TIteAcompanhamento a;
        a.nrOrcamento = nr;
        // The two product fields are easily swapped: cdProduto is the main line's product and
        // cdProdAcomp the side item itself.
        a.cdProduto = item.cdProdutoPai;
        a.cdProdAcomp = item.cdProduto;
        a.nrQtd = item.qtd.paraDouble();
        a.vlValor = item.preco;
        a.cdIteLcto = sequenciaItemPai != 0 ? sequenciaItemPai : cdIteLctoSalvo;
        a.observacao = item.observacao;
        TNegOrcamentoDelivery::SalvaIteAcompanhamento(a);
    } else {
        TIteOrcamentoDelivery linha;
        linha.nrOrcamento = nr;
        linha.cdProduto = item.cdProduto;
        linha.nrQtd = item.qtd.paraDouble();
        linha.cdTipoEmbalagem = inteiroDoCampoSalvo(EdtCdTpEmbalagem);
        linha.vlPreco = item.preco;
        linha.vlDesconto = item.preco;
        linha.deletouServico = deletouServico;
        linha.observacao = item.observacao;
        if (item.ingredientes) linha.listaIngredientesSelecionados = *item.ingredientes;
        item.cdIteLctoSalvo = TNegOrcamentoDelivery::SalvaIteOrcamento(linha, Moeda());
    }
    // Has to follow the insert, so that the order's totals include the new line.
    TNegOrcamentoDelivery::RecalcularOrcamento(nr);
    // False takes the quantity out of stock. A blank code field was read as 0, and no stock moves
    // for it.
    if (item.cdProduto > 0) FabricaProduto(item.cdProduto, item.qtd.paraDouble(), false, nr);
    return std::nullopt;
}

// Builds the header and the first progress record of a new order. The values set before the switch
// are those of a counter sale, and the delivery and table cases change what differs.
TOrcamentoDelivery TFrmPedidos::cabecalhoNovoPedido(ItemParaSalvar& item)
{
    // The clock is read once, so the header and the progress record carry the same time.
    const QDateTime agora = RelogioEstacao::agora();
    const int usuario = gCodigoUsuario.texto().toInt();
    TOrcamentoDelivery o = cabecalhoDaTela(agora);
    o.dsFlag = FlagPedido::EmDigitacao;

    TAndamentoPedido andamento;
    andamento.nrOrcamento = o.nrOrcamento;
    andamento.dtDataPedido = agora;
    andamento.dsStatus = AndamentoPedido::Aberto;
    andamento.dsEntregaResidencia = AndamentoPedido::RetiradaPeloCliente;
    andamento.dtUltimaAlteracao = agora;

    switch (opcaoAtual()) {
    case OpcaoDelivery:
        andamento.dsEntregaResidencia = entregaResidencia;
        andamento.dtUltimaAlteracao = QDateTime();
        break;
    case OpcaoMesa:
        // A table order without a waiter is put under the logged-in user.
        o.cdGarcom = EdtCdGarcom->text().trimmed().isEmpty() ? usuario : inteiroDoCampoSalvo(EdtCdGarcom);
        // The service charge is a tenth of the items' value: 80,00 gives 8,00.
        o.vlServico = gCobrarServico ? numeroDoCampo(EdtVlItens).divide(10) : Moeda();
        // A table order starts out with this status. The refusal in gravaItem that tests for it
        // applies to delivery orders only, so further lines can still be added.
        andamento.dsStatus = AndamentoPedido::EmEntrega;
        break;
    default: {
        int cliente = inteiroDoCampoSalvo(EdtCdClienteBalcao);
        // Customer 1 is used as it stands. For other codes the counter customer is saved first,
        // inside the same transaction, and the number that call returns is used.
        if (EdtCdClienteBalcao->text() != u"1") {
            cliente = SalvaClienteBalcao(cliente);
            // Kept in the item rather than written to the field, which is updated only once the
            // commit has succeeded.
            item.clienteBalcao = cliente;
        }
        o.cdCliente = cliente > 0 ? cliente : ClienteConsumidorPadrao();
        break;
    }
    }
    o.andamentoPedido = andamento;
    return o;
}

// Brings the window in line with what was committed. Grid cells are copied from the item fields
// here, so emptying those fields has to stay at the end.
void TFrmPedidos::mostraItemSalvo(ItemParaSalvar& item)
{
    if (item.clienteBalcao) EdtCdClienteBalcao->setText(QString::number(*item.clienteBalcao));
    // A side item has no number of its own, so the last main line's number is kept.
    if (!item.acompanhamento) cdIteLctoSalvo = item.cdIteLctoSalvo;
    produtosExcluidos.clear();
    subirPerquntaPreventiva = true;
    // Must be read before RbAlterar is checked below, since checking one of two exclusive radio
    // buttons clears the other.
    if (RbNovo->isChecked()) pedidoCriadoNaJanela = EdtLancamento->text();
    // From here on the order exists, so the next item is added to it instead of taking a new
    // number.
    RbAlterar->setChecked(true);

    if (item.linhaGrade >= 0) {
        HabilitaCamposMesa(false);
        QTableWidget* g = SgDados;
        const int l = item.linhaGrade;
        if (item.linhaDeAcompanhamento) {
            // The row already at this position moves down, which keeps the blank row below the
            // lines.
            g->insertRow(l);
            linhaAcompanhamento = l;
            // Counts down what the packaging still allows: 3 less a quantity of 2 leaves 1.
            qtdAcompanhamentosRestantes -= item.qtd.paraDouble();
            cdProdutoPai = item.cdProdutoPai;
            // A side item's row leaves Codigo empty and keeps its products in columns of their
            // own. cancelaLinha and the painting recognise it by that.
            escreveCelulaSalva(g, l, ColSgDados::ProdutoPai, QString::number(item.cdProdutoPai));
            escreveCelulaSalva(g, l, ColSgDados::ProdutoAcomp, QString::number(item.cdProduto));
            escreveCelulaSalva(g, l, ColSgDados::QtdAcomp, item.qtdTexto);
            escreveCelulaSalva(g, l, ColSgDados::Qtd, item.qtdTexto);
            escreveCelulaSalva(g, l, ColSgDados::VlAcomp, item.preco.formata(2, false));
            escreveCelulaSalva(g, l, ColSgDados::Descricao, item.descricao);
            escreveCelulaSalva(g, l, ColSgDados::Sequencia, item.sequenciaPai);
            // The grid shows at most 30 characters, while the stored note may have up to 200.
            escreveCelulaSalva(g, l, ColSgDados::Observacao, item.observacao.left(30).trimmed());
            if (linhaAcompanhamentoExcluido != 0 && qtdAcompanhamentosRestantes == 0) linhaAcompanhamentoExcluido = 0;
        } else {
            escreveCelulaSalva(g, l, ColSgDados::Codigo, QString::number(item.cdProduto));
            escreveCelulaSalva(g, l, ColSgDados::Tipo, CbxTpEmbalagem->currentText());
            escreveCelulaSalva(g, l, ColSgDados::CdTpEmbalagem, EdtCdTpEmbalagem->text());
            escreveCelulaSalva(g, l, ColSgDados::Qtd, item.qtdTexto);
            escreveCelulaSalva(g, l, ColSgDados::VlUnit, item.preco.formata(2, false));
            // The total is unit price times quantity: 12,50 times 2 shows 25,00.
            escreveCelulaSalva(g, l, ColSgDados::Total, item.preco.vezes(item.qtd).formata(2, false));
            escreveCelulaSalva(g, l, ColSgDados::Descricao, item.descricao);
            // the stored number: after a fee line or a cancelled last line
            // the row above's + 1 would name another line
            escreveCelulaSalva(g, l, ColSgDados::Sequencia, QString::number(item.cdIteLctoSalvo));
            escreveCelulaSalva(g, l, ColSgDados::CdGarcom, EdtCdGarcom->text());
            escreveCelulaSalva(g, l, ColSgDados::Impresso, QStringLiteral("T"));
            if (!CbxGarcom->currentText().trimmed().isEmpty())
                escreveCelulaSalva(g, l, ColSgDados::Garcom, CbxGarcom->currentText());
            escreveCelulaSalva(g, l, ColSgDados::Observacao, item.observacao);
            // The new line becomes the one that following side items attach to.
            sequenciaItemPai = item.cdIteLctoSalvo;
            // Adds the blank row that the next save will look for.
            g->setRowCount(g->rowCount() + 1);
            cdProdutoPai = item.cdProduto;
        }
        // This triggers SgDadosSelectCell for the last row. A blank row has no number, so the line
        // that side items attach to stays as set above.
        g->setCurrentCell(g->rowCount() - 1, ColSgDados::Codigo);
    }
    LimpaCamposItem();
    CalculaTotais();
    // Puts the user back at the code field, ready for the next item.
    EdtCodigo->setFocus();
}
