#pragma once
#include <QString>

class Consulta;
class QAbstractButton;
class QLineEdit;
class QListWidget;
class QTableWidget;
class QWidget;

// Routines that windows of every subsystem use on their controls: filling
// lists from queries, clearing and checking a data tab, string-grid rows, the
// full-screen report preview, the buttons of a registration window and the
// red frame of an active filter. Free functions without state.
//
// List controls are QComboBox and QListWidget. A QListWidget is a check list
// when it carries the dynamic property "marcavel" = true: its items are then
// added with an unticked check box.
//
// Required fields carry the dynamic property "obrigatorio" = true.
//
// String grids are QTableWidget: the title row is the horizontal header and
// row numbers are the grid's own (0 is the first row under the title).

// The list-item separator: code and name joined as "12 | NOME".
inline constexpr char16_t SeparadorItemLista[] = u" | ";

// Fills a combo box, list box or check list with the first column of every
// row of dados (run here, finished afterwards). false when there were no
// rows. Any other control: nothing done, dados not run, true. A query
// error reaches the caller.
bool PreencheLista(Consulta& dados, QWidget* lista);

// As PreencheLista, each item being the first nCampos columns (at most the
// column count) joined by " | ". With no rows the list is emptied (a combo
// also loses its text) and the answer is false. A failed query answers false,
// leaves the list as it was and is written to the error log.
bool PreencheListaCampos(Consulta& consulta, QWidget* lista, int nCampos);

// As PreencheLista, but consulta stays open and scrollable afterwards
// (first(), seek() and next() go over its rows again), so the window can
// look a row up by the chosen text.
bool PreencheListaQuery(Consulta& consulta, QWidget* lista);

// Index of the first item equal to texto ignoring case, -1 when none. Any
// control other than a combo or list box: "Parâmetro ComboList de tipo
// errado" and 0.
int IndiceItemLista(QWidget* lista, const QString& texto);

// Clears the controls placed directly on the tab: edits and memos emptied,
// combos and lists with no selection, radio buttons and check boxes unticked.
void LimpaCampos(QWidget* aba);

// The required-field check of a Save: the first required child of painel
// (direct children only) left empty gets the focus after "Você não preencheu
// os campos obrigatórios!", and the answer is false.
bool CamposObrigatoriosPreenchidos(QWidget* painel);

// Keeps the field's text in upper case as it is typed, the cursor where it was.
void MaiusculasAoDigitar(QLineEdit* campo);

// Empties the grid to one blank row.
void LimpaGrid(QTableWidget* grade);
// Moves every row after linha up by one (the last becomes empty); with
// reduzir the grid loses its last row.
void ExcluiLinhaGrid(QTableWidget* grade, int linha, bool reduzir);
// The first row whose first cell is empty; -1 when every row has one.
int PrimeiraLinhaVaziaGrid(QTableWidget* grade);

// Every open print-preview window (a QPrintPreviewDialog, or a window holding
// a QPrintPreviewWidget) goes full screen without minimise and maximise buttons.
void AjustaPreviewRelatorio();

// New, Alter and Delete enabled exactly when origem is Save, Delete or
// Cancel; Save and Cancel exactly when origem is New or Alter.
void HabilitaBotoesCadastro(QAbstractButton* salvar, QAbstractButton* excluir, QAbstractButton* cancelar,
                            QAbstractButton* novo, QAbstractButton* alterar, QAbstractButton* origem);

// Removes the red frame around controle, then (unless apenasRemover) draws a
// new one: a red widget named objectName + "Destaque" on controle's parent,
// 3 pixels larger on every side, beneath controle and following it.
void DestacaControle(QWidget* controle, bool apenasRemover);
