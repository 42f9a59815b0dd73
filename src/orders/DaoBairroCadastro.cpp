// The statements of the neighbourhood registration window.
#include "orders/DaoBairro.h"

#include "core/DataModulo.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"
#include "platform/ListaConsulta.h"

namespace {

// Without its municipality the row would vanish from the list; without its
// region order entry could not use it. Checked before any statement, so
// both engines refuse alike.
void confereBairro(const TBairro& b)
{
    // A municipality text without digits is read from the table as 0, so a neighbourhood loaded
    // that way is refused here too until a city is chosen.
    if (b.cdMunicipio <= 0) throw Erro(QStringLiteral("Escolha a cidade do bairro na lista."));
    if (b.cdRegiao <= 0) throw Erro(QStringLiteral("Escolha a região do bairro na lista."));
}

// Fills the four placeholders the insert and the update share, and hands q back so the caller can
// go on binding or execute. The SQL must already be set and must name all four. The municipality
// goes as text, since its column keeps digits as text.
Consulta& bindBairro(Consulta& q, const TBairro& b)
{
    return q.bind(QStringLiteral(":DSBAIRRO"), b.dsBairro)
        .bind(QStringLiteral(":VLTAXA"), b.vlTaxa)
        .bind(QStringLiteral(":CDMUNICIPIO"), QString::number(b.cdMunicipio))
        .bind(QStringLiteral(":CDREGIAO"), b.cdRegiao);
}

// Reads by position from an executed query: column 0 becomes the code, column 1 the name. A
// statement passed here must select them in that order.
QList<ItemCodigoNome> itensDe(Consulta& q)
{
    QList<ItemCodigoNome> lista;
    while (q.next()) lista.append({q.valor(0).toString(), q.valor(1).toString()});
    return lista;
}

}  // namespace

ConsultaPaginada TDaoBairro::consulta(Filtro filtro, const QString& texto, Motor motor)
{
    // Only composes the texts and parameters; nothing is sent to the database here.
    ConsultaPaginada c;
    // The list and its count are built from this same text, so the total agrees with the rows.
    // WHERE 1 = 1 lets the filter be appended, or left out, without changing the rest.
    const QString origem = QStringLiteral(
        " FROM BAIRRO B INNER JOIN Municipio M ON M.CDMUNICIPIO = B.CDMUNICIPIO "
        "LEFT JOIN Regiao R ON R.cdRegiao = B.CDREGIAO WHERE 1 = 1");
    QString onde;
    if (filtro == Filtro::Bairro)
        onde = ListaConsulta::condicaoComo(texto, QStringLiteral("B.DSBAIRRO"), QStringLiteral(":DSBAIRRO"),
                                           c.parametros, motor);
    // Ending the order with the code settles equal names, so a row cannot move between pages from
    // one read to the next. NULLS FIRST is spelled out because engines differ in where they put
    // NULL by default.
    c.selecao = QStringLiteral("SELECT B.CDBAIRRO, M.DSUF AS dsUF, M.DSMUNICIPIO AS dsMunicipio, B.DSBAIRRO, "
                               "B.VLTAXA, B.CDMUNICIPIO, B.CDREGIAO, R.dsRegiao AS DSREGIAO")
              + origem + onde
              + QStringLiteral(" ORDER BY M.DSUF, UPPER(M.DSMUNICIPIO), UPPER(B.DSBAIRRO) NULLS FIRST, B.CDBAIRRO");
    c.contagem = QStringLiteral("SELECT COUNT(*)") + origem + onde;
    return c;
}

int TDaoBairro::maiorCodigo()
{
    // MAX over an empty table still gives one row, holding NULL; COALESCE turns it into 0.
    return Consulta(DModulo->Conexao)
        .sql(QStringLiteral("SELECT COALESCE(MAX(CDBAIRRO), 0) FROM BAIRRO"))
        .execEscalar()
        .toInt();
}

QStringList TDaoBairro::estados()
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT dsUf FROM Estado ORDER BY dsUf")).exec();
    QStringList lista;
    while (q.next()) lista << q.valor(0).toString();
    return lista;
}

QList<ItemCodigoNome> TDaoBairro::municipios(const QString& uf)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT CDMUNICIPIO, DSMUNICIPIO FROM Municipio WHERE DSUF = :uf "
                         "ORDER BY UPPER(DSMUNICIPIO), CDMUNICIPIO"))
        .bind(QStringLiteral(":uf"), uf)
        .exec();
    return itensDe(q);
}

QList<ItemCodigoNome> TDaoBairro::regioes()
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT cdRegiao, dsRegiao FROM Regiao ORDER BY UPPER(dsRegiao) NULLS FIRST, cdRegiao"))
        .exec();
    return itensDe(q);
}

QList<ItemCodigoNome> TDaoBairro::bairrosDoMunicipio(const QString& cdMunicipio)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT CDBAIRRO, DSBAIRRO FROM BAIRRO WHERE CDMUNICIPIO = :CDMUNICIPIO "
                         "ORDER BY UPPER(DSBAIRRO) NULLS FIRST, CDBAIRRO"))
        .bind(QStringLiteral(":CDMUNICIPIO"), cdMunicipio)
        .exec();
    return itensDe(q);
}

int TDaoBairro::insere(const QSqlDatabase& db, const TBairro& bairro)
{
    // bairro.cdBairro plays no part here. The code comes back through RETURNING, so the insert is
    // executed as a query with one value, not as a plain statement.
    confereBairro(bairro);
    Consulta q(db);
    q.sql(QStringLiteral("INSERT INTO BAIRRO (DSBAIRRO, VLTAXA, CDMUNICIPIO, CDREGIAO) "
                         "VALUES (:DSBAIRRO, :VLTAXA, :CDMUNICIPIO, :CDREGIAO) RETURNING CDBAIRRO"));
    return bindBairro(q, bairro).execEscalar().toInt();
}

void TDaoBairro::altera(const QSqlDatabase& db, const TBairro& bairro)
{
    confereBairro(bairro);
    Consulta q(db);
    q.sql(QStringLiteral("UPDATE BAIRRO SET DSBAIRRO = :DSBAIRRO, VLTAXA = :VLTAXA, CDMUNICIPIO = :CDMUNICIPIO, "
                         "CDREGIAO = :CDREGIAO WHERE CDBAIRRO = :CDBAIRRO"));
    // The code is bound apart from the shared four because only the WHERE of the update names it.
    // A code that matches no row changes nothing.
    bindBairro(q, bairro).bind(QStringLiteral(":CDBAIRRO"), bairro.cdBairro).exec();
}

void TDaoBairro::exclui(const QSqlDatabase& db, int cdBairro)
{
    // Endereco.cdBairro carries no key to BAIRRO: the refusal is ours
    const int enderecos = Consulta(db)
                              .sql(QStringLiteral("SELECT COUNT(*) FROM Endereco WHERE cdBairro = :CDBAIRRO"))
                              .bind(QStringLiteral(":CDBAIRRO"), cdBairro)
                              .execEscalar()
                              .toInt();
    if (enderecos > 0) throw Erro(QStringLiteral("O bairro está no endereço de algum cliente."));
    // The count above ran on this same connection, so it also saw addresses written earlier in the
    // caller's transaction.
    Consulta(db)
        .sql(QStringLiteral("DELETE FROM BAIRRO WHERE CDBAIRRO = :CDBAIRRO"))
        .bind(QStringLiteral(":CDBAIRRO"), cdBairro)
        .exec();
}
