#pragma once
#include "ItemPedidoBanco.h"
#include "core/ConfiguracaoSnapshot.h"
#include "fixtures/ImpressorasTeste.h"
#include "fixtures/Respostas.h"

#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <memory>

// Confirming an order in the order window: the shop's four printers played by
// scripts in the program's folder (the kitchen's pizza 10, the bar's soft
// drink 11), one receipt copy per delivery order, and a table 4 "SALAO" for
// table orders.
class ConfirmaPedidoBanco : public ItemPedidoBanco {
protected:
    // The workstation's clock when the order is confirmed.
    static inline const QDateTime kConfirmacao = QDateTime(QDate(2025, 4, 5), QTime(19, 25, 0));

    void SetUp() override
    {
        ItemPedidoBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sql("INSERT INTO Mesa (cdMesa, dsMesa, EmUso) VALUES (4, 'SALAO', 0)");
        impressoras = std::make_unique<ImpressorasTeste>(*pasta);
        impressoras->instalaTodas();
        gImprimirPedido = true;
        gPerguntarImprimirPedido = false;
        gQtdCopiaDelivery = 1;
    }
    void TearDown() override
    {
        impressoras.reset();
        ItemPedidoBanco::TearDown();
    }

    // Lines are entered without kitchen notes; the products go to their
    // printers only for the tickets the confirmation prints.
    void produtosNasImpressoras()
    {
        sql("UPDATE Produto SET impressoraComanda = 'C' WHERE cdProduto = 10");
        sql("UPDATE Produto SET impressoraComanda = 'B' WHERE cdProduto = 11");
    }

    // The order's lines, each saved as the quantity's Enter saves it.
    static void entraLinhas(TFrmPedidos* j, std::initializer_list<std::pair<int, const char*>> itens)
    {
        for (const auto& [codigo, qtd] : itens) {
            produtoNaLinha(j, codigo, qtd);
            j->InsereItemPedido();
        }
    }
    // A new delivery order of a customer not on file: the pizza twice and
    // the soft drink, fee 3,00 (total 34,00).
    void pedidoDeEntrega(TFrmPedidos* j)
    {
        clienteDeEntrega(j);
        RespostasMensagem semCaixas;
        entraLinhas(j, {{10, "2"}, {11, "1"}});
    }
    // A new table order on table 4 (and comanda, when given) with the pizza
    // and the soft drink.
    void pedidoDeMesa(TFrmPedidos* j, const char* comanda = nullptr)
    {
        j->RgOpcao->botao(TFrmPedidos::OpcaoMesa)->click();
        QCoreApplication::processEvents();
        j->EdtCdMesa->setText(QStringLiteral("4"));
        if (comanda) j->EdtNrComanda->setText(QString::fromLatin1(comanda));
        RespostasMensagem semCaixas;
        entraLinhas(j, {{10, "1"}, {11, "1"}});
    }

    // BtnConfirmar clicked at kConfirmacao.
    static void confirma(TFrmPedidos* j)
    {
        relogioDaEstacaoEm(kConfirmacao);
        QTest::mouseClick(j->BtnConfirmar, Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    // Inserts into the table fail, on both engines, with "recusado pelo teste".
    void recusaInsercao(const char* tabela)
    {
        const QString t = QString::fromLatin1(tabela);
        // DDL runs as text: PostgreSQL prepares none
        if (motor() == Motor::SQLite) {
            executa(db(), QStringLiteral("CREATE TRIGGER recusa_%1 BEFORE INSERT ON %1 BEGIN "
                                         "SELECT RAISE(ABORT, 'recusado pelo teste'); END")
                              .arg(t));
        } else {
            executa(db(), QStringLiteral("CREATE FUNCTION recusa_%1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                         "RAISE EXCEPTION 'recusado pelo teste'; END $$")
                              .arg(t));
            executa(db(), QStringLiteral("CREATE TRIGGER recusa_%1 BEFORE INSERT ON %1 FOR EACH ROW "
                                         "EXECUTE FUNCTION recusa_%1()")
                              .arg(t));
        }
    }

    // The order header's columns a confirmation rewrites, and its audit rows.
    QStringList cabecalho()
    {
        return linhas("SELECT O.nrOrcamento, O.dsFlag, O.dsImpresso, O.dsLancamento_1, O.vlValor, O.hrHora, "
                      "A.dsStatus, A.dsEntregaResidencia, A.dtUltimaAlteracao FROM Orcamento O "
                      "LEFT JOIN AndamentoPedido A ON A.nrOrcamento = O.nrOrcamento ORDER BY O.nrOrcamento");
    }
    QStringList eventos()
    {
        return linhas("SELECT dsEvento, cdOpcao, dsDocumento, dsLancamento, vlValor, cdUsuario FROM LogEventos "
                      "ORDER BY idLogEventos");
    }
    QStringList impressos() { return linhas("SELECT cdIteLcto, impresso FROM IteOrcamento ORDER BY cdIteLcto"); }
    // The scripts that printed, in the order they printed.
    QStringList scriptsImpressos(int esperados)
    {
        QStringList r;
        for (const ImpressorasTeste::Impressao& i : impressoras->impressoes(esperados)) r << i.script;
        return r;
    }
    static bool mostrou(const RespostasMensagem& r, const QString& titulo, const QString& texto)
    {
        return std::any_of(r.exibidas.cbegin(), r.exibidas.cend(),
                           [&](const Mensagem::Exibida& m) { return m.titulo == titulo && m.texto == texto; });
    }


    std::unique_ptr<ImpressorasTeste> impressoras;
};
