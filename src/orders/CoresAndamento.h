#pragma once
#include "orders/CodigosPedido.h"

#include <QColor>
#include <QPalette>
#include <QStyleOptionViewItem>

// The order lists' text colour of a row by its progress letter: open red, out
// for delivery purple, delivered green; no colour of its own for any other.
inline QColor corDoAndamento(const QString& dsStatus)
{
    if (dsStatus == AndamentoPedido::Aberto) return QColor(Qt::red);
    if (dsStatus == AndamentoPedido::EmEntrega) return QColor(128, 0, 128);
    if (dsStatus == AndamentoPedido::Finalizado) return QColor(0, 128, 0);
    return {};
}

// A cell's text in its row's colour, selected or not.
inline void pintaAndamento(QStyleOptionViewItem* opcao, const QString& dsStatus)
{
    const QColor cor = corDoAndamento(dsStatus);
    if (!cor.isValid()) return;
    for (QPalette::ColorRole papel : {QPalette::Text, QPalette::HighlightedText}) {
        opcao->palette.setColor(QPalette::Active, papel, cor);
        opcao->palette.setColor(QPalette::Inactive, papel, cor);
    }
}
