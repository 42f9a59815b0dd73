// The inventories of the report tab: the accounting layout (TRelInvCont),
// priced at the average cost or at the last purchase, and the product
// inventory (TFrmRelInvRep) with its stock, order and value columns; each
// previewed or written to a spreadsheet.
#include "products/FrmCdProduto.h"

#include "core/ConfiguracaoSnapshot.h"
#include "domain/FrmBuscaBase.h"
#include "platform/Consulta.h"
#include "platform/Mensagens.h"
#include "products/FrmRelInvCont.h"
#include "products/RelProdInvRep.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QInputDialog>
#include <QLineEdit>

namespace {

// The filters of RGPImprimir, by position; the customer types never reach
// the inventories.
enum FiltroInventario { InvSemFiltro, InvPorGrupo, InvPorFabricante, InvPorFornecedor, InvPorSubGrupo };

// The purchase price with the product's freight and its IPI, the IPI's share
// rounded to cents. A product registered without freight or IPI has none.
const QString kCompraAgregadaInventario = QStringLiteral(
    "(P.vlCompra + COALESCE(P.nrFrete, 0) + ROUND(CAST(P.vlCompra * COALESCE(P.nrIpi, 0) / 100.0 AS NUMERIC), 2))");
// The purchase price alone, rounded to cents: 10.456 gives 10.46. Like the expression above, it
// relies on the alias P of kOrigemInventario.
const QString kCustoAquisicaoInventario = QStringLiteral("ROUND(CAST(P.vlCompra AS NUMERIC), 2)");

// The products' sources; the product inventory adds the person of its filter.
const QString kOrigemInventario = QStringLiteral(
    " FROM Produto P INNER JOIN Grupo G ON G.cdGrupo = P.cdGrupo "
    "INNER JOIN SubGrupo W ON W.cdSubGrupo = P.cdSubGrupo "
    "INNER JOIN Aliquotas A ON A.dsCodTributacao = P.dsCodTributacao "
    "INNER JOIN ClFiscal CL ON P.cdClassificacaoFiscal = CL.cdCodigo");

// Both layouts ask this before they build their SQL, because the answer chooses a price expression
// inside the SELECT and cannot be applied after loading.
bool agregaCustosAoPreco(QWidget* pai)
{
    SuspendeEnter semEnter;
    return Mensagem::confirma(QStringLiteral("Agregar IPI, Frete e ICMS Substituto ao preço de compra do produto?"),
                              pai);
}

// The shelf typed (LINDREM), or an empty text after Cancel.
QString prateleiraDoInventario(QWidget* pai)
{
    QInputDialog caixa(pai);
    caixa.setObjectName(QStringLiteral("InputBoxPrateleira"));
    caixa.setWindowTitle(QStringLiteral("Descrição da prateleira ou deixe em branco para selecionar todas"));
    caixa.setLabelText(QStringLiteral("Entre com a descrição da prateleira!"));
    caixa.setInputMode(QInputDialog::TextInput);
    caixa.setTextValue(QString());
    int resposta;
    {
        // The guard lives only while the dialog runs, which is why resposta is declared outside
        // the block.
        const SuspendeEnter enterNaCaixa;
        resposta = Dialogos::executa(&caixa);
    }
    // Cancel and an empty entry give the same result, so the caller prints without a shelf
    // condition in both cases and does not stop.
    return resposta == QDialog::Accepted ? caixa.textValue() : QString();
}

// The conditions every inventory shares: the filter's code (none for an
// empty code: no item chosen, or "(TODOS)") and the item type.
struct CondicoesInventario {
    // Callers may add conditions of their own before onde() joins them; each entry must stand
    // alone as one term of an AND.
    QStringList condicoes;
    // Each text is non-empty only if its condition was added. liga depends on this to bind just
    // the placeholders present in the SQL.
    QString codigo, tipoItem;

    // A null column means that the chosen filter has no code to compare, so a code left in the
    // edit field is dropped.
    CondicoesInventario(const TFrmCdProduto& j, const char* colunaDoFiltro)
    {
        codigo = j.EdtCdFAb->text().trimmed();
        if (colunaDoFiltro && !codigo.isEmpty())
            condicoes << QString::fromLatin1(colunaDoFiltro) + QStringLiteral(" = :CODIGO");
        else codigo.clear();
        if (j.CBxTpItem2->currentText() != u"(Todos)") {
            // Only the first two characters of the item type are compared: a choice that starts
            // with "04" is bound as "04".
            tipoItem = j.CBxTpItem2->currentText().left(2);
            condicoes << QStringLiteral("P.dsTIPO_ITEM = :TIPOITEM");
        }
    }
    // Needs at least one condition, since an empty list would leave a bare WHERE. The accounting
    // layout puts in a fixed one; the product inventory tests the list first.
    QString onde() const { return QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND ")); }
    // Call it after the SQL is set on the query. It knows just these two placeholders, so any
    // other needs its own bind.
    void liga(Consulta& q) const
    {
        if (!codigo.isEmpty()) q.bind(QStringLiteral(":CODIGO"), codigo.toLongLong());
        if (!tipoItem.isEmpty()) q.bind(QStringLiteral(":TIPOITEM"), tipoItem);
    }
};

// Indexed by FiltroInventario, so the order must follow that enum. The aliases come from
// kOrigemInventario.
const char* const kColunasFiltroInventario[] = {nullptr, "G.cdGrupo", "P.cdPessoa_1", "P.cdPessoa", "W.cdSubGrupo"};

}  // namespace

void TFrmCdProduto::ImprimirInventario()
{
    // Keeps the index inside the two tables it is used on: -1 becomes 0, no filter, and 5 becomes
    // 4.
    const int filtro = qBound(0, RGPImprimir->itemIndex(), int(InvPorSubGrupo));
    const QString empresa = gFlagEmpresa.texto().toUpper();
    // The accounting layout is complete in this block and returns at its end; everything after it
    // belongs to the product inventory.
    if (CkbLayout->isChecked()) {
        TRelInvCont r;
        // With yes, a price of 33.33, freight of 2.00 and IPI of 10% give 33.33 + 2.00 + 3.33 =
        // 38.66, since the IPI of 3.333 is rounded before it is added.
        const bool agrega = agregaCustosAoPreco(this);
        CondicoesInventario c(*this, kColunasFiltroInventario[filtro]);
        // This layout leaves out services and inactive products whatever the check boxes say,
        // which also ensures that onde() has a condition to write.
        c.condicoes.prepend(QStringLiteral("A.dsFlag <> 'S' AND P.dsAtivo = 'S'"));
        // Stock is measured here by nrQtdContab, the quantity this layout prints, whereas the
        // product inventory tests nrQtdReal.
        if (CheckBox1->isChecked()) c.condicoes << QStringLiteral("P.nrQtdContab > 0");
        QString sql =
            QStringLiteral(
                "SELECT DISTINCT P.cdProduto, P.nmProduto, P.nrQtdContab, P.vlCustoMedio, CL.cdClassificacao, "
                "(P.nrQtdContab * P.vlCustoMedio) AS Total, P.dsReferencia, P.dsUnidade, P.dsEmbalagem, "
                "P.vlCompra, ")
            + (agrega ? kCompraAgregadaInventario : QStringLiteral("P.vlCompra"))
            + QStringLiteral(" AS P_Compra, G.nmGrupo, ")
            + (agrega ? kCompraAgregadaInventario : kCustoAquisicaoInventario) + QStringLiteral(" AS Custo_Aquisicao")
            + kOrigemInventario + c.onde();
        r.QRLblTitulo->texto = filtro == InvSemFiltro
                                   ? QStringLiteral("Inventário")
                                   : QStringLiteral("Relatório do Estoque -->") + CBGrupo1->currentText();
        if (empresa == u"MIRTALE" && filtro == InvPorGrupo) {
            r.QRGroup1->habilitada = r.QRBand3->habilitada = true;
            // The GROUP BY must name the columns the SELECT reads, including nrFrete and nrIpi,
            // which appear only inside the aggregated price. A column added above has to be added
            // here too. Sorting by group name first keeps the rows of each group together for the
            // group band.
            sql += QStringLiteral(
                " GROUP BY G.nmGrupo, P.cdProduto, P.nmProduto, P.nrQtdContab, P.vlCustoMedio, P.dsReferencia, "
                "P.dsUnidade, P.dsEmbalagem, P.vlCompra, P.nrFrete, P.nrIpi, CL.cdClassificacao "
                "ORDER BY G.nmGrupo, P.nmProduto");
        } else {
            sql += QStringLiteral(" ORDER BY P.nmProduto");
        }
        Consulta q(conexao());
        q.sql(sql);
        c.liga(q);
        q.exec();
        r.ADOQryRelDados.carrega(q);
        r.QRLblDataInventario->texto = DtInventario->date().toString(u"dd/MM/yyyy");
        bool custoMedio;
        {
            SuspendeEnter semEnter;
            // Asked after loading because the query already brings both prices; the answer changes
            // only the heading and the field printed. With no, the column keeps the field set in
            // the report.
            custoMedio = Mensagem::confirma(
                QStringLiteral("Selecione \"Sim\" para imprimir no relatório o custo médio do produto, ou \"Não\" para "
                               "imprimir o preço da ultima compra!"),
                this);
        }
        r.QRLblPCompra->texto = custoMedio ? QStringLiteral("Custo_M") : QStringLiteral("Ult_Comp");
        if (custoMedio) r.QRDBTextPCompra->campo = QStringLiteral("vlCustoMedio");
        r.defineInicioNaPagina2(CkbPagina->isChecked());
        if (CkbExcel->isChecked()) {
            // The export reads the loaded data through a pointer into r, so the report object must
            // live until it finishes, even though no preview is shown.
            ConsultaInventario consulta{&r.ADOQryRelDados, r.camposConsulta};
            consulta.removeCampo(QStringLiteral("P_Compra"));
            ExportarInventarioExcel(consulta, true);
        } else {
            r.QRMdRel.previa(this);
        }
        return;
    }

    const bool lindrem = empresa == u"LINDREM";
    // Cut to two characters because the SQL compares the first two of the shelf: "B07" becomes
    // "B0" and finds the shelves that begin so.
    const QString prateleira = lindrem ? prateleiraDoInventario(this).left(2) : QString();
    TFrmRelInvRep r;
    const bool agrega = agregaCustosAoPreco(this);
    QString sql =
        QStringLiteral("SELECT P.cdProduto, P.dsReferencia, P.nmProduto, P.dsUnidade, P.nrQtdMinima, P.nrQtdContab, ");
    // This variant takes the plain purchase price and omits nrQtdReal, which the subquery below
    // supplies under the same name. A stock of 20 with 3 and 4 in open orders gives 13; without
    // orders COALESCE subtracts 0.
    if (lindrem) sql += QStringLiteral("P.vlCompra, P.vlPreco, P.dtCompra, ");
    else
        sql += (agrega ? kCompraAgregadaInventario + QStringLiteral(" AS vlCompra") : QStringLiteral("P.vlCompra"))
               + QStringLiteral(", P.vlPreco, P.dtCompra, P.nrQtdReal, ");
    sql += QStringLiteral("CL.cdClassificacao, ") + kCustoAquisicaoInventario
           + QStringLiteral(
               " AS Custo_Aquisicao, S.nmPessoa, G.nmGrupo, P.nrCustoAquisicao AS Custo_Aquisicao_Final, "
               "P.dsPrateleira AS Prateleira, G.vlComissao, W.nmSubGrupo");
    // what open orders already hold of the stock stays out of it
    if (lindrem)
        sql += QStringLiteral(
            ", P.nrQtdReal - COALESCE((SELECT SUM(IOR.nrQtd) FROM IteOrcamento IOR "
            "INNER JOIN Orcamento O ON O.nrOrcamento = IOR.nrOrcamento WHERE O.nrObjeto > 0 AND O.dsImpresso = 'A' "
            "AND IOR.dsSituacao <> 'C' AND IOR.cdProduto = P.cdProduto), 0) AS nrQtdReal");
    // S is the manufacturer under that filter and the supplier otherwise, so nmPessoa always fits
    // the group heading and title. Being an inner join, it drops products without that person.
    sql += kOrigemInventario + QStringLiteral(" INNER JOIN Pessoa S ON ")
           + (filtro == InvPorFabricante ? QStringLiteral("P.cdPessoa_1 = S.cdPessoa")
                                         : QStringLiteral("P.cdPessoa = S.cdPessoa"));

    struct PorFiltro {
        const char* grupo;
        const char* titulo;
        const char* ordem;
    };
    // One row per filter, in the order of FiltroInventario. Each grouped row sorts by the name it
    // groups on first; otherwise the same group could start several times in the report.
    static const PorFiltro kPorFiltro[] = {
        {nullptr, "Inventário", "P.nmProduto"},
        {"nmGrupo", "Inventário -> Grupo: ", "G.nmGrupo, P.nmProduto"},
        {"nmPessoa", "Inventário -> Fabricante: ", "S.nmPessoa, P.nmProduto"},
        {"nmPessoa", "Inventário -> Fornecedor: ", "S.nmPessoa, P.nmProduto"},
        {"nmSubGrupo", "Inventário -> Sub Grupo: ", "W.nmSubGrupo, P.nmProduto"},
    };
    const PorFiltro& f = kPorFiltro[filtro];
    if (f.grupo) r.agrupaPor(QString::fromLatin1(f.grupo));
    else r.QRGroup2->habilitada = false;
    // The titles hold accented letters, so they are read as UTF-8; the field names and sort texts
    // are plain ASCII and pass through Latin-1 unchanged.
    QString titulo = QString::fromUtf8(f.titulo);
    if (filtro != InvSemFiltro) titulo += CBGrupo1->currentText();
    // With shelf "B0" the title becomes "Inventário Prat --> B0", or the group title and chosen
    // name followed by " Prat --> B0". Without a shelf it ends at the arrow.
    if (lindrem)
        titulo =
            (filtro == InvSemFiltro ? QStringLiteral("Inventário Prat --> ") : titulo + QStringLiteral(" Prat --> "))
            + prateleira;
    r.QRLblTitulo->texto = titulo;
    ExibirValoresInventario(r);

    CondicoesInventario c(*this, kColunasFiltroInventario[filtro]);
    if (!prateleira.isEmpty()) c.condicoes << QStringLiteral("SUBSTR(P.dsPrateleira, 1, 2) = :prateleira");
    if (!CkbServicos->isChecked()) c.condicoes << QStringLiteral("A.dsFlag <> 'S'");
    if (CkbIAtivos->isChecked()) c.condicoes << QStringLiteral("P.dsAtivo = 'S'");
    if (CheckBox1->isChecked()) c.condicoes << QStringLiteral("P.nrQtdReal > 0");
    // With no filter and no option chosen the list can be empty, and then no WHERE may be written.
    if (!c.condicoes.isEmpty()) sql += c.onde();
    sql += QStringLiteral(" ORDER BY ") + QString::fromLatin1(f.ordem);
    Consulta q(conexao());
    q.sql(sql);
    c.liga(q);
    // The shelf condition was added outside CondicoesInventario, so liga does not bind it; the
    // test must match the one that added it.
    if (!prateleira.isEmpty()) q.bind(QStringLiteral(":prateleira"), prateleira);
    q.exec();
    r.ADOQryRelDados.carrega(q);
    if (CkbExcel->isChecked()) {
        ConsultaInventario consulta{&r.ADOQryRelDados, r.camposConsulta};
        // These two fields are dropped from the sheet only; the query still needs the subgroup
        // name for the grouped preview.
        consulta.removeCampo(QStringLiteral("vlComissao"));
        consulta.removeCampo(QStringLiteral("nmSubGrupo"));
        ExportarInventarioExcel(consulta, false);
    } else {
        r.QRMdRel.previa(this);
    }
}

// Turns on the labels together with their data fields, so a heading never appears without its
// column. It has to run before the preview.
void TFrmCdProduto::ExibirValoresInventario(TFrmRelInvRep& relatorio)
{
    for (ItemRelatorio* i : {relatorio.QRLblCompra, relatorio.QRDBTextCompra, relatorio.QRLblVenda,
                             relatorio.QRDBTextVenda, relatorio.QRLblFabricante, relatorio.QRDBTextFabricante,
                             relatorio.QRLblUltCompra, relatorio.QRDBTextUltCompra})
        i->habilitado = true;
}
