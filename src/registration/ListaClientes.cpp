/*
 * Builds the SQL of the customer list: the row selection, its count, and two lookups that tell
 * whether a customer is in the list and at which row. The column tables at the top feed both the
 * selection and the lists of titles, so the two stay in step. consulta joins them with the
 * conditions of condicaoGrupos and condicaoItem, which add their values to one shared parameter
 * map. The four statements reuse the same joins and WHERE text, so that they agree on which rows
 * exist. Nothing is executed here.
 */
#include "registration/ListaClientes.h"

#include "platform/Datas.h"
#include "platform/Dialeto.h"
#include "platform/ListaConsulta.h"

namespace {

// The result as the window and the list report read it: name and source.
struct ColunaLista {
    // Becomes the quoted column title in the result. It is read as UTF-8, so accents are fine.
    const char* nome;
    // An SQL expression over the aliases joined in consulta, not always a plain column: dsMemo is
    // a SUBSTR. It is read as Latin-1, so it should stay plain ASCII.
    const char* origem;
};

// What the grid shows, in its order; the phone column follows them.
const ColunaLista kColunasGrade[] = {
    {"Código", "P.cdPessoa"},      {"Cliente", "P.nmPessoa"},     {"Limite_Crédito", "C.dsLimCredito"},
    {"Endereço", "E.nmLogradouro"}, {"Bairro", "E.dsBairro"},      {"Cidade", "E.dsCidade"},
    {"Complemento", "E.dsComplemento"}, {"CEP", "E.dsCep"},        {"Estado", "E.dsUf"},
    {"nrNumero", "E.nrNumero"},
};

// The rest of the row, which the data tab and the map read.
const ColunaLista kColunasOcultas[] = {
    {"dsTipoRecebimento", "P.dsTipoRecebimento"},
    {"dsEmail", "P.dsEmail"},
    {"dsEmailNfe", "P.dsEmailNFe"},
    {"Ser", "P.Ser"},
    {"Existir", "P.Existir"},
    {"dsHomePage", "P.dsHomePage"},
    {"DtCadastro", "P.dtCadastro"},
    {"dsUsuario", "P.dsUsuario"},
    {"dtAlteracao", "P.dtAlteracao"},
    {"DsAtivo", "P.dsAtivo"},
    {"dsMemo", "SUBSTR(P.dsMemo, 1, 500)"},
    {"ComissaoCliente", "COALESCE(P.vlComissao, 0)"},
    {"dsPreVenda", "C.dsPreVenda"},
    {"vlDescVista", "C.vlDescVista"},
    {"vlDescPrazo", "C.vlDescPrazo"},
    {"DsPublicoPrivado", "C.dsPublicoPrivado"},
    {"dsMotivo", "C.dsMotivo"},
    {"dsRestricao", "C.dsRestricao"},
    {"dsAtacado", "C.dsAtacado"},
    {"dsVista", "C.dsVista"},
    {"dsLocalizacao", "C.dsLocalizacao"},
    {"cdRegiao", "C.cdRegiao"},
    {"nrDiaVenc", "C.nrDiaVenc"},
    {"nrDiaVenc2", "C.nrDiaVenc2"},
    {"cdPessoa_1", "C.cdPessoa_1"},
    {"nrCartao", "C.nrCartao"},
    {"Excluir", "C.dsExcluir"},
    {"TipCli", "C.cdCodigo"},
    {"cdBairro", "E.cdBairro"},
    {"Regiao", "R.dsRegiao"},
    {"Data_Nascimento", "PF.dtNascimento"},
};

// One installation's service contract: its number shows third in the grid,
// the rest closes the row.
const ColunaLista kColunaNrContrato{"Nr_Contrato", "C.dsContrato"};
// Selected only when contracts are asked for, under the same condition in consulta and in
// colunasOrdenaveis.
const ColunaLista kColunasContratoLista[] = {
    {"dtInicio", "C.dtInicio"},   {"dtFim", "C.dtFim"},       {"nrVisitas", "C.nrVisitas"},
    {"tpStatus", "C.tpStatus"},   {"dsEquipamentos", "C.dsEquipamentos"}, {"nrRamais", "C.nrRamais"},
    {"dsOutros", "C.dsOutros"},   {"cdTecnico", "C.cdTecnico"}, {"nrObjeto", "C.nrObjeto"},
};

// The grid's columns in their order, with the contract number after the name.
QList<ColunaLista> colunasDaGrade(bool contratos)
{
    QList<ColunaLista> colunas(std::begin(kColunasGrade), std::end(kColunasGrade));
    // Position 2 counts from 0: Código is 0, Cliente is 1, the contract number becomes 2 and
    // Limite_Crédito moves to 3. A column added before those two would call for another index.
    if (contratos) colunas.insert(2, kColunaNrContrato);
    return colunas;
}

// Left joins, so a person with no company or individual row stays in the list. The text is one
// constant because consulta removes it whole from the count's joins.
const QString kJuncoesTipos = QStringLiteral(" LEFT JOIN P_Juridica F ON F.cdPessoa = P.cdPessoa "
                                            "LEFT JOIN P_Fisica PF ON PF.cdPessoa = P.cdPessoa");

// Quoting keeps the accents and mixed case of a title exactly as written, both as an alias and in
// ORDER BY.
QString aspas(const char* nome) { return u'"' + QString::fromUtf8(nome) + u'"'; }

// A prefix search: T followed by "%", T's own wildcards kept.
QString comeca(const QString& texto, const QString& coluna, const QString& parametro, QVariantMap& p, Motor m)
{
    return ListaConsulta::condicaoComo(texto, coluna, parametro, p, m);
}

// Returns a fragment starting with " AND ", ready to follow the WHERE, or an empty one, and adds
// to p the values that fragment names. The fragment and the map must go into the same statement.
QString condicaoItem(const ListaClientes::Filtros& f, QVariantMap& p, Motor m)
{
    using namespace ListaClientes;
    const QString& t = f.texto;
    switch (f.item) {
    // The code is compared as text, so a search for 12 finds 12, 120 and 1205.
    case Codigo: return comeca(t, QStringLiteral("CAST(P.cdPessoa AS VARCHAR(10))"), QStringLiteral(":CODIGO"), p, m);
    case Nome: return comeca(t, QStringLiteral("P.nmPessoa"), QStringLiteral(":NOME"), p, m);
    // Both dates are included. A customer without a birth date, companies among them, never
    // satisfies BETWEEN and drops out.
    case DataNascimento:
        p.insert(QStringLiteral(":DATA1"), Datas::paraBanco(f.nascimentoDe));
        p.insert(QStringLiteral(":DATA2"), Datas::paraBanco(f.nascimentoAte));
        return QStringLiteral(" AND PF.dtNascimento BETWEEN :DATA1 AND :DATA2");
    case Endereco: return comeca(t, QStringLiteral("E.nmLogradouro"), QStringLiteral(":ENDERECO"), p, m);
    case Bairro: return comeca(t, QStringLiteral("E.dsBairro"), QStringLiteral(":BAIRRO"), p, m);
    // The alias T exists only because consulta joins Telefone for this same item; no other item
    // may use it.
    case Telefone: return comeca(t, QStringLiteral("T.nmTelefone"), QStringLiteral(":TELEFONE"), p, m);
    // F, like PF in other cases, comes from kJuncoesTipos, so an item that reads either one must
    // also be listed in usaTipos.
    case Cnpj: return comeca(t, QStringLiteral("F.CGC"), QStringLiteral(":CNPJ"), p, m);
    case Cpf: return comeca(t, QStringLiteral("PF.dsCpf"), QStringLiteral(":CPF"), p, m);
    case Cidade: return comeca(t, QStringLiteral("E.dsCidade"), QStringLiteral(":CIDADE"), p, m);
    // the item was written to match nothing, and lists nothing
    case Apelido: return QStringLiteral(" AND 1 = 0");
    case Regiao: return comeca(t, QStringLiteral("R.dsRegiao"), QStringLiteral(":REGIAO"), p, m);
    case SiglaEstado: return comeca(t, QStringLiteral("E.dsUf"), QStringLiteral(":UF"), p, m);
    case RazaoSocial: return comeca(t, QStringLiteral("F.nmRazao"), QStringLiteral(":RAZAO"), p, m);
    case CodVendedor:
        // the pattern as typed: "5" is salesperson 5 alone
        p.insert(QStringLiteral(":VENDEDOR"), t);
        return QStringLiteral(" AND ")
             + Dialeto(m).comoSemCaixa(QStringLiteral("CAST(C.cdPessoa_1 AS VARCHAR(10))"),
                                       QStringLiteral(":VENDEDOR"));
    case Email: return comeca(t, QStringLiteral("P.dsEmail"), QStringLiteral(":EMAIL"), p, m);
    // An item without a condition of its own, such as the one for everything, adds nothing.
    default: return {};
    }
}

QString condicaoGrupos(const ListaClientes::Filtros& f, QVariantMap& p, Motor m)
{
    using namespace ListaClientes;
    QString onde;
    // Both the flag and the matching row are required: a person marked 'F' without a P_Fisica row
    // shows only when the kind of person is not filtered.
    if (f.pessoa == Fisicas) onde += QStringLiteral(" AND P.Existir = 'F' AND PF.cdPessoa IS NOT NULL");
    else if (f.pessoa == Juridicas) onde += QStringLiteral(" AND P.Existir = 'J' AND F.cdPessoa IS NOT NULL");
    // compared without its index, so that the first page walks the codes
    const QString ativo = ListaConsulta::colunaSemIndice(QStringLiteral("P.dsAtivo"), m);
    if (f.situacao == Ativos) onde += QStringLiteral(" AND ") + ativo + QStringLiteral(" = 'S'");
    else if (f.situacao == Inativos) onde += QStringLiteral(" AND ") + ativo + QStringLiteral(" = 'N'");
    // A dsAtacado that is null or neither S nor N matches neither choice, so such customers appear
    // only with this filter off.
    if (f.tipoVenda == Atacado) onde += QStringLiteral(" AND C.dsAtacado = 'S'");
    else if (f.tipoVenda == Varejo) onde += QStringLiteral(" AND C.dsAtacado = 'N'");
    if (f.porTipo) {
        // Filtering by type with no type chosen lists nothing, where leaving the condition out
        // would list everyone. It returns early because there is no value to bind.
        if (!f.tipoCliente) return onde + QStringLiteral(" AND 1 = 0");
        p.insert(QStringLiteral(":TIPOCLIENTE"), *f.tipoCliente);
        onde += QStringLiteral(" AND C.cdCodigo = :TIPOCLIENTE");
    }
    return onde;
}

}  // namespace

namespace ListaClientes {

QStringList itens()
{
    return {QStringLiteral("Todos"),        QStringLiteral("Código"),       QStringLiteral("Nome"),
            QStringLiteral("Data de Nascimento"), QStringLiteral("Endereço"), QStringLiteral("Bairro"),
            QStringLiteral("N° Telefone"),  QStringLiteral("CNPJ"),         QStringLiteral("CPF"),
            QStringLiteral("Cidade"),       QStringLiteral("Apelido"),      QStringLiteral("Região"),
            QStringLiteral("Sigla Estado"), QStringLiteral("Razão Social"), QStringLiteral("Cod Vendedor"),
            QStringLiteral("Email")};
}

QStringList colunasGrade(bool contratos)
{
    QStringList nomes;
    for (const ColunaLista& c : colunasDaGrade(contratos)) nomes << QString::fromUtf8(c.nome);
    // The phone title comes last here because consulta selects that column right after the grid's.
    nomes << QStringLiteral("nmTelefone");
    return nomes;
}

QStringList colunasOrdenaveis(bool contratos)
{
    // Only titles that consulta really selects may be listed, since it accepts a sort title by
    // looking it up here. That is why the contract titles depend on contratos.
    QStringList nomes = colunasGrade(contratos);
    for (const ColunaLista& c : kColunasOcultas) nomes << QString::fromUtf8(c.nome);
    if (contratos)
        for (const ColunaLista& c : kColunasContratoLista) nomes << QString::fromUtf8(c.nome);
    return nomes;
}

QStringList colunasTextoLongo() { return {QStringLiteral("dsMemo")}; }

ConsultaPaginada consulta(const Filtros& f, Motor motor)
{
    ConsultaPaginada c;
    // This one flag decides the phone column, its join, the extra sort key and the position's
    // extra key, which have to change together.
    const bool porTelefone = f.item == Telefone;

    QString campos;
    for (const ColunaLista& col : colunasDaGrade(f.contratos))
        campos += QString::fromLatin1(col.origem) + QStringLiteral(" AS ") + aspas(col.nome) + QStringLiteral(", ");
    // Without the phone filter the column is still selected, holding a constant, so the result has
    // the same columns either way.
    campos += porTelefone ? QStringLiteral("T.nmTelefone AS \"nmTelefone\"") : QStringLiteral("'' AS \"nmTelefone\"");
    for (const ColunaLista& col : kColunasOcultas)
        campos += QStringLiteral(", ") + QString::fromLatin1(col.origem) + QStringLiteral(" AS ") + aspas(col.nome);
    if (f.contratos)
        for (const ColunaLista& col : kColunasContratoLista)
            campos += QStringLiteral(", ") + QString::fromLatin1(col.origem) + QStringLiteral(" AS ") + aspas(col.nome);

    // The inner joins decide who is listed: a customer with two addresses takes two rows, and one
    // without an address or a region takes none.
    QString de = QStringLiteral(" FROM Pessoa P INNER JOIN Cliente C ON C.cdPessoa = P.cdPessoa "
                                "INNER JOIN Endereco E ON E.cdPessoa = P.cdPessoa")
               + kJuncoesTipos + QStringLiteral(" INNER JOIN Regiao R ON R.cdRegiao = C.cdRegiao");
    // only the phone filter lists phones: one row per phone of the customer
    if (porTelefone) de += QStringLiteral(" INNER JOIN Telefone T ON T.cdPessoa = C.cdPessoa");

    const QString onde = QStringLiteral(" WHERE ") + ListaConsulta::colunaSemIndice(QStringLiteral("P.Ser"), motor)
                       + QStringLiteral(" = 'C'") + condicaoGrupos(f, c.parametros, motor)
                       + condicaoItem(f, c.parametros, motor);

    // The title goes into the SQL as text, not as a parameter, so it is used only when it equals a
    // known column title; another value falls back to the order by code.
    const bool porTitulo = !f.ordem.isEmpty() && colunasOrdenaveis(f.contratos).contains(f.ordem);
    QString ordem = porTitulo ? u'"' + f.ordem + QStringLiteral("\" NULLS FIRST, ") : QString();
    // These keys break ties, so rows with equal titles keep one fixed order and a page neither
    // repeats nor skips any. Sorting by Cliente gives "Cliente" NULLS FIRST, P.cdPessoa,
    // E.cdEndereco.
    ordem += QStringLiteral("P.cdPessoa, E.cdEndereco");
    if (porTelefone) ordem += QStringLiteral(", T.CdTelefone");

    c.selecao = QStringLiteral("SELECT ") + campos + de + onde + QStringLiteral(" ORDER BY ") + ordem;
    // the kind rows change no count: each person has at most one of each
    const bool usaTipos = f.pessoa != TodasPessoas || f.item == DataNascimento || f.item == Cnpj || f.item == Cpf
                       || f.item == RazaoSocial;
    // A search by name over all persons counts without the two left joins. A new condition on F or
    // PF has to be added to usaTipos, or the count would name an alias that is not joined.
    const QString deContagem = usaTipos ? de : QString(de).remove(kJuncoesTipos);
    c.contagem = QStringLiteral("SELECT COUNT(*)") + deContagem + onde;

    // where a customer stands: by its code, or among the rows of the clicked title's order
    const QString chave = QStringLiteral("CAST(:CHAVE AS INTEGER)");
    // :CHAVE is not placed in c.parametros here; whoever runs this statement or the position has
    // to supply it.
    c.existe = QStringLiteral("SELECT 1") + deContagem + onde + QStringLiteral(" AND P.cdPessoa = ") + chave;
    if (!porTitulo) {
        // The number of rows before the customer is its position from 0. With codes 3, 5 and 8 at
        // one address each, customer 8 is at 2; a second address for customer 3 makes it 3.
        c.posicao =
            QStringLiteral("SELECT COUNT(*)") + deContagem + onde + QStringLiteral(" AND P.cdPessoa < ") + chave;
    } else {
        // E and T cannot be seen outside the inner select, so their keys are carried out under
        // aliases for the numbering to sort by.
        QString chaves = QStringLiteral("E.cdEndereco AS \"cdEnderecoLista\"");
        // This repeats the selection's order with result titles in place of table columns. The two
        // must stay equal key by key, or the position would point to another row.
        QString ordemX = u'"' + f.ordem + QStringLiteral("\" NULLS FIRST, \"Código\", \"cdEnderecoLista\"");
        if (porTelefone) {
            chaves += QStringLiteral(", T.CdTelefone AS \"cdTelefoneLista\"");
            ordemX += QStringLiteral(", \"cdTelefoneLista\"");
        }
        // ROW_NUMBER starts at 1, so 1 is taken off to count from 0 as the other branch does. A
        // customer with rows at 4 and 7 gives 4, the first; one outside the filters gives no row.
        c.posicao = QStringLiteral("SELECT rn FROM (SELECT \"Código\" AS chave, ROW_NUMBER() OVER (ORDER BY ") + ordemX
                  + QStringLiteral(") - 1 AS rn FROM (SELECT ") + campos + QStringLiteral(", ") + chaves + de + onde
                  + QStringLiteral(") X) Y WHERE chave = ") + chave + QStringLiteral(" ORDER BY rn LIMIT 1");
    }
    return c;
}

}  // namespace ListaClientes
