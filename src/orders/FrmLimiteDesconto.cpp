#include "orders/FrmLimiteDesconto.h"

#include "core/EstadoLogin.h"
#include "core/FuncoesTexto.h"
#include "domain/NEGFuncionario.h"
#include "orders/FrmPedidos.h"
#include "platform/Erros.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QWindow>

namespace {

struct TipoLiberacaoPedido {
    const char* tipo;
    const char* titulo;
    const char* faixa;
    const char* tag;  // the right a supervisor must hold
};

// The discount's texts are the dialog's own: a kind outside the table keeps
// them, and no tag grants it.
const TipoLiberacaoPedido kLiberacoesPedido[] = {
    {"desconto", "Liberação de Desconto Acima do Limite", "<<<<   Desconto acima do permitido    >>>>", "615"},
    {"liberacao", "Liberação de Venda", "     <<<<   Liberação de Venda    >>>>", "614"},
    {"cancelamento", "Cancelamento de produto", "     <<<<   Cancelamento de produto    >>>>", "861"},
};

const TipoLiberacaoPedido* kindLiberacao(const QString& tipo)
{
    for (const TipoLiberacaoPedido& k : kLiberacoesPedido)
        if (tipo == QLatin1String(k.tipo)) return &k;
    return nullptr;
}

QLabel* rotuloLiberacao(QWidget* pai, const char* nome, const QString& texto, const char* estilo)
{
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setTextFormat(Qt::PlainText);
    l->setStyleSheet(QString::fromLatin1(estilo));
    return l;
}

QLineEdit* campoLiberacao(QWidget* pai, const char* nome, int maximo)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaxLength(maximo);
    e->setToolTip(QStringLiteral("Digite a senha e press. ENTER, ou press. ESC para retornar"));
    return e;
}

bool ehDesconto(const QString& tipo) { return tipo == u"desconto"; }

}  // namespace

TFrmLimiteDesconto::TFrmLimiteDesconto(TFrmPedidos* pedidos, const QString& tipo_)
    // Not a child of the order window: that one is disabled while this is
    // open, and a child window would be disabled with it.
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                           | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      tipo(tipo_),
      m_pedidos(pedidos)
{
    setObjectName(QStringLiteral("FrmLimiteDesconto"));
    setWindowTitle(QString::fromUtf8(kLiberacoesPedido[0].titulo));
    setAutoFillBackground(true);
    QPalette ceu = palette();
    ceu.setColor(QPalette::Window, QColor(0xA6, 0xCA, 0xF0));  // sky blue
    setPalette(ceu);

    LblCabecalho = rotuloLiberacao(this, "LblCabecalho", QString::fromUtf8(kLiberacoesPedido[0].faixa),
                                   "color: blue; font-weight: bold;");
    LblCabecalho->setAlignment(Qt::AlignCenter);
    const char* vermelho = "color: red; font-weight: bold;";
    Label1 = rotuloLiberacao(this, "Label1", QStringLiteral("Entre com a senha"), vermelho);
    Label2 = rotuloLiberacao(this, "Label2", QStringLiteral("Usuário"), vermelho);
    Label3 = rotuloLiberacao(this, "Label3", QStringLiteral("Pressione ESC para sair"), "color: red;");

    // Created first, the password comes first in the tab order. It takes as
    // many characters as the login window's: a hashed password is compared
    // whole.
    EdtSenha = campoLiberacao(this, "EdtSenha", 15);
    EdtSenha->setEchoMode(QLineEdit::Password);
    EdtUsuario = campoLiberacao(this, "EdtUsuario", 10);  // as wide as Senha.dsNome
    InstalaFiltroTecla(EdtUsuario, FiltroTecla::SemNumero);
    Label1->setBuddy(EdtSenha);
    Label2->setBuddy(EdtUsuario);

    auto* g = new QGridLayout(this);
    g->addWidget(LblCabecalho, 0, 0, 1, 2);
    g->addWidget(Label2, 1, 0);
    g->addWidget(EdtUsuario, 1, 1);
    g->addWidget(Label1, 2, 0);
    g->addWidget(EdtSenha, 2, 1);
    g->addWidget(Label3, 3, 0, 1, 2, Qt::AlignRight);
    g->setSizeConstraint(QLayout::SetFixedSize);  // a single border: not resized
    setTabOrder(EdtSenha, EdtUsuario);

    EdtSenha->installEventFilter(this);
    connect(EdtSenha, &QLineEdit::returnPressed, this, &TFrmLimiteDesconto::EdtSenhaEnter);

    EdtUsuario->setText(gUsuarioLogado);
}

TFrmLimiteDesconto::~TFrmLimiteDesconto() = default;

void TFrmLimiteDesconto::FormShow()
{
    if (const TipoLiberacaoPedido* k = kindLiberacao(tipo)) {
        setWindowTitle(QString::fromUtf8(k->titulo));
        LblCabecalho->setText(QString::fromUtf8(k->faixa));
    }
}

void TFrmLimiteDesconto::showEvent(QShowEvent* e)
{
    FormShow();
    QDialog::showEvent(e);
    if (!m_pedidos) return;
    // above the order window and centred on it
    if (QWindow* w = windowHandle()) w->setTransientParent(m_pedidos->window()->windowHandle());
    adjustSize();
    move(m_pedidos->mapToGlobal(m_pedidos->rect().center()) - QPoint(width() / 2, height() / 2));
    EdtSenha->setFocus(Qt::OtherFocusReason);
}

bool TFrmLimiteDesconto::eventFilter(QObject* alvo, QEvent* e)
{
    if (alvo != EdtSenha) return QDialog::eventFilter(alvo, e);
    switch (e->type()) {
    case QEvent::FocusIn:
        if (!m_semEnter) m_semEnter.emplace();
        break;
    case QEvent::FocusOut:
        m_semEnter.reset();
        break;
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
            EdtSenhaEsc();
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(alvo, e);
}

void TFrmLimiteDesconto::keyPressEvent(QKeyEvent* e)
{
    // A key a field left unused (Esc in the login) does nothing; with no
    // field in focus, any key that types closes the dialog, Esc as in the
    // password.
    QWidget* foco = focusWidget();
    if ((foco && foco != this) || e->text().isEmpty()) {
        e->accept();
        return;
    }
    if (e->key() == Qt::Key_Escape) regraEsc(false);
    m_semEnter.reset();
    reject();
}

void TFrmLimiteDesconto::regraEsc(bool selecionaTexto)
{
    if (ehDesconto(tipo) && m_pedidos) {
        m_pedidos->EdtDesconto->setText(QStringLiteral("0,0000"));
        if (selecionaTexto) m_pedidos->EdtDesconto->selectAll();
    }
    liberou = false;
}

void TFrmLimiteDesconto::EdtSenhaEsc()
{
    regraEsc(true);
    m_semEnter.reset();
    reject();
}

void TFrmLimiteDesconto::EdtSenhaEnter()
{
    const TipoLiberacaoPedido* k = kindLiberacao(tipo);
    try {
        if (VerificaSenhaPermissao(k ? QString::fromLatin1(k->tag) : QString()) != u"S") return;
    } catch (const Erro& e) {
        // the database failed: told, and the dialog stays for another try
        Mensagem::erro(e.texto(), this);
        return;
    }
    m_semEnter.reset();
    if (ehDesconto(tipo) && m_pedidos) {
        Moeda percentual;
        if (Moeda::tentaTexto(m_pedidos->EdtDesconto->text(), &percentual))
            m_pedidos->EdtDesconto->setText(FormataValor(4, percentual));
    }
    liberou = true;
    accept();
}

QString TFrmLimiteDesconto::VerificaSenhaPermissao(const QString& tag)
{
    if (TNEGFuncionario::liberacaoPorSenha(EdtUsuario->text(), EdtSenha->text(), tag)) return QStringLiteral("S");
    Mensagem::atencao(QStringLiteral("Acesso Negado!"), this);
    EdtSenha->setFocus(Qt::OtherFocusReason);
    EdtSenha->selectAll();
    return QStringLiteral("N");
}
