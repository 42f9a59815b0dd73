/*
 * Gives callers the store's configuration one value at a time, asking TDAOLoja on each call and
 * keeping nothing here. The company's flag and name are turned to capitals on the way, and the
 * label flag comes from the workstation's ini file instead of the database. The last part searches
 * supplier and product lists the caller has already loaded: the code text is read as a number
 * once, then compared with the elements from the front. Objects found still belong to the list, so
 * it must outlive the pointers handed out.
 */
#include "domain/NEGLoja.h"
#include "platform/Erros.h"
#include "core/ArquivosEstacao.h"

// Capitals let callers compare with a fixed literal, as TNEGFuncionario::getFuncionarios does:
// "Trincalho" in the row matches "TRINCALHO" too.
QString TNEGLoja::getFlagEmpresaConfiguracao() { return TDAOLoja::getFlagEmpresaConfiguracao().toUpper(); }
QString TNEGLoja::getNomeEmpresaConfiguracao() { return TDAOLoja::getNomeEmpresaConfiguracao().toUpper(); }
QString TNEGLoja::getRazaoSocialConfiguracao() { return TDAOLoja::getRazaoSocialConfiguracao(); }
QString TNEGLoja::getCongiguracaoCNPJ() { return TDAOLoja::getCongiguracaoCNPJ(); }
QString TNEGLoja::getConfiguracaoIE() { return TDAOLoja::getConfiguracaoIE(); }
QString TNEGLoja::getConfiguracaoIM() { return TDAOLoja::getConfiguracaoIM(); }
QString TNEGLoja::getUF() { return TDAOLoja::getUF(); }
QString TNEGLoja::getEnderecoEmpresaConfiguracao() { return TDAOLoja::getEnderecoEmpresaConfiguracao(); }
QString TNEGLoja::getComplementoEnderecoEmpresaConfiguracao() { return TDAOLoja::getComplementoEnderecoEmpresaConfiguracao(); }
QString TNEGLoja::getConfiguracaoEnderecoEmail() { return TDAOLoja::getConfiguracaoEnderecoEmail(); }
// Text, not a bool: the caller has to compare it.
QString TNEGLoja::getEnviaEmailConfiguracao() { return TDAOLoja::getEnviaEmailConfiguracao(); }
QString TNEGLoja::getSenhaEmailConfiguracao() { return TDAOLoja::getSenhaEmailConfiguracao(); }
QString TNEGLoja::getConfiguracaotipoAtividade() { return TDAOLoja::getConfiguracaotipoAtividade(); }
QString TNEGLoja::getConfiguracaoRamoAtividade() { return TDAOLoja::getConfiguracaoRamoAtividade(); }
QString TNEGLoja::getConfiguracaoRegimeTributario() { return TDAOLoja::getConfiguracaoRegimeTributario(); }
QString TNEGLoja::getConfiguracaotipoCampoDanf() { return TDAOLoja::getConfiguracaotipoCampoDanf(); }
QString TNEGLoja::getConfiguracaoOtimizaBusca() { return TDAOLoja::getConfiguracaoOtimizaBusca(); }
QString TNEGLoja::getDsPrazoOrcamentoConfiguracao() { return TDAOLoja::getDsPrazoOrcamentoConfiguracao(); }
QString TNEGLoja::getMensagemPromocionalConfiguracao() { return TDAOLoja::getMensagemPromocionalConfiguracao(); }
QString TNEGLoja::getConfiguracaoObsServicoOs() { return TDAOLoja::getConfiguracaoObsServicoOs(); }
int TNEGLoja::getConfiguracaoCdServico() { return TDAOLoja::getConfiguracaoCdServico(); }
int TNEGLoja::getConfiguracaoCasasDecimaisPreco() { return TDAOLoja::getConfiguracaoCasasDecimaisPreco(); }
int TNEGLoja::getConfiguracaoVCasasPreco() { return TDAOLoja::getConfiguracaoVCasasPreco(); }
int TNEGLoja::getConfiguracaoCasasDecimaisQuantidade() { return TDAOLoja::getConfiguracaoCasasDecimaisQuantidade(); }
int TNEGLoja::getConfiguracaoAmbienteNFe() { return TDAOLoja::getConfiguracaoAmbienteNFe(); }
int TNEGLoja::getConfiguracaoNrGarantiaPecas() { return TDAOLoja::getConfiguracaoNrGarantiaPecas(); }
int TNEGLoja::getConfiguracaoNrGarantiaServicos() { return TDAOLoja::getConfiguracaoNrGarantiaServicos(); }
// Here and in the next reader the name differs from TDAOLoja's (nrRetorno and NrRetorno, Quantide
// and Quantidade), so a search for one misses the other.
int TNEGLoja::getConfiguracaonrRetornoLigacao() { return TDAOLoja::getConfiguracaoNrRetornoLigacao(); }
int TNEGLoja::getConfiguracaoQuantideDiasParaCobranca() { return TDAOLoja::getConfiguracaoQuantidadeDiasParaCobranca(); }
int TNEGLoja::getConfiguracaoOrdemImpressaoPreVenda() { return TDAOLoja::getConfiguracaoOrdemImpressaoPreVenda(); }
// A double, whereas a customer's own limit from TNEGCliente::getLimiteCredito is a Moeda; convert
// before comparing them.
double TNEGLoja::getConfiguracaoNrLimiteCredito() { return TDAOLoja::getConfiguracaoNrLimiteCredito(); }
double TNEGLoja::getVersaoBanco() { return TDAOLoja::getVersaoBanco(); }
double TNEGLoja::getConfiguracaoAliqIcmsSimples() { return TDAOLoja::getConfiguracaoAliqIcmsSimples(); }
// Rates share the Moeda type with amounts, so 2.5 is held exactly, as 25000 ten-thousandths.
Moeda TNEGLoja::getConfiguracaoAliqCreditoSimples() { return TDAOLoja::getConfiguracaoAliqCreditoSimples(); }
Moeda TNEGLoja::getConfiguracaoCustoFixo() { return TDAOLoja::getConfiguracaoCustoFixo(); }
Moeda TNEGLoja::getConfiguracaoImpostosFederais() { return TDAOLoja::getConfiguracaoImpostosFederais(); }
Moeda TNEGLoja::getConfiguracaoDescontoMaximoPermitido() { return TDAOLoja::getConfiguracaoDescontoMaximoPermitido(); }
bool TNEGLoja::getConfiguracaoCobrarServico() { return TDAOLoja::getConfiguracaoCobrarServico(); }
bool TNEGLoja::getConfiguracaoExibirPrecoTotalComandaCozinha() { return TDAOLoja::getConfiguracaoExibirPrecoTotalComandaCozinha(); }
bool TNEGLoja::getConfiguracaoUsaOutroEnderecoEntrega() { return TDAOLoja::getConfiguracaoUsaOutroEnderecoEntrega(); }
bool TNEGLoja::getConfiguracaoPerguntarSeEntregaBalcao() { return TDAOLoja::getConfiguracaoPerguntarSeEntregaBalcao(); }
// Also decides what TNEGEndereco::ValidaCamposEndereco requires: the neighbourhood's code when
// true, its name when false.
bool TNEGLoja::getConfiguracaoUsaVeskDelivery() { return TDAOLoja::getConfiguracaoUsaVeskDelivery(); }
bool TNEGLoja::getConfiguracaoExibirComanda() { return TDAOLoja::getConfiguracaoExibirComanda(); }
bool TNEGLoja::getUsarLoteConfiguracao() { return TDAOLoja::getUsarLoteConfiguracao(); }
bool TNEGLoja::getConfiguracaoHabilitarLoteValidade() { return TDAOLoja::getConfiguracaoHabilitarLoteValidade(); }
bool TNEGLoja::getInformarRemarcacaoConfiguracao() { return TDAOLoja::getInformarRemarcacaoConfiguracao(); }
bool TNEGLoja::RemarcarPrecosAutomaticamente() { return TDAOLoja::RemarcarPrecosAutomaticamente(); }
bool TNEGLoja::getBloquearVendaAbaixoDoCustoFinal() { return TDAOLoja::getBloquearVendaAbaixoDoCustoFinal(); }
bool TNEGLoja::getConfiguracaoDescontoAutomaticoPorCliente() { return TDAOLoja::getConfiguracaoDescontoAutomaticoPorCliente(); }
bool TNEGLoja::getConfiguracaoLimitarDescontoFornecedor() { return TDAOLoja::getConfiguracaoLimitarDescontoFornecedor(); }
bool TNEGLoja::getConfiguracaoBloquearDescontoAtacado() { return TDAOLoja::getConfiguracaoBloquearDescontoAtacado(); }
bool TNEGLoja::getConfiguracaoInserirMesmoProdutoPrevenda() { return TDAOLoja::getConfiguracaoInserirMesmoProdutoPrevenda(); }
bool TNEGLoja::getConfiguracaoIsLivraria() { return TDAOLoja::getConfiguracaoIsLivraria(); }
bool TNEGLoja::getConfiguracaoTestarFinanceiroNaConfirmacaoPrevenda() { return TDAOLoja::getConfiguracaoTestarFinanceiroNaConfirmacaoPrevenda(); }
bool TNEGLoja::getExibirQuantidadesReservadasPreVenda() { return TDAOLoja::getExibirQuantidadesReservadasPreVenda(); }
bool TNEGLoja::getConfiguracaoBloqueiaPrevenda() { return TDAOLoja::getConfiguracaoBloqueiaPrevenda(); }
bool TNEGLoja::getConfiguracaodanfeDuasLinhas() { return TDAOLoja::getConfiguracaodanfeDuasLinhas(); }
bool TNEGLoja::getValidarEstoqueZeradoOS() { return TDAOLoja::getValidarEstoqueZeradoOS(); }
bool TNEGLoja::CortarPapel40ColunasPreVenda() { return TDAOLoja::CortarPapel40ColunasPreVenda(); }
bool TNEGLoja::ImprimirComprovantePreVendaDetalhado() { return TDAOLoja::ImprimirComprovantePreVendaDetalhado(); }
bool TNEGLoja::getConfiguracaoTestarSeClienteEmDia() { return TDAOLoja::getConfiguracaoTestarSeClienteEmDia(); }
bool TNEGLoja::getConfiguracaoTestarSeClientePossuiChequeDevolvido() { return TDAOLoja::getConfiguracaoTestarSeClientePossuiChequeDevolvido(); }
bool TNEGLoja::getConfiguracaoDestacarItensOcupadosPreVenda() { return TDAOLoja::getConfiguracaoDestacarItensOcupadosPreVenda(); }
bool TNEGLoja::getConfiguracaoVenderComEstoqueNegativo() { return TDAOLoja::getConfiguracaoVenderComEstoqueNegativo(); }
bool TNEGLoja::getdsOcultaReferenciaConfiguracao() { return TDAOLoja::getdsOcultaReferenciaConfiguracao(); }
bool TNEGLoja::getConfiguracaoSelecionarCFOPPrevenda() { return TDAOLoja::getConfiguracaoSelecionarCFOPPrevenda(); }
bool TNEGLoja::getConfiguracaoAlterarClienteNaPrevenda() { return TDAOLoja::getConfiguracaoAlterarClienteNaPrevenda(); }
bool TNEGLoja::SelecionarFormaPagamentoPrevenda() { return TDAOLoja::SelecionarFormaPagamentoPrevenda(); }
bool TNEGLoja::getConfiguracaoTestarFinanceiroNaPrevenda() { return TDAOLoja::getConfiguracaoTestarFinanceiroNaPrevenda(); }
bool TNEGLoja::getImprimirRequisicao40ColunasConfiguracao(bool& perguntar) { return TDAOLoja::getImprimirRequisicao40ColunasConfiguracao(perguntar); }
// The caller owns the address. It does not go through TNEGEndereco's cleaning here.
std::unique_ptr<TEndereco> TNEGLoja::getConfiguracaoEndereco() { return TDAOLoja::getConfiguracaoEndereco(); }

// Kept per workstation, so two workstations of one store can give different values.
QString TNEGLoja::getConfiguracaoFlagEtiqueta() { return LeIni(QStringLiteral("ETIQUETA"), QStringLiteral("Flag"), QString()); }

namespace {

// cod as a whole number, the way the list searches read it.
int codigoDaLista(const QString& cod)
{
    bool ok = false;
    // The whole text must be a number that fits an int: " 12 " and "012" give 12, while "", "12a",
    // "1.5" and "3000000000" leave ok false.
    const int n = cod.trimmed().toInt(&ok);
    // A failed toInt returns 0, so without this test a mistyped code would search for code 0.
    if (!ok) throw Erro(QStringLiteral("'%1' não é um número inteiro válido.").arg(cod));
    return n;
}

}  // namespace

// Unlike the overload taking only cod, which hands over a supplier in a unique_ptr, this one lends
// a pointer to a list element. It goes stale when the list is changed or destroyed, so do not pass
// a temporary list.
const Fornecedor::TFornecedor* TNEGLoja::getFornecedor(const QList<Fornecedor::TFornecedor>& listaFornecedores,
                                                       const QString& cod)
{
    // Tested before cod is read: an empty list answers nullptr even for "abc", which would
    // otherwise raise Erro.
    if (listaFornecedores.isEmpty()) return nullptr;
    const int codigo = codigoDaLista(cod);
    // The loop must go by reference, since the address of a copy would be dead after the return.
    // With duplicate codes the first element wins.
    for (const auto& f : listaFornecedores)
        if (f.codigo == codigo) return &f;
    return nullptr;
}

// Uses the index search, so empty lists, bad codes and duplicates are treated alike. Changes made
// through the pointer show in the list, whose smart pointer still owns the product; callers must
// not delete it.
TDOMProduto* TNEGLoja::getProduto(const TDAOLoja::ListaProdutos& listaProdutos, const QString& cod)
{
    const int i = getIndiceListaProdutos(listaProdutos, cod);
    // Index 0 is a valid hit, so the test is for below 0. It must precede the conversion: -1 as
    // size_t is a huge index, and at() would throw.
    return i < 0 ? nullptr : listaProdutos.at(size_t(i)).get();
}

// The position fits the list as it is now; inserting or removing products can make it stale.
int TNEGLoja::getIndiceListaProdutos(const TDAOLoja::ListaProdutos& listaProdutos, const QString& cod)
{
    if (listaProdutos.empty()) return -1;
    const int codigo = codigoDaLista(cod);
    // With codes 7, 12, 12 and cod "12" the answer is 1. The entries are dereferenced unchecked,
    // so the list must hold no null pointers.
    for (size_t i = 0; i < listaProdutos.size(); ++i)
        if (listaProdutos[i]->cdProduto == codigo) return int(i);
    // An absent code is an ordinary answer, not an error; only text that is no valid number raises
    // one.
    return -1;
}
