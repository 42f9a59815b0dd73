// Saving an employee who stops being an active salesperson: the questions,
// the replacement-salesperson dialog and the customers it moves, the logins
// deleted with their rights, and a second workstation meanwhile.
#include "FuncionariosBanco.h"


#include <gtest/gtest.h>

namespace {

// Compared whole with the window's message, so a change of one character in the window's wording
// makes these tests fail.
const QString kPerguntaInativo =
    QStringLiteral("Este funcionário está sendo definido como inativo, com isto, caso ele tenha uma senha de acesso ao "
                   "sistema cadastrada a mesma será excluída! Deseja continuar assim mesmo?");

// Role codes 1 and 3 count as salespeople here and 2 does not, which the replacement dialog's list
// confirms. Each test starts with four customers, 101 to 103 on employee 5 and 104 on employee 15.
class BdFrmCdFuncionariosDesativacao : public BancoFuncionarios {
protected:
    void SetUp() override
    {
        BancoFuncionarios::SetUp();
        // A skip or fatal failure in the base SetUp leaves just that function. Without this return
        // the inserts below would still run, against a database that may not have been prepared.
        if (IsSkipped() || HasFatalFailure()) return;
        // 5 is the salesperson of three customers; 15 and 16 could take them, 17 is inactive, 18 a courier
        funcionario({.codigo = 5, .nome = "ANA VENDEDORA", .cargo = 3});
        funcionario({.codigo = 15, .nome = "BRUNO VENDEDOR", .cargo = 1});
        funcionario({.codigo = 16, .nome = "CARLA VENDEDORA", .cargo = 3});
        funcionario({.codigo = 17, .nome = "DORA VENDEDORA", .cargo = 1, .ativo = false});
        funcionario({.codigo = 18, .nome = "EDU MOTOBOY", .cargo = 2});
        for (int c : {101, 102, 103}) cliente(c, 5);
        // This fourth customer keeps the outcomes apart: moving Ana's three to 15 gives 4 there,
        // while moving them to 16 leaves 15 with 1.
        cliente(104, 15);
    }

    // Counts on cdPessoa_1, the column that names the customer's salesperson; cdPessoa in the same
    // table is the customer's own code.
    int clientesDe(int vendedor)
    {
        return Consulta(db())
            .sql(QStringLiteral("SELECT COUNT(*) FROM Cliente WHERE cdPessoa_1 = :V"))
            .bind(QStringLiteral(":V"), vendedor)
            .execEscalar()
            .toInt();
    }
    QString ativoDe(int codigo)
    {
        return Consulta(db())
            .sql(QStringLiteral("SELECT dsAtivo FROM Pessoa WHERE cdPessoa = :C"))
            .bind(QStringLiteral(":C"), codigo)
            .execEscalar()
            .toString();
    }
    // Builds the question as the window must show it. The number fills %1 and the name %2, so
    // swapping the two arg calls would put the name where the count belongs.
    static QString perguntaClientes(int n, const QString& nome)
    {
        return QStringLiteral("Este funcionário está definido como vendedor em %1 clientes.\n"
                              "Deseja substituir o vendedor nos clientes relacionados à %2?\n"
                              "Clique \"Sim\" para fazer a substituição automática ou \"Não\" para fazer a "
                              "substituição manual no cadastro de clientes.")
            .arg(n)
            .arg(nome);
    }
    // Returns the texts in the order shown. Comparing the whole list checks the order of the
    // questions and also that no extra message appeared, which looking at the last text alone
    // would miss.
    static QStringList textos(const RespostasMensagem& r)
    {
        QStringList t;
        for (const Mensagem::Exibida& m : r.exibidas) t << m.texto;
        return t;
    }
};

TEST_F(BdFrmCdFuncionariosDesativacao, VendedorAtivoGravaSemContarClientes)
{
    RespostasMensagem respostas;
    auto j = abre();
    altera(*j, 5);
    j->EdtNome->setText(QStringLiteral("ANA V"));
    clica(j->BtnMdSalvar);
    EXPECT_EQ(textos(respostas), QStringList{QStringLiteral("Alteração Ok!")});
    EXPECT_EQ(clientesDe(5), 3);
}

TEST_F(BdFrmCdFuncionariosDesativacao, NaoEmQualquerPerguntaNaoGravaNadaEFicaEmAlterar)
{
    RespostasMensagem respostas;
    auto j = abre();
    // The first round refuses the inactivity question, so one message is expected. The second
    // accepts it and refuses the question about the customers, so two are expected.
    for (const QMessageBox::StandardButton primeira : {QMessageBox::No, QMessageBox::Yes}) {
        altera(*j, 5);
        j->CkbAtivosD->setChecked(false);
        j->EdtNome->setText(QStringLiteral("OUTRO NOME"));
        respostas.exibidas.clear();
        // In the round that starts with No, the second queued reply is never used. Left in the
        // queue it would answer the first question of the next round and shift the replies.
        respostas.respostas.clear();
        respostas.respostas << primeira << QMessageBox::No;
        clica(j->BtnMdSalvar);
        QStringList esperadas{kPerguntaInativo};
        // The question carries the name as typed, OUTRO NOME, although the stored row still says
        // ANA VENDEDORA.
        if (primeira == QMessageBox::Yes) esperadas << perguntaClientes(3, QStringLiteral("OUTRO NOME"));
        EXPECT_EQ(textos(respostas), esperadas);
        EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Alterar});
        EXPECT_EQ(j->EdtNome->text(), QStringLiteral("OUTRO NOME"));
        EXPECT_EQ(ativoDe(5), QStringLiteral("S"));
        EXPECT_EQ(clientesDe(5), 3);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM LogEventos"), 0);
        // Leaves the alteration, so the next round starts again from the stored employee instead
        // of from the fields changed here.
        clica(j->BtnMdCancelar);
    }
}

TEST_F(BdFrmCdFuncionariosDesativacao, OutroCargoComClientesPerguntaMesmoAtivo)
{
    RespostasMensagem respostas;
    respostas.respostas.enqueue(QMessageBox::No);
    auto j = abre();
    altera(*j, 5);
    // The employee stays active, so the inactivity question is not expected. Leaving a
    // salesperson's role is enough to raise the one about the customers.
    escolhe(j->CbxCargo, QStringLiteral("CAIXA"));
    clica(j->BtnMdSalvar);
    EXPECT_EQ(textos(respostas), QStringList{perguntaClientes(3, QStringLiteral("ANA VENDEDORA"))});
    EXPECT_EQ(conta("SELECT cdCargo FROM Funcionario WHERE cdPessoa = 5"), 3);
}

TEST_F(BdFrmCdFuncionariosDesativacao, DialogoListaSoOsOutrosVendedoresAtivosEExigeEscolha)
{
    RespostasMensagem respostas;
    auto j = abre();
    altera(*j, 5);
    j->CkbAtivosD->setChecked(false);
    QStringList lista;
    QString informacao;
    QStringList vendedorAtual;
    int mensagensNoDialogo = 0;
    // The handler has to be installed before the save is clicked, because the dialog opens and is
    // answered inside that click. The results are copied into locals, so they can still be checked
    // once the dialog is gone.
    respondeDialogo([&](TfrmAlteraVendedor& d) {
        for (int i = 0; i < d.CbxVendedor->count(); ++i) lista << d.CbxVendedor->itemText(i);
        informacao = d.lblInf->text();
        vendedorAtual = {d.Edit1->text(), d.Edit2->text()};
        // The questions asked before the dialog are already in this list. Taking the size before
        // and after the click counts just what the dialog itself said, here 1.
        const qsizetype antes = respostas.exibidas.size();
        d.BtnMdSalvar->click();
        mensagensNoDialogo = int(respostas.exibidas.size() - antes);
        EXPECT_EQ(respostas.ultimoTexto(),
                  QStringLiteral("Por favor selecione um vendedor antes de confimar a alteração."));
        EXPECT_NE(d.result(), int(QDialog::Accepted));
        d.BitBtn1->click();
    });
    clica(j->BtnMdSalvar);
    // Employee 5 is left out as the one being replaced, 17 as inactive and 18 for having role 2.
    EXPECT_EQ(lista, (QStringList{QStringLiteral("BRUNO VENDEDOR"), QStringLiteral("CARLA VENDEDORA")}));
    EXPECT_EQ(informacao, QStringLiteral("Quantidade de clientes afetados com esta mudança: 3"));
    EXPECT_EQ(vendedorAtual, (QStringList{QStringLiteral("ANA VENDEDORA"), QStringLiteral("5")}));
    EXPECT_EQ(mensagensNoDialogo, 1);
    // cancelled: nothing written, still altering
    EXPECT_TRUE(j->cdAlteraVend.isEmpty());
    EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Alterar});
    EXPECT_EQ(clientesDe(5), 3);
    EXPECT_EQ(ativoDe(5), QStringLiteral("S"));
}

TEST_F(BdFrmCdFuncionariosDesativacao, EscolhidoOSubstitutoLevaOsClientesEOFuncionarioFicaInativoSemSenhas)
{
    login(5, "ana", "SENHA-A");
    // Also a login of employee 5, so a deletion by employee code alone would take it along with
    // "ana".
    login(5, "Operadora1", "SENHA-B");
    login(15, "BRUNO", "SENHA-C");
    RespostasMensagem respostas;
    auto j = abre();
    altera(*j, 5);
    j->CkbAtivosD->setChecked(false);
    respondeDialogo([&](TfrmAlteraVendedor& d) {
        escolhe(d.CbxVendedor, QStringLiteral("CARLA VENDEDORA"));
        // Picking a name must fill in the code beside it: CARLA VENDEDORA gives 16, the code the
        // customers are expected to carry after the save.
        EXPECT_EQ(d.EdtCdVendedor->text(), QStringLiteral("16"));
        d.BtnMdSalvar->click();
    });
    clica(j->BtnMdSalvar);
    ASSERT_EQ(respostas.ultimoTexto(), QStringLiteral("Alteração Ok!"));
    EXPECT_EQ(clientesDe(5), 0);
    EXPECT_EQ(clientesDe(16), 3);
    EXPECT_EQ(clientesDe(15), 1);
    EXPECT_EQ(ativoDe(5), QStringLiteral("N"));
    // the login of the user at work survives, in any case; the others go with their rights
    Consulta s(db());
    s.sql(QStringLiteral("SELECT dsNome FROM Senha ORDER BY dsNome")).exec();
    QStringList logins;
    while (s.next()) logins << s.texto(QStringLiteral("dsNome"));
    EXPECT_EQ(logins, (QStringList{QStringLiteral("BRUNO"), QStringLiteral("Operadora1")}));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Permissao WHERE dsNome = 'ana'"), 0);
    // The rights are counted per login: two rows remain for each login that was kept and none for
    // the deleted one, so neither leftovers nor a deletion that is too wide can pass.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Permissao WHERE dsNome = 'Operadora1'"), 2);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Permissao WHERE dsNome = 'BRUNO'"), 2);
    EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Padrao});

    // saved inactive again: asked again, a login added meanwhile deleted again
    login(5, "ANA2", "SENHA-D");
    respostas.exibidas.clear();
    altera(*j, 5);
    EXPECT_FALSE(j->CkbAtivosD->isChecked());
    clica(j->BtnMdSalvar);
    // The question about the customers is missing this time because the first save left employee 5
    // with none. The inactivity question does come back, although the box was already unchecked.
    EXPECT_EQ(textos(respostas), (QStringList{kPerguntaInativo, QStringLiteral("Alteração Ok!")}));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Senha WHERE dsNome = 'ANA2'"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Permissao WHERE dsNome = 'ANA2'"), 0);
}

TEST_F(BdFrmCdFuncionariosDesativacao, FalhaNaAlteracaoMantemASubstituicaoJaConfirmada)
{
    login(5, "ana", "SENHA-A");
    RespostasMensagem respostas;
    auto j = abre();
    altera(*j, 5);
    j->CkbAtivosD->setChecked(false);
    respondeDialogo([&](TfrmAlteraVendedor& d) {
        escolhe(d.CbxVendedor, QStringLiteral("BRUNO VENDEDOR"));
        d.BtnMdSalvar->click();
    });
    // the logins' rights cannot be deleted: the update's last step fails
    executa(db(), QStringLiteral("ALTER TABLE Permissao RENAME TO PermissaoFora"));
    clica(j->BtnMdSalvar);
    // The table gets its name back before the checks, so the database is whole again for the
    // queries that follow.
    executa(db(), QStringLiteral("ALTER TABLE PermissaoFora RENAME TO Permissao"));
    EXPECT_TRUE(respostas.ultimoTexto().startsWith(QStringLiteral("Não foi possivel alterar os dados! ")));
    EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Alterar});
    EXPECT_EQ(ativoDe(5), QStringLiteral("S"));
    // The login survives together with the active flag, which shows that the employee's update is
    // undone as a unit even though the customers stay moved.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Senha WHERE cdPessoa = 5"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM LogEventos"), 0);
    // committed on its own: another workstation already sees the customers moved
    Consulta q(outraConexao(QStringLiteral("segunda")));
    q.sql(QStringLiteral("SELECT COUNT(*) FROM Cliente WHERE cdPessoa_1 = 15")).exec();
    ASSERT_TRUE(q.next());
    // Customer 104 plus the three taken from employee 5. A value of 1 would mean that the
    // replacement had been rolled back with the failed update.
    EXPECT_EQ(q.valor(0).toInt(), 4);
}

}  // namespace
