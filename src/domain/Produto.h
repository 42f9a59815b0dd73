#pragma once
#include "domain/Aliquota.h"
#include "domain/DOMFabricante.h"
#include "domain/DOMFormula.h"
#include "domain/DOMFornecedor.h"
#include "domain/DOMNcm.h"
#include "domain/DOMUnidade.h"
#include "domain/Grupo.h"
#include "domain/Subgrupo.h"
#include "platform/Moeda.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <memory>

// How a product is made up; stored in Produto.tipoComposicao as the ordinal.
enum class TTipoComposicaoProduto : int {
    simples = 0,    // a plain product, without formula
    fabricado = 1,  // manufactured from the products of its formula
    composto = 2,   // made of the products of its formula; its stock follows theirs
};

// One line of the product list of the pizza composition.
struct TDOMProdutoDelivery {
    int cdProduto = 0;
    QString descricao;
    Moeda vlPreco;    // the promotion price while the promotion is on
    Moeda vlAtacado;
    bool composto = false;         // tipoComposicao is composto
    bool usaIngredientes = false;  // the product has IngredienteProduto rows
    bool usaTamanho = false;       // sold by pizza size
};

// A product (one Produto row) with the rows it points to: stock, prices,
// costs and margins, tax data, promotion, unit, group, subgroup, supplier,
// maker, fiscal classification, tax rates and formula. Plain data: loading
// and saving belong to the product data access.
//
// Money (prices, purchase prices, final costs, promotion prices, the
// acquisition cost) is Moeda; the retail and wholesale margins too, as the
// price calculations keep them to four decimals. Quantities, rates,
// markups, weights and the costs the table keeps with six decimals are
// double.
//
// The rows a product points to are shared, not owned by the product alone:
// a pre-sale item takes them over from a product it loaded and lets that
// product go, and they stay alive as long as anyone holds them.
class TDOMProduto {
public:
    // Every field at its initial value: code 0, empty texts, zeros, no
    // dates, false flags, simples, no rows pointed to.
    TDOMProduto() = default;
    TDOMProduto(int codigo, const QString& descricao) : cdProduto(codigo), descricao(descricao) {}
    virtual ~TDOMProduto() = default;

    // Marks a product that is being let go: code -1, no stock, simples. The
    // rows it points to are left alone.
    void destruir()
    {
        cdProduto = -1;
        nrQtdReal = 0.0;
        nrQtdContab = 0.0;
        tipoComposicao = TTipoComposicaoProduto::simples;
    }

    double nrQtdReal = 0.0;       // physical stock
    int cdProduto = 0;
    double nrQtdContab = 0.0;     // book (fiscal) stock
    bool dsAtivo = false;         // dsAtivo 'S'
    TTipoComposicaoProduto tipoComposicao = TTipoComposicaoProduto::simples;
    Moeda vlPreco;                // retail price
    QString descricao;            // nmProduto
    QString referenciaFabrica;    // dsReferencia: the maker's reference
    QString codigoBarras;         // cdFabricante holds the bar code
    std::shared_ptr<DOMUnidade::TUnidade> unidade;
    QString prateleira;           // dsPrateleira: shelf
    QString descricaoNota;        // dsProdutoNota: name on fiscal documents
    QString referenciaInterna;    // cdCodigoDic
    Moeda vlPrecoNovo;            // retail price waiting for a re-marking
    Moeda vlAtacado;              // wholesale price
    Moeda vlAtacadoNovo;          // wholesale price waiting for a re-marking
    double ValorMarkupA = 0.0;    // nrMarkup_A
    double ValorMarkupV = 0.0;    // nrMarkup_V
    Moeda ValorCompra;            // vlCompra, as vlCompra
    Moeda nrCustoFinal_v;         // final cost with the taxes on the retail price
    Moeda nrCustoFinal_a;         // the same on the wholesale price
    bool isFracionado = false;    // the unit's fraction flag, inverted
    QString especificacao;        // dsEspecificacao
    double margTeorica = 0.0;     // theoretical margin, percent
    Moeda vlCompra;               // purchase price
    double nrOutrosImpostos = 0.0;
    double nrIcms = 0.0;          // ICMS rate of the purchase, percent
    double nrCustoFixo = 0.0;
    Moeda nrCustoAquisicao;       // acquisition cost
    std::shared_ptr<TNcm> ncm;    // fiscal classification
    QString cst;                  // dsSituacaoTributaria
    Moeda nrMargem;               // retail margin
    Moeda nrMargemAtacado;        // wholesale margin
    QString dsSituacaoTributaria; // dsCodTributacao: key of the ICMS/ISS rate
    Moeda nrCustoFinal_V_Antes;
    Moeda nrCustoFinal_A_Antes;
    double nrIcmsVenda = 0.0;     // effective ICMS rate of the sale
    double MVAST = 0.0;           // added-value margin of the substitute ICMS
    double MVASTRET = 0.0;        // the same, retained
    QString FlagMVAST;
    double nrRedIcmsCompra = 0.0; // reduction of the ICMS credit, percent
    QDateTime dtCompra;           // last purchase
    QDateTime dtCadastro;         // registration
    double nrIPI = 0.0;           // IPI rate of the purchase, percent
    double nrIcmsSub = 0.0;       // substitute ICMS rate
    QString dsCFOPD;              // CFOP of a sale within the state
    QString dsCFOPF;              // CFOP of a sale to another state
    QString dsCFOPEntF;           // CFOP of an entry from another state
    QString dsCFOPEntD;           // CFOP of an entry within the state
    double nrFrete = 0.0;         // freight paid for the product
    double nrQtdMaxima = 0.0;
    double nrQtdMinima = 0.0;
    double nrPeso = 0.0;          // net weight
    double nrPesoBruto = 0.0;
    QString dsEmbalagem;          // packaging
    double vlCustoMedio = 0.0;    // average cost
    int cdClassificacaoFiscal = 0;
    double DISTRED = 0.0;         // carried unchanged to and from its column
    std::shared_ptr<TSubgrupo> Subgrupo;
    std::shared_ptr<TGrupo> Grupo;
    std::shared_ptr<DOMFornecedor::TFornecedor> Fornecedor;
    std::shared_ptr<DOMFabricante::TFabricante> Fabricante;
    double vlCustoAvulso = 0.0;   // extra cost
    double nrMargem_A_Antes = 0.0;
    double nrMarkup_V_Antes = 0.0;
    Moeda vlCompra_Antes;
    double nrMargem_V_Antes = 0.0;
    double nrMarkup_A_Antes = 0.0;
    QString dsPromocao;           // 'S' while the retail promotion is on
    Moeda AtacadoPromocao;        // wholesale promotion price
    Moeda PrecoPromocao;          // retail promotion price
    QString dsOcultarLote;        // the batches are not shown in the sales windows
    QDate dtFimPromocaoAtacado;
    QDate dtInicioPromocaoAtacado;
    QString dsPromocaoAtacado;    // 'S' while the wholesale promotion is on
    QDate dtFimPromocao;
    QDate dtInicioPromocao;
    std::shared_ptr<TAliquota> aliquota;     // ICMS/ISS rate (Aliquotas)
    QString impressoraComanda;    // where the kitchen ticket of the item goes
    int codPedidoOnline = 0;      // the product's code in online ordering
    QString flag;                 // Flag of the product's replication entry
    int cdImportacao = 0;         // cdImportacao of the replication entry
    std::shared_ptr<TAliquota> aliquotaIPI;  // IPI rate (AliquotasIPI)
    double nrQtdAtacarejo = 0.0;  // quantity from which the wholesale price applies
    int nrDiasValidade = 0;       // shelf life in days (scale label)
    QString cEAN;                 // bar code of the unit sold, fiscal documents
    std::shared_ptr<TFormula> formula;
    // Item type of the fiscal bookkeeping: "00" resale, "01" raw material,
    // "02" packaging, "03" in process, "04" finished, "09" services,
    // "10" other inputs, "99" others.
    QString dsTIPO_ITEM;
    bool PesoVariado = false;     // sold by variable weight
    QString dsIPPT;               // "P" own production, "T" third party
    bool descontoItemOS = false;
    QString dsCaminho;            // path of the product's picture
    QString codANP;               // ANP code of fiscal documents
};
