#pragma once
#include "platform/Moeda.h"

#include <QDate>
#include <QString>

// Small questions about the calendar, the store and its products that
// windows of every subsystem ask. The database routines run on
// DModulo->Conexao; the server's date and time come from RelogioServidor.

// One of the fixed national holidays (the year does not matter; movable
// holidays such as Carnival are not covered).
bool EhFeriadoFixo(const QDate& data);

// "domingo", "segunda", "terca", "quarta", "quinta", "sexta", "sabado".
QString DiaDaSemanaExtenso(const QDate& data);

// The store's name from the configuration row ("" without one).
QString PegaNomeEmpresa();

// The operator's cash shift of the day (data as "dd/MM/yyyy"): the highest
// shift the operator opened that day (an opening without a number counts
// below every number; "" when only such openings), "1" when none. Never
// raises: a failed read gives "".
QString TurnoAtualOperador(const QString& operador, const QString& data);

// Switches promotion prices by the given day: promotions whose period holds
// it go on; expired ones go off with their period and prices cleared. Its own
// transaction (a savepoint when the caller holds one); a failure changes
// nothing and is not reported.
void AtivaPromocoesPorData(const QDate& data);

// The cost of a product manufactured from its formula, for the installations
// that keep it so (customer identifier "MIRTALE", composition kind 1; the
// identifier is gFlagEmpresa unless given); 0 otherwise,
// and then nothing is read or written. When the recomputed cost differs from
// the ingredients' cost, the product's purchase price becomes it, rounded to
// two decimals, the previous price going to vlCompra_antes (a failed write is
// rolled back and not reported). Returns the cost with four decimals. A yield
// of zero for a unit other than "UND" raises Erro.
Moeda RecalculaCustoProdutoFabricado(const QString& cdProduto, const QString& unidade, int tipoComposicao,
                                     double qtdFabricada, double qtdRendimento, double precoCompraAtual,
                                     const QString& flagEmpresa);
Moeda RecalculaCustoProdutoFabricado(const QString& cdProduto, const QString& unidade, int tipoComposicao,
                                     double qtdFabricada, double qtdRendimento, double precoCompraAtual);

// Does the person have an electronic or consumer invoice (models 55 and 65)
// in the server's current month: issued by the store (by issue date) or
// received (by entry date)?
bool PossuiNotaFiscalNoMes(int cdPessoa);

// The person's name, "" when there is no such person.
QString BuscaNomePessoa(int cdPessoa);

// Whether the product's unit lets quantities have decimals (the negation of
// Unidade.fracionado); a product that does not exist gives true, an empty
// code false without asking the database.
bool UnidadeNaoFracionada(const QString& cdProduto);
