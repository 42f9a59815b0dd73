/*
 * Drives the real order window for the benchmarks, from login state to key presses. The
 * constructor sets the global login, rights and configuration before it opens the frame and
 * triggers the menu entry, and the destructor takes the windows down before it clears those
 * globals. In between, the methods pick suitable products and customers from the database and move
 * focus and keys through the window's own fields.
 */
#include "PedidosNoQuadro.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/EstadoLogin.h"
#include "core/Permissoes.h"
#include "orders/FrmPedidos.h"
#include "orders/RegistroPedidos.h"
#include "platform/Consulta.h"
#include "platform/Transacao.h"
#include "shell/FrmPrincipal.h"
#include "shell/RegistroFilhas.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>
#include <stdexcept>

PedidosNoQuadro::PedidosNoQuadro(const QSqlDatabase& db, bool comComandas) : m_db(db)
{
    LimpaEstadoLogin();
    gUsuarioLogado = QStringLiteral("ADM");
    gCodigoUsuario = QStringLiteral("1");
    CarregaPermissoes(db, QStringLiteral("ADM"),
                      Consulta(db)
                          .sql(QStringLiteral("SELECT dsSenha FROM Senha WHERE dsNome = 'ADM'"))
                          .execEscalar()
                          .toString());
    CarregaConfiguracaoSnapshot(db);
    // Set after the configuration is loaded, so that this value has the last word.
    if (comComandas) gUsaComanda = true;
    RegistraPedidos();
    m_quadro = std::make_unique<TFormPrincipal>();
    m_quadro->aoTerminar = [] {};
    m_quadro->resize(1600, 900);
    m_quadro->show();
    // Qt gives keyboard focus to widgets of the active window, and the item fields depend on focus
    // events.
    QApplication::setActiveWindow(m_quadro.get());
    m_quadro->acao(QStringLiteral("MiPedidos"))->trigger();
    QApplication::processEvents();
    m_janela = RegistroFilhas::aberta<TFrmPedidos>(QStringLiteral("FrmPedidos"));
    // An empty neighbourhood list counts as a failed opening too. Past this check m_janela is not
    // null, which the other methods and the destructor rely on.
    if (!m_janela || m_janela->CbxBairro->count() == 0)
        throw std::runtime_error("a janela de pedidos não abriu com seus bairros");
}

PedidosNoQuadro::~PedidosNoQuadro()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(m_janela->parentWidget())) sub->close();
    // Deferred deletions otherwise wait for an event loop. Running them here destroys the closed
    // order window while its frame still exists; the second call does the same for what the frame
    // leaves behind.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_quadro.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    RegistroFilhas::remove(QStringLiteral("TFrmPedidos"));
    LimpaEstadoLogin();
    LimpaPermissoes();
    LimpaConfiguracaoSnapshot();
}

// Although const, it changes the database: the chosen products have their comanda printer switched
// off, and the destructor does not restore it. The query reads 100 candidates, so asking for more
// always throws.
QList<int> PedidosNoQuadro::produtosSemPerguntas(int quantos) const
{
    Consulta q(m_db);
    q.sql(QStringLiteral("SELECT P.cdProduto FROM Produto P WHERE P.dsAtivo = 'S' AND P.dsTIPO_ITEM = '00' "
                         "AND NOT EXISTS (SELECT 1 FROM IngredienteProduto I WHERE I.cdProduto = P.cdProduto) "
                         "ORDER BY P.cdProduto LIMIT 100"))
        .exec();
    QList<int> codigos;
    while (q.next() && codigos.size() < quantos) {
        const int cd = q.inteiro(QStringLiteral("cdProduto"));
        // A product must also be in the list the window loaded, not just in the table; the break
        // keeps a repeated entry from adding its code twice.
        for (const ProdutoDaListaPedido& p : m_janela->AdoQryProduto)
            if (p.cdProduto == cd) {
                codigos << cd;
                break;
            }
    }
    if (codigos.size() < quantos) throw std::runtime_error("produtos à venda insuficientes para a figura");
    Transacao t(m_db);
    for (int cd : codigos)
        Consulta(m_db)
            .sql(QStringLiteral("UPDATE Produto SET impressoraComanda = 'N' WHERE cdProduto = :cd"))
            .bind(QStringLiteral(":cd"), cd)
            .exec();
    t.commit();
    return codigos;
}

// Returns once the pending events have run, so the handlers of the field left behind are done
// before the caller goes on.
void PedidosNoQuadro::entraNoCampo(QWidget* campo)
{
    campo->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
}

void PedidosNoQuadro::produtoDigitado(int cdProduto, const QString& qtd) const
{
    entraNoCampo(m_janela->EdtCodigo);
    // typed: each key of the code makes the line a product's, not a side item's
    m_janela->EdtCodigo->clear();
    QTest::keyClicks(m_janela->EdtCodigo, QString::number(cdProduto));
    // Leaving the code field is what starts the look-up, so the quantity is set after it. Focus
    // stays on the quantity when the method returns.
    entraNoCampo(m_janela->EdtQtd);
    m_janela->EdtQtd->setText(qtd);
}

QString PedidosNoQuadro::telefoneDeCliente(const QSqlDatabase& db)
{
    Consulta q(db);
    // Skips a number that another person also has, as it would not lead to a single customer; a
    // repeat under the same person is allowed.
    q.sql(QStringLiteral("SELECT T.nmTelefone FROM Telefone T INNER JOIN Endereco E ON E.cdPessoa = T.cdPessoa "
                         "WHERE E.cdBairro IS NOT NULL AND NOT EXISTS (SELECT 1 FROM Telefone D "
                         "WHERE D.nmTelefone = T.nmTelefone AND D.cdPessoa <> T.cdPessoa) "
                         "ORDER BY T.cdPessoa LIMIT 1"))
        .exec();
    if (!q.next()) throw std::runtime_error("nenhum cliente com endereço para a figura");
    // Drops what comes before the first space, the area code. A number stored without a space
    // would give an empty text.
    return q.texto(QStringLiteral("nmTelefone")).section(u' ', 1);
}
