/*
 * Has the user pick a certificate and reduces it to the subject's common name and serial number.
 * escolhe hands the request to the installed chooser when there is one, and otherwise shows a file
 * dialog whose chosen path goes through le. The chooser is one value shared by the whole process,
 * in force until another replaces it or removeEscolha empties it.
 */
#include "platform/Certificados.h"

#include "platform/Erros.h"
#include "platform/Mensagens.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QSslCertificate>

namespace {

Certificados::Escolha& escolhaInstalada()
{
    static Certificados::Escolha e;
    return e;
}

std::optional<Certificados::Escolhido> escolhaPorArquivo(QWidget* pai)
{
    QFileDialog dialogo(pai, QStringLiteral("Selecionar certificado digital"), QString(),
                        QStringLiteral("Certificados (*.pem *.crt *.cer *.der)"));
    dialogo.setFileMode(QFileDialog::ExistingFile);
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    if (Dialogos::executa(&dialogo) != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return std::nullopt;
    return Certificados::le(dialogo.selectedFiles().constFirst());
}

}  // namespace

namespace Certificados {

Escolhido le(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw Erro(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2")
                       .arg(QDir::toNativeSeparators(arquivo), f.errorString()));
    const QByteArray bytes = f.read(1024 * 1024);
    // The file's extension does not settle its encoding, so PEM is tried first and DER only when
    // that gives no certificate.
    QSslCertificate certificado(bytes, QSsl::Pem);
    if (certificado.isNull()) certificado = QSslCertificate(bytes, QSsl::Der);
    if (certificado.isNull())
        throw Erro(QStringLiteral("O arquivo \"%1\" não contém um certificado digital.")
                       .arg(QDir::toNativeSeparators(arquivo)));
    Escolhido e;
    e.descricao = certificado.subjectInfo(QSslCertificate::CommonName).value(0);
    // Qt writes the serial number as hexadecimal pairs parted by colons: "0a:1b" becomes "0A1B".
    e.numeroSerie = QString::fromLatin1(certificado.serialNumber()).remove(u':').toUpper();
    return e;
}

std::optional<Escolhido> escolhe(QWidget* pai)
{
    if (escolhaInstalada()) return escolhaInstalada()(pai);
    return escolhaPorArquivo(pai);
}

void instalaEscolha(Escolha escolha) { escolhaInstalada() = std::move(escolha); }

void removeEscolha() { escolhaInstalada() = nullptr; }

}  // namespace Certificados
