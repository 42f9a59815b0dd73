/*
 * Lets the user pick customer types, listed once in the constructor, and answers through a
 * reference to the caller's pointer, which must outlive the dialog. Unlike a dialog closed by its
 * buttons alone, this one can also end through the title bar or Esc.
 */
#include "domain/FrmSelecionaTipoCliente.h"

#include "domain/NEGTipoCliente.h"

TFormSelecionaTipoCliente::TFormSelecionaTipoCliente(QWidget* AOwner,
                                                     std::shared_ptr<ListaTiposCliente>& listaTipoCliente,
                                                     std::shared_ptr<ListaTiposCliente> checkedDefault)
    : TFormSelecionaBase(AOwner, QStringLiteral("Selecione os Tipos de Cliente"),
                         QStringLiteral(" Marca/Desm. Todas Os Tipos Cliente"), QStringLiteral("Cancelar"), false),
      m_listaTipoCliente(listaTipoCliente),
      m_padrao(std::move(checkedDefault))
{
    m_listaTipoCliente.reset();
    setObjectName(QStringLiteral("FormSelecionaTipoCliente"));
    resize(327, 348);

    QList<Item> itens;
    for (const TDOMTipoCliente& t : TNEGTipoCliente::getListaTiposCliente()) itens.append({t.codigo, t.tipo});
    QSet<int> padrao;
    if (m_padrao)
        for (const TDOMTipoCliente& t : *m_padrao) padrao.insert(t.codigo);
    preenche(itens, padrao);
}

TFormSelecionaTipoCliente::~TFormSelecionaTipoCliente() = default;

void TFormSelecionaTipoCliente::BtnConfirmarClick()
{
    // Every ticked type is loaded before the caller's pointer is touched; if one load throws,
    // mostraFalha shows it and the choice can be confirmed again.
    auto lista = std::make_shared<ListaTiposCliente>();
    for (int codigo : codigosMarcados()) lista->append(TNEGTipoCliente::getTipoCliente(codigo));
    if (!lista->isEmpty()) m_listaTipoCliente = std::move(lista);
    accept();
}

void TFormSelecionaTipoCliente::btnSairClick()
{
    // Only the button comes through here. Esc and the close box reach reject() directly, which
    // leaves the pointer null from the constructor.
    m_listaTipoCliente = m_padrao;
    reject();
}
