// The configuration and product rows and the widths that other statements
// rely on, without a database. Every table's columns against its
// transcription is TabelasLayout.DescritorTemExatamenteAsColunasDoLayout.
#include "schema/EsquemaBase.h"
#include "fixtures/Layouts.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

const Tabela* tabela(const QString& nome)
{
    static const QVector<Tabela> todas = EsquemaBase::tabelas();
    for (const Tabela& t : todas)
        if (t.nome.compare(nome, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

// What the descriptor lacks of a list of names.
QString faltam(const Tabela& t, const QStringList& nomes)
{
    QStringList f;
    for (const QString& n : nomes)
        if (!t.coluna(n)) f << n;
    return f.join(u' ');
}

TEST(Descritores, ConfiguracaoTemCadaColunaDoSeuLayout)
{
    const QStringList layout = layoutConfiguracao();
    ASSERT_EQ(layout.size(), 216);
    const Tabela* t = tabela(QStringLiteral("Configuracao"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(faltam(*t, layout), QString());
    EXPECT_EQ(t->colunas.size(), 216 + 5);  // its key, dsSenha1, AltCliente, tipoCampoDanf, cdCodFtp
    EXPECT_EQ(t->chavePrimaria, QStringList{QStringLiteral("cdConfiguracao")});
    // every column the configuration window loads and saves has the default
    // that window shows, or none; only the key is required
    for (const Coluna& c : t->colunas)
        EXPECT_EQ(c.obrigatoria, c.nome == QStringLiteral("cdConfiguracao")) << c.nome.toStdString();
}

TEST(Descritores, ProdutoTemSeuLayoutEAsColunasDosOutrosLeitores)
{
    const QStringList layout = layoutProduto();
    ASSERT_EQ(layout.size(), 99);
    const Tabela* t = tabela(QStringLiteral("Produto"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(faltam(*t, layout), QString());
    // Fator_Compra is part of the table, never added at run time; the four
    // "before" columns are written by the domain's product writes
    EXPECT_EQ(faltam(*t, {QStringLiteral("Fator_Compra"), QStringLiteral("nrMargem_V_Antes"),
                          QStringLiteral("nrMargem_A_Antes"), QStringLiteral("nrMarkup_V_Antes"),
                          QStringLiteral("nrMarkup_A_Antes")}),
              QString());
    EXPECT_EQ(t->chavePrimaria, QStringList{QStringLiteral("cdProduto")});
}

// Widths and types that statements of other tables, or other writers,
// rely on.
TEST(Descritores, LargurasETiposCombinados)
{
    const struct {
        const char* tabela;
        const char* coluna;
        TipoColuna tipo;
        int tamanho;
    } casos[] = {
        {"Senha", "dsSenha", TipoColuna::Texto, 128},      // an Argon2id string fits
        {"Permissao", "dsSenha", TipoColuna::Texto, 128},  // the same stored value keys the rows
        {"Permissao", "nrTag", TipoColuna::Inteiro, 0},
        {"Senha", "dsNome", TipoColuna::Texto, 10},
        {"Endereco", "dsComplemento", TipoColuna::Texto, 500},  // the customer window's complement
        {"Endereco", "nmLogradouro", TipoColuna::Texto, 100},   // as wide as the upgrade makes it
        {"PESSOA_ALT_SPED", "dsConteudoAnterior", TipoColuna::Texto, 500},
        {"Endereco", "cdMunicipio", TipoColuna::Texto, 10},     // municipality codes are text of digits
        {"Endereco", "cdCidade", TipoColuna::Texto, 10},
        {"Configuracao", "Codigo_Municipio", TipoColuna::Texto, 10},
        {"Contabilista", "COD_MUN", TipoColuna::Texto, 10},
        {"Configuracao", "campo_19", TipoColuna::Texto, 50},    // the login writes an identifier of 50
        {"Configuracao", "nrVersaoBanco", TipoColuna::Real, 0},  // as the version script adds it
        {"Configuracao", "LogoMarca", TipoColuna::Blob, 0},
        {"Configuracao", "cdServico", TipoColuna::Inteiro, 0},  // compared with product codes
        {"Produto", "vlPreco", TipoColuna::Moeda, 19},
        {"Produto", "Fator_Compra", TipoColuna::Texto, 12},
        {"Produto", "cdProduto", TipoColuna::Inteiro, 0},
        {"Pessoa", "cdPessoa", TipoColuna::Inteiro, 0},
    };
    for (const auto& c : casos) {
        const Tabela* t = tabela(QString::fromLatin1(c.tabela));
        ASSERT_NE(t, nullptr) << c.tabela;
        const Coluna* col = t->coluna(QString::fromLatin1(c.coluna));
        ASSERT_NE(col, nullptr) << c.tabela << "." << c.coluna;
        EXPECT_EQ(col->tipo, c.tipo) << c.tabela << "." << c.coluna;
        EXPECT_EQ(col->tamanho, c.tamanho) << c.tabela << "." << c.coluna;
    }
}

}  // namespace
