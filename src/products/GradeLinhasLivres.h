#pragma once
#include <QString>
#include <QStringList>

class QTableWidget;

// The rule of the string grids edited in memory and stored whole (the
// composition and the ingredients of a product): column 0 holds the code, an
// empty code marks a free row, and at least one free row is always left.
// Row numbers are the grid's own (0 is the first row under the titles).
namespace GradeLinhasLivres {

// Empties the grid to one free row.
void limpa(QTableWidget* grade);
// Does any row, a free one included, hold this code in column 0? An empty
// code therefore meets the free row.
bool temCodigo(const QTableWidget* grade, const QString& codigo);
// Appends one row, then writes celulas (from column 0) into the first free
// row, which becomes current; answers that row.
int insere(QTableWidget* grade, const QStringList& celulas);
// Removes a row that holds a code: the rows after it move up, the last one
// is left empty and the row count stays; the first free row becomes
// current. A free row (or a row out of range) is left alone: false.
bool remove(QTableWidget* grade, int linha);
// The codes of the rows that hold one, top to bottom.
QStringList codigos(const QTableWidget* grade);
// The text of a cell, empty where the cell has no item.
QString celula(const QTableWidget* grade, int linha, int coluna);
// Fills the grid from row 0 with linhas and leaves one free row after them.
void preenche(QTableWidget* grade, const QList<QStringList>& linhas);

}  // namespace GradeLinhasLivres
