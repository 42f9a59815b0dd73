/*
 * Holds two snapshots of a person's nine participant fields and writes the earlier text of the
 * changed ones to PESSOA_ALT_SPED. preencheVetorSped() has to run with "A" and with "D" before
 * Grava_Sped(), which compares the two position by position. Campos and both snapshots share one
 * order, so a change to one must be made in all.
 */
#include "registration/LogSped.h"

#include "core/DataModulo.h"
#include "core/DocumentosBR.h"
#include "core/RelogioServidor.h"
#include "platform/Consulta.h"

const std::array<const char*, 9> TLogSped::Campos = {"03", "05", "06", "07", "08", "10", "11", "12", "13"};

void TLogSped::preencheVetorSped(const QString& tipo, const QString& nome, const QString& mskCgc,
                                 const QString& mskCpf, const QString& mskInscricao, const QString& Municipio,
                                 const QString& Endereco, const QString& numero, const QString& complemento,
                                 const QString& bairro)
{
    // Each call replaces the whole snapshot it selects and leaves the other untouched.
    Vetor* vetor = tipo == u"A" ? &m_antes : tipo == u"D" ? &m_depois : nullptr;
    if (!vetor) return;
    *vetor = {nome, mskCgc, mskCpf, mskInscricao, Municipio, Endereco, numero, complemento, bairro};
}

// codigo must be numeric text, because toInt() gives 0 for anything else.
void TLogSped::Grava_Sped(const QString& codigo) const
{
    const QSqlDatabase db = DModulo->Conexao;
    // Read once, so that all the rows of one call carry the same date.
    const QDate dia = PegaDatabanco();
    for (size_t i = 0; i < Campos.size(); ++i) {
        const QString& antes = m_antes[i];
        // A field filled in for the first time leaves no row, while one that is cleared does: "Rua
        // A" changed to blank logs "Rua A".
        if (antes == m_depois[i] || antes.trimmed().isEmpty()) continue;
        const QString campo = QString::fromLatin1(Campos[i]);

        Consulta existe(db);
        existe.sql(QStringLiteral("SELECT COUNT(*) FROM PESSOA_ALT_SPED WHERE cdPessoa = :CODIGO "
                                  "AND dtAlteracao = :DATA AND nrCampo = :CAMPO"))
            .bind(QStringLiteral(":CODIGO"), codigo.toInt())
            .bind(QStringLiteral(":DATA"), dia)
            .bind(QStringLiteral(":CAMPO"), campo);
        // The row is looked for first, so a second change on the same date updates it instead of
        // adding another.
        if (existe.execEscalar().toInt() > 0) {
            Consulta(db)
                .sql(QStringLiteral("UPDATE PESSOA_ALT_SPED SET dsConteudoAnterior = :ANTES WHERE cdPessoa = :CODIGO "
                                    "AND dtAlteracao = :DATA AND nrCampo = :CAMPO"))
                .bind(QStringLiteral(":ANTES"), antes)
                .bind(QStringLiteral(":CODIGO"), codigo.toInt())
                .bind(QStringLiteral(":DATA"), dia)
                .bind(QStringLiteral(":CAMPO"), campo)
                .exec();
            continue;
        }
        if (campo == u"07") {
            // an earlier number that was no registration of the state is not kept
            Consulta uf(db);
            // The state comes from the address whose cdEndereco equals the person's own code.
            uf.sql(QStringLiteral("SELECT dsUf FROM Endereco WHERE cdPessoa = :CODIGO AND cdEndereco = :ENDERECO"))
                .bind(QStringLiteral(":CODIGO"), codigo.toInt())
                .bind(QStringLiteral(":ENDERECO"), codigo.toInt());
            if (!ValidaInscricaoEstadual(antes, uf.execEscalar().toString().trimmed())) continue;
        }
        Consulta(db)
            .sql(QStringLiteral("INSERT INTO PESSOA_ALT_SPED (cdPessoa, dtAlteracao, nrCampo, dsConteudoAnterior) "
                                "VALUES (:CODIGO, :DATA, :CAMPO, :ANTES)"))
            .bind(QStringLiteral(":CODIGO"), codigo.toInt())
            .bind(QStringLiteral(":DATA"), dia)
            .bind(QStringLiteral(":CAMPO"), campo)
            .bind(QStringLiteral(":ANTES"), antes)
            .exec();
    }
}
