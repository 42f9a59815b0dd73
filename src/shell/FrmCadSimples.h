#pragma once
#include "core/RotinasTela.h"
#include "shell/FrmCadFamilia.h"

#include <functional>

class QLabel;
class QLayout;
class QLineEdit;

// What the registration windows of one row typed on the data tab (the
// order side's neighbourhoods, tables and prices per pizza size, the regions
// and job titles) share beyond the registration-window family: the print tab
// hidden, the save's end, a save or deletion run in one transaction whose
// failure keeps the window as it was, and a row being typed that survives a
// look at the list or at another child window.
class TFrmCadSimples : public TFrmCadFamilia {
    Q_OBJECT
public:
    // tag: the permission item New, Alter and Delete ask for; empty: none.
    TFrmCadSimples(const QString& tag, QWidget* pai = nullptr);

public Q_SLOTS:
    // Coming back to the window while a row is typed changes nothing.
    void FormActivate() override;
    // Back on the data tab while a row is typed, the row stays as typed and
    // so do Save and Cancel, which the list tab put out.
    void PgCtrolMdCadastroChange() override;

protected:
    bool editando() const;

    // Save's common run once the window's checks passed: salvaEmTransacao();
    // on success the message ok (caption "Informação") and the pattern's end
    // of save; on failure (told by falhaAoSalvar) the window stays [Novo] or
    // [Alterar] with what was typed. Answers whether it saved.
    bool salvaComMensagem(const QString& ok);
    // The pattern's end of save: browsing buttons, Padrao, the list run
    // again, the fields read-only.
    void fimDoSalvar();

    // corpo in one transaction on conexao(); a failure (Erro) is rolled back
    // and handed to falha. Answers whether it was committed.
    bool emTransacao(const std::function<void()>& corpo, const std::function<void(const Erro&)>& falha);

    // One audit row dated with the business date and the server's time.
    void registraAuditoria(const QString& evento, const QString& lancamento, const QString& opcao);

    // Named label and edit on the data tab, and their grid placed between
    // the two bevels of the template's data tab.
    QLabel* rotulo(const char* nome, const QString& texto);
    QLineEdit* campo(const char* nome, const QString& dica = {});
    void colocaCampos(QLayout* campos);

    // Runs handler each time campo loses the focus to another control of
    // the window (not to a message box or another window), while campo is
    // editable and shown.
    void aoSair(QWidget* campo, std::function<void()> handler);
};
