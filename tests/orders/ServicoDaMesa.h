#pragma once
#include "LojaDePedidos.h"
#include "TextoNoTeste.h"
#include "orders/NegOrcamentoDelivery.h"

#include <QStringList>
#include <ostream>

// Amounts shown as text when an expectation fails.
inline void PrintTo(const Moeda& m, std::ostream* os) { *os << m.formata(4).toStdString(); }

// The shop of LojaDePedidos seen through the order facade, with the
// service-fee switch at hand and an order's lines in a form a test can
// compare whole.
class ServicoDaMesa : public LojaDePedidos {
protected:
    void cobraServico(bool cobra)
    {
        sql(QStringLiteral("UPDATE Configuracao SET CobrarServico = %1").arg(cobra ? 1 : 0));
    }

    // A line saved through the facade in a transaction of its own; its number.
    int salva(TIteOrcamentoDelivery& i, const char* servico = "0")
    {
        Transacao t(db());
        const int n = TNegOrcamentoDelivery::SalvaIteOrcamento(i, m(servico));
        t.commit();
        return n;
    }
    int salva(TIteOrcamentoDelivery&& i, const char* servico = "0") { return salva(i, servico); }
    void cancela(const QString& nr, int cdProduto, int cdIteLcto)
    {
        Transacao t(db());
        TNegOrcamentoDelivery::CancelaIteOrcamento(nr, cdProduto, cdIteLcto);
        t.commit();
    }

    // "number product net-price" of each line of the order, by number.
    QStringList linhas(const QString& nr)
    {
        Consulta q(db());
        q.sql(QStringLiteral("SELECT cdIteLcto, cdProduto, vlPreco FROM IteOrcamento WHERE nrOrcamento = :nr "
                             "ORDER BY cdIteLcto"))
            .bind(QStringLiteral(":nr"), nr.toInt())
            .exec();
        QStringList l;
        while (q.next())
            l << QStringLiteral("%1 %2 %3")
                     .arg(q.inteiro(QStringLiteral("cdIteLcto")))
                     .arg(q.inteiro(QStringLiteral("cdProduto")))
                     .arg(q.moeda(QStringLiteral("vlPreco")).formata(2, false));
        return l;
    }
    Moeda servico(const QString& nr) { return TDaoOrcamentoDelivery::GetvlServico(nr); }
    Moeda total(const QString& nr) { return TDaoOrcamentoDelivery::GetvlValor(nr); }
    bool mesaEmUso() { return conta("SELECT EmUso FROM Mesa WHERE cdMesa = 5") == 1; }

    static Moeda m(const char* texto) { return Moeda::deTexto(QString::fromLatin1(texto)); }
};
