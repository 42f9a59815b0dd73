// Safe entries on the cash window's tab, on a real database: the safe's
// movement, the bank account's opposite movement, the audit texts, the
// refusals, a failing save and two workstations drawing account keys.
#include "SuprimentosBanco.h"
#include "cash/GravacaoSuprimentos.h"
#include "core/ConfiguracaoSnapshot.h"
#include "fixtures/OutraEstacao.h"

#include <QGroupBox>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kEstacaoCofre = QStringLiteral("DISABLED_EstacaoDeCofre.Atende");

class BdLancamentosCofre : public SuprimentosBanco {
protected:
    void SetUp() override
    {
        SuprimentosBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sql(QStringLiteral("INSERT INTO Banco (cdBanco, ContaCorrente, nmBanco) VALUES (1, '111', 'BANCO DO BRASIL')"));
        sql(QStringLiteral("INSERT INTO Conta (cdConta, cdBanco, nrConta) VALUES (1, 1, '9999-0')"));
        sql(QStringLiteral("INSERT INTO Conta (cdConta, cdBanco, nrConta) VALUES (2, 1, '1234-5')"));
    }
    void recibo(int numero)
    {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Recibo (idRecibo, cdPessoa, vlValor) VALUES (:n, 1, 1)"))
            .bind(QStringLiteral(":n"), numero)
            .exec();
    }
    void movConta(int cdlancto)
    {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO MovConta (cdlancto, nrConta, dstipo, vlValor) VALUES (:c, '1', 'C', 1)"))
            .bind(QStringLiteral(":c"), cdlancto)
            .exec();
    }
    // "&Novo", then a type, a kind, a history, an amount and a bank account.
    void preencheCofre(TFrmCaixa& j, bool credito, bool cheque, const QString& historico, const QString& valor,
                       const QString& conta = {})
    {
        j.BtnMdNovo->click();
        j.RGCredDeb->setItemIndex(credito ? 0 : 1);
        j.RgEspecie->setItemIndex(cheque ? 1 : 0);
        j.EdtHistorico->setText(historico);
        j.EdtValor->setText(valor);
        if (conta.isEmpty()) return;
        j.CbnmBanco->setCurrentIndex(j.CbnmBanco->findText(QStringLiteral("BANCO DO BRASIL")));
        j.CbConta->setCurrentIndex(j.CbConta->findText(conta));
    }
};

TEST_F(BdLancamentosCofre, UmaTabelaDeTipoEspecieControleEConta)
{
    const struct {
        bool credito, cheque, controle;
        const char* conta;
        int maiorRecibo;       // 0: no receipts
        int maiorLancamento;   // 0: MovConta empty
        const char* tipoConta; // nullptr: no MovConta row
        const char* evento;
    } casos[] = {
        {true, false, true, "1234-5", 77, 4, "D", "Lançamento Crédito em Dinheiro no caixa"},
        {false, true, true, "1234-5", 0, 0, "C", "Lançamento Dédito em Cheque no caixa"},
        {true, true, true, "", 5, 0, nullptr, "Lançamento Crédito em Cheque no caixa"},
        {false, false, false, "", 5, 0, nullptr, "Lançamento Débito em Dinheiro no caixa"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.evento);
        for (const char* t : {"MovCaixa", "MovConta", "LogEventos", "Recibo"})
            sql(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
        if (c.maiorRecibo) recibo(c.maiorRecibo);
        if (c.maiorLancamento) movConta(c.maiorLancamento);
        gControleBancario = c.controle;
        respostas->exibidas.clear();
        TFrmCaixa& j = abreCofre();
        EXPECT_EQ(j.GrbBanco->isHidden(), !c.controle);
        preencheCofre(j, c.credito, c.cheque, QStringLiteral("retirada do banco para pagamentos diversos"),
                      QStringLiteral("120,00"), QString::fromLatin1(c.conta));
        j.BtnMdSalvar->click();
        EXPECT_EQ(respostas->ultimoTexto(), QStringLiteral("Lançamento confirmado com sucesso!"));
        EXPECT_EQ(respostas->ultimoTitulo(), QStringLiteral("Informação"));

        Consulta m(db());
        m.sql(QStringLiteral("SELECT * FROM MovCaixa")).exec();
        ASSERT_TRUE(m.next());
        const int codigo = m.inteiro(QStringLiteral("cdCodigo"));
        EXPECT_EQ(m.texto(QStringLiteral("dsHistorico")), QStringLiteral("RETIRADA DO BANCO PARA PAGAMEN"));
        EXPECT_EQ(m.texto(QStringLiteral("dsFlag")), c.cheque ? QStringLiteral("Cheque") : QStringLiteral("Dinheiro"));
        EXPECT_EQ(m.texto(QStringLiteral("dsTipo")), c.credito ? QStringLiteral("C") : QStringLiteral("D"));
        EXPECT_EQ(m.moeda(QStringLiteral("vlValor")), Moeda::inteiro(120));
        EXPECT_EQ(m.inteiro(QStringLiteral("cdPessoa")), kUsuario);
        EXPECT_EQ(m.data(QStringLiteral("dtData")), kHoje);
        EXPECT_FALSE(m.next());

        Consulta b(db());
        b.sql(QStringLiteral("SELECT * FROM MovConta WHERE cdCodigo IS NOT NULL")).exec();
        if (!c.tipoConta) {
            EXPECT_FALSE(b.next());
        } else {
            ASSERT_TRUE(b.next());
            EXPECT_EQ(b.inteiro(QStringLiteral("cdlancto")), c.maiorLancamento + 1);
            EXPECT_EQ(b.texto(QStringLiteral("dstipo")), QString::fromLatin1(c.tipoConta));
            EXPECT_EQ(b.texto(QStringLiteral("nrConta")), QStringLiteral("1234-5"));
            EXPECT_EQ(b.texto(QStringLiteral("dsHistorico")), QStringLiteral("RETIRADA DO BANCO PARA PAGAMEN"));
            EXPECT_EQ(b.texto(QStringLiteral("dsCheque")), QString());
            EXPECT_EQ(b.data(QStringLiteral("dtdata")), kHoje);
            EXPECT_EQ(b.moeda(QStringLiteral("vlValor")), Moeda::inteiro(120));
            EXPECT_EQ(b.inteiro(QStringLiteral("cdCodigo")), codigo);
            if (c.maiorRecibo) {
                EXPECT_EQ(b.inteiro(QStringLiteral("nrRecibo")), c.maiorRecibo);
            } else {
                EXPECT_TRUE(b.nulo(QStringLiteral("nrRecibo")));
            }
            EXPECT_FALSE(b.next());
        }

        Consulta e(db());
        e.sql(QStringLiteral("SELECT * FROM LogEventos")).exec();
        ASSERT_TRUE(e.next());
        EXPECT_EQ(e.texto(QStringLiteral("dsEvento")), QString::fromUtf8(c.evento));
        EXPECT_EQ(e.moeda(QStringLiteral("vlValor")), Moeda::inteiro(120));
        EXPECT_EQ(e.texto(QStringLiteral("cdOpcao")), QStringLiteral("8"));
        EXPECT_FALSE(e.next());

        // the cancelled state: history and amount reset, fields closed
        EXPECT_TRUE(j.EdtHistorico->text().isEmpty());
        EXPECT_EQ(j.EdtValor->text(), QStringLiteral("0,00"));
        EXPECT_FALSE(j.EdtHistorico->isEnabled());
        EXPECT_TRUE(j.BtnMdNovo->isEnabled());
        EXPECT_FALSE(j.BtnMdSalvar->isEnabled());
    }
}

TEST_F(BdLancamentosCofre, BancoEscolhidoTrazSeuCodigoESuasContas)
{
    gControleBancario = true;
    TFrmCaixa& j = abreCofre();
    j.BtnMdNovo->click();
    EXPECT_EQ(j.EdtValor->text(), QStringLiteral("0,00"));
    EXPECT_EQ(j.RGCredDeb->itemIndex(), 0);
    EXPECT_EQ(j.RgEspecie->itemIndex(), 0);
    j.CbnmBanco->setCurrentIndex(0);
    EXPECT_EQ(j.EdtCdBanco->text(), QStringLiteral("1"));
    QStringList contas;
    for (int i = 0; i < j.CbConta->count(); ++i) contas << j.CbConta->itemText(i);
    EXPECT_EQ(contas, (QStringList{QStringLiteral("1234-5"), QStringLiteral("9999-0")}));
    EXPECT_EQ(j.CbConta->currentIndex(), -1);
    j.CbnmBanco->setCurrentIndex(-1);
    EXPECT_EQ(j.CbConta->count(), 0);
    EXPECT_TRUE(j.EdtCdBanco->text().isEmpty());
    EXPECT_TRUE(j.EdtCdBanco->isHidden());
    EXPECT_EQ(j.CbConta->toolTip(), QStringLiteral("Conta corrente que esta despesa será debitada"));
    // the history in upper case as typed, at most 30 characters; the amount money keys only, at most 13
    QTest::keyClicks(j.EdtHistorico, QStringLiteral("deposito no banco do brasil hoje"));
    EXPECT_EQ(j.EdtHistorico->text(), QStringLiteral("DEPOSITO NO BANCO DO BRASIL HO"));
    j.EdtValor->clear();
    QTest::keyClicks(j.EdtValor, QStringLiteral("12a34.5678901234"));
    EXPECT_EQ(j.EdtValor->text(), QStringLiteral("1234,56789012"));
}

TEST_F(BdLancamentosCofre, RecusasDeixamOsBotoesOciososEOsCamposComoDigitados)
{
    gControleBancario = true;
    const struct {
        const char* historico;
        const char* valor;
        const char* mensagem;
    } casos[] = {
        {"AJUSTE", "0,00", "Não pode salvar com valor igual ou menor do que zero!"},
        {"AJUSTE", "-5,00", "Não pode salvar com valor igual ou menor do que zero!"},
        {"", "5,00", "Você não preencheu os campos obrigatórios!"},
    };
    TFrmCaixa& j = abreCofre();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        respostas->exibidas.clear();
        preencheCofre(j, true, false, QString::fromUtf8(c.historico), QString::fromUtf8(c.valor), QStringLiteral("1234-5"));
        j.BtnMdSalvar->click();
        ASSERT_EQ(respostas->exibidas.size(), 1);
        EXPECT_EQ(respostas->ultimoTexto(), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(j.EdtHistorico->text(), QString::fromUtf8(c.historico));
        EXPECT_EQ(j.EdtValor->text(), QString::fromUtf8(c.valor));
        EXPECT_EQ(j.CbConta->currentText(), QStringLiteral("1234-5"));
        EXPECT_TRUE(j.EdtHistorico->isEnabled());
        if (!*c.historico) {
            EXPECT_EQ(j.focusWidget(), j.EdtHistorico);
        }
        for (QPushButton* b : {j.BtnMdNovo, j.BtnMdAlterar, j.BtnMdExcluir, j.BtnMdPrimeiro, j.BtnMdUltimo})
            EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        for (QPushButton* b : {j.BtnMdSalvar, j.BtnMdCancelar, j.BtnMdImprimir})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    }
    EXPECT_EQ(linhasGravadas(), (QList<int>{0, 0, 0, 0, 0}));
    // "&Novo" starts again: the amount and the bank fields reset, the history kept
    j.BtnMdNovo->click();
    EXPECT_EQ(j.EdtValor->text(), QStringLiteral("0,00"));
    EXPECT_EQ(j.CbnmBanco->currentIndex(), -1);
    EXPECT_EQ(j.CbConta->count(), 0);
    // leaving the amount shows two decimals; empty is no number
    j.EdtValor->setText(QStringLiteral("7,5"));
    j.EdtValorExit();
    EXPECT_EQ(j.EdtValor->text(), QStringLiteral("7,50"));
    respostas->exibidas.clear();
    j.EdtValor->clear();
    j.EdtValorExit();
    EXPECT_EQ(respostas->ultimoTexto(), QStringLiteral("Valor inválido!"));
}

TEST_F(BdLancamentosCofre, NovoSemDireitoDeIncluirNaoAbreNada)
{
    concede(QStringLiteral("835"));
    TFrmCaixa& j = abre();
    j.PgCtrolMdCadastro->setCurrentWidget(j.TBSheetLancamentosCofre);
    j.BtnMdNovo->click();
    EXPECT_EQ(respostas->ultimoTexto(), QStringLiteral("Acesso Negado!"));
    EXPECT_FALSE(j.EdtHistorico->isEnabled());
    EXPECT_FALSE(j.BtnMdSalvar->isEnabled());
}

TEST_F(BdLancamentosCofre, FalhaDoBancoDesfazTudo)
{
    gControleBancario = true;
    recibo(3);
    TFrmCaixa& j = abreCofre();
    preencheCofre(j, true, false, QStringLiteral("AJUSTE"), QStringLiteral("10,00"), QStringLiteral("1234-5"));
    executa(db(), QStringLiteral("ALTER TABLE LogEventos RENAME TO LogEventosFora"));
    j.BtnMdSalvar->click();
    executa(db(), QStringLiteral("ALTER TABLE LogEventosFora RENAME TO LogEventos"));
    EXPECT_EQ(respostas->ultimoTexto(), QStringLiteral("Não foi possivel salvar os dados!"));
    EXPECT_EQ(respostas->ultimoTitulo(), QStringLiteral("Erro"));
    EXPECT_EQ(linhasGravadas(), (QList<int>{0, 0, 0, 0, 0}));
    EXPECT_TRUE(j.EdtHistorico->text().isEmpty());
    EXPECT_TRUE(j.BtnMdNovo->isEnabled());
}

// The other workstation: its own cash window saving a credit of 3,00 in money
// against account 1234-5 at each line, answering the account key it drew.
TEST(DISABLED_EstacaoDeCofre, Atende)
{
    OutraEstacao::atende([](const QString&) -> QString {
        gCodigoUsuario = QStringLiteral("8");
        gControleBancario = true;
        gPermissoes[0] = {QStringLiteral("835"), QStringLiteral("X"), QString(), QString(), QStringLiteral("X"),
                          QString(), QString()};
        RespostasMensagem respostas;
        TFrmCaixa j;
        j.show();
        j.PgCtrolMdCadastro->setCurrentWidget(j.TBSheetLancamentosCofre);
        j.BtnMdNovo->click();
        j.EdtHistorico->setText(QStringLiteral("OUTRA ESTACAO"));
        j.EdtValor->setText(QStringLiteral("3,00"));
        j.CbnmBanco->setCurrentIndex(0);
        j.CbConta->setCurrentIndex(j.CbConta->findText(QStringLiteral("1234-5")));
        j.BtnMdSalvar->click();
        if (respostas.ultimoTexto() != u"Lançamento confirmado com sucesso!") throw Erro(respostas.ultimoTexto());
        return Consulta(DModulo->Conexao)
            .sql(QStringLiteral("SELECT cdlancto FROM MovConta WHERE dsHistorico = 'OUTRA ESTACAO'"))
            .execEscalar()
            .toString();
    });
}

TEST_F(BdLancamentosCofre, DuasEstacoesGravandoLancamentosComContaAoMesmoTempo)
{
    OutraEstacao outra(kEstacaoCofre, descricao());
    ASSERT_TRUE(outra.pronta());
    GravacaoSuprimentos::LancamentoCofre l;
    l.dia = kHoje;
    l.historico = QStringLiteral("ESTACAO 1");
    l.valor = Moeda::inteiro(2);
    l.conta = QStringLiteral("1234-5");
    l.usuario = kUsuario;
    {
        Transacao t(db());
        GravacaoSuprimentos::grava(db(), l);
        outra.pede(QStringLiteral("C"));
        EXPECT_FALSE(outra.resposta(700)) << "a outra estação não esperou";
        t.commit();
    }
    const std::optional<QString> dela = outra.resposta();
    ASSERT_TRUE(dela);
    EXPECT_EQ(*dela, QStringLiteral("OK 2"));
    EXPECT_EQ(escalar(QStringLiteral("SELECT cdlancto FROM MovConta WHERE dsHistorico = 'ESTACAO 1'")).toInt(), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MovCaixa")), 2);
}

}  // namespace
