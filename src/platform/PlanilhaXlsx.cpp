/*
 * Writes a one-sheet .xlsx file in two phases. Cell and style calls only collect values in
 * m_celulas and ranges in m_faixas; closing then merges the ranges into each cell, gets a library
 * format from formato() and writes the cell. fecha() and the destructor share that path, and a
 * null m_livro marks a workbook already closed. Column widths and the selection go straight to the
 * sheet, so they must be set before closing.
 */
#include "platform/PlanilhaXlsx.h"

#include "platform/Erros.h"
#include "platform/Tabela.h"

#include <QFile>
#include <xlsxwriter.h>

PlanilhaXlsx::PlanilhaXlsx(const QString& arquivo, const QString& nomePlanilha) : m_arquivo(arquivo)
{
    m_livro = workbook_new(QFile::encodeName(arquivo).constData());
    if (m_livro) {
        // Kept in a variable so that the pointer handed to the library stays valid during the
        // call.
        const QByteArray nome = nomeValido(nomePlanilha).toUtf8();
        // With a null name the library picks its own default sheet name.
        m_planilha = workbook_add_worksheet(m_livro, nomePlanilha.isEmpty() ? nullptr : nome.constData());
    }
    // Covers both a workbook and a sheet that could not be created. The destructor does not run
    // when a constructor throws, so the workbook has to be closed here.
    if (!m_planilha) {
        if (m_livro) workbook_close(m_livro);
        m_livro = nullptr;
        throw Erro(QStringLiteral("Não foi possível criar a planilha %1.").arg(arquivo));
    }
}

PlanilhaXlsx::~PlanilhaXlsx()
{
    if (!m_livro) return;
    gravaCelulas();
    workbook_close(m_livro);
}

void PlanilhaXlsx::texto(int linha, int coluna, const QString& valor, const QString& formato)
{
    // Assigning by position means a second value for the same cell replaces the first, type and
    // format included.
    m_celulas[{linha, coluna}] = {Celula::Texto, valor, 0, formato};
}

void PlanilhaXlsx::numero(int linha, int coluna, double valor, const QString& formato)
{
    m_celulas[{linha, coluna}] = {Celula::Numero, {}, valor, formato};
}

void PlanilhaXlsx::inteiro(int linha, int coluna, qint64 valor, const QString& formato)
{
    numero(linha, coluna, double(valor), formato);
}

void PlanilhaXlsx::vazia(int linha, int coluna, const QString& formato)
{
    m_celulas[{linha, coluna}] = {Celula::Vazia, {}, 0, formato};
}

void PlanilhaXlsx::estilo(int linha1, int coluna1, int linha2, int coluna2, const EstiloCelulas& e)
{
    // The corners may come in any order: (5,3) to (2,1) is stored as rows 2 to 5, columns 1 to 3,
    // which the loops in gravaCelulas rely on.
    m_faixas.append(Faixa{qMin(linha1, linha2), qMin(coluna1, coluna2), qMax(linha1, linha2), qMax(coluna1, coluna2), e});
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
    // Comes after the cut because shortening the name can itself leave an apostrophe at the end.
    // On an empty name both tests are false, so no index is out of range.
    if (r.startsWith(u'\'')) r[0] = u'_';
    if (r.endsWith(u'\'')) r[r.size() - 1] = u'_';
    return r;
}

void PlanilhaXlsx::gravaCelulas()
{
    // try_emplace adds a blank cell only where the position is free, so values already given stay.
    // A styled range costs one map entry per cell, however few have values.
    for (const Faixa& f : std::as_const(m_faixas))
        for (int l = f.linha1; l <= f.linha2; ++l)
            for (int c = f.coluna1; c <= f.coluna2; ++c) m_celulas.try_emplace({l, c});
    for (const auto& [posicao, celula] : m_celulas) {
        const auto [linha, coluna] = posicao;
        std::optional<EstiloCelulas> estilo;
        // Ranges are merged in the order they were added. A yellow fill followed by a bold range
        // with a red fill gives bold on red; a later range without bold does not remove it.
        for (const Faixa& f : std::as_const(m_faixas)) {
            if (linha < f.linha1 || linha > f.linha2 || coluna < f.coluna1 || coluna > f.coluna2) continue;
            if (!estilo) estilo.emplace();
            const EstiloCelulas& e = f.estilo;
            if (e.fundo) estilo->fundo = e.fundo;
            if (e.tamanhoFonte > 0) estilo->tamanhoFonte = e.tamanhoFonte;
            estilo->negrito = estilo->negrito || e.negrito;
            estilo->italico = estilo->italico || e.italico;
            if (e.horizontal != EstiloCelulas::Horizontal::Geral) estilo->horizontal = e.horizontal;
            estilo->bordaFina = estilo->bordaFina || e.bordaFina;
        }
        lxw_format* f = formato(celula.formato, estilo ? &*estilo : nullptr);
        const auto l = lxw_row_t(linha);
        const auto c = lxw_col_t(coluna);
        switch (celula.tipo) {
        case Celula::Texto: worksheet_write_string(m_planilha, l, c, celula.texto.toUtf8().constData(), f); break;
        case Celula::Numero: worksheet_write_number(m_planilha, l, c, celula.numero, f); break;
        case Celula::Vazia: worksheet_write_blank(m_planilha, l, c, f); break;
        }
    }
    m_celulas.clear();
}

lxw_format* PlanilhaXlsx::formato(const QString& numerico, const EstiloCelulas* e)
{
    if (numerico.isEmpty() && !e) return nullptr;
    // Equal looks share one workbook format through this key. Bold over "0.00" with nothing else
    // gives "0.00|-1|0|1|0|0|0". The -1 keeps "no fill" apart from black, which is 0. A new field
    // in EstiloCelulas must enter the key, or different looks would share a format.
    const QString chave = e ? QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                                  .arg(numerico)
                                  .arg(e->fundo ? qint64(*e->fundo & 0xFFFFFF) : -1)
                                  .arg(e->tamanhoFonte)
                                  .arg(int(e->negrito))
                                  .arg(int(e->italico))
                                  .arg(int(e->horizontal))
                                  .arg(int(e->bordaFina))
                            : numerico;
    auto it = m_formatos.constFind(chave);
    if (it != m_formatos.constEnd()) return *it;
    lxw_format* f = workbook_add_format(m_livro);
    if (!numerico.isEmpty()) format_set_num_format(f, numerico.toUtf8().constData());
    if (e) {
        if (e->fundo) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            // The mask drops the alpha byte of QRgb: 0xFFFF0000 becomes 0xFF0000, the RGB value
            // the library expects.
            format_set_bg_color(f, lxw_color_t(*e->fundo & 0xFFFFFF));
        }
        if (e->tamanhoFonte > 0) format_set_font_size(f, e->tamanhoFonte);
        if (e->negrito) format_set_bold(f);
        if (e->italico) format_set_italic(f);
        switch (e->horizontal) {
        case EstiloCelulas::Horizontal::Geral: break;
        case EstiloCelulas::Horizontal::Esquerda: format_set_align(f, LXW_ALIGN_LEFT); break;
        case EstiloCelulas::Horizontal::Centro: format_set_align(f, LXW_ALIGN_CENTER); break;
        case EstiloCelulas::Horizontal::Direita: format_set_align(f, LXW_ALIGN_RIGHT); break;
        }
        if (e->bordaFina) {
            format_set_border(f, LXW_BORDER_THIN);
            format_set_border_color(f, LXW_COLOR_BLACK);
        }
    }
    m_formatos.insert(chave, f);
    return f;
}

void PlanilhaXlsx::fecha()
{
    if (!m_livro) return;
    gravaCelulas();
    lxw_workbook* livro = m_livro;
    // workbook_close frees the workbook even when it fails, so the pointer is cleared first. If
    // Erro is raised below, the destructor finds null and does not close it a second time.
    m_livro = nullptr;
    const lxw_error e = workbook_close(livro);
    if (e != LXW_NO_ERROR)
        throw Erro(QStringLiteral("Não foi possível gravar a planilha %1: %2.")
                       .arg(m_arquivo, QString::fromUtf8(lxw_strerror(e))));
}
