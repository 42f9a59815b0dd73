/*
 * Styles one cell at a time for the product search. The base class fills the option first, then
 * the row's stock and promotion values change the colours, and last the column's name picks the
 * text format. Values are looked up by column name through ModeloConsulta, so the order of the
 * query's columns does not matter; over another kind of model the base look stays.
 */
#include "domain/CelulasBuscaProduto.h"

#include "core/FuncoesTexto.h"
#include "platform/ModeloConsulta.h"
#include "platform/Moeda.h"

namespace {

void pintaTextoDaCelula(QStyleOptionViewItem* opcao, const QColor& cor)
{
    // Both roles and both groups are set, so the colour survives when the row is selected or the
    // window loses focus.
    for (QPalette::ColorRole papel : {QPalette::Text, QPalette::HighlightedText}) {
        opcao->palette.setColor(QPalette::Active, papel, cor);
        opcao->palette.setColor(QPalette::Inactive, papel, cor);
    }
}

}  // namespace

void CelulasBuscaProduto::initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const
{
    DestaqueLinhaAtual::initStyleOption(opcao, indice);
    const auto* m = qobject_cast<const ModeloConsulta*>(indice.model());
    if (!m) return;
    const int linha = indice.row();
    const QString coluna = m->nomeColuna(indice.column());
    const auto eh = [&coluna](const char* nome) {
        return coluna.compare(QString::fromUtf8(nome), Qt::CaseInsensitive) == 0;
    };
    const QVariant valor = m->data(indice);

    if (m->valor(linha, QStringLiteral("Estoque")).toDouble() <= 0) pintaTextoDaCelula(opcao, corSemEstoque());
    const bool preco = eh("Preco") || eh("Valor");
    if (preco && m->valor(linha, QStringLiteral("dsPromocao")).toString() == u"S") {
        opcao->backgroundBrush = corPromocao();
        opcao->palette.setColor(QPalette::Active, QPalette::Highlight, corPromocao());
        opcao->palette.setColor(QPalette::Inactive, QPalette::Highlight, corPromocao());
    }

    // The colours are already set here, so an empty price on promotion still gets its green.
    if (valor.isNull()) return;
    if (preco) {
        const Moeda v = Moeda::deVariant(valor);
        // six and seven decimals: the value as it reads, with a decimal comma
        opcao->text = m_casasPreco <= 5 ? FormataValor(m_casasPreco, v)
                                        : QString::number(valor.toDouble(), 'g', 15).replace(u'.', u',');
    } else if (eh("Estoque")) {
        opcao->text = FormataValor(3, valor.toDouble());
    } else if (eh("Descrição")) {
        opcao->text = valor.toString().left(m_larguraDescricao);
    }
}
