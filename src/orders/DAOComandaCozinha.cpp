/*
 * Assembles the plain values that the kitchen and bar tickets print of one order, and sets the
 * printed mark on its lines. getPedido reads the header, then the lines, and only then indexes the
 * finished line list by line number, so that the ingredient and side-item readers can attach their
 * rows to the right line. That index holds raw pointers into the list, which fixes the order of
 * the calls: no line may be added once it exists. The marking methods run separately and share
 * only the table with the reading.
 */
#include "orders/DAOComandaCozinha.h"

#include "core/DataModulo.h"
#include "platform/Consulta.h"

#include <QHash>

namespace {

// The customer and the address are left joins: a customer code that names no
// person (the consumer customer's code 1 when none is registered) or a
// customer without an address row must still get the kitchen its ticket.
void leCabecalhoComanda(int nrOrcamento, TPedidoComanda& p)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral(
              "SELECT O.tipoPedido, O.cdMesa, C.nrComanda, P.nmPessoa, E.dsBairro, M.dsMemo "
              "FROM Orcamento O "
              "LEFT JOIN Comanda C ON C.nrOrcamento = O.nrOrcamento "
              "LEFT JOIN Pessoa P ON P.cdPessoa = O.cdCliente "
              "LEFT JOIN Endereco E ON E.cdPessoa = O.cdCliente AND E.cdEndereco = O.cdCliente "
              "LEFT JOIN MemoOrcamento M ON M.nrOrcamento = O.nrOrcamento "
              "WHERE O.nrOrcamento = :nrOrcamento"))
        .bind(QStringLiteral(":nrOrcamento"), nrOrcamento)
        .exec();
    // With no row p keeps its empty defaults. getPedido is not told of it and goes on to read the
    // lines.
    if (!q.next()) return;
    // A NULL number reads as "0" from PostgreSQL's driver: the missing
    // table or comanda must stay empty.
    const auto textoOuVazio = [&q](const char* coluna) {
        const QString c = QLatin1String(coluna);
        return q.nulo(c) ? QString() : q.texto(c);
    };
    p.tipoPedido = textoOuVazio("tipoPedido");
    p.cdMesa = textoOuVazio("cdMesa");
    p.nrComanda = textoOuVazio("nrComanda");
    p.nmCliente = textoOuVazio("nmPessoa");
    p.dsBairro = textoOuVazio("dsBairro");
    p.dsMemo = textoOuVazio("dsMemo");
}

void leLinhasComanda(int nrOrcamento, TPedidoComanda& p)
{
    // The state is not filtered here: cancelled lines come too, with their dsSituacao, and whoever
    // prints must decide what to do with them. The product is a left join so that a line outlives
    // its product row.
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral(
              "SELECT I.cdIteLcto, I.cdProduto, I.nrQtd, I.vlPreco, I.observacao, I.dsSituacao, I.impresso, "
              "P.nmProduto, P.impressoraComanda "
              "FROM IteOrcamento I LEFT JOIN Produto P ON P.cdProduto = I.cdProduto "
              "WHERE I.nrOrcamento = :nrOrcamento ORDER BY I.cdIteLcto"))
        .bind(QStringLiteral(":nrOrcamento"), nrOrcamento)
        .exec();
    // The item holds the order number as text, so it is converted once for all the lines.
    const QString nr = QString::number(nrOrcamento);
    while (q.next()) {
        TLinhaComanda l;
        l.item.nrOrcamento = nr;
        l.item.cdIteLcto = q.inteiro(QStringLiteral("cdIteLcto"));
        l.item.cdProduto = q.inteiro(QStringLiteral("cdProduto"));
        l.item.nrQtd = q.real(QStringLiteral("nrQtd"));
        l.item.vlPreco = q.moeda(QStringLiteral("vlPreco"));
        l.item.observacao = q.texto(QStringLiteral("observacao"));
        l.item.dsSituacao = q.texto(QStringLiteral("dsSituacao"));
        l.item.impresso = q.bit(QStringLiteral("impresso"));
        l.nmProduto = q.texto(QStringLiteral("nmProduto"));
        // NULL leaves the optional empty, which is not the same as a blank setting: " B " is kept
        // as "B", while a column of blanks only gives an optional holding an empty string.
        if (!q.nulo(QStringLiteral("impressoraComanda")))
            l.impressora = q.texto(QStringLiteral("impressoraComanda")).trimmed();
        p.linhas << l;
    }
}

void leIngredientesComanda(int nrOrcamento, QHash<int, TLinhaComanda*>& porNumero)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral(
              "SELECT S.cdIteLcto, G.cdCodigo, G.nmNome, I.dsIngrediente "
              "FROM IngredientesSelecionados S "
              "JOIN Ingrediente I ON I.cdIngrediente = S.cdIngrediente "
              "JOIN GrupoIngrediente G ON G.cdCodigo = I.cdCodigo "
              "WHERE S.nrOrcamento = :nrOrcamento ORDER BY S.cdIteLcto, G.cdCodigo, I.cdIngrediente"))
        .bind(QStringLiteral(":nrOrcamento"), nrOrcamento)
        .exec();
    while (q.next()) {
        TLinhaComanda* l = porNumero.value(q.inteiro(QStringLiteral("cdIteLcto")));
        // A row whose line number is not in the index has no line to go to and is skipped.
        if (!l) continue;
        const int grupo = q.inteiro(QStringLiteral("cdCodigo"));
        // The rows come sorted by line and then by group, so a group is opened only when its code
        // differs from the last one of this line. Rows of groups 2, 2 and 5 make two entries, the
        // first with two ingredients. Without that ORDER BY the same group could be opened twice.
        if (l->grupos.isEmpty() || l->grupos.last().cdCodigo != grupo)
            l->grupos << TGrupoIngredientesComanda{grupo, q.texto(QStringLiteral("nmNome")), {}};
        l->grupos.last().ingredientes << q.texto(QStringLiteral("dsIngrediente"));
    }
}

void leAcompanhamentosComanda(int nrOrcamento, QHash<int, TLinhaComanda*>& porNumero)
{
    Consulta q(DModulo->Conexao);
    // The inner join leaves out a side item whose product row is gone; the order of cdIteAcomp
    // within a line is the order the ticket gets.
    q.sql(QStringLiteral(
              "SELECT A.cdIteLcto, A.cdProduto, A.cdProdAcomp, A.nrQtd, A.observacao, P.nmProduto "
              "FROM IteAcompanhamento A JOIN Produto P ON P.cdProduto = A.cdProdAcomp "
              "WHERE A.nrOrcamento = :nrOrcamento ORDER BY A.cdIteLcto, A.cdIteAcomp"))
        .bind(QStringLiteral(":nrOrcamento"), nrOrcamento)
        .exec();
    while (q.next()) {
        TLinhaComanda* l = porNumero.value(q.inteiro(QStringLiteral("cdIteLcto")));
        if (!l) continue;
        TAcompanhamentoComanda a;
        // The order and line numbers are copied from the line already read, while cdProduto and
        // cdProdAcomp come from the side item's own row.
        a.acompanhamento.nrOrcamento = l->item.nrOrcamento;
        a.acompanhamento.cdIteLcto = l->item.cdIteLcto;
        a.acompanhamento.cdProduto = q.inteiro(QStringLiteral("cdProduto"));
        a.acompanhamento.cdProdAcomp = q.inteiro(QStringLiteral("cdProdAcomp"));
        a.acompanhamento.nrQtd = q.real(QStringLiteral("nrQtd"));
        a.acompanhamento.observacao = q.texto(QStringLiteral("observacao"));
        a.nmProduto = q.texto(QStringLiteral("nmProduto"));
        l->acompanhamentos << a;
    }
}

}  // namespace

TPedidoComanda TDAOComandaCozinha::getPedido(int nrOrcamento)
{
    TPedidoComanda p;
    leCabecalhoComanda(nrOrcamento, p);
    leLinhasComanda(nrOrcamento, p);
    // Without lines there is nothing to attach to, so the other two statements are spared.
    if (p.linhas.isEmpty()) return p;
    QHash<int, TLinhaComanda*> porNumero;
    // The pointers aim at the elements inside p.linhas. They hold because the readers below only
    // fill those elements and never add to, remove from or copy the list.
    for (TLinhaComanda& l : p.linhas) porNumero.insert(l.item.cdIteLcto, &l);
    leIngredientesComanda(nrOrcamento, porNumero);
    leAcompanhamentosComanda(nrOrcamento, porNumero);
    return p;
}

void TDAOComandaCozinha::marcaImpressas(int nrOrcamento, const QList<int>& linhas)
{
    // An empty list would produce "IN ()", which PostgreSQL rejects as a syntax error.
    if (linhas.isEmpty()) return;
    QStringList marcadores;
    for (int i = 0; i < linhas.size(); ++i) marcadores << QStringLiteral(":l%1").arg(i);
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("UPDATE IteOrcamento SET impresso = 1 WHERE nrOrcamento = :nrOrcamento AND cdIteLcto IN (%1)")
              .arg(marcadores.join(QStringLiteral(", "))))
        .bind(QStringLiteral(":nrOrcamento"), nrOrcamento);
    for (int i = 0; i < linhas.size(); ++i) q.bind(marcadores[i], linhas[i]);
    q.exec();
}

void TDAOComandaCozinha::marcaTodasImpressas(int nrOrcamento)
{
    // No condition on dsSituacao, so cancelled lines are marked as well.
    Consulta(DModulo->Conexao)
        .sql(QStringLiteral("UPDATE IteOrcamento SET impresso = 1 WHERE nrOrcamento = :nrOrcamento"))
        .bind(QStringLiteral(":nrOrcamento"), nrOrcamento)
        .exec();
}
