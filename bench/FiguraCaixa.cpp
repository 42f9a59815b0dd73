/*
 * Times the cash window on real entries: the query of the busiest day, the query of the month
 * before it and the import of that day's closing. JanelaDeCaixa sets up the global state the
 * window reads, opens the window with the clock set to that day and undoes it all when destroyed,
 * so one figure leaves nothing behind for the next. Its mede does the common work of recording,
 * timing and replaying, while the figures set the dates and filters before calling it.
 */
#include "Figuras.h"

#include "Reproducao.h"
#include "cash/FrmCaixa.h"
#include "core/ConfiguracaoSnapshot.h"
#include "core/DataModulo.h"
#include "core/EstadoLogin.h"
#include "core/RelogioEstacao.h"
#include "platform/Consulta.h"
#include "platform/Mensagens.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <stdexcept>

namespace Figuras {

namespace {

// The cash window open on the history's busiest day, as a user who sees
// every operator opens it; messages (a database error) are counted.
struct JanelaDeCaixa {
    // The order matters: the module is connected before the query for the day, and the clock and
    // the login globals are set before the window is built. The responder and the clock are the
    // last users of nothing but this object's own data.
    explicit JanelaDeCaixa(const DescricaoConexao& banco)
    {
        DModulo = &modulo;
        modulo.conecta(banco);
        // Answers Ok at once, so a message box cannot stop the run. The responder keeps a pointer
        // to this object, which therefore has to stay where it is until the destructor removes it.
        Mensagem::instalaRespondedor([this](const Mensagem::Exibida&) {
            ++mensagens;
            return QMessageBox::Ok;
        });
        Consulta q(modulo.Conexao);
        // Of two days with as many entries the later one wins, so the same history gives the same
        // day again.
        q.sql(QStringLiteral("SELECT dtData, COUNT(*) AS n FROM Caixa GROUP BY dtData ORDER BY n DESC, dtData DESC "
                             "LIMIT 1"))
            .exec();
        if (!q.next()) throw std::runtime_error("o caixa não tem lançamentos");
        dia = q.data(QStringLiteral("dtData"));
        // Three in the afternoon of the busiest day becomes the station's present. The date is
        // captured by value, so the source does not depend on this object.
        RelogioEstacao::defineFonte([d = dia] { return QDateTime(d, QTime(15, 0)); });
        gAlteraCaixa = QStringLiteral("S");
        gCodigoUsuario = QStringLiteral("901");
        gDsCGC = QString();
        janela = std::make_unique<TFrmCaixa>();
        janela->show();
    }
    ~JanelaDeCaixa()
    {
        // The window goes first, while the module, the clock and the login it was opened with are
        // still in place. The module itself is destroyed after this body, when DModulo no longer
        // points to it.
        janela.reset();
        RelogioEstacao::defineFonte({});
        LimpaEstadoLogin();
        LimpaConfiguracaoSnapshot();
        Mensagem::removeRespondedor();
        DModulo = nullptr;
    }

    // One action timed, and its floor: the statements it ran, replayed raw.
    // Answers how many statements that was.
    int mede(Resultado& r, int repeticoes, const std::function<void()>& acao)
    {
        const auto cronometrada = [&] { return Medicao::cronometra(acao); };
        // Recorded through the same call that is timed, so that the floor has the statements of
        // one run; this run also serves as the warm-up.
        const QList<Consulta::Executada> instrucoes = Reproducao::grava([&] { cronometrada(); });
        r.medianaMs = Medicao::mediana(repeticoes, cronometrada);
        r.pisoMs = Medicao::mediana(repeticoes, [&] { return Reproducao::reproduz(modulo.Conexao, instrucoes); });
        // Looked at after the runs, so it also catches messages shown while the window opened or
        // the dates were set.
        if (mensagens) throw std::runtime_error("a janela do caixa mostrou mensagens");
        return int(instrucoes.size());
    }
    // The query of the query tab.
    void medeConsulta(Resultado& r, int repeticoes)
    {
        const int n = mede(r, repeticoes, [&] { janela->ConsultaLancamentos(); });
        // The first arg fills the three texts together and leaves %4 for the count.
        r.observacao = QStringLiteral("%1 a %2, %3; %4 instruções")
                           .arg(janela->DtInicial->date().toString(QStringLiteral("dd/MM/yyyy")),
                                janela->DtFinal->date().toString(QStringLiteral("dd/MM/yyyy")),
                                janela->LblListados->text())
                           .arg(n);
    }

    TDModulo modulo;
    std::unique_ptr<TFrmCaixa> janela;
    QDate dia;
    int mensagens = 0;
};

}  // namespace

Resultado consultaCaixaDia(const Contexto& c)
{
    Resultado r{QStringLiteral("caixa: consulta do dia mais movimentado"), c.nomeMotor};
    r.razaoMaxima = 2;
    r.tetoMs = 100;
    // No dates are set here: the query takes the ones the window opened with under the clock set
    // by the constructor.
    JanelaDeCaixa j(c.banco);
    j.medeConsulta(r, c.repeticoes);
    return r;
}

Resultado consultaCaixaMes(const Contexto& c)
{
    Resultado r{QStringLiteral("caixa: consulta de um mês"), c.nomeMotor};
    r.razaoMaxima = 2;
    r.tetoMs = 1000;
    JanelaDeCaixa j(c.banco);
    // the whole month before the busiest day's
    const QDate inicio = QDate(j.dia.year(), j.dia.month(), 1).addMonths(-1);
    // For a busiest day of 15/03/2024 inicio is 01/02/2024, and a month on less a day gives
    // 29/02/2024. A January day goes back to December of the year before.
    j.janela->DtFinal->setDate(inicio.addMonths(1).addDays(-1));
    j.janela->DtInicial->setDate(inicio);
    j.medeConsulta(r, c.repeticoes);
    return r;
}

Resultado importacaoFechamento(const Contexto& c)
{
    Resultado r{QStringLiteral("caixa: importação do fechamento do dia mais movimentado"), c.nomeMotor};
    r.razaoMaxima = 2;
    r.tetoMs = 100;
    JanelaDeCaixa j(c.banco);
    TFrmCaixa& w = *j.janela;
    // The operator and the day are chosen before mede, so what these changes run is neither timed
    // nor recorded.
    w.ComboBox1->setCurrentIndex(w.ComboBox1->findText(QStringLiteral("<Todos>")));
    w.DtData1->setDate(j.dia);
    const int n = j.mede(r, c.repeticoes, [&] { w.Button1->click(); });
    // Button2 being enabled is taken as the sign that the import went through; without it the
    // times would be of something else.
    if (!w.Button2->isEnabled()) throw std::runtime_error("a importação de todos não liberou o cofre");
    r.observacao = QStringLiteral("%1, todos os operadores: dinheiro %2 + %3, cheques %4 + %5; %6 instruções")
                       .arg(j.dia.toString(QStringLiteral("dd/MM/yyyy")), w.LblLED->text(), w.LblLRD->text(),
                            w.LblLEC->text(), w.LblLRC->text())
                       .arg(n);
    return r;
}

}  // namespace Figuras
