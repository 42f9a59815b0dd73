#pragma once
#include "core/ArquivosEstacao.h"
#include "core/ConfiguracaoSnapshot.h"
#include "core/EstadoLogin.h"
#include "core/Permissoes.h"
#include "fixtures/BancoLoja.h"
#include "fixtures/PastaPrograma.h"
#include "fixtures/Respostas.h"
#include "domain/FrmBuscaBase.h"
#include "products/FrmCdProduto.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <memory>

// A shop ready for the product window: a supplier that is also a maker, a
// group, a subgroup, a unit, an ICMS and an ISS rate code with their CSTs,
// the configuration row, a user with every right of products and of the
// price tab, and the clocks stopped. The program's folder is the test's own,
// so "Corvane.ini" (the column order, the lists of stores) starts empty.
class BancoProdutos : public BancoLoja {
protected:
    static inline const QDate kStartup{2026, 3, 10};
    PastaPrograma pasta;

    // A key of the installation's lists of stores in "Corvane.ini".
    static void listaDeLojas(const QString& chave, const QString& valor)
    {
        GravaIni(QStringLiteral("CadastroProduto"), chave, valor, ArquivosEstacao::arquivoCorvane());
    }

    void SetUp() override
    {
        BancoLoja::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        relogioEm(QDateTime(kStartup, QTime(8, 0)));
        RelogioServidor::leDataSistema();
        relogioEm(QDateTime(kStartup, QTime(10, 30, 15)));
        relogioDaEstacaoEm(QDateTime(kStartup, QTime(9, 0)));
        sql("INSERT INTO Configuracao (cdConfiguracao, nrCustoFixo, nrOutrosImpostos) VALUES (1, 12.5, 6)");
        sql("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES (3, 'DISTRIBUIDORA', 'F', 'J', 'S')");
        sql("INSERT INTO Fornecedor (cdPessoa, dsFlag) VALUES (3, 'S')");
        // the acquisition cost of a loaded product needs its supplier's state
        sql("INSERT INTO Endereco (cdPessoa, cdEndereco, dsUf) VALUES (3, 3, 'SP')");
        sql("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES (30, 'FABRICA', 'F', 'J', 'S')");
        sql("INSERT INTO Fornecedor (cdPessoa, dsFlag) VALUES (30, 'S')");
        sql("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (1, 'BEBIDAS')");
        sql("INSERT INTO SubGrupo (cdSubGrupo, nmSubGrupo, cdGrupo) VALUES (1, 'REFRIGERANTES', 1)");
        sql("INSERT INTO Unidade (dsUnidade, dsDescricaoUnidade, Fracionado) VALUES ('UN', 'Unidade', 0)");
        sql("INSERT INTO Aliquotas (dsCodtributacao, vlValor, dsFlag, nrReducao) VALUES ('T1', 18, 'C', 0)");
        sql("INSERT INTO Aliquotas (dsCodtributacao, vlValor, dsFlag, nrReducao) VALUES ('FF', 0, 'C', 0)");
        sql("INSERT INTO Aliquotas (dsCodtributacao, vlValor, dsFlag, nrReducao) VALUES ('S1', 5, 'S', 0)");
        for (const char* cst : {"000", "020", "040", "060", "300"})
            Consulta(db())
                .sql(QStringLiteral("INSERT INTO CodigoST (dsSituacaoTributaria, dsDescricao) VALUES (:C, :D)"))
                .bind(QStringLiteral(":C"), QString::fromLatin1(cst))
                .bind(QStringLiteral(":D"), QStringLiteral("SITUACAO ") + QString::fromLatin1(cst))
                .exec();
        sql("INSERT INTO CodigoST (dsSituacaoTributaria, dsDescricao) VALUES ('0102', 'SIMPLES')");

        LimpaEstadoLogin();
        LimpaConfiguracaoSnapshot();
        gCodigoUsuario = QStringLiteral("7");
        gUsuarioLogado = QStringLiteral("OPERADORA1");
        gCasasPreco = 2;
        concede(QStringLiteral("XXXXX"), true);
    }
    void TearDown() override
    {
        LimpaPermissoes();
        LimpaEstadoLogin();
        LimpaConfiguracaoSnapshot();
        BancoLoja::TearDown();
    }

    // The rights of item 19 (include, alter, delete, view, print) and the
    // view right of item 121, the price tab.
    static void concede(const QString& direitos, bool precos)
    {
        LimpaPermissoes();
        gPermissoes[0][Permissoes::Tag] = QStringLiteral("19");
        for (int i = 0; i < 5; ++i)
            gPermissoes[0][Permissoes::Incluir + i] = direitos.mid(i, 1) == u"X" ? QStringLiteral("X") : QString();
        if (!precos) return;
        gPermissoes[1][Permissoes::Tag] = QStringLiteral("121");
        gPermissoes[1][Permissoes::Incluir + 3] = QStringLiteral("X");
    }

    struct Prod {
        int cd;
        const char* nome;
        const char* barras = "";
        int fornecedor = 3;
        const char* ativo = "S";
        bool promocao = true;
        int fabricante = 30;
        const char* prateleira = "";
        double preco = 10;
        double estoque = 5;
    };
    void produto(const Prod& p)
    {
        Consulta(db())
            .sql(QStringLiteral(
                "INSERT INTO Produto (cdProduto, nmProduto, dsProdutoNota, cdFabricante, cdPessoa, cdPessoa_1, dsAtivo, "
                "cdGrupo, cdSubGrupo, dsUnidade, dsCodTributacao, dsSituacaoTributaria, dsTIPO_ITEM, dsIPPT, vlPreco, "
                "vlAtacado, vlCompra, nrQtdContab, nrQtdReal, dsPrateleira, nrCustofinal_v, nrCustofinal_a, "
                "nrCustoAquisicao, nrMargem, nrMarkup_V, impressoraComanda) VALUES (:C, :N, :N2, :B, :F, :FB, :A, 1, 1, "
                "'UN', 'T1', '000', '04', 'T', :P, :P2, 4, :E, 0, :PR, 5, 5, 4, 100, 50, 'C')"))
            .bind(QStringLiteral(":C"), p.cd)
            .bind(QStringLiteral(":N"), QString::fromUtf8(p.nome))
            .bind(QStringLiteral(":N2"), QString::fromUtf8(p.nome))
            .bind(QStringLiteral(":B"), QString::fromUtf8(p.barras))
            .bind(QStringLiteral(":F"), p.fornecedor)
            .bind(QStringLiteral(":FB"), p.fabricante)
            .bind(QStringLiteral(":A"), QString::fromLatin1(p.ativo))
            .bind(QStringLiteral(":P"), p.preco)
            .bind(QStringLiteral(":P2"), p.preco)
            .bind(QStringLiteral(":E"), p.estoque)
            .bind(QStringLiteral(":PR"), QString::fromUtf8(p.prateleira))
            .exec();
        if (p.promocao)
            Consulta(db())
                .sql(QStringLiteral("INSERT INTO ItePromocao (cdProduto, vlPreco, dsPromocao, vlAtacado, "
                                    "dsPromocaoAtacado) VALUES (:C, 0, 'N', 0, 'N')"))
                .bind(QStringLiteral(":C"), p.cd)
                .exec();
    }

    int conta(const QString& texto) { return escalar(texto).toInt(); }

    std::unique_ptr<TFrmCdProduto> abre()
    {
        auto j = std::make_unique<TFrmCdProduto>();
        j->setAttribute(Qt::WA_DeleteOnClose, false);
        j->defineConexao(db());
        j->show();
        QApplication::setActiveWindow(j.get());
        return j;
    }

    static void clica(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    // The codes the list shows, in its order.
    static QList<int> codigos(TFrmCdProduto& j)
    {
        QList<int> l;
        for (int i = 0; i < j.ADOQryConsulta->linhasLidas(); ++i)
            l << j.ADOQryConsulta->valor(i, QStringLiteral("Código")).toInt();
        return l;
    }

    static void pesquisa(TFrmCdProduto& j, const QString& criterio, const QString& texto)
    {
        j.CmbConsulta->setCurrentIndex(j.CmbConsulta->findText(criterio));
        j.EdtConsulta->setText(texto);
    }

    // The report kind of that caption, as a click on it.
    static void escolheTipo(TFrmCdProduto& j, const QString& caption)
    {
        for (int i = 0; i < j.RGPTipo->quantidade(); ++i)
            if (j.RGPTipo->botao(i)->text() == caption) {
                j.RGPTipo->setItemIndex(i);
                j.RGPTipoClick();
                return;
            }
        ADD_FAILURE() << "no kind " << caption.toStdString();
    }

    // The product loaded from the list onto the data tab, as a double click
    // on its row does.
    static void mostraProduto(TFrmCdProduto& j, int codigo)
    {
        j.PgCtrolMdCadastro->setCurrentWidget(j.TBSheetMdCadastroConsulta);
        j.cbxTipoItem->setCurrentIndex(12);  // every item type
        pesquisa(j, QStringLiteral("Código"), QString::number(codigo));
        j.DBGrid1DblClick();
    }

    // A new product with what a save needs: descriptions, unit, supplier,
    // maker, group, subgroup, rate code and CST; item type "04", which needs
    // no NCM; prices typed.
    static void novoPreenchido(TFrmCdProduto& j, const QString& nome = QStringLiteral("GUARANA 2L"))
    {
        j.PgCtrolMdCadastro->setCurrentWidget(j.TBSheetMdCadastroDados);
        clica(j.BtnMdNovo);
        j.EdtDescricao->setText(nome);
        j.EdtNotaFiscal->setText(nome);
        j.EdtUnd->setCurrentIndex(j.EdtUnd->findText(QStringLiteral("UN")));
        j.CbxCdFornecedor->setText(QStringLiteral("3"));
        j.EdtCdFabricante->setText(QStringLiteral("30"));
        j.EdtCdGrupo->setText(QStringLiteral("1"));
        j.EdtcdSubGrupo->setText(QStringLiteral("1"));
        j.CbxTributacao->setCurrentIndex(j.CbxTributacao->findText(QStringLiteral("T1")));
        j.CbxST->setCurrentIndex(j.CbxST->findText(QStringLiteral("000")));
        j.CBxTpItem->setCurrentIndex(4);
        j.EdtValor->setText(QStringLiteral("8,50"));
        j.EdtVlatacado->setText(QStringLiteral("7,50"));
        j.EdtValCompra->setText(QStringLiteral("4,00"));
        j.EdtMargem->setText(QStringLiteral("30,00"));
        j.EdtMargem_A->setText(QStringLiteral("20,00"));
    }
};
