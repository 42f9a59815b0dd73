#pragma once
#include "domain/DOMCliente.h"
#include "domain/DOMPremio.h"
#include "platform/Mensagens.h"

#include <QDialog>
#include <memory>
#include <optional>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QTableWidget;

// The prize choice ("Consulta de prêmios para escolha do cliente"): the
// customer's document, name and points balance, and the prizes within its
// reach today, of which the attendant picks one. Modal; it frees itself when
// closed, and the prizes not chosen with it.
//
//   std::unique_ptr<TPremio> premio = TFormConsultaPremios::Escolhe(janela, cliente);
class TFormConsultaPremios : public QDialog {
    Q_OBJECT
public:
    // Premio is the caller's: emptied now, it holds the chosen prize when the
    // dialog closes, or stays empty. It must outlive the dialog.
    TFormConsultaPremios(QWidget* AOwner, const TCliente& Cliente, std::unique_ptr<TPremio>& Premio);
    ~TFormConsultaPremios() override;

    // Opens the dialog modally over AOwner and answers the prize chosen;
    // nothing when it was closed without a choice.
    static std::unique_ptr<TPremio> Escolhe(QWidget* AOwner, const TCliente& Cliente);

    QGroupBox* GrpCliente;
    QLabel* LblCPFCNPJ;
    QLabel* LblNomeCliente;
    QGroupBox* GrpPontuacao;
    QLabel* LblPontos;
    QTableWidget* SgDados;  // one row per prize; product code and prize code hidden
    QPushButton* BtnConfirmar;
    QPushButton* BtnCancelar;
    QMenu* PopupMenu1;
    QAction* Confirmar1;  // F2
    QAction* Cancelar1;   // F4

    // Column of each value in SgDados.
    enum Coluna { ColPremio, ColTipo, ColValor, ColCdProduto, ColProduto, ColIdPremio, NumColunas };

public Q_SLOTS:
    // Chooses the selected prize, after the shop's question where its tax
    // number asks for one ("Corvane.ini" [Fidelidade] CnpjConfirmaPremio),
    // and closes; with no prize row it closes choosing nothing.
    void BtnConfirmarClick();
    void BtnCancelarClick();

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void montaTela();
    void CarregaPremios(const TCliente& Cliente);
    void SelecionaPremio();

    std::unique_ptr<TPremio>* m_premio;
    ListaPremios m_premios;
    // Enter chooses in the grid instead of moving on
    std::optional<SuspendeEnter> m_semEnter;
};
