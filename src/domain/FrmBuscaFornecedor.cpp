#include "domain/FrmBuscaFornecedor.h"

#include "app/core/DataModulo.h"
#include "app/core/FuncoesTexto.h"
#include "domain/NEGFornecedor.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const int kFiltroCodigo = 0;

// A typed character that a code cannot hold; Backspace and the other
// control characters are not typed text.
bool recusadoEmCodigo(const QString& texto)
{
    return !texto.isEmpty() && texto.at(0).isPrint() && !texto.at(0).isDigit();
}

}  // namespace

TFormBuscaFornecedor::TFormBuscaFornecedor(QWidget* AOwner, std::unique_ptr<DOMFornecedor::TFornecedor>& Fornecedor)
    : QDialog(AOwner), m_fornecedor(Fornecedor)
{
    m_fornecedor.reset();
    setObjectName(QStringLiteral("FormBuscaFornecedor"));
    setWindowTitle(QStringLiteral("Pesquisar"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);

    PgCtrolMdCadastro = new QTabWidget(this);
    PgCtrolMdCadastro->setObjectName(QStringLiteral("PgCtrolMdCadastro"));
    TBSheetMdCadastroConsulta = new QWidget;
    TBSheetMdCadastroConsulta->setObjectName(QStringLiteral("TBSheetMdCadastroConsulta"));
    TBSheetMdCdRelatorio = new QWidget;
    TBSheetMdCdRelatorio->setObjectName(QStringLiteral("TBSheetMdCdRelatorio"));
    PgCtrolMdCadastro->addTab(TBSheetMdCadastroConsulta, QStringLiteral("Consulta em &Lista"));
    PgCtrolMdCadastro->setTabVisible(PgCtrolMdCadastro->addTab(TBSheetMdCdRelatorio, QStringLiteral("Imprime Dad&os")),
                                     false);

    PnlMdConsulta = new QFrame(TBSheetMdCadastroConsulta);
    PnlMdConsulta->setObjectName(QStringLiteral("PnlMdConsulta"));
    LblCmbConsulta = new QLabel(QStringLiteral("Filtrar Por:"), PnlMdConsulta);
    LblCmbConsulta->setObjectName(QStringLiteral("LblCmbConsulta"));
    CmbConsulta = new QComboBox(PnlMdConsulta);
    CmbConsulta->setObjectName(QStringLiteral("CmbConsulta"));
    CmbConsulta->addItems({QStringLiteral("Código"), QStringLiteral("Nome")});
    CmbConsulta->setCurrentIndex(1);
    LblMdConsulta = new QLabel(QStringLiteral("Texto Para Filtro"), PnlMdConsulta);
    LblMdConsulta->setObjectName(QStringLiteral("LblMdConsulta"));
    EdtConsulta = new QLineEdit(PnlMdConsulta);
    EdtConsulta->setObjectName(QStringLiteral("EdtConsulta"));
    EdtConsulta->setToolTip(QStringLiteral("Digite aqui o texto para filtro"));
    EdtConsulta->setMaxLength(35);
    RGAtvInatv = new QGroupBox(QStringLiteral("Situação"), PnlMdConsulta);
    RGAtvInatv->setObjectName(QStringLiteral("RGAtvInatv"));
    m_situacao = new QButtonGroup(RGAtvInatv);
    auto* situacoes = new QHBoxLayout(RGAtvInatv);
    const QString nomes[] = {QStringLiteral("Todos"), QStringLiteral("Ativos"), QStringLiteral("Inativos")};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QRadioButton(nomes[i], RGAtvInatv);
        b->setObjectName(QStringLiteral("RGAtvInatv") + nomes[i]);
        m_situacao->addButton(b, i);
        situacoes->addWidget(b);
    }
    m_situacao->button(0)->setChecked(true);

    auto* filtro = new QHBoxLayout(PnlMdConsulta);
    auto* colCombo = new QVBoxLayout;
    colCombo->addWidget(LblCmbConsulta);
    colCombo->addWidget(CmbConsulta);
    auto* colTexto = new QVBoxLayout;
    colTexto->addWidget(LblMdConsulta);
    colTexto->addWidget(EdtConsulta);
    filtro->addLayout(colCombo);
    filtro->addLayout(colTexto, 1);
    filtro->addWidget(RGAtvInatv);

    AdoQryConsulta = new QStandardItemModel(0, 2, this);
    AdoQryConsulta->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("nmPessoa")});
    DBGrid1 = new QTableView(TBSheetMdCadastroConsulta);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setToolTip(QStringLiteral("Resultado da pesquisa"));
    DBGrid1->setModel(AdoQryConsulta);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->verticalHeader()->hide();

    LblListados = new QLabel(TBSheetMdCadastroConsulta);
    LblListados->setObjectName(QStringLiteral("LblListados"));
    Label1 = new QLabel(QStringLiteral("Pressione Esc para sair"), TBSheetMdCadastroConsulta);
    Label1->setObjectName(QStringLiteral("Label1"));
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(LblListados);
    rodape->addStretch();
    rodape->addWidget(Label1);

    auto* lista = new QVBoxLayout(TBSheetMdCadastroConsulta);
    lista->addWidget(PnlMdConsulta);
    lista->addWidget(DBGrid1, 1);
    lista->addLayout(rodape);

    PnlMoBotoes = new QFrame(this);
    PnlMoBotoes->setObjectName(QStringLiteral("PnlMoBotoes"));
    BtnMdAnterior = new QPushButton(QStringLiteral("Anterior"), PnlMoBotoes);
    BtnMdAnterior->setObjectName(QStringLiteral("BtnMdAnterior"));
    BtnMdProximo = new QPushButton(QStringLiteral("Próximo"), PnlMoBotoes);
    BtnMdProximo->setObjectName(QStringLiteral("BtnMdProximo"));
    for (QPushButton* b : {BtnMdAnterior, BtnMdProximo}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    PnlMoBotoes->hide();

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(PgCtrolMdCadastro, 1);
    principal->addWidget(PnlMoBotoes);
    resize(560, 420);

    connect(BtnMdProximo, &QPushButton::clicked, this, [this] { moveLinha(1); });
    connect(BtnMdAnterior, &QPushButton::clicked, this, [this] { moveLinha(-1); });
    connect(CmbConsulta, &QComboBox::currentIndexChanged, this, [this] { CmbConsultaChange(); });
    connect(EdtConsulta, &QLineEdit::textChanged, this, [this] { Pesquisa(); });
    connect(m_situacao, &QButtonGroup::idClicked, this, [this] { Pesquisa(); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { escolhe(); });
    EdtConsulta->installEventFilter(this);
}

TFormBuscaFornecedor::~TFormBuscaFornecedor() = default;

int TFormBuscaFornecedor::situacao() const { return m_situacao->checkedId(); }

void TFormBuscaFornecedor::Pesquisa()
{
    AdoQryConsulta->removeRows(0, AdoQryConsulta->rowCount());
    try {
        Consulta q(DModulo->Conexao);
        QString sql = QStringLiteral("SELECT P.cdPessoa, P.nmPessoa FROM Pessoa P WHERE P.Ser = 'F' ");
        if (situacao() == 1) sql += QStringLiteral("AND P.dsAtivo = 'S' ");
        if (situacao() == 2) sql += QStringLiteral("AND P.dsAtivo = 'N' ");
        const QString texto = EdtConsulta->text();
        const bool filtra = !texto.trimmed().isEmpty();
        bool codigoValido = false;
        const int codigo = texto.trimmed().toInt(&codigoValido);
        if (filtra && CmbConsulta->currentIndex() == kFiltroCodigo)
            sql += codigoValido ? QStringLiteral("AND P.cdPessoa = :cdPessoa ") : QStringLiteral("AND 1 = 0 ");
        else if (filtra)
            sql += QStringLiteral("AND ") + q.dialeto().comoSemCaixa(QStringLiteral("P.nmPessoa"), QStringLiteral(":nmPessoa")) +
                   QLatin1Char(' ');
        sql += QStringLiteral("ORDER BY P.nmPessoa");
        q.sql(sql);
        if (filtra && CmbConsulta->currentIndex() == kFiltroCodigo && codigoValido)
            q.bind(QStringLiteral(":cdPessoa"), codigo);
        else if (filtra && CmbConsulta->currentIndex() != kFiltroCodigo)
            q.bind(QStringLiteral(":nmPessoa"), texto + QLatin1Char('%'));
        q.exec();
        while (q.next()) {
            auto* cod = new QStandardItem(QString::number(q.inteiro(QStringLiteral("cdPessoa"))));
            cod->setData(q.inteiro(QStringLiteral("cdPessoa")), Qt::UserRole);
            AdoQryConsulta->appendRow({cod, new QStandardItem(q.texto(QStringLiteral("nmPessoa")))});
        }
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
    LblListados->setText(QStringLiteral("Listados -> ") + QString::number(AdoQryConsulta->rowCount()));
    if (AdoQryConsulta->rowCount() > 0) DBGrid1->setCurrentIndex(AdoQryConsulta->index(0, 0));
}

void TFormBuscaFornecedor::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous()) FormShow();
}

void TFormBuscaFornecedor::FormShow()
{
    EdtConsulta->setFocus();
    Pesquisa();
}

void TFormBuscaFornecedor::CmbConsultaChange()
{
    {
        const QSignalBlocker semPesquisa(EdtConsulta);
        EdtConsulta->clear();
    }
    Pesquisa();
    EdtConsulta->selectAll();
    EdtConsulta->setFocus();
}

void TFormBuscaFornecedor::moveLinha(int passo)
{
    const int linhas = AdoQryConsulta->rowCount();
    if (linhas == 0) return;
    const int atual = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : 0;
    DBGrid1->setCurrentIndex(AdoQryConsulta->index(qBound(0, atual + passo, linhas - 1), 0));
}

bool TFormBuscaFornecedor::eventFilter(QObject* alvo, QEvent* e)
{
    if (alvo == EdtConsulta) {
        if (e->type() == QEvent::FocusIn) m_enterProprio.emplace();
        else if (e->type() == QEvent::FocusOut) m_enterProprio.reset();
        else if (e->type() == QEvent::KeyPress) return EdtConsultaKeyPress(static_cast<QKeyEvent*>(e));
    }
    return QDialog::eventFilter(alvo, e);
}

bool TFormBuscaFornecedor::EdtConsultaKeyPress(QKeyEvent* k)
{
    switch (k->key()) {
    case Qt::Key_Down: BtnMdProximo->click(); return true;
    case Qt::Key_Up: BtnMdAnterior->click(); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (AdoQryConsulta->rowCount() > 0) escolhe();
        return true;
    case Qt::Key_Escape:
        m_fornecedor.reset();
        reject();
        return true;
    default: break;
    }
    // A code is digits only: anything else typed is refused with a beep.
    const bool comando = k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (CmbConsulta->currentIndex() == kFiltroCodigo && !comando && recusadoEmCodigo(k->text())) {
        Bipa();
        return true;
    }
    return false;
}

void TFormBuscaFornecedor::escolhe()
{
    const QModelIndex atual = DBGrid1->currentIndex();
    if (!atual.isValid()) return;
    const int codigo = AdoQryConsulta->item(atual.row(), 0)->data(Qt::UserRole).toInt();
    try {
        m_fornecedor = TNEGFornecedor::getFornecedorPorCodigo(codigo);
    } catch (const ErroBanco& e) {
        Mensagem::erro(e.texto(), this);
        return;
    } catch (const Erro& e) {
        Mensagem::atencao(e.texto(), this);
        return;
    }
    accept();
}
