/*
 * Checks who is logging in and opens the frame window to them. The constructor builds the widgets
 * and FormCreate fills them; each activation disables the frame. Enter in the password goes
 * through EditSenhaEnter to EfetuaLogin, which asks verificaUsuario and then runs passosAposSenha,
 * whose last step enables the frame again. Failures are counted in gTentativasLogin, which the
 * frame's FormCloseQuery reads too: at three, negado closes both windows without a question.
 */
#include "shell/FrmPedeSenha.h"

#include "core/ArquivosEstacao.h"
#include "core/Cifra.h"
#include "core/ConfiguracaoSnapshot.h"
#include "core/DataModulo.h"
#include "core/EstadoLogin.h"
#include "core/Permissoes.h"
#include "core/RelogioServidor.h"
#include "core/RotinasLoja.h"
#include "core/RotinasTela.h"
#include "core/Senhas.h"
#include "core/SondaInternet.h"
#include "shell/FrmPrincipal.h"
#include "shell/Programa.h"
#include "shell/RotuloClicavel.h"
#include "domain/NEGCatracaHenry.h"
#include "platform/ArquivoIni.h"
#include "platform/Conexao.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"
#include "platform/Transacao.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QThread>

namespace {

QLabel* rotulo(QWidget* pai, const char* nome, const QString& texto)
{
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

// Probe addresses: the installation's list in Corvane.ini [INTERNET]
// Endereco1..3, or three public sites that are always up.
QStringList enderecosSonda()
{
    QStringList lista;
    for (int i = 1; i <= 3; ++i) {
        const QString e = LeIni(QStringLiteral("INTERNET"), QStringLiteral("Endereco%1").arg(i), QString()).trimmed();
        if (!e.isEmpty()) lista << e;
    }
    // The public sites stand in when all three keys are blank. One filled key is enough to replace
    // them: with just Endereco2 set, the list holds that single address.
    if (lista.isEmpty())
        lista = {QStringLiteral("https://www.google.com"), QStringLiteral("https://www.uol.com.br"),
                 QStringLiteral("https://www.youtube.com")};
    return lista;
}

// The probe may report after the frame is gone, so the callback holds a QPointer and drops the
// text when it is null. Panel 3 is the one the frame starts with "Internet: Verificando...".
void iniciaSondaPadrao(TFormPrincipal* frame)
{
    TConexao2::Opcoes o;
    o.enderecos = enderecosSonda();
    QPointer<TFormPrincipal> alvo(frame);
    TConexao2::inicia(o, [alvo](bool, const QString& texto) {
        if (alvo) alvo->defineTextoPainel(3, texto);
    });
}

}  // namespace

std::function<void(TFormPrincipal*)> TFrmPedeSenha::iniciaSonda = iniciaSondaPadrao;
// Empty until the users' feature sets it; LblAlterarClick does nothing meanwhile.
std::function<QString(QWidget*)> TFrmPedeSenha::abreAlteraSenha;

// The frame is not the Qt parent, so it does not delete this window; WA_DeleteOnClose does.
// m_frame is a plain pointer that closeEvent still uses, so the frame must outlive this window. It
// may be null, and each use tests for that.
TFrmPedeSenha::TFrmPedeSenha(TFormPrincipal* frame)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), m_frame(frame)
{
    setObjectName(QStringLiteral("FrmPedeSenha"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Vesk Vizeruvo"));
    setStyleSheet(QStringLiteral("TFrmPedeSenha { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                 "stop:0 #2b4f73, stop:1 #13273b); } QLabel { color: white; }"));

    auto* label1 = rotulo(this, "Label1", QStringLiteral("Usuário:"));
    auto* label2 = rotulo(this, "Label2", QStringLiteral("Senha:"));
    m_editUsuario = new QComboBox(this);
    m_editUsuario->setObjectName(QStringLiteral("editUsuario"));
    m_editUsuario->setEditable(true);
    // A name typed and confirmed with Enter is not added to the list of users.
    m_editUsuario->setInsertPolicy(QComboBox::NoInsert);
    // Upper-cases while typing. setText puts the cursor at the end, so its position is restored:
    // an "a" typed after the M of "MRIA" gives "MARIA" with the cursor still after the second
    // letter. setText does not emit textEdited, so the handler does not call itself.
    connect(m_editUsuario->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& t) {
        const QString maiusc = t.toUpper();
        if (maiusc == t) return;
        QLineEdit* e = m_editUsuario->lineEdit();
        const int pos = e->cursorPosition();
        e->setText(maiusc);
        e->setCursorPosition(pos);
    });

    m_editSenha = new QLineEdit(this);
    m_editSenha->setObjectName(QStringLiteral("EditSenha"));
    // The same limit as kTamanhoSenha in the new shop dialog; a longer password accepted there
    // could not be typed here.
    m_editSenha->setMaxLength(15);
    m_editSenha->setEchoMode(QLineEdit::Password);
    m_editSenha->setToolTip(QStringLiteral("Digite a senha de acesso e tecle Enter"));
    m_editSenha->installEventFilter(this);

    m_lblAlterar = new RotuloClicavel(this, true);
    m_lblAlterar->setObjectName(QStringLiteral("LblAlterar"));
    m_lblAlterar->setText(QStringLiteral("Alterar Senha"));
    connect(m_lblAlterar, &RotuloClicavel::clicado, this, &TFrmPedeSenha::LblAlterarClick);

    auto* label3 = rotulo(this, "Label3", QStringLiteral("Pressione ESC para Sair."));
    m_lblData = rotulo(this, "LblData", QString());
    m_lblNomeCliente = rotulo(this, "LblNomeCliente", QString());
    auto* label6 = rotulo(this, "Label6", QStringLiteral("Vesk Vizeruvo"));
    label6->setStyleSheet(QStringLiteral("font-size: 22pt; font-weight: bold;"));

    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("PopupMenu1"));
    m_cancelar = m_popup->addAction(QStringLiteral("Cancelar"));
    m_cancelar->setObjectName(QStringLiteral("Cancelar1"));
    m_cancelar->setShortcut(QKeySequence(Qt::Key_Escape));
    m_cancelar->setShortcutContext(Qt::WindowShortcut);
    // Added to the window as well as to the popup menu, so that Escape works while the menu is
    // closed.
    addAction(m_cancelar);
    connect(m_cancelar, &QAction::triggered, this, &TFrmPedeSenha::Cancelar1Click);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives the position relative to this widget, while popup() expects screen
    // coordinates.
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { m_popup->popup(mapToGlobal(p)); });

    auto* g = new QGridLayout(this);
    g->setContentsMargins(28, 20, 28, 16);
    g->addWidget(label6, 0, 0, 1, 2);
    g->addWidget(m_lblNomeCliente, 1, 0, 1, 2);
    g->addWidget(label1, 2, 0);
    g->addWidget(m_editUsuario, 2, 1);
    g->addWidget(label2, 3, 0);
    g->addWidget(m_editSenha, 3, 1);
    g->addWidget(m_lblAlterar, 4, 1, Qt::AlignRight);
    g->addWidget(label3, 5, 0, 1, 2);
    g->addWidget(m_lblData, 6, 0, 1, 2, Qt::AlignRight);
    setFixedSize(420, 260);
    // the password field comes first in the tab order
    setTabOrder(m_editSenha, m_editUsuario);

    // Needs the fixed size set above, since rect() supplies half of the sum. On a free area of
    // 1920 by 1040 at the origin the centres are (959, 519) and (209, 129), so the window goes to
    // (750, 390).
    if (QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());

    // Comes last because it fills the labels and the user list created above.
    FormCreate();
}

QString TFrmPedeSenha::RetornaWS(const QString& uf) { return ::RetornaWS(uf); }

// Counts calendar days, not hours: a backup at 23:50 read at 00:10 the next day is one day old.
// The clock is the server's, so a workstation with a wrong date gets the same answer.
int TFrmPedeSenha::diasSemBackup(const QSqlDatabase& db)
{
    Consulta q(db);
    q.sql(QStringLiteral("SELECT MAX(dtEvento) AS ultimo FROM LogEventos WHERE cdOpcao = :OPCAO"))
        .bind(QStringLiteral(":OPCAO"), QStringLiteral("24"))
        .exec();
    // MAX over no rows still returns one row, holding null, so the null test is what catches a
    // shop without any such event. The 0 answered then raises no warning in FormCreate.
    if (!q.next() || q.nulo(QStringLiteral("ultimo"))) return 0;
    // counted in date boundaries, as the server's day difference
    return int(q.dataHora(QStringLiteral("ultimo")).date().daysTo(RelogioServidor::agora().date()));
}

// The three reads share one try: an Erro in an early one skips those after it, is shown, and the
// window opens all the same with whatever was filled by then.
void TFrmPedeSenha::FormCreate()
{
    try {
        const int dias = diasSemBackup(DModulo->Conexao);
        // Three days pass in silence; the fourth brings the warning.
        if (dias > 3)
            Mensagem::mostra(QStringLiteral("Atenção, quanto vale seu banco de dados?"),
                             QStringLiteral("Já faz ") + QString::number(dias)
                                 + QStringLiteral(" dias que o backup deste sistema não é executado no servidor!"),
                             Mensagem::Icone::Aviso, QMessageBox::Ok, QMessageBox::NoButton, this);

        Consulta c(DModulo->Conexao);
        c.sql(QStringLiteral("SELECT nmEmpresa FROM Configuracao")).exec();
        if (c.next()) m_lblNomeCliente->setText(c.texto(QStringLiteral("nmEmpresa")));

        Consulta u(DModulo->Conexao);
        u.sql(QStringLiteral("SELECT dsNome FROM Senha ORDER BY dsNome"));
        PreencheListaQuery(u, m_editUsuario);
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
    m_lblData->setText(Programa::dataHoraTexto(Programa::dataExecutavel()));
    // Runs for every login window, so a user switch starts the probe again. The hook may have been
    // emptied, hence the test.
    if (iniciaSonda) iniciaSonda(m_frame);
}

bool TFrmPedeSenha::event(QEvent* e)
{
    // Sent each time the window becomes active, including when a message box over it closes, so
    // FormActivate must bear being repeated.
    if (e->type() == QEvent::WindowActivate) FormActivate();
    return QWidget::event(e);
}

void TFrmPedeSenha::FormActivate()
{
    if (m_frame) m_frame->setEnabled(false);
    // The count restarts with the first activation of each login window. Restarting it on later
    // ones would wipe it whenever an "Acesso Negado!" box closed, and the limit of three would not
    // be reached.
    if (!m_ativadaAntes) {
        m_ativadaAntes = true;
        gTentativasLogin = 0;
    }
    m_editUsuario->setFocus();
    m_editUsuario->lineEdit()->selectAll();
}

// Enter in the password starts the login and is consumed here, so neither the field nor the window
// acts on it again.
bool TFrmPedeSenha::eventFilter(QObject* alvo, QEvent* e)
{
    if (alvo == m_editSenha && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            EditSenhaEnter();
            return true;
        }
    }
    return QWidget::eventFilter(alvo, e);
}

// Refuses blank fields before EfetuaLogin is called, so forgetting one does not use up an attempt.
void TFrmPedeSenha::EditSenhaEnter()
{
    if (m_editUsuario->currentText().trimmed().isEmpty()) {
        {
            // The inner block ends the suspension as soon as the box is closed, before the focus
            // moves.
            SuspendeEnter s;
            Mensagem::atencao(QStringLiteral("Selecione o usuário!"), this);
        }
        m_editUsuario->setFocus();
        return;
    }
    if (m_editSenha->text().isEmpty()) {
        {
            SuspendeEnter s;
            Mensagem::atencao(QStringLiteral("Digite a senha!"), this);
        }
        m_editSenha->setFocus();
        return;
    }
    EfetuaLogin();
}

// Several rows can match when names differ just in case; the loop takes the first whose stored
// password fits. A user with a right password but no rights is answered false, like a wrong
// password. The two output strings may be filled even then, so the caller must use them only on
// true.
bool TFrmPedeSenha::verificaUsuario(const QString& nome, const QString& digitada, QString& codigo,
                                    QString& armazenada)
{
    // The name is typed upper-cased; users saved in another case are found
    // as the shop's database compared names, and their rights by the name
    // their row holds.
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT dsNome, cdPessoa, dsSenha FROM Senha WHERE ")
          + q.dialeto().igualSemCaixa(QStringLiteral("dsNome"), QStringLiteral(":DSNOME")))
        .bind(QStringLiteral(":DSNOME"), nome)
        .exec();
    while (q.next()) {
        armazenada = q.texto(QStringLiteral("dsSenha"));
        if (!verificaSenha(digitada, armazenada)) continue;
        codigo = q.texto(QStringLiteral("cdPessoa"));
        // the user's rights are keyed by the name and the stored value; none, no entry
        return CarregaPermissoes(DModulo->Conexao, q.texto(QStringLiteral("dsNome")), armazenada) > 0;
    }
    return false;
}

// Expects the attempt to be counted already. The first and second failures show "Acesso Negado!"
// and return to the password; with the count at 3 the login and the frame are closed.
void TFrmPedeSenha::negado()
{
    if (gTentativasLogin >= 3) {
        {
            SuspendeEnter s;
            Mensagem::erro(QStringLiteral("Você expirou a quantidade de tentativas!"), this);
        }
        // Taken before close(), which marks this window for deletion, so that the next step does
        // not depend on its members.
        QPointer<TFormPrincipal> frame(m_frame);
        close();
        if (frame) frame->close();  // it asks nothing after the third failure
        return;
    }
    {
        SuspendeEnter s;
        Mensagem::informacao(QStringLiteral("Acesso Negado!"), this);
    }
    m_editSenha->setFocus();
    m_editSenha->selectAll();
}

// Carries the flag that EfetuaLogin read from the INI file into Configuracao. An empty flag means
// there is nothing to carry. The update has no WHERE and so sets every row. An Erro is swallowed,
// so that it does not stop the login.
void TFrmPedeSenha::gravaIdentificadorCliente()
{
    if (gFlagEmpresa.texto().isEmpty()) return;
    try {
        Transacao t(DModulo->Conexao);
        Consulta(DModulo->Conexao)
            .sql(QStringLiteral("UPDATE Configuracao SET campo_19 = :CHAVE"))
            .bind(QStringLiteral(":CHAVE"), gFlagEmpresa.texto())
            .exec();
        GravaIni(QStringLiteral("CLIENTE"), QStringLiteral("flag"), QString(), ArquivosEstacao::arquivoCorvane());
        t.commit();
    } catch (const Erro&) {
        // the flag stays in the INI file and is tried again at the next login
    }
}

// One login attempt, from the INI flags to closing the window. The flags are read again each time
// because passosAposSenha works with gFlagEmpresa. An Erro from the check or from a later step
// leaves this window open and the frame disabled.
void TFrmPedeSenha::EfetuaLogin()
{
    gFlagEmpresa = LeIni(QStringLiteral("CLIENTE"), QStringLiteral("flag"), QString());
    LeIni(QStringLiteral("MATRIZFILIAL"), QStringLiteral("flag"), QString());
    gFlagEtiqueta = LeIni(QStringLiteral("ETIQUETA"), QStringLiteral("Flag"), QString());
    // Lets pending painting happen; keys and clicks are held back, so a second Enter cannot start
    // another login inside this one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    // At a user switch the previous user's rights are dropped before anything is checked, so a
    // refused attempt does not leave them in force.
    LimpaPermissoes();
    // Counted before the check, because negado decides by a count that includes the current
    // attempt.
    ++gTentativasLogin;

    const QString nome = m_editUsuario->currentText().trimmed();
    const QString digitada = m_editSenha->text();
    // EditSenhaEnter has already turned blank fields away; this method is public, so a direct call
    // gets here without that test.
    if (nome.isEmpty() || digitada.isEmpty()) {
        {
            SuspendeEnter s;
            Mensagem::informacao(QStringLiteral("Acesso Negado!"), this);
        }
        m_editSenha->selectAll();
        return;
    }

    try {
        QString codigo, armazenada;
        if (!verificaUsuario(nome, digitada, codigo, armazenada)) {
            LimpaPermissoes();
            negado();
            return;
        }
        passosAposSenha(nome, codigo);
    } catch (const Erro& e) {
        SuspendeEnter s;
        Mensagem::erro(e.texto(), this);
        return;
    }
    // Reached once every step has succeeded; closeEvent then passes the login name on to the
    // frame.
    close();
}

// What a proved password sets in motion, in an order that matters. The user code is stored first
// because LerSkin, TurnoAtualOperador and the message count read it. The configuration snapshot is
// loaded before descricaoConexaoWEB, which decides by its values. An Erro in any step goes up to
// EfetuaLogin and skips the rest, enabling the frame included.
void TFrmPedeSenha::passosAposSenha(const QString& nome, const QString& codigo)
{
    gCodigoUsuario = codigo;
    // only a user who proved a password may set the shop's customer identifier
    gravaIdentificadorCliente();

    // promotion prices follow the server's day
    AtivaPromocoesPorData(RelogioServidor::agora().date());

    // This is the name as entered in the window, which may differ in case from the one in the
    // user's row.
    gUsuarioLogado = nome;
    if (m_frame) m_frame->LerSkin();
    gCaminhoXMLCatraca = TNEGCatracaHenry::getCaminhoXML();

    CarregaConfiguracaoSnapshot(DModulo->Conexao);
    DModulo->defineWEB(descricaoConexaoWEB(Conexoes::descricao(DModulo->Conexao)));
    if (m_frame) m_frame->defineTextoPainel(2, gNmEmpresa);
    gTurno = TurnoAtualOperador(gCodigoUsuario, DataServidor());

    // unread messages are counted; the count is not shown
    Consulta m(DModulo->Conexao);
    m.sql(QStringLiteral("SELECT COUNT(*) FROM MensagemUsuarios WHERE lido = 0 AND cdUsuario = :cdUsuario"))
        .bind(QStringLiteral(":cdUsuario"), gCodigoUsuario.texto())
        .execEscalar();

    // nobody works in the frame before every step above went through
    if (m_frame) m_frame->setEnabled(true);
}

// Answers the main database unless syncing is on and both the cloud database and its server are
// named.
DescricaoConexao TFrmPedeSenha::descricaoConexaoWEB(const DescricaoConexao& principal)
{
    if (!gSyncProdutoNuvem || gNmBancoNuvem.isEmpty() || gDsIPMaquinaVirtual.isEmpty()) return principal;
    DescricaoConexao d;
    d.motor = Motor::PostgreSQL;
    QString servidor = gDsIPMaquinaVirtual.trimmed();
    const int sep = servidor.lastIndexOf(QRegularExpression(QStringLiteral("[,:]")));
    // Splits at the last comma or colon: "nuvem,5433" gives server "nuvem" and port 5433. In
    // "nuvem:abc" the tail is no number, so the whole text stays as the server and the port keeps
    // its default. A separator in first place is not split off, as that would leave an empty
    // server name.
    if (sep > 0) {
        bool ok = false;
        const int porta = servidor.mid(sep + 1).toInt(&ok);
        if (ok) {
            d.porta = porta;
            servidor = servidor.left(sep);
        }
    }
    d.servidor = servidor;
    d.banco = gNmBancoNuvem;
    const ArquivoIni segredos(Segredos::arquivo());
    d.usuario = segredos.le(QStringLiteral("NUVEM"), QStringLiteral("Usuario"));
    d.senha = segredos.le(QStringLiteral("NUVEM"), QStringLiteral("Senha"));
    d.exigeTls = true;
    return d;
}

// Panel 0 is where TFormPrincipal::carimboUsuario takes the login from, cut to the same 9
// characters: "ADMINISTRADOR" becomes "ADMINISTR".
void TFrmPedeSenha::closeEvent(QCloseEvent* e)
{
    if (m_frame) m_frame->defineTextoPainel(0, m_editUsuario->currentText().left(9));
    QWidget::closeEvent(e);
}

// The login that was changed is filled in, but the person still has to type the new password here.
void TFrmPedeSenha::LblAlterarClick()
{
    if (!abreAlteraSenha) return;
    const QString login = abreAlteraSenha(this);
    // a wrong current password there was one more failed login
    if (gTentativasLogin >= 3) {
        // With the limit reached, negado shows its message and closes both windows.
        negado();
        return;
    }
    if (login.isEmpty()) return;
    m_editUsuario->setEditText(login);
    m_editSenha->setFocus();
}

// Closing the frame asks for confirmation first; on No both windows stay and the login can go on.
void TFrmPedeSenha::Cancelar1Click()
{
    if (m_frame) m_frame->close();
}

void TFrmPedeSenha::Configura()
{
    setWindowFlag(Qt::FramelessWindowHint, true);
    show();
    // show() leaves the drawing to the event loop, which cannot run during the two-second sleep on
    // this thread; repaint() draws at once.
    repaint();
    QThread::msleep(2000);
}
