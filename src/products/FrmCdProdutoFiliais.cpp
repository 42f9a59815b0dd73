// The branches offering a product and its customer types: the two lists the
// product window holds, their dialogs, the branches synchronised with the
// product, and what the save writes from them.
#include "products/FrmCdProduto.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/FuncoesTexto.h"
#include "domain/NEGPessoa.h"
#include "domain/NEGProduto.h"
#include "domain/NEGTipoCliente.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"
#include "platform/Transacao.h"
#include "products/DAOVinculosProduto.h"
#include "shell/BuscaObjetos.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

// Tax numbers are stored with or without punctuation: compared as digits. A
// store without a tax number is no branch of its own.
bool ehEstaLoja(const TPessoa& filial)
{
    // Without this test for an empty number, a store with no tax number would match each branch
    // that has none either.
    const QString loja = SoNumeros(gDsCGC.texto());
    return !loja.isEmpty() && SoNumeros(filial.CPF_CNPJ()) == loja;
}

Moeda precoDoCampoFilial(const QLineEdit* e) { return Moeda::deDouble(NumeroDigitado(e->text())); }

QList<int> codigosDosTipos(const std::shared_ptr<ListaTiposCliente>& tipos)
{
    // A null list yields an empty one, so callers need not test whether the types were loaded.
    QList<int> codigos;
    if (tipos)
        for (const TDOMTipoCliente& t : std::as_const(*tipos)) codigos << t.codigo;
    return codigos;
}

}  // namespace

// Uses the window's own connection; montaFiliais takes the connection as a parameter so that a
// caller can supply another.
void TFrmCdProduto::MontarProdutosFiliais(int cdProduto) { montaFiliais(cdProduto, conexao()); }

void TFrmCdProduto::montaFiliais(int cdProduto, const QSqlDatabase& db)
{
    // With the synchronisation off the list is null, not empty. The save of a new product tests
    // for null and then writes no branch.
    if (!gSyncProdutoNuvem) {
        FiliaisProduto.reset();
        return;
    }
    // The new list is built aside and assigned only at the end, so an exception while reading
    // leaves the previous list in place.
    auto lista = std::make_shared<ListaPessoas>();
    for (int cdFilial : TDAOVinculosProduto::filiais(db, cdProduto)) {
        auto filial = TNEGPEssoa::getPessoa(cdFilial);
        // a row of a person no longer registered names no branch to offer
        if (filial->codigo >= 0) lista->push_back(std::move(filial));
    }
    FiliaisProduto = std::move(lista);
}

void TFrmCdProduto::MontarProdutosTipoCliente(int cdProduto)
{
    // Loading the types of a stored product withdraws a choice made earlier for a new one, so that
    // gravaTiposClienteNovo does not write it.
    m_tiposClienteDoNovo = false;
    auto lista = std::make_shared<ListaTiposCliente>();
    for (int tipo : TDAOVinculosProduto::tiposCliente(conexao(), cdProduto))
        lista->append(TNEGTipoCliente::getTipoCliente(tipo));
    TiposClienteProduto = std::move(lista);
}

void TFrmCdProduto::spdbtnSyncProdutoFilialClick()
{
    // The comparison is between pointers, not contents: only the very list that was passed in
    // counts as a cancel. A different list is accepted even when it names the same branches.
    auto resposta = TBuscaObjeto::GetFilialSelecionadas(QStringLiteral("C"), FiliaisProduto);
    // cancelled: the dialog answers the list it was given
    if (resposta && resposta == FiliaisProduto) return;
    FiliaisProduto = std::move(resposta);
    if (!FiliaisProduto) return;
    // The check box follows the choice: it ends up checked exactly when this store is among the
    // selected branches. Both saves then rely on the box to decide about this store.
    bool estaLoja = false;
    for (const auto& f : *FiliaisProduto) estaLoja = estaLoja || ehEstaLoja(*f);
    CkbAtivosD->setChecked(estaLoja);
}

void TFrmCdProduto::SpdBProdutoTipCliClick()
{
    TiposClienteProduto = TBuscaObjeto::GetTipoClienteSelecionados(TiposClienteProduto);
    // a new product's code is only proposed: its links are stored by the insert
    if (Status == TipoStatus{Tstatus::Novo}) {
        // Tells gravaTiposClienteNovo, which runs with the insert, that there is a choice to
        // store.
        m_tiposClienteDoNovo = true;
        return;
    }
    const int codigo = codigoEmAlteracao();
    // Without the code of a product being changed there is nothing to link to, so the choice stays
    // in memory.
    if (codigo <= 0) return;
    try {
        const QSqlDatabase db = conexao();
        // The replacement is committed as a whole; on an error the links stored before stay as
        // they were.
        Transacao t(db);
        TDAOVinculosProduto::substituiTiposCliente(db, codigo, codigosDosTipos(TiposClienteProduto));
        t.commit();
    } catch (const Erro& e) {
        Mensagem::erro(QStringLiteral("Erro ao incluir a lista de Produto por Tipo de Cliente!\r") + e.texto(), this);
    }
}

QString TFrmCdProduto::ListaFiliaisAssociadas() const
{
    // Reads the stored links and not FiliaisProduto, so branches chosen in the dialog but not yet
    // saved are not listed.
    const QStringList nomes =
        TDAOVinculosProduto::filiaisSincronizadas(conexao(), EdtCodProd->text().trimmed().toInt());
    if (nomes.isEmpty()) return QStringLiteral("Nenhuma filial associada ao produto.");
    QString texto = QStringLiteral("Lista de filiais associadas ao produto:\r\r");
    for (const QString& n : nomes) texto += n + u'\r';
    return texto;
}

void TFrmCdProduto::spdbtnLstProdFilialClick()
{
    QString texto;
    try {
        texto = ListaFiliaisAssociadas();
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
        return;
    }
    SuspendeEnter semEnter;
    Mensagem::mostra(QStringLiteral("Vesk Vizeruvo"), texto, Mensagem::Icone::Nenhum, QMessageBox::Ok,
                     QMessageBox::NoButton, this);
}

// Writes on the connection it is given, so that the rows belong to the caller's work. The null
// test is needed because the list is null while synchronisation is off or before it is loaded.
void TFrmCdProduto::gravaFiliaisNovo(const QSqlDatabase& db, int codigo)
{
    if (!replicacao() || !FiliaisProduto) return;
    const Moeda preco = precoDoCampoFilial(EdtValor);
    const Moeda atacado = precoDoCampoFilial(EdtVlatacado);
    for (const auto& f : *FiliaisProduto) {
        // For this store the check box overrules the list; the other branches follow the list
        // alone.
        if (ehEstaLoja(*f) && !CkbAtivosD->isChecked()) continue;
        TDAOVinculosProduto::insereFilial(db, f->codigo, codigo, preco, atacado);
    }
}

void TFrmCdProduto::gravaFiliaisAlteracao(const QSqlDatabase& db, int codigo)
{
    if (!replicacao()) return;
    // The links are rebuilt from nothing: after this line only the rows inserted below exist. A
    // null or empty list therefore removes every branch, except this store when the box is
    // checked.
    TDAOVinculosProduto::removeFiliais(db, codigo);
    // the prices the product row stores as its new ones
    const Moeda preco = precoDoCampoFilial(gInformarRemarcacao ? edtValorNovo : EdtValor);
    const Moeda atacado = precoDoCampoFilial(gInformarRemarcacao ? edtVlAtacadoNovo : EdtVlatacado);
    const bool ativo = CkbAtivosD->isChecked();
    // Remembers that this store was met, even when it is skipped. With the list {A, this store}
    // and the box unchecked, only A is written. With the list {A} and the box checked, A is
    // written and this store is then looked up and added.
    bool lojaNaLista = false;
    if (FiliaisProduto)
        for (const auto& f : *FiliaisProduto) {
            if (ehEstaLoja(*f)) {
                lojaNaLista = true;
                if (!ativo) continue;
            }
            TDAOVinculosProduto::insereFilial(db, f->codigo, codigo, preco, atacado);
        }
    if (lojaNaLista || !ativo) return;
    // Reached only when the box is checked and the list lacks this store. The old links are
    // already gone when the exception below is thrown, so the caller must be inside a transaction
    // that rolls back.
    const auto loja = TNEGPEssoa::getPessoaPorCPFCNPJ(gDsCGC.texto(), {tpFilial});
    if (!loja || loja->codigo < 0)
        throw ErroBanco(QStringLiteral("Cadastre esta loja como uma filial usando o CNPJ da mesma ou desmarque a opção "
                                       "de replicação na núvem."));
    // this one row may fail without failing the save
    PontoSalvamento::tenta(db, [&] { TDAOVinculosProduto::insereFilial(db, loja->codigo, codigo, preco, atacado); });
}

void TFrmCdProduto::gravaTiposClienteNovo(const QSqlDatabase& db, int codigo)
{
    // Without a choice made for this new product, nothing is written.
    if (!m_tiposClienteDoNovo) return;
    TDAOVinculosProduto::substituiTiposCliente(db, codigo, codigosDosTipos(TiposClienteProduto));
}

std::unique_ptr<TDOMProduto> TFrmCdProduto::produtoReplicado(int codigo, bool daNuvem) const
{
    // Callers get a product or an exception, never a null pointer, so they can use the result
    // without testing it.
    auto p = TNEGProduto::buscarProduto(codigo, daNuvem);
    if (!p)
        throw ErroBanco(QStringLiteral("O produto %1 não pôde ser lido para a replicação na nuvem.").arg(codigo));
    return p;
}
