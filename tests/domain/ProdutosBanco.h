/*
 * Writes the table rows that make up a product, so that tests can prepare exactly the state they
 * want to read. novoProduto takes a NovoProduto whose defaults describe an ordinary active
 * product, and a test changes just the fields it is about. The rows that a product names by code,
 * such as tax rate, unit, group and subgroup, have their own helpers and are not created by
 * novoProduto. basico adds the tax rate and unit that the defaults name.
 */
#pragma once
#include "FornecedoresBanco.h"
#include "fixtures/IngredientesBanco.h"

#include <QVariant>

// A shop database with the rows a product is made of, written directly:
// tax rates, units, groups, classifications, the product with its promotion
// row, formulas and ingredients.
class ProdutosBanco : public FornecedoresBanco {
protected:
    struct NovoProduto {
        int cd = 0;
        QString nome = "PRODUTO";
        QString tipoItem = "00";
        QString ativo = "S";
        QString preco = "10.00";
        QString atacado = "8.00";
        double estoque = 5;
        int tipoComposicao = 0;
        // The QVariant fields can be left null, which stores NULL; the QString fields always store
        // a text, even if an empty one.
        QVariant unidade = "UN";
        QVariant grupo;
        QVariant subgrupo;
        QVariant fornecedor;
        QVariant fabricante;
        QString codTributacao = "T1";
        QVariant ipi;
        QString impressora = "C";
        QString cst = "000";
        QString codigoBarras;
        QVariant codPedidoOnline;
        // False leaves the product with no promotion row at all, which is a different case from a
        // row with promocao "N".
        bool comPromocao = true;       // its ItePromocao row
        QString promocao = "N";        // ItePromocao.dsPromocao
        QString precoPromocao = "0";
        QString atacadoPromocao = "0";
    };

    // An unset QVariant carries no type. These two replace it with a null of the column's type,
    // integer or text, and pass other values through.
    static QVariant nuloInt(const QVariant& v) { return v.isNull() ? QVariant(QMetaType::fromType<int>()) : v; }
    static QVariant nuloTexto(const QVariant& v) { return v.isNull() ? QVariant(QMetaType::fromType<QString>()) : v; }

    void novoProduto(const NovoProduto& p)
    {
        // Some fields land in columns with other names: fornecedor in cdPessoa, fabricante in
        // cdPessoa_1 and codigoBarras in cdFabricante. Each price is written twice, to its own
        // column and to the matching Novo column, so both start equal.
        Consulta(db())
            .sql("INSERT INTO Produto (cdProduto, nmProduto, dsTIPO_ITEM, dsAtivo, vlPreco, vlAtacado, vlPrecoNovo, "
                 "vlAtacadoNovo, nrQtdReal, tipoComposicao, dsUnidade, cdGrupo, cdSubGrupo, cdPessoa, cdPessoa_1, "
                 "dsCodTributacao, cdIPI, impressoraComanda, dsSituacaoTributaria, cdFabricante, codPedidoOnline) "
                 "VALUES (:c, :n, :t, :a, :p, :at, :p2, :at2, :e, :tc, :u, :g, :s, :f, :fb, :ct, :ipi, :imp, :cst, :cb, :po)")
            .bind(":c", p.cd)
            .bind(":n", p.nome)
            .bind(":t", p.tipoItem)
            .bind(":a", p.ativo)
            .bind(":p", Moeda::deTexto(p.preco))
            .bind(":at", Moeda::deTexto(p.atacado))
            .bind(":p2", Moeda::deTexto(p.preco))
            .bind(":at2", Moeda::deTexto(p.atacado))
            .bind(":e", p.estoque)
            .bind(":tc", p.tipoComposicao)
            .bind(":u", nuloTexto(p.unidade))
            .bind(":g", nuloInt(p.grupo))
            .bind(":s", nuloInt(p.subgrupo))
            .bind(":f", nuloInt(p.fornecedor))
            .bind(":fb", nuloInt(p.fabricante))
            .bind(":ct", p.codTributacao)
            .bind(":ipi", nuloTexto(p.ipi))
            .bind(":imp", p.impressora)
            .bind(":cst", p.cst)
            .bind(":cb", p.codigoBarras)
            .bind(":po", nuloInt(p.codPedidoOnline))
            .exec();
        // Comes after the product's insert, so the promotion row refers to a product that is
        // already there.
        if (p.comPromocao) promocao(p.cd, p.promocao, p.precoPromocao, p.atacadoPromocao);
    }
    // novoProduto gives no dates, so its promotion rows have neither start nor end. A test that
    // needs a period sets comPromocao to false and calls this itself, which avoids a second row
    // for the product.
    void promocao(int cd, const QString& ligada, const QString& preco, const QString& atacado,
                  const QDate& inicio = {}, const QDate& fim = {})
    {
        Consulta q(db());
        q.sql("INSERT INTO ItePromocao (cdProduto, dsPromocao, vlPreco, vlAtacado, dtInicio, dtFim) "
              "VALUES (:c, :d, :p, :a, :i, :f)")
            .bind(":c", cd)
            .bind(":d", ligada)
            .bind(":p", Moeda::deTexto(preco))
            .bind(":a", Moeda::deTexto(atacado));
        // An invalid QDate, the default, is stored as NULL; each end of the period is decided
        // separately, so a promotion may have only one of them.
        if (inicio.isValid()) q.bind(":i", inicio); else q.bindNulo(":i");
        if (fim.isValid()) q.bind(":f", fim); else q.bindNulo(":f");
        q.exec();
    }
    void aliquota(const QString& cod, double valor, double reducao = 0, const QString& flag = "N")
    {
        Consulta(db())
            .sql("INSERT INTO Aliquotas (DSCODTRIBUTACAO, VLVALOR, NRREDUCAO, DSFLAG) VALUES (:c, :v, :r, :f)")
            .bind(":c", cod)
            .bind(":v", valor)
            .bind(":r", reducao)
            .bind(":f", flag)
            .exec();
    }
    // A product refers to this row through NovoProduto's ipi, which is null unless a test sets it.
    void aliquotaIPI(const QString& cod, double valor)
    {
        Consulta(db())
            .sql("INSERT INTO AliquotasIPI (DSCODTRIBUTACAO, vlValor) VALUES (:c, :v)")
            .bind(":c", cod)
            .bind(":v", valor)
            .exec();
    }
    void unidade(const QString& cod, bool fracionado)
    {
        // The code also serves as the description, as :c appears twice, and numero is 1 for every
        // unit.
        Consulta(db())
            .sql("INSERT INTO Unidade (dsUnidade, dsDescricaoUnidade, Fracionado, numero) VALUES (:c, :c, :f, 1)")
            .bind(":c", cod)
            .bind(":f", fracionado)
            .exec();
    }
    void grupo(int cd, const QString& nome)
    {
        Consulta(db()).sql("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (:c, :n)").bind(":c", cd).bind(":n", nome).exec();
    }
    // cdGrupo is the code of the group the subgroup belongs to, so a test that needs both calls
    // grupo first.
    void subgrupo(int cd, const QString& nome, int cdGrupo)
    {
        Consulta(db())
            .sql("INSERT INTO SubGrupo (cdSubGrupo, nmSubGrupo, cdGrupo) VALUES (:c, :n, :g)")
            .bind(":c", cd)
            .bind(":n", nome)
            .bind(":g", cdGrupo)
            .exec();
    }
    void formula(int cd, int componente, double quantidade)
    {
        // One row per component: cd is the product being made and componente the product it uses.
        // formula(30, 31, 0.5) says that 30 takes half a unit of 31.
        Consulta(db())
            .sql("INSERT INTO Formula (cdProduto, cdProdFormula, nrQtd) VALUES (:c, :f, :q)")
            .bind(":c", cd)
            .bind(":f", componente)
            .bind(":q", quantidade)
            .exec();
    }
    // Links the product to a new ingredient of a new group: a link needs both.
    void ingrediente(int cd)
    {
        // The group comes first because the ingredient needs its code, and the ingredient before
        // the link for the same reason. The local variable hides the grupo method within this
        // function.
        const int grupo = IngredientesBanco::grupo(db(), "GRUPO");
        IngredientesBanco::liga(db(), cd, IngredientesBanco::ingrediente(db(), "INGREDIENTE", grupo));
    }
    void configuracao(const QString& flagEmpresa)
    {
        // The row's code is fixed at 1, so this is meant to run once per database; PrevendasBanco
        // already does it in SetUp.
        Consulta(db())
            .sql("INSERT INTO Configuracao (cdConfiguracao, campo_19) VALUES (1, :f)")
            .bind(":f", flagEmpresa)
            .exec();
    }
    // The tax rate and unit most products of these tests use.
    void basico()
    {
        // The rate is 18 with a reduction of 10, and the unit accepts fractions; tests that
        // compute tax or sell part of a unit depend on these values.
        aliquota("T1", 18, 10);
        unidade("UN", true);
    }
};
