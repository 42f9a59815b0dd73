/*
 * Lists fiscal classifications with their CEST and rates, and checks an NCM against the federal
 * revenue service's list. The query carries three columns the grid hides; escreveLinha reads them
 * from the current row when the base's escolhe calls it, to fill the PIS/COFINS fields. The NCM
 * check is a free function, so it can be used without the dialog.
 */
#include "products/Classificacao_fiscal.h"

#include "core/FuncoesTexto.h"
#include "domain/NEGNcm.h"
#include "platform/Erros.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>

namespace {

// Filters, prompts and compared columns share one index, so their order must match. The LEFT JOIN
// keeps classifications that have no CEST.
const TClassificacaoBusca::Tipo kClassFiscal{
    "Class_Fiscal",
    "Selecione o código da classificação fiscal e press. enter",
    {"Código", "NCM", "Descrição do NCM"},
    {"Digite o código do NCM", "Digite o NCM", "Digite a descrição do NCM"},
    "Digite o código da classificação fiscal",
    "SELECT CAST(C.cdCodigo AS VARCHAR(20)) AS \"Codigo\", C.cdClassificacao AS \"Class\", "
    "C.dsClassificacao AS \"Descricao\", T.CEST AS \"CEST\", C.vlTaxa AS \"PIS_COFINS\", C.nrPis AS \"nrPis\", "
    "C.nrCofins AS \"nrCofins\", C.dsPis AS \"dsPis\" "
    "FROM ClFiscal C LEFT JOIN TB_CEST T ON T.idCEST = C.idCEST WHERE 1 = 1",
    {"CAST(C.cdCodigo AS VARCHAR(20))", "C.cdClassificacao", "C.dsClassificacao"},
    "C.cdCodigo"};

// "#0.00" for the rate column.
class DuasCasasClassificacao : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // A null rate shows as an empty cell, so it can be told from a rate of zero.
    QString displayText(const QVariant& valor, const QLocale&) const override
    {
        return valor.isNull() ? QString() : FormataValor(2, valor.toDouble());
    }
};

}  // namespace

void ConfereNcmNaReceita(const QString& ncm, int tamanhoMinimo, QWidget* pai)
{
    bool achou = false;
    try {
        achou = TNegNcm::ValidarNCM_ReceitaFederal(ncm) && ncm.size() >= tamanhoMinimo;
    } catch (const Erro& e) {
        // Returns here so that a failed lookup is not reported as a missing NCM.
        Mensagem::erro(e.texto(), pai);
        return;
    }
    if (achou)
        Mensagem::mostra(QStringLiteral("Atenção"), QStringLiteral("NCM encontrado na base de dados da Receita Federal."),
                         Mensagem::Icone::Informacao, QMessageBox::Ok, QMessageBox::NoButton, pai);
    else
        Mensagem::atencao(QStringLiteral("NCM (") + ncm + QStringLiteral(") inexistente na base da Receita Federal!"), pai);
}

TClass_Fiscal::TClass_Fiscal(QWidget* pai, const CamposClassificacao& campos)
    : TClassificacaoBusca(pai, kClassFiscal, campos)
{
    AdoQryConsulta->defineTitulo(QStringLiteral("Codigo"), QStringLiteral("Código"));
    AdoQryConsulta->defineTitulo(QStringLiteral("Class"), QStringLiteral("NCM"));
    btnValidarNCM = new QPushButton(this);
    btnValidarNCM->setObjectName(QStringLiteral("btnValidarNCM"));
    btnValidarNCM->setToolTip(QStringLiteral("Verificar se o NCM existe na base de dados da Receita Federal."));
    btnValidarNCM->hide();
    connect(btnValidarNCM, &QPushButton::clicked, this, &TClass_Fiscal::btnValidarNCMClick);
}

TClass_Fiscal::~TClass_Fiscal() = default;

// Runs after each query, so the columns are hidden again each time, while the delegate is created
// just once. The view does not own delegates; the grid as parent frees it.
void TClass_Fiscal::depoisDaConsulta()
{
    TClassificacaoBusca::depoisDaConsulta();
    for (const char* oculta : {"nrPis", "nrCofins", "dsPis"})
        DBGrid1->setColumnHidden(AdoQryConsulta->indiceColuna(QLatin1String(oculta)), true);
    const int taxa = AdoQryConsulta->indiceColuna(QStringLiteral("PIS_COFINS"));
    if (!DBGrid1->itemDelegateForColumn(taxa))
        DBGrid1->setItemDelegateForColumn(taxa, new DuasCasasClassificacao(DBGrid1));
}

// Needs the four PIS/COFINS pointers to be set. A null rate is written as zero.
void TClass_Fiscal::escreveLinha()
{
    const QString dsPis = valorAtual(QStringLiteral("dsPis")).toString();
    campos().pis->setText(FormataValor(2, valorAtual(QStringLiteral("nrPis")).toDouble()));
    campos().cofins->setText(FormataValor(2, valorAtual(QStringLiteral("nrCofins")).toDouble()));
    // The first two characters are the CST, and the description starts after five: "01 -
    // Tributada" gives "01" and "Tributada". A shorter text leaves the description empty.
    campos().cstPis->setText(dsPis.left(2));
    campos().descricaoCstPis->setText(dsPis.mid(5, 40));
}

void TClass_Fiscal::btnValidarNCMClick()
{
    if (AdoQryConsulta->rowCount() == 0) {
        Mensagem::mostra(QStringLiteral("Atenção"), QStringLiteral("Selecione um NCM para fazer a consulta."),
                         Mensagem::Icone::Informacao, QMessageBox::Ok, QMessageBox::NoButton, this);
        return;
    }
    // A minimum of 0 means that length alone never rejects the NCM here.
    ConfereNcmNaReceita(valorAtual(QStringLiteral("Class")).toString(), 0, this);
}
