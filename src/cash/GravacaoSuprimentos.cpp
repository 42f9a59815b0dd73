/*
 * Writes supplies, withdrawals and safe movements with bound SQL, and reads supplies and
 * withdrawals back by period. The option of a supply picks one row of fixed texts, and that row
 * decides the type, form, category and history of the rows saved. Both forms of grava share
 * insereMovCaixa for the safe and registraNoLog for the audit. Neither commits nor rolls back, so
 * a step that throws leaves the earlier inserts to the caller's transaction. The rows of Lancto
 * and Caixa must agree on document, user and status, because lista joins them on those three.
 */
#include "cash/GravacaoSuprimentos.h"

#include "core/LogEventos.h"
#include "core/RelogioServidor.h"
#include "domain/DAOMovConta.h"
#include "platform/Consulta.h"
#include "platform/Dialeto.h"

namespace GravacaoSuprimentos {

namespace {

// The fixed texts of one option, filled by position in the table below, so the order of these
// fields must match the order of the literals there.
struct LinhasDaOpcao {
    const char* debCred;    // Caixa.dsDeb_Cred
    const char* forma;      // Caixa.dsExtenso and MovCaixa.dsFlag
    const char* categoria;  // Caixa.dsCaixa
    const char* historico;  // MovCaixa.dsHistorico
    const char* tipoCofre;  // MovCaixa.dsTipo: a supply leaves the safe, a withdrawal enters it
    const char* evento;     // the audit text's literal
};

const LinhasDaOpcao& linhasDaOpcao(Opcao opcao)
{
    // Rows stand in the order of Opcao's enumerators, whose value is the index: SangriaCheque is 2
    // and picks the third row. A new option needs its row at the same position.
    static const LinhasDaOpcao linhas[] = {
        {"C", "Dinheiro", "Suprimento", "Suprimento Retaguarda", "D", "Suprimentto Retaguarda R$ "},
        {"D", "Dinheiro", "Sangria", "Sangria Retaguarda", "C", "Sangria Retaguarda R$ "},
        {"D", "Cheque", "Sangria", "Sangria Retaguarda", "C", "Sangria Retaguarda Cheque "},
    };
    return linhas[int(opcao)];
}

// Decodes UTF-8 despite the name. The accented audit texts in eventos need this, since a Latin-1
// reading would turn each accented letter into two characters.
QString latim(const char* texto) { return QString::fromUtf8(texto); }

void registraNoLog(const QSqlDatabase& db, const QString& texto, const Moeda& valor, int usuario)
{
    // The day goes in with midnight as its time, and the hour travels apart in the next argument.
    // Both come from the database helpers, not from the day of the entry being saved.
    SalvaLogEventosEm(db, texto, QDateTime(PegaDatabanco(), QTime(0, 0)), pegaHoraBanco(), QString(), QString(),
                      valor.paraDouble(), usuario, QStringLiteral("8"));
}

}  // namespace

int insereMovCaixa(const QSqlDatabase& db, int usuario, const QDate& dia, const QString& historico,
                   const Moeda& valor, const QString& forma, const QString& tipo)
{
    // RETURNING hands back the new key from the insert itself, so no second query is needed that
    // could pick up another session's row.
    return Consulta(db)
        .sql(QStringLiteral("INSERT INTO MovCaixa (cdPessoa, dtData, dsHistorico, vlValor, dsFlag, dsTipo) "
                            "VALUES (:cdPessoa, :dtData, :dsHistorico, :vlValor, :dsFlag, :dsTipo) RETURNING cdCodigo"))
        .bind(QStringLiteral(":cdPessoa"), usuario)
        .bind(QStringLiteral(":dtData"), dia)
        .bind(QStringLiteral(":dsHistorico"), historico)
        .bind(QStringLiteral(":vlValor"), valor)
        .bind(QStringLiteral(":dsFlag"), forma)
        .bind(QStringLiteral(":dsTipo"), tipo)
        .execEscalar()
        .toInt();
}

QString textoEvento(Opcao opcao, const Moeda& valor)
{
    return latim(linhasDaOpcao(opcao).evento) + valor.formata(2, true);
}

QString grava(const QSqlDatabase& db, const Suprimento& s)
{
    const LinhasDaOpcao& l = linhasDaOpcao(s.opcao);
    // The lock has to come before the maximum is read: two saves reading the same maximum would
    // draw the same document number.
    Dialeto::travaTabela(db, QStringLiteral("Caixa"));
    // MAX over an empty table is NULL. COALESCE makes it 0, and the first document is then
    // "000002".
    const qint64 maior =
        Consulta(db).sql(QStringLiteral("SELECT COALESCE(MAX(cdCaixa), 0) FROM Caixa")).execEscalar().toLongLong();
    // Six is the least width, not a limit: a maximum of 41 gives "000043", and 1234567 gives the
    // seven digits "1234569".
    const QString documento = QStringLiteral("%1").arg(maior + 2, 6, 10, QLatin1Char('0'));
    const QString forma = latim(l.forma);

    // Document, cdPessoa and the status 'N' are repeated in the Caixa row below. If one of them
    // differed, lista would no longer find the entry. The note starts with the payment form, as in
    // "Dinheiro: troco".
    Consulta(db)
        .sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dtEmissao, nrParcelas, vlValor, "
                            "dsUF, cdTipo, vlDesconto, vlAcrescimo, dsObs) VALUES (:doc, :cdPessoa, 'N', :dia, 1, "
                            ":vlValor, 'SE', 13, 0, 0, :dsObs)"))
        .bind(QStringLiteral(":doc"), documento)
        .bind(QStringLiteral(":cdPessoa"), s.usuario)
        .bind(QStringLiteral(":dia"), s.dia)
        .bind(QStringLiteral(":vlValor"), s.valor)
        .bind(QStringLiteral(":dsObs"), forma + QStringLiteral(": ") + s.motivo)
        .exec();

    Consulta caixa(db);
    // cdPessoa is the user who saves and cdPessoa_1 the operator of the cash desk. The name shown
    // by lista comes from the first.
    caixa.sql(QStringLiteral("INSERT INTO Caixa (dsLancamento, cdPessoa, dtEfetiva, dsStatus, cdPessoa_1, dtData, "
                             "vlValor, cdTurno, dsDeb_Cred, dsExtenso, dsCaixa, dsFlag) VALUES (:doc, :cdPessoa, "
                             ":efetiva, 'N', :operador, :dia, :vlValor, :turno, :debCred, :forma, :categoria, NULL)"))
        .bind(QStringLiteral(":doc"), documento)
        .bind(QStringLiteral(":cdPessoa"), s.usuario)
        .bind(QStringLiteral(":efetiva"), RelogioServidor::agora())
        .bind(QStringLiteral(":operador"), s.operador)
        .bind(QStringLiteral(":dia"), s.dia)
        .bind(QStringLiteral(":vlValor"), s.valor)
        .bind(QStringLiteral(":debCred"), latim(l.debCred))
        .bind(QStringLiteral(":forma"), forma)
        .bind(QStringLiteral(":categoria"), latim(l.categoria));
    bool turnoNumerico = false;
    // Text that is not a whole number fails here just as empty text does, and both write NULL.
    // That keeps a missing shift apart from a shift numbered 0.
    const int turno = s.turno.toInt(&turnoNumerico);
    if (turnoNumerico)
        caixa.bind(QStringLiteral(":turno"), turno);
    else
        caixa.bindNulo(QStringLiteral(":turno"));
    caixa.exec();

    // The safe moves against the cash desk: a supply is "C" in Caixa and "D" here. The returned
    // key is not used, as the caller gets the document number.
    insereMovCaixa(db, s.usuario, s.dia, latim(l.historico), s.valor, forma, latim(l.tipoCofre));
    registraNoLog(db, textoEvento(s.opcao, s.valor), s.valor, s.usuario);
    return documento;
}

// The cut comes last because upper case can lengthen a text ("ß" becomes "SS"), and cutting first
// could then exceed 30.
QString historicoCofre(const QString& digitado) { return digitado.toUpper().left(30); }

// The safe's row is inserted first because its key is both the answer and the link stored in the
// account's movement. The account gets the same day, amount and shortened history, with the type
// reversed.
int grava(const QSqlDatabase& db, const LancamentoCofre& l)
{
    const QString historico = historicoCofre(l.historico);
    const QString tipo = l.credito ? QStringLiteral("C") : QStringLiteral("D");
    const int codigo = insereMovCaixa(db, l.usuario, l.dia, historico, l.valor,
                                      l.cheque ? QStringLiteral("Cheque") : QStringLiteral("Dinheiro"), tipo);
    // Without an account only the safe's movement and the audit row are written.
    if (!l.conta.isEmpty()) {
        TMovContaCofre m;
        m.nrConta = l.conta;
        m.dtData = l.dia;
        // money taken from the bank into the safe is a debit of the account
        m.dsTipo = l.credito ? QStringLiteral("D") : QStringLiteral("C");
        m.vlValor = l.valor;
        m.dsHistorico = historico;
        m.nrRecibo = CVN_ULTIMO_RECIBO(db);
        m.cdCodigo = codigo;
        GravaMovContaCofre(db, m);
    }
    // Indexed by credit, then by cheque, with false as 0 and true as 1: a credit in cash reads
    // eventos[1][0].
    static const char* const eventos[2][2] = {
        {"Lançamento Débito em Dinheiro no caixa", "Lançamento Dédito em Cheque no caixa"},
        {"Lançamento Crédito em Dinheiro no caixa", "Lançamento Crédito em Cheque no caixa"}};
    registraNoLog(db, latim(eventos[l.credito][l.cheque]), l.valor, l.usuario);
    return codigo;
}

QList<LinhaLista> lista(const QSqlDatabase& db, bool sangrias, const QDate& inicio, const QDate& fim)
{
    Consulta q(db);
    // Two spellings of each category are accepted; grava writes the short one. Both joins are
    // inner, so an entry without its document or its user's Pessoa row is not listed. cdCaixa
    // settles the order of entries that share a document number.
    q.sql(QStringLiteral("SELECT C.dtData, C.dsLancamento, P.nmPessoa, L.dsObs, C.vlValor FROM Caixa C "
                         "JOIN Lancto L ON L.dsLancamento = C.dsLancamento AND L.cdPessoa = C.cdPessoa "
                         "AND L.dsStatus = C.dsStatus "
                         "JOIN Pessoa P ON P.cdPessoa = C.cdPessoa "
                         "WHERE C.dsStatus = 'N' AND C.dsCaixa IN (:categoria1, :categoria2) "
                         "AND C.dtData BETWEEN :inicio AND :fim ORDER BY C.dsLancamento, C.cdCaixa"))
        .bind(QStringLiteral(":categoria1"), sangrias ? QStringLiteral("Sangria") : QStringLiteral("Suprimento"))
        .bind(QStringLiteral(":categoria2"),
              sangrias ? QStringLiteral("Sangria Retaguarda") : QStringLiteral("Suprimento Retaguarda"))
        .bind(QStringLiteral(":inicio"), inicio)
        .bind(QStringLiteral(":fim"), fim)
        .exec();
    QList<LinhaLista> linhas;
    // The 50 characters include the form that grava puts before the reason: "Dinheiro: " takes 10
    // and leaves 40 for the reason itself.
    while (q.next())
        linhas.append({q.data(QStringLiteral("dtData")), q.texto(QStringLiteral("dsLancamento")),
                       q.texto(QStringLiteral("nmPessoa")), q.texto(QStringLiteral("dsObs")).left(50),
                       q.moeda(QStringLiteral("vlValor"))});
    return linhas;
}

}  // namespace GravacaoSuprimentos
