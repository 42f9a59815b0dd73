#pragma once
#include "EntregasBanco.h"
#include "core/EstadoLogin.h"
#include "orders/BaixaEntrega.h"

#include <QDateEdit>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>

// The dispatch shop with order 57 of José out for delivery with RUI: line 1
// two pizzas at 10,00, line 2 one soda at 5,00, the fee 3,00, the total 28,00.
// Pizza and soda hold 10 in stock. Card companies: VISA and AMEX (active)
// and ELO (inactive); the user 3 is logged in. The server's date is kHoje
// (17/12/2026), the workstation's clock 19:00:00 of kDia.
class BaixaEntregaBanco : public EntregasBanco {
public:
    static constexpr int kPedido = 57;
    static constexpr int kVisa = 41, kElo = 42, kAmex = 43;

    // The settlement the panel of order 57 writes for 20,00 in cash and
    // 8,00 by VISA debit card.
    static TDadosBaixaEntrega dados()
    {
        TDadosBaixaEntrega d;
        d.nrOrcamento = kPedido;
        d.cdCliente = kJose;
        d.cdUsuario = 3;
        d.total = Moeda::inteiro(28);
        d.taxaEntrega = Moeda::inteiro(3);
        d.dinheiro = Moeda::inteiro(20);
        d.cartao = Moeda::inteiro(8);
        d.vencimento = kHoje.addDays(30);
        d.cdConvenio = kVisa;
        d.cdTipoCartao = 2;
        d.linhas = {{1, kPizza, 2, Moeda::inteiro(10), 1, false}, {2, kRefrigerante, 1, Moeda::inteiro(5), 2, false}};
        return d;
    }

protected:
    void SetUp() override
    {
        EntregasBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        LimpaEstadoLogin();
        gCodigoUsuario = "3";
        sql("UPDATE Produto SET nrQtdReal = 10 WHERE cdProduto IN (10, 11)");
        sql("INSERT INTO Pessoa (cdPessoa, nmPessoa, dsAtivo) VALUES (41, 'VISA', 'S'), (42, 'ELO', 'N'), "
            "(43, 'AMEX', 'S')");
        sql("INSERT INTO Cartao (cdPessoa) VALUES (41), (42), (43)");
        grava({.nr = kPedido,
               .status = QStringLiteral("E"),
               .valor = "28,00",
               .motoboy = kRui,
               .hrSaida = QStringLiteral("18:00:00")});
        sql("UPDATE Orcamento SET vlTaxaEntrega = 3 WHERE nrOrcamento = 57");
        linha(kPedido, 1, kPizza, 2, "10");
        linha(kPedido, 2, kRefrigerante, 1, "5");
    }
    void TearDown() override
    {
        LimpaEstadoLogin();
        EntregasBanco::TearDown();
    }

    void linha(int nr, int item, int produto, double qtd, const char* preco, const char* situacao = nullptr)
    {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO IteOrcamento (nrOrcamento, cdIteLcto, cdProduto, nrQtd, vlPreco, "
                                "vlDesconto, dsSituacao) VALUES (:nr, :item, :produto, :qtd, :preco, :preco, :sit)"))
            .bind(QStringLiteral(":nr"), nr)
            .bind(QStringLiteral(":item"), item)
            .bind(QStringLiteral(":produto"), produto)
            .bind(QStringLiteral(":qtd"), qtd)
            .bind(QStringLiteral(":preco"), Moeda::deTexto(QString::fromLatin1(preco)))
            .bind(QStringLiteral(":sit"), situacao ? QVariant(QString::fromLatin1(situacao))
                                                   : QVariant(QMetaType::fromType<QString>()))
            .exec();
    }

    // The window with the settlement panel open on the order (its delivery
    // confirmed with Yes), the boxes shown so far forgotten.
    std::unique_ptr<TFrmEntregas> abrePainel(int nr = kPedido)
    {
        auto w = abre();
        w->RbTodos->click();
        seleciona(*w, nr);
        w->btnConfirmaEntrega->click();
        respostas.exibidas.clear();
        EXPECT_TRUE(w->PnlBaixaPedido->isVisible());
        return w;
    }
    // The amounts typed in the panel: cash, card, cheque, on account.
    static void paga(TFrmEntregas& w, const char* dinheiro, const char* cartao = "0,00", const char* cheque = "0,00",
                     const char* prazo = "0,00")
    {
        w.EdtDinheiro->setText(QString::fromLatin1(dinheiro));
        w.EdtCartao->setText(QString::fromLatin1(cartao));
        w.EdtChequeV->setText(QString::fromLatin1(cheque));
        w.EdtPrazo->setText(QString::fromLatin1(prazo));
    }
    // A row of the panel's grid, its cells joined by "|".
    static QString linhaGrade(const TFrmEntregas& w, int linha)
    {
        QStringList celulas;
        for (int c = 0; c < w.SgDados->columnCount(); ++c) {
            const QTableWidgetItem* i = w.SgDados->item(linha, c);
            celulas << (i ? i->text() : QString());
        }
        return celulas.join(u'|');
    }
    // Nothing of a sale was written and the order is still out.
    void nadaGravado()
    {
        for (const char* t : {"Lancto", "IteLcto", "Parcela", "Recibo", "IteRecibo", "Caixa"})
            EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(t))).toInt(), 0) << t;
        EXPECT_EQ(linhas("SELECT dsStatus, hrChegada FROM AndamentoPedido WHERE nrOrcamento = 57"),
                  QStringList{"E|NULL"});
        EXPECT_EQ(linhas("SELECT dsImpresso, dsLancamento_1 FROM Orcamento WHERE nrOrcamento = 57"),
                  QStringList{"NULL|NULL"});
        EXPECT_EQ(linhas("SELECT cdProduto, nrQtdReal FROM Produto WHERE cdProduto IN (10, 11) ORDER BY cdProduto"),
                  (QStringList{"10|10", "11|10"}));
    }
};
