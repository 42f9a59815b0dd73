/*
 * Times a refresh of the tables-in-use window against a replay of the SQL recorded from one such
 * refresh, run on the module's connection. The number of listed rows is checked before the timing
 * and again after it, and the first count goes into the figure's note.
 */
#include "Estrada.h"
#include "FigurasEstrada.h"

#include "DiaBench.h"
#include "ModuloBench.h"
#include "Reproducao.h"
#include "core/ConfiguracaoSnapshot.h"
#include "orders/FrmMesasUso.h"
#include "platform/ModeloConsulta.h"

#include <QTimer>
#include <stdexcept>

namespace Figuras {

FiguraEstrada atualizacaoMesasEmUso(const Contexto& c, int vezes)
{
    FiguraEstrada f{QStringLiteral("mesas em uso: atualização, 40 mesas com comandas"), c.nomeMotor};
    f.razaoMaxima = 2;
    f.tetoP99Ms = 50;
    ModuloBench m(c.banco);
    const QSqlDatabase& db = m.modulo.Conexao;
    // The setting is global, so its earlier value is held here until the second check has passed.
    const bool comandasAntes = gUsaComanda;
    gUsaComanda = true;
    TFrmMesasUso janela;
    janela.Timer1->stop();  // each refresh is the figure's own
    janela.resize(900, 600);
    janela.show();
    const auto atualiza = [&] { janela.AtualizaQryConsulta(); };
    // Recording runs a real refresh, which also gives the first check its rows.
    const QList<Consulta::Executada> instrucoes = Reproducao::grava(atualiza);
    // the refresh keeps the old list when its statement fails: the rows say
    // it ran
    const auto confere = [&] {
        // Without a query model the count is -1 and fails like a short list; more rows than
        // expected pass.
        const int comandas = janela.QryConsulta() ? janela.QryConsulta()->rowCount() : -1;
        if (comandas < DiaBench::kPedidosComanda)
            throw std::runtime_error(QStringLiteral("mesas em uso: %1 comandas listadas, %2 esperadas")
                                         .arg(comandas)
                                         .arg(DiaBench::kPedidosComanda)
                                         .toStdString());
        return comandas;
    };
    const int comandas = confere();
    Estrada::mede(
        f, vezes, atualiza, [&] { Reproducao::reproduz(db, instrucoes); }, [] {});
    confere();
    gUsaComanda = comandasAntes;
    if (m.mensagens) throw std::runtime_error("a atualização das mesas em uso mostrou mensagens");
    f.observacao = QStringLiteral("%1 comandas abertas, %2 instruções").arg(comandas).arg(instrucoes.size());
    return f;
}

}  // namespace Figuras
