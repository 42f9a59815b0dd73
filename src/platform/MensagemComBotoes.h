#pragma once
#include "platform/Mensagens.h"

#include <QList>
#include <QMessageBox>
#include <QString>

class QWidget;

// A message box whose standard buttons answer, and are captioned by, the
// modal results the older windows numbered them with (1 Ok, 2 Cancel,
// 3 Abort, 4 Retry, 5 Ignore, 6 Yes, 7 No). Each window names the results
// its own way, so the caller gives the caption of each result it uses; a
// button without one keeps its standard caption.
struct LegendaResultado {
    int resultado;
    QString texto;
};

// Shows the box modally (through Dialogos::executa, so tests answer it) with
// the application's Enter rule stood aside, the button of result padrao
// focused, and ajuda kept as the box's "ajuda" property. Answers the modal
// result of the button chosen, 2 when the box is closed without one.
int MensagemComBotoes(const QString& texto, const QString& titulo, int ajuda, int padrao,
                      QMessageBox::StandardButtons botoes, Mensagem::Icone tipo,
                      const QList<LegendaResultado>& legendas, QWidget* pai = nullptr);
