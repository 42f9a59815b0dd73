/*
 * Measures the order window from its menu action to the shown window, against the statements of
 * one opening replayed raw. The shop is first filled once with the lists the window loads. Login
 * state, permissions and configuration are then set directly, without the login window, and a main
 * frame is shown. One opening is recorded, further ones are timed, and each closes its window
 * again so that the next starts anew. Shared state is cleared before the message count is judged.
 */
#include "Figuras.h"

#include "Reproducao.h"
#include "core/ConfiguracaoSnapshot.h"
#include "core/DataModulo.h"
#include "core/EstadoLogin.h"
#include "core/Permissoes.h"
#include "orders/FrmPedidos.h"
#include "orders/RegistroPedidos.h"
#include "platform/Mensagens.h"
#include "platform/Transacao.h"
#include "shell/FrmPrincipal.h"
#include "shell/RegistroFilhas.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QStringList>
#include <QTime>
#include <memory>

namespace Figuras {

namespace {

// Fees run from 3 to 11 by 3 + i % 9: neighbourhood 8 pays 11 and neighbourhood 9 pays 3 again.
constexpr int kBairrosPedidos = 300;
constexpr int kFuncionariosPedidos = 40;
constexpr int kEmbalagensPedidos = 20;
// Ten half hours from 18:00 end at 23:00. A twelfth would end at 00:00, because QTime wraps at
// midnight, and its end would come before its start.
constexpr int kHorariosPedidos = 10;

void rodaPedidos(const QSqlDatabase& db, const QString& sql) { Consulta(db).sql(sql).exec(); }

// Gives the opening of a statement, with a table n counting from 1 to ate: for 8, rows are added
// while i < 8, so the last is 8. The first row has no condition, so even 0 yields one row. The
// text ends in a space and the caller appends the INSERT or SELECT that reads n.
QString contadorPedidos(int ate)
{
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(ate);
}

// What the order window lists on opening, beside the catalogue the shop
// already has: every product for sale (a tax row, a group, stock),
// neighbourhoods with their fees, employees, packaging types and delivery
// windows.
void povoaJanelaPedidos(const QSqlDatabase& db)
{
    // the shop is kept between runs, and these lists with it
    if (Consulta(db).sql(QStringLiteral("SELECT 1 FROM Cargo WHERE cdCargo = 901")).execEscalar().isValid()) return;
    // Everything up to the commit is one transaction, cargo 901 included, so finding that row on a
    // later run means the whole fill went in.
    Transacao t(db);
    // a pizzeria taking the three kinds of order: it opens on a delivery
    rodaPedidos(db, QStringLiteral("UPDATE Configuracao SET UsaOpcaoDelivery = 1, UsaOpcaoMesa = 1, UsaOpcaoBalcao = 1"));
    rodaPedidos(db, QStringLiteral("INSERT INTO Aliquotas (DSCODTRIBUTACAO, VLVALOR, DSFLAG) VALUES "
                                   "('01', 18, 'N'), ('02', 0, 'S')"));
    // Groups 1 to 8, skipping codes the shop already has.
    rodaPedidos(db, contadorPedidos(8) + QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) SELECT i, 'GRUPO ' || i "
                                                        "FROM n WHERE i NOT IN (SELECT cdGrupo FROM Grupo)"));
    // Even product codes get the 18 rate and odd ones the 0 rate, so both tax rows are in use, and
    // all have stock.
    rodaPedidos(db, QStringLiteral("UPDATE Produto SET dsCodTributacao = CASE WHEN cdProduto % 2 = 0 THEN '01' "
                                   "ELSE '02' END, nrQtdReal = 100"));
    // a new shop has the country's municipalities already
    rodaPedidos(db, QStringLiteral("INSERT INTO Municipio (cdMunicipio, dsMunicipio, dsUF) SELECT '3550308', "
                                   "'SAO PAULO', 'SP' WHERE NOT EXISTS (SELECT 1 FROM Municipio "
                                   "WHERE cdMunicipio = '3550308')"));
    rodaPedidos(db, QStringLiteral("INSERT INTO Regiao (cdRegiao, dsRegiao) SELECT 1, 'CENTRO' "
                                   "WHERE NOT EXISTS (SELECT 1 FROM Regiao WHERE cdRegiao = 1)"));
    // after the delivery orders' neighbourhoods, whose codes were given
    // (PostgreSQL's identity would start over at 1)
    rodaPedidos(db, contadorPedidos(kBairrosPedidos)
                        + QStringLiteral("INSERT INTO BAIRRO (CDBAIRRO, DSBAIRRO, VLTAXA, CDMUNICIPIO, CDREGIAO) "
                                         "SELECT m.ultimo + i, 'BAIRRO ' || i, 3 + i % 9, '3550308', 1 "
                                         "FROM n, (SELECT COALESCE(MAX(cdBairro), 0) AS ultimo FROM Bairro) m"));
    // These rows also mark the fill as done: the check at the top looks for 901, so changing that
    // code means changing it there too.
    rodaPedidos(db, QStringLiteral("INSERT INTO Cargo (cdCargo, nmCargo) VALUES (901, 'GARCOM'), (902, 'ATENDENTE'), "
                                   "(903, 'MOTOBOY')"));
    // People 501 to 540. They go in before the employees, which carry the same codes.
    rodaPedidos(db, contadorPedidos(kFuncionariosPedidos)
                        + QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, dsAtivo) "
                                         "SELECT 500 + i, 'FUNCIONARIO ' || i, 'S' FROM n"));
    // The post is 901 + i % 3, so employee 1 gets 902, employee 2 gets 903 and employee 3 gets
    // 901. Of the 40, 13 are 901, 14 are 902 and 13 are 903.
    rodaPedidos(db, contadorPedidos(kFuncionariosPedidos)
                        + QStringLiteral("INSERT INTO Funcionario (cdPessoa, cdCargo, nmFuncionario) "
                                         "SELECT 500 + i, 901 + i % 3, 'FUNCIONARIO ' || i FROM n"));
    rodaPedidos(db, contadorPedidos(kEmbalagensPedidos)
                        + QStringLiteral("INSERT INTO tipoEmbalagem (dsTipoEmbalagem, qtdAcompanhamentos) "
                                         "SELECT 'EMBALAGEM ' || i, i % 4 FROM n"));
    // half-hour windows from 18:00 (literals: PostgreSQL takes text for a time
    // column only as a literal)
    QStringList horarios;
    for (int i = 0; i < kHorariosPedidos; ++i) {
        // The fourth window, i = 3, starts 5400 seconds after 18:00, at 19:30, and ends at 20:00,
        // where the next one starts.
        const QTime inicio = QTime(18, 0).addSecs(i * 1800);
        horarios << QStringLiteral("('%1', '%2')").arg(inicio.toString(u"hh:mm:ss"),
                                                     inicio.addSecs(1800).toString(u"hh:mm:ss"));
    }
    rodaPedidos(db, QStringLiteral("INSERT INTO HoraEntrega (hrInicial, hrFinal) VALUES ") + horarios.join(u", "));
    t.commit();
    // Run after the commit, so that the planner's statistics take in the rows just added.
    executa(db, QStringLiteral("ANALYZE"));
}

}  // namespace

Resultado janelaPedidos(const Contexto& c)
{
    Resultado r{QStringLiteral("janela de pedidos: \"Pedidos...\" até a janela mostrada"), c.nomeMotor};
    // the goal is the attendant's wait alone; the floor is shown for comparison
    r.tetoMs = 300;
    TDModulo modulo;
    DModulo = &modulo;
    modulo.conecta(c.banco);
    povoaJanelaPedidos(modulo.Conexao);
    int mensagens = 0;
    // Each message is answered at once so that none blocks the run, but counted, because an
    // opening that shows one is not a valid measurement.
    Mensagem::instalaRespondedor([&](const Mensagem::Exibida&) {
        ++mensagens;
        return QMessageBox::Ok;
    });

    // ADM logged in, with every right and the shop's configuration
    LimpaEstadoLogin();
    gUsuarioLogado = QStringLiteral("ADM");
    gCodigoUsuario = QStringLiteral("1");
    CarregaPermissoes(modulo.Conexao, QStringLiteral("ADM"),
                      Consulta(modulo.Conexao)
                          .sql(QStringLiteral("SELECT dsSenha FROM Senha WHERE dsNome = 'ADM'"))
                          .execEscalar()
                          .toString());
    CarregaConfiguracaoSnapshot(modulo.Conexao);
    RegistraPedidos();
    auto frame = std::make_unique<TFormPrincipal>();
    frame->aoTerminar = [] {};
    frame->resize(1600, 900);
    frame->show();
    // The frame's own first paint and pending events are worked off here, so they do not fall into
    // the first opening.
    QApplication::processEvents();

    QString listas;
    // One opening: only the trigger and the events it posts are timed. The checks, the list counts
    // and the closing come after the clock has stopped.
    const auto umaAbertura = [&] {
        const double ms = Medicao::cronometra([&] {
            frame->acao(QStringLiteral("MiPedidos"))->trigger();
            QApplication::processEvents();
        });
        auto* j = RegistroFilhas::aberta<TFrmPedidos>(QStringLiteral("FrmPedidos"));
        // A window that is missing, hidden or without an entry number would give a falsely short
        // time, so it ends the figure.
        if (!j || !j->isVisible() || j->EdtLancamento->text().isEmpty())
            throw std::runtime_error("a janela de pedidos não abriu");
        listas = QStringLiteral("%1 produtos, %2 bairros, %3 funcionários, %4 embalagens, %5 horários")
                     .arg(j->AdoQryProduto.size())
                     .arg(j->CbxBairro->count())
                     .arg(j->CbxUsuario->count())
                     .arg(j->AdoQryTpEmbalagem.size())
                     .arg(j->CbxHoraEntrega->count());
        qobject_cast<QMdiSubWindow*>(j->parentWidget())->close();
        // processEvents alone does not deliver deferred deletions here, so they are sent by hand.
        // Otherwise closed windows could pile up from run to run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        return ms;
    };
    // The recorded opening also warms things up, and its time is discarded.
    const auto instrucoes = Reproducao::grava([&] { umaAbertura(); });
    r.medianaMs = Medicao::mediana(c.repeticoes, umaAbertura);
    r.pisoMs = Medicao::mediana(c.repeticoes, [&] { return Reproducao::reproduz(modulo.Conexao, instrucoes); });
    r.observacao = QStringLiteral("%1; %2 instruções").arg(listas).arg(instrucoes.size());

    // The frame goes while the module and its connection still exist, together with deletions it
    // left pending.
    frame.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    RegistroFilhas::remove(QStringLiteral("TFrmPedidos"));
    Mensagem::removeRespondedor();
    LimpaEstadoLogin();
    LimpaPermissoes();
    LimpaConfiguracaoSnapshot();
    DModulo = nullptr;
    // Judged only after the cleanup, so that this error does not leave DModulo pointing at a local
    // that is gone.
    if (mensagens) throw std::runtime_error("a janela de pedidos mostrou mensagens");
    return r;
}

}  // namespace Figuras
