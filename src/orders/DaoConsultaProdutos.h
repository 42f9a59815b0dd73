#pragma once
#include "platform/Conexao.h"
#include "platform/ModeloConsulta.h"
#include "platform/Moeda.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

// What the product search of order entry lists, as its controls stand.
struct FiltroConsultaProdutos {
    QString texto;
    int tipoBusca = 0;       // 0 code, name (and reference); 1 internal reference
    bool produtos = true;    // false: the side items ("acompanhamentos")
    bool ativos = true;      // false: only the inactive products
    QString flagEmpresa;     // the installation's customer identifier
};

// The statements of the product search of order entry, on the main connection.
namespace DaoConsultaProdutos {

// The list, by code. A product is listed only with its group, its maker
// (cdPessoa_1), its promotion row and its tax-rate row; the columns keep the
// names the dialog reads (CÓDIGO, DESCRIÇÃO, PRECO, VALOR, GRUPO, ESTOQUE,
// ...; cdCodigoDic for products). Every value of the filter is bound.
ConsultaPaginada lista(const FiltroConsultaProdutos& f, Motor motor);

// The quantity of the product on the lines of orders not settled: those
// whose dsImpresso is other than "S" (a NULL one fails the comparison and is
// not counted); nothing when no such line exists. Throws ErroBanco.
std::optional<Moeda> quantidadeEmPedidosAbertos(int cdProduto);

}  // namespace DaoConsultaProdutos
