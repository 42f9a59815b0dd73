#pragma once
#include "orders/DaoEntregas.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

class GrupoOpcoes;
class ModeloConsulta;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QTimer;
class QVBoxLayout;

// "Entregas": the narrow list of the day's confirmed, unsettled delivery
// orders that stands beside the order window, with how long each has been
// waiting, refreshed every five seconds. A double click opens the order in
// the order window for alteration; the pop-up menu prints its bill. The
// order window's "Ver Entregas" opens it (instance FrmControleEntregas), one
// at a time; it frees itself when closed.
//
// The list never shows a message: a refresh that fails leaves the previous
// rows on screen, and the next tick tries again.
class TFrmControleEntregas : public QWidget {
    Q_OBJECT
public:
    // The statuses of RGStatus, in its order.
    enum Status { Todos, Abertos, EmEntrega, Entregues };

    explicit TFrmControleEntregas(QWidget* pai = nullptr);
    ~TFrmControleEntregas() override;

    // ---- components (objectName = member name) ----
    QLabel* LblTitulo;  // "Entregas" on the sky-blue band
    GrupoOpcoes* RGStatus;
    QLineEdit* EdtSeq;
    QLineEdit* EdtOrcamento;
    QLineEdit* EdtNome;
    QLineEdit* EdtTelefone;
    QComboBox* CbxMotoFiltro;
    QLineEdit* EdtCdMotoFiltro;  // hidden: the courier's code
    QComboBox* CbxBairro;
    QLineEdit* EdtCdBairro;  // hidden: the neighbourhood's code
    QTableView* DBGrid1;
    QLabel* LblListados;
    QPushButton* BtnSair;
    QTimer* Timer1;
    QMenu* PopupMenu1;
    QAction* ImprimirConta;  // "Imprimir conta"

    // The position (1 the first) of the row last clicked, made current
    // again after each refresh that lists that many rows.
    int registroControleEntregas = 1;

    // The list as last read (nullptr before the first success).
    ModeloConsulta* AdoQryConsulta() const { return m_consulta; }

    // Reads the list again with the filters as they stand.
    void AtualizaLista();
    void Timer1Timer() { AtualizaLista(); }
    void CbxBairroChange();
    void CbxMotoFiltroChange();
    void DBGrid1CellClick();
    void DBGrid1ColEnter();
    // The current order in the order window, in alteration.
    void DBGrid1DblClick();
    void ImprimirContaClick();

private:
    void montaTela();
    void montaFiltros(QVBoxLayout* raiz);
    void ligaSinais();
    void carregaListas();
    // Runs a handler outside the list; a failure is shown and logged.
    void protegido(const char* origem, const std::function<void()>& acao);
    // The current row's position in the list; -1 on an empty list.
    int linhaAtual() const;

    ModeloConsulta* m_consulta = nullptr;
    QList<TOpcaoEntregas> m_motoboys;
    // while a refresh puts the remembered row back, nothing is remembered
    bool m_restaurando = false;
};
