#pragma once
#include "platform/Mensagens.h"
#include "platform/Moeda.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// What the pizza composition drives of the order window when it hands a
// pizza over: the line being entered (its quantity, price and product-code
// fields), the product code's exit handler, the quantity's key handler
// (given Enter, it enters the line; each call gets an Enter of its own, so a
// handler that swallows its key stops nothing), the note the next line takes
// instead of asking, and the item mode ("normal", or "acompanhamento" while
// side items of the last line are entered). The order window implements it.
class TPedidoRecebePizza {
public:
    virtual ~TPedidoRecebePizza() = default;
    virtual void defineEdtQtd(const QString& texto) = 0;
    virtual void defineEdtPreco(const QString& texto) = 0;
    virtual void defineEdtCodigo(const QString& texto) = 0;
    virtual void EdtCodigoExit() = 0;
    virtual void EdtQtdKeyPress(QChar& tecla) = 0;
    virtual void defineSaborObservacao(const QString& texto) = 0;
    virtual void defineTipoItem(const QString& tipo) = 0;
};

// "Composição da pizza": one pizza of a chosen size made of flavours, each
// taking some of the size's slices, priced either at the highest full price
// among its flavours or at the sum of each flavour's share; the pizza
// product standing in the order window's code field is then entered at the
// chosen price, followed by one side item per flavour. Modal; closed by its
// close box it hands nothing over. Slice counts and prices are read afresh
// from the database at every use.
class TfrmPizzaComposicao : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPizzaComposicao(TPedidoRecebePizza& pedido, QWidget* pai = nullptr);
    ~TfrmPizzaComposicao() override;

    QComboBox* cbxTamanhoPizza;
    QComboBox* cbxAcompanhamentos;
    QLineEdit* edtQtdFatias;
    QPushButton* btnAdicionar;
    QTableWidget* sgDados;
    QPushButton* btnMaiorPreco;
    QPushButton* btnPrecoProporcional;
    QLabel* lblMaiorPreco;
    QLabel* lblPrecoProporcional;

    // The slices of the flavours listed.
    int SomaFatias() const;
    // All the size's slices taken; otherwise says how many are missing.
    bool FatiasCompletas();
    // Both prices, from the flavours listed.
    void calcularValor();
    void montaComboAcompanhamentos();

    // A flavour's share of its full price: slices ÷ the size's slices,
    // rounded to cents (half away from zero). A size of no slices gives 0.
    static Moeda precoDasFatias(const Moeda& precoCheio, int fatias, int fatiasDoTamanho);

public Q_SLOTS:
    void FormCreate();
    void edtQtdFatiasExit();
    void btnAdicionarClick();
    void sgDadosDblClick();
    void btnMaiorPrecoClick();
    void btnPrecoProporcionalClick();

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void CarregaTamanhos();
    int codigoTamanho() const;
    int fatiasDoTamanho() const;
    int linhasPreenchidas() const;
    // Step 2's check: false when the slices typed do not fit (and the edit
    // was emptied).
    bool confereLimiteFatias();
    void entregaPizza(const QString& preco);

    TPedidoRecebePizza& m_pedido;
    // from "Adicionar" until the flavour list is entered again
    std::optional<SuspendeEnter> m_semEnter;
};
