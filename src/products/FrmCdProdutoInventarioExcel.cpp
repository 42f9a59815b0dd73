// The inventory written to a spreadsheet: a new workbook in a temporary
// folder, opened with the desktop's program for it, in place of the
// spreadsheet application driven by automation; it stays for the user,
// unsaved anywhere else.
#include "products/FrmCdProduto.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/FuncoesTexto.h"
#include "domain/NEGLoja.h"
#include "products/InventarioExcel.h"

#include <QProgressBar>
#include <QScopeGuard>

void TFrmCdProduto::ExportarInventarioExcel(const ConsultaInventario& consulta, bool layoutContabil)
{
    TNEGLoja::GravarEAbrirPlanilha(QStringLiteral("Inventario"), [&](const QString& arquivo) {
        pbInventarioExcel->setRange(0, consulta.linhas ? consulta.linhas->quantidade() : 0);
        pbInventarioExcel->setValue(0);
        pbInventarioExcel->show();
        const auto esconde = qScopeGuard([this] { pbInventarioExcel->hide(); });
        GravaInventarioExcel(arquivo, consulta, layoutContabil, MascaraDecimais(gCasasQtd),
                             MascaraDecimais(gCasasPreco), [this](int linha) { pbInventarioExcel->setValue(linha); });
    });
}
