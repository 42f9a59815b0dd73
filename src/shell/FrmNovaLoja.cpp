/*
 * Decides at start-up whether the program may go on over its database. preparaBanco answers true
 * at once when bancoVazio finds the database in use; otherwise it runs the dialog and turns its
 * result into the answer. Inside the dialog, BtnCriarClick checks the two fields, hands the
 * password to criaNovaLoja and accepts after that call has returned without an Erro. The event
 * filter leads Enter from the first field to the second and holds a SuspendeEnter while either has
 * the focus.
 */
#include "shell/FrmNovaLoja.h"

#include "core/DataModulo.h"
#include "core/NovaLoja.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The login window accepts passwords of up to 15 characters.
constexpr int kTamanhoSenha = 15;
}  // namespace

TFrmNovaLoja::TFrmNovaLoja(const QSqlDatabase& db, QWidget* pai) : QDialog(pai), m_db(db)
{
    setWindowTitle(QStringLiteral("Criar banco de dados da loja"));
    setObjectName(QStringLiteral("FrmNovaLoja"));

    LblExplicacao = new QLabel(
        QStringLiteral("O banco de dados está vazio. Para criar o banco de dados da loja, digite duas vezes a "
                       "senha do usuário ADM.\nO usuário ADM poderá abrir todas as janelas e dar permissões aos "
                       "outros usuários."),
        this);
    LblExplicacao->setObjectName(QStringLiteral("LblExplicacao"));
    LblExplicacao->setWordWrap(true);

    auto senha = [this](const char* nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setEchoMode(QLineEdit::Password);
        e->setMaxLength(kTamanhoSenha);
        return e;
    };
    EdtSenha = senha("EdtSenha");
    EdtConfirma = senha("EdtConfirma");
    EdtSenha->installEventFilter(this);
    EdtConfirma->installEventFilter(this);

    BtnCriar = new QPushButton(QStringLiteral("&Criar"), this);
    BtnCriar->setObjectName(QStringLiteral("BtnCriar"));
    BtnCriar->setDefault(true);
    BtnCancelar = new QPushButton(QStringLiteral("Ca&ncelar"), this);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Senha do ADM:"), EdtSenha);
    campos->addRow(QStringLiteral("Confirmar senha:"), EdtConfirma);
    auto* botoes = new QDialogButtonBox(this);
    // The roles just give the buttons the platform's usual order; the box's own accepted and
    // rejected signals are connected to nothing.
    botoes->addButton(BtnCriar, QDialogButtonBox::AcceptRole);
    botoes->addButton(BtnCancelar, QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LblExplicacao);
    layout->addLayout(campos);
    layout->addWidget(botoes);

    // the buttons are not wired through the box, so that Criar closes only on success
    connect(BtnCriar, &QPushButton::clicked, this, &TFrmNovaLoja::BtnCriarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// Sees the events of both password fields before the fields do. emplace destroys an earlier
// SuspendeEnter before building the next, so at most one is held here, and FocusOut releases it.
bool TFrmNovaLoja::eventFilter(QObject* alvo, QEvent* e)
{
    if (alvo != EdtSenha && alvo != EdtConfirma) return QDialog::eventFilter(alvo, e);
    switch (e->type()) {
    case QEvent::FocusIn: m_semEnter.emplace(); break;
    case QEvent::FocusOut: m_semEnter.reset(); break;
    case QEvent::KeyPress: {
        // in the confirmation, Enter reaches the default button, Criar
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (alvo == EdtSenha && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)) {
            EdtConfirma->setFocus();
            // The key is consumed; passed on, it would reach the dialog and press Criar before the
            // confirmation was typed.
            return true;
        }
        break;
    }
    default: break;
    }
    return QDialog::eventFilter(alvo, e);
}

void TFrmNovaLoja::BtnCriarClick()
{
    // A message box takes the focus from the field, and FocusOut then resets m_semEnter; this
    // local one lasts through every box shown below.
    SuspendeEnter semEnter;
    // Tested before the comparison, because two empty fields are equal and would pass it.
    if (EdtSenha->text().isEmpty()) {
        Mensagem::atencao(QStringLiteral("Digite a senha do usuário ADM!"), this);
        EdtSenha->setFocus();
        return;
    }
    if (EdtConfirma->text() != EdtSenha->text()) {
        Mensagem::atencao(QStringLiteral("As duas senhas digitadas são diferentes. Digite a mesma senha nos dois "
                                         "campos."),
                          this);
        EdtConfirma->setFocus();
        EdtConfirma->selectAll();
        return;
    }
    // An Erro ends in return without accept(), so the dialog stays open with both fields filled
    // and Criar can be pressed again.
    try {
        criaNovaLoja(m_db, EdtSenha->text());
    } catch (const Erro& e) {
        Mensagem::erro(QStringLiteral("Não foi possível criar o banco de dados da loja; nada foi gravado.\n"
                                      "Motivo: ")
                           + e.texto(),
                       this);
        return;
    }
    Mensagem::informacao(QStringLiteral("Banco de dados da loja criado com sucesso.\n"
                                        "Entre no sistema com o usuário ADM e a senha digitada."),
                         this);
    accept();
}

bool TFrmNovaLoja::preparaBanco(const QSqlDatabase& db, QWidget* pai)
{
    if (!bancoVazio(db)) return true;
    TFrmNovaLoja dlg(db, pai);
    return Dialogos::executa(&dlg) == QDialog::Accepted;
}

bool CriarLojaNova(QWidget* pai, TDModulo& modulo) { return TFrmNovaLoja::preparaBanco(modulo.Conexao, pai); }
