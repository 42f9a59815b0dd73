// The payment rows of a settled sale by payment kind: what is paid at once
// with its receipt, store instalments, cards as the sale's own instalments or
// as card-receivable documents, cheques and transfers.
#include "BaixaBanco.h"

#include <gtest/gtest.h>

namespace {

using Lista = QStringList;

class BdBaixaPagamento : public BaixaBanco {
protected:
    // The settlement of order 123 with this payment.
    void paga(const TPagamentoPedido& p)
    {
        TDadosBaixa d = dados();
        d.pagamento = p;
        baixa(d);
    }
    Lista caixa()
    {
        return linhas("SELECT dsLancamento, cdPessoa, dsStatus, dsExtenso, vlValor, nrRecibo FROM Caixa ORDER BY cdCaixa");
    }
    Lista parcelas()
    {
        return linhas("SELECT dsLancamento, cdPessoa, dsStatus, nrParcelas, dsDocumento, vlValor, dtVencimento, "
                      "vlAmortizado, dtPagamento, vlDesconto FROM Parcela ORDER BY dsStatus DESC, dsLancamento, cdPessoa, "
                      "nrParcelas");
    }
    Lista documentosCartao()
    {
        return linhas("SELECT dsLancamento, cdPessoa, dsUF, nrParcelas, vlValor, cdConvenio, CDTIPOCARTAO, cdComissao, "
                      "nrFrete, dsEmitente, IND_PGTO, dsflag, vlPIS FROM Lancto WHERE dsStatus = 'B' "
                      "ORDER BY dsLancamento, cdPessoa");
    }
};

// Cash and one card in three instalments: the paid instalment counts the
// card's instalments in its total, the card's instalments follow it with
// their fees, and only the cash entry carries the receipt; the sale document
// names the card's company and transaction type. No card document.
TEST_F(BdBaixaPagamento, DinheiroEUmCartaoParcelasDaPropriaVenda)
{
    TPagamentoPedido p = dinheiro("10");
    comCartoes(p, {cartao(60, {"13.34", "13.33", "13.33"})});
    paga(p);

    EXPECT_EQ(parcelas(), (Lista{"000123|7|F|1|000123-1/3|10|2026-01-10|10|2026-01-10|0",
                                 "000123|7|F|2|000123-2/3|13.34|2026-02-10|0|NULL|1",
                                 "000123|7|F|3|000123-3/3|13.33|2026-03-10|0|NULL|2",
                                 "000123|7|F|4|000123-4/3|13.33|2026-04-10|0|NULL|3"}));
    EXPECT_EQ(caixa(), (Lista{"000123|7|F|Dinheiro|10|3", "000123|7|F|Cartão|40|NULL"}));
    EXPECT_EQ(linhas("SELECT dsStatus, cdConvenio, CDTIPOCARTAO, nrParcelas FROM Lancto"), Lista{"F|60|11|1"});
    EXPECT_EQ(linhas("SELECT vlValor FROM Recibo WHERE idRecibo > 2"), Lista{"10"});
}

// The sale's card type is the first card's transaction type as a whole
// number, NULL when it is none; no card part, no card columns.
TEST_F(BdBaixaPagamento, TipoDoCartaoDaVendaComoNumero)
{
    const struct {
        const char* tipo;
        const char* colunas;
    } casos[] = {{"11", "60|11"}, {"02", "60|2"}, {"", "60|NULL"}, {"CR", "60|NULL"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        sql("DELETE FROM Lancto");
        sql("UPDATE Orcamento SET dsImpresso = 'N'");
        TPagamentoPedido p;
        comCartoes(p, {cartao(60, {"50"}, c.tipo)});
        paga(p);
        EXPECT_EQ(linhas("SELECT cdConvenio, CDTIPOCARTAO FROM Lancto"), Lista{QString::fromLatin1(c.colunas)});
    }
    sql("DELETE FROM Lancto");
    sql("UPDATE Orcamento SET dsImpresso = 'N'");
    TPagamentoPedido p = dinheiro("50");
    p.cartoes.append(cartao(60, {"50"}));  // a card listed with no card part
    paga(p);
    EXPECT_EQ(linhas("SELECT cdConvenio, CDTIPOCARTAO FROM Lancto"), Lista{"NULL|NULL"});
}

// A card with store instalments: the card becomes a document of the table's
// customer with its own cash entry and instalments (the first card position
// losing its texts' last character); the store part is its "Vend Prazo"
// entry and its instalments under the sale. Nothing is paid at once: no
// receipt and no paid instalment.
TEST_F(BdBaixaPagamento, CartaoComCrediarioViraDocumentoDoCliente)
{
    TPagamentoPedido p;
    comCartoes(p, {cartao(60, {"15", "15"})});
    p.crediario = m("20");
    p.parcelas = {{m("10"), Moeda(), QDate(2026, 2, 10), QStringLiteral("primeira")},
                  {m("10"), Moeda(), QDate(2026, 3, 10), QString(250, u'x')}};
    paga(p);

    EXPECT_EQ(documentosCartao(), Lista{"000123|7|SP|2|0|60|4|3|9|P|2|NULL|0"});
    EXPECT_EQ(caixa(), (Lista{"000123|7|F|Vend Prazo|20|NULL", "000123|7|B|Cartão|30|NULL"}));
    EXPECT_EQ(parcelas(), (Lista{"000123|7|F|1|000123-1/4|10|2026-02-10|0|NULL|0",
                                 "000123|7|F|2|000123-2/4|10|2026-03-10|0|NULL|0",
                                 "000123|7|B|1|000123-1/|15|2026-02-10|0|NULL|1",
                                 "000123|7|B|2|000123-2/|15|2026-03-10|0|NULL|2"}));
    EXPECT_EQ(linhas("SELECT dsObservacao FROM Parcela WHERE dsStatus = 'F' ORDER BY nrParcelas"),
              (Lista{"primeira", QString(200, u'x')}));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Recibo"), 2);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM IteRecibo"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Caixa WHERE nrRecibo IS NOT NULL"), 0);
}

// Cards only: the first is the sale's own; the second a document of the
// customer whose texts lose their first character; the third a document of
// its company under the sale's number; a fourth of the same company another
// number, still within ten characters.
TEST_F(BdBaixaPagamento, VariosCartoesDocumentosDistintos)
{
    TPagamentoPedido p;
    comCartoes(p, {cartao(60, {"20"}), cartao(61, {"5", "5"}, "11", 1), cartao(62, {"10"}, "11", 2),
                   cartao(62, {"10"}, "11", 3)});
    paga(p);

    EXPECT_EQ(documentosCartao(), (Lista{"0000123|62|SP|1|0|62|3|3|9|P|2|NULL|0",
                                         "000123|7|SP|2|0|61|1|3|9|P|2|NULL|0",
                                         "000123|62|SP|1|0|62|2|3|9|P|2|NULL|0"}));
    EXPECT_EQ(caixa(), (Lista{"000123|7|F|Cartão|20|NULL", "000123|7|B|Cartão|10|NULL",
                              "000123|62|B|Cartão|10|NULL", "0000123|62|B|Cartão|10|NULL"}));
    EXPECT_EQ(linhas("SELECT dsLancamento, cdPessoa, dsStatus, dsDocumento FROM Parcela "
                     "ORDER BY dsStatus DESC, dsLancamento, cdPessoa, nrParcelas"),
              (Lista{"000123|7|F|000123-1/1", "0000123|62|B|000123-1/1", "000123|7|B|00123-1/2",
                     "000123|7|B|00123-2/2", "000123|62|B|000123-1/1"}));
    EXPECT_EQ(linhas("SELECT nrParcelas FROM Lancto WHERE dsStatus = 'F'"), Lista{"1"});
}

// Cheques: at sight or later, each its own entry; a cheque part without
// cheques one entry at sight. Credit has its entry. All carry the receipt.
TEST_F(BdBaixaPagamento, ChequesECredito)
{
    TPagamentoPedido p = dinheiro("5");
    p.credito = m("15");
    p.cheque = m("30");
    p.cheques = {{m("10"), QDate(2026, 1, 10), true}, {m("20"), QDate(2026, 2, 10), false}};
    paga(p);
    EXPECT_EQ(caixa(), (Lista{"000123|7|F|Dinheiro|5|3", "000123|7|F|Credito|15|3", "000123|7|F|Ch a Vista|10|3",
                              "000123|7|F|Ch a Prazo|20|3"}));

    sql("DELETE FROM Lancto");
    sql("DELETE FROM Caixa");
    sql("UPDATE Orcamento SET dsImpresso = 'N'");
    TPagamentoPedido semCheques;
    semCheques.cheque = m("50");
    paga(semCheques);
    EXPECT_EQ(caixa(), Lista{"000123|7|F|Ch a Vista|50|4"});
}

// Transfers: each its "Depóst Bancário" entry with the receipt; one to an
// account also a bank movement under the next key, carrying the receipt.
// A transfer with the card puts the card on a document of its own.
TEST_F(BdBaixaPagamento, TransferenciasComESemConta)
{
    sql("INSERT INTO MovConta (cdlancto, nrConta, vlValor) VALUES (9, '111', 1)");
    TPagamentoPedido p;
    p.transferencia = m("30");
    p.transferencias = {{m("10"), QString()}, {m("20"), QStringLiteral("12345-6")}};
    comCartoes(p, {cartao(60, {"20"})});
    paga(p);

    EXPECT_EQ(caixa(), (Lista{"000123|7|F|Depóst Bancário|10|3", "000123|7|F|Depóst Bancário|20|3",
                              "000123|7|B|Cartão|20|NULL"}));
    EXPECT_EQ(linhas("SELECT cdlancto, nrConta, dtdata, dstipo, vlValor, dsCheque, dsHistorico, nrRecibo FROM MovConta "
                     "WHERE cdlancto > 9"),
              Lista{"10|12345-6|2026-01-10|C|20|000123|Transferencia no ato da venda|3"});
    EXPECT_EQ(linhas("SELECT dsStatus, dsDocumento, vlValor FROM Parcela ORDER BY dsStatus DESC, nrParcelas"),
              (Lista{"F|000123-1/1|30", "B|000123-1/|20"}));
}

}  // namespace
