// The publisher's signing program. It makes the key pair of program updates
// and signs the files of a release; the build that workstations run trusts
// the public key (VESK_CHAVE_ATUALIZACAO) and installs only what it signed.
#include "AssinaPacote.h"

#include "platform/Erros.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

namespace {

int uso()
{
    std::fputs("Uso:\n"
               "  assina chaves <chave-privada>\n"
               "      cria o par de chaves: grava a chave privada (modo 0600; um arquivo existente\n"
               "      nunca é substituído) e escreve a chave pública, 64 dígitos hexadecimais,\n"
               "      o valor de VESK_CHAVE_ATUALIZACAO\n"
               "  assina assina <chave-privada> <arquivo> <pacote>\n"
               "      grava em <pacote> os bytes de <arquivo> seguidos da assinatura\n",
               stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    try {
        if (args.size() == 2 && args[0] == QLatin1String("chaves")) {
            const AssinaPacote::ParDeChaves par = AssinaPacote::geraChaves();
            AssinaPacote::gravaChavePrivada(args[1], par.privada);
            std::printf("%s\n", par.publica.toHex().constData());
            return 0;
        }
        if (args.size() == 4 && args[0] == QLatin1String("assina")) {
            AssinaPacote::assinaArquivo(args[1], args[2], args[3]);
            return 0;
        }
    } catch (const Erro& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return uso();
}
