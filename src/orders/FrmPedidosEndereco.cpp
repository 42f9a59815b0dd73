// Where a delivery goes and what it costs: the neighbourhood and its fee,
// the counter sale, the customer's other delivery address and a street
// edited away from the registered customer's.
#include "orders/FocoCamposPedido.h"
#include "orders/FrmPedidos.h"
#include "orders/NegBairro.h"
#include "orders/ValoresPedido.h"

#include "domain/NEGEndereco.h"
#include "shell/RegistroBuscas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// The customer code of the delivery fields; 0 when there is none.
int cdPessoaDoEndereco(const QLineEdit* campo)
{
    bool ok = false;
    const int codigo = campo->text().trimmed().toInt(&ok);
    return ok ? codigo : 0;
}

// The delivery address window of another folder, for a customer; nothing
// while no window is registered.
std::optional<TEndereco> abreEnderecoEntrega(int cdPessoa)
{
    using Abridor = std::optional<TEndereco>(int);
    const std::function<Abridor> abre = RegistroBuscas::abridor<Abridor>(QStringLiteral("EnderecoEntrega"));
    if (!abre) return std::nullopt;
    return abre(cdPessoa);
}

}  // namespace

void TFrmPedidos::ligaEndereco()
{
    const auto protegida = [this](const char* nome, void (TFrmPedidos::*handler)()) {
        return [this, nome, handler] { protegido(nome, [this, handler] { (this->*handler)(); }); };
    };
    // A neighbourhood or an hour the attendant picks, not one a load or a
    // lookup shows: those bring their own fee.
    for (QComboBox* c : {CbxBairro, CbxHoraEntrega, CbxHoraEntregaBalcao})
        connect(c, &QComboBox::activated, this, protegida("CbxBairroChange", &TFrmPedidos::CbxBairroChange));
    // The boxes follow every change of their tick, as their state must.
    connect(CbxBalcao, &QCheckBox::toggled, this, protegida("CbxBalcaoClick", &TFrmPedidos::CbxBalcaoClick));
    connect(CbxEnderecoEntrega, &QCheckBox::toggled, this,
            protegida("CbxEnderecoEntregaClick", &TFrmPedidos::CbxEnderecoEntregaClick));
    connect(btnEndereco, &QPushButton::clicked, this, protegida("btnEnderecoClick", &TFrmPedidos::btnEnderecoClick));
    auto* foco = new FocoCamposPedido(this);
    for (QComboBox* c : {CbxBairro, CbxHoraEntrega, CbxHoraEntregaBalcao})
        foco->observa(c, protegida("CbxBairroEnter", &TFrmPedidos::CbxBairroEnter), {});
    foco->observa(EdtEndereco, {}, protegida("EdtEnderecoExit", &TFrmPedidos::EdtEnderecoExit));
    foco->observa(EdtReferencia, {}, protegida("EdtReferenciaExit", &TFrmPedidos::EdtReferenciaExit));
}

void TFrmPedidos::CbxBairroChange()
{
    const QString nome = CbxBairro->currentText();
    const std::optional<TBairro> bairro = nome.isEmpty() ? std::nullopt : TNegBairro::GetBairro(nome);
    if (bairro) {
        EdtCdBairro->setText(QString::number(bairro->cdBairro));
        EdtCdMunicipio->setText(QString::number(bairro->cdMunicipio));
        Moeda taxa = bairro->vlTaxa;
        if (!CbxBalcao->isHidden()) taxa = Moeda();
        else if (CbxEnderecoEntrega->isChecked() && !EdtCdPessoa->text().trimmed().isEmpty())
            taxa = TaxaEntregaEndereco();
        escreveDinheiroPedido(EdtVlEntrega, taxa);
    } else {
        EdtCdMunicipio->clear();
        EdtCdBairro->clear();
        escreveDinheiroPedido(EdtVlEntrega, Moeda());
    }
    CalculaTotais();
}

// Enter moves on from the lists, as from any field.
void TFrmPedidos::CbxBairroEnter() { comRegraEnter(); }

void TFrmPedidos::CbxBalcaoClick()
{
    escreveDinheiroPedido(EdtVlEntrega, CbxBalcao->isChecked() ? Moeda() : TaxaEntregaEndereco());
    // a fee set to 0 does not recompute on its own
    CalculaTotais();
}

void TFrmPedidos::CbxEnderecoEntregaClick()
{
    entregaOutroEndereco = CbxEnderecoEntrega->isChecked();
    if (!entregaOutroEndereco) return;
    const int cdPessoa = cdPessoaDoEndereco(EdtCdPessoa);
    enderecoEntrega = TNEGEndereco::GetEnderecoEntrega(cdPessoa);
    if (enderecoEntrega) return;
    const std::optional<TEndereco> escolhido = abreEnderecoEntrega(cdPessoa);
    if (!escolhido) return;
    enderecoEntrega = escolhido;
    escreveDinheiroPedido(EdtVlEntrega, escolhido->taxaEntrega);
    CalculaTotais();
}

void TFrmPedidos::btnEnderecoClick()
{
    const std::optional<TEndereco> escolhido = abreEnderecoEntrega(cdPessoaDoEndereco(EdtCdPessoa));
    if (!escolhido || EdtCdPessoa->text().trimmed().isEmpty()) return;
    if (!CbxEnderecoEntrega->isChecked()
        && Mensagem::confirma(QStringLiteral("Deseja selecionar esse endereço para entrega deste pedido?"), this)) {
        // the address is taken below: the box's own lookup is not wanted
        const QSignalBlocker bloqueio(CbxEnderecoEntrega);
        CbxEnderecoEntrega->setChecked(true);
        entregaOutroEndereco = true;
    }
    enderecoEntrega = escolhido;
    escreveDinheiroPedido(EdtVlEntrega, escolhido->taxaEntrega);
    CalculaTotais();
}

void TFrmPedidos::EdtEnderecoExit()
{
    // another street is another customer: the order saves it anew
    if (enderecoCliente && enderecoCliente->nmLogradouro.toUpper() != EdtEndereco->text().toUpper())
        EdtCdPessoa->clear();
}

void TFrmPedidos::EdtReferenciaExit()
{
    if (EdtCodigo->isEnabled()) EdtCodigo->setFocus();
}
