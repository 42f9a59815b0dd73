#pragma once
#include "LojaBanco.h"
#include "domain/NEGLoja.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <algorithm>

// A shop database for the store's report queries: rows written directly,
// column by column, and the rows a report query answers read back.
class RelatoriosLojaBanco : public LojaBanco {
protected:
    using Valores = QList<QPair<QString, QVariant>>;

    // One row of `tabela` with the named columns (names written in the
    // tests). Dates and date-times travel as the program binds them.
    void insere(const QString& tabela, const Valores& valores)
    {
        QStringList colunas, nomes;
        for (const auto& v : valores) {
            colunas << v.first;
            nomes << QStringLiteral(":") + v.first;
        }
        Consulta q(db());
        q.sql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, colunas.join(u','), nomes.join(u',')));
        for (const auto& v : valores) {
            if (v.second.typeId() == QMetaType::QDate)
                q.bind(QStringLiteral(":") + v.first, v.second.toDate());
            else if (v.second.typeId() == QMetaType::QDateTime)
                q.bind(QStringLiteral(":") + v.first, v.second.toDateTime());
            else
                q.bind(QStringLiteral(":") + v.first, v.second);
        }
        q.exec();
    }
    void grupo(int codigo, const QString& nome) { insere("Grupo", {{"cdGrupo", codigo}, {"nmGrupo", nome}}); }
    void subgrupo(int codigo, const QString& nome, int cdGrupo)
    {
        insere("SubGrupo", {{"cdSubGrupo", codigo}, {"nmSubGrupo", nome}, {"cdGrupo", cdGrupo}});
    }
    // An active good for resale registered on 1 January 2023, with the
    // columns given added or replacing those.
    void produto(int codigo, const QString& nome, const Valores& outros = {})
    {
        Valores v{{"cdProduto", codigo}, {"nmProduto", nome}, {"dsAtivo", "S"}, {"dsTIPO_ITEM", "00"},
                  {"dtCadastro", QDateTime(QDate(2023, 1, 1), QTime(9, 0))}};
        for (const auto& o : outros) {
            const auto igual = [&o](const QPair<QString, QVariant>& x) { return x.first == o.first; };
            if (const auto it = std::find_if(v.begin(), v.end(), igual); it != v.end())
                it->second = o.second;
            else
                v.append(o);
        }
        insere("Produto", v);
    }
    // A document header: number, person, status, emission and effective
    // dates, and other header columns.
    void lancamento(const QString& numero, int pessoa, const char* status, const QDate& emissao,
                    const Valores& outros = {})
    {
        Valores v{{"dsLancamento", numero}, {"cdPessoa", pessoa}, {"dsStatus", status}, {"dtEmissao", emissao}};
        v.append(outros);
        insere("Lancto", v);
    }
    // A line of the document numero/pessoa/status.
    void linha(const QString& numero, int pessoa, const char* status, int produto, double quantidade,
               const Valores& outros = {})
    {
        Valores v{{"dsLancamento", numero}, {"cdPessoa", pessoa}, {"dsStatus", status}, {"cdProduto", produto},
                  {"nrQtd", quantidade}};
        v.append(outros);
        insere("IteLcto", v);
    }

    // The rows a query answers, each as its columns by name (lower case).
    static QList<QMap<QString, QVariant>> linhas(Consulta& q)
    {
        QList<QMap<QString, QVariant>> r;
        while (q.next()) {
            QMap<QString, QVariant> m;
            const QSqlRecord rec = q.qsql().record();
            for (int i = 0; i < rec.count(); ++i) m.insert(rec.fieldName(i).toLower(), q.valor(i));
            r.append(m);
        }
        return r;
    }
    // The row of the product named `nome`.
    static QMap<QString, QVariant> de(const QList<QMap<QString, QVariant>>& rows, const QString& nome)
    {
        for (const auto& r : rows)
            if (r.value("nmproduto").toString() == nome) return r;
        ADD_FAILURE() << "sem " << nome.toStdString();
        return {};
    }
    // The value of column `coluna` for each row, as text joined by spaces.
    static QString coluna(const QList<QMap<QString, QVariant>>& rows, const QString& col)
    {
        QStringList r;
        for (const auto& m : rows) r << m.value(col.toLower()).toString();
        return r.join(u' ');
    }
};
