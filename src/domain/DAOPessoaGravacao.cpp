// The writes of TDAOPessoa: a new person, the alteration of a stored one.
#include "core/DataModulo.h"
#include "core/FuncoesTexto.h"
#include "core/RelogioServidor.h"
#include "domain/DAOPessoa.h"
#include "domain/DOMCliente.h"
#include "domain/NEGLoja.h"
#include "domain/NEGTelefone.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"
#include "platform/Transacao.h"
#include "schema/LarguraColuna.h"

namespace {


QString letraSN(bool v) { return v ? QStringLiteral("S") : QStringLiteral("N"); }
// The reads choose between P_Fisica and P_Juridica by this letter, so it must come from the same
// flag that decides which of those tables the saves write.
QString letraExistir(const TPessoa& p) { return p.isPessoaFisica ? QStringLiteral("F") : QStringLiteral("J"); }

// The person as a customer when it is one whose Cliente row the saves write.
TCliente* comoCliente(TPessoa& pessoa)
{
    // Both tests are needed: the object must really be a TCliente for its fields to exist, and its
    // kind must be customer. Otherwise the result is null and the callers leave Cliente alone.
    auto* c = dynamic_cast<TCliente*>(&pessoa);
    return c && pessoa.tipoPessoa == tpCliente ? c : nullptr;
}

// The main address row (cdEndereco = cdPessoa). A person without an address
// still gets its row, empty but for the store's state.
void insereEndereco(const TPessoa& pessoa)
{
    // A plain insert keyed by the person's code, so no row with that key may remain: a new person
    // has a fresh code, and the alteration deletes the old address first.
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, cdEndereco, nmLogradouro, dsComplemento, dsCep, dsBairro, "
                         "dsCidade, cdMunicipio, dsUf, nrNumero) VALUES (:cdPessoa, :cdEndereco, :nmLogradouro, "
                         ":dsComplemento, :dsCep, :dsBairro, :dsCidade, :cdMunicipio, :dsUf, :nrNumero)"))
        .bind(QStringLiteral(":cdPessoa"), pessoa.codigo)
        .bind(QStringLiteral(":cdEndereco"), pessoa.codigo);
    if (const auto& e = pessoa.endereco) {
        // The postal code is stored as digits only, so "12345-678" goes in as "12345678".
        q.bind(QStringLiteral(":nmLogradouro"), e->nmLogradouro)
            .bind(QStringLiteral(":dsComplemento"), e->dsComplemento)
            .bind(QStringLiteral(":dsCep"), SoNumeros(e->dsCep))
            .bind(QStringLiteral(":dsBairro"), e->dsBairro)
            .bind(QStringLiteral(":dsCidade"), e->dsCidade)
            .bind(QStringLiteral(":dsUf"), e->dsUF)
            .bind(QStringLiteral(":nrNumero"), e->nrNumero);
        // no municipality: the address readers fall back to the store's own
        if (e->cdMunicipio > 0)
            q.bind(QStringLiteral(":cdMunicipio"), QString::number(e->cdMunicipio));
        else
            q.bindNulo(QStringLiteral(":cdMunicipio"));
    } else {
        // The statement text is the same with or without an address, so every placeholder needs a
        // value here too. A column added to the INSERT must be added to this list or bound beside
        // it.
        for (const char* nome : {":nmLogradouro", ":dsComplemento", ":dsCep", ":dsBairro", ":dsCidade", ":cdMunicipio",
                                 ":nrNumero"})
            q.bindNulo(QString::fromLatin1(nome));
        q.bind(QStringLiteral(":dsUf"), TNEGLoja::getUF());
    }
    q.exec();
}

// Takes a non-const person because asking for its phones may load them. Each one is saved under
// the person's current code, which must therefore be set before the call.
void insereTelefones(TPessoa& pessoa)
{
    for (const TTelefone& t : pessoa.telefones()) TNegTelefone::SalvarTelefone(t, pessoa.codigo);
}

// The values of a Cliente row that both the insert and the update write.
const QString kColunasCliente = QStringLiteral(
    "cdCodigo, dsPublicoPrivado, dsExcluir, dsLimCredito, nrDiaVenc, nrDiaVenc2, cdRegiao, dsMotivo, dsAtacado, "
    "dsRestricao, dsLocalizacao, dsPreVenda, vlDescVista, vlDescPrazo, dsVista, nrCartao, dsInscricaoMunicipal, "
    "dsIsento, dsIndIEDest, cdMatriz, dsFaturaUnica, naoEmiteBoleto");

// Binds everything the insert and the update share. The seller, cdPessoa_1, is left to the
// callers, because they treat a missing one differently: the insert stores null, the update does
// not mention the column. The person's code serves as a value in the insert and as the row's key
// in the update.
void bindCliente(Consulta& q, const TCliente& c)
{
    // The fixed values and the store's configured credit limit do not come from the customer
    // object. Since the update binds them too, an alteration sets these columns to them again.
    q.bind(QStringLiteral(":cdCodigo"), 1)
        .bind(QStringLiteral(":dsPublicoPrivado"), QStringLiteral("I"))
        .bind(QStringLiteral(":dsExcluir"), QStringLiteral("S"))
        .bind(QStringLiteral(":dsLimCredito"), Moeda::deDouble(TNEGLoja::getConfiguracaoNrLimiteCredito()).arredondado(2))
        .bind(QStringLiteral(":nrDiaVenc"), 0)
        .bind(QStringLiteral(":nrDiaVenc2"), 0)
        .bind(QStringLiteral(":dsMotivo"), c.dsMotivo)
        .bind(QStringLiteral(":dsAtacado"), letraSN(c.atacado))
        .bind(QStringLiteral(":dsRestricao"), letraSN(c.restricao))
        .bind(QStringLiteral(":dsLocalizacao"), c.localizacao)
        .bind(QStringLiteral(":dsPreVenda"), c.dsPrevenda)
        .bind(QStringLiteral(":vlDescVista"), c.vlDescVista)
        .bind(QStringLiteral(":vlDescPrazo"), c.vlDescPrazo)
        .bind(QStringLiteral(":dsVista"), letraSN(c.somenteAVista))
        .bind(QStringLiteral(":nrCartao"), c.nrCartao)
        .bind(QStringLiteral(":dsInscricaoMunicipal"), c.dsInscricaoMunicipal.trimmed())
        .bind(QStringLiteral(":dsIsento"), c.dsIsento)
        .bind(QStringLiteral(":dsIndIEDest"), c.dsIndIEDest)
        .bind(QStringLiteral(":dsFaturaUnica"), c.faturaUnica)
        .bind(QStringLiteral(":naoEmiteBoleto"), c.naoEmiteBoleto)
        .bind(QStringLiteral(":cdPessoa"), c.codigo);
    // a customer without a region is stored without one
    if (c.regiao)
        q.bind(QStringLiteral(":cdRegiao"), c.regiao->cdRegiao);
    else
        q.bindNulo(QStringLiteral(":cdRegiao"));
    // Codes below 1 mean no head customer and are stored as null, not as 0.
    if (c.cdMatriz >= 1)
        q.bind(QStringLiteral(":cdMatriz"), c.cdMatriz);
    else
        q.bindNulo(QStringLiteral(":cdMatriz"));
}

void insereCliente(const TCliente& c)
{
    QString valores;
    // Each column name doubles as its placeholder: dsMotivo adds ", :dsMotivo", the leading comma
    // following :cdPessoa_1. The split depends on the exact ", " separator in kColunasCliente, and
    // a column added there also needs its bind in bindCliente.
    for (const QString& col : kColunasCliente.split(QStringLiteral(", "))) valores += QStringLiteral(", :") + col;
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("INSERT INTO Cliente (cdPessoa, cdPessoa_1, ") + kColunasCliente
          + QStringLiteral(") VALUES (:cdPessoa, :cdPessoa_1") + valores + QStringLiteral(")"));
    bindCliente(q, c);
    if (c.vendedor)
        q.bind(QStringLiteral(":cdPessoa_1"), c.vendedor->codigo);
    else
        q.bindNulo(QStringLiteral(":cdPessoa_1"));
    q.exec();
}

void alteraCliente(const TCliente& c)
{
    // Built from the same column list as the insert, here as pairs such as "dsMotivo = :dsMotivo",
    // so that both statements accept the binds of bindCliente.
    QStringList atribuicoes;
    for (const QString& col : kColunasCliente.split(QStringLiteral(", "))) atribuicoes << col + QStringLiteral(" = :") + col;
    // without a seller the stored one stays
    if (c.vendedor) atribuicoes << QStringLiteral("cdPessoa_1 = :cdPessoa_1");
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("UPDATE Cliente SET ") + atribuicoes.join(QStringLiteral(", "))
          + QStringLiteral(" WHERE cdPessoa = :cdPessoa"));
    bindCliente(q, c);
    // Bound under the same test that added the assignment, since without a seller the text has no
    // such placeholder.
    if (c.vendedor) q.bind(QStringLiteral(":cdPessoa_1"), c.vendedor->codigo);
    q.exec();
}

// The name as its column holds it.
QString nomeGravado(const TPessoa& p)
{
    return cortaParaColuna(QStringLiteral("Pessoa"), QStringLiteral("nmPessoa"), p.nome);
}

// Writes the Pessoa row and then exactly one detail row, in P_Fisica or P_Juridica. The code must
// already be in the object, as both rows are keyed by it.
void inserePessoa(const TPessoa& p)
{
    Consulta q(DModulo->Conexao);
    // The registration date is the object's own, while the alteration date is taken from the
    // server's clock, so it does not depend on the workstation.
    q.sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, dtCadastro, dsTipoRecebimento, dsAtivo, Ser, Existir, "
                         "dsMemo, dsHomePage, dsEmail, dsEmailNfe, dsUsuario, vlComissao, dtAlteracao, dsIndIEDest) "
                         "VALUES (:cdPessoa, :nmPessoa, :dtCadastro, :dsTipoRecebimento, :dsAtivo, :Ser, :Existir, "
                         ":dsMemo, :dsHomePage, :dsEmail, :dsEmailNfe, :dsUsuario, :vlComissao, :dtAlteracao, "
                         ":dsIndIEDest)"))
        .bind(QStringLiteral(":cdPessoa"), p.codigo)
        .bind(QStringLiteral(":nmPessoa"), nomeGravado(p))
        .bind(QStringLiteral(":dtCadastro"), p.dtCadastro)
        .bind(QStringLiteral(":dsTipoRecebimento"), p.formaRecebimento)
        .bind(QStringLiteral(":dsAtivo"), letraSN(p.ativo))
        .bind(QStringLiteral(":Ser"), letraTipoPessoa(p.tipoPessoa))
        .bind(QStringLiteral(":Existir"), letraExistir(p))
        .bind(QStringLiteral(":dsMemo"), p.dsObservacao)
        .bind(QStringLiteral(":dsHomePage"), p.dsHomePage)
        .bind(QStringLiteral(":dsEmail"), p.dsEmail)
        .bind(QStringLiteral(":dsEmailNfe"), p.dsEmailNFE)
        .bind(QStringLiteral(":dsUsuario"), p.dsUsuario)
        .bind(QStringLiteral(":vlComissao"), p.vlComissao)
        .bind(QStringLiteral(":dtAlteracao"), RelogioServidor::agora().date())
        .bind(QStringLiteral(":dsIndIEDest"), p.dsIndIEDest)
        .exec();

    const TPessoaFisicaJuridica& d = p.pessoaFisicaJuridica;
    // The branches differ in table and columns and share only the person's code. That bind and the
    // execution wait until after them, when the statement text has been set.
    Consulta det(DModulo->Conexao);
    if (p.isPessoaFisica) {
        // The tax number loses its punctuation, "111.222.333-44" becoming "11122233344". The
        // search by CPF or CNPJ compares digits for equality, so a number stored with punctuation
        // would not be found.
        det.sql(QStringLiteral("INSERT INTO P_Fisica (cdPessoa, dsCpf, dsIdentidade, dtNascimento, dsNaturalidade, "
                               "dsInscricaoEstadual) VALUES (:cdPessoa, :dsCpf, :dsIdentidade, :dtNascimento, "
                               ":dsNaturalidade, :dsInscricaoEstadual)"))
            .bind(QStringLiteral(":dsCpf"), SoNumeros(p.CPF_CNPJ()))
            .bind(QStringLiteral(":dsIdentidade"), d.dsIdentidade)
            .bind(QStringLiteral(":dtNascimento"), d.dtNascimento)
            .bind(QStringLiteral(":dsNaturalidade"), d.dsNaturalidade)
            .bind(QStringLiteral(":dsInscricaoEstadual"), d.dsInscricaoEstadual);
    } else {
        det.sql(QStringLiteral("INSERT INTO P_Juridica (cdPessoa, CGC, dsInscricaoEstadual, nmRazao, nmContato, "
                               "dsTelefContato, dsRamalContato) VALUES (:cdPessoa, :CGC, :dsInscricaoEstadual, "
                               ":nmRazao, :nmContato, :dsTelefContato, :dsRamalContato)"))
            .bind(QStringLiteral(":CGC"), SoNumeros(p.CPF_CNPJ()))
            .bind(QStringLiteral(":dsInscricaoEstadual"), SoNumeros(d.dsInscricaoEstadual))
            .bind(QStringLiteral(":nmRazao"),
                  cortaParaColuna(QStringLiteral("P_Juridica"), QStringLiteral("nmRazao"), d.nmRazao))
            .bind(QStringLiteral(":nmContato"), d.nmContato)
            .bind(QStringLiteral(":dsTelefContato"), d.dsTelefContato)
            .bind(QStringLiteral(":dsRamalContato"), d.dsRamalContato);
    }
    det.bind(QStringLiteral(":cdPessoa"), p.codigo).exec();
}

// One "UPDATE <tabela> set <coluna> = :valor where cdPessoa = :cdPessoa".
// The table and column names are constants of this file.
void atualizaColuna(const char* tabela, const char* coluna, const QVariant& valor, int cdPessoa)
{
    // Table and column names cannot be bound as parameters, so they are put into the text; the
    // value itself is always bound.
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("UPDATE %1 SET %2 = :valor WHERE cdPessoa = :cdPessoa")
              .arg(QString::fromLatin1(tabela), QString::fromLatin1(coluna)))
        .bind(QStringLiteral(":valor"), valor)
        .bind(QStringLiteral(":cdPessoa"), cdPessoa)
        .exec();
}

// Updates Pessoa in one statement that names only the columns to change, then the detail table of
// the person's kind, one column at a time. The active flag and the registration date are not
// touched here; deactivation has its own method.
void alteraPessoa(const TPessoa& p)
{
    // Empty texts (and a commission of 0) leave what is stored.
    struct Texto {
        // Serves both as the column's name and, after a colon, as its placeholder.
        const char* coluna;
        QString valor;
    };
    const Texto textos[] = {{"nmPessoa", nomeGravado(p)},         {"dsTipoRecebimento", p.formaRecebimento},
                            {"dsMemo", p.dsObservacao},          {"dsHomePage", p.dsHomePage},
                            {"dsEmail", p.dsEmail},              {"dsEmailNfe", p.dsEmailNFE},
                            {"dsUsuario", p.dsUsuario}};
    QStringList sets;
    // The single argument replaces both %1 marks, so dsEmail gives "dsEmail = :dsEmail". The loop
    // that binds repeats this emptiness test, and the two must agree.
    for (const Texto& t : textos)
        if (!t.valor.isEmpty()) sets << QStringLiteral("%1 = :%1").arg(QString::fromLatin1(t.coluna));
    if (p.vlComissao > 0) sets << QStringLiteral("vlComissao = :vlComissao");
    // These four are written on every alteration, even when empty, so the SET list always has
    // content and the statement stays valid when every optional text is missing.
    sets << QStringLiteral("dsIndIEDest = :dsIndIEDest") << QStringLiteral("dtAlteracao = :dtAlteracao")
         << QStringLiteral("Ser = :Ser") << QStringLiteral("Existir = :Existir");

    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("UPDATE Pessoa SET ") + sets.join(QStringLiteral(", "))
          + QStringLiteral(" WHERE cdPessoa = :cdPessoa"));
    for (const Texto& t : textos)
        if (!t.valor.isEmpty()) q.bind(u':' + QString::fromLatin1(t.coluna), t.valor);
    if (p.vlComissao > 0) q.bind(QStringLiteral(":vlComissao"), p.vlComissao);
    q.bind(QStringLiteral(":dsIndIEDest"), p.dsIndIEDest)
        .bind(QStringLiteral(":dtAlteracao"), RelogioServidor::agora().date())
        .bind(QStringLiteral(":Ser"), letraTipoPessoa(p.tipoPessoa))
        .bind(QStringLiteral(":Existir"), letraExistir(p))
        .bind(QStringLiteral(":cdPessoa"), p.codigo)
        .exec();

    const TPessoaFisicaJuridica& d = p.pessoaFisicaJuridica;
    // Emptiness is judged after the punctuation is removed, so a document holding only an empty
    // mask such as "..-" leaves the stored number as it is.
    const QString documento = SoNumeros(p.CPF_CNPJ());
    if (p.isPessoaFisica) {
        if (!documento.isEmpty()) atualizaColuna("P_Fisica", "dsCpf", documento, p.codigo);
        if (!d.dsIdentidade.isEmpty()) atualizaColuna("P_Fisica", "dsIdentidade", d.dsIdentidade, p.codigo);
        if (!d.dsNaturalidade.isEmpty()) atualizaColuna("P_Fisica", "dsNaturalidade", d.dsNaturalidade, p.codigo);
        // The one detail of a natural person written without an emptiness test: the stored date
        // always follows the object.
        atualizaColuna("P_Fisica", "dtNascimento", Datas::paraBanco(d.dtNascimento), p.codigo);
        if (!d.dsInscricaoEstadual.isEmpty())
            atualizaColuna("P_Fisica", "dsInscricaoEstadual", d.dsInscricaoEstadual, p.codigo);
    } else {
        if (!documento.isEmpty()) atualizaColuna("P_Juridica", "CGC", documento, p.codigo);
        const Texto detalhes[] = {{"dsInscricaoEstadual", d.dsInscricaoEstadual},
                                  {"nmRazao", d.nmRazao},
                                  {"nmContato", d.nmContato},
                                  {"dsTelefContato", d.dsTelefContato},
                                  {"dsRamalContato", d.dsRamalContato}};
        // Each filled text is a statement of its own, up to five for a legal person. They stay
        // together only through the transaction the caller opened.
        for (const Texto& t : detalhes)
            if (!t.valor.isEmpty()) atualizaColuna("P_Juridica", t.coluna, t.valor, p.codigo);
    }
}

// Removes every row the person has in that table and does nothing when there are none. The name
// goes into the statement text, so it must stay a constant of the program.
void apaga(const char* tabela, int cdPessoa)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("DELETE FROM %1 WHERE cdPessoa = :cdPessoa").arg(QString::fromLatin1(tabela)))
        .bind(QStringLiteral(":cdPessoa"), cdPessoa)
        .exec();
}

}  // namespace

void TDAOPessoa::SalvarPessoa(TPessoa& pessoa)
{
    // Kept so that a failed save can give the object back the code it came with.
    const int codigoAnterior = pessoa.codigo;
    try {
        // Declared inside the try, so it is already closed when the handler below runs. The lock
        // behind the next code also needs a transaction around both the reading of the code and
        // the insert.
        TransacaoSeNenhuma t(DModulo->Conexao);
        // With 57 as the highest stored code this gives 58. It goes into the object at once,
        // because every insert below reads its key from there.
        pessoa.codigo = GetUltimoCodigoPessoa();
        inserePessoa(pessoa);
        insereTelefones(pessoa);
        insereEndereco(pessoa);
        if (TCliente* c = comoCliente(pessoa)) insereCliente(*c);
        t.commit();
    } catch (const Erro& e) {
        // The new code belongs to no row after a failure, and keeping it would make the object
        // look stored.
        pessoa.codigo = codigoAnterior;
        throw ErroBanco(QStringLiteral("Erro ao salvar pessoa. ") + e.texto());
    }
}

void TDAOPessoa::AlterarPessoa(TPessoa& pessoa)
{
    TransacaoSeNenhuma t(DModulo->Conexao);
    alteraPessoa(pessoa);
    // phones never read are read before the delete, so they are written back
    pessoa.telefones();
    // Stored phones are replaced, not compared: all go out and the object's list goes in. Reading
    // them after this delete would find none, and the person's phones would be lost.
    apaga("Telefone", pessoa.codigo);
    insereTelefones(pessoa);
    apaga("Endereco", pessoa.codigo);
    insereEndereco(pessoa);
    // The customer's row is updated in place, unlike phones and address, so a seller the object
    // does not carry survives.
    if (TCliente* c = comoCliente(pessoa)) alteraCliente(*c);
    // Anything raised before this point leaves the changes uncommitted. Unlike the insert, errors
    // pass on without a prefix and the object needs no restoring, as its code never changes.
    t.commit();
}
