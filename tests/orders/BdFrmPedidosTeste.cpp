// The order window opened from the menu: what it shows, the lists it loads,
// the preview of the order number (taken by nobody), a failure while it is
// created, and the Enter rule inside it.
#include "JanelaPedidosBanco.h"
#include "core/ArquivosEstacao.h"
#include "domain/FrmBuscaBase.h"
#include "fixtures/EsperaDeTrava.h"
#include "platform/Transacao.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <gtest/gtest.h>

namespace {

class BdFrmPedidosAbertura : public JanelaPedidosBanco {};

QStringList itensDe(const QComboBox* c)
{
    QStringList r;
    for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
    return r;
}

TEST_F(BdFrmPedidosAbertura, AbreEmVizeruvoComONumeroSeguinteSemTomarNenhum)
{
    TFrmPedidos* j = abre();
    ASSERT_TRUE(j);
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Pedidos"));
    EXPECT_EQ(j->objectName(), QStringLiteral("FrmPedidos"));
    EXPECT_EQ(j->RgOpcao->botao(0)->text(), QStringLiteral("Vizeruvo"));
    EXPECT_EQ(j->RgOpcao->botao(1)->text(), QStringLiteral("Mesa"));
    EXPECT_EQ(j->RgOpcao->botao(2)->text(), QStringLiteral("Balcão"));
    EXPECT_EQ(j->RgOpcao->itemIndex(), TFrmPedidos::OpcaoDelivery);
    EXPECT_EQ(j->PnlCabecalho->currentWidget(), j->GBDadosCliente);
    EXPECT_EQ(j->GBDadosCliente->title(), QStringLiteral("Dados do Cliente"));
    EXPECT_TRUE(j->GBDadosCliente->isVisible());
    EXPECT_EQ(j->EdtLancamento->text(), QStringLiteral("000124"));
    EXPECT_FALSE(j->EdtLancamento->isEnabled());
    EXPECT_EQ(j->EdtQtd->text(), QStringLiteral("1"));
    EXPECT_EQ(j->EdtPreco->text(), QStringLiteral("0,00"));
    EXPECT_EQ(itensDe(j->CbxTpEmbalagem),
              (QStringList{QStringLiteral("GRANDE"), QStringLiteral("MEDIA"), QStringLiteral("PEQUENA"), QString()}));
    EXPECT_EQ(j->CbxTpEmbalagem->currentIndex(), 3);
    EXPECT_TRUE(j->CbxTpEmbalagem->currentText().isEmpty());
    ASSERT_EQ(j->AdoQryTpEmbalagem.size(), 3);
    EXPECT_EQ(j->AdoQryTpEmbalagem[0].qtdAcompanhamentos, 3);
    EXPECT_EQ(j->CbxFormaPgto->count(), 13);
    EXPECT_TRUE(j->CbxFormaPgto->itemText(0).isEmpty());
    EXPECT_EQ(j->CbxFormaPgto->itemText(12), QStringLiteral("VISA CREDITO"));
    EXPECT_EQ(j->CbxFormaPgto->currentIndex(), 0);
    EXPECT_EQ(j->focusWidget(), j->EdtTelefone);
    EXPECT_TRUE(j->GBBaixa->isHidden());
    EXPECT_EQ(j->DtVencimento->date(), kHojeJanela.addDays(30));
    EXPECT_EQ(sequencial(), 123);

    j->RbNovo->click();
    EXPECT_TRUE(j->RbNovo->isChecked());
    EXPECT_EQ(j->EdtLancamento->text(), QStringLiteral("000124"));
    EXPECT_EQ(sequencial(), 123);
}

// Another workstation saving the first line of its order holds the counter
// until it commits: the window opens at once all the same (where any wait on
// a lock would fail), and the next new order shows the number after the one
// that workstation took.
TEST_F(BdFrmPedidosAbertura, AbreSemEsperarAOutraEstacaoQueTomaONumero)
{
    QSqlDatabase outra = outraConexao(QStringLiteral("outraEstacao"));
    {
        Transacao t(outra);
        EXPECT_EQ(Consulta(outra)
                      .sql(QStringLiteral("UPDATE Sequencial SET nrPedidos = nrPedidos + 1 WHERE cdCodigo = 1 "
                                          "RETURNING nrPedidos"))
                      .execEscalar()
                      .toInt(),
                  124);
        TFrmPedidos* j = nullptr;
        {
            EsperaDeTrava::SemEspera semEspera(db());
            RespostasMensagem respostas;
            j = abre();
            EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
        }
        ASSERT_TRUE(j);
        EXPECT_EQ(j->EdtLancamento->text(), QStringLiteral("000124"));
        t.commit();
        j->RbNovo->click();
        EXPECT_EQ(j->EdtLancamento->text(), QStringLiteral("000125"));
    }
    EXPECT_EQ(sequencial(), 124);
}

// The number of the day follows the server date's delivery orders; another
// date's, or an order without one, does not count.
TEST_F(BdFrmPedidosAbertura, MostraONumeroDoDiaSeguinte)
{
    sql("INSERT INTO Orcamento (nrOrcamento, dtEmissao, nrOrcamentoDia, tipoPedido) VALUES "
        "(100, '2025-04-04', 30, 'D'), (101, '2025-04-05', 4, 'D'), (102, '2025-04-05', NULL, 'M')");
    TFrmPedidos* j = abre();
    ASSERT_TRUE(j);
    EXPECT_TRUE(j->EdtLancamentoDia->isHidden());
    EXPECT_EQ(j->EdtLancamentoDia->text(), QStringLiteral("5"));
}

// With travar the number is taken inside the saving transaction: a rolled-back
// save gives it back, a committed one moves the preview on.
TEST_F(BdFrmPedidosAbertura, ONumeroTravadoETomadoNaTransacaoDaGravacao)
{
    TFrmPedidos* j = abre();
    ASSERT_TRUE(j);
    {
        Transacao t(db());
        EXPECT_EQ(j->ProximoNumeroPedido(true), 124);
    }
    EXPECT_EQ(sequencial(), 123);
    EXPECT_EQ(j->ProximoNumeroPedido(false), 124);
    {
        Transacao t(db());
        EXPECT_EQ(j->ProximoNumeroPedido(true), 124);
        t.commit();
    }
    EXPECT_EQ(sequencial(), 124);
    j->RbNovo->click();
    EXPECT_EQ(j->EdtLancamento->text(), QStringLiteral("000125"));
}

// Each list is one statement however long it is: opening the window on a
// shop with twice the rows runs the same statements.
TEST_F(BdFrmPedidosAbertura, CadaListaEUmaInstrucaoQualquerQueSejaOTamanho)
{
    gAgendaEntregaDelivery = true;
    sql("INSERT INTO Regiao (cdRegiao, dsRegiao) VALUES (1, 'Norte')");
    sql("INSERT INTO Municipio (cdMunicipio, dsMunicipio, dsUF) VALUES ('3550308', 'São Paulo', 'SP')");
    const auto instrucoesAoAbrir = [this] {
        int n = 0;
        Consulta::defineObservador([&n](const Consulta::Executada&) { ++n; });
        TFrmPedidos* j = abre();
        Consulta::defineObservador({});
        EXPECT_TRUE(j);
        if (j) moldura(j)->close();
        liberaFechadas();
        return n;
    };
    const auto acrescenta = [this](int de) {
        for (int i = de; i < de + 3; ++i) {
            produto(100 + i, QStringLiteral("PRODUTO %1").arg(i).toUtf8().constData(), "S", "01", 1, "00", 5, "");
            funcionario(200 + i, QStringLiteral("FUNCIONARIO %1").arg(i).toUtf8().constData(), "GARCOM");
            sql(QStringLiteral("INSERT INTO BAIRRO (DSBAIRRO, VLTAXA, CDMUNICIPIO, CDREGIAO) "
                               "VALUES ('BAIRRO %1', 2, '3550308', 1)")
                    .arg(i));
            sql(QStringLiteral("INSERT INTO tipoEmbalagem (dsTipoEmbalagem, qtdAcompanhamentos) VALUES ('TIPO %1', 1)")
                    .arg(i));
            sql(QStringLiteral("INSERT INTO HoraEntrega (hrInicial, hrFinal) VALUES ('1%1:00:00', '1%1:30:00')").arg(i));
        }
    };
    acrescenta(0);
    const int poucos = instrucoesAoAbrir();
    acrescenta(3);
    EXPECT_EQ(instrucoesAoAbrir(), poucos);
    EXPECT_GT(poucos, 0);
}

struct CasoListaProdutos {
    const char* nome;
    const char* estoqueNegativo;  // gDsBloqEstqNegativo
    const char* empresa;
    QStringList esperados;
};

class BdFrmPedidosProdutos : public JanelaPedidosBanco, public ::testing::WithParamInterface<CasoListaProdutos> {};

TEST_P(BdFrmPedidosProdutos, ListaOsProdutosAVendaPorNome)
{
    const CasoListaProdutos& c = GetParam();
    gDsBloqEstqNegativo = c.estoqueNegativo;
    gFlagEmpresa = c.empresa;
    TFrmPedidos* j = abre();
    ASSERT_TRUE(j);
    EXPECT_EQ(itensDe(j->CbxDescricao), c.esperados);
    EXPECT_EQ(j->CbxDescricao->currentIndex(), -1);
    QStringList daConsulta;
    for (const ProdutoDaListaPedido& p : j->AdoQryProduto) daConsulta << p.nmProduto;
    EXPECT_EQ(daConsulta, c.esperados);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, BdFrmPedidosProdutos,
    ::testing::Values(
        // an inactive product whose tax row is active is sold; one out of
        // stock is not, nor an item that is not for sale
        CasoListaProdutos{"semEstoqueNegativo", "N", "",
                          {"CERVEJA", "PIZZA CALABRESA", "REFRIGERANTE"}},
        CasoListaProdutos{"comEstoqueNegativo", "S", "", {"AGUA", "CERVEJA", "PIZZA CALABRESA", "REFRIGERANTE"}},
        CasoListaProdutos{"semLetraDeEstoque", "", "", {"CERVEJA", "PIZZA CALABRESA", "REFRIGERANTE"}},
        CasoListaProdutos{"gruposDoRestaurante", "N", "TRINCALHO", {"CERVEJA", "REFRIGERANTE"}},
        CasoListaProdutos{"gruposDoRestauranteSolberix", "S", "solberix", {"CERVEJA", "REFRIGERANTE"}}),
    [](const ::testing::TestParamInfo<CasoListaProdutos>& i) { return std::string(i.param.nome); });

TEST_F(BdFrmPedidosAbertura, OProdutoDaListaTrazPrecosBarrasEGrupo)
{
    TFrmPedidos* j = abre();
    ASSERT_TRUE(j);
    const auto p = std::find_if(j->AdoQryProduto.cbegin(), j->AdoQryProduto.cend(),
                                [](const ProdutoDaListaPedido& x) { return x.cdProduto == 11; });
    ASSERT_NE(p, j->AdoQryProduto.cend());
    EXPECT_EQ(p->nmProduto, QStringLiteral("REFRIGERANTE"));
    EXPECT_EQ(p->vlPreco, Moeda::inteiro(11));
    EXPECT_EQ(p->Valor, Moeda::inteiro(10));
    EXPECT_EQ(p->dsUnidade, QStringLiteral("UN"));
    EXPECT_EQ(p->cdFabricante, QStringLiteral("7891000000011"));
    EXPECT_EQ(p->nmGrupo, QStringLiteral("RESTAURANTE"));
}

TEST_F(BdFrmPedidosAbertura, ListasDeFuncionariosBairrosEHorarios)
{
    liga("HabilitaGarcomDelivery");
    funcionario(21, "BRUNO", "GARCOM");
    funcionario(20, "ANA", "ATENDENTE");
    funcionario(22, "CARLOS", "MOTOBOY");
    sql("INSERT INTO Regiao (cdRegiao, dsRegiao) VALUES (1, 'Norte')");
    sql("INSERT INTO Municipio (cdMunicipio, dsMunicipio, dsUF) VALUES ('3550308', 'São Paulo', 'SP')");
    sql("INSERT INTO BAIRRO (CDBAIRRO, DSBAIRRO, VLTAXA, CDMUNICIPIO, CDREGIAO) VALUES "
        "(3, 'VILA MARIANA', 7.5, '3550308', 1), (1, 'CENTRO', 5, '3550308', 1)");
    sql("INSERT INTO HoraEntrega (hrInicial, hrFinal) VALUES ('19:00:00', '19:30:00'), ('18:00:00', '18:30:00')");
    gAgendaEntregaDelivery = true;

    TFrmPedidos* j = abre();
    ASSERT_TRUE(j);
    // couriers are not offered
    EXPECT_EQ(itensDe(j->CbxUsuario), (QStringList{QStringLiteral("ANA | 20"), QStringLiteral("BRUNO | 21")}));
    EXPECT_EQ(itensDe(j->CbxGarcom), itensDe(j->CbxUsuario));
    EXPECT_EQ(itensDe(j->CbxBairro), (QStringList{QStringLiteral("CENTRO"), QStringLiteral("VILA MARIANA")}));
    EXPECT_EQ(j->CbxBairro->itemData(1).toInt(), 3);
    EXPECT_EQ(j->CbxBairro->currentIndex(), -1);
    const QStringList horas{QStringLiteral("18:00:00 a 18:30:00"), QStringLiteral("19:00:00 a 19:30:00")};
    EXPECT_EQ(itensDe(j->CbxHoraEntrega), horas);
    EXPECT_EQ(itensDe(j->CbxHoraEntregaBalcao), horas);
    EXPECT_EQ(j->CbxHoraEntrega->itemData(0).value<THoraEntrega>().hrInicial, QTime(18, 0));
    // with delivery windows on file the hour is picked, not typed
    EXPECT_FALSE(j->CbxHoraEntrega->isHidden());
    EXPECT_FALSE(j->lblHoraEntrega->isHidden());
    EXPECT_FALSE(j->CbxHoraEntregaBalcao->isHidden());
    EXPECT_TRUE(j->EdtHora->isHidden());
    EXPECT_FALSE(j->DtEntrega->isHidden());
}

TEST_F(BdFrmPedidosAbertura, SemHorariosDeEntregaAHoraEDigitada)
{
    gAgendaEntregaDelivery = true;
    TFrmPedidos* j = abre();
    ASSERT_TRUE(j);
    EXPECT_TRUE(j->CbxHoraEntrega->isHidden());
    EXPECT_TRUE(j->CbxHoraEntregaBalcao->isHidden());
    EXPECT_FALSE(j->EdtHora->isHidden());
    EXPECT_EQ(j->EdtHora->text(), QStringLiteral("00:00"));
    EXPECT_EQ(j->DtEntrega->date(), kHojeJanela);
}

// A failure while the window is created leaves it open as far as it got,
// with the failure in the workstation's error log.
TEST_F(BdFrmPedidosAbertura, FalhaNaCriacaoAbreAteOndeChegouEFicaNoLog)
{
    executa(db(), QStringLiteral("ALTER TABLE tipoEmbalagem RENAME TO tipoEmbalagemGuardado"));
    TFrmPedidos* j = abre();
    ASSERT_TRUE(j);
    EXPECT_EQ(j->CbxDescricao->count(), 3);  // loaded before the failure
    EXPECT_EQ(j->CbxTpEmbalagem->count(), 0);
    EXPECT_EQ(j->EdtLancamento->text(), QStringLiteral("000124"));
    QFile log(ArquivosEstacao::arquivoLog());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("TFrmPedidos.FormCreate"));
    executa(db(), QStringLiteral("ALTER TABLE tipoEmbalagemGuardado RENAME TO tipoEmbalagem"));
}

// The CPF/CNPJ fields of the delivery and counter customers take digits only.
TEST_F(BdFrmPedidosAbertura, CpfECnpjSoComDigitos)
{
    TFrmPedidos* j = abre();
    ASSERT_TRUE(j);
    QTest::keyClicks(j->EdtCPFDelivery, QStringLiteral("12a.3-4/5"));
    EXPECT_EQ(j->EdtCPFDelivery->text(), QStringLiteral("12345"));
    j->RgOpcao->botao(TFrmPedidos::OpcaoBalcao)->click();
    QTest::keyClicks(j->EdtCPFCNPJ, QStringLiteral("98x7 6"));
    EXPECT_EQ(j->EdtCPFCNPJ->text(), QStringLiteral("9876"));
}

// Enter moves on to the next field, as everywhere in the program; a field
// that keeps Enter holds the rule off until the window is left.
TEST_F(BdFrmPedidosAbertura, EnterPassaAoCampoSeguinteSalvoQuandoUmCampoOSegura)
{
    TFrmPedidos* j = abre();
    ASSERT_TRUE(j);
    QApplication::setActiveWindow(frame.get());
    // the name, not the phone: there Enter stays Enter until the first key
    j->EdtNome->setFocus();
    QTest::keyClick(j->EdtNome, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_FALSE(j->EdtNome->hasFocus());

    j->EdtNome->setFocus();
    j->semRegraEnter();
    QTest::keyClick(j->EdtNome, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(j->EdtNome->hasFocus());

    j->FormDeactivate();
    QTest::keyClick(j->EdtNome, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_FALSE(j->EdtNome->hasFocus());
}

}  // namespace
