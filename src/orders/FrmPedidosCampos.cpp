// The order window's smaller fields: the option switch's memory, the order
// number's keys and the order search, the delivery fee, the service fee and
// the change fields.
#include "orders/FocoCamposPedido.h"
#include "orders/FrmPedidos.h"
#include "orders/ValoresPedido.h"

#include "core/FuncoesTexto.h"
#include "domain/FrmBuscaBase.h"
#include "shell/BuscaObjetos.h"
#include "shell/RegistroBuscas.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QRadioButton>

void TFrmPedidos::ligaCampos()
{
    InstalaFiltroTecla(EdtTrocoPara, FiltroTecla::Valor);
    InstalaFiltroTecla(EdtCdGarcom, FiltroTecla::Numero);
    // The digit filter first: the filter installed last sees a key first, so
    // "*" reaches its handler, which filters it itself.
    for (QLineEdit* campo : {EdtLancamento, EdtLancamentoDia}) InstalaFiltroTecla(campo, FiltroTecla::Numero);
    auto* teclas = new FiltroEventosPedido(this, [this](QObject*, QEvent* e) {
        if (e->type() != QEvent::KeyPress) return false;
        QChar tecla = teclaDigitadaPedido(static_cast<QKeyEvent*>(e));
        if (tecla != u'*') return false;  // the digit filter's alone
        protegido("EdtLancamentoKeyPress", [&] { EdtLancamentoKeyPress(tecla); });
        return tecla.isNull();
    });
    for (QLineEdit* campo : {EdtLancamento, EdtLancamentoDia}) campo->installEventFilter(teclas);

    const auto protegida = [this](const char* nome, void (TFrmPedidos::*handler)()) {
        return [this, nome, handler] { protegido(nome, [this, handler] { (this->*handler)(); }); };
    };
    auto* foco = new FocoCamposPedido(this);
    // the order number's own leave loads the number typed (ligaAlteracao)
    foco->observa(EdtLancamento, protegida("EdtLancamentoEnter", &TFrmPedidos::EdtLancamentoEnter), {});
    foco->observa(EdtLancamentoDia, {}, protegida("EdtLancamentoExit", &TFrmPedidos::EdtLancamentoExit));
    foco->observa(EdtVlEntrega, protegida("EdtVlEntregaEnter", &TFrmPedidos::EdtVlEntregaEnter),
                  protegida("EdtVlEntregaExit", &TFrmPedidos::EdtVlEntregaExit));
    foco->observa(EdtTxServico, {}, protegida("EdtTxServicoExit", &TFrmPedidos::EdtTxServicoExit));
    foco->observa(EdtTrocoPara, {}, protegida("EdtTrocoParaExit", &TFrmPedidos::EdtTrocoParaExit));
    for (int i = 0; i < RgOpcao->quantidade(); ++i)
        foco->observa(RgOpcao->botao(i), protegida("RgOpcaoEnter", &TFrmPedidos::RgOpcaoEnter), {});
    connect(EdtVlEntrega, &QLineEdit::textChanged, this, protegida("EdtVlEntregaChange", &TFrmPedidos::EdtVlEntregaChange));
}

void TFrmPedidos::RgOpcaoEnter() { ponteiroOpcaoBefore = RgOpcao->itemIndex(); }

void TFrmPedidos::EdtLancamentoKeyPress(QChar& tecla)
{
    if (tecla == u'*') {
        using Abridor = std::optional<std::pair<int, int>>(QWidget*);
        const std::function<Abridor> abre = RegistroBuscas::abridor<Abridor>(QStringLiteral("ConsultaPedidos"));
        if (abre) {
            // the order window waits minimised while the search is open
            auto* moldura = qobject_cast<QMdiSubWindow*>(parentWidget());
            if (moldura) moldura->showMinimized();
            const std::optional<std::pair<int, int>> escolhido = abre(this);
            if (moldura) moldura->showNormal();
            // Without a choice the search has written what its way out
            // empties (Esc and "Sair" differ), and a closed box nothing.
            if (escolhido) {
                const SuspendeEnter semEnter;
                EdtLancamentoDia->setText(QString::number(escolhido->second));
                EdtLancamento->setText(numeroPedidoNaTela(escolhido->first));
                EdtLancamento->selectAll();
            }
            EdtLancamento->setFocus();
        }
    }
    FiltraTeclaNumero(tecla);
}

// Enter moves on from the order number, as from any field.
void TFrmPedidos::EdtLancamentoEnter() { comRegraEnter(); }

void TFrmPedidos::EdtVlEntregaEnter()
{
    Moeda taxa;
    if (!Moeda::tentaTexto(EdtVlEntrega->text(), &taxa)) {
        valorInvalidoPedido(this);
        taxa = Moeda();
    }
    taxaEntregaAnterior = taxa;
}

void TFrmPedidos::EdtVlEntregaChange()
{
    if (valorCampoPedido(EdtVlEntrega) > Moeda()) CalculaTotais();
}

void TFrmPedidos::EdtVlEntregaExit()
{
    Moeda taxa = valorCampoPedido(EdtVlEntrega);
    if (taxa < Moeda()) taxa = Moeda();
    escreveDinheiroPedido(EdtVlEntrega, taxa);
    taxaEntregaDigitada = taxa;
    // A fee lowered to 0 changes nothing on its way in: the totals follow
    // here, or the net total would still charge the old fee.
    CalculaTotais();
}

void TFrmPedidos::EdtTxServicoExit()
{
    Moeda taxa = valorCampoPedido(EdtTxServico);
    if (taxa < Moeda()) taxa = Moeda();
    escreveDinheiroPedido(EdtTxServico, taxa);
    CalculaTotais();
}

void TFrmPedidos::EdtTrocoParaExit() { escreveDinheiroPedido(EdtTrocoPara, valorCampoPedido(EdtTrocoPara)); }
