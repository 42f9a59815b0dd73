/*
 * Stores boletos and rebuilds them as objects. SalvaBoleto takes the our-number and account from
 * the boleto's bank object and writes them into the row. GetBoletos goes the other way: it reads
 * the rows, loads each account and payer through TDAOBanco and TNEGCliente, and puts the row's own
 * number on a copy of the account. The delete and the two updates find their row by cdBoleto,
 * which saving and listing fill in. GetSacado and BoletoIsAvulso start from a bank and an
 * our-number instead.
 */
#include "domain/DAOBoleto.h"

#include "core/DataModulo.h"
#include "domain/DAOBanco.h"
#include "domain/NEGCliente.h"
#include "domain/RepassaComMotivo.h"
#include "platform/Consulta.h"
#include "platform/Dialeto.h"
#include "platform/Transacao.h"
#include "schema/LarguraColuna.h"

#include <map>

namespace {

const QString kAvulso = QStringLiteral("Avulso");

// The ORDER BY of GetBoletos, chosen by index from this fixed list.
const QString kOrdensBoletos[] = {QStringLiteral(" ORDER BY B.NumBoleto"), QStringLiteral(" ORDER BY PE.nmPessoa"),
                                  QStringLiteral(" ORDER BY B.NumDocumento")};

// The column name passed here must be the one the value is bound to, since the width is looked up
// by it.
QString textoBoleto(const QString& coluna, const QString& valor)
{
    return cortaParaColuna(QStringLiteral("Boleto"), coluna, valor);
}

}  // namespace

void TDAOBoleto::SalvaBoleto(TBoleto& boleto)
{
    repassaComoErro([&] {
        const QSqlDatabase db = DModulo->Conexao;
        TransacaoSeNenhuma t(db);
        // The lock comes before MAX is read: without it two workstations could both read 57 and
        // both try to insert 58. An empty table starts at 1.
        Dialeto::travaTabela(db, QStringLiteral("Boleto"));
        const int codigo =
            Consulta(db).sql(QStringLiteral("SELECT COALESCE(MAX(cdBoleto), 0) + 1 FROM Boleto")).execEscalar().toInt();
        // A boleto without a bank is still written, with the fields of an empty TBanco. One
        // without a customer gets person 0, and the join in GetBoletos lists it only if a person
        // with that code exists.
        const TBanco vazio;
        const TBanco& banco = boleto.banco ? *boleto.banco : vazio;
        // NumBoleto is the bank object's nossoNumero, so the caller must have put the number to
        // use there before saving. A boleto flagged Avulso stores that word in place of its
        // lancamento, and the filters and BoletoIsAvulso recognise it by this text.
        Consulta(db)
            .sql(QStringLiteral(
                "INSERT INTO Boleto (cdBoleto, NumBoleto, cdPessoa, Valor, dtVencimento, dtEmissao, dsLancamento, "
                "NumDocumento, cdBanco, protestar, qtdDiasProtesto, docsSelecionados, ContaCorrente, "
                "gerouArquivoRemessa, dsModalidade, vlDesconto) VALUES (:cdBoleto, :NumBoleto, :cdPessoa, :Valor, "
                ":dtVencimento, :dtEmissao, :dsLancamento, :NumDocumento, :cdBanco, :protestar, :qtdDiasProtesto, "
                ":docsSelecionados, :ContaCorrente, :gerouArquivoRemessa, :dsModalidade, :vlDesconto)"))
            .bind(QStringLiteral(":cdBoleto"), codigo)
            .bind(QStringLiteral(":NumBoleto"), textoBoleto(QStringLiteral("NumBoleto"), banco.nossoNumero))
            .bind(QStringLiteral(":cdPessoa"), boleto.cliente ? boleto.cliente->codigo : 0)
            .bind(QStringLiteral(":Valor"), boleto.ValorDocumento)
            .bind(QStringLiteral(":dtVencimento"), boleto.DataVencimento)
            .bind(QStringLiteral(":dtEmissao"), boleto.DataProcessamento)
            .bind(QStringLiteral(":dsLancamento"),
                  boleto.Avulso ? kAvulso : textoBoleto(QStringLiteral("dsLancamento"), boleto.lancamento))
            .bind(QStringLiteral(":NumDocumento"), textoBoleto(QStringLiteral("NumDocumento"), boleto.NumeroDocumento))
            .bind(QStringLiteral(":cdBanco"), banco.numeroBanco)
            .bind(QStringLiteral(":protestar"), boleto.protestar)
            .bind(QStringLiteral(":qtdDiasProtesto"), boleto.qtdDiasProtesto)
            .bind(QStringLiteral(":docsSelecionados"),
                  textoBoleto(QStringLiteral("docsSelecionados"), boleto.docsSelecionados()))
            .bind(QStringLiteral(":ContaCorrente"), textoBoleto(QStringLiteral("ContaCorrente"), banco.conta))
            .bind(QStringLiteral(":gerouArquivoRemessa"), boleto.gerouArquivoRemessa)
            .bind(QStringLiteral(":dsModalidade"), textoBoleto(QStringLiteral("dsModalidade"), banco.modaliddade))
            .bind(QStringLiteral(":vlDesconto"), boleto.ValorDesconto)
            .exec();
        t.commit();
        // Set only after the commit, so a failed save leaves the object's code as it was.
        boleto.cdBoleto = codigo;
    });
}

ListaBoletos TDAOBoleto::GetBoletos(const TBanco* Banco, bool BuscarPorEmissao, const QDate& dtEmissaoInicial,
                                    const QDate& dtEmissaoFinal, TVinculoFinanceiro vinculoFinanceiro,
                                    const QString& cdPessoa, const QString& numeroBoleto,
                                    TStatusQuitacao statusQuitacao, bool somenteQueNaoGerouRemessa, int ordernar)
{
    // One boleto can match several Parcela rows, and DISTINCT folds them back into one. The LEFT
    // JOIN keeps boletos that have no Parcela. The payer's code gets its own alias because B.*
    // also brings a cdPessoa.
    QString texto = QStringLiteral(
        "SELECT DISTINCT PE.cdPessoa AS cdPagador, PE.nmPessoa, B.* FROM Boleto B "
        "JOIN Pessoa PE ON B.cdPessoa = PE.cdPessoa "
        "LEFT JOIN Parcela P ON P.dsLancamento = B.dsLancamento AND P.cdPessoa = B.cdPessoa "
        "WHERE B.cdBanco IS NOT NULL ");
    texto += BuscarPorEmissao ? QStringLiteral("AND B.dtEmissao BETWEEN :DTI AND :DTF ")
                              : QStringLiteral("AND B.dtVencimento BETWEEN :DTI AND :DTF ");
    if (!numeroBoleto.trimmed().isEmpty()) texto += QStringLiteral("AND B.NumBoleto LIKE :NUMERO ");
    if (!cdPessoa.trimmed().isEmpty()) texto += QStringLiteral("AND B.cdPessoa = :CLIENTE ");
    // A NULL dsLancamento passes neither of these two filters, so such a boleto shows up only when
    // no link filter is chosen.
    if (vinculoFinanceiro == TVinculoFinanceiro::tfComVinculo) texto += QStringLiteral("AND B.dsLancamento <> 'Avulso' ");
    if (vinculoFinanceiro == TVinculoFinanceiro::tfSemVinculo) texto += QStringLiteral("AND B.dsLancamento = 'Avulso' ");
    // Either status filter drops boletos without a Parcela, since their vlAmortizado is NULL. A
    // boleto with one Parcela paid and another at 0 appears under both.
    if (statusQuitacao == TStatusQuitacao::tsQuitado) texto += QStringLiteral("AND P.vlAmortizado <> 0 ");
    if (statusQuitacao == TStatusQuitacao::tsAberto) texto += QStringLiteral("AND P.vlAmortizado = 0 ");
    // The account is compared exactly with conta, the same field SalvaBoleto writes, so the row
    // matches without the check digit forms TDAOBanco accepts.
    if (Banco) texto += QStringLiteral("AND B.cdBanco = :cdBanco AND B.ContaCorrente = :ContaCorrente ");
    // A NULL flag counts as not yet generated.
    if (somenteQueNaoGerouRemessa) texto += QStringLiteral("AND COALESCE(B.gerouArquivoRemessa, 0) = 0 ");
    // Indexes 0 to 2 add an order; another value adds none, and the database then decides the
    // sequence. With DISTINCT, a column added to the list should also be selected.
    if (ordernar >= 0 && ordernar < int(std::size(kOrdensBoletos))) texto += kOrdensBoletos[ordernar];

    Consulta q(DModulo->Conexao);
    q.sql(texto).bind(QStringLiteral(":DTI"), dtEmissaoInicial).bind(QStringLiteral(":DTF"), dtEmissaoFinal);
    // These conditions repeat the ones that added the text above: a placeholder exists only when
    // its filter does, so both places must change together. The number is searched anywhere in the
    // column, so "57" also finds "1570".
    if (!numeroBoleto.trimmed().isEmpty())
        q.bind(QStringLiteral(":NUMERO"), QLatin1Char('%') + numeroBoleto.trimmed() + QLatin1Char('%'));
    if (!cdPessoa.trimmed().isEmpty()) q.bind(QStringLiteral(":CLIENTE"), cdPessoa.trimmed().toInt());
    if (Banco) q.bind(QStringLiteral(":cdBanco"), Banco->numeroBanco).bind(QStringLiteral(":ContaCorrente"), Banco->conta);
    q.exec();

    struct Linha {
        QString cdBanco, conta, numBoleto, numDocumento, dsLancamento, docs;
        int cdPessoa = 0, qtdDiasProtesto = 0, cdBoleto = 0;
        QDate vencimento, emissao;
        Moeda valor, desconto;
        bool protestar = false, gerou = false;
    };
    // read whole first: the accounts and payers are loaded afterwards, once each
    QList<Linha> linhas;
    // The payer is read by its alias, and the values are copied out so that nothing depends on the
    // query once the loop ends.
    while (q.next()) {
        Linha l;
        l.cdBanco = q.texto(QStringLiteral("cdBanco"));
        l.conta = q.texto(QStringLiteral("ContaCorrente"));
        l.numBoleto = q.texto(QStringLiteral("NumBoleto"));
        l.numDocumento = q.texto(QStringLiteral("NumDocumento"));
        l.dsLancamento = q.texto(QStringLiteral("dsLancamento"));
        l.docs = q.texto(QStringLiteral("docsSelecionados"));
        l.cdPessoa = q.inteiro(QStringLiteral("cdPagador"));
        l.qtdDiasProtesto = q.inteiro(QStringLiteral("qtdDiasProtesto"));
        l.cdBoleto = q.inteiro(QStringLiteral("cdBoleto"));
        l.vencimento = q.data(QStringLiteral("dtVencimento"));
        l.emissao = q.data(QStringLiteral("dtEmissao"));
        l.valor = q.moeda(QStringLiteral("Valor"));
        l.desconto = q.moeda(QStringLiteral("vlDesconto"));
        l.protestar = q.bit(QStringLiteral("protestar"));
        l.gerou = q.bit(QStringLiteral("gerouArquivoRemessa"));
        linhas << l;
    }
    std::map<std::pair<QString, QString>, std::shared_ptr<const TBanco>> contas;
    std::map<int, std::shared_ptr<const TPessoa>> pagadores;
    ListaBoletos lista;
    for (const Linha& l : linhas) {
        // The map entry is taken by reference, so the object loaded on first use stays for later
        // rows with the same bank and account. An account that no longer exists gives an empty
        // TBanco, not a null pointer, which keeps the copy below valid.
        auto& conta = contas[{l.cdBanco, l.conta}];
        if (!conta) conta = TDAOBanco::getBanco(l.cdBanco, l.conta);
        auto& pagador = pagadores[l.cdPessoa];
        if (!pagador) pagador = TNEGCliente::getCliente(l.cdPessoa, false);
        // Each boleto needs its own copy because nossoNumero differs: written on the shared
        // account, the last row's number would show on all its boletos.
        auto banco = std::make_shared<TBanco>(*conta);
        banco->nossoNumero = l.numBoleto;
        // The arguments go by position, and several neighbours are dates, so a swap would compile
        // unnoticed. A due date of 10 March puts 11 March in the three next-day places. Interest,
        // fine and instructions come from the account as it is now, while the discount comes from
        // the row.
        auto b = std::make_unique<TBoleto>(
            banco, pagador, l.vencimento, l.emissao, l.emissao, l.vencimento.addDays(1), l.vencimento,
            l.vencimento.addDays(1), l.vencimento.addDays(1), l.numDocumento, l.valor, Moeda(), conta->jurosDia,
            l.desconto, conta->multaAtraso, conta->instrucoes, l.dsLancamento, l.dsLancamento == kAvulso, l.protestar,
            l.qtdDiasProtesto, l.docs, l.gerou);
        // The constructor does not take the code; without this line the updates and the delete
        // could not find the row again.
        b->cdBoleto = l.cdBoleto;
        lista.push_back(std::move(b));
    }
    return lista;
}

void TDAOBoleto::DeletaBoleto(const TBoleto& boleto)
{
    repassaComoErro([&] {
        // A code that matches no row deletes nothing, and the caller is not told.
        Consulta(DModulo->Conexao)
            .sql(QStringLiteral("DELETE FROM Boleto WHERE cdBoleto = :CDBOLETO"))
            .bind(QStringLiteral(":CDBOLETO"), boleto.cdBoleto)
            .exec();
    });
}

void TDAOBoleto::AtualizaGerouArquivoBoleto(const TBoleto& boleto)
{
    repassaComoErro([&] {
        // Writes the flag the object carries, so the caller must set it before the call.
        Consulta(DModulo->Conexao)
            .sql(QStringLiteral("UPDATE Boleto SET gerouArquivoRemessa = :gerouArquivoRemessa WHERE cdBoleto = :CDBOLETO"))
            .bind(QStringLiteral(":gerouArquivoRemessa"), boleto.gerouArquivoRemessa)
            .bind(QStringLiteral(":CDBOLETO"), boleto.cdBoleto)
            .exec();
    });
}

void TDAOBoleto::AtualizaDadosRemessaBoleto(const TBoleto& boleto)
{
    repassaComoErro([&] {
        // Touches only the two protest fields; the remittance flag has its own update.
        Consulta(DModulo->Conexao)
            .sql(QStringLiteral("UPDATE Boleto SET protestar = :protestar, qtdDiasProtesto = :qtdDiasProtesto "
                                "WHERE cdBoleto = :CDBOLETO"))
            .bind(QStringLiteral(":protestar"), boleto.protestar)
            .bind(QStringLiteral(":qtdDiasProtesto"), boleto.qtdDiasProtesto)
            .bind(QStringLiteral(":CDBOLETO"), boleto.cdBoleto)
            .exec();
    });
}

std::unique_ptr<TCliente> TDAOBoleto::GetSacado(const TBanco& banco, const QString& nossoNumero)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT B.cdPessoa FROM Boleto B JOIN Pessoa P ON P.cdPessoa = B.cdPessoa "
                         "WHERE B.NumBoleto = :nossoNumero AND B.cdBanco = :cdBanco"))
        .bind(QStringLiteral(":nossoNumero"), nossoNumero)
        .bind(QStringLiteral(":cdBanco"), banco.numeroBanco)
        .exec();
    // Null means that no boleto has this number at this bank, or that its person is gone, as the
    // join requires one. The account is not compared, only the bank.
    if (!q.next()) return nullptr;
    return TNEGCliente::getCliente(q.inteiro(QStringLiteral("cdPessoa")), false);
}

bool TDAOBoleto::BoletoIsAvulso(const TBanco& banco, const QString& nossoNumero)
{
    return repassaComoErro([&] {
        Consulta q(DModulo->Conexao);
        q.sql(QStringLiteral("SELECT dsLancamento FROM Boleto WHERE NumBoleto = :nossoNumero AND cdBanco = :cdBanco"))
            .bind(QStringLiteral(":nossoNumero"), nossoNumero)
            .bind(QStringLiteral(":cdBanco"), banco.numeroBanco)
            .exec();
        // False covers two cases, a boleto tied to an entry and a number that was not found.
        return q.next() && q.texto(QStringLiteral("dsLancamento")) == kAvulso;
    });
}
