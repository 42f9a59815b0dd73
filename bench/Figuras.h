#pragma once
#include "Medicao.h"
#include "platform/Conexao.h"

#include <QList>
#include <QString>

// Each figure measures one thing an attendant waits for, and its floor: the
// least the machine needs for the same work, measured in the same run.
namespace Figuras {

struct Contexto {
    DescricaoConexao banco;
    QString nomeMotor;
    QString executavel;  // this program, started again for the start-up figure
    int repeticoes = 15;
};

// Start-up to the login window on an upgraded database, against a bare Qt
// Widgets program showing one window and opening the same connection with no
// statement; both are new processes of this program.
Resultado inicio(const Contexto& c);

// Login from Enter in the password field to the enabled frame window,
// against the statements that login ran, replayed raw through the driver,
// plus one password verification.
Resultado login(const Contexto& c);

// The delivery product list the pizza composition fills, against the same
// statements replayed raw.
Resultado listaDelivery(const Contexto& c);
// The person search's phone filter: "3456" typed under Telefone among every
// customer, until the list and its count are shown; against the statements it
// ran, replayed raw.
Resultado buscaTelefone(const Contexto& c);
// The customer search opened on "%" under Nome, until its first rows and the
// count are shown; against the statements it ran, replayed raw.
Resultado buscaClientes(const Contexto& c);

// Saving one line of a table order with the service fee charged, on an
// order of 50 lines: the line, the old fee taken out, the order recalculated
// and the new fee line, in one transaction; its 99th percentile against the
// same statements replayed raw, the runs of both taken in turns.
Resultado servicoMesa(const Contexto& c);
// The customer registration window opened from the menu until its list's
// first rows and their count are shown; against the statements it ran,
// replayed raw.
Resultado cadastroClientesAbertura(const Contexto& c);
// Each letter of a name typed under "Nome" in that window, until the list
// and its count are shown again; against the statements one name's letters
// ran, replayed raw, per letter.
Resultado cadastroClientesDigitacao(const Contexto& c);
// That list's count ("Listados --> N") of the rows of "MARIA", which follows
// the rows when the typing pauses; against its statement replayed raw.
Resultado cadastroClientesContagem(const Contexto& c);

// The product registration window opened until its list's first rows and
// their count are shown; one search of "PIZZA" under "Descrição" there. Each
// against the statements it ran, replayed raw.
Resultado cadastroProdutosAbertura(const Contexto& c);
Resultado cadastroProdutosBusca(const Contexto& c);

// The product search: each letter of "PIZZA" typed under "Descrição"
// until the list and its count are shown again; its 99th percentile against
// an absolute goal and its median against the floor, the statements of each
// letter replayed raw, the runs of both taken in turns.
QList<Resultado> buscaProduto(const Contexto& c);
// The order entry's product search ("*" in the code): each letter of
// "PIZZA" typed under "Código / Descrição" until the list and its count are
// shown again; its 99th percentile against an absolute goal and its median
// against the floor, the statements of each letter replayed raw, the runs
// of both taken in turns.
QList<Resultado> consultaProdutosPedido(const Contexto& c);

// The dispatcher's list refreshed, as every keystroke in one of its filters
// does, over the kPedidosPorDia orders of a day among all of them, until the
// list and its sum are shown; against the statements it ran, replayed raw.
Resultado listaEntregas(const Contexto& c);
// "Pedidos..." in the menu until the order window is shown, on a shop with
// 2,000 products, 300 neighbourhoods, 40 employees, 20 packaging types and
// 10 delivery windows; against the statements it ran, replayed raw.
Resultado janelaPedidos(const Contexto& c);
// The cash window's query of the history's busiest day, and of the whole
// month before it, until the totals and the ordered list are shown; against
// the statements it ran, replayed raw.
Resultado consultaCaixaDia(const Contexto& c);
Resultado consultaCaixaMes(const Contexto& c);
// The closing tab's import of that day for every operator, until both sides,
// the carried balances and the comparison are shown; against its two grouped
// statements replayed raw.
Resultado importacaoFechamento(const Contexto& c);

// Settling a table order of twenty lines paid in cash, by a card in three
// instalments and by a transfer to an account, from the transaction's start
// to its commit, against the same statements replayed raw, the runs of both
// taken in turns. Two rows: the medians, whose ratio has a goal, and the
// 99th percentiles, whose time has one.
QList<Resultado> baixaPedidoMesa(const Contexto& c);

// Leaving the delivery phone field of the order window on a new order, with
// the offer of the last order on: a phone of a customer with orders (the
// fields filled, the last order read and offered), and one of nobody (both
// searches, the fields emptied); against the statements it ran, replayed raw.
Resultado telefoneDeClientePedido(const Contexto& c);
Resultado telefoneDeNinguemPedido(const Contexto& c);
// A table's number typed in the order window, whose open order has 30
// lines and 10 side items, from the change of the code to the filled grid
// and totals: its 99th percentile against an absolute goal and its median
// against the statements it ran replayed raw, the runs of both taken in
// turns.
QList<Resultado> cargaMesa(const Contexto& c);
// The open counter orders' refresh with 20 counter orders open, added to
// the shop's history: its 99th percentile against an absolute goal and its
// median against its statement replayed raw, the runs taken in turns.
QList<Resultado> pedidosBalcao(const Contexto& c);
// The delivery control list's refresh (every five seconds, and at each
// keystroke of its filters) with 400 delivery orders of the day, added to the
// shop's history: its 99th percentile against an absolute goal and its
// median against its statements replayed raw, the runs taken in turns.
QList<Resultado> controleEntregas(const Contexto& c);

// Confirming a delivery order of eight lines of a known customer loaded in
// the order window, from the button to the window cleared for the next order,
// the tickets and the order ticket going to scripts that do nothing, with no
// pause after them; against the same statements replayed raw, the runs of
// both taken in turns. Two rows: the medians, whose ratio has a goal, and the
// 99th percentiles, whose time has one.
QList<Resultado> confirmacaoEntrega(const Contexto& c);
// The same confirmation with the order's lines on the kitchen's ticket, both
// that ticket's and the receipt's scripts taking a second and the shop's
// pause of two seconds after each: from the button to the cleared window,
// which queues both prints and does not wait for them;
// against the same with scripts that do nothing. Two rows: the median and
// the slowest of ten.
QList<Resultado> confirmacaoComImpressoras(const Contexto& c);

// Enter in the quantity of the order window's item fields, on a delivery
// order of 8 lines, until the new line is on the grid and the focus back in
// the code field (the customer's save, the line's transaction and its
// recalculation); the new line taken out again between runs. Two rows, as
// the product search gives: the 99th percentile of 200 against an absolute
// goal, and the median against its floor, the statements of one Enter
// replayed raw, the runs of both taken in turns.
QList<Resultado> linhaPedidoEntrega(const Contexto& c);

// The child processes of the start-up figure. Each prints "pronto" once its
// window is on screen and then ends.
int filhoInicio(int argc, char** argv);
int filhoJanelaNua(int argc, char** argv);
// Reads the connection's text from its standard input.
int filhoConexaoNua(int argc, char** argv);

}  // namespace Figuras
