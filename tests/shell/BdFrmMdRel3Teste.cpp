// The store-card heading of TformMDRel3: the logo's sources, the store's
// data from the configuration row and the tax number's mask.
#include "fixtures/PastaPrograma.h"
#include "fixtures/Respostas.h"
#include "shell/RelatoriosBanco.h"

#include <QBuffer>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The picture is encoded in memory, and formato picks the encoder, "JPG" or "BMP" in the cases
// below. Its 20 by 10 pixels are the size the logo test expects back after decoding, so the two
// must change together.
QByteArray imagemCodificada(const char* formato, QColor cor)
{
    QImage imagem(20, 10, QImage::Format_RGB32);
    imagem.fill(cor);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, formato);
    return bytes;
}

class BdFrmMdRel3 : public RelatoriosBanco {
protected:
    // Call it before the form is built, so that the row exists whenever the form reads it. The
    // warranty columns are left out, so the 30 and 60 checked by the heading test do not come from
    // this statement.
    void cartaoDaLoja(const QString& cnpj)
    {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Configuracao (cdConfiguracao, nmEmpresa, dsEndereco, dsTelefone, dsEmail, dsCGC) "
                                "VALUES (1, 'PIZZARIA BOA MASSA', 'Rua das Flores, 100', '(11) 3456-7890', "
                                "'contato@boamassa.com.br', :cnpj)"))
            .bind(QStringLiteral(":cnpj"), cnpj)
            .exec();
    }

    PastaPrograma pasta;  // no "Logo_Cupom.JPG" unless a case puts one there
};

}  // namespace

TEST_F(BdFrmMdRel3, CartaoDaLojaNoTitulo)
{
    cartaoDaLoja(QStringLiteral("12345678000195"));
    TformMDRel3 r;
    // The test sets no clock of its own, so 05/04/2025 20:15:30 has to be held fixed by the shared
    // set-up. No "[imagem]" item and no report name appear here, since there is no logo and
    // QRLabel8 has not been enabled yet.
    EXPECT_EQ(TextoRelatorio::de(r.QuickRep1.executa()),
              QStringLiteral("=== página 1 ===\n"
                             "[QRBand1] PIZZARIA BOA MASSA | Página | 1\n"
                             "[QRBand1] Rua das Flores, 100 | Data da impressão\n"
                             "[QRBand1] 12.345.678/0001-95 | 05/04/2025\n"
                             "[QRBand1] (11) 3456-7890 | 20:15:30\n"
                             "[QRBand1] contato@boamassa.com.br\n"));
    EXPECT_EQ(r.adoQryCabecalho.valor(0, QStringLiteral("nrGarantiaPecas")).toInt(), 30);
    EXPECT_EQ(r.adoQryCabecalho.valor(0, QStringLiteral("nrGarantiaServicos")).toInt(), 60);

    // a descendant names the report
    r.QRLabel8->habilitado = true;
    // The same form runs a second time, so a run must leave it fit to run again. The name joins
    // the e-mail's line instead of adding one.
    r.QRLabel8->texto = QStringLiteral("Relatório de Produtos Compostos");
    EXPECT_TRUE(TextoRelatorio::de(r.QuickRep1.executa())
                    .contains(QStringLiteral("[QRBand1] contato@boamassa.com.br | Relatório de Produtos Compostos\n")));
}

TEST_F(BdFrmMdRel3, MascaraDoCnpj)
{
    // The mask applies to exactly fourteen digits. "123" is too short, "1234567800019A" has the
    // right length but a letter, and a number already punctuated must not be masked twice; these
    // and the empty text pass through unchanged.
    const struct {
        const char* guardado;
        const char* impresso;
    } casos[] = {
        {"12345678000195", "12.345.678/0001-95"},
        {"123", "123"},
        {"12.345.678/0001-95", "12.345.678/0001-95"},
        {"1234567800019A", "1234567800019A"},
        {"", ""},
    };
    TformMDRel3 r;
    for (const auto& c : casos) {
        // The handler rewrites its argument in place, so each case needs its own copy of the text.
        QString texto = QString::fromLatin1(c.guardado);
        r.qrCNPJPrint(*r.qrCNPJ, texto);
        EXPECT_EQ(texto, QString::fromLatin1(c.impresso)) << c.guardado;
    }
}

TEST_F(BdFrmMdRel3, LogoDaConfiguracaoOuDoArquivo)
{
    cartaoDaLoja(QStringLiteral("12345678000195"));
    // The link's target lies outside the folder that each case wipes, so that it still exists when
    // the "ligação" case points to it.
    const QString outraPasta = pasta.raiz() + QStringLiteral("/guardado.jpg");
    QFile guardado(outraPasta);
    ASSERT_TRUE(guardado.open(QIODevice::WriteOnly));
    guardado.write(imagemCodificada("JPG", Qt::blue));
    guardado.close();

    // An empty logoMarca leaves the choice to the file, whose name is spelled in three ways to
    // show that upper and lower case do not matter. Bytes that are no picture give a message,
    // while having no logo at all is silent.
    const struct {
        const char* caso;
        QByteArray logoMarca;
        const char* arquivo;   // what lies in the program's folder
        bool ligacao;          // the file is a link to one elsewhere
        bool comImagem;
        bool comMensagem;
    } casos[] = {
        {"JPEG", imagemCodificada("JPG", Qt::red), nullptr, false, true, false},
        {"bitmap", imagemCodificada("BMP", Qt::red), nullptr, false, true, false},
        {"outros bytes", QByteArray("isto não é uma imagem"), nullptr, false, false, true},
        {"arquivo", QByteArray(), "logo_cupom.jpg", false, true, false},
        {"ligação", QByteArray(), "LOGO_CUPOM.JPG", true, true, false},
        {"nada", QByteArray(), nullptr, false, false, false},
        {"bytes antes do arquivo", imagemCodificada("BMP", Qt::green), "Logo_Cupom.JPG", false, true, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Starting from an empty folder keeps one case's logo file from being found by the next.
        QDir(pasta.caminho()).removeRecursively();
        QDir().mkpath(pasta.caminho());
        if (c.arquivo) {
            const QString destino = pasta.arquivo(QString::fromLatin1(c.arquivo));
            if (c.ligacao) {
                ASSERT_TRUE(QFile::link(outraPasta, destino));
            } else {
                QFile f(destino);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(imagemCodificada("JPG", Qt::blue));
            }
        }
        // The bytes and the message recorder must be in place before the form is constructed: the
        // picture and any error are checked straight afterwards, with no call in between.
        gLogoMarca = c.logoMarca;
        RespostasMensagem respostas;
        TformMDRel3 r;
        EXPECT_EQ(!r.qrImage->imagem.isNull(), c.comImagem);
        ASSERT_EQ(respostas.exibidas.size(), c.comMensagem ? 1 : 0);
        if (c.comMensagem) {
            EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Erro"));
            EXPECT_TRUE(respostas.ultimoTexto().startsWith(QStringLiteral("A logomarca não pôde ser lida")));
        }
        if (c.comImagem) {
            EXPECT_EQ(r.qrImage->imagem.size(), QSize(20, 10));
            // the database's logo wins over the file
            const QColor cor = r.qrImage->imagem.pixelColor(5, 5);
            // The file is blue, while the database pictures are red or green, so the blue channel
            // tells which source won. Limits of 200 and 60 are used instead of exact values
            // because JPEG shifts colours slightly.
            EXPECT_EQ(c.logoMarca.isEmpty() ? cor.blue() > 200 : cor.blue() < 60, true);
        }
        // the report runs either way; the picture prints only when there is one
        const QString texto = TextoRelatorio::de(r.QuickRep1.executa());
        EXPECT_EQ(texto.contains(QStringLiteral("[QRBand1] [imagem] | PIZZARIA BOA MASSA | Página | 1\n")), c.comImagem);
        EXPECT_TRUE(texto.contains(QStringLiteral("PIZZARIA BOA MASSA | Página | 1\n")));
    }
}
