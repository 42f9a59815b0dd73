// The shop's PostgreSQL server restarted while the program runs, between two
// saves of a person: on a private cluster of the test's own, the shared one
// being other developers' too.
#include "domain/DOMCliente.h"
#include "domain/NEGPessoa.h"
#include "fixtures/BancoTeste.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"
#include "platform/Transacao.h"
#include "schema/EsquemaBase.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class BdServidorReiniciado : public BancoTeste {
protected:
    void SetUp() override
    {
        BancoTeste::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (motor() == Motor::SQLite) GTEST_SKIP() << "um arquivo SQLite não tem servidor a reiniciar";
        m_script = qEnvironmentVariable("VESK_PG_PRIVADO");
        if (m_script.isEmpty()) GTEST_SKIP() << "VESK_PG_PRIVADO não definido (o CTest o define)";
        m_pasta.setAutoRemove(false);  // the script's stop removes it
        ASSERT_TRUE(m_pasta.isValid());
        const QString linha = pgPrivado(QStringLiteral("start"));
        ASSERT_FALSE(HasFatalFailure());
        m_iniciado = true;

        // the data module on the private server, with a new shop in it
        m_modulo.reset();
        m_modulo = std::make_unique<TDModulo>();
        DModulo = m_modulo.get();
        m_modulo->conecta(DescricaoConexao::deTexto(linha));
        Transacao t(db());
        EsquemaBase::cria(db());
        executa(db(), QStringLiteral("INSERT INTO Configuracao (cdConfiguracao, dsUf) VALUES (1, 'SP')"));
        t.commit();
    }
    void TearDown() override
    {
        m_modulo.reset();
        if (m_iniciado) pgPrivado(QStringLiteral("stop"));
        BancoTeste::TearDown();
    }

    QString pgPrivado(const QString& acao)
    {
        QProcess p;
        p.start(m_script, {acao, m_pasta.path()});
        const bool terminou = p.waitForFinished(120000);
        EXPECT_TRUE(terminou && p.exitCode() == 0)
            << acao.toStdString() << ": " << p.readAllStandardError().toStdString();
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
    static std::unique_ptr<TCliente> cliente(const QString& nome)
    {
        auto c = std::make_unique<TCliente>();
        c->nome = nome;
        c->isPessoaFisica = true;
        c->setTelefones({TTelefone{QStringLiteral("33221100"), QStringLiteral("Fixo"), QStringLiteral("13")}});
        return c;
    }
    QStringList nomes()
    {
        Consulta q(db());
        q.sql(QStringLiteral("SELECT nmPessoa FROM Pessoa ORDER BY cdPessoa")).exec();
        QStringList r;
        while (q.next()) r << q.texto(QStringLiteral("nmPessoa"));
        return r;
    }

    QString m_script;
    QTemporaryDir m_pasta{QStringLiteral("/tmp/vesk-reinicio-XXXXXX")};
    bool m_iniciado = false;
};

// Restarted between two saves, the second works; restarted inside a save's
// transaction, that save fails with the plain message and the next one works.
TEST_F(BdServidorReiniciado, GravacaoDepoisDoReinicio)
{
    const auto a = cliente(QStringLiteral("ANTES"));
    TNEGPEssoa::SalvarPessoa(*a, 1);
    pgPrivado(QStringLiteral("restart"));
    const auto b = cliente(QStringLiteral("DEPOIS"));
    TNEGPEssoa::SalvarPessoa(*b, 1);
    EXPECT_EQ(b->codigo, a->codigo + 1);

    const auto c = cliente(QStringLiteral("PERDIDO"));
    try {
        Transacao t(db());
        pgPrivado(QStringLiteral("restart"));
        TNEGPEssoa::SalvarPessoa(*c, 1);
        t.commit();
        FAIL() << "a gravação voltou como feita";
    } catch (const Erro& e) {
        EXPECT_TRUE(e.texto().endsWith(QStringLiteral("A conexão com o banco de dados foi perdida. Repita a operação.")))
            << e.what();
    }
    const auto d = cliente(QStringLiteral("GRAVADO"));
    TNEGPEssoa::SalvarPessoa(*d, 1);
    EXPECT_EQ(nomes(), (QStringList{QStringLiteral("ANTES"), QStringLiteral("DEPOIS"), QStringLiteral("GRAVADO")}));
}

}  // namespace
