/*
 * Sums a day's rows of the Caixa table into two sets of amounts, stores the closing row of an
 * operator and day, and rewrites the day's carried balances in MovCaixa. importa runs one grouped
 * query per side and hands each group to a Valores, which picks the field by category and then by
 * payment form. The balances are worked out from those fields on request and are not stored.
 * salvaResumo and atualizaCofre take their amounts from the caller, so nothing here ties what is
 * written to what was imported.
 */
#include "cash/FechamentoCaixa.h"

#include "cash/GravacaoSuprimentos.h"
#include "core/LogEventos.h"
#include "core/RelogioServidor.h"
#include "platform/Consulta.h"

namespace FechamentoCaixa {

namespace {

Moeda duasCasas(Moeda m) { return m.arredondado(2); }

// Rounds after each addition, not once at the end: three amounts of 0.004 leave the field at 0.00,
// where a single final rounding would give 0.01.
void acumula(Moeda& campo, Moeda valor) { campo = duasCasas(campo + valor); }

// The case-sensitive prefix covers "Ch a Vista", "Ch a Prazo" and "Cheque", the three cheque forms
// that importa selects.
bool ehCheque(const QString& forma) { return forma.startsWith(QStringLiteral("Ch")); }
bool ehDinheiro(const QString& forma) { return forma == u"Dinheiro"; }

bool ehSuprimento(const QString& categoria)
{
    // A text shorter than three letters comes back whole from left, so an empty category matches
    // neither prefix.
    const QString inicio = categoria.left(3);
    return inicio == u"Abe" || inicio == u"Sup";
}
bool ehSangria(const QString& categoria) { return categoria.left(3) == u"San"; }

// Adds to the money or the cheque field by the payment form; another form
// adds to nothing.
void somaPorForma(const QString& forma, Moeda valor, Moeda& dinheiro, Moeda& cheque)
{
    if (ehDinheiro(forma))
        acumula(dinheiro, valor);
    else if (ehCheque(forma))
        acumula(cheque, valor);
}

// The day's rows of one side, grouped; the operator's condition only when
// one is chosen.
template <typename PorLinha>
void leLado(const QSqlDatabase& db, const QString& selecao, const QDate& dia, std::optional<int> operador,
            PorLinha porLinha)
{
    // selecao becomes part of the SQL text, so pass only fixed conditions in it; the day and the
    // operator are bound.
    QString sql = QStringLiteral("SELECT SUM(vlValor) AS valor, dsCaixa, dsExtenso, dsDeb_Cred FROM Caixa WHERE ") +
                  selecao + QStringLiteral(" AND dtData = :dtData");
    // This test and the one before the second bind must stay the same, or the placeholder and its
    // value no longer match.
    if (operador) sql += QStringLiteral(" AND cdPessoa_1 = :cdPessoa_1");
    // Grouping by dsDeb_Cred too keeps debits and credits of one category in separate rows, which
    // somaRetaguarda needs to subtract the debits.
    sql += QStringLiteral(" GROUP BY dsCaixa, dsExtenso, dsDeb_Cred");
    Consulta q(db);
    q.sql(sql).bind(QStringLiteral(":dtData"), dia);
    if (operador) q.bind(QStringLiteral(":cdPessoa_1"), *operador);
    q.exec();
    while (q.next())
        porLinha(q.texto(QStringLiteral("dsCaixa")), q.texto(QStringLiteral("dsExtenso")),
                 q.texto(QStringLiteral("dsDeb_Cred")), q.moeda(QStringLiteral("valor")));
}

}  // namespace

void Valores::somaEcf(const QString& categoria, const QString& forma, Moeda valor)
{
    // The sales category is compared whole, the others by their first three letters. Withdrawals
    // are added as they come: "Sangria" in "Cheque" of 30.00 raises ecfSangriaCheque by 30.00, and
    // the balance subtracts it later.
    if (categoria == u"Venda de Produtos")
        somaPorForma(forma, valor, ecfVendasDinheiro, ecfVendasCheque);
    else if (ehSuprimento(categoria))
        somaPorForma(forma, valor, ecfSuprimentoDinheiro, ecfSuprimentoCheque);
    else if (ehSangria(categoria))
        somaPorForma(forma, valor, ecfSangriaDinheiro, ecfSangriaCheque);
}

void Valores::somaRetaguarda(const QString& categoria, const QString& forma, const QString& debCred, Moeda valor)
{
    // Supplies and withdrawals are tested before the debit/credit mark, so a withdrawal marked "D"
    // goes to its own field and is not taken from the receipts as well.
    if (ehSuprimento(categoria))
        somaPorForma(forma, valor, retSuprimentoDinheiro, retSuprimentoCheque);
    else if (ehSangria(categoria))
        somaPorForma(forma, valor, retSangriaDinheiro, retSangriaCheque);
    else if (debCred == u"C")
        somaPorForma(forma, valor, retRecebimentosDinheiro, retRecebimentosCheque);
    // cheques paid out do not lower the cheques the operator holds
    else if (debCred == u"D" && ehDinheiro(forma))
        acumula(retRecebimentosDinheiro, -valor);
}

Moeda Valores::saldoEcfDinheiro() const
{
    // Supplies of 100.00, withdrawals of 30.00 and sales of 250.50 give 320.50.
    return duasCasas(ecfSuprimentoDinheiro - ecfSangriaDinheiro + ecfVendasDinheiro);
}
Moeda Valores::saldoEcfCheque() const { return duasCasas(ecfSuprimentoCheque - ecfSangriaCheque + ecfVendasCheque); }
Moeda Valores::saldoRetDinheiro() const
{
    return duasCasas(retSuprimentoDinheiro - retSangriaDinheiro + retRecebimentosDinheiro);
}
Moeda Valores::saldoRetCheque() const
{
    return duasCasas(retSuprimentoCheque - retSangriaCheque + retRecebimentosCheque);
}

Valores importa(const QSqlDatabase& db, const QDate& dia, std::optional<int> operador)
{
    Valores v;
    leLado(db,
           QStringLiteral("dsFlag = 'F' AND dsExtenso IN ('Dinheiro', 'Ch a Vista', 'Ch a Prazo', 'Retiradas', "
                          "'Cheque')"),
           dia, operador, [&v](const QString& categoria, const QString& forma, const QString&, Moeda valor) {
               v.somaEcf(categoria, forma, valor);
           });
    // SQL's = does not match NULL, hence IS NULL. A row whose dsFlag is neither 'F' nor NULL
    // reaches neither side.
    leLado(db, QStringLiteral("dsFlag IS NULL AND dsExtenso IN ('Dinheiro', 'Ch a Vista', 'Ch a Prazo', 'Cheque')"),
           dia, operador,
           [&v](const QString& categoria, const QString& forma, const QString& debCred, Moeda valor) {
               v.somaRetaguarda(categoria, forma, debCred, valor);
           });
    return v;
}

void salvaResumo(const QSqlDatabase& db, const Resumo& r)
{
    // excluded is the row the INSERT proposed, so a second save overwrites the four amounts. ON
    // CONFLICT needs a unique index on exactly cdPessoa and dtResumo.
    Consulta(db)
        .sql(QStringLiteral(
            "INSERT INTO ResumoCaixa (cdPessoa, dtResumo, VlDinCaixa, VlChequeCaixa, VlRecbDin, VlRecbCheque) "
            "VALUES (:cdPessoa, :dtResumo, :VlDinCaixa, :VlChequeCaixa, :VlRecbDin, :VlRecbCheque) "
            "ON CONFLICT (cdPessoa, dtResumo) DO UPDATE SET VlDinCaixa = excluded.VlDinCaixa, "
            "VlChequeCaixa = excluded.VlChequeCaixa, VlRecbDin = excluded.VlRecbDin, "
            "VlRecbCheque = excluded.VlRecbCheque"))
        .bind(QStringLiteral(":cdPessoa"), r.operador)
        .bind(QStringLiteral(":dtResumo"), r.dia)
        .bind(QStringLiteral(":VlDinCaixa"), duasCasas(r.dinheiroCaixa))
        .bind(QStringLiteral(":VlChequeCaixa"), duasCasas(r.chequeCaixa))
        .bind(QStringLiteral(":VlRecbDin"), duasCasas(r.recebidoDinheiro))
        .bind(QStringLiteral(":VlRecbCheque"), duasCasas(r.recebidoCheque))
        .exec();
}

// atualizaCofre's DELETE repeats this text as a literal. Change both together, or a second run
// would keep the old rows and count the balance twice.
QString historicoSaldo() { return QStringLiteral("Saldo Transp.. de Caixa"); }

void atualizaCofre(const QSqlDatabase& db, const QDate& dia, Moeda dinheiro, Moeda cheque, int usuario)
{
    // Deleting first makes a repeated run for the same day end with the same rows. The condition
    // has no user, so rows written by another user go too, and two zero balances leave the day
    // without any.
    Consulta(db)
        .sql(QStringLiteral("DELETE FROM MovCaixa WHERE dtData = :dtData AND dsHistorico IN "
                            "('Saldo Transp.. Sangria ECF', 'Saldo Transp.. de Caixa')"))
        .bind(QStringLiteral(":dtData"), dia)
        .exec();
    const auto escreve = [&](Moeda valor, const QString& forma) {
        if (valor.zero()) return;
        // The sign moves from the amount to the mark: -12.50 is written as 12.50 with "D".
        const Moeda absoluto = duasCasas(valor < Moeda() ? -valor : valor);
        GravacaoSuprimentos::insereMovCaixa(db, usuario, dia, historicoSaldo(), absoluto, forma,
                                            valor < Moeda() ? QStringLiteral("D") : QStringLiteral("C"));
    };
    escreve(dinheiro, QStringLiteral("Dinheiro"));
    escreve(cheque, QStringLiteral("Cheque"));
    // Comes last, so an error raised by the delete or an insert leaves no audit row; two zero
    // balances still write one.
    SalvaLogEventosEm(db, QStringLiteral("Importação de lançamentos p caixa "), QDateTime(PegaDatabanco(), QTime(0, 0)),
                      pegaHoraBanco(), QString(), QString(), 0, usuario, QStringLiteral("8"));
}

}  // namespace FechamentoCaixa
