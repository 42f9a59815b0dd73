#include "payment/Cartao.h"

#include <optional>

namespace {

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
