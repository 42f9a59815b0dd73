// The calendar, store and stock routines, on a new shop's database.
#include "fixtures/BancoLoja.h"
#include "core/RotinasLoja.h"
#include "platform/Erros.h"

#include <gtest/gtest.h>

namespace {

class BdRotinasLoja : public BancoLoja {};

TEST_F(BdRotinasLoja, FeriadosFixos)
{
    const struct {
        QDate dia;
        bool feriado;
    } casos[] = {
        {QDate(1990, 9, 7), true},   {QDate(2024, 9, 7), true},   {QDate(2031, 9, 7), true},
        {QDate(2024, 1, 1), true},   {QDate(2024, 4, 21), true},  {QDate(2024, 5, 1), true},
        {QDate(2024, 10, 12), true}, {QDate(2024, 11, 2), true},  {QDate(2024, 11, 15), true},
        {QDate(2024, 12, 25), true}, {QDate(2024, 2, 13), false},  // Carnival
        {QDate(2024, 12, 24), false}, {QDate(2024, 7, 9), false}, {QDate(), false},
    };
    for (const auto& c : casos) EXPECT_EQ(EhFeriadoFixo(c.dia), c.feriado) << c.dia.toString().toStdString();
}

TEST_F(BdRotinasLoja, DiaDaSemanaPorExtenso)
{
    // 10/03/2024 is a Sunday
    const char* semana[] = {"domingo", "segunda", "terca", "quarta", "quinta", "sexta", "sabado"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(DiaDaSemanaExtenso(QDate(2024, 3, 10).addDays(i)), QString::fromLatin1(semana[i]));
    EXPECT_EQ(DiaDaSemanaExtenso(QDate(1999, 12, 26)), QStringLiteral("domingo"));
}

TEST_F(BdRotinasLoja, TurnoDoOperadorNoDia)
{
    const struct {
        int operador, turno;
        const char* dia;
    } aberturas[] = {{5, 1, "2024-03-10"}, {5, 2, "2024-03-10"}, {5, 3, "2024-03-09"}, {6, 4, "2024-03-10"}};
    for (const auto& a : aberturas) {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO AbreCupom (cdPessoa, cdTurno, dsStatus, dtCaixa) VALUES (:p, :t, 'A', :d)"))
            .bind(QStringLiteral(":p"), a.operador)
            .bind(QStringLiteral(":t"), a.turno)
            .bind(QStringLiteral(":d"), QDate::fromString(QString::fromLatin1(a.dia), Qt::ISODate))
            .exec();
    }
    const struct {
        const char* operador;
        const char* dia;
        const char* turno;
    } casos[] = {
        {"5", "10/03/2024", "2"},   // shifts 1 and 2 that day: the last one
        {"5", "11/03/2024", "1"},   // no opening that day
        {"7", "10/03/2024", "1"},   // an operator who never opened
        {"6", "10/03/2024", "4"},
        {"5", "09/03/2024", "3"},
        {"", "10/03/2024", ""},     // what the server could not convert answers nothing
        {"5", "31/02/2024", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TurnoAtualOperador(QString::fromLatin1(c.operador), QString::fromLatin1(c.dia)),
                  QString::fromLatin1(c.turno))
            << c.operador << " " << c.dia;
}

TEST_F(BdRotinasLoja, TurnoSemNumeroNaoEncobreOUltimoNosDoisBancos)
{
    // An opening without a shift number is below every number, as on the
    // shop's older database: the last numbered shift of the day is the
    // answer on both engines (PostgreSQL would put the NULL first).
    sql(QStringLiteral("INSERT INTO AbreCupom (cdPessoa, cdTurno, dsStatus, dtCaixa) VALUES (5, 2, 'A', '2024-03-10')"));
    sql(QStringLiteral("INSERT INTO AbreCupom (cdPessoa, cdTurno, dsStatus, dtCaixa) VALUES (5, NULL, 'A', '2024-03-10')"));
    EXPECT_EQ(TurnoAtualOperador(QStringLiteral("5"), QStringLiteral("10/03/2024")), QStringLiteral("2"));
    // only an opening without a number that day: no shift to tell, on both
    // engines (PostgreSQL would read the missing number as "0")
    sql(QStringLiteral("INSERT INTO AbreCupom (cdPessoa, cdTurno, dsStatus, dtCaixa) VALUES (5, NULL, 'A', '2024-03-11')"));
    EXPECT_EQ(TurnoAtualOperador(QStringLiteral("5"), QStringLiteral("11/03/2024")), QString());
}

TEST_F(BdRotinasLoja, TurnoComErroDoBancoNaoLevanta)
{
    executa(db(), QStringLiteral("DROP TABLE AbreCupom"));
    EXPECT_EQ(TurnoAtualOperador(QStringLiteral("5"), QStringLiteral("10/03/2024")), QString());
}

// Invoices of the server's current month, issued (status C, by issue date) or
// received (status D, by entry date); the month is the server's, not the
// workstation's.
TEST_F(BdRotinasLoja, NotaFiscalNoMes)
{
    sql(QStringLiteral("INSERT INTO TpLancto (cdTipo, dsCusto, dsStatus) VALUES (1, 'VENDAS', 'C')"));
    sql(QStringLiteral("INSERT INTO TpLancto (cdTipo, dsCusto, dsStatus) VALUES (2, 'COMPRAS', 'D')"));
    relogioEm(QDateTime(QDate(2024, 3, 15), QTime(10, 0, 0)));
    const struct {
        int pessoa, tipo;
        const char* modelo;
        QDate emissao, entrada;
        bool conta;
    } casos[] = {
        {7, 1, "55", QDate(2024, 2, 29), QDate(2024, 2, 29), false},  // previous month
        {7, 1, "55", QDate(2024, 3, 1), QDate(2024, 3, 1), true},
        {7, 1, "65", QDate(2024, 3, 31), QDate(2024, 4, 2), true},
        {7, 1, "55", QDate(2024, 4, 1), QDate(2024, 3, 10), false},   // issued: the entry date does not count
        {7, 1, "01", QDate(2024, 3, 10), QDate(2024, 3, 10), false},  // not an electronic invoice
        {7, 2, "55", QDate(2024, 2, 20), QDate(2024, 3, 2), true},    // received this month
        {7, 2, "55", QDate(2024, 3, 5), QDate(2024, 2, 28), false},   // received last month
        {8, 1, "55", QDate(2024, 3, 10), QDate(2024, 3, 10), false},  // another person's
    };
    for (const auto& c : casos) {
        sql(QStringLiteral("DELETE FROM Lancto"));
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, cdTipo, dsModelo, dtEmissao, "
                                "Dt_Efefiva_E_S) VALUES ('000123', :p, 'E', :t, :m, :e, :s)"))
            .bind(QStringLiteral(":p"), c.pessoa)
            .bind(QStringLiteral(":t"), c.tipo)
            .bind(QStringLiteral(":m"), QString::fromLatin1(c.modelo))
            .bind(QStringLiteral(":e"), c.emissao)
            .bind(QStringLiteral(":s"), c.entrada)
            .exec();
        EXPECT_EQ(PossuiNotaFiscalNoMes(7), c.conta)
            << c.tipo << " " << c.modelo << " " << c.emissao.toString().toStdString();
    }
}

}  // namespace
