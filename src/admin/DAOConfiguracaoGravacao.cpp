// The configuration save: every statement inside the caller's transaction,
// in the order the shop's other programs expect to find the rows.
#include "admin/DAOConfiguracao.h"

#include "core/DataModulo.h"
#include "core/EstadoLogin.h"
#include "core/FuncoesTexto.h"
#include "core/LogEventos.h"
#include "core/RelogioServidor.h"
#include "domain/RepassaComMotivo.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"
#include "platform/Transacao.h"

#include <QPair>
#include <stdexcept>

namespace {

const QString kTabelaConfiguracaoGravada = QStringLiteral("Configuracao");
const QString kTabelaContabilistaGravada = QStringLiteral("Contabilista");

// The columns one statement writes, each with its value (an invalid
// QVariant: no value).
using ColunasGravadas = QList<QPair<QString, QVariant>>;

// A control must have an entry even when it holds no value: an empty control is a stored entry
// with a null or empty value, while an absent entry raises std::logic_error. That is a different
// type from the Erro used for bad typed data.
QVariant valorDoControle(const ValoresControles& controles, const CampoConfiguracao& campo)
{
    const auto it = controles.constFind(campo.controle);
    // the window maps every control: one missing is a programming error
    if (it == controles.constEnd())
        throw std::logic_error("Falta o valor do controle " + campo.controle.toStdString());
    return *it;
}

// What each control of one table writes, the columns left as they are
// excluded; the site's columns only when asked for.
ColunasGravadas colunasDaTabela(const ValoresControles& controles, const QString& tabela, bool doSite)
{
    // Two kinds of "nothing" must be kept apart here. An empty optional from ValorParaColuna
    // leaves the column out of the list, so the statement does not touch it. An optional holding
    // an invalid QVariant keeps the column in the list, and bindGravado later writes NULL.
    ColunasGravadas c;
    for (const CampoConfiguracao& campo : MapaConfiguracao::campos()) {
        // The flag splits a table's fields into two disjoint lists: a call with doSite false takes
        // the ordinary ones and a call with true takes the site's, so a field is never in both.
        if (campo.tabela != tabela || campo.soAtualizacaoSite != doSite) continue;
        if (const std::optional<QVariant> v = ValorParaColuna(campo, valorDoControle(controles, campo)))
            c.append({campo.coluna, *v});
    }
    return c;
}

// Meant for columns whose value a second statement needs as well. It works only if ValorParaColuna
// gave the column a value; one left out of the list raises std::logic_error, so the three columns
// read this way must stay mapped and always written.
QVariant valorDaColuna(const ColunasGravadas& colunas, const QString& coluna)
{
    for (const auto& [nome, valor] : colunas)
        if (nome == coluna) return valor;
    throw std::logic_error("Coluna não gravada: " + coluna.toStdString());
}

// Parameters that may have no value go through here, so that an invalid or null QVariant becomes
// SQL NULL.
void bindGravado(Consulta& q, const QString& nome, const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        q.bindNulo(nome);
    else
        q.bind(nome, v);
}

// Placeholders are named after their columns, the same convention atribuicoes and the INSERT
// follow. A statement given these bindings has to contain a placeholder for each column in the
// list.
void bindColunas(Consulta& q, const ColunasGravadas& colunas)
{
    for (const auto& [nome, valor] : colunas) bindGravado(q, QLatin1Char(':') + nome, valor);
}

// Builds the SET list: columns A and B give "A = :A, B = :B". Names are joined into the SQL
// because a column name cannot be a bound parameter; they come from the map, while the values go
// in through bindColunas.
QString atribuicoes(const ColunasGravadas& colunas)
{
    QStringList a;
    for (const auto& c : colunas) a << c.first + QStringLiteral(" = :") + c.first;
    return a.join(QStringLiteral(", "));
}

// An update that must find its row: none found fails the save with `falta`.
void atualizaLinha(Consulta& q, const QString& falta)
{
    q.exec();
    if (q.linhasAfetadas() < 1) throw Erro(falta);
}

// The text becomes an integer here, so "00123" and "123" would set the same counter if both are
// read as whole numbers. Text that cannot be read raises Erro quoting what was typed, and the
// caller's rollback then undoes whatever was already written.
qint64 numeroSeguinte(const QString& digitado)
{
    const std::optional<qint64> n = CodificaConfiguracao::inteiro(digitado);
    if (!n) throw Erro(QStringLiteral("O número \"%1\" da próxima nota não é um número inteiro.").arg(digitado));
    return *n;
}

// The column name is spliced into the statement, so pass only literals from the code, as
// gravaNumerosSeguintes does. The counters share row 1 of Sequencial, and a missing row fails the
// save.
void gravaContador(const char* coluna, const QString& digitado)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("UPDATE Sequencial SET %1 = :NRNOTA WHERE cdCodigo = 1").arg(QLatin1String(coluna)))
        .bind(QStringLiteral(":NRNOTA"), numeroSeguinte(digitado));
    atualizaLinha(q, QStringLiteral("A linha de contadores (Sequencial, código 1) não existe no banco de dados."));
}

// An unset optional leaves its counter as it is. The consumer invoice also needs a series, since
// its counter has one row per series in SequencialNFC; with an empty series it is skipped without
// an error.
void gravaNumerosSeguintes(const NumerosSeguintes& n)
{
    if (n.nota) gravaContador("nrNota", *n.nota);
    if (n.notaConsumidor && !n.serieConsumidor.isEmpty()) {
        Consulta q(DModulo->Conexao);
        q.sql(QStringLiteral("UPDATE SequencialNFC SET nrNFC = :NRNOTA WHERE nrSerie = :nrSerie"))
            .bind(QStringLiteral(":NRNOTA"), numeroSeguinte(*n.notaConsumidor))
            .bind(QStringLiteral(":nrSerie"), n.serieConsumidor);
        atualizaLinha(q, QStringLiteral("Não há numeração da NFC-e para a série %1.").arg(n.serieConsumidor));
    }
    if (n.notaServico) {
        // One typed number feeds two counters: typing 50 sets both the service invoice number and
        // the lot number to 50.
        gravaContador("nrNotaServico", *n.notaServico);
        gravaContador("nrLote", *n.notaServico);
    }
    if (n.notaSerie1) gravaContador("nrNotaGrande", *n.notaSerie1);
    if (n.notaSerieD1) gravaContador("nrNotaD1", *n.notaSerieD1);
}

// The accountant: the row the first key names, or a new one. Two
// workstations saving at once would otherwise both find none and insert
// two; the table's lock makes the second wait and find the first's row.
void gravaContabilista(const ColunasGravadas& colunas)
{
    const QSqlDatabase& db = DModulo->Conexao;
    // The lock has to come before the SELECT, because the choice between UPDATE and INSERT rests
    // on what that SELECT finds. Being inside the save's transaction, it covers the write as well.
    Dialeto::travaTabela(db, kTabelaContabilistaGravada);
    Consulta sel(db);
    const QVariant codigo =
        sel.sql(QStringLiteral("SELECT CDCODIGO FROM Contabilista ORDER BY CDCODIGO") + sel.dialeto().limite(1))
            .execEscalar();
    Consulta q(db);
    // An empty table gives no key, which leads to the INSERT. Otherwise the lowest key is updated,
    // and other accountant rows stay untouched.
    if (codigo.isValid() && !codigo.isNull()) {
        q.sql(QStringLiteral("UPDATE Contabilista SET %1 WHERE CDCODIGO = :CDCODIGO").arg(atribuicoes(colunas)));
        bindColunas(q, colunas);
        q.bind(QStringLiteral(":CDCODIGO"), codigo);
    } else {
        QStringList nomes, parametros;
        for (const auto& c : colunas) {
            nomes << c.first;
            parametros << QLatin1Char(':') + c.first;
        }
        q.sql(QStringLiteral("INSERT INTO Contabilista (%1) VALUES (%2)")
                  .arg(nomes.join(QStringLiteral(", ")), parametros.join(QStringLiteral(", "))));
        bindColunas(q, colunas);
    }
    q.exec();
}

// The patterns test only the end of the text, so a code with a leading digit such as "0101"
// matches as "101" does, while "102" does not. The rate is the one saved in the configuration row,
// already zeroed when the regime change asks for it. Finding no matching row is not an error.
void gravaCreditoSimples(const QVariant& aliquota)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("UPDATE CodigoST SET AliqCredSN = :Aliq WHERE dsSituacaoTributaria LIKE '%101' "
                         "OR dsSituacaoTributaria LIKE '%201' OR dsSituacaoTributaria LIKE '%500' "
                         "OR dsSituacaoTributaria LIKE '%900'"));
    bindGravado(q, QStringLiteral(":Aliq"), aliquota);
    q.exec();
}

void gravaLinhaConfiguracao(const ColunasGravadas& colunas)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("UPDATE Configuracao SET %1 WHERE cdConfiguracao = 1").arg(atribuicoes(colunas)));
    bindColunas(q, colunas);
    atualizaLinha(q, QStringLiteral("A linha de configuração (Configuracao, código 1) não existe no banco de dados."));
}

// The SET list is fixed but the bindings come from the map, so the fields marked soAtualizacaoSite
// in Configuracao must be exactly nrAmbienteNDG and nrSenhaNDG. Adding one to the map means
// changing this statement too. A null registration is replaced by an empty string. There is no row
// check because gravaLinhaConfiguracao has just proved that row 1 exists.
void gravaDadosDoSite(const ColunasGravadas& site, const QString& inscricao)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("UPDATE Configuracao SET nrAmbienteNDG = :nrAmbienteNDG, nrSenhaNDG = :nrSenhaNDG, "
                         "dsInscricao = :IE WHERE cdConfiguracao = 1"));
    bindColunas(q, site);
    q.bind(QStringLiteral(":IE"), inscricao.isNull() ? QStringLiteral("") : inscricao);
    q.exec();
}

// A product whose two columns both hold no value compares as unknown and is
// left alone, on both engines.
void gravaPercentuaisDosProdutos(const QVariant& outrosImpostos, const QVariant& custoFixo)
{
    Consulta q(DModulo->Conexao);
    // One differing column is enough for both to be written: with new values 5 and 12, a product
    // holding 5 and 10 is updated, and one holding 5 and 12 is skipped. Each value is bound twice,
    // under separate names for the SET and the comparison.
    q.sql(QStringLiteral("UPDATE Produto SET NrOutrosImpostos = :OUTROSIMPOSTOS, NrCustoFixo = :CUSTOFIXO "
                         "WHERE ((NrOutrosImpostos <> :OUTROSIMPOSTOS_ATUAL) OR (NrCustoFixo <> :CUSTOFIXO_ATUAL))"));
    bindGravado(q, QStringLiteral(":OUTROSIMPOSTOS"), outrosImpostos);
    bindGravado(q, QStringLiteral(":CUSTOFIXO"), custoFixo);
    bindGravado(q, QStringLiteral(":OUTROSIMPOSTOS_ATUAL"), outrosImpostos);
    bindGravado(q, QStringLiteral(":CUSTOFIXO_ATUAL"), custoFixo);
    q.exec();
}

// There is no WHERE clause, so every row of reducaoz_R1 gets the same two values, and an empty
// table is accepted. Null results are turned into empty strings before binding.
void gravaUsuarioDasReducoes(const QString& cnpj, const QString& inscricao)
{
    const QString digitosCnpj = SoNumeros(cnpj);
    const QString digitosInscricao = SoNumeros(inscricao);
    Consulta(DModulo->Conexao)
        .sql(QStringLiteral("UPDATE reducaoz_R1 SET dsCnpjUsuario = :CNPJ, dsIeUsuario = :IE"))
        .bind(QStringLiteral(":CNPJ"), digitosCnpj.isNull() ? QStringLiteral("") : digitosCnpj)
        .bind(QStringLiteral(":IE"), digitosInscricao.isNull() ? QStringLiteral("") : digitosInscricao)
        .exec();
}

// Converts the controls, runs the two optional steps that may fail without stopping the save, then
// writes the rest in a fixed order. Messages are only collected in the result, in the order the
// steps ran; nothing is shown from here.
ResultadoGravacaoConfiguracao gravaConfiguracao(const GravacaoConfiguracao& dados)
{
    ResultadoGravacaoConfiguracao r;
    // every typed value read first: one that cannot be read stops the save
    // before anything is written
    ColunasGravadas linha = colunasDaTabela(dados.controles, kTabelaConfiguracaoGravada, false);
    const ColunasGravadas site = colunasDaTabela(dados.controles, kTabelaConfiguracaoGravada, true);
    const ColunasGravadas contabilista = colunasDaTabela(dados.controles, kTabelaContabilistaGravada, false);

    if (dados.zeraEstoqueConsumo) {
        if (PontoSalvamento::tenta(DModulo->Conexao, [] { TDAOConfiguracao::ZeraEstoqueUsoConsumo(); }))
            r.mensagens << MensagemConfiguracao{Mensagem::Icone::Informacao,
                                                QStringLiteral("Cadastro de produtos de consumo atualizado com sucesso.")};
        else
            r.mensagens << MensagemConfiguracao{Mensagem::Icone::Erro,
                                                QStringLiteral("Erro ao atualizar o cadastro de produtos de consumo.")};
    }

    // Must run before the row is written: its answer, not the window's control, decides the regime
    // stored, and it may force the Simples credit to zero.
    const ResultadoRegimeTributario regime = AlteraRegimeTributario(dados.regime);
    for (const QString& texto : regime.informacoes) r.mensagens << MensagemConfiguracao{Mensagem::Icone::Informacao, texto};
    if (!regime.aviso.isEmpty()) r.mensagens << MensagemConfiguracao{Mensagem::Icone::Aviso, regime.aviso};
    r.regimeGravado = regime.regime;
    r.creditoSimplesZerado = regime.zeraCreditoSimples;
    // the regime as the change left it, and no Simples credit outside it
    for (auto& [coluna, valor] : linha) {
        // The regime goes through the same conversion as a control's value, so it is stored in the
        // column's own format. Both dereferences rely on tpEmpresa being in the map and
        // ValorParaColuna giving it a value.
        if (coluna == u"tpEmpresa")
            valor = *ValorParaColuna(*MapaConfiguracao::daColuna(kTabelaConfiguracaoGravada, coluna), regime.regime);
        else if (coluna == u"BsCalcICMSSubst" && regime.zeraCreditoSimples)
            valor = 0.0;
    }

    gravaNumerosSeguintes(dados.numeros);
    gravaContabilista(contabilista);
    // Reads the rate from the adjusted list, so CodigoST and the configuration row end up with the
    // same value, 0.0 included.
    gravaCreditoSimples(valorDaColuna(linha, QStringLiteral("BsCalcICMSSubst")));
    gravaLinhaConfiguracao(linha);
    // PegaRamoAtividade reads the stored row, so this has to follow the row update to see the
    // branch just saved. Coming after it also means the 'N' in campo_10 is not overwritten by that
    // update. Branch "H" is the one that keeps the setting as it was.
    if (TDAOConfiguracao::PegaRamoAtividade() != u"H") TDAOConfiguracao::BloqueiaAlteracaoEstoque();
    gravaDadosDoSite(site, dados.inscricaoSite);
    gravaPercentuaisDosProdutos(valorDaColuna(linha, QStringLiteral("NrOutrosImpostos")),
                                valorDaColuna(linha, QStringLiteral("NrCustoFixo")));
    // Takes the control's own value rather than the one converted for the column, since
    // gravaUsuarioDasReducoes does its own reduction to digits.
    gravaUsuarioDasReducoes(valorDoControle(dados.controles, *MapaConfiguracao::daColuna(kTabelaConfiguracaoGravada,
                                                                                        QStringLiteral("dsCGC")))
                                .toString(),
                            dados.inscricaoSite);
    // Kept last so that the XML read back from the table shows the row after every update above,
    // including the stock block and the site data.
    SalvaLogEventos(QStringLiteral("Alteração nas configurações do sistema"), PegaDatabanco(), pegaHoraBanco(),
                    QString(), QString(), 0, gCodigoUsuario.texto().toInt(), QStringLiteral("14"),
                    TDAOConfiguracao::XmlConfiguracao());
    return r;
}

}  // namespace

// The transaction check stays outside repassaComMotivo, so a caller that forgot to open one gets
// the plain std::logic_error without the user-facing prefix. Commit and rollback belong to the
// caller.
ResultadoGravacaoConfiguracao TDAOConfiguracao::SalvaConfiguracao(const GravacaoConfiguracao& dados)
{
    if (!Transacao::emCurso(DModulo->Conexao))
        throw std::logic_error("A gravação da configuração roda dentro da transação de quem a chama");
    return repassaComMotivo(QStringLiteral("Não foi possivel alterar os dados! "),
                            [&] { return gravaConfiguracao(dados); });
}
