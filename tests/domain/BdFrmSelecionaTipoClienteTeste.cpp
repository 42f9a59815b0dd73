/*
 * Covers the customer type queries first and then the dialog that picks types from them. The
 * dialog fixture derives from the query fixture and reuses its insert helper. As the dialog opens
 * it empties the shared result. Confirming reloads the ticked types in list order, cancelling
 * returns the default given, and closing the window any other way leaves null.
 */
#include "SelecaoFixture.h"

#include "domain/FrmSelecionaTipoCliente.h"
#include "domain/NEGTipoCliente.h"
#include "fixtures/BancoLoja.h"
#include "platform/Erros.h"

#include <QPushButton>

namespace {

class BdTipoCliente : public BancoLoja {
protected:
    void tipoCliente(int cd, const QString& nome)
    {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO TpCliente (cdCodigo, nmTipo) VALUES (:c, :n)"))
            .bind(QStringLiteral(":c"), cd)
            .bind(QStringLiteral(":n"), nome)
            .exec();
    }
    static QList<int> codigosDe(const ListaTiposCliente& l)
    {
        QList<int> r;
        for (const TDOMTipoCliente& t : l) r << t.codigo;
        return r;
    }
};

TEST_F(BdTipoCliente, ListaPorDescricaoETabelaVaziaDaListaVazia)
{
    // Checked before the first insert: an empty table gives an empty list and no error.
    EXPECT_TRUE(TNEGTipoCliente::getListaTiposCliente().isEmpty());
    tipoCliente(1, QStringLiteral("VAREJO"));
    tipoCliente(2, QStringLiteral("ATACADO"));
    tipoCliente(3, QStringLiteral("FUNCIONARIO"));
    const ListaTiposCliente lista = TNEGTipoCliente::getListaTiposCliente();
    // Sorted by description, ATACADO, FUNCIONARIO, VAREJO, which puts the codes in the order 2, 3,
    // 1.
    EXPECT_EQ(codigosDe(lista), QList<int>({2, 3, 1}));
    EXPECT_EQ(lista.first().tipo, QStringLiteral("ATACADO"));
}

TEST_F(BdTipoCliente, CodigoSemLinhaDaTipoZeroSemDescricao)
{
    tipoCliente(3, QStringLiteral("VAREJO"));
    // An unknown code is not an error: it gives a type with code 0. A database that cannot be
    // reached throws, so a caller can tell the two apart.
    const TDOMTipoCliente faltando = TNEGTipoCliente::getTipoCliente(99);
    EXPECT_EQ(faltando.codigo, 0);
    EXPECT_EQ(faltando.tipo, QString());
    const TDOMTipoCliente achado = TNEGTipoCliente::getTipoCliente(3);
    EXPECT_EQ(achado.codigo, 3);
    EXPECT_EQ(achado.tipo, QStringLiteral("VAREJO"));

    // Kept for the end, since the queries after it are meant to fail.
    semBanco();
    EXPECT_THROW(TNEGTipoCliente::getTipoCliente(3), ErroBanco);
    EXPECT_THROW(TNEGTipoCliente::getListaTiposCliente(), ErroBanco);
}

class BdFrmSelecionaTipoCliente : public BdTipoCliente {
protected:
    // The types are stored out of alphabetical order, so list order and code order differ in the
    // tests below.
    void SetUp() override
    {
        BdTipoCliente::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        tipoCliente(1, QStringLiteral("VAREJO"));
        tipoCliente(2, QStringLiteral("ATACADO"));
        tipoCliente(3, QStringLiteral("FUNCIONARIO"));
    }
    void TearDown() override
    {
        delete dialogo.data();
        BdTipoCliente::TearDown();
    }
    void abre(std::shared_ptr<ListaTiposCliente> padrao)
    {
        dialogo = new TFormSelecionaTipoCliente(nullptr, escolhidos, std::move(padrao));
        dialogo->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialogo));
    }

    // Starts as a non-null list so that a test can see the dialog empty it.
    std::shared_ptr<ListaTiposCliente> escolhidos = std::make_shared<ListaTiposCliente>();
    QPointer<TFormSelecionaTipoCliente> dialogo;
};

TEST_F(BdFrmSelecionaTipoCliente, MarcaTodasMarcaEDesmarcaTodosEConfirmarCarregaDeNovo)
{
    // a default naming one type, under an old description
    abre(std::make_shared<ListaTiposCliente>(ListaTiposCliente{{3, QStringLiteral("ANTIGO")}}));
    EXPECT_EQ(escolhidos, nullptr);
    EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Selecione os Tipos de Cliente"));
    EXPECT_TRUE(dialogo->windowFlags() & Qt::WindowCloseButtonHint);
    ListaDeMarcar lista(dialogo);
    EXPECT_EQ(lista.lista->item(0)->text(), QStringLiteral(" Marca/Desm. Todas Os Tipos Cliente"));
    EXPECT_EQ(lista.codigos(), QList<int>({2, 3, 1}));  // by description
    // The default is matched by code: 3 is the second type listed, hence the third mark. Its
    // outdated description does not matter.
    EXPECT_EQ(lista.marcas(), QList<bool>({false, false, true, false}));

    // From a partly ticked list the first line ticks everything, and a second press clears it all.
    lista.alterna(0);
    EXPECT_EQ(lista.marcas(), QList<bool>({true, true, true, true}));
    lista.alterna(0);
    EXPECT_EQ(lista.marcas(), QList<bool>({false, false, false, false}));
    lista.alterna(3);
    lista.alterna(2);
    dialogo->BtnConfirmar->click();
    ASSERT_NE(escolhidos, nullptr);
    ASSERT_EQ(escolhidos->size(), 2);
    EXPECT_EQ(escolhidos->at(0).codigo, 3);  // in list order, not in the order ticked
    // The description comes from the database, not from the ANTIGO of the default.
    EXPECT_EQ(escolhidos->at(0).tipo, QStringLiteral("FUNCIONARIO"));
    EXPECT_EQ(escolhidos->at(1).codigo, 1);
    EXPECT_TRUE(liberado(dialogo));
}

TEST_F(BdFrmSelecionaTipoCliente, CaixaDeFecharEEscNaoDaoNadaECancelarDaOPadrao)
{
    auto padrao = std::make_shared<ListaTiposCliente>(ListaTiposCliente{{1, QStringLiteral("VAREJO")}});
    abre(padrao);
    // The close box and Esc both end with null even though a default was given. The cancel button
    // is the one that hands the default back.
    dialogo->close();
    EXPECT_EQ(escolhidos, nullptr);
    EXPECT_TRUE(liberado(dialogo));

    abre(padrao);
    QTest::keyClick(dialogo->CheckListBox1, Qt::Key_Escape);
    EXPECT_EQ(escolhidos, nullptr);
    EXPECT_TRUE(liberado(dialogo));

    abre(padrao);
    dialogo->btnSair->click();
    EXPECT_EQ(escolhidos, padrao);
}

TEST_F(BdFrmSelecionaTipoCliente, PadraoComTodosMarcaAPrimeiraLinhaEConfirmarSemMarcasNaoDaNada)
{
    abre(std::make_shared<ListaTiposCliente>(TNEGTipoCliente::getListaTiposCliente()));
    ListaDeMarcar lista(dialogo);
    EXPECT_EQ(lista.marcas(), QList<bool>({true, true, true, true}));
    // Clears the three types one by one, without touching the line that switches them together.
    for (int i = 1; i <= 3; ++i) lista.alterna(i);
    EXPECT_TRUE(lista.marcada(0));  // the first line does not follow the others
    dialogo->BtnConfirmar->click();
    // The first line is still ticked but stands for no type, so confirming finds nothing to
    // return.
    EXPECT_EQ(escolhidos, nullptr);
}

}  // namespace
