/*
 * Builds fixed-width pieces of text; only instalacao, and margem through it, depend on the
 * configuration, which they read at each call.
 */
#include "orders/LayoutTexto.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/FuncoesTexto.h"

namespace LayoutTexto {

bool instalacao(const char* nome) { return gFlagEmpresa.texto().toUpper() == QLatin1String(nome); }

QString margem() { return instalacao("BREMA") ? QStringLiteral("   ") : QString(); }

QString separador() { return QString(Largura, u'='); }

QString campo(const QString& texto, int largura) { return RetiraAcento(CompletaEspacosDireita(texto, largura)); }

QString campoADireita(const QString& texto, int largura) { return texto.rightJustified(largura, u' '); }

QStringList pedacos(const QString& texto, int tamanho, int quantos)
{
    QStringList r;
    // With enough quantos, 70 characters in pieces of 32 give 32, 32 and 6; an empty texto gives
    // no pieces.
    for (int i = 0; i < quantos && qsizetype(i) * tamanho < texto.size(); ++i) r << texto.mid(i * tamanho, tamanho);
    return r;
}

}  // namespace LayoutTexto
