/*
 * Builds a cost sheet with two nested groups, codigo outside and tipoPF inside, and one detail
 * line per component. Two column tables feed a shared lambda that creates headings and values.
 * During printing the tipoPF header zeroes two running sums, each detail line adds to them, and
 * the tipoPF footer shows them. The product footer only holds captions, which the caller fills
 * with figures worked out elsewhere.
 */
#include "products/RelImpFormula.h"

#include "products/RelCabecalhoProduto.h"

namespace {

// An empty heading means that a data field, here tituloProduto, is printed in its place. Columns
// leave 1 mm between them: descricao covers 15 to 75 and unidade begins at 76.
const ColunaRelProduto kColunasProdutoFormula[] = {
    {"CÓDIGO", "codigo", 0, 14, ""},
    {"", "descricao", 15, 60, ""},
    {"UND", "unidade", 76, 10, ""},
    {"Cust Unit Produção", "custoIngredientes", 87, 24, "0.00"},
    {"P.Venda", "precoVendaVarejo", 112, 18, "0.00"},
    {"Custo Final", "custoFinalVarejo", 131, 18, "0.00"},
    {"Lucro", "lucro", 150, 18, "0.00"},
    {"%Markup", "markup", 169, 18, "0.00"},
};

// quantidadeF has no mask here because the caller sets it through QRExprQuantidade. The empty
// heading is filled by tipoPF, so the kind's name stands above the component descriptions.
const ColunaRelProduto kColunasComponenteFormula[] = {
    {"CÓDIGO", "codigoPF", 0, 14, ""},
    {"", "descricaoPF", 15, 60, ""},
    {"UND", "unidadePF", 76, 10, ""},
    {"P.Compra", "precoCompraPF", 87, 18, "0.00"},
    {"Quantd", "quantidadeF", 106, 18, ""},
    {"Custo Aquisição", "custoPF", 125, 22, "0.0000"},
    {"R$ Total", "custoTotalPF", 148, 20, "0.00"},
    {"% Total", "percentualDoCustoTotal", 169, 18, "0.00"},
};

}  // namespace

TFrmRelImpFormula::TFrmRelImpFormula()
{
    QRMdRel.tituloImpressao = QStringLiteral("Impressão de Produtos Compostos/Fabricados");
    QRShape1->habilitado = false;
    // Declares the numeric fields as values before any band refers to them; the running sums later
    // read quantidadeF and custoTotalPF with moeda().
    for (const char* c : {"custoIngredientes", "custoFinalVarejo", "precoVendaVarejo", "lucro", "markup",
                          "quantidadeF", "precoCompraPF", "custoPF", "custoTotalPF", "percentualDoCustoTotal"})
        ADOQryRelDados.campo(QString::fromLatin1(c), TipoCampo::Valor);

    const FonteRelatorio negrito{QStringLiteral("Tahoma"), 7, true};
    const FonteRelatorio comum{QStringLiteral("Tahoma"), 7, false};
    // Creates one heading and one value per table entry. Both bands may be the same one: the
    // product group carries its headings and values together, while the component headings sit on
    // the tipoPF header and their values on the detail line.
    const auto colunas = [&](BandaRelatorio& titulos, BandaRelatorio* valores, const auto& lista,
                             const QString& campoTitulo) {
        for (const ColunaRelProduto& c : lista) {
            const QString campo = QString::fromLatin1(c.campo);
            // A mask marks a column as numeric; quantidadeF has none, so it is named here or it
            // would be aligned as text.
            const bool numero = *c.mascara != 0 || campo == u"quantidadeF";
            ItemRelatorio& t = *c.titulo ? titulos.rotulo(QStringLiteral("QRLbl") + campo, {c.x + 0.5, 1, c.largura, 4},
                                                          QString::fromUtf8(c.titulo))
                                         : titulos.campoDados(QStringLiteral("QRLbl") + campo,
                                                              {c.x + 0.5, 1, c.largura, 4}, campoTitulo);
            t.fonte = negrito;
            if (!*c.titulo) t.alinhamento = Alinhamento::Centro;
            else if (numero) t.alinhamento = Alinhamento::Direita;
            // On a shared band the value goes to 6 mm, below the frame that covers 0.5 to 5.5 mm
            // around the headings. On a band of its own it sits near the top, at 0.25 mm.
            ItemRelatorio& v = valores->campoDados(QStringLiteral("QRDBText") + campo, {c.x + 0.5, valores == &titulos ? 6.0 : 0.25, c.largura, 4},
                                                   campo, QString::fromLatin1(c.mascara));
            v.fonte = comum;
            if (numero) v.alinhamento = Alinhamento::Direita;
        }
    };

    BandaRelatorio& produto = QRMdRel.adicionaBanda(TipoBanda::CabecalhoGrupo, QStringLiteral("QRGroupProduto"), 11);
    produto.campoGrupo = QStringLiteral("codigo");
    produto.forma(QStringLiteral("QRShapeProduto"), {0, 0.5, 195.9, 5}, TipoForma::Caixa);
    colunas(produto, &produto, kColunasProdutoFormula, QStringLiteral("tituloProduto"));

    BandaRelatorio& tipo = QRMdRel.adicionaBanda(TipoBanda::CabecalhoGrupo, QStringLiteral("QRGroupTipo"), 6);
    tipo.campoGrupo = QStringLiteral("tipoPF");
    tipo.forma(QStringLiteral("QRShapeTipo"), {0, 0.5, 195.9, 5}, TipoForma::Caixa);
    // The sums belong to one kind within one product, so they restart with each tipoPF header;
    // without this the second kind's footer would include the first kind's totals.
    tipo.antesImprimir = [this](BandaRelatorio&, const LinhaRelatorio&) {
        m_somaQuantidade = 0;
        m_somaCusto = {};
        return true;
    };
    BandaRelatorio& item = QRMdRel.adicionaBanda(TipoBanda::Detalhe, QStringLiteral("qrIngredente"), 4.5);
    colunas(tipo, &item, kColunasComponenteFormula, QStringLiteral("tipoPF"));
    // The lambda named this item "QRDBText" plus the field name, so renaming the field in the
    // table means changing this text too.
    QRExprQuantidade = item.item(QStringLiteral("QRDBTextquantidadeF"));
    // Adds each component once its line has printed, ahead of the kind's footer. Quantities 2 and
    // 0.5 with totals 10,00 and 4,00 leave 2.5 and 14,00 in the sums.
    item.depoisImprimir = [this](BandaRelatorio&, const LinhaRelatorio& l) {
        m_somaQuantidade += l.moeda(QStringLiteral("quantidadeF")).paraDouble();
        m_somaCusto += l.moeda(QStringLiteral("custoTotalPF"));
    };

    BandaRelatorio& rodapeTipo = QRMdRel.adicionaBanda(TipoBanda::RodapeGrupo, QStringLiteral("QRBandTipo"), 6);
    rodapeTipo.campoGrupo = QStringLiteral("tipoPF");
    rodapeTipo.forma(QStringLiteral("QRShapeRodapeTipo"), {0, 0, 195.9, mmDePixels(1)}, TipoForma::Linha);
    // The function runs when the footer is printed, not when it is created, so it sees the
    // finished sum. Its x of 106.5 is the quantity column's 106 plus the 0.5 that the lambda adds,
    // which keeps the total under its column; the cost sum and "100%" follow the same rule at
    // 148.5 and 169.5.
    ItemRelatorio& somaQtd = rodapeTipo.expressao(QStringLiteral("QRExprSomaQtd"), {106.5, 1, 18, 4},
                                                  [this](const LinhaRelatorio&) {
                                                      return FormataValorRelatorio(m_somaQuantidade, QStringLiteral("0.000"));
                                                  });
    ItemRelatorio& somaCusto = rodapeTipo.expressao(QStringLiteral("QRExprSomaCusto"), {148.5, 1, 20, 4},
                                                    [this](const LinhaRelatorio&) {
                                                        return m_somaCusto.formata(2, false);
                                                    });
    // A fixed text, not a sum of percentualDoCustoTotal.
    ItemRelatorio& cem = rodapeTipo.rotulo(QStringLiteral("QRLbl100"), {169.5, 1, 18, 4}, QStringLiteral("100%"));
    for (ItemRelatorio* i : {&somaQtd, &somaCusto, &cem}) {
        i->fonte = negrito;
        i->alinhamento = Alinhamento::Direita;
    }

    BandaRelatorio& rodape = QRMdRel.adicionaBanda(TipoBanda::RodapeGrupo, QStringLiteral("QRBand2"), 34);
    rodape.campoGrupo = QStringLiteral("codigo");
    // Creates a bold footer caption and returns its address for the member the caller uses. The
    // captions form two columns, at 0 and 100 mm, and each is 90 mm wide.
    const auto rotulo = [&](const char* nome, double x, double y, const QString& texto) {
        ItemRelatorio& r = rodape.rotulo(QString::fromLatin1(nome), {x, y, 90, 4}, texto);
        r.fonte = negrito;
        r.cresce = true;
        return &r;
    };
    qrlQtd = rotulo("qrlQtd", 0, 1, QStringLiteral("Quantd Fabricada:"));
    qrlQtdMateriaPrima = rotulo("qrlQtdMateriaPrima", 0, 6, QStringLiteral("Quantd Matéria Prima:"));
    qrlRendimento = rotulo("qrlRendimento", 0, 11, QStringLiteral("Rendimento:"));
    qrlRendimentoPercent = rotulo("qrlRendimentoPercent", 100, 1, QStringLiteral("Rendimento (%):"));
    qrlCustoProducao = rotulo("qrlCustoProducao", 100, 6, QStringLiteral("Custo Produção:"));
    qrlCustoFabricacao = rotulo("qrlCustoFabricacao", 100, 11, QStringLiteral("Custo da fabricação:"));
    // Printed as explanation only; nothing is calculated from these texts. By the first, a yield
    // of 110 from 100 of raw material is (110 / 100 - 1) x 100 = 10%.
    const QString formulas[] = {
        QStringLiteral("Rendimento (%) = ((Rendimento / Soma das quantidades das materias primas) -1) X 100"),
        QStringLiteral("Custo Produção R$ = Custo Fabricação / Rendimento"),
        QStringLiteral("Custo Fabricação R$ = Custo Unitario Produção X Quantidade Fabricada"),
    };
    // The lines fall at 18, 23 and 28 mm; the last ends at 32 mm, inside the 34 mm band.
    for (int i = 0; i < 3; ++i)
        rodape.rotulo(QStringLiteral("QRLblFormula%1").arg(i + 1), {0, 18.0 + 5 * i, 195, 4}, formulas[i]).fonte = comum;
}

// Runs the base's preparation first, then clears the sums, so that printing the same report again
// does not start from what an earlier run left in them.
void TFrmRelImpFormula::QRMdRelBeforePrint()
{
    TFrmMdRel::QRMdRelBeforePrint();
    m_somaQuantidade = 0;
    m_somaCusto = {};
}
