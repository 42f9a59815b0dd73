// The product window's list tab: the search, its count, the type-ahead and
// the order of the grid's columns kept in "Corvane.ini".
#include "products/FrmCdProduto.h"

#include "core/ArquivosEstacao.h"
#include "core/ConfiguracaoSnapshot.h"
#include "core/FuncoesTexto.h"
#include "core/RotinasTela.h"
#include "domain/FrmBuscaBase.h"
#include "platform/Conexao.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTimer>
#include <QCheckBox>
#include <QComboBox>
#include <QTableWidget>
#include <QSignalBlocker>

namespace {

const QString kSecaoColunas = QStringLiteral("FrmCdProduto.dbGrid1");

bool criterioNumerico(ListaProdutos::Criterio c)
{
    return c == ListaProdutos::Codigo || c == ListaProdutos::CodFornecedor || c == ListaProdutos::CodFabricante;
}

}  // namespace

ConsultaPaginada TFrmCdProduto::montaConsulta() const
{
    ListaProdutos::Filtros f;
    f.criterio = ListaProdutos::criterioDoItem(gCampo_8, CmbConsulta->currentIndex());
    f.texto = EdtConsulta->text();
    f.situacao = RGAtvInatv->itemIndex();
    f.tipoItem = cbxTipoItem->currentIndex();
    f.semEstoqueZero = chkbxZerado->isVisible() && chkbxZerado->isChecked();
    if (Clickou) f.ordem = PARAM;
    // the margin copy walks every product, whatever the screen's filter
    if (m_listaTodos) f = {ListaProdutos::Codigo, QString(), ListaProdutos::Todos, 12, false, QString()};
    return ListaProdutos::consulta(f, Conexoes::motor(conexao()));
}

void TFrmCdProduto::RealizarPesquisa()
{
    ListaProdutos::Filtros f;
    f.criterio = ListaProdutos::criterioDoItem(gCampo_8, CmbConsulta->currentIndex());
    f.texto = EdtConsulta->text();
    if (ListaProdutos::semPesquisa(f)) return;
    if (!executaConsulta()) return;
    const QString codigo = EdtCodProd->text().trimmed();
    if (!codigo.isEmpty()) lista()->posicionaEm(QStringLiteral("Código"), codigo);
    int total = 0;
    try {
        total = ADOQryConsulta->totalLinhas();
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
    LblListados->setText(QStringLiteral("Listados--> %1").arg(total));
}

void TFrmCdProduto::EdtConsultaChange()
{
    if (gCampo_41.texto() == u"S") {
        TimerRealizarPesquisa->stop();
        return;
    }
    RealizarPesquisa();
}

bool TFrmCdProduto::eventFilter(QObject* alvo, QEvent* evento)
{
    if (alvo == Memo1) {
        // Enter starts a new line in the product's descriptive text
        if (evento->type() == QEvent::FocusIn) m_memoSemEnter = std::make_unique<SuspendeEnter>();
        else if (evento->type() == QEvent::FocusOut) m_memoSemEnter.reset();
        return false;
    }
    if (alvo == EdtConsulta) {
        const auto* k = static_cast<QKeyEvent*>(evento);
        if (evento->type() == QEvent::KeyPress) {
            if (k->key() == Qt::Key_Down || k->key() == Qt::Key_Up) {
                if (k->key() == Qt::Key_Down) BtnMdProximoClick();
                else BtnMdAnteriorClick();
                return true;
            }
            const auto c = ListaProdutos::criterioDoItem(gCampo_8, CmbConsulta->currentIndex());
            if (criterioNumerico(c) && !k->text().isEmpty() && k->text().at(0).isPrint()) {
                QChar tecla = k->text().at(0);
                FiltraTeclaNumero(tecla);
                if (tecla.isNull()) return true;
            }
        } else if (evento->type() == QEvent::KeyRelease && gCampo_41.texto() == u"S") {
            if (k->key() != Qt::Key_Left && k->key() != Qt::Key_Right && k->key() != Qt::Key_Up
                && k->key() != Qt::Key_Down) {
                // each key's change stopped the wait: the hour-glass is set once until it ends
                if (!m_cursorDeEspera) QApplication::setOverrideCursor(Qt::WaitCursor);
                m_cursorDeEspera = true;
                TimerRealizarPesquisa->start();
            }
        }
    }
    return TFrmCadFamilia::eventFilter(alvo, evento);
}

void TFrmCdProduto::montaGradeLista()
{
    QHeaderView* h = DBGrid1->horizontalHeader();
    const QSignalBlocker sem(h);
    QStringList campos;
    for (const ListaProdutos::ColunaGrade& c : ListaProdutos::colunasGrade()) {
        ADOQryConsulta->defineTitulo(c.campo, c.titulo);
        campos << c.campo;
    }
    for (int i = 0; i < ADOQryConsulta->columnCount(); ++i) {
        const QString nome = ADOQryConsulta->nomeColuna(i);
        bool mostra = false;
        for (const ListaProdutos::ColunaGrade& c : ListaProdutos::colunasGrade())
            if (c.campo.compare(nome, Qt::CaseInsensitive) == 0) mostra = !c.oculta;
        DBGrid1->setColumnHidden(i, !mostra);
    }
    // the order of the form, then the one this workstation chose
    const QStringList ordem = m_colunasForma.isEmpty() ? campos : m_colunasForma;
    int destino = 0;
    for (const QString& campo : ordem) {
        const int logico = ADOQryConsulta->indiceColuna(campo);
        if (logico < 0) continue;
        h->moveSection(h->visualIndex(logico), destino++);
    }
}

void TFrmCdProduto::SalvarOrdemColunas()
{
    QHeaderView* h = DBGrid1->horizontalHeader();
    QStringList ordem;
    for (int v = 0; v < h->count(); ++v) ordem << ADOQryConsulta->nomeColuna(h->logicalIndex(v));
    m_colunasForma = ordem;
    try {
        for (int i = 0; i < ordem.size(); ++i)
            GravaIni(kSecaoColunas, QString::number(i), ordem[i], ArquivosEstacao::arquivoCorvane());
    } catch (const Erro&) {
        // the order is a convenience of this workstation: a file that cannot
        // be written keeps the order of this window only
    }
}

void TFrmCdProduto::RestaurarOrdemColunas()
{
    QStringList ordem;
    for (const ListaProdutos::ColunaGrade& c : ListaProdutos::colunasGrade())
        if (!ordem.contains(c.campo)) ordem << c.campo;
    const int n = int(ordem.size());
    for (int i = 0; i < n; ++i) {
        const QString campo = LeIni(kSecaoColunas, QString::number(i), {}).trimmed();
        if (campo.isEmpty()) continue;
        const int achada = int(ordem.indexOf(campo));
        if (achada < 0) continue;
        ordem.swapItemsAt(i, achada);
    }
    m_colunasForma = ordem;
}

void TFrmCdProduto::ResetarOrdemColunas()
{
    try {
        for (int i = 0; i < ListaProdutos::colunasGrade().size(); ++i)
            GravaIni(kSecaoColunas, QString::number(i), QStringLiteral(" "), ArquivosEstacao::arquivoCorvane());
    } catch (const Erro&) {
        // as SalvarOrdemColunas: the window goes on in its order
    }
}
