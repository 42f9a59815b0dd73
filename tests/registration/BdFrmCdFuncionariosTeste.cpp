// The employee window before any save: the fields of each installation,
// the warning of a shop without job titles, the list under its filters and
// situations, a record loaded into the data tab, New and the field exits.
#include "FuncionariosBanco.h"

#include "shell/RegistroBuscas.h"

#include <QLabel>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The empty subclass gives the plain tests a suite name of their own while they keep the set-up
// and helpers of BancoFuncionarios. GoogleTest wants one fixture class per suite name, so the
// parameterised and the list tests below have their own classes.
class BdFrmCdFuncionarios : public BancoFuncionarios {};

// One row of the table of installations: the flag to set, which of the three optional fields must
// show together with its label, and the text expected in LblSalario. The flag is read as Latin-1
// and the label as UTF-8, so accents belong only in the label.
struct CasoEmpresa {
    const char* empresa;
    bool comAtacado;
    bool desconto;
    bool setor;
    const char* rotuloComissao;
};

class BdFrmCdFuncionariosEmpresa : public BancoFuncionarios, public ::testing::WithParamInterface<CasoEmpresa> {};

TEST_P(BdFrmCdFuncionariosEmpresa, MostraOsCamposDaEmpresa)
{
    const CasoEmpresa c = GetParam();
    // Set before abre(), since the checks read the fields as soon as the window is open and no
    // later step would apply the flag.
    gFlagEmpresa = QString::fromLatin1(c.empresa);
    // Declared ahead of the window and so destroyed after it, which keeps the recorder alive while
    // the window closes.
    RespostasMensagem respostas;
    auto j = abre();
    // isHidden() tells whether the widget itself was hidden. isVisible() would also be false for a
    // shown field on a tab that is not current, so it could not tell the installations apart.
    EXPECT_EQ(j->EdtComAtacado->isHidden(), !c.comAtacado);
    EXPECT_EQ(j->LblComAtacado->isHidden(), !c.comAtacado);
    EXPECT_EQ(j->EdtDesconto->isHidden(), !c.desconto);
    EXPECT_EQ(j->LblDesconto->isHidden(), !c.desconto);
    EXPECT_EQ(j->CbxSetor->isHidden(), !c.setor);
    EXPECT_EQ(j->LblSetor->isHidden(), !c.setor);
    EXPECT_EQ(j->LblSalario->text(), QString::fromUtf8(c.rotuloComissao));
    // The tooltip follows the wholesale field: where that one shows, EdtSalario holds the retail
    // commission only, and its hint says so.
    EXPECT_EQ(j->EdtSalario->toolTip(), c.comAtacado ? QStringLiteral("Comissão para venda dos clientes de varejo")
                                                     : QStringLiteral("Percentual de comissão deste funcionário."));
    EXPECT_TRUE(respostas.exibidas.isEmpty());
}

// GARVEN stands in both upper and lower case with the same expectations, which fixes that the flag
// is compared without regard to case. CORVANE is the one row that shows the sector, and it shows
// neither wholesale nor discount.
INSTANTIATE_TEST_SUITE_P(Empresas, BdFrmCdFuncionariosEmpresa,
                         ::testing::Values(CasoEmpresa{"GARVEN", true, true, false, "Com Varejo"},
                                           CasoEmpresa{"garven", true, true, false, "Com Varejo"},
                                           CasoEmpresa{"Siltrek", false, true, false, "Comissão"},
                                           CasoEmpresa{"CORVANE", false, false, true, "Comissão"},
                                           CasoEmpresa{"TRINCALHO", false, false, false, "Comissão"},
                                           CasoEmpresa{"", false, false, false, "Comissão"}));

TEST_F(BdFrmCdFuncionarios, SemCargoAvisaEAbreAssimMesmo)
{
    // The titles go before the window opens, because the warning is expected by the time abre()
    // returns.
    sql("DELETE FROM Cargo");
    RespostasMensagem respostas;
    auto j = abre();
    // An ASSERT, since last() below must not be called on an empty list.
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTexto(),
              QStringLiteral("Para cadastrar os funcionários você deverá cadastrar primeiro pelo menos um Cargo!\n \n"
                             "Acesse o menu de cadastro e selecione a opção Parametros e em seguida Cargos dos "
                             "Funcionários"));
    EXPECT_EQ(respostas.exibidas.last().icone, Mensagem::Icone::Nenhum);
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Cadastro de Funcionários"));
}

// Fills the list with sixteen employees whose codes, names, titles and situations are picked so
// that each filter and each order gives a different result.
class BdFrmCdFuncionariosLista : public BancoFuncionarios {
protected:
    void SetUp() override
    {
        BancoFuncionarios::SetUp();
        // A skip or a fatal failure in the base set-up only returns from that function, so without
        // this check the inserts would still run.
        if (IsSkipped() || HasFatalFailure()) return;
        for (int codigo : {1, 2, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 100}) {
            // Names run against the codes: code 1 becomes "FUNC 199" and code 100 becomes "FUNC
            // 100", so an order by name cannot pass for an order by code. The byte array is a
            // named variable because constData() points into it until funcionario() is done.
            const QByteArray nome = QStringLiteral("FUNC %1").arg(200 - codigo, 3, 10, QChar(u'0')).toUtf8();
            funcionario({.codigo = codigo, .nome = nome.constData(), .cargo = codigo == 21 ? 2 : 4,
                         .ativo = codigo != 13});
        }
        // Sector 9 has no row of its own, which SetorSemLinhaListadoVazioECarregadoSemEscolha
        // relies on. ZECA and ALDO enclose the FUNC names, so the place of 30 and 31 shows an
        // order by name.
        funcionario({.codigo = 30, .nome = "ZECA MOTOBOY", .cargo = 2, .setor = 9});
        funcionario({.codigo = 31, .nome = "ALDO MOTOBOY", .cargo = 2, .ativo = false, .setor = 2});
    }
};

TEST_F(BdFrmCdFuncionariosLista, FiltroPorCodigoListaOsQueComecamPeloTextoEmOrdemDeCodigo)
{
    RespostasMensagem respostas;
    auto j = abre();
    j->CmbConsulta->setCurrentIndex(TDAOCadastroFuncionario::Codigo);
    j->EdtConsulta->setText(QStringLiteral("1"));
    // 21 and 31 contain a 1 but do not begin with it, so they stay out. 100 comes last because the
    // order is numeric; as text it would follow 10.
    EXPECT_EQ(codigosListados(*j), (QList<int>{1, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 100}));
    j->EdtConsulta->setText(QStringLiteral("%"));
    // The percent sign works as a wildcard and brings all sixteen: fourteen from the loop and the
    // two couriers.
    EXPECT_EQ(codigosListados(*j).size(), 16);
}

TEST_F(BdFrmCdFuncionariosLista, InativosSoOsInativosPintadosDeVermelho)
{
    RespostasMensagem respostas;
    auto j = abre();
    situacao(*j, TDAOCadastroFuncionario::Inativos);
    // By name, not by code: "ALDO MOTOBOY" (31) comes before "FUNC 187" (13).
    EXPECT_EQ(codigosListados(*j), (QList<int>{31, 13}));
    // Asks the grid's delegate for the style it would paint with, instead of comparing pixels. The
    // option starts from the grid's own palette, so red can only come from the delegate. The
    // static_cast is unchecked: the grid must keep a DestaqueLinhaAtual as its delegate.
    const auto corDoTexto = [&](int linha) {
        QStyleOptionViewItem o;
        o.initFrom(j->DBGrid1);
        static_cast<DestaqueLinhaAtual*>(j->DBGrid1->itemDelegate())
            ->initStyleOption(&o, j->ADOQryConsulta->index(linha, 1));
        return o.palette.color(QPalette::Text);
    };
    for (int r = 0; r < 2; ++r) EXPECT_EQ(corDoTexto(r), QColor(Qt::red)) << r;
    situacao(*j, TDAOCadastroFuncionario::Ativos);
    const QList<int> ativos = codigosListados(*j);
    // Sixteen less the inactive 13 and 31.
    EXPECT_EQ(ativos.size(), 14);
    EXPECT_FALSE(ativos.contains(13));
    EXPECT_FALSE(ativos.contains(31));
    EXPECT_NE(corDoTexto(0), QColor(Qt::red));
}

TEST_F(BdFrmCdFuncionariosLista, FiltroPorCargoListaOsMotoboysPorNome)
{
    RespostasMensagem respostas;
    auto j = abre();
    j->CmbConsulta->setCurrentIndex(TDAOCadastroFuncionario::Cargo);
    j->EdtConsulta->setText(QStringLiteral("mot"));
    // Lower case "mot" finds MOTOBOY, and the order is by name: ALDO, "FUNC 179", ZECA. The
    // inactive 31 is included, as no situation was chosen.
    EXPECT_EQ(codigosListados(*j), (QList<int>{31, 21, 30}));
}

TEST_F(BdFrmCdFuncionariosLista, SetorSemLinhaListadoVazioECarregadoSemEscolha)
{
    gFlagEmpresa = QStringLiteral("CORVANE");
    RespostasMensagem respostas;
    auto j = abre();
    // 31 is loaded first so that the combo holds SALAO; the -1 checked after loading 30 then
    // proves that the old choice was cleared.
    mostra(*j, 31);
    EXPECT_EQ(j->CbxSetor->currentText(), QStringLiteral("SALAO"));
    mostra(*j, 30);
    const int linha = codigosListados(*j).indexOf(30);
    // The missing sector row must not drop the employee from the list: the name comes out empty
    // while the code 9 is kept.
    EXPECT_TRUE(j->ADOQryConsulta->valor(linha, QStringLiteral("dsSetor")).toString().isEmpty());
    EXPECT_EQ(j->ADOQryConsulta->valor(linha, QStringLiteral("cdSetor")).toInt(), 9);
    EXPECT_EQ(j->CbxSetor->currentIndex(), -1);
    EXPECT_EQ(j->EdtNome->text(), QStringLiteral("ZECA MOTOBOY"));
    EXPECT_EQ(j->CbxCargo->currentText(), QStringLiteral("MOTOBOY"));
}

TEST_F(BdFrmCdFuncionariosLista, GradeEscondeAsColunasDeDetalhe)
{
    RespostasMensagem respostas;
    auto j = abre();
    QStringList visiveis;
    for (int c = 0; c < j->ADOQryConsulta->columnCount(); ++c)
        if (!j->DBGrid1->isColumnHidden(c)) visiveis << j->ADOQryConsulta->nomeColuna(c);
    // The comparison covers order as well as names, so adding, renaming or moving a visible column
    // of the query means changing this list.
    EXPECT_EQ(visiveis, (QStringList{QStringLiteral("Código"), QStringLiteral("Funcionario"), QStringLiteral("Cargo"),
                                     QStringLiteral("vlSalario"), QStringLiteral("nmCargo"), QStringLiteral("Endereço"),
                                     QStringLiteral("Complemento"), QStringLiteral("Bairro"), QStringLiteral("Cidade"),
                                     QStringLiteral("CEP"), QStringLiteral("Estado"), QStringLiteral("vlComissao"),
                                     QStringLiteral("vlDesconto"), QStringLiteral("vlComAtacado"),
                                     QStringLiteral("cdSetor"), QStringLiteral("dsSetor"), QStringLiteral("obs")}));
}

TEST_F(BdFrmCdFuncionarios, NovoComecaAtivoNaDataDaEstacaoSemEscolhasEComOCodigoSeguinte)
{
    funcionario({.codigo = 5, .nome = "ANA", .nascimento = "1990-01-02", .admissao = "2020-02-03"});
    // A client with code 40 lifts the highest code above employee 5, so New must offer 41 and not
    // 6.
    cliente(40, 5);
    RespostasMensagem respostas;
    auto j = abre();
    // Loading ANA first fills the state, the title and both dates, so the checks after New show
    // that they were reset and were not just blank from the start.
    mostra(*j, 5);
    EXPECT_EQ(j->CbxEstado->currentText(), QStringLiteral("SE"));
    // Compared with the registry and not with a fixed value, because the button depends on whether
    // a phone window is registered.
    EXPECT_TRUE(j->SBtnTelefone->isEnabled() == RegistroBuscas::registrada(QStringLiteral("TFrmCdTelefone")));
    clica(j->BtnMdNovo);
    EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Novo});
    EXPECT_TRUE(j->CkbAtivosD->isChecked());
    EXPECT_FALSE(j->CkbAtivosD->isEnabled());
    EXPECT_EQ(j->DtNascimento->date(), kEstacao);
    EXPECT_EQ(j->DtAdmissao->date(), kEstacao);
    EXPECT_EQ(j->CbxEstado->currentIndex(), -1);
    EXPECT_EQ(j->CbxCargo->currentIndex(), -1);
    EXPECT_EQ(j->CbxSetor->currentIndex(), -1);
    for (QLineEdit* e : {j->EdtSalario, j->EdtComAtacado, j->EdtRemuneracao, j->EdtDesconto})
        EXPECT_EQ(e->text(), QStringLiteral("0,00")) << e->objectName().toStdString();
    // one above the highest person code of any kind
    EXPECT_EQ(j->EdtCodigo->text(), QStringLiteral("41"));
    EXPECT_TRUE(j->EdtCodigo->isReadOnly());
    EXPECT_TRUE(j->EdtNome->text().isEmpty());
    EXPECT_EQ(j->CbxTelefone->count(), 0);
    // phones are kept only for an employee saved and browsed
    EXPECT_FALSE(j->SBtnTelefone->isEnabled());
    EXPECT_FALSE(j->CbxTelefone->isEnabled());
}

TEST_F(BdFrmCdFuncionarios, SaidaDosCamposDeIdentidadeNomeEValores)
{
    RespostasMensagem respostas;
    auto j = abre();
    // The fields must be on the current tab to take the focus, and the exit handling under test
    // runs when the focus leaves.
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
    clica(j->BtnMdNovo);
    j->EdtIdentidade->setFocus();
    QTest::keyClicks(j->EdtIdentidade, QStringLiteral("123.456-7"));
    j->EdtNome->setFocus();
    EXPECT_EQ(j->EdtIdentidade->text(), QStringLiteral("1234567"));
    // The blanks around the name are trimmed on leaving the field, before any save.
    QTest::keyClicks(j->EdtNome, QStringLiteral("  MARIA  "));
    j->EdtSalario->setFocus();
    EXPECT_EQ(j->EdtNome->text(), QStringLiteral("MARIA"));

    // An empty field becomes zero, and a typed dot counts as the decimal separator: "2.5" shows as
    // "2,50".
    const struct {
        const char* digitado;
        const char* mostrado;
    } casos[] = {{"5", "5,00"}, {"", "0,00"}, {"0", "0,00"}, {"2.5", "2,50"}};
    for (const auto& c : casos) {
        j->EdtSalario->setFocus();
        j->EdtSalario->selectAll();
        // Clears what the previous case left, such as "5,00". It needs a key of its own because
        // keyClicks with an empty text sends nothing.
        QTest::keyClick(j->EdtSalario, Qt::Key_Backspace);
        QTest::keyClicks(j->EdtSalario, QString::fromLatin1(c.digitado));
        j->EdtRemuneracao->setFocus();
        EXPECT_EQ(j->EdtSalario->text(), QString::fromLatin1(c.mostrado)) << c.digitado;
    }
    // a letter never gets in
    j->EdtRemuneracao->selectAll();
    QTest::keyClicks(j->EdtRemuneracao, QStringLiteral("1x2"));
    // The first key replaces the selected text and the x is dropped. It reads "12" and not "12,00"
    // because the focus is still in the field.
    EXPECT_EQ(j->EdtRemuneracao->text(), QStringLiteral("12"));
}

TEST_F(BdFrmCdFuncionarios, ObservacoesNaoPassamDeCemCaracteres)
{
    RespostasMensagem respostas;
    auto j = abre();
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
    clica(j->BtnMdNovo);
    // Set in one go, so the limit has to hold for text that does not come from single key presses.
    j->MemoObs->setPlainText(QString(150, u'x'));
    EXPECT_EQ(j->MemoObs->toPlainText(), QString(100, u'x'));
}

TEST_F(BdFrmCdFuncionarios, TelefonesDoFuncionarioComORamal)
{
    funcionario({.codigo = 5, .nome = "ANA"});
    // One phone with an extension and one without, so that changing the choice has to empty
    // EdtRamal.
    Consulta(db()).sql(QStringLiteral("INSERT INTO Telefone (CdTelefone, cdPessoa, nmTelefone, dsRamal) VALUES "
                                      "(1, 5, '79 3211-0000', '12')")).exec();
    Consulta(db()).sql(QStringLiteral("INSERT INTO Telefone (CdTelefone, cdPessoa, nmTelefone, dsRamal) VALUES "
                                      "(2, 5, '79 9999-0000', '')")).exec();
    RespostasMensagem respostas;
    QString codigoPedido;
    QString nomePedido;
    // Stands in for the phone window and keeps what it is called with. It is registered before the
    // employee window opens, as the button is enabled only when this name is found.
    RegistroBuscas::registra(QStringLiteral("TFrmCdTelefone"),
                             std::function<void(const QString&, const QString&)>(
                                 [&](const QString& c, const QString& n) {
                                     codigoPedido = c;
                                     nomePedido = n;
                                 }));
    auto j = abre();
    mostra(*j, 5);
    EXPECT_EQ(j->CbxTelefone->currentText(), QStringLiteral("79 3211-0000"));
    EXPECT_EQ(j->EdtRamal->text(), QStringLiteral("12"));
    escolhe(j->CbxTelefone, QStringLiteral("79 9999-0000"));
    EXPECT_TRUE(j->EdtRamal->text().isEmpty());
    ASSERT_TRUE(j->SBtnTelefone->isEnabled());
    QTest::mouseClick(j->SBtnTelefone, Qt::LeftButton);
    EXPECT_EQ(codigoPedido, QStringLiteral("5"));
    EXPECT_EQ(nomePedido, QStringLiteral("ANA"));
    // The callback refers to local variables of this test, so its entry must not outlive them.
    RegistroBuscas::remove(QStringLiteral("TFrmCdTelefone"));
}

}  // namespace
