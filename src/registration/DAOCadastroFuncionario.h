#pragma once
#include "platform/Conexao.h"
#include "registration/CadastroFuncionario.h"

#include <QString>
#include <QStringList>
#include <optional>

struct ConsultaPaginada;

// The statements of the employee window, on the main connection. The writes
// run inside the caller's transaction and open none; every failure raises
// ErroBanco with the database's message (a refused deletion Erro).
class TDAOCadastroFuncionario {
public:
    // The filter choices of the list, in CmbConsulta's order, and the
    // situations of RGAtvInatv.
    enum Filtro { Todos, Codigo, Nome, Cargo };
    enum Situacao { TodasSituacoes, Ativos, Inativos };
    static QStringList itensFiltro();

    // The employees (Pessoa of kind U with their Funcionario, Endereco and
    // Cargo rows, the Setor row when there is one) under a filter: the
    // typed text is a prefix of the code, the name or the job title
    // ("Todos" ignores it); ordered by code under "Código", by name
    // otherwise, ties by code. The report prints the same statement.
    static ConsultaPaginada lista(int filtro, const QString& texto, int situacao, Motor motor);
    // The result columns the grid shows, as the statement names them.
    static QStringList colunasGrade();

    // The names of every job title and sector, ordered by name.
    static QStringList cargos();
    static QStringList setores();
    // The code of a job title or sector by its name, ignoring case; the
    // lowest code when two share a name; none when nothing matches.
    static std::optional<int> codigoCargo(const QString& nome);
    static std::optional<int> codigoSetor(const QString& nome);

    // The employee's P_Fisica row; none when he has none.
    static std::optional<DocumentosFuncionario> documentos(int codigo);

    // A new employee: his code taken under the person codes' lock (set into
    // f.codigo), then Pessoa, P_Fisica, Endereco and Funcionario.
    static void insere(TCadastroFuncionario& f);
    // A stored employee's Pessoa, P_Fisica, every Endereco and Funcionario
    // rewritten (cdSetor only when f names one); dtCadastro untouched.
    static void altera(const TCadastroFuncionario& f);

    // The customers whose salesperson (Cliente.cdPessoa_1) is the employee.
    static int clientesDoVendedor(int codigo);
    // Those customers handed to another salesperson; answers how many.
    static int substituiVendedor(int de, int para);

    // The soft deletion: Pessoa.dsAtivo 'N', every row kept.
    static void desativa(int codigo);
    // The hard deletion: P_Fisica, Endereco, Telefone, Funcionario and Pessoa.
    // Refused with Erro "Você não pode excluir este funcionário!" while a
    // customer, a login, an order, a delivery or a cash entry names him
    // (no key of the schema would refuse it), nothing deleted.
    static void exclui(int codigo);
};
