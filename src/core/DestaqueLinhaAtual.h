#pragma once
#include <QColor>
#include <QStyledItemDelegate>

// Paints a list's current row (and selected cells) sky blue and bold, also
// when the grid has no focus, so the attendant always sees where the
// navigation buttons stand. The registration windows and the search dialogs
// share it; a window that colours its cells further derives from it.
class DestaqueLinhaAtual : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    static QColor cor() { return QColor(166, 202, 240); }
    // public so that a derived window's own delegate can start from it
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override;
};
