/*
 * Keeps the free-row rule of an in-memory code grid, working straight on the QTableWidget with no
 * state of its own. Inserting adds a row at the end before filling the first free one, removing
 * hands the row to ExcluiLinhaGrid, and a bulk load sizes the grid to one row more than its data.
 */
#include "products/GradeLinhasLivres.h"

#include "core/RotinasTela.h"

#include <QTableWidget>

namespace GradeLinhasLivres {

void limpa(QTableWidget* grade) { LimpaGrid(grade); }

QString celula(const QTableWidget* grade, int linha, int coluna)
{
    const QTableWidgetItem* item = grade->item(linha, coluna);
    return item ? item->text() : QString();
}

bool temCodigo(const QTableWidget* grade, const QString& codigo)
{
    for (int r = 0; r < grade->rowCount(); ++r)
        if (celula(grade, r, 0) == codigo) return true;
    return false;
}

namespace {

void escreveLinha(QTableWidget* grade, int linha, const QStringList& celulas)
{
    // Stops at the shorter of the two: surplus texts are dropped, and columns beyond the list keep
    // what they had.
    for (int c = 0; c < celulas.size() && c < grade->columnCount(); ++c)
        grade->setItem(linha, c, new QTableWidgetItem(celulas[c]));
}

void tornaAtual(QTableWidget* grade, int linha)
{
    // A negative row leaves the current cell where it was; a grid with no current column yet gets
    // column 0.
    if (linha >= 0) grade->setCurrentCell(linha, grade->currentColumn() < 0 ? 0 : grade->currentColumn());
}

}  // namespace

int insere(QTableWidget* grade, const QStringList& celulas)
{
    // the free row kept after the one about to be filled
    if (grade->rowCount() >= 1) grade->insertRow(grade->rowCount());
    else grade->setRowCount(2);
    // With codes in rows 0 and 1 and row 2 free, row 3 has just been added, so row 2 is filled and
    // row 3 stays free.
    const int linha = PrimeiraLinhaVaziaGrid(grade);
    escreveLinha(grade, linha, celulas);
    tornaAtual(grade, linha);
    return linha;
}

bool remove(QTableWidget* grade, int linha)
{
    if (linha < 0 || linha >= grade->rowCount() || celula(grade, linha, 0).isEmpty()) return false;
    ExcluiLinhaGrid(grade, linha, false);
    tornaAtual(grade, PrimeiraLinhaVaziaGrid(grade));
    return true;
}

QStringList codigos(const QTableWidget* grade)
{
    QStringList l;
    for (int r = 0; r < grade->rowCount(); ++r)
        if (const QString c = celula(grade, r, 0); !c.isEmpty()) l << c;
    return l;
}

void preenche(QTableWidget* grade, const QList<QStringList>& linhas)
{
    grade->clearContents();
    grade->setRowCount(int(linhas.size()) + 1);
    for (int r = 0; r < linhas.size(); ++r) escreveLinha(grade, r, linhas[r]);
}

}  // namespace GradeLinhasLivres
