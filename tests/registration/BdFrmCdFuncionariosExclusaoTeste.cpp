// Deleting an employee, soft or hard, the employees still named elsewhere,
// and the printed list.
#include "FuncionariosBanco.h"

#include "fixtures/Referencias.h"
#include "platform/PreviaRelatorio.h"
#include "registration/DAOCadastroFuncionario.h"
#include "registration/RelFuncionario.h"

#include <gtest/gtest.h>

namespace {

// Three active employees, listed in the order 5, 6, 7. The tests delete the middle one, so a
// window that falls back to the first row can be told apart from one that stays in place.
class BdFrmCdFuncionariosExclusao : public BancoFuncionarios {
protected:
    void SetUp() override
    {
        BancoFuncionarios::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        funcionario({.codigo = 5, .nome = "ANA", .cargo = 4});
        funcionario({.codigo = 6, .nome = "BETO", .cargo = 2});
        funcionario({.codigo = 7, .nome = "CAIO", .cargo = 4});
        // The phone gives employee 6 a row in the fifth table, so a deletion that forgets Telefone
        // leaves a count above zero.
        Consulta(db()).sql(QStringLiteral("INSERT INTO Telefone (CdTelefone, cdPessoa, nmTelefone) VALUES "
                                          "(1, 6, '79 3211-0000')")).exec();
    }

    // Deletes the employee `codigo` from the data tab, answering Yes.
    void exclui(TFrmCdFuncionarios& j, int codigo)
    {
        // The button acts on the employee being shown, so the row has to be selected first. The
        // question is answered Yes as long as no other reply has been queued.
        mostra(j, codigo);
        clica(j.BtnMdExcluir);
    }

    // Adds up the person's rows over the five tables. Employee 6 gives 1 + 1 + 1 + 1 + 1 = 5, so 5
    // means untouched and 0 fully deleted. A table name cannot be a bound value, hence the arg
    // call.
    int linhasDe(int codigo)
    {
        int n = 0;
        for (const char* tabela : {"Pessoa", "P_Fisica", "Endereco", "Telefone", "Funcionario"})
            n += Consulta(db())
                     .sql(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE cdPessoa = :C")
                              .arg(QString::fromLatin1(tabela)))
                     .bind(QStringLiteral(":C"), codigo)
                     .execEscalar()
                     .toInt();
        return n;
    }
};

TEST_F(BdFrmCdFuncionariosExclusao, ExclusaoApagaAsLinhasETelefonesEMostraOPrimeiro)
{
    RespostasMensagem respostas;
    auto j = abre();
    exclui(*j, 6);
    // The confirmation and the result. Being an ASSERT, it also protects the access to element 0
    // below.
    ASSERT_EQ(respostas.exibidas.size(), 2);
    EXPECT_EQ(respostas.exibidas[0].texto, QStringLiteral("Confirma a exclusão deste funcionário?"));
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Funcionário excluído com sucesso!"));
    EXPECT_EQ(linhasDe(6), 0);
    EXPECT_EQ(escalar("SELECT dsEvento FROM LogEventos").toString(), QStringLiteral("Exclusão de funcionário"));
    // The event stores the deleted employee's code as text, the one trace of it left once the rows
    // are gone.
    EXPECT_EQ(escalar("SELECT dsLancamento FROM LogEventos").toString(), QStringLiteral("6"));
    EXPECT_EQ(escalar("SELECT cdOpcao FROM LogEventos").toString(), QStringLiteral("1"));
    EXPECT_EQ(codigosListados(*j), (QList<int>{5, 7}));
    EXPECT_EQ(j->EdtCodigo->text(), QStringLiteral("5"));
    EXPECT_EQ(j->EdtNome->text(), QStringLiteral("ANA"));
}

TEST_F(BdFrmCdFuncionariosExclusao, NaoNaPerguntaNaoApagaNada)
{
    RespostasMensagem respostas;
    respostas.respostas.enqueue(QMessageBox::No);
    auto j = abre();
    exclui(*j, 6);
    EXPECT_EQ(respostas.exibidas.size(), 1);
    // Five rows still there, phone included, so nothing was removed before the question was
    // answered.
    EXPECT_EQ(linhasDe(6), 5);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM LogEventos"), 0);
}

TEST_F(BdFrmCdFuncionariosExclusao, ComSincronizacaoSoFicaInativo)
{
    gSyncProdutoNuvem = true;
    // The soft deletion needs both the switch and a server address. With both set, the same button
    // and the same success message leave the five rows in place and just turn dsAtivo to N.
    gDsIPMaquinaVirtual = QStringLiteral("10.0.0.9");
    RespostasMensagem respostas;
    auto j = abre();
    exclui(*j, 6);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Funcionário excluído com sucesso!"));
    EXPECT_EQ(linhasDe(6), 5);
    EXPECT_EQ(escalar("SELECT dsAtivo FROM Pessoa WHERE cdPessoa = 6").toString(), QStringLiteral("N"));
    EXPECT_EQ(escalar("SELECT dsEvento FROM LogEventos").toString(), QStringLiteral("Exclusão de funcionário"));
    situacao(*j, TDAOCadastroFuncionario::Inativos);
    EXPECT_EQ(codigosListados(*j), QList<int>{6});

    // the synchronisation switched on without its server deletes for good
    gDsIPMaquinaVirtual = QStringLiteral("  ");
    // The list was narrowed to inactive employees above, and 7 is active. It has to be widened
    // before exclui can find him.
    situacao(*j, TDAOCadastroFuncionario::TodasSituacoes);
    exclui(*j, 7);
    EXPECT_EQ(linhasDe(7), 0);
}

TEST_F(BdFrmCdFuncionariosExclusao, FuncionarioAindaCitadoNaoEExcluido)
{
    // Each entry inserts one reference to employee 6 from a different column, so a check missing
    // for any of them fails under that entry's own name.
    const struct {
        const char* caso;
        const char* insercao;
    } casos[] = {
        {"vendedor de um cliente", "INSERT INTO Cliente (cdPessoa, cdPessoa_1) VALUES (900, 6)"},
        {"login", "INSERT INTO Senha (cdPessoa, dsNome, dsSenha) VALUES (6, 'BETO', 'X')"},
        {"atendente de um pedido", "INSERT INTO Orcamento (nrOrcamento, cdPessoa) VALUES (1, 6)"},
        {"garçom de um pedido", "INSERT INTO Orcamento (nrOrcamento, cdGarcom) VALUES (2, 6)"},
        {"operador do caixa", "INSERT INTO Caixa (cdPessoa_1, vlValor) VALUES (6, 10)"},
    };
    RespostasMensagem respostas;
    auto j = abre();
    for (const auto& c : casos) {
        sql(QString::fromLatin1(c.insercao));
        respostas.exibidas.clear();
        // Selects employee 6 again on each round, because the refusal before it left the window on
        // the first row, employee 5.
        exclui(*j, 6);
        EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Você não pode excluir este funcionário!")) << c.caso;
        EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Erro")) << c.caso;
        EXPECT_EQ(linhasDe(6), 5) << c.caso;
        EXPECT_EQ(conta("SELECT COUNT(*) FROM LogEventos"), 0) << c.caso;
        // afterwards the list's first row is shown
        EXPECT_EQ(j->EdtCodigo->text(), QStringLiteral("5")) << c.caso;
        // Emptying the four tables leaves the next case with its own reference alone. Otherwise an
        // earlier row could cause the refusal and hide a column that is not checked.
        for (const char* tabela : {"Cliente", "Senha", "Orcamento", "Caixa"})
            sql(QStringLiteral("DELETE FROM ") + QString::fromLatin1(tabela));
    }
    // The same employee goes once the references are gone, which proves that they were what held
    // him and not something else in his data.
    exclui(*j, 6);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Funcionário excluído com sucesso!"));
}

// A reference another workstation committed a moment ago refuses the deletion.
TEST_F(BdFrmCdFuncionariosExclusao, CitadoPorOutraEstacaoNaoEExcluido)
{
    RespostasMensagem respostas;
    auto j = abre();
    // The employee is on screen before the other connection inserts its order, so the window
    // cannot rely on what it read then and has to look for references when the button is clicked.
    mostra(*j, 6);
    QSqlDatabase outra = outraConexao(QStringLiteral("segunda"));
    {
        Transacao t(outra);
        Consulta(outra).sql(QStringLiteral("INSERT INTO Orcamento (nrOrcamento, cdGarcom) VALUES (1, 6)")).exec();
        t.commit();
    }
    clica(j->BtnMdExcluir);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Você não pode excluir este funcionário!"));
    EXPECT_EQ(linhasDe(6), 5);
}

// Employees with different roles, addresses and situations, so the printed rows differ from each
// other. The clock is fixed because the printout is compared with a stored text, and a running
// clock could change it.
class BdRelFuncionario : public BancoFuncionarios {
protected:
    void SetUp() override
    {
        BancoFuncionarios::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        funcionario({.codigo = 5, .nome = "ANA PAULA", .cargo = 4, .rua = "RUA DAS FLORES, 10", .bairro = "ATALAIA"});
        funcionario({.codigo = 6, .nome = "BETO", .cargo = 2, .cidade = "SÃO PAULO", .uf = "SP"});
        funcionario({.codigo = 7, .nome = "CAIO", .cargo = 1, .ativo = false});
        funcionario({.codigo = 8, .nome = "DANI", .cargo = 4});
        relogioEm(QDateTime(QDate(2025, 4, 5), QTime(20, 15, 30)));
    }
};

TEST_F(BdRelFuncionario, RelatorioDaListaComoEstaNaTela)
{
    RespostasMensagem respostas;
    auto j = abre();
    j->CmbConsulta->setCurrentIndex(TDAOCadastroFuncionario::Codigo);
    // Searching by code with a lone wildcard matches every code, so what is left out of the list
    // is left out by the other filters.
    j->EdtConsulta->setText(QStringLiteral("%"));
    situacao(*j, TDAOCadastroFuncionario::TodasSituacoes);
    // what the list shows: three of the four, in code order
    sql("UPDATE Pessoa SET Ser = 'C' WHERE cdPessoa = 8");
    j->AtualizaQryConsulta();
    ASSERT_EQ(codigosListados(*j), (QList<int>{5, 6, 7}));
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroConsulta);
    ASSERT_TRUE(j->BtnMdImprimir->isEnabled());

    QString texto;
    bool previa = false;
    // The handler sees any dialog the click opens and marks the preview by its type. The text is
    // taken while the preview is still open, and Rejected closes it.
    Dialogos::instalaRespondedor([&](QDialog* d) {
        auto* p = qobject_cast<PreviaRelatorio*>(d);
        if (!p) return int(QDialog::Rejected);
        previa = true;
        texto = TextoRelatorio::de(p->documento());
        return int(QDialog::Rejected);
    });
    clica(j->BtnMdImprimir);
    ASSERT_TRUE(previa);
    EXPECT_TRUE(respostas.exibidas.isEmpty());
    EXPECT_TRUE(ConfereReferencia(texto, QStringLiteral("RelFuncionario.txt")));
}

TEST_F(BdRelFuncionario, PaginaDeitadaCartaComMargensDeDezMilimetros)
{
    TFrmRelFuncionario r;
    EXPECT_EQ(r.QRMdRel.pagina(), QSizeF(279.4, 215.9));
    EXPECT_EQ(r.QRMdRel.margens, QMarginsF(10, 10, 10, 10));
    // the heading's page number ends at the landscape page's right margin
    EXPECT_DOUBLE_EQ(r.QRSysData1->retangulo.right(), 279.4 - 20);
    // Positions are measured from inside the margins: 279.4 mm less 10 on either side leaves 259.4
    // mm, so the line spans the printable width.
    EXPECT_DOUBLE_EQ(r.QRShape1->retangulo.width(), 279.4 - 20);
}

TEST_F(BdRelFuncionario, SemDireitoDeImprimirAcessoNegadoESemRelatorio)
{
    // Of the five positions the last is blank, and that is the one printing depends on. The click
    // still goes through and is answered with the refusal.
    concede(QStringLiteral("XXXX "));
    RespostasMensagem respostas;
    auto j = abre();
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroConsulta);
    bool previa = false;
    Dialogos::instalaRespondedor([&](QDialog*) {
        previa = true;
        return int(QDialog::Rejected);
    });
    clica(j->BtnMdImprimir);
    EXPECT_FALSE(previa);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Acesso Negado!"));
}

}  // namespace
