/*
 * Builds the supplier report completely in the constructor: it turns the three filter indexes into
 * SQL conditions, lays out the landscape page, then reads the rows and, in a second query, the
 * phones of those same suppliers. The phones are kept in a hash by person code, so printing needs
 * no further lookups in the database. For each row the detail hook copies the joined phones into
 * m_telefoneLinha, which the phone cell then reads. The band hooks capture the report object and
 * run only at printing, after the hash has been filled.
 */
#include "registration/RelFornecedor.h"

#include "core/DataModulo.h"
#include "platform/Consulta.h"
#include "registration/ListaFornecedores.h"

namespace {

const FonteRelatorio kFonteFornecedor{QStringLiteral("Tahoma"), 8, false};
const FonteRelatorio kNegritoFornecedor{QStringLiteral("Tahoma"), 8, true};

}  // namespace

TFrmRelFornecedor::TFrmRelFornecedor(int pessoa, int situacao, int tipo)
{
    // The orientation has to be set first, because the widths computed next come from the turned
    // page.
    QRMdRel.orientacao = Orientacao::Paisagem;
    QRLblTitulo->texto = QStringLiteral("Relatório de Fornecedores");
    // the heading's right-hand items follow the wider page
    const double largura = QRMdRel.pagina().width() - QRMdRel.margens.left() - QRMdRel.margens.right();
    // The shift is the turned page's width less the paper's own: on Letter, 279.4 - 215.9 = 63.5
    // mm. With 10 mm margins, largura is 259.4 and the phone column, from 217 mm, gets the
    // remaining 42.4.
    const double alargou = QRMdRel.pagina().width() - QRMdRel.papel.width();
    for (ItemRelatorio* i : {QRLblPagina, QRSysData1, QRSysData2}) i->retangulo.translate(alargou, 0);
    QRShape1->retangulo.setWidth(largura);

    // The text starts at FROM because both queries append it to their own SELECT, which keeps the
    // phones limited to the listed suppliers. Ser = 'F' marks a supplier here, while Existir = 'F'
    // below means a natural person. An index that matches none of the tested constants adds no
    // condition.
    QString onde = QStringLiteral(" FROM Pessoa P INNER JOIN Endereco E ON P.cdPessoa = E.cdPessoa "
                                  "INNER JOIN Fornecedor C ON P.cdPessoa = C.cdPessoa WHERE P.Ser = 'F'");
    QString pessoas = QStringLiteral("Físicos & Juridicos");
    if (pessoa == ListaFornecedores::Fisicos) {
        pessoas = QStringLiteral("Físicos");
        onde += QStringLiteral(" AND P.Existir = 'F'");
    } else if (pessoa == ListaFornecedores::Juridicos) {
        pessoas = QStringLiteral("Juridicos");
        onde += QStringLiteral(" AND P.Existir = 'J'");
    }
    QString situacoes = QStringLiteral("Todos");
    if (situacao == ListaFornecedores::Ativos) {
        situacoes = QStringLiteral("Ativos");
        onde += QStringLiteral(" AND P.dsAtivo = 'S'");
    } else if (situacao == ListaFornecedores::Inativos) {
        situacoes = QStringLiteral("Inativos");
        onde += QStringLiteral(" AND P.dsAtivo = 'N'");
    }
    // The flag is null for plain suppliers and 'S' for manufacturers; a row with another value is
    // listed only when no type condition applies.
    if (tipo == ListaFornecedores::SoFornecedores) onde += QStringLiteral(" AND C.dsFlag IS NULL");
    else if (tipo == ListaFornecedores::SoFabricantes) onde += QStringLiteral(" AND C.dsFlag = 'S'");

    BandaRelatorio& colunas = QRMdRel.adicionaBanda(TipoBanda::CabecalhoColuna, QStringLiteral("QRBColunas"), 11);
    colunas.rotulo(QStringLiteral("QRLblFiltro"), {0, 0.5, 18, 4}, QStringLiteral("Filtro ->")).fonte =
        kNegritoFornecedor;
    QRLblPessoa = &colunas.rotulo(QStringLiteral("QRLblPessoa"), {20, 0.5, 40, 4}, pessoas);
    QRLblSituacao = &colunas.rotulo(QStringLiteral("QRLblSituacao"), {62, 0.5, 30, 4}, situacoes);
    for (ItemRelatorio* i : {QRLblPessoa, QRLblSituacao}) i->fonte = kFonteFornecedor;
    // One entry gives both the title and the cell of a column, so they stay aligned: the title is
    // moved 6 mm down its band, under the filter line, and the cell 0.5 mm down its own.
    const struct {
        const char* nome;
        const char* titulo;
        QRectF lugar;
        const char* campo;
    } celulas[] = {
        {"Codigo", "Código", {0, 0, 14, 4}, "cdPessoa"},
        {"Fornecedor", "Fornecedor", {15, 0, 65, 4}, "nmPessoa"},
        {"Endereco", "Endereço", {81, 0, 60, 4}, "nmLogradouro"},
        {"Bairro", "Bairro", {142, 0, 32, 4}, "dsBairro"},
        {"Cidade", "Cidade", {175, 0, 32, 4}, "dsCidade"},
        {"Uf", "Uf", {208, 0, 8, 4}, "dsUf"},
    };
    BandaRelatorio& detalhe = QRMdRel.adicionaBanda(TipoBanda::Detalhe, QStringLiteral("QRBDetalhe"), 5);
    for (const auto& c : celulas) {
        colunas.rotulo(QStringLiteral("QRLbl") + QString::fromLatin1(c.nome), c.lugar.translated(0, 6),
                       QString::fromUtf8(c.titulo))
            .fonte = kNegritoFornecedor;
        detalhe.campoDados(QStringLiteral("QRDB") + QString::fromLatin1(c.nome), c.lugar.translated(0, 0.5),
                           QString::fromLatin1(c.campo))
            .fonte = kFonteFornecedor;
    }
    colunas.rotulo(QStringLiteral("QRLblTelefone"), {217, 6, largura - 217, 4}, QStringLiteral("Telefone")).fonte =
        kNegritoFornecedor;
    // each row rebuilds the phone cell that prints beside its state
    detalhe.antesImprimir = [this](BandaRelatorio&, const LinhaRelatorio& l) {
        QRExpr6Print(l);
        return true;
    };
    detalhe.expressao(QStringLiteral("QRExprTelefone"), {217, 0.5, largura - 217, 4},
                      [this](const LinhaRelatorio&) { return m_telefoneLinha; })
        .fonte = kFonteFornecedor;
    detalhe.depoisImprimir = [this](BandaRelatorio&, const LinhaRelatorio&) { ++m_impressos; };

    BandaRelatorio& rodape = QRMdRel.adicionaBanda(TipoBanda::RodapePagina, QStringLiteral("QRBRodape"), 6);
    rodape.rotulo(QStringLiteral("QRLblListados"), {0, 1, 20, 4}, QStringLiteral("Listados ->")).fonte =
        kNegritoFornecedor;
    rodape.expressao(QStringLiteral("QRExprListados"), {21, 1, 20, 4},
                     [this](const LinhaRelatorio&) { return QString::number(m_impressos); })
        .fonte = kNegritoFornecedor;

    Consulta dados(DModulo->Conexao);
    dados
        .sql(QStringLiteral("SELECT P.cdPessoa, P.nmPessoa, E.nmLogradouro, E.dsBairro, E.dsCidade, E.dsUf") + onde
             + QStringLiteral(" ORDER BY P.nmPessoa, P.cdPessoa"))
        .exec();
    ADOQryRelDados.carrega(dados);

    // every listed supplier's phones in one read, in the order they were registered
    Consulta fones(DModulo->Conexao);
    // The filter is a subquery with IN, not a join, so a supplier matched through two addresses
    // still gets each phone once. Its aliases P, E and C do not clash with the outer T.
    fones
        .sql(QStringLiteral("SELECT T.cdPessoa, T.nmTelefone FROM Telefone T WHERE T.cdPessoa IN (SELECT P.cdPessoa")
             + onde + QStringLiteral(") ORDER BY T.cdPessoa, T.CdTelefone"))
        .exec();
    // The index operator creates an empty text at a supplier's first phone, so the separator goes
    // in only from the next one on: "1111" and "2222" become "1111 * 2222".
    while (fones.next()) {
        QString& cel = m_telefones[fones.valor(0).toLongLong()];
        if (!cel.isEmpty()) cel += QStringLiteral(" * ");
        cel += fones.valor(1).toString();
    }
}

void TFrmRelFornecedor::QRMdRelBeforePrint()
{
    TFrmMdRel::QRMdRelBeforePrint();
    // The footer shows this count while pages are printing, so each run has to start again from
    // zero.
    m_impressos = 0;
}

void TFrmRelFornecedor::QRExpr6Print(const LinhaRelatorio& linha)
{
    // A supplier without phones has no entry and yields an empty text, which also clears the
    // phones left from the previous row.
    m_telefoneLinha = m_telefones.value(linha.inteiro(QStringLiteral("cdPessoa")));
}
