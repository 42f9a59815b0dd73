// The table descriptors against their layouts, without a database.
#include "platform/Tabela.h"
#include "schema/EsquemaBase.h"
#include "fixtures/Layouts.h"
#include "schema/Tabelas.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

const Tabela* acha(const QVector<Tabela>& todas, const QString& nome)
{
    for (const Tabela& t : todas)
        if (t.nome.compare(nome, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

QSet<QString> minusculas(const QStringList& nomes)
{
    QSet<QString> s;
    for (const QString& n : nomes) s.insert(n.toLower());
    return s;
}

QStringList nomes(const Tabela& t)
{
    QStringList out;
    for (const Coluna& c : t.colunas) out << c.nome;
    return out;
}

QString lista(QSet<QString> s)
{
    QStringList l(s.begin(), s.end());
    l.sort();
    return l.join(u' ');
}

TEST(TabelasLayout, DescritorTemExatamenteAsColunasDoLayout)
{
    const QVector<Tabela> todas = EsquemaBase::tabelas();
    const QVector<Layout> layouts = layoutsNucleoDominioPedidos() + layoutsRetaguarda();
    EXPECT_EQ(layouts.size(), todas.size()) << "cada tabela tem sua transcrição";
    for (const Layout& l : layouts) {
        const Tabela* t = acha(todas, l.tabela);
        ASSERT_NE(t, nullptr) << l.tabela.toStdString();
        const QSet<QString> esperadas = minusculas(l.colunas), declaradas = minusculas(nomes(*t));
        EXPECT_EQ(esperadas.size(), l.colunas.size()) << l.tabela.toStdString() << ": coluna repetida na transcrição";
        EXPECT_EQ(lista(esperadas - declaradas), QString()) << l.tabela.toStdString() << ": faltam";
        EXPECT_EQ(lista(declaradas - esperadas), QString()) << l.tabela.toStdString() << ": sobram";
    }
}

TEST(TabelasLayout, CadaTabelaDeclaradaUmaVezEComChavesValidas)
{
    QSet<QString> tabelas, indices;
    for (const Tabela& t : EsquemaBase::tabelas()) {
        const std::string nome = t.nome.toStdString();
        EXPECT_FALSE(tabelas.contains(t.nome.toLower())) << nome << " declarada duas vezes";
        tabelas.insert(t.nome.toLower());
        const QSet<QString> cols = minusculas(nomes(t));
        EXPECT_EQ(cols.size(), t.colunas.size()) << nome << ": coluna repetida";
        int identidades = 0;
        for (const Coluna& c : t.colunas) identidades += c.tipo == TipoColuna::Identidade;
        EXPECT_LE(identidades, 1) << nome;
        EXPECT_FALSE(identidades == 1 && !t.chavePrimaria.isEmpty()) << nome << ": identidade e outra chave";
        for (const QString& c : t.chavePrimaria) EXPECT_TRUE(cols.contains(c.toLower())) << nome << "." << c.toStdString();
        for (const Indice& i : t.indices) {
            EXPECT_FALSE(indices.contains(i.nome.toLower())) << i.nome.toStdString() << " repetido";
            indices.insert(i.nome.toLower());
            for (const QString& c : i.colunas) EXPECT_TRUE(cols.contains(c.toLower())) << i.nome.toStdString();
        }
    }
}

// The start-up upgrade creates six tables and adds two columns with their
// foreign keys; declaring any of them here would make its guard skip the key.
TEST(TabelasLayout, ScriptsCriamOQueLhesCabe)
{
    const QVector<Tabela> todas = EsquemaBase::tabelas();
    for (const char* t : {"BAIRRO", "IteAcompanhamento", "AndamentoPedido", "tipoEmbalagem", "Mesa", "Comanda"})
        EXPECT_EQ(acha(todas, QString::fromLatin1(t)), nullptr) << t;
    EXPECT_EQ(acha(todas, QStringLiteral("Orcamento"))->coluna(QStringLiteral("cdMesa")), nullptr);
    EXPECT_EQ(acha(todas, QStringLiteral("IteOrcamento"))->coluna(QStringLiteral("cdTipoEmbalagem")), nullptr);
}

// The self-update inserts into ProgramasCorvane without a column list.
TEST(TabelasLayout, ProgramasCorvaneNaOrdemDoInsert)
{
    const Tabela* t = acha(EsquemaBase::tabelas(), QStringLiteral("ProgramasCorvane"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(nomes(*t), (QStringList{QStringLiteral("cdSistema"), QStringLiteral("nrVersao"), QStringLiteral("dsBinary"),
                                      QStringLiteral("Flag")}));
    EXPECT_EQ(t->chavePrimaria, QStringList{QStringLiteral("cdSistema")});
}

TEST(TabelasLayout, TiposDosLayouts)
{
    struct Caso {
        const char* tabela;
        const char* coluna;
        TipoColuna tipo;
        int tamanho;
    };
    const Caso casos[] = {
        {"LogEventos", "dsEvento", TipoColuna::Texto, 50},      {"LogEventos", "dsLancamento", TipoColuna::Texto, 12},
        {"LogEventos", "idLogEventos", TipoColuna::Identidade, 0}, {"Mensagem", "dsAlteracao", TipoColuna::Texto, 5000},
        {"MensagemUsuarios", "lido", TipoColuna::Bit, 0},       {"ProgramasCorvane", "dsBinary", TipoColuna::Blob, 0},
        {"Municipio", "CDMUNICIPIO", TipoColuna::Texto, 10},    {"EnderecoEntrega", "cdMunicipio", TipoColuna::Texto, 10},
        {"Lancto", "Codigo_Municipio", TipoColuna::Texto, 10},  {"Orcamento", "dtEmissao", TipoColuna::Data, 0},
        {"Orcamento", "hrHora", TipoColuna::DataHora, 0},       {"Orcamento", "vlValor", TipoColuna::Moeda, 19},
        {"Orcamento", "dsSolicitante", TipoColuna::Texto, 40},  {"Orcamento", "SolicitouConta", TipoColuna::Bit, 0},
        {"IteOrcamento", "dsServico", TipoColuna::Texto, 150},  {"IteOrcamento", "dsMetragem", TipoColuna::Texto, 10},
        {"IteOrcamento", "observacao", TipoColuna::Texto, 200}, {"Caixa", "cdCaixa", TipoColuna::Identidade, 0},
        {"Caixa", "dtData", TipoColuna::Data, 0},               {"Recibo", "idRecibo", TipoColuna::Identidade, 0},
        {"HoraEntrega", "hrInicial", TipoColuna::Hora, 0},      {"Ingrediente", "dsIngrediente", TipoColuna::Texto, 20},
        {"GrupoIngrediente", "nmNome", TipoColuna::Texto, 30},  {"TamanhoPizza", "dsDescricao", TipoColuna::Texto, 50},
        {"IteTamanhoPizza", "vlTamanhoPreco", TipoColuna::Decimal, 10}, {"Fator", "vlFator", TipoColuna::Moeda, 19},
        {"Boleto", "docsSelecionados", TipoColuna::Texto, 200}, {"EnderecoEntrega", "dsComplemento", TipoColuna::Texto, 500},
    };
    const QVector<Tabela> todas = EsquemaBase::tabelas();
    for (const Caso& c : casos) {
        const Tabela* t = acha(todas, QString::fromLatin1(c.tabela));
        ASSERT_NE(t, nullptr) << c.tabela;
        const Coluna* col = t->coluna(QString::fromLatin1(c.coluna));
        ASSERT_NE(col, nullptr) << c.tabela << "." << c.coluna;
        EXPECT_EQ(col->tipo, c.tipo) << c.tabela << "." << c.coluna;
        EXPECT_EQ(col->tamanho, c.tamanho) << c.tabela << "." << c.coluna;
    }
}

TEST(TabelasLayout, ChavesDeclaradas)
{
    struct Caso {
        const char* tabela;
        QStringList chave;
    };
    const Caso casos[] = {
        {"Orcamento", {QStringLiteral("nrOrcamento")}},
        {"IteOrcamento", {QStringLiteral("nrOrcamento"), QStringLiteral("cdIteLcto")}},
        {"Lancto", {QStringLiteral("dsLancamento"), QStringLiteral("dsStatus"), QStringLiteral("cdPessoa")}},
        {"Banco", {QStringLiteral("cdBanco"), QStringLiteral("ContaCorrente")}},
        {"IteTamanhoPizza", {QStringLiteral("cdProduto"), QStringLiteral("cdTamanhoPizza")}},
        {"Sequencial", {QStringLiteral("cdCodigo")}},
        {"alteracaoPreco", {QStringLiteral("cdProduto")}},
        {"EnderecoEntrega", {QStringLiteral("cdPessoa")}},
    };
    const QVector<Tabela> todas = EsquemaBase::tabelas();
    for (const Caso& c : casos) {
        const Tabela* t = acha(todas, QString::fromLatin1(c.tabela));
        ASSERT_NE(t, nullptr) << c.tabela;
        EXPECT_EQ(t->chavePrimaria, c.chave) << c.tabela;
    }
}

// Only SIMILAR, of all the names of the shop database, is a word PostgreSQL
// reserves; a new one would need the same care in every statement that names it.
TEST(TabelasLayout, UnicoNomeReservadoESimilar)
{
    QStringList reservados;
    for (const Tabela& t : EsquemaBase::tabelas()) {
        if (Ddl::reservada(t.nome)) reservados << t.nome;
        for (const Coluna& c : t.colunas)
            if (Ddl::reservada(c.nome)) reservados << t.nome + u'.' + c.nome;
    }
    EXPECT_EQ(reservados, QStringList{QStringLiteral("SIMILAR")});
}

TEST(Ddl, NomesReservadosEntreAspasEmMinusculas)
{
    const struct {
        const char* nome;
        const char* esperado;
    } casos[] = {{"SIMILAR", "\"similar\""}, {"User", "\"user\""}, {"Orcamento", "Orcamento"},
                 {"data", "data"},           {"Valor", "Valor"},   {"order", "\"order\""}};
    for (const auto& c : casos)
        EXPECT_EQ(Ddl::identificador(QString::fromLatin1(c.nome)), QString::fromLatin1(c.esperado)) << c.nome;

    const Tabela t{QStringLiteral("SIMILAR"),
                   {Col::inteiro(QStringLiteral("CDPRODUTO"), true), Col::inteiro(QStringLiteral("user"))},
                   {QStringLiteral("CDPRODUTO")},
                   {},
                   {Indice{QStringLiteral("IX_SIMILAR_USER"), {QStringLiteral("user")}, false}}};
    const QStringList sql = Ddl::criar(t, Motor::PostgreSQL);
    ASSERT_EQ(sql.size(), 2);
    EXPECT_TRUE(sql[0].startsWith(QStringLiteral("CREATE TABLE \"similar\" (")));
    EXPECT_TRUE(sql[0].contains(QStringLiteral("\"user\" INTEGER")));
    EXPECT_EQ(sql[1], QStringLiteral("CREATE INDEX IX_SIMILAR_USER ON \"similar\" (\"user\")"));
}

}  // namespace
