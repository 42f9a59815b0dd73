/*
 * Measures two lists of people, suppliers and queued customers, each against a replay of the SQL
 * recorded from one run of it. The rows are seeded before either list is recorded, because
 * recording and timing both read them. Each list reaches the shared measuring function as a
 * callable that returns its size.
 */
#include "Estrada.h"
#include "FigurasEstrada.h"

#include "DadosBench.h"
#include "ModuloBench.h"
#include "Reproducao.h"
#include "domain/NEGPessoa.h"
#include "platform/Transacao.h"

#include <QDate>

namespace Figuras {

namespace {

constexpr int kFornecedores = 2000;
constexpr int kNaFila = 2000;
// Seeded codes run from 700001 to 702000. The guards below look for codes in this range, so moving
// it would seed a second batch beside one already stored.
constexpr int kPrimeiroFornecedor = 700001;

// The suppliers and the customers' queue the lists read, added once to the
// kept shop: suppliers with their legal rows and nine in ten with an
// address; the first active customers queued to go to the outside system.
void poeFornecedoresEFila(const QSqlDatabase& db)
{
    // Each guard takes one row, or any row of the queue, as proof of a whole batch, so the four
    // inserts are committed together.
    Transacao t(db);
    const QString c = DadosBench::contador(kFornecedores);
    const QString novo = QStringLiteral(" WHERE NOT EXISTS (SELECT 1 FROM Pessoa WHERE cdPessoa = %1)")
                             .arg(kPrimeiroFornecedor);
    Consulta(db)
        .sql(c + QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, dtCadastro, dsAtivo, Ser, Existir, dsMemo) "
                                "SELECT %1 + i, 'FORNECEDOR ' || i, :D, 'S', 'F', 'J', 'entrega às terças' FROM n")
                     .arg(kPrimeiroFornecedor - 1)
             + novo)
        .bind(QStringLiteral(":D"), QDate(2024, 2, 1))
        .exec();
    // The multiplier spreads the numbers while keeping 14 digits: i = 1 gives 10000000007919 and i
    // = 2000 gives 10000015838000.
    Consulta(db)
        .sql(c + QStringLiteral("INSERT INTO P_Juridica (cdPessoa, CGC, nmRazao, nmContato, dsInscricaoEstadual) "
                                "SELECT %1 + i, '' || (10000000000000 + i * 7919), 'FORNECEDOR ' || i || ' LTDA', "
                                "'CONTATO ' || i, '' || (100000 + i) FROM n "
                                "WHERE NOT EXISTS (SELECT 1 FROM P_Juridica WHERE cdPessoa = %2)")
                     .arg(kPrimeiroFornecedor - 1)
                     .arg(kPrimeiroFornecedor))
        .exec();
    // Multiples of ten get no address, so the guard must look for a supplier that has one: 700002
    // is i = 2. Looking for 700010 would never find a row, and the insert would be tried again on
    // every run.
    Consulta(db)
        .sql(c + QStringLiteral("INSERT INTO Endereco (cdPessoa, cdEndereco, nmLogradouro, nrNumero, dsBairro, "
                                "dsCidade, dsUf, dsCep) SELECT %1 + i, %1 + i, 'AVENIDA INDUSTRIAL ' || (i % 300), "
                                "'' || i, 'DISTRITO ' || (i % 20), 'SAO PAULO', 'SP', '04' || (100000 + i) FROM n "
                                "WHERE i % 10 <> 0 AND NOT EXISTS (SELECT 1 FROM Endereco WHERE cdPessoa = %2)")
                     .arg(kPrimeiroFornecedor - 1)
                     .arg(kPrimeiroFornecedor + 1))
        .exec();
    // A single row already in the queue, whatever its flag, skips this insert. The limit is a
    // ceiling: with fewer active customers the queue is shorter.
    Consulta(db)
        .sql(QStringLiteral("INSERT INTO SINCRONIZACliente (cdPessoa, cdImportacao, Flag, enviadoParaWs) "
                            "SELECT cdPessoa, cdPessoa, 'A', 0 FROM Pessoa "
                            "WHERE Ser = 'C' AND dsAtivo = 'S' AND NOT EXISTS (SELECT 1 FROM SINCRONIZACliente) "
                            "ORDER BY cdPessoa LIMIT %1")
                 .arg(kNaFila))
        .exec();
    t.commit();
}

FiguraEstrada medeLista(const Contexto& c, const QSqlDatabase& db, const QString& figura,
                        const std::function<std::size_t()>& lista, int vezes)
{
    FiguraEstrada f{figura, c.nomeMotor};
    f.razaoMaxima = 1.5;
    std::size_t pessoas = 0;
    // The recorded run also supplies the count for the note; the timed runs discard theirs.
    const QList<Consulta::Executada> instrucoes = Reproducao::grava([&] { pessoas = lista(); });
    Estrada::mede(
        f, vezes, [&] { lista(); }, [&] { Reproducao::reproduz(db, instrucoes); }, [] {});
    f.observacao = QStringLiteral("%1 pessoas, %2 instruções").arg(pessoas).arg(instrucoes.size());
    return f;
}

}  // namespace

QList<FiguraEstrada> listasPessoas(const Contexto& c, int vezes)
{
    ModuloBench m(c.banco);
    const QSqlDatabase db = m.modulo.Conexao;
    poeFornecedoresEFila(db);
    QList<FiguraEstrada> r;
    r << medeLista(c, db, QStringLiteral("lista de pessoas: 2.000 fornecedores"),
                   [] { return TNEGPEssoa::getPessoas({tpFornecedor}).size(); }, vezes);
    // The flag asked for here has to match the 'A' written when the queue was seeded.
    r << medeLista(c, db, QStringLiteral("lista de pessoas: fila de 2.000 clientes"),
                   [] { return TNEGPEssoa::getPessoasParaSincronizacao({tpCliente}, QStringLiteral("A")).size(); },
                   vezes);
    return r;
}

}  // namespace Figuras
