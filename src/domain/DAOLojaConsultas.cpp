// Store lookups and lists: small questions and filter lists over the shop
// database, each one statement on the main connection.
#include "domain/DAOLoja.h"

#include "core/DataModulo.h"
#include "platform/Consulta.h"

namespace {

// The statuses under which a purchase document counts as received stock.
const char* const kStatusEntrada = "('C','D','G','P','Y','O','1','2','Q')";

}  // namespace

// Trims the text and parses it as a base-10 integer. " 12 " gives 12; an empty text, "12a" or a
// number too large for int gives nullopt, so a failed parse stays distinct from a real code 0.
std::optional<int> TDAOLoja::codigoDoTexto(const QString& texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// The caller owns the employees through the returned list's unique_ptrs. The inner join to Pessoa
// leaves out an employee who has no person row.
ListaFuncionarios TDAOLoja::getFuncionarios(bool apenasVendedores)
{
    QString texto = QStringLiteral("SELECT F.cdPessoa, F.nmFuncionario FROM Funcionario F "
                                   "INNER JOIN Pessoa P ON P.cdPessoa = F.cdPessoa ");
    // The join itself is the filter: an employee with no matching Cargo row, or with another job
    // name, drops out. UPPER makes the name match in any letter case.
    if (apenasVendedores)
        texto += QStringLiteral("INNER JOIN Cargo C ON C.cdCargo = F.cdCargo "
                                "AND UPPER(C.nmCargo) IN ('VENDEDOR','CAIXA') ");
    texto += QStringLiteral("WHERE P.dsAtivo = 'S' ORDER BY F.nmFuncionario NULLS FIRST");
    Consulta q(DModulo->Conexao);
    q.sql(texto).exec();
    ListaFuncionarios lista;
    while (q.next()) lista.push_back(std::make_unique<TFuncionario>(q.valor(0).toInt(), q.valor(1).toString()));
    return lista;
}

QList<TGrupo> TDAOLoja::getGrupos()
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT cdGrupo codigo, nmGrupo nome FROM Grupo ORDER BY 2 NULLS FIRST")).exec();
    QList<TGrupo> lista;
    while (q.next()) lista.append(TGrupo(q.inteiro("codigo"), q.texto("nome"), false));
    return lista;
}

// A negative codigoGrupo lists the subgroups of every group; 0 is still a real filter value.
QList<TSubgrupo> TDAOLoja::getSubgrupos(int codigoGrupo)
{
    QString texto = QStringLiteral("SELECT cdSubGrupo codigo, nmSubGrupo nome FROM SubGrupo ");
    if (codigoGrupo >= 0) texto += QStringLiteral("WHERE cdGrupo = :codigoGrupo ");
    texto += QStringLiteral("ORDER BY 2 NULLS FIRST");
    Consulta q(DModulo->Conexao);
    q.sql(texto);
    // Must keep the same condition as the WHERE above, because the placeholder is in the text only
    // when the filter was added.
    if (codigoGrupo >= 0) q.bind(QStringLiteral(":codigoGrupo"), codigoGrupo);
    q.exec();
    QList<TSubgrupo> lista;
    while (q.next()) lista.append(TSubgrupo(q.inteiro("codigo"), q.texto("nome")));
    return lista;
}

// A NULL shelf fails the comparison and is left out. The statement has no ORDER BY, so a caller
// that needs sorted shelves must sort them.
QStringList TDAOLoja::getPrateleiras()
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT DISTINCT dsPrateleira FROM Produto WHERE dsPrateleira <> LTRIM('') "
                         "GROUP BY dsPrateleira"))
        .exec();
    QStringList lista;
    while (q.next()) lista << q.valor(0).toString();
    return lista;
}

// An unknown code and a person stored without a name both come back as an empty string, so the
// result can't tell them apart.
QString TDAOLoja::getNomePessoa(int codigo)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = :codigo")).bind(QStringLiteral(":codigo"), codigo).exec();
    return q.next() ? q.valor(0).toString() : QString();
}

QString TDAOLoja::getSerPessoa(int cdPessoa)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT Ser FROM Pessoa WHERE cdPessoa = :cdPessoa")).bind(QStringLiteral(":cdPessoa"), cdPessoa).exec();
    return q.next() ? q.valor(0).toString() : QString();
}

// True only when the order exists and dsImpresso is exactly "S"; a missing order, NULL or "s"
// gives false.
bool TDAOLoja::getOsFechada(int numero)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT dsImpresso FROM Orcamento WHERE nrOrcamento = :numero")).bind(QStringLiteral(":numero"), numero).exec();
    return q.next() && q.valor(0).toString() == QLatin1String("S");
}

// The selected 0 is a dummy: the answer is whether a row comes back. Orders whose nrObjeto is NULL
// or 0 don't count.
bool TDAOLoja::existeOS(int codigoCliente)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT 0 FROM Orcamento WHERE cdCliente = :codigoCliente AND nrObjeto > 0"))
        .bind(QStringLiteral(":codigoCliente"), codigoCliente)
        .exec();
    return q.next();
}

// Document number and person must both match, and only status 'C' is looked at; with no match the
// result is an empty string.
QString TDAOLoja::getChaveAcessoNotaEntrada(const QString& lancto, int cdPessoa)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT nrChvAcesso FROM Lancto WHERE dsLancamento = :dsLancamento "
                         "AND cdPessoa = :cdPessoa AND dsStatus = 'C'"))
        .bind(QStringLiteral(":dsLancamento"), lancto)
        .bind(QStringLiteral(":cdPessoa"), cdPessoa)
        .exec();
    return q.next() ? q.valor(0).toString() : QString();
}

bool TDAOLoja::codigoMunicipioValido(const QString& codigoMunicipio)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT cdMunicipio FROM Municipio WHERE cdMunicipio = :CodigoMunicipio"))
        .bind(QStringLiteral(":CodigoMunicipio"), codigoMunicipio)
        .exec();
    return q.next();
}

// The default is to move stock: a NULL flag is read as 1, and a CFOP missing from the table
// returns true.
bool TDAOLoja::getAlterarEstoque(const QString& CFOP)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT COALESCE(FL_AlterarEstoque, 1) AS FLAG FROM CFOP WHERE cdCFOP = :CFOP_ITEM"))
        .bind(QStringLiteral(":CFOP_ITEM"), CFOP)
        .exec();
    return q.next() ? Consulta::bitDe(q.valor(0)) : true;
}

// The lock is requested before the maximum is read; the other way round, another session could
// insert in between and both would get the same number. Nothing is stored here, so the caller has
// to save the number. A highest value of 41 gives 42, and an empty table gives 1.
int TDAOLoja::getMaxSequencialLivros()
{
    Dialeto::travaTabela(DModulo->Conexao, QStringLiteral("Orcamento"));
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT COALESCE(MAX(nrOrcamentoDia), 0) + 1 AS maximo FROM Orcamento")).exec();
    return q.next() ? q.valor(0).toInt() : 1;
}

bool TDAOLoja::isProdutoQueZeraIcmsCredito(const QString& codigoProduto)
{
    const std::optional<int> codigo = codigoDoTexto(codigoProduto);
    // A code that isn't a number can't match a product, so the answer is false without a query.
    if (!codigo) return false;
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT NaoCreditarIcmsCompra FROM Produto WHERE cdProduto = :codigoProduto"))
        .bind(QStringLiteral(":codigoProduto"), *codigo)
        .exec();
    return q.next() && Consulta::bitDe(q.valor(0));
}

// COUNT returns a row even when nothing matches, so the count has to be tested and not just the
// presence of a row.
bool TDAOLoja::isNumeroPedidoUtilizado(const QString& lancto)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT COUNT(*) cont FROM Lancto WHERE dsLancamento = :LANCTO AND dsStatus = 'F'"))
        .bind(QStringLiteral(":LANCTO"), lancto)
        .exec();
    return q.next() && q.valor(0).toLongLong() > 0;
}

// Takes a purchase document's quantities back out of the arrived quantities of its purchase order,
// then resets the order's flag. Each call subtracts again, so it must run once per reversal, while
// the document and its lines still exist under an entry status.
void TDAOLoja::EstornaQtdChegouPedidoCompra(const QString& dsLancamento)
{
    // The list goes into the SQL as text because a single placeholder binds one value, not a list
    // for IN.
    const QString status = QLatin1String(kStatusEntrada);
    Consulta pedido(DModulo->Conexao);
    pedido.sql(QStringLiteral("SELECT nrPedidoCompra FROM Lancto WHERE dsLancamento = :dsLancamento AND dsStatus IN ") + status)
        .bind(QStringLiteral(":dsLancamento"), dsLancamento)
        .exec();
    // Without a matching document nothing is changed.
    if (!pedido.next()) return;
    const QVariant nrPedidoCompra = pedido.valor(0);

    struct Linha {
        QVariant cdProduto, qtd;
    };
    // The lines are read in full first, so the updates don't run on the same connection while the
    // select is still being stepped through.
    QList<Linha> linhas;
    Consulta itens(DModulo->Conexao);
    itens.sql(QStringLiteral("SELECT cdProduto, nrQtd FROM IteLcto WHERE dsLancamento = :dsLancamento AND dsStatus IN ") + status)
        .bind(QStringLiteral(":dsLancamento"), dsLancamento)
        .exec();
    while (itens.next()) linhas.append({itens.valor(0), itens.valor(1)});

    // Lines are subtracted one by one, so a product that appears twice is reduced twice: 10
    // arrived with lines of 4 and 3 leaves 6, then 3.
    for (const Linha& l : linhas) {
        Consulta(DModulo->Conexao)
            .sql(QStringLiteral("UPDATE itePedComp SET nrQtdChegada = nrQtdChegada - :qtd "
                                "WHERE nrLancto = :nrPedidoCompra AND cdProduto = :cdProduto"))
            .bind(QStringLiteral(":qtd"), l.qtd)
            .bind(QStringLiteral(":nrPedidoCompra"), nrPedidoCompra)
            .bind(QStringLiteral(":cdProduto"), l.cdProduto)
            .exec();
    }
    // Despite its name, the placeholder here receives the purchase order's number, not the
    // document's. This update runs even when the document has no lines.
    Consulta(DModulo->Conexao)
        .sql(QStringLiteral("UPDATE pedidoCompra SET dsFlag = 'N' WHERE nrlancto = :dsLancamento"))
        .bind(QStringLiteral(":dsLancamento"), nrPedidoCompra)
        .exec();
}
