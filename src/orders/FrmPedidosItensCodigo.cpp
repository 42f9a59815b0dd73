// The product of the line being entered: looked up by its code when the
// code field is left, or chosen by its name; the waiter chosen by name.
#include "orders/FrmPedidos.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/DataModulo.h"
#include "core/FuncoesTexto.h"
#include "core/RotinasLoja.h"
#include "domain/NEGCliente.h"
#include "orders/FocoCamposPedido.h"
#include "orders/RotinasPedido.h"
#include "platform/Consulta.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTimer>

namespace {

// The pizza composition serves a pizza, whatever the case of its name.
bool descricaoDePizza(const QString& descricao) { return descricao.toUpper().contains(u"PIZZA"); }

}  // namespace

// Connects the item fields, the grid and the scale's timer and button to their handlers. Each
// handler runs inside protegido under its own name, so a new connection should be wrapped the same
// way.
void TFrmPedidos::ligaItens()
{
    // Builds a callback that outlives this call, which is why the name and the method pointer are
    // captured by value. The name has to be a string literal, because only its pointer is kept.
    const auto protegida = [this](const char* nome, void (TFrmPedidos::*handler)()) {
        return [this, nome, handler] { protegido(nome, [this, handler] { (this->*handler)(); }); };
    };
    auto* foco = new FocoCamposPedido(this);
    foco->observa(EdtCodigo, protegida("EdtCodigoEnter", &TFrmPedidos::EdtCodigoEnter),
                  protegida("EdtCodigoExit", &TFrmPedidos::EdtCodigoExit));
    foco->observa(EdtQtd, protegida("EdtQtdEnter", &TFrmPedidos::EdtQtdEnter),
                  protegida("EdtQtdExit", &TFrmPedidos::EdtQtdExit));
    // Entering the price field only lifts the Enter rule. EdtPrecoExit puts it back as its first
    // step, so the two have to stay paired.
    foco->observa(EdtPreco, [this] { semRegraEnter(); }, protegida("EdtPrecoExit", &TFrmPedidos::EdtPrecoExit));
    connect(CbxTpEmbalagem, &QComboBox::currentTextChanged, this,
            [this] { protegido("CbxTpEmbalagemChange", [this] { CbxTpEmbalagemChange(); }); });
    // The lambda takes only the first argument of the signal, the new row. It is -1 when no cell
    // is current, and SgDadosSelectCell ignores that.
    connect(SgDados, &QTableWidget::currentCellChanged, this,
            [this](int linha) { protegido("SgDadosSelectCell", [this, linha] { SgDadosSelectCell(linha); }); });
    // Clicking the cell that is already current does not emit currentCellChanged, so clicks are
    // connected as well. This lets a user pick the same line again as the one side items attach
    // to.
    connect(SgDados, &QTableWidget::cellClicked, this,
            [this](int linha) { protegido("SgDadosMouseUp", [this, linha] { SgDadosSelectCell(linha); }); });
    // This signal also fires when code changes the text, not just the user. EdtCodigoExit
    // therefore blocks it while it fills the combo.
    connect(CbxDescricao, &QComboBox::currentTextChanged, this,
            [this] { protegido("CbxDescricaoChange", [this] { CbxDescricaoChange(); }); });
    // activated also fires when the user picks the entry that is already chosen, where the text
    // does not change.
    connect(CbxDescricao, &QComboBox::activated, this,
            [this] { protegido("CbxDescricaoClick", [this] { CbxDescricaoClick(); }); });
    connect(CbxGarcom, &QComboBox::currentTextChanged, this,
            [this] { protegido("CbxGarcomChange", [this] { CbxGarcomChange(); }); });

    // The key handlers take the character by reference. A handler that sets it to null swallows
    // the key, one that changes it has the new character typed, and one that leaves it alone lets
    // the field process the key normally.
    auto* teclas = new FiltroEventosPedido(this, [this](QObject* alvo, QEvent* e) {
        if (e->type() != QEvent::KeyPress) return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        QChar tecla = k->key() == Qt::Key_Tab && k->modifiers() == Qt::NoModifier ? QChar(u'\t')
                                                                                 : teclaDigitadaPedido(k);
        if (tecla.isNull()) return false;
        // The character is copied before the handler runs, as the comparison below is what reveals
        // a replacement.
        const QChar digitada = tecla;
        if (alvo == EdtCodigo || alvo == LblTipoItem)
            protegido("EdtCodigoKeyPress", [&] { EdtCodigoKeyPress(tecla); });
        else if (alvo == EdtQtd) protegido("EdtQtdKeyPress", [&] { EdtQtdKeyPress(tecla); });
        else if (alvo == EdtPreco) protegido("EdtPrecoKeyPress", [&] { EdtPrecoKeyPress(tecla); });
        // a key its handler replaced (the decimal point made a comma) types
        // the replacement
        if (!tecla.isNull() && tecla != digitada) {
            // insert() types at the cursor and replaces any selection, as a real key would.
            // Returning true afterwards keeps the original character from being typed too.
            if (auto* campo = qobject_cast<QLineEdit*>(alvo)) campo->insert(QString(tecla));
            return true;
        }
        return tecla.isNull();  // swallowed by its handler
    });
    for (QLineEdit* campo : {EdtCodigo, LblTipoItem, EdtQtd, EdtPreco}) campo->installEventFilter(teclas);

    connect(tmrCapturar, &QTimer::timeout, this,
            [this] { protegido("tmrCapturarTimer", [this] { tmrCapturarTimer(); }); });
    connect(btnLerPeso, &QPushButton::clicked, this,
            [this] { protegido("btnLerPesoClick", [this] { btnLerPesoClick(); }); });
    connect(SgDados, &QTableWidget::cellDoubleClicked, this,
            [this] { protegido("SgDadosDblClick", [this] { SgDadosDblClick(); }); });
    connect(Alterar1, &QAction::triggered, this, [this] { protegido("Alterar1Click", [this] { Alterar1Click(); }); });
    connect(BtnCancelar, &QPushButton::clicked, this,
            [this] { protegido("BtnCancelarClick", [this] { BtnCancelarClick(); }); });
}

// Gives the customer whose price level applies, according to the order's mode. An empty or
// non-numeric customer field gives 0, and a table without a customer of its own uses the default
// consumer.
int TFrmPedidos::ClienteDoModo() const
{
    bool ok = false;
    int codigo = 0;
    switch (opcaoAtual()) {
    case OpcaoDelivery:
        codigo = EdtCdPessoa->text().trimmed().toInt(&ok);
        return ok ? codigo : 0;
    case OpcaoMesa:
        return clienteMesa ? clienteMesa->codigo : ClienteConsumidorPadrao();
    default:
        codigo = EdtCdClienteBalcao->text().trimmed().toInt(&ok);
        return ok ? codigo : 0;
    }
}

// Returns nothing when the text is not a whole number, so no query runs for it, and also when no
// active product matches the code.
std::optional<ProdutoDoCodigoPedido> TFrmPedidos::ConsultaProdutoCodigo()
{
    bool ok = false;
    const int cdProduto = EdtCodigo->text().trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    // The inner joins are meant: a product without its promotion
    // row is not sold here. Its maker adds no column, so a product without
    // one is still found.
    Consulta q(DModulo->Conexao);
    // A row with dsPromocao 'S' supplies both prices from the promotion, otherwise both come from
    // the product. Preco is the ordinary price and Valor the one for wholesale customers.
    q.sql(QStringLiteral(
              "SELECT P.cdProduto, P.nmProduto, G.nmGrupo, "
              "CASE WHEN I.dsPromocao = 'S' THEN I.vlPreco ELSE P.vlPreco END AS Preco, "
              "CASE WHEN I.dsPromocao = 'S' THEN I.vlAtacado ELSE P.vlAtacado END AS Valor "
              "FROM Produto P "
              "INNER JOIN Grupo G ON G.cdGrupo = P.cdGrupo "
              "INNER JOIN ItePromocao I ON I.cdProduto = P.cdProduto "
              "INNER JOIN Aliquotas A ON UPPER(A.dsCodTributacao) = UPPER(P.dsCodTributacao) "
              "WHERE P.dsAtivo = 'S' AND P.cdProduto = :cdProduto"))
        .bind(QStringLiteral(":cdProduto"), cdProduto)
        .exec();
    if (!q.next()) return std::nullopt;
    ProdutoDoCodigoPedido p;
    p.cdProduto = q.inteiro(QStringLiteral("cdProduto"));
    p.nmProduto = q.texto(QStringLiteral("nmProduto"));
    p.nmGrupo = q.texto(QStringLiteral("nmGrupo"));
    p.Preco = Moeda::deVariant(q.valor(QStringLiteral("Preco")));
    p.Valor = Moeda::deVariant(q.valor(QStringLiteral("Valor")));
    return p;
}

void TFrmPedidos::EdtCodigoEnter()
{
    // Enter reaches the field's key handler, which reads barcodes and
    // labels first and then moves on itself
    semRegraEnter();
}

void TFrmPedidos::EdtCodigoExit()
{
    // Comes before the early return, so that leaving an empty field also restores the Enter rule
    // that EdtCodigoEnter lifted.
    comRegraEnter();
    if (EdtCodigo->text().trimmed().isEmpty()) return;
    const std::optional<ProdutoDoCodigoPedido> p = ConsultaProdutoCodigo();
    const bool atacado = TNEGCliente::clienteAtacado(ClienteDoModo());

    // The code is written back as a number, so 007 becomes 7. A code without a product empties the
    // field.
    EdtCodigo->setText(p ? QString::number(p->cdProduto) : QString());
    {
        // Without the blocker CbxDescricaoChange would run and look the product up again by name.
        // Where two products share a name, it could replace the typed code with that of the first
        // one.
        const QSignalBlocker bloqueio(CbxDescricao);
        // findText gives -1 for a product that is not in the list. The edit text set next still
        // shows its name.
        CbxDescricao->setCurrentIndex(p ? CbxDescricao->findText(p->nmProduto, Qt::MatchExactly) : -1);
        CbxDescricao->setEditText(p ? p->nmProduto : QString());
    }
    // Set here directly, because the blocked signal did not reach CbxDescricaoClick.
    btnMultiSabor->setVisible(p && descricaoDePizza(p->nmProduto));
    EdtPreco->setText(p ? (atacado ? p->Valor : p->Preco).formata(2, false) : Moeda().formata(2, false));
    LblTipoItem->setText(p ? p->nmGrupo.toUpper() : QString());
    // Runs last, since the format depends on the code that was just rewritten.
    FormataQuantidadeItem();
}

void TFrmPedidos::FormataQuantidadeItem()
{
    const Moeda qtd = numeroDoCampo(EdtQtd);
    const QString codigo = EdtCodigo->text().trimmed();
    // A side item has its quantity rounded to a whole number before the product is even looked at,
    // so 2,00 becomes 2. A normal line without a code yet is formatted with gCasasQtd.
    if (tipoItem != u"normal") EdtQtd->setText(qtd.arredondado(0).formata(0, false));
    else if (codigo.isEmpty() || UnidadeNaoFracionada(codigo)) EdtQtd->setText(FormataValor(gCasasQtd, qtd));
    else EdtQtd->setText(qtd.arredondado(0).formata(0, false));
}

void TFrmPedidos::CbxDescricaoChange()
{
    if (CbxDescricao->currentIndex() >= 0) {
        const QString texto = CbxDescricao->currentText();
        const ProdutoDaListaPedido* achado = nullptr;
        // Searches the loaded list rather than the database. The first product with the name wins.
        for (const ProdutoDaListaPedido& p : AdoQryProduto)
            if (p.nmProduto == texto) {
                achado = &p;
                break;
            }
        if (achado) {
            const bool atacado = TNEGCliente::clienteAtacado(ClienteDoModo());
            LblTipoItem->setText(achado->nmGrupo.toUpper());
            EdtCodigo->setText(QString::number(achado->cdProduto));
            EdtPreco->setText((atacado ? achado->Valor : achado->vlPreco).formata(2, false));
            // A product chosen by name makes the entry a main line. Any other value here would
            // have preparaItem treat it as a side item.
            tipoItem = QStringLiteral("normal");
        } else {
            // The text names no product in the list, so the code is dropped. Otherwise the old
            // code would be saved under a new name.
            EdtCodigo->clear();
        }
    }
    CbxDescricaoClick();
}

void TFrmPedidos::CbxDescricaoClick() { btnMultiSabor->setVisible(descricaoDePizza(CbxDescricao->currentText())); }

void TFrmPedidos::CbxGarcomChange()
{
    // The waiter's code is cut out of the combo text itself, so the entries have to keep their
    // layout separated by "|".
    EdtCdGarcom->setText(PegaCampo(CbxGarcom->currentText(), QStringLiteral("|"), 2));
}
