// The invoice's additional data ("dados adicionais"): the texts of the
// situation codes and NCMs with their macros, the legal notices, the lines of
// single installations, the coupons covered, and the interstate ICMS
// difference for final consumers with the poverty fund.
#include "products/CalculoItensNota.h"

#include "core/ArquivosEstacao.h"
#include "core/ConfiguracaoSnapshot.h"
#include "core/EstadoLogin.h"
#include "products/NumerosNota.h"

#include <QSet>
#include <algorithm>
#include <optional>

using NumerosNota::formata;
using NumerosNota::le;

namespace {

// Caps the rows whose texts reach the notes and the number of codes TotalizaPorCst keeps. The
// loops that add up amounts have no such cap.
constexpr int kLinhasObservadas = 200;

}  // namespace

// Adds the Total of the rows whose code after the origin digit is 101 or 201 ("0101" gives "101")
// and takes gBsCalcIcmsSubst percent of it. The result fills macro @7, and the rate itself fills
// @8.
Moeda TCalculoItensNota::creditoSimplesNacional() const
{
    Moeda base;
    // Rows count from 1 and the walk stops at the first row without a product, so rows behind a
    // gap are not seen. The other temProduto loops work the same way.
    for (int linha = 1; temProduto(linha); ++linha) {
        const QStringList& l = SgDados[linha];
        const QString situacao = l.value(ColNota::Situacao);
        if (situacao.trimmed().isEmpty()) continue;
        const QString csosn = situacao.mid(1, 3);
        if (csosn == QStringLiteral("101") || csosn == QStringLiteral("201")) base += le(l.value(ColNota::Total));
    }
    return NumerosNota::percentual(base, Moeda::deDouble(gBsCalcIcmsSubst));
}

void TCalculoItensNota::MontaObservacoesNota()
{
    // With "0" the notes already in EdtObs1 stay as they are, because this return comes before the
    // clear.
    if (gCampo_15 == "0") return;
    // Clearing before the product test leaves an invoice without items with empty notes, and keeps
    // a second run from doubling the lines. It also drops what ObservacoesNcm appended, so that
    // method has to run after this one.
    EdtObs1.clear();
    if (!temProduto(1)) return;

    QSet<QString> vistas;
    QSet<int> primeiras;  // the first row of each situation code
    for (int linha = 1; temProduto(linha); ++linha) {
        const QString situacao = celula(linha, ColNota::Situacao);
        // Codes are compared untrimmed. Only the first row of a code can give its text; if that
        // text is blank, later rows with the same code do not replace it.
        if (situacao.trimmed().isEmpty() || vistas.contains(situacao)) continue;
        vistas.insert(situacao);
        primeiras.insert(linha);
    }
    const Moeda credito = creditoSimplesNacional();
    // Must run before the loop below, which reads the totals through TotalDoCst for macro @6.
    TotalizaPorCst();
    for (int linha = 1; linha <= kLinhasObservadas && temProduto(linha); ++linha) {
        const QString texto = celula(linha, ColNota::TextoSituacao);
        if (!primeiras.contains(linha) || texto.trimmed().isEmpty() || CbxNatureza != 0) continue;
        QString linhaObs = texto;
        const qsizetype at = linhaObs.indexOf(QStringLiteral("@6"), 0, Qt::CaseInsensitive);
        // @6 depends on the row's own code, so it is filled here and not with the invoice-wide
        // macros further down. Only its first occurrence in a text is replaced. Two rows of one
        // code, 2 x 10,00 and 1 x 5,00, put 25,00 in its place.
        if (at >= 0) linhaObs.replace(at, 2, TotalDoCst(celula(linha, ColNota::Situacao)));
        // Compared after @6 is filled: two codes with the same text and the same amount share one
        // line, while different amounts keep both.
        if (!EdtObs1.contains(linhaObs)) EdtObs1 << linhaObs;
    }

    // The macros are replaced once the situation texts are in and before the notices are added.
    // Lines appended from here on, the configured ones included, therefore keep any @ sequence
    // literally.
    SubstituiMacroObservacao(QStringLiteral("@1"), formata(le(EdtTotal.texto)));
    SubstituiMacroObservacao(QStringLiteral("@2"), formata(le(EdtValorIcms.texto)));
    SubstituiMacroObservacao(QStringLiteral("@3"), formata(le(EdtSubTotal.texto)));
    SubstituiMacroObservacao(QStringLiteral("@4"), formata(le(EdtTotalIpi.texto)));
    SubstituiMacroObservacao(QStringLiteral("@5"), formata(le(EdtBaseCalculoICMS.texto)));
    SubstituiMacroObservacao(QStringLiteral("@7"), formata(credito));
    SubstituiMacroObservacao(QStringLiteral("@8"), NumerosNota::simples(Moeda::deDouble(gBsCalcIcmsSubst)));
    // EdtDesconto is read as a percentage, not an amount: a total of 200,00 with a discount of 5
    // shows 10,00.
    SubstituiMacroObservacao(QStringLiteral("@9"),
                             formata(NumerosNota::percentual(le(EdtTotal.texto), le(EdtDesconto.texto))));

    const QString inscricao = EdtIERG.trimmed();
    // Needs a customer in the issuer's own state with a real state registration (neither blank nor
    // "ISENTO"), a freight above zero and operation 0.
    if (CbxEstado == gUfEmitente && !inscricao.isEmpty() && inscricao.toUpper() != QStringLiteral("ISENTO")
        && le(EdtVlFrete.texto) > Moeda() && CbxNatureza == 0)
        EdtObs1 << QStringLiteral("Frete isento conforme Tabela I, anexo I, Item 25 RICMS/SE");
    const QString loja = gNmEmpresa.texto().toUpper();
    // The first company gets this line under any gTpEmpresa. The second is left out even when its
    // type is "S".
    if (loja == QStringLiteral("TORBELIM") || (gTpEmpresa == "S" && loja != QStringLiteral("MORVELANTE")))
        EdtObs1 << QStringLiteral(
            "Documento emitido por ME ou EPP optante pelo Simples Nacional não gera direito a crédito fiscal de IPI");
    if ((clienteEh("GOLVENTE") || FlagEmpresaNota == QStringLiteral("GOLVENTE")) && CbxNatureza != 7) {
        // The installation's tax agreement and bank account.
        for (const char* chave : {"Golvente1", "Golvente2"}) {
            const QString texto = LeIni(QStringLiteral("OBS_NOTA"), QString::fromLatin1(chave), QString());
            if (!texto.trimmed().isEmpty()) EdtObs1 << texto;
        }
        EdtObs1 << QStringLiteral("Vendedor: ") + EdtVendedor + QStringLiteral(" - ") + QStringLiteral("Pedido: ")
                       + EdtPedido;
    }
    if (clienteEh("GOLVENTE")) {
        if (!NumeroPedido.isEmpty()) CarregaComplementoPedido();
        if (CbxNatureza == 7) {
            EdtObs1 << QStringLiteral("TRANSFERENCIA PARA DEPOSITO FECHADO CONF. ART. 549 - NÃO INCIDÊNCIA DO ICMS, "
                                      "CONF.ART. 2º ITEM XI DO RICMS/SE");
            if (!NotaReferencia.isEmpty())
                EdtObs1 << QStringLiteral("NF. ") + NotaReferencia + QStringLiteral(" FORN. ") + FornecedorReferencia;
        }
    }
    if (RgTipo == 0) {
        EdtObs1 << QStringLiteral("Impostos pagos no (s) cupom (s) fiscal (s) de nr. ");
        // One line per coupon. std::as_const keeps the range loop from detaching the shared Qt
        // container.
        for (const QString& cupom : std::as_const(CuponsNota)) EdtObs1 << cupom + u' ';
    }
    if (CbxNatureza == 4 && clienteEh("MOSKARDO"))
        EdtObs1 << QStringLiteral("Conforme o artigo 10 paragráfo 1º, material para conserto é isento de ICMS");
    if (clienteEh("DUMPREL")) EdtObs1 << QStringLiteral("Optante pelo simples nos impostos federais");
    if (clienteEh("BALSERIN") && CbxEstado == QStringLiteral("BA")) {
        for (int linha = 1; temProduto(linha); ++linha) {
            // A single marked row with code 40 after the origin digit ("040") is enough, and the
            // break keeps the notice from repeating for each such row.
            if (celula(linha, ColNota::MarcaIsencaoDH) == u'1' && celula(linha, ColNota::Situacao).mid(1, 2) == u"40") {
                EdtObs1 << QStringLiteral("Mercadoria isenta conforme Anexo I tabela II item 40 nota 4 do RICMS. "
                                          "Decreto 29.355/2013.");
                break;
            }
        }
    }
    // Comes last so that the sharing amounts close the notes, after the macro replacement has
    // already finished.
    ObservacoesPartilhaIcms();
}

// Changes the lines in place, replacing each occurrence in every line and ignoring case. It
// reaches only lines already in EdtObs1 when it is called.
void TCalculoItensNota::SubstituiMacroObservacao(const QString& macro, const QString& valor)
{
    for (QString& linha : EdtObs1) linha.replace(macro, valor, Qt::CaseInsensitive);
}

// Starts each code of codigosSituacao() at zero and then adds quantity times unit price, row by
// row. A row whose code is not in that list is counted nowhere. Unitario is the price used, not
// the UnitarioDesconto column that the ICMS sharing reads.
void TCalculoItensNota::TotalizaPorCst()
{
    m_totaisCst.clear();
    const QStringList codigos = codigosSituacao();
    for (const QString& c : codigos) {
        if (m_totaisCst.size() == kLinhasObservadas) break;
        m_totaisCst.append({c, formata(Moeda())});
    }
    for (int linha = 1; temProduto(linha); ++linha) {
        const QString situacao = celula(linha, ColNota::Situacao);
        if (situacao.trimmed().isEmpty()) continue;
        const Moeda valor = NumerosNota::leEstrito(celula(linha, ColNota::Quantidade))
                                .vezes(NumerosNota::leEstrito(celula(linha, ColNota::Unitario)));
        // The total is held as formatted text, so each addition reads it back and formats it
        // again; formata and le must stay inverse to each other.
        for (TotalCst& t : m_totaisCst)
            if (t.cst == situacao) t.total = formata(le(t.total) + valor);
    }
}

// A code without an entry gives an empty string, which makes @6 disappear from the text. Valid
// only after TotalizaPorCst has filled the list.
QString TCalculoItensNota::TotalDoCst(const QString& cst) const
{
    for (const TotalCst& t : m_totaisCst)
        if (t.cst == cst) return t.total;
    return QString();
}

// Appends the NCM texts without clearing EdtObs1, so a second call without MontaObservacoesNota in
// between adds them again. Macros in these texts are not replaced.
void TCalculoItensNota::ObservacoesNcm()
{
    if (gCampo_15 == "0" || !temProduto(1)) return;
    struct Tncm {
        int codigo;
        QString ncm;
        // QList::contains below needs this comparison; code and NCM must both match.
        bool operator==(const Tncm&) const = default;
    };
    QList<Tncm> vistos;
    QSet<int> comPar;
    for (int linha = 1; temProduto(linha) && linha <= kLinhasObservadas; ++linha) {
        const QString ncm = celula(linha, ColNota::Ncm);
        if (ncm.trimmed().isEmpty()) continue;
        bool ok = false;
        const int codigo = celula(linha, ColNota::CodigoNcm).trimmed().toInt(&ok);
        // A code that is blank or not a number counts as 0, so such rows are told apart by their
        // NCM alone.
        const Tncm par{ok ? codigo : 0, ncm};
        if (vistos.contains(par)) continue;
        vistos.append(par);
        comPar.insert(linha);
    }
    for (int linha = 1; linha <= kLinhasObservadas && temProduto(linha); ++linha) {
        const QString texto = celula(linha, ColNota::TextoNcm);
        // Only the first row of each pair is asked for its text. The texts themselves are not
        // compared, so two pairs with the same text give two lines.
        if (comPar.contains(linha) && !texto.trimmed().isEmpty() && CbxNatureza == 0) EdtObs1 << texto;
    }
}

// Types 0, 1 and 4 go straight to the state test. The others also need an outgoing CFOP, first
// digit 4 to 6: "6102" passes, "2202" does not. The customer must then be in another state and not
// in "EX".
bool TCalculoItensNota::PartilhaAplicavel() const
{
    if (RgTipo != 0 && RgTipo != 1 && RgTipo != 4) {
        const int digito = NumerosNota::inteiroEstrito(EdtCFOP.left(1));
        if (digito < 4 || digito > 6) return false;
    }
    return CbxEstado != gDsUf.texto() && CbxEstado != QStringLiteral("EX");
}

// For each row, takes the difference between the destination's internal ICMS and the interstate
// ICMS and splits it between the two states. With a base of 1000,00, 18% internal, 7% interstate
// and a 40% share, the difference is 110,00: 44,00 to the destination and 66,00 to the origin. If
// sharing does not apply, the totals stay zero and no line is written.
void TCalculoItensNota::ObservacoesPartilhaIcms()
{
    Moeda totalOrigem, totalDestino, totalFcp;
    if (PartilhaAplicavel()) {
        // The recipient and its state are the same for every row.
        const bool destinatarioContribuinte =
            IndicadorIeDestinatario(EdtCdCliente.trimmed().toInt()) != 1 && !EdtIERG.trimmed().isEmpty();
        const Moeda aliqDestino = AliquotaInternaUf(CbxEstado);
        const Moeda aliqFcp = AliquotaFcpUf(CbxEstado);
        // PercentualPartilhaDestino throws on an invalid date. Reading it late means an invoice
        // with no row to share does not depend on gDataSistema.
        std::optional<Moeda> percDestino;  // read at the first row that shares
        QList<int> codigos;
        // Gathers the product codes first so that the poverty fund flags are fetched in one call
        // instead of one per row.
        for (int linha = 1; temProduto(linha); ++linha) codigos << celula(linha, ColNota::Produto).trimmed().toInt();
        const QHash<int, bool> comFcp = produtosComFcp(codigos);
        static const int kComPartilha[] = {0, 20, 40, 41, 60, 102, 103, 300, 400, 500};
        const bool semIsentas = clienteEh("FENTRAVO") || clienteEh("QUORVIL");

        // Ends at the first service row instead of skipping it, so goods placed after a service
        // are not shared.
        for (int linha = 1; temProduto(linha) && celula(linha, ColNota::Tipo) != u'S'; ++linha) {
            if (destinatarioContribuinte) continue;
            const QString situacao = celula(linha, ColNota::Situacao);
            // Looked up per row because the origin digit of the situation code can change the
            // rate.
            const Moeda aliqInter = AliquotaInterestadual(CbxEstado, gDsUf, situacao);
            Moeda valor = NumerosNota::arredonda(le(celula(linha, ColNota::Quantidade))
                                                     .vezes(le(celula(linha, ColNota::UnitarioDesconto))));
            // Drops the origin digit, so "000" gives 0, "040" gives 40 and "0102" gives 102. Codes
            // outside kComPartilha have their value set to zero and leave at the test below.
            const int codigo = NumerosNota::inteiroEstrito(situacao.mid(1, 3));
            if (std::find(std::begin(kComPartilha), std::end(kComPartilha), codigo) == std::end(kComPartilha)
                || (semIsentas && codigo == 40))
                valor = Moeda();
            if (valor <= Moeda()) continue;

            Moeda base = valor;
            // ICMS on freight brings both freight and other expenses into the base; otherwise ICMS
            // on expenses brings in the expenses alone. For goods of 100,00, freight 10,00 and
            // expenses 5,00, the base is 115,00, 105,00 or, with neither, 100,00.
            if (le(celula(linha, ColNota::IcmsFrete)) > Moeda())
                base += le(celula(linha, ColNota::Frete)) + le(celula(linha, ColNota::OutrasDespesas));
            else if (le(celula(linha, ColNota::IcmsDespesas)) > Moeda())
                base += le(celula(linha, ColNota::OutrasDespesas));
            const bool fcp = comFcp.value(celula(linha, ColNota::Produto).trimmed().toInt());
            totalFcp += fcp ? NumerosNota::arredonda(NumerosNota::percentual(base, aliqFcp)) : Moeda();
            const Moeda icmsDestino = NumerosNota::percentual(base, aliqDestino);
            // The fund and the destination ICMS use the base before this rounding, the interstate
            // ICMS uses it after. Moving this line can shift cents in the totals.
            base = NumerosNota::arredonda(base);
            const Moeda diferenca = icmsDestino - NumerosNota::percentual(base, aliqInter);
            if (!percDestino) percDestino = PercentualPartilhaDestino(gDataSistema);
            const Moeda parteDestino = NumerosNota::arredonda(NumerosNota::percentual(diferenca, *percDestino));
            totalDestino += parteDestino;
            // The origin receives what is left of the difference, not a percentage of its own, so
            // the two parts add up to it apart from rounding. A negative difference lowers both
            // totals.
            totalOrigem += NumerosNota::arredonda(diferenca - parteDestino);
        }
    }
    if (totalOrigem > Moeda())
        EdtObs1 << QStringLiteral("Valor total do ICMS Interestadual para a UF de origem: ") + formata(totalOrigem);
    if (totalDestino > Moeda())
        EdtObs1 << QStringLiteral("Valor total do ICMS Interestadual para a UF de destino: ") + formata(totalDestino);
    if (totalFcp > Moeda()) EdtObs1 << QStringLiteral("Valor do Fundo de Combate a Pobreza: ") + formata(totalFcp);
}
