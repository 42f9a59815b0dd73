#include "Figuras.h"

#include "Reproducao.h"
#include "cash/FrmCaixa.h"
#include "core/ConfiguracaoSnapshot.h"
#include "core/DataModulo.h"
#include "core/EstadoLogin.h"
#include "core/RelogioEstacao.h"
#include "platform/Consulta.h"
#include "platform/Mensagens.h"

#include <QDateEdit>
#include <QLabel>
#include <stdexcept>

namespace Figuras {

namespace {

// The cash window open on the history's busiest day, as a user who sees
// every operator opens it; messages (a database error) are counted.
struct JanelaDeCaixa {
    explicit JanelaDeCaixa(const DescricaoConexao& banco)
    {
        DModulo = &modulo;
        modulo.conecta(banco);
        Mensagem::instalaRespondedor([this](const Mensagem::Exibida&) {
            ++mensagens;
            return QMessageBox::Ok;
        });
        Consulta q(modulo.Conexao);
        q.sql(QStringLiteral("SELECT dtData, COUNT(*) AS n FROM Caixa GROUP BY dtData ORDER BY n DESC, dtData DESC "
                             "LIMIT 1"))
            .exec();
        if (!q.next()) throw std::runtime_error("o caixa não tem lançamentos");
        dia = q.data(QStringLiteral("dtData"));
        RelogioEstacao::defineFonte([d = dia] { return QDateTime(d, QTime(15, 0)); });
        gAlteraCaixa = QStringLiteral("S");
        gCodigoUsuario = QStringLiteral("901");
        gDsCGC = QString();
        janela = std::make_unique<TFrmCaixa>();
        janela->show();
    }
    ~JanelaDeCaixa()
    {
        janela.reset();
        RelogioEstacao::defineFonte({});
        LimpaEstadoLogin();
        LimpaConfiguracaoSnapshot();
        Mensagem::removeRespondedor();
        DModulo = nullptr;
    }

    // One query timed, and its floor: the statements it ran, replayed raw.
    void mede(Resultado& r, int repeticoes)
    {
        const auto consulta = [&] { return Medicao::cronometra([&] { janela->ConsultaLancamentos(); }); };
        const QList<Consulta::Executada> instrucoes = Reproducao::grava([&] { consulta(); });
        r.medianaMs = Medicao::mediana(repeticoes, consulta);
        r.pisoMs = Medicao::mediana(repeticoes, [&] { return Reproducao::reproduz(modulo.Conexao, instrucoes); });
        r.observacao = QStringLiteral("%1 a %2, %3; %4 instruções")
                           .arg(janela->DtInicial->date().toString(QStringLiteral("dd/MM/yyyy")),
                                janela->DtFinal->date().toString(QStringLiteral("dd/MM/yyyy")),
                                janela->LblListados->text())
                           .arg(instrucoes.size());
        if (mensagens) throw std::runtime_error("a consulta do caixa mostrou mensagens");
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
    JanelaDeCaixa j(c.banco);
    j.mede(r, c.repeticoes);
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
    j.janela->DtFinal->setDate(inicio.addMonths(1).addDays(-1));
    j.janela->DtInicial->setDate(inicio);
    j.mede(r, c.repeticoes);
    return r;
}

}  // namespace Figuras
