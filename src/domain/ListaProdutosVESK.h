#pragma once
#include "platform/Conexao.h"
#include "platform/ModeloConsulta.h"

#include <QString>
#include <optional>

// The parameters of the product search procedure, under their names.
struct ParametrosListaProdutos {
    // What the text is compared with (see CVN_ListaProdutosVESK).
    int OPCAO = 1;
    // "S" the active products only, "%" every product.
    QString DSATIVO = QStringLiteral("S");
    // "C" leaves out the services (products whose tax rate is a service
    // rate); none (NULL) lists both.
    std::optional<QString> DSFLAG_S;
    // "%" every item type, else the two-digit item type.
    QString TIPO_PRODUTO = QStringLiteral("%");
    QString PESQUISA;
    // Accepted for the callers and not used by the search.
    double DESCONTO = 1;
    bool IS_INVENTARIO = false;
    int ANO_INVENTARIO = 1;
    bool SOMENTE_EM_PREVENDA = false;
};

// The shop database's product search procedure, here a statement of ours:
// the products matching the parameters with the columns "Código",
// "Código_Barras", "cdcodigodic", "Referência", "Descrição", "Fabricante",
// "Preco" (retail), "Valor" (wholesale), "Estoque", "Pedido" (always 0),
// "Peso", "Unidade", "Embalagem", "Prateleira", "Grupo", "Fornecedor",
// "dsFLAG" (the tax rate's flag) and "dsPromocao" (the promotion row's retail
// flag). A product without maker, group, promotion row or tax rate is listed
// all the same. Texts compare ignoring case; every value is bound.
//
// OPCAO, with PESQUISA:
//   0 the codes that begin with its digits (a text with anything else finds
//     nothing), by code;
//   1 the names that begin with it; 2 the bar code (cdFabricante) equal to
//   it; 3 the maker's references that begin with it; 4 the products with an
//   additional code that begins with it (each product once); 5 the names
//   that contain it; 6 the product of that code and the products paired
//   with it in the table of similar products, either way round; 7 the
//   internal references (cdCodigoDic) that begin with it; 8 the shelves that
//   begin with it; 1 to 8 by name, then code.
ConsultaPaginada CVN_ListaProdutosVESK(const ParametrosListaProdutos& p, Motor motor);
