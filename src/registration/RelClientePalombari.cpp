/*
 * Prints the customers whose contract passes the filters, two lines each, from rows that carrega
 * reads in one query. The constructor only lays out the bands and attaches their hooks, so carrega
 * has to run before printing. As each row prints, the detail band's hook looks up its phones and
 * tax numbers by person code and writes them into two labels. The counter m_impressos links the
 * hook that raises it, the footer that shows it and the reset before a run.
 */
#include "registration/RelClientePalombari.h"

#include "core/DataModulo.h"
#include "platform/Datas.h"

// A text's position is its tpStatus, so inserting an entry in the middle would rename every status
// after it; position 2, for example, is "Garantia".
QStringList TFrmRelClientePalombari::status()
{
    return {QStringLiteral("Sem Contrato"), QStringLiteral("Aberto"),  QStringLiteral("Garantia"),
            QStringLiteral("A Cobrar"),     QStringLiteral("Fechado"), QStringLiteral("Cancelado")};
}

TFrmRelClientePalombari::TFrmRelClientePalombari()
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
    QrLblFJ->habilitado = false;
    // The left edges and widths here (0, 19, 60, 111 and 162 mm) repeat those of the detail cells
    // below, so a column moves only if both are changed.
    const struct {
        const char* nome;
        const char* titulo;
        QRectF lugar;
    } titulos[] = {
        {"QRLabel8", "Cont", {0, 11, 18, 4}},         {"QRLabel9", "Inicio-Fim Contrato", {19, 11, 40, 4}},
        {"QRLabel10", "Equipamento", {60, 11, 50, 4}}, {"QRLabel11", "Telefone(s)", {111, 11, 50, 4}},
        {"QRLabel13", "I.E./R.G.", {162, 11, 33, 4}},
    };
    for (const auto& t : titulos)
        colunas.rotulo(QString::fromLatin1(t.nome), t.lugar, QString::fromUtf8(t.titulo)).fonte = kNegrito;

    BandaRelatorio& detalhe = QRMdRel.adicionaBanda(TipoBanda::Detalhe, QStringLiteral("QRBDetalhe"), 10);
    primeiraLinha(detalhe, false);
    detalhe.campoDados(QStringLiteral("QRExpr7"), {0, 5, 18, 4}, QStringLiteral("dsContrato")).fonte = kFonte;
    detalhe
        .expressao(QStringLiteral("QRExpr8"), {19, 5, 40, 4},
                   [](const LinhaRelatorio& l) -> QString {
                       return Datas::texto(l.data(QStringLiteral("dtInicio"))) + QStringLiteral("-")
                            + Datas::texto(l.data(QStringLiteral("dtFim")));
                   })
        .fonte = kFonte;
    detalhe.campoDados(QStringLiteral("QRExpr9"), {60, 5, 50, 4}, QStringLiteral("dsEquipamentos")).fonte = kFonte;
    QRLblTelefone = &detalhe.rotulo(QStringLiteral("QRLblTelefone"), {111, 5, 50, 4}, QString());
    QRLblIERG = &detalhe.rotulo(QStringLiteral("QRLblIERG"), {162, 5, 33, 4}, QString());
    for (ItemRelatorio* i : {QRLblTelefone, QRLblIERG}) i->fonte = kFonte;
    // The two labels are single objects reused for all rows; without this refill a customer would
    // print with the phones and registration of the one before. Returning true lets the row print.
    detalhe.antesImprimir = [this](BandaRelatorio&, const LinhaRelatorio& l) {
        QRExpr6Print(l);
        QRExpr2Print(l);
        return true;
    };
    detalhe.depoisImprimir = [this](BandaRelatorio&, const LinhaRelatorio&) { ++m_impressos; };
    rodape(QRMdRel, m_impressos);
}

void TFrmRelClientePalombari::carrega(const Filtros& f)
{
    // The optional conditions start with AND and rely on this fixed WHERE. Status 0 is a real
    // filter, distinct from an absent one: it adds the condition and lists the contracts at "Sem
    // Contrato".
    QString onde = QStringLiteral(" WHERE P.Ser = 'C'");
    if (f.status) onde += QStringLiteral(" AND C.tpStatus = :STATUS");
    if (f.equipamento) onde += QStringLiteral(" AND C.nrObjeto = :OBJETO");
    // Both ends of the period are included. A contract with a null date in the chosen column fails
    // the comparison and is left out.
    onde += f.periodoFinal ? QStringLiteral(" AND C.dtFim >= :DTINICIO AND C.dtFim <= :DTFIM")
                           : QStringLiteral(" AND C.dtInicio >= :DTINICIO AND C.dtInicio <= :DTFIM");
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral(
              "SELECT P.cdPessoa AS \"Código\", P.nmPessoa AS \"Cliente\", C.dsLimCredito AS \"Limite_Crédito\", "
              "P.dsEmail, P.Ser, P.Existir, P.dsHomePage, P.dtCadastro AS \"DtCadastro\", P.dsAtivo AS \"DsAtivo\", "
              "P.dsMemo, C.dsPublicoPrivado AS \"DsPublicoPrivado\", C.dsExcluir AS \"Excluir\", "
              "E.nmLogradouro AS \"Endereço\", E.dsComplemento AS \"Complemento\", E.dsBairro AS \"Bairro\", "
              "E.dsCidade AS \"Cidade\", E.dsCep AS \"CEP\", E.dsUf AS \"Estado\", C.dsContrato, C.dtInicio, "
              "C.dtFim, C.nrVisitas, C.tpStatus, C.dsEquipamentos, C.nrRamais, C.dsOutros, C.cdTecnico, C.nrObjeto "
              "FROM Pessoa P INNER JOIN Cliente C ON C.cdPessoa = P.cdPessoa "
              "INNER JOIN Endereco E ON E.cdPessoa = P.cdPessoa")
          + onde + QStringLiteral(" ORDER BY P.nmPessoa, P.cdPessoa"));
    // These values are bound under the same tests that added their markers, so the two sets of
    // conditions must change together.
    if (f.status) q.bind(QStringLiteral(":STATUS"), *f.status);
    if (f.equipamento) q.bind(QStringLiteral(":OBJETO"), *f.equipamento);
    q.bind(QStringLiteral(":DTINICIO"), f.de).bind(QStringLiteral(":DTFIM"), f.ate).exec();
    ADOQryRelDados.campo(QStringLiteral("dtInicio"), TipoCampo::Data).campo(QStringLiteral("dtFim"), TipoCampo::Data);
    ADOQryRelDados.carrega(q);
}

void TFrmRelClientePalombari::QRMdRelBeforePrint()
{
    TFrmMdRel::QRMdRelBeforePrint();
    // Without the reset, a second run after one of 12 rows would start its count at 12.
    m_impressos = 0;
}

void TFrmRelClientePalombari::QRExpr6Print(const LinhaRelatorio& linha)
{
    QRLblTelefone->texto = m_consultas.telefones(linha.inteiro(QStringLiteral("Código")));
}

void TFrmRelClientePalombari::QRExpr2Print(const LinhaRelatorio& linha)
{
    // Existir selects which kind of document is looked up; the first of the pair, the CPF or CNPJ,
    // is dropped.
    QRLblIERG->texto =
        m_consultas.documentos(linha.inteiro(QStringLiteral("Código")), linha.texto(QStringLiteral("Existir"))).second;
}
