#include "Estrada.h"
#include "FigurasEstrada.h"

#include "ImpressaoBench.h"
#include "ModuloBench.h"
#include "PedidosNoQuadro.h"
#include "RespostasBench.h"
#include "RetratoBench.h"
#include "core/ConfiguracaoSnapshot.h"
#include "orders/FrmPedidos.h"
#include "platform/Transacao.h"
#include "domain/FrmBuscaBase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <stdexcept>

namespace Figuras {

namespace {

// The table order of the figure, out of the way of the day's tables.
constexpr int kMesaDaLinha = 150;
const QString kComandaDaLinha = QStringLiteral("990");
constexpr int kLinhasNaMesa = 5;
// The transaction that writes the line (the delivery customer's comes
// before it), and for a first line the one that writes the order too.
const QString kMarcaLinha = QStringLiteral("INSERT INTO IteOrcamento");
const QString kMarcaPedidoNovo = QStringLiteral("INSERT INTO Orcamento ");

// The figure's table free and without orders, as no earlier run left it.
void liberaMesaDaLinha(const QSqlDatabase& db)
{
    Transacao t(db);
    const QString daMesa = QStringLiteral(" WHERE nrOrcamento IN (SELECT nrOrcamento FROM Orcamento WHERE cdMesa = %1)")
                               .arg(kMesaDaLinha);
    for (const char* tabela : {"IteOrcamento", "AndamentoPedido", "MemoOrcamento", "Comanda"})
        Consulta(db).sql(QStringLiteral("DELETE FROM ") + QLatin1String(tabela) + daMesa).exec();
    Consulta(db).sql(QStringLiteral("DELETE FROM Orcamento WHERE cdMesa = %1").arg(kMesaDaLinha)).exec();
    Consulta(db).sql(QStringLiteral("DELETE FROM Mesa WHERE cdMesa = %1").arg(kMesaDaLinha)).exec();
    Consulta(db)
        .sql(QStringLiteral("INSERT INTO Mesa (cdMesa, dsMesa, EmUso) VALUES (%1, 'MESA DA LINHA', 0)").arg(kMesaDaLinha))
        .exec();
    t.commit();
}

}  // namespace

FiguraEstrada transacaoItemEntrega(const Contexto& c, int vezes)
{
    FiguraEstrada f{QStringLiteral("gravação do item: transação, 1ª linha de entrega"), c.nomeMotor};
    f.razaoMaxima = 2;
    f.tetoP99Ms = 20;
    ModuloBench m(c.banco);
    const QSqlDatabase& db = m.modulo.Conexao;
    ImpressaoNula impressao;
    RespostasBench respostas;
    {
        PedidosNoQuadro quadro(db);
        TFrmPedidos& j = quadro.janela();
        const int produto = quadro.produtosSemPerguntas(1).constFirst();
        const QString telefone = PedidosNoQuadro::telefoneDeCliente(db);
        gCarregarUltimoPedidoDelivery = false;
        // the new order's rows, its number and the day's number go again; the
        // number follows the counter (other figures keep orders far above it)
        RetratoBench retrato(db);
        retrato.linhas(QStringLiteral("Sequencial"), QStringLiteral("cdCodigo"), {1}, {QStringLiteral("nrPedidos")});
        const qint64 contador = Consulta(db)
                                    .sql(QStringLiteral("SELECT nrPedidos FROM Sequencial WHERE cdCodigo = 1"))
                                    .execEscalar()
                                    .toLongLong();
        for (const char* tabela : {"Orcamento", "IteOrcamento", "AndamentoPedido", "MemoOrcamento", "Comanda"})
            retrato.acimaDe(QLatin1String(tabela), QStringLiteral("nrOrcamento"), contador);
        retrato.novas(QStringLiteral("LogEventos"), QStringLiteral("idLogEventos"));
        // a new delivery order of a customer found by the phone, a product typed
        const auto prepara = [&] {
            j.LimparTela();
            j.LimparVariaveis();
            j.RbNovo->click();
            PedidosNoQuadro::entraNoCampo(j.EdtTelefone);
            j.EdtTelefone->setText(telefone);
            PedidosNoQuadro::entraNoCampo(j.EdtNome);
            if (j.EdtCdPessoa->text().isEmpty() || j.EdtCdBairro->text().isEmpty())
                throw std::runtime_error("o cliente da gravação do item não foi achado pelo telefone");
            quadro.produtoDigitado(produto);
        };
        const auto salva = [&] {
            j.InsereItemPedido();
            if (j.EdtLancamento->text().isEmpty() || !j.SgDados->item(0, 0))
                throw std::runtime_error("a primeira linha do pedido de entrega não foi gravada");
        };
        Estrada::medeTransacoes(f, db, vezes, kMarcaPedidoNovo, prepara, salva, [&] { retrato.restaura(); });
        j.LimparTela();
        j.LimparVariaveis();
    }
    if (!respostas.exibidas.isEmpty())
        throw std::runtime_error("a gravação do item mostrou: " + respostas.exibidas.join(u'|').toStdString());
    return f;
}

FiguraEstrada transacaoItemMesa(const Contexto& c, int vezes)
{
    FiguraEstrada f{QStringLiteral("gravação do item: transação, 6ª linha de mesa"), c.nomeMotor};
    f.razaoMaxima = 2;
    f.tetoP99Ms = 20;
    ModuloBench m(c.banco);
    const QSqlDatabase& db = m.modulo.Conexao;
    ImpressaoNula impressao;
    RespostasBench respostas;
    liberaMesaDaLinha(db);
    {
        PedidosNoQuadro quadro(db, true);
        TFrmPedidos& j = quadro.janela();
        const QList<int> produtos = quadro.produtosSemPerguntas(kLinhasNaMesa + 1);
        // the table's order of five lines, taken on a comanda through the window
        j.RgOpcao->botao(TFrmPedidos::OpcaoMesa)->click();
        QApplication::processEvents();
        j.EdtNrComanda->setText(kComandaDaLinha);
        PedidosNoQuadro::entraNoCampo(j.EdtCdMesa);
        j.EdtCdMesa->setText(QString::number(kMesaDaLinha));
        for (int k = 0; k < kLinhasNaMesa; ++k) {
            quadro.produtoDigitado(produtos[k]);
            j.InsereItemPedido();
        }
        const int nr = j.EdtLancamento->text().toInt();
        if (nr <= 0 || j.SgDados->rowCount() != kLinhasNaMesa + 1 || !respostas.exibidas.isEmpty())
            throw std::runtime_error("as cinco linhas da mesa não foram gravadas: "
                                     + respostas.exibidas.join(u'|').toStdString());
        RetratoBench retrato(db);
        retrato.linhas(QStringLiteral("Orcamento"), QStringLiteral("nrOrcamento"), {nr},
                       {QStringLiteral("vlValor"), QStringLiteral("vlServico")});
        retrato.linhas(QStringLiteral("AndamentoPedido"), QStringLiteral("nrOrcamento"), {nr},
                       {QStringLiteral("dsStatus"), QStringLiteral("dtUltimaAlteracao")});
        // the lines whole: with the service fee charged, the save takes the
        // fee's line out and writes it again after the new one
        retrato.conjunto(QStringLiteral("IteOrcamento"), QStringLiteral("nrOrcamento = %1").arg(nr));
        retrato.novas(QStringLiteral("LogEventos"), QStringLiteral("idLogEventos"));
        const auto salva = [&] {
            j.InsereItemPedido();
            if (j.SgDados->rowCount() != kLinhasNaMesa + 2)
                throw std::runtime_error("a sexta linha da mesa não foi gravada");
        };
        // the order back to five lines, stored and on screen
        const auto restaura = [&] {
            retrato.restaura();
            if (j.SgDados->rowCount() == kLinhasNaMesa + 2) j.SgDados->removeRow(kLinhasNaMesa);
        };
        const auto prepara = [&] { quadro.produtoDigitado(produtos[kLinhasNaMesa]); };
        Estrada::medeTransacoes(f, db, vezes, kMarcaLinha, prepara, salva, restaura);
        if (!respostas.exibidas.isEmpty())
            throw std::runtime_error("a gravação do item mostrou: " + respostas.exibidas.join(u'|').toStdString());
        j.LimparTela();
        j.LimparVariaveis();
    }
    liberaMesaDaLinha(db);
    return f;
}

}  // namespace Figuras
