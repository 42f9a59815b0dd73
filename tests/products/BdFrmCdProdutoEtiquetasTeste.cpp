// Labels printed from the product window: the command file of each printer
// layout against its golden file, the quantity asked, the shop's script run
// on the file, and FARNE's label after a new product's save.
#include "ProdutosCadastroBanco.h"

#include "fixtures/ImpressorasTeste.h"
#include "fixtures/PastaPrograma.h"
#include "fixtures/Referencias.h"
#include "products/EtiquetasProduto.h"

#include <QAction>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QFile>
#include <QInputDialog>

namespace {

// Prints labels through the product window and compares the command file, etiqueta.txt in the
// program folder, byte for byte with golden files or by its key lines. SetUp installs answerers
// for message boxes and for the quantity box, so nothing waits for a user and what was shown is
// kept for the checks. A test then sets the two installation flags through imprime, which triggers
// the print action, and reads the file and the messages. Flags and answerers are global, so the
// order of setting, printing and clearing matters.
class BdFrmCdProdutoEtiquetas : public BancoProdutos {
protected:
    void SetUp() override
    {
        BancoProdutos::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Shortens the wait tied to the shop's script so that the tests run fast. The setting
        // outlives the fixture, hence the 5000 put back in TearDown.
        EtiquetasProduto::definePausaDoScript(50);
        Mensagem::instalaRespondedor([this](const Mensagem::Exibida& m) {
            exibidas.append(m);
            // The answer is read from the field at the moment of the question, so a test can
            // switch it between two saves without a new answerer.
            if (m.texto == u"Deseja imprimir a etiqueta?") return imprimeAposSalvar;
            // Any other question that offers Yes is declined and plain notices are acknowledged,
            // so an unexpected confirmation does not go through.
            return m.botoes.testFlag(QMessageBox::Yes) ? QMessageBox::No : QMessageBox::Ok;
        });
        // Five labels unless a test calls quantidade again, which replaces this answer.
        quantidade(QStringLiteral("5"));
    }
    void TearDown() override
    {
        // Both answerers capture this fixture and must go before it does.
        Mensagem::removeRespondedor();
        Dialogos::removeRespondedor();
        EtiquetasProduto::definePausaDoScript(5000);
        BancoProdutos::TearDown();
    }

    // The quantity typed in the input box; Cancel when aceita is false.
    void quantidade(const QString& texto, bool aceita = true)
    {
        Dialogos::instalaRespondedor([this, texto, aceita](QDialog* d) {
            auto* caixa = qobject_cast<QInputDialog*>(d);
            if (!caixa) return int(QDialog::Rejected);
            // Title, label and initial text, in the order the layout test compares. It is filled
            // before setTextValue, so the third entry is what the box proposed and not the answer.
            caixaEtiquetas = {caixa->windowTitle(), caixa->labelText(), caixa->textValue()};
            ++perguntas;
            // The text is set even when the box is then cancelled, so a cancelled "5" shows that
            // the typed value is not used.
            caixa->setTextValue(texto);
            return int(aceita ? QDialog::Accepted : QDialog::Rejected);
        });
    }

    // Product 42 shown in display mode, as the labels' fixture has it.
    std::unique_ptr<TFrmCdProduto> abreNaPizza()
    {
        // Persons 7 and 9 are created before product 42, which names 7 as manufacturer and 9 as
        // supplier.
        for (int cd : {7, 9}) {
            Consulta(db())
                .sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) "
                                    "VALUES (:C, :N, 'F', 'J', 'S')"))
                .bind(QStringLiteral(":C"), cd)
                .bind(QStringLiteral(":N"), QStringLiteral("PESSOA %1").arg(cd))
                .exec();
            Consulta(db())
                .sql(QStringLiteral("INSERT INTO Fornecedor (cdPessoa, dsFlag) VALUES (:C, 'S')"))
                .bind(QStringLiteral(":C"), cd)
                .exec();
        }
        produto({42, "PIZZA CALABRESA GRANDE FAMILIA ESPECIAL", "7891234567895", 9, "S", true, 7, "A1", 39.90});
        // Sets two fields that the call above does not pass. It must precede opening the window,
        // so that the product loads with them.
        Consulta(db())
            .sql(QStringLiteral("UPDATE Produto SET cdCodigoDic = :K, dtCompra = :D WHERE cdProduto = 42"))
            .bind(QStringLiteral(":K"), QStringLiteral("789123456789012"))
            .bind(QStringLiteral(":D"), QDate(2025, 4, 5))
            .exec();
        auto j = abre();
        pesquisa(*j, QStringLiteral("Código"), QStringLiteral("42"));
        // The double click on the found row loads the product into the window's fields, which the
        // checks below read.
        j->DBGrid1DblClick();
        // These checks make a fault in the fixture show up here, rather than as an unexplained
        // difference from a golden file.
        EXPECT_EQ(j->EdtVlatacado->text(), QStringLiteral("39,90"));
        EXPECT_EQ(j->CbxCdFornecedor->text(), QStringLiteral("9"));
        EXPECT_EQ(j->EdtCdFabricante->text(), QStringLiteral("7"));
        EXPECT_EQ(j->DtCompra->date(), QDate(2025, 4, 5));
        // Drops messages shown while loading, so that tests can compare the list exactly with what
        // printing shows.
        exibidas.clear();
        return j;
    }

    // Both flags are written on each call, so an omitted flag becomes empty and the layout chosen
    // by an earlier call cannot linger.
    static void imprime(TFrmCdProduto& j, const char* empresa, const char* flag = "")
    {
        gFlagEmpresa = QString::fromLatin1(empresa);
        gFlagEtiqueta = QString::fromLatin1(flag);
        j.ImprimirEtiquetas1->trigger();
    }

    // A missing file reads as empty. The file is opened without text mode, so the line ends are
    // compared too.
    QByteArray etiqueta() const
    {
        QFile f(pasta.arquivo(QStringLiteral("etiqueta.txt")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool temEtiqueta() const { return QFile::exists(pasta.arquivo(QStringLiteral("etiqueta.txt"))); }
    // A golden file that cannot be opened also reads as empty, so the layout test insists on
    // content before comparing; two empty arrays would be equal.
    static QByteArray referencia(const QString& nome)
    {
        QFile f(PastaReferencias() + QStringLiteral("/") + nome);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList textos() const
    {
        QStringList l;
        for (const auto& m : exibidas) l << m.texto;
        return l;
    }

    PastaPrograma pasta;
    QList<Mensagem::Exibida> exibidas;
    QMessageBox::StandardButton imprimeAposSalvar = QMessageBox::No;
    QStringList caixaEtiquetas;
    int perguntas = 0;
};

// One layout: the two flags handed to imprime and the golden file expected from them.
struct CasoGolden {
    const char* empresa;
    const char* flag;
    const char* arquivo;
};

TEST_F(BdFrmCdProdutoEtiquetas, CadaLayoutEscreveSeuArquivo)
{
    auto j = abreNaPizza();
    // The last case leaves the company empty and picks its layout by the label flag alone. Two
    // names are in lower case, while other tests print with the same names in upper case.
    const CasoGolden casos[] = {
        {"OSKANE", "", "etiqueta-zpl.txt"},
        {"farne", "", "etiqueta-epl-dupla.txt"},
        {"TOLVIRA", "", "etiqueta-dpl.txt"},
        {"BROSKALENDO", "", "etiqueta-epl-tripla.txt"},
        {"", "meridolt", "etiqueta-epl-prateleira.txt"},
    };
    for (const auto& c : casos) {
        // Without this, a layout that wrote nothing would be judged on the previous one's file.
        QFile::remove(pasta.arquivo(QStringLiteral("etiqueta.txt")));
        exibidas.clear();
        imprime(*j, c.empresa, c.flag);
        const QByteArray esperado = referencia(QString::fromLatin1(c.arquivo));
        ASSERT_FALSE(esperado.isEmpty()) << c.arquivo;
        EXPECT_EQ(etiqueta(), esperado) << c.arquivo << "\n" << etiqueta().toStdString();
        ASSERT_FALSE(exibidas.isEmpty()) << c.arquivo;
        // Only the last message is checked, because no script is installed here and some layouts
        // warn about that first.
        EXPECT_EQ(exibidas.last().texto, QStringLiteral("Impressão ok!"));
        EXPECT_EQ(exibidas.last().icone, Mensagem::Icone::Informacao);
    }
    // Each of the five layouts asks for the quantity once.
    EXPECT_EQ(perguntas, 5);
    EXPECT_EQ(caixaEtiquetas, (QStringList{QStringLiteral("Quantidade de etiquetas"),
                                           QStringLiteral("Quantas etiquetas deseja imprimir:"), QString()}));
}

TEST_F(BdFrmCdProdutoEtiquetas, ComRemarcacaoImprimeONovoPrecoDeAtacado)
{
    auto j = abreNaPizza();
    gInformarRemarcacao = true;
    // "44,5" must come out as "44,50", with two decimals, and replace the old 39,90 entirely.
    j->edtVlAtacadoNovo->setText(QStringLiteral("44,5"));
    imprime(*j, "OSKANE");
    const QByteArray texto = etiqueta();
    EXPECT_TRUE(texto.contains("^FT583,74^A0N,28,28^FH\\^FDR$44,50^FS\r\n")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("39,90"));
    // A global that this class's SetUp does not set, so it is switched back here for the tests
    // that follow.
    gInformarRemarcacao = false;
}

TEST_F(BdFrmCdProdutoEtiquetas, SemProdutoAvisaENaoEscreve)
{
    auto j = abre();  // an empty list
    exibidas.clear();
    for (const char* empresa : {"OSKANE", "BROSKALENDO", "FARNE", "TOLVIRA"}) {
        exibidas.clear();
        imprime(*j, empresa);
        ASSERT_EQ(exibidas.size(), 1) << empresa;
        EXPECT_EQ(exibidas[0].texto, QStringLiteral("Não foi lançado nenhum item para impressão das etiquetas!"));
        EXPECT_EQ(exibidas[0].icone, Mensagem::Icone::Aviso);
    }
    exibidas.clear();
    // The layout chosen by the label flag also shows one message and moves the focus to the search
    // field; its wording is not checked.
    imprime(*j, "", "MERIDOLT");
    ASSERT_EQ(exibidas.size(), 1);
    EXPECT_TRUE(j->EdtConsulta->hasFocus());
    // The missing product is noticed before the quantity is asked, in all five layouts.
    EXPECT_EQ(perguntas, 0);
    EXPECT_FALSE(temEtiqueta());
}

TEST_F(BdFrmCdProdutoEtiquetas, QuantidadeInvalidaOuCanceladaNaoEscreve)
{
    auto j = abreNaPizza();
    ImpressorasTeste impressoras(pasta);
    // The script is present so that a wrong launch would leave a print behind for the last check
    // to find.
    impressoras.instala(QStringLiteral("print2.bat"), QStringLiteral("etiqueta.txt"));
    // Clears the messages after each case, so the size check counts one case at a time.
    const auto confere = [&](const char* caso) {
        ASSERT_EQ(exibidas.size(), 1) << caso;
        EXPECT_EQ(exibidas[0].texto, QStringLiteral("Valor inválido!")) << caso;
        EXPECT_EQ(exibidas[0].titulo, QStringLiteral("Erro")) << caso;
        EXPECT_FALSE(temEtiqueta()) << caso;
        exibidas.clear();
    };
    quantidade(QStringLiteral("abc"));
    imprime(*j, "OSKANE");
    confere("abc");
    quantidade(QString());
    imprime(*j, "FARNE");
    confere("vazio");
    // Cancelling gives the same error as bad text, although the box held a valid 5.
    quantidade(QStringLiteral("5"), false);
    imprime(*j, "TOLVIRA");
    confere("Cancelar");
    EXPECT_TRUE(impressoras.impressoes().isEmpty());
}

TEST_F(BdFrmCdProdutoEtiquetas, OScriptDaLojaImprimeOArquivo)
{
    auto j = abreNaPizza();
    ImpressorasTeste impressoras(pasta);
    impressoras.instala(QStringLiteral("print2.bat"), QStringLiteral("etiqueta.txt"), QStringLiteral("Print2.BAT"));
    imprime(*j, "OSKANE");
    auto impressos = impressoras.impressoes(1);
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_EQ(impressos[0].bytes, referencia(QStringLiteral("etiqueta-zpl.txt")));
    // With the script found, the success notice stands alone, without the warning about a missing
    // file.
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Impressão ok!")});

    // FARNE's printer gets the file only after the pause
    EtiquetasProduto::definePausaDoScript(400);
    exibidas.clear();
    QElapsedTimer relogio;
    relogio.start();
    imprime(*j, "FARNE");
    // The print call itself lasts at least the pause set above, so the window's action waits
    // rather than returning at once.
    EXPECT_GE(relogio.elapsed(), 400);
    // Prints add up across the test, so the second one is at index 1.
    impressos = impressoras.impressoes(2);
    ASSERT_EQ(impressos.size(), 2);
    EXPECT_EQ(impressos[1].bytes, referencia(QStringLiteral("etiqueta-epl-dupla.txt")));
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Impressão ok!")});
}

TEST_F(BdFrmCdProdutoEtiquetas, SemScriptAvisaOndeOLayoutAvisa)
{
    auto j = abreNaPizza();
    imprime(*j, "OSKANE");
    // This layout warns that the script is missing but still writes the file and reports success.
    // The one printed below gives no warning at all.
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("Não foi encontrado o arquivo Print2.bat"),
                                     QStringLiteral("Impressão ok!")}));
    EXPECT_TRUE(temEtiqueta());
    exibidas.clear();
    imprime(*j, "TOLVIRA");
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Impressão ok!")});
}

TEST_F(BdFrmCdProdutoEtiquetas, InstalacaoSemLayoutNaoReageEOskaneVenceOFlag)
{
    auto j = abreNaPizza();
    // Names that match no layout are ignored silently: no message, no quantity box and no file.
    imprime(*j, "OUTRA", "OUTRO");
    EXPECT_TRUE(exibidas.isEmpty());
    EXPECT_EQ(perguntas, 0);
    EXPECT_FALSE(temEtiqueta());

    // Both flags name a layout here, and the company's wins over the label flag's.
    imprime(*j, "Oskane", "MERIDOLT");
    EXPECT_EQ(etiqueta(), referencia(QStringLiteral("etiqueta-zpl.txt")));
}

TEST_F(BdFrmCdProdutoEtiquetas, FarneImprimeAEtiquetaDoProdutoNovoQuandoPede)
{
    // New empties the list's search: the label takes the code just saved
    gFlagEmpresa = QStringLiteral("FARNE");
    auto j = abre();
    imprimeAposSalvar = QMessageBox::Yes;
    novoPreenchido(*j, QStringLiteral("ESFIHA"));
    clica(j->BtnMdSalvar);
    ASSERT_EQ(conta("SELECT COUNT(*) FROM Produto"), 1) << textos().join(u'|').toStdString();
    // The code is read from the database because the save assigns it. That is why this test checks
    // single lines and not a golden file.
    const int codigo = escalar(QStringLiteral("SELECT cdProduto FROM Produto WHERE nmProduto = 'ESFIHA'")).toInt();
    const QByteArray texto = etiqueta();
    EXPECT_TRUE(texto.startsWith("N\r\nq600\r\n")) << textos().join(u'|').toStdString();
    EXPECT_TRUE(texto.contains("A362,312,0,2,1,1,N,\"ESFIHA\"\r\n")) << texto.toStdString();
    // The barcode line must carry the code of the row just saved, not one taken from the list.
    EXPECT_TRUE(texto.contains(QStringLiteral("B356,344,0,1,2,6,43,B,\"%1\"\r\n").arg(codigo).toLatin1()));
    EXPECT_TRUE(texto.contains("\"R$7,50\"")) << texto.toStdString();
    // The answer was 5 but the file ends in P3, so the count written for this layout is not the
    // quantity as typed.
    EXPECT_TRUE(texto.endsWith("P3\r\n"));
    const QStringList t = textos();
    EXPECT_LT(t.indexOf(QStringLiteral("Deseja imprimir a etiqueta?")), t.indexOf(QStringLiteral("Impressão ok!")));
    EXPECT_EQ(perguntas, 1);

    // Removes the first label and its messages, so that the checks after the second save see only
    // what that save does.
    QFile::remove(pasta.arquivo(QStringLiteral("etiqueta.txt")));
    exibidas.clear();
    imprimeAposSalvar = QMessageBox::No;
    novoPreenchido(*j, QStringLiteral("CALZONE"));
    clica(j->BtnMdSalvar);
    ASSERT_EQ(conta("SELECT COUNT(*) FROM Produto"), 2) << textos().join(u'|').toStdString();
    EXPECT_TRUE(textos().contains(QStringLiteral("Deseja imprimir a etiqueta?")));
    // Still 1 from the first product: after No the quantity box does not open.
    EXPECT_EQ(perguntas, 1);
    EXPECT_FALSE(temEtiqueta());
}

}  // namespace
