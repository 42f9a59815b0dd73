/*
 * Reads and writes the users in Senha and their rights in Permissao, two tables tied by login and,
 * where rights are read or written, by the stored password as well. A typed password stays out of
 * the SQL: queries pick candidate rows by login and verificaSenha then judges the stored values.
 * The columns of the rights come from direitosPermissao(), so selects, inserts and read loops
 * follow one list. Changes that span both tables take several statements, and only the caller's
 * transaction makes them succeed or fail together.
 */
#include "domain/DAOSenha.h"

#include "core/DataModulo.h"
#include "core/Senhas.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"

#include <QHash>
#include <QSet>

namespace {

// The person code condition of a key: a row without a code is found by its
// NULL, which "=" never matches.
QString condicaoPessoa(const ChaveUsuario& chave)
{
    return chave.cdPessoa ? QStringLiteral("cdPessoa = :CDPESSOA") : QStringLiteral("cdPessoa IS NULL");
}

// Must bind exactly the placeholders that condicaoPessoa put in the text: with no person code the
// condition is IS NULL and there is no :CDPESSOA to bind. Change the two together.
Consulta& ligaChave(Consulta& q, const ChaveUsuario& chave)
{
    q.bind(QStringLiteral(":DSNOME"), chave.login);
    if (chave.cdPessoa) q.bind(QStringLiteral(":CDPESSOA"), *chave.cdPessoa);
    return q;
}

// Whether any of the stored values is what was typed; each value checked once.
bool algumaConfere(Consulta& q, const QString& digitada)
{
    // Rows of one login can repeat a stored value, and each check is costly. Stored values h1, h1,
    // h2 cost two checks at most, and the first match ends the loop. The query must already be
    // executed, and its rows are used up here.
    QSet<QString> vistas;
    while (q.next()) {
        const QString armazenada = q.texto(QStringLiteral("dsSenha"));
        if (vistas.contains(armazenada)) continue;
        vistas.insert(armazenada);
        if (verificaSenha(digitada, armazenada)) return true;
    }
    return false;
}

}  // namespace

ConsultaPaginada TDAOSenha::consultaUsuarios()
{
    ConsultaPaginada c;
    c.selecao = QStringLiteral("SELECT dsNome AS Nome, dsSenha AS Senha, cdPessoa AS Codigo FROM Senha ORDER BY dsNome");
    c.contagem = QStringLiteral("SELECT COUNT(*) FROM Senha");
    return c;
}

bool TDAOSenha::loginExiste(const QString& login)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT 1 FROM Senha WHERE ")
          + q.dialeto().igualSemCaixa(QStringLiteral("dsNome"), QStringLiteral(":DSNOME")))
        .bind(QStringLiteral(":DSNOME"), login)
        .exec();
    // One row is enough to answer; its content is not read.
    return q.next();
}

bool TDAOSenha::senhaDoUsuario(const QString& login, const QString& digitada)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT dsSenha FROM Senha WHERE dsNome = :DSNOME"))
        .bind(QStringLiteral(":DSNOME"), login)
        .exec();
    return algumaConfere(q, digitada);
}

bool TDAOSenha::senhaDoUsuarioComPermissoes(const QString& login, const QString& digitada)
{
    Consulta q(DModulo->Conexao);
    // The join is by login alone, so a Permissao row under any stored password of that login
    // counts. DISTINCT drops the copies the join makes, one for each right row.
    q.sql(QStringLiteral("SELECT DISTINCT S.dsSenha FROM Senha S INNER JOIN Permissao P ON P.dsNome = S.dsNome "
                         "WHERE S.dsNome = :DSNOME"))
        .bind(QStringLiteral(":DSNOME"), login)
        .exec();
    return algumaConfere(q, digitada);
}

std::optional<ChaveUsuario> TDAOSenha::usuarioComPermissoes(const QString& login, const QString& digitada)
{
    // A blank login or an empty password is refused before any query or password check is made.
    if (login.trimmed().isEmpty() || digitada.isEmpty()) return std::nullopt;
    Consulta q(DModulo->Conexao);
    // The login is matched ignoring case, so several spellings may come back; the loop takes the
    // first row whose password fits. EXISTS keeps one row per user however many rights he has,
    // where a join would repeat it.
    q.sql(QStringLiteral("SELECT S.dsNome, S.dsSenha, S.cdPessoa FROM Senha S WHERE ")
          + q.dialeto().igualSemCaixa(QStringLiteral("S.dsNome"), QStringLiteral(":DSNOME"))
          + QStringLiteral(" AND EXISTS (SELECT 1 FROM Permissao P WHERE P.dsNome = S.dsNome)"))
        .bind(QStringLiteral(":DSNOME"), login)
        .exec();
    while (q.next()) {
        const QString armazenada = q.texto(QStringLiteral("dsSenha"));
        if (!verificaSenha(digitada, armazenada)) continue;
        // The key carries the spelling and password as stored, not as typed, because
        // trocaPropriaSenha looks for the row by exactly these values.
        ChaveUsuario c{q.texto(QStringLiteral("dsNome")), armazenada, std::nullopt};
        // A NULL code must stay an empty optional, since condicaoPessoa turns that into IS NULL; a
        // number in its place would search for a person with that code.
        if (!q.nulo(QStringLiteral("cdPessoa"))) c.cdPessoa = q.inteiro(QStringLiteral("cdPessoa"));
        return c;
    }
    return std::nullopt;
}

QVector<PermissaoDaTag> TDAOSenha::permissoesDaTag(const QString& login, const QString& digitada, int nrTag)
{
    QVector<PermissaoDaTag> achadas;
    if (login.trimmed().isEmpty() || digitada.isEmpty()) return achadas;
    QStringList colunas{QStringLiteral("S.dsSenha"), QStringLiteral("S.cdPessoa")};
    // The names from direitosPermissao() are prefixed with P. here, yet read back below without
    // the prefix, as result columns bear the bare name.
    for (const InfoDireito& d : direitosPermissao()) colunas << QStringLiteral("P.") + d.coluna;
    Consulta q(DModulo->Conexao);
    // Unlike the login-only checks, this join also demands the same stored password, so a user
    // gets only the rights filed under his own Senha row. Only the column list goes through arg();
    // the values are bound.
    q.sql(QStringLiteral("SELECT %1 FROM Senha S INNER JOIN Permissao P ON P.dsNome = S.dsNome "
                         "AND P.dsSenha = S.dsSenha WHERE P.nrTag = :TAG AND ")
              .arg(colunas.join(QStringLiteral(", ")))
          + q.dialeto().igualSemCaixa(QStringLiteral("S.dsNome"), QStringLiteral(":DSNOME")))
        .bind(QStringLiteral(":TAG"), nrTag)
        .bind(QStringLiteral(":DSNOME"), login)
        .exec();
    QHash<QString, bool> conferidas;  // an Argon2id check costs: once per stored value
    while (q.next()) {
        const QString armazenada = q.texto(QStringLiteral("dsSenha"));
        auto i = conferidas.find(armazenada);
        // The outcome is kept for failures too, so a wrong password met in three rows with one
        // stored value is still checked once.
        if (i == conferidas.end()) i = conferidas.insert(armazenada, verificaSenha(digitada, armazenada));
        if (!*i) continue;
        PermissaoDaTag p;
        if (!q.nulo(QStringLiteral("cdPessoa"))) p.cdPessoa = q.inteiro(QStringLiteral("cdPessoa"));
        for (const InfoDireito& d : direitosPermissao()) p.valores.insert(d.direito, q.texto(d.coluna));
        achadas.append(p);
    }
    return achadas;
}

bool TDAOSenha::trocaPropriaSenha(const ChaveUsuario& chave, const QString& novaArmazenada)
{
    Consulta q(DModulo->Conexao);
    // The old stored password in the WHERE doubles as a check that nobody changed the row since
    // the key was read: if someone did, no row matches and the answer is false.
    q.sql(QStringLiteral("UPDATE Senha SET dsSenha = :NOVA WHERE dsNome = :DSNOME AND dsSenha = :ANTIGA"))
        .bind(QStringLiteral(":NOVA"), novaArmazenada)
        .bind(QStringLiteral(":DSNOME"), chave.login)
        .bind(QStringLiteral(":ANTIGA"), chave.senha)
        .exec();
    // Another workstation may have changed or removed the row meanwhile.
    if (q.linhasAfetadas() != 1) return false;
    // Rights are found by login and stored password, so they must move to the new value or the
    // user would lose them. Zero rows changed is accepted here.
    Consulta(DModulo->Conexao)
        .sql(QStringLiteral("UPDATE Permissao SET dsSenha = :NOVA WHERE dsNome = :DSNOME AND dsSenha = :ANTIGA"))
        .bind(QStringLiteral(":NOVA"), novaArmazenada)
        .bind(QStringLiteral(":DSNOME"), chave.login)
        .bind(QStringLiteral(":ANTIGA"), chave.senha)
        .exec();
    return true;
}

QVector<LinhaPermissao> TDAOSenha::permissoes(const QString& login, const QString& senha)
{
    QStringList colunas{QStringLiteral("nrTag")};
    for (const InfoDireito& d : direitosPermissao()) colunas << d.coluna;
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT %1 FROM Permissao WHERE dsNome = :DSNOME AND dsSenha = :DSSENHA")
              .arg(colunas.join(QStringLiteral(", "))))
        .bind(QStringLiteral(":DSNOME"), login)
        .bind(QStringLiteral(":DSSENHA"), senha)
        .exec();
    QVector<LinhaPermissao> linhas;
    while (q.next()) {
        LinhaPermissao l;
        l.nrTag = q.inteiro(QStringLiteral("nrTag"));
        // Any text in the column grants the right, not just the "X" that inserePermissoes writes.
        for (const InfoDireito& d : direitosPermissao())
            if (!q.texto(d.coluna).isEmpty()) l.direitos |= d.direito;
        linhas.append(l);
    }
    return linhas;
}

void TDAOSenha::inserePermissoes(const QString& login, const QString& senha, const QVector<LinhaPermissao>& linhas)
{
    QStringList colunas{QStringLiteral("dsNome"), QStringLiteral("dsSenha"), QStringLiteral("nrTag")};
    QStringList valores{QStringLiteral(":DSNOME"), QStringLiteral(":DSSENHA"), QStringLiteral(":NRTAG")};
    for (const InfoDireito& d : direitosPermissao()) {
        colunas << d.coluna;
        // Each placeholder is the column name in capitals after a colon, so dsVisualizar gives
        // :DSVISUALIZAR. The binding loop below rebuilds the name by the same rule, and both must
        // change together.
        valores << u':' + d.coluna.toUpper();
    }
    const QString texto = QStringLiteral("INSERT INTO Permissao (%1) VALUES (%2)")
                              .arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
    // The text is built once and run for each entry; an empty list writes nothing. A failure
    // midway leaves the earlier rows for the caller's transaction to undo.
    for (const LinhaPermissao& l : linhas) {
        Consulta q(DModulo->Conexao);
        q.sql(texto)
            .bind(QStringLiteral(":DSNOME"), login)
            .bind(QStringLiteral(":DSSENHA"), senha)
            .bind(QStringLiteral(":NRTAG"), l.nrTag);
        for (const InfoDireito& d : direitosPermissao()) {
            const QString nome = u':' + d.coluna.toUpper();
            // Visualizar is written even when the entry lacks it, so an entry with no rights at
            // all reads back through permissoes() with Visualizar set. Rights not held are stored
            // as NULL.
            if (d.direito == Direito::Visualizar || l.direitos.testFlag(d.direito))
                q.bind(nome, QStringLiteral("X"));
            else
                q.bindNulo(nome);
        }
        q.exec();
    }
}

void TDAOSenha::excluiPermissoes(const QString& login, const QString& senha)
{
    Consulta(DModulo->Conexao)
        .sql(QStringLiteral("DELETE FROM Permissao WHERE dsNome = :DSNOME AND dsSenha = :DSSENHA"))
        .bind(QStringLiteral(":DSNOME"), login)
        .bind(QStringLiteral(":DSSENHA"), senha)
        .exec();
}

void TDAOSenha::insereUsuario(std::optional<int> cdPessoa, const QString& login, const QString& senha)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("INSERT INTO Senha (cdPessoa, dsNome, dsSenha) VALUES (:CDPESSOA, :DSNOME, :DSSENHA)"))
        .bind(QStringLiteral(":DSNOME"), login)
        .bind(QStringLiteral(":DSSENHA"), senha);
    // With no person code a null of type int is bound, so the placeholder still has a value and a
    // type and the column receives NULL.
    if (cdPessoa) q.bind(QStringLiteral(":CDPESSOA"), *cdPessoa);
    else q.bind(QStringLiteral(":CDPESSOA"), QVariant(QMetaType::fromType<int>()));
    q.exec();
}

// Only Senha is rewritten. Permissao rows filed under chave.senha keep the old value, so the
// caller has to deal with them itself.
void TDAOSenha::alteraSenha(const ChaveUsuario& chave, const QString& novaSenha)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("UPDATE Senha SET dsSenha = :DSSENHA WHERE dsNome = :DSNOME AND ") + condicaoPessoa(chave))
        .bind(QStringLiteral(":DSSENHA"), novaSenha);
    ligaChave(q, chave).exec();
    if (q.linhasAfetadas() < 1)
        throw Erro(QStringLiteral("O usuário %1 não está mais cadastrado.").arg(chave.login));
}

void TDAOSenha::excluiUsuario(const ChaveUsuario& chave)
{
    Consulta q(DModulo->Conexao);
    // The Senha row goes first, so a user already gone raises the error before any rights are
    // touched.
    q.sql(QStringLiteral("DELETE FROM Senha WHERE dsNome = :DSNOME AND ") + condicaoPessoa(chave));
    ligaChave(q, chave).exec();
    if (q.linhasAfetadas() < 1)
        throw Erro(QStringLiteral("O usuário %1 não está mais cadastrado.").arg(chave.login));
    // Needs the stored password as it was read into the key, because the Senha row that held it no
    // longer exists.
    excluiPermissoes(chave.login, chave.senha);
}

int TDAOSenha::excluiUsuariosDoFuncionario(int cdPessoa, const QString& poupado)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT dsNome, dsSenha FROM Senha WHERE cdPessoa = :CDPESSOA ORDER BY dsNome"))
        .bind(QStringLiteral(":CDPESSOA"), cdPessoa)
        .exec();
    // The keys are all collected before the first deletion, because deleting one login removes
    // every row it has under this person, along with stored passwords still needed to find rights.
    QVector<ChaveUsuario> chaves;
    while (q.next()) {
        ChaveUsuario c{q.texto(QStringLiteral("dsNome")), q.texto(QStringLiteral("dsSenha")), cdPessoa};
        if (c.login.toUpper() != poupado.toUpper()) chaves.append(c);
    }
    // two rows of one login (one code) go together; each stored password has its rights
    QSet<QString> logins;
    // With rows (ANA, h1) and (ANA, h2), the first pass deletes the rights under h1 and both Senha
    // rows; the second deletes the rights under h2 and finds no Senha row left. The set then
    // counts ANA once, so the answer is 1.
    for (const ChaveUsuario& c : chaves) {
        excluiPermissoes(c.login, c.senha);
        Consulta(DModulo->Conexao)
            .sql(QStringLiteral("DELETE FROM Senha WHERE cdPessoa = :CDPESSOA AND dsNome = :DSNOME"))
            .bind(QStringLiteral(":CDPESSOA"), cdPessoa)
            .bind(QStringLiteral(":DSNOME"), c.login)
            .exec();
        logins.insert(c.login);
    }
    return int(logins.size());
}
