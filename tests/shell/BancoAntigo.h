#pragma once
// A shop database as it was before the start-up upgrade, and the fixture
// that runs the upgrade on it.
#include "fixtures/BancoTeste.h"
#include "platform/Consulta.h"
#include "platform/Esquema.h"
#include "platform/Tabela.h"
#include "shell/AtualizaBanco.h"

#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <QVector>

inline QString s(const char* t) { return QString::fromLatin1(t); }

// The shop database as it was before orders, deliveries and tables came
// along: the tables the upgrade extends, without any column it adds.
inline QVector<Tabela> layoutAntigo(bool comMunicipio)
{
    QVector<Tabela> t;
    if (comMunicipio)
        t << Tabela{s("Municipio"), {Col::texto(s("CDMUNICIPIO"), 10, true), Col::texto(s("DSMUNICIPIO"), 60)}, {s("CDMUNICIPIO")}};
    t << Tabela{s("Regiao"), {Col::inteiro(s("cdRegiao"), true), Col::texto(s("dsRegiao"), 30)}, {s("cdRegiao")}}
      << Tabela{s("Produto"), {Col::inteiro(s("cdProduto"), true), Col::texto(s("nmProduto"), 100)}, {s("cdProduto")}}
      << Tabela{s("Orcamento"),
                {Col::inteiro(s("nrOrcamento"), true), Col::inteiro(s("cdCliente")), Col::data(s("dtEmissao")),
                 Col::moeda(s("vlValor")), Col::texto(s("dsImpresso"), 1)},
                {s("nrOrcamento")}}
      << Tabela{s("IteOrcamento"),
                {Col::inteiro(s("nrOrcamento"), true), Col::inteiro(s("cdIteLcto"), true), Col::inteiro(s("cdProduto")),
                 Col::moeda(s("vlPreco"))},
                {s("nrOrcamento"), s("cdIteLcto")}}
      << Tabela{s("Endereco"),
                {Col::inteiro(s("cdPessoa"), true), Col::inteiro(s("cdEndereco"), true), Col::texto(s("nmLogradouro"), 60),
                 Col::texto(s("dsComplemento"), 40)},
                {s("cdPessoa"), s("cdEndereco")}}
      << Tabela{s("Configuracao"), {Col::inteiro(s("cdConfiguracao"), true)}, {s("cdConfiguracao")}};
    return t;
}

inline void criaTabelas(const QSqlDatabase& db, const QVector<Tabela>& tabelas)
{
    for (const Tabela& t : tabelas)
        if (!Esquema::tabelaExiste(db, t.nome))
            for (const QString& sql : Ddl::criar(t, Conexoes::motor(db))) executa(db, sql);
}

// Tables as a shop's older program made them: on SQLite without the CHECK
// that now holds a text to its width.
inline void criaTabelasAntigas(const QSqlDatabase& db, const QVector<Tabela>& tabelas)
{
    static const QRegularExpression largura(QStringLiteral(" CONSTRAINT \"[^\"]*\" CHECK \\(length\\([^)]*\\) <= \\d+\\)"));
    for (const Tabela& t : tabelas)
        if (!Esquema::tabelaExiste(db, t.nome))
            for (const QString& sql : Ddl::criar(t, Conexoes::motor(db))) executa(db, QString(sql).remove(largura));
}

// The tables the upgrade creates, each with every column it ends with.
inline const QMap<QString, QStringList>& tabelasCriadas()
{
    static const QMap<QString, QStringList> m{
        {s("bairro"), {s("cdbairro"), s("dsbairro"), s("vltaxa"), s("cdmunicipio"), s("cdregiao")}},
        {s("iteacompanhamento"),
         {s("cditeacomp"), s("nrorcamento"), s("cdproduto"), s("cdprodacomp"), s("nrqtd"), s("vlvalor"), s("cditelcto"),
          s("observacao")}},
        {s("andamentopedido"),
         {s("cdandamentopedido"), s("nrorcamento"), s("cdmotoboy"), s("dsstatus"), s("hrsaida"), s("hrchegada"),
          s("dtdatapedido"), s("dsentregaresidencia"), s("dtfinalizacao"), s("dtultimaalteracao")}},
        {s("tipoembalagem"), {s("cdtipoembalagem"), s("dstipoembalagem"), s("qtdacompanhamentos")}},
        {s("mesa"), {s("cdmesa"), s("dsmesa"), s("emuso")}},
        {s("comanda"), {s("nrorcamento"), s("nrcomanda"), s("finalizada"), s("orcamentoprincipal")}},
    };
    return m;
}

// The columns the upgrade adds to the tables the shop database brings.
inline const QMap<QString, QStringList>& colunasAdicionadas()
{
    static const QMap<QString, QStringList> m{
        {s("endereco"), {s("cdbairro")}},
        {s("orcamento"),
         {s("vltaxaentrega"), s("nrorcamentodia"), s("cdmesa"), s("solicitouconta"), s("vlservico"), s("cdgarcom"),
          s("dssolicitante")}},
        {s("iteorcamento"), {s("cdtipoembalagem"), s("dsservico"), s("dsmetragem"), s("cdgarcom"), s("impresso")}},
        {s("configuracao"), {s("cobrarservico"), s("imprimirpedido"), s("perguntarimprimirpedido"), s("nrversaobanco")}},
    };
    return m;
}

inline int contaLinhas(const QSqlDatabase& db, const QString& sqlContagem)
{
    Consulta q(db);
    return q.sql(sqlContagem).execEscalar().toInt();
}

class BdAtualizaBanco : public BancoTeste {
protected:
    // Both start-up steps, as the frame window runs them; bodies run.
    int atualiza()
    {
        return AtualizaBanco::AtualizaEstruturaBanco(db()) + AtualizaBanco::AtualizaVersaoBanco(db());
    }

    // Every table and its columns, for comparing two databases.
    QMap<QString, QStringList> retrato()
    {
        QMap<QString, QStringList> r;
        for (const QString& t : Esquema::tabelas(db())) r.insert(t, Esquema::colunas(db(), t));
        return r;
    }

    void apagaTudo()
    {
        const bool sqlite = motor() == Motor::SQLite;
        if (sqlite) executa(db(), s("PRAGMA foreign_keys = OFF"));
        for (const QString& t : Esquema::tabelas(db()))
            executa(db(), QStringLiteral("DROP TABLE ") + Ddl::identificador(t) + (sqlite ? QString() : s(" CASCADE")));
        if (sqlite) executa(db(), s("PRAGMA foreign_keys = ON"));
    }
};
