#pragma once
#include "core/FuncoesTexto.h"
#include "platform/Mensagens.h"
#include "platform/Moeda.h"

#include <QLineEdit>

// The order window's money and percentage fields hold their values as text
// with the decimal comma, money to two places and percentages to four; its
// handlers read them back and write them with these.

// The field's text as a number; 0 when it is none.
inline Moeda valorCampoPedido(const QLineEdit* campo)
{
    Moeda m;
    return Moeda::tentaTexto(campo->text(), &m) ? m : Moeda();
}

inline void escreveDinheiroPedido(QLineEdit* campo, Moeda valor) { campo->setText(FormataValor(2, valor)); }
inline void escrevePercentualPedido(QLineEdit* campo, Moeda valor) { campo->setText(FormataValor(4, valor)); }

// A money field whose text is no number where one must be.
inline void valorInvalidoPedido(QWidget* janela)
{
    Mensagem::mostra(QStringLiteral("Erro"), QStringLiteral("Valor inválido!"), Mensagem::Icone::Erro,
                     QMessageBox::Ok, QMessageBox::NoButton, janela);
}
