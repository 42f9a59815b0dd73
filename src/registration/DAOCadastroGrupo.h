#pragma once
#include "platform/Conexao.h"
#include "platform/Moeda.h"

#include <QSqlDatabase>
#include <QString>

class Consulta;
struct ConsultaPaginada;

// A product group as the groups window writes it.
struct GrupoCadastro {
    int codigo = 0;
    QString nome;
    Moeda comissao;        // cash sales, %
    Moeda comissaoPrazo;   // instalments, %
    Moeda comissaoCartao;  // card, %
    bool lote = false;     // lot and expiry asked when a fiscal note is issued
    double fator = 0;
    bool comanda = false;  // listed in the comanda app
    bool app = false;      // sold through the app
};

// The statements of the groups window over Grupo (and the subgroups and
// products that hang on it), on the connection the window saves on. The
// writes open no transaction of their own; a failure raises ErroBanco with
// the database's message. A new group's code is taken by the saving window
// under the table's code lock (TFrmMdCadastro::proximoCodigo).
class TDAOCadastroGrupo {
public:
    enum class Filtro { Todos, Codigo, Grupo };

    // The window's list, columns Codigo, Grupo, Comissao, Prazo, Cartao,
    // dsLote, vlFator, dsAtivoVESKComanda and AtivoApp: every group by name
    // (Todos), the codes that begin with texto in code order (Codigo), the
    // names that begin with texto, ignoring case, by name (Grupo).
    static ConsultaPaginada consulta(Filtro filtro, const QString& texto, Motor motor);
    // The subgroups of a group, columns cdSubGrupo and nmSubGrupo.
    static ConsultaPaginada subgrupos(int cdGrupo);
    // The group report's rows under the list's filter: each group with its
    // subgroups (a group without any once, its subgroup columns null).
    static void relatorio(Consulta& q, Filtro filtro, const QString& texto);

    static void insere(const QSqlDatabase& db, const GrupoCadastro& g);
    static void altera(const QSqlDatabase& db, const GrupoCadastro& g);

    static bool temProduto(const QSqlDatabase& db, int cdGrupo);
    // The group's subgroups, then the group, unless a product is in it:
    // false, with nothing deleted, when one is (checked by the deleting
    // statement itself; the caller's transaction then rolls back).
    static bool exclui(const QSqlDatabase& db, int cdGrupo);

    // Whether a product of the group weighs zero, less or nothing.
    static bool temProdutoSemPeso(const QSqlDatabase& db, int cdGrupo);
    // Retail and wholesale prices of the group's products that weigh more
    // than zero become weight times factor.
    static void aplicaFator(const QSqlDatabase& db, int cdGrupo, double fator);
};
