/*
 * Translates a payment form between its position in the order window's list, the code stored with
 * the order and the text shown or printed. One fixed table feeds all the lookups, so a form added
 * there appears in each of them. Unknown input gives empty text, not an error.
 */
#include "orders/CodigosPedido.h"

#include <QPair>
#include <QVector>

namespace FormaPgto {

namespace {

// In the list's order: index i of the list is row i - 1 here.
const QVector<QPair<QString, QString>>& formasDePagamento()
{
    // Row order is what the user sees and what codigo counts by, so moving a row changes the code
    // an index gives.
    static const QVector<QPair<QString, QString>> formas = {
        {Dinheiro, QStringLiteral("DINHEIRO")},
        {Credito, QStringLiteral("CRÉDITO")},
        {Debito, QStringLiteral("DÉBITO")},
        {BaneseDebito, QStringLiteral("BANESE DEBITO")},
        {BaneseCredito, QStringLiteral("BANESE CREDITO")},
        {EloDebito, QStringLiteral("ELO DEBITO")},
        {EloCredito, QStringLiteral("ELO CREDITO")},
        {HiperCard, QStringLiteral("HIPER CARD")},
        {MasterDebito, QStringLiteral("MASTER DEBITO")},
        {MasterCredito, QStringLiteral("MASTER CREDITO")},
        {VisaDebito, QStringLiteral("VISA DEBITO")},
        {VisaCredito, QStringLiteral("VISA CREDITO")},
    };
    return formas;
}

}  // namespace

QStringList entradas()
{
    QStringList lista{QString()};
    for (const auto& f : formasDePagamento()) lista << f.second;
    return lista;
}

QString codigo(int indice)
{
    const auto& formas = formasDePagamento();
    // Index 1 gives "DI" and index 12 gives "VC"; 0 and 13 both fall outside and give empty text.
    return indice >= 1 && indice <= formas.size() ? formas.at(indice - 1).first : QString();
}

QString entrada(const QString& codigo)
{
    if (codigo.isEmpty()) return QString();
    for (const auto& f : formasDePagamento())
        if (f.first == codigo) return f.second;
    return QString();
}

QString nomeNoRecibo(const QString& codigo)
{
    return codigo == Credito ? QStringLiteral("CREDITO") : entrada(codigo);
}

}  // namespace FormaPgto
