// The records a product save writes beside the product row, on a real
// database: the additional codes, the FCI code, the fiscal-description
// history, the price-change record, DUNEK's sale by factor and the barcode
// exits.
#include "ProdutosCadastroBanco.h"

#include "fixtures/FalhaForcada.h"
#include "platform/Datas.h"
#include "platform/Moeda.h"
#include "platform/Transacao.h"
#include "products/DAOLateraisProduto.h"

#include <QGroupBox>
#include <QTableWidget>
#include <ostream>

namespace {

// The FCI field as an empty mask shows and stores it.
const QString kFCIVazio = QStringLiteral("        -    -    -    -            ");

// One period of a fiscal description.
struct PeriodoSped {
    QDate inicio;
    QDate fim;
    QString descricao;
    bool operator==(const PeriodoSped&) const = default;
};
void PrintTo(const PeriodoSped& p, std::ostream* os)
{
    *os << p.inicio.toString(Qt::ISODate).toStdString() << ".." << p.fim.toString(Qt::ISODate).toStdString() << " "
        << p.descricao.toStdString();
}

class BdFrmCdProdutoLaterais : public BancoProdutos {
protected:
    void falha(const char* tabela, const char* evento) { FalhaForcada::em(db(), motor(), tabela, evento); }
    void semFalha(const char* tabela, const char* evento) { FalhaForcada::retira(db(), motor(), tabela, evento); }

    // The list on the code and the product on the data tab, as a double click shows it.
    static void mostraProduto(TFrmCdProduto& j, int codigo)
    {
        j.PgCtrolMdCadastro->setCurrentWidget(j.TBSheetMdCadastroConsulta);
        pesquisa(j, QStringLiteral("Código"), QString::number(codigo));
        j.DBGrid1DblClick();
        ASSERT_EQ(j.EdtCodProd->text(), QString::number(codigo));
    }

    static void celulas(TFrmCdProduto& j, const QStringList& codigos)
    {
        for (int c = 0; c < j.SgCodigos->columnCount(); ++c)
            j.SgCodigos->setItem(0, c, new QTableWidgetItem(c < codigos.size() ? codigos[c] : QString()));
    }

    QStringList codigosGravados(int produto)
    {
        Consulta q(db());
        q.sql(QStringLiteral("SELECT cdAdicional FROM CodAdicional WHERE cdProduto = :P ORDER BY cdAdicional"))
            .bind(QStringLiteral(":P"), produto)
            .exec();
        QStringList l;
        while (q.next()) l << q.valor(0).toString();
        return l;
    }

    void codigoAdicional(int produto, const char* codigo)
    {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO CodAdicional (cdProduto, cdAdicional) VALUES (:P, :C)"))
            .bind(QStringLiteral(":P"), produto)
            .bind(QStringLiteral(":C"), QString::fromLatin1(codigo))
            .exec();
    }

    // The periods of the product's fiscal descriptions, oldest first.
    QList<PeriodoSped> historico(int produto)
    {
        Consulta q(db());
        q.sql(QStringLiteral("SELECT dtIni, dtFim, dsDescricao FROM PRODUTO_ALT_SPED WHERE cdProduto = :P "
                             "ORDER BY dtIni"))
            .bind(QStringLiteral(":P"), produto)
            .exec();
        QList<PeriodoSped> l;
        while (q.next())
            l << PeriodoSped{q.data(QStringLiteral("dtIni")), q.data(QStringLiteral("dtFim")),
                             q.texto(QStringLiteral("dsDescricao"))};
        return l;
    }

    // Leaves the field for the next control that takes the focus, as Tab would.
    static void sai(QLineEdit* campo)
    {
        campo->setFocus();
        QApplication::processEvents();
        QWidget* w = campo->nextInFocusChain();
        while (w != campo && !(w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)))
            w = w->nextInFocusChain();
        w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    static bool alterado(const RespostasMensagem& r) { return r.ultimoTexto() == u"Produto alterado com sucesso!"; }
};

// A new product: seven codes with the first equal to the last stop the save
// with the warning and write nothing; once told apart, each code is stored,
// a pasted one of 25 characters as its first 20, and the empty mask of the
// FCI field beside them.
TEST_F(BdFrmCdProdutoLaterais, CodigosAdicionaisDeUmProdutoNovo)
{
    RespostasMensagem respostas;
    respostas.respostas.enqueue(QMessageBox::Ok);  // the data tab of an empty list
    auto j = abre();
    novoPreenchido(*j);
    celulas(*j, {"A1", "A2", "A3", "A4", "A5", "A6", "A1"});
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Existem códigos adicionais iguais!"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Atenção"));
    EXPECT_EQ(respostas.exibidas.last().icone, Mensagem::Icone::Aviso);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Produto"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CodAdicional"), 0);
    EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Novo});

    const QString colado = QStringLiteral("1234567890123456789012345");
    celulas(*j, {"A1", "", "A3", colado});
    respostas.respostas.enqueue(QMessageBox::No);  // no similar one after it
    clica(j->BtnMdSalvar);
    ASSERT_EQ(conta("SELECT COUNT(*) FROM Produto"), 1) << respostas.ultimoTexto().toStdString();
    EXPECT_EQ(codigosGravados(1), (QStringList{colado.left(20), "A1", "A3"}));
    EXPECT_EQ(escalar("SELECT cdControleFCI FROM FCI WHERE cdProduto = 1").toString(), kFCIVazio);
}

// A new product whose FCI row fails is not saved at all: no product, no
// codes, no audit row.
TEST_F(BdFrmCdProdutoLaterais, FalhaDoFciDesfazOProdutoNovo)
{
    RespostasMensagem respostas;
    respostas.respostas.enqueue(QMessageBox::Ok);  // the data tab of an empty list
    auto j = abre();
    novoPreenchido(*j);
    celulas(*j, {"A1"});
    falha("FCI", "INSERT");
    clica(j->BtnMdSalvar);
    EXPECT_TRUE(respostas.ultimoTexto().startsWith(QStringLiteral("Inclusão cancelada\r")))
        << respostas.ultimoTexto().toStdString();
    for (const char* tabela : {"Produto", "CodAdicional", "ItePromocao", "LogEventos", "FCI"})
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(tabela))), 0) << tabela;
}

// An alteration replaces the stored codes by the grid's: a failure later in
// the save leaves the former ones; blank cells are dropped, the others kept
// untrimmed; a grid emptied leaves no row.
TEST_F(BdFrmCdProdutoLaterais, CodigosAdicionaisDeUmaAlteracao)
{
    produto({7, "AGUA"});
    codigoAdicional(7, "ANTIGO1");
    codigoAdicional(7, "ANTIGO2");
    RespostasMensagem respostas;
    auto j = abre();
    mostraProduto(*j, 7);
    EXPECT_EQ(j->SgCodigos->item(0, 0)->text(), QStringLiteral("ANTIGO2"));
    EXPECT_FALSE(j->SgCodigos->isEnabled());
    clica(j->BtnMdAlterar);
    EXPECT_TRUE(j->SgCodigos->isEnabled());

    celulas(*j, {"NOVO", "   ", " B2 "});
    falha("LogEventos", "INSERT");  // the audit row, written after the codes
    clica(j->BtnMdSalvar);
    EXPECT_TRUE(respostas.ultimoTexto().startsWith(QStringLiteral("Produto não pode ser alterado!\r")))
        << respostas.ultimoTexto().toStdString();
    EXPECT_EQ(codigosGravados(7), (QStringList{"ANTIGO1", "ANTIGO2"}));

    semFalha("LogEventos", "INSERT");
    clica(j->BtnMdSalvar);
    ASSERT_TRUE(alterado(respostas)) << respostas.ultimoTexto().toStdString();
    EXPECT_EQ(codigosGravados(7), (QStringList{" B2 ", "NOVO"}));

    clica(j->BtnMdAlterar);
    celulas(*j, {});
    clica(j->BtnMdSalvar);
    ASSERT_TRUE(alterado(respostas)) << respostas.ultimoTexto().toStdString();
    EXPECT_TRUE(codigosGravados(7).isEmpty());
}

// A cell holding 20 characters takes no character, not even Backspace; one
// of 19 takes the twentieth.
TEST_F(BdFrmCdProdutoLaterais, CelulaCheiaRecusaTeclas)
{
    produto({7, "AGUA"});
    RespostasMensagem respostas;
    auto j = abre();
    mostraProduto(*j, 7);
    clica(j->BtnMdAlterar);
    j->PgCtrolDadosProdutos->setCurrentWidget(j->TbSheetMdEspecificacao);
    const auto edita = [&](const QString& texto) -> QLineEdit* {
        celulas(*j, {texto});
        j->SgCodigos->setCurrentCell(0, 0);
        j->SgCodigos->editItem(j->SgCodigos->item(0, 0));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (editor) editor->end(false);
        return editor;
    };
    const QString vinte = QStringLiteral("ABCDEFGHIJKLMNOPQRST");
    QLineEdit* editor = edita(vinte);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("Z"));
    QTest::keyClick(editor, Qt::Key_Backspace);
    EXPECT_EQ(editor->text(), vinte);
    QTest::keyClick(editor, Qt::Key_Escape);

    editor = edita(vinte.left(19));
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("ZY"));
    EXPECT_EQ(editor->text(), vinte.left(19) + QStringLiteral("Z"));
}

// The FCI field by the CST's origin, at the load and when the fields open:
// 3, 5 and 8 show the stored code, editable and in the tab order; any other
// origin clears it, read-only on the information colour.
TEST_F(BdFrmCdProdutoLaterais, CampoFciPelaOrigem)
{
    struct Caso {
        const char* cst;
        bool aberto;
    };
    const Caso casos[] = {{"000", false}, {"300", true}};
    const QString codigo = QStringLiteral("ABCDEF01-2345-6789-ABCD-EF0123456789");
    sql("INSERT INTO ClFiscal (cdCodigo, cdClassificacao) VALUES (1, '22021000')");
    for (const Caso& c : casos) {
        sql("DELETE FROM FCI");
        sql("DELETE FROM ItePromocao");
        sql("DELETE FROM Produto");
        produto({7, "AGUA"});
        Consulta(db())
            .sql(QStringLiteral("UPDATE Produto SET dsSituacaoTributaria = :C, cdClassificacaoFiscal = 1"))
            .bind(QStringLiteral(":C"), QString::fromLatin1(c.cst))
            .exec();
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO FCI (cdProduto, cdControleFCI) VALUES (7, :F)"))
            .bind(QStringLiteral(":F"), codigo)
            .exec();
        RespostasMensagem respostas;
        auto j = abre();
        mostraProduto(*j, 7);
        for (bool alterando : {false, true}) {
            if (alterando) clica(j->BtnMdAlterar);
            QLineEdit* f = j->edtCdControleFCI;
            EXPECT_EQ(f->displayText(), c.aberto ? codigo : kFCIVazio) << c.cst << alterando;
            EXPECT_EQ(f->isReadOnly(), !c.aberto) << c.cst << alterando;
            EXPECT_EQ(f->focusPolicy(), c.aberto ? Qt::StrongFocus : Qt::ClickFocus) << c.cst << alterando;
            EXPECT_EQ(f->palette().color(QPalette::Base),
                      j->palette().color(c.aberto ? QPalette::Base : QPalette::ToolTipBase))
                << c.cst << alterando;
        }
    }
}

// Leaving the FCI field with only its first group typed warns and takes the
// focus back; leaving it untouched or complete does not; G to Z are refused.
TEST_F(BdFrmCdProdutoLaterais, SaidaDoCampoFci)
{
    produto({7, "AGUA"});
    sql("UPDATE Produto SET dsSituacaoTributaria = '300'");
    RespostasMensagem respostas;
    auto j = abre();
    mostraProduto(*j, 7);
    clica(j->BtnMdAlterar);
    j->PgCtrolDadosProdutos->setCurrentWidget(j->TabSheetInfoTributaria);
    QLineEdit* f = j->edtCdControleFCI;
    const int antes = int(respostas.exibidas.size());
    sai(f);
    EXPECT_EQ(respostas.exibidas.size(), antes);

    f->setFocus();
    f->setCursorPosition(0);
    QTest::keyClicks(f, QStringLiteral("gZ"));
    EXPECT_EQ(f->displayText(), kFCIVazio);
    QTest::keyClicks(f, QStringLiteral("ab12cd34"));
    EXPECT_EQ(f->displayText(), QStringLiteral("AB12CD34-    -    -    -            "));
    sai(f);
    ASSERT_EQ(respostas.exibidas.size(), antes + 1);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("O código de controle da FCI deve possuir 32 caracteres!"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Atenção"));
    EXPECT_EQ(QApplication::focusWidget(), f);

    f->setCursorPosition(9);
    QTest::keyClicks(f, QStringLiteral("0123456789ABCDEF01234567"));
    sai(f);
    EXPECT_EQ(respostas.exibidas.size(), antes + 1);
}

// A product saved without a code stores the empty mask; saved again it
// writes nothing; a code typed then moves the mask into cdControleFCIOLD.
TEST_F(BdFrmCdProdutoLaterais, GravacaoDoFci)
{
    produto({7, "AGUA"});
    RespostasMensagem respostas;
    auto j = abre();
    mostraProduto(*j, 7);
    clica(j->BtnMdAlterar);
    clica(j->BtnMdSalvar);
    ASSERT_TRUE(alterado(respostas)) << respostas.ultimoTexto().toStdString();
    EXPECT_EQ(escalar("SELECT cdControleFCI FROM FCI WHERE cdProduto = 7").toString(), kFCIVazio);
    EXPECT_TRUE(escalar("SELECT cdControleFCIOLD FROM FCI WHERE cdProduto = 7").isNull());

    falha("FCI", "INSERT");
    falha("FCI", "UPDATE");
    clica(j->BtnMdAlterar);
    clica(j->BtnMdSalvar);
    EXPECT_TRUE(alterado(respostas)) << respostas.ultimoTexto().toStdString();
    semFalha("FCI", "INSERT");
    semFalha("FCI", "UPDATE");

    sql("UPDATE Produto SET dsSituacaoTributaria = '300'");
    mostraProduto(*j, 7);
    clica(j->BtnMdAlterar);
    QLineEdit* f = j->edtCdControleFCI;
    f->setFocus();
    f->setCursorPosition(0);
    QTest::keyClicks(f, QStringLiteral("abcdef0123456789abcdef0123456789"));
    clica(j->BtnMdSalvar);
    ASSERT_TRUE(alterado(respostas)) << respostas.ultimoTexto().toStdString();
    EXPECT_EQ(escalar("SELECT cdControleFCI FROM FCI WHERE cdProduto = 7").toString(),
              QStringLiteral("ABCDEF01-2345-6789-ABCD-EF0123456789"));
    EXPECT_EQ(escalar("SELECT cdControleFCIOLD FROM FCI WHERE cdProduto = 7").toString(), kFCIVazio);
}

// The fiscal description's periods, the server clock set for each
// alteration: the first change closes the period since 14/07/2011, a second
// change on the same day rewrites it, a later one adds the days between; an
// unchanged description writes nothing; a failure after the history in the
// same save leaves none.
TEST_F(BdFrmCdProdutoLaterais, HistoricoDaDescricaoFiscal)
{
    const QDate inicio(2011, 7, 14);
    struct Caso {
        QDate servidor;
        const char* descricao;
        QList<PeriodoSped> periodos;
    };
    const QList<Caso> casos = {
        {{2024, 3, 10}, "AGUA MINERAL", {{inicio, {2024, 3, 9}, "AGUA"}}},
        {{2024, 3, 10}, "AGUA MINERAL 500ML", {{inicio, {2024, 3, 9}, "AGUA MINERAL"}}},
        {{2024, 3, 15},
         "AGUA 500ML",
         {{inicio, {2024, 3, 9}, "AGUA MINERAL"}, {{2024, 3, 10}, {2024, 3, 14}, "AGUA MINERAL 500ML"}}},
        {{2024, 3, 20},
         "AGUA 500ML",
         {{inicio, {2024, 3, 9}, "AGUA MINERAL"}, {{2024, 3, 10}, {2024, 3, 14}, "AGUA MINERAL 500ML"}}},
    };
    produto({7, "AGUA"});
    RespostasMensagem respostas;
    auto j = abre();
    mostraProduto(*j, 7);
    bool primeira = true;
    for (const Caso& c : casos) {
        relogioEm(QDateTime(c.servidor, QTime(10, 0)));
        clica(j->BtnMdAlterar);
        j->EdtNotaFiscal->setText(QString::fromLatin1(c.descricao));
        if (primeira) {
            falha("FCI", "INSERT");  // written after the history
            clica(j->BtnMdSalvar);
            EXPECT_TRUE(respostas.ultimoTexto().startsWith(QStringLiteral("Produto não pode ser alterado!")));
            EXPECT_TRUE(historico(7).isEmpty());
            semFalha("FCI", "INSERT");
            primeira = false;
        }
        clica(j->BtnMdSalvar);
        ASSERT_TRUE(alterado(respostas)) << c.descricao << respostas.ultimoTexto().toStdString();
        EXPECT_EQ(historico(7), c.periodos) << c.descricao;
    }
}

// Another workstation changed the description earlier today: its period
// ending yesterday takes this change's former description, no second one.
TEST_F(BdFrmCdProdutoLaterais, HistoricoDeOutraEstacaoNoMesmoDia)
{
    produto({7, "AGUA"});
    relogioEm(QDateTime(QDate(2024, 3, 10), QTime(10, 0)));
    RespostasMensagem respostas;
    auto j = abre();
    mostraProduto(*j, 7);
    clica(j->BtnMdAlterar);
    {
        const QSqlDatabase outra = outraConexao(QStringLiteral("outraEstacaoHistorico"));
        Transacao t(outra);
        TDAOLateraisProduto::GravarHistoricoDescricaoSped(outra, 7, QStringLiteral("AGUA ANTES"), QDate(2024, 3, 10));
        t.commit();
    }
    j->EdtNotaFiscal->setText(QStringLiteral("AGUA NOSSA"));
    clica(j->BtnMdSalvar);
    ASSERT_TRUE(alterado(respostas)) << respostas.ultimoTexto().toStdString();
    const QList<PeriodoSped> esperado = {{QDate(2011, 7, 14), QDate(2024, 3, 9), QStringLiteral("AGUA")}};
    EXPECT_EQ(historico(7), esperado);
}

// The price-change record of an alteration from 10,00 to 12,00: old and new
// retail price, the user and the start-up date, whether the product had a
// row or not (its other prices kept); a failure of that write leaves the
// product as it was.
TEST_F(BdFrmCdProdutoLaterais, RegistroDaAlteracaoDePreco)
{
    for (bool tinhaLinha : {false, true}) {
        sql("DELETE FROM alteracaoPreco");
        sql("DELETE FROM LogEventos");
        sql("DELETE FROM ItePromocao");
        sql("DELETE FROM Produto");
        produto({7, "AGUA"});
        if (tinhaLinha)
            sql("INSERT INTO alteracaoPreco (cdProduto, vlPrecoAtacadoAntigo, vlPrecoAtacadoNovo, cdPessoaAtacado, "
                "vlPrecoVarejoAntigo, vlPrecoVarejoNovo) VALUES (7, 8, 9, 3, 1, 2)");
        RespostasMensagem respostas;
        auto j = abre();
        mostraProduto(*j, 7);
        clica(j->BtnMdAlterar);
        j->EdtValor->setText(QStringLiteral("12,00"));
        // the record's write is an insert that updates the row it finds
        falha("alteracaoPreco", "INSERT");
        clica(j->BtnMdSalvar);
        EXPECT_TRUE(respostas.ultimoTexto().startsWith(QStringLiteral("Produto não pode ser alterado!\r")))
            << tinhaLinha << respostas.ultimoTexto().toStdString();
        EXPECT_EQ(Moeda::deVariant(escalar("SELECT vlPreco FROM Produto")), Moeda::inteiro(10)) << tinhaLinha;
        EXPECT_EQ(conta("SELECT COUNT(*) FROM LogEventos"), 0) << tinhaLinha;
        semFalha("alteracaoPreco", "INSERT");

        clica(j->BtnMdSalvar);
        ASSERT_TRUE(alterado(respostas)) << tinhaLinha << respostas.ultimoTexto().toStdString();
        Consulta q(db());
        q.sql(QStringLiteral("SELECT * FROM alteracaoPreco WHERE cdProduto = 7")).exec();
        ASSERT_TRUE(q.next()) << tinhaLinha;
        EXPECT_EQ(q.moeda(QStringLiteral("vlPrecoVarejoAntigo")), Moeda::inteiro(10)) << tinhaLinha;
        EXPECT_EQ(q.moeda(QStringLiteral("vlPrecoVarejoNovo")), Moeda::inteiro(12)) << tinhaLinha;
        EXPECT_EQ(q.inteiro(QStringLiteral("cdPessoaVarejo")), 7) << tinhaLinha;
        EXPECT_EQ(q.data(QStringLiteral("dtAlteracaoVarejo")), kStartup) << tinhaLinha;
        EXPECT_EQ(q.nulo(QStringLiteral("vlPrecoAtacadoNovo")), !tinhaLinha) << tinhaLinha;
        if (tinhaLinha) {
            EXPECT_EQ(q.moeda(QStringLiteral("vlPrecoAtacadoNovo")), Moeda::inteiro(9));
        }
        EXPECT_FALSE(q.next());
    }
}

// The old price is the one stored when the alteration is saved: another
// workstation's change since the load is what this one replaces.
TEST_F(BdFrmCdProdutoLaterais, PrecoAntigoDeOutraEstacao)
{
    produto({7, "AGUA"});
    RespostasMensagem respostas;
    auto j = abre();
    mostraProduto(*j, 7);
    clica(j->BtnMdAlterar);
    Consulta(outraConexao(QStringLiteral("outraEstacaoPreco")))
        .sql(QStringLiteral("UPDATE Produto SET vlPreco = 11 WHERE cdProduto = 7"))
        .exec();
    j->EdtValor->setText(QStringLiteral("12,00"));
    clica(j->BtnMdSalvar);
    ASSERT_TRUE(alterado(respostas)) << respostas.ultimoTexto().toStdString();
    EXPECT_EQ(Moeda::deVariant(escalar("SELECT vlPrecoVarejoAntigo FROM alteracaoPreco")), Moeda::inteiro(11));
    EXPECT_EQ(Moeda::deVariant(escalar("SELECT vlPrecoVarejoNovo FROM alteracaoPreco")), Moeda::inteiro(12));
}

class BdFrmCdProdutoFator : public BdFrmCdProdutoLaterais {
protected:
    void SetUp() override
    {
        BdFrmCdProdutoLaterais::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        gFlagEmpresa = QStringLiteral("DUNEK");
        sql("UPDATE Grupo SET vlFator = 3.5");
        produto({7, "AGUA"});
        sql("UPDATE Produto SET nrPeso = 2");
    }

    // The factor group as the report tab shows it, from the "SPED" page.
    static void mostraFator(TFrmCdProduto& j)
    {
        mostraProduto(j, 7);
        j.PgCtrolDadosProdutos->setCurrentWidget(j.TbShtSped);
        j.PgCtrolMdCadastro->setCurrentWidget(j.TBSheetMdCdRelatorio);
    }
};

// Factor 2 and the group's multiplier 3,5 show the price 7,00; saving
// writes the purchase factor, the sale factor and both prices, with its
// audit row, and brings the data page back in display mode.
TEST_F(BdFrmCdProdutoFator, MostraEGravaOFator)
{
    RespostasMensagem respostas;
    auto j = abre();
    EXPECT_FALSE(j->GBFator->isHidden());
    mostraFator(*j);
    EXPECT_EQ(j->Edit14->text(), QStringLiteral("7"));
    EXPECT_EQ(j->Edit15->text(), QStringLiteral("AGUA"));
    EXPECT_EQ(j->EdtGrupo->text(), QStringLiteral("1 | BEBIDAS"));
    EXPECT_EQ(j->EdtSubGrupo->text(), QStringLiteral("1 | REFRIGERANTES"));
    EXPECT_EQ(j->EdtFatorVenda->text(), QStringLiteral("2,00000"));
    EXPECT_EQ(j->EdtMultiplicador->text(), QStringLiteral("3,500"));
    EXPECT_TRUE(j->EdtMultiplicador->isReadOnly());
    EXPECT_EQ(j->EdtPVFator->text(), QStringLiteral("7,00"));
    EXPECT_EQ(j->EdtFatorCompra->text(), QString());

    clica(j->BtnMdAlterar);
    j->EdtFatorCompra->setText(QStringLiteral("12"));
    clica(j->BtnMdSalvar);
    ASSERT_EQ(respostas.ultimoTexto(), QStringLiteral("Alteração Ok!"));
    Consulta p(db());
    p.sql(QStringLiteral("SELECT Fator_Compra, nrPeso, vlPreco, vlAtacado FROM Produto WHERE cdProduto = 7")).exec();
    ASSERT_TRUE(p.next());
    EXPECT_EQ(p.texto(QStringLiteral("Fator_Compra")), QStringLiteral("12"));
    EXPECT_EQ(p.real(QStringLiteral("nrPeso")), 2.0);
    EXPECT_EQ(p.moeda(QStringLiteral("vlPreco")), Moeda::inteiro(7));
    EXPECT_EQ(p.moeda(QStringLiteral("vlAtacado")), Moeda::inteiro(7));
    EXPECT_TRUE(escalar("SELECT dsEvento FROM LogEventos")
                    .toString()
                    .startsWith(QStringLiteral("Alteração de fator/multiplicador de produto. (")));
    EXPECT_EQ(escalar("SELECT dsLancamento FROM LogEventos").toString().trimmed(), QStringLiteral("7"));
    EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Padrao});
    EXPECT_EQ(j->PgCtrolMdCadastro->currentWidget(), j->TBSheetMdCadastroDados);
    EXPECT_TRUE(j->EdtDescricao->isReadOnly());
}

// A failure of the audit row rolls the factor's update back: the user sees
// only that it failed.
TEST_F(BdFrmCdProdutoFator, FalhaDoFatorNaoMudaNada)
{
    RespostasMensagem respostas;
    auto j = abre();
    mostraFator(*j);
    clica(j->BtnMdAlterar);
    j->EdtFatorCompra->setText(QStringLiteral("12"));
    falha("LogEventos", "INSERT");
    clica(j->BtnMdSalvar);
    ASSERT_GE(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Erro ao alterar o produto."));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Erro"));
    EXPECT_EQ(Moeda::deVariant(escalar("SELECT vlPreco FROM Produto")), Moeda::inteiro(10));
    EXPECT_TRUE(escalar("SELECT Fator_Compra FROM Produto").isNull());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM LogEventos"), 0);
}

// Leaving the sale factor: a negative or unreadable factor becomes 0; the
// price is the factor times the multiplier, in the price's decimals.
TEST_F(BdFrmCdProdutoFator, SaidaDoFatorDeVenda)
{
    struct Caso {
        const char* digitado;
        const char* fator;
        const char* preco;
    };
    const Caso casos[] = {{"-2", "0,000", "0,00"}, {"x", "0,000", "0,00"}, {"1,5", "1,500", "5,25"}};
    RespostasMensagem respostas;
    auto j = abre();
    mostraFator(*j);
    // the group is on the data tab, which the report tab hides
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
    j->PgCtrolDadosProdutos->setCurrentWidget(j->TbShtSped);
    for (const Caso& c : casos) {
        j->EdtFatorVenda->setText(QString::fromLatin1(c.digitado));
        sai(j->EdtFatorVenda);
        EXPECT_EQ(j->EdtFatorVenda->text(), QString::fromLatin1(c.fator)) << c.digitado;
        EXPECT_EQ(j->EdtPVFator->text(), QString::fromLatin1(c.preco)) << c.digitado;
    }
}

// Leaving the barcodes: a scale code is no GTIN; seven characters not
// starting with 2 bring the scale message alone; other codes are checked as
// GTINs in an "Atenção" box, and the field keeps what was typed.
TEST_F(BdFrmCdProdutoLaterais, SaidaDosCodigosDeBarras)
{
    struct Caso {
        const char* codigo;
        const char* mensagem;  // nullptr: none
        const char* titulo;
    };
    const Caso casos[] = {
        {"2123456", nullptr, nullptr},
        {"1234567",
         "O código de barras com 7 caracteres no caso de código de balança, tem que começar com o número 2 (dois)!",
         "Vesk Vizeruvo"},
        {"7891234567895", nullptr, nullptr},
        {"7891234567890", "", "Atenção"},
    };
    produto({7, "AGUA"});
    RespostasMensagem respostas;
    auto j = abre();
    mostraProduto(*j, 7);
    clica(j->BtnMdAlterar);
    for (QLineEdit* campo : {j->EdtCodFabrica, j->EdtcEAN}) {
        for (const Caso& c : casos) {
            const QString codigo = QString::fromLatin1(c.codigo);
            // the scale rule is the unit's barcode's: the entry's checks every code as a GTIN
            const bool balanca = campo == j->EdtCodFabrica;
            const int antes = int(respostas.exibidas.size());
            campo->setText(codigo);
            sai(campo);
            EXPECT_EQ(campo->text(), codigo) << c.codigo;
            const bool gtinValido = codigo != u"7891234567890" && codigo.size() != 7;
            const bool espera = balanca ? c.mensagem != nullptr : !gtinValido;
            ASSERT_EQ(respostas.exibidas.size(), antes + (espera ? 1 : 0))
                << c.codigo << " " << campo->objectName().toStdString();
            if (!espera) continue;
            const Mensagem::Exibida& m = respostas.exibidas.last();
            if (balanca && *c.mensagem) {
                EXPECT_EQ(m.texto, QString::fromUtf8(c.mensagem));
                EXPECT_EQ(m.icone, Mensagem::Icone::Nenhum);
            } else {
                EXPECT_EQ(m.titulo, QStringLiteral("Atenção")) << c.codigo;
                EXPECT_FALSE(m.texto.isEmpty());
            }
        }
    }
    j->EdtcEAN->clear();
    j->EdtcEAN->setFocus();
    QTest::keyClicks(j->EdtcEAN, QStringLiteral("78a9"));
    EXPECT_EQ(j->EdtcEAN->text(), QStringLiteral("789"));
}

}  // namespace
