// How the order facade fails: the service-fee rule refused half-way leaves
// nothing after the caller's rollback, and each operation hands on the
// failure as its contract says.
#include "ServicoDaMesa.h"
#include "platform/Erros.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

class BdFalhasDoServico : public ServicoDaMesa {
protected:
    // Makes the database refuse every new line of the service product: the
    // last write of each fee rule.
    void recusaLinhasDeServico()
    {
        const QString produto = QString::number(kServico);
        if (motor() == Motor::SQLite) {
            executa(db(), QStringLiteral("CREATE TRIGGER recusa_servico BEFORE INSERT ON IteOrcamento "
                                         "WHEN NEW.cdProduto = %1 BEGIN SELECT RAISE(ABORT, 'linha recusada pelo teste'); "
                                         "END")
                              .arg(produto));
            return;
        }
        executa(db(), QStringLiteral("CREATE FUNCTION recusa_servico() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                     "IF NEW.cdProduto = %1 THEN RAISE EXCEPTION 'linha recusada pelo teste'; END IF; "
                                     "RETURN NEW; END $$")
                          .arg(produto));
        executa(db(), QStringLiteral("CREATE TRIGGER recusa_servico BEFORE INSERT ON IteOrcamento FOR EACH ROW "
                                     "EXECUTE FUNCTION recusa_servico()"));
    }
    // A table order with fees charged: items 30,00 and 20,00, its fee line 5,00.
    QString mesaComServico()
    {
        cobraServico(true);
        const QString nr = criaPedido(TipoPedido::Mesa);
        salva(item(nr, kPizza, "30,00"));
        salva(item(nr, kRefrigerante, "20,00"));
        return nr;
    }
    void confereMesaIntacta(const QString& nr)
    {
        EXPECT_EQ(linhas(nr), (QStringList{"1 10 30,00", "3 11 20,00", "4 900 5,00"}));
        EXPECT_DOUBLE_EQ(valor("SELECT nrQtd FROM IteOrcamento WHERE cdIteLcto = 3").toDouble(), 1);
        EXPECT_EQ(servico(nr), m("5,00"));
        EXPECT_EQ(total(nr), m("55,00"));
        EXPECT_TRUE(mesaEmUso());
    }
    // Runs the operation in a transaction it leaves uncommitted; the text of
    // the plain Erro it raised, or a failure when it raised another or none.
    static QString falhaDe(const QSqlDatabase& db, const std::function<void()>& operacao)
    {
        Transacao t(db);
        try {
            operacao();
            ADD_FAILURE() << "no failure";
        } catch (const ErroBanco& e) {
            ADD_FAILURE() << "the database's own error class: " << e.what();
        } catch (const Erro& e) {
            return e.texto();
        }
        return QString();
    }
};

// The fee line refused after the line, the removal of the old fee and the
// recalculation were written: each rule fails with the database's text, and
// the rollback leaves the order as it was.
TEST_F(BdFalhasDoServico, RegraDoServicoRecusadaNaoDeixaNada)
{
    const QString nr = mesaComServico();
    recusaLinhasDeServico();
    const struct {
        const char* nome;
        std::function<void()> operacao;
    } casos[] = {
        {"SalvaIteOrcamento",
         [&] {
             TIteOrcamentoDelivery i = item(nr, kRefrigerante, "10,00");
             TNegOrcamentoDelivery::SalvaIteOrcamento(i, Moeda());
         }},
        {"CancelaIteOrcamento", [&] { TNegOrcamentoDelivery::CancelaIteOrcamento(nr, kRefrigerante, 3); }},
        {"AtualizaPesoIteOrcamento",
         [&] { TNegOrcamentoDelivery::AtualizaPesoIteOrcamento(nr, kRefrigerante, 3, 0.5, m("40,00")); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_TRUE(falhaDe(db(), c.operacao).contains(QStringLiteral("linha recusada pelo teste")));
        confereMesaIntacta(nr);
    }
}

// A line the fee rule must copy but cannot read (its product row is gone)
// is told in words, and nothing of the cancellation or weighing remains.
TEST_F(BdFalhasDoServico, LinhaIlegivelNaRegraDoServico)
{
    const QString nr = mesaComServico();
    sql("DELETE FROM Produto WHERE cdProduto = 11");
    const QString esperado = QStringLiteral("O item 3 do pedido %1 não foi encontrado.").arg(nr);
    EXPECT_EQ(falhaDe(db(), [&] { TNegOrcamentoDelivery::CancelaIteOrcamento(nr, kRefrigerante, 3); }), esperado);
    confereMesaIntacta(nr);
    EXPECT_EQ(falhaDe(db(), [&] { TNegOrcamentoDelivery::AtualizaPesoIteOrcamento(nr, kRefrigerante, 3, 0.5, m("40,00")); }),
              esperado);
    confereMesaIntacta(nr);
}

// The writers and GetVlDescontoReal hand on a database failure as a plain
// Erro with its text (AlteraOrcamento behind its prefix); the readers let
// the database's own error through.
TEST_F(BdFalhasDoServico, FalhaDoBancoPorOperacao)
{
    const QString nr = mesaComServico();
    TOrcamentoDelivery o = TNegOrcamentoDelivery::GetOrcamento(nr);
    for (const char* t : {"Orcamento", "IteOrcamento", "IteAcompanhamento", "TamanhoPizza"})
        executa(db(), QStringLiteral("ALTER TABLE %1 RENAME TO %1Antiga").arg(QString::fromLatin1(t)));
    TIteAcompanhamento acompanhamento;
    acompanhamento.nrOrcamento = nr;
    const struct {
        const char* nome;
        std::function<void()> operacao;
    } reformuladas[] = {
        {"SalvaOrcamento", [&] { TNegOrcamentoDelivery::SalvaOrcamento(o); }},
        {"SalvaIteOrcamento",
         [&] {
             TIteOrcamentoDelivery i = item(nr, kPizza, "1,00");
             TNegOrcamentoDelivery::SalvaIteOrcamento(i, Moeda());
         }},
        {"SalvaIteAcompanhamento", [&] { TNegOrcamentoDelivery::SalvaIteAcompanhamento(acompanhamento); }},
        {"CancelaIteOrcamento", [&] { TNegOrcamentoDelivery::CancelaIteOrcamento(nr, kPizza, 1); }},
        {"AtualizaPesoIteOrcamento", [&] { TNegOrcamentoDelivery::AtualizaPesoIteOrcamento(nr, kPizza, 1, 1, m("1,00")); }},
        {"DeletaIteAcompanhamento", [&] { TNegOrcamentoDelivery::DeletaIteAcompanhamento(nr, kPizza, 1); }},
        {"RecalcularOrcamento", [&] { TNegOrcamentoDelivery::RecalcularOrcamento(nr); }},
        {"GetVlDescontoReal", [&] { TNegOrcamentoDelivery::GetVlDescontoReal(nr); }},
    };
    for (const auto& c : reformuladas) {
        SCOPED_TRACE(c.nome);
        EXPECT_FALSE(falhaDe(db(), c.operacao).isEmpty());
    }
    EXPECT_TRUE(falhaDe(db(), [&] { TNegOrcamentoDelivery::AlteraOrcamento(o); })
                    .startsWith(QStringLiteral("Erro ao alterar pedido! Motivo: ")));

    const struct {
        const char* nome;
        std::function<void()> leitura;
    } doBanco[] = {
        {"GetOrcamento", [&] { TNegOrcamentoDelivery::GetOrcamento(nr); }},
        {"GetIteOrcamentoDelivery", [&] { TNegOrcamentoDelivery::GetIteOrcamentoDelivery(nr, 1); }},
        {"getQtdFatiasMaxTamanho", [&] { TNegOrcamentoDelivery::getQtdFatiasMaxTamanho(1); }},
    };
    for (const auto& c : doBanco) {
        SCOPED_TRACE(c.nome);
        Transacao t(db());
        EXPECT_THROW(c.leitura(), ErroBanco);
    }
}

}  // namespace
