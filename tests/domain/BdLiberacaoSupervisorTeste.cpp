// The one check behind every supervisor authorisation: a login, its typed
// password and the view right of a tag, read as the login reads its rights.
#include "core/Cifra.h"
#include "core/Senhas.h"
#include "domain/NEGFuncionario.h"
#include "fixtures/BancoLoja.h"
#include "fixtures/EsperaDeTrava.h"

#include <gtest/gtest.h>

namespace {

class BdLiberacaoSupervisor : public BancoLoja {
protected:
    void SetUp() override
    {
        BancoLoja::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        hashSuper = geraHashSenha(QStringLiteral("Supervisor12"));
        login("SUPER", 1, hashSuper);
        for (int tag : {615, 614, 861}) direito("SUPER", hashSuper, tag, "X");
        // a row from before the hashes, holding the sale release alone
        const QString legado = CodificaSenha(QStringLiteral("abc123"), QStringLiteral("C"));
        login("CAIXA", 2, legado);
        direito("CAIXA", legado, 614, "X");
        // other rights of the tag, but not the view right
        const QString gerente = geraHashSenha(QStringLiteral("gerente"));
        login("GERENTE", 3, gerente);
        direito("GERENTE", gerente, 615, "", "X");
        // the right kept under the password the login had before
        const QString antiga = geraHashSenha(QStringLiteral("velha123"));
        login("ANTIGO", 4, geraHashSenha(QStringLiteral("nova123")));
        direito("ANTIGO", antiga, 615, "X");
    }

    void login(const char* usuario, int pessoa, const QString& armazenada)
    {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Senha (dsNome, cdPessoa, dsSenha) VALUES (:u, :p, :s)"))
            .bind(QStringLiteral(":u"), QString::fromLatin1(usuario))
            .bind(QStringLiteral(":p"), pessoa)
            .bind(QStringLiteral(":s"), armazenada)
            .exec();
    }
    void direito(const char* usuario, const QString& armazenada, int tag, const char* visualizar,
                 const char* incluir = "")
    {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Permissao (dsNome, dsSenha, nrTag, dsIncluir, dsVisualizar) "
                                "VALUES (:u, :s, :t, :i, :v)"))
            .bind(QStringLiteral(":u"), QString::fromLatin1(usuario))
            .bind(QStringLiteral(":s"), armazenada)
            .bind(QStringLiteral(":t"), tag)
            .bind(QStringLiteral(":i"), QString::fromLatin1(incluir))
            .bind(QStringLiteral(":v"), QString::fromLatin1(visualizar))
            .exec();
    }

    QString hashSuper;
};

TEST_F(BdLiberacaoSupervisor, ConcedeSoAoLoginComSenhaEDireitoDeVisualizarDaTag)
{
    struct Caso {
        const char* usuario;
        const char* senha;
        const char* tag;
        bool concede;
    };
    const Caso casos[] = {
        {"SUPER", "Supervisor12", "615", true},
        {"SUPER", "Supervisor12", "614", true},
        {"SUPER", "Supervisor12", "861", true},
        {"super", "Supervisor12", "615", true},  // the login compares ignoring case
        {"SUPER", "Supervisor13", "615", false},
        {"SUPER", "Supervisor1", "615", false},  // a hash is compared whole
        {"SUPER", "Supervisor12", "616", false},
        {"CAIXA", "abc123", "614", true},
        {"CAIXA", "abc123", "615", false},
        {"CAIXA", "abc123zz", "614", true},  // the old scramble keeps six characters
        {"CAIXA", "abc124", "614", false},
        {"GERENTE", "gerente", "615", false},  // no view right
        {"ANTIGO", "nova123", "615", false},   // the right belongs to the old password
        {"ANTIGO", "velha123", "615", false},
        {"SUPER", "Supervisor12", "", false},  // a kind without a tag
        {"SUPER", "Supervisor12", "abc", false},
        {"", "Supervisor12", "615", false},
        {"SUPER", "", "615", false},
        {"NINGUEM", "Supervisor12", "615", false},
        {"SUPER' OR '1'='1", "x", "615", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TNEGFuncionario::liberacaoPorSenha(QString::fromLatin1(c.usuario), QString::fromLatin1(c.senha),
                                                     QString::fromLatin1(c.tag)),
                  c.concede)
            << c.usuario << " / " << c.senha << " / " << c.tag;
}

// Another workstation changing the supervisor's password keeps it in its
// transaction until it commits: the check meanwhile answers at once (where
// any wait on a lock would fail) by the password in force, and afterwards by
// the new one.
TEST_F(BdLiberacaoSupervisor, OutraEstacaoTrocandoASenhaNaoSeguraAVerificacao)
{
    const QString nova = geraHashSenha(QStringLiteral("OutraSenha99"));
    QSqlDatabase outra = outraConexao(QStringLiteral("outraEstacao"));
    {
        Transacao t(outra);
        for (const char* tabela : {"Senha", "Permissao"})
            Consulta(outra)
                .sql(QStringLiteral("UPDATE %1 SET dsSenha = :nova WHERE dsNome = 'SUPER'")
                         .arg(QString::fromLatin1(tabela)))
                .bind(QStringLiteral(":nova"), nova)
                .exec();
        {
            EsperaDeTrava::SemEspera semEspera(db());
            EXPECT_TRUE(TNEGFuncionario::liberacaoPorSenha(QStringLiteral("SUPER"), QStringLiteral("Supervisor12"),
                                                           QStringLiteral("615")));
            EXPECT_FALSE(TNEGFuncionario::liberacaoPorSenha(QStringLiteral("SUPER"), QStringLiteral("OutraSenha99"),
                                                            QStringLiteral("615")));
        }
        t.commit();
    }
    EXPECT_FALSE(TNEGFuncionario::liberacaoPorSenha(QStringLiteral("SUPER"), QStringLiteral("Supervisor12"),
                                                    QStringLiteral("615")));
    EXPECT_TRUE(TNEGFuncionario::liberacaoPorSenha(QStringLiteral("SUPER"), QStringLiteral("OutraSenha99"),
                                                   QStringLiteral("615")));
}

}  // namespace
