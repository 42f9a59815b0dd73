// The writes and reads of the supplier window, in the order the window has
// always run them.
#include "registration/DAOCadastroFornecedor.h"

#include "core/DataModulo.h"
#include "core/RelogioServidor.h"
#include "domain/DAOPessoa.h"
#include "domain/DAOTelefone.h"
#include "platform/Consulta.h"
#include "platform/Datas.h"
#include "platform/Erros.h"

namespace {

// The statements of this file share this connection, so the caller's transaction on it holds a
// whole save together.
QSqlDatabase bancoFornecedor() { return DModulo->Conexao; }

// A whole number of days as typed; blank takes the save's default. Any other
// text stops the save inside its transaction, as the integer column would.
int diasDoCampo(const QString& texto, int padrao)
{
    // With a default of 15, an empty or blank text gives 15 and " 20 " gives 20, while "abc",
    // "10,5" or a number too large for an int raises. Zero and negative numbers pass as typed.
    const QString t = texto.trimmed();
    if (t.isEmpty()) return padrao;
    bool ok = false;
    const int dias = t.toInt(&ok);
    // By the time this is reached, the Pessoa and kind rows of the save are already written. The
    // exception leaves it to the caller's rollback to undo them.
    if (!ok) throw ErroBanco(QStringLiteral("Valor inválido para um número de dias: %1").arg(t));
    return dias;
}

// Inserts the one row of the supplier's kind and removes nothing, so altera has to clear both kind
// tables before calling it.
void gravaPessoaFisicaJuridicaFornecedor(const TCadastroFornecedor& f)
{
    Consulta q(bancoFornecedor());
    if (f.juridica) {
        q.sql(QStringLiteral("INSERT INTO P_Juridica (cdPessoa, CGC, dsInscricaoEstadual, nmRazao, nmContato, "
                             "dsTelefContato, dsRamalContato) VALUES (:CD, :CGC, :INSCRICAO, :RAZAO, :CONTATO, "
                             ":TELCONTATO, :RAMAL)"))
            .bind(QStringLiteral(":CD"), f.codigo)
            .bind(QStringLiteral(":CGC"), f.cnpj)
            .bind(QStringLiteral(":INSCRICAO"), f.inscricaoEstadual.trimmed())
            .bind(QStringLiteral(":RAZAO"), f.razao)
            .bind(QStringLiteral(":CONTATO"), f.contato)
            .bind(QStringLiteral(":TELCONTATO"), f.telContato)
            .bind(QStringLiteral(":RAMAL"), f.ramalContato)
            .exec();
        // Without this return a company would also get a P_Fisica row.
        return;
    }
    // A supplier has one registration field for both kinds, so inscricaoEstadual is written here
    // as well as in the P_Juridica branch.
    q.sql(QStringLiteral("INSERT INTO P_Fisica (cdPessoa, dsCpf, dsIdentidade, dtNascimento, dsNaturalidade, "
                         "dsInscricaoEstadual) VALUES (:CD, :CPF, :RG, :NASCIMENTO, :NATURALIDADE, :INSCRICAO)"))
        .bind(QStringLiteral(":CD"), f.codigo)
        .bind(QStringLiteral(":CPF"), f.cpf)
        .bind(QStringLiteral(":RG"), f.identidade)
        .bind(QStringLiteral(":NASCIMENTO"), f.nascimento)
        .bind(QStringLiteral(":NATURALIDADE"), f.naturalidade)
        .bind(QStringLiteral(":INSCRICAO"), f.inscricaoEstadual.trimmed())
        .exec();
}

// Used by both the insert and the update of Endereco. The insert also has :CDENDERECO, which
// insere binds itself because the update does not know that name.
void bindEnderecoFornecedor(Consulta& q, const TCadastroFornecedor& f)
{
    q.bind(QStringLiteral(":CD"), f.codigo)
        .bind(QStringLiteral(":LOGRADOURO"), f.logradouro)
        .bind(QStringLiteral(":COMPLEMENTO"), f.complemento)
        .bind(QStringLiteral(":CEP"), f.cep)
        .bind(QStringLiteral(":BAIRRO"), f.bairro)
        .bind(QStringLiteral(":CIDADE"), f.cidade)
        .bind(QStringLiteral(":UF"), f.uf)
        .bind(QStringLiteral(":NUMERO"), f.numero);
    // A missing municipality code becomes NULL instead of an empty text.
    if (f.cdMunicipio.isEmpty()) q.bindNulo(QStringLiteral(":MUNICIPIO"));
    else q.bind(QStringLiteral(":MUNICIPIO"), f.cdMunicipio);
}

// A blank ir is stored as 15. A blank tr takes trPadrao, which is 1 from insere and 30 from
// altera. Both go through diasDoCampo, so text that is not a whole number raises here, before the
// Fornecedor statement is executed. dsFlag is not bound here, as the callers write it into the SQL
// text.
void bindTermosFornecedor(Consulta& q, const TCadastroFornecedor& f, int trPadrao)
{
    q.bind(QStringLiteral(":CD"), f.codigo)
        .bind(QStringLiteral(":TPFRETE"), f.frete)
        .bind(QStringLiteral(":DF"), f.descontoPFisica)
        .bind(QStringLiteral(":DJ"), f.descontoPJuridica)
        .bind(QStringLiteral(":IR"), diasDoCampo(f.ir, 15))
        .bind(QStringLiteral(":TR"), diasDoCampo(f.tr, trPadrao))
        .bind(QStringLiteral(":dsFormaPagamento"), f.formaPagamento);
}

QString letraAtivo(bool ativo) { return ativo ? QStringLiteral("S") : QStringLiteral("N"); }

}  // namespace

void TDAOCadastroFornecedor::insere(TCadastroFornecedor& f, const QString& dsUsuario)
{
    // The code is taken first, since the rows below are keyed by it, and it is handed back to the
    // caller through f.
    f.codigo = TDAOPessoa::GetUltimoCodigoPessoa();

    Consulta pessoa(bancoFornecedor());
    // The letter F has two meanings in this row: in Ser it is fixed and marks a supplier, while in
    // Existir it marks a natural person as opposed to J. dsIndIEDest is stored as the number 1 or
    // 0, not as a letter like dsAtivo.
    pessoa
        .sql(QStringLiteral(
            "INSERT INTO Pessoa (cdPessoa, nmPessoa, dtCadastro, dsAtivo, Ser, Existir, dsMemo, dsHomePage, dsEmail, "
            "dsEmailNfe, dtAlteracao, dsUsuario, vlComissao, dsIndIEDest) VALUES (:CDPESSOA, :NMPESSOA, :DTCADASTRO, "
            ":DSATIVO, 'F', :EXISTIR, :DSMEMO, :DSHOMEPAGE, :DSEMAIL, :DSEMAILNFE, :DTALTERA, :DSUSUARIO, "
            ":VLCOMISSAO, :dsIndIEDest)"))
        .bind(QStringLiteral(":CDPESSOA"), f.codigo)
        .bind(QStringLiteral(":NMPESSOA"), f.nome)
        .bind(QStringLiteral(":DTCADASTRO"), f.dtCadastro)
        .bind(QStringLiteral(":DSATIVO"), letraAtivo(f.ativo))
        .bind(QStringLiteral(":EXISTIR"), f.juridica ? QStringLiteral("J") : QStringLiteral("F"))
        .bind(QStringLiteral(":DSMEMO"), f.memo)
        .bind(QStringLiteral(":DSHOMEPAGE"), f.homePage)
        .bind(QStringLiteral(":DSEMAIL"), f.email)
        .bind(QStringLiteral(":DSEMAILNFE"), f.emailNFe)
        .bind(QStringLiteral(":DTALTERA"), Datas::deTexto(DataServidor()))
        .bind(QStringLiteral(":DSUSUARIO"), dsUsuario)
        .bind(QStringLiteral(":VLCOMISSAO"), f.comissao)
        .bind(QStringLiteral(":dsIndIEDest"), f.naoContribuinte ? 1 : 0)
        .exec();

    // Writes the kind row under the code just taken; Existir above and the table chosen here both
    // follow f.juridica.
    gravaPessoaFisicaJuridicaFornecedor(f);

    Consulta termos(bancoFornecedor());
    // dsFlag is S for a manufacturer and NULL otherwise. The choice is between two fixed literals,
    // so no typed text enters the SQL; the other values are bound.
    termos.sql(QStringLiteral("INSERT INTO Fornecedor (cdPessoa, TipoFreteFornecedor, DescontoMaxPFisica, "
                              "DescontoMaxPJuridica, nrIR, nrTR, dsFlag, dsFormaPagamento) VALUES (:CD, :TPFRETE, "
                              ":DF, :DJ, :IR, :TR, ")
               + (f.fabricante ? QStringLiteral("'S'") : QStringLiteral("NULL"))
               + QStringLiteral(", :dsFormaPagamento)"));
    // The 1 is what nrTR receives when the field was left blank on a new supplier.
    bindTermosFornecedor(termos, f, 1);
    termos.exec();

    Consulta endereco(bancoFornecedor());
    endereco.sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, nmLogradouro, cdEndereco, dsComplemento, dsCep, "
                                "dsBairro, dsCidade, cdMunicipio, dsUf, nrNumero) VALUES (:CD, :LOGRADOURO, "
                                ":CDENDERECO, :COMPLEMENTO, :CEP, :BAIRRO, :CIDADE, :MUNICIPIO, :UF, :NUMERO)"));
    bindEnderecoFornecedor(endereco, f);
    // The address takes the supplier's code as its own cdEndereco.
    endereco.bind(QStringLiteral(":CDENDERECO"), f.codigo).exec();

    // Without a phone the save ends here, so this has to remain the last step of the method.
    if (f.telefone.isEmpty()) return;
    // Taken only now, so that a supplier without a phone does not ask for a phone code.
    const int cdTelefone = TDaoTelefone::GetUltimoCodigoTelefone();
    // As for customers, nmTelefone holds the number and dsTelefone the kind of phone.
    Consulta(bancoFornecedor())
        .sql(QStringLiteral("INSERT INTO Telefone (nmTelefone, dsRamal, dsTelefone, cdPessoa, CdTelefone) "
                            "VALUES (:NMTELEFONE, :DSRAMAL, :DSTELEFONE, :CDPESSOA, :CDTELEFONE)"))
        .bind(QStringLiteral(":NMTELEFONE"), f.telefone)
        .bind(QStringLiteral(":DSRAMAL"), f.ramal)
        .bind(QStringLiteral(":DSTELEFONE"), f.tipoTelefone)
        .bind(QStringLiteral(":CDPESSOA"), f.codigo)
        .bind(QStringLiteral(":CDTELEFONE"), cdTelefone)
        .exec();
}

void TDAOCadastroFornecedor::altera(const TCadastroFornecedor& f)
{
    // Both kind rows go, whatever the supplier was before. A change from company to natural person
    // would otherwise leave the old P_Juridica row behind.
    for (const char* sql : {"DELETE FROM P_Fisica WHERE cdPessoa = :CODIGO",
                            "DELETE FROM P_Juridica WHERE cdPessoa = :CODIGO"})
        Consulta(bancoFornecedor()).sql(QString::fromLatin1(sql)).bind(QStringLiteral(":CODIGO"), f.codigo).exec();
    // Has to follow the deletions, since it inserts under the same code.
    gravaPessoaFisicaJuridicaFornecedor(f);

    // Two placeholders are easily mixed up: :EMAIL carries emailNFe for dsEmailNfe, and :MAIL
    // carries the ordinary address for dsEmail. Ser, dtCadastro, dtAlteracao and dsUsuario are not
    // in the SET list and keep their stored values.
    Consulta(bancoFornecedor())
        .sql(QStringLiteral("UPDATE Pessoa SET dsAtivo = :ATIVO, nmPessoa = :NOME, dsEmailNfe = :EMAIL, dsMemo = :MEMO, "
                            "dsHomePage = :HOMEPAGE, Existir = :EXISTIR, vlComissao = :COMISSAO, dsEmail = :MAIL, "
                            "dsIndIEDest = :dsIndIEDest WHERE cdPessoa = :CD"))
        .bind(QStringLiteral(":ATIVO"), letraAtivo(f.ativo))
        .bind(QStringLiteral(":NOME"), f.nome)
        .bind(QStringLiteral(":EMAIL"), f.emailNFe)
        .bind(QStringLiteral(":MEMO"), f.memo)
        .bind(QStringLiteral(":HOMEPAGE"), f.homePage)
        .bind(QStringLiteral(":EXISTIR"), f.juridica ? QStringLiteral("J") : QStringLiteral("F"))
        .bind(QStringLiteral(":COMISSAO"), f.comissao)
        .bind(QStringLiteral(":MAIL"), f.email)
        .bind(QStringLiteral(":dsIndIEDest"), f.naoContribuinte ? 1 : 0)
        .bind(QStringLiteral(":CD"), f.codigo)
        .exec();

    Consulta endereco(bancoFornecedor());
    // cdEndereco is left alone, so the row keeps the code it was given on insert.
    endereco.sql(QStringLiteral("UPDATE Endereco SET nmLogradouro = :LOGRADOURO, dsComplemento = :COMPLEMENTO, "
                                "dsCep = :CEP, dsBairro = :BAIRRO, dsUf = :UF, nrNumero = :NUMERO, "
                                "dsCidade = :CIDADE, cdMunicipio = :MUNICIPIO WHERE cdPessoa = :CD"));
    bindEnderecoFornecedor(endereco, f);
    endereco.exec();

    Consulta termos(bancoFornecedor());
    // dsFlag is written on each alteration, so a supplier no longer marked as manufacturer goes
    // back to NULL.
    termos.sql(QStringLiteral("UPDATE Fornecedor SET dsFlag = ")
               + (f.fabricante ? QStringLiteral("'S'") : QStringLiteral("NULL"))
               + QStringLiteral(", nrIR = :IR, nrTR = :TR, dsFormaPagamento = :dsFormaPagamento, "
                                "DescontoMaxPFisica = :DF, DescontoMaxPJuridica = :DJ, TipoFreteFornecedor = :TPFRETE "
                                "WHERE cdPessoa = :CD"));
    // A blank tr is stored as 30 here. The field does not fall back to the number stored before,
    // so emptying it replaces that number.
    bindTermosFornecedor(termos, f, 30);
    termos.exec();
}

void TDAOCadastroFornecedor::exclui(int codigo, bool juridica)
{
    // Only the table of the given kind is cleared, so juridica has to match the supplier as
    // stored. The dependent rows go before Fornecedor, and Pessoa goes last.
    const QStringList comandos{juridica ? QStringLiteral("DELETE FROM P_Juridica WHERE cdPessoa = :CD")
                                        : QStringLiteral("DELETE FROM P_Fisica WHERE cdPessoa = :CD"),
                               QStringLiteral("DELETE FROM Endereco WHERE cdPessoa = :CD"),
                               QStringLiteral("DELETE FROM Telefone WHERE cdPessoa = :CD"),
                               QStringLiteral("DELETE FROM Fornecedor WHERE cdPessoa = :CD"),
                               QStringLiteral("DELETE FROM Pessoa WHERE cdPessoa = :CD")};
    // A command that fails raises and the rest do not run; the caller's transaction has to take
    // back the deletions already made.
    for (const QString& sql : comandos) Consulta(bancoFornecedor()).sql(sql).bind(QStringLiteral(":CD"), codigo).exec();
}

void TDAOCadastroFornecedor::desativa(int codigo)
{
    // Changes the active flag alone and leaves the supplier's other rows in place. A later altera
    // with ativo set turns the flag back to S.
    Consulta(bancoFornecedor())
        .sql(QStringLiteral("UPDATE Pessoa SET dsAtivo = 'N' WHERE cdPessoa = :CODIGO"))
        .bind(QStringLiteral(":CODIGO"), codigo)
        .exec();
}
