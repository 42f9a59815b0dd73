/*
 * Builds the common form of the small search dialogs from a Forma and writes the query for lists
 * of a code and a name. The constructor arranges the widgets and then connects the filter choice,
 * the text and the situation, so that a change in one of them runs the list again. A derived
 * dialog can hand its table and columns to consultaCodigoNome and gets back the list query, the
 * matching count and their bound values.
 */
#include "domain/FrmBuscaSimples.h"

#include "core/DataModulo.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormBuscaSimples::TFormBuscaSimples(QWidget* AOwner, const Forma& forma)
    : TFormBuscaBase(AOwner, Todos),
      m_limpaAoTrocar(forma.limpaAoTrocar)
{
    setWindowTitle(forma.titulo);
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
    CmbConsulta->setToolTip(QStringLiteral("Gostaria de filtrar por"));
    CmbConsulta->addItems(forma.filtros);
    CmbConsulta->setCurrentIndex(forma.filtroInicial);
    LblCmbConsulta->setBuddy(CmbConsulta);
    EdtConsulta->setToolTip(QStringLiteral("Digite aqui o texto para filtro"));
    EdtConsulta->setMaxLength(35);
    dispoeFiltroComLista(PnlMdConsulta, LblCmbConsulta, CmbConsulta);
    RGAtvInatv->setVisible(forma.situacao);
    BtnMdAnterior->setText(QStringLiteral("An&terior"));
    BtnMdProximo->setText(QStringLiteral("Pró&ximo"));

    // Fixa and Oculta both turn the count off and differ only in whether the label stays visible.
    if (forma.contagem != Contagem::Mostrada) {
        defineContagem(false);
        LblListados->setText(QStringLiteral("Listados"));
        LblListados->setVisible(forma.contagem == Contagem::Fixa);
    }
    if (forma.menuFechar) {
        Fechar1 = new QAction(QStringLiteral("Fechar"), this);
        Fechar1->setObjectName(QStringLiteral("Fechar1"));
        addAction(Fechar1);
        // With this policy Qt makes the context menu from the widget's own actions, so adding the
        // action is enough and no menu object is needed.
        setContextMenuPolicy(Qt::ActionsContextMenu);
        connect(Fechar1, &QAction::triggered, this, &TFormBuscaSimples::reject);
    }

    // The query gives the code column the unaccented alias Codigo, so the accented heading is set
    // here under that name.
    AdoQryConsulta->defineTitulo(QStringLiteral("Codigo"), QStringLiteral("Código"));
    resize(560, 420);

    // Connected last, so that filling the combo box and choosing the initial filter above do not
    // start CmbConsultaChange. A virtual call made during this constructor would not yet reach the
    // derived dialog.
    connect(CmbConsulta, &QComboBox::currentIndexChanged, this, &TFormBuscaSimples::CmbConsultaChange);
    connect(EdtConsulta, &QLineEdit::textChanged, this, &TFormBuscaSimples::executaConsulta);
    connect(RGAtvInatv, &GrupoOpcoes::itemIndexChanged, this, &TFormBuscaSimples::executaConsulta);
}

TFormBuscaSimples::~TFormBuscaSimples() = default;

void TFormBuscaSimples::CmbConsultaChange()
{
    // In some dialogs filtraDigitos depends on the filter chosen, so the key rule is renewed
    // before the list runs.
    ajustaFiltroTeclas();
    if (!m_limpaAoTrocar) {
        executaConsulta();
        return;
    }
    defineTextoFiltro(QString());
    // Run explicitly because a text that was already empty gives no textChanged, and the new
    // filter must still take effect.
    executaConsulta();
    EdtConsulta->selectAll();
    EdtConsulta->setFocus();
}

QString TFormBuscaSimples::condicaoCodigoComeca(const QString& coluna, const QString& parametro,
                                               QVariantMap& parametros) const
{
    return ListaConsulta::condicaoCodigoComeca(EdtConsulta->text(), coluna, parametro, parametros,
                                               Conexoes::motor(DModulo->Conexao));
}

ConsultaPaginada TFormBuscaSimples::consultaCodigoNome(const ListaCodigoNome& lista) const
{
    ConsultaPaginada c;
    const QString parametro = QStringLiteral(":Parametro");
    // The filter conditions are appended straight to this text, so lista.onde must be a complete
    // condition. Its default, 1 = 1, keeps the WHERE valid when no filter adds anything.
    QString onde = QStringLiteral(" WHERE ") + lista.onde;
    // Rows without a name come first, and the code settles the order between equal names, which
    // keeps the pages consistent.
    QString ordem = QStringLiteral(" ORDER BY ") + lista.nome + QStringLiteral(" NULLS FIRST, ") + lista.codigo;
    switch (CmbConsulta->currentIndex()) {
    case CnCodigo:
        onde += condicaoCodigoComeca(lista.codigo, parametro, c.parametros);
        ordem = QStringLiteral(" ORDER BY ") + lista.codigo;
        break;
    case CnNome:
        onde += ListaConsulta::condicaoComo(EdtConsulta->text(), lista.nome, parametro, c.parametros,
                                            Conexoes::motor(DModulo->Conexao));
        break;
    // No condition is added and the name order stays: for regions the query ends in WHERE 1 = 1
    // ORDER BY dsRegiao NULLS FIRST, cdRegiao.
    default: break;
    }
    const QString de = QStringLiteral(" FROM ") + lista.tabela;
    // the name's title quoted, so both engines give it as written
    c.selecao = QStringLiteral("SELECT %1 AS Codigo, %2 AS \"%3\"").arg(lista.codigo, lista.nome, lista.tituloNome)
              + de + onde + ordem;
    // The count shares the FROM, the WHERE and the bound values with the list, so a condition
    // added to one must be in both or the total will not match the rows.
    c.contagem = QStringLiteral("SELECT COUNT(*)") + de + onde;
    return c;
}
