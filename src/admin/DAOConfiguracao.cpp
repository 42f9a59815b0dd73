// Loading the configuration row, the checks before its save, the routines
// the save calls and the audit text. The save itself is in
// DAOConfiguracaoGravacao.cpp.
#include "admin/DAOConfiguracao.h"

#include "core/DataModulo.h"
#include "platform/Consulta.h"
#include "platform/Tabela.h"
#include "schema/EsquemaBase.h"

#include <QSqlRecord>
#include <QXmlStreamWriter>
#include <climits>

namespace {

// Whether a field is among those loaded: every one of the table, or only
// the controls named.
bool campoCarregado(const CampoConfiguracao& campo, const QString& tabela, const QStringList* soControles)
{
    return campo.tabela == tabela && (!soControles || soControles->contains(campo.controle));
}

// The columns of one table as the map lists them, for a SELECT.
QStringList colunasCarregadas(const QString& tabela, const QStringList* soControles)
{
    QStringList c;
    for (const CampoConfiguracao& campo : MapaConfiguracao::campos())
        if (campoCarregado(campo, tabela, soControles)) c << campo.coluna;
    return c;
}

// Fills the controls of one table from its first row by key; without a row
// every column counts as having no value.
bool carregaTabelaConfiguracao(const QString& tabela, const QString& chave, ValoresControles& controles,
                               const QStringList* soControles = nullptr)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
              .arg(colunasCarregadas(tabela, soControles).join(QStringLiteral(", ")), tabela, chave)
          + q.dialeto().limite(1))
        .exec();
    const bool tem = q.next();
    for (const CampoConfiguracao& campo : MapaConfiguracao::campos()) {
        if (!campoCarregado(campo, tabela, soControles)) continue;
        const std::optional<QVariant> v = ValorParaControle(campo, tem ? q.valor(campo.coluna) : QVariant());
        if (v) controles.insert(campo.controle, *v);
    }
    return tem;
}

// A printed invoice of that series with that number: a fiscal operation
// code other than "0000", a printing authorisation and one of the statuses
// of an issued invoice.
bool notaDaSerieExiste(const QString& numero, const QString& serie)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT dsLancamento FROM Lancto WHERE dsLancamento = :numero AND dsCFOP IS NOT NULL "
                         "AND dsCFOP <> '0000' AND AIDF IS NOT NULL "
                         "AND dsStatus IN ('X', 'E', '3', 'M', 'H', 'I', 'J', 'K', 'L') AND dsSerie = :serie")
          + q.dialeto().limite(1))
        .bind(QStringLiteral(":numero"), numero)
        .bind(QStringLiteral(":serie"), serie)
        .exec();
    return q.next();
}

bool notaConsumidorExiste(const QString& numero)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT dsLancamento FROM Lancto WHERE dsLancamento = :numero AND dsModelo = '65'")
          + q.dialeto().limite(1))
        .bind(QStringLiteral(":numero"), numero)
        .exec();
    return q.next();
}

// The two leading characters of each description the statement reads, where
// they are a number above 49. Tested here rather than converted in SQL: a
// description that does not start with digits would stop the statement on
// PostgreSQL.
QStringList codigosDeSituacaoPadrao(const QString& sql)
{
    Consulta q(DModulo->Conexao);
    q.sql(sql).exec();
    QStringList codigos;
    while (q.next()) {
        const QString codigo = q.valor(0).toString().left(2);
        if (codigo.size() == 2 && codigo.at(0).isDigit() && codigo.at(1).isDigit() && codigo.toInt() > 49)
            codigos << codigo;
    }
    return codigos;
}

// Columns of the audit text that hold a secret: never written there.
bool colunaSecreta(const QString& coluna)
{
    static const QStringList secretas = {QStringLiteral("SenhaProxy"), QStringLiteral("dsSenhaEmail"),
                                         QStringLiteral("dsSenhaFTP"), QStringLiteral("nrSenhaNDG"),
                                         QStringLiteral("dsCSC"),      QStringLiteral("dsSenha1")};
    return secretas.contains(coluna, Qt::CaseInsensitive);
}

// A decimal's text without the zeros after its point, and without the point
// when nothing follows it ("300.0000" is "300", "0.330000" is "0.33").
QString semZerosFinais(QString t)
{
    if (!t.contains(QLatin1Char('.'))) return t;
    while (t.endsWith(QLatin1Char('0'))) t.chop(1);
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    return t;
}

// A value as the audit text writes it, alike on both engines whatever form
// each driver hands it in (PostgreSQL's exact decimal text, SQLite's double
// or integer).
QString textoAuditado(const Coluna* coluna, const QVariant& v)
{
    if (v.typeId() == QMetaType::QByteArray) return QString::fromLatin1(v.toByteArray().toBase64());
    if (!coluna) return v.toString();
    switch (coluna->tipo) {
    case TipoColuna::Moeda:
    case TipoColuna::Decimal:
        if (v.typeId() == QMetaType::QString) return semZerosFinais(v.toString());
        return semZerosFinais(QString::number(v.toDouble(), 'f', coluna->escala));
    case TipoColuna::Real: {
        bool ok = false;
        const double d = v.toDouble(&ok);
        return ok ? QString::number(d, 'g', QLocale::FloatingPointShortest) : v.toString();
    }
    case TipoColuna::Inteiro:
    case TipoColuna::InteiroLongo:
    case TipoColuna::Identidade:
    case TipoColuna::Bit: {
        bool ok = false;
        const qint64 n = v.toLongLong(&ok);
        return ok ? QString::number(n) : v.toString();
    }
    case TipoColuna::Blob:
        return QString::fromLatin1(v.toByteArray().toBase64());
    default:
        return v.toString();
    }
}

const Tabela& descritorConfiguracao()
{
    static const Tabela t = [] {
        for (const Tabela& x : EsquemaBase::tabelas())
            if (x.nome.compare(QStringLiteral("Configuracao"), Qt::CaseInsensitive) == 0) return x;
        return Tabela{};
    }();
    return t;
}

}  // namespace

ConfiguracaoCarregada TDAOConfiguracao::CarregaConfiguracao()
{
    ConfiguracaoCarregada r;
    r.temContabilista =
        carregaTabelaConfiguracao(QStringLiteral("Contabilista"), QStringLiteral("CDCODIGO"), r.controles);
    r.temConfiguracao =
        carregaTabelaConfiguracao(QStringLiteral("Configuracao"), QStringLiteral("cdConfiguracao"), r.controles);
    return r;
}

ValoresControles TDAOConfiguracao::CarregaDadosEmpresa()
{
    ValoresControles controles;
    carregaTabelaConfiguracao(QStringLiteral("Configuracao"), QStringLiteral("cdConfiguracao"), controles,
                              &MapaConfiguracao::controlesDaEmpresa());
    return controles;
}

QStringList TDAOConfiguracao::CodigosPisPadrao()
{
    return codigosDeSituacaoPadrao(QStringLiteral("SELECT dsPis FROM TB_PIS ORDER BY dsPis"));
}

QStringList TDAOConfiguracao::CodigosCofinsPadrao()
{
    return codigosDeSituacaoPadrao(QStringLiteral("SELECT dsCofins FROM tb_Cofins ORDER BY dsCofins"));
}

std::optional<NumeroJaUsado> TDAOConfiguracao::VerificaNumerosUsados(const NumerosSeguintes& n)
{
    const QString jaExiste = QStringLiteral("Número da nota fiscal já existe!");
    if (n.nota && notaDaSerieExiste(*n.nota, QStringLiteral("01")))
        return NumeroJaUsado{QStringLiteral("EdtNumNota"), jaExiste};
    if (n.notaConsumidor && notaConsumidorExiste(*n.notaConsumidor))
        return NumeroJaUsado{QStringLiteral("edtNumNotaConsumidor"), jaExiste};
    if (n.notaSerieD1 && notaDaSerieExiste(*n.notaSerieD1, QStringLiteral("D1")))
        return NumeroJaUsado{QStringLiteral("EdtNumNota_SD1"), QStringLiteral("Número da nota fiscal série D1 já existe!")};
    if (n.notaSerie1 && notaDaSerieExiste(*n.notaSerie1, QStringLiteral("1")))
        return NumeroJaUsado{QStringLiteral("EdtNumNota_S1"), QStringLiteral("Número da nota fiscal série 1 já existe!")};
    return std::nullopt;
}

bool TDAOConfiguracao::ExisteProduto(const QString& codigo)
{
    // a code that is no whole number finds no product without asking:
    // PostgreSQL would refuse to compare it with the integer column
    const std::optional<qint64> n = CodificaConfiguracao::inteiro(codigo);
    if (!n || *n < INT_MIN || *n > INT_MAX) return false;
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT cdProduto FROM Produto WHERE cdProduto = :cdProduto"))
        .bind(QStringLiteral(":cdProduto"), int(*n))
        .exec();
    return q.next();
}

void TDAOConfiguracao::ZeraEstoqueUsoConsumo()
{
    Consulta(DModulo->Conexao)
        .sql(QStringLiteral("UPDATE Produto SET nrQtdReal = 0, nrQtdContab = 0 WHERE dsTIPO_ITEM = '07'"))
        .exec();
}

QString TDAOConfiguracao::PegaRamoAtividade()
{
    Consulta q(DModulo->Conexao);
    return q.sql(QStringLiteral("SELECT campo_8 FROM Configuracao ORDER BY cdConfiguracao") + q.dialeto().limite(1))
        .execEscalar()
        .toString();
}

void TDAOConfiguracao::BloqueiaAlteracaoEstoque()
{
    Consulta(DModulo->Conexao).sql(QStringLiteral("UPDATE Configuracao SET campo_10 = 'N'")).exec();
}

QString TDAOConfiguracao::XmlConfiguracao()
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT * FROM Configuracao ORDER BY cdConfiguracao")).exec();
    QString xml;
    QXmlStreamWriter w(&xml);
    w.writeStartElement(QStringLiteral("Root"));
    while (q.next()) {
        const QSqlRecord linha = q.qsql().record();
        w.writeStartElement(QStringLiteral("row"));
        for (int i = 0; i < linha.count(); ++i) {
            const QString nome = linha.fieldName(i);
            const QVariant v = q.valor(i);
            if (colunaSecreta(nome) || !v.isValid() || v.isNull()) continue;
            // the engine may report the name folded to lower case
            const Coluna* coluna = descritorConfiguracao().coluna(nome);
            w.writeTextElement(coluna ? coluna->nome : nome, textoAuditado(coluna, v));
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    return xml;
}
