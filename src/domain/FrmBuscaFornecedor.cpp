/*
 * Searches suppliers by code or name in Pessoa and loads the chosen one into the caller's
 * variable. Text and situation changes go straight to executaConsulta(), which asks
 * montaConsulta() for a query built from the current controls; a change of column first resets the
 * text. A failed load is shown according to its kind, and the dialog stays open for another
 * choice.
 */
#include "domain/FrmBuscaFornecedor.h"

#include "core/DataModulo.h"
#include "domain/NEGFornecedor.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFormBuscaFornecedor::TFormBuscaFornecedor(QWidget* AOwner, std::unique_ptr<DOMFornecedor::TFornecedor>& Fornecedor)
    : TFormBuscaBase(AOwner, Todos),
      m_fornecedor(Fornecedor)
{
    m_fornecedor.reset();
    setObjectName(QStringLiteral("FormBuscaFornecedor"));
    // The dialog deletes itself on closing, so it must be created with new. The caller's variable
    // has to live at least until then, as m_fornecedor refers to it.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);

    const Abas abas = poeEmAbas();
    PgCtrolMdCadastro = abas.paginas;
    TBSheetMdCadastroConsulta = abas.consulta;
    TBSheetMdCdRelatorio = abas.relatorio;

    // The filter choice, the filter text and the situation side by side on
    // one panel above the list.
    PnlMdConsulta = new QFrame(PnlConsulta);
    PnlMdConsulta->setObjectName(QStringLiteral("PnlMdConsulta"));
    LblCmbConsulta = new QLabel(QStringLiteral("Filtrar Por:"), PnlMdConsulta);
    LblCmbConsulta->setObjectName(QStringLiteral("LblCmbConsulta"));
    CmbConsulta = new QComboBox(PnlMdConsulta);
    CmbConsulta->setObjectName(QStringLiteral("CmbConsulta"));
    CmbConsulta->addItems({QStringLiteral("Código"), QStringLiteral("Nome")});
    // Set before the connection below: currentIndexChanged also fires for changes made by code,
    // and would run a query while the dialog is still being built.
    CmbConsulta->setCurrentIndex(FiltroNome);
    LblCmbConsulta->setBuddy(CmbConsulta);
    EdtConsulta->setToolTip(QStringLiteral("Digite aqui o texto para filtro"));
    EdtConsulta->setMaxLength(35);
    dispoeFiltroComLista(PnlMdConsulta, LblCmbConsulta, CmbConsulta);

    // Each button's object name joins the group's name and the button's visible text, so changing
    // a caption changes the name too.
    for (int i = 0; i < RGAtvInatv->quantidade(); ++i)
        RGAtvInatv->botao(i)->setObjectName(QStringLiteral("RGAtvInatv") + RGAtvInatv->botao(i)->text());
    BtnMdAnterior->setText(QStringLiteral("Anterior"));
    BtnMdProximo->setText(QStringLiteral("Próximo"));

    AdoQryConsulta->defineTitulo(QStringLiteral("Codigo"), QStringLiteral("Código"));
    // PostgreSQL folds the column name to lower case
    AdoQryConsulta->defineTitulo(QStringLiteral("nmPessoa"), QStringLiteral("nmPessoa"));
    resize(560, 420);

    connect(CmbConsulta, &QComboBox::currentIndexChanged, this, &TFormBuscaFornecedor::CmbConsultaChange);
    connect(EdtConsulta, &QLineEdit::textChanged, this, &TFormBuscaFornecedor::executaConsulta);
    connect(RGAtvInatv, &GrupoOpcoes::itemIndexChanged, this, &TFormBuscaFornecedor::executaConsulta);
    ajustaFiltroTeclas();
}

TFormBuscaFornecedor::~TFormBuscaFornecedor() = default;

ConsultaPaginada TFormBuscaFornecedor::montaConsulta() const
{
    ConsultaPaginada c;
    const Motor motor = Conexoes::motor(DModulo->Conexao);
    // the first page walks the name index instead of every supplier
    QString onde = QStringLiteral(" WHERE ") + ListaConsulta::colunaSemIndice(QStringLiteral("P.Ser"), motor)
                 + QStringLiteral(" = 'F'");
    onde += condicaoSituacao(RGAtvInatv->itemIndex());

    const QString texto = EdtConsulta->text();
    // Empty or blank text adds no condition and lists every supplier of the chosen situation.
    if (!texto.trimmed().isEmpty()) {
        if (CmbConsulta->currentIndex() == FiltroCodigo)
            onde += ListaConsulta::condicaoCodigo(
                texto, QStringLiteral("P.cdPessoa"), QStringLiteral(":cdPessoa"), c.parametros);
        else
            onde += ListaConsulta::condicaoComo(
                texto, QStringLiteral("P.nmPessoa"), QStringLiteral(":nmPessoa"), c.parametros, motor);
    }

    const QString de = QStringLiteral(" FROM Pessoa P");
    // The code breaks ties between equal names, so the order of the rows does not vary between
    // pages.
    c.selecao = QStringLiteral("SELECT P.cdPessoa AS Codigo, P.nmPessoa") + de + onde
              + QStringLiteral(" ORDER BY P.nmPessoa, P.cdPessoa");
    // Built from the same FROM and WHERE as the list, so the count agrees with it and uses the
    // same parameters.
    c.contagem = QStringLiteral("SELECT COUNT(*)") + de + onde;
    return c;
}

bool TFormBuscaFornecedor::filtraDigitos() const { return CmbConsulta->currentIndex() == FiltroCodigo; }

void TFormBuscaFornecedor::CmbConsultaChange()
{
    // Comes first because the keys allowed depend on the column just chosen. Clearing the text
    // does not run the query by itself, so each change of column costs one run.
    ajustaFiltroTeclas();
    defineTextoFiltro(QString());
    executaConsulta();
    EdtConsulta->selectAll();
    EdtConsulta->setFocus();
}

void TFormBuscaFornecedor::escolhe(int codigo) { m_fornecedor = TNEGFornecedor::getFornecedorPorCodigo(codigo); }

// A person listed without a supplier row is a warning to the user; a
// database failure stays an error.
void TFormBuscaFornecedor::mostraFalhaNaEscolha(const Erro& e)
{
    // The pointer form of dynamic_cast gives null for any other kind of Erro instead of throwing,
    // which sends those to the warning.
    if (dynamic_cast<const ErroBanco*>(&e))
        Mensagem::erro(e.texto(), this);
    else
        Mensagem::atencao(e.texto(), this);
}
