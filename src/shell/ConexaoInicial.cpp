#include "shell/ConexaoInicial.h"

#include "core/ArquivosEstacao.h"
#include "core/BancosEmUso.h"
#include "core/Cifra.h"
#include "core/DataModulo.h"
#include "shell/DlgConexao.h"
#include "platform/ArquivoIni.h"
#include "platform/Conexao.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace {

const QString kSuporte = QStringLiteral("Entre em contato com o Suporte do Sistema!");
const QString kErroIni = QStringLiteral("Erro ao carregar o arquivo de Inicialização. ");
const QString kNaoConectou = QStringLiteral("Não foi possível conectar com o banco de dados.");
const QString kSecao = QStringLiteral("BD");
const QString kChave = QStringLiteral("Path");

// The first line stays the one the shops know; the line under it says what
// the program found, so support need not guess among the many causes.
void falha(const QString& aviso, const QString& motivo, QWidget* pai)
{
    const QString linha = motivo.simplified();
    Mensagem::erro(aviso + u'\r' + (linha.isEmpty() ? QString() : linha + u'\r') + kSuporte, pai);
}

QString nativo(const QString& arquivo) { return QDir::toNativeSeparators(arquivo); }

// The form the connection dialog starts from: no server chosen.
QString semente()
{
    DescricaoConexao d;
    d.motor = Motor::PostgreSQL;
    d.porta = 5432;
    return d.paraTexto();
}

// The sixth ";" field is "Data Source=" when the dialog was left without a
// server; an embedded database without its file is no choice either.
bool semBanco(const QString& texto)
{
    if (texto.split(u';').value(5).trimmed() == u"Data Source=") return true;
    return DescricaoConexao::deTexto(texto).vazia();
}

void gravaConexao(ArquivoIni& ini, const DescricaoConexao& d)
{
    ini.grava(kSecao, kChave, CifraTexto(QStringLiteral("C"), d.paraTexto()));
}

// Asks for the connection and stores it. Nothing when the dialog was left
// without one or it could not be stored; the user has been told. With
// novosSegredos, the lost secrets file is made again only once there is a
// connection to encipher with it.
std::optional<DescricaoConexao> pedeConexao(QWidget* pai, ArquivoIni& ini, bool novosSegredos)
{
    try {
        const QString escolhido = TDlgConexao::escolhe(semente(), pai);
        if (!semBanco(escolhido)) {
            const DescricaoConexao d = DescricaoConexao::deTexto(escolhido);
            if (novosSegredos) Segredos::recria();
            gravaConexao(ini, d);
            return d;
        }
        falha(kErroIni, QString(), pai);
    } catch (const Erro& e) {
        falha(kErroIni, e.texto(), pai);
    }
    return std::nullopt;
}

// The stored connection; throws Erro saying what is wrong with the file.
DescricaoConexao leConexao(const ArquivoIni& ini)
{
    const QString nome = nativo(ini.caminho());
    if (ini.ilegivel()) throw Erro(QStringLiteral("O arquivo \"%1\" não pode ser lido.").arg(nome));
    const QString path = ini.le(kSecao, kChave);
    if (path.isEmpty())
        throw Erro(QStringLiteral("O arquivo \"%1\" não tem a conexão (chave %2 da seção [%3]).").arg(nome, kChave, kSecao));
    const QString danificada = QStringLiteral("A conexão gravada no arquivo \"%1\" está danificada").arg(nome);
    QString texto;
    try {
        texto = CifraTexto(QStringLiteral("D"), path);
    } catch (const Erro& e) {
        throw Erro(danificada + QStringLiteral(": ") + e.texto());
    }
    // Deciphered with other secrets than its own, it comes out as noise.
    std::optional<DescricaoConexao> d;
    try {
        d = DescricaoConexao::deTexto(texto);
    } catch (const Erro&) {
    }
    if (!d || d->vazia())
        throw Erro(danificada + QStringLiteral(" ou foi cifrada com outro arquivo de segredos da instalação."));
    return *d;
}

// The connection the workstation's file holds. When the secrets file it was
// enciphered with is gone, the user is told and may give the connection
// again (nova then tells so); nothing when the program must end.
std::optional<DescricaoConexao> conexaoGravada(QWidget* pai, ArquivoIni& ini, bool& nova)
{
    try {
        Segredos::atuais();
    } catch (const Erro& e) {
        if (Segredos::existe()) {
            falha(kNaoConectou, e.texto(), pai);
            return std::nullopt;
        }
        if (!Mensagem::confirma(kNaoConectou + u'\r' + e.texto() + u'\r'
                                    + QStringLiteral("Se houver uma cópia desse arquivo, restaure-a: o que foi cifrado com "
                                                     "ele só pode ser lido com ele.\r\rDeseja informar a conexão com o "
                                                     "banco de dados novamente, com um novo arquivo de segredos?"),
                                pai, QMessageBox::No))
            return std::nullopt;
        nova = true;
        return pedeConexao(pai, ini, true);
    }
    try {
        return leConexao(ini);
    } catch (const Erro& e) {
        falha(kNaoConectou, e.texto(), pai);
    }
    return std::nullopt;
}

// A configured database file that is gone (moved, on a disk not mounted) is
// not silently replaced by an empty one: the user chooses it again or,
// explicitly, a new shop in its place. False when the user gave up; escolhida
// tells that d now holds a connection chosen here.
bool arquivoConfigurado(QWidget* pai, DescricaoConexao& d, bool& escolhida)
{
    while (d.motor == Motor::SQLite && !QFileInfo::exists(d.arquivo)) {
        const QString nome = nativo(d.arquivo);
        if (Mensagem::confirma(kNaoConectou + u'\r'
                                   + QStringLiteral("O arquivo do banco de dados configurado não foi encontrado: \"%1\". "
                                                    "Se ele foi movido ou está num disco que não está conectado, "
                                                    "escolha-o novamente.\r\rDeseja escolher o arquivo do banco de dados?")
                                         .arg(nome),
                               pai, QMessageBox::Yes)) {
            const QString antes = d.paraTexto();
            const QString escolhido = TDlgConexao::escolhe(antes, pai);
            if (escolhido != antes && !semBanco(escolhido)) {
                d = DescricaoConexao::deTexto(escolhido);
                escolhida = true;
            }
            continue;
        }
        return Mensagem::confirma(QStringLiteral("Deseja criar uma loja nova, com um banco de dados vazio, no arquivo "
                                                 "\"%1\"?")
                                      .arg(nome),
                                  pai, QMessageBox::No);
    }
    return true;
}

// Empty when the connection opened and its database can be written.
QString conecta(TDModulo& modulo, const DescricaoConexao& d)
{
    const QString arquivo = nativo(d.arquivo);
    // Told now, not at the first save.
    if (d.motor == Motor::SQLite && QFileInfo::exists(d.arquivo) && !QFileInfo(d.arquivo).isWritable())
        return QStringLiteral("O arquivo do banco de dados \"%1\" não pode ser gravado.").arg(arquivo);
    QString texto;
    try {
        modulo.conecta(d);
        return QString();
    } catch (const Erro& e) {
        texto = e.texto();
    } catch (const std::exception& e) {
        texto = QString::fromUtf8(e.what());
    }
    // The server's own message names the server; SQLite's does not name the file.
    if (d.motor == Motor::PostgreSQL) return texto;
    return QStringLiteral("O arquivo do banco de dados \"%1\" não pôde ser aberto: %2").arg(arquivo, texto);
}

}  // namespace

bool CriarIniSQL(QWidget* pai, TDModulo& modulo)
{
    ArquivoIni ini(ArquivosEstacao::arquivoConexao(), ArquivoIni::Criacao::SoDono);
    // A connection chosen in this run: a new database file is what was asked for.
    bool nova = !ini.existe();
    if (nova)
        Mensagem::mostra(QStringLiteral("Informação"), QStringLiteral("Configure a Conexão com o Banco SQL Server"),
                         Mensagem::Icone::Aviso, QMessageBox::Ok, QMessageBox::NoButton, pai);
    const auto conexao = nova ? pedeConexao(pai, ini, false) : conexaoGravada(pai, ini, nova);
    if (!conexao) return false;
    DescricaoConexao d = *conexao;

    bool trocada = false;
    if (!nova && !arquivoConfigurado(pai, d, trocada)) return false;
    if (const QString motivo = conecta(modulo, d); !motivo.isEmpty()) {
        falha(kNaoConectou, motivo, pai);
        return false;
    }
    if (trocada) {
        try {
            gravaConexao(ini, d);
        } catch (const Erro& e) {
            // connected all the same; the next start asks again
            Mensagem::atencao(e.texto(), pai);
        }
    }

    // From here on another instance ending sees this one running.
    ArquivosEstacao::RegistraInstancia();
    modulo.aoDestruir = [&modulo] { GravarBancoEmUso(modulo); };
    return true;
}
