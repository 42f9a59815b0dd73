/*
 * Builds the cash dialog and turns its two typed amounts into the cash part of the payment it
 * shares by reference. The amount to pay is copied from edtValor into edtRecebido as a starting
 * value, which can then be raised to the cash handed over. Confirming parses both texts, checks
 * them against each other and against what the payment still allows, and only then stores them and
 * closes. A failed check returns with the dialog open and the payment as it was.
 */
#include "payment/FrmPagamentoDinheiro.h"

#include "payment/ControlesPagamento.h"
#include "payment/PagamentoComposto.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

using namespace ControlesPagamento;

TfrmPagamentoDinheiro::TfrmPagamentoDinheiro(QWidget* pai, TPagamentoComposto& pagamento)
    : QDialog(pai), m_pagamento(pagamento)
{
    setObjectName(QStringLiteral("frmPagamentoDinheiro"));
    setWindowTitle(QStringLiteral("Pagamento com Dinheiro"));

    edtValor = campoValor(this, QStringLiteral("edtValor"), true, [this] { edtValorExit(); });
    edtValor->setToolTip(QStringLiteral("Valor a ser pago em dinheiro"));
    edtRecebido = campoValor(this, QStringLiteral("edtRecebido"), false);
    edtRecebido->setToolTip(
        QStringLiteral("Digite o valor entregue em dinhero pelo cliente para que o sistema calcule o troco"));
    btnConfirmar = new BotaoPagamento(QStringLiteral("btnConfirmar"), QStringLiteral("F2 Confirmar"), this);
    btnCancelar = new BotaoPagamento(QStringLiteral("btnCancelar"), QStringLiteral("F4 Cancelar"), this);

    auto* campos = new QGridLayout;
    auto* lblValor = new QLabel(QStringLiteral("Valor a pagar"), this);
    lblValor->setBuddy(edtValor);
    auto* lblRecebido = new QLabel(QStringLiteral("Valor recebido"), this);
    lblRecebido->setBuddy(edtRecebido);
    campos->addWidget(lblValor, 0, 0);
    campos->addWidget(edtValor, 1, 0);
    campos->addWidget(lblRecebido, 0, 1);
    campos->addWidget(edtRecebido, 1, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnConfirmar);
    botoes->addWidget(btnCancelar);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(campos);
    principal->addStretch(1);
    principal->addLayout(botoes);
    // Each call starts from the widget the previous one ended with, which chains the four into one
    // Tab sequence.
    setTabOrder(edtValor, edtRecebido);
    setTabOrder(edtRecebido, btnConfirmar);
    setTabOrder(btnConfirmar, btnCancelar);

    ppmDinheiro = menuConfirmarCancelar(this, btnConfirmar, btnCancelar);
    ppmDinheiro->setObjectName(QStringLiteral("ppmDinheiro"));
    connect(btnConfirmar, &QToolButton::clicked, this, &TfrmPagamentoDinheiro::btnConfirmarClick);
    connect(btnCancelar, &QToolButton::clicked, this, &QDialog::reject);

    aplicaHabitos(this, azulClaro);
    setFixedHeight(187);
    setMinimumWidth(271);
}

void TfrmPagamentoDinheiro::edtValorExit()
{
    // The text is copied unparsed and replaces a received amount typed earlier, so exact cash with
    // no change is the starting point.
    edtRecebido->setText(edtValor->text());
}

void TfrmPagamentoDinheiro::btnConfirmarClick()
{
    Moeda valor;
    if (!leValor(edtValor, &valor)) {
        recusa(edtValor, QStringLiteral("Valor inválido!"), this);
        return;
    }
    Moeda recebido;  // a blank field is nothing received
    // Blank counts as zero, so it passes only with an amount of zero; with 50 to pay it is refused
    // further down, since 50 > 0.
    if (!edtRecebido->text().trimmed().isEmpty() && !leValor(edtRecebido, &recebido)) {
        recusa(edtRecebido, QStringLiteral("Valor inválido!"), this);
        return;
    }
    // Confirming replaces the cash part, so the limit leaves out the cash already stored. With a
    // total of 100 and 30 already in cash, 70 is left but up to 100 is accepted here.
    if (valor > m_pagamento.valorRestanteSem(TPagamentoComposto::Parte::dinheiro)) {
        edtValor->setText(textoSimples(m_pagamento.valorRestante()));
        recusa(edtValor, QStringLiteral("O valor é maior que o que resta a pagar!"), this);
        return;
    }
    if (valor < Moeda()) {
        edtValor->setText(textoSimples(m_pagamento.valorRestante()));
        recusa(edtValor, QStringLiteral("O pagamento em dinheiro deve ser maior ou igual a zero"), this);
        return;
    }
    // The change is received less paid, so this check keeps it from going negative: 80 paid from
    // 100 gives 20. On refusal the field takes the amount itself, which would give a change of
    // zero.
    if (valor > recebido) {
        edtRecebido->setText(textoSimples(valor));
        recusa(edtRecebido,
               QStringLiteral("O valor recebido deve ser maior ou igual ao pagamento em dinheiro para que o troco "
                              "seja calculado corretamente"),
               this);
        return;
    }
    m_pagamento.addPagamentoEmDinheiro(valor, recebido);
    accept();
}
