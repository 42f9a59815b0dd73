#include "core/RotinasLoja.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/DataModulo.h"
#include "core/RelogioServidor.h"
#include "platform/Consulta.h"
#include "platform/Datas.h"
#include "platform/Erros.h"
#include "platform/Transacao.h"

#include <optional>

namespace {

const QSqlDatabase& banco()
{
    if (!DModulo) throw ErroBanco(QStringLiteral("Sem conexão com o banco de dados."));
    return DModulo->Conexao;
}

// Runs f as a unit of its own: in a transaction, or in a savepoint when the
// caller already holds one (its work must not be rolled back with ours). A
// database failure undoes f and is swallowed; returns whether f went through.
template <class F>
bool unidadeSilenciosa(F&& f)
{
    try {
        const QSqlDatabase& db = banco();
        if (Transacao::emCurso(db)) return PontoSalvamento::tenta(db, f);
        Transacao t(db);
        f();
        t.commit();
        return true;
    } catch (const Erro&) {
        return false;
    }
}

std::optional<int> codigo(const QString& texto)
{
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// a × b ÷ c with a single rounding, half away from zero, to four decimals.
Moeda regraDeTres(Moeda a, Moeda b, Moeda c)
{
    if (c.zero()) throw Erro(QStringLiteral("O rendimento da fórmula deve ser diferente de zero."));
    __int128 n = __int128(a.decimos()) * b.decimos();
    __int128 d = c.decimos();
    if (d < 0) { n = -n; d = -d; }
    const bool negativo = n < 0;
    if (negativo) n = -n;
    __int128 q = n / d;
    if ((n % d) * 2 >= d) ++q;
    return Moeda::deDecimos(int64_t(negativo ? -q : q));
}

}  // namespace

bool EhFeriadoFixo(const QDate& data)
{
    static const QList<std::pair<int, int>> fixos = {{1, 1},  {21, 4},  {1, 5},   {7, 9},
                                                     {12, 10}, {2, 11}, {15, 11}, {25, 12}};
    return data.isValid() && fixos.contains({data.day(), data.month()});
}

QString DiaDaSemanaExtenso(const QDate& data)
{
    // QDate counts Monday as 1 and Sunday as 7
    static const char* const nomes[] = {"segunda", "terca", "quarta", "quinta", "sexta", "sabado", "domingo"};
    if (!data.isValid()) return {};
    return QString::fromLatin1(nomes[data.dayOfWeek() - 1]);
}

QString PegaNomeEmpresa()
{
    Consulta q(banco());
    q.sql(QStringLiteral("SELECT nmEmpresa FROM Configuracao")).exec();
    return q.next() ? q.texto(QStringLiteral("nmEmpresa")) : QString();
}

QString TurnoAtualOperador(const QString& operador, const QString& data)
{
    // SQL Server would fail on a code or a date it cannot convert; the
    // routine answers "" for a failure
    const std::optional<int> cdPessoa = codigo(operador);
    const QDate dia = Datas::deTexto(data);
    if (!cdPessoa || !dia.isValid()) return {};
    try {
        // a failure answers "" and leaves the caller's transaction, if any, usable
        return PontoSalvamento::isola(banco(), [&]() -> QString {
            // the day as a range: right for a date column and for one that keeps a time;
            // an opening without a shift number is below every number, as on both
            // SQLite and the older shop database (PostgreSQL would rank it first)
            Consulta q(banco());
            q.sql(QStringLiteral("SELECT cdTurno FROM AbreCupom WHERE cdPessoa = :OPERADOR "
                                 "AND dtCaixa >= :DATA AND dtCaixa < :DATA_SEGUINTE ORDER BY cdTurno DESC NULLS LAST")
                  + q.dialeto().limite(1))
                .bind(QStringLiteral(":OPERADOR"), *cdPessoa)
                .bind(QStringLiteral(":DATA"), dia)
                .bind(QStringLiteral(":DATA_SEGUINTE"), dia.addDays(1))
                .exec();
            if (!q.next()) return QStringLiteral("1");
            // a missing number reads "" as on SQLite; PostgreSQL would give "0"
            return q.nulo(QStringLiteral("cdTurno")) ? QString() : q.texto(QStringLiteral("cdTurno"));
        });
    } catch (const Erro&) {
        return {};
    }
}

void AtivaPromocoesPorData(const QDate& data)
{
    if (!data.isValid()) return;
    unidadeSilenciosa([&] {
        const QSqlDatabase& db = banco();
        // "up to the day" written as "before the next day", so a period that
        // carries a time of day still counts by its date
        Consulta(db)
            .sql(QStringLiteral("UPDATE ItePromocao SET dsPromocao = 'S' "
                                "WHERE dtInicio < :AMANHA AND dtFim >= :HOJE AND dsPromocao = 'N'"))
            .bind(QStringLiteral(":AMANHA"), data.addDays(1))
            .bind(QStringLiteral(":HOJE"), data)
            .exec();
        Consulta(db)
            .sql(QStringLiteral("UPDATE ItePromocao SET dsPromocao = 'N', dtInicio = NULL, dtFim = NULL, "
                                "vlPreco = 0, vlAtacado = 0 WHERE dtFim < :HOJE"))
            .bind(QStringLiteral(":HOJE"), data)
            .exec();
    });
}

Moeda RecalculaCustoProdutoFabricado(const QString& cdProduto, const QString& unidade, int tipoComposicao,
                                     double qtdFabricada, double qtdRendimento, double precoCompraAtual,
                                     const QString& flagEmpresa)
{
    if (tipoComposicao != 1 || flagEmpresa.toUpper() != u"MIRTALE") return Moeda();

    const std::optional<int> produto = codigo(cdProduto);
    Moeda custo;
    if (produto) {
        Consulta q(banco());
        q.sql(QStringLiteral("SELECT SUM(F.nrQtd * P.nrCustoAquisicao) AS custo FROM Formula F "
                             "INNER JOIN Produto P ON F.cdProdFormula = P.cdProduto WHERE F.cdProduto = :cdproduto"))
            .bind(QStringLiteral(":cdproduto"), *produto);
        custo = Moeda::deVariant(q.execEscalar());
    }

    const Moeda novo = unidade == u"UND"
        ? custo
        : regraDeTres(custo, Moeda::deDouble(qtdFabricada), Moeda::deDouble(qtdRendimento));

    if (novo != custo && produto) {
        unidadeSilenciosa([&] {
            Consulta(banco())
                .sql(QStringLiteral("UPDATE Produto SET vlCompra_antes = :precoCompra, vlCompra = :valor "
                                    "WHERE cdProduto = :CODIGO"))
                .bind(QStringLiteral(":precoCompra"), Moeda::deDouble(precoCompraAtual))
                .bind(QStringLiteral(":valor"), novo.arredondado(2))
                .bind(QStringLiteral(":CODIGO"), *produto)
                .exec();
        });
    }
    return novo;
}

Moeda RecalculaCustoProdutoFabricado(const QString& cdProduto, const QString& unidade, int tipoComposicao,
                                     double qtdFabricada, double qtdRendimento, double precoCompraAtual)
{
    return RecalculaCustoProdutoFabricado(cdProduto, unidade, tipoComposicao, qtdFabricada, qtdRendimento,
                                          precoCompraAtual, gFlagEmpresa);
}

bool PossuiNotaFiscalNoMes(int cdPessoa)
{
    const QDate hoje = RelogioServidor::agora().date();
    const QDate inicio(hoje.year(), hoje.month(), 1);
    const QDate seguinte = inicio.addMonths(1);
    // the month as [first day, first day of the next month): every instant of
    // its last day counts, whether the column keeps a time or not
    Consulta q(banco());
    q.sql(QStringLiteral("SELECT 1 FROM Lancto L INNER JOIN TpLancto T ON L.cdTipo = T.cdTipo "
                         "WHERE L.dsModelo IN ('55', '65') AND L.cdPessoa = :cdpessoa AND "
                         "((T.dsStatus = 'C' AND L.dtEmissao >= :DT1 AND L.dtEmissao < :DT2) OR "
                         "(T.dsStatus = 'D' AND L.Dt_Efefiva_E_S >= :DT3 AND L.Dt_Efefiva_E_S < :DT4))")
          + q.dialeto().limite(1))
        .bind(QStringLiteral(":cdpessoa"), cdPessoa)
        .bind(QStringLiteral(":DT1"), inicio)
        .bind(QStringLiteral(":DT2"), seguinte)
        .bind(QStringLiteral(":DT3"), inicio)
        .bind(QStringLiteral(":DT4"), seguinte)
        .exec();
    return q.next();
}

QString BuscaNomePessoa(int cdPessoa)
{
    Consulta q(banco());
    q.sql(QStringLiteral("SELECT P.nmPessoa AS nome FROM Pessoa P WHERE P.cdPessoa = :codigoPessoa"))
        .bind(QStringLiteral(":codigoPessoa"), cdPessoa)
        .exec();
    return q.next() ? q.texto(QStringLiteral("nome")) : QString();
}

bool UnidadeNaoFracionada(const QString& cdProduto)
{
    if (cdProduto.isEmpty()) return false;
    // a code that is not a number names no product
    const std::optional<int> produto = codigo(cdProduto);
    if (!produto) return true;
    Consulta q(banco());
    q.sql(QStringLiteral("SELECT U.fracionado FROM Unidade U INNER JOIN Produto P ON P.dsUnidade = U.dsUnidade "
                         "WHERE P.cdProduto = :cdProduto"))
        .bind(QStringLiteral(":cdProduto"), *produto)
        .exec();
    return !(q.next() && q.bit(QStringLiteral("fracionado")));
}
