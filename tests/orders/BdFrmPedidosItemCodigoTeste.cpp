// The product of the line being entered in the order window: the code
// field's look-up with the customer's prices, the choice by name and the
// waiter's code.
#include "ClientesPedidoBanco.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// Types codes and picks names in the order window and checks what the line being entered then
// shows: code, description, price, group and btnMultiSabor. noModo opens the window in one order
// mode; digitaCodigo then moves the focus through the code field, as the look-up runs when that
// field is left. The mode matters to the price because it decides which customer counts, and
// atacadista prepares one with wholesale prices. Two tests pick from the description or waiter
// list instead of typing.
class BdFrmPedidosItemCodigo : public ClientesPedidoBanco {
protected:
    // Gives null when the window could not be opened, so callers assert the result before using
    // it. Events are processed so that work queued by the mode's click is done before a field is
    // filled.
    TFrmPedidos* noModo(int opcao)
    {
        TFrmPedidos* j = janela();
        if (!j) return nullptr;
        j->RgOpcao->botao(opcao)->click();
        QCoreApplication::processEvents();
        return j;
    }
    // The code typed and the field left for the quantity.
    static void digitaCodigo(TFrmPedidos* j, const QString& codigo)
    {
        // The code field takes the focus first, so that moving to the quantity really leaves it;
        // setText alone would not move the focus.
        entraEm(j->EdtCodigo);
        j->EdtCodigo->setText(codigo);
        entraEm(j->EdtQtd);
    }
    void atacadista(int cd)
    {
        cliente({.cd = cd, .nome = "ATACADO LTDA", .telefone = "9912-0000"});
        sql(QStringLiteral("UPDATE Cliente SET dsAtacado = 'S' WHERE cdPessoa = %1").arg(cd));
    }
};

// One look-up and what the window must show after it. An empty codigoMostrado with price 0,00
// means the code was refused and the line cleared. descricao is read as UTF-8, the other expected
// texts as Latin-1.
struct CasoCodigo {
    const char* nome;
    int opcao;
    const char* codigo;
    const char* cdClienteBalcao;  // the counter's customer field
    const char* codigoMostrado;
    const char* descricao;
    const char* preco;
    const char* grupo;
    bool pizza;
};

// Product 11 (REFRIGERANTE) sells at 11,00, 10,00 at wholesale; on
// promotion at 8,00 and 7,00. Product 10 is a pizza at 10,00.
TEST_F(BdFrmPedidosItemCodigo, CodigoPreencheALinhaComOPrecoDoCliente)
{
    atacadista(50);
    // Product 15 then costs 8,00 for a retail customer and 7,00 for a wholesale one, so the two
    // promotion cases tell the price lists apart.
    sql("UPDATE ItePromocao SET dsPromocao = 'S', vlPreco = 8, vlAtacado = 7 WHERE cdProduto = 15");
    // The lower-case name shows that a pizza is recognised in small letters too.
    produto(16, "pizza doce", "S", "01", 1, "00", 5, "");
    // The code " 10" is typed with a leading blank and must come back as "10".
    const CasoCodigo casos[] = {
        {"varejo no delivery", TFrmPedidos::OpcaoDelivery, "11", "", "11", "REFRIGERANTE", "11,00", "RESTAURANTE", false},
        {"pizza", TFrmPedidos::OpcaoDelivery, " 10", "", "10", "PIZZA CALABRESA", "10,00", "PIZZARIA", true},
        {"pizza em minúsculas", TFrmPedidos::OpcaoDelivery, "16", "", "16", "pizza doce", "16,00", "PIZZARIA", true},
        {"promoção", TFrmPedidos::OpcaoDelivery, "15", "", "15", "AGUA", "8,00", "PIZZARIA", false},
        {"promoção no atacado", TFrmPedidos::OpcaoBalcao, "15", "50", "15", "AGUA", "7,00", "PIZZARIA", false},
        {"atacado no balcão", TFrmPedidos::OpcaoBalcao, "11", "50", "11", "REFRIGERANTE", "10,00", "RESTAURANTE", false},
        // the table's customer is the consumer customer, whatever the
        // counter's field holds
        {"consumidor da mesa", TFrmPedidos::OpcaoMesa, "11", "50", "11", "REFRIGERANTE", "11,00", "RESTAURANTE", false},
        {"inativo", TFrmPedidos::OpcaoDelivery, "13", "", "", "", "0,00", "", false},
        {"desconhecido", TFrmPedidos::OpcaoDelivery, "999", "", "", "", "0,00", "", false},
        {"não numérico", TFrmPedidos::OpcaoDelivery, "abc", "", "", "", "0,00", "", false},
    };
    for (const CasoCodigo& c : casos) {
        SCOPED_TRACE(c.nome);
        TFrmPedidos* j = noModo(c.opcao);
        ASSERT_TRUE(j);
        j->EdtCdClienteBalcao->setText(QString::fromLatin1(c.cdClienteBalcao));
        // a leftover button from the case before must go
        j->btnMultiSabor->setVisible(!c.pizza);
        digitaCodigo(j, QString::fromLatin1(c.codigo));
        EXPECT_EQ(j->EdtCodigo->text(), QString::fromLatin1(c.codigoMostrado));
        EXPECT_EQ(j->CbxDescricao->currentText(), QString::fromUtf8(c.descricao));
        EXPECT_EQ(j->EdtPreco->text(), QString::fromLatin1(c.preco));
        EXPECT_EQ(j->LblTipoItem->text(), QString::fromLatin1(c.grupo));
        EXPECT_EQ(j->btnMultiSabor->isVisibleTo(j), c.pizza);
    }
}

TEST_F(BdFrmPedidosItemCodigo, CodigoEmBrancoNaoMexeNaLinha)
{
    TFrmPedidos* j = noModo(TFrmPedidos::OpcaoDelivery);
    ASSERT_TRUE(j);
    j->EdtPreco->setText(QStringLiteral("4,00"));
    j->EdtQtd->setText(QStringLiteral("2,5"));
    // Blanks count as no code: unlike an unknown code, which resets the price to 0,00, they leave
    // the price and the quantity as typed.
    digitaCodigo(j, QStringLiteral("   "));
    EXPECT_EQ(j->EdtPreco->text(), QStringLiteral("4,00"));
    EXPECT_EQ(j->EdtQtd->text(), QStringLiteral("2,5"));
}

// A side item is counted whole; a quantity that is no number becomes 0.
TEST_F(BdFrmPedidosItemCodigo, QuantidadeDoAcompanhamentoEInteira)
{
    TFrmPedidos* j = noModo(TFrmPedidos::OpcaoDelivery);
    ASSERT_TRUE(j);
    j->tipoItem = QStringLiteral("acompanhamento");
    // 2,6 becomes 3, so the quantity is rounded and not cut, which would give 2.
    j->EdtQtd->setText(QStringLiteral("2,6"));
    digitaCodigo(j, QStringLiteral("11"));
    EXPECT_EQ(j->EdtQtd->text(), QStringLiteral("3"));
    j->EdtQtd->setText(QStringLiteral("x"));
    digitaCodigo(j, QStringLiteral("11"));
    EXPECT_EQ(j->EdtQtd->text(), QStringLiteral("0"));
}

TEST_F(BdFrmPedidosItemCodigo, EscolhaPeloNomeTrazCodigoEPrecoDoCliente)
{
    atacadista(50);
    TFrmPedidos* j = noModo(TFrmPedidos::OpcaoBalcao);
    ASSERT_TRUE(j);
    j->EdtCdClienteBalcao->setText(QStringLiteral("50"));
    j->CbxDescricao->setCurrentIndex(j->CbxDescricao->findText(QStringLiteral("PIZZA CALABRESA")));
    EXPECT_EQ(j->EdtCodigo->text(), QStringLiteral("10"));
    // This is the wholesale price of customer 50; retail would be 10,00.
    EXPECT_EQ(j->EdtPreco->text(), QStringLiteral("9,00"));
    EXPECT_EQ(j->LblTipoItem->text(), QStringLiteral("PIZZARIA"));
    EXPECT_EQ(j->tipoItem, QStringLiteral("normal"));
    EXPECT_TRUE(j->btnMultiSabor->isVisibleTo(j));

    j->CbxDescricao->setCurrentIndex(j->CbxDescricao->findText(QStringLiteral("REFRIGERANTE")));
    EXPECT_EQ(j->EdtCodigo->text(), QStringLiteral("11"));
    EXPECT_EQ(j->EdtPreco->text(), QStringLiteral("10,00"));
    EXPECT_FALSE(j->btnMultiSabor->isVisibleTo(j));
}

TEST_F(BdFrmPedidosItemCodigo, GarcomEscolhidoDaSeuCodigo)
{
    funcionario(31, "JOAO", "GARCOM");
    TFrmPedidos* j = noModo(TFrmPedidos::OpcaoMesa);
    ASSERT_TRUE(j);
    // The list is filled after the employee is stored, so that JOAO is in it.
    j->CarregaGarcons();
    j->CbxGarcom->setCurrentIndex(j->CbxGarcom->findText(QStringLiteral("JOAO"), Qt::MatchStartsWith));
    EXPECT_EQ(j->EdtCdGarcom->text(), QStringLiteral("31"));
}

}  // namespace
