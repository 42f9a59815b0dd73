#pragma once
#include "platform/Moeda.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class Consulta;

// What a report column holds. The engines hand dates back differently
// (SQLite as text, PostgreSQL as dates) and amounts as text or doubles: a
// declared kind turns them into one form, so a report prints alike on both.
// Automatico keeps what the driver gave.
enum class TipoCampo { Automatico, Texto, Inteiro, Valor, Data, DataHora, Hora, Imagem };

// The rows a report walks: named columns, all rows held in memory. Reports
// are small, and holding the rows lets one report run twice (the preview,
// then the print) over the same data. Column names are found without regard
// to case: PostgreSQL answers them in lower case.
class DadosRelatorio {
public:
    DadosRelatorio() = default;

    // Declares a column and what it holds; declared columns come first, in
    // this order. Redeclaring a column changes its kind.
    DadosRelatorio& campo(const QString& nome, TipoCampo tipo = TipoCampo::Automatico);

    // Replaces the rows with every row of a query already run. Columns the
    // query has and nobody declared are added, kind Automatico; a declared
    // column the query lacks stays null. Raises ErroBanco as Consulta does.
    void carrega(Consulta& q);
    // Appends a row, its values in the order of the declared columns (a
    // shorter list leaves the rest null).
    void adiciona(const QVariantList& valores);
    void limpa() { m_linhas.clear(); }

    int quantidade() const { return int(m_linhas.size()); }
    bool vazia() const { return m_linhas.isEmpty(); }
    QStringList campos() const;
    // The column's index, -1 when there is none.
    int indice(const QString& nome) const;
    // The value of a row, in its column's kind (Valor gives a Moeda). Null
    // for a row or column that does not exist.
    QVariant valor(int linha, const QString& campo) const;

private:
    struct Coluna {
        QString nome;
        TipoCampo tipo;
    };
    QVariant converte(const QVariant& v, TipoCampo tipo) const;

    QList<Coluna> m_colunas;
    QList<QVector<QVariant>> m_linhas;
};

// One row of a report's data as handlers and computed texts see it; a row
// outside the data (an empty report's summary) reads every column as null.
class LinhaRelatorio {
public:
    LinhaRelatorio() = default;
    LinhaRelatorio(const DadosRelatorio* dados, int linha) : m_dados(dados), m_linha(linha) {}

    bool valida() const { return m_dados && m_linha >= 0 && m_linha < m_dados->quantidade(); }
    int indice() const { return m_linha; }
    const DadosRelatorio* dados() const { return m_dados; }

    QVariant valor(const QString& campo) const { return valida() ? m_dados->valor(m_linha, campo) : QVariant(); }
    QString texto(const QString& campo) const { return valor(campo).toString(); }
    qint64 inteiro(const QString& campo) const { return valor(campo).toLongLong(); }
    Moeda moeda(const QString& campo) const { return Moeda::deVariant(valor(campo)); }
    QDate data(const QString& campo) const;

private:
    const DadosRelatorio* m_dados = nullptr;
    int m_linha = -1;
};
