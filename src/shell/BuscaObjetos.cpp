#include "shell/BuscaObjetos.h"

#include "domain/FrmBuscaCliente.h"
#include "domain/FrmBuscaFornecedor.h"
#include "domain/FrmBuscaIngrediente.h"
#include "domain/FrmBuscaIngredientes.h"
#include "domain/FrmBuscaPessoa.h"
#include "domain/NEGIngredienteProduto.h"
#include "platform/Mensagens.h"

#include <QApplication>

std::unique_ptr<TPessoa> TBuscaObjeto::BuscaPessoa(TTiposPessoas tiposPessoas, const QString& telefone,
                                                  bool desabilitarAtivos, const QString& filtroInicial, int cdOperador)
{
    return TFormBuscaPessoa::Busca(tiposPessoas, telefone, desabilitarAtivos, filtroInicial, cdOperador);
}

std::unique_ptr<TCliente> TBuscaObjeto::BuscaCliente(bool somenteClientesComParcelasAbertas, bool)
{
    return TFormBuscaCliente::Busca(somenteClientesComParcelasAbertas);
}

std::unique_ptr<DOMFornecedor::TFornecedor> TBuscaObjeto::BuscaFornecedor()
{
    std::unique_ptr<DOMFornecedor::TFornecedor> escolhido;
    // The dialog frees itself when it closes.
    Dialogos::executa(new TFormBuscaFornecedor(QApplication::activeWindow(), escolhido));
    return escolhido;
}

std::unique_ptr<TIngrediente> TBuscaObjeto::BuscaIngrediente()
{
    std::unique_ptr<TIngrediente> escolhido;
    // The dialog frees itself when it closes.
    Dialogos::executa(new TFormBuscaIngrediente(QApplication::activeWindow(), escolhido));
    return escolhido;
}

std::unique_ptr<QList<TIngrediente>> TBuscaObjeto::BuscaIngredientes(int cdProduto)
{
    if (TNegIngredienteProduto::GetIngredientesProduto(cdProduto, -1).isEmpty()) return nullptr;
    auto escolhidos = std::make_unique<QList<TIngrediente>>();
    Dialogos::executa(new TFormBuscaIngredientes(QApplication::activeWindow(), cdProduto, *escolhidos));
    return escolhidos;
}

std::unique_ptr<TDOMProduto> TBuscaObjeto::BuscaProduto(const QString& cdOperador, const QString& tipoComposicao,
                                                        bool somenteProdutos)
{
    return abre<std::unique_ptr<TDOMProduto>(const QString&, const QString&, bool)>("BuscaProduto", cdOperador,
                                                                                     tipoComposicao, somenteProdutos);
}

std::shared_ptr<ListaPessoas> TBuscaObjeto::GetFilialSelecionadas(const QString& tipoStatus,
                                                                  std::shared_ptr<ListaPessoas> checkedDefault)
{
    return abre<std::shared_ptr<ListaPessoas>(const QString&, std::shared_ptr<ListaPessoas>)>(
        "GetFilialSelecionadas", tipoStatus, std::move(checkedDefault));
}

std::shared_ptr<ListaTiposCliente> TBuscaObjeto::GetTipoClienteSelecionados(std::shared_ptr<ListaTiposCliente> padrao)
{
    return abre<std::shared_ptr<ListaTiposCliente>(std::shared_ptr<ListaTiposCliente>)>("GetTipoClienteSelecionados",
                                                                                          std::move(padrao));
}

std::unique_ptr<TDOMTipoCliente> TBuscaObjeto::BuscaTipoCliente()
{
    return abre<std::unique_ptr<TDOMTipoCliente>()>("BuscaTipoCliente");
}

std::unique_ptr<TRegiao> TBuscaObjeto::BuscaRegiao() { return abre<std::unique_ptr<TRegiao>()>("BuscaRegiao"); }

std::unique_ptr<TGrupo> TBuscaObjeto::BuscaGrupo() { return abre<std::unique_ptr<TGrupo>()>("BuscaGrupo"); }

std::unique_ptr<TSubgrupo> TBuscaObjeto::BuscaSubGrupo() { return abre<std::unique_ptr<TSubgrupo>()>("BuscaSubGrupo"); }

void TBuscaObjeto::BuscaRecibosParcelas(QWidget*, const QString& dsLancamento, const QString& vlParcela,
                                        const QString& cdPessoa, const QString& dsDocumento, const QString& dsStatus,
                                        const QString& dtVencimento)
{
    using A = void(const QString&, const QString&, const QString&, const QString&, const QString&, const QString&);
    if (auto f = RegistroBuscas::abridor<A>(QStringLiteral("BuscaRecibosParcelas")))
        f(dsLancamento, vlParcela, cdPessoa, dsDocumento, dsStatus, dtVencimento);
}

bool TBuscaObjeto::LiberaAutorizacao(const QString& vTag, const QString& vColuna, bool& TemPermissao,
                                     int cdfuncionario, const QString& nomeUsuarioLogado)
{
    using A = bool(const QString&, const QString&, bool&, int&, const QString&);
    // The dialog gets its own copy of the employee code, as a variable it may change.
    int copia = cdfuncionario;
    if (auto f = RegistroBuscas::abridor<A>(QStringLiteral("LiberaAutorizacao")))
        f(vTag, vColuna, TemPermissao, copia, nomeUsuarioLogado);
    return TemPermissao;
}

void TBuscaObjeto::RelatorioPedidosAnalitico(const QList<TLinhaRelatorioPedido>& linhas, const QString& titulo)
{
    using A = void(const QList<TLinhaRelatorioPedido>&, const QString&);
    if (auto f = RegistroBuscas::abridor<A>(QStringLiteral("RelatorioPedidosAnalitico"))) f(linhas, titulo);
}

bool TBuscaObjeto::RelatorioPedidosAnaliticoRegistrado()
{
    return RegistroBuscas::registrada(QStringLiteral("RelatorioPedidosAnalitico"));
}

void TBuscaObjeto::ExisteAtualizacao()
{
    if (auto f = RegistroBuscas::abridor<void()>(QStringLiteral("ExisteAtualizacao"))) f();
}

void TBuscaObjeto::VerificaSeExisteAtualizacao()
{
    if (auto f = RegistroBuscas::abridor<void()>(QStringLiteral("VerificaSeExisteAtualizacao"))) f();
}
