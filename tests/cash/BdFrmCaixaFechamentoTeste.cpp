// The daily closing tab of the cash window on a real database: the
// comparison shown, the saving rule, the save and its failure, the refused
// operator code and when the safe may take the day's balances.
#include "SuprimentosBanco.h"

#include <QApplication>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The tests record entries with lancamento() of the base, open the window on its closing tab, work
// its widgets and then read labels, messages and tables. Entries come before the opening because
// the operator list is filled from the period's entries and escolhe() looks names up in it.
class BdFrmCaixaFechamento : public SuprimentosBanco {
protected:
    // A fiscal-side sale of MARIA today, so that she is listed and the
    // expected money is its value.
    void vendaFiscal(const char* valor, const char* forma = "Dinheiro")
    {
        // Fields not set here keep the defaults of Lancamento, and the tests count on those for
        // the operator, the day and the category.
        Lancamento l;
        l.valor = QString::fromLatin1(valor);
        l.forma = QString::fromLatin1(forma);
        // Flag 'F' puts the entry on the fiscal side of the closing; the back-office entries of
        // the two-sided day carry an empty flag instead.
        l.flag = QStringLiteral("F");
        lancamento(l);
    }
    // 836 is the permission this tab asks for; without it the window would go back to its query
    // tab and the tests would work on a tab that is not current.
    TFrmCaixa& abreFechamento() { return abreNaAba(&TFrmCaixa::TBSheetFechamento, "836"); }
    // findText gives -1 for a name that is not listed, which clears the choice instead of failing,
    // so a missing operator shows up in later checks and not here.
    static void escolhe(TFrmCaixa& j, const QString& nome) { j.ComboBox1->setCurrentIndex(j.ComboBox1->findText(nome)); }
    // setText does not take the focus away, so the exit handler, which formats the amount and
    // compares it with the expected one, is called by hand. A field other than Edit16 is treated
    // as Edit17.
    static void recebe(TFrmCaixa& j, QLineEdit* campo, const QString& texto)
    {
        campo->setText(texto);
        if (campo == j.Edit16)
            j.Edit16Exit();
        else
            j.Edit17Exit();
    }
};

// Cash and cheques are compared by the same rule, so one table of cases runs over both, once with
// each kind as the one that varies.
TEST_F(BdFrmCaixaFechamento, ComparacaoDoRecebidoEmCadaEspecie)
{
    // Equal sales in cash and cheque make both expected balances 100,00, which lets the same
    // received amounts serve both kinds.
    vendaFiscal("100.00");
    vendaFiscal("100.00", "Ch a Vista");
    TFrmCaixa& j = abreFechamento();
    escolhe(j, QStringLiteral("<Todos>"));
    j.Button1->click();
    EXPECT_EQ(j.LblLED->text(), QStringLiteral("100,00"));
    EXPECT_EQ(j.LblLEC->text(), QStringLiteral("100,00"));
    // Ties a received field to its own result and difference labels, and to the field and result
    // of the other kind, which must not react.
    struct Especie {
        QLineEdit* recebido;
        QLabel* resultado;
        QLabel* diferenca;
        QLineEdit* outroRecebido;
        QLabel* outroResultado;
    };
    struct Caso {
        const char* recebido;
        const char* resultado;
        const char* diferenca;
        bool vermelho;
    };
    for (const Especie& e : {Especie{j.Edit16, j.LblDinheiro, j.Label63, j.Edit17, j.LblCheque},
                             Especie{j.Edit17, j.LblCheque, j.Label64, j.Edit16, j.LblDinheiro}}) {
        const std::string especie = e.recebido->objectName().toStdString();
        // The other kind is first made to match its 100,00, so that a change in its label below
        // could come only from the kind being tested.
        recebe(j, e.outroRecebido, QStringLiteral("100,00"));
        // Against 100,00 expected, 112,50 is a surplus of 12,50 and 87,50 a shortage of 12,50: the
        // difference is shown without a sign and the wording gives the direction. The matching
        // case comes last, so it also proves that the red of the shortage is taken off again.
        for (const Caso& c : {Caso{"112,50", "SOBRA DE", "12,50", true}, Caso{"87,50", "FALTA DE", "12,50", true},
                              Caso{"100,00", "Confere", "0,00", false}}) {
            recebe(j, e.recebido, QString::fromLatin1(c.recebido));
            EXPECT_EQ(e.resultado->text(), QString::fromLatin1(c.resultado)) << especie << ' ' << c.recebido;
            EXPECT_EQ(e.diferenca->text(), QString::fromLatin1(c.diferenca)) << especie << ' ' << c.recebido;
            EXPECT_EQ(e.resultado->styleSheet().contains(QStringLiteral("red")), c.vermelho) << especie << ' ' << c.recebido;
            // the other kind is compared on its own
            EXPECT_EQ(e.outroResultado->text(), QStringLiteral("Confere")) << especie << ' ' << c.recebido;
            EXPECT_FALSE(e.outroResultado->styleSheet().contains(QStringLiteral("red"))) << especie;
        }
        // An emptied field is rewritten as 0,00 and compared as zero, so the whole 100,00 is
        // missing.
        recebe(j, e.recebido, QString());
        EXPECT_EQ(e.recebido->text(), QStringLiteral("0,00")) << especie;
        EXPECT_EQ(e.resultado->text(), QStringLiteral("FALTA DE")) << especie;
    }
}

// A day without entries: nothing expected, nothing received, nothing to save.
TEST_F(BdFrmCaixaFechamento, DiaSemLancamentosConfereENaoSalva)
{
    vendaFiscal("100.00");  // of another day below
    TFrmCaixa& j = abreFechamento();
    // The date goes back before the import, so the figures asked for are those of a day with no
    // entry, while MARIA comes from today's sale.
    j.DtData1->setDate(kHoje.addDays(-3));
    escolhe(j, QStringLiteral("MARIA"));
    j.Button1->click();
    // Edit15 is left out because it holds the operator's code, and Edit16 and Edit17 because they
    // are typed, not imported.
    for (QLineEdit* campo : {j.Edit1, j.Edit4, j.Edit5, j.Edit6, j.Edit7, j.Edit8, j.Edit9, j.Edit10, j.Edit11,
                             j.Edit12, j.Edit13, j.Edit14})
        EXPECT_EQ(campo->text(), QStringLiteral("0,00")) << campo->objectName().toStdString();
    for (QLabel* saldo : {j.LblLED, j.LblLEC, j.LblLRD, j.LblLRC})
        EXPECT_EQ(saldo->text(), QStringLiteral("0,00")) << saldo->objectName().toStdString();
    // Zero received against zero expected counts as a match, yet a match is not enough for Save,
    // which stays off while there is no amount.
    recebe(j, j.Edit16, QStringLiteral("0"));
    recebe(j, j.Edit17, QStringLiteral("0"));
    EXPECT_EQ(j.LblDinheiro->text(), QStringLiteral("Confere"));
    EXPECT_EQ(j.LblCheque->text(), QStringLiteral("Confere"));
    EXPECT_FALSE(j.BtnResumo->isEnabled());
}

// The day of the two sides, every operator: each field and balance shown,
// and the safe taking the expected money and cheques as two credits.
TEST_F(BdFrmCaixaFechamento, ImportacaoDeTodosEOCofreComOsDoisLados)
{
    // Category and payment form are read as UTF-8 because "Cartão" has an accent; the other texts
    // are plain ASCII.
    const auto entrada = [&](const char* categoria, const char* forma, const char* tipo, const char* valor,
                             const char* flag, int operador) {
        Lancamento l;
        l.categoria = QString::fromUtf8(categoria);
        l.forma = QString::fromUtf8(forma);
        l.tipo = QString::fromLatin1(tipo);
        l.valor = QString::fromLatin1(valor);
        l.flag = QString::fromLatin1(flag);
        l.operador = operador;
        lancamento(l);
    };
    // the fiscal side at MARIA's printer, the back-office side at JOAO's
    entrada("Venda de Produtos", "Dinheiro", "C", "200.00", "F", kOperador);
    entrada("Venda de Produtos", "Ch a Vista", "C", "30.00", "F", kOperador);
    entrada("Abertura", "Dinheiro", "C", "50.00", "F", kOperador);
    entrada("Suprimento", "Cheque", "C", "10.00", "F", kOperador);
    entrada("Sangria", "Dinheiro", "D", "80.00", "F", kOperador);
    entrada("Sangria", "Ch a Prazo", "D", "5.00", "F", kOperador);
    // This withdrawal of 15, the card sale of 40 and the fiscal receipt of 12 reach none of the
    // fields or balances checked below, nor does the back-office cheque payment of 45. They are
    // here to prove that they are left out.
    entrada("Sangria", "Retiradas", "D", "15.00", "F", kOperador);
    entrada("Venda de Produtos", "Cartão", "C", "40.00", "F", kOperador);
    entrada("Recebimento de Contas", "Dinheiro", "C", "12.00", "F", kOperador);
    entrada("Suprimento Retaguarda", "Dinheiro", "C", "40.00", "", kOutroOperador);
    entrada("Sangria", "Dinheiro", "D", "30.00", "", kOutroOperador);
    entrada("Sangria Retaguarda", "Cheque", "D", "25.00", "", kOutroOperador);
    entrada("Recebimento de Contas", "Dinheiro", "C", "60.00", "", kOutroOperador);
    entrada("Recebimento de Contas", "Ch a Prazo", "C", "20.00", "", kOutroOperador);
    entrada("Pagamento de Contas", "Dinheiro", "D", "90.00", "", kOutroOperador);
    entrada("Pagamento de Contas", "Ch a Vista", "D", "45.00", "", kOutroOperador);

    TFrmCaixa& j = abreFechamento();
    escolhe(j, QStringLiteral("<Todos>"));
    j.Button1->click();
    // Fiscal cash is 200 + 50 - 80 = 170 and fiscal cheques 30 + 10 - 5 = 35. On the back-office
    // side Edit11 nets receipts and payments, 60 - 90 = -30, so cash is 40 - 30 - 30 = -20, and
    // cheques are 20 - 25 = -5.
    const std::pair<QWidget*, const char*> esperados[] = {
        {j.Edit8, "200,00"}, {j.Edit7, "30,00"},  {j.Edit1, "50,00"},   {j.Edit4, "10,00"},  {j.Edit5, "80,00"},
        {j.Edit6, "5,00"},   {j.Edit9, "40,00"},  {j.Edit10, "30,00"},  {j.Edit13, "25,00"}, {j.Edit11, "-30,00"},
        {j.Edit14, "20,00"}, {j.Edit12, "0,00"},  {j.LblLED, "170,00"}, {j.LblLEC, "35,00"}, {j.LblLRD, "-20,00"},
        {j.LblLRC, "-5,00"}};
    for (const auto& [campo, texto] : esperados) {
        // The table mixes line edits and labels, which share no text() in QWidget, so the cast
        // finds out which one it has.
        const QString mostrado = qobject_cast<QLineEdit*>(campo) ? qobject_cast<QLineEdit*>(campo)->text()
                                                                 : qobject_cast<QLabel*>(campo)->text();
        EXPECT_EQ(mostrado, QString::fromLatin1(texto)) << campo->objectName().toStdString();
    }
    // The expected amounts join both sides: 170 - 20 = 150 in cash and 35 - 5 = 30 in cheques.
    recebe(j, j.Edit16, QStringLiteral("150"));
    recebe(j, j.Edit17, QStringLiteral("30"));
    EXPECT_EQ(j.LblDinheiro->text(), QStringLiteral("Confere"));
    EXPECT_EQ(j.LblCheque->text(), QStringLiteral("Confere"));

    // click() does nothing on a disabled button, so a button still off has to stop the test here.
    ASSERT_TRUE(j.Button2->isEnabled());
    j.Button2->click();
    EXPECT_EQ(respostas->ultimoTexto(), QStringLiteral("Lançamento confirmado com sucesso!"));
    Consulta q(db());
    // Ordering by dsFlag brings "Cheque" before "Dinheiro", the order in which the loop below
    // expects the two rows.
    q.sql(QStringLiteral("SELECT cdPessoa, dtData, dsHistorico, dsFlag, dsTipo, vlValor FROM MovCaixa ORDER BY dsFlag"))
        .exec();
    for (const auto& [forma, valor] : {std::pair{"Cheque", 30}, std::pair{"Dinheiro", 150}}) {
        ASSERT_TRUE(q.next()) << forma;
        EXPECT_EQ(q.inteiro(QStringLiteral("cdPessoa")), kUsuario) << forma;
        EXPECT_EQ(q.data(QStringLiteral("dtData")), kHoje) << forma;
        EXPECT_EQ(q.texto(QStringLiteral("dsHistorico")), QStringLiteral("Saldo Transp.. de Caixa")) << forma;
        EXPECT_EQ(q.texto(QStringLiteral("dsFlag")), QString::fromLatin1(forma));
        EXPECT_EQ(q.texto(QStringLiteral("dsTipo")), QStringLiteral("C")) << forma;
        EXPECT_EQ(q.moeda(QStringLiteral("vlValor")), Moeda::inteiro(valor)) << forma;
    }
    EXPECT_FALSE(q.next());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE cdOpcao = '8'")), 1);
}

// Save needs both an operator's code and an amount. The test goes through the states missing one
// of them, then saves and reads the row back.
TEST_F(BdFrmCaixaFechamento, RegraESalvamentoDoResumo)
{
    vendaFiscal("100.00");
    TFrmCaixa& j = abreFechamento();
    EXPECT_FALSE(j.BtnResumo->isEnabled());
    // This import runs with no operator chosen and still brings the 100,00 of the sale, as the
    // zero difference below shows.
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
    // Five in cheques is enough to enable Save although the cash field is still zero and neither
    // kind matches.
    recebe(j, j.Edit17, QStringLiteral("5"));
    ASSERT_TRUE(j.BtnResumo->isEnabled());
    recebe(j, j.Edit16, QStringLiteral("90"));
    j.BtnResumo->click();
    EXPECT_EQ(respostas->ultimoTexto(), QStringLiteral("Lançamento confirmado com sucesso!"));
    // After a save the received fields return to zero but the imported 100,00 stays, so the cash
    // comparison now reads as a shortage.
    EXPECT_EQ(j.Edit16->text(), QStringLiteral("0,00"));
    EXPECT_EQ(j.Edit17->text(), QStringLiteral("0,00"));
    EXPECT_FALSE(j.BtnResumo->isEnabled());
    EXPECT_EQ(j.LblDinheiro->text(), QStringLiteral("FALTA DE"));
    Consulta q(db());
    q.sql(QStringLiteral("SELECT * FROM ResumoCaixa")).exec();
    ASSERT_TRUE(q.next());
    // The summary belongs to the chosen operator, unlike the credits of the safe, which carry
    // kUsuario.
    EXPECT_EQ(q.inteiro(QStringLiteral("cdPessoa")), kOperador);
    EXPECT_EQ(q.data(QStringLiteral("dtResumo")), kHoje);
    // Expected and received amounts are stored side by side: 100 against 90 in cash, and nothing
    // against 5 in cheques.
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
    // Renaming the table makes the save fail inside the database while the connection goes on
    // working. The name is put back before the checks because the last one counts the rows of this
    // table.
    executa(db(), QStringLiteral("ALTER TABLE ResumoCaixa RENAME TO ResumoCaixaFora"));
    j.BtnResumo->click();
    executa(db(), QStringLiteral("ALTER TABLE ResumoCaixaFora RENAME TO ResumoCaixa"));
    EXPECT_EQ(respostas->ultimoTitulo(), QStringLiteral("Erro"));
    EXPECT_FALSE(respostas->ultimoTexto().isEmpty());
    // What was typed stays and Save stays enabled, so the user can try again without typing the
    // amounts once more.
    EXPECT_EQ(j.Edit16->text(), QStringLiteral("100,00"));
    EXPECT_TRUE(j.BtnResumo->isEnabled());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ResumoCaixa")), 0);
}

// A code that is no whole number is refused before any statement, by the
// import and by the save alike.
TEST_F(BdFrmCaixaFechamento, CodigoQueNaoENumeroERecusado)
{
    vendaFiscal("100.00");
    TFrmCaixa& j = abreFechamento();
    // "7a" begins with MARIA's code, so a reading that stopped at the first letter would take it
    // for 7.
    j.Edit15->setText(QStringLiteral("7a"));
    recebe(j, j.Edit16, QStringLiteral("100"));
    ASSERT_TRUE(j.BtnResumo->isEnabled());  // the rule only asks for a code

    QStringList instrucoes;
    // The observer goes in after the setup, so that the list holds just the statements caused by
    // the two clicks.
    Consulta::defineObservador([&](const Consulta::Executada& e) { instrucoes << e.sql; });
    for (QPushButton* botao : {j.Button1, j.BtnResumo}) {
        // Cleared before each click, so that the second button cannot pass on the message left by
        // the first.
        respostas->exibidas.clear();
        botao->click();
        EXPECT_EQ(respostas->ultimoTexto(), QStringLiteral("Código do operador inválido!")) << botao->objectName().toStdString();
        EXPECT_EQ(respostas->ultimoTitulo(), QStringLiteral("Atenção"));
    }
    // The observer refers to a local list and must come off before the test ends; taking it off
    // here also keeps the count below out of that list.
    Consulta::defineObservador({});
    EXPECT_TRUE(instrucoes.isEmpty()) << instrucoes.join(u'\n').toStdString();
    EXPECT_EQ(j.LblLED->text(), QStringLiteral("0,00"));
    EXPECT_EQ(j.Edit16->text(), QStringLiteral("100,00"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ResumoCaixa")), 0);
}

// The button of the safe follows the last import: it goes on with an import of everyone and off
// when the date or the operator changes.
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
    // Returning to the imported day is followed by a new import, since the change of date had
    // already turned the button off.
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
    // One row and not two: the day has 100,00 in cash and no cheques, and a kind with nothing
    // expected gets no credit.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MovCaixa")), 1);
    escolhe(j, QStringLiteral("MARIA"));
    EXPECT_FALSE(j.Button2->isEnabled());
}

TEST_F(BdFrmCaixaFechamento, FalhaAoAtualizarOCofreDesfazTudo)
{
    vendaFiscal("100.00");
    // An earlier balance of 5 for the same day. The date in the SQL text has to stay equal to
    // kHoje, or the update would not meet this row.
    executa(db(), QStringLiteral("INSERT INTO MovCaixa (cdPessoa, dtData, dsHistorico, vlValor, dsFlag, dsTipo) "
                                 "VALUES (1, '2026-03-14', 'Saldo Transp.. de Caixa', 5, 'Dinheiro', 'C')"));
    TFrmCaixa& j = abreFechamento();
    escolhe(j, QStringLiteral("<Todos>"));
    j.Button1->click();
    // The update of the safe also records an event in LogEventos. With that table away the log
    // entry fails, and the balance changes have to be undone along with it.
    executa(db(), QStringLiteral("ALTER TABLE LogEventos RENAME TO LogEventosFora"));
    j.Button2->click();
    executa(db(), QStringLiteral("ALTER TABLE LogEventosFora RENAME TO LogEventos"));
    EXPECT_EQ(respostas->ultimoTexto(), QStringLiteral("Não foi possivel salvar os dados!"));
    EXPECT_EQ(respostas->ultimoTitulo(), QStringLiteral("Erro"));
    // the day's old balance is still there, and nothing new
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MovCaixa")), 1);
    // The value tells the old row from a new one, which would hold the 100 just imported; the
    // count alone could not.
    EXPECT_EQ(Moeda::deVariant(escalar(QStringLiteral("SELECT vlValor FROM MovCaixa"))), Moeda::inteiro(5));
}

TEST_F(BdFrmCaixaFechamento, ConsultaDaAbaDeLancamentosDesabilitaOCofre)
{
    vendaFiscal("100.00");
    TFrmCaixa& j = abreFechamento();
    escolhe(j, QStringLiteral("<Todos>"));
    j.Button1->click();
    ASSERT_TRUE(j.Button2->isEnabled());
    // The query of the entries tab sets the closing balances back to zero, so leaving the button
    // on would let the safe take zeros as the day's balances.
    j.ConsultaLancamentos();
    EXPECT_FALSE(j.Button2->isEnabled());
    EXPECT_EQ(j.LblLED->text(), QStringLiteral("0,00"));
}

}  // namespace
