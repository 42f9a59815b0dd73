// The audit trail on a real database.
#include "fixtures/BancoLoja.h"
#include "core/LogEventos.h"
#include "platform/Datas.h"
#include "platform/Erros.h"

#include <gtest/gtest.h>

namespace {

class BdLogEventos : public BancoLoja {
protected:
    int linhas() { return escalar(QStringLiteral("SELECT COUNT(*) FROM LogEventos")).toInt(); }
};

QString repete(const QString& pedaco, int vezes)
{
    QString t;
    for (int i = 0; i < vezes; ++i) t += pedaco;
    return t;
}

TEST_F(BdLogEventos, GravaOEventoComTextosCortados)
{
    const QString descricao80 = repete(QStringLiteral("Inclusão de pedido "), 5).left(80);
    const QString documento20 = QStringLiteral("12345678901234567890");
    ASSERT_EQ(descricao80.size(), 80);

    const int id = SalvaLogEventos(descricao80, QDate(2024, 3, 10), QStringLiteral("14:05:09"), documento20,
                                   documento20, 123.45, 17, QStringLiteral("16"), QStringLiteral("<dados/>"));

    Consulta q(db());
    q.sql(QStringLiteral("SELECT * FROM LogEventos WHERE idLogEventos = :id")).bind(QStringLiteral(":id"), id).exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.texto(QStringLiteral("dsEvento")), descricao80.left(50));
    EXPECT_EQ(q.texto(QStringLiteral("dsLancamento")), QStringLiteral("123456789012"));
    EXPECT_EQ(q.texto(QStringLiteral("dsDocumento")), QStringLiteral("123456789012"));
    EXPECT_EQ(q.dataHora(QStringLiteral("dtEvento")), QDateTime(QDate(2024, 3, 10), QTime(0, 0)));
    EXPECT_EQ(q.texto(QStringLiteral("hrEvento")), QStringLiteral("14:05:09"));
    EXPECT_EQ(q.moeda(QStringLiteral("vlValor")), Moeda::deTexto(QStringLiteral("123,45")));
    EXPECT_EQ(q.inteiro(QStringLiteral("cdUsuario")), 17);
    EXPECT_EQ(q.texto(QStringLiteral("cdOpcao")), QStringLiteral("16"));
    EXPECT_EQ(q.texto(QStringLiteral("DadosAlteracao")), QStringLiteral("<dados/>"));
    EXPECT_FALSE(q.next());
}

// The cut counts characters: accents and characters outside the basic plane
// stay whole, short texts unchanged.
TEST_F(BdLogEventos, CorteContaCaracteres)
{
    const QString rosto = QString::fromUtf8("\xF0\x9F\x98\x80");  // two UTF-16 units
    const struct {
        QString documento;
        QString gravado;
    } casos[] = {
        {QStringLiteral("Vesk Vizeruvo"), QStringLiteral("Vesk Vizeruv")},
        {QStringLiteral("ação"), QStringLiteral("ação")},
        {QString(), QString()},
        {repete(QStringLiteral("é"), 11) + rosto + QStringLiteral("x"), repete(QStringLiteral("é"), 11) + rosto},
        {repete(QStringLiteral("a"), 11) + rosto, repete(QStringLiteral("a"), 11) + rosto},
    };
    for (const auto& c : casos) {
        const int id = SalvaLogEventos(QStringLiteral("Teste"), QDate(2024, 1, 2), QStringLiteral("10:00:00"),
                                       c.documento, c.documento, 0, 1, QStringLiteral("1"));
        Consulta q(db());
        q.sql(QStringLiteral("SELECT dsLancamento, dsDocumento FROM LogEventos WHERE idLogEventos = :id"))
            .bind(QStringLiteral(":id"), id)
            .exec();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.texto(QStringLiteral("dsLancamento")), c.gravado) << c.documento.toStdString();
        EXPECT_EQ(q.texto(QStringLiteral("dsDocumento")), c.gravado) << c.documento.toStdString();
    }
}

TEST_F(BdLogEventos, NumerosCrescentes)
{
    const int a = SalvaLogEventos(QStringLiteral("Um"), QDate(2024, 1, 2), QStringLiteral("10:00:00"),
                                  QStringLiteral("1"), {}, 0, 1, QStringLiteral("8"));
    const int b = SalvaLogEventos(QStringLiteral("Dois"), QDate(2024, 1, 2), QStringLiteral("10:00:01"),
                                  QStringLiteral("2"), {}, 0, 1, QStringLiteral("8"));
    EXPECT_GT(a, 0);
    EXPECT_GT(b, a);
}

// The row belongs to the caller's transaction: it goes when the save is
// undone and stays when it is committed.
TEST_F(BdLogEventos, SegueATransacaoDoChamador)
{
    {
        Transacao t(db());
        SalvaLogEventos(QStringLiteral("Inclusão de pedido delivery"), QDate(2024, 1, 2), QStringLiteral("10:00:00"),
                        QStringLiteral("123"), QStringLiteral("Vesk"), 50, 1, QStringLiteral("16"));
        EXPECT_EQ(linhas(), 1);
        t.rollback();
    }
    EXPECT_EQ(linhas(), 0);
    {
        Transacao t(db());
        SalvaLogEventos(QStringLiteral("Inclusão de pedido delivery"), QDate(2024, 1, 2), QStringLiteral("10:00:00"),
                        QStringLiteral("124"), QStringLiteral("Vesk"), 50, 1, QStringLiteral("16"));
        t.commit();
    }
    EXPECT_EQ(linhas(), 1);
}

TEST_F(BdLogEventos, FalhaDoBancoChegaAoChamador)
{
    executa(db(), QStringLiteral("DROP TABLE LogEventos"));
    EXPECT_THROW(SalvaLogEventos(QStringLiteral("x"), QDate(2024, 1, 2), QStringLiteral("10:00:00"), {}, {}, 0, 1,
                                 QStringLiteral("1")),
                 ErroBanco);
}

// The store facade's writer dates the row itself, with one reading of the
// server's clock.
TEST_F(BdLogEventos, GravaComAHoraDoServidor)
{
    relogioEm(QDateTime(QDate(2024, 5, 6), QTime(13, 14, 15)));
    SalvaLogEventosHoraServidor(QStringLiteral("Impressão de boleto bancario A4. 0000123456789"),
                                QStringLiteral("0000123-B/01X"), QStringLiteral("NumeroDocumento1"), 80.5, 3,
                                QStringLiteral("14"));
    Consulta q(db());
    q.sql(QStringLiteral("SELECT * FROM LogEventos")).exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.dataHora(QStringLiteral("dtEvento")), QDateTime(QDate(2024, 5, 6), QTime(0, 0)));
    EXPECT_EQ(q.texto(QStringLiteral("hrEvento")), QStringLiteral("13:14:15"));
    EXPECT_EQ(q.texto(QStringLiteral("dsEvento")), QStringLiteral("Impressão de boleto bancario A4. 0000123456789"));
    EXPECT_EQ(q.texto(QStringLiteral("dsLancamento")), QStringLiteral("0000123-B/01"));
    EXPECT_EQ(q.texto(QStringLiteral("dsDocumento")), QStringLiteral("NumeroDocume"));
    EXPECT_EQ(q.moeda(QStringLiteral("vlValor")), Moeda::deTexto(QStringLiteral("80,50")));
    EXPECT_EQ(q.inteiro(QStringLiteral("cdUsuario")), 3);
    EXPECT_EQ(q.texto(QStringLiteral("cdOpcao")), QStringLiteral("14"));
    EXPECT_TRUE(q.nulo(QStringLiteral("DadosAlteracao")));
}

}  // namespace
