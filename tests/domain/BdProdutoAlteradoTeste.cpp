// The price-change history: one row per product holding the last change of
// each of its three prices.
#include "domain/ProdutoAlterado.h"
#include "fixtures/BancoLoja.h"
#include "fixtures/OutraEstacao.h"
#include "platform/Erros.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

namespace {

const QString kEstacaoDoHistorico = QStringLiteral("DISABLED_EstacaoDoHistorico.Atende");
const QDateTime kHistoricoDia1(QDate(2026, 3, 10), QTime(0, 0));
const QDateTime kHistoricoDia2(QDate(2026, 3, 12), QTime(0, 0));

Moeda precoDigitado(const char* texto) { return Moeda::deTexto(QString::fromLatin1(texto)); }

// One save of the product window: old and new of each price, the date and
// the user.
struct PrecosDaTela {
    const char* varejo[2] = {"10,00", "10,00"};
    const char* atacado[2] = {"8,00", "8,00"};
    const char* compra[2] = {"5,00", "5,00"};
    QDateTime data = kHistoricoDia1;
    int pessoa = 7;
};

void preencheHistorico(TProdutoAlterado& a, int cdProduto, const PrecosDaTela& p)
{
    a.cdProduto = cdProduto;
    a.cdPessoa = p.pessoa;
    a.precoVarejoAntigo = precoDigitado(p.varejo[0]);
    a.precoVarejoNovo = precoDigitado(p.varejo[1]);
    a.precoAtacadoAntigo = precoDigitado(p.atacado[0]);
    a.precoAtacadoNovo = precoDigitado(p.atacado[1]);
    a.precoCompraAntigo = precoDigitado(p.compra[0]);
    a.precoCompraNovo = precoDigitado(p.compra[1]);
    a.dataAlteracaoVarejo = a.dataAlteracaoAtacado = a.dataAlteracaoCompra = p.data;
}

// The other workstation: "ATACADO n" saves, inside a transaction of its
// own, a change of product n's wholesale price from 8,00 to 9,00 on day 2 by
// user 8.
TEST(DISABLED_EstacaoDoHistorico, Atende)
{
    OutraEstacao::atende([](const QString& pedido) {
        TProdutoAlterado alterado(DModulo->Conexao);
        PrecosDaTela p;
        p.atacado[1] = "9,00";
        p.data = kHistoricoDia2;
        p.pessoa = 8;
        preencheHistorico(alterado, pedido.section(u' ', 1).toInt(), p);
        Transacao t(DModulo->Conexao);
        alterado.Salvar();
        t.commit();
        return QString();
    });
}

class BdProdutoAlterado : public BancoLoja {
protected:
    void salva(int cdProduto, const PrecosDaTela& p, const QSqlDatabase& con)
    {
        TProdutoAlterado alterado(con);
        preencheHistorico(alterado, cdProduto, p);
        alterado.Salvar();
    }
    void salva(int cdProduto, const PrecosDaTela& p) { salva(cdProduto, p, db()); }

    int linhas() { return escalar("SELECT COUNT(*) FROM alteracaoPreco").toInt(); }

    // The product's row as "old new date user" per price, in the order
    // retail, wholesale, purchase; a price whose columns are NULL is "-".
    QString linha(int cdProduto)
    {
        Consulta q(db());
        q.sql("SELECT * FROM alteracaoPreco WHERE cdProduto = :c").bind(":c", cdProduto).exec();
        if (!q.next()) return QStringLiteral("(sem linha)");
        QStringList partes;
        for (const char* tipo : {"Varejo", "Atacado", "Compra"}) {
            const QString t = QLatin1String(tipo);
            const QString colunas[] = {"vlPreco" + t + "Antigo", "vlPreco" + t + "Novo", "dtAlteracao" + t,
                                       "cdPessoa" + t};
            int nulas = 0;
            for (const QString& c : colunas) nulas += q.nulo(c) ? 1 : 0;
            if (nulas == 4) {
                partes << QStringLiteral("-");
                continue;
            }
            partes << QStringLiteral("%1 %2 %3 %4")
                          .arg(q.moeda(colunas[0]).formata(2), q.moeda(colunas[1]).formata(2),
                               q.dataHora(colunas[2]).toString("dd/MM/yyyy"), q.texto(colunas[3]));
        }
        return partes.join(QStringLiteral(" | "));
    }
};

TEST_F(BdProdutoAlterado, GuardaAUltimaAlteracaoDeCadaPreco)
{
    PrecosDaTela varejo;
    varejo.varejo[1] = "12,00";
    PrecosDaTela soAtacado;
    soAtacado.atacado[1] = "9,50";
    soAtacado.data = kHistoricoDia2;
    soAtacado.pessoa = 9;
    PrecosDaTela tres;
    tres.varejo[1] = "11,00";
    tres.atacado[1] = "9,00";
    tres.compra[1] = "6,00";
    PrecosDaTela nada;
    PrecosDaTela compraIgual;  // typed 5,0000 against the stored 5
    compraIgual.compra[0] = "5";
    compraIgual.compra[1] = "5,0000";
    PrecosDaTela varejoECompra;
    varejoECompra.varejo[1] = "12,00";
    varejoECompra.compra[1] = "4,50";
    PrecosDaTela todos;
    todos.varejo[0] = "12,00";
    todos.varejo[1] = "13,00";
    todos.atacado[0] = "9,50";
    todos.atacado[1] = "9,00";
    todos.compra[1] = "5,50";
    todos.data = kHistoricoDia2;
    PrecosDaTela soCompra;
    soCompra.compra[1] = "5,25";
    soCompra.data = kHistoricoDia2;

    struct Caso {
        const char* nome;
        std::vector<PrecosDaTela> salvamentos;
        const char* esperado;
    };
    const Caso casos[] = {
        {"primeira mudanca do varejo", {varejo}, "10,00 12,00 10/03/2026 7 | - | -"},
        {"depois so o atacado", {varejo, soAtacado}, "10,00 12,00 10/03/2026 7 | 8,00 9,50 12/03/2026 9 | -"},
        {"tres precos sem linha", {tres},
         "10,00 11,00 10/03/2026 7 | 8,00 9,00 10/03/2026 7 | 5,00 6,00 10/03/2026 7"},
        {"nada mudou", {nada}, "(sem linha)"},
        {"compra 5,0000 contra 5", {compraIgual}, "(sem linha)"},
        {"varejo e compra sem linha", {varejoECompra}, "10,00 12,00 10/03/2026 7 | - | 5,00 4,50 10/03/2026 7"},
        {"tres precos com linha", {varejo, todos},
         "12,00 13,00 12/03/2026 7 | 9,50 9,00 12/03/2026 7 | 5,00 5,50 12/03/2026 7"},
        {"so a compra com linha", {varejo, soCompra}, "10,00 12,00 10/03/2026 7 | - | 5,00 5,25 12/03/2026 7"},
        {"so a compra sem linha", {soCompra}, "- | - | 5,00 5,25 12/03/2026 7"},
    };
    int produto = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ++produto;
        for (const PrecosDaTela& p : c.salvamentos) ASSERT_NO_THROW(salva(produto, p));
        EXPECT_EQ(linha(produto).toStdString(), c.esperado);
    }
    // one row per product that changed, nothing for the others
    EXPECT_EQ(linhas(), 7);
}

TEST_F(BdProdutoAlterado, CadaOperacaoEscreveSoAsColunasDosSeusPrecos)
{
    PrecosDaTela p;
    p.varejo[1] = "12,00";
    p.atacado[1] = "9,00";
    p.compra[1] = "6,00";
    TProdutoAlterado a(db());
    preencheHistorico(a, 1, p);
    EXPECT_FALSE(a.existe());
    a.inserirAtacado();
    EXPECT_TRUE(a.existe());
    EXPECT_EQ(linha(1).toStdString(), "- | 8,00 9,00 10/03/2026 7 | -");
    // the "insert" of a product that has its row writes into that row
    a.inserirVarejo();
    a.inserirPrecoCompra();
    EXPECT_EQ(linha(1).toStdString(), "10,00 12,00 10/03/2026 7 | 8,00 9,00 10/03/2026 7 | 5,00 6,00 10/03/2026 7");

    a.cdProduto = 2;
    a.alterarPrecoCompra();
    a.alterarVarejoEAtacado();
    EXPECT_EQ(linha(2), linha(1));
    EXPECT_EQ(linhas(), 2);
}

// Saved with the product inside the window's transaction.
TEST_F(BdProdutoAlterado, FazParteDaTransacaoDeQuemSalva)
{
    PrecosDaTela varejo;
    varejo.varejo[1] = "12,00";
    {
        Transacao t(db());
        salva(1, varejo);
        t.commit();
    }
    EXPECT_EQ(linha(1).toStdString(), "10,00 12,00 10/03/2026 7 | - | -");
    {
        Transacao t(db());
        salva(2, varejo);
        EXPECT_EQ(linha(2).toStdString(), "10,00 12,00 10/03/2026 7 | - | -");
        t.rollback();
    }
    EXPECT_EQ(linha(2).toStdString(), "(sem linha)");

    // A product that has its row: the retail "insert" of the first save of
    // the transaction changes that row, and the transaction goes on to its
    // commit (on PostgreSQL a refused insert would have aborted it).
    PrecosDaTela depois;
    depois.varejo[0] = "12,00";
    depois.varejo[1] = "14,00";
    depois.compra[1] = "5,50";
    depois.data = kHistoricoDia2;
    {
        Transacao t(db());
        TProdutoAlterado a(db());
        preencheHistorico(a, 1, depois);
        a.inserirVarejo();
        a.Salvar();
        EXPECT_EQ(escalar("SELECT COUNT(*) FROM alteracaoPreco").toInt(), 1);
        t.commit();
    }
    EXPECT_EQ(linha(1).toStdString(), "12,00 14,00 12/03/2026 7 | - | 5,00 5,50 12/03/2026 7");
}

TEST_F(BdProdutoAlterado, FalhaDeVerdadeChegaAQuemSalva)
{
    PrecosDaTela varejo;
    varejo.varejo[1] = "12,00";
    salva(1, varejo);
    executa(db(), "ALTER TABLE alteracaoPreco RENAME TO alteracaoPrecoFora");
    TProdutoAlterado a(db());
    preencheHistorico(a, 1, varejo);
    {
        Transacao t(db());
        EXPECT_THROW(a.inserirVarejo(), ErroBanco);
    }
    {
        Transacao t(db());
        EXPECT_THROW(a.alterarAtacado(), ErroBanco);
    }
    EXPECT_THROW(a.Salvar(), ErroBanco);
    EXPECT_THROW(a.alterarPrecoCompra(), ErroBanco);
    executa(db(), "ALTER TABLE alteracaoPrecoFora RENAME TO alteracaoPreco");
    EXPECT_EQ(linha(1).toStdString(), "10,00 12,00 10/03/2026 7 | - | -");
}

// Two workstations change one product's prices at once: the second waits
// for the first's transaction and then writes its price into the row the
// first made, inside its own transaction.
TEST_F(BdProdutoAlterado, DuasEstacoesAoMesmoTempo)
{
    OutraEstacao outra(kEstacaoDoHistorico, descricao());
    ASSERT_TRUE(outra.pronta());
    PrecosDaTela varejo;
    varejo.varejo[1] = "12,00";
    {
        Transacao t(db());
        salva(1, varejo);
        outra.pede(QStringLiteral("ATACADO 1"));
        EXPECT_FALSE(outra.resposta(700).has_value()) << "the other workstation did not wait";
        t.commit();
    }
    EXPECT_EQ(outra.resposta().value_or("(sem resposta)").toStdString(), "OK");
    EXPECT_EQ(linha(1).toStdString(), "10,00 12,00 10/03/2026 7 | 8,00 9,00 12/03/2026 8 | -");
}

}  // namespace
