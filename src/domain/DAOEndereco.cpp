#include "domain/DAOEndereco.h"

#include "core/DataModulo.h"
#include "platform/Consulta.h"

#include <QStringList>

namespace {

// A code column read as text: the number it holds, or `senao` when it holds
// none (NULL, empty or not digits).
int codigo(const QVariant& v, int senao)
{
    // a NULL integer column reads "0" as text on PostgreSQL
    if (v.isNull()) return senao;
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    return ok ? n : senao;
}

// vlTaxa is a REAL column: the nearest ten-thousandth, 0 when NULL.
Moeda taxa(const QVariant& v)
{
    return v.isNull() ? Moeda() : Moeda::deDouble(v.toDouble());
}

// Municipality codes are kept as text of digits in the address tables.
QString textoCodigo(int codigo) { return QString::number(codigo); }

Consulta& bindEndereco(Consulta& q, const TEndereco& e)
{
    return q.bind(QStringLiteral(":nmLogradouro"), e.nmLogradouro)
        .bind(QStringLiteral(":dsComplemento"), e.dsComplemento)
        .bind(QStringLiteral(":dsCEP"), e.dsCep)
        .bind(QStringLiteral(":dsBairro"), e.dsBairro)
        .bind(QStringLiteral(":dsCidade"), e.dsCidade)
        .bind(QStringLiteral(":dsUF"), e.dsUF)
        .bind(QStringLiteral(":cdMunicipio"), textoCodigo(e.cdMunicipio))
        .bind(QStringLiteral(":nrNumero"), e.nrNumero)
        .bind(QStringLiteral(":cdBairro"), e.cdBairro)
        .bind(QStringLiteral(":cdPessoa"), e.cdPessoa);
}

// The columns both address reads share; a missing city or neighbourhood code
// reads as semCodigo.
TEndereco leEndereco(const Consulta& q, int cdPessoa, int semCodigo)
{
    TEndereco e;
    e.cdPessoa = cdPessoa;
    e.nmLogradouro = q.texto(QStringLiteral("nmLogradouro"));
    e.dsComplemento = q.texto(QStringLiteral("dsComplemento"));
    e.dsCep = q.texto(QStringLiteral("dsCEP"));
    e.dsBairro = q.texto(QStringLiteral("dsBairro"));
    e.dsCidade = q.texto(QStringLiteral("dsCidade"));
    e.dsUF = q.texto(QStringLiteral("dsUF"));
    e.nrNumero = q.texto(QStringLiteral("nrNumero"));
    e.cdMunicipio = codigo(q.valor(QStringLiteral("cdMunicipio")), 0);
    e.cdCidade = codigo(q.valor(QStringLiteral("cdCidade")), semCodigo);
    e.cdBairro = codigo(q.valor(QStringLiteral("cdBairro")), semCodigo);
    e.taxaEntrega = taxa(q.valor(QStringLiteral("vlTaxa")));
    return e;
}

// The main address with the fee of its neighbourhood: the fee comes with the
// join instead of a second query, being the fee of the same neighbourhood row.
const QString kSelecionaEnderecoPrincipal = QStringLiteral(
    "SELECT E.cdPessoa, E.nmLogradouro, E.dsComplemento, E.dsCEP, B.dsBairro, E.dsBairro AS bairroEndereco, "
    "E.dsCidade, E.dsUF, E.nrNumero, E.cdCidade, E.cdBairro, B.vlTaxa, "
    "COALESCE(E.cdMunicipio, (SELECT Codigo_Municipio FROM Configuracao)) AS cdMunicipio "
    "FROM Endereco E LEFT JOIN Bairro B ON E.cdBairro = B.cdBairro ");

// A row of kSelecionaEnderecoPrincipal; missing city and neighbourhood codes
// read as -1.
TEndereco leEnderecoPrincipal(const Consulta& q)
{
    TEndereco e = leEndereco(q, q.inteiro(QStringLiteral("cdPessoa")), -1);
    // a neighbourhood typed but not registered keeps the typed name
    if (e.dsBairro.isEmpty()) e.dsBairro = q.texto(QStringLiteral("bairroEndereco"));
    return e;
}

}  // namespace

TEndereco TDAOEndereco::GetEnderecoPrincipal(int cdPessoa)
{
    Consulta q(DModulo->Conexao);
    q.sql(kSelecionaEnderecoPrincipal + QStringLiteral("WHERE E.cdPessoa = :cdPessoa ORDER BY E.cdEndereco"))
        .bind(QStringLiteral(":cdPessoa"), cdPessoa)
        .exec();
    return q.next() ? leEnderecoPrincipal(q) : TEndereco();
}

QHash<int, TEndereco> TDAOEndereco::GetEnderecosPrincipais(const QList<int>& cdPessoas)
{
    QHash<int, TEndereco> enderecos;
    if (cdPessoas.isEmpty()) return enderecos;
    // The codes are integers of the caller's own list, written out rather than
    // bound: one statement whatever the list's length, on both engines.
    QStringList codigos;
    codigos.reserve(cdPessoas.size());
    for (int cd : cdPessoas) codigos << QString::number(cd);
    Consulta q(DModulo->Conexao);
    q.sql(kSelecionaEnderecoPrincipal + QStringLiteral("WHERE E.cdPessoa IN (") + codigos.join(u',')
          + QStringLiteral(") ORDER BY E.cdPessoa, E.cdEndereco"))
        .exec();
    while (q.next()) {
        const int cd = q.inteiro(QStringLiteral("cdPessoa"));
        // the first row of a person, as the single read takes it
        if (!enderecos.contains(cd)) enderecos.insert(cd, leEnderecoPrincipal(q));
    }
    return enderecos;
}

std::optional<TEndereco> TDAOEndereco::GetEnderecoEntrega(int cdPessoa)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT EE.nmLogradouro, EE.dsComplemento, EE.dsCEP, EE.dsBairro, EE.dsCidade, EE.dsUF, "
                         "EE.cdMunicipio, EE.nrNumero, EE.cdCidade, EE.cdBairro, EE.nmDestinatario, EE.telefone, "
                         "B.vlTaxa "
                         "FROM EnderecoEntrega EE LEFT JOIN Bairro B ON EE.cdBairro = B.cdBairro "
                         "WHERE EE.cdPessoa = :cdPessoa"))
        .bind(QStringLiteral(":cdPessoa"), cdPessoa)
        .exec();
    if (!q.next()) return std::nullopt;
    TEndereco e = leEndereco(q, cdPessoa, 0);
    e.nomePessoa = q.texto(QStringLiteral("nmDestinatario"));
    e.telefone = q.texto(QStringLiteral("telefone"));
    return e;
}

Moeda TDAOEndereco::GetTaxaEntrega(int cdBairro)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT vlTaxa FROM Bairro WHERE cdBairro = :cdBairro"))
        .bind(QStringLiteral(":cdBairro"), cdBairro)
        .exec();
    return q.next() ? taxa(q.valor(0)) : Moeda();
}

void TDAOEndereco::SalvaEnderecoEntrega(const TEndereco& Endereco, bool overWrite)
{
    Consulta busca(DModulo->Conexao);
    busca.sql(QStringLiteral("SELECT cdPessoa FROM EnderecoEntrega WHERE cdPessoa = :cdPessoa"))
        .bind(QStringLiteral(":cdPessoa"), Endereco.cdPessoa)
        .exec();
    const bool existe = busca.next();

    Consulta q(DModulo->Conexao);
    if (existe && overWrite) {
        // the outside app's order number and the tax number stay as first saved
        q.sql(QStringLiteral("UPDATE EnderecoEntrega SET nmLogradouro = :nmLogradouro, "
                             "dsComplemento = :dsComplemento, dsCEP = :dsCEP, dsBairro = :dsBairro, "
                             "dsCidade = :dsCidade, dsUF = :dsUF, cdMunicipio = :cdMunicipio, nrNumero = :nrNumero, "
                             "cdCidade = :cdCidade, cdBairro = :cdBairro, nmDestinatario = :nmDestinatario, "
                             "telefone = :telefone WHERE cdPessoa = :cdPessoa"));
    } else {
        q.sql(QStringLiteral("INSERT INTO EnderecoEntrega (cdPessoa, nmLogradouro, dsComplemento, dsCEP, dsBairro, "
                             "dsCidade, dsUF, cdMunicipio, nrNumero, cdCidade, cdBairro, nmDestinatario, telefone, "
                             "nrPedidoApp, CpfCnpj) VALUES (:cdPessoa, :nmLogradouro, :dsComplemento, :dsCEP, "
                             ":dsBairro, :dsCidade, :dsUF, :cdMunicipio, :nrNumero, :cdCidade, :cdBairro, "
                             ":nmDestinatario, :telefone, :nrPedidoApp, :CpfCnpj)"))
            .bind(QStringLiteral(":nrPedidoApp"), Endereco.nrPedidoApp)
            .bind(QStringLiteral(":CpfCnpj"), Endereco.CpfCnpj);
    }
    bindEndereco(q, Endereco)
        .bind(QStringLiteral(":cdCidade"), Endereco.cdCidade)
        .bind(QStringLiteral(":nmDestinatario"), Endereco.nomePessoa)
        .bind(QStringLiteral(":telefone"), Endereco.telefone)
        .exec();
}

void TDAOEndereco::AlteraEnderecoPrincipal(const TEndereco& Endereco)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("UPDATE Endereco SET nmLogradouro = :nmLogradouro, dsComplemento = :dsComplemento, "
                         "dsCEP = :dsCEP, dsBairro = :dsBairro, dsCidade = :dsCidade, dsUF = :dsUF, "
                         "cdMunicipio = :cdMunicipio, nrNumero = :nrNumero, cdCidade = :cdCidade, "
                         "cdBairro = :cdBairro WHERE cdPessoa = :cdPessoa"));
    // the main address keeps its city code as text, like the municipality
    bindEndereco(q, Endereco).bind(QStringLiteral(":cdCidade"), textoCodigo(Endereco.cdCidade)).exec();
}

int TDAOEndereco::GetCdBairro(const QString& dsBairro)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT cdBairro FROM Bairro WHERE ")
          + q.dialeto().igualSemCaixa(QStringLiteral("dsBairro"), QStringLiteral(":dsBairro"))
          + QStringLiteral(" ORDER BY cdBairro"))
        .bind(QStringLiteral(":dsBairro"), dsBairro)
        .exec();
    return q.next() ? codigo(q.valor(0), 0) : 0;
}

int TDAOEndereco::GetCdMunicipio(const QString& dsCidade)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT cdMunicipio FROM Municipio WHERE ")
          + q.dialeto().igualSemCaixa(QStringLiteral("dsMunicipio"), QStringLiteral(":dsCidade"))
          + QStringLiteral(" ORDER BY cdMunicipio"))
        .bind(QStringLiteral(":dsCidade"), dsCidade)
        .exec();
    return q.next() ? codigo(q.valor(0), 0) : 0;
}
