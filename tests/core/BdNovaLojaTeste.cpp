// A new shop made from an empty database, on SQLite and on PostgreSQL.
#include "core/NovaLoja.h"
#include "core/Senhas.h"
#include "fixtures/BancoTeste.h"
#include "fixtures/Layouts.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"
#include "platform/Esquema.h"
#include "schema/CatalogoPermissoes.h"
#include "schema/EsquemaBase.h"

#include <QMap>
#include <QSet>
#include <gtest/gtest.h>

namespace {

const QString kSenha = QStringLiteral("Pz9#k2");

// The inventory of the shop's tables, less the six the start-up upgrade
// creates (BAIRRO, IteAcompanhamento, AndamentoPedido, tipoEmbalagem, Mesa,
// Comanda).
const char* const kInventario =
    "AbreCupom CFOP Diversos ite_Inventario itemRemarcacao itePedComp LogEventos Mensagem MensagemUsuarios "
    "Municipio pedidoCompra ProgramasCorvane remarcacao SIMILAR TpLancto "
    "Aliquotas AliquotasIPI alteracaoPreco Banco Boleto Cartao ClFiscal EnderecoEntrega Fator LivroPedido "
    "LocalEntrega Premio ProdutoAlteracoes Profissional SINCRONIZACliente SINCRONIZAPRODUTO TB_CEST TB_PIS "
    "TipoValorPremio TpCliente UsoPontos VendasPerdidas "
    "Caixa Estado GrupoIngrediente HoraEntrega Ingrediente IngredienteProduto IngredientesSelecionados IteLcto "
    "IteOrcamento IteRecibo IteTamanhoPizza Lancto MemoOrcamento MovConta Orcamento Parcela Recibo Sequencial "
    "TamanhoPizza "
    "admCartao Cheque Conta Filial tb_TaxaCartaoParcelado tb_TaxaCartaoParceladoADM Tp_Cobranca "
    "MovCaixa ResumoCaixa "
    "CNAE CodigoST Configuracao Contabilista Permissao reducaoz_R1 Senha SequencialNFC tb_Cofins xml_emitidos "
    "Cargo Chamado Cliente Endereco Fornecedor Funcionario Grupo itePreco Objeto P_Fisica P_Juridica Pessoa "
    "PESSOA_ALT_SPED Regiao Setor SubGrupo Telefone Unidade "
    "ClServico CodAdicional CodigoStIPI COMPLEMENTOORCAMENTO Concorrente FCI Formula iteFilialProduto IteLote "
    "ItePrecoConcorrente ItePromocao PARCELAORCAMENTO Produto PRODUTO_ALT_SPED Produto_TipoCli reducaoz_r5 "
    "SincronizaProdutos";

class BdNovaLoja : public BancoTeste {
protected:
    int conta(const QString& sql) { return Consulta(db()).sql(sql).execEscalar().toInt(); }
};

TEST_F(BdNovaLoja, CriaTodasAsTabelasDaBase)
{
    ASSERT_TRUE(bancoVazio(db()));
    criaNovaLoja(db(), kSenha);
    EXPECT_FALSE(bancoVazio(db()));

    const QStringList inventario = QString::fromLatin1(kInventario).split(u' ', Qt::SkipEmptyParts);
    ASSERT_EQ(inventario.size(), 110);
    QStringList criadas = Esquema::tabelas(db());
    for (const QString& t : inventario) EXPECT_TRUE(criadas.removeOne(t.toLower())) << t.toStdString();
    EXPECT_EQ(criadas, QStringList()) << "tabelas fora do inventário";

    // every column of each table's layout, and those other Parts add
    const QVector<Layout> layouts = layoutsNucleoDominioPedidos() + layoutsRetaguarda();
    EXPECT_EQ(layouts.size(), inventario.size());
    for (const Layout& l : layouts) {
        const QStringList colunas = Esquema::colunas(db(), l.tabela);
        for (const QString& c : l.colunas)
            EXPECT_TRUE(colunas.contains(c.toLower())) << l.tabela.toStdString() << "." << c.toStdString();
    }

    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Configuracao WHERE cdConfiguracao = 1")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Configuracao")), 1);
    // the row reads as the configuration window shows a new one
    Consulta c(db());
    c.sql(QStringLiteral("SELECT Campo_10, boAtacarejo FROM Configuracao")).exec();
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.texto(QStringLiteral("Campo_10")), QStringLiteral("N"));
    EXPECT_TRUE(c.bit(QStringLiteral("boAtacarejo")));
    EXPECT_EQ(conta(QStringLiteral("SELECT nrPedidos FROM Sequencial WHERE cdCodigo = 1")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Sequencial")), 1);
}

// ADM logs in as the login does it: its rows found by name, the typed
// password checked by the shared verifier against the stored value, and the
// permission rows read under the name and that stored value.
TEST_F(BdNovaLoja, AdmEntraComTodosOsDireitosDoCatalogo)
{
    criaNovaLoja(db(), kSenha);

    Consulta s(db());
    s.sql(QStringLiteral("SELECT S.dsSenha, S.cdPessoa FROM Senha S INNER JOIN Permissao P ON S.dsNome = P.dsNome "
                         "WHERE P.dsNome = :nome"))
        .bind(QStringLiteral(":nome"), QStringLiteral("ADM"))
        .exec();
    ASSERT_TRUE(s.next());
    const QString armazenada = s.texto(QStringLiteral("dsSenha"));
    EXPECT_NE(armazenada, kSenha);
    EXPECT_TRUE(ehHashSenha(armazenada));
    EXPECT_TRUE(verificaSenha(kSenha, armazenada));
    EXPECT_FALSE(verificaSenha(QStringLiteral("Pz9#k3"), armazenada));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Senha")), 1);

    QMap<int, Direitos> gravados;  // tag -> rights found in its row
    Consulta p(db());
    p.sql(QStringLiteral("SELECT * FROM Permissao WHERE dsNome = :nome AND dsSenha = :senha"))
        .bind(QStringLiteral(":nome"), QStringLiteral("ADM"))
        .bind(QStringLiteral(":senha"), armazenada)
        .exec();
    while (p.next()) {
        const int tag = p.inteiro(QStringLiteral("nrTag"));
        EXPECT_FALSE(gravados.contains(tag)) << "tag repetida " << tag;
        Direitos achados;
        for (const InfoDireito& d : direitosPermissao()) {
            const QVariant v = p.valor(d.coluna);
            if (v.isNull()) continue;
            EXPECT_EQ(v.toString(), QStringLiteral("X")) << tag << " " << d.coluna.toStdString();
            achados |= d.direito;
        }
        gravados.insert(tag, achados);
    }
    const QVector<ItemPermissao>& catalogo = catalogoPermissoes();
    ASSERT_EQ(catalogo.size(), 201);
    EXPECT_EQ(gravados.size(), 201);
    for (const ItemPermissao& item : catalogo) {
        ASSERT_TRUE(gravados.contains(item.nrTag)) << item.nrTag;
        const Direitos g = gravados.value(item.nrTag);
        EXPECT_TRUE(g.testFlag(Direito::Visualizar)) << item.nrTag;
        EXPECT_EQ(g & item.oferece, item.oferece) << "tag " << item.nrTag << ": falta direito oferecido";
        EXPECT_EQ(g, item.oferece | item.fixos) << "tag " << item.nrTag;
    }
    // a few items as the catalogue lists them, with the rights other windows ask for
    const struct {
        int tag;
        const char* letras;
    } casos[] = {{11, "VNAEI"}, {32, "VAI"}, {25, "VNAEIB"}, {802, "VA"}, {51, "V"},
                 {616, "VNAEIB"}, {725, "VI"}, {831, "VA"}, {118, "VNAE"}, {20, "VNAEI"}};
    for (const auto& c : casos) EXPECT_EQ(gravados.value(c.tag), direitosDeLetras(QString::fromLatin1(c.letras))) << c.tag;
}

// A failure half-way, here the last table of the schema refused by the
// engine, leaves the database as empty as it was; a new attempt then works.
TEST_F(BdNovaLoja, FalhaNaUltimaTabelaNaoDeixaNada)
{
    QVector<Tabela> tabelas = EsquemaBase::tabelas();
    tabelas << Tabela{QStringLiteral("ZFalha"),
                      {Col::inteiro(QStringLiteral("cdFalha")), Col::inteiro(QStringLiteral("cdFalha"))}};
    try {
        criaNovaLoja(db(), kSenha, tabelas);
        FAIL() << "a tabela com coluna repetida deveria falhar";
    } catch (const Erro& e) {
        EXPECT_FALSE(e.texto().isEmpty());
    }
    EXPECT_EQ(Esquema::tabelas(db()), QStringList());
    EXPECT_TRUE(bancoVazio(db()));

    criaNovaLoja(db(), kSenha);
    EXPECT_EQ(Esquema::tabelas(db()).size(), EsquemaBase::tabelas().size());
}

TEST_F(BdNovaLoja, SoCriaEmBancoVazioEComSenha)
{
    EXPECT_THROW(criaNovaLoja(db(), QString()), Erro);
    EXPECT_TRUE(bancoVazio(db()));

    executa(db(), QStringLiteral("CREATE TABLE Alheia (cd INTEGER)"));
    EXPECT_FALSE(bancoVazio(db()));
    EXPECT_THROW(criaNovaLoja(db(), kSenha), Erro);
    EXPECT_EQ(Esquema::tabelas(db()), QStringList{QStringLiteral("alheia")});
}

}  // namespace
