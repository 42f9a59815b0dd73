#pragma once
#include "fixtures/BancoLoja.h"
#include "shell/AtualizaBanco.h"

// A shop's database as the order windows find it: the base schema with the
// start-up upgrade run over it, so the tables and columns the upgrade makes
// (Mesa, Comanda, AndamentoPedido, IteAcompanhamento, tipoEmbalagem, BAIRRO,
// the order columns) exist as they do in a shop.
class PedidosBanco : public BancoLoja {
protected:
    void SetUp() override
    {
        BancoLoja::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        AtualizaBanco::AtualizaEstruturaBanco(db());
    }
};
