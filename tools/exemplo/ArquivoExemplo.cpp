/*
 * Reads a whole tab-separated UTF-8 file into rows of cells, taking the first line that is neither
 * empty nor a comment as the header when one is asked for.
 */
#include "ArquivoExemplo.h"

#include "platform/Erros.h"

#include <QFile>
#include <QStringDecoder>

ArquivoExemplo ArquivoExemplo::le(const QString& caminho, bool comCabecalho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw Erro(QStringLiteral("O arquivo \"%1\" do exemplo não pode ser lido.").arg(caminho));
    // Stateless makes a character cut off at the end of the file an error instead of a state kept
    // for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString texto = utf8(f.readAll());
    if (utf8.hasError()) throw Erro(QStringLiteral("O arquivo \"%1\" do exemplo não está em UTF-8.").arg(caminho));

    ArquivoExemplo a;
    a.caminho = caminho;
    int numero = 0;
    for (QString linha : texto.split(u'\n')) {
        // Counted before any line is skipped, so the number in an error matches the one a text
        // editor shows.
        ++numero;
        if (linha.endsWith(u'\r')) linha.chop(1);
        if (linha.isEmpty() || linha.startsWith(u'#')) continue;
        // Empty cells keep their place: two tabs in a row give an empty cell between them. Rows
        // shorter than the header are accepted as they are, and callers must allow for it.
        const QStringList celulas = linha.split(u'\t');
        if (comCabecalho && a.cabecalho.isEmpty()) {
            a.cabecalho = celulas;
            continue;
        }
        if (comCabecalho && celulas.size() > a.cabecalho.size())
            throw Erro(QStringLiteral("Linha %1 do arquivo \"%2\" do exemplo tem mais colunas que o cabeçalho.")
                           .arg(numero)
                           .arg(caminho));
        a.linhas << celulas;
    }
    if (comCabecalho && a.cabecalho.isEmpty())
        throw Erro(QStringLiteral("O arquivo \"%1\" do exemplo não tem cabeçalho.").arg(caminho));
    return a;
}
