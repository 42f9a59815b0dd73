#include "Figuras.h"

#include "ModuloBench.h"
#include "Reproducao.h"
#include "core/ConfiguracaoSnapshot.h"
#include "core/EstadoLogin.h"
#include "core/Permissoes.h"
#include "orders/FrmPedidos.h"
#include "orders/RegistroPedidos.h"
#include "platform/Transacao.h"
#include "shell/FrmPrincipal.h"
#include "shell/RegistroFilhas.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTableWidget>
#include <QTest>
#include <memory>
#include <stdexcept>

namespace Figuras {

namespace {

constexpr int kLinhasAntes = 8;
constexpr int kEnters = 200;  // enough saves for a 99th percentile

// Products of the order window's list that ask for no ingredients, so that
// no picker stands between Enter and the row: the lines of the order, then
// the one each measured Enter saves. They go to no kitchen printer, so no
// note is asked either: what the attendant types is no part of the wait.
QList<int> produtosSemIngredientes(const QSqlDatabase& db, const TFrmPedidos& j)
{
    Consulta q(db);
    q.sql(QStringLiteral("SELECT P.cdProduto FROM Produto P WHERE P.dsAtivo = 'S' AND P.dsTIPO_ITEM = '00' "
                         "AND NOT EXISTS (SELECT 1 FROM IngredienteProduto I WHERE I.cdProduto = P.cdProduto) "
                         "ORDER BY P.cdProduto LIMIT 100"))
        .exec();
    QList<int> codigos;
    while (q.next() && codigos.size() <= kLinhasAntes) {
        const int cd = q.inteiro(QStringLiteral("cdProduto"));
        for (const ProdutoDaListaPedido& p : j.AdoQryProduto)
            if (p.cdProduto == cd) {
                codigos << cd;
                break;
            }
    }
    if (codigos.size() <= kLinhasAntes) throw std::runtime_error("produtos à venda insuficientes para a figura da linha");
    Transacao t(db);
    for (int cd : codigos)
        Consulta(db)
            .sql(QStringLiteral("UPDATE Produto SET impressoraComanda = 'N' WHERE cdProduto = :cd"))
            .bind(QStringLiteral(":cd"), cd)
            .exec();
    t.commit();
    return codigos;
}

// The phone of a customer on file with an address in a neighbourhood,
// shared with nobody, as the attendant types it (without the area code):
// the lowest code, where the phone figure takes the highest.
QString telefoneDeCliente(const QSqlDatabase& db)
{
    Consulta q(db);
    q.sql(QStringLiteral("SELECT T.nmTelefone FROM Telefone T INNER JOIN Endereco E ON E.cdPessoa = T.cdPessoa "
                         "WHERE E.cdBairro IS NOT NULL AND NOT EXISTS (SELECT 1 FROM Telefone D "
                         "WHERE D.nmTelefone = T.nmTelefone AND D.cdPessoa <> T.cdPessoa) "
                         "ORDER BY T.cdPessoa LIMIT 1"))
        .exec();
    if (!q.next()) throw std::runtime_error("nenhum cliente com endereço para a figura da linha");
    return q.texto(QStringLiteral("nmTelefone")).section(u' ', 1);
}

void entraNoCampo(QWidget* campo)
{
    campo->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
}

// The code typed and left for the quantity (its look-up is not timed), the
// quantity typed.
void produtoDigitado(TFrmPedidos& j, int cdProduto)
{
    entraNoCampo(j.EdtCodigo);
    j.EdtCodigo->setText(QString::number(cdProduto));
    entraNoCampo(j.EdtQtd);
    j.EdtQtd->setText(QStringLiteral("2"));
}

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

    LimpaEstadoLogin();
    gUsuarioLogado = QStringLiteral("ADM");
    gCodigoUsuario = QStringLiteral("1");
    CarregaPermissoes(db, QStringLiteral("ADM"),
                      Consulta(db)
                          .sql(QStringLiteral("SELECT dsSenha FROM Senha WHERE dsNome = 'ADM'"))
                          .execEscalar()
                          .toString());
    CarregaConfiguracaoSnapshot(db);
    RegistraPedidos();
    auto frame = std::make_unique<TFormPrincipal>();
    frame->aoTerminar = [] {};
    frame->resize(1600, 900);
    frame->show();
    QApplication::setActiveWindow(frame.get());
    frame->acao(QStringLiteral("MiPedidos"))->trigger();
    QApplication::processEvents();
    auto* j = RegistroFilhas::aberta<TFrmPedidos>(QStringLiteral("FrmPedidos"));
    if (!j || j->CbxBairro->count() == 0) throw std::runtime_error("a janela de pedidos não abriu com seus bairros");

    // a customer on file found by the phone, as the attendant finds one;
    // every line saves the customer again, as the kept shop holds it
    const QList<int> produtos = produtosSemIngredientes(db, *j);
    gCarregarUltimoPedidoDelivery = false;
    entraNoCampo(j->EdtTelefone);
    j->EdtTelefone->setText(telefoneDeCliente(db));
    entraNoCampo(j->EdtNome);
    if (j->EdtCdPessoa->text().isEmpty() || j->EdtCdBairro->text().isEmpty())
        throw std::runtime_error("o cliente da figura da linha não foi achado pelo telefone");
    for (int i = 0; i < kLinhasAntes; ++i) {
        produtoDigitado(*j, produtos[i]);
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
        produtoDigitado(*j, medida);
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
    // closing on the order left unconfirmed may ask; that is not measured
    const int mostradas = m.mensagens + dialogos;

    qobject_cast<QMdiSubWindow*>(j->parentWidget())->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frame.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    RegistroFilhas::remove(QStringLiteral("TFrmPedidos"));
    Dialogos::removeRespondedor();
    LimpaEstadoLogin();
    LimpaPermissoes();
    LimpaConfiguracaoSnapshot();
    if (mostradas) throw std::runtime_error("Enter na quantidade mostrou mensagens");
    return {p99, mediana};
}

}  // namespace Figuras
