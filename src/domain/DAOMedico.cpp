/*
 * Looks up one Pessoa row by code and kind letter; GetMedico asks for 'M' and leaves the third
 * text empty.
 */
#include "domain/DAOMedico.h"

#include "core/DataModulo.h"
#include "platform/Consulta.h"

TPessoaDelivery PessoaDoTipo::codigoENome(int cdPessoa, const QString& ser)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT cdPessoa, nmPessoa FROM Pessoa WHERE Ser = :ser AND cdPessoa = :cdPessoa"))
        .bind(QStringLiteral(":ser"), ser)
        .bind(QStringLiteral(":cdPessoa"), cdPessoa)
        .exec();
    // A code held by a person of another kind also ends here.
    if (!q.next()) return {};
    return {q.inteiro(QStringLiteral("cdPessoa")), q.texto(QStringLiteral("nmPessoa"))};
}

TMedico TDAOMedico::GetMedico(int cdPessoa)
{
    const TPessoaDelivery p = PessoaDoTipo::codigoENome(cdPessoa, QStringLiteral("M"));
    return {p.codigo, p.nome, QString()};
}
