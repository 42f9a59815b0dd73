// The reads of the customer window: duplicates and the guards of a delete,
// the kind rows shown on the data tab, the lookup lists and the phones.
#include "registration/DAOCadastroCliente.h"

#include "core/DataModulo.h"
#include "platform/Consulta.h"

namespace {

// The reads use the same connection as the writes, so inside an open transaction they also see
// rows the save has written but not yet committed.
QSqlDatabase bancoListas() { return DModulo->Conexao; }

// Runs a statement the caller has prepared and bound but not executed. The first column becomes
// the name and the second the code, so each list query must select them in that order. Codes are
// kept as text even where the column is a number.
ListaItensCodigo itensDe(Consulta& q)
{
    q.exec();
    // No rows give an empty list, not an error.
    ListaItensCodigo itens;
    while (q.next()) itens.append({q.valor(0).toString(), q.valor(1).toString()});
    return itens;
}

// Tells whether the query yields at least one row; it fetches only the first and ignores its
// values. The SQL passed in must name its parameter :CDPESSOA.
bool existeLinha(const QString& sql, int codigo)
{
    Consulta q(bancoListas());
    q.sql(sql).bind(QStringLiteral(":CDPESSOA"), codigo).exec();
    return q.next();
}

}  // namespace

std::optional<ItemCodigo> TDAOCadastroCliente::clienteComDocumento(const QString& documento, bool juridica)
{
    // The flag picks both the kind table and the column compared. The document is compared exactly
    // as given, so it must be written the way the save stored it, punctuation included.
    Consulta q(bancoListas());
    q.sql(juridica ? QStringLiteral("SELECT P.cdPessoa, P.nmPessoa FROM Pessoa P INNER JOIN P_Juridica J "
                                    "ON J.cdPessoa = P.cdPessoa WHERE P.Ser = 'C' AND J.CGC = :DOCUMENTO "
                                    "ORDER BY P.cdPessoa")
                   : QStringLiteral("SELECT P.cdPessoa, P.nmPessoa FROM Pessoa P INNER JOIN P_Fisica F "
                                    "ON F.cdPessoa = P.cdPessoa WHERE P.Ser = 'C' AND F.dsCpf = :DOCUMENTO "
                                    "ORDER BY P.cdPessoa"))
        .bind(QStringLiteral(":DOCUMENTO"), documento)
        .exec();
    // If several customers share the document, the ORDER BY makes the lowest code win: of 12 and
    // 40, 12 is returned.
    if (!q.next()) return std::nullopt;
    // The query selects code then name, while ItemCodigo holds name then code, so the two indexes
    // are swapped on purpose.
    return ItemCodigo{q.valor(1).toString(), q.valor(0).toString()};
}

bool TDAOCadastroCliente::possuiLancamentos(int codigo)
{
    // Only the existence of a row counts, so an entry whose dsLancamento is NULL still makes the
    // answer true.
    return existeLinha(QStringLiteral("SELECT dsLancamento FROM Lancto WHERE cdPessoa = :CDPESSOA"), codigo);
}

bool TDAOCadastroCliente::possuiEquipamentos(int codigo)
{
    return existeLinha(QStringLiteral("SELECT cdPessoa FROM Objeto WHERE cdPessoa = :CDPESSOA"), codigo);
}

TCadastroCliente TDAOCadastroCliente::documentos(int codigo, bool juridica)
{
    // The code is set before any query, so the caller gets it back even when the kind row is
    // missing.
    TCadastroCliente c;
    c.codigo = codigo;
    Consulta q(bancoListas());
    if (!juridica) {
        // The LEFT JOIN keeps the kind row when there is no Cliente row; an inner join would lose
        // all the fields for the sake of the municipal registration.
        q.sql(QStringLiteral("SELECT F.dsCpf, F.dtNascimento, C.dsInscricaoMunicipal, F.dsInscricaoEstadual, "
                             "F.dsIdentidade, F.dsNaturalidade FROM P_Fisica F LEFT JOIN Cliente C "
                             "ON C.cdPessoa = F.cdPessoa WHERE F.cdPessoa = :CODIGO"))
            .bind(QStringLiteral(":CODIGO"), codigo)
            .exec();
        if (!q.next()) return c;
        c.cpf = q.texto(QStringLiteral("dsCpf"));
        c.nascimento = q.data(QStringLiteral("dtNascimento"));
        c.inscricaoMunicipal = q.texto(QStringLiteral("dsInscricaoMunicipal"));
        // Reverses the pairing of the save: for a natural person dsInscricaoEstadual holds
        // inscricaoRural, and dsNaturalidade, read below, holds apelido.
        c.inscricaoRural = q.texto(QStringLiteral("dsInscricaoEstadual"));
        c.identidade = q.texto(QStringLiteral("dsIdentidade"));
        c.apelido = q.texto(QStringLiteral("dsNaturalidade"));
        return c;
    }
    q.sql(QStringLiteral("SELECT J.CGC, J.dsInscricaoEstadual, J.nmRazao, J.nmContato, J.dsTelefContato, "
                         "J.dsRamalContato, C.dsInscricaoMunicipal FROM P_Juridica J LEFT JOIN Cliente C "
                         "ON C.cdPessoa = J.cdPessoa WHERE J.cdPessoa = :CODIGO"))
        .bind(QStringLiteral(":CODIGO"), codigo)
        .exec();
    if (!q.next()) return c;
    // Set only once the row is found; when it is missing, the object returned above carries the
    // code and otherwise its initial values.
    c.juridica = true;
    c.cnpj = q.texto(QStringLiteral("CGC"));
    c.inscricaoEstadual = q.texto(QStringLiteral("dsInscricaoEstadual"));
    c.razao = q.texto(QStringLiteral("nmRazao"));
    c.contato = q.texto(QStringLiteral("nmContato"));
    c.telContato = q.texto(QStringLiteral("dsTelefContato"));
    c.ramalContato = q.texto(QStringLiteral("dsRamalContato"));
    c.inscricaoMunicipal = q.texto(QStringLiteral("dsInscricaoMunicipal"));
    return c;
}

QStringList TDAOCadastroCliente::estados()
{
    Consulta q(bancoListas());
    q.sql(QStringLiteral("SELECT dsUf AS Estado FROM Estado ORDER BY dsUf")).exec();
    QStringList ufs;
    while (q.next()) ufs << q.valor(0).toString();
    return ufs;
}

ListaItensCodigo TDAOCadastroCliente::municipios(const QString& uf)
{
    Consulta q(bancoListas());
    // ORDER BY 1 sorts by the first selected column, the name. The statement is not executed here
    // because itensDe does that.
    q.sql(QStringLiteral("SELECT DSMUNICIPIO, CDMUNICIPIO FROM Municipio WHERE DSUF = :DSUF ORDER BY 1"))
        .bind(QStringLiteral(":DSUF"), uf);
    return itensDe(q);
}

ListaItensCodigo TDAOCadastroCliente::bairros(const QString& cdMunicipio)
{
    Consulta q(bancoListas());
    q.sql(QStringLiteral("SELECT dsBairro, cdBairro FROM Bairro WHERE cdMunicipio = :MUN"))
        .bind(QStringLiteral(":MUN"), cdMunicipio);
    return itensDe(q);
}

QString TDAOCadastroCliente::nomeBairro(int cdBairro)
{
    Consulta q(bancoListas());
    q.sql(QStringLiteral("SELECT dsBairro FROM Bairro WHERE cdBairro = :CDBAIRRO"))
        .bind(QStringLiteral(":CDBAIRRO"), cdBairro)
        .exec();
    // An unknown code gives an empty string, so the caller cannot tell it from a district stored
    // without a name.
    return q.next() ? q.valor(0).toString() : QString();
}

ListaItensCodigo TDAOCadastroCliente::regioes()
{
    Consulta q(bancoListas());
    q.sql(QStringLiteral("SELECT dsRegiao, cdRegiao FROM Regiao ORDER BY dsRegiao"));
    return itensDe(q);
}

ListaItensCodigo TDAOCadastroCliente::tiposCliente()
{
    Consulta q(bancoListas());
    // The code listed here is the one a customer keeps in Cliente.cdCodigo, and nomeTipoCliente
    // turns it back into the name.
    q.sql(QStringLiteral("SELECT nmTipo, cdCodigo FROM TpCliente ORDER BY nmTipo"));
    return itensDe(q);
}

QString TDAOCadastroCliente::nomeTipoCliente(int cdCodigo)
{
    Consulta q(bancoListas());
    q.sql(QStringLiteral("SELECT nmTipo FROM TpCliente WHERE cdCodigo = :CODIGO"))
        .bind(QStringLiteral(":CODIGO"), cdCodigo)
        .exec();
    return q.next() ? q.valor(0).toString() : QString();
}

ListaItensCodigo TDAOCadastroCliente::vendedores(bool somenteAtivos)
{
    // The literal is in capitals because it is compared with UPPER(nmCargo). The inner join on
    // Cargo leaves out employees without a title. The CROSS JOIN has no condition of its own;
    // P.cdPessoa = F.cdPessoa in the WHERE pairs each employee with one person. The filter on
    // dsAtivo has to be added before the ORDER BY to keep the SQL valid.
    Consulta q(bancoListas());
    // from the few employees to their persons: SQLite keeps the order of a
    // CROSS JOIN, and would otherwise walk every person in name order
    q.sql(QStringLiteral("SELECT P.nmPessoa, P.cdPessoa FROM Funcionario F CROSS JOIN Pessoa P "
                         "INNER JOIN Cargo C ON C.cdCargo = F.cdCargo WHERE P.cdPessoa = F.cdPessoa "
                         "AND UPPER(C.nmCargo) = 'VENDEDOR' AND P.Ser = 'U'")
          + (somenteAtivos ? QStringLiteral(" AND P.dsAtivo = 'S'") : QString())
          + QStringLiteral(" ORDER BY P.nmPessoa"));
    return itensDe(q);
}

QList<TelefoneCadastro> TDAOCadastroCliente::telefones(int cdPessoa)
{
    Consulta q(bancoListas());
    // Sorting by CdTelefone gives a stable list with the lowest phone code first. The selected
    // columns are number, extension and kind of phone, in the order the loop below fills
    // TelefoneCadastro.
    q.sql(QStringLiteral("SELECT T.nmTelefone, T.dsRamal, T.dsTelefone FROM Telefone T WHERE T.cdPessoa = :CODIGO "
                         "ORDER BY T.CdTelefone"))
        .bind(QStringLiteral(":CODIGO"), cdPessoa)
        .exec();
    QList<TelefoneCadastro> lista;
    while (q.next()) lista.append({q.valor(0).toString(), q.valor(1).toString(), q.valor(2).toString()});
    return lista;
}
