#include "cash/ConsultaCaixa.h"

#include "platform/Consulta.h"
#include "platform/ListaConsulta.h"

namespace ConsultaCaixa {

namespace {

// The category whose person is the agreement of its document, when it has one.
const QString kRecebimentoContas = QStringLiteral("'Recebimento de Contas'");

const char* const kAliases[NumeroColunas] = {"Data",   "Lancamento", "Recibo",      "Descricao", "Caixa",
                                             "Valor",  "Tipo",       "Nome",        "Codigo",    "Funcionario",
                                             "vlValor", "cdPessoa",  "cdCaixa",     "Status"};

// The entries' columns and joins. The documents are looked up by their key
// only for the few entries that need them (a received bill, an issued 'G'
// document), each by itself: a join would have PostgreSQL read every
// document once for the rare status, where the key finds the one needed.
QString selecao()
{
    return QStringLiteral(
               "SELECT C.dtData AS Data, C.dsLancamento AS Lancamento, "
               "CAST(C.nrRecibo AS VARCHAR(12)) AS Recibo, C.dsCaixa AS Descricao, C.dsExtenso AS Caixa, "
               "C.vlValor AS Valor, C.dsDeb_Cred AS Tipo, "
               // a received bill names the agreement it was paid for, or its own person
               "CASE WHEN C.dsCaixa = ") + kRecebimentoContas + QStringLiteral(
               " THEN (SELECT PR.nmPessoa FROM Pessoa PR WHERE PR.cdPessoa = COALESCE("
               "(SELECT LR.cdConvenio FROM Lancto LR WHERE LR.dsLancamento = C.dsLancamento "
               "AND LR.dsStatus = C.dsStatus AND LR.cdPessoa = C.cdPessoa), C.cdPessoa)) "
               "ELSE P.nmPessoa END AS Nome, "
               "C.cdPessoa_1 AS Codigo, F.nmFuncionario AS Funcionario, C.vlValor AS vlValor, "
               "C.cdPessoa AS cdPessoa, C.cdCaixa AS cdCaixa, C.dsStatus AS Status "
               "FROM Caixa C "
               "JOIN Funcionario F ON F.cdPessoa = C.cdPessoa_1 "
               "JOIN Pessoa P ON P.cdPessoa = C.cdPessoa ");
}

// Leaves out an issued 'G' document already turned into another one.
QString semDocumentoTransformado()
{
    return QStringLiteral(
        " AND (C.dsStatus <> 'G' OR NOT EXISTS (SELECT 1 FROM Lancto L WHERE L.dsLancamento = C.dsLancamento "
        "AND L.dsStatus = 'G' AND L.cdPessoa = C.cdPessoa AND L.dsEmitente = 'T' "
        "AND COALESCE(L.dsLancamento_1, '') <> ''))");
}

// A bound of the entries' moment in whole seconds. SQLite keeps the moments
// as text, with milliseconds when bound by this program and without them
// when written by the server's clock; a bound without them sorts before
// both forms of its own second and after every earlier one.
QString momento(const QDateTime& dt) { return dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")); }

// The users by name. The users are a handful among the shop's persons, but
// SQLite's statistics see only how many kinds of person there are: left to
// itself it walks every person in name order to skip the sort of a few.
QString porNomeDeUsuario(const QSqlDatabase& db)
{
    return ListaConsulta::colunaSemIndice(QStringLiteral("P.nmPessoa"), Conexoes::motor(db))
         + QStringLiteral(", P.cdPessoa");
}

}  // namespace

QString nomeColuna(Coluna c) { return QString::fromLatin1(kAliases[c]); }

ConsultaPaginada lancamentos(const Filtros& f)
{
    ConsultaPaginada c;
    QString onde;
    if (f.porHora) {
        onde = QStringLiteral("WHERE C.dtDataHora >= :dtData1 AND C.dtDataHora < :dtData2");
        const QDateTime inicio(f.inicio, QTime(f.horaInicial.hour(), f.horaInicial.minute()));
        // up to the last second of the final minute, whatever its fraction
        const QDateTime fim = QDateTime(f.fim, QTime(f.horaFinal.hour(), f.horaFinal.minute())).addSecs(60);
        c.parametros.insert(QStringLiteral(":dtData1"), momento(inicio));
        c.parametros.insert(QStringLiteral(":dtData2"), momento(fim));
    } else {
        onde = QStringLiteral("WHERE C.dtData BETWEEN :dtData1 AND :dtData2");
        c.parametros.insert(QStringLiteral(":dtData1"), Datas::paraBanco(f.inicio));
        c.parametros.insert(QStringLiteral(":dtData2"), Datas::paraBanco(f.fim));
    }
    onde += QStringLiteral(" AND C.dsStatus <> 'Y'") + semDocumentoTransformado();
    if (!f.operador.isEmpty())
        onde += ListaConsulta::condicaoCodigo(f.operador, QStringLiteral("C.cdPessoa_1"), QStringLiteral(":cdPessoa_1"),
                                              c.parametros);
    if (!f.tipo.isEmpty()) {
        onde += QStringLiteral(" AND C.dsDeb_Cred = :dsDeb_Cred");
        c.parametros.insert(QStringLiteral(":dsDeb_Cred"), f.tipo);
    }
    if (!f.caixaEcf.isEmpty()) {
        onde += QStringLiteral(" AND C.cd_Caixa = :cd_caixa");
        c.parametros.insert(QStringLiteral(":cd_caixa"), f.caixaEcf);
    }
    if (f.turno > 0) {
        onde += QStringLiteral(" AND C.cdTurno = :cdTurno");
        c.parametros.insert(QStringLiteral(":cdTurno"), f.turno);
    }
    if (!f.formaPagamento.isEmpty()) {
        onde += QStringLiteral(" AND C.dsExtenso = :PAG");
        c.parametros.insert(QStringLiteral(":PAG"), f.formaPagamento);
    }
    if (f.categoria == kCategoriaNotaFiscal) {
        onde += QStringLiteral(
            " AND C.dsCaixa = :dsCaixa AND (C.dsStatus IN ('E', 'X') OR (C.dsStatus = 'B' AND C.dsLancamento IN "
            "(SELECT LN.dsLancamento FROM Lancto LN WHERE LN.dsStatus IN ('E', 'F'))))");
        c.parametros.insert(QStringLiteral(":dsCaixa"), QStringLiteral("Venda de Produtos"));
    } else if (!f.categoria.isEmpty()) {
        onde += QStringLiteral(" AND C.dsCaixa = :dsCaixa");
        c.parametros.insert(QStringLiteral(":dsCaixa"), f.categoria);
    }
    c.selecao = selecao() + onde;
    return c;
}

QList<Operador> operadoresDoPeriodo(const QSqlDatabase& db, const QDate& inicio, const QDate& fim)
{
    Consulta q(db);
    q.sql(QStringLiteral("SELECT P.cdPessoa, P.nmPessoa FROM Pessoa P "
                         "WHERE P.Ser = 'U' AND P.dsAtivo = 'S' AND P.cdPessoa IN "
                         "(SELECT C.cdPessoa_1 FROM Caixa C WHERE C.dtData BETWEEN :dtData1 AND :dtData2) "
                         "ORDER BY ")
          + porNomeDeUsuario(db))
        .bind(QStringLiteral(":dtData1"), inicio)
        .bind(QStringLiteral(":dtData2"), fim)
        .exec();
    QList<Operador> operadores;
    while (q.next()) operadores.append({q.inteiro(QStringLiteral("cdPessoa")), q.texto(QStringLiteral("nmPessoa"))});
    return operadores;
}

QStringList usuariosAtivos(const QSqlDatabase& db)
{
    Consulta q(db);
    q.sql(QStringLiteral("SELECT P.nmPessoa FROM Pessoa P WHERE P.Ser = 'U' AND P.dsAtivo = 'S' ORDER BY ")
          + porNomeDeUsuario(db))
        .exec();
    QStringList nomes;
    while (q.next()) nomes << q.texto(QStringLiteral("nmPessoa"));
    return nomes;
}

QStringList bancosComConta(const QSqlDatabase& db)
{
    // one Banco row per account of a bank: the name once
    Consulta q(db);
    q.sql(QStringLiteral("SELECT DISTINCT B.nmBanco FROM Banco B "
                         "WHERE B.nmBanco IS NOT NULL AND B.cdBanco IN (SELECT CT.cdBanco FROM Conta CT) "
                         "ORDER BY B.nmBanco"))
        .exec();
    QStringList nomes;
    while (q.next()) nomes << q.texto(QStringLiteral("nmBanco"));
    return nomes;
}

int codigoDoUsuario(const QSqlDatabase& db, const QString& nome)
{
    Consulta q(db);
    q.sql(QStringLiteral("SELECT P.cdPessoa FROM Pessoa P WHERE P.Ser = 'U' AND P.dsAtivo = 'S' "
                         "AND P.nmPessoa = :nome ORDER BY P.cdPessoa"))
        .bind(QStringLiteral(":nome"), nome)
        .exec();
    return q.next() ? q.inteiro(QStringLiteral("cdPessoa")) : 0;
}

int codigoDoBanco(const QSqlDatabase& db, const QString& nome)
{
    Consulta q(db);
    q.sql(QStringLiteral("SELECT MIN(B.cdBanco) AS cdBanco FROM Banco B "
                         "WHERE B.nmBanco = :nome AND B.cdBanco IN (SELECT CT.cdBanco FROM Conta CT)"))
        .bind(QStringLiteral(":nome"), nome)
        .exec();
    return q.next() ? q.inteiro(QStringLiteral("cdBanco")) : 0;
}

QStringList contasDoBanco(const QSqlDatabase& db, int cdBanco)
{
    Consulta q(db);
    q.sql(QStringLiteral("SELECT CT.nrConta FROM Conta CT WHERE CT.cdBanco = :banco AND CT.nrConta IS NOT NULL "
                         "ORDER BY CT.nrConta"))
        .bind(QStringLiteral(":banco"), cdBanco)
        .exec();
    QStringList contas;
    while (q.next()) contas << q.texto(QStringLiteral("nrConta"));
    return contas;
}

}  // namespace ConsultaCaixa
