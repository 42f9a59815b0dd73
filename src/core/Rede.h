#pragma once
#include "platform/Ftp.h"

#include <QString>
#include <QStringList>

class QLabel;
class QWidget;

// The address a postal code stands for, as the lookup fills it.
struct TEnderecoCep {
    QString uf;
    QString cidade;
    QString bairro;
    QString logradouro;
};

// Where the program reaches outside the shop. The login fills it: the proxy
// and the FTP account from the configuration row (PROXY, USUARIOPROXY,
// SENHAPROXY, IpFTP, DsUsuarioFTP, DsSenhaFTP deciphered), the addresses from
// the installation's settings. Nothing here has a built-in value.
struct TConfiguracaoRede {
    QString urlServicoCep;        // base address of the postal-code service
    QString hostProxy;            // HTTP proxy for the lookup's second attempt
    int portaProxy = 8080;
    QString usuarioProxy;
    QString senhaProxy;
    Ftp::Conta ftpImagens;        // the picture server's FTP account
    QString urlPublicaImagens;    // public base address of the picture server
    QString urlMapa;              // the web map search page of an address (MapaEndereco.h)
    QStringList enderecosSonda;   // the internet probe's addresses, in order
    int tempoLimiteCepMs = 10000;
    int tempoLimiteImagemMs = 20000;
    qint64 tamanhoMaximoImagem = 10 * 1024 * 1024;
    int redirecionamentosImagem = 5;
};

extern TConfiguracaoRede gConfiguracaoRede;

// The installation's addresses, from "Corvane.ini" section [REDE]: UrlCep
// (the postal-code service), UrlImagens (the picture server's public base),
// UrlMapa (the web map page) and Sonda1 to Sonda3 (the internet probe's
// addresses). The login window
// reads them before it starts the probe.
void LeEnderecosRede();

// Takes the proxy and the picture server's account from the configuration
// snapshot, and reads the addresses again; the snapshot's loader and its
// clearing call it.
void AtualizaConfiguracaoRede();

// Fills `endereco` from the postal-code service; a failed or unknown lookup
// leaves it as it was and says nothing. Only the 8 digits of `cep` are sent.
void BuscaCep(const QString& cep, TEnderecoCep& endereco);

// The service's percent escapes decoded as Latin-1 bytes, all in capitals:
// "s%e3o paulo" gives "SÃO PAULO".
QString DecodificaTextoCep(const QString& texto);
// One escape ("%E7") decoded and in capitals ("Ç"); an escape that is not
// two hexadecimal digits comes back unchanged.
QString DecodificaCaractereCep(const QString& escape);

// Shows the JPEG picture at `url` (http or https) in `imagem`. An empty url
// clears the picture; an empty answer leaves it as it is; any failure clears
// it and raises Erro("Erro ao carregar o link da imagem").
bool CarregaImagemUrl(QLabel& imagem, const QString& url);

// Asks for a JPEG file and sends it to the picture server, inside `pasta`,
// under `prefixo` + a random number + the file's name reduced to safe
// characters. Answers the picture's public address, or empty when the user
// cancels. Connection and transfer failures raise Erro.
QString EnviaImagemProdutoFTP(const QString& pasta, const QString& prefixo, QWidget* pai = nullptr);

// A file name with accents taken off and every character other than letters,
// digits, ".", "-" and "_" turned into "_".
QString NomeArquivoSeguro(const QString& nome);
