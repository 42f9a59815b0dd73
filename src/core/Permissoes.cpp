/*
 * Keeps the logged-in user's rights in memory: CarregaPermissoes fills gPermissoes from the
 * database, and both checks search it through temDireito without another query. The operation
 * letter is first turned into a column, and the tag's row and that column then decide the answer.
 * While the matrix is empty, before a load or after LimpaPermissoes, every check is refused.
 */
#include "core/Permissoes.h"

#include "core/EstadoLogin.h"
#include "platform/Consulta.h"
#include "platform/Mensagens.h"

std::array<Permissoes::Linha, Permissoes::Linhas> gPermissoes;

namespace {

// The cell a mode letter tests; -1 for "0" (a row is enough); -2 for a
// letter that grants nothing.
int celulaDoModo(const QString& operacao)
{
    if (operacao == u"0") return -1;
    if (operacao == u"N") return Permissoes::Incluir;
    if (operacao == u"A") return Permissoes::Alterar;
    if (operacao == u"E") return Permissoes::Excluir;
    if (operacao == u"V") return Permissoes::Visualizar;
    if (operacao == u"I") return Permissoes::Imprimir;
    if (operacao == u"B") return Permissoes::Baixa;
    return -2;
}

bool temDireito(const QString& tag, const QString& operacao)
{
    const int celula = celulaDoModo(operacao);
    if (celula == -2) return false;
    for (const Permissoes::Linha& l : gPermissoes) {
        // Unfilled rows have an empty tag; without the first test an empty `tag` would match them
        // and operation "0" would be granted.
        if (l[Permissoes::Tag].isEmpty() || l[Permissoes::Tag] != tag) continue;
        // A matching row that lacks the right does not end the search, so when a tag has several
        // rows one "X" among them is enough.
        if (celula == -1 || l[celula] == u"X") return true;
    }
    return false;
}

}  // namespace

QString VerificaPermissao(const QString& tag, const QString& operacao, bool mostrarMensagem)
{
    const bool sim = temDireito(tag, operacao);
    if (!sim && mostrarMensagem && tag != u"121" && tag != u"626" && tag != u"851")
        Mensagem::informacao(QStringLiteral("Acesso Negado!"));
    return sim ? QStringLiteral("S") : QStringLiteral("N");
}

void ConsultaPermissao(const QString& tag, const QString& operacao, bool& temPermissao)
{
    temPermissao = temDireito(tag, operacao);
}

void LimpaPermissoes()
{
    for (Permissoes::Linha& l : gPermissoes)
        for (QString& c : l) c.clear();
}

int CarregaPermissoes(const QSqlDatabase& db, const QString& dsNome, const QString& dsSenha)
{
    Consulta q(db);
    q.sql(QStringLiteral("SELECT nrTag, dsIncluir, dsAlterar, dsExcluir, dsVisualizar, dsImprimir, dsBaixa "
                         "FROM Permissao WHERE dsNome = :DSNOME AND dsSenha = :DSSENHA"))
        .bind(QStringLiteral(":DSNOME"), dsNome)
        .bind(QStringLiteral(":DSSENHA"), dsSenha)
        .exec();

    // Cleared only once the query has run: a failed one raises before this point and leaves the
    // earlier rights in place.
    LimpaPermissoes();
    gAlteraCaixa = QStringLiteral("N");
    int n = 0;
    while (q.next() && n < Permissoes::Linhas) {
        Permissoes::Linha& l = gPermissoes[n++];
        // temDireito compares tags as exact text, so padding left here would keep the row from
        // matching.
        l[Permissoes::Tag] = q.texto(QStringLiteral("nrTag")).trimmed();
        l[Permissoes::Incluir] = q.texto(QStringLiteral("dsIncluir"));
        l[Permissoes::Alterar] = q.texto(QStringLiteral("dsAlterar"));
        l[Permissoes::Excluir] = q.texto(QStringLiteral("dsExcluir"));
        l[Permissoes::Visualizar] = q.texto(QStringLiteral("dsVisualizar"));
        l[Permissoes::Imprimir] = q.texto(QStringLiteral("dsImprimir"));
        l[Permissoes::Baixa] = q.texto(QStringLiteral("dsBaixa"));
        if (l[Permissoes::Tag] == u"32" && l[Permissoes::Alterar] == u"X") gAlteraCaixa = QStringLiteral("S");
    }
    return n;
}
