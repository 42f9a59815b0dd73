/*
 * Converts between the window's texts and Moeda or int, with a lenient and a strict way to read,
 * and rounds and formats values for display; the functions share no state.
 */
#include "products/NumerosNota.h"

#include "platform/Erros.h"

namespace NumerosNota {

Moeda le(const QString& texto)
{
    Moeda m;
    return Moeda::tentaTexto(texto.trimmed(), &m) ? m : Moeda();
}

Moeda leEstrito(const QString& texto) { return Moeda::deTexto(texto.trimmed()); }

int inteiroEstrito(const QString& texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok) throw Erro(QStringLiteral("\"%1\" não é um número inteiro válido.").arg(texto));
    return n;
}

QString formata(Moeda valor) { return arredonda(valor).formata(2, false); }

QString simples(Moeda valor)
{
    // 3.5 starts as "3,5000" and becomes "3,5"; 18 goes from "18,0000" to "18," and then "18". The
    // comma stops the loop, so 100 keeps its own zeros.
    QString t = valor.formata(4, false);
    while (t.endsWith(u'0')) t.chop(1);
    if (t.endsWith(u',')) t.chop(1);
    return t == QStringLiteral("-0") ? QStringLiteral("0") : t;
}

Moeda percentual(Moeda valor, Moeda pct) { return valor.percentual(pct); }

Moeda arredonda(Moeda valor) { return valor.arredondado(2); }

bool origemImportada(const QString& situacao)
{
    const QString origem = situacao.left(1);
    // An empty situation gives an empty origin, which matches none of these.
    return origem == u'1' || origem == u'2' || origem == u'3' || origem == u'8';
}

}  // namespace NumerosNota
