// vesk_bench: the figures an attendant feels, on SQLite and on PostgreSQL,
// each beside its floor measured in the same run.
//
//   vesk_bench [--clientes N] [--produtos N] [--pedidos N] [--repeticoes N] [--motores sqlite,postgres]
//              [--figuras nome,...] [--refaz]
//
// --figuras measures only the figures named as their functions are
// (confirmacaoComImpressoras, inicio, ...).
//
// PostgreSQL is measured on the server VESK_TEST_PG names (make bench starts
// a private one when it is unset). VESK_BENCH_DETALHE=1 prints each statement
// with its time; VESK_BENCH_PASTA keeps the program folder. The table goes to the terminal and the
// same rows, as CSV, to bench/results/.
//
// The shop with its three years of history is made once and kept between
// runs: the SQLite file in VESK_BENCH_DADOS (build-bench/dados-bench by
// default), the database vesk_bench on the server. It is made again when its
// size or generator changed, or with --refaz.
#include "DadosBench.h"
#include "DiaBench.h"
#include "Figuras.h"
#include "FigurasEstrada.h"
#include "HistoricoBench.h"
#include "Medicao.h"
#include "ModuloBench.h"

#include "core/DataModulo.h"
#include "platform/Ambiente.h"
#include "platform/Erros.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>

namespace {

void escreve(const QString& t)
{
    std::fputs(t.toUtf8().constData(), stdout);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    // the children of the start-up figure
    if (argc > 1 && std::strcmp(argv[1], "--filho-inicio") == 0) return Figuras::filhoInicio(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--filho-janela") == 0) return Figuras::filhoJanelaNua(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--filho-conexao") == 0) return Figuras::filhoConexaoNua(argc, argv);

    qputenv("QT_QPA_PLATFORM", "offscreen");
    // the program folder (ConfSQL.ini, the SQLite file): a temporary one,
    // or the one VESK_BENCH_PASTA names, kept for a closer look afterwards
    QTemporaryDir temporaria;
    const QString pasta = qEnvironmentVariableIsEmpty("VESK_BENCH_PASTA") ? temporaria.path()
                                                                           : qEnvironmentVariable("VESK_BENCH_PASTA");
    QDir().mkpath(pasta);
    qputenv("VESK_PASTA", pasta.toLocal8Bit());
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vesk Vizeruvo"));
    Ambiente::configuraLocalidade();

    DadosBench::Tamanho tamanho;
    int repeticoes = 15;
    QStringList motores{QStringLiteral("sqlite"), QStringLiteral("postgres")};
    QStringList figuras;
    QString saida = QDir(QStringLiteral(VESK_BENCH_RESULTADOS)).absolutePath();
    const QString dados = qEnvironmentVariableIsEmpty("VESK_BENCH_DADOS") ? QStringLiteral(VESK_BENCH_DADOS_PADRAO)
                                                                          : qEnvironmentVariable("VESK_BENCH_DADOS");
    QStringList args = QApplication::arguments();
    const bool refaz = args.removeAll(QStringLiteral("--refaz")) > 0;
    for (int i = 1; i < args.size(); i += 2) {
        const QString& a = args[i];
        if (i + 1 >= args.size()) {
            escreve(QStringLiteral("opção sem valor: %1\n").arg(a));
            return 2;
        }
        const QString& v = args[i + 1];
        if (a == u"--clientes") tamanho.clientes = v.toInt();
        else if (a == u"--produtos") tamanho.produtos = v.toInt();
        else if (a == u"--pedidos") tamanho.pedidos = v.toInt();
        else if (a == u"--repeticoes") repeticoes = v.toInt();
        else if (a == u"--motores") motores = v.split(u',');
        else if (a == u"--saida") saida = v;
        else if (a == u"--figuras") figuras = v.split(u',');
        else {
            escreve(QStringLiteral("opção desconhecida: %1\n").arg(a));
            return 2;
        }
    }

    QList<Resultado> resultados;
    QList<FiguraEstrada> estrada;
    for (const QString& nomeMotor : motores) {
        const Motor motor = nomeMotor == u"postgres" ? Motor::PostgreSQL : Motor::SQLite;
        DescricaoConexao servidor;
        if (motor == Motor::PostgreSQL) {
            if (qEnvironmentVariableIsEmpty("VESK_TEST_PG")) {
                escreve(QStringLiteral("PostgreSQL: VESK_TEST_PG não definido, motor pulado\n"));
                continue;
            }
            servidor = DescricaoConexao::deTexto(qEnvironmentVariable("VESK_TEST_PG"));
        }
        try {
            Figuras::Contexto c;
            c.nomeMotor = nomeMotor;
            c.executavel = QApplication::applicationFilePath();
            c.repeticoes = repeticoes;
            const QString assinatura = DadosBench::assinatura(tamanho);
            c.banco = DadosBench::descricao(motor, dados, servidor);
            if (!refaz && DadosBench::guardado(c.banco, assinatura)) {
                escreve(QStringLiteral("%1: loja guardada de uma execução anterior\n").arg(nomeMotor));
            } else {
                c.banco = DadosBench::criaBanco(motor, dados, servidor);
                escreve(QStringLiteral("%1: criando %2 clientes, %3 produtos, %4 pedidos e três anos de movimento...\n")
                            .arg(nomeMotor)
                            .arg(tamanho.clientes)
                            .arg(tamanho.produtos)
                            .arg(tamanho.pedidos));
                TDModulo modulo;
                DModulo = &modulo;
                modulo.conecta(c.banco);
                DadosBench::povoa(modulo.Conexao, tamanho);
                // the history ends yesterday; the current day is left to the figures
                HistoricoBench::gera(modulo.Conexao, tamanho.clientes, tamanho.produtos,
                                     QDate::currentDate().addDays(-1));
                DadosBench::marca(modulo.Conexao, assinatura);
                DModulo = nullptr;
            }
            DadosBench::gravaConfSql(c.banco);
            {
                ModuloBench dia(c.banco);
                DiaBench::prepara(dia.modulo.Conexao, QDate::currentDate(), tamanho.clientes, tamanho.produtos);
            }

            const auto quer = [&](const char* nome) {
                return figuras.isEmpty() || figuras.contains(QLatin1String(nome));
            };
            if (quer("inicio")) resultados << Figuras::inicio(c);
            if (quer("login")) resultados << Figuras::login(c);
            if (quer("listaDelivery")) resultados << Figuras::listaDelivery(c);
            if (quer("buscaTelefone")) resultados << Figuras::buscaTelefone(c);
            if (quer("buscaClientes")) resultados << Figuras::buscaClientes(c);
            if (quer("servicoMesa")) resultados << Figuras::servicoMesa(c);
            if (quer("consultaCaixaDia")) resultados << Figuras::consultaCaixaDia(c);
            if (quer("consultaCaixaMes")) resultados << Figuras::consultaCaixaMes(c);
            if (quer("importacaoFechamento")) resultados << Figuras::importacaoFechamento(c);
            if (quer("cadastroClientesAbertura")) resultados << Figuras::cadastroClientesAbertura(c);
            if (quer("cadastroClientesDigitacao")) resultados << Figuras::cadastroClientesDigitacao(c);
            if (quer("cadastroClientesContagem")) resultados << Figuras::cadastroClientesContagem(c);
            if (quer("listaEntregas")) resultados << Figuras::listaEntregas(c);
            if (quer("baixaPedidoMesa")) resultados << Figuras::baixaPedidoMesa(c);
            if (quer("buscaProduto")) resultados << Figuras::buscaProduto(c);
            if (quer("consultaProdutosPedido")) resultados << Figuras::consultaProdutosPedido(c);
            if (quer("telefoneDeClientePedido")) resultados << Figuras::telefoneDeClientePedido(c);
            if (quer("telefoneDeNinguemPedido")) resultados << Figuras::telefoneDeNinguemPedido(c);
            if (quer("cadastroProdutosAbertura")) resultados << Figuras::cadastroProdutosAbertura(c);
            if (quer("cadastroProdutosBusca")) resultados << Figuras::cadastroProdutosBusca(c);
            if (quer("confirmacaoEntrega")) resultados << Figuras::confirmacaoEntrega(c);
            if (quer("confirmacaoComImpressoras")) resultados << Figuras::confirmacaoComImpressoras(c);
            if (quer("cargaMesa")) resultados << Figuras::cargaMesa(c);
            if (quer("pedidosBalcao")) resultados << Figuras::pedidosBalcao(c);
            if (quer("controleEntregas")) resultados << Figuras::controleEntregas(c);
            // last: it adds the order window's lists to the shop
            if (quer("janelaPedidos")) resultados << Figuras::janelaPedidos(c);
            // after the lists that figure adds
            if (quer("linhaPedidoEntrega")) resultados << Figuras::linhaPedidoEntrega(c);
            if (quer("transacaoItemEntrega")) estrada << Figuras::transacaoItemEntrega(c);
            if (quer("transacaoItemMesa")) estrada << Figuras::transacaoItemMesa(c);
            if (quer("transacaoConfirmacao")) estrada << Figuras::transacaoConfirmacao(c);
            if (quer("transacaoBaixaEntrega")) estrada << Figuras::transacaoBaixaEntrega(c);
            if (quer("transacaoBaixaMesa")) estrada << Figuras::transacaoBaixaMesa(c);
            if (quer("atualizacaoMesasEmUso")) estrada << Figuras::atualizacaoMesasEmUso(c);
            if (quer("listasPessoas")) estrada << Figuras::listasPessoas(c);
        } catch (const std::exception& e) {
            escreve(QStringLiteral("%1: falhou: %2\n").arg(nomeMotor, QString::fromUtf8(e.what())));
            return 1;
        }
    }

    escreve(u'\n' + Medicao::tabela(resultados));
    escreve(u'\n' + Estrada::tabela(estrada));
    QDir().mkpath(saida);
    const QString arquivo = QDir(saida).filePath(
        QStringLiteral("bench-%1.csv").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"))));
    QFile f(arquivo);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        f.write(Medicao::csv(resultados).toUtf8());
        escreve(QStringLiteral("\nCSV: %1\n").arg(arquivo));
    }
    QFile e(QDir(saida).filePath(QStringLiteral("estrada-") + QFileInfo(arquivo).fileName().mid(6)));
    if (e.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        e.write(Estrada::csv(estrada).toUtf8());
        escreve(QStringLiteral("CSV: %1\n").arg(e.fileName()));
    }
    return 0;
}
