/*
 * Lists the instalments of one card with their due dates and, where the company flag allows it,
 * writes edited dates back into the sale. The constructor copies the card's dates into the grid as
 * dd/MM/yyyy text, and btnConfirmarClick parses the same format back. Grid row i stands for
 * instalment i of the card at posicao, so rows must not be sorted, added or removed in between.
 */
#include "payment/FrmAlteraVencCartao.h"

#include "core/ConfiguracaoSnapshot.h"
#include "payment/ControlesPagamento.h"
#include "payment/PagamentoComposto.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace ControlesPagamento;

namespace {

// New table items are editable by default, so the flag is removed rather than added; the
// instalment number column passes false whatever the company.
QTableWidgetItem* celulaVencimento(const QString& texto, bool editavel)
{
    auto* c = new QTableWidgetItem(texto);
    if (!editavel) c->setFlags(c->flags() & ~Qt::ItemIsEditable);
    return c;
}

}  // namespace

// The sale is held by reference and must outlive the dialog. The flag is upper-cased before the
// comparison, so its letter case does not matter.
TFrmAlteraVencCartao::TFrmAlteraVencCartao(QWidget* pai, TPagamentoComposto& pagamento, int indiceCartao)
    : QDialog(pai), m_pagamento(pagamento), posicao(indiceCartao),
      m_editavel(gFlagEmpresa.texto().toUpper() == u"LUMBRETO")
{
    setObjectName(QStringLiteral("FrmAlteraVencCartao"));
    setWindowTitle(QStringLiteral("Consulta parcela(s) do cartão crédito."));
    const QList<TCartao>& cartoes = m_pagamento.cartao.cartoes();
    // An index outside the list gives no card: the brand stays blank, the grid has no rows, and
    // confirming has nothing to store. The pointer refers into the sale's list and is used only
    // while the constructor runs.
    const TCartao* cartao = posicao >= 0 && posicao < cartoes.size() ? &cartoes[posicao] : nullptr;

    lbl1 = new QLabel(QStringLiteral("Bandeira: ") + (cartao ? cartao->nomeRede : QString()), this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    sgCartao = new QTableWidget(0, 2, this);
    sgCartao->setObjectName(QStringLiteral("sgCartao"));
    sgCartao->setHorizontalHeaderLabels({QStringLiteral("Parcela"), QStringLiteral("Vencimento")});
    sgCartao->verticalHeader()->hide();
    if (cartao) {
        sgCartao->setRowCount(int(cartao->parcelas.size()));
        for (int i = 0; i < cartao->parcelas.size(); ++i) {
            // Numbers are shown from 1, while the index used to store a date starts at 0: the row
            // reading 3 is instalment 2 for alterarVencimento.
            sgCartao->setItem(i, 0, celulaVencimento(QString::number(i + 1), false));
            sgCartao->setItem(
                i, 1, celulaVencimento(cartao->parcelas[i].dataVencimento.toString(QStringLiteral("dd/MM/yyyy")),
                                       m_editavel));
        }
    }
    if (!m_editavel) sgCartao->setEditTriggers(QAbstractItemView::NoEditTriggers);

    btnConfirmar = new BotaoPagamento(QStringLiteral("btnConfirmar"), QStringLiteral("F2 &Alterar"), this);
    btnCancelar = new BotaoPagamento(QStringLiteral("btnCancelar"), QStringLiteral("F4 Cancelar"), this);
    ppmAlteraVenc = new QMenu(this);
    ppmAlteraVenc->setObjectName(QStringLiteral("ppmAlteraVenc"));
    // The items are built one by one here because the first reads "Alterar", where
    // menuConfirmarCancelar would write "Confirmar".
    connect(itemMenu(this, ppmAlteraVenc, QStringLiteral("Alterar"), Qt::Key_F2), &QAction::triggered, btnConfirmar,
            &QAbstractButton::click);
    connect(itemMenu(this, ppmAlteraVenc, QStringLiteral("Cancelar"), Qt::Key_F4), &QAction::triggered, btnCancelar,
            &QAbstractButton::click);
    ligaMenuContexto(this, ppmAlteraVenc);
    connect(btnConfirmar, &QToolButton::clicked, this, &TFrmAlteraVencCartao::btnConfirmarClick);
    connect(btnCancelar, &QToolButton::clicked, this, &QDialog::reject);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnConfirmar);
    botoes->addWidget(btnCancelar);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(lbl1);
    principal->addWidget(sgCartao);
    principal->addLayout(botoes);
    aplicaHabitos(this, azulClaro);
}

void TFrmAlteraVencCartao::btnConfirmarClick()
{
    // In a read-only window confirming just closes it as accepted, without touching the sale.
    if (m_editavel) {
        for (int i = 0; i < sgCartao->rowCount(); ++i) {
            const QTableWidgetItem* c = sgCartao->item(i, 1);
            // A cell without an item is read as empty text, which is no valid date and is refused
            // like a mistyped one; so is an impossible day such as 31/02/2025.
            const QDate data = QDate::fromString(c ? c->text().trimmed() : QString(), QStringLiteral("dd/MM/yyyy"));
            // the instalments before keep the dates just stored, and the window stays for a correction
            if (!data.isValid()) {
                Mensagem::erro(QStringLiteral("Você digitou uma data inválida para o vencimento do cartão"), this);
                return;
            }
            // Each date is stored as soon as it is parsed, in row order, so an error in the third
            // row comes after the first two have been stored.
            m_pagamento.cartao.alterarVencimento(posicao, i, data);
        }
    }
    accept();
}
