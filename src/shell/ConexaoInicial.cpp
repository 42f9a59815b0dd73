#include "shell/ConexaoInicial.h"

#include "core/ArquivosEstacao.h"
#include "core/BancosEmUso.h"
#include "core/Cifra.h"
#include "core/DataModulo.h"
#include "shell/DlgConexao.h"
#include "platform/Ambiente.h"
#include "platform/ArquivoIni.h"
#include "platform/Conexao.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"

namespace {

const QString kSuporte = QStringLiteral("Entre em contato com o Suporte do Sistema!");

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

}  // namespace

bool CriarIniSQL(QWidget* pai, TDModulo& modulo)
{
    QString armazenado;
    try {
        ArquivoIni ini(Ambiente::arquivoPrograma(QStringLiteral("ConfSQL.ini")));
        if (ini.existe()) {
            armazenado = ini.le(QStringLiteral("BD"), QStringLiteral("Path"));
        } else {
            Mensagem::mostra(QStringLiteral("Informação"), QStringLiteral("Configure a Conexão com o Banco SQL Server"),
                             Mensagem::Icone::Aviso, QMessageBox::Ok, QMessageBox::NoButton, pai);
            const QString escolhido = TDlgConexao::escolhe(semente(), pai);
            if (semBanco(escolhido)) throw Erro(QStringLiteral("erro"));
            armazenado = CifraTexto(QStringLiteral("C"), escolhido);
            ini.grava(QStringLiteral("BD"), QStringLiteral("Path"), armazenado);
        }
    } catch (const std::exception&) {
        Mensagem::erro(QStringLiteral("Erro ao carregar o arquivo de Inicialização. ") + u'\r' + kSuporte, pai);
        return false;
    }

    try {
        modulo.conecta(DescricaoConexao::deTexto(CifraTexto(QStringLiteral("D"), armazenado)));
    } catch (const std::exception&) {
        Mensagem::erro(QStringLiteral("Não foi possível conectar com o banco de dados.") + u'\r' + kSuporte, pai);
        return false;
    }

    // From here on another instance ending sees this one running.
    ArquivosEstacao::RegistraInstancia();
    modulo.aoDestruir = [&modulo] { GravarBancoEmUso(modulo); };
    return true;
}
