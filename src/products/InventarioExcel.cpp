/*
 * Writes the inventory query to a one-sheet workbook in a single pass. Each field's place decides
 * whether its cells are text, quantity or price, and the longest text of each column is gathered
 * along the way for the widths. Styles and widths come after the cells, since they need the final
 * row count and lengths, and closing the workbook is the last step.
 */
#include "products/InventarioExcel.h"

#include "platform/ItemRelatorio.h"
#include "platform/PlanilhaXlsx.h"

#include <QVector>

namespace {

enum class CelulaInventario { Texto, Quantidade, Preco };

// The places of the quantity and price fields among the query's fields.
CelulaInventario celulaInventario(int i, bool layoutContabil)
{
    // In the accounting layout field 2 is the quantity and fields 3 and 4 are prices; in the
    // other, 4 to 6 are quantities and 7 a price. Fields 8 and 13 are prices in both, so a change
    // to the query's field order must be matched here.
    if (layoutContabil ? i == 2 : (i >= 4 && i <= 6)) return CelulaInventario::Quantidade;
    if (i == 8 || i == 13 || (layoutContabil ? (i == 3 || i == 4) : i == 7)) return CelulaInventario::Preco;
    return CelulaInventario::Texto;
}

constexpr int kUltimaColunaInventario = 14;  // O
constexpr int kColunaHInventario = 7, kColunaIInventario = 8;

}  // namespace

void GravaInventarioExcel(const QString& arquivo, const ConsultaInventario& consulta, bool layoutContabil,
                          const QString& mascaraQuantidade, const QString& mascaraPreco,
                          const std::function<void(int)>& progresso)
{
    PlanilhaXlsx planilha(arquivo, QStringLiteral("Inventario"));
    const QList<CampoInventario>& campos = consulta.campos;
    QVector<int> larguras(campos.size(), 0);
    const auto mede = [&](int coluna, const QString& texto) {
        // Counts code points, not UTF-16 units, so a character stored as a surrogate pair adds
        // one.
        larguras[coluna] = qMax(larguras[coluna], int(texto.toUcs4().size()));
    };
    for (int i = 0; i < campos.size(); ++i) {
        const QString rotulo = campos[i].rotulo.isEmpty() ? campos[i].nome : campos[i].rotulo;
        planilha.texto(0, i, rotulo);
        mede(i, rotulo);
    }
    const int n = consulta.linhas ? consulta.linhas->quantidade() : 0;
    for (int r = 0; r < n; ++r) {
        for (int i = 0; i < campos.size(); ++i) {
            const QVariant v = consulta.linhas->valor(r, campos[i].nome);
            const CelulaInventario tipo = celulaInventario(i, layoutContabil);
            if (tipo == CelulaInventario::Texto) {
                const QString t = FormataValorRelatorio(v);
                planilha.texto(r + 1, i, t);
                mede(i, t);
                continue;
            }
            const QString& mascara = tipo == CelulaInventario::Quantidade ? mascaraQuantidade : mascaraPreco;
            // A null number stays an empty cell carrying the mask, not a zero, and adds nothing to
            // the width.
            if (v.isNull()) {
                planilha.vazia(r + 1, i, mascara);
                continue;
            }
            planilha.numero(r + 1, i, Moeda::deVariant(v).paraDouble(), mascara);
            // Measures the masked text, as that is what the cell shows.
            mede(i, FormataValorRelatorio(v, mascara));
        }
        if (progresso) progresso(r + 1);
    }

    EstiloCelulas cabecalho;
    cabecalho.fundo = qRgb(156, 207, 255);
    cabecalho.tamanhoFonte = 12;
    cabecalho.negrito = cabecalho.italico = true;
    cabecalho.horizontal = EstiloCelulas::Horizontal::Centro;
    planilha.estilo(0, 0, 0, kUltimaColunaInventario, cabecalho);
    // Without lines the range would run from row 1 back to row 0, so it is skipped.
    if (n > 0) {
        EstiloCelulas direita;
        direita.horizontal = EstiloCelulas::Horizontal::Direita;
        planilha.estilo(1, kColunaHInventario, n, kColunaIInventario, direita);
    }
    EstiloCelulas moldura;
    moldura.bordaFina = true;
    planilha.estilo(0, 0, n, kUltimaColunaInventario, moldura);
    // the header's larger bold font needs about a fifth more room
    for (int i = 0; i < larguras.size(); ++i) planilha.larguraColuna(i, qMin(255.0, larguras[i] * 1.2 + 2));
    planilha.fecha();
}
