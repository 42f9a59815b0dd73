// The invoice total and the small tax rules of the item computation: the
// situation codes with substitution, the interstate and freight rates, the
// PIS/COFINS codes of returns and transfers.
#include "products/CalculoItensNota.h"

#include "core/ConfiguracaoSnapshot.h"
#include "platform/Datas.h"
#include "platform/Erros.h"
#include "products/NumerosNota.h"

#include <algorithm>

using NumerosNota::formata;
using NumerosNota::le;
using NumerosNota::leEstrito;

namespace {

// The first digit of the item's CFOP, 0 when it is not a digit.
int digitoCfop(const QString& cfop)
{
    const QString d = cfop.trimmed().left(1);
    // A blank CFOP leaves d empty, so the size test has to come before d[0].
    return d.size() == 1 && d[0].isDigit() ? d[0].digitValue() : 0;
}

}  // namespace

// Reads the code without its origin digit, so one list serves both the two-digit and three-digit
// codes: "060" gives 60 and "0500" gives 500.
bool TCalculoItensNota::CstComSubstituicao(const QString& cst)
{
    static const int kComSubstituicao[] = {10, 30, 60, 70, 90, 201, 202, 203, 500, 900};
    const int codigo = NumerosNota::inteiroEstrito(cst.mid(1, 3).trimmed());
    return std::find(std::begin(kComSubstituicao), std::end(kComSubstituicao), codigo) != std::end(kComSubstituicao);
}

// The return rate typed by the user wins while its field is enabled. Otherwise the customer's
// state decides: AliquotaIcms outside the issuer's state, AliquotaInterna within it.
Moeda TCalculoItensNota::AliquotaIcmsFrete() const
{
    if (EdtIcmsDevolucao.habilitado) return le(EdtIcmsDevolucao.texto);
    return CbxEstado != gDsUf.texto() ? AliquotaIcms : AliquotaInterna;
}

// The origin digit is tested first: 1, 2, 3 or 8 gives 4% whatever the states. Otherwise SP to BA
// gives 7%, while BA to SP and SP to RJ give 12%. The two states are not compared for equality;
// ObservacoesPartilhaIcms calls this only after PartilhaAplicavel has ruled out the issuer's own
// state.
Moeda TCalculoItensNota::AliquotaInterestadual(const QString& ufDestino, const QString& ufOrigem, const QString& cst)
{
    const QString origem = cst.left(1);
    if (origem == u'1' || origem == u'2' || origem == u'3' || origem == u'8') return Moeda::inteiro(4);
    if (UfGrupoNorteNordeste(ufOrigem)) return Moeda::inteiro(12);
    return UfGrupoNorteNordeste(ufDestino) ? Moeda::inteiro(7) : Moeda::inteiro(12);
}

// Besides the North and Northeast the group holds ES, DF, GO, MT and MS. The match is exact, so a
// lower-case or padded state falls outside it.
bool TCalculoItensNota::UfGrupoNorteNordeste(const QString& uf)
{
    static const QStringList kGrupo = {"AL", "BA", "CE", "MA", "PB", "PI", "PE", "RN", "SE", "AC", "AP",
                                       "AM", "PA", "RO", "RR", "TO", "ES", "DF", "GO", "MT", "MS"};
    return kGrupo.contains(uf);
}

// Overwrites the AliquotaIcms that AliquotaIcmsFrete returns for other states, so the order of the
// two calls matters.
void TCalculoItensNota::CarregaAliquotaIcmsDestino() { AliquotaIcms = AliquotaInternaUf(CbxEstado); }

// An empty code keeps the row's PIS and COFINS codes, but the base and both rates are zeroed all
// the same.
void TCalculoItensNota::zeraPisCofins(int linha, const QString& codigo)
{
    if (!codigo.isEmpty()) celula(linha, ColNota::CstPis) = celula(linha, ColNota::CstCofins) = codigo;
    for (int c : {ColNota::BasePisCofins, ColNota::AliqPis, ColNota::AliqCofins})
        celula(linha, c) = QStringLiteral("0,00");
}

// Chooses by company regime, then by operation (1, 2 or 7), and for 7 also by the first digit of
// the row's CFOP. Other regimes and operations leave the row untouched.
void TCalculoItensNota::AjustaCstPisCofins(int natureza, int linha)
{
    const QString regime = gTpEmpresa;
    const int cfop = digitoCfop(celula(linha, ColNota::Cfop));
    const bool saida = cfop >= 4 && cfop <= 6;
    if (regime == QStringLiteral("R")) {
        if (natureza == 1) {
            // The COFINS code alone decides, and the result is written to PIS as well. Codes 01 to
            // 03 become 50 and keep their base and rates; "06" becomes "73" with both zeroed; a
            // code in neither group stays. Running it again changes nothing, as no resulting code
            // is itself converted.
            const QString cofins = celula(linha, ColNota::CstCofins);
            static const QHash<QString, QString> kDevolucaoZerada = {
                {"04", "73"}, {"06", "73"}, {"05", "75"}, {"07", "71"}, {"08", "74"}, {"09", "72"}};
            if (cofins == QStringLiteral("01") || cofins == QStringLiteral("02") || cofins == QStringLiteral("03"))
                celula(linha, ColNota::CstPis) = celula(linha, ColNota::CstCofins) = QStringLiteral("50");
            else if (kDevolucaoZerada.contains(cofins))
                zeraPisCofins(linha, kDevolucaoZerada.value(cofins));
        } else if (natureza == 2 || (natureza == 7 && saida)) {
            zeraPisCofins(linha, QStringLiteral("49"));
        }
    } else if (regime == QStringLiteral("N")) {
        // For operation 7 an incoming CFOP gives 98 and an outgoing one 49. With any other first
        // digit the codes stay and only the amounts are cleared.
        if (natureza == 1) zeraPisCofins(linha, QStringLiteral("99"));
        else if (natureza == 2) zeraPisCofins(linha, QStringLiteral("49"));
        else if (natureza == 7)
            zeraPisCofins(linha, cfop >= 1 && cfop <= 3 ? QStringLiteral("98")
                                 : saida                ? QStringLiteral("49")
                                                        : QString());
    } else if (regime == QStringLiteral("E") || regime == QStringLiteral("S")) {
        // Here operation 7 makes no difference between incoming and outgoing: digits 1 to 6 all
        // give 99.
        if (natureza == 1 || natureza == 2) zeraPisCofins(linha, QStringLiteral("99"));
        else if (natureza == 7) zeraPisCofins(linha, cfop >= 1 && cfop <= 6 ? QStringLiteral("99") : QString());
    }
}

// The customers are fixed in the code: the range 1475 to 1482, both ends included, plus the list.
bool TCalculoItensNota::ClienteSemIcmsSt(const QString& codigo)
{
    const int c = NumerosNota::inteiroEstrito(codigo);
    static const int kSemIcmsSt[] = {97, 98, 99, 181, 293, 294, 349, 350, 909, 911, 1473, 1503, 1505};
    return (c >= 1475 && c <= 1482)
           || std::find(std::begin(kSemIcmsSt), std::end(kSemIcmsSt), c) != std::end(kSemIcmsSt);
}

// Recomputes the invoice total from the rows and the tax, freight and expense fields, and replaces
// EdtTotal without reading its old value. Rows of a type other than "I" or "S" enter neither sum.
void TCalculoItensNota::CalculaTotalNota()
{
    TotalProdutos = TotalServicos = Moeda();
    for (int linha = 1; temProduto(linha); ++linha) {
        const QString tipo = celula(linha, ColNota::Tipo);
        if (tipo == u'I') TotalProdutos += leEstrito(celula(linha, ColNota::Total));
        else if (tipo == u'S') TotalServicos += leEstrito(celula(linha, ColNota::Total));
    }
    // Turns the discount amount into a percentage of the products: 10,00 on 200,00 gives 5.
    // Without a positive product total it is zero, which also avoids dividing by zero.
    PercDesconto = ValorDesconto + TotalProdutos <= Moeda() || TotalProdutos <= Moeda()
                       ? Moeda()
                       : (ValorDesconto * 100).divide(TotalProdutos);

    const Moeda ipi = leEstrito(EdtTotalIpi.texto), ii = leEstrito(edtvlII.texto), st = leEstrito(EdtIcmsSub.texto);
    Moeda total;
    // Any value but a single space takes the percentage from EdtDesconto and applies it to
    // products and services. Otherwise the computed percentage is written into that field and
    // taken off the products only. With products 200,00, services 100,00 and 5%, that is 285,00
    // against 290,00 before taxes.
    if (gDescontoOs != " ") {
        const Moeda desconto = leEstrito(EdtDesconto.texto);
        total = TotalProdutos - NumerosNota::percentual(TotalProdutos, desconto) + TotalServicos
                - NumerosNota::percentual(TotalServicos, desconto) + ipi + ii + st;
    } else {
        EdtDesconto.texto = formata(PercDesconto);
        total = ipi + TotalProdutos - NumerosNota::percentual(TotalProdutos, PercDesconto) + ii + st;
        // In this branch "1" keeps the services out of the invoice total.
        if (gCampo_15 != "1") total += TotalServicos;
    }
    // Freight type 3 adds only the accessory expenses, 0 to 2 add the freight too, and other
    // values add neither.
    if (RGFrete == 3) total += leEstrito(EdtvlDespAcess.texto);
    else if (RGFrete >= 0 && RGFrete <= 2) total += leEstrito(EdtVlFrete.texto) + leEstrito(EdtvlDespAcess.texto);
    EdtTotal.texto = formata(total);
}

// Two customers leave at once with EdtTotal unchanged. Type 7 keeps the total built from
// EdtSubTotal; for the other types the final figure is the one CalculaTotalNota writes from the
// rows.
void TCalculoItensNota::CalculaTotalComDesconto()
{
    if (clienteEh("VOSKEM") || clienteEh("BALSERIN")) return;
    const Moeda subTotal = leEstrito(EdtSubTotal.texto);
    if (subTotal <= Moeda()) {
        EdtTotal.texto = QStringLiteral("0,00");
    } else {
        EdtTotal.texto = formata(subTotal - NumerosNota::percentual(subTotal, gPercentualDesconto)
                                 + leEstrito(EdtIcmsSub.texto) + leEstrito(EdtTotalIpi.texto)
                                 + leEstrito(EdtvlDespAcess.texto) + leEstrito(edtvlII.texto)
                                 + leEstrito(EdtVlFrete.texto));
    }
    if (RgTipo == 7) return;
    EdtTotal.texto = formata(leEstrito(EdtTotal.texto) + leEstrito(EdtBaseCalculoISS.texto));
    CalculaTotalNota();
}

// Unlike the temProduto loops it goes through the whole grid, so rows after a gap count too. It
// also refreshes the label.
int TCalculoItensNota::ContaItensDigitados()
{
    int n = 0;
    // The size test protects the cell access on rows that are shorter than the Tipo column.
    for (int linha = 1; linha < SgDados.size(); ++linha)
        if (SgDados[linha].size() > ColNota::Tipo && !SgDados[linha][ColNota::Tipo].isEmpty()) ++n;
    lblQtdItens = QStringLiteral("Itens digitados: ") + QString::number(n);
    return n;
}

// The rates are fractions, hence vezes and not percentual. On 1000,00 the result is 170,00 without
// resale; with resale it is 40,00 for codes 130, 230 and 330 and 120,00 for the rest. Codes 40 and
// 41 after the origin digit give zero.
Moeda TCalculoItensNota::IcmsProprioSubstituicao(const QString& cst, bool revenda, Moeda valor)
{
    const QString c = cst.mid(1, 2);
    if (c == QStringLiteral("40") || c == QStringLiteral("41")) return Moeda();
    Moeda taxa = Moeda::deDecimos(1700);  // 0,17
    if (revenda)
        taxa = cst == QStringLiteral("130") || cst == QStringLiteral("230") || cst == QStringLiteral("330")
                   ? Moeda::deDecimos(400)
                   : Moeda::deDecimos(1200);
    return valor.vezes(taxa);
}

// Gives the destination's share by the year of the date; years before 2016 also get 40. From 2019
// on it is 100, which leaves the origin nothing beyond rounding. A text that is not a date throws,
// so the caller gets no share at all.
Moeda TCalculoItensNota::PercentualPartilhaDestino(const QString& data)
{
    const QDate d = Datas::deTexto(data);
    if (!d.isValid()) throw Erro(QStringLiteral("\"%1\" não é uma data válida.").arg(data));
    if (d.year() <= 2016) return Moeda::inteiro(40);
    if (d.year() == 2017) return Moeda::inteiro(60);
    if (d.year() == 2018) return Moeda::inteiro(80);
    return Moeda::inteiro(100);
}
