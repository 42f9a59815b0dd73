/*
 * Adjusts the style options of a cell before it is painted, so that the whole current row stands
 * out and not just the current cell.
 */
#include "core/DestaqueLinhaAtual.h"

#include <QAbstractItemView>

void DestaqueLinhaAtual::initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const
{
    QStyledItemDelegate::initStyleOption(opcao, indice);
    // The delegate must be created with its view as parent; with another parent no current row is
    // found and only selected cells are coloured.
    const auto* grade = qobject_cast<const QAbstractItemView*>(parent());
    const bool atual = grade && grade->currentIndex().isValid() && grade->currentIndex().row() == indice.row();
    if (!atual && !(opcao->state & QStyle::State_Selected)) return;
    opcao->backgroundBrush = cor();
    opcao->font.setBold(true);
    // the style paints selected cells with the palette's highlight, active or not
    opcao->palette.setColor(QPalette::Active, QPalette::Highlight, cor());
    opcao->palette.setColor(QPalette::Inactive, QPalette::Highlight, cor());
    opcao->palette.setColor(QPalette::Active, QPalette::HighlightedText, Qt::black);
    opcao->palette.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
}
