/*
 * Looks up what the database holds about a card: its fee, settlement days, terminal network, tax
 * number and person code. Each method runs its own statements on the connection it is given and
 * keeps nothing between calls, so a change in the tables shows at the next call. Missing rows are
 * answered with defaults or empty values rather than errors. getCodigoCartao is the one method
 * that also writes to the log and shows messages, when it cannot find the network's card.
 */
#include "core/RelogioEstacao.h"
#include "payment/Cartao.h"
#include "platform/Ambiente.h"
#include "platform/Arquivos.h"
#include "platform/CodePage1252.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"

#include <QFile>
#include <optional>

namespace {

const char* const avisoSuporteCartao = "Entre em contato com o suporte técnico e informe esta ocorrência.";

// The taxa of a card's instalment-count row, when the row holds one above 0.
std::optional<Moeda> taxaDaParcela(const QSqlDatabase& conexao, const QString& sql, int codigoCartao,
                                   int qtdParcelas)
{
    Consulta q(conexao);
    q.sql(sql).bind(QStringLiteral(":codigoCartao"), codigoCartao).bind(QStringLiteral(":qtdParcelas"), qtdParcelas);
    q.exec();
    if (!q.next()) return std::nullopt;
    const Moeda taxa = q.moeda(QStringLiteral("taxa"));
    // A rate of zero or less counts as not filled in, just like a missing row, so the caller falls
    // back to the card's general rate.
    return taxa > Moeda() ? std::optional<Moeda>(taxa) : std::nullopt;
}

// The unregistered network goes to the program's Log.txt for support to find;
// nothing stops the sale when the file cannot be written.
void anotaRedeNaoCadastrada(const QString& nomeRede)
{
    QFile arquivo(Arquivos::localiza(Ambiente::arquivoPrograma(QStringLiteral("Log.txt"))));
    // Append keeps the earlier entries and creates the file when there is none.
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    const QString texto = QStringLiteral("--------------")
                          + RelogioEstacao::agora().toString(QStringLiteral("dd-MM-yyyy - hh:mm"))
                          + QStringLiteral("\r\n") + nomeRede + QStringLiteral("\r\n");
    // The text is encoded as Windows-1252, one byte for each accented letter. The file is opened
    // without text mode, so the line ends are spelled out as "\r\n" above.
    arquivo.write(CodePage1252::codifica(texto));
}

}  // namespace

Moeda TCartao::getTaxaAdministracao(const QSqlDatabase& conexao, int codigoCartao, const QString& tipoPagamento,
                                    int qtdParcelas)
{
    Consulta q(conexao);
    q.sql(QStringLiteral("SELECT nrTaxa, nrTaxa11, nrTaxa12, nrTaxa20 FROM Cartao WHERE cdPessoa = :codigoCartao"))
        .bind(QStringLiteral(":codigoCartao"), codigoCartao)
        .exec();
    // A card without a row gets 2 % whatever the payment kind, before the kind is looked at.
    if (!q.next()) return Moeda::inteiro(2);
    // a Unicode upper-casing: an ASCII one would leave "Débito" unmatched
    const QString tipo = tipoPagamento.toUpper();
    if (tipo == u"DÉBITO") return q.moeda(QStringLiteral("nrTaxa20"));
    if (tipo == u"PARC. LOJA") {
        const Moeda nrTaxa11 = q.moeda(QStringLiteral("nrTaxa11"));
        // The rate for this exact number of instalments goes before the card's general one. With
        // nrTaxa11 at 3 and a row of 4,5 for 6 instalments, 6 instalments pay 4,5 and 5
        // instalments without a row pay 3. A database failure here reaches the caller, unlike in
        // the administrator's branch.
        return taxaDaParcela(conexao,
                             QStringLiteral("SELECT taxa FROM tb_TaxaCartaoParcelado "
                                            "WHERE cdCartao = :codigoCartao AND parcela = :qtdParcelas"),
                             codigoCartao, qtdParcelas)
            .value_or(nrTaxa11);
    }
    if (tipo == u"PARC. ADM") {
        // Read ahead of the try block so that the handler can return it without asking the
        // database again.
        const Moeda nrTaxa12 = q.moeda(QStringLiteral("nrTaxa12"));
        try {
            return taxaDaParcela(conexao,
                                 QStringLiteral("SELECT taxa FROM tb_TaxaCartaoParceladoADM "
                                                "WHERE cdCartao = :codigoCartao AND parcela = :qtdParcelas"),
                                 codigoCartao, qtdParcelas)
                .value_or(nrTaxa12);
        } catch (const ErroBanco&) {
            return nrTaxa12;  // the administrator's own rates are optional
        }
    }
    // "Crédito Vencimento" ends here, and so does any kind not matched above.
    return q.moeda(QStringLiteral("nrTaxa"));
}

int TCartao::getQtdDiasCadastro(const QSqlDatabase& conexao, int codigoCartao, int tipoTransacao)
{
    const bool debitoAVista = tipoTransacao == 20;
    // This default serves three cases: no row for the card, a NULL column and a stored 0. A card
    // with nrPrazo 0 therefore settles in 31 days, and one with nrPrazoDebito NULL in 1 day.
    const int padrao = debitoAVista ? 1 : 31;
    Consulta q(conexao);
    q.sql(QStringLiteral("SELECT nrPrazo, nrPrazoDebito FROM Cartao WHERE cdPessoa = :codigoCartao"))
        .bind(QStringLiteral(":codigoCartao"), codigoCartao)
        .exec();
    if (!q.next()) return padrao;
    const QString coluna = debitoAVista ? QStringLiteral("nrPrazoDebito") : QStringLiteral("nrPrazo");
    const int dias = q.nulo(coluna) ? padrao : q.inteiro(coluna);
    return dias == 0 ? padrao : dias;
}

bool TCartao::isTEF(const QSqlDatabase& conexao, int codigoCartao)
{
    Consulta q(conexao);
    q.sql(QStringLiteral("SELECT cdRede FROM Cartao WHERE cdPessoa = :codigoCartao"))
        .bind(QStringLiteral(":codigoCartao"), codigoCartao)
        .exec();
    // A NULL cdRede and a 0 both mean no network, as does an unregistered card.
    return q.next() && !q.nulo(QStringLiteral("cdRede")) && q.inteiro(QStringLiteral("cdRede")) != 0;
}

QString TCartao::getCnpjCartao(const QSqlDatabase& conexao, int codigoCartao)
{
    Consulta q(conexao);
    q.sql(QStringLiteral("SELECT J.CGC FROM Cartao C JOIN P_Juridica J ON J.cdPessoa = C.cdPessoa "
                         "WHERE C.cdPessoa = :codigoCartao"))
        .bind(QStringLiteral(":codigoCartao"), codigoCartao)
        .exec();
    // The inner join also leaves the answer empty for a card whose person has no P_Juridica row.
    return q.next() ? q.texto(QStringLiteral("CGC")) : QString();
}

int TCartao::getCodigoCartao(const QSqlDatabase& conexao, const QString& nomeRede)
{
    const QStringList pessoas = pessoasAceitasParaRede(nomeRede);
    Consulta q(conexao);
    const Dialeto dialeto(conexao);
    QStringList condicoes;
    // One numbered placeholder is made for each accepted name: CIELO gives :nome0 for "CIELO" and
    // :nome1 for "VISANET". The loop after the statement must bind the same numbers in the same
    // order.
    for (qsizetype i = 0; i < pessoas.size(); ++i)
        condicoes << dialeto.igualSemCaixa(QStringLiteral("P.nmPessoa"), QStringLiteral(":nome%1").arg(i));
    // the lowest code stands for "the first row", which neither engine orders
    q.sql(QStringLiteral("SELECT MIN(P.cdPessoa) AS cdPessoa FROM Pessoa P JOIN Cartao C ON C.cdPessoa = P.cdPessoa "
                         "WHERE ")
          + condicoes.join(QStringLiteral(" OR ")));
    for (qsizetype i = 0; i < pessoas.size(); ++i) q.bind(QStringLiteral(":nome%1").arg(i), pessoas[i]);
    const QVariant achado = q.execEscalar();
    // MIN returns a row even when nothing matches, so a NULL value, not an absent row, tells that
    // the card was not found.
    if (!achado.isNull()) return achado.toInt();

    anotaRedeNaoCadastrada(nomeRede);
    Mensagem::mostra(QStringLiteral("O cartão ") + nomeRede + QStringLiteral(", não localizdo no banco de dados."),
                     QString::fromUtf8(avisoSuporteCartao), Mensagem::Icone::Aviso);
    // The sale goes on with the lowest card code, which belongs to another network than the one
    // asked for; the log entry and the warning above are what tell the user.
    Consulta primeiro(conexao);
    const QVariant codigo = primeiro.sql(QStringLiteral("SELECT MIN(cdPessoa) FROM Cartao")).execEscalar();
    if (!codigo.isNull()) return codigo.toInt();
    Mensagem::mostra(QStringLiteral("Cartões não cadastrados no banco de dados."),
                     QString::fromUtf8(avisoSuporteCartao), Mensagem::Icone::Erro);
    return 0;
}
