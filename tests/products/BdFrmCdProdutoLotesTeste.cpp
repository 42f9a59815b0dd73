// The product window's lots button: shown by the lot switch read at login,
// enabled for a stored product, opening the lot window of that product with
// the product window waiting disabled until it closes.
#include "LotesBanco.h"

namespace {

class BdFrmCdProdutoLotes : public BancoLotes {
protected:
    // The login's load of the configuration row, the lot switch as given.
    void loginComControleDeLote(bool ligado)
    {
        Consulta(db())
            .sql(QStringLiteral("UPDATE Configuracao SET HabilitaLoteValidade = :L, CasasPreco = 2, CasasQtd = 2"))
            .bind(QStringLiteral(":L"), ligado)
            .exec();
        CarregaConfiguracaoSnapshot(db());
    }
    static TFrmcdLote* janelaDeLotes()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* l = qobject_cast<TFrmcdLote*>(w)) return l;
        return nullptr;
    }
};

}  // namespace

TEST_F(BdFrmCdProdutoLotes, ComControleDeLoteOBotaoAbreOsLotesDoProdutoMostrado)
{
    loginComControleDeLote(true);
    documento(QStringLiteral("L1"), QStringLiteral("4"));
    RespostasMensagem respostas;
    auto j = abre();
    EXPECT_FALSE(j->BtnIteLote->isHidden());
    EXPECT_EQ(j->BtnIteLote->toolTip(), QStringLiteral("Clique aqui para visualizar as quantidades do produto por lote"));
    EXPECT_FALSE(j->BtnIteLote->isEnabled());  // no product shown yet
    j->DBGrid1DblClick();
    ASSERT_TRUE(j->BtnIteLote->isEnabled());

    // a new product is no stored one
    respostas.respostas.enqueue(QMessageBox::No);
    clica(j->BtnMdNovo);
    EXPECT_FALSE(j->BtnIteLote->isEnabled());
    clica(j->BtnMdCancelar);
    ASSERT_TRUE(j->BtnIteLote->isEnabled());

    j->BtnIteLote->click();
    TFrmcdLote* l = janelaDeLotes();
    ASSERT_NE(l, nullptr);
    EXPECT_FALSE(j->isEnabled());
    l->FormActivate();
    EXPECT_EQ(lotesListados(*l), QStringList{"L1"});
    EXPECT_EQ(l->Label11->text(), QStringLiteral("DIPIRONA 500MG"));
    l->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(janelaDeLotes(), nullptr);
    EXPECT_TRUE(j->isEnabled());
}

TEST_F(BdFrmCdProdutoLotes, SemControleDeLoteOBotaoFicaEscondido)
{
    loginComControleDeLote(false);
    auto j = abre();
    j->DBGrid1DblClick();
    EXPECT_TRUE(j->BtnIteLote->isHidden());
}
