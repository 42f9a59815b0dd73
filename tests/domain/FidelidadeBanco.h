/*
 * Writes loyalty rows with plain SQL, past the domain classes, so a test knows exactly what the
 * code it calls will read. A sale is spread over venda, caixa and item, which must be given the
 * same document, customer and status to belong together; vendaSimples does this for the first two.
 * Prizes follow the same pattern: tipoPremio, then premio with that type, then uso with that
 * prize. SetUp fixes the clocks at agora, and tests place their dates relative to it or to hoje().
 */
#pragma once
#include "ProdutosBanco.h"

#include "domain/NEGCliente.h"

#include <QDateTime>
#include <QVariant>

// A shop database with what the loyalty programme reads, written directly:
// factors, customers enrolled or not, sale documents with their cash-desk
// entries and lines, products excluded from loyalty, prize types, prizes and
// uses of points. The workstation's clock stands at the moment agora.
class FidelidadeBanco : public ProdutosBanco {
protected:
    // A skip or fatal failure inside the base SetUp only leaves that function, so it has to be
    // asked about here before anything else is written.
    void SetUp() override
    {
        ProdutosBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        aliquota("T1", 18);
        relogioDaEstacaoEm(agora);
        relogioEm(agora);
    }

    // An invalid QVariant, for parameters that take NULL but have no default, such as cdProduto in
    // premio.
    static QVariant semValor() { return {}; }

    // Amounts arrive as text, here and in the other helpers, so a literal such as "0.1" doesn't
    // pass through a binary double on its way to Moeda.
    void fator(int id, const char* vlFator, int dias)
    {
        Consulta(db())
            .sql("INSERT INTO Fator (idFator, dsFator, vlFator, diasExpiracao) VALUES (:i, 'FATOR', :v, :d)")
            .bind(":i", id)
            .bind(":v", Moeda::deTexto(QString::fromLatin1(vlFator)))
            .bind(":d", dias)
            .exec();
    }
    // A natural-person customer with its Cliente row; a null factor or an
    // invalid date writes NULL.
    void cliente(int cd, const QString& nome, const QString& cpf, const QVariant& idFator = {},
                 const QDate& fidelizacao = {})
    {
        // The person and the CPF go in before the Cliente row, all three under the same code.
        pessoa(cd, nome, "C", "F");
        fisica(cd, cpf);
        Consulta q(db());
        q.sql("INSERT INTO Cliente (cdPessoa, idFator, dtFidelizacao) VALUES (:c, :f, :d)")
            .bind(":c", cd)
            .bind(":f", nuloInt(idFator));
        // The choice between a date and NULL breaks the chain of binds, which is why the query is
        // a named variable here.
        fidelizacao.isValid() ? q.bind(":d", fidelizacao) : q.bindNulo(":d");
        q.exec();
    }
    // Reads the customer back through the domain code; the caller owns the result.
    std::unique_ptr<TCliente> carrega(int cd) { return TNEGCliente::getCliente(cd, false); }

    // A sale document of the customer at that moment (its issue day the same).
    void venda(const QString& doc, int cd, const QDateTime& momento, const QString& status = "F",
               const QVariant& cancelado = {})
    {
        // Both dtEmissao and dtDataHora come from momento, so the day and the full time of a
        // document can't disagree.
        Consulta(db())
            .sql("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dtEmissao, dtDataHora, dsCancelado) "
                 "VALUES (:d, :c, :s, :e, :m, :x)")
            .bind(":d", doc)
            .bind(":c", cd)
            .bind(":s", status)
            .bind(":e", momento.date())
            .bind(":m", momento)
            .bind(":x", nuloTexto(cancelado))
            .exec();
    }
    // Nothing compares the entries with the lines of item. A test that needs them to agree must
    // see to it: one line of 2 at "10.00" goes with an entry of "20.00".
    void caixa(const QString& doc, int cd, const char* valor, const QString& extenso = "Dinheiro",
               const QString& status = "F", const QString& dsCaixa = "Venda de Produtos")
    {
        Consulta(db())
            .sql("INSERT INTO Caixa (dsLancamento, cdPessoa, dsStatus, vlValor, dsExtenso, dsCaixa) "
                 "VALUES (:d, :c, :s, :v, :x, :k)")
            .bind(":d", doc)
            .bind(":c", cd)
            .bind(":s", status)
            .bind(":v", Moeda::deTexto(QString::fromLatin1(valor)))
            .bind(":x", extenso)
            .bind(":k", dsCaixa)
            .exec();
    }
    // Stores the unit price and the quantity; the line's total is not written anywhere.
    void item(const QString& doc, int cd, int cdProduto, const char* unitario, double qtd, const QString& status = "F")
    {
        Consulta(db())
            .sql("INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, cdProduto, vlUnitario, nrQtd) "
                 "VALUES (:d, :c, :s, :p, :u, :q)")
            .bind(":d", doc)
            .bind(":c", cd)
            .bind(":s", status)
            .bind(":p", cdProduto)
            .bind(":u", Moeda::deTexto(QString::fromLatin1(unitario)))
            .bind(":q", qtd)
            .exec();
    }
    // A sale of one cash entry on that day at noon.
    void vendaSimples(const QString& doc, int cd, const QDate& dia, const char* valor)
    {
        // Noon is far from either midnight, and on hoje() it is two hours before agora, so the
        // sale already lies in the past. No product lines are written.
        venda(doc, cd, QDateTime(dia, QTime(12, 0)));
        caixa(doc, cd, valor);
    }
    // The product is inserted first, since the flag is set by an UPDATE that would change nothing
    // without the row. It is stored as 1 or 0.
    void produtoFidelidade(int cd, const QString& nome, const QString& preco, bool excluido)
    {
        NovoProduto p;
        p.cd = cd;
        p.nome = nome;
        p.preco = preco;
        novoProduto(p);
        Consulta(db())
            .sql("UPDATE Produto SET ExcluirProdutoFidelidade = :e WHERE cdProduto = :c")
            .bind(":e", excluido ? 1 : 0)
            .bind(":c", cd)
            .exec();
    }

    // The id given here is what premio takes as tipo.
    void tipoPremio(int id, const QString& ds)
    {
        Consulta(db()).sql("INSERT INTO TipoValorPremio (idTipo, dsTipo) VALUES (:i, :d)").bind(":i", id).bind(":d", ds).exec();
    }
    // A prize with its own code (the tests that insert prizes this way save
    // none through the facade).
    void premio(int id, int tipo, const QString& ds, int pontos, const QVariant& cdProduto, const char* valor,
                const QDate& inicio, const QDate& fim)
    {
        // cdProduto may be null for a prize that is no product; inicio and fim are written as
        // given, with no check of their order.
        Consulta(db())
            .sql("INSERT INTO Premio (IDPREMIO, IDTIPO, DSPREMIO, NRPONTOS, CDPRODUTO, VLVALOR, DTINICIO, DTFINAL) "
                 "VALUES (:i, :t, :d, :n, :p, :v, :a, :b)")
            .bind(":i", id)
            .bind(":t", tipo)
            .bind(":d", ds)
            .bind(":n", pontos)
            .bind(":p", nuloInt(cdProduto))
            .bind(":v", Moeda::deTexto(QString::fromLatin1(valor)))
            .bind(":a", inicio)
            .bind(":b", fim)
            .exec();
    }
    // The row carries no number of points: it names the prize, and the points stand in that
    // prize's NRPONTOS.
    void uso(int idPremio, int cd, const QString& doc, const QDateTime& quando, const QString& status = "F")
    {
        Consulta(db())
            .sql("INSERT INTO UsoPontos (idPremio, cdPessoa, dsLancamento, dsStatus, dtUso) VALUES (:p, :c, :d, :s, :u)")
            .bind(":p", idPremio)
            .bind(":c", cd)
            .bind(":d", doc)
            .bind(":s", status)
            .bind(":u", quando)
            .exec();
    }
    // A table name can't be a bound parameter, so it is joined to the text; pass only names
    // written in the test.
    int conta(const QString& tabela)
    {
        return escalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt();
    }

    // Initialised with the object, so it already has its value when SetUp hands it to the clocks.
    QDateTime agora{QDate(2025, 4, 10), QTime(14, 0)};
    QDate hoje() const { return agora.date(); }
};
