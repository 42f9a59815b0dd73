#pragma once
#include <QDate>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTabWidget;
class QTableView;

// "Lista de Recibos e Parcelas Relacionadas": the receipts that paid an
// instalment and, for the receipt chosen, the other instalments it paid. A
// child window of the frame; it frees itself when closed.
class TformBuscaRecibosParcelas : public QWidget {
    Q_OBJECT
public:
    // Keeps the six values, shows three of them and reads the receipts.
    TformBuscaRecibosParcelas(QWidget* AOwner, const QString& dsLancamento, const QString& vlParcela,
                              const QString& cdPessoa, const QString& dsDocumento, const QString& dsStatus,
                              const QString& dtVencimento);

    QLineEdit* edtLancamento;
    QLineEdit* edtDocumento;
    QLineEdit* edtAmortizacao;
    QTabWidget* PgCtrolMdCadastro;
    QWidget* TbsRecibos;
    QWidget* TbsImprimeDados;  // hidden
    QWidget* TbsParcelas;
    QTableView* DBGrid1;         // Recibo, Pagto, Emissão
    QTableView* DBGrid2;         // Lançamento, Documento, Pagto, Emissão
    QStandardItemModel* AdoQryConsulta;
    QStandardItemModel* ADOQryParcelas;
    QLineEdit* edtNumeroRecibo;
    QLineEdit* edtValorTotalRecibo;

    void DBGrid1CellClick();
    void DBGrid1DblClick();
    void PgCtrolMdCadastroChange();

private:
    void montaTela();
    void consultaRecibos();
    void mostraRecibo(int linha);
    void consultaParcelas();
    int reciboAtual() const;

    QString m_dsLancamento;
    QString m_cdPessoa;
    QString m_dsDocumento;
    QString m_dsStatus;
    QDate m_vencimento;
};
