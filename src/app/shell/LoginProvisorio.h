#pragma once

class TFormPrincipal;

// Stands in for the login window until it exists, for development and tests
// only: with VESK_ENTRAR_COMO_ADM=1 in the environment the user ADM is let
// in without a password. Without it nobody is logged in and the frame
// window stays disabled.
namespace LoginProvisorio {

// Logs ADM in when the environment asks for it; true when it did.
bool seAutorizado(TFormPrincipal& frame);

// The login's last steps for ADM: the permission matrix, the configuration
// snapshot, the status panels, and only then the frame window enabled. An
// error is shown with its message and leaves the frame disabled.
bool entraComoADM(TFormPrincipal& frame);

}  // namespace LoginProvisorio
