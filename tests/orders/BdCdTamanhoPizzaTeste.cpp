// The pizza sizes window on a real database: codes taken in the saving
// transaction (also by two workstations at once), the audit rows, the
// required fields, the list's filter, alteration and deletion, and failed
// saves that roll back, say so in the window's own words and keep what was
// typed.
#include "PizzasBanco.h"
#include "core/ArquivosEstacao.h"
#include "core/Permissoes.h"
#include "fixtures/OutraEstacao.h"
#include "fixtures/PastaPrograma.h"
#include "fixtures/Respostas.h"
#include "orders/CdTamanhoPizza.h"
#include "orders/RegistroPedidos.h"
#include "platform/CodePage1252.h"
#include "shell/FrmPrincipal.h"
#include "shell/RegistroFilhas.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

// This must equal the suite and test name of the helper test further down, since it tells
// OutraEstacao which test to run as the other workstation. The DISABLED_ prefix keeps GoogleTest
// from running it in an ordinary pass.
const QString kEstacaoTamanhos = QStringLiteral("DISABLED_EstacaoDeTamanhos.Atende");

// The window is driven through real clicks and keys, and results are read from three places:
// tamanhos() and eventos() query the tables, while lista() reads the rows the window itself holds.
// Comparing them shows both that a change was stored and that the window refreshed its list after
// it.
class BdCdTamanhoPizza : public PizzasBanco {
protected:
    // The window as the menu leaves it: shown and activated, on its list tab.
    std::unique_ptr<TFrmcdTamanhoPizza> janela()
    {
        auto j = std::make_unique<TFrmcdTamanhoPizza>();
        // The unique_ptr owns the window. If closing also deleted it, it would be destroyed twice.
        j->setAttribute(Qt::WA_DeleteOnClose, false);
        j->show();
        QApplication::setActiveWindow(j.get());
        // Simulated typing and the focus checks depend on the window being active, so the helper
        // waits for that before going on.
        EXPECT_TRUE(QTest::qWaitForWindowActive(j.get()));
        j->FormActivate();
        return j;
    }
    // A disabled button does not react to a simulated click, so a wrong button state shows up as a
    // missing result.
    static void clica(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // New, the two fields typed as a user types them, Save.
    static void inclui(TFrmcdTamanhoPizza& j, const QString& descricao, const QString& fatias)
    {
        clica(j.BtnMdNovo);
        // Typing goes through the field's input checks, which setText would bypass. The fields
        // must be editable by then, which the click on New takes care of.
        QTest::keyClicks(j.EdtDescricao, descricao);
        QTest::keyClicks(j.edtQuantd, fatias);
        clica(j.BtnMdSalvar);
    }
    static void clicaDuasVezesNaLinha(TFrmcdTamanhoPizza& j, int linha)
    {
        // visualRect answers in viewport coordinates, so the clicks are sent to the viewport and
        // not to the table itself. The row is counted from zero in the order shown, not by size
        // code.
        const QRect r = j.DBGrid1->visualRect(j.DBGrid1->model()->index(linha, 1));
        QTest::mouseClick(j.DBGrid1->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(j.DBGrid1->viewport(), Qt::LeftButton, {}, r.center());
    }
    QStringList tamanhos()
    {
        Consulta q(db());
        q.sql(QStringLiteral("SELECT cdTamanhoPizza, dsDescricao, nrFatiaMaxQtd FROM TamanhoPizza "
                             "ORDER BY cdTamanhoPizza"))
            .exec();
        QStringList r;
        while (q.next())
            r << QStringLiteral("%1 %2 %3")
                     .arg(q.inteiro(QStringLiteral("cdTamanhoPizza")))
                     .arg(q.texto(QStringLiteral("dsDescricao")))
                     .arg(q.inteiro(QStringLiteral("nrFatiaMaxQtd")));
        return r;
    }
    // The audit rows: event, date, time, entry, document, value, user, option.
    QStringList eventos()
    {
        // Unlike the price window's tests, date and time are compared too, which works because the
        // server clock is fixed for the tests.
        Consulta q(db());
        q.sql(QStringLiteral("SELECT dsEvento, dtEvento, hrEvento, dsLancamento, dsDocumento, vlValor, cdUsuario, "
                             "cdOpcao FROM LogEventos ORDER BY idLogEventos"))
            .exec();
        QStringList r;
        while (q.next())
            r << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                     .arg(q.texto(QStringLiteral("dsEvento")),
                          q.dataHora(QStringLiteral("dtEvento")).date().toString(QStringLiteral("dd/MM/yyyy")),
                          q.texto(QStringLiteral("hrEvento")), q.texto(QStringLiteral("dsLancamento")),
                          q.texto(QStringLiteral("dsDocumento")))
                     .arg(q.real(QStringLiteral("vlValor")))
                     .arg(q.inteiro(QStringLiteral("cdUsuario")))
                     .arg(q.texto(QStringLiteral("cdOpcao")));
        return r;
    }
    static QString evento(const char* texto, int codigo)
    {
        // Value, user and option are the same in all the expected rows, and the document is empty,
        // hence the two bars together. evento("Alteração de tamanho pizza", 2) gives "Alteração de
        // tamanho pizza|17/12/2026|19:30:05|2||0|7|7".
        return QStringLiteral("%1|17/12/2026|19:30:05|%2||0|7|7").arg(QString::fromUtf8(texto)).arg(codigo);
    }
    // Only the audit insert is broken by this: the size row is written first and has to be undone.
    // comAuditoria must come before eventos() or a save that should succeed.
    void semAuditoria() { executa(db(), QStringLiteral("ALTER TABLE LogEventos RENAME TO LogEventosFora")); }
    void comAuditoria() { executa(db(), QStringLiteral("ALTER TABLE LogEventosFora RENAME TO LogEventos")); }
    static QStringList lista(TFrmcdTamanhoPizza& j)
    {
        QStringList r;
        // The rows come from the query behind the grid, not from a new SELECT, so a list that was
        // not refreshed after a save would be noticed.
        for (int l = 0; l < j.ADOQryConsulta->rowCount(); ++l)
            r << j.ADOQryConsulta->valor(l, QStringLiteral("Descricao")).toString();
        return r;
    }
};

TEST_F(BdCdTamanhoPizza, PrimeirosTamanhosGanhamCodigos1E2ComAuditoria)
{
    RespostasMensagem respostas;
    auto j = janela();
    // Typed in lower case on purpose: the field and the stored row must both read GRANDE.
    inclui(*j, QStringLiteral("grande"), QStringLiteral("8"));
    ASSERT_EQ(respostas.exibidas.size(), 1) << respostas.ultimoTexto().toStdString();
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Informação"));
    EXPECT_EQ(j->EdtCodigo->text(), QStringLiteral("1"));
    EXPECT_EQ(j->EdtDescricao->text(), QStringLiteral("GRANDE"));
    // A successful save returns to browsing: fields locked, Save off and New on. The second inclui
    // below relies on this, since it begins by clicking New.
    EXPECT_EQ(j->Status, TipoStatus{Tstatus::Padrao});
    EXPECT_TRUE(j->EdtDescricao->isReadOnly());
    EXPECT_FALSE(j->BtnMdSalvar->isEnabled());
    EXPECT_TRUE(j->BtnMdNovo->isEnabled());

    inclui(*j, QStringLiteral("MEDIA"), QStringLiteral("6"));
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));
    EXPECT_EQ(j->EdtCodigo->text(), QStringLiteral("2"));
    EXPECT_EQ(tamanhos(), (QStringList{"1 GRANDE 8", "2 MEDIA 6"}));
    EXPECT_EQ(eventos(), (QStringList{evento("Tamanho pizza cadastrado com sucesso!", 1),
                                      evento("Tamanho pizza cadastrado com sucesso!", 2)}));
    EXPECT_EQ(lista(*j), (QStringList{"GRANDE", "MEDIA"}));
}

TEST_F(BdCdTamanhoPizza, QuantidadeFracionadaSoAceitaDoisDigitos)
{
    RespostasMensagem respostas;
    auto j = janela();
    clica(j->BtnMdNovo);
    EXPECT_TRUE(j->edtQuantd->text().isEmpty());
    // Letter, minus sign and comma are refused, leaving 1 and 2. The field is then full with two
    // digits, so the 3 is refused as well.
    QTest::keyClicks(j->edtQuantd, QStringLiteral("1a-2,3"));
    EXPECT_EQ(j->edtQuantd->text(), QStringLiteral("12"));
}

TEST_F(BdCdTamanhoPizza, CampoObrigatorioVazioNaoGravaNada)
{
    // Each case leaves one required field blank and names the field that must receive the focus,
    // by object name.
    const struct {
        const char* descricao;
        const char* fatias;
        const char* foco;
    } casos[] = {{"", "8", "EdtDescricao"}, {"GRANDE", "", "edtQuantd"}};
    for (const auto& c : casos) {
        RespostasMensagem respostas;
        auto j = janela();
        inclui(*j, QString::fromLatin1(c.descricao), QString::fromLatin1(c.fatias));
        ASSERT_EQ(respostas.exibidas.size(), 1) << c.foco;
        EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Você não preencheu os campos obrigatórios!"));
        EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Atenção"));
        EXPECT_EQ(j->Status, TipoStatus{Tstatus::Novo}) << c.foco;
        EXPECT_TRUE(j->BtnMdSalvar->isEnabled()) << c.foco;
        // With no focused child the comparison runs against an empty string, so the test fails
        // with a readable message and does not crash.
        EXPECT_EQ(j->focusWidget() ? j->focusWidget()->objectName() : QString(), QString::fromLatin1(c.foco));
    }
    // Counted after the loop, so one check covers both cases.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TamanhoPizza")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LogEventos")), 0);
}

// A look at the list in the middle of typing loses nothing: back on the
// data tab the size is still there, ready to save.
TEST_F(BdCdTamanhoPizza, OlharAListaNoMeioDaDigitacaoNaoPerdeNada)
{
    tamanho(1, QStringLiteral("BROTO"), 4);
    RespostasMensagem respostas;
    auto j = janela();
    clica(j->BtnMdNovo);
    QTest::keyClicks(j->EdtDescricao, QStringLiteral("GRANDE"));
    QTest::keyClicks(j->edtQuantd, QStringLiteral("8"));
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroConsulta);
    // On the list tab Save is off although a size is being typed. Going back to the data tab has
    // to restore the buttons from the state, not only show the fields.
    EXPECT_FALSE(j->BtnMdSalvar->isEnabled());
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
    EXPECT_EQ(j->EdtDescricao->text(), QStringLiteral("GRANDE"));
    EXPECT_EQ(j->edtQuantd->text(), QStringLiteral("8"));
    EXPECT_FALSE(j->EdtDescricao->isReadOnly());
    EXPECT_TRUE(j->BtnMdSalvar->isEnabled());
    EXPECT_TRUE(j->BtnMdCancelar->isEnabled());
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));
    // Code 1 is taken by BROTO, so the new size gets the next one.
    EXPECT_EQ(tamanhos(), (QStringList{"1 BROTO 4", "2 GRANDE 8"}));
}

TEST_F(BdCdTamanhoPizza, ListaAbreComTodosEFiltraPeloComecoDaDescricao)
{
    // The codes run against the alphabet, so the expected order BROTO, GRANDE, MEDIA GRANDE proves
    // that the list is sorted by description and not by code.
    tamanho(1, QStringLiteral("MEDIA GRANDE"), 10);
    tamanho(2, QStringLiteral("GRANDE"), 8);
    tamanho(3, QStringLiteral("BROTO"), 4);
    RespostasMensagem respostas;
    auto j = janela();
    EXPECT_EQ(j->PgCtrolMdCadastro->currentWidget(), j->TBSheetMdCadastroConsulta);
    EXPECT_FALSE(j->PgCtrolMdCadastro->isTabVisible(2));
    EXPECT_EQ(j->CmbConsulta->currentText(), QStringLiteral("Descrição"));
    EXPECT_EQ(j->EdtConsulta->text(), QStringLiteral("%"));
    EXPECT_EQ(lista(*j), (QStringList{"BROTO", "GRANDE", "MEDIA GRANDE"}));
    const QAbstractItemModel* m = j->DBGrid1->model();
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Código"));
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Descrição"));
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Qtd Fatias"));

    // MEDIA GRANDE contains GR but does not begin with it, so it drops out.
    j->EdtConsulta->setText(QStringLiteral("GR"));
    EXPECT_EQ(lista(*j), QStringList{"GRANDE"});
    // With the first entry of the combo chosen, the text does not filter: GRX matches no
    // description, and all three sizes are still listed.
    j->CmbConsulta->setCurrentIndex(0);
    j->EdtConsulta->setText(QStringLiteral("GRX"));
    EXPECT_EQ(lista(*j), (QStringList{"BROTO", "GRANDE", "MEDIA GRANDE"}));
    EXPECT_TRUE(respostas.exibidas.isEmpty());
}

TEST_F(BdCdTamanhoPizza, AlteracaoGravaEAudita)
{
    tamanho(1, QStringLiteral("BROTO"), 4);
    tamanho(2, QStringLiteral("GRANDE"), 8);
    RespostasMensagem respostas;
    auto j = janela();
    // Row 1 is GRANDE, after BROTO. The double click only opens the size for viewing; the fields
    // stay locked until Alterar is clicked.
    clicaDuasVezesNaLinha(*j, 1);
    EXPECT_EQ(j->PgCtrolMdCadastro->currentWidget(), j->TBSheetMdCadastroDados);
    EXPECT_EQ(j->EdtCodigo->text(), QStringLiteral("2"));
    EXPECT_EQ(j->EdtDescricao->text(), QStringLiteral("GRANDE"));
    EXPECT_EQ(j->edtQuantd->text(), QStringLiteral("8"));
    EXPECT_TRUE(j->EdtDescricao->isReadOnly());

    clica(j->BtnMdAlterar);
    EXPECT_FALSE(j->EdtDescricao->isReadOnly());
    // setText replaces the whole description, where typed keys would be added to the text already
    // there.
    j->EdtDescricao->setText(QStringLiteral("GIGANTE"));
    j->edtQuantd->setText(QStringLiteral("12"));
    clica(j->BtnMdSalvar);
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Alteração Ok!"));
    EXPECT_EQ(tamanhos(), (QStringList{"1 BROTO 4", "2 GIGANTE 12"}));
    EXPECT_EQ(eventos(), QStringList{evento("Alteração de tamanho pizza", 2)});
    EXPECT_EQ(j->Status, TipoStatus{Tstatus::Padrao});
    EXPECT_TRUE(j->edtQuantd->isReadOnly());
    EXPECT_EQ(lista(*j), (QStringList{"BROTO", "GIGANTE"}));
}

TEST_F(BdCdTamanhoPizza, ExclusaoConfirmadaDeixaOsPrecosDoTamanho)
{
    tamanho(1, QStringLiteral("BROTO"), 4);
    tamanho(2, QStringLiteral("GRANDE"), 8);
    produto(10, QStringLiteral("MUSSARELA"));
    preco(1, 10, "20,00");
    preco(2, 10, "40,00");
    RespostasMensagem respostas;
    auto j = janela();
    // The last row in list order is GRANDE, code 2, and that is the size the deletion acts on.
    clica(j->BtnMdUltimo);
    ASSERT_EQ(j->EdtDescricao->text(), QStringLiteral("GRANDE"));

    // The queued answer is used up by the next question. The later clicks find the queue empty and
    // are accepted by default.
    respostas.respostas.enqueue(QMessageBox::No);
    clica(j->BtnMdExcluir);
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Confirma a exclusão deste registro?"));
    EXPECT_EQ(tamanhos().size(), 2);

    clica(j->BtnMdExcluir);
    // Three in total: the question that was refused, the question that was accepted, and the
    // confirmation of the deletion.
    ASSERT_EQ(respostas.exibidas.size(), 3);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Exclusão ok!"));
    EXPECT_EQ(tamanhos(), QStringList{"1 BROTO 4"});
    EXPECT_EQ(eventos(), QStringList{evento("Exclusaão de tamanho Pizza", 2)});
    // Deleting a size leaves its prices in IteTamanhoPizza. Such a row disappears with the next
    // alteration in the price window, which its own tests check.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM IteTamanhoPizza WHERE cdProduto = 10")), 2);
    // the list's first row is on screen
    EXPECT_EQ(j->EdtCodigo->text(), QStringLiteral("1"));
    EXPECT_EQ(j->EdtDescricao->text(), QStringLiteral("BROTO"));
    EXPECT_EQ(lista(*j), QStringList{"BROTO"});

    // the last one deleted leaves nothing on screen
    clica(j->BtnMdExcluir);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Exclusão ok!"));
    EXPECT_TRUE(tamanhos().isEmpty());
    EXPECT_TRUE(j->EdtCodigo->text().isEmpty());
    EXPECT_TRUE(j->EdtDescricao->text().isEmpty());
}

// The insert is written, then its audit row fails: everything is undone,
// the error log gets the line, the user reads the window's own words and
// finds what was typed ready to save again.
TEST_F(BdCdTamanhoPizza, FalhaAoIncluirDesfazRegistraNoLogEMantemODigitado)
{
    PastaPrograma pasta;
    RespostasMensagem respostas;
    auto j = janela();
    semAuditoria();
    inclui(*j, QStringLiteral("GRANDE"), QStringLiteral("8"));
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Cancelada!"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Atenção"));
    EXPECT_TRUE(tamanhos().isEmpty());
    EXPECT_EQ(j->EdtDescricao->text(), QStringLiteral("GRANDE"));
    EXPECT_EQ(j->edtQuantd->text(), QStringLiteral("8"));
    EXPECT_FALSE(j->EdtDescricao->isReadOnly());
    // The code is taken inside the transaction that was undone, so the window must not show one.
    EXPECT_TRUE(j->EdtCodigo->text().isEmpty());
    EXPECT_EQ(j->Status, TipoStatus{Tstatus::Novo});
    EXPECT_TRUE(j->BtnMdSalvar->isEnabled());

    QFile log(ArquivosEstacao::arquivoLog());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList linhas = CodePage1252::decodifica(log.readAll()).split(QStringLiteral("\r\n"));
    // The sizes are asserted before indexing, since a missing or shorter entry would otherwise
    // read past the end of the list.
    ASSERT_GE(linhas.size(), 2);
    const QStringList partes = linhas[0].split(QStringLiteral(" | "));
    ASSERT_GE(partes.size(), 5) << linhas[0].toStdString();
    EXPECT_EQ(partes[0], QStringLiteral("17/12/2026"));
    EXPECT_EQ(partes[1], QStringLiteral("19:30:05"));
    EXPECT_EQ(partes[2], QStringLiteral("7"));
    EXPECT_EQ(partes[3], QStringLiteral("TFrmcdTamanhoPizza.BtnMdSalvarClick"));
    EXPECT_FALSE(partes[4].isEmpty());
    // A line of 84 dashes closes the entry.
    EXPECT_EQ(linhas[1], QString(84, u'-'));

    comAuditoria();
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));
    EXPECT_EQ(j->EdtCodigo->text(), QStringLiteral("1"));
    // The failed attempt used up no code: the retry still gets 1. Only the save that went through
    // leaves an audit row.
    EXPECT_EQ(tamanhos(), QStringList{"1 GRANDE 8"});
    EXPECT_EQ(eventos().size(), 1);
}

TEST_F(BdCdTamanhoPizza, FalhaAoAlterarNaoMudaNadaEMantemODigitado)
{
    tamanho(1, QStringLiteral("GRANDE"), 8);
    RespostasMensagem respostas;
    auto j = janela();
    clicaDuasVezesNaLinha(*j, 0);
    clica(j->BtnMdAlterar);
    j->EdtDescricao->setText(QStringLiteral("GIGANTE"));
    // The table is renamed once the alteration is under way, so only the save meets the failure.
    // The row keeps GRANDE while the field still holds GIGANTE.
    semAuditoria();
    clica(j->BtnMdSalvar);
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Não foi possivel Alterar!"));
    EXPECT_EQ(tamanhos(), QStringList{"1 GRANDE 8"});
    EXPECT_EQ(j->EdtDescricao->text(), QStringLiteral("GIGANTE"));
    EXPECT_EQ(j->Status, TipoStatus{Tstatus::Alterar});
}

TEST_F(BdCdTamanhoPizza, FalhaAoExcluirAvisaEMantemOTamanho)
{
    tamanho(1, QStringLiteral("GRANDE"), 8);
    RespostasMensagem respostas;
    auto j = janela();
    // Deletion acts on the size on screen, so the first row is brought there beforehand.
    clica(j->BtnMdPrimeiro);
    semAuditoria();
    clica(j->BtnMdExcluir);
    // The question, accepted by default, and then the error.
    ASSERT_EQ(respostas.exibidas.size(), 2);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Erro ao excluir os tamahos relacionados a essa pizza!"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Atenção"));
    EXPECT_EQ(tamanhos(), QStringList{"1 GRANDE 8"});
    EXPECT_EQ(j->EdtDescricao->text(), QStringLiteral("GRANDE"));
}

// The other workstation: each line "NOVO descrição fatias" saves a new size
// through its own window and answers the code shown and the message read.
TEST(DISABLED_EstacaoDeTamanhos, Atende)
{
    // The function runs once per request, with a window and message recorder of its own. "NOVO
    // MEDIA 6" is split at the spaces into description MEDIA and slices 6, so a description in a
    // request must be a single word. The answer would be "3 Inclusão Ok!", and the caller receives
    // it with "OK " in front.
    OutraEstacao::atende([](const QString& pedido) {
        RespostasMensagem respostas;
        TFrmcdTamanhoPizza j;
        j.setAttribute(Qt::WA_DeleteOnClose, false);
        j.show();
        QTest::mouseClick(j.BtnMdNovo, Qt::LeftButton);
        j.EdtDescricao->setText(pedido.section(u' ', 1, 1));
        j.edtQuantd->setText(pedido.section(u' ', 2, 2));
        QTest::mouseClick(j.BtnMdSalvar, Qt::LeftButton);
        return QStringLiteral("%1 %2").arg(j.EdtCodigo->text(), respostas.ultimoTexto());
    });
}

// Both save a new size at the same moment: the second waits for the first
// to commit and takes the next code; neither is refused.
TEST_F(BdCdTamanhoPizza, DuasEstacoesIncluindoAoMesmoTempo)
{
    tamanho(1, QStringLiteral("BROTO"), 4);
    OutraEstacao outra(kEstacaoTamanhos, descricao());
    // The other workstation has to be ready before the save begins, or the missing answer further
    // down could simply mean that it had not started.
    ASSERT_TRUE(outra.pronta());
    std::optional<QString> enquantoGravava;
    bool pediu = false;
    // the audit row asks the clock inside this workstation's transaction
    RelogioServidor::defineFonte([&] {
        // Clock readings outside a transaction are ignored, and the flag keeps a later reading
        // from sending the request again. The request thus goes out once, while this side has
        // written its size but not committed.
        if (!pediu && Transacao::emCurso(db())) {
            pediu = true;
            outra.pede(QStringLiteral("NOVO MEDIA 6"));
            // This wait is meant to run out without an answer, because the other side is held up
            // until the commit here. An answer within it would mean that both took their code at
            // the same time.
            enquantoGravava = outra.resposta(700);
        }
        return QDateTime(kHoje, QTime(19, 30, 5));
    });
    RespostasMensagem respostas;
    auto j = janela();
    inclui(*j, QStringLiteral("GRANDE"), QStringLiteral("8"));
    EXPECT_TRUE(pediu);
    // The streamed text is evaluated only when the check fails, that is, when there is a value, so
    // the dereference is valid there.
    EXPECT_FALSE(enquantoGravava) << "a outra estação não esperou: " << enquantoGravava->toStdString();
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));
    EXPECT_EQ(j->EdtCodigo->text(), QStringLiteral("2"));
    // By now this side has committed, so the pending answer can arrive. The other workstation sees
    // code 2 taken and gets 3.
    const auto daOutra = outra.resposta();
    ASSERT_TRUE(daOutra);
    EXPECT_EQ(*daOutra, QStringLiteral("OK 3 Inclusão Ok!"));
    EXPECT_EQ(tamanhos(), (QStringList{"1 BROTO 4", "2 GRANDE 8", "3 MEDIA 6"}));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE cdOpcao = '7'")), 2);
}

// The menu item opens the window for any user, stays grey while it is open
// and comes back when it closes.
TEST_F(BdCdTamanhoPizza, MenuAbreAJanelaSemPedirPermissao)
{
    // With the permissions cleared, the window must still open without a message.
    LimpaPermissoes();
    RegistraPedidos();
    // what the folder registered is taken away again, whatever happens here
    struct Registrados {
        // A destructor does this because a failed ASSERT leaves the test at once. The object is
        // declared before the frame and so is destroyed after it, which keeps the classes
        // registered for as long as the frame and its windows exist.
        ~Registrados()
        {
            RegistroFilhas::remove(QStringLiteral("TFrmcdTamanhoPizza"));
            RegistroFilhas::remove(QStringLiteral("TFrmcdPrecoTamanhoPizza"));
            RegistroFilhas::remove(QStringLiteral("TFrmCdBairro"));
            RegistroFilhas::remove(QStringLiteral("TFrmCdMesas"));
            RegistroFilhas::remove(QStringLiteral("TFrmEntregas"));
            RegistroFilhas::remove(QStringLiteral("TFrmPedidos"));
        }
    } registrados;
    RespostasMensagem respostas;
    auto frame = std::make_unique<TFormPrincipal>();
    frame->aoTerminar = [] {};
    frame->show();
    QAction* item = frame->acao(QStringLiteral("miPrecoProduto"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    // The window belongs to the frame, so this pointer must not be deleted, and it is no longer
    // valid once the window has been closed below.
    auto* janela = frame->findChild<TFrmcdTamanhoPizza*>();
    ASSERT_NE(janela, nullptr);
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Cadastro de tamanho das pizzas"));
    EXPECT_FALSE(item->isEnabled());
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();

    // coming back to the window shows the whole list again...
    auto* sub = qobject_cast<QMdiSubWindow*>(janela->parentWidget());
    ASSERT_NE(sub, nullptr);
    janela->PgCtrolMdCadastro->setCurrentWidget(janela->TBSheetMdCadastroDados);
    janela->EdtConsulta->setText(QStringLiteral("X"));
    // Opening a second child window takes the activation away from the first. FormActivate is not
    // called by hand here: activating the sub-window again has to bring about the reset.
    frame->acao(QStringLiteral("miPrecoTamanhoPizzas"))->trigger();
    ASSERT_NE(frame->areaFilhas()->activeSubWindow(), sub);
    frame->areaFilhas()->setActiveSubWindow(sub);
    EXPECT_EQ(janela->PgCtrolMdCadastro->currentWidget(), janela->TBSheetMdCadastroConsulta);
    EXPECT_EQ(janela->EdtConsulta->text(), QStringLiteral("%"));
    // the list tab leaves only the navigation; the data tab brings back the rest
    EXPECT_FALSE(janela->BtnMdNovo->isEnabled());
    janela->PgCtrolMdCadastro->setCurrentWidget(janela->TBSheetMdCadastroDados);
    EXPECT_TRUE(janela->BtnMdNovo->isEnabled());
    // ...but a size being typed waits there as it was left
    clica(janela->BtnMdNovo);
    QTest::keyClicks(janela->EdtDescricao, QStringLiteral("BROTO"));
    // Two child windows are open, so the next one is the price window. The assertion after it
    // makes sure the activation really moved before it is given back.
    frame->areaFilhas()->activateNextSubWindow();
    ASSERT_NE(frame->areaFilhas()->activeSubWindow(), sub);
    frame->areaFilhas()->setActiveSubWindow(sub);
    EXPECT_EQ(janela->PgCtrolMdCadastro->currentWidget(), janela->TBSheetMdCadastroDados);
    EXPECT_EQ(janela->EdtDescricao->text(), QStringLiteral("BROTO"));
    EXPECT_EQ(janela->Status, TipoStatus{Tstatus::Novo});
    EXPECT_TRUE(janela->BtnMdSalvar->isEnabled());
    clica(janela->BtnMdCancelar);

    clica(janela->BtnMdSair);
    // Closing only schedules the deletion, and no event loop is running here to carry it out.
    // Without delivering these events the window would still be found and the menu item could
    // still be grey.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(item->isEnabled());
    EXPECT_EQ(frame->findChild<TFrmcdTamanhoPizza*>(), nullptr);
}

}  // namespace
