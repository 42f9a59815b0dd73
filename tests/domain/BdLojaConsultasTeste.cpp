/*
 * Seeds a database with small sets of rows and checks what the static TNEGLoja queries return for
 * them, covering lookups, tax questions and the reversal of received purchase quantities. The
 * fixture's helpers insert the rows by direct SQL, so the expectations do not depend on the domain
 * code that is being tested. Most tests insert, call and compare; the reversal tests also read the
 * order tables back, because there the outcome is a change in stored data. Several expected lists
 * are in a different order from the inserts, which makes the comparison check sorting as well as
 * content.
 */
#include "domain/NEGLoja.h"
#include "LojaBanco.h"

#include <gtest/gtest.h>

namespace {

class BdLojaConsultasTeste : public LojaBanco {
protected:
    void subgrupo(int codigo, const QString& nome, int cdGrupo)
    {
        Consulta(db())
            .sql("INSERT INTO SubGrupo (cdSubGrupo, nmSubGrupo, cdGrupo) VALUES (:c, :n, :g)")
            .bind(":c", codigo)
            .bind(":n", nome)
            .bind(":g", cdGrupo)
            .exec();
    }
    // A purchase document with its lines (product, quantity) against a purchase order.
    void documento(const QString& numero, const char* status, int pedido, const QList<QPair<int, double>>& linhas)
    {
        // The person is fixed at 5, and the header and its lines carry the same number, person and
        // status. Tests that look up a document made here must count on that person code.
        Consulta(db())
            .sql("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, nrPedidoCompra) VALUES (:d, 5, :s, :p)")
            .bind(":d", numero)
            .bind(":s", status)
            .bind(":p", pedido)
            .exec();
        for (const auto& l : linhas)
            Consulta(db())
                .sql("INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, cdProduto, nrQtd) VALUES (:d, 5, :s, :p, :q)")
                .bind(":d", numero)
                .bind(":s", status)
                .bind(":p", l.first)
                .bind(":q", l.second)
                .exec();
    }
    // The order starts with flag 'S', so a reversal that reopens it shows up as a change to 'N'.
    // Each pair is a product and the quantity already received.
    void pedidoCompra(int numero, const QList<QPair<int, double>>& chegadas)
    {
        Consulta(db()).sql("INSERT INTO pedidoCompra (nrlancto, dsFlag) VALUES (:n, 'S')").bind(":n", numero).exec();
        for (const auto& c : chegadas)
            Consulta(db())
                .sql("INSERT INTO itePedComp (nrLancto, cdProduto, nrQtdChegada) VALUES (:n, :p, :q)")
                .bind(":n", numero)
                .bind(":p", c.first)
                .bind(":q", c.second)
                .exec();
    }
    double chegada(int pedido, int produto)
    {
        return Consulta(db())
            .sql("SELECT nrQtdChegada FROM itePedComp WHERE nrLancto = :n AND cdProduto = :p")
            .bind(":n", pedido)
            .bind(":p", produto)
            .execEscalar()
            .toDouble();
    }
    QString flagPedido(int pedido)
    {
        return Consulta(db()).sql("SELECT dsFlag FROM pedidoCompra WHERE nrlancto = :n").bind(":n", pedido).execEscalar().toString();
    }
};

TEST_F(BdLojaConsultasTeste, subgruposNegativoListaTodosPorNomeEZeroSoOsDoGrupoZero)
{
    subgrupo(1, "REFRIGERANTE", 2);
    subgrupo(2, "BORDA", 0);
    subgrupo(3, "AGUA", 2);
    subgrupo(4, "CALABRESA", 0);

    // Keeps the order of the list, so comparing the names also checks the sorting.
    auto nomes = [](const QList<TSubgrupo>& l) {
        QStringList r;
        for (const auto& s : l) r << s.nome;
        return r;
    };
    EXPECT_EQ(nomes(TNEGLoja::getSubgrupos(-1)), QStringList({"AGUA", "BORDA", "CALABRESA", "REFRIGERANTE"}));
    // Zero is a real group code here, not a request for everything: only BORDA and CALABRESA
    // belong to it. The value that lifts the filter is -1.
    const auto doZero = TNEGLoja::getSubgrupos(0);
    EXPECT_EQ(nomes(doZero), QStringList({"BORDA", "CALABRESA"}));
    EXPECT_EQ(doZero.at(0).codigo, 2);
    EXPECT_TRUE(TNEGLoja::getSubgrupos(9).isEmpty());
}

TEST_F(BdLojaConsultasTeste, gruposPorNomeSemSinalDoAplicativo)
{
    EXPECT_TRUE(TNEGLoja::getGrupos().isEmpty());
    sql("INSERT INTO Grupo (cdGrupo, nmGrupo, dsAtivoVESKComanda) VALUES (1, 'PIZZAS', 1)");
    sql("INSERT INTO Grupo (cdGrupo, nmGrupo, dsAtivoVESKComanda) VALUES (2, 'BEBIDAS', 1)");
    const auto grupos = TNEGLoja::getGrupos();
    ASSERT_EQ(grupos.size(), 2);
    EXPECT_EQ(grupos.at(0).codigo, 2);
    EXPECT_EQ(grupos.at(0).nome, "BEBIDAS");
    // The column was stored as 1, yet the returned field is false: this list does not carry the
    // stored flag to its callers.
    EXPECT_FALSE(grupos.at(0).dsAtivoVESKComanda);
}

TEST_F(BdLojaConsultasTeste, funcionariosAtivosEVendedoresPeloCargo)
{
    // The mixed case of 'Vendedor' matters: ZECA must still be found as a seller. BRUNO, a CAIXA,
    // also counts as one, while the MOTOBOY does not.
    sql("INSERT INTO Cargo (cdCargo, nmCargo) VALUES (1, 'Vendedor'), (2, 'CAIXA'), (3, 'MOTOBOY')");
    pessoa(10, "ZECA", "U");
    pessoa(11, "ANA", "U");
    pessoa(12, "BRUNO", "U");
    // CARLA holds a seller's post but is entered with "N", so she must be missing from both lists.
    pessoa(13, "CARLA", "U", "N");
    sql("INSERT INTO Funcionario (cdPessoa, cdCargo, nmFuncionario) VALUES (10, 1, 'ZECA'), (11, 3, 'ANA'), "
        "(12, 2, 'BRUNO'), (13, 1, 'CARLA')");

    auto codigos = [](const ListaFuncionarios& l) {
        QList<int> r;
        for (const auto& f : l) r << f->codigo;
        return r;
    };
    // Ordered by name, not by code: ANA 11, BRUNO 12, ZECA 10.
    EXPECT_EQ(codigos(TNEGLoja::getFuncionarios(false)), QList<int>({11, 12, 10}));
    const auto vendedores = TNEGLoja::getFuncionarios(true);
    EXPECT_EQ(codigos(vendedores), QList<int>({12, 10}));
    EXPECT_EQ(vendedores.front()->nome, "BRUNO");
}

TEST_F(BdLojaConsultasTeste, prateleirasNaoVaziasUmaVezCada)
{
    sql("INSERT INTO Produto (cdProduto, nmProduto, dsPrateleira) VALUES (1, 'A', 'P1'), (2, 'B', 'P1'), "
        "(3, 'C', ''), (4, 'D', NULL), (5, 'E', 'P2')");
    QStringList p = TNEGLoja::getPrateleiras();
    // Sorted here because the test fixes which shelves come back, not their order.
    p.sort();
    EXPECT_EQ(p, QStringList({"P1", "P2"}));
}

TEST_F(BdLojaConsultasTeste, perguntasSobrePessoasEPedidos)
{
    pessoa(7, QString::fromUtf8("joão da silva"), "C");
    EXPECT_EQ(TNEGLoja::getNomePessoa(7), QString::fromUtf8("JOÃO DA SILVA"));
    EXPECT_EQ(TNEGLoja::getNomePessoa(8), "");
    EXPECT_EQ(TNEGLoja::getSerPessoa(7), "C");
    EXPECT_EQ(TNEGLoja::getSerPessoa(8), "");

    {
        // The inner block ends this transaction before the inserts below and before the second one
        // opens. With no rows in Orcamento the sequence starts at 1.
        Transacao t(db());
        EXPECT_EQ(TNEGLoja::getMaxSequencialLivros(), 1);
    }
    sql("INSERT INTO Orcamento (nrOrcamento, dsImpresso, cdCliente, nrObjeto, nrOrcamentoDia) VALUES "
        "(1, 'S', 7, 0, 40), (2, 's', 7, NULL, 3), (3, NULL, 9, 2, 12)");
    // Only an exact upper-case 'S' means closed; 's', NULL and an unknown number all answer false.
    EXPECT_TRUE(TNEGLoja::getOsFechada(1));
    EXPECT_FALSE(TNEGLoja::getOsFechada(2));
    EXPECT_FALSE(TNEGLoja::getOsFechada(3));
    EXPECT_FALSE(TNEGLoja::getOsFechada(99));
    // Customer 7 has two rows, but their nrObjeto is 0 and NULL, and neither counts. Customer 9
    // has nrObjeto 2.
    EXPECT_FALSE(TNEGLoja::existeOS(7));
    EXPECT_TRUE(TNEGLoja::existeOS(9));
    Transacao t(db());
    // The next number follows the highest nrOrcamentoDia, not the latest row: the values are 40, 3
    // and 12, giving 40 + 1 = 41.
    EXPECT_EQ(TNEGLoja::getMaxSequencialLivros(), 41);
}

TEST_F(BdLojaConsultasTeste, perguntasFiscais)
{
    sql("INSERT INTO CFOP (cdCFOP, FL_AlterarEstoque) VALUES ('5102', 0), ('5101', NULL), ('5405', 1)");
    // Stock changes by default: an unregistered code and a NULL flag both answer true, and only a
    // stored 0 turns it off.
    EXPECT_TRUE(TNEGLoja::getAlterarEstoque("9999"));
    EXPECT_TRUE(TNEGLoja::getAlterarEstoque("5101"));
    EXPECT_TRUE(TNEGLoja::getAlterarEstoque("5405"));
    EXPECT_FALSE(TNEGLoja::getAlterarEstoque("5102"));

    sql("INSERT INTO Municipio (CDMUNICIPIO, DSMUNICIPIO, DSUF) VALUES ('3550308', 'SAO PAULO', 'SP')");
    EXPECT_TRUE(TNEGLoja::codigoMunicipioValido("3550308"));
    EXPECT_FALSE(TNEGLoja::codigoMunicipioValido("3550309"));

    sql("INSERT INTO Produto (cdProduto, nmProduto, naoCreditarIcmsCompra) VALUES (1, 'A', 1), (2, 'B', 0)");
    EXPECT_TRUE(TNEGLoja::isProdutoQueZeraIcmsCredito("1"));
    EXPECT_FALSE(TNEGLoja::isProdutoQueZeraIcmsCredito("2"));
    EXPECT_FALSE(TNEGLoja::isProdutoQueZeraIcmsCredito("3"));
    // a code that is not a whole number is no product, on both engines
    for (const char* cod : {"um", "1x", "1.0", ""})
        EXPECT_FALSE(TNEGLoja::isProdutoQueZeraIcmsCredito(QString::fromLatin1(cod))) << cod;
    // Surrounding spaces are tolerated, unlike the malformed codes above.
    EXPECT_TRUE(TNEGLoja::isProdutoQueZeraIcmsCredito(" 1 "));

    sql("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, nrChvAcesso) VALUES "
        "('100', 5, 'C', 'CHAVE-5'), ('100', 6, 'C', 'CHAVE-6'), ('200', 5, 'F', 'X')");
    // Two people share document number 100, so the person code has to pick the right key.
    EXPECT_EQ(TNEGLoja::getChaveAcessoNotaEntrada("100", 6), "CHAVE-6");
    // This row does hold a key, 'X', but its status is 'F' rather than 'C', so the answer is
    // empty.
    EXPECT_EQ(TNEGLoja::getChaveAcessoNotaEntrada("200", 5), "");
    // The status works the other way round here: number 200 is taken by an 'F' document, while 100
    // exists only with status 'C' and does not count.
    EXPECT_TRUE(TNEGLoja::isNumeroPedidoUtilizado("200"));
    EXPECT_FALSE(TNEGLoja::isNumeroPedidoUtilizado("100"));
}

TEST_F(BdLojaConsultasTeste, estornoDevolveAsQuantidadesEReabreOPedido)
{
    pedidoCompra(30, {{1, 10.0}, {2, 4.0}, {3, 7.0}});
    pedidoCompra(31, {{1, 8.0}});
    // Covers two of the three products of order 30. Product 3 and order 31, which also contains
    // product 1, are there to show that nothing else is touched.
    documento("NF-1", "C", 30, {{1, 6.0}, {2, 1.5}});

    Transacao t(db());
    TNEGLoja::EstornaQtdChegouPedidoCompra("NF-1");
    t.commit();

    // Each line's quantity is taken off what had arrived: 10 - 6 = 4 and 4 - 1.5 = 2.5.
    EXPECT_DOUBLE_EQ(chegada(30, 1), 4.0);
    EXPECT_DOUBLE_EQ(chegada(30, 2), 2.5);
    EXPECT_DOUBLE_EQ(chegada(30, 3), 7.0);
    EXPECT_DOUBLE_EQ(chegada(31, 1), 8.0);
    EXPECT_EQ(flagPedido(30), "N");
    EXPECT_EQ(flagPedido(31), "S");
}

TEST_F(BdLojaConsultasTeste, estornoDeDocumentoEmOutraSituacaoNaoMudaNada)
{
    pedidoCompra(30, {{1, 10.0}});
    // Same shape as the successful reversal except for status 'F', so the status alone must stop
    // it. The unknown number below must likewise leave the order as it was.
    documento("NF-2", "F", 30, {{1, 6.0}});
    TNEGLoja::EstornaQtdChegouPedidoCompra("NF-2");
    TNEGLoja::EstornaQtdChegouPedidoCompra("NAO-EXISTE");
    EXPECT_DOUBLE_EQ(chegada(30, 1), 10.0);
    EXPECT_EQ(flagPedido(30), "S");
}

}  // namespace
