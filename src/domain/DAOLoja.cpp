/*
 * Turns columns of the configuration row into typed answers. The one-line configuration getters
 * hand a column name or SQL expression to a converter such as texto, inteiro or letra, which
 * fetches it through valor with one statement per call. A missing row and a NULL column both reach
 * the converter as a null value and end in its default. Getters that need several columns, or must
 * tell NULL from false, work on the query or the raw value themselves. The last functions pass on
 * to the server clock and the event log.
 */
#include "domain/DAOLoja.h"

#include "core/DataModulo.h"
#include "core/LogEventos.h"
#include "core/RelogioServidor.h"
#include "platform/Consulta.h"
#include "platform/Datas.h"

#include <QVariant>

namespace {

// The value of one expression over the configuration row; null when the
// table is empty. The expressions are this file's own literals, never outside
// text.
QVariant valor(const char* expressao)
{
    Consulta q(DModulo->Conexao);
    // The expression is pasted into the statement, as a column name cannot be a bound value. There
    // is no WHERE or ORDER BY: the code counts on the table holding a single row.
    q.sql(QStringLiteral("SELECT %1 AS valor FROM Configuracao").arg(QLatin1String(expressao))).exec();
    return q.next() ? q.valor(0) : QVariant();
}

QString texto(const char* coluna) { return valor(coluna).toString(); }
// Null and text that is not a number both convert to 0, so a caller cannot tell an unset column
// from a stored zero.
int inteiro(const char* coluna) { return valor(coluna).toInt(); }
double real(const char* coluna) { return valor(coluna).toDouble(); }
Moeda moeda(const char* coluna) { return Moeda::deVariant(valor(coluna)); }
bool bit(const char* coluna) { return Consulta::bitDe(valor(coluna)); }
// Exact, case-sensitive comparison: "s" is not "S".
bool letra(const char* coluna, const char* ligado = "S") { return texto(coluna) == QLatin1String(ligado); }

void libera() { TDModulo::LiberarConexao(DModulo->Conexao); }

// The argument is evaluated before the body runs, so by the time the connection is released the
// value has been fetched and the query inside valor is already destroyed. Calling libera() first
// would reverse that order.
template <typename T>
T liberando(T v)
{
    libera();
    return v;
}

}  // namespace

// text
QString TDAOLoja::getFlagEmpresaConfiguracao() { return liberando(texto("campo_19")); }
QString TDAOLoja::getNomeEmpresaConfiguracao() { return liberando(texto("UPPER(nmEmpresa)")); }
QString TDAOLoja::getRazaoSocialConfiguracao() { return texto("dsRazaoSocial"); }
QString TDAOLoja::getCongiguracaoCNPJ() { return texto("dsCGC"); }
QString TDAOLoja::getConfiguracaoIE() { return texto("dsInscricao"); }
QString TDAOLoja::getConfiguracaoIM() { return texto("IEMUNICIPAL"); }
QString TDAOLoja::getUF() { return texto("dsUF"); }
QString TDAOLoja::getEnderecoEmpresaConfiguracao() { return texto("dsEndereco"); }
QString TDAOLoja::getConfiguracaoEnderecoEmail() { return texto("dsEmail"); }
QString TDAOLoja::getEnviaEmailConfiguracao() { return texto("dsEnviaEmail"); }
QString TDAOLoja::getSenhaEmailConfiguracao() { return texto("dsSenhaEmail"); }
QString TDAOLoja::getConfiguracaotipoAtividade() { return texto("Campo_8"); }
// The same column as getConfiguracaotipoAtividade, because unquoted SQL names ignore case; a
// change to it shows in both answers.
QString TDAOLoja::getConfiguracaoRamoAtividade() { return texto("campo_8"); }
QString TDAOLoja::getConfiguracaoRegimeTributario() { return texto("tpEmpresa"); }
QString TDAOLoja::getConfiguracaotipoCampoDanf() { return texto("tipoCampoDanf"); }
QString TDAOLoja::getConfiguracaoOtimizaBusca() { return texto("campo_41"); }
QString TDAOLoja::getDsPrazoOrcamentoConfiguracao() { return texto("dsPrazoOrcamento"); }
QString TDAOLoja::getMensagemPromocionalConfiguracao() { return liberando(texto("dsObsPrevenda")); }
QString TDAOLoja::getConfiguracaoObsServicoOs() { return texto("obsServicoOs"); }

QString TDAOLoja::getComplementoEnderecoEmpresaConfiguracao()
{
    Consulta q(DModulo->Conexao);
    // One statement for all five parts, so they come from the same state of the row. The column
    // order here is the order of the joined text.
    q.sql(QStringLiteral("SELECT dsNumero, dsBairro, dsCidade, dsUf, dsTelefone FROM Configuracao")).exec();
    if (!q.next()) return QString();
    QStringList partes;
    // The bound must equal the number of columns selected above. Number 10, district Centro and
    // city Recife with no state or phone give "10|Centro|Recife||": four separators whatever is
    // empty, so a reader can split by position.
    for (int i = 0; i < 5; ++i) partes << q.valor(i).toString();
    return partes.join(u'|');
}

// numbers
int TDAOLoja::getConfiguracaoCdServico() { return liberando(inteiro("cdServico")); }
int TDAOLoja::getConfiguracaoCasasDecimaisPreco() { return inteiro("casasPreco"); }
// Reads the same column as getConfiguracaoCasasDecimaisPreco, only spelled with another case.
int TDAOLoja::getConfiguracaoVCasasPreco() { return inteiro("CasasPreco"); }
int TDAOLoja::getConfiguracaoCasasDecimaisQuantidade() { return liberando(inteiro("casasQtd")); }
int TDAOLoja::getConfiguracaoAmbienteNFe() { return inteiro("Campo_17"); }
int TDAOLoja::getConfiguracaoNrGarantiaPecas() { return inteiro("nrGarantiaPecas"); }
int TDAOLoja::getConfiguracaoNrGarantiaServicos() { return inteiro("nrGarantiaServicos"); }
int TDAOLoja::getConfiguracaoNrRetornoLigacao() { return inteiro("nrRetornoLigacao"); }
int TDAOLoja::getConfiguracaoQuantidadeDiasParaCobranca() { return inteiro("dsDiasAtrazo"); }
int TDAOLoja::getConfiguracaoOrdemImpressaoPreVenda() { return inteiro("ordemImpressaoPreVenda"); }
double TDAOLoja::getConfiguracaoNrLimiteCredito() { return real("NrLimiteCredito"); }
double TDAOLoja::getVersaoBanco() { return real("nrVersaoBanco"); }
double TDAOLoja::getConfiguracaoAliqIcmsSimples() { return real("COALESCE(aliqIcmsSimples, 0)"); }
Moeda TDAOLoja::getConfiguracaoAliqCreditoSimples() { return moeda("COALESCE(BsCalcICMSSubst, 0)"); }
Moeda TDAOLoja::getConfiguracaoCustoFixo() { return moeda("COALESCE(NrCustoFixo, 0)"); }
Moeda TDAOLoja::getConfiguracaoImpostosFederais() { return moeda("COALESCE(NrOutrosImpostos, 0)"); }
// A number column here, so no text conversion can misread the separator.
Moeda TDAOLoja::getConfiguracaoDescontoMaximoPermitido() { return moeda("dsPorcDesconto"); }

// bit switches
bool TDAOLoja::getConfiguracaoCobrarServico() { return liberando(bit("cobrarServico")); }
bool TDAOLoja::getConfiguracaoExibirPrecoTotalComandaCozinha() { return bit("ExibirPrecoTotalComandaCozinha"); }
bool TDAOLoja::getConfiguracaoUsaOutroEnderecoEntrega() { return bit("UsaOutroEnderecoEntrega"); }
bool TDAOLoja::getConfiguracaoPerguntarSeEntregaBalcao() { return bit("PerguntarSeEntregaBalcao"); }
bool TDAOLoja::getConfiguracaoUsaVeskDelivery() { return bit("UsaVeskDelivery"); }
bool TDAOLoja::getConfiguracaoExibirComanda() { return liberando(bit("UsaComanda")); }
bool TDAOLoja::getUsarLoteConfiguracao() { return bit("habilitaLoteValidade"); }
// The same switch as getUsarLoteConfiguracao; the two must keep reading one column to agree.
bool TDAOLoja::getConfiguracaoHabilitarLoteValidade() { return bit("habilitaLoteValidade"); }
bool TDAOLoja::getInformarRemarcacaoConfiguracao() { return bit("informarRemarcacao"); }
bool TDAOLoja::RemarcarPrecosAutomaticamente() { return bit("RemarcarPrecosAutomaticamente"); }
bool TDAOLoja::getBloquearVendaAbaixoDoCustoFinal() { return bit("BloquearVendaAbaixoDoCustoFinal"); }
bool TDAOLoja::getConfiguracaoDescontoAutomaticoPorCliente() { return bit("descontoCliente"); }
bool TDAOLoja::getConfiguracaoLimitarDescontoFornecedor() { return bit("LimitarDescontoFornecedor"); }
bool TDAOLoja::getConfiguracaoBloquearDescontoAtacado() { return bit("bloquearDescontoAtacado"); }
bool TDAOLoja::getConfiguracaoInserirMesmoProdutoPrevenda() { return bit("InserirMesmoProdutoPrevenda"); }
bool TDAOLoja::getConfiguracaoIsLivraria() { return bit("livraria"); }
bool TDAOLoja::getConfiguracaoTestarFinanceiroNaConfirmacaoPrevenda() { return bit("testFinanConfPrevenda"); }
bool TDAOLoja::getExibirQuantidadesReservadasPreVenda() { return bit("ExibirQuantidadesReservadasPreVenda"); }
bool TDAOLoja::getConfiguracaoBloqueiaPrevenda() { return bit("bloqueiaPrevenda"); }
bool TDAOLoja::getConfiguracaodanfeDuasLinhas() { return bit("danfeDuasLinhas"); }
bool TDAOLoja::getValidarEstoqueZeradoOS() { return bit("ValidarEstoqueZeradoOS"); }
bool TDAOLoja::CortarPapel40ColunasPreVenda() { return bit("CortarPapel40ColunasPreVenda"); }
bool TDAOLoja::ImprimirComprovantePreVendaDetalhado() { return bit("ImprimirComprovanteDetalhado"); }

// letter switches
bool TDAOLoja::getConfiguracaoTestarSeClienteEmDia() { return letra("dsBloqAtrazo"); }
bool TDAOLoja::getConfiguracaoTestarSeClientePossuiChequeDevolvido() { return letra("dsChequeDev"); }
bool TDAOLoja::getConfiguracaoDestacarItensOcupadosPreVenda() { return letra("pv_destaque"); }
bool TDAOLoja::getConfiguracaoVenderComEstoqueNegativo() { return liberando(letra("dsBloqEstqNegativo")); }
bool TDAOLoja::getdsOcultaReferenciaConfiguracao() { return letra("dsOcultaReferencia"); }
bool TDAOLoja::getConfiguracaoSelecionarCFOPPrevenda() { return letra("campo_48"); }
bool TDAOLoja::getConfiguracaoAlterarClienteNaPrevenda() { return letra("campo_30"); }
bool TDAOLoja::SelecionarFormaPagamentoPrevenda() { return letra("campo_7"); }
// The second argument replaces the default "S", so an "S" stored in this column answers false.
bool TDAOLoja::getConfiguracaoTestarFinanceiroNaPrevenda() { return letra("CAMPO_16", "1"); }

bool TDAOLoja::getImprimirRequisicao40ColunasConfiguracao(bool& perguntar)
{
    // The raw value is kept because bit() would turn NULL into false and lose the third state.
    // NULL sets perguntar and returns false, a stored 0 clears it and returns false, a stored 1
    // clears it and returns true. perguntar is written on each call that gets its value, so what
    // the caller had in it does not matter.
    const QVariant v = valor("imprimirRequisicao40Colunas");
    perguntar = v.isNull();
    return !perguntar && Consulta::bitDe(v);
}

std::unique_ptr<TEndereco> TDAOLoja::getConfiguracaoEndereco()
{
    // Created before the query so that a missing row still gives the caller an object and not a
    // null pointer.
    auto e = std::make_unique<TEndereco>();
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT dsLogradouro, dsComplemto, dsCEP, dsBairro, dsCidade, dsUF, Codigo_Municipio, "
                         "dsNumero FROM Configuracao"))
        .exec();
    if (!q.next()) return e;
    // Upper-casing is done here by Qt, unlike the company name, which the database converts with
    // UPPER.
    e->nmLogradouro = q.texto(QStringLiteral("dsLogradouro")).toUpper();
    e->dsComplemento = q.texto(QStringLiteral("dsComplemto")).toUpper();
    e->dsCep = q.texto(QStringLiteral("dsCEP"));
    e->dsBairro = q.texto(QStringLiteral("dsBairro")).toUpper();
    e->dsCidade = q.texto(QStringLiteral("dsCidade")).toUpper();
    e->dsUF = q.texto(QStringLiteral("dsUF")).toUpper();
    bool ok = false;
    // Read as text and then converted, so that ok separates a bad code from a real number:
    // "2611606" fills both city fields with 2611606, while an empty text or one with letters
    // leaves -1 in both.
    const int municipio = q.texto(QStringLiteral("Codigo_Municipio")).toInt(&ok);
    e->cdMunicipio = e->cdCidade = ok ? municipio : -1;
    e->nrNumero = q.texto(QStringLiteral("dsNumero"));
    return e;
}

// server clock and audit trail
QString TDAOLoja::vHora_banco() { return pegaHoraBanco(); }
QString TDAOLoja::vdata_banco() { return DataServidor(); }
// Takes date and time from one reading of the clock. Joining vdata_banco and vHora_banco instead
// would ask twice, and around midnight could pair the old date with the new time.
QString TDAOLoja::vData_Hora_banco() { return Datas::dataHora(RelogioServidor::agora()); }
void TDAOLoja::SalvaLogEventos(const QString& dsEvento, const QString& dsLancamento, const QString& dsDocumento,
                               double vlvalor, int cdUsuario, const QString& cdOpcao)
{
    // Passes the arguments on unchanged; fitting the texts to their columns is left to the called
    // function.
    SalvaLogEventosHoraServidor(dsEvento, dsLancamento, dsDocumento, vlvalor, cdUsuario, cdOpcao);
}
