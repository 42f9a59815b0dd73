/*
 * Prints the customer list with two lines per customer, taking most cells from the list's own
 * statement and the phones and documents from a lookup per row. The constructor builds the bands
 * and their callbacks, and carrega() then runs the selection and loads its rows. Before each
 * detail band prints, the lookups write into its labels; after it, a counter goes up, which the
 * closing band shows.
 */
#include "registration/RelCliente.h"

#include "core/DataModulo.h"
#include "platform/Datas.h"
#include "platform/ModeloConsulta.h"

namespace {

// A column title: the item's name in the band, the text printed, and its place as left, top, width
// and height.
struct CelulaCliente {
    const char* nome;
    const char* titulo;
    QRectF lugar;
};

// Left edges and widths repeat those of the cells in primeiraLinha(); move one and the other must
// follow.
const CelulaCliente kTitulosLinha1[] = {
    {"QRLabel2", "Cód", {0, 6, 12, 4}},          {"QRLabel3", "Cliente", {13, 6, 55, 4}},
    {"QRLabel4", "Endereço", {69, 6, 55, 4}},    {"QRLabel5", "Bairro", {125, 6, 28, 4}},
    {"QRLabel6", "Cidade", {154, 6, 30, 4}},     {"QRLabel7", "Uf", {185, 6, 10, 4}},
};

// Titles of the second line, aligned in the same way with the cells the constructor places at
// height 5 of the detail band.
const CelulaCliente kTitulosCliente[] = {
    {"QRLabel8", "Email", {0, 11, 50, 4}},         {"QRLabel10", "Dt_Nascimento", {51, 11, 22, 4}},
    {"QRLabel11", "Telefone(s)", {74, 11, 55, 4}}, {"QRLabel12", "CNPJ/CPF", {130, 11, 30, 4}},
    {"QRLabel13", "I.E./R.G.", {161, 11, 34, 4}},
};

}  // namespace

namespace BandasRelCliente {

const FonteRelatorio kFonte{QStringLiteral("Tahoma"), 7, false};
const FonteRelatorio kNegrito{QStringLiteral("Tahoma"), 7, true};

// The returned pointers lead to items of the band, so they must not be used after it is gone. The
// "__" texts stand until the caller writes the chosen filters over them.
Filtro cabecalho(BandaRelatorio& colunas)
{
    Filtro f{};
    f.QRLabel1 = &colunas.rotulo(QStringLiteral("QRLabel1"), {0, 0.5, 22, 4}, QStringLiteral("__"));
    f.QrLblPessoa = &colunas.rotulo(QStringLiteral("QrLblPessoa"), {23, 0.5, 45, 4}, QStringLiteral("__"));
    f.QrLblPubPriv = &colunas.rotulo(QStringLiteral("QrLblPubPriv"), {70, 0.5, 40, 4}, QStringLiteral("__"));
    f.QrLblAtivo = &colunas.rotulo(QStringLiteral("QrLblAtivo"), {112, 0.5, 50, 4}, QStringLiteral("__"));
    f.QrLblFJ = &colunas.rotulo(QStringLiteral("QrLblFJ"), {164, 0.5, 31, 4}, QStringLiteral("__"));
    for (ItemRelatorio* i : {f.QRLabel1, f.QrLblPessoa, f.QrLblPubPriv, f.QrLblAtivo, f.QrLblFJ}) i->fonte = kNegrito;
    for (const CelulaCliente& c : kTitulosLinha1)
        colunas.rotulo(QString::fromLatin1(c.nome), c.lugar, QString::fromUtf8(c.titulo)).fonte = kNegrito;
    return f;
}

// With comNumero the row must also carry nrNumero, and the cell joins the two: "Rua A" and "12"
// print as "Rua A, 12".
void primeiraLinha(BandaRelatorio& detalhe, bool comNumero)
{
    detalhe.campoDados(QStringLiteral("QRExpr1"), {0, 0.5, 12, 4}, QStringLiteral("Código")).fonte = kFonte;
    detalhe.campoDados(QStringLiteral("QRExpr2"), {13, 0.5, 55, 4}, QStringLiteral("Cliente")).fonte = kFonte;
    if (comNumero)
        detalhe.expressao(QStringLiteral("QRExpr3"), {69, 0.5, 55, 4}, [](const LinhaRelatorio& l) -> QString {
            return l.texto(QStringLiteral("Endereço")) + QStringLiteral(", ") + l.texto(QStringLiteral("nrNumero"));
        }).fonte = kFonte;
    else
        detalhe.campoDados(QStringLiteral("QRExpr3"), {69, 0.5, 55, 4}, QStringLiteral("Endereço")).fonte = kFonte;
    detalhe.campoDados(QStringLiteral("QRExpr4"), {125, 0.5, 28, 4}, QStringLiteral("Bairro")).fonte = kFonte;
    detalhe.campoDados(QStringLiteral("QRExpr5"), {154, 0.5, 30, 4}, QStringLiteral("Cidade")).fonte = kFonte;
    detalhe.campoDados(QStringLiteral("QRExpr6"), {185, 0.5, 10, 4}, QStringLiteral("Estado")).fonte = kFonte;
}

// impressos is held by reference and read when the band prints, so the total is the one reached by
// then; a copy would keep the value from construction. The counter must therefore outlive the
// report.
void rodape(Relatorio& relatorio, const int& impressos)
{
    BandaRelatorio& banda = relatorio.adicionaBanda(TipoBanda::Sumario, QStringLiteral("QRBRodapeGrupo"), 7);
    banda.rotulo(QStringLiteral("QRLblListados"), {0, 2, 20, 4}, QStringLiteral("Listados ->")).fonte = kNegrito;
    banda.expressao(QStringLiteral("QRExprListados"), {21, 2, 20, 4},
                    [&impressos](const LinhaRelatorio&) { return QString::number(impressos); })
        .fonte = kNegrito;
}

}  // namespace BandasRelCliente

QString ConsultasLinhaCliente::telefones(qint64 codigo)
{
    // The statement is set up on first use and kept; later customers only bind a new code and run
    // it again.
    if (!m_telefones) {
        m_telefones.emplace(DModulo->Conexao);
        m_telefones->sql(QStringLiteral("SELECT T.nmTelefone AS Fone, T.dsRamal FROM Telefone T "
                                        "WHERE T.cdPessoa = :CODIGO ORDER BY T.CdTelefone"));
    }
    m_telefones->bind(QStringLiteral(":CODIGO"), codigo).exec();
    QStringList fones;
    while (m_telefones->next()) fones << m_telefones->texto(QStringLiteral("Fone"));
    // Two phones give "1111 * 2222"; a customer without phones gives an empty text.
    return fones.join(QStringLiteral(" * "));
}

// Returns CPF and identity for a natural person, CNPJ and state registration otherwise. Any
// existir other than "F", blank included, takes the second path.
std::pair<QString, QString> ConsultasLinhaCliente::documentos(qint64 codigo, const QString& existir)
{
    const bool fisica = existir == u"F";
    // A reference, so that emplace() below fills the member and the statement is still there for
    // the next row.
    std::optional<Consulta>& q = fisica ? m_fisica : m_juridica;
    if (!q) {
        q.emplace(DModulo->Conexao);
        q->sql(fisica ? QStringLiteral("SELECT F.dsCpf, F.dsIdentidade FROM P_Fisica F, Pessoa P "
                                       "WHERE F.cdPessoa = P.cdPessoa AND P.cdPessoa = :CODIGO")
                      : QStringLiteral("SELECT F.CGC, F.dsInscricaoEstadual FROM P_Juridica F, Pessoa P "
                                       "WHERE F.cdPessoa = P.cdPessoa AND P.cdPessoa = :CODIGO"));
    }
    q->bind(QStringLiteral(":CODIGO"), codigo).exec();
    // Two empty texts clear the labels; otherwise they could still show the previous customer's
    // documents.
    if (!q->next()) return {};
    // Read by position, since the two statements name their columns differently.
    return {q->valor(0).toString(), q->valor(1).toString()};
}

TFrmRelCliente::TFrmRelCliente()
{
    using namespace BandasRelCliente;
    QRMdRel.tituloImpressao = QStringLiteral("Relatorio de Cliente");
    QRLblTitulo->texto = QStringLiteral("Relatório de Clientes");

    BandaRelatorio& colunas = QRMdRel.adicionaBanda(TipoBanda::CabecalhoColuna, QStringLiteral("QRBColunas"), 16);
    const Filtro f = cabecalho(colunas);
    QRLabel1 = f.QRLabel1;
    QrLblPessoa = f.QrLblPessoa;
    QrLblPubPriv = f.QrLblPubPriv;
    QrLblAtivo = f.QrLblAtivo;
    QrLblFJ = f.QrLblFJ;
    for (const CelulaCliente& c : kTitulosCliente)
        colunas.rotulo(QString::fromLatin1(c.nome), c.lugar, QString::fromUtf8(c.titulo)).fonte = kNegrito;
    QRLabel10 = colunas.item(QStringLiteral("QRLabel10"));

    BandaRelatorio& detalhe = QRMdRel.adicionaBanda(TipoBanda::Detalhe, QStringLiteral("QRBDetalhe"), 10);
    primeiraLinha(detalhe, true);
    detalhe.campoDados(QStringLiteral("QRExpr7"), {0, 5, 50, 4}, QStringLiteral("dsEmail")).fonte = kFonte;
    // These four start empty because their texts are no direct columns of the row; the callback
    // below fills them each time.
    QRLbldtNascimento = &detalhe.rotulo(QStringLiteral("QRLbldtNascimento"), {51, 5, 22, 4}, QString());
    QRLblTelefone = &detalhe.rotulo(QStringLiteral("QRLblTelefone"), {74, 5, 55, 4}, QString());
    QRLblCnjCpf = &detalhe.rotulo(QStringLiteral("QRLblCnjCpf"), {130, 5, 30, 4}, QString());
    QRLblIERG = &detalhe.rotulo(QStringLiteral("QRLblIERG"), {161, 5, 34, 4}, QString());
    for (ItemRelatorio* i : {QRLbldtNascimento, QRLblTelefone, QRLblCnjCpf, QRLblIERG}) i->fonte = kFonte;
    // each row's lookups run once, before its cells print
    detalhe.antesImprimir = [this](BandaRelatorio&, const LinhaRelatorio& l) {
        QRExpr6Print(l);
        QRExpr2Print(l);
        return true;
    };
    // This callback holds this, and the closing band a reference to m_impressos, so the form must
    // stay at one address while the report exists.
    detalhe.depoisImprimir = [this](BandaRelatorio&, const LinhaRelatorio&) { ++m_impressos; };
    rodape(QRMdRel, m_impressos);
}

// Runs the selection as the list built it, so the printed rows keep its filters and order. The
// result must bring the columns the cells name, with Código and Existir for the lookups.
void TFrmRelCliente::carrega(const ConsultaPaginada& consulta)
{
    Consulta q(DModulo->Conexao);
    q.sql(consulta.selecao);
    for (auto p = consulta.parametros.cbegin(); p != consulta.parametros.cend(); ++p) q.bind(p.key(), p.value());
    q.exec();
    ADOQryRelDados.carrega(q);
}

void TFrmRelCliente::QRMdRelBeforePrint()
{
    TFrmMdRel::QRMdRelBeforePrint();
    // Starts each run from zero: without it, a list of 50 customers printed twice from one form
    // would close with 100.
    m_impressos = 0;
}

// Fills the phones and the birth date. Data_Nascimento is read only while its label is enabled, so
// a selection without that column needs the label disabled.
void TFrmRelCliente::QRExpr6Print(const LinhaRelatorio& linha)
{
    QRLblTelefone->texto = m_consultas.telefones(linha.inteiro(QStringLiteral("Código")));
    if (QRLbldtNascimento->habilitado)
        QRLbldtNascimento->texto = Datas::texto(linha.data(QStringLiteral("Data_Nascimento")));
}

// Writes both document labels on each row, with Existir deciding which table they come from.
void TFrmRelCliente::QRExpr2Print(const LinhaRelatorio& linha)
{
    const auto [documento, registro] =
        m_consultas.documentos(linha.inteiro(QStringLiteral("Código")), linha.texto(QStringLiteral("Existir")));
    QRLblCnjCpf->texto = documento;
    QRLblIERG->texto = registro;
}
