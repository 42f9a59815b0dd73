#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>

class ModeloConsulta;
class QAction;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QTimer;
class TFrmPedidos;

// "Mesas em uso": the open table orders (with comandas, the open comandas)
// beside the order window, with how long each has been open and idle,
// refreshed every 10 seconds. From it the attendant loads a table into the
// order window, prints its bill or closes it. One at a time, opened by the
// order window's "Ver Mesas" and kept as RegistroFilhas::aberta("FrmMesasUso");
// it frees itself when closed.
class TFrmMesasUso : public QWidget {
    Q_OBJECT
public:
    explicit TFrmMesasUso(QWidget* pai = nullptr);
    ~TFrmMesasUso() override;

    // ---- components (objectName = member name) ----
    QPushButton* BtnSair;  // "Fechar "
    QGroupBox* GBCombo;
    QComboBox* CbxMesa;    // the tables' names, by code
    QLineEdit* EdtCDmesa;  // the table's code (digits)
    QTableView* DBGrid1;
    QTimer* Timer1;
    QMenu* PopupMenu1;  // the list's
    QAction* ImprimirSomenteEstaConta;
    QAction* ImprimirTodasContasMesa;
    QAction* FecharMesaSelecionada;

    // The sort column (a column's name; "cdMesa" at start) and the record
    // number of the row selected (1 at start), kept across refreshes.
    QString campoOrdenacao = QStringLiteral("cdMesa");
    int linhaSelecionada = 1;

    // The list as last opened (nullptr before the first success).
    ModeloConsulta* QryConsulta() const { return m_consulta; }
    // A cell of the selected row by column name; invalid on an empty list.
    QVariant valorSelecionado(const QString& coluna) const;

    // Reads the list again for the filter and the sort; the row of
    // linhaSelecionada selected again when there is one. A failing statement
    // leaves the previous list on screen and says nothing: the timer tries
    // again in 10 seconds.
    void AtualizaQryConsulta();
    Q_INVOKABLE void Timer1Timer() { AtualizaQryConsulta(); }
    // The order's SolicitouConta := 1, at once and outside any transaction.
    static void MarcaContaSolicitada(int nrOrcamento);

    void CbxMesaChange();
    void EdtCDmesaChange();
    void DBGrid1TitleClick(int coluna);
    // The selected row's table and comanda loaded into the order window.
    void DBGrid1DblClick();
    void ImprimirSomenteEstaContaClick();
    void ImprimirTodasContasMesaClick();
    void FecharMesaSelecionadaClick();

private:
    void montaTela();
    void ligaSinais();
    void carregaMesas();
    // The order window, or nullptr when it is not open.
    TFrmPedidos* pedidos();
    // Runs a handler; a failure is shown and logged.
    void protegido(const char* origem, const std::function<void()>& acao);
    void guardaLinha();

    ModeloConsulta* m_consulta = nullptr;
    QList<QPair<int, QString>> m_mesas;  // code and name, by code
    bool m_restaurando = false;
};
