#pragma once
#include "AlteracaoPedidoBanco.h"
#include "core/DestaqueLinhaAtual.h"
#include "orders/FrmControleEntregas.h"
#include "platform/ModeloConsulta.h"
#include "shell/RegistroFilhas.h"

#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTableView>

// The delivery control list beside the order window on the workstation's
// day 05/04/2025, the server's clock at 19:00. Listed at first, newest
// first: 12 of ANA (open, taken 18:35, number of the day 7, two phones),
// 42 of JOSÉ DA SILVA (delivered by DIEGO, taken 18:30, out 18:45, in VILA
// MARIANA, day 70) and 120 of BRUNO (out with CARLOS since 18:40, taken
// 18:20, day 17). Never listed: a settled order, an unconfirmed one, a
// counter order, one for tomorrow, one of a customer without a phone and
// one of a customer without a main address.
class ControleEntregasBanco : public AlteracaoPedidoBanco {
protected:
    static constexpr int kCarlos = 20;
    static constexpr int kDiego = 21;

    void SetUp() override
    {
        AlteracaoPedidoBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        cliente({.cd = 70, .nome = "JOSÉ DA SILVA", .telefone = "7777-0000", .cdBairro = 7});
        cliente({.cd = 85, .nome = "SEM TELEFONE", .telefone = nullptr});
        cliente({.cd = 95, .nome = "SEM ENDERECO", .telefone = "6666-0000", .comEndereco = false});
        funcionario(kCarlos, "CARLOS", "MOTOBOY");
        funcionario(kDiego, "DIEGO", "MOTOBOY");

        doDia({.nr = 12, .dia = 7, .abertura = "2025-04-05 18:35:00"});
        doDia({.nr = 42, .cliente = 70, .status = "F", .dia = 70, .abertura = "2025-04-05 18:30:00"}, "18:45:00",
              kDiego);
        doDia({.nr = 120, .cliente = 60, .status = "E", .dia = 17, .abertura = "2025-04-05 18:20:00"}, "18:40:00",
              kCarlos);
        doDia({.nr = 13, .impresso = "S", .abertura = "2025-04-05 18:50:00"});
        doDia({.nr = 14, .flag = "X", .abertura = "2025-04-05 18:51:00"});
        doDia({.nr = 15, .tipo = "B", .abertura = "2025-04-05 18:52:00"});
        pedido({.nr = 16, .abertura = "2025-04-05 18:53:00"});  // delivered tomorrow
        doDia({.nr = 17, .cliente = 85, .abertura = "2025-04-05 18:54:00"});
        doDia({.nr = 18, .cliente = 95, .abertura = "2025-04-05 18:55:00"});
    }
    // An order to be delivered today at 20:00, out since `saida` with that
    // courier when given.
    void doDia(Pedido p, const char* saida = nullptr, int motoboy = 0)
    {
        p.entrega = "2025-04-05 20:00:00";
        pedido(p);
        if (!saida) return;
        Consulta(db())
            .sql(QStringLiteral("UPDATE AndamentoPedido SET hrSaida = :s, cdMotoboy = :m WHERE nrOrcamento = :n"))
            .bind(QStringLiteral(":s"), saida)
            .bind(QStringLiteral(":m"), motoboy)
            .bind(QStringLiteral(":n"), p.nr)
            .exec();
    }

    // The list opened by the order window's "Ver Entregas" in the delivery mode.
    TFrmControleEntregas* controle(TFrmPedidos*& j)
    {
        j = janela();
        if (!j) return nullptr;
        j->RgOpcao->botao(TFrmPedidos::OpcaoDelivery)->click();
        QCoreApplication::processEvents();
        EXPECT_TRUE(j->BtnVerEntregas->isEnabled());
        j->BtnVerEntregas->click();
        return RegistroFilhas::aberta<TFrmControleEntregas>(QStringLiteral("FrmControleEntregas"));
    }
    TFrmControleEntregas* controle()
    {
        TFrmPedidos* j = nullptr;
        return controle(j);
    }

    // One column of the list, every row, as the statement gives it.
    static QStringList coluna(const TFrmControleEntregas* c, const char* nome)
    {
        QStringList r;
        const ModeloConsulta* m = c->AdoQryConsulta();
        for (int l = 0; m && l < m->rowCount(); ++l) r << m->valor(l, QString::fromLatin1(nome)).toString();
        return r;
    }
    static QStringList pedidos(const TFrmControleEntregas* c) { return coluna(c, "nrOrcamento"); }

    // A cell as the grid paints it.
    static QStyleOptionViewItem celula(const TFrmControleEntregas* c, int linha, const char* nome)
    {
        QStyleOptionViewItem o;
        auto* d = dynamic_cast<DestaqueLinhaAtual*>(c->DBGrid1->itemDelegate());
        const ModeloConsulta* m = c->AdoQryConsulta();
        if (!d || !m) {
            ADD_FAILURE() << "sem lista ou sem o delegado";
            return o;
        }
        d->initStyleOption(&o, m->index(linha, m->indiceColuna(QString::fromLatin1(nome))));
        return o;
    }

    // A click on a row, as the attendant's.
    static void clica(TFrmControleEntregas* c, int linha)
    {
        c->DBGrid1->setCurrentIndex(c->AdoQryConsulta()->index(linha, 0));
        c->DBGrid1CellClick();
    }
};
