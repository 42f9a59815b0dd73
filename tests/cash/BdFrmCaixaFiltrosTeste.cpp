// The cash window's filters, the hour window of the installation that counts
// its nights as one period, the search boxes, the order, the search for a
// document and the person picker.
#include "CaixaBanco.h"
#include "cash/ConsultaCaixa.h"
#include "cash/GradeLancamentosCaixa.h"
#include "domain/FrmBuscaBase.h"

#include <QDateEdit>
#include <QInputDialog>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The helpers read the list in a fixed order and count the statements sent to the database, which
// separates the filters that query again from the searches that work on rows already read.
class BdFrmCaixaFiltros : public CaixaBanco {
protected:
    // Sorting by document first makes the result independent of the order of the rows read. It
    // leaves cbxOrdem on that order, which a later check of the order combo has to allow for.
    QStringList documentos()
    {
        janela->cbxOrdem->setCurrentIndex(GradeLancamentosCaixa::PorLancamento);
        return coluna(QStringLiteral("Lançamento"));
    }
    // The observer lives just around f(), since it refers to the local counter and would otherwise
    // outlast it.
    int statements(const std::function<void()>& f)
    {
        int n = 0;
        Consulta::defineObservador([&](const Consulta::Executada&) { ++n; });
        f();
        Consulta::defineObservador({});
        return n;
    }
};

TEST_F(BdFrmCaixaFiltros, CadaFiltroListaSoOsSeusEOsTotaisAcompanham)
{
    lancamento({.valor = QStringLiteral("10.00"), .documento = QStringLiteral("001"), .caixa = QStringLiteral("01")});
    lancamento({.tipo = QStringLiteral("D"), .categoria = QStringLiteral("Sangria"), .valor = QStringLiteral("20.00"),
                .documento = QStringLiteral("002"), .status = QStringLiteral("N"), .caixa = QStringLiteral("07"),
                .turno = 2});
    // There is no document 003, so this entry can enter the invoice category through its own
    // status 'E' alone.
    lancamento({.forma = QStringLiteral("Ch a Vista"), .valor = QStringLiteral("30.00"),
                .documento = QStringLiteral("003"), .status = QStringLiteral("E"), .caixa = QStringLiteral("07"),
                .turno = 2});
    // card documents: one issued as an invoice (a document of status 'F'), one not
    documento(QStringLiteral("004"), kCliente, QStringLiteral("F"));
    lancamento({.forma = QStringLiteral("Cartão"), .valor = QStringLiteral("40.00"), .documento = QStringLiteral("004"),
                .status = QStringLiteral("B"), .turno = 3});
    lancamento({.forma = QStringLiteral("Cartão"), .valor = QStringLiteral("50.00"), .documento = QStringLiteral("005"),
                .status = QStringLiteral("B"), .turno = 3});
    // A document of status 'E' does not make an invoice: 006 must stay out of that category, like
    // 005, which has no document at all.
    documento(QStringLiteral("006"), kCliente, QStringLiteral("E"));
    lancamento({.tipo = QStringLiteral("D"), .forma = QStringLiteral("Cartão"),
                .categoria = QStringLiteral("Pagamento de Contas"), .valor = QStringLiteral("60.00"),
                .documento = QStringLiteral("006"), .status = QStringLiteral("B")});
    TFrmCaixa& j = abre();
    ASSERT_EQ(documentos().size(), 6);

    struct Caso {
        QComboBox* filtro;
        QString item;
        QStringList listados;
        QString creditos, debitos;
    };
    // The totals follow from the six amounts: the debits are 20 + 60 = 80, the credits 10 + 30 +
    // 40 + 50 = 130, and the invoices 30 + 40 = 70 from 003 and 004. Shift 02 and till 07 pick the
    // same two entries, one credit and one debit.
    const Caso casos[] = {
        {j.cbxTipo, QStringLiteral("Débito"), {"002", "006"}, "0,00", "80,00"},
        {j.cbxTipo, QStringLiteral("Crédito"), {"001", "003", "004", "005"}, "130,00", "0,00"},
        {j.cbxTurno, QStringLiteral("02"), {"002", "003"}, "30,00", "20,00"},
        {j.cbxECF, QStringLiteral("07"), {"002", "003"}, "30,00", "20,00"},
        {j.cbxFormaPag, QStringLiteral("Dinheiro"), {"001", "002"}, "10,00", "20,00"},
        {j.cbxCategoria, QStringLiteral("Sangria"), {"002"}, "0,00", "20,00"},
        {j.cbxCategoria, ConsultaCaixa::kCategoriaNotaFiscal, {"003", "004"}, "70,00", "0,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString(c.filtro->objectName() + u' ' + c.item).toStdString());
        c.filtro->setCurrentIndex(c.filtro->findText(c.item));
        EXPECT_EQ(documentos(), c.listados);
        EXPECT_EQ(j.lblTotalCredito->text(), c.creditos);
        EXPECT_EQ(j.lblTotalDebito->text(), c.debitos);
        EXPECT_EQ(j.LblListados->text(), QStringLiteral("Listados --> %1").arg(c.listados.size()));
        // the red frame marks an active filter, never the till's
        EXPECT_EQ(destacado(c.filtro), c.filtro != j.cbxECF);
        // Index 0 takes the filter off. Without it the next case would run on top of this one, and
        // the six rows prove that nothing was left behind.
        c.filtro->setCurrentIndex(0);
        EXPECT_FALSE(destacado(c.filtro));
        EXPECT_EQ(documentos().size(), 6);
    }
}

TEST_F(BdFrmCaixaFiltros, FiltroDeHoraDaInstalacaoConfigurada)
{
    // The hour panel appears when this setting equals the store's gDsCGC. Both are set before the
    // window opens, because the opening chooses the period.
    filtroPorHora(QStringLiteral("12.345.678/0001-99"));
    gDsCGC = QStringLiteral("12.345.678/0001-99");
    const QDate ontem = kHoje.addDays(-1);
    // The moments sit on both edges of the window from 18:00 to 06:00: 18:00:00 is in and 17:59:59
    // out, while the last minute counts whole, so 06:00:59 is in and 06:01:00 out.
    const std::pair<QDateTime, const char*> momentos[] = {
        {QDateTime(ontem, QTime(17, 59, 59)), "FORA 1"}, {QDateTime(ontem, QTime(18, 0, 0)), "DENTRO 1"},
        {QDateTime(kHoje, QTime(6, 0, 59)), "DENTRO 2"},  {QDateTime(kHoje, QTime(6, 1, 0)), "FORA 2"},
        {QDateTime(kHoje, QTime(12, 0, 0)), "FORA 3"}};
    for (const auto& [momento, doc] : momentos)
        lancamento({.documento = QString::fromLatin1(doc), .dia = momento.date(), .momento = momento});
    // written by this system: no moment, so never in the hour window
    lancamento({.documento = QStringLiteral("SEM HORA")});

    RespostasMensagem respostas;
    TFrmCaixa& j = abre();
    EXPECT_EQ(j.DtInicial->date(), ontem);
    EXPECT_EQ(j.DtFinal->date(), kHoje);
    EXPECT_EQ(j.MskEdtHora1->text(), QStringLiteral("18:00"));
    EXPECT_EQ(j.MskEdtHora2->text(), QStringLiteral("06:00"));
    // isVisibleTo asks whether the panel would show if the window did, so the answer does not
    // depend on the window being on screen.
    EXPECT_TRUE(j.pnlFiltroHora->isVisibleTo(&j));
    EXPECT_EQ(documentos(), (QStringList{"DENTRO 1", "DENTRO 2"}));

    // a half-typed hour shows nothing and leaves the list
    j.MskEdtHora2->setText(QStringLiteral("1"));
    EXPECT_TRUE(respostas.exibidas.isEmpty());
    EXPECT_EQ(documentos(), (QStringList{"DENTRO 1", "DENTRO 2"}));
    // Moving the end to 12:00 takes in 06:01:00 and 12:00:00 of today; 17:59:59 of yesterday stays
    // out because the start has not moved.
    j.MskEdtHora2->setText(QStringLiteral("12:00"));
    EXPECT_EQ(documentos(), (QStringList{"DENTRO 1", "DENTRO 2", "FORA 2", "FORA 3"}));
    EXPECT_TRUE(respostas.exibidas.isEmpty());
}

TEST_F(BdFrmCaixaFiltros, SemAConfiguracaoOPeriodoEHojePelaData)
{
    gDsCGC = QStringLiteral("12.345.678/0001-99");
    // Twenty hours of yesterday would fall inside the night window, so this entry shows that the
    // list goes by the date alone when the setting is missing.
    lancamento({.documento = QStringLiteral("ONTEM"), .dia = kHoje.addDays(-1),
                .momento = QDateTime(kHoje.addDays(-1), QTime(20, 0))});
    lancamento({.documento = QStringLiteral("HOJE")});
    {
        TFrmCaixa& j = abre();
        EXPECT_FALSE(j.pnlFiltroHora->isVisibleTo(&j));
        EXPECT_EQ(j.DtInicial->date(), kHoje);
        EXPECT_EQ(documentos(), QStringList{QStringLiteral("HOJE")});
    }
    // another store's tax number, and an empty one against an empty setting
    filtroPorHora(QStringLiteral("99.999.999/0001-99"));
    // The window expression is evaluated before the argument, so janela.get() already gives the
    // window that abre() has just opened.
    EXPECT_FALSE(abre().pnlFiltroHora->isVisibleTo(janela.get()));
    filtroPorHora(QString());
    // Two empty values are equal but must not count as a match, or a store without a tax number
    // would get the hour window.
    gDsCGC = QString();
    EXPECT_FALSE(abre().pnlFiltroHora->isVisibleTo(janela.get()));
}

TEST_F(BdFrmCaixaFiltros, BuscaPorValorEOrdemSemNovaConsulta)
{
    pessoa(101, QStringLiteral("BETO"), QStringLiteral("C"));
    // The accent matters for the order: by character code "Á" comes after "B", while the list must
    // put ÁLVARO before ANA and BETO.
    pessoa(102, QStringLiteral("ÁLVARO"), QStringLiteral("C"));
    lancamento({.valor = QStringLiteral("120.00"), .documento = QStringLiteral("A1"), .pessoa = 101});
    lancamento({.valor = QStringLiteral("9.00"), .documento = QStringLiteral("A2"), .pessoa = kCliente});
    lancamento({.valor = QStringLiteral("12.50"), .documento = QStringLiteral("A3"), .pessoa = 102});
    lancamento({.valor = QStringLiteral("3.00"), .documento = QStringLiteral("B1"), .pessoa = kCliente,
                .dia = kHoje.addDays(-1)});
    TFrmCaixa& j = abre();
    // Changing the date queries again, so it is done before the counting starts.
    j.DtInicial->setDate(kHoje.addDays(-1));
    ASSERT_EQ(j.LblListados->text(), QStringLiteral("Listados --> 4"));

    const int buscaEOrdem = statements([&] {
        // The amounts are ordered as numbers; as text "120,00" would come before "3,00" and
        // "9,00".
        j.cbxOrdem->setCurrentIndex(GradeLancamentosCaixa::PorValor);
        EXPECT_EQ(coluna(QStringLiteral("Valor")), (QStringList{"3,00", "9,00", "12,50", "120,00"}));
        EXPECT_TRUE(destacado(j.cbxOrdem));
        // Order by person works inside each day: the entry of the 13th comes first although ANA
        // would follow ÁLVARO by name alone.
        j.cbxOrdem->setCurrentIndex(GradeLancamentosCaixa::PorPessoa);
        EXPECT_EQ(coluna(QStringLiteral("Pessoa")), (QStringList{"ANA CLIENTE", "ÁLVARO", "ANA CLIENTE", "BETO"}));
        EXPECT_EQ(coluna(QStringLiteral("Data")),
                  (QStringList{"13/03/2026", "14/03/2026", "14/03/2026", "14/03/2026"}));
        // Real key presses go through the filtering of the box. "12" matches the beginning of the
        // amount shown, so 12,50 and 120,00 stay and 9,00 and 3,00 go.
        QTest::keyClicks(j.edtbuscaValor, QStringLiteral("12"));
        EXPECT_EQ(coluna(QStringLiteral("Valor")), (QStringList{"12,50", "120,00"}));
        EXPECT_TRUE(destacado(j.edtbuscaValor));
        // The searches add up and ignore case: among the two amounts left, "be" keeps the one of
        // BETO.
        j.edtBuscaDestinatario->setText(QStringLiteral("be"));
        EXPECT_EQ(coluna(QStringLiteral("Valor")), QStringList{QStringLiteral("120,00")});
        j.edtBuscaDestinatario->clear();
        EXPECT_FALSE(destacado(j.edtBuscaDestinatario));
    });
    EXPECT_EQ(buscaEOrdem, 0);
    // the totals and the count cover every row read
    EXPECT_EQ(j.LblListados->text(), QStringLiteral("Listados --> 4"));
    // 120 + 9 + 12,50 + 3 = 144,50, although the value search still hides two of the four rows.
    EXPECT_EQ(j.lblTotalCredito->text(), QStringLiteral("144,50"));
    // Order by date is the normal state of the combo and carries no mark.
    j.cbxOrdem->setCurrentIndex(GradeLancamentosCaixa::PorData);
    EXPECT_FALSE(destacado(j.cbxOrdem));

    // a key other than an amount's is refused in the value box
    QTest::keyClicks(j.edtbuscaValor, QStringLiteral("x"));
    EXPECT_EQ(j.edtbuscaValor->text(), QStringLiteral("12"));
    QTest::keyClicks(j.edtbuscaRecibo, QStringLiteral("a1"));
    EXPECT_EQ(j.edtbuscaRecibo->text(), QStringLiteral("1"));
}

TEST_F(BdFrmCaixaFiltros, BuscaDeReciboEDeLancamentoPeloComeco)
{
    lancamento({.documento = QStringLiteral("001043"), .recibo = 5501});
    lancamento({.documento = QStringLiteral("001044"), .recibo = 5601});
    lancamento({.documento = QStringLiteral("201043"), .recibo = 55});
    TFrmCaixa& j = abre();
    // "55" matches 5501 and 55 by their beginning and leaves out 5601.
    j.edtbuscaRecibo->setText(QStringLiteral("55"));
    EXPECT_EQ(documentos(), (QStringList{"001043", "201043"}));
    // With the receipt search still on, "0010" removes 201043, which has those digits elsewhere,
    // and 001044 stays out because of its receipt 5601.
    j.edtBuscaLancto->setText(QStringLiteral("0010"));
    EXPECT_EQ(documentos(), QStringList{QStringLiteral("001043")});
    j.edtbuscaRecibo->clear();
    j.edtBuscaLancto->clear();
    EXPECT_EQ(documentos().size(), 3);
}

TEST_F(BdFrmCaixaFiltros, ProcuraLancamentoPoeOCursorNoDocumento)
{
    for (const char* doc : {"001041", "001042", "001043", "001044"})
        lancamento({.documento = QString::fromLatin1(doc)});
    TFrmCaixa& j = abre();
    // Called for its effect: it sorts the grid by document, and the returned list is not needed.
    documentos();
    QString titulo, pergunta;
    // The responder refers to this variable, so assigning it again changes what the next search
    // types.
    QString resposta = QStringLiteral("001043");
    Dialogos::instalaRespondedor([&](QDialog* d) {
        auto* caixa = qobject_cast<QInputDialog*>(d);
        // EXPECT and an early return are used because ASSERT does not compile in a lambda that
        // returns a value.
        EXPECT_NE(caixa, nullptr);
        if (!caixa) return int(QDialog::Rejected);
        titulo = caixa->windowTitle();
        pergunta = caixa->labelText();
        caixa->setTextValue(resposta);
        return int(QDialog::Accepted);
    });
    // The column is given outright because the current cell may be in another column of the same
    // row.
    const auto atual = [&] {
        return j.DBGrid1->model()->index(j.DBGrid1->currentIndex().row(), ConsultaCaixa::Lancamento).data().toString();
    };
    j.ProcuraLanamentos1->trigger();
    EXPECT_EQ(titulo, QStringLiteral("Pesquisar número de lançamento"));
    EXPECT_EQ(pergunta, QStringLiteral("Entre com o número do lançamento para pesquisa!"));
    EXPECT_EQ(atual(), QStringLiteral("001043"));
    // A number that is not listed leaves the cursor where it was.
    resposta = QStringLiteral("999999");
    j.ProcuraLanamentos1->trigger();
    EXPECT_EQ(atual(), QStringLiteral("001043"));
    resposta = QStringLiteral("00104");  // the whole number, not its beginning
    j.ProcuraLanamentos1->trigger();
    EXPECT_EQ(atual(), QStringLiteral("001043"));
    // The responder refers to locals of this test and must be gone before they are.
    Dialogos::removeRespondedor();
    EXPECT_EQ(j.ProcuraLanamentos1->shortcut(), QKeySequence(Qt::Key_F3));
}

TEST_F(BdFrmCaixaFiltros, PessoaEscolhidaNoBotaoVaiParaABuscaDeDestinatario)
{
    pessoa(101, QStringLiteral("BETO FORNECEDOR"), QStringLiteral("F"));
    // the person search lists those with a main address, read with its neighbourhood
    criaBairros();
    // One parameter fills both the person and the address number, so each person gets an address
    // with his own code.
    for (int cd : {kCliente, 101})
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, cdEndereco, nmLogradouro) VALUES (:c, :c, 'RUA A')"))
            .bind(QStringLiteral(":c"), cd)
            .exec();
    lancamento({.documento = QStringLiteral("DA ANA")});
    lancamento({.documento = QStringLiteral("DO BETO"), .pessoa = 101});
    TFrmCaixa& j = abre();
    QString filtro;
    Dialogos::instalaRespondedor([&](QDialog* d) {
        auto* busca = dynamic_cast<TFormBuscaBase*>(d);
        EXPECT_NE(busca, nullptr);
        if (!busca) return int(QDialog::Rejected);
        busca->show();
        // customers and suppliers by name: ANA CLIENTE, then BETO FORNECEDOR
        QTest::keyClick(busca->EdtConsulta, Qt::Key_Down);
        QTest::keyClick(busca->EdtConsulta, Qt::Key_Return);
        // The dialog's own result is returned, so the window receives what the Return key made of
        // the search.
        return busca->result();
    });
    RespostasMensagem respostas;
    j.BtnFornecedor->click();
    Dialogos::removeRespondedor();
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
    EXPECT_EQ(j.edtBuscaDestinatario->text(), QStringLiteral("BETO FORNECEDOR"));
    // The chosen name lands in the search box and filters the list at once, with no further step.
    EXPECT_EQ(documentos(), QStringList{QStringLiteral("DO BETO")});
    EXPECT_EQ(j.BtnFornecedor->toolTip(), QStringLiteral("Pesquisar o Fornecedor"));
}

}  // namespace
