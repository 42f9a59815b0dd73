// The base tables of the core, domain and order subsystems, created on a real
// database (SQLite and PostgreSQL).
#include "fixtures/BancoLoja.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"
#include "platform/Esquema.h"
#include "platform/Transacao.h"
#include "schema/EsquemaBase.h"
#include "fixtures/Layouts.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// Gives the tests two shortcuts for statements without parameters: sql runs one for its effect,
// escalar returns the single value it answers. Tests that bind values use Consulta directly.
class BdTabelas : public BancoLoja {
protected:
    void SetUp() override
    {
        BancoLoja::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
    }
    void sql(const QString& texto) { Consulta(db()).sql(texto).exec(); }
    QVariant escalar(const QString& texto) { return Consulta(db()).sql(texto).execEscalar(); }
};

TEST_F(BdTabelas, TabelasComAsColunasDosLayouts)
{
    for (const Layout& l : layoutsNucleoDominioPedidos() + layoutsRetaguarda()) {
        // Stops the test when a table is absent, as the column checks after it would only repeat
        // the same failure.
        ASSERT_TRUE(Esquema::tabelaExiste(db(), l.tabela)) << l.tabela.toStdString();
        const QStringList criadas = Esquema::colunas(db(), l.tabela);
        // The names from the database are compared in lower case, so each layout name is lowered
        // before the search.
        for (const QString& c : l.colunas)
            EXPECT_TRUE(criadas.contains(c.toLower())) << l.tabela.toStdString() << "." << c.toStdString();
        // Finding each layout column shows that none is lacking; equal counts then show that the
        // table has no extra ones. A column added to a table must be added to its layout too.
        EXPECT_EQ(criadas.size(), l.colunas.size()) << l.tabela.toStdString();
    }
    for (const char* i : {"IX_Orcamento_dtEmissao", "IX_Caixa_dtData", "IX_Lancto_dtEmissao", "IX_IteLcto_Documento",
                          "IX_Parcela_Documento", "IX_Municipio_DSMUNICIPIO", "IX_Orcamento_dtEntregaPrevista"})
        EXPECT_TRUE(Esquema::indiceExiste(db(), QString::fromLatin1(i))) << i;
    // a second run finds everything in place and changes nothing
    Transacao t(db());
    EXPECT_NO_THROW(EsquemaBase::cria(db()));
    t.commit();
}

// SIMILAR is reserved by PostgreSQL: the table exists as "similar", and a
// statement that writes the name that way works on both engines.
TEST_F(BdTabelas, SimilarComNomeEntreAspas)
{
    // The name is asked for in capitals although the table is stored in lower case, so the lookup
    // has to ignore case.
    EXPECT_TRUE(Esquema::tabelaExiste(db(), QStringLiteral("SIMILAR")));
    // Only the table name is quoted. Column names stay unquoted, so capitals here and small
    // letters in the next insert reach the same columns.
    sql(QStringLiteral("INSERT INTO \"similar\" (CDPRODUTO, CDSIMILAR) VALUES (10, 20)"));
    sql(QStringLiteral("INSERT INTO \"similar\" (cdproduto, cdsimilar) VALUES (30, 10)"));
    Consulta q(db());
    // :p appears twice and is bound once; the one value has to serve both places. With 10, the row
    // 10-20 matches by CDPRODUTO and 30-10 by CDSIMILAR, so losing either side would drop a pair.
    q.sql(QStringLiteral("SELECT S.CDPRODUTO, S.CDSIMILAR FROM \"similar\" S "
                         "WHERE S.CDSIMILAR = :p OR S.CDPRODUTO = :p ORDER BY S.CDPRODUTO"))
        .bind(QStringLiteral(":p"), 10)
        .exec();
    QStringList pares;
    while (q.next()) pares << QStringLiteral("%1-%2").arg(q.inteiro(QStringLiteral("CDPRODUTO"))).arg(q.inteiro(QStringLiteral("CDSIMILAR")));
    EXPECT_EQ(pares, (QStringList{QStringLiteral("10-20"), QStringLiteral("30-10")}));
}

TEST_F(BdTabelas, ChavesRecusamRepetidos)
{
    // Each case fixes the extent of a key from both sides. outroAceito changes one key column and
    // must go in, so the key is no narrower; repetido keeps the key and must fail, in most cases
    // with another value outside it. For IteTamanhoPizza, size 2 of product 7 is accepted, while
    // size 1 again is refused even at 35.00 instead of 30.00.
    const struct {
        const char* primeiro;
        const char* outroAceito;  // same table, differs in one key column
        const char* repetido;
    } casos[] = {
        {"INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus) VALUES ('000010', 5, 'F')",
         "INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus) VALUES ('000010', 5, 'V')",
         "INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus) VALUES ('000010', 5, 'F')"},
        {"INSERT INTO IteTamanhoPizza (cdTamanhoPizza, cdProduto, vlTamanhoPreco) VALUES (1, 7, 30.00)",
         "INSERT INTO IteTamanhoPizza (cdTamanhoPizza, cdProduto, vlTamanhoPreco) VALUES (2, 7, 40.00)",
         "INSERT INTO IteTamanhoPizza (cdTamanhoPizza, cdProduto, vlTamanhoPreco) VALUES (1, 7, 35.00)"},
        {"INSERT INTO IteOrcamento (nrOrcamento, cdIteLcto, cdProduto) VALUES (1, 1, 7)",
         "INSERT INTO IteOrcamento (nrOrcamento, cdIteLcto, cdProduto) VALUES (1, 2, 7)",
         "INSERT INTO IteOrcamento (nrOrcamento, cdIteLcto, cdProduto) VALUES (1, 1, 8)"},
        {"INSERT INTO Banco (cdBanco, ContaCorrente, nmBanco) VALUES (1, '12345', 'BANCO')",
         "INSERT INTO Banco (cdBanco, ContaCorrente, nmBanco) VALUES (1, '67890', 'BANCO')",
         "INSERT INTO Banco (cdBanco, ContaCorrente, nmBanco) VALUES (1, '12345', 'OUTRO')"},
        {"INSERT INTO alteracaoPreco (cdProduto, vlPrecoVarejoAntigo) VALUES (7, 1)",
         "INSERT INTO alteracaoPreco (cdProduto, vlPrecoVarejoAntigo) VALUES (8, 1)",
         "INSERT INTO alteracaoPreco (cdProduto, vlPrecoAtacadoAntigo) VALUES (7, 2)"},
    };
    // The order counts: primeiro has to be stored before repetido can clash with it.
    for (const auto& c : casos) {
        EXPECT_NO_THROW(sql(QString::fromLatin1(c.primeiro))) << c.primeiro;
        EXPECT_NO_THROW(sql(QString::fromLatin1(c.outroAceito))) << c.outroAceito;
        EXPECT_THROW(sql(QString::fromLatin1(c.repetido)), ErroBanco) << c.repetido;
    }
    // a settlement cancelled and made again writes its instalments a second time
    for (int i = 0; i < 2; ++i)
        EXPECT_NO_THROW(sql(QStringLiteral("INSERT INTO Parcela (dsLancamento, cdPessoa, dsStatus, nrParcelas, vlValor) "
                                           "VALUES ('000010', 5, 'F', 1, 10)")));
}

TEST_F(BdTabelas, ProgramasCorvaneSemListaDeColunas)
{
    // The length is passed because the third byte is zero, where a constructor without it would
    // stop reading. The bytes are not valid text either, so they come back equal only if the
    // column keeps them as binary.
    const QByteArray exe("MZ\x00\x01\xff binario", 12);
    // Without a column list the values fill the columns in the order of the table, so moving a
    // column would put them in the wrong place. The literal 1 lands in Flag, as the last check
    // confirms.
    Consulta(db())
        .sql(QStringLiteral("INSERT INTO ProgramasCorvane VALUES(:cdSistema,:nrVersao,:dsBinary,1)"))
        .bind(QStringLiteral(":cdSistema"), 14)
        .bind(QStringLiteral(":nrVersao"), QStringLiteral("2.1.0.5"))
        .bind(QStringLiteral(":dsBinary"), QVariant(exe))
        .exec();
    Consulta q(db());
    q.sql(QStringLiteral("SELECT nrVersao, dsBinary, Flag FROM ProgramasCorvane WHERE cdSistema = 14")).exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.texto(QStringLiteral("nrVersao")), QStringLiteral("2.1.0.5"));
    EXPECT_EQ(q.valor(QStringLiteral("dsBinary")).toByteArray(), exe);
    EXPECT_EQ(q.inteiro(QStringLiteral("Flag")), 1);
}

TEST_F(BdTabelas, IdentidadesVoltamNoInsert)
{
    const struct {
        const char* insert;
    } casos[] = {
        {"INSERT INTO LogEventos (dsEvento, vlValor, cdUsuario) VALUES ('teste', 0, 1) RETURNING idLogEventos"},
        {"INSERT INTO Recibo (cdPessoa, vlValor) VALUES (3, 10) RETURNING idRecibo"},
        {"INSERT INTO Caixa (dsLancamento, vlValor) VALUES ('000001', 10) RETURNING cdCaixa"},
        {"INSERT INTO HoraEntrega (hrInicial, hrFinal) VALUES ('11:00:00', '14:00:00') RETURNING id"},
        {"INSERT INTO Fator (dsFator, vlFator) VALUES ('Padrão', 1) RETURNING idFator"},
    };
    // Each insert runs twice with the same values. The first key must be above zero and the second
    // above the first, so neither a missing identity nor a repeated one gets through.
    for (const auto& c : casos) {
        const qint64 a = escalar(QString::fromUtf8(c.insert)).toLongLong();
        const qint64 b = escalar(QString::fromUtf8(c.insert)).toLongLong();
        EXPECT_GT(a, 0) << c.insert;
        EXPECT_GT(b, a) << c.insert;
    }
}

// Quantities are exact decimals: ROUND(x, 3) of the stock statements runs on
// both engines, and money keeps its four places.
TEST_F(BdTabelas, QuantidadesEValoresExatos)
{
    // 10 - 1.23456 is 8.76544, which ROUND to three places turns into 8.765. PostgreSQL has the
    // two-argument ROUND for numeric only, so a floating-point quantity column would make the
    // update fail there.
    sql(QStringLiteral("INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, cdProduto, nrQtd, vlUnitario) "
                       "VALUES ('000001', 1, 'V', 7, 10, 0)"));
    Consulta(db())
        .sql(QStringLiteral("UPDATE IteLcto SET nrQtd = ROUND(nrQtd - :q, 3) WHERE cdProduto = 7"))
        .bind(QStringLiteral(":q"), 1.23456)
        .exec();
    EXPECT_EQ(Moeda::deVariant(escalar(QStringLiteral("SELECT nrQtd FROM IteLcto WHERE cdProduto = 7"))),
              Moeda::deSql(QStringLiteral("8.765")));

    // All four decimal places are used, so a column of smaller scale would change the amount.
    const Moeda v = Moeda::deSql(QStringLiteral("1234.5678"));
    Consulta(db())
        .sql(QStringLiteral("INSERT INTO Caixa (dsLancamento, dtData, vlValor, dsDeb_Cred) VALUES ('000002', :d, :v, 'C')"))
        .bind(QStringLiteral(":d"), QDate(2025, 3, 1))
        .bind(QStringLiteral(":v"), v)
        .exec();
    Consulta q(db());
    // BETWEEN includes both ends, so the same day given twice selects that day. One row falls in
    // it and the sum must equal the amount stored, with no rounding added by SUM.
    q.sql(QStringLiteral("SELECT SUM(vlValor) AS total FROM Caixa WHERE dtData BETWEEN :a AND :b"))
        .bind(QStringLiteral(":a"), QDate(2025, 3, 1))
        .bind(QStringLiteral(":b"), QDate(2025, 3, 1))
        .exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.moeda(QStringLiteral("total")), v);
}

TEST_F(BdTabelas, SequencialComecaDoZero)
{
    // Only the key is given, so the counters start from their defaults. nrPedidos must begin at 0
    // and not null: null + 1 stays null and the first number would not be 1.
    sql(QStringLiteral("INSERT INTO Sequencial (cdCodigo) VALUES (1)"));
    EXPECT_EQ(escalar(QStringLiteral("UPDATE Sequencial SET nrPedidos = nrPedidos + 1 WHERE cdCodigo = 1 "
                                     "RETURNING nrPedidos")).toInt(), 1);
    EXPECT_EQ(escalar(QStringLiteral("UPDATE Sequencial SET nrTef = nrTef + 1 WHERE cdCodigo = 1 RETURNING nrTef")).toInt(), 1);
    // Not every counter has a default: nrFabRacao stays null until something writes it, and nrNota
    // already stands at 1 with no update.
    EXPECT_TRUE(escalar(QStringLiteral("SELECT nrFabRacao FROM Sequencial WHERE cdCodigo = 1")).isNull());
    EXPECT_EQ(escalar(QStringLiteral("SELECT nrNota FROM Sequencial WHERE cdCodigo = 1")).toInt(), 1);
}

}  // namespace
