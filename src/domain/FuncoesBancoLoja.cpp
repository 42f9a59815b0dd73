/*
 * Finds a customer's address and phone numbers, and writes the SQL that gives a list statement the
 * same data without one query per row. The direct functions run their own queries on the shared
 * connection; the SQL forms only return text for the caller to place. Both address forms follow
 * one rule, delivery row first and main rows as the fallback, and draw their columns from
 * TEnderecoOrcamentoSql::colunas(). A change to the rule or the columns therefore has to be made
 * in both forms.
 */
#include "domain/FuncoesBancoLoja.h"

#include "core/DataModulo.h"
#include "platform/Consulta.h"
#include "platform/Dialeto.h"

#include <stdexcept>

namespace {

// The kind of address that sends an order to the customer's other address.
constexpr int kTipoEnderecoEntrega = 1;

// The table name becomes part of the text, as a name cannot be bound; the customer's code stays a
// bound value. Both address tables must have every column in colunas().
QString colunasEnderecoOrcamento(const QString& tabela)
{
    return QStringLiteral("SELECT %1 FROM %2 WHERE cdPessoa = :cdPessoa")
        .arg(TEnderecoOrcamentoSql::colunas().join(QStringLiteral(", ")), tabela);
}

// Fields are read by name, so the order of colunas() does not matter here, but each name read must
// be in it. An empty result gives an empty list.
QList<TEndereco> enderecosOrcamentoLidos(Consulta& q)
{
    QList<TEndereco> lista;
    while (q.next()) {
        TEndereco e;
        e.cdPessoa = q.inteiro(QStringLiteral("cdPessoa"));
        e.cdBairro = q.inteiro(QStringLiteral("cdBairro"));  // NULL reads 0: no neighbourhood
        e.nmLogradouro = q.texto(QStringLiteral("nmLogradouro"));
        e.nrNumero = q.texto(QStringLiteral("nrNumero"));
        e.dsComplemento = q.texto(QStringLiteral("dsComplemento"));
        e.dsBairro = q.texto(QStringLiteral("dsBairro"));
        e.dsCidade = q.texto(QStringLiteral("dsCidade"));
        e.dsUF = q.texto(QStringLiteral("dsUF"));
        e.dsCep = q.texto(QStringLiteral("dsCep"));
        lista.append(e);
    }
    return lista;
}

}  // namespace

QList<TEndereco> Get_Endereco_Orcamento(int tipoEndereco, int cdCliente)
{
    if (tipoEndereco == kTipoEnderecoEntrega) {
        Consulta q(DModulo->Conexao);
        q.sql(colunasEnderecoOrcamento(QStringLiteral("EnderecoEntrega")))
            .bind(QStringLiteral(":cdPessoa"), cdCliente)
            .exec();
        QList<TEndereco> entrega = enderecosOrcamentoLidos(q);
        // Falls through to the main address when there is no delivery row, the case the second
        // join of TEnderecoOrcamentoSql covers.
        if (!entrega.isEmpty()) return entrega;
    }
    Consulta q(DModulo->Conexao);
    q.sql(colunasEnderecoOrcamento(QStringLiteral("Endereco")) + QStringLiteral(" ORDER BY cdEndereco"))
        .bind(QStringLiteral(":cdPessoa"), cdCliente)
        .exec();
    return enderecosOrcamentoLidos(q);
}

// With apelido "EO" the aliases are EOE for the delivery table and EOP for the main one, so two
// instances in one statement need different prefixes.
TEnderecoOrcamentoSql::TEnderecoOrcamentoSql(const QString& apelido, const QString& tipoEndereco,
                                             const QString& cdCliente, Motor motor)
    : m_entrega(apelido + QStringLiteral("E")), m_principal(apelido + QStringLiteral("P"))
{
    // Two plain joins rather than a derived table of both address tables:
    // each finds the customer's rows through its key, where a union under
    // the list's DISTINCT would be read whole for every refresh. The main
    // rows join only when the delivery row did not.
    const Dialeto d(motor);
    // The delivery join must come first, because the main join's condition tests its alias for
    // NULL.
    m_juncao = d.juncaoPorLinha(QStringLiteral("LEFT JOIN"), QStringLiteral("EnderecoEntrega"), m_entrega,
                                QStringLiteral("%1.cdPessoa = %2 AND %3 = %4")
                                    .arg(m_entrega, cdCliente, tipoEndereco, QString::number(kTipoEnderecoEntrega)))
               + d.juncaoPorLinha(QStringLiteral("LEFT JOIN"), QStringLiteral("Endereco"), m_principal,
                                  QStringLiteral("%1.cdPessoa = %2 AND %3.cdPessoa IS NULL")
                                      .arg(m_principal, cdCliente, m_entrega));
    // Left joins keep an order that has no address at all; this condition drops it, and works only
    // if the caller puts it in WHERE.
    m_condicao = QStringLiteral("(%1.cdPessoa IS NOT NULL OR %2.cdPessoa IS NOT NULL)").arg(m_entrega, m_principal);
}

// The name is matched without regard to case but written as colunas() spells it: "dscep" gives
// COALESCE(EOE.dsCep, EOP.dsCep) for the prefix "EO".
QString TEnderecoOrcamentoSql::coluna(const QString& nome) const
{
    for (const QString& c : colunas())
        if (c.compare(nome, Qt::CaseInsensitive) == 0)
            // only one of the two joined, so the other's columns are all NULL
            return QStringLiteral("COALESCE(%1.%3, %2.%3)").arg(m_entrega, m_principal, c);
    throw std::logic_error("Get_Endereco_Orcamento não tem a coluna " + nome.toStdString());
}

const QStringList& TEnderecoOrcamentoSql::colunas()
{
    static const QStringList c{
        QStringLiteral("cdPessoa"), QStringLiteral("cdBairro"),      QStringLiteral("nmLogradouro"),
        QStringLiteral("nrNumero"), QStringLiteral("dsComplemento"), QStringLiteral("dsBairro"),
        QStringLiteral("dsCidade"), QStringLiteral("dsUF"),          QStringLiteral("dsCep")};
    return c;
}

QString Telefones(int cdPessoa)
{
    Consulta q(DModulo->Conexao);
    // a number left NULL is skipped, as the aggregate of the list's form skips it
    q.sql(QStringLiteral("SELECT nmTelefone FROM Telefone WHERE cdPessoa = :cdPessoa AND nmTelefone IS NOT NULL "
                         "ORDER BY CdTelefone"))
        .bind(QStringLiteral(":cdPessoa"), cdPessoa)
        .exec();
    QStringList numeros;
    while (q.next()) numeros << q.texto(QStringLiteral("nmTelefone"));
    // Joining no numbers gives empty text, which TelefonesSql matches with its COALESCE.
    return numeros.join(QStringLiteral(", "));
}

// The alias TF_ belongs to the inner query; cdPessoa must refer to the outer statement and not use
// that alias.
QString TelefonesSql(const QString& cdPessoa, Motor motor)
{
    return QStringLiteral("COALESCE(%1, '')")
        .arg(Dialeto(motor).juntaTextos(QStringLiteral("TF_.nmTelefone"), QStringLiteral("', '"),
                                        QStringLiteral("FROM Telefone TF_ WHERE TF_.cdPessoa = ") + cdPessoa,
                                        QStringLiteral("TF_.CdTelefone")));
}

// Punctuation is removed before the length is tested, so formatted and plain input end alike:
// 12345678901 becomes 123.456.789-01, and 12345678901234 becomes 12.345.678/9012-34. A NULL
// matches neither length and comes out of ELSE as NULL.
QString formatarCNPJCPF(const QString& documento)
{
    const QString s = QStringLiteral("REPLACE(REPLACE(REPLACE(%1, '.', ''), '-', ''), '/', '')").arg(documento);
    // the digits from `inicio` (1 first), with the mark that follows them
    const auto parte = [&s](int inicio, int tamanho, const char* marca) {
        // The numbers are passed as text so that one arg call fills all three places at once and
        // leaves any percent sign inside s alone.
        const QString digitos = QStringLiteral("SUBSTR(%1, %2, %3)").arg(s, QString::number(inicio), QString::number(tamanho));
        // An empty mark ends the chain without a trailing ||; it belongs to the last part only.
        return *marca ? QStringLiteral("%1 || '%2' || ").arg(digitos, QLatin1String(marca)) : digitos;
    };
    const QString cpf = parte(1, 3, ".") + parte(4, 3, ".") + parte(7, 3, "-") + parte(10, 2, "");
    const QString cnpj = parte(1, 2, ".") + parte(3, 3, ".") + parte(6, 3, "/") + parte(9, 4, "-") + parte(13, 2, "");
    return QStringLiteral("(CASE LENGTH(%1) WHEN 11 THEN %2 WHEN 14 THEN %3 ELSE %1 END)").arg(s, cpf, cnpj);
}
