#pragma once
#include "products/CamposInventario.h"

#include <functional>

// The inventory's workbook: one sheet "Inventario"; row 1 the display
// labels of the query's fields (a field's name when it has none), then one
// row per line. The quantity and price fields, known by their place for
// each layout, are numbers in the masks given (a decimal point, as a
// spreadsheet's format codes take it); every other field is text, never a
// formula. The header A1:O1 is filled light blue, bold italic 12 and
// centred; H and I are right-aligned under it; A1:O(n + 1) is framed in
// thin black lines; each column is as wide as its longest text.
//
// progresso(r) after each line written, r counting from 1. Raises Erro
// when the file cannot be written.
void GravaInventarioExcel(const QString& arquivo, const ConsultaInventario& consulta, bool layoutContabil,
                          const QString& mascaraQuantidade, const QString& mascaraPreco,
                          const std::function<void(int)>& progresso = {});
