/*
 * Asks where the database is and hands the answer back as text. The constructor parses a starting
 * text and spreads it over two stacked pages, one for a SQLite file and one for a PostgreSQL
 * server; descricao() gathers the page in front into a description again. problema() judges that
 * description and confere() reports what it finds; both OK and the connection test go through
 * confere() first. escolhe() wraps the whole round and returns either the new text or the one it
 * was given.
 */
#include "shell/DlgConexao.h"

#include "platform/Ambiente.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The connection is kept enciphered in ConfSql.ini, and the cipher carries
// only the character codes 1 to 254.
bool cabeNaCifra(const QString& s)
{
    // Tests UTF-16 units: ç (231) passes, while ÿ (255), the euro sign (8364) and both halves of a
    // surrogate pair do not. An empty string passes, so optional fields need no exception.
    for (const QChar c : s)
        if (c.unicode() < 1 || c.unicode() > 254) return false;
    return true;
}

QLineEdit* edit(QWidget* pai, const char* nome)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    return e;
}

// Wide enough to show the whole path (up to a long one) without scrolling.
void ajustaLarguraCaminho(QLineEdit* e)
{
    const QFontMetrics fm = e->fontMetrics();
    const int x = fm.horizontalAdvance(u'x');
    // the frame and margins around the text, as the edit's own size hint counts them
    const int folga = e->sizeHint().width() - 17 * x;
    // One x is added to spare. The result is then held between 40 and 90 x: where x is 6 pixels
    // wide, a text needing 100 pixels gets 240 and one needing 700 gets 540.
    const int texto = fm.horizontalAdvance(e->text()) + folga + x;
    e->setMinimumWidth(qBound(40 * x, texto, 90 * x));
}

}  // namespace

TDlgConexao::TDlgConexao(const QString& texto, QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("DlgConexao"));
    setWindowTitle(QStringLiteral("Conexão com o Banco de Dados"));

    m_motor = new QComboBox(this);
    m_motor->setObjectName(QStringLiteral("CbxMotor"));
    m_motor->addItem(QStringLiteral("Banco neste computador (SQLite)"));
    m_motor->addItem(QStringLiteral("Servidor PostgreSQL"));

    m_paginas = new QStackedWidget(this);
    m_paginas->setObjectName(QStringLiteral("PagMotor"));
    auto* paginaArquivo = new QWidget(m_paginas);
    m_arquivo = edit(paginaArquivo, "EdtArquivo");
    auto* procurar = new QPushButton(QStringLiteral("&Procurar..."), paginaArquivo);
    procurar->setObjectName(QStringLiteral("BtnProcurar"));
    auto* linhaArquivo = new QHBoxLayout;
    linhaArquivo->addWidget(m_arquivo, 1);
    linhaArquivo->addWidget(procurar);
    auto* formArquivo = new QFormLayout(paginaArquivo);
    // a row of a layout gets no buddy of its own: without one the "&" would show
    auto* rotuloArquivo = new QLabel(QStringLiteral("&Arquivo do banco:"), paginaArquivo);
    rotuloArquivo->setBuddy(m_arquivo);
    formArquivo->addRow(rotuloArquivo, linhaArquivo);

    auto* paginaServidor = new QWidget(m_paginas);
    m_servidor = edit(paginaServidor, "EdtServidor");
    m_porta = new QSpinBox(paginaServidor);
    m_porta->setObjectName(QStringLiteral("EdtPorta"));
    // setValue() further down is held to this range too, so a port of 0 in the starting
    // description would show as 1. That is why problema() does not look at the port.
    m_porta->setRange(1, 65535);
    m_banco = edit(paginaServidor, "EdtBanco");
    m_usuario = edit(paginaServidor, "EdtUsuario");
    m_senha = edit(paginaServidor, "EdtSenha");
    m_senha->setEchoMode(QLineEdit::Password);
    auto* formServidor = new QFormLayout(paginaServidor);
    formServidor->addRow(QStringLiteral("&Servidor:"), m_servidor);
    formServidor->addRow(QStringLiteral("P&orta:"), m_porta);
    formServidor->addRow(QStringLiteral("&Banco de dados:"), m_banco);
    formServidor->addRow(QStringLiteral("&Usuário:"), m_usuario);
    formServidor->addRow(QStringLiteral("S&enha:"), m_senha);

    // The pages must go in in the order of the combo box entries, file at 0 and server at 1,
    // because the index of one is passed straight to the other. descricao() relies on the same
    // numbers.
    m_paginas->addWidget(paginaArquivo);
    m_paginas->addWidget(paginaServidor);

    auto* testar = new QPushButton(QStringLiteral("&Testar Conexão"), this);
    testar->setObjectName(QStringLiteral("BtnTestar"));
    auto* botoes = new QDialogButtonBox(this);
    auto* ok = botoes->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("BtnOK"));
    ok->setDefault(true);
    auto* cancelar = botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    cancelar->setObjectName(QStringLiteral("BtnCancelar"));

    auto* layout = new QVBoxLayout(this);
    auto* formMotor = new QFormLayout;
    formMotor->addRow(QStringLiteral("&Local do banco:"), m_motor);
    layout->addLayout(formMotor);
    layout->addWidget(m_paginas);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(testar);
    rodape->addStretch();
    rodape->addWidget(botoes);
    layout->addLayout(rodape);

    connect(m_motor, &QComboBox::currentIndexChanged, m_paginas, &QStackedWidget::setCurrentIndex);
    // Connected before the fields are filled below, so that the setText() giving the first path
    // already sizes the field.
    connect(m_arquivo, &QLineEdit::textChanged, this, [this] { ajustaLarguraCaminho(m_arquivo); });
    connect(procurar, &QPushButton::clicked, this, &TDlgConexao::procura);
    connect(testar, &QPushButton::clicked, this, &TDlgConexao::testa);
    connect(botoes, &QDialogButtonBox::accepted, this, &TDlgConexao::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &TDlgConexao::reject);

    DescricaoConexao d;
    try {
        // If this throws, the assignment never happens and d keeps its default values, which then
        // fill the form.
        d = DescricaoConexao::deTexto(texto);
    } catch (const Erro&) {
        // an unreadable starting text starts from an empty form
    }
    m_servidor->setText(d.servidor);
    m_porta->setValue(d.porta);
    m_banco->setText(d.banco);
    m_usuario->setText(d.usuario);
    m_senha->setText(d.senha);
    // The server page comes up only when a server is named. A PostgreSQL description with port
    // 5432 and no server opens on the file page, offering vesk.db in the program's folder, with
    // 5432 already waiting in the port field.
    const bool servidor = d.motor == Motor::PostgreSQL && !d.servidor.isEmpty();
    m_arquivo->setText(d.motor == Motor::SQLite && !d.arquivo.isEmpty()
                           ? d.arquivo
                           : QDir::toNativeSeparators(Ambiente::arquivoPrograma(QStringLiteral("vesk.db"))));
    m_motor->setCurrentIndex(servidor ? 1 : 0);
    // The combo box signals only a change of index, so the page is set here as well and the two
    // agree whatever was current before.
    m_paginas->setCurrentIndex(servidor ? 1 : 0);
}

DescricaoConexao TDlgConexao::descricao() const
{
    DescricaoConexao d;
    // Only the chosen page is read; text left on the other one stays in its fields but does not
    // reach the result.
    if (m_motor->currentIndex() == 0) {
        d.motor = Motor::SQLite;
        const QString arquivo = m_arquivo->text().trimmed();
        // The path is kept in Qt's form, with forward slashes and no detours: on Windows,
        // C:\dados\..\vesk.db becomes C:/vesk.db. Blank text gives an empty path, which problema()
        // reports as missing.
        d.arquivo = arquivo.isEmpty() ? QString() : QDir::cleanPath(QDir::fromNativeSeparators(arquivo));
    } else {
        d.motor = Motor::PostgreSQL;
        d.servidor = m_servidor->text().trimmed();
        d.porta = m_porta->value();
        d.banco = m_banco->text().trimmed();
        d.usuario = m_usuario->text().trimmed();
        // Not trimmed like the other fields, since a space at either end can be part of a
        // password.
        d.senha = m_senha->text();
    }
    return d;
}

QString TDlgConexao::problema(QWidget** campo) const
{
    // The checks run in order and the first failure ends them. campo is set before each return, on
    // success too, so only the returned text tells whether something is wrong.
    const DescricaoConexao d = descricao();
    if (d.motor == Motor::SQLite) {
        *campo = m_arquivo;
        if (d.arquivo.isEmpty()) return QStringLiteral("Informe o arquivo do banco de dados.");
        const QFileInfo fi(d.arquivo);
        if (fi.isDir()) return QStringLiteral("Informe um arquivo, não uma pasta.");
        // Only the folder has to exist; a missing file passes, as a new database may be wanted
        // there. A relative name is resolved from the current directory.
        if (!fi.absoluteDir().exists())
            return QStringLiteral("A pasta \"%1\" não existe.").arg(QDir::toNativeSeparators(fi.absolutePath()));
        if (!cabeNaCifra(d.arquivo))
            return QStringLiteral("O caminho do arquivo tem caracteres que não podem ser gravados na "
                                  "configuração da estação.");
        return QString();
    }
    *campo = m_servidor;
    if (d.servidor.isEmpty()) return QStringLiteral("Informe o servidor do banco de dados.");
    *campo = m_banco;
    if (d.banco.isEmpty()) return QStringLiteral("Informe o nome do banco de dados.");
    // User and password are checked for their characters only, so both may be left empty.
    for (QLineEdit* e : {m_servidor, m_banco, m_usuario, m_senha}) {
        *campo = e;
        if (!cabeNaCifra(e->text()))
            return QStringLiteral("Este campo tem caracteres que não podem ser gravados na configuração "
                                  "da estação.");
    }
    return QString();
}

bool TDlgConexao::confere()
{
    QWidget* campo = nullptr;
    const QString p = problema(&campo);
    if (p.isEmpty()) return true;
    Mensagem::atencao(p, this);
    if (campo) campo->setFocus();
    return false;
}

void TDlgConexao::accept()
{
    // Skipping the base accept() keeps the dialog open with everything typed, so escolhe() gets
    // only descriptions that passed problema().
    if (confere()) QDialog::accept();
}

void TDlgConexao::testa()
{
    if (!confere()) return;
    const DescricaoConexao d = descricao();
    if (d.motor == Motor::SQLite && !QFileInfo::exists(d.arquivo)) {
        // opening it would create it; the first start does that
        Mensagem::informacao(QStringLiteral("O arquivo ainda não existe: um banco novo será criado nele."), this);
        return;
    }
    // A name of its own keeps the test apart from connections opened under other names. It is
    // closed right after opening, so the next test can use the name again.
    const QString nome = QStringLiteral("TesteDlgConexao");
    try {
        Conexoes::abrir(d, nome);
        Conexoes::fechar(nome);
        Mensagem::informacao(QStringLiteral("Conexão bem-sucedida."), this);
    } catch (const Erro& e) {
        // A failed test only informs: accept() does not ask for a successful one, so a server that
        // is down now can still be chosen.
        Mensagem::erro(QStringLiteral("Não foi possível conectar:\r") + e.texto(), this);
    }
}

void TDlgConexao::procura()
{
    QFileDialog dlg(this, QStringLiteral("Arquivo do banco de dados"), QFileInfo(m_arquivo->text()).absolutePath(),
                    QStringLiteral("Banco de dados (*.db);;Todos os arquivos (*)"));
    dlg.setObjectName(QStringLiteral("DlgArquivoBanco"));
    // Save mode lets the user name a file that does not exist yet. Picking an existing one writes
    // nothing to it here, so the overwrite question is turned off. A name typed without an
    // extension gets one: loja becomes loja.db.
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setOption(QFileDialog::DontConfirmOverwrite);
    dlg.setDefaultSuffix(QStringLiteral("db"));
    if (Dialogos::executa(&dlg) == QDialog::Accepted && !dlg.selectedFiles().isEmpty())
        m_arquivo->setText(QDir::toNativeSeparators(dlg.selectedFiles().constFirst()));
}

QString TDlgConexao::escolhe(const QString& texto, QWidget* pai)
{
    TDlgConexao dlg(texto, pai);
    // An equal text does not prove that the dialog was cancelled, since OK on an untouched form
    // can give the same one. arquivoConfigurado() treats both alike, as no new choice.
    if (Dialogos::executa(&dlg) != QDialog::Accepted) return texto;
    return dlg.descricao().paraTexto();
}
