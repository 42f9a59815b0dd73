/*
 * Exercises cost centres from the TpLancto queries up to the two dialogs that let a user choose
 * them. One base fixture stores six centres, and both dialog fixtures inherit those rows, so a
 * change to one row shifts the expected lists throughout. Each dialog receives a smart pointer
 * owned by the fixture, empties it on opening and fills it when a choice is confirmed. A null
 * pointer afterwards therefore means that nothing was chosen.
 */
#include "SelecaoFixture.h"

#include "domain/FrmBuscaCentroCusto.h"
#include "domain/FrmSelecionaCentroCustos.h"
#include "domain/NegCentroCusto.h"
#include "fixtures/BancoLoja.h"
#include "fixtures/Bipes.h"
#include "fixtures/Respostas.h"
#include "platform/Erros.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// dsFlag and dsAtivo differ on purpose: the list reads dsAtivo, the search
// dsFlag. Codes 1 and 10 both begin with 1.
class BdCentroCusto : public BancoLoja {
protected:
    void SetUp() override
    {
        BancoLoja::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Sorted by description, the five D rows give 3, 5, 1, 10, 2, the order expected in the
        // lists below. Centre 4 is the single C row and shows that the type filter works.
        centro(1, "ALUGUEL", "D", "S", "S");
        centro(2, "ENERGIA", "D", "N", "S");
        centro(3, "AGUA", "D", "S", "N");
        centro(4, "VENDAS", "C", "S", "S");
        centro(5, "AGUA MINERAL", "D", "S", "S");
        centro(10, "COMBUSTIVEL", "D", "N", "N");
    }
    // The memo text is built from the code, such as "uso de 2", so a test can tell that aplicacao
    // was loaded from the right row.
    void centro(int cd, const char* ds, const char* status, const char* flag, const char* ativo)
    {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO TpLancto (cdTipo, dsCusto, dsStatus, dsExcluir, dsFlag, dsMemo, dsAtivo) "
                                "VALUES (:c, :d, :s, 'N', :f, :m, :a)"))
            .bind(QStringLiteral(":c"), cd)
            .bind(QStringLiteral(":d"), ds)
            .bind(QStringLiteral(":s"), status)
            .bind(QStringLiteral(":f"), flag)
            .bind(QStringLiteral(":m"), QStringLiteral("uso de %1").arg(cd))
            .bind(QStringLiteral(":a"), ativo)
            .exec();
    }
    static QList<int> codigosDe(const ListaCentrosCustos& l)
    {
        QList<int> r;
        for (const TCentroCusto& c : l) r << c.cdCentroCusto;
        return r;
    }
};

// The lookup returns a value, not a pointer. An unknown code such as 404 gives an object with code
// 0, empty texts and ativo false, so callers must test the code.
TEST_F(BdCentroCusto, UmCentroSempreDaUmObjeto)
{
    const TCentroCusto c = TNegCentroCusto::GetCentroCusto(2);
    EXPECT_EQ(c.cdCentroCusto, 2);
    EXPECT_EQ(c.dsCentroCusto, QStringLiteral("ENERGIA"));
    EXPECT_EQ(c.tipo, QStringLiteral("D"));
    EXPECT_FALSE(c.ativo);  // dsFlag, not dsAtivo
    EXPECT_EQ(c.aplicacao, QStringLiteral("uso de 2"));
    // Centre 3 has dsFlag S and dsAtivo N, the reverse of centre 2, so the pair settles which
    // column is read.
    EXPECT_TRUE(TNegCentroCusto::GetCentroCusto(3).ativo);

    const TCentroCusto nenhum = TNegCentroCusto::GetCentroCusto(404);
    EXPECT_EQ(nenhum.cdCentroCusto, 0);
    EXPECT_TRUE(nenhum.dsCentroCusto.isEmpty());
    EXPECT_TRUE(nenhum.tipo.isEmpty());
    EXPECT_FALSE(nenhum.ativo);
}

TEST_F(BdCentroCusto, PorDescricaoInteiraSemCaixaOPrimeiroPorCodigo)
{
    // Adds a second match that differs in case alone. Both 2 and 7 fit "energia", and the lower
    // code wins.
    centro(7, "Energia", "C", "S", "S");
    EXPECT_EQ(TNegCentroCusto::GetCentroCustoPorDescricao(QStringLiteral("energia")).cdCentroCusto, 2);
    EXPECT_EQ(TNegCentroCusto::GetCentroCustoPorDescricao(QStringLiteral("AGUA")).cdCentroCusto, 3);
    // A partial description finds nothing, and a percent sign is taken as plain text instead of a
    // wildcard. Both give code 0.
    EXPECT_EQ(TNegCentroCusto::GetCentroCustoPorDescricao(QStringLiteral("ENERG")).cdCentroCusto, 0);
    EXPECT_EQ(TNegCentroCusto::GetCentroCustoPorDescricao(QStringLiteral("%")).cdCentroCusto, 0);
}

// The second argument is "1" for active, "0" for inactive and empty for both. Among the D rows,
// dsAtivo puts 5, 1, 2 on one side and 3, 10 on the other.
TEST_F(BdCentroCusto, ListaDoTipoPorDescricaoFiltraDsAtivo)
{
    EXPECT_EQ(codigosDe(TNegCentroCusto::GetCentrosCustos(QStringLiteral("D"), QStringLiteral("1"))),
              QList<int>({5, 1, 2}));
    EXPECT_EQ(codigosDe(TNegCentroCusto::GetCentrosCustos(QStringLiteral("D"), QStringLiteral("0"))),
              QList<int>({3, 10}));
    EXPECT_EQ(codigosDe(TNegCentroCusto::GetCentrosCustos(QStringLiteral("D"), QString())),
              QList<int>({3, 5, 1, 10, 2}));
    EXPECT_EQ(codigosDe(TNegCentroCusto::GetCentrosCustos(QStringLiteral("C"), QStringLiteral("S"))),
              QList<int>({4}));
    EXPECT_TRUE(TNegCentroCusto::GetCentrosCustos(QStringLiteral("X"), QString()).isEmpty());

    // Comes last because the database is gone from here on. The failure must surface as ErroBanco
    // and not look like an empty list.
    semBanco();
    EXPECT_THROW(TNegCentroCusto::GetCentrosCustos(QStringLiteral("D"), QString()), ErroBanco);
}

// ---------------------------------------------------------------------------

class BdFrmBuscaCentroCusto : public BdCentroCusto {
protected:
    // The dialog goes before the base fixture takes down the database under it. If it has already
    // freed itself, the QPointer is null and the delete does nothing.
    void TearDown() override
    {
        delete dialogo.data();
        BdCentroCusto::TearDown();
    }
    // The dialog gets the fixture's own pointer and changes it in place. A failed ASSERT here
    // leaves this helper but not the calling test.
    void abre(const QString& tipoStatus)
    {
        dialogo = new TFormBuscaCentroCusto(nullptr, tipoStatus, escolhido);
        dialogo->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialogo));
    }
    QList<int> listados() const
    {
        QList<int> r;
        for (int l = 0; l < dialogo->AdoQryConsulta->rowCount(); ++l)
            r << dialogo->AdoQryConsulta->valor(l, QStringLiteral("Codigo")).toInt();
        return r;
    }

    // Starts non-null so that finding it null after opening proves that the dialog cleared it.
    std::unique_ptr<TCentroCusto> escolhido = std::make_unique<TCentroCusto>();
    QPointer<TFormBuscaCentroCusto> dialogo;
};

TEST_F(BdFrmBuscaCentroCusto, DescricaoDoTipoComContagemESituacaoEmDsFlag)
{
    abre(QStringLiteral("D"));
    EXPECT_EQ(escolhido, nullptr);
    EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Pesquisar"));
    EXPECT_EQ(dialogo->CmbConsulta->count(), 2);
    EXPECT_EQ(dialogo->CmbConsulta->currentText(), QStringLiteral("Descrição"));
    EXPECT_EQ(dialogo->AdoQryConsulta->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Descrição"));
    EXPECT_TRUE(dialogo->RGAtvInatv->isVisible());
    EXPECT_EQ(listados(), QList<int>({3, 5, 1, 10, 2}));
    EXPECT_EQ(dialogo->LblListados->text(), QStringLiteral("Listados -> 5"));

    // The situation buttons go by dsFlag: 3, 5, 1 are active and 10, 2 inactive. The list from
    // GetCentrosCustos would split the same rows differently.
    dialogo->RGAtvInatv->botao(TFormBuscaBase::Ativos)->click();
    EXPECT_EQ(listados(), QList<int>({3, 5, 1}));
    dialogo->RGAtvInatv->botao(TFormBuscaBase::Inativos)->click();
    EXPECT_EQ(listados(), QList<int>({10, 2}));
    EXPECT_EQ(dialogo->LblListados->text(), QStringLiteral("Listados -> 2"));
    // Back to both situations before typing, since the inactive rows contain no description that
    // begins with "agu".
    dialogo->RGAtvInatv->botao(TFormBuscaBase::Todos)->click();

    QTest::keyClicks(dialogo->EdtConsulta, QStringLiteral("agu"));
    EXPECT_EQ(listados(), QList<int>({3, 5}));
}

TEST_F(BdFrmBuscaCentroCusto, TipoStatusRestringeDsStatus)
{
    abre(QStringLiteral("C"));
    EXPECT_EQ(listados(), QList<int>({4}));
    // The first dialog is deleted before the pointer is reused; otherwise the fixture would lose
    // track of it and TearDown could not free it.
    delete dialogo.data();
    abre(QStringLiteral("T"));  // anything else: both kinds
    EXPECT_EQ(listados().size(), 6);
}

TEST_F(BdFrmBuscaCentroCusto, CodigoSoDigitosEComecaPeloTexto)
{
    abre(QStringLiteral("D"));
    QTest::keyClicks(dialogo->EdtConsulta, QStringLiteral("AG"));
    // Changing the filter clears the typed text, so letters from a description search do not
    // linger in the digits-only code filter.
    dialogo->CmbConsulta->setCurrentIndex(TFormBuscaCentroCusto::FiltroCodigo);
    EXPECT_TRUE(dialogo->EdtConsulta->text().isEmpty());
    ContaBipes bipes;
    // The letter is refused with one beep and the digit stays. The remaining "1" matches as a
    // prefix, giving ALUGUEL (1) before COMBUSTIVEL (10).
    QTest::keyClicks(dialogo->EdtConsulta, QStringLiteral("a1"));
    EXPECT_EQ(bipes.bipes, 1);
    EXPECT_EQ(dialogo->EdtConsulta->text(), QStringLiteral("1"));
    EXPECT_EQ(listados(), QList<int>({1, 10}));  // by description
    dialogo->CmbConsulta->setCurrentIndex(TFormBuscaCentroCusto::FiltroDescricao);
    // Letters are accepted again under the description filter, and the beep count staying at 1
    // shows it.
    QTest::keyClicks(dialogo->EdtConsulta, QStringLiteral("e"));
    EXPECT_EQ(dialogo->EdtConsulta->text(), QStringLiteral("e"));
    EXPECT_EQ(bipes.bipes, 1);
}

TEST_F(BdFrmBuscaCentroCusto, EnterEscolheOCentroCompletoEFecharDoMenuNaoDaNada)
{
    abre(QStringLiteral("D"));
    QTest::keyClicks(dialogo->EdtConsulta, QStringLiteral("ENE"));
    // "ENE" narrows the list to ENERGIA, and Enter takes that row. The result is the full centre,
    // with the aplicacao text that the row in TpLancto holds.
    QTest::keyClick(dialogo->EdtConsulta, Qt::Key_Return);
    ASSERT_NE(escolhido, nullptr);
    EXPECT_EQ(escolhido->cdCentroCusto, 2);
    EXPECT_EQ(escolhido->aplicacao, QStringLiteral("uso de 2"));
    EXPECT_TRUE(liberado(dialogo));

    // The pointer still holds centre 2 from the first dialog. Opening again empties it, and
    // closing from the menu leaves it empty.
    abre(QStringLiteral("D"));
    ASSERT_NE(dialogo->Fechar1, nullptr);
    EXPECT_EQ(dialogo->Fechar1->text(), QStringLiteral("Fechar"));
    dialogo->Fechar1->trigger();
    EXPECT_EQ(escolhido, nullptr);
    EXPECT_TRUE(liberado(dialogo));
}

// ---------------------------------------------------------------------------

class BdFrmSelecionaCentroCustos : public BdCentroCusto {
protected:
    void TearDown() override
    {
        delete dialogo.data();
        BdCentroCusto::TearDown();
    }
    void abre(std::shared_ptr<ListaCentrosCustos> padrao)
    {
        dialogo = new TFormSelecionaCentroCustos(nullptr, QStringLiteral("D"), escolhidos, std::move(padrao));
        dialogo->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialogo));
    }
    // The default centres carry a code and nothing else, which is enough for ticking: the dialog
    // matches them to its rows by code.
    static std::shared_ptr<ListaCentrosCustos> padraoDe(const QList<int>& codigos)
    {
        auto l = std::make_shared<ListaCentrosCustos>();
        for (int c : codigos) l->append(TCentroCusto{.cdCentroCusto = c});
        return l;
    }

    // Non-null at the start for the same reason as in the search fixture: the null checks then
    // show what the dialog did.
    std::shared_ptr<ListaCentrosCustos> escolhidos = std::make_shared<ListaCentrosCustos>();
    QPointer<TFormSelecionaCentroCustos> dialogo;
};

TEST_F(BdFrmSelecionaCentroCustos, PadraoVazioNaoMarcaNadaEPadraoCompletoMarcaAPrimeira)
{
    abre(padraoDe({}));
    EXPECT_EQ(escolhidos, nullptr);
    EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Selecione os Centros de Custos"));
    EXPECT_FALSE(dialogo->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(dialogo->ChkSomenteAtivos->isChecked());
    EXPECT_EQ(dialogo->ChkSomenteAtivos->text(), QStringLiteral("Listar Somente os Ativos"));
    ListaDeMarcar lista(dialogo);
    EXPECT_EQ(lista.lista->item(0)->text(), QStringLiteral(" Marca/Desm. Todos os Centros de Custo"));
    EXPECT_EQ(lista.codigos(), QList<int>({5, 1, 2}));  // the active ones (dsAtivo)
    // Four marks for three centres, because row 0 is the line that ticks or unticks the whole
    // list.
    EXPECT_EQ(lista.marcas(), QList<bool>({false, false, false, false}));
    // Escape must not close this dialog, which also has no close button in its title bar. Leaving
    // goes through its own buttons.
    QTest::keyClick(dialogo, Qt::Key_Escape);
    EXPECT_TRUE(dialogo->isVisible());
    // Confirming without a tick closes the dialog and leaves a null pointer, not an empty list, so
    // callers need to check for null.
    dialogo->BtnConfirmar->click();  // nothing ticked
    EXPECT_EQ(escolhidos, nullptr);
    EXPECT_TRUE(liberado(dialogo));

    // Centre 4 is of type C and not listed for D, so that default has no row to tick. The other
    // three cover the whole list, and row 0 is therefore ticked too.
    abre(padraoDe({2, 1, 5, 4}));
    EXPECT_EQ(ListaDeMarcar(dialogo).marcas(), QList<bool>({true, true, true, true}));
    EXPECT_EQ(dialogo->btnSair->text(), QStringLiteral("Sair"));
    // Leaving by this button discards the ticks: the pointer stays null although every row was
    // marked.
    dialogo->btnSair->click();
    EXPECT_EQ(escolhidos, nullptr);
}

TEST_F(BdFrmSelecionaCentroCustos, ListarTodosPerdeMarcasAMaoEConfirmarCarregaDeNovo)
{
    // Centre 3 has dsAtivo N and is missing from the first list, so just centre 1 starts ticked.
    // Its default is kept and takes effect once inactive centres are shown.
    abre(padraoDe({1, 3}));
    ListaDeMarcar lista(dialogo);
    EXPECT_EQ(lista.marcas(), QList<bool>({false, false, true, false}));
    // Index 1 is the first centre, since row 0 is the line for the whole list.
    lista.alterna(1);  // AGUA MINERAL by hand
    // Unticking reloads the list and applies the defaults afresh: 3 and 1 come up ticked, while
    // the hand-made tick on 5 is gone.
    QTest::mouseClick(dialogo->ChkSomenteAtivos, Qt::LeftButton);
    EXPECT_FALSE(dialogo->ChkSomenteAtivos->isChecked());
    EXPECT_EQ(lista.codigos(), QList<int>({3, 5, 1, 10, 2}));
    EXPECT_EQ(lista.marcas(), QList<bool>({false, true, false, true, false, false}));

    dialogo->BtnConfirmar->click();
    ASSERT_NE(escolhidos, nullptr);
    // The result follows the order of the list, 3 then 1, and not that of the defaults, 1 then 3.
    // Descriptions and aplicacao are filled although the defaults had codes alone.
    EXPECT_EQ(codigosDe(*escolhidos), QList<int>({3, 1}));
    EXPECT_EQ(escolhidos->first().dsCentroCusto, QStringLiteral("AGUA"));
    EXPECT_EQ(escolhidos->first().aplicacao, QStringLiteral("uso de 3"));
}

}  // namespace
