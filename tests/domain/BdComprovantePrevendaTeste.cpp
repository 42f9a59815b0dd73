/*
 * Compares the receipt texts of pre-sales and quotes, as built by TNEGPrevenda and by the older
 * TNEGLoja, with golden files. The fixture stores one shop configuration and document 500 with two
 * lines, and a test then changes the columns or ini keys that choose the variant it wants to see.
 * Since whole texts are compared, a change to the rows, the configuration or the clock in the
 * set-up shows up in many golden files at once. The remaining tests check single values: the cut
 * of the promotional message, zero discounts, the issuer's heading, absent documents and the net
 * total.
 */
#include "PrevendasBanco.h"
#include "domain/ConfiguracaoPrevenda.h"
#include "domain/NEGLoja.h"
#include "domain/NEGPrevenda.h"
#include "fixtures/Referencias.h"
#include "platform/Erros.h"

#include <QRegularExpression>

// The receipt texts of a pre-sale or quote, each compared whole with its
// golden file. Line breaks inside a line show as <CR> and <LF>.
class BdComprovantePrevenda : public PrevendasBanco {
protected:
    void SetUp() override
    {
        PrevendasBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The workstation's clock is fixed because the golden files are compared whole, and a date
        // or time taken from the real clock would differ on each run.
        relogioDaEstacaoEm(QDateTime(QDate(2026, 12, 17), QTime(14, 5, 9)));
        // The switches that tests alter later (campo_7, dsObsPrevenda,
        // ImprimirComprovanteDetalhado) get a known starting value here, so a test sets just those
        // it is about.
        sql("UPDATE Configuracao SET nmEmpresa = 'Pizzaria Bella', dsEndereco = 'RUA DAS FLORES 120 SALA 4', "
            "dsCGC = '12.345.678/0001-90', dsInscricao = '110.042.490.114', dsBairro = 'CENTRO', dsCEP = '01001000', "
            "campo_8 = 'O', dsOcultaReferencia = 'N', campo_7 = 'N', dsObsPrevenda = NULL, "
            "ImprimirComprovanteDetalhado = 0, ordemImpressaoPreVenda = 4");
        produtoVendido(1, "PIZZA GRANDE CALABRESA & CEBOLA");
        produtoVendido(2, "REFRIGERANTE 2 LITROS");
        sql("UPDATE Produto SET dsReferencia = 'REF-A1', dsPrateleira = 'P1', cdCodigoDic = 'INT-01' WHERE cdProduto = 1");
        sql("UPDATE Produto SET dsReferencia = 'REF-B2', dsPrateleira = 'P2', cdCodigoDic = 'INT-02' WHERE cdProduto = 2");
        endereco(60, "RUA DAS PALMEIRAS", "SANTOS");
        documento(500, "O");
        // The net prices give 2 x 45,00 + 1 x 12,00 = 102,00, the total that the last test
        // expects.
        linha(500, {.linha = 1, .produto = 1, .qtd = 2, .liquido = "45,00", .bruto = "50,00"});
        linha(500, {.linha = 2, .produto = 2, .qtd = 1, .liquido = "12,00", .bruto = "12,00"});
    }
    // Line breaks inside an entry become visible marks before the entries are joined, so a break
    // within one line cannot pass for the end of a line. The loop works on copies and leaves the
    // caller's list as it was.
    static QString comLF(const QStringList& linhas)
    {
        QStringList l;
        for (QString s : linhas) l << s.replace(u'\r', QStringLiteral("<CR>")).replace(u'\n', QStringLiteral("<LF>"));
        return l.join(u'\n') + u'\n';
    }
    // Writes the installation flag that selects a shop's own receipt layout; an empty text stands
    // for the common one.
    void empresa(const QString& flag) { config("campo_19", flag); }
};

TEST_F(BdComprovantePrevenda, OrcamentoDeLojaComumFormaA)
{
    EXPECT_TRUE(ConfereReferencia(comLF(TNEGPrevenda::getComprovantePrevenda(500, false, true, "")),
                                  "prevenda_a_orcamento.txt"));
}

TEST_F(BdComprovantePrevenda, PrevendaFormaBComCnpjDeContato)
{
    // The set-up stored the document as a quote; 'N' in dsImpresso makes it a pre-sale.
    sql("UPDATE Orcamento SET dsImpresso = 'N' WHERE nrOrcamento = 500");
    fisica(60, "12345678909");
    sql("INSERT INTO Telefone (CdTelefone, cdPessoa, nmTelefone) VALUES (1, 60, '11 99999-0000')");
    sql("INSERT INTO Telefone (CdTelefone, cdPessoa, nmTelefone) VALUES (2, 60, '11 3333-4444')");
    // These are the digits of the dsCGC stored in the set-up, without its punctuation.
    ini(ConfiguracaoPrevenda::CnpjContato, "12345678000190");
    GravaIni("Prevenda", "LinhaContato", "Fone (11) 3000-0000 WhatsApp (11) 98888-7777", pasta_.arquivo("Corvane.ini"));
    EXPECT_TRUE(ConfereReferencia(comLF(TNEGPrevenda::getComprovantePrevenda(500, true, true, "EPSON", "")),
                                  "prevenda_b_contato.txt"));
}

TEST_F(BdComprovantePrevenda, RecibosPorInstalacao)
{
    // One receipt variant: a null chaveIni means that no ini key is set, and formaB picks the
    // overload with five arguments instead of four.
    struct Caso {
        const char* arquivo;
        const char* flag;
        int detalhado;
        const char* chaveIni;
        bool formaB;
    };
    const Caso casos[] = {
        {"prevenda_a_crembolt.txt", "CREMBOLT", 0, nullptr, false},
        {"prevenda_a_duas_linhas.txt", "", 1, ConfiguracaoPrevenda::CnpjDuasLinhas, false},
        {"prevenda_b_turpi.txt", "TURPI", 1, nullptr, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo);
        empresa(QString::fromLatin1(c.flag));
        config("ImprimirComprovanteDetalhado", c.detalhado);
        // The cases share one database and one ini file. Without this reset the key written by the
        // second case would still be in force for the third.
        ini(ConfiguracaoPrevenda::CnpjDuasLinhas, "");
        if (c.chaveIni) ini(c.chaveIni, "12345678000190");
        const QStringList l = c.formaB ? TNEGPrevenda::getComprovantePrevenda(500, false, false, "", "")
                                       : TNEGPrevenda::getComprovantePrevenda(500, false, false, "");
        EXPECT_TRUE(ConfereReferencia(comLF(l), QString::fromLatin1(c.arquivo)));
    }
}

TEST_F(BdComprovantePrevenda, FormaDePagamentoEMensagemPromocional)
{
    sql("UPDATE Orcamento SET dsFormatacao = '9' WHERE nrOrcamento = 500");
    sql("INSERT INTO MemoOrcamento (nrOrcamento, dsMemo) VALUES (500, 'Entregar após as 18h')");
    config("campo_7", "S");
    QString mensagem;
    // The letters run from A to Z again and again, so neighbours differ and a character lost or
    // doubled at a cut changes the text.
    for (int i = 0; i < 100; ++i) mensagem += QChar(u'A' + i % 26);
    config("dsObsPrevenda", mensagem);
    // The payment text '3x' is printed just when the third argument is true, even though it is
    // passed in both calls.
    const QStringList semSwitch = TNEGPrevenda::getComprovantePrevenda(500, false, false, "3x");
    EXPECT_FALSE(semSwitch.contains("3x"));
    const QStringList l = TNEGPrevenda::getComprovantePrevenda(500, false, true, "3x");
    EXPECT_TRUE(ConfereReferencia(comLF(l), "prevenda_a_pagamento.txt"));
    // the message in pieces of 43, 43 and 14, none of its characters lost
    const qsizetype n = l.indexOf(mensagem.left(43));
    // Has to stop the test: with n at -1 the indexes below would be wrong.
    ASSERT_GE(n, 0);
    EXPECT_EQ(l[n + 1], mensagem.mid(43, 43));
    EXPECT_EQ(l[n + 2], mensagem.mid(86));
    EXPECT_EQ(l[n] + l[n + 1] + l[n + 2], mensagem);
}

TEST_F(BdComprovantePrevenda, SemDescontoEDocumentoQueFalta)
{
    documento(501, "N");
    // With a gross total of zero there is nothing to take a percentage of, so the receipt must
    // print the discount as 0,00 and leave out the percentage line.
    linha(501, {.linha = 1, .produto = 2, .qtd = 1, .liquido = "0,00", .bruto = "0,00"});
    const QStringList l = TNEGPrevenda::getComprovantePrevenda(501, false, false, "");
    EXPECT_TRUE(l.contains("Desconto.: R$ 0,00"));
    EXPECT_FALSE(l.filter("Desconto.:  %").size());
    // A number without a document raises an error instead of giving an empty receipt.
    try {
        TNEGPrevenda::getComprovantePrevenda(777, false, false, "");
        ADD_FAILURE() << "no error";
    } catch (const Erro& e) {
        EXPECT_EQ(e.texto(), "Pré-venda ou orçamento não encontrado.");
    }
}

TEST_F(BdComprovantePrevenda, CabecalhoDoEmitente)
{
    sql("UPDATE Configuracao SET dsNumero = '120', dsCidade = 'SAO PAULO', dsUf = 'SP', dsTelefone = '1130000000'");
    // The company name is put in capitals, and the street, number and district are joined with
    // commas. The municipal registration keeps its label although no value was set for it here.
    EXPECT_EQ(TNEGPrevenda::retornarCabecalhoEmitente(),
              "</zera><barra_mostrar>0</barra_mostrar><barra_largura>0</barra_largura><barra_altura>0</barra_altura>"
              "<N><ce>PIZZARIA BELLA</ce></N>\n"
              "<ce>CNPJ-12.345.678/0001-90</ce>\n"
              "<ce>I.E-110.042.490.114     Insc. Municipal: </ce>\n"
              "<ce>RUA DAS FLORES 120 SALA 4, 120, CENTRO</ce>\n"
              "<ce>SAO PAULO-SP Fone: 1130000000</ce>\n"
              "</linha_simples>\n");
    sql("UPDATE Configuracao SET dsCGC = '123.456.789-09'");
    EXPECT_TRUE(TNEGPrevenda::retornarCabecalhoEmitente().contains("<ce>CNPJ-123.456.789-09</ce>\n"));
}

// The store facade's older receipt.
TEST_F(BdComprovantePrevenda, ComprovanteDaLojaOrcamentoComum)
{
    EXPECT_TRUE(ConfereReferencia(comLF(TNEGLoja::getComprovantePrevenda(500, false, false)), "loja_orcamento.txt"));
}

TEST_F(BdComprovantePrevenda, ComprovanteDaLojaPrevendaDasko)
{
    empresa("DASKO");
    config("campo_7", "S");
    sql("UPDATE Orcamento SET dsImpresso = 'N', dsFormatacao = '9', dsFPagamento = '3x' WHERE nrOrcamento = 500");
    sql("UPDATE IteOrcamento SET vlPreco = vlDesconto WHERE nrOrcamento = 500");
    sql("UPDATE IteOrcamento SET vlDesconto = 10, vlPreco = 10 WHERE nrOrcamento = 500 AND cdIteLcto = 1");
    const QStringList l = TNEGLoja::getComprovantePrevenda(500, false, true);
    EXPECT_TRUE(ConfereReferencia(comLF(l), "loja_prevenda_dasko.txt"));
    EXPECT_TRUE(l.contains("Desconto.: R$ 0,00"));
    EXPECT_TRUE(l.contains("Desconto em % 0,00"));
    EXPECT_TRUE(l.contains(" 3x"));
    EXPECT_TRUE(l.filter(QRegularExpression("^1      .*   2,00 20,00  $")).size() == 1) << l.join('\n').toStdString();
}

TEST_F(BdComprovantePrevenda, ComprovanteDaLojaDetalhadoTurpi)
{
    empresa("TURPI");
    config("ImprimirComprovanteDetalhado", 1);
    sql("UPDATE Orcamento SET dsImpresso = 'N' WHERE nrOrcamento = 500");
    EXPECT_TRUE(ConfereReferencia(comLF(TNEGLoja::getComprovantePrevenda(500, true, false)), "loja_detalhado_turpi.txt"));
}

TEST_F(BdComprovantePrevenda, LojaSemLinhasNaoDaDocumento)
{
    // The document's header stays, but with its lines marked 'C' the answer is empty, the same as
    // for number 999, which does not exist.
    sql("UPDATE IteOrcamento SET dsSituacao = 'C' WHERE nrOrcamento = 500");
    EXPECT_FALSE(TNEGLoja::getPrevenda(500));
    auto p = TNEGLoja::getPrevenda(999);
    EXPECT_FALSE(p);
}

TEST_F(BdComprovantePrevenda, TotalLiquidoDaLoja)
{
    auto p = TNEGLoja::getPrevenda(500);
    ASSERT_TRUE(p);
    EXPECT_EQ(TNEGLoja::getTotalLiquido(*p), Moeda::inteiro(102));
    // The document's own discount is taken off the sum of the lines: 102,00 less 10% is 91,80.
    p->descontoPercentual = 10;
    EXPECT_EQ(TNEGLoja::getTotalLiquido(*p), Moeda::deTexto("91,80"));
}
