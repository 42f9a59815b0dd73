// The item fields between two saved lines: the quantity, price and packaging
// fields, their emptying after a save, the line the side items attach to and
// the blank row a side item opens in the grid.
#include "orders/FrmPedidos.h"

#include "orders/CodigosPedido.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>

namespace {

QString celulaItens(const QTableWidget* grade, int linha, int coluna)
{
    const QTableWidgetItem* item = grade->item(linha, coluna);
    return item ? item->text() : QString();
}

bool linhaCancelada(const QTableWidget* grade, int linha)
{
    return celulaItens(grade, linha, ColSgDados::Situacao) == SituacaoItem::Cancelado;
}

bool linhaPrincipal(const QTableWidget* grade, int linha)
{
    return !celulaItens(grade, linha, ColSgDados::Codigo).trimmed().isEmpty()
           && !celulaItens(grade, linha, ColSgDados::Descricao).trimmed().isEmpty();
}

}  // namespace

void TFrmPedidos::LimpaCamposItem()
{
    EdtCodigo->clear();
    CbxDescricao->setCurrentIndex(-1);
    CbxDescricao->setEditText(QString());
    EdtQtd->setText(QStringLiteral("1"));
    EdtPreco->clear();
    LblTipoItem->clear();
    EdtCdTpEmbalagem->clear();
    CbxTpEmbalagem->setCurrentIndex(-1);
    CbxTpEmbalagem->setEditText(QString());
}

void TFrmPedidos::CbxTpEmbalagemChange()
{
    const QString texto = CbxTpEmbalagem->currentText();
    if (CbxTpEmbalagem->currentIndex() >= 0 && !texto.isEmpty())
        for (const TipoEmbalagemPedido& t : AdoQryTpEmbalagem)
            if (t.dsTipoEmbalagem == texto) {
                EdtCdTpEmbalagem->setText(QString::number(t.cdTipoEmbalagem));
                EdtQtdAcompanhamentos->setText(QString::number(t.qtdAcompanhamentos));
                qtdAcompanhamentosRestantes = t.qtdAcompanhamentos;
                return;
            }
    EdtCdTpEmbalagem->clear();
    EdtQtdAcompanhamentos->clear();
    qtdAcompanhamentosRestantes = 0;
}

void TFrmPedidos::EdtQtdEnter()
{
    if (!marcaBalanca.isEmpty()) tmrCapturar->start();
    // Enter saves the line here, outside free prices, and does not move on
    if (!precoLivre) semRegraEnter();
}

void TFrmPedidos::EdtQtdExit()
{
    comRegraEnter();
    tmrCapturar->stop();
    FormataQuantidadeItem();
    Moeda qtd;
    if (Moeda::tentaTexto(EdtQtd->text(), &qtd) && qtd.decimos() < 0) EdtQtd->setText(QStringLiteral("0,00"));
}

void TFrmPedidos::EdtPrecoExit()
{
    comRegraEnter();
    if (EdtPreco->text().trimmed().isEmpty()) EdtPreco->setText(QStringLiteral("0"));
    Moeda preco;
    if (!Moeda::tentaTexto(EdtPreco->text().trimmed(), &preco)) preco = Moeda();
    EdtPreco->setText(preco.formata(2, false));
}

// A cancelled row may carry the number of a later line, and a row loaded
// without a number attaches nothing: neither moves the attachment point.
void TFrmPedidos::SgDadosSelectCell(int linha)
{
    if (linha < 0 || linha >= SgDados->rowCount() || linhaCancelada(SgDados, linha)) return;
    bool ok = false;
    const int sequencia = celulaItens(SgDados, linha, ColSgDados::Sequencia).trimmed().toInt(&ok);
    if (ok) sequenciaItemPai = sequencia;
}

void TFrmPedidos::Inserir_Linha_Grid(int indice)
{
    const int alvo = linhaParaAcompanhamento(indice);
    if (alvo < 0) return;
    linhaAcompanhamento = alvo;
    SgDados->insertRow(alvo);
}

int TFrmPedidos::linhaParaAcompanhamento(int indice) const
{
    if (SgDados->rowCount() == 0 || celulaItens(SgDados, 0, ColSgDados::Descricao).isEmpty()) return -1;
    // Rows of a cancelled line (its main row and its side items) are passed
    // over: the line numbered anew after a cancelled last line shares its
    // number.
    bool blocoCancelado = false;
    int alvo = SgDados->rowCount() - 1;
    for (int linha = 0; linha < SgDados->rowCount(); ++linha) {
        if (celulaItens(SgDados, linha, ColSgDados::Sequencia).trimmed().isEmpty()) {
            alvo = linha;
            break;
        }
        if (linhaPrincipal(SgDados, linha)) blocoCancelado = linhaCancelada(SgDados, linha);
        if (blocoCancelado || linhaCancelada(SgDados, linha)) continue;
        if (celulaItens(SgDados, linha, ColSgDados::Sequencia).trimmed() == QString::number(indice)
            && linha + 1 < SgDados->rowCount() && linhaPrincipal(SgDados, linha + 1)) {
            alvo = linha + 1;
            break;
        }
    }
    return alvo;
}
