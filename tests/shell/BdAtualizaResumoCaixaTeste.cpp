// The closing rows' operator-and-day key made unique on a database made
// while it was not: repeated closings of an older program are kept aside,
// never lost, and the start goes on.
#include "BancoAntigo.h"
#include "platform/Erros.h"
#include "platform/Moeda.h"
#include "schema/EsquemaBase.h"
#include "shell/AtualizaBancoResumoCaixa.h"

#include <gtest/gtest.h>

namespace {

const QDate kDiaResumo(2026, 3, 9);

class BdAtualizaResumoCaixa : public BdAtualizaBanco {
protected:
    // The closing table as the base schema declares it, but with the key
    // not unique, and a column of the older program besides.
    void criaResumoAntigo()
    {
        const QVector<Tabela> base = EsquemaBase::tabelas();
        Tabela t = *std::find_if(base.begin(), base.end(), [](const Tabela& b) { return b.nome == s("ResumoCaixa"); });
        ASSERT_EQ(t.indices.size(), 1);
        ASSERT_TRUE(t.indices[0].unico);
        t.indices[0].unico = false;
        t.colunas << Col::texto(s("dsObsAntiga"), 20);
        criaTabelas(db(), {t});
    }
    // Answers the closing's key.
    int resumo(int operador, const QDate& dia, int recebido, const char* obs = "")
    {
        return Consulta(db())
            .sql(s("INSERT INTO ResumoCaixa (cdPessoa, dtResumo, VlDinCaixa, VlChequeCaixa, VlRecbDin, VlRecbCheque, "
                   "dsObsAntiga) VALUES (:p, :d, 10, 0, :r, 0, :o) RETURNING cdResumo"))
            .bind(s(":p"), operador)
            .bind(s(":d"), dia)
            .bind(s(":r"), recebido)
            .bind(s(":o"), QString::fromLatin1(obs))
            .execEscalar()
            .toInt();
    }
    // "key:received:note" of each row of a table, by key.
    QStringList linhas(const QString& tabela)
    {
        Consulta q(db());
        q.sql(QStringLiteral("SELECT cdResumo, VlRecbDin, dsObsAntiga FROM %1 ORDER BY cdResumo").arg(tabela)).exec();
        QStringList r;
        while (q.next())
            r << QStringLiteral("%1:%2:%3")
                     .arg(q.inteiro(s("cdResumo")))
                     .arg(q.moeda(s("VlRecbDin")).formata())
                     .arg(q.texto(s("dsObsAntiga")));
        return r;
    }
};

}  // namespace

TEST_F(BdAtualizaResumoCaixa, ResumosRepetidosFicamGuardadosEAChaveFicaUnica)
{
    criaTabelas(db(), layoutAntigo(true));
    criaResumoAntigo();
    const int primeiro = resumo(7, kDiaResumo, 100, "primeiro");
    const int segundo = resumo(7, kDiaResumo, 90, "segundo");
    const int outroDia = resumo(7, kDiaResumo.addDays(1), 80);
    const int terceiro = resumo(7, kDiaResumo, 70, "terceiro");
    const int outroOperador = resumo(8, kDiaResumo, 60);

    EXPECT_GT(atualiza(), 0);

    EXPECT_TRUE(Esquema::indiceUnico(db(), s("IX_ResumoCaixa_PessoaData")));
    // the first closing of the day stays; the other two are kept whole, with their keys
    EXPECT_EQ(linhas(s("ResumoCaixa")), (QStringList{QStringLiteral("%1:100,00:primeiro").arg(primeiro),
                                                     QStringLiteral("%1:80,00:").arg(outroDia),
                                                     QStringLiteral("%1:60,00:").arg(outroOperador)}));
    EXPECT_EQ(linhas(AtualizaBanco::tabelaResumosRepetidos()),
              (QStringList{QStringLiteral("%1:90,00:segundo").arg(segundo),
                           QStringLiteral("%1:70,00:terceiro").arg(terceiro)}));
    Consulta dia(db());
    dia.sql(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE cdPessoa = 7 AND dtResumo = :d AND VlDinCaixa = 10")
                .arg(AtualizaBanco::tabelaResumosRepetidos()))
        .bind(s(":d"), kDiaResumo);
    EXPECT_EQ(dia.execEscalar().toInt(), 2);
    // the key now refuses a second closing of the day
    EXPECT_THROW(resumo(7, kDiaResumo, 1), ErroBanco);
    EXPECT_EQ(atualiza(), 0);
}

TEST_F(BdAtualizaResumoCaixa, SemRepetidosNadaSeGuardaAParte)
{
    criaResumoAntigo();
    resumo(7, kDiaResumo, 100);
    resumo(8, kDiaResumo, 90);
    EXPECT_EQ(AtualizaBanco::executaPassos(db(), {AtualizaBanco::resumoCaixaUnico()}), 1);
    EXPECT_TRUE(Esquema::indiceUnico(db(), s("IX_ResumoCaixa_PessoaData")));
    EXPECT_FALSE(Esquema::tabelaExiste(db(), AtualizaBanco::tabelaResumosRepetidos()));
    EXPECT_EQ(linhas(s("ResumoCaixa")).size(), 2);
}

// A database without the table, or made by the base schema, has nothing to do.
TEST_F(BdAtualizaResumoCaixa, BancoSemATabelaOuNovoNaoRodaOPasso)
{
    EXPECT_FALSE(AtualizaBanco::resumoCaixaUnico().necessario(db()));
    EsquemaBase::cria(db());
    EXPECT_FALSE(AtualizaBanco::resumoCaixaUnico().necessario(db()));
}

// The table kept aside from an earlier upgrade takes the repeated closings of
// a later one in the columns it has; a failure on the way moves nothing, and
// the next start does the whole step.
TEST_F(BdAtualizaResumoCaixa, TabelaAParteDeAntesRecebeOsNovosEUmaFalhaNaoMoveNada)
{
    criaResumoAntigo();
    executa(db(), QStringLiteral("CREATE TABLE %1 (cdResumo INTEGER, VlRecbDin NUMERIC(19,4), dsObsAntiga VARCHAR(20), "
                                 "cdObrigatorio INTEGER NOT NULL)")
                      .arg(AtualizaBanco::tabelaResumosRepetidos()));
    const int primeiro = resumo(7, kDiaResumo, 100, "primeiro");
    const int segundo = resumo(7, kDiaResumo, 90, "segundo");

    EXPECT_THROW(AtualizaBanco::executaPassos(db(), {AtualizaBanco::resumoCaixaUnico()}), ErroBanco);
    EXPECT_EQ(linhas(s("ResumoCaixa")).size(), 2);
    EXPECT_TRUE(linhas(AtualizaBanco::tabelaResumosRepetidos()).isEmpty());
    EXPECT_TRUE(Esquema::indiceExiste(db(), s("IX_ResumoCaixa_PessoaData")));
    EXPECT_FALSE(Esquema::indiceUnico(db(), s("IX_ResumoCaixa_PessoaData")));

    executa(db(), QStringLiteral("ALTER TABLE %1 DROP COLUMN cdObrigatorio").arg(AtualizaBanco::tabelaResumosRepetidos()));
    EXPECT_EQ(AtualizaBanco::executaPassos(db(), {AtualizaBanco::resumoCaixaUnico()}), 1);
    EXPECT_EQ(linhas(s("ResumoCaixa")), (QStringList{QStringLiteral("%1:100,00:primeiro").arg(primeiro)}));
    EXPECT_EQ(linhas(AtualizaBanco::tabelaResumosRepetidos()),
              (QStringList{QStringLiteral("%1:90,00:segundo").arg(segundo)}));
}
