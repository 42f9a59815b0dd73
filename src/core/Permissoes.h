#pragma once
#include <QSqlDatabase>
#include <QString>
#include <array>

// The permission matrix of the logged-in user: one row per granted item of
// Permissao, in the order the database returned them, the rest empty.
// Cells: 0 the tag, then include, alter, delete, view, print and settle,
// each "X" when granted.
namespace Permissoes {
constexpr int Linhas = 900;
constexpr int Celulas = 7;
enum Celula { Tag = 0, Incluir, Alterar, Excluir, Visualizar, Imprimir, Baixa };
using Linha = std::array<QString, Celulas>;
}  // namespace Permissoes

extern std::array<Permissoes::Linha, Permissoes::Linhas> gPermissoes;

// "S" when the user holds `tag` with the right of `operacao`: "0" any row for
// the tag, "N" include, "A" alter, "E" delete, "V" view, "I" print, "B"
// settle; any other letter grants nothing. On "N" with mostrarMensagem it
// shows "Acesso Negado!", except for the tags 121, 626 and 851, which answer
// silently.
QString VerificaPermissao(const QString& tag, const QString& operacao, bool mostrarMensagem);
// The same check, silent, answered in temPermissao.
void ConsultaPermissao(const QString& tag, const QString& operacao, bool& temPermissao);

// Empties every row of the matrix.
void LimpaPermissoes();

// The login's load: empties the matrix, then fills it from row 0 with the
// Permissao rows of the user (dsNome and the stored password value, the key
// of those rows) and sets gAlteraCaixa ("S" when tag 32 grants alter).
// Returns the number of rows filled; raises ErroBanco with the database's
// message. Rows past the matrix's size are left out.
int CarregaPermissoes(const QSqlDatabase& db, const QString& dsNome, const QString& dsSenha);
