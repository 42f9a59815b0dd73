// The four code fields of the "Geral" tab: the typed code is looked up on
// Enter or when the field is left, and shows its name (and the supplier's
// state) or is emptied when it is not registered.
#include "products/FrmCdProduto.h"

#include "core/FuncoesTexto.h"
#include "platform/Mensagens.h"
#include "products/ControlesProduto.h"
#include "products/DAOCodigosProduto.h"
#include "products/FrmConsultaDados.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <functional>

using ControlesProduto::mostraNomeDoCodigo;

namespace {

// Enter in the code edit, or leaving it for another control of the window,
// runs the lookup while the edit is editable; "*" opens the lookup dialog.
// Neither key is typed.
class BuscaCodigoProduto : public QObject {
public:
    // Gives four code edits a shared lookup: an event filter turns Enter, or leaving the edit,
    // into a call to its Exit method, and "*" into a call to its button's method. ligaCodigos
    // installs the filters and must run once the controls exist. The Exit methods query
    // DAOCodigosProduto and show the name, or empty a code that is not registered, while the
    // buttons go through abreConsultaDados, which writes the choice into the same edit and combo.
    // The sub-group depends on the group, so a change of group empties it.
    BuscaCodigoProduto(QLineEdit* campo, std::function<void()> busca, std::function<void()> abre)
        : QObject(campo), m_campo(campo), m_busca(std::move(busca)), m_abre(std::move(abre))
    {
    }

protected:
    bool eventFilter(QObject* o, QEvent* ev) override
    {
        // Keeps the filter idle in display mode, when BloquearCamposProduto has disabled these
        // edits, and during a lookup already under way.
        if (o != m_campo || m_dentro || !m_campo->isEnabled() || m_campo->isReadOnly()) return false;
        if (ev->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(ev);
            if (k->text() == u"*") {
                m_abre();
                // Returning true consumes the key, so the asterisk never enters the code.
                return true;
            }
            if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
            executa();
            // Enter stops here and goes no further to the edit or the window. The focus does not
            // move, so leaving the edit later looks the code up again.
            return true;
        }
        if (ev->type() == QEvent::FocusOut) {
            const Qt::FocusReason razao = static_cast<QFocusEvent*>(ev)->reason();
            // Switching to another window or opening a popup such as the context menu does not
            // count as leaving the edit, nor does losing focus because it was hidden.
            if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason && m_campo->isVisible())
                executa();
        }
        // The focus event is passed on, since the edit still needs it to end its own editing
        // state.
        return false;
    }

private:
    void executa()
    {
        // A lookup can itself move the focus: EdtcdSubGrupoExit sends it to the group, which
        // raises FocusOut on the sub-group edit. Without this flag the lookup would start again
        // inside itself and repeat the warning.
        m_dentro = true;
        m_busca();
        m_dentro = false;
    }

    QLineEdit* m_campo;
    std::function<void()> m_busca;
    std::function<void()> m_abre;
    bool m_dentro = false;
};

}  // namespace

void TFrmCdProduto::ligaCodigos()
{
    const auto liga = [](QLineEdit* campo, std::function<void()> busca, std::function<void()> abre) {
        // The filter is created as a child of the edit, so it is deleted with it and needs no
        // other owner.
        campo->installEventFilter(new BuscaCodigoProduto(campo, std::move(busca), std::move(abre)));
    };
    const auto dicas = [](QLineEdit* campo, QToolButton* botao, const char* nome) {
        campo->setToolTip(QStringLiteral("Pressione * para pesquisar o ") + QString::fromUtf8(nome).toLower());
        botao->setToolTip(QStringLiteral("Pesquisar o ") + QString::fromUtf8(nome));
    };
    dicas(CbxCdFornecedor, BtnFornecedor, "Fornecedor");
    dicas(EdtCdFabricante, BtnFabricante, "Fabricante");
    dicas(EdtCdGrupo, BtnGrupo, "Grupo");
    dicas(EdtcdSubGrupo, BtnSubGrupo, "Sub Grupo");
    liga(CbxCdFornecedor, [this] { CbxCdFornecedorExit(); }, [this] { BtnFornecedorClick(); });
    liga(EdtCdFabricante, [this] { EdtCdFabricanteExit(); }, [this] { BtnFabricanteClick(); });
    liga(EdtCdGrupo, [this] { EdtCdGrupoExit(); }, [this] { BtnGrupoClick(); });
    liga(EdtcdSubGrupo, [this] { EdtcdSubGrupoExit(); }, [this] { BtnSubGrupoClick(); });
    connect(BtnFornecedor, &QToolButton::clicked, this, &TFrmCdProduto::BtnFornecedorClick);
    connect(BtnFabricante, &QToolButton::clicked, this, &TFrmCdProduto::BtnFabricanteClick);
    connect(BtnGrupo, &QToolButton::clicked, this, &TFrmCdProduto::BtnGrupoClick);
    connect(BtnSubGrupo, &QToolButton::clicked, this, &TFrmCdProduto::BtnSubGrupoClick);
    // textChanged also fires for setText, so a group chosen in the dialog, loaded from a row or
    // cleared as unregistered empties the sub-group just as typing does. Going from group 12 to 13
    // would otherwise leave a sub-group of 12 on screen.
    connect(EdtCdGrupo, &QLineEdit::textChanged, this, [this] {
        EdtcdSubGrupo->clear();
        mostraNomeDoCodigo(CmbSubGrupo, {});
    });
}

void TFrmCdProduto::CbxCdFornecedorExit()
{
    const QString codigo = CbxCdFornecedor->text().trimmed();
    // An empty edit skips the query and just blanks the name and the state. Text that is not a
    // number converts to 0 and is looked up as code 0.
    const auto f = codigo.isEmpty() ? std::nullopt : DAOCodigosProduto::fornecedor(codigo.toInt());
    if (!f && !codigo.isEmpty()) CbxCdFornecedor->clear();
    mostraNomeDoCodigo(CbxFornecedor, f ? f->nome : QString());
    mostraUfFornecedor(f ? f->uf : QString());
}

void TFrmCdProduto::mostraUfFornecedor(const QString& uf)
{
    // Three underscores mark a supplier with no state, or no supplier at all; the row loader uses
    // the same method.
    Edt_Uf_Forneced->setText(uf.trimmed().isEmpty() ? QStringLiteral("___") : uf);
}

void TFrmCdProduto::EdtCdFabricanteExit()
{
    const QString codigo = EdtCdFabricante->text().trimmed();
    const auto nome = codigo.isEmpty() ? std::nullopt : DAOCodigosProduto::fabricante(codigo.toInt());
    if (!nome && !codigo.isEmpty()) EdtCdFabricante->clear();
    mostraNomeDoCodigo(CbxFabricante, nome.value_or(QString()));
}

void TFrmCdProduto::EdtCdGrupoExit()
{
    const QString codigo = EdtCdGrupo->text().trimmed();
    const auto nome = codigo.isEmpty() ? std::nullopt : DAOCodigosProduto::grupo(codigo.toInt());
    // Emptying an unregistered group also empties the sub-group, through the textChanged
    // connection.
    if (!nome && !codigo.isEmpty()) EdtCdGrupo->clear();
    mostraNomeDoCodigo(CbGrupo, nome.value_or(QString()));
}

void TFrmCdProduto::EdtcdSubGrupoExit()
{
    const QString grupo = EdtCdGrupo->text().trimmed();
    // The group is required first, even when the sub-group is itself empty, because a sub-group is
    // looked up by both codes. The text already typed is left in place.
    if (grupo.isEmpty()) {
        Mensagem::atencao(QStringLiteral("Digite o grupo do produto!"), this);
        EdtCdGrupo->setFocus();
        return;
    }
    const QString codigo = EdtcdSubGrupo->text().trimmed();
    const auto nome = codigo.isEmpty() ? std::nullopt : DAOCodigosProduto::subGrupo(grupo.toInt(), codigo.toInt());
    if (!nome && !codigo.isEmpty()) EdtcdSubGrupo->clear();
    mostraNomeDoCodigo(CmbSubGrupo, nome.value_or(QString()));
}

void TFrmCdProduto::BtnFornecedorClick() { abreConsultaDados(QStringLiteral("Fornecedor")); }
void TFrmCdProduto::BtnFabricanteClick() { abreConsultaDados(QStringLiteral("Fabricante")); }
void TFrmCdProduto::BtnGrupoClick() { abreConsultaDados(QStringLiteral("Grupo")); }
void TFrmCdProduto::BtnSubGrupoClick() { abreConsultaDados(QStringLiteral("SubGrupo")); }

// Chooses the target edit and combo from tipo, with the supplier as the default, and opens the
// dialog. The texts compared here must match those passed by the four button methods.
void TFrmCdProduto::abreConsultaDados(const QString& tipo)
{
    const bool subGrupo = tipo == u"SubGrupo";
    if (subGrupo && EdtCdGrupo->text().trimmed().isEmpty()) {
        Mensagem::atencao(QStringLiteral("Digite o grupo do produto!"), this);
        EdtCdGrupo->setFocus();
        return;
    }
    // the code edit and name combo the choice is written into
    QLineEdit* codigo = CbxCdFornecedor;
    QComboBox* nome = CbxFornecedor;
    if (tipo == u"Fabricante") {
        codigo = EdtCdFabricante;
        nome = CbxFabricante;
    } else if (tipo == u"Grupo") {
        codigo = EdtCdGrupo;
        nome = CbGrupo;
    } else if (subGrupo) {
        codigo = EdtcdSubGrupo;
        nome = CmbSubGrupo;
    }
    // The two pointers are captured by value, so the callback does not depend on this method's
    // local variables. For a group, setText also empties the sub-group.
    auto* d = new TFormConsultaDados(this, [codigo, nome](const TFormConsultaDados::Escolha& e) {
        codigo->setText(e.codigo);
        mostraNomeDoCodigo(nome, e.nome);
        // With the focus back in the edit, leaving it runs the usual lookup on the chosen code.
        codigo->setFocus();
    });
    d->tipo = tipo;
    // Passes the group only for a sub-group search; like tipo, it must be set before the dialog is
    // run.
    if (subGrupo) d->cdGrupo = EdtCdGrupo->text().trimmed();
    Dialogos::executa(d);
}
