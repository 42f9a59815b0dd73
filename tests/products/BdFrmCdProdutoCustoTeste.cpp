// The product window's bulk maintenance actions behind the service password:
// the recalculation of every listed product's costs, markups and margins, and
// the copy of the supplier state's substitution margin (auto-parts only).
#include "ProdutosCadastroBanco.h"

#include "core/Cifra.h"
#include "core/Senhas.h"
#include "platform/ArquivoIni.h"
#include "platform/Mensagens.h"

#include <QInputDialog>

namespace {

// Drives the two maintenance actions through the real window and reads the Produto rows back by
// SQL to see what each one stored. SetUp seeds products on which the outcomes differ: 12 has its
// prices, 13 lacks its base prices and 14 is priced 0. A test installs the password answer, then
// triggers the action, and the answerer leaves what the box showed in fields that the test checks.
// For rollback, a database trigger makes the update of product 14 fail, and a second connection or
// a count shows what was kept.
class BdFrmCdProdutoCusto : public BancoProdutos {
protected:
    void SetUp() override
    {
        BancoProdutos::SetUp();
        // GoogleTest goes on with this body after a skip or fatal failure in the base SetUp, so
        // without the return the inserts below would still run.
        if (IsSkipped() || HasFatalFailure()) return;
        // These globals are set again for each test because a test may change them, as the one
        // with gTpEmpresa "S" and gDsUf "RJ" does.
        gDsUf = QStringLiteral("SP");
        gTpEmpresa = QStringLiteral("N");
        gInformarRemarcacao = false;
        sql("INSERT INTO Estado (dsUf, nrIcms, nrMVA) VALUES ('SP', 18, 40)");
        // The ini file receives the hash, while the tests type the plain text. Its ten characters
        // match the length to which the recalculation cuts what is typed.
        ArquivoIni(Segredos::arquivo())
            .grava(QStringLiteral("SERVICO"), QStringLiteral("Senha"), geraHashSenha(QStringLiteral("ABCDEFGHIJ")));
        produto({12, "PAO DE QUEIJO"});
        produto({13, "PASTEL"});
        produto({14, "BRINDE", "", 3, "S", true, 30, "", 0});
        // no purchase price, no wholesale price
        sql("UPDATE Produto SET vlCompra = 0, vlAtacado = 0, vlAtacadoNovo = 0 WHERE cdProduto = 13");
    }
    void TearDown() override
    {
        // The answerer captures this fixture, so it must be gone before the fixture is destroyed.
        Dialogos::removeRespondedor();
        BancoProdutos::TearDown();
    }

    // Answers the password box with senha, keeping what it showed.
    void senha(const QString& texto)
    {
        // The text is captured by copy because the answerer runs later, when the action opens its
        // box and the caller's string may be gone.
        Dialogos::instalaRespondedor([this, texto](QDialog* d) {
            auto* caixa = qobject_cast<QInputDialog*>(d);
            // Any dialog other than an input box is rejected and not counted, so caixas stays a
            // count of input boxes alone.
            if (!caixa) return int(QDialog::Rejected);
            ++caixas;
            titulo = caixa->windowTitle();
            rotulo = caixa->labelText();
            // Read before setTextValue below, otherwise padrao would hold the typed password
            // instead of the box's initial text.
            padrao = caixa->textValue();
            eco = caixa->textEchoMode();
            caixa->setTextValue(texto);
            return int(QDialog::Accepted);
        });
    }
    // An update of product 14 that changes coluna fails, on either engine.
    void falhaNoProduto14(const char* coluna)
    {
        const QString c = QString::fromLatin1(coluna);
        // The engines differ in when the failure fires. SQLite's UPDATE OF fires whenever the
        // statement assigns the column, even with an equal value, while the PostgreSQL function
        // compares OLD and NEW and raises only on a real change. A test must therefore make sure
        // that the new value differs.
        if (motor() == Motor::SQLite) {
            executa(db(), QStringLiteral("CREATE TRIGGER FalhaCusto BEFORE UPDATE OF %1 ON Produto WHEN "
                                         "NEW.cdProduto = 14 BEGIN SELECT RAISE(ABORT, 'falha forcada'); END")
                              .arg(c));
            return;
        }
        executa(db(), QStringLiteral("CREATE OR REPLACE FUNCTION falhaCusto() RETURNS trigger AS $$ BEGIN "
                                     "IF NEW.cdProduto = 14 AND NEW.%1 IS DISTINCT FROM OLD.%1 THEN "
                                     "RAISE EXCEPTION 'falha forcada'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql")
                          .arg(c));
        executa(db(), QStringLiteral("CREATE TRIGGER FalhaCusto BEFORE UPDATE ON Produto FOR EACH ROW "
                                     "EXECUTE FUNCTION falhaCusto()"));
    }
    // PostgreSQL needs the table name to drop a trigger. Its function stays behind, which the
    // CREATE OR REPLACE above allows for.
    void retiraFalha()
    {
        executa(db(), motor() == Motor::SQLite ? QStringLiteral("DROP TRIGGER FalhaCusto")
                                               : QStringLiteral("DROP TRIGGER FalhaCusto ON Produto"));
    }

    // Counts the boxes answered since the test began; the fields below keep only what the latest
    // one showed.
    int caixas = 0;
    QString titulo, rotulo, padrao;
    QLineEdit::EchoMode eco = QLineEdit::Normal;

    // Every product listed (any situation, any item type) on the list tab.
    std::unique_ptr<TFrmCdProduto> abreListaTodos()
    {
        auto j = abre();
        j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroConsulta);
        j->cbxTipoItem->setCurrentIndex(12);
        // An empty search text puts no limit on the code, so the list holds all the seeded
        // products.
        pesquisa(*j, QStringLiteral("Código"), QString());
        j->RealizarPesquisa();
        return j;
    }

    // The column name is pasted into the statement because SQL cannot bind an identifier; callers
    // pass literals.
    Moeda coluna(int produto, const char* nome)
    {
        return Moeda::deVariant(escalar(QStringLiteral("SELECT %1 FROM Produto WHERE cdProduto = %2")
                                            .arg(QString::fromLatin1(nome))
                                            .arg(produto)));
    }
    // A blank label counts as zero, so it matches a stored 0.
    static Moeda de(const QString& t) { return t.trimmed().isEmpty() ? Moeda{} : Moeda::deTexto(t); }

    // The stored figures equal those the window shows when it loads the product.
    void confereComoCarregado(TFrmCdProduto& j, int produto)
    {
        // Names the product in any failure below, since callers may run this in a loop.
        SCOPED_TRACE(produto);
        mostraProduto(j, produto);
        EXPECT_EQ(coluna(produto, "nrCustofinal_v"), de(j.LblCustoFinal->text()));
        // The current and the "Antes" columns are held against the same label: after a
        // recalculation both carry the new cost, and no earlier figure survives. The wholesale
        // pair below works alike.
        EXPECT_EQ(coluna(produto, "nrCustoFinal_V_Antes"), de(j.LblCustoFinal->text()));
        EXPECT_EQ(coluna(produto, "nrCustofinal_a"), de(j.LblCustoFinal_A->text()));
        EXPECT_EQ(coluna(produto, "nrCustoFinal_A_Antes"), de(j.LblCustoFinal_A->text()));
        EXPECT_EQ(coluna(produto, "nrCustoAquisicao"), de(j.LblAquisicao->text()));
        EXPECT_EQ(coluna(produto, "nrMarkup_V"), de(j.EdtMarkup->text()));
        EXPECT_EQ(coluna(produto, "nrMarkup_A"), de(j.EdtMarkup_A->text()));
        EXPECT_EQ(coluna(produto, "nrMargem"), de(j.EdtMargem->text()));
        EXPECT_EQ(coluna(produto, "nrMargemAtacado"), de(j.EdtMargem_A->text()));
    }
};

// The markup that products 12 and 13 hold before a recalculation. A stored value other than this
// shows that the walk wrote the row, and this value shows that it did not or was undone.
const Moeda k50 = Moeda::inteiro(50);

TEST_F(BdFrmCdProdutoCusto, RecalculoGravaOQueACargaMostra)
{
    auto j = abreListaTodos();
    ASSERT_EQ(codigos(*j), (QList<int>{12, 13, 14}));
    // The typed text becomes "ABCDEFGHIJKLM" and then "ABCDEFGHIJ", which matches the stored hash.
    senha(QStringLiteral("abcdefghijKLM"));  // upper-cased, cut to 10
    RespostasMensagem r;
    j->GravaTrasf1->trigger();
    EXPECT_EQ(caixas, 1);
    EXPECT_EQ(titulo, QStringLiteral("Somente p ser rodada uma vez"));
    EXPECT_EQ(rotulo, QStringLiteral("Entre com a senha!"));
    EXPECT_TRUE(padrao.isEmpty());
    EXPECT_EQ(eco, QLineEdit::Password);
    // Other messages are allowed; only the one that reports a rollback must be missing.
    for (const auto& m : r.exibidas) EXPECT_NE(m.texto, QStringLiteral("Inclusão cancelada"));

    // The zero base prices of product 13 are filled with 0,10 and 10 before the walk. Product 12,
    // checked below, holds 4 and did not get the filler.
    EXPECT_EQ(coluna(13, "vlCompra"), Moeda::deTexto(QStringLiteral("0,10")));
    EXPECT_EQ(coluna(13, "vlAtacado"), Moeda::inteiro(10));
    EXPECT_EQ(coluna(13, "vlAtacadoNovo"), Moeda::inteiro(10));
    EXPECT_EQ(coluna(12, "vlCompra"), Moeda::inteiro(4));
    // the product priced 0 gets markup 0 and the walk goes on to the others
    EXPECT_EQ(coluna(14, "nrMarkup_V"), Moeda{});
    EXPECT_NE(coluna(12, "nrMarkup_V"), k50);
    EXPECT_NE(coluna(13, "nrMarkup_V"), k50);
    // Removed first, so that no dialog opened while a product loads is answered with the password
    // or counted.
    Dialogos::removeRespondedor();
    for (int p : {12, 13, 14}) confereComoCarregado(*j, p);
}

TEST_F(BdFrmCdProdutoCusto, SimplesDeixaODebitoDeIcmsForaDoMarkup)
{
    gTpEmpresa = QStringLiteral("S");
    // a supplier in another state: the price tab shows an ICMS debit
    gDsUf = QStringLiteral("RJ");
    sql("INSERT INTO Estado (dsUf, nrIcms, nrMVA) VALUES ('RJ', 20, 0)");
    auto j = abreListaTodos();
    senha(QStringLiteral("ABCDEFGHIJ"));
    j->GravaTrasf1->trigger();
    Dialogos::removeRespondedor();
    mostraProduto(*j, 12);
    const Moeda preco = de(j->EdtValor->text());
    // the debit is shown, and left out
    EXPECT_NE(de(j->LblIcmsC02->text()), Moeda{});
    // The net amount is rebuilt from the labels without subtracting LblIcmsC02. The check above
    // that this debit is not zero matters: with a zero debit the result would be the same whether
    // or not it was subtracted.
    const Moeda liquido = preco - de(j->LblAquisicao->text()) - de(j->LblOutrosImpostos->text())
                        - de(j->LblCustoFixo->text());
    // The markup is the net amount as a percentage of the price, rounded once at the end. With a
    // price of 10, acquisition 4, other taxes 1 and fixed cost 1, the net is 4 and the markup 4 *
    // 100 / 10 = 40,00.
    const Moeda esperado = liquido.vezes(Moeda::inteiro(100)).divide(preco).arredondado(2);
    EXPECT_EQ(coluna(12, "nrMarkup_V"), esperado);
    confereComoCarregado(*j, 12);
}

TEST_F(BdFrmCdProdutoCusto, SenhaErradaNadaMudaENadaDiz)
{
    auto j = abreListaTodos();
    senha(QStringLiteral("ERRADA"));
    RespostasMensagem r;
    j->GravaTrasf1->trigger();
    EXPECT_EQ(caixas, 1);
    EXPECT_TRUE(r.exibidas.isEmpty());
    // The purchase price is still zero, so not even the first step ran.
    EXPECT_EQ(coluna(13, "vlCompra"), Moeda{});
    EXPECT_EQ(coluna(12, "nrMarkup_V"), k50);
}

TEST_F(BdFrmCdProdutoCusto, FalhaNoPercursoDesfazTudoMenosOsPrecosBase)
{
    auto j = abreListaTodos();
    // A second connection sees only committed data, which is what tells the committed first step
    // from the undone walk.
    auto outra = outraConexao(QStringLiteral("estacao2"));
    senha(QStringLiteral("ABCDEFGHIJ"));
    // Must come before the trigger is created, which would make this update fail too.
    sql("UPDATE Produto SET nrMarkup_V = 7 WHERE cdProduto = 14");  // ensures the walk's 0 differs
    // the walk's updates write nrMarkup_V; the first step's do not
    falhaNoProduto14("nrMarkup_V");
    RespostasMensagem r;
    j->GravaTrasf1->trigger();
    retiraFalha();
    QStringList textos;
    for (const auto& m : r.exibidas) textos << m.texto;
    EXPECT_TRUE(textos.contains(QStringLiteral("Inclusão cancelada"))) << textos.join(u'|').toStdString();
    // the first step was committed on its own; the walk's updates were not
    const auto le = [&](const char* sqlTexto) { return Moeda::deVariant(Consulta(outra).sql(QString::fromLatin1(sqlTexto)).execEscalar()); };
    EXPECT_EQ(le("SELECT vlCompra FROM Produto WHERE cdProduto = 13"), Moeda::deTexto(QStringLiteral("0,10")));
    // The list runs 12, 13, 14, so these two rows come before the failing one and must return to
    // their old markup.
    EXPECT_EQ(le("SELECT nrMarkup_V FROM Produto WHERE cdProduto = 12"), k50);
    EXPECT_EQ(le("SELECT nrMarkup_V FROM Produto WHERE cdProduto = 13"), k50);
}

TEST_F(BdFrmCdProdutoCusto, CopiaDoMvaForaDeAutopecasNaoPedeSenha)
{
    gCampo_8 = QStringLiteral("O");
    auto j = abreListaTodos();
    senha(QStringLiteral("ABCDEFGHIJ"));
    RespostasMensagem r;
    j->ColarMVAdocadastrodeestadossomentepAutopeas1->trigger();
    // The line of business is checked before the password is asked, so the box never opens.
    EXPECT_EQ(caixas, 0);
    EXPECT_EQ(r.ultimoTexto(), QStringLiteral("Disponível somente para Autopeças"));
}

TEST_F(BdFrmCdProdutoCusto, CopiaDoMvaComSenhaErrada)
{
    gCampo_8 = QStringLiteral("A");
    sql("UPDATE Produto SET dsSituacaoTributaria = '060', MVASTRET = 5 WHERE cdProduto = 12");
    auto j = abreListaTodos();
    // The recalculation would accept this same text, because it upper-cases what is typed.
    senha(QStringLiteral("abcdefghij"));  // case counts here
    RespostasMensagem r;
    j->ColarMVAdocadastrodeestadossomentepAutopeas1->trigger();
    EXPECT_EQ(caixas, 1);
    EXPECT_EQ(titulo, QStringLiteral("Somente p ser rodada uma vez,e somente para autopeças"));
    EXPECT_EQ(eco, QLineEdit::Password);
    EXPECT_EQ(r.ultimoTexto(), QStringLiteral("Senha inválida!!!"));
    EXPECT_EQ(coluna(12, "MVASTRET"), Moeda::inteiro(5));
}

TEST_F(BdFrmCdProdutoCusto, CopiaDoMvaPelaSituacaoEPeloEstadoDoFornecedor)
{
    gCampo_8 = QStringLiteral("A");
    sql("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES (4, 'MINEIRA', 'F', 'J', 'S')");
    sql("INSERT INTO Fornecedor (cdPessoa, dsFlag) VALUES (4, 'S')");
    sql("INSERT INTO Endereco (cdPessoa, cdEndereco, dsUf) VALUES (4, 4, 'MG')");  // no Estado row
    // Product 15 belongs to supplier 4, whose state has no margin to copy.
    produto({15, "FILTRO", "", 4});
    // The situations separate the outcomes: '060' and '0500' take the state's margin, while '000'
    // keeps its 5.
    sql("UPDATE Produto SET dsSituacaoTributaria = '060', MVASTRET = 5 WHERE cdProduto IN (12, 15)");
    sql("UPDATE Produto SET dsSituacaoTributaria = '0500', MVASTRET = 5 WHERE cdProduto = 13");
    sql("UPDATE Produto SET dsSituacaoTributaria = '000', MVASTRET = 5 WHERE cdProduto = 14");
    sql("UPDATE Produto SET dsAtivo = 'N' WHERE cdProduto = 13");  // every product, whatever the screen's filter
    auto j = abre();
    pesquisa(*j, QStringLiteral("Código"), QStringLiteral("12"));
    j->RealizarPesquisa();
    ASSERT_EQ(codigos(*j), (QList<int>{12}));
    auto outra = outraConexao(QStringLiteral("estacao2"));
    senha(QStringLiteral("ABCDEFGHIJ"));
    RespostasMensagem r;
    j->ColarMVAdocadastrodeestadossomentepAutopeas1->trigger();
    for (const auto& m : r.exibidas) EXPECT_NE(m.texto, QStringLiteral("Inclusão cancelada"));
    // Returns the raw variant, because turning it into Moeda here would hide the difference
    // between null and zero that product 15 needs.
    const auto le = [&](int p) {
        return Consulta(outra)
            .sql(QStringLiteral("SELECT MVASTRET FROM Produto WHERE cdProduto = :C"))
            .bind(QStringLiteral(":C"), p)
            .execEscalar();
    };
    // 40 is the nrMVA that SetUp gave to SP.
    EXPECT_EQ(Moeda::deVariant(le(12)), Moeda::inteiro(40));
    EXPECT_EQ(Moeda::deVariant(le(13)), Moeda::inteiro(40));
    EXPECT_EQ(Moeda::deVariant(le(14)), Moeda::inteiro(5));
    // A missing state row clears the old 5 to null; it neither keeps it nor writes 0.
    EXPECT_TRUE(le(15).isNull());
    // the window is left on the list's last product
    EXPECT_EQ(j->EdtCodProd->text(), QStringLiteral("15"));
}

TEST_F(BdFrmCdProdutoCusto, CopiaDoMvaQueFalhaDesfazTudo)
{
    gCampo_8 = QStringLiteral("A");
    sql("UPDATE Produto SET dsSituacaoTributaria = '060', MVASTRET = 5");
    auto j = abreListaTodos();
    senha(QStringLiteral("ABCDEFGHIJ"));
    // Failing on the last product means that 12 and 13 have already been updated, so there is
    // something to undo.
    falhaNoProduto14("MVASTRET");  // the last of the list
    RespostasMensagem r;
    j->ColarMVAdocadastrodeestadossomentepAutopeas1->trigger();
    retiraFalha();
    QStringList textos;
    for (const auto& m : r.exibidas) textos << m.texto;
    EXPECT_TRUE(textos.contains(QStringLiteral("Inclusão cancelada"))) << textos.join(u'|').toStdString();
    // All three rows are back at 5, including the two changed before the failure.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Produto WHERE MVASTRET = 5")), 3);
}

}  // namespace
