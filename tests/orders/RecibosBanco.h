#pragma once
#include "ComandasBanco.h"
#include "domain/PagamentoPedido.h"
#include "orders/ImprimePedidoCliente.h"

// A shop whose customers get receipts: the store's configuration row (no
// delivery date shown, service product 900), the store named "PIZZARIA SÃO
// JOÃO", the attendant 3, four products, and the workstation's clock at
// 05/04/2025 21:35:00 while the server's stands at another day.
class RecibosBanco : public ComandasBanco {
protected:
    static constexpr int kPizza = 10;
    static constexpr int kRefrigerante = 11;
    static constexpr int kBorda = 13;
    static constexpr int kServico = 900;
    static constexpr int kAtendente = 3;

    void SetUp() override
    {
        ComandasBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        relogioDaEstacaoEm(QDateTime(QDate(2025, 4, 5), QTime(21, 35)));
        relogioEm(QDateTime(QDate(2026, 1, 10), QTime(8, 0)));
        gNmEmpresa = QStringLiteral("PIZZARIA SÃO JOÃO");
        loja(false);
        cliente(kAtendente, QStringLiteral("JOSÉ ATENDENTE"));
        produto(kPizza, QStringLiteral("PIZZA CALABRESA"), "C");
        produto(kRefrigerante, QStringLiteral("REFRIGERANTE 2L"), "B");
        produto(kBorda, QStringLiteral("BORDA RECHEADA"), "N");
        produto(kServico, QStringLiteral("TAXA DE SERVICO"), "N");
    }

    // A line as the order window writes it: an active line's state is empty
    // text (a NULL state leaves the order's totals).
    void linha(int nr, Linha l, const QSqlDatabase& banco = {})
    {
        if (!l.situacao) l.situacao = "";
        ComandasBanco::linha(nr, l, banco);
    }

    void loja(bool agendaEntrega)
    {
        sql(QStringLiteral("DELETE FROM Configuracao"));
        Consulta(db())
            .sql("INSERT INTO Configuracao (cdConfiguracao, dsEndereco, dsNumero, dsBairro, dsCidade, dsUf, dsCGC, "
                 "dsTelefone, dsMenPromocional, AgendaEntregaDelivery, cdServico) VALUES (1, 'RUA DAS FLORES', '120', "
                 "'CENTRO', 'ARACAJU', 'SE', '12345678000195', '7932110000', 'VOLTE SEMPRE & OBRIGADO', :a, 900)")
            .bind(":a", agendaEntrega)
            .exec();
    }
    // A person ("F", with a CPF) or a company (any other letter, with a CNPJ).
    void documento(int cdPessoa, const char* existir, const QString& numero)
    {
        Consulta(db())
            .sql("UPDATE Pessoa SET Existir = :e WHERE cdPessoa = :c")
            .bind(":e", existir)
            .bind(":c", cdPessoa)
            .exec();
        Consulta(db())
            .sql(QString::fromLatin1(existir) == u"F" ? "INSERT INTO P_Fisica (cdPessoa, dsCpf) VALUES (:c, :d)"
                                                       : "INSERT INTO P_Juridica (cdPessoa, CGC) VALUES (:c, :d)")
            .bind(":c", cdPessoa)
            .bind(":d", numero)
            .exec();
    }
    void enderecoPrincipal(int cdPessoa, const QString& rua, const QString& complemento)
    {
        Consulta(db())
            .sql("INSERT INTO Endereco (cdPessoa, cdEndereco, nmLogradouro, nrNumero, dsComplemento, dsBairro, dsCep) "
                 "VALUES (:c, :c, :r, '45', :p, 'Centro', '49000000')")
            .bind(":c", cdPessoa)
            .bind(":r", rua)
            .bind(":p", complemento)
            .exec();
    }
    void telefone(int cdTelefone, int cdPessoa, const QString& numero)
    {
        Consulta(db())
            .sql("INSERT INTO Telefone (CdTelefone, cdPessoa, nmTelefone) VALUES (:t, :c, :n)")
            .bind(":t", cdTelefone)
            .bind(":c", cdPessoa)
            .bind(":n", numero)
            .exec();
    }
    // One column of the order's header; the columns are this test's literals.
    void orcamento(int nr, const char* coluna, const QVariant& valor)
    {
        Consulta(db())
            .sql(QStringLiteral("UPDATE Orcamento SET %1 = :v WHERE nrOrcamento = :n").arg(QLatin1String(coluna)))
            .bind(":v", valor)
            .bind(":n", nr)
            .exec();
    }
    void orcamentoValor(int nr, const char* coluna, const char* dinheiro)
    {
        Consulta(db())
            .sql(QStringLiteral("UPDATE Orcamento SET %1 = :v WHERE nrOrcamento = :n").arg(QLatin1String(coluna)))
            .bind(":v", Moeda::deTexto(QString::fromLatin1(dinheiro)))
            .bind(":n", nr)
            .exec();
    }
    // The order's progress row: opened at `aberto`, "S" carried home or "N".
    void andamento(int nr, const QDateTime& aberto, const char* residencia)
    {
        Consulta(db())
            .sql("INSERT INTO AndamentoPedido (nrOrcamento, dsStatus, dtDataPedido, dsEntregaResidencia) "
                 "VALUES (:n, 'A', :d, :r)")
            .bind(":n", nr)
            .bind(":d", aberto)
            .bind(":r", residencia)
            .exec();
    }
    // A confirmed order of that kind entered by the attendant, opened at
    // 20:10:05 and carried home or not, announcing cash; delivery fee 5,00,
    // total 42,00, change for 50,00.
    void pedidoCompleto(int nr, const char* tipo, int cdCliente, const char* residencia)
    {
        pedido(nr, tipo, cdCliente);
        orcamento(nr, "cdPessoa", kAtendente);
        orcamento(nr, "nrOrcamentoDia", 7);
        orcamento(nr, "tipoEndereco", 0);
        orcamento(nr, "quitado", 0);
        orcamento(nr, "formaPgto", QStringLiteral("DI"));
        orcamentoValor(nr, "vlTaxaEntrega", "5");
        orcamentoValor(nr, "vlValor", "42");
        orcamentoValor(nr, "trocoPara", "50");
        andamento(nr, QDateTime(QDate(2025, 4, 5), QTime(20, 10, 5)), residencia);
    }

    QString recibo(const QString& nrOrcamento, const QString& nrComanda = {},
                   const TPagamentoPedido* pagamento = nullptr)
    {
        QString texto = QStringLiteral("(não escrito)");
        ImprimePedidoCliente(nrOrcamento, nrComanda, pagamento, texto);
        return texto;
    }
    // The receipt's lines, the cut command left on the last one.
    QStringList linhas(const QString& nrOrcamento, const QString& nrComanda = {},
                       const TPagamentoPedido* pagamento = nullptr)
    {
        return recibo(nrOrcamento, nrComanda, pagamento).split(QStringLiteral("\r\n"));
    }
    // The lines between two lines of the receipt, both left out; empty when
    // either is missing.
    static QStringList entre(const QStringList& l, const QString& de, const QString& ate)
    {
        const qsizetype a = l.indexOf(de);
        const qsizetype b = a < 0 ? -1 : l.indexOf(ate, a + 1);
        return b < 0 ? QStringList() : l.mid(a + 1, b - a - 1);
    }
    // The lines that start with `inicio`.
    static QStringList comecandoPor(const QStringList& l, const QString& inicio)
    {
        QStringList r;
        for (const QString& s : l)
            if (s.startsWith(inicio)) r << s;
        return r;
    }
};
