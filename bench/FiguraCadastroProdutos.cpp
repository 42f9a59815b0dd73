/*
 * Times the product registration window, its opening and one search by description, over a
 * catalogue first filled in with groups, subgroups, a supplier and a tax situation. That filling
 * is done in a transaction left uncommitted, so the window, the recording and the raw replay have
 * to work on the same connection to see it. The transaction object must stay alive until the last
 * measurement.
 */
#include "Figuras.h"

#include "ModuloBench.h"
#include "Reproducao.h"
#include "platform/Transacao.h"
#include "products/FrmCdProduto.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <memory>
#include <stdexcept>

namespace Figuras {

namespace {

void rodaCadastroProdutos(const QSqlDatabase& db, const QString& sql) { Consulta(db).sql(sql).exec(); }

// What the product window lists a product with, beside the shop's catalogue:
// a supplier that is also the maker, a subgroup per group, a CST. Inside a
// transaction the figure never commits, so the kept shop stays as the other
// figures know it.
std::unique_ptr<Transacao> preparaCadastroProdutos(const QSqlDatabase& db)
{
    // Handed to the caller, whose variable then decides how long the prepared rows last.
    auto t = std::make_unique<Transacao>(db);
    // A recursive query giving the numbers 1 to 8, put in front of the two inserts below. They
    // skip the codes already there: with groups 1 to 5 in the shop, 6, 7 and 8 are added.
    const QString oito = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 8) ");
    rodaCadastroProdutos(db, oito + QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) SELECT i, 'GRUPO ' || i "
                                                   "FROM n WHERE i NOT IN (SELECT cdGrupo FROM Grupo)"));
    // Subgroup i belongs to group i, which is what lets the update below use a product's group
    // code as its subgroup code.
    rodaCadastroProdutos(db, oito + QStringLiteral("INSERT INTO SubGrupo (cdSubGrupo, nmSubGrupo, cdGrupo) "
                                                   "SELECT i, 'SUBGRUPO ' || i, i FROM n "
                                                   "WHERE i NOT IN (SELECT cdSubGrupo FROM SubGrupo)"));
    // The NOT EXISTS of this and the next two inserts lets them run on a shop that already has the
    // row, without a duplicate.
    rodaCadastroProdutos(db, QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) "
                                            "SELECT 980, 'DISTRIBUIDORA', 'F', 'J', 'S' "
                                            "WHERE NOT EXISTS (SELECT 1 FROM Pessoa WHERE cdPessoa = 980)"));
    rodaCadastroProdutos(db, QStringLiteral("INSERT INTO Fornecedor (cdPessoa, dsFlag) SELECT 980, 'S' "
                                            "WHERE NOT EXISTS (SELECT 1 FROM Fornecedor WHERE cdPessoa = 980)"));
    rodaCadastroProdutos(db, QStringLiteral("INSERT INTO CodigoST (dsSituacaoTributaria, dsDescricao) "
                                            "SELECT '000', 'TRIBUTADA INTEGRALMENTE' WHERE NOT EXISTS "
                                            "(SELECT 1 FROM CodigoST WHERE dsSituacaoTributaria = '000')"));
    // Runs last because it points the products at the rows made above. It has no WHERE, so the
    // whole catalogue is changed: a product of group 3 goes to subgroup 3.
    rodaCadastroProdutos(db, QStringLiteral("UPDATE Produto SET cdPessoa = 980, cdPessoa_1 = 980, "
                                            "cdSubGrupo = cdGrupo, dsSituacaoTributaria = '000'"));
    return t;
}

std::unique_ptr<TFrmCdProduto> janelaDeProdutos()
{
    auto j = std::make_unique<TFrmCdProduto>();
    // Closing must leave the window to the unique_ptr, which deletes it.
    j->setAttribute(Qt::WA_DeleteOnClose, false);
    j->show();
    // Checked here so that neither figure can time a window with no products.
    if (j->ADOQryConsulta->rowCount() == 0) throw std::runtime_error("o cadastro de produtos abriu vazio");
    return j;
}

}  // namespace

Resultado cadastroProdutosAbertura(const Contexto& c)
{
    Resultado r{QStringLiteral("cadastro de produtos: aberto até as primeiras linhas"), c.nomeMotor};
    r.tetoMs = 300;
    ModuloBench m(c.banco);
    // Declared after m, so it is destroyed first and the transaction ends while the module and its
    // connection still exist.
    const auto t = preparaCadastroProdutos(m.modulo.Conexao);

    QString listados;
    auto umaAbertura = [&] {
        // Outlives the timed call, so that the destruction is not timed; the construction is,
        // being part of janelaDeProdutos.
        std::unique_ptr<TFrmCdProduto> j;
        const double ms = Medicao::cronometra([&] { j = janelaDeProdutos(); });
        listados = j->LblListados->text();
        return ms;
    };
    const auto instrucoes = Reproducao::grava([&] { umaAbertura(); });
    r.medianaMs = Medicao::mediana(c.repeticoes, umaAbertura);
    r.pisoMs = Medicao::mediana(c.repeticoes, [&] { return Reproducao::reproduz(m.modulo.Conexao, instrucoes); });
    r.observacao = QStringLiteral("%1; %2 instruções").arg(listados).arg(instrucoes.size());
    if (m.mensagens) throw std::runtime_error("o cadastro de produtos mostrou mensagens");
    return r;
}

Resultado cadastroProdutosBusca(const Contexto& c)
{
    Resultado r{QStringLiteral("cadastro de produtos: uma busca de \"PIZZA\" em Descrição"), c.nomeMotor};
    r.tetoMs = 100;
    ModuloBench m(c.banco);
    const auto t = preparaCadastroProdutos(m.modulo.Conexao);
    // Destroyed before t, so the window is gone by the time the transaction ends.
    const auto j = janelaDeProdutos();
    // The text is searched in the field this box shows, so another choice would time a different
    // query under this figure's name.
    if (j->CmbConsulta->currentText() != u"Descrição") throw std::runtime_error("o cadastro não abriu em Descrição");

    // The name is set whole, which makes one change of text and not five. The silent clear before
    // it makes the same text count as a change in the next run.
    auto umaBusca = [&] {
        {
            const QSignalBlocker semConsulta(j->EdtConsulta);
            j->EdtConsulta->clear();
        }
        return Medicao::cronometra([&] { j->EdtConsulta->setText(QStringLiteral("PIZZA")); });
    };
    const auto instrucoes = Reproducao::grava([&] { umaBusca(); });
    r.medianaMs = Medicao::mediana(c.repeticoes, umaBusca);
    r.pisoMs = Medicao::mediana(c.repeticoes, [&] { return Reproducao::reproduz(m.modulo.Conexao, instrucoes); });
    r.observacao = QStringLiteral("%1; %2 instruções").arg(j->LblListados->text()).arg(instrucoes.size());
    // The last run left "PIZZA" in the field, so no rows here means that the search timed found
    // nothing.
    if (j->ADOQryConsulta->rowCount() == 0) throw std::runtime_error("o cadastro de produtos não achou pizzas");
    if (m.mensagens) throw std::runtime_error("o cadastro de produtos mostrou mensagens");
    return r;
}

}  // namespace Figuras
