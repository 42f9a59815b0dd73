#pragma once
#include "platform/Relatorio.h"
#include "products/RelCabecalhoProduto.h"

// The lot validity report of the hospital branch: Letter landscape, a page
// header of its own ("Vesk - v 2.5 ->", the company name read at creation),
// one line per lot and "Listados ->" with the count. The caller loads
// ADOQryRelDados (the product's columns, nmPessoa, Lote, nrQtd, Validade),
// sets the title and the masks, and previews QRMdRel.
class TFrmRelValidade {
public:
    // Reads the company name; a database error reaches the caller.
    TFrmRelValidade();

    Relatorio QRMdRel{QStringLiteral("QRMdRel")};
    DadosRelatorio& ADOQryRelDados = QRMdRel.dados();
    CabecalhoRelProduto cabecalho;
    ItemRelatorio* QRLblTitulo = nullptr;
    // The lot's quantity, or with pesoVezesQuantidade the product's stock
    // (nrQtdReal) times its weight (nrPeso), in mascaraQuantidade; the prices.
    ItemRelatorio* QRDBTextQtd = nullptr;
    bool pesoVezesQuantidade = false;
    QString mascaraQuantidade = QStringLiteral("0.00");
    ItemRelatorio* QRDBTextCompra = nullptr;
    ItemRelatorio* QRDBTextVenda = nullptr;
    // Hidden in the layout.
    ItemRelatorio* QRLblQtdMinima = nullptr;
    ItemRelatorio* QRLblEstoque = nullptr;

    void FormCreate();
};
