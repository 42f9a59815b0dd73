/*
 * Finds bank accounts, turns their rows into TBanco objects and moves their two counters. The
 * statements that work on one account share kCondicaoConta, and bindConta fills its parameters, so
 * the two must change together. Rows read whole pass through bancoDaLinha, which formats the bank
 * number and then hands the agency and account to divideAgenciaConta. The our-number can be read,
 * moved, or read and moved in one step; the remittance sequence is moved and read by separate
 * calls.
 */
#include "domain/DAOBanco.h"

#include "core/DataModulo.h"
#include "platform/Boleto/Digitos.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"
#include "platform/Transacao.h"

namespace {

// The account condition. A LIKE '%conta%' here once made account "1234"
// match "51234-0" too, so both accounts' counters moved and getBanco could
// load the wrong account.
const QString kCondicaoConta = QStringLiteral(
    " cdBanco = :cdBanco AND (TRIM(ContaCorrente) = :conta"
    " OR (LENGTH(TRIM(ContaCorrente)) = :largDigito AND SUBSTR(TRIM(ContaCorrente), 1, :largConta) = :contaDigito)"
    " OR (LENGTH(TRIM(ContaCorrente)) = :largHifen AND SUBSTR(TRIM(ContaCorrente), 1, :largContaHifen) = :contaHifen))");

// Binds the three forms the condition accepts. For "1234" they are the text itself, a text of 5
// characters starting with "1234" ("12345"), and one of 6 starting with "1234-" ("1234-5"). The
// lengths are what keep longer accounts with the same beginning out. The bank number is compared
// as an integer, so "001" finds 1, and a text that is not a number becomes 0.
Consulta& bindConta(Consulta& q, const QString& numeroBanco, const QString& contaCorrente)
{
    const QString conta = contaCorrente.trimmed();
    const QString hifen = conta + QLatin1Char('-');
    return q.bind(QStringLiteral(":cdBanco"), numeroBanco.trimmed().toInt())
        .bind(QStringLiteral(":conta"), conta)
        .bind(QStringLiteral(":largDigito"), int(conta.size() + 1))
        .bind(QStringLiteral(":largConta"), int(conta.size()))
        .bind(QStringLiteral(":contaDigito"), conta)
        .bind(QStringLiteral(":largHifen"), int(hifen.size() + 1))
        .bind(QStringLiteral(":largContaHifen"), int(hifen.size()))
        .bind(QStringLiteral(":contaHifen"), hifen);
}

const QString kColunasBanco = QStringLiteral(
    "SELECT cdBanco, nmBanco, COALESCE(NossoNumero, 0) AS NossoNumero, Especie, Carteira, Aceite, cdMoeda, "
    "CPFCNPJCedente, cdAgencia, ContaCorrente, AgenciaCedente, cdCodigoBanco, sequencialRemessa, dsLayoutRemessa, "
    "nmCliente, LocalPGT, Instrucoes, vlJuros, vlMulta, tpBoleto, dsModalidade, caminhoRemessaBanco, semRegistro, "
    "emiteProtesto, tipoNomeClienteBoleto, GeraRemessa, diasBaixa, edi7, dsTipoCedente, nrLayoutBoleto FROM Banco");

// Both helpers give an empty text for an empty one, so a row without agency or account passes
// through the split without an error.
QString ultimosCaracteres(const QString& t, int n = 1) { return t.right(n); }
QString semUltimoCaractere(const QString& t) { return t.left(t.size() - 1); }

std::unique_ptr<TBanco> bancoDaLinha(const Consulta& q)
{
    auto b = std::make_unique<TBanco>();
    // The integer column is padded to three digits, 1 becoming "001", because divideAgenciaConta
    // compares the bank number as such a text.
    b->numeroBanco = QStringLiteral("%1").arg(q.inteiro(QStringLiteral("cdBanco")), 3, 10, QLatin1Char('0'));
    b->nomeBanco = q.texto(QStringLiteral("nmBanco"));
    b->nossoNumero = q.texto(QStringLiteral("NossoNumero"));
    b->especie = q.texto(QStringLiteral("Especie"));
    b->carteira = q.texto(QStringLiteral("Carteira"));
    b->aceite = q.texto(QStringLiteral("Aceite"));
    b->moeda = q.texto(QStringLiteral("cdMoeda"));
    b->cpfCnpjCedente = q.texto(QStringLiteral("CPFCNPJCedente"));
    // Must come after numeroBanco is set, since the split chooses its branch by it; with an empty
    // number every bank would take the general branch.
    TDAOBanco::divideAgenciaConta(*b, q.texto(QStringLiteral("cdAgencia")), q.texto(QStringLiteral("ContaCorrente")));
    b->agencia_codigoCedente = q.texto(QStringLiteral("AgenciaCedente"));
    b->cadastroBanco = q.texto(QStringLiteral("cdCodigoBanco"));
    // Padded to seven digits, so 12 reads "0000012"; GetSequencialRemessa gives the same counter
    // as a plain integer.
    b->sequencialRemessa =
        QStringLiteral("%1").arg(q.inteiro(QStringLiteral("sequencialRemessa")), 7, 10, QLatin1Char('0'));
    b->layoutRemessa = q.texto(QStringLiteral("dsLayoutRemessa"));
    b->nomeCedente = q.texto(QStringLiteral("nmCliente"));
    b->localPgto = q.texto(QStringLiteral("LocalPGT"));
    b->instrucoes = q.texto(QStringLiteral("Instrucoes"));
    b->jurosDia = q.moeda(QStringLiteral("vlJuros"));
    b->multaAtraso = q.moeda(QStringLiteral("vlMulta"));
    b->tipoBoleto = q.texto(QStringLiteral("tpBoleto"));
    b->modaliddade = q.texto(QStringLiteral("dsModalidade"));
    b->caminhoRemessaBanco = q.texto(QStringLiteral("caminhoRemessaBanco"));
    b->semRegistro = q.bit(QStringLiteral("semRegistro"));
    b->emiteProtesto = q.bit(QStringLiteral("emiteProtesto"));
    b->tipoNomeClienteBoleto = q.inteiro(QStringLiteral("tipoNomeClienteBoleto"));
    b->GeraRemessa = q.bit(QStringLiteral("GeraRemessa"));
    b->diasBaixa = q.inteiro(QStringLiteral("diasBaixa"));
    b->edi7 = q.texto(QStringLiteral("edi7"));
    b->dsTipoCedente = q.texto(QStringLiteral("dsTipoCedente"));
    b->layoutBoleto = q.inteiro(QStringLiteral("nrLayoutBoleto"));
    return b;
}

}  // namespace

// Whether the check digit is removed from the agency or the account, or only copied from it,
// depends on the bank. Where it is only copied, joining the number and its digit repeats the last
// character.
void TDAOBanco::divideAgenciaConta(TBanco& b, const QString& cdAgencia, const QString& contaCorrente)
{
    const QString n = b.numeroBanco;
    // Both texts lose their last character to the digit: agency "12345" becomes "1234" and "5". An
    // account stored as "1234-5" leaves "1234-" in conta, which kCondicaoConta still matches as
    // that text plus one character.
    if (n == u"237") {
        b.agencia = semUltimoCaractere(cdAgencia);
        b.digitoAgencia = ultimosCaracteres(cdAgencia);
        b.conta = semUltimoCaractere(contaCorrente);
        b.digitoConta = ultimosCaracteres(contaCorrente);
    } else if (n == u"004" || n == u"047") {
        // The agency stays whole and its digit repeats its last character, while the account does
        // lose its digit.
        b.agencia = cdAgencia.trimmed();
        b.digitoAgencia = ultimosCaracteres(b.agencia);
        b.conta = semUltimoCaractere(contaCorrente);
        b.digitoConta = ultimosCaracteres(contaCorrente);
    } else if (n == u"104") {
        // The stored agency has its digit calculated from the trimmed number instead of taken from
        // the text. The account stays whole, digit included.
        b.agencia = cdAgencia.trimmed();
        b.digitoAgencia = DigitoVerificadorModulo11(b.agencia);
        b.conta = contaCorrente;
        b.digitoConta = ultimosCaracteres(b.conta);
    } else if (n == u"001") {
        b.agencia = semUltimoCaractere(cdAgencia.trimmed());
        b.digitoAgencia = ultimosCaracteres(cdAgencia);
        b.conta = semUltimoCaractere(contaCorrente.trimmed());
        b.digitoConta = ultimosCaracteres(contaCorrente);
    } else {
        // For the other banks both numbers stay whole and the digits are copies of their endings.
        // Bank 748 takes two characters of the agency: "0123" gives "23".
        b.agencia = cdAgencia.trimmed();
        b.digitoAgencia = ultimosCaracteres(b.agencia, n == u"748" ? 2 : 1);
        b.conta = contaCorrente;
        b.digitoConta = ultimosCaracteres(b.conta);
    }
}

std::unique_ptr<TBanco> TDAOBanco::getBanco(const QString& numeroBanco, const QString& contaCorrente)
{
    Consulta q(DModulo->Conexao);
    // an account that is the text itself comes before one that adds a digit to it
    q.sql(kColunasBanco + QStringLiteral(" WHERE") + kCondicaoConta +
          QStringLiteral(" ORDER BY CASE WHEN TRIM(ContaCorrente) = :exata THEN 0 ELSE 1 END"));
    // Only the first row is read, so the order decides: asked for "1234" with both "12345" and
    // "1234" stored, the second one is loaded. The extra parameter belongs to the ORDER BY alone,
    // which is why bindConta does not bind it.
    bindConta(q, numeroBanco, contaCorrente).bind(QStringLiteral(":exata"), contaCorrente.trimmed()).exec();
    if (!q.next()) return std::make_unique<TBanco>();
    return bancoDaLinha(q);
}

ListaBancos TDAOBanco::getBancos()
{
    Consulta q(DModulo->Conexao);
    // Bank number and account break ties between equal names, so the accounts of one bank keep a
    // steady order.
    q.sql(kColunasBanco +
          QStringLiteral(" WHERE ContaCorrente IS NOT NULL AND ContaCorrente <> '' AND cdAgencia IS NOT NULL "
                         "AND cdAgencia <> '' ORDER BY nmBanco, cdBanco, ContaCorrente"))
        .exec();
    ListaBancos lista;
    while (q.next()) lista.push_back(bancoDaLinha(q));
    return lista;
}

QString TDAOBanco::GetNossoNumero(const QString& numeroBanco, const QString& ContaCorrente)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT COALESCE(NossoNumero, 0) AS nossoNumero FROM Banco WHERE") + kCondicaoConta);
    bindConta(q, numeroBanco, ContaCorrente).exec();
    // Reading does not reserve the number: another workstation may get the same one until the
    // counter moves.
    return q.next() ? q.texto(QStringLiteral("nossoNumero")) : QStringLiteral("0");
}

void TDAOBanco::AtualizaNossoNumero(const QString& numeroBanco, const QString& ContaCorrente)
{
    Consulta q(DModulo->Conexao);
    // A NULL counter counts as 0 and becomes 1. A missing account changes no row, and this method
    // does not report it.
    q.sql(QStringLiteral("UPDATE Banco SET NossoNumero = COALESCE(NossoNumero, 0) + 1 WHERE") + kCondicaoConta);
    bindConta(q, numeroBanco, ContaCorrente).exec();
}

QString TDAOBanco::TomaNossoNumero(const QString& numeroBanco, const QString& ContaCorrente)
{
    Consulta q(DModulo->Conexao);
    // RETURNING sees the row after the update, hence the minus 1: a stored 41 becomes 42 and 41 is
    // answered. A NULL counter answers 0 and leaves 1.
    q.sql(QStringLiteral("UPDATE Banco SET NossoNumero = COALESCE(NossoNumero, 0) + 1 WHERE") + kCondicaoConta +
          QStringLiteral(" RETURNING NossoNumero - 1 AS usado"));
    bindConta(q, numeroBanco, ContaCorrente).exec();
    return q.next() ? q.texto(QStringLiteral("usado")) : QString();
}

void TDAOBanco::AtualizaSequencialRemessa(const QString& numeroBanco, const QString& ContaCorrente)
{
    Transacao t(DModulo->Conexao);
    // Declared outside the try so that the error text can still give the number of rows.
    int linhas = 0;
    try {
        Consulta q(DModulo->Conexao);
        q.sql(QStringLiteral("UPDATE Banco SET sequencialRemessa = COALESCE(sequencialRemessa, 0) + 1 WHERE") +
              kCondicaoConta);
        bindConta(q, numeroBanco, ContaCorrente).exec();
        linhas = q.linhasAfetadas();
        // An update that matches no row is no database error, so it is raised here; the catch
        // below then rolls back and words it like the other failures.
        if (linhas <= 0) throw Erro(QStringLiteral("Nenhuma linha foi afetada!"));
        t.commit();
    } catch (const Erro& e) {
        t.rollback();
        // The four values go into one arg call, so a "%1" inside the account or the cause is not
        // taken for a placeholder. A negative row count is shown as 0.
        throw Erro(QStringLiteral("Erro ao atualizar o sequencial da remessa!\nLinhas afetadas: %1\nAgencia: %2\n"
                                  "Conta corrente: %3\n\nErro: %4")
                       .arg(QString::number(qMax(linhas, 0)), numeroBanco, ContaCorrente, e.texto()));
    }
}

int TDAOBanco::GetSequencialRemessa(const QString& numeroBanco, const QString& ContaCorrente)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT sequencialRemessa FROM Banco WHERE") + kCondicaoConta);
    bindConta(q, numeroBanco, ContaCorrente).exec();
    // No row answers 0, the same as a sequence that is still at 0.
    return q.next() ? q.inteiro(QStringLiteral("sequencialRemessa")) : 0;
}

QString TDAOBanco::getNomeBanco(int codigo)
{
    Consulta q(DModulo->Conexao);
    // Only the bank number is compared, so when several accounts share it the name comes from
    // whichever row the database gives first.
    q.sql(QStringLiteral("SELECT nmBanco FROM Banco WHERE cdBanco = :codigo")).bind(QStringLiteral(":codigo"), codigo).exec();
    return q.next() ? q.texto(QStringLiteral("nmBanco")) : QString();
}
