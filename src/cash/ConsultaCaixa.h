#pragma once
#include "platform/Conexao.h"
#include "platform/ModeloConsulta.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTime>

// What the cash window's query tab reads: the cash entries of a period with
// its filters, the operators who have entries in it, the users and the banks
// of the other tabs' lists. Every value is bound; the statements are made of
// fixed fragments only.
namespace ConsultaCaixa {

// The columns of the entries' query, in the order it selects them: the grid
// shows the first eight in this order, the others stay hidden.
enum Coluna {
    Data,
    Lancamento,   // the document number
    Recibo,       // the receipt number as text
    Descricao,    // the category, titled "Histórico"
    Caixa,        // the payment form, titled "Forma Pag."
    Valor,        // the amount, shown with two decimals and no thousands separator
    Tipo,         // 'C' credit, 'D' debit
    Nome,         // the person, titled "Pessoa"
    Codigo,       // the operator
    Funcionario,  // the operator's name
    VlValor,      // the amount as a number
    CdPessoa,
    CdCaixa,
    Status,
    NumeroColunas
};

// The alias of each column in the query.
QString nomeColuna(Coluna c);

// The category whose rule is its own: sales entries issued as electronic
// invoices, directly or through a card document.
inline const QString kCategoriaNotaFiscal = QStringLiteral("NF-e, NFC-e Venda Direta");

struct Filtros {
    QString operador;        // the operator's code as listed; empty: every operator
    QDate inicio, fim;       // the period, both days included
    // The installation that counts its nights as one period compares the
    // entries' moment from inicio at horaInicial to fim at horaFinal, that
    // whole minute included.
    bool porHora = false;
    QTime horaInicial, horaFinal;
    QString tipo;            // "C", "D", or empty for both
    QString caixaEcf;        // the till number; empty: every till
    int turno = 0;           // 1 to 4; 0 every shift
    QString formaPagamento;  // empty: every payment form
    QString categoria;       // empty: every category
};

// The entries' query for the filters. Entries of status 'Y', entries whose
// operator is not an employee or whose person is missing, and issued 'G'
// documents already turned into another are never listed. The query has no
// ORDER BY: the window orders the rows in memory.
ConsultaPaginada lancamentos(const Filtros& f);

struct Operador {
    int codigo = 0;
    QString nome;
};
// The active users who have entries in the period, by name.
QList<Operador> operadoresDoPeriodo(const QSqlDatabase& db, const QDate& inicio, const QDate& fim);
// The names of every active user, by name.
QStringList usuariosAtivos(const QSqlDatabase& db);
// Each name of the banks that hold at least one account, once, by name.
QStringList bancosComConta(const QSqlDatabase& db);

// The supply tab's operator: the code of the first active user listed under
// that name (by name, then code); 0 when there is none.
int codigoDoUsuario(const QSqlDatabase& db, const QString& nome);
// The bank chosen by its name on the safe-entries tab: the lowest cdBanco of
// that name that holds an account (0 when none), and that bank's account
// numbers, ordered.
int codigoDoBanco(const QSqlDatabase& db, const QString& nome);
QStringList contasDoBanco(const QSqlDatabase& db, int cdBanco);

}  // namespace ConsultaCaixa
