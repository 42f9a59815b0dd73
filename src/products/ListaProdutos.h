#pragma once
#include "platform/Conexao.h"
#include "platform/ModeloConsulta.h"

#include <QString>
#include <QStringList>

// The product window's list: one row per product joined to its group,
// subgroup, maker and promotion row (a product missing any of them is not
// listed), narrowed by the situation, the item type, the zero-stock box and
// the chosen criterion. Every typed value travels as a parameter; the
// ordering is the criterion's own until a column title was clicked, then
// that column of the result for the criteria that allow it (a name of
// colunasOrdenaveis(), never outside text); every order ends with the code.
namespace ListaProdutos {

// What a criterion searches, whatever its place in the combo of a branch.
enum Criterio {
    Codigo,
    Descricao,
    Grupo,
    CodBarras,
    ReferenciaFabrica,
    AliquotaEcf,
    CstIcms,
    CodFornecedor,
    CodFabricante,
    Ncm,
    CstPisCofins,
    ReferenciaInterna,
    DescricaoNota,
    CodigoAdicional,
    Especificacoes,
    Prateleira,
    Unimed,
    SaoLucas,
    Sus,
    Simpro,
    Anvisa,
    Geap,
};

// The items of CmbConsulta for the business branch (gCampo_8) and regime,
// and the criterion of each position.
QStringList itens(const QString& ramo, bool simples);
Criterio criterioDoItem(const QString& ramo, int indice);

enum Situacao { Todos, Ativos, Inativos };

struct Filtros {
    Criterio criterio = Descricao;
    QString texto;
    int situacao = Ativos;
    int tipoItem = 12;        // index of cbxTipoItem; 12 "(Todos)"
    bool semEstoqueZero = false;
    QString ordem;            // a clicked title's column; empty: the criterion's order
};

// Nothing to run: "Cód Barras" with fewer than six characters.
bool semPesquisa(const Filtros& f);

QStringList colunasOrdenaveis();
// The list's columns as the grid shows them, in their form order: field,
// title, hidden.
struct ColunaGrade {
    QString campo;
    QString titulo;
    bool oculta = false;
};
const QVector<ColunaGrade>& colunasGrade();

ConsultaPaginada consulta(const Filtros& f, Motor motor);

}  // namespace ListaProdutos
