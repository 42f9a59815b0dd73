#pragma once
#include "domain/DAOFuncionario.h"
#include "domain/DOMCliente.h"
#include "domain/DOMEndereco.h"
#include "domain/DOMRemarcacao.h"
#include "domain/DOMTransportador.h"
#include "domain/Fabricante.h"
#include "domain/Fornecedor.h"
#include "domain/Grupo.h"
#include "domain/Produto.h"
#include "domain/Subgrupo.h"
#include "platform/Consulta.h"
#include "platform/Moeda.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class TPrevenda;

// Store-wide answers read from the one-row configuration table. Nothing is
// cached: each call asks the database again, so a change made in the
// configuration window is seen at once. With no row (or a NULL column) a text
// reads "", a number 0 and a switch false. Database failures propagate.
class TDAOLoja {
public:
    // text
    static QString getFlagEmpresaConfiguracao();
    static QString getNomeEmpresaConfiguracao();  // upper-cased by the statement
    static QString getRazaoSocialConfiguracao();
    static QString getCongiguracaoCNPJ();
    static QString getConfiguracaoIE();
    static QString getConfiguracaoIM();
    static QString getUF();
    static QString getEnderecoEmpresaConfiguracao();
    // number|neighbourhood|city|state|phone; empty parts keep their
    // separators; "" when there is no row
    static QString getComplementoEnderecoEmpresaConfiguracao();
    static QString getConfiguracaoEnderecoEmail();
    static QString getEnviaEmailConfiguracao();
    static QString getSenhaEmailConfiguracao();
    static QString getConfiguracaotipoAtividade();
    static QString getConfiguracaoRamoAtividade();
    static QString getConfiguracaoRegimeTributario();
    static QString getConfiguracaotipoCampoDanf();
    static QString getConfiguracaoOtimizaBusca();
    static QString getDsPrazoOrcamentoConfiguracao();
    static QString getMensagemPromocionalConfiguracao();
    static QString getConfiguracaoObsServicoOs();

    // numbers
    static int getConfiguracaoCdServico();
    static int getConfiguracaoCasasDecimaisPreco();
    static int getConfiguracaoVCasasPreco();
    static int getConfiguracaoCasasDecimaisQuantidade();
    static int getConfiguracaoAmbienteNFe();
    static int getConfiguracaoNrGarantiaPecas();
    static int getConfiguracaoNrGarantiaServicos();
    static int getConfiguracaoNrRetornoLigacao();
    static int getConfiguracaoQuantidadeDiasParaCobranca();
    static int getConfiguracaoOrdemImpressaoPreVenda();
    static double getConfiguracaoNrLimiteCredito();
    static double getVersaoBanco();
    static double getConfiguracaoAliqIcmsSimples();
    static Moeda getConfiguracaoAliqCreditoSimples();
    static Moeda getConfiguracaoCustoFixo();
    static Moeda getConfiguracaoImpostosFederais();
    static Moeda getConfiguracaoDescontoMaximoPermitido();

    // bit switches
    static bool getConfiguracaoCobrarServico();
    static bool getConfiguracaoExibirPrecoTotalComandaCozinha();
    static bool getConfiguracaoUsaOutroEnderecoEntrega();
    static bool getConfiguracaoPerguntarSeEntregaBalcao();
    static bool getConfiguracaoUsaVeskDelivery();
    static bool getConfiguracaoExibirComanda();
    static bool getUsarLoteConfiguracao();
    static bool getConfiguracaoHabilitarLoteValidade();
    static bool getInformarRemarcacaoConfiguracao();
    static bool RemarcarPrecosAutomaticamente();
    static bool getBloquearVendaAbaixoDoCustoFinal();
    static bool getConfiguracaoDescontoAutomaticoPorCliente();
    static bool getConfiguracaoLimitarDescontoFornecedor();
    static bool getConfiguracaoBloquearDescontoAtacado();
    static bool getConfiguracaoInserirMesmoProdutoPrevenda();
    static bool getConfiguracaoIsLivraria();
    static bool getConfiguracaoTestarFinanceiroNaConfirmacaoPrevenda();
    static bool getExibirQuantidadesReservadasPreVenda();
    static bool getConfiguracaoBloqueiaPrevenda();
    static bool getConfiguracaodanfeDuasLinhas();
    static bool getValidarEstoqueZeradoOS();
    static bool CortarPapel40ColunasPreVenda();
    static bool ImprimirComprovantePreVendaDetalhado();

    // letter switches: true only for exactly "S" (upper case)
    static bool getConfiguracaoTestarSeClienteEmDia();
    static bool getConfiguracaoTestarSeClientePossuiChequeDevolvido();
    static bool getConfiguracaoDestacarItensOcupadosPreVenda();
    // true means sales may leave stock negative
    static bool getConfiguracaoVenderComEstoqueNegativo();
    static bool getdsOcultaReferenciaConfiguracao();
    static bool getConfiguracaoSelecionarCFOPPrevenda();
    static bool getConfiguracaoAlterarClienteNaPrevenda();
    static bool SelecionarFormaPagamentoPrevenda();
    // true only for the digit "1"
    static bool getConfiguracaoTestarFinanceiroNaPrevenda();

    // NULL or no row: perguntar = true and false returned, so the caller asks
    // the user which layout to print.
    static bool getImprimirRequisicao40ColunasConfiguracao(bool& perguntar);

    // The store's address, texts upper-cased (postal code and number as
    // stored); both city codes from Codigo_Municipio, -1 when it is not a
    // number. An empty address when there is no row.
    static std::unique_ptr<TEndereco> getConfiguracaoEndereco();

    // ---- server clock and audit trail ----
    // Each asks the server at the call: the time "hh:mm:ss", the date
    // "dd/MM/yyyy", and both as the workstation writes them,
    // "dd/MM/yyyy hh:mm:ss". Raise ErroBanco when the server cannot answer.
    static QString vHora_banco();
    static QString vdata_banco();
    static QString vData_Hora_banco();
    // One audit row dated with the server's date and time of this moment,
    // inside whatever transaction the caller holds; texts cut to their
    // columns (50, 12, 12). Raises ErroBanco when the insert fails.
    static void SalvaLogEventos(const QString& dsEvento, const QString& dsLancamento, const QString& dsDocumento,
                                double vlvalor, int cdUsuario, const QString& cdOpcao);

    // ---- store lookups and lists (DAOLojaConsultas.cpp, DAOLojaListas.cpp) ----
    // Lists are new, never null, ordered by name unless said otherwise; a
    // row without a name comes first on both engines (NULLS FIRST: SQLite
    // and the older shop database do so by themselves, PostgreSQL would not).
    using ListaProdutos = std::vector<std::unique_ptr<TDOMProduto>>;

    // Persons with a customer row and a non-empty name, code and name only.
    static ListaClientes getClientes(bool apenasAtivos);
    // Persons of kind 'F', with inserir_credores also creditors ('D').
    static QList<Fornecedor::TFornecedor> getFornecedores(bool apenasAtivos, bool inserir_credores);
    // Suppliers whose Fornecedor.dsFlag is 'S'.
    static QList<Fabricante::TFabricante> getFabricantes(bool apenasAtivos);
    // Persons of kind 'P'. Nothing calls it.
    static std::vector<std::unique_ptr<TTransportador>> getTransportadores();
    // Goods for resale (dsTipo_Item '00'), code and name; a filter of 0 or
    // below is not applied. With apenasProdutosComLotes a product comes once
    // per batch that still holds stock.
    static ListaProdutos getProdutos(int codigoGrupo, int codigoSubGrupo, int codigoFornecedor,
                                     bool apenasProdutosAtivos, bool apenasProdutosComLotes);
    // Every product that occurs on some order or pre-sale line, once.
    static ListaProdutos getProdutosPrevenda();
    // The person of kind 'F' with a supplier row; nullptr for an empty code
    // (no query), a code that is not a whole number, or no row.
    static std::unique_ptr<Fornecedor::TFornecedor> getFornecedor(const QString& cod);

    // Active employees ordered by name; with apenasVendedores only those whose
    // job title is VENDEDOR or CAIXA. Code and name only.
    static ListaFuncionarios getFuncionarios(bool apenasVendedores);
    static QList<TGrupo> getGrupos();  // code and name, dsAtivoVESKComanda false
    // A negative group lists every subgroup; 0 and up only that group's.
    static QList<TSubgrupo> getSubgrupos(int codigoGrupo);
    // The shelf names in use, non-empty, in the order the server gives them.
    static QStringList getPrateleiras();

    static QString getNomePessoa(int codigo);  // as stored; "" when no row
    static QString getSerPessoa(int cdPessoa);  // the kind letter; "" when no row
    static bool getOsFechada(int numero);       // the order's dsImpresso is "S"
    static bool existeOS(int codigoCliente);    // an order of the customer linked to an object
    // The access key of the purchase invoice `lancto` from that supplier; "" when none.
    static QString getChaveAcessoNotaEntrada(const QString& lancto, int cdPessoa);
    static bool codigoMunicipioValido(const QString& codigoMunicipio);
    // Whether documents of that fiscal operation code move stock: true when
    // the code is not in CFOP or its flag is NULL.
    static bool getAlterarEstoque(const QString& CFOP);
    // One above the highest nrOrcamentoDia of every order, taken under the
    // order table's code lock: only inside the transaction that stores it.
    static int getMaxSequencialLivros();
    // false when no product (or the code is not a whole number)
    static bool isProdutoQueZeraIcmsCredito(const QString& codigoProduto);
    static bool isNumeroPedidoUtilizado(const QString& lancto);  // a sale document 'F' with that number

    // Gives back to its purchase order what the purchase document
    // `dsLancamento` received and opens the order again. Opens no
    // transaction: the caller runs it inside its own.
    static void EstornaQtdChegouPedidoCompra(const QString& dsLancamento);

    // ---- report queries (DAOLojaEstoquePeriodo.cpp, DAOLojaRelatoriosEstoque.cpp,
    //      DAOLojaRemarcacao.cpp, DAOLojaRelatoriosVendas.cpp, DAOLojaRelatoriosFiscais.cpp) ----
    // Each answers a new query on the main connection, owned by the caller,
    // its statement set and its own values bound. An unopened one leaves the
    // parameters named beside it to the caller, who binds each name once
    // (wherever the statement uses it) and runs it; an opened one has run.
    // Codes filter only when above 0 unless said otherwise. Dates the caller
    // binds are QDate values (a QDateTime counts by its day).
    using QueryRelatorio = std::unique_ptr<Consulta>;

    // Stock and its value over DATAINI..DATAFIM, per product with its group,
    // subgroup and maker (a product without one of them is left out).
    // Unopened: DATAINI, DATAFIM, and CDGRUPO, CDSUBGRUPO, CDFORNECEDOR,
    // CDFABRICANTE when their code is 0 or more (-1 filters nothing),
    // dsTIPO_ITEM unless tipoDoItem is "(Todos)". ValorBase 0 purchase price,
    // 1 average cost, 2 and 3 final retail and wholesale cost, 4 acquisition
    // cost, 5 retail price (always 5 for empresa "KELBRU", any case); tpQtd 0
    // the physical stock, 1 the book stock. inativos and semEstoque are
    // taken and not used: every product, any balance.
    static QueryRelatorio getQueryEstoquePeriodo(int codigoFornecedor, int codigoFabricante, int codigoGrupo,
                                                 int codigoSubGrupo, const QString& tipoDoItem,
                                                 const QString& AgruparPor, const QString& empresa, bool inativos,
                                                 bool semEstoque, int ValorBase, int tpQtd);
    // Turnover of the active products over the giroMin days up to the
    // server's clock, with their maximum and ideal stock for giroMax and
    // giroIdeal days. Unopened, nothing left to bind. codigoGrupo and
    // codigoFabricante filter unless -1. Filtro 1 keeps stock at or below
    // the turnover, 2 at or above the ideal stock. Agrupar 1 orders by
    // group, 2 by supplier, anything else by share of the supplier's stock
    // value alone. giroMin not above 0: Erro, nothing built.
    static QueryRelatorio getQueryGiroEstoque(int Agrupar, int giroMin, int giroIdeal, int giroMax, int codigoGrupo,
                                              int codigoFabricante, int Filtro);
    // The products moved on one day with that day's entries, exits and open
    // orders and their stock now. Unopened: data. An empty prateleira
    // filters nothing.
    static QueryRelatorio getQueryPosicaoEstoque(int codigoFornecedor, int codigoGrupo, int codigoSubgrupo,
                                                 bool apenasProdAtivos, int codigoProduto, const QString& prateleira);
    // Active products against their minimum and maximum stock: Opcao 1 at or
    // below the minimum, 2 at or above the maximum, 3 strictly between them,
    // anything else all. Unopened, nothing left to bind.
    static QueryRelatorio getQueryComparativoEstoque(int Opcao, int codigoFornecedor, int codigoGrupo,
                                                     int codigoSubgrupo, int codigoFabricante);
    // The text of the statement listing the batches of goods for resale
    // that still hold stock, for the caller to run on the main connection
    // after binding, as added: dtInicial and dtFinal (expiry) when
    // filtarPorDataValidade, codigoProduto, codigoFabricante, codigoGrupo.
    static QString getRelatorioLotesValidades(int codigoProduto, int codigoFabricante, int codigoGrupo,
                                              bool filtarPorDataValidade);

    // The active products whose new retail or wholesale price differs from
    // the current one. Opened. A lancamento not blank keeps the products on
    // the lines of that document of the person codigoFornecedor (whatever
    // its value); a prateleira not blank, that shelf.
    static QueryRelatorio getQueryProdutosARemarcar(int codigoGrupo, int codigoFabricante, int codigoFornecedor,
                                                    const QString& lancamento, const QString& prateleira);
    // One re-marking with its lines by line number; code 0 and no lines
    // when there is none. The operator is not read (0).
    static TRemarcacao getRemarcacao(int codigo);
    // The re-markings made from the start of dataInicio's day up to the end
    // of dataFim's, each with its lines (only those of products matching the
    // filters), by number; cdOperador -1 when none. A prateleira not blank
    // compares upper-cased.
    static std::vector<TRemarcacao> getRemarcacoes(const QDateTime& dataInicio, const QDateTime& dataFim,
                                                   int codigoFornecedor, int codigoFabricante, int codigoGrupo,
                                                   const QString& prateleira, int cdRemarcacao);
    // The lines of the given re-markings for the given products, with the
    // operator's name and the weekday's name. Unopened, nothing left to
    // bind; an empty list gives no rows.
    static QueryRelatorio getQueryRemarcacaoPrecos(const QList<int>& Remarcacao, const QList<int>& Itens);

    // Sales of goods for resale in two periods side by side, a product sold
    // in either listed once. Unopened, nothing left to bind.
    static QueryRelatorio getQueryComparativoVendaPeriodo(int codigoFornecedor, int codigoGrupo, int codigoSubgrupo,
                                                          bool apenasProdAtivos, const QDate& inicioPeriodo1,
                                                          const QDate& fimPeriodo1, const QDate& inicioPeriodo2,
                                                          const QDate& fimPeriodo2);
    // The real margin of goods for resale against the theoretical one, with
    // its colour; indiceDiferenca 0 keeps differences above 5 points, 1 from
    // -5 to 5, 2 below -5, anything else all. A product priced 0 has no real
    // margin (NULL). Unopened, nothing left to bind.
    static QueryRelatorio getQueryMargemTeoricaMargemReal(int codigoFornecedor, int codigoGrupo, int codigoSubgrupo,
                                                          bool apenasProdAtivos, int codigoProduto,
                                                          int indiceDiferenca);
    // Monthly sales of the three months before the month of dataBase and of
    // that month, their average (without that month) and a purchase
    // suggestion pecentSujCompra percent above it less the stock. Unopened:
    // dataBase.
    static QueryRelatorio getQueryMediaDeVendaMensalUltimos3Meses(int codigoFornecedor, int codigoGrupo,
                                                                  int codigoSubgrupo, bool apenasProdAtivos,
                                                                  int codigoProduto, double pecentSujCompra);
    // The ICMS of fiscal document lines: tipo 0 purchases and 1 sales, CFOP
    // the kind of document ("0" to "3"); any other pair lists nothing.
    // Unopened: DTINI, DTFIM (tipo 0 and 1), DTINI_1, DTFIM_1 (the others).
    // dtIni and dtFim are not used.
    static QueryRelatorio getQueryRelatorioICMSDetalhado(int tipo, const QString& CFOP, const QDate& dtIni,
                                                         const QDate& dtFim);
    // One row per sale line of the supplier's and maker's products in the
    // period, with the customer's tax number, city and phone. Customers
    // without an address are left out. Opened; no order.
    static QueryRelatorio getQueryRelatorioVendasDeDistribuidor(int codigoFornecedor, int codigoFabricante,
                                                                const QDate& inicioPeriodo, const QDate& fimPeriodo);
    // The lines of one document for checking; dsStatus "D" also asks its
    // status to be "D", anything else leaves it free. Unopened, nothing left
    // to bind.
    static QueryRelatorio getQueryConferencia(int cdPessoa, const QString& dsLancamento, const QString& dsStatus);

    // ---- the older pre-sale receipt's document (DAOLojaPrevenda.cpp) ----
    // The document with the fields that receipt prints, its active lines by
    // shelf and name, each line built without loading its product; nothing
    // when no line is left.
    static std::unique_ptr<TPrevenda> getPrevenda(int numeroPrevenda);

private:
    // A code that callers pass as typed text, read as a whole number
    // (blanks around it allowed); nothing when it is not one. Such a code
    // finds no row without asking the database: PostgreSQL would refuse to
    // compare it with an integer column where SQLite answers no row.
    static std::optional<int> codigoDoTexto(const QString& texto);
};
