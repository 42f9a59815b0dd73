/*
 * Lists a person's phones and adds new ones. Saving opens a transaction if none is running, locks
 * the table to take the next code, inserts and commits; the code is only reliable while that lock
 * and transaction last.
 */
#include "domain/DAOTelefone.h"

#include "core/DataModulo.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"
#include "platform/Transacao.h"
#include "schema/LarguraColuna.h"

QList<TTelefone> TDaoTelefone::GetTelefones(int cdPessoa)
{
    Consulta q(DModulo->Conexao);
    // The column names mislead: nmTelefone holds the number and dsTelefone the type, hence the
    // aliases.
    q.sql(QStringLiteral("SELECT nmTelefone AS numero, dsTelefone AS tipo, nrDDD FROM Telefone "
                         "WHERE cdPessoa = :cdPessoa"))
        .bind(QStringLiteral(":cdPessoa"), cdPessoa)
        .exec();
    QList<TTelefone> lista;
    while (q.next())
        lista.append({q.texto(QStringLiteral("numero")), q.texto(QStringLiteral("tipo")),
                      q.texto(QStringLiteral("nrDDD"))});
    return lista;
}

// Despite its name this answers the next code, not the last one used.
int TDaoTelefone::GetUltimoCodigoTelefone()
{
    Dialeto::travaTabela(DModulo->Conexao, QStringLiteral("Telefone"));
    Consulta q(DModulo->Conexao);
    // With a highest code of 9 this gives 10; an empty table has a NULL maximum, which converts to
    // 0 and gives 1.
    return q.sql(QStringLiteral("SELECT MAX(cdTelefone) AS UltCodigo FROM Telefone")).execEscalar().toInt() + 1;
}

void TDaoTelefone::SalvarTelefone(const TTelefone& telefone, int cdPessoa)
{
    // the code and its insert in one transaction, the caller's when it holds one
    TransacaoSeNenhuma t(DModulo->Conexao);
    // Has to come after the transaction is opened, as the lock must hold until the insert is done.
    const int codigo = GetUltimoCodigoTelefone();
    try {
        Consulta q(DModulo->Conexao);
        q.sql(QStringLiteral("INSERT INTO Telefone (nmTelefone, dsRamal, dsTelefone, cdPessoa, cdTelefone, nrDDD) "
                             "VALUES (:nmTelefone, :dsRamal, :dsTelefone, :cdPessoa, :cdTelefone, :nrDDD)"))
            .bind(QStringLiteral(":nmTelefone"),
                  cortaParaColuna(QStringLiteral("Telefone"), QStringLiteral("nmTelefone"), telefone.numero))
            .bind(QStringLiteral(":dsRamal"), QStringLiteral(""))
            .bind(QStringLiteral(":dsTelefone"), telefone.tipo)
            .bind(QStringLiteral(":cdPessoa"), cdPessoa)
            .bind(QStringLiteral(":cdTelefone"), codigo)
            .bind(QStringLiteral(":nrDDD"),
                  cortaParaColuna(QStringLiteral("Telefone"), QStringLiteral("nrDDD"), telefone.ddd))
            .exec();
    } catch (const ErroBanco& e) {
        // Leaving by this throw skips the commit below, and the caller gets the database's message
        // behind the prefix.
        throw ErroBanco(QStringLiteral("Erro ao salvar telefone. ") + e.texto());
    }
    t.commit();
}
