// The units window's alteration and deletion on a real database: a renamed
// abbreviation takes its products along in the same transaction, and a
// failure anywhere in it leaves every row as it was and the typed text on
// screen; the key refuses a name another unit has; a unit a product uses is
// never deleted, an unused one goes without a question; another workstation
// working on the same units meanwhile.
#include "UnidadesBanco.h"
#include "registration/DAOCadastroUnidade.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

class BdFrmCdUnidadeAlteracao : public UnidadesBanco {
protected:
    const QString kNaoAlterou = QStringLiteral("Não foi possivel Alterar! Tente novamente");
    const QString kVinculada =
        QStringLiteral("Não é possivel excluir essa unidade pois ela está vinculada a um ou mais produtos!");
};

TEST_F(BdFrmCdUnidadeAlteracao, RenomearLevaOsProdutosDaSiglaAntiga)
{
    unidade("CX", "CAIXA");
    unidade("UN", "UNIDADE");
    produtoDaUnidade(1, "CX");
    produtoDaUnidade(2, "UN");
    produtoDaUnidade(3, "CX");
    // a product that names the unit in small letters finds it all the same
    produtoDaUnidade(4, "cx");
    RespostasMensagem respostas;
    auto j = abre();
    mostraUnidade(*j, QStringLiteral("CX"));
    clica(j->BtnMdAlterar);
    EXPECT_EQ(j->focusWidget(), j->edtUnidade);
    j->edtUnidade->end(false);
    QTest::keyClicks(j->edtUnidade, QStringLiteral("a"));
    EXPECT_EQ(j->edtUnidade->text(), QStringLiteral("CXA"));
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Alteração Ok!"));
    EXPECT_EQ(unidades(), (QStringList{"CXA|CAIXA|0|67", "UN|UNIDADE|0|67"}));
    EXPECT_EQ(unidadesDosProdutos(), (QStringList{"1|CXA", "2|UN", "3|CXA", "4|CXA"}));
    EXPECT_EQ(coluna(*j, "dsUnidade"), (QStringList{"CXA", "UN"}));

    // the new name is taken
    clica(j->BtnMdNovo);
    j->edtUnidade->setText(QStringLiteral("CXA"));
    j->edtDescricao->setText(QStringLiteral("CAIXA GRANDE"));
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Atenção! Unidade Já cadastrada com esse nome!"));
    EXPECT_EQ(unidades(), (QStringList{"CXA|CAIXA|0|67", "UN|UNIDADE|0|67"}));
    EXPECT_TRUE(eventos().isEmpty());
}

// The products' update fails after the unit's row changed: both stay.
TEST_F(BdFrmCdUnidadeAlteracao, FalhaNosProdutosDeixaTudoComoEstava)
{
    unidade("CX", "CAIXA");
    produtoDaUnidade(1, "CX");
    RespostasMensagem respostas;
    auto j = abre();
    mostraUnidade(*j, QStringLiteral("CX"));
    clica(j->BtnMdAlterar);
    j->edtUnidade->setText(QStringLiteral("M2"));
    j->edtDescricao->setText(QStringLiteral("METRO QUADRADO"));
    falhaEm("Produto", "UPDATE");
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), kNaoAlterou);
    EXPECT_EQ(respostas.exibidas.last().icone, Mensagem::Icone::Erro);
    EXPECT_EQ(unidades(), QStringList{"CX|CAIXA|0|67"});
    EXPECT_EQ(unidadesDosProdutos(), QStringList{"1|CX"});
    // still altering what was typed, on the unit it was loaded from
    EXPECT_EQ(j->Status, TipoStatus{Tstatus::Alterar});
    EXPECT_EQ(j->edtUnidade->text(), QStringLiteral("M2"));
    EXPECT_EQ(j->edtDescricao->text(), QStringLiteral("METRO QUADRADO"));
    EXPECT_TRUE(j->edtUnidade->isEnabled());

    semFalhaEm("Produto", "UPDATE");
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Alteração Ok!"));
    EXPECT_EQ(unidades(), QStringList{"M2|METRO QUADRADO|0|37"});
    EXPECT_EQ(unidadesDosProdutos(), QStringList{"1|M2"});
}

TEST_F(BdFrmCdUnidadeAlteracao, NomeDeOutraUnidadeRecusadoPelaChave)
{
    unidade("CX", "CAIXA");
    unidade("KG", "QUILOGRAMA", 0, 25);
    produtoDaUnidade(1, "CX");
    RespostasMensagem respostas;
    auto j = abre();
    mostraUnidade(*j, QStringLiteral("CX"));
    clica(j->BtnMdAlterar);
    j->edtUnidade->setText(QStringLiteral("KG"));
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), kNaoAlterou);
    EXPECT_EQ(j->Status, TipoStatus{Tstatus::Alterar});
    EXPECT_EQ(j->edtUnidade->text(), QStringLiteral("KG"));
    EXPECT_EQ(unidades(), (QStringList{"CX|CAIXA|0|67", "KG|QUILOGRAMA|0|25"}));
    EXPECT_EQ(unidadesDosProdutos(), QStringList{"1|CX"});
}

TEST_F(BdFrmCdUnidadeAlteracao, FalhaNaInclusaoMantemODigitado)
{
    RespostasMensagem respostas;
    auto j = abre();
    clica(j->BtnMdNovo);
    digita(j->edtUnidade, QStringLiteral("kg"));
    digita(j->edtDescricao, QStringLiteral("quilograma"));
    j->RGFracionadoItens->button(1)->click();
    falhaEm("Unidade", "INSERT");
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Erro na inclusão!"));
    EXPECT_EQ(respostas.exibidas.last().icone, Mensagem::Icone::Erro);
    EXPECT_EQ(j->Status, TipoStatus{Tstatus::Novo});
    EXPECT_EQ(j->edtUnidade->text(), QStringLiteral("KG"));
    EXPECT_EQ(j->edtDescricao->text(), QStringLiteral("QUILOGRAMA"));
    EXPECT_EQ(j->indiceFracionado(), 1);
    EXPECT_TRUE(unidades().isEmpty());

    semFalhaEm("Unidade", "INSERT");
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));
    EXPECT_EQ(unidades(), QStringList{"KG|QUILOGRAMA|1|25"});
}

// Another workstation takes the unit away while it is being altered, then
// registers the abbreviation being typed as new: neither is overwritten.
TEST_F(BdFrmCdUnidadeAlteracao, OutraEstacaoMexeNasMesmasUnidades)
{
    unidade("CX", "CAIXA");
    RespostasMensagem respostas;
    auto j = abre();
    mostraUnidade(*j, QStringLiteral("CX"));
    clica(j->BtnMdAlterar);
    j->edtDescricao->setText(QStringLiteral("CAIXA COM 12"));
    QSqlDatabase outra = outraConexao(QStringLiteral("outraUnidade"));
    executa(outra, QStringLiteral("DELETE FROM Unidade WHERE dsUnidade = 'CX'"));
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), kNaoAlterou);
    EXPECT_EQ(j->Status, TipoStatus{Tstatus::Alterar});
    EXPECT_EQ(j->edtDescricao->text(), QStringLiteral("CAIXA COM 12"));
    EXPECT_TRUE(unidades().isEmpty());

    clica(j->BtnMdCancelar);
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
    clica(j->BtnMdNovo);
    j->edtUnidade->setText(QStringLiteral("PC"));
    j->edtDescricao->setText(QStringLiteral("PECA"));
    unidadeEm(outra, "PC", "PECAS");
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Atenção! Unidade Já cadastrada com esse nome!"));
    EXPECT_EQ(j->Status, TipoStatus{Tstatus::Novo});
    EXPECT_EQ(unidades(), QStringList{"PC|PECAS|0|67"});
}

TEST_F(BdFrmCdUnidadeAlteracao, UnidadeDeProdutoNaoSaiEASemUsoSaiSemPergunta)
{
    unidade("CX", "CAIXA");
    unidade("KG", "QUILOGRAMA", 0, 25);
    unidade("UN", "UNIDADE");
    unidade("PC", "PECA");
    produtoDaUnidade(1, "UN");
    produtoDaUnidade(2, "pc");
    RespostasMensagem respostas;
    auto j = abre();
    for (const char* usada : {"UN", "PC"}) {
        SCOPED_TRACE(usada);
        mostraUnidade(*j, QString::fromLatin1(usada));
        respostas.exibidas.clear();
        clica(j->BtnMdExcluir);
        ASSERT_EQ(respostas.exibidas.size(), 1);
        EXPECT_EQ(respostas.ultimoTexto(), kVinculada);
        EXPECT_EQ(respostas.exibidas[0].icone, Mensagem::Icone::Erro);
        EXPECT_EQ(unidades().size(), 4);
    }

    mostraUnidade(*j, QStringLiteral("KG"));
    respostas.exibidas.clear();
    clica(j->BtnMdExcluir);
    // no question asked
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Unidade excluída com sucesso!"));
    EXPECT_EQ(unidades(), (QStringList{"CX|CAIXA|0|67", "PC|PECA|0|67", "UN|UNIDADE|0|67"}));
    // the data tab shows the first row of the new list
    EXPECT_EQ(coluna(*j, "dsUnidade"), (QStringList{"CX", "PC", "UN"}));
    EXPECT_EQ(j->edtUnidade->text(), QStringLiteral("CX"));
    EXPECT_EQ(j->edtDescricao->text(), QStringLiteral("CAIXA"));
    EXPECT_EQ(j->Status, TipoStatus{Tstatus::Padrao});
    EXPECT_TRUE(eventos().isEmpty());
}

TEST_F(BdFrmCdUnidadeAlteracao, FalhaAoExcluirCancela)
{
    unidade("CX", "CAIXA");
    unidade("KG", "QUILOGRAMA", 0, 25);
    RespostasMensagem respostas;
    auto j = abre();
    mostraUnidade(*j, QStringLiteral("KG"));
    falhaEm("Unidade", "DELETE");
    clica(j->BtnMdExcluir);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Não foi possivel Excluir! Tente novamente"));
    EXPECT_EQ(respostas.exibidas.last().icone, Mensagem::Icone::Erro);
    EXPECT_EQ(j->PgCtrolMdCadastro->currentWidget(), j->TBSheetMdCadastroConsulta);
    EXPECT_EQ(j->Status, TipoStatus{Tstatus::Padrao});
    EXPECT_EQ(unidades(), (QStringList{"CX|CAIXA|0|67", "KG|QUILOGRAMA|0|25"}));
    EXPECT_EQ(j->edtUnidade->text(), QStringLiteral("CX"));
}

// The deletion asks again itself: a product given the unit by another
// workstation after the window looked keeps its unit.
TEST_F(BdFrmCdUnidadeAlteracao, ExclusaoConfereOUsoNaPropriaInstrucao)
{
    unidade("CX", "CAIXA");
    unidade("KG", "QUILOGRAMA", 0, 25);
    QSqlDatabase outra = outraConexao(QStringLiteral("outraUnidadeProduto"));
    produtoDaUnidadeEm(outra, 1, "Cx");
    EXPECT_EQ(TDAOCadastroUnidade::ExcluiUnidade(db(), QStringLiteral("CX")), ExclusaoSemUso::EmUso);
    EXPECT_EQ(TDAOCadastroUnidade::ExcluiUnidade(db(), QStringLiteral("KG")), ExclusaoSemUso::Excluido);
    EXPECT_EQ(unidades(), QStringList{"CX|CAIXA|0|67"});
}

}  // namespace
