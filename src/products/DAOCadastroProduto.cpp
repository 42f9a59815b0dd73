/*
 * Runs the SQL behind the product form: lists and lookups for its fields, checks for clashing
 * codes and names, and the insert, update, renumbering, deactivation and deletion of a product.
 * The functions keep no state and work on the connection they are given. None of them begins or
 * commits a transaction, so steps that must succeed together, such as taking a code and inserting
 * under it, depend on the caller for that. insere and altera build their statements from one
 * column list in TCadastroProduto, and renumera and exclui walk one list of dependent tables.
 */
#include "products/DAOCadastroProduto.h"

#include "platform/Consulta.h"
#include "platform/Datas.h"
#include "platform/Dialeto.h"
#include "platform/Erros.h"
#include "platform/Moeda.h"

#include <algorithm>

namespace {

// The statements spell this placeholder out in their own text, so a new name has to be changed
// there as well.
const QString kCodigo = QStringLiteral(":CDPRODUTO");

// Runs the query itself, so callers set the text and bind but do not execute. No rows give an
// empty list.
QStringList primeiraColuna(Consulta& q)
{
    QStringList l;
    q.exec();
    while (q.next()) l << q.valor(0).toString();
    return l;
}

// Also executes the query. The SELECT must give the code first and the name second, because the
// columns are read by position.
std::optional<TDAOCadastroProduto::Outro> primeiroOutro(Consulta& q)
{
    q.exec();
    if (!q.next()) return std::nullopt;
    return TDAOCadastroProduto::Outro{q.valor(0).toInt(), q.valor(1).toString()};
}

// The rows that belong to one product and nothing else (documents keep
// their codes), by table and column.
struct LinhaPropria {
    const char* tabela;
    const char* coluna;
};
// A product can stand in either column of Formula, hence its two entries: another product's
// formula row that names this one is renumbered or deleted too. renumera and exclui both follow
// this list, so a new dependent table is added here once.
const LinhaPropria kLinhasProprias[] = {
    {"ItePromocao", "cdProduto"},      {"CodAdicional", "cdProduto"},     {"FCI", "cdProduto"},
    {"PRODUTO_ALT_SPED", "cdProduto"}, {"iteFilialProduto", "cdProduto"}, {"Produto_TipoCli", "cdProduto"},
    {"IngredienteProduto", "cdProduto"}, {"Formula", "cdProduto"},      {"Formula", "cdProdFormula"},
    {"alteracaoPreco", "cdProduto"},   {"IteTamanhoPizza", "cdProduto"},
};

}  // namespace

namespace TDAOCadastroProduto {

// Tells whether at least one such person exists, whichever it is; a type other than the two known
// ones answers false without a query.
bool ExisteFornecedor(const QSqlDatabase& db, const QString& tipo)
{
    Consulta q(db);
    if (tipo == u"Fornecedor")
        q.sql(QStringLiteral("SELECT cdPessoa FROM Pessoa WHERE Ser = 'F' LIMIT 1"));
    else if (tipo == u"Fabricante")
        q.sql(QStringLiteral("SELECT P.cdPessoa FROM Pessoa P INNER JOIN Fornecedor F ON F.cdPessoa = P.cdPessoa "
                             "WHERE P.Ser = 'F' AND F.dsFlag = 'S' LIMIT 1"));
    else
        return false;
    return !q.exec().vazia();
}

bool ExisteGrupo(const QSqlDatabase& db, const QString& tipo)
{
    Consulta q(db);
    if (tipo == u"Grupo") q.sql(QStringLiteral("SELECT cdGrupo FROM Grupo LIMIT 1"));
    else if (tipo == u"SubGrupo") q.sql(QStringLiteral("SELECT cdSubGrupo FROM SubGrupo LIMIT 1"));
    else return false;
    return !q.exec().vazia();
}

double aliquotaIcmsEstado(const QSqlDatabase& db, const QString& uf)
{
    // A NULL rate converts to 0, so the caller cannot tell a missing rate from a rate of zero.
    return Consulta(db)
        .sql(QStringLiteral("SELECT nrIcms FROM Estado WHERE dsUf = :ESTADO"))
        .bind(QStringLiteral(":ESTADO"), uf)
        .execEscalar()
        .toDouble();
}

QStringList situacoesTributarias(const QSqlDatabase& db, bool simples)
{
    Consulta q(db);
    // The length of the code tells the two sets apart, four characters for simples and three
    // otherwise. RTRIM keeps padding out of the count, so a three-character code stored with a
    // trailing blank still counts as three.
    q.sql(QStringLiteral("SELECT dsSituacaoTributaria FROM CodigoST WHERE LENGTH(RTRIM(dsSituacaoTributaria)) = :T "
                         "ORDER BY dsSituacaoTributaria"))
        .bind(QStringLiteral(":T"), simples ? 4 : 3);
    return primeiraColuna(q);
}

QString descricaoSituacao(const QSqlDatabase& db, const QString& cst)
{
    return Consulta(db)
        .sql(QStringLiteral("SELECT dsDescricao FROM CodigoST WHERE dsSituacaoTributaria = :CST"))
        .bind(QStringLiteral(":CST"), cst)
        .execEscalar()
        .toString();
}

QStringList codigosTributacao(const QSqlDatabase& db)
{
    Consulta q(db);
    // A row whose dsFlag is NULL is left out as well, since comparing NULL with <> is not true in
    // SQL.
    q.sql(QStringLiteral("SELECT dsCodtributacao FROM Aliquotas WHERE dsFlag <> 'I' ORDER BY dsCodtributacao"));
    return primeiraColuna(q);
}

QStringList codigosIpi(const QSqlDatabase& db)
{
    Consulta q(db);
    q.sql(QStringLiteral("SELECT dsCodtributacao FROM AliquotasIPI ORDER BY dsCodtributacao"));
    // The blank entry here is one space, while situacoesIpi ends with an empty string; code that
    // tests for no choice has to allow for both.
    return primeiraColuna(q) << QStringLiteral(" ");
}

QStringList situacoesIpi(const QSqlDatabase& db)
{
    Consulta q(db);
    q.sql(QStringLiteral("SELECT dsStIPI FROM CodigoStIPI ORDER BY dsStIPI"));
    QStringList acima;
    for (const QString& s : primeiraColuna(q)) {
        bool numero = false;
        // The conversion sets `numero` before && reads it. Codes of 50 and above pass; 49 fails,
        // and so does a text such as AB, which converts to 0. The code is kept as stored, not
        // trimmed.
        if (s.trimmed().toInt(&numero) > 49 && numero) acima << s;
    }
    return acima << QString();
}

QStringList unidades(const QSqlDatabase& db)
{
    Consulta q(db);
    q.sql(QStringLiteral("SELECT dsUnidade FROM Unidade ORDER BY dsUnidade"));
    return primeiraColuna(q);
}

std::optional<Aliquota> aliquota(const QSqlDatabase& db, const QString& codigo)
{
    Consulta q(db);
    // the shop database compared the codes ignoring case
    q.sql(QStringLiteral("SELECT vlValor, vlAliqFCP, dsFlag, nrReducao, vlAliquotaReduzida FROM Aliquotas WHERE ")
          + q.dialeto().igualSemCaixa(QStringLiteral("dsCodtributacao"), QStringLiteral(":C")))
        .bind(QStringLiteral(":C"), codigo)
        .exec();
    // An unknown code gives nullopt, which differs from a known code whose rate is 0. If several
    // codes differ in case alone, the first row returned is used.
    if (!q.next()) return std::nullopt;
    // The fields are filled by position, so the order of the SELECT list and that of Aliquota's
    // members must change together.
    return Aliquota{q.valor(0).toDouble(), q.valor(1).toDouble(), q.valor(2).toString(), q.valor(3).toDouble(),
                    q.valor(4).toDouble()};
}

QString nomeSubGrupo(const QSqlDatabase& db, int cdSubGrupo)
{
    return Consulta(db)
        .sql(QStringLiteral("SELECT nmSubGrupo FROM SubGrupo WHERE cdSubGrupo = :C"))
        .bind(QStringLiteral(":C"), cdSubGrupo)
        .execEscalar()
        .toString();
}

Fornecedor fornecedor(const QSqlDatabase& db, int cdPessoa)
{
    Consulta q(db);
    // The LEFT JOIN keeps a supplier without an address, who then comes back with a name and an
    // empty state. With several addresses the one with the lowest cdEndereco decides the state.
    q.sql(QStringLiteral("SELECT P.nmPessoa, E.dsUF FROM Pessoa P INNER JOIN Fornecedor F ON F.cdPessoa = P.cdPessoa "
                         "LEFT JOIN Endereco E ON E.cdPessoa = P.cdPessoa WHERE P.cdPessoa = :C "
                         "ORDER BY E.cdEndereco LIMIT 1"))
        .bind(QStringLiteral(":C"), cdPessoa)
        .exec();
    if (!q.next()) return {};
    return {q.valor(0).toString(), q.valor(1).toString()};
}

std::optional<ClassificacaoFiscal> classificacaoFiscal(const QSqlDatabase& db, int cdCodigo)
{
    Consulta q(db);
    // A classification without a CEST is still found through the LEFT JOIN, and its CEST is then
    // empty.
    q.sql(QStringLiteral("SELECT C.cdClassificacao, C.nrPis, C.dsPis, C.nrCofins, T.CEST, C.vlTaxa FROM ClFiscal C "
                         "LEFT JOIN TB_CEST T ON T.idCEST = C.idCEST WHERE C.cdCodigo = :C"))
        .bind(QStringLiteral(":C"), cdCodigo)
        .exec();
    if (!q.next()) return std::nullopt;
    return ClassificacaoFiscal{q.valor(0).toString(), q.valor(1).toDouble(), q.valor(2).toString(),
                               q.valor(3).toDouble(), q.valor(4).toString(), q.valor(5).toDouble()};
}

QString classificacaoServico(const QSqlDatabase& db, int cdAtividade)
{
    return Consulta(db)
        .sql(QStringLiteral("SELECT cdClassificacao FROM ClServico WHERE cdAtividade = :C"))
        .bind(QStringLiteral(":C"), cdAtividade)
        .execEscalar()
        .toString();
}

Especificacoes especificacoes(const QSqlDatabase& db, int cdProduto)
{
    Consulta q(db);
    q.sql(QStringLiteral("SELECT dsEspecificacao, cdGeap, nrDiasValidade, dsCaminho, cdUnimed, cdSaoLucas, "
                         "codigoRegistroMS, cdANP, cdSus, cdSimpro, cdAnvisa, dtAlteracao FROM Produto "
                         "WHERE cdProduto = :CDPRODUTO"))
        .bind(kCodigo, cdProduto)
        .exec();
    // A product that is not found returns this untouched struct, the same as one whose columns are
    // all empty.
    Especificacoes e;
    if (!q.next()) return e;
    e.especificacao = q.valor(0).toString();
    e.geap = q.valor(1).toString();
    // Read as text, so that a NULL stays an empty field instead of turning into 0.
    e.diasValidade = q.valor(2).toString();
    e.caminho = q.valor(3).toString();
    e.unimed = q.valor(4).toString();
    e.saoLucas = q.valor(5).toString();
    e.registroMS = q.valor(6).toString();
    e.anp = q.valor(7).toString();
    e.sus = q.valor(8).toString();
    e.simpro = q.valor(9).toString();
    e.anvisa = q.valor(10).toString();
    e.alteracao = Datas::dataDoBanco(q.valor(11));
    return e;
}

AlteracoesPreco alteracoesPreco(const QSqlDatabase& db, int cdProduto)
{
    Consulta q(db);
    // Pessoa is joined once for each kind of change. The joins are LEFT because an inner one would
    // drop the whole row, with the other two changes, as soon as one of them has no person.
    q.sql(QStringLiteral("SELECT A.dtAlteracaoCompra, PC.nmPessoa, A.dtAlteracaoVarejo, PV.nmPessoa, "
                         "A.dtAlteracaoAtacado, PA.nmPessoa FROM alteracaoPreco A "
                         "LEFT JOIN Pessoa PC ON PC.cdPessoa = A.cdPessoaCompra "
                         "LEFT JOIN Pessoa PV ON PV.cdPessoa = A.cdPessoaVarejo "
                         "LEFT JOIN Pessoa PA ON PA.cdPessoa = A.cdPessoaAtacado WHERE A.cdProduto = :CDPRODUTO"))
        .bind(kCodigo, cdProduto)
        .exec();
    AlteracoesPreco a;
    if (!q.next()) return a;
    // A date that is missing or cannot be read becomes an empty text.
    const auto data = [&](int i) {
        const QDate d = Datas::dataDoBanco(q.valor(i));
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    };
    a.compra = data(0);
    a.pessoaCompra = q.valor(1).toString();
    a.varejo = data(2);
    a.pessoaVarejo = q.valor(3).toString();
    a.atacado = data(4);
    a.pessoaAtacado = q.valor(5).toString();
    return a;
}

QString codigoFCI(const QSqlDatabase& db, int cdProduto)
{
    return Consulta(db)
        .sql(QStringLiteral("SELECT cdControleFCI FROM FCI WHERE cdProduto = :CDPRODUTO"))
        .bind(kCodigo, cdProduto)
        .execEscalar()
        .toString();
}

QStringList codigosAdicionais(const QSqlDatabase& db, int cdProduto)
{
    Consulta q(db);
    q.sql(QStringLiteral("SELECT cdAdicional FROM CodAdicional WHERE cdProduto = :CDPRODUTO "
                         "ORDER BY cdAdicional DESC"))
        .bind(kCodigo, cdProduto);
    return primeiraColuna(q);
}

int codigoProposto(const QSqlDatabase& db)
{
    // COALESCE makes the first code 1 in an empty table. Gaps are not filled: codes 1, 2 and 7
    // give 8. Nothing is reserved, so two windows can be offered the same number; proximoCodigo is
    // the one that locks first.
    return Consulta(db).sql(QStringLiteral("SELECT COALESCE(MAX(cdProduto), 0) + 1 FROM Produto")).execEscalar().toInt();
}

std::optional<Outro> outraReferenciaInterna(const QSqlDatabase& db, const QString& ref, int cdProduto)
{
    Consulta q(db);
    // The product itself is excluded in the query, so its own stored reference does not count as a
    // clash.
    q.sql(QStringLiteral("SELECT cdProduto, nmProduto FROM Produto WHERE cdCodigoDic = :REFERENCIA "
                         "AND cdProduto <> :PRODUTO ORDER BY cdProduto LIMIT 1"))
        .bind(QStringLiteral(":REFERENCIA"), ref)
        .bind(QStringLiteral(":PRODUTO"), cdProduto);
    return primeiroOutro(q);
}

std::optional<Outro> outraReferencia(const QSqlDatabase& db, const QString& ref, int cdProduto)
{
    Consulta q(db);
    q.sql(QStringLiteral("SELECT cdProduto, nmProduto FROM Produto WHERE dsReferencia = :REFERENCIA "
                         "ORDER BY cdProduto LIMIT 1"))
        .bind(QStringLiteral(":REFERENCIA"), ref);
    auto o = primeiroOutro(q);
    if (o && o->codigo == cdProduto) return std::nullopt;
    return o;
}

std::optional<Outro> outroCodigoBarras(const QSqlDatabase& db, const QString& barras, int cdProduto)
{
    Consulta q(db);
    q.sql(QStringLiteral("SELECT cdProduto, nmProduto FROM Produto WHERE cdFabricante = :BARRAS "
                         "ORDER BY cdProduto LIMIT 1"))
        .bind(QStringLiteral(":BARRAS"), barras);
    auto o = primeiroOutro(q);
    if (o && o->codigo == cdProduto) return std::nullopt;
    return o;
}

// No product is excluded, so an existing one finds itself under its own name; the caller can tell
// by the code returned.
std::optional<Outro> mesmoNome(const QSqlDatabase& db, const QString& nome)
{
    Consulta q(db);
    q.sql(QStringLiteral("SELECT cdProduto, nmProduto FROM Produto WHERE nmProduto = :NOME ORDER BY cdProduto LIMIT 1"))
        .bind(QStringLiteral(":NOME"), nome);
    return primeiroOutro(q);
}

QDateTime DataUltimaEntrada(const QSqlDatabase& db, int cdProduto)
{
    const QVariant v = Consulta(db)
                           .sql(QStringLiteral("SELECT MAX(L.dtDataHora) FROM Lancto L INNER JOIN IteLcto I "
                                               "ON I.dsLancamento = L.dsLancamento AND I.dsStatus = L.dsStatus "
                                               "AND I.cdPessoa = L.cdPessoa WHERE L.dsStatus IN ('C', 'P') "
                                               "AND I.cdProduto = :CDPRODUTO"))
                           .bind(kCodigo, cdProduto)
                           .execEscalar();
    return Datas::dataHoraDoBanco(v);
}

bool ExisteNaReducaoZDoMes(const QSqlDatabase& db, const QString& barras, const QDate& hoje)
{
    // The period runs from the first to the last day of the month of `hoje`. Going one month ahead
    // and one day back gives the right length, leap years and December included: 15/02/2024 gives
    // 01/02 to 29/02.
    const QDate inicio(hoje.year(), hoje.month(), 1);
    return !Consulta(db)
                .sql(QStringLiteral("SELECT 1 FROM reducaoz_r5 WHERE dscodigoproduto = :C "
                                    "AND dtmovimento BETWEEN :I AND :F"))
                .bind(QStringLiteral(":C"), barras)
                .bind(QStringLiteral(":I"), inicio)
                .bind(QStringLiteral(":F"), inicio.addMonths(1).addDays(-1))
                .exec().vazia();
}

void garanteUnidadeServico(const QSqlDatabase& db)
{
    // An existing SER unit is left as it is, whatever its description, so calling this repeatedly
    // does no harm.
    if (!Consulta(db).sql(QStringLiteral("SELECT dsUnidade FROM Unidade WHERE dsUnidade = 'SER'")).exec().vazia()) return;
    Consulta(db)
        .sql(QStringLiteral("INSERT INTO Unidade (dsUnidade, dsDescricaoUnidade, fracionado) "
                            "VALUES (:dsUnidade, :dsDescricaoUnidade, 0)"))
        .bind(QStringLiteral(":dsUnidade"), QStringLiteral("SER"))
        .bind(QStringLiteral(":dsDescricaoUnidade"), QStringLiteral("Serviços"))
        .exec();
}

int proximoCodigo(const QSqlDatabase& db)
{
    // The lock has to come before the maximum is read; the other way round, two saves could read
    // the same maximum and take the same code. The insert should follow while the lock is still
    // held.
    Dialeto::travaTabela(db, QStringLiteral("Produto"));
    return codigoProposto(db);
}

void insere(const QSqlDatabase& db, const TCadastroProduto& p)
{
    const QStringList& colunas = TCadastroProduto::colunasInsercao();
    QStringList parametros;
    // Each placeholder is the column's name after a colon, so nmProduto is bound as :nmProduto.
    // Names, placeholders and bindings all come from the one list and cannot drift apart; the
    // values themselves go in through bind and not through the text.
    for (const QString& c : colunas) parametros << u':' + c;
    Consulta q(db);
    q.sql(QStringLiteral("INSERT INTO Produto (%1) VALUES (%2)").arg(colunas.join(u", "), parametros.join(u", ")));
    for (const QString& c : colunas) q.bind(u':' + c, p.valor(c));
    q.exec();
}

// Creates the product's promotion row with no period set: the four dates are NULL and both flags
// are N, with just the two prices filled.
void insereProdutoPromocao(const QSqlDatabase& db, int cdProduto, const QVariant& preco, const QVariant& atacado)
{
    Consulta(db)
        .sql(QStringLiteral("INSERT INTO ItePromocao (cdProduto, vlPreco, dtInicio, dtFim, dsPromocao, vlAtacado, "
                            "dtInicioAtacado, dtFimAtacado, dsPromocaoAtacado) VALUES (:codigo, :PRECO, NULL, NULL, "
                            "'N', :PRECO_A, NULL, NULL, 'N')"))
        .bind(QStringLiteral(":codigo"), cdProduto)
        .bind(QStringLiteral(":PRECO"), preco)
        .bind(QStringLiteral(":PRECO_A"), atacado)
        .exec();
}

void altera(const QSqlDatabase& db, const TCadastroProduto& p, const OpcoesAlteracao& o)
{
    static const QStringList estoque = {"nrQtdReal", "nrQtdContab"};
    static const QStringList antes = {"nrCustoFinal_V_Antes", "nrCustoFinal_A_Antes"};
    // the stored final costs move to the "before" columns in the same
    // statement, read before the new ones replace them
    QStringList sets = {QStringLiteral("nrCustoFinal_V_Antes = nrCustofinal_v"),
                        QStringLiteral("nrCustoFinal_A_Antes = nrCustofinal_a")};
    // Collects the columns that really got a placeholder, because binding a name that is absent
    // from the statement would not match its text.
    QStringList usadas;
    for (const QString& c : TCadastroProduto::colunasInsercao()) {
        // The two "before" columns are already assigned above from the stored row; taking them
        // from the form too would assign them twice in one statement.
        if (TCadastroProduto::somenteInsercao().contains(c) || antes.contains(c)) continue;
        // Columns skipped here keep their stored value, so without gravaEstoque this save does not
        // touch the quantities.
        if (estoque.contains(c) && !o.gravaEstoque) continue;
        if (c == u"Margteorica" && !o.gravaMargemTeorica) continue;
        sets << c + QStringLiteral(" = :") + c;
        usadas << c;
    }
    Consulta q(db);
    q.sql(QStringLiteral("UPDATE Produto SET %1 WHERE cdProduto = :CODIGO").arg(sets.join(u", ")));
    for (const QString& c : usadas) q.bind(u':' + c, p.valor(c));
    // The row is located by the code in the options and not by a value from the form.
    q.bind(QStringLiteral(":CODIGO"), o.codigoAnterior);
    q.exec();
    // No row affected means the product was gone by the time of the update. Throwing keeps the
    // caller from taking the save as done.
    if (q.linhasAfetadas() == 0) throw ErroBanco(QStringLiteral("O produto %1 não existe mais.").arg(o.codigoAnterior));
}

// Moves the dependent rows to the new code; the row in Produto and the document tables are not
// touched here.
void renumera(const QSqlDatabase& db, int de, int para)
{
    if (de == para) return;
    for (const LinhaPropria& l : kLinhasProprias)
        Consulta(db)
            .sql(QStringLiteral("UPDATE %1 SET %2 = :PARA WHERE %2 = :DE")
                     .arg(QString::fromLatin1(l.tabela), QString::fromLatin1(l.coluna)))
            .bind(QStringLiteral(":PARA"), para)
            .bind(QStringLiteral(":DE"), de)
            .exec();
}

// True when an entry or a quotation has the product among its items; quotations are queried only
// if no entry item was found.
bool emUso(const QSqlDatabase& db, int cdProduto)
{
    if (!Consulta(db)
             .sql(QStringLiteral("SELECT 1 FROM IteLcto WHERE cdProduto = :CDPRODUTO LIMIT 1"))
             .bind(kCodigo, cdProduto)
             .exec().vazia())
        return true;
    return !Consulta(db)
                .sql(QStringLiteral("SELECT 1 FROM IteOrcamento WHERE cdProduto = :CDPRODUTO LIMIT 1"))
                .bind(kCodigo, cdProduto)
                .exec().vazia();
}

bool componente(const QSqlDatabase& db, int cdProduto)
{
    return !Consulta(db)
                .sql(QStringLiteral("SELECT 1 FROM Formula WHERE cdProdFormula = :CDPRODUTO AND cdProduto <> :CDPRODUTO "
                                    "LIMIT 1"))
                .bind(kCodigo, cdProduto)
                .exec().vazia();
}

// Does not check for use itself: emUso and componente are separate questions for the caller to ask
// beforehand. The dependent rows go first and Produto last, so no row is left pointing at a
// product already deleted.
void exclui(const QSqlDatabase& db, int cdProduto)
{
    for (const LinhaPropria& l : kLinhasProprias)
        Consulta(db)
            .sql(QStringLiteral("DELETE FROM %1 WHERE %2 = :CDPRODUTO")
                     .arg(QString::fromLatin1(l.tabela), QString::fromLatin1(l.coluna)))
            .bind(kCodigo, cdProduto)
            .exec();
    Consulta(db).sql(QStringLiteral("DELETE FROM Produto WHERE cdProduto = :CDPRODUTO")).bind(kCodigo, cdProduto).exec();
}

// Keeps the product and its history and just marks it inactive. If a branch is given, that
// branch's link is removed as well, while the links of other branches stay.
void desativa(const QSqlDatabase& db, int cdProduto, const std::optional<int>& filialPropria)
{
    Consulta(db)
        .sql(QStringLiteral("UPDATE Produto SET dsAtivo = 'N' WHERE cdProduto = :CDPRODUTO"))
        .bind(kCodigo, cdProduto)
        .exec();
    if (!filialPropria) return;
    Consulta(db)
        .sql(QStringLiteral("DELETE FROM iteFilialProduto WHERE cdProduto = :CDPRODUTO AND cdFilial = :CDFILIAL"))
        .bind(kCodigo, cdProduto)
        .bind(QStringLiteral(":CDFILIAL"), *filialPropria)
        .exec();
}

QList<Entrada> entradas(const QSqlDatabase& db, int cdProduto)
{
    Consulta q(db);
    q.sql(QStringLiteral("SELECT L.Dt_Efefiva_E_S, L.dsLancamento, I.nrQtd, I.vlUnitario FROM Lancto L "
                         "INNER JOIN IteLcto I ON I.dsLancamento = L.dsLancamento AND I.cdPessoa = L.cdPessoa "
                         "AND I.dsStatus = L.dsStatus WHERE L.dsStatus = 'C' AND I.cdProduto = :CDPRODUTO "
                         "ORDER BY L.Dt_Efefiva_E_S DESC, L.dsLancamento DESC"))
        .bind(kCodigo, cdProduto)
        .exec();
    QList<Entrada> l;
    while (q.next())
        l.append({Datas::dataDoBanco(q.valor(0)), q.valor(1).toString(), q.valor(2).toDouble(), q.valor(3)});
    return l;
}

}  // namespace TDAOCadastroProduto
