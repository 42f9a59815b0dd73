// Choosing in the search dialogs loads the object through its facade, and
// deactivating a person from the person search checks the alter right of the
// person's registration, asks, and writes the change with its audit row in
// one transaction.
#include "BuscaFixture.h"

#include "core/Permissoes.h"
#include "domain/FrmBuscaCliente.h"
#include "domain/FrmBuscaPessoa.h"
#include "fixtures/Respostas.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class BdFrmBuscaEscolha : public BancoBusca {
protected:
    static void concede(const QString& tag)
    {
        // Only slot 0 of the global table is written, so a second call replaces the first grant
        // instead of adding to it. The tests use tag 11 for clients and 12 for suppliers.
        gPermissoes[0] = {tag, QString(), QStringLiteral("X"), QString(), QStringLiteral("X"), QString(), QString()};
    }
    int logs() { return escalar(QStringLiteral("SELECT COUNT(*) FROM LogEventos")).toInt(); }
    // Reads the flag straight from the table, so the tests check what was stored and not what the
    // dialog displays.
    QString ativo(int cd)
    {
        return escalar(QStringLiteral("SELECT dsAtivo FROM Pessoa WHERE cdPessoa = %1").arg(cd)).toString();
    }
    std::unique_ptr<TFormBuscaPessoa> abre(TTiposPessoas tipos, bool soAtivos = false)
    {
        // The last argument is the user code: the 7 given here comes back as cdUsuario in the
        // audit row checked further down. pessoaEscolhida is bound by reference and receives the
        // choice.
        auto d = std::make_unique<TFormBuscaPessoa>(nullptr, tipos, QString(), pessoaEscolhida, soAtivos, QString(), 7);
        d->show();
        return d;
    }

    std::unique_ptr<TPessoa> pessoaEscolhida;
};

TEST_F(BdFrmBuscaEscolha, EnterOuDuploCliqueEscolhemAPessoaDaLinhaAtual)
{
    pessoa({.cd = 1, .nome = QStringLiteral("ANA")});
    pessoa({.cd = 2, .nome = QStringLiteral("BIA")});
    RespostasMensagem respostas;
    Dialogos::instalaRespondedor([](QDialog* dlg) {
        auto* d = static_cast<TFormBuscaPessoa*>(dlg);
        d->show();
        // The list opens on its first row, ANA, so a single Down moves to BIA and Return chooses
        // her. Both keys go to the filter edit, which passes the movement on to the grid.
        QTest::keyClick(d->EdtConsulta, Qt::Key_Down);
        QTest::keyClick(d->EdtConsulta, Qt::Key_Return);
        return d->result();
    });
    const auto p = TFormBuscaPessoa::Busca({tpCliente}, {}, false, {}, 7);
    // This has to be an ASSERT because p is dereferenced next. On failure it prints the last
    // message box, which would hold the reason the load failed.
    ASSERT_NE(p, nullptr) << respostas.ultimoTexto().toStdString();
    EXPECT_EQ(p->codigo, 2);
    EXPECT_EQ(p->nome, QStringLiteral("BIA"));

    auto d = abre({tpCliente});
    // The double-click handler is called directly, without moving first, so it takes the initial
    // row: ANA, code 1.
    d->DBGrid1DblClick();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    ASSERT_NE(pessoaEscolhida, nullptr);
    EXPECT_EQ(pessoaEscolhida->codigo, 1);
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
}

TEST_F(BdFrmBuscaEscolha, InativarSemDireitoDeAlterarDoCadastroNegaAcesso)
{
    pessoa({.cd = 1, .nome = QStringLiteral("ANA")});
    pessoa({.cd = 2, .nome = QStringLiteral("BETO FORNECEDOR"), .ser = QStringLiteral("F")});
    concede(QStringLiteral("12"));  // suppliers only
    RespostasMensagem respostas;
    auto d = abre({tpCliente});
    d->InativarCliente1->trigger();
    // Exactly one box, and it is the refusal: the right is checked before any question is asked.
    // No answer was queued for a confirmation.
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Acesso Negado!"));
    EXPECT_EQ(ativo(1), QStringLiteral("S"));
    EXPECT_EQ(logs(), 0);

    // the supplier is under tag 12: asked, and refused here
    respostas.respostas.enqueue(QMessageBox::No);
    auto f = abre({tpFornecedor});
    f->InativarCliente1->trigger();
    // exibidas accumulates over the whole test, so the second dialog's question makes the count 2.
    // Its title shows that the check passed this time, because the right looked up follows the
    // kind of person on the row.
    ASSERT_EQ(respostas.exibidas.size(), 2);
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Confirmação"));
    EXPECT_EQ(ativo(2), QStringLiteral("S"));
    EXPECT_EQ(logs(), 0);
}

TEST_F(BdFrmBuscaEscolha, InativarConfirmadoGravaComRegistroDeEventoEListaDeNovo)
{
    pessoa({.cd = 1, .nome = QStringLiteral("ANA")});
    pessoa({.cd = 2, .nome = QStringLiteral("BIA")});
    concede(QStringLiteral("11"));
    RespostasMensagem respostas;
    respostas.respostas.enqueue(QMessageBox::Yes);
    // The list is opened with active people only, so a deactivated person has to drop out of it
    // once the query runs again.
    auto d = abre({tpCliente}, true);
    ASSERT_EQ(codigos(*d), (QList<int>{1, 2}));
    // No row was chosen, so the action works on the first one, ANA. The checks that follow need
    // her flag to change and BIA's to stay as it was.
    d->InativarCliente1->trigger();
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Confirmação"));
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Confirma a inativação de ANA?"));
    EXPECT_EQ(ativo(1), QStringLiteral("N"));
    EXPECT_EQ(ativo(2), QStringLiteral("S"));
    ASSERT_EQ(logs(), 1);
    Consulta q(db());
    q.sql(QStringLiteral("SELECT dsEvento, dsLancamento, cdUsuario, cdOpcao FROM LogEventos")).exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.texto(QStringLiteral("dsEvento")), QStringLiteral("Alteração de Cliente"));
    EXPECT_EQ(q.texto(QStringLiteral("dsLancamento")), QStringLiteral("1"));
    EXPECT_EQ(q.inteiro(QStringLiteral("cdUsuario")), 7);
    // trimmed() makes the comparison ignore any padding the database returns around the value.
    EXPECT_EQ(q.texto(QStringLiteral("cdOpcao")).trimmed(), QStringLiteral("1"));
    // Releases the open result set, since q itself stays in scope until the end of the test.
    q.qsql().finish();
    // the list ran again: only active persons are listed
    EXPECT_EQ(codigos(*d), QList<int>{2});
    EXPECT_EQ(d->LblListados->text(), QStringLiteral("Listados -> 1"));
}

TEST_F(BdFrmBuscaEscolha, InativarRecusadoNadaMuda)
{
    pessoa({.cd = 1, .nome = QStringLiteral("ANA")});
    concede(QStringLiteral("11"));
    RespostasMensagem respostas;
    respostas.respostas.enqueue(QMessageBox::No);
    auto d = abre({tpCliente});
    d->InativarCliente1->trigger();
    // The single box is the question itself; refusing it brings up no second message.
    EXPECT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(ativo(1), QStringLiteral("S"));
    EXPECT_EQ(logs(), 0);
}

TEST_F(BdFrmBuscaEscolha, InativarQueFalhaNoRegistroDeEventoDesfazTudoEMostraMensagemDoBanco)
{
    pessoa({.cd = 1, .nome = QStringLiteral("ANA")});
    concede(QStringLiteral("11"));
    // Without its table the audit insert must fail, while the person's own row could still be
    // updated. That makes a half-done change visible if the two writes were not in one
    // transaction.
    executa(db(), QStringLiteral("DROP TABLE LogEventos"));  // DDL cannot be prepared on PostgreSQL
    RespostasMensagem respostas;
    respostas.respostas.enqueue(QMessageBox::Yes);
    auto d = abre({tpCliente});
    d->InativarCliente1->trigger();
    // The first box is the confirmation, answered Yes, and the second reports the failure.
    ASSERT_EQ(respostas.exibidas.size(), 2);
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Erro"));
    // The comparison ignores case because PostgreSQL folds unquoted names to lower case, so the
    // table may be reported as logeventos.
    EXPECT_TRUE(respostas.ultimoTexto().contains(QStringLiteral("logeventos"), Qt::CaseInsensitive))
        << respostas.ultimoTexto().toStdString();
    EXPECT_EQ(ativo(1), QStringLiteral("S"));
    // The failure must also end the transaction; one left open would take in later work on the
    // same connection. The dialog stays on screen so the user can go on.
    EXPECT_FALSE(Transacao::emCurso(db()));
    EXPECT_TRUE(d->isVisible());
}

TEST_F(BdFrmBuscaEscolha, ClienteEscolhidoVemComEnderecoPrincipalLimpo)
{
    pessoa({.cd = 4, .nome = QStringLiteral("ANA"), .rua = QStringLiteral("Rua São João & Cia")});
    Dialogos::instalaRespondedor([](QDialog* dlg) {
        auto* d = static_cast<TFormBuscaCliente*>(dlg);
        d->show();
        // Return without moving takes the first row, and ANA is the only person.
        QTest::keyClick(d->EdtConsulta, Qt::Key_Return);
        return d->result();
    });
    const auto c = TFormBuscaCliente::Busca(false);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->codigo, 4);
    EXPECT_EQ(c->nome, QStringLiteral("ANA"));
    // endereco is optional, so its presence is asserted before it is dereferenced.
    ASSERT_TRUE(c->endereco.has_value());
    // Accents are dropped and "&" turns into a space. With the spaces already around it, "João &
    // Cia" becomes "Joao", three spaces and "Cia". trimmed() touches only the ends, so the inner
    // three are still compared.
    EXPECT_EQ(c->endereco->nmLogradouro.trimmed(), QStringLiteral("Rua Sao Joao   Cia").trimmed());
}

}  // namespace
