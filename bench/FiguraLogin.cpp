#include "Figuras.h"

#include "app/core/ConfiguracaoSnapshot.h"
#include "app/core/DataModulo.h"
#include "app/core/EstadoLogin.h"
#include "app/core/Permissoes.h"
#include "app/core/Senhas.h"
#include "app/shell/FrmPedeSenha.h"
#include "app/shell/FrmPrincipal.h"
#include "DadosBench.h"
#include "platform/Consulta.h"
#include "platform/Mensagens.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <cstdio>
#include <memory>

namespace Figuras {

namespace {

// One login as ADM through the window; answers the milliseconds from Enter
// to the enabled frame window.
double umLogin()
{
    LimpaEstadoLogin();
    LimpaPermissoes();
    LimpaConfiguracaoSnapshot();
    auto frame = std::make_unique<TFormPrincipal>();
    frame->setEnabled(false);
    QPointer<TFrmPedeSenha> janela = new TFrmPedeSenha(frame.get());
    janela->show();
    janela->FormActivate();
    janela->findChild<QComboBox*>(QStringLiteral("editUsuario"))->setEditText(QStringLiteral("ADM"));
    auto* senha = janela->findChild<QLineEdit*>(QStringLiteral("EditSenha"));
    senha->setText(DadosBench::kSenhaADM);

    if (!qEnvironmentVariableIsEmpty("VESK_BENCH_DETALHE")) std::fprintf(stderr, "Enter\n");
    QElapsedTimer t;
    t.start();
    QTest::keyClick(senha, Qt::Key_Return);
    while (!frame->isEnabled()) {
        if (t.elapsed() > 30000) throw std::runtime_error("o login não habilitou a janela principal");
        QApplication::processEvents();
    }
    const double ms = double(t.nsecsElapsed()) / 1e6;
    if (!qEnvironmentVariableIsEmpty("VESK_BENCH_DETALHE")) std::fprintf(stderr, "login: %.1f ms desde o Enter\n", ms);
    delete janela.data();
    return ms;
}

// The statements replayed as a bare driver user would write them: prepare,
// bind, run, read every column of every row.
double replay(const QSqlDatabase& db, const QList<Consulta::Executada>& instrucoes, const QString& hash)
{
    QElapsedTimer t;
    t.start();
    for (const Consulta::Executada& e : instrucoes) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!e.preparada) {
            if (!q.exec(e.sql)) throw std::runtime_error("execução: " + e.sql.toStdString());
            continue;
        }
        if (!q.prepare(e.sql)) throw std::runtime_error("preparo: " + e.sql.toStdString());
        for (const auto& [nome, valor] : e.valores) q.bindValue(nome, valor);
        if (!q.exec()) throw std::runtime_error("execução: " + e.sql.toStdString());
        const int colunas = q.record().count();
        while (q.next())
            for (int i = 0; i < colunas; ++i) (void)q.value(i);
    }
    if (!verificaSenha(DadosBench::kSenhaADM, hash)) throw std::runtime_error("a senha do ADM não confere");
    return double(t.nsecsElapsed()) / 1e6;
}

}  // namespace

Resultado login(const Contexto& c)
{
    Resultado r{QStringLiteral("login: Enter até a janela principal habilitada"), c.nomeMotor};
    r.razaoMaxima = 1.5;

    TDModulo modulo;
    DModulo = &modulo;
    modulo.conecta(c.banco);
    TFrmPedeSenha::iniciaSonda = [](TFormPrincipal*) {};
    int mensagens = 0;
    Mensagem::instalaRespondedor([&](const Mensagem::Exibida& m) {
        ++mensagens;
        return m.botoes.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
    });

    // what one login runs, for the floor
    QList<Consulta::Executada> instrucoes;
    const bool detalhe = !qEnvironmentVariableIsEmpty("VESK_BENCH_DETALHE");
    QElapsedTimer relogio;
    relogio.start();
    Consulta::defineObservador([&](const Consulta::Executada& e) {
        instrucoes.append(e);
        if (detalhe)
            std::fprintf(stderr, "%8.1f ms  %s\n", double(relogio.nsecsElapsed()) / 1e6,
                         e.sql.simplified().left(140).toUtf8().constData());
    });
    umLogin();
    Consulta::defineObservador({});
    const QString hash = Consulta(modulo.Conexao)
                             .sql(QStringLiteral("SELECT dsSenha FROM Senha WHERE dsNome = 'ADM'"))
                             .execEscalar()
                             .toString();

    r.medianaMs = Medicao::mediana(c.repeticoes, umLogin);
    r.pisoMs = Medicao::mediana(c.repeticoes, [&] { return replay(modulo.Conexao, instrucoes, hash); });
    r.observacao = QStringLiteral("%1 instruções por login").arg(instrucoes.size());
    if (mensagens) r.observacao += QStringLiteral("; %1 mensagens respondidas").arg(mensagens);

    Mensagem::removeRespondedor();
    TFrmPedeSenha::iniciaSonda = nullptr;
    LimpaEstadoLogin();
    LimpaPermissoes();
    LimpaConfiguracaoSnapshot();
    DModulo = nullptr;
    return r;
}

}  // namespace Figuras
