/*
 * Runs a modal search dialog that filters a paged list by one of three columns and copies the
 * chosen row into line edits owned by the caller. Typing or changing the filter calls
 * executaConsulta, which takes its SQL from montaConsulta; depoisDaConsulta then updates the
 * count. A choice goes through escolhe, which sets m_escolhido, and done reads that flag to decide
 * whether the caller's key is restored. A derived picker supplies the fixed texts and SQL, and may
 * add further fields through escreveLinha.
 */
#include "products/ClassificacaoBusca.h"

#include "core/DataModulo.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// Keeps tipo by reference, so it must outlive the dialog; campos is copied, but the widgets it
// points to must outlive it too.
TClassificacaoBusca::TClassificacaoBusca(QWidget* pai, const Tipo& tipo, const CamposClassificacao& campos)
    : TFormBuscaBase(pai, Todos),
      m_tipo(tipo),
      m_campos(campos)
{
    setObjectName(QString::fromLatin1(tipo.objeto));
    setWindowTitle(QString::fromUtf8(tipo.titulo));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    defineContagem(false);
    defineColunaCodigo(QStringLiteral("Codigo"));

    // the base's footer label becomes the filter kind's caption
    RGAtvInatv->hide();
    for (int i = 0; i < corpo()->count(); ++i)
        if (QLayout* l = corpo()->itemAt(i)->layout(); l && l->indexOf(Label1) >= 0) l->removeWidget(Label1);
    Label1->setText(QStringLiteral("Filtrar por:"));
    CbxPesquisa = new QComboBox(PnlConsulta);
    CbxPesquisa->setObjectName(QStringLiteral("CbxPesquisa"));
    for (const char* f : tipo.filtros) CbxPesquisa->addItem(QString::fromUtf8(f));
    // Set before the change signal is connected, so it neither runs a query nor replaces the
    // opening prompt.
    CbxPesquisa->setCurrentIndex(1);
    Label1->setBuddy(CbxPesquisa);
    LblMdConsulta->setText(QString::fromUtf8(tipo.avisoAbertura));
    EdtConsulta->setMaxLength(35);
    EdtConsulta->setToolTip(
        QStringLiteral("Digite aqui o texto para filtro ( e pressione enter para selecionar ou esc para sair )"));
    LblListados->setText(QStringLiteral("Listados--> "));

    corpo()->removeWidget(LblMdConsulta);
    corpo()->removeWidget(EdtConsulta);
    auto* colFiltro = new QVBoxLayout;
    colFiltro->addWidget(Label1);
    colFiltro->addWidget(CbxPesquisa);
    auto* colTexto = new QVBoxLayout;
    colTexto->addWidget(LblMdConsulta);
    colTexto->addWidget(EdtConsulta);
    areaFiltros()->addLayout(colFiltro);
    areaFiltros()->addLayout(colTexto, 1);

    // the navigation stays hidden, as the base keeps Next and Previous
    const auto botao = [this](const QString& texto, const char* nome) {
        auto* b = new QPushButton(texto, PnlMoBotoes);
        b->setObjectName(QLatin1String(nome));
        // Without auto-default or focus, the button neither takes Enter nor moves the cursor out
        // of the search box.
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    BtnMdPrimeiro = botao(QStringLiteral("&Primeiro"), "BtnMdPrimeiro");
    BtnMdUltimo = botao(QStringLiteral("Úti&mo"), "BtnMdUltimo");
    BtnMdProximo->setText(QStringLiteral("Pró&ximo"));
    BtnMdAnterior->setText(QStringLiteral("An&terior"));
    connect(BtnMdPrimeiro, &QPushButton::clicked, this, &TClassificacaoBusca::BtnMdPrimeiroClick);
    connect(BtnMdUltimo, &QPushButton::clicked, this, &TClassificacaoBusca::BtnMdUltimoClick);

    CbxPesquisa->installEventFilter(this);
    connect(CbxPesquisa, &QComboBox::currentIndexChanged, this, &TClassificacaoBusca::CbxPesquisaChange);
    connect(EdtConsulta, &QLineEdit::textChanged, this, &TClassificacaoBusca::executaConsulta);
    resize(640, 420);

    m_chaveAntes = m_campos.chave->text();
    m_campos.chave->clear();
}

TClassificacaoBusca::~TClassificacaoBusca() = default;

ConsultaPaginada TClassificacaoBusca::montaConsulta() const
{
    ConsultaPaginada c;
    // The column comes from the fixed table, never from typed text; an index of -1 (nothing
    // selected) falls back to the first.
    const QString coluna = QString::fromLatin1(m_tipo.colunas[qBound(0, CbxPesquisa->currentIndex(), 2)]);
    const QString sql = QString::fromLatin1(m_tipo.selecao)
        + ListaConsulta::condicaoComo(EdtConsulta->text(), coluna, QStringLiteral(":filtro"), c.parametros,
                                      Conexoes::motor(DModulo->Conexao));
    // The key breaks ties, so rows with equal descriptions keep one order from page to page. The
    // code is compared as text, so 9, 10 and 100 list as 10, 100, 9.
    c.selecao = sql + QStringLiteral(" ORDER BY ") + coluna + QStringLiteral(", ") + QString::fromLatin1(m_tipo.chave);
    // Counts over the same conditions and parameters, but without the ORDER BY, which some engines
    // reject inside a subquery.
    c.contagem = QStringLiteral("SELECT COUNT(*) FROM (") + sql + QStringLiteral(") T");
    return c;
}

void TClassificacaoBusca::depoisDaConsulta()
{
    LblListados->setText(QStringLiteral("Listados--> ") + QString::number(AdoQryConsulta->totalLinhas()));
}

// Applies the text already typed to the new column, then selects it so that the next key replaces
// it.
void TClassificacaoBusca::CbxPesquisaChange()
{
    LblMdConsulta->setText(QString::fromUtf8(m_tipo.avisos[qBound(0, CbxPesquisa->currentIndex(), 2)]));
    executaConsulta();
    EdtConsulta->selectAll();
    EdtConsulta->setFocus();
}

void TClassificacaoBusca::BtnMdPrimeiroClick() { lista()->primeiro(); }
void TClassificacaoBusca::BtnMdUltimoClick() { lista()->ultimo(); }

void TClassificacaoBusca::escolhe(int)
{
    SuspendeEnter semEnter;
    // Must be set before the dialog closes, or done would overwrite the chosen key with the old
    // one.
    m_escolhido = true;
    m_campos.chave->setText(valorAtual(QStringLiteral("Codigo")).toString());
    m_campos.codigo->setText(valorAtual(QStringLiteral("Class")).toString());
    escreveLinha();
    if (m_campos.codigo->isEnabled()) m_campos.codigo->setFocus();
}

bool TClassificacaoBusca::eventFilter(QObject* alvo, QEvent* e)
{
    if ((alvo == EdtConsulta || alvo == CbxPesquisa) && e->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        // Focus goes to the code field before reject; returning true keeps the combo box and the
        // base from handling Esc as well.
        m_campos.codigo->setFocus();
        reject();
        return true;
    }
    return TFormBuscaBase::eventFilter(alvo, e);
}

void TClassificacaoBusca::done(int resultado)
{
    if (!m_escolhido) m_campos.chave->setText(m_chaveAntes);
    TFormBuscaBase::done(resultado);
}
