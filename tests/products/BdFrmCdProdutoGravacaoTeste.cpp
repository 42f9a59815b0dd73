// Saving in the product window on a real database: the questions and the
// rules of the installation's lists of stores, a save that changes nothing,
// alterations in a row, the stock switch, a similar product, the rights of
// New and the row that is current after a deletion.
#include "ProdutosCadastroBanco.h"

#include "platform/Datas.h"
#include "platform/Moeda.h"

#include <QPlainTextEdit>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <functional>

namespace {

const QString kLojaGravacao = QStringLiteral("12.345.678/0001-90");

class BdFrmCdProdutoGravacao : public BancoProdutos {
protected:
    // The product's row, column by column (lower-case names: PostgreSQL's).
    QMap<QString, QVariant> linhaDoProduto(int codigo)
    {
        QSqlQuery q(db());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT * FROM Produto WHERE cdProduto = %1").arg(codigo)));
        QMap<QString, QVariant> linha;
        if (!q.next()) return linha;
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i) linha.insert(r.fieldName(i).toLower(), r.value(i));
        return linha;
    }

    // The list on the code and the product on the data tab.
    static void mostra(TFrmCdProduto& j, int codigo)
    {
        j.PgCtrolMdCadastro->setCurrentWidget(j.TBSheetMdCadastroConsulta);
        j.cbxTipoItem->setCurrentIndex(12);  // New leaves it on "00"
        pesquisa(j, QStringLiteral("Código"), QString::number(codigo));
        j.DBGrid1DblClick();
        ASSERT_EQ(j.EdtCodProd->text(), QString::number(codigo));
    }
};

// The internal and the factory reference of another product: No keeps the
// window as it is and writes nothing, Yes saves.
TEST_F(BdFrmCdProdutoGravacao, ReferenciaRepetidaPerguntaSeSalva)
{
    struct Caso {
        const char* nome;
        std::function<QLineEdit*(TFrmCdProduto&)> campo;
        QString pergunta;
    };
    const Caso casos[] = {
        {"interna", [](TFrmCdProduto& j) { return j.EdtCodigoDic; },
         QStringLiteral("Esta referência de interna já está cadastrada com o produto --> EXISTENTE\r \rDeseja salvar "
                        "mesmo assim?")},
        {"fabrica", [](TFrmCdProduto& j) { return j.EdtReferencia; },
         QStringLiteral("Esta referência de fábrica já está cadastrada com o produto --> EXISTENTE\r \rDeseja salvar "
                        "mesmo assim?")},
    };
    produto({99, "EXISTENTE"});
    sql("UPDATE Produto SET cdCodigoDic = 'R1', dsReferencia = 'R1'");
    int produtos = 1;
    for (const Caso& c : casos) {
        RespostasMensagem respostas;
        respostas.respostas.enqueue(QMessageBox::No);  // not similar
        auto j = abre();
        novoPreenchido(*j, QStringLiteral("NOVO ") + QString::fromLatin1(c.nome).toUpper());
        c.campo(*j)->setText(QStringLiteral("R1"));
        respostas.respostas.enqueue(QMessageBox::No);
        clica(j->BtnMdSalvar);
        EXPECT_EQ(respostas.ultimoTexto(), c.pergunta) << c.nome;
        EXPECT_EQ(conta("SELECT COUNT(*) FROM Produto"), produtos) << c.nome;
        EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Novo}) << c.nome;
        EXPECT_EQ(c.campo(*j)->text(), QStringLiteral("R1")) << c.nome;

        respostas.respostas.enqueue(QMessageBox::Yes);
        respostas.respostas.enqueue(QMessageBox::No);  // no similar one after it
        clica(j->BtnMdSalvar);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM Produto"), ++produtos) << c.nome << respostas.ultimoTexto().toStdString();
        EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Padrao}) << c.nome;
    }
}

// The lists of stores in "Corvane.ini": a store allowed negative margins
// saves one; a store exempt from unique barcodes passes the first check, but
// a new product's barcode is checked again inside its transaction, without
// the exemption, while an alteration keeps it.
TEST_F(BdFrmCdProdutoGravacao, ListasDeLojasDaInstalacao)
{
    gDsCGC = kLojaGravacao;
    produto({99, "EXISTENTE", "7891000000099"});
    listaDeLojas(QStringLiteral("MargemNegativa"), QStringLiteral("11111111000111, 12345678000190"));
    listaDeLojas(QStringLiteral("CodigoBarrasRepetido"), QStringLiteral("12345678000190"));
    RespostasMensagem respostas;
    respostas.respostas.enqueue(QMessageBox::No);  // not similar
    auto j = abre();
    novoPreenchido(*j);
    j->EdtCodFabrica->setText(QStringLiteral("7891000000099"));
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(),
              QStringLiteral("Inclusão cancelada\rEste código de barras já está cadastrado com o produto --> EXISTENTE"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Produto"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ItePromocao"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM LogEventos"), 0);
    EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Novo});
    EXPECT_EQ(j->EdtDescricao->text(), QStringLiteral("GUARANA 2L"));

    j->EdtCodFabrica->setText(QStringLiteral("7891000000100"));
    // the price 8,50 below a final cost of 10,00 + 6 % + 12,5 % of it
    j->LblAquisicao->setText(QStringLiteral("10,00"));
    respostas.respostas.enqueue(QMessageBox::No);  // no similar one after it
    clica(j->BtnMdSalvar);
    ASSERT_EQ(conta("SELECT COUNT(*) FROM Produto"), 2) << respostas.ultimoTexto().toStdString();
    EXPECT_EQ(escalar("SELECT nrMargem FROM Produto WHERE cdProduto = 100").toDouble(), -26.53);

    mostra(*j, 100);
    clica(j->BtnMdAlterar);
    j->EdtCodFabrica->setText(QStringLiteral("7891000000099"));
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Produto alterado com sucesso!"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Produto WHERE cdFabricante = '7891000000099'"), 2);
}

// DUNEK keeps a seven-character barcode that is no scale code.
TEST_F(BdFrmCdProdutoGravacao, DunekGuardaCodigoDeSeteCaracteres)
{
    gFlagEmpresa = QStringLiteral("DUNEK");
    RespostasMensagem respostas;
    respostas.respostas.enqueue(QMessageBox::Ok);  // the data tab of an empty list
    respostas.respostas.enqueue(QMessageBox::No);  // no similar one after it
    auto j = abre();
    novoPreenchido(*j);
    j->EdtCodFabrica->setText(QStringLiteral("1234567"));
    clica(j->BtnMdSalvar);
    EXPECT_EQ(escalar("SELECT cdFabricante FROM Produto").toString(), QStringLiteral("1234567"));
    for (const auto& m : respostas.exibidas) EXPECT_FALSE(m.texto.startsWith(QStringLiteral("O código de barras")));
}

// With gCampo_52, a barcode already in this month's fiscal printer register
// comes back and the rest is saved; one of last month may change.
TEST_F(BdFrmCdProdutoGravacao, CodigoDeBarrasNaReducaoZDoMes)
{
    struct Caso {
        const char* movimento;
        const char* gravado;
        bool avisa;
    };
    const Caso casos[] = {
        {"2026-03-02", "7891000000007", true},
        {"2026-02-27", "7891000000077", false},
    };
    gCampo_52 = true;
    for (const Caso& c : casos) {
        sql("DELETE FROM ItePromocao");
        sql("DELETE FROM Produto");
        sql("DELETE FROM reducaoz_r5");
        produto({7, "AGUA", "7891000000007"});
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO reducaoz_r5 (dscodigoproduto, dtmovimento) VALUES ('7891000000007', :D)"))
            .bind(QStringLiteral(":D"), QDate::fromString(QString::fromLatin1(c.movimento), Qt::ISODate))
            .exec();
        RespostasMensagem respostas;
        auto j = abre();
        mostra(*j, 7);
        clica(j->BtnMdAlterar);
        j->EdtCodFabrica->setText(QStringLiteral("7891000000077"));
        j->EdtDescricao->setText(QStringLiteral("AGUA SEM GAS"));
        clica(j->BtnMdSalvar);
        const bool avisou = respostas.exibidas.size() >= 2
                         && respostas.exibidas[respostas.exibidas.size() - 2].texto
                                == QStringLiteral("Não é possível alterar o código de barras deste produto, porque ele "
                                                  "já está na EFD (SPED) deste mês.\nDica: Cadastre um produto com o "
                                                  "novo código de barras, observando o estoque, ou aguarde a virada do "
                                                  "mês.");
        EXPECT_EQ(avisou, c.avisa) << c.movimento;
        EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Produto alterado com sucesso!")) << c.movimento;
        EXPECT_EQ(escalar("SELECT cdFabricante FROM Produto").toString(), QString::fromLatin1(c.gravado)) << c.movimento;
        EXPECT_EQ(escalar("SELECT nmProduto FROM Produto").toString(), QStringLiteral("AGUA SEM GAS")) << c.movimento;
    }
}

// A product saved by the window, loaded and saved again unchanged, keeps
// every column but the alteration's date and user, the price's user and the
// costs before the alteration.
TEST_F(BdFrmCdProdutoGravacao, SalvarSemMudarNadaMantemALinha)
{
    RespostasMensagem respostas;
    respostas.respostas.enqueue(QMessageBox::Ok);  // the data tab of an empty list
    respostas.respostas.enqueue(QMessageBox::No);  // no similar one after it
    auto j = abre();
    novoPreenchido(*j);
    j->EdtCodFabrica->setText(QStringLiteral("7891000000001"));
    j->EdtcEAN->setText(QStringLiteral("7891000000018"));
    j->EdtReferencia->setText(QStringLiteral("REF-9"));
    j->EdtCodigoDic->setText(QStringLiteral("INT-9"));
    j->EdtPrateleira->setText(QStringLiteral("B4"));
    j->EdtEmbalagem->setText(QStringLiteral("CX"));
    j->EdtPeso->setText(QStringLiteral("2,5"));
    j->EdtQtdMinima->setText(QStringLiteral("3"));
    // a freight that leaves the wholesale price above its final cost
    j->EdtFrete->setText(QStringLiteral("0,25"));
    j->EdtCFOPD->setText(QStringLiteral("5102"));
    j->Memo1->setPlainText(QStringLiteral("GARRAFA PET"));
    j->edtPromocaoVarejo->setText(QStringLiteral("7,00"));
    clica(j->BtnMdSalvar);
    ASSERT_EQ(conta("SELECT COUNT(*) FROM Produto"), 1) << respostas.ultimoTexto().toStdString();
    const QMap<QString, QVariant> antes = linhaDoProduto(1);

    gCodigoUsuario = QStringLiteral("8");
    relogioEm(QDateTime(kStartup.addDays(1), QTime(11, 0)));
    mostra(*j, 1);
    clica(j->BtnMdAlterar);
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Produto alterado com sucesso!"));
    const QMap<QString, QVariant> depois = linhaDoProduto(1);
    ASSERT_EQ(depois.keys(), antes.keys());
    // The load composes the prices: acquisition and final costs, margins and markups are
    // those of the stored prices, which the typed product never computed (its
    // price fields were filled, not left).
    const QStringList mudam = {"dtalteracao",    "cdoperador", "cdsus",      "nrcustofinal_v_antes",
                               "nrcustofinal_a_antes", "nrcustofinal_v", "nrcustofinal_a", "nrmargem",
                               "nrmargematacado", "nrmarkup_v", "nrmarkup_a", "nrcustoaquisicao"};
    for (auto i = antes.cbegin(); i != antes.cend(); ++i) {
        if (mudam.contains(i.key())) continue;
        EXPECT_EQ(depois.value(i.key()).isNull(), i.value().isNull()) << i.key().toStdString();
        EXPECT_EQ(depois.value(i.key()).toString(), i.value().toString()) << i.key().toStdString();
    }
    EXPECT_EQ(depois.value(QStringLiteral("cdoperador")).toInt(), 8);
    EXPECT_EQ(Datas::dataDoBanco(depois.value(QStringLiteral("dtalteracao"))), kStartup.addDays(1));
}

// Two alterations in a row: the second keeps the first one's final costs as
// the costs before it.
TEST_F(BdFrmCdProdutoGravacao, DuasAlteracoesGuardamOCustoDaPrimeira)
{
    produto({7, "AGUA"});
    RespostasMensagem respostas;
    auto j = abre();
    mostra(*j, 7);
    for (const char* custo : {"6,00", "7,50"}) {
        clica(j->BtnMdAlterar);
        // the save's price exits compose the final costs: here the
        // acquisition cost alone, nothing on the price
        for (QLineEdit* e : {j->EdtOutrosImpostos, j->EdtCustoFixo}) e->setText(QStringLiteral("0,00"));
        j->LblIcmsC01->setText(QStringLiteral("0,00"));
        j->LblAquisicao->setText(QString::fromLatin1(custo));
        clica(j->BtnMdSalvar);
        ASSERT_EQ(respostas.ultimoTexto(), QStringLiteral("Produto alterado com sucesso!"));
    }
    Consulta p(db());
    p.sql(QStringLiteral("SELECT * FROM Produto WHERE cdProduto = 7")).exec();
    ASSERT_TRUE(p.next());
    EXPECT_EQ(p.moeda(QStringLiteral("nrCustofinal_v")), Moeda::deTexto(QStringLiteral("7,50")));
    EXPECT_EQ(p.moeda(QStringLiteral("nrCustoFinal_V_Antes")), Moeda::inteiro(6));
    EXPECT_EQ(p.moeda(QStringLiteral("nrCustofinal_a")), Moeda::deTexto(QStringLiteral("7,50")));
    EXPECT_EQ(p.moeda(QStringLiteral("nrCustoFinal_A_Antes")), Moeda::inteiro(6));
}

// gCampo_10 "S" writes the stock the window shows over a sale made since the
// load; "N" leaves the stored stock.
TEST_F(BdFrmCdProdutoGravacao, EstoqueSoComOCampo10)
{
    for (const char* campo10 : {"S", "N"}) {
        gCampo_10 = QString::fromLatin1(campo10);
        sql("DELETE FROM ItePromocao");
        sql("DELETE FROM Produto");
        produto({7, "AGUA"});
        RespostasMensagem respostas;
        auto j = abre();
        mostra(*j, 7);
        clica(j->BtnMdAlterar);
        sql("UPDATE Produto SET nrQtdContab = 3, nrQtdReal = 2");
        clica(j->BtnMdSalvar);
        ASSERT_EQ(respostas.ultimoTexto(), QStringLiteral("Produto alterado com sucesso!")) << campo10;
        const bool escreve = QByteArray(campo10) == "S";
        EXPECT_EQ(escalar("SELECT nrQtdContab FROM Produto").toDouble(), escreve ? 5.0 : 3.0) << campo10;
        EXPECT_EQ(escalar("SELECT nrQtdReal FROM Produto").toDouble(), escreve ? 0.0 : 2.0) << campo10;
    }
}

// A product like the one shown: its prices and tax data, not its barcodes,
// references, fiscal description, photo, quantities or additional codes;
// the configured fixed cost and federal rate. After the save, Yes to another
// similar one stays in New with the next code.
TEST_F(BdFrmCdProdutoGravacao, ProdutoSemelhante)
{
    produto({5, "REFRIGERANTE", "7891000000005"});
    sql("UPDATE Produto SET cEAN = '7891000000012', dsReferencia = 'RF5', dsCaminho = 'foto5.jpg', "
        "nrCustoFixo = 3, nrOutrosImpostos = 4, dsCFOPD = '5405'");
    sql("INSERT INTO CodAdicional (cdProduto, cdAdicional) VALUES (5, 'AD5')");
    RespostasMensagem respostas;
    auto j = abre();
    mostra(*j, 5);
    ASSERT_EQ(j->SgCodigos->item(0, 0)->text(), QStringLiteral("AD5"));
    ASSERT_EQ(j->EdtCustoFixo->text(), QStringLiteral("3"));
    respostas.respostas.enqueue(QMessageBox::Yes);
    clica(j->BtnMdNovo);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Deseja cadastrar um produto semelhante a este?"));
    EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Novo});
    EXPECT_EQ(j->EdtCodProd->text(), QStringLiteral("6"));
    EXPECT_EQ(j->EdtDescricao->text(), QStringLiteral("REFRIGERANTE"));
    EXPECT_EQ(j->EdtValor->text(), QStringLiteral("10,00"));
    EXPECT_EQ(j->CbxTributacao->currentText(), QStringLiteral("T1"));
    EXPECT_EQ(j->CbxST->currentText(), QStringLiteral("000"));
    EXPECT_EQ(j->EdtValorImposto->text(), QStringLiteral("18,00"));
    EXPECT_EQ(j->EdtCFOPD->text(), QStringLiteral("5405"));
    EXPECT_EQ(j->EdtCdGrupo->text(), QStringLiteral("1"));
    for (QLineEdit* e : {j->EdtCodFabrica, j->EdtcEAN, j->EdtReferencia, j->EdtNotaFiscal, j->edtdsCaminho})
        EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
    EXPECT_EQ(j->EdtQtdContabil->text(), QStringLiteral("0,000"));
    EXPECT_EQ(j->EdtQtdReal->text(), QStringLiteral("0,000"));
    EXPECT_TRUE(j->SgCodigos->item(0, 0)->text().isEmpty());
    EXPECT_EQ(j->EdtCustoFixo->text(), QStringLiteral("12,50"));
    EXPECT_EQ(j->EdtOutrosImpostos->text(), QStringLiteral("6,00"));

    j->EdtDescricao->setText(QStringLiteral("REFRIGERANTE ZERO"));
    j->EdtNotaFiscal->setText(QStringLiteral("REFRIGERANTE ZERO"));
    j->EdtCodFabrica->setText(QStringLiteral("7891000000006"));
    j->EdtReferencia->setText(QStringLiteral("RF6"));
    respostas.respostas.enqueue(QMessageBox::Yes);  // another similar one
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão ok!\rDeseja cadastrar outro produto semelhante a este?"));
    EXPECT_EQ(escalar("SELECT vlPreco FROM Produto WHERE cdProduto = 6").toDouble(), 10.0);
    EXPECT_EQ(escalar("SELECT dsCFOPD FROM Produto WHERE cdProduto = 6").toString(), QStringLiteral("5405"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CodAdicional WHERE cdProduto = 6"), 0);
    EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Novo});
    EXPECT_EQ(j->EdtCodProd->text(), QStringLiteral("7"));
    EXPECT_EQ(j->EdtDescricao->text(), QStringLiteral("REFRIGERANTE ZERO"));
    for (QLineEdit* e : {j->EdtCodFabrica, j->EdtcEAN, j->EdtReferencia, j->EdtNotaFiscal})
        EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
}

// New needs the include right of products and the view right of the price
// tab (refused without a message); either refused cancels it.
TEST_F(BdFrmCdProdutoGravacao, NovoPedeOsDoisDireitos)
{
    struct Caso {
        const char* direitos;
        bool precos;
        const char* mensagem;
    };
    const Caso casos[] = {{"XXXXX", false, ""}, {" XXXX", true, "Acesso Negado!"}};
    produto({5, "AGUA"});
    for (const Caso& c : casos) {
        concede(QString::fromLatin1(c.direitos), c.precos);
        RespostasMensagem respostas;
        auto j = abre();
        mostra(*j, 5);
        clica(j->BtnMdNovo);
        EXPECT_EQ(respostas.ultimoTexto(), QString::fromUtf8(c.mensagem)) << c.direitos;
        EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Padrao}) << c.direitos;
        EXPECT_EQ(j->EdtCodProd->text(), QStringLiteral("5")) << c.direitos;
        EXPECT_TRUE(j->EdtDescricao->isReadOnly()) << c.direitos;
    }
}

// After a deletion the row that took the deleted one's place is current;
// after deleting the last row, the first.
TEST_F(BdFrmCdProdutoGravacao, LinhaAtualDepoisDaExclusao)
{
    produto({1, "A PRIMEIRO"});
    produto({2, "B SEGUNDO"});
    produto({3, "C TERCEIRO"});
    RespostasMensagem respostas;
    auto j = abre();
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
    clica(j->BtnMdProximo);
    ASSERT_EQ(j->EdtCodProd->text(), QStringLiteral("2"));
    clica(j->BtnMdExcluir);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Produto excluído com sucesso!"));
    EXPECT_EQ(codigos(*j), (QList<int>{1, 3}));
    EXPECT_EQ(j->EdtCodProd->text(), QStringLiteral("3"));
    EXPECT_EQ(j->EdtDescricao->text(), QStringLiteral("C TERCEIRO"));
    clica(j->BtnMdExcluir);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Produto excluído com sucesso!"));
    EXPECT_EQ(codigos(*j), QList<int>{1});
    EXPECT_EQ(j->EdtCodProd->text(), QStringLiteral("1"));
    EXPECT_EQ(j->EdtDescricao->text(), QStringLiteral("A PRIMEIRO"));
}

}  // namespace
