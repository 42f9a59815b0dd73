#pragma once
#include "platform/Mensagens.h"

#include <QDialog>
#include <QQueue>
#include <QStringList>

// The message boxes and dialogs of a figure that drives a window, answered
// as the attendant answers them: the answers queued first, then Yes to a
// question and OK to the rest; a dialog is refused. Each one shown is kept,
// "title: text", so that the figure can tell it measured what it says.
class RespostasBench {
public:
    RespostasBench()
    {
        Mensagem::instalaRespondedor([this](const Mensagem::Exibida& e) {
            exibidas << e.titulo + QStringLiteral(": ") + e.texto;
            if (!fila.isEmpty()) return fila.dequeue();
            return e.botoes.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
        });
        Dialogos::instalaRespondedor([this](QDialog* d) {
            exibidas << QStringLiteral("Diálogo: ") + QString::fromLatin1(d->metaObject()->className());
            return int(QDialog::Rejected);
        });
    }
    ~RespostasBench()
    {
        Dialogos::removeRespondedor();
        Mensagem::removeRespondedor();
    }
    RespostasBench(const RespostasBench&) = delete;
    RespostasBench& operator=(const RespostasBench&) = delete;

    QQueue<QMessageBox::StandardButton> fila;
    QStringList exibidas;
};
