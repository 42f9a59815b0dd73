#include "schema/EsquemaBase.h"

#include "platform/Consulta.h"
#include "platform/Erros.h"
#include "platform/Esquema.h"
#include "schema/ConsultaEstoque.h"
#include "schema/Tabelas.h"
#include "schema/ViewMontagemProdutos.h"

#include <QHash>
#include <QSet>

namespace EsquemaBase {

QVector<Tabela> tabelas()
{
    QVector<Tabela> todas;
    for (auto f : {tabelasNucleo, tabelasDominio, tabelasPedidos, tabelasPagamento, tabelasCaixa,
                   tabelasAdmin, tabelasCadastros, tabelasProdutos})
        todas += f();
    return todas;
}

namespace {

// Tables in an order where every foreign key points at a table made before it.
QVector<Tabela> emOrdemDeChaves(const QVector<Tabela>& todas)
{
    QHash<QString, int> indice;
    for (int i = 0; i < todas.size(); ++i) indice.insert(todas[i].nome.toLower(), i);
    QVector<Tabela> ordem;
    QSet<int> feitas, visitando;
    std::function<void(int)> visita = [&](int i) {
        if (feitas.contains(i)) return;
        if (visitando.contains(i))
            throw Erro(QStringLiteral("Chaves estrangeiras em ciclo na tabela %1.").arg(todas[i].nome));
        visitando.insert(i);
        for (const ChaveEstrangeira& fk : todas[i].estrangeiras) {
            const int alvo = indice.value(fk.tabela.toLower(), -1);
            if (alvo >= 0 && alvo != i) visita(alvo);
        }
        visitando.remove(i);
        feitas.insert(i);
        ordem.append(todas[i]);
    };
    for (int i = 0; i < todas.size(); ++i) visita(i);
    return ordem;
}

}  // namespace

void cria(const QSqlDatabase& db) { cria(db, tabelas()); }

void cria(const QSqlDatabase& db, const QVector<Tabela>& lista)
{
    const Motor m = Conexoes::motor(db);
    const QStringList existentes = Esquema::tabelas(db);
    QStringList comandos;
    for (const Tabela& t : emOrdemDeChaves(lista))
        if (!existentes.contains(t.nome.toLower())) comandos += Ddl::criar(t, m);
    // A new shop's few hundred statements travel to a server as one batch:
    // one round trip instead of one each. SQLite's driver runs only the first
    // statement of a text, and costs no trip.
    if (m == Motor::PostgreSQL) {
        if (!comandos.isEmpty()) executa(db, comandos.join(QStringLiteral(";\n")));
    } else {
        for (const QString& sql : std::as_const(comandos)) executa(db, sql);
    }
    ConsultaEstoque::cria(db);
    ViewMontagemProdutos::cria(db);
}

}  // namespace EsquemaBase
