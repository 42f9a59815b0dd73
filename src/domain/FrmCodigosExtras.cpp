/*
 * Shows one product in a frameless window: its additional codes, its specification, its photo and
 * the details the caller passes in a LinhaEspecificacao. Mostra reads the database first, then
 * creates the window, fills it and centres it on its owner. The window knows nothing of the
 * neighbouring products: Anterior and Próximo close it and call the functions the caller supplied.
 * It deletes itself when closed, so the pointer Mostra returns must not be used after that.
 */
#include "domain/FrmCodigosExtras.h"

#include "core/DataModulo.h"
#include "core/DestaqueLinhaAtual.h"
#include "core/Rede.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Serves both as the fixed size of the photo's label and as the box the photo is scaled into, so
// the two always agree.
constexpr QSize kTamanhoFotoEspecificacao(220, 220);

QLabel* rotuloDoVisualizador(QWidget* pai, const char* nome, const QString& texto)
{
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

}  // namespace

TFrmEspecificacao2* TFrmEspecificacao2::Mostra(QWidget* AOwner, const LinhaEspecificacao& linha,
                                               std::function<void()> proximo, std::function<void()> anterior)
{
    Consulta codigos(DModulo->Conexao);
    codigos.sql(QStringLiteral("SELECT cdAdicional FROM CodAdicional WHERE cdproduto = :CDPRODUTO"))
        .bind(QStringLiteral(":CDPRODUTO"), linha.codigo)
        .exec();
    // Reading stops at MaximoCodigos, the number of columns in the grid, so further codes are not
    // shown.
    QStringList lidos;
    while (codigos.next() && lidos.size() < MaximoCodigos) lidos << codigos.valor(0).toString();
    Consulta produto(DModulo->Conexao);
    produto.sql(QStringLiteral("SELECT dsEspecificacao, dsCaminho FROM Produto WHERE cdProduto = :CDPRODUTO"))
        .bind(QStringLiteral(":CDPRODUTO"), linha.codigo)
        .exec();
    // A product that is not found still opens the window, with an empty specification and no
    // photo.
    const bool achou = produto.next();
    const QString especificacao = achou ? produto.texto(QStringLiteral("dsEspecificacao")) : QString();
    const QString caminho = achou ? produto.texto(QStringLiteral("dsCaminho")).trimmed() : QString();

    auto* v = new TFrmEspecificacao2(AOwner, linha, std::move(proximo), std::move(anterior));
    v->mostraCodigos(lidos);
    v->MmoEspecificacao->setPlainText(especificacao);
    // A photo that cannot be loaded is reported but does not keep the window from opening.
    if (!v->carregaFoto(caminho)) Mensagem::informacao(QStringLiteral("Erro ao buscar a foto!"), AOwner);
    v->show();
    // Subtracting the window's own centre from the owner's gives the top left corner. With the
    // owner's frame centred at 800,450 and a window of 700 by 420, whose centre is 349,209, the
    // corner goes to 451,241. Without an owner the position is left to the system.
    if (AOwner) v->move(AOwner->frameGeometry().center() - v->rect().center());
    v->activateWindow();
    return v;
}

// Qt::Window makes this a separate window although it has a parent, which still deletes it if the
// parent goes first. Without a frame there is no title bar to close it by, hence the ESC hint in
// the tooltip and beside the buttons.
TFrmEspecificacao2::TFrmEspecificacao2(QWidget* AOwner, const LinhaEspecificacao& linha,
                                       std::function<void()> proximo, std::function<void()> anterior)
    : QWidget(AOwner, Qt::Window | Qt::FramelessWindowHint),
      m_proximo(std::move(proximo)),
      m_anterior(std::move(anterior))
{
    setObjectName(QStringLiteral("FrmEspecificacao2"));
    setAttribute(Qt::WA_DeleteOnClose);
    const QString dica = QStringLiteral("Pressione \"ESC\" para sair");
    setToolTip(dica);
    {
        QPalette p = palette();
        p.setColor(QPalette::Window, DestaqueLinhaAtual::cor());  // sky blue
        setPalette(p);
        setAutoFillBackground(true);
    }

    LblCodigosAdicionais = new QLabel(QStringLiteral("Códigos adicionais do produto"), this);
    LblCodigosAdicionais->setObjectName(QStringLiteral("LblCodigosAdicionais"));
    GrdCodigosAdicionais = new QTableWidget(1, MaximoCodigos, this);
    GrdCodigosAdicionais->setObjectName(QStringLiteral("GrdCodigosAdicionais"));
    GrdCodigosAdicionais->setAccessibleName(LblCodigosAdicionais->text());
    QStringList titulos;
    for (int i = 1; i <= MaximoCodigos; ++i) titulos << QStringLiteral("Código %1").arg(i);
    GrdCodigosAdicionais->setHorizontalHeaderLabels(titulos);
    GrdCodigosAdicionais->verticalHeader()->hide();
    GrdCodigosAdicionais->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrdCodigosAdicionais->setFocusPolicy(Qt::NoFocus);
    GrdCodigosAdicionais->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Leaves room for the headings and the single row, plus 4 pixels: headings of 25 and a row of
    // 30 give a height of 59.
    GrdCodigosAdicionais->setFixedHeight(GrdCodigosAdicionais->horizontalHeader()->sizeHint().height()
                                         + GrdCodigosAdicionais->verticalHeader()->defaultSectionSize() + 4);

    MmoEspecificacao = new QPlainTextEdit(this);
    MmoEspecificacao->setObjectName(QStringLiteral("MmoEspecificacao"));
    MmoEspecificacao->setReadOnly(true);
    MmoEspecificacao->setToolTip(dica);

    LblDescricao = rotuloDoVisualizador(this, "LblDescricao", linha.descricao);
    LblCodigoBarras = rotuloDoVisualizador(this, "LblCodigoBarras", linha.codigoBarras);
    LblFabricante = rotuloDoVisualizador(this, "LblFabricante", linha.fabricante);
    LblReferencia = rotuloDoVisualizador(this, "LblReferencia", linha.referencia);
    LblCodigo = rotuloDoVisualizador(this, "LblCodigo", QString::number(linha.codigo));
    auto* dados = new QFormLayout;
    dados->addRow(QStringLiteral("Código:"), LblCodigo);
    dados->addRow(QStringLiteral("Descrição:"), LblDescricao);
    dados->addRow(QStringLiteral("Código de Barras:"), LblCodigoBarras);
    dados->addRow(QStringLiteral("Fabricante:"), LblFabricante);
    dados->addRow(QStringLiteral("Ref. Fábrica:"), LblReferencia);

    ImgFoto = new QLabel(this);
    ImgFoto->setObjectName(QStringLiteral("ImgFoto"));
    ImgFoto->setFixedSize(kTamanhoFotoEspecificacao);
    ImgFoto->setAlignment(Qt::AlignCenter);

    BtnAnterior = new QPushButton(QStringLiteral("Anterior"), this);
    BtnAnterior->setObjectName(QStringLiteral("BtnAnterior"));
    BtnProximo = new QPushButton(QStringLiteral("Próximo"), this);
    BtnProximo->setObjectName(QStringLiteral("BtnProximo"));
    connect(BtnAnterior, &QPushButton::clicked, this, &TFrmEspecificacao2::BtnAnteriorClick);
    connect(BtnProximo, &QPushButton::clicked, this, &TFrmEspecificacao2::BtnProximoClick);

    auto* meio = new QHBoxLayout;
    auto* texto = new QVBoxLayout;
    texto->addLayout(dados);
    texto->addWidget(MmoEspecificacao, 1);
    meio->addLayout(texto, 1);
    meio->addWidget(ImgFoto, 0, Qt::AlignTop);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(new QLabel(dica, this));
    botoes->addStretch(1);
    botoes->addWidget(BtnAnterior);
    botoes->addWidget(BtnProximo);
    auto* l = new QVBoxLayout(this);
    l->addWidget(LblCodigosAdicionais);
    l->addWidget(GrdCodigosAdicionais);
    l->addLayout(meio, 1);
    l->addLayout(botoes);
    resize(700, 420);
}

// With two codes, columns 0 and 1 get an item and the others stay without one. The grid takes
// ownership of the items. The bound on the columns holds even if a caller passes a longer list
// than Mostra does.
void TFrmEspecificacao2::mostraCodigos(const QStringList& codigos)
{
    for (int c = 0; c < codigos.size() && c < MaximoCodigos; ++c)
        GrdCodigosAdicionais->setItem(0, c, new QTableWidgetItem(codigos[c]));
}

// Returns false only when there is a path and its photo could not be loaded; an empty path counts
// as success and leaves the label blank.
bool TFrmEspecificacao2::carregaFoto(const QString& caminho)
{
    // a product without a photo has nothing to fetch
    if (caminho.isEmpty()) return true;
    // The text "http" anywhere in the path selects the download, and anything else is opened as a
    // file. The comparison is case sensitive.
    if (caminho.contains(QStringLiteral("http"))) {
        try {
            CarregaImagemUrl(*ImgFoto, caminho);
        } catch (const Erro&) {
            return false;
        }
    } else {
        QPixmap foto;
        if (!foto.load(caminho)) return false;
        ImgFoto->setPixmap(foto);
    }
    // The photo is read back from the label so that both sources share one scaling step. The
    // proportions are kept: 800 by 400 becomes 220 by 110, and a smaller photo is enlarged in the
    // same way.
    const QPixmap lida = ImgFoto->pixmap();
    if (!lida.isNull())
        ImgFoto->setPixmap(lida.scaled(kTamanhoFotoEspecificacao, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return true;
}

// Qt passes a key that the focused child ignores on to its parent, which is how Esc reaches the
// window from the controls inside it.
void TFrmEspecificacao2::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void TFrmEspecificacao2::BtnProximoClick()
{
    // Closing comes first so that this window is off the screen before the caller shows another
    // product. WA_DeleteOnClose only schedules the deletion, so m_proximo can still be read on the
    // next line.
    close();
    if (m_proximo) m_proximo();
}

void TFrmEspecificacao2::BtnAnteriorClick()
{
    close();
    // An empty function is allowed; the button then only closes the window.
    if (m_anterior) m_anterior();
}
