/*
 * Shows an order's receipt as text in a read-only preview and sends that same text to the printer.
 * Leaving the number field, caught by the event filter, fetches the receipt into Editor; printing
 * then takes whatever Editor holds, without asking for the order again. Editor is thus the only
 * state the handlers share, and its number of lines tells a receipt from a placeholder. Cancelling
 * just overwrites the preview, so that a later print finds nothing long enough to send.
 */
#include "orders/FrmReimpressao.h"

#include "core/FuncoesTexto.h"
#include "platform/ImprimeArquivoTexto.h"
#include "orders/ImprimePedidoCliente.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

const QString kTituloReimpressao = QStringLiteral("Pré Visualização do Pedido");

QPushButton* botaoDaReimpressao(const char* nome, const QString& texto, const QString& dica, QWidget* pai)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(dica);
    return b;
}

// What the preview shows when the window opens.
QString previaInicial()
{
    // Four entries joined make four text blocks, below LinhasDeUmRecibo, so printing before any
    // order is typed sends nothing.
    return QStringList{QString(51, u'-'), kTituloReimpressao, QString(50, u'-'), QString()}.join(u'\n');
}

}  // namespace

TFrmReimpressao::TFrmReimpressao(QWidget* pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("FrmReimpressao"));
    setWindowTitle(QStringLiteral("Reimpressão de Pedido"));
    // Closing deletes the window, so it has to be created with new and callers must not keep using
    // their pointer afterwards.
    setAttribute(Qt::WA_DeleteOnClose);

    LblTitulo = new QLabel(QStringLiteral("Reimpressão de Pedido"), this);
    LblTitulo->setObjectName(QStringLiteral("LblTitulo"));
    LblTitulo->setAlignment(Qt::AlignCenter);
    LblTitulo->setAutoFillBackground(true);
    LblTitulo->setStyleSheet(QStringLiteral("background-color: #A6CAF0; font-weight: bold; font-size: 14pt;"
                                            " padding: 6px;"));

    auto* lblLancamento = new QLabel(QStringLiteral("Nº do Pedido"), this);
    EdtLancamento = new QLineEdit(this);
    EdtLancamento->setObjectName(QStringLiteral("EdtLancamento"));
    EdtLancamento->setMaxLength(8);
    EdtLancamento->setToolTip(QStringLiteral("Nº do Pedido. Tecle (*) para consultar os pedidos feitos hoje"));
    InstalaFiltroTecla(EdtLancamento, FiltroTecla::Numero);
    // The filter is needed for the focus reason: editingFinished does not carry it and would also
    // fire on Return.
    EdtLancamento->installEventFilter(this);
    lblLancamento->setBuddy(EdtLancamento);

    auto* lblPrevia = new QLabel(kTituloReimpressao, this);
    Editor = new QTextEdit(this);
    Editor->setObjectName(QStringLiteral("Editor"));
    Editor->setReadOnly(true);
    Editor->setAcceptRichText(false);
    Editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Receipt columns are lined up by character position, so long lines scroll sideways instead of
    // wrapping, and the font is fixed-pitch, with a monospace hint for machines lacking Courier
    // New.
    Editor->setLineWrapMode(QTextEdit::NoWrap);
    Editor->setStyleSheet(QStringLiteral("QTextEdit { background-color: #FFFFE1; }"));
    QFont fixa(QStringLiteral("Courier New"));
    fixa.setStyleHint(QFont::Monospace);
    Editor->setFont(fixa);
    Editor->setPlainText(previaInicial());

    BtnImprimir = botaoDaReimpressao("BtnImprimir", QStringLiteral("   &Imprimir   "), QString(), this);
    BtnCancelar = botaoDaReimpressao("BtnCancelar", QStringLiteral("   &Cancelar "),
                                     QStringLiteral("Cancela este lançamento"), this);
    BtnSair = botaoDaReimpressao("BtnSair", QStringLiteral("   Sai&r       "), QStringLiteral("Fecha esta janela"),
                                 this);

    auto* numero = new QHBoxLayout;
    numero->addWidget(lblLancamento);
    numero->addWidget(EdtLancamento);
    numero->addStretch();
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnImprimir);
    botoes->addWidget(BtnCancelar);
    botoes->addWidget(BtnSair);
    auto* tudo = new QVBoxLayout(this);
    tudo->addWidget(LblTitulo);
    tudo->addLayout(numero);
    tudo->addWidget(lblPrevia);
    tudo->addWidget(Editor, 1);
    tudo->addLayout(botoes);
    resize(520, 600);

    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmReimpressao::BtnImprimirClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmReimpressao::BtnCancelarClick);
    connect(BtnSair, &QPushButton::clicked, this, &QWidget::close);
}

void TFrmReimpressao::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    EdtLancamento->setFocus();
}

bool TFrmReimpressao::eventFilter(QObject* alvo, QEvent* e)
{
    // leaving the number for another control of the window; not the window
    // losing the focus to a message box or to another program
    if (alvo == EdtLancamento && e->type() == QEvent::FocusOut) {
        // The cast holds because a FocusOut event is a QFocusEvent. When a mouse press on
        // BtnImprimir takes the focus, the receipt is loaded here before the click arrives on
        // release, so the print uses the number just typed.
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(e)->reason();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason) EdtLancamentoExit();
    }
    // The event is passed on, not consumed, so that the line edit still does its own focus-out
    // work.
    return QWidget::eventFilter(alvo, e);
}

void TFrmReimpressao::EdtLancamentoExit()
{
    const QString numero = EdtLancamento->text().trimmed();
    if (numero.isEmpty()) return;
    // Cleared before the lookup: if that fails, the preview is left with one empty block, and the
    // receipt of the previous order cannot be printed under the new number.
    Editor->clear();
    try {
        QString texto;
        ImprimePedidoCliente(numero, QString(), nullptr, texto);
        Editor->setPlainText(texto);
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
}

void TFrmReimpressao::BtnImprimirClick() { ImprimeReimpressao(); }

void TFrmReimpressao::BtnCancelarClick()
{
    // All of this is one paragraph, so blockCount is 1 and a print request after cancelling stops
    // at the line check.
    Editor->setPlainText(QString(50, u'-') + QString(12, u' ') + kTituloReimpressao + QString(12, u' ')
                         + QString(50, u'-') + QStringLiteral("  "));
    // A separate cursor selects the whole document for both format merges; Editor's own cursor is
    // untouched, so no selection shows on screen.
    QTextCursor c(Editor->document());
    c.select(QTextCursor::Document);
    QTextBlockFormat centrado;
    centrado.setAlignment(Qt::AlignCenter);
    c.mergeBlockFormat(centrado);
    QTextCharFormat cinza;
    cinza.setForeground(Qt::gray);
    c.mergeCharFormat(cinza);
}

void TFrmReimpressao::ImprimeReimpressao()
{
    // told here and, when there is a receipt to print, once more by the route
    ConfereScriptImpressao(QStringLiteral("Print.bat"));
    // An empty document still counts one block. The start-up text (4), the placeholder (1) and a
    // cleared preview (1) are all under 10 and end up as the placeholder; a text of exactly 10
    // lines is printed.
    if (Editor->document()->blockCount() < LinhasDeUmRecibo) {
        BtnCancelarClick();
        return;
    }
    try {
        // The first flag asks for the file checks, so a missing script or text file ends the print
        // here without an exception; the result is not looked at.
        ImprimeArquivoTexto(Editor->toPlainText(), QStringLiteral("Texto.txt"), QStringLiteral("Print.bat"), true, false,
                            1);
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
}
