#include "orders/ImprimeArquivoTexto.h"

#include "platform/Ambiente.h"
#include "platform/Arquivos.h"
#include "platform/Mensagens.h"
#include "platform/ScriptsLoja.h"

#include <QFileInfo>

bool ImprimeArquivoTexto(const QString& texto, const QString& arquivoTexto, const QString& arquivoBat,
                         bool verificaArquivos, bool janelaVisivel, int copias)
{
    const QString caminhoTexto = Arquivos::localiza(Ambiente::arquivoPrograma(arquivoTexto));
    if (verificaArquivos) {
        const bool temScript = !ScriptsLoja::localiza(arquivoBat).isEmpty();
        if (!temScript)
            Mensagem::mostra(QStringLiteral("Erro ao imprimir"),
                             QStringLiteral("Arquivo %1 não foi encontrado!").arg(arquivoBat), Mensagem::Icone::Erro);
        if (!temScript || !QFileInfo(caminhoTexto).isFile()) return false;
    }
    Arquivos::gravaTextoEstacao(caminhoTexto, texto);
    bool iniciou = false;
    for (int i = 0; i < copias; ++i) {
        if (!ScriptsLoja::inicia(arquivoBat)) continue;
        iniciou = true;
        ScriptsLoja::pausa();
    }
    return iniciou;
}
