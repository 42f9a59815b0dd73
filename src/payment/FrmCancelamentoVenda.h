#pragma once
#include "platform/Mensagens.h"

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QMenu;

// The supervisor release: a login that holds the needed right types its
// password to release what the logged-in user may not do alone. Asked for
// through subirTelaSenhaParaLibercao; the answer is gFlagLiberacao.
class TFrmCancelamentoVenda : public QDialog {
    Q_OBJECT
public:
    // The title the opener gives each release kind; empty for kinds 2, 4 and
    // any kind the table does not hold.
    static QString tituloDoTipo(int tipo);

    TFrmCancelamentoVenda(QWidget* pai, int tipo);
    ~TFrmCancelamentoVenda() override;

    // "S" when the typed login and password hold tag's view right in the
    // database; otherwise "N", after "Acesso Negado!" with the password
    // selected for another try.
    QString VerificaSenhaLiberacao(const QString& tag);
    // "S" when a login of the person cdpessoa holds vTag with a non-blank
    // view right, else "N"; silent. Nothing in this program calls it.
    QString possui_Permissao(const QString& vTag, int cdpessoa);

    QLabel* LblCabecalho;
    QLabel* Label2;
    QLineEdit* EdtUsuario;
    QLabel* Label1;
    QLineEdit* EdtSenha;
    QLabel* Label3;
    QMenu* PopupMenu1;

public Q_SLOTS:
    void EdtSenhaEnter();

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    int m_tipo;
    // The password field acts on Enter: the program's Enter rule stands
    // aside while it has the focus. The user field keeps the rule, so Enter
    // there moves on to the password.
    std::optional<SuspendeEnter> m_semEnter;
};

// Sets gFlagLiberacao to the release kind and shows the release dialog
// modally, titled after the kind. gFlagLiberacao 0 afterwards means
// released; the kind itself, not released (refused, left with Esc, or the
// dialog failed to open, which tells nothing).
void subirTelaSenhaParaLibercao(int flag);
