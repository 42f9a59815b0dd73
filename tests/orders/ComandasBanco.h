/*
 * Lets a test fill an order row by row, have it printed and compare the outcome. Lines,
 * ingredients and accompaniments are tied to their order by its number. The outcome is read in two
 * places: naoImpressas asks the database which lines are still unprinted, and textos collects what
 * reached the printers, to be compared with the text comandaImpressa builds. The fixed clock and
 * decimals keep that text the same on each run.
 */
#pragma once
#include "PedidosBanco.h"
#include "core/ConfiguracaoSnapshot.h"
#include "fixtures/ImpressorasTeste.h"
#include "fixtures/PastaPrograma.h"
#include "fixtures/Respostas.h"
#include "platform/CodePage1252.h"

#include <QStringList>

// A shop's database with order rows written straight in, the shop's four
// printers in the program's folder and the workstation's clock stopped at
// 05/04/2025 20:15:30. Quantities print without decimals, prices with two.
class ComandasBanco : public PedidosBanco {
protected:
    void SetUp() override
    {
        PedidosBanco::SetUp();
        // Returning from the base SetUp does not tell whether it skipped or failed, so this is
        // checked before anything is built on it.
        if (IsSkipped() || HasFatalFailure()) return;
        impressoras.instalaTodas();
        relogioDaEstacaoEm(QDateTime(QDate(2025, 4, 5), QTime(20, 15, 30)));
        // These settings are globals shared by the tests of one process. The decimals are set
        // after the clearing, so that it cannot undo them.
        LimpaConfiguracaoSnapshot();
        gCasasQtd = 0;
        gCasasPreco = 2;
    }
    void TearDown() override
    {
        LimpaConfiguracaoSnapshot();
        PedidosBanco::TearDown();
    }

    // The printer is a QVariant so that a test can also store NULL for it.
    void produto(int cd, const QString& nome, const QVariant& impressora)
    {
        Consulta(db())
            .sql("INSERT INTO Produto (cdProduto, nmProduto, impressoraComanda) VALUES (:c, :n, :i)")
            .bind(":c", cd)
            .bind(":n", nome)
            .bind(":i", impressora)
            .exec();
    }
    void cliente(int cd, const QString& nome)
    {
        Consulta(db())
            .sql("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser) VALUES (:c, :n, 'C')")
            .bind(":c", cd)
            .bind(":n", nome)
            .exec();
    }
    // The person's code also serves as the address code, so this helper suits one address for each
    // person.
    void endereco(int cdPessoa, const QString& bairro)
    {
        Consulta(db())
            .sql("INSERT INTO Endereco (cdPessoa, cdEndereco, dsBairro) VALUES (:c, :c, :b)")
            .bind(":c", cdPessoa)
            .bind(":b", bairro)
            .exec();
    }
    void mesa(int cd)
    {
        Consulta(db()).sql("INSERT INTO Mesa (cdMesa, dsMesa, EmUso) VALUES (:m, 'MESA', 1)").bind(":m", cd).exec();
    }
    // tipo "M", "B" or "D"; a table number needs its Mesa row first.
    void pedido(int nr, const char* tipo, int cdCliente, const QVariant& cdMesa = {})
    {
        // Without a table, a null of type int is bound instead of an untyped QVariant, so the
        // driver knows the parameter's type.
        Consulta(db())
            .sql("INSERT INTO Orcamento (nrOrcamento, tipoPedido, cdCliente, cdMesa, dsFlag) "
                 "VALUES (:n, :t, :c, :m, 'C')")
            .bind(":n", nr)
            .bind(":t", tipo)
            .bind(":c", cdCliente)
            .bind(":m", cdMesa.isNull() ? QVariant(QMetaType::fromType<int>()) : cdMesa)
            .exec();
    }
    void comanda(int nr, int nrComanda)
    {
        Consulta(db())
            .sql("INSERT INTO Comanda (nrOrcamento, nrComanda, finalizada) VALUES (:n, :c, 0)")
            .bind(":n", nr)
            .bind(":c", nrComanda)
            .exec();
    }
    void memo(int nr, const QString& texto)
    {
        Consulta(db())
            .sql("INSERT INTO MemoOrcamento (nrOrcamento, dsMemo) VALUES (:n, :m)")
            .bind(":n", nr)
            .bind(":m", texto)
            .exec();
    }
    // A test names only the fields it cares about. A null observacao is stored as NULL but an
    // empty one as an empty text. A null situacao or impresso is stored as NULL too.
    struct Linha {
        int item = 0;
        int produto = 0;
        double qtd = 1;
        const char* preco = "0";  // net unit price
        QString observacao;
        const char* situacao = nullptr;  // "C" cancelled
        QVariant impresso;               // NULL, 0 or 1
    };
    // An invalid connection, the default, stands for the fixture's own. Passing another one writes
    // the line as a second workstation would.
    void linha(int nr, const Linha& l, const QSqlDatabase& banco = {})
    {
        const QVariant textoNulo(QMetaType::fromType<QString>());
        // The single value :v fills both vlPreco and vlDesconto, so a line priced "8,00" holds
        // 8,00 in each column.
        Consulta(banco.isValid() ? banco : db())
            .sql("INSERT INTO IteOrcamento (nrOrcamento, cdIteLcto, cdProduto, nrQtd, vlPreco, vlDesconto, observacao, "
                 "dsSituacao, impresso) VALUES (:n, :i, :p, :q, :v, :v, :o, :s, :m)")
            .bind(":n", nr)
            .bind(":i", l.item)
            .bind(":p", l.produto)
            .bind(":q", l.qtd)
            .bind(":v", Moeda::deTexto(QString::fromLatin1(l.preco)))
            .bind(":o", l.observacao.isNull() ? textoNulo : QVariant(l.observacao))
            .bind(":s", l.situacao ? QVariant(QString::fromLatin1(l.situacao)) : textoNulo)
            .bind(":m", l.impresso.isNull() ? QVariant(QMetaType::fromType<int>()) : l.impresso)
            .exec();
    }
    void ingredienteEscolhido(int nr, int item, int produto, int cdIngrediente)
    {
        Consulta(db())
            .sql("INSERT INTO IngredientesSelecionados (nrOrcamento, cdIteLcto, cdProduto, cdIngrediente) "
                 "VALUES (:n, :i, :p, :g)")
            .bind(":n", nr)
            .bind(":i", item)
            .bind(":p", produto)
            .bind(":g", cdIngrediente)
            .exec();
    }
    // nr, item and produto name the line this belongs to. Unlike in linha, observacao is bound as
    // it comes, with no typed null in its place.
    void acompanhamento(int nr, int item, int produto, int prodAcomp, int qtd, const QString& observacao)
    {
        Consulta(db())
            .sql("INSERT INTO IteAcompanhamento (nrOrcamento, cdIteLcto, cdProduto, cdProdAcomp, nrQtd, observacao) "
                 "VALUES (:n, :i, :p, :a, :q, :o)")
            .bind(":n", nr)
            .bind(":i", item)
            .bind(":p", produto)
            .bind(":a", prodAcomp)
            .bind(":q", qtd)
            .bind(":o", observacao)
            .exec();
    }
    // The configuration row, with prices on the kitchen tickets or without.
    void precosNaComanda(bool mostra)
    {
        // Deleting first leaves exactly one row, whether or not one was there. Columns not named
        // in the insert go back to the table's defaults. Only the table changes: the configuration
        // globals are not reloaded here.
        sql(QStringLiteral("DELETE FROM Configuracao"));
        Consulta(db())
            .sql("INSERT INTO Configuracao (cdConfiguracao, ExibirPrecoTotalComandaCozinha) VALUES (1, :m)")
            .bind(":m", mostra)
            .exec();
    }
    // The order's line numbers not printed yet, by number.
    QList<int> naoImpressas(int nr)
    {
        Consulta q(db());
        q.sql("SELECT cdIteLcto FROM IteOrcamento WHERE nrOrcamento = :n AND (impresso IS NULL OR impresso = 0) "
              "ORDER BY cdIteLcto")
            .bind(":n", nr)
            .exec();
        QList<int> r;
        while (q.next()) r << q.valor(0).toInt();
        return r;
    }
    // The tickets printed so far, as their scripts found them, once there
    // are at least `esperadas`.
    QStringList textos(int esperadas = 0)
    {
        // The script's name goes before each text, so a comparison also shows which route a ticket
        // took. The bytes are decoded from code page 1252, where an accented letter is one byte,
        // to compare them with ordinary strings.
        QStringList r;
        for (const auto& i : impressoras.impressoes(esperadas))
            r << i.script + QStringLiteral(": ") + CodePage1252::decodifica(i.bytes);
        return r;
    }
    // A ticket's text as its script finds it: the lines, the paper feed, the
    // cut command and the route's line break.
    static QString comandaImpressa(const QString& script, const QStringList& linhas)
    {
        // The first of the five line breaks ends the last line and the other four feed the paper.
        // The escape \x1b stops before the m because m is not a hexadecimal digit; a digit or a
        // letter from a to f there would be read as part of it.
        return script + QStringLiteral(": ") + linhas.join(QStringLiteral("\r\n"))
            + QStringLiteral("\r\n\r\n\r\n\r\n\r\n\x1bm\r\n");
    }

    // Must stay above impressoras, which is built from it. Members are built in this order and
    // destroyed in reverse, so the folder outlives the printers that use it.
    PastaPrograma pasta;
    ImpressorasTeste impressoras{pasta};
    RespostasMensagem mensagens;
};
