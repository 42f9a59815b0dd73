// The dispatch window's map and products report, and the shop database's
// two functions its statements call, on a real database.
#include "EntregasBanco.h"
#include "core/ArquivosEstacao.h"
#include "core/Rede.h"
#include "domain/FuncoesBancoLoja.h"
#include "shell/RegistroBuscas.h"

#include <QDesktopServices>
#include <QLabel>
#include <QRadioButton>
#include <QUrlQuery>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Stands in for the desktop's web browser: keeps the addresses it is asked to open.
class NavegadorDeTeste : public QObject {
    Q_OBJECT
public:
    // Addresses in the order they were asked for. The list is not emptied during a test, so a
    // later size check also counts the earlier openings.
    QList<QUrl> abertas;
public Q_SLOTS:
    // QDesktopServices finds this slot at run time by the text "abre" given in SetUp. It has to
    // stay an invokable slot with one QUrl argument, and a rename here without one there would
    // still compile.
    void abre(const QUrl& url) { abertas << url; }
};

// Puts back the process-wide state these tests touch: the network settings, the https handler and
// the registered report. Without that, a test would depend on which one ran before it.
class BdEntregasMapa : public EntregasBanco {
protected:
    void SetUp() override
    {
        EntregasBanco::SetUp();
        // A copy taken after the base set-up, so TearDown restores exactly what that set-up left.
        m_redeAntes = gConfiguracaoRede;
        // Only https is diverted. The map address a test configures must use that scheme, or the
        // request would go to the desktop's own browser.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &navegador, "abre");
    }
    void TearDown() override
    {
        // The handler refers to navegador, a member of this fixture, so it has to be taken off
        // before the fixture is destroyed.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        gConfiguracaoRede = m_redeAntes;
        // The registered callback captures locals of the test body by reference. They are gone by
        // now, so it must not stay in the registry. In a test that registered nothing, the call
        // still names the same key.
        RegistroBuscas::remove(QStringLiteral("RelatorioPedidosAnalitico"));
        EntregasBanco::TearDown();
    }

    NavegadorDeTeste navegador;

private:
    TConfiguracaoRede m_redeAntes;
};

// Follows one search text from the address row to the label and to the q value of the opened
// address, then repeats the action with no map address configured.
TEST_F(BdEntregasMapa, MapaAbreNoNavegadorComABuscaInteiraNumValorCodificado)
{
    // The quotes and the # are characters that would break an address if left raw, and the accent
    // in the city shows that the search text is written without it.
    sql(
        QStringLiteral("UPDATE Endereco SET nmLogradouro = 'Rua \"A\" #2', nrNumero = '10', dsCidade = 'São Paulo' "
                       "WHERE cdPessoa = 21"));
    grava({.nr = 1, .cliente = kJose, .tipoEndereco = 1});
    // The setting has to be in the file before LeEnderecosRede runs, since that call brings it
    // into gConfiguracaoRede. The value ends in a slash, yet the path expected below is /maps with
    // a single one.
    GravaIni(QStringLiteral("REDE"), QStringLiteral("UrlMapa"), QStringLiteral("https://mapas.teste/"),
             ArquivosEstacao::arquivoCorvane());
    LeEnderecosRede();
    auto w = abre();
    seleciona(*w, 1);
    w->VisualizarMapadoendereodocliente1->trigger();

    // the main address, whatever address the order goes to
    const QString busca = QStringLiteral("Rua &quot;A&quot; #2, 10, CENTRO, Sao Paulo, SP");
    EXPECT_TRUE(w->PnlMapa->isVisible());
    EXPECT_FALSE(w->PnlGeral->isVisible());
    EXPECT_EQ(w->LblNrOrcamentoMP->text(), QStringLiteral("1"));
    EXPECT_EQ(w->LblnmClienteMP->text(), QStringLiteral("José da Silva"));
    // The quotes are already &quot; in the panel's text, and it is this converted text, not the
    // stored one, that goes into the address.
    EXPECT_EQ(w->LblEnderecoMP->text(), busca);
    ASSERT_EQ(navegador.abertas.size(), 1);
    const QUrl url = navegador.abertas.first();
    EXPECT_EQ(url.host(), QStringLiteral("mapas.teste"));
    EXPECT_EQ(url.path(), QStringLiteral("/maps"));
    // A raw # would start the fragment here, and the number, the neighbourhood and the city would
    // drop out of the search.
    EXPECT_FALSE(url.hasFragment()) << url.toString().toStdString();
    const QUrlQuery chaves(url);
    // Decoding q must give back the whole label. A raw & from &quot; would have ended the value
    // after "Rua ".
    EXPECT_EQ(chaves.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded), busca);
    EXPECT_EQ(chaves.queryItemValue(QStringLiteral("hl")), QStringLiteral("pt-BR"));
    EXPECT_EQ(chaves.queryItemValue(QStringLiteral("cd")), QStringLiteral("1"));
    // Checks the encoded form itself: one quote becomes &quot; and then %26quot%3B, the # becomes
    // %23, a comma %2C and a space %20. The leading & shows that q is not the first key.
    EXPECT_TRUE(url.toEncoded().contains("&q=Rua%20%26quot%3BA%26quot%3B%20%232%2C%2010%2C%20CENTRO"))
        << url.toEncoded().toStdString();
    EXPECT_TRUE(w->WebBrowser1->text().contains(QStringLiteral("mapas.teste")));
    EXPECT_TRUE(respostas.exibidas.isEmpty());

    w->BitBtn1->click();
    EXPECT_TRUE(w->PnlGeral->isVisible());

    // without an address for the map the panel says what is missing and nothing opens
    gConfiguracaoRede.urlMapa.clear();
    // The setting was emptied while the window stayed open, so the action has to look at
    // gConfiguracaoRede each time it is triggered.
    seleciona(*w, 1);
    w->VisualizarMapadoendereodocliente1->trigger();
    EXPECT_TRUE(w->PnlMapa->isVisible());
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_TRUE(respostas.ultimoTexto().contains(QStringLiteral("UrlMapa")));
    // Still the single opening of the first half.
    EXPECT_EQ(navegador.abertas.size(), 1);
}

// Order 1 has no lines and order 2 has three, one of them cancelled. The same window asks for the
// report of each, so both the refusal and the delivered rows are seen.
TEST_F(BdEntregasMapa, ProdutosSoComORelatorioRegistradoEEntregaAsLinhasDoPedido)
{
    sql("INSERT INTO tipoEmbalagem (cdTipoEmbalagem, dsTipoEmbalagem) VALUES (1, 'CAIXA')");
    sql("INSERT INTO HoraEntrega (id, hrInicial, hrFinal) VALUES (1, '19:00:00', '20:00:00')");
    grava({.nr = 1});
    grava({.nr = 2, .status = QStringLiteral("E"), .motoboy = kRui, .hrSaida = QStringLiteral("19:10:00")});
    sql("UPDATE Orcamento SET idHoraEntrega = 1, nrDesconto = 10, vlTaxaEntrega = 5 WHERE nrOrcamento = 2");
    sql("INSERT INTO IteOrcamento (nrOrcamento, cdIteLcto, cdProduto, nrQtd, vlDesconto, vlPreco, dsSituacao, "
        "observacao, cdTipoEmbalagem) VALUES (2, 1, 10, 1, 30, 27, '', 'sem cebola', 1), "
        "(2, 2, 11, 2, 8, 7.2, '', NULL, NULL), (2, 3, 11, 1, 8, 7.2, 'C', NULL, NULL)");
    sql("INSERT INTO IteAcompanhamento (nrOrcamento, cdProduto, cdIteLcto, cdProdAcomp, nrQtd) VALUES (2, 10, 1, 11, "
        "1)");

    {
        // No report is registered yet, so the action is off. The block closes this window before
        // the one that follows the registration is opened.
        auto w = abre();
        EXPECT_FALSE(w->Visualizarprodutos1->isEnabled());
    }
    QList<TLinhaRelatorioPedido> recebidas;
    QStringList titulos;
    // The key is the one TearDown removes. Each call replaces recebidas but adds to titulos, so
    // titulos tells how many times the report ran.
    RegistroBuscas::registra<void(const QList<TLinhaRelatorioPedido>&, const QString&)>(
        QStringLiteral("RelatorioPedidosAnalitico"),
        [&](const QList<TLinhaRelatorioPedido>& linhas, const QString& titulo) {
            recebidas = linhas;
            titulos << titulo;
        });
    auto w = abre();
    // The two orders differ in status, and both have to be in the list for seleciona to pick them.
    w->RbTodos->click();
    ASSERT_TRUE(w->Visualizarprodutos1->isEnabled());

    seleciona(*w, 1);
    w->Visualizarprodutos1->trigger();
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Informação"));
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Nenhum dado encontrato!"));
    EXPECT_TRUE(titulos.isEmpty());
    // Emptied so that the check after order 2 sees only messages raised by order 2.
    respostas.exibidas.clear();

    seleciona(*w, 2);
    w->Visualizarprodutos1->trigger();
    EXPECT_TRUE(respostas.exibidas.isEmpty());
    ASSERT_EQ(titulos, QStringList{QStringLiteral("Relatório de Pedidos (Analítico)")});
    // the side item stays with the report, which lists it under its line; the cancelled line is not there
    ASSERT_EQ(recebidas.size(), 2);
    const TLinhaRelatorioPedido& pizza = recebidas[0];
    EXPECT_EQ(pizza.nrOrcamento, 2);
    EXPECT_EQ(pizza.cdIteLcto, 1);
    EXPECT_EQ(pizza.cdProduto, LojaDePedidos::kPizza);
    EXPECT_EQ(pizza.nmProduto, QStringLiteral("PIZZA"));
    EXPECT_DOUBLE_EQ(pizza.nrQtd, 1);
    EXPECT_EQ(pizza.vlPreco, Moeda::inteiro(27));
    EXPECT_EQ(pizza.dsTipoEmbalagem, QStringLiteral("CAIXA"));
    EXPECT_EQ(pizza.observacao, QStringLiteral("Obs: sem cebola"));
    EXPECT_EQ(pizza.cdPessoa, kJose);
    EXPECT_EQ(pizza.nmPessoa, QStringLiteral("José da Silva"));
    EXPECT_EQ(pizza.Tels, QStringLiteral("991234567, 33334444"));
    EXPECT_EQ(pizza.nmFuncionario, QStringLiteral("RUI"));
    EXPECT_TRUE(pizza.dsMesa.isEmpty());
    EXPECT_TRUE(pizza.nrComanda.isEmpty());
    EXPECT_TRUE(pizza.dsLancamento_1.isEmpty());
    EXPECT_DOUBLE_EQ(pizza.nrDesconto, 10);
    EXPECT_EQ(pizza.vlValor, Moeda::inteiro(30));
    EXPECT_EQ(pizza.vlTaxaEntrega, Moeda::inteiro(5));
    EXPECT_EQ(pizza.dtEmissao, kDia);
    EXPECT_EQ(pizza.dtEntregaPrevista, QDateTime(kDia, QTime(19, 30)));
    EXPECT_EQ(pizza.idHoraEntrega, 1);
    EXPECT_EQ(pizza.hrInicial, QTime(19, 0));
    EXPECT_EQ(pizza.hrFinal, QTime(20, 0));
    const TLinhaRelatorioPedido& refri = recebidas[1];
    EXPECT_EQ(refri.cdIteLcto, 2);
    EXPECT_EQ(refri.nmProduto, QStringLiteral("REFRIGERANTE"));
    EXPECT_DOUBLE_EQ(refri.nrQtd, 2);
    EXPECT_EQ(refri.vlPreco, Moeda::deTexto(QStringLiteral("7,20")));
    // The prefix is there even when the note is NULL; for the pizza the same prefix comes before
    // "sem cebola".
    EXPECT_EQ(refri.observacao, QStringLiteral("Obs: "));
    EXPECT_TRUE(refri.dsTipoEmbalagem.isEmpty());

    // an order without a delivery window
    sql("UPDATE Orcamento SET idHoraEntrega = NULL WHERE nrOrcamento = 2");
    // Order 2 is still selected. The rows are read again on each trigger, so the change just made
    // in the database shows without reopening the window.
    w->Visualizarprodutos1->trigger();
    ASSERT_EQ(recebidas.size(), 2);
    // A NULL window comes out as -1 with invalid times. The previous call delivered 1 here, so
    // this also shows that recebidas was filled anew.
    EXPECT_EQ(recebidas[0].idHoraEntrega, -1);
    EXPECT_FALSE(recebidas[0].hrInicial.isValid());
}

// Get_Endereco_Orcamento and Telefones give the same rows for one order (or
// person) as in a list statement.
TEST_F(BdEntregasMapa, EnderecoDoPedidoETelefonesIguaisPorPedidoENaLista)
{
    // Ana has a second main address; one of her phones was left without a number
    sql("INSERT INTO Endereco (cdPessoa, cdEndereco, nmLogradouro, nrNumero, cdBairro, dsBairro) "
        "VALUES (23, 99, 'TRAVESSA', '5', 2, 'JARDIM')");
    sql("INSERT INTO Telefone (CdTelefone, cdPessoa, nmTelefone) VALUES (9, 23, NULL)");
    // The type decides between José's two streets, while Ana gets the same two rows under type 0
    // and type 1. The person without an address must give no row, not an empty one.
    struct Caso {
        int nr;
        int cliente;
        int tipo;
        QStringList ruas;
    } casos[] = {
        {1, kJose, 1, {QStringLiteral("AV DO TRABALHO")}},
        {2, kJose, 0, {QStringLiteral("RUA UM")}},
        {3, kMaria, 1, {QStringLiteral("RUA DOIS")}},
        {4, kAna, 0, {QStringLiteral("RUA TRES"), QStringLiteral("TRAVESSA")}},
        {5, kAna, 1, {QStringLiteral("RUA TRES"), QStringLiteral("TRAVESSA")}},
        {6, kSemEndereco, 1, {}},
        {7, kJose, 2, {QStringLiteral("RUA UM")}},
    };
    for (const Caso& c : casos) grava({.nr = c.nr, .cliente = c.cliente, .tipoEndereco = c.tipo});
    // Stored as 2 above and set to NULL here. The list statement has to treat it as type 0, which
    // is why the direct call below passes 0 for order 7.
    sql("UPDATE Orcamento SET tipoEndereco = NULL WHERE nrOrcamento = 7");

    const TEnderecoOrcamentoSql endereco(QStringLiteral("X"), QStringLiteral("O.tipoEndereco"),
                                         QStringLiteral("O.cdCliente"), motor());
    // The columns come in the order of TEnderecoOrcamentoSql::colunas(), and the fields joined for
    // each TEndereco below have to follow the same order for the texts to match.
    QStringList colunas;
    for (const QString& c : TEnderecoOrcamentoSql::colunas()) colunas << endereco.coluna(c);
    Consulta lista(db());
    lista
        .sql(QStringLiteral("SELECT O.nrOrcamento, ") + colunas.join(QStringLiteral(", "))
             + QStringLiteral(" FROM Orcamento O") + endereco.juncao() + QStringLiteral(" WHERE ")
             + endereco.condicao())
        .exec();
    QMap<int, QStringList> naLista;
    while (lista.next()) {
        QStringList linha;
        // Starts at 1 because column 0 is the order number used as the key.
        for (int i = 1; i <= colunas.size(); ++i) linha << lista.valor(i).toString();
        naLista[lista.valor(0).toInt()] << linha.join(u'|');
    }
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nr);
        QStringList porPedido, ruas;
        for (const TEndereco& e : Get_Endereco_Orcamento(c.nr == 7 ? 0 : c.tipo, c.cliente)) {
            porPedido << QStringList{QString::number(e.cdPessoa),
                                     QString::number(e.cdBairro),
                                     e.nmLogradouro,
                                     e.nrNumero,
                                     e.dsComplemento,
                                     e.dsBairro,
                                     e.dsCidade,
                                     e.dsUF,
                                     e.dsCep}
                             .join(u'|');
            ruas << e.nmLogradouro;
        }
        // Compared unsorted, so the order of the streets from the function counts too.
        EXPECT_EQ(ruas, c.ruas);
        // An order without rows is absent from the map, and value() then gives an empty list. The
        // list statement has no ORDER BY, so both sides are sorted before they are compared.
        QStringList daLista = naLista.value(c.nr);
        std::sort(porPedido.begin(), porPedido.end());
        std::sort(daLista.begin(), daLista.end());
        EXPECT_EQ(daLista, porPedido);
    }

    EXPECT_EQ(Telefones(kJose), QStringLiteral("991234567, 33334444"));
    // The phone without a number adds neither a text nor a separator.
    EXPECT_EQ(Telefones(kAna), QStringLiteral("99887766"));
    EXPECT_EQ(Telefones(kSemEndereco), QString());
    Consulta tels(db());
    tels.sql(QStringLiteral("SELECT P.cdPessoa, ") + TelefonesSql(QStringLiteral("P.cdPessoa"), motor())
             + QStringLiteral(" AS Tels FROM Pessoa P"))
        .exec();
    QMap<int, QString> naListaTels;  // read whole before asking anything else on the connection
    while (tels.next()) naListaTels[tels.inteiro(QStringLiteral("cdPessoa"))] = tels.texto(QStringLiteral("Tels"));
    // Keeps the loop below from passing on an empty or nearly empty result.
    EXPECT_GT(naListaTels.size(), 5);
    for (auto it = naListaTels.cbegin(); it != naListaTels.cend(); ++it)
        EXPECT_EQ(it.value(), Telefones(it.key())) << it.key();
}

}  // namespace

#include "BdEntregasMapaTeste.moc"
