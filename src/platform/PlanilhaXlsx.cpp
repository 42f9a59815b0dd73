#include "platform/PlanilhaXlsx.h"

#include "platform/Erros.h"

#include <QFile>
#include <xlsxwriter.h>

PlanilhaXlsx::PlanilhaXlsx(const QString& arquivo, const QString& nomePlanilha) : m_arquivo(arquivo)
{
    m_livro = workbook_new(QFile::encodeName(arquivo).constData());
    if (m_livro) {
        const QByteArray nome = nomePlanilha.toUtf8();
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

void PlanilhaXlsx::texto(int linha, int coluna, const QString& valor)
{
    worksheet_write_string(m_planilha, lxw_row_t(linha), lxw_col_t(coluna), valor.toUtf8().constData(), nullptr);
}

void PlanilhaXlsx::numero(int linha, int coluna, double valor, const QString& formato)
{
    worksheet_write_number(m_planilha, lxw_row_t(linha), lxw_col_t(coluna), valor, formatoNumerico(formato));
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
