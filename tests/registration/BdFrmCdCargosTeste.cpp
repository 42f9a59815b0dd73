// The job titles window on a real database: codes taken in the saving
// transaction (also by two workstations at once), repeated names, the
// audit rows written with the change or not at all, the list's filters, a
// title that employees hold kept from deletion, the rights of item 102, and
// failed saves that roll back, log and keep what was typed.
#include "CadastrosSimplesBanco.h"
#include "domain/NEGFuncionario.h"
#include "fixtures/OutraEstacao.h"
#include "fixtures/PastaPrograma.h"
#include "registration/FrmCdCargos.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Seeds job titles and employees straight into the database, drives the real window by clicks and
// typed keys, then compares the Cargo table, the audit rows and the messages shown. Tests create
// RespostasMensagem before the window, so that its message boxes are answered and kept. Failures
// are provoked by taking the audit table's use away in mid-test, and the tests then look at both
// the rows and the window's Status. For the concurrency test this string names the disabled test
// that plays the other workstation, so it must match that suite and test name exactly.
const QString kEstacaoCargos = QStringLiteral("DISABLED_EstacaoDeCargos.Atende");

class BdFrmCdCargos : public CadastrosSimplesBanco {
protected:
    // Runs the base preparation first and then grants item 102, so a test starts with the rights
    // and takes away only what it studies.
    void SetUp() override
    {
        CadastrosSimplesBanco::SetUp();
        // A skip or fatal failure in the base SetUp ends only that function, so it has to be asked
        // for here before going on.
        if (IsSkipped() || HasFatalFailure()) return;
        concedeTag("102");
    }
    // Writes the row without the window, so it leaves no audit row. That is why tests can expect
    // eventos() to hold just what the window did.
    void cargo(int codigo, const QString& nome)
    {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Cargo (cdCargo, nmCargo) VALUES (:c, :n)"))
            .bind(QStringLiteral(":c"), codigo)
            .bind(QStringLiteral(":n"), nome)
            .exec();
    }
    // An employee is two rows under one code, the person and the Funcionario row. The cdCargo in
    // the second is what ties the title down against deletion.
    void funcionario(int codigo, const char* nome, int cdCargo)
    {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (:c, :n, 'U', 'S')"))
            .bind(QStringLiteral(":c"), codigo)
            .bind(QStringLiteral(":n"), QString::fromLatin1(nome))
            .exec();
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Funcionario (cdPessoa, cdCargo, nmFuncionario) VALUES (:c, :g, :n)"))
            .bind(QStringLiteral(":c"), codigo)
            .bind(QStringLiteral(":g"), cdCargo)
            .bind(QStringLiteral(":n"), QString::fromLatin1(nome))
            .exec();
    }
    QStringList cargos() { return linhas(QStringLiteral("SELECT cdCargo, nmCargo FROM Cargo ORDER BY cdCargo")); }
    // Asks the program's own class instead of running SQL here, so the test sees the employees as
    // the program would list them.
    static QStringList motoboys()
    {
        QStringList r;
        for (const auto& f : TNEGFuncionario::getMotoboys()) r << f->nome;
        return r;
    }
    static std::unique_ptr<TFrmCdCargos> abre() { return abreCadastro<TFrmCdCargos>(); }
    static void mostraLinha(TFrmCdCargos& j, int linha)
    {
        j.DBGrid1->setCurrentIndex(j.ADOQryConsulta->index(linha, 0));
        j.DBGrid1DblClick();
    }
    // The name is typed key by key because a read-only field ignores keys, while setText would
    // fill it anyway. Keys are added to the text already there, so the new-title button must also
    // have emptied the field.
    static void inclui(TFrmCdCargos& j, const QString& nome)
    {
        j.PgCtrolMdCadastro->setCurrentWidget(j.TBSheetMdCadastroDados);
        clica(j.BtnMdNovo);
        QTest::keyClicks(j.EdtCargo, nome);
        clica(j.BtnMdSalvar);
    }
};

TEST_F(BdFrmCdCargos, PrimeiroCargoGanha1ENomesRepetidosSaoAceitos)
{
    RespostasMensagem respostas;
    auto j = abre();
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
    clica(j->BtnMdNovo);
    // The code is already on screen before any row exists. The check repeated after the save shows
    // that the stored title kept it.
    EXPECT_EQ(j->EdtCodigo->text(), QStringLiteral("1"));
    // The blanks around the name are deliberate: the field and the table must both end up with
    // plain "CAIXA".
    QTest::keyClicks(j->EdtCargo, QStringLiteral("  CAIXA "));
    clica(j->BtnMdSalvar);
    ASSERT_EQ(respostas.exibidas.size(), 1) << respostas.ultimoTexto().toStdString();
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Informação"));
    EXPECT_EQ(j->Status, TipoStatus{Tstatus::Padrao});
    EXPECT_EQ(j->EdtCodigo->text(), QStringLiteral("1"));
    EXPECT_EQ(j->EdtCargo->text(), QStringLiteral("CAIXA"));
    EXPECT_TRUE(j->EdtCargo->isReadOnly());

    // Same name again, with the first title still on screen. It gets code 2, and a field not
    // emptied would have stored "CAIXACAIXA".
    inclui(*j, QStringLiteral("CAIXA"));
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));
    EXPECT_EQ(cargos(), (QStringList{"1|CAIXA", "2|CAIXA"}));
    EXPECT_EQ(eventos(), (QStringList{evento("Cadastro de cargo de funcionário", 1, "1"),
                                      evento("Cadastro de cargo de funcionário", 2, "1")}));
    EXPECT_EQ(coluna(*j, "Cargo"), (QStringList{"CAIXA", "CAIXA"}));
}

TEST_F(BdFrmCdCargos, NomeVazioNaoGravaNemNaAlteracao)
{
    cargo(1, QStringLiteral("GARCOM"));
    RespostasMensagem respostas;
    auto j = abre();
    // A name of blanks only counts as empty, just as the cleared field does in the alteration
    // below.
    inclui(*j, QStringLiteral("  "));
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Você não preencheu os campos obrigatórios!"));
    EXPECT_EQ(j->Status, TipoStatus{Tstatus::Novo});
    // The refused save left the window in Novo, so it is cancelled before a stored title is
    // opened.
    clica(j->BtnMdCancelar);

    mostraLinha(*j, 0);
    clica(j->BtnMdAlterar);
    j->EdtCargo->clear();
    clica(j->BtnMdSalvar);
    ASSERT_EQ(respostas.exibidas.size(), 2);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Você não preencheu os campos obrigatórios!"));
    EXPECT_EQ(j->Status, TipoStatus{Tstatus::Alterar});
    EXPECT_EQ(cargos(), QStringList{"1|GARCOM"});
    EXPECT_TRUE(eventos().isEmpty());
}

TEST_F(BdFrmCdCargos, FiltroPorCodigoComecaComOTextoEmOrdemDeCodigo)
{
    // Two-digit padding makes "CARGO 01" to "CARGO 21" sort the same by name and by code. With the
    // two titles below the list has 23 rows.
    for (int c = 1; c <= 21; ++c) cargo(c, QStringLiteral("CARGO %1").arg(c, 2, 10, QChar(u'0')));
    cargo(100, QStringLiteral("auxiliar"));
    cargo(200, QStringLiteral("Vendedor"));
    RespostasMensagem respostas;
    auto j = abre();
    EXPECT_EQ(j->CmbConsulta->currentText(), QStringLiteral("Todos"));
    EXPECT_EQ(j->EdtConsulta->text(), QStringLiteral(" "));
    EXPECT_EQ(coluna(*j, "Codigo").size(), 23);
    // Lower case "auxiliar" comes first only if the order ignores case; by character code it would
    // follow "Vendedor".
    EXPECT_EQ(coluna(*j, "Cargo").first(), QStringLiteral("auxiliar"));
    EXPECT_EQ(coluna(*j, "Cargo").last(), QStringLiteral("Vendedor"));

    j->CmbConsulta->setCurrentText(QStringLiteral("Codigo"));
    j->EdtConsulta->setText(QStringLiteral("1"));
    // Codes are matched as text from their start but sorted as numbers, so 100 comes after 19 and
    // not after 10. Codes 2 to 9, 20, 21 and 200 do not begin with 1.
    EXPECT_EQ(coluna(*j, "Codigo"), (QStringList{"1", "10", "11", "12", "13", "14", "15", "16", "17", "18", "19",
                                                 "100"}));
    // A lone quote would break a query built by joining text. Here it just finds nothing, and the
    // check for messages further down would show a failed query.
    j->EdtConsulta->setText(QStringLiteral("'"));
    EXPECT_TRUE(coluna(*j, "Codigo").isEmpty());

    j->CmbConsulta->setCurrentText(QStringLiteral("Cargo"));
    // Lower case "ven" finds "Vendedor", so the name filter ignores case.
    j->EdtConsulta->setText(QStringLiteral("ven"));
    EXPECT_EQ(coluna(*j, "Codigo"), QStringList{"200"});
    j->EdtConsulta->setText(QStringLiteral("%'"));
    EXPECT_TRUE(coluna(*j, "Codigo").isEmpty());

    // "Todos" lists every title by name whatever is typed
    j->CmbConsulta->setCurrentText(QStringLiteral("Todos"));
    j->EdtConsulta->setText(QStringLiteral("ven"));
    EXPECT_EQ(coluna(*j, "Codigo").size(), 23);
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();

    // coming back to the window under "Cargo" lists the names that begin
    // with a blank: none
    j->CmbConsulta->setCurrentText(QStringLiteral("Cargo"));
    j->FormActivate();
    EXPECT_EQ(j->EdtConsulta->text(), QStringLiteral(" "));
    EXPECT_TRUE(coluna(*j, "Codigo").isEmpty());
}

TEST_F(BdFrmCdCargos, AlteracaoGravaComAuditoria)
{
    cargo(1, QStringLiteral("MOTOBOY"));
    cargo(2, QStringLiteral("GARCON"));
    RespostasMensagem respostas;
    auto j = abre();
    // Row 0 is "GARCON", code 2, because the list is ordered by name. The audit row below must
    // therefore carry 2, not the row number.
    mostraLinha(*j, 0);
    ASSERT_EQ(j->EdtCargo->text(), QStringLiteral("GARCON"));
    clica(j->BtnMdAlterar);
    EXPECT_FALSE(j->EdtCargo->isReadOnly());
    j->EdtCargo->setText(QStringLiteral("GARCOM"));
    clica(j->BtnMdSalvar);
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Alteração Ok!"));
    EXPECT_EQ(cargos(), (QStringList{"1|MOTOBOY", "2|GARCOM"}));
    EXPECT_EQ(eventos(), QStringList{evento("Alteração de cargo de funcionário", 2, "1")});
    EXPECT_EQ(j->Status, TipoStatus{Tstatus::Padrao});
    EXPECT_TRUE(j->EdtCargo->isReadOnly());
}

// The employees of a title would vanish from every list that joins it: a
// title still held stays, one nobody holds goes with its audit row.
TEST_F(BdFrmCdCargos, CargoDeFuncionarioNaoEExcluido)
{
    cargo(1, QStringLiteral("MOTOBOY"));
    cargo(2, QStringLiteral("CAIXA"));
    funcionario(10, "JOAO ENTREGADOR", 1);
    RespostasMensagem respostas;
    auto j = abre();
    // "CAIXA" sorts first, which puts the title held by the employee at row 1.
    mostraLinha(*j, 1);
    ASSERT_EQ(j->EdtCargo->text(), QStringLiteral("MOTOBOY"));
    clica(j->BtnMdExcluir);
    // Two messages: the question, accepted because no answer was queued, and then the refusal.
    ASSERT_EQ(respostas.exibidas.size(), 2);
    EXPECT_EQ(respostas.exibidas[0].texto, QStringLiteral("Confirma a exclusão deste cargo?"));
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Não foi possível excluir este Cargo."));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Atenção"));
    EXPECT_EQ(cargos(), (QStringList{"1|MOTOBOY", "2|CAIXA"}));
    EXPECT_TRUE(eventos().isEmpty());
    EXPECT_EQ(motoboys(), QStringList{"JOAO ENTREGADOR"});

    mostraLinha(*j, 0);
    ASSERT_EQ(j->EdtCargo->text(), QStringLiteral("CAIXA"));
    // A queued answer serves one question. This No stops the deletion after a single message,
    // taking the count from 2 to 3.
    respostas.respostas.enqueue(QMessageBox::No);
    clica(j->BtnMdExcluir);
    ASSERT_EQ(respostas.exibidas.size(), 3);
    EXPECT_EQ(cargos().size(), 2);

    // The queue is empty again, so the question is accepted. Question and success message bring
    // the count from 3 to 5.
    clica(j->BtnMdExcluir);
    ASSERT_EQ(respostas.exibidas.size(), 5);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Cargo excluído com sucesso!"));
    EXPECT_EQ(cargos(), QStringList{"1|MOTOBOY"});
    EXPECT_EQ(eventos(), QStringList{evento("Exclusão de cargo de funcionário.", 2, "1")});
    // the list's first row is on screen
    EXPECT_EQ(j->EdtCodigo->text(), QStringLiteral("1"));
    EXPECT_EQ(j->EdtCargo->text(), QStringLiteral("MOTOBOY"));
}

// A deletion whose audit row cannot be written keeps the title.
TEST_F(BdFrmCdCargos, ExclusaoSemAuditoriaNaoExclui)
{
    cargo(1, QStringLiteral("CAIXA"));
    RespostasMensagem respostas;
    auto j = abre();
    mostraLinha(*j, 0);
    // Called once the title is on screen, so the failure falls on the deletion and not on opening
    // the window.
    semAuditoria();
    clica(j->BtnMdExcluir);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Não foi possível excluir este Cargo."));
    EXPECT_EQ(cargos(), QStringList{"1|CAIXA"});
}

TEST_F(BdFrmCdCargos, SemDireitoDoItem102SoCancela)
{
    cargo(1, QStringLiteral("CAIXA"));
    cargo(2, QStringLiteral("MOTOBOY"));
    const Permissoes::Celula faltas[] = {Permissoes::Incluir, Permissoes::Alterar, Permissoes::Excluir};
    for (Permissoes::Celula falta : faltas) {
        SCOPED_TRACE(falta);
        // One right is missing per turn while the others stay, which ties the refusal to the
        // button clicked below.
        concedeTag("102", {falta});
        RespostasMensagem respostas;
        auto j = abre();
        // Row 1 is code 2. A refused button must leave this title on screen, not an empty form or
        // the first row.
        mostraLinha(*j, 1);
        clica(falta == Permissoes::Incluir ? j->BtnMdNovo
                                           : (falta == Permissoes::Alterar ? j->BtnMdAlterar : j->BtnMdExcluir));
        // Exactly one message also means that a deletion is refused before its confirmation
        // question is asked.
        ASSERT_EQ(respostas.exibidas.size(), 1);
        EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Acesso Negado!"));
        EXPECT_EQ(j->Status, TipoStatus{Tstatus::Padrao});
        EXPECT_EQ(j->EdtCodigo->text(), QStringLiteral("2"));
        EXPECT_EQ(j->EdtCargo->text(), QStringLiteral("MOTOBOY"));
        EXPECT_TRUE(j->EdtCargo->isReadOnly());
    }
    EXPECT_EQ(cargos(), (QStringList{"1|CAIXA", "2|MOTOBOY"}));
}

// The insert is written, then its audit row fails: no title is left, the
// error log gets the line, and what was typed waits to be saved again.
TEST_F(BdFrmCdCargos, FalhaAoIncluirDesfazRegistraNoLogEMantemODigitado)
{
    // Gives the test a program folder of its own, so the log lines read below come from this
    // failure.
    PastaPrograma pasta;
    RespostasMensagem respostas;
    auto j = abre();
    semAuditoria();
    inclui(*j, QStringLiteral("MOTOBOY"));
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Não foi possível incluir este cargo."));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Atenção"));
    EXPECT_TRUE(cargos().isEmpty());
    // Staying in Novo is what lets the same save button be clicked again further down without
    // retyping.
    EXPECT_EQ(j->Status, TipoStatus{Tstatus::Novo});
    EXPECT_EQ(j->EdtCargo->text(), QStringLiteral("MOTOBOY"));
    EXPECT_FALSE(j->EdtCargo->isReadOnly());

    const QStringList log = linhasDoLog();
    ASSERT_GE(log.size(), 2);
    // A log line is split at " | " into date, time, a code, the place of the error and its text.
    // Date and time follow the fixed test clock, not the machine's.
    const QStringList partes = log[0].split(QStringLiteral(" | "));
    ASSERT_GE(partes.size(), 5) << log[0].toStdString();
    EXPECT_EQ(partes[0], QStringLiteral("17/12/2026"));
    EXPECT_EQ(partes[1], QStringLiteral("19:30:05"));
    EXPECT_EQ(partes[2], QStringLiteral("7"));
    EXPECT_EQ(partes[3], QStringLiteral("TFrmCdCargos.BtnMdSalvarClick"));
    EXPECT_FALSE(partes[4].isEmpty());

    comAuditoria();
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));
    // The title gets code 1, so the attempt that was rolled back used up no code.
    EXPECT_EQ(cargos(), QStringList{"1|MOTOBOY"});
    EXPECT_EQ(eventos(), QStringList{evento("Cadastro de cargo de funcionário", 1, "1")});
}

TEST_F(BdFrmCdCargos, FalhaAoAlterarNaoMudaNadaEMantemODigitado)
{
    cargo(1, QStringLiteral("CAIXA"));
    RespostasMensagem respostas;
    auto j = abre();
    mostraLinha(*j, 0);
    clica(j->BtnMdAlterar);
    j->EdtCargo->setText(QStringLiteral("OPERADOR DE CAIXA"));
    semAuditoria();
    clica(j->BtnMdSalvar);
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Não foi possivel alterar!"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Atenção"));
    // The table keeps the old name while the field keeps the new one, so the alteration can be
    // tried again.
    EXPECT_EQ(cargos(), QStringList{"1|CAIXA"});
    EXPECT_EQ(j->Status, TipoStatus{Tstatus::Alterar});
    EXPECT_EQ(j->EdtCargo->text(), QStringLiteral("OPERADOR DE CAIXA"));
}

// The other workstation: each line "NOVO nome" saves a new title through
// its own window and answers the code shown and the message read.
TEST(DISABLED_EstacaoDeCargos, Atende)
{
    // This test has no fixture, so the handler sets up the right to include by itself and opens a
    // fresh window for each request.
    OutraEstacao::atende([](const QString& pedido) {
        RespostasMensagem respostas;
        gPermissoes[0][Permissoes::Tag] = QStringLiteral("102");
        gPermissoes[0][Permissoes::Incluir] = QStringLiteral("X");
        TFrmCdCargos j;
        // The window lives on the stack, so Qt must not delete it when it closes.
        j.setAttribute(Qt::WA_DeleteOnClose, false);
        j.show();
        j.PgCtrolMdCadastro->setCurrentWidget(j.TBSheetMdCadastroDados);
        QTest::mouseClick(j.BtnMdNovo, Qt::LeftButton);
        // Drops the first word and keeps the rest, blanks included: "NOVO GARCOM" gives "GARCOM".
        j.EdtCargo->setText(pedido.section(u' ', 1));
        QTest::mouseClick(j.BtnMdSalvar, Qt::LeftButton);
        return QStringLiteral("%1 %2").arg(j.EdtCodigo->text(), respostas.ultimoTexto());
    });
}

// Both save a new title at the same moment: the second waits for the first
// to commit and takes the next code; neither is refused.
TEST_F(BdFrmCdCargos, DuasEstacoesIncluindoAoMesmoTempo)
{
    OutraEstacao outra(kEstacaoCargos, descricao());
    ASSERT_TRUE(outra.pronta());
    std::optional<QString> enquantoGravava;
    bool pediu = false;
    // The clock source serves as a hook into the save. The first reading made while a transaction
    // is open sends the other station its request, so both saves truly overlap.
    RelogioServidor::defineFonte([&] {
        if (!pediu && Transacao::emCurso(db())) {
            // Set before the request goes out, so later clock readings in the same save do not
            // send it again.
            pediu = true;
            outra.pede(QStringLiteral("NOVO GARCOM"));
            // A timed wait that is expected to run out: this transaction is still open, so the
            // other station cannot answer yet.
            enquantoGravava = outra.resposta(700);
        }
        return QDateTime(kHoje, QTime(19, 30, 5));
    });
    RespostasMensagem respostas;
    auto j = abre();
    inclui(*j, QStringLiteral("MOTOBOY"));
    EXPECT_TRUE(pediu);
    // Empty means that no answer came during the transaction. The text after it is evaluated only
    // on failure, when the optional does hold a value.
    EXPECT_FALSE(enquantoGravava) << "a outra estação não esperou: " << enquantoGravava->toStdString();
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));
    EXPECT_EQ(j->EdtCodigo->text(), QStringLiteral("1"));
    // This window has committed by now, so the other station can finish, and its answer shows code
    // 2.
    const auto daOutra = outra.resposta();
    ASSERT_TRUE(daOutra);
    EXPECT_EQ(*daOutra, QStringLiteral("OK 2 Inclusão Ok!"));
    EXPECT_EQ(cargos(), (QStringList{"1|MOTOBOY", "2|GARCOM"}));
}

}  // namespace
