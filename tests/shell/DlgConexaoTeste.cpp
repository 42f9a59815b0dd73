/*
 * Exercises the connection dialog through its named controls, from the connection text it opens
 * with to the text it gives back. A test calls abre() to build a TDlgConexao, reaches the controls
 * through campo(), and compares fields, messages, focus and dialog result. abre() has to come
 * first, since campo() searches in the dialog it creates. RespostasMensagem collects the messages
 * shown, and the tests of escolhe() install a responder because that call runs the dialog itself.
 */
#include "shell/DlgConexao.h"
#include "fixtures/PastaPrograma.h"
#include "fixtures/Respostas.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

namespace {

class DlgConexaoTeste : public ::testing::Test {
public:  // the cases' fill functions reach the fixture
    // The name goes into the failure text, so a renamed control can be recognised from the test
    // output.
    template <class T>
    T* campo(const char* nome) const
    {
        T* w = m_dlg->findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    // Replaces the earlier dialog and destroys it, so pointers obtained from campo() before this
    // call are no longer valid.
    void abre(const QString& texto) { m_dlg = std::make_unique<TDlgConexao>(texto); }
    void servidor(const QString& host, int porta, const QString& banco, const QString& senha = QString())
    {
        // Index 1 selects the server page. The user field is not filled here and keeps what the
        // dialog opened with.
        campo<QComboBox>("CbxMotor")->setCurrentIndex(1);
        campo<QLineEdit>("EdtServidor")->setText(host);
        campo<QSpinBox>("EdtPorta")->setValue(porta);
        campo<QLineEdit>("EdtBanco")->setText(banco);
        campo<QLineEdit>("EdtSenha")->setText(senha);
    }
    PastaPrograma m_pasta;
    std::unique_ptr<TDlgConexao> m_dlg;
};

TEST_F(DlgConexaoTeste, ComecaPeloArquivoNaPastaDoPrograma)
{
    // The text names PostgreSQL but has no server or database, and the dialog must then start on
    // the file page with vesk.db in the program's folder and port 5432.
    abre(QStringLiteral("Provider=PostgreSQL;Password=;Persist Security Info=True;User ID=;Initial Catalog=;Data Source="));
    EXPECT_EQ(campo<QComboBox>("CbxMotor")->currentIndex(), 0);
    EXPECT_EQ(campo<QLineEdit>("EdtArquivo")->text(), m_pasta.arquivo(QStringLiteral("vesk.db")));
    EXPECT_EQ(campo<QSpinBox>("EdtPorta")->value(), 5432);

    // a stored server connection opens on the server page, filled in
    abre(QStringLiteral("Provider=PostgreSQL;Password=s;Persist Security Info=True;User ID=vesk;"
                        "Initial Catalog=loja;Data Source=srv,5433"));
    EXPECT_EQ(campo<QComboBox>("CbxMotor")->currentIndex(), 1);
    EXPECT_EQ(campo<QStackedWidget>("PagMotor")->currentIndex(), 1);
    // The Data Source "srv,5433" is divided at the comma into the server "srv" and the port 5433.
    EXPECT_EQ(campo<QLineEdit>("EdtServidor")->text(), QStringLiteral("srv"));
    EXPECT_EQ(campo<QSpinBox>("EdtPorta")->value(), 5433);
    EXPECT_EQ(campo<QLineEdit>("EdtUsuario")->text(), QStringLiteral("vesk"));
    EXPECT_EQ(campo<QLineEdit>("EdtSenha")->echoMode(), QLineEdit::Password);
}

// Each page as the person sees it: every label names its field, shows no
// stray "&", and no two labels or buttons share an Alt key.
TEST_F(DlgConexaoTeste, RotulosComAtalhosUnicosEParceiros)
{
    // Each label text with the object name of its buddy. A new label with a buddy must be entered
    // here, or the lookup below fails.
    const std::map<QString, QString> parceiros = {
        {"&Local do banco:", "CbxMotor"}, {"&Arquivo do banco:", "EdtArquivo"}, {"&Servidor:", "EdtServidor"},
        {"P&orta:", "EdtPorta"},          {"&Banco de dados:", "EdtBanco"},     {"&Usuário:", "EdtUsuario"},
        {"S&enha:", "EdtSenha"}};
    abre(QString());
    // Children of a window that is not shown count as invisible, and the loops below would then
    // skip every label and button.
    m_dlg->show();
    QSet<QString> vistos;
    for (int pagina : {0, 1}) {
        SCOPED_TRACE(pagina);
        campo<QComboBox>("CbxMotor")->setCurrentIndex(pagina);
        // Starts empty for each page, because the controls of the two pages are not on screen
        // together and may share a key.
        QSet<QKeySequence> atalhos;
        auto atalho = [&](const QString& texto) {
            // "P&orta:" gives Alt+O. A text without a mnemonic gives an empty sequence, which is
            // left out so that two such texts do not count as a clash.
            const QKeySequence k = QKeySequence::mnemonic(texto);
            if (k.isEmpty()) return;
            EXPECT_FALSE(atalhos.contains(k)) << texto.toStdString();
            atalhos.insert(k);
        };
        for (QLabel* r : m_dlg->findChildren<QLabel*>()) {
            if (!r->isVisible()) continue;
            // a label without a buddy shows its "&" as it is
            if (r->text().contains(u'&')) {
                ASSERT_NE(r->buddy(), nullptr) << r->text().toStdString();
            }
            if (!r->buddy()) continue;
            vistos.insert(r->text());
            const auto p = parceiros.find(r->text());
            ASSERT_NE(p, parceiros.end()) << r->text().toStdString();
            EXPECT_EQ(r->buddy()->objectName(), p->second) << r->text().toStdString();
            atalho(r->text());
        }
        // Buttons go into the same set as the labels, so a button that takes a label's key is
        // found too.
        for (QAbstractButton* b : m_dlg->findChildren<QAbstractButton*>())
            if (b->isVisible()) atalho(b->text());
    }
    // The label of the engine combo shows on both pages but counts once in the set. Seven
    // different texts must be seen, so a label that appears on neither page fails here.
    EXPECT_EQ(vistos.size(), int(parceiros.size()));
}

TEST_F(DlgConexaoTeste, CaixaDoArquivoMostraOCaminhoInteiro)
{
    const QString caminho = QStringLiteral("/home/pizzaria/Documentos/Vesk Vizeruvo/dados da loja central/vesk.db");
    abre(QStringLiteral("Provider=SQLite;Data Source=") + caminho);
    m_dlg->show();
    // The edit has its final width only once the window is laid out and on screen, and the check
    // below depends on that width.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dlg.get()));
    auto* arquivo = campo<QLineEdit>("EdtArquivo");
    ASSERT_EQ(arquivo->text(), caminho);
    // shown from its start (the edit scrolls as it paints)
    arquivo->setCursorPosition(0);
    // Painting now brings the scroll offset up to date. The point tested lies 3 pixels inside the
    // right edge: if the path were cut there, the position found would be smaller than its length.
    arquivo->repaint();
    // and its last character in sight
    EXPECT_EQ(arquivo->cursorPositionAt(QPoint(arquivo->width() - 3, arquivo->height() / 2)), caminho.size());
}

TEST_F(DlgConexaoTeste, OKSoComOQueSeUsa)
{
    struct Caso {
        const char* nome;
        std::function<void(DlgConexaoTeste&)> preenche;
        QString mensagem;  // empty: accepted
        const char* foco;
    };
    // Lies inside the test's program folder and is not created, so it is certain to be missing.
    const QString pastaQueFalta = m_pasta.arquivo(QStringLiteral("falta"));
    // Codes beyond 254 are refused: "€" is 8364 and fails, while the "ê" of the complete case is
    // 234 and passes. The file cases do not choose an engine, since a new dialog starts on the
    // file page.
    const Caso casos[] = {
        {"sem servidor", [](DlgConexaoTeste& t) { t.servidor(QString(), 5432, QStringLiteral("loja")); },
         QStringLiteral("Informe o servidor do banco de dados."), "EdtServidor"},
        {"sem banco", [](DlgConexaoTeste& t) { t.servidor(QStringLiteral("srv"), 5432, QString()); },
         QStringLiteral("Informe o nome do banco de dados."), "EdtBanco"},
        // the cipher of the stored connection carries codes 1 to 254 only
        {"senha fora da cifra",
         [](DlgConexaoTeste& t) { t.servidor(QStringLiteral("srv"), 5432, QStringLiteral("loja"), QStringLiteral("s€nha")); },
         QStringLiteral("Este campo tem caracteres que não podem ser gravados na configuração da estação."), "EdtSenha"},
        {"arquivo vazio", [](DlgConexaoTeste& t) { t.campo<QLineEdit>("EdtArquivo")->clear(); },
         QStringLiteral("Informe o arquivo do banco de dados."), "EdtArquivo"},
        {"pasta que falta",
         [pastaQueFalta](DlgConexaoTeste& t) { t.campo<QLineEdit>("EdtArquivo")->setText(pastaQueFalta + QStringLiteral("/loja.db")); },
         QStringLiteral("A pasta \"%1\" não existe.").arg(pastaQueFalta), "EdtArquivo"},
        {"servidor completo",
         [](DlgConexaoTeste& t) { t.servidor(QStringLiteral("srv"), 5432, QStringLiteral("loja"), QStringLiteral("sênha")); },
         QString(), nullptr},
        {"arquivo na pasta do programa", [](DlgConexaoTeste&) {}, QString(), nullptr},
    };
    for (const Caso& c : casos) {
        abre(QString());
        c.preenche(*this);
        // Created anew for each case, so exibidas holds just the messages of this click.
        RespostasMensagem msgs;
        campo<QPushButton>("BtnOK")->click();
        if (c.mensagem.isEmpty()) {
            EXPECT_EQ(m_dlg->result(), QDialog::Accepted) << c.nome;
            EXPECT_TRUE(msgs.exibidas.isEmpty()) << c.nome;
            // Accepted cases stop here; they have no focus field, and foco is null for them.
            continue;
        }
        EXPECT_NE(m_dlg->result(), QDialog::Accepted) << c.nome;
        ASSERT_EQ(msgs.exibidas.size(), 1) << c.nome;
        EXPECT_EQ(msgs.exibidas[0].titulo, QStringLiteral("Atenção"));
        EXPECT_EQ(msgs.exibidas[0].texto, c.mensagem) << c.nome;
        // The dialog is not shown in this test, yet focusWidget() still names the child that last
        // asked for the focus.
        EXPECT_EQ(m_dlg->focusWidget(), campo<QWidget>(c.foco)) << c.nome;
    }
}

TEST_F(DlgConexaoTeste, EscolheDevolveOTextoInicialQuandoCancelado)
{
    const QString inicial = QStringLiteral("Provider=PostgreSQL;Password=;Persist Security Info=True;User ID=;"
                                           "Initial Catalog=;Data Source=");
    Dialogos::instalaRespondedor([](QDialog* d) {
        d->findChild<QPushButton*>(QStringLiteral("BtnCancelar"))->click();
        return d->result();
    });
    EXPECT_EQ(TDlgConexao::escolhe(inicial, nullptr), inicial);
    Dialogos::instalaRespondedor([](QDialog* d) {
        d->findChild<QPushButton*>(QStringLiteral("BtnOK"))->click();
        return d->result();
    });
    // The initial text names PostgreSQL, but the dialog starts on the file page, so OK with
    // nothing changed returns a SQLite connection.
    EXPECT_EQ(TDlgConexao::escolhe(inicial, nullptr),
              QStringLiteral("Provider=SQLite;Data Source=") + m_pasta.arquivo(QStringLiteral("vesk.db")));
    // This fixture has no TearDown, so the test takes its responder out itself.
    Dialogos::removeRespondedor();
}

TEST_F(DlgConexaoTeste, TestarConexao)
{
    RespostasMensagem msgs;
    abre(QString());
    campo<QPushButton>("BtnTestar")->click();  // the file does not exist yet
    EXPECT_EQ(msgs.ultimoTitulo(), QStringLiteral("Informação"));
    EXPECT_EQ(msgs.ultimoTexto(), QStringLiteral("O arquivo ainda não existe: um banco novo será criado nele."));
    // Opening a SQLite file creates it, so this shows that the test button looked for the file
    // without opening it.
    EXPECT_FALSE(QFile::exists(m_pasta.arquivo(QStringLiteral("vesk.db"))));

    DescricaoConexao existente;
    existente.arquivo = m_pasta.arquivo(QStringLiteral("vesk.db"));
    // Opening and closing a connection leaves a real database at the path the dialog already
    // shows. The next click must find it, so existence is checked at each click and not once when
    // the dialog opens.
    Conexoes::abrir(existente, QStringLiteral("cria_vesk_db"));
    Conexoes::fechar(QStringLiteral("cria_vesk_db"));
    campo<QPushButton>("BtnTestar")->click();
    EXPECT_EQ(msgs.ultimoTexto(), QStringLiteral("Conexão bem-sucedida."));

    // Port 1 on the local machine normally has no listener, so the attempt is refused without
    // needing a server.
    servidor(QStringLiteral("127.0.0.1"), 1, QStringLiteral("loja"));
    campo<QPushButton>("BtnTestar")->click();
    EXPECT_EQ(msgs.ultimoTitulo(), QStringLiteral("Erro"));
    // Only the start is compared, because the reason after the "\r" depends on the driver and the
    // system.
    EXPECT_TRUE(msgs.ultimoTexto().startsWith(QStringLiteral("Não foi possível conectar:\r"))) << msgs.ultimoTexto().toStdString();
    EXPECT_NE(m_dlg->result(), QDialog::Accepted);
}

}  // namespace
