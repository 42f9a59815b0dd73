// A composed product's price spread over its components, each component's
// price scaled so that the formula at the new prices adds up to the price.
#include "ProdutosBanco.h"
#include "domain/NEGProduto.h"
#include "platform/Erros.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

class BdNEGProdutoComponentes : public ProdutosBanco {
protected:
    void SetUp() override
    {
        ProdutosBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        basico();
    }
    void produtoDe(int cd, const char* preco)
    {
        NovoProduto p;
        p.cd = cd;
        p.nome = QStringLiteral("PRODUTO %1").arg(cd);
        p.preco = QString::fromLatin1(preco);
        novoProduto(p);
    }
    void compostoDe(int cd, const char* preco)
    {
        NovoProduto p;
        p.cd = cd;
        p.nome = QStringLiteral("COMPOSTO %1").arg(cd);
        p.preco = QString::fromLatin1(preco);
        p.tipoComposicao = int(TTipoComposicaoProduto::composto);
        novoProduto(p);
    }
    // The components as "code price", by code.
    static QString precos(const TNEGProduto::ListaProdutos& lista)
    {
        QStringList partes;
        for (const auto& p : lista) partes << QStringLiteral("%1 %2").arg(p->cdProduto).arg(p->vlPreco.formata(2));
        partes.sort();
        return partes.join(QStringLiteral(", "));
    }
    QString precoGravado(int cd)
    {
        return Moeda::deVariant(Consulta(db())
                                    .sql("SELECT vlPreco FROM Produto WHERE cdProduto = :c")
                                    .bind(":c", cd)
                                    .execEscalar())
            .formata(2);
    }
    static void esperaErro(int cdProduto, double preco, const char* texto)
    {
        try {
            TNEGProduto::RetornarProdutosComponentes(cdProduto, preco);
            ADD_FAILURE() << "no error";
        } catch (const Erro& e) {
            EXPECT_EQ(e.texto().toStdString(), texto);
        }
    }
};

// Components 1 at 10,00 and 2 at 20,00: one unit of each in products 10
// (priced 30,00) and 11 (priced 15,00), two of 1 and one of 2 in product 12.
TEST_F(BdNEGProdutoComponentes, PrecoDistribuidoPelosComponentes)
{
    produtoDe(1, "10.00");
    produtoDe(2, "20.00");
    compostoDe(10, "30.00");
    compostoDe(11, "15.00");
    compostoDe(12, "30.00");
    formula(10, 1, 1);
    formula(10, 2, 1);
    formula(11, 1, 1);
    formula(11, 2, 1);
    formula(12, 1, 2);
    formula(12, 2, 1);
    struct Caso {
        const char* nome;
        int composto;
        double preco;
        const char* esperado;
    };
    const Caso casos[] = {
        {"o preco que os componentes somam", 10, 30, "1 10,00, 2 20,00"},
        {"a metade", 10, 15, "1 5,00, 2 10,00"},
        {"um terco", 10, 10, "1 3,33, 2 6,67"},
        {"sem preco: o do proprio produto", 11, 0, "1 5,00, 2 10,00"},
        {"preco negativo: o do proprio produto", 11, -1, "1 5,00, 2 10,00"},
        {"com as quantidades da formula: 2 x 10 + 20 = 40", 12, 20, "1 5,00, 2 10,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(precos(TNEGProduto::RetornarProdutosComponentes(c.composto, c.preco)).toStdString(), c.esperado);
    }
    // the list is the caller's: nothing is written
    EXPECT_EQ(precoGravado(1), QStringLiteral("10,00"));
    EXPECT_EQ(precoGravado(2), QStringLiteral("20,00"));
}

TEST_F(BdNEGProdutoComponentes, SemComoDistribuir)
{
    produtoDe(1, "10.00");
    produtoDe(21, "0");
    produtoDe(22, "0");
    compostoDe(20, "30.00");
    formula(20, 21, 1);
    formula(20, 22, 3);
    compostoDe(30, "30.00");
    formula(30, 1, 1);
    formula(30, 31, 1);  // a component whose product was deleted
    esperaErro(20, 30, "Não foi possível distribuir o preço: a soma dos componentes é zero.");
    esperaErro(30, 30, "Não foi possível distribuir o preço: componente não encontrado.");
    esperaErro(30, 0, "Não foi possível distribuir o preço: componente não encontrado.");
    esperaErro(99, 0, "Produto não encontrado.");
    // a product without a formula has nothing to spread its price over
    esperaErro(99, 10, "Não foi possível distribuir o preço: a soma dos componentes é zero.");
    EXPECT_EQ(precoGravado(1), QStringLiteral("10,00"));
}

}  // namespace
