// The product search of order entry: its list, keys, details, the search
// kind kept in "Corvane.ini", and its answer.
#include "orders/FrmConsultaProdutos.h"

#include "core/ArquivosEstacao.h"
#include "core/ConfiguracaoSnapshot.h"
#include "core/DataModulo.h"
#include "core/FuncoesTexto.h"
#include "domain/CelulasBuscaProduto.h"
#include "orders/DaoConsultaProdutos.h"
#include "platform/Erros.h"
#include "shell/FrmPrincipal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTableView>

namespace {

// Reading and writing the search kind share this section and key, so a change to either makes each
// workstation lose the kind it kept.
const QString kSecaoConsultaProdutos = QStringLiteral("BUSCAPRODUTODELIVERY");
const QString kChaveIndiceConsultaProdutos = QStringLiteral("INDICE");

// Columns the grid shows; the others are read by the code only.
const char* const kColunasVisiveisConsultaProdutos[] = {"CÓDIGO", "DESCRIÇÃO", "PRECO", "GRUPO", "ESTOQUE"};

}  // namespace

// ---------------------------------------------------------------------------
// The list

void TFrmConsultaProdutos::AtualizaQryConsulta()
{
    // an unusable setting of the shop becomes the usual two decimals for good
    if (gCasasPreco < 1 || gCasasPreco > 5) gCasasPreco = 2;
    // m_casasGrade starts at -1, which no valid setting equals, so the first run always installs
    // the delegate; later runs do so only when the number of decimals has changed.
    if (m_casasGrade != gCasasPreco) {
        m_casasGrade = gCasasPreco;
        // no description is cut: the column is as wide as the product's name
        QAbstractItemDelegate* antes = DBGrid1->itemDelegate();
        // The view does not delete the delegate it had, so the old one is released by hand, and
        // only after the new one is in place.
        DBGrid1->setItemDelegate(new CelulasBuscaProduto(DBGrid1, m_casasGrade, 100));
        antes->deleteLater();
    }
    executaConsulta();
    // a list that failed counts as an empty one
    int total = 0;
    try {
        total = AdoQryConsulta->totalLinhas();
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
    LblListados->setText(QStringLiteral("Listados--> ") + QString::number(total));
}

// Reads the controls at the moment of the call, so each run of the list follows what is on screen.
ConsultaPaginada TFrmConsultaProdutos::montaConsulta() const
{
    FiltroConsultaProdutos f;
    f.texto = EdtConsulta->text();
    f.tipoBusca = RadioGroup1->itemIndex();
    // Only a capital "P" searches products; an empty or any other value lists side items.
    f.produtos = tipoConsulta == u"P";
    f.ativos = CheckBox1->isChecked();
    f.flagEmpresa = gFlagEmpresa;
    return DaoConsultaProdutos::lista(f, Conexoes::motor(DModulo->Conexao));
}

// Goes by column name and not by position, so the statement may reorder its columns. One added to
// it stays hidden until it is named in the list above, though valorAtual can still read it, as the
// details do with FABRICANTE.
void TFrmConsultaProdutos::depoisDaConsulta()
{
    for (int i = 0; i < AdoQryConsulta->columnCount(); ++i) {
        const QString coluna = AdoQryConsulta->nomeColuna(i);
        bool visivel = false;
        for (const char* v : kColunasVisiveisConsultaProdutos)
            if (coluna.compare(QString::fromUtf8(v), Qt::CaseInsensitive) == 0) visivel = true;
        DBGrid1->setColumnHidden(i, !visivel);
    }
}

void TFrmConsultaProdutos::EdtConsultaChange() { AtualizaQryConsulta(); }

// ---------------------------------------------------------------------------
// Keys and clicks

void TFrmConsultaProdutos::escolheBusca(int tipo)
{
    // The handler is called outright as well, so F2 or F3 filters again even when that kind was
    // already selected.
    RadioGroup1->setItemIndex(tipo);
    RadioGroup1Click();
}

// The filter text is emptied before the list runs, so that text typed for one kind is not searched
// as the other.
void TFrmConsultaProdutos::RadioGroup1Click()
{
    CmbConsulta->setCurrentIndex(RadioGroup1->itemIndex());
    defineTextoFiltro(QString());
    AtualizaQryConsulta();
    EdtConsulta->selectAll();
}

// Unlike a change of kind, this keeps the text; it is left selected, so the next character typed
// replaces it.
void TFrmConsultaProdutos::CheckBox1Click()
{
    EdtConsulta->selectAll();
    EdtConsulta->setFocus();
    AtualizaQryConsulta();
}

void TFrmConsultaProdutos::BtnMdPrimeiroClick()
{
    // The move comes first, since the details are read from the current row.
    lista()->primeiro();
    MostraDetalhesProduto();
}

void TFrmConsultaProdutos::BtnMdUltimoClick()
{
    lista()->ultimo();
    MostraDetalhesProduto();
}

void TFrmConsultaProdutos::BtnMdSairClick()
{
    // Set before reject(), which ends in done() and, through it, closes the dialog with this way
    // out.
    m_saida = ProdutoConsultado::Saida::Sair;
    reject();
}

void TFrmConsultaProdutos::FormShow() { EdtConsulta->setFocus(); }

bool TFrmConsultaProdutos::eventFilter(QObject* alvo, QEvent* e)
{
    if (alvo == EdtConsulta && e->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(e)->key()) {
        // as the buttons, so the details follow
        case Qt::Key_Down: BtnMdProximo->click(); return true;
        case Qt::Key_Up: BtnMdAnterior->click(); return true;
        // Only notes the way out; the key still goes on to the base class.
        case Qt::Key_Escape: m_saida = ProdutoConsultado::Saida::Esc; break;
        default: break;
        }
    }
    return TFormBuscaBase::eventFilter(alvo, e);
}

void TFrmConsultaProdutos::keyPressEvent(QKeyEvent* e)
{
    // Covers Esc pressed with the focus outside the search text. A closing that passes through
    // neither Esc nor "Sai&r" nor a choice leaves m_saida at Fechamento.
    if (e->key() == Qt::Key_Escape) m_saida = ProdutoConsultado::Saida::Esc;
    TFormBuscaBase::keyPressEvent(e);
}

// ---------------------------------------------------------------------------
// The details

void TFrmConsultaProdutos::MostraDetalhesProduto()
{
    // Both quantities are zeroed first, so that each early return below, or a failed query, shows
    // zero and not the figures of the previous product.
    const QString zero = FormataValor(2, Moeda());
    LblPreVenda->setText(zero);
    LblDisponivel->setText(zero);
    const bool comLinhas = AdoQryConsulta->rowCount() > 0;
    const auto texto = [&](const char* coluna) {
        return comLinhas ? valorAtual(QString::fromUtf8(coluna)).toString() : QString();
    };
    LblCodigo->setText(texto("CÓDIGO"));
    LblBarras->setText(texto("CÓDIGO_BARRAS"));
    LblReferencia->setText(texto("REFERÊNCIA"));
    LblDescricao->setText(texto("DESCRIÇÃO"));
    LblFabricante->setText(texto("FABRICANTE"));
    LblEstoque->setText(comLinhas ? FormataValor(2, Moeda::deVariant(valorAtual(QStringLiteral("ESTOQUE"))))
                                  : QString());
    // With no rows the value shows zero, while the stock and the other texts are left blank.
    LblValor->setText(comLinhas ? FormataValor(2, Moeda::deVariant(valorAtual(QStringLiteral("VALOR")))) : zero);
    if (LblCodigo->text().isEmpty()) return;
    try {
        const std::optional<Moeda> pedida = DaoConsultaProdutos::quantidadeEmPedidosAbertos(LblCodigo->text().toInt());
        if (!pedida) return;
        LblPreVenda->setText(FormataValor(2, *pedida));
        // The stock is read back from its label, so LblEstoque must be filled before this. A stock
        // of 10 with 4 on open orders leaves 6; 3 with 5 leaves -2.
        LblDisponivel->setText(FormataValor(2, Moeda::deTexto(LblEstoque->text()) - *pedida));
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
}

// ---------------------------------------------------------------------------
// The search kind of the workstation

void TFrmConsultaProdutos::LeIndiceBusca()
{
    // A missing, non-numeric or unknown value falls back to PorCodigoDescricao: "1" selects the
    // internal reference, while "", "abc" and "7" all select the first kind.
    bool ok = false;
    const int i = LeIni(kSecaoConsultaProdutos, kChaveIndiceConsultaProdutos, QString()).trimmed().toInt(&ok);
    RadioGroup1->setItemIndex(ok && (i == PorCodigoDescricao || i == PorReferenciaInterna) ? i : PorCodigoDescricao);
}

void TFrmConsultaProdutos::GravaIndiceBusca()
{
    try {
        GravaIni(kSecaoConsultaProdutos, kChaveIndiceConsultaProdutos, QString::number(RadioGroup1->itemIndex()),
                 ArquivosEstacao::arquivoCorvane());
    } catch (const Erro&) {
        // the dialog closes all the same; the next one starts from the first kind
        RadioGroup1->setItemIndex(PorCodigoDescricao);
    }
}

// Accepting and rejecting both end here. An accepted result overrides whatever way out was noted
// before; otherwise m_saida stays as the key or button left it.
void TFrmConsultaProdutos::done(int r)
{
    if (r == QDialog::Accepted) m_saida = ProdutoConsultado::Saida::Escolha;
    GravaIndiceBusca();
    TFormBuscaBase::done(r);
}

// ---------------------------------------------------------------------------
// The answer

void TFrmConsultaProdutos::escolhe(int codigo)
{
    // The row's values are copied now, so the answer does not depend on the list once the dialog
    // has closed.
    ProdutoConsultado p;
    p.cdProduto = codigo;
    p.nmProduto = valorAtual(QStringLiteral("DESCRIÇÃO")).toString();
    // Wholesale customers get VALOR, the others PRECO, so the price answered can differ from the
    // one shown in the grid.
    const QVariant preco = valorAtual(usaPrecoAtacado ? QStringLiteral("VALOR") : QStringLiteral("PRECO"));
    p.preco = FormataValor(2, Moeda::deVariant(preco));
    p.nmGrupo = valorAtual(QStringLiteral("GRUPO")).toString().toUpper();
    m_escolhido = p;
}

// Without a choice only the way out is filled in, which lets the caller tell Esc, "Sai&r" and a
// plain closing apart.
ProdutoConsultado TFrmConsultaProdutos::resposta() const
{
    if (m_saida == ProdutoConsultado::Saida::Escolha) return m_escolhido;
    ProdutoConsultado nada;
    nada.saida = m_saida;
    return nada;
}

std::optional<ProdutoConsultado> AbreConsultaProdutosPedido(QWidget* dono, int cdCliente, const QString& tipoConsulta)
{
    TFrmConsultaProdutos d(dono, cdCliente);
    // Must be set before the list runs below, or the dialog would open on side items.
    d.tipoConsulta = tipoConsulta;
    if (FormPrincipal && FormPrincipal->areaFilhas())
        d.move(FormPrincipal->areaFilhas()->viewport()->mapToGlobal(QPoint(10, 20)));
    d.EdtConsulta->setFocus();
    d.AtualizaQryConsulta();
    Dialogos::executa(&d);
    // Read while the dialog, a local object, still exists; the result always holds a value, even
    // when nothing was chosen.
    return d.resposta();
}
