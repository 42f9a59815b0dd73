#pragma once
#include "orders/CadastroPedido.h"

#include <QList>
#include <array>

class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTableView;

// "Preço por tamanho das pizzas": a pizza flavour's price in each size
// (IteTamanhoPizza), five sizes per product on screen. Every save and
// deletion writes an audit row of option "7"; the window asks no right for
// anything. A failed save keeps what was typed, to be saved again. The
// statements are TDaoIteTamanhoPizza's and TDaoTamanhoPizza's.
class TFrmcdPrecoTamanhoPizza : public TFrmCadPedido {
    Q_OBJECT
public:
    static constexpr int Slots = 5;

    explicit TFrmcdPrecoTamanhoPizza(QWidget* pai = nullptr);

    QTableView* DBGrid2;
    QLabel* LblCodigoPizza;
    QLineEdit* EdtCodigoPizza;
    QLabel* LblDescricaoPizza;
    QLineEdit* EdtDescricaoPizza;
    // slot n is index n - 1: Edtcodigo1 ... Edtcodigo5, and so on
    std::array<QLineEdit*, Slots> Edtcodigo;
    std::array<QLineEdit*, Slots> EdtTamanho;
    std::array<QLineEdit*, Slots> EdtPreco;
    std::array<QLineEdit*, Slots> EdtFatia;
    QTableView* DBGrid3;

public Q_SLOTS:
    void FormCreate() override;
    void PgCtrolMdCadastroChange() override;
    void BtnMdSalvarClick() override;
    void AtualizaCampos() override;
    void AtivaCampos() override;
    void DesativaCampos() override;
    void EdtCodigoPizzaExit();
    // slot: 0 to Slots - 1
    void EdtcodigoExit(int slot);
    void EdtPrecoExit(int slot);

protected:
    ConsultaPaginada montaConsulta() const override;
    void preparaNovo() override;
    void preparaAlteracao() override;
    void excluiRegistro() override;
    void salvaRegistro() override;
    void falhaAoSalvar(const Erro& e) override;

private:
    void LimparTela();
    // The product of the code field when it may be priced per size; its
    // name, or nothing.
    std::optional<QString> produtoDoCodigo() const;
    // Warns and answers true when another slot holds the same size.
    bool TamanhoRepetido(int slot);
    void BuscaTamanho(int slot);
    void mostraPrecosDaLista();
    void mostraTamanhos();
    void insereSlots(int cdProduto);

    QStandardItemModel* m_precos;
    QStandardItemModel* m_tamanhos;
    // The sizes the slots were loaded with: an alteration replaces those.
    QList<int> m_tamanhosCarregados;
};
