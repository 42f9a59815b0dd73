/*
 * Search dialog that lets the user pick a supplier, manufacturer, product, group or subgroup and
 * hands the choice to a callback. The text in tipo selects a row of a fixed table, and that row
 * supplies the captions, the statement and the columns for everything else. tipo, and cdGrupo for
 * subgroups, must be set before FormShow runs. From then on each change of criterion or text runs
 * the query again, built by montaConsulta, and escolhe passes on the code and name of the current
 * row.
 */
#include "products/FrmConsultaDados.h"

#include "core/DataModulo.h"
#include "platform/Dialeto.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// One kind of lookup: its caption, the captions of its two criteria, the
// statement up to its conditions, the code and name columns the criteria
// filter, and the column the choice reads as the name. Fixed text only.
struct TipoConsultaDados {
    const char* tipo;
    const char* titulo;
    const char* criterioNome;
    // Must already contain a WHERE, because the criteria are appended as further conditions; that
    // is why the group statement ends in WHERE 1 = 1.
    const char* selecao;
    const char* colunaCodigo;
    const char* colunaNome;
    // Must equal the quoted alias in selecao, not the caption: for subgroups the caption is Sub
    // Grupo but the column is SubGrupo.
    const char* nomeEscolhido;
};

const TipoConsultaDados kTiposConsultaDados[] = {
    {"Fornecedor", "Pesquisar Fornecedores", "Nome",
     "SELECT cdPessoa AS \"Código\", nmPessoa AS \"Nome\" FROM Pessoa WHERE Ser = 'F'", "cdPessoa", "nmPessoa",
     "Nome"},
    {"Fabricante", "Pesquisar Fabricantes", "Nome",
     "SELECT P.cdPessoa AS \"Código\", P.nmPessoa AS \"Nome\" FROM Pessoa P "
     "INNER JOIN Fornecedor F ON F.cdPessoa = P.cdPessoa WHERE P.Ser = 'F' AND F.dsFlag = 'S'",
     "P.cdPessoa", "P.nmPessoa", "Nome"},
    {"Produto", "Pesquisar Produto", "Descrição",
     "SELECT P.cdProduto AS \"Código\", P.nmProduto AS \"Descrição\", P.dsUnidade AS \"Unidade\" FROM Produto P "
     "WHERE P.dsAtivo = 'S'",
     "P.cdProduto", "P.nmProduto", "Descrição"},
    {"Grupo", "Pesquisar Grupo dos Produtos", "Grupo",
     "SELECT G.cdGrupo AS \"Código\", G.nmGrupo AS \"Grupo\" FROM Grupo G WHERE 1 = 1", "G.cdGrupo", "G.nmGrupo",
     "Grupo"},
    {"SubGrupo", "Pesquisar Sub Grupo dos Produtos", "Sub Grupo",
     "SELECT cdSubGrupo AS \"Código\", nmSubGrupo AS \"SubGrupo\" FROM SubGrupo WHERE cdGrupo = :cdGrupo",
     "cdSubGrupo", "nmSubGrupo", "SubGrupo"},
};

// The comparison is exact, case included. The pointer leads into the static table and needs no
// freeing; an unknown kind gives null, which callers must test.
const TipoConsultaDados* tipoConsultaDados(const QString& tipo)
{
    for (const auto& t : kTiposConsultaDados)
        if (tipo == QLatin1String(t.tipo)) return &t;
    return nullptr;
}

}  // namespace

TFormConsultaDados::TFormConsultaDados(QWidget* AOwner, std::function<void(const Escolha&)> aoEscolher)
    : TFormBuscaBase(AOwner, Todos),
      m_aoEscolher(std::move(aoEscolher))
{
    setObjectName(QStringLiteral("FormConsultaDados"));
    setWindowTitle(QStringLiteral("Pesquisar"));
    // The dialog deletes itself when closed, so whoever opens it must not keep using the pointer
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);

    RGAtvInatv->hide();
    CmbConsulta = filtroPorColuna(LblCmbConsulta);
    LblMdConsulta->setText(QStringLiteral("Texto Para Filtro"));
    EdtConsulta->setMaxLength(35);
    EdtConsulta->setToolTip(QStringLiteral("Digite aqui o texto para filtro"));
    // Each statement in the table gives its code column this alias; a new kind has to do the same.
    defineColunaCodigo(QStringLiteral("Código"));

    resize(560, 420);

    // In a table view the mouse events go to the viewport, so a filter on the grid itself would
    // miss the double click.
    DBGrid1->viewport()->installEventFilter(this);
    connect(CmbConsulta, &QComboBox::currentIndexChanged, this, &TFormConsultaDados::CmbConsultaChange);
    connect(EdtConsulta, &QLineEdit::textChanged, this, &TFormConsultaDados::executaConsulta);
}

TFormConsultaDados::~TFormConsultaDados() = default;

void TFormConsultaDados::FormShow()
{
    if (const TipoConsultaDados* t = tipoConsultaDados(tipo)) {
        setWindowTitle(QString::fromUtf8(t->titulo));
        // Filling the list moves its index, and each move would otherwise run CmbConsultaChange
        // and a query. As the signals are blocked, the key filter is set by hand below.
        const QSignalBlocker semSinal(CmbConsulta);
        CmbConsulta->clear();
        CmbConsulta->addItems({QStringLiteral("Código"), QString::fromUtf8(t->criterioNome)});
        CmbConsulta->setCurrentIndex(1);
    }
    ajustaFiltroTeclas();
    TFormBuscaBase::FormShow();
}

ConsultaPaginada TFormConsultaDados::montaConsulta() const
{
    ConsultaPaginada c;
    const TipoConsultaDados* t = tipoConsultaDados(tipo);
    if (!t) return c;
    QString sql = QString::fromUtf8(t->selecao);
    // A cdGrupo that is not a number becomes 0 in toInt.
    if (tipo == u"SubGrupo") c.parametros.insert(QStringLiteral(":cdGrupo"), cdGrupo.trimmed().toInt());
    const QString texto = EdtConsulta->text().trimmed();
    if (!texto.isEmpty()) {
        if (CmbConsulta->currentIndex() == 0) {
            sql += ListaConsulta::condicaoCodigo(texto, QString::fromLatin1(t->colunaCodigo),
                                                 QStringLiteral(":codigo"), c.parametros);
        } else {
            sql += QStringLiteral(" AND ") + Dialeto(DModulo->Conexao)
                                                 .comoSemCaixa(QString::fromLatin1(t->colunaNome), QStringLiteral(":nome"));
            // The percent sign comes only at the end, so the name is searched by its beginning:
            // par finds PARAFUSO but not a name with par in the middle.
            c.parametros.insert(QStringLiteral(":nome"), QString(texto + u'%'));
        }
    }
    // The code follows the name in the order so that equal names keep a fixed sequence from one
    // page to the next.
    c.selecao = sql + QStringLiteral(" ORDER BY UPPER(") + QString::fromLatin1(t->colunaNome) +
                QStringLiteral("), ") + QString::fromLatin1(t->colunaCodigo);
    // The count wraps the same conditions without the ordering and uses the same parameters, so
    // the total agrees with the rows listed.
    c.contagem = QStringLiteral("SELECT COUNT(*) FROM (") + sql + QStringLiteral(") T");
    return c;
}

bool TFormConsultaDados::filtraDigitos() const { return CmbConsulta->currentIndex() == 0; }

void TFormConsultaDados::CmbConsultaChange()
{
    ajustaFiltroTeclas();
    // Text typed for one criterion makes no sense for the other, so it is dropped before the query
    // runs again.
    defineTextoFiltro(QString());
    executaConsulta();
    EdtConsulta->selectAll();
    EdtConsulta->setFocus();
}

void TFormConsultaDados::escolhe(int codigo)
{
    const TipoConsultaDados* t = tipoConsultaDados(tipo);
    // The unit is read only for products, the one kind whose statement selects that column; the
    // others pass an empty text.
    Escolha e{QString::number(codigo), t ? valorAtual(QString::fromUtf8(t->nomeEscolhido)).toString() : QString(),
              tipo == u"Produto" ? valorAtual(QStringLiteral("Unidade")).toString() : QString()};
    m_aoEscolher(e);
}

bool TFormConsultaDados::eventFilter(QObject* alvo, QEvent* e)
{
    // the list empty, a double click still writes: an empty code and name
    if (alvo == DBGrid1->viewport() && e->type() == QEvent::MouseButtonDblClick && AdoQryConsulta->rowCount() == 0) {
        m_aoEscolher(Escolha{});
        accept();
        return true;
    }
    return TFormBuscaBase::eventFilter(alvo, e);
}
