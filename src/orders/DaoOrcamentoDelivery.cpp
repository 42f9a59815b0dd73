/*
 * Writes the header side of an order and hands out its numbers. A creation runs in one transaction
 * of the caller: TomaNumeroPedido takes the order number, GetProximoNumeroDia gives a delivery
 * order its daily one, and SalvaOrcamento then inserts the header, note, progress row and comanda
 * under that order number. AlteraOrcamento later rewrites those same rows. Both fill the header
 * through ligaCabecalho, so the insert and the rewrite follow the same rules for each kind of
 * order. The writers run several statements in a row and leave commit and rollback to the caller.
 */
#include "orders/DaoOrcamentoDelivery.h"

#include "core/DataModulo.h"
#include "core/RelogioServidor.h"
#include "domain/RepassaComMotivo.h"
#include "orders/CodigosPedido.h"
#include "platform/Consulta.h"
#include "platform/Dialeto.h"
#include "platform/Erros.h"
#include "platform/Transacao.h"

#include <stdexcept>

namespace {

// A null with a type, bound as SQL NULL; it serves the number and date columns of the header as
// well as the text ones.
const QVariant kNuloPedido = QVariant(QMetaType::fromType<QString>());

// A number a record carries as text (the daily number, a comanda's), or NULL
// when the text holds none.
QVariant inteiroDoTexto(const QString& texto)
{
    // " 042 " gives 42 and "0" stays 0; an empty text, "A1" or a number too large for an int gives
    // NULL.
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? QVariant(n) : kNuloPedido;
}

}  // namespace

// Surrounding blanks and leading zeros are accepted, so " 000123 " gives 123. An empty text,
// letters or a value outside the int range throw, and the message quotes the text as it came. The
// sign is not tested: "-5" gives -5.
int TDaoOrcamentoDelivery::numero(const QString& nrOrcamento)
{
    bool ok = false;
    const int n = nrOrcamento.trimmed().toInt(&ok);
    if (!ok) throw Erro(QStringLiteral("Número de pedido inválido: \"%1\".").arg(nrOrcamento));
    return n;
}

// Each kind of order writes its own columns; the other kinds' columns are
// NULL or zero whatever the record holds.
void TDaoOrcamentoDelivery::ligaCabecalho(Consulta& q, const TOrcamentoDelivery& o, bool alteracao)
{
    // A counter order is neither of these two, so it gets the NULL or zero of both groups and
    // alone keeps its dsSolicitante.
    const bool delivery = o.tipoPedido == TipoPedido::Delivery;
    const bool mesa = o.tipoPedido == TipoPedido::Mesa;
    // Every placeholder bound here must appear in both the INSERT and the UPDATE; :nrOrcamento and
    // the insert's :dsEmUso are left to the callers. The total is cut to cents at this point,
    // 12.3456 becoming 12.35. The alteracao flag matters to cdGarcom alone: for a table order with
    // waiter 0 the insert stores 0 and the rewrite stores NULL.
    q.bind(QStringLiteral(":cdPessoa"), o.cdPessoa)
        .bind(QStringLiteral(":dsFlag"), textoGravado(o.dsFlag))
        .bind(QStringLiteral(":dtEmissao"), o.dtEmissao)
        .bind(QStringLiteral(":nrDesconto"), o.nrDesconto)
        .bind(QStringLiteral(":dsImpresso"), textoGravado(o.dsImpresso))
        .bind(QStringLiteral(":cdCliente"), o.cdCliente)
        .bind(QStringLiteral(":vlValor"), o.vlValor.arredondado(2))
        .bind(QStringLiteral(":dsFormatacao"), textoGravado(o.dsFormatacao))
        .bind(QStringLiteral(":vlTaxaEntrega"), delivery ? o.vlTaxaEntrega : Moeda())
        .bind(QStringLiteral(":nrOrcamentoDia"), delivery ? inteiroDoTexto(o.nrOrcamentoDia) : kNuloPedido)
        .bind(QStringLiteral(":dtEntregaPrevista"), delivery ? Datas::paraBanco(o.dtEntregaPrevista) : kNuloPedido)
        .bind(QStringLiteral(":tipoEndereco"), delivery ? o.tipoEndereco : 0)
        .bind(QStringLiteral(":EntregaFutura"), delivery ? QVariant(o.entregaFutura ? 1 : 0) : kNuloPedido)
        .bind(QStringLiteral(":dsLancamento_1"), o.dsLancamento_1.isEmpty() ? kNuloPedido : QVariant(o.dsLancamento_1))
        .bind(QStringLiteral(":tipoPedido"), textoGravado(o.tipoPedido))
        .bind(QStringLiteral(":quitado"), o.quitado)
        .bind(QStringLiteral(":formaPgto"), textoGravado(o.formaPgto))
        .bind(QStringLiteral(":trocoPara"), o.trocoPara)
        .bind(QStringLiteral(":hrHora"), o.hrHora)
        .bind(QStringLiteral(":vlServico"), o.vlServico)
        .bind(QStringLiteral(":cdMesa"), mesa ? QVariant(o.cdMesa) : kNuloPedido)
        .bind(QStringLiteral(":cdGarcom"),
              mesa && !(alteracao && o.cdGarcom < 1) ? QVariant(o.cdGarcom) : kNuloPedido)
        .bind(QStringLiteral(":dsSolicitante"),
              o.tipoPedido == TipoPedido::Balcao ? QVariant(textoGravado(o.dsSolicitante)) : kNuloPedido)
        .bind(QStringLiteral(":idHoraEntrega"), o.horaEntrega ? QVariant(o.horaEntrega->id) : kNuloPedido);
}

// --- numbers ---------------------------------------------------------------------

int TDaoOrcamentoDelivery::TomaNumeroPedido()
{
    // Outside a transaction the row lock would end with the UPDATE itself, and a later failure of
    // the order could no longer give the number back.
    const QSqlDatabase& db = DModulo->Conexao;
    if (!Transacao::emCurso(db)) throw std::logic_error("Número de pedido tomado fora de transação");
    return repassaComoErro([&] {
        // one statement reads and counts, and holds the row to the end of the
        // transaction (on SQLite the transaction already holds the writer lock)
        const QVariant n = Consulta(db)
                               .sql(QStringLiteral("UPDATE Sequencial SET nrPedidos = nrPedidos + 1 "
                                                   "WHERE cdCodigo = 1 RETURNING nrPedidos"))
                               .execEscalar();
        // No row comes back when code 1 is missing, and a NULL counter stays NULL after the
        // addition. Both stop here, because toInt would turn them into order number 0.
        if (!n.isValid() || n.isNull())
            throw Erro(QStringLiteral("A linha de contadores (Sequencial, código 1) não existe no banco de dados."));
        return n.toInt();
    });
}

// Reads what TomaNumeroPedido would return next: with the counter at 122 it gives 123 and leaves
// 122 stored. Another workstation may take that number in the meantime, so it is fit for display
// and not for saving an order.
int TDaoOrcamentoDelivery::GetProximoNumeroPedido()
{
    const QVariant n = Consulta(DModulo->Conexao)
                           .sql(QStringLiteral("SELECT nrPedidos + 1 FROM Sequencial WHERE cdCodigo = 1"))
                           .execEscalar();
    // A missing counter row or a NULL counter shows 1 here, while TomaNumeroPedido refuses to go
    // on in the same case.
    return n.isNull() ? 1 : n.toInt();
}

// The numbering starts again each day because only orders issued on the server's date are looked
// at: with 41 as today's greatest it gives 42, and with none COALESCE makes it 0 + 1 = 1.
int TDaoOrcamentoDelivery::GetProximoNumeroDia()
{
    const QSqlDatabase& db = DModulo->Conexao;
    // The lock has to come before the MAX is read; otherwise two transactions could read the same
    // greatest number and both use the next one. It protects the number only if the order is saved
    // in this same transaction.
    if (Transacao::emCurso(db)) Dialeto::travaTabela(db, QStringLiteral("Orcamento"));
    return Consulta(db)
        .sql(QStringLiteral("SELECT COALESCE(MAX(nrOrcamentoDia), 0) + 1 FROM Orcamento "
                            "WHERE dtEmissao = :hoje AND nrOrcamentoDia IS NOT NULL"))
        .bind(QStringLiteral(":hoje"), RelogioServidor::agora().date())
        .execEscalar()
        .toInt();
}

// --- the header --------------------------------------------------------------------

void TDaoOrcamentoDelivery::SalvaOrcamento(const TOrcamentoDelivery& o)
{
    // Parsed ahead of the first INSERT, so a bad number leaves nothing half written.
    const int nr = numero(o.nrOrcamento);
    repassaComoErro([&] {
        const QSqlDatabase& db = DModulo->Conexao;
        Consulta cabecalho(db);
        cabecalho
            .sql(QStringLiteral(
                "INSERT INTO Orcamento (nrOrcamento, cdPessoa, dsFlag, dtEmissao, nrDesconto, dsImpresso, cdCliente, "
                "vlValor, dsFormatacao, vlTaxaEntrega, nrOrcamentoDia, dtEntregaPrevista, tipoEndereco, EntregaFutura, "
                "dsLancamento_1, tipoPedido, quitado, formaPgto, trocoPara, hrHora, vlServico, cdMesa, cdGarcom, "
                "dsSolicitante, dsEmUso, idHoraEntrega) VALUES (:nrOrcamento, :cdPessoa, :dsFlag, :dtEmissao, "
                ":nrDesconto, :dsImpresso, :cdCliente, :vlValor, :dsFormatacao, :vlTaxaEntrega, :nrOrcamentoDia, "
                ":dtEntregaPrevista, :tipoEndereco, :EntregaFutura, :dsLancamento_1, :tipoPedido, :quitado, "
                ":formaPgto, :trocoPara, :hrHora, :vlServico, :cdMesa, :cdGarcom, :dsSolicitante, :dsEmUso, "
                ":idHoraEntrega)"))
            .bind(QStringLiteral(":nrOrcamento"), nr)
            .bind(QStringLiteral(":dsEmUso"), textoGravado(o.dsEmUso));
        // Completes the two binds above with the shared ones; exec must wait until both groups are
        // set.
        ligaCabecalho(cabecalho, o, false);
        cabecalho.exec();

        // The note row is inserted even when the record has no note, because AlteraOrcamento only
        // updates: without a row here a note added later would have nothing to change.
        Consulta(db)
            .sql(QStringLiteral("INSERT INTO MemoOrcamento (nrOrcamento, dsMemo) VALUES (:nrOrcamento, :dsMemo)"))
            .bind(QStringLiteral(":nrOrcamento"), nr)
            .bind(QStringLiteral(":dsMemo"), textoGravado(o.memoOrcamento ? o.memoOrcamento->dsMemo : QString()))
            .exec();
        // An order created without a progress row stays without one, since AlteraOrcamento does
        // not insert it either.
        if (const auto& a = o.andamentoPedido)
            Consulta(db)
                .sql(QStringLiteral("INSERT INTO AndamentoPedido (nrOrcamento, dsStatus, dtDataPedido, "
                                    "dsEntregaResidencia, dtUltimaAlteracao) VALUES (:nrOrcamento, :dsStatus, "
                                    ":dtDataPedido, :dsEntregaResidencia, :dtUltimaAlteracao)"))
                .bind(QStringLiteral(":nrOrcamento"), nr)
                .bind(QStringLiteral(":dsStatus"), textoGravado(a->dsStatus))
                .bind(QStringLiteral(":dtDataPedido"), a->dtDataPedido)
                .bind(QStringLiteral(":dsEntregaResidencia"), textoGravado(a->dsEntregaResidencia))
                .bind(QStringLiteral(":dtUltimaAlteracao"), a->dtUltimaAlteracao)
                .exec();
        // A comanda number that is no whole number is stored as NULL rather than refused.
        if (const auto& c = o.comanda)
            Consulta(db)
                .sql(QStringLiteral("INSERT INTO Comanda (nrOrcamento, nrComanda, finalizada) "
                                    "VALUES (:nrOrcamento, :nrComanda, :finalizada)"))
                .bind(QStringLiteral(":nrOrcamento"), nr)
                .bind(QStringLiteral(":nrComanda"), inteiroDoTexto(c->nrComanda))
                .bind(QStringLiteral(":finalizada"), c->finalizada)
                .exec();
        // The list of tables in use shows only tables with EmUso = 1, so an open table order would
        // be absent from it without this mark. AbrirMesa takes the mark away.
        if (o.tipoPedido == TipoPedido::Mesa)
            Consulta(db)
                .sql(QStringLiteral("UPDATE Mesa SET EmUso = 1 WHERE cdMesa = :cdMesa"))
                .bind(QStringLiteral(":cdMesa"), o.cdMesa)
                .exec();
    });
}

// Rewrites the whole header from the record, so the caller must pass a complete one: a field left
// at its default overwrites the stored value. dsEmUso is not in the SET list and keeps what is
// stored, and Mesa.EmUso is not touched.
void TDaoOrcamentoDelivery::AlteraOrcamento(const TOrcamentoDelivery& o)
{
    const int nr = numero(o.nrOrcamento);
    repassaComoErro([&] {
        const QSqlDatabase& db = DModulo->Conexao;
        Consulta cabecalho(db);
        cabecalho
            .sql(QStringLiteral(
                "UPDATE Orcamento SET cdPessoa = :cdPessoa, dsFlag = :dsFlag, dtEmissao = :dtEmissao, "
                "nrDesconto = :nrDesconto, dsImpresso = :dsImpresso, cdCliente = :cdCliente, vlValor = :vlValor, "
                "dsFormatacao = :dsFormatacao, vlTaxaEntrega = :vlTaxaEntrega, nrOrcamentoDia = :nrOrcamentoDia, "
                "dtEntregaPrevista = :dtEntregaPrevista, tipoEndereco = :tipoEndereco, "
                "EntregaFutura = :EntregaFutura, dsLancamento_1 = :dsLancamento_1, tipoPedido = :tipoPedido, "
                "quitado = :quitado, formaPgto = :formaPgto, trocoPara = :trocoPara, hrHora = :hrHora, "
                "vlServico = :vlServico, cdMesa = :cdMesa, cdGarcom = :cdGarcom, dsSolicitante = :dsSolicitante, "
                "idHoraEntrega = :idHoraEntrega WHERE nrOrcamento = :nrOrcamento"))
            .bind(QStringLiteral(":nrOrcamento"), nr);
        ligaCabecalho(cabecalho, o, true);
        cabecalho.exec();

        if (o.memoOrcamento)
            Consulta(db)
                .sql(QStringLiteral("UPDATE MemoOrcamento SET dsMemo = :dsMemo WHERE nrOrcamento = :nrOrcamento"))
                .bind(QStringLiteral(":dsMemo"), textoGravado(o.memoOrcamento->dsMemo))
                .bind(QStringLiteral(":nrOrcamento"), nr)
                .exec();
        // dtDataPedido is in neither statement: the opening moment, from which the tables-in-use
        // list counts the minutes, stays as SalvaOrcamento wrote it.
        if (const auto& a = o.andamentoPedido) {
            Consulta andamento(db);
            // MantemStatus is a mark for this method and not a status to store, so this form of
            // the statement leaves dsStatus out altogether.
            if (a->dsStatus == AndamentoPedido::MantemStatus)
                andamento.sql(QStringLiteral("UPDATE AndamentoPedido SET dsEntregaResidencia = :dsEntregaResidencia, "
                                             "dtUltimaAlteracao = :dtUltimaAlteracao WHERE nrOrcamento = :nrOrcamento"));
            else
                andamento
                    .sql(QStringLiteral("UPDATE AndamentoPedido SET dsStatus = :dsStatus, "
                                        "dsEntregaResidencia = :dsEntregaResidencia, "
                                        "dtUltimaAlteracao = :dtUltimaAlteracao WHERE nrOrcamento = :nrOrcamento"))
                    .bind(QStringLiteral(":dsStatus"), textoGravado(a->dsStatus));
            // These binds belong to both forms; :dsStatus was bound above only where the statement
            // has it.
            andamento.bind(QStringLiteral(":dsEntregaResidencia"), textoGravado(a->dsEntregaResidencia))
                .bind(QStringLiteral(":dtUltimaAlteracao"), a->dtUltimaAlteracao)
                .bind(QStringLiteral(":nrOrcamento"), nr)
                .exec();
        }
        // Only the state changes; the comanda keeps the number it was created with.
        if (o.comanda)
            Consulta(db)
                .sql(QStringLiteral("UPDATE Comanda SET finalizada = :finalizada WHERE nrOrcamento = :nrOrcamento"))
                .bind(QStringLiteral(":finalizada"), o.comanda->finalizada)
                .bind(QStringLiteral(":nrOrcamento"), nr)
                .exec();
        // a customer who takes an order is active again
        Consulta(db)
            .sql(QStringLiteral("UPDATE Pessoa SET dsAtivo = 'S' WHERE cdPessoa = :cdCliente"))
            .bind(QStringLiteral(":cdCliente"), o.cdCliente)
            .exec();
    });
}

// Clears the mark that SalvaOrcamento sets, without looking whether the table still has open
// orders; that decision is the caller's.
bool TDaoOrcamentoDelivery::AbrirMesa(int cdMesa)
{
    repassaComoErro([&] {
        Consulta(DModulo->Conexao)
            .sql(QStringLiteral("UPDATE Mesa SET EmUso = 0 WHERE cdMesa = :cdMesa"))
            .bind(QStringLiteral(":cdMesa"), cdMesa)
            .exec();
    });
    // The result says only that the statement ran: a failure leaves as an exception, and an
    // unknown table code also ends here.
    return true;
}
