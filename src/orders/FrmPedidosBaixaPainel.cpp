// The settlement panel's lists and fields: the single order's item grid and
// its line cancellation, the table's comanda list, the payer's code and the
// amount edits; and the connections of the panel's controls.
#include "orders/DaoFechamentoMesa.h"
#include "orders/FocoCamposPedido.h"
#include "orders/FrmPedidos.h"
#include "orders/ValoresPedido.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/FuncoesTexto.h"
#include "core/RotinasTela.h"
#include "domain/DOMCliente.h"
#include "shell/BuscaObjetos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

namespace {

// The settlement grid's hidden column of a line cancelled in the panel.
constexpr int kColunaCanceladaBaixa = 6;

// A cell without an item reads as empty text, as in the spare last row. The text is not trimmed
// here; a caller that needs that does it itself.
QString celulaPainelBaixa(const QTableWidget* grade, int linha, int coluna)
{
    const QTableWidgetItem* item = grade->item(linha, coluna);
    return item ? item->text() : QString();
}

}  // namespace

// Connects the panel's controls to their handlers. Each handler runs inside protegido under its
// own name, and the wrapper takes no arguments, so Qt drops those the signals carry, such as the
// row and column of cellDoubleClicked.
void TFrmPedidos::ligaBaixa()
{
    const auto protegida = [this](const char* nome, void (TFrmPedidos::*handler)()) {
        return [this, nome, handler] { protegido(nome, [this, handler] { (this->*handler)(); }); };
    };
    connect(btnConfirma, &QPushButton::clicked, this, protegida("btnConfirmaClick", &TFrmPedidos::btnConfirmaClick));
    connect(BtnCancel, &QPushButton::clicked, this, protegida("BtnCancelClick", &TFrmPedidos::BtnCancelClick));
    connect(BtnAprazo, &QPushButton::clicked, this, protegida("BtnAprazoClick", &TFrmPedidos::BtnAprazoClick));
    connect(SgDadosPedido, &QTableWidget::cellDoubleClicked, this,
            protegida("SgDadosPedidoDblClick", &TFrmPedidos::SgDadosPedidoDblClick));
    // clicked, unlike toggled, is not emitted by setChecked, so code can reset the box without
    // setting off the handler.
    connect(CbxTodos, &QCheckBox::clicked, this, protegida("CbxTodosClick", &TFrmPedidos::CbxTodosClick));
    // Moving to another row and changing a tick are separate signals, and both must end in
    // CLBPedidosClick. The second one is ignored while marcaComandasBaixadas rewrites the rows.
    connect(CLBPedidos, &QListWidget::currentRowChanged, this,
            protegida("CLBPedidosClick", &TFrmPedidos::CLBPedidosClick));
    connect(CLBPedidos, &QListWidget::itemChanged, this, [this] {
        if (!m_marcandoComandas) protegido("CLBPedidosClick", [this] { CLBPedidosClick(); });
    });
    connect(EdtServico, &QLineEdit::textChanged, this, protegida("EdtServicoChange", &TFrmPedidos::EdtServicoChange));

    auto* foco = new FocoCamposPedido(this);
    foco->observa(CLBPedidos, {}, protegida("CLBPedidosExit", &TFrmPedidos::CLBPedidosExit));
    foco->observa(EdtServico, {}, protegida("EdtServicoExit", &TFrmPedidos::EdtServicoExit));
    foco->observa(CbxFormaPgto, {}, protegida("CbxFormaPgtoExit", &TFrmPedidos::CbxFormaPgtoExit));
    // The six payment amounts share their handlers, so each lambda captures its field by value;
    // the loop variable is gone by the time a signal arrives.
    for (QLineEdit* campo : {EdtDinheiro, EdtCartao, EdtChequeV, EdtPrazo, EdtTransferencia, EdtCredito}) {
        InstalaFiltroTecla(campo, FiltroTecla::Valor);
        foco->observa(campo, {}, [this, campo] { protegido("ValorBaixaExit", [this, campo] { ValorBaixaExit(campo); }); });
        // customer credit has no change handler: it is rewritten when left
        if (campo != EdtCredito)
            connect(campo, &QLineEdit::textChanged, this,
                    [this, campo] { protegido("ValorBaixaChange", [this, campo] { ValorBaixaChange(campo); }); });
    }

    // Returning true swallows the key. EdtCdPessoaBaixaKeyPress gets the character by reference
    // and nulls it to refuse it, while keys without a character and Enter go on to the field
    // without passing through the handler.
    auto* teclas = new FiltroEventosPedido(this, [this](QObject*, QEvent* e) {
        if (e->type() != QEvent::KeyPress) return false;
        QChar tecla = teclaDigitadaPedido(static_cast<QKeyEvent*>(e));
        if (tecla.isNull() || tecla == u'\r') return false;
        protegido("EdtCdPessoaBaixaKeyPress", [&] { EdtCdPessoaBaixaKeyPress(tecla); });
        return tecla.isNull();
    });
    EdtCdPessoaBaixa->installEventFilter(teclas);
}

// The grid gets one row more than the order has lines, and the loop does not fill that last one.
// SgDadosPedidoDblClick relies on it to recognise a single-item order and to park the selection.
void TFrmPedidos::CarregaItensPedido(QTableWidget* grade)
{
    const QList<LinhaParaBaixa> linhas = TDaoFechamentoMesa::linhasAtivas(EdtLancamento->text().trimmed().toInt());
    grade->setRowCount(int(linhas.size()) + 1);
    for (int i = 0; i < linhas.size(); ++i) {
        const LinhaParaBaixa& l = linhas[i];
        // The column order is shared with other methods: linhasDaGradeBaixa reads 0, 2, 3, 5 and
        // 6, and RecalculaTotalBaixa adds up column 4. That column is quantity times unit price,
        // so 1,5 at 10,00 shows 15,00. Column 6 starts empty, meaning not cancelled.
        const QStringList celulas{QString::number(l.cdProduto),
                                  l.nmProduto,
                                  FormataValor(gCasasQtd, l.nrQtd),
                                  FormataValor(2, l.vlBruto),
                                  FormataValor(2, l.vlBruto.vezes(Moeda::deDouble(l.nrQtd))),
                                  QString::number(l.cdIteLcto),
                                  QString()};
        for (int c = 0; c < celulas.size(); ++c) grade->setItem(i, c, new QTableWidgetItem(celulas[c]));
    }
}

// Pads the numbers to 12, 17 and 10 characters so the rows line up. The text is also the row's
// data: btnConfirmaClick and pedidoDaComanda cut it at each "|" and pick fields by position, so
// neither the order of the fields nor the separator may change alone.
QString TFrmPedidos::textoComanda(int nrOrcamento, int nrComanda, const Moeda& valor)
{
    const QString separador = QStringLiteral("   |   ");
    return QString::number(nrOrcamento).rightJustified(12) + separador + QString::number(nrComanda).rightJustified(17)
           + separador + FormataValor(2, valor).rightJustified(10);
}

void TFrmPedidos::CarregaComandasMesa(QListWidget* lista)
{
    // Clearing, adding and ticking items would emit currentRowChanged and itemChanged, running
    // CLBPedidosClick on a half-filled list. The blocker lasts until the method returns.
    const QSignalBlocker semAvisos(lista);
    lista->clear();
    const QString comandaDigitada = EdtNrComanda->text().trimmed();
    for (const ComandaDaMesa& c : TDaoFechamentoMesa::comandasAbertas(EdtCdMesa->text().trimmed().toInt())) {
        auto* item = new QListWidgetItem(textoComanda(c.nrOrcamento, c.nrComanda, c.vlValor), lista);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The comanda typed in the order window comes up already ticked. The comparison is between
        // texts, so a typed "07" does not match comanda 7.
        item->setCheckState(QString::number(c.nrComanda) == comandaDigitada ? Qt::Checked : Qt::Unchecked);
    }
}

void TFrmPedidos::SgDadosPedidoDblClick()
{
    // Row 1 is the second row: without a name there the order has a single item, and the whole
    // order has to be cancelled instead.
    if (celulaPainelBaixa(SgDadosPedido, 1, 1).isEmpty()) {
        Mensagem::atencao(QStringLiteral("Este pedido só tem um item. Cancele o pedido!"), this);
        return;
    }
    const int linha = SgDadosPedido->currentRow();
    // A double click outside the item rows cancels nothing and just brings the total up to date.
    if (linha < 0 || celulaPainelBaixa(SgDadosPedido, linha, 1).isEmpty()) {
        RecalculaTotalBaixa();
        return;
    }
    if (!Mensagem::confirma(QStringLiteral("Deseja cancelar este item?"), this)) return;
    // The cancellation is a mark in the grid until btnConfirmaClick hands the line over as
    // cancelada; BtnCancelClick discards it.
    SgDadosPedido->setItem(linha, kColunaCanceladaBaixa, new QTableWidgetItem(QStringLiteral("C")));
    // Moves the selection off the cancelled line to the first row without a code, normally the
    // spare one at the end.
    for (int l = 0; l < SgDadosPedido->rowCount(); ++l)
        if (celulaPainelBaixa(SgDadosPedido, l, 0).trimmed().isEmpty()) {
            SgDadosPedido->selectRow(l);
            break;
        }
    RecalculaTotalBaixa();
}

// Adds up the line totals of named rows not marked "C": with 20,00, 15,00 cancelled and 8,50,
// EdtTot becomes 28,50. A total that cannot be read adds nothing. btnConfirmaClick compares the
// payment with this field, so a payment entered before a cancellation no longer matches.
void TFrmPedidos::RecalculaTotalBaixa()
{
    Moeda total;
    for (int l = 0; l < SgDadosPedido->rowCount(); ++l) {
        if (celulaPainelBaixa(SgDadosPedido, l, 1).isEmpty() || celulaPainelBaixa(SgDadosPedido, l, kColunaCanceladaBaixa) == u"C")
            continue;
        Moeda valor;
        if (Moeda::tentaTexto(celulaPainelBaixa(SgDadosPedido, l, 4), &valor)) total += valor;
    }
    escreveDinheiroPedido(EdtTot, total);
}

void TFrmPedidos::EdtCdPessoaBaixaKeyPress(QChar& tecla)
{
    if (tecla != u'*') {
        FiltraTeclaNumero(tecla);
        return;
    }
    // The null character tells the event filter to swallow the asterisk, so it does not land in
    // the code field.
    tecla = QChar();
    // Code and name are emptied before the search, so giving the search up leaves no payer and
    // btnConfirmaClick asks for one.
    EdtCdPessoaBaixa->clear();
    CbxPessoaBaixa->setEditText(QString());
    clienteBaixa = TBuscaObjeto::BuscaCliente(false, false);
    if (!clienteBaixa) return;
    EdtCdPessoaBaixa->setText(QString::number(clienteBaixa->codigo));
    CbxPessoaBaixa->setEditText(clienteBaixa->nome);
}

// Writing "0,00" fires textChanged again and re-enters this handler, but the text is no longer
// blank, so the second pass does nothing.
void TFrmPedidos::ValorBaixaChange(QLineEdit* campo)
{
    if (campo->text().trimmed().isEmpty()) campo->setText(QStringLiteral("0,00"));
}

// Reads the amount and writes it back, so whatever was typed takes the money format when the field
// is left.
void TFrmPedidos::ValorBaixaExit(QLineEdit* campo) { escreveDinheiroPedido(campo, valorCampoPedido(campo)); }
