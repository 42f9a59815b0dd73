#pragma once
#include <QWidget>

class GrupoOpcoes;
class QDateEdit;
class QGroupBox;
class QLabel;
class QModelIndex;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

// The notices the shop's programs leave for the logged-in user (Mensagem,
// addressed through MensagemUsuarios): those of a period, all, read or
// unread, newest first. Clicking one shows its text and marks it read.
// A child window of the frame window; it frees itself when closed and
// clears FormMudancasSistemaTodas.
class TFormMudancasSistemaTodas : public QWidget {
    Q_OBJECT
public:
    explicit TFormMudancasSistemaTodas(QWidget* pai = nullptr);
    ~TFormMudancasSistemaTodas() override;

    // Opens the window inside the frame window when it is not open yet;
    // answers the open one.
    static TFormMudancasSistemaTodas* Abre();

    // Columns of AdoQryConsulta; the codes are kept but not shown.
    enum Coluna { ColSistema, ColData, ColMensagem, ColLido, ColCdMensagemUsuarios, ColCdUsuario, ColCdMensagem,
                  NumColunas };
    // RgExibir's items.
    enum Exibir { Todas, Lidas, NaoLidas };

    QLabel* Image1;
    QTableView* DBGrid1;
    QLabel* Label2;
    QPlainTextEdit* MemoMSG;
    QGroupBox* GroupBox1;
    QDateEdit* DtInicial;
    QDateEdit* DtFinal;
    GrupoOpcoes* RgExibir;
    QPushButton* BitBtn1;
    // The rows of the last refresh, as read (the grid shows them).
    QStandardItemModel* AdoQryConsulta;

    int RgExibirIndice() const;
    void defineRgExibir(int indice);

public Q_SLOTS:
    void DtInicialChange();
    void DtFinalChange();
    void RgExibirClick();
    void DBGrid1CellClick(const QModelIndex& celula);
    void BitBtn1Click();

private:
    void FormCreate();
    void AtualizaConsultaMensagens();
};

// The open messages window, nullptr while it is closed.
extern TFormMudancasSistemaTodas* FormMudancasSistemaTodas;
