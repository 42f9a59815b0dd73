/*
 * Keeps one shared wait window and offers small text and tax-code helpers. The window's pointer
 * lives in a function-local static that opening, closing and lookup all go through, so opening a
 * second one first closes the one before. The text helpers hold no state.
 */
#include "domain/NEGLoja.h"

#include "core/FrmAguarde.h"
#include "core/FuncoesTexto.h"
#include "platform/Erros.h"

namespace {

TformAguarde*& formAguardeAberto()
{
    // Null means that no window is open, and formAguarde hands that null to its caller.
    static TformAguarde* janela = nullptr;
    return janela;
}

}  // namespace

void TNEGLoja::criarFormAguarde()
{
    destruirFormAguarde();  // a window left open would stay on top for good
    formAguardeAberto() = new TformAguarde();
    formAguardeAberto()->show();
}

void TNEGLoja::destruirFormAguarde()
{
    TformAguarde* janela = formAguardeAberto();
    if (!janela) return;
    janela->close();
    // Cleared before the delete, so nothing that runs during destruction can fetch the dying
    // window.
    formAguardeAberto() = nullptr;
    delete janela;
}

TformAguarde* TNEGLoja::formAguarde() { return formAguardeAberto(); }

// 1 gives "0.0" and 3 to 8 give that many zeros; 9 and 10 share a mask of nine, and any other
// number, 0 and negatives included, gives "0.00".
QString TNEGLoja::displayFormat(int qtdCadasDecimais)
{
    if (qtdCadasDecimais == 1 || (qtdCadasDecimais >= 3 && qtdCadasDecimais <= 8))
        return QStringLiteral("0.") + QString(qtdCadasDecimais, u'0');
    if (qtdCadasDecimais == 9 || qtdCadasDecimais == 10) return QStringLiteral("0.000000000");
    return QStringLiteral("0.00");
}

QString TNEGLoja::Centralizar(const QString& texto, int largura)
{
    const QString aparado = texto.trimmed();
    // For width 10 and "abcd" this is 5 - 2 = 3 blanks on each side; a text that fills the width
    // comes back trimmed, without margins.
    const int espacos = largura / 2 - int(aparado.size()) / 2;
    if (espacos <= 0) return aparado;
    const QString margem(espacos, u' ');
    return margem + aparado + margem;
}

QStringList TNEGLoja::converterStringToList(const QString& texto, int tamanhoLinha)
{
    // a width of 0 would cut the same empty piece for ever
    if (tamanhoLinha < 1)
        throw Erro(QStringLiteral("converterStringToList: o tamanho da linha deve ser ao menos 1 (recebido %1).")
                       .arg(tamanhoLinha));
    QStringList linhas;
    for (qsizetype i = 0; i < texto.size(); i += tamanhoLinha) linhas << texto.mid(i, tamanhoLinha);
    return linhas;
}

QString TNEGLoja::copy_campo(const QString& texto, const QString& caracter_delimitador, int coluna)
{
    return PegaCampo(texto, caracter_delimitador, coluna);
}

bool TNEGLoja::isCstRetencaoIcms(const QString& cstIcms)
{
    // The first character is dropped before the number is read: "060" gives 60 and "1500" gives
    // 500, while text that is no number answers false.
    bool ok = false;
    const int situacao = cstIcms.mid(1).toInt(&ok);
    return ok && (situacao == 60 || situacao == 500);
}
