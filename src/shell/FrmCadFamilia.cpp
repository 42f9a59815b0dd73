/*
 * Adds to the registration template the behaviour shared by a group of windows, steered by
 * m_config. Typing in the filter, returning to the list tab or clicking a sortable title leads to
 * AtualizaQryConsulta(), which runs the list query again. Moving the row or opening the data tab
 * calls AtualizaCampos() to show the current record. New, change and delete run the template's
 * handler first, then check permission, and go on to the derived window's step or cancel.
 * Activation reaches FormActivate() by one of two routes, depending on whether the window stands
 * alone or inside an MDI frame.
 */
#include "shell/FrmCadFamilia.h"

#include "core/Permissoes.h"
#include "platform/Mensagens.h"
#include "platform/ModeloConsulta.h"
#include "platform/Moeda.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <algorithm>

namespace {

// The template's highlight of the current row, plus the family's own: the
// rows of an inactive person in red, the money column as "#0.00".
class PinturaFamilia : public DestaqueLinhaAtual {
public:
    PinturaFamilia(QTableView* grade, const TFrmCadFamilia::Configuracao& config)
        : DestaqueLinhaAtual(grade), m_config(config)
    {
    }

    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override
    {
        // The base call fills in the text and the palette, so it has to come before the changes
        // made below.
        DestaqueLinhaAtual::initStyleOption(opcao, indice);
        const auto* modelo = qobject_cast<const ModeloConsulta*>(indice.model());
        if (!modelo) return;
        if (!m_config.colunaMoeda.isEmpty()
            && modelo->nomeColuna(indice.column()).compare(m_config.colunaMoeda, Qt::CaseInsensitive) == 0) {
            const QVariant v = indice.data();
            // A null or blank cell stays empty, so that a missing amount is not shown as zero.
            opcao->text = v.isNull() || v.toString().trimmed().isEmpty() ? QString()
                                                                          : Moeda::deVariant(v).formata(2, false);
        }
        if (m_config.colunaAtivo.isEmpty()) return;
        const QString ativo = modelo->valor(indice.row(), m_config.colunaAtivo).toString().trimmed();
        // Only "N" marks the row, in either case and with surrounding spaces ignored. A null or
        // any other value keeps the normal colours.
        if (ativo.compare(QStringLiteral("N"), Qt::CaseInsensitive) != 0) return;
        // Both groups are set so that the red remains when the window loses focus, and
        // HighlightedText covers a selected row.
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
            opcao->palette.setColor(g, QPalette::Text, Qt::red);
            opcao->palette.setColor(g, QPalette::HighlightedText, Qt::red);
        }
    }

private:
    // Held by reference, so settings filled in after the window's constructor are seen at the next
    // painting. The configuration must outlive the delegate.
    const TFrmCadFamilia::Configuracao& m_config;
};

}  // namespace

TFrmCadFamilia::TFrmCadFamilia(QWidget* pai) : TFrmMdCadastro(pai)
{
    // The view does not own its delegate, so the template's one is deleted here, after the
    // replacement is in place and the view no longer points to it.
    QAbstractItemDelegate* anterior = DBGrid1->itemDelegate();
    DBGrid1->setItemDelegate(new PinturaFamilia(DBGrid1, m_config));
    delete anterior;

    connect(EdtConsulta, &QLineEdit::textChanged, this, [this] { EdtConsultaChange(); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int secao) {
        if (m_config.ordenaPorTitulo) DBGrid1TitleClick(ADOQryConsulta->nomeColuna(secao));
    });
    // The template connects its other buttons but leaves this one unbound.
    connect(BtnMdImprimir, &QPushButton::clicked, this, [this] { BtnMdImprimirClick(); });
}

TFrmCadFamilia::~TFrmCadFamilia() = default;

// An empty tag means the window has no permission check. Otherwise only the answer "N" refuses;
// the modes asked for in this class are N, A, E and I.
bool TFrmCadFamilia::permite(const QString& modo) const
{
    if (m_config.tag.isEmpty()) return true;
    return VerificaPermissao(m_config.tag, modo, true) != u"N";
}

void TFrmCadFamilia::voltaAoPadrao()
{
    TrataBotoesPadrao(this, Tstatus::Padrao);
    Status = {Tstatus::Padrao};
}

// Needs m_config already filled. Setting the index from code does not emit activated, so
// CmbConsultaClick() does not run here.
void TFrmCadFamilia::FormCreate()
{
    TFrmMdCadastro::FormCreate();
    CmbConsulta->clear();
    CmbConsulta->addItems(m_config.itensFiltro);
    CmbConsulta->setCurrentIndex(m_config.itensFiltro.isEmpty() ? -1 : m_config.filtroPadrao);
}

void TFrmCadFamilia::FormActivate()
{
    const bool naLista = PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroConsulta;
    // This case wins over the activation text: away from the list tab only the phone list is
    // refreshed, and the page and the filter stay as they are.
    if (m_config.telefonesNaAtivacao && !naLista) {
        atualizaListaTelefones();
        return;
    }
    if (!m_config.textoAtivacao) return;
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    focaFiltro();
    // a text other than the current one lists again, through the filter's handler
    EdtConsulta->setText(*m_config.textoAtivacao);
    EdtConsulta->selectAll();
}

void TFrmCadFamilia::focaFiltro()
{
    if (EdtConsulta->isVisible() && EdtConsulta->isEnabled()) EdtConsulta->setFocus();
}

void TFrmCadFamilia::EdtConsultaChange() { AtualizaQryConsulta(); }

void TFrmCadFamilia::AtualizaQryConsulta() { executaConsulta(); }

// The template's part runs first and focuses the filter. On the data tab the fields are filled and
// then disabled; Status returns to Padrao only if the configuration asks for it.
void TFrmCadFamilia::PgCtrolMdCadastroChange()
{
    TFrmMdCadastro::PgCtrolMdCadastroChange();
    QWidget* pagina = PgCtrolMdCadastro->currentWidget();
    if (pagina == TBSheetMdCadastroConsulta) {
        AtualizaQryConsulta();
    } else if (pagina == TBSheetMdCadastroDados) {
        AtualizaCampos();
        DesativaCampos();
        if (m_config.padraoNaTrocaDeAba) voltaAoPadrao();
    }
}

void TFrmCadFamilia::TBSheetMdCadastroConsultaEnter()
{
    TFrmMdCadastro::TBSheetMdCadastroConsultaEnter();
    // Has to follow the template's handler, which has just switched printing off.
    if (m_config.listaHabilitaImpressao) BtnMdImprimir->setEnabled(true);
    if (m_config.listaFocaFiltro) focaFiltro();
}

// Unlike a click on the tab, this returns to Padrao whatever padraoNaTrocaDeAba says. Changing the
// page also runs PgCtrolMdCadastroChange(), which fills the fields again.
void TFrmCadFamilia::DBGrid1DblClick()
{
    AtualizaCampos();
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroDados);
    DesativaCampos();
    voltaAoPadrao();
}

void TFrmCadFamilia::BtnMdPrimeiroClick()
{
    TFrmMdCadastro::BtnMdPrimeiroClick();
    // The row has to move first; in the other order the data tab would be refilled while the
    // previous record was still current. The three handlers below keep the same order.
    AtualizaCampos();
}

void TFrmCadFamilia::BtnMdAnteriorClick()
{
    TFrmMdCadastro::BtnMdAnteriorClick();
    AtualizaCampos();
}

void TFrmCadFamilia::BtnMdProximoClick()
{
    TFrmMdCadastro::BtnMdProximoClick();
    AtualizaCampos();
}

void TFrmCadFamilia::BtnMdUltimoClick()
{
    TFrmMdCadastro::BtnMdUltimoClick();
    AtualizaCampos();
}

void TFrmCadFamilia::BtnMdNovoClick()
{
    TFrmMdCadastro::BtnMdNovoClick();
    if (!permite(QStringLiteral("N"))) {
        // The template has already put the window in Novo, so a refusal goes through the cancel
        // handler, which restores the buttons, Status and the fields.
        BtnMdCancelarClick();
        return;
    }
    preparaNovo();
}

void TFrmCadFamilia::BtnMdAlterarClick()
{
    TFrmMdCadastro::BtnMdAlterarClick();
    if (!permite(QStringLiteral("A"))) {
        BtnMdCancelarClick();
        return;
    }
    preparaAlteracao();
}

void TFrmCadFamilia::BtnMdExcluirClick()
{
    TFrmMdCadastro::BtnMdExcluirClick();
    if (!permite(QStringLiteral("E"))) {
        BtnMdCancelarClick();
        return;
    }
    excluiRegistro();
}

// Also serves as the way back after a refused permission. Status is Padrao again before the fields
// are refilled.
void TFrmCadFamilia::BtnMdCancelarClick()
{
    TFrmMdCadastro::BtnMdCancelarClick();
    DesativaCampos();
    recarregaListas();
    AtualizaCampos();
}

void TFrmCadFamilia::BtnMdImprimirClick()
{
    if (m_config.impressaoVerificada && !permite(QStringLiteral("I"))) return;
    imprime();
}

void TFrmCadFamilia::Help1Click()
{
    TFrmMdCadastro::Help1Click();
    if (abreAjuda) abreAjuda(m_config.contextoAjuda);
}

void TFrmCadFamilia::DBGrid1TitleClick(const QString& coluna)
{
    // Cleared first, so a refused column leaves it false; PARAM then keeps its earlier value.
    Clickou = false;
    if (colunasTextoLongo().contains(coluna, Qt::CaseInsensitive)) {
        Mensagem::mostra(QApplication::applicationName(),
                         QStringLiteral("Não e possivel ordenar por Campos do Tipo BLOB E MEMO ,favor selecionar "
                                        "outra coluna com tipo diferente !"),
                         Mensagem::Icone::Nenhum, QMessageBox::Ok, QMessageBox::NoButton, this);
        return;
    }
    // only a column of the window's own list, in the list's own spelling
    const QStringList ordenaveis = colunasOrdenaveis();
    const auto i = std::find_if(ordenaveis.cbegin(), ordenaveis.cend(), [&](const QString& c) {
        return c.compare(coluna, Qt::CaseInsensitive) == 0;
    });
    if (i == ordenaveis.cend()) return;
    Clickou = true;
    PARAM = *i;
    AtualizaQryConsulta();
}

bool TFrmCadFamilia::event(QEvent* evento)
{
    switch (evento->type()) {
    case QEvent::ParentChange: ligaAtivacaoMdi(); break;
    case QEvent::WindowActivate:
        // Inside an MDI frame this window is not top-level, and the connection made in
        // ligaAtivacaoMdi() reports activation instead.
        if (isWindow()) FormActivate();
        break;
    default: break;
    }
    return TFrmMdCadastro::event(evento);
}

void TFrmCadFamilia::ligaAtivacaoMdi()
{
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    // The same parent again must not add a second connection, or each activation would run
    // FormActivate() twice. A different parent first drops the old connection.
    if (sub == m_sub) return;
    if (m_sub) disconnect(m_sub, nullptr, this, nullptr);
    m_sub = sub;
    if (!sub) return;
    // each time the child window becomes the active one of the frame
    connect(sub, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates antes, Qt::WindowStates agora) {
        // Acts only on the change from inactive to active, so maximizing a child window that is
        // already active does not count as an activation.
        if (!(antes & Qt::WindowActive) && (agora & Qt::WindowActive)) FormActivate();
    });
}
