/*
 * Loads one pre-sale, header and lines together, with a single joined query and builds the object
 * tree from it. The rows are first copied into a local list, the header fields being taken from
 * the first of them. After that the customer, the seller and the unit of each line are fetched
 * through their own classes. The order matters: reading comes first, lookups second, and the items
 * are added in the order the query sorted them, by shelf and then by product name.
 */
#include "domain/DAOLoja.h"

#include "core/DataModulo.h"
#include "domain/DOMPrevenda.h"
#include "domain/NEGCliente.h"
#include "domain/NEGFuncionario.h"
#include "domain/NEGUnidade.h"
#include "platform/Consulta.h"

#include <vector>

// Null means that no line was left to show, not only that the number is unknown: a pre-sale whose
// lines are all 'C' or 'T' gives null too.
std::unique_ptr<TPrevenda> TDAOLoja::getPrevenda(int numeroPrevenda)
{
    Consulta q(DModulo->Conexao);
    // COALESCE keeps the lines whose dsSituacao is NULL, since NULL NOT IN (...) is not true and
    // would drop them. The memo is joined with LEFT JOIN so that a pre-sale without one still
    // loads.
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
    // the rows are read whole before the lookups below run their own statements
    struct LinhaLojaPrevenda {
        int cdProduto;
        QString nmProduto, dsReferencia, cdCodigoDic, cdFabricante, dsUnidade, dsPrateleira, dsProdutoNota;
        double nrQtd;
        Moeda vlPreco, vlDesconto;
    };
    std::vector<LinhaLojaPrevenda> linhas;
    auto p = std::make_unique<TPrevenda>();
    int cliente = 0, vendedor = 0;
    while (q.next()) {
        // The header columns repeat in each row of the join, so they are read once, while the list
        // is still empty.
        if (linhas.empty()) {
            cliente = q.inteiro(QStringLiteral("cdCliente"));
            vendedor = q.inteiro(QStringLiteral("cdPessoa"));
            p->numeroPrevenda = q.inteiro(QStringLiteral("nrOrcamento"));
            p->dataEmissao = q.data(QStringLiteral("dtEmissao"));
            p->descontoPercentual = q.real(QStringLiteral("nrDesconto"));
            // The two flags read the same column: 'S' makes both false, 'O' makes both true, and
            // another value leaves the pre-sale open without being a quote.
            p->prevendaAberta = q.texto(QStringLiteral("dsImpresso")) != u"S";
            p->isOrcamento = q.texto(QStringLiteral("dsImpresso")) == u"O";
            p->codigoFormaPagamento = q.texto(QStringLiteral("dsFormatacao"));
            bool lista = false;
            // A text such as " 12 " gives 12. An empty or non-numeric one makes toInt return 0
            // with the flag false, and becomes -1, so that it differs from a real "0".
            p->codigoDaLista = q.texto(QStringLiteral("cdLista")).trimmed().toInt(&lista);
            if (!lista) p->codigoDaLista = -1;
            p->observacao = q.texto(QStringLiteral("dsMemo"));
            p->parcelasCartao = q.texto(QStringLiteral("dsFPagamento"));
        }
        // The values fill LinhaLojaPrevenda by position, so their order must follow the order in
        // which its fields are declared.
        linhas.push_back({q.inteiro(QStringLiteral("cdProduto")), q.texto(QStringLiteral("nmProduto")),
                          q.texto(QStringLiteral("dsReferencia")), q.texto(QStringLiteral("cdCodigoDic")),
                          q.texto(QStringLiteral("cdFabricante")), q.texto(QStringLiteral("dsUnidade")),
                          q.texto(QStringLiteral("dsPrateleira")), q.texto(QStringLiteral("dsProdutoNota")),
                          q.real(QStringLiteral("nrQtd")), q.moeda(QStringLiteral("vlPreco")),
                          q.moeda(QStringLiteral("vlDesconto"))});
    }
    if (linhas.empty()) return nullptr;
    p->Cliente = TNEGCliente::getCliente(cliente, false);
    p->vendedor = TNEGFuncionario::getFuncionario(vendedor);
    for (const LinhaLojaPrevenda& r : linhas) {
        auto i = std::make_shared<TItemPrevenda>();
        i->cdProduto = r.cdProduto;
        i->descricao = r.nmProduto;
        i->referenciaFabrica = r.dsReferencia;
        i->referenciaInterna = r.cdCodigoDic;
        i->codigoBarras = r.cdFabricante;
        i->quantidade = r.nrQtd;
        i->precoVenda = r.vlPreco;
        i->unidade = TNEGUnidade::getUnidade(r.dsUnidade);
        i->prateleira = r.dsPrateleira;
        i->precoBruto = r.vlDesconto;
        i->descricaoNota = r.dsProdutoNota;
        p->itens.push_back(std::move(i));
    }
    return p;
}
