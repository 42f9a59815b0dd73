/*
 * Reads and writes the loyalty prizes of table Premio. Insert and update both end in gravaPremio,
 * which binds the prize's values and runs the statement, so the two texts must keep the same
 * parameter names. Loaded prizes are built by premiosDaConsulta from a run kSelectPremio
 * statement, which gives a single prize and a list the same type and product rules. The shared
 * conditions are plain SQL text: whoever adds one must use the alias PR and bind its parameters.
 * No state is kept between calls.
 */
#include "domain/DAOPremio.h"

#include "core/DataModulo.h"
#include "core/RelogioEstacao.h"
#include "core/RelogioServidor.h"
#include "domain/NEGCliente.h"
#include "domain/NEGProduto.h"
#include "platform/Consulta.h"

#include <QHash>

namespace {

// A prize with its type (a missing type row reads as code 0 and no text, as
// the type's own load answers); the caller adds its conditions and order.
const QString kSelectPremio = QStringLiteral(
    "SELECT PR.IDPREMIO, PR.DSPREMIO, PR.NRPONTOS, PR.CDPRODUTO, PR.VLVALOR, PR.DTINICIO, PR.DTFINAL, "
    "T.idTipo, T.dsTipo FROM Premio PR LEFT JOIN TipoValorPremio T ON T.idTipo = PR.IDTIPO ");

// The prizes of a run statement. Each product is loaded once per list,
// however many prizes give it.
ListaPremios premiosDaConsulta(Consulta& q)
{
    // Keeps the product code beside the prize, because products are attached in a second pass,
    // after the statement has been read to its end.
    struct Linha {
        TPremio premio;
        std::optional<int> cdProduto;
    };
    std::vector<Linha> linhas;
    while (q.next()) {
        Linha l;
        l.premio.idPremio = q.inteiro(QStringLiteral("IDPREMIO"));
        l.premio.dsPremio = q.texto(QStringLiteral("DSPREMIO"));
        l.premio.nrPontos = q.inteiro(QStringLiteral("NRPONTOS"));
        l.premio.vlValor = q.moeda(QStringLiteral("VLVALOR"));
        l.premio.dtInicial = q.data(QStringLiteral("DTINICIO"));
        l.premio.dtFinal = q.data(QStringLiteral("DTFINAL"));
        l.premio.tipo = TTipoPremio{q.inteiro(QStringLiteral("idTipo")), q.texto(QStringLiteral("dsTipo"))};
        // A NULL code stays unset and is never looked up, whereas a code of 0 would be.
        if (!q.nulo(QStringLiteral("CDPRODUTO"))) l.cdProduto = q.inteiro(QStringLiteral("CDPRODUTO"));
        linhas.push_back(std::move(l));
    }
    // A search that finds nothing is kept too, as a null pointer, so an unknown code shared by
    // several prizes is also searched once.
    QHash<int, std::shared_ptr<const TDOMProduto>> produtos;
    ListaPremios premios;
    premios.reserve(linhas.size());
    for (Linha& l : linhas) {
        if (l.cdProduto) {
            auto achado = produtos.constFind(*l.cdProduto);
            if (achado == produtos.constEnd())
                achado = produtos.insert(*l.cdProduto, TNEGProduto::buscarProduto(*l.cdProduto, false));
            if (const std::shared_ptr<const TDOMProduto>& p = *achado) {
                l.premio.produto = *p;
                // The type was set from the row above, so it can be read here without a test. A
                // row value of 10.00 with a product priced 25.00 loads as 25.00, while a
                // percentage prize keeps its 10.00. The table is not touched, but saving the
                // loaded prize writes the 25.00 to VLVALOR.
                if (!l.premio.tipo->percentual()) l.premio.vlValor = p->vlPreco;
            }
        }
        premios.push_back(std::move(l.premio));
    }
    return premios;
}

// Expects q to hold its SQL already, with any extra parameter such as :idPremio bound by the
// caller, since the statement runs at the end.
void gravaPremio(Consulta& q, const TPremio& p)
{
    q.bind(QStringLiteral(":DSPREMIO"), p.dsPremio)
        .bind(QStringLiteral(":NRPONTOS"), p.nrPontos)
        .bind(QStringLiteral(":VLVALOR"), p.vlValor)
        .bind(QStringLiteral(":DTINICIO"), p.dtInicial)
        .bind(QStringLiteral(":DTFINAL"), p.dtFinal)
        .bind(QStringLiteral(":IDTIPO"), p.tipo ? p.tipo->idTipo : 0);
    // The parameter is bound in both cases because the statement names it either way. The typed
    // null makes an update clear a product the row had before.
    if (p.produto)
        q.bind(QStringLiteral(":CDPRODUTO"), p.produto->cdProduto);
    else
        q.bind(QStringLiteral(":CDPRODUTO"), QVariant(QMetaType::fromType<int>()));
    q.exec();
}

QString naoEZerarPontuacao(const Dialeto& d)
{
    return QStringLiteral("NOT (") + d.igualSemCaixa(QStringLiteral("PR.DSPREMIO"), QStringLiteral(":dsPremioZerar"))
           + u')';
}

// Prizes above 0 points within the balance, valid on that day.
const QString kAoAlcance = QStringLiteral(
    "PR.NRPONTOS <= :pontosCliente AND PR.NRPONTOS > 0 AND :data BETWEEN PR.DTINICIO AND PR.DTFINAL");

}  // namespace

// The column list leaves IDPREMIO out, and Premio is const, so the caller does not learn the new
// code from this call.
void TDaoPremio::SalvaPremio(const TPremio& Premio)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("INSERT INTO Premio (DSPREMIO, NRPONTOS, CDPRODUTO, VLVALOR, DTINICIO, DTFINAL, IDTIPO) "
                         "VALUES (:DSPREMIO, :NRPONTOS, :CDPRODUTO, :VLVALOR, :DTINICIO, :DTFINAL, :IDTIPO)"));
    gravaPremio(q, Premio);
}

// The row is chosen by the argument; Premio.idPremio is not read. A code with no row changes
// nothing, and the caller is not told.
void TDaoPremio::AtualizaPremio(int idPremio, const TPremio& Premio)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("UPDATE Premio SET DSPREMIO = :DSPREMIO, NRPONTOS = :NRPONTOS, CDPRODUTO = :CDPRODUTO, "
                         "VLVALOR = :VLVALOR, DTINICIO = :DTINICIO, DTFINAL = :DTFINAL, IDTIPO = :IDTIPO "
                         "WHERE IDPREMIO = :idPremio"))
        .bind(QStringLiteral(":idPremio"), idPremio);
    gravaPremio(q, Premio);
}

void TDaoPremio::ExcuirPremio(int idPremio)
{
    Consulta(DModulo->Conexao)
        .sql(QStringLiteral("DELETE FROM Premio WHERE IDPREMIO = :idPremio"))
        .bind(QStringLiteral(":idPremio"), idPremio)
        .exec();
}

TPremio TDaoPremio::getPremio(int idPremio)
{
    Consulta q(DModulo->Conexao);
    q.sql(kSelectPremio + QStringLiteral("WHERE PR.IDPREMIO = :idPremio"))
        .bind(QStringLiteral(":idPremio"), idPremio)
        .exec();
    ListaPremios lista = premiosDaConsulta(q);
    // The list is local, so its one prize is moved out instead of copied.
    return lista.empty() ? TPremio{} : std::move(lista.front());
}

ListaPremios TDaoPremio::getPremios()
{
    // SQL Server's order: NULLs first ascending, last descending
    Consulta q(DModulo->Conexao);
    // The sort runs in the database, on the row's own VLVALOR, before premiosDaConsulta puts
    // product prices in its place.
    q.sql(kSelectPremio + QStringLiteral("WHERE ") + naoEZerarPontuacao(q.dialeto())
          + QStringLiteral(" ORDER BY PR.IDTIPO NULLS FIRST, PR.VLVALOR DESC NULLS LAST, PR.IDPREMIO"))
        .bind(QStringLiteral(":dsPremioZerar"), dsPremioZerarPontuacao())
        .exec();
    return premiosDaConsulta(q);
}

ListaPremios TDaoPremio::getPremios(const TCliente& Cliente)
{
    // Whatever the customer's prize kind: the stocked, active products of the
    // kind's tax flag were never a limit (that second select only repeated
    // rows of the first).
    const int pontos = TNEGCliente::GetTotalPontosClienteFidelidade(&Cliente);
    Consulta q(DModulo->Conexao);
    // Both limits of the balance and of the dates are inclusive: with 100 points, a prize of 100
    // is listed, one of 101 is not, and one of 0 is left out, as is one that starts tomorrow.
    q.sql(kSelectPremio + QStringLiteral("WHERE ") + kAoAlcance + QStringLiteral(" ORDER BY PR.IDPREMIO"))
        .bind(QStringLiteral(":pontosCliente"), pontos)
        .bind(QStringLiteral(":data"), RelogioEstacao::agora().date())
        .exec();
    return premiosDaConsulta(q);
}

ListaPremios TDaoPremio::getPremiosAtivos()
{
    Consulta q(DModulo->Conexao);
    // Points are not tested here, so prizes of 0 points are listed as well.
    q.sql(kSelectPremio + QStringLiteral("WHERE :data BETWEEN PR.DTINICIO AND PR.DTFINAL ORDER BY PR.IDPREMIO"))
        .bind(QStringLiteral(":data"), RelogioEstacao::agora().date())
        .exec();
    return premiosDaConsulta(q);
}

// Finds the code first, then loads it through getPremio so that type and product follow the common
// rules. The description is compared without regard to case, with the same text that getPremios
// uses to leave this prize out.
TPremio TDaoPremio::GetPremioZerarPontuacao()
{
    Consulta q(DModulo->Conexao);
    // The row limit must come after ORDER BY, which is what makes the single row the lowest code.
    q.sql(QStringLiteral("SELECT IDPREMIO FROM Premio WHERE ")
          + q.dialeto().igualSemCaixa(QStringLiteral("DSPREMIO"), QStringLiteral(":dsPremioZerar"))
          + QStringLiteral(" ORDER BY IDPREMIO") + q.dialeto().limite(1))
        .bind(QStringLiteral(":dsPremioZerar"), dsPremioZerarPontuacao())
        .exec();
    return q.next() ? getPremio(q.inteiro(QStringLiteral("IDPREMIO"))) : TPremio{};
}

// Applies the same condition as getPremios for a customer but takes the day from the server, so
// the two can disagree when the workstation's date differs.
bool TDaoPremio::VerificaSeClienteFoiContempladoFidelidade(const TCliente& Cliente)
{
    // The validity dates are whole days: the server's date, not its moment,
    // so a prize still counts on its last day.
    const int pontos = TNEGCliente::GetTotalPontosClienteFidelidade(&Cliente);
    Consulta q(DModulo->Conexao);
    // No column is needed, just whether a row exists, so the search stops at the first match.
    q.sql(QStringLiteral("SELECT 1 FROM Premio PR WHERE ") + kAoAlcance + q.dialeto().limite(1))
        .bind(QStringLiteral(":pontosCliente"), pontos)
        .bind(QStringLiteral(":data"), RelogioServidor::agora().date())
        .exec();
    return q.next();
}

// Builds text and runs nothing. The content of dsPremio never enters the SQL: it just decides
// whether the :dsPremio condition is present, so the caller must bind that parameter exactly when
// the argument was not empty.
QString TDaoPremio::getQueryPremio(int idPremio, const QString& dsPremio)
{
    const Dialeto d(DModulo->Conexao);
    QString texto = QStringLiteral("SELECT PR.IDPREMIO, PR.IDTIPO, PR.DSPREMIO, PR.NRPONTOS, PR.CDPRODUTO, ")
                    + d.decimais(QStringLiteral("PR.VLVALOR"), 2)
                    + QStringLiteral(" AS VLVALOR, PR.DTINICIO, PR.DTFINAL FROM Premio PR WHERE ")
                    + naoEZerarPontuacao(d);
    // The number is written into the text, so there is no parameter to bind for it; 0 or a
    // negative code means no filter. Both filters may apply together.
    if (idPremio > 0) texto += QStringLiteral(" AND PR.IDPREMIO = ") + QString::number(idPremio);
    if (!dsPremio.isEmpty())
        texto += QStringLiteral(" AND ") + d.comoSemCaixa(QStringLiteral("PR.DSPREMIO"), QStringLiteral(":dsPremio"));
    return texto;
}
