#pragma once
#include "shell/RelModelo.h"

// The "Especificações" sheet of one product, on a custom paper of 210 ×
// 110.3 mm: "Produto:" with the code and name, "Preço....:" with the sale
// price, "Especificações Gerais" and the product's descriptive text. No page
// number, "Página:" or date. The caller sets QRLblTitulo, QRLblPreco and
// QRMemo1 and previews.
class TFrmRelEspecificacao : public TFrmMdRel {
public:
    TFrmRelEspecificacao();

    ItemRelatorio* QRLblPreco = nullptr;
    ItemRelatorio* QRMemo1 = nullptr;
};
