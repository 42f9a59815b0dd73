#pragma once
#include "domain/DAOLoja.h"
#include "domain/DOMEndereco.h"
#include "platform/Moeda.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class Consulta;
class TformAguarde;

// The store-wide facade callers use for the configuration row: each reader
// forwards to TDAOLoja's reader of the same name. The company's flag and
// name come back upper-cased. It also carries the server clock, the audit
// writer and a few utilities that need no database of their own.
class TNEGLoja {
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
    // key Flag of section ETIQUETA in the workstation's "Corvane.ini"; empty when absent
    static QString getConfiguracaoFlagEtiqueta();

    // numbers
    static int getConfiguracaoCdServico();
    static int getConfiguracaoCasasDecimaisPreco();
    static int getConfiguracaoVCasasPreco();
    static int getConfiguracaoCasasDecimaisQuantidade();
    static int getConfiguracaoAmbienteNFe();
    static int getConfiguracaoNrGarantiaPecas();
    static int getConfiguracaoNrGarantiaServicos();
    static int getConfiguracaonrRetornoLigacao();
    static int getConfiguracaoQuantideDiasParaCobranca();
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

    // ---- server clock and audit trail: forwarded to TDAOLoja ----
    static QString vHora_banco() { return TDAOLoja::vHora_banco(); }
    static QString vdata_banco() { return TDAOLoja::vdata_banco(); }
    static QString vData_Hora_banco() { return TDAOLoja::vData_Hora_banco(); }
    static void SalvaLogEventos(const QString& dsEvento, const QString& dsLancamento, const QString& dsDocumento,
                                double vlvalor, int cdUsuario, const QString& cdOpcao)
    {
        TDAOLoja::SalvaLogEventos(dsEvento, dsLancamento, dsDocumento, vlvalor, cdUsuario, cdOpcao);
    }

    // ---- utilities (NEGLojaUtilitarios.cpp, NEGLojaPlanilha.cpp) ----
    // The wait window around a long task on the main thread, as a pair:
    // criarFormAguarde shows a new one, without owner and not modal (a
    // window still open from before is closed first); destruirFormAguarde
    // closes and frees it, and does nothing when none is open.
    static void criarFormAguarde();
    static void destruirFormAguarde();
    static TformAguarde* formAguarde();  // the open one; nullptr when none

    // The display mask for that many decimals: "0.0" to "0.00000000" for 1
    // and 3 to 8, nine decimals for 9 and 10, "0.00" for anything else.
    static QString displayFormat(int qtdCadasDecimais);

    // Writes the rows of Qry (run, and not read past its first row if it
    // only moves forward; it stays the caller's, read to its end) to
    // "<title>.xlsx" in a new temporary folder and opens it with the
    // desktop's program for spreadsheets. On sheet row 1 on: with
    // exibirCabecalhoDadosDaEmpresa the store's name, tax numbers, address
    // and "Filtros: " + filtros; with exibirNomeDosCampos the field names;
    // then one row per query row. Money columns are numbers shown "0.00",
    // other decimals "0.000", integers "0", everything else text. Raises
    // Erro naming the file when it cannot be written (nothing is opened
    // then) or when no program opened it.
    static void ExportarQueryParaExcel(Consulta& Qry, bool exibirNomeDosCampos, const QString& tituloDaPlanilhaGerada,
                                       bool exibirCabecalhoDadosDaEmpresa, const QString& filtros);
    // The file handling of that export around a workbook of the caller's:
    // grava(arquivo) writes "<titulo>.xlsx" in a new temporary folder (an
    // error there removes the folder and reaches the caller), and the file
    // is opened as above, with the same errors.
    static void GravarEAbrirPlanilha(const QString& titulo, const std::function<void(const QString& arquivo)>& grava);
    // What opens the written file; false when it could not. The desktop's
    // program by default; tests put their own here, an empty one restores it.
    using AbridorPlanilha = std::function<bool(const QString& arquivo)>;
    static void defineAbridorPlanilha(AbridorPlanilha abridor);

    // The trimmed text with largura / 2 - length / 2 blanks on each side
    // (none when that is not positive): an odd-length text in an even width
    // comes out one character wider than largura.
    static QString Centralizar(const QString& texto, int largura);
    // Consecutive pieces of tamanhoLinha characters, the last holding the
    // rest; an empty text gives an empty list. tamanhoLinha below 1 is a
    // programming error: Erro.
    static QStringList converterStringToList(const QString& texto, int tamanhoLinha);
    // The coluna-th field of texto split at the one-character delimiter,
    // trimmed (PegaCampo).
    static QString copy_campo(const QString& texto, const QString& caracter_delimitador, int coluna);
    // Whether the ICMS tax-situation code, less its origin digit, is 60 or
    // 500 (a code that is not a number counts as 0).
    static bool isCstRetencaoIcms(const QString& cstIcms);

    // ---- store lookups and lists: forwarded to TDAOLoja ----
    static ListaClientes getClientes(bool apenasAtivos) { return TDAOLoja::getClientes(apenasAtivos); }
    static QList<Fornecedor::TFornecedor> getFornecedores(bool apenasAtivos, bool inserir_credores)
    {
        return TDAOLoja::getFornecedores(apenasAtivos, inserir_credores);
    }
    static QList<Fabricante::TFabricante> getFabricantes(bool apenasAtivos) { return TDAOLoja::getFabricantes(apenasAtivos); }
    static TDAOLoja::ListaProdutos getProdutos(int codigoGrupo, int codigoSubGrupo, int codigoFornecedor,
                                               bool apenasProdutosAtivos, bool apenasProdutosComLotes)
    {
        return TDAOLoja::getProdutos(codigoGrupo, codigoSubGrupo, codigoFornecedor, apenasProdutosAtivos,
                                     apenasProdutosComLotes);
    }
    static TDAOLoja::ListaProdutos getProdutosPrevenda() { return TDAOLoja::getProdutosPrevenda(); }
    static std::unique_ptr<Fornecedor::TFornecedor> getFornecedor(const QString& cod) { return TDAOLoja::getFornecedor(cod); }

    // Searches in a list already loaded; the object found stays the list's.
    // cod is read as a whole number only when the list has elements: on a
    // non-empty list a cod that is not a number raises Erro.
    static const Fornecedor::TFornecedor* getFornecedor(const QList<Fornecedor::TFornecedor>& listaFornecedores,
                                                         const QString& cod);
    static TDOMProduto* getProduto(const TDAOLoja::ListaProdutos& listaProdutos, const QString& cod);
    static int getIndiceListaProdutos(const TDAOLoja::ListaProdutos& listaProdutos, const QString& cod);  // -1 when none
    static ListaFuncionarios getFuncionarios(bool apenasVendedores) { return TDAOLoja::getFuncionarios(apenasVendedores); }
    static QList<TGrupo> getGrupos() { return TDAOLoja::getGrupos(); }
    static QList<TSubgrupo> getSubgrupos(int codigoGrupo) { return TDAOLoja::getSubgrupos(codigoGrupo); }
    static QStringList getPrateleiras() { return TDAOLoja::getPrateleiras(); }
    // upper-cased here; "" when no row
    static QString getNomePessoa(int codigo) { return TDAOLoja::getNomePessoa(codigo).toUpper(); }
    static QString getSerPessoa(int cdPessoa) { return TDAOLoja::getSerPessoa(cdPessoa); }
    static bool getOsFechada(int numero) { return TDAOLoja::getOsFechada(numero); }
    static bool existeOS(int codigoCliente) { return TDAOLoja::existeOS(codigoCliente); }
    static QString getChaveAcessoNotaEntrada(const QString& lancto, int cdPessoa)
    {
        return TDAOLoja::getChaveAcessoNotaEntrada(lancto, cdPessoa);
    }
    static bool codigoMunicipioValido(const QString& codigoMunicipio) { return TDAOLoja::codigoMunicipioValido(codigoMunicipio); }
    static bool getAlterarEstoque(const QString& CFOP) { return TDAOLoja::getAlterarEstoque(CFOP); }
    static int getMaxSequencialLivros() { return TDAOLoja::getMaxSequencialLivros(); }
    static bool isProdutoQueZeraIcmsCredito(const QString& codigoProduto)
    {
        return TDAOLoja::isProdutoQueZeraIcmsCredito(codigoProduto);
    }
    static bool isNumeroPedidoUtilizado(const QString& lancto) { return TDAOLoja::isNumeroPedidoUtilizado(lancto); }
    static void EstornaQtdChegouPedidoCompra(const QString& dsLancamento) { TDAOLoja::EstornaQtdChegouPedidoCompra(dsLancamento); }

    // ---- report queries and re-markings: forwarded to TDAOLoja, where each is described ----
    using QueryRelatorio = TDAOLoja::QueryRelatorio;
    static QueryRelatorio getQueryEstoquePeriodo(int codigoFornecedor, int codigoFabricante, int codigoGrupo,
                                                 int codigoSubGrupo, const QString& tipoDoItem,
                                                 const QString& AgruparPor, const QString& empresa, bool inativos,
                                                 bool semEstoque, int ValorBase, int tpQtd)
    {
        return TDAOLoja::getQueryEstoquePeriodo(codigoFornecedor, codigoFabricante, codigoGrupo, codigoSubGrupo,
                                                tipoDoItem, AgruparPor, empresa, inativos, semEstoque, ValorBase, tpQtd);
    }
    static QueryRelatorio getQueryGiroEstoque(int Agrupar, int giroMin, int giroIdeal, int giroMax, int codigoGrupo,
                                              int codigoFabricante, int Filtro)
    {
        return TDAOLoja::getQueryGiroEstoque(Agrupar, giroMin, giroIdeal, giroMax, codigoGrupo, codigoFabricante, Filtro);
    }
    static QueryRelatorio getQueryPosicaoEstoque(int codigoFornecedor, int codigoGrupo, int codigoSubgrupo,
                                                 bool apenasProdAtivos, int codigoProduto, const QString& prateleira)
    {
        return TDAOLoja::getQueryPosicaoEstoque(codigoFornecedor, codigoGrupo, codigoSubgrupo, apenasProdAtivos,
                                                codigoProduto, prateleira);
    }
    static QueryRelatorio getQueryComparativoEstoque(int Opcao, int codigoFornecedor, int codigoGrupo,
                                                     int codigoSubgrupo, int codigoFabricante)
    {
        return TDAOLoja::getQueryComparativoEstoque(Opcao, codigoFornecedor, codigoGrupo, codigoSubgrupo,
                                                    codigoFabricante);
    }
    static QString getRelatorioLotesValidades(int codigoProduto, int codigoFabricante, int codigoGrupo,
                                              bool filtarPorDataValidade)
    {
        return TDAOLoja::getRelatorioLotesValidades(codigoProduto, codigoFabricante, codigoGrupo, filtarPorDataValidade);
    }
    static QueryRelatorio getQueryProdutosARemarcar(int codigoGrupo, int codigoFabricante, int codigoFornecedor,
                                                    const QString& lancamento, const QString& prateleira)
    {
        return TDAOLoja::getQueryProdutosARemarcar(codigoGrupo, codigoFabricante, codigoFornecedor, lancamento,
                                                   prateleira);
    }
    static TRemarcacao getRemarcacao(int codigo) { return TDAOLoja::getRemarcacao(codigo); }
    static std::vector<TRemarcacao> getRemarcacoes(const QDateTime& dataInicio, const QDateTime& dataFim,
                                                   int codigoFornecedor, int codigoFabricante, int codigoGrupo,
                                                   const QString& prateleira, int cdRemarcacao)
    {
        return TDAOLoja::getRemarcacoes(dataInicio, dataFim, codigoFornecedor, codigoFabricante, codigoGrupo,
                                        prateleira, cdRemarcacao);
    }
    static QueryRelatorio getQueryRemarcacaoPrecos(const QList<int>& Remarcacao, const QList<int>& Itens)
    {
        return TDAOLoja::getQueryRemarcacaoPrecos(Remarcacao, Itens);
    }
    static QueryRelatorio getQueryComparativoVendaPeriodo(int codigoFornecedor, int codigoGrupo, int codigoSubgrupo,
                                                          bool apenasProdAtivos, const QDate& inicioPeriodo1,
                                                          const QDate& fimPeriodo1, const QDate& inicioPeriodo2,
                                                          const QDate& fimPeriodo2)
    {
        return TDAOLoja::getQueryComparativoVendaPeriodo(codigoFornecedor, codigoGrupo, codigoSubgrupo,
                                                         apenasProdAtivos, inicioPeriodo1, fimPeriodo1,
                                                         inicioPeriodo2, fimPeriodo2);
    }
    static QueryRelatorio getQueryMargemTeoricaMargemReal(int codigoFornecedor, int codigoGrupo, int codigoSubgrupo,
                                                          bool apenasProdAtivos, int codigoProduto,
                                                          int indiceDiferenca)
    {
        return TDAOLoja::getQueryMargemTeoricaMargemReal(codigoFornecedor, codigoGrupo, codigoSubgrupo,
                                                         apenasProdAtivos, codigoProduto, indiceDiferenca);
    }
    static QueryRelatorio getQueryMediaDeVendaMensalUltimos3Meses(int codigoFornecedor, int codigoGrupo,
                                                                  int codigoSubgrupo, bool apenasProdAtivos,
                                                                  int codigoProduto, double pecentSujCompra)
    {
        return TDAOLoja::getQueryMediaDeVendaMensalUltimos3Meses(codigoFornecedor, codigoGrupo, codigoSubgrupo,
                                                                 apenasProdAtivos, codigoProduto, pecentSujCompra);
    }
    static QueryRelatorio getQueryRelatorioICMSDetalhado(int tipo, const QString& CFOP, const QDate& dtIni,
                                                         const QDate& dtFim)
    {
        return TDAOLoja::getQueryRelatorioICMSDetalhado(tipo, CFOP, dtIni, dtFim);
    }
    static QueryRelatorio getQueryRelatorioVendasDeDistribuidor(int codigoFornecedor, int codigoFabricante,
                                                                const QDate& inicioPeriodo, const QDate& fimPeriodo)
    {
        return TDAOLoja::getQueryRelatorioVendasDeDistribuidor(codigoFornecedor, codigoFabricante, inicioPeriodo,
                                                               fimPeriodo);
    }
    static QueryRelatorio getQueryConferencia(int cdPessoa, const QString& dsLancamento, const QString& dsStatus)
    {
        return TDAOLoja::getQueryConferencia(cdPessoa, dsLancamento, dsStatus);
    }

    // ---- the older pre-sale receipt (NEGLojaComprovante.cpp) ----
    // TDAOLoja::getPrevenda: nothing when the document has no line left.
    static std::unique_ptr<TPrevenda> getPrevenda(int numeroPrevenda);
    // Σ net price × quantity at four decimals, less the document's discount
    // percentage, at four decimals.
    static Moeda getTotalLiquido(const TPrevenda& prevenda);
    // The 41-column receipt of a pre-sale or quote, one line per entry.
    // Raises Erro "Pré-venda ou orçamento não encontrado." when the
    // document has no line left.
    static QStringList getComprovantePrevenda(int numeroPrevenda, bool reimpressao, bool exibirFormaPagamento);
};
