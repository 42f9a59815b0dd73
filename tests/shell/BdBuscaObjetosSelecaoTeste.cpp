/*
 * Runs the small searches and the tick-list selections of TBuscaObjeto against a seeded database
 * and checks what comes back to the caller. A test first installs an answer with respondeBusca or
 * respondeSelecao and then makes the facade call, during which that answer operates the dialog. An
 * answer stays installed until another replaces it, so one can serve several calls in a row. Each
 * answer appends the caption to titulos, which shows which dialogs opened and in what order. The
 * codes and row positions expected by the tests come from the rows inserted in SetUp.
 */
#include "shell/BuscaObjetos.h"
#include "domain/FrmBuscaSimples.h"
#include "domain/FrmSelecionaBase.h"
#include "fixtures/BancoLoja.h"
#include "fixtures/Respostas.h"
#include "platform/Erros.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The facade's selection and small search entry points on a real database,
// each dialog driven through its named controls by the respondent.
class BdBuscaObjetosSelecao : public BancoLoja {
protected:
    void SetUp() override
    {
        SetUpComBairros();
        // A skipped or failed base setup only returns from its own function, so the inserts below
        // must not be reached in that case.
        if (IsSkipped() || HasFatalFailure()) return;
        respostas = std::make_unique<RespostasMensagem>();
        // Ser separates these people: the two 'I' rows are the branches the selection returns, the
        // 'M' row is what BuscaMedico finds and the 'V' row what BuscaConvenio finds.
        linha("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES "
              "(1, 'FILIAL SUL', 'I', 'J', 'S'), (2, 'FILIAL LESTE', 'I', 'J', 'S'), "
              "(3, 'DR ANA', 'M', 'F', 'S'), (4, 'UNIMAIS', 'V', 'J', 'S')");
        linha("INSERT INTO P_Juridica (cdPessoa, CGC) VALUES (1, ''), (2, '')");
        linha("INSERT INTO TpCliente (cdCodigo, nmTipo) VALUES (1, 'VAREJO'), (2, 'ATACADO')");
        // The two-digit code lets a test find SUL by typing 12, which appears in no region name.
        linha("INSERT INTO Regiao (cdRegiao, dsRegiao) VALUES (1, 'CENTRO'), (12, 'SUL')");
        linha("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (4, 'BEBIDAS'), (5, 'PIZZAS')");
        linha("INSERT INTO SubGrupo (cdSubGrupo, nmSubGrupo, cdGrupo) VALUES (7, 'REFRIGERANTES', 4)");
        linha("INSERT INTO TpLancto (cdTipo, dsCusto, dsStatus, dsFlag, dsAtivo) VALUES "
              "(8, 'ALUGUEL', 'D', 'S', 'S'), (9, 'ENERGIA', 'D', 'S', 'S')");
    }
    void TearDown() override
    {
        // The answers capture this fixture and write to titulos, so they go first, before any
        // member is released.
        Dialogos::removeRespondedor();
        respostas.reset();
        // Pending deferred deletions are carried out while the fixture still stands, since no
        // event loop will do it later.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        BancoLoja::TearDown();
    }
    void linha(const char* sql) { Consulta(db()).sql(QString::fromUtf8(sql)).exec(); }

    // A search dialog answered with the text typed and Enter, or with Esc
    // (Fechar from its menu where Esc does nothing), keeping its caption.
    void respondeBusca(const QString& digitado, bool escolhe)
    {
        // The text and the flag are captured by value because this method returns before the
        // dialog opens.
        Dialogos::instalaRespondedor([this, digitado, escolhe](QDialog* d) {
            titulos << d->windowTitle();
            d->show();
            auto* busca = qobject_cast<TFormBuscaSimples*>(d);
            EXPECT_NE(busca, nullptr);
            // EXPECT does not stop the lambda, so a dialog of another type has to leave here
            // before its controls are used.
            if (!busca) return d->result();
            QTest::keyClicks(busca->EdtConsulta, digitado);
            if (!escolhe)
                QTest::keyClick(busca->EdtConsulta, Qt::Key_Escape);
            // Esc may already have closed the dialog, and Fechar1 is triggered only if it is still
            // visible. A choice is made through the grid's double-click handler, after the typed
            // text has had its effect on the list.
            if (d->isVisible() && !escolhe)
                busca->Fechar1->trigger();
            else if (escolhe)
                busca->DBGrid1DblClick();
            return d->result();
        });
    }
    // A selection dialog answered with the lines ticked (by row) and
    // Confirmar, or with its leaving button.
    void respondeSelecao(const QList<int>& linhas, bool confirma)
    {
        Dialogos::instalaRespondedor([this, linhas, confirma](QDialog* d) {
            titulos << d->windowTitle();
            d->show();
            auto* selecao = qobject_cast<TFormSelecionaBase*>(d);
            EXPECT_NE(selecao, nullptr);
            if (!selecao) return d->result();
            for (int l : linhas) {
                // The space key acts on the current row, so the row is made current before each
                // key press.
                selecao->CheckListBox1->setCurrentRow(l);
                QTest::keyClick(selecao->CheckListBox1, Qt::Key_Space);
            }
            (confirma ? selecao->BtnConfirmar : selecao->btnSair)->click();
            return d->result();
        });
    }

    std::unique_ptr<RespostasMensagem> respostas;
    QStringList titulos;
};

TEST_F(BdBuscaObjetosSelecao, BuscasDevolvemAEscolhaOuNada)
{
    // Each text singles out one seeded row, such as "ata" for ATACADO, code 2, and "ene" for
    // ENERGIA, code 9, instead of ALUGUEL, code 8.
    respondeBusca(QStringLiteral("ata"), true);
    const auto tipo = TBuscaObjeto::BuscaTipoCliente();
    ASSERT_NE(tipo, nullptr);
    EXPECT_EQ(tipo->codigo, 2);
    respondeBusca(QStringLiteral("12"), true);
    const auto regiao = TBuscaObjeto::BuscaRegiao();
    ASSERT_NE(regiao, nullptr);
    EXPECT_EQ(regiao->dsRegiao, QStringLiteral("SUL"));
    respondeBusca(QStringLiteral("piz"), true);
    const auto grupo = TBuscaObjeto::BuscaGrupo();
    ASSERT_NE(grupo, nullptr);
    EXPECT_EQ(grupo->codigo, 5);
    respondeBusca(QStringLiteral("ref"), true);
    const auto subgrupo = TBuscaObjeto::BuscaSubGrupo();
    ASSERT_NE(subgrupo, nullptr);
    // The subgroup comes back with its parent: REFRIGERANTES is stored under group 4.
    EXPECT_EQ(subgrupo->cdGrupo, 4);
    respondeBusca(QStringLiteral("ene"), true);
    const auto centro = TBuscaObjeto::BuscaCentroCusto(QStringLiteral("D"));
    ASSERT_NE(centro, nullptr);
    EXPECT_EQ(centro->cdCentroCusto, 9);
    respondeBusca(QStringLiteral("dr"), true);
    const auto medico = TBuscaObjeto::BuscaMedico();
    ASSERT_NE(medico, nullptr);
    EXPECT_EQ(medico->Nome, QStringLiteral("DR ANA"));
    respondeBusca(QStringLiteral("uni"), true);
    const auto convenio = TBuscaObjeto::BuscaConvenio();
    ASSERT_NE(convenio, nullptr);
    EXPECT_EQ(convenio->Codigo, 4);
    EXPECT_EQ(titulos, QStringList({QStringLiteral("Pesquisar"), QStringLiteral("Pesquisa de Região"),
                                    QStringLiteral("Pesquisar"), QStringLiteral("Pesquisar"),
                                    QStringLiteral("Pesquisar"), QStringLiteral("Pesquisa de Médicos"),
                                    QStringLiteral("Pesquisa de Convenios")}));

    // This one answer serves all seven calls below, each of which must return null.
    respondeBusca(QString(), false);
    EXPECT_EQ(TBuscaObjeto::BuscaTipoCliente(), nullptr);
    EXPECT_EQ(TBuscaObjeto::BuscaRegiao(), nullptr);
    EXPECT_EQ(TBuscaObjeto::BuscaGrupo(), nullptr);
    EXPECT_EQ(TBuscaObjeto::BuscaSubGrupo(), nullptr);
    EXPECT_EQ(TBuscaObjeto::BuscaCentroCusto(QStringLiteral("D")), nullptr);
    EXPECT_EQ(TBuscaObjeto::BuscaMedico(), nullptr);
    EXPECT_EQ(TBuscaObjeto::BuscaConvenio(), nullptr);
    // Seven dialogs were answered with a choice and seven more were left, which makes 14.
    EXPECT_EQ(titulos.size(), 14);
    // Leaving without a choice is not reported to the user, so no message may have been shown.
    EXPECT_TRUE(respostas->exibidas.isEmpty()) << respostas->ultimoTexto().toStdString();
}

TEST_F(BdBuscaObjetosSelecao, SelecoesDevolvemAsMarcadasNadaOuOPadrao)
{
    // Ticking row 0 alone brings back both seeded branches, so that row stands for the whole list
    // and the individual entries start at row 1.
    respondeSelecao({0}, true);  // every branch
    const auto filiais = TBuscaObjeto::GetFilialSelecionadas(QStringLiteral("A"), nullptr);
    ASSERT_NE(filiais, nullptr);
    EXPECT_EQ(filiais->size(), 2u);
    const auto padraoFiliais = std::make_shared<ListaPessoas>();
    respondeSelecao({}, false);
    // The pointers themselves are compared: leaving the dialog must hand back the very list passed
    // as default, not an equal copy.
    EXPECT_EQ(TBuscaObjeto::GetFilialSelecionadas(QStringLiteral("A"), padraoFiliais), padraoFiliais);

    respondeSelecao({1}, true);  // ATACADO, first by description
    const auto tipos = TBuscaObjeto::GetTipoClienteSelecionados(nullptr);
    ASSERT_NE(tipos, nullptr);
    ASSERT_EQ(tipos->size(), 1);
    EXPECT_EQ(tipos->first().codigo, 2);
    const auto padraoTipos = std::make_shared<ListaTiposCliente>();
    // The row is ticked and then the dialog is left, so the tick must be dropped and the default
    // returned.
    respondeSelecao({1}, false);
    EXPECT_EQ(TBuscaObjeto::GetTipoClienteSelecionados(padraoTipos), padraoTipos);

    // After the row for the whole list come ALUGUEL at row 1 and ENERGIA at row 2.
    respondeSelecao({2}, true);
    const auto centros = TBuscaObjeto::GetCentroCustoSelecionados(QStringLiteral("D"), nullptr);
    ASSERT_NE(centros, nullptr);
    ASSERT_EQ(centros->size(), 1);
    EXPECT_EQ(centros->first().dsCentroCusto, QStringLiteral("ENERGIA"));
    // Cost centres differ from the two selections above: leaving returns null even though a
    // default list is passed in.
    respondeSelecao({0}, false);
    EXPECT_EQ(TBuscaObjeto::GetCentroCustoSelecionados(QStringLiteral("D"), std::make_shared<ListaCentrosCustos>()),
              nullptr);
    // Confirming with nothing ticked also gives null, not an empty list.
    respondeSelecao({}, true);
    EXPECT_EQ(TBuscaObjeto::GetCentroCustoSelecionados(QStringLiteral("D"), nullptr), nullptr);

    EXPECT_EQ(titulos, QStringList({QStringLiteral("Selecione as Filiais"), QStringLiteral("Selecione as Filiais"),
                                    QStringLiteral("Selecione os Tipos de Cliente"),
                                    QStringLiteral("Selecione os Tipos de Cliente"),
                                    QStringLiteral("Selecione os Centros de Custos"),
                                    QStringLiteral("Selecione os Centros de Custos"),
                                    QStringLiteral("Selecione os Centros de Custos")}));
}

TEST_F(BdBuscaObjetosSelecao, FalhaAoAbrirChegaAoChamadorSemDialogo)
{
    // The answer is installed only to catch a dialog that should not appear: it would add a
    // caption to titulos, which must still be empty at the end.
    respondeSelecao({}, true);
    semBanco();
    // The database error has to pass through the facade as ErroBanco, not turn into null or into
    // the default.
    EXPECT_THROW(TBuscaObjeto::GetFilialSelecionadas(QStringLiteral("A"), nullptr), ErroBanco);
    EXPECT_THROW(TBuscaObjeto::GetTipoClienteSelecionados(nullptr), ErroBanco);
    EXPECT_THROW(TBuscaObjeto::GetCentroCustoSelecionados(QStringLiteral("D"), nullptr), ErroBanco);
    EXPECT_TRUE(titulos.isEmpty());
}

}  // namespace
