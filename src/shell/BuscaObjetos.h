#pragma once
#include "shell/RegistroBuscas.h"
#include "domain/CentroCusto.h"
#include "domain/Convenio.h"
#include "domain/DAOPessoa.h"
#include "domain/DOMCliente.h"
#include "domain/DOMFornecedor.h"
#include "domain/DOMParcela.h"
#include "domain/DOMPremio.h"
#include "domain/DOMPessoa.h"
#include "domain/DOMRegiao.h"
#include "domain/Grupo.h"
#include "domain/Ingrediente.h"
#include "domain/LinhaRelatorioPedido.h"
#include "domain/Medico.h"
#include "domain/PagamentoPedido.h"
#include "domain/Produto.h"
#include "domain/Subgrupo.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

// The one door through which windows open the search and selection dialogs
// and get the chosen object back without knowing the dialog classes. Every
// operation opens its dialog modally and answers what the user chose; the
// object (or list) belongs to the caller; nothing (nullptr) means the user
// closed the dialog without choosing. Nothing is kept between calls and
// nothing is caught: a failure while the dialog opens reaches the caller.
//
// The dialogs that live above this folder or come later are reached through
// RegistroBuscas under the entry point's name; an entry point whose dialog is
// not registered answers nothing and opens no window. The signature to
// register is given beside each entry point.
class TBuscaObjeto {
public:
    // ---- the domain's own dialogs ----

    // The person search ("Pesquisar") over the kinds in tiposPessoas, answering
    // the person loaded in full.
    static std::unique_ptr<TPessoa> BuscaPessoa(TTiposPessoas tiposPessoas, const QString& telefone,
                                                bool desabilitarAtivos, const QString& filtroInicial, int cdOperador);
    // The customer search ("Pesquisar"), answering the customer with its main
    // address. desabilitarFiltroAtivos is accepted for the callers and not used.
    static std::unique_ptr<TCliente> BuscaCliente(bool somenteClientesComParcelasAbertas,
                                                  bool desabilitarFiltroAtivos);

    // The supplier search ("Pesquisar"), answering the full supplier.
    static std::unique_ptr<DOMFornecedor::TFornecedor> BuscaFornecedor();

    // The ingredient search ("Pesquisar Ingrediente").
    static std::unique_ptr<TIngrediente> BuscaIngrediente();
    // The ingredient picker ("Ingredientes") over the product's ingredients,
    // answering those ticked, grouped in the order their groups were first
    // ticked (an empty list when none); however it closes, it answers them.
    // Nothing, and no dialog, for a product without ingredients.
    static std::unique_ptr<QList<TIngrediente>> BuscaIngredientes(int cdProduto);

    // The branch selection ("Selecione as Filiais"): the ticked branches
    // loaded afresh; nothing when confirmed with none ticked; the default
    // list itself (the same object) when cancelled. tipoStatus is not used.
    static std::shared_ptr<ListaPessoas> GetFilialSelecionadas(const QString& tipoStatus,
                                                               std::shared_ptr<ListaPessoas> checkedDefault);
    // The customer-type selection ("Selecione os Tipos de Cliente"): as the
    // branch selection; its close box answers nothing.
    static std::shared_ptr<ListaTiposCliente> GetTipoClienteSelecionados(std::shared_ptr<ListaTiposCliente> padrao);
    // The customer-type search ("Pesquisar").
    static std::unique_ptr<TDOMTipoCliente> BuscaTipoCliente();
    // The region search ("Pesquisa de Região").
    static std::unique_ptr<TRegiao> BuscaRegiao();
    // The product group and subgroup searches ("Pesquisar").
    static std::unique_ptr<TGrupo> BuscaGrupo();
    static std::unique_ptr<TSubgrupo> BuscaSubGrupo();
    // The cost-centre search ("Pesquisar") over the kind tipoStatus ("D",
    // "C", anything else both).
    static std::unique_ptr<TCentroCusto> BuscaCentroCusto(const QString& tipoStatus);
    // The cost-centre selection ("Selecione os Centros de Custos") over the
    // kind tipoStatus: the ticked ones loaded afresh; nothing when confirmed
    // with none ticked or left with "Sair".
    static std::shared_ptr<ListaCentrosCustos> GetCentroCustoSelecionados(const QString& tipoStatus,
                                                                         std::shared_ptr<ListaCentrosCustos> padrao);
    // The doctor and health-plan searches ("Pesquisa de Médicos", "Pesquisa
    // de Convenios").
    static std::unique_ptr<TMedico> BuscaMedico();
    static std::unique_ptr<TConvenio> BuscaConvenio();
    // The product search ("Pesquisar Produto"), answering the chosen product
    // fully loaded; nothing when it no longer exists. With somenteProdutos
    // the services are not listed; tipoComposicao is not used.
    static std::unique_ptr<TDOMProduto> BuscaProduto(const QString& cdOperador, const QString& tipoComposicao,
                                                     bool somenteProdutos);
    // The prize choice ("Consulta de prêmios para escolha do cliente"),
    // answering the prize chosen; nothing, and no dialog, when no prize is
    // within the customer's reach.
    static std::unique_ptr<TPremio> BuscaPremios(const TCliente& Cliente);

    // ---- the boleto windows of the domain ----

    // The boleto issue window ("Emissão de boleto bancário") over its own
    // copy of the instalments, modal, freed when it closes; nothing for an
    // empty list or when no bank account is registered. A failure while it
    // opens reaches the caller.
    static void EmiteBoletoBancario(const ListaParcelas& listaParcelas, const QString& cdOperador);
    // The receipts of an instalment ("Lista de Recibos e Parcelas
    // Relacionadas"), a child window of the frame, shown without waiting;
    // AOwner is not used.
    static void BuscaRecibosParcelas(QWidget* AOwner, const QString& dsLancamento, const QString& vlParcela,
                                     const QString& cdPessoa, const QString& dsDocumento, const QString& dsStatus,
                                     const QString& dtVencimento);

    // ---- through the registry ----

    // bool(const QString& vTag, const QString& vColuna, bool& TemPermissao, int& cdfuncionario,
    //      const QString& nomeUsuarioLogado)
    // TemPermissao after the dialog; unchanged when no dialog is registered.
    static bool LiberaAutorizacao(const QString& vTag, const QString& vColuna, bool& TemPermissao, int cdfuncionario,
                                  const QString& nomeUsuarioLogado);
    // Whether the vendor's update server holds newer program files, through
    // the update check's account (NegFtp.h); when it does, the pop-up
    // TFormPopUpAtualizacao. Nothing without that account's host. In the
    // foreground a connection failure raises Erro; the background check
    // returns at once and a failure there ends it silently.
    static void ExisteAtualizacao();
    static void VerificaSeExisteAtualizacao();
    // Whether a background check has not ended yet: false once every one
    // started has ended and, where it found updates, its pop-up is shown
    // (tests wait on it).
    static bool VerificacaoEmAndamento();

    // Does nothing: the start-up calls it.
    static void AbreLauncher() {}

    // ---- what a feature folder opens of another ----

    // "RelatorioPedidosAnalitico", registered by cash/:
    // void(const QList<TLinhaRelatorioPedido>& linhas, const QString& titulo)
    // The analytic orders report over the lines given, titled titulo, without
    // its period label, shown in its preview. The delivery window keeps its
    // entry disabled while nothing is registered.
    static void RelatorioPedidosAnalitico(const QList<TLinhaRelatorioPedido>& linhas, const QString& titulo);
    static bool RelatorioPedidosAnaliticoRegistrado();
};

// The product search of order entry, opened by "*" (products) and "-" (side
// items) in the order window's code field; the orders folder registers it:
// "ConsultaProdutos": std::optional<ProdutoConsultado>(QWidget* dono, int cdCliente, const QString& tipoConsulta)
//     modal over dono, with the prices of the customer cdCliente (0: none);
//     tipoConsulta "P" lists products, anything else side items. Answers the
//     product chosen (saida Escolha) or, with nothing chosen, how the search
//     was left, which the caller's fields tell apart; no answer at all (no
//     search registered) stands for Esc.
struct ProdutoConsultado {
    // Esc empties the code and the description, "Sair" the code alone, the
    // window's close box neither.
    enum class Saida { Escolha, Esc, Sair, Fechamento };
    int cdProduto = 0;
    QString nmProduto;
    QString preco;  // as the item's price field shows it
    QString nmGrupo;
    Saida saida = Saida::Escolha;
};

// The order window's other openers through RegistroBuscas; the orders folder
// registers them:
// "ConsultaPedidos": std::optional<std::pair<int, int>>(QWidget* dono)
//     the order search ("Consulta de Pedidos") of "*" in the order number,
//     modal over dono at top 20, left 10, while dono waits minimised.
//     Answers the chosen order's number and daily number; nothing when the
//     search is left without a choice.
// "EnderecoEntrega": std::optional<TEndereco>(int cdPessoaEndereco)
//     the delivery address window ("Endereço para entrega") of that
//     customer, modal. Answers the address chosen, with its taxaEntrega;
//     nothing when none was.

// The payment of the sale being settled, which the payment folder owns, as
// the order window reaches it: three entry points through RegistroBuscas,
// each with the signature registered beside it. While nothing is
// registered, abre opens nothing and answers false, atual answers nothing
// and descarta does nothing.
class PagamentoVenda {
public:
    // "AbrePagamento": bool(QWidget* dono, const Moeda& valorVenda, const QString& codigoDestinatario)
    // The payment window ("Formas de Pagamento"), modal, over the current
    // payment: kept between openings, made anew (for valorVenda, with the
    // customer's person code) when there is none, when no payment is under
    // way or when its amount is another; freed when no payment is left
    // afterwards. Answers whether the payment was confirmed. valorVenda is
    // above zero: the order window refuses a zero total first.
    static bool abre(QWidget* dono, const Moeda& valorVenda, const QString& codigoDestinatario);
    // "PagamentoAtual": std::optional<TPagamentoPedido>()
    // A copy of the current payment; nothing when none is under way.
    static std::optional<TPagamentoPedido> atual();
    // "DescartaPagamento": void()
    // Discards the current payment and frees the kept payment window (the
    // sale written, or its settlement abandoned).
    static void descarta();
};
