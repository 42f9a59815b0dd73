// The banded report engine without a database: pages by band heights,
// groups and sub-details, handlers, items and the text form.
#include "fixtures/Referencias.h"
#include "platform/DesenhoRelatorio.h"
#include "platform/Erros.h"
#include "platform/Relatorio.h"

#include <QImage>
#include <gtest/gtest.h>
#include <cmath>

namespace {

// A 12 mm page header with the page number, a 6 mm column header, 6 mm
// detail lines over `linhas` rows and a 6 mm summary.
struct RelatorioDePaginas {
    // The report belongs to the struct, so a test can add bands or change settings before it calls
    // executa().
    Relatorio r;
    RelatorioDePaginas(int linhas, Orientacao orientacao)
    {
        r.orientacao = orientacao;
        BandaRelatorio& cab = r.adicionaBanda(TipoBanda::CabecalhoPagina, QStringLiteral("Cabecalho"), 12);
        cab.rotulo(QStringLiteral("Empresa"), {0, 0, 80, 5}, QStringLiteral("Pizzaria"));
        cab.sistema(QStringLiteral("Pagina"), {150, 0, 40, 5}, DadoSistema::Pagina);
        r.adicionaBanda(TipoBanda::CabecalhoColuna, QStringLiteral("Colunas"), 6)
            .rotulo(QStringLiteral("Titulos"), {0, 0, 80, 5}, QStringLiteral("Código"));
        r.adicionaBanda(TipoBanda::Detalhe, QStringLiteral("Detalhe"), 6)
            .campoDados(QStringLiteral("Codigo"), {0, 0, 30, 5}, QStringLiteral("codigo"));
        r.adicionaBanda(TipoBanda::Sumario, QStringLiteral("Sumario"), 6)
            .rotulo(QStringLiteral("Total"), {0, 0, 80, 5}, QStringLiteral("Total"));
        r.dados().campo(QStringLiteral("codigo"), TipoCampo::Inteiro);
        // Rows hold the numbers 1 to linhas, so a printed value also tells the row's position and
        // a lost or repeated row shows up.
        for (int i = 1; i <= linhas; ++i) r.dados().adiciona({i});
    }
};

QStringList nomesDasBandas(const PaginaImpressa& p)
{
    QStringList out;
    for (const BandaImpressa& b : p.bandas) out << b.nome;
    return out;
}

// Finds a printed item by name within a band. Null means the item was not printed, which some
// tests expect; otherwise the pointer refers into the document, which has to stay alive while it
// is used.
const ItemImpresso* itemImpresso(const BandaImpressa& b, const QString& nome)
{
    for (const ItemImpresso& i : b.itens)
        if (i.nome == nome) return &i;
    return nullptr;
}

// Two orders of three lines; line 2 of order 10 has two side items.
void pedidosDeTeste(Relatorio& r, int* pedidosDeAcompanhamentos = nullptr)
{
    r.dados()
        .campo(QStringLiteral("pedido"), TipoCampo::Inteiro)
        .campo(QStringLiteral("item"), TipoCampo::Inteiro)
        .campo(QStringLiteral("descricao"), TipoCampo::Texto);
    // Rows of the same order stand together, since a group closes as soon as its field changes
    // from one row to the next.
    const QList<QVariantList> linhas = {{10, 1, QStringLiteral("Pizza")},   {10, 2, QStringLiteral("Lasanha")},
                                        {10, 3, QStringLiteral("Suco")},    {20, 1, QStringLiteral("Calzone")},
                                        {20, 2, QStringLiteral("Salada")}, {20, 3, QStringLiteral("Água")}};
    for (const QVariantList& l : linhas) r.dados().adiciona(l);

    r.adicionaBanda(TipoBanda::CabecalhoGrupo, QStringLiteral("CabPedido"), 6).campoGrupo = QStringLiteral("pedido");
    r.banda(QStringLiteral("CabPedido"))
        ->expressao(QStringLiteral("Pedido"), {0, 0, 60, 5},
                    [](const LinhaRelatorio& l) -> QString { return QStringLiteral("Pedido ") + l.texto(QStringLiteral("pedido")); });
    BandaRelatorio& det = r.adicionaBanda(TipoBanda::Detalhe, QStringLiteral("Detalhe"), 5);
    det.campoDados(QStringLiteral("Item"), {0, 0, 15, 5}, QStringLiteral("item"));
    det.campoDados(QStringLiteral("Descricao"), {20, 0, 60, 5}, QStringLiteral("descricao"));
    BandaRelatorio& sub = r.adicionaBanda(TipoBanda::SubDetalhe, QStringLiteral("Acomp"), 5);
    sub.campoDados(QStringLiteral("Acompanhamento"), {20, 0, 60, 5}, QStringLiteral("descricao"));
    // Called with the current main row, this returns the rows to print beneath it. An empty result
    // prints no band, which is the case for every row but item 2 of order 10. The optional counter
    // shows how often the engine asks.
    sub.dadosSubDetalhe = [pedidosDeAcompanhamentos](const LinhaRelatorio& l) {
        if (pedidosDeAcompanhamentos) ++*pedidosDeAcompanhamentos;
        DadosRelatorio d;
        d.campo(QStringLiteral("descricao"));
        if (l.inteiro(QStringLiteral("pedido")) == 10 && l.inteiro(QStringLiteral("item")) == 2) {
            d.adiciona({QStringLiteral("Borda recheada")});
            d.adiciona({QStringLiteral("Queijo extra")});
        }
        return d;
    };
    BandaRelatorio& rod = r.adicionaBanda(TipoBanda::RodapeGrupo, QStringLiteral("RodPedido"), 6);
    rod.campoGrupo = QStringLiteral("PEDIDO");  // columns are named without regard to case
    // The footer receives a row of the group being closed, not the first row of the next one, so
    // it still prints the number of the order that ended.
    rod.expressao(QStringLiteral("Fim"), {0, 0, 60, 5}, [](const LinhaRelatorio& l) -> QString {
        return QStringLiteral("Fim do pedido ") + l.texto(QStringLiteral("pedido"));
    });
}

}  // namespace

// Row counts are chosen around full pages. In portrait 241.4 mm remain for 6 mm rows, which gives
// 40: 150 rows fill pages of 40, 40, 40 and 30. In landscape 177.9 mm give 29 rows, so 150 rows
// need five full pages and a sixth with 5.
TEST(Relatorio, PaginasPelaAlturaDasBandas)
{
    const struct {
        int linhas;
        Orientacao orientacao;
        int porPagina;
        int paginas;
    } casos[] = {
        {150, Orientacao::Retrato, 40, 4},
        {160, Orientacao::Retrato, 40, 5},  // the summary does not fit under the last row: a page of its own
        {150, Orientacao::Paisagem, 29, 6},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linhas);
        SCOPED_TRACE(c.orientacao == Orientacao::Retrato ? "retrato" : "paisagem");
        RelatorioDePaginas rp(c.linhas, c.orientacao);
        // The two 10 mm margins, the page header and the column header are taken off; what remains
        // is for detail lines and the summary.
        const double util = rp.r.pagina().height() - 20 - 12 - 6;
        // Confirms the page size behind the table, so a changed paper or margin stops here and not
        // in the page counts.
        ASSERT_EQ(int(std::floor(util / 6)), c.porPagina);
        const DocumentoRelatorio doc = rp.r.executa();
        ASSERT_EQ(doc.paginas.size(), c.paginas);

        // Number of the next row expected, carried across pages to show that rows continue without
        // gaps.
        int proximo = 1;
        for (int p = 0; p < doc.paginas.size(); ++p) {
            const PaginaImpressa& pagina = doc.paginas[p];
            const QStringList nomes = nomesDasBandas(pagina);
            ASSERT_GE(nomes.size(), 2);
            EXPECT_EQ(nomes.mid(0, 2), (QStringList{QStringLiteral("Cabecalho"), QStringLiteral("Colunas")}));
            EXPECT_EQ(itemImpresso(pagina.bandas[0], QStringLiteral("Pagina"))->texto, QString::number(p + 1));
            // Worked out before the loop below advances proximo. On the last page of the 160-row
            // case proximo is 161, so the expected count is zero and the page holds just headers
            // and summary.
            EXPECT_EQ(nomes.count(QStringLiteral("Detalhe")), qMin(c.porPagina, c.linhas - proximo + 1));
            // The summary appears once, on the last page.
            EXPECT_EQ(nomes.count(QStringLiteral("Sumario")), p == doc.paginas.size() - 1 ? 1 : 0);
            for (const BandaImpressa& b : pagina.bandas) {
                // No band may run into the 10 mm bottom margin; the small tolerance absorbs
                // rounding from adding up heights.
                EXPECT_LE(b.retangulo.bottom(), doc.papel.height() - 10 + 1e-6) << b.nome.toStdString();
                if (b.nome == u"Detalhe") {
                    EXPECT_EQ(b.itens[0].texto, QString::number(proximo++));
                }
            }
        }
        // Ends at one past the last row when all rows were printed once.
        EXPECT_EQ(proximo, c.linhas + 1);
    }
}

// With no rows there is still one page: both headers and the summary print and the detail does
// not. The footer is added last and also comes last in the page's list of bands.
TEST(Relatorio, SemLinhasUmaPaginaComCabecalhoESumario)
{
    RelatorioDePaginas rp(0, Orientacao::Retrato);
    rp.r.adicionaBanda(TipoBanda::RodapePagina, QStringLiteral("Rodape"), 5)
        .rotulo(QStringLiteral("Versao"), {0, 0, 50, 4}, QStringLiteral("v1"));
    const DocumentoRelatorio doc = rp.r.executa();
    ASSERT_EQ(doc.paginas.size(), 1);
    EXPECT_EQ(nomesDasBandas(doc.paginas[0]), (QStringList{QStringLiteral("Cabecalho"), QStringLiteral("Colunas"),
                                                           QStringLiteral("Sumario"), QStringLiteral("Rodape")}));
    // the footer sits at the bottom of the page, above the margin
    EXPECT_NEAR(doc.paginas[0].bandas.last().retangulo.bottom(), 279.4 - 10, 1e-6);
}

// The title takes 20 mm of the first page alone, while the footer reserves its 10 mm on each page.
TEST(Relatorio, RodapeDePaginaEmCadaPaginaETituloSoNaPrimeira)
{
    RelatorioDePaginas rp(100, Orientacao::Retrato);
    rp.r.adicionaBanda(TipoBanda::Titulo, QStringLiteral("Titulo"), 20)
        .rotulo(QStringLiteral("Nome"), {0, 0, 80, 5}, QStringLiteral("Relatório"));
    rp.r.adicionaBanda(TipoBanda::RodapePagina, QStringLiteral("Rodape"), 10)
        .rotulo(QStringLiteral("Versao"), {0, 0, 50, 4}, QStringLiteral("v1"));
    const DocumentoRelatorio doc = rp.r.executa();
    // first page: 259.4 - 12 - 20 - 6 - 10 = 211.4 → 35 rows; then 259.4 - 12 - 6 - 10 = 231.4 → 38
    ASSERT_EQ(doc.paginas.size(), 3);
    // 35 and 38 rows leave 27 of the 100 for the third page, where the summary fits too.
    const QList<int> linhasPorPagina = {35, 38, 27};
    for (int p = 0; p < 3; ++p) {
        const QStringList nomes = nomesDasBandas(doc.paginas[p]);
        EXPECT_EQ(nomes.count(QStringLiteral("Detalhe")), linhasPorPagina[p]) << p;
        EXPECT_EQ(nomes.count(QStringLiteral("Titulo")), p == 0 ? 1 : 0) << p;
        EXPECT_EQ(nomes.last(), QStringLiteral("Rodape")) << p;
    }
    // The title goes between the page header and the column header, although it was added after
    // both.
    EXPECT_EQ(nomesDasBandas(doc.paginas[0]).mid(0, 3),
              (QStringList{QStringLiteral("Cabecalho"), QStringLiteral("Titulo"), QStringLiteral("Colunas")}));
}

// Compares the whole text of the report with its golden file, then switches the detail band off
// and runs the same report again.
TEST(Relatorio, GruposESubDetalhe)
{
    Relatorio r;
    int pedidos = 0;
    pedidosDeTeste(r, &pedidos);
    EXPECT_TRUE(ConfereReferencia(TextoRelatorio::de(r.executa()), QStringLiteral("GruposESubDetalhe.txt")));
    EXPECT_EQ(pedidos, 6);  // asked once per detail row

    // without the detail band the groups still open and close
    r.banda(QStringLiteral("Detalhe"))->habilitada = false;
    // The sub-detail still runs for the rows of the disabled band, so the two side items of order
    // 10 appear directly under its header.
    EXPECT_EQ(TextoRelatorio::de(r.executa()), QStringLiteral("=== página 1 ===\n"
                                                              "[CabPedido] Pedido 10\n"
                                                              "[Acomp] Borda recheada\n"
                                                              "[Acomp] Queijo extra\n"
                                                              "[RodPedido] Fim do pedido 10\n"
                                                              "[CabPedido] Pedido 20\n"
                                                              "[RodPedido] Fim do pedido 20\n"));
}

// A before-print handler that returns false suppresses the band for that row. Item 2 is refused in
// both orders, so Lasanha and Salada disappear while the rows around them still print.
TEST(Relatorio, BandaQueOManipuladorRecusaNaoImprime)
{
    Relatorio r;
    pedidosDeTeste(r);
    BandaRelatorio* det = r.banda(QStringLiteral("Detalhe"));
    QList<int> depois;
    det->antesImprimir = [](BandaRelatorio&, const LinhaRelatorio& l) { return l.inteiro(QStringLiteral("item")) != 2; };
    // Records the zero-based row index. The refused rows are 1 and 4, which leaves 0, 2, 3 and 5.
    det->depoisImprimir = [&depois](BandaRelatorio&, const LinhaRelatorio& l) { depois << l.indice(); };
    const QString texto = TextoRelatorio::de(r.executa());
    EXPECT_FALSE(texto.contains(QStringLiteral("Lasanha")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Salada")));
    EXPECT_TRUE(texto.contains(QStringLiteral("[Detalhe] 3 | Água")));
    EXPECT_EQ(depois, (QList<int>{0, 2, 3, 5}));  // after-print only for the bands printed
}

// Between the third and fourth rows the order stays 2 but the client changes. The inner group must
// close and open again all the same, or Bia's line would continue under Ana's order.
TEST(Relatorio, GruposAninhadosReabremOInternoQuandoOExternoMuda)
{
    Relatorio r;
    r.dados().campo(QStringLiteral("cliente")).campo(QStringLiteral("pedido")).campo(QStringLiteral("n"));
    for (const QVariantList& l : QList<QVariantList>{{QStringLiteral("Ana"), 1, 1},
                                                     {QStringLiteral("Ana"), 1, 2},
                                                     {QStringLiteral("Ana"), 2, 3},
                                                     {QStringLiteral("Bia"), 2, 4}})
        r.dados().adiciona(l);
    // Each band prints the field it groups by, so the text shows which group opened or closed and
    // with which value.
    const auto banda = [&r](TipoBanda tipo, const char* nome, const char* campo) {
        BandaRelatorio& b = r.adicionaBanda(tipo, QString::fromLatin1(nome), 5);
        b.campoGrupo = QString::fromLatin1(campo);
        b.campoDados(QStringLiteral("Valor"), {0, 0, 40, 5}, QString::fromLatin1(campo));
    };
    banda(TipoBanda::CabecalhoGrupo, "CabCliente", "cliente");
    banda(TipoBanda::CabecalhoGrupo, "CabPedido", "pedido");
    banda(TipoBanda::Detalhe, "Detalhe", "n");
    banda(TipoBanda::RodapeGrupo, "RodPedido", "pedido");
    banda(TipoBanda::RodapeGrupo, "RodCliente", "cliente");
    // The helper gives every band a group field; the detail band is no group, so its own is
    // cleared.
    r.banda(QStringLiteral("Detalhe"))->campoGrupo.clear();
    // Footers close from the inside out, order before client, and headers open from the outside
    // in. The last row closes both groups as well.
    EXPECT_EQ(TextoRelatorio::de(r.executa()),
              QStringLiteral("=== página 1 ===\n[CabCliente] Ana\n[CabPedido] 1\n[Detalhe] 1\n[Detalhe] 2\n[RodPedido] 1\n"
                             "[CabPedido] 2\n[Detalhe] 3\n[RodPedido] 2\n[RodCliente] Ana\n[CabCliente] Bia\n"
                             "[CabPedido] 2\n[Detalhe] 4\n[RodPedido] 2\n[RodCliente] Bia\n"));
}

TEST(Relatorio, ItensNoTextoDoRelatorio)
{
    Relatorio r;
    BandaRelatorio& b = r.adicionaBanda(TipoBanda::Sumario, QStringLiteral("Banda"), 10);
    b.rotulo(QStringLiteral("Preto"), {0, 0, 30, 5}, QStringLiteral("Total"));
    b.rotulo(QStringLiteral("Azul"), {40, 0.8, 30, 5}, QStringLiteral("12,50")).cor = CoresRelatorio::clNavy;
    b.rotulo(QStringLiteral("Ceu"), {80, 0, 30, 5}, QStringLiteral("céu")).cor = CoresRelatorio::clSkyBlue;
    b.rotulo(QStringLiteral("Desligado"), {120, 0, 30, 5}, QStringLiteral("oculto")).habilitado = false;
    b.rotulo(QStringLiteral("Vazio"), {150, 0, 30, 5}, QString());
    b.forma(QStringLiteral("Regua"), {0, 5.5, 190, 0.5}, TipoForma::Linha);
    QImage logo(10, 10, QImage::Format_RGB32);
    // A new QImage holds undefined pixels until it is filled.
    logo.fill(Qt::red);
    b.imagem(QStringLiteral("Logo"), {0, 6.5, 10, 10}, logo);
    // An image item with no picture is not printed at all, as the null result below confirms.
    b.imagem(QStringLiteral("SemLogo"), {20, 6.5, 10, 10});
    b.memo(QStringLiteral("Obs"), {40, 6.5, 60, 4}, {QStringLiteral("primeira"), QStringLiteral("segunda")});
    // The handler receives the text by reference and replaces it just before printing, so "antes"
    // must not appear.
    b.rotulo(QStringLiteral("Troca"), {120, 6.5, 40, 4}, QStringLiteral("antes")).aoImprimir =
        [](ItemRelatorio&, QString& t) { t = QStringLiteral("depois"); };
    const DocumentoRelatorio doc = r.executa();
    // The memo's two lines are joined by a slash to stay within one line of text.
    EXPECT_EQ(TextoRelatorio::de(doc), QStringLiteral("=== página 1 ===\n"
                                                      "[Banda] Total | 12,50{#000080} | céu{#A6CAF0}\n"
                                                      "[Banda] [imagem] | primeira / segunda | depois\n"));
    const BandaImpressa& banda = doc.paginas[0].bandas[0];
    EXPECT_EQ(itemImpresso(banda, QStringLiteral("Desligado")), nullptr);
    EXPECT_EQ(itemImpresso(banda, QStringLiteral("SemLogo")), nullptr);
    // the memo grew to its two lines, and the band to hold it
    const double linha = DesenhoRelatorio::alturaLinhaMm(FonteRelatorio{});
    // Declared 4 mm high, the memo takes the height of two lines of the default font.
    EXPECT_NEAR(itemImpresso(banda, QStringLiteral("Obs"))->retangulo.height(), 2 * linha, 1e-6);
    // The memo starts 6.5 mm down, so the band must reach that far plus its two lines, past its
    // declared 10 mm.
    EXPECT_NEAR(banda.retangulo.height(), 6.5 + 2 * linha, 1e-6);
}

// Two items grow in different directions: a wrapped label gets taller and takes the band with it,
// and a right-aligned one gets wider towards the left.
TEST(Relatorio, TextoQuebradoECrescimentoDaLargura)
{
    Relatorio r;
    BandaRelatorio& b = r.adicionaBanda(TipoBanda::Detalhe, QStringLiteral("Linha"), 5);
    ItemRelatorio& longo = b.rotulo(QStringLiteral("Longo"), {0, 0, 25, 4},
                                    QStringLiteral("Pizza grande de calabresa com cebola"));
    longo.quebra = true;
    ItemRelatorio& direita = b.rotulo(QStringLiteral("Direita"), {100, 0, 5, 4}, QStringLiteral("Página: 12"));
    direita.alinhamento = Alinhamento::Direita;
    direita.cresce = true;
    r.dados().campo(QStringLiteral("x"));
    // The field is not printed; two rows are there so that the second band can show where the
    // first one ended.
    r.dados().adiciona({1});
    r.dados().adiciona({2});
    const DocumentoRelatorio doc = r.executa();
    ASSERT_EQ(doc.paginas[0].bandas.size(), 2);
    const BandaImpressa& primeira = doc.paginas[0].bandas[0];
    const ItemImpresso* quebrado = itemImpresso(primeira, QStringLiteral("Longo"));
    ASSERT_GT(quebrado->linhas.size(), 1);
    // Joining the lines with spaces gives back the text, so wrapping loses and repeats no word.
    EXPECT_EQ(quebrado->linhas.join(u' '), QStringLiteral("Pizza grande de calabresa com cebola"));
    // A line with a single word may be wider than the item, as there is no space to break it at,
    // so only lines with a space are measured.
    for (const QString& l : quebrado->linhas)
        if (l.contains(u' ')) {
            EXPECT_LE(DesenhoRelatorio::larguraMm(longo.fonte, l), 25.0) << l.toStdString();
        }
    // The text form shows the same line breaks as the printed item, marked with slashes.
    EXPECT_TRUE(TextoRelatorio::de(doc).contains(quebrado->linhas.join(QStringLiteral(" / "))));
    // the band grew with the wrapped text: the next one starts below it
    const double altura = quebrado->linhas.size() * DesenhoRelatorio::alturaLinhaMm(longo.fonte);
    EXPECT_NEAR(primeira.retangulo.height(), altura, 1e-6);
    EXPECT_NEAR(doc.paginas[0].bandas[1].retangulo.top(), primeira.retangulo.top() + altura, 1e-6);
    // a right-aligned item grows leftwards from its right edge
    const ItemImpresso* cresceu = itemImpresso(primeira, QStringLiteral("Direita"));
    // The item spans 100 to 105 mm inside the band and the left margin adds 10, so the right edge
    // stays at 115 mm.
    EXPECT_NEAR(cresceu->retangulo.right(), 10 + 105, 1e-6);
    // The declared 5 mm are too narrow for the text; the item must have grown beyond the text's
    // own width.
    EXPECT_GT(cresceu->retangulo.width(), DesenhoRelatorio::larguraMm(direita.fonte, QStringLiteral("Página: 12")));
}

// Totals reset in the report's before-print handler give the same document
// on every run, as printing from the preview runs the report again.
TEST(Relatorio, CadaExecucaoRecomecaDaPrimeiraLinha)
{
    Relatorio r;
    r.dados().campo(QStringLiteral("valor"), TipoCampo::Valor);
    for (const char* v : {"10.10", "20.20", "30.30"}) r.dados().adiciona({QString::fromLatin1(v)});
    Moeda total;
    int execucoes = 0;
    int leiturasDoRelogio = 0;
    // A fixed clock makes the printed date and time predictable; the 999 ms are there to show that
    // they are dropped.
    r.relogio = [&leiturasDoRelogio] {
        ++leiturasDoRelogio;
        return QDateTime(QDate(2025, 4, 5), QTime(20, 15, 30, 999));
    };
    r.antesImprimir = [&](Relatorio&) {
        ++execucoes;
        // Without this reset the second run would start from 60,60 and print 121,20.
        total = Moeda();
    };
    BandaRelatorio& cab = r.adicionaBanda(TipoBanda::CabecalhoPagina, QStringLiteral("Cab"), 5);
    cab.sistema(QStringLiteral("Data"), {0, 0, 30, 4}, DadoSistema::Data);
    cab.sistema(QStringLiteral("Hora"), {40, 0, 30, 4}, DadoSistema::Hora);
    cab.sistema(QStringLiteral("DataHora"), {80, 0, 50, 4}, DadoSistema::DataHora);
    BandaRelatorio& det = r.adicionaBanda(TipoBanda::Detalhe, QStringLiteral("Det"), 5);
    det.campoDados(QStringLiteral("Valor"), {0, 0, 30, 4}, QStringLiteral("valor"), QStringLiteral("#,##0.00"));
    // Adds after each line is printed, so the total is complete by the time the summary band
    // evaluates its expression.
    det.depoisImprimir = [&total](BandaRelatorio&, const LinhaRelatorio& l) { total += l.moeda(QStringLiteral("valor")); };
    // The expression is evaluated at print time and reads total by reference; a value taken here
    // would still be zero.
    r.adicionaBanda(TipoBanda::Sumario, QStringLiteral("Soma"), 5)
        .expressao(QStringLiteral("Total"), {0, 0, 30, 4}, [&total](const LinhaRelatorio&) { return total.formata(); });

    const QString primeira = TextoRelatorio::de(r.executa());
    const QString segunda = TextoRelatorio::de(r.executa());
    EXPECT_EQ(primeira, QStringLiteral("=== página 1 ===\n[Cab] 05/04/2025 | 20:15:30 | 05/04/2025 20:15:30\n"
                                       "[Det] 10,10\n[Det] 20,20\n[Det] 30,30\n[Soma] 60,60\n"));
    EXPECT_EQ(segunda, primeira);
    EXPECT_EQ(execucoes, 2);
    // Date, time and both together come from one reading, so the three header items cannot
    // disagree when a second passes between them.
    EXPECT_EQ(leiturasDoRelogio, 2);  // once per run
    EXPECT_EQ(r.momentoExecucao(), QDateTime(QDate(2025, 4, 5), QTime(20, 15, 30)));
}

// With a mask, the number is rounded to the mask's places and grouped if the mask has a comma:
// 1234,5 prints as 1.234,50 under #,##0.00 but as 1234,50 under #0.00. With an empty mask the
// value's type decides: a date and time at midnight prints as the date alone, and 12,5 gains no
// zeros. Null prints as empty text even under a mask.
TEST(Relatorio, ExibicaoDosValores)
{
    const QDate dia(2025, 4, 5);
    const struct {
        QVariant valor;
        const char* mascara;
        const char* esperado;
    } casos[] = {
        {QVariant::fromValue(Moeda::deTexto(QStringLiteral("1234,5"))), "#,##0.00", "1.234,50"},
        {1234.5, "#,##0.00", "1.234,50"},
        {QVariant::fromValue(Moeda::deTexto(QStringLiteral("1234,5"))), "0.00", "1234,50"},
        {QVariant::fromValue(Moeda::deTexto(QStringLiteral("1234,5"))), "#0.00", "1234,50"},
        {QVariant::fromValue(Moeda::deTexto(QStringLiteral("1234567,5"))), "#,##0.00", "1.234.567,50"},
        {QVariant::fromValue(Moeda::deTexto(QStringLiteral("-0,5"))), "0.00", "-0,50"},
        {QVariant::fromValue(Moeda()), "0.00", "0,00"},
        {100, "0.000", "100,000"},
        {1.25, "0.0", "1,3"},
        {2.675, "0.00", "2,68"},  // half away from zero on the decimal value, not on the binary one
        {-0.005, "0.00", "-0,01"},
        {QStringLiteral("12.5"), "0.00", "12,50"},  // a NUMERIC column read as text
        {7.6, "0", "8"},
        {dia, "", "05/04/2025"},
        {QDateTime(dia, QTime(14, 30)), "", "05/04/2025 14:30:00"},
        {QDateTime(dia, QTime(0, 0)), "", "05/04/2025"},
        {QTime(9, 5, 7), "", "09:05:07"},
        {QVariant::fromValue(Moeda::deTexto(QStringLiteral("12,5"))), "", "12,5"},
        {QVariant::fromValue(Moeda::inteiro(3)), "", "3"},
        {12.5, "", "12,5"},
        {qint64(1234567), "", "1234567"},
        {QStringLiteral("Ana"), "", "Ana"},
        {QVariant(), "0.00", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FormataValorRelatorio(c.valor, QString::fromLatin1(c.mascara)), QString::fromUtf8(c.esperado))
            << c.valor.toString().toStdString() << " " << c.mascara;
    // A date pattern is not a number mask and is refused with an error, not printed as it stands.
    EXPECT_THROW(FormataValorRelatorio(1, QStringLiteral("dd/mm/yyyy")), Erro);
    // Five decimal places are more than the four that the money type carries.
    EXPECT_THROW(FormataValorRelatorio(1, QStringLiteral("0.00000")), Erro);
}

// The price table's net weight: a comma anywhere in the whole part asks for
// thousands groups, whatever the number of "#" between it and the "0".
TEST(Relatorio, MascaraDoPesoLiquido)
{
    // The third value has four decimals, and 0,8915 rounds up at three to 0,892. The last is text
    // with a decimal dot; -3.0004 rounds to -3,000 and keeps its sign.
    const std::pair<QVariant, const char*> casos[] = {
        {1250.5, "1.250,500"},
        {0.5, "0,500"},
        {QVariant::fromValue(Moeda::deTexto(QStringLiteral("1234567,8915"))), "1.234.567,892"},
        {QStringLiteral("-3.0004"), "-3,000"},
    };
    for (const auto& [valor, esperado] : casos)
        EXPECT_EQ(FormataValorRelatorio(valor, QStringLiteral("#,###0.000")), QString::fromUtf8(esperado)) << esperado;
}

// Values are converted to the column's declared type when read back: the text 2025-04-05 comes out
// as a date and 12.3400 as 123400 ten-thousandths. Column names match without regard to case.
TEST(Relatorio, DadosPorLinhaComTiposDeclarados)
{
    DadosRelatorio d;
    d.campo(QStringLiteral("Dia"), TipoCampo::Data).campo(QStringLiteral("Valor"), TipoCampo::Valor);
    d.adiciona({QStringLiteral("2025-04-05"), QStringLiteral("12.3400")});
    d.adiciona({QDate(2025, 4, 6)});
    ASSERT_EQ(d.quantidade(), 2);
    EXPECT_EQ(d.valor(0, QStringLiteral("dia")).toDate(), QDate(2025, 4, 5));
    EXPECT_EQ(d.valor(0, QStringLiteral("VALOR")).value<Moeda>(), Moeda::deDecimos(123400));
    EXPECT_TRUE(d.valor(1, QStringLiteral("Valor")).isNull());  // a short row leaves the rest null
    // Rows count from zero, so row 2 is one past the end; a row or column that does not exist
    // reads as null and does not throw.
    EXPECT_TRUE(d.valor(2, QStringLiteral("Dia")).isNull());
    EXPECT_TRUE(d.valor(0, QStringLiteral("Outro")).isNull());
    // Looking up the position of an unknown column gives -1.
    EXPECT_EQ(d.indice(QStringLiteral("outro")), -1);
    // a column declared later reads null on the rows already there
    d.campo(QStringLiteral("Nome"));
    // Columns are listed in the order and spelling in which they were declared.
    EXPECT_EQ(d.campos(), (QStringList{QStringLiteral("Dia"), QStringLiteral("Valor"), QStringLiteral("Nome")}));
    EXPECT_TRUE(d.valor(0, QStringLiteral("Nome")).isNull());
    EXPECT_EQ(LinhaRelatorio(&d, 0).data(QStringLiteral("dia")), QDate(2025, 4, 5));
    // A row object may be made for an index past the end; its values read as null too.
    EXPECT_TRUE(LinhaRelatorio(&d, 5).valor(QStringLiteral("dia")).isNull());
}
