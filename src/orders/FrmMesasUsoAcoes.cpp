// The tables-in-use window's actions on the order window: loading the
// selected table, printing its bill or the table's joined bill, closing it.
#include "orders/DaoMesasUso.h"
#include "orders/FrmMesasUso.h"
#include "orders/FrmPedidos.h"
#include "orders/ImpressaoRecibo.h"

#include "core/ConfiguracaoSnapshot.h"
#include "domain/FrmBuscaBase.h"
#include "domain/PagamentoPedido.h"
#include "platform/ModeloConsulta.h"
#include "shell/BuscaObjetos.h"
#include "shell/RegistroFilhas.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>

namespace {

bool listaMesasUsoComLinhas(const ModeloConsulta* m) { return m && m->rowCount() > 0; }

// The order window's bill of one order, or the joined bill, as its own
// bill button prints them: with the payment in course and its confirm
// button enabled again once the text file is written.
void imprimeContaMesasUso(TFrmPedidos* p, const QString& nrOrcamento, const QString& nrComanda)
{
    const std::optional<TPagamentoPedido> pagamento = PagamentoVenda::atual();
    TImpressaoRecibo::ImprimeOrcamento(nrOrcamento, nrComanda, p->RgOpcao->itemIndex(),
                                       pagamento ? &*pagamento : nullptr,
                                       [p] { p->habilita(p->BtnConfirmar, true); });
}

}  // namespace

TFrmPedidos* TFrmMesasUso::pedidos()
{
    return RegistroFilhas::aberta<TFrmPedidos>(QStringLiteral("FrmPedidos"));
}

void TFrmMesasUso::DBGrid1DblClick()
{
    TFrmPedidos* p = pedidos();
    if (!p || !listaMesasUsoComLinhas(m_consulta)) return;
    const QString mesa = valorSelecionado(QStringLiteral("cdMesa")).toString();
    const QString comanda = valorSelecionado(QStringLiteral("nrComanda")).toString();
    // a refused discard keeps the unconfirmed order saved, and the row's
    // table is loaded all the same
    p->EdtLancamentoExit();
    p->EdtCdMesa->setText(mesa);
    p->EdtNrComanda->setText(comanda);
    p->EdtNrComandaExit();
    p->BtnCancelClick();
    if (auto* moldura = qobject_cast<QMdiSubWindow*>(p->parentWidget())) {
        if (moldura->isMinimized()) moldura->showNormal();
        if (moldura->mdiArea()) moldura->mdiArea()->setActiveSubWindow(moldura);
        moldura->raise();
    }
    const QTableWidgetItem* primeira = p->SgDados->item(0, ColSgDados::Descricao);
    if (primeira && !primeira->text().isEmpty()) p->EdtCodigo->setFocus();
}

void TFrmMesasUso::ImprimirSomenteEstaContaClick()
{
    TFrmPedidos* p = pedidos();
    if (!p || !listaMesasUsoComLinhas(m_consulta)) return;
    const int nr = valorSelecionado(QStringLiteral("nrOrcamento")).toInt();
    imprimeContaMesasUso(p, QString::number(nr), gUsaComanda ? valorSelecionado(QStringLiteral("nrComanda")).toString() : QString());
    MarcaContaSolicitada(nr);
}

void TFrmMesasUso::ImprimirTodasContasMesaClick()
{
    TFrmPedidos* p = pedidos();
    if (!p || !listaMesasUsoComLinhas(m_consulta)) return;
    QStringList orcamentos;
    QStringList comandas;
    for (const TDaoMesasUso::ComandaAberta& c :
         TDaoMesasUso::comandasAbertas(valorSelecionado(QStringLiteral("cdMesa")).toInt())) {
        MarcaContaSolicitada(c.nrOrcamento);
        orcamentos << QString::number(c.nrOrcamento);
        comandas << QString::number(c.nrComanda);
    }
    if (orcamentos.isEmpty()) return;
    const std::optional<TPagamentoPedido> pagamento = PagamentoVenda::atual();
    TImpressaoRecibo::ImprimeOrcamentosUnidos(orcamentos, comandas, pagamento ? &*pagamento : nullptr,
                                              [p] { p->habilita(p->BtnConfirmar, true); });
}

void TFrmMesasUso::FecharMesaSelecionadaClick()
{
    TFrmPedidos* p = pedidos();
    if (!p || !listaMesasUsoComLinhas(m_consulta)) return;
    DBGrid1DblClick();
    p->btnFecharMesaClick();
}
