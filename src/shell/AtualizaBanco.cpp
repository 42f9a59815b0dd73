#include "shell/AtualizaBanco.h"

#include "platform/Consulta.h"
#include "platform/Erros.h"
#include "platform/Esquema.h"
#include "platform/Tabela.h"
#include "platform/Transacao.h"
#include "schema/EsquemaBase.h"
#include "schema/LarguraColuna.h"
#include "schema/ViewMontagemProdutos.h"
#include "shell/AtualizaBancoResumoCaixa.h"
#include "shell/AtualizaBancoTabelas.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <vector>

namespace AtualizaBanco {

namespace {

using Db = const QSqlDatabase&;

QString s(const char* t) { return QString::fromLatin1(t); }
Motor motor(Db db) { return Conexoes::motor(db); }

bool semTabela(Db db, const QString& tabela) { return !Esquema::tabelaExiste(db, tabela); }
bool semColuna(Db db, const QString& tabela, const QString& coluna) { return !Esquema::colunaExiste(db, tabela, coluna); }

Layout bairro(Motor m)
{
    return Layout(s("BAIRRO"), m)
        .identidade(s("CDBAIRRO"), s("PK_Bairro_cdBairro"))
        .coluna(Col::texto(s("DSBAIRRO"), 40))
        .coluna(Col::real(s("VLTAXA")))
        .referencia(Col::texto(s("CDMUNICIPIO"), 10), s("FK_MUNICIPIO_BAIRRO"), s("MUNICIPIO"), s("CDMUNICIPIO"))
        .referencia(Col::inteiro(s("CDREGIAO"), true), s("FK_REGIAO_BAIRRO"), s("REGIAO"), s("CDREGIAO"));
}

Layout iteAcompanhamento(Motor m)
{
    return Layout(s("IteAcompanhamento"), m)
        .identidade(s("cdIteAcomp"), s("PK_IteAcompanhamento_cdIteAcomp"))
        .coluna(Col::inteiro(s("nrOrcamento"), true))
        .coluna(Col::inteiro(s("cdProduto"), true))
        .referencia(Col::inteiro(s("cdProdAcomp"), true), s("FK_IteAcompanhamento_PRODUTO"), s("PRODUTO"), s("cdProduto"))
        .coluna(Col::inteiro(s("nrQtd")))
        .coluna(Col::real(s("vlValor")))
        .coluna(Col::inteiro(s("cdIteLcto")))
        // the note of a side item; the order window writes it
        .coluna(Col::texto(s("observacao"), 200));
}

// The progress row of an order. It is born with a cascading reference to
// Orcamento that a later step drops again: the shop keeps an order's progress
// after the order is deleted.
Layout andamentoPedido(Motor m, bool comChaveOrcamento)
{
    Layout l(s("AndamentoPedido"), m);
    l.identidade(s("cdAndamentoPedido"), s("PK_AndamentoPedido_cdAndamentoPedido"));
    const Coluna nrOrcamento = Col::inteiro(s("nrOrcamento"));
    if (comChaveOrcamento)
        l.referencia(nrOrcamento, s("FK_AndamentoPedido_Orcamento"), s("Orcamento"), s("nrOrcamento"),
                     s("ON DELETE CASCADE"));
    else
        l.coluna(nrOrcamento);
    return l.coluna(Col::inteiro(s("cdMotoboy")))
        .coluna(Col::texto(s("dsStatus"), 1))
        .coluna(Col::texto(s("hrSaida"), 8))
        .coluna(Col::texto(s("hrChegada"), 8))
        .coluna(Col::dataHora(s("dtDataPedido")))
        .coluna(Col::texto(s("dsEntregaResidencia"), 1));
}

Layout tipoEmbalagem(Motor m)
{
    return Layout(s("tipoEmbalagem"), m)
        .identidade(s("cdTipoEmbalagem"), s("PK_tipoEmbalagem_cdTipoEmbalagem"))
        .coluna(Col::texto(s("dsTipoEmbalagem"), 20))
        .coluna(Col::inteiro(s("qtdAcompanhamentos")));
}

// Restaurant tables: the number is typed by the user, not generated.
Layout mesa(Motor m)
{
    return Layout(s("Mesa"), m)
        .coluna(Col::inteiro(s("cdMesa"), true))
        .coluna(Col::texto(s("dsMesa"), 20))
        .coluna(Col::bit(s("EmUso"), false, s("0")))
        .restricao(s("CONSTRAINT PK_Mesa_cdMesa PRIMARY KEY (cdMesa)"));
}

Layout comanda(Motor m)
{
    return Layout(s("Comanda"), m)
        .coluna(Col::inteiro(s("nrOrcamento"), true))
        .coluna(Col::inteiro(s("nrComanda")))
        .coluna(Col::bit(s("finalizada")))
        .restricao(s("CONSTRAINT PK_Comanda_nrOrcamento PRIMARY KEY (nrOrcamento)"))
        .restricao(s("CONSTRAINT FK_Orcamento_Comanda FOREIGN KEY (nrOrcamento) REFERENCES Orcamento (nrOrcamento) "
                     "ON DELETE CASCADE"));
}

void cria(Db db, const Layout& l) { executa(db, l.criar(l.tabela)); }

// Adds a column unless the table already has it: a step that adds two columns
// must not fail on a table that got one of them elsewhere.
void adiciona(Db db, const QString& tabela, const QString& coluna, const QString& definicao)
{
    if (semColuna(db, tabela, coluna))
        executa(db, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(tabela, definicao));
}
void adiciona(Db db, const QString& tabela, const Coluna& c)
{
    adiciona(db, tabela, c.nome, Ddl::definicao(tabela, c, motor(db)));
}

// The declared length of a text column on PostgreSQL; 0 for unbounded text,
// -1 when the column is not text.
int tamanhoTextoPostgres(Db db, const QString& tabela, const QString& coluna)
{
    Consulta q(db);
    q.sql(QStringLiteral("SELECT data_type, character_maximum_length FROM information_schema.columns "
                         "WHERE table_schema = current_schema() AND lower(table_name) = lower(:t) "
                         "AND lower(column_name) = lower(:c)"))
        .bind(QStringLiteral(":t"), tabela)
        .bind(QStringLiteral(":c"), coluna)
        .exec();
    if (!q.next()) return -1;
    const QString tipo = q.valor(0).toString();
    if (tipo == QLatin1String("text")) return 0;
    if (tipo != QLatin1String("character varying") && tipo != QLatin1String("character")) return -1;
    return q.valor(1).isNull() ? 0 : q.valor(1).toInt();
}

// Widens a text column to the given length, never narrowing it. On SQLite
// only a CHECK holds a text to its width, and the tables these steps widen
// get theirs from the base schema at the wider width already, or none from an
// older program.
void alarga(Db db, const QString& tabela, const QString& coluna, int tamanho)
{
    if (motor(db) == Motor::SQLite) return;
    const int atual = tamanhoTextoPostgres(db, tabela, coluna);
    if (atual <= 0 || atual >= tamanho) return;
    executa(db, QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE VARCHAR(%3)").arg(tabela, coluna).arg(tamanho));
}

// --- Mesa -----------------------------------------------------------------

// The key's columns and its name, as the catalogue holds them.
QStringList chavePrimariaPostgres(Db db, const QString& tabela, QString* nomeRestricao)
{
    Consulta q(db);
    q.sql(QStringLiteral("SELECT tc.constraint_name, k.column_name FROM information_schema.table_constraints tc "
                         "JOIN information_schema.key_column_usage k ON k.constraint_name = tc.constraint_name "
                         "AND k.table_schema = tc.table_schema AND k.table_name = tc.table_name "
                         "WHERE tc.table_schema = current_schema() AND lower(tc.table_name) = lower(:t) "
                         "AND tc.constraint_type = 'PRIMARY KEY' ORDER BY k.ordinal_position"))
        .bind(QStringLiteral(":t"), tabela)
        .exec();
    QStringList colunas;
    while (q.next()) {
        *nomeRestricao = q.valor(0).toString();
        colunas << q.valor(1).toString();
    }
    return colunas;
}

// An older Mesa (no EmUso, perhaps another key or a longer description) is
// brought to the layout with its rows: they are the shop's tables.
void ajustaMesa(Db db)
{
    if (semColuna(db, s("Mesa"), s("cdMesa")))
        throw Erro(QStringLiteral("A tabela Mesa existente não tem a coluna cdMesa e não pode ser atualizada. "
                                  "Ajuste-a e abra o sistema novamente."));
    if (motor(db) == Motor::SQLite) {
        reconstroiSqlite(db, mesa(Motor::SQLite), {{s("emuso"), s("0")}});
        return;
    }
    // On PostgreSQL the table is changed in place, so that references other
    // tables hold to it stay valid.
    adiciona(db, s("Mesa"), Col::bit(s("EmUso"), false, s("0")));  // existing rows get the default
    executa(db, QStringLiteral("UPDATE Mesa SET EmUso = 0 WHERE EmUso IS NULL"));
    if (semColuna(db, s("Mesa"), s("dsMesa"))) {
        adiciona(db, s("Mesa"), Col::texto(s("dsMesa"), 20));
    } else if (tamanhoTextoPostgres(db, s("Mesa"), s("dsMesa")) != 20) {
        // a longer description is cut by nobody: the type only changes when every row fits
        Consulta maior(db);
        maior.sql(QStringLiteral("SELECT COALESCE(MAX(LENGTH(CAST(dsMesa AS VARCHAR))), 0) FROM Mesa"));
        if (maior.execEscalar().toInt() <= 20)
            executa(db, QStringLiteral("ALTER TABLE Mesa ALTER COLUMN dsMesa TYPE VARCHAR(20) "
                                       "USING CAST(dsMesa AS VARCHAR(20))"));
    }
    QString restricao;
    const QStringList chave = chavePrimariaPostgres(db, s("Mesa"), &restricao);
    if (chave.size() != 1 || chave.first().compare(s("cdMesa"), Qt::CaseInsensitive) != 0) {
        if (!chave.isEmpty())
            executa(db, QStringLiteral("ALTER TABLE Mesa DROP CONSTRAINT ") + Ddl::identificadorLido(restricao));
        // the old key's columns become plain ones, as a rebuilt table leaves them
        for (const QString& c : chave)
            if (c.compare(s("cdMesa"), Qt::CaseInsensitive) != 0)
                executa(db, QStringLiteral("ALTER TABLE Mesa ALTER COLUMN %1 DROP NOT NULL").arg(Ddl::identificadorLido(c)));
        executa(db, QStringLiteral("ALTER TABLE Mesa ADD CONSTRAINT PK_Mesa_cdMesa PRIMARY KEY (cdMesa)"));
    }
}

// --- the reference from AndamentoPedido to Orcamento ------------------------

bool temChaveAndamentoOrcamento(Db db)
{
    Consulta q(db);
    if (motor(db) == Motor::SQLite) {
        // SQLite keeps no constraint names; the table's only reference to
        // Orcamento is that one.
        q.sql(QStringLiteral("SELECT * FROM pragma_foreign_key_list(:t)")).bind(QStringLiteral(":t"), s("AndamentoPedido")).exec();
        while (q.next())
            if (q.valor(2).toString().compare(s("Orcamento"), Qt::CaseInsensitive) == 0) return true;
        return false;
    }
    q.sql(QStringLiteral("SELECT 1 FROM pg_constraint c JOIN pg_namespace n ON n.oid = c.connamespace "
                         "WHERE n.nspname = current_schema() AND lower(c.conname) = lower(:c)"))
        .bind(QStringLiteral(":c"), s("FK_AndamentoPedido_Orcamento"))
        .exec();
    return q.next();
}

void removeChaveAndamentoOrcamento(Db db)
{
    if (motor(db) == Motor::SQLite)
        reconstroiSqlite(db, andamentoPedido(Motor::SQLite, false), {});
    else
        executa(db, QStringLiteral("ALTER TABLE AndamentoPedido DROP CONSTRAINT FK_AndamentoPedido_Orcamento"));
}

// --- the steps ----------------------------------------------------------------

Passo seSemTabela(const QString& tabela, std::function<void(Db)> corpo)
{
    return {tabela, [tabela](Db db) { return semTabela(db, tabela); }, std::move(corpo)};
}

Passo seSemColuna(const QString& tabela, const QString& coluna, std::function<void(Db)> corpo)
{
    return {tabela + u'.' + coluna, [tabela, coluna](Db db) { return semColuna(db, tabela, coluna); },
            std::move(corpo)};
}

// A step that only adds the one column its guard looks for.
Passo coluna(const QString& tabela, const Coluna& c)
{
    return seSemColuna(tabela, c.nome, [tabela, c](Db db) { adiciona(db, tabela, c); });
}

// Columns the base schema declares on one of its tables after shops' databases
// were made with it: each missing one is added from that declaration, so its
// type is written once. A database without the table is left to whoever
// makes it.
Passo colunasDaBase(const QString& tabela, const QString& nome, const QStringList& colunas)
{
    auto faltam = [tabela, colunas](Db db) {
        QStringList f;
        if (semTabela(db, tabela)) return f;
        for (const QString& c : colunas)
            if (semColuna(db, tabela, c)) f << c;
        return f;
    };
    return {nome, [faltam](Db db) { return !faltam(db).isEmpty(); },
            [tabela, faltam](Db db) {
                const QVector<Tabela> base = EsquemaBase::tabelas();
                const auto t = std::find_if(base.begin(), base.end(), [&](const Tabela& b) {
                    return b.nome.compare(tabela, Qt::CaseInsensitive) == 0;
                });
                for (const QString& c : faltam(db)) {
                    const Coluna* declarada = t == base.end() ? nullptr : t->coluna(c);
                    if (!declarada) throw std::logic_error("a column the base schema does not declare");
                    adiciona(db, tabela, *declarada);
                }
            }};
}

QVector<Passo> monta()
{
    QVector<Passo> p;
    // 1
    p << seSemTabela(s("BAIRRO"), [](Db db) { cria(db, bairro(motor(db))); });
    // 2
    p << seSemColuna(s("BAIRRO"), s("cdRegiao"), [](Db db) {
        adiciona(db, s("BAIRRO"), s("cdRegiao"),
                 referencia(s("BAIRRO"), Col::inteiro(s("cdRegiao")), s("FK_REGIAO_BAIRRO"), s("REGIAO"), s("CDREGIAO"), {}, motor(db)));
    });
    // 3
    p << seSemColuna(s("ENDERECO"), s("CDBAIRRO"), [](Db db) {
        adiciona(db, s("ENDERECO"), s("CDBAIRRO"),
                 referencia(s("ENDERECO"), Col::inteiro(s("CDBAIRRO")), s("FK_ENDERECO_BAIRRO"), s("BAIRRO"), s("CDBAIRRO"), {}, motor(db)));
        alarga(db, s("ENDERECO"), s("dsComplemento"), 100);
    });
    // 4
    p << seSemTabela(s("IteAcompanhamento"), [](Db db) { cria(db, iteAcompanhamento(motor(db))); });
    // 5
    p << seSemTabela(s("AndamentoPedido"), [](Db db) { cria(db, andamentoPedido(motor(db), true)); });
    // 6
    p << coluna(s("AndamentoPedido"), Col::texto(s("dsEntregaResidencia"), 1));
    // 7
    p << coluna(s("ORCAMENTO"), Col::real(s("vlTaxaEntrega")));
    // 8
    p << seSemTabela(s("tipoEmbalagem"), [](Db db) { cria(db, tipoEmbalagem(motor(db))); });
    // 9
    p << seSemColuna(s("IteOrcamento"), s("cdTipoEmbalagem"), [](Db db) {
        adiciona(db, s("IteOrcamento"), s("cdTipoEmbalagem"),
                 referencia(s("IteOrcamento"), Col::inteiro(s("cdTipoEmbalagem")), s("FK_IteOrcamento_tipoEmbalagem"), s("tipoEmbalagem"),
                            s("cdTipoEmbalagem"), {}, motor(db)));
    });
    // 10
    p << seSemColuna(s("orcamento"), s("nrOrcamentoDia"), [](Db db) {
        adiciona(db, s("orcamento"), Col::inteiro(s("nrOrcamentoDia")));
        alarga(db, s("endereco"), s("nmLogradouro"), 100);
    });
    // 11: the table, or its flag column on an older one
    p << Passo{s("Mesa"), [](Db db) { return semTabela(db, s("Mesa")) || semColuna(db, s("Mesa"), s("EmUso")); },
               [](Db db) {
                   if (semTabela(db, s("Mesa")))
                       cria(db, mesa(motor(db)));
                   else
                       ajustaMesa(db);
               }};
    // 12
    p << seSemColuna(s("Orcamento"), s("cdMesa"), [](Db db) {
        adiciona(db, s("Orcamento"), s("cdMesa"),
                 referencia(s("Orcamento"), Col::inteiro(s("cdMesa")), s("FK_Orcamento_Mesa"), s("Mesa"), s("cdMesa"),
                            s("ON UPDATE CASCADE"), motor(db)));
    });
    // 13
    p << coluna(s("andamentoPedido"), Col::dataHora(s("dtFinalizacao")));
    // 14
    p << Passo{s("FK_AndamentoPedido_Orcamento"), temChaveAndamentoOrcamento, removeChaveAndamentoOrcamento};
    // 15
    p << coluna(s("AndamentoPedido"), Col::dataHora(s("dtUltimaAlteracao")));
    // 16
    p << seSemTabela(s("Comanda"), [](Db db) { cria(db, comanda(motor(db))); });
    // 17 to 22
    p << coluna(s("Orcamento"), Col::bit(s("SolicitouConta")));
    p << coluna(s("IteOrcamento"), Col::texto(s("dsServico"), 150));
    p << coluna(s("IteOrcamento"), Col::texto(s("dsMetragem"), 10));
    p << coluna(s("Orcamento"), Col::moeda(s("vlServico")));
    p << coluna(s("Comanda"), Col::inteiro(s("OrcamentoPrincipal")));
    p << coluna(s("CONFIGURACAO"), Col::bit(s("CobrarServico")));
    // 23
    p << seSemColuna(s("Orcamento"), s("cdGarcom"), [](Db db) {
        adiciona(db, s("Orcamento"), Col::inteiro(s("cdGarcom")));
        adiciona(db, s("iteOrcamento"), Col::inteiro(s("cdGarcom")));
    });
    // 24
    p << coluna(s("IteOrcamento"), Col::bit(s("impresso")));
    // 25
    p << seSemColuna(s("Configuracao"), s("imprimirPedido"), [](Db db) {
        adiciona(db, s("Configuracao"), Col::bit(s("imprimirPedido")));
        adiciona(db, s("Configuracao"), Col::bit(s("perguntarImprimirPedido")));
    });
    // 26
    p << coluna(s("orcamento"), Col::texto(s("dsSolicitante"), 40));
    // The note of a side item, which the order window writes: a side-item
    // table made before it existed gets it here.
    p << coluna(s("IteAcompanhamento"), Col::texto(s("observacao"), 200));
    // The progress rows are read by their order (the delivery and control
    // lists, the tables in use) and the table that the steps create has no
    // index on it.
    p << Passo{s("IX_AndamentoPedido_nrOrcamento"),
               [](Db db) { return !Esquema::indiceExiste(db, s("IX_AndamentoPedido_nrOrcamento")); },
               [](Db db) {
                   executa(db, s("CREATE INDEX IX_AndamentoPedido_nrOrcamento ON AndamentoPedido (nrOrcamento)"));
               }};
    // A table's open order is looked up at every keystroke of the order
    // window's table code, as the highest unsettled order of the table.
    // Only the unsettled orders are indexed: the few a shop has open are
    // found at once, where an index of every order of the table still read
    // its whole history for a free table. A query uses it only with the same
    // condition on dsImpresso (which a database older than the settlement
    // lacks: the index waits for it).
    p << Passo{s("IX_Orcamento_MesaAberta"),
               [](Db db) {
                   return !Esquema::indiceExiste(db, s("IX_Orcamento_MesaAberta"))
                          && !semColuna(db, s("Orcamento"), s("dsImpresso"));
               },
               [](Db db) {
                   executa(db, s("CREATE INDEX IX_Orcamento_MesaAberta ON Orcamento (cdMesa, nrOrcamento) "
                                 "WHERE dsImpresso <> 'S'"));
               }};
    // The fiscal document's columns of a sale line, which the store's stock,
    // sales and tax reports read.
    p << colunasDaBase(s("IteLcto"), s("IteLcto: colunas fiscais"),
                       {s("dsUnidade"), s("dsSituacaoTributaria"), s("dsCFOP"), s("nrAliquotaIcms"),
                        s("nrBaseCalculoIcms"), s("nrAliquotaIpi"), s("vlIpi"), s("vlFrete"), s("vlOutrasDespesas"),
                        s("conv_preco_emb"), s("conv_und"), s("conv_cada_embalagem")});
    // The closing is saved on its operator-and-day key.
    p << resumoCaixaUnico();
    // Every workstation's tables-in-use list reads, every ten seconds, the
    // open orders of the tables in use by table, whose dsImpresso is not
    // "S" or is NULL (which the index of the open orders above leaves out);
    // the joined bill of a table's comandas reads them by table alone.
    p << Passo{s("IX_Orcamento_cdMesa"), [](Db db) { return !Esquema::indiceExiste(db, s("IX_Orcamento_cdMesa")); },
               [](Db db) { executa(db, s("CREATE INDEX IX_Orcamento_cdMesa ON Orcamento (cdMesa, dsImpresso)")); }};
    // The open counter orders are listed every 30 seconds on each
    // workstation among years of settled ones: only the unsettled are
    // indexed, as for the tables' open orders.
    p << Passo{s("IX_Orcamento_BalcaoAberto"),
               [](Db db) {
                   return !Esquema::indiceExiste(db, s("IX_Orcamento_BalcaoAberto"))
                          && !semColuna(db, s("Orcamento"), s("dsImpresso"))
                          && !semColuna(db, s("Orcamento"), s("tipoPedido"));
               },
               [](Db db) {
                   executa(db, s("CREATE INDEX IX_Orcamento_BalcaoAberto ON Orcamento (tipoPedido, nrOrcamento) "
                                 "WHERE dsImpresso <> 'S'"));
               }};
    // The components of composed products, which the product reports read.
    p << Passo{s("viewMontagemProdutos"), ViewMontagemProdutos::falta, ViewMontagemProdutos::cria};
    return p;
}

}  // namespace

namespace {

// SQLite changes references only with no transaction open, and a table
// rebuild must not delete through them: a step runs with them off, as
// SQLite's own procedure for changing a table asks, and the rebuild, the one
// body that moves rows, checks them itself before the step commits. Steps
// that add a table or a column cannot break a reference.
class ChavesDesligadas {
public:
    explicit ChavesDesligadas(Db db) : m_db(db), m_desligadas(motor(db) == Motor::SQLite)
    {
        if (m_desligadas) executa(m_db, QStringLiteral("PRAGMA foreign_keys = OFF"));
    }
    ~ChavesDesligadas()
    {
        try {
            religa();
        } catch (...) {
            // the failure that unwinds is the one to report
        }
    }
    ChavesDesligadas(const ChavesDesligadas&) = delete;
    ChavesDesligadas& operator=(const ChavesDesligadas&) = delete;

    void religa()
    {
        if (!m_desligadas) return;
        m_desligadas = false;
        executa(m_db, QStringLiteral("PRAGMA foreign_keys = ON"));
    }

private:
    QSqlDatabase m_db;
    bool m_desligadas;
};

// Two workstations starting at once run the steps one after the other. On
// SQLite BEGIN IMMEDIATE already does; on PostgreSQL a lock held to the end
// of the step's transaction does.
void travaAtualizacao(Db db)
{
    if (motor(db) == Motor::PostgreSQL)
        Consulta(db).sql(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('AtualizaBanco'), 0)")).execEscalar();
}

// One step whose guard asked for it, in one transaction: a body that fails
// half-way leaves nothing of itself behind, and its guard still asks for it at
// the next start. The guard is asked again inside the transaction, once any
// other workstation's step is over, so the step runs once. Answers whether
// the body ran.
bool executaPasso(Db db, const Passo& passo)
{
    ChavesDesligadas chaves(db);
    Transacao t(db);
    travaAtualizacao(db);
    if (!passo.necessario(db)) return false;
    passo.corpo(db);
    t.commit();
    chaves.religa();
    return true;
}

}  // namespace

// The guards of a run answer from one reading of the catalogue (on a server
// each question is a round trip, and a current database asks dozens). A body
// reads and changes the live schema, so the reading ends before it runs and
// the guards after it read the catalogue again once it committed; a step that
// fails ends the run with the reading already ended, so nothing it undid is
// ever answered from it.
int executaPassos(const QSqlDatabase& db, const QVector<Passo>& lista)
{
    int corpos = 0;
    const bool comRetrato = lista.size() > 1;  // one guard alone asks less than the whole catalogue
    std::optional<Esquema::Retrato> retrato;
    if (comRetrato) retrato.emplace(db);
    for (const Passo& passo : lista) {
        if (!passo.necessario(db)) continue;
        retrato.reset();
        if (executaPasso(db, passo)) ++corpos;
        if (comRetrato) retrato.emplace(db);
    }
    return corpos;
}

const QVector<Passo>& passos()
{
    static const QVector<Passo> lista = monta();
    return lista;
}

const Passo& passoVersao()
{
    // existing rows get 0 (both engines fill an added column's default in)
    static const Passo p = coluna(s("CONFIGURACAO"), Col::real(s("nrVersaoBanco"), false, s("0")));
    return p;
}

int AtualizaEstruturaBanco(const QSqlDatabase& db) { return executaPassos(db, passos()); }

int AtualizaVersaoBanco(const QSqlDatabase& db) { return executaPassos(db, {passoVersao()}); }

QString cortaParaColuna(const QString& tabela, const QString& coluna, const QString& texto)
{
    // a text's width is the same on both engines
    static const std::vector<Layout> layouts = {bairro(Motor::SQLite),  iteAcompanhamento(Motor::SQLite),
                                                andamentoPedido(Motor::SQLite, false), tipoEmbalagem(Motor::SQLite),
                                                mesa(Motor::SQLite),    comanda(Motor::SQLite)};
    for (const Layout& l : layouts) {
        if (l.tabela.compare(tabela, Qt::CaseInsensitive) != 0) continue;
        for (const Layout::Campo& c : l.colunas)
            if (c.largura > 0 && c.nome.compare(coluna, Qt::CaseInsensitive) == 0) return cortaNaLargura(texto, c.largura);
    }
    return ::cortaParaColuna(tabela, coluna, texto);
}

}  // namespace AtualizaBanco
