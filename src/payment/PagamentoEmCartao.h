#pragma once
#include "payment/Cartao.h"
#include "platform/Moeda.h"

#include <QList>
#include <QSqlDatabase>

// The card part of a sale's payment. Its amount is always the sum of its
// cards, so it is read, never set: cards come and go only through the
// operations below, each of which moves the card and its amount together.
class TPagamentoEmCartao {
public:
    // The card lookups and the terminal's transaction counter run on this connection.
    explicit TPagamentoEmCartao(const QSqlDatabase& conexao) : m_conexao(conexao) {}

    Moeda valor() const;
    // In the order they were added.
    const QList<TCartao>& cartoes() const { return m_cartoes; }

    void adicionarCartao(const TCartao& cartao);
    // Removes the card at that place of the list, telling no terminal: for
    // cards typed in. A place outside the list removes nothing.
    void cancelarCartao(int indice);
    void limpar() { m_cartoes.clear(); }
    // A new due date for one instalment of one card, the amounts untouched.
    // A place outside the lists changes nothing.
    void alterarVencimento(int indiceCartao, int indiceParcela, const QDate& vencimento);

private:
    ConexaoPagamento m_conexao;
    QList<TCartao> m_cartoes;
};
