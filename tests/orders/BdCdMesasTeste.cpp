// The table window on a real database: table 0 made at opening, the list
// and its filters, the saves with their refusals and failures, renumbering
// that carries the orders along, and deletion refused for a table an order
// names.
#include "CadastrosPedidoBanco.h"
#include "orders/FormCdMesas.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// Each test starts with the rights of tag 811. Opening the window adds table 0 when it is missing,
// so the expected lists contain Mesa Virtual even where the test did not insert it. The helpers
// either write Mesa and Orcamento directly or take the window through a whole insertion or up to
// the start of an alteration.
class BdCdMesas : public CadastrosPedidoBanco {
protected:
    void SetUp() override
    {
        CadastrosPedidoBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        concedeTag("811");
    }
    // The number is the key and is given by the test. The default of 0 for EmUso is shown by the
    // window as Livre, and 1 as Ocupada.
    void mesa(int cd, const char* descricao, int emUso = 0)
    {
        Consulta(db())
            .sql("INSERT INTO Mesa (cdMesa, dsMesa, EmUso) VALUES (:m, :d, :u)")
            .bind(":m", cd)
            .bind(":d", QString::fromLatin1(descricao))
            .bind(":u", emUso)
            .exec();
    }
    // Ties an order to a table through cdMesa. The flag varies because orders with either value
    // used here, C or Z, must follow a renumbered table, and one with Z is enough to block a
    // deletion.
    void pedidoDaMesa(int nr, int cdMesa, const char* flag = "C")
    {
        Consulta(db())
            .sql("INSERT INTO Orcamento (nrOrcamento, tipoPedido, cdMesa, dsFlag) VALUES (:n, 'M', :m, :f)")
            .bind(":n", nr)
            .bind(":m", cdMesa)
            .bind(":f", QString::fromLatin1(flag))
            .exec();
    }
    QStringList mesas() { return linhas(QStringLiteral("SELECT cdMesa, dsMesa FROM Mesa ORDER BY cdMesa")); }
    // From the data tab, as the list tab leaves only the navigation.
    static void novaMesa(TFrmCdMesas& j, const char* numero, const char* descricao)
    {
        j.PgCtrolMdCadastro->setCurrentWidget(j.TBSheetMdCadastroDados);
        clica(j.BtnMdNovo);
        QTest::keyClicks(j.EdtCdMesa, QString::fromLatin1(numero));
        QTest::keyClicks(j.EdtDsMesa, QString::fromLatin1(descricao));
        clica(j.BtnMdSalvar);
    }
    // The list's row of the table, shown on the data tab, then Alter.
    static void alteraMesa(TFrmCdMesas& j, int cdMesa)
    {
        // A filter left by an earlier step could hide the wanted table, so it is cleared before
        // the row is looked up.
        j.EdtConsulta->clear();
        const int linha = coluna(j, "cdMesa").indexOf(QString::number(cdMesa));
        // The assertion returns from this helper only. When the table is not listed the test is
        // marked as failed, but the caller carries on with its next line.
        ASSERT_GE(linha, 0);
        // The row must be made current before the change of tab, because the data tab loads
        // whichever row is current at that moment.
        j.DBGrid1->setCurrentIndex(j.ADOQryConsulta->index(linha, 0));
        j.PgCtrolMdCadastro->setCurrentWidget(j.TBSheetMdCadastroDados);
        clica(j.BtnMdAlterar);
    }
};

TEST_F(BdCdMesas, AbrirCriaAMesaVirtualLivreEDeNovoDepoisDeExcluida)
{
    RespostasMensagem respostas;
    {
        // The inner block destroys the first window, so the second one below is a true reopening.
        // The message recorder lives outside it and serves both.
        auto j = abreCadastro<TFrmCdMesas>();
        EXPECT_EQ(mesas(), (QStringList{"0|Mesa Virtual"}));
        EXPECT_EQ(coluna(*j, "Ocupacao"), (QStringList{"Livre"}));
        EXPECT_EQ(j->PgCtrolMdCadastro->currentWidget(), j->TBSheetMdCadastroConsulta);
        EXPECT_FALSE(j->BtnMdNovo->isEnabled());
        EXPECT_TRUE(j->BtnMdProximo->isEnabled());
        j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
        EXPECT_EQ(j->EdtOcupacao->text(), QStringLiteral("Livre"));
        clica(j->BtnMdExcluir);
        ASSERT_EQ(respostas.exibidas.size(), 2);
        EXPECT_EQ(respostas.exibidas[0].texto, QStringLiteral("Confirma a exclusão desta Mesa?"));
        EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Mesa excluída com sucesso!"));
        // Table 0 can be deleted like another and stays away while this window is open; only the
        // next opening brings it back.
        EXPECT_TRUE(mesas().isEmpty());
    }
    auto j = abreCadastro<TFrmCdMesas>();
    EXPECT_EQ(mesas(), (QStringList{"0|Mesa Virtual"}));
}

TEST_F(BdCdMesas, SalvarRecusaOuFalhaSemGravarNada)
{
    mesa(0, "Mesa Virtual");
    mesa(5, "MESA 1");
    // The first three cases are stopped by the window's own checks, with the title Atenção; mesa 1
    // differs from the stored MESA 1 only in case. The last two pass those checks and fail in the
    // save itself, with the title Erro: 5 is already taken as a key, and 1a is not a number. Their
    // descriptions are new, so that the duplicate check does not stop them first.
    const struct {
        const char* numero;
        const char* descricao;
        const char* mensagem;
        const char* titulo;
    } casos[] = {{"", "MESA 9", "Digite o número da mesa!", "Atenção"},
                 {"9", "", "Digite a descrição da mesa! (Ex: Mesa 01)", "Atenção"},
                 {"9", "mesa 1", "Já existe uma mesa cadastrada com essa descrição!", "Atenção"},
                 {"5", "MESA 5", "Erro ao cadastrar mesa!", "Erro"},
                 {"1a", "MESA 1A", "Erro ao cadastrar mesa!", "Erro"}};
    for (const auto& c : casos) {
        RespostasMensagem respostas;
        auto j = abreCadastro<TFrmCdMesas>();
        novaMesa(*j, c.numero, c.descricao);
        ASSERT_EQ(respostas.exibidas.size(), 1) << c.mensagem;
        EXPECT_EQ(respostas.ultimoTexto(), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(respostas.ultimoTitulo(), QString::fromUtf8(c.titulo)) << c.mensagem;
        // what was typed stays, to be saved again
        EXPECT_EQ(j->Status, TipoStatus{Tstatus::Novo}) << c.mensagem;
        EXPECT_EQ(j->EdtCdMesa->text(), QString::fromLatin1(c.numero));
        EXPECT_TRUE(j->BtnMdSalvar->isEnabled());
    }
    EXPECT_EQ(mesas(), (QStringList{"0|Mesa Virtual", "5|MESA 1"}));
}

TEST_F(BdCdMesas, IncluiEDepoisFiltraPorNumeroEDescricao)
{
    mesa(5, "MESA 5");
    mesa(7, "MESA VIP");
    RespostasMensagem respostas;
    auto j = abreCadastro<TFrmCdMesas>();
    novaMesa(*j, "12", "Varanda");
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Mesa cadastrada com sucesso!"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Informação"));
    // The list sorts by number: as text, 12 would come before 5.
    EXPECT_EQ(coluna(*j, "cdMesa"), (QStringList{"0", "5", "7", "12"}));
    EXPECT_EQ(j->Status, TipoStatus{Tstatus::Padrao});

    j->CmbConsulta->setCurrentIndex(0);  // Nº Mesa
    j->EdtConsulta->setText(QStringLiteral("5"));
    EXPECT_EQ(coluna(*j, "cdMesa"), (QStringList{"5"}));
    // A text that is not a number simply lists nothing; the count of one message at the end
    // confirms that no error is shown.
    j->EdtConsulta->setText(QStringLiteral("x"));
    EXPECT_EQ(j->ADOQryConsulta->rowCount(), 0);
    j->CmbConsulta->setCurrentIndex(1);  // Descrição
    // The wildcards are the user's own and the match ignores case, so %vip% finds MESA VIP.
    j->EdtConsulta->setText(QStringLiteral("%vip%"));
    EXPECT_EQ(coluna(*j, "dsMesa"), (QStringList{"MESA VIP"}));
    // as typed: no wildcard added
    j->EdtConsulta->setText(QStringLiteral("MESA"));
    EXPECT_EQ(j->ADOQryConsulta->rowCount(), 0);
    j->EdtConsulta->clear();
    EXPECT_EQ(j->ADOQryConsulta->rowCount(), 4);
    // The single message is the one from the insertion, so none of the filters raised any.
    EXPECT_EQ(respostas.exibidas.size(), 1);
}

TEST_F(BdCdMesas, RenumerarLevaOsPedidosEMantemADescricao)
{
    mesa(5, "MESA 5");
    mesa(7, "MESA 7");
    pedidoDaMesa(100, 5);
    pedidoDaMesa(101, 5, "Z");
    RespostasMensagem respostas;
    auto j = abreCadastro<TFrmCdMesas>();
    alteraMesa(*j, 5);
    // Table 7 exists, so the change is refused and the window stays in alteration. That is why the
    // next number can be tried without clicking Alter again.
    j->EdtCdMesa->setText(QStringLiteral("7"));
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Já existe uma mesa cadastrada com esse número"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Atenção"));
    EXPECT_EQ(j->Status, TipoStatus{Tstatus::Alterar});

    j->EdtCdMesa->setText(QStringLiteral("6"));
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Mesa alterada com sucesso!"));
    EXPECT_EQ(mesas(), (QStringList{"0|Mesa Virtual", "6|MESA 5", "7|MESA 7"}));
    // Both orders moved from 5 to 6 along with the table, the one flagged Z included. Left on 5,
    // they would name a table that no longer exists.
    EXPECT_EQ(linhas(QStringLiteral("SELECT cdMesa FROM Orcamento ORDER BY nrOrcamento")),
              (QStringList{"6", "6"}));

    // another table's description is refused; the number as it was is no clash
    alteraMesa(*j, 6);
    j->EdtDsMesa->setText(QStringLiteral("mesa 7"));
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Já existe uma mesa cadastrada com essa descrição!"));
    j->EdtDsMesa->setText(QStringLiteral("MESA 6"));
    // The description is now free, so only the number can make the save fail. The stored row keeps
    // MESA 5, which shows that the valid new description was not written on its own.
    j->EdtCdMesa->setText(QStringLiteral("6a"));
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Erro ao alterar mesa!"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Erro"));
    EXPECT_EQ(mesas(), (QStringList{"0|Mesa Virtual", "6|MESA 5", "7|MESA 7"}));
}

TEST_F(BdCdMesas, ExcluiSoAMesaQueNenhumPedidoNomeia)
{
    mesa(5, "MESA 5", 1);
    mesa(8, "MESA 8");
    pedidoDaMesa(100, 5, "Z");
    RespostasMensagem respostas;
    auto j = abreCadastro<TFrmCdMesas>();
    // The helper is used here to load the row of the table, and the cancel then leaves the
    // alteration so that the deletion can be clicked.
    alteraMesa(*j, 5);
    clica(j->BtnMdCancelar);
    EXPECT_EQ(j->EdtOcupacao->text(), QStringLiteral("Ocupada"));
    EXPECT_TRUE(j->EdtOcupacao->styleSheet().contains(QStringLiteral("red")));
    clica(j->BtnMdExcluir);
    // Table 5 is both in use and named by an order, but the message speaks of the order. Table 8,
    // deleted further down, is neither.
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Esta mesa não pode ser excluída pois está vinculada a alguma venda!"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Erro"));

    alteraMesa(*j, 8);
    clica(j->BtnMdCancelar);
    EXPECT_TRUE(j->EdtOcupacao->styleSheet().contains(QStringLiteral("lime")));
    clica(j->BtnMdExcluir);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Mesa excluída com sucesso!"));
    EXPECT_EQ(mesas(), (QStringList{"0|Mesa Virtual", "5|MESA 5"}));
    // the list's first row is loaded
    EXPECT_EQ(j->EdtCdMesa->text(), QStringLiteral("0"));
}

TEST_F(BdCdMesas, SemDireitoDaTag811SoCancela)
{
    mesa(5, "MESA 5");
    const Permissoes::Celula faltas[] = {Permissoes::Incluir, Permissoes::Alterar, Permissoes::Excluir};
    for (Permissoes::Celula falta : faltas) {
        // One right is withheld in each round, and the click goes to the button that needs it. The
        // window must stay in its resting state with the fields read-only.
        concedeTag("811", {falta});
        RespostasMensagem respostas;
        auto j = abreCadastro<TFrmCdMesas>();
        j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
        clica(falta == Permissoes::Incluir ? j->BtnMdNovo
                                           : (falta == Permissoes::Alterar ? j->BtnMdAlterar : j->BtnMdExcluir));
        EXPECT_EQ(j->Status, TipoStatus{Tstatus::Padrao}) << falta;
        EXPECT_TRUE(j->EdtCdMesa->isReadOnly()) << falta;
        // For the deletion this also shows that the last message is the denial, and not the
        // question or a success.
        EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Acesso Negado!")) << falta;
    }
    EXPECT_EQ(mesas(), (QStringList{"0|Mesa Virtual", "5|MESA 5"}));
}

// Two workstations give the same number to a new table: the second one is
// refused by the key and keeps what it typed.
TEST_F(BdCdMesas, DuasEstacoesComOMesmoNumero)
{
    RespostasMensagem respostas;
    auto a = abreCadastro<TFrmCdMesas>();
    auto b = abreCadastro<TFrmCdMesas>();
    // With a connection of its own, the second window's save meets the first one's row in the
    // database and not in a shared session.
    b->defineConexao(outraConexao(QStringLiteral("mesa2")));
    a->PgCtrolMdCadastro->setCurrentWidget(a->TBSheetMdCadastroDados);
    b->PgCtrolMdCadastro->setCurrentWidget(b->TBSheetMdCadastroDados);
    clica(a->BtnMdNovo);
    clica(b->BtnMdNovo);
    QTest::keyClicks(a->EdtCdMesa, QStringLiteral("3"));
    QTest::keyClicks(a->EdtDsMesa, QStringLiteral("JANELA"));
    QTest::keyClicks(b->EdtCdMesa, QStringLiteral("3"));
    QTest::keyClicks(b->EdtDsMesa, QStringLiteral("PORTA"));
    clica(a->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Mesa cadastrada com sucesso!"));
    // Both windows began their insertion before either saved. The descriptions differ, so the
    // duplicate description check has nothing to refuse and the repeated number 3 is what makes
    // this save fail.
    clica(b->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Erro ao cadastrar mesa!"));
    EXPECT_EQ(b->Status, TipoStatus{Tstatus::Novo});
    EXPECT_EQ(b->EdtDsMesa->text(), QStringLiteral("PORTA"));
    EXPECT_EQ(mesas(), (QStringList{"0|Mesa Virtual", "3|JANELA"}));
}

}  // namespace
