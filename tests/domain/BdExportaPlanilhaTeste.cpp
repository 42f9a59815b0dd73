// The export of a query to an .xlsx workbook, read back from its XML on
// both engines.
#include "domain/NEGLoja.h"
#include "fixtures/ArquivosExportados.h"
#include "fixtures/BancoLoja.h"
#include "platform/Erros.h"
#include "platform/Tabela.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

using ArquivosExportados::CelulaLida;

// "@" is the spreadsheet format for text, which keeps a value from being read as a number or a
// date.
CelulaLida celulaTexto(const QString& valor) { return {valor, CelulaLida::Texto, QStringLiteral("@")}; }
// The value is given as the XML holds it, with a point and no trailing zeros: 54,90 is "54.9". The
// two decimals live in the format, "0.00".
CelulaLida celulaNumero(const char* valor, const char* formato) { return {QLatin1String(valor), CelulaLida::Numero, QLatin1String(formato)}; }
CelulaLida celulaVazia(const char* formato) { return {QString(), CelulaLida::Vazia, QLatin1String(formato)}; }
CelulaLida celulaCabecalho(const QString& valor) { return {valor, CelulaLida::Texto, QStringLiteral("General")}; }

// Replaces the program that would open the workbook with one that only records the path, and
// points the temporary folder inside the fixture's own. Exports therefore launch nothing, and
// their files can be found afterwards.
class BdExportaPlanilha : public BancoLoja {
protected:
    void SetUp() override
    {
        BancoLoja::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        m_tmpdir = qgetenv("TMPDIR");
        // Qt takes its temporary path from TMPDIR on Unix, so this has to be set before an export
        // creates its folder.
        qputenv("TMPDIR", QFile::encodeName(pasta()));
        // Returning true tells the export that a program took the file; false is the failure tried
        // in NenhumProgramaAbriuOArquivo.
        TNEGLoja::defineAbridorPlanilha([this](const QString& arquivo) {
            abertos << arquivo;
            return true;
        });
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Configuracao (cdConfiguracao, nmEmpresa, dsCGC, dsInscricao, dsLogradouro, "
                                "dsNumero) VALUES (1, 'Pizzaria Bella Napoli', '12.345.678/0001-95', '244.123.456.119', "
                                "'Rua das Flores', '120')"))
            .exec();
        // One column of each kind the export formats. The scale of 3 in qtEstoque is what the
        // expected "0.000" comes from.
        const Tabela estoque{QStringLiteral("EstoqueExportado"),
                             {Col::inteiro(QStringLiteral("cdProduto")), Col::texto(QStringLiteral("dsProduto"), 60),
                              Col::moeda(QStringLiteral("vlPreco")), Col::decimal(QStringLiteral("qtEstoque"), 15, 3),
                              Col::data(QStringLiteral("dtCadastro"))}};
        for (const QString& s : Ddl::criar(estoque, motor())) executa(db(), s);
        insere(7, QStringLiteral("Pizza de Calabresa Grande"), Moeda::deTexto(QStringLiteral("54,90")), QStringLiteral("12.500"),
               QDate(2024, 3, 5));
        insere(12, QStringLiteral("Refrigerante"), Moeda::deTexto(QStringLiteral("8,00")), QStringLiteral("140"), QDate(2023, 12, 31));
        // Only the code is given, so the other four columns are NULL and test the empty cells.
        Consulta(db()).sql(QStringLiteral("INSERT INTO EstoqueExportado (cdProduto) VALUES (30)")).exec();
    }
    void TearDown() override
    {
        // The opener captured this fixture, so it must be dropped before the fixture is destroyed.
        TNEGLoja::defineAbridorPlanilha({});
        qputenv("TMPDIR", m_tmpdir);
        BancoLoja::TearDown();
    }

    void insere(int codigo, const QString& nome, const Moeda& preco, const QString& quantidade, const QDate& cadastro)
    {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO EstoqueExportado (cdProduto, dsProduto, vlPreco, qtEstoque, dtCadastro) "
                                "VALUES (:c, :d, :p, :q, :dt)"))
            .bind(QStringLiteral(":c"), codigo)
            .bind(QStringLiteral(":d"), nome)
            .bind(QStringLiteral(":p"), preco)
            .bind(QStringLiteral(":q"), quantidade.toDouble())
            .bind(QStringLiteral(":dt"), cadastro)
            .exec();
    }

    // The fixture's rows, run and not read yet. Quoted names keep their case
    // on PostgreSQL.
    std::unique_ptr<Consulta> consulta()
    {
        auto q = std::make_unique<Consulta>(db());
        // The expected cells are checked by position, so the rows need a fixed order: 7, 12, 30.
        q->sql(QStringLiteral("SELECT cdProduto AS \"Código\", dsProduto AS \"Produto\", vlPreco AS \"Preço\", "
                              "qtEstoque AS \"Estoque\", dtCadastro AS \"Cadastro\" FROM EstoqueExportado ORDER BY cdProduto"))
            .exec();
        return q;
    }

    // Returns the path given to the opener, or an empty string if it was not called. When a test
    // exports more than once, this is the latest path.
    QString exporta(bool nomes, const QString& titulo, bool cabecalho, const QString& filtros = QStringLiteral("x"))
    {
        auto q = consulta();
        TNEGLoja::ExportarQueryParaExcel(*q, nomes, titulo, cabecalho, filtros);
        EXPECT_FALSE(q->next());  // read to its end, and still the caller's
        return abertos.isEmpty() ? QString() : abertos.last();
    }

    QStringList abertos;

private:
    QByteArray m_tmpdir;
};

// The data rows of the fixture from sheet row `primeira` on.
QMap<QString, CelulaLida> linhasDeDados(int primeira)
{
    // The three fixture rows take consecutive sheet rows: with primeira 6 they are 6, 7 and 8.
    const QString l1 = QString::number(primeira), l2 = QString::number(primeira + 1), l3 = QString::number(primeira + 2);
    // Dates are expected as text in day/month/year order, so 2024-03-05 is "05/03/2024" with the
    // "@" format.
    return {
        {u'A' + l1, celulaNumero("7", "0")},
        {u'B' + l1, celulaTexto(QStringLiteral("Pizza de Calabresa Grande"))},
        {u'C' + l1, celulaNumero("54.9", "0.00")},
        {u'D' + l1, celulaNumero("12.5", "0.000")},
        {u'E' + l1, celulaTexto(QStringLiteral("05/03/2024"))},
        {u'A' + l2, celulaNumero("12", "0")},
        {u'B' + l2, celulaTexto(QStringLiteral("Refrigerante"))},
        {u'C' + l2, celulaNumero("8", "0.00")},
        {u'D' + l2, celulaNumero("140", "0.000")},
        {u'E' + l2, celulaTexto(QStringLiteral("31/12/2023"))},
        // a NULL leaves the cell empty in its column's format
        {u'A' + l3, celulaNumero("30", "0")},
        {u'B' + l3, celulaVazia("@")},
        {u'C' + l3, celulaVazia("0.00")},
        {u'D' + l3, celulaVazia("0.000")},
        {u'E' + l3, celulaVazia("@")},
    };
}

TEST_F(BdExportaPlanilha, CabecalhoDaLojaNomesDosCamposEDados)
{
    const QString arquivo = exporta(true, QStringLiteral("Estoque"), true);
    ASSERT_FALSE(arquivo.isEmpty());

    // The shop's heading fills rows 1 to 4 and the field names row 5, which leaves the data to
    // start at row 6.
    QMap<QString, CelulaLida> esperadas = linhasDeDados(6);
    // The shop's name and street are written in capitals, while labels such as "Endereço:" keep
    // their case.
    esperadas.insert(QStringLiteral("A1"), celulaCabecalho(QStringLiteral("PIZZARIA BELLA NAPOLI")));
    esperadas.insert(QStringLiteral("A2"), celulaCabecalho(QStringLiteral("CNPJ: 12.345.678/0001-95")));
    esperadas.insert(QStringLiteral("B2"), celulaCabecalho(QStringLiteral("I.E: 244.123.456.119")));
    esperadas.insert(QStringLiteral("A3"), celulaCabecalho(QStringLiteral("Endereço: RUA DAS FLORES,120")));
    esperadas.insert(QStringLiteral("A4"), celulaCabecalho(QStringLiteral("Filtros: x")));
    const char* nomes[] = {"Código", "Produto", "Preço", "Estoque", "Cadastro"};
    // Column letters are counted up from A, so the names go from A5 to E5. fromUtf8 is needed for
    // the accents in "Código" and "Preço".
    for (int i = 0; i < 5; ++i)
        esperadas.insert(QString(QChar(u'A' + i)) + QStringLiteral("5"), celulaCabecalho(QString::fromUtf8(nomes[i])));

    // Compares the whole map, so an extra cell fails the test just as a missing or wrong one does.
    EXPECT_EQ(ArquivosExportados::celulasDaPlanilha(arquivo), esperadas);
}

TEST_F(BdExportaPlanilha, SemCabecalhosOsDadosComecamNaPrimeiraLinha)
{
    // The filter text "x" is still passed, but without the shop's heading it must not appear
    // anywhere.
    const QString arquivo = exporta(false, QStringLiteral("Estoque"), false);
    ASSERT_FALSE(arquivo.isEmpty());
    EXPECT_EQ(ArquivosExportados::celulasDaPlanilha(arquivo), linhasDeDados(1));
}

TEST_F(BdExportaPlanilha, SoOsNomesDosCampos)
{
    const QString arquivo = exporta(true, QStringLiteral("Estoque"), false);
    const auto celulas = ArquivosExportados::celulasDaPlanilha(arquivo);
    EXPECT_EQ(celulas.value(QStringLiteral("A1")), celulaCabecalho(QStringLiteral("Código")));
    EXPECT_EQ(celulas.value(QStringLiteral("A2")), celulaNumero("7", "0"));
}

// The workbook opens with A1 selected and each column as wide as its
// longest cell: the product names' column wider than the codes'.
TEST_F(BdExportaPlanilha, ColunasNaLarguraDoMaiorTextoEA1Selecionada)
{
    const QString arquivo = exporta(false, QStringLiteral("Estoque"), false);
    const QByteArray folha = ArquivosExportados::membroDoZip(arquivo, QStringLiteral("xl/worksheets/sheet1.xml"));
    QMap<int, double> larguras;
    QXmlStreamReader r(folha);
    while (!r.atEnd()) {
        r.readNext();
        // A col element may span several columns, and only its first one, min, is kept. Columns
        // merged into one element would therefore be missing from the keys checked below.
        if (r.isStartElement() && r.name() == u"col")
            larguras.insert(r.attributes().value(QStringLiteral("min")).toInt(),
                            r.attributes().value(QStringLiteral("width")).toDouble());
    }
    // Has to stop the test on failure: operator[] on this map would quietly add a width of 0 for a
    // missing column.
    ASSERT_EQ(larguras.keys(), (QList<int>{1, 2, 3, 4, 5})) << folha.toStdString();
    EXPECT_GT(larguras[2], larguras[5]);  // "Pizza de Calabresa Grande" against "05/03/2024"
    EXPECT_GT(larguras[5], larguras[1]);  // "05/03/2024" against "12"
    // The longest product name has 25 characters, so the column must be a little wider than the
    // bare count.
    EXPECT_GT(larguras[2], 25);
    // A1 selected: the default selection, which the file then leaves unwritten
    EXPECT_FALSE(folha.contains("<selection")) << folha.toStdString();
}

TEST_F(BdExportaPlanilha, ArquivoNumaPastaTemporariaNovaComONomeDoTitulo)
{
    const QString primeiro = exporta(true, QStringLiteral("Estoque"), true);
    const QString segundo = exporta(true, QStringLiteral("Estoque"), true);
    EXPECT_EQ(abertos.size(), 2);
    for (const QString& a : {primeiro, segundo}) {
        EXPECT_EQ(QFileInfo(a).fileName(), QStringLiteral("Estoque.xlsx"));
        EXPECT_TRUE(QFileInfo::exists(a)) << a.toStdString();
        // The inner absolutePath() is the file's folder and the outer one its parent, so each
        // workbook sits exactly one level below the fixture's folder.
        EXPECT_EQ(QFileInfo(QFileInfo(a).absolutePath()).absolutePath(), QDir(pasta()).absolutePath());
    }
    // The title is the same both times, so only separate folders keep the second export from
    // overwriting the first.
    EXPECT_NE(QFileInfo(primeiro).absolutePath(), QFileInfo(segundo).absolutePath());
}

TEST_F(BdExportaPlanilha, TituloComBarraEDoisPontos)
{
    const QString arquivo = exporta(true, QStringLiteral("Vendas 03/2024: Centro e Região Norte da Cidade"), false);
    // In the file name each space, slash and colon becomes an underscore and accents are dropped,
    // so "2024: Centro" turns into "2024__Centro".
    EXPECT_EQ(QFileInfo(arquivo).fileName(), QStringLiteral("Vendas_03_2024__Centro_e_Regiao_Norte_da_Cidade.xlsx"));
    const QByteArray livro = ArquivosExportados::membroDoZip(arquivo, QStringLiteral("xl/workbook.xml"));
    // cut to 31 characters
    EXPECT_TRUE(livro.contains("name=\"Vendas 03_2024_ Centro e Região\"")) << livro.toStdString();
    EXPECT_EQ(ArquivosExportados::celulasDaPlanilha(arquivo).value(QStringLiteral("A2")), celulaNumero("7", "0"));
}

// A query the caller made scrollable and read already is written from its first row.
TEST_F(BdExportaPlanilha, ConsultaJaLidaVoltaAoPrimeiroRegistro)
{
    Consulta q(db());
    q.sql(QStringLiteral("SELECT cdProduto FROM EstoqueExportado ORDER BY cdProduto"));
    // Must come before exec(), as Qt fixes the cursor's kind when the query runs; a forward-only
    // one could not go back to the first row.
    q.qsql().setForwardOnly(false);
    q.exec();
    // Leaves the query past its last row, where an export that simply carried on with next() would
    // write nothing.
    while (q.next()) {
    }
    TNEGLoja::ExportarQueryParaExcel(q, false, QStringLiteral("Codigos"), false, QString());
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_EQ(ArquivosExportados::linhasDaPlanilha(abertos.last()),
              (QList<QStringList>{{QStringLiteral("7")}, {QStringLiteral("12")}, {QStringLiteral("30")}}));
}

TEST_F(BdExportaPlanilha, PastaQueNaoAceitaGravacaoEhErroENadaSeAbre)
{
    // An ordinary file stands where a folder is needed, so nothing can be created under it,
    // whatever rights the user running the tests has.
    QFile arquivoComum(pasta() + QStringLiteral("/comum"));
    ASSERT_TRUE(arquivoComum.open(QIODevice::WriteOnly));
    arquivoComum.close();
    qputenv("TMPDIR", QFile::encodeName(arquivoComum.fileName() + QStringLiteral("/dentro")));
    try {
        exporta(true, QStringLiteral("Estoque"), true);
        // Reached only if the export returned normally instead of throwing.
        ADD_FAILURE() << "gravou numa pasta que não existe";
    } catch (const Erro& e) {
        EXPECT_TRUE(e.texto().contains(QStringLiteral("Estoque.xlsx"))) << e.texto().toStdString();
    }
    EXPECT_TRUE(abertos.isEmpty());
}

TEST_F(BdExportaPlanilha, NenhumProgramaAbriuOArquivo)
{
    QString oferecido;
    // Takes the place of the fixture's opener. It holds a reference to a local variable, which is
    // sound because TearDown clears it before another export can run.
    TNEGLoja::defineAbridorPlanilha([&oferecido](const QString& arquivo) {
        oferecido = arquivo;
        return false;
    });
    auto q = consulta();
    try {
        TNEGLoja::ExportarQueryParaExcel(*q, true, QStringLiteral("Estoque"), true, QString());
        ADD_FAILURE() << "sem programa que abrisse, a exportação se deu por feita";
    } catch (const Erro& e) {
        EXPECT_TRUE(e.texto().contains(oferecido)) << e.texto().toStdString();
    }
    // Also proves that the opener was called: contains() is true for an empty string, but no file
    // exists under an empty path.
    EXPECT_TRUE(QFileInfo::exists(oferecido));  // written, and the user is told where
}

}  // namespace
