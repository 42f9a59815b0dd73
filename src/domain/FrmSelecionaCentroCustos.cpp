/*
 * Lets the user pick cost centres of one kind, with a check box that narrows the list to active
 * ones. The constructor and each click on the box run the same slot, which queries again and
 * refills the base's list. Confirming writes the loaded objects through a reference to the
 * caller's pointer, so that variable must outlive the dialog.
 */
#include "domain/FrmSelecionaCentroCustos.h"

#include "domain/NegCentroCusto.h"

#include <QCheckBox>
#include <QVBoxLayout>

TFormSelecionaCentroCustos::TFormSelecionaCentroCustos(QWidget* AOwner, const QString& tipoStatus,
                                                       std::shared_ptr<ListaCentrosCustos>& listaCentrosCustos,
                                                       std::shared_ptr<ListaCentrosCustos> checkedDefault)
    : TFormSelecionaBase(AOwner, QStringLiteral("Selecione os Centros de Custos"),
                         QStringLiteral(" Marca/Desm. Todos os Centros de Custo"), QStringLiteral("Sair"), true),
      m_tipoStatus(tipoStatus),
      m_listaCentrosCustos(listaCentrosCustos),
      m_padrao(std::move(checkedDefault))
{
    // The default list was taken by value, so it survives this reset even when the caller passes
    // the same pointer for both.
    m_listaCentrosCustos.reset();
    setObjectName(QStringLiteral("FormSelecionaCentroCustos"));
    resize(327, 348);

    ChkSomenteAtivos = new QCheckBox(QStringLiteral("Listar Somente os Ativos"), this);
    ChkSomenteAtivos->setObjectName(QStringLiteral("ChkSomenteAtivos"));
    ChkSomenteAtivos->setChecked(true);
    corpo()->addWidget(ChkSomenteAtivos);
    connect(ChkSomenteAtivos, &QCheckBox::clicked, this,
            [this] { mostraFalha([this] { ChkSomenteAtivosClick(); }); });
    // setChecked does not raise clicked, so the first filling needs this call. It runs outside
    // mostraFalha: a failure here leaves the constructor as an exception.
    ChkSomenteAtivosClick();
}

TFormSelecionaCentroCustos::~TFormSelecionaCentroCustos() = default;

void TFormSelecionaCentroCustos::ChkSomenteAtivosClick()
{
    QList<Item> itens;
    const QString ativos = ChkSomenteAtivos->isChecked() ? QStringLiteral("1") : QString();
    for (const TCentroCusto& c : TNegCentroCusto::GetCentrosCustos(m_tipoStatus, ativos))
        itens.append({c.cdCentroCusto, c.dsCentroCusto});
    QSet<int> padrao;
    if (m_padrao)
        for (const TCentroCusto& c : *m_padrao) padrao.insert(c.cdCentroCusto);
    preenche(itens, padrao);
}

void TFormSelecionaCentroCustos::BtnConfirmarClick()
{
    // The list is built apart and handed over last, so a load that throws leaves the caller's
    // pointer empty and the dialog open.
    auto lista = std::make_shared<ListaCentrosCustos>();
    for (int codigo : codigosMarcados()) lista->append(TNegCentroCusto::GetCentroCusto(codigo));
    if (!lista->isEmpty()) m_listaCentrosCustos = std::move(lista);
    accept();
}

void TFormSelecionaCentroCustos::btnSairClick() { reject(); }
