// The delivery control list's handlers: its filters, the order opened in the
// order window and its bill printed.
#include "orders/FrmControleEntregas.h"

#include "core/RegistroErros.h"
#include "domain/FrmBuscaBase.h"
#include "orders/DaoControleEntregas.h"
#include "orders/FrmPedidos.h"
#include "orders/ImpressaoRecibo.h"
#include "orders/NegBairro.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"
#include "platform/ModeloConsulta.h"
#include "shell/RegistroFilhas.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QTimer>
#include <utility>

// Wires two kinds of slot. The timer, the status group and the text filters call AtualizaLista
// directly, while the handlers that look something up, open an order or print go through
// protegido, so that their exceptions are shown instead of leaving a Qt slot.
void TFrmControleEntregas::ligaSinais()
{
    connect(BtnSair, &QPushButton::clicked, this, &QWidget::close);
    connect(Timer1, &QTimer::timeout, this, &TFrmControleEntregas::Timer1Timer);
    connect(RGStatus, &GrupoOpcoes::itemIndexChanged, this, &TFrmControleEntregas::AtualizaLista);
    // textChanged fires for each edit, so typing "123" into a field reads the list three times.
    // The two hidden code fields are left out: the combo handlers fill them and then refresh by
    // themselves, which gives one refresh per choice.
    for (QLineEdit* e : {EdtSeq, EdtOrcamento, EdtNome, EdtTelefone})
        connect(e, &QLineEdit::textChanged, this, &TFrmControleEntregas::AtualizaLista);
    connect(CbxMotoFiltro, &QComboBox::currentTextChanged, this,
            [this] { protegido("CbxMotoFiltroChange", [this] { CbxMotoFiltroChange(); }); });
    connect(CbxBairro, &QComboBox::currentTextChanged, this,
            [this] { protegido("CbxBairroChange", [this] { CbxBairroChange(); }); });
    connect(DBGrid1, &QAbstractItemView::clicked, this, &TFrmControleEntregas::DBGrid1CellClick);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this,
            [this] { protegido("DBGrid1DblClick", [this] { DBGrid1DblClick(); }); });
    // A scroll area reports this position relative to its viewport, so it is mapped from there;
    // mapped from the table itself, the menu would open off by the height of the header.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& ponto) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(ponto)); });
    connect(ImprimirConta, &QAction::triggered, this,
            [this] { protegido("ImprimirContaClick", [this] { ImprimirContaClick(); }); });
}

void TFrmControleEntregas::carregaListas()
{
    // Both combos stay silent until the method returns. Otherwise clearing, filling and
    // deselecting them would each run a change handler and read the list again.
    const QSignalBlocker semMotoboy(CbxMotoFiltro);
    const QSignalBlocker semBairro(CbxBairro);
    CbxBairro->clear();
    CbxBairro->addItems(TDaoControleEntregas::bairros());
    // An empty combo makes the first item added current, so the choice has to be undone for the
    // filter to start blank.
    CbxBairro->setCurrentIndex(-1);
    m_motoboys = TDaoEntregas::Motoboys();
    CbxMotoFiltro->clear();
    for (const TOpcaoEntregas& m : std::as_const(m_motoboys)) CbxMotoFiltro->addItem(m.nome);
    CbxMotoFiltro->setCurrentIndex(-1);
}

// Takes in whatever derives from std::exception. An Erro gives its own QString text, the others
// their what() read as UTF-8. The log is written before the message box, so the record exists
// while the user is still reading.
void TFrmControleEntregas::protegido(const char* origem, const std::function<void()>& acao)
{
    try {
        acao();
    } catch (const std::exception& e) {
        const auto* erro = dynamic_cast<const Erro*>(&e);
        const QString texto = erro ? erro->texto() : QString::fromUtf8(e.what());
        RegistraErroNoLog(QStringLiteral("TFrmControleEntregas.") + QLatin1String(origem), texto);
        Mensagem::erro(texto, this);
    }
}

void TFrmControleEntregas::CbxMotoFiltroChange()
{
    // the courier of that name (as the shop's database compares names,
    // ignoring case); of two with one name, the lowest code
    const QString nome = CbxMotoFiltro->currentText();
    // 0 stands for "none found yet". With two couriers of one name coded 7 and 3, the loop takes
    // 7, then 3 because it is lower.
    int codigo = 0;
    if (!nome.isEmpty() && nome.compare(QLatin1String("TODOS"), Qt::CaseInsensitive) != 0)
        for (const TOpcaoEntregas& m : std::as_const(m_motoboys))
            if (m.nome.compare(nome, Qt::CaseInsensitive) == 0 && (codigo == 0 || m.codigo < codigo))
                codigo = m.codigo;
    EdtCdMotoFiltro->setText(codigo ? QString::number(codigo) : QString());
    AtualizaLista();
}

void TFrmControleEntregas::CbxBairroChange()
{
    const QString nome = CbxBairro->currentText();
    QString codigo;
    // The code is looked up by name at each change, as only the names were loaded into this combo;
    // a name without a match clears the code.
    if (!nome.isEmpty())
        if (const std::optional<TBairro> bairro = TNegBairro::GetBairro(nome)) codigo = QString::number(bairro->cdBairro);
    EdtCdBairro->setText(codigo);
    AtualizaLista();
}

void TFrmControleEntregas::DBGrid1DblClick()
{
    const int linha = linhaAtual();
    if (linha < 0) return;
    auto* pedidos = RegistroFilhas::aberta<TFrmPedidos>(QStringLiteral("FrmPedidos"));
    // Without an open order window the double click does nothing; it does not open one.
    if (!pedidos) return;
    const int nr = m_consulta->valor(linha, QStringLiteral("nrOrcamento")).toInt();
    const QString dia = m_consulta->valor(linha, QStringLiteral("nrOrcamentoDia")).toString();
    // cleared first, as the counter orders' list opens one: a window still
    // holding the previous order would mix its lines into this one's
    pedidos->AbrePedidoParaAlteracao(nr, [&] { pedidos->EdtLancamentoDia->setText(dia); });
}

void TFrmControleEntregas::ImprimirContaClick()
{
    // Works on the current row, like the double click, but does not ask for an open order window
    // first.
    const int linha = linhaAtual();
    if (linha < 0) return;
    const int nr = m_consulta->valor(linha, QStringLiteral("nrOrcamento")).toInt();
    // the payment in course in the order window is its own order's, not this one's
    TImpressaoRecibo::ImprimeOrcamento(TFrmPedidos::numeroPedidoNaTela(nr), QString(), OpcaoPedido::Delivery, nullptr,
                                       [] {});
}
