// The store facade's server clock and audit writer.
#include "domain/DAOLoja.h"
#include "domain/NEGLoja.h"
#include "fixtures/BancoLoja.h"
#include "platform/Erros.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

class BdLojaRelogio : public BancoLoja {
protected:
    int linhas(const QSqlDatabase& banco) { return Consulta(banco).sql(QStringLiteral("SELECT COUNT(*) FROM LogEventos")).execEscalar().toInt(); }
    void salvaEvento(const QString& descricao = QStringLiteral("Inclusão de pré-venda"))
    {
        TNEGLoja::SalvaLogEventos(descricao, QStringLiteral("12345678901234567890"), QStringLiteral("Vesk Vizeruvo"),
                                  123.45, 17, QStringLiteral("16"));
    }
};

TEST_F(BdLojaRelogio, LeitoresDoRelogioDoServidor)
{
    relogioEm(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    const struct {
        const char* nome;
        QString (*dao)();
        QString (*neg)();
        const char* esperado;
    } casos[] = {
        {"vHora_banco", &TDAOLoja::vHora_banco, &TNEGLoja::vHora_banco, "14:07:09"},
        {"vdata_banco", &TDAOLoja::vdata_banco, &TNEGLoja::vdata_banco, "05/03/2024"},
        {"vData_Hora_banco", &TDAOLoja::vData_Hora_banco, &TNEGLoja::vData_Hora_banco, "05/03/2024 14:07:09"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(c.dao(), QLatin1String(c.esperado)) << c.nome;
        EXPECT_EQ(c.neg(), QLatin1String(c.esperado)) << c.nome;
    }
}

// Without a clock of the tests' own, the answer is the server's, asked at
// each call: the instant lies between the database's clock before the call
// and after it, and the three texts agree with it.
TEST_F(BdLojaRelogio, SemRelogioFixoPerguntaAoServidor)
{
    const auto agoraNoBanco = [this] {
        return Datas::dataHoraDoBanco(escalar(QStringLiteral("SELECT %1").arg(Dialeto(db()).agora())));
    };
    const QDateTime antes = agoraNoBanco();
    const QString dataHora = TNEGLoja::vData_Hora_banco();
    const QDateTime servidor = agoraNoBanco();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$")).match(dataHora).hasMatch())
        << dataHora.toStdString();
    const QDateTime lido = QDateTime::fromString(dataHora, QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    // whole seconds: the second `antes` fell in
    EXPECT_GE(lido, antes.addMSecs(-antes.time().msec())) << dataHora.toStdString();
    EXPECT_LE(lido, servidor) << dataHora.toStdString();
    EXPECT_EQ(TNEGLoja::vdata_banco(), Datas::texto(servidor.date()));

    semBanco();
    EXPECT_THROW(TNEGLoja::vHora_banco(), ErroBanco);
}

TEST_F(BdLojaRelogio, SalvaLogEventosComAHoraFixaETextosCortados)
{
    relogioEm(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    salvaEvento(QStringLiteral("Inclusão de pré-venda com itens reservados de outras lojas da rede"));

    Consulta q(db());
    q.sql(QStringLiteral("SELECT * FROM LogEventos")).exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.dataHora(QStringLiteral("dtEvento")), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    EXPECT_EQ(q.texto(QStringLiteral("hrEvento")), QStringLiteral("14:07:09"));
    EXPECT_EQ(q.texto(QStringLiteral("dsEvento")), QStringLiteral("Inclusão de pré-venda com itens reservados de outr"));
    EXPECT_EQ(q.texto(QStringLiteral("dsLancamento")), QStringLiteral("123456789012"));
    EXPECT_EQ(q.texto(QStringLiteral("dsDocumento")), QStringLiteral("Vesk Vizeruv"));
    EXPECT_EQ(q.moeda(QStringLiteral("vlValor")), Moeda::deTexto(QStringLiteral("123,45")));
    EXPECT_EQ(q.inteiro(QStringLiteral("cdUsuario")), 17);
    EXPECT_EQ(q.texto(QStringLiteral("cdOpcao")), QStringLiteral("16"));
    EXPECT_TRUE(q.nulo(QStringLiteral("DadosAlteracao")));
    EXPECT_FALSE(q.next());
}

// The row belongs to the caller's transaction: a second audit row refused by
// the database reaches the caller, whose rollback takes the first along;
// another workstation sees a row only once committed.
TEST_F(BdLojaRelogio, SalvaLogEventosNaTransacaoDoChamador)
{
    relogioEm(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    QSqlDatabase outra = outraConexao(QStringLiteral("outraEstacao"));
    {
        Transacao t(db());
        salvaEvento();
        EXPECT_EQ(linhas(db()), 1);
        // an area code wider than its column is refused, not cut
        EXPECT_THROW(TNEGLoja::SalvaLogEventos(QStringLiteral("x"), {}, {}, 0, 1, QStringLiteral("12345678901")), ErroBanco);
        // the window's handler rolls back
    }
    EXPECT_EQ(linhas(db()), 0);
    EXPECT_EQ(linhas(outra), 0);

    Transacao t(db());
    salvaEvento();
    EXPECT_EQ(linhas(outra), 0);
    t.commit();
    EXPECT_EQ(linhas(outra), 1);
}

}  // namespace
