#include "orders/RegistroPedidos.h"

#include "orders/CdBairros.h"
#include "orders/CdPrecoPorTamanho.h"
#include "orders/CdTamanhoPizza.h"
#include "orders/FormCdMesas.h"
#include "orders/FormConsultaPedidos.h"
#include "orders/FrmConsultaComandas.h"
#include "orders/FrmConsultaProdutos.h"
#include "orders/FrmControleEntregas.h"
#include "orders/FrmEnderecoEntrega.h"
#include "orders/FrmEntregas.h"
#include "orders/FrmMesasUso.h"
#include "orders/FrmPedidos.h"
#include "orders/FrmPedidosBalcao.h"
#include "orders/FrmReimpressao.h"
#include "shell/RegistroBuscas.h"
#include "shell/RegistroFilhas.h"

void RegistraPedidos()
{
    // The windows of this folder not registered here still open as plain
    // placeholders until they are built.
    RegistroFilhas::registra(QStringLiteral("TFrmEntregas"), [] { return new TFrmEntregas; });
    RegistroFilhas::registra(QStringLiteral("TFrmPedidos"), [] { return new TFrmPedidos; });
    // registering it enables the order window's "Ver Balcao"
    RegistroFilhas::registra(QStringLiteral("TFrmPedidosBalcao"), [] { return new TFrmPedidosBalcao; });
    // and its "Ver Entregas"
    RegistroFilhas::registra(QStringLiteral("TFrmControleEntregas"), [] { return new TFrmControleEntregas; });
    RegistroFilhas::registra(QStringLiteral("TFrmReimpressao"), [] { return new TFrmReimpressao; });
    // the order window's side windows of table service: registering them
    // enables its "Ver Mesas" and the "*" of its comanda field
    RegistroFilhas::registra(QStringLiteral("TFrmMesasUso"), [] { return new TFrmMesasUso; });
    RegistroFilhas::registra(QStringLiteral("TFrmConsultaComandas"), [] { return new TFrmConsultaComandas; });
    RegistroFilhas::registra(QStringLiteral("TFrmcdTamanhoPizza"), [] { return new TFrmcdTamanhoPizza; });
    RegistroFilhas::registra(QStringLiteral("TFrmCdBairro"), [] { return new TFrmCdBairro; });
    RegistroFilhas::registra(QStringLiteral("TFrmCdMesas"), [] { return new TFrmCdMesas; });
    RegistroFilhas::registra(QStringLiteral("TFrmcdPrecoTamanhoPizza"), [] { return new TFrmcdPrecoTamanhoPizza; });
    RegistroBuscas::registra<std::optional<ProdutoConsultado>(QWidget*, int, const QString&)>(
        QStringLiteral("ConsultaProdutos"), &AbreConsultaProdutosPedido);
    RegistroBuscas::registra<std::optional<std::pair<int, int>>(QWidget*)>(QStringLiteral("ConsultaPedidos"),
                                                                          &AbreConsultaPedidos);
    // registering it enables the order window's "&Endereço"
    RegistroBuscas::registra<std::optional<TEndereco>(int)>(QStringLiteral("EnderecoEntrega"), &AbreEnderecoEntrega);
}
