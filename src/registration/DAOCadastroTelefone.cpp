/*
 * Lists, adds, changes and removes the phones of a person in Telefone, on the application's shared
 * connection. Changes go by the phone's own code, while removal goes by person and number. The
 * listing is only composed here; the writes execute at once.
 */
#include "registration/DAOCadastroTelefone.h"

#include "core/DataModulo.h"
#include "domain/DAOTelefone.h"
#include "platform/Consulta.h"
#include "platform/ModeloConsulta.h"

ConsultaPaginada TDAOCadastroTelefone::lista(int cdPessoa)
{
    ConsultaPaginada c;
    const QString onde = QStringLiteral(" FROM Telefone WHERE cdPessoa = :cdPessoa");
    // the code after the number keeps two equal numbers in one order on both engines
    c.selecao = QStringLiteral("SELECT nmTelefone, dsRamal, dsTelefone, cdPessoa, cdTelefone") + onde
              + QStringLiteral(" ORDER BY nmTelefone NULLS FIRST, cdTelefone");
    c.contagem = QStringLiteral("SELECT COUNT(*)") + onde;
    // One value serves both statements, since list and count share the same FROM and WHERE.
    c.parametros.insert(QStringLiteral(":cdPessoa"), cdPessoa);
    return c;
}

int TDAOCadastroTelefone::insere(int cdPessoa, const TelefoneCadastro& telefone)
{
    // Fetched before the insert because the same value becomes the row's key and the answer to the
    // caller.
    const int codigo = TDaoTelefone::GetUltimoCodigoTelefone();
    Consulta(DModulo->Conexao)
        .sql(QStringLiteral("INSERT INTO Telefone (nmTelefone, dsRamal, dsTelefone, cdPessoa, cdTelefone) "
                            "VALUES (:nmTelefone, :dsRamal, :dsTelefone, :cdPessoa, :cdTelefone)"))
        .bind(QStringLiteral(":nmTelefone"), telefone.numero)
        .bind(QStringLiteral(":dsRamal"), telefone.ramal)
        .bind(QStringLiteral(":dsTelefone"), telefone.tipo)
        .bind(QStringLiteral(":cdPessoa"), cdPessoa)
        .bind(QStringLiteral(":cdTelefone"), codigo)
        .exec();
    return codigo;
}

void TDAOCadastroTelefone::altera(int cdTelefone, const TelefoneCadastro& telefone)
{
    // cdPessoa is left out, so a phone stays with its person. A code that matches no row changes
    // nothing and raises nothing.
    Consulta(DModulo->Conexao)
        .sql(QStringLiteral("UPDATE Telefone SET nmTelefone = :nmTelefone, dsRamal = :dsRamal, "
                            "dsTelefone = :dsTelefone WHERE cdTelefone = :cdTelefone"))
        .bind(QStringLiteral(":nmTelefone"), telefone.numero)
        .bind(QStringLiteral(":dsRamal"), telefone.ramal)
        .bind(QStringLiteral(":dsTelefone"), telefone.tipo)
        .bind(QStringLiteral(":cdTelefone"), cdTelefone)
        .exec();
}

int TDAOCadastroTelefone::exclui(int cdPessoa, const QString& numero)
{
    Consulta q(DModulo->Conexao);
    // The person is part of the condition because someone else may have the same number. The
    // number must equal the stored text, punctuation included; 0 is returned when none matches.
    q.sql(QStringLiteral("DELETE FROM Telefone WHERE nmTelefone = :nmTelefone AND cdPessoa = :cdPessoa"))
        .bind(QStringLiteral(":nmTelefone"), numero)
        .bind(QStringLiteral(":cdPessoa"), cdPessoa)
        .exec();
    return q.linhasAfetadas();
}
