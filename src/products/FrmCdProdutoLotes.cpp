// The lots button of the product window.
#include "products/FrmCdLote.h"
#include "products/FrmCdProduto.h"
#include "shell/FrmPrincipal.h"

void TFrmCdProduto::BtnIteLoteClick()
{
    auto* lotes = new TFrmcdLote(this);
    lotes->defineConexao(conexao());
    setEnabled(false);
    // the lot window frees itself when it closes
    connect(lotes, &QObject::destroyed, this, [this] { setEnabled(true); });
    if (FormPrincipal) FormPrincipal->mostraFilha(lotes);
    else lotes->show();
}
