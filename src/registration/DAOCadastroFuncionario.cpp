// The employee window's writes: insert, update, the salesperson's customers
// handed over, the soft and the hard deletion.
#include "registration/DAOCadastroFuncionario.h"

#include "core/DataModulo.h"
#include "domain/DAOPessoa.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"
#include "platform/Esquema.h"

namespace {

// Stores, changes and removes an employee whose data is spread over Pessoa, P_Fisica, Endereco and
// Funcionario, tied together by one person code. Each bind helper fills the parameters that the
// insert and the update of its table share; insere and altera then add what differs, such as the
// registration date, the active flag or the sector, and execute. The statements run one after
// another, so a failure halfway leaves the earlier ones for the caller's transaction to undo.
// Removal is either a flag change or a real deletion, which first searches other tables for the
// employee's code.
void bindDataFuncionario(Consulta& q, const QString& nome, const QDate& data)
{
    // An invalid QDate means that no date was given and is stored as NULL. An employee with no
    // dismissal date thus gets NULL in dtDemissao.
    if (data.isValid()) q.bind(nome, data);
    else q.bindNulo(nome);
}

// The columns insert and update write alike, bound from the record.
void bindPessoaFuncionario(Consulta& q, const TCadastroFuncionario& f)
{
    // Each name bound here must appear in both the INSERT and the UPDATE of Pessoa. A parameter
    // that only one of them has is bound by its own method, as :CADASTRO and :ATIVO are.
    q.bind(QStringLiteral(":CODIGO"), f.codigo)
        .bind(QStringLiteral(":NOME"), f.nome)
        .bind(QStringLiteral(":COMISSAO"), f.comissao)
        .bind(QStringLiteral(":COMATACADO"), f.comAtacado);
}

void bindFisicaFuncionario(Consulta& q, const TCadastroFuncionario& f)
{
    q.bind(QStringLiteral(":CODIGO"), f.codigo)
        .bind(QStringLiteral(":CPF"), f.cpf)
        .bind(QStringLiteral(":IDENTIDADE"), f.identidade)
        .bind(QStringLiteral(":NATURALIDADE"), f.naturalidade);
    bindDataFuncionario(q, QStringLiteral(":NASCIMENTO"), f.nascimento);
}

// Leaves :ENDERECO out, because only the insert writes cdEndereco; the update keeps the address
// codes as they are.
void bindEnderecoFuncionario(Consulta& q, const TCadastroFuncionario& f)
{
    q.bind(QStringLiteral(":CODIGO"), f.codigo)
        .bind(QStringLiteral(":LOGRADOURO"), f.logradouro)
        .bind(QStringLiteral(":COMPLEMENTO"), f.complemento)
        .bind(QStringLiteral(":CEP"), f.cep)
        .bind(QStringLiteral(":BAIRRO"), f.bairro)
        .bind(QStringLiteral(":CIDADE"), f.cidade)
        .bind(QStringLiteral(":UF"), f.uf);
}

// The name goes into Funcionario.nmFuncionario as well as Pessoa.nmPessoa, so both copies must be
// written together. :SETOR is left to the callers, who treat a missing sector differently.
void bindFuncionario(Consulta& q, const TCadastroFuncionario& f)
{
    q.bind(QStringLiteral(":CODIGO"), f.codigo)
        .bind(QStringLiteral(":CARGO"), f.cdCargo)
        .bind(QStringLiteral(":NOME"), f.nome)
        .bind(QStringLiteral(":SALARIO"), f.salario)
        .bind(QStringLiteral(":MAE"), f.mae)
        .bind(QStringLiteral(":PAI"), f.pai)
        .bind(QStringLiteral(":INSS"), f.inss)
        .bind(QStringLiteral(":ISS"), f.iss)
        .bind(QStringLiteral(":CARTRAB"), f.carteiraTrabalho)
        .bind(QStringLiteral(":ESTCIVIL"), f.estadoCivil)
        .bind(QStringLiteral(":DESCONTO"), f.desconto)
        .bind(QStringLiteral(":OBS"), f.obs);
    bindDataFuncionario(q, QStringLiteral(":ADMISSAO"), f.admissao);
    bindDataFuncionario(q, QStringLiteral(":DEMISSAO"), f.demissao);
}

// Whether `sql` (of this file, each of its parameters the employee's code) finds a row.
bool linhaCitaFuncionario(const QString& sql, int codigo)
{
    Consulta q(DModulo->Conexao);
    q.sql(sql);
    // The Orcamento check uses the code under two names, :CODIGO and :GARCOM, and the others under
    // :CODIGO alone. Testing the text first avoids binding a name that the statement lacks.
    for (const QString& p : {QStringLiteral(":CODIGO"), QStringLiteral(":GARCOM")})
        if (sql.contains(p)) q.bind(p, codigo);
    q.exec();
    // Only the presence of a row matters, so one fetch is enough and its value is not read.
    return q.next();
}

// Whether a row of another table still names the employee: a customer's
// salesperson, a login, an order he took or served, a delivery, a cash entry.
bool funcionarioReferenciado(int codigo)
{
    // The employee's own rows are not listed, since exclui deletes them itself. A new table that
    // stores an employee's code needs an entry here, or exclui will not notice its rows.
    static const char* const kReferencias[] = {
        "SELECT 1 FROM Cliente WHERE cdPessoa_1 = :CODIGO",
        "SELECT 1 FROM Senha WHERE cdPessoa = :CODIGO",
        "SELECT 1 FROM Orcamento WHERE cdPessoa = :CODIGO OR cdGarcom = :GARCOM",
        "SELECT 1 FROM Caixa WHERE cdPessoa_1 = :CODIGO",
    };
    for (const char* sql : kReferencias)
        if (linhaCitaFuncionario(QString::fromLatin1(sql), codigo)) return true;
    // the deliveries' table comes with the start-up upgrade
    return Esquema::tabelaExiste(DModulo->Conexao, QStringLiteral("AndamentoPedido"))
        && linhaCitaFuncionario(QStringLiteral("SELECT 1 FROM AndamentoPedido WHERE cdMotoboy = :CODIGO"), codigo);
}

}  // namespace

void TDAOCadastroFuncionario::insere(TCadastroFuncionario& f)
{
    // The code comes first because all four rows are written with it. It is set into f at once, so
    // f keeps it even if a later statement fails.
    f.codigo = TDAOPessoa::GetUltimoCodigoPessoa();
    Consulta p(DModulo->Conexao);
    // A new employee is stored active whatever f.ativo says. The 'U' in Ser is what the employee
    // list filters on, so without it the row would not be shown.
    p.sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, dtCadastro, dsAtivo, Ser, Existir, vlComissao, "
                         "vlComAtacado) VALUES (:CODIGO, :NOME, :CADASTRO, 'S', 'U', 'F', :COMISSAO, :COMATACADO)"));
    bindPessoaFuncionario(p, f);
    bindDataFuncionario(p, QStringLiteral(":CADASTRO"), f.dtCadastro);
    p.exec();

    Consulta pf(DModulo->Conexao);
    pf.sql(QStringLiteral("INSERT INTO P_Fisica (cdPessoa, dsCpf, dsIdentidade, dtNascimento, dsNaturalidade) "
                          "VALUES (:CODIGO, :CPF, :IDENTIDADE, :NASCIMENTO, :NATURALIDADE)"));
    bindFisicaFuncionario(pf, f);
    pf.exec();

    Consulta e(DModulo->Conexao);
    e.sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, cdEndereco, nmLogradouro, dsComplemento, dsCep, dsBairro, "
                         "dsCidade, dsUf) VALUES (:CODIGO, :ENDERECO, :LOGRADOURO, :COMPLEMENTO, :CEP, :BAIRRO, "
                         ":CIDADE, :UF)"));
    bindEnderecoFuncionario(e, f);
    // The address takes the person's code as its own: employee 57 gets address 57.
    e.bind(QStringLiteral(":ENDERECO"), f.codigo).exec();

    Consulta fu(DModulo->Conexao);
    fu.sql(QStringLiteral("INSERT INTO Funcionario (cdPessoa, cdCargo, nmFuncionario, vlSalario, dtDemissao, nmMae, "
                          "nmPai, dsInss, dsIss, dsCarTrab, dsEstCivil, dtAdmissao, vlDesconto, cdSetor, obs) VALUES "
                          "(:CODIGO, :CARGO, :NOME, :SALARIO, :DEMISSAO, :MAE, :PAI, :INSS, :ISS, :CARTRAB, "
                          ":ESTCIVIL, :ADMISSAO, :DESCONTO, :SETOR, :OBS)"));
    bindFuncionario(fu, f);
    // The INSERT names cdSetor in every case, so a missing sector must be bound as NULL here,
    // whereas altera drops the column from its statement.
    if (f.cdSetor) fu.bind(QStringLiteral(":SETOR"), *f.cdSetor);
    else fu.bindNulo(QStringLiteral(":SETOR"));
    fu.exec();
}

void TDAOCadastroFuncionario::altera(const TCadastroFuncionario& f)
{
    Consulta p(DModulo->Conexao);
    p.sql(QStringLiteral("UPDATE Pessoa SET nmPessoa = :NOME, vlComissao = :COMISSAO, vlComAtacado = :COMATACADO, "
                         "dsAtivo = :ATIVO WHERE cdPessoa = :CODIGO"));
    bindPessoaFuncionario(p, f);
    // The flag is written both ways, so saving with f.ativo true brings back an employee whom
    // desativa had switched off.
    p.bind(QStringLiteral(":ATIVO"), f.ativo ? QStringLiteral("S") : QStringLiteral("N")).exec();

    Consulta pf(DModulo->Conexao);
    // As with the other tables, an UPDATE only changes a row that exists: an employee without a
    // P_Fisica row does not gain one here.
    pf.sql(QStringLiteral("UPDATE P_Fisica SET dtNascimento = :NASCIMENTO, dsNaturalidade = :NATURALIDADE, "
                          "dsCpf = :CPF, dsIdentidade = :IDENTIDADE WHERE cdPessoa = :CODIGO"));
    bindFisicaFuncionario(pf, f);
    pf.exec();

    Consulta e(DModulo->Conexao);
    e.sql(QStringLiteral("UPDATE Endereco SET nmLogradouro = :LOGRADOURO, dsComplemento = :COMPLEMENTO, dsCep = :CEP, "
                         "dsBairro = :BAIRRO, dsUf = :UF, dsCidade = :CIDADE WHERE cdPessoa = :CODIGO"));
    bindEnderecoFuncionario(e, f);
    e.exec();

    // without a sector chosen the stored one stays
    const QString setor = f.cdSetor ? QStringLiteral(", cdSetor = :SETOR") : QString();
    Consulta fu(DModulo->Conexao);
    fu.sql(QStringLiteral("UPDATE Funcionario SET cdCargo = :CARGO, nmFuncionario = :NOME, nmMae = :MAE, nmPai = :PAI, "
                          "dsInss = :INSS, dsIss = :ISS, dtDemissao = :DEMISSAO, vlSalario = :SALARIO, "
                          "dsCarTrab = :CARTRAB, vlDesconto = :DESCONTO, dsEstCivil = :ESTCIVIL, "
                          "dtAdmissao = :ADMISSAO, obs = :OBS")
           + setor + QStringLiteral(" WHERE cdPessoa = :CODIGO"));
    bindFuncionario(fu, f);
    // This condition must match the one that built setor above. With sector 3 the text gains ",
    // cdSetor = :SETOR" and 3 is bound; without one there is no such placeholder to bind.
    if (f.cdSetor) fu.bind(QStringLiteral(":SETOR"), *f.cdSetor);
    fu.exec();
}

// Counts on the same column that substituiVendedor rewrites and funcionarioReferenciado checks, so
// while the answer is above 0, exclui refuses the employee.
int TDAOCadastroFuncionario::clientesDoVendedor(int codigo)
{
    return Consulta(DModulo->Conexao)
        .sql(QStringLiteral("SELECT COUNT(*) FROM Cliente WHERE cdPessoa_1 = :CODIGO"))
        .bind(QStringLiteral(":CODIGO"), codigo)
        .execEscalar()
        .toInt();
}

// Moves all of the customers in one statement and answers 0 when there were none. This clears only
// the customer reference: a login or an order naming the employee still makes exclui refuse.
int TDAOCadastroFuncionario::substituiVendedor(int de, int para)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("UPDATE Cliente SET cdPessoa_1 = :PARA WHERE cdPessoa_1 = :DE"))
        .bind(QStringLiteral(":PARA"), para)
        .bind(QStringLiteral(":DE"), de)
        .exec();
    return q.linhasAfetadas();
}

// Changes one flag, so orders, logins and customers that name the employee keep a valid person.
// The employee leaves the list of active ones and appears among the inactive.
void TDAOCadastroFuncionario::desativa(int codigo)
{
    Consulta(DModulo->Conexao)
        .sql(QStringLiteral("UPDATE Pessoa SET dsAtivo = 'N' WHERE cdPessoa = :CODIGO"))
        .bind(QStringLiteral(":CODIGO"), codigo)
        .exec();
}

void TDAOCadastroFuncionario::exclui(int codigo)
{
    // The check must come before the first DELETE, so that a refusal finds the employee's rows
    // complete.
    if (funcionarioReferenciado(codigo)) throw Erro(QStringLiteral("Você não pode excluir este funcionário!"));
    // All five tables hold the person code in cdPessoa, so one statement pattern serves them. A
    // table name cannot be a bound parameter; it is inserted as text, from this fixed list only.
    // Telefone is cleared too, although insere writes no phone.
    for (const char* tabela : {"P_Fisica", "Endereco", "Telefone", "Funcionario", "Pessoa"})
        Consulta(DModulo->Conexao)
            .sql(QStringLiteral("DELETE FROM %1 WHERE cdPessoa = :CODIGO").arg(QString::fromLatin1(tabela)))
            .bind(QStringLiteral(":CODIGO"), codigo)
            .exec();
}
