// The order search of the order window: today's open orders, the filter
// kind kept in "Corvane.ini", and the ways out that write the order window.
#include "orders/FormConsultaPedidos.h"

#include "core/ArquivosEstacao.h"
#include "core/DataModulo.h"
#include "core/RelogioServidor.h"
#include "orders/FrmPedidos.h"
#include "platform/Datas.h"
#include "platform/Dialeto.h"
#include "platform/Erros.h"
#include "shell/FrmPrincipal.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace {

// Section and key are shared by LeIndicePadrao and GravaIndicePadrao; changing them makes each
// workstation lose its remembered filter.
const QString kSecaoIndicePadrao = QStringLiteral("INDICEPADRAO");
const QString kChaveIndicePadrao = QStringLiteral("INDICE");

// The list's statement: fixed fragments, the values bound.
const char* const kSelecaoPedidosDia =
    "SELECT DISTINCT O.nrOrcamento, O.cdCLiente, P.nmPessoa, O.nrOrcamentoDia FROM Orcamento O "
    "INNER JOIN Pessoa P ON P.cdPessoa = O.cdCliente "
    "INNER JOIN AndamentoPedido A ON A.nrOrcamento = O.nrOrcamento "
    "INNER JOIN Telefone T ON T.cdPessoa = O.cdCliente "
    "WHERE A.dsStatus = 'A' AND (O.dsImpresso <> 'S' OR O.dsImpresso IS NULL) ";

}  // namespace

// pedidos may be null, and then the ways out write no order window. The signals of EdtConsulta and
// RGFiltro are connected last, so setting the starting filter during the set-up runs no query.
TFormConsultaPedidos::TFormConsultaPedidos(QWidget* dono, TFrmPedidos* pedidos)
    : TFormBuscaBase(dono, Todos), m_pedidos(pedidos)
{
    setObjectName(QStringLiteral("FormConsultaPedidos"));
    setWindowTitle(QStringLiteral("Consulta de Pedidos"));
    setModal(true);
    defineColunaCodigo(QStringLiteral("nrOrcamento"));
    // montaConsulta has no active or inactive condition, so this choice would have no effect here.
    RGAtvInatv->hide();
    // The captions must follow the order of the filter constants, because itemIndex() is compared
    // with them directly and saved as a number in the ini file.
    RGFiltro = new GrupoOpcoes(QStringLiteral("Pesquisar por"),
                               {QStringLiteral("F2 Nº Pedido "), QStringLiteral("F3 Telefone"),
                                QStringLiteral("F4 Nome do Cliente"), QStringLiteral("F5 Sequencial Diário")},
                               PnlConsulta);
    RGFiltro->setObjectName(QStringLiteral("RGFiltro"));
    RGFiltro->setItemIndex(PorPedido);
    areaFiltros()->insertWidget(0, RGFiltro, 1);
    LblMdConsulta->setText(QStringLiteral("Texto para Pesquisa"));
    EdtConsulta->setMaxLength(35);
    EdtConsulta->setToolTip(QStringLiteral("Digite aqui o texto para filtro"));
    AdoQryConsulta->defineTitulo(QStringLiteral("nrOrcamento"), QStringLiteral("Nº LANÇAMENTO"));
    AdoQryConsulta->defineTitulo(QStringLiteral("nmPessoa"), QStringLiteral("CLIENTE"));
    AdoQryConsulta->defineTitulo(QStringLiteral("nrOrcamentoDia"), QStringLiteral("SEQ. DIÁRIO"));
    PgCtrolMdCadastro = poeEmAbas().paginas;
    {
        const Navegacao nav = mostraNavegacao(false);
        BtnMdPrimeiro = nav.primeiro;
        BtnMdUltimo = nav.ultimo;
        BtnMdSair = nav.sair;
    }
    montaMenu();
    connect(EdtConsulta, &QLineEdit::textChanged, this, &TFormConsultaPedidos::EdtConsultaChange);
    connect(RGFiltro, &GrupoOpcoes::itemIndexChanged, this, &TFormConsultaPedidos::RGFiltroClick);
    connect(BtnMdPrimeiro, &QPushButton::clicked, this, [this] { lista()->primeiro(); });
    connect(BtnMdUltimo, &QPushButton::clicked, this, [this] { lista()->ultimo(); });
    connect(BtnMdSair, &QPushButton::clicked, this, &TFormConsultaPedidos::BtnMdSairClick);
    resize(620, 460);
}

void TFormConsultaPedidos::montaMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const auto acao = [this](const char* nome, const QString& texto, Qt::Key tecla) {
        auto* a = new QAction(texto, this);
        a->setObjectName(QString::fromLatin1(nome));
        a->setShortcut(QKeySequence(tecla));
        // The keys work while the focus is on this window or one of its children, EdtConsulta
        // included. For that the action has to be added to the window too: in the menu alone it
        // would not answer while the menu is closed.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        PopupMenu1->addAction(a);
        return a;
    };
    NPedido1 = acao("NPedido1", QStringLiteral("Nº Pedido"), Qt::Key_F2);
    Codigo1 = acao("Codigo1", QStringLiteral("Código"), Qt::Key_F3);
    Descricao1 = acao("Descricao1", QStringLiteral("Descrição"), Qt::Key_F4);
    SequencialDiario1 = acao("SequencialDiario1", QStringLiteral("Sequencial Diário"), Qt::Key_F5);
    PopupMenu1->addSeparator();
    Ajuda1 = acao("Ajuda1", QStringLiteral("Ajuda..."), Qt::Key_F1);
    // the item has no action to give
    Ajuda1->setEnabled(false);
    // Pairs the actions with consecutive filter numbers by their order in the list, so F4, the
    // third, gets PorPedido + 2. Each lambda copies its number; a reference would point to a local
    // gone by the time the key is pressed.
    int filtro = PorPedido;
    for (QAction* a : {NPedido1, Codigo1, Descricao1, SequencialDiario1}) {
        connect(a, &QAction::triggered, this, [this, filtro] { escolheFiltro(filtro); });
        ++filtro;
    }
    ligaMenuDeContexto(PopupMenu1);
}

// Starts from the fixed selection, adds at most one condition from the typed text and then the
// day. The text itself travels only as a bound value.
ConsultaPaginada TFormConsultaPedidos::montaConsulta() const
{
    const Dialeto d(DModulo->Conexao);
    ConsultaPaginada c;
    QString texto = QString::fromLatin1(kSelecaoPedidosDia);
    const QString consulta = EdtConsulta->text();
    // An empty box adds no condition, so all the open orders of the day are listed.
    if (!consulta.isEmpty()) {
        switch (RGFiltro->itemIndex()) {
        case PorTelefone:
            texto += QStringLiteral("AND ") + d.como(QStringLiteral("T.nmTelefone"), QStringLiteral(":consulta"));
            // The trailing % makes it a search by beginning: "9988" becomes "9988%". The outer
            // QString makes the joined text a finished string before it is stored as a parameter.
            c.parametros.insert(QStringLiteral(":consulta"), QString(consulta + u'%'));
            break;
        case PorNome:
            texto += QStringLiteral("AND ") + d.comoSemCaixa(QStringLiteral("P.nmPessoa"), QStringLiteral(":consulta"));
            c.parametros.insert(QStringLiteral(":consulta"), QString(consulta + u'%'));
            break;
        default: {
            // A number compared with a text that is none lists nothing:
            // SQLite would compare it silently, never raising the error.
            bool ok = false;
            const int numero = consulta.trimmed().toInt(&ok);
            // Also reached by a number too large for an int. The result carries neither a
            // selection nor a count.
            if (!ok) return {};
            // Any filter other than telephone, name or daily sequence ends up comparing the order
            // number.
            texto += RGFiltro->itemIndex() == PorSequencialDiario ? QStringLiteral("AND O.nrOrcamentoDia = :consulta ")
                                                                  : QStringLiteral("AND O.nrOrcamento = :consulta ");
            c.parametros.insert(QStringLiteral(":consulta"), numero);
            break;
        }
        }
        // Keeps the condition just added apart from the AND of the date, whatever the dialect's
        // fragment ends with.
        texto += u' ';
    }
    texto += QStringLiteral("AND O.dtEmissao = :data");
    c.parametros.insert(QStringLiteral(":data"), Datas::paraBanco(PegaDatabanco()));
    // The joins repeat an order for each telephone of its client, and DISTINCT folds the copies.
    // Counting over the whole selection keeps the total equal to the list: one order whose client
    // has two telephones counts 1, not 2. The ORDER BY is added afterwards, as the count has no
    // use for it.
    c.contagem = QStringLiteral("SELECT COUNT(*) FROM (") + texto + QStringLiteral(") X");
    c.selecao = texto + QStringLiteral(" ORDER BY O.nrOrcamento");
    return c;
}

// The client's code is selected but not shown. It is found by name and without regard to case,
// because engines may return column names in different case; every other column is set visible
// again.
void TFormConsultaPedidos::depoisDaConsulta()
{
    for (int i = 0; i < AdoQryConsulta->columnCount(); ++i)
        DBGrid1->setColumnHidden(i, AdoQryConsulta->nomeColuna(i).compare(QStringLiteral("cdCLiente"),
                                                                           Qt::CaseInsensitive) == 0);
}

void TFormConsultaPedidos::EdtConsultaChange() { FiltraPedidosDia(); }

// The direct call makes the key of the filter already chosen clear the text and list again, even
// if setting the same index signals no change.
void TFormConsultaPedidos::escolheFiltro(int filtro)
{
    RGFiltro->setItemIndex(filtro);
    RGFiltroClick();
}

// The old text goes first because it was typed for another filter: a client's name left under the
// order number would list nothing.
void TFormConsultaPedidos::RGFiltroClick()
{
    EdtConsulta->clear();
    // a text already empty runs no change
    FiltraPedidosDia();
    EdtConsulta->selectAll();
    EdtConsulta->setFocus();
}

// Restoring the filter also makes the first listing, through RGFiltroClick.
void TFormConsultaPedidos::FormShow() { LeIndicePadrao(); }

void TFormConsultaPedidos::LeIndicePadrao()
{
    bool ok = false;
    int i = LeIni(kSecaoIndicePadrao, kChaveIndicePadrao, QString()).trimmed().toInt(&ok);
    // A missing entry, a text that is no number and an index outside the four filters all fall
    // back to the order number, so RGFiltro never gets an index without an item.
    if (!ok || i < PorPedido || i > PorSequencialDiario) i = PorPedido;
    RGFiltro->setItemIndex(i);
    RGFiltroClick();
}

void TFormConsultaPedidos::GravaIndicePadrao()
{
    try {
        GravaIni(kSecaoIndicePadrao, kChaveIndicePadrao, QString::number(RGFiltro->itemIndex()),
                 ArquivosEstacao::arquivoCorvane());
    } catch (const Erro&) {
        // the search closes all the same
    }
}

// Keeps the order number with its daily sequence. The sequence is read from the current row, so
// that row must still be the chosen one; an empty sequence becomes 0.
void TFormConsultaPedidos::escolhe(int codigo)
{
    m_escolhido = std::make_pair(codigo, valorAtual(QStringLiteral("nrOrcamentoDia")).toInt());
}

void TFormConsultaPedidos::esvaziaPedidoNoEsc()
{
    if (!m_pedidos) return;
    // Needs its name: an unnamed object would end on this same line, while this one lasts through
    // the setFocus at the end.
    const SuspendeEnter semEnter;
    m_pedidos->CbxDescricao->setCurrentIndex(-1);
    m_pedidos->CbxDescricao->setEditText(QString());
    m_pedidos->EdtLancamento->clear();
    m_pedidos->EdtLancamentoDia->clear();
    m_pedidos->EdtLancamento->setFocus();
}

// Leaving by the button clears only the order number, where Esc also empties the description and
// the daily number and moves the focus.
void TFormConsultaPedidos::BtnMdSairClick()
{
    if (m_pedidos) m_pedidos->EdtLancamento->clear();
    reject();
}

// Catches Esc typed in the search box before the box handles it, then still passes the event on to
// the base. Should the same key also reach keyPressEvent, emptying the fields twice does no harm.
bool TFormConsultaPedidos::eventFilter(QObject* alvo, QEvent* e)
{
    if (alvo == EdtConsulta && e->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape)
        esvaziaPedidoNoEsc();
    return TFormBuscaBase::eventFilter(alvo, e);
}

void TFormConsultaPedidos::keyPressEvent(QKeyEvent* e)
{
    // The fields are emptied before the base sees the key, since Esc closes a dialog by default.
    if (e->key() == Qt::Key_Escape) esvaziaPedidoNoEsc();
    TFormBuscaBase::keyPressEvent(e);
}

// QDialog's accept and reject both end here, so the filter is remembered whether an order was
// chosen or not. It is saved before the base closes the window.
void TFormConsultaPedidos::done(int r)
{
    GravaIndicePadrao();
    TFormBuscaBase::done(r);
}

// The cast gives null when dono is not the order window; the search then works the same but clears
// no fields.
std::optional<std::pair<int, int>> AbreConsultaPedidos(QWidget* dono)
{
    TFormConsultaPedidos d(dono, qobject_cast<TFrmPedidos*>(dono));
    // move() takes screen coordinates for a window, so the point 10, 20 of the child windows' area
    // is converted first. Without a main window or that area, the dialog keeps its default place.
    if (FormPrincipal && FormPrincipal->areaFilhas())
        d.move(FormPrincipal->areaFilhas()->viewport()->mapToGlobal(QPoint(10, 20)));
    Dialogos::executa(&d);
    return d.resposta();
}
