/*
 * Enters codes for supplier, maker, group and subgroup on a new product and checks that the
 * matching name is filled in or that an unfit code is emptied. The fixture adds its rows to the
 * shared product database; each test then opens the window, goes to the data tab, starts a new
 * product and drops the messages shown so far. One test runs a table of steps and checks with a
 * fresh window per row and accepts no message. The others cover a subgroup entered without a group
 * and the lookup made when focus leaves the edit.
 */
#include "products/ProdutosCadastroBanco.h"

#include <functional>

namespace {

// The code fields of "Geral" on a new product: a supplier with its address
// (the fixture's maker 30 has none), one product so the list opens quietly, a plain supplier that is no maker, a
// customer, and group 7 with a subgroup of its own beside group 1's.
class BdFrmCdProdutoCodigos : public BancoProdutos {
protected:
    void SetUp() override
    {
        BancoProdutos::SetUp();
        // A skip or fatal failure in the base SetUp ends only that function, so this return keeps
        // the statements below from running on a database that may not be ready.
        if (IsSkipped() || HasFatalFailure()) return;
        sql("UPDATE Endereco SET dsUf = 'MG' WHERE cdPessoa = 3");
        sql("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES (40, 'ATACADO', 'F', 'J', 'S')");
        // The flag N makes 40 a supplier that the maker field must refuse, while 50 gets no
        // Fornecedor row and must be refused as a supplier.
        sql("INSERT INTO Fornecedor (cdPessoa, dsFlag) VALUES (40, 'N')");
        sql("INSERT INTO Endereco (cdPessoa, cdEndereco, dsUf) VALUES (40, 40, 'SP')");
        sql("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES (50, 'CLIENTE', 'C', 'F', 'S')");
        sql("INSERT INTO Endereco (cdPessoa, cdEndereco, dsUf) VALUES (50, 50, 'RJ')");
        sql("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (7, 'MASSAS')");
        // Subgroup 2 belongs to group 7, so entering it under group 1 has to empty it.
        sql("INSERT INTO SubGrupo (cdSubGrupo, nmSubGrupo, cdGrupo) VALUES (2, 'MASSA FINA', 7)");
        produto({12, "PÃO DE QUEIJO"});
    }

    // Types the code and presses Enter in the edit.
    static void digita(QLineEdit* e, const QString& codigo)
    {
        // setText replaces the whole text without going through key input, so the Enter is what
        // asks for the lookup. An empty code takes the same path.
        e->setFocus();
        e->setText(codigo);
        QTest::keyClick(e, Qt::Key_Return);
    }
};

TEST_F(BdFrmCdProdutoCodigos, BuscaDoCodigoDigitado)
{
    struct Caso {
        const char* nome;
        std::function<void(TFrmCdProduto&)> passos;
        std::function<void(TFrmCdProduto&)> confere;
    };
    // Declared before the table because the checks capture it by reference and must not outlive
    // it.
    const auto nome = [](QComboBox* c) { return c->currentText(); };
    const std::vector<Caso> casos = {
        {"fornecedor com endereco mostra nome e UF",
         [](TFrmCdProduto& j) { digita(j.CbxCdFornecedor, QStringLiteral("3")); },
         [&](TFrmCdProduto& j) {
             EXPECT_EQ(j.CbxCdFornecedor->text(), QStringLiteral("3"));
             EXPECT_EQ(nome(j.CbxFornecedor), QStringLiteral("DISTRIBUIDORA"));
             EXPECT_EQ(j.Edt_Uf_Forneced->text(), QStringLiteral("MG"));
         }},
        {"cliente como fornecedor esvazia codigo nome e UF",
         [](TFrmCdProduto& j) {
             // The valid supplier goes in first, so that the refused code has a name and a UF to
             // clear.
             digita(j.CbxCdFornecedor, QStringLiteral("3"));
             digita(j.CbxCdFornecedor, QStringLiteral("50"));
         },
         [&](TFrmCdProduto& j) {
             EXPECT_EQ(j.CbxCdFornecedor->text(), QString());
             EXPECT_EQ(nome(j.CbxFornecedor), QString());
             // Three underscores are what the UF edit shows when it holds no UF.
             EXPECT_EQ(j.Edt_Uf_Forneced->text(), QStringLiteral("___"));
         }},
        {"codigo do fornecedor apagado esvazia nome e UF",
         [](TFrmCdProduto& j) {
             digita(j.CbxCdFornecedor, QStringLiteral("3"));
             digita(j.CbxCdFornecedor, QString());
         },
         [&](TFrmCdProduto& j) {
             EXPECT_EQ(nome(j.CbxFornecedor), QString());
             EXPECT_EQ(j.Edt_Uf_Forneced->text(), QStringLiteral("___"));
         }},
        {"fabricante que nao e S esvaziado",
         [](TFrmCdProduto& j) {
             digita(j.EdtCdFabricante, QStringLiteral("30"));
             digita(j.EdtCdFabricante, QStringLiteral("40"));
         },
         [&](TFrmCdProduto& j) {
             EXPECT_EQ(j.EdtCdFabricante->text(), QString());
             EXPECT_EQ(nome(j.CbxFabricante), QString());
         }},
        {"fabricante S mostra o nome",
         [](TFrmCdProduto& j) { digita(j.EdtCdFabricante, QStringLiteral("30")); },
         [&](TFrmCdProduto& j) { EXPECT_EQ(nome(j.CbxFabricante), QStringLiteral("FABRICA")); }},
        {"mudar o grupo esvazia o subgrupo",
         [](TFrmCdProduto& j) {
             digita(j.EdtCdGrupo, QStringLiteral("7"));
             digita(j.EdtcdSubGrupo, QStringLiteral("2"));
             // Confirms that the subgroup was filled; without this, the empty fields checked
             // afterwards would prove nothing.
             EXPECT_EQ(j.CmbSubGrupo->currentText(), QStringLiteral("MASSA FINA"));
             // No Enter follows: changing the text from 7 to 71 is enough to empty the subgroup.
             j.EdtCdGrupo->setText(QStringLiteral("71"));
         },
         [&](TFrmCdProduto& j) {
             EXPECT_EQ(j.EdtcdSubGrupo->text(), QString());
             EXPECT_EQ(nome(j.CmbSubGrupo), QString());
         }},
        {"subgrupo de outro grupo esvaziado",
         [](TFrmCdProduto& j) {
             digita(j.EdtCdGrupo, QStringLiteral("1"));
             digita(j.EdtcdSubGrupo, QStringLiteral("2"));
         },
         [&](TFrmCdProduto& j) {
             EXPECT_EQ(nome(j.CbGrupo), QStringLiteral("BEBIDAS"));
             EXPECT_EQ(j.EdtcdSubGrupo->text(), QString());
             EXPECT_EQ(nome(j.CmbSubGrupo), QString());
         }},
        {"grupo inexistente esvaziado",
         [](TFrmCdProduto& j) { digita(j.EdtCdGrupo, QStringLiteral("99")); },
         [&](TFrmCdProduto& j) {
             EXPECT_EQ(j.EdtCdGrupo->text(), QString());
             EXPECT_EQ(nome(j.CbGrupo), QString());
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        RespostasMensagem respostas;
        auto j = abre();
        j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
        // The answer has to be in the queue before the click that brings up the question.
        respostas.respostas.enqueue(QMessageBox::No);  // no similar product
    clica(j->BtnMdNovo);
    // Drops the question just answered, so that the loop below reports only messages raised by the
    // row's own steps.
    respostas.exibidas.clear();
        c.passos(*j);
        c.confere(*j);
        // ADD_FAILURE does not end the test, so each unexpected message is listed under the row's
        // trace and the next rows still run.
        for (const auto& m : respostas.exibidas) ADD_FAILURE() << m.texto.toStdString();
    }
}

TEST_F(BdFrmCdProdutoCodigos, SubgrupoSemGrupoAvisaEVaiAoGrupo)
{
    RespostasMensagem respostas;
    auto j = abre();
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
    respostas.respostas.enqueue(QMessageBox::No);  // no similar product
    clica(j->BtnMdNovo);
    respostas.exibidas.clear();
    // Makes sure no group is set, whatever the new product started with.
    j->EdtCdGrupo->clear();
    digita(j->EdtcdSubGrupo, QStringLiteral("1"));
    // Fatal on purpose, since the lines below read the last message and need one to exist.
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Digite o grupo do produto!"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Atenção"));
    EXPECT_EQ(respostas.exibidas.last().icone, Mensagem::Icone::Aviso);
    EXPECT_TRUE(j->EdtCdGrupo->hasFocus());
}

TEST_F(BdFrmCdProdutoCodigos, SairDoCampoBuscaEEnterNaoEDigitado)
{
    RespostasMensagem respostas;
    auto j = abre();
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
    respostas.respostas.enqueue(QMessageBox::No);  // no similar product
    clica(j->BtnMdNovo);
    respostas.exibidas.clear();
    j->CbxCdFornecedor->setFocus();
    // Unlike setText, keyClicks sends the characters one by one as key input, so the edit can
    // refuse the letter and keep the 3.
    QTest::keyClicks(j->CbxCdFornecedor, QStringLiteral("3a"));
    EXPECT_EQ(j->CbxCdFornecedor->text(), QStringLiteral("3"));
    // Moving the focus to another edit must run the same lookup as Enter.
    j->EdtCdFabricante->setFocus();
    EXPECT_EQ(j->CbxFornecedor->currentText(), QStringLiteral("DISTRIBUIDORA"));
    EXPECT_EQ(j->Edt_Uf_Forneced->text(), QStringLiteral("MG"));
    EXPECT_TRUE(respostas.exibidas.isEmpty());
}

}  // namespace
