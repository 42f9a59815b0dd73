// A grid row's double click (and "Excluir"): a line sold by weight weighed,
// or a line or side item cancelled, each change in one transaction with its
// recalculation, audit row and stock; and the message box whose buttons
// that choice renames.
#include "orders/FrmPedidos.h"

#include "core/ArquivosEstacao.h"
#include "core/ConfiguracaoSnapshot.h"
#include "core/DataModulo.h"
#include "core/EstadoLogin.h"
#include "core/LogEventos.h"
#include "core/Permissoes.h"
#include "orders/CodigosPedido.h"
#include "orders/FabricaProduto.h"
#include "orders/NegOrcamentoDelivery.h"
#include "platform/Consulta.h"
#include "platform/MensagemComBotoes.h"
#include "platform/Transacao.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>

namespace {

// The order window's captions of the two-button box's results.
const QList<LegendaResultado> kLegendasPedido = {
    {1, QStringLiteral("Pequena")},         {2, QStringLiteral("Grande")}, {3, QStringLiteral("Abortada")},
    {4, QStringLiteral("Tente Novamente")}, {5, QStringLiteral("Nada")},   {6, QStringLiteral("Excluir")},
    {7, QStringLiteral("Alterar")},
};
// The result that kLegendasPedido captions "Alterar". pesaLinha goes on to ask for a weight only
// on this one.
constexpr int kResultadoAlterar = 7;

QString celulaCancela(const QTableWidget* grade, int linha, int coluna)
{
    const QTableWidgetItem* item = grade->item(linha, coluna);
    return item ? item->text() : QString();
}

// Reads the price from the product itself, since the grid row of an unweighed item shows zero. A
// product that is not found gives a zero price.
Moeda precoDoProdutoPesado(int cdProduto)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT vlPreco FROM Produto WHERE cdProduto = :cdProduto"))
        .bind(QStringLiteral(":cdProduto"), cdProduto)
        .exec();
    return q.next() ? Moeda::deVariant(q.valor(0)) : Moeda();
}

}  // namespace

int TFrmPedidos::MensagemComBotoes(const QString& mensagem, const QString& titulo, int ajuda, int padrao,
                                   QMessageBox::StandardButtons botoes, Mensagem::Icone tipo)
{
    // The leading :: reaches the free function. Inside the class the plain name would find this
    // member instead.
    return ::MensagemComBotoes(mensagem, titulo, ajuda, padrao, botoes, tipo, kLegendasPedido, this);
}

// Sorts out rows that cannot be changed, then picks the path by unit price: a row priced at zero
// is offered weighing or exclusion, and one with a price is only asked about cancelling.
void TFrmPedidos::SgDadosDblClick()
{
    const int linha = SgDados->currentRow();
    // currentRow() is -1 while no cell is current.
    if (linha < 0) return;
    const QString descricao = celulaCancela(SgDados, linha, ColSgDados::Descricao).trimmed();
    // A row with neither code nor description is the blank one waiting for the next item. A side
    // item has no code but does have a description, so it passes.
    if (celulaCancela(SgDados, linha, ColSgDados::Codigo).trimmed().isEmpty() && descricao.isEmpty()) return;
    // A row loaded without its stored number names no line; a cancelled one
    // is cancelled already (a second time would give its stock back twice).
    if (celulaCancela(SgDados, linha, ColSgDados::Sequencia).trimmed().isEmpty()
        || celulaCancela(SgDados, linha, ColSgDados::Situacao) == SituacaoItem::Cancelado)
        return;
    Moeda preco;
    // Only a price text that parses to exactly zero counts as unweighed. A text that does not
    // parse leads to the cancel question.
    const bool naoPesada = !descricao.isEmpty()
                           && Moeda::tentaTexto(celulaCancela(SgDados, linha, ColSgDados::VlUnit), &preco)
                           && preco.zero();
    if (naoPesada) {
        // False means the box ended in something other than "Alterar". The line is then cancelled
        // without the second question, because the choice was made in that box.
        if (pesaLinha(linha)) return;
    } else if (!Mensagem::confirma(QStringLiteral("Deseja cancelar esse produto?"), this)) {
        CalculaTotais();
        return;
    }
    cancelaLinha(linha);
}

// Returns true when the double click is dealt with, which includes a weight box that was
// dismissed. False hands the row back to SgDadosDblClick for cancelling.
bool TFrmPedidos::pesaLinha(int linha)
{
    if (MensagemComBotoes(QStringLiteral("Qual operação deseja realizar?"), QStringLiteral("Confirmação"), 0, 6,
                          QMessageBox::Yes | QMessageBox::No, Mensagem::Icone::Pergunta)
        != kResultadoAlterar)
        return false;
    QInputDialog caixa(this);
    caixa.setObjectName(QStringLiteral("InputBoxPeso"));
    caixa.setWindowTitle(QStringLiteral("Insira o peso do item"));
    caixa.setLabelText(QStringLiteral("Peso"));
    caixa.setInputMode(QInputDialog::TextInput);
    int resposta;
    {
        // Lives for this block only, so Enter is suspended while the box runs and is back before
        // the weight is handled.
        const SuspendeEnter enterNaCaixa;
        resposta = Dialogos::executa(&caixa);
    }
    Moeda peso;
    // A dismissed box, a text that is not a number, and a zero or negative weight all leave the
    // line as it was. The result is still true, since false would cancel the line.
    if (resposta != QDialog::Accepted || !Moeda::tentaTexto(caixa.textValue().trimmed(), &peso) || peso <= Moeda())
        return true;

    const int cdProduto = celulaCancela(SgDados, linha, ColSgDados::Codigo).trimmed().toInt();
    const int cdIteLcto = celulaCancela(SgDados, linha, ColSgDados::Sequencia).trimmed().toInt();
    const QString nr = EdtLancamento->text();
    const Moeda preco = precoDoProdutoPesado(cdProduto);
    {
        // The new weight and the recalculated order are committed together. The cells are written
        // after the block, so an exception in either call leaves the grid showing the old line.
        Transacao t(DModulo->Conexao);
        TNegOrcamentoDelivery::AtualizaPesoIteOrcamento(nr, cdProduto, cdIteLcto, peso.paraDouble(), preco);
        TNegOrcamentoDelivery::RecalcularOrcamento(nr);
        t.commit();
    }
    SgDados->setItem(linha, ColSgDados::Qtd, new QTableWidgetItem(caixa.textValue().trimmed()));
    SgDados->setItem(linha, ColSgDados::VlUnit, new QTableWidgetItem(preco.formata(2, false)));
    // The total is price times weight: at 40,00 and a weight of 0,350 the cell shows 14,00. The
    // quantity cell keeps the text as it was typed.
    SgDados->setItem(linha, ColSgDados::Total, new QTableWidgetItem(preco.vezes(peso).formata(2, false)));
    CalculaTotais();
    // A table's order is read again as stored: through its comanda where
    // the shop serves comandas.
    if (opcaoAtual() == OpcaoMesa) {
        if (gUsaComanda) EdtNrComandaExit();
        else EdtCdMesaChange();
    }
    return true;
}

void TFrmPedidos::cancelaLinha(int linha)
{
    // The release is asked for only when the user lacks the permission, because && stops at a
    // permission that is "S". A refused release leaves the line untouched.
    if (VerificaPermissao(QStringLiteral("861"), QStringLiteral("V"), false) != u"S"
        && !PedeLiberacao(QStringLiteral("cancelamento")))
        return;
    // Only an order that is already stored can have a line cancelled, and not while another user's
    // change to it is reported.
    if (!RbAlterar->isChecked() || alteracaoDeOutroUsuario()) return;

    const QString nr = EdtLancamento->text();
    const int cdIteLcto = celulaCancela(SgDados, linha, ColSgDados::Sequencia).trimmed().toInt();
    const QString codigo = celulaCancela(SgDados, linha, ColSgDados::Codigo).trimmed();
    // The code cell tells the two kinds of row apart. A main line has one, while a side item
    // leaves it empty and keeps its product in ProdutoAcomp.
    if (!codigo.isEmpty()) {
        const int cdProduto = codigo.toInt();
        Moeda qtd;
        Moeda::tentaTexto(celulaCancela(SgDados, linha, ColSgDados::Qtd).trimmed(), &qtd);
        Transacao t(DModulo->Conexao);
        // The result tells whether this call is the one that cancelled the line. The audit row and
        // the stock below depend on it.
        const bool estavaGravada = TNegOrcamentoDelivery::CancelaIteOrcamento(nr, cdProduto, cdIteLcto);
        TNegOrcamentoDelivery::RecalcularOrcamento(nr);
        // Another workstation that cancelled the line first gave its stock
        // back and wrote its audit row; doing it again would count it twice.
        if (estavaGravada) {
            SalvaLogEventosHoraServidor(QStringLiteral("Estorno de produto do pedido. Produto: ")
                                            + celulaCancela(SgDados, linha, ColSgDados::Descricao)
                                            + QStringLiteral(". Comanda: ") + EdtNrComanda->text()
                                            + QStringLiteral(". PC: ") + NomeComputador(),
                                        nr, QStringLiteral("Vesk Vizeruvo"), numeroDoCampo(EdtTotal).paraDouble(),
                                        gCodigoUsuario.texto().toInt(), QStringLiteral("16"));
            // With true the quantity goes back into stock. gravaItem passes false for the same
            // product when the line is sold.
            FabricaProduto(cdProduto, qtd.paraDouble(), true, nr);
        }
        t.commit();
        // The row is marked even when another workstation cancelled it first, since the line is
        // cancelled either way. The mark paints the row red and makes a later double click return
        // early.
        SgDados->setItem(linha, ColSgDados::Situacao, new QTableWidgetItem(SituacaoItem::Cancelado));
    } else if (const QString acompanhamento = celulaCancela(SgDados, linha, ColSgDados::ProdutoAcomp).trimmed();
               !acompanhamento.isEmpty()) {
        Transacao t(DModulo->Conexao);
        // A side item's row shows the number of the line it belongs to, so the delete needs that
        // number together with the side item's own product code.
        TNegOrcamentoDelivery::DeletaIteAcompanhamento(nr, acompanhamento.toInt(), cdIteLcto);
        t.commit();
        SgDados->setItem(linha, ColSgDados::Situacao, new QTableWidgetItem(SituacaoItem::Cancelado));
        linhaAcompanhamentoExcluido = linha;
        // The number of the line that lost its side item is kept. gravaItem attaches the next side
        // item to it when sequenciaItemPai is 0.
        cdIteLctoSalvo = cdIteLcto;
    }
    CalculaTotais();
}
