#include "Figuras.h"

#include "ModuloBench.h"
#include "PedidosNoQuadro.h"
#include "Reproducao.h"
#include "core/ConfiguracaoSnapshot.h"
#include "orders/FrmPedidos.h"
#include "platform/Transacao.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <stdexcept>

namespace Figuras {

namespace {

constexpr int kLinhasAntes = 8;
constexpr int kEnters = 200;  // enough saves for a 99th percentile

}  // namespace

QList<Resultado> linhaPedidoEntrega(const Contexto& c)
{
    const QString figura = QStringLiteral("pedidos: Enter na quantidade, entrega de 8 linhas");
    Resultado p99{figura, c.nomeMotor};
    p99.percentil = 99;
    p99.tetoMs = 50;
    Resultado mediana{figura, c.nomeMotor};
    mediana.razaoMaxima = 2;
    ModuloBench m(c.banco);
    const QSqlDatabase& db = m.modulo.Conexao;
    // a dialog asked (a note, ingredients) would be measured with the line
    int dialogos = 0;
    Dialogos::instalaRespondedor([&](QDialog*) {
        ++dialogos;
        return int(QDialog::Rejected);
    });

    // the window closes before the answerer goes: closing on the order left
    // unconfirmed may ask, which is not measured
    struct SemRespondedor {
        ~SemRespondedor() { Dialogos::removeRespondedor(); }
    } semRespondedor;
    PedidosNoQuadro quadro(db);
    TFrmPedidos* j = &quadro.janela();

    // a customer on file found by the phone, as the attendant finds one;
    // every line saves the customer again, as the kept shop holds it
    const QList<int> produtos = quadro.produtosSemPerguntas(kLinhasAntes + 1);
    gCarregarUltimoPedidoDelivery = false;
    PedidosNoQuadro::entraNoCampo(j->EdtTelefone);
    j->EdtTelefone->setText(PedidosNoQuadro::telefoneDeCliente(db));
    PedidosNoQuadro::entraNoCampo(j->EdtNome);
    if (j->EdtCdPessoa->text().isEmpty() || j->EdtCdBairro->text().isEmpty())
        throw std::runtime_error("o cliente da figura da linha não foi achado pelo telefone");
    for (int i = 0; i < kLinhasAntes; ++i) {
        quadro.produtoDigitado(produtos[i]);
        j->InsereItemPedido();
    }
    const QString nr = j->EdtLancamento->text();
    const auto valor = [&] {
        return Consulta(db)
            .sql(QStringLiteral("SELECT vlValor FROM Orcamento WHERE nrOrcamento = :nr"))
            .bind(QStringLiteral(":nr"), nr.toInt())
            .execEscalar();
    };
    const QVariant valorCom8 = valor();
    if (j->SgDados->rowCount() != kLinhasAntes + 1 || m.mensagens || dialogos)
        throw std::runtime_error("as 8 linhas do pedido da figura não foram gravadas");

    // Enter in the quantity until the row is on the grid and the focus back
    // in the code field, both done when the key has been handled; the
    // window's repaint that follows is timed apart
    const int medida = produtos[kLinhasAntes];
    QList<double> repinturas;
    const auto umEnter = [&] {
        quadro.produtoDigitado(medida);
        const double ms = Medicao::cronometra([&] { QTest::keyClick(j->EdtQtd, Qt::Key_Return); });
        repinturas << Medicao::cronometra([] { QApplication::processEvents(); });
        if (j->SgDados->rowCount() != kLinhasAntes + 2 || QApplication::focusWidget() != j->EdtCodigo)
            throw std::runtime_error("Enter na quantidade não gravou a linha");
        return ms;
    };
    // the order put back with its 8 lines, on screen and stored
    const auto restaura = [&] {
        Transacao t(db);
        Consulta(db)
            .sql(QStringLiteral("DELETE FROM IteOrcamento WHERE nrOrcamento = :nr AND cdIteLcto > :n"))
            .bind(QStringLiteral(":nr"), nr.toInt())
            .bind(QStringLiteral(":n"), kLinhasAntes)
            .exec();
        Consulta(db)
            .sql(QStringLiteral("UPDATE Orcamento SET vlValor = :v WHERE nrOrcamento = :nr"))
            .bind(QStringLiteral(":v"), valorCom8)
            .bind(QStringLiteral(":nr"), nr.toInt())
            .exec();
        t.commit();
        if (j->SgDados->rowCount() == kLinhasAntes + 2) j->SgDados->removeRow(kLinhasAntes);
    };
    const QList<Consulta::Executada> instrucoes = Reproducao::grava([&] { umEnter(); });
    restaura();
    const auto piso = [&] { return Reproducao::reproduz(db, instrucoes); };
    // both warmed, then taken in turns so that a slow moment of the machine
    // falls on both alike
    umEnter();
    restaura();
    piso();
    restaura();
    QList<double> nossos, pisos;
    for (int i = 0; i < kEnters; ++i) {
        nossos << umEnter();
        restaura();
        pisos << piso();
        restaura();
    }
    p99.medianaMs = Medicao::percentil(nossos, 99);
    p99.pisoMs = Medicao::percentil(pisos, 99);
    mediana.medianaMs = Medicao::percentil(nossos, 50);
    mediana.pisoMs = Medicao::percentil(pisos, 50);
    p99.observacao = QStringLiteral("%1 linhas gravadas; %2 instruções; repintura depois: mediana %3 ms")
                         .arg(kEnters)
                         .arg(instrucoes.size())
                         .arg(Medicao::percentil(repinturas, 50), 0, 'f', 1);
    mediana.observacao = p99.observacao;
    if (m.mensagens + dialogos) throw std::runtime_error("Enter na quantidade mostrou mensagens");
    return {p99, mediana};
}

}  // namespace Figuras
