// The employee window's reads: its list, the job-title and sector lists and
// look-ups, the employee's natural-person row.
#include "registration/DAOCadastroFuncionario.h"

#include "core/DataModulo.h"
#include "platform/Consulta.h"
#include "platform/Dialeto.h"
#include "platform/ListaConsulta.h"
#include "platform/ModeloConsulta.h"

namespace {

// The list's result as the window, the report and the grid read it: name
// and source, in the order the window has always listed them.
struct ColunaFuncionario {
    // Becomes the column's alias in the SELECT and must be unique. Some names have accents, so it
    // is read as UTF-8.
    const char* nome;
    // The prefix is a table alias from the FROM clause in lista: P, F, E, C or S. Renaming an
    // alias there means changing it here as well.
    const char* origem;
    // False keeps the column out of colunasGrade only; lista still selects it, so its value
    // remains in the result.
    bool naGrade;
};

// Both lista and colunasGrade walk this table, so a new column needs just one row here. The job
// title is selected twice, as "Cargo" and as "nmCargo", and each name is a separate result column.
const ColunaFuncionario kColunasFuncionario[] = {
    {"Código", "P.cdPessoa", true},
    {"Funcionario", "P.nmPessoa", true},
    {"Cargo", "C.nmCargo", true},
    {"Ser", "P.Ser", false},
    {"Existir", "P.Existir", false},
    {"DtCadastro", "P.dtCadastro", false},
    {"nmMae", "F.nmMae", false},
    {"nmPai", "F.nmPai", false},
    {"dsInss", "F.dsInss", false},
    {"dsIss", "F.dsIss", false},
    {"dsCarTrab", "F.dsCarTrab", false},
    {"vlSalario", "F.vlSalario", true},
    {"DtAdmissao", "F.dtAdmissao", false},
    {"dtDemissao", "F.dtDemissao", false},
    {"dsEstCivil", "F.dsEstCivil", false},
    {"cdCargo", "F.cdCargo", false},
    {"nmCargo", "C.nmCargo", true},
    {"Endereço", "E.nmLogradouro", true},
    {"Complemento", "E.dsComplemento", true},
    {"Bairro", "E.dsBairro", true},
    {"Cidade", "E.dsCidade", true},
    {"CEP", "E.dsCep", true},
    {"Estado", "E.dsUf", true},
    {"dsAtivo", "P.dsAtivo", false},
    {"vlComissao", "P.vlComissao", true},
    {"vlDesconto", "F.vlDesconto", true},
    {"vlComAtacado", "P.vlComAtacado", true},
    {"cdSetor", "F.cdSetor", true},
    {"dsSetor", "S.dsSetor", true},
    {"obs", "F.obs", true},
};

// Takes the first column of each row in the order the statement gives. Repeated names are kept.
QStringList nomesDasListasFuncionario(const QString& sql)
{
    Consulta q(DModulo->Conexao);
    q.sql(sql).exec();
    QStringList nomes;
    while (q.next()) nomes << q.valor(0).toString();
    return nomes;
}

// The lowest code whose name equals `nome` ignoring case; `tabela` and the
// columns are this file's own.
std::optional<int> codigoPorNomeFuncionario(const QString& tabela, const QString& codigo, const QString& coluna,
                                 const QString& nome)
{
    // A blank name answers none without a query, so an empty choice is not looked up.
    if (nome.trimmed().isEmpty()) return std::nullopt;
    Consulta q(DModulo->Conexao);
    // Table and column names are put in as text and must come from this file, while the typed name
    // is bound as a parameter.
    q.sql(QStringLiteral("SELECT MIN(%1) FROM %2 WHERE ").arg(codigo, tabela)
          + q.dialeto().igualSemCaixa(coluna, QStringLiteral(":NOME")))
        .bind(QStringLiteral(":NOME"), nome);
    const QVariant v = q.execEscalar();
    // MIN without GROUP BY gives one row even when nothing matches, and its value is then NULL.
    // Without this test a missing name would come back as code 0.
    if (v.isNull()) return std::nullopt;
    return v.toInt();
}

}  // namespace

// The position of each text must equal its value in the Filtro enum, for example "Nome" at 2,
// because lista receives the choice as a number.
QStringList TDAOCadastroFuncionario::itensFiltro()
{
    return {QStringLiteral("Todos"), QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Cargo")};
}

QStringList TDAOCadastroFuncionario::colunasGrade()
{
    QStringList nomes;
    for (const ColunaFuncionario& c : kColunasFuncionario)
        if (c.naGrade) nomes << QString::fromUtf8(c.nome);
    return nomes;
}

// Only builds the texts and parameters; nothing is executed here. The selection and the count
// share the same FROM, WHERE and parameters, so a filter added to onde applies to both.
ConsultaPaginada TDAOCadastroFuncionario::lista(int filtro, const QString& texto, int situacao, Motor motor)
{
    ConsultaPaginada c;
    QStringList campos;
    for (const ColunaFuncionario& col : kColunasFuncionario)
        campos << QString::fromLatin1(col.origem) + QStringLiteral(" AS \"") + QString::fromUtf8(col.nome) + u'"';
    // The inner joins leave out an employee who lacks an address, a job title or a Funcionario
    // row. Setor is a left join because cdSetor may be NULL, and such an employee must still be
    // listed.
    const QString de = QStringLiteral(" FROM Pessoa P INNER JOIN Funcionario F ON F.cdPessoa = P.cdPessoa "
                                      "INNER JOIN Endereco E ON E.cdPessoa = P.cdPessoa "
                                      "INNER JOIN Cargo C ON C.cdCargo = F.cdCargo "
                                      "LEFT JOIN Setor S ON S.cdSetor = F.cdSetor");
    QString onde = QStringLiteral(" WHERE P.Ser = 'U'");
    // Any other value, TodasSituacoes included, adds no condition and lists active and inactive
    // employees together.
    if (situacao == Ativos) onde += QStringLiteral(" AND P.dsAtivo = 'S'");
    else if (situacao == Inativos) onde += QStringLiteral(" AND P.dsAtivo = 'N'");
    QString ordem = QStringLiteral("P.nmPessoa, P.cdPessoa");
    switch (filtro) {
    case Codigo:
        // The code is compared as text so that a prefix can match: typing 12 finds 12, 120 and
        // 1205.
        onde += ListaConsulta::condicaoComo(texto, QStringLiteral("CAST(P.cdPessoa AS VARCHAR(10))"),
                                            QStringLiteral(":CODIGO"), c.parametros, motor);
        ordem = QStringLiteral("P.cdPessoa");
        break;
    case Nome:
        onde += ListaConsulta::condicaoComo(texto, QStringLiteral("P.nmPessoa"), QStringLiteral(":NOME"),
                                            c.parametros, motor);
        break;
    case Cargo:
        onde += ListaConsulta::condicaoComo(texto, QStringLiteral("C.nmCargo"), QStringLiteral(":CARGO"),
                                            c.parametros, motor);
        break;
    default: break;
    }
    // an employee with more than one address is listed once for each, always in one order
    c.selecao = QStringLiteral("SELECT ") + campos.join(QStringLiteral(", ")) + de + onde + QStringLiteral(" ORDER BY ")
              + ordem + QStringLiteral(", E.cdEndereco");
    // Counts joined rows, not people: an employee with two addresses adds 2, which agrees with the
    // rows that the selection returns.
    c.contagem = QStringLiteral("SELECT COUNT(*)") + de + onde;
    return c;
}

QStringList TDAOCadastroFuncionario::cargos()
{
    return nomesDasListasFuncionario(QStringLiteral("SELECT nmCargo FROM Cargo ORDER BY nmCargo, cdCargo"));
}

QStringList TDAOCadastroFuncionario::setores()
{
    return nomesDasListasFuncionario(QStringLiteral("SELECT dsSetor FROM Setor ORDER BY dsSetor, cdSetor"));
}

std::optional<int> TDAOCadastroFuncionario::codigoCargo(const QString& nome)
{
    return codigoPorNomeFuncionario(QStringLiteral("Cargo"), QStringLiteral("cdCargo"), QStringLiteral("nmCargo"),
                                    nome);
}

std::optional<int> TDAOCadastroFuncionario::codigoSetor(const QString& nome)
{
    return codigoPorNomeFuncionario(QStringLiteral("Setor"), QStringLiteral("cdSetor"), QStringLiteral("dsSetor"),
                                    nome);
}

std::optional<DocumentosFuncionario> TDAOCadastroFuncionario::documentos(int codigo)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT dsCpf, dtNascimento, dsIdentidade, dsNaturalidade FROM P_Fisica "
                         "WHERE cdPessoa = :CODIGO"))
        .bind(QStringLiteral(":CODIGO"), codigo)
        .exec();
    // None means that there is no row at all, which the caller can tell from a row whose fields
    // are empty.
    if (!q.next()) return std::nullopt;
    DocumentosFuncionario d;
    d.cpf = q.texto(QStringLiteral("dsCpf"));
    // A NULL date becomes an invalid QDate, the same value that the insert and the update store as
    // NULL, so an unknown birth date survives being loaded and saved.
    d.nascimento = q.nulo(QStringLiteral("dtNascimento")) ? QDate() : q.data(QStringLiteral("dtNascimento"));
    d.identidade = q.texto(QStringLiteral("dsIdentidade"));
    d.naturalidade = q.texto(QStringLiteral("dsNaturalidade"));
    return d;
}
