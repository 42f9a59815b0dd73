// The subgroups window on a real database: the groups read once, a move to
// another group taking the old group's products along in the same
// transaction, the required group, the commission read as a number or 0,
// the comanda-app rule, the rights of the groups' item, and deletion guarded
// before and after its question (a product linked from another connection
// meanwhile).
#include "GruposBanco.h"
#include "registration/FrmSubGrupo.h"

#include "fixtures/Referencias.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// The groups' fixture plus the right that opens these windows and a few readers of the SubGrupo
// table. Tests compare whole tables as lists of text rows, so an unexpected extra or changed row
// fails them as well.
class BdFrmSubGrupo : public GruposBanco {
protected:
    // A skip or fatal failure in the base only returns from the base's own SetUp, so it is asked
    // about again here before going on. Item 101 is the one whose rights this window obeys, as
    // DireitosSaoDoItemDosGrupos shows.
    void SetUp() override
    {
        GruposBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        concedeTag("101");
    }
    static std::unique_ptr<TFrmSubGrupo> abre() { return abreCadastro<TFrmSubGrupo>(); }
    // One "code|name|group" text for each subgroup in code order, for instance "4|DOCES|1".
    QStringList subgrupos()
    {
        return linhas(QStringLiteral("SELECT cdSubGrupo, nmSubGrupo, cdGrupo FROM SubGrupo ORDER BY cdSubGrupo"));
    }
    // Shows the subgroup of that code from the list "Todos".
    static void mostraSubGrupo(TFrmSubGrupo& j, int codigo)
    {
        // The filter is widened first, or a subgroup left out by the current one would not be
        // found. The position of the code in the column then serves as the row number.
        j.CmbConsulta->setCurrentText(QStringLiteral("Todos"));
        const QStringList codigos = coluna(j, "Cod_Sub_Grupo");
        const int linha = int(codigos.indexOf(QString::number(codigo)));
        // A missing code gives -1, which must not reach mostraLinha. An ASSERT in a helper leaves
        // the helper only: the calling test is marked as failed but goes on.
        ASSERT_GE(linha, 0);
        mostraLinha(j, linha);
        ASSERT_EQ(j.EdtcdSubGrup->text(), QString::number(codigo));
    }
};

TEST_F(BdFrmSubGrupo, SemGruposAvisaEAbreAssimMesmo)
{
    // The recorder must exist before the window opens, because the warning comes up during the
    // opening itself. The same order holds in the other tests.
    RespostasMensagem respostas;
    auto j = abre();
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_TRUE(respostas.ultimoTexto().startsWith(
        QStringLiteral("Para cadastrar os Sub-Grupos você deverá cadastrar primeiro pelo menos um Grupo!")));
    EXPECT_EQ(respostas.exibidas[0].icone, Mensagem::Icone::Nenhum);
    EXPECT_EQ(j->CbGrupo->count(), 0);
}

// Follows an inclusion from New to the audit row. The window reads its groups once on opening, so
// the combo offers two groups although the table holds three by the time New is pressed.
TEST_F(BdFrmSubGrupo, NovoComGrupoEscolhidoEComissaoEmLetras)
{
    grupo(1, "PIZZAS");
    grupo(2, "BEBIDAS");
    subgrupo(4, "DOCES", 1);
    RespostasMensagem respostas;
    auto j = abre();
    EXPECT_EQ(j->CmbConsulta->currentText(), QStringLiteral("Sub-Grupo"));
    EXPECT_TRUE(j->BtnMdImprimir->isEnabled());
    // a group made after the window opened is not offered
    grupo(3, "LANCHES");
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
    clica(j->BtnMdNovo);
    // The highest code in the table is 4, so New proposes 5.
    EXPECT_EQ(j->EdtcdSubGrup->text(), QStringLiteral("5"));
    EXPECT_EQ(j->EdtComissao->text(), QStringLiteral("0,00"));
    EXPECT_EQ(j->CbGrupo->count(), 2);
    QTest::keyClicks(j->EdtSubGrupo, QStringLiteral("SUCOS"));
    j->CbGrupo->setCurrentText(QStringLiteral("BEBIDAS"));
    EXPECT_EQ(j->EdtCdGrupo->text(), QStringLiteral("2"));
    // The commission is checked when the field loses the focus. It must hold the focus first, so
    // that moving to the name afterwards counts as leaving it; "abc" then turns into "0,00".
    j->EdtComissao->setFocus();
    j->EdtComissao->setText(QStringLiteral("abc"));
    j->EdtSubGrupo->setFocus();
    EXPECT_EQ(j->EdtComissao->text(), QStringLiteral("0,00"));
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));
    EXPECT_EQ(subgrupos(), (QStringList{"4|DOCES|1", "5|SUCOS|2"}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT vlComissao FROM SubGrupo WHERE cdSubGrupo = 5")).value(0).toDouble(), 0.0);
    // In evento, 5 is the subgroup's code and "7" goes to the option column. The user's own 7 is
    // fixed inside evento and is unrelated.
    EXPECT_EQ(eventos(), QStringList{evento("Inclusão de Subgrupo", 5, "7")});
}

TEST_F(BdFrmSubGrupo, GrupoVazioOuInexistenteERecusado)
{
    grupo(1, "PIZZAS");
    subgrupo(4, "DOCES", 1);
    RespostasMensagem respostas;
    auto j = abre();
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
    clica(j->BtnMdNovo);
    QTest::keyClicks(j->EdtSubGrupo, QStringLiteral("SALGADAS"));
    // The combo accepts typed text. A name that matches no group empties the group's code, and the
    // save refuses on that empty code.
    j->CbGrupo->setCurrentText(QStringLiteral("NENHUM"));
    EXPECT_TRUE(j->EdtCdGrupo->text().isEmpty());
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Você não preencheu os campos obrigatórios!"));
    // A refused save leaves the window in inclusion with the focus on the missing field, so the
    // user can correct it and save again.
    EXPECT_EQ(j->Status, TipoStatus{Tstatus::Novo});
    EXPECT_EQ(j->focusWidget(), j->CbGrupo);

    // on alteration too
    clica(j->BtnMdCancelar);
    mostraSubGrupo(*j, 4);
    clica(j->BtnMdAlterar);
    // Drops the chosen item as well as the typed text, so nothing of group 1 is left for the save
    // to fall back on.
    j->CbGrupo->setCurrentIndex(-1);
    j->CbGrupo->setEditText(QString());
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Você não preencheu os campos obrigatórios!"));
    EXPECT_EQ(j->Status, TipoStatus{Tstatus::Alterar});
    EXPECT_EQ(subgrupos(), QStringList{"4|DOCES|1"});
}

TEST_F(BdFrmSubGrupo, MudarDeGrupoLevaOsProdutosDoGrupoAntigo)
{
    grupo(1, "PIZZAS");
    grupo(2, "MASSAS");
    grupo(3, "OUTROS");
    subgrupo(5, "ESPECIAIS", 1);
    // The three products separate the two conditions of the move. Product 1 is in group 1 and
    // subgroup 5 and must follow; product 2 shares only the subgroup and product 3 only the group,
    // so both must stay as they are.
    produto(1, 1, 5);
    produto(2, 3, 5);
    produto(3, 1, 6);
    RespostasMensagem respostas;
    auto j = abre();
    mostraSubGrupo(*j, 5);
    // renamed in its group: no product changes
    clica(j->BtnMdAlterar);
    j->EdtSubGrupo->setText(QStringLiteral("ESPECIAL"));
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Alteração ok!"));
    // The old group is remembered only during an alteration: it is 0 again after the save and
    // becomes 1 when Alterar is pressed on a subgroup of group 1.
    EXPECT_EQ(j->grupo_Old, 0);
    EXPECT_EQ(produtos(), (QStringList{"1|1|5|10,00|10,00", "2|3|5|10,00|10,00", "3|1|6|10,00|10,00"}));

    mostraSubGrupo(*j, 5);
    clica(j->BtnMdAlterar);
    EXPECT_EQ(j->grupo_Old, 1);
    j->CbGrupo->setCurrentText(QStringLiteral("MASSAS"));
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Alteração ok!"));
    EXPECT_EQ(subgrupos(), QStringList{"5|ESPECIAL|2"});
    // Only product 1 changed, from group 1 to group 2. Its subgroup and prices are untouched.
    EXPECT_EQ(produtos(), (QStringList{"1|2|5|10,00|10,00", "2|3|5|10,00|10,00", "3|1|6|10,00|10,00"}));
    // Each save left one row, the plain renaming included; the moved product adds none of its own.
    EXPECT_EQ(eventos(), (QStringList{evento("Alteração de Subgrupo", 5, "7"), evento("Alteração de Subgrupo", 5, "7")}));
}

// The audit row fails after the subgroup and its products moved: all stays.
TEST_F(BdFrmSubGrupo, FalhaAoMudarDeGrupoDeixaTudoComoEstava)
{
    grupo(1, "PIZZAS");
    grupo(2, "MASSAS");
    subgrupo(5, "ESPECIAIS", 1);
    produto(1, 1, 5);
    RespostasMensagem respostas;
    auto j = abre();
    mostraSubGrupo(*j, 5);
    clica(j->BtnMdAlterar);
    j->CbGrupo->setCurrentText(QStringLiteral("MASSAS"));
    // With LogEventos renamed, the audit write fails inside the transaction and takes the earlier
    // updates back with it. The table returns right after the click, before anything else needs
    // it.
    semAuditoria();
    clica(j->BtnMdSalvar);
    comAuditoria();
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Não é possivel Alterar !"));
    // The window keeps the alteration and the new choice on screen while the tables still hold
    // group 1: what was typed survives, what was written does not.
    EXPECT_EQ(j->Status, TipoStatus{Tstatus::Alterar});
    EXPECT_EQ(j->CbGrupo->currentText(), QStringLiteral("MASSAS"));
    EXPECT_EQ(subgrupos(), QStringList{"5|ESPECIAIS|1"});
    EXPECT_EQ(produtos(), QStringList{"1|1|5|10,00|10,00"});
}

TEST_F(BdFrmSubGrupo, FalhaAoIncluirMostraOMotivoEMantemODigitado)
{
    grupo(1, "PIZZAS");
    RespostasMensagem respostas;
    auto j = abre();
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
    clica(j->BtnMdNovo);
    QTest::keyClicks(j->EdtSubGrupo, QStringLiteral("DOCES"));
    j->CbGrupo->setCurrentText(QStringLiteral("PIZZAS"));
    semAuditoria();
    clica(j->BtnMdSalvar);
    comAuditoria();
    // Only the start is compared, since the reason that follows is the text of the database's
    // error.
    EXPECT_TRUE(respostas.ultimoTexto().startsWith(QStringLiteral("Inclusão Cancelada. Motivo: ")));
    EXPECT_EQ(j->Status, TipoStatus{Tstatus::Novo});
    EXPECT_EQ(j->EdtSubGrupo->text(), QStringLiteral("DOCES"));
    EXPECT_TRUE(subgrupos().isEmpty());
    // Saved again without retyping, which proves that the failed attempt left the form usable. The
    // table is still empty, so the subgroup gets code 1.
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));
    EXPECT_EQ(subgrupos(), QStringList{"1|DOCES|1"});
}

TEST_F(BdFrmSubGrupo, MarcarComandaComGrupoForaDoAplicativo)
{
    // Set before the window opens, which then shows the comanda box.
    gUsaVeskDelivery = true;
    grupo(1, "PIZZAS");
    // The third argument lists the group in the app: BEBIDAS is listed, PIZZAS is not. Subgroup 4
    // therefore leads to the question and subgroup 6 does not.
    grupo(2, "BEBIDAS", true);
    subgrupo(4, "DOCES", 1);
    subgrupo(6, "SUCOS", 2);
    const QString pergunta = QStringLiteral("Grupo desativado no Vesk Comanda, é necessário ativá-lo para marcar este "
                                            "subgrupo. Deseja ativar agora?");
    // Reads the flag from the table at each call, so a change made by the window shows even before
    // the subgroup is saved.
    const auto listado = [this](int g) {
        return linhas(QStringLiteral("SELECT dsAtivoVESKComanda FROM Grupo WHERE cdGrupo = %1").arg(g)).value(0);
    };
    RespostasMensagem respostas;
    auto j = abre();
    EXPECT_FALSE(j->chkbxVESKComanda->isHidden());

    // No: the box is unticked; unticking asks nothing
    mostraSubGrupo(*j, 4);
    clica(j->BtnMdAlterar);
    // Answers must be queued before the click, because the question is answered while click() is
    // still running.
    respostas.respostas.enqueue(QMessageBox::No);
    j->chkbxVESKComanda->click();
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTexto(), pergunta);
    EXPECT_FALSE(j->chkbxVESKComanda->isChecked());
    EXPECT_EQ(listado(1).toInt(), 0);

    // Yes lists the group at once, and it stays when the subgroup is cancelled
    j->chkbxVESKComanda->click();
    ASSERT_EQ(respostas.exibidas.size(), 2);
    EXPECT_TRUE(j->chkbxVESKComanda->isChecked());
    EXPECT_EQ(listado(1).toInt(), 1);
    j->chkbxVESKComanda->click();
    EXPECT_EQ(respostas.exibidas.size(), 2);
    // The group's flag was written on its own when the question was answered, so cancelling does
    // not take it back. The subgroup's flag waits for a save and is still 0.
    clica(j->BtnMdCancelar);
    EXPECT_EQ(listado(1).toInt(), 1);
    EXPECT_EQ(linhas(QStringLiteral("SELECT dsAtivoVESKComanda FROM SubGrupo WHERE cdSubGrupo = 4")).value(0).toInt(), 0);

    // a listed group asks nothing
    mostraSubGrupo(*j, 6);
    clica(j->BtnMdAlterar);
    j->chkbxVESKComanda->click();
    EXPECT_EQ(respostas.exibidas.size(), 2);
}

// The same question can come from merely showing a row. Subgroup 5 is listed while its group is
// not, so loading it ticks the box and asks; subgroup 4 is not listed and passes in silence.
TEST_F(BdFrmSubGrupo, NavegarAteSubgrupoListadoDeGrupoForaPergunta)
{
    gUsaVeskDelivery = true;
    grupo(1, "PIZZAS");
    subgrupo(4, "DOCES", 1);
    subgrupo(5, "SALGADAS", 1, true);
    RespostasMensagem respostas;
    // The No stays in the queue while the window opens and subgroup 4 is shown, and is used up by
    // subgroup 5.
    respostas.respostas.enqueue(QMessageBox::No);
    auto j = abre();
    mostraSubGrupo(*j, 4);
    EXPECT_TRUE(respostas.exibidas.isEmpty());
    mostraSubGrupo(*j, 5);
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_TRUE(respostas.ultimoTexto().startsWith(QStringLiteral("Grupo desativado no Vesk Comanda")));
    EXPECT_FALSE(j->chkbxVESKComanda->isChecked());
    EXPECT_EQ(linhas(QStringLiteral("SELECT dsAtivoVESKComanda FROM Grupo")).value(0).toInt(), 0);
}

TEST_F(BdFrmSubGrupo, DireitosSaoDoItemDosGrupos)
{
    grupo(1, "PIZZAS");
    subgrupo(4, "DOCES", 1);
    // The negative case comes first. concedeTag rewrites row 0 of the permissions, so granting 107
    // also removes the 101 given by SetUp, and no right on the groups' item remains.
    const struct {
        const char* tag;
        bool permitido;
    } casos[] = {{"107", false}, {"101", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tag);
        concedeTag(c.tag);
        RespostasMensagem respostas;
        respostas.respostas.enqueue(QMessageBox::No);  // the deletion's question, when it comes
        auto j = abre();
        // The deletion comes last and is the only one that may ask, so one queued answer is enough
        // for the three buttons.
        for (QPushButton* b : {j->BtnMdNovo, j->BtnMdAlterar, j->BtnMdExcluir}) {
            SCOPED_TRACE(b->objectName().toStdString());
            // Emptied for each button, so that the count of one message below belongs to this
            // click alone.
            respostas.exibidas.clear();
            mostraSubGrupo(*j, 4);
            clica(b);
            if (c.permitido) {
                EXPECT_TRUE(respostas.exibidas.isEmpty() ||
                            respostas.ultimoTexto() == QStringLiteral("Confirma a exclusão deste Sub-Grupo?"));
                // Answering No to the deletion leaves nothing open, so only New and Alter are
                // expected to change the state.
                if (b != j->BtnMdExcluir) {
                    EXPECT_NE(j->Status, TipoStatus{Tstatus::Padrao});
                }
                clica(j->BtnMdCancelar);
            } else {
                ASSERT_EQ(respostas.exibidas.size(), 1);
                EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Acesso Negado!"));
                EXPECT_EQ(j->Status, TipoStatus{Tstatus::Padrao});
            }
        }
    }
    EXPECT_EQ(subgrupos(), QStringList{"4|DOCES|1"});
}

// The link to products is checked twice: before the question, to refuse at once, and after the
// Yes, because a product may arrive while the question waits. Subgroups 4, 5 and 6 stand for the
// first refusal, the second refusal and a deletion that succeeds.
TEST_F(BdFrmSubGrupo, ExclusaoGuardadaAntesEDepoisDaPergunta)
{
    grupo(1, "PIZZAS");
    subgrupo(4, "DOCES", 1);
    subgrupo(5, "SALGADAS", 1);
    subgrupo(6, "ESPECIAIS", 1);
    produto(1, 1, 4);
    RespostasMensagem respostas;
    auto j = abre();
    mostraSubGrupo(*j, 4);
    clica(j->BtnMdExcluir);
    // One message only: the refusal came without the question.
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Esse sub grupo não poderá ser excluido, enquanto o mesmo estiver "
                                                      "vinculado a um ou mais produto(s)"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Atenção"));

    // another workstation links a product while the question is open
    QSqlDatabase outra = outraConexao(QStringLiteral("outraSubGrupo"));
    bool ligou = false;
    // Takes over the replies from the recorder, yet still appends to its list, so the counts and
    // last texts below go on working.
    Mensagem::instalaRespondedor([&](const Mensagem::Exibida& m) {
        respostas.exibidas.append(m);
        // The question is asked again for subgroup 6, and the flag keeps product 2 from being
        // inserted a second time.
        if (m.texto == QStringLiteral("Confirma a exclusão deste Sub-Grupo?") && !ligou) {
            ligou = true;
            produtoEm(outra, 2, 1, 5, "0", "10");
        }
        // Agrees whenever Yes is offered and otherwise just closes the message.
        return m.botoes.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
    });
    mostraSubGrupo(*j, 5);
    clica(j->BtnMdExcluir);
    // The three are the refusal for subgroup 4, the question for subgroup 5 and the refusal that
    // followed its Yes.
    ASSERT_EQ(respostas.exibidas.size(), 3);
    EXPECT_EQ(respostas.ultimoTexto(),
              QStringLiteral("SubGrupo não pode ser excluído. Existe algum produto vinculado a este subgrupo!"));
    EXPECT_EQ(respostas.exibidas.last().icone, Mensagem::Icone::Nenhum);
    EXPECT_EQ(subgrupos().size(), 3);

    mostraSubGrupo(*j, 6);
    clica(j->BtnMdExcluir);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Sub-Grupo excluído com sucesso!"));
    EXPECT_EQ(subgrupos(), (QStringList{"4|DOCES|1", "5|SALGADAS|1"}));
    // A single row, for subgroup 6: the two refused deletions left no trace.
    EXPECT_EQ(eventos(), QStringList{evento("Exclusão de Subgrupo", 6, "7")});
}

// Every subgroup, whatever the list's filter.
TEST_F(BdFrmSubGrupo, RelatorioListaTodosOsSubgrupos)
{
    loja(QStringLiteral("PIZZARIA BOA MASSA"));
    gruposDoRelatorio();
    subgrupo(12, "REFRIGERANTES", 1);
    RespostasMensagem respostas;
    auto j = abre();
    // Narrows the list to subgroup 11. The report is then compared with the stored text of all the
    // subgroups, which shows that it does not use the list's rows.
    j->EdtConsulta->setText(QStringLiteral("DOC"));
    ASSERT_EQ(coluna(*j, "Cod_Sub_Grupo"), QStringList{"11"});
    const auto texto = relatorioDe(j->BtnMdImprimir);
    // Must stop the test here, as the result is dereferenced on the next line.
    ASSERT_TRUE(texto);
    EXPECT_TRUE(ConfereReferencia(*texto, QStringLiteral("subgrupos.txt")));
    EXPECT_TRUE(respostas.exibidas.isEmpty());
}

}  // namespace
