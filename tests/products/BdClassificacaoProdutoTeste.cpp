// The NCM and service code pickers of the product window, the NCM lookup
// behind the federal deduction and the two NCM checks, on a real database.
#include "fixtures/ServidorHttpTeste.h"
#include "products/Classificacao_Servico.h"
#include "products/Classificacao_fiscal.h"
#include "products/ProdutosCadastroBanco.h"

#include <QFile>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <functional>

namespace {

// The number before the dash and the text after it land in separate fields of the product window,
// Edit8 and Edit10.
const QString kBasica = QStringLiteral("01 - Operação Tributável com Alíquota Básica");

// Four NCMs (one without PIS/COFINS, one whose key 12 begins like key 1),
// three service codes, a goods product 7 classified under NCM key 1 and a
// service product 8 under service key 101; the federal list holds two of
// the NCMs, not 22021000.
class BdClassificacaoProduto : public BancoProdutos {
protected:
    void SetUp() override
    {
        BancoProdutos::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sql("INSERT INTO TB_CEST (idCEST, CEST) VALUES (1, '0300100')");
        sql(QStringLiteral("INSERT INTO ClFiscal (cdCodigo, cdClassificacao, dsClassificacao, vlTaxa, nrPIS, nrCOFINS, "
                           "dsPis, idCEST) VALUES (1, '22021000', 'AGUAS MINERAIS', 9.25, 1.65, 7.6, '%1', 1)")
                .arg(kBasica));
        // Key 2 has PIS and COFINS at 0, which is what makes the lookup under the regimes N and R
        // set a deduction.
        sql("INSERT INTO ClFiscal (cdCodigo, cdClassificacao, dsClassificacao, vlTaxa, nrPIS, nrCOFINS, dsPis) "
            "VALUES (2, '22029900', 'OUTRAS BEBIDAS', 0, 0, 0, '04 - Operação Tributável Monofásica')");
        sql(QStringLiteral("INSERT INTO ClFiscal (cdCodigo, cdClassificacao, dsClassificacao, vlTaxa, nrPIS, nrCOFINS, "
                           "dsPis) VALUES (3, '19059090', 'Outros paes', 9.25, 1.65, 7.6, '%1')")
                .arg(kBasica));
        sql(QStringLiteral("INSERT INTO ClFiscal (cdCodigo, cdClassificacao, dsClassificacao, vlTaxa, nrPIS, nrCOFINS, "
                           "dsPis) VALUES (12, '21069090', 'PREPARACOES', 9.25, 1.65, 7.6, '%1')")
                .arg(kBasica));
        sql("INSERT INTO ClServico (cdAtividade, cdClassificacao, dsClassificacao) VALUES (101, '1401', 'LIMPEZA')");
        sql("INSERT INTO ClServico (cdAtividade, cdClassificacao, dsClassificacao) VALUES (102, '1402', 'ASSISTENCIA')");
        // Inserted last but expected first in the picker, whose list does not follow the order of
        // insertion.
        sql("INSERT INTO ClServico (cdAtividade, cdClassificacao, dsClassificacao) VALUES (7, '0107', 'SUPORTE')");
        produto({7, "AGUA MINERAL"});
        sql("UPDATE Produto SET cdClassificacaoFiscal = 1, dsMercosul = '22021000' WHERE cdProduto = 7");
        produto({8, "ENTREGA"});
        // The tax code S1 is what puts the window into ISS mode for product 8, so that its key is
        // looked up in ClServico.
        sql("UPDATE Produto SET dsCodTributacao = 'S1', cdClassificacaoFiscal = 101, dsMercosul = '1401' "
            "WHERE cdProduto = 8");

        const QString lista = pasta.arquivo(QStringLiteral("ncm.txt"));
        QFile f(lista);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The lines end in CRLF, so a reader that kept the carriage return would match no code.
        f.write("22029900\r\n21069090\r\n");
        f.close();
        listaNcm(lista);
    }
    void TearDown() override
    {
        // The responder is global and its lambda refers to locals of noSeletor, so it must not
        // outlive the test, even when an exception skipped the removal there.
        Dialogos::removeRespondedor();
        BancoProdutos::TearDown();
    }

    // The federal list the NCM checks read; nothing to fetch it from.
    static void listaNcm(const QString& arquivo)
    {
        const QString ini = ArquivosEstacao::arquivoCorvane();
        GravaIni(QStringLiteral("NCM"), QStringLiteral("ArquivoLista"), arquivo, ini);
        // The address points at a closed local port: if the list file cannot be read, the download
        // fails too and the test does not depend on the network.
        GravaIni(QStringLiteral("NCM"), QStringLiteral("UrlLista"),
                 QStringLiteral("http://127.0.0.1:%1/ncm").arg(ServidorHttpTeste::portaFechada()), ini);
    }

    // The product loaded and in alteration.
    std::unique_ptr<TFrmCdProduto> altera(int codigo)
    {
        // Alteration works on the product on display, so it is loaded first; the picker does not
        // open before the button is clicked. The caller owns the returned window.
        auto j = abre();
        mostraProduto(*j, codigo);
        clica(j->BtnMdAlterar);
        return j;
    }

    // Opens the picker of kind D through abrir and runs passos on it while it
    // is shown; answers whether one opened. A picker still open afterwards is
    // closed by its close box.
    template <class D>
    bool noSeletor(const std::function<void()>& abrir, const std::function<void(D&)>& passos)
    {
        bool aberto = false;
        // The responder stands in for the modal loop: it gets the dialog, drives it and returns
        // the result the caller of the dialog sees. A dialog of another kind is turned down and
        // does not count as opened.
        Dialogos::instalaRespondedor([&](QDialog* d) {
            auto* s = qobject_cast<D*>(d);
            if (!s) return int(QDialog::Rejected);
            aberto = true;
            // The steps may close the dialog and get it destroyed. QPointer turns null in that
            // case, which keeps the lines below from touching freed memory; a destroyed dialog is
            // reported as Accepted.
            QPointer<QDialog> vivo(d);
            // Shown by hand, since no modal loop does it; visibility and focus checks need a
            // visible window.
            d->show();
            passos(*s);
            if (vivo && d->isVisible()) d->close();
            return vivo ? d->result() : int(QDialog::Accepted);
        });
        abrir();
        // The lambda holds references to aberto and passos, which end with this call.
        Dialogos::removeRespondedor();
        return aberto;
    }

    // The texts of one result column, found by name, in the order of the list; the tests compare
    // order as well as content.
    static QStringList coluna(TClassificacaoBusca& s, const QString& nome)
    {
        QStringList l;
        for (int i = 0; i < s.AdoQryConsulta->rowCount(); ++i) l << s.AdoQryConsulta->valor(i, nome).toString();
        return l;
    }

    RespostasMensagem respostas;
};

TEST_F(BdClassificacaoProduto, SeletorDeNcmFiltraEPreencheOGrupoDoPis)
{
    auto j = altera(7);
    j->Edit9->clear();
    ASSERT_TRUE(noSeletor<TClass_Fiscal>([&] { QTest::keyClick(j->EdtMercosul, '*'); }, [&](TClass_Fiscal& s) {
        EXPECT_EQ(s.windowTitle(), QStringLiteral("Selecione o código da classificação fiscal e press. enter"));
        EXPECT_EQ(s.CbxPesquisa->currentText(), QStringLiteral("NCM"));
        EXPECT_EQ(s.LblMdConsulta->text(), QStringLiteral("Digite o código da classificação fiscal"));
        EXPECT_EQ(j->edtcdclass->text(), QString());  // emptied while the picker is open
        EXPECT_EQ(s.focusWidget(), s.EdtConsulta);
        // Typing filters while the picker is open: 2202 leaves two of the four codes, and the
        // counter follows.
        QTest::keyClicks(s.EdtConsulta, QStringLiteral("2202"));
        EXPECT_EQ(coluna(s, QStringLiteral("Class")), (QStringList{QStringLiteral("22021000"), QStringLiteral("22029900")}));
        EXPECT_EQ(s.LblListados->text(), QStringLiteral("Listados--> 2"));
        s.EdtConsulta->clear();
        EXPECT_EQ(coluna(s, QStringLiteral("Class")),
                  (QStringList{QStringLiteral("19059090"), QStringLiteral("21069090"), QStringLiteral("22021000"),
                               QStringLiteral("22029900")}));
        const int taxa = s.AdoQryConsulta->indiceColuna(QStringLiteral("PIS_COFINS"));
        // The two decimals come from the column's delegate, so the test asks it for the text
        // directly, with a whole 0 as well as 9.25.
        const auto* duasCasas = qobject_cast<QStyledItemDelegate*>(s.DBGrid1->itemDelegateForColumn(taxa));
        ASSERT_NE(duasCasas, nullptr);
        EXPECT_EQ(duasCasas->displayText(9.25, QLocale()), QStringLiteral("9,25"));
        EXPECT_EQ(duasCasas->displayText(0, QLocale()), QStringLiteral("0,00"));
        // dsPis is hidden but must stay in the query: the choice splits it into Edit8 and Edit10.
        EXPECT_TRUE(s.DBGrid1->isColumnHidden(s.AdoQryConsulta->indiceColuna(QStringLiteral("dsPis"))));

        // the key as text: "1" begins keys 1 and 12
        s.CbxPesquisa->setCurrentIndex(0);
        EXPECT_EQ(s.LblMdConsulta->text(), QStringLiteral("Digite o código do NCM"));
        QTest::keyClicks(s.EdtConsulta, QStringLiteral("1"));
        EXPECT_EQ(coluna(s, QStringLiteral("Codigo")), (QStringList{QStringLiteral("1"), QStringLiteral("12")}));
        s.CbxPesquisa->setCurrentIndex(2);
        EXPECT_EQ(s.LblMdConsulta->text(), QStringLiteral("Digite a descrição do NCM"));
        // Lower-case letters find both the capitalised and the mixed-case description, so the
        // match ignores case.
        s.EdtConsulta->setText(QStringLiteral("out"));
        EXPECT_EQ(coluna(s, QStringLiteral("Descricao")),
                  (QStringList{QStringLiteral("OUTRAS BEBIDAS"), QStringLiteral("Outros paes")}));

        s.CbxPesquisa->setCurrentIndex(1);
        s.EdtConsulta->setText(QStringLiteral("2202"));
        // Return takes the current row, here the first of the two, 22021000 with key 1.
        QTest::keyClick(s.EdtConsulta, Qt::Key_Return);
        EXPECT_FALSE(s.isVisible());
    }));
    // Key, code and PIS/COFINS group are filled together. The combined text is cut at the dash,
    // and 1.65 and 7.6 appear with a comma and two decimals.
    EXPECT_EQ(j->edtcdclass->text(), QStringLiteral("1"));
    EXPECT_EQ(j->EdtMercosul->text(), QStringLiteral("22021000"));
    EXPECT_EQ(j->Edit8->text(), QStringLiteral("01"));
    EXPECT_EQ(j->Edit10->text(), QStringLiteral("Operação Tributável com Alíquota Básica"));
    EXPECT_EQ(j->Edit9->text(), QStringLiteral("1,65"));
    EXPECT_EQ(j->Edit11->text(), QStringLiteral("7,60"));
    EXPECT_EQ(j->focusWidget(), j->EdtMercosul);
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
}

// Cancelling a picker, by Esc or by its close box, gives the key back: the
// save that follows keeps the product's classification.
TEST_F(BdClassificacaoProduto, SeletorCanceladoDevolveAChaveEOSalvarAMantem)
{
    auto j = altera(7);
    ASSERT_EQ(j->edtcdclass->text(), QStringLiteral("1"));
    ASSERT_EQ(j->EdtMercosul->text(), QStringLiteral("22021000"));
    // A marker: the picker writes this field on a choice, so an X left over proves that cancelling
    // wrote nothing there.
    j->Edit9->setText(QStringLiteral("X"));
    ASSERT_TRUE(noSeletor<TClass_Fiscal>([&] { clica(j->BtnNCM); }, [&](TClass_Fiscal& s) {
        QTest::keyClicks(s.EdtConsulta, QStringLiteral("2202"));
        QTest::keyClick(s.EdtConsulta, Qt::Key_Escape);
        EXPECT_FALSE(s.isVisible());
    }));
    EXPECT_EQ(j->edtcdclass->text(), QStringLiteral("1"));
    EXPECT_EQ(j->EdtMercosul->text(), QStringLiteral("22021000"));
    EXPECT_EQ(j->Edit9->text(), QStringLiteral("X"));
    EXPECT_EQ(j->focusWidget(), j->EdtMercosul);

    // the close box, the filter list focused
    ASSERT_TRUE(noSeletor<TClass_Fiscal>([&] { QTest::keyClick(j->EdtMercosul, '*'); },
                                         [](TClass_Fiscal& s) { s.CbxPesquisa->setFocus(); }));
    EXPECT_EQ(j->edtcdclass->text(), QStringLiteral("1"));
    EXPECT_EQ(j->EdtMercosul->text(), QStringLiteral("22021000"));
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();

    clica(j->BtnMdSalvar);
    ASSERT_EQ(respostas.ultimoTexto(), QStringLiteral("Produto alterado com sucesso!"));
    // The database is read and not the window, because the save writes the key from edtcdclass,
    // which was empty while the picker was open.
    EXPECT_EQ(escalar("SELECT cdClassificacaoFiscal FROM Produto WHERE cdProduto = 7").toInt(), 1);
    EXPECT_EQ(escalar("SELECT dsMercosul FROM Produto WHERE cdProduto = 7").toString(), QStringLiteral("22021000"));
}

TEST_F(BdClassificacaoProduto, SeletorNaoAbreForaDaInclusaoOuAlteracao)
{
    auto j = abre();
    mostraProduto(*j, 7);
    EXPECT_FALSE(noSeletor<TClass_Fiscal>([&] { QTest::keyClick(j->EdtMercosul, '*'); }, [](TClass_Fiscal&) {}));
    // The handler is called directly because the button is disabled; it has to refuse by itself.
    EXPECT_FALSE(noSeletor<TClass_Fiscal>([&] { j->BtnNCMClick(); }, [](TClass_Fiscal&) {}));
    EXPECT_EQ(j->edtcdclass->text(), QStringLiteral("1"));
    EXPECT_FALSE(j->BtnNCM->isEnabled());
    clica(j->BtnMdAlterar);
    EXPECT_TRUE(j->BtnNCM->isEnabled());
    // The code field is read-only even in alteration, so * works as a key press that opens the
    // picker, not as text.
    EXPECT_TRUE(j->EdtMercosul->isReadOnly());
    EXPECT_TRUE(j->edtcdclass->isHidden());
}

TEST_F(BdClassificacaoProduto, EnterNaListaVaziaNadaFaz)
{
    auto j = altera(7);
    ASSERT_TRUE(noSeletor<TClass_Fiscal>([&] { clica(j->BtnNCM); }, [](TClass_Fiscal& s) {
        // No code begins with 9999, so there is no current row for Return or a double click to
        // take; both must leave the picker open.
        QTest::keyClicks(s.EdtConsulta, QStringLiteral("9999"));
        EXPECT_EQ(s.AdoQryConsulta->rowCount(), 0);
        EXPECT_EQ(s.LblListados->text(), QStringLiteral("Listados--> 0"));
        QTest::keyClick(s.EdtConsulta, Qt::Key_Return);
        // Mouse events of an item view go to its viewport; sent to the grid itself the double
        // click would not reach a cell.
        QTest::mouseDClick(s.DBGrid1->viewport(), Qt::LeftButton);
        EXPECT_TRUE(s.isVisible());
    }));
    EXPECT_EQ(j->edtcdclass->text(), QStringLiteral("1"));
}

// In ISS mode "*" opens the service picker; its choice writes the key and
// the municipal code and leaves the PIS/COFINS group alone.
TEST_F(BdClassificacaoProduto, SeletorDeServicoNoModoIss)
{
    auto j = altera(8);
    ASSERT_EQ(j->Label13->text(), QStringLiteral("Alí ISS%"));
    ASSERT_EQ(j->EdtMercosul->text(), QStringLiteral("1401"));
    for (QLineEdit* e : {j->Edit8, j->Edit9, j->Edit10, j->Edit11}) e->setText(QStringLiteral("X"));
    ASSERT_TRUE(noSeletor<TClass_Servico>([&] { QTest::keyClick(j->EdtMercosul, '*'); }, [](TClass_Servico& s) {
        EXPECT_EQ(s.windowTitle(), QStringLiteral("Selecione o código da classificação do Serviço e press. enter"));
        EXPECT_EQ(s.CbxPesquisa->currentText(), QStringLiteral("Classificação"));
        EXPECT_EQ(s.LblMdConsulta->text(), QStringLiteral("Digite o código da classificação"));
        EXPECT_EQ(coluna(s, QStringLiteral("Class")),
                  (QStringList{QStringLiteral("0107"), QStringLiteral("1401"), QStringLiteral("1402")}));
        // The list starts on its first row, 0107; two steps down from there reach 1402, key 102.
        // The keys go to the filter field, which passes them on to the list.
        QTest::keyClick(s.EdtConsulta, Qt::Key_Down);
        QTest::keyClick(s.EdtConsulta, Qt::Key_Down);
        QTest::keyClick(s.EdtConsulta, Qt::Key_Return);
    }));
    EXPECT_EQ(j->edtcdclass->text(), QStringLiteral("102"));
    EXPECT_EQ(j->EdtMercosul->text(), QStringLiteral("1402"));
    for (QLineEdit* e : {j->Edit8, j->Edit9, j->Edit10, j->Edit11})
        EXPECT_EQ(e->text(), QStringLiteral("X")) << e->objectName().toStdString();

    // Esc: the key back, the focus on the code field
    j->BtnMdSalvar->setFocus();
    ASSERT_TRUE(noSeletor<TClass_Servico>([&] { clica(j->BtnNCM); }, [](TClass_Servico& s) {
        s.CbxPesquisa->setFocus();
        QTest::keyClick(s.CbxPesquisa, Qt::Key_Escape);
        EXPECT_FALSE(s.isVisible());
    }));
    EXPECT_EQ(j->edtcdclass->text(), QStringLiteral("102"));
    EXPECT_EQ(j->focusWidget(), j->EdtMercosul);
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
}

TEST_F(BdClassificacaoProduto, AliquotaPisCofinsDaChave)
{
    // Under the Simples this rate becomes the deduction when the CSOSN is 500; it differs from the
    // 3.65 and 9.25 of the other regimes.
    gAliqIcmsSimples = 4.5;
    // Situation row and regime are set before the window opens further down, because the cases
    // pick their CSOSN from the list CbxST.
    sql("INSERT INTO CodigoST (dsSituacaoTributaria, dsDescricao) VALUES ('0500', 'ICMS COBRADO ANTERIORMENTE')");
    gTpEmpresa = QStringLiteral("S");  // the situation list of CSOSNs
    struct Caso {
        const char* nome;
        const char* modo;
        const char* regime;
        const char* cst;
        const char* chave;
        double desconto;      // vDesc_Federal after the lookup, 7 before it
        const char* codigo;   // EdtMercosul, "X" before it
        const char* mensagem;
    };
    // Goods with PIS/COFINS give 0 and goods without give 3.65 under N and 9.25 under R. Under S
    // the NCM does not matter: 4.5 with CSOSN 0500, otherwise 0. An unknown key sets the deduction
    // as well as showing the message, so 99 ends at 0 and 1a at 4.5 with the code field untouched.
    // A blank key, a service or another mode leaves the deduction at 7.
    const Caso casos[] = {
        {"sem PIS/COFINS no presumido", "Alí ICMS%", "N", "0102", "2", 3.65, "22029900", ""},
        {"sem PIS/COFINS no real", "Alí ICMS%", "R", "0102", "2", 9.25, "22029900", ""},
        {"com PIS/COFINS no real", "Alí ICMS%", "R", "0102", "1", 0, "22021000", ""},
        {"simples com CSOSN 500", "Alí ICMS%", "S", "0500", "1", 4.5, "22021000", ""},
        {"simples sem PIS/COFINS", "Alí ICMS%", "S", "0500", "2", 4.5, "22029900", ""},
        {"simples com outro CSOSN", "Alí ICMS%", "S", "0102", "2", 0, "22029900", ""},
        {"asteriscos ja tirados", "Alí ICMS%", "N", "0102", " 12 ", 0, "21069090", ""},
        {"chave desconhecida", "Alí ICMS%", "N", "0102", "99", 0, "X",
         "NCM deste produto não foi encontrado, para verificar valor do Pis e do Cofins!"},
        {"chave que nao e numero", "Alí ICMS%", "S", "0500", "1a", 4.5, "X",
         "NCM deste produto não foi encontrado, para verificar valor do Pis e do Cofins!"},
        {"chave vazia", "Alí ICMS%", "N", "0102", " ", 7, "X", ""},
        {"servico", "Alí ISS%", "R", "0102", "101", 7, "1401", ""},
        {"servico desconhecido", "Alí ISS%", "R", "0102", "55", 7, "X", "NCM deste serviço não encontrado!"},
        {"outro modo", "Icms %", "R", "0102", "2", 7, "X", ""},
    };
    auto j = altera(7);
    // The focus is moved and checked below, and a widget on a hidden page cannot take it.
    j->PgCtrolDadosProdutos->setCurrentWidget(j->TabSheetInfoTributaria);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // leaving the code field, focused by the case before, looks the key up
        j->BtnMdSalvar->setFocus();
        // Cleared after the change of focus, whose own lookup may show a message that does not
        // belong to this case.
        respostas.exibidas.clear();
        j->Label13->setText(QString::fromUtf8(c.modo));
        j->CbxST->setCurrentIndex(j->CbxST->findText(QString::fromLatin1(c.cst)));
        // findText answers -1 for a missing text, which would clear the selection and test another
        // situation without notice.
        ASSERT_EQ(j->CbxST->currentText(), QString::fromLatin1(c.cst));
        // No case that sets the deduction ends at 7, so the value tells an untouched field from a
        // computed 0.
        j->vDesc_Federal = 7;
        j->EdtMercosul->setText(QStringLiteral("X"));
        j->BuscaAliquotaPisCofins(QString::fromLatin1(c.chave), QString::fromLatin1(c.regime));
        EXPECT_DOUBLE_EQ(j->vDesc_Federal, c.desconto);
        EXPECT_EQ(j->EdtMercosul->text(), QString::fromLatin1(c.codigo));
        if (*c.mensagem) {
            ASSERT_EQ(respostas.exibidas.size(), 1);
            EXPECT_EQ(respostas.ultimoTexto(), QString::fromUtf8(c.mensagem));
            EXPECT_EQ(j->focusWidget(), j->EdtMercosul);
        } else {
            EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
        }
    }
}

// Leaving the code field takes the "*" out of the key and looks it up.
TEST_F(BdClassificacaoProduto, SairDoCampoDoNcmBuscaAChave)
{
    auto j = altera(7);
    j->PgCtrolDadosProdutos->setCurrentWidget(j->TabSheetInfoTributaria);
    j->edtcdclass->setText(QStringLiteral("*2*"));
    j->EdtMercosul->clear();
    // The lookup hangs on leaving the field, so the field has to have the focus first; the
    // assertion catches a window that did not become active.
    j->EdtMercosul->setFocus();
    ASSERT_TRUE(j->EdtMercosul->hasFocus());
    j->CbxTributacao->setFocus();
    EXPECT_EQ(j->edtcdclass->text(), QStringLiteral("2"));
    EXPECT_EQ(j->EdtMercosul->text(), QStringLiteral("22029900"));
    EXPECT_DOUBLE_EQ(j->vDesc_Federal, 3.65);  // the presumed profit of a new shop's configuration
}

// An active goods-for-resale product without NCM is refused; the picker
// gives it one and the save then stores it.
TEST_F(BdClassificacaoProduto, MercadoriaParaRevendaGanhaONcmPeloSeletor)
{
    auto j = abre();
    respostas.respostas.enqueue(QMessageBox::No);  // no similar product
    novoPreenchido(*j);
    // Index 0 is goods for resale, the type for which the NCM is mandatory.
    j->CBxTpItem->setCurrentIndex(0);
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(),
              QStringLiteral("É obrigatório o campo NCM para os produtos definidos como: Mercadoria para Revenda"));
    // The two products of the fixture: the refused save wrote no row.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Produto"), 2);
    // The refusal brings the page with the missing field to the front.
    EXPECT_EQ(j->PgCtrolDadosProdutos->currentWidget(), j->TabSheetInfoTributaria);

    ASSERT_TRUE(noSeletor<TClass_Fiscal>([&] { QTest::keyClick(j->EdtMercosul, '*'); }, [](TClass_Fiscal& s) {
        QTest::keyClicks(s.EdtConsulta, QStringLiteral("22029"));
        QTest::keyClick(s.EdtConsulta, Qt::Key_Return);
    }));
    EXPECT_EQ(j->EdtMercosul->text(), QStringLiteral("22029900"));
    EXPECT_DOUBLE_EQ(j->vDesc_Federal, 3.65);
    respostas.respostas.enqueue(QMessageBox::No);  // no similar product
    clica(j->BtnMdSalvar);
    ASSERT_EQ(conta("SELECT COUNT(*) FROM Produto"), 3) << respostas.ultimoTexto().toStdString();
    Consulta q(db());
    q.sql(QStringLiteral("SELECT cdClassificacaoFiscal, dsMercosul FROM Produto WHERE nmProduto = 'GUARANA 2L'")).exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.valor(0).toInt(), 2);
    EXPECT_EQ(q.valor(1).toString(), QStringLiteral("22029900"));
}

TEST_F(BdClassificacaoProduto, VerificacaoDoNcmNoSeletor)
{
    auto j = altera(7);
    ASSERT_TRUE(noSeletor<TClass_Fiscal>([&] { clica(j->BtnNCM); }, [&](TClass_Fiscal& s) {
        EXPECT_TRUE(s.btnValidarNCM->isHidden());
        // 22021 narrows the list to 22021000, which becomes the current row; the check works on
        // that row and not on the typed text.
        s.EdtConsulta->setText(QStringLiteral("22021"));
        s.btnValidarNCMClick();
        EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("NCM (22021000) inexistente na base da Receita Federal!"));
        EXPECT_EQ(respostas.exibidas.last().icone, Mensagem::Icone::Aviso);
        s.EdtConsulta->setText(QStringLiteral("22029"));
        s.btnValidarNCMClick();
        EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("NCM encontrado na base de dados da Receita Federal."));
        EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Atenção"));
        EXPECT_EQ(respostas.exibidas.last().icone, Mensagem::Icone::Informacao);
        // No code begins with 0, so the list is empty and there is no row to check.
        s.EdtConsulta->setText(QStringLiteral("0"));
        s.btnValidarNCMClick();
        EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Selecione um NCM para fazer a consulta."));

        // no list to read: its failure is shown and the picker stays
        listaNcm(pasta.arquivo(QStringLiteral("nenhuma.txt")));
        s.EdtConsulta->setText(QStringLiteral("22029"));
        // The list file is now a missing one and the address leads nowhere, so both sources fail;
        // the count taken here shows that exactly one message results.
        const int antes = int(respostas.exibidas.size());
        s.btnValidarNCMClick();
        ASSERT_EQ(respostas.exibidas.size(), antes + 1);
        EXPECT_EQ(respostas.exibidas.last().icone, Mensagem::Icone::Erro);
        EXPECT_TRUE(s.isVisible());
    }));
}

TEST_F(BdClassificacaoProduto, VerificacaoDoNcmNaJanela)
{
    auto j = altera(7);
    EXPECT_TRUE(j->btnValidarNCM->isHidden());
    // 2202990 is the beginning of a listed code and must still be reported as nonexistent: the
    // whole code is compared. In ISS mode the same 22029900 that is found in the first case is
    // refused as a service.
    const struct {
        const char* modo;
        const char* ncm;
        const char* mensagem;
    } casos[] = {
        {"Alí ICMS%", "22029900", "NCM encontrado na base de dados da Receita Federal."},
        {"Alí ICMS%", "2202990", "NCM (2202990) inexistente na base da Receita Federal!"},
        {"Alí ICMS%", "22021000", "NCM (22021000) inexistente na base da Receita Federal!"},
        {"Alí ISS%", "22029900", "Essa consulta não está disponivel para serviços."},
    };
    for (const auto& c : casos) {
        // The mode is read from the label's text, so setting the text is enough to switch between
        // goods and services.
        j->Label13->setText(QString::fromUtf8(c.modo));
        j->EdtMercosul->setText(QString::fromLatin1(c.ncm));
        j->btnValidarNCMClick();
        EXPECT_EQ(respostas.ultimoTexto(), QString::fromUtf8(c.mensagem)) << c.ncm;
        EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Atenção")) << c.ncm;
    }
}

}  // namespace
