#pragma once
#include "platform/Moeda.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The item tax computation of the invoice emission window, without its
// widgets: what the computation reads and writes of the window is held here
// as texts with a decimal comma, the way the window's grid and boxes hold
// them, and every step reads the text back. The window itself is not part of
// this program, and nothing calls the computation yet: the release of an
// invoice discount that would recompute leaves out the release kinds that
// lead here.
//
// A text read as a number is 0 when empty or invalid, except the strict reads
// named below, which throw Erro out of the recomputation and leave the grid
// as far as it got. Amounts are written back rounded to two decimals, halves
// away from zero ("0,00" for zero).

// The columns of the item grid that the computation reads or writes.
namespace ColNota {
enum : int {
    Tipo = 0,            // "I" goods, "S" service
    Produto = 1,         // empty ends the list
    Quantidade = 3,
    Unitario = 4,
    Total = 5,
    AliqIcms = 6,
    Situacao = 8,        // origin digit + CST (or CSOSN under the Simples Nacional)
    ValorIcms = 9,
    AliqIpi = 11,
    ValorIpi = 12,
    BaseIcms = 13,
    DiferencaBase = 14,       // line total less ICMS base (D/H)
    Reducao = 16,
    UnitarioReferencia = 17,  // the unit price the D/H computation rebuilds column 4 from
    MarcaDH = 19,        // "I"/"S" item marks of the D/H computation
    Ncm = 20,
    ValorPercentualDH = 22,   // quantity × discounted price × column 70 / 100
    Cfop = 24,
    Mva = 29,
    BaseSt = 30,
    ValorSt = 31,
    TextoSituacao = 32,
    AliqPis = 33,
    AliqCofins = 34,
    CstPis = 35,
    CstCofins = 36,
    AliqDevolucao = 39,
    UnitarioDesconto = 44,
    Frete = 45,
    IcmsFrete = 46,
    OutrasDespesas = 55,
    IcmsDespesas = 56,
    DespesasAcessorias = 57,
    CodigoNcm = 61,
    TextoNcm = 62,
    BaseII = 63,
    ValorII = 65,
    BasePisCofins = 66,
    TipoDestinatario = 67,    // "P", "N" or "U" (D/H)
    PercentualDH = 70,        // the percentage of column 22
    MarcaIsencaoDH = 72,      // "1": an item the BALSERIN rules for "BA" cover
    AliqII = 73,
    ValorIR = 75,
    ValorCSL = 76,
    ValorINSS = 77,
    DescontoNaBase = 79,
    Cest = 80,
};
inline constexpr int Colunas = 81;
}  // namespace ColNota

// One row of the window's tax query: a product's rates and codes.
struct ImpostoProduto {
    int cdProduto = 0;
    QString dsMercosul;
    Moeda nrIcmsSub;
    QString dsCodTributacao;
    QString dsSituacaoTributaria;
    QString dsReferencia;
    Moeda ICMS;
    Moeda nrReducao;
    Moeda vlAliquotaReduzida;
    QString dsFlag;
    QString nmGrupo;
    Moeda AliqCredSN;
    QString MEMOADIC;
    Moeda nrCOFINS;
    QString dsPIS;
    QString dsCofins;
    Moeda nrPIS;
    Moeda DistRed;
    int cdclassificacaofiscal = 0;
    QString MEMONCM;
    QString dsTIPO_ITEM;
    QString CEST;
};

// A box of the window: its text and how it shows.
struct CaixaNota {
    enum class Cor { Padrao, Info, Janela };
    QString texto = QStringLiteral("0,00");
    bool habilitada = true;
    bool somenteLeitura = false;
    Cor cor = Cor::Padrao;
};

// A control that only counts by its enabled state (and, for the return
// rate box, its text).
struct ControleNota {
    QString texto;
    bool habilitado = false;
};

class TCalculoItensNota {
public:
    // ---- the window's controls ----
    // Row 0 holds the titles; every row has ColNota::Colunas texts (a shorter
    // row is padded when the computation reaches it).
    QList<QStringList> SgDados;
    int RgTipo = 0;       // 0 coupon, 1 order, 2 others, 3 reprint, 4 pre-sale, 5 manual, 6 complement, 7 service
    int CbxNatureza = 0;  // 0 sale, 1 return from a customer, 2 return to a supplier, ... 7 transfer, 8 complement, 9 entry
    int RGFrete = 0;      // 0 issuer, 1 recipient, 2 third party, 3 no freight
    QString CbxEstado;    // the recipient's state, "EX" abroad
    QString EdtCdCliente, EdtCnpjCpf, EdtIERG, EdtCFOP, EdtCST;
    bool CkbEditar = false;       // values typed by hand: no recomputation
    bool ckIsencao = false;       // "Isento de ICMS"
    bool ckIsencaoProduto = false;  // the further exemption option
    bool chkImportacao = false;
    bool ckComprasNet = false;
    ControleNota ST_Trib_IPI;       // enabled: IPI belongs to the ICMS base
    ControleNota EdtIcmsDevolucao;  // enabled: the rates of a return apply
    CaixaNota EdtSubTotal, EdtTotal, EdtDesconto, EdtvlDesconto, EdtBaseCalculoICMS, EdtValorIcms,
        EdtBaseCalculoISS, EdtValorISS, EdtBaseCalcIcmsSub, EdtIcmsSub, EdtTotalIpi, EdtVlFrete, EdtvlDespAcess,
        EdtvlPIS, EdtvlCOFINS, edtvlII, edtvlIR, edtvlCSL, edtvlINSS;
    QString lblCont, lblQtdItens;
    QStringList EdtObs1;  // "DADOS ADICIONAIS", one entry per line
    QString EdtEspecieNota, EdtMarcaNota, EdtQtdNota, EdtNumeroNota;  // transport
    QString EdtVendedor, EdtPedido;  // the seller and order boxes
    QString dsSetor;                 // the sector text compared with "MAT. DE CONSTRUCAO"

    // ---- the window's values ----
    Moeda AliquotaIcms, AliquotaInterna, AliquotaRevenda;
    bool DestinoRevenda = false;
    bool simplesRemessa = false;  // the invoiced order is a plain shipment (given by the caller)
    QString DestacaIcms;
    Moeda ValorDesconto, PercDesconto, TotalProdutos, TotalServicos;
    QString NumeroPedido;
    bool TemParcelas = false;
    Moeda ValorIsento;
    QString NotaReferencia, FornecedorReferencia, FlagEmpresaNota;
    QStringList CuponsNota;  // the coupon numbers the invoice covers
    // The unit's globals.
    QString gUfEmitente;
    Moeda gPercentualDesconto;
    int gQtdItensNota = 0;

    // ---- the item recomputation (branches "O" and "A"; "D" and "H") ----
    // Recomputes every row and the totals, then the observation texts.
    void CalculaImpostosItensOA();
    // The twin for the branches "D" and "H": nothing when EdtTotal is 0
    // (a strict read); column 17, the line totals, EdtSubTotal and the ICMS
    // totals are strict reads too.
    void CalculaImpostosItensDH();
    // Characters 2 to 4, trimmed, as an integer (strict) among the
    // situation codes with substitution.
    static bool CstComSubstituicao(const QString& cst);
    Moeda AliquotaIcmsFrete() const;
    static Moeda AliquotaInterestadual(const QString& ufDestino, const QString& ufOrigem, const QString& cst);
    static bool UfGrupoNorteNordeste(const QString& uf);
    static Moeda AliquotaInternaUf(const QString& uf);
    void CarregaAliquotaIcmsDestino();
    void AjustaCstPisCofins(int natureza, int linha);
    // The customer codes the installation sells to without ICMS ST; the code
    // must be an integer (strict).
    static bool ClienteSemIcmsSt(const QString& codigo);
    void CalculaTotalNota();
    void CalculaTotalComDesconto();
    int ContaItensDigitados();

    // ---- observation texts and lookups ----
    void MontaObservacoesNota();
    void ObservacoesNcm();
    void ObservacoesNotaDH();
    void ObservacaoIsencaoIcms();
    void ObservacoesPartilhaIcms();
    void SubstituiMacroObservacao(const QString& macro, const QString& valor);
    void TotalizaPorCst();
    QString TotalDoCst(const QString& cst) const;
    static QString MemoAdicionalCst(const QString& cst);
    void CarregaComplementoPedido();
    // Sets AliquotaIcms before each row of the D/H computation; may ask
    // whether the recipient buys for resale.
    void DefineAliquotaIcms();
    // The question of DefineAliquotaIcms and what its answer sets.
    void PerguntaTipoDestinatario();
    static Moeda IcmsProprioSubstituicao(const QString& cst, bool revenda, Moeda valor);
    // The destination's share of the interstate difference at the date
    // ("dd/mm/yyyy"); an invalid date throws Erro.
    static Moeda PercentualPartilhaDestino(const QString& data);
    bool PartilhaAplicavel() const;
    static bool ProdutoTemFcp(int cdProduto);
    static int IndicadorIeDestinatario(int cdPessoa);
    static Moeda AliquotaFcpUf(const QString& uf);

    // The tax query for the products given: one statement; the rows by
    // product code. A product with no rate code, group or situation code
    // of the shop's tables is not returned. The GARVEN installation takes
    // the reference from the internal code unless comVarianteGarven is off.
    static QHash<int, ImpostoProduto> carregaImpostos(const QList<int>& codigos,
                                                      bool comVarianteGarven = true);
    // The tax query's row of the product (empty fields and zero rates when
    // the query does not return it); valid during a recomputation.
    const ImpostoProduto& impostoDoProduto(const QString& cdProduto) const;

private:
    struct TotalCst {
        QString cst;
        QString total;
    };

    QString& celula(int linha, int coluna);
    int ultimaLinhaItem() const;  // the last row before the first without a product code
    bool temProduto(int linha) const;
    QList<int> codigosDaGrade() const;
    void contaItensNota(int contador);
    void fechaTotaisNota();  // the total routine and the zeroings after the rows
    void preparaTotais();
    void calculaLinha(int linha, Moeda& somaIcmsFrete, Moeda& somaIcmsDespesas);
    void calculaIcmsLinha(int linha);
    void suprimeIcmsLinha(int linha);  // the situation codes and regimes without ICMS
    void somaIssLinha(Moeda totalLinha, const ImpostoProduto& imposto);
    void valorIcmsLinha(int linha);
    void recalculaIcmsDevolucao(int linha);
    void calculaSubstituicao(int linha);
    void zeraPisCofins(int linha, const QString& codigo);
    void somaNaCaixa(CaixaNota& caixa, Moeda valor);
    bool clienteEh(const char* cliente) const;  // gFlagEmpresa upper-cased
    bool dentroDoEstado() const;                // the recipient in the store's state
    Moeda creditoSimplesNacional() const;
    static QHash<int, bool> produtosComFcp(const QList<int>& codigos);
    static Moeda icmsRevenda(const QString& uf);
    static QStringList codigosSituacao();  // the codes of CodigoST

    // The steps of CalculaImpostosItensDH (CalculoItensNotaDHLinhas.cpp).
    void calculaLinhaDH(int linha);
    void icmsAgricolaDH(int linha, const ImpostoProduto& imposto);
    void icmsCst20Ou40DH(int linha, const ImpostoProduto& imposto);
    void icmsForaDoEstadoDH(int linha, const ImpostoProduto& imposto);
    void icmsDentroDoEstadoDH(int linha, const ImpostoProduto& imposto);
    void ajustesLinhaDH(int linha);
    void substituicaoDH(int linha);
    void somaLinhaDH(int linha, const ImpostoProduto& imposto);
    Moeda baseDescontoDH(int linha);   // the base by column 79
    void reduzBaseDH(int linha);       // the reduction of column 16
    void isentaLinhaDH(int linha);     // base and rate "0,00", origin + "40" unless CST "60"
    void seringaDH(int linha);
    void valorIcmsDH(int linha);       // base × rate / 100
    void devolucaoDH(int linha);       // the rates of a return
    bool precoDeReferenciaDH(int linha);  // VOSKEM and BALSERIN rows priced from column 17
    bool clienteBalserinCobertoDH(int linha);
    void somaEstritaNaCaixa(CaixaNota& caixa, Moeda valor);

    QHash<int, ImpostoProduto> m_impostos;
    QList<TotalCst> m_totaisCst;
};
