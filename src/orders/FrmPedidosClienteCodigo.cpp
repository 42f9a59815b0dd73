// The order window's customer fields: the counter's and the table's customer
// codes, the postal code's Enter, and the key and focus events that reach
// the customer handlers.
#include "orders/FrmPedidos.h"
#include "orders/FocoCamposPedido.h"

#include "core/FuncoesTexto.h"
#include "domain/NEGCliente.h"
#include "domain/NEGPessoa.h"
#include "platform/Erros.h"
#include "shell/BuscaObjetos.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// Enter reaches the key handlers as a carriage return.
constexpr char16_t kEnterCamposPedido = u'\r';

// Shared by the search and the typed code, so both fill the counter's fields alike.
void mostraPessoaBalcaoPedido(const TPessoa& p, QLineEdit* codigo, QLineEdit* nome, QLineEdit* documento)
{
    codigo->setText(QString::number(p.codigo));
    nome->setText(p.nome);
    documento->setText(p.CPF_CNPJ());
}

}  // namespace

// Keys go through one event filter and a table of handlers, focus changes through
// FocoCamposPedido. Each handler runs inside protegido under its own name.
void TFrmPedidos::ligaCliente()
{
    using Tecla = void (TFrmPedidos::*)(QChar&);
    // Ties a field to its key handler; the name is the one given to protegido.
    struct TeclaDoCampo {
        QLineEdit* campo;
        const char* nome;
        Tecla handler;
    };
    const TeclaDoCampo teclas[] = {
        {EdtTelefone, "EdtTelefoneKeyPress", &TFrmPedidos::EdtTelefoneKeyPress},
        {EdtTelefoneBalcao, "EdtTelefoneBalcaoKeyPress", &TFrmPedidos::EdtTelefoneBalcaoKeyPress},
        {EdtCdClienteBalcao, "EdtCdClienteBalcaoKeyPress", &TFrmPedidos::EdtCdClienteBalcaoKeyPress},
        {EdtCdCliente, "EdtCdClienteKeyPress", &TFrmPedidos::EdtCdClienteKeyPress},
        {EdtCep, "EdtCepKeyPress", &TFrmPedidos::EdtCepKeyPress},
    };

    // The table is captured by value because the filter goes on running after this method has
    // returned and its local array is gone.
    auto* filtro = new FiltroEventosPedido(this, [this, teclas](QObject* alvo, QEvent* e) {
        if (e->type() != QEvent::KeyPress) return false;
        QChar tecla = teclaDigitadaPedido(static_cast<QKeyEvent*>(e));
        // A null key at the end means a handler swallowed it, so one that is null from the start
        // must leave here or it would never reach the field.
        if (tecla.isNull()) return false;
        // Each field stands once in the table, so at most one handler sees the key.
        for (const TeclaDoCampo& t : teclas)
            if (alvo == t.campo) protegido(t.nome, [&] { (this->*t.handler)(tecla); });
        return tecla.isNull();  // swallowed by its handler
    });
    for (const TeclaDoCampo& t : teclas) t.campo->installEventFilter(filtro);

    const auto protegida = [this](const char* nome, void (TFrmPedidos::*handler)()) {
        return [this, nome, handler] { protegido(nome, [this, handler] { (this->*handler)(); }); };
    };
    auto* foco = new FocoCamposPedido(this);
    // The first action runs on entering the field, the second on leaving it; empty braces mean
    // none.
    foco->observa(EdtTelefone, protegida("EdtTelefoneEnter", &TFrmPedidos::EdtTelefoneEnter),
                  protegida("EdtTelefoneExit", &TFrmPedidos::EdtTelefoneExit));
    foco->observa(EdtTelefoneBalcao, {}, protegida("EdtTelefoneBalcaoExit", &TFrmPedidos::EdtTelefoneBalcaoExit));
    foco->observa(EdtCdCliente, {}, protegida("EdtCdClienteExit", &TFrmPedidos::EdtCdClienteExit));
    // textChanged also fires when code fills the field, and EdtTelefoneChange unticks
    // CbxEnderecoEntrega. Code that sets both must therefore write the phone first and tick the
    // box afterwards, as the load of an order does.
    connect(EdtTelefone, &QLineEdit::textChanged, this,
            [this] { protegido("EdtTelefoneChange", [this] { EdtTelefoneChange(); }); });
}

// "*" opens the person search and Enter looks up the code typed; other keys pass on unchanged.
void TFrmPedidos::EdtCdClienteBalcaoKeyPress(QChar& tecla)
{
    if (tecla == u'*') {
        // The null key tells the filter to swallow the "*", which would otherwise be typed into
        // the code.
        tecla = QChar();
        // A search closed without a pick leaves the three fields as they were.
        if (const auto p = TBuscaObjeto::BuscaPessoa({tpCliente}, QString(), false, QString(), -1))
            mostraPessoaBalcaoPedido(*p, EdtCdClienteBalcao, EdtNomeSolicitante, EdtCPFCNPJ);
        return;
    }
    const QString codigo = EdtCdClienteBalcao->text().trimmed();
    if (tecla != kEnterCamposPedido || codigo.isEmpty()) return;
    // a code that is no number looks up nobody: the fields show -1
    const auto p = TNEGPEssoa::getPessoa(codigo.toInt());
    mostraPessoaBalcaoPedido(*p, EdtCdClienteBalcao, EdtNomeSolicitante, EdtCPFCNPJ);
}

// Enter passes untouched, "*" opens the customer search, and any other key is left to the digit
// filter.
void TFrmPedidos::EdtCdClienteKeyPress(QChar& tecla)
{
    if (tecla == kEnterCamposPedido) return;
    if (tecla != u'*') {
        FiltraTeclaNumero(tecla);
        return;
    }
    tecla = QChar();
    // Cleared before the search, so that giving it up leaves both fields blank and clienteMesa
    // null, in agreement with each other. cabecalhoDaTela then uses the default consumer.
    EdtCdCliente->clear();
    EdtNomeCliente->setEditText(QString());
    clienteMesa = TBuscaObjeto::BuscaCliente(false, false);
    if (!clienteMesa) return;
    EdtCdCliente->setText(QString::number(clienteMesa->codigo));
    EdtNomeCliente->setEditText(clienteMesa->nome);
}

// Resolves the typed code into clienteMesa, which the order's header reads, then shows that
// customer and moves on to EdtCodigo.
void TFrmPedidos::EdtCdClienteExit()
{
    try {
        const QString codigo = EdtCdCliente->text().trimmed();
        // An empty code asks for no lookup and keeps clienteMesa: with customer 42 held, clearing
        // the field and leaving it shows 42 again.
        if (!codigo.isEmpty()) {
            bool ok = false;
            const int cdCliente = codigo.toInt(&ok);
            // Text such as "12a" goes to the catch below, which reports it and keeps the user in
            // this field.
            if (!ok) throw Erro(QStringLiteral("\"%1\" não é um código de cliente válido.").arg(codigo));
            // inactive customers too
            clienteMesa = TNEGCliente::getCliente(cdCliente, false);
            // a name beside a code it does not belong to would mislead
            if (!clienteMesa) EdtNomeCliente->setEditText(QString());
        }
        // Writing the code back also tidies it: "007" becomes "7".
        if (clienteMesa) {
            EdtCdCliente->setText(QString::number(clienteMesa->codigo));
            EdtNomeCliente->setEditText(clienteMesa->nome);
        }
        // EdtCodigo gets the focus only while it is enabled and visible.
        if (EdtCodigo->isEnabled() && EdtCodigo->isVisible()) EdtCodigo->setFocus();
    } catch (const Erro& e) {
        Mensagem::mostra(QStringLiteral("Erro"), e.texto(), Mensagem::Icone::Aviso, QMessageBox::Ok,
                         QMessageBox::NoButton, this);
        // The fields are emptied once the message is closed, and the focus comes last so that it
        // returns here for another try. Only Erro is handled; other exceptions go on to protegido.
        EdtCdCliente->clear();
        EdtNomeCliente->setEditText(QString());
        EdtCdCliente->setFocus();
    }
}

// Enter does what the lookup button does, provided the field holds a digit. The key isn't
// swallowed, so Enter keeps its usual effect.
void TFrmPedidos::EdtCepKeyPress(QChar& tecla)
{
    if (tecla == kEnterCamposPedido && !SoNumeros(EdtCep->text()).isEmpty()) SpdBtnCEPClick();
}
