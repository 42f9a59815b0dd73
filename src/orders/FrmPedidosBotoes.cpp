// The order window's buttons that open something: the bill of a comanda or
// of the order ("&Imp Conta"), the pizza composition, and the side windows
// of the delivery control list and the open counter orders.
#include "orders/FrmPedidos.h"
#include "orders/ImpressaoRecibo.h"
#include "orders/PizzaComposicao.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/FuncoesTexto.h"
#include "domain/FrmBuscaBase.h"
#include "domain/PagamentoPedido.h"
#include "shell/BuscaObjetos.h"
#include "shell/FrmPrincipal.h"
#include "shell/RegistroFilhas.h"

#include <QFrame>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// What the pizza composition hands over goes through item entry, as if the
// attendant typed it.
class PizzaParaOPedido : public TPedidoRecebePizza {
public:
    // Keeps a reference to the order window, which therefore has to outlive this object;
    // btnMultiSaborClick creates it on the stack for the length of the dialog.
    explicit PizzaParaOPedido(TFrmPedidos& janela) : m_janela(janela) {}
    void defineEdtQtd(const QString& texto) override { m_janela.EdtQtd->setText(texto); }
    void defineEdtPreco(const QString& texto) override { m_janela.EdtPreco->setText(texto); }
    void defineEdtCodigo(const QString& texto) override { m_janela.EdtCodigo->setText(texto); }
    // Setting a field's text does not leave the field or press a key, so the composition has to
    // call the exit and key handlers itself for the item to go through entry.
    void EdtCodigoExit() override { m_janela.EdtCodigoExit(); }
    void EdtQtdKeyPress(QChar& tecla) override { m_janela.EdtQtdKeyPress(tecla); }
    void defineSaborObservacao(const QString& texto) override { m_janela.saborObservacao = texto; }
    void defineTipoItem(const QString& tipo) override { m_janela.tipoItem = tipo; }

private:
    TFrmPedidos& m_janela;
};

// The order of the last line of the comanda list (order | comanda | value)
// that carries that comanda; nothing when none does.
std::optional<QString> pedidoDaComanda(const QListWidget* lista, const QString& comanda)
{
    std::optional<QString> pedido;
    for (int i = 0; i < lista->count(); ++i) {
        const QString linha = lista->item(i)->text();
        // textoComanda pads the numbers with spaces, so this comparison with bare digits relies on
        // PegaCampo returning the field without them. A comanda marked as settled is still found,
        // since its mark comes after the third field.
        if (PegaCampo(linha, QStringLiteral("|"), 2) == comanda) pedido = PegaCampo(linha, QStringLiteral("|"), 1);
    }
    return pedido;
}

}  // namespace

// Creates the print button, which the other code in this method then treats like the buttons that
// already exist, and connects all four through protegido.
void TFrmPedidos::ligaBotoes()
{
    BtnImprimir = new QPushButton(QStringLiteral("&Imp Conta"), PnlBotoes);
    BtnImprimir->setObjectName(QStringLiteral("BtnImprimir"));
    // among the buttons, above the hidden "Cancelar"
    auto* botoes = static_cast<QVBoxLayout*>(PnlBotoes->layout());
    // Inserting at the index of BtnCancelar pushes that button one place down. The cast above is
    // unchecked, so the panel's layout has to remain a QVBoxLayout.
    botoes->insertWidget(botoes->indexOf(BtnCancelar), BtnImprimir);

    const auto protegida = [this](const char* nome, void (TFrmPedidos::*handler)()) {
        return [this, nome, handler] { protegido(nome, [this, handler] { (this->*handler)(); }); };
    };
    connect(BtnImprimir, &QPushButton::clicked, this, protegida("BtnImprimirClick", &TFrmPedidos::BtnImprimirClick));
    connect(btnMultiSabor, &QPushButton::clicked, this,
            protegida("btnMultiSaborClick", &TFrmPedidos::btnMultiSaborClick));
    connect(BtnVerEntregas, &QPushButton::clicked, this,
            protegida("BtnVerEntregasClick", &TFrmPedidos::BtnVerEntregasClick));
    connect(btnVerBalcao, &QPushButton::clicked, this, protegida("btnVerBalcaoClick", &TFrmPedidos::btnVerBalcaoClick));
}

// Without comandas the bill is for the order in EdtLancamento, with an empty comanda. With them,
// the attendant types a comanda number and the order is looked up from it.
void TFrmPedidos::BtnImprimirClick()
{
    QString pedido = EdtLancamento->text();
    QString comanda;
    if (gUsaComanda) {
        QInputDialog caixa(this);
        caixa.setWindowTitle(QStringLiteral("Digite o número da comanda"));
        caixa.setLabelText(QStringLiteral("Comanda nº"));
        caixa.setInputMode(QInputDialog::TextInput);
        int resposta;
        {
            // The inner block ends the life of SuspendeEnter together with the dialog, before a
            // message box further down can open.
            const SuspendeEnter enterNaCaixa;
            resposta = Dialogos::executa(&caixa);
        }
        // A dismissed dialog and an entry that SoNumeros reduces to nothing both end here without
        // a message.
        comanda = resposta == QDialog::Accepted ? SoNumeros(caixa.textValue()) : QString();
        if (comanda.isEmpty()) return;
        // The search covers the rows loaded in CLBPedidos, so a comanda that is not in the panel's
        // list counts as not found, even if it exists.
        const std::optional<QString> daComanda = pedidoDaComanda(CLBPedidos, comanda);
        if (!daComanda) {
            Mensagem::mostra(QStringLiteral("Atenção"), QStringLiteral("Comanda não encontrada!"),
                             Mensagem::Icone::Informacao, QMessageBox::Ok, QMessageBox::NoButton, this);
            return;
        }
        pedido = *daComanda;
    }
    // A bill can be printed before payment, so a missing payment is passed as null. Otherwise the
    // pointer refers to this local optional, which outlives the call.
    const std::optional<TPagamentoPedido> pagamento = PagamentoVenda::atual();
    TImpressaoRecibo::ImprimeOrcamento(pedido, comanda, RgOpcao->itemIndex(), pagamento ? &*pagamento : nullptr,
                                       [this] { habilita(BtnConfirmar, true); });
}

void TFrmPedidos::btnMultiSaborClick()
{
    // The composition starts from the product already in EdtCodigo, so without a code the dialog
    // is not opened.
    if (EdtCodigo->text().trimmed().isEmpty()) {
        Mensagem::atencao(QStringLiteral("Selecione a pizza que irá compor antes de iniciar a composição."), this);
        return;
    }
    // Declared before the dialog that uses it, so it is destroyed after it.
    PizzaParaOPedido pedido(*this);
    TfrmPizzaComposicao dialogo(pedido);
    Dialogos::executa(&dialogo);
}

void TFrmPedidos::BtnVerEntregasClick()
{
    // The callback moves this window's frame to the top left corner before the delivery list is
    // created. When the list is already open the callback is not called, and the order window
    // stays where the user put it.
    mostraJanelaLateral(QStringLiteral("TFrmControleEntregas"), QStringLiteral("FrmControleEntregas"),
                        QStringLiteral("Entregas"), [this] {
                            if (QWidget* moldura = parentWidget()) moldura->move(0, 0);
                        });
}

void TFrmPedidos::btnVerBalcaoClick()
{
    // The empty function means no preparation; mostraJanelaLateral tests it before calling.
    mostraJanelaLateral(QStringLiteral("TFrmPedidosBalcao"), QStringLiteral("FrmPedidosBalcao"),
                        QStringLiteral("Pedidos do balcão"), {});
}

// Opens a side window or reuses the one registered under instancia, then places it. The placing
// runs in both cases, so asking for a window that was moved away brings it back beside the order
// window.
void TFrmPedidos::mostraJanelaLateral(const QString& classe, const QString& instancia, const QString& titulo,
                                      const std::function<void()>& antesDeCriar)
{
    if (!FormPrincipal) return;
    QWidget* janela = RegistroFilhas::aberta(instancia);
    if (!janela) {
        if (antesDeCriar) antesDeCriar();
        // The new window is registered as open under the same name looked up above; without that,
        // the next click would not find it and would create a second one.
        janela = RegistroFilhas::cria(classe, instancia, titulo);
        FormPrincipal->mostraFilha(janela);
        RegistroFilhas::defineAberta(instancia, janela);
    }
    // beside the order window, as high as the frame's background allows
    QWidget* minha = parentWidget() ? parentWidget() : this;
    // Inside the main window each child sits in a frame, its parent widget, and the frame is what
    // has to be moved. This is read after mostraFilha, which shows a new window in the main form.
    // Without a parent the window itself is placed.
    QWidget* lateral = janela->parentWidget() ? janela->parentWidget() : janela;
    // With the order window at x 0 and 800 wide, the side window starts at 801. It keeps its
    // width, and a background 600 high gives it a height of 595.
    lateral->setGeometry(minha->x() + minha->width() + 1, minha->y(), lateral->width(),
                         FormPrincipal->alturaFundo() - 5);
}
