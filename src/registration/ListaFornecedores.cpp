/*
 * Turns one Filtros value into the page statement and the count statement of the supplier list.
 * consulta() assembles columns, joins, conditions and ordering as separate pieces, and the count
 * reuses the same joins and conditions, so both speak of the same rows. The column table feeds the
 * SELECT and also colunasOrdenaveis(), the list a clicked column must appear in before its name
 * enters the ORDER BY. The typed text reaches the statement as a bound parameter through
 * condicaoTexto().
 */
#include "registration/ListaFornecedores.h"

#include "platform/Dialeto.h"
#include "platform/ListaConsulta.h"

namespace {

// One result column: nome is the alias the grid reads, held as UTF-8 because of its accents, and
// origem the source column. The prefixes P, C and E in origem must match the table aliases in the
// FROM of consulta().
struct ColunaFornecedor {
    const char* nome;
    const char* origem;
};

// The row in the order the window has always read it.
const ColunaFornecedor kColunasFornecedor[] = {
    {"Código", "P.cdPessoa"},
    {"Fornecedor", "P.nmPessoa"},
    {"dsFlag", "C.dsFlag"},
    {"dsFormaPagamento", "C.dsFormaPagamento"},
    {"dsEmail", "P.dsEmail"},
    {"dsEmailNfe", "P.dsEmailNFe"},
    {"Ser", "P.Ser"},
    {"DescontoMaxPFisica", "C.DescontoMaxPFisica"},
    {"DescontoMaxPJuridica", "C.DescontoMaxPJuridica"},
    {"TipoFreteFornecedor", "C.TipoFreteFornecedor"},
    {"Existir", "P.Existir"},
    {"dsHomePage", "P.dsHomePage"},
    {"DtCadastro", "P.dtCadastro"},
    {"DsAtivo", "P.dsAtivo"},
    {"dsMemo", "P.dsMemo"},
    {"dsUsuario", "P.dsUsuario"},
    {"dtAlteracao", "P.dtAlteracao"},
    {"dsIndIEDest", "P.dsIndIEDest"},
    {"Endereço", "E.nmLogradouro"},
    {"nrnumero", "E.nrNumero"},
    {"Complemento", "E.dsComplemento"},
    {"Bairro", "E.dsBairro"},
    {"Cidade", "E.dsCidade"},
    {"CEP", "E.dsCep"},
    {"Estado", "E.dsUf"},
    {"vlComissao", "P.vlComissao"},
    {"nrIR", "C.nrIR"},
    {"nrTR", "C.nrTR"},
};

// Aliases with accents or mixed case need the double quotes. The name goes in as it stands, so
// pass only names from the table or ones already checked against colunasOrdenaveis().
QString aspasFornecedor(const QString& nome) { return u'"' + nome + u'"'; }

// T followed by "%", the whole pattern cut to the 40 characters of the list's
// variable: a text of 40 or more is compared whole, with no wildcard added.
QString condicaoTexto(const QString& texto, const QString& coluna, QVariantMap& p, Motor m)
{
    const QString parametro = QStringLiteral(":PARAMETRO");
    // 39 characters and the "%" fill the 40 exactly. From 40 on, the cut would take the wildcard
    // off again, so the text is bound by itself.
    if (texto.size() < 40) return ListaConsulta::condicaoComo(texto, coluna, parametro, p, m);
    p.insert(parametro, texto.left(40));
    return QStringLiteral(" AND ") + Dialeto(m).comoSemCaixa(coluna, parametro);
}

}  // namespace

namespace ListaFornecedores {

QStringList itens()
{
    return {QStringLiteral("Todos"),       QStringLiteral("Código"), QStringLiteral("Nome"),
            QStringLiteral("Endereço"),    QStringLiteral("Bairro"), QStringLiteral("n° Telefone"),
            QStringLiteral("CNPJ"),        QStringLiteral("CPF")};
}

QStringList colunasGrade()
{
    return {QStringLiteral("Código"), QStringLiteral("Fornecedor"), QStringLiteral("dsEmail"),
            QStringLiteral("Endereço"), QStringLiteral("Complemento"), QStringLiteral("Bairro"),
            QStringLiteral("Cidade"), QStringLiteral("CEP"), QStringLiteral("Estado")};
}

QStringList colunasOrdenaveis()
{
    QStringList nomes;
    for (const ColunaFornecedor& c : kColunasFornecedor) nomes << QString::fromUtf8(c.nome);
    // Data_Nascimento is not in the table because the selection carries it only for Fisicos;
    // consulta() checks that case again before ordering by it.
    nomes << QStringLiteral("Data_Nascimento");
    return nomes;
}

QStringList colunasTextoLongo() { return {QStringLiteral("dsMemo")}; }

ConsultaPaginada consulta(const Filtros& f, Motor motor)
{
    ConsultaPaginada c;
    // a search by document lists both kinds: the kind's table is the document's
    const bool porDocumento = f.item == Cnpj || f.item == Cpf;
    // If Fisicos stayed in force during a Cnpj search, the join below would bring P_Fisica as F
    // while the condition reads F.CGC.
    const int pessoa = porDocumento ? int(TodasPessoas) : f.pessoa;

    QString campos;
    for (const ColunaFornecedor& col : kColunasFornecedor) {
        if (!campos.isEmpty()) campos += QStringLiteral(", ");
        campos += QString::fromLatin1(col.origem) + QStringLiteral(" AS ") + aspasFornecedor(QString::fromUtf8(col.nome));
    }
    if (pessoa == Fisicos) campos += QStringLiteral(", F.dtNascimento AS \"Data_Nascimento\"");

    QString de = QStringLiteral(" FROM Pessoa P INNER JOIN Fornecedor C ON C.cdPessoa = P.cdPessoa "
                                "INNER JOIN Endereco E ON E.cdPessoa = P.cdPessoa");
    // Both tables take the alias F, so at most one may be joined. With TodasPessoas and no
    // document search there is no F at all.
    if (pessoa == Fisicos || f.item == Cpf) de += QStringLiteral(" INNER JOIN P_Fisica F ON F.cdPessoa = P.cdPessoa");
    else if (pessoa == Juridicos || f.item == Cnpj)
        de += QStringLiteral(" INNER JOIN P_Juridica F ON F.cdPessoa = P.cdPessoa");
    // The join is by person, not by address: a supplier with 2 addresses and 3 matching phones
    // gives 6 rows, and the count sees the same 6.
    if (f.item == Telefone) de += QStringLiteral(" INNER JOIN Telefone T ON T.cdPessoa = C.cdPessoa");

    QString onde = QStringLiteral(" WHERE P.Ser = 'F'");
    if (pessoa == Fisicos) onde += QStringLiteral(" AND P.Existir = 'F'");
    else if (pessoa == Juridicos) onde += QStringLiteral(" AND P.Existir = 'J'");
    if (f.tipo == SoFornecedores) onde += QStringLiteral(" AND C.dsFlag IS NULL");
    else if (f.tipo == SoFabricantes) onde += QStringLiteral(" AND C.dsFlag = 'S'");
    if (f.situacao == Ativos) onde += QStringLiteral(" AND P.dsAtivo = 'S'");
    else if (f.situacao == Inativos) onde += QStringLiteral(" AND P.dsAtivo = 'N'");

    QString ordem;
    switch (f.item) {
    case Codigo:
        // The code is compared as text so that a beginning matches: 12 finds 12, 120 and 1234. The
        // ordering below stays numeric.
        onde += condicaoTexto(f.texto, QStringLiteral("CAST(P.cdPessoa AS VARCHAR(10))"), c.parametros, motor);
        ordem = QStringLiteral("P.cdPessoa");
        break;
    case Nome:
        onde += condicaoTexto(f.texto, QStringLiteral("P.nmPessoa"), c.parametros, motor);
        ordem = QStringLiteral("P.nmPessoa");
        break;
    case Endereco:
        onde += condicaoTexto(f.texto, QStringLiteral("E.nmLogradouro"), c.parametros, motor);
        ordem = QStringLiteral("E.nmLogradouro, P.nmPessoa");
        break;
    case Bairro:
        onde += condicaoTexto(f.texto, QStringLiteral("E.dsBairro"), c.parametros, motor);
        ordem = QStringLiteral("E.dsBairro, P.nmPessoa");
        break;
    case Telefone:
        onde += condicaoTexto(f.texto, QStringLiteral("T.nmTelefone"), c.parametros, motor);
        ordem = QStringLiteral("P.nmPessoa");
        break;
    case Cnpj:
        onde += condicaoTexto(f.texto, QStringLiteral("F.CGC"), c.parametros, motor);
        ordem = QStringLiteral("P.nmPessoa");
        break;
    case Cpf:
        onde += condicaoTexto(f.texto, QStringLiteral("F.dsCpf"), c.parametros, motor);
        ordem = QStringLiteral("P.nmPessoa");
        break;
    default: break;
    }
    const bool porColuna = (f.item == Todos || f.porTitulo) && colunasOrdenaveis().contains(f.ordem)
                        && (f.ordem != u"Data_Nascimento" || pessoa == Fisicos);
    if (porColuna) ordem = aspasFornecedor(f.ordem) + QStringLiteral(" NULLS FIRST");
    // ties in the order of the codes, so that each page follows the one before
    ordem += ordem.isEmpty() ? QStringLiteral("P.cdPessoa") : QStringLiteral(", P.cdPessoa");
    // Under the phone search one code repeats for each phone, so the code alone would not settle
    // the order between those rows.
    if (f.item == Telefone) ordem += QStringLiteral(", T.CdTelefone");

    c.selecao = QStringLiteral("SELECT ") + campos + de + onde + QStringLiteral(" ORDER BY ") + ordem;
    c.contagem = QStringLiteral("SELECT COUNT(*)") + de + onde;
    return c;
}

}  // namespace ListaFornecedores
