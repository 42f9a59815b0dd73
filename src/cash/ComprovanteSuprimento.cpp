/*
 * Lays out the supply and withdrawal voucher as plain text and, separately, sends a text to the
 * printer through the print queue. The layout function only returns a string; the caller passes it
 * on to ImprimeComprovanteTexto.
 */
#include "cash/ComprovanteSuprimento.h"

#include "platform/Ambiente.h"
#include "platform/Arquivos.h"
#include "platform/Erros.h"
#include "platform/FilaImpressao.h"
#include "platform/ScriptsLoja.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

QString ImprimeSuprimentoSangria(const QString& motivo, const QString& tipo, const QString& valor,
                                 const QString& operador, const QString& data)
{
    const QString moldura(39, u'-');
    const QString branco = QStringLiteral(" ");
    QStringList linhas{moldura, QStringLiteral("          SUPRIMENTO / SANGRIA         "), moldura, branco,
                       QStringLiteral("TIPO......: ") + tipo, QStringLiteral("OPERADOR..: ") + operador,
                       QStringLiteral("MOTIVO....: ") + motivo.left(26)};
    // Continuation lines are indented by 12 blanks, the width of the "MOTIVO....: " label. A
    // reason of 60 characters prints 26 beside the label, then 26, then 8; the piece starting at
    // 78 is empty and adds no line.
    for (int inicio : {26, 52, 78}) {
        const QString pedaco = motivo.mid(inicio, 26);
        if (!pedaco.isEmpty()) linhas << QString(12, u' ') + pedaco;
    }
    linhas << QStringLiteral("VALOR.....: ") + valor << QStringLiteral("DATA......: ") + data << branco << branco
           << QStringLiteral("    _______________________________    ")
           << QStringLiteral("               Assinatura              ") << branco << branco << moldura;
    // These trailing blanks bring the voucher to 22 lines with a short reason, or 25 when all
    // three continuation lines are used.
    for (int i = 0; i < 6; ++i) linhas << branco;
    return linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

void ImprimeComprovanteTexto(const QString& texto)
{
    const QString arquivo = Arquivos::localiza(Ambiente::arquivoPrograma(QStringLiteral("Texto.txt")));
    // Checked before anything is queued, so a missing file leaves the queue untouched.
    if (!QFileInfo(arquivo).isFile())
        throw Erro(QStringLiteral("Não foi possível gravar o arquivo \"%1\": o arquivo não existe.")
                       .arg(QDir::toNativeSeparators(arquivo)));
    // in the print queue, after the order's prints asked before it
    const QString script = ScriptsLoja::localiza(QStringLiteral("print.bat"));
    FilaImpressao::poe(FilaImpressao::prepara(texto, arquivo), script, 1);
    // Tested only after queueing: moving it above would keep the text out of the file when the
    // script is absent.
    if (script.isEmpty()) throw Erro(QStringLiteral("Arquivo print.bat não foi encontrado!"));
}
