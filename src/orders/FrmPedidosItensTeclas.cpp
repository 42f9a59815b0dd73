// The code field's keys: the product search of "*" and "-", barcodes and the
// scale's price or weight labels; and the scale read into the quantity.
#include "orders/FrmPedidos.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/FuncoesTexto.h"
#include "core/RotinasLoja.h"
#include "domain/NEGBalanca.h"
#include "orders/RotinasPedido.h"
#include "shell/BuscaObjetos.h"
#include "shell/FrmPrincipal.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QSignalBlocker>
#include <QTimer>

namespace {

// Turns what is typed, scanned or weighed into a product code and a quantity for the order line.
// EdtCodigoKeyPress sends "*" and "-" to abreConsultaProdutos, swaps a barcode for its product
// code, and splits a label into product and quantity. For a label it then calls EdtCodigoExit and
// EdtQtdKeyPress itself, so no further key is needed. tmrCapturarTimer fills the same quantity
// field from the scale. Both key paths set tipoItem, which the quantity's key filter reads later.
constexpr char16_t kEnterCodigoPedido = u'\r';

// The product of the description list whose barcode is codigo.
const ProdutoDaListaPedido* produtoDoCodigoDeBarras(const QList<ProdutoDaListaPedido>& lista, const QString& codigo)
{
    // The first match wins, and the pointer goes into lista itself, so it must not be used once
    // the list changes.
    for (const ProdutoDaListaPedido& p : lista)
        if (p.cdFabricante == codigo) return &p;
    return nullptr;
}

}  // namespace

void TFrmPedidos::EdtCodigoKeyPress(QChar& tecla)
{
    if (tecla == u'*' || tecla == u'-') {
        const bool acompanhamentos = tecla == u'-';
        tecla = QChar();
        abreConsultaProdutos(acompanhamentos);
        return;
    }
    // Any other key, Enter included, puts the entry back to a normal item.
    tipoItem = QStringLiteral("normal");
    if (linhaAcompanhamentoExcluido == 0) ativaCampo(CbxTpEmbalagem, true);
    if (tecla != kEnterCodigoPedido) return;
    tecla = QChar();
    const QString codigo = EdtCodigo->text().trimmed();
    // Up to six characters pass as a product code; longer codes not starting with 2 are looked up
    // as barcodes and stay as typed when none matches.
    if (codigo.size() <= 6 || !codigo.startsWith(u'2')) {
        if (codigo.size() > 6)
            if (const ProdutoDaListaPedido* p = produtoDoCodigoDeBarras(AdoQryProduto, codigo))
                EdtCodigo->setText(QString::number(p->cdProduto));
        // on as Tab: the exit looks the product up
        focusNextChild();
        return;
    }
    const ProdutoDaListaPedido* p = produtoDoCodigoDeBarras(AdoQryProduto, codigo.left(7));
    if (!p) {
        Mensagem::mostra(QStringLiteral("Informação"), QStringLiteral("Produto nao encontrado!"),
                         Mensagem::Icone::Aviso, QMessageBox::Ok, QMessageBox::NoButton, this);
        return;
    }
    // characters 8 to 12: a weight, or a price with the configuration's flag
    Moeda n;
    Moeda::tentaTexto(codigo.mid(7, 2) + u',' + codigo.mid(9, 3), &n);
    // With characters 01234, n is 1.234, which as a weight is the quantity. As a price they mean
    // 12.34, ten times n, hence the factor: at a unit price of 24.68, 1.234 / 24.68 * 10 gives
    // 0.5. A zero unit price skips the division.
    const Moeda qtd = gCampo_6 == 1 && !p->vlPreco.zero() ? n.divide(p->vlPreco).vezes(Moeda::inteiro(10)) : n;
    EdtQtd->setText(qtd.formata(3, false));
    EdtCodigo->setText(QString::number(p->cdProduto));
    EdtCodigoExit();
    QChar enter(kEnterCodigoPedido);
    // Code and quantity are already in their fields, because quantidadeParaSalvar reads them back
    // from there. With precoLivre set, this Enter only passes the key filter and saves nothing.
    EdtQtdKeyPress(enter);
    if (opcaoAtual() == OpcaoDelivery) EdtReferencia->setFocus();
    else if (gCobrarServico) CbxGarcom->setFocus();
    else if (gUsaComanda) EdtNrComanda->setFocus();
    else EdtCdCliente->setFocus();
}

void TFrmPedidos::abreConsultaProdutos(bool acompanhamentos)
{
    consultaProdutoAberta = true;
    // Side items need a parent line, sequenciaItemPai, for which TipoComposicaoItemPedido returns
    // 2.
    if (acompanhamentos && TipoComposicaoItemPedido(EdtLancamento->text(), sequenciaItemPai) != 2) {
        Mensagem::atencao(QStringLiteral("Este item não permite acompanhamentos!"), this);
        EdtCodigo->clear();
        consultaProdutoAberta = false;
        return;
    }
    tipoItem = acompanhamentos ? QStringLiteral("acompanhamento") : QStringLiteral("normal");
    if (acompanhamentos) ativaCampo(CbxTpEmbalagem, false);
    else if (linhaAcompanhamentoExcluido == 0) ativaCampo(CbxTpEmbalagem, true);

    using Abridor = std::optional<ProdutoConsultado>(QWidget*, int, const QString&);
    const std::function<Abridor> abre = RegistroBuscas::abridor<Abridor>(QStringLiteral("ConsultaProdutos"));
    std::optional<ProdutoConsultado> escolhido;
    if (abre) {
        auto* moldura = qobject_cast<QMdiSubWindow*>(parentWidget());
        if (moldura) moldura->showMinimized();
        escolhido = abre(this, ClienteDoModo(), acompanhamentos ? QStringLiteral("A") : QStringLiteral("P"));
        if (moldura) moldura->showNormal();
    }
    consultaProdutoAberta = false;
    // An opener that is not registered, or one that returns nothing, counts as Esc and clears the
    // entry.
    const auto saida = escolhido ? escolhido->saida : ProdutoConsultado::Saida::Esc;
    if (saida == ProdutoConsultado::Saida::Escolha) {
        EdtCodigo->setText(QString::number(escolhido->cdProduto));
        const QSignalBlocker bloqueio(CbxDescricao);
        // findText gives -1 for a name not in the list, so the edit text is set separately to show
        // it anyway.
        CbxDescricao->setCurrentIndex(CbxDescricao->findText(escolhido->nmProduto, Qt::MatchExactly));
        CbxDescricao->setEditText(escolhido->nmProduto);
        EdtPreco->setText(escolhido->preco);
        LblTipoItem->setText(escolhido->nmGrupo.toUpper());
    } else if (saida == ProdutoConsultado::Saida::Esc) {
        CbxDescricao->setCurrentIndex(-1);
        CbxDescricao->setEditText(QString());
        EdtCodigo->clear();
    } else if (saida == ProdutoConsultado::Saida::Sair) {
        EdtCodigo->clear();
    }
    // whatever the way out, the code field is ready for the next product
    EdtCodigo->selectAll();
    EdtCodigo->setFocus();
}

void TFrmPedidos::tmrCapturarTimer()
{
    if (UnidadeNaoFracionada(EdtCodigo->text().trimmed())) {
        const QString peso = FormPrincipal ? TNEGBalanca::lerPeso(FormPrincipal->ACBrBAL) : QStringLiteral("0,000");
        Moeda lido;
        if (Moeda::tentaTexto(peso, &lido) && lido > Moeda()) {
            EdtQtd->setText(peso);
        } else {
            // The -1 lasts only until the check below, which turns it into a selected 0,00 ready
            // for typing. A good weight leaves the timer running.
            EdtQtd->setText(QStringLiteral("-1"));
            tmrCapturar->stop();
        }
    }
    if (numeroDoCampo(EdtQtd) <= Moeda()) {
        EdtQtd->setText(QStringLiteral("0,00"));
        EdtQtd->selectAll();
    }
}

void TFrmPedidos::btnLerPesoClick() { EdtQtd->setFocus(); }
