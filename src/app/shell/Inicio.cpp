/*
 * Starts the program: shows the splash, creates the data module and the main frame, publishes both
 * in their globals and runs the login. The database connection and the login come in as
 * replaceable functions, with defaults supplied here. TInicio owns the module and the frame until
 * it is destroyed.
 */
#include "app/shell/Inicio.h"

#include "app/core/DataModulo.h"
#include "app/shell/LoginProvisorio.h"
#include "app/shell/Sobre.h"
#include "platform/Ambiente.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"

#include <QApplication>
#include <QDir>

namespace {

// Until the workstation's connection file is read here, the shop database
// is the embedded one in the program's folder.
bool conectaBancoEmbutido(QWidget* pai, TDModulo& modulo)
{
    try {
        DescricaoConexao d;
        d.motor = Motor::SQLite;
        // SQLite can create the database file but not its folder, so the folder has to exist
        // before the connection.
        QDir().mkpath(Ambiente::pastaPrograma());
        d.arquivo = Ambiente::arquivoPrograma(QStringLiteral("vesk.db"));
        modulo.conecta(d);
        return true;
    } catch (const Erro& e) {
        Mensagem::erro(QStringLiteral("Não foi possível conectar com o banco de dados.\r")
                           + QStringLiteral("Entre em contato com o Suporte do Sistema!\n\n") + e.texto(),
                       pai);
        return false;
    }
}

}  // namespace

PassosCriacao passosCriacaoPadrao()
{
    PassosCriacao p;
    p.CriarIniSQL = conectaBancoEmbutido;
    return p;
}

AbreLogin loginPadrao()
{
    return [](TFormPrincipal& frame) { LoginProvisorio::seAutorizado(frame); };
}

TInicio::TInicio() = default;

TInicio::~TInicio()
{
    // The frame goes first, so the data module still exists while the windows are being destroyed.
    m_frame.reset();
    m_modulo.reset();
}

bool TInicio::executa(const PassosCriacao& passos, const AbreLogin& abreLogin)
{
    QPointer<TfrmSobre> splash = new TfrmSobre();
    splash->Configura();
    if (aoMostrarSplash) aoMostrarSplash(splash);

    // the splash goes in every case
    struct FechaSplash {
        // The reference sees the QPointer's current state: if the splash has already been
        // destroyed, it is null and the delete does nothing.
        QPointer<TfrmSobre>& s;
        ~FechaSplash() { delete s.data(); }
    } fechaSplash{splash};

    m_modulo = std::make_unique<TDModulo>();
    DModulo = m_modulo.get();
    QApplication::setApplicationName(QStringLiteral("Vesk Vizeruvo"));

    m_frame = std::make_unique<TFormPrincipal>();
    FormPrincipal = m_frame.get();
    m_frame->passos = passos;
    // A failed creation ends the start before the frame is shown; the guard above still removes
    // the splash.
    if (!m_frame->FormCreate()) return false;

    // nobody works in the frame before a login enables it
    m_frame->setEnabled(false);
    m_frame->showMaximized();
    // The login's outcome is not looked at: true means that the frame was created, not that
    // somebody is logged in.
    if (abreLogin) abreLogin(*m_frame);
    if (splash) splash->close();
    return true;
}
