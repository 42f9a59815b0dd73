#pragma once
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <memory>

class QWidget;
class TFormPrincipal;
class TFrmPedidos;

// The order window as an attendant has it: ADM logged in with his rights and
// the shop's configuration, the frame window shown and active, "Pedidos..."
// chosen from its menu, so that the item fields see their focus come and go
// as they do at a workstation. All of it undone at the end.
class PedidosNoQuadro {
public:
    // comComandas: the shop serves its tables with comandas, whatever its
    // configuration says.
    explicit PedidosNoQuadro(const QSqlDatabase& db, bool comComandas = false);
    ~PedidosNoQuadro();
    PedidosNoQuadro(const PedidosNoQuadro&) = delete;
    PedidosNoQuadro& operator=(const PedidosNoQuadro&) = delete;

    TFrmPedidos& janela() const { return *m_janela; }

    // Products of the window's list that ask for no ingredients and print on
    // no kitchen printer (set so here), so that no picker nor note stands
    // between Enter and the row; the first `quantos` by code.
    QList<int> produtosSemPerguntas(int quantos) const;

    // The focus moved into a field, its events handled.
    static void entraNoCampo(QWidget* campo);
    // The product's code typed key by key and left for the quantity (its
    // look-up runs), the quantity typed.
    void produtoDigitado(int cdProduto, const QString& qtd = QStringLiteral("2")) const;

    // The phone of a customer on file with an address in a neighbourhood,
    // shared with nobody, as the attendant types it (without the area code):
    // the lowest code, where the phone figure takes the highest.
    static QString telefoneDeCliente(const QSqlDatabase& db);

private:
    QSqlDatabase m_db;
    std::unique_ptr<TFormPrincipal> m_quadro;
    TFrmPedidos* m_janela = nullptr;
};
