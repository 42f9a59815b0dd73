// The writes of the customer window: a new customer, an alteration, a
// deletion and the per-customer price list, in the order the window has
// always written them.
#include "registration/DAOCadastroCliente.h"

#include "core/DataModulo.h"
#include "core/RelogioServidor.h"
#include "domain/DAOPessoa.h"
#include "domain/DAOTelefone.h"
#include "platform/Consulta.h"
#include "platform/Datas.h"

namespace {

// Each Consulta in this file is built on this one connection, so a transaction the caller has open
// on it covers the rows of a save or a deletion together. A statement sent over another connection
// would fall outside that transaction.
QSqlDatabase bancoCadastro() { return DModulo->Conexao; }

// Flags are stored as the letters S and N, and queries compare them literally, as the seller list
// does with dsAtivo = 'S'.
QString letraCliente(bool v) { return v ? QStringLiteral("S") : QStringLiteral("N"); }

// The server's date of this moment, as the writer's stamp.
QDate dataAlteracao() { return Datas::deTexto(DataServidor()); }

// An empty optional is written as SQL NULL, not as 0, which would read as a code. An optional that
// holds 0 is still bound as 0.
void bindOpcional(Consulta& q, const QString& nome, const std::optional<int>& v)
{
    if (v) q.bind(nome, *v);
    else q.bindNulo(nome);
}

// GravaPessoaFisicaJuridica: the row of the kind chosen.
void gravaPessoaFisicaJuridica(const TCadastroCliente& c)
{
    // This only inserts, so no kind row may be left under the code when it runs: insere comes with
    // a code just taken, and altera deletes both kind rows first.
    Consulta q(bancoCadastro());
    if (!c.juridica) {
        // Two columns hold something other than their names say: dsNaturalidade takes apelido and
        // dsInscricaoEstadual takes inscricaoRural. documentos reads them back with the same
        // pairing, so a change here needs the matching change there.
        q.sql(QStringLiteral("INSERT INTO P_Fisica (cdPessoa, dsCpf, dsIdentidade, dtNascimento, dsNaturalidade, "
                             "dsInscricaoEstadual) VALUES (:CODIGO, :CPF, :IDENTIDADE, :NASCIMENTO, :APELIDO, "
                             ":INSCRICAO)"))
            .bind(QStringLiteral(":CODIGO"), c.codigo)
            .bind(QStringLiteral(":CPF"), c.cpf)
            .bind(QStringLiteral(":IDENTIDADE"), c.identidade)
            .bind(QStringLiteral(":NASCIMENTO"), c.nascimento)
            .bind(QStringLiteral(":APELIDO"), c.apelido)
            .bind(QStringLiteral(":INSCRICAO"), c.inscricaoRural.trimmed())
            .exec();
        // Leaving here keeps a customer to a single kind row; without the return the P_Juridica
        // insert below would run too.
        return;
    }
    // The registration is trimmed here as in the other branch; the remaining fields are bound just
    // as the window holds them.
    q.sql(QStringLiteral("INSERT INTO P_Juridica (cdPessoa, CGC, dsInscricaoEstadual, nmRazao, nmContato, "
                         "dsTelefContato, dsRamalContato) VALUES (:CODIGO, :CGC, :INSCRICAO, :RAZAO, :CONTATO, "
                         ":TELEFONE, :RAMAL)"))
        .bind(QStringLiteral(":CODIGO"), c.codigo)
        .bind(QStringLiteral(":CGC"), c.cnpj)
        .bind(QStringLiteral(":INSCRICAO"), c.inscricaoEstadual.trimmed())
        .bind(QStringLiteral(":RAZAO"), c.razao)
        .bind(QStringLiteral(":CONTATO"), c.contato)
        .bind(QStringLiteral(":TELEFONE"), c.telContato)
        .bind(QStringLiteral(":RAMAL"), c.ramalContato)
        .exec();
}

// The Cliente values that the insert and the alteration both write.
void bindCamposCliente(Consulta& q, const TCadastroCliente& c)
{
    // Without a customer type, Cliente.cdCodigo becomes NULL. bindOpcional returns nothing, so it
    // stands apart from the chain of binds.
    bindOpcional(q, QStringLiteral(":TIPO"), c.cdTipo);
    // Binding goes by name, so one list serves both statements although they name the columns in a
    // different order. :CODIGO is a column value in the insert and the WHERE key in the update. A
    // placeholder added to one statement must be added to the other, or this shared list no longer
    // fits both.
    q.bind(QStringLiteral(":CODIGO"), c.codigo)
        .bind(QStringLiteral(":PUBLICOPRIVADO"), c.publicoPrivado)
        .bind(QStringLiteral(":LIMITE"), c.limiteCredito.arredondado(2))
        .bind(QStringLiteral(":DIAVENC"), c.diaVenc)
        .bind(QStringLiteral(":DIAVENC2"), c.diaVenc2)
        .bind(QStringLiteral(":REGIAO"), c.cdRegiao)
        .bind(QStringLiteral(":VENDEDOR"), c.cdVendedor)
        .bind(QStringLiteral(":MOTIVO"), c.motivo)
        .bind(QStringLiteral(":ATACADO"), letraCliente(c.atacado))
        .bind(QStringLiteral(":RESTRICAO"), letraCliente(c.restricao))
        .bind(QStringLiteral(":LOCALIZACAO"), c.localizacao)
        .bind(QStringLiteral(":PREVENDA"), c.prevenda)
        .bind(QStringLiteral(":DESCVISTA"), c.descVista)
        .bind(QStringLiteral(":DESCPRAZO"), c.descPrazo)
        .bind(QStringLiteral(":VISTA"), letraCliente(c.vista))
        .bind(QStringLiteral(":CARTAO"), c.nrCartao)
        .bind(QStringLiteral(":INSCMUNICIPAL"), c.inscricaoMunicipal.trimmed());
}

// The contract columns of one installation, by name and placeholder.
const char* const kColunasContratoGravados[][2] = {
    {"dsContrato", ":CONTRATO"}, {"dtInicio", ":DTINICIO"},   {"dtFim", ":DTFIM"},
    {"nrVisitas", ":VISITAS"},   {"tpStatus", ":STATUS"},     {"dsEquipamentos", ":EQUIPAMENTOS"},
    {"nrRamais", ":RAMAIS"},     {"dsOutros", ":OUTROS"},     {"cdTecnico", ":TECNICO"},
    {"nrObjeto", ":OBJETO"},
};

// Says which piece of SQL colunasContrato builds from the one column table: an insert needs
// Colunas and Valores, an update needs Atribuicoes alone.
enum class PartesContrato { Colunas, Valores, Atribuicoes };

// ", col1, ..." for an insert's columns, ", :P1, ..." for its values,
// ", col1 = :P1, ..." for an update; empty without a contract.
QString colunasContrato(const TCadastroCliente& c, PartesContrato parte)
{
    // For the entry nrVisitas the three forms are ", nrVisitas", ", :VISITAS" and ", nrVisitas =
    // :VISITAS". The text starts with a comma, so it can only follow a list that already has an
    // entry.
    QString texto;
    // With no contract the update does not mention these columns, so contract values already
    // stored stay as they are instead of being cleared.
    if (!c.contrato) return texto;
    // Columns and values come from the same table in the same order, which keeps each value under
    // its own column in the insert. A new entry in the table also needs its bind in bindContrato.
    for (const auto& col : kColunasContratoGravados) {
        const QString nome = QString::fromLatin1(col[0]);
        const QString parametro = QString::fromLatin1(col[1]);
        texto += QStringLiteral(", ");
        if (parte == PartesContrato::Colunas) texto += nome;
        else if (parte == PartesContrato::Valores) texto += parametro;
        else texto += nome + QStringLiteral(" = ") + parametro;
    }
    return texto;
}

// Binds the placeholders that colunasContrato put into the text. Both functions test c.contrato,
// so the names are bound exactly when the statement contains them.
void bindContrato(Consulta& q, const TCadastroCliente& c)
{
    if (!c.contrato) return;
    const ContratoCliente& k = *c.contrato;
    q.bind(QStringLiteral(":CONTRATO"), k.numero)
        .bind(QStringLiteral(":DTINICIO"), k.inicio)
        .bind(QStringLiteral(":DTFIM"), k.fim)
        .bind(QStringLiteral(":VISITAS"), k.visitas)
        .bind(QStringLiteral(":STATUS"), k.status)
        .bind(QStringLiteral(":EQUIPAMENTOS"), k.equipamentos)
        .bind(QStringLiteral(":RAMAIS"), k.ramais)
        .bind(QStringLiteral(":OUTROS"), k.outros)
        .bind(QStringLiteral(":TECNICO"), k.tecnico)
        .bind(QStringLiteral(":OBJETO"), k.objeto);
}

// Shared by the insert and the update of Endereco. The street is a separate argument because the
// callers pass different text: insere the whole street, altera its first 40 characters. :ENDERECO
// is not bound here, since only the insert has it.
void bindEndereco(Consulta& q, const TCadastroCliente& c, const QString& logradouro, bool comBairro)
{
    q.bind(QStringLiteral(":CODIGO"), c.codigo)
        .bind(QStringLiteral(":LOGRADOURO"), logradouro)
        .bind(QStringLiteral(":COMPLEMENTO"), c.complemento)
        .bind(QStringLiteral(":CEP"), c.cep)
        .bind(QStringLiteral(":BAIRRO"), c.bairro)
        .bind(QStringLiteral(":CIDADE"), c.cidade)
        .bind(QStringLiteral(":UF"), c.uf)
        .bind(QStringLiteral(":NUMERO"), c.numero);
    // A missing municipality code is stored as NULL and not as an empty text, so the column holds
    // either a code or nothing.
    if (c.cdMunicipio.isEmpty()) q.bindNulo(QStringLiteral(":MUNICIPIO"));
    else q.bind(QStringLiteral(":MUNICIPIO"), c.cdMunicipio);
    // :CDBAIRRO is in the statement only when its text was built with the same flag, so comBairro
    // must be the value used there. With the flag on and no district chosen, the column becomes
    // NULL.
    if (comBairro) bindOpcional(q, QStringLiteral(":CDBAIRRO"), c.cdBairro);
}

// Serves both the insert and the update of Pessoa, which use the same set of placeholders. The
// Existir letter comes from c.juridica, the same flag that picks the kind table, so the two agree
// after a save. The alteration date is asked of the server on each call, not taken from c.
void bindPessoa(Consulta& q, const TCadastroCliente& c, const TDAOCadastroCliente::Gravacao& g)
{
    q.bind(QStringLiteral(":CODIGO"), c.codigo)
        .bind(QStringLiteral(":NOME"), c.nome)
        .bind(QStringLiteral(":CADASTRO"), c.dtCadastro)
        .bind(QStringLiteral(":RECEBIMENTO"), c.tipoRecebimento)
        .bind(QStringLiteral(":ATIVO"), letraCliente(c.ativo))
        .bind(QStringLiteral(":EXISTIR"), c.juridica ? QStringLiteral("J") : QStringLiteral("F"))
        .bind(QStringLiteral(":MEMO"), c.memo)
        .bind(QStringLiteral(":HOMEPAGE"), c.homePage)
        .bind(QStringLiteral(":EMAIL"), c.email)
        .bind(QStringLiteral(":ALTERACAO"), dataAlteracao())
        .bind(QStringLiteral(":USUARIO"), g.dsUsuario)
        .bind(QStringLiteral(":COMISSAO"), c.comissao)
        .bind(QStringLiteral(":EMAILNFE"), c.emailNFe);
}

}  // namespace

int TDAOCadastroCliente::codigoProvisorio()
{
    // MAX over an empty table is NULL, and NULL plus one stays NULL, so COALESCE turns it into 0
    // first and the result is 1. With 57 as the highest code the result is 58. insere does not use
    // this number; it takes its own.
    return Consulta(bancoCadastro())
               .sql(QStringLiteral("SELECT COALESCE(MAX(cdPessoa), 0) + 1 AS UtCodigo FROM Pessoa"))
               .execEscalar()
               .toInt();
}

void TDAOCadastroCliente::insere(TCadastroCliente& c, const Gravacao& g)
{
    // The code comes first because each row below carries it. It is written into the caller's
    // object, which is why c is not const here, and it stays there even if the caller rolls the
    // save back.
    c.codigo = TDAOPessoa::GetUltimoCodigoPessoa();

    Consulta pessoa(bancoCadastro());
    // The literal 'C' in Ser marks the person as a customer, and clienteComDocumento filters on
    // it. altera does not write Ser, so the mark is set here once.
    pessoa.sql(QStringLiteral(
        "INSERT INTO Pessoa (cdPessoa, nmPessoa, dtCadastro, dsTipoRecebimento, dsAtivo, Ser, Existir, dsMemo, "
        "dsHomePage, dsEmail, dtAlteracao, dsUsuario, vlComissao, dsEmailNFe) VALUES (:CODIGO, :NOME, :CADASTRO, "
        ":RECEBIMENTO, :ATIVO, 'C', :EXISTIR, :MEMO, :HOMEPAGE, :EMAIL, :ALTERACAO, :USUARIO, :COMISSAO, :EMAILNFE)"));
    bindPessoa(pessoa, c, g);
    pessoa.exec();

    gravaPessoaFisicaJuridica(c);
    // The copy needs the final code, so it cannot run before the code is taken. It belongs to the
    // insert alone; altera leaves the price list as it is.
    if (g.copiaPrecos) CopiaTabelaPrecos(c.codigo);

    Consulta cliente(bancoCadastro());
    // dsExcluir starts as the literal 'S', and cdPessoa_1 receives the seller's code, not the
    // customer's. The contract pieces are added at the end of both lists, which keeps columns and
    // values in step.
    cliente.sql(QStringLiteral(
        "INSERT INTO Cliente (cdPessoa, cdCodigo, dsPublicoPrivado, dsExcluir, dsLimCredito, nrDiaVenc, nrDiaVenc2, "
        "cdRegiao, cdPessoa_1, dsMotivo, dsAtacado, dsRestricao, dsLocalizacao, dsPreVenda, vlDescVista, "
        "vlDescPrazo, dsVista, nrCartao, dsInscricaoMunicipal")
                + colunasContrato(c, PartesContrato::Colunas)
                + QStringLiteral(") VALUES (:CODIGO, :TIPO, :PUBLICOPRIVADO, 'S', :LIMITE, :DIAVENC, :DIAVENC2, "
                                 ":REGIAO, :VENDEDOR, :MOTIVO, :ATACADO, :RESTRICAO, :LOCALIZACAO, :PREVENDA, "
                                 ":DESCVISTA, :DESCPRAZO, :VISTA, :CARTAO, :INSCMUNICIPAL")
                + colunasContrato(c, PartesContrato::Valores) + QStringLiteral(")"));
    bindCamposCliente(cliente, c);
    // Binds nothing when there is no contract, which fits the text above, where both contract
    // pieces are then empty.
    bindContrato(cliente, c);
    cliente.exec();

    Consulta endereco(bancoCadastro());
    // cdBairro and its placeholder are added under the same flag, one to each list. Adding just
    // one of them would leave the counts of columns and values unequal and the insert would fail.
    endereco.sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, nmLogradouro, cdEndereco, dsComplemento, dsCep, "
                                "dsBairro, dsCidade, cdMunicipio, dsUf, nrNumero")
                 + (g.comBairro ? QStringLiteral(", cdBairro") : QString())
                 + QStringLiteral(") VALUES (:CODIGO, :LOGRADOURO, :ENDERECO, :COMPLEMENTO, :CEP, :BAIRRO, :CIDADE, "
                                  ":MUNICIPIO, :UF, :NUMERO")
                 + (g.comBairro ? QStringLiteral(", :CDBAIRRO") : QString()) + QStringLiteral(")"));
    bindEndereco(endereco, c, c.logradouro, g.comBairro);
    // The address row takes the customer's own code as cdEndereco. It is bound here because the
    // update, which shares bindEndereco, has no such placeholder.
    endereco.bind(QStringLiteral(":ENDERECO"), c.codigo).exec();

    // This return ends the save for a customer without a phone, so the phone must stay the last
    // step; a step added below would be skipped for such customers.
    if (c.telefone.isEmpty()) return;
    // The phone code is taken only once it is certain that a phone row will be written.
    const int cdTelefone = TDaoTelefone::GetUltimoCodigoTelefone();
    // The number goes into nmTelefone, while dsTelefone holds the kind of phone. The placeholders
    // :NUMERO and :TIPO show which is which.
    Consulta(bancoCadastro())
        .sql(QStringLiteral("INSERT INTO Telefone (nmTelefone, dsRamal, dsTelefone, cdPessoa, CdTelefone) "
                            "VALUES (:NUMERO, :RAMAL, :TIPO, :CODIGO, :CDTELEFONE)"))
        .bind(QStringLiteral(":NUMERO"), c.telefone)
        .bind(QStringLiteral(":RAMAL"), c.ramal)
        .bind(QStringLiteral(":TIPO"), c.tipoTelefone)
        .bind(QStringLiteral(":CODIGO"), c.codigo)
        .bind(QStringLiteral(":CDTELEFONE"), cdTelefone)
        .exec();
}

void TDAOCadastroCliente::altera(const TCadastroCliente& c, const Gravacao& g)
{
    // Both tables are cleared because the kind may have changed since the last save. A customer
    // turned from F to J would otherwise keep the old P_Fisica row beside the new P_Juridica one.
    // The fields of the former kind are lost with it.
    for (const char* tabela : {"DELETE FROM P_Fisica WHERE cdPessoa = :CODIGO",
                               "DELETE FROM P_Juridica WHERE cdPessoa = :CODIGO"})
        Consulta(bancoCadastro()).sql(QString::fromLatin1(tabela)).bind(QStringLiteral(":CODIGO"), c.codigo).exec();
    // Must come after the two deletions, since it inserts a row under the same code.
    gravaPessoaFisicaJuridica(c);

    Consulta pessoa(bancoCadastro());
    pessoa.sql(QStringLiteral(
        "UPDATE Pessoa SET dsAtivo = :ATIVO, nmPessoa = :NOME, dtCadastro = :CADASTRO, dsEmail = :EMAIL, "
        "dsMemo = :MEMO, dtAlteracao = :ALTERACAO, dsUsuario = :USUARIO, vlComissao = :COMISSAO, "
        "dsHomePage = :HOMEPAGE, Existir = :EXISTIR, dsTipoRecebimento = :RECEBIMENTO, dsEmailNFe = :EMAILNFE "
        "WHERE cdPessoa = :CODIGO"));
    bindPessoa(pessoa, c, g);
    pessoa.exec();

    Consulta endereco(bancoCadastro());
    endereco.sql(QStringLiteral("UPDATE Endereco SET nmLogradouro = :LOGRADOURO, dsComplemento = :COMPLEMENTO, "
                                "dsCep = :CEP, dsBairro = :BAIRRO, dsUf = :UF, dsCidade = :CIDADE, "
                                "cdMunicipio = :MUNICIPIO, nrNumero = :NUMERO")
                 + (g.comBairro ? QStringLiteral(", cdBairro = :CDBAIRRO") : QString())
                 + QStringLiteral(" WHERE cdPessoa = :CODIGO"));
    // A street of 46 characters is stored as its first 40; a shorter one passes unchanged.
    bindEndereco(endereco, c, c.logradouro.left(40), g.comBairro);
    endereco.exec();

    Consulta cliente(bancoCadastro());
    // Without a contract in c the SET list ends at dsInscricaoMunicipal and the stored contract
    // columns keep their values.
    cliente.sql(QStringLiteral(
        "UPDATE Cliente SET cdCodigo = :TIPO, dsPublicoPrivado = :PUBLICOPRIVADO, dsLimCredito = :LIMITE, "
        "nrDiaVenc = :DIAVENC, nrDiaVenc2 = :DIAVENC2, cdRegiao = :REGIAO, cdPessoa_1 = :VENDEDOR, "
        "dsMotivo = :MOTIVO, dsAtacado = :ATACADO, dsRestricao = :RESTRICAO, dsLocalizacao = :LOCALIZACAO, "
        "dsPreVenda = :PREVENDA, vlDescVista = :DESCVISTA, vlDescPrazo = :DESCPRAZO, dsVista = :VISTA, "
        "nrCartao = :CARTAO, dsInscricaoMunicipal = :INSCMUNICIPAL")
                + colunasContrato(c, PartesContrato::Atribuicoes) + QStringLiteral(" WHERE cdPessoa = :CODIGO"));
    bindCamposCliente(cliente, c);
    bindContrato(cliente, c);
    cliente.exec();
}

void TDAOCadastroCliente::exclui(int codigo, bool juridica, bool comPrecos)
{
    // Only the table of the given kind is cleared, so juridica must describe the customer as
    // stored, not as edited in the window. The rows that hang on the customer go first, and
    // Cliente and Pessoa go last.
    QStringList comandos{juridica ? QStringLiteral("DELETE FROM P_Juridica WHERE cdPessoa = :CODIGO")
                                  : QStringLiteral("DELETE FROM P_Fisica WHERE cdPessoa = :CODIGO"),
                         QStringLiteral("DELETE FROM Endereco WHERE cdPessoa = :CODIGO"),
                         QStringLiteral("DELETE FROM Telefone WHERE cdPessoa = :CODIGO")};
    // Added at this point so that the prices go before the Cliente row they belong to.
    if (comPrecos) comandos << QStringLiteral("DELETE FROM itePreco WHERE cdPessoa = :CODIGO");
    comandos << QStringLiteral("DELETE FROM Cliente WHERE cdPessoa = :CODIGO")
             << QStringLiteral("DELETE FROM Pessoa WHERE cdPessoa = :CODIGO");
    // The commands run one by one in list order. A failure raises and stops the loop, and what was
    // already deleted comes back only through the caller's rollback.
    for (const QString& sql : comandos)
        Consulta(bancoCadastro()).sql(sql).bind(QStringLiteral(":CODIGO"), codigo).exec();
}

void TDAOCadastroCliente::CopiaTabelaPrecos(int cdPessoa)
{
    // A parameter standing alone in a select list has no column to take its type from, and some
    // databases refuse it, hence the CAST. The statement only adds rows and removes none, so it
    // suits a customer with no price list yet, as in insere.
    Consulta(bancoCadastro())
        .sql(QStringLiteral("INSERT INTO itePreco (cdPessoa, cdProduto, vlPreco, vlAtacado) "
                            "SELECT DISTINCT CAST(:CODIGO AS INTEGER), cdProduto, vlPreco, vlAtacado FROM Produto"))
        .bind(QStringLiteral(":CODIGO"), cdPessoa)
        .exec();
}
