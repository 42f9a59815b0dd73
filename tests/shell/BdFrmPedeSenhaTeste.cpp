/*
 * Tests the login window, covering the backup reminder, the checking of passwords, the limit of
 * attempts and what a successful login publishes to the rest of the program. The fixture stores
 * three users, and abre() puts a login over a disabled main frame; entra() then fills in the
 * fields and presses Enter. Success shows as the frame being enabled again, with the user,
 * permissions and company held in global variables, which are therefore cleared before and after
 * each test. Message boxes are captured by a RespostasMensagem, which has to exist before the step
 * that may show one.
 */
#include "fixtures/BancoLoja.h"

#include "core/ArquivosEstacao.h"
#include "core/Cifra.h"
#include "core/ConfiguracaoSnapshot.h"
#include "core/DataModulo.h"
#include "core/EstadoLogin.h"
#include "core/Permissoes.h"
#include "core/Senhas.h"
#include "shell/FrmPedeSenha.h"
#include "shell/FrmPrincipal.h"
#include "fixtures/PastaPrograma.h"
#include "fixtures/Respostas.h"
#include "platform/ArquivoIni.h"
#include "platform/Erros.h"
#include "platform/Esquema.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>
#include <cmath>
#include <gtest/gtest.h>

namespace {

const QString kCaptionBackup = QStringLiteral("Atenção, quanto vale seu banco de dados?");

// A shop with three users: ADM (older scrambled password, tag 32 may alter
// the cash), MARIA (Argon2id) and JOAO, whose password is right but who holds
// no permission row.
class BdPedeSenha : public BancoLoja {
protected:
    void SetUp() override
    {
        BancoLoja::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The light limits keep Argon2id quick and must be set before geraHashSenha() makes the
        // users' hashes below. TearDown puts the interactive limits back, as the setting outlives
        // the fixture.
        Senhas::defineLimites(Senhas::Limites::leves());
        Segredos::define(Segredos::sorteia());
        LimpaEstadoLogin();
        LimpaPermissoes();
        LimpaConfiguracaoSnapshot();
        // The hook is static but captures this fixture, so TearDown must clear it before the
        // fixture is gone. It only counts the calls.
        TFrmPedeSenha::iniciaSonda = [this](TFormPrincipal*) { ++sondas; };
        // backupHa() counts back from this same date, so both have to change together.
        relogioEm(QDateTime(QDate(2026, 3, 20), QTime(10, 0)));

        sql(QStringLiteral("INSERT INTO Configuracao (cdConfiguracao, nmEmpresa, campo_19) VALUES (1, 'PIZZARIA BOA MASSA', '')"));
        // Tag 32 carries the mark for altering, which later makes gAlteraCaixa "S". Tag 802 has
        // none and serves to check plain viewing.
        usuario(QStringLiteral("ADM"), 1, CodificaSenha(QStringLiteral("123"), QStringLiteral("C")),
                {{QStringLiteral("32"), QStringLiteral("X")}, {QStringLiteral("802"), QString()}});
        usuario(QStringLiteral("MARIA"), 2, geraHashSenha(QStringLiteral("segredo")),
                {{QStringLiteral("802"), QString()}});
        usuario(QStringLiteral("JOAO"), 3, geraHashSenha(QStringLiteral("abc")), {});
        frame = std::make_unique<TFormPrincipal>();
    }
    void TearDown() override
    {
        // The login is a child of the frame, so it goes first. If it has already deleted itself
        // the pointer is null, and deleting null does nothing.
        delete login.data();
        frame.reset();
        TFrmPedeSenha::iniciaSonda = nullptr;
        Segredos::esquece();
        Senhas::defineLimites(Senhas::Limites::interativos());
        LimpaEstadoLogin();
        LimpaPermissoes();
        LimpaConfiguracaoSnapshot();
        BancoLoja::TearDown();
    }

    void usuario(const QString& nome, int codigo, const QString& senha, const QList<QStringList>& tags)
    {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Senha (dsNome, cdPessoa, dsSenha) VALUES (:N, :C, :S)"))
            .bind(QStringLiteral(":N"), nome)
            .bind(QStringLiteral(":C"), codigo)
            .bind(QStringLiteral(":S"), senha)
            .exec();
        // Each entry of tags is a pair of tag number and alter mark; including and viewing are
        // always granted. The rows repeat the password exactly as stored, hash included. An empty
        // list creates no row, which is how JOAO is left without permissions.
        for (const QStringList& t : tags)
            Consulta(db())
                .sql(QStringLiteral("INSERT INTO Permissao (dsNome, dsSenha, nrTag, dsIncluir, dsAlterar, dsVisualizar) "
                                    "VALUES (:N, :S, :T, 'X', :A, 'X')"))
                .bind(QStringLiteral(":N"), nome)
                .bind(QStringLiteral(":S"), senha)
                .bind(QStringLiteral(":T"), t[0].toInt())
                .bind(QStringLiteral(":A"), t[1])
                .exec();
    }

    // The event is stamped 23:30, later in the day than the test's clock at 10:00. Four days back
    // is 16/03 at 23:30, only three days and ten and a half hours earlier, yet the reminder must
    // say 4 days: calendar dates count, not full periods of 24 hours.
    void backupHa(int dias)
    {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO LogEventos (dtEvento, cdOpcao, dsEvento) VALUES (:D, '24', 'Backup')"))
            .bind(QStringLiteral(":D"), QDateTime(QDate(2026, 3, 20).addDays(-dias), QTime(23, 30)))
            .exec();
    }

    TFrmPedeSenha* abre()
    {
        // Disabled beforehand, so that finding the frame enabled later proves that the login
        // released it.
        frame->setEnabled(false);
        login = new TFrmPedeSenha(frame.get());
        login->show();
        // Called by hand, so the test does not depend on the platform activating the window.
        login->FormActivate();
        return login;
    }
    template <typename T>
    T* controle(const char* nome)
    {
        // Gives null when no child has both this name and this type. The callers use the result
        // unchecked, so a renamed control crashes the test instead of failing an expectation.
        return login->findChild<T*>(QString::fromLatin1(nome));
    }
    // Types both fields and presses Enter in the password field.
    void entra(const QString& nome, const QString& senha)
    {
        controle<QComboBox>("editUsuario")->setEditText(nome);
        controle<QLineEdit>("EditSenha")->setText(senha);
        QTest::keyClick(controle<QLineEdit>("EditSenha"), Qt::Key_Return);
    }
    void corvane(const QString& secao, const QString& chave, const QString& valor)
    {
        GravaIni(secao, chave, valor, ArquivosEstacao::arquivoCorvane());
    }

    PastaPrograma pasta;
    std::unique_ptr<TFormPrincipal> frame;
    // Becomes null by itself when the window is destroyed. Tests for a closed login therefore
    // accept either a null pointer or a hidden window.
    QPointer<TFrmPedeSenha> login;
    int sondas = 0;
};

// WCAG's contrast ratio of two colours: 1 (none) to 21 (black on white).
double contraste(const QColor& a, const QColor& b)
{
    // Each channel is converted from its sRGB value to linear light before weighting; the three
    // weights add up to 1, so white gives 1 and black gives 0.
    auto luminancia = [](const QColor& c) {
        auto canal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
    };
    const double la = luminancia(a), lb = luminancia(b);
    // Dividing the lighter by the darker makes the order of the arguments irrelevant. For black
    // and white it is 1.05 / 0.05 = 21, and equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

TEST_F(BdPedeSenha, LembraOBackupSoDepoisDeTresDias)
{
    struct Caso {
        int dias;  // -1: no backup event at all
        bool avisa;
    };
    for (const Caso c : {Caso{4, true}, Caso{3, false}, Caso{-1, false}}) {
        SCOPED_TRACE(c.dias);
        // The cases share one database, so the previous case's backup event has to go before the
        // next is stored.
        sql(QStringLiteral("DELETE FROM LogEventos"));
        if (c.dias >= 0) backupHa(c.dias);
        RespostasMensagem r;
        abre();
        if (c.avisa) {
            ASSERT_EQ(r.exibidas.size(), 1);
            EXPECT_EQ(r.ultimoTitulo(), kCaptionBackup);
            EXPECT_EQ(r.ultimoTexto(),
                      QStringLiteral("Já faz 4 dias que o backup deste sistema não é executado no servidor!"));
            EXPECT_EQ(r.exibidas.last().icone, Mensagem::Icone::Aviso);
        } else {
            EXPECT_TRUE(r.exibidas.isEmpty());
        }
        delete login.data();
    }
}

TEST_F(BdPedeSenha, JanelaListaOsUsuariosEOCliente)
{
    RespostasMensagem r;
    abre();
    auto* usuarios = controle<QComboBox>("editUsuario");
    ASSERT_EQ(usuarios->count(), 3);
    EXPECT_EQ(usuarios->itemText(0), QStringLiteral("ADM"));
    // MARIA was stored before JOAO but comes last, so the list is sorted by name and does not
    // follow the order of insertion.
    EXPECT_EQ(usuarios->itemText(2), QStringLiteral("MARIA"));
    EXPECT_EQ(controle<QLabel>("LblNomeCliente")->text(), QStringLiteral("PIZZARIA BOA MASSA"));
    EXPECT_EQ(controle<QLabel>("Label3")->text(), QStringLiteral("Pressione ESC para Sair."));
    EXPECT_EQ(controle<QLineEdit>("EditSenha")->maxLength(), 15);
    EXPECT_EQ(controle<QLineEdit>("EditSenha")->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(controle<QLabel>("LblData")->text().isEmpty());
    EXPECT_EQ(sondas, 1);
    EXPECT_FALSE(frame->isEnabled());
    // typed names turn to upper case
    QTest::keyClicks(usuarios->lineEdit(), QStringLiteral("adm"));
    EXPECT_EQ(usuarios->currentText(), QStringLiteral("ADM"));
    EXPECT_TRUE(r.exibidas.isEmpty());
}

TEST_F(BdPedeSenha, CamposVaziosESenhaErrada)
{
    struct Caso {
        QString nome, senha, texto;
    };
    // Empty fields are told apart, but an unknown user, a wrong password and a missing permission
    // all get the same text, so the message does not reveal which one it was.
    const Caso casos[] = {
        {QString(), QStringLiteral("123"), QStringLiteral("Selecione o usuário!")},
        {QStringLiteral("ADM"), QString(), QStringLiteral("Digite a senha!")},
        {QStringLiteral("ADM"), QStringLiteral("999"), QStringLiteral("Acesso Negado!")},
        {QStringLiteral("NINGUEM"), QStringLiteral("123"), QStringLiteral("Acesso Negado!")},
        // right password, but no permission row
        {QStringLiteral("JOAO"), QStringLiteral("abc"), QStringLiteral("Acesso Negado!")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString(c.nome + u'/' + c.senha).toStdString());
        RespostasMensagem r;
        abre();
        entra(c.nome, c.senha);
        ASSERT_EQ(r.exibidas.size(), 1);
        EXPECT_EQ(r.ultimoTexto(), c.texto);
        EXPECT_FALSE(login.isNull());
        EXPECT_FALSE(frame->isEnabled());
        EXPECT_TRUE(gUsuarioLogado.isEmpty());
        // Permissions must not be loaded by a refused login. This matters most for JOAO, whose
        // password does match.
        EXPECT_EQ(VerificaPermissao(QStringLiteral("802"), QStringLiteral("0"), false), QStringLiteral("N"));
        // Each case gets a new window, and the count of attempts starts again with it. Three cases
        // here are denied, yet none of them reaches the message for too many attempts.
        delete login.data();
    }
}

TEST_F(BdPedeSenha, TerceiraTentativaTerminaOProgramaSemPerguntar)
{
    bool terminou = false;
    frame->aoTerminar = [&] { terminou = true; };
    frame->show();
    RespostasMensagem r;
    abre();
    entra(QStringLiteral("ADM"), QStringLiteral("1"));
    entra(QStringLiteral("ADM"), QStringLiteral("2"));
    EXPECT_FALSE(terminou);
    entra(QStringLiteral("ADM"), QStringLiteral("3"));
    // Three attempts give exactly three boxes: the last message replaces the usual denial, and no
    // question about leaving is asked.
    ASSERT_EQ(r.exibidas.size(), 3);
    EXPECT_EQ(r.exibidas[1].texto, QStringLiteral("Acesso Negado!"));
    EXPECT_EQ(r.ultimoTexto(), QStringLiteral("Você expirou a quantidade de tentativas!"));
    EXPECT_EQ(r.ultimoTitulo(), QStringLiteral("Erro"));
    EXPECT_TRUE(terminou);
    EXPECT_TRUE(login.isNull() || !login->isVisible());
}

TEST_F(BdPedeSenha, SenhaAntigaEArgon2idEntram)
{
    struct Caso {
        QString nome, senha, codigo, alteraCaixa;
        int linhas;
    };
    // The last column is the number of permission rows the user owns, used below as an index into
    // gPermissoes.
    const Caso casos[] = {
        {QStringLiteral("ADM"), QStringLiteral("123"), QStringLiteral("1"), QStringLiteral("S"), 2},
        {QStringLiteral("MARIA"), QStringLiteral("segredo"), QStringLiteral("2"), QStringLiteral("N"), 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome.toStdString());
        RespostasMensagem r;
        abre();
        entra(c.nome, c.senha);
        EXPECT_TRUE(r.exibidas.isEmpty()) << r.ultimoTexto().toStdString();
        EXPECT_TRUE(login.isNull() || !login->isVisible());
        EXPECT_TRUE(frame->isEnabled());
        EXPECT_EQ(gUsuarioLogado.texto(), c.nome);
        EXPECT_EQ(gCodigoUsuario.texto(), c.codigo);
        EXPECT_EQ(gAlteraCaixa, c.alteraCaixa);
        EXPECT_EQ(VerificaPermissao(QStringLiteral("802"), QStringLiteral("V"), false), QStringLiteral("S"));
        // The last row owned is filled and the one after it is empty. For ADM those are indexes 1
        // and 2. MARIA logs in next with indexes 0 and 1, so the second check also proves that
        // ADM's leftover row was cleared.
        EXPECT_EQ(gPermissoes[c.linhas - 1][Permissoes::Tag].isEmpty(), false);
        EXPECT_TRUE(gPermissoes[c.linhas][Permissoes::Tag].isEmpty());
        EXPECT_EQ(gNmEmpresa.texto(), QStringLiteral("PIZZARIA BOA MASSA"));
        EXPECT_EQ(frame->painelStatus(2)->text(), QStringLiteral("PIZZARIA BOA MASSA"));
        EXPECT_EQ(frame->painelStatus(0)->text(), c.nome.left(9));
    }
}

TEST_F(BdPedeSenha, PainelZeroMostraNoveLetrasDoNome)
{
    const QString senha = geraHashSenha(QStringLiteral("x1"));
    // The name has ten letters, one more than the panel shows, so exactly the final Y is cut.
    usuario(QStringLiteral("FERNANDAXY"), 9, senha, {{QStringLiteral("802"), QString()}});
    RespostasMensagem r;
    abre();
    entra(QStringLiteral("FERNANDAXY"), QStringLiteral("x1"));
    EXPECT_TRUE(frame->isEnabled());
    EXPECT_EQ(frame->painelStatus(0)->text(), QStringLiteral("FERNANDAX"));
}

TEST_F(BdPedeSenha, IdentificadorDoClienteSoDepoisDaSenha)
{
    corvane(QStringLiteral("CLIENTE"), QStringLiteral("flag"), QStringLiteral("GARVEN"));
    corvane(QStringLiteral("ETIQUETA"), QStringLiteral("Flag"), QStringLiteral("ARGOX"));
    // Opens the file anew on each call, so it sees what is on disk at that moment.
    const auto flagIni = [] {
        return ArquivoIni(ArquivosEstacao::arquivoCorvane()).le(QStringLiteral("CLIENTE"), QStringLiteral("flag"));
    };
    RespostasMensagem r;

    // a wrong password writes nothing
    abre();
    entra(QStringLiteral("ADM"), QStringLiteral("999"));
    EXPECT_EQ(escalar(QStringLiteral("SELECT campo_19 FROM Configuracao")).toString(), QString());
    EXPECT_EQ(flagIni(), QStringLiteral("GARVEN"));
    delete login.data();

    abre();
    entra(QStringLiteral("ADM"), QStringLiteral("123"));
    ASSERT_TRUE(frame->isEnabled());
    // The identifier has moved: it is now in the configuration row, and its entry in the station's
    // file is emptied. The label flag is only read into its variable.
    EXPECT_EQ(escalar(QStringLiteral("SELECT campo_19 FROM Configuracao")).toString(), QStringLiteral("GARVEN"));
    EXPECT_EQ(flagIni(), QString());
    EXPECT_EQ(gFlagEmpresa.texto(), QStringLiteral("GARVEN"));
    EXPECT_EQ(gFlagEtiqueta.texto(), QStringLiteral("ARGOX"));

    // a later login (user switch) keeps the identifier from the database
    gFlagEmpresa.clear();
    abre();
    entra(QStringLiteral("MARIA"), QStringLiteral("segredo"));
    EXPECT_TRUE(frame->isEnabled());
    // The file's entry was emptied by the first login and the variable was cleared above, so this
    // value has to come from campo_19.
    EXPECT_EQ(gFlagEmpresa.texto(), QStringLiteral("GARVEN"));
    EXPECT_EQ(gUsuarioLogado.texto(), QStringLiteral("MARIA"));
}

TEST_F(BdPedeSenha, SegundaConexaoApontaParaANuvemSoQuandoConfigurada)
{
    // The cloud user and password are read from the secrets file, apart from the server and
    // database name, which come from global variables.
    ArquivoIni(Segredos::arquivo()).grava(QStringLiteral("NUVEM"), QStringLiteral("Usuario"), QStringLiteral("loja7"));
    ArquivoIni(Segredos::arquivo()).grava(QStringLiteral("NUVEM"), QStringLiteral("Senha"), QStringLiteral("s3nh4"));
    DescricaoConexao principal;
    principal.arquivo = QStringLiteral("/dados/vesk.db");

    gSyncProdutoNuvem = true;
    gNmBancoNuvem.clear();
    gDsIPMaquinaVirtual = QStringLiteral("10.0.0.9");
    // Both the switch and the database name are needed. With either one missing, the main
    // connection's description comes back unchanged, compared here in full through its text form.
    EXPECT_EQ(TFrmPedeSenha::descricaoConexaoWEB(principal).paraTexto(), principal.paraTexto());

    gNmBancoNuvem = QStringLiteral("nuvem_loja");
    gSyncProdutoNuvem = false;
    EXPECT_EQ(TFrmPedeSenha::descricaoConexaoWEB(principal).paraTexto(), principal.paraTexto());

    gSyncProdutoNuvem = true;
    // A comma separates the server from the port, so this one value fills both servidor and porta.
    gDsIPMaquinaVirtual = QStringLiteral("10.0.0.9,6432");
    const DescricaoConexao web = TFrmPedeSenha::descricaoConexaoWEB(principal);
    EXPECT_EQ(web.motor, Motor::PostgreSQL);
    EXPECT_EQ(web.servidor, QStringLiteral("10.0.0.9"));
    EXPECT_EQ(web.porta, 6432);
    EXPECT_EQ(web.banco, QStringLiteral("nuvem_loja"));
    EXPECT_EQ(web.usuario, QStringLiteral("loja7"));
    EXPECT_EQ(web.senha, QStringLiteral("s3nh4"));
    EXPECT_TRUE(web.exigeTls);
}

TEST_F(BdPedeSenha, EscPerguntaENaoDeixaOLoginAberto)
{
    frame->show();
    bool terminou = false;
    frame->aoTerminar = [&] { terminou = true; };
    RespostasMensagem r;
    // The answer is queued before the question appears. With No, the program goes on and the login
    // stays on screen.
    r.respostas.enqueue(QMessageBox::No);
    abre();
    // The action is triggered directly, because a key press would reach it only through the active
    // window. That Esc is bound to it is checked separately at the end.
    login->findChild<QAction*>(QStringLiteral("Cancelar1"))->trigger();
    ASSERT_EQ(r.exibidas.size(), 1);
    EXPECT_EQ(r.ultimoTexto(), QStringLiteral("Tem certeza que deseja sair do sistema?"));
    EXPECT_FALSE(terminou);
    EXPECT_FALSE(login.isNull());
    EXPECT_TRUE(login->isVisible());
    EXPECT_EQ(login->findChild<QAction*>(QStringLiteral("Cancelar1"))->shortcut(), QKeySequence(Qt::Key_Escape));
}

TEST_F(BdPedeSenha, MudarDeUsuarioAbreOutroLoginSobreAsFilhas)
{
    RespostasMensagem r;
    abre();
    entra(QStringLiteral("ADM"), QStringLiteral("123"));
    ASSERT_TRUE(frame->isEnabled());
    frame->acao(QStringLiteral("MiUsuario"))->trigger();
    QPointer<TFrmPedeSenha> novo;
    // This login was created by the menu item, so the test has to look for it among the top-level
    // windows. The visibility test skips the first login, which may be hidden but not yet
    // destroyed.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* l = qobject_cast<TFrmPedeSenha*>(w); l && l->isVisible()) novo = l;
    ASSERT_FALSE(novo.isNull());
    // From here on entra() and TearDown work on the new window, since both go through this
    // pointer.
    login = novo;
    login->FormActivate();
    EXPECT_FALSE(frame->isEnabled());
    entra(QStringLiteral("MARIA"), QStringLiteral("segredo"));
    EXPECT_TRUE(frame->isEnabled());
    EXPECT_EQ(gUsuarioLogado.texto(), QStringLiteral("MARIA"));
    EXPECT_EQ(gAlteraCaixa, QStringLiteral("N"));
    // ADM's second row is gone
    EXPECT_TRUE(gPermissoes[1][Permissoes::Tag].isEmpty());
}

TEST_F(BdPedeSenha, MensagemSobreOLoginTemOTextoLegivel)
{
    abre();
    for (const QString& texto : {QStringLiteral("Acesso Negado!"), QStringLiteral("Digite a senha!"),
                                QStringLiteral("Você expirou a quantidade de tentativas!")}) {
        SCOPED_TRACE(texto.toStdString());
        // Only built, not run as a modal dialog, so its colours can be inspected without anyone
        // answering it. The login is passed as parent because its white text is what the box must
        // not inherit.
        auto caixa = Mensagem::caixa(QStringLiteral("Atenção"), texto, Mensagem::Icone::Aviso, QMessageBox::Ok,
                                     QMessageBox::NoButton, login);
        // The native window handle compared below exists only once the box has been shown.
        caixa->show();
        auto* rotulo = caixa->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(rotulo, nullptr);
        EXPECT_EQ(rotulo->text(), texto);
        const QColor letra = rotulo->palette().color(rotulo->foregroundRole());
        const QColor fundo = caixa->palette().color(caixa->backgroundRole());
        // 4.5 is the minimum WCAG asks for normal text at level AA.
        EXPECT_GE(contraste(letra, fundo), 4.5) << letra.name().toStdString() << " sobre "
                                                << fundo.name().toStdString();
        EXPECT_EQ(letra, QApplication::palette(rotulo).color(QPalette::WindowText));
        // still kept above the login window
        ASSERT_NE(caixa->windowHandle(), nullptr);
        EXPECT_EQ(caixa->windowHandle()->transientParent(), login->windowHandle());
    }
    // the login window keeps its white labels
    EXPECT_EQ(controle<QLabel>("Label1")->palette().color(QPalette::WindowText), QColor(Qt::white));
}

TEST(RetornaWS, ServicoPorEstado)
{
    // Several states share a service while others have their own. Empty, unknown or non-numeric
    // codes give an empty text, not a default service. The function is static, so this case needs
    // neither the database nor a window.
    const std::pair<const char*, const char*> casos[] = {
        {"28", "SVRS"}, {"13", "AM"}, {"35", "SP"}, {"", ""}, {"99", ""}, {"AB", ""}, {"21", "SVAN"}, {"43", "RS"},
    };
    for (const auto& [uf, ws] : casos)
        EXPECT_EQ(TFrmPedeSenha::RetornaWS(QString::fromLatin1(uf)), QString::fromLatin1(ws)) << uf;
}
