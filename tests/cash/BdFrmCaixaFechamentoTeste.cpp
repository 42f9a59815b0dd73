// The daily closing tab of the cash window on a real database: the
// comparison shown, the saving rule, the save and its failure, the refused
// operator code and when the safe may take the day's balances.
#include "SuprimentosBanco.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

class BdFrmCaixaFechamento : public SuprimentosBanco {
protected:
    // A fiscal-side sale of MARIA today, so that she is listed and the
    // expected money is its value.
    void vendaFiscal(const char* valor)
    {
        Lancamento l;
        l.valor = QString::fromLatin1(valor);
        l.flag = QStringLiteral("F");
        lancamento(l);
    }
    TFrmCaixa& abreFechamento() { return abreNaAba(&TFrmCaixa::TBSheetFechamento, "836"); }
    static void escolhe(TFrmCaixa& j, const QString& nome) { j.ComboBox1->setCurrentIndex(j.ComboBox1->findText(nome)); }
    static void recebe(TFrmCaixa& j, QLineEdit* campo, const QString& texto)
    {
        campo->setText(texto);
        if (campo == j.Edit16)
            j.Edit16Exit();
        else
            j.Edit17Exit();
    }
};

TEST_F(BdFrmCaixaFechamento, ComparacaoDoDinheiroRecebido)
{
    vendaFiscal("100.00");
    TFrmCaixa& j = abreFechamento();
    escolhe(j, QStringLiteral("<Todos>"));
    j.Button1->click();
    EXPECT_EQ(j.LblLED->text(), QStringLiteral("100,00"));
    struct Caso {
        const char* recebido;
        const char* resultado;
        const char* diferenca;
        bool vermelho;
    };
    for (const Caso& c : {Caso{"112,50", "SOBRA DE", "12,50", true}, Caso{"87,50", "FALTA DE", "12,50", true},
                          Caso{"100,00", "Confere", "0,00", false}}) {
        recebe(j, j.Edit16, QString::fromLatin1(c.recebido));
        EXPECT_EQ(j.LblDinheiro->text(), QString::fromLatin1(c.resultado)) << c.recebido;
        EXPECT_EQ(j.Label63->text(), QString::fromLatin1(c.diferenca)) << c.recebido;
        EXPECT_EQ(j.LblDinheiro->styleSheet().contains(QStringLiteral("red")), c.vermelho) << c.recebido;
        // the cheques are compared on their own
        EXPECT_EQ(j.LblCheque->text(), QStringLiteral("Confere"));
    }
    recebe(j, j.Edit16, QString());
    EXPECT_EQ(j.Edit16->text(), QStringLiteral("0,00"));
}

TEST_F(BdFrmCaixaFechamento, RegraESalvamentoDoResumo)
{
    vendaFiscal("100.00");
    TFrmCaixa& j = abreFechamento();
    EXPECT_FALSE(j.BtnResumo->isEnabled());
    j.Button1->click();
    recebe(j, j.Edit16, QStringLiteral("100"));
    // no code: nothing to save under
    EXPECT_FALSE(j.BtnResumo->isEnabled());
    EXPECT_EQ(j.Label63->text(), QStringLiteral("0,00"));
    // the operator's choice runs the rule over amounts back at zero
    escolhe(j, QStringLiteral("MARIA"));
    EXPECT_EQ(j.Edit15->text(), QStringLiteral("7"));
    EXPECT_FALSE(j.BtnResumo->isEnabled());
    EXPECT_EQ(j.Label63->text(), QStringLiteral("0,00"));
    EXPECT_EQ(j.Label64->text(), QStringLiteral("0,00"));
    j.Button1->click();
    recebe(j, j.Edit17, QStringLiteral("5"));
    ASSERT_TRUE(j.BtnResumo->isEnabled());
    recebe(j, j.Edit16, QStringLiteral("90"));
    j.BtnResumo->click();
    EXPECT_EQ(respostas->ultimoTexto(), QStringLiteral("Lançamento confirmado com sucesso!"));
    EXPECT_EQ(j.Edit16->text(), QStringLiteral("0,00"));
    EXPECT_EQ(j.Edit17->text(), QStringLiteral("0,00"));
    EXPECT_FALSE(j.BtnResumo->isEnabled());
    EXPECT_EQ(j.LblDinheiro->text(), QStringLiteral("FALTA DE"));
    Consulta q(db());
    q.sql(QStringLiteral("SELECT * FROM ResumoCaixa")).exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.inteiro(QStringLiteral("cdPessoa")), kOperador);
    EXPECT_EQ(q.data(QStringLiteral("dtResumo")), kHoje);
    EXPECT_EQ(q.moeda(QStringLiteral("VlDinCaixa")), Moeda::inteiro(100));
    EXPECT_EQ(q.moeda(QStringLiteral("VlChequeCaixa")), Moeda());
    EXPECT_EQ(q.moeda(QStringLiteral("VlRecbDin")), Moeda::inteiro(90));
    EXPECT_EQ(q.moeda(QStringLiteral("VlRecbCheque")), Moeda::inteiro(5));
    EXPECT_FALSE(q.next());
}

TEST_F(BdFrmCaixaFechamento, FalhaAoSalvarMantemOQueFoiDigitado)
{
    vendaFiscal("100.00");
    TFrmCaixa& j = abreFechamento();
    escolhe(j, QStringLiteral("MARIA"));
    j.Button1->click();
    recebe(j, j.Edit16, QStringLiteral("100"));
    executa(db(), QStringLiteral("ALTER TABLE ResumoCaixa RENAME TO ResumoCaixaFora"));
    j.BtnResumo->click();
    executa(db(), QStringLiteral("ALTER TABLE ResumoCaixaFora RENAME TO ResumoCaixa"));
    EXPECT_EQ(respostas->ultimoTitulo(), QStringLiteral("Erro"));
    EXPECT_FALSE(respostas->ultimoTexto().isEmpty());
    EXPECT_EQ(j.Edit16->text(), QStringLiteral("100,00"));
    EXPECT_TRUE(j.BtnResumo->isEnabled());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ResumoCaixa")), 0);
}

TEST_F(BdFrmCaixaFechamento, CodigoQueNaoENumeroERecusado)
{
    vendaFiscal("100.00");
    TFrmCaixa& j = abreFechamento();
    j.Edit15->setText(QStringLiteral("7a"));
    j.Button1->click();
    EXPECT_EQ(respostas->ultimoTexto(), QStringLiteral("Código do operador inválido!"));
    EXPECT_EQ(respostas->ultimoTitulo(), QStringLiteral("Atenção"));
    EXPECT_EQ(j.LblLED->text(), QStringLiteral("0,00"));
}

TEST_F(BdFrmCaixaFechamento, CofreSoDepoisDaImportacaoDeTodos)
{
    vendaFiscal("100.00");
    TFrmCaixa& j = abreFechamento();
    escolhe(j, QStringLiteral("<Todos>"));
    EXPECT_FALSE(j.Button2->isEnabled());
    j.Button1->click();
    EXPECT_TRUE(j.Button2->isEnabled());
    j.DtData1->setDate(kHoje.addDays(-1));
    EXPECT_FALSE(j.Button2->isEnabled());
    j.DtData1->setDate(kHoje);
    j.Button1->click();
    // a code typed afterwards only earns the refusal
    j.Edit15->setText(QStringLiteral("7"));
    j.Button2->click();
    EXPECT_EQ(respostas->ultimoTexto(), QStringLiteral("Para atualizar você NÃO deverá selecionar um funcionário na "
                                                       "caixa OPERADOR DE CAIXA.  Selecione <Todos>"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MovCaixa")), 0);
    j.Edit15->clear();
    j.Button2->click();
    EXPECT_EQ(respostas->ultimoTexto(), QStringLiteral("Lançamento confirmado com sucesso!"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MovCaixa")), 1);
    escolhe(j, QStringLiteral("MARIA"));
    EXPECT_FALSE(j.Button2->isEnabled());
}

TEST_F(BdFrmCaixaFechamento, FalhaAoAtualizarOCofreDesfazTudo)
{
    vendaFiscal("100.00");
    executa(db(), QStringLiteral("INSERT INTO MovCaixa (cdPessoa, dtData, dsHistorico, vlValor, dsFlag, dsTipo) "
                                 "VALUES (1, '2026-03-14', 'Saldo Transp.. de Caixa', 5, 'Dinheiro', 'C')"));
    TFrmCaixa& j = abreFechamento();
    escolhe(j, QStringLiteral("<Todos>"));
    j.Button1->click();
    executa(db(), QStringLiteral("ALTER TABLE LogEventos RENAME TO LogEventosFora"));
    j.Button2->click();
    executa(db(), QStringLiteral("ALTER TABLE LogEventosFora RENAME TO LogEventos"));
    EXPECT_EQ(respostas->ultimoTexto(), QStringLiteral("Não foi possivel salvar os dados!"));
    EXPECT_EQ(respostas->ultimoTitulo(), QStringLiteral("Erro"));
    // the day's old balance is still there, and nothing new
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MovCaixa")), 1);
    EXPECT_EQ(Moeda::deVariant(escalar(QStringLiteral("SELECT vlValor FROM MovCaixa"))), Moeda::inteiro(5));
}

TEST_F(BdFrmCaixaFechamento, ConsultaDaAbaDeLancamentosDesabilitaOCofre)
{
    vendaFiscal("100.00");
    TFrmCaixa& j = abreFechamento();
    escolhe(j, QStringLiteral("<Todos>"));
    j.Button1->click();
    ASSERT_TRUE(j.Button2->isEnabled());
    j.ConsultaLancamentos();
    EXPECT_FALSE(j.Button2->isEnabled());
    EXPECT_EQ(j.LblLED->text(), QStringLiteral("0,00"));
}

}  // namespace
