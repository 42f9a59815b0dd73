// What a line's save asks of the window before it writes anything: the
// quantity, the order's header by mode (the delivery decision and the
// delivery customer's save included) and who may alter the order; and the
// quantity's and the price's keys that start the save.
#include "orders/FrmPedidos.h"

#include "core/DocumentosBR.h"
#include "core/FuncoesTexto.h"
#include "core/ConfiguracaoSnapshot.h"
#include "core/EstadoLogin.h"
#include "core/RotinasLoja.h"
#include "domain/NEGLoja.h"
#include "orders/CodigosPedido.h"
#include "orders/NegBairro.h"
#include "orders/RotinasPedido.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// Decides whether an order line may go on to its save, and starts that save from the quantity and
// price fields. Both key handlers pass through quantidadeParaSalvar before InsereItemPedido.
// validaCabecalhoItem checks the header and branches by mode, handing delivery to
// validaEntregaItem, which also settles entregaResidencia and the fee. The checks stop at the
// first failure, show one message and, where a field is given, move the focus to it. Most return
// true to go on, but alteracaoDeOutroUsuario returns true to block.
constexpr char16_t kEnterItemPedido = u'\r';
constexpr char16_t kTabItemPedido = u'\t';

// The check digits computed over the first `base` digits equal the two that
// follow them; a number too short to compute them is refused.
bool digitosConferemPedido(const QString& digitos, int base)
{
    // Base 9 needs at least 11 digits and base 12 at least 14.
    if (digitos.size() < base + 2) return false;
    try {
        return CalculaDigitosCpfCnpj(digitos.left(base)).right(2) == digitos.mid(base, 2);
    } catch (const Erro&) {
        // A number that CalculaDigitosCpfCnpj rejects by throwing counts as a mismatch, so the
        // user gets the ordinary invalid message.
        return false;
    }
}

// ShowMessage: the program's name as caption, no icon.
void avisoSimplesPedido(const QString& texto, QWidget* pai)
{
    Mensagem::mostra(QApplication::applicationName(), texto, Mensagem::Icone::Nenhum, QMessageBox::Ok,
                     QMessageBox::NoButton, pai);
}

}  // namespace

// Empty or unreadable text comes back as zero, so callers cannot tell it from a typed 0.
Moeda TFrmPedidos::numeroDoCampo(const QLineEdit* campo)
{
    Moeda m;
    if (!Moeda::tentaTexto(campo->text().trimmed(), &m)) return Moeda();
    return m;
}

// The result is false in every case, which lets a check warn, move the focus and fail in a single
// return statement. A null foco leaves the focus where it is.
bool TFrmPedidos::recusaItem(const QString& texto, QWidget* foco)
{
    Mensagem::atencao(texto, this);
    if (foco) foco->setFocus();
    return false;
}

bool TFrmPedidos::documentoDoItemConfere(QLineEdit* campo, bool somenteOnzeSaoCpf, const QString& cpfInvalido,
                                         const QString& cnpjInvalido)
{
    const QString digitos = SoNumeros(campo->text());
    if (digitos.isEmpty()) return true;
    // The flag decides how odd lengths are treated. Ten digits are judged as a CPF when it is
    // false and as a CNPJ when it is true; both are refused as too short, but with different
    // messages.
    const bool cpf = somenteOnzeSaoCpf ? digitos.size() == 11 : digitos.size() <= 11;
    if (digitosConferemPedido(digitos, cpf ? 9 : 12)) return true;
    avisoSimplesPedido(cpf ? cpfInvalido : cnpjInvalido, this);
    campo->setFocus();
    return false;
}

bool TFrmPedidos::validaCabecalhoItem()
{
    if (numeroDoCampo(EdtQtd).zero()) return recusaItem(QStringLiteral("Digite uma quantidade maior que zero!"), EdtQtd);

    // Any mode other than table and counter is checked as a delivery.
    switch (opcaoAtual()) {
    case OpcaoMesa:
        if (EdtCdMesa->text().isEmpty()) return recusaItem(QStringLiteral("Selecione a mesa!"), EdtCdMesa);
        if (gUsaComanda && EdtNrComanda->text().trimmed().isEmpty())
            return recusaItem(QStringLiteral("Digite o número da comanda!"), EdtNrComanda);
        return true;
    case OpcaoBalcao:
        if (EdtNomeSolicitante->text().isEmpty())
            return recusaItem(QStringLiteral("Digite o nome do cliente!"), EdtNomeSolicitante);
        return documentoDoItemConfere(EdtCPFCNPJ, false, QStringLiteral("CPF invalido! Redigite ou deixe em branco."),
                                      QStringLiteral("CNPJ invalido! Redigite ou deixe em branco."));
    default:
        return validaEntregaItem();
    }
}

bool TFrmPedidos::validaEntregaItem()
{
    if (EdtTelefone->text().isEmpty()) return recusaItem(QStringLiteral("Digite o telefone do cliente!"), EdtTelefone);
    if (EdtNome->text().isEmpty()) return recusaItem(QStringLiteral("Digite o nome do cliente!"), EdtNome);
    if (!documentoDoItemConfere(EdtCPFDelivery, true, QStringLiteral("CPF invalido redigite ou deixe em branco!"),
                                QStringLiteral("CNPJ invalido redigite ou deixe em branco!")))
        return false;
    if (!CbxBalcao->isChecked()) {
        if (EdtEndereco->text().isEmpty())
            return recusaItem(QStringLiteral("Digite o endereço do cliente!"), EdtEndereco);
        if (CbxBairro->currentText().isEmpty() || EdtCdBairro->text().isEmpty())
            return recusaItem(QStringLiteral("Selecione o bairro do cliente!"), CbxBairro);
    }

    // The other address counts only when the box is ticked and the customer already has a code;
    // otherwise the fee follows the district or the field.
    const bool outroEndereco = CbxEnderecoEntrega->isChecked() && !EdtCdPessoa->text().trimmed().isEmpty();
    // There are three ways to decide: a visible CbxBalcao answers by its tick, otherwise the user
    // is asked if the configuration says so, otherwise the order is a home delivery.
    if (CbxBalcao->isVisible()) {
        if (CbxBalcao->isChecked()) {
            entregaResidencia = AndamentoPedido::RetiradaPeloCliente;
            EdtVlEntrega->setText(QStringLiteral("0,00"));
        } else {
            entregaResidencia = AndamentoPedido::EntregaNaResidencia;
            Moeda taxa = outroEndereco ? TaxaEntregaEndereco() : Moeda();
            if (!outroEndereco) {
                bool ok = false;
                const int cdBairro = EdtCdBairro->text().trimmed().toInt(&ok);
                const std::optional<TBairro> bairro = ok ? TNegBairro::GetBairro(cdBairro) : std::nullopt;
                // A district code that is not a number, or that GetBairro does not find, gives a
                // fee of zero, which this branch accepts.
                taxa = bairro ? bairro->vlTaxa : Moeda();
            }
            EdtVlEntrega->setText(taxa.formata(2, false));
        }
    } else if (TNEGLoja::getConfiguracaoPerguntarSeEntregaBalcao()) {
        if (Mensagem::confirma(QStringLiteral("O pedido será entregue no endereço do cliente?\n\n"
                                              "Sim - Será entregue. \nNão - O cliente virá buscar "),
                               this)) {
            entregaResidencia = AndamentoPedido::EntregaNaResidencia;
            if (outroEndereco) EdtVlEntrega->setText(TaxaEntregaEndereco().formata(2, false));
            // Only a delivery confirmed by this question refuses a zero fee. entregaResidencia is
            // already set by then and keeps its value after the refusal.
            if (numeroDoCampo(EdtVlEntrega).zero())
                return recusaItem(QStringLiteral("Selecione o bairro do cliente novamente pois a taxa de entrega "
                                                 "não pode ser R$ 0,00!"),
                                  CbxBairro);
        } else {
            entregaResidencia = AndamentoPedido::RetiradaPeloCliente;
            EdtVlEntrega->setText(QStringLiteral("0,00"));
        }
    } else {
        entregaResidencia = AndamentoPedido::EntregaNaResidencia;
        if (outroEndereco) EdtVlEntrega->setText(TaxaEntregaEndereco().formata(2, false));
    }
    // Reached only when no check has refused, so a rejected entry does not save the customer.
    SalvaClienteDelivery();
    return true;
}

bool TFrmPedidos::alteracaoDeOutroUsuario()
{
    // The author of the order matters only while altering, and only if SomenteQuemLancouAltera
    // holds; in all other cases nobody is blocked.
    if (!RbAlterar->isChecked() || !SomenteQuemLancouAltera()) return false;
    if (UsuarioLancouPedido(EdtLancamento->text()) == gCodigoUsuario.texto().toInt()) return false;
    Mensagem::atencao(QStringLiteral("Somente quem lançou poderá alterar o pedido!"), this);
    return true;
}

bool TFrmPedidos::quantidadeParaSalvar(bool negativaZerada)
{
    if (EdtCodigo->text().trimmed().isEmpty() || CbxDescricao->currentText().trimmed().isEmpty())
        return recusaItem(QStringLiteral("Selecione o produto novamente!"), EdtCodigo);
    if (EdtQtd->text().trimmed().isEmpty() || numeroDoCampo(EdtQtd).zero())
        return recusaItem(QStringLiteral("Digite a quantidade!"), EdtQtd);
    // From here the field holds the formatted text, so the sign test below, and the callers, read
    // the quantity after formatting.
    FormataQuantidadeItem();
    // A negative quantity becomes 0,00 but the result is still true; it is validaCabecalhoItem
    // that refuses a zero.
    if (negativaZerada && numeroDoCampo(EdtQtd) < Moeda()) {
        EdtQtd->setText(QStringLiteral("0,00"));
        EdtQtd->update();
    }
    return true;
}

void TFrmPedidos::EdtQtdKeyPress(QChar& tecla)
{
    // With precoLivre the quantity field only filters keys, and Enter or Tab in the price field
    // starts the save. Without a product code the key passes unfiltered.
    if (precoLivre) {
        if (EdtCodigo->text().trimmed().isEmpty()) return;
        if (tipoItem == u"normal" && UnidadeNaoFracionada(EdtCodigo->text().trimmed())) FiltraTeclaValor(tecla);
        else FiltraTeclaNumero(tecla);
        return;
    }
    if (tecla != kEnterItemPedido && tecla != kTabItemPedido) return;
    // The key is cleared before the save, so the caller gets back an empty character instead of
    // Enter or Tab.
    tecla = QChar();
    if (quantidadeParaSalvar(true)) InsereItemPedido();
}

void TFrmPedidos::EdtPrecoKeyPress(QChar& tecla)
{
    if (tecla != kEnterItemPedido && tecla != kTabItemPedido) return;
    tecla = QChar();
    // Passing false keeps a negative quantity as typed, unlike the quantity field's own Enter.
    if (!quantidadeParaSalvar(false)) return;
    // The zero test in quantidadeParaSalvar runs before FormataQuantidadeItem; this one sees the
    // quantity as it stands after formatting.
    if (numeroDoCampo(EdtQtd).zero()) {
        Mensagem::atencao(QStringLiteral("Digite uma quantidade maior que zero!"), this);
        return;
    }
    InsereItemPedido();
}
