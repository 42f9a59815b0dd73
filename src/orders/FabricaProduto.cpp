#include "orders/FabricaProduto.h"

#include "core/DataModulo.h"
#include "core/EstadoLogin.h"
#include "core/RelogioEstacao.h"
#include "domain/RepassaComMotivo.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"
#include "platform/Moeda.h"
#include "platform/Transacao.h"

#include <QList>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace {

// Quantities travel with the six decimals their columns keep: bound rounded
// to them, both engines store the same number, where SQLite would otherwise
// keep a double's binary tail (0,1 x 3 = 0,30000000000000004).
constexpr qint64 kMilionesimosPorUnidade = 1000000;

qint64 milionesimosFabricados(double quantidade)
{
    return std::llround(quantidade * double(kMilionesimosPorUnidade));
}

double quantidadeFabricada(qint64 milionesimos)
{
    return double(milionesimos) / double(kMilionesimosPorUnidade);
}

struct ComponenteFabricado {
    int cdProduto = 0;
    qint64 porUnidade = 0;  // formula quantity per unit made, in millionths
};

struct FormulaFabricada {
    QList<ComponenteFabricado> componentes;  // by component name
    Moeda custoUnitario;
};

const QString kDocumentoFabricacao = QStringLiteral("V");  // Lancto/IteLcto.dsStatus
constexpr int kTipoFabricacao = 22;                        // Lancto.cdTipo

bool produtoFabricavel(const QSqlDatabase& db, int cdProduto)
{
    Consulta q(db);
    q.sql(QStringLiteral("SELECT cdProduto FROM Produto "
                         "WHERE dsAtivo = 'S' AND tipoComposicao = 1 AND cdProduto = :cdProduto"))
        .bind(QStringLiteral(":cdProduto"), cdProduto)
        .exec();
    return q.next();
}

// The formula's distinct lines, by component name as the shop always listed
// them (a name left empty first, as the older database sorted it), and the
// cost of one unit: the sum of each component's cost times its quantity,
// rounded once to money.
FormulaFabricada leFormulaFabricada(const QSqlDatabase& db, int cdProduto)
{
    Consulta q(db);
    q.sql(QStringLiteral("SELECT DISTINCT F.cdProdFormula, P.nmProduto, P.vlCompra, F.nrQtd FROM Formula F "
                         "INNER JOIN Produto P ON P.cdProduto = F.cdProdFormula WHERE F.cdProduto = :cdProduto "
                         "ORDER BY P.nmProduto NULLS FIRST, F.cdProdFormula, P.vlCompra, F.nrQtd"))
        .bind(QStringLiteral(":cdProduto"), cdProduto)
        .exec();
    FormulaFabricada f;
    qint64 custo = 0;  // ten-thousandths of money times millionths of quantity
    while (q.next()) {
        const ComponenteFabricado c{q.inteiro(QStringLiteral("cdProdFormula")),
                                    milionesimosFabricados(q.real(QStringLiteral("nrQtd")))};
        custo += q.moeda(QStringLiteral("vlCompra")).decimos() * c.porUnidade;
        f.componentes.append(c);
    }
    f.custoUnitario = Moeda::deDecimos(custo).divide(kMilionesimosPorUnidade);
    return f;
}

// The next manufacture document number, "000000". The update keeps the
// counter's row locked until the caller's transaction ends, so two
// workstations take consecutive numbers.
QString tomaNumeroFabricacao(const QSqlDatabase& db)
{
    const QVariant n = Consulta(db)
                           .sql(QStringLiteral("UPDATE Sequencial SET nrFabRacao = COALESCE(nrFabRacao, 0) + 1 "
                                               "WHERE cdCodigo = 1 RETURNING nrFabRacao"))
                           .execEscalar();
    if (!n.isValid() || n.isNull())
        throw Erro(QStringLiteral("A linha de contadores (Sequencial, código 1) não existe no banco de dados."));
    return QStringLiteral("%1").arg(n.toLongLong(), 6, 10, QLatin1Char('0'));
}

void gravaCabecalhoFabricacao(const QSqlDatabase& db, const QString& documento, int cdPessoa)
{
    Consulta(db)
        .sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dtEmissao, vlValor, dsUF, cdTipo, "
                            "nrParcelas) VALUES (:dsLancamento, :cdPessoa, :dsStatus, :dtEmissao, :vlValor, 'SE', "
                            ":cdTipo, 0)"))
        .bind(QStringLiteral(":dsLancamento"), documento)
        .bind(QStringLiteral(":cdPessoa"), cdPessoa)
        .bind(QStringLiteral(":dsStatus"), kDocumentoFabricacao)
        .bind(QStringLiteral(":dtEmissao"), RelogioEstacao::agora().date())
        .bind(QStringLiteral(":vlValor"), Moeda())
        .bind(QStringLiteral(":cdTipo"), kTipoFabricacao)
        .exec();
}

struct LinhaFabricacao {
    QString documento;
    int cdPessoa = 0;
    QString referencia;
    int cdIteLcto = 0;
    int cdProduto = 0;
    qint64 quantidade = 0;  // millionths
    bool componente = false;
    std::optional<Moeda> custo;
};

// One line of the document and its stock move: the item's stock before the
// move goes into CONV_QTD, then both stock figures lose the line's quantity
// (a stock never counted is taken as zero: NULL less a quantity would stay
// NULL and the move be lost). The product's own line also sets its purchase
// cost; component lines carry the serial mark "1".
void gravaLinhaFabricacao(const QSqlDatabase& db, const LinhaFabricacao& l)
{
    const QVariant anterior = Consulta(db)
                                  .sql(QStringLiteral("SELECT COALESCE(nrQtdReal, 0) FROM Produto "
                                                      "WHERE cdProduto = :cdProduto"))
                                  .bind(QStringLiteral(":cdProduto"), l.cdProduto)
                                  .execEscalar();
    Consulta item(db);
    item.sql(QStringLiteral("INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, cdIteLcto, cdProduto, vlUnitario, "
                            "nrQtd, dsServico, CONV_QTD, DSNUMSERIE) VALUES (:dsLancamento, :cdPessoa, :dsStatus, "
                            ":cdIteLcto, :cdProduto, :vlUnitario, :nrQtd, :dsServico, :CONV_QTD, :DSNUMSERIE)"))
        .bind(QStringLiteral(":dsLancamento"), l.documento)
        .bind(QStringLiteral(":cdPessoa"), l.cdPessoa)
        .bind(QStringLiteral(":dsStatus"), kDocumentoFabricacao)
        .bind(QStringLiteral(":cdIteLcto"), l.cdIteLcto)
        .bind(QStringLiteral(":cdProduto"), l.cdProduto)
        .bind(QStringLiteral(":vlUnitario"), Moeda())
        .bind(QStringLiteral(":nrQtd"), quantidadeFabricada(l.quantidade))
        .bind(QStringLiteral(":dsServico"), l.referencia);
    if (anterior.isValid()) item.bind(QStringLiteral(":CONV_QTD"), anterior);
    else item.bindNulo(QStringLiteral(":CONV_QTD"));
    if (l.componente) item.bind(QStringLiteral(":DSNUMSERIE"), QStringLiteral("1"));
    else item.bindNulo(QStringLiteral(":DSNUMSERIE"));
    item.exec();

    const QString estoque = QStringLiteral("UPDATE Produto SET nrQtdReal = ROUND(COALESCE(nrQtdReal, 0) - :real, 3), "
                                           "nrQtdContab = ROUND(COALESCE(nrQtdContab, 0) - :contab, 3)");
    Consulta mov(db);
    mov.sql(estoque + (l.custo ? QStringLiteral(", vlCompra = :vlCompra") : QString())
            + QStringLiteral(" WHERE cdProduto = :cdProduto"))
        .bind(QStringLiteral(":real"), quantidadeFabricada(l.quantidade))
        .bind(QStringLiteral(":contab"), quantidadeFabricada(l.quantidade))
        .bind(QStringLiteral(":cdProduto"), l.cdProduto);
    if (l.custo) mov.bind(QStringLiteral(":vlCompra"), *l.custo);
    mov.exec();
}

}  // namespace

void FabricaProdutoEm(const QSqlDatabase& db, int cdProduto, double Qtd, bool estornarFabricacao,
                      const QString& nrPedido)
{
    if (!Transacao::emCurso(db))
        throw std::logic_error("FabricaProduto runs inside the caller's transaction, and none is open");
    if (!produtoFabricavel(db, cdProduto)) return;

    repassaComMotivo(QStringLiteral("Erro ao fabricar produto. Motivo: "), [&] {
        const FormulaFabricada formula = leFormulaFabricada(db, cdProduto);
        LinhaFabricacao linha;
        linha.documento = tomaNumeroFabricacao(db);
        linha.cdPessoa = gCodigoUsuario.texto().toInt();
        linha.referencia = nrPedido;
        gravaCabecalhoFabricacao(db, linha.documento, linha.cdPessoa);

        // the product's line holds the quantity made with a minus sign; a
        // reversal writes the opposite signs
        const qint64 feito = milionesimosFabricados(Qtd) * (estornarFabricacao ? 1 : -1);
        linha.cdProduto = cdProduto;
        linha.quantidade = feito;
        linha.custo = formula.custoUnitario;
        gravaLinhaFabricacao(db, linha);

        linha.componente = true;
        linha.custo.reset();
        for (const ComponenteFabricado& c : formula.componentes) {
            ++linha.cdIteLcto;
            linha.cdProduto = c.cdProduto;
            linha.quantidade = std::llround(double(c.porUnidade) * quantidadeFabricada(-feito));
            gravaLinhaFabricacao(db, linha);
        }
    });
}

void FabricaProduto(int cdProduto, double Qtd, bool estornarFabricacao, const QString& nrPedido)
{
    FabricaProdutoEm(DModulo->Conexao, cdProduto, Qtd, estornarFabricacao, nrPedido);
}
