/*
 * Drives one workstation through a timed random mix of taking and settling orders, by typing and
 * clicking in the real windows. Each turn draws an action, and the settlements and table orders
 * first query the database for a target. The windows are then worked with dialog answers queued
 * beforehand, and the outcome is read from the message boxes shown. That list of messages is
 * shared by every step, so it is emptied just before the click or key whose result matters.
 * Successes, timings and refusals go to the journal as single lines. Other workstations work on
 * the same rows, so a target may be gone by the time it is reached.
 */
#include "CargaDaEstacao.h"

#include "EntregaExemplo.h"

#include "orders/CodigosPedido.h"
#include "payment/FrmPagamento.h"
#include "payment/JanelaPagamento.h"
#include "payment/RegistroPagamento.h"
#include "platform/Moeda.h"

#include <QDateEdit>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QRandomGenerator>
#include <iterator>

namespace {

// The example's ways of typing and choosing, reached from outside a test.
struct DigitacaoDaCarga : EntregaExemplo {
    using EntregaExemplo::escolhe;
    using EntregaExemplo::seleciona;
    using EntregaExemplo::celula;
};

// Both are written as mensagens() joins title and text. The first is compared whole, so one more
// message beside it counts as a failure; the second need only come last.
const QString kPedidoConfirmado = QStringLiteral("Informação:Pedido efetuado com sucesso!");
const QString kSaidaConfirmada = QStringLiteral("Informação:Saída efetuada com sucesso!");

// The example's phones of customers who order by phone, its pizza sizes with
// their slices, its flavours and what else it sells (22, the juice, made
// from its formula).
const char* const kTelefones[] = {"32141000", "32142000", "32143000"};
// Product code, then slices. The slice counts are even so that two flavours can halve them
// exactly.
const int kTamanhos[][2] = {{1, 4}, {2, 6}, {3, 8}};
const int kSabores[] = {10, 11, 12, 13, 14};
// The juice stands twice, so two draws in five fall on it.
const int kAvulsos[] = {20, 21, 22, 22, 15};

// The load of one workstation. The seed depends on w alone, so the same w draws the same sequence,
// though what it leads to still depends on what the database holds at each turn.
class CargaDaEstacao {
public:
    CargaDaEstacao(TFormPrincipal& frame, RespostasMensagem& respostas, const QDate& dia, int w, QFile& diario)
        : m_frame(frame), m_respostas(respostas), m_dia(dia), m_w(w), m_diario(diario),
          m_sorte(quint32(w) * 7919u + 226u)
    {
        // Read once: a customer registered while the load runs is not drawn.
        m_clientes = inteiros(QStringLiteral("SELECT cdPessoa FROM Cliente ORDER BY cdPessoa"));
    }

    // The time is looked at only between actions, so the last one begun is finished and the run
    // may pass `segundos`.
    void roda(int segundos)
    {
        QElapsedTimer relogio;
        relogio.start();
        while (relogio.elapsed() < qint64(segundos) * 1000) {
            // Of the 20 values, 0 to 3 take a delivery, 4 and 5 a counter order, 6 to 9 a table
            // order, 10 to 14 settle a delivery and 15 to 19 a table: half the draws take orders
            // and half settle them.
            const int sorteio = int(m_sorte.bounded(20));
            if (sorteio < 4) tomaPedido(TFrmPedidos::OpcaoDelivery);
            else if (sorteio < 6) tomaPedido(TFrmPedidos::OpcaoBalcao);
            else if (sorteio < 10) tomaPedido(TFrmPedidos::OpcaoMesa);
            else if (sorteio < 15) baixaEntrega();
            else baixaMesa();
        }
    }

private:
    // Flushed line by line, so what was noted has left the process's buffer even if it is killed
    // at the next step.
    void anota(const QString& linha)
    {
        m_diario.write((linha + u'\n').toUtf8());
        m_diario.flush();
    }
    // Reads the messages still held, so it must be called before they are emptied for the next
    // step.
    void falha(const QString& onde) { anota(QStringLiteral("FALHA ") + onde + u' ' + mensagens()); }

    template <class T, std::size_t N>
    const T& algum(const T (&lista)[N])
    {
        return lista[m_sorte.bounded(int(N))];
    }

    // A new order of the kind given, its lines each saved as the attendant
    // saves it, then confirmed.
    void tomaPedido(int opcao)
    {
        int mesa = 0;
        // Workstation 0 has tables 100 to 149, workstation 1 has 150 to 199. As the ranges do not
        // overlap, no other workstation of the load takes the table between this look and the
        // first line's save.
        if (opcao == TFrmPedidos::OpcaoMesa) {
            const QList<int> livres = inteiros(QStringLiteral("SELECT cdMesa FROM Mesa WHERE EmUso = 0 AND cdMesa "
                                                              ">= %1 AND cdMesa < %2")
                                                   .arg(100 + m_w * 50)
                                                   .arg(150 + m_w * 50));
            if (livres.isEmpty()) return;
            mesa = livres[int(m_sorte.bounded(int(livres.size())))];
        }
        TFrmPedidos* j = janelaNovaDePedidos(m_frame, opcao);
        m_respostas.exibidas.clear();
        if (!cabecalho(j, opcao, mesa)) {
            falha(QStringLiteral("cabeçalho:"));
            return;
        }
        const int linhas = 3 + int(m_sorte.bounded(6));
        // Eight orders in ten get one pizza, at a random line; -1 matches no line.
        const int pizza = m_sorte.bounded(10) < 8 ? int(m_sorte.bounded(linhas)) : -1;
        QString nr;
        for (int l = 0; l < linhas; ++l) {
            m_respostas.exibidas.clear();
            QElapsedTimer t;
            t.start();
            // The time covers the typing and, for a pizza, the composition dialog, not the save
            // alone.
            const int produto = l == pizza ? pizzaDeDoisSabores(j) : avulso(j);
            const qint64 ms = t.elapsed();
            // A line counts as saved only if the product was entered, no message at all appeared
            // and the window shows an order number.
            if (produto == 0 || !m_respostas.exibidas.isEmpty() || j->EdtLancamento->text().trimmed().isEmpty()) {
                falha(QStringLiteral("linha:"));
                // Without a number there is no order to confirm. Once there is one, a refused line
                // only ends the typing, and the lines already saved are still confirmed.
                if (nr.isEmpty()) return;
                break;
            }
            // The number is known only after the first line's save, so PEDIDO is written here,
            // ahead of that order's first LINHA.
            if (nr.isEmpty()) {
                nr = j->EdtLancamento->text().trimmed();
                anota(QStringLiteral("PEDIDO %1 %2 %3").arg(nr, tipo(opcao)).arg(mesa));
            }
            anota(QStringLiteral("LINHA %1 %2").arg(nr).arg(produto));
            anota(QStringLiteral("TEMPO ITEM %1").arg(ms));
        }
        m_respostas.exibidas.clear();
        j->BtnConfirmar->click();
        if (mensagens() == kPedidoConfirmado) anota(QStringLiteral("CONFIRMADO ") + nr);
        else falha(QStringLiteral("confirmação:"));
    }

    static QString tipo(int opcao)
    {
        return opcao == TFrmPedidos::OpcaoDelivery ? QStringLiteral("D")
               : opcao == TFrmPedidos::OpcaoBalcao ? QStringLiteral("B")
                                                   : QStringLiteral("M");
    }

    // Whom the order is for: a customer found by the phone (the person
    // search's first row), a counter customer by code, or the table on a
    // comanda of this workstation's own.
    bool cabecalho(TFrmPedidos* j, int opcao, int mesa)
    {
        if (opcao == TFrmPedidos::OpcaoDelivery) {
            Digitacao::entraEm(j->EdtTelefone);
            j->EdtTelefone->setText(QString::fromLatin1(algum(kTelefones)));
            // Queued before the Enter, because the search opens and must be answered inside that
            // key click.
            m_dialogos.quando<TFormBuscaBase>(
                [](TFormBuscaBase& d) {
                    d.show();
                    QTest::keyClick(d.EdtConsulta, Qt::Key_Return);
                });
            QTest::keyClick(j->EdtTelefone, Qt::Key_Return);
            // the Tab that Enter posts moves on before the next key, as it does for the attendant
            QCoreApplication::processEvents();
            voltaAoFrame();
            // Drops the answer if the search never opened, or it would wait for a later dialog.
            m_dialogos.respostas.clear();
            return !j->EdtNome->text().isEmpty() && !j->EdtCdBairro->text().isEmpty();
        }
        if (opcao == TFrmPedidos::OpcaoBalcao) {
            if (m_clientes.isEmpty()) return false;
            Digitacao::entraEm(j->EdtCdClienteBalcao);
            j->EdtCdClienteBalcao->setText(QString::number(m_clientes[int(m_sorte.bounded(int(m_clientes.size())))]));
            QTest::keyClick(j->EdtCdClienteBalcao, Qt::Key_Return);
            QCoreApplication::processEvents();
            return !j->EdtNomeSolicitante->text().isEmpty();
        }
        // The remainder binds before the sum: workstation 2 uses 2001, 2002 and so on to 2999,
        // then 2000, and starts over. Numbers stay within the workstation's own thousand.
        j->EdtNrComanda->setText(QString::number(m_w * 1000 + ++m_comandas % 1000));
        // Nothing is verified for a table here; a refusal shows up when tomaPedido checks the
        // first line.
        j->EdtCdMesa->setText(QString::number(mesa));
        return true;
    }

    // A line of a product sold as it is: the code, the quantity, Enter.
    int avulso(TFrmPedidos* j)
    {
        // The code is returned whether or not the save went through; the caller judges that by the
        // messages and the order number.
        const int produto = algum(kAvulsos);
        Digitacao::produtoNaLinha(j, produto, m_sorte.bounded(4) == 0 ? "2" : "1");
        j->InsereItemPedido();
        return produto;
    }

    // A pizza of two flavours, half and half, at the higher price, through
    // the composition dialog; the pizza's product, or 0 when the dialog did
    // not open.
    int pizzaDeDoisSabores(TFrmPedidos* j)
    {
        const auto& [tamanho, fatias] = algum(kTamanhos);
        const int primeiro = int(m_sorte.bounded(int(std::size(kSabores))));
        // Steps 1 to 4 places on from the first flavour, round the list, so the two always differ.
        // With the first at index 3 and a draw of 2, (3 + 1 + 2) % 5 gives index 1, flavour 11.
        const int segundo = (primeiro + 1 + int(m_sorte.bounded(int(std::size(kSabores)) - 1))) % int(std::size(kSabores));
        Digitacao::produtoNaLinha(j, tamanho, "1");
        bool aberto = false;
        // The size and slices are copied by name because C++17 lambdas cannot capture structured
        // bindings. The rest is captured by reference, which holds because the dialog is answered
        // during the click below.
        m_dialogos.quando<TfrmPizzaComposicao>([&, tamanho = tamanho, fatias = fatias](TfrmPizzaComposicao& p) {
            aberto = true;
            p.show();
            DigitacaoDaCarga::escolhe(p.cbxTamanhoPizza, tamanho);
            for (int sabor : {kSabores[primeiro], kSabores[segundo]}) {
                DigitacaoDaCarga::escolhe(p.cbxAcompanhamentos, sabor);
                // Half the slices for each flavour: 8 give 4 and 4, 6 give 3 and 3.
                p.edtQtdFatias->setText(QString::number(fatias / 2));
                p.btnAdicionarClick();
            }
            p.btnMaiorPrecoClick();
        });
        j->btnMultiSabor->click();
        voltaAoFrame();
        // An unused answer must not outlive this call, since it refers to its local variables.
        m_dialogos.respostas.clear();
        return aberto ? tamanho : 0;
    }

    // A delivery still to settle, of any workstation: through the dispatch
    // window's list, sent out with a courier when it is not out yet, its
    // delivery confirmed and settled in the panel.
    void baixaEntrega()
    {
        const QList<int> alvos = inteiros(QStringLiteral("SELECT nrOrcamento FROM Orcamento WHERE tipoPedido = 'D' AND "
                                                         "dsFlag = 'C' AND dsLancamento_1 IS NULL"));
        if (alvos.isEmpty()) return;
        const int nr = alvos[int(m_sorte.bounded(int(alvos.size())))];
        TFrmEntregas& e = entregas();
        m_respostas.exibidas.clear();
        // The window is kept from one settlement to the next, so its list is renewed before the
        // order is looked for.
        e.AtualizaConsulta();
        if (!DigitacaoDaCarga::seleciona(&e, nr)) return;  // settled and gone from the list meanwhile
        if (DigitacaoDaCarga::celula(&e, nr, "dsStatus").toString() != AndamentoPedido::EmEntrega) {
            e.btnConfirmaSaida->click();
            // Visibility is asked relative to the window: as the window itself is never shown,
            // isVisible() would be false even with the panel open.
            if (!e.PnlMotoBoy->isVisibleTo(&e)) {
                falha(QStringLiteral("saída:"));
                return;
            }
            e.CbxMotoboy->setCurrentIndex(int(m_sorte.bounded(e.CbxMotoboy->count())));
            e.BtnConfirmaMotoboy->click();
            if (!mensagens().endsWith(kSaidaConfirmada)) {
                falha(QStringLiteral("saída:"));
                return;
            }
            m_respostas.exibidas.clear();
            // Looked up again by number, since the row may have moved or gone since the dispatch.
            if (!DigitacaoDaCarga::seleciona(&e, nr)) return;
        }
        e.btnConfirmaEntrega->click();
        if (!e.PnlBaixaPedido->isVisibleTo(&e)) {
            falha(QStringLiteral("entrega:"));
            return;
        }
        const Moeda total = Moeda::deTexto(e.EdtTotal->text());
        const int sorteio = int(m_sorte.bounded(3));
        // Cash only, card only, or 10,00 on the card and the rest in cash. A total of 65,00 gives
        // 65,00 and 0,00, or 0,00 and 65,00, or 55,00 and 10,00.
        const Moeda cartao = sorteio == 0 ? Moeda() : sorteio == 1 ? total : Moeda::deTexto(QStringLiteral("10"));
        // Zeroed first, so that no amount left in the kept window enters this payment.
        for (QLineEdit* campo : {e.EdtCartao, e.EdtChequeV, e.EdtPrazo}) campo->setText(QStringLiteral("0,00"));
        e.EdtDinheiro->setText((total - cartao).formata(2, false));
        if (!cartao.zero()) {
            e.EdtCartao->setText(cartao.formata(2, false));
            e.CbxCartao->setCurrentIndex(int(m_sorte.bounded(e.CbxCartao->count())));
            e.cbxTpCartao->setCurrentIndex(int(m_sorte.bounded(e.cbxTpCartao->count())));
        }
        m_respostas.exibidas.clear();
        QElapsedTimer t;
        t.start();
        e.btnConfirma->click();
        const qint64 ms = t.elapsed();
        // Searched for within the text, because the confirmation question is among the messages
        // too.
        if (mensagens().contains(QStringLiteral("Informação:Baixa de Pedido efetuada com sucesso!"))) {
            anota(QStringLiteral("BAIXA entrega %1 %2")
                      .arg(nr)
                      .arg(sorteio == 0 ? u"dinheiro" : sorteio == 1 ? u"cartao" : u"ambos"));
            anota(QStringLiteral("TEMPO BAIXA %1").arg(ms));
        } else {
            falha(QStringLiteral("baixa:"));
            // The same window serves the next delivery, so a refused panel is cancelled, not left
            // open.
            e.BtnCancelar->click();
        }
    }

    // A table of any workstation with its comandas open: loaded on the
    // first of them, closed to pay now, every comanda ticked, paid in the
    // payment window and settled in the panel.
    void baixaMesa()
    {
        // Tables from 100 up are those the load's own orders use. The table may be another
        // workstation's, and two workstations may choose the same one.
        const QList<int> alvos = inteiros(QStringLiteral("SELECT DISTINCT O.cdMesa FROM Orcamento O JOIN Comanda C ON "
                                                         "C.nrOrcamento = O.nrOrcamento WHERE C.finalizada = 0 AND "
                                                         "O.dsFlag = 'C' AND O.cdMesa >= 100"));
        if (alvos.isEmpty()) return;
        const int mesa = alvos[int(m_sorte.bounded(int(alvos.size())))];
        const QList<int> abertas = inteiros(QStringLiteral("SELECT C.nrComanda FROM Comanda C JOIN Orcamento O ON "
                                                           "O.nrOrcamento = C.nrOrcamento WHERE C.finalizada = 0 AND "
                                                           "O.cdMesa = %1")
                                                .arg(mesa));
        // Another workstation may have settled the table since the query above.
        if (abertas.isEmpty()) return;
        // none is added meanwhile: a table takes new orders only while it is free
        QStringList pedidos;
        // Collected before the settlement, because afterwards the comandas no longer count as
        // open; the journal line needs them.
        for (int nr : inteiros(QStringLiteral("SELECT C.nrOrcamento FROM Comanda C JOIN Orcamento O ON O.nrOrcamento = "
                                              "C.nrOrcamento WHERE C.finalizada = 0 AND O.cdMesa = %1 ORDER BY 1")
                                   .arg(mesa)))
            pedidos << QString::number(nr);
        TFrmPedidos* j = janelaNovaDePedidos(m_frame, TFrmPedidos::OpcaoMesa);
        m_respostas.exibidas.clear();
        j->EdtNrComanda->setText(QString::number(abertas.first()));
        Digitacao::entraEm(j->EdtCdMesa);
        j->EdtCdMesa->setText(QString::number(mesa));
        // The question comes up inside the click, so its answer is queued first; whatever is left
        // is dropped afterwards, so that it answers no later question.
        m_respostas.respostas.enqueue(QMessageBox::No);
        j->btnFecharMesa->click();
        m_respostas.respostas.clear();
        if (!j->btnConfirma->isVisibleTo(j)) {
            falha(QStringLiteral("fechamento:"));
            return;
        }
        for (int i = 0; i < j->CLBPedidos->count(); ++i) j->CLBPedidos->item(i)->setCheckState(Qt::Checked);
        // Read after the ticks, so that a total which follows them is complete.
        const Moeda total = Moeda::deTexto(j->EdtTot->text());
        const int sorteio = int(m_sorte.bounded(3));
        const Moeda pix = sorteio == 0 ? Moeda() : sorteio == 1 ? total : Moeda::deTexto(QStringLiteral("10"));
        // With a total of 65,00 and 10,00 in PIX the cash part is 55,00, and the customer hands
        // over 65,00 or 105,00.
        const Moeda dinheiro = total - pix;
        // the customer hands over the next 10,00 up, or 50,00 more
        const Moeda entregue = dinheiro + Moeda::deTexto(m_sorte.bounded(2) ? QStringLiteral("50") : QStringLiteral("10"));
        // Kept in named variables because the answers below receive pointers into them, which must
        // stay valid until the payment window has closed.
        const QByteArray vDinheiro = dinheiro.formata(2, false).toUtf8(), vEntregue = entregue.formata(2, false).toUtf8(),
                         vPix = pix.formata(2, false).toUtf8();
        // The payment window's answer queues the answer of each inner dialog just before the
        // button that opens it. A part of zero is skipped, so its dialog is neither opened nor
        // awaited.
        m_dialogos.quando<TfrmPagamento>([&](TfrmPagamento& w) {
            if (!dinheiro.zero()) {
                m_dialogos.quando<TfrmPagamentoDinheiro>(pagaDinheiro(vDinheiro.constData(), vEntregue.constData()));
                w.btnDinheiro->click();
            }
            if (!pix.zero()) {
                m_dialogos.quando<TfrmPagamentoTransferencia>(pagaTransferencia(vPix.constData()));
                w.btnDeposito->click();
            }
            w.btnConfirmar->click();
        });
        j->BtnAprazo->click();
        voltaAoFrame();
        m_dialogos.respostas.clear();
        // Emptied again, so that only the settlement's own messages decide the outcome.
        m_respostas.exibidas.clear();
        QElapsedTimer t;
        t.start();
        j->btnConfirma->click();
        const qint64 ms = t.elapsed();
        if (mensagens().contains(QStringLiteral("Informação:Baixa"))) {
            anota(QStringLiteral("BAIXA mesa %1 %2 %3")
                      .arg(mesa)
                      .arg(sorteio == 0 ? u"dinheiro" : sorteio == 1 ? u"pix" : u"ambos")
                      .arg(pedidos.join(u',')));
            anota(QStringLiteral("TEMPO BAIXA %1").arg(ms));
        } else {
            falha(QStringLiteral("baixa da mesa:"));
        }
    }

    // The dispatch window over the day's deliveries, every status listed.
    // Never shown: a window of its own here, it would take the activation
    // from the frame, and the order window's fields would no longer see
    // their focus leave.
    TFrmEntregas& entregas()
    {
        // Built at the first delivery to settle and kept from then on. All statuses are listed
        // because baixaEntrega also picks orders already out with a courier.
        if (!m_entregas) {
            m_entregas = std::make_unique<TFrmEntregas>();
            m_entregas->DtInicial->setDate(m_dia);
            m_entregas->RbTodos->click();
        }
        return *m_entregas;
    }

    // Called after each modal dialog: the order window's fields act on focus leaving them, which
    // needs the frame to be active. It does not wait for the activation.
    void voltaAoFrame()
    {
        m_frame.activateWindow();
        QApplication::setActiveWindow(&m_frame);
    }

    // The first column of a query the load runs to choose its next target:
    // the workstation's own look at the shop, not a step of the road.
    static QList<int> inteiros(const QString& consulta)
    {
        // The result is only a snapshot, with no lock held on the rows, so callers must cope with
        // a target that changes afterwards.
        Consulta q(DModulo->Conexao);
        q.sql(consulta).exec();
        QList<int> r;
        while (q.next()) r << q.valor(0).toInt();
        return r;
    }

    // Each message as title:text, joined with " || ". Line breaks become a literal \n so that a
    // refusal stays on one journal line.
    QString mensagens() const
    {
        QStringList t;
        for (const Mensagem::Exibida& m : std::as_const(m_respostas.exibidas))
            t << QString(m.titulo + u':' + m.texto).replace(u'\n', QStringLiteral("\\n"));
        return t.join(QStringLiteral(" || "));
    }

    // The frame, the message answers and the journal belong to the caller and must outlive the
    // load.
    TFormPrincipal& m_frame;
    RespostasMensagem& m_respostas;
    // Answers the dialogs during the load; Estacao::estresse installs its own responder again
    // afterwards.
    RespostasDialogo m_dialogos;
    QDate m_dia;
    int m_w;
    QFile& m_diario;
    QRandomGenerator m_sorte;
    QList<int> m_clientes;
    // Declared after the dialog answers, hence destroyed before them.
    std::unique_ptr<TFrmEntregas> m_entregas;
    // Counts every table order attempted, refused ones included, so a refused comanda number is
    // not tried again at once.
    int m_comandas = 0;
};

}  // namespace

TFrmPedidos* janelaNovaDePedidos(TFormPrincipal& frame, int opcao)
{
    if (auto* velha = RegistroFilhas::aberta<TFrmPedidos>(QStringLiteral("FrmPedidos"))) {
        // Deleting the parent takes the order window with it and sends no close event, which is
        // where closing questions would be asked.
        delete velha->parentWidget();
        // Deletions postponed with deleteLater are carried out now, as processEvents() alone may
        // leave them pending while the new window opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    frame.acao(QStringLiteral("MiPedidos"))->trigger();
    auto* j = RegistroFilhas::aberta<TFrmPedidos>(QStringLiteral("FrmPedidos"));
    // Thrown rather than returned as null, so callers use the window without testing it.
    if (!j) throw Erro(QStringLiteral("a janela de pedidos não abriu"));
    QCoreApplication::processEvents();
    j->RgOpcao->botao(opcao)->click();
    QCoreApplication::processEvents();
    return j;
}

void rodaCargaDaEstacao(TFormPrincipal& frame, RespostasMensagem& respostas, const QDate& dia, int segundos, int w,
                        const QString& arquivo)
{
    // Opened to append, so earlier lines of the same journal are kept. It outlives the load object
    // below, a temporary destroyed at the end of its statement.
    QFile diario(arquivo);
    if (!diario.open(QIODevice::Append | QIODevice::Text)) throw Erro(QStringLiteral("diário: ") + arquivo);
    CargaDaEstacao(frame, respostas, dia, w, diario).roda(segundos);
}
