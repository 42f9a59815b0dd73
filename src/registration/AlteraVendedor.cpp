/*
 * Asks for a replacement salesperson and leaves the answer in the owner's cdAlteraVend. The chosen
 * name travels from the combo through CbxVendedorChange into EdtCdVendedor as a code, and
 * confirming copies that code to the owner. An empty EdtCdVendedor is therefore the one sign that
 * nobody was chosen. Both ways of closing write cdAlteraVend, so the owner can read it as soon as
 * the dialog ends.
 */
#include "registration/AlteraVendedor.h"

#include "platform/Mensagens.h"
#include "registration/FrmCdFuncionarios.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The hints ask for a title bar without a close button. dono is both parent and source of the
// fields read below, so it must not be null.
TfrmAlteraVendedor::TfrmAlteraVendedor(TFrmCdFuncionarios* dono)
    : QDialog(dono, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_dono(dono)
{
    setObjectName(QStringLiteral("frmAlteraVendedor"));
    setWindowTitle(QStringLiteral("Alterar Vendedor"));
    setModal(true);

    lblInf = new QLabel(this);
    lblInf->setObjectName(QStringLiteral("lblInf"));
    lblInf->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    Edit1 = new QLineEdit(dono->EdtNome->text().toUpper(), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(dono->EdtCodigo->text(), this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    for (QLineEdit* e : {Edit1, Edit2}) e->setReadOnly(true);
    CbxVendedor = new QComboBox(this);
    CbxVendedor->setObjectName(QStringLiteral("CbxVendedor"));
    EdtCdVendedor = new QLineEdit(this);
    EdtCdVendedor->setObjectName(QStringLiteral("EdtCdVendedor"));
    // Disabled because the code must come from the combo, not from typing.
    EdtCdVendedor->setEnabled(false);
    BtnMdSalvar = new QPushButton(QStringLiteral("&Confirmar"), this);
    BtnMdSalvar->setObjectName(QStringLiteral("BtnMdSalvar"));
    BitBtn1 = new QPushButton(QStringLiteral("C&ancelar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));

    auto* grade = new QGridLayout;
    grade->addWidget(new QLabel(QStringLiteral("VENDEDOR ATUAL:"), this), 0, 0, 1, 2);
    grade->addWidget(Edit1, 1, 0);
    grade->addWidget(Edit2, 1, 1);
    grade->addWidget(new QLabel(QStringLiteral("ALTERAR PARA"), this), 2, 0, 1, 2);
    grade->addWidget(CbxVendedor, 3, 0);
    grade->addWidget(EdtCdVendedor, 3, 1);
    grade->setColumnStretch(0, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BtnMdSalvar);
    botoes->addWidget(BitBtn1);
    auto* coluna = new QVBoxLayout(this);
    coluna->addWidget(lblInf);
    coluna->addLayout(grade);
    coluna->addLayout(botoes);

    // activated fires on a user's choice only, so filling the combo or resetting its index from
    // code does not touch EdtCdVendedor.
    connect(CbxVendedor, &QComboBox::activated, this, [this] { CbxVendedorChange(); });
    connect(BtnMdSalvar, &QPushButton::clicked, this, [this] { BtnMdSalvarClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // Needs Edit2 for the code to leave out and CbxVendedor to fill, so it runs once the controls
    // exist.
    MontaComboVendedor();
}

void TfrmAlteraVendedor::MontaComboVendedor()
{
    // the active salespeople, the employee whose customers they take left out
    const QString proprio = Edit2->text().trimmed();
    // m_vendedores keeps the codes that the combo does not hold; both are rebuilt together, from
    // the same filtered list.
    m_vendedores.clear();
    for (const ItemCodigo& v : TDAOCadastroCliente::vendedores(true))
        if (v.codigo != proprio) m_vendedores.append(v);
    CbxVendedor->clear();
    for (const ItemCodigo& v : m_vendedores) CbxVendedor->addItem(v.nome);
    // Adding to an empty combo selects its first item. Without this reset a name would show as
    // chosen while EdtCdVendedor is still empty.
    CbxVendedor->setCurrentIndex(-1);
}

void TfrmAlteraVendedor::CbxVendedorChange()
{
    if (CbxVendedor->currentIndex() < 0) return;
    // Cleared before the search so that a name without a match leaves no earlier code to be
    // confirmed.
    EdtCdVendedor->clear();
    for (const ItemCodigo& v : m_vendedores)
        if (v.nome == CbxVendedor->currentText()) {
            EdtCdVendedor->setText(v.codigo);
            return;
        }
}

void TfrmAlteraVendedor::BtnMdSalvarClick()
{
    if (EdtCdVendedor->text().trimmed().isEmpty()) {
        Mensagem::erro(QStringLiteral("Por favor selecione um vendedor antes de confimar a alteração."), this);
        return;
    }
    // Stored before accept() so the code is in place when the dialog returns.
    m_dono->cdAlteraVend = EdtCdVendedor->text().trimmed();
    accept();
}

void TfrmAlteraVendedor::BitBtn1Click() { reject(); }

// Escape arrives here as well as the cancel button, so a code left from an earlier use is dropped
// either way.
void TfrmAlteraVendedor::reject()
{
    m_dono->cdAlteraVend.clear();
    QDialog::reject();
}
