/*
 * Supplies the column lists a product row is written with, parses numbers typed by the user, and
 * renders a stored product as an XML audit text. The audit path reads the row, walks the columns
 * of the Produto descriptor, matches each to a result field by name, and turns its value to text
 * by the column's logical type. The descriptor, kept from the first use on, thus decides the
 * order, spelling and formatting, and the engine's result supplies only the values.
 */
#include "products/CadastroProduto.h"

#include "platform/Consulta.h"
#include "platform/Datas.h"
#include "platform/Erros.h"
#include "schema/Tabelas.h"

#include <QSqlRecord>
#include <cmath>
#include <QXmlStreamWriter>

const QStringList& TCadastroProduto::colunasInsercao()
{
    static const QStringList colunas = {
        "cdProduto", "nmProduto", "dsProdutoNota", "nrQtdReal", "nrQtdContab", "nrQtdMinima", "nrQtdMaxima",
        "vlPreco", "vlPrecoNovo", "vlAtacado", "vlAtacadoNovo", "dsUnidade", "cdGrupo", "nrIpi", "nrIcms",
        "nrMargem", "nrMargemAtacado", "cdFabricante", "dsCodTributacao", "vlCompra", "cdPessoa", "dtCompra",
        "dsPrateleira", "nrFrete", "nrPeso", "nrPesoBruto", "dsEmbalagem", "vlCustoMedio", "dsAtivo",
        "dsReferencia", "nrReducao", "cdPessoa_1", "nrOutrosImpostos", "nrCustoFixo", "cdCodigoDic", "dsMercosul",
        "cdClassificacaoFiscal", "dsSituacaoTributaria", "dtAlteracao", "nrIcmsSub", "dsEspecificacao",
        "cdSubGrupo", "cdOperador", "nrMarkup_A", "nrMarkup_V", "nrDiasValidade", "PesoVariado", "dtCadastro",
        "nrCustofinal_v", "nrCustofinal_a", "nrCustoFinal_V_Antes", "nrCustoFinal_A_Antes", "nrCustoAquisicao",
        "Margteorica", "MVAST", "MVASTRET", "cdGeap", "cdUnimed", "cdSaoLucas", "cdSimpro", "cdANP", "cdAnvisa",
        "codigoRegistroMS", "cdSus", "dsTIPO_ITEM", "dsIPPT", "TP_PROD", "IND_MED", "cdIPI", "dsStIPI",
        "FlagMvast", "dsCFOPD", "dsCFOPF", "dsCFOPEntD", "dsCFOPEntF", "nrRedIcmsCompra", "DISTRED",
        "vlCustoAvulso", "dsOcultarLote", "dsICMSCombatePobreza", "impressoraComanda", "dsPromocao",
        "dsPromocaoVarejo", "cdNutricionalBalanca", "codPedidoOnline", "ExcluirProdutoFidelidade",
        "nrQtdAtacarejo", "PrecoMaxConsumidor", "cEAN", "AtivoApp", "dsCaminho"};
    return colunas;
}

const QStringList& TCadastroProduto::somenteInsercao()
{
    // Each name here must also stand in colunasInsercao(), spelled alike, or the insert would not
    // write it either.
    static const QStringList colunas = {"dtCadastro", "dsPromocao", "dsPromocaoVarejo"};
    return colunas;
}

double NumeroDigitado(const QString& texto, bool* ok)
{
    QString t = texto.trimmed();
    // The points go first: once the comma has become a point, removing points would delete the
    // decimal mark too. "1.234,50" becomes "1234,50" and then "1234.50". A typed point counts as a
    // thousands mark, so "12.5" reads as 125.
    t.remove(u'.');
    t.replace(u',', u'.');
    bool certo = false;
    const double v = t.toDouble(&certo);
    if (ok) *ok = certo && std::isfinite(v);
    return certo && std::isfinite(v) ? v : 0.0;
}

namespace {

const Tabela& descritorProduto()
{
    // The table is copied out of the list once, on the first call, so the reference returned stays
    // valid for the whole run.
    static const Tabela produto = [] {
        for (const Tabela& t : tabelasProdutos())
            if (t.nome == u"Produto") return t;
        return Tabela{};
    }();
    return produto;
}

// A decimal number written with exactly `escala` places and a point, from
// the text the engine returned (PostgreSQL a NUMERIC's text, SQLite a
// double): rounded there, so both read alike.
QString decimalComEscala(const QVariant& v, int escala)
{
    const double d = v.toDouble();
    return QString::number(d, 'f', escala);
}

// The descriptor's type picks the format, not the QVariant's own type, which differs between
// engines. A Moeda of 12.5 gives "12.5000"; a Decimal of scale 2 gives "12.50".
QString valorXml(const Coluna& c, const QVariant& v)
{
    switch (c.tipo) {
    case TipoColuna::Moeda: return decimalComEscala(v, 4);
    case TipoColuna::Decimal: return decimalComEscala(v, c.escala);
    case TipoColuna::Real: return QString::number(v.toDouble(), 'g', 15);
    case TipoColuna::Inteiro:
    case TipoColuna::InteiroLongo:
    case TipoColuna::Identidade:
    case TipoColuna::Bit: return QString::number(v.toLongLong());
    case TipoColuna::Data:
    case TipoColuna::DataHora: {
        const QDateTime dt = Datas::dataHoraDoBanco(v);
        // A value that does not read as a date is written as it came rather than lost.
        return dt.isValid() ? dt.toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")) : v.toString();
    }
    default: return v.toString();
    }
}

}  // namespace

QString DocumentoAuditoriaProduto(const QSqlDatabase& db, int cdProduto)
{
    Consulta q(db);
    q.sql(QStringLiteral("SELECT * FROM Produto WHERE cdProduto = :CDPRODUTO"))
        .bind(QStringLiteral(":CDPRODUTO"), cdProduto)
        .exec();
    // No such product gives a null string, without even the Root element.
    if (!q.next()) return {};
    // PostgreSQL answers the names in lower case: each column is found by
    // its name ignoring case and written under the descriptor's spelling
    const QSqlRecord registro = q.qsql().record();
    QString texto;
    QXmlStreamWriter xml(&texto);
    xml.writeStartElement(QStringLiteral("Root"));
    xml.writeStartElement(QStringLiteral("row"));
    // A table column that the descriptor does not list never reaches the document.
    for (const Coluna& c : descritorProduto().colunas) {
        int indice = -1;
        for (int i = 0; i < registro.count(); ++i)
            if (registro.fieldName(i).compare(c.nome, Qt::CaseInsensitive) == 0) {
                indice = i;
                break;
            }
        if (indice < 0) continue;
        const QVariant v = q.valor(indice);
        // A null leaves no element, while an empty text that is not null still writes an empty
        // one.
        if (v.isNull()) continue;
        xml.writeTextElement(c.nome, valorXml(c, v));
    }
    xml.writeEndElement();
    xml.writeEndElement();
    return texto;
}
