// The neighbourhood window on a real database: the list and its filter, the
// starting state and city, the provisional code, the fee field, the saves
// with their checks and failures, alteration of the list's row, deletion
// refused while an address names the neighbourhood, the rights of tag 801.
#include "CadastrosPedidoBanco.h"
#include "orders/CdBairros.h"
#include "orders/NegBairro.h"
#include "platform/Transacao.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// Each test starts with the rights of tag 801 and fills BAIRRO itself, by direct SQL or through
// the window. Some helpers write and read the table behind the window's back, others drive the
// window or read what it shows, so a test can compare what is displayed with what is stored.
class BdCdBairro : public CadastrosPedidoBanco {
protected:
    void SetUp() override
    {
        CadastrosPedidoBanco::SetUp();
        // A skip or a fatal failure only returns from the function where it happens, so the base
        // SetUp can come back here without a prepared database. Without this check the grant would
        // still run against it.
        if (IsSkipped() || HasFatalFailure()) return;
        concedeTag("801");
    }
    // Writes the row past the window's own checks, with a code picked by the test. The
    // municipality is a QVariant so that a null can be bound, which the fifth row of bairrosDaLoja
    // needs.
    void bairro(int cd, const char* nome, double taxa, const QVariant& municipio, int regiao)
    {
        Consulta(db())
            .sql("INSERT INTO BAIRRO (CDBAIRRO, DSBAIRRO, VLTAXA, CDMUNICIPIO, CDREGIAO) VALUES (:c, :n, :t, :m, :r)")
            .bind(":c", cd)
            .bind(":n", QString::fromUtf8(nome))
            .bind(":t", taxa)
            .bind(":m", municipio)
            .bind(":r", regiao)
            .exec();
    }
    // The tests depend on these exact rows. Code 3 is the first of the list although it is neither
    // the lowest code nor the first inserted, three names contain CENTRO but only two begin with
    // it, two cities share a state, and the last row has no municipality. Changing a name or a
    // city moves the row that the alteration and deletion tests act on.
    void bairrosDaLoja()
    {
        bairro(1, "VILA CENTRO", 3, "2800308", 1);
        bairro(2, "CENTRO VELHO", 2.5, "2802106", 2);
        bairro(3, "CENTRO", 5, "2800308", 1);
        bairro(4, "PAULISTA", 7, "3550308", 2);
        bairro(5, "SEM CIDADE", 1, QVariant(QMetaType::fromType<QString>()), 1);
    }
    // Each row comes back as its columns joined by a bar, in code order, with the fee as a plain
    // number: a fee typed as 4,00 reads as 4 and one typed as 12,5 reads as 12.5.
    QStringList gravados()
    {
        return linhas(QStringLiteral("SELECT CDBAIRRO, DSBAIRRO, VLTAXA, CDMUNICIPIO, CDREGIAO FROM BAIRRO "
                                     "ORDER BY CDBAIRRO"));
    }
    // findText gives -1 when no item has the text, and setCurrentIndex(-1) clears the choice. An
    // empty text is therefore the way to leave a combo unchosen, but a misspelt one does the same
    // without any error.
    static void escolhe(QComboBox* c, const char* texto) { c->setCurrentIndex(c->findText(QString::fromUtf8(texto))); }
    // New with a name, a fee and a region chosen; the city as it stands.
    static void novo(TFrmCdBairro& j, const char* nome, const char* taxa, const char* regiao)
    {
        clica(j.BtnMdNovo);
        QTest::keyClicks(j.EdtDescricao, QString::fromUtf8(nome));
        // setText sends no key events, so the fee does not pass through the typing that turns a
        // point into a comma. Callers must write the comma themselves.
        j.EdtVLTaxa->setText(QString::fromLatin1(taxa));
        escolhe(j.CbxRegiao, regiao);
    }
    // The text a cell of the list shows.
    static QString celula(TFrmCdBairro& j, int linha, const char* coluna)
    {
        QStyleOptionViewItem opcao;
        const QModelIndex i = j.ADOQryConsulta->index(linha, j.ADOQryConsulta->indiceColuna(QString::fromLatin1(coluna)));
        // The delegate fills the option with the text it is about to paint, so this reads the
        // formatted value, such as 5,00, and not the number in the model. The cast is unchecked:
        // the grid's delegate must really be a DestaqueLinhaAtual.
        static_cast<DestaqueLinhaAtual*>(j.DBGrid1->itemDelegate())->initStyleOption(&opcao, i);
        return opcao.text;
    }
};

TEST_F(BdCdBairro, AbreNaListaPorEstadoCidadeENomeSemOsBairrosSemMunicipio)
{
    bairrosDaLoja();
    RespostasMensagem respostas;
    auto j = abreCadastro<TFrmCdBairro>();
    EXPECT_EQ(j->PgCtrolMdCadastro->currentWidget(), j->TBSheetMdCadastroConsulta);
    EXPECT_FALSE(j->PgCtrolMdCadastro->isTabVisible(2));
    EXPECT_FALSE(j->BtnMdImprimir->isVisible());
    // The order is state, then city, then name: CENTRO and VILA CENTRO share 2800308 and so come
    // before CENTRO VELHO of 2802106, which an order by name alone would put second. SEM CIDADE,
    // with its null municipality, is absent, hence four listed out of five stored.
    EXPECT_EQ(coluna(*j, "DSBAIRRO"), (QStringList{"CENTRO", "VILA CENTRO", "CENTRO VELHO", "PAULISTA"}));
    EXPECT_EQ(coluna(*j, "dsUF"), (QStringList{"SE", "SE", "SE", "SP"}));
    EXPECT_EQ(j->LblListados->text(), QStringLiteral("4"));
    EXPECT_EQ(celula(*j, 0, "VLTAXA"), QStringLiteral("5,00"));
    EXPECT_EQ(celula(*j, 2, "VLTAXA"), QStringLiteral("2,50"));
    EXPECT_TRUE(j->DBGrid1->isColumnHidden(j->ADOQryConsulta->indiceColuna(QStringLiteral("CDBAIRRO"))));

    // the store's state and city
    EXPECT_EQ(j->CbxEstado->currentText(), QStringLiteral("SE"));
    EXPECT_EQ(j->CbxCidade->currentText(), QStringLiteral("Aracaju"));
    EXPECT_EQ(j->EdtCdMunicipio->text(), QStringLiteral("2800308"));
    EXPECT_EQ(j->CbxEstado->count(), 2);
    EXPECT_EQ(j->CbxEstado->itemText(0), QStringLiteral("SE"));
    EXPECT_EQ(j->CbxRegiao->itemText(0), QStringLiteral("CENTRO"));
    EXPECT_FALSE(j->CbxRegiao->isEnabled());
    // a state chosen later starts on its third city, when it has one
    escolhe(j->CbxEstado, "SP");
    // SP has no third city in the test data, so nothing is chosen and the municipality is emptied
    // with it. Going back to SE gives Itabaiana and not Aracaju, which shows that the store's city
    // is used at opening only.
    EXPECT_EQ(j->CbxCidade->currentIndex(), -1);
    EXPECT_TRUE(j->EdtCdMunicipio->text().isEmpty());
    escolhe(j->CbxEstado, "SE");
    EXPECT_EQ(j->CbxCidade->currentText(), QStringLiteral("Itabaiana"));
    EXPECT_EQ(j->EdtCdMunicipio->text(), QStringLiteral("2802908"));

    // "Bairro": the names that begin with the text, any case
    j->CmbConsulta->setCurrentIndex(0);
    // VILA CENTRO contains the text but does not begin with it, so it drops out, and the lower
    // case typed here still matches the upper case stored.
    j->EdtConsulta->setText(QStringLiteral("ce"));
    EXPECT_EQ(coluna(*j, "DSBAIRRO"), (QStringList{"CENTRO", "CENTRO VELHO"}));
    EXPECT_EQ(j->LblListados->text(), QStringLiteral("2"));
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
}

TEST_F(BdCdBairro, LojaForaDasListasDeixaAEscolhaVazia)
{
    // The global must be set before the window is created, because the starting state is picked
    // while it opens. RJ is not among the states offered, so no state is chosen and the city list
    // stays empty.
    gDsUf = QStringLiteral("RJ");
    auto j = abreCadastro<TFrmCdBairro>();
    EXPECT_EQ(j->CbxEstado->currentIndex(), -1);
    EXPECT_EQ(j->CbxCidade->count(), 0);
    EXPECT_TRUE(j->EdtCdMunicipio->text().isEmpty());
}

TEST_F(BdCdBairro, CodigoProvisorioEOMaiorMaisUm)
{
    RespostasMensagem respostas;
    auto j = abreCadastro<TFrmCdBairro>();
    clica(j->BtnMdNovo);
    EXPECT_EQ(j->EdtCdBairro->text(), QStringLiteral("1"));
    EXPECT_EQ(j->EdtVLTaxa->text(), QStringLiteral("0,00"));
    EXPECT_EQ(j->focusWidget(), j->CbxCidade);
    clica(j->BtnMdCancelar);
    {
        // The braces end the transaction object before the deletion below runs on the same
        // connection.
        Transacao t(db());
        for (int i = 0; i < 7; ++i)
            TNegBairro::insere(db(), TBairro{Moeda(), 2800308, QStringLiteral("B%1").arg(i), 1, 0});
        t.commit();
    }
    // Codes 1, 2 and 7 remain. The highest plus one is 8, while a count plus one would give 4 and
    // the first gap would give 3, so the expected value tells the three rules apart.
    sql(QStringLiteral("DELETE FROM BAIRRO WHERE CDBAIRRO BETWEEN 3 AND 6"));
    clica(j->BtnMdNovo);
    EXPECT_EQ(j->EdtCdBairro->text(), QStringLiteral("8"));
}

TEST_F(BdCdBairro, TaxaDeEntregaComDuasCasasOuValorInvalido)
{
    RespostasMensagem respostas;
    auto j = abreCadastro<TFrmCdBairro>();
    clica(j->BtnMdNovo);
    j->EdtVLTaxa->clear();
    QTest::keyClicks(j->EdtVLTaxa, QStringLiteral("12.5"));
    EXPECT_EQ(j->EdtVLTaxa->text(), QStringLiteral("12,5"));
    // The exit handler is called directly, since the test does not move the focus. Typing only
    // swaps the point for a comma; the two decimal places, the zero for an empty field and the
    // check of the value come at this step.
    j->EdtVLTaxaExit();
    EXPECT_EQ(j->EdtVLTaxa->text(), QStringLiteral("12,50"));
    j->EdtVLTaxa->clear();
    j->EdtVLTaxaExit();
    EXPECT_EQ(j->EdtVLTaxa->text(), QStringLiteral("0,00"));
    EXPECT_TRUE(respostas.exibidas.isEmpty());
    j->EdtVLTaxa->clear();
    QTest::keyClicks(j->EdtVLTaxa, QStringLiteral("1*2"));
    j->EdtVLTaxaExit();
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Valor inválido!"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Erro"));
    // The refused text is left in the field as typed, so that it can be corrected.
    EXPECT_EQ(j->EdtVLTaxa->text(), QStringLiteral("1*2"));
}

TEST_F(BdCdBairro, SalvarSemNomeOuSemRegiaoNaoGravaNada)
{
    // Each case leaves out one required field and names the notice and the field that must receive
    // the focus. The messages and the window are created anew in the loop, so the count of one
    // message belongs to that case alone.
    const struct {
        const char* nome;
        const char* regiao;
        const char* aviso;
        const char* foco;
    } casos[] = {{"", "CENTRO", "Digite a descrição do bairro!", "EdtDescricao"},
                 {"JARDINS", "", "Selecione a região deste bairro!", "CbxRegiao"}};
    for (const auto& c : casos) {
        RespostasMensagem respostas;
        auto j = abreCadastro<TFrmCdBairro>();
        novo(*j, c.nome, "3", c.regiao);
        clica(j->BtnMdSalvar);
        ASSERT_EQ(respostas.exibidas.size(), 1) << c.aviso;
        EXPECT_EQ(respostas.ultimoTexto(), QString::fromUtf8(c.aviso));
        EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Atenção"));
        // With no focused widget the comparison uses an empty name, so the test fails with a
        // readable difference instead of dereferencing a null pointer.
        EXPECT_EQ(j->focusWidget() ? j->focusWidget()->objectName() : QString(), QString::fromLatin1(c.foco));
        EXPECT_EQ(j->Status, TipoStatus{Tstatus::Novo});
    }
    EXPECT_TRUE(gravados().isEmpty());
}

TEST_F(BdCdBairro, IncluiComOCodigoDaIdentidade)
{
    RespostasMensagem respostas;
    auto j = abreCadastro<TFrmCdBairro>();
    novo(*j, "jardins", "12,5", "CENTRO");
    // The provisional code is overwritten to show that the save does not use it: the row is stored
    // under 1, the identity's first value, and not 40. The name typed in lower case is stored in
    // upper case.
    j->EdtCdBairro->setText(QStringLiteral("40"));
    clica(j->BtnMdSalvar);
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão OK"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Informação"));
    EXPECT_EQ(gravados(), (QStringList{"1|JARDINS|12.5|2800308|1"}));
    EXPECT_EQ(j->Status, TipoStatus{Tstatus::Padrao});
    EXPECT_TRUE(j->EdtDescricao->isReadOnly());
    EXPECT_EQ(coluna(*j, "DSBAIRRO"), (QStringList{"JARDINS"}));
}

// A city typed and not chosen leaves the municipality empty: the save fails
// inside its transaction on both engines and keeps what was typed; choosing
// the city then saves.
TEST_F(BdCdBairro, CidadeDigitadaSemEscolherFalhaEMantemODigitado)
{
    RespostasMensagem respostas;
    auto j = abreCadastro<TFrmCdBairro>();
    novo(*j, "JARDINS", "4,00", "SUL");
    j->CbxCidade->setEditText(QStringLiteral("Cidade Nova"));
    // setEditText changes the text without choosing an item, and the handler is called by hand
    // because the focus does not move.
    j->CbxCidadeExit();
    EXPECT_TRUE(j->EdtCdMunicipio->text().isEmpty());
    clica(j->BtnMdSalvar);
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Erro ao cadastrar o bairro"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Erro"));
    EXPECT_TRUE(gravados().isEmpty());
    EXPECT_EQ(j->Status, TipoStatus{Tstatus::Novo});
    EXPECT_EQ(j->EdtDescricao->text(), QStringLiteral("JARDINS"));
    EXPECT_EQ(j->CbxCidade->currentText(), QStringLiteral("Cidade Nova"));
    EXPECT_FALSE(j->EdtDescricao->isReadOnly());
    EXPECT_TRUE(j->BtnMdSalvar->isEnabled());

    escolhe(j->CbxCidade, "Lagarto");
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão OK"));
    // The code is still 1, so the expectation also says that the failed save used up no identity
    // value. Choosing Lagarto filled in 2803500, while the name, fee and region are those typed
    // before the failure.
    EXPECT_EQ(gravados(), (QStringList{"1|JARDINS|4|2803500|2"}));
}

TEST_F(BdCdBairro, AlteraALinhaDaListaNaoOCodigoDigitado)
{
    bairrosDaLoja();
    RespostasMensagem respostas;
    auto j = abreCadastro<TFrmCdBairro>();
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
    // Changing to the data tab loads the list's current row, which at opening is the first one:
    // CENTRO, code 3.
    EXPECT_EQ(j->EdtCdBairro->text(), QStringLiteral("3"));
    clica(j->BtnMdAlterar);
    EXPECT_FALSE(j->EdtDescricao->isReadOnly());
    // The save must address the row that was loaded, whatever this field says. Row 3 receives the
    // new values and no row 99 appears.
    j->EdtCdBairro->setText(QStringLiteral("99"));
    j->EdtDescricao->setText(QStringLiteral("CENTRO NOVO"));
    j->EdtVLTaxa->setText(QStringLiteral("6,25"));
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Alteração OK"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT DSBAIRRO, VLTAXA, CDMUNICIPIO FROM BAIRRO WHERE CDBAIRRO = 3")),
              (QStringList{"CENTRO NOVO|6.25|2800308"}));
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM BAIRRO WHERE CDBAIRRO = 99")).toInt(), 0);
}

TEST_F(BdCdBairro, ExcluiECarregaAPrimeiraLinhaMasNaoONomeadoPorEndereco)
{
    bairrosDaLoja();
    // The address names code 1 on purpose: once code 3 is deleted, VILA CENTRO becomes the first
    // row and is loaded, so the next click on delete meets the reference without selecting
    // anything.
    sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, cdEndereco, cdBairro) VALUES (10, 10, 1)"));
    RespostasMensagem respostas;
    auto j = abreCadastro<TFrmCdBairro>();
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
    clica(j->BtnMdExcluir);
    // The two messages are the question and the result. No answer was queued, and the deletion
    // goes ahead, so an unqueued question counts as confirmed; a refusal has to be queued, as is
    // done further down.
    ASSERT_EQ(respostas.exibidas.size(), 2);
    EXPECT_EQ(respostas.exibidas[0].texto, QStringLiteral("Confirma a exclusão deste Bairro?"));
    EXPECT_EQ(respostas.exibidas[0].titulo, QStringLiteral("Confirmação"));
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Bairro excluído com sucesso!"));
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM BAIRRO WHERE CDBAIRRO = 3")).toInt(), 0);
    EXPECT_EQ(j->EdtDescricao->text(), QStringLiteral("VILA CENTRO"));

    // VILA CENTRO is an address's neighbourhood
    respostas.exibidas.clear();
    clica(j->BtnMdExcluir);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Erro ao excluir o bairro!"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Erro"));
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM BAIRRO WHERE CDBAIRRO = 1")).toInt(), 1);
    EXPECT_EQ(j->EdtDescricao->text(), QStringLiteral("VILA CENTRO"));

    // No keeps it
    respostas.respostas.enqueue(QMessageBox::No);
    clica(j->BtnMdExcluir);
    // Five rows less CENTRO: neither the refused deletion nor the one answered No removed
    // anything.
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM BAIRRO")).toInt(), 4);
}

TEST_F(BdCdBairro, SemDireitoDaTag801SoCancela)
{
    bairrosDaLoja();
    const struct {
        Permissoes::Celula falta;
        const char* botao;
    } casos[] = {{Permissoes::Incluir, "BtnMdNovo"}, {Permissoes::Alterar, "BtnMdAlterar"},
                 {Permissoes::Excluir, "BtnMdExcluir"}};
    for (const auto& c : casos) {
        // The second argument lists the rights withheld, one in each case, and the grant comes
        // before the window is opened.
        concedeTag("801", {c.falta});
        RespostasMensagem respostas;
        auto j = abreCadastro<TFrmCdBairro>();
        j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
        // The button is looked up by its object name, so that the table of cases can hold plain
        // text and name the failing button in the messages.
        clica(j->findChild<QPushButton*>(QString::fromLatin1(c.botao)));
        EXPECT_EQ(j->Status, TipoStatus{Tstatus::Padrao}) << c.botao;
        EXPECT_TRUE(j->EdtDescricao->isReadOnly()) << c.botao;
        EXPECT_FALSE(j->CbxCidade->isEnabled()) << c.botao;
        EXPECT_FALSE(j->BtnMdSalvar->isEnabled()) << c.botao;
        // only the denial, never the confirmation of a deletion
        for (const auto& m : respostas.exibidas)
            EXPECT_NE(m.texto, QStringLiteral("Confirma a exclusão deste Bairro?")) << c.botao;
    }
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM BAIRRO")).toInt(), 5);
}

// Two workstations add neighbourhoods: each gets a code of its own from the
// identity, whatever code its window showed.
TEST_F(BdCdBairro, DuasEstacoesIncluemComCodigosProprios)
{
    RespostasMensagem respostas;
    auto a = abreCadastro<TFrmCdBairro>();
    auto b = abreCadastro<TFrmCdBairro>();
    // The second window moves to a connection of its own, so the two saves reach the database as
    // they would from separate machines.
    b->defineConexao(outraConexao(QStringLiteral("bairro2")));
    novo(*a, "NORTE", "1", "CENTRO");
    novo(*b, "SUL", "2", "SUL");
    // Both windows read the empty table before either saved, so both show the same provisional
    // code. The stored rows still end up as 1 and 2.
    EXPECT_EQ(a->EdtCdBairro->text(), b->EdtCdBairro->text());
    clica(a->BtnMdSalvar);
    clica(b->BtnMdSalvar);
    EXPECT_EQ(respostas.exibidas.size(), 2);
    EXPECT_EQ(gravados(), (QStringList{"1|NORTE|1|2800308|1", "2|SUL|2|2800308|2"}));
}

}  // namespace
