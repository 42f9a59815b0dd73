/*
 * Seeds table orders straight into the database by SQL, then drives the order window's table field
 * and reads its grid back as text. A test writes the rows first: a table, an order header, its
 * lines, and optionally side items, progress, tab and memo rows. It then opens the window with
 * janelaNaMesa, types a code with digitaMesa and compares rows through linhaDaGrade. The order
 * number passed to each helper is what ties the rows together, so the same one must be repeated in
 * every call for an order.
 */
#pragma once
#include "ItemPedidoBanco.h"

#include <QRadioButton>
#include <QVariantList>

// The order window in table mode over a shop with tables, waiters (501 JOAO
// GARCOM, 502 PEDRO), the consumer customer (7) and a table customer (20
// ANA MESA), quantities shown with three decimals; and the rows of table
// orders as the order window and the till leave them.
class MesaPedidoBanco : public ItemPedidoBanco {
protected:
    void SetUp() override
    {
        ItemPedidoBanco::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so without
        // this check the inserts below would still run on a fixture that was not set up.
        if (IsSkipped() || HasFatalFailure()) return;
        gCasasQtd = 3;
        funcionario(501, "JOAO GARCOM", "GARCOM");
        funcionario(502, "PEDRO", "GARCOM");
        cliente({7, "CLIENTE  CONSUMIDOR", nullptr});
        cliente({20, "ANA MESA", nullptr});
    }

    // Values bind by position: the first goes to :v0, the second to :v1 and so on. The SQL must
    // number its placeholders from 0 in the order of the list.
    void roda(const char* texto, const QVariantList& valores)
    {
        Consulta q(db());
        q.sql(QString::fromUtf8(texto));
        for (int i = 0; i < valores.size(); ++i) q.bind(QStringLiteral(":v%1").arg(i), valores[i]);
        q.exec();
    }
    void mesa(int cd, const char* nome, bool emUso)
    {
        roda("INSERT INTO Mesa (cdMesa, dsMesa, EmUso) VALUES (:v0, :v1, :v2)",
             {cd, QString::fromUtf8(nome), emUso ? 1 : 0});
    }
    // nr and cdMesa have no default and must be given; {123, 5} makes order 123 at table 5 for
    // customer 20 and waiter 501. cdGarcom is a QVariant so that a null can be passed too.
    struct Pedido {
        int nr;
        int cdMesa;
        const char* dsImpresso = "N";
        const char* dsEmUso = "N";
        int cdCliente = 20;
        QVariant cdGarcom = 501;
    };
    // A table order of day number 7, 10% off, announced to be paid by VISA
    // CREDITO; its value is left to RecalcularOrcamento's caller.
    void pedido(const Pedido& p)
    {
        roda("INSERT INTO Orcamento (nrOrcamento, tipoPedido, dsFlag, dtEmissao, cdMesa, dsImpresso, dsEmUso, "
             "cdCliente, cdGarcom, cdPessoa, nrOrcamentoDia, nrDesconto, vlValor, formaPgto, vlServico) "
             "VALUES (:v0, 'M', 'X', '2025-04-05', :v1, :v2, :v3, :v4, :v5, 1, 7, 10, 27, 'VC', 0)",
             {p.nr, p.cdMesa, QString::fromLatin1(p.dsImpresso), QString::fromLatin1(p.dsEmUso), p.cdCliente,
              p.cdGarcom});
    }
    struct Linha {
        int nr;
        int cdIteLcto;
        int cdProduto;
        double nrQtd;
        double preco;
        const char* situacao = "";
        const char* observacao = "";
        int cdGarcom = 501;
        int impresso = 0;
        // A null that still carries the int type, for a line with no package type.
        QVariant cdTipoEmbalagem = QVariant(QMetaType::fromType<int>());
    };
    void linha(const Linha& l)
    {
        // l.preco fills both price columns and is not multiplied by the quantity: nrQtd 2 with
        // preco 30 stores 30 in each.
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO IteOrcamento (nrOrcamento, cdIteLcto, cdProduto, nrQtd, vlPreco, "
                                "vlDesconto, dsSituacao, observacao, cdGarcom, impresso, cdTipoEmbalagem) VALUES "
                                "(:nr, :seq, :produto, :qtd, :liquido, :bruto, :situacao, :obs, :garcom, :impresso, "
                                ":embalagem)"))
            .bind(QStringLiteral(":nr"), l.nr)
            .bind(QStringLiteral(":seq"), l.cdIteLcto)
            .bind(QStringLiteral(":produto"), l.cdProduto)
            .bind(QStringLiteral(":qtd"), l.nrQtd)
            .bind(QStringLiteral(":liquido"), l.preco)
            .bind(QStringLiteral(":bruto"), l.preco)
            .bind(QStringLiteral(":situacao"), QString::fromLatin1(l.situacao))
            .bind(QStringLiteral(":obs"), QString::fromUtf8(l.observacao))
            .bind(QStringLiteral(":garcom"), l.cdGarcom)
            .bind(QStringLiteral(":impresso"), l.impresso)
            .bind(QStringLiteral(":embalagem"), l.cdTipoEmbalagem)
            .exec();
    }
    // nr, cdProduto and cdIteLcto repeat those of the parent line. The product comes before the
    // line number here, the reverse of Linha, and as both are int a swap compiles unnoticed: line
    // {123, 1, 10, ...} pairs with (123, 10, 1, ...).
    void acompanhamento(int nr, int cdProduto, int cdIteLcto, int cdProdAcomp, int qtd, double valor,
                        const char* observacao)
    {
        roda("INSERT INTO IteAcompanhamento (nrOrcamento, cdProduto, cdIteLcto, cdProdAcomp, nrQtd, vlValor, "
             "observacao) VALUES (:v0, :v1, :v2, :v3, :v4, :v5, :v6)",
             {nr, cdProduto, cdIteLcto, cdProdAcomp, qtd, valor, QString::fromUtf8(observacao)});
    }
    void andamento(int nr, const QDateTime& abertura, const QDateTime& ultimaAlteracao)
    {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO AndamentoPedido (nrOrcamento, dsStatus, dtDataPedido, dtUltimaAlteracao) "
                                "VALUES (:nr, 'E', :abertura, :ultima)"))
            .bind(QStringLiteral(":nr"), nr)
            .bind(QStringLiteral(":abertura"), abertura)
            .bind(QStringLiteral(":ultima"), ultimaAlteracao)
            .exec();
    }
    void comanda(int nr, int nrComanda, bool finalizada)
    {
        roda("INSERT INTO Comanda (nrOrcamento, nrComanda, finalizada) VALUES (:v0, :v1, :v2)",
             {nr, nrComanda, finalizada ? 1 : 0});
    }
    void memo(int nr, const char* texto)
    {
        roda("INSERT INTO MemoOrcamento (nrOrcamento, dsMemo) VALUES (:v0, :v1)", {nr, QString::fromUtf8(texto)});
    }

    // The order window switched to "Mesa".
    TFrmPedidos* janelaNaMesa()
    {
        TFrmPedidos* j = janela();
        // Callers get the null back and must check it before using the window.
        if (!j) return nullptr;
        j->RgOpcao->botao(TFrmPedidos::OpcaoMesa)->click();
        // Lets events queued by the click run before the test touches the window.
        QCoreApplication::processEvents();
        return j;
    }
    // The table's code typed into the empty code field, key by key.
    static void digitaMesa(TFrmPedidos* j, const char* codigo)
    {
        entraEm(j->EdtCdMesa);
        // No Enter or Tab is sent, so a test that needs the code confirmed must send that key
        // itself.
        QTest::keyClicks(j->EdtCdMesa, QString::fromLatin1(codigo));
    }
    // Every cell of a grid row, joined by "|".
    static QString linhaDaGrade(TFrmPedidos* j, int linha)
    {
        // Goes over every column, so an empty cell keeps its place: "10", "" and "5" in a row read
        // "10||5".
        QStringList celulas;
        for (int c = 0; c < ColSgDados::Quantidade; ++c) celulas << celula(j, linha, c);
        return celulas.join(u'|');
    }
};
