#pragma once
#include "platform/Moeda.h"

#include <QString>
#include <QStringList>
#include <functional>

// One figure of the price composition as its display mask shows it: the value
// is already rounded to `casas` decimals, and the next step reads that rounded
// value, never a more precise one (the order of the steps and the rounding
// between them are part of the result the shop knows).
struct FiguraPreco {
    Moeda valor;
    int casas = 2;  // 0 writes the literal "0"
    QString texto() const;
};

// The price composition of the product window without its widgets: the window
// copies its controls into the inputs (texts, as typed) before a routine and
// the figures and the changed inputs back after it. A read of a text that is
// no number throws Erro("Valor inválido!") (an empty text is 0), unless the
// routine takes it as 0; the figures written until then stay in the model.
class TComposicaoPreco {
public:
    // Inputs, the controls' texts.
    QString C, icmsC, redC, ipiC, stRate, mvaRet, mvaST, F, pcCred, icmsV, icmsVnom, redV, ipiV;
    QString cst, codTrib, ufForn;
    QString o, f, m, mA, mT, PV, PA, PVn, PAn;

    // Context.
    QString regime;       // gTpEmpresa
    QString ufLoja;       // gDsUf
    QString cliente;      // gFlagEmpresa, upper-cased
    int casasPreco = 2;   // gCasasPreco
    bool informarRemarcacao = false;
    bool novo = false;    // the window's Status is Novo
    Moeda vAliquota;      // the store state's internal ICMS rate
    Moeda vDescFederal;   // the NCM's PIS+COFINS deduction, points
    Moeda aliquotaSimples;  // gAliquotaSimples × 100
    Moeda mvaArmazenada;    // the list row's MVAST
    Moeda custoFinalVAntes, custoFinalAAntes;  // the row's nrCustoFinal_V_Antes / _A_Antes
    bool ckbMVAST = false;

    // The substitution fields' layout (ConfigurarCamposMVA).
    bool mvaRetVisivel = false;
    bool mvaSTVisivel = false;
    bool icmsSubSomenteLeitura = false;

    // Results.
    FiguraPreco ICMSc, IPIc, CI, ST, Fp, ICMSf, A, DV, DA, OV, OA, FV, FA, IV, IA, CFV, CFA, MV, MA, SV, SA, kV,
        kA, ST_T;
    bool retencao = false;  // the sign before ICMSc: "(=)" instead of "( - )"
    Moeda descFederal;      // Desc_Federal
    Moeda creditoPisCofins; // vauxi_Credito_PIS_COFINS
    bool marcador1 = false, marcador2 = false;

    // Shown when the acquisition cost has no supplier state to work with.
    std::function<void()> semFornecedor;

    // The routines, each as the product window runs it.
    bool CalculaCustoAquisicao();  // false: no supplier state
    void AjustaIcmsSimples();
    void CalculaIcmsVenda();
    void CalculaIpiVenda();
    void AplicaDescontoFederal();
    void CalculaComposicaoPreco();
    void CalculaPrecoTeorico();
    void MarcaPrecoAlterado();
    void ConfigurarCamposMVA();
    // The figures of a loaded product at its retail price P and wholesale
    // price W; margins and markups follow from them.
    void CompoePrecosArmazenados(const QString& P, const QString& W);

    // The price and markup entries, the price warnings and the federal
    // taxes' breakdown (ComposicaoPrecoEntradas.cpp).
    QString pis, cofins;             // the NCM's rates (Edit9, Edit11)
    bool atacadoPeloVarejo = false;  // the wholesale price follows the retail one
    FiguraPreco aliqDebPisCofins, debPisCofins, debPisCofinsA, aliqDebIrCsll, debIrCsll, debIrCsllA, credPisCofins;
    // The warnings in the order they arose: they inform only, the window
    // shows them once the figures are written.
    QStringList avisos;
    void AplicaPrecoVarejo();
    void EntradaPrecoVarejoNovo();
    void EntradaPrecoAtacado();
    void AplicaPrecoAtacadoNovo();
    void EntradaMarkupVarejo();
    void EntradaMarkupAtacado();
    void VerificaPrecoVarejo();
    void detalharImpostosFederais();
    // "0,001" for a price not above 0, then the price mask.
    QString NormalizaPreco(const QString& preco) const;

    static QString RegiaoDoEstado(const QString& uf);

    enum class LayoutMVA { Retido, Cobrado, Nenhum, SoAliquota };
    static LayoutMVA layoutMVA(const QString& regime, const QString& cst);

private:
    bool simples() const { return regime == u"S"; }
    bool cliente_(const char* nome) const { return cliente == QLatin1String(nome); }
    bool retem() const;
    // The retail (or wholesale) figures at the price set: the steps that
    // every price entry shares once its suggested price is the price.
    void ComposicaoNoPrecoVarejo(const QString& preco);
    void ComposicaoNoPrecoAtacado(const QString& preco);
};
