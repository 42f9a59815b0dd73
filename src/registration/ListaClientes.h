#pragma once
#include "platform/Conexao.h"
#include "platform/ModeloConsulta.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// The customer window's list: one row per customer and address (per phone
// under the phone filter), customers without an address or whose region has
// no row left out, narrowed by the filter groups and by the chosen filter
// item. Every typed value travels as a parameter; the ordering is the code
// until a column title is clicked, then that column of the result (a name of
// colunasOrdenaveis(), never outside text), ties broken by the code.
namespace ListaClientes {

// The filter items of CmbConsulta, in their order.
enum Item {
    Todos,
    Codigo,
    Nome,
    DataNascimento,
    Endereco,
    Bairro,
    Telefone,
    Cnpj,
    Cpf,
    Cidade,
    Apelido,
    Regiao,
    SiglaEstado,
    RazaoSocial,
    CodVendedor,
    Email,
};
QStringList itens();

// The groups of the list tab, by item index.
enum Pessoa { TodasPessoas, Fisicas, Juridicas };
enum Situacao { TodasSituacoes, Ativos, Inativos };
enum TipoVenda { TodosTipos, Atacado, Varejo };

struct Filtros {
    int item = Nome;
    QString texto;  // T, as typed
    QDate nascimentoDe;
    QDate nascimentoAte;
    int pessoa = TodasPessoas;
    int situacao = Ativos;
    int tipoVenda = TodosTipos;
    bool porTipo = false;
    std::optional<int> tipoCliente;  // the type chosen under "Por Tipo"
    QString ordem;                   // a result column, empty: by code
    // The service contract's columns (one installation): its number third
    // in the grid as "Nr_Contrato", the other nine at the end of the row.
    bool contratos = false;
};

// The columns the grid shows, in its order, as the statement names them.
QStringList colunasGrade(bool contratos = false);
// The result columns a title click may order by.
QStringList colunasOrdenaveis(bool contratos = false);
// Those of unbounded text, which cannot order.
QStringList colunasTextoLongo();

// The list as the grid reads it, page by page; its selecao with its
// parametros is the whole list in the same order, as the printed list reads it.
ConsultaPaginada consulta(const Filtros& f, Motor motor);

}  // namespace ListaClientes
