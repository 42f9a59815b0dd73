#include "domain/DAOFuncionario.h"

#include "core/DataModulo.h"
#include "core/Senhas.h"
#include "domain/DAOSenha.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"

#include <QHash>
#include <algorithm>

namespace {

// The right columns of Permissao in the order their entries are appended.
struct ColunaDireito {
    const char* coluna;
    char letra;
};
constexpr ColunaDireito kDireitos[] = {
    {"dsIncluir", 'N'}, {"dsAlterar", 'A'}, {"dsExcluir", 'E'},
    {"dsBaixa", 'B'},   {"dsVisualizar", 'V'}, {"dsImprimir", 'I'},
};
const QString kColunasDireitos =
    QStringLiteral("M.nrTag, M.dsIncluir, M.dsAlterar, M.dsExcluir, M.dsBaixa, M.dsVisualizar, M.dsImprimir");

// Appends the entries of the current Permissao row: one per right column
// holding exactly "X" (upper case); anything else grants nothing.
void acrescentaDireitos(const Consulta& q, QList<TPermissao>& permissoes)
{
    const int tag = q.inteiro(QStringLiteral("nrTag"));
    for (const ColunaDireito& d : kDireitos)
        if (q.texto(QLatin1String(d.coluna)) == u"X") permissoes.append(TPermissao(tag, QChar::fromLatin1(d.letra)));
}

// The rights of a login: the Permissao rows keyed by its name and stored
// password value.
void carregaPermissoes(TFuncionario& f)
{
    if (f.usuario.isEmpty()) return;  // no login, no rights
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT %1 FROM Permissao M WHERE M.dsNome = :USUARIO AND M.dsSenha = :SENHA")
              .arg(kColunasDireitos))
        .bind(QStringLiteral(":USUARIO"), f.usuario)
        .bind(QStringLiteral(":SENHA"), f.senha)
        .exec();
    while (q.next()) acrescentaDireitos(q, f.permissoes);
}

// Funcionario.vlDesconto as a discount; a value that is not a number counts
// as no discount.
Moeda descontoDe(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return {};
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return Moeda::deDouble(v.toDouble());
    default: {
        Moeda m;
        return Moeda::tentaTexto(v.toString().trimmed(), &m) ? m : Moeda();
    }
    }
}

std::unique_ptr<TFuncionario> funcionarioDaLinha(int codigo, const Consulta& q)
{
    auto f = std::make_unique<TFuncionario>(codigo, q.texto(QStringLiteral("nmFuncionario")));
    f->senha = q.texto(QStringLiteral("dsSenha"));
    f->usuario = q.texto(QStringLiteral("dsNome"));
    f->descontoMaximo = descontoDe(q.valor(QStringLiteral("vlDesconto")));
    return f;
}

void confereDigitados(const QString& usuario, const QString& senha)
{
    if (senha.trimmed().isEmpty()) throw Erro(QStringLiteral("Digite a senha!"));
    if (usuario.trimmed().isEmpty()) throw Erro(QStringLiteral("Informe o usuário!"));
}

[[noreturn]] void negado() { throw Erro(QStringLiteral("Usuário ou senha incorretos!")); }

// The active employees whose job title passes `filtroCargo` (a literal of
// this file over Cargo G), ordered by `ordem`. Two statements whatever the
// number of employees: the list, then the logins and rights of all of them.
// The stored passwords stay in the database: the rights are joined to the
// login by name and stored value there.
ListaFuncionarios lista(const QString& filtroCargo, const QString& ordem)
{
    const QString origem = QStringLiteral("FROM Funcionario F INNER JOIN Pessoa P ON P.cdPessoa = F.cdPessoa "
                                          "INNER JOIN Cargo G ON G.cdCargo = F.cdCargo "
                                          "WHERE P.dsAtivo = 'S'")
                           + filtroCargo;
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT F.cdPessoa, F.nmFuncionario, F.vlDesconto ") + origem + QStringLiteral(" ORDER BY ")
          + ordem + QStringLiteral(" NULLS FIRST, F.cdPessoa"))
        .exec();
    ListaFuncionarios funcionarios;
    QHash<int, TFuncionario*> porCodigo;
    while (q.next()) {
        const int codigo = q.inteiro(QStringLiteral("cdPessoa"));
        auto f = std::make_unique<TFuncionario>(codigo, q.texto(QStringLiteral("nmFuncionario")));
        f->descontoMaximo = descontoDe(q.valor(QStringLiteral("vlDesconto")));
        porCodigo.insert(codigo, f.get());
        funcionarios.push_back(std::move(f));
    }
    if (funcionarios.empty()) return funcionarios;

    Consulta d(DModulo->Conexao);
    d.sql(QStringLiteral("SELECT S.cdPessoa, S.dsNome, %1 FROM Senha S "
                         "LEFT JOIN Permissao M ON M.dsNome = S.dsNome AND M.dsSenha = S.dsSenha "
                         "WHERE S.cdPessoa IN (SELECT F.cdPessoa ")
              .arg(kColunasDireitos)
          + origem + QStringLiteral(") ORDER BY S.cdPessoa, S.dsNome"))
        .exec();
    while (d.next()) {
        TFuncionario* f = porCodigo.value(d.inteiro(QStringLiteral("cdPessoa")));
        if (!f) continue;
        const QString nome = d.texto(QStringLiteral("dsNome"));
        // a person with several logins answers with the first, as the load by code does
        if (f->usuario.isEmpty()) f->usuario = nome;
        if (nome != f->usuario || d.nulo(QStringLiteral("nrTag"))) continue;
        acrescentaDireitos(d, f->permissoes);
    }
    return funcionarios;
}

}  // namespace

std::unique_ptr<TFuncionario> TDAOFuncionario::getFuncionario(int codigoFuncionario)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT F.nmFuncionario, S.dsSenha, S.dsNome, F.vlDesconto "
                         "FROM Funcionario F INNER JOIN Pessoa P ON P.cdPessoa = F.cdPessoa "
                         "LEFT JOIN Senha S ON S.cdPessoa = F.cdPessoa "
                         "WHERE F.cdPessoa = :codigoFuncionario AND P.dsAtivo = 'S' ORDER BY S.dsNome"))
        .bind(QStringLiteral(":codigoFuncionario"), codigoFuncionario)
        .exec();
    if (!q.next()) return nullptr;
    auto f = funcionarioDaLinha(codigoFuncionario, q);
    carregaPermissoes(*f);
    return f;
}

std::unique_ptr<TFuncionario> TDAOFuncionario::getFuncionario(const QString& usuario, const QString& senha_)
{
    confereDigitados(usuario, senha_);
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT F.cdPessoa, F.nmFuncionario, S.dsSenha, S.dsNome, F.vlDesconto "
                         "FROM Funcionario F INNER JOIN Senha S ON S.cdPessoa = F.cdPessoa WHERE ")
          + q.dialeto().igualSemCaixa(QStringLiteral("S.dsNome"), QStringLiteral(":USUARIO")))
        .bind(QStringLiteral(":USUARIO"), usuario)
        .exec();
    while (q.next()) {
        if (!verificaSenha(senha_, q.texto(QStringLiteral("dsSenha")))) continue;
        auto f = funcionarioDaLinha(q.inteiro(QStringLiteral("cdPessoa")), q);
        carregaPermissoes(*f);
        return f;
    }
    negado();
}

int TDAOFuncionario::getCodigoFuncionario(const QString& usuario, const QString& senha_)
{
    confereDigitados(usuario, senha_);
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT cdPessoa, dsSenha FROM Senha WHERE ")
          + q.dialeto().igualSemCaixa(QStringLiteral("dsNome"), QStringLiteral(":USUARIO")))
        .bind(QStringLiteral(":USUARIO"), usuario)
        .exec();
    while (q.next())
        if (verificaSenha(senha_, q.texto(QStringLiteral("dsSenha")))) return q.inteiro(QStringLiteral("cdPessoa"));
    negado();
}

bool TDAOFuncionario::liberacaoPorSenha(const QString& usuario, const QString& senha, const QString& tag)
{
    bool tagNumerica = false;
    const int nrTag = tag.trimmed().toInt(&tagNumerica);
    if (!tagNumerica) return false;
    const auto linhas = TDAOSenha::permissoesDaTag(usuario, senha, nrTag);
    return std::any_of(linhas.cbegin(), linhas.cend(), [](const PermissaoDaTag& p) {
        return !p.valor(Direito::Visualizar).trimmed().isEmpty();
    });
}

double TDAOFuncionario::getComissao(int codigoFuncionario)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT COALESCE(W.vlComissao, 0) AS COMISSAO FROM Pessoa W WHERE W.cdPessoa = :VENDEDOR"))
        .bind(QStringLiteral(":VENDEDOR"), codigoFuncionario)
        .exec();
    return q.next() ? q.real(QStringLiteral("COMISSAO")) : 0.0;
}

ListaFuncionarios TDAOFuncionario::getFuncionarios(bool exibirGarcom, bool exibirMotoboy)
{
    QString filtro;
    if (!exibirMotoboy) filtro += QStringLiteral(" AND UPPER(G.nmCargo) <> 'MOTOBOY'");
    if (exibirGarcom) filtro += QStringLiteral(" AND UPPER(G.nmCargo) = 'GARCOM'");
    return lista(filtro, QStringLiteral("P.nmPessoa"));
}

ListaFuncionarios TDAOFuncionario::getMotoboys()
{
    return lista(QStringLiteral(" AND UPPER(G.nmCargo) = 'MOTOBOY'"), QStringLiteral("F.nmFuncionario"));
}

bool TDAOFuncionario::possuiPermissao(const TFuncionario& funcionario, const TPermissao& permissao)
{
    return funcionario.possuiPermissao(permissao);
}
