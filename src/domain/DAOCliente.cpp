/*
 * Turns customer rows into TCliente objects and answers small questions about one customer with
 * short queries. Both loads share one SELECT and one row mapper; the mapper leaves out the factor,
 * whose code the caller reads from the same row and resolves through TNegFator. The default
 * customer is first found by code and then loaded through getCliente. Single-value reads fall back
 * to zero, empty text or false when the row is missing, and nothing is cached between calls. The
 * overdue and returned-cheque checks pass the code as text to the sale-release routines and test
 * for an amount above zero.
 */
#include "domain/DAOCliente.h"

#include "core/DataModulo.h"
#include "core/RelogioServidor.h"
#include "domain/LiberacaoVendas.h"
#include "domain/NEGFator.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"

#include <QHash>
#include <optional>

namespace {


// The customer as a load fills it; the caller adds its conditions and order.
const QString kSelectCliente = QStringLiteral(
    "SELECT P.cdPessoa, P.nmPessoa, C.vlDescVista AS desconto, C.dsAtacado AS atacado, P.Existir, C.idFator, "
    "C.dsIsento, C.dtFidelizacao, P.dtCadastro, P.dsAtivo, COALESCE(C.cdTabelaPreco, 0) AS cdTabelaPreco, "
    "CASE P.Existir WHEN 'F' THEN PF.dsNaturalidade WHEN 'J' THEN PJ.nmContato END AS Apelido, "
    "CASE P.Existir WHEN 'F' THEN PF.dsCPF WHEN 'J' THEN PJ.CGC END AS CPF_CNPJ, "
    "PJ.nmRazao, C.dsPreVenda AS observacaoPrevenda "
    "FROM Pessoa P LEFT JOIN Cliente C ON C.cdPessoa = P.cdPessoa "
    "LEFT JOIN P_Fisica PF ON PF.cdPessoa = P.cdPessoa "
    "LEFT JOIN P_Juridica PJ ON PJ.cdPessoa = P.cdPessoa "
    "WHERE P.Ser = 'C' ");

// The customer of the current row, without its factor: a list reads the
// factors after its statement, once per distinct code.
std::unique_ptr<TCliente> clienteDaLinha(const Consulta& q)
{
    auto c = std::make_unique<TCliente>();
    c->codigo = q.inteiro(QStringLiteral("cdPessoa"));
    c->nome = q.texto(QStringLiteral("nmPessoa"));
    c->descontoPercentual = q.real(QStringLiteral("desconto"));
    // The S/N flags compare with a capital S, so the NULL that the LEFT JOIN gives for a missing
    // Cliente row reads as false.
    c->isAtacado = q.texto(QStringLiteral("atacado")) == u"S";
    c->apelido = q.texto(QStringLiteral("Apelido"));
    c->observacaoPrevenda = q.texto(QStringLiteral("observacaoPrevenda"));
    c->isPessoaFisica = q.texto(QStringLiteral("Existir")) == u"F";
    c->setCPF_CNPJ(q.texto(QStringLiteral("CPF_CNPJ")));
    c->razaoSocial = q.texto(QStringLiteral("nmRazao"));
    c->dsIsento = q.texto(QStringLiteral("dsIsento"));
    c->cdTabelaPreco = q.inteiro(QStringLiteral("cdTabelaPreco"));
    c->dtCadastro = q.data(QStringLiteral("dtCadastro"));
    c->ativo = q.texto(QStringLiteral("dsAtivo")) == u"S";
    c->dtFidelizacao = q.data(QStringLiteral("dtFidelizacao"));
    return c;
}

}  // namespace

std::unique_ptr<TCliente> TDAOCliente::getCliente(int codigoCliente, bool somenteAtivo)
{
    Consulta q(DModulo->Conexao);
    // kSelectCliente already ends inside its WHERE clause, so each added condition must start with
    // AND.
    q.sql(kSelectCliente + QStringLiteral("AND P.cdPessoa = :codigoCliente ")
          + (somenteAtivo ? QStringLiteral("AND P.dsAtivo = 'S'") : QString()))
        .bind(QStringLiteral(":codigoCliente"), codigoCliente)
        .exec();
    if (!q.next()) return nullptr;
    auto c = clienteDaLinha(q);
    // The factor's code has to be taken while this row is current; the mapper does not carry it
    // over.
    const int idFator = q.inteiro(QStringLiteral("idFator"));
    c->fator = TNegFator::getFator(idFator);
    return c;
}

std::unique_ptr<TCliente> TDAOCliente::GetClientePadrao()
{
    Consulta q(DModulo->Conexao);
    // Ordering by code before the one-row limit keeps the choice the same from call to call when
    // several names match.
    q.sql(QStringLiteral("SELECT cdPessoa FROM Pessoa WHERE dsAtivo = 'S' AND Ser = 'C' AND ")
          + q.dialeto().comoSemCaixa(QStringLiteral("nmPessoa"), QStringLiteral(":consumidor"))
          + QStringLiteral(" ORDER BY cdPessoa") + q.dialeto().limite(1))
        .bind(QStringLiteral(":consumidor"), QStringLiteral("%CONSUMIDOR%"))
        .exec();
    if (!q.next()) return nullptr;
    // The search has already kept to active customers, so the load need not filter on that again.
    return getCliente(q.valor(0).toInt(), false);
}

ListaClientes TDAOCliente::getClientesBoleto(bool somenteClientesComParcelasAbertas)
{
    // One statement for the whole list; the rows are read whole before the
    // factors are asked for, so that no statement interleaves with it.
    Consulta q(DModulo->Conexao);
    // EXISTS rather than a join: a customer with three unpaid instalments still appears once. The
    // code as second sort key gives customers of the same name a fixed order.
    q.sql(kSelectCliente
          + (somenteClientesComParcelasAbertas
                 ? QStringLiteral("AND EXISTS (SELECT 1 FROM Parcela A WHERE A.cdPessoa = P.cdPessoa "
                                  "AND A.dtPagamento IS NULL) ")
                 : QString())
          + QStringLiteral("ORDER BY P.nmPessoa NULLS FIRST, P.cdPessoa"))
        .exec();
    ListaClientes lista;
    // Runs parallel to lista: entry i is the factor code of customer i, so both must grow together
    // in the loop.
    QList<int> fatores;
    while (q.next()) {
        lista.push_back(clienteDaLinha(q));
        fatores << q.inteiro(QStringLiteral("idFator"));
    }
    q.qsql().finish();
    // Factors already fetched, by code. Customers with codes 3, 3 and 5 cost two getFator calls,
    // not three; a code that yields no factor is remembered too.
    QHash<int, std::optional<TFator>> porCodigo;
    for (std::size_t i = 0; i < lista.size(); ++i) {
        const int idFator = fatores[qsizetype(i)];
        auto achado = porCodigo.find(idFator);
        if (achado == porCodigo.end()) achado = porCodigo.insert(idFator, TNegFator::getFator(idFator));
        lista[i]->fator = *achado;
    }
    return lista;
}

double TDAOCliente::getDescontoPercentual(int cdCliente)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT COALESCE(vlDescVista, 0) AS vlDescVista FROM Cliente WHERE cdPessoa = :PESSOA"))
        .bind(QStringLiteral(":PESSOA"), cdCliente)
        .exec();
    // COALESCE covers a NULL discount, while this fallback covers the customer with no Cliente row
    // at all.
    return q.next() ? q.real(QStringLiteral("vlDescVista")) : 0.0;
}

double TDAOCliente::getPercentualDoPrecoComDescontoDecimal(int cdCliente)
{
    // The stored discount is a percentage, hence the division: 12.5 gives 1 − 0.125 = 0.875.
    return 1.0 - getDescontoPercentual(cdCliente) / 100.0;
}

Moeda TDAOCliente::getDescontoSiltrek(int codigoCliente)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT dsMotivo FROM Cliente WHERE cdPessoa = :CDCLIENTE"))
        .bind(QStringLiteral(":CDCLIENTE"), codigoCliente)
        .exec();
    // possuiRestricaoPrevenda hands out this same column as the restriction's reason, so a
    // customer whose dsMotivo holds words raises the error below.
    const QString texto = q.next() ? q.texto(QStringLiteral("dsMotivo")).trimmed() : QString();
    // Blank text means no discount and must leave before the parse, whose failure raises the
    // message.
    if (texto.isEmpty()) return Moeda();
    Moeda valor;
    if (!Moeda::tentaTexto(texto, &valor))
        throw Erro(QStringLiteral("O desconto do cliente está definido incorretamente. "
                                  "Verifique no cadastro do cliente!"));
    // A stored 5.678 comes back as 5.68.
    return valor.arredondado(2);
}

QString TDAOCliente::getEndereco(int cdCliente)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT nmLogradouro, nrNumero, dsBairro, dsCidade, dsComplemento, dsUF FROM Endereco "
                         "WHERE cdPessoa = :cdPessoa"))
        .bind(QStringLiteral(":cdPessoa"), cdCliente)
        .exec();
    if (!q.next()) return QString();
    const auto campo = [&q](const char* coluna) { return q.texto(QString::fromLatin1(coluna)); };
    // Lines are parted by a carriage return alone, with no line feed, so a caller that splits the
    // text must look for that character.
    const QChar cr(13);
    QString texto;
    // Street Rua A, number 10, district Centro, city Santos and state SP give three lines: "Rua
    // A", "NR: 10  BAIRRO: Centro" and "CIDADE: Santos ESTADO: SP". The return follows the street
    // but precedes the complement and the city, so a missing part takes its own break with it.
    if (!campo("nmLogradouro").isEmpty()) texto += campo("nmLogradouro") + cr;
    if (!campo("nrNumero").isEmpty()) texto += QStringLiteral("NR: ") + campo("nrNumero") + QStringLiteral("  ");
    if (!campo("dsBairro").isEmpty()) texto += QStringLiteral("BAIRRO: ") + campo("dsBairro");
    if (!campo("dsComplemento").isEmpty()) texto += cr + QStringLiteral("COMPLEMENTO: ") + campo("dsComplemento");
    if (!campo("dsCidade").isEmpty()) texto += cr + QStringLiteral("CIDADE: ") + campo("dsCidade");
    if (!campo("dsUF").isEmpty()) texto += QStringLiteral(" ESTADO: ") + campo("dsUF");
    return texto;
}

QString TDAOCliente::getApelido(int cdCliente)
{
    Consulta q(DModulo->Conexao);
    // The same CASE as in kSelectCliente, and the two must agree for a loaded customer to show the
    // same nickname. Here there is no filter on Ser, so other kinds of person are answered as
    // well.
    q.sql(QStringLiteral("SELECT CASE P.Existir WHEN 'F' THEN PF.dsNaturalidade WHEN 'J' THEN PJ.nmContato END "
                         "AS Apelido FROM Pessoa P LEFT JOIN P_Fisica PF ON PF.cdPessoa = P.cdPessoa "
                         "LEFT JOIN P_Juridica PJ ON PJ.cdPessoa = P.cdPessoa WHERE P.cdPessoa = :cdPessoa"))
        .bind(QStringLiteral(":cdPessoa"), cdCliente)
        .exec();
    return q.next() ? q.texto(QStringLiteral("Apelido")) : QString();
}

QString TDAOCliente::getTipoPessoa(int cdCliente)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT Existir FROM Pessoa WHERE cdPessoa = :cdPessoa"))
        .bind(QStringLiteral(":cdPessoa"), cdCliente)
        .exec();
    return q.next() ? q.texto(QStringLiteral("Existir")) : QString();
}

bool TDAOCliente::isCliente_Crediario(const QString& cdPessoa)
{
    bool ok = false;
    const int codigo = cdPessoa.trimmed().toInt(&ok);
    // Text that is not a whole number cannot be a customer code, so the answer is false without a
    // query.
    if (!ok) return false;
    Consulta q(DModulo->Conexao);
    const Dialeto d = q.dialeto();
    // The inner join drops a customer that has no type, which then counts as not matching. Both
    // spellings are searched because ignoring case does not make Á equal to A.
    q.sql(QStringLiteral("SELECT T.nmTipo FROM TpCliente T INNER JOIN Cliente C ON T.cdCodigo = C.cdCodigo "
                         "WHERE C.cdPessoa = :cdPessoa AND (")
          + d.comoSemCaixa(QStringLiteral("T.nmTipo"), QStringLiteral(":comAcento")) + QStringLiteral(" OR ")
          + d.comoSemCaixa(QStringLiteral("T.nmTipo"), QStringLiteral(":semAcento")) + QStringLiteral(")"))
        .bind(QStringLiteral(":cdPessoa"), codigo)
        .bind(QStringLiteral(":comAcento"), QStringLiteral("%CREDIÁRIO%"))
        .bind(QStringLiteral(":semAcento"), QStringLiteral("%CREDIARIO%"))
        .exec();
    return q.next();
}

bool TDAOCliente::possuiRestricaoPrevenda(int codigoCliente, QString& motivo)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT dsRestricao, dsMotivo FROM Cliente WHERE cdPessoa = :CDCLIENTE"))
        .bind(QStringLiteral(":CDCLIENTE"), codigoCliente)
        .exec();
    // The row test must come first, since the column can be read only once a row is current.
    // Leaving here is what keeps motivo untouched.
    if (!q.next() || q.texto(QStringLiteral("dsRestricao")).toUpper() != u"S") return false;
    motivo = q.texto(QStringLiteral("dsMotivo"));
    return true;
}

bool TDAOCliente::emAtraso(const TCliente& cliente)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT dsDiasAtrazo FROM Configuracao")).exec();
    const int dias = q.next() ? q.inteiro(QStringLiteral("dsDiasAtrazo")) : 0;
    // With a tolerance of 5 days and a server date of 20 March the cutoff is 15 March; without a
    // configuration row the tolerance is 0 and the cutoff is today. The server's clock keeps the
    // answer independent of the workstation's date.
    const QDate corte = RelogioServidor::agora().date().addDays(-dias);
    return sp_liberacaovendas02(corte, QString::number(cliente.codigo)) > Moeda();
}

bool TDAOCliente::possuiChequeDevolvido(const TCliente& cliente)
{
    // Any positive total counts, however small; zero means nothing is pending.
    return SP_LIBERACAOVENDAS04(QString::number(cliente.codigo)) > Moeda();
}
