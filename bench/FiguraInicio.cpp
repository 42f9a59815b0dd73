#include "Figuras.h"

#include "shell/FrmPedeSenha.h"
#include "shell/Inicio.h"
#include "platform/Ambiente.h"
#include "platform/Consulta.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlDatabase>
#include <QTextStream>
#include <QWidget>
#include <cstdio>

namespace Figuras {

namespace {

const QByteArray kPronto = "pronto";

// Waits for the child's "pronto" and answers the milliseconds since its start.
// `entrada` goes to the child's standard input: the connection travels there
// rather than on its command line, where any user of the machine would read it.
double cronometraFilho(const QString& executavel, const QString& modo, const QByteArray& entrada = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("VESK_PASTA"), Ambiente::pastaPrograma());
    p.setProcessEnvironment(env);
    // the platform plugin's notices stay out of the table; shown on failure
    p.setProcessChannelMode(qEnvironmentVariableIsEmpty("VESK_BENCH_DETALHE") ? QProcess::SeparateChannels
                                                                            : QProcess::ForwardedErrorChannel);
    QElapsedTimer t;
    t.start();
    p.start(executavel, {modo});
    if (!entrada.isEmpty()) p.write(entrada + '\n');
    p.closeWriteChannel();
    QByteArray saida;
    while (!saida.contains(kPronto)) {
        if (!p.waitForReadyRead(60000)) {
            p.kill();
            p.waitForFinished();
            throw std::runtime_error("o processo filho não mostrou a janela: " + saida.toStdString() +
                                     p.readAllStandardError().toStdString());
        }
        saida += p.readAllStandardOutput();
    }
    const double ms = double(t.nsecsElapsed()) / 1e6;
    p.waitForFinished(60000);
    return ms;
}

void avisaPronto()
{
    std::fputs("pronto\n", stdout);
    std::fflush(stdout);
}

}  // namespace

Resultado inicio(const Contexto& c)
{
    // The floor opens the same connection bare beside the bare window: the
    // ratio then weighs our own start (the upgrade's guards, the login
    // window's reads, our set-up statements), not the server's connection
    // set-up. The bare window alone stays beside it for comparison.
    Resultado r{QStringLiteral("início até a janela de login (banco atualizado)"), c.nomeMotor};
    r.razaoMaxima = 1.5;
    const QByteArray conexao = c.banco.paraTexto().toUtf8();
    r.medianaMs = Medicao::mediana(c.repeticoes, [&] { return cronometraFilho(c.executavel, QStringLiteral("--filho-inicio")); });
    r.pisoMs = Medicao::mediana(c.repeticoes, [&] {
        return cronometraFilho(c.executavel, QStringLiteral("--filho-conexao"), conexao);
    });
    const double janela = Medicao::mediana(c.repeticoes, [&] {
        return cronometraFilho(c.executavel, QStringLiteral("--filho-janela"));
    });
    r.observacao = QStringLiteral("piso: janela nua e conexão nua; janela nua só: %1 ms").arg(janela, 0, 'f', 1);
    return r;
}

int filhoInicio(int argc, char** argv)
{
    // the program's own main, with a login opener that reports when the
    // login window is on screen
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vesk Vizeruvo"));
    Ambiente::configuraLocalidade();
    TFrmPedeSenha::iniciaSonda = [](TFormPrincipal*) {};
    QElapsedTimer relogio;
    relogio.start();
    if (!qEnvironmentVariableIsEmpty("VESK_BENCH_DETALHE"))
        Consulta::defineObservador([&](const Consulta::Executada& e) {
            std::fprintf(stderr, "%8.1f ms  %s\n", double(relogio.nsecsElapsed()) / 1e6,
                         e.sql.simplified().left(140).toUtf8().constData());
        });
    TInicio inicio;
    const AbreLogin padrao = loginPadrao();
    bool mostrada = false;
    if (!inicio.executa(passosCriacaoPadrao(), [&](TFormPrincipal& frame) {
            padrao(frame);
            QApplication::processEvents();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<TFrmPedeSenha*>(w) && w->isVisible()) mostrada = true;
        }))
        return 1;
    if (!mostrada) return 2;
    avisaPronto();
    return 0;
}

namespace {

// The bare window on screen; false when it is not shown.
bool mostraJanelaNua(QWidget& w)
{
    w.resize(400, 300);
    w.show();
    QApplication::processEvents();
    return w.isVisible();
}

}  // namespace

int filhoJanelaNua(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget w;
    if (!mostraJanelaNua(w)) return 2;
    avisaPronto();
    return 0;
}

int filhoConexaoNua(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTextStream entrada(stdin);
    const DescricaoConexao d = DescricaoConexao::deTexto(entrada.readLine());
    QWidget w;
    if (!mostraJanelaNua(w)) return 2;
    QSqlDatabase db = Conexoes::preparaNua(d, QStringLiteral("piso"));
    if (!db.open()) return 3;
    avisaPronto();
    return 0;
}

}  // namespace Figuras
