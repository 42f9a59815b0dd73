#include "domain/NegHoraEntrega.h"
#include "fixtures/BancoLoja.h"
#include "platform/Erros.h"

#include <gtest/gtest.h>

namespace {

class BdHoraEntrega : public BancoLoja {
protected:
    static THoraEntrega janela(int inicioH, int inicioM, int fimH, int fimM, int id = 0)
    {
        THoraEntrega h;
        h.id = id;
        h.hrInicial = QTime(inicioH, inicioM);
        h.hrFinal = QTime(fimH, fimM);
        return h;
    }
    static QStringList inicios(const QList<THoraEntrega>& l)
    {
        QStringList r;
        for (const THoraEntrega& h : l) r << h.hrInicial.toString("hh:mm");
        return r;
    }
    int idDoInicio(const char* hora)
    {
        return Consulta(db())
            .sql("SELECT id FROM HoraEntrega WHERE hrInicial = :h")
            .bind(":h", QTime::fromString(QString::fromLatin1(hora), "hh:mm"))
            .execEscalar()
            .toInt();
    }
};

// An order without a window reads its id as 0: the facade answers nothing
// without asking (here the database is not even there).
TEST_F(BdHoraEntrega, IdZeroOuNegativoNaoConsultaOBanco)
{
    semBanco();
    EXPECT_FALSE(TNegHoraEntrega::GetHoraEntrega(0));
    EXPECT_FALSE(TNegHoraEntrega::GetHoraEntrega(-1));
    EXPECT_THROW(TNegHoraEntrega::GetHoraEntrega(1), ErroBanco);  // a real id does ask
}

TEST_F(BdHoraEntrega, ListaPeloInicioSejaQualForOId)
{
    EXPECT_TRUE(TNegHoraEntrega::GetHorasEntregas().isEmpty());
    TNegHoraEntrega::SalvaHoraEntrega(janela(18, 30, 20, 0));
    TNegHoraEntrega::SalvaHoraEntrega(janela(9, 30, 10, 30));
    TNegHoraEntrega::SalvaHoraEntrega(janela(11, 0, 12, 0));
    const QList<THoraEntrega> lista = TNegHoraEntrega::GetHorasEntregas();
    EXPECT_EQ(inicios(lista), (QStringList{"09:30", "11:00", "18:30"}));
    ASSERT_EQ(lista.size(), 3);
    EXPECT_EQ(lista[0].hrFinal, QTime(10, 30));
    EXPECT_EQ(lista[2].hrFinal, QTime(20, 0));
    // each as read by its id, which the database gave
    EXPECT_EQ(lista[1].id, idDoInicio("11:00"));
    const auto lida = TNegHoraEntrega::GetHoraEntrega(lista[1].id);
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->hrInicial, QTime(11, 0));
    EXPECT_EQ(lida->hrFinal, QTime(12, 0));
}

TEST_F(BdHoraEntrega, SalvarNaoUsaOIdDoRegistro)
{
    TNegHoraEntrega::SalvaHoraEntrega(janela(9, 0, 10, 0));
    const int primeiro = idDoInicio("09:00");
    TNegHoraEntrega::SalvaHoraEntrega(janela(10, 0, 11, 0, primeiro));  // a copy of a listed window
    EXPECT_EQ(TNegHoraEntrega::GetHorasEntregas().size(), 2);
    EXPECT_NE(idDoInicio("10:00"), primeiro);
    EXPECT_EQ(TNegHoraEntrega::GetHoraEntrega(primeiro)->hrInicial, QTime(9, 0));
}

TEST_F(BdHoraEntrega, AlterarEExcluirSoALinhaDoId)
{
    TNegHoraEntrega::SalvaHoraEntrega(janela(11, 0, 12, 0));
    TNegHoraEntrega::SalvaHoraEntrega(janela(18, 30, 20, 0));
    const int almoco = idDoInicio("11:00");
    const int jantar = idDoInicio("18:30");

    TNegHoraEntrega::AlteraHoraEntrega(janela(11, 30, 13, 15, almoco));
    const auto alterada = TNegHoraEntrega::GetHoraEntrega(almoco);
    ASSERT_TRUE(alterada);
    EXPECT_EQ(alterada->hrInicial, QTime(11, 30));
    EXPECT_EQ(alterada->hrFinal, QTime(13, 15));
    EXPECT_EQ(TNegHoraEntrega::GetHoraEntrega(jantar)->hrInicial, QTime(18, 30));

    TNegHoraEntrega::ExcluirHoraEntrega(almoco);
    EXPECT_FALSE(TNegHoraEntrega::GetHoraEntrega(almoco));
    EXPECT_EQ(inicios(TNegHoraEntrega::GetHorasEntregas()), QStringList{"18:30"});
}

// The operations join the caller's transaction: a failure further on undoes
// what they wrote, and the database's failure reaches the caller unchanged.
TEST_F(BdHoraEntrega, FalhaDentroDaTransacaoDesfazTudo)
{
    TNegHoraEntrega::SalvaHoraEntrega(janela(11, 0, 12, 0));
    const int almoco = idDoInicio("11:00");
    {
        Transacao t(db());
        TNegHoraEntrega::SalvaHoraEntrega(janela(18, 30, 20, 0));
        TNegHoraEntrega::AlteraHoraEntrega(janela(10, 0, 11, 0, almoco));
        executa(db(), QStringLiteral("ALTER TABLE HoraEntrega RENAME TO HoraEntregaAntiga"));
        EXPECT_THROW(TNegHoraEntrega::ExcluirHoraEntrega(almoco), ErroBanco);
    }
    EXPECT_FALSE(Transacao::emCurso(db()));
    const QList<THoraEntrega> lista = TNegHoraEntrega::GetHorasEntregas();
    EXPECT_EQ(inicios(lista), QStringList{"11:00"});
}

// Another workstation's window still being saved is not seen, and does not
// hold this one up; once committed, both are listed with distinct ids.
TEST_F(BdHoraEntrega, OutraEstacaoSalvandoAoMesmoTempo)
{
    TNegHoraEntrega::SalvaHoraEntrega(janela(11, 0, 12, 0));
    QSqlDatabase outra = outraConexao(QStringLiteral("estacaoB"));
    {
        Transacao t(outra);
        Consulta(outra).sql("INSERT INTO HoraEntrega (hrInicial, hrFinal) VALUES ('18:30:00', '20:00:00')").exec();
        EXPECT_EQ(inicios(TNegHoraEntrega::GetHorasEntregas()), QStringList{"11:00"});
        t.commit();
    }
    const QList<THoraEntrega> lista = TNegHoraEntrega::GetHorasEntregas();
    EXPECT_EQ(inicios(lista), (QStringList{"11:00", "18:30"}));
    ASSERT_EQ(lista.size(), 2);
    EXPECT_NE(lista[0].id, lista[1].id);
}

}  // namespace
