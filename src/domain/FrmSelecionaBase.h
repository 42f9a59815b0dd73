#pragma once
#include <QDialog>
#include <QList>
#include <QSet>
#include <QString>
#include <functional>

class QListWidget;
class QListWidgetItem;
class QPushButton;
class QVBoxLayout;

// The common body of the selection dialogs (branches, customer types, cost
// centres): a tick list whose first line marks or clears all the others,
// then one line per object, and a confirming and a leaving button below.
// Each line is the object's name, 80 blanks, "|" and its code: the list
// never scrolls sideways, so the code stays out of sight, and it is read
// back from the line's text.
class TFormSelecionaBase : public QDialog {
    Q_OBJECT
public:
    ~TFormSelecionaBase() override;

    QListWidget* CheckListBox1;
    QPushButton* BtnConfirmar;
    QPushButton* btnSair;

    // The text of an object's line.
    static QString textoItem(const QString& nome, int codigo);

protected:
    struct Item {
        int codigo = 0;
        QString nome;
    };

    // textoMarcaTodas: the first line; textoSair: the leaving button's text.
    // soPelosBotoes: a dialog without title-bar buttons, which Esc leaves open.
    TFormSelecionaBase(QWidget* AOwner, const QString& titulo, const QString& textoMarcaTodas,
                       const QString& textoSair, bool soPelosBotoes);

    // Lists the objects after the first line, ticking those whose code is
    // in padrao, and the first line too when that ticks every object (not
    // when there is none).
    void preenche(const QList<Item>& itens, const QSet<int>& padrao);
    // The codes of the ticked lines after the first, in list order.
    QList<int> codigosMarcados() const;

    // Where a dialog adds its own controls, above the buttons.
    QVBoxLayout* corpo() const { return m_corpo; }

    // Runs passo; a failure (a database that does not answer) is shown and
    // the dialog stays as it was.
    void mostraFalha(const std::function<void()>& passo);

    virtual void BtnConfirmarClick() = 0;
    virtual void btnSairClick() = 0;

    void keyPressEvent(QKeyEvent* e) override;

private Q_SLOTS:
    // A change of the first line's tick ticks or clears every line.
    void CheckListBox1ClickCheck(QListWidgetItem* item);

private:
    QVBoxLayout* m_corpo;
    QString m_textoMarcaTodas;
    bool m_soPelosBotoes;
};
