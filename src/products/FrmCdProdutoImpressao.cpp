// Print of the product window: the list tab prints the list, the data tab
// the "Especificações" sheet, the report tab the chosen kind of report.
#include "products/FrmCdProduto.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/FuncoesTexto.h"
#include "core/RotinasTela.h"
#include "domain/FrmBuscaBase.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"
#include "platform/ModeloConsulta.h"
#include "products/RelFichaProduto.h"
#include "products/RelProdComp.h"
#include "products/RelProdutos2.h"
#include "products/RelValidade.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The filters of RGPImprimir, by position.
enum FiltroRelatorioProduto { SemFiltro, PorGrupo, PorFabricante, PorFornecedor, PorSubGrupo, PorTipoCliente };

}  // namespace

// Picks the print routine by the open tab and, on the report tab, by the text in tipo; a text that
// matches no branch prints nothing. The routines run inside the try, so an Erro raised by one of
// their queries ends the print with a message here instead of leaving the method.
void TFrmCdProduto::imprime()
{
    const QString tipo = tipoRelatorio();
    // This test comes before a routine is chosen because ImprimirValidade has no case of its own
    // for the customer type and would print without that restriction.
    if (RGPImprimir->itemIndex() == PorTipoCliente && tipo != u"Tabela de Preço") {
        SuspendeEnter semEnter;
        Mensagem::informacao(QStringLiteral("Esta opção somente disponível para tabela de Preço!"), this);
        return;
    }
    try {
        QWidget* aba = PgCtrolMdCadastro->currentWidget();
        if (aba == TBSheetMdCadastroConsulta) {
            ImprimirListaProdutos();
        } else if (aba == TBSheetMdCadastroDados) {
            // The other pages of the data tab have no print, so the request ends there without a
            // message.
            if (PgCtrolDadosProdutos->currentWidget() == TbSheetMdEspecificacao) ImprimirEspecificacao();
        } else if (aba == TBSheetMdCdRelatorio) {
            if (tipo == u"Tabela de Preço") ImprimirTabelaPreco();
            else if (tipo == u"Inventário") ImprimirInventario();
            else if (tipo == u"Validade") ImprimirValidade();
            else if (tipo == u"Produtos Compostos" || tipo == u"Produtos Fabricados") ImprimirProdutosCompostos(tipo);
            BtnMdImprimir->setEnabled(true);
        }
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
}

void TFrmCdProduto::ImprimirValidade()
{
    // The query gives one row per lot, not per product: a product with three lots in the period
    // appears three times. The inner joins leave out a product that lacks a lot, group, tax code
    // or person. The WHERE is already open here, so each later condition is simply appended with
    // AND, and both ends of the period count.
    TFrmRelValidade r;
    QString sql = QStringLiteral(
        "SELECT P.*, S.nmPessoa, G.nmGrupo, G.vlComissao, I.nrLote AS Lote, I.nrQtd, I.Validade FROM Grupo G "
        "INNER JOIN Produto P ON P.cdGrupo = G.cdGrupo "
        "INNER JOIN Aliquotas A ON A.dsCodTributacao = P.dsCodTributacao "
        "INNER JOIN Pessoa S ON P.cdPessoa = S.cdPessoa "
        "INNER JOIN IteLote I ON P.cdProduto = I.cdProduto "
        "WHERE I.Validade >= :DTA1 AND I.Validade <= :DTA2");
    const QString codigo = EdtCdFAb->text().trimmed();
    const QString periodo = QStringLiteral("Produtos com validade entre: ") + Data1->date().toString(u"dd/MM/yyyy")
                            + QStringLiteral(" a ") + Data2->date().toString(u"dd/MM/yyyy");
    // an empty code (no item chosen, or "(TODOS)") restricts nothing
    const auto porCodigo = [&](const char* coluna) {
        // The placeholder enters the text only together with a code, and the bind further down
        // looks for it there.
        if (!codigo.isEmpty()) sql += QStringLiteral(" AND ") + QString::fromLatin1(coluna) + QStringLiteral(" = :CODIGO");
    };
    switch (RGPImprimir->itemIndex()) {
    case SemFiltro:
        sql += QStringLiteral(" AND P.nrQtdReal > 0");
        r.QRLblTitulo->texto = periodo;
        break;
    case PorGrupo:
        porCodigo("G.cdGrupo");
        sql += QStringLiteral(" AND P.nrQtdReal > 0");
        r.QRLblTitulo->texto = QStringLiteral("Produtos por validade");
        break;
    case PorFabricante:
        // S is joined through P.cdPessoa, so the manufacturer has to be tested on the product's
        // own column.
        porCodigo("P.cdPessoa_1");
        sql += QStringLiteral(" AND P.nrQtdReal > 0");
        r.QRLblTitulo->texto = periodo;
        break;
    case PorFornecedor:
        porCodigo("S.cdPessoa");
        // This case selects low stock instead of stock on hand: with a minimum of 5, a stock of 3
        // or 5 is listed and 8 is not.
        sql += QStringLiteral(" AND P.nrQtdReal <= P.nrQtdMinima");
        r.QRLblTitulo->texto = periodo;
        break;
    default:
        break;
    }
    if (!CkbServicos->isChecked()) sql += QStringLiteral(" AND A.dsFlag <> 'S'");
    if (CkbIAtivos->isChecked()) sql += QStringLiteral(" AND P.dsAtivo = 'S'");
    // Adds to the condition of the chosen filter. With the supplier filter and a minimum of 5, a
    // stock of 0 now drops out and 3 stays.
    if (CheckBox1->isChecked()) sql += QStringLiteral(" AND P.nrQtdReal > 0");
    // The order must be appended last, since a condition added after it would break the statement.
    sql += QStringLiteral(" ORDER BY P.nmProduto, G.nmGrupo");

    Consulta q(conexao());
    q.sql(sql).bind(QStringLiteral(":DTA1"), Data1->date()).bind(QStringLiteral(":DTA2"), Data2->date());
    // Binds the code only if a case above added the placeholder. Text that is not a number becomes
    // 0 in toLongLong.
    if (sql.contains(u":CODIGO")) q.bind(QStringLiteral(":CODIGO"), codigo.toLongLong());
    q.exec();
    r.ADOQryRelDados.carrega(q);
    r.mascaraQuantidade = MascaraDecimais(gCasasQtd);
    r.QRDBTextCompra->mascara = r.QRDBTextVenda->mascara = MascaraDecimais(gCasasPreco);
    r.pesoVezesQuantidade = CkbPeso->isChecked();
    r.QRMdRel.previa(this);
}

void TFrmCdProduto::ImprimirProdutosCompostos(const QString& tipo)
{
    TFormRelProdComp r;
    // Switching the band off hides the component lines only; the query below still returns one row
    // for each component.
    if (!ckbImprimirItens->isChecked()) r.QRBandItem->habilitada = false;
    QString sql = QStringLiteral(
        "SELECT P.cdProduto, P.cdFabricante, P.dsReferencia, P.vlPreco AS P_Varejo, P.vlAtacado AS P_Atacado, "
        "P.nmProduto, V.cdProdFormula AS codigo_item, V.dsProdutoNota AS desc_item, V.codigoBarras AS codigoBarras_item, "
        "V.dsUnidade AS Unidade_Item, V.dsReferencia AS referencia_item, V.nrQtd AS Qtd_Item, "
        "V.vlItemVarejo AS P_Varejo_Item, V.vlItemAtacado AS P_Atacado_Item "
        "FROM Produto P INNER JOIN viewMontagemProdutos V ON P.cdProduto = V.cdProduto "
        "WHERE P.tipoComposicao = :TIPO");
    if (CkbIAtivos->isChecked()) sql += QStringLiteral(" AND P.dsAtivo = 'S'");
    sql += QStringLiteral(" ORDER BY P.nmProduto, V.dsProdutoNota");
    Consulta q(conexao());
    // The caller passes one of two texts: "Produtos Compostos" selects type 2 and the other,
    // "Produtos Fabricados", type 1.
    q.sql(sql).bind(QStringLiteral(":TIPO"), tipo == u"Produtos Compostos" ? 2 : 1).exec();
    r.adoQryRelDados.carrega(q);
    // The inner join with the view means that products of this type without a component count as
    // no data too.
    if (r.adoQryRelDados.vazia()) {
        SuspendeEnter semEnter;
        Mensagem::informacao(QStringLiteral("Não existem dados para o relatório!"), this);
        return;
    }
    const QString preco = MascaraDecimais(gCasasPreco);
    for (ItemRelatorio* i : {r.QRDBTextP_Varejo, r.QRDBTextP_Atacado, r.QRDBTextP_Varejo_Item, r.QRDBTextP_Atacado_Item})
        i->mascara = preco;
    r.QRDBTextQtd_Item->mascara = MascaraDecimais(gCasasQtd);
    r.QuickRep1.previa(this);
}

void TFrmCdProduto::ImprimirListaProdutos()
{
    // The search runs first, and the report then builds and runs its own query from montaConsulta
    // instead of reading the rows on screen.
    RealizarPesquisa();
    TfrmRelProdutos2 r;
    r.QRLblEmpresa->texto = gNmEmpresa.texto();
    r.QRLblTitulo->texto = QStringLiteral("Relatório de Produtos");
    if (CmbConsulta->currentIndex() == 15) r.QRGroup2->habilitada = false;
    const ConsultaPaginada c = montaConsulta();
    Consulta q(conexao());
    q.sql(c.selecao);
    // The map holds placeholder names as keys, so every condition in c.selecao gets its value
    // whatever filters are in use.
    for (auto p = c.parametros.cbegin(); p != c.parametros.cend(); ++p) q.bind(p.key(), p.value());
    q.exec();
    r.ADOQryConsulta.carrega(q);
    r.QuickRep1.previa(this);
}

void TFrmCdProduto::ImprimirEspecificacao()
{
    // No query is run: the sheet takes what the controls show now, including text typed but not
    // yet saved.
    TFrmRelEspecificacao r;
    r.QRLblTitulo->texto = LblCod->text() + u' ' + LblProduto->text();
    r.QRLblPreco->texto = EdtValor->text();
    // The split keeps empty parts, so a blank line in the memo stays a blank line on paper: "a",
    // an empty line and "b" give three lines.
    r.QRMemo1->linhas = Memo1->toPlainText().split(u'\n');
    r.QRMdRel.previa(this);
}
