#pragma once
#include "domain/FrmBuscaBase.h"
#include "domain/ListaProdutosVESK.h"
#include "domain/Produto.h"

#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QMenu;
class QTimer;

// The framework's product search ("Pesquisar Produto"): the products found
// by code, name, bar code, references, additional code or shelf, with
// prices, stock, unit, shelf and group; the one chosen is answered fully
// loaded through the caller's variable. From the list the user also sees a
// product's similar products (F8), registers a sale lost for lack of stock
// (F10) and opens the extra-codes viewer (F12). What was chosen and typed
// is kept in "Corvane.ini" for the next use. Modal; it frees itself when
// closed.
//
//   std::unique_ptr<TDOMProduto> escolhido;
//   Dialogos::executa(new TFormBuscaProduto(janela, operador, "", false, escolhido));
class TFormBuscaProduto : public TFormBuscaBase {
    Q_OBJECT
public:
    // RadioGroup1's items, in order.
    enum ItemPesquisa {
        PorCodigo,
        PorDescricao,
        PorCodigoBarras,
        PorReferenciaFabrica,
        PorCodAdicional,
        PorDescricaoContendo,
        PorReferenciaInterna,
        PorPrateleira
    };
    // CBxTpItem's last item, "<<Todos>>".
    static constexpr int TodosOsTipos = 12;

    // Empties Produto at once; the choice is written there. tipoComposicao
    // is kept for the callers and not used.
    TFormBuscaProduto(QWidget* AOwner, const QString& cdOperador, const QString& tipoComposicao,
                      bool somenteProdutos, std::unique_ptr<TDOMProduto>& Produto);
    ~TFormBuscaProduto() override;

    // The pause of the search tuning after the last key (500 ms); tests
    // shorten it.
    static void defineIntervaloOtimizacao(int milissegundos);

    GrupoOpcoes* RadioGroup1;  // "Pesquisar por"
    QLabel* LblTpItem;
    QComboBox* CBxTpItem;      // "Tipo do Item"
    QCheckBox* CheckBox1;      // "&Listar somente produtos ativos"
    QComboBox* CmbConsulta;    // hidden; only its index is kept between uses
    QPushButton* BtnMdPrimeiro;
    QPushButton* BtnMdUltimo;
    QPushButton* BtnMdSair;
    QTimer* TmrOtimizacao;     // the search tuning's pause
    QMenu* PopupMenu1;
    QAction* Ajuda1;
    QAction* Codigo1;
    QAction* Descricao1;
    QAction* CodigoBarras1;
    QAction* ReferenciaInterna1;
    QAction* Grupo1;
    QAction* DescricaoContendo1;
    QAction* ProdutosSimilares1;
    QAction* ReferenciaFabrica1;
    QAction* Prateleira1;
    QAction* RegistraPerda1;
    QAction* ProcuraVendas1;
    QAction* ConsultaEspecificacao1;
    QAction* LimpaTexto1;

    // What the list last ran with.
    const ParametrosListaProdutos& parametros() const { return m_parametros; }

public Q_SLOTS:
    // Runs the search with the controls as they stand and shows the count.
    void Pesquisa();
    void RadioGroup1Click();
    void EdtConsultaChange();
    void TmrOtimizacaoTimer();
    void BtnMdPrimeiroClick();
    void BtnMdUltimoClick();
    // F8: the current product and its similar products.
    void ProdutosSimilares1Click();
    // F10: the quantity a customer asked for and did not get.
    void RegistraPerda1Click();
    // F12: the extra-codes viewer of the current product.
    void ConsultaEspecificacao1Click();
    void LimpaTexto1Click();
    // Writes the dialog's state to "Corvane.ini" whatever the way out.
    void done(int r) override;

protected:
    ConsultaPaginada montaConsulta() const override;
    // A product deleted since the search answers nothing.
    void escolhe(int codigo) override;
    bool filtraDigitos() const override { return false; }
    // Restores the state of the last use and runs the search.
    void FormShow() override;
    void depoisDaConsulta() override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void montaControles();
    void montaMenu();
    void escolhePesquisa(int item);
    // Runs the list with m_parametros; the grid's colour says whether the
    // list is a search or the similar products.
    void listaCom(bool similares);
    void restauraEstado();
    void gravaEstado();
    void paraEspera();

    QString m_cdOperador;
    QString m_tipoComposicao;
    bool m_somenteProdutos;
    std::unique_ptr<TDOMProduto>& m_produto;
    int m_casasPreco = 2;
    QString m_flagEmpresa;
    bool m_otimiza = false;
    bool m_cursorEspera = false;
    ParametrosListaProdutos m_parametros;
    QPalette m_paletaGrade;
};
