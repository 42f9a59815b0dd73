// Closing a table: for the till, after a supervisor's release, or with
// payment now in the settlement panel; the comanda number's keys and exit,
// the tables in use and the side window kept beside the order window.
#include "orders/DaoFechamentoMesa.h"
#include "orders/FocoCamposPedido.h"
#include "orders/FrmPedidos.h"
#include "orders/ImpressaoRecibo.h"
#include "orders/RotinasPedido.h"
#include "orders/ValoresPedido.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/DataModulo.h"
#include "core/FuncoesTexto.h"
#include "core/RotinasTela.h"
#include "domain/FrmBuscaBase.h"
#include "platform/Erros.h"
#include "platform/Transacao.h"
#include "shell/FrmPrincipal.h"
#include "shell/RegistroFilhas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Takes a table from the order screen to its closing. btnFecharMesaClick checks the table and its
// lines, then either fechaMesaParaCaixa prints and closes it in a transaction, or abrePainelBaixa
// copies the order's data into the settlement panel without closing anything. ligaFechamento must
// run once the controls exist, as it ties buttons, key filter and focus handlers to them.
// gUsaComanda decides throughout whether the work is on comandas or on the table's single order.
// The event filter on the window and its frame keeps the side window next to it.
bool instalacaoFechaMesa(const char* nome) { return gFlagEmpresa.texto().toUpper() == QLatin1String(nome); }

QString celulaFechaMesa(const QTableWidget* grade, int linha, int coluna)
{
    const QTableWidgetItem* item = grade->item(linha, coluna);
    return item ? item->text().trimmed() : QString();
}

// A weighed line still at price 0 waits for the scale; a cancelled line
// waits for nothing.
bool aguardaPeso(const QTableWidget* grade)
{
    for (int linha = 0; linha < grade->rowCount(); ++linha) {
        if (celulaFechaMesa(grade, linha, ColSgDados::Codigo).isEmpty()
            || celulaFechaMesa(grade, linha, ColSgDados::Situacao) == u"C")
            continue;
        Moeda preco, qtd;
        Moeda::tentaTexto(celulaFechaMesa(grade, linha, ColSgDados::VlUnit), &preco);
        Moeda::tentaTexto(celulaFechaMesa(grade, linha, ColSgDados::Qtd), &qtd);
        // Price and quantity alone decide: a price of 0 with quantity 1 holds the table, while a
        // price of 0 with quantity 0 does not.
        if (preco == Moeda() && qtd > Moeda()) return true;
    }
    return false;
}

}  // namespace

void TFrmPedidos::ligaFechamento()
{
    // The name is kept as a bare pointer inside the stored handler, so it must outlive the
    // connection, as string literals do.
    const auto protegida = [this](const char* nome, void (TFrmPedidos::*handler)()) {
        return [this, nome, handler] { protegido(nome, [this, handler] { (this->*handler)(); }); };
    };
    connect(btnFecharMesa, &QPushButton::clicked, this, protegida("btnFecharMesaClick", &TFrmPedidos::btnFecharMesaClick));
    connect(BtnVerMesas, &QPushButton::clicked, this, protegida("BtnVerMesasClick", &TFrmPedidos::BtnVerMesasClick));
    connect(BtnTrocarMesa, &QPushButton::clicked, this,
            protegida("BtnTrocarMesaClick", &TFrmPedidos::BtnTrocarMesaClick));

    // The handler gets the key by reference and refuses it by making it null. The filter then
    // returns true and the character never reaches the field. Enter and keys that give no
    // character skip the handler and go on as usual.
    auto* teclas = new FiltroEventosPedido(this, [this](QObject*, QEvent* e) {
        if (e->type() != QEvent::KeyPress) return false;
        QChar tecla = teclaDigitadaPedido(static_cast<QKeyEvent*>(e));
        if (tecla.isNull() || tecla == u'\r') return false;
        protegido("EdtNrComandaKeyPress", [&] { EdtNrComandaKeyPress(tecla); });
        return tecla.isNull();
    });
    EdtNrComanda->installEventFilter(teclas);
    auto* foco = new FocoCamposPedido(this);
    foco->observa(EdtNrComanda, {}, protegida("EdtNrComandaExit", &TFrmPedidos::EdtNrComandaExit));

    // The frame of the window moves and resizes, not the window inside it:
    // its frame is watched from the moment it has one.
    auto* moldura = new FiltroEventosPedido(this, [this](QObject* alvo, QEvent* e) {
        // The filter is found by its object name because the variable holding it is not yet set
        // while this lambda is being built. The name must match the one given below. Installing
        // the same filter twice on one frame does not make it run twice.
        if (alvo == this && e->type() == QEvent::ParentChange && parentWidget())
            parentWidget()->installEventFilter(findChild<QObject*>(QStringLiteral("molduraPedidos")));
        if (e->type() == QEvent::Move || e->type() == QEvent::Resize) PosicionaJanelaLateral();
        // The events are only watched: returning true would keep moves and resizes from the
        // window.
        return false;
    });
    moldura->setObjectName(QStringLiteral("molduraPedidos"));
    installEventFilter(moldura);
}

void TFrmPedidos::btnFecharMesaClick()
{
    const QString mesa = EdtCdMesa->text().trimmed();
    if (mesa.isEmpty()) {
        Mensagem::atencao(QStringLiteral("Digite o numero da mesa!"), this);
        EdtCdMesa->setFocus();
        return;
    }
    bool numero = false;
    const int cdMesa = mesa.toInt(&numero);
    // Text that is not a whole number gets the same answer as a free table. Occupation is asked of
    // TDaoFechamentoMesa here, not read from the status label.
    if (!numero || !TDaoFechamentoMesa::mesaEmUso(cdMesa)) {
        Mensagem::atencao(QStringLiteral("A mesa não está ocupada!"), this);
        EdtCdMesa->setFocus();
        return;
    }
    // Tested before the roads part, so neither the till nor the panel is reached while a line
    // waits for its weight.
    if (aguardaPeso(SgDados)) {
        Mensagem::atencao(QStringLiteral("Existem produtos aguardando a inserção do peso"), this);
        return;
    }
    // These two installations have only the road to the till, after a plain confirmation and with
    // no call to PedeLiberacao.
    if (instalacaoFechaMesa("MIRTALE") || instalacaoFechaMesa("VELMORIS")) {
        if (Mensagem::confirma(QStringLiteral("Confirma o fechamento da mesa ") + mesa + u'?', this))
            fechaMesaParaCaixa();
        return;
    }
    const QMessageBox::StandardButton resposta = Mensagem::mostra(
        QStringLiteral("Confimação"),
        QStringLiteral("Fechar a mesa e se dirigir ao caixa para realizar o pagamento(SIM), ou realizar o pagamento "
                       "agora(NÃO)?"),
        Mensagem::Icone::Pergunta, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes, this);
    // Yes closes the table only if PedeLiberacao returns true, No opens the panel, and Cancel
    // leaves everything as it was.
    if (resposta == QMessageBox::Yes) {
        if (PedeLiberacao(QStringLiteral("liberacao"))) fechaMesaParaCaixa();
    } else if (resposta == QMessageBox::No) {
        abrePainelBaixa();
    }
}

// The print is asked for before the transaction opens, so an exception from it stops the closing.
// An Erro in the transaction returns before LimparTela, which leaves the table on the screen for
// another try.
void TFrmPedidos::fechaMesaParaCaixa()
{
    const QString nr = EdtLancamento->text();
    const QString comanda = gUsaComanda ? EdtNrComanda->text() : QString();
    // The callback uses this window, which must still exist when it is called.
    TImpressaoRecibo::ImprimeOrcamento(nr, comanda, RgOpcao->itemIndex(), nullptr,
                                       [this] { habilita(BtnConfirmar, true); });
    try {
        Transacao t(DModulo->Conexao);
        TDaoFechamentoMesa::fechaParaCaixa(DModulo->Conexao, EdtCdMesa->text().trimmed().toInt(), nr.toInt(),
                                           gUsaComanda);
        t.commit();
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
        return;
    }
    Mensagem::informacao(gUsaComanda ? QStringLiteral("Comanda fechada com sucesso!")
                                     : QStringLiteral("Mesa fechada com sucesso!"),
                         this);
    LimparTela();
    EdtCdMesa->setFocus();
}

void TFrmPedidos::abrePainelBaixa()
{
    // Goes first so that the controls enabled further down stay enabled.
    DesabilitaCamposPagamento();
    CLBPedidos->setEnabled(true);
    CbxTodos->setEnabled(true);
    // CLBPedidosClick reads the table number back from this label to fetch a comanda's products,
    // so it has to be set before the list is used.
    LblNrMesa->setText(EdtCdMesa->text());
    LblNrOrcamento->setText(numeroPedidoNaTela(EdtLancamento->text().trimmed().toInt()));
    if (gUsaComanda) {
        CarregaComandasMesa(CLBPedidos);
        // The totals are summed from the list's rows, so the list must be loaded first.
        TotalizaComandas();
    } else {
        LimpaGrid(SgDadosPedido);
        CarregaItensPedido(SgDadosPedido);
        // Without comandas the one order is the whole table: its value is fetched once and both
        // total fields show it.
        escreveDinheiroPedido(EdtTot, TDaoFechamentoMesa::valorDoPedido(EdtLancamento->text().trimmed().toInt()));
        edtTotMesa->setText(EdtTot->text());
    }
    GBBaixa->show();
    GBBaixa->raise();
    // Choosing an index also replaces the combo's edit text, so it comes before the order's
    // customer name is written. The count is checked because an empty list has no row 0.
    if (CbxPessoaBaixa->count() > 0) CbxPessoaBaixa->setCurrentIndex(0);
    EdtCdPessoaBaixa->setText(EdtCdCliente->text());
    CbxPessoaBaixa->setEditText(EdtNomeCliente->currentText());
    BtnAprazo->setEnabled(true);
    if (gUsaComanda) BtnCancel->setEnabled(true);
}

void TFrmPedidos::EdtNrComandaKeyPress(QChar& tecla)
{
    if (tecla == u'*') {
        if (EdtCdMesa->text().trimmed().isEmpty()) {
            // The null key tells the event filter to swallow the asterisk.
            tecla = QChar();
            Bipa();
            Mensagem::atencao(QStringLiteral("Digite o número da mesa!"), this);
            EdtCdMesa->setFocus();
            return;
        }
        // With no such window registered, the asterisk opens nothing and this window is not
        // minimized.
        if (FormPrincipal && RegistroFilhas::registrada(QStringLiteral("TFrmConsultaComandas"))) {
            if (auto* moldura = qobject_cast<QMdiSubWindow*>(parentWidget())) moldura->showMinimized();
            QWidget* comandas = RegistroFilhas::cria(QStringLiteral("TFrmConsultaComandas"),
                                                     QStringLiteral("FrmConsultaComandas"),
                                                     QStringLiteral("Consulta de comandas da mesa"));
            QWidget* janela = FormPrincipal->mostraFilha(comandas);
            (janela ? janela : comandas)->move(10, 20);
            RegistroFilhas::defineAberta(QStringLiteral("FrmConsultaComandas"), comandas);
        }
    }
    // At MIRTALE the number is not held to digits; EdtNrComandaExit makes the same exception and
    // keeps the text as typed.
    if (!instalacaoFechaMesa("MIRTALE")) FiltraTeclaNumero(tecla);
}

void TFrmPedidos::EdtNrComandaExit()
{
    const QString texto = EdtNrComanda->text().trimmed();
    if (texto.isEmpty()) return;
    if (!instalacaoFechaMesa("MIRTALE")) {
        bool inteiro = false;
        const int nr = texto.toInt(&inteiro);
        if (!inteiro) throw Erro(QStringLiteral("'%1' não é um número inteiro válido.").arg(texto));
        // Rewriting the number drops leading zeros: "007" becomes "7". "00" becomes "0" and is
        // caught by the test that follows.
        EdtNrComanda->setText(QString::number(nr));
    }
    if (EdtNrComanda->text().trimmed() == u"0") {
        Mensagem::atencao(QStringLiteral("Não é permitido comanda com o número \"0\"!"), this);
        EdtNrComanda->setFocus();
        return;
    }
    // Called only once the number has its final form. The default customer comes after it and
    // fills the field only if it is still empty.
    EdtCdMesaChange();
    if (EdtCdCliente->text().trimmed().isEmpty()) EdtCdCliente->setText(QString::number(ClienteConsumidorMesa()));
    // The cursor jumps to the product code only when there is no waiter field to fill and the
    // customer field is disabled. isVisibleTo asks about the field within this window, even if the
    // window itself is not on screen.
    if (!EdtCdGarcom->isVisibleTo(this) && !EdtCdCliente->isEnabled()) EdtCodigo->setFocus();
}

void TFrmPedidos::BtnVerMesasClick()
{
    mostraJanelaLateral(QStringLiteral("TFrmMesasUso"), QStringLiteral("FrmMesasUso"), QStringLiteral("Mesas em uso"), {});
}

void TFrmPedidos::PosicionaJanelaLateral()
{
    // Move and resize events can come through the filter before the option group exists.
    if (!RgOpcao) return;
    const int opcao = RgOpcao->itemIndex();
    QWidget* janela = opcao == OpcaoDelivery ? RegistroFilhas::aberta(QStringLiteral("FrmControleEntregas"))
                      : opcao == OpcaoMesa   ? RegistroFilhas::aberta(QStringLiteral("FrmMesasUso"))
                                             : nullptr;
    if (!janela) return;
    // Both positions are taken from the frames, falling back to the window itself when it has
    // none. With this frame at x 10 and 800 wide, the side window goes to x 811 at the same
    // height. Only the side window is moved, so this does not set off the filter again.
    QWidget* minha = parentWidget() ? parentWidget() : this;
    QWidget* lateral = janela->parentWidget() ? janela->parentWidget() : janela;
    lateral->move(minha->x() + minha->width() + 1, minha->y());
}
