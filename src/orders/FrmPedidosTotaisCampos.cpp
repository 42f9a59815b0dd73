// The order window's discount fields: a total, an amount or a percentage
// typed, the discount above the configured limit asked of a supervisor, and
// the supervisor's authorisation itself.
#include "orders/FocoCamposPedido.h"
#include "orders/FrmLimiteDesconto.h"
#include "orders/FrmPedidos.h"
#include "orders/ValoresPedido.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/FuncoesTexto.h"

#include <QLineEdit>
#include <QPointer>
#include <functional>

namespace {

// A percentage that asks for a supervisor: above the one in force when the
// field was entered (0 when there was none) and above the configured limit.
bool passaDoLimitePedido(Moeda percentual, const QString& anterior)
{
    Moeda antes;
    if (!Moeda::tentaTexto(anterior, &antes)) antes = Moeda();
    return percentual > antes && percentual > Moeda::deDouble(gDsPorcDesconto);
}

const QString kSemDescontoPercentual = QStringLiteral("0,0000");

}  // namespace

void TFrmPedidos::ligaTotais()
{
    for (QLineEdit* campo : {EdtTotal, EdtDesconto, EdtDescontoReal}) InstalaFiltroTecla(campo, FiltroTecla::Valor);
    auto* foco = new FocoCamposPedido(this);
    const auto handler = [this](const char* nome, void (TFrmPedidos::*metodo)()) {
        return [this, nome, metodo] { protegido(nome, [this, metodo] { (this->*metodo)(); }); };
    };
    foco->observa(EdtTotal, handler("EdtTotalEnter", &TFrmPedidos::EdtTotalEnter),
                  handler("EdtTotalExit", &TFrmPedidos::EdtTotalExit));
    foco->observa(EdtBruto, {}, handler("EdtTotalExit", &TFrmPedidos::EdtTotalExit));
    foco->observa(EdtDesconto, handler("EdtDescontoEnter", &TFrmPedidos::EdtDescontoEnter),
                  handler("EdtDescontoExit", &TFrmPedidos::EdtDescontoExit));
    foco->observa(EdtDescontoReal, handler("EdtDescontoRealEnter", &TFrmPedidos::EdtDescontoRealEnter),
                  handler("EdtDescontoRealExit", &TFrmPedidos::EdtDescontoRealExit));
    connect(EdtDesconto, &QLineEdit::textChanged, this, [this] { EdtDescontoChange(); });
}

void TFrmPedidos::EdtTotalEnter()
{
    brutoAnterior = EdtBruto->text();
    totalAnterior = EdtTotal->text();
    descontoAnterior = EdtDesconto->text();
}

void TFrmPedidos::EdtDescontoEnter() { descontoAnterior = EdtDesconto->text(); }

void TFrmPedidos::EdtDescontoRealEnter() { descontoRealAnterior = valorCampoPedido(EdtDescontoReal); }

void TFrmPedidos::EdtDescontoChange()
{
    totalDigitado = false;
    descontoDigitado = EdtDesconto->text().trimmed() != kSemDescontoPercentual;
}

void TFrmPedidos::EdtTotalExit()
{
    if (!EdtTotal->text().isEmpty()) {
        Moeda total;
        if (!Moeda::tentaTexto(EdtTotal->text(), &total)) {
            valorInvalidoPedido(this);
            return;
        }
        escreveDinheiroPedido(EdtTotal, total);
    }
    if (EdtTotal->text() != totalAnterior) {
        EdtDesconto->setText(kSemDescontoPercentual);
        totalDigitado = true;
        descontoDigitado = false;
    }
    CalculaDescontos();
    const Moeda percentual = valorCampoPedido(EdtDesconto);
    if (!passaDoLimitePedido(percentual, descontoAnterior)) return;
    escrevePercentualPedido(EdtDesconto, percentual);
    if (PedeLiberacao(QStringLiteral("desconto"))) return;
    // refused: no discount stays on screen
    EdtDesconto->setText(kSemDescontoPercentual);
    EdtDescontoReal->setText(QStringLiteral("0,00"));
    CalculaTotais();
}

void TFrmPedidos::EdtDescontoRealExit()
{
    escreveDinheiroPedido(EdtDescontoReal, valorCampoPedido(EdtDescontoReal));
    escreveDinheiroPedido(EdtTotal, valorCampoPedido(EdtBruto) - valorCampoPedido(EdtDescontoReal));
    EdtTotalExit();
}

void TFrmPedidos::EdtDescontoExit()
{
    const QString texto = EdtDesconto->text().trimmed();
    Moeda percentual;
    if (!texto.isEmpty() && !Moeda::tentaTexto(texto, &percentual)) {
        valorInvalidoPedido(this);
        return;
    }
    escrevePercentualPedido(EdtDesconto, percentual);
    if (passaDoLimitePedido(percentual, descontoAnterior) && !PedeLiberacao(QStringLiteral("desconto")))
        EdtDesconto->setText(kSemDescontoPercentual);
    CalculaTotais();
}

bool TFrmPedidos::PedeLiberacao(const QString& tipo)
{
    // Disabling the window takes the focus from its field: the field the
    // user was in, or moving to, gets it back once the handler that asked is
    // over, and is entered then.
    QPointer<QWidget> foco = focusWidget();
    setEnabled(false);
    bool liberou = false;
    {
        struct ReabilitaPedidos {
            TFrmPedidos* janela;
            ~ReabilitaPedidos() { janela->setEnabled(true); }
        } reabilita{this};
        TFrmLimiteDesconto dialogo(this, tipo);
        Dialogos::executa(&dialogo);
        liberou = dialogo.liberou;
    }
    if (foco)
        QMetaObject::invokeMethod(
            foco.data(),
            [foco] {
                if (foco && foco->isEnabled()) foco->setFocus(Qt::OtherFocusReason);
            },
            Qt::QueuedConnection);
    return liberou;
}
