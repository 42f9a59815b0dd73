/*
 * Finds a customer by phone, tells the customer's highest order number, and registers or changes
 * the customer entered with an order. SalvaCliente is the way in for writes: it asks
 * existirGravado whether the code names a stored person, then goes to novoClientePedido or
 * alteraClientePedido. A new customer is spread over Pessoa, Cliente, P_Fisica or P_Juridica,
 * Endereco and Telefone, tied together by one cdPessoa. The number of digits in the document
 * decides between the two document tables, and the balcao flag separates counter from delivery
 * handling. The statements share the main connection and are sent one by one, so the caller's
 * transaction is what makes a save whole.
 */
#include "orders/DaoClientePedido.h"

#include "core/DataModulo.h"
#include "domain/DAOPessoa.h"
#include "domain/DAOTelefone.h"
#include "platform/Consulta.h"
#include "schema/LarguraColuna.h"

#include <algorithm>

namespace {

// A CNPJ has 14 digits; any other count is taken for a CPF.
constexpr int kDigitosCnpjPedido = 14;

// The count is of characters, so the document must arrive without punctuation: 14 digits give J
// and 11 give F, but a CNPJ typed with its dots, slash and dash has 18 characters and would give
// F. An empty document gives F as well.
QString existirDoDocumento(const QString& digitos)
{
    return digitos.size() == kDigitosCnpjPedido ? QStringLiteral("J") : QStringLiteral("F");
}

// An empty field is written as an empty text, never as NULL (Qt's drivers
// send a null QString as NULL).
QString textoPedido(const QString& texto) { return texto.isNull() ? QStringLiteral("") : texto; }

// A text the fields do not keep within its column (a name, a neighbourhood,
// the store's city) cut to it. The document's digits are never cut: a
// wrong count is refused by the database with the column's name.
QString cortadoPedido(const char* tabela, const char* coluna, const QString& texto)
{
    // The cut comes first and textoPedido last, so a null result is still written as an empty
    // text. The table and column names are what the width is looked up by, and must name the
    // column being written.
    return textoPedido(cortaParaColuna(QString::fromLatin1(tabela), QString::fromLatin1(coluna), texto));
}

// A code field of the window: NULL when empty (or not a number).
void bindCodigoOuNulo(Consulta& q, const QString& nome, const QString& codigo)
{
    // The ok flag tells a real 0 from a text that is no number: " 12 " binds 12, "0" binds 0,
    // while "" and "abc" bind NULL.
    bool ok = false;
    const int valor = codigo.trimmed().toInt(&ok);
    if (ok)
        q.bind(nome, valor);
    else
        q.bindNulo(nome);
}

// Unlike the neighbourhood's code, the municipality is bound as text, with the blanks around it
// removed. The placeholder name is fixed, so the statement must call it :cdMunicipio.
void bindMunicipioOuNulo(Consulta& q, const QString& municipio)
{
    if (municipio.trimmed().isEmpty())
        q.bindNulo(QStringLiteral(":cdMunicipio"));
    else
        q.bind(QStringLiteral(":cdMunicipio"), municipio.trimmed());
}

// Pessoa.Existir of a stored person; nothing when no person has that code.
std::optional<QString> existirGravado(int cdPessoa)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT Existir FROM Pessoa WHERE cdPessoa = :cdPessoa"))
        .bind(QStringLiteral(":cdPessoa"), cdPessoa)
        .exec();
    // No row and a blank Existir are different answers: the first makes SalvaCliente register a
    // new person, the second still means a person who exists and is to be changed.
    if (!q.next()) return std::nullopt;
    // Normalised so that a stored "f " equals the "F" that atualizaDocumentoPedido compares with.
    return q.texto(QStringLiteral("Existir")).trimmed().toUpper();
}

// Rows added here all get 1 January 1900 as the birth date, so that value says nothing about the
// person. The update of an existing row leaves the stored date alone.
void insereFisicaPedido(const TClienteRapido& c, int cdPessoa)
{
    Consulta(DModulo->Conexao)
        .sql(QStringLiteral("INSERT INTO P_Fisica (cdPessoa, dtNascimento, dsCpf) VALUES (:cdPessoa, :dtNascimento, "
                            ":dsCpf)"))
        .bind(QStringLiteral(":cdPessoa"), cdPessoa)
        .bind(QStringLiteral(":dtNascimento"), QDate(1900, 1, 1))
        .bind(QStringLiteral(":dsCpf"), textoPedido(c.documento))
        .exec();
}

// The customer's name serves as the company name too, cut to this column's own width rather than
// to that of Pessoa. The contact phone is filled only at the counter; for a delivery it becomes an
// empty text, not NULL.
void insereJuridicaPedido(const TClienteRapido& c, int cdPessoa)
{
    Consulta(DModulo->Conexao)
        .sql(QStringLiteral("INSERT INTO P_Juridica (cdPessoa, CGC, dsInscricaoEstadual, nmRazao, nmContato, "
                            "dsTelefContato, dsRamalContato) VALUES (:cdPessoa, :CGC, '', :nmRazao, '', "
                            ":dsTelefContato, '')"))
        .bind(QStringLiteral(":cdPessoa"), cdPessoa)
        .bind(QStringLiteral(":CGC"), textoPedido(c.documento))
        .bind(QStringLiteral(":nmRazao"), cortadoPedido("P_Juridica", "nmRazao", c.nome))
        .bind(QStringLiteral(":dsTelefContato"), textoPedido(c.balcao ? c.telefone : QString()))
        .exec();
}

// Serves both a new customer and a stored one whose document row is missing. The row goes to the
// table that matches the Existir value written to Pessoa, because both come from
// existirDoDocumento.
void insereDocumentoPedido(const TClienteRapido& c, int cdPessoa)
{
    if (existirDoDocumento(c.documento) == u"J")
        insereJuridicaPedido(c, cdPessoa);
    else
        insereFisicaPedido(c, cdPessoa);
}

int novoClientePedido(const TClienteRapido& c)
{
    // The value is used as the new code just as it comes, with nothing added. The lower bound
    // keeps a customer from being given the code kConsumidor or one below it: if the call answered
    // kConsumidor itself, the code would be kConsumidor + 1. Under kConsumidor later changes would
    // be lost, since SalvaCliente returns that code without writing.
    const int codigo = std::max(TDAOPessoa::GetUltimoCodigoPessoa(), TDaoClientePedido::kConsumidor + 1);
    Consulta pessoa(DModulo->Conexao);
    pessoa
        .sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, dtCadastro, dsAtivo, Ser, Existir, dsUsuario, "
                            "dsMemo) VALUES (:cdPessoa, :nmPessoa, :dtCadastro, 'S', 'C', :Existir, :dsUsuario, "
                            ":dsMemo)"))
        .bind(QStringLiteral(":cdPessoa"), codigo)
        .bind(QStringLiteral(":nmPessoa"), cortadoPedido("Pessoa", "nmPessoa", c.nome))
        .bind(QStringLiteral(":dtCadastro"), c.dtCadastro)
        .bind(QStringLiteral(":Existir"), existirDoDocumento(c.documento))
        .bind(QStringLiteral(":dsUsuario"), cortadoPedido("Pessoa", "dsUsuario", c.dsUsuario));
    // the delivery's registration leaves an empty note, the counter's none
    if (c.balcao)
        pessoa.bindNulo(QStringLiteral(":dsMemo"));
    else
        pessoa.bind(QStringLiteral(":dsMemo"), QStringLiteral(""));
    // Pessoa goes in before the rows that carry its code.
    pessoa.exec();

    // Apart from the person's code and the user in cdPessoa_1, the values are the same for each
    // customer registered here.
    Consulta(DModulo->Conexao)
        .sql(QStringLiteral("INSERT INTO Cliente (cdPessoa, cdCodigo, dsPublicoPrivado, dsExcluir, dsLimCredito, "
                            "nrDiaVenc, nrDiaVenc2, cdRegiao, cdPessoa_1, dsAtacado, dsRestricao, vlDescVista, "
                            "vlDescPrazo, dsVista) VALUES (:cdPessoa, 1, 'I', 'S', 380, 0, 2, 1, :cdPessoa_1, 'N', "
                            "'N', 0, 0, 'N')"))
        .bind(QStringLiteral(":cdPessoa"), codigo)
        .bind(QStringLiteral(":cdPessoa_1"), c.cdUsuario)
        .exec();

    // Without a document this still adds a P_Fisica row, with an empty dsCpf.
    insereDocumentoPedido(c, codigo);

    Consulta endereco(DModulo->Conexao);
    // :cdPessoa stands twice in the VALUES, so cdEndereco equals cdPessoa. That equality is what
    // marks the main address, the one BuscaPorTelefone puts first; giving the address another
    // number would lose that place.
    endereco.sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, cdEndereco, nmLogradouro, dsComplemento, dsCep, "
                                "dsBairro, nrNumero, cdMunicipio, cdBairro, dsCidade, dsUf) VALUES (:cdPessoa, "
                                ":cdPessoa, :nmLogradouro, :dsComplemento, :dsCep, :dsBairro, :nrNumero, "
                                ":cdMunicipio, :cdBairro, :dsCidade, :dsUf)"))
        .bind(QStringLiteral(":cdPessoa"), codigo)
        .bind(QStringLiteral(":nmLogradouro"), textoPedido(c.logradouro))
        .bind(QStringLiteral(":dsComplemento"), textoPedido(c.complemento))
        .bind(QStringLiteral(":dsCep"), textoPedido(c.cep))
        .bind(QStringLiteral(":dsBairro"), cortadoPedido("Endereco", "dsBairro", c.bairro))
        .bind(QStringLiteral(":nrNumero"), textoPedido(c.numero))
        .bind(QStringLiteral(":dsCidade"), cortadoPedido("Endereco", "dsCidade", c.cidade))
        .bind(QStringLiteral(":dsUf"), cortadoPedido("Endereco", "dsUf", c.uf));
    // These two are bound apart from the chain because each may have to be NULL.
    bindMunicipioOuNulo(endereco, c.cdMunicipio);
    bindCodigoOuNulo(endereco, QStringLiteral(":cdBairro"), c.cdBairro);
    endereco.exec();

    const int cdTelefone = TDaoTelefone::GetUltimoCodigoTelefone();
    // The number itself is stored in nmTelefone, the column both phone searches match; dsTelefone
    // stays empty.
    Consulta(DModulo->Conexao)
        .sql(QStringLiteral("INSERT INTO Telefone (CdTelefone, cdPessoa, nmTelefone, dsRamal, dsTelefone) VALUES "
                            "(:CdTelefone, :cdPessoa, :nmTelefone, NULL, '')"))
        .bind(QStringLiteral(":CdTelefone"), cdTelefone)
        .bind(QStringLiteral(":cdPessoa"), codigo)
        .bind(QStringLiteral(":nmTelefone"), textoPedido(c.telefone))
        .exec();
    return codigo;
}

// The document row of the kind the digits name, updated in place (or added
// when missing); the other kind's row goes only when the kind changed.
void atualizaDocumentoPedido(const TClienteRapido& c, const QString& existirAnterior)
{
    // The update is tried first and its row count decides what follows. For a person stored as F
    // who now has 14 digits, the update of P_Juridica touches no row, the insert adds one, and the
    // P_Fisica row is then deleted.
    const QString existir = existirDoDocumento(c.documento);
    Consulta q(DModulo->Conexao);
    if (existir == u"J") {
        q.sql(QStringLiteral("UPDATE P_Juridica SET CGC = :CGC, nmRazao = :nmRazao")
              + (c.balcao ? QStringLiteral(", dsTelefContato = :dsTelefContato") : QString())
              + QStringLiteral(" WHERE cdPessoa = :cdPessoa"))
            .bind(QStringLiteral(":CGC"), textoPedido(c.documento))
            .bind(QStringLiteral(":nmRazao"), cortadoPedido("P_Juridica", "nmRazao", c.nome));
        // Bound under the same condition that put the column in the SET, so placeholder and value
        // come and go together.
        if (c.balcao) q.bind(QStringLiteral(":dsTelefContato"), textoPedido(c.telefone));
    } else {
        q.sql(QStringLiteral("UPDATE P_Fisica SET dsCpf = :dsCpf WHERE cdPessoa = :cdPessoa"))
            .bind(QStringLiteral(":dsCpf"), textoPedido(c.documento));
    }
    // Both statements end with the same WHERE, so the code is bound once here, after either
    // branch.
    q.bind(QStringLiteral(":cdPessoa"), c.codigo).exec();
    if (q.linhasAfetadas() == 0) insereDocumentoPedido(c, c.codigo);

    // A previous kind that is neither F nor J, such as a blank one, makes both flags false and
    // nothing is deleted.
    const bool eraFisica = existirAnterior == u"F";
    const bool eraJuridica = existirAnterior == u"J";
    if ((existir == u"J" && eraFisica) || (existir == u"F" && eraJuridica))
        Consulta(DModulo->Conexao)
            .sql(eraFisica ? QStringLiteral("DELETE FROM P_Fisica WHERE cdPessoa = :cdPessoa")
                           : QStringLiteral("DELETE FROM P_Juridica WHERE cdPessoa = :cdPessoa"))
            .bind(QStringLiteral(":cdPessoa"), c.codigo)
            .exec();
}

void alteraClientePedido(const TClienteRapido& c, const QString& existirAnterior)
{
    // an empty CPF/CNPJ field says nothing of the kind: it stays as stored
    const bool comDocumento = !c.documento.isEmpty();
    // The Existir column joins the SET only with a document. Were it always written, an empty
    // field would count as F and turn a stored company into a natural person.
    Consulta pessoa(DModulo->Conexao);
    pessoa
        .sql(QStringLiteral("UPDATE Pessoa SET nmPessoa = :nmPessoa, dsUsuario = :dsUsuario")
             + (comDocumento ? QStringLiteral(", Existir = :Existir") : QString())
             + QStringLiteral(" WHERE cdPessoa = :cdPessoa"))
        .bind(QStringLiteral(":nmPessoa"), cortadoPedido("Pessoa", "nmPessoa", c.nome))
        .bind(QStringLiteral(":dsUsuario"), cortadoPedido("Pessoa", "dsUsuario", c.dsUsuario))
        .bind(QStringLiteral(":cdPessoa"), c.codigo);
    if (comDocumento) pessoa.bind(QStringLiteral(":Existir"), existirDoDocumento(c.documento));
    pessoa.exec();
    // Pessoa.Existir already holds the new kind by now, so the previous one has to be the value
    // read before the update and handed in.
    if (comDocumento) atualizaDocumentoPedido(c, existirAnterior);
    // A change made at the counter ends here: the Cliente row and the address are left as stored.
    // Neither path writes to Telefone.
    if (c.balcao) return;

    Consulta(DModulo->Conexao)
        .sql(QStringLiteral("UPDATE Cliente SET cdPessoa_1 = :cdPessoa_1 WHERE cdPessoa = :cdPessoa"))
        .bind(QStringLiteral(":cdPessoa_1"), c.cdUsuario)
        .bind(QStringLiteral(":cdPessoa"), c.codigo)
        .exec();
    // the city and state stay as stored
    Consulta endereco(DModulo->Conexao);
    endereco.sql(QStringLiteral("UPDATE Endereco SET nmLogradouro = :nmLogradouro, dsComplemento = :dsComplemento, "
                                "dsCep = :dsCep, dsBairro = :dsBairro, cdMunicipio = :cdMunicipio, "
                                "nrNumero = :nrNumero, cdBairro = :cdBairro WHERE cdPessoa = :cdPessoa"))
        .bind(QStringLiteral(":nmLogradouro"), textoPedido(c.logradouro))
        .bind(QStringLiteral(":dsComplemento"), textoPedido(c.complemento))
        .bind(QStringLiteral(":dsCep"), textoPedido(c.cep))
        .bind(QStringLiteral(":dsBairro"), cortadoPedido("Endereco", "dsBairro", c.bairro))
        .bind(QStringLiteral(":nrNumero"), textoPedido(c.numero))
        .bind(QStringLiteral(":cdPessoa"), c.codigo);
    // An emptied municipality or neighbourhood clears the stored code to NULL; it does not keep
    // the old one.
    bindMunicipioOuNulo(endereco, c.cdMunicipio);
    bindCodigoOuNulo(endereco, QStringLiteral(":cdBairro"), c.cdBairro);
    endereco.exec();
}

}  // namespace

// Answers a single row even when several match: the lowest person code, then the main address,
// then the lowest address and phone codes. If persons 12 and 30 both match, 12 is answered.
// Passing cdPessoa narrows the phones to that person. A person without an address is not found,
// because Endereco is an inner join, while a missing neighbourhood or CPF row does not hide the
// customer.
std::optional<TClienteTelefone> TDaoClientePedido::BuscaPorTelefone(const QString& padrao,
                                                                    std::optional<int> cdPessoa)
{
    // The phones that match first, read once: joined freely, SQLite walked
    // every address and looked its phones up (170 ms over 100,000 customers
    // when nobody matches), where the phones alone take a tenth of that.
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("WITH T AS MATERIALIZED (SELECT cdPessoa, CdTelefone FROM Telefone WHERE ")
          + q.dialeto().como(QStringLiteral("nmTelefone"), QStringLiteral(":padrao"))
          + (cdPessoa ? QStringLiteral(" AND cdPessoa = :cdPessoa") : QString())
          + QStringLiteral(") SELECT P.cdPessoa, P.nmPessoa, E.nmLogradouro, E.nrNumero, E.dsCep, E.dsComplemento, "
                           "B.DSBAIRRO, B.VLTAXA, B.CDMUNICIPIO, B.CDBAIRRO, T.CdTelefone, F.dsCpf "
                           "FROM T "
                           "INNER JOIN Pessoa P ON P.cdPessoa = T.cdPessoa "
                           "INNER JOIN Endereco E ON E.cdPessoa = T.cdPessoa "
                           "LEFT JOIN BAIRRO B ON B.CDBAIRRO = E.cdBairro "
                           "LEFT JOIN P_Fisica F ON F.cdPessoa = P.cdPessoa "
                           // the main address (cdEndereco = cdPessoa) before any other
                           "ORDER BY P.cdPessoa, CASE WHEN E.cdEndereco = E.cdPessoa THEN 0 ELSE 1 END, "
                           "E.cdEndereco, T.CdTelefone")
          + q.dialeto().limite(1))
        .bind(QStringLiteral(":padrao"), padrao);
    // The placeholder is in the text only when a person was given, so the binding follows the same
    // test.
    if (cdPessoa) q.bind(QStringLiteral(":cdPessoa"), *cdPessoa);
    q.exec();
    if (!q.next()) return std::nullopt;
    TClienteTelefone c;
    c.cdPessoa = q.inteiro(QStringLiteral("cdPessoa"));
    c.nmPessoa = q.texto(QStringLiteral("nmPessoa"));
    c.nmLogradouro = q.texto(QStringLiteral("nmLogradouro"));
    c.nrNumero = q.texto(QStringLiteral("nrNumero"));
    c.dsCep = q.texto(QStringLiteral("dsCep"));
    c.dsComplemento = q.texto(QStringLiteral("dsComplemento"));
    // The name, fee and municipality come from the BAIRRO row, not from the copies kept in the
    // address. When the address's code matches no neighbourhood, the text typed in
    // Endereco.dsBairro is not used in its place.
    c.dsBairro = q.texto(QStringLiteral("DSBAIRRO"));
    c.vlTaxa = q.moeda(QStringLiteral("VLTAXA"));
    c.cdMunicipio = q.texto(QStringLiteral("CDMUNICIPIO"));
    // No neighbourhood is given as an empty text, the form bindCodigoOuNulo writes as NULL; a "0"
    // would be stored as a code.
    c.cdBairro = q.nulo(QStringLiteral("CDBAIRRO")) ? QString() : QString::number(q.inteiro(QStringLiteral("CDBAIRRO")));
    c.cdTelefone = q.inteiro(QStringLiteral("CdTelefone"));
    // Taken from P_Fisica alone, so a company's CNPJ does not appear here.
    c.dsCpf = q.texto(QStringLiteral("dsCpf"));
    return c;
}

// Asks less than BuscaPorTelefone: no address is needed, so this can answer true for a phone whose
// person that search does not find. A phone left without its person does not count.
bool TDaoClientePedido::ExistePessoaComTelefone(const QString& padrao)
{
    // the phones scanned, each match's person looked up
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT 1 FROM Telefone T WHERE ")
          + q.dialeto().como(QStringLiteral("T.nmTelefone"), QStringLiteral(":nmTelefone"))
          + QStringLiteral(" AND EXISTS (SELECT 1 FROM Pessoa P WHERE P.cdPessoa = T.cdPessoa)")
          + q.dialeto().limite(1))
        .bind(QStringLiteral(":nmTelefone"), padrao)
        .exec();
    return q.next();
}

std::optional<int> TDaoClientePedido::UltimoPedido(int cdCliente)
{
    // the customer's few orders through the index on cdCliente
    Consulta q(DModulo->Conexao);
    // The highest number, whether the order is open or settled. MAX over no orders still gives a
    // row holding NULL, and the test below keeps that from being returned as order 0.
    const QVariant nr = q.sql(QStringLiteral("SELECT MAX(nrOrcamento) FROM Orcamento WHERE cdCliente = :cdCliente"))
                            .bind(QStringLiteral(":cdCliente"), cdCliente)
                            .execEscalar();
    if (nr.isNull()) return std::nullopt;
    return nr.toInt();
}

int TDaoClientePedido::SalvaCliente(const TClienteRapido& cliente)
{
    // The consumer's code stands for no particular customer's data: it is handed back before any
    // read or write, whatever the other fields hold.
    if (cliente.codigo == kConsumidor) return kConsumidor;
    // a code that names no person (or none) registers the caller as new:
    // no row is ever written under a code without its person
    const std::optional<QString> existir = cliente.codigo > 0 ? existirGravado(cliente.codigo) : std::nullopt;
    // The code returned can differ from cliente.codigo, so the caller has to go on with the
    // returned one. Saving again with the old code, 0 for instance, would register the customer a
    // second time.
    if (!existir) return novoClientePedido(cliente);
    // The kind read above travels along, because the change overwrites it in Pessoa before the
    // document rows are settled.
    alteraClientePedido(cliente, *existir);
    return cliente.codigo;
}
