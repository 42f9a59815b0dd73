/*
 * Measures how long a login takes from the Enter key to the enabled main window, beside a floor
 * for the same work. Tela builds a fresh disabled frame and login window, and entra presses the
 * key and pumps events until the frame is enabled. One login is recorded first, then fresh ones
 * are timed, and the floor replays the recorded statements and adds one password check. DModulo,
 * the message responder and the login state are process-wide, so they are set before the first
 * Tela and cleared at the end.
 */
#include "Figuras.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/DataModulo.h"
#include "core/EstadoLogin.h"
#include "core/Permissoes.h"
#include "core/Senhas.h"
#include "shell/FrmPedeSenha.h"
#include "shell/FrmPrincipal.h"
#include "DadosBench.h"
#include "Reproducao.h"
#include "platform/Consulta.h"
#include "platform/Mensagens.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <memory>

namespace Figuras {

namespace {

// The login window over a disabled frame, ADM and the password typed.
struct Tela {
    std::unique_ptr<TFormPrincipal> frame;
    // A QPointer turns null by itself when the window is deleted elsewhere, so the delete in the
    // destructor then does nothing.
    QPointer<TFrmPedeSenha> janela;
    QLineEdit* senha = nullptr;

    Tela()
    {
        // What an earlier login left behind is dropped first, so that each run starts from the
        // same empty state.
        LimpaEstadoLogin();
        LimpaPermissoes();
        LimpaConfiguracaoSnapshot();
        frame = std::make_unique<TFormPrincipal>();
        frame->setEnabled(false);
        janela = new TFrmPedeSenha(frame.get());
        janela->show();
        janela->FormActivate();
        janela->findChild<QComboBox*>(QStringLiteral("editUsuario"))->setEditText(QStringLiteral("ADM"));
        senha = janela->findChild<QLineEdit*>(QStringLiteral("EditSenha"));
        senha->setText(DadosBench::kSenhaADM);
    }
    // The destructor body runs before the members are destroyed, so the window goes while its
    // frame still exists.
    ~Tela() { delete janela.data(); }

    // Enter in the password field; answers the milliseconds until the frame
    // window is enabled.
    double entra()
    {
        QElapsedTimer t;
        t.start();
        QTest::keyClick(senha, Qt::Key_Return);
        while (!frame->isEnabled()) {
            // Gives up after 30 seconds, since a refused login would leave the frame disabled and
            // this loop spinning.
            if (t.elapsed() > 30000) throw std::runtime_error("o login não habilitou a janela principal");
            QApplication::processEvents();
        }
        return double(t.nsecsElapsed()) / 1e6;
    }
};

double umLogin()
{
    Tela tela;
    return tela.entra();
}

}  // namespace

Resultado login(const Contexto& c)
{
    Resultado r{QStringLiteral("login: Enter até a janela principal habilitada"), c.nomeMotor};
    r.razaoMaxima = 1.5;

    TDModulo modulo;
    DModulo = &modulo;
    modulo.conecta(c.banco);
    TFrmPedeSenha::iniciaSonda = [](TFormPrincipal*) {};
    int mensagens = 0;
    // Answers Yes where that button is offered and Ok otherwise, so no message waits for a person.
    // The count covers the recorded login as well as the timed ones.
    Mensagem::instalaRespondedor([&](const Mensagem::Exibida& m) {
        ++mensagens;
        return m.botoes.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
    });

    // what one login runs, for the floor
    QList<Consulta::Executada> instrucoes;
    {
        Tela tela;
        // Only entra is inside the recording, so statements run while building the windows stay
        // out of the floor.
        instrucoes = Reproducao::grava([&] { tela.entra(); });
    }
    // Read once, outside the recording and the timing, so the floor pays for the check but not for
    // fetching the hash.
    const QString hash = Consulta(modulo.Conexao)
                             .sql(QStringLiteral("SELECT dsSenha FROM Senha WHERE dsNome = 'ADM'"))
                             .execEscalar()
                             .toString();

    r.medianaMs = Medicao::mediana(c.repeticoes, umLogin);
    r.pisoMs = Medicao::mediana(c.repeticoes, [&] {
        const double ms = Reproducao::reproduz(modulo.Conexao, instrucoes);
        return ms + Medicao::cronometra([&] {
                   if (!verificaSenha(DadosBench::kSenhaADM, hash))
                       throw std::runtime_error("a senha do ADM não confere");
               });
    });
    r.observacao = QStringLiteral("%1 instruções por login").arg(instrucoes.size());
    if (mensagens) r.observacao += QStringLiteral("; %1 mensagens respondidas").arg(mensagens);

    Mensagem::removeRespondedor();
    TFrmPedeSenha::iniciaSonda = nullptr;
    LimpaEstadoLogin();
    LimpaPermissoes();
    LimpaConfiguracaoSnapshot();
    DModulo = nullptr;
    return r;
}

}  // namespace Figuras
