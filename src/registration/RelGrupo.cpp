/*
 * Lays out two product-group reports, one with a band per group and optional subgroup lines, the
 * other listing subgroups under their group. Both constructors declare the columns they expect and
 * bind cells to them by name; no rows are read here, so the caller has to load them before
 * printing. Group bands depend on row order, since a new one starts when the grouping column
 * changes from one row to the next.
 */
#include "registration/RelGrupo.h"

namespace {

const FonteRelatorio kFonteRelGrupoNegrito{QStringLiteral("Arial"), 8, true};
const FonteRelatorio kFonteRelGrupoComum{QStringLiteral("Arial"), 8, false};

// Hands back the same item, not a copy, so the caller can go on to set its font in one expression.
ItemRelatorio& aDireita(ItemRelatorio& i)
{
    i.alinhamento = Alinhamento::Direita;
    return i;
}

}  // namespace

TRelgrupo::TRelgrupo()
{
    QRLblTitulo->texto = QStringLiteral("Relatório de grupo dos produtos");
    ADOQryRelDados.campo(QStringLiteral("Codigo"), TipoCampo::Inteiro)
        .campo(QStringLiteral("Grupo"), TipoCampo::Texto)
        .campo(QStringLiteral("Comissao"), TipoCampo::Valor)
        .campo(QStringLiteral("Prazo"), TipoCampo::Valor)
        .campo(QStringLiteral("Cartao"), TipoCampo::Valor)
        .campo(QStringLiteral("cod_subgrupo"), TipoCampo::Inteiro)
        .campo(QStringLiteral("subgrupo"), TipoCampo::Texto);

    BandaRelatorio& colunas = QRMdRel.adicionaBanda(TipoBanda::CabecalhoColuna, QStringLiteral("QRBColunas"), 10);
    // This title stands 5 mm above the three rate titles and covers them all: cash, instalments
    // and card.
    colunas.rotulo(QStringLiteral("QRLblComissao"), {110, 0, 80, 4}, QStringLiteral("Comissao %")).fonte =
        kFonteRelGrupoNegrito;
    colunas.rotulo(QStringLiteral("QRLblCodigo"), {0, 5, 20, 4}, QStringLiteral("Código")).fonte = kFonteRelGrupoNegrito;
    colunas.rotulo(QStringLiteral("QRLblDescricao"), {22, 5, 80, 4}, QStringLiteral("Descrição")).fonte =
        kFonteRelGrupoNegrito;
    aDireita(colunas.rotulo(QStringLiteral("QRLblVista"), {110, 5, 25, 4}, QStringLiteral("A vista"))).fonte =
        kFonteRelGrupoNegrito;
    aDireita(colunas.rotulo(QStringLiteral("QRLblParcelado"), {138, 5, 25, 4}, QStringLiteral("Parcelado"))).fonte =
        kFonteRelGrupoNegrito;
    aDireita(colunas.rotulo(QStringLiteral("QRLblCartao"), {166, 5, 25, 4}, QStringLiteral("Cartão"))).fonte =
        kFonteRelGrupoNegrito;

    QRBGrupo = &QRMdRel.adicionaBanda(TipoBanda::CabecalhoGrupo, QStringLiteral("QRBGrupo"), 6);
    // Grouping follows the name, not the code, so rows must arrive ordered by name; a name that
    // came back later would print a second band, and neighbouring groups of equal name would share
    // one.
    QRBGrupo->campoGrupo = QStringLiteral("Grupo");
    QRBGrupo->campoDados(QStringLiteral("QRDBCodigo"), {0, 1, 20, 4}, QStringLiteral("Codigo")).fonte = kFonteRelGrupoComum;
    QRBGrupo->campoDados(QStringLiteral("QRDBGrupo"), {22, 1, 80, 4}, QStringLiteral("Grupo")).fonte = kFonteRelGrupoComum;
    // The positions repeat those of the titles above. Being right-aligned in 25 mm, titles and
    // values end at the same edges: 135, 163 and 191 mm.
    const struct {
        const char* nome;
        const char* campo;
        double x;
    } comissoes[] = {{"QRDBComissao", "Comissao", 110}, {"QRDBPrazo", "Prazo", 138}, {"QRDBCartao", "Cartao", 166}};
    for (const auto& c : comissoes)
        aDireita(QRBGrupo->campoDados(QString::fromLatin1(c.nome), {c.x, 1, 25, 4}, QString::fromLatin1(c.campo),
                                      QStringLiteral("#0.00")))
            .fonte = kFonteRelGrupoComum;

    QRBSubGrupo = &QRMdRel.adicionaBanda(TipoBanda::Detalhe, QStringLiteral("QRBSubGrupo"), 5);
    QRBSubGrupo->rotulo(QStringLiteral("QRLblSubGrupos"), {22, 0.5, 20, 4}, QStringLiteral("Subgrupos:")).fonte =
        kFonteRelGrupoNegrito;
    QRBSubGrupo->campoDados(QStringLiteral("QRDBCodSubGrupo"), {44, 0.5, 15, 4}, QStringLiteral("cod_subgrupo")).fonte =
        kFonteRelGrupoComum;
    QRBSubGrupo->campoDados(QStringLiteral("QRDBSubGrupo"), {62, 0.5, 80, 4}, QStringLiteral("subgrupo")).fonte =
        kFonteRelGrupoComum;
    // a group without subgroups comes once, with no subgroup to print
    QRBSubGrupo->antesImprimir = [](BandaRelatorio&, const LinhaRelatorio& l) {
        // False keeps the line from printing. The test is for null, so a subgroup with code 0
        // would still be printed.
        return !l.valor(QStringLiteral("cod_subgrupo")).isNull();
    };
    // This has to follow the creation of the band, as the method writes through QRBSubGrupo.
    mostraSubGrupos(false);
}

// Switches the whole band, label included. The null test in its hook stays in place, so turning
// the lines on still skips groups without subgroups.
void TRelgrupo::mostraSubGrupos(bool mostrar) { QRBSubGrupo->habilitada = mostrar; }

TFormRelSubGrupo::TFormRelSubGrupo()
{
    QRLblTitulo->texto = QStringLiteral("Relatório dos Sub Grupos dos Produtos");
    // These are the column names the rows must supply; cdGrupo is needed for the grouping as well
    // as for its own cell.
    ADOQryRelDados.campo(QStringLiteral("cdSubGrupo"), TipoCampo::Inteiro)
        .campo(QStringLiteral("nmSubGrupo"), TipoCampo::Texto)
        .campo(QStringLiteral("nmGrupo"), TipoCampo::Texto)
        .campo(QStringLiteral("cdGrupo"), TipoCampo::Inteiro);

    BandaRelatorio& colunas = QRMdRel.adicionaBanda(TipoBanda::CabecalhoColuna, QStringLiteral("QRBColunas"), 6);
    colunas.rotulo(QStringLiteral("QRLblGrupo"), {0, 1, 80, 4}, QStringLiteral("Grupo")).fonte = kFonteRelGrupoNegrito;
    colunas.rotulo(QStringLiteral("QRLblCodigo"), {90, 1, 20, 4}, QStringLiteral("Código")).fonte = kFonteRelGrupoNegrito;
    colunas.rotulo(QStringLiteral("QRLblSubGrupo"), {115, 1, 80, 4}, QStringLiteral("Sub Grupo")).fonte =
        kFonteRelGrupoNegrito;

    BandaRelatorio& grupo = QRMdRel.adicionaBanda(TipoBanda::CabecalhoGrupo, QStringLiteral("QRBGrupo"), 6);
    // Here the code decides the grouping, so two groups with the same name keep separate bands.
    // Rows of one group must still come together, or its band would repeat.
    grupo.campoGrupo = QStringLiteral("cdGrupo");
    grupo.campoDados(QStringLiteral("QRDBNmGrupo"), {0, 1, 80, 4}, QStringLiteral("nmGrupo")).fonte = kFonteRelGrupoNegrito;
    // The group's code shares the 90 mm column and its title "Código" with the subgroup codes
    // below; the bold font tells them apart.
    grupo.campoDados(QStringLiteral("QRDBCdGrupo"), {90, 1, 20, 4}, QStringLiteral("cdGrupo")).fonte = kFonteRelGrupoNegrito;

    BandaRelatorio& detalhe = QRMdRel.adicionaBanda(TipoBanda::Detalhe, QStringLiteral("QRBDetalhe"), 5);
    detalhe.campoDados(QStringLiteral("QRDBCdSubGrupo"), {90, 0.5, 20, 4}, QStringLiteral("cdSubGrupo")).fonte =
        kFonteRelGrupoComum;
    detalhe.campoDados(QStringLiteral("QRDBNmSubGrupo"), {115, 0.5, 80, 4}, QStringLiteral("nmSubGrupo")).fonte =
        kFonteRelGrupoComum;

    BandaRelatorio& sumario = QRMdRel.adicionaBanda(TipoBanda::Sumario, QStringLiteral("QRBSumario"), 7);
    sumario.rotulo(QStringLiteral("QRLblListados"), {90, 2, 20, 4}, QStringLiteral("Listados ->")).fonte =
        kFonteRelGrupoNegrito;
    // Each row is one subgroup, so the number of rows loaded is the number listed; group bands do
    // not add to it.
    sumario
        .expressao(QStringLiteral("QRExprListados"), {115, 2, 20, 4},
                   [this](const LinhaRelatorio&) { return QString::number(ADOQryRelDados.quantidade()); })
        .fonte = kFonteRelGrupoNegrito;
}
