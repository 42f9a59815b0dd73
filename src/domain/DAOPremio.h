#pragma once
#include "domain/DOMCliente.h"
#include "domain/DOMPremio.h"

#include <QString>

// Loyalty prizes in table Premio, on the main connection. Nothing here opens
// a transaction; database failures raise ErroBanco with the database's
// message. A prize loads with its type and, when it names one, its product
// (buscarProduto): a value prize (type other than "%") with a product is
// worth the product's retail price; a product code naming no product loads
// without product and with the row's value.
class TDaoPremio {
public:
    // Inserts a new prize: the database gives its code; no product writes
    // CDPRODUTO NULL. The prize must have a type.
    static void SalvaPremio(const TPremio& Premio);
    // Writes the prize's values over the prize of code idPremio.
    static void AtualizaPremio(int idPremio, const TPremio& Premio);
    static void ExcuirPremio(int idPremio);
    // The prize of that code; an unknown code gives a prize of code 0.
    static TPremio getPremio(int idPremio);
    // Every prize but the points reset, by type, value (highest first) and code.
    static ListaPremios getPremios();
    // The prizes the customer can take today (the workstation's date): above
    // 0 points and within the customer's balance, valid today; by code.
    static ListaPremios getPremios(const TCliente& Cliente);
    // The prizes valid on the workstation's date, the points reset included;
    // by code.
    static ListaPremios getPremiosAtivos();
    // The points-reset prize (the lowest code when several); a prize of code
    // 0 when there is none.
    static TPremio GetPremioZerarPontuacao();
    // Whether any prize above 0 points within the customer's balance is
    // valid on the server's date.
    static bool VerificaSeClienteFoiContempladoFidelidade(const TCliente& Cliente);
    // The text of the list a grid shows of the prizes (every prize but the
    // points reset; the value to two decimals): with idPremio > 0 that prize
    // alone; with dsPremio not empty, the prizes whose description is like
    // the parameter :dsPremio, ignoring case. The caller runs it, binding
    // :dsPremioZerar to dsPremioZerarPontuacao() and, when it was given,
    // :dsPremio to the pattern.
    static QString getQueryPremio(int idPremio, const QString& dsPremio);
};
