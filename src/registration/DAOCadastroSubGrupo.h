#pragma once
#include "platform/Conexao.h"
#include "registration/ExclusaoSemUso.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>

class Consulta;
struct ConsultaPaginada;

// A product subgroup as the subgroups window writes it.
struct SubGrupoCadastro {
    int codigo = 0;
    QString nome;
    int grupo = 0;
    double comissao = 0;
    bool comanda = false;  // listed in the comanda app
    bool app = false;      // sold through the app
};

// The statements of the subgroups window over SubGrupo, on the connection
// the window saves on. The writes open no transaction of their own; a
// failure raises ErroBanco with the database's message. A new subgroup's
// code (unique over the whole table) is taken by the saving window under the
// table's code lock (TFrmMdCadastro::proximoCodigo).
class TDAOCadastroSubGrupo {
public:
    enum class Filtro { Todos, SubGrupo, Grupo };

    // The window's list, columns Cod_Grupo, Grupo, Cod_Sub_Grupo, Sub_Grupo,
    // Comissao, dsAtivoVESKComanda and AtivoApp, the subgroups whose group
    // exists: all by group name (Todos), those whose name begins with texto
    // by subgroup name (SubGrupo), those whose group's name begins with texto
    // by group name (Grupo); names compared ignoring case.
    static ConsultaPaginada consulta(Filtro filtro, const QString& texto, Motor motor);
    // Every group, name and code, by name.
    static QList<QPair<QString, int>> grupos(const QSqlDatabase& db);
    // Every subgroup whose group exists, by group name and subgroup name:
    // cdSubGrupo, nmSubGrupo, nmGrupo, cdGrupo.
    static void relatorio(Consulta& q);

    static bool grupoExiste(const QSqlDatabase& db, int cdGrupo);
    static void insere(const QSqlDatabase& db, const SubGrupoCadastro& s);
    // Saves the subgroup; when it moved from grupoAntigo (not 0) to another
    // group, its products of the old group move with it.
    static void altera(const QSqlDatabase& db, const SubGrupoCadastro& s, int grupoAntigo);

    static bool temProduto(const QSqlDatabase& db, int cdSubGrupo);
    // The subgroup goes unless a product carries it (EmUso), checked by the
    // deleting statement itself.
    static ExclusaoSemUso exclui(const QSqlDatabase& db, int cdSubGrupo);
};
