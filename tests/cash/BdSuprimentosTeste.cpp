// Supplies and withdrawals on the cash window's tab, on a real database: the
// rows of each option, the shift of the operator, the reason and the
// vouchers, the refusals, a failing save and two workstations at once.
#include "SuprimentosBanco.h"
#include "cash/GravacaoSuprimentos.h"
#include "fixtures/ImpressorasTeste.h"
#include "platform/FilaImpressao.h"
#include "fixtures/OutraEstacao.h"
#include "platform/Datas.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Must match the suite and test name of the TEST below letter for letter: OutraEstacao is given it
// for the second workstation, and the DISABLED_ prefix keeps Google Test from running that body in
// an ordinary run.
const QString kEstacaoSuprimentos = QStringLiteral("DISABLED_EstacaoDeSuprimentos.Atende");

class BdSuprimentos : public SuprimentosBanco {
protected:
    // A cash entry whose key is the largest so far.
    void caixaDeCodigo(int cdCaixa)
    {
        // The key is written explicitly, which does not advance a PostgreSQL identity; without the
        // restart below, 1041 would be stored and the next generated key would still come from the
        // old count. The test leaves this row out of its query by its key.
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Caixa (cdCaixa, dsLancamento, cdPessoa, dsStatus, cdPessoa_1, dtData, "
                                "vlValor, dsDeb_Cred, dsExtenso, dsCaixa) VALUES (:c, '000900', :p, 'F', :p, :d, 1, "
                                "'C', 'Dinheiro', 'Venda de Produtos')"))
            .bind(QStringLiteral(":c"), cdCaixa)
            .bind(QStringLiteral(":p"), kOperador)
            .bind(QStringLiteral(":d"), kHoje.addDays(-10))
            .exec();
        // as if the database had generated it: the next key follows it
        if (motor() == Motor::PostgreSQL)
            executa(db(), QStringLiteral("ALTER TABLE Caixa ALTER COLUMN cdCaixa RESTART WITH %1").arg(cdCaixa + 1));
    }
    // Leaves the four tables empty, so that a case can count on its own save being the single row
    // in them.
    void limpaLancamentos()
    {
        for (const char* t : {"Lancto", "Caixa", "MovCaixa", "LogEventos"})
            sql(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
    }
};

TEST_F(BdSuprimentos, SuprimentoDeCinquentaParaOOperador7)
{
    // Four coupons fix which shift must be chosen: the operator has 1 and 2 today, her 4 belongs
    // to yesterday and 3 belongs to the logged-in user. The answer is therefore 2, the operator's
    // highest of the day, not the highest in the table.
    abreCupom(kOperador, 1);
    abreCupom(kOperador, 2);
    abreCupom(kOperador, 4, kHoje.addDays(-1));
    abreCupom(kUsuario, 3);
    caixaDeCodigo(1041);
    TFrmCaixa& j = abreSuprimentos();
    preencheSuprimento(j, 0, QStringLiteral("MARIA"), QStringLiteral("50,00"));
    EXPECT_EQ(j.Edit2->text(), QStringLiteral("7"));
    j.BtnMdSalvar->click();

    EXPECT_EQ(titulosMotivo, QStringList{QStringLiteral("Suprimento Retaguarda!")});
    // The global shift changes for a while: it reads the operator's 2 when the reason box appears
    // and 3, the number on the user's coupon, once the save is over. The entry itself must keep 2,
    // as cdTurno shows below.
    EXPECT_EQ(turnoNaPergunta, QStringLiteral("2"));
    EXPECT_EQ(gTurno.texto(), QStringLiteral("3"));

    Consulta l(db());
    l.sql(QStringLiteral("SELECT * FROM Lancto")).exec();
    ASSERT_TRUE(l.next());
    // The number is two above the largest key before the save, padded to six digits: 1041 gives
    // 001043, and with no entry yet, as in the test of two workstations, the first is 000002.
    EXPECT_EQ(l.texto(QStringLiteral("dsLancamento")), QStringLiteral("001043"));
    EXPECT_EQ(l.texto(QStringLiteral("dsStatus")), QStringLiteral("N"));
    EXPECT_EQ(l.inteiro(QStringLiteral("cdTipo")), 13);
    EXPECT_EQ(l.texto(QStringLiteral("dsUF")), QStringLiteral("SE"));
    EXPECT_EQ(l.inteiro(QStringLiteral("nrParcelas")), 1);
    EXPECT_EQ(l.moeda(QStringLiteral("vlValor")), Moeda::inteiro(50));
    EXPECT_EQ(l.moeda(QStringLiteral("vlDesconto")), Moeda());
    EXPECT_EQ(l.moeda(QStringLiteral("vlAcrescimo")), Moeda());
    EXPECT_EQ(l.inteiro(QStringLiteral("cdPessoa")), kUsuario);
    EXPECT_EQ(l.data(QStringLiteral("dtEmissao")), kHoje);
    // The note joins the form of payment and the typed reason with a colon and a space. The period
    // lists show this joined text, cut to length, as the reason.
    EXPECT_EQ(l.texto(QStringLiteral("dsObs")), QStringLiteral("Dinheiro: TROCO INICIAL"));
    EXPECT_FALSE(l.next());

    Consulta c(db());
    c.sql(QStringLiteral("SELECT * FROM Caixa WHERE cdCaixa <> 1041")).exec();
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.texto(QStringLiteral("dsLancamento")), QStringLiteral("001043"));
    EXPECT_EQ(c.texto(QStringLiteral("dsDeb_Cred")), QStringLiteral("C"));
    EXPECT_EQ(c.texto(QStringLiteral("dsExtenso")), QStringLiteral("Dinheiro"));
    EXPECT_EQ(c.texto(QStringLiteral("dsCaixa")), QStringLiteral("Suprimento"));
    EXPECT_EQ(c.texto(QStringLiteral("dsStatus")), QStringLiteral("N"));
    // Two people are on the entry: cdPessoa_1 is the operator who receives the supply, cdPessoa
    // the user who saved it. The shift stored below goes with the first.
    EXPECT_EQ(c.inteiro(QStringLiteral("cdPessoa_1")), kOperador);
    EXPECT_EQ(c.inteiro(QStringLiteral("cdPessoa")), kUsuario);
    EXPECT_EQ(c.inteiro(QStringLiteral("cdTurno")), 2);
    EXPECT_TRUE(c.nulo(QStringLiteral("dsFlag")));
    EXPECT_TRUE(c.nulo(QStringLiteral("nrRecibo")));
    EXPECT_EQ(c.data(QStringLiteral("dtData")), kHoje);
    EXPECT_EQ(c.dataHora(QStringLiteral("dtEfetiva")), QDateTime(kHoje, QTime(10, 0)));
    EXPECT_EQ(c.moeda(QStringLiteral("vlValor")), Moeda::inteiro(50));
    EXPECT_FALSE(c.next());

    Consulta m(db());
    m.sql(QStringLiteral("SELECT * FROM MovCaixa")).exec();
    ASSERT_TRUE(m.next());
    EXPECT_EQ(m.texto(QStringLiteral("dsHistorico")), QStringLiteral("Suprimento Retaguarda"));
    EXPECT_EQ(m.texto(QStringLiteral("dsFlag")), QStringLiteral("Dinheiro"));
    // The safe mirrors the register: a supply is a credit C in Caixa and a debit D in MovCaixa,
    // and a withdrawal turns both round.
    EXPECT_EQ(m.texto(QStringLiteral("dsTipo")), QStringLiteral("D"));
    EXPECT_EQ(m.moeda(QStringLiteral("vlValor")), Moeda::inteiro(50));
    EXPECT_EQ(m.inteiro(QStringLiteral("cdPessoa")), kUsuario);
    EXPECT_EQ(m.data(QStringLiteral("dtData")), kHoje);
    EXPECT_FALSE(m.next());

    Consulta e(db());
    e.sql(QStringLiteral("SELECT * FROM LogEventos")).exec();
    ASSERT_TRUE(e.next());
    EXPECT_EQ(e.texto(QStringLiteral("dsEvento")), QStringLiteral("Suprimentto Retaguarda R$ 50,00"));
    EXPECT_EQ(e.texto(QStringLiteral("cdOpcao")), QStringLiteral("8"));
    EXPECT_EQ(e.moeda(QStringLiteral("vlValor")), Moeda::inteiro(50));
    EXPECT_EQ(e.inteiro(QStringLiteral("cdUsuario")), kUsuario);
    EXPECT_EQ(e.dataHora(QStringLiteral("dtEvento")).date(), kHoje);
    EXPECT_EQ(e.texto(QStringLiteral("hrEvento")), QStringLiteral("10:00:00"));
    EXPECT_FALSE(e.next());

    ASSERT_EQ(comprovantes.size(), 1);
    EXPECT_EQ(comprovantes[0].motivo, QStringLiteral("TROCO INICIAL"));
    EXPECT_EQ(comprovantes[0].operador, QStringLiteral("MARIA"));
    EXPECT_EQ(comprovantes[0].tipo, QStringLiteral("Suprimento para Retaguarda (R$)"));
    EXPECT_EQ(comprovantes[0].data, QStringLiteral("14/03/2026"));
    EXPECT_EQ(comprovantes[0].valor, QStringLiteral("50,00"));
    EXPECT_TRUE(outrosDialogos.isEmpty());

    // back to the cancelled state
    EXPECT_EQ(j.RgOpcoes->itemIndex(), -1);
    EXPECT_EQ(j.CbxCaixa->currentIndex(), -1);
    EXPECT_TRUE(j.Edit2->text().isEmpty());
    EXPECT_EQ(j.Edit3->text(), QStringLiteral("0,00"));
    EXPECT_FALSE(j.Edit3->isEnabled());
    EXPECT_TRUE(j.BtnMdNovo->isEnabled());
    for (QPushButton* b : {j.BtnMdSalvar, j.BtnMdCancelar, j.BtnMdAlterar, j.BtnMdImprimir}) EXPECT_FALSE(b->isEnabled());

    // the reason box cancelled: saved all the same, no voucher
    motivo.reset();
    preencheSuprimento(j, 0, QStringLiteral("MARIA"), QStringLiteral("20,00"));
    j.BtnMdSalvar->click();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Lancto")), 2);
    EXPECT_EQ(escalar(QStringLiteral("SELECT dsObs FROM Lancto WHERE vlValor = 20")).toString(),
              QStringLiteral("Dinheiro: "));
    EXPECT_EQ(comprovantes.size(), 1);
    EXPECT_EQ(gTurno.texto(), QStringLiteral("3"));
}

TEST_F(BdSuprimentos, TresOpcoesUmaTabela)
{
    // One row for each option of the radio group: what is answered, if a question appears, and
    // what the four tables must then hold. Supply asks nothing and yields its voucher; No sends a
    // withdrawal's voucher to the ordinary report; Cancel drops the voucher but not the save.
    const struct {
        int opcao;
        QMessageBox::StandardButton resposta;  // NoButton: no question
        const char *debCred, *forma, *categoria, *historico, *tipoCofre, *obs, *evento;
        bool comprovante;
    } casos[] = {
        {0, QMessageBox::NoButton, "C", "Dinheiro", "Suprimento", "Suprimento Retaguarda", "D", "Dinheiro: X",
         "Suprimentto Retaguarda R$ 10,00", true},
        {1, QMessageBox::No, "D", "Dinheiro", "Sangria", "Sangria Retaguarda", "C", "Dinheiro: X",
         "Sangria Retaguarda R$ 10,00", true},
        {2, QMessageBox::Cancel, "D", "Cheque", "Sangria", "Sangria Retaguarda", "C", "Cheque: X",
         "Sangria Retaguarda Cheque 10,00", false},
    };
    motivo = QStringLiteral("X");
    TFrmCaixa& j = abreSuprimentos();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.opcao);
        limpaLancamentos();
        comprovantes.clear();
        respostas->exibidas.clear();
        // The answer has to be queued before the click, since the question opens and is answered
        // inside it.
        if (c.resposta != QMessageBox::NoButton) respostas->respostas.enqueue(c.resposta);
        preencheSuprimento(j, c.opcao, QStringLiteral("MARIA"), QStringLiteral("10"));
        j.BtnMdSalvar->click();
        Consulta q(db());
        // The two cross joins give one row just when MovCaixa and LogEventos hold one row each, so
        // a single result proves that nothing was written twice. The join on dsLancamento also
        // proves that Caixa and Lancto share their number.
        q.sql(QStringLiteral("SELECT C.dsDeb_Cred, C.dsExtenso, C.dsCaixa, L.dsObs, M.dsHistorico, M.dsFlag, M.dsTipo, "
                             "E.dsEvento FROM Caixa C JOIN Lancto L ON L.dsLancamento = C.dsLancamento "
                             "CROSS JOIN MovCaixa M CROSS JOIN LogEventos E"))
            .exec();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.texto(QStringLiteral("dsDeb_Cred")), QString::fromUtf8(c.debCred));
        EXPECT_EQ(q.texto(QStringLiteral("dsExtenso")), QString::fromUtf8(c.forma));
        EXPECT_EQ(q.texto(QStringLiteral("dsCaixa")), QString::fromUtf8(c.categoria));
        EXPECT_EQ(q.texto(QStringLiteral("dsObs")), QString::fromUtf8(c.obs));
        EXPECT_EQ(q.texto(QStringLiteral("dsHistorico")), QString::fromUtf8(c.historico));
        EXPECT_EQ(q.texto(QStringLiteral("dsFlag")), QString::fromUtf8(c.forma));
        EXPECT_EQ(q.texto(QStringLiteral("dsTipo")), QString::fromUtf8(c.tipoCofre));
        EXPECT_EQ(q.texto(QStringLiteral("dsEvento")), QString::fromUtf8(c.evento));
        EXPECT_FALSE(q.next());
        EXPECT_EQ(comprovantes.size(), c.comprovante ? 1 : 0);
        if (c.resposta == QMessageBox::NoButton) {
            EXPECT_TRUE(respostas->exibidas.isEmpty());
            continue;
        }
        ASSERT_EQ(respostas->exibidas.size(), 1);
        const Mensagem::Exibida& pergunta = respostas->exibidas[0];
        EXPECT_EQ(pergunta.titulo, QStringLiteral("Confirmação"));
        EXPECT_EQ(pergunta.texto,
                  QStringLiteral("Clique Sim para imprimir em impressora Não Fiscal e Não para impressora comum."));
        EXPECT_EQ(pergunta.icone, Mensagem::Icone::Pergunta);
        EXPECT_EQ(pergunta.botoes, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (c.comprovante) {
            ASSERT_EQ(comprovantes.size(), 1);
            EXPECT_EQ(comprovantes[0].tipo, j.RgOpcoes->botao(c.opcao)->text());
        }
    }
    EXPECT_EQ(titulosMotivo.last(), QStringLiteral("Sangria Retaguarda!"));
    // the cheque withdrawal, the last, counts on the query tab
    j.PgCtrolMdCadastro->setCurrentWidget(j.TBSheetMdCadastroConsulta);
    EXPECT_EQ(j.EdtSangChe->text(), QStringLiteral("10,00"));
    EXPECT_EQ(j.EdtSangDin->text(), QStringLiteral("0,00"));
}

TEST_F(BdSuprimentos, ComprovanteEmTextoDeUmaSangria)
{
    PastaPrograma pasta;
    ImpressorasTeste impressoras(pasta);
    // the shop's script, named in another case, takes its time: the save does not wait for it
    impressoras.escreve(QStringLiteral("Print.bat"), QByteArrayLiteral("sleep 2\nn=\"$(date +%s%N)\"\n"
                                                                        "cp Texto.txt \"spool/.$n\" && mv \"spool/.$n\" \"spool/$n-x-print\"\n"));
    impressoras.escreve(QStringLiteral("Texto.txt"), {});
    usuario(9, QStringLiteral("MARIA SOUZA"));
    // 104 characters printed, and six that are not
    motivo = QString();
    // Repeats a to z four times, 4 × 26 = 104, so each of the four printed lines is one full
    // alphabet and a cut in the wrong place shows at once.
    for (int i = 0; i < 104; ++i) motivo->append(QChar(u'a' + i % 26));
    motivo->append(QStringLiteral("XYZXYZ"));
    TFrmCaixa& j = abreSuprimentos();
    preencheSuprimento(j, 1, QStringLiteral("MARIA SOUZA"), QStringLiteral("75,50"));
    // One year before the stopped clock, so the voucher's 14/03/2025 can come just from this
    // field.
    j.DtTransf->setDate(QDate(2025, 3, 14));
    j.BtnMdSalvar->click();
    // Checked right after the click: the script sleeps for two seconds, so a job still pending
    // shows that the save returned without waiting.
    EXPECT_TRUE(FilaImpressao::pendente()) << "a gravação esperou o script";
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Caixa")), 1);
    EXPECT_TRUE(comprovantes.isEmpty());

    const QString m = *motivo;
    // The page is 39 columns wide. Later pieces of the reason are indented by 12, the width of the
    // label "MOTIVO....: ", and 12 + 26 = 38 still fits. The pieces start at 0, 26, 52 and 78 and
    // stop at 104.
    QStringList linhas{QString(39, u'-'), QStringLiteral("          SUPRIMENTO / SANGRIA         "), QString(39, u'-'),
                       QStringLiteral(" "), QStringLiteral("TIPO......: Sangria Retaguarda R$ "),
                       QStringLiteral("OPERADOR..: MARIA SOUZA"), QStringLiteral("MOTIVO....: ") + m.mid(0, 26),
                       QString(12, u' ') + m.mid(26, 26), QString(12, u' ') + m.mid(52, 26),
                       QString(12, u' ') + m.mid(78, 26), QStringLiteral("VALOR.....: 75,50"),
                       QStringLiteral("DATA......: 14/03/2025"), QStringLiteral(" "), QStringLiteral(" "),
                       QStringLiteral("    _______________________________    "),
                       QStringLiteral("               Assinatura              "), QStringLiteral(" "),
                       QStringLiteral(" "), QString(39, u'-')};
    for (int i = 0; i < 6; ++i) linhas << QStringLiteral(" ");
    ASSERT_EQ(linhas.size(), 25);
    // The join puts a line end between the 25 lines; the two added at the end close the last line
    // and leave one more empty one.
    const QByteArray esperado = linhas.join(QStringLiteral("\r\n")).toLatin1() + "\r\n\r\n";
    // Checks the expectation itself: the six surplus letters must be missing from it too, or an
    // equal result would prove nothing about the cut.
    EXPECT_FALSE(esperado.contains("XYZ"));
    const QList<ImpressorasTeste::Impressao> feitas = impressoras.impressoes(1);
    ASSERT_EQ(feitas.size(), 1);
    EXPECT_EQ(feitas[0].bytes, esperado);
}

TEST_F(BdSuprimentos, ComprovanteQueNaoPodeSerEscritoAvisaDepoisDeGravar)
{
    PastaPrograma pasta;
    ImpressorasTeste impressoras(pasta);
    // The script is there but its text file is not, so writing the voucher fails once the save is
    // done.
    impressoras.instala(QStringLiteral("print.bat"));  // no Texto.txt
    TFrmCaixa& j = abreSuprimentos();
    preencheSuprimento(j, 2, QStringLiteral("MARIA"), QStringLiteral("30"));
    j.BtnMdSalvar->click();
    ASSERT_GE(respostas->exibidas.size(), 2);
    EXPECT_EQ(respostas->exibidas.last().titulo, QStringLiteral("Erro"));
    EXPECT_TRUE(respostas->ultimoTexto().contains(QStringLiteral("Texto.txt"))) << respostas->ultimoTexto().toStdString();
    // The rows stay: an error in printing comes after the save and does not undo it.
    EXPECT_EQ(linhasGravadas(), (QList<int>{1, 1, 1, 0, 1}));
    EXPECT_TRUE(impressoras.impressoes().isEmpty());
}

TEST_F(BdSuprimentos, RecusasNaoGravamNadaEMantemODigitado)
{
    // Each case has one thing wrong: a zero, a negative, no option marked, no operator, and an
    // amount with two commas. The exact message shows which check refused it.
    const struct {
        int opcao;
        const char* operador;
        const char* valor;
        const char* mensagem;
    } casos[] = {
        {0, "MARIA", "0,00", "Não pode salvar com valor igual ou menor do que zero!"},
        {1, "MARIA", "-5,00", "Não pode salvar com valor igual ou menor do que zero!"},
        {-1, "MARIA", "5,00", "Marque um das tres opções"},
        {2, "", "5,00", "Você não preencheu os campos obrigatórios!"},
        {0, "MARIA", "5,0,0", "Valor inválido!"},
    };
    TFrmCaixa& j = abreSuprimentos();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        respostas->exibidas.clear();
        preencheSuprimento(j, c.opcao, QString::fromUtf8(c.operador), QString::fromUtf8(c.valor));
        j.BtnMdSalvar->click();
        ASSERT_EQ(respostas->exibidas.size(), 1);
        EXPECT_EQ(respostas->ultimoTexto(), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(j.Edit3->text(), QString::fromUtf8(c.valor));
        EXPECT_EQ(j.RgOpcoes->itemIndex(), c.opcao);
        EXPECT_EQ(j.CbxCaixa->currentText(), QString::fromUtf8(c.operador));
        EXPECT_TRUE(j.Edit3->isEnabled());
        EXPECT_TRUE(j.BtnMdSalvar->isEnabled());
        // The focus is checked just where a field was left empty: it goes to the box to fill in.
        if (!*c.operador) {
            EXPECT_EQ(j.focusWidget(), j.CbxCaixa);
        }
        j.BtnMdCancelar->click();
    }
    // An empty list of titles means that the refusals came before the reason box was asked.
    EXPECT_TRUE(titulosMotivo.isEmpty());
    EXPECT_EQ(linhasGravadas(), (QList<int>{0, 0, 0, 0, 0}));

    // leaving the amount empty or negative shows zero
    j.BtnMdNovo->click();
    for (const char* digitado : {"", "-3"}) {
        j.Edit3->setText(QString::fromUtf8(digitado));
        j.Edit3Exit();
        EXPECT_EQ(j.Edit3->text(), QStringLiteral("0,00"));
    }
    j.Edit3->setText(QStringLiteral("12,5"));
    j.Edit3Exit();
    EXPECT_EQ(j.Edit3->text(), QStringLiteral("12,50"));
}

TEST_F(BdSuprimentos, NovoSemDireitoDeIncluirNaoAbreNada)
{
    concede(QStringLiteral("834"));
    TFrmCaixa& j = abre();
    j.PgCtrolMdCadastro->setCurrentWidget(j.TBSheetMdCadastroDados);
    EXPECT_TRUE(j.BtnMdNovo->isEnabled());
    j.BtnMdNovo->click();
    EXPECT_EQ(respostas->ultimoTexto(), QStringLiteral("Acesso Negado!"));
    EXPECT_FALSE(j.Edit3->isEnabled());
    EXPECT_FALSE(j.RgOpcoes->isEnabled());
    EXPECT_FALSE(j.BtnMdSalvar->isEnabled());
    EXPECT_TRUE(j.BtnMdNovo->isEnabled());

    // The same tag is already in the matrix, so this adds the right to its row. The window is the
    // same one, so it must consult the matrix at the click, not just on opening.
    concede(QStringLiteral("834"), Permissoes::Incluir);
    j.BtnMdNovo->click();
    for (QWidget* w : std::initializer_list<QWidget*>{j.DtTransf, j.RgOpcoes, j.CbxCaixa, j.Edit3})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(j.Edit2->isReadOnly());
    for (QPushButton* b : {j.BtnMdSalvar, j.BtnMdCancelar}) EXPECT_TRUE(b->isEnabled());
    for (QPushButton* b : {j.BtnMdNovo, j.BtnMdAlterar, j.BtnMdExcluir, j.BtnMdImprimir, j.BtnMdPrimeiro})
        EXPECT_FALSE(b->isEnabled());
    // money keys only, a dot typed as a comma
    j.Edit3->clear();
    // The x is dropped, the dot becomes a comma and the digits stay: 75,2. Real key events are
    // needed, because setText does not go through the handling of keys.
    QTest::keyClicks(j.Edit3, QStringLiteral("7x5.2"));
    EXPECT_EQ(j.Edit3->text(), QStringLiteral("75,2"));
    // the operator's code follows the name; no choice empties it
    j.CbxCaixa->setCurrentIndex(j.CbxCaixa->findText(QStringLiteral("JOAO")));
    EXPECT_EQ(j.Edit2->text(), QStringLiteral("8"));
    j.CbxCaixa->setCurrentIndex(-1);
    EXPECT_TRUE(j.Edit2->text().isEmpty());
}

TEST_F(BdSuprimentos, FalhaDoBancoDepoisDoCaixaDesfazTudo)
{
    // The user is on shift 3 and the operator on 2, so a shift that is not given back after the
    // failure can be seen.
    abreCupom(kUsuario, 3);
    abreCupom(kOperador, 2);
    TFrmCaixa& j = abreSuprimentos();
    preencheSuprimento(j, 1, QStringLiteral("MARIA"), QStringLiteral("40,00"));
    // the safe's table gone: the save fails after its Caixa insert
    executa(db(), QStringLiteral("ALTER TABLE MovCaixa RENAME TO MovCaixaFora"));
    j.BtnMdSalvar->click();
    // Renamed back before the checks, since the row counts below read this table and a failed
    // assertion would otherwise leave it missing for the teardown.
    executa(db(), QStringLiteral("ALTER TABLE MovCaixaFora RENAME TO MovCaixa"));
    EXPECT_EQ(respostas->ultimoTexto(), QStringLiteral("Não foi possivel salvar os dados!"));
    EXPECT_EQ(respostas->ultimoTitulo(), QStringLiteral("Erro"));
    ASSERT_EQ(respostas->exibidas.size(), 1);  // no print question
    // Zero everywhere, Caixa included: its insert had succeeded and was rolled back with the
    // others.
    EXPECT_EQ(linhasGravadas(), (QList<int>{0, 0, 0, 0, 0}));
    EXPECT_TRUE(comprovantes.isEmpty());
    EXPECT_EQ(turnoNaPergunta, QStringLiteral("2"));
    EXPECT_EQ(gTurno.texto(), QStringLiteral("3"));
    EXPECT_EQ(j.Edit3->text(), QStringLiteral("0,00"));
    EXPECT_TRUE(j.BtnMdNovo->isEnabled());
}

// The other workstation: its own cash window saving a supply of 5,00 for
// MARIA at each line, the reason box cancelled, answering the document
// number it wrote.
TEST(DISABLED_EstacaoDeSuprimentos, Atende)
{
    OutraEstacao::atende([](const QString&) -> QString {
        // This body runs without a fixture, so the login and the permission row that the window
        // needs are set by hand.
        gCodigoUsuario = QStringLiteral("8");
        gPermissoes[0] = {QStringLiteral("834"), QStringLiteral("X"), QString(), QString(), QStringLiteral("X"),
                          QString(), QString()};
        RespostasMensagem respostas;
        // Dialogs are answered without a person; this handler rejects them, which saves with an
        // empty reason and opens no voucher.
        Dialogos::instalaRespondedor([](QDialog*) { return int(QDialog::Rejected); });
        TFrmCaixa j;
        j.show();
        j.PgCtrolMdCadastro->setCurrentWidget(j.TBSheetMdCadastroDados);
        j.BtnMdNovo->click();
        j.RgOpcoes->setItemIndex(0);
        j.CbxCaixa->setCurrentIndex(j.CbxCaixa->findText(QStringLiteral("MARIA")));
        j.Edit3->setText(QStringLiteral("5,00"));
        j.BtnMdSalvar->click();
        Dialogos::removeRespondedor();
        // A supply saved in silence shows no message, so a message here is a refusal; thrown as
        // Erro, it does not pass for a document number.
        if (!respostas.exibidas.isEmpty()) throw Erro(respostas.ultimoTexto());
        // The amount tells the rows apart: this side saves 5,00 and the test 9,00.
        return Consulta(DModulo->Conexao)
            .sql(QStringLiteral("SELECT dsLancamento FROM Lancto WHERE vlValor = 5"))
            .execEscalar()
            .toString();
    });
}

// A workstation holding its document number makes the other's window wait;
// the other then draws the next number, and neither save is refused.
TEST_F(BdSuprimentos, DuasEstacoesGravandoSuprimentosAoMesmoTempo)
{
    OutraEstacao outra(kEstacaoSuprimentos, descricao());
    ASSERT_TRUE(outra.pronta());
    GravacaoSuprimentos::Suprimento s;
    s.dia = kHoje;
    s.operador = kOperador;
    s.turno = QStringLiteral("1");
    s.valor = Moeda::inteiro(9);
    s.usuario = kUsuario;
    {
        // The order is the point: draw 000002, let the other side start, see it wait, then commit.
        // Without the open transaction the other would answer at once and the wait would not be
        // tested.
        Transacao t(db());
        EXPECT_EQ(GravacaoSuprimentos::grava(db(), s), QStringLiteral("000002"));
        outra.pede(QStringLiteral("S"));
        // No answer may arrive within this time; a wait without a limit would hang, since the
        // other is released just by the commit below.
        EXPECT_FALSE(outra.resposta(700)) << "a outra estação não esperou";
        t.commit();
    }
    const std::optional<QString> dela = outra.resposta();
    ASSERT_TRUE(dela);
    EXPECT_EQ(*dela, QStringLiteral("OK 000003"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(DISTINCT dsLancamento) FROM Caixa")), 2);
    EXPECT_EQ(linhasGravadas(), (QList<int>{2, 2, 2, 0, 2}));
}

TEST_F(BdSuprimentos, ListasDoPeriodo)
{
    TFrmCaixa& j = abreSuprimentos();
    // without the print right nothing more happens
    j.BitBtn1->click();
    EXPECT_EQ(respostas->ultimoTexto(), QStringLiteral("Acesso Negado!"));
    EXPECT_TRUE(listas.isEmpty());
    concede(QStringLiteral("834"), Permissoes::Imprimir);

    // Writes one document on both sides, because a list takes the reason from Lancto and the day,
    // category and amount from Caixa. The sign follows the category: a name that starts with
    // Sangria is a D, the rest are C.
    const auto documento = [&](const char* numero, const char* categoria, const char* status, const QDate& dia,
                               const char* valor, const QString& obs) {
        const bool sangria = QByteArray(categoria).startsWith("Sangria");
        lancamento({.tipo = sangria ? QStringLiteral("D") : QStringLiteral("C"),
                    .categoria = QString::fromUtf8(categoria), .valor = QString::fromLatin1(valor),
                    .documento = QString::fromLatin1(numero), .status = QString::fromLatin1(status),
                    .pessoa = kUsuario, .dia = dia});
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dsObs) VALUES (:d, :p, :s, :o)"))
            .bind(QStringLiteral(":d"), QString::fromLatin1(numero))
            .bind(QStringLiteral(":p"), kUsuario)
            .bind(QStringLiteral(":s"), QString::fromLatin1(status))
            .bind(QStringLiteral(":o"), obs)
            .exec();
    };
    // 10 + 60 = 70 characters; the list cuts at 50, which leaves the prefix and 40 of the M.
    const QString longo = QStringLiteral("Dinheiro: ") + QString(60, u'M');
    // The rows are out of order and some must be left out: 000030 has another status and 000040 is
    // five days old, before a period that starts yesterday. Two withdrawals and two supplies
    // remain.
    documento("000020", "Sangria Retaguarda", "N", kHoje, "15.00", longo);
    documento("000010", "Sangria", "N", kHoje.addDays(-1), "30.50", QStringLiteral("Cheque: BANCO"));
    documento("000030", "Sangria", "F", kHoje, "99.00", QStringLiteral("outro status"));
    documento("000040", "Sangria", "N", kHoje.addDays(-5), "1.00", QStringLiteral("fora do periodo"));
    documento("000050", "Suprimento Retaguarda", "N", kHoje, "1000.00", QStringLiteral("Dinheiro: TROCO"));
    documento("000060", "Suprimento", "N", kHoje.addDays(-1), "7.00", QStringLiteral("Dinheiro: "));

    j.DtInicio->setDate(kHoje.addDays(-1));
    respostas->exibidas.clear();
    j.BitBtn1->click();
    EXPECT_TRUE(respostas->exibidas.isEmpty());
    ASSERT_EQ(listas.size(), 1);
    const RelatoriosSuprimentos::ListaPeriodo& s = listas[0];
    EXPECT_EQ(s.titulo, QStringLiteral("Relatório das sangrias"));
    EXPECT_EQ(s.inicio, kHoje.addDays(-1));
    EXPECT_EQ(s.fim, kHoje);
    ASSERT_EQ(s.linhas.size(), 2);
    EXPECT_EQ(s.linhas[0].lancamento, QStringLiteral("000010"));
    EXPECT_EQ(s.linhas[0].data, kHoje.addDays(-1));
    // The name is that of cdPessoa, the user who saved the entry; the operator, MARIA by default,
    // does not appear.
    EXPECT_EQ(s.linhas[0].caixa, QStringLiteral("JOAO"));
    EXPECT_EQ(s.linhas[0].motivo, QStringLiteral("Cheque: BANCO"));
    EXPECT_EQ(s.linhas[0].valor, Moeda::deTexto(QStringLiteral("30,50")));
    EXPECT_EQ(s.linhas[1].lancamento, QStringLiteral("000020"));
    EXPECT_EQ(s.linhas[1].motivo, longo.left(50));
    EXPECT_EQ(s.total, Moeda::deTexto(QStringLiteral("45,50")));
    const QStringList impressas = RelatoriosSuprimentos::linhas(s);
    EXPECT_EQ(impressas.first(), QStringLiteral("Período: 13/03/2026 a 14/03/2026"));
    EXPECT_EQ(impressas.last(), QStringLiteral("Total Líquido -> 45,50"));

    j.btn1->click();
    ASSERT_EQ(listas.size(), 2);
    EXPECT_EQ(listas[1].titulo, QStringLiteral("Relatório dos suprimentos"));
    ASSERT_EQ(listas[1].linhas.size(), 2);
    // 000050 is of today and 000060 of yesterday, so the order is by document number and not by
    // date.
    EXPECT_EQ(listas[1].linhas[0].lancamento, QStringLiteral("000050"));
    EXPECT_EQ(listas[1].linhas[1].lancamento, QStringLiteral("000060"));
    EXPECT_EQ(listas[1].total, Moeda::deTexto(QStringLiteral("1007,00")));

    // a period without withdrawals: the message, and the empty list still opens
    j.DtInicio->setDate(kHoje.addDays(-30));
    j.DtFim->setDate(kHoje.addDays(-20));
    j.BitBtn1->click();
    EXPECT_EQ(respostas->ultimoTexto(), QStringLiteral("Não foi encontrado lançamentos para este período!"));
    ASSERT_EQ(listas.size(), 3);
    EXPECT_TRUE(listas[2].linhas.isEmpty());
    EXPECT_EQ(listas[2].total, Moeda());
}

TEST_F(BdSuprimentos, SemExibicaoPropriaOsRelatoriosAbremUmaPreviaComSeuTitulo)
{
    concede(QStringLiteral("834"), Permissoes::Imprimir);
    // An empty handler takes away the one that records the reports for the other tests, so they
    // fall back on their own preview dialog.
    RelatoriosSuprimentos::defineExibicao({});
    TFrmCaixa& j = abreSuprimentos();
    preencheSuprimento(j, 0, QStringLiteral("MARIA"), QStringLiteral("50,00"));
    j.BtnMdSalvar->click();
    j.btn1->click();
    EXPECT_EQ(outrosDialogos,
              (QStringList{QStringLiteral("Suprimentos e/ou Sangrias"), QStringLiteral("Relatório dos suprimentos")}));
}

}  // namespace
