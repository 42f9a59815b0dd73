/*
 * Opens search and selection windows for the rest of the program and hands back what was chosen.
 * Many dialogs are made here over the active window and write into a local variable while
 * Dialogos::executa runs them; others have a static opener of their own or are looked up by name
 * in RegistroBuscas. The update check has two forms sharing procuraAtualizacoes: one works in the
 * caller's thread, the other on a thread of its own that reports to the main thread through queued
 * calls.
 */
#include "shell/BuscaObjetos.h"

#include "domain/FrmBuscaCentroCusto.h"
#include "domain/FrmBuscaRecibosParcelas.h"
#include "domain/FrmEmissaoBoleto.h"
#include "domain/NEGBanco.h"
#include "domain/FrmBuscaCliente.h"
#include "domain/FrmBuscaConvenio.h"
#include "domain/FrmBuscaFornecedor.h"
#include "domain/FrmBuscaGrupo.h"
#include "domain/FrmBuscaIngrediente.h"
#include "domain/FrmBuscaIngredientes.h"
#include "domain/FrmBuscaMedico.h"
#include "domain/FrmBuscaPessoa.h"
#include "domain/FrmBuscaProduto.h"
#include "domain/FrmBuscaRegiao.h"
#include "domain/FrmBuscaSubGrupo.h"
#include "domain/FrmBuscaTipoCliente.h"
#include "domain/FrmConsultaPremios.h"
#include "domain/FrmSelecionaCentroCustos.h"
#include "domain/FrmSelecionaFiliais.h"
#include "domain/FrmSelecionaTipoCliente.h"
#include "domain/NEGIngredienteProduto.h"
#include "domain/NEGPremio.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"
#include "shell/FormPopUpAtualizacao.h"
#include "shell/FrmPrincipal.h"
#include "shell/NegFtp.h"

#include <QApplication>
#include <QThread>

namespace {

// Opens a dialog that writes its answer into the variable it is given and
// frees itself when it closes, and answers that variable.
template <class Resposta, class Dialogo, class... A>
Resposta abreDialogoDoDominio(A&&... args)
{
    // Starts empty and stays so unless the dialog writes to it, which is how closing without a
    // choice becomes nullptr. The dialog holds a reference to this local, so executa must not
    // return while the dialog can still write.
    Resposta resposta;
    Dialogos::executa(new Dialogo(QApplication::activeWindow(), std::forward<A>(args)..., resposta));
    return resposta;
}

}  // namespace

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
    return abreDialogoDoDominio<std::unique_ptr<DOMFornecedor::TFornecedor>, TFormBuscaFornecedor>();
}

std::unique_ptr<TIngrediente> TBuscaObjeto::BuscaIngrediente()
{
    return abreDialogoDoDominio<std::unique_ptr<TIngrediente>, TFormBuscaIngrediente>();
}

std::unique_ptr<QList<TIngrediente>> TBuscaObjeto::BuscaIngredientes(int cdProduto)
{
    if (TNegIngredienteProduto::GetIngredientesProduto(cdProduto, -1).isEmpty()) return nullptr;
    // Made before the dialog, which fills it in place: ticking nothing gives an empty list, while
    // the product without ingredients above gives nullptr.
    auto escolhidos = std::make_unique<QList<TIngrediente>>();
    Dialogos::executa(new TFormBuscaIngredientes(QApplication::activeWindow(), cdProduto, *escolhidos));
    return escolhidos;
}

std::unique_ptr<TDOMProduto> TBuscaObjeto::BuscaProduto(const QString& cdOperador, const QString& tipoComposicao,
                                                        bool somenteProdutos)
{
    return abreDialogoDoDominio<std::unique_ptr<TDOMProduto>, TFormBuscaProduto>(cdOperador, tipoComposicao,
                                                                                 somenteProdutos);
}

std::unique_ptr<TPremio> TBuscaObjeto::BuscaPremios(const TCliente& Cliente)
{
    if (!TNegPremio::VerificaSeClienteFoiContempladoFidelidade(Cliente)) return nullptr;
    return TFormConsultaPremios::Escolhe(QApplication::activeWindow(), Cliente);
}

std::shared_ptr<ListaPessoas> TBuscaObjeto::GetFilialSelecionadas(const QString& tipoStatus,
                                                                  std::shared_ptr<ListaPessoas> checkedDefault)
{
    std::shared_ptr<ListaPessoas> escolhidas;
    // This constructor takes the answer before the default list, so abreDialogoDoDominio, which
    // passes the answer last, does not fit. The default goes in as a shared pointer, which lets a
    // cancelled dialog answer that same object.
    Dialogos::executa(new TFormSelecionaFiliais(QApplication::activeWindow(), tipoStatus, escolhidas,
                                                std::move(checkedDefault)));
    return escolhidas;
}

std::shared_ptr<ListaTiposCliente> TBuscaObjeto::GetTipoClienteSelecionados(std::shared_ptr<ListaTiposCliente> padrao)
{
    std::shared_ptr<ListaTiposCliente> escolhidos;
    Dialogos::executa(new TFormSelecionaTipoCliente(QApplication::activeWindow(), escolhidos, std::move(padrao)));
    return escolhidos;
}

std::unique_ptr<TDOMTipoCliente> TBuscaObjeto::BuscaTipoCliente()
{
    return abreDialogoDoDominio<std::unique_ptr<TDOMTipoCliente>, TFormBuscaTipoCliente>();
}

std::unique_ptr<TRegiao> TBuscaObjeto::BuscaRegiao()
{
    return abreDialogoDoDominio<std::unique_ptr<TRegiao>, TFormBuscaRegiao>();
}

std::unique_ptr<TGrupo> TBuscaObjeto::BuscaGrupo()
{
    return abreDialogoDoDominio<std::unique_ptr<TGrupo>, TFormBuscaGrupo>();
}

std::unique_ptr<TSubgrupo> TBuscaObjeto::BuscaSubGrupo()
{
    return abreDialogoDoDominio<std::unique_ptr<TSubgrupo>, TFormBuscaSubGrupo>();
}

std::unique_ptr<TCentroCusto> TBuscaObjeto::BuscaCentroCusto(const QString& tipoStatus)
{
    return abreDialogoDoDominio<std::unique_ptr<TCentroCusto>, TFormBuscaCentroCusto>(tipoStatus);
}

std::shared_ptr<ListaCentrosCustos> TBuscaObjeto::GetCentroCustoSelecionados(const QString& tipoStatus,
                                                                            std::shared_ptr<ListaCentrosCustos> padrao)
{
    std::shared_ptr<ListaCentrosCustos> escolhidos;
    Dialogos::executa(new TFormSelecionaCentroCustos(QApplication::activeWindow(), tipoStatus, escolhidos,
                                                     std::move(padrao)));
    return escolhidos;
}

std::unique_ptr<TMedico> TBuscaObjeto::BuscaMedico()
{
    return abreDialogoDoDominio<std::unique_ptr<TMedico>, TformBuscaMedico>();
}

std::unique_ptr<TConvenio> TBuscaObjeto::BuscaConvenio()
{
    return abreDialogoDoDominio<std::unique_ptr<TConvenio>, TFormBuscaConvenio>();
}

void TBuscaObjeto::EmiteBoletoBancario(const ListaParcelas& listaParcelas, const QString& cdOperador)
{
    if (listaParcelas.isEmpty() || TNEGBanco::getBancos().empty()) return;
    // freed however the dialog ends, a failure while it shows included
    const std::unique_ptr<TFormEmissaoBoleto> janela(
        new TFormEmissaoBoleto(QApplication::activeWindow(), listaParcelas, cdOperador));
    Dialogos::executa(janela.get());
}

void TBuscaObjeto::BuscaRecibosParcelas(QWidget*, const QString& dsLancamento, const QString& vlParcela,
                                        const QString& cdPessoa, const QString& dsDocumento, const QString& dsStatus,
                                        const QString& dtVencimento)
{
    auto* janela =
        new TformBuscaRecibosParcelas(nullptr, dsLancamento, vlParcela, cdPessoa, dsDocumento, dsStatus, dtVencimento);
    // The window was made without a parent, so with no frame to hold it it stands as a top-level
    // window.
    if (FormPrincipal) FormPrincipal->mostraFilha(janela);
    else janela->show();
}

bool TBuscaObjeto::LiberaAutorizacao(const QString& vTag, const QString& vColuna, bool& TemPermissao,
                                     int cdfuncionario, const QString& nomeUsuarioLogado)
{
    using A = bool(const QString&, const QString&, bool&, int&, const QString&);
    // The dialog gets its own copy of the employee code, as a variable it may change.
    int copia = cdfuncionario;
    // The opener's own bool is dropped: the result travels through TemPermissao, which the dialog
    // changes in place. The caller must set it beforehand, since that value comes back when
    // nothing is registered. A change to copia ends here.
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

namespace {

struct ListasAtualizacao {
    QList<TArquivoFTP> geral;
    QList<TArquivoFTP> especificos;
};

// Steps 1 to 3 of the update check: the second account, its update folder,
// the two lists. A connection failure raises.
ListasAtualizacao procuraAtualizacoes(const Ftp::Conta& conta, int codFtp)
{
    // Lives for this call alone, so each check has its own session, destroyed on return and also
    // when a later step raises.
    Ftp::Sessao ftp(conta);
    ftp.mudaPasta(QStringLiteral("Download/Arquivos/Atualizacoes/"));
    ListasAtualizacao l;
    l.geral = TNegFtp::getListaArquivosParaDownload(&ftp);
    l.especificos = TNegFtp::getListaArquivosEspecifico(&ftp, codFtp);
    return l;
}

}  // namespace

// Waits for the server in the calling thread. The lists go to mostra untested, whereas the
// background check stops when both are empty.
void TBuscaObjeto::ExisteAtualizacao()
{
    const Ftp::Conta conta = TNegFtp::contaVerificacao();
    if (conta.host.isEmpty()) return;
    const ListasAtualizacao l = procuraAtualizacoes(conta, TNegFtp::getCodFtp());
    TFormPopUpAtualizacao::mostra(l.geral, l.especificos);
}

namespace {

// Background checks started and not ended, counted on the main thread.
int g_verificacoes = 0;

}  // namespace

// The count is a plain int without a lock, so this and VerificaSeExisteAtualizacao must be called
// on the main thread, where the count is also lowered.
bool TBuscaObjeto::VerificacaoEmAndamento() { return g_verificacoes > 0; }

void TBuscaObjeto::VerificaSeExisteAtualizacao()
{
    // An open pop-up stops a new check but a running check does not, hence a count and not a flag:
    // two checks under way give 2, and it is 0 again only after both have ended.
    if (TFormPopUpAtualizacao::aberto()) return;
    const Ftp::Conta conta = TNegFtp::contaVerificacao();
    if (conta.host.isEmpty()) return;
    int codFtp = 0;
    try {
        codFtp = TNegFtp::getCodFtp();  // the database on the main thread, before the thread starts
    } catch (const Erro&) {
        // Leaves before the count is raised; raised earlier, it would never come down, as no
        // thread was started to lower it.
        return;
    }
    // Its own session on its own thread, no window touched there; a failure
    // ends it without a word. Its end is counted on the main thread after
    // the pop-up it asked for, if any.
    ++g_verificacoes;
    // The account and code are captured by value because this function returns while the thread
    // may still be running.
    QThread* t = QThread::create([conta, codFtp] {
        // The destructor runs on each return from the lambda, the early ones included, so the
        // count does not stay raised. Being declared first, fim is destroyed last: when updates
        // are found, the pop-up call is queued before the decrement, and the main thread takes
        // them up in that order.
        struct Fim {
            ~Fim()
            {
                QMetaObject::invokeMethod(QCoreApplication::instance(), [] { --g_verificacoes; }, Qt::QueuedConnection);
            }
        } fim;
        ListasAtualizacao l;
        try {
            l = procuraAtualizacoes(conta, codFtp);
        } catch (const Erro&) {
            return;
        }
        if (l.geral.isEmpty() && l.especificos.isEmpty()) return;
        // Widgets belong to the main thread, so the call is queued to the application object
        // living there. It carries its own copy of the lists, since l ends with the worker.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [l] { TFormPopUpAtualizacao::mostra(l.geral, l.especificos); },
            Qt::QueuedConnection);
    });
    // No other code here keeps the thread object, so it is deleted once finished; connecting
    // before start makes sure that signal is not missed.
    QObject::connect(t, &QThread::finished, t, &QObject::deleteLater);
    t->start();
}
