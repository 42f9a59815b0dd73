/*
 * Builds the landscape inventory list: column headings, a group header, one line per product and a
 * summary. A column table drives headings and values, while camposConsulta describes the query's
 * fields to the data set. Four optional column pairs are switched off and kept in members for the
 * caller to show. The summary's totals are functions evaluated at print time over all the loaded
 * rows, so they can be set up here before any data exists.
 */
#include "products/RelProdInvRep.h"

#include "products/RelCabecalhoProduto.h"

namespace {

// Places and widths are in millimetres, and the last column ends at 259, which is why the page
// must be landscape. A mask also marks the column as numeric and therefore aligned right.
const ColunaRelProduto kColunasInvRep[] = {
    {"Código", "cdProduto", 0, 12, ""},          {"Referência", "dsReferencia", 13, 22, ""},
    {"NCM", "cdClassificacao", 36, 16, ""},      {"Descrição", "nmproduto", 53, 52, ""},
    {"Unid", "dsUnidade", 106, 8, ""},           {"Qtd Mínima", "nrQtdminima", 115, 17, "0.00"},
    {"Estoque", "nrQtdcontab", 133, 16, "0.00"}, {"Pedido", "nrQtdreal", 150, 16, "0.00"},
    {"Preço Comp", "vlCompra", 167, 17, "0.00"}, {"Pre_Venda", "vlPreco", 185, 17, "0.00"},
    {"Fabricante", "nmPessoa", 204, 27, ""},     {"Ult. Compra", "dtCompra", 232, 27, ""},
};

const QString kMascaraInvRep = QStringLiteral("#,##0.00");

}  // namespace

TFrmRelInvRep::TFrmRelInvRep()
{
    // Comes first because the printable width measured further down depends on the orientation.
    defineOrientacao(Orientacao::Paisagem);
    QRMdRel.tituloImpressao = QStringLiteral("Inventário");
    // An entry with {} has no display label, which does not keep it off the paper: cdClassificacao
    // still prints, under the heading "NCM" that the column table gives it.
    camposConsulta = {
        {QStringLiteral("cdProduto"), QStringLiteral("Código"), TipoCampo::Inteiro},
        {QStringLiteral("dsReferencia"), QStringLiteral("Referência"), TipoCampo::Texto},
        {QStringLiteral("nmproduto"), QStringLiteral("Descrição"), TipoCampo::Texto},
        {QStringLiteral("dsUnidade"), QStringLiteral("UND"), TipoCampo::Texto},
        {QStringLiteral("nrQtdminima"), QStringLiteral("Qtd Mínima"), TipoCampo::Valor},
        {QStringLiteral("nrQtdcontab"), QStringLiteral("Estoque"), TipoCampo::Valor},
        {QStringLiteral("nrQtdreal"), QStringLiteral("Pedido"), TipoCampo::Valor},
        {QStringLiteral("vlCompra"), QStringLiteral("Preço Compra"), TipoCampo::Valor},
        {QStringLiteral("vlPreco"), QStringLiteral("Preço Venda"), TipoCampo::Valor},
        {QStringLiteral("nmPessoa"), QStringLiteral("Fabricante"), TipoCampo::Texto},
        {QStringLiteral("dtCompra"), QStringLiteral("Ult Compra"), TipoCampo::DataHora},
        {QStringLiteral("nmgrupo"), {}, TipoCampo::Texto},
        {QStringLiteral("cdClassificacao"), {}, TipoCampo::Texto},
        {QStringLiteral("Custo_Aquisicao_Final"), {}, TipoCampo::Valor},
        {QStringLiteral("Prateleira"), {}, TipoCampo::Texto},
        {QStringLiteral("nmSubGrupo"), {}, TipoCampo::Texto},
        {QStringLiteral("vlComissao"), {}, TipoCampo::Valor},
    };
    // The data set takes its fields from the same list the caller sees, so names and types are
    // stated once.
    DeclaraCamposInventario(ADOQryRelDados, camposConsulta);

    const FonteRelatorio negrito{QStringLiteral("Tahoma"), 7, true};
    const FonteRelatorio comum{QStringLiteral("Tahoma"), 7, false};
    const double largura = QRMdRel.pagina().width() - QRMdRel.margens.left() - QRMdRel.margens.right();
    BandaRelatorio& titulos = QRMdRel.adicionaBanda(TipoBanda::CabecalhoColuna, QStringLiteral("QRBColunas"), 5);
    // The group and the field in its header are starting values; agrupaPor replaces both.
    QRGroup2 = &QRMdRel.adicionaBanda(TipoBanda::CabecalhoGrupo, QStringLiteral("QRGroup2"), 5);
    QRGroup2->campoGrupo = QStringLiteral("nmGrupo");
    QRDBTextGrupo = &QRGroup2->campoDados(QStringLiteral("QRDBTextGrupo"), {0, 0.5, 120, 4}, QStringLiteral("nmgrupo"));
    QRDBTextGrupo->fonte = negrito;
    BandaRelatorio& detalhe = QRMdRel.adicionaBanda(TipoBanda::Detalhe, QStringLiteral("QRBDetalhe"), 4.5);
    for (const ColunaRelProduto& c : kColunasInvRep) {
        const QString campo = QString::fromLatin1(c.campo);
        // Heading and value share the same x and width, and both names end in the field name,
        // which the lookups below rely on.
        ItemRelatorio& t =
            titulos.rotulo(QStringLiteral("QRLbl") + campo, {c.x, 0.5, c.largura, 4}, QString::fromUtf8(c.titulo));
        ItemRelatorio& d = detalhe.campoDados(QStringLiteral("QRDBText") + campo, {c.x, 0.25, c.largura, 4}, campo,
                                              QString::fromLatin1(c.mascara));
        t.fonte = negrito;
        d.fonte = comum;
        if (*c.mascara) t.alinhamento = d.alinhamento = Alinhamento::Direita;
    }
    // Finds a column's heading and value by field name, stores them in the given members and
    // switches both off. The field must be in kColunasInvRep, since the pointers found are used at
    // once.
    const auto par = [&](const char* campo, ItemRelatorio*& titulo, ItemRelatorio*& valor) {
        titulo = titulos.item(QStringLiteral("QRLbl") + QString::fromLatin1(campo));
        valor = detalhe.item(QStringLiteral("QRDBText") + QString::fromLatin1(campo));
        // The two are switched separately, so showing a column means enabling both its heading and
        // its value.
        titulo->habilitado = valor->habilitado = false;
    };
    par("vlCompra", QRLblCompra, QRDBTextCompra);
    par("vlPreco", QRLblVenda, QRDBTextVenda);
    par("nmPessoa", QRLblFabricante, QRDBTextFabricante);
    par("dtCompra", QRLblUltCompra, QRDBTextUltCompra);

    // The summary's sums run over every line.
    const auto soma = [this](const char* a, const char* b) {
        // Copies the names into strings that the returned function keeps for itself, as it runs
        // long after this call has ended.
        const QString qa = QString::fromLatin1(a), qb = QString::fromLatin1(b);
        // Ignores the line it is given and walks the whole data set, so the total does not depend
        // on where the report stands. Each total built this way makes its own full pass.
        return [this, qa, qb](const LinhaRelatorio&) {
            Moeda s;
            for (int i = 0; i < ADOQryRelDados.quantidade(); ++i) {
                const LinhaRelatorio l(&ADOQryRelDados, i);
                // With a second field the products are added, otherwise the first field alone.
                // Rows of 2 at 10,00 and 3 at 5,00 give 35,00, and just 5,00 when only the
                // quantities are summed. With no rows the sum stays at zero.
                s += qb.isEmpty() ? l.moeda(qa) : l.moeda(qa).vezes(l.moeda(qb));
            }
            return FormataValorRelatorio(QVariant::fromValue(s), kMascaraInvRep);
        };
    };
    BandaRelatorio& sumario = QRMdRel.adicionaBanda(TipoBanda::Sumario, QStringLiteral("QRBSumario"), 11);
    sumario.forma(QStringLiteral("QRShapeSumario"), {0, 0, largura, mmDePixels(1)}, TipoForma::Linha);
    // Places a caption 33 mm wide and its value 17 mm wide side by side. That makes 50 mm, so
    // totals set 51 mm apart have 1 mm between them.
    const auto total = [&](const char* nome, double x, double y, const char* rotulo,
                           std::function<QString(const LinhaRelatorio&)> valor) {
        const QString n = QString::fromLatin1(nome);
        sumario.rotulo(QStringLiteral("QRLbl") + n, {x, y, 33, 4}, QString::fromUtf8(rotulo)).fonte = negrito;
        ItemRelatorio& v = sumario.expressao(QStringLiteral("QRExpr") + n, {x + 33, y, 17, 4}, std::move(valor));
        v.fonte = negrito;
        v.alinhamento = Alinhamento::Direita;
    };
    // The count goes through the same mask as the sums, so two products print as "2,00".
    total("Listados", 0, 1, "Listados ->",
          [this](const LinhaRelatorio&) { return ContagemRelProduto(QRMdRel, kMascaraInvRep); });
    total("PedidoCompra", 51, 1, "Pedido x P. Compra -->", soma("nrQtdreal", "vlCompra"));
    total("PedidoVenda", 102, 1, "Pedido x P. Venda -->", soma("nrQtdreal", "vlPreco"));
    total("EstoqueCompra", 153, 1, "Estq x P. Compra -->", soma("nrQtdContab", "vlCompra"));
    total("EstoqueVenda", 204, 1, "Estq x P. Venda -->", soma("nrQtdContab", "vlPreco"));
    // The second row, at 6 mm, puts each plain quantity below the amounts made from it: orders at
    // 51 mm and stock at 153 mm.
    total("QtdPedido", 51, 6, "Qtd Itens (Ped) ------>", soma("nrQtdreal", ""));
    total("QtdEstoque", 153, 6, "Qtd Itens (Est) ------>", soma("nrQtdcontab", ""));
}

// Changes the field that breaks the group and the field printed in its header together; changing
// only one would head the groups with a value other than the one that separates them.
void TFrmRelInvRep::agrupaPor(const QString& campo)
{
    QRGroup2->campoGrupo = campo;
    QRDBTextGrupo->campo = campo;
}
