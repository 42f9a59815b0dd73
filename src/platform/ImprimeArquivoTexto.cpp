/*
 * Finds the paths of the text file and of the script and hands the work to the print queue. The
 * text prepared by GravaArquivoImpressao is moved into IniciaImpressoes, which gives it up to the
 * queue.
 */
#include "platform/ImprimeArquivoTexto.h"

#include "platform/Ambiente.h"
#include "platform/Arquivos.h"
#include "platform/Mensagens.h"
#include "platform/ScriptsLoja.h"

#include <QFileInfo>

namespace {

// The check and the write both take their path from here, so the file tested is the file written.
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
    const bool temScript = ConfereScriptImpressao(arquivoBat);
    return temScript && QFileInfo(caminhoDoTextoImpresso(arquivoTexto)).isFile();
}

FilaImpressao::Preparada GravaArquivoImpressao(const QString& texto, const QString& arquivoTexto)
{
    return FilaImpressao::prepara(texto, caminhoDoTextoImpresso(arquivoTexto));
}

bool IniciaImpressoes(FilaImpressao::Preparada&& texto, const QString& arquivoBat, int copias)
{
    const QString script = ScriptsLoja::localiza(arquivoBat);
    // Called even with an empty script or no copies, since the text must still reach its file.
    FilaImpressao::poe(std::move(texto), script, copias);
    return !script.isEmpty() && copias > 0;
}

bool ImprimeArquivoTexto(const QString& texto, const QString& arquivoTexto, const QString& arquivoBat,
                         bool verificaArquivos, bool janelaVisivel, int copias)
{
    // The check comes before the write, which creates a missing text file and would hide its
    // absence.
    if (verificaArquivos && !ConfereArquivosImpressao(arquivoTexto, arquivoBat)) return false;
    return IniciaImpressoes(GravaArquivoImpressao(texto, arquivoTexto), arquivoBat, copias);
}
