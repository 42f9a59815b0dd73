/*
 * Keeps a report's rows in memory, every cell put into its column's kind as it enters, so a read
 * only looks it up. Both carrega and adiciona go through converte, and every row has as many cells
 * as there were columns when it was built.
 */
#include "platform/DadosRelatorio.h"

#include "platform/Consulta.h"
#include "platform/Datas.h"

#include <QSqlRecord>

DadosRelatorio& DadosRelatorio::campo(const QString& nome, TipoCampo tipo)
{
    const int i = indice(nome);
    if (i >= 0) {
        m_colunas[i].tipo = tipo;
        return *this;
    }
    m_colunas.append({nome, tipo});
    // Existing rows get a null cell too, since valor() indexes a row by column without checking
    // its length.
    for (QVector<QVariant>& l : m_linhas) l.append(QVariant());
    return *this;
}

void DadosRelatorio::carrega(Consulta& q)
{
    const QSqlRecord r = q.qsql().record();
    // Maps each query column to its report column. With nome and valor declared, a query giving
    // VALOR and obs yields 1 and 2, and nome stays null.
    QVector<int> destino(r.count());
    for (int c = 0; c < r.count(); ++c) {
        destino[c] = indice(r.fieldName(c));
        if (destino[c] < 0) {
            m_colunas.append({r.fieldName(c), TipoCampo::Automatico});
            destino[c] = int(m_colunas.size()) - 1;
        }
    }
    // Old rows lack cells for the columns just added, so they go before anyone can read them.
    m_linhas.clear();
    while (q.next()) {
        QVector<QVariant> linha(m_colunas.size());
        for (int c = 0; c < r.count(); ++c)
            linha[destino[c]] = converte(q.valor(c), m_colunas[destino[c]].tipo);
        m_linhas.append(std::move(linha));
    }
}

void DadosRelatorio::adiciona(const QVariantList& valores)
{
    QVector<QVariant> linha(m_colunas.size());
    for (int c = 0; c < m_colunas.size() && c < valores.size(); ++c)
        linha[c] = converte(valores[c], m_colunas[c].tipo);
    m_linhas.append(std::move(linha));
}

QStringList DadosRelatorio::campos() const
{
    QStringList out;
    for (const Coluna& c : m_colunas) out << c.nome;
    return out;
}

int DadosRelatorio::indice(const QString& nome) const
{
    for (int i = 0; i < m_colunas.size(); ++i)
        if (m_colunas[i].nome.compare(nome, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant DadosRelatorio::valor(int linha, const QString& campo) const
{
    const int c = indice(campo);
    if (c < 0 || linha < 0 || linha >= m_linhas.size()) return {};
    return m_linhas[linha][c];
}

QVariant DadosRelatorio::converte(const QVariant& v, TipoCampo tipo) const
{
    // Without this a null Inteiro would turn into 0 and print as a number.
    if (v.isNull() || !v.isValid()) return {};
    switch (tipo) {
    case TipoCampo::Automatico: return v;
    case TipoCampo::Texto: return v.toString();
    case TipoCampo::Inteiro: return v.toLongLong();
    case TipoCampo::Valor: return QVariant::fromValue(Moeda::deVariant(v));
    case TipoCampo::Data: return Datas::dataDoBanco(v);
    case TipoCampo::DataHora: return Datas::dataHoraDoBanco(v);
    case TipoCampo::Hora: return Datas::horaDoBanco(v);
    case TipoCampo::Imagem: return v.toByteArray();
    }
    return v;
}

QDate LinhaRelatorio::data(const QString& campo) const { return Datas::dataDoBanco(valor(campo)); }
