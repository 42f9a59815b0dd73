// The headings and footers of the three report templates over the store's
// configuration row, on both engines.
#include "platform/Erros.h"
#include "shell/RelatoriosBanco.h"

#include <gtest/gtest.h>

namespace {

// The tests run a report and look up single items by name through impresso, which searches the
// bands of page one in order and returns the first match.
class BdCabecalhosRelatorio : public RelatoriosBanco {
protected:
    // The printed text of an item on the document's first page.
    static QString impresso(const DocumentoRelatorio& doc, const QString& item)
    {
        for (const BandaImpressa& b : doc.paginas.value(0).bandas)
            for (const ItemImpresso& i : b.itens)
                if (i.nome == item) return i.texto;
        // The marker keeps an item that was not printed apart from one printed with empty text,
        // which several tests expect. A document with no pages ends here too, because value(0)
        // then yields an empty page.
        return QStringLiteral("<não impresso>");
    }
};

}  // namespace

// Configuracao has no row here. All three templates must still be created and run, printing their
// items with empty text.
TEST_F(BdCabecalhosRelatorio, SemLinhaDeConfiguracaoOsNomesFicamVazios)
{
    TFrmRelTeste mdRel;
    EXPECT_EQ(mdRel.QRLblEmpresa->texto, QString());
    EXPECT_EQ(mdRel.ADOQryConfig.dsMenPromocional, QString());
    EXPECT_EQ(impresso(mdRel.QRMdRel.executa(), QStringLiteral("QRLblEmpresa")), QString());

    TformMDRel3 rel3;
    const DocumentoRelatorio doc3 = rel3.QuickRep1.executa();
    // The item name is streamed into the assertion so that a failure inside the loop says which
    // item it was.
    for (const char* item : {"qrNmEmpresa", "qrEndereco", "qrCNPJ", "QRDBText2", "QRDBText3"})
        EXPECT_EQ(impresso(doc3, QString::fromLatin1(item)), QString()) << item;

    TFrmRelModeloTeste modelo;
    const DocumentoRelatorio doc = modelo.QuickReport.executa();
    EXPECT_EQ(impresso(doc, QStringLiteral("QrlNmEmpresa")), QString());
    EXPECT_EQ(impresso(doc, QStringLiteral("QrlTituloRodape")), QString());
    EXPECT_EQ(doc.titulo, QString());
}

TEST_F(BdCabecalhosRelatorio, ColunasDaConfiguracaoCortadasNaLargura)
{
    // a sibling program may have widened the columns: the report keeps its
    // widths (SQLite's width checks stand aside for the insert)
    if (motor() == Motor::PostgreSQL)
        for (const char* coluna : {"dsMenPromocional", "dsInscricao", "dsCidade"})
            executa(db(), QStringLiteral("ALTER TABLE Configuracao ALTER COLUMN %1 TYPE VARCHAR(100)")
                              .arg(QString::fromLatin1(coluna)));
    else
        executa(db(), QStringLiteral("PRAGMA ignore_check_constraints = ON"));
    // The phrase has 19 characters and is padded with 41 x's to 60, ten more than the report
    // keeps.
    const QString sessenta = QStringLiteral("Promoção de terça: ").leftJustified(60, u'x');
    Consulta(db())
        .sql(QStringLiteral("INSERT INTO Configuracao (cdConfiguracao, nmEmpresa, dsMenPromocional, dsPrazoOrcamento, "
                            "dsEndereco, dsCGC, dsInscricao, dsCidade) VALUES (1, 'PIZZARIA BOA MASSA', :m, '15 Dias', "
                            "'Rua das Flores, 100', '12345678000195', :i, :c)"))
        .bind(QStringLiteral(":m"), sessenta)
        .bind(QStringLiteral(":i"), QStringLiteral("12345678901234567890"))
        .bind(QStringLiteral(":c"), QStringLiteral("Governador Valadares - MG"))
        .exec();
    // The checks were switched off only on SQLite and are switched back on before the reports are
    // created, so just that one insert escapes them.
    if (motor() == Motor::SQLite) executa(db(), QStringLiteral("PRAGMA ignore_check_constraints = OFF"));
    TFrmRelTeste r;
    // Reading cuts each long value to its width: 60 characters become 50, the 20 digits of
    // dsInscricao become 18, and the 25 characters of dsCidade become 20, which drops " - MG".
    EXPECT_EQ(r.ADOQryConfig.dsMenPromocional, sessenta.left(50));
    EXPECT_EQ(r.ADOQryConfig.nmEmpresa, QStringLiteral("PIZZARIA BOA MASSA"));
    EXPECT_EQ(r.ADOQryConfig.dsPrazoOrcamento, QStringLiteral("15 Dias"));
    EXPECT_EQ(r.ADOQryConfig.dsEndereco, QStringLiteral("Rua das Flores, 100"));
    EXPECT_EQ(r.ADOQryConfig.dsCgc, QStringLiteral("12345678000195"));
    EXPECT_EQ(r.ADOQryConfig.dsInscricao, QStringLiteral("123456789012345678"));
    EXPECT_EQ(r.ADOQryConfig.dsCidade, QStringLiteral("Governador Valadares"));
    EXPECT_EQ(r.QRLblEmpresa->texto, QStringLiteral("PIZZARIA BOA MASSA"));
}

TEST_F(BdCabecalhosRelatorio, ModeloLeONomeDaLojaACadaExecucao)
{
    loja(QStringLiteral("PIZZARIA BOA MASSA"));
    gUsuarioLogado = QStringLiteral("MARIA");
    // This report is created before the store is renamed and is run only afterwards, to show that
    // it keeps the name it read at creation.
    TFrmRelTeste mdRel;
    TFrmRelModeloTeste modelo;
    modelo.QrlTitulo->texto = QStringLiteral("Pedidos Efetuados");
    modelo.QrlPeriodo->texto = QStringLiteral("Período: 01/04/2025 a 05/04/2025");
    // This text is there to be overwritten: running the model puts the store name in the footer
    // title, while QrlTitulo and QrlPeriodo print as assigned.
    modelo.QrlTituloRodape->texto = QStringLiteral("Relatório X");

    DocumentoRelatorio doc = modelo.QuickReport.executa();
    EXPECT_EQ(impresso(doc, QStringLiteral("QrlTituloRodape")), QStringLiteral("PIZZARIA BOA MASSA"));
    EXPECT_EQ(doc.titulo, QStringLiteral("PIZZARIA BOA MASSA"));
    // The run also writes the store name to the report's own print title, not just to the document
    // it returns.
    EXPECT_EQ(modelo.QuickReport.tituloImpressao, QStringLiteral("PIZZARIA BOA MASSA"));
    EXPECT_EQ(TextoRelatorio::de(doc), QStringLiteral("=== página 1 ===\n"
                                                      "[QRBand1] PIZZARIA BOA MASSA | Emissão: | 05/04/2025\n"
                                                      "[QRBand1] Pedidos Efetuados | Usuário: | MARIA\n"
                                                      "[QRBand1] Período: 01/04/2025 a 05/04/2025 | Página: | 1\n"
                                                      "[QRBand2] Vesk Vizeruvo - Versão 0,0 | PIZZARIA BOA MASSA\n"));

    // another workstation renames the store between two runs
    QSqlDatabase outra = outraConexao(QStringLiteral("outra"));
    // The update goes through a second connection, so the new name can only reach the model if it
    // queries the table again on its next run.
    Consulta(outra).sql(QStringLiteral("UPDATE Configuracao SET nmEmpresa = 'CANTINA DO ZÉ'")).exec();
    doc = modelo.QuickReport.executa();
    EXPECT_EQ(impresso(doc, QStringLiteral("QrlNmEmpresa")), QStringLiteral("CANTINA DO ZÉ"));
    EXPECT_EQ(impresso(doc, QStringLiteral("QrlTituloRodape")), QStringLiteral("CANTINA DO ZÉ"));
    EXPECT_EQ(doc.titulo, QStringLiteral("CANTINA DO ZÉ"));
    // TFrmMdRel read it when it was created
    EXPECT_EQ(impresso(mdRel.QRMdRel.executa(), QStringLiteral("QRLblEmpresa")), QStringLiteral("PIZZARIA BOA MASSA"));
    // A report created after the rename prints the new name, so the old one above comes from the
    // time of creation and not from a value shared between reports.
    EXPECT_EQ(impresso(TFrmRelTeste().QRMdRel.executa(), QStringLiteral("QRLblEmpresa")), QStringLiteral("CANTINA DO ZÉ"));
}

TEST_F(BdCabecalhosRelatorio, VersaoNoRodape)
{
    loja(QStringLiteral("PIZZARIA BOA MASSA"));
    // The version prints with a decimal comma and one decimal place: 0 gives 0,0, 1.5 stays 1,5
    // and 2.75 is rounded to 2,8.
    const struct {
        double versao;
        const char* texto;
    } casos[] = {{0, "Vesk Vizeruvo - Versão 0,0"}, {1.5, "Vesk Vizeruvo - Versão 1,5"}, {2.75, "Vesk Vizeruvo - Versão 2,8"}};
    TFrmRelModeloTeste modelo;
    for (const auto& c : casos) {
        // One model serves all the cases because the version is read on each run, not when the
        // model is created.
        gVersaoSistema = c.versao;
        EXPECT_EQ(impresso(modelo.QuickReport.executa(), QStringLiteral("QrlSistemaVersao")), QString::fromUtf8(c.texto));
    }
}

TEST_F(BdCabecalhosRelatorio, ModeloSemLinhasTemCabecalhoERodapeEmCadaPagina)
{
    loja(QStringLiteral("PIZZARIA BOA MASSA"));
    TFrmRelModeloTeste modelo;
    DocumentoRelatorio doc = modelo.QuickReport.executa();
    ASSERT_EQ(doc.paginas.size(), 1);
    // With no detail rows the page holds just two bands, the heading first and the footer last.
    ASSERT_EQ(doc.paginas[0].bandas.size(), 2);
    EXPECT_EQ(doc.paginas[0].bandas[0].nome, QStringLiteral("QRBand1"));
    EXPECT_EQ(doc.paginas[0].bandas[1].nome, QStringLiteral("QRBand2"));
    // A4: the footer ends at 297 - 10 mm
    EXPECT_NEAR(doc.paginas[0].bandas[1].retangulo.bottom(), 287, 1e-6);

    // The rows are added to the model already used above, so its second run must lay the pages out
    // afresh.
    for (int i = 1; i <= 60; ++i) modelo.AdoQryConsulta.adiciona({i});
    doc = modelo.QuickReport.executa();
    // (297 - 20 - 22 - 5,5) / 6 = 41 rows a page
    ASSERT_EQ(doc.paginas.size(), 2);
    for (int p = 0; p < 2; ++p) {
        EXPECT_EQ(doc.paginas[p].bandas.first().nome, QStringLiteral("QRBand1"));
        EXPECT_EQ(doc.paginas[p].bandas.last().nome, QStringLiteral("QRBand2"));
        // The 60 rows split into 41 and 19. With heading and footer on both pages, that makes 43
        // bands on the first and 21 on the second.
        EXPECT_EQ(doc.paginas[p].bandas.size(), 2 + (p == 0 ? 41 : 19));
    }
    // The page number is checked in the text dump because impresso looks only at the first page.
    EXPECT_TRUE(TextoRelatorio::de(doc).contains(QStringLiteral("Página: | 2\n")));
}

TEST_F(BdCabecalhosRelatorio, ErroDoBancoTerminaACriacaoOuAExecucao)
{
    TFrmRelModeloTeste modelo;  // reads nothing until it runs
    // The table is dropped after the model exists, so the model's failure can only come from
    // running it. The other two templates already fail in their constructors.
    executa(db(), QStringLiteral("DROP TABLE Configuracao"));
    EXPECT_THROW(TFrmRelTeste(), ErroBanco);
    EXPECT_THROW(TformMDRel3(), ErroBanco);
    EXPECT_THROW(modelo.QuickReport.executa(), ErroBanco);
    // The answer rejects any dialog the preview might open, so the test cannot stop to wait for a
    // user.
    Dialogos::instalaRespondedor([](QDialog*) { return int(QDialog::Rejected); });
    EXPECT_THROW(modelo.QuickReport.previa(), ErroBanco);
}
