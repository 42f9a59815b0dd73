// The product's photo: loaded a moment after a product is shown on the
// general tab, from a file or the picture server; uploaded to the server's
// FTP and removed by the two buttons, stored by the next save.
#include "ProdutosCadastroBanco.h"

#include "core/Rede.h"
#include "fixtures/ServidorFtpTeste.h"
#include "fixtures/ServidorHttpTeste.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// The picture is made in memory, so the tests need no image file of their own. The buffer must be
// open before the save, and the format is named because a buffer has no file suffix to derive it
// from.
QByteArray jpegDeTeste(int largura, int altura)
{
    QImage img(largura, altura, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    QByteArray dados;
    QBuffer b(&dados);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "JPEG");
    return dados;
}

// Each test starts from a default network configuration and a readable local photo. The product's
// reference is written straight to the database, so a test calls caminho before the window loads
// the product.
class BdFrmCdProdutoFoto : public BancoProdutos {
protected:
    void SetUp() override
    {
        BancoProdutos::SetUp();
        // A skip or a fatal failure in the base returns only from the base's own SetUp, so it has
        // to be checked again here before going on.
        if (IsSkipped() || HasFatalFailure()) return;
        gConfiguracaoRede = TConfiguracaoRede();
        gConfiguracaoRede.tempoLimiteImagemMs = 5000;
        fotoLocal = pasta.arquivo(QStringLiteral("foto local.jpg"));
        // The file is closed when SetUp ends, so the bytes are on disk before a window reads them.
        QFile f(fotoLocal);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(jpegDeTeste(40, 30));
    }
    void TearDown() override
    {
        // The responder of the insert test holds references to that test's locals, which are gone
        // by now. Removing it here also covers a test that an ASSERT left early.
        Dialogos::removeRespondedor();
        gConfiguracaoRede = TConfiguracaoRede();
        BancoProdutos::TearDown();
    }
    void caminho(int cdProduto, const QString& referencia)
    {
        Consulta(db())
            .sql(QStringLiteral("UPDATE Produto SET dsCaminho = :R WHERE cdProduto = :C"))
            .bind(QStringLiteral(":R"), referencia)
            .bind(QStringLiteral(":C"), cdProduto)
            .exec();
    }
    // The window on product 3, with the photo's wait shortened; the load's
    // timer is let run out.
    std::unique_ptr<TFrmCdProduto> abreNaFoto()
    {
        // The caller must have stored product 3 beforehand. The interval is cut before the data
        // tab comes to the front, since showing the product is what starts the wait.
        auto j = abre();
        j->TimerLoadImagem->setInterval(1);
        j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
        EXPECT_EQ(j->EdtCodProd->text(), QStringLiteral("3"));
        esperaFoto(*j);
        return j;
    }
    // The load runs whole once its single-shot timer has fired.
    static void esperaFoto(TFrmCdProduto& j)
    {
        // The 60000 ms are a ceiling, not a delay: the wait ends as soon as the timer is inactive.
        // A timer that was never started passes at once, which lets the test with another tab in
        // front call this too.
        EXPECT_TRUE(QTest::qWaitFor([&j] { return !j.TimerLoadImagem->isActive(); }, 60000));
        QCoreApplication::processEvents();
    }
    static bool temFoto(const TFrmCdProduto& j) { return !j.Image1->pixmap().isNull(); }

    QString fotoLocal;
};

// The stored reference: none, a file, a file that cannot be read, and an
// address served over HTTP ("http" anywhere in it).
TEST_F(BdFrmCdProdutoFoto, CargaDaFotoGuardada)
{
    // The server's handler refers to this array, so it is declared first and outlives the server.
    const QByteArray servida = jpegDeTeste(20, 20);
    ServidorHttpTeste web([&servida](const PedidoHttpTeste& p) {
        RespostaHttpTeste r;
        if (p.alvo == "/fotos/http/guarana.jpg") {
            r.corpo = servida;
            r.cabecalhos.append(qMakePair(QByteArray("Content-Type"), QByteArray("image/jpeg")));
        } else {
            r.status = 404;
        }
        return r;
    });
    // The table is built after the server because two of its references contain the server's
    // address.
    const struct {
        const char* nome;
        QString referencia;
        bool foto;
        QString rotulo;  // empty: hidden
    } casos[] = {
        {"sem referencia", QString(), false, QStringLiteral("Imagem não inserida")},
        {"arquivo", fotoLocal, true, QString()},
        {"arquivo ilegivel", pasta.arquivo(QStringLiteral("nao existe.jpg")), false,
         QStringLiteral("Erro ao carregar imagem")},
        {"endereco", web.url(QStringLiteral("/fotos/http/guarana.jpg")), true, QString()},
        {"endereco sem foto", web.url(QStringLiteral("/fotos/outra.jpg")), false, QStringLiteral("Erro ao carregar imagem")},
    };
    produto({3, "GUARANA"});
    for (const auto& c : casos) {
        caminho(3, c.referencia);
        // A fresh recorder and a fresh window for each case, so no message, photo or label is left
        // over from the case before.
        RespostasMensagem respostas;
        auto j = abreNaFoto();
        EXPECT_EQ(j->edtdsCaminho->text(), c.referencia) << c.nome;
        EXPECT_EQ(temFoto(*j), c.foto) << c.nome;
        // isHidden tells whether the label itself was hidden, whether or not its window is on
        // screen.
        EXPECT_EQ(j->lblLoadingImage->isHidden(), c.rotulo.isEmpty()) << c.nome;
        if (!c.rotulo.isEmpty()) {
            EXPECT_EQ(j->lblLoadingImage->text(), c.rotulo) << c.nome;
        }
        // This holds for the two failing loads as well: they report on the label and open no
        // message.
        EXPECT_TRUE(respostas.exibidas.isEmpty()) << c.nome << respostas.ultimoTexto().toStdString();
    }
}

// A product loaded while another tab is in front loads no photo; the next
// load with the general tab open does.
TEST_F(BdFrmCdProdutoFoto, OutraAbaNaFrenteNaoCarrega)
{
    produto({3, "GUARANA"});
    caminho(3, fotoLocal);
    auto j = abre();
    j->TimerLoadImagem->setInterval(1);
    // The inner tab is changed first, so that the general tab is already behind when the data tab
    // shows the product.
    j->PgCtrolDadosProdutos->setCurrentWidget(j->TbSheetMdEspecificacao);
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
    // This must come before esperaFoto, which returns with the timer stopped and so could not tell
    // a load that never started from one that has run.
    EXPECT_FALSE(j->TimerLoadImagem->isActive());
    esperaFoto(*j);
    EXPECT_FALSE(temFoto(*j));
    EXPECT_EQ(j->lblLoadingImage->text(), QStringLiteral("Imagem não inserida"));

    j->PgCtrolDadosProdutos->setCurrentWidget(j->TbSheetGeral);
    j->CarregarDadosProduto();
    esperaFoto(*j);
    EXPECT_TRUE(temFoto(*j));
    EXPECT_TRUE(j->lblLoadingImage->isHidden());
}

// "Inserir Foto" sends the chosen file to the picture server's FTP, into the
// store's folder, and shows it from its public address; cancelling the file
// choice keeps the photo the product had; without right 862 nothing
// changes; "Excluir Foto" empties it; each save stores the reference.
TEST_F(BdFrmCdProdutoFoto, InserirEExcluirFoto)
{
    ServidorFtpTeste ftp(QStringLiteral("fotos"), QStringLiteral("s3nha"));
    ASSERT_TRUE(ftp.falha().isEmpty()) << qPrintable(ftp.falha());
    const QString raiz = ftp.raiz();
    // Serves the FTP root under /imagens, so an uploaded file is at once readable at its public
    // address. The first eight characters are cut and the slash stays:
    // /imagens/12345678000190/a.jpg reads /12345678000190/a.jpg below the root. Thanks to the
    // order of the condition, a target without the prefix opens no file.
    ServidorHttpTeste web([raiz](const PedidoHttpTeste& p) {
        RespostaHttpTeste r;
        const QString alvo = QString::fromUtf8(QByteArray::fromPercentEncoding(p.alvo));
        QFile f(raiz + alvo.mid(QStringLiteral("/imagens").size()));
        if (alvo.startsWith(u"/imagens/") && f.open(QIODevice::ReadOnly)) r.corpo = f.readAll();
        else r.status = 404;
        return r;
    });
    gConfiguracaoRede.ftpImagens.host = QStringLiteral("127.0.0.1");
    gConfiguracaoRede.ftpImagens.porta = ftp.porta();
    gConfiguracaoRede.ftpImagens.usuario = QStringLiteral("fotos");
    gConfiguracaoRede.ftpImagens.senha = QStringLiteral("s3nha");
    // Only the server's base address is configured; the window adds /imagens/, the store's number
    // from gDsCGC and the file name.
    gConfiguracaoRede.urlPublicaImagens = web.url();
    gDsCGC = QStringLiteral("12345678000190");
    // Writes the permission table directly, so the right can be taken away and given back while
    // the window is open.
    const auto direitoFoto = [](bool tem) {
        gPermissoes[2][Permissoes::Tag] = QStringLiteral("862");
        gPermissoes[2][Permissoes::Incluir + 3] = tem ? QStringLiteral("X") : QString();
    };
    direitoFoto(true);

    QTemporaryDir local;
    // The accent and the space are deliberate: the name on the server is expected to end in
    // pao_doce.jpg.
    const QString arquivo = local.filePath(QStringLiteral("pão doce.jpg"));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(jpegDeTeste(16, 16));
    }
    QString escolhido;
    bool perguntou = false;
    // Stands in for the user at the file dialog. It reads escolhido at each call, so the test
    // steers it by changing that variable, and an empty one means cancel. perguntou is set before
    // the check of the dialog's type, so a dialog of another kind is noticed too.
    Dialogos::instalaRespondedor([&](QDialog* d) {
        auto* dialogo = qobject_cast<QFileDialog*>(d);
        perguntou = true;
        if (!dialogo || escolhido.isEmpty()) return int(QDialog::Rejected);
        dialogo->selectFile(escolhido);
        return int(QDialog::Accepted);
    });

    produto({3, "GUARANA"});
    caminho(3, fotoLocal);
    RespostasMensagem respostas;
    auto j = abreNaFoto();
    EXPECT_FALSE(j->BtnFotos->isEnabled());
    EXPECT_FALSE(j->BtnExFotos->isEnabled());
    clica(j->BtnMdAlterar);
    ASSERT_TRUE(j->BtnFotos->isEnabled());
    ASSERT_TRUE(j->BtnExFotos->isEnabled());

    escolhido = arquivo;
    clica(j->BtnFotos);
    const QString prefixo = NomeArquivoSeguro(NomeComputador().left(15) + QStringLiteral("_OPERADORA1_"));
    // The address and the prefix are escaped because their dots would otherwise match any
    // character. The digits are not known beforehand, so one to five are accepted: with the prefix
    // PC1_OPERADORA1_, the name PC1_OPERADORA1_4821pao_doce.jpg matches. Group 1 captures the bare
    // file name for the check on disk.
    const QRegularExpression forma(QStringLiteral("^") + QRegularExpression::escape(web.url())
                                   + QStringLiteral("/imagens/12345678000190/(")
                                   + QRegularExpression::escape(prefixo) + QStringLiteral("\\d{1,5}pao_doce\\.jpg)$"));
    const QString enviada = j->edtdsCaminho->text();
    const auto m = forma.match(enviada);
    ASSERT_TRUE(m.hasMatch()) << enviada.toStdString() << " / " << respostas.ultimoTexto().toStdString();
    // Looks in the FTP root itself, so the upload is proved apart from the address shown in the
    // window.
    EXPECT_TRUE(QFile::exists(raiz + QStringLiteral("/12345678000190/") + m.captured(1)));
    EXPECT_TRUE(temFoto(*j));
    EXPECT_TRUE(j->lblLoadingImage->isHidden());
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();

    // the file choice cancelled: the reference and the photo stay
    escolhido.clear();
    clica(j->BtnFotos);
    EXPECT_TRUE(perguntou);
    EXPECT_EQ(j->edtdsCaminho->text(), enviada);
    EXPECT_TRUE(temFoto(*j));

    // without the right nothing changes
    direitoFoto(false);
    // Reset so that the check below proves the refusal comes before the file dialog opens.
    perguntou = false;
    clica(j->BtnFotos);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Acesso Negado!"));
    clica(j->BtnExFotos);
    // One refusal for each button. The count also relies on the upload and the cancelled choice
    // having shown no message.
    EXPECT_EQ(respostas.exibidas.size(), 2);
    EXPECT_FALSE(perguntou);
    EXPECT_EQ(j->edtdsCaminho->text(), enviada);
    EXPECT_TRUE(temFoto(*j));
    direitoFoto(true);

    respostas.exibidas.clear();
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Produto alterado com sucesso!"));
    // Until the save the new reference was only in the window's field; the row is read back to see
    // it stored.
    EXPECT_EQ(escalar("SELECT dsCaminho FROM Produto WHERE cdProduto = 3").toString(), enviada);
    EXPECT_FALSE(j->BtnFotos->isEnabled());

    // The save disabled the photo buttons, so the product has to be put into alteration again
    // before the removal.
    clica(j->BtnMdAlterar);
    clica(j->BtnExFotos);
    EXPECT_TRUE(j->edtdsCaminho->text().isEmpty());
    EXPECT_FALSE(temFoto(*j));
    EXPECT_EQ(j->lblLoadingImage->text(), QStringLiteral("Imagem não inserida"));
    EXPECT_FALSE(j->lblLoadingImage->isHidden());
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Produto alterado com sucesso!"));
    // A null column and an empty text both pass here.
    EXPECT_TRUE(escalar("SELECT dsCaminho FROM Produto WHERE cdProduto = 3").toString().isEmpty());
}

}  // namespace
