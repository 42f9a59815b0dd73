/*
 * Builds the landscape lot report in the constructor and then reads the company name into its
 * header. A column table yields the headings and the detail line, except that the quantity is
 * computed at print time from the public flag and mask. The caller can therefore set
 * pesoVezesQuantidade and mascaraQuantidade after construction, as long as it does so before the
 * preview. The items kept as pointers belong to the report's bands and let the caller adjust masks
 * and headings.
 */
#include "products/RelValidade.h"

#include "core/DataModulo.h"
#include "platform/Consulta.h"

namespace {

// A mask also marks a column as numeric, which aligns its heading and value to the right. The last
// column ends at 242 + 17 = 259, just within the 259.4 mm line of the total band.
const ColunaRelProduto kColunasValidade[] = {
    {"Cód", "cdProduto", 0, 14, ""},           {"Referência", "dsReferencia", 15, 25, ""},
    {"Descrição", "nmproduto", 41, 70, ""},    {"Unid", "dsUnidade", 112, 10, ""},
    {"Qtd.Lote", "nrQtd", 123, 18, "0.00"},    {"P Compra", "vlCompra", 142, 18, "0.00"},
    {"P Venda", "vlPreco", 161, 18, "0.00"},   {"Fabricante", "nmPessoa", 180, 40, ""},
    {"Lote", "Lote", 221, 20, ""},             {"Validade", "Validade", 242, 17, ""},
};

}  // namespace

TFrmRelValidade::TFrmRelValidade()
{
    QRMdRel.papel = Relatorio::Carta;
    QRMdRel.orientacao = Orientacao::Paisagem;
    QRMdRel.tituloImpressao = QStringLiteral("Produtos por validade");
    cabecalho = CabecalhoRelProduto::monta(QRMdRel, QStringLiteral("Vesk - v 2.5 ->"), DadoSistema::DataHora);
    QRLblTitulo = cabecalho.QRLblTitulo;
    QRLblTitulo->texto = QStringLiteral("Produtos por validade");
    ADOQryRelDados.campo(QStringLiteral("Validade"), TipoCampo::Data);
    ADOQryRelDados.campo(QStringLiteral("nrQtd"), TipoCampo::Valor);
    // nrQtdReal and nrPeso have no column of their own; the quantity expression reads them when
    // pesoVezesQuantidade is on.
    ADOQryRelDados.campo(QStringLiteral("nrQtdReal"), TipoCampo::Valor);
    ADOQryRelDados.campo(QStringLiteral("nrPeso"), TipoCampo::Valor);

    const FonteRelatorio negrito{QStringLiteral("Tahoma"), 7, true};
    const FonteRelatorio comum{QStringLiteral("Tahoma"), 7, false};
    BandaRelatorio& titulos = QRMdRel.adicionaBanda(TipoBanda::CabecalhoColuna, QStringLiteral("QRBColunas"), 5);
    BandaRelatorio& detalhe = QRMdRel.adicionaBanda(TipoBanda::Detalhe, QStringLiteral("QRBDetalhe"), 4.5);
    for (const ColunaRelProduto& c : kColunasValidade) {
        const bool numero = *c.mascara != 0;
        ItemRelatorio& t = titulos.rotulo(QStringLiteral("QRLbl") + QString::fromLatin1(c.campo),
                                          {c.x, 0.5, c.largura, 4}, QString::fromUtf8(c.titulo));
        t.fonte = negrito;
        // The quantity is an expression instead of a bound field because both its source and its
        // mask can change after this constructor. The table's "0.00" serves the other numeric
        // columns; here mascaraQuantidade decides the format.
        if (qstrcmp(c.campo, "nrQtd") == 0) {
            QRDBTextQtd = &detalhe.expressao(QStringLiteral("QRDBTextnrQtd"), {c.x, 0.25, c.largura, 4},
                                             [this](const LinhaRelatorio& l) {
                                                 // With the flag on, a stock of 12 and a weight of
                                                 // 0.5 give 6; with it off, the lot's nrQtd is
                                                 // printed as loaded.
                                                 const QVariant v =
                                                     pesoVezesQuantidade
                                                         ? QVariant(l.moeda(QStringLiteral("nrQtdReal"))
                                                                        .vezesReal(l.moeda(QStringLiteral("nrPeso")).paraDouble())
                                                                        .paraDouble())
                                                         : l.valor(QStringLiteral("nrQtd"));
                                                 return FormataValorRelatorio(v, mascaraQuantidade);
                                             });
            QRDBTextQtd->fonte = comum;
            t.alinhamento = QRDBTextQtd->alinhamento = Alinhamento::Direita;
            continue;
        }
        ItemRelatorio& d = detalhe.campoDados(QStringLiteral("QRDBText") + QString::fromLatin1(c.campo),
                                              {c.x, 0.25, c.largura, 4}, QString::fromLatin1(c.campo),
                                              QString::fromLatin1(c.mascara));
        d.fonte = comum;
        if (numero) t.alinhamento = d.alinhamento = Alinhamento::Direita;
    }
    // These names are made in the loop from "QRDBText" and the field name, so a field renamed in
    // the table must be renamed here too.
    QRDBTextCompra = detalhe.item(QStringLiteral("QRDBTextvlCompra"));
    QRDBTextVenda = detalhe.item(QStringLiteral("QRDBTextvlPreco"));
    // Both headings lie exactly over existing ones, "Qtd.Lote" at 123 and "P Compra" at 142, each
    // 18 wide. They start disabled so the texts do not overprint; a caller that enables one has to
    // hide the heading under it.
    QRLblQtdMinima = &titulos.rotulo(QStringLiteral("QRLblQtdMinima"), {123, 0.5, 18, 4}, QStringLiteral("Q Mínima"));
    QRLblEstoque = &titulos.rotulo(QStringLiteral("QRLblEstoque"), {142, 0.5, 18, 4}, QStringLiteral("Estoque"));
    QRLblQtdMinima->habilitado = QRLblEstoque->habilitado = false;

    BandaRelatorio& total = QRMdRel.adicionaBanda(TipoBanda::Sumario, QStringLiteral("QRBTotal"), 7);
    total.forma(QStringLiteral("QRShapeTotal"), {0, 0, 259.4, mmDePixels(1)}, TipoForma::Linha);
    total.rotulo(QStringLiteral("QRLblListados"), {0, 2, 20, 4}, QStringLiteral("Listados ->")).fonte = negrito;
    // Counted at print time, since the rows are loaded later.
    total.expressao(QStringLiteral("QRExprListados"), {21, 2, 20, 4},
                    [this](const LinhaRelatorio&) { return ContagemRelProduto(QRMdRel, QStringLiteral("#,##0.00")); })
        .fonte = negrito;
    total.rotulo(QStringLiteral("QRLblEstqVenda"), {60, 2, 35, 4}, QStringLiteral("Estq x P. Venda -->")).fonte = negrito;
    // Comes after the header is mounted, because it writes through cabecalho.QRLblEmpresa.
    FormCreate();
}

// Takes the first row of Configuracao; when the table is empty the label keeps the text it was
// mounted with.
void TFrmRelValidade::FormCreate()
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT nmEmpresa FROM Configuracao")).exec();
    if (q.next()) cabecalho.QRLblEmpresa->texto = q.texto(QStringLiteral("nmEmpresa"));
}
