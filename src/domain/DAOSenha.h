#pragma once
#include "platform/ModeloConsulta.h"
#include "schema/CatalogoPermissoes.h"

#include <QMap>
#include <QString>
#include <QVector>
#include <optional>

// One Permissao row as the grid reads and writes it: the item's tag and the
// rights whose columns are not empty (Visualizar included when dsVisualizar
// is not empty).
struct LinhaPermissao {
    int nrTag = 0;
    Direitos direitos;
};

// The key of a user as a list row gives it: the login and the stored form
// of the password, as read, and the employee's person code (none when the
// row holds none).
struct ChaveUsuario {
    QString login;
    QString senha;
    std::optional<int> cdPessoa;
};

// The users (Senha) and their rights (Permissao) on the main connection.
// The Permissao row of one tag that a login reaches with a typed password:
// each right's column as stored, and the user's person code.
struct PermissaoDaTag {
    std::optional<int> cdPessoa;
    QMap<Direito, QString> valores;
    QString valor(Direito d) const { return valores.value(d); }
};

// Nothing here opens a transaction: the caller's save or deletion holds one.
// A typed password is only ever compared with a stored one by verificaSenha,
// never in SQL. Failures raise ErroBanco with the database's message.
class TDAOSenha {
public:
    // Every user by login: Nome (the login), Senha (the stored password)
    // and Codigo (the person code).
    static ConsultaPaginada consultaUsuarios();
    // Whether a login is taken, compared as the shop's database compares
    // names (ignoring case), so "maria" and "MARIA" cannot both log in.
    static bool loginExiste(const QString& login);
    // Whether the user `login` (exactly) has a stored password that `digitada` is.
    static bool senhaDoUsuario(const QString& login, const QString& digitada);
    // The same, counting only a user who holds at least one Permissao row
    // under his login.
    static bool senhaDoUsuarioComPermissoes(const QString& login, const QString& digitada);

    // The self-service change's user: the Senha row of a login compared as
    // the database compares names, whose stored password `digitada` is and
    // which has at least one Permissao row under its login. Its stored login
    // spelling, stored password and person code; none when nothing matches.
    static std::optional<ChaveUsuario> usuarioComPermissoes(const QString& login, const QString& digitada);
    // The user's own change: the Senha row of the key's stored login and
    // stored password takes novaArmazenada, and every Permissao row of the
    // login under the old value follows it, so the user keeps his items.
    // False when not exactly that one row holds the old value any more
    // (another workstation changed it meanwhile): the caller rolls back.
    static bool trocaPropriaSenha(const ChaveUsuario& chave, const QString& novaArmazenada);

    // The rows of tag nrTag kept under a login (compared as the database
    // compares names) and a stored password that `digitada` is, in the
    // order read; none when there is none. A supervisor's or an
    // authorisation check applies its own rule to them.
    static QVector<PermissaoDaTag> permissoesDaTag(const QString& login, const QString& digitada, int nrTag);

    // The rows of a user's key (login and stored password), as stored.
    static QVector<LinhaPermissao> permissoes(const QString& login, const QString& senha);
    // One row per entry under the key; the view right is always written.
    static void inserePermissoes(const QString& login, const QString& senha, const QVector<LinhaPermissao>& linhas);
    static void excluiPermissoes(const QString& login, const QString& senha);

    static void insereUsuario(std::optional<int> cdPessoa, const QString& login, const QString& senha);
    // Rewrites the stored password of the key's Senha row in place (its
    // other columns, the skin among them, stay). Raises Erro when no row
    // of that login and person code is left.
    static void alteraSenha(const ChaveUsuario& chave, const QString& novaSenha);
    // The key's Senha row and its Permissao rows. Raises Erro when no Senha
    // row of that login and person code is left.
    static void excluiUsuario(const ChaveUsuario& chave);
    // Every login of the employee cdPessoa, each with its Permissao rows,
    // as excluiUsuario deletes one; a login whose name upper-cased is
    // `poupado` upper-cased stays (the user logged in, deactivating his own
    // employee). Answers how many logins went.
    static int excluiUsuariosDoFuncionario(int cdPessoa, const QString& poupado);
};
