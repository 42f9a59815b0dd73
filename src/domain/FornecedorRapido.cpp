/*
 * Registers a supplier with the least data, as a chain of inserts tied together by one new person
 * code. The code is taken first, then the person, the supplier, the document row for a natural
 * person or a company, and the main address are written in turn. Nothing is undone here when a
 * later insert fails, so the caller's transaction must cover the whole call.
 */
#include "domain/FornecedorRapido.h"

#include "core/DataModulo.h"
#include "core/RelogioEstacao.h"
#include "domain/DAOPessoa.h"
#include "domain/DOMPessoa.h"
#include "platform/Consulta.h"
#include "schema/LarguraColuna.h"

namespace {

// An empty text is stored as NULL, not as an empty string. The query is handed back so that calls
// can be chained.
Consulta& textoOuNulo(Consulta& q, const QString& nome, const QString& valor)
{
    return valor.isEmpty() ? q.bindNulo(nome) : q.bind(nome, valor);
}

// Municipality codes are digits kept as text; none (0) is NULL, so the
// address reads back with the shop's own municipality.
Consulta& codigoOuNulo(Consulta& q, const QString& nome, int codigo)
{
    return codigo > 0 ? q.bind(nome, QString::number(codigo)) : q.bindNulo(nome);
}

}  // namespace

int FornecedorRapido::insere(const TPessoa& pessoa, const Documentos& documentos)
{
    const QSqlDatabase& db = DModulo->Conexao;
    // Every insert below uses this one number: if the largest code is 41, all the rows carry 42.
    // It is read before anything is written.
    const int codigo = TDAOPessoa::GetUltimoCodigoPessoa();

    // The two letters are separate things: Ser is the fixed 'F' of this kind of person, while
    // Existir is 'F' for a natural person and 'J' for a company. The name goes through
    // cortaParaColuna with its table and column before it is bound.
    Consulta(db)
        .sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, dtCadastro, dsAtivo, Existir, Ser) "
                            "VALUES (:CDPESSOA, :NMPESSOA, :DTCADASTRO, 'S', :EXISTIR, 'F')"))
        .bind(QStringLiteral(":CDPESSOA"), codigo)
        .bind(QStringLiteral(":NMPESSOA"),
              cortaParaColuna(QStringLiteral("Pessoa"), QStringLiteral("nmPessoa"), pessoa.nome))
        .bind(QStringLiteral(":DTCADASTRO"), RelogioEstacao::agora().date())
        .bind(QStringLiteral(":EXISTIR"), pessoa.isPessoaFisica ? QStringLiteral("F") : QStringLiteral("J"))
        .exec();

    Consulta(db)
        .sql(QStringLiteral("INSERT INTO Fornecedor (cdPessoa, dsFlag, nrIR, nrTR, dsFormaPagamento, "
                            "DescontoMaxPFisica, DescontoMaxPJuridica, TipoFreteFornecedor) "
                            "VALUES (:cdPessoa, 'S', 0, 0, NULL, NULL, NULL, NULL)"))
        .bind(QStringLiteral(":cdPessoa"), codigo)
        .exec();

    // Exactly one document row is written. For a natural person only cpfCnpj is used; the company
    // name and state registration in documentos are ignored.
    if (pessoa.isPessoaFisica) {
        Consulta q(db);
        q.sql(QStringLiteral("INSERT INTO P_Fisica (cdPessoa, dsCPF, dsIdentidade, dtNascimento, dsNaturalidade, "
                             "dsInscricaoEstadual) VALUES (:cdPessoa, :dsCPF, NULL, NULL, NULL, NULL)"))
            .bind(QStringLiteral(":cdPessoa"), codigo);
        textoOuNulo(q, QStringLiteral(":dsCPF"), documentos.cpfCnpj).exec();
    } else {
        Consulta q(db);
        q.sql(QStringLiteral("INSERT INTO P_Juridica (cdPessoa, CGC, dsInscricaoEstadual, nmRazao, nmContato, "
                             "dsTelefContato, dsRamalContato) "
                             "VALUES (:cdPessoa, :CGC, :dsInscricaoEstadual, :nmRazao, NULL, NULL, NULL)"))
            .bind(QStringLiteral(":cdPessoa"), codigo);
        // These three parameters may each end up NULL, so they are bound one by one and the
        // statement runs only after the last.
        textoOuNulo(q, QStringLiteral(":CGC"), documentos.cpfCnpj);
        textoOuNulo(q, QStringLiteral(":dsInscricaoEstadual"), documentos.dsInscricaoEstadual);
        textoOuNulo(q, QStringLiteral(":nmRazao"), documentos.nmRazao).exec();
    }

    // Every person has a main address (cdEndereco = cdPessoa); one given
    // without an address gets an empty row.
    const TEndereco e = pessoa.endereco.value_or(TEndereco());
    // The address code equals the person code, so person 42 has main address 42. The texts are
    // bound as they come, even when empty; only the two municipality codes turn into NULL.
    Consulta q(db);
    q.sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, cdEndereco, nmLogradouro, dsComplemento, dsCEP, dsBairro, "
                         "dsCidade, dsUF, cdMunicipio, nrNumero, cdCidade, cdBairro) "
                         "VALUES (:cdPessoa, :cdEndereco, :nmLogradouro, :dsComplemento, :dsCEP, :dsBairro, "
                         ":dsCidade, :dsUF, :cdMunicipio, :nrNumero, :cdCidade, NULL)"))
        .bind(QStringLiteral(":cdPessoa"), codigo)
        .bind(QStringLiteral(":cdEndereco"), codigo)
        .bind(QStringLiteral(":nmLogradouro"), e.nmLogradouro)
        .bind(QStringLiteral(":dsComplemento"), e.dsComplemento)
        .bind(QStringLiteral(":dsCEP"), e.dsCep)
        .bind(QStringLiteral(":dsBairro"), e.dsBairro)
        .bind(QStringLiteral(":dsCidade"), e.dsCidade)
        .bind(QStringLiteral(":dsUF"), e.dsUF)
        .bind(QStringLiteral(":nrNumero"), e.nrNumero);
    codigoOuNulo(q, QStringLiteral(":cdMunicipio"), e.cdMunicipio);
    codigoOuNulo(q, QStringLiteral(":cdCidade"), e.cdCidade);
    // It runs only here, once the two codes bound outside the chain are in place.
    q.exec();
    return codigo;
}
