// A stored order line on the grid: the cells a load writes for the line and
// for each of its side items, which differ from those a new line's save
// writes (the stored number, the printed flag, the situation).
#include "orders/FrmPedidos.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/FuncoesTexto.h"
#include "orders/DaoCargaPedido.h"

#include <QTableWidget>

namespace {

void escreveCelulaCarregada(QTableWidget* grade, int linha, int coluna, const QString& texto)
{
    grade->setItem(linha, coluna, new QTableWidgetItem(texto));
}

}  // namespace

int TFrmPedidos::escreveLinhaCarregada(int linha, const LinhaCarregada& item,
                                       const QList<AcompanhamentoCarregado>& acompanhamentos, bool comGarcom)
{
    QTableWidget* g = SgDados;
    // the line, its side items and the empty entry row below them
    if (g->rowCount() < linha + int(acompanhamentos.size()) + 2) g->setRowCount(linha + int(acompanhamentos.size()) + 2);
    const QString sequencia = QString::number(item.cdIteLcto);
    const QString produto = QString::number(item.cdProduto);
    escreveCelulaCarregada(g, linha, ColSgDados::Codigo, produto);
    escreveCelulaCarregada(g, linha, ColSgDados::Descricao, item.nmProduto);
    escreveCelulaCarregada(g, linha, ColSgDados::Tipo, item.dsTipoEmbalagem);
    escreveCelulaCarregada(g, linha, ColSgDados::Qtd, FormataValor(gCasasQtd, item.nrQtd));
    escreveCelulaCarregada(g, linha, ColSgDados::VlUnit, FormataValor(2, item.vlDesconto));
    escreveCelulaCarregada(g, linha, ColSgDados::Total,
                           FormataValor(2, item.vlDesconto.vezes(Moeda::deDouble(item.nrQtd))));
    escreveCelulaCarregada(g, linha, ColSgDados::CdTpEmbalagem, item.cdTipoEmbalagem);
    escreveCelulaCarregada(g, linha, ColSgDados::Sequencia, sequencia);
    escreveCelulaCarregada(g, linha, ColSgDados::Impresso, item.impresso ? QStringLiteral("1") : QStringLiteral("0"));
    escreveCelulaCarregada(g, linha, ColSgDados::Observacao, item.observacao);
    escreveCelulaCarregada(g, linha, ColSgDados::Situacao, item.dsSituacao);
    if (comGarcom) {
        escreveCelulaCarregada(g, linha, ColSgDados::CdGarcom, item.cdGarcom);
        escreveCelulaCarregada(g, linha, ColSgDados::Garcom, item.nmGarcom);
    }
    cdProdutoPai = item.cdProduto;
    // a side item entered next belongs to this line: without its number it
    // would be stored under no line at all
    sequenciaItemPai = item.cdIteLcto;

    for (const AcompanhamentoCarregado& a : acompanhamentos) {
        ++linha;
        escreveCelulaCarregada(g, linha, ColSgDados::Descricao, a.nmProduto);
        escreveCelulaCarregada(g, linha, ColSgDados::Qtd, a.nrQtd);
        escreveCelulaCarregada(g, linha, ColSgDados::ProdutoPai, produto);
        escreveCelulaCarregada(g, linha, ColSgDados::ProdutoAcomp, QString::number(a.cdProdAcomp));
        escreveCelulaCarregada(g, linha, ColSgDados::VlAcomp, FormataValor(2, a.vlValor));
        escreveCelulaCarregada(g, linha, ColSgDados::Sequencia, sequencia);
        escreveCelulaCarregada(g, linha, ColSgDados::Observacao, a.observacao);
    }
    return linha + 1;
}
