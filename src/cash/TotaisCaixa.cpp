/*
 * Sorts cash entries into totals by type, payment form and category, and sums each side. soma is
 * called once per entry and only adds, so a new period needs a fresh object.
 */
#include "cash/TotaisCaixa.h"

namespace {

bool comeca(const QString& texto, const char* inicio)
{
    return texto.startsWith(QLatin1String(inicio), Qt::CaseSensitive);
}

}  // namespace

void TotaisCaixa::soma(const QString& tipo, const QString& forma, const QString& categoria, Moeda valor)
{
    // The first matching test wins, so an amount counts once. "Credito" lands in ticket here
    // through its beginning "Cre".
    if (tipo == u"C") {
        if (forma == u"Dinheiro") dinheiro += valor;
        else if (forma == u"Ch a Vista") chequeVista += valor;
        else if (forma == u"Ch a Prazo") chequePrazo += valor;
        else if (comeca(forma, "Car")) cartao += valor;
        else if (forma == u"Vend Prazo") vendaPrazo += valor;
        else if (comeca(forma, "Dep")) deposito += valor;
        else if (forma == u"Dupl Banco") duplicataBanco += valor;
        else if (comeca(forma, "Cre") || comeca(forma, "Tic")) ticket += valor;
        return;
    }
    if (tipo != u"D") return;
    // The category splits only cash and cheques; other debit forms ignore it. "Ch a Vista" and "Ch
    // a Prazo" share one debit total.
    const bool sangria = comeca(categoria, "San");
    if (forma == u"Dinheiro") (sangria ? sangriaDinheiro : pagamentoDinheiro) += valor;
    else if (comeca(forma, "Ch")) (sangria ? sangriaCheque : pagamentoCheque) += valor;
    else if (forma == u"Compra Prazo") compraPrazo += valor;
    else if (comeca(forma, "Dep")) depositoDebito += valor;
    else if (forma == u"Dupl Banco") duplicataDebito += valor;
    else if (comeca(forma, "Car")) cartaoDebito += valor;
    // Stands outside the chain, yet "Credito" matches none of the tests above, so nothing is added
    // twice.
    if (forma == u"Credito") pagamentoCredito += valor;
}

Moeda TotaisCaixa::creditos() const
{
    return dinheiro + chequeVista + chequePrazo + cartao + vendaPrazo + deposito + duplicataBanco + ticket;
}

Moeda TotaisCaixa::debitos() const
{
    return pagamentoDinheiro + sangriaDinheiro + pagamentoCheque + sangriaCheque + compraPrazo + depositoDebito
         + duplicataDebito + cartaoDebito + pagamentoCredito;
}
