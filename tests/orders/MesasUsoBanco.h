#pragma once
#include "FechaMesaBanco.h"
#include "core/DestaqueLinhaAtual.h"
#include "fixtures/Espera.h"
#include "orders/FrmMesasUso.h"
#include "platform/Datas.h"
#include "platform/Dialeto.h"
#include "platform/ModeloConsulta.h"

#include <QStyleOptionViewItem>
#include <QTableView>

// The order window's table service with its tables-in-use window: the shop
// of FechaMesaBanco (table 5 in use with the unconfirmed order 123, table 7
// free) plus open table orders written straight in, their times counted back
// from the database server's own clock.
class MesasUsoBanco : public FechaMesaBanco {
protected:
    void TearDown() override
    {
        gUsaComanda = false;
        FechaMesaBanco::TearDown();
    }

    // The server's time, read once the minute has a few seconds left (in its
    // last ten, the next minute is waited for), so that what a test writes
    // now and lists right after counts its minutes from the same minute.
    QDateTime agoraNoServidor()
    {
        QDateTime agora;
        const bool cedo = Espera::ate([&] {
            agora = Datas::dataHoraDoBanco(escalar(QStringLiteral("SELECT %1").arg(Dialeto(db()).agora())));
            return agora.time().second() < 50;
        });
        EXPECT_TRUE(cedo) << "o relógio do servidor não passou ao minuto seguinte";
        return agora;
    }
    struct Aberto {
        int nr;
        int cdMesa;
        QVariant nrComanda = {};  // none: no Comanda row
        const char* valor = "48";
        int abertoHa = 75;  // minutes before the server's clock
        int ultimoHa = 12;
        QVariant dsImpresso = QStringLiteral("N");
        const char* dsFlag = "C";
        const char* tipoPedido = "M";
        bool finalizada = false;
    };
    // An order with its progress row and, when it has one, its comanda.
    void aberto(const Aberto& a)
    {
        if (!agora.isValid()) agora = agoraNoServidor();
        roda("INSERT INTO Orcamento (nrOrcamento, tipoPedido, dsFlag, dtEmissao, cdMesa, dsImpresso, cdCliente, "
             "cdPessoa, nrOrcamentoDia, nrDesconto, vlValor, vlServico) "
             "VALUES (:v0, :v1, :v2, '2025-04-05', :v3, :v4, 20, 1, 1, 0, :v5, 0)",
             {QVariant(a.nr), QString::fromLatin1(a.tipoPedido), QString::fromLatin1(a.dsFlag), a.cdMesa,
              a.dsImpresso.isNull() ? QVariant(QMetaType::fromType<QString>()) : a.dsImpresso,
              QString::fromLatin1(a.valor).toDouble()});
        roda("INSERT INTO AndamentoPedido (nrOrcamento, dsStatus, dtDataPedido, dtUltimaAlteracao) "
             "VALUES (:v0, 'E', :v1, :v2)",
             {QVariant(a.nr), Datas::paraBanco(agora.addSecs(-60 * a.abertoHa)), Datas::paraBanco(agora.addSecs(-60 * a.ultimoHa))});
        if (!a.nrComanda.isNull()) comanda(a.nr, a.nrComanda.toInt(), a.finalizada);
    }

    // "Ver Mesas" on the order window in table mode.
    TFrmMesasUso* verMesas(TFrmPedidos* j)
    {
        j->BtnVerMesas->click();
        return RegistroFilhas::aberta<TFrmMesasUso>(QStringLiteral("FrmMesasUso"));
    }

    // A cell as the list shows it.
    static QString texto(TFrmMesasUso* m, int linha, int coluna)
    {
        QStyleOptionViewItem opcao;
        const QModelIndex i = m->DBGrid1->model()->index(linha, coluna);
        static_cast<DestaqueLinhaAtual*>(m->DBGrid1->itemDelegate())->initStyleOption(&opcao, i);
        return opcao.text;
    }
    // The shown cells of each row, joined by "|".
    static QStringList linhas(TFrmMesasUso* m)
    {
        QStringList r;
        const QAbstractItemModel* modelo = m->DBGrid1->model();
        for (int l = 0; modelo && l < modelo->rowCount(); ++l) {
            QStringList celulas;
            for (int c = 0; c < modelo->columnCount(); ++c)
                if (!m->DBGrid1->isColumnHidden(c)) celulas << texto(m, l, c);
            r << celulas.join(u'|');
        }
        return r;
    }
    static QColor corDoTexto(TFrmMesasUso* m, int linha)
    {
        QStyleOptionViewItem opcao;
        static_cast<DestaqueLinhaAtual*>(m->DBGrid1->itemDelegate())
            ->initStyleOption(&opcao, m->DBGrid1->model()->index(linha, 0));
        return opcao.palette.color(QPalette::Active, QPalette::Text);
    }
    QString aberturaHa(int minutos) const { return Datas::dataHora(agora.addSecs(-60 * minutos)); }

    QDateTime agora;
};
