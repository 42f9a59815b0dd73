// The back-office tables (payment, cash, users and configuration,
// registrations, products) made on a real database, SQLite and PostgreSQL.
#include "fixtures/BancoLoja.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"
#include "platform/Esquema.h"
#include "platform/Transacao.h"
#include "schema/CatalogoPermissoes.h"
#include "schema/EsquemaBase.h"

#include <gtest/gtest.h>

namespace {

// Adds no rows to what BancoLoja prepares, so each test inserts the ones it reads.
class BdTabelasRetaguarda : public BancoLoja {
protected:
    void SetUp() override
    {
        BancoLoja::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
    }
};

// Every index a descriptor declares is made, on both engines.
TEST_F(BdTabelasRetaguarda, IndicesDeclaradosExistem)
{
    // Counts the indexes checked. With no table or index declared the loops would run zero times
    // and the test would pass without checking anything; the last expectation prevents that.
    int n = 0;
    for (const Tabela& t : EsquemaBase::tabelas())
        for (const Indice& i : t.indices) {
            EXPECT_TRUE(Esquema::indiceExiste(db(), i.nome)) << i.nome.toStdString();
            ++n;
        }
    EXPECT_GT(n, 0);
}

// A new shop's configuration row, inserted with its key alone, reads as the
// configuration window shows an empty row.
TEST_F(BdTabelasRetaguarda, ConfiguracaoNovaTemOsValoresDaJanela)
{
    // Only the key is given, so each value read below comes from the column's own default, or is
    // null where it has none.
    Consulta(db()).sql(QStringLiteral("INSERT INTO Configuracao (cdConfiguracao) VALUES (1)")).exec();
    Consulta q(db());
    q.sql(QStringLiteral("SELECT * FROM Configuracao WHERE cdConfiguracao = 1")).exec();
    ASSERT_TRUE(q.next());

    // Defaults of the text columns. A changed default in the table's declaration has to be changed
    // here too, to the letter, including the trailing separator of memoMensOS.
    const struct {
        const char* coluna;
        const char* texto;
    } textos[] = {
        {"dsMenPromocional", "Digite aqui uma mensagem promocional"},
        {"dsPrazoOrcamento", "15 Dias"},
        {"campo_20", "Digite uma mensagem para os vendedores visualizarem na tela da Pré-venda"},
        {"memoMensOS",
         "O aparelho será entregue com a apresentação deste formulário | "
         "Período de atendimento: exclusivamente em horário comercial | "},
        {"dsMudaPreco", "N"}, {"Campo_4", "N"}, {"Campo_5", "S"}, {"tpEmpresa", "N"}, {"campo_8", "O"},
        {"Campo_6", "0"}, {"Campo_10", "N"}, {"Campo_11", "0"}, {"Campo_14", "1"}, {"Campo_55", ""},
        {"Campo_27", "S"}, {"Campo_7", "S"}, {"Campo_16", "0"}, {"Campo_9", "D"}, {"ImpPreVenda", "2"},
        {"dsExibirDescItensOS", "0"}, {"DescontoOS", "S"}, {"Campo_50", "P"}, {"Campo_39", "0"},
        {"tipoEnvioNFC", "4"}, {"Campo_38", "0"}, {"WebService", "SVRS"}, {"campo_52", "N"}, {"campo_25", "N"},
    };
    for (const auto& t : textos) {
        // Null is tested apart from the text, so a column that lost its default is reported as
        // such. Column names are plain ASCII and go through fromLatin1, while the texts hold
        // accents, as in "Pré-venda", and need fromUtf8.
        EXPECT_FALSE(q.nulo(QString::fromLatin1(t.coluna))) << t.coluna;
        EXPECT_EQ(q.texto(QString::fromLatin1(t.coluna)), QString::fromUtf8(t.texto)) << t.coluna;
    }

    // Numbers are written as text and parsed by Moeda::deSql, so 0.33 is compared as a decimal and
    // not through a binary double. The switches are read the same way, as 1 or 0.
    const struct {
        const char* coluna;
        const char* valor;
    } numeros[] = {
        {"dsDiasAtrazo", "3"}, {"dsPorcDesconto", "1"}, {"nrJurosDia", "0.33"}, {"dsDesativaCliente", "360"},
        {"nrLimiteCredito", "300"}, {"AliqISS", "5"}, {"NrOutrosImpostos", "0"}, {"nrMaxQtd", "100"},
        {"Campo_12", "5"}, {"DiasOrcamento", "1825"}, {"nrPrintsPrevenda", "1"}, {"nrPgCartao12Vezes", "0"},
        {"nrGarantiaPecas", "30"}, {"nrGarantiaServicos", "60"}, {"nrRetornoLigacao", "30"}, {"nrQtdViaTef", "2"},
        {"CasasQtd", "2"}, {"CasasPreco", "2"}, {"nrSegundos", "5"}, {"campo_44", "1"}, {"nrVersaoBanco", "0"},
        // switches: on, and some of the many that start off
        {"boAtacarejo", "1"}, {"ValidarEstoqueZeradoOS", "1"}, {"livraria", "0"}, {"UsaVeskDelivery", "0"},
        {"CobrarServico", "0"}, {"imprimirRequisicao40Colunas", "0"},
    };
    for (const auto& n : numeros)
        EXPECT_EQ(q.moeda(QString::fromLatin1(n.coluna)), Moeda::deSql(QString::fromLatin1(n.valor))) << n.coluna;

    // no value: the boxes stored as "S" or nothing, and the choices with no
    // design item
    for (const char* c : {"dsBloqEstqNegativo", "dsBloqAtrazo", "dsBloqLimite", "dsChequeDev", "dsOcultaReferencia",
                          "dsImprimePedido", "Campo_15", "Campo_17", "Campo_13", "Campo_37", "Campo_49", "idToken",
                          "indPresenca", "cdServico", "qtdCopiaDelivery", "nmEmpresa", "LogoMarca"})
        EXPECT_TRUE(q.nulo(QString::fromLatin1(c))) << c;
    // The single row was consumed by the first next, so a second one has nothing to return.
    EXPECT_FALSE(q.next());

    // the key keeps the row single
    EXPECT_THROW(Consulta(db()).sql(QStringLiteral("INSERT INTO Configuracao (cdConfiguracao) VALUES (1)")).exec(),
                 ErroBanco);
}

TEST_F(BdTabelasRetaguarda, ProdutoGuardaValoresExatos)
{
    // The amounts differ in sign and in number of places: 59.9 has one, -2.125 is negative with
    // three, 33.3333 and 0.0001 use four. A column with a smaller scale would round some of them
    // and fail the comparison below.
    Consulta ins(db());
    ins.sql(QStringLiteral(
        "INSERT INTO Produto (cdProduto, nmProduto, vlPreco, nrQtdReal, nrMargem_V_Antes, nrMargem_A_Antes, "
        "nrMarkup_V_Antes, nrMarkup_A_Antes, Fator_Compra, nrCustoFinal_V_Antes, dtCadastro, AtivoApp) "
        "VALUES (:cd, :nm, :preco, :qtd, :mv, :ma, :kv, :ka, :fator, :custo, :cad, :app)"));
    // Amounts are bound as Moeda built from text, so no double stands between the written figure
    // and the column. Fator_Compra takes text, "CX 12 UN", although its neighbours are numeric.
    ins.bind(QStringLiteral(":cd"), 1)
        .bind(QStringLiteral(":nm"), QString::fromUtf8("PIZZA GRANDE CALABRESA COM BORDA RECHEADA DE CATUPIRY E AZEITONAS PRETAS"))
        .bind(QStringLiteral(":preco"), Moeda::deSql(QStringLiteral("59.9")))
        .bind(QStringLiteral(":qtd"), Moeda::deSql(QStringLiteral("-2.125")))
        .bind(QStringLiteral(":mv"), Moeda::deSql(QStringLiteral("33.3333")))
        .bind(QStringLiteral(":ma"), Moeda::deSql(QStringLiteral("12.5")))
        .bind(QStringLiteral(":kv"), Moeda::deSql(QStringLiteral("50")))
        .bind(QStringLiteral(":ka"), Moeda::deSql(QStringLiteral("0.0001")))
        .bind(QStringLiteral(":fator"), QStringLiteral("CX 12 UN"))
        .bind(QStringLiteral(":custo"), Moeda::deSql(QStringLiteral("21.4567")))
        .bind(QStringLiteral(":cad"), QDateTime(QDate(2024, 2, 29), QTime(0, 0)))
        .bind(QStringLiteral(":app"), true)
        .exec();

    Consulta q(db());
    q.sql(QStringLiteral("SELECT * FROM Produto WHERE cdProduto = 1")).exec();
    ASSERT_TRUE(q.next());
    // The name bound above has 72 characters; a narrower column would refuse it or, where the
    // engine cuts text, give back a smaller size.
    EXPECT_EQ(q.texto(QStringLiteral("nmProduto")).size(), 72);
    EXPECT_EQ(q.moeda(QStringLiteral("vlPreco")), Moeda::deSql(QStringLiteral("59.9")));
    EXPECT_EQ(q.moeda(QStringLiteral("nrQtdReal")), Moeda::deSql(QStringLiteral("-2.125")));
    EXPECT_EQ(q.moeda(QStringLiteral("nrMargem_V_Antes")), Moeda::deSql(QStringLiteral("33.3333")));
    EXPECT_EQ(q.moeda(QStringLiteral("nrMargem_A_Antes")), Moeda::deSql(QStringLiteral("12.5")));
    EXPECT_EQ(q.moeda(QStringLiteral("nrMarkup_V_Antes")), Moeda::deSql(QStringLiteral("50")));
    EXPECT_EQ(q.moeda(QStringLiteral("nrMarkup_A_Antes")), Moeda::deSql(QStringLiteral("0.0001")));
    EXPECT_EQ(q.texto(QStringLiteral("Fator_Compra")), QStringLiteral("CX 12 UN"));
    EXPECT_EQ(q.moeda(QStringLiteral("nrCustoFinal_V_Antes")), Moeda::deSql(QStringLiteral("21.4567")));
    // Just the date part is compared. It is a leap day, so a conversion that loses or shifts a day
    // shows.
    EXPECT_EQ(q.dataHora(QStringLiteral("dtCadastro")).date(), QDate(2024, 2, 29));
    EXPECT_TRUE(q.bit(QStringLiteral("AtivoApp")));
    // This column was left out of the insert and has no default, so it must come back null.
    EXPECT_TRUE(q.nulo(QStringLiteral("cdClassificacaoFiscal")));

    // the product code is the key
    EXPECT_THROW(Consulta(db()).sql(QStringLiteral("INSERT INTO Produto (cdProduto) VALUES (1)")).exec(), ErroBanco);
}

// Rows for every item of the catalogue, with every right each offers, fit
// the table and come back by the user's key and the integer tag.
TEST_F(BdTabelasRetaguarda, PermissaoGuardaOCatalogoInteiro)
{
    // An Argon2id hash in its encoded form, with parameters, salt and digest in one string.
    // dsSenha has to keep all of it, because the count further down looks rows up by the exact
    // text.
    const QString senha = QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$c29tZXNhbHRzb21lc2FsdA$"
                                         "9sTbSlTio3Biev89thdrlKKiCaYsjjYVJxGAL3swxpQ");
    {
        // All the inserts share one transaction, and the block ends it before the counting query
        // runs.
        Transacao t(db());
        for (const ItemPermissao& item : catalogoPermissoes()) {
            // The three fixed columns come first, in the same order as the three placeholders in
            // valores; the flag columns follow.
            QStringList colunas{QStringLiteral("dsNome"), QStringLiteral("dsSenha"), QStringLiteral("nrTag")};
            // Adds a column just for the rights this item offers. The others are left out of the
            // insert and stay null, which is how an absent right is recognised when the row is
            // read back.
            for (const InfoDireito& d : direitosPermissao())
                if (item.completos().testFlag(d.direito)) colunas << d.coluna;
            // The list is padded with 'X' until it is as long as colunas. An item with two rights
            // has five columns, so it gets the three placeholders and two 'X'.
            QStringList valores{QStringLiteral(":nome"), QStringLiteral(":senha"), QStringLiteral(":tag")};
            while (valores.size() < colunas.size()) valores << QStringLiteral("'X'");
            // Column names cannot be bound as parameters, so they are joined into the statement;
            // the name, the hash and the tag are bound.
            Consulta(db())
                .sql(QStringLiteral("INSERT INTO Permissao (%1) VALUES (%2)")
                         .arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))))
                .bind(QStringLiteral(":nome"), QStringLiteral("ADM"))
                .bind(QStringLiteral(":senha"), senha)
                .bind(QStringLiteral(":tag"), item.nrTag)
                .exec();
        }
        t.commit();
    }
    Consulta n(db());
    n.sql(QStringLiteral("SELECT COUNT(*) FROM Permissao WHERE dsNome = :nome AND dsSenha = :senha"))
        .bind(QStringLiteral(":nome"), QStringLiteral("ADM"))
        .bind(QStringLiteral(":senha"), senha);
    // One row was written per catalogue item, so this is the size of the catalogue. Adding or
    // removing an item means changing the number.
    EXPECT_EQ(n.execEscalar().toInt(), 201);

    const struct {
        int tag;
        const char* direitos;  // the flag columns in table order: N A E V I B
    } casos[] = {{616, "XXXXXX"}, {32, "-X-XX-"}, {725, "---XX-"}, {257, "XXXXXX"}, {20, "XXXXX-"}};
    // Each pattern is checked against the row of one tag. For 32, "-X-XX-" means the second,
    // fourth and fifth flags hold a value and the other three are null.
    for (const auto& c : casos) {
        Consulta q(db());
        q.sql(QStringLiteral("SELECT * FROM Permissao WHERE dsNome = :nome AND nrTag = :tag"))
            .bind(QStringLiteral(":nome"), QStringLiteral("ADM"))
            .bind(QStringLiteral(":tag"), c.tag)
            .exec();
        ASSERT_TRUE(q.next()) << c.tag;
        QString lido;
        // Builds the pattern in the order of direitosPermissao, which must match the order of the
        // letters in casos. A null gives '-', anything else its first character; at(0) needs a
        // text that is not empty, and the flags written above are all 'X'.
        for (const InfoDireito& d : direitosPermissao())
            lido += q.nulo(d.coluna) ? u'-' : q.texto(d.coluna).at(0);
        EXPECT_EQ(lido, QString::fromLatin1(c.direitos)) << c.tag;
    }
}

TEST_F(BdTabelasRetaguarda, ChavesGeradasEUnicas)
{
    // identities come back from the insert
    const auto novoMovimento = [&] {
        // RETURNING makes the insert answer the key the database chose, and execEscalar reads it,
        // so no second query is needed.
        return Consulta(db())
            .sql(QStringLiteral("INSERT INTO MovCaixa (cdPessoa, dtData, dsHistorico, vlValor, dsFlag, dsTipo) "
                                "VALUES (1, :d, 'Sangria Retaguarda', :v, 'Dinheiro', 'C') RETURNING cdCodigo"))
            .bind(QStringLiteral(":d"), QDate(2025, 3, 1))
            .bind(QStringLiteral(":v"), Moeda::deSql(QStringLiteral("150.5")))
            .execEscalar()
            .toLongLong();
    };
    const qint64 a = novoMovimento();
    // The first key is kept in its own statement before the second insert runs. Both rows are
    // equal but for the key, so this also shows that repeated cash movements are accepted.
    EXPECT_GT(novoMovimento(), a);
    // the configuration save inserts the accountant without a key
    EXPECT_GT(Consulta(db())
                  .sql(QStringLiteral("INSERT INTO Contabilista (NMPESSOA) VALUES ('X') RETURNING CDCODIGO"))
                  .execEscalar()
                  .toLongLong(),
              0);

    // one log row per person, day and field; one login per name
    const QString alt = QStringLiteral(
        "INSERT INTO PESSOA_ALT_SPED (cdPessoa, dtAlteracao, nrCampo, dsConteudoAnterior) VALUES (7, :d, '10', 'RUA A')");
    // The same person, day and field are inserted twice and the second is refused; with the day
    // moved from 1 to 2 March the row is accepted. PostgreSQL refuses further statements in a
    // transaction once one has failed, so the inserts that follow an expected error rely on not
    // sharing a transaction with it.
    Consulta(db()).sql(alt).bind(QStringLiteral(":d"), QDate(2025, 3, 1)).exec();
    EXPECT_THROW(Consulta(db()).sql(alt).bind(QStringLiteral(":d"), QDate(2025, 3, 1)).exec(), ErroBanco);
    Consulta(db()).sql(alt).bind(QStringLiteral(":d"), QDate(2025, 3, 2)).exec();
    const QString login = QStringLiteral("INSERT INTO Senha (dsNome, cdPessoa, dsSenha) VALUES ('ADM', 1, 'x')");
    Consulta(db()).sql(login).exec();
    // The statement is repeated unchanged, so the name 'ADM' meets the login already stored.
    EXPECT_THROW(Consulta(db()).sql(login).exec(), ErroBanco);

    // a customer's complement as long as the customer window allows
    const QString complemento(500, u'c');
    // The complement is 500 characters long and is bound, not written into the statement.
    Consulta(db())
        .sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, cdEndereco, dsComplemento, cdMunicipio) "
                            "VALUES (7, 7, :c, '2927408')"))
        .bind(QStringLiteral(":c"), complemento)
        .exec();
    // The whole text is compared, so a cut value fails. The query has no WHERE and relies on this
    // being the only address row.
    EXPECT_EQ(Consulta(db()).sql(QStringLiteral("SELECT dsComplemento FROM Endereco")).execEscalar().toString(),
              complemento);
}

}  // namespace
