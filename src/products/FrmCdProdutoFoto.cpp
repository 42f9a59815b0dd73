// The product's photo on the general tab, and the buttons of its branches
// and customer types: built, shown and connected once, at creation.
#include "products/FrmCdProduto.h"

#include "core/ArquivosEstacao.h"
#include "core/ConfiguracaoSnapshot.h"
#include "core/EstadoLogin.h"
#include "core/Permissoes.h"
#include "core/Rede.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"
#include "products/DAOVinculosProduto.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Serves both as the label's least size and as the box that mostraFoto scales into, so a change
// here resizes the frame and the photo together.
const QSize kTamanhoFotoProduto(160, 160);

}  // namespace

// Runs once, after the tab and the buttons exist, because it uses their pointers directly. A
// second call would connect each click twice and build a second frame.
void TFrmCdProduto::montaFotoEFiliais()
{
    auto* moldura = new QFrame(TbSheetGeral);
    moldura->setObjectName(QStringLiteral("PnlFotoProduto"));
    moldura->setFrameShape(QFrame::StyledPanel);
    Image1 = new QLabel(moldura);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setToolTip(QStringLiteral("Foto do produto"));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setMinimumSize(kTamanhoFotoProduto);
    lblLoadingImage = new QLabel(QStringLiteral("Carregando imagem..."), moldura);
    lblLoadingImage->setObjectName(QStringLiteral("lblLoadingImage"));
    lblLoadingImage->setAlignment(Qt::AlignCenter);
    lblLoadingImage->hide();
    auto* caixa = new QVBoxLayout(moldura);
    caixa->addWidget(Image1, 1);
    caixa->addWidget(lblLoadingImage);
    // The frame goes into the first column after those in use and leaves the last row free: with 8
    // rows it spans 7, and it spans at least 1. If the tab has no grid layout, the frame gets no
    // place in it.
    if (auto* grade = qobject_cast<QGridLayout*>(TbSheetGeral->layout()))
        grade->addWidget(moldura, 0, grade->columnCount(), std::max(1, grade->rowCount() - 1), 1, Qt::AlignTop);

    TimerLoadImagem = new QTimer(this);
    TimerLoadImagem->setObjectName(QStringLiteral("TimerLoadImagem"));
    // A start() within the 250 ms begins the wait again, so a run of quick starts ends in one
    // load.
    TimerLoadImagem->setSingleShot(true);
    TimerLoadImagem->setInterval(250);
    connect(TimerLoadImagem, &QTimer::timeout, this, [this] { TimerLoadImagemTimer(); });

    BtnFotos->setToolTip(QStringLiteral("Insere a foto do produto"));
    BtnExFotos->setToolTip(QStringLiteral("Exclui a foto do produto"));
    BtnFotos->setEnabled(false);
    BtnExFotos->setEnabled(false);
    connect(BtnFotos, &QPushButton::clicked, this, [this] { BtnFotosClick(); });
    connect(BtnExFotos, &QPushButton::clicked, this, [this] { BtnExFotosClick(); });

    spdbtnSyncProdutoFilial->setToolTip(QStringLiteral("Ativa e desativa o produto nas filiais cadastradas."));
    // Visibility is decided here once; a later change of the replication settings does not reach
    // the button.
    spdbtnSyncProdutoFilial->setVisible(replicacao());
    spdbtnLstProdFilial->setVisible(gFlagEmpresa.texto().toUpper() == u"MIRTALE");
    SpdBProdutoTipCli->setToolTip(QStringLiteral("Vincular o Produto ao Tipo de Cliente"));
    connect(spdbtnSyncProdutoFilial, &QToolButton::clicked, this, [this] { spdbtnSyncProdutoFilialClick(); });
    connect(spdbtnLstProdFilial, &QToolButton::clicked, this, [this] { spdbtnLstProdFilialClick(); });
    connect(SpdBProdutoTipCli, &QToolButton::clicked, this, [this] { SpdBProdutoTipCliClick(); });
}

// Changes only the window. The emptied edtdsCaminho reaches the product through registroDosCampos,
// when the product is saved.
void TFrmCdProduto::LimparFotoProduto()
{
    // a load still waiting would show the former product's photo
    TimerLoadImagem->stop();
    edtdsCaminho->clear();
    Image1->setPixmap(QPixmap());
    lblLoadingImage->setText(QStringLiteral("Imagem não inserida"));
    lblLoadingImage->show();
}

// Keeps the proportions: a 400 x 200 photo becomes 160 x 80. A null pixmap is passed on unscaled
// and simply empties the label.
void TFrmCdProduto::mostraFoto(const QPixmap& foto)
{
    Image1->setPixmap(foto.isNull() ? foto
                                    : foto.scaled(kTamanhoFotoProduto, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TFrmCdProduto::TimerLoadImagemTimer()
{
    TimerLoadImagem->stop();
    try {
        // The reference comes from the database by the current code, not from edtdsCaminho, so a
        // photo chosen but not yet saved is not what this loads.
        const QString referencia = TDAOVinculosProduto::caminhoFoto(conexao(), codigoAtual());
        Image1->setPixmap(QPixmap());
        // A reference with "http" anywhere in it is fetched into the label and then read back for
        // scaling; other text is opened as a file path.
        if (referencia.contains(QStringLiteral("http"))) {
            CarregaImagemUrl(*Image1, referencia);
            mostraFoto(Image1->pixmap());
        } else if (!referencia.isEmpty()) {
            QPixmap foto;
            // QPixmap::load reports failure by returning false; the throw sends it to the same
            // handler as the other load errors.
            if (!foto.load(referencia)) throw Erro(QStringLiteral("Erro ao carregar imagem"));
            mostraFoto(foto);
        }
        if (referencia.isEmpty()) {
            lblLoadingImage->setText(QStringLiteral("Imagem não inserida"));
            lblLoadingImage->show();
        } else {
            lblLoadingImage->hide();
        }
    } catch (const Erro&) {
        Image1->setPixmap(QPixmap());
        lblLoadingImage->setText(QStringLiteral("Erro ao carregar imagem"));
        lblLoadingImage->show();
    }
}

void TFrmCdProduto::BtnFotosClick()
{
    if (VerificaPermissao(QStringLiteral("862"), QStringLiteral("V"), true) == u"N") return;
    // The prefix joins station and user, with the station cut to 15 characters: BALCAO and ANA
    // give BALCAO_ANA_.
    const QString prefixo = NomeComputador().left(15) + u'_' + gUsuarioLogado.texto() + u'_';
    QString referencia;
    try {
        referencia = EnviaImagemProdutoFTP(gDsCGC.texto(), prefixo, this);
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
        return;
    }
    // no file chosen: the photo the product had stays
    if (referencia.isEmpty()) return;
    // Set before the preview, so a picture that was sent but cannot be shown still keeps its
    // reference for the save.
    edtdsCaminho->setText(referencia);
    try {
        CarregaImagemUrl(*Image1, referencia);
        mostraFoto(Image1->pixmap());
        lblLoadingImage->hide();
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
}

void TFrmCdProduto::BtnExFotosClick()
{
    if (VerificaPermissao(QStringLiteral("862"), QStringLiteral("V"), true) == u"N") return;
    LimparFotoProduto();
}
