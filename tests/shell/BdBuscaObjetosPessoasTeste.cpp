// The facade's person and customer searches: what the caller passes reaches
// the dialog, and what the user picks comes back to the caller.
#include "shell/BuscaObjetos.h"
#include "domain/BuscaFixture.h"
#include "domain/FrmBuscaCliente.h"
#include "domain/FrmBuscaPessoa.h"
#include "fixtures/Respostas.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class BdBuscaObjetosPessoas : public BancoBusca {
protected:
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        BancoBusca::TearDown();
    }
    void parcelaAberta(int cdPessoa)
    {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Parcela (dsLancamento, cdPessoa, dsStatus, nrParcelas, vlValor) "
                                "VALUES ('100', :p, 'A', 1, 10)"))
            .bind(QStringLiteral(":p"), cdPessoa)
            .exec();
    }
    // Answers the next dialog: records what it lists and presses keys on the
    // filter edit (Esc leaves without choosing).
    void responde(QList<int> teclas)
    {
        Dialogos::instalaRespondedor([this, teclas](QDialog* dlg) {
            auto* d = dynamic_cast<TFormBuscaBase*>(dlg);
            EXPECT_NE(d, nullptr);
            if (!d) return int(QDialog::Rejected);
            d->show();
            titulo = d->windowTitle();
            filtro = d->EdtConsulta->text();
            listados = codigos(*d);
            for (int t : teclas) QTest::keyClick(d->EdtConsulta, Qt::Key(t));
            return d->result();
        });
    }

    QString titulo;
    QString filtro;
    QList<int> listados;
};

TEST_F(BdBuscaObjetosPessoas, buscaPessoaPassaTiposEFiltroEDevolveAEscolhida)
{
    pessoa({.cd = 1, .nome = QStringLiteral("ANA CLIENTE")});
    pessoa({.cd = 2, .nome = QStringLiteral("ZECA BEBIDAS"), .ser = QStringLiteral("F"), .existir = QStringLiteral("J")});
    pessoa({.cd = 3, .nome = QStringLiteral("ATACADAO"), .ser = QStringLiteral("F"), .existir = QStringLiteral("J")});
    pessoa({.cd = 4, .nome = QStringLiteral("ZILDA"), .ser = QStringLiteral("F"), .ativo = QStringLiteral("N"),
            .existir = QStringLiteral("J")});

    // suppliers only, inactive ones hidden, the list opened on "Z"
    responde({Qt::Key_Return});
    const auto p = TBuscaObjeto::BuscaPessoa({tpFornecedor}, QString(), true, QStringLiteral("Z"), 7);
    EXPECT_EQ(titulo, QStringLiteral("Pesquisar"));
    EXPECT_EQ(filtro, QStringLiteral("Z"));
    EXPECT_EQ(listados, QList<int>{2});
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->codigo, 2);
    EXPECT_EQ(p->nome, QStringLiteral("ZECA BEBIDAS"));

    responde({Qt::Key_Escape});
    EXPECT_EQ(TBuscaObjeto::BuscaPessoa({tpCliente, tpFornecedor}, QString(), false, QString(), 7), nullptr);
    EXPECT_EQ(listados, (QList<int>{1, 3, 2, 4}));
}

TEST_F(BdBuscaObjetosPessoas, buscaClientePassaOFiltroDeParcelasEDevolveOEscolhido)
{
    pessoa({.cd = 1, .nome = QStringLiteral("ANA")});
    pessoa({.cd = 2, .nome = QStringLiteral("BIA")});
    parcelaAberta(2);

    responde({Qt::Key_Return});
    const auto c = TBuscaObjeto::BuscaCliente(true, false);
    EXPECT_EQ(titulo, QStringLiteral("Pesquisar"));
    EXPECT_EQ(listados, QList<int>{2});
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->codigo, 2);
    ASSERT_TRUE(c->endereco.has_value());

    // the second switch changes nothing: every active customer is listed
    responde({Qt::Key_Escape});
    EXPECT_EQ(TBuscaObjeto::BuscaCliente(false, true), nullptr);
    EXPECT_EQ(listados, (QList<int>{1, 2}));
}

}  // namespace
