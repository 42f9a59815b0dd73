#include "orders/RotinasPedido.h"

#include "core/DataModulo.h"
#include "platform/Consulta.h"

namespace {

// One switch of the configuration row, by a column name written in this
// file; off when the row or its value is missing.
bool chaveDaConfiguracao(const char* coluna)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT %1 FROM Configuracao").arg(QLatin1String(coluna))).exec();
    return q.next() && Consulta::bitDe(q.valor(0));
}

// The lowest code among the active customers whose upper-cased name matches
// the pattern, compared as the shop's database always compared names: any
// case, accented letters too, but an accented letter is not its plain one;
// `nenhum` when none does.
int consumidorPeloPadrao(const QString& padrao, int nenhum)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT cdPessoa FROM Pessoa WHERE dsAtivo = 'S' AND Ser = 'C' AND ")
          + q.dialeto().comoSemCaixa(QStringLiteral("nmPessoa"), QStringLiteral(":padrao"))
          + QStringLiteral(" ORDER BY cdPessoa") + q.dialeto().limite(1))
        .bind(QStringLiteral(":padrao"), padrao)
        .exec();
    return q.next() ? q.inteiro(QStringLiteral("cdPessoa")) : nenhum;
}

}  // namespace

int TipoComposicaoItemPedido(const QString& nrOrcamento, int cdIteLcto)
{
    bool numero = false;
    const int nr = nrOrcamento.trimmed().toInt(&numero);
    if (!numero) return 0;
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT P.tipoComposicao FROM IteOrcamento I "
                         "INNER JOIN Produto P ON P.cdProduto = I.cdProduto "
                         "WHERE I.nrOrcamento = :nrOrcamento AND I.cdIteLcto = :cdIteLcto"))
        .bind(QStringLiteral(":nrOrcamento"), nr)
        .bind(QStringLiteral(":cdIteLcto"), cdIteLcto)
        .exec();
    return q.next() ? q.inteiro(QStringLiteral("tipoComposicao")) : 0;
}

QString ImpressoraComandaProduto(int cdProduto)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT impressoraComanda FROM Produto WHERE cdProduto = :cdProduto"))
        .bind(QStringLiteral(":cdProduto"), cdProduto)
        .exec();
    return q.next() ? q.texto(QStringLiteral("impressoraComanda")).trimmed() : QString();
}

int UsuarioLancouPedido(const QString& nrOrcamento)
{
    bool numero = false;
    const int nr = nrOrcamento.trimmed().toInt(&numero);
    if (!numero) return -1;
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT cdPessoa FROM Orcamento WHERE nrOrcamento = :nrOrcamento"))
        .bind(QStringLiteral(":nrOrcamento"), nr)
        .exec();
    return q.next() ? q.inteiro(QStringLiteral("cdPessoa")) : -1;
}

bool SomenteQuemLancouAltera() { return chaveDaConfiguracao("SomenteAlterarPedidoQuemLancou"); }
bool PegaExibirGarcomDelivery() { return chaveDaConfiguracao("ExibirGarcomDelivery"); }
bool PegaHabilitaGarcomDelivery() { return chaveDaConfiguracao("HabilitaGarcomDelivery"); }

int ClienteConsumidorPadrao() { return consumidorPeloPadrao(QStringLiteral("%  CONSUMIDOR%"), 1); }
int ClienteConsumidorMesa() { return consumidorPeloPadrao(QStringLiteral("% CONSUMIDOR%"), 0); }
