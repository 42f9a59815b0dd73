#pragma once
#include "PedidosBanco.h"
#include "core/ConfiguracaoSnapshot.h"
#include "core/EstadoLogin.h"
#include "orders/BaixaPedido.h"
#include "platform/Erros.h"

#include <QStringList>
#include <initializer_list>

// A shop with a table order to settle: order 123 at table 5 (in use), taken
// by the attendant 3 for the customer 7, a pizza (product 7, made of 0,25 of
// cheese 21 and 2 of dough 22) at 30,00 and two sodas (product 3) at 10,00;
// its progress row out ("E"). Every product holds 10 in stock. Operator 3 on
// shift 2, store in "SP". The server's clock stands at 10/01/2026 08:00:00,
// the workstation's at 05/04/2025 21:35:40; two receipts exist already.
class BaixaBanco : public PedidosBanco {
public:
    static constexpr int kPizza = 7;
    static constexpr int kRefrigerante = 3;
    static constexpr int kSuco = 5;
    static constexpr int kQueijo = 21;
    static constexpr int kMassa = 22;
    static inline const QDateTime kServidor = QDateTime(QDate(2026, 1, 10), QTime(8, 0));
    static inline const QDateTime kEstacao = QDateTime(QDate(2025, 4, 5), QTime(21, 35, 40));

    // The login state and snapshot the settlement reads, on either workstation.
    static void estadoDaLoja()
    {
        LimpaEstadoLogin();
        LimpaConfiguracaoSnapshot();
        gCodigoUsuario = "3";
        gTurno = "2";
        gDsUf = "SP";
        gCampo_31 = "1";
        RelogioServidor::defineFonte([] { return kServidor; });
        RelogioEstacao::defineFonte([] { return kEstacao; });
    }

    // The panel settling order 123 in table mode: payer 8, the table's
    // customer 7, both lines, 50,00 paid in cash, a service fee of 5,00.
    static TDadosBaixa dados(int nr = 123)
    {
        TDadosBaixa d;
        d.nrOrcamento = QString::number(nr).rightJustified(6, u'0');
        d.cdMesa = QStringLiteral("5");
        d.modoMesa = true;
        d.nrLancamento = d.nrOrcamento;
        d.cdPagador = QStringLiteral("8");
        d.cdCliente = QStringLiteral("7");
        d.valor = Moeda::inteiro(50);
        d.servico = Moeda::inteiro(5);
        d.linhas = {{kPizza, 1, Moeda::inteiro(30), 1, false}, {kRefrigerante, 2, Moeda::inteiro(10), 2, false}};
        d.pagamento = dinheiro("50");
        return d;
    }

    static Moeda m(const char* texto) { return Moeda::deTexto(QString::fromLatin1(texto)); }
    static TPagamentoPedido dinheiro(const char* valor)
    {
        TPagamentoPedido p;
        p.dinheiro = m(valor);
        p.valor = p.dinheiro;
        p.recebido = p.dinheiro;
        return p;
    }
    // A card of that company paid in the given instalments, each with its
    // fee (1,00 for the first, 2,00 for the second, ...), due a month apart.
    static TPagamentoPedido::Cartao cartao(int codigo, std::initializer_list<const char*> parcelas,
                                           const char* tipo = "11", int tipoCartao = 4)
    {
        TPagamentoPedido::Cartao c;
        c.codigo = codigo;
        c.tipoTransacao = QString::fromLatin1(tipo);
        c.codigoTipoCartao = tipoCartao;
        int k = 0;
        for (const char* v : parcelas) {
            ++k;
            c.parcelas.append({m(v), Moeda::inteiro(k), kServidor.date().addMonths(k), QString()});
            c.valor += m(v);
        }
        c.numeroParcelas = k;
        return c;
    }
    // Adds cards to a payment.
    static void comCartoes(TPagamentoPedido& p, std::initializer_list<TPagamentoPedido::Cartao> cartoes)
    {
        for (const auto& c : cartoes) {
            p.cartoes.append(c);
            p.cartao += c.valor;
        }
    }

protected:
    void SetUp() override
    {
        PedidosBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        estadoDaLoja();
        sql("INSERT INTO Produto (cdProduto, nmProduto, nrQtdReal) VALUES (7, 'PIZZA', 10), (3, 'REFRIGERANTE', 10), "
            "(5, 'SUCO', 10), (21, 'QUEIJO', 10), (22, 'MASSA', 10)");
        sql("INSERT INTO Formula (cdProduto, cdProdFormula, nrQtd) VALUES (7, 21, 0.25), (7, 22, 2)");
        sql("INSERT INTO Mesa (cdMesa, dsMesa, EmUso) VALUES (5, 'VARANDA', 1)");
        pedido(123, 5);
        linha(123, 1, kPizza, 1, "30", "30");
        linha(123, 2, kRefrigerante, 2, "10", "10");
        sql("INSERT INTO Recibo (cdPessoa, vlValor) VALUES (1, 1), (1, 1)");
    }
    void TearDown() override
    {
        LimpaEstadoLogin();
        LimpaConfiguracaoSnapshot();
        PedidosBanco::TearDown();
    }

    using BancoLoja::sql;
    void sql(const char* texto) { BancoLoja::sql(QString::fromUtf8(texto)); }
    int conta(const char* texto) { return escalar(QString::fromUtf8(texto)).toInt(); }

    // A confirmed table order taken by the attendant 3 for the customer 7,
    // not settled, with its progress row out.
    void pedido(int nr, int cdMesa)
    {
        Consulta(db())
            .sql("INSERT INTO Orcamento (nrOrcamento, tipoPedido, cdMesa, cdPessoa, cdCliente, dsFlag, dsImpresso, "
                 "dsEmUso, vlValor) VALUES (:n, 'M', :m, 3, 7, 'C', 'N', 'N', 0)")
            .bind(":n", nr)
            .bind(":m", cdMesa)
            .exec();
        Consulta(db()).sql("INSERT INTO AndamentoPedido (nrOrcamento, dsStatus) VALUES (:n, 'E')").bind(":n", nr).exec();
    }
    void linha(int nr, int item, int produto, double qtd, const char* preco, const char* bruto)
    {
        Consulta(db())
            .sql("INSERT INTO IteOrcamento (nrOrcamento, cdIteLcto, cdProduto, nrQtd, vlPreco, vlDesconto, dsSituacao) "
                 "VALUES (:n, :i, :p, :q, :v, :b, '')")
            .bind(":n", nr)
            .bind(":i", item)
            .bind(":p", produto)
            .bind(":q", qtd)
            .bind(":v", m(preco))
            .bind(":b", m(bruto))
            .exec();
    }

    // The settlement in a transaction of its own, committed.
    TResultadoBaixa baixa(const TDadosBaixa& d)
    {
        Transacao t(db());
        const TResultadoBaixa r = TBaixaPedido::confirma(db(), d);
        t.commit();
        return r;
    }
    // The text of the settlement's refusal, rolled back as the window does.
    QString recusa(const TDadosBaixa& d)
    {
        Transacao t(db());
        try {
            TBaixaPedido::confirma(db(), d);
        } catch (const Erro& e) {
            t.rollback();
            return e.texto();
        }
        ADD_FAILURE() << "a baixa não foi recusada";
        return QString();
    }
};
