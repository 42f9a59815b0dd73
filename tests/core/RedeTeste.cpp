/*
 * Exercises the postal code lookup, the loading of pictures from a URL, the upload of pictures by
 * FTP and the building of the network settings. Most tests start small local servers, write their
 * addresses into the global gConfiguracaoRede, call the function and then inspect both its result
 * and what the server received. That configuration is shared by the whole process, so the fixture
 * resets it around its tests. Installed responders answer dialogs and record messages, so no test
 * waits for a person.
 */
#include "core/ArquivosEstacao.h"
#include "core/ConfiguracaoSnapshot.h"
#include "core/Rede.h"
#include "fixtures/PastaPrograma.h"
#include "fixtures/Respostas.h"
#include "platform/Erros.h"
#include "fixtures/ServidorFtpTeste.h"
#include "fixtures/ServidorHttpTeste.h"

#include <QGuiApplication>
#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

// The accented letters are single Latin-1 bytes: %e3 is ã and %e7 is ç, so s%e3o%20paulo reads são
// paulo. Read as UTF-8 they would be invalid. The street comes in two parts, tipo_logradouro and
// logradouro, which have to be joined into RUA DIREÇÃO.
const QByteArray kRespostaSaoPaulo =
    "resultado=1&resultado_txt=sucesso%20-%20cep%20completo&uf=SP&cidade=s%e3o%20paulo"
    "&bairro=centro&tipo_logradouro=Rua&logradouro=dire%e7%e3o";

// Every test starts from an empty configuration and leaves none behind.
class Rede : public ::testing::Test {
protected:
    void SetUp() override { gConfiguracaoRede = TConfiguracaoRede{}; }
    void TearDown() override { gConfiguracaoRede = TConfiguracaoRede{}; }

    // Each field differs from the São Paulo answer, so both an update and the lack of one can be
    // seen.
    static TEnderecoCep enderecoPreenchido() { return {QStringLiteral("RJ"), QStringLiteral("Niterói"),
                                                        QStringLiteral("Icaraí"), QStringLiteral("Rua Antiga")}; }
};

// The fields are status, body, headers and a flag; the /lenta page further down sets that flag to
// leave a request without an answer.
RespostaHttpTeste ok(const QByteArray& corpo) { return {200, corpo, {}, false}; }

bool mesmoEndereco(const TEnderecoCep& a, const TEnderecoCep& b)
{
    return a.uf == b.uf && a.cidade == b.cidade && a.bairro == b.bairro && a.logradouro == b.logradouro;
}

}  // namespace

TEST_F(Rede, BuscaCepPreencheODecodificadoEmMaiusculas)
{
    ServidorHttpTeste servico([](const PedidoHttpTeste&) { return ok(kRespostaSaoPaulo); });
    // The base address ends with a slash here, and the request path must still come out as
    // /web_cep.php, without a doubled slash.
    gConfiguracaoRede.urlServicoCep = servico.url(QStringLiteral("/"));

    TEnderecoCep e = enderecoPreenchido();
    BuscaCep(QStringLiteral("01001000"), e);
    EXPECT_EQ(e.uf, QStringLiteral("SP"));
    EXPECT_EQ(e.cidade, QStringLiteral("SÃO PAULO"));
    EXPECT_EQ(e.bairro, QStringLiteral("CENTRO"));
    EXPECT_EQ(e.logradouro, QStringLiteral("RUA DIREÇÃO"));

    ASSERT_EQ(servico.pedidos.size(), 1);
    const QUrl pedido(QString::fromLatin1(servico.pedidos[0].alvo));
    EXPECT_EQ(pedido.path(), QStringLiteral("/web_cep.php"));
    const QUrlQuery q(pedido);
    EXPECT_EQ(q.queryItemValue(QStringLiteral("cep")), QStringLiteral("01001000"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("formato")), QStringLiteral("query_string"));
}

TEST_F(Rede, BuscaCepEnviaSoOsOitoDigitos)
{
    ServidorHttpTeste servico([](const PedidoHttpTeste&) { return ok(kRespostaSaoPaulo); });
    gConfiguracaoRede.urlServicoCep = servico.url();

    TEnderecoCep e = enderecoPreenchido();
    BuscaCep(QStringLiteral("01001-000"), e);
    ASSERT_EQ(servico.pedidos.size(), 1);
    // Comparing the whole query, not single items, also shows that nothing else was sent. The
    // hyphen is gone here, and in the second call the typed &formato=json leaves no trace.
    EXPECT_EQ(QUrlQuery(QUrl(QString::fromLatin1(servico.pedidos[0].alvo))).query(),
              QStringLiteral("cep=01001000&formato=query_string"));

    // Nothing typed beyond the postal code's digits reaches the service.
    BuscaCep(QStringLiteral("01001000&formato=json"), e);
    ASSERT_EQ(servico.pedidos.size(), 2);
    EXPECT_EQ(QUrlQuery(QUrl(QString::fromLatin1(servico.pedidos[1].alvo))).query(),
              QStringLiteral("cep=01001000&formato=query_string"));

    // Anything but eight digits is not looked up.
    for (const char* cep : {"", "0100100", "010010001", "CEP"}) {
        // The inputs hold 0, 7, 9 and 0 digits, so both sides of eight are covered. Neither the
        // address nor the request count may change.
        TEnderecoCep intacto = enderecoPreenchido();
        BuscaCep(QString::fromLatin1(cep), intacto);
        EXPECT_TRUE(mesmoEndereco(intacto, enderecoPreenchido())) << cep;
    }
    EXPECT_EQ(servico.pedidos.size(), 2);
}

TEST_F(Rede, BuscaCepSemEnderecoCompletoNaoMudaNada)
{
    // All three arrive with status 200 and must still leave the address alone. The second fills uf
    // and cidade, so copying whatever is present would put a new city beside the old street.
    const QByteArray respostas[] = {
        "resultado=0&resultado_txt=servi%e7o%20indispon%edvel&uf=&cidade=&bairro=&tipo_logradouro=&logradouro=",
        // a postal code that names only a city
        "resultado=2&resultado_txt=sucesso%20-%20cep%20%fanico&uf=SP&cidade=campinas&bairro=&tipo_logradouro=&logradouro=",
        "",
    };
    for (const QByteArray& corpo : respostas) {
        ServidorHttpTeste servico([&corpo](const PedidoHttpTeste&) { return ok(corpo); });
        gConfiguracaoRede.urlServicoCep = servico.url();
        TEnderecoCep e = enderecoPreenchido();
        BuscaCep(QStringLiteral("13000000"), e);
        EXPECT_EQ(servico.pedidos.size(), 1);
        EXPECT_TRUE(mesmoEndereco(e, enderecoPreenchido())) << corpo.constData();
    }
}

TEST_F(Rede, BuscaCepTentaDeNovoPeloProxyComAsCredenciais)
{
    RespostasMensagem mensagens;
    // The direct attempt fails with an error status here, not with a lost connection, and that too
    // must lead to the second attempt through the proxy.
    ServidorHttpTeste servico([](const PedidoHttpTeste&) { return RespostaHttpTeste{503, "fora", {}, false}; });
    // The proxy asks for credentials first, as proxies do, and then answers.
    ServidorHttpTeste proxy([](const PedidoHttpTeste& p) {
        if (!p.cabecalhos.contains("proxy-authorization"))
            return RespostaHttpTeste{407, {}, {{"Proxy-Authenticate", "Basic realm=\"loja\""}}, false};
        return ok(kRespostaSaoPaulo);
    });
    gConfiguracaoRede.urlServicoCep = servico.url();
    gConfiguracaoRede.hostProxy = QStringLiteral("127.0.0.1");
    gConfiguracaoRede.portaProxy = proxy.porta();
    gConfiguracaoRede.usuarioProxy = QStringLiteral("balcao");
    gConfiguracaoRede.senhaProxy = QStringLiteral("s3nha");

    TEnderecoCep e = enderecoPreenchido();
    BuscaCep(QStringLiteral("01001000"), e);
    EXPECT_EQ(servico.pedidos.size(), 1);
    EXPECT_EQ(e.cidade, QStringLiteral("SÃO PAULO"));
    EXPECT_EQ(e.logradouro, QStringLiteral("RUA DIREÇÃO"));

    ASSERT_FALSE(proxy.pedidos.isEmpty());
    // The first request to the proxy may come without credentials and get the 407, so the last one
    // is the request to examine.
    const PedidoHttpTeste& ultimo = proxy.pedidos.last();
    // A client names the full URL in its request line when it talks to an HTTP proxy, not just the
    // path, so this shows that the request was really made as a proxy request.
    EXPECT_EQ(ultimo.alvo, servico.url(QStringLiteral("/web_cep.php?cep=01001000&formato=query_string")).toLatin1());
    EXPECT_EQ(ultimo.cabecalhos.value("proxy-authorization"), "Basic " + QByteArray("balcao:s3nha").toBase64());
    EXPECT_TRUE(mensagens.exibidas.isEmpty());
}

TEST_F(Rede, BuscaCepFalhandoNasDuasTentativasCalaENaoMuda)
{
    RespostasMensagem mensagens;
    ServidorHttpTeste proxy([](const PedidoHttpTeste&) { return RespostaHttpTeste{502, {}, {}, false}; });
    // Nothing listens on the closed port, so the direct attempt fails to connect, and the 502
    // makes the attempt through the proxy fail as well. The lookup must then return without an
    // exception or a message, after asking the proxy just once.
    gConfiguracaoRede.urlServicoCep = QStringLiteral("http://127.0.0.1:%1").arg(ServidorHttpTeste::portaFechada());
    gConfiguracaoRede.hostProxy = QStringLiteral("127.0.0.1");
    gConfiguracaoRede.portaProxy = proxy.porta();

    TEnderecoCep e = enderecoPreenchido();
    BuscaCep(QStringLiteral("01001000"), e);
    EXPECT_EQ(proxy.pedidos.size(), 1);
    EXPECT_TRUE(mesmoEndereco(e, enderecoPreenchido()));
    EXPECT_TRUE(mensagens.exibidas.isEmpty());
}

TEST(DecodificaTextoCep, TodoEscapeComoLatin1EmMaiusculas)
{
    // Upper case applies to the whole text and not just to decoded letters: in jacare%ed the byte
    // ed is í, giving JACAREÍ, and the invalid %zz! is copied but still comes out as %ZZ!.
    const struct {
        const char* entrada;
        const char* saida;  // UTF-8
    } casos[] = {
        {"s%e3o%20paulo", "SÃO PAULO"},
        {"%F4%E1%E7%E9%E3%E2", "ÔÁÇÉÃÂ"},
        {"jacare%ed", "JACAREÍ"},        // beyond the six letters of old
        {"a%fa%fc%f5", "AÚÜÕ"},
        {"100%", "100%"},               // an escape cut short is copied
        {"%zz!", "%ZZ!"},               // not hexadecimal: copied
        {"", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(DecodificaTextoCep(QString::fromLatin1(c.entrada)), QString::fromUtf8(c.saida)) << c.entrada;
    // The function for a single escape returns input it cannot decode exactly as it came, so %g1
    // keeps its lower case g, unlike %zz! in the table above.
    EXPECT_EQ(DecodificaCaractereCep(QStringLiteral("%e7")), QStringLiteral("Ç"));
    EXPECT_EQ(DecodificaCaractereCep(QStringLiteral("%g1")), QStringLiteral("%g1"));
}

namespace {

// A picture of noise, so that its size grows with its area.
QByteArray jpeg(int largura, int altura)
{
    QImage img(largura, altura, QImage::Format_RGB32);
    for (int y = 0; y < altura; ++y)
        for (int x = 0; x < largura; ++x) img.setPixel(x, y, QRandomGenerator::global()->generate());
    QByteArray dados;
    QBuffer b(&dados);
    b.open(QIODevice::WriteOnly);
    // The format has to be named, because a buffer has no file suffix from which Qt could derive
    // it.
    img.save(&b, "JPEG");
    return dados;
}

}  // namespace

TEST_F(Rede, CarregaImagemUrl)
{
    const QByteArray foto = jpeg(4, 3);
    // Each path plays one kind of server behaviour. A path not listed gets a 404, which is how
    // /falta.jpg fails below.
    ServidorHttpTeste web([&foto](const PedidoHttpTeste& p) {
        if (p.alvo == "/foto.jpg") return ok(foto);
        if (p.alvo == "/grande.jpg") return ok(jpeg(200, 200));
        if (p.alvo == "/vazia.jpg") return ok({});
        if (p.alvo == "/texto") return ok("<html>nada</html>");
        if (p.alvo == "/antiga") return RespostaHttpTeste{302, {}, {{"Location", "/foto.jpg"}}, false};
        if (p.alvo == "/laco") return RespostaHttpTeste{302, {}, {{"Location", "/laco"}}, false};
        if (p.alvo == "/arquivo") return RespostaHttpTeste{302, {}, {{"Location", "file:///etc/hostname"}}, false};
        if (p.alvo == "/lenta") return RespostaHttpTeste{200, {}, {}, true};
        return RespostaHttpTeste{404, "nao achei", {}, false};
    });
    // The cap has to lie between the two pictures: the 4 by 3 one must fit, while the 200 by 200
    // one, with 40000 pixels of noise, must exceed it.
    gConfiguracaoRede.tamanhoMaximoImagem = 5000;
    // The /lenta page never answers, so this limit is what ends the wait, and a short one keeps
    // the test quick.
    gConfiguracaoRede.tempoLimiteImagemMs = 500;
    QLabel imagem;

    EXPECT_TRUE(CarregaImagemUrl(imagem, web.url(QStringLiteral("/foto.jpg"))));
    EXPECT_EQ(imagem.pixmap().size(), QSize(4, 3));

    EXPECT_TRUE(CarregaImagemUrl(imagem, web.url(QStringLiteral("/vazia.jpg"))));
    EXPECT_EQ(imagem.pixmap().size(), QSize(4, 3)) << "an empty answer keeps the picture";

    // An empty URL clears the picture and still counts as success, unlike the empty answer above,
    // which leaves the picture in place.
    EXPECT_TRUE(CarregaImagemUrl(imagem, QString()));
    EXPECT_TRUE(imagem.pixmap().isNull());

    EXPECT_TRUE(CarregaImagemUrl(imagem, web.url(QStringLiteral("/antiga"))));
    EXPECT_EQ(imagem.pixmap().size(), QSize(4, 3)) << "a redirect is followed";

    const QString falhas[] = {
        web.url(QStringLiteral("/falta.jpg")),   // 404
        web.url(QStringLiteral("/texto")),       // not a picture
        web.url(QStringLiteral("/grande.jpg")),  // above the size cap
        web.url(QStringLiteral("/laco")),        // endless redirects
        web.url(QStringLiteral("/arquivo")),     // redirect out of the web
        web.url(QStringLiteral("/lenta")),       // never answers
        QStringLiteral("file:///etc/hostname"),
        QStringLiteral("ftp://127.0.0.1/foto.jpg"),
    };
    for (const QString& url : falhas) {
        // A good picture is loaded again before each failure. Without it, the empty pixmap checked
        // afterwards could simply be left over from the previous case.
        CarregaImagemUrl(imagem, web.url(QStringLiteral("/foto.jpg")));
        ASSERT_FALSE(imagem.pixmap().isNull());
        try {
            CarregaImagemUrl(imagem, url);
            // Reached only if the call did not throw; ADD_FAILURE records that and lets the
            // remaining URLs run.
            ADD_FAILURE() << qPrintable(url) << " carregou";
        } catch (const Erro& e) {
            EXPECT_EQ(e.texto(), QStringLiteral("Erro ao carregar o link da imagem")) << qPrintable(url);
        }
        EXPECT_TRUE(imagem.pixmap().isNull()) << qPrintable(url);
        // Override cursors stay in force for the whole application until they are restored, so one
        // left behind by the exception would show up here.
        EXPECT_FALSE(QGuiApplication::overrideCursor()) << "cursor back to normal";
    }
}

TEST(NomeArquivoSeguro, SoLetrasDigitosPontoHifenSublinhado)
{
    // Accented letters lose their accent, and each other character outside the allowed set becomes
    // one underscore. In the second name the & gives one, the blank and the quote give two, and
    // the slashes are replaced too, so the result remains a single path component.
    EXPECT_EQ(NomeArquivoSeguro(QStringLiteral("PROD42pão_doce.jpg")), QStringLiteral("PROD42pao_doce.jpg"));
    EXPECT_EQ(NomeArquivoSeguro(QStringLiteral("Açaí&Cia \"x\"/../é.JPEG")),
              QStringLiteral("Acai_Cia__x__.._e.JPEG"));
}

namespace {

// Picks `arquivo` in the program's open-file dialog; an empty name cancels.
class EscolheArquivo {
public:
    // The responder captures this object in order to fill filtro, so the object must stay in place
    // while a dialog can open. The destructor takes the responder away again.
    explicit EscolheArquivo(const QString& arquivo)
    {
        Dialogos::instalaRespondedor([this, arquivo](QDialog* d) {
            auto* dialogo = qobject_cast<QFileDialog*>(d);
            // A dialog of another kind is turned down, so it cannot pass for the file choice.
            if (!dialogo) return int(QDialog::Rejected);
            filtro = dialogo->nameFilters().join(QLatin1Char(';'));
            if (arquivo.isEmpty()) return int(QDialog::Rejected);
            dialogo->selectFile(arquivo);
            return int(QDialog::Accepted);
        });
    }
    ~EscolheArquivo() { Dialogos::removeRespondedor(); }
    QString filtro;
};

}  // namespace

TEST_F(Rede, EnviaImagemProdutoFTP)
{
    ServidorFtpTeste ftp(QStringLiteral("fotos"), QStringLiteral("s3nha"));
    // Stops the test if the server did not start, since the failures that followed would say
    // nothing about the upload.
    ASSERT_TRUE(ftp.falha().isEmpty()) << qPrintable(ftp.falha());
    gConfiguracaoRede.ftpImagens.host = QStringLiteral("127.0.0.1");
    gConfiguracaoRede.ftpImagens.porta = ftp.porta();
    gConfiguracaoRede.ftpImagens.usuario = QStringLiteral("fotos");
    gConfiguracaoRede.ftpImagens.senha = QStringLiteral("s3nha");
    gConfiguracaoRede.urlPublicaImagens = QStringLiteral("http://imagens.loja.test/");

    QTemporaryDir local;
    const QString arquivo = local.filePath(QStringLiteral("pão doce.jpg"));
    const QByteArray foto = jpeg(8, 8);
    {
        // The inner block closes the file, which writes out its buffer, before the upload reads
        // it.
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(foto);
    }

    // The public address is the base URL, the folder imagens, the shop's folder and the file name.
    // The name joins the prefix, a number and the cleaned local name, so pão doce.jpg ends in
    // pao_doce.jpg. Group 1 captures the file name and group 2 the number. The configured base
    // already ends with a slash, which must not be doubled.
    const QRegularExpression forma(QStringLiteral("^http://imagens\\.loja\\.test/imagens/loja7/(PROD(\\d{1,5})pao_doce\\.jpg)$"));
    QStringList enviados;
    for (int vez = 0; vez < 2; ++vez) {  // the second time the folder already exists
        EscolheArquivo escolha(arquivo);
        const QString publico = EnviaImagemProdutoFTP(QStringLiteral("loja7"), QStringLiteral("PROD"));
        const auto m = forma.match(publico);
        ASSERT_TRUE(m.hasMatch()) << qPrintable(publico);
        // The pattern accepts any five digits, 99999 included, so the upper bound needs its own
        // check.
        EXPECT_LE(m.captured(2).toInt(), 99998);
        EXPECT_EQ(escolha.filtro, QStringLiteral("All Files (*.jpg *.jpeg)"));

        // On the server the file lies in loja7 right below the root; the imagens part belongs to
        // the public address alone.
        QFile enviado(QDir(ftp.raiz()).filePath(QStringLiteral("loja7/") + m.captured(1)));
        ASSERT_TRUE(enviado.open(QIODevice::ReadOnly)) << qPrintable(enviado.fileName());
        // A transfer in text mode could alter line end bytes inside the picture, so the content is
        // compared byte for byte.
        EXPECT_EQ(enviado.readAll(), foto);
        enviados << m.captured(1);
    }

    // A folder name with a blank reaches the server as typed.
    {
        EscolheArquivo escolha(arquivo);
        const QString publico = EnviaImagemProdutoFTP(QStringLiteral("loja 8"), QStringLiteral("P"));
        // The blank also stays a blank in the returned address and does not become %20. Only the
        // start is compared, because the number after P varies.
        EXPECT_TRUE(publico.startsWith(QStringLiteral("http://imagens.loja.test/imagens/loja 8/P"))) << qPrintable(publico);
        EXPECT_EQ(QDir(ftp.raiz() + QStringLiteral("/loja 8")).entryList(QDir::Files).size(), 1);
    }

    // Cancelling the dialog sends nothing and answers empty.
    {
        EscolheArquivo cancela{QString()};
        EXPECT_TRUE(EnviaImagemProdutoFTP(QStringLiteral("loja7"), QStringLiteral("PROD")).isEmpty());
    }
    // Both uploads may draw the same number, and the second file would then replace the first.
    // Counting distinct names expects one file in that case and two otherwise, so the check holds
    // either way. The cancelled dialog must add none.
    EXPECT_EQ(QDir(ftp.raiz() + QStringLiteral("/loja7")).entryList(QDir::Files).size(),
              QSet<QString>(enviados.begin(), enviados.end()).size());
}

TEST_F(Rede, EnviaImagemProdutoFTPFalhaSemMostrarASenha)
{
    ServidorFtpTeste ftp(QStringLiteral("fotos"), QStringLiteral("certa"));
    ASSERT_TRUE(ftp.falha().isEmpty()) << qPrintable(ftp.falha());
    gConfiguracaoRede.ftpImagens.host = QStringLiteral("127.0.0.1");
    gConfiguracaoRede.ftpImagens.porta = ftp.porta();
    gConfiguracaoRede.ftpImagens.usuario = QStringLiteral("fotos");
    gConfiguracaoRede.ftpImagens.senha = QStringLiteral("errada123");

    bool perguntou = false;
    // Rejecting the dialog keeps the test from uploading or waiting if one opens after all; the
    // flag records that it did.
    Dialogos::instalaRespondedor([&perguntou](QDialog*) {
        perguntou = true;
        return int(QDialog::Rejected);
    });
    try {
        EnviaImagemProdutoFTP(QStringLiteral("loja7"), QStringLiteral("PROD"));
        ADD_FAILURE() << "senha errada aceita";
    } catch (const Erro& e) {
        // The rejected password must not appear in the error, yet the text may not be empty
        // either, so the user still learns that the upload failed.
        EXPECT_FALSE(e.texto().contains(QStringLiteral("errada123"))) << qPrintable(e.texto());
        EXPECT_FALSE(e.texto().isEmpty());
    }
    // The responder refers to the local perguntou, so it has to go before the test returns. The
    // catch above lets control reach this line when the upload throws Erro.
    Dialogos::removeRespondedor();
    EXPECT_FALSE(perguntou) << "no file is asked for before the server accepts the login";
    EXPECT_FALSE(QDir(ftp.raiz() + QStringLiteral("/loja7")).exists());
}

TEST_F(Rede, ContaEProxyVemDaConfiguracaoDaLojaEEnderecosDoIni)
{
    PastaPrograma pasta;
    const QString ini = pasta.arquivo(QStringLiteral("Corvane.ini"));
    GravaIni(QStringLiteral("REDE"), QStringLiteral("UrlCep"), QStringLiteral("http://cep.loja.test/"), ini);
    GravaIni(QStringLiteral("REDE"), QStringLiteral("UrlImagens"), QStringLiteral("http://imagens.loja.test"), ini);
    // Sonda2 is not written, and the list checked below still holds both entries in order. A gap
    // in the numbering therefore neither ends the reading nor leaves an empty entry.
    GravaIni(QStringLiteral("REDE"), QStringLiteral("Sonda1"), QStringLiteral("http://um.test"), ini);
    GravaIni(QStringLiteral("REDE"), QStringLiteral("Sonda3"), QStringLiteral("tres.test:8080"), ini);

    // The blanks around the proxy name must be trimmed, or the host comparison below would fail.
    gProxy = QStringLiteral(" proxy.loja ");
    gUsuarioProxy = QStringLiteral("balcao");
    gSenhaProxy = QStringLiteral("s3nha");
    gIpFTP = QStringLiteral("ftp.loja");
    gDsUsuarioFTP = QStringLiteral("fotos");
    gDsSenhaFTP = QStringLiteral("segredo");
    AtualizaConfiguracaoRede();
    EXPECT_EQ(gConfiguracaoRede.hostProxy, QStringLiteral("proxy.loja"));
    // Neither the proxy name nor the FTP host carries a port, so 8080 here and 21 below are the
    // values used when none is given.
    EXPECT_EQ(gConfiguracaoRede.portaProxy, 8080);
    EXPECT_EQ(gConfiguracaoRede.usuarioProxy, QStringLiteral("balcao"));
    EXPECT_EQ(gConfiguracaoRede.senhaProxy, QStringLiteral("s3nha"));
    EXPECT_EQ(gConfiguracaoRede.ftpImagens.host, QStringLiteral("ftp.loja"));
    EXPECT_EQ(gConfiguracaoRede.ftpImagens.porta, 21);
    EXPECT_EQ(gConfiguracaoRede.ftpImagens.usuario, QStringLiteral("fotos"));
    EXPECT_EQ(gConfiguracaoRede.ftpImagens.senha, QStringLiteral("segredo"));
    EXPECT_EQ(gConfiguracaoRede.urlServicoCep, QStringLiteral("http://cep.loja.test/"));
    EXPECT_EQ(gConfiguracaoRede.urlPublicaImagens, QStringLiteral("http://imagens.loja.test"));
    EXPECT_EQ(gConfiguracaoRede.enderecosSonda,
              QStringList({QStringLiteral("http://um.test"), QStringLiteral("tres.test:8080")}));

    // A user switch clears the snapshot, and the credentials with it.
    LimpaConfiguracaoSnapshot();
    // The clearing must reach the copies in gConfiguracaoRede as well, without another call to
    // AtualizaConfiguracaoRede. What came from the ini file, such as urlServicoCep, has to remain.
    EXPECT_TRUE(gConfiguracaoRede.hostProxy.isEmpty());
    EXPECT_TRUE(gConfiguracaoRede.senhaProxy.isEmpty());
    EXPECT_TRUE(gConfiguracaoRede.ftpImagens.host.isEmpty());
    EXPECT_TRUE(gConfiguracaoRede.ftpImagens.senha.isEmpty());
    EXPECT_EQ(gConfiguracaoRede.urlServicoCep, QStringLiteral("http://cep.loja.test/"));
}
