// The lists the order window loads (products, packaging types, employees,
// neighbourhoods, delivery hours), the two order numbers it shows and the
// delivery fee of a customer's address. Each list is one statement.
#include "orders/FrmPedidos.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/DataModulo.h"
#include "core/RotinasTela.h"
#include "domain/NEGEndereco.h"
#include "domain/NEGFuncionario.h"
#include "domain/NegHoraEntrega.h"
#include "orders/DaoOrcamentoDelivery.h"
#include "orders/NegBairro.h"
#include "platform/Consulta.h"
#include "platform/Datas.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

// Fills the order window's combo boxes from the database and answers for its two order numbers and
// the delivery fee. The loaders replace a combo's whole content with its signals blocked, so its
// change handlers stay quiet during a reload, and end on a neutral selection. Products and
// packaging types are also kept as lists in the same order as their combos, so a combo row gives
// the list position. For the order number, travar decides between taking the number and reading
// the next one for display.
int TFrmPedidos::ProximoNumeroPedido(bool travar)
{
    return travar ? TDaoOrcamentoDelivery::TomaNumeroPedido() : TDaoOrcamentoDelivery::GetProximoNumeroPedido();
}

int TFrmPedidos::ProximoNumeroDia() { return TDaoOrcamentoDelivery::GetProximoNumeroDia(); }

namespace {

// AdoQryProduto's columns in the order of its SELECT: 2,000 rows are read by
// position, not looked up by name for each cell.
enum ColunaProdutoPedido { PpNome, PpCodigo, PpPreco, PpAtacado, PpUnidade, PpBarras, PpGrupo };

}  // namespace

void TFrmPedidos::CarregaProdutos()
{
    QString sql = QStringLiteral(
        "SELECT P.nmProduto, P.cdProduto, P.vlPreco, P.vlAtacado AS Valor, P.dsUnidade, P.cdFabricante, G.nmGrupo "
        "FROM Produto P "
        "INNER JOIN Aliquotas A ON UPPER(A.dsCodTributacao) = UPPER(P.dsCodTributacao) "
        "INNER JOIN ItePromocao I ON I.cdProduto = P.cdProduto "
        "INNER JOIN Grupo G ON G.cdGrupo = P.cdGrupo "
        "WHERE (P.dsAtivo = 'S' OR A.dsFlag = 'S') AND P.dsTIPO_ITEM = '00' ");
    // Unless the setting is exactly S, products with zero or negative stock stay out of the list.
    if (gDsBloqEstqNegativo.texto() != u"S") sql += QStringLiteral("AND P.nrQtdReal > 0 ");
    const QString empresa = gFlagEmpresa.texto().toUpper();
    // The flag is upper-cased first, so the case it is stored in does not matter; for these two
    // values the list is narrowed to three product groups.
    if (empresa == u"TRINCALHO" || empresa == u"SOLBERIX")
        sql += QStringLiteral("AND G.nmGrupo IN ('RESTAURANTE', 'LANCHONETE', 'BOTECO') ");
    // The pieces before this one end in a space, so the optional conditions can be present or
    // absent without running words together.
    sql += QStringLiteral("ORDER BY P.nmProduto");

    Consulta q(DModulo->Conexao);
    q.sql(sql).exec();
    QList<ProdutoDaListaPedido> lista;
    QStringList nomes;
    while (q.next()) {
        ProdutoDaListaPedido p;
        p.nmProduto = q.valor(PpNome).toString();
        p.cdProduto = q.valor(PpCodigo).toInt();
        p.vlPreco = Moeda::deVariant(q.valor(PpPreco));
        p.Valor = Moeda::deVariant(q.valor(PpAtacado));
        p.dsUnidade = q.valor(PpUnidade).toString();
        p.cdFabricante = q.valor(PpBarras).toString();
        p.nmGrupo = q.valor(PpGrupo).toString();
        nomes << p.nmProduto;
        lista << p;
    }
    // The list and the names come from the same pass over the rows: combo row 4 is
    // AdoQryProduto[4]. Sorting or filtering one without the other would pair a name with another
    // product's code and price.
    AdoQryProduto = lista;
    const QSignalBlocker bloqueio(CbxDescricao);
    CbxDescricao->clear();
    CbxDescricao->addItems(nomes);
    // Qt selects the first item when an empty combo is filled, so without this line the first
    // product would appear chosen.
    CbxDescricao->setCurrentIndex(-1);
}

void TFrmPedidos::CarregaTiposEmbalagem()
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT dsTipoEmbalagem, cdTipoEmbalagem, qtdAcompanhamentos FROM tipoEmbalagem "
                         "ORDER BY dsTipoEmbalagem"))
        .exec();
    QList<TipoEmbalagemPedido> lista;
    QStringList nomes;
    while (q.next()) {
        TipoEmbalagemPedido t;
        t.dsTipoEmbalagem = q.texto(QStringLiteral("dsTipoEmbalagem"));
        t.cdTipoEmbalagem = q.inteiro(QStringLiteral("cdTipoEmbalagem"));
        t.qtdAcompanhamentos = q.real(QStringLiteral("qtdAcompanhamentos"));
        nomes << t.dsTipoEmbalagem;
        lista << t;
    }
    AdoQryTpEmbalagem = lista;
    const QSignalBlocker bloqueio(CbxTpEmbalagem);
    CbxTpEmbalagem->clear();
    CbxTpEmbalagem->addItems(nomes);
    // an empty item last, chosen: no packaging
    CbxTpEmbalagem->addItem(QString());
    // With three packaging types the names take rows 0 to 2 and the empty item row 3, which is
    // count 4 minus 1. That row has no entry in AdoQryTpEmbalagem, so an index must be checked
    // before it is used there.
    CbxTpEmbalagem->setCurrentIndex(CbxTpEmbalagem->count() - 1);
}

void TFrmPedidos::CarregaGarcons()
{
    const QSignalBlocker b1(CbxGarcom);
    const QSignalBlocker b2(CbxUsuario);
    CbxGarcom->clear();
    EdtCdGarcom->clear();
    CbxUsuario->clear();
    QStringList itens;
    // The employee's code travels only inside the item's text, after the separator; no item data
    // is stored, so code that needs it has to split the text at the same separator.
    for (const auto& f : TNEGFuncionario::getFuncionarios())
        itens << f->nome + QString::fromUtf16(SeparadorItemLista) + QString::number(f->codigo);
    CbxGarcom->addItems(itens);
    CbxUsuario->addItems(itens);
    CbxGarcom->setCurrentIndex(-1);
    CbxUsuario->setCurrentIndex(-1);
}

void TFrmPedidos::CarregaBairros()
{
    const QSignalBlocker bloqueio(CbxBairro);
    CbxBairro->clear();
    // the code travels with each name, so a neighbourhood is chosen by its
    // row even where two share a name
    for (const TBairro& b : TNegBairro::GetBairros()) CbxBairro->addItem(b.dsBairro, b.cdBairro);
    CbxBairro->setCurrentIndex(-1);
}

QString TFrmPedidos::textoHoraEntrega(const THoraEntrega& hora)
{
    return Datas::hora(hora.hrInicial) + QStringLiteral(" a ") + Datas::hora(hora.hrFinal);
}

void TFrmPedidos::CarregaHorasEntrega()
{
    // Read once and used for both combos, so delivery and counter offer the same windows.
    const QList<THoraEntrega> horas = TNegHoraEntrega::GetHorasEntregas();
    for (QComboBox* c : {CbxHoraEntrega, CbxHoraEntregaBalcao}) {
        const QSignalBlocker bloqueio(c);
        c->clear();
        // The whole window goes in as item data, so its two hours can be taken back from the
        // chosen row without parsing the text.
        for (const THoraEntrega& h : horas) c->addItem(textoHoraEntrega(h), QVariant::fromValue(h));
        c->setCurrentIndex(-1);
    }
    // With no windows on file the visibility of the hour widgets is left as it was.
    if (horas.isEmpty()) return;
    // with delivery windows on file the attendant picks one instead of
    // typing an hour
    for (QWidget* w : {static_cast<QWidget*>(lblHoraEntrega), static_cast<QWidget*>(CbxHoraEntrega),
                       static_cast<QWidget*>(LblHoraEntregaBalcao), static_cast<QWidget*>(CbxHoraEntregaBalcao)})
        w->show();
    EdtHora->hide();
}

// Looks for the fee at the customer's delivery address first and falls back to the main address. A
// delivery address with a zero fee still wins, because the test is whether the address exists.
Moeda TFrmPedidos::TaxaEntregaEndereco()
{
    bool ok = false;
    const int cdPessoa = EdtCdPessoa->text().trimmed().toInt(&ok);
    // An empty or non-numeric customer code gives a default Moeda, without a query.
    if (!ok) return Moeda();
    if (const auto entrega = TNEGEndereco::GetEnderecoEntrega(cdPessoa)) return entrega->taxaEntrega;
    return TNEGEndereco::GetEnderecoPrincipal(cdPessoa).taxaEntrega;
}
