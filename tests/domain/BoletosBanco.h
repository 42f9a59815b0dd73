/*
 * Base fixture that fills a shop database with rows for boleto tests. SetUp adds the cost kinds,
 * and the helpers then insert accounts, customers, documents and instalments one at a time. A
 * document and its instalments are tied by the same document number, person and status, so a test
 * must pass matching values to lancto and parcela. The remaining helpers read back what the code
 * under test changed.
 */
#pragma once
#include "domain/DOMPessoa.h"
#include "LojaBanco.h"

#include <QDate>
#include <QString>
#include <memory>

// A shop with what the boleto code reads: bank accounts, a customer with
// documents and open instalments, and the receivable cost kind.
class BoletosBanco : public LojaBanco {
protected:
    void SetUp() override
    {
        LojaBanco::SetUp();
        // Stops when the base SetUp skipped or failed, as the inserts below need its database.
        if (IsSkipped() || HasFatalFailure()) return;
        criaBairros();  // the customer loads read it
        // Kind 1 is what lancto uses by default, so this row must exist for those documents to
        // have a cost kind.
        sql("INSERT INTO TpLancto (cdTipo, dsCusto, dsStatus) VALUES (1, 'VENDAS', 'C')");
        sql("INSERT INTO TpLancto (cdTipo, dsCusto, dsStatus) VALUES (2, 'COMPRAS', 'D')");
    }

    // An account that issues boletos without registration unless told.
    void conta(int cdBanco, const QString& conta, const QString& agencia, qint64 nossoNumero = 100,
               bool semRegistro = true, const QString& nome = QStringLiteral("BANCO TESTE"))
    {
        // Only the bound columns vary; the interest, fine, instructions and the rest are the same
        // for every account, and the remittance sequence starts at 0.
        Consulta(db())
            .sql("INSERT INTO Banco (cdBanco, ContaCorrente, nmBanco, cdAgencia, NossoNumero, sequencialRemessa, "
                 "semRegistro, Especie, Carteira, Aceite, vlJuros, vlMulta, Instrucoes, LocalPGT, nmCliente, "
                 "cdCodigoBanco, nrLayoutBoleto, diasBaixa) VALUES (:b, :c, :n, :a, :nn, 0, :s, 'DM', '09', 'N', "
                 "0.033, 2, 'NAO RECEBER APOS 30 DIAS', 'PAGAVEL EM QUALQUER BANCO', 'PIZZARIA TESTE', '999', 0, 30)")
            .bind(":b", cdBanco)
            .bind(":c", conta)
            .bind(":n", nome)
            .bind(":a", agencia)
            .bind(":nn", nossoNumero)
            .bind(":s", semRegistro)
            .exec();
    }
    // Reads the account's current number, so a test can compare it with the starting value, 100 by
    // default. Bank and account number are both needed to pick the row.
    qint64 nossoNumero(int cdBanco, const QString& conta)
    {
        return Consulta(db())
            .sql("SELECT NossoNumero FROM Banco WHERE cdBanco = :b AND ContaCorrente = :c")
            .bind(":b", cdBanco)
            .bind(":c", conta)
            .execEscalar()
            .toLongLong();
    }

    // A customer (C) with a document and a full address.
    std::shared_ptr<TPessoa> cliente(int codigo, const QString& nome, const char* ser = "C")
    {
        // The row is inserted first, then the returned object is filled by hand, not loaded. A
        // later change to one does not reach the other, and every customer made here carries the
        // same CPF.
        pessoa(codigo, nome, ser);
        auto p = std::make_shared<TPessoa>();
        p->codigo = codigo;
        p->nome = nome;
        p->isPessoaFisica = true;
        p->setCPF_CNPJ(QStringLiteral("529.982.247-25"));
        p->endereco = TEndereco(codigo, QStringLiteral("RUA DAS FLORES"), QString(), QStringLiteral("01310-100"),
                                QStringLiteral("CENTRO"), QStringLiteral("SAO PAULO"), 0, QStringLiteral("10"), 0, 0,
                                QStringLiteral("SP"));
        return p;
    }

    // A sale document with one instalment.
    void lancto(const QString& doc, int cdPessoa, const char* status = "E", int cdTipo = 1,
                const QDate& emissao = QDate(2023, 4, 1))
    {
        // Writes the Lancto row alone; each instalment needs its own parcela call. The default
        // issue date is fixed, so results do not depend on the day the tests run.
        Consulta(db())
            .sql("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, cdTipo, dtEmissao, vlAcrescimo) "
                 "VALUES (:d, :p, :s, :t, :e, 0)")
            .bind(":d", doc)
            .bind(":p", cdPessoa)
            .bind(":s", status)
            .bind(":t", cdTipo)
            .bind(":e", emissao)
            .exec();
    }
    // Amounts are decimal text turned into Moeda, which avoids floating-point literals. With the
    // default amortizado nothing has been paid yet, and surcharge and discount are always 0.
    void parcela(const QString& doc, int cdPessoa, int nr, const QString& documento, const QDate& vencimento,
                 const QString& valor, const QString& amortizado = QStringLiteral("0"), const char* status = "E")
    {
        Consulta(db())
            .sql("INSERT INTO Parcela (dsLancamento, cdPessoa, dsStatus, nrParcelas, dsDocumento, vlValor, "
                 "dtVencimento, vlAmortizado, vlAcrescimo, vlDesconto) VALUES (:d, :p, :s, :n, :doc, :v, :venc, :a, 0, 0)")
            .bind(":d", doc)
            .bind(":p", cdPessoa)
            .bind(":s", status)
            .bind(":n", nr)
            .bind(":doc", documento)
            .bind(":v", Moeda::deTexto(valor))
            .bind(":venc", vencimento)
            .bind(":a", Moeda::deTexto(amortizado))
            .exec();
    }
    // Takes a whole query, not a table name, and returns its single value as an integer; conta in
    // this class inserts an account instead.
    int contagem(const QString& texto) { return escalar(texto).toInt(); }
};
