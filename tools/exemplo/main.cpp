// carrega-exemplo: turns a data folder of its own into the example shop.
// Run with VESK_PASTA naming the program folder it prepares (make exemplo
// does): the connection file there, or else a new embedded database where
// the first start presets it; on an empty database the first start's new
// shop (the ADM password typed twice); the start-up upgrade; then the
// example, with the passwords of ATENDENTE and CAIXA typed twice each.
#include "CargaExemplo.h"

#include "core/Cifra.h"
#include "core/ArquivosEstacao.h"
#include "core/DadosReferencia.h"
#include "core/DataModulo.h"
#include "core/NovaLoja.h"
#include "platform/Ambiente.h"
#include "platform/ArquivoIni.h"
#include "platform/Erros.h"
#include "shell/AtualizaBanco.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

// One line typed at the terminal, not echoed.
QString leSemEco(const QString& pergunta)
{
    std::cout << pergunta.toStdString() << std::flush;
    termios antes{};
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &antes) == 0;
    if (terminal) {
        termios sem = antes;
        sem.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &sem);
    }
    std::string linha;
    std::getline(std::cin, linha);
    if (terminal) tcsetattr(STDIN_FILENO, TCSANOW, &antes);
    std::cout << '\n';
    if (!std::cin) throw Erro(QStringLiteral("Entrada encerrada antes da senha."));
    return QString::fromStdString(linha);
}

// A password typed twice, asked again until both agree and it is not empty.
QString senhaDuasVezes(const QString& usuario)
{
    for (;;) {
        const QString senha = leSemEco(QStringLiteral("Senha do usuário %1: ").arg(usuario));
        const QString confirma = leSemEco(QStringLiteral("Confirme a senha do usuário %1: ").arg(usuario));
        if (senha.isEmpty())
            std::cout << "A senha não pode ser vazia.\n";
        else if (senha != confirma)
            std::cout << "As duas senhas digitadas são diferentes. Digite de novo.\n";
        else
            return senha;
    }
}

// The connection the program folder's file holds; a new embedded database
// beside the folder when there is no file yet, stored as the first start
// stores the connection chosen.
DescricaoConexao conexao()
{
    ArquivoIni ini(ArquivosEstacao::arquivoConexao(), ArquivoIni::Criacao::SoDono);
    const QString secao = QStringLiteral("BD"), chave = QStringLiteral("Path");
    if (ini.existe()) return DescricaoConexao::deTexto(CifraTexto(QStringLiteral("D"), ini.le(secao, chave)));
    DescricaoConexao d;
    d.motor = Motor::SQLite;
    d.arquivo = QDir(Ambiente::pastaPrograma()).absoluteFilePath(QStringLiteral("vesk.db"));
    Segredos::atuais();  // made with fresh values when missing
    ini.grava(secao, chave, CifraTexto(QStringLiteral("C"), d.paraTexto()));
    return d;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Vesk Vizeruvo"));
    try {
        TDModulo modulo;
        DModulo = &modulo;
        modulo.conecta(conexao());
        if (bancoVazio(modulo.Conexao)) {
            std::cout << "Banco de dados vazio: criando a loja nova.\n";
            criaNovaLoja(modulo.Conexao, senhaDuasVezes(kUsuarioADM));
        }
        AtualizaBanco::AtualizaEstruturaBanco(modulo.Conexao);
        DadosReferencia::completaSeFaltam(modulo.Conexao);
        AtualizaBanco::AtualizaVersaoBanco(modulo.Conexao);
        if (const QString motivo = CargaExemplo::recusa(modulo.Conexao); !motivo.isEmpty()) throw Erro(motivo);
        CargaExemplo::SenhasUsuarios senhas;
        senhas.atendente = senhaDuasVezes(QStringLiteral("ATENDENTE"));
        senhas.caixa = senhaDuasVezes(QStringLiteral("CAIXA"));
        CargaExemplo::carrega(modulo.Conexao, CargaExemplo::pastaPadrao(), senhas);
        std::cout << "PIZZARIA EXEMPLO carregada.\n";
        DModulo = nullptr;
        return 0;
    } catch (const Erro& e) {
        std::cerr << e.texto().toStdString() << '\n';
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
    }
    DModulo = nullptr;
    return 1;
}
