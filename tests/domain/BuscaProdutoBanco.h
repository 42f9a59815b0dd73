#pragma once
// The product search dialog over a small shop: products with promotions, an
// inactive one, a service, additional codes, a pair of similar products and
// one without maker or group; the workstation's "Corvane.ini" in a folder of
// the test's own.
#include "ProdutosBanco.h"
#include "domain/FrmBuscaProduto.h"
#include "fixtures/PastaPrograma.h"
#include "fixtures/Respostas.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>

class BuscaProdutoBanco : public ProdutosBanco {
protected:
    void SetUp() override
    {
        ProdutosBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        basico();
        aliquota("SV", 5, 0, "S");  // the tax rate of services
        sql("INSERT INTO Configuracao (cdConfiguracao, campo_19, CasasPreco, Campo_41) VALUES (1, '', 2, 'N')");
        respostas = std::make_unique<RespostasMensagem>();
    }
    void TearDown() override
    {
        Dialogos::removeRespondedor();
        respostas.reset();
        fecha();
        TFormBuscaProduto::defineIntervaloOtimizacao(500);
        ProdutosBanco::TearDown();
    }

    void configura(const QString& flagEmpresa, int casasPreco = 2, const QString& otimiza = "N")
    {
        Consulta(db())
            .sql("UPDATE Configuracao SET campo_19 = :f, CasasPreco = :c, Campo_41 = :o")
            .bind(":f", flagEmpresa)
            .bind(":c", casasPreco)
            .bind(":o", otimiza)
            .exec();
    }

    // What the dialog's columns show besides the basics of novoProduto.
    struct Detalhes {
        QString codigoBarras;
        QString referencia;
        QString codigoDic;
        QString prateleira;
        QString especificacao;
        QString caminho;
    };
    void detalhes(int cd, const Detalhes& d)
    {
        Consulta(db())
            .sql("UPDATE Produto SET cdFabricante = :b, dsReferencia = :r, cdCodigoDic = :d, dsPrateleira = :p, "
                 "dsEspecificacao = :e, dsCaminho = :c WHERE cdProduto = :cd")
            .bind(":b", d.codigoBarras)
            .bind(":r", d.referencia)
            .bind(":d", d.codigoDic)
            .bind(":p", d.prateleira)
            .bind(":e", d.especificacao)
            .bind(":c", d.caminho)
            .bind(":cd", cd)
            .exec();
    }
    void codAdicional(int cd, const QString& codigo)
    {
        Consulta(db())
            .sql("INSERT INTO CodAdicional (cdProduto, cdAdicional) VALUES (:p, :c)")
            .bind(":p", cd)
            .bind(":c", codigo)
            .exec();
    }
    void similar(int cd, int cdSimilar)
    {
        Consulta(db())
            .sql("INSERT INTO \"similar\" (CDPRODUTO, CDSIMILAR) VALUES (:p, :s)")
            .bind(":p", cd)
            .bind(":s", cdSimilar)
            .exec();
    }

    // The shop most cases search in.
    void loja()
    {
        pessoa(900, "FABRICA DE PAES", "F", "J");
        grupo(1, "PADARIA");
        grupo(2, "PIZZAS");
        novoProduto({.cd = 12, .nome = "PÃO DE QUEIJO", .preco = "10.50", .estoque = 4, .grupo = 1,
                     .fabricante = 900, .promocao = "S", .precoPromocao = "9.00"});
        detalhes(12, {"7891234567895", "REF-QJ", "DIC12", "A1", "Queijo minas", ""});
        novoProduto({.cd = 120, .nome = "pão francês", .estoque = 0, .grupo = 1});
        novoProduto({.cd = 1200, .nome = "COPO D'AGUA", .grupo = 1});
        novoProduto({.cd = 21, .nome = "REFRIGERANTE", .grupo = 1});
        novoProduto({.cd = 5, .nome = "PIZZA CALABRESA", .grupo = 2});
        novoProduto({.cd = 6, .nome = "PIZZA MUSSARELA", .grupo = 2});
        novoProduto({.cd = 7, .nome = "PIZZA PORTUGUESA", .grupo = 2});
        novoProduto({.cd = 8, .nome = "PIZZA ATUM", .grupo = 2});
        similar(5, 6);
        similar(7, 5);
        codAdicional(6, "ABC1");
        codAdicional(6, "ABC2");
        codAdicional(7, "XABC");
        novoProduto({.cd = 2001234, .nome = "QUEIJO PESADO", .grupo = 1});
        detalhes(2001234, {"2001234", "", "", "", "", ""});
        novoProduto({.cd = 30, .nome = "PRODUTO INATIVO", .ativo = "N"});
        novoProduto({.cd = 31, .nome = "PRODUTO ATIVO"});
        novoProduto({.cd = 40, .nome = "TAXA DE ENTREGA", .tipoItem = "09", .codTributacao = "SV"});
        novoProduto({.cd = 50, .nome = "SEM FABRICANTE NEM GRUPO", .comPromocao = false});
    }

    void abre(bool somenteProdutos = false)
    {
        fecha();
        dialogo = new TFormBuscaProduto(nullptr, "7", "", somenteProdutos, escolhido);
        dialogo->show();
        // the menu's keys act in the active window
        dialogo->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialogo));
    }
    // Closes the dialog as its close box does; it frees itself.
    void fecha()
    {
        if (dialogo) dialogo->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Every code the list shows, in order (all pages read).
    QList<int> codigos() const
    {
        auto* m = dialogo->AdoQryConsulta;
        while (m->canFetchMore()) m->fetchMore();
        QList<int> r;
        for (int l = 0; l < m->rowCount(); ++l) r << m->valor(l, QStringLiteral("Código")).toInt();
        return r;
    }
    // The text as if typed at once (a change of the text).
    void digita(const QString& texto)
    {
        dialogo->EdtConsulta->clear();
        dialogo->EdtConsulta->setText(texto);
    }

    PastaPrograma pastaPrograma;  // "Corvane.ini" lives here
    std::unique_ptr<RespostasMensagem> respostas;
    std::unique_ptr<TDOMProduto> escolhido;
    QPointer<TFormBuscaProduto> dialogo;
};
