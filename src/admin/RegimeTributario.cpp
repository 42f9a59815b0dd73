/*
 * Moves the company from one tax regime to another by rewriting the tax data of products, fiscal
 * classifications and clients. The work is split in two: PerguntaAlteracaoRegime compares the
 * current regime in gTpEmpresa with the chosen one, asks the user twice and returns a plan, and
 * AlteraRegimeTributario carries that plan out. The conversions run inside one
 * PontoSalvamento::tenta call on the DModulo connection; each adds an audit entry and returns the
 * text that tells the user what changed. Which conversions run depends on both the old and the new
 * regime, and their order matters because later ones overwrite columns set by earlier ones.
 */
#include "admin/RegimeTributario.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/DataModulo.h"
#include "core/EstadoLogin.h"
#include "core/LogEventos.h"
#include "core/RelogioServidor.h"
#include "platform/Consulta.h"
#include "platform/Mensagens.h"
#include "platform/Transacao.h"

namespace {

// The PIS and COFINS situation texts the classifications receive: the
// first cut to its twenty characters as the shop's rows have always held it.
const QString kSituacaoOutras = QStringLiteral("99 - Outras Operaçõe");
const QString kSituacaoTributavel = QStringLiteral(
    "01 - OPERAÇÃO TRIBUTÁVEL - BASE DE CÁLCULO = VALOR DA OPERAÇÃO ALÍQUOTA NORMAL(CUMULATIVO/NÃO CUMULATIVO)");

const QString kOpcaoConfiguracao = QStringLiteral("14");

void executaRegime(const QString& sql)
{
    Consulta(DModulo->Conexao).sql(sql).exec();
}

// There is no WHERE, so every classification ends with the same text in both its PIS and COFINS
// columns, whatever it held before.
void situacoesDasClassificacoes(const QString& situacao)
{
    Consulta(DModulo->Conexao)
        .sql(QStringLiteral("UPDATE ClFiscal SET dsPis = :LEIPIS, dsCofins = :LEICOFINS"))
        .bind(QStringLiteral(":LEIPIS"), situacao)
        .bind(QStringLiteral(":LEICOFINS"), situacao)
        .exec();
}

// Rates are fixed figures of the law, written into the statement.
void aliquotasDasClassificacoes(const char* taxa, const char* pis, const char* cofins, bool soAsTributadas)
{
    QString sql = QStringLiteral("UPDATE ClFiscal SET vlTaxa = %1, nrPIS = %2, nrCOFINS = %3")
                      .arg(QLatin1String(taxa), QLatin1String(pis), QLatin1String(cofins));
    // Rows whose rate is zero stay at zero. With 9.25 replaced by 3.65, a row at 9.25 changes and
    // a row at 0 is left alone.
    if (soAsTributadas) sql += QStringLiteral(" WHERE vlTaxa > 0");
    executaRegime(sql);
}

// The products' situation codes: every code but the retention ones becomes
// `demais` with its margin zeroed (a product without a code too); each
// retention code becomes its counterpart and keeps its margin, which is
// what the messages tell the user.
void situacoesDosProdutos(const QStringList& retencoes, const QStringList& equivalentes, const QString& demais)
{
    // This sweep has to come before the loop below. Run afterwards, it would find the freshly
    // written counterparts, such as 0500, outside the retention list and turn them into `demais`.
    // The explicit IS NULL is needed because NOT IN is never true for a NULL code. Exactly three
    // retention codes are bound, so the list must hold three.
    Consulta(DModulo->Conexao)
        .sql(QStringLiteral("UPDATE Produto SET dsSituacaoTributaria = :demais, MVAST = 0 "
                            "WHERE dsSituacaoTributaria IS NULL OR dsSituacaoTributaria NOT IN (:r1, :r2, :r3)"))
        .bind(QStringLiteral(":demais"), demais)
        .bind(QStringLiteral(":r1"), retencoes.at(0))
        .bind(QStringLiteral(":r2"), retencoes.at(1))
        .bind(QStringLiteral(":r3"), retencoes.at(2))
        .exec();
    // Codes are paired by position, so `equivalentes` needs an entry for each retention code. Into
    // Simples, 060 becomes 0500 with its MVAST kept, while 010 has already become 0102 with MVAST
    // 0.
    for (int i = 0; i < retencoes.size(); ++i)
        Consulta(DModulo->Conexao)
            .sql(QStringLiteral("UPDATE Produto SET dsSituacaoTributaria = :nova WHERE dsSituacaoTributaria = :antiga"))
            .bind(QStringLiteral(":nova"), equivalentes.at(i))
            .bind(QStringLiteral(":antiga"), retencoes.at(i))
            .exec();
}

void auditaConversao(const QString& evento)
{
    SalvaLogEventos(evento, PegaDatabanco(), pegaHoraBanco(), QString(), QString(), 0, gCodigoUsuario.texto().toInt(),
                    kOpcaoConfiguracao);
}

// The two lists are parallel: the same index holds the same retention case in each notation, and
// both directions of the conversion use them. Reordering one alone would swap codes.
const QStringList kRetencoesNormais = {QStringLiteral("060"), QStringLiteral("160"), QStringLiteral("260")};
const QStringList kRetencoesSimples = {QStringLiteral("0500"), QStringLiteral("1500"), QStringLiteral("2500")};

// Into Simples Nacional from any other regime.
QString converteParaSimples()
{
    situacoesDosProdutos(kRetencoesNormais, kRetencoesSimples, QStringLiteral("0102"));
    aliquotasDasClassificacoes("0", "0", "0", false);
    situacoesDasClassificacoes(kSituacaoOutras);
    auditaConversao(QStringLiteral("Alteração de Regime Tributário de (Pres. ou Real) p Simp."));
    return QStringLiteral(
        "Foram alterados os campos Pis e Cofins da tabela de Classificação Fiscal para zero.\n"
        "No cadastro de produtos o campo MVA foi alterado para zero nos produtos com Substituição Tributária "
        "EXCETO os com Retenção.\n"
        "E o campo CST de 060 para 0500, 160 para 1500, 260 para 2500, e os demais para 0102.");
}

// Out of Simples Nacional into any other regime.
QString converteDoSimples()
{
    situacoesDosProdutos(kRetencoesSimples, kRetencoesNormais, QStringLiteral("000"));
    situacoesDasClassificacoes(kSituacaoTributavel);
    auditaConversao(QStringLiteral("Alteração de Reg. Trib. de Simp. p (Pres. ou Real)"));
    return QStringLiteral(
        "Foram alterados para zero no cadastro de produtos o campo MVA para os produtos com Substituição "
        "Tributária EXCETO os com Retenção.\n"
        "Também o campo CST de 0500 para 060, 1500 para 160, 2500 para 260, e os demais para 000.\n"
        "Foi alterado para zero a alíquota para o crédito do Simples, visto que a empresa não pertence mais a "
        "esta Tributação.");
}

bool ehSimples(int regime) { return regime == RegimeSimplesNacional || regime == RegimeSimplesExcesso; }

// Into one of the two profit regimes: from the other profit regime only the
// taxed classifications change their rates; from a Simples regime every
// classification gets the code-01 texts and the rates.
void converteParaLucro(int antigo, int outroLucro, const char* taxa, const char* pis, const char* cofins)
{
    // The `vlTaxa > 0` filter works only between the profit regimes. Coming from a Simples regime,
    // whose conversion zeroes every rate, it would match nothing, so that branch updates all rows.
    // Any other old regime changes nothing here.
    if (antigo == outroLucro) {
        aliquotasDasClassificacoes(taxa, pis, cofins, true);
    } else if (ehSimples(antigo)) {
        situacoesDasClassificacoes(kSituacaoTributavel);
        aliquotasDasClassificacoes(taxa, pis, cofins, false);
    }
}

QString converteParaReal(int antigo)
{
    // The first figure is the sum of the other two: 1.65 + 7.60 = 9.25, just as 0.65 + 3.00 = 3.65
    // for the other profit regime.
    converteParaLucro(antigo, RegimeLucroPresumido, "9.25", "1.65", "7.60");
    auditaConversao(QStringLiteral("Alteração de Reg. Trib. de (Simp ou Pres) p Real"));
    return QStringLiteral("Foi alterado os campos Pis e Cofins da tabela de Classificação Fiscal para 1,65 e 7,60 "
                          "respectivamente.");
}

QString converteParaPresumido(int antigo)
{
    converteParaLucro(antigo, RegimeLucroReal, "3.65", "0.65", "3.00");
    auditaConversao(QStringLiteral("Alteração de Reg. Trib. de Simp. p Pres."));
    return QStringLiteral("Foi alterado os campos Pis e Cofins da tabela de Classificação Fiscal para 0,65 e 3,00 "
                          "respectivamente.");
}

// Product codes are left alone here. When the company comes from Simples Nacional,
// converteDoSimples has already changed them, and the code-01 texts it wrote are replaced here by
// the code-99 ones.
QString converteParaSimplesComExcesso()
{
    aliquotasDasClassificacoes("0", "0", "0", false);
    situacoesDasClassificacoes(kSituacaoOutras);
    auditaConversao(QStringLiteral("Alteração de Reg. Trib. de Simp. p Pres."));
    return QStringLiteral("Foi alterado os campos Pis e Cofins da tabela de Classificação Fiscal para 0,00 e 0,00 "
                          "respectivamente.");
}

}  // namespace

int RegimeDaLetra(const QString& letra)
{
    // The position in the string is the regime number (N gives 0, E gives 3), so the letters must
    // keep the order of the regime constants. The size test matters because indexOf finds an empty
    // string at 0 and "SR" at 1; both fall back to RegimeLucroPresumido, as does an unknown
    // letter.
    const int i = QStringLiteral("NSRE").indexOf(letra);
    return letra.size() == 1 && i >= 0 ? i : RegimeLucroPresumido;
}

PlanoRegimeTributario PerguntaAlteracaoRegime(int escolhido)
{
    const int antigo = RegimeDaLetra(gTpEmpresa);
    const bool regimeValido = escolhido >= RegimeLucroPresumido && escolhido <= RegimeSimplesExcesso;
    // No question is asked in these cases, and the plan still carries the chosen regime, which
    // AlteraRegimeTributario then returns without converting anything. A refusal below differs: it
    // puts the old regime in both fields, so the choice is dropped.
    if (gCampo_15 == "0" || antigo == escolhido || !regimeValido) return {antigo, escolhido, false};
    const PlanoRegimeTributario mantem{antigo, antigo, false};
    if (!Mensagem::confirma(QStringLiteral("Tem certeza que deseja alterar o Regime Tributário da Empresa? \n"
                                           "Esta alteração mudará os campos relativos a Tributação de todos seus "
                                           "produtos. Continuar a alteração?")))
        return mantem;
    if (Mensagem::mostra(QStringLiteral("Atenção"),
                         QStringLiteral("Esta alteração de Regime Tributário fará uma grande alteração nos seus "
                                        "cadastros, continuar?"),
                         Mensagem::Icone::Aviso, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
        != QMessageBox::Yes)
        return mantem;
    return {antigo, escolhido, true};
}

ResultadoRegimeTributario AlteraRegimeTributario(const PlanoRegimeTributario& plano)
{
    ResultadoRegimeTributario r;
    r.regime = plano.novo;
    if (!plano.converte || plano.antigo == plano.novo) return r;
    const int antigo = plano.antigo;
    const int novo = plano.novo;
    const bool convertido = PontoSalvamento::tenta(DModulo->Conexao, [&] {
        // each tested in this order, so that leaving Simples Nacional runs
        // the way out of it and then the way into the new regime
        if (novo == RegimeSimplesNacional) r.informacoes << converteParaSimples();
        if (antigo == RegimeSimplesNacional) {
            r.informacoes << converteDoSimples();
            // Only a flag for the caller; none of the statements run here writes the Simples
            // credit rate.
            r.zeraCreditoSimples = true;
        }
        if (novo == RegimeLucroReal) r.informacoes << converteParaReal(antigo);
        if (novo == RegimeLucroPresumido) r.informacoes << converteParaPresumido(antigo);
        if (novo == RegimeSimplesExcesso) r.informacoes << converteParaSimplesComExcesso();
        // Runs for every conversion, whichever pair of regimes is involved, and resets all
        // clients.
        executaRegime(QStringLiteral("UPDATE Cliente SET dsIsento = '0'"));
    });
    if (!convertido) {
        // The attempt may have collected messages or set the credit flag before failing, so the
        // result is rebuilt from scratch and reports the old regime with a warning.
        r = ResultadoRegimeTributario{};
        r.regime = antigo;
        r.aviso = QStringLiteral("Não foi possível alterar o campo Regime Tributário!");
    }
    return r;
}
