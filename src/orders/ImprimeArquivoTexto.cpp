/*
 * Writes a text to a file and has a shop script print it, either in one call or as separate check,
 * write and start steps. The write must come before the start, because the script receives only
 * the number of copies and not the text.
 */
#include "orders/ImprimeArquivoTexto.h"

#include "platform/Ambiente.h"
#include "platform/Arquivos.h"
#include "platform/Mensagens.h"
#include "platform/ScriptsLoja.h"

#include <QFileInfo>

namespace {

// Both the check and the write resolve the name here, so they refer to the same file.
QString caminhoDoTextoImpresso(const QString& arquivoTexto)
{
    return Arquivos::localiza(Ambiente::arquivoPrograma(arquivoTexto));
}

}  // namespace

bool ConfereScriptImpressao(const QString& arquivoBat)
{
    if (!ScriptsLoja::localiza(arquivoBat).isEmpty()) return true;
    Mensagem::mostra(QStringLiteral("Erro ao imprimir"), QStringLiteral("Arquivo %1 não foi encontrado!").arg(arquivoBat),
                     Mensagem::Icone::Erro);
    return false;
}

bool ConfereArquivosImpressao(const QString& arquivoTexto, const QString& arquivoBat)
{
    // The script is checked first and on its own, so a missing one is told even when the text file
    // is missing too.
    const bool temScript = ConfereScriptImpressao(arquivoBat);
    return temScript && QFileInfo(caminhoDoTextoImpresso(arquivoTexto)).isFile();
}

void GravaArquivoImpressao(const QString& texto, const QString& arquivoTexto)
{
    // the script of the print before may not have read the file yet
    ScriptsLoja::aguardaImpressoes();
    Arquivos::gravaTextoEstacao(caminhoDoTextoImpresso(arquivoTexto), texto);
}

bool IniciaImpressoes(const QString& arquivoBat, int copias)
{
    return ScriptsLoja::iniciaSemEsperar(arquivoBat, copias);
}

bool ImprimeArquivoTexto(const QString& texto, const QString& arquivoTexto, const QString& arquivoBat,
                         bool verificaArquivos, bool janelaVisivel, int copias)
{
    if (verificaArquivos && !ConfereArquivosImpressao(arquivoTexto, arquivoBat)) return false;
    GravaArquivoImpressao(texto, arquivoTexto);
    return IniciaImpressoes(arquivoBat, copias);
}
