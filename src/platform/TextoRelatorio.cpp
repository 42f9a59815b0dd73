/*
 * Writes a printed report as plain text, page by page. For each band, LinhasDaBanda groups the
 * items into lines by position and TextoDoItem gives the text of each; de joins them behind the
 * band's name. The lines hold pointers into the band, which must outlive them and stay unchanged.
 */
#include "platform/DocumentoRelatorio.h"

#include <algorithm>

QList<QList<const ItemImpresso*>> LinhasDaBanda(const BandaImpressa& banda)
{
    QList<const ItemImpresso*> itens;
    for (const ItemImpresso& i : banda.itens) itens << &i;
    std::stable_sort(itens.begin(), itens.end(), [](const ItemImpresso* a, const ItemImpresso* b) {
        return a->retangulo.top() < b->retangulo.top();
    });
    QList<QList<const ItemImpresso*>> linhas;
    double topoDaLinha = 0;
    for (const ItemImpresso* i : itens) {
        // Compares with the line's first item, not the previous one, so a line can't drift
        // downwards: tops 10, 10.8 and 11.5 give a line of the first two and a new one at 11.5.
        if (linhas.isEmpty() || i->retangulo.top() - topoDaLinha > 1.0) {
            linhas.append(QList<const ItemImpresso*>());
            topoDaLinha = i->retangulo.top();
        }
        linhas.last() << i;
    }
    for (auto& l : linhas)
        std::stable_sort(l.begin(), l.end(), [](const ItemImpresso* a, const ItemImpresso* b) {
            return a->retangulo.left() < b->retangulo.left();
        });
    return linhas;
}

QString TextoDoItem(const ItemImpresso& item)
{
    switch (item.tipo) {
    case TipoItem::Forma: return {};
    case TipoItem::Imagem: return QStringLiteral("[imagem]");
    default: return item.linhas.join(QStringLiteral(" / "));
    }
}

namespace TextoRelatorio {

QString de(const DocumentoRelatorio& doc)
{
    QString out;
    for (int p = 0; p < doc.paginas.size(); ++p) {
        out += QStringLiteral("=== página %1 ===\n").arg(p + 1);
        for (const BandaImpressa& banda : doc.paginas[p].bandas) {
            for (const auto& linha : LinhasDaBanda(banda)) {
                QStringList partes;
                for (const ItemImpresso* i : linha) {
                    QString t = TextoDoItem(*i);
                    if (t.isEmpty()) continue;
                    // Only a colour other than black is marked, as in "Total{#FF0000}"; rgb()
                    // leaves transparency out of the comparison.
                    if (i->tipo != TipoItem::Imagem && i->cor.rgb() != CoresRelatorio::clBlack.rgb())
                        t += QStringLiteral("{%1}").arg(i->cor.name(QColor::HexRgb).toUpper());
                    partes << t;
                }
                // A line holding only shapes or empty texts leaves no trace in the output.
                if (!partes.isEmpty())
                    out += u'[' + banda.nome + QStringLiteral("] ") + partes.join(QStringLiteral(" | ")) + u'\n';
            }
        }
    }
    return out;
}

}  // namespace TextoRelatorio
