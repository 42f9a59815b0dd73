#pragma once
#include "platform/DocumentoRelatorio.h"

#include <QString>

// A run of a report written to a file. Each raises Erro, naming the file,
// when it cannot be written.
namespace ExportaRelatorio {

// The pages drawn as on paper, at the report's paper and margins, texts
// kept as text (a PDF reader finds and copies them).
void pdf(const DocumentoRelatorio& doc, const QString& arquivo);
// One sheet; one row per printed line, one text cell per item from left to
// right (no column mapping: a line's cells start at column A).
void planilha(const DocumentoRelatorio& doc, const QString& arquivo);
// Paper and margins in twips, one paragraph per printed line with tab stops
// at its items' left edges, each item with its bold, size and colour.
void rtf(const DocumentoRelatorio& doc, const QString& arquivo);
// The RTF text itself.
QByteArray textoRtf(const DocumentoRelatorio& doc);

}  // namespace ExportaRelatorio
