#pragma once
#include "platform/Relatorio.h"
#include "products/RelCabecalhoProduto.h"

// The product list of the product window's list tab: A4 portrait, a page
// header of its own ("Vesk - v 2.7 ->", the date), a group band by
// subgroup (QRGroup2: "Grupo:" and "Sub-Grupo:", off for the shelf search),
// one line per product with its code in six digits, and "Listados-->" with
// the count. The caller loads ADOQryConsulta's rows, names the company and
// previews QuickRep1.
class TfrmRelProdutos2 {
public:
    TfrmRelProdutos2();

    Relatorio QuickRep1{QStringLiteral("QuickRep1")};
    DadosRelatorio& ADOQryConsulta = QuickRep1.dados();
    CabecalhoRelProduto cabecalho;
    ItemRelatorio* QRLblEmpresa = nullptr;
    ItemRelatorio* QRLblTitulo = nullptr;
    BandaRelatorio* QRGroup2 = nullptr;
};
