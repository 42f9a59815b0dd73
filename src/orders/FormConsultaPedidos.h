#pragma once
#include "domain/FrmBuscaBase.h"

#include <optional>
#include <utility>

class QAction;
class QMenu;
class QTabWidget;
class TFrmPedidos;

// The order search ("Consulta de Pedidos") of "*" in the order window's
// order number: today's open orders (progress "A", not settled) of customers
// with a phone, filtered by number, phone, name or daily number as typed.
// Enter answers the current row's numbers; Esc and "Sai&r" empty the order
// window's fields themselves, as each way out does. The filter kind is kept
// per workstation in "Corvane.ini", written at every close. Modal; the caller
// reads resposta() once it is closed.
class TFormConsultaPedidos : public TFormBuscaBase {
    Q_OBJECT
public:
    // RGFiltro's items.
    enum Filtro { PorPedido, PorTelefone, PorNome, PorSequencialDiario };

    // pedidos: the order window the ways out write to (may be null).
    explicit TFormConsultaPedidos(QWidget* dono, TFrmPedidos* pedidos);

    QTabWidget* PgCtrolMdCadastro;
    GrupoOpcoes* RGFiltro;
    QPushButton* BtnMdPrimeiro;
    QPushButton* BtnMdUltimo;
    QPushButton* BtnMdSair;
    QMenu* PopupMenu1;
    QAction* NPedido1;            // F2
    QAction* Codigo1;             // F3
    QAction* Descricao1;          // F4
    QAction* SequencialDiario1;   // F5
    QAction* Ajuda1;              // F1, without an action

    void FiltraPedidosDia() { executaConsulta(); }
    void LeIndicePadrao();
    void GravaIndicePadrao();

    // The chosen order's number and daily number; nothing when left
    // without a choice.
    std::optional<std::pair<int, int>> resposta() const { return m_escolhido; }

public Q_SLOTS:
    void RGFiltroClick();
    void EdtConsultaChange();
    void BtnMdSairClick();
    void done(int r) override;

protected:
    ConsultaPaginada montaConsulta() const override;
    void escolhe(int codigo) override;
    bool filtraDigitos() const override { return false; }
    void FormShow() override;
    void depoisDaConsulta() override;
    bool eventFilter(QObject* alvo, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void montaMenu();
    void escolheFiltro(int filtro);
    // Esc's emptying of the order window's description and numbers.
    void esvaziaPedidoNoEsc();

    TFrmPedidos* m_pedidos;
    std::optional<std::pair<int, int>> m_escolhido;
};

// The "ConsultaPedidos" entry of RegistroBuscas (its signature in
// shell/BuscaObjetos.h): the dialog at top 20, left 10 of the frame's
// window area, its list run, shown modally.
std::optional<std::pair<int, int>> AbreConsultaPedidos(QWidget* dono);
