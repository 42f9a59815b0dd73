/*
 * Builds the transfer dialog and appends one transfer to the shared payment when it is confirmed.
 * The constructor fills the bank list from the active accounts, and each change of bank reloads
 * the account list with the accounts of that bank and branch. The combo texts themselves carry the
 * keys: fields separated by "|" are written by the queries and split again by position with
 * PegaCampo. The column order of each query and the field numbers read back must therefore change
 * together.
 */
#include "payment/FrmPagamentoTransferencia.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/DataModulo.h"
#include "core/FuncoesTexto.h"
#include "core/RotinasTela.h"
#include "domain/FrmBuscaBase.h"
#include "payment/ControlesPagamento.h"
#include "payment/PagamentoComposto.h"
#include "platform/Consulta.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

using namespace ControlesPagamento;

namespace {

// The fiscal payment means of each choice of rgTipo, in its order.
const char* const codigosTPag[] = {"16", "17", "18"};

// Banco keeps one row per account of a bank: one name per bank number is
// taken before the join, so each active account gives one item. Bank
// numbers are shown with their three digits.
const char* const sqlBancos =
    "SELECT B.nmBanco, "
    "CASE WHEN B.cdBanco BETWEEN 0 AND 9 THEN '00' || CAST(B.cdBanco AS VARCHAR(10)) "
    "WHEN B.cdBanco BETWEEN 10 AND 99 THEN '0' || CAST(B.cdBanco AS VARCHAR(10)) "
    "ELSE CAST(B.cdBanco AS VARCHAR(10)) END AS nrBanco, C.nrAgencia "
    "FROM (SELECT cdBanco, MIN(nmBanco) AS nmBanco FROM Banco GROUP BY cdBanco) B "
    "INNER JOIN Conta C ON C.cdBanco = B.cdBanco "
    "WHERE C.ativo = 1 ORDER BY B.nmBanco, C.nrAgencia, C.cdConta";

}  // namespace

TfrmPagamentoTransferencia::TfrmPagamentoTransferencia(QWidget* pai, TPagamentoComposto& pagamento)
    : QDialog(pai), m_pagamento(pagamento)
{
    setObjectName(QStringLiteral("frmPagamentoTransferencia"));
    setWindowTitle(QStringLiteral("Pagamento com transferência"));

    edtValor = campoValor(this, QStringLiteral("edtValor"), true);
    CbnmBanco = new QComboBox(this);
    CbnmBanco->setObjectName(QStringLiteral("CbnmBanco"));
    CbnmBanco->setToolTip(QStringLiteral("Banco que esta despesa será debitada"));
    CbConta = new QComboBox(this);
    CbConta->setObjectName(QStringLiteral("CbConta"));
    CbConta->setToolTip(QStringLiteral("Conta corrente que esta despesa será debitada"));
    rgTipo = new GrupoOpcoes(QStringLiteral("Tipo"),
                             {QStringLiteral("F6 - Depósito Bancário"), QStringLiteral("F7 - PIX"),
                              QStringLiteral("F8 - Transferência bancária, Carteira Digital")},
                             this);
    rgTipo->setObjectName(QStringLiteral("rgTipo"));
    rgTipo->setToolTip(QStringLiteral("Esse campo será utilizado para gerar o SPED Fiscal."));
    // Index 1 is the second choice, PIX, so an untouched group yields the second code, "17".
    rgTipo->setItemIndex(1);
    btnConfirmar = new BotaoPagamento(QStringLiteral("btnConfirmar"), QStringLiteral("F2 Confirmar"), this);
    btnCancelar = new BotaoPagamento(QStringLiteral("btnCancelar"), QStringLiteral("F4 Cancelar"), this);

    auto* principal = new QVBoxLayout(this);
    // Adds a label and its field to the column in call order, so the order of the calls below is
    // the order on screen.
    auto rotulado = [this, principal](const QString& texto, QWidget* campo) {
        auto* rotulo = new QLabel(texto, this);
        rotulo->setBuddy(campo);
        principal->addWidget(rotulo);
        principal->addWidget(campo);
    };
    rotulado(QStringLiteral("Valor Transferido"), edtValor);
    rotulado(QStringLiteral("Banco | Número | Agência"), CbnmBanco);
    rotulado(QStringLiteral("Conta | Código"), CbConta);
    principal->addWidget(rgTipo);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnConfirmar);
    botoes->addWidget(btnCancelar);
    principal->addLayout(botoes);
    // The dialog takes the layout's size hint and cannot be resized by hand.
    principal->setSizeConstraint(QLayout::SetFixedSize);

    ppmTransferencia = menuConfirmarCancelar(this, btnConfirmar, btnCancelar);
    ppmTransferencia->setObjectName(QStringLiteral("ppmTransferencia"));
    connect(btnConfirmar, &QToolButton::clicked, this, &TfrmPagamentoTransferencia::btnConfirmarClick);
    connect(btnCancelar, &QToolButton::clicked, this, &QDialog::reject);
    // Connected before the bank list is filled, so that a selection made while filling it already
    // loads the accounts.
    connect(CbnmBanco, &QComboBox::currentIndexChanged, this, &TfrmPagamentoTransferencia::CbnmBancoChange);
    aplicaHabitos(this, azulClaro);

    Consulta bancos(DModulo->Conexao);
    bancos.sql(QString::fromLatin1(sqlBancos));
    // Three columns make up each item: name, bank number and branch, the order CbnmBancoChange
    // relies on.
    PreencheListaCampos(bancos, CbnmBanco, 3);
}

void TfrmPagamentoTransferencia::keyPressEvent(QKeyEvent* e)
{
    // no Esc of its own: only Cancel, F4 or the pop-up menu leave it
    if (e->key() == Qt::Key_Escape) {
        // Accepting the key ends its handling here and keeps it from going on to the parent;
        // QDialog's own handler would reject the dialog.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TfrmPagamentoTransferencia::CbnmBancoChange()
{
    // Cleared before the early returns, so that without a readable bank no account of the previous
    // one stays selected.
    CbConta->clear();
    if (CbnmBanco->currentIndex() < 0) return;
    const QString item = CbnmBanco->currentText();
    bool numero = false;
    // The padded number goes back to the integer stored in cdBanco: "001" gives 1, which the query
    // can compare.
    const int banco = PegaCampo(item, QStringLiteral("|"), 2).toInt(&numero);
    if (!numero) return;
    Consulta contas(DModulo->Conexao);
    // Bank and branch are both needed, since one bank may have accounts at several branches.
    // COALESCE lets accounts with a null branch take part, because a plain comparison with NULL is
    // never true.
    contas
        .sql(QStringLiteral("SELECT nrConta, cdConta FROM Conta WHERE ativo = 1 AND cdBanco = :BANCO "
                            "AND COALESCE(nrAgencia, '') = :AGENCIA ORDER BY nrConta, cdConta"))
        .bind(QStringLiteral(":BANCO"), banco)
        .bind(QStringLiteral(":AGENCIA"), PegaCampo(item, QStringLiteral("|"), 3));
    PreencheListaCampos(contas, CbConta, 2);
}

void TfrmPagamentoTransferencia::btnConfirmarClick()
{
    Moeda valor;
    if (!leValor(edtValor, &valor)) {
        recusa(edtValor, QStringLiteral("Valor inválido!"), this);
        return;
    }
    if (valor.zero()) return;
    // Transfers add up, so the limit counts the earlier ones as paid. With a total of 100 and a
    // first transfer of 30, a second may be at most 70; the cash dialog, which replaces its part,
    // uses valorRestanteSem instead.
    if (valor > m_pagamento.valorRestante()) {
        edtValor->setText(textoSimples(m_pagamento.valorRestante()));
        recusa(edtValor, QStringLiteral("O valor é maior que o que resta a pagar!"), this);
        return;
    }
    if (valor < Moeda()) {
        edtValor->setText(textoSimples(m_pagamento.valorRestante()));
        recusa(edtValor, QStringLiteral("O pagamento em transferência deve ser maior que zero."), this);
        return;
    }
    // Without gControleBancario a transfer may be added with no account chosen; with it, the
    // selection is compulsory.
    const bool semConta = CbConta->currentIndex() < 0;
    if (gControleBancario && semConta) {
        recusa(edtValor, QStringLiteral("É obrigatório a seleção de uma conta corrente."), this);
        return;
    }
    const int tipo = rgTipo->itemIndex();
    // The range check guards the three-entry array and leaves the code empty when no choice is
    // set. A new choice in rgTipo needs its code at the same position and a higher bound here.
    const QString tPag = tipo >= 0 && tipo < 3 ? QString::fromLatin1(codigosTPag[tipo]) : QString();
    const QString conta = semConta ? QString() : CbConta->currentText();
    // Items of CbConta hold nrConta and then cdConta: field 1 is passed as the current account and
    // field 2 as the participant.
    m_pagamento.addPagamentoEmTransferencia(PegaCampo(conta, QStringLiteral("|"), 1), tPag,
                                            PegaCampo(conta, QStringLiteral("|"), 2), valor);
    accept();
}
