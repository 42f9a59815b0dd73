// The regions window on a real database: codes taken in the saving
// transaction (also by two workstations at once), the audit rows, the
// required description, the list's filters and the activation's blank,
// deletion guarded by customers and refused by the neighbourhoods' key, the
// rights of item 116, and failed saves that roll back and keep what was
// typed.
#include "CadastrosSimplesBanco.h"
#include "fixtures/OutraEstacao.h"
#include "registration/FrmCdRegioes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The full test name, suite and case, of the disabled test further down that acts as the second
// workstation. The two texts must stay equal. The DISABLED_ prefix keeps that test out of an
// ordinary run.
const QString kEstacaoRegioes = QStringLiteral("DISABLED_EstacaoDeRegioes.Atende");

// Regions inserted by the helper bypass the window and leave no audit row, so the tests can
// compare the whole event list with what the window itself wrote.
class BdFrmCdRegioes : public CadastrosSimplesBanco {
protected:
    void SetUp() override
    {
        CadastrosSimplesBanco::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be checked here before the rights are granted.
        if (IsSkipped() || HasFatalFailure()) return;
        // Grants item 116 with no right withheld. The rights test calls this again with the one it
        // takes away.
        concedeTag("116");
    }
    void regiao(int codigo, const char* descricao)
    {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Regiao (cdRegiao, dsRegiao) VALUES (:c, :d)"))
            .bind(QStringLiteral(":c"), codigo)
            .bind(QStringLiteral(":d"), QString::fromUtf8(descricao))
            .exec();
    }
    // One text per region, code and description joined by a bar, in code order. An empty
    // description leaves nothing after the bar, as in "2|".
    QStringList regioes() { return linhas(QStringLiteral("SELECT cdRegiao, dsRegiao FROM Regiao ORDER BY cdRegiao")); }
    static std::unique_ptr<TFrmCdRegioes> abre() { return abreCadastro<TFrmCdRegioes>(); }
    // The list's row shown on the data tab, as a double click leaves it.
    static void mostraLinha(TFrmCdRegioes& j, int linha)
    {
        // The row must be current before the double-click handler is called, because no mouse
        // event selects it. The number is a position in the list as it is sorted at that moment,
        // not a region code.
        j.DBGrid1->setCurrentIndex(j.ADOQryConsulta->index(linha, 0));
        j.DBGrid1DblClick();
    }
    // Runs a whole insert but checks nothing, so it also serves the tests where the save is
    // refused or fails. The caller reads the outcome from the captured messages.
    static void inclui(TFrmCdRegioes& j, const QString& descricao)
    {
        j.PgCtrolMdCadastro->setCurrentWidget(j.TBSheetMdCadastroDados);
        clica(j.BtnMdNovo);
        QTest::keyClicks(j.EdtGrupo, descricao);
        clica(j.BtnMdSalvar);
    }
};

TEST_F(BdFrmCdRegioes, PrimeiraRegiaoGanhaCodigo1SemBrancosEComAuditoria)
{
    RespostasMensagem respostas;
    auto j = abre();
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
    clica(j->BtnMdNovo);
    // The code is already shown on New, before anything is stored, and its field is disabled so
    // that it cannot be typed over.
    EXPECT_EQ(j->EdtCodgrup->text(), QStringLiteral("1"));
    EXPECT_FALSE(j->EdtCodgrup->isEnabled());
    EXPECT_FALSE(j->EdtGrupo->isReadOnly());
    // The blanks at both ends must be gone from the table and from the field after the save, while
    // the capitals and small letters stay as typed.
    QTest::keyClicks(j->EdtGrupo, QStringLiteral(" Centro "));
    clica(j->BtnMdSalvar);
    ASSERT_EQ(respostas.exibidas.size(), 1) << respostas.ultimoTexto().toStdString();
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Informação"));
    EXPECT_EQ(regioes(), QStringList{"1|Centro"});
    // The audit row carries the region's code, here 1, together with the option "7".
    EXPECT_EQ(eventos(), QStringList{evento("Inclusão de Rota / Região", 1, "7")});
    EXPECT_EQ(j->Status, TipoStatus{Tstatus::Padrao});
    EXPECT_EQ(j->EdtCodgrup->text(), QStringLiteral("1"));
    EXPECT_EQ(j->EdtGrupo->text(), QStringLiteral("Centro"));
    EXPECT_TRUE(j->EdtGrupo->isReadOnly());
    EXPECT_FALSE(j->BtnMdSalvar->isEnabled());

    // A second insert through the same window shows that the first save left it ready for use: the
    // next code is 1 + 1 = 2.
    inclui(*j, QStringLiteral("Norte"));
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));
    EXPECT_EQ(regioes(), (QStringList{"1|Centro", "2|Norte"}));
}

// A new shop already holds its region 1: the first one typed gets 2.
TEST_F(BdFrmCdRegioes, LojaNovaJaTemARegiao1)
{
    regiao(1, "GERAL");
    RespostasMensagem respostas;
    auto j = abre();
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
    clica(j->BtnMdNovo);
    EXPECT_EQ(j->EdtCodgrup->text(), QStringLiteral("2"));
    QTest::keyClicks(j->EdtGrupo, QStringLiteral("ZONA SUL"));
    clica(j->BtnMdSalvar);
    EXPECT_EQ(regioes(), (QStringList{"1|GERAL", "2|ZONA SUL"}));
}

TEST_F(BdFrmCdRegioes, DescricaoVaziaNaInclusaoNaoGravaNada)
{
    RespostasMensagem respostas;
    auto j = abre();
    // Three blanks count as empty, just as the blanks around a real description are dropped.
    inclui(*j, QStringLiteral("   "));
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Você não preencheu os campos obrigatórios!"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Atenção"));
    // The refusal leaves the insert open, so the user can fill in the field and save without
    // pressing New again.
    EXPECT_EQ(j->Status, TipoStatus{Tstatus::Novo});
    EXPECT_TRUE(j->BtnMdSalvar->isEnabled());
    // Asking the window rather than the application gives the child chosen for focus even when the
    // window is not the active one.
    EXPECT_EQ(j->focusWidget(), j->EdtGrupo);
    EXPECT_TRUE(regioes().isEmpty());
    EXPECT_TRUE(eventos().isEmpty());
}

TEST_F(BdFrmCdRegioes, AlteracaoGravaComAuditoriaMesmoComDescricaoVazia)
{
    regiao(1, "CENTRO");
    regiao(2, "NORTE");
    RespostasMensagem respostas;
    auto j = abre();
    // The list is sorted by description, so CENTRO is row 0 and NORTE row 1. The next step relies
    // on that position.
    ASSERT_EQ(coluna(*j, "Regiao"), (QStringList{"CENTRO", "NORTE"}));
    mostraLinha(*j, 1);
    EXPECT_EQ(j->EdtCodgrup->text(), QStringLiteral("2"));
    EXPECT_EQ(j->EdtGrupo->text(), QStringLiteral("NORTE"));
    clica(j->BtnMdAlterar);
    j->EdtGrupo->setText(QStringLiteral("ZONA NORTE"));
    clica(j->BtnMdSalvar);
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Alteração Ok!"));
    EXPECT_EQ(regioes(), (QStringList{"1|CENTRO", "2|ZONA NORTE"}));
    EXPECT_EQ(eventos(), QStringList{evento("Alteração de Rota / Região", 2, "7")});
    EXPECT_EQ(j->Status, TipoStatus{Tstatus::Padrao});
    // The open list already shows the new description, with no need to search again or reopen the
    // window.
    EXPECT_EQ(coluna(*j, "Regiao"), (QStringList{"CENTRO", "ZONA NORTE"}));

    // an alteration asks for nothing: the empty description is kept
    clica(j->BtnMdAlterar);
    j->EdtGrupo->clear();
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Alteração Ok!"));
    EXPECT_EQ(regioes(), (QStringList{"1|CENTRO", "2|"}));
}

TEST_F(BdFrmCdRegioes, FiltrosPorCodigoComoTextoEPelaDescricao)
{
    // The codes 1, 10 and 11 share their first digit, and the descriptions mix capitals and small
    // letters, so the cases can tell a text prefix from a number and show that case is ignored.
    regiao(1, "CENTRO");
    regiao(2, "Bairro Alto");
    regiao(10, "aeroporto");
    regiao(11, "ZONA SUL");
    RespostasMensagem respostas;
    auto j = abre();
    EXPECT_EQ(j->CmbConsulta->currentText(), QStringLiteral("Todos"));
    EXPECT_EQ(j->EdtConsulta->text(), QStringLiteral(" "));
    // Sorted by description regardless of case, which puts the codes in the order 10, 2, 1, 11.
    EXPECT_EQ(coluna(*j, "Regiao"), (QStringList{"aeroporto", "Bairro Alto", "CENTRO", "ZONA SUL"}));
    EXPECT_EQ(j->DBGrid1->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Código"));
    EXPECT_EQ(j->DBGrid1->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Regiao"));

    const struct {
        const char* filtro;
        const char* texto;
        QStringList codigos;
    } casos[] = {
        {"Codigo", "1", {"1", "10", "11"}},
        {"Codigo", "11", {"11"}},
        {"Codigo", "'", {}},
        {"Codigo", "%'", {}},
        {"Regiao", "b", {"2"}},
        {"Regiao", "A", {"10"}},
        {"Regiao", "'", {}},
        {"Regiao", "%'", {}},
        {"Regiao", "%o", {"10", "2", "1", "11"}},
        {"Todos", "XYZ", {"10", "2", "1", "11"}},
    };
    // Setting the two controls is enough to search. The combo changes while the previous case's
    // text is still in the box, so the list is compared only after both are set.
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.filtro) + " " + c.texto);
        j->CmbConsulta->setCurrentText(QString::fromLatin1(c.filtro));
        j->EdtConsulta->setText(QString::fromLatin1(c.texto));
        EXPECT_EQ(coluna(*j, "Codigo"), c.codigos);
    }
    // None of the searches, those with a quote included, may have raised a message.
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();

    // coming back to the window puts a single blank in the filter box
    j->CmbConsulta->setCurrentText(QStringLiteral("Regiao"));
    j->EdtConsulta->setText(QStringLiteral("CEN"));
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
    j->FormActivate();
    EXPECT_EQ(j->PgCtrolMdCadastro->currentWidget(), j->TBSheetMdCadastroConsulta);
    EXPECT_EQ(j->EdtConsulta->text(), QStringLiteral(" "));
    EXPECT_TRUE(coluna(*j, "Codigo").isEmpty());
    j->CmbConsulta->setCurrentText(QStringLiteral("Todos"));
    j->EdtConsulta->setText(QStringLiteral("CEN"));
    j->FormActivate();
    EXPECT_EQ(coluna(*j, "Codigo"), (QStringList{"10", "2", "1", "11"}));
}

TEST_F(BdFrmCdRegioes, ExclusaoGuardadaPelosClientesEPelosBairros)
{
    // The neighbourhood table must exist before the row that ties JARDINS to region 2 is inserted.
    criaBairros();
    regiao(1, "CENTRO");
    regiao(2, "NORTE");
    regiao(3, "SUL");
    // Region 1 gets a customer and region 2 a neighbourhood, while region 3 stays free, so each
    // row of the list meets a different outcome on deletion.
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser) VALUES (100, 'MARIA', 'C')"));
    sql(QStringLiteral("INSERT INTO Cliente (cdPessoa, cdRegiao) VALUES (100, 1)"));
    sql(QStringLiteral("INSERT INTO BAIRRO (CDBAIRRO, DSBAIRRO, cdRegiao) VALUES (1, 'JARDINS', 2)"));
    RespostasMensagem respostas;
    auto j = abre();

    mostraLinha(*j, 0);
    ASSERT_EQ(j->EdtGrupo->text(), QStringLiteral("CENTRO"));
    clica(j->BtnMdExcluir);
    // Two messages, the question and the refusal. With no answer queued the question is taken as
    // confirmed, so each confirmed attempt adds two to the count.
    ASSERT_EQ(respostas.exibidas.size(), 2);
    EXPECT_EQ(respostas.exibidas[0].texto, QStringLiteral("Confirma a exclusão desta Região?"));
    EXPECT_EQ(respostas.ultimoTexto(),
              QStringLiteral("Região não pode ser excluida. Existe algum cliente lotado nessa região!"));
    EXPECT_EQ(respostas.exibidas.last().icone, Mensagem::Icone::Nenhum);

    mostraLinha(*j, 1);
    ASSERT_EQ(j->EdtGrupo->text(), QStringLiteral("NORTE"));
    clica(j->BtnMdExcluir);
    ASSERT_EQ(respostas.exibidas.size(), 4);
    // The two blanks after "não" are part of the expected text, and the comparison is exact.
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Você não  pode excluir essa região!"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Atenção"));
    EXPECT_EQ(regioes(), (QStringList{"1|CENTRO", "2|NORTE", "3|SUL"}));

    mostraLinha(*j, 2);
    ASSERT_EQ(j->EdtGrupo->text(), QStringLiteral("SUL"));
    // This answer serves the next question only. Declining shows nothing further, so the count
    // goes from 4 to 5, and the following click is confirmed again and brings it to 7.
    respostas.respostas.enqueue(QMessageBox::No);
    clica(j->BtnMdExcluir);
    ASSERT_EQ(respostas.exibidas.size(), 5);
    EXPECT_EQ(regioes().size(), 3);

    clica(j->BtnMdExcluir);
    ASSERT_EQ(respostas.exibidas.size(), 7);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Região excluída com sucesso!"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Informação"));
    EXPECT_EQ(regioes(), (QStringList{"1|CENTRO", "2|NORTE"}));
    // Unlike an insert or an alteration, a deletion writes no audit row, whether it succeeds or is
    // refused.
    EXPECT_TRUE(eventos().isEmpty());
    // the list's first row is on screen
    EXPECT_EQ(j->EdtCodgrup->text(), QStringLiteral("1"));
    EXPECT_EQ(coluna(*j, "Regiao"), (QStringList{"CENTRO", "NORTE"}));
}

TEST_F(BdFrmCdRegioes, SemDireitoDoItem116SoCancela)
{
    regiao(1, "CENTRO");
    regiao(2, "NORTE");
    const Permissoes::Celula faltas[] = {Permissoes::Incluir, Permissoes::Alterar, Permissoes::Excluir};
    for (Permissoes::Celula falta : faltas) {
        SCOPED_TRACE(falta);
        // Each pass withholds one right before a new window opens, with a new message capture, so
        // the count of one below belongs to that pass alone.
        concedeTag("116", {falta});
        RespostasMensagem respostas;
        auto j = abre();
        mostraLinha(*j, 1);
        // Presses the button that needs the withheld right: New for Incluir, Alter for Alterar,
        // and Delete for the remaining one.
        clica(falta == Permissoes::Incluir ? j->BtnMdNovo
                                           : (falta == Permissoes::Alterar ? j->BtnMdAlterar : j->BtnMdExcluir));
        // A single message also means that a deletion without the right is denied before the
        // confirmation question is asked.
        ASSERT_EQ(respostas.exibidas.size(), 1);
        EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Acesso Negado!"));
        EXPECT_EQ(j->Status, TipoStatus{Tstatus::Padrao});
        EXPECT_EQ(j->EdtCodgrup->text(), QStringLiteral("2"));
        EXPECT_EQ(j->EdtGrupo->text(), QStringLiteral("NORTE"));
        EXPECT_TRUE(j->EdtGrupo->isReadOnly());
    }
    EXPECT_EQ(regioes(), (QStringList{"1|CENTRO", "2|NORTE"}));
}

// The insert is written, then its audit row fails: everything is undone
// and what was typed waits to be saved again.
TEST_F(BdFrmCdRegioes, FalhaAoIncluirDesfazEMantemODigitado)
{
    RespostasMensagem respostas;
    auto j = abre();
    // Auditing is broken only once the window is open, so the failure falls on the save.
    semAuditoria();
    inclui(*j, QStringLiteral("CENTRO"));
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Cancelada"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Atenção"));
    EXPECT_TRUE(regioes().isEmpty());
    EXPECT_EQ(j->Status, TipoStatus{Tstatus::Novo});
    EXPECT_EQ(j->EdtGrupo->text(), QStringLiteral("CENTRO"));
    EXPECT_FALSE(j->EdtGrupo->isReadOnly());
    EXPECT_TRUE(j->BtnMdSalvar->isEnabled());

    comAuditoria();
    // Saved again without retyping. The undone attempt used up no code and left no event, so the
    // region still gets 1 and there is a single audit row.
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));
    EXPECT_EQ(regioes(), QStringList{"1|CENTRO"});
    EXPECT_EQ(eventos(), QStringList{evento("Inclusão de Rota / Região", 1, "7")});
}

TEST_F(BdFrmCdRegioes, FalhaAoAlterarNaoMudaNadaEMantemODigitado)
{
    regiao(1, "CENTRO");
    RespostasMensagem respostas;
    auto j = abre();
    mostraLinha(*j, 0);
    clica(j->BtnMdAlterar);
    j->EdtGrupo->setText(QStringLiteral("CENTRO VELHO"));
    // The failure is set up after the typing, just before the save, so the changed description
    // must be back to CENTRO in the table while the field keeps CENTRO VELHO.
    semAuditoria();
    clica(j->BtnMdSalvar);
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Não é possivel Alterar !"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Informação"));
    EXPECT_EQ(regioes(), QStringList{"1|CENTRO"});
    EXPECT_EQ(j->Status, TipoStatus{Tstatus::Alterar});
    EXPECT_EQ(j->EdtGrupo->text(), QStringLiteral("CENTRO VELHO"));
}

// The other workstation: each line "NOVO descrição" saves a new region
// through its own window and answers the code shown and the message read.
TEST(DISABLED_EstacaoDeRegioes, Atende)
{
    OutraEstacao::atende([](const QString& pedido) {
        RespostasMensagem respostas;
        // This test does not use the fixture, so it fills in the rights itself: item 116 with
        // Incluir alone, which is all an insert needs.
        gPermissoes[0][Permissoes::Tag] = QStringLiteral("116");
        gPermissoes[0][Permissoes::Incluir] = QStringLiteral("X");
        TFrmCdRegioes j;
        // The window lives on the stack, so Qt must not delete it when it closes.
        j.setAttribute(Qt::WA_DeleteOnClose, false);
        j.show();
        j.PgCtrolMdCadastro->setCurrentWidget(j.TBSheetMdCadastroDados);
        QTest::mouseClick(j.BtnMdNovo, Qt::LeftButton);
        // Everything after the first blank is the description, so "NOVO ZONA NORTE" saves "ZONA
        // NORTE" with its inner blank.
        j.EdtGrupo->setText(pedido.section(u' ', 1));
        QTest::mouseClick(j.BtnMdSalvar, Qt::LeftButton);
        return QStringLiteral("%1 %2").arg(j.EdtCodgrup->text(), respostas.ultimoTexto());
    });
}

// Both save a new region at the same moment: the second waits for the
// first to commit and takes the next code; neither is refused.
TEST_F(BdFrmCdRegioes, DuasEstacoesIncluindoAoMesmoTempo)
{
    regiao(1, "GERAL");
    OutraEstacao outra(kEstacaoRegioes, descricao());
    ASSERT_TRUE(outra.pronta());
    // Stays empty when the other workstation gives no answer while this one is still saving, which
    // is the outcome wanted.
    std::optional<QString> enquantoGravava;
    bool pediu = false;
    // the audit row asks the clock inside this workstation's transaction
    RelogioServidor::defineFonte([&] {
        // Readings of the clock outside a transaction are ignored, and the flag, raised before the
        // request goes out, keeps a later reading from sending a second one.
        if (!pediu && Transacao::emCurso(db())) {
            pediu = true;
            outra.pede(QStringLiteral("NOVO ZONA NORTE"));
            // The wait has to be limited: the other workstation can finish only after this
            // transaction commits, and the commit cannot come until this function returns.
            enquantoGravava = outra.resposta(700);
        }
        return QDateTime(kHoje, QTime(19, 30, 5));
    });
    RespostasMensagem respostas;
    auto j = abre();
    inclui(*j, QStringLiteral("CENTRO"));
    EXPECT_TRUE(pediu);
    EXPECT_FALSE(enquantoGravava) << "a outra estação não esperou: " << enquantoGravava->toStdString();
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));
    EXPECT_EQ(j->EdtCodgrup->text(), QStringLiteral("2"));
    // This transaction is over by now, so the other save can go on. It takes 3, because 2 was
    // committed meanwhile.
    const auto daOutra = outra.resposta();
    ASSERT_TRUE(daOutra);
    EXPECT_EQ(*daOutra, QStringLiteral("OK 3 Inclusão Ok!"));
    EXPECT_EQ(regioes(), (QStringList{"1|GERAL", "2|CENTRO", "3|ZONA NORTE"}));
    // Here dsLancamento holds the region codes: one audit row for each workstation's insert and
    // none for region 1, which was put in directly.
    EXPECT_EQ(linhas(QStringLiteral("SELECT dsLancamento FROM LogEventos WHERE cdOpcao = '7' ORDER BY dsLancamento")),
              (QStringList{"2", "3"}));
}

}  // namespace
