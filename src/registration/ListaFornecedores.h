#pragma once
#include "platform/Conexao.h"
#include "platform/ModeloConsulta.h"

#include <QString>
#include <QStringList>

// The supplier window's list: one row per supplier and address (per phone
// under the phone search), suppliers without an address left out, narrowed
// by the person, type and situation groups and by the chosen search. The
// typed text travels as a parameter, followed by "%" and cut to 40
// characters as the list has always taken it; the ordering is the search's
// own until a column title is clicked, then that column of the result (a
// name of colunasOrdenaveis(), never outside text).
namespace ListaFornecedores {

// The searches of CmbConsulta, in their order.
enum Item { Todos, Codigo, Nome, Endereco, Bairro, Telefone, Cnpj, Cpf };
QStringList itens();

// The groups of the list tab, by item index.
enum Pessoa { TodasPessoas, Fisicos, Juridicos };
enum Situacao { TodasSituacoes, Ativos, Inativos };
enum Tipo { TodosTipos, SoFornecedores, SoFabricantes };

struct Filtros {
    int item = Nome;
    QString texto;  // as typed
    int pessoa = TodasPessoas;
    int situacao = TodasSituacoes;
    int tipo = TodosTipos;
    // PARAM: the column "Todos" orders by, and any search after a title click
    QString ordem = QStringLiteral("Fornecedor");
    bool porTitulo = false;  // Clickou
};

// The columns the grid shows, as the statement names them.
QStringList colunasGrade();
// The result columns a title click may order by.
QStringList colunasOrdenaveis();
// Those of unbounded text, which cannot order.
QStringList colunasTextoLongo();

ConsultaPaginada consulta(const Filtros& f, Motor motor);

}  // namespace ListaFornecedores
