/*
 * Creates an empty shop database on SQLite or PostgreSQL, fills it with made-up rows, and records
 * what filled it. The mark must be written after povoa, because guardado trusts a database only if
 * it finds that text. The fillers hand no values to each other. They agree on fixed code ranges
 * instead: products from 1, users 901 and 902, couriers 951 to 955, customers from 1001. A range
 * moved in one filler has to move in the others that compute it.
 */
#include "DadosBench.h"

#include "core/Cifra.h"
#include "core/NovaLoja.h"
#include "core/Senhas.h"
#include "shell/AtualizaBanco.h"
#include "platform/Ambiente.h"
#include "platform/ArquivoIni.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"
#include "platform/Esquema.h"
#include "platform/Transacao.h"

#include <QDate>
#include <QDir>
#include <QFile>

namespace DadosBench {

// The seed row comes before the limit is tested, so 0 and 1 both yield the single row 1, while 3
// yields 1, 2, 3. The trailing space lets callers append their INSERT directly.
QString contador(int ate)
{
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(ate);
}

namespace {

const QString kBancoPg = QStringLiteral("vesk_bench");

// A name from a few common first names and surnames, so that a prefix
// typed in a search matches a realistic share of the file.
QString nome(const QString& i)
{
    // The argument is SQL text, pasted in three places. For i = 25, 25 % 12 = 1 gives BRUNO and 25
    // / 12 = 2 gives OLIVEIRA: 'BRUNO OLIVEIRA 25'. The 120 pairs repeat, so the final number
    // keeps names distinct.
    return QStringLiteral(
               "CASE %1 % 12 WHEN 0 THEN 'ANA' WHEN 1 THEN 'BRUNO' WHEN 2 THEN 'CARLA' WHEN 3 THEN 'DANIEL' "
               "WHEN 4 THEN 'EDUARDA' WHEN 5 THEN 'FABIO' WHEN 6 THEN 'GABRIELA' WHEN 7 THEN 'HELIO' "
               "WHEN 8 THEN 'JOSE' WHEN 9 THEN 'MARIA' WHEN 10 THEN 'PAULO' ELSE 'RITA' END || ' ' || "
               "CASE (%1 / 12) % 10 WHEN 0 THEN 'SILVA' WHEN 1 THEN 'SANTOS' WHEN 2 THEN 'OLIVEIRA' "
               "WHEN 3 THEN 'SOUZA' WHEN 4 THEN 'LIMA' WHEN 5 THEN 'PEREIRA' WHEN 6 THEN 'COSTA' "
               "WHEN 7 THEN 'RODRIGUES' WHEN 8 THEN 'ALMEIDA' ELSE 'NASCIMENTO' END || ' ' || %1")
        .arg(i);
}

// The date is bound only when valid, so SQL that contains :D needs one passed, and other SQL
// relies on the invalid default.
void roda(const QSqlDatabase& db, const QString& sql, const QDate& data = {})
{
    Consulta q(db);
    q.sql(sql);
    if (data.isValid()) q.bind(QStringLiteral(":D"), data);
    q.exec();
}

// Every table here reuses the code 1000 + i, so row i always belongs to the same person without a
// lookup.
void pessoas(const QSqlDatabase& db, int n)
{
    // the region every customer belongs to and a customer type, as a shop's
    // first day leaves them (a customer without its region is never listed)
    roda(db, QStringLiteral("INSERT INTO Regiao (cdRegiao, dsRegiao) SELECT 1, 'CENTRO' "
                            "WHERE NOT EXISTS (SELECT 1 FROM Regiao WHERE cdRegiao = 1)"));
    roda(db, QStringLiteral("INSERT INTO TpCliente (cdCodigo, nmTipo) SELECT 1, 'VAREJO' "
                            "WHERE NOT EXISTS (SELECT 1 FROM TpCliente WHERE cdCodigo = 1)"));
    const QDate cadastro(2024, 1, 10);
    // customers start after the shop's own rows
    const QString c = contador(n);
    roda(db,
         c + QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, dtCadastro, dsAtivo, Ser, Existir) "
                            "SELECT 1000 + i, ") +
             nome(QStringLiteral("i")) +
             QStringLiteral(", :D, CASE WHEN i % 25 = 0 THEN 'N' ELSE 'S' END, 'C', 'F' FROM n"),
         cadastro);
    // An eleven-digit number as text: i = 1 gives '10000007919'. PostgreSQL works out i * 7919 in
    // 32 bits; 100000 customers reach 791900000, and the limit is passed above 271181 customers.
    roda(db, c + QStringLiteral("INSERT INTO P_Fisica (cdPessoa, dsCpf, dsNaturalidade) "
                                "SELECT 1000 + i, '' || (10000000000 + i * 7919), 'APELIDO ' || i FROM n"));
    roda(db, c + QStringLiteral("INSERT INTO Cliente (cdPessoa, cdRegiao, dsRestricao) SELECT 1000 + i, 1, 'N' FROM n"));
    // every customer but one in fifty has an address (those are never listed)
    roda(db, c + QStringLiteral("INSERT INTO Endereco (cdPessoa, cdEndereco, nmLogradouro, nrNumero, dsBairro, "
                                "dsCidade, dsUf, dsCep) "
                                "SELECT 1000 + i, 1000 + i, 'RUA DAS FLORES ' || (i % 400), '' || (i % 2000), "
                                "'BAIRRO ' || (i % 60), 'SAO PAULO', 'SP', '01' || (100000 + i % 900000) "
                                "FROM n WHERE i % 50 <> 0"));
    // a mobile each, and a land line for one in three
    roda(db, c + QStringLiteral("INSERT INTO Telefone (CdTelefone, cdPessoa, nmTelefone, nrDDD) "
                                "SELECT i, 1000 + i, '(11) 9' || (1000 + i % 9000) || '-' || (1000 + (i * 37) % 9000), "
                                "'11' FROM n"));
    // Codes n + i stay clear of the mobiles' 1 to n: with n = 100000, customer 1003 has phones 3
    // and 100003.
    roda(db, c + QStringLiteral("INSERT INTO Telefone (CdTelefone, cdPessoa, nmTelefone, nrDDD) "
                                "SELECT %1 + i, 1000 + i, '(11) ' || (3000 + (i * 13) % 7000) || '-' || "
                                "(1000 + (i * 71) % 9000), '11' FROM n WHERE i % 3 = 0")
                         .arg(n));
}

// Codes run from 1 to n without gaps, which the current day's order lines rely on. Product 60 is a
// pizza flavour in group 1 + 60 % 8 = 5, priced 10 + 60 % 50 = 20.
void produtos(const QSqlDatabase& db, int n)
{
    const QString c = contador(n);
    // one in ten a pizza flavour (sold by size), one in five with ingredients
    roda(db,
         c + QStringLiteral(
                 "INSERT INTO Produto (cdProduto, nmProduto, dsUnidade, cdGrupo, cdSubGrupo, dsAtivo, AtivoApp, "
                 "tipoComposicao, impressoraComanda, vlPreco, vlAtacado, dsPromocao, dsPromocaoVarejo, "
                 "dsTIPO_ITEM, dtCadastro) "
                 "SELECT i, CASE WHEN i % 10 = 0 THEN 'PIZZA SABOR ' || i ELSE 'PRODUTO ' || i END, 'UN', "
                 "1 + i % 8, 0, 'S', 1, 0, CASE WHEN i % 2 = 0 THEN '01' ELSE '02' END, "
                 "10 + i % 50, 9 + i % 50, 'N', 'N', '00', :D FROM n"),
         QDate(2024, 1, 10));
    roda(db, c + QStringLiteral("INSERT INTO ItePromocao (cdProduto, vlPreco, dsPromocao, vlAtacado, dsPromocaoAtacado) "
                                "SELECT i, 8 + i % 50, CASE WHEN i % 7 = 0 THEN 'S' ELSE 'N' END, 8 + i % 50, 'N' FROM n"));
    // three ingredient groups, coded 1 to 3 by a new database
    roda(db, contador(3) + QStringLiteral("INSERT INTO GrupoIngrediente (nmNome, qtdMaxItemSelecionado) "
                                          "SELECT 'GRUPO ' || i, 0 FROM n"));
    // No code is given, so the database numbers these rows. The links below assume 1 to 30, which
    // needs a table whose numbering is still unused.
    roda(db, contador(30) + QStringLiteral("INSERT INTO Ingrediente (dsIngrediente, cdCodigo) "
                                           "SELECT 'INGREDIENTE ' || i, 1 + i % 3 FROM n"));
    // k = 0, 1, 2 gives three consecutive ingredients: product 25 gets 26, 27 and 28, product 30
    // gets 1, 2 and 3.
    roda(db, c + QStringLiteral("INSERT INTO IngredienteProduto (cdIngrediente, cdProduto) "
                                "SELECT 1 + (i + k) % 30, i FROM n, "
                                "(SELECT 0 AS k UNION ALL SELECT 1 UNION ALL SELECT 2) t WHERE i % 5 = 0"));
}

// MARIA becomes 901 and JOAO 902, since codigo is raised before use. Orders store these codes in
// cdPessoa, so the starting value and the order of the names matter.
void usuarios(const QSqlDatabase& db)
{
    // two more attendants beside ADM, with the rights of the order windows
    int codigo = 900;
    for (const QString& u : {QStringLiteral("MARIA"), QStringLiteral("JOAO")}) {
        // Computed once per user, so Senha and the Permissao rows hold the same value even if
        // hashing twice would give different results.
        const QString hash = geraHashSenha(QStringLiteral("bench-") + u.toLower());
        Consulta(db)
            .sql(QStringLiteral("INSERT INTO Senha (dsNome, cdPessoa, dsSenha) VALUES (:N, :C, :S)"))
            .bind(QStringLiteral(":N"), u)
            .bind(QStringLiteral(":C"), ++codigo)
            .bind(QStringLiteral(":S"), hash)
            .exec();
        for (int tag : {802, 803, 11})
            Consulta(db)
                .sql(QStringLiteral("INSERT INTO Permissao (dsNome, dsSenha, nrTag, dsIncluir, dsAlterar, dsVisualizar) "
                                    "VALUES (:N, :S, :T, 'X', 'X', 'X')"))
                .bind(QStringLiteral(":N"), u)
                .bind(QStringLiteral(":S"), hash)
                .bind(QStringLiteral(":T"), tag)
                .exec();
    }
}

// Four regions of fifteen neighbourhoods each, every main address in one of
// them; five couriers; then the delivery orders day by day, with their
// progress rows: a few still unconfirmed, open, out and delivered ones, one
// in ten sent to the customer's other address (none has one: the main one
// serves), one in three paid.
void pedidos(const QSqlDatabase& db, int n, int clientes)
{
    // the customers' region 1 is there already
    roda(db, contador(4) + QStringLiteral("INSERT INTO Regiao (cdRegiao, dsRegiao) SELECT i, 'REGIAO ' || i FROM n "
                                          "WHERE i NOT IN (SELECT cdRegiao FROM Regiao)"));
    // Names use i - 1 because pessoas() wrote the addresses with i % 60, which runs from 0 to 59.
    roda(db, contador(60) + QStringLiteral("INSERT INTO Bairro (cdBairro, dsBairro, vlTaxa, cdRegiao) "
                                           "SELECT i, 'BAIRRO ' || (i - 1), 5, 1 + i % 4 FROM n"));
    // Links each address to the neighbourhood it already names: customer 1061 has 'BAIRRO 1' and
    // gets 1 + 61 % 60 = 2, the row called 'BAIRRO 1'.
    roda(db, QStringLiteral("UPDATE Endereco SET cdBairro = 1 + (cdPessoa - 1000) % 60"));
    roda(db, QStringLiteral("INSERT INTO Cargo (cdCargo, nmCargo) VALUES (1, 'MOTOBOY')"));
    roda(db, contador(5) + QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, dsAtivo, Ser) "
                                          "SELECT 950 + i, 'MOTOBOY ' || i, 'S', 'F' FROM n"));
    roda(db, contador(5) + QStringLiteral("INSERT INTO Funcionario (cdPessoa, cdCargo, nmFuncionario) "
                                          "SELECT 950 + i, 1, 'MOTOBOY ' || i FROM n"));
    const QString dia = contador(kPedidosPorDia);
    // Days are filled whole, so n = 1000 gives three days and 1200 orders. Day d holds d * 400 + 1
    // to d * 400 + 400; kDiaEntregas is d = 9, orders 3601 to 4000.
    for (int d = 0; d * kPedidosPorDia < n; ++d) {
        const QDate data = QDate(2026, 1, 1).addDays(d);
        const int base = d * kPedidosPorDia;
        // customers spread over the file; the product stays within a 32-bit integer
        const QString cliente = QStringLiteral("1001 + (((%1 + i) % %2) * 7919) % %2").arg(base).arg(clientes);
        // With 100000 customers, order 401 goes to 1001 + 3175519 % 100000 = 76520. The customer
        // count is a divisor, so it must be above 0, and it must match what pessoas() inserted or
        // the codes point at nobody.
        Consulta(db)
            .sql(dia + QStringLiteral("INSERT INTO Orcamento (nrOrcamento, cdCliente, cdPessoa, dsFlag, tipoPedido, "
                                      "dtEmissao, dtEntregaPrevista, vlValor, nrOrcamentoDia, tipoEndereco, "
                                      "dsLancamento_1) SELECT %1 + i, %2, 901, "
                                      "CASE WHEN i % 40 = 0 THEN 'X' ELSE 'C' END, 'D', :D, :E, 20 + i % 50, i, "
                                      "CASE WHEN i % 10 = 0 THEN 1 ELSE 0 END, CASE WHEN i % 3 = 0 THEN '1' END "
                                      "FROM n")
                           .arg(base)
                           .arg(cliente))
            .bind(QStringLiteral(":D"), data)
            .bind(QStringLiteral(":E"), QDateTime(data, QTime(20, 0)))
            .exec();
        // i % 4 sets the state: 0 and 1 give 'A' without a courier, 2 gives 'E' and 3 gives 'F',
        // both with courier and departure time. Orders flagged 'X' are multiples of 40, so they
        // are all 'A'. The order time moves a minute a day from 18:00 to 19:59, then starts over,
        // staying before the promised 20:00.
        Consulta(db)
            .sql(dia + QStringLiteral("INSERT INTO AndamentoPedido (nrOrcamento, dsStatus, dsEntregaResidencia, "
                                      "dtDataPedido, cdMotoboy, hrSaida) SELECT %1 + i, "
                                      "CASE i % 4 WHEN 2 THEN 'E' WHEN 3 THEN 'F' ELSE 'A' END, 'S', :P, "
                                      "CASE WHEN i % 4 >= 2 THEN 951 + i % 5 END, "
                                      "CASE WHEN i % 4 >= 2 THEN '19:30:00' END FROM n")
                           .arg(base))
            .bind(QStringLiteral(":P"), QDateTime(data, QTime(18, 0)).addSecs(60 * (d % 120)))
            .exec();
    }
    // the next order taken goes after them
    roda(db, QStringLiteral("UPDATE Sequencial SET nrPedidos = (SELECT MAX(nrOrcamento) FROM Orcamento) "
                            "WHERE cdCodigo = 1"));
}

}  // namespace

// SQLite uses only the folder; any other engine uses only the server description, keeping its
// remaining fields and replacing the database. The schema is cleared so the server's own setting
// is not carried over.
DescricaoConexao descricao(Motor motor, const QString& pasta, const DescricaoConexao& servidor)
{
    if (motor == Motor::SQLite) {
        DescricaoConexao d;
        d.motor = Motor::SQLite;
        d.arquivo = QDir(pasta).filePath(QStringLiteral("vesk.db"));
        return d;
    }
    DescricaoConexao d = servidor;
    d.banco = kBancoPg;
    d.esquema.clear();
    return d;
}

DescricaoConexao criaBanco(Motor motor, const QString& pasta, const DescricaoConexao& servidor)
{
    if (motor == Motor::SQLite) {
        const DescricaoConexao d = descricao(motor, pasta, servidor);
        QDir().mkpath(pasta);
        // The -wal and -shm files belong to the old database; left behind, they could be taken for
        // the new one's. A file that is not there is no error.
        for (const QString& sufixo : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(d.arquivo + sufixo);
        return d;
    }
    const QString admin = QStringLiteral("bench_admin");
    {
        // The server description must name some other database, because PostgreSQL cannot drop the
        // one a session is connected to. No transaction is opened, since CREATE DATABASE refuses
        // to run in one. The braces destroy the handle before fechar(), as Qt expects when a
        // connection is removed.
        QSqlDatabase a = Conexoes::abrir(servidor, admin);
        executa(a, QStringLiteral("DROP DATABASE IF EXISTS ") + kBancoPg);
        executa(a, QStringLiteral("CREATE DATABASE ") + kBancoPg);
    }
    Conexoes::fechar(admin);
    return descricao(motor, pasta, servidor);
}

// The structure is upgraded before the fillers name its columns, and pedidos() follows pessoas()
// because it updates the addresses. One transaction for all rows spares a commit per statement.
// ANALYZE comes after the commit so the planner's statistics cover the new rows.
void povoa(const QSqlDatabase& db, const Tamanho& t)
{
    criaNovaLoja(db, kSenhaADM);
    AtualizaBanco::AtualizaEstruturaBanco(db);
    AtualizaBanco::AtualizaVersaoBanco(db);
    Transacao tr(db);
    Consulta(db).sql(QStringLiteral("UPDATE Configuracao SET nmEmpresa = 'PIZZARIA BENCH'")).exec();
    pessoas(db, t.clientes);
    produtos(db, t.produtos);
    usuarios(db);
    pedidos(db, t.pedidos, t.clientes);
    tr.commit();
    executa(db, QStringLiteral("ANALYZE"));
}

QString assinatura(const Tamanho& t)
{
    // the version goes up whenever what povoa or the history makes changes
    return QStringLiteral("clientes=%1;produtos=%2;historico=%3").arg(t.clientes).arg(t.produtos).arg(2);
}

bool guardado(const DescricaoConexao& d, const QString& assinatura)
{
    // Opening a missing SQLite file would create an empty one, so its absence is tested first.
    if (d.motor == Motor::SQLite && !QFile::exists(d.arquivo)) return false;
    const QString nome = QStringLiteral("bench_guardado");
    bool igual = false;
    try {
        // The handle lives only inside the try, so it is gone before fechar(), which runs on
        // success and on Erro alike.
        QSqlDatabase db = Conexoes::abrir(d, nome);
        igual = Esquema::tabelaExiste(db, QStringLiteral("BenchDados"))
             && Consulta(db).sql(QStringLiteral("SELECT assinatura FROM BenchDados")).execEscalar().toString()
                    == assinatura;
    } catch (const Erro&) {
        igual = false;  // no such database yet
    }
    Conexoes::fechar(nome);
    return igual;
}

// A plain CREATE TABLE, so a second call on the same database fails.
void marca(const QSqlDatabase& db, const QString& assinatura)
{
    executa(db, QStringLiteral("CREATE TABLE BenchDados (assinatura VARCHAR(200))"));
    Consulta(db)
        .sql(QStringLiteral("INSERT INTO BenchDados (assinatura) VALUES (:a)"))
        .bind(QStringLiteral(":a"), assinatura)
        .exec();
}

// The whole description is stored as one ciphered text, whichever the engine, not as separate
// keys.
void gravaConfSql(const DescricaoConexao& d)
{
    ArquivoIni ini(Ambiente::arquivoPrograma(QStringLiteral("ConfSQL.ini")));
    ini.grava(QStringLiteral("BD"), QStringLiteral("Path"), CifraTexto(QStringLiteral("C"), d.paraTexto()));
}

}  // namespace DadosBench
