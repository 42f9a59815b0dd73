// The fields behind the product save's side records: the additional codes,
// the FCI control code, the two barcodes and the price-change record.
#include "products/FrmCdProduto.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/DocumentosBR.h"
#include "core/EstadoLogin.h"
#include "core/FuncoesTexto.h"
#include "core/RelogioServidor.h"
#include "core/SaidaCampo.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"
#include "products/DAOLateraisProduto.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>

namespace {

// A cell of the additional codes that already holds the widest code takes no
// further character, not even Backspace; Delete, the arrows and the keys that
// end the editing still work.
class TeclaCodigoAdicional : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress) return false;
        const auto* editor = qobject_cast<QLineEdit*>(alvo);
        if (!editor || editor->text().size() < TDAOLateraisProduto::kLarguraCodigoAdicional) return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Backspace) return true;
        if (k->text().isEmpty() || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
        const QChar c = k->text().at(0);
        return c.isPrint();
    }
};

class EditorCodigoAdicional : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(pai, opcao, indice);
        editor->installEventFilter(new TeclaCodigoAdicional(editor));
        return editor;
    }
};

// The FCI code: eight, four, four, four and twelve hexadecimal places, upper
// case, a blank where nothing was typed.
const QString kMascaraFCI = QStringLiteral(">HHHHHHHH-HHHH-HHHH-HHHH-HHHHHHHHHHHH; ");

}  // namespace

void TFrmCdProduto::ligaLaterais()
{
    SgCodigos->setItemDelegate(new EditorCodigoAdicional(SgCodigos));
    SgCodigos->setToolTip(QStringLiteral("Códigos adicionais do produto. (tamanho máximo de 20 caracteres)"));
    edtCdControleFCI->setMaxLength(36);
    edtCdControleFCI->setInputMask(kMascaraFCI);
    AoSairDoCampo(edtCdControleFCI, [this] { edtCdControleFCIExit(); });
    AoSairDoCampo(EdtCodFabrica, [this] { EdtCodFabricaExit(); });
    AoSairDoCampo(EdtcEAN, [this] { EdtcEANExit(); });
    InstalaFiltroTecla(EdtcEAN, FiltroTecla::Decimal);
}

void TFrmCdProduto::mensagemSimples(const QString& texto)
{
    SuspendeEnter semEnter;
    Mensagem::mostra(QStringLiteral("Vesk Vizeruvo"), texto, Mensagem::Icone::Nenhum, QMessageBox::Ok,
                     QMessageBox::NoButton, this);
}

QStringList TFrmCdProduto::celulasCodigosAdicionais() const
{
    QStringList l;
    for (int c = 0; c < SgCodigos->columnCount(); ++c) {
        const QTableWidgetItem* i = SgCodigos->item(0, c);
        l << (i ? i->text() : QString());
    }
    return l;
}

bool TFrmCdProduto::ExistemCodigosAdicionaisIguais()
{
    const QStringList celulas = celulasCodigosAdicionais();
    for (int i = 0; i < celulas.size(); ++i)
        for (int j = i + 1; j < celulas.size(); ++j)
            if (!celulas[i].isEmpty() && celulas[i] == celulas[j]) {
                SuspendeEnter semEnter;
                Mensagem::atencao(QStringLiteral("Existem códigos adicionais iguais!"), this);
                return true;
            }
    return false;
}

void TFrmCdProduto::verificaCodigoFCI()
{
    const QString cst = CbxST->currentText();
    if (cst.isEmpty()) return;
    const QChar origem = cst.at(0);
    const bool importado = origem == u'3' || origem == u'5' || origem == u'8';
    if (!importado) edtCdControleFCI->clear();
    edtCdControleFCI->setReadOnly(!importado);
    edtCdControleFCI->setFocusPolicy(importado ? Qt::StrongFocus : Qt::ClickFocus);
    QPalette cores = edtCdControleFCI->palette();
    cores.setColor(QPalette::Base, palette().color(importado ? QPalette::Base : QPalette::ToolTipBase));
    edtCdControleFCI->setPalette(cores);
}

QString TFrmCdProduto::textoFCI() const
{
    // text() leaves the blanks of unfilled places out; the stored code keeps
    // all 36 characters, as the field shows them
    return edtCdControleFCI->displayText();
}

void TFrmCdProduto::edtCdControleFCIExit()
{
    const qsizetype n = RemoveTexto(textoFCI(), QStringLiteral(" ")).size();
    if (n < 5 || n > 35) return;
    {
        SuspendeEnter semEnter;
        Mensagem::atencao(QStringLiteral("O código de controle da FCI deve possuir 32 caracteres!"), this);
    }
    // after the focus has settled where the exit was taking it
    QPointer<QLineEdit> volta(edtCdControleFCI);
    QTimer::singleShot(0, this, [volta] {
        if (volta) volta->setFocus(Qt::OtherFocusReason);
    });
}

void TFrmCdProduto::EdtCodFabricaExit()
{
    const QString barras = EdtCodFabrica->text().trimmed();
    if (barras.size() == 7 && !barras.startsWith(u'2')) {
        mensagemSimples(QStringLiteral("O código de barras com 7 caracteres no caso de código de balança, tem que "
                                       "começar com o número 2 (dois)!"));
        return;
    }
    if (barras.isEmpty() || barras.size() == 7) return;  // a scale code is no GTIN
    SuspendeEnter semEnter;
    ValidaDocumento(TipoDocumento::GTIN, barras, this);
}

void TFrmCdProduto::EdtcEANExit()
{
    const QString barras = EdtcEAN->text().trimmed();
    if (barras.isEmpty()) return;
    SuspendeEnter semEnter;
    ValidaDocumento(TipoDocumento::GTIN, barras, this);
}

void TFrmCdProduto::preencherProdutoAlterado()
{
    if (!gProdutoAlterado) return;
    TProdutoAlterado& a = *gProdutoAlterado;
    a.cdProduto = EdtCodProd->text().trimmed().toInt();
    a.cdPessoa = gCodigoUsuario.texto().toInt();
    // the stored row, under the code it has until a renumbering is saved
    Consulta& q = a.query();
    q.sql(QStringLiteral("SELECT vlCompra, vlPreco, vlAtacado FROM Produto WHERE cdProduto = :PRODUTO"))
        .bind(QStringLiteral(":PRODUTO"), codigoEmAlteracao())
        .exec();
    const bool tem = q.next();
    a.precoCompraAntigo = tem ? q.moeda(QStringLiteral("vlCompra")) : Moeda();
    a.precoVarejoAntigo = tem ? q.moeda(QStringLiteral("vlPreco")) : Moeda();
    a.precoAtacadoAntigo = tem ? q.moeda(QStringLiteral("vlAtacado")) : Moeda();
    while (q.next()) {
    }
    const auto moeda = [](const QLineEdit* e) { return Moeda::deDouble(NumeroDigitado(e->text())); };
    a.precoCompraNovo = moeda(EdtValCompra);
    a.precoVarejoNovo = moeda(gInformarRemarcacao ? edtValorNovo : EdtValor);
    a.precoAtacadoNovo = moeda(gInformarRemarcacao ? edtVlAtacadoNovo : EdtVlatacado);
    const QDateTime data(PegaDatabanco(), QTime(0, 0));
    a.dataAlteracaoCompra = data;
    a.dataAlteracaoVarejo = data;
    a.dataAlteracaoAtacado = data;
}
