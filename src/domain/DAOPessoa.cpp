#include "domain/DAOPessoa.h"

#include "core/DataModulo.h"
#include "core/FuncoesTexto.h"
#include "core/LogEventos.h"
#include "core/RelogioEstacao.h"
#include "domain/DAOEndereco.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"

#include <QDateTime>
#include <QHash>

namespace {

// The person's tax number, nickname, state registration, birth date and
// corporate name come from P_Fisica or P_Juridica by Existir. Joined rather
// than sub-selected: one key lookup each.
const QString kColunasFisicaJuridica = QStringLiteral(
    "CASE WHEN P.Existir = 'F' THEN 1 ELSE 0 END AS ISPESSOAFISICA, "
    "CASE P.Existir WHEN 'F' THEN PF.dsCPF WHEN 'J' THEN PJ.CGC END AS CPF_CNPJ, "
    "CASE P.Existir WHEN 'F' THEN PF.dsNaturalidade WHEN 'J' THEN PJ.nmContato END AS apelido, "
    "CASE P.Existir WHEN 'F' THEN PF.dsInscricaoEstadual WHEN 'J' THEN PJ.dsInscricaoEstadual "
    "END AS dsInscricaoEstadual, "
    "CASE P.Existir WHEN 'F' THEN PF.dtNascimento WHEN 'J' THEN P.dtCadastro END AS dtNascimento, "
    "CASE P.Existir WHEN 'F' THEN '' WHEN 'J' THEN PJ.nmRazao END AS nmRazao ");
const QString kJuntaFisicaJuridica = QStringLiteral(
    "LEFT JOIN P_Fisica PF ON PF.cdPessoa = P.cdPessoa "
    "LEFT JOIN P_Juridica PJ ON PJ.cdPessoa = P.cdPessoa ");

// What a full load reads of a person, with the customer's row, the employee
// who serves it and its region; the FROM clause names Pessoa P and then
// kJuntasPessoa.
const QString kColunasPessoa =
    QStringLiteral("P.nmPessoa, P.dsMemo, P.cdPessoa, P.Ser, P.dsEmailNfe, F.nmFuncionario, P.dsAtivo, "
                   "C.dsRestricao, C.dsMotivo, R.cdRegiao, R.dsRegiao, ")
    + kColunasFisicaJuridica;
const QString kJuntasPessoa = QStringLiteral("LEFT JOIN Cliente C ON C.cdPessoa = P.cdPessoa "
                                             "LEFT JOIN Funcionario F ON F.cdPessoa = C.cdPessoa_1 "
                                             "LEFT JOIN Regiao R ON R.cdRegiao = C.cdRegiao ")
                              + kJuntaFisicaJuridica;

// A row of kColunasPessoa: the person without its main address.
std::unique_ptr<TPessoa> lePessoa(const Consulta& q)
{
    auto p = std::make_unique<TPessoa>();
    p->nome = q.texto(QStringLiteral("nmPessoa"));
    p->dsObservacao = q.texto(QStringLiteral("dsMemo"));
    p->codigo = q.inteiro(QStringLiteral("cdPessoa"));
    p->setCPF_CNPJ(q.texto(QStringLiteral("CPF_CNPJ")));
    p->isPessoaFisica = q.inteiro(QStringLiteral("ISPESSOAFISICA")) == 1;
    p->dsEmailNFE = q.texto(QStringLiteral("dsEmailNfe"));
    p->apelido = q.texto(QStringLiteral("apelido"));
    p->dsInscricaoEstadual = q.texto(QStringLiteral("dsInscricaoEstadual"));
    p->nomeFuncionario = q.texto(QStringLiteral("nmFuncionario"));
    p->dsRestricao = q.texto(QStringLiteral("dsRestricao"));
    p->dsMotivo = q.texto(QStringLiteral("dsMotivo"));
    p->ativo = q.texto(QStringLiteral("dsAtivo")) == u"S";
    p->razaoSocial = q.texto(QStringLiteral("nmRazao"));
    p->dtNascimento = q.data(QStringLiteral("dtNascimento"));
    p->tipoPessoa = tipoPessoaDaLetra(q.texto(QStringLiteral("Ser")));
    // a customer's region code without its Regiao row gives no region
    if (!q.valor(QStringLiteral("cdRegiao")).isNull())
        p->regiao = TRegiao{q.texto(QStringLiteral("dsRegiao")), q.inteiro(QStringLiteral("cdRegiao"))};
    return p;
}

// Gives each loaded person of a list its main address, read for the whole
// list at once; a person without one gets an empty address, as getPessoa
// gives it. The empty persons of rows flagged "E" were not loaded and get none.
void poeEnderecos(ListaPessoas& lista)
{
    QList<int> codigos;
    for (const auto& p : lista)
        if (p->flag != u"E") codigos << p->codigo;
    const QHash<int, TEndereco> enderecos = TDAOEndereco::GetEnderecosPrincipais(codigos);
    for (auto& p : lista)
        if (p->flag != u"E") p->endereco = enderecos.value(p->codigo, TEndereco());
}

std::unique_ptr<TPessoa> naoEncontrada()
{
    auto p = std::make_unique<TPessoa>();
    p->codigo = -1;
    return p;
}

// The first code a query gives, loaded in full; the not-found person when
// the query gives no row. The queries order by code: without it PostgreSQL
// hands over the rows in the order it keeps them, which moves with every
// update, where SQLite and the shop's older database go by the code.
std::unique_ptr<TPessoa> carregaPrimeiro(Consulta& q)
{
    if (!q.next()) return naoEncontrada();
    return TDAOPessoa::getPessoa(q.valor(0).toInt());
}

}  // namespace

QString PessoaSql::letrasIn(TTiposPessoas pessoas)
{
    const QStringList letras = letrasTiposPessoas(pessoas);
    if (letras.isEmpty()) throw Erro(QStringLiteral("Nenhum tipo de pessoa foi informado para a consulta."));
    QStringList citadas;
    for (const QString& l : letras) citadas << u'\'' + l + u'\'';
    return citadas.join(u',');
}

std::unique_ptr<TPessoa> TDAOPessoa::getPessoa(int codigo)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT ") + kColunasPessoa + QStringLiteral("FROM Pessoa P ") + kJuntasPessoa
          + QStringLiteral("WHERE P.cdPessoa = :CODIGO"))
        .bind(QStringLiteral(":CODIGO"), codigo)
        .exec();
    if (!q.next()) return naoEncontrada();
    auto p = lePessoa(q);
    p->endereco = TDAOEndereco::GetEnderecoPrincipal(p->codigo);
    return p;
}

TPessoaDelivery TDAOPessoa::getPessoa(int codigo, bool)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT P.cdPessoa, P.nmPessoa FROM Pessoa P WHERE P.cdPessoa = :CODIGO"))
        .bind(QStringLiteral(":CODIGO"), codigo)
        .exec();
    TPessoaDelivery p;
    if (q.next()) {
        p.codigo = q.inteiro(QStringLiteral("cdPessoa"));
        p.nome = q.texto(QStringLiteral("nmPessoa"));
    }
    return p;
}

ListaPessoas TDAOPessoa::getPessoas(TTiposPessoas pessoas)
{
    // the persons in one statement and their addresses in another, rather
    // than a few statements per person: a list of 2,000 suppliers opens at once
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT ") + kColunasPessoa + QStringLiteral("FROM Pessoa P ") + kJuntasPessoa
          + QStringLiteral("WHERE P.Ser IN (") + PessoaSql::letrasIn(pessoas) + QStringLiteral(") ORDER BY P.cdPessoa"))
        .exec();
    ListaPessoas lista;
    while (q.next()) lista.push_back(lePessoa(q));
    poeEnderecos(lista);
    return lista;
}

QList<TPessoaDelivery> TDAOPessoa::getPessoas(TTiposPessoas pessoas, bool, const QString& nome)
{
    Consulta q(DModulo->Conexao);
    QString sql = QStringLiteral("SELECT P.cdPessoa, P.nmPessoa FROM Pessoa P "
                                 "WHERE P.nmPessoa <> '' AND P.dsAtivo = 'S' AND P.Ser IN (")
                  + PessoaSql::letrasIn(pessoas) + QStringLiteral(") ");
    if (!nome.isEmpty())
        sql += QStringLiteral("AND ") + q.dialeto().comoSemCaixa(QStringLiteral("P.nmPessoa"), QStringLiteral(":NMPESSOA"))
               + u' ';
    q.sql(sql + QStringLiteral("ORDER BY P.cdPessoa"));
    if (!nome.isEmpty()) q.bind(QStringLiteral(":NMPESSOA"), nome + u'%');
    q.exec();
    QList<TPessoaDelivery> lista;
    while (q.next()) lista.append({q.inteiro(QStringLiteral("cdPessoa")), q.texto(QStringLiteral("nmPessoa"))});
    return lista;
}

std::unique_ptr<TPessoa> TDAOPessoa::getPessoaPorTelefone(const QString& telefone)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT P.nmPessoa, P.cdPessoa, P.Ser, ") + kColunasFisicaJuridica
          + QStringLiteral("FROM Pessoa P INNER JOIN Telefone T ON T.cdPessoa = P.cdPessoa ") + kJuntaFisicaJuridica
          + QStringLiteral("WHERE T.nmTelefone = :telefone ORDER BY P.cdPessoa"))
        .bind(QStringLiteral(":telefone"), telefone)
        .exec();
    if (!q.next()) throw Erro(QStringLiteral("Pessoa não encontrada"));
    auto p = std::make_unique<TPessoa>();
    p->nome = q.texto(QStringLiteral("nmPessoa"));
    p->codigo = q.inteiro(QStringLiteral("cdPessoa"));
    p->setCPF_CNPJ(q.texto(QStringLiteral("CPF_CNPJ")));
    p->isPessoaFisica = q.inteiro(QStringLiteral("ISPESSOAFISICA")) == 1;
    p->tipoPessoa = tipoPessoaDaLetra(q.texto(QStringLiteral("Ser")));
    p->endereco = TDAOEndereco::GetEnderecoPrincipal(p->codigo);
    return p;
}

std::unique_ptr<TPessoa> TDAOPessoa::getPessoaPorCPFCNPJ(const QString& Cpf_CNPJ, TTiposPessoas pessoas)
{
    const QString digitos = SoNumeros(Cpf_CNPJ);
    QString sql = digitos.size() == 11
                      ? QStringLiteral("SELECT PF.cdPessoa FROM P_Fisica PF INNER JOIN Pessoa P ON PF.cdPessoa = "
                                       "P.cdPessoa WHERE P.dsAtivo = 'S' AND PF.dsCPF = :documento ")
                      : QStringLiteral("SELECT PJ.cdPessoa FROM P_Juridica PJ INNER JOIN Pessoa P ON PJ.cdPessoa = "
                                       "P.cdPessoa WHERE P.dsAtivo = 'S' AND PJ.CGC = :documento ");
    if (!letrasTiposPessoas(pessoas).isEmpty())
        sql += QStringLiteral("AND P.Ser IN (") + PessoaSql::letrasIn(pessoas) + QStringLiteral(") ");
    Consulta q(DModulo->Conexao);
    q.sql(sql + QStringLiteral("ORDER BY P.cdPessoa")).bind(QStringLiteral(":documento"), digitos).exec();
    return carregaPrimeiro(q);
}

std::unique_ptr<TPessoa> TDAOPessoa::getPessoaPorNome(const QString& nome)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT cdPessoa FROM Pessoa WHERE ")
          + q.dialeto().igualSemCaixa(QStringLiteral("nmPessoa"), QStringLiteral(":nmPessoa"))
          + QStringLiteral(" ORDER BY cdPessoa"))
        .bind(QStringLiteral(":nmPessoa"), nome)
        .exec();
    return carregaPrimeiro(q);
}

bool TDAOPessoa::inativarPessoaporCodigo(int cdPessoa, int cdOperador)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("UPDATE Pessoa SET dsAtivo = 'N' WHERE cdPessoa = :CODIGO"))
        .bind(QStringLiteral(":CODIGO"), cdPessoa)
        .exec();
    // dated by the workstation, as the deactivation always was; one reading,
    // so a deactivation at midnight cannot get one day's date and the next
    // day's time
    const QDateTime agora = RelogioEstacao::agora();
    SalvaLogEventos(QStringLiteral("Alteração de Cliente"), agora.date(), Datas::hora(agora.time()),
                    QString::number(cdPessoa), QStringLiteral(""), 0, cdOperador, QStringLiteral("1"));
    return true;
}

ListaPessoas TDAOPessoa::getPessoasParaSincronizacao(TTiposPessoas pessoas, const QString& situacao)
{
    // ties of name in queue order, so the list comes out the same on both engines
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT S.cdImportacao, S.Flag, ") + kColunasPessoa
          + QStringLiteral("FROM SINCRONIZACliente S LEFT JOIN Pessoa P ON P.cdPessoa = S.cdPessoa ") + kJuntasPessoa
          + QStringLiteral("WHERE S.enviadoParaWs = 0 AND P.Ser IN (") + PessoaSql::letrasIn(pessoas)
          + QStringLiteral(") AND P.dsAtivo = :ativo ORDER BY P.nmPessoa NULLS FIRST, S.cdPessoa"))
        .bind(QStringLiteral(":ativo"), situacao == u"A" ? QStringLiteral("S") : QStringLiteral("N"))
        .exec();
    ListaPessoas lista;
    while (q.next()) {
        const QString flag = q.texto(QStringLiteral("Flag"));
        // a person deleted outside goes as an empty one carrying its flag
        auto p = flag == u"E" ? std::make_unique<TPessoa>() : lePessoa(q);
        p->flag = flag;
        p->cdImportacao = q.inteiro(QStringLiteral("cdImportacao"));
        lista.push_back(std::move(p));
    }
    poeEnderecos(lista);
    return lista;
}

int TDAOPessoa::GetUltimoCodigoPessoa()
{
    Dialeto::travaTabela(DModulo->Conexao, QStringLiteral("Pessoa"));
    Consulta q(DModulo->Conexao);
    return q.sql(QStringLiteral("SELECT COALESCE(MAX(cdPessoa), 0) + 1 AS UtCodigo FROM Pessoa")).execEscalar().toInt();
}
