// The price table of the report tab: the products with their wholesale and
// retail prices, raised or lowered by the percentage typed for the print
// alone, previewed or written to a spreadsheet.
#include "products/FrmCdProduto.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/FuncoesTexto.h"
#include "domain/FrmBuscaBase.h"
#include "domain/NEGLoja.h"
#include "platform/Consulta.h"
#include "products/RelProduto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QVariantMap>

namespace {

// The filters of RGPImprimir and the choices of RgOrdenar and
// RgAtacadoVarejo, by position.
enum class FiltroTabelaPreco { Nenhum, Grupo, Fabricante, Fornecedor, SubGrupo, TipoCliente };
// The value is used directly as the index into arrays of four ORDER BY lists, so a new order needs
// an entry in each of those arrays.
enum class OrdemTabelaPreco { Codigo, Descricao, Fabricante, Referencia };
// Ambos is handled by exclusion in the query: wholesale is selected unless the choice is Varejo,
// and retail unless it is Atacado.
enum class PrecoTabelaPreco { Atacado, Varejo, Ambos };

// One column of the select list: its expression and the name the report
// and the sheet know it by (quoted, so both engines keep its case).
struct ColunaTabelaPreco {
    // Placed in the statement as it is, so it must be a valid SQL expression using the table
    // aliases of the FROM clause.
    QString expressao;
    QString nome;
};

// The statement travels with the values it needs. Every name in parametros and percentuais must
// occur in sql, because ImprimirTabelaPreco binds them all without checking.
struct ConsultaTabelaPreco {
    QString sql;
    QVariantMap parametros;
    // The parameters that take the percentage, an exact amount.
    QStringList percentuais;
    // One value serves all the names in percentuais. When it is zero that list is empty and
    // nothing is bound from it.
    Moeda percentual;
};

// The column compared with the filter's code.
const char* colunaDoFiltroTabelaPreco(FiltroTabelaPreco f)
{
    // A null result tells the caller to add no condition. Nenhum ends that way, and so does the
    // value -1 that comes from a group with no button chosen.
    switch (f) {
    case FiltroTabelaPreco::Grupo: return "G.cdGrupo";
    case FiltroTabelaPreco::Fabricante: return "P.cdPessoa_1";
    case FiltroTabelaPreco::Fornecedor: return "P.cdPessoa";
    case FiltroTabelaPreco::SubGrupo: return "W.cdSubGrupo";
    case FiltroTabelaPreco::TipoCliente: return "TC.cdTipoCli";
    case FiltroTabelaPreco::Nenhum: break;
    }
    return nullptr;
}

// The order of the rows, by filter and by RgOrdenar.
QString ordemTabelaPreco(FiltroTabelaPreco f, OrdemTabelaPreco o)
{
    const int i = int(o);
    // For the filters with a group band, the band's name leads every list. The report groups by
    // that same name, so sorting by anything else first would split a group into several bands.
    switch (f) {
    case FiltroTabelaPreco::Grupo: {
        const char* const ordens[] = {"G.nmGrupo, P.cdProduto", "G.nmGrupo, P.nmProduto", "G.nmGrupo",
                                      "G.nmGrupo, P.dsReferencia"};
        return QString::fromLatin1(ordens[i]);
    }
    case FiltroTabelaPreco::Fabricante: {
        const char* const ordens[] = {"S.nmPessoa, P.cdProduto", "S.nmPessoa, P.nmProduto", "S.nmPessoa",
                                      "S.nmPessoa, P.dsReferencia"};
        return QString::fromLatin1(ordens[i]);
    }
    case FiltroTabelaPreco::Fornecedor: {
        const char* const ordens[] = {"Fr.nmPessoa, P.cdProduto", "Fr.nmPessoa, P.nmProduto", "Fr.nmPessoa",
                                      "Fr.nmPessoa, P.dsReferencia"};
        return QString::fromLatin1(ordens[i]);
    }
    case FiltroTabelaPreco::SubGrupo: {
        const char* const ordens[] = {"W.nmSubGrupo, P.cdProduto", "W.nmSubGrupo, P.nmProduto", "W.nmSubGrupo",
                                      "W.nmSubGrupo, P.dsReferencia"};
        return QString::fromLatin1(ordens[i]);
    }
    case FiltroTabelaPreco::Nenhum:
    case FiltroTabelaPreco::TipoCliente:
        break;
    }
    // Filters without a band sort across the whole table. The third entry uses the subgroup name,
    // which the sheet does not select; montaConsultaTabelaPreco builds a separate statement for
    // that case.
    const char* const ordens[] = {"P.cdProduto", "P.nmProduto", "G.nmGrupo, W.nmSubGrupo, S.nmPessoa", "P.dsReferencia"};
    return QString::fromLatin1(ordens[i]);
}

QString listaTabelaPreco(const QList<ColunaTabelaPreco>& colunas)
{
    QStringList l;
    // Gives, for example, P.cdProduto AS "Codigo", P.nmProduto AS "Descricao". Names are not
    // escaped, so they must not contain a double quote.
    for (const ColunaTabelaPreco& c : colunas) l << c.expressao + QStringLiteral(" AS \"") + c.nome + u'"';
    return l.join(QStringLiteral(", "));
}

// The statement of the price table, for the report or for the spreadsheet,
// from the report tab's choices.
ConsultaTabelaPreco montaConsultaTabelaPreco(const TFrmCdProduto& j, bool exporta)
{
    const auto filtro = FiltroTabelaPreco(j.RGPImprimir->itemIndex());
    // Without a choice the index is -1, which would read outside the ORDER BY arrays, so it is
    // raised to 0. The filter above needs no such step because -1 simply matches no case.
    const auto ordem = OrdemTabelaPreco(qMax(0, j.RgOrdenar->itemIndex()));
    const auto preco = PrecoTabelaPreco(qMax(0, j.RgAtacadoVarejo->itemIndex()));
    const QString empresa = gFlagEmpresa.texto().toUpper();
    const bool quesval = empresa == u"QUESVAL";
    Moeda percentual;
    // Text that cannot be read as an amount counts as zero percent, so the prices are printed as
    // registered.
    if (!Moeda::tentaTexto(j.EdtAumento->text(), &percentual)) percentual = Moeda();
    const bool ajusta = !percentual.zero();
    ConsultaTabelaPreco c;
    c.percentual = percentual;

    const auto comPercentual = [&](const char* coluna, const char* parametro) {
        // With no adjustment the bare column is returned and the parameter is not recorded, so no
        // value is bound to a name the statement lacks. With -10, a price of 200 becomes 200 +
        // (200 * -10) / 100 = 180.
        if (!ajusta) return QString::fromLatin1(coluna);
        // The same name may serve two price columns but is listed once, so it is bound once.
        if (!c.percentuais.contains(QLatin1String(parametro))) c.percentuais << QString::fromLatin1(parametro);
        // 100.0: SQLite would divide whole numbers as integers
        return QStringLiteral("(%1 + ((%1 * %2) / 100.0))").arg(QString::fromLatin1(coluna), QString::fromLatin1(parametro));
    };
    QList<ColunaTabelaPreco> colunas{{QStringLiteral("P.cdProduto"), QStringLiteral("Codigo")},
                                     {QStringLiteral("P.nmProduto"), QStringLiteral("Descricao")},
                                     {QStringLiteral("P.dsUnidade"), QStringLiteral("Und")}};
    // The sheet shows exactly what is selected, so the options decide its columns here. The
    // preview selects a fuller set, and ImprimirTabelaPreco hides the items that were not asked
    // for.
    if (exporta) {
        colunas << ColunaTabelaPreco{QStringLiteral("G.nmGrupo"), QStringLiteral("nmGrupo")}
                << ColunaTabelaPreco{QStringLiteral("P.dsEmbalagem"), j.CkbComplemento->isChecked()
                                                                          ? QStringLiteral("Complem")
                                                                          : QStringLiteral("Embalagem")};
    } else {
        colunas << ColunaTabelaPreco{QStringLiteral("W.nmSubGrupo"), QStringLiteral("SubGrupo")}
                << ColunaTabelaPreco{QStringLiteral("G.nmGrupo"), QStringLiteral("Grupo")}
                << ColunaTabelaPreco{QStringLiteral("P.cdPessoa"), QStringLiteral("Cod_Fornecedor")}
                << ColunaTabelaPreco{QStringLiteral("Fr.nmPessoa"), QStringLiteral("Fornecedor")}
                << ColunaTabelaPreco{QStringLiteral("P.dsEmbalagem"), QStringLiteral("Complem")};
    }
    colunas << ColunaTabelaPreco{QStringLiteral("P.dsReferencia"), QStringLiteral("Referencia")};
    if (!exporta || j.CBXEstoque->isChecked())
        colunas << ColunaTabelaPreco{QStringLiteral("P.nrQtdReal"), QStringLiteral("Estoque")};
    const bool varejo = !exporta || j.CkbPreco->isChecked();
    // This company flag gets both prices whatever is chosen in RgAtacadoVarejo or CkbPreco. The
    // other branch follows the choices.
    if (quesval) {
        colunas << ColunaTabelaPreco{comPercentual("P.vlAtacado", ":porcentagem"), QStringLiteral("Atacado")}
                << ColunaTabelaPreco{comPercentual("P.vlPreco", ":porcentagem1"), QStringLiteral("Valor_Compra")}
                << ColunaTabelaPreco{comPercentual("P.vlPreco", ":porcentagem"), QStringLiteral("Varejo")}
                << ColunaTabelaPreco{comPercentual("P.vlAtacado", ":porcentagem1"), QStringLiteral("Valor_Compra")};
    } else {
        if (preco != PrecoTabelaPreco::Varejo)
            colunas << ColunaTabelaPreco{comPercentual("P.vlAtacado", ":porcentagem"), QStringLiteral("Atacado")};
        if (preco != PrecoTabelaPreco::Atacado && varejo)
            colunas << ColunaTabelaPreco{comPercentual("P.vlPreco", ":porc"), QStringLiteral("Varejo")};
    }
    // In the sheet the supplier or subgroup name takes the place of the maker. It has to be
    // selected, because these filters sort by it and distinct rows can be ordered just by columns
    // they hold. The preview already has both names from above.
    if (exporta && filtro == FiltroTabelaPreco::Fornecedor) {
        colunas << ColunaTabelaPreco{QStringLiteral("Fr.nmPessoa"), QStringLiteral("nmPessoa")};
    } else if (exporta && filtro == FiltroTabelaPreco::SubGrupo) {
        colunas << ColunaTabelaPreco{QStringLiteral("W.nmSubGrupo"), QStringLiteral("nmSubGrupo")};
    } else {
        colunas << ColunaTabelaPreco{QStringLiteral("P.cdPessoa_1"), QStringLiteral("Cod_Fabricante")}
                << ColunaTabelaPreco{QStringLiteral("S.nmPessoa"), QStringLiteral("Fabricante")};
    }
    if (!exporta || empresa == u"DUNEK")
        colunas << ColunaTabelaPreco{QStringLiteral("P.nrPeso"), QStringLiteral("Peso_Liquido")};

    // A product linked to several customer types comes out of the left join once per type;
    // DISTINCT merges those rows again. The inner joins drop products without a matching tax code,
    // group, maker, supplier or subgroup. Pessoa is joined twice, as S for the maker and Fr for
    // the supplier.
    QString origem = QStringLiteral(
        " FROM Produto P LEFT JOIN Produto_TipoCli TC ON P.cdProduto = TC.cdProduto "
        "INNER JOIN Aliquotas A ON A.dsCodTributacao = P.dsCodTributacao "
        "INNER JOIN Grupo G ON G.cdGrupo = P.cdGrupo "
        "INNER JOIN Pessoa S ON P.cdPessoa_1 = S.cdPessoa "
        "INNER JOIN Pessoa Fr ON P.cdPessoa = Fr.cdPessoa "
        "INNER JOIN SubGrupo W ON W.cdSubGrupo = P.cdSubGrupo");
    QStringList condicoes;
    // an empty code (no item chosen, or "(TODOS)") restricts nothing
    const QString codigo = j.EdtCdFAb->text().trimmed();
    if (const char* coluna = colunaDoFiltroTabelaPreco(filtro); coluna && !codigo.isEmpty()) {
        condicoes << QString::fromLatin1(coluna) + QStringLiteral(" = :CODIGO");
        // The code is bound as a number. With the group filter and code 12 the condition is
        // G.cdGrupo = :CODIGO with 12; text that is not a number would be bound as 0.
        c.parametros.insert(QStringLiteral(":CODIGO"), codigo.toLongLong());
    }
    if (j.ckbVarejoDifAtacado->isChecked()) condicoes << QStringLiteral("P.vlPreco <> P.vlAtacado");
    // The sense is reversed: leaving the box unticked adds the condition that removes services. In
    // SQL a null flag does not satisfy <> either, so such rows go too.
    if (!j.CkbServicos->isChecked()) condicoes << QStringLiteral("A.dsFlag <> 'S'");
    if (j.CkbIAtivos->isChecked()) condicoes << QStringLiteral("P.dsAtivo = 'S'");
    if (j.CBXEstoquePositivo->isChecked()) condicoes << QStringLiteral("P.nrQtdReal > 0");
    if (const QString tipo = j.CBxTpItem2->currentText(); tipo != u"(Todos)") {
        condicoes << QStringLiteral("P.dsTIPO_ITEM = :TIPOITEM");
        c.parametros.insert(QStringLiteral(":TIPOITEM"), tipo.left(2));
    }
    // Without conditions the WHERE is left out as well, since the keyword alone would not be valid
    // SQL.
    if (!condicoes.isEmpty()) origem += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));

    const bool semGrupo = filtro == FiltroTabelaPreco::Nenhum || filtro == FiltroTabelaPreco::TipoCliente;
    if (exporta && semGrupo && ordem == OrdemTabelaPreco::Fabricante) {
        // The sheet has no subgroup column, and PostgreSQL refuses to order
        // distinct rows by a column they do not hold: the subgroup is
        // selected in a derived table and ordered by outside it. A product
        // has one subgroup, so the distinct rows are the same.
        QList<ColunaTabelaPreco> internas, externas;
        // Both positions are always found: the sheet selects the group name, and the maker name is
        // missing just for the supplier and subgroup filters, which do not reach this branch.
        int grupo = -1, fabricante = -1;
        for (int i = 0; i < colunas.size(); ++i) {
            // Inner columns get neutral names and the outer list restores the real ones. With
            // stock and wholesale selected, the group is c3 and the maker c9, giving ORDER BY
            // T.c3, T.ordemsubgrupo, T.c9. The names stay lower case because PostgreSQL folds the
            // unquoted T.c3 to lower case while the alias is quoted.
            internas << ColunaTabelaPreco{colunas[i].expressao, QStringLiteral("c%1").arg(i)};
            externas << ColunaTabelaPreco{QStringLiteral("T.c%1").arg(i), colunas[i].nome};
            if (colunas[i].expressao == u"G.nmGrupo") grupo = i;
            if (colunas[i].expressao == u"S.nmPessoa") fabricante = i;
        }
        // The three texts go in with a single arg call, which fills %1 to %3 together. The two
        // later calls then fill the lowest marker left, first %4 and then %5, so their order
        // matters.
        c.sql = QStringLiteral("SELECT %1 FROM (SELECT DISTINCT %2, W.nmSubGrupo AS ordemsubgrupo%3) T "
                               "ORDER BY T.c%4, T.ordemsubgrupo, T.c%5")
                    .arg(listaTabelaPreco(externas), listaTabelaPreco(internas), origem)
                    .arg(grupo)
                    .arg(fabricante);
        return c;
    }
    c.sql = QStringLiteral("SELECT DISTINCT ") + listaTabelaPreco(colunas) + origem + QStringLiteral(" ORDER BY ")
            + ordemTabelaPreco(filtro, ordem);
    return c;
}

// The wait window for as long as the sheet is being written, also when the
// export fails.
struct AguardeTabelaPreco {
    // Opening in the constructor and closing in the destructor ties the window to a scope, so a
    // return or an exception closes it too.
    AguardeTabelaPreco() { TNEGLoja::criarFormAguarde(); }
    ~AguardeTabelaPreco() { TNEGLoja::destruirFormAguarde(); }
    // A copy would close the window a second time when destroyed, so copying is disabled.
    AguardeTabelaPreco(const AguardeTabelaPreco&) = delete;
    AguardeTabelaPreco& operator=(const AguardeTabelaPreco&) = delete;
};

}  // namespace

// Builds the statement from the tab, binds its values and then either writes the sheet or sets up
// the report and previews it. The statement and the report layout read the same controls, so a
// change to an option usually has to be made in both.
void TFrmCdProduto::ImprimirTabelaPreco()
{
    // Read once, so the columns selected and the branch taken below agree.
    const bool exporta = CbxTabelaPrecoExcel->isChecked();
    const ConsultaTabelaPreco consulta = montaConsultaTabelaPreco(*this, exporta);
    Consulta q(conexao());
    q.sql(consulta.sql);
    for (auto p = consulta.parametros.cbegin(); p != consulta.parametros.cend(); ++p) q.bind(p.key(), p.value());
    for (const QString& p : consulta.percentuais) q.bind(p, consulta.percentual);
    if (exporta) {
        // Created before the query runs, so the window covers the wait for the database as well as
        // the writing of the sheet.
        AguardeTabelaPreco aguarde;
        q.exec();
        TNEGLoja::ExportarQueryParaExcel(q, true, QStringLiteral("Tabela de Preços"), false, QString());
        return;
    }

    TFrmRelProduto r;
    const QString mascaraPreco = MascaraDecimais(gCasasPreco);
    r.QRDBTextAtacado->mascara = r.QRDBTextVarejo->mascara = mascaraPreco;
    r.QRLblTitulo->texto = QStringLiteral("Tabela de Preço");
    // Uses the same fallback to position 0 as the query, so the label and the visible price
    // columns agree with what was selected.
    const auto precoDe = PrecoTabelaPreco(qMax(0, RgAtacadoVarejo->itemIndex()));
    r.QRLblTabela->texto = precoDe == PrecoTabelaPreco::Atacado  ? QStringLiteral("A")
                           : precoDe == PrecoTabelaPreco::Varejo ? QStringLiteral("V")
                                                                 : QStringLiteral("A/V");
    const auto filtro = FiltroTabelaPreco(RGPImprimir->itemIndex());
    const QString escolhido = CBGrupo1->currentText();
    if (filtro == FiltroTabelaPreco::Fabricante) r.QRLblTitulo->texto = QStringLiteral("Tabela de Preço Fabricante: ") + escolhido;
    else if (filtro == FiltroTabelaPreco::Fornecedor)
        r.QRLblTitulo->texto = QStringLiteral("Tabela de Preço Fornecedor: ") + escolhido;
    else if (filtro == FiltroTabelaPreco::TipoCliente)
        r.QRLblTitulo->texto = QStringLiteral("Tabela de Preço - Tipo de Cliente: ") + escolhido;

    // The group band and what its header shows, by filter.
    const bool comGrupo = filtro != FiltroTabelaPreco::Nenhum && filtro != FiltroTabelaPreco::TipoCliente;
    r.QRGroup2->habilitada = comGrupo;
    r.QRDBTextGrupoCab->habilitado = filtro == FiltroTabelaPreco::Grupo || filtro == FiltroTabelaPreco::SubGrupo;
    r.QRDBTextSubGrupoCab->habilitado = filtro == FiltroTabelaPreco::SubGrupo;
    r.QRDBTextFabricanteCab->habilitado = filtro == FiltroTabelaPreco::Fabricante || filtro == FiltroTabelaPreco::Fornecedor;
    // The names must equal the column names given in the preview's select list, and they match the
    // first sort column of each filter. For the supplier, the maker's header item is pointed at
    // the supplier column.
    switch (filtro) {
    case FiltroTabelaPreco::Grupo: r.QRGroup2->campoGrupo = QStringLiteral("Grupo"); break;
    case FiltroTabelaPreco::Fabricante: r.QRGroup2->campoGrupo = QStringLiteral("Fabricante"); break;
    case FiltroTabelaPreco::Fornecedor:
        r.QRGroup2->campoGrupo = r.QRDBTextFabricanteCab->campo = QStringLiteral("Fornecedor");
        break;
    case FiltroTabelaPreco::SubGrupo: r.QRGroup2->campoGrupo = QStringLiteral("SubGrupo"); break;
    default: break;
    }

    // The columns that show.
    const QString empresa = gFlagEmpresa.texto().toUpper();
    const bool fabricante = CkbFornecedor->isChecked() || empresa == u"QUESVAL";
    r.QRLblGrupo->texto = QStringLiteral("Fabricante");
    r.QRDBTextGrupo->campo = QStringLiteral("Fabricante");
    r.QRLblGrupo->habilitado = r.QRDBTextGrupo->habilitado = fabricante;
    if (empresa == u"DUNEK") {
        r.QRLblPeso->habilitado = r.QRDBTextPeso->habilitado = true;
    } else {
        // Without the weight column, the maker's heading and text are widened up to the right edge
        // of the weight item.
        for (ItemRelatorio* i : {r.QRLblGrupo, r.QRDBTextGrupo}) i->retangulo.setRight(r.QRDBTextPeso->retangulo.right());
    }
    r.QRLblEstoque->habilitado = r.QRDBTextEstoque->habilitado = CBXEstoque->isChecked();
    // CkbPreco governs the retail column alone. The two lines on the price choice must come later:
    // with CkbPreco ticked and Atacado chosen, this one turns retail on and the later one turns it
    // off again.
    r.QRLblVarejo->habilitado = r.QRDBTextVarejo->habilitado = CkbPreco->isChecked();
    if (CkbComplemento->isChecked()) r.QRLblComplem->texto = QStringLiteral("Complem.");
    if (precoDe == PrecoTabelaPreco::Atacado) r.QRLblVarejo->habilitado = r.QRDBTextVarejo->habilitado = false;
    if (precoDe == PrecoTabelaPreco::Varejo) r.QRLblAtacado->habilitado = r.QRDBTextAtacado->habilitado = false;

    // The rows are loaded into the report before the preview is opened. The report is a local
    // object and is destroyed when this method returns.
    q.exec();
    r.ADOQryRelDados.carrega(q);
    r.QRMdRel.previa(this);
}
