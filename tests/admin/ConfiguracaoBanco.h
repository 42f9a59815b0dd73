#pragma once
#include "admin/DAOConfiguracao.h"
#include "core/ConfiguracaoSnapshot.h"
#include "core/EstadoLogin.h"
#include "fixtures/BancoLoja.h"
#include "platform/Erros.h"

#include <gtest/gtest.h>

// What the configuration window hands to the save right after loading the
// rows: every control at its design value, then what the rows fill; the
// site's registration as the company's, no next number, the stored regime
// kept.
inline GravacaoConfiguracao gravacaoCarregada()
{
    GravacaoConfiguracao g;
    g.controles = MapaConfiguracao::valoresDoProjeto();
    const ConfiguracaoCarregada c = TDAOConfiguracao::CarregaConfiguracao();
    for (auto it = c.controles.cbegin(); it != c.controles.cend(); ++it) g.controles.insert(it.key(), it.value());
    g.inscricaoSite = g.controles.value(QStringLiteral("EdtInscricao")).toString();
    const int regime = g.controles.value(QStringLiteral("rgTpEmpresa")).toInt();
    g.regime = {regime, regime, false};
    return g;
}

// A shop with its configuration row (key 1, the window's defaults) and its
// counter row, a user logged in and the server clock stopped.
class ConfiguracaoBanco : public BancoLoja {
protected:
    void SetUp() override
    {
        BancoLoja::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sql(QStringLiteral("INSERT INTO Configuracao (cdConfiguracao) VALUES (1)"));
        sql(QStringLiteral("INSERT INTO Sequencial (cdCodigo) VALUES (1)"));
        gCodigoUsuario = "000007";
        relogioEm(QDateTime(QDate(2025, 3, 10), QTime(9, 30, 15)));
    }
    void TearDown() override
    {
        LimpaEstadoLogin();
        LimpaConfiguracaoSnapshot();
        BancoLoja::TearDown();
    }

    // The save in a transaction of its own, committed.
    ResultadoGravacaoConfiguracao salva(const GravacaoConfiguracao& g)
    {
        Transacao t(db());
        ResultadoGravacaoConfiguracao r = TDAOConfiguracao::SalvaConfiguracao(g);
        t.commit();
        return r;
    }
    // The save refused inside its transaction, rolled back as the window
    // does: the text it raised.
    QString recusada(const GravacaoConfiguracao& g)
    {
        Transacao t(db());
        try {
            TDAOConfiguracao::SalvaConfiguracao(g);
        } catch (const Erro& e) {
            t.rollback();
            return e.texto();
        }
        ADD_FAILURE() << "a gravação não foi recusada";
        return QString();
    }

    QVariant valor(const QString& consulta) { return escalar(consulta); }
    int conta(const QString& tabela) { return escalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt(); }

    // A trigger that refuses a write with `mensagem`, on either engine:
    // momento "BEFORE" or "AFTER", evento "INSERT" or "UPDATE", condicao
    // over NEW and OLD or empty.
    void recusaEscrita(const QString& nome, const QString& momento, const QString& evento, const QString& tabela,
                       const QString& condicao, const QString& mensagem)
    {
        if (motor() == Motor::PostgreSQL) {
            executa(db(), QStringLiteral("CREATE FUNCTION %1_f() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION '%2'; END $$ "
                               "LANGUAGE plpgsql")
                    .arg(nome, mensagem));
            executa(db(), QStringLiteral("CREATE TRIGGER %1 %2 %3 ON %4 FOR EACH ROW %5 EXECUTE FUNCTION %1_f()")
                    .arg(nome, momento, evento, tabela,
                         condicao.isEmpty() ? QString() : QStringLiteral("WHEN (%1)").arg(condicao)));
        } else {
            executa(db(), QStringLiteral("CREATE TRIGGER %1 %2 %3 ON %4 %5 BEGIN SELECT RAISE(ABORT, '%6'); END")
                    .arg(nome, momento, evento, tabela,
                         condicao.isEmpty() ? QString() : QStringLiteral("WHEN %1").arg(condicao), mensagem));
        }
    }
};
