// The order's line grid SgDados: its columns and how its cells are painted.
#include "orders/FrmPedidos.h"

#include "orders/CodigosPedido.h"
#include "platform/Moeda.h"

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace {

// Each cell through the window's SgDadosDrawCell.
class PinturaSgDados : public QStyledItemDelegate {
public:
    // The pai handed to the base class owns the delegate. The window pointer is only borrowed, so
    // the window has to outlive the painting.
    PinturaSgDados(const TFrmPedidos* janela, QObject* pai) : QStyledItemDelegate(pai), m_janela(janela) {}

protected:
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override
    {
        // The base call fills the option from the item's own roles, so it comes first. The window
        // then changes the palette last, and its red is not replaced by an item's colour.
        QStyledItemDelegate::initStyleOption(opcao, indice);
        m_janela->SgDadosDrawCell(*opcao, indice);
    }

private:
    const TFrmPedidos* m_janela;
};

struct ColunaSgDados {
    const char* titulo;
    int largura;  // -1: hidden
};

// Titles and widths by column, in ColSgDados order.
const ColunaSgDados kColunasSgDados[ColSgDados::Quantidade] = {
    {"Código", 60},    {"Descrição do Item", 260}, {"Tipo", 70}, {"Qtd", 50},  {"VL Unit", 65},
    {"Total", 70},     {"", -1},                   {"", -1},     {"", -1},     {"", -1},
    {"", -1},          {"", 30},                   {"", -1},     {"impresso", 55},
    {"Garçom", 100},   {"Observação", 400},        {"Sit", 30},
};

}  // namespace

void TFrmPedidos::montaGrade()
{
    SgDados->setColumnCount(ColSgDados::Quantidade);
    QStringList titulos;
    for (const ColunaSgDados& c : kColunasSgDados) titulos << QString::fromUtf8(c.titulo);
    SgDados->setHorizontalHeaderLabels(titulos);
    for (int i = 0; i < ColSgDados::Quantidade; ++i) {
        // A hidden column stays in the table and keeps its cell text, so other methods can still
        // read values from it that the user does not see.
        if (kColunasSgDados[i].largura < 0) SgDados->setColumnHidden(i, true);
        else SgDados->setColumnWidth(i, kColunasSgDados[i].largura);
    }
    SgDados->verticalHeader()->hide();
    SgDados->setSelectionBehavior(QAbstractItemView::SelectRows);
    SgDados->setSelectionMode(QAbstractItemView::SingleSelection);
    SgDados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A view does not take ownership of its delegate. SgDados is passed as the parent so that the
    // delegate is deleted with the grid.
    SgDados->setItemDelegate(new PinturaSgDados(this, SgDados));
    // The grid starts with one blank row because a save looks for the first row without a
    // description. Each main line shown then adds the next blank one.
    SgDados->setRowCount(1);
}

void TFrmPedidos::SgDadosDrawCell(QStyleOptionViewItem& opcao, const QModelIndex& indice) const
{
    const int linha = indice.row();
    const auto celula = [&](int coluna) {
        const QTableWidgetItem* item = SgDados->item(linha, coluna);
        // A cell that was never written has no item and reads as empty text.
        return item ? item->text() : QString();
    };
    bool vermelho = celula(ColSgDados::Situacao) == SituacaoItem::Cancelado;
    if (!vermelho && !celula(ColSgDados::Codigo).trimmed().isEmpty()) {
        // a main line whose unit price reads as nothing: a weighed item not
        // yet weighed
        Moeda preco;
        vermelho = Moeda::tentaTexto(celula(ColSgDados::VlUnit), &preco) && preco.zero();
    }
    if (vermelho) {
        // Text colours ordinary rows and HighlightedText the selected one. Without the second, a
        // red row would lose its colour while selected.
        opcao.palette.setColor(QPalette::Text, Qt::red);
        opcao.palette.setColor(QPalette::HighlightedText, Qt::red);
    }
}
