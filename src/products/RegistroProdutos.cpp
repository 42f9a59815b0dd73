/*
 * Registers a factory under the name "TFrmCdProduto"; each call creates a new window.
 */
#include "products/RegistroProdutos.h"

#include "products/FrmCdProduto.h"
#include "shell/RegistroFilhas.h"

void RegistraProdutos()
{
    RegistroFilhas::registra(QStringLiteral("TFrmCdProduto"), [] { return new TFrmCdProduto; });
}
