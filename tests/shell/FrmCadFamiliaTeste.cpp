// The family of handlers over the template, on a small window without a
// database: the permission check heading New, Alter, Delete and Print, Help,
// activation (as a child of the frame's area too), the filter combo and the
// double click.
#include "shell/FrmCadFamilia.h"

#include "core/Permissoes.h"
#include "fixtures/Respostas.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A window as the regions window departs from the family: tag 116, a blank
// written on activation, no print of its own but the one the test sets.
class JanelaFamilia : public TFrmCadFamilia {
public:
    // m_config and abreAjuda are filled before FormCreate(), which builds the window from them.
    // The call stands in this constructor's body, so the overrides below are already in force for
    // it.
    explicit JanelaFamilia(bool imprimeSemPerguntar = false)
    {
        m_config.tag = QStringLiteral("116");
        m_config.itensFiltro = {QStringLiteral("Todos"), QStringLiteral("Codigo"), QStringLiteral("Regiao")};
        // filtroPadrao counts from 0, so 2 selects "Regiao".
        m_config.filtroPadrao = 2;
        m_config.textoAtivacao = QStringLiteral(" ");
        m_config.contextoAjuda = 14;
        m_config.impressaoVerificada = !imprimeSemPerguntar;
        abreAjuda = [this](int contexto) { ajudas << contexto; };
        FormCreate();
    }
    // Notes the filter text in place of running a query, so execucoes shows how often and with
    // what text the list was asked for.
    void AtualizaQryConsulta() override { execucoes << EdtConsulta->text(); }
    void AtualizaCampos() override { ++atualizacoes; }
    void AtivaCampos() override { ++ativacoes; }
    void DesativaCampos() override { ++desativacoes; }

    QList<int> ajudas;
    QStringList execucoes;
    // Steps that passed the permission check, in the order they ran; a refused one leaves no
    // entry.
    QStringList passos;
    int atualizacoes = 0;
    int ativacoes = 0;
    int desativacoes = 0;

protected:
    void preparaNovo() override { passos << QStringLiteral("novo"); }
    void preparaAlteracao() override { passos << QStringLiteral("alteracao"); }
    void excluiRegistro() override { passos << QStringLiteral("exclusao"); }
    void imprime() override { passos << QStringLiteral("impressao"); }
};

class FrmCadFamilia : public ::testing::Test {
protected:
    // The permission table is global, so rights granted by one test would reach the next.
    void TearDown() override { LimpaPermissoes(); }
    // Takes five characters in the order "NAEVI" and grants a right where there is an X: "    X"
    // grants printing alone. The tag must be the one JanelaFamilia sets, since the rights are
    // looked up under it.
    static void concede(const QString& direitos)
    {
        LimpaPermissoes();
        gPermissoes[0][Permissoes::Tag] = QStringLiteral("116");
        // Position i goes to column Incluir + i, so the five columns have to stay adjacent and in
        // this order. Past the end of a shorter text, mid() gives nothing and the right is not
        // granted.
        for (int i = 0; i < 5; ++i)
            gPermissoes[0][Permissoes::Incluir + i] = direitos.mid(i, 1) == u"X" ? QStringLiteral("X") : QString();
    }
    static void clica(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
};

TEST_F(FrmCadFamilia, DireitoNegadoCancelaEConcedidoSegueParaAJanela)
{
    const struct {
        const char* botao;
        int direito;  // position in "NAEVI"
        const char* passo;
    } casos[] = {{"BtnMdNovo", 0, "novo"}, {"BtnMdAlterar", 1, "alteracao"}, {"BtnMdExcluir", 2, "exclusao"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.botao);
        RespostasMensagem respostas;
        JanelaFamilia j;
        j.show();
        j.PgCtrolMdCadastro->setCurrentWidget(j.TBSheetMdCadastroDados);
        QPushButton* botao = j.findChild<QPushButton*>(QString::fromLatin1(c.botao));

        // Grants just the fourth right, which none of the three buttons asks for, so the window
        // has a row in the table and is still refused.
        concede(QStringLiteral("   X "));
        // Read after the tab change, which may itself refresh the fields, so that the difference
        // below belongs to the click.
        const int atualizacoes = j.atualizacoes;
        clica(botao);
        EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Acesso Negado!"));
        EXPECT_TRUE(j.Status == TipoStatus{Tstatus::Padrao});
        EXPECT_TRUE(j.passos.isEmpty());
        EXPECT_EQ(j.atualizacoes, atualizacoes + 1);  // Cancel shows the current row again

        QString direitos = QStringLiteral("     ");
        // For Alter the position is 1, which gives " X   ": each button is tried with its own
        // right and no other.
        direitos[c.direito] = u'X';
        concede(direitos);
        clica(botao);
        EXPECT_EQ(j.passos, QStringList{QString::fromLatin1(c.passo)});
        // Still the one message of the refusal, so the granted click showed none.
        EXPECT_EQ(respostas.exibidas.size(), 1);
    }
}

TEST_F(FrmCadFamilia, ImprimirPerguntaODireitoQuandoAJanelaPergunta)
{
    RespostasMensagem respostas;
    concede(QStringLiteral("XXXX "));
    JanelaFamilia j;
    // The handler is called directly, so the result does not depend on whether the Print button is
    // enabled.
    j.BtnMdImprimirClick();
    EXPECT_TRUE(j.passos.isEmpty());
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Acesso Negado!"));
    concede(QStringLiteral("    X"));
    j.BtnMdImprimirClick();
    EXPECT_EQ(j.passos, QStringList{QStringLiteral("impressao")});

    concede(QStringLiteral("     "));
    // With true the window does not check the right, and printing goes ahead although none is
    // granted.
    JanelaFamilia semPergunta(true);
    semPergunta.BtnMdImprimirClick();
    EXPECT_EQ(semPergunta.passos, QStringList{QStringLiteral("impressao")});
}

TEST_F(FrmCadFamilia, CriacaoAjudaEDuploClique)
{
    JanelaFamilia j;
    EXPECT_EQ(j.CmbConsulta->count(), 3);
    EXPECT_EQ(j.CmbConsulta->currentText(), QStringLiteral("Regiao"));
    j.Help1Click();
    // The template's own help runs first with 0, then the window's with its context 14.
    EXPECT_EQ(j.ajudas, (QList<int>{0, 14}));

    // Starts in Alterar to show that the double click drops an edit: it opens the data tab,
    // returns to Padrao and enables New again.
    j.Status = {Tstatus::Alterar};
    j.DBGrid1DblClick();
    EXPECT_EQ(j.PgCtrolMdCadastro->currentWidget(), j.TBSheetMdCadastroDados);
    EXPECT_TRUE(j.Status == TipoStatus{Tstatus::Padrao});
    // A lower bound is enough, because more than one step on the way may refresh the fields.
    EXPECT_GE(j.atualizacoes, 1);
    EXPECT_GE(j.desativacoes, 1);
    EXPECT_TRUE(j.BtnMdNovo->isEnabled());
}

// Each time the window becomes the frame's active child, the list tab shows
// and the filter text is written again.
TEST_F(FrmCadFamilia, AtivacaoComoJanelaFilhaDoQuadro)
{
    QMdiArea area;
    area.resize(800, 600);
    // Created with new because the subwindow takes ownership and deletes it with the area.
    auto* janela = new JanelaFamilia;
    QMdiSubWindow* sub = area.addSubWindow(janela);
    // A second child is needed so that the window can lose the activation and get it back.
    auto* outra = area.addSubWindow(new QWidget);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    sub->show();
    outra->show();

    area.setActiveSubWindow(sub);
    EXPECT_EQ(janela->EdtConsulta->text(), QStringLiteral(" "));
    EXPECT_EQ(janela->execucoes, QStringList{QStringLiteral(" ")});

    // Leaves the list tab and changes the filter, so that both have something to restore when the
    // window becomes active again.
    janela->PgCtrolMdCadastro->setCurrentWidget(janela->TBSheetMdCadastroDados);
    janela->EdtConsulta->setText(QStringLiteral("NORTE"));
    area.setActiveSubWindow(outra);
    area.setActiveSubWindow(sub);
    EXPECT_EQ(janela->PgCtrolMdCadastro->currentWidget(), janela->TBSheetMdCadastroConsulta);
    EXPECT_EQ(janela->EdtConsulta->text(), QStringLiteral(" "));
    // Only the last entry is checked, because writing "NORTE" may have added one of its own.
    EXPECT_EQ(janela->execucoes.last(), QStringLiteral(" "));
}

}  // namespace
