#include "Figuras.h"

#include "Reproducao.h"
#include "core/DataModulo.h"
#include "orders/CodigosPedido.h"
#include "orders/NegOrcamentoDelivery.h"
#include "platform/Transacao.h"

namespace Figuras {

namespace {

constexpr int kLinhasNaMesa = 50;
constexpr int kGravacoes = 200;  // enough runs for a 99th percentile
constexpr int kProdutoServico = 999999;
constexpr int kMesaBench = 1;

// A table order with kLinhasNaMesa lines and its fee line, put back as it was
// after each measured save so that every run does the same work: the lines
// a save added go, the fee line comes back under its number.
class MesaComServico {
public:
    explicit MesaComServico(const QSqlDatabase& db) : m_db(db)
    {
        Transacao t(db);
        Consulta(db)
            .sql(QStringLiteral("UPDATE Configuracao SET CobrarServico = 1, cdServico = :cdServico"))
            .bind(QStringLiteral(":cdServico"), kProdutoServico)
            .exec();
        // the shop is kept between runs, and its history has tables of its own
        Consulta(db)
            .sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsAtivo) "
                                "SELECT CAST(:cd AS INTEGER), 'TAXA DE SERVICO', 'S' "
                                "WHERE NOT EXISTS (SELECT 1 FROM Produto WHERE cdProduto = :existe)"))
            .bind(QStringLiteral(":cd"), kProdutoServico)
            .bind(QStringLiteral(":existe"), kProdutoServico)
            .exec();
        Consulta(db)
            .sql(QStringLiteral("INSERT INTO Mesa (cdMesa, dsMesa, EmUso) "
                                "SELECT CAST(:cd AS INTEGER), 'MESA DO BENCH', 0 "
                                "WHERE NOT EXISTS (SELECT 1 FROM Mesa WHERE cdMesa = :existe)"))
            .bind(QStringLiteral(":cd"), kMesaBench)
            .bind(QStringLiteral(":existe"), kMesaBench)
            .exec();
        TOrcamentoDelivery o;
        o.nrOrcamento = QString::number(TDaoOrcamentoDelivery::TomaNumeroPedido()).rightJustified(6, u'0');
        o.tipoPedido = TipoPedido::Mesa;
        o.dsFlag = FlagPedido::EmDigitacao;
        o.dsImpresso = ImpressoPedido::Aberto;
        o.dsEmUso = EmUsoPedido::Livre;
        o.cdCliente = 1;
        o.cdPessoa = 1;
        o.cdMesa = kMesaBench;
        o.dtEmissao = QDate::currentDate();
        o.hrHora = QDateTime::currentDateTime();
        TDaoOrcamentoDelivery::SalvaOrcamento(o);
        m_nr = o.nrOrcamento;
        for (int p = 1; p <= kLinhasNaMesa; ++p) TDaoOrcamentoDelivery::SalvaIteOrcamento(linha(p), false);
        TDaoOrcamentoDelivery::RecalcularOrcamento(m_nr);
        m_semServico = TDaoOrcamentoDelivery::GetvlValor(m_nr);
        t.commit();
        restaura();
    }

    const QString& nrOrcamento() const { return m_nr; }
    TIteOrcamentoDelivery linha(int cdProduto) const
    {
        TIteOrcamentoDelivery i;
        i.nrOrcamento = m_nr;
        i.cdProduto = cdProduto;
        i.nrQtd = 1;
        i.vlDesconto = Moeda::inteiro(10 + cdProduto % 50);
        i.vlPreco = i.vlDesconto;
        i.dsSituacao = SituacaoItem::Ativo;
        return i;
    }

    void restaura()
    {
        Transacao t(m_db);
        Consulta(m_db)
            .sql(QStringLiteral("DELETE FROM IteOrcamento WHERE nrOrcamento = :nr AND cdIteLcto > :n"))
            .bind(QStringLiteral(":nr"), m_nr.toInt())
            .bind(QStringLiteral(":n"), kLinhasNaMesa)
            .exec();
        Consulta(m_db)
            .sql(QStringLiteral("UPDATE Orcamento SET vlValor = :v, vlServico = 0 WHERE nrOrcamento = :nr"))
            .bind(QStringLiteral(":v"), m_semServico)
            .bind(QStringLiteral(":nr"), m_nr.toInt())
            .exec();
        TIteOrcamentoDelivery servico = linha(kProdutoServico);
        servico.vlDesconto = servico.vlPreco = m_semServico.percentual(Moeda::inteiro(10));
        TDaoOrcamentoDelivery::SalvaIteOrcamento(servico, true);
        t.commit();
    }

private:
    QSqlDatabase m_db;
    QString m_nr;
    Moeda m_semServico;
};

}  // namespace

Resultado servicoMesa(const Contexto& c)
{
    Resultado r{QStringLiteral("linha de mesa com serviço, pedido de 50 linhas"), c.nomeMotor};
    r.percentil = 99;
    r.razaoMaxima = 2;
    r.tetoMs = 20;
    TDModulo modulo;
    DModulo = &modulo;
    modulo.conecta(c.banco);
    MesaComServico mesa(modulo.Conexao);

    // the attendant's save: one line, the fee taken out, the order
    // recalculated and the new fee line, in one transaction
    const auto grava = [&] {
        return Medicao::cronometra([&] {
            Transacao t(modulo.Conexao);
            TIteOrcamentoDelivery i = mesa.linha(7);
            TNegOrcamentoDelivery::SalvaIteOrcamento(i, Moeda());
            t.commit();
        });
    };
    const QList<Consulta::Executada> instrucoes = Reproducao::grava([&] { grava(); });
    mesa.restaura();
    const auto piso = [&] { return Reproducao::reproduz(modulo.Conexao, instrucoes); };
    // both warmed, then taken in turns so that a slow moment of the machine
    // falls on both alike
    grava();
    mesa.restaura();
    piso();
    mesa.restaura();
    QList<double> nossos, pisos;
    for (int i = 0; i < kGravacoes; ++i) {
        nossos << grava();
        mesa.restaura();
        pisos << piso();
        mesa.restaura();
    }
    r.medianaMs = Medicao::percentil(nossos, r.percentil);
    r.pisoMs = Medicao::percentil(pisos, r.percentil);
    r.observacao = QStringLiteral("%1 gravações, mediana %2 ms (piso %3), %4 instruções")
                       .arg(kGravacoes)
                       .arg(Medicao::percentil(nossos, 50), 0, 'f', 1)
                       .arg(Medicao::percentil(pisos, 50), 0, 'f', 1)
                       .arg(instrucoes.size());
    DModulo = nullptr;
    return r;
}

}  // namespace Figuras
