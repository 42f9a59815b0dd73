/*
 * Lets the user pick branches, listed once in the constructor. The answer goes through a reference
 * to the caller's pointer, which must stay alive until the dialog has closed. It starts empty and
 * is set by one of the two buttons.
 */
#include "domain/FrmSelecionaFiliais.h"

#include "domain/NEGPessoa.h"

TFormSelecionaFiliais::TFormSelecionaFiliais(QWidget* AOwner, const QString& tipoStatus,
                                             std::shared_ptr<ListaPessoas>& listaFiliais,
                                             std::shared_ptr<ListaPessoas> checkedDefault)
    : TFormSelecionaBase(AOwner, QStringLiteral("Selecione as Filiais"),
                         QStringLiteral(" Marca/Desm. Todas as filiais"), QStringLiteral("Cancelar"), true),
      m_tipoStatus(tipoStatus),
      m_listaFiliais(listaFiliais),
      m_padrao(std::move(checkedDefault))
{
    m_listaFiliais.reset();
    setObjectName(QStringLiteral("FormSelecionaFiliais"));
    setFixedSize(310, 381);

    QList<Item> itens;
    for (const auto& p : TNEGPEssoa::getPessoas({tpFilial})) itens.append({p->codigo, p->nome});
    QSet<int> padrao;
    // A null default list is allowed and ticks nothing; default codes that are not among the
    // listed branches are ignored.
    if (m_padrao)
        for (const auto& p : *m_padrao) padrao.insert(p->codigo);
    preenche(itens, padrao);
}

TFormSelecionaFiliais::~TFormSelecionaFiliais() = default;

void TFormSelecionaFiliais::BtnConfirmarClick()
{
    auto lista = std::make_shared<ListaPessoas>();
    for (int codigo : codigosMarcados()) lista->push_back(TNEGPEssoa::getPessoa(codigo));
    // An empty choice leaves the pointer null as the constructor set it, so the caller never gets
    // an empty list from here.
    if (!lista->empty()) m_listaFiliais = std::move(lista);
    accept();
}

void TFormSelecionaFiliais::btnSairClick()
{
    // Shares the default list rather than copying it: a later change through either pointer shows
    // in both. A null default answers null.
    m_listaFiliais = m_padrao;
    reject();
}
