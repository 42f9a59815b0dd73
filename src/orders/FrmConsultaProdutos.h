#pragma once
#include "domain/FrmBuscaBase.h"
#include "shell/BuscaObjetos.h"

class QAction;
class QCheckBox;
class QComboBox;
class QMenu;
class QTabWidget;

// The product search of order entry ("Consulta de produtos"), opened by "*"
// (products) and "-" (side items) in the product code of the order window
// and of the quick table order window: the products found by code, name or
// internal reference with price, group and stock; for the current product,
// the quantity already on orders not settled and the stock left. It keeps
// the search kind of the workstation in "Corvane.ini", written at every
// close. Modal; the caller reads resposta() once it is closed.
class TFrmConsultaProdutos : public TFormBuscaBase {
    Q_OBJECT
public:
    // RadioGroup1's items.
    enum TipoBusca { PorCodigoDescricao, PorReferenciaInterna };

    // The quick table order window's: no customer, the INI file not read,
    // the search kind starting at PorReferenciaInterna.
    explicit TFrmConsultaProdutos(QWidget* AOwner);
    // The order window's, with the customer of its mode (whose wholesale
    // flag chooses the price answered) and the kind last used here.
    TFrmConsultaProdutos(QWidget* AOwner, int cdPessoa);

    // "P" searches products; anything else, empty included, side items.
    QString tipoConsulta;
    bool usaPrecoAtacado = false;

    QTabWidget* PgCtrolMdCadastro;
    QWidget* TbSheetDados;
    QCheckBox* CheckBox1;      // "&Listar somente produtos ativos"
    GrupoOpcoes* RadioGroup1;  // "Pesquisar por"
    QComboBox* CmbConsulta;    // hidden; follows RadioGroup1's clicks
    QPushButton* BtnMdPrimeiro;
    QPushButton* BtnMdUltimo;
    QPushButton* BtnMdSair;
    QLabel* LblCodigo;
    QLabel* LblBarras;
    QLabel* LblReferencia;
    QLabel* LblDescricao;
    QLabel* LblFabricante;
    QLabel* LblValor;
    QLabel* LblEstoque;
    QLabel* LblPreVenda;
    QLabel* LblDisponivel;
    QMenu* PopupMenu1;
    QAction* CodigoDescricao1;    // F2
    QAction* ReferenciaInterna1;  // F3

    // Runs the list with the controls as they stand and shows its count.
    void AtualizaQryConsulta();
    void LeIndiceBusca();
    void GravaIndiceBusca();
    // The "&Dados" tab from the current row.
    void MostraDetalhesProduto();

    // After the dialog closed: the product chosen (saida Escolha), or how
    // the search was left.
    ProdutoConsultado resposta() const;

public Q_SLOTS:
    void EdtConsultaChange();
    void RadioGroup1Click();
    void CheckBox1Click();
    void BtnMdPrimeiroClick();
    void BtnMdUltimoClick();
    void BtnMdSairClick();
    // Writes the search kind whatever the way out.
    void done(int r) override;

protected:
    ConsultaPaginada montaConsulta() const override;
    void escolhe(int codigo) override;
    bool filtraDigitos() const override { return false; }
    // The caller has run the list already: the focus goes to the search text.
    void FormShow() override;
    void depoisDaConsulta() override;
    bool eventFilter(QObject* alvo, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void montaControles();
    void montaDados(QWidget* aba);
    void montaMenu();
    void escolheBusca(int tipo);

    ProdutoConsultado m_escolhido;
    ProdutoConsultado::Saida m_saida = ProdutoConsultado::Saida::Fechamento;
    int m_casasGrade = -1;
};

// The "ConsultaProdutos" entry of RegistroBuscas (its signature in
// shell/BuscaObjetos.h): the dialog with the customer, placed at the top
// left of the frame's window area, its list run, shown modally.
std::optional<ProdutoConsultado> AbreConsultaProdutosPedido(QWidget* dono, int cdCliente,
                                                            const QString& tipoConsulta);
