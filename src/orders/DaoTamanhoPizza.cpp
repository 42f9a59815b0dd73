/*
 * Builds, reads and writes the rows of TamanhoPizza through the Consulta wrapper. The list's
 * statement is only composed here and handed back with its parameters for the caller to run, while
 * the two readers run theirs at once on DModulo->Conexao and return plain values. The three
 * writers use the connection they are given, so their effect stands or falls with whatever
 * transaction the caller holds on it. No state is kept between calls.
 */
#include "orders/DaoTamanhoPizza.h"

#include "core/DataModulo.h"
#include "platform/Consulta.h"
#include "platform/ListaConsulta.h"

ConsultaPaginada TDaoTamanhoPizza::consulta(Filtro filtro, const QString& texto, Motor motor)
{
    ConsultaPaginada c;
    // The condition that always holds lets the optional one be appended as it comes, so that
    // fragment has to bring its own AND.
    QString onde = QStringLiteral(" WHERE 1 = 1");
    if (filtro == Filtro::Descricao)
        onde += ListaConsulta::condicaoComo(texto, QStringLiteral("dsDescricao"), QStringLiteral(":dsDescricao"),
                                            c.parametros, motor);
    // Sizes without a description come first whatever the engine's default, and the code settles
    // ties: "Grande" and "GRANDE" are equal under UPPER, and without it their order could change
    // from one page to the next.
    c.selecao = QStringLiteral("SELECT cdTamanhoPizza AS Codigo, dsDescricao AS Descricao, "
                               "nrFatiaMaxQtd AS Quantd_Fatias FROM TamanhoPizza")
              + onde + QStringLiteral(" ORDER BY UPPER(dsDescricao) NULLS FIRST, cdTamanhoPizza");
    // Shares onde with the list, so the total counts exactly the rows listed and c.parametros
    // serves both statements.
    c.contagem = QStringLiteral("SELECT COUNT(*) FROM TamanhoPizza") + onde;
    return c;
}

QList<TTamanhoPizza> TDaoTamanhoPizza::getTamanhos()
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT cdTamanhoPizza, dsDescricao, nrFatiaMaxQtd FROM TamanhoPizza "
                         "ORDER BY cdTamanhoPizza"))
        .exec();
    QList<TTamanhoPizza> lista;
    while (q.next())
        lista.append({q.inteiro(QStringLiteral("cdTamanhoPizza")), q.texto(QStringLiteral("dsDescricao")),
                      q.inteiro(QStringLiteral("nrFatiaMaxQtd"))});
    return lista;
}

std::optional<TTamanhoPizza> TDaoTamanhoPizza::getTamanho(int cdTamanhoPizza)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT cdTamanhoPizza, dsDescricao, nrFatiaMaxQtd FROM TamanhoPizza "
                         "WHERE cdTamanhoPizza = :cdTamanhoPizza"))
        .bind(QStringLiteral(":cdTamanhoPizza"), cdTamanhoPizza)
        .exec();
    // The first next() moves onto the row, so it must come before any column is read; false here
    // means no size has that code.
    if (!q.next()) return std::nullopt;
    return TTamanhoPizza{q.inteiro(QStringLiteral("cdTamanhoPizza")), q.texto(QStringLiteral("dsDescricao")),
                         q.inteiro(QStringLiteral("nrFatiaMaxQtd"))};
}

void TDaoTamanhoPizza::insere(const QSqlDatabase& db, const TTamanhoPizza& tamanho)
{
    Consulta(db)
        .sql(QStringLiteral("INSERT INTO TamanhoPizza (cdTamanhoPizza, dsDescricao, nrFatiaMaxQtd) "
                            "VALUES (:cdTamanhoPizza, :dsDescricao, :nrFatiaMaxQtd)"))
        .bind(QStringLiteral(":cdTamanhoPizza"), tamanho.cdTamanhoPizza)
        .bind(QStringLiteral(":dsDescricao"), tamanho.dsDescricao)
        .bind(QStringLiteral(":nrFatiaMaxQtd"), tamanho.nrFatiaMaxQtd)
        .exec();
}

// The code appears only in the WHERE, so this cannot renumber a size; a code that matches no row
// changes nothing.
void TDaoTamanhoPizza::altera(const QSqlDatabase& db, const TTamanhoPizza& tamanho)
{
    Consulta(db)
        .sql(QStringLiteral("UPDATE TamanhoPizza SET dsDescricao = :dsDescricao, nrFatiaMaxQtd = :nrFatiaMaxQtd "
                            "WHERE cdTamanhoPizza = :cdTamanhoPizza"))
        .bind(QStringLiteral(":dsDescricao"), tamanho.dsDescricao)
        .bind(QStringLiteral(":nrFatiaMaxQtd"), tamanho.nrFatiaMaxQtd)
        .bind(QStringLiteral(":cdTamanhoPizza"), tamanho.cdTamanhoPizza)
        .exec();
}

void TDaoTamanhoPizza::exclui(const QSqlDatabase& db, int cdTamanhoPizza)
{
    Consulta(db)
        .sql(QStringLiteral("DELETE FROM TamanhoPizza WHERE cdTamanhoPizza = :cdTamanhoPizza"))
        .bind(QStringLiteral(":cdTamanhoPizza"), cdTamanhoPizza)
        .exec();
}
