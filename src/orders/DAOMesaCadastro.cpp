// The statements of the table registration window.
#include "orders/DAOMesa.h"

#include "core/DataModulo.h"
#include "platform/Consulta.h"
#include "platform/Dialeto.h"
#include "platform/Erros.h"
#include "platform/Transacao.h"

namespace {

// COUNT(*) gives one row even when nothing matches, so the scalar is 0 and not missing. The caller
// must have bound the parameters already.
bool contaMaiorQueZero(Consulta& q) { return q.execEscalar().toInt() > 0; }

}  // namespace

ConsultaPaginada TDAOMesa::consulta(Filtro filtro, const QString& texto, Motor motor)
{
    ConsultaPaginada c;
    // The condition that is always true lets a filter be appended with AND, and lets the same text
    // serve both the list and the count.
    QString onde = QStringLiteral(" WHERE 1 = 1");
    if (!texto.isEmpty() && filtro == Filtro::Numero) {
        bool numero = false;
        const int cdMesa = texto.trimmed().toInt(&numero);
        // The blanks around the number are accepted, so " 12 " searches table 12. "12a", or a
        // number too large for an int, returns an object with no statement set.
        if (!numero) return {};
        onde += QStringLiteral(" AND cdMesa = :cdMesa");
        c.parametros.insert(QStringLiteral(":cdMesa"), cdMesa);
    } else if (!texto.isEmpty() && filtro == Filtro::Descricao) {
        onde += QStringLiteral(" AND ") + Dialeto(motor).comoSemCaixa(QStringLiteral("dsMesa"), QStringLiteral(":dsMesa"));
        c.parametros.insert(QStringLiteral(":dsMesa"), texto);
    }
    c.selecao = QStringLiteral("SELECT cdMesa, dsMesa, CASE WHEN EmUso = 0 THEN 'Livre' ELSE 'Ocupada' END AS Ocupacao "
                               "FROM Mesa")
              + onde + QStringLiteral(" ORDER BY cdMesa");
    // Same conditions and parameters as the list, so that the total agrees with the rows being
    // paged; a count needs no order.
    c.contagem = QStringLiteral("SELECT COUNT(*) FROM Mesa") + onde;
    return c;
}

bool TDAOMesa::existeDescricao(const QString& dsMesa, std::optional<int> excetoMesa)
{
    Consulta q(DModulo->Conexao);
    // An edited table passes its own number as excetoMesa; otherwise its unchanged description
    // would be found in its own row and count as taken.
    q.sql(QStringLiteral("SELECT COUNT(*) FROM Mesa WHERE ")
          + Dialeto(DModulo->Conexao).igualSemCaixa(QStringLiteral("dsMesa"), QStringLiteral(":dsMesa"))
          + (excetoMesa ? QStringLiteral(" AND cdMesa <> :cdMesa") : QString()))
        .bind(QStringLiteral(":dsMesa"), dsMesa);
    // Bound under the same condition that put the placeholder in the text; the two must change
    // together.
    if (excetoMesa) q.bind(QStringLiteral(":cdMesa"), *excetoMesa);
    return contaMaiorQueZero(q);
}

bool TDAOMesa::existeNumero(int cdMesa)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT COUNT(*) FROM Mesa WHERE cdMesa = :cdMesa")).bind(QStringLiteral(":cdMesa"), cdMesa);
    return contaMaiorQueZero(q);
}

bool TDAOMesa::temOrcamento(int cdMesa)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT COUNT(*) FROM Orcamento WHERE cdMesa = :cdMesa"))
        .bind(QStringLiteral(":cdMesa"), cdMesa);
    return contaMaiorQueZero(q);
}

void TDAOMesa::insere(const QSqlDatabase& db, int cdMesa, const QString& dsMesa)
{
    // EmUso is not given, so a new table starts with the column's default.
    Consulta(db)
        .sql(QStringLiteral("INSERT INTO Mesa (cdMesa, dsMesa) VALUES (:cdMesa, :dsMesa)"))
        .bind(QStringLiteral(":cdMesa"), cdMesa)
        .bind(QStringLiteral(":dsMesa"), dsMesa)
        .exec();
}

void TDAOMesa::altera(const QSqlDatabase& db, int cdMesaAtual, int cdMesa, const QString& dsMesa)
{
    // Two parameters for the number because it may change: cdMesaAtual finds the row by its old
    // number, cdMesa is the one it gets.
    Consulta(db)
        .sql(QStringLiteral("UPDATE Mesa SET cdMesa = :cdMesa, dsMesa = :dsMesa WHERE cdMesa = :cdMesaAtual"))
        .bind(QStringLiteral(":cdMesa"), cdMesa)
        .bind(QStringLiteral(":dsMesa"), dsMesa)
        .bind(QStringLiteral(":cdMesaAtual"), cdMesaAtual)
        .exec();
}

void TDAOMesa::exclui(const QSqlDatabase& db, int cdMesa)
{
    Consulta(db)
        .sql(QStringLiteral("DELETE FROM Mesa WHERE cdMesa = :cdMesa"))
        .bind(QStringLiteral(":cdMesa"), cdMesa)
        .exec();
}

bool TDAOMesa::criaMesaVirtual() noexcept
{
    // An exception leaving a noexcept function ends the program, so all of them are caught here
    // and become false.
    try {
        const QSqlDatabase db = DModulo->Conexao;
        Transacao t(db);
        // The check runs after the transaction is opened on the main connection, the one insere
        // writes to. False therefore means either that table 0 was already there or that making it
        // failed.
        if (existeNumero(0)) return false;
        insere(db, 0, QStringLiteral("Mesa Virtual"));
        t.commit();
        return true;
    } catch (...) {
        return false;
    }
}
