/*
 * Times the product list query of the delivery pizza composition and compares it with its own
 * statements replayed raw. getProdutos is given no connection, so DModulo is set and connected
 * before the first call and cleared at the end.
 */
#include "Figuras.h"

#include "Reproducao.h"
#include "core/DataModulo.h"
#include "domain/NEGProduto.h"

namespace Figuras {

Resultado listaDelivery(const Contexto& c)
{
    Resultado r{QStringLiteral("lista de produtos do delivery"), c.nomeMotor};
    r.razaoMaxima = 2;
    r.tetoMs = 100;
    TDModulo modulo;
    DModulo = &modulo;
    modulo.conecta(c.banco);

    // the item types the pizza composition lists
    const QString tipos = QStringLiteral("'00','01','04','09','99'");
    // Overwritten by each run, so the note reports the rows of the last one.
    qsizetype linhas = 0;
    const auto lista = [&] {
        return Medicao::cronometra(
            [&] { linhas = TNEGProduto::getProdutos(tipos, true, false, QString(), QString(), QString()).size(); });
    };
    // This run only collects the statements, and its time is not used.
    const QList<Consulta::Executada> instrucoes = Reproducao::grava([&] { lista(); });
    r.medianaMs = Medicao::mediana(c.repeticoes, lista);
    r.pisoMs = Medicao::mediana(c.repeticoes, [&] { return Reproducao::reproduz(modulo.Conexao, instrucoes); });
    r.observacao = QStringLiteral("%1 produtos, %2 instruções").arg(linhas).arg(instrucoes.size());
    DModulo = nullptr;
    return r;
}

}  // namespace Figuras
