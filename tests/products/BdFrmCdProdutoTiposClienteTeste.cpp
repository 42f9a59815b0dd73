// The customer types of a product in the product window: stored at once for
// a stored product, in one transaction; kept until the insert for a new one.
#include "ProdutosCadastroBanco.h"
#include "SelecoesProduto.h"

#include "fixtures/EsperaDeTrava.h"
#include "platform/Dialeto.h"
#include "platform/Erros.h"

#include <QSemaphore>
#include <QThread>
#include <QToolButton>
#include <atomic>

namespace {

class BdFrmCdProdutoTiposCliente : public BancoProdutos {
protected:
    void SetUp() override
    {
        BancoProdutos::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sql("INSERT INTO TpCliente (cdCodigo, nmTipo) VALUES (1, 'VAREJO'), (2, 'ATACADO'), (3, 'REVENDA')");
    }
    void TearDown() override
    {
        Dialogos::removeRespondedor();
        BancoProdutos::TearDown();
    }
    // The product's links, in code order.
    QList<int> tipos(int cdProduto)
    {
        Consulta q(db());
        q.sql(QStringLiteral("SELECT cdTipoCli FROM Produto_TipoCli WHERE cdProduto = :C ORDER BY cdTipoCli"))
            .bind(QStringLiteral(":C"), cdProduto)
            .exec();
        QList<int> l;
        while (q.next()) l << q.valor(0).toInt();
        return l;
    }
    static QList<int> naLista(const TFrmCdProduto& j)
    {
        QList<int> l;
        if (j.TiposClienteProduto)
            for (const TDOMTipoCliente& t : std::as_const(*j.TiposClienteProduto)) l << t.codigo;
        return l;
    }
    // The window on product 3, in display mode.
    std::unique_ptr<TFrmCdProduto> abreNoProduto()
    {
        auto j = abre();
        j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
        EXPECT_EQ(j->EdtCodProd->text(), QStringLiteral("3"));
        return j;
    }
};

// Confirming stores the ticked types at once; the dialog opens with the
// stored ones ticked; Cancelar writes them again; none ticked removes them.
TEST_F(BdFrmCdProdutoTiposCliente, ConfirmarGravaDeUmaVezENenhumApaga)
{
    produto({3, "GUARANA"});
    produto({4, "OUTRO"});
    sql("INSERT INTO Produto_TipoCli (cdProduto, cdTipoCli) VALUES (4, 3)");
    RespostasMensagem respostas;
    auto j = abreNoProduto();
    EXPECT_TRUE(j->SpdBProdutoTipCli->isEnabled());
    EXPECT_EQ(j->SpdBProdutoTipCli->toolTip(), QStringLiteral("Vincular o Produto ao Tipo de Cliente"));
    ASSERT_TRUE(j->TiposClienteProduto);
    EXPECT_TRUE(j->TiposClienteProduto->isEmpty());
    {
        RespondeSelecao s({QStringLiteral("VAREJO"), QStringLiteral("ATACADO")}, true);
        clica(j->SpdBProdutoTipCli);
        ASSERT_EQ(s.vezes, 1);
        EXPECT_TRUE(s.jaMarcadas[0].isEmpty());
    }
    EXPECT_EQ(tipos(3), QList<int>({1, 2}));
    EXPECT_EQ(naLista(*j), QList<int>({2, 1}));  // the dialog's order: by description
    EXPECT_EQ(tipos(4), QList<int>({3}));

    // stored rows come back with the next load, ticked in the dialog
    j->BtnMdCancelarClick();
    EXPECT_EQ(naLista(*j), QList<int>({1, 2}));
    {
        RespondeSelecao s({}, false);
        clica(j->SpdBProdutoTipCli);
        ASSERT_EQ(s.vezes, 1);
        EXPECT_EQ(s.jaMarcadas[0], QStringList({QStringLiteral("ATACADO"), QStringLiteral("VAREJO")}));
    }
    EXPECT_EQ(tipos(3), QList<int>({1, 2}));
    {
        RespondeSelecao s({}, true);
        clica(j->SpdBProdutoTipCli);
    }
    EXPECT_TRUE(tipos(3).isEmpty());
    EXPECT_FALSE(j->TiposClienteProduto);
    EXPECT_EQ(tipos(4), QList<int>({3}));
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
}

// An insert that fails undoes the deletion before it and says why; the list
// keeps the dialog's answer.
TEST_F(BdFrmCdProdutoTiposCliente, FalhaNaGravacaoDesfazTudoEAvisa)
{
    produto({3, "GUARANA"});
    executa(db(), QStringLiteral("DROP TABLE Produto_TipoCli"));
    executa(db(), QStringLiteral("CREATE TABLE Produto_TipoCli (cdProduto INTEGER, cdTipoCli INTEGER CHECK (cdTipoCli <> 2))"));
    sql("INSERT INTO Produto_TipoCli (cdProduto, cdTipoCli) VALUES (3, 1)");
    RespostasMensagem respostas;
    auto j = abreNoProduto();
    {
        RespondeSelecao s({QStringLiteral("ATACADO"), QStringLiteral("REVENDA")}, true);
        clica(j->SpdBProdutoTipCli);
    }
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.exibidas[0].titulo, QStringLiteral("Erro"));
    EXPECT_TRUE(respostas.exibidas[0].icone == Mensagem::Icone::Erro);
    EXPECT_TRUE(respostas.ultimoTexto().startsWith(QStringLiteral("Erro ao incluir a lista de Produto por Tipo de "
                                                                  "Cliente!\r")))
        << respostas.ultimoTexto().toStdString();
    EXPECT_GT(respostas.ultimoTexto().size(), QStringLiteral("Erro ao incluir a lista de Produto por Tipo de Cliente!\r").size());
    EXPECT_EQ(tipos(3), QList<int>({1}));
    EXPECT_EQ(naLista(*j), QList<int>({2, 3}));

    // the connection goes on working
    {
        RespondeSelecao s({QStringLiteral("REVENDA")}, true);
        clica(j->SpdBProdutoTipCli);
    }
    EXPECT_EQ(tipos(3), QList<int>({3}));
}

// In "Novo" the code is only proposed: nothing is stored until the save,
// which stores the types under the code it took, inside its transaction.
TEST_F(BdFrmCdProdutoTiposCliente, NoNovoAGravacaoGuardaSobOCodigoTomado)
{
    produto({3, "GUARANA"});
    RespostasMensagem respostas;
    respostas.respostas.enqueue(QMessageBox::No);  // not similar to the one shown
    auto j = abre();
    novoPreenchido(*j, QStringLiteral("SUCO 1L"));
    ASSERT_EQ(j->EdtCodProd->text(), QStringLiteral("4"));
    {
        RespondeSelecao s({QStringLiteral("VAREJO"), QStringLiteral("REVENDA")}, true);
        clica(j->SpdBProdutoTipCli);
    }
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Produto_TipoCli"), 0);
    // another workstation takes the proposed code meanwhile
    produto({4, "DA OUTRA ESTACAO"});

    // a failed insert stores none of them either: the barcode is checked
    // again inside the transaction, where the store's exemption does not hold
    gDsCGC = QStringLiteral("12345678000190");
    listaDeLojas(QStringLiteral("CodigoBarrasRepetido"), QStringLiteral("12345678000190"));
    j->EdtCodFabrica->setText(QStringLiteral("7891000000777"));
    sql("UPDATE Produto SET cdFabricante = '7891000000777' WHERE cdProduto = 4");
    clica(j->BtnMdSalvar);
    EXPECT_TRUE(respostas.ultimoTexto().startsWith(QStringLiteral("Inclusão cancelada"))) << respostas.ultimoTexto().toStdString();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Produto_TipoCli"), 0);

    j->EdtCodFabrica->clear();
    respostas.respostas.enqueue(QMessageBox::No);  // no similar one after it
    clica(j->BtnMdSalvar);
    ASSERT_EQ(conta("SELECT COUNT(*) FROM Produto WHERE cdProduto = 5"), 1) << respostas.ultimoTexto().toStdString();
    EXPECT_EQ(tipos(5), QList<int>({1, 3}));
    EXPECT_TRUE(tipos(4).isEmpty());

    // the next load shows them
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroConsulta);
    j->cbxTipoItem->setCurrentIndex(12);
    pesquisa(*j, QStringLiteral("Código"), QStringLiteral("5"));
    j->DBGrid1DblClick();
    ASSERT_EQ(j->EdtCodProd->text(), QStringLiteral("5"));
    EXPECT_EQ(naLista(*j), QList<int>({1, 3}));

    // a new product without a choice of its own stores none, whatever the
    // product shown before it had
    respostas.respostas.enqueue(QMessageBox::No);  // not similar
    novoPreenchido(*j, QStringLiteral("AGUA 500ML"));
    respostas.respostas.enqueue(QMessageBox::No);
    clica(j->BtnMdSalvar);
    ASSERT_EQ(conta("SELECT COUNT(*) FROM Produto WHERE cdProduto = 6"), 1) << respostas.ultimoTexto().toStdString();
    EXPECT_TRUE(tipos(6).isEmpty());
}

// Two workstations replacing the same product's types: the later one waits
// for the first and its list is what stays, with nothing of the first mixed
// in. The first commits once the later one is seen waiting on it.
TEST_F(BdFrmCdProdutoTiposCliente, DuasEstacoesAoMesmoTempo)
{
    produto({3, "GUARANA"});
    sql("INSERT INTO Produto_TipoCli (cdProduto, cdTipoCli) VALUES (3, 1)");
    RespostasMensagem respostas;
    auto j = abreNoProduto();

    const DescricaoConexao d = descricao();
    QSemaphore segurando;
    std::atomic<bool> comitando{false};
    QString erroOutra;
    auto outraEstacao = [&] {
        const QString nome = QStringLiteral("tipos_cliente_outra_estacao");
        try {
            QSqlDatabase c = Conexoes::abrir(d, nome);
            {
                Transacao t(c);
                Consulta(c).sql(QStringLiteral("SELECT cdProduto FROM Produto WHERE cdProduto = 3")
                                + Dialeto(c).travaLinhas()).exec();
                Consulta(c).sql(QStringLiteral("DELETE FROM Produto_TipoCli WHERE cdProduto = 3")).exec();
                Consulta(c).sql(QStringLiteral("INSERT INTO Produto_TipoCli (cdProduto, cdTipoCli) VALUES (3, 3)")).exec();
                segurando.release();
                EsperaDeTrava::seguraAteQuemEspere(c);
                comitando = true;
                t.commit();
            }
            c = QSqlDatabase();
        } catch (const std::exception& e) {
            erroOutra = QString::fromUtf8(e.what());
            segurando.release();
        }
        Conexoes::fechar(nome);
    };
    std::unique_ptr<QThread> outra(QThread::create(outraEstacao));
    outra->start();
    ASSERT_TRUE(segurando.tryAcquire(1, Espera::kPrazoMs));
    bool gravouDepois = false;
    {
        EsperaDeTrava::Anuncia anuncia(db());
        RespondeSelecao s({QStringLiteral("VAREJO"), QStringLiteral("ATACADO")}, true);
        clica(j->SpdBProdutoTipCli);
        gravouDepois = comitando.load();
    }
    outra->wait();
    ASSERT_TRUE(erroOutra.isEmpty()) << erroOutra.toStdString();
    EXPECT_TRUE(gravouDepois) << "did not wait for the other's commit";
    EXPECT_EQ(tipos(3), QList<int>({1, 2}));
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
}

}  // namespace
