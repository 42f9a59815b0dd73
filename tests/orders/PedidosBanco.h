#pragma once
#include "fixtures/BancoLoja.h"
#include "shell/AtualizaBanco.h"

#include <QRegularExpression>
#include <QSqlRecord>
#include <QStringList>

// A shop's database as the order windows find it: the base schema with the
// start-up upgrade run over it, so the tables and columns the upgrade makes
// (Mesa, Comanda, AndamentoPedido, IteAcompanhamento, tipoEmbalagem, BAIRRO,
// the order columns) exist as they do in a shop.
class PedidosBanco : public BancoLoja {
protected:
    void SetUp() override
    {
        SetUpLoja(QStringLiteral("atualizacao"),
                  [](const QSqlDatabase& db) { AtualizaBanco::AtualizaEstruturaBanco(db); });
    }

    // The rows a query reads, each as its values joined by "|", in one form
    // on both engines: NULL, numbers without trailing zeros, dates
    // "yyyy-MM-dd" and date-times "yyyy-MM-dd hh:mm:ss".
    QStringList linhas(const char* consulta)
    {
        Consulta q(db());
        q.sql(QString::fromUtf8(consulta)).exec();
        QStringList r;
        while (q.next()) {
            QStringList valores;
            for (int i = 0; i < q.qsql().record().count(); ++i) valores << forma(q.valor(i));
            r << valores.join(u'|');
        }
        return r;
    }
    static QString forma(const QVariant& v)
    {
        if (v.isNull()) return QStringLiteral("NULL");
        if (v.metaType().id() == QMetaType::QDateTime)
            return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        if (v.metaType().id() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        QString t = v.toString();
        static const QRegularExpression decimal(QStringLiteral("^-?\\d+\\.\\d+$"));
        static const QRegularExpression dataHora(QStringLiteral("^(\\d{4}-\\d\\d-\\d\\d)[ T](\\d\\d:\\d\\d:\\d\\d)(\\.\\d+)?$"));
        if (decimal.match(t).hasMatch()) {
            while (t.endsWith(u'0')) t.chop(1);
            if (t.endsWith(u'.')) t.chop(1);
        } else if (const auto d = dataHora.match(t); d.hasMatch()) {
            t = d.captured(1) + u' ' + d.captured(2);
        }
        return t;
    }
};
