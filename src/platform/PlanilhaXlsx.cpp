#include "platform/PlanilhaXlsx.h"

#include "platform/Erros.h"
#include "platform/Tabela.h"

#include <QFile>
#include <xlsxwriter.h>

PlanilhaXlsx::PlanilhaXlsx(const QString& arquivo, const QString& nomePlanilha) : m_arquivo(arquivo)
{
    m_livro = workbook_new(QFile::encodeName(arquivo).constData());
    if (m_livro) {
        const QByteArray nome = nomeValido(nomePlanilha).toUtf8();
        m_planilha = workbook_add_worksheet(m_livro, nomePlanilha.isEmpty() ? nullptr : nome.constData());
    }
    if (!m_planilha) {
        if (m_livro) workbook_close(m_livro);
        m_livro = nullptr;
        throw Erro(QStringLiteral("Não foi possível criar a planilha %1.").arg(arquivo));
    }
}

PlanilhaXlsx::~PlanilhaXlsx()
{
    if (m_livro) workbook_close(m_livro);
}

void PlanilhaXlsx::texto(int linha, int coluna, const QString& valor, const QString& formato)
{
    worksheet_write_string(m_planilha, lxw_row_t(linha), lxw_col_t(coluna), valor.toUtf8().constData(),
                           formatoNumerico(formato));
}

void PlanilhaXlsx::numero(int linha, int coluna, double valor, const QString& formato)
{
    worksheet_write_number(m_planilha, lxw_row_t(linha), lxw_col_t(coluna), valor, formatoNumerico(formato));
}

void PlanilhaXlsx::inteiro(int linha, int coluna, qint64 valor, const QString& formato)
{
    numero(linha, coluna, double(valor), formato);
}

void PlanilhaXlsx::vazia(int linha, int coluna, const QString& formato)
{
    worksheet_write_blank(m_planilha, lxw_row_t(linha), lxw_col_t(coluna), formatoNumerico(formato));
}

void PlanilhaXlsx::larguraColuna(int coluna, double largura)
{
    worksheet_set_column(m_planilha, lxw_col_t(coluna), lxw_col_t(coluna), largura, nullptr);
}

void PlanilhaXlsx::seleciona(int linha, int coluna)
{
    worksheet_set_selection(m_planilha, lxw_row_t(linha), lxw_col_t(coluna), lxw_row_t(linha), lxw_col_t(coluna));
}

QString PlanilhaXlsx::nomeValido(const QString& nome)
{
    // The limit counts characters, not UTF-16 units: cortaNaLargura keeps a
    // character outside the basic plane whole.
    QString r = cortaNaLargura(nome, 31);
    for (QChar& c : r)
        if (QStringView(u"[]:*?/\\").contains(c)) c = u'_';
    if (r.startsWith(u'\'')) r[0] = u'_';
    if (r.endsWith(u'\'')) r[r.size() - 1] = u'_';
    return r;
}

lxw_format* PlanilhaXlsx::formatoNumerico(const QString& formato)
{
    if (formato.isEmpty()) return nullptr;
    auto it = m_formatos.constFind(formato);
    if (it != m_formatos.constEnd()) return *it;
    lxw_format* f = workbook_add_format(m_livro);
    format_set_num_format(f, formato.toUtf8().constData());
    m_formatos.insert(formato, f);
    return f;
}

void PlanilhaXlsx::fecha()
{
    lxw_workbook* livro = m_livro;
    m_livro = nullptr;
    if (!livro) return;
    const lxw_error e = workbook_close(livro);
    if (e != LXW_NO_ERROR)
        throw Erro(QStringLiteral("Não foi possível gravar a planilha %1: %2.")
                       .arg(m_arquivo, QString::fromUtf8(lxw_strerror(e))));
}
