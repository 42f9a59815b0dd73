/*
 * Sets up the shop scale from text settings and turns most of its failures into plain answers for
 * the screens. The caller configures the scale, opens the port, takes readings and closes it,
 * passing the same TBalancaSerial to each call. Opening and reading catch exceptions and answer
 * False or a zero weight; configuring and closing let them through.
 */
#include "domain/NEGBalanca.h"

#include "platform/Erros.h"
#include "platform/Mensagens.h"

#include <QLocale>

bool TNEGBalanca::configurarBalanca(TBalancaSerial& componenteBalanca, const QString& marca,
                                    const QString& porta, const QString& velocidade)
{
    const QString maiuscula = marca.toUpper();
    // The two full Toledo names are tested before the six-letter prefix, which would otherwise
    // claim them: "Toledo2090" gives balToledo2090, "Toledo X" gives balToledo.
    if (marca == u"FILIZOLA" || marca == u"UPX") componenteBalanca.modelo = balFilizola;
    else if (maiuscula == u"TOLEDO2090") componenteBalanca.modelo = balToledo2090;
    else if (maiuscula == u"TOLEDO2180") componenteBalanca.modelo = balToledo2180;
    else if (maiuscula.left(6) == u"TOLEDO") componenteBalanca.modelo = balToledo;
    else if (maiuscula == u"URANO") componenteBalanca.modelo = balUrano;
    // any other brand leaves the model as it was

    componenteBalanca.handshake = hsNenhum;
    componenteBalanca.paridade = pNone;
    componenteBalanca.stopBits = s1;
    componenteBalanca.dataBits = 8;
    bool ok = false;
    const int baud = velocidade.trimmed().toInt(&ok);
    if (!ok) throw Erro(QStringLiteral("'%1' não é um valor inteiro válido.").arg(velocidade));
    componenteBalanca.baud = baud;
    componenteBalanca.porta = porta;
    componenteBalanca.arqLog = QStringLiteral("LogBalanca.Text");
    return true;
}

bool TNEGBalanca::abrirPorta(TBalancaSerial& componenteBalanca)
{
    if (componenteBalanca.ativo()) return true;
    try {
        componenteBalanca.ativar();
    } catch (const std::exception&) {
        Mensagem::atencao(QStringLiteral("Erro ao abrir a porta da balança."));
        return false;
    }
    return true;
}

bool TNEGBalanca::fechaPorta(TBalancaSerial& componenteBalanca)
{
    componenteBalanca.desativar();
    return true;
}

QString TNEGBalanca::lerPeso(TBalancaSerial& componenteBalanca)
{
    try {
        QLocale local;
        // Without this a heavy reading could carry a thousands mark, "1.234,500" instead of
        // "1234,500".
        local.setNumberOptions(QLocale::OmitGroupSeparator);
        return local.toString(componenteBalanca.lePeso(kTempoLeitura), 'f', 3);
    } catch (const std::exception&) {
        return QStringLiteral("0,000");
    }
}
