// "Maximum plus one" codes taken by two workstations at the same moment: each
// code taker waits for the one that holds its table's codes and gets the next
// code, where before both read the same maximum.
#include "core/DataModulo.h"
#include "domain/DAOLoja.h"
#include "domain/DAOPessoa.h"
#include "domain/DOMCliente.h"
#include "domain/NEGGrupo.h"
#include "domain/NEGNcm.h"
#include "domain/NEGPessoa.h"
#include "domain/NEGSubGrupo.h"
#include "domain/NEGTelefone.h"
#include "fixtures/BancoLoja.h"
#include "fixtures/EsperaDeTrava.h"
#include "platform/Erros.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSet>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <string>

namespace {

const char* kEstacao = "VESK_TESTE_ESTACAO";

std::unique_ptr<TCliente> cliente(const QString& nome)
{
    auto c = std::make_unique<TCliente>();
    c->nome = nome;
    c->isPessoaFisica = true;
    c->setTelefones({TTelefone{QStringLiteral("33221100"), QStringLiteral("Fixo"), QStringLiteral("13")}});
    return c;
}

// The other workstation: this same test program, started by the test below
// with the database in VESK_TESTE_ESTACAO. It saves a new customer with a
// phone each time a line arrives and answers "CODIGO n" or "ERRO text".
// Never run on its own (disabled), so it takes no database of its own.
TEST(DISABLED_OutraEstacao, GravaUmClienteACadaLinha)
{
    const QString banco = qEnvironmentVariable(kEstacao);
    ASSERT_FALSE(banco.isEmpty());
    TDModulo modulo;
    DModulo = &modulo;
    modulo.conecta(DescricaoConexao::deTexto(banco));
    std::string linha;
    for (int i = 0; std::getline(std::cin, linha); ++i) {
        const auto c = cliente(QStringLiteral("ESTACAO 2 / %1").arg(i));
        try {
            TNEGPEssoa::SalvarPessoa(*c, 1);
            std::cout << "CODIGO " << c->codigo << std::endl;
        } catch (const Erro& e) {
            std::cout << "ERRO " << QString(e.texto()).replace(u'\n', u' ').toStdString() << std::endl;
        }
    }
    DModulo = nullptr;
}

class BdCodigosConcorrentes : public BancoLoja {
protected:
    void SetUp() override
    {
        BancoLoja::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sql("INSERT INTO Configuracao (cdConfiguracao, dsUf, nrLimiteCredito) VALUES (1, 'SP', 0)");
    }
    int contagem(const QString& texto) { return escalar(texto).toInt(); }

    // The next answer of the other workstation, past the test framework's own lines.
    static QString resposta(QProcess& estacao)
    {
        QElapsedTimer relogio;
        relogio.start();
        while (relogio.elapsed() < 30000) {
            while (estacao.canReadLine()) {
                const QString linha = QString::fromUtf8(estacao.readLine()).trimmed();
                if (linha.startsWith(u"CODIGO ") || linha.startsWith(u"ERRO ")) return linha;
            }
            if (estacao.state() == QProcess::NotRunning) break;
            estacao.waitForReadyRead(100);
        }
        return QStringLiteral("ERRO a outra estação não respondeu: ") + QString::fromUtf8(estacao.readAllStandardError());
    }
};

// Two workstations each saving a new customer with a phone at the same
// moment, 50 times: every person and phone code distinct, no save refused.
TEST_F(BdCodigosConcorrentes, DuasEstacoesGravandoPessoasComTelefone)
{
    QProcess estacao;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QString::fromLatin1(kEstacao), descricao().paraTexto());
    // this run's share of the tests would leave the other workstation with none
    ambiente.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    ambiente.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    estacao.setProcessEnvironment(ambiente);
    estacao.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=DISABLED_OutraEstacao.*"), QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(estacao.waitForStarted());

    QList<int> codigos;
    QStringList erros;
    for (int rodada = 0; rodada < 50; ++rodada) {
        estacao.write("\n");
        estacao.waitForBytesWritten();
        const auto c = cliente(QStringLiteral("ESTACAO 1 / %1").arg(rodada));
        try {
            TNEGPEssoa::SalvarPessoa(*c, 1);
            codigos << c->codigo;
        } catch (const Erro& e) {
            erros << e.texto();
        }
        const QString outra = resposta(estacao);
        if (outra.startsWith(u"CODIGO ")) codigos << outra.mid(7).toInt();
        else erros << outra;
    }
    estacao.closeWriteChannel();
    EXPECT_TRUE(estacao.waitForFinished(30000));

    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(QSet<int>(codigos.begin(), codigos.end()).size(), 100);
    EXPECT_EQ(contagem("SELECT COUNT(DISTINCT cdPessoa) FROM Pessoa"), 100);
    EXPECT_EQ(contagem("SELECT COUNT(DISTINCT cdTelefone) FROM Telefone"), 100);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM Telefone"), 100);
}

class BdTravaDeCodigos : public BdCodigosConcorrentes {
protected:
    void SetUp() override
    {
        BdCodigosConcorrentes::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // on SQLite BEGIN IMMEDIATE makes every writer wait, whatever it writes
        if (motor() == Motor::SQLite) GTEST_SKIP() << "a trava de códigos é do PostgreSQL";
        sql("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES (5, 'EXISTENTE', 'C', 'F', 'S')");
        sql("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (1, 'PIZZAS')");
        m_outra = outraConexao(QStringLiteral("outra_estacao"));
    }
    void TearDown() override
    {
        m_outra = QSqlDatabase();
        BdCodigosConcorrentes::TearDown();
    }
    QSqlDatabase m_outra;
};

// A workstation holding the person codes (inside its save) holds up no
// update of an existing person by a third one: run where any wait on a lock
// fails, the update goes through while the codes are still held.
TEST_F(BdTravaDeCodigos, CodigoTomadoNaoSeguraQuemAlteraPessoa)
{
    Transacao t(db());
    const int codigo = TDAOPessoa::GetUltimoCodigoPessoa();
    {
        EsperaDeTrava::SemEspera semEspera(m_outra);
        EXPECT_NO_THROW(
            Consulta(m_outra).sql(QStringLiteral("UPDATE Pessoa SET dsAtivo = 'N' WHERE cdPessoa = 5")).exec());
    }
    t.commit();
    EXPECT_EQ(codigo, 6);
    EXPECT_EQ(escalar("SELECT dsAtivo FROM Pessoa WHERE cdPessoa = 5").toString(), QStringLiteral("N"));
}

// Every code taker waits while another workstation holds its table's codes
// (here it gives up after a short lock time-out and writes nothing), and
// takes its code once they are let go.
TEST_F(BdTravaDeCodigos, CadaCodigoEsperaQuemSeguraSuaTabela)
{
    const auto emTransacao = [this](const std::function<void()>& f) {
        Transacao t(db());
        f();
        t.commit();
    };
    const struct {
        const char* tabela;
        std::function<bool()> tomaCodigo;  // false or an exception: it did not get one
    } casos[] = {
        {"Pessoa", [&] { emTransacao([] { TDAOPessoa::GetUltimoCodigoPessoa(); }); return true; }},
        {"Telefone", [] { TNegTelefone::SalvarTelefone({QStringLiteral("1"), {}, {}}, 5); return true; }},
        {"Orcamento", [&] { emTransacao([] { TDAOLoja::getMaxSequencialLivros(); }); return true; }},
        {"Grupo", [] { return bool(TNEGGrupo::InserirGrupo(TGrupo(0, QStringLiteral("BEBIDAS"), false))); }},
        {"SubGrupo", [] {
             TSubgrupo s(0, QStringLiteral("REFRIGERANTES"));
             s.cdGrupo = 1;
             return bool(TNEGSubGrupo::InserirSubGrupo(s));
         }},
        {"ClFiscal", [] {
             TNcm n;
             n.ncm = QStringLiteral("22021000");
             n.descricao = QStringLiteral("AGUAS");
             return bool(TNegNcm::inserirNCM(n));
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tabela);
        const auto tenta = [&] {
            try {
                return c.tomaCodigo();
            } catch (const Erro&) {
                return false;
            }
        };
        {
            Transacao segura(m_outra);
            Dialeto::travaTabela(m_outra, QString::fromLatin1(c.tabela).toUpper());
            executa(db(), QStringLiteral("SET lock_timeout = '200ms'"));
            EXPECT_FALSE(tenta());
            executa(db(), QStringLiteral("SET lock_timeout = 0"));
            segura.commit();
        }
        EXPECT_FALSE(Transacao::emCurso(db()));
        EXPECT_TRUE(tenta());
    }
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM Telefone"), 1);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM Grupo"), 2);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM SubGrupo"), 1);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM ClFiscal"), 1);
}

}  // namespace
