#include "orders/DaoControleEntregas.h"

#include "core/DataModulo.h"
#include "orders/CodigosPedido.h"
#include "platform/Consulta.h"
#include "platform/Datas.h"
#include "platform/Dialeto.h"
#include "platform/Erros.h"

namespace {

// A number typed in a filter: " AND coluna = parametro". A text that is no
// whole number fails the list, as the shop's database failed converting it.
QString condicaoNumeroControleEntregas(const QString& texto, const QString& coluna, const QString& parametro,
                                       QVariantMap& parametros)
{
    if (texto.isEmpty()) return {};
    bool ok = false;
    const int numero = texto.trimmed().toInt(&ok);
    if (!ok) throw Erro(QStringLiteral("Número inválido: %1").arg(texto));
    parametros.insert(parametro, numero);
    return QStringLiteral(" AND ") + coluna + QStringLiteral(" = ") + parametro;
}

}  // namespace

ConsultaPaginada TDaoControleEntregas::consulta(const TFiltroControleEntregas& f, Motor motor)
{
    const Dialeto d(motor);
    ConsultaPaginada c;
    QVariantMap& par = c.parametros;
    // the whole delivery day, to its last instant
    par.insert(QStringLiteral(":dtEntrega1"), Datas::paraBanco(f.dia.startOfDay()));
    par.insert(QStringLiteral(":dtEntrega2"), Datas::paraBanco(f.dia.addDays(1).startOfDay()));
    par.insert(QStringLiteral(":agora"), Datas::paraBanco(f.agora));
    par.insert(QStringLiteral(":dsFlag"), FlagPedido::Confirmado);
    par.insert(QStringLiteral(":dsImpresso"), ImpressoPedido::Quitado);
    par.insert(QStringLiteral(":tipoPedido"), TipoPedido::Delivery);

    // Conditions in the order the shop's statement appends them.
    QString onde;
    if (!f.dsStatus.isEmpty()) {
        onde += QStringLiteral(" AND A.dsStatus = :dsStatus");
        par.insert(QStringLiteral(":dsStatus"), f.dsStatus);
    }
    onde += condicaoNumeroControleEntregas(f.cdMotoboy, QStringLiteral("A.cdMotoboy"), QStringLiteral(":cdMotoboy"), par);
    if (!f.nome.isEmpty()) {
        onde += QStringLiteral(" AND ") + d.comoSemCaixa(QStringLiteral("P.nmPessoa"), QStringLiteral(":nmPessoa"));
        par.insert(QStringLiteral(":nmPessoa"), QString(f.nome + u'%'));
    }
    // The customer needs a phone to be listed; the phone typed narrows it
    // to one beginning so. A semi-join: a customer's second phone does not
    // repeat the order.
    QString telefone = QStringLiteral("FROM Telefone T WHERE T.cdPessoa = O.cdCliente");
    if (!f.telefone.isEmpty()) {
        telefone += QStringLiteral(" AND ") + d.como(QStringLiteral("T.nmTelefone"), QStringLiteral(":nmTelefone"));
        par.insert(QStringLiteral(":nmTelefone"), QString(f.telefone + u'%'));
    }
    onde += QStringLiteral(" AND ") + d.existePorLinha(telefone);
    onde += condicaoNumeroControleEntregas(f.nrOrcamento, QStringLiteral("A.nrOrcamento"), QStringLiteral(":nrOrcamento"), par);
    onde += condicaoNumeroControleEntregas(f.cdBairro, QStringLiteral("B.cdBairro"), QStringLiteral(":cdBairro"), par);
    onde += condicaoNumeroControleEntregas(f.nrOrcamentoDia, QStringLiteral("O.nrOrcamentoDia"),
                                           QStringLiteral(":nrOrcamentoDia"), par);

    // From the day's orders (IX_Orcamento_dtEntregaPrevista) to their
    // progress row, customer and main address (cdEndereco = cdPessoa), each
    // looked up order by order: the list runs every five seconds and at
    // every keystroke of its filters. DISTINCT as the shop's statement: two
    // progress rows alike show once.
    const QString selecao =
        QStringLiteral("SELECT DISTINCT O.nrOrcamentoDia, P.nmPessoa, B.dsBairro, F.nmFuncionario, A.dtDataPedido, "
                       "CAST(%1 AS VARCHAR(20)) || ' MIN' AS Duracao, A.hrSaida, A.nrOrcamento, A.dsStatus "
                       "FROM Orcamento O")
            .arg(d.minutosEntre(QStringLiteral("A.dtDataPedido"), QStringLiteral(":agora")))
        + d.juncaoPorLinha(QStringLiteral("JOIN"), QStringLiteral("AndamentoPedido"), QStringLiteral("A"),
                           QStringLiteral("A.nrOrcamento = O.nrOrcamento"))
        + d.juncaoPorLinha(QStringLiteral("JOIN"), QStringLiteral("Pessoa"), QStringLiteral("P"),
                           QStringLiteral("P.cdPessoa = O.cdCliente"))
        + d.juncaoPorLinha(QStringLiteral("JOIN"), QStringLiteral("Endereco"), QStringLiteral("E"),
                           QStringLiteral("E.cdPessoa = O.cdCliente AND E.cdEndereco = O.cdCliente"))
        + QStringLiteral(" LEFT JOIN Funcionario F ON F.cdPessoa = A.cdMotoboy"
                         " LEFT JOIN Bairro B ON B.cdBairro = E.cdBairro"
                         " WHERE O.dtEntregaPrevista >= :dtEntrega1 AND O.dtEntregaPrevista < :dtEntrega2"
                         " AND O.dsImpresso <> :dsImpresso AND O.dsFlag = :dsFlag AND O.tipoPedido = :tipoPedido")
        + onde;
    // NULLs last on both engines, where SQL Server puts them when descending
    const bool porSaida = f.dsStatus == AndamentoPedido::EmEntrega || f.dsStatus == AndamentoPedido::Finalizado;
    c.selecao = selecao
                + (porSaida ? QStringLiteral(" ORDER BY A.hrSaida DESC NULLS LAST, A.nrOrcamento DESC")
                            : QStringLiteral(" ORDER BY A.dtDataPedido DESC NULLS LAST, A.nrOrcamento DESC"));
    c.contagem = QStringLiteral("SELECT COUNT(*) FROM (") + selecao + QStringLiteral(") L");
    return c;
}

QStringList TDaoControleEntregas::bairros()
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT B.DSBAIRRO FROM BAIRRO B INNER JOIN Municipio M ON M.CDMUNICIPIO = B.CDMUNICIPIO "
                         "ORDER BY B.CDBAIRRO"))
        .exec();
    QStringList nomes;
    while (q.next()) nomes << q.valor(0).toString();
    return nomes;
}
