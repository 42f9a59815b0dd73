// The cost sheet of the composition tab: the product's stored components
// with their acquisition costs, and the manufacture's figures computed from
// the quantity made and the yield typed on the tab.
#include "products/FrmCdProduto.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/FuncoesTexto.h"
#include "core/RotinasTela.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"
#include "products/RelImpFormula.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// One row per component. Every division guards its divisor: the engines
// refuse a division by zero, and SQLite would divide whole numbers as such.
const char* const kSqlCustoFormula =
    "SELECT P.cdProduto AS codigo, P.dsProdutoNota AS descricao, P.dsUnidade AS unidade, "
    "T.custoIngredientes, P.nrCustofinal_v AS custoFinalVarejo, P.vlPreco AS precoVendaVarejo, "
    "P.vlPreco - P.nrCustofinal_v AS lucro, "
    "COALESCE(1.0 * (P.vlPreco - P.nrCustofinal_v) * 100 / NULLIF(P.vlPreco, 0), 0) AS markup, "
    "CASE WHEN P.tipoComposicao = 1 THEN 'PRODUTO FABRICADO' ELSE 'PRODUTO COMPOSTO' END AS tituloProduto, "
    "C.cdProduto AS codigoPF, C.dsProdutoNota AS descricaoPF, C.dsUnidade AS unidadePF, F.nrQtd AS quantidadeF, "
    "C.vlCompra AS precoCompraPF, C.nrCustoAquisicao AS custoPF, COALESCE(F.qtdFixa, 0) AS qtdFixa, "
    "F.nrQtd * C.nrCustoAquisicao AS custoTotalPF, "
    "COALESCE(1.0 * F.nrQtd * C.nrCustoAquisicao * 100 / NULLIF(T.custoIngredientes, 0), 0) AS percentualDoCustoTotal, "
    "CASE WHEN C.dsTipo_Item = '02' THEN 'EMBALAGENS' ELSE 'COMPONENTES' END AS tipoPF "
    "FROM Produto P "
    "INNER JOIN Formula F ON F.cdProduto = P.cdProduto "
    "INNER JOIN Produto C ON C.cdProduto = F.cdProdFormula "
    "INNER JOIN (SELECT F2.cdProduto, SUM(F2.nrQtd * C2.nrCustoAquisicao) AS custoIngredientes FROM Formula F2 "
    "INNER JOIN Produto C2 ON C2.cdProduto = F2.cdProdFormula GROUP BY F2.cdProduto) T ON T.cdProduto = P.cdProduto "
    "WHERE P.cdProduto = :CODIGO ORDER BY tipoPF, codigoPF";

// Gives padrao when the text is not a number. A typed zero is a number and is returned as zero, so
// callers that divide still have to test for it.
double numeroDoCampo(const QLineEdit* campo, double padrao)
{
    bool ok = false;
    const double v = NumeroDigitado(campo->text(), &ok);
    return ok ? v : padrao;
}

}  // namespace

// Loads the component rows, works out the manufacture's figures from them and the two typed
// quantities, and opens the preview last, once the texts are set. An Erro on the way shows its
// message and no preview.
void TFrmCdProduto::BBtnImpFormulaClick()
{
    try {
        TFrmRelImpFormula r;
        r.QRExprQuantidade->mascara = MascaraDecimais(gCasasQtd);
        Consulta q(conexao());
        q.sql(QString::fromLatin1(kSqlCustoFormula)).bind(QStringLiteral(":CODIGO"), EdtCodigo->text().trimmed().toLongLong());
        q.exec();
        r.ADOQryRelDados.carrega(q);

        const double fabricada = numeroDoCampo(edtQtdFabricada, 1);
        const LinhaRelatorio primeira(&r.ADOQryRelDados, 0);
        // The query repeats the product's total ingredient cost on each row, so the first row is
        // enough. A total of 12,50 with 10 made gives 125,00.
        const Moeda fabricacao = primeira.moeda(QStringLiteral("custoIngredientes")).vezesReal(fabricada);
        double materiaPrima = 0;
        for (int i = 0; i < r.ADOQryRelDados.quantidade(); ++i) {
            const LinhaRelatorio l(&r.ADOQryRelDados, i);
            const double qtd = l.moeda(QStringLiteral("quantidadeF")).paraDouble();
            // A component with a fixed quantity counts once, whatever is made; the others grow
            // with the quantity. Making 10 with 0,5 of one component and a fixed 2 of another
            // takes 5 + 2 = 7.
            materiaPrima += l.inteiro(QStringLiteral("qtdFixa")) != 0 ? qtd : fabricada * qtd;
        }
        // A yield that is missing, unreadable or not positive is replaced on the tab itself by the
        // quantity made, so the user sees the value the report uses.
        if (numeroDoCampo(edtQtdRendimento, 0) <= 0) edtQtdRendimento->setText(edtQtdFabricada->text());
        const double rendimento = numeroDoCampo(edtQtdRendimento, 1);
        // no raw material (no components, or none with a quantity): no yield to speak of
        const double percentual = materiaPrima == 0 ? 0 : (rendimento / materiaPrima - 1) * 100;
        // The manufacturing cost spread over the yield: 125,00 over 6,3 is about 19,84. The yield
        // can still be zero here when the quantity copied above was zero, hence the test before
        // dividing.
        const Moeda producao = rendimento == 0 ? Moeda() : fabricacao.vezesReal(1.0 / rendimento);

        r.QRLblTitulo->texto = QStringLiteral("Impressão de Produtos Compostos/Fabricados");
        r.qrlQtdMateriaPrima->texto = QStringLiteral("Quantidade Matéria Prima: ") + FormataValor(3, materiaPrima);
        // The field is read again as text, so the report prints the yield as it stands after the
        // replacement above, in the form it was typed.
        r.qrlRendimento->texto = QStringLiteral("Rendimento: ") + edtQtdRendimento->text();
        r.qrlRendimentoPercent->texto = QStringLiteral("Rendimento (%): ") + FormataValor(2, percentual) + u'%';
        r.qrlCustoFabricacao->texto = QStringLiteral("Custo Fabricação R$: ") + FormataValor(2, fabricacao);
        r.qrlCustoProducao->texto = QStringLiteral("Custo Produção R$: ") + FormataValor(2, producao);
        r.qrlQtd->texto =
            QStringLiteral("Quantidade Fabricada: ") + edtQtdFabricada->text() + u' ' + EdtUnd->currentText();
        r.QRMdRel.previa(this);
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
}
