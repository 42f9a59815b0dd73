#pragma once
#include "fixtures/OutraEstacao.h"

#include <QDate>
#include <QString>
#include <optional>

// A workstation of the shop in a process of its own: this test program
// started again on the disabled test that serves it, with its own data
// module, its own frame window and order windows, the workstation's clock
// and the server's stopped on the shop's day. It is asked one line at a time
// (see EstacaoDaLoja.cpp for the requests) and answers "OK ..." with the
// message boxes the request showed, joined by " || ", each line break
// written "\n"; "OK PARADO" when a stop was asked and reached, after which it
// waits to be killed.
class EstacaoDaLoja {
public:
    EstacaoDaLoja(const DescricaoConexao& banco, const QDate& dia, int usuario = 1);

    bool pronta() const { return m_pronta; }
    // The answer to a request, or "(sem resposta)" when none came in time.
    QString pede(const QString& pedido, int ms = 60000);
    void envia(const QString& pedido) { m_estacao.pede(pedido); }
    QString resposta(int ms = 60000);
    void mata() { m_estacao.mata(); }

private:
    OutraEstacao m_estacao;
    bool m_pronta = false;
};
