/*
 * Writes products with their promotion row and formula, and stages them in the replication queue.
 * Column lists drive most of the statements: GravacaoProduto builds the SQL from a list, and the
 * same list is then walked to bind each value, with an Escrita telling it the kind of write, the
 * code to use and the branch and re-marking flags. Insert and full update follow one path, product
 * row first, then promotion, then formula, inside a single transaction. The queue operations open
 * no transaction, and the fiscal update isolates itself at a savepoint so that its failure can be
 * answered with false.
 */
#include "domain/DAOProduto.h"

#include "core/DataModulo.h"
#include "domain/GravacaoProduto.h"
#include "platform/Consulta.h"
#include "platform/Dialeto.h"
#include "platform/Erros.h"
#include "platform/Transacao.h"

#include <QStringList>
#include <algorithm>

// The product writes and the replication queue row, on the main connection.

namespace {

// The queue row's columns in the order its insert names them.
const QStringList kColunasReplicacao = {
    QStringLiteral("CDPRODUTO"),    QStringLiteral("NMPRODUTO"),        QStringLiteral("DSPRODUTONOTA"),
    QStringLiteral("DSREFERENCIA"), QStringLiteral("CDCODIGODIC"),      QStringLiteral("CDFABRICANTE"),
    QStringLiteral("DSUNIDADE"),    QStringLiteral("DSPRATELEIRA"),     QStringLiteral("DSCAMINHO"),
    QStringLiteral("VLCOMPRA"),     QStringLiteral("DSMERCOSUL"),       QStringLiteral("CDCLASSIFICACAOFISCAL"),
    QStringLiteral("DSSITUACAOTRIBUTARIA"), QStringLiteral("DSCODTRIBUTACAO"), QStringLiteral("DSCFOPD"),
    QStringLiteral("DSCFOPF"),      QStringLiteral("DSCFOPENTD"),       QStringLiteral("DSCFOPENTF"),
    QStringLiteral("NRPESO"),       QStringLiteral("NRPESOBRUTO"),      QStringLiteral("DSEMBALAGEM"),
    QStringLiteral("CDGRUPO"),      QStringLiteral("CDSUBGRUPO"),       QStringLiteral("CDPESSOA"),
    QStringLiteral("CDPESSOA_1"),   QStringLiteral("DSOCULTARLOTE"),    QStringLiteral("NRDIASVALIDADE"),
    QStringLiteral("DSTIPO_ITEM"),  QStringLiteral("VLPRECO"),          QStringLiteral("VLATACADO"),
    QStringLiteral("DSATIVO"),
};

// The queue row's update, in the order its values are set: a failure names
// the step it had reached (the key is step 1; the purchase price, set last,
// stays at 30), which is how the shop's support finds the column at fault.
const QStringList kPassosReplicacao = {
    QStringLiteral("CDPRODUTO"),     QStringLiteral("NMPRODUTO"),   QStringLiteral("DSPRODUTONOTA"),
    QStringLiteral("DSTIPO_ITEM"),   QStringLiteral("DSSITUACAOTRIBUTARIA"), QStringLiteral("DSMERCOSUL"),
    QStringLiteral("NRDIASVALIDADE"), QStringLiteral("CDCLASSIFICACAOFISCAL"), QStringLiteral("CDGRUPO"),
    QStringLiteral("CDSUBGRUPO"),    QStringLiteral("CDPESSOA"),    QStringLiteral("CDPESSOA_1"),
    QStringLiteral("DSREFERENCIA"),  QStringLiteral("CDCODIGODIC"), QStringLiteral("CDFABRICANTE"),
    QStringLiteral("DSUNIDADE"),     QStringLiteral("DSPRATELEIRA"), QStringLiteral("DSCODTRIBUTACAO"),
    QStringLiteral("DSCFOPD"),       QStringLiteral("DSCFOPF"),     QStringLiteral("DSCFOPENTD"),
    QStringLiteral("DSCFOPENTF"),    QStringLiteral("NRPESO"),      QStringLiteral("NRPESOBRUTO"),
    QStringLiteral("DSEMBALAGEM"),   QStringLiteral("DSOCULTARLOTE"), QStringLiteral("VLPRECO"),
    QStringLiteral("VLATACADO"),     QStringLiteral("DSATIVO"),     QStringLiteral("DSCAMINHO"),
    QStringLiteral("VLCOMPRA"),
};
// The list has 31 entries, so the cap makes the last two share a number: DSCAMINHO at index 29
// gives 30, and VLCOMPRA at index 30 would give 31 but is held at 30.
constexpr int kUltimoPassoReplicacao = 30;

// The statement and the bindings come from the same column list, so a column added there reaches
// both. The list holds the same 31 columns as the update's step list, in another order; a new
// column belongs in both, or inserted and updated queue rows would differ.
void insereNaFila(const TDOMProduto& p, bool remarcacao)
{
    const GravacaoProduto::Escrita e{GravacaoProduto::Replicacao, p.cdProduto, false, remarcacao};
    Consulta q(DModulo->Conexao);
    q.sql(GravacaoProduto::insercao(QStringLiteral("ProdutoAlteracoes"), kColunasReplicacao));
    for (const QString& c : kColunasReplicacao) GravacaoProduto::liga(q, c, p, e);
    q.exec();
}

// Runs on the connection it is given, so inside InserirProduto it reads within that transaction,
// after the table lock is taken.
bool codigoDeProdutoUsado(const QSqlDatabase& db, int codigo)
{
    Consulta q(db);
    q.sql(QStringLiteral("SELECT cdProduto FROM Produto WHERE cdProduto = :CDPRODUTO"))
        .bind(QStringLiteral(":CDPRODUTO"), codigo)
        .exec();
    return q.next();
}

// Serves both the insert and the update of the promotion row, so either statement must name all
// nine placeholders bound here. The code is a separate argument because on an insert it may differ
// from the one the product still carries.
void gravaLinhaPromocao(const QSqlDatabase& db, const QString& sql, const TDOMProduto& p, int codigo)
{
    Consulta(db)
        .sql(sql)
        .bind(QStringLiteral(":CDPRODUTO"), codigo)
        .bind(QStringLiteral(":VLPRECO"), p.PrecoPromocao)
        .bind(QStringLiteral(":VLATACADO"), p.AtacadoPromocao)
        // in ItePromocao DSPROMOCAO is the retail flag, DSPROMOCAOATACADO the wholesale one
        .bind(QStringLiteral(":DSPROMOCAO"), p.dsPromocao)
        .bind(QStringLiteral(":DSPROMOCAOATACADO"), p.dsPromocaoAtacado)
        .bind(QStringLiteral(":DTINICIO"), p.dtInicioPromocao)
        .bind(QStringLiteral(":DTFIM"), p.dtFimPromocao)
        .bind(QStringLiteral(":DTINICIOATACADO"), p.dtInicioPromocaoAtacado)
        .bind(QStringLiteral(":DTFIMATACADO"), p.dtFimPromocaoAtacado)
        .exec();
}

// The formula of a manufactured or composed product, written anew: its
// lines up to the first free one. A simple product's rows are left alone.
void reescreveFormula(const QSqlDatabase& db, const TDOMProduto& p, int codigo)
{
    // A manufactured or composed product whose formula was not loaded also stops here, before the
    // delete, so its stored lines are not wiped for lack of data.
    if (p.tipoComposicao == TTipoComposicaoProduto::simples || !p.formula) return;
    Consulta(db)
        .sql(QStringLiteral("DELETE FROM Formula WHERE cdProduto = :CDPRODUTO"))
        .bind(QStringLiteral(":CDPRODUTO"), codigo)
        .exec();
    // One statement is prepared for all the lines and bound afresh on each turn, so all three
    // values must be set before each exec.
    Consulta linha(db);
    linha.sql(QStringLiteral("INSERT INTO Formula (cdProdFormula, nrQtd, cdProduto) "
                             "VALUES (:CDPRODFORMULA, :NRQTD, :CDPRODUTO)"));
    for (const TIngredientes& i : p.formula->listaIngredientes) {
        // The first free slot ends the list, it is not skipped: with slots 1 and 2 filled, 3 free
        // and 4 filled, only the first two are written. Since the old lines are already deleted,
        // whatever stands after a gap is lost.
        if (i.livre()) break;
        linha.bind(QStringLiteral(":CDPRODFORMULA"), i.cdproduto)
            .bind(QStringLiteral(":NRQTD"), i.quantidade)
            .bind(QStringLiteral(":CDPRODUTO"), codigo)
            .exec();
    }
}

}  // namespace

void TDAOProduto::InserirProdutoNuvem(const TDOMProduto& Produto, bool Remarcacao)
{
    insereNaFila(Produto, Remarcacao);
}

// Looks for the product's queue row, then inserts or overwrites it. Both paths sit inside the try,
// so a failure in either is raised again with the product code and the step reached.
void TDAOProduto::AlteraProdutoNuvem(const TDOMProduto& Produto, bool Remarcacao)
{
    // Stays 0 through the lookup and the insert, so "Cod. Field:0" means that the failure came
    // before the update began setting values.
    int passo = 0;
    try {
        Consulta existe(DModulo->Conexao);
        existe.sql(QStringLiteral("SELECT cdProduto FROM ProdutoAlteracoes WHERE cdProduto = :CDPRODUTO"))
            .bind(QStringLiteral(":CDPRODUTO"), Produto.cdProduto)
            .exec();
        if (!existe.next()) {
            insereNaFila(Produto, Remarcacao);
            return;
        }
        const GravacaoProduto::Escrita e{GravacaoProduto::Replicacao, Produto.cdProduto, false, Remarcacao};
        Consulta q(DModulo->Conexao);
        // mid(1) keeps the key out of the columns being set, while the loop below still starts at
        // index 0 and binds it, as step 1.
        q.sql(GravacaoProduto::alteracao(QStringLiteral("ProdutoAlteracoes"), kPassosReplicacao.mid(1)));
        for (int i = 0; i < kPassosReplicacao.size(); ++i) {
            // The step is recorded before the value is bound, so a failing binding reports its own
            // number: DSTIPO_ITEM, at index 3, reports 4.
            passo = std::min(i + 1, kUltimoPassoReplicacao);
            GravacaoProduto::liga(q, kPassosReplicacao[i], Produto, e);
        }
        // A refusal by the database at this point, whichever column caused it, carries step 30,
        // because the loop has already finished.
        q.exec();
    } catch (const Erro& e) {
        throw ErroBanco(e.texto() + QStringLiteral(" Produto Cod. ") + QString::number(Produto.cdProduto)
                        + QStringLiteral(" - Cod. Field:") + QString::number(passo));
    }
}

// Settles the code under a table lock, then writes the three parts with that code. The lock lasts
// until the transaction ends, so two workstations saving at once are served one after the other.
void TDAOProduto::InserirProduto(TDOMProduto& Produto, bool isImportacaoFilial)
{
    const QSqlDatabase& db = DModulo->Conexao;
    Transacao t(db);
    // Taken before the code is even looked at: a free code that another
    // workstation is just taking as its highest plus one would otherwise be
    // written twice, and one of the two saves refused.
    Dialeto::travaTabela(db, QStringLiteral("Produto"));
    int codigo = Produto.cdProduto;
    // A free code is kept as it is. If the product asks for 57, which is taken, and the highest
    // code is 120, it is written as 121; gaps lower down are not filled.
    if (codigoDeProdutoUsado(db, codigo))
        codigo = Consulta(db)
                     .sql(QStringLiteral("SELECT COALESCE(MAX(cdProduto), 0) + 1 AS CODIGO FROM Produto"))
                     .execEscalar()
                     .toInt();

    // The write carries the settled code, not Produto.cdProduto, which still holds the requested
    // one until after the commit.
    const GravacaoProduto::Escrita e{GravacaoProduto::Insercao, codigo, isImportacaoFilial, false};
    const QStringList colunas = GravacaoProduto::colunas(GravacaoProduto::Insercao);
    Consulta q(db);
    q.sql(GravacaoProduto::insercao(QStringLiteral("Produto"), colunas));
    for (const QString& c : colunas) GravacaoProduto::liga(q, c, Produto, e);
    q.exec();

    // Written for a branch import too: a product without its promotion row could not be loaded
    // afterwards.
    gravaLinhaPromocao(db,
                       QStringLiteral("INSERT INTO ItePromocao (cdProduto, vlPreco, vlAtacado, dsPromocao, "
                                      "dsPromocaoAtacado, dtInicio, dtFim, dtInicioAtacado, dtFimAtacado) "
                                      "VALUES (:CDPRODUTO, :VLPRECO, :VLATACADO, :DSPROMOCAO, :DSPROMOCAOATACADO, "
                                      ":DTINICIO, :DTFIM, :DTINICIOATACADO, :DTFIMATACADO)"),
                       Produto, codigo);
    reescreveFormula(db, Produto, codigo);
    // The product takes its new code only after this succeeds, so a save that fails leaves the
    // caller's object with the code it came in with.
    t.commit();
    // whoever stages or links the product next must find the one written
    Produto.cdProduto = codigo;
}

// Overwrites the product row, the promotion row when the update is full, and the formula, all
// under one transaction. The code itself never changes here.
void TDAOProduto::AlteraProduto(const TDOMProduto& Produto, bool isImportacaoFilial)
{
    const QSqlDatabase& db = DModulo->Conexao;
    Transacao t(db);
    const GravacaoProduto::Escrita e{GravacaoProduto::Alteracao, Produto.cdProduto, isImportacaoFilial, false};
    // The kinds are bit flags: a branch import asks for the Alteracao columns alone, a full update
    // for those together with the AlteracaoCompleta ones. The same list builds the statement and
    // binds it, so the two cannot drift apart.
    const QStringList colunas = GravacaoProduto::colunas(
        isImportacaoFilial ? unsigned(GravacaoProduto::Alteracao)
                           : unsigned(GravacaoProduto::Alteracao | GravacaoProduto::AlteracaoCompleta));
    Consulta q(db);
    q.sql(GravacaoProduto::alteracao(QStringLiteral("Produto"), colunas));
    for (const QString& c : colunas) GravacaoProduto::liga(q, c, Produto, e);
    // The key is bound apart from the column list, for the row the update is to find.
    q.bind(QStringLiteral(":CDPRODUTO"), Produto.cdProduto).exec();

    // This is an UPDATE only, so a product that has no promotion row does not gain one here.
    if (!isImportacaoFilial)
        gravaLinhaPromocao(db,
                           QStringLiteral("UPDATE ItePromocao SET vlPreco = :VLPRECO, dsPromocao = :DSPROMOCAO, "
                                          "vlAtacado = :VLATACADO, dsPromocaoAtacado = :DSPROMOCAOATACADO, "
                                          "dtInicio = :DTINICIO, dtFim = :DTFIM, dtInicioAtacado = :DTINICIOATACADO, "
                                          "dtFimAtacado = :DTFIMATACADO WHERE cdProduto = :CDPRODUTO"),
                           Produto, Produto.cdProduto);
    reescreveFormula(db, Produto, Produto.cdProduto);
    t.commit();
}

// Answers true both when the row was updated and when the product is outside the rule and nothing
// was tried; false means only that a database error was caught.
bool TDAOProduto::updateProdutoNCMAliquotaICMS(const TDOMProduto& produto)
{
    // Own or third-party production of the item types the fiscal books
    // classify this way; any other product keeps its data.
    bool numero = false;
    // The text is read as a number, so " 04 " gives 4. Text that is not a number becomes -1, which
    // falls outside the ranges tested below.
    int tipoItem = produto.dsTIPO_ITEM.trimmed().toInt(&numero);
    if (!numero) tipoItem = -1;
    const bool producao = produto.dsIPPT == u"T" || produto.dsIPPT == u"P";
    // Production "P" with item type "04" goes on to the update; "P" with "10", or any other dsIPPT
    // with "04", returns here untouched.
    if (!producao || !((tipoItem >= 0 && tipoItem <= 9) || tipoItem == 99)) return true;

    const QSqlDatabase& db = DModulo->Conexao;
    const QString codAliquota = produto.aliquota ? produto.aliquota->dsCodTributacao : QString();
    try {
        // inside a caller's transaction only this is undone on failure, and that transaction goes on
        PontoSalvamento::isola(db, [&] {
            Consulta aliquota(db);
            aliquota
                .sql(QStringLiteral("SELECT dsCodTributacao FROM Aliquotas WHERE dsCodTributacao = :DSCODTRIBUTACAO"))
                .bind(QStringLiteral(":DSCODTRIBUTACAO"), codAliquota)
                .exec();
            // Decides the shape of the statement: the tax-rate column and its placeholder are
            // present only when the code exists in Aliquotas. The binding further down tests the
            // same flag and must stay in step with it.
            const bool aliquotaExiste = aliquota.next();
            Consulta q(db);
            q.sql(QStringLiteral("UPDATE Produto SET cdClassificacaoFiscal = :CDCLASSIFICACAOFISCAL, "
                                 "dsMercosul = :DSMERCOSUL, ")
                  + (aliquotaExiste ? QStringLiteral("dsCodTributacao = :DSCODTRIBUTACAO, ") : QString())
                  + QStringLiteral("dsCFOPD = :DSCFOPD, dsCFOPF = :DSCFOPF, dsCFOPEntD = :DSCFOPENTD, "
                                   "dsCFOPEntF = :DSCFOPENTF, dsTIPO_ITEM = :DSTIPO_ITEM, dsIPPT = :DSIPPT, "
                                   "MVASTRET = :MVASTRET, dsSituacaoTributaria = :DSSITUACAOTRIBUTARIA "
                                   "WHERE cdProduto = :CDPRODUTO"));
            const GravacaoProduto::Escrita e{GravacaoProduto::Alteracao, produto.cdProduto, false, false};
            // These names must match the placeholders written out in the statement above, which is
            // not built from a list here. DSIPPT, the tax-rate code and the key are bound directly
            // afterwards.
            for (const char* c : {"CDCLASSIFICACAOFISCAL", "DSMERCOSUL", "DSCFOPD", "DSCFOPF", "DSCFOPENTD",
                                  "DSCFOPENTF", "DSTIPO_ITEM", "MVASTRET", "DSSITUACAOTRIBUTARIA"})
                GravacaoProduto::liga(q, QLatin1String(c), produto, e);
            if (aliquotaExiste) q.bind(QStringLiteral(":DSCODTRIBUTACAO"), codAliquota);
            q.bind(QStringLiteral(":DSIPPT"), produto.dsIPPT)
                .bind(QStringLiteral(":CDPRODUTO"), produto.cdProduto)
                .exec();
        });
        return true;
    } catch (const Erro&) {
        // Only Erro and what derives from it turns into false; any other exception passes on to
        // the caller.
        return false;
    }
}
