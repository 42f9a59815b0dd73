// The rows the configuration save writes beside its own, on both engines:
// next invoice numbers, the accountant, the Simples credit rate, the
// percentages copied to the products, the fiscal printer's users, the
// stock reset and the branch check; and the checks made before the save.
#include "ConfiguracaoBanco.h"
#include "core/Cifra.h"

#include <QMap>
#include <functional>

namespace {

// The refusal cases compare the whole error text, so this prefix is joined to each expected
// reason. Its trailing space is the separator between the two and has to stay.
const QString kFalhaDaGravacao = QStringLiteral("Não foi possivel alterar os dados! ");

// Adds to the shared database fixture the builders and readers these tests need. The builders
// insert one row straight through SQL, so a test can set up states the save itself would not
// produce, and the readers fold two columns into one short string that a single comparison can
// check.
class BdConfiguracaoLinhas : public ConfiguracaoBanco {
protected:
    // The accounting quantity is stored one above the real one, so a test can tell the two columns
    // apart: a quantity of 9 reads back from estoque as "9/10". The percentages are QVariant so
    // that a test can leave either column NULL.
    void produto(int cd, const QVariant& outros, const QVariant& custo, const char* tipo = "00", double qtd = 5)
    {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, NrOutrosImpostos, NrCustoFixo, dsTIPO_ITEM, "
                                "nrQtdReal, nrQtdContab) VALUES (:cd, 'P', :o, :c, :t, :q, :q2)"))
            .bind(QStringLiteral(":cd"), cd)
            .bind(QStringLiteral(":o"), outros)
            .bind(QStringLiteral(":c"), custo)
            .bind(QStringLiteral(":t"), QString::fromLatin1(tipo))
            .bind(QStringLiteral(":q"), qtd)
            .bind(QStringLiteral(":q2"), qtd + 1)
            .exec();
    }
    // "outros/custo" of a product, "-" for no value.
    QString percentuais(int cd)
    {
        Consulta q(db());
        q.sql(QStringLiteral("SELECT NrOutrosImpostos, NrCustoFixo FROM Produto WHERE cdProduto = :cd"))
            .bind(QStringLiteral(":cd"), cd)
            .exec();
        q.next();
        const auto t = [&q](const char* c) {
            const QVariant v = q.valor(QString::fromLatin1(c));
            return v.isNull() ? QStringLiteral("-") : QString::number(v.toDouble());
        };
        return t("NrOutrosImpostos") + u'/' + t("NrCustoFixo");
    }
    // Real quantity, a slash, then accounting quantity, as in "9/10". Unlike percentuais it has no
    // mark for NULL, so it suits rows whose quantities were filled in by produto or by an UPDATE.
    QString estoque(int cd)
    {
        Consulta q(db());
        q.sql(QStringLiteral("SELECT nrQtdReal, nrQtdContab FROM Produto WHERE cdProduto = :cd"))
            .bind(QStringLiteral(":cd"), cd)
            .exec();
        q.next();
        return QString::number(q.real(QStringLiteral("nrQtdReal"))) + u'/'
               + QString::number(q.real(QStringLiteral("nrQtdContab")));
    }
    // Series, CFOP, AIDF and model may be kSemValor to store NULL, which some of the number checks
    // depend on. The status is a plain string because each case gives one, and the person is fixed
    // at 1 since no case varies it.
    void lancto(const QString& numero, const QVariant& serie, const QVariant& cfop, const QVariant& aidf,
                const QString& status, const QVariant& modelo)
    {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dsSerie, dsCFOP, AIDF, dsModelo) "
                                "VALUES (:n, 1, :st, :se, :cf, :ai, :mo)"))
            .bind(QStringLiteral(":n"), numero)
            .bind(QStringLiteral(":st"), status)
            .bind(QStringLiteral(":se"), serie)
            .bind(QStringLiteral(":cf"), cfop)
            .bind(QStringLiteral(":ai"), aidf)
            .bind(QStringLiteral(":mo"), modelo)
            .exec();
    }
};

// A null value that still carries the string type, so it binds as SQL NULL and not as an empty
// string. It also stands for NULL in the numeric percentage columns of produto.
const QVariant kSemValor(QMetaType::fromType<QString>());

// Next numbers: the whole number of the typed text, leading zeros dropped;
// the service invoice's number also numbers its lot; the consumer invoice's
// series must have its row, or the whole save goes.
TEST_F(BdConfiguracaoLinhas, NumerosSeguintes)
{
    // Two series with different counters, so that writing to one can be seen to leave the other
    // alone.
    sql(QStringLiteral("INSERT INTO SequencialNFC (nrSerie, nrNFC) VALUES ('01', 10), ('02', 20)"));
    GravacaoConfiguracao g = gravacaoCarregada();
    g.numeros.nota = QStringLiteral("042");
    g.numeros.notaServico = QStringLiteral("0007");
    g.numeros.notaSerie1 = QStringLiteral("100");
    g.numeros.notaSerieD1 = QStringLiteral("5");
    // The consumer number and its series work as a pair: the series picks the row of SequencialNFC
    // and the number goes into it, here 31 into the row of series 02, while 01 keeps its 10.
    g.numeros.notaConsumidor = QStringLiteral("00000031");
    g.numeros.serieConsumidor = QStringLiteral("02");
    salva(g);
    Consulta q(db());
    q.sql(QStringLiteral("SELECT nrNota, nrNotaServico, nrLote, nrNotaGrande, nrNotaD1 FROM Sequencial")).exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.inteiro(QStringLiteral("nrNota")), 42);
    EXPECT_EQ(q.inteiro(QStringLiteral("nrNotaServico")), 7);
    // No field of the request names the lot; it gets its 7 from notaServico alone.
    EXPECT_EQ(q.inteiro(QStringLiteral("nrLote")), 7);
    EXPECT_EQ(q.inteiro(QStringLiteral("nrNotaGrande")), 100);
    EXPECT_EQ(q.inteiro(QStringLiteral("nrNotaD1")), 5);
    EXPECT_EQ(valor(QStringLiteral("SELECT nrNFC FROM SequencialNFC WHERE nrSerie = '02'")).toInt(), 31);
    EXPECT_EQ(valor(QStringLiteral("SELECT nrNFC FROM SequencialNFC WHERE nrSerie = '01'")).toInt(), 10);

    // a number with no box checked, or a consumer number without a series, is not written
    g = gravacaoCarregada();
    // The series is left unset on purpose. The 99 must reach neither row, and since nota is unset
    // too, the 42 of the first save stays.
    g.numeros.notaConsumidor = QStringLiteral("99");
    salva(g);
    EXPECT_EQ(valor(QStringLiteral("SELECT nrNota FROM Sequencial")).toInt(), 42);
    EXPECT_EQ(valor(QStringLiteral("SELECT nrNFC FROM SequencialNFC WHERE nrSerie = '02'")).toInt(), 31);

    // Each refusal changes the numbers through one function and, where needed, the database
    // through another. The reason is the text expected after the common prefix.
    const struct {
        const char* caso;
        std::function<void(NumerosSeguintes&)> numeros;
        std::function<void()> prepara;
        const char* motivo;
    } recusas[] = {
        {"série sem numeração",
         [](NumerosSeguintes& n) {
             // Only series 01 and 02 were inserted above, so 03 has no row to update, and the save
             // must not create one.
             n.notaConsumidor = QStringLiteral("5");
             n.serieConsumidor = QStringLiteral("03");
         },
         [] {}, "Não há numeração da NFC-e para a série 03."},
        {"número que não é inteiro", [](NumerosSeguintes& n) { n.notaSerieD1 = QStringLiteral("4a"); }, [] {},
         "O número \"4a\" da próxima nota não é um número inteiro."},
        {"número vazio", [](NumerosSeguintes& n) { n.notaServico = QStringLiteral(""); }, [] {},
         "O número \"\" da próxima nota não é um número inteiro."},
        {"sem a linha de contadores", [](NumerosSeguintes& n) { n.notaSerie1 = QStringLiteral("8"); },
         [this] { sql(QStringLiteral("DELETE FROM Sequencial")); },
         "A linha de contadores (Sequencial, código 1) não existe no banco de dados."},
    };
    for (const auto& r : recusas) {
        SCOPED_TRACE(r.caso);
        // Loaded again for each case, so the bad number of one case does not carry over into the
        // next.
        g = gravacaoCarregada();
        // This name and the 500 below are valid values. Either one showing up after the rollback
        // would mean that part of a refused save had survived.
        g.controles[QStringLiteral("EdtEmpresa")] = QStringLiteral("Não gravada");
        g.numeros.nota = QStringLiteral("500");  // written first, then undone
        r.numeros(g.numeros);
        // The transaction opens before prepara runs, so the DELETE of the counter row in the last
        // case is undone by the same rollback. Opened later, it would leave the table empty and
        // the check for 42 would fail.
        Transacao t(db());
        r.prepara();
        try {
            // Called directly and not through the fixture's salva, because the test has to hold
            // the transaction that also covers prepara.
            TDAOConfiguracao::SalvaConfiguracao(g);
            ADD_FAILURE() << "gravou";
        } catch (const Erro& e) {
            EXPECT_EQ(e.texto(), kFalhaDaGravacao + QString::fromUtf8(r.motivo));
        }
        // Rolled back before the reads below, so they see what remains in the database and not the
        // pending state of the failed save.
        t.rollback();
        EXPECT_EQ(valor(QStringLiteral("SELECT nrNota FROM Sequencial")).toInt(), 42);
        EXPECT_EQ(valor(QStringLiteral("SELECT nmEmpresa FROM Configuracao")).toString(), QString());
        // The two rows come from the two successful saves at the top; a refused save must add
        // none.
        EXPECT_EQ(conta(QStringLiteral("LogEventos")), 2);
    }
}

// The accountant: inserted when there is none, then updated; a single row
// with another key is the one updated.
TEST_F(BdConfiguracaoLinhas, Contabilista)
{
    GravacaoConfiguracao g = gravacaoCarregada();
    g.controles[QStringLiteral("EdtNome_Cont")] = QStringLiteral("Maria Contadora");
    // The mask is dropped on the way to the table: "(79)3211-1234" is stored as 7932111234.
    g.controles[QStringLiteral("EdtFone_Cont")] = QStringLiteral("(79)3211-1234");
    g.controles[QStringLiteral("CbxUF_Cont")] = QStringLiteral("SE");
    salva(g);
    ASSERT_EQ(conta(QStringLiteral("Contabilista")), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT DSFONE FROM Contabilista")).toString(), QStringLiteral("7932111234"));

    // The second save starts from the loaded values, so only the name changes. The state must
    // still be SE afterwards, which shows that an update keeps what the window had loaded.
    g = gravacaoCarregada();
    EXPECT_EQ(g.controles.value(QStringLiteral("EdtNome_Cont")).toString(), QStringLiteral("Maria Contadora"));
    g.controles[QStringLiteral("EdtNome_Cont")] = QStringLiteral("João Contador");
    salva(g);
    ASSERT_EQ(conta(QStringLiteral("Contabilista")), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT NMPESSOA FROM Contabilista")).toString(), QStringLiteral("João Contador"));
    EXPECT_EQ(valor(QStringLiteral("SELECT DSUF FROM Contabilista")).toString(), QStringLiteral("SE"));

    sql(QStringLiteral("DELETE FROM Contabilista"));
    sql(QStringLiteral("INSERT INTO Contabilista (CDCODIGO, NMPESSOA) VALUES (3, 'Antigo')"));
    g = gravacaoCarregada();
    EXPECT_EQ(g.controles.value(QStringLiteral("EdtNome_Cont")).toString(), QStringLiteral("Antigo"));
    g.controles[QStringLiteral("EdtNome_Cont")] = QStringLiteral("Digitado");
    salva(g);
    // A count of one rules out a new row inserted beside the old one, and the next query by key 3
    // shows that the existing row kept its key.
    ASSERT_EQ(conta(QStringLiteral("Contabilista")), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT NMPESSOA FROM Contabilista WHERE CDCODIGO = 3")).toString(),
              QStringLiteral("Digitado"));
}

// The Simples credit rate goes to the situation codes ending in 101, 201,
// 500 and 900, and to no other.
TEST_F(BdConfiguracaoLinhas, AliquotaDeCreditoDoSimples)
{
    // The last three codes must keep their 1. '1010' is the telling one: it contains 101 but does
    // not end in it, so a match anywhere in the code would wrongly change it.
    sql(QStringLiteral("INSERT INTO CodigoST (dsSituacaoTributaria, AliqCredSN) VALUES "
                       "('0101', 1), ('0201', 1), ('0500', 1), ('0900', 1), ('0102', 1), ('1010', 1), ('060', 1)"));
    GravacaoConfiguracao g = gravacaoCarregada();
    g.controles[QStringLiteral("edtBsCalcICMS")] = QStringLiteral("2,75");
    salva(g);
    Consulta q(db());
    q.sql(QStringLiteral("SELECT dsSituacaoTributaria, AliqCredSN FROM CodigoST ORDER BY dsSituacaoTributaria")).exec();
    QMap<QString, double> aliquotas;
    while (q.next()) aliquotas.insert(q.texto(QStringLiteral("dsSituacaoTributaria")), q.real(QStringLiteral("AliqCredSN")));
    // The whole map is compared, so a missing, extra or wrongly changed code fails alike. Exact
    // comparison of doubles works because 2.75 and 1 have exact binary forms.
    const QMap<QString, double> esperadas = {{QStringLiteral("0101"), 2.75}, {QStringLiteral("0201"), 2.75},
                                             {QStringLiteral("0500"), 2.75}, {QStringLiteral("0900"), 2.75},
                                             {QStringLiteral("0102"), 1},    {QStringLiteral("1010"), 1},
                                             {QStringLiteral("060"), 1}};
    EXPECT_EQ(aliquotas, esperadas);
    // The typed rate is also kept in the configuration row's own column, besides being copied to
    // the codes.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT BsCalcICMSSubst FROM Configuracao")).toDouble(), 2.75);
}

// The federal-tax and fixed-cost percentages reach every product whose
// values differ; a product with both columns empty is left so, on both
// engines.
TEST_F(BdConfiguracaoLinhas, PercentuaisCopiadosParaOsProdutos)
{
    // The five products cover both values different, both already equal, both NULL, one NULL
    // beside a different value, and one equal beside a different value.
    produto(1, 0, 0);
    produto(2, 3, 3);
    produto(3, kSemValor, kSemValor);
    // In SQL a comparison with NULL is neither true nor false. Here the 1 differs from 3, so the
    // row is due for the copy and its NULL is filled as well; product 3 has no such value and
    // stays "-/-".
    produto(4, kSemValor, 1);
    produto(5, 3, 0);
    GravacaoConfiguracao g = gravacaoCarregada();
    g.controles[QStringLiteral("EdtOutrosImpostos")] = QStringLiteral("3,00");
    g.controles[QStringLiteral("EdtCustoFixo")] = QStringLiteral("3,00");
    salva(g);
    EXPECT_EQ(percentuais(1), QStringLiteral("3/3"));
    EXPECT_EQ(percentuais(2), QStringLiteral("3/3"));
    EXPECT_EQ(percentuais(3), QStringLiteral("-/-"));
    EXPECT_EQ(percentuais(4), QStringLiteral("3/3"));
    EXPECT_EQ(percentuais(5), QStringLiteral("3/3"));
}

// The fiscal printer's reductions carry the store's CNPJ and state
// registration as digits, on every row; the site update writes the
// registration as the site's field holds it.
TEST_F(BdConfiguracaoLinhas, UsuarioDasReducoesEDadosDoSite)
{
    sql(QStringLiteral("INSERT INTO reducaoz_R1 (dsCnpjUsuario, dsIeUsuario) VALUES ('1', '2'), (NULL, NULL)"));
    GravacaoConfiguracao g = gravacaoCarregada();
    g.controles[QStringLiteral("EdtCgc")] = QStringLiteral("12.345.678/0001-95");
    // Deliberately different from inscricaoSite below. The site's value must win in both places:
    // as 271234567 in the printer's rows and with its punctuation in Configuracao. The 111 must
    // appear in neither.
    g.controles[QStringLiteral("EdtInscricao")] = QStringLiteral("111");
    g.controles[QStringLiteral("CbxAmbiente")] = 2;
    g.controles[QStringLiteral("EdtSenhaNDG")] = QStringLiteral("abc");
    g.inscricaoSite = QStringLiteral("27.123.456-7");
    salva(g);
    // The condition travels inside the table name given to conta. A result of 2 means both rows
    // were rewritten, the one with old values and the one with NULLs.
    EXPECT_EQ(conta(QStringLiteral("reducaoz_R1 WHERE dsCnpjUsuario = '12345678000195' AND dsIeUsuario = '271234567'")),
              2);
    EXPECT_EQ(valor(QStringLiteral("SELECT dsCGC FROM Configuracao")).toString(), QStringLiteral("12.345.678/0001-95"));
    EXPECT_EQ(valor(QStringLiteral("SELECT dsInscricao FROM Configuracao")).toString(), QStringLiteral("27.123.456-7"));
    EXPECT_EQ(valor(QStringLiteral("SELECT nrAmbienteNDG FROM Configuracao")).toInt(), 2);
    // The column holds the encoded form, so the expected value goes through the same encoding
    // function.
    EXPECT_EQ(valor(QStringLiteral("SELECT nrSenhaNDG FROM Configuracao")).toString(),
              CodificaSenhaNDG(QStringLiteral("abc")));
}

// Invoices against the number "0000123" as typed: each check with its
// series and conditions, in its order.
TEST_F(BdConfiguracaoLinhas, NumerosJaUsados)
{
    const QString numero = QStringLiteral("0000123");
    const QString jaExiste = QStringLiteral("Número da nota fiscal já existe!");
    // One case is one invoice row plus the control whose number it should block. The rows that
    // must not block differ from a blocking one in a single condition, such as the CFOP, the AIDF,
    // the status or the model.
    const struct {
        const char* caso;
        QVariant serie, cfop, aidf;
        const char* status;
        QVariant modelo;
        const char* controle;  // nullptr: the number is free
        QString mensagem;
    } casos[] = {
        {"série 01 emitida", "01", "5102", "12345", "E", kSemValor, "EdtNumNota", jaExiste},
        {"CFOP 0000", "01", "0000", "12345", "E", kSemValor, nullptr, {}},
        {"sem CFOP", "01", kSemValor, "12345", "E", kSemValor, nullptr, {}},
        {"sem AIDF", "01", "5102", kSemValor, "E", kSemValor, nullptr, {}},
        {"status C", "01", "5102", "12345", "C", kSemValor, nullptr, {}},
        {"série 02", "02", "5102", "12345", "X", kSemValor, nullptr, {}},
        {"NFC-e", "001", kSemValor, kSemValor, "F", "65", "edtNumNotaConsumidor", jaExiste},
        {"modelo 55", "001", kSemValor, kSemValor, "F", "55", nullptr, {}},
        {"série D1", "D1", "5102", "12345", "X", kSemValor, "EdtNumNota_SD1",
         QStringLiteral("Número da nota fiscal série D1 já existe!")},
        {"série 1", "1", "6102", "12345", "L", kSemValor, "EdtNumNota_S1",
         QStringLiteral("Número da nota fiscal série 1 já existe!")},
        {"série 1 status 3", "1", "6102", "12345", "3", kSemValor, "EdtNumNota_S1",
         QStringLiteral("Número da nota fiscal série 1 já existe!")},
    };
    NumerosSeguintes todos;
    // All four numbers are equal, so any of the checks could match and the control returned tells
    // which one did.
    todos.nota = todos.notaConsumidor = todos.notaSerieD1 = todos.notaSerie1 = numero;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Each case is judged with a single invoice in the table, or a row of an earlier case
        // could answer for it.
        sql(QStringLiteral("DELETE FROM Lancto"));
        lancto(numero, c.serie, c.cfop, c.aidf, QString::fromLatin1(c.status), c.modelo);
        const std::optional<NumeroJaUsado> usado = TDAOConfiguracao::VerificaNumerosUsados(todos);
        if (!c.controle) {
            // The message reads usado only when the expectation fails, that is, when it does hold
            // a value; GoogleTest does not evaluate the streamed part on success.
            EXPECT_FALSE(usado.has_value()) << usado->controle.toStdString();
            continue;
        }
        ASSERT_TRUE(usado.has_value());
        EXPECT_EQ(usado->controle, QString::fromLatin1(c.controle));
        EXPECT_EQ(usado->mensagem, c.mensagem);
        // with its box unchecked the number is not looked at
        NumerosSeguintes semEsse = todos;
        // Only the number that was found is removed. The other three are still checked against the
        // same row, so a second check matching it by mistake would show here.
        if (usado->controle == u"EdtNumNota") semEsse.nota.reset();
        if (usado->controle == u"edtNumNotaConsumidor") semEsse.notaConsumidor.reset();
        if (usado->controle == u"EdtNumNota_SD1") semEsse.notaSerieD1.reset();
        if (usado->controle == u"EdtNumNota_S1") semEsse.notaSerie1.reset();
        EXPECT_FALSE(TDAOConfiguracao::VerificaNumerosUsados(semEsse).has_value());
    }
    // the number as typed: "123" is another number than "0000123"
    sql(QStringLiteral("DELETE FROM Lancto"));
    lancto(QStringLiteral("123"), "01", "5102", "12345", QStringLiteral("E"), kSemValor);
    EXPECT_FALSE(TDAOConfiguracao::VerificaNumerosUsados(todos).has_value());
    // the first taken number in the order of the checks is the one told
    lancto(numero, "D1", "5102", "12345", QStringLiteral("X"), kSemValor);
    // Inserted after the D1 row, yet its control is the one expected: the order of the checks
    // decides, not the order of the rows.
    lancto(numero, "001", kSemValor, kSemValor, QStringLiteral("F"), "65");
    EXPECT_EQ(TDAOConfiguracao::VerificaNumerosUsados(todos)->controle, QStringLiteral("edtNumNotaConsumidor"));
}

// The stock reset zeroes both quantities of the use-and-consumption products
// only. Its failure, inside the save's transaction, is reported and the save
// still commits the row, PostgreSQL included.
TEST_F(BdConfiguracaoLinhas, ZeraEstoqueDeUsoEConsumo)
{
    // Two products of type 07 with different quantities, and one of type 00 that must come through
    // untouched.
    produto(1, 0, 0, "07", 5);
    produto(2, 0, 0, "07", 8);
    produto(3, 0, 0, "00", 9);
    GravacaoConfiguracao g = gravacaoCarregada();
    g.zeraEstoqueConsumo = true;
    // The unchecked box is what stores "07" in Campo_55, checked below. The reset itself is asked
    // for by zeraEstoqueConsumo.
    g.controles[QStringLiteral("chkbxConsumo")] = false;
    const ResultadoGravacaoConfiguracao r = salva(g);
    EXPECT_EQ(estoque(1), QStringLiteral("0/0"));
    EXPECT_EQ(estoque(2), QStringLiteral("0/0"));
    EXPECT_EQ(estoque(3), QStringLiteral("9/10"));
    ASSERT_EQ(r.mensagens.size(), 1);
    EXPECT_EQ(r.mensagens[0].icone, Mensagem::Icone::Informacao);
    EXPECT_EQ(r.mensagens[0].texto, QStringLiteral("Cadastro de produtos de consumo atualizado com sucesso."));
    EXPECT_EQ(valor(QStringLiteral("SELECT Campo_55 FROM Configuracao")).toString(), QStringLiteral("07"));

    // not asked: nothing zeroed
    sql(QStringLiteral("UPDATE Produto SET nrQtdReal = 4, nrQtdContab = 4"));
    g.zeraEstoqueConsumo = false;
    EXPECT_TRUE(salva(g).mensagens.isEmpty());
    EXPECT_EQ(estoque(1), QStringLiteral("4/4"));

    // The trigger refuses only a change of the real quantity from non-zero to zero. The percentage
    // update touches the same table but leaves the quantity at 4, so it passes and can be checked
    // after the failure.
    recusaEscrita(QStringLiteral("recusa_estoque"), QStringLiteral("BEFORE"), QStringLiteral("UPDATE"),
                  QStringLiteral("Produto"), QStringLiteral("NEW.nrQtdReal = 0 AND OLD.nrQtdReal <> 0"),
                  QStringLiteral("estoque travado"));
    g.zeraEstoqueConsumo = true;
    g.controles[QStringLiteral("EdtEmpresa")] = QStringLiteral("Gravada mesmo assim");
    // A new percentage gives the save work on the products, so that the "1/0" below proves the
    // copy still ran with the reset refused.
    g.controles[QStringLiteral("EdtOutrosImpostos")] = QStringLiteral("1,00");
    // After a failed statement PostgreSQL refuses the rest of the transaction until a rollback, at
    // least to a savepoint. The save therefore has to confine this failure, or neither the name
    // nor the percentages would be committed.
    const ResultadoGravacaoConfiguracao falhou = salva(g);
    ASSERT_EQ(falhou.mensagens.size(), 1);
    EXPECT_EQ(falhou.mensagens[0].icone, Mensagem::Icone::Erro);
    EXPECT_EQ(falhou.mensagens[0].texto, QStringLiteral("Erro ao atualizar o cadastro de produtos de consumo."));
    EXPECT_EQ(estoque(1), QStringLiteral("4/4"));
    EXPECT_EQ(valor(QStringLiteral("SELECT nmEmpresa FROM Configuracao")).toString(),
              QStringLiteral("Gravada mesmo assim"));
    // the statements after it went on in the same transaction
    EXPECT_EQ(percentuais(3), QStringLiteral("1/0"));
    // Three saves, three audit rows, the one with the failed reset included.
    EXPECT_EQ(conta(QStringLiteral("LogEventos")), 3);
}

// Outside the branch "H" stock editing in the product registration is off
// after every save, whatever the box said; in "H" the box is kept.
TEST_F(BdConfiguracaoLinhas, RamoDeAtividadeELiberacaoDoEstoque)
{
    // The branch is given by its position in the radio group; only position 3, the "H", keeps the
    // checked box as "S".
    const struct {
        int ramo;
        const char* campo10;
    } casos[] = {{0, "N"}, {1, "N"}, {2, "N"}, {3, "S"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ramo);
        GravacaoConfiguracao g = gravacaoCarregada();
        g.controles[QStringLiteral("RgRamo")] = c.ramo;
        // Checked again in every round, so an "N" can only come from the branch rule and not from
        // a value stored earlier.
        g.controles[QStringLiteral("CkbQtdEstoque")] = true;
        salva(g);
        EXPECT_EQ(valor(QStringLiteral("SELECT Campo_10 FROM Configuracao")).toString(), QString::fromLatin1(c.campo10));
        // The position picks the letter out of "OADH": 0 gives O and 3 gives H.
        EXPECT_EQ(TDAOConfiguracao::PegaRamoAtividade(), QString(QStringLiteral("OADH").at(c.ramo)));
    }
}

// The service fee's product must exist: a code of no product, or no code at
// all, is told apart from an existing one.
TEST_F(BdConfiguracaoLinhas, ProdutoDoServico)
{
    produto(12, 0, 0);
    EXPECT_TRUE(TDAOConfiguracao::ExisteProduto(QStringLiteral("12")));
    // Surrounding spaces and leading zeros do not matter, so " 012 " is product 12.
    EXPECT_TRUE(TDAOConfiguracao::ExisteProduto(QStringLiteral(" 012 ")));
    EXPECT_FALSE(TDAOConfiguracao::ExisteProduto(QStringLiteral("13")));
    // The whole text must be a number. Reading only the leading digits would take "12a" for the
    // existing product 12.
    EXPECT_FALSE(TDAOConfiguracao::ExisteProduto(QStringLiteral("12a")));
    EXPECT_FALSE(TDAOConfiguracao::ExisteProduto(QStringLiteral("")));
    // Too large for a 32-bit integer, whose maximum is 2147483647. The answer must be a plain
    // false, with no exception and no wrapped value that might hit another code.
    EXPECT_FALSE(TDAOConfiguracao::ExisteProduto(QStringLiteral("99999999999")));
}

}  // namespace
