// The facade's product search on a real database: the dialog opens at
// once, driven by the respondent, and the chosen product comes back loaded.
#include "shell/BuscaObjetos.h"
#include "domain/FrmBuscaProduto.h"
#include "fixtures/BancoLoja.h"
#include "fixtures/PastaPrograma.h"
#include "fixtures/Respostas.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class BdBuscaObjetosProduto : public BancoLoja {
protected:
    void SetUp() override
    {
        BancoLoja::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sql("INSERT INTO Configuracao (cdConfiguracao) VALUES (1)");
        sql("INSERT INTO Aliquotas (DSCODTRIBUTACAO, VLVALOR, DSFLAG) VALUES ('T1', 18, 'N')");
        // Product 3 uses this rate, the only one flagged 'S', and is the one missing from the
        // search: three products are stored and two are listed.
        sql("INSERT INTO Aliquotas (DSCODTRIBUTACAO, VLVALOR, DSFLAG) VALUES ('SV', 5, 'S')");
        produto(1, "PIZZA ATUM", "T1");
        produto(2, "PIZZA BACON", "T1");
        produto(3, "PIZZA ENTREGA", "SV");
    }
    void TearDown() override
    {
        Dialogos::removeRespondedor();
        // Objects waiting for deferred deletion are destroyed here, before the base fixture takes
        // its turn, because no event loop runs between tests.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        BancoLoja::TearDown();
    }
    void produto(int cd, const QString& nome, const QString& aliquota)
    {
        Consulta(db())
            .sql("INSERT INTO Produto (cdProduto, nmProduto, dsAtivo, dsCodTributacao, vlPreco, nrQtdReal) "
                 "VALUES (:c, :n, 'S', :a, 30, 1)")
            .bind(":c", cd)
            .bind(":n", nome)
            .bind(":a", aliquota)
            .exec();
        Consulta(db()).sql("INSERT INTO ItePromocao (cdProduto, dsPromocao) VALUES (:c, 'N')").bind(":c", cd).exec();
    }
    PastaPrograma pasta;
    RespostasMensagem respostas;
};

TEST_F(BdBuscaObjetosProduto, produtoEscolhidoVoltaCarregadoEEscNaoDaNada)
{
    QString titulo;
    // The -1 tells a dialog that never opened, or was of another type, from one that opened with
    // an empty list.
    int linhas = -1;
    Dialogos::instalaRespondedor([&](QDialog* d) {
        titulo = d->windowTitle();
        d->show();
        auto* busca = qobject_cast<TFormBuscaProduto*>(d);
        // EXPECT is needed because the ASSERT macros return void and do not compile in a lambda
        // that returns a value. The next line therefore guards against null itself.
        EXPECT_NE(busca, nullptr);
        linhas = busca ? busca->AdoQryConsulta->rowCount() : -1;
        auto* edt = d->findChild<QLineEdit*>("EdtConsulta");
        // The list opens on PIZZA ATUM, so one Down reaches the second row, product 2.
        QTest::keyClick(edt, Qt::Key_Down);  // PIZZA BACON
        QTest::keyClick(edt, Qt::Key_Return);
        // The result is read after the keys, once Enter has had its effect on the dialog.
        return d->result();
    });
    const auto escolhido = TBuscaObjeto::BuscaProduto("7", "", true);
    EXPECT_EQ(titulo, "Pesquisar Produto");
    EXPECT_EQ(linhas, 2);  // products only: the service is not listed
    ASSERT_NE(escolhido, nullptr);
    EXPECT_EQ(escolhido->cdProduto, 2);
    EXPECT_EQ(escolhido->descricao, "PIZZA BACON");

    Dialogos::instalaRespondedor([&](QDialog* d) {
        d->show();
        QTest::keyClick(d->findChild<QLineEdit*>("EdtConsulta"), Qt::Key_Escape);
        return d->result();
    });
    // Esc must yield null, and the third argument is false here, where the first call passed true.
    EXPECT_EQ(TBuscaObjeto::BuscaProduto("7", "", false), nullptr);
}

}  // namespace
