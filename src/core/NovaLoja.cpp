#include "core/NovaLoja.h"

#include "core/DadosReferencia.h"
#include "core/Senhas.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"
#include "platform/Esquema.h"
#include "platform/Transacao.h"
#include "schema/CatalogoPermissoes.h"
#include "schema/EsquemaBase.h"

namespace {

// One row per item of the catalogue, in one statement: the tags and the
// "X" marks come from the catalogue compiled into the program, the login and
// the stored password are bound.
void gravaPermissoes(const QSqlDatabase& db, const QString& hash)
{
    QStringList colunas{QStringLiteral("dsNome"), QStringLiteral("dsSenha"), QStringLiteral("nrTag")};
    for (const InfoDireito& d : direitosPermissao()) colunas << d.coluna;
    QStringList linhas;
    for (const ItemPermissao& item : catalogoPermissoes()) {
        const Direitos direitos = direitosDoADM(item);
        QStringList valores{QStringLiteral(":nome"), QStringLiteral(":senha"), QString::number(item.nrTag)};
        for (const InfoDireito& d : direitosPermissao())
            valores << (direitos.testFlag(d.direito) ? QStringLiteral("'X'") : QStringLiteral("NULL"));
        linhas << u'(' + valores.join(QStringLiteral(", ")) + u')';
    }
    Consulta(db)
        .sql(QStringLiteral("INSERT INTO Permissao (%1) VALUES %2")
                 .arg(colunas.join(QStringLiteral(", ")), linhas.join(QStringLiteral(",\n"))))
        .bind(QStringLiteral(":nome"), kUsuarioADM)
        .bind(QStringLiteral(":senha"), hash)
        .exec();
}

}  // namespace

Direitos direitosDoADM(const ItemPermissao& item)
{
    return item.completos();
}

bool bancoVazio(const QSqlDatabase& db) { return Esquema::tabelas(db).isEmpty(); }

void criaNovaLoja(const QSqlDatabase& db, const QString& senhaADM)
{
    criaNovaLoja(db, senhaADM, EsquemaBase::tabelas());
}

void criaNovaLoja(const QSqlDatabase& db, const QString& senhaADM, const QVector<Tabela>& tabelas)
{
    if (senhaADM.isEmpty()) throw Erro(QStringLiteral("Digite a senha do usuário ADM."));
    // hashed before the write lock is taken: it is the slow part
    const QString hash = geraHashSenha(senhaADM);

    Transacao t(db);
    if (!bancoVazio(db))
        throw Erro(QStringLiteral("O banco de dados já contém tabelas; a loja nova só é criada num banco vazio."));
    EsquemaBase::cria(db, tabelas);
    // the configuration row takes the defaults its columns declare
    Consulta(db).sql(QStringLiteral("INSERT INTO Configuracao (cdConfiguracao) VALUES (1)")).exec();
    Consulta(db).sql(QStringLiteral("INSERT INTO Sequencial (cdCodigo) VALUES (1)")).exec();
    // ADM is linked to no employee: person code 0 is no one's
    Consulta(db)
        .sql(QStringLiteral("INSERT INTO Senha (cdPessoa, dsNome, dsSenha) VALUES (0, :nome, :senha)"))
        .bind(QStringLiteral(":nome"), kUsuarioADM)
        .bind(QStringLiteral(":senha"), hash)
        .exec();
    gravaPermissoes(db, hash);
    DadosReferencia::grava(db);
    t.commit();
}
