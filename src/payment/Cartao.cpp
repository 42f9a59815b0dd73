/*
 * Turns a card's transaction type into its kind, code and text, and splits the card's amount into
 * dated instalments with their fees. The type stays text and is parsed at each use, with a
 * fallback in each method for text that is no number. gerarParcelas reads the amount, the fee
 * percentage, the settlement days and the card's system name, so these must be set before it runs.
 * It takes its dates from datasVencimentoCartao and appends to the card's list without emptying
 * it, so a second call adds a second schedule.
 */
#include "payment/Cartao.h"

#include "payment/CalendarioUtil.h"

#include <cstdint>
#include <optional>

namespace {

// Outer blanks and leading zeros are accepted, so " 01 " is 1. Bad text gives no value rather than
// 0, because 0 is itself a type in the table below.
std::optional<int> tipoTransacaoComoNumero(const QString& texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

bool ehDebito(int tipo)
{
    return tipo >= 20 && tipo <= 25;
}

struct TextoTipoTransacao {
    int codigo;
    const char* texto;
};

const TextoTipoTransacao textosTiposTransacao[] = {
    {0, "Administrativas – Outras (Reimpressão, Iniciação de Terminal etc.)"},
    {1, "Administrativa – Fechamento/Transmissão de Lote"},
    {10, "Cartão de Crédito à Vista"},
    {11, "Cartão de Crédito Parcelado pelo Estabelecimento"},
    {12, "Cartão de Crédito Parcelado pela Administradora"},
    {13, "Pré-Autorização com Cartão de Crédito"},
    {20, "Cartão de Débito à Vista"},
    {21, "Cartão de Débito Pré-Datado"},
    {22, "Cartão de Débito Parcelada"},
    {23, "Cartão de Débito à Vista Forçada"},
    {24, "Cartão de Débito Pré-Datado Forçada"},
    {25, "Cartão de Débito Pré-Datado sem Garantia"},
    {30, "Outros Cartões"},
    {40, "CDC"},
    {41, "Consulta CDC"},
    {50, "Convênio"},
    {60, "Voucher"},
    {70, "Consulta Cheque"},
    {71, "Garantia de Cheque"},
    {99, "Outras"},
};

// numerador / divisor to the nearest integer, halves away from zero.
int64_t divideArredondando(__int128 numerador, __int128 divisor)
{
    const bool negativo = (numerador < 0) != (divisor < 0);
    // The signs come off before the division so that halves move away from zero on both sides: -7
    // / 2 is worked as 7 / 2, quotient 3, remainder 1, doubled 2, which rounds up to 4 and returns
    // -4.
    if (numerador < 0) numerador = -numerador;
    if (divisor < 0) divisor = -divisor;
    __int128 q = numerador / divisor;
    if ((numerador % divisor) * 2 >= divisor) ++q;
    return int64_t(negativo ? -q : q);
}

constexpr int64_t decimosPorCentavo = Moeda::Escala / 100;

// A percentage of an amount, computed exactly and rounded once to the cent:
// rounding to four decimals first would turn 0,00495 into 0,01.
Moeda percentualAoCentavo(Moeda valor, Moeda pct)
{
    // Both factors carry Escala and the percentage a further 100, so the divisor below leaves
    // whole cents. 2,5 % of 33,33 is 0,83325 and comes out as 0,83.
    const __int128 produto = __int128(valor.decimos()) * pct.decimos();
    const __int128 porCentavo = __int128(100) * Moeda::Escala * decimosPorCentavo;
    return Moeda::deDecimos(divideArredondando(produto, porCentavo) * decimosPorCentavo);
}

bool cartaoAbsorveNaUltima(const QString& nomeCartao)
{
    return nomeCartao == u"BANESE" || nomeCartao == u"BANESECARD";
}

}  // namespace

QString TCartao::getTipoPagamentoCartao(const QString& tipoRetornado)
{
    const int tipo = tipoTransacaoComoNumero(tipoRetornado).value_or(10);
    if (tipo == 11) return QStringLiteral("Parc. Loja");
    if (tipo == 12) return QStringLiteral("Parc. ADM");
    if (ehDebito(tipo)) return QStringLiteral("Débito");
    return QStringLiteral("Crédito Vencimento");
}

int TCartao::getCodigoTipoCartao() const
{
    const int tipo = tipoTransacaoComoNumero(tipoTransacao).value_or(-1);
    if (tipo == 11) return 3;
    if (tipo == 12) return 4;
    if (ehDebito(tipo)) return 2;
    return 1;
}

QString TCartao::DescricaoTipoTransacao() const
{
    if (const std::optional<int> tipo = tipoTransacaoComoNumero(tipoTransacao)) {
        for (const TextoTipoTransacao& t : textosTiposTransacao)
            if (t.codigo == *tipo) return QString::fromUtf8(t.texto);
    }
    return TipoPagamentoSistema;
}

// Instalments can share a day when the term is short: with 1 day from a Friday, the first three
// all land on Monday, or on the next business day if Monday is a holiday.
QList<QDate> TCartao::datasVencimentoCartao(int numParcelas, const QDate& dataBase) const
{
    const int prazo = prazoCadastro > 0 ? prazoCadastro : 31;
    QList<QDate> datas;
    for (int k = 1; k <= numParcelas; ++k) {
        // from the base date each time, so one moved date does not move the next
        QDate d = dataBase.addDays(qint64(prazo) * k);
        while (!EhDiaUtil(d)) d = d.addDays(1);
        datas << d;
    }
    return datas;
}

void TCartao::gerarParcelas(int numParcelas, const QDate& dataBase)
{
    // This also keeps a zero count out of the division below.
    if (numParcelas <= 0) return;
    const QList<QDate> datas = datasVencimentoCartao(numParcelas, dataBase);
    const Moeda valorParcela = Moeda::deDecimos(
        divideArredondando(valor.decimos(), __int128(numParcelas) * decimosPorCentavo) * decimosPorCentavo);
    const Moeda taxaParcela = percentualAoCentavo(valorParcela, taxaAdiministracao);
    const Moeda taxaTotal = percentualAoCentavo(valor, taxaAdiministracao);
    const int ajustada = cartaoAbsorveNaUltima(nomeCartaoSistema) ? numParcelas - 1 : 0;
    for (int i = 0; i < numParcelas; ++i) {
        TParcelaPgto p;
        p.valor = valorParcela;
        p.desconto = taxaParcela;
        // One instalment takes both rounding differences, so the amounts add up to valor and the
        // fees to the fee on the whole. 100,00 in 3 at 2,5 % gives 33,33 and 0,83 each; the
        // adjusted one becomes 33,34 and 0,84. The difference can be negative: 10,00 in 6 gives
        // 1,67 each and 1,65 for the adjusted one.
        if (i == ajustada) {
            p.valor += valor - valorParcela * numParcelas;
            p.desconto += taxaTotal - taxaParcela * numParcelas;
        }
        p.dataVencimento = datas[i];
        parcelas << p;
    }
}
