#pragma once
#include "shell/FrmPrincipal.h"

#include <QPointer>
#include <functional>
#include <memory>

class TDModulo;
class TfrmSobre;

// The program's creation steps as they stand: the connection, the new shop,
// the server-folder update (AtualizaExecutavel.h) and the two schema steps.
PassosCriacao passosCriacaoPadrao();

// Opens the login over the (disabled) frame window. The login enables the
// frame when every one of its steps succeeded.
using AbreLogin = std::function<void(TFormPrincipal& frame)>;
AbreLogin loginPadrao();

// The start-up sequence up to the message loop: the splash window, the data
// module DModulo, the application title, the frame window FormPrincipal with
// its creation steps, the login, and the splash closed. The objects live as
// long as this one.
class TInicio {
public:
    TInicio();
    ~TInicio();

    // False when the program must end without a message loop (no connection
    // or no shop); the splash window is gone either way.
    bool executa(const PassosCriacao& passos, const AbreLogin& abreLogin);

    TDModulo* modulo() const { return m_modulo.get(); }
    TFormPrincipal* frame() const { return m_frame.get(); }
    // Tests look at the splash while the sequence runs.
    std::function<void(TfrmSobre*)> aoMostrarSplash;

private:
    std::unique_ptr<TDModulo> m_modulo;
    std::unique_ptr<TFormPrincipal> m_frame;
};
