#include "domain/DAOLoja.h"

#include "core/DataModulo.h"
#include "domain/DOMPrevenda.h"
#include "domain/NEGCliente.h"
#include "domain/NEGFuncionario.h"
#include "domain/NEGUnidade.h"
#include "platform/Consulta.h"

std::unique_ptr<TPrevenda> TDAOLoja::getPrevenda(int numeroPrevenda)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral(
              "SELECT O.nrOrcamento, O.cdPessoa, O.cdCliente, O.dtEmissao, O.nrDesconto, O.dsImpresso, O.dsFormatacao, "
              "O.cdLista, O.dsFPagamento, M.dsMemo, I.cdProduto, I.nrQtd, I.vlPreco, I.vlDesconto, T.nmProduto, "
              "T.dsReferencia, T.cdCodigoDic, T.cdFabricante, T.dsUnidade, T.dsPrateleira, T.dsProdutoNota "
              "FROM Orcamento O INNER JOIN IteOrcamento I ON I.nrOrcamento = O.nrOrcamento "
              "INNER JOIN Produto T ON T.cdProduto = I.cdProduto "
              "LEFT JOIN MemoOrcamento M ON M.nrOrcamento = O.nrOrcamento "
              "WHERE O.nrOrcamento = :NRORCAMENTO AND COALESCE(I.dsSituacao, '') NOT IN ('C', 'T') "
              "ORDER BY T.dsPrateleira, T.nmProduto"))
        .bind(QStringLiteral(":NRORCAMENTO"), numeroPrevenda)
        .exec();
    if (!q.next()) return nullptr;
    auto p = std::make_unique<TPrevenda>();
    p->Cliente = TNEGCliente::getCliente(q.inteiro(QStringLiteral("cdCliente")), false);
    p->vendedor = TNEGFuncionario::getFuncionario(q.inteiro(QStringLiteral("cdPessoa")));
    p->numeroPrevenda = q.inteiro(QStringLiteral("nrOrcamento"));
    p->dataEmissao = q.data(QStringLiteral("dtEmissao"));
    p->descontoPercentual = q.real(QStringLiteral("nrDesconto"));
    p->prevendaAberta = q.texto(QStringLiteral("dsImpresso")) != u"S";
    p->isOrcamento = q.texto(QStringLiteral("dsImpresso")) == u"O";
    p->codigoFormaPagamento = q.texto(QStringLiteral("dsFormatacao"));
    bool lista = false;
    p->codigoDaLista = q.texto(QStringLiteral("cdLista")).trimmed().toInt(&lista);
    if (!lista) p->codigoDaLista = -1;
    p->observacao = q.texto(QStringLiteral("dsMemo"));
    p->parcelasCartao = q.texto(QStringLiteral("dsFPagamento"));
    do {
        auto i = std::make_shared<TItemPrevenda>();
        i->cdProduto = q.inteiro(QStringLiteral("cdProduto"));
        i->descricao = q.texto(QStringLiteral("nmProduto"));
        i->referenciaFabrica = q.texto(QStringLiteral("dsReferencia"));
        i->referenciaInterna = q.texto(QStringLiteral("cdCodigoDic"));
        i->codigoBarras = q.texto(QStringLiteral("cdFabricante"));
        i->quantidade = q.real(QStringLiteral("nrQtd"));
        i->precoVenda = q.moeda(QStringLiteral("vlPreco"));
        i->unidade = TNEGUnidade::getUnidade(q.texto(QStringLiteral("dsUnidade")));
        i->prateleira = q.texto(QStringLiteral("dsPrateleira"));
        i->precoBruto = q.moeda(QStringLiteral("vlDesconto"));
        i->descricaoNota = q.texto(QStringLiteral("dsProdutoNota"));
        p->itens.push_back(std::move(i));
    } while (q.next());
    return p;
}
