/*
 * Builds a two-table query from the filter text and hands it to the paging base. The text and the
 * chosen column are read from the widgets each time the query is built, so changing either one
 * just runs the query again. The code of the chosen row is then loaded into the caller's variable.
 */
#include "domain/FrmBuscaIngrediente.h"

#include "core/DataModulo.h"
#include "domain/NEGIngrediente.h"
#include "platform/Dialeto.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TFormBuscaIngrediente::TFormBuscaIngrediente(QWidget* AOwner, std::unique_ptr<TIngrediente>& Ingrediente)
    : TFormBuscaBase(AOwner, Todos),
      m_ingrediente(Ingrediente)
{
    m_ingrediente.reset();
    setObjectName(QStringLiteral("FormBuscaIngrediente"));
    setWindowTitle(QStringLiteral("Pesquisar Ingrediente"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);

    RGAtvInatv->hide();
    CmbConsulta = filtroPorColuna(LblCmbConsulta);
    CmbConsulta->addItems({QStringLiteral("Todos"), QStringLiteral("Código"), QStringLiteral("Ingrediente")});
    // Set before the signals are connected, so picking the starting filter runs no query from the
    // constructor.
    CmbConsulta->setCurrentIndex(FiltroIngrediente);
    EdtConsulta->setMaxLength(35);

    AdoQryConsulta->defineTitulo(QStringLiteral("Codigo"), QStringLiteral("Código"));
    AdoQryConsulta->defineTitulo(QStringLiteral("dsIngrediente"), QStringLiteral("Ingrediente"));
    AdoQryConsulta->defineTitulo(QStringLiteral("nmNome"), QStringLiteral("Grupo"));
    resize(560, 420);

    connect(CmbConsulta, &QComboBox::currentIndexChanged, this, &TFormBuscaIngrediente::CmbConsultaChange);
    connect(EdtConsulta, &QLineEdit::textChanged, this, &TFormBuscaIngrediente::executaConsulta);
    ajustaFiltroTeclas();
}

TFormBuscaIngrediente::~TFormBuscaIngrediente() = default;

ConsultaPaginada TFormBuscaIngrediente::montaConsulta() const
{
    ConsultaPaginada c;
    // A condition that is true for every row lets the ones below start with AND whether or not
    // they apply.
    QString onde = QStringLiteral(" WHERE 1 = 1");
    const QString texto = EdtConsulta->text();
    if (!texto.isEmpty()) {
        if (CmbConsulta->currentIndex() == FiltroCodigo) {
            onde += ListaConsulta::condicaoCodigo(texto, QStringLiteral("I.cdIngrediente"),
                                                  QStringLiteral(":cdIngrediente"), c.parametros);
        } else if (CmbConsulta->currentIndex() == FiltroIngrediente) {
            onde += QStringLiteral(" AND ")
                  + Dialeto(DModulo->Conexao).comoSemCaixa(QStringLiteral("I.dsIngrediente"),
                                                           QStringLiteral(":dsIngrediente"));
            c.parametros.insert(QStringLiteral(":dsIngrediente"), QString(u'%' + texto + u'%'));
        }
    }
    // The inner join leaves out an ingredient whose cdCodigo matches no group. The list and the
    // count share this text and the conditions, so they agree on the rows.
    const QString de = QStringLiteral(" FROM Ingrediente I JOIN GrupoIngrediente G ON G.cdCodigo = I.cdCodigo");
    c.selecao = QStringLiteral("SELECT I.cdIngrediente AS Codigo, I.dsIngrediente, G.nmNome") + de + onde
              + QStringLiteral(" ORDER BY I.dsIngrediente NULLS FIRST, I.cdIngrediente");
    c.contagem = QStringLiteral("SELECT COUNT(*)") + de + onde;
    return c;
}

bool TFormBuscaIngrediente::filtraDigitos() const { return CmbConsulta->currentIndex() == FiltroTodos; }

void TFormBuscaIngrediente::CmbConsultaChange()
{
    ajustaFiltroTeclas();
    // Cleared before the query, which reads the field: a leftover name would otherwise be searched
    // as a code.
    defineTextoFiltro(QString());
    executaConsulta();
    EdtConsulta->selectAll();
    EdtConsulta->setFocus();
}

void TFormBuscaIngrediente::escolhe(int codigo)
{
    // The variable is assigned only after the read returns; if it throws, the variable stays as it
    // was.
    m_ingrediente = std::make_unique<TIngrediente>(TNegIngrediente::GetIngrediente(codigo));
}
