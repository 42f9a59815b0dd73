// The export of a query to a spreadsheet: an .xlsx file opened with the
// desktop's program for it, in place of the spreadsheet application driven
// by automation.
#include "domain/NEGLoja.h"

#include "core/Rede.h"
#include "platform/Consulta.h"
#include "platform/Datas.h"
#include "platform/Erros.h"
#include "platform/PlanilhaXlsx.h"
#include "platform/TiposConsulta.h"

#include <QDesktopServices>
#include <QDir>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUrl>
#include <optional>
#include <stdexcept>

namespace {

TNEGLoja::AbridorPlanilha& abridorDefinido()
{
    static TNEGLoja::AbridorPlanilha a;
    return a;
}

bool abreNoDesktop(const QString& arquivo)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
}

// How a column's cells are written. The formats are stored with a decimal
// point; the spreadsheet program shows them with the user's separator.
enum class CelulaExportada { Dinheiro, Decimal, Inteiro, Texto, PeloValor };

CelulaExportada celulaDaColuna(const std::optional<TipoColuna>& tipo)
{
    if (!tipo) return CelulaExportada::PeloValor;  // an expression on SQLite
    switch (*tipo) {
    case TipoColuna::Moeda: return CelulaExportada::Dinheiro;
    case TipoColuna::Decimal:
    case TipoColuna::Real: return CelulaExportada::Decimal;
    case TipoColuna::Inteiro:
    case TipoColuna::InteiroLongo:
    case TipoColuna::Identidade:
    case TipoColuna::Bit: return CelulaExportada::Inteiro;
    default: return CelulaExportada::Texto;
    }
}

CelulaExportada celulaDoValor(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return CelulaExportada::Inteiro;
    case QMetaType::Double: return CelulaExportada::Decimal;
    default: return CelulaExportada::Texto;
    }
}

QString formatoDa(CelulaExportada c)
{
    switch (c) {
    case CelulaExportada::Dinheiro: return QStringLiteral("0.00");
    case CelulaExportada::Decimal: return QStringLiteral("0.000");
    case CelulaExportada::Inteiro: return QStringLiteral("0");
    case CelulaExportada::Texto: return QStringLiteral("@");
    case CelulaExportada::PeloValor: break;
    }
    return {};
}

// A value of a text cell as the workstation shows it: dates "dd/MM/yyyy".
QString textoDoValor(const QVariant& v, const std::optional<TipoColuna>& tipo)
{
    if (tipo == TipoColuna::Data) return Datas::texto(Datas::dataDoBanco(v));
    if (tipo == TipoColuna::DataHora) return Datas::dataHora(Datas::dataHoraDoBanco(v));
    if (tipo == TipoColuna::Hora) return Datas::hora(Datas::horaDoBanco(v));
    switch (v.typeId()) {
    case QMetaType::QDate: return Datas::texto(v.toDate());
    case QMetaType::QDateTime: return Datas::dataHora(v.toDateTime());
    case QMetaType::QTime: return Datas::hora(v.toTime());
    default: return v.toString();
    }
}

// The sheet being written, with the width of each column's longest cell, as
// the spreadsheet's own fitting would give (libxlsxwriter has none).
class FolhaExportada {
public:
    explicit FolhaExportada(PlanilhaXlsx& planilha) : m_planilha(planilha) {}

    void texto(int linha, int coluna, const QString& valor, const QString& formato = {})
    {
        m_planilha.texto(linha, coluna, valor, formato);
        mede(coluna, valor);
    }
    void celula(int linha, int coluna, const QVariant& v, const std::optional<TipoColuna>& tipo)
    {
        CelulaExportada c = celulaDaColuna(tipo);
        if (v.isNull()) {
            if (c != CelulaExportada::PeloValor) m_planilha.vazia(linha, coluna, formatoDa(c));
            return;
        }
        if (c == CelulaExportada::PeloValor) c = celulaDoValor(v);
        const QString formato = formatoDa(c);
        switch (c) {
        case CelulaExportada::Dinheiro:
        case CelulaExportada::Decimal: {
            // PostgreSQL hands NUMERIC over as its exact text
            const double d = v.toDouble();
            m_planilha.numero(linha, coluna, d, formato);
            mede(coluna, QString::number(d, 'f', c == CelulaExportada::Dinheiro ? 2 : 3));
            break;
        }
        case CelulaExportada::Inteiro:
            m_planilha.inteiro(linha, coluna, v.toLongLong(), formato);
            mede(coluna, QString::number(v.toLongLong()));
            break;
        default: texto(linha, coluna, textoDoValor(v, tipo), formato);
        }
    }
    void ajustaColunas()
    {
        for (int c = 0; c < m_larguras.size(); ++c)
            if (m_larguras[c] > 0) m_planilha.larguraColuna(c, qMin(255, m_larguras[c] + 1));
    }

private:
    void mede(int coluna, const QString& mostrado)
    {
        if (coluna >= m_larguras.size()) m_larguras.resize(coluna + 1);
        m_larguras[coluna] = qMax(m_larguras[coluna], int(mostrado.toUcs4().size()));
    }

    PlanilhaXlsx& m_planilha;
    QVector<int> m_larguras;
};

constexpr int LinhasCabecalhoLoja = 4;

// The store's heading on the sheet's first four rows.
void cabecalhoDaLoja(FolhaExportada& folha, const QString& filtros)
{
    folha.texto(0, 0, TNEGLoja::getNomeEmpresaConfiguracao());
    folha.texto(1, 0, QStringLiteral("CNPJ: ") + TNEGLoja::getCongiguracaoCNPJ());
    folha.texto(1, 1, QStringLiteral("I.E: ") + TNEGLoja::getConfiguracaoIE());
    const std::unique_ptr<TEndereco> endereco = TNEGLoja::getConfiguracaoEndereco();
    folha.texto(2, 0, QStringLiteral("Endereço: ") + (endereco ? endereco->nmLogradouro + u',' + endereco->nrNumero : QStringLiteral(",")));
    folha.texto(3, 0, QStringLiteral("Filtros: ") + filtros);
}

void escrevePlanilha(const QString& arquivo, Consulta& Qry, bool exibirNomeDosCampos, const QString& titulo,
                     bool exibirCabecalhoDadosDaEmpresa, const QString& filtros)
{
    QSqlQuery& q = Qry.qsql();
    if (!q.isForwardOnly())
        q.seek(QSql::BeforeFirstRow);
    else if (q.at() != QSql::BeforeFirstRow)
        throw std::logic_error("ExportarQueryParaExcel: a consulta só avança e já foi lida");
    const QSqlRecord campos = q.record();
    const QVector<std::optional<TipoColuna>> tipos = TiposConsulta::colunas(Qry);

    PlanilhaXlsx planilha(arquivo, titulo);
    FolhaExportada folha(planilha);
    int linha = exibirCabecalhoDadosDaEmpresa ? LinhasCabecalhoLoja : 0;
    if (exibirNomeDosCampos) {
        for (int i = 0; i < campos.count(); ++i) folha.texto(linha, i, campos.fieldName(i));
        ++linha;
    }
    for (; Qry.next(); ++linha)
        for (int i = 0; i < campos.count(); ++i) folha.celula(linha, i, Qry.valor(i), tipos.value(i));
    // Only now, with the caller's rows read to their end: on PostgreSQL a
    // forward-only query still receiving rows loses them to any other
    // statement run on its connection.
    if (exibirCabecalhoDadosDaEmpresa) cabecalhoDaLoja(folha, filtros);
    folha.ajustaColunas();
    planilha.seleciona(0, 0);
    planilha.fecha();
}

}  // namespace

void TNEGLoja::ExportarQueryParaExcel(Consulta& Qry, bool exibirNomeDosCampos, const QString& tituloDaPlanilhaGerada,
                                      bool exibirCabecalhoDadosDaEmpresa, const QString& filtros)
{
    GravarEAbrirPlanilha(tituloDaPlanilhaGerada, [&](const QString& arquivo) {
        escrevePlanilha(arquivo, Qry, exibirNomeDosCampos, tituloDaPlanilhaGerada, exibirCabecalhoDadosDaEmpresa, filtros);
    });
}

void TNEGLoja::GravarEAbrirPlanilha(const QString& titulo, const std::function<void(const QString& arquivo)>& grava)
{
    const QString nome = NomeArquivoSeguro(titulo) + QStringLiteral(".xlsx");
    // A temporary folder (TMPDIR) that does not exist reads as an empty
    // path, which would put the folder at the root of the disk.
    const QString temporaria = QDir::tempPath();
    std::optional<QTemporaryDir> pasta;
    if (!temporaria.isEmpty()) pasta.emplace(temporaria + QStringLiteral("/vesk-planilha-XXXXXX"));
    if (!pasta || !pasta->isValid())
        throw Erro(QStringLiteral("Não foi possível criar a planilha %1: a pasta temporária %2 não aceita gravação.")
                       .arg(nome, temporaria.isEmpty() ? qEnvironmentVariable("TMPDIR") : temporaria));
    const QString arquivo = pasta->filePath(nome);
    grava(arquivo);
    pasta->setAutoRemove(false);  // the workbook stays for the user once written

    const AbridorPlanilha& abridor = abridorDefinido();
    if (!(abridor ? abridor(arquivo) : abreNoDesktop(arquivo)))
        throw Erro(QStringLiteral("A planilha foi gravada em %1, mas nenhum programa a abriu.").arg(arquivo));
}

void TNEGLoja::defineAbridorPlanilha(AbridorPlanilha abridor)
{
    abridorDefinido() = std::move(abridor);
}
