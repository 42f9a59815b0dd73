#pragma once
#include "PedidosBanco.h"
#include "orders/CodigosPedido.h"
#include "orders/DaoOrcamentoDelivery.h"

#include <QPair>

// Creates an order as the order window's first item does, inside the
// caller's transaction: the order number taken, the daily number of a
// delivery order, the rows written. Answers the two numbers (the daily one 0
// for the other kinds).
inline QPair<int, int> gravaNovoPedido(TOrcamentoDelivery o)
{
    const int nr = TDaoOrcamentoDelivery::TomaNumeroPedido();
    const int dia = o.tipoPedido == TipoPedido::Delivery ? TDaoOrcamentoDelivery::GetProximoNumeroDia() : 0;
    o.nrOrcamento = QString::number(nr).rightJustified(6, u'0');
    o.nrOrcamentoDia = dia ? QString::number(dia) : QString();
    TDaoOrcamentoDelivery::SalvaOrcamento(o);
    return {nr, dia};
}

// A shop with what orders refer to: the order counter at 41, the service
// product configured, products, a customer who is inactive, a free table,
// and the server's clock stopped on a working day.
class LojaDePedidos : public PedidosBanco {
public:
    static constexpr int kPizza = 10;
    static constexpr int kRefrigerante = 11;
    static constexpr int kServico = 900;
    static constexpr int kCliente = 7;
    static constexpr int kMesa = 5;
    static inline const QDate kHoje = QDate(2026, 12, 17);

    // A header as the order window fills it, before the number is taken.
    static TOrcamentoDelivery pedido(const QString& tipo)
    {
        TOrcamentoDelivery o;
        o.cdCliente = kCliente;
        o.tipoPedido = tipo;
        o.vlValor = Moeda::inteiro(30);
        o.trocoPara = Moeda::inteiro(50);
        o.vlTaxaEntrega = Moeda::inteiro(4);
        o.dsFlag = FlagPedido::EmDigitacao;
        o.dtEntregaPrevista = QDateTime(kHoje, QTime(20, 30));
        o.entregaFutura = true;
        o.dsFormatacao = QStringLiteral("0");
        o.tipoEndereco = 1;
        o.cdPessoa = 3;
        o.formaPgto = FormaPgto::Dinheiro;
        o.hrHora = QDateTime(kHoje, QTime(19, 45, 12));
        o.dtEmissao = kHoje;
        o.dsImpresso = ImpressoPedido::Aberto;
        o.cdMesa = kMesa;
        o.cdGarcom = 3;
        o.dsSolicitante = QStringLiteral("JOANA");
        o.dsEmUso = EmUsoPedido::Livre;
        o.andamentoPedido = TAndamentoPedido{QDateTime(kHoje, QTime(19, 45, 12)), AndamentoPedido::Aberto,
                                             AndamentoPedido::EntregaNaResidencia, QString(),
                                             QDateTime(kHoje, QTime(19, 45, 12))};
        return o;
    }

    // A line as the order window fills it, before its number is given.
    static TIteOrcamentoDelivery item(const QString& nrOrcamento, int cdProduto, const char* preco, double qtd = 1)
    {
        TIteOrcamentoDelivery i;
        i.nrOrcamento = nrOrcamento;
        i.cdProduto = cdProduto;
        i.vlDesconto = Moeda::deTexto(QString::fromLatin1(preco));
        i.vlPreco = i.vlDesconto;
        i.nrQtd = qtd;
        i.dsSituacao = SituacaoItem::Ativo;
        return i;
    }

protected:
    void SetUp() override
    {
        PedidosBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sql("INSERT INTO Sequencial (cdCodigo, nrPedidos) VALUES (1, 41)");
        sql("INSERT INTO Configuracao (cdConfiguracao, cdServico) VALUES (1, 900)");
        sql("INSERT INTO Produto (cdProduto, nmProduto) VALUES (10, 'PIZZA'), (11, 'REFRIGERANTE'), "
            "(900, 'TAXA DE SERVICO')");
        sql("INSERT INTO Pessoa (cdPessoa, nmPessoa, dsAtivo) VALUES (7, 'CLIENTE', 'N')");
        sql("INSERT INTO Mesa (cdMesa, dsMesa, EmUso) VALUES (5, 'VARANDA', 0)");
        relogioEm(QDateTime(kHoje, QTime(12, 0)));
    }

    using BancoLoja::sql;
    void sql(const char* texto) { BancoLoja::sql(QString::fromUtf8(texto)); }
    QVariant valor(const char* texto) { return escalar(QString::fromUtf8(texto)); }
    int conta(const char* texto) { return valor(texto).toInt(); }

    // An order created and committed; its number as the windows show it.
    QString criaPedido(const TOrcamentoDelivery& o)
    {
        Transacao t(db());
        const int nr = gravaNovoPedido(o).first;
        t.commit();
        return QString::number(nr).rightJustified(6, u'0');
    }
    QString criaPedido(const QString& tipo = TipoPedido::Delivery) { return criaPedido(pedido(tipo)); }

    // A line saved in a transaction of its own; its number.
    int salvaItem(const TIteOrcamentoDelivery& i, bool atualizaDesconto = false)
    {
        Transacao t(db());
        const int n = TDaoOrcamentoDelivery::SalvaIteOrcamento(i, atualizaDesconto);
        t.commit();
        return n;
    }
};
