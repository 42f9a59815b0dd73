#pragma once
#include <QSqlDatabase>
#include <functional>

class TFormPrincipal;

// The self-update from the server folder, at every start: when the folder
// the configuration names (Configuracao.endServer) holds a copy of the
// executable written later than the running file, the user is told, the
// frame window disabled, the wait window shown and the replacement started
// on its thread (ThreadAtualizaSistema). When it replaced the executable the
// program ends, without the exit question; when nothing was replaced the
// user is told, the frame enabled again, and the program goes on with the
// running version.
namespace AtualizaExecutavel {

// The comparison (TFormPrincipal::atualizaExecutavel), reading endServer on
// db. True when a replacement started. No endServer, a missing folder or a
// missing server copy: nothing, silently.
bool doServidor(TFormPrincipal& frame, const QSqlDatabase& db);

// Whether a replacement started at this start is still running.
bool emAndamento();

// Runs `seguir` once the program goes on: at once when no replacement runs,
// otherwise when it ends without replacing the executable (never when it
// replaced it: the program ends then).
void aoSeguir(std::function<void()> seguir);

}  // namespace AtualizaExecutavel
