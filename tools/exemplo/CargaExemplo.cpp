/*
 * Fills a new shop's database with example data from a folder of tab-separated files. The user
 * file is read and its passwords hashed first; then a single transaction takes its locks, checks
 * that the shop is still empty and writes everything. The order of the writes matters: reference
 * rows and configuration, then the tables in file-name order, then users, the consumer customer
 * and finally the customers, who look up neighbourhoods that must already be there. An error at
 * any step is thrown before the commit is reached.
 */
#include "CargaExemplo.h"

#include "ArquivoExemplo.h"
#include "core/Senhas.h"
#include "domain/DOMCliente.h"
#include "domain/NEGEndereco.h"
#include "domain/NEGPessoa.h"
#include "platform/Consulta.h"
#include "platform/Dialeto.h"
#include "platform/Erros.h"
#include "platform/Esquema.h"
#include "platform/Tabela.h"
#include "platform/Transacao.h"
#include "schema/CatalogoPermissoes.h"

#include <QDir>
#include <QFileInfo>

#ifndef VESK_PASTA_EXEMPLO
#define VESK_PASTA_EXEMPLO ""
#endif

namespace {

// The two leading spaces are part of the name. recusa and gravaConsumidor compare it exactly, so a
// row with other spacing would count as a registered person and block the load.
const QString kConsumidor = QStringLiteral("  CONSUMIDOR");
const QString kAracaju = QStringLiteral("2800308");

QVariant valorOuNulo(const QString& celula)
{
    // An empty cell becomes a typed null, so the column receives NULL and not an empty text. These
    // files therefore have no way to store an empty text.
    return celula.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(celula);
}

// A table's name and its columns as the catalogue writes them: the files
// choose among them, their own text never reaches the statement.
QString nomeNoCatalogo(const QStringList& nomes, const QString& pedido, const QString& arquivo)
{
    // The request is lowercased before the search, so `nomes` must hold lower-case names. A file
    // may then write the name in any case.
    const QString minusculo = pedido.toLower();
    if (!nomes.contains(minusculo))
        throw Erro(QStringLiteral("O arquivo \"%1\" do exemplo cita \"%2\", que não existe no banco de dados.")
                       .arg(arquivo, pedido));
    return Ddl::identificador(minusculo);
}

// PostgreSQL hands out identities from a sequence that rows written with
// their own codes leave behind; the next row typed in then takes the code
// after the highest one.
void realinhaIdentidades(const QSqlDatabase& db, const QString& tabela, const QStringList& colunas)
{
    if (Conexoes::motor(db) != Motor::PostgreSQL) return;
    for (const QString& coluna : colunas) {
        const QVariant sequencia = Consulta(db)
                                       .sql(QStringLiteral("SELECT pg_get_serial_sequence(:t, :c)"))
                                       .bind(QStringLiteral(":t"), tabela)
                                       .bind(QStringLiteral(":c"), coluna)
                                       .execEscalar();
        // The function gives null for a column that has no sequence, which is the case for
        // ordinary columns.
        if (sequencia.isNull() || sequencia.toString().isEmpty()) continue;
        // Table and column names cannot be bound as parameters, so they are put into the text; the
        // caller has already checked them against the catalogue. With a highest code of 12 the
        // next identity is 13. On an empty table MAX is null and setval then changes nothing.
        Consulta(db)
            .sql(QStringLiteral("SELECT setval(:s, (SELECT MAX(%1) FROM %2))").arg(coluna, tabela))
            .bind(QStringLiteral(":s"), sequencia.toString())
            .execEscalar();
    }
}

void gravaTabela(const QSqlDatabase& db, const QString& arquivo)
{
    // "NN-Tabela.tsv"
    const QString pedida = QFileInfo(arquivo).completeBaseName().section(u'-', 1);
    // For a file named "03-Bairro.tsv" the text after the first hyphen, without the extension, is
    // "Bairro". A name with no hyphen gives an empty text, which this lookup refuses.
    const QString tabela = nomeNoCatalogo(Esquema::tabelas(db), pedida, arquivo);
    const ArquivoExemplo a = ArquivoExemplo::le(arquivo, true);
    const QStringList existentes = Esquema::colunas(db, pedida);
    QStringList colunas, parametros;
    for (int i = 0; i < a.cabecalho.size(); ++i) {
        colunas << nomeNoCatalogo(existentes, a.cabecalho[i], arquivo);
        // Parameters are named by position: a header of two columns gives VALUES (:v0, :v1), and
        // the same index picks the cell when a row is bound.
        parametros << QStringLiteral(":v%1").arg(i);
    }
    const QString insercao =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(tabela, colunas.join(QStringLiteral(", ")), parametros.join(QStringLiteral(", ")));
    for (const QStringList& linha : a.linhas) {
        Consulta q(db);
        q.sql(insercao);
        // value(i) gives an empty string past the end of a short row, so the columns missing there
        // are written as NULL.
        for (int i = 0; i < parametros.size(); ++i) q.bind(parametros[i], valorOuNulo(linha.value(i)));
        q.exec();
    }
    QStringList minusculas;
    for (const QString& c : a.cabecalho) minusculas << c.toLower();
    // Has to follow the inserts, because it reads the highest code in the table. The names passed
    // here went through nomeNoCatalogo above.
    realinhaIdentidades(db, pedida.toLower(), minusculas);
}

void gravaConfiguracao(const QSqlDatabase& db, const QString& arquivo)
{
    const ArquivoExemplo a = ArquivoExemplo::le(arquivo, false);
    const QStringList existentes = Esquema::colunas(db, QStringLiteral("Configuracao"));
    for (const QStringList& linha : a.linhas) {
        // A column to be cleared still needs its tab: the name, a tab and nothing more makes two
        // cells, and the empty one is stored as NULL.
        if (linha.size() != 2)
            throw Erro(QStringLiteral("O arquivo \"%1\" do exemplo deve ter uma coluna e seu valor por linha.")
                           .arg(arquivo));
        // There is no WHERE and no insert: the value goes to every row of Configuracao, and
        // nothing is stored when the table is empty.
        Consulta(db)
            .sql(QStringLiteral("UPDATE Configuracao SET %1 = :v").arg(nomeNoCatalogo(existentes, linha[0], arquivo)))
            .bind(QStringLiteral(":v"), valorOuNulo(linha[1]))
            .exec();
    }
}

// What order entry needs whether or not the new-shop step seeded it: the
// state and municipality of the store, region 1, the counters row.
void gravaReferencias(const QSqlDatabase& db)
{
    // Each insert in this function selects its row only when it is absent, so rows that a new shop
    // already has are left as they are. The state goes before the municipality that refers to it.
    executa(db, QStringLiteral("INSERT INTO Estado (dsUf) SELECT 'SE' WHERE NOT EXISTS "
                               "(SELECT 1 FROM Estado WHERE dsUf = 'SE')"));
    Consulta(db)
        .sql(QStringLiteral("INSERT INTO Municipio (CDMUNICIPIO, DSMUNICIPIO, DSUF) SELECT :cd, 'Aracaju', 'SE' "
                            "WHERE NOT EXISTS (SELECT 1 FROM Municipio WHERE CDMUNICIPIO = :cd2)"))
        .bind(QStringLiteral(":cd"), kAracaju)
        .bind(QStringLiteral(":cd2"), kAracaju)
        .exec();
    executa(db, QStringLiteral("INSERT INTO Regiao (cdRegiao, dsRegiao) SELECT 1, 'REGIAO 1' WHERE NOT EXISTS "
                               "(SELECT 1 FROM Regiao WHERE cdRegiao = 1)"));
    executa(db, QStringLiteral("INSERT INTO Sequencial (cdCodigo) SELECT 1 WHERE NOT EXISTS "
                               "(SELECT 1 FROM Sequencial WHERE cdCodigo = 1)"));
}

TEndereco enderecoEmAracaju(const QString& logradouro, const QString& numero, const QString& complemento,
                            const QString& bairro, const QString& cep)
{
    // The person's code and the neighbourhood's code are not set here; gravaCliente fills them in
    // once the customer has been saved.
    TEndereco e;
    e.nmLogradouro = logradouro;
    e.nrNumero = numero;
    e.dsComplemento = complemento;
    e.dsBairro = bairro;
    e.dsCep = cep;
    e.dsCidade = QStringLiteral("ARACAJU");
    e.dsUF = QStringLiteral("SE");
    e.cdMunicipio = kAracaju.toInt();
    return e;
}

// Columns of clientes.tsv.
enum ColunaCliente { CcNome, CcTipo, CcDocumento, CcDdd, CcTelefone, CcLogradouro, CcNumero, CcComplemento, CcBairro,
                     CcCep, CcEntregaLogradouro, CcEntregaNumero, CcEntregaBairro, CcColunas };

void gravaCliente(const QSqlDatabase& db, const QStringList& c)
{
    TCliente cliente;
    cliente.nome = c[CcNome];
    // Anything other than "J", an empty cell included, makes a natural person.
    cliente.isPessoaFisica = c[CcTipo] != u"J";
    cliente.ativo = true;
    cliente.setCPF_CNPJ(c[CcDocumento]);
    if (cliente.isPessoaFisica)
        cliente.pessoaFisicaJuridica.dsCPF = c[CcDocumento];
    else
        cliente.pessoaFisicaJuridica.CGC = c[CcDocumento];
    if (!cliente.isPessoaFisica) cliente.razaoSocial = cliente.nome;
    // The neighbourhood decides whether there is a main address at all: a row with a street but no
    // neighbourhood is saved without one.
    if (!c[CcBairro].isEmpty())
        cliente.endereco = enderecoEmAracaju(c[CcLogradouro], c[CcNumero], c[CcComplemento], c[CcBairro], c[CcCep]);
    QList<TTelefone> telefones;
    // An area code without a phone number is ignored.
    if (!c[CcTelefone].isEmpty()) telefones << TTelefone{c[CcTelefone], QStringLiteral("RESIDENCIAL"), c[CcDdd]};
    cliente.setTelefones(telefones);
    // The region comes from the neighbourhood's row, so the tables must be loaded before the
    // customers. With no match, or a null region, the customer's region is left unset.
    const QVariant regiao = Consulta(db)
                                .sql(QStringLiteral("SELECT CDREGIAO FROM BAIRRO WHERE DSBAIRRO = :b"))
                                .bind(QStringLiteral(":b"), c[CcBairro])
                                .execEscalar();
    if (regiao.isValid() && !regiao.isNull()) cliente.regiao = TRegiao{QString(), regiao.toInt()};
    TNEGPEssoa::SalvarPessoa(cliente, 0);
    // The save keeps the neighbourhood's name only; order entry finds the
    // fee by its code, which the address change writes.
    if (cliente.endereco) {
        TEndereco principal = *cliente.endereco;
        // The customer's code is read only after SalvarPessoa has run.
        principal.cdPessoa = cliente.codigo;
        principal.cdBairro = TNEGEndereco::GetCdBairro(principal.dsBairro);
        TNEGEndereco::AlteraEnderecoPrincipal(principal);
    }
    // Independent of the main address: a row may have either, both or neither. Complement and
    // postal code have no column for the delivery address and go in empty.
    if (!c[CcEntregaBairro].isEmpty()) {
        TEndereco entrega = enderecoEmAracaju(c[CcEntregaLogradouro], c[CcEntregaNumero], QString(),
                                              c[CcEntregaBairro], QString());
        entrega.cdPessoa = cliente.codigo;
        entrega.nomePessoa = cliente.nome;
        entrega.cdBairro = TNEGEndereco::GetCdBairro(entrega.dsBairro);
        TNEGEndereco::SalvaEnderecoEntrega(entrega, true);
    }
}

void gravaClientes(const QSqlDatabase& db, const QString& arquivo)
{
    const ArquivoExemplo a = ArquivoExemplo::le(arquivo, false);
    for (QStringList linha : a.linhas) {
        // Longer rows are refused and shorter ones padded to the 13 columns, so gravaCliente can
        // index any column without a check. A row with just a name and a type gets eleven empty
        // cells.
        if (linha.size() > CcColunas)
            throw Erro(QStringLiteral("O arquivo \"%1\" do exemplo tem uma linha com colunas demais.").arg(arquivo));
        while (linha.size() < CcColunas) linha << QString();
        gravaCliente(db, linha);
    }
}

// The consumer customer both order lookups find ("%  CONSUMIDOR%" and
// "% CONSUMIDOR%"), written when the shop has none.
void gravaConsumidor(const QSqlDatabase& db)
{
    const QVariant existe = Consulta(db)
                                .sql(QStringLiteral("SELECT COUNT(*) FROM Pessoa WHERE Ser = 'C' AND nmPessoa = :n"))
                                .bind(QStringLiteral(":n"), kConsumidor)
                                .execEscalar();
    // A consumer already in the shop is kept. recusa leaves that same row out of its count, so it
    // does not stop the load.
    if (existe.toInt() > 0) return;
    TCliente consumidor;
    consumidor.nome = kConsumidor;
    consumidor.isPessoaFisica = true;
    consumidor.ativo = true;
    consumidor.setTelefones({});
    TNEGPEssoa::SalvarPessoa(consumidor, 0);
}

// Columns of usuarios.tsv.
enum ColunaUsuario { CuLogin, CuPessoa, CuNome, CuCargo, CuDireitos, CuColunas };

void gravaUsuario(const QSqlDatabase& db, const QStringList& u, const QString& hash)
{
    // The person goes in first, with the code given in the file, because the employee and login
    // rows below carry that same code.
    Consulta(db)
        .sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, dsAtivo, Ser, Existir) "
                            "VALUES (:c, :n, 'S', 'U', 'F')"))
        .bind(QStringLiteral(":c"), u[CuPessoa].toInt())
        .bind(QStringLiteral(":n"), u[CuNome])
        .exec();
    Consulta(db)
        .sql(QStringLiteral("INSERT INTO Funcionario (cdPessoa, cdCargo, nmFuncionario) VALUES (:c, :g, :n)"))
        .bind(QStringLiteral(":c"), u[CuPessoa].toInt())
        .bind(QStringLiteral(":g"), u[CuCargo].toInt())
        .bind(QStringLiteral(":n"), u[CuNome])
        .exec();
    Consulta(db)
        .sql(QStringLiteral("INSERT INTO Senha (dsNome, cdPessoa, dsSenha) VALUES (:n, :c, :s)"))
        .bind(QStringLiteral(":n"), u[CuLogin])
        .bind(QStringLiteral(":c"), u[CuPessoa].toInt())
        .bind(QStringLiteral(":s"), hash)
        .exec();
    // Rights are items separated by spaces, each a tag, a colon and letters: "12:AB" writes one
    // Permissao row with nrTag 12 and marks the rights that the letters A and B stand for.
    for (const QString& item : u[CuDireitos].split(u' ', Qt::SkipEmptyParts)) {
        const Direitos direitos = direitosDeLetras(item.section(u':', 1));
        QStringList colunas{QStringLiteral("dsNome"), QStringLiteral("dsSenha"), QStringLiteral("nrTag")};
        QStringList valores{QStringLiteral(":n"), QStringLiteral(":s"), QStringLiteral(":t")};
        for (const InfoDireito& d : direitosPermissao()) {
            // A right that is not granted is left out of the column list, so its column takes the
            // table's default. The column names come from the program's own list, not from the
            // file.
            if (!direitos.testFlag(d.direito)) continue;
            colunas << d.coluna;
            valores << QStringLiteral("'X'");
        }
        Consulta(db)
            .sql(QStringLiteral("INSERT INTO Permissao (%1) VALUES (%2)")
                     .arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))))
            .bind(QStringLiteral(":n"), u[CuLogin])
            .bind(QStringLiteral(":s"), hash)
            .bind(QStringLiteral(":t"), item.section(u':', 0, 0).toInt())
            .exec();
    }
}

}  // namespace

namespace CargaExemplo {

QString pastaPadrao() { return QStringLiteral(VESK_PASTA_EXEMPLO); }

QString recusa(const QSqlDatabase& db)
{
    // An empty result means the load may go on; otherwise the text is the reason to show. This
    // only reads, so it can be asked beforehand, but the answer holds only under the locks that
    // carrega takes.
    const int pedidos = Consulta(db).sql(QStringLiteral("SELECT COUNT(*) FROM Orcamento")).execEscalar().toInt();
    const int pessoas = Consulta(db)
                            .sql(QStringLiteral("SELECT COUNT(*) FROM Pessoa WHERE NOT (Ser = 'C' AND nmPessoa = :n)"))
                            .bind(QStringLiteral(":n"), kConsumidor)
                            .execEscalar()
                            .toInt();
    if (pedidos == 0 && pessoas == 0) return QString();
    return QStringLiteral("O exemplo só é carregado numa loja nova: este banco de dados já tem pedidos ou pessoas "
                          "cadastradas. Nada foi gravado.");
}

void carrega(const QSqlDatabase& db, const QString& pasta, const SenhasUsuarios& senhas)
{
    if (senhas.atendente.isEmpty() || senhas.caixa.isEmpty())
        throw Erro(QStringLiteral("Digite as senhas dos usuários ATENDENTE e CAIXA."));
    const QDir dir(pasta);
    const ArquivoExemplo usuarios = ArquivoExemplo::le(dir.filePath(QStringLiteral("usuarios.tsv")), false);
    // hashed before the write lock is taken: it is the slow part
    QStringList hashes;
    // Each pass either adds one hash or throws, so hashes[i] belongs to usuarios.linhas[i] when
    // the users are written below.
    for (const QStringList& u : usuarios.linhas) {
        if (u.size() != CuColunas)
            throw Erro(QStringLiteral("O arquivo \"usuarios.tsv\" do exemplo deve ter %1 colunas por linha.")
                           .arg(CuColunas));
        if (u[CuLogin] == u"ATENDENTE")
            hashes << geraHashSenha(senhas.atendente);
        else if (u[CuLogin] == u"CAIXA")
            hashes << geraHashSenha(senhas.caixa);
        else
            throw Erro(QStringLiteral("O exemplo não tem senha para o usuário \"%1\".").arg(u[CuLogin]));
    }

    // All the writes happen between here and the commit at the end, so an exception on the way
    // leaves them uncommitted.
    Transacao t(db);
    // Another workstation registering a person or taking an order number
    // finishes first; the check below then sees what it wrote.
    Dialeto::travaTabela(db, QStringLiteral("Pessoa"));
    // Run for its row lock; the number it selects is not used. If the counters row does not exist
    // yet there is nothing to lock, and gravaReferencias creates it later.
    Consulta sequencial(db);
    sequencial
        .sql(QStringLiteral("SELECT nrPedidos FROM Sequencial WHERE cdCodigo = 1") + sequencial.dialeto().travaLinhas())
        .exec();
    // Must come after both locks and before the first write; checked earlier, it could miss a
    // person or order that was still being saved.
    if (const QString motivo = recusa(db); !motivo.isEmpty()) throw Erro(motivo);
    gravaReferencias(db);
    gravaConfiguracao(db, dir.filePath(QStringLiteral("configuracao.tsv")));
    const QDir tabelas(dir.filePath(QStringLiteral("tabelas")));
    // Sorted by name, so the number at the front of each file sets the load order, and a table
    // that others refer to needs a lower one. The order is that of text: "10-" comes before "2-",
    // so the numbers need equal width.
    const QStringList arquivos = tabelas.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name);
    if (arquivos.isEmpty()) throw Erro(QStringLiteral("A pasta \"%1\" do exemplo está vazia.").arg(tabelas.path()));
    for (const QString& a : arquivos) gravaTabela(db, tabelas.filePath(a));
    for (int i = 0; i < usuarios.linhas.size(); ++i) gravaUsuario(db, usuarios.linhas[i], hashes[i]);
    gravaConsumidor(db);
    // Last, because each customer looks up the region and code of a neighbourhood by name.
    gravaClientes(db, dir.filePath(QStringLiteral("clientes.tsv")));
    t.commit();
}

}  // namespace CargaExemplo
