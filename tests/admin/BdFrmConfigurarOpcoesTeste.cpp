// The configuration window while the user moves through it: the service-
// order message, the delivery and service-fee switches, the number of
// prints, the state and municipality look-ups, the default PIS and COFINS
// lists, and the company data read again when the window is activated.
#include "JanelaConfiguracao.h"
#include "core/ArquivosEstacao.h"
#include "fixtures/Bipes.h"
#include "shell/FrmMudancasSistemaTodas.h"

#include <QTextDocument>

namespace {

class BdFrmConfigurarOpcoes : public JanelaConfiguracao {
protected:
    QPlainTextEdit* memo() const { return c<QPlainTextEdit>("memoMsgOS"); }
    QStringList linhasDoMemo() const { return memo()->toPlainText().split(u'\n'); }
    // Makes another child of the frame the active one, then this window
    // again, as the user does clicking from one to the other.
    void ativaOutraEVolta()
    {
        QMdiArea* area = frame->areaFilhas();
        QMdiSubWindow* minha = area->activeSubWindow();
        ASSERT_TRUE(minha);
        ASSERT_EQ(minha->widget(), janela);
        auto* outra = new QWidget;
        QMdiSubWindow* sub = area->addSubWindow(outra);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
        area->setActiveSubWindow(sub);
        ASSERT_EQ(area->activeSubWindow(), sub);
        area->setActiveSubWindow(minha);
        sub->close();
    }
};

}  // namespace

// The printed message keeps three lines: a fourth typed goes at once, a
// pasted block keeps its first three. The restore button writes the two
// standard lines, and does nothing while the window is locked.
TEST_F(BdFrmConfigurarOpcoes, MensagemDaOrdemDeServico)
{
    ASSERT_TRUE(abre());
    const QString projeto = memo()->toPlainText();
    QTest::mouseClick(c<QWidget>("SpeedButton1"), Qt::LeftButton);
    EXPECT_EQ(memo()->toPlainText(), projeto);

    altera();
    escolheNo(TFrmConfigurar::NoOS);
    memo()->setFocus();
    memo()->moveCursor(QTextCursor::End);
    QTest::keyClick(memo(), Qt::Key_Return);
    QTest::keyClicks(memo(), QStringLiteral("terceira"));
    QTest::keyClick(memo(), Qt::Key_Return);
    EXPECT_EQ(memo()->document()->blockCount(), 3);
    QTest::keyClicks(memo(), QStringLiteral("!"));
    EXPECT_EQ(linhasDoMemo().size(), 3);
    EXPECT_EQ(linhasDoMemo().at(2), QStringLiteral("terceira!"));

    memo()->clear();
    memo()->insertPlainText(QStringLiteral("um\ndois\ntrês\nquatro\ncinco\nseis"));
    EXPECT_EQ(linhasDoMemo(), (QStringList{QStringLiteral("um"), QStringLiteral("dois"), QStringLiteral("três")}));

    QTest::mouseClick(c<QWidget>("SpeedButton1"), Qt::LeftButton);
    EXPECT_EQ(linhasDoMemo(),
              (QStringList{QStringLiteral("O aparelho será entregue com a apresentação deste formulário"),
                           QStringLiteral("Período de atendimento exclusivamente no horário comercial")}));
}

// The comanda option follows "Usa o sistema Vizeruvo"; the service fee
// opens its code and ticks the waiter option, and clearing it empties both;
// the code takes digits only; the number of prints left empty shows "1".
TEST_F(BdFrmConfigurarOpcoes, VizeruvoTaxaDeServicoEImpressoes)
{
    sql(QStringLiteral("UPDATE Configuracao SET Campo_29 = 'S'"));
    ASSERT_TRUE(abre());
    altera();
    escolheNo(TFrmConfigurar::NoVizeruvo);
    QCheckBox* delivery = marcacao("CbxUsaDelivery");
    QCheckBox* comanda = marcacao("CbxComanda");
    clicaMarca(delivery);
    EXPECT_TRUE(comanda->isEnabled());
    EXPECT_FALSE(comanda->isChecked());
    clicaMarca(comanda);
    ASSERT_TRUE(comanda->isChecked());
    clicaMarca(delivery);
    EXPECT_FALSE(comanda->isEnabled());
    EXPECT_FALSE(comanda->isChecked());

    QCheckBox* taxa = marcacao("CbxCobrarServico");
    QLineEdit* codigo = edicao("EdtCodServico");
    clicaMarca(taxa);
    EXPECT_TRUE(codigo->isEnabled());
    EXPECT_TRUE(c<QLabel>("LblServico")->isEnabled());
    EXPECT_TRUE(marcacao("CbxExibirGarcom")->isChecked());
    {
        ContaBipes bipes;
        digita(codigo, QStringLiteral("1a2"));
        EXPECT_EQ(codigo->text(), QStringLiteral("12"));
        EXPECT_EQ(bipes.bipes, 1);
    }
    clicaMarca(taxa);
    EXPECT_TRUE(codigo->text().isEmpty());
    EXPECT_FALSE(codigo->isEnabled());
    EXPECT_FALSE(marcacao("CbxExibirGarcom")->isChecked());

    escolheNo(TFrmConfigurar::NoPreVenda);
    c<QTabWidget>("PgControlPreVenda")->setCurrentIndex(1);
    QLineEdit* copias = edicao("edtQtdPrints");
    ASSERT_TRUE(copias->isEnabled());
    copias->setFocus();
    copias->clear();
    marcacao("Ckb80Colunas")->setFocus();
    EXPECT_EQ(copias->text(), QStringLiteral("1"));
}

// States and municipalities: the default state's municipalities at first;
// a state chosen refills its cities and takes the first; a city chosen gives
// the lowest code of that name in any state; a typed name that is no item
// clears it; the accountant's boxes alike.
TEST_F(BdFrmConfigurarOpcoes, EstadosEMunicipios)
{
    ASSERT_TRUE(abre());
    const QStringList sergipe = {QStringLiteral("Aracaju"), QStringLiteral("Lagarto")};
    EXPECT_EQ(itens(combo("CbxCidade")), sergipe);
    EXPECT_EQ(itens(combo("CbxCidade_Cont")), sergipe);
    EXPECT_EQ(itens(combo("CbxEstado")), (QStringList{QStringLiteral("MG"), QStringLiteral("SE"), QStringLiteral("SP")}));
    altera();

    struct Caixas {
        const char* estado;
        const char* cidade;
        const char* codigo;
    };
    for (const Caixas& k : {Caixas{"CbxEstado", "CbxCidade", "EdtCdMunicipio"},
                            Caixas{"CbxUF_Cont", "CbxCidade_Cont", "EdtCodMun_Cont"}}) {
        QComboBox* cidade = combo(k.cidade);
        QLineEdit* codigo = edicao(k.codigo);
        escolhe(combo(k.estado), QStringLiteral("SP"));
        EXPECT_EQ(itens(cidade), (QStringList{QStringLiteral("Bom Jesus"), QStringLiteral("Campinas"),
                                              QStringLiteral("São Paulo")}))
            << k.estado;
        EXPECT_EQ(cidade->currentIndex(), 0);
        EXPECT_TRUE(codigo->text().isEmpty()) << k.codigo;
        escolhe(cidade, QStringLiteral("Campinas"));
        EXPECT_EQ(codigo->text(), QStringLiteral("3509502")) << k.codigo;
        escolhe(cidade, QStringLiteral("Bom Jesus"));
        EXPECT_EQ(codigo->text(), QStringLiteral("3107000")) << k.codigo;  // the lowest, of MG
        digita(cidade->lineEdit(), QStringLiteral("Cidade Nenhuma"));
        EXPECT_TRUE(codigo->text().isEmpty()) << k.codigo;
    }
    EXPECT_EQ(edicao("EdtMunicipio")->text(), edicao("EdtCdMunicipio")->text());
}

// A state and a city stored before the lists held them still show, and a
// save keeps them; the default PIS and COFINS lists hold the codes above
// 49 only, the stored one chosen.
TEST_F(BdFrmConfigurarOpcoes, TextosGuardadosForaDasListasEPisCofins)
{
    empresaGravada();
    sql(QStringLiteral("UPDATE Configuracao SET dsUf = 'XX', dsCidade = 'Cidade Velha', dsPisPadrao = '73', "
                       "dsCofinsPadrao = '56'"));
    ASSERT_TRUE(abre());
    EXPECT_EQ(combo("CbxEstado")->currentText(), QStringLiteral("XX"));
    EXPECT_EQ(combo("CbxCidade")->currentText(), QStringLiteral("Cidade Velha"));
    EXPECT_EQ(itens(combo("CbxPis")), (QStringList{QStringLiteral("50"), QStringLiteral("73")}));
    EXPECT_EQ(combo("CbxPis")->currentText(), QStringLiteral("73"));
    EXPECT_EQ(itens(combo("CbxCofins")), QStringList{QStringLiteral("56")});
    EXPECT_EQ(combo("CbxCofins")->currentText(), QStringLiteral("56"));

    altera();
    RespostasMensagem respostas;
    salva();
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Alteração Ok!"));
    EXPECT_EQ(coluna(QStringLiteral("dsUf")).toString(), QStringLiteral("XX"));
    EXPECT_EQ(coluna(QStringLiteral("dsCidade")).toString(), QStringLiteral("Cidade Velha"));
    EXPECT_EQ(coluna(QStringLiteral("dsPisPadrao")).toString(), QStringLiteral("73"));
}

// Company data another workstation changed while the window was open shows
// at the next activation, and a save writes it, not the old; the other
// columns are the window's, the later save winning column by column. While
// editing, coming back to the window keeps what was typed.
TEST_F(BdFrmConfigurarOpcoes, DadosDaEmpresaLidosNaAtivacao)
{
    empresaGravada();
    ASSERT_TRUE(abre());
    EXPECT_EQ(edicao("EdtEmpresa")->text(), QStringLiteral("Pizzaria Bella"));
    QSqlDatabase outra = outraConexao(QStringLiteral("outra_estacao"));
    Consulta(outra)
        .sql(QStringLiteral("UPDATE Configuracao SET nmEmpresa = 'Bella Nova', dsBairro = 'Centro', CasasPreco = 4"))
        .exec();
    EXPECT_EQ(edicao("EdtEmpresa")->text(), QStringLiteral("Pizzaria Bella"));
    ativaOutraEVolta();
    EXPECT_EQ(edicao("EdtEmpresa")->text(), QStringLiteral("Bella Nova"));
    EXPECT_EQ(edicao("EdtBairro")->text(), QStringLiteral("Centro"));
    EXPECT_TRUE(edicao("EdtEmpresa")->isReadOnly());

    altera();
    digita(edicao("EdtContato"), QStringLiteral("Maria"));
    ativaOutraEVolta();
    EXPECT_EQ(edicao("EdtContato")->text(), QStringLiteral("Maria"));
    EXPECT_FALSE(edicao("EdtContato")->isReadOnly());
    EXPECT_TRUE(c<QPushButton>("BtnMdSalvar")->isEnabled());

    RespostasMensagem respostas;
    salva();
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Alteração Ok!"));
    EXPECT_EQ(coluna(QStringLiteral("nmEmpresa")).toString(), QStringLiteral("Bella Nova"));
    EXPECT_EQ(coluna(QStringLiteral("dsBairro")).toString(), QStringLiteral("Centro"));
    EXPECT_EQ(coluna(QStringLiteral("dsNomeContato")).toString(), QStringLiteral("Maria"));
    EXPECT_EQ(coluna(QStringLiteral("CasasPreco")).toInt(), 2);
}

// The workstation's name as the machine gives it, cut to 16 characters,
// and its address dotted, or nothing.
TEST(EstacaoDaConfiguracao, NomeEEndereco)
{
    EXPECT_EQ(TFrmConfigurar::NomeEstacao(), NomeComputador().left(16));
    EXPECT_LE(TFrmConfigurar::NomeEstacao().size(), 16);
    const QString ip = TFrmConfigurar::IPEstacao();
    if (!ip.isEmpty()) {
        const QStringList partes = ip.split(u'.');
        ASSERT_EQ(partes.size(), 4) << ip.toStdString();
        for (const QString& p : partes) {
            bool ok = false;
            const int n = p.toInt(&ok);
            EXPECT_TRUE(ok && n >= 0 && n <= 255) << ip.toStdString();
        }
    }
}
