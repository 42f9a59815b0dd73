// The change of tax regime on both engines: the questions before the save,
// the conversions of products and fiscal classifications inside it, all or
// nothing, and what the save stores afterwards.
#include "ConfiguracaoBanco.h"
#include "fixtures/Respostas.h"

#include <QQueue>

namespace {

// The first question must match this text exactly, including the space before the line break,
// because Conversoes compares the whole string with the box that was shown.
const QString kPergunta = QStringLiteral(
    "Tem certeza que deseja alterar o Regime Tributário da Empresa? \nEsta alteração mudará os campos relativos a "
    "Tributação de todos seus produtos. Continuar a alteração?");
// The second question is reached only after a yes to the first: the case refused at once expects
// one box, the case refused here expects two.
const QString kAviso =
    QStringLiteral("Esta alteração de Regime Tributário fará uma grande alteração nos seus cadastros, continuar?");
// A failed change answers this text in two ways: as `aviso` when the conversions are called
// directly, and as the only message, with the warning icon, when they run inside the save.
const QString kFalhou = QStringLiteral("Não foi possível alterar o campo Regime Tributário!");

// Expected on any converted change into Simples Nacional. In the fixture 060 becomes 0500 and 160
// becomes 1500, both keeping their margins of 10 and 20, while 360 falls among the others and
// becomes 0102 with margin 0.
const QString kParaSimples = QStringLiteral(
    "Foram alterados os campos Pis e Cofins da tabela de Classificação Fiscal para zero.\nNo cadastro de produtos o "
    "campo MVA foi alterado para zero nos produtos com Substituição Tributária EXCETO os com Retenção.\nE o campo "
    "CST de 060 para 0500, 160 para 1500, 260 para 2500, e os demais para 0102.");
// Leaving Simples Nacional always yields two texts, this one first and then that of the regime
// entered. The lists are compared in order, so swapping the conversions would fail the cases.
const QString kDoSimples = QStringLiteral(
    "Foram alterados para zero no cadastro de produtos o campo MVA para os produtos com Substituição Tributária "
    "EXCETO os com Retenção.\nTambém o campo CST de 0500 para 060, 1500 para 160, 2500 para 260, e os demais para "
    "000.\nFoi alterado para zero a alíquota para o crédito do Simples, visto que a empresa não pertence mais a esta "
    "Tributação.");
// The two rates add up to the total expected in vlTaxa: 1.65 + 7.60 = 9.25.
const QString kParaReal = QStringLiteral(
    "Foi alterado os campos Pis e Cofins da tabela de Classificação Fiscal para 1,65 e 7,60 respectivamente.");
// Here the expected vlTaxa is 0.65 + 3.00 = 3.65.
const QString kParaPresumido = QStringLiteral(
    "Foi alterado os campos Pis e Cofins da tabela de Classificação Fiscal para 0,65 e 3,00 respectivamente.");
const QString kParaExcesso = QStringLiteral(
    "Foi alterado os campos Pis e Cofins da tabela de Classificação Fiscal para 0,00 e 0,00 respectivamente.");

// Compared with the column as a whole, so the literal has to equal what the conversion stores,
// down to its last letter. Any other spelling would not shorten to "99" and would appear in full
// in the failure.
const QString kOutras = QStringLiteral("99 - Outras Operaçõe");
const QString kTributavel = QStringLiteral(
    "01 - OPERAÇÃO TRIBUTÁVEL - BASE DE CÁLCULO = VALOR DA OPERAÇÃO ALÍQUOTA NORMAL(CUMULATIVO/NÃO CUMULATIVO)");

// The products as the fixture holds them: "code:situation:margin".
const QStringList kProdutos = {"1:060:10", "2:160:20", "3:360:30", "4:0102:40", "5:0500:50", "6:1500:60"};
// The classifications: "code:rate:PIS:COFINS:text", the text "99", "01" or as stored.
const QStringList kClassificacoes = {"1:5:1:4:50 antigo", "2:0:0:0:70 isento"};

// Each check follows one path: loja() rebuilds the rows, altera() asks and converts, and the
// readers turn the tables into lists of short strings that a single comparison can check. Those
// strings have the same form as the constants above, so an untouched table equals its constant.
class BdRegimeTributario : public ConfiguracaoBanco {
protected:
    // Called once per case and again in the middle of a test, so it has to start by emptying what
    // earlier runs left. The Configuracao row belongs to the base fixture and keeps its values
    // across calls.
    void loja()
    {
        // LogEventos is emptied too, which lets the tests count the audit rows of one change
        // alone.
        for (const char* t : {"Produto", "ClFiscal", "Cliente", "LogEventos"}) sql(QStringLiteral("DELETE FROM ") + t);
        for (const QString& p : kProdutos) {
            // "2:160:20" gives code 2, situation "160" and margin 20. The situation stays text, as
            // turning it into a number would lose the leading zero of "060".
            const QStringList c = p.split(u':');
            Consulta(db())
                .sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsSituacaoTributaria, MVAST) "
                                    "VALUES (:cd, 'P', :st, :mva)"))
                .bind(QStringLiteral(":cd"), c[0].toInt())
                .bind(QStringLiteral(":st"), c[1])
                .bind(QStringLiteral(":mva"), c[2].toInt())
                .exec();
        }
        // These values must stay equal to kClassificacoes, which is what the unchanged cases
        // expect. Row 1 is taxed and row 2 has a zero rate, because some conversions treat the two
        // differently.
        sql(QStringLiteral("INSERT INTO ClFiscal (cdCodigo, vlTaxa, nrPIS, nrCOFINS, dsPis, dsCofins) VALUES "
                           "(1, 5, 1, 4, '50 antigo', '50 antigo'), (2, 0, 0, 0, '70 isento', '70 isento')"));
        sql(QStringLiteral("INSERT INTO Cliente (cdPessoa, dsIsento) VALUES (1, '1'), (2, '1')"));
    }

    // The ordering by code is needed because the result is compared as a list. The margin is read
    // as a number, so it prints as "10" on either engine, without trailing decimals.
    QStringList produtos()
    {
        Consulta q(db());
        q.sql(QStringLiteral("SELECT cdProduto, dsSituacaoTributaria, MVAST FROM Produto ORDER BY cdProduto")).exec();
        QStringList r;
        while (q.next())
            r << QStringLiteral("%1:%2:%3")
                     .arg(q.inteiro(QStringLiteral("cdProduto")))
                     .arg(q.texto(QStringLiteral("dsSituacaoTributaria")))
                     .arg(q.real(QStringLiteral("MVAST")));
        return r;
    }

    // Gives each row in the form of kClassificacoes, with the two long texts shortened so the case
    // table stays readable.
    QStringList classificacoes()
    {
        Consulta q(db());
        q.sql(QStringLiteral("SELECT cdCodigo, vlTaxa, nrPIS, nrCOFINS, dsPis, dsCofins FROM ClFiscal ORDER BY cdCodigo"))
            .exec();
        QStringList r;
        while (q.next()) {
            QString texto = q.texto(QStringLiteral("dsPis"));
            // Conversions are expected to write the same text to both columns. When they differ,
            // the suffix stops the text from matching either known constant, so the row can never
            // pass as "99" or "01".
            if (texto != q.texto(QStringLiteral("dsCofins"))) texto += QStringLiteral(" <> COFINS");
            if (texto == kOutras) texto = QStringLiteral("99");
            if (texto == kTributavel) texto = QStringLiteral("01");
            r << QStringLiteral("%1:%2:%3:%4:%5")
                     .arg(q.inteiro(QStringLiteral("cdCodigo")))
                     .arg(q.real(QStringLiteral("vlTaxa")))
                     .arg(q.real(QStringLiteral("nrPIS")))
                     .arg(q.real(QStringLiteral("nrCOFINS")))
                     .arg(texto);
        }
        return r;
    }

    // conta() appends its argument after FROM, so a condition can travel along with the table
    // name.
    int isentos() { return conta(QStringLiteral("Cliente WHERE dsIsento = '1'")); }

    // Runs the two steps as the save does: the questions, then the
    // conversions in a transaction of their own, committed.
    ResultadoRegimeTributario altera(const char* armazenado, const char* campo15, int escolhido,
                                     const QList<QMessageBox::StandardButton>& respostas, RespostasMensagem& telas)
    {
        // The question step receives only the chosen regime as an argument, so the stored letter
        // and the field value must be in the globals before it is called.
        gTpEmpresa = armazenado;
        gCampo_15 = campo15;
        // Replies are queued in the order the boxes appear: {sim, nao} accepts the confirmation
        // and refuses the warning.
        for (QMessageBox::StandardButton b : respostas) telas.respostas.enqueue(b);
        const PlanoRegimeTributario plano = PerguntaAlteracaoRegime(escolhido);
        // Opened only after the questions, so no transaction stays open while a box waits for its
        // answer.
        Transacao t(db());
        ResultadoRegimeTributario r = AlteraRegimeTributario(plano);
        // Commits whatever the result says. After a failure the tables are therefore unchanged
        // only if AlteraRegimeTributario has already taken its own writes back.
        t.commit();
        return r;
    }
};

// A table of cases over one fixture of products (with their margins),
// classifications (one not taxed) and exempt customers.
TEST_F(BdRegimeTributario, Conversoes)
{
    const auto sim = QMessageBox::Yes;
    const auto nao = QMessageBox::No;
    // One row is one full run. In "simples para real" two yeses take S to Lucro Real: 0500 returns
    // to 060 with its margin of 50, 0102 becomes 000 with margin 0, both classifications get 9.25,
    // and two texts and two audit rows are expected.
    const struct {
        const char* caso;
        // The stored letter: N is Lucro Presumido, S Simples Nacional, R Lucro Real and E the
        // excess regime. An unknown letter such as X counts as Lucro Presumido, so choosing that
        // regime asks nothing.
        const char* armazenado;
        // With "0" the chosen regime is answered at once, without questions or conversions; "1"
        // and "2" both let the conversions run.
        const char* campo15;
        // -1 stands for no choice in the radio group; it comes back unchanged and converts
        // nothing.
        int escolhido;
        QList<QMessageBox::StandardButton> respostas;
        int perguntas;
        // A refusal answers the stored regime here, not the chosen one, so the caller can go on
        // with the old value.
        int regime;
        QStringList produtos;
        // Between Lucro Presumido and Lucro Real only the taxed row gets new rates and both keep
        // their texts. In the cases that enter or leave Simples or the excess regime, both rows
        // are rewritten, the zero-rated one included.
        QStringList classificacoes;
        QStringList informacoes;
        // One audit row per conversion: two when leaving Simples Nacional, otherwise one. The
        // count also decides whether the customers' exemptions should be gone.
        int auditorias;
        // True only in the cases that actually leave Simples Nacional, since the credit rate
        // belongs to that regime.
        bool zeraCredito;
    } casos[] = {
        {"nota em formulário contínuo", "N", "0", RegimeSimplesNacional, {}, 0, RegimeSimplesNacional, kProdutos,
         kClassificacoes, {}, 0, false},
        {"não à confirmação", "N", "1", RegimeSimplesNacional, {nao}, 1, RegimeLucroPresumido, kProdutos,
         kClassificacoes, {}, 0, false},
        {"não ao aviso", "N", "1", RegimeSimplesNacional, {sim, nao}, 2, RegimeLucroPresumido, kProdutos,
         kClassificacoes, {}, 0, false},
        {"o mesmo regime", "S", "1", RegimeSimplesNacional, {}, 0, RegimeSimplesNacional, kProdutos, kClassificacoes,
         {}, 0, false},
        {"nenhum regime escolhido", "S", "1", -1, {}, 0, -1, kProdutos, kClassificacoes, {}, 0, false},
        {"letra desconhecida é presumido", "X", "1", RegimeLucroPresumido, {}, 0, RegimeLucroPresumido, kProdutos,
         kClassificacoes, {}, 0, false},
        {"presumido para simples", "N", "1", RegimeSimplesNacional, {sim, sim}, 2, RegimeSimplesNacional,
         {"1:0500:10", "2:1500:20", "3:0102:0", "4:0102:0", "5:0102:0", "6:0102:0"}, {"1:0:0:0:99", "2:0:0:0:99"},
         {kParaSimples}, 1, false},
        {"simples para real", "S", "2", RegimeLucroReal, {sim, sim}, 2, RegimeLucroReal,
         {"1:000:0", "2:000:0", "3:000:0", "4:000:0", "5:060:50", "6:160:60"},
         {"1:9.25:1.65:7.6:01", "2:9.25:1.65:7.6:01"}, {kDoSimples, kParaReal}, 2, true},
        {"presumido para real", "N", "1", RegimeLucroReal, {sim, sim}, 2, RegimeLucroReal, kProdutos,
         {"1:9.25:1.65:7.6:50 antigo", "2:0:0:0:70 isento"}, {kParaReal}, 1, false},
        {"real para presumido", "R", "1", RegimeLucroPresumido, {sim, sim}, 2, RegimeLucroPresumido, kProdutos,
         {"1:3.65:0.65:3:50 antigo", "2:0:0:0:70 isento"}, {kParaPresumido}, 1, false},
        {"simples para presumido", "S", "1", RegimeLucroPresumido, {sim, sim}, 2, RegimeLucroPresumido,
         {"1:000:0", "2:000:0", "3:000:0", "4:000:0", "5:060:50", "6:160:60"},
         {"1:3.65:0.65:3:01", "2:3.65:0.65:3:01"}, {kDoSimples, kParaPresumido}, 2, true},
        {"excesso para real", "E", "1", RegimeLucroReal, {sim, sim}, 2, RegimeLucroReal, kProdutos,
         {"1:9.25:1.65:7.6:01", "2:9.25:1.65:7.6:01"}, {kParaReal}, 1, false},
        {"presumido para excesso", "N", "1", RegimeSimplesExcesso, {sim, sim}, 2, RegimeSimplesExcesso, kProdutos,
         {"1:0:0:0:99", "2:0:0:0:99"}, {kParaExcesso}, 1, false},
        {"simples para excesso", "S", "1", RegimeSimplesExcesso, {sim, sim}, 2, RegimeSimplesExcesso,
         {"1:000:0", "2:000:0", "3:000:0", "4:000:0", "5:060:50", "6:160:60"}, {"1:0:0:0:99", "2:0:0:0:99"},
         {kDoSimples, kParaExcesso}, 2, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        loja();
        // Made anew in each pass, so the boxes counted belong to this case alone.
        RespostasMensagem telas;
        const ResultadoRegimeTributario r = altera(c.armazenado, c.campo15, c.escolhido, c.respostas, telas);
        // Fatal on purpose: the checks below index into the list and would read past its end if a
        // box were missing.
        ASSERT_EQ(telas.exibidas.size(), c.perguntas);
        if (c.perguntas > 0) {
            EXPECT_EQ(telas.exibidas[0].titulo, QStringLiteral("Confirmação"));
            EXPECT_EQ(telas.exibidas[0].texto, kPergunta);
        }
        if (c.perguntas > 1) {
            EXPECT_EQ(telas.exibidas[1].titulo, QStringLiteral("Atenção"));
            EXPECT_EQ(telas.exibidas[1].texto, kAviso);
            EXPECT_TRUE(telas.exibidas[1].botoes.testFlag(QMessageBox::No));
        }
        EXPECT_EQ(r.regime, c.regime);
        EXPECT_EQ(produtos(), c.produtos);
        EXPECT_EQ(classificacoes(), c.classificacoes);
        EXPECT_EQ(r.informacoes, c.informacoes);
        // Refusing a question is not a failure, so the cases answered with no must leave this
        // empty too.
        EXPECT_TRUE(r.aviso.isEmpty());
        EXPECT_EQ(r.zeraCreditoSimples, c.zeraCredito);
        // User 7 is the "000007" that the base fixture logs in, stored as a number.
        EXPECT_EQ(conta(QStringLiteral("LogEventos WHERE cdOpcao = '14' AND cdUsuario = 7")), c.auditorias);
        // the exemptions go only when a conversion went through
        EXPECT_EQ(isentos(), c.auditorias > 0 ? 0 : 2);
    }
    // the audit rows name their conversions
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE dsEvento = 'Alteração de Reg. Trib. de Simp. p "
                                   "(Pres. ou Real)'"))
                  .toInt(),
              1);
    // loja() empties the log before each case, so both counts see only the rows of the last one,
    // "simples para excesso". Appending or reordering cases changes what is checked here.
    EXPECT_EQ(conta(QStringLiteral("LogEventos WHERE dsEvento = 'Alteração de Reg. Trib. de Simp. p Pres.'")), 1);
}

// A conversion that fails after another went through takes them all back,
// the customers' exemption and the audit rows included, and answers the
// old regime with its warning.
TEST_F(BdRegimeTributario, FalhaDesfazTodasAsConversoes)
{
    loja();
    // the rates of Lucro Real are refused: B has run by then
    recusaEscrita(QStringLiteral("recusa_taxas"), QStringLiteral("BEFORE"), QStringLiteral("UPDATE"),
                  QStringLiteral("ClFiscal"), QStringLiteral("NEW.nrPIS > 1.5"), QStringLiteral("taxa recusada"));
    RespostasMensagem telas;
    // Leaving Simples converts the products first; then nrPIS is set to 1.65, which is above 1.5
    // and trips the trigger. The failure arrives in the result, not as an exception, so altera()
    // still reaches its commit.
    const ResultadoRegimeTributario r =
        altera("S", "1", RegimeLucroReal, {QMessageBox::Yes, QMessageBox::Yes}, telas);
    EXPECT_EQ(r.regime, RegimeSimplesNacional);
    EXPECT_EQ(r.aviso, kFalhou);
    // The text of the conversion that did succeed is dropped as well, because its work no longer
    // stands.
    EXPECT_TRUE(r.informacoes.isEmpty());
    EXPECT_FALSE(r.zeraCreditoSimples);
    // On SQLite RAISE(ABORT) undoes only the refused statement, so the earlier conversion would
    // survive the commit unless the change itself rolled it back.
    EXPECT_EQ(produtos(), kProdutos);
    EXPECT_EQ(classificacoes(), kClassificacoes);
    EXPECT_EQ(isentos(), 2);
    EXPECT_EQ(conta(QStringLiteral("LogEventos")), 0);
    EXPECT_EQ(telas.exibidas.size(), 2);  // the warning is the window's to show, afterwards
}

// The save stores the regime the change leaves, and no Simples credit rate
// once out of Simples Nacional; a failed change stores the old regime with
// the typed rate, and the save goes on.
TEST_F(BdRegimeTributario, GravacaoComMudancaDeRegime)
{
    loja();
    // The rate starts above zero, both here and in CodigoST, so the zeros checked after the save
    // prove that it wrote them.
    sql(QStringLiteral("UPDATE Configuracao SET tpEmpresa = 'S', BsCalcICMSSubst = 2.5"));
    sql(QStringLiteral("INSERT INTO CodigoST (dsSituacaoTributaria, AliqCredSN) VALUES ('0101', 2.5)"));
    // The UPDATE above touches only the row; the globals that the questions rely on have to be set
    // to match it.
    gTpEmpresa = "S";
    gCampo_15 = "1";
    GravacaoConfiguracao g = gravacaoCarregada();
    EXPECT_EQ(g.controles.value(QStringLiteral("rgTpEmpresa")).toInt(), RegimeSimplesNacional);
    EXPECT_EQ(g.controles.value(QStringLiteral("edtBsCalcICMS")).toString(), QStringLiteral("2,50"));
    // The choice goes in twice, as the control's value and as the plan in `g.regime`, just as the
    // window would hand it over.
    g.controles[QStringLiteral("rgTpEmpresa")] = RegimeLucroReal;
    {
        // No reply is queued, yet the checks after the save need a confirmed plan, so these boxes
        // have to count as accepted. The block ends this catcher before the next one is made.
        RespostasMensagem telas;
        g.regime = PerguntaAlteracaoRegime(RegimeLucroReal);
        EXPECT_EQ(telas.exibidas.size(), 2);
    }
    RespostasMensagem semTelas;  // nothing is shown while the save runs
    const ResultadoGravacaoConfiguracao r = salva(g);
    EXPECT_TRUE(semTelas.exibidas.isEmpty());
    EXPECT_EQ(r.regimeGravado, RegimeLucroReal);
    EXPECT_TRUE(r.creditoSimplesZerado);
    ASSERT_EQ(r.mensagens.size(), 2);
    EXPECT_EQ(r.mensagens[0].texto, kDoSimples);
    EXPECT_EQ(r.mensagens[1].texto, kParaReal);
    EXPECT_EQ(valor(QStringLiteral("SELECT tpEmpresa FROM Configuracao")).toString(), QStringLiteral("R"));
    // The control still holds "2,50" when the save runs, so leaving Simples has to override the
    // typed value.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT BsCalcICMSSubst FROM Configuracao")).toDouble(), 0);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT AliqCredSN FROM CodigoST")).toDouble(), 0);
    EXPECT_EQ(conta(QStringLiteral("LogEventos")), 3);  // two conversions and the save

    // back to Simples with the conversion refused
    loja();
    sql(QStringLiteral("UPDATE Configuracao SET tpEmpresa = 'R'"));
    // Only a real change into 0102 is refused. Product 4 already holds 0102, so rewriting it would
    // pass; product 3, going from 360 to 0102, trips the trigger.
    recusaEscrita(QStringLiteral("recusa_produtos"), QStringLiteral("BEFORE"), QStringLiteral("UPDATE"),
                  QStringLiteral("Produto"),
                  QStringLiteral("NEW.dsSituacaoTributaria = '0102' AND OLD.dsSituacaoTributaria <> '0102'"),
                  QStringLiteral("produto recusado"));
    gTpEmpresa = "R";
    g = gravacaoCarregada();
    g.controles[QStringLiteral("rgTpEmpresa")] = RegimeSimplesNacional;
    g.controles[QStringLiteral("edtBsCalcICMS")] = QStringLiteral("1,25");
    g.controles[QStringLiteral("EdtEmpresa")] = QStringLiteral("Gravada");
    // Filled by hand with the old regime, the new one and the flag that gravacaoCarregada() leaves
    // false, so no question has to be asked.
    g.regime = {RegimeLucroReal, RegimeSimplesNacional, true};
    const ResultadoGravacaoConfiguracao falhou = salva(g);
    // The control says Simples Nacional, but the regime stored is the one the failed change
    // answers.
    EXPECT_EQ(falhou.regimeGravado, RegimeLucroReal);
    ASSERT_EQ(falhou.mensagens.size(), 1);
    EXPECT_EQ(falhou.mensagens[0].icone, Mensagem::Icone::Aviso);
    EXPECT_EQ(falhou.mensagens[0].texto, kFalhou);
    EXPECT_EQ(valor(QStringLiteral("SELECT tpEmpresa FROM Configuracao")).toString(), QStringLiteral("R"));
    // The column held 0 from the first save, so 1.25 can only come from the field typed for this
    // one.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT BsCalcICMSSubst FROM Configuracao")).toDouble(), 1.25);
    EXPECT_EQ(valor(QStringLiteral("SELECT nmEmpresa FROM Configuracao")).toString(), QStringLiteral("Gravada"));
    EXPECT_EQ(produtos(), kProdutos);
    EXPECT_EQ(isentos(), 2);
    // The one row is the save's own; the audit of the refused conversion went with it.
    EXPECT_EQ(conta(QStringLiteral("LogEventos")), 1);
}

}  // namespace
