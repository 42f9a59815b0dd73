#pragma once
#include <QString>
#include <QWidget>

class ListaConsulta;
class QPushButton;
class QTableView;
class TFrmPedidos;

// "Consulta de comandas da mesa": the open comandas of the table typed in
// the order window, opened by "*" in its comanda field while it waits
// minimised. Enter puts the chosen comanda's number into that field, Esc
// and "Sai&r" empty it; any character key closes the window, which then
// gives the order window back with the comanda field focused and frees itself.
class TFrmConsultaComandas : public QWidget {
    Q_OBJECT
public:
    explicit TFrmConsultaComandas(QWidget* pai = nullptr);
    ~TFrmConsultaComandas() override;

    QString cdMesa;  // the order window's table as it was on creation

    // ---- components (objectName = member name) ----
    QTableView* DBGrid1;
    QPushButton* BtnPrimeiro;
    QPushButton* BtnAnterior;
    QPushButton* BtnProximo;
    QPushButton* BtnUltimo;
    QPushButton* BtnSair;  // "Sai&r"

    ListaConsulta* lista() const { return m_lista; }

    // A character typed in the list (Enter "\r", Esc "\x1b").
    void DBGrid1KeyPress(QChar tecla);
    void BtnSairClick();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    // The order window's comanda field written with the Enter rule off.
    void escreveComanda(const QString& texto);
    TFrmPedidos* pedidos() const;

    ListaConsulta* m_lista;
};
