/*
 * Seeds the groups, one tax rate and one maker before each test, then leaves the test to write its
 * own products and customers, open the search dialog and read back the codes it lists. Both ways
 * of opening end in mostra, which shows the dialog and runs its list, so rows meant for that first
 * list must be written beforehand. The fixture holds a single dialog, and the helpers that type
 * into it or read its list dereference it unchecked, so abre or abreSimples has to come first.
 */
#pragma once
// The product search of order entry over a small shop: complete products
// (group, maker, promotion row, tax-rate row) in a pizza group, a drinks
// group, the side-item group and a restaurant group, and the workstation's
// "Corvane.ini" in a folder of the test's own.
#include "PedidosBanco.h"
#include "core/ConfiguracaoSnapshot.h"
#include "fixtures/PastaPrograma.h"
#include "fixtures/Respostas.h"
#include "orders/FrmConsultaProdutos.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <memory>

class ConsultaProdutosBanco : public PedidosBanco {
protected:
    // The first four values are the cdGrupo keys inserted by SetUp. No row is inserted for 99, so
    // a product given SemGrupo points to a group that is not on file.
    enum GrupoTeste { Pizza = 1, Acompanhamento = 2, Bebidas = 3, Restaurante = 4, SemGrupo = 99 };

    void SetUp() override
    {
        PedidosBanco::SetUp();
        // GoogleTest runs TearDown even after a skip or a fatal failure here, so the pointers may
        // still be null there; reset accepts that.
        if (IsSkipped() || HasFatalFailure()) return;
        pasta = std::make_unique<PastaPrograma>();
        respostas = std::make_unique<RespostasMensagem>();
        sql("INSERT INTO Aliquotas (DSCODTRIBUTACAO, VLVALOR, DSFLAG) VALUES ('01', 18, 'N')");
        sql("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (1, 'PIZZA'), (2, 'ACOMPANHAMENTO'), (3, 'BEBIDAS'), "
            "(4, 'Restaurante')");
        sql("INSERT INTO Pessoa (cdPessoa, nmPessoa, dsAtivo) VALUES (900, 'FABRICA BOA', 'S')");
        gCasasPreco = 2;
    }
    void TearDown() override
    {
        Dialogos::removeRespondedor();
        // The dialog goes first, while the message answers, the folder and the base fixture's
        // database still exist. Left to the members' own destruction, it would outlive the base's
        // TearDown.
        dialogo.reset();
        respostas.reset();
        pasta.reset();
        LimpaConfiguracaoSnapshot();
        PedidosBanco::TearDown();
    }

    // The defaults describe a complete product, so a test names just what differs, as in {.cd = 7,
    // .nome = "X", .fabricante = false}. Prices and stock are text with a decimal point, converted
    // on insertion.
    struct Produto {
        int cd;
        const char* nome;
        int grupo = Pizza;
        const char* ativo = "S";
        const char* referencia = "";
        const char* dic = "";
        const char* preco = "10.5";
        const char* atacado = "9";
        const char* estoque = "4";
        bool promocao = true;
        const char* tributacao = "01";
        bool fabricante = true;
    };
    void produto(const Produto& p)
    {
        // The maker goes to cdPessoa_1, as 900 or a typed NULL, while cdFabricante receives 789
        // followed by the product's code: 12 gives 78912.
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, cdGrupo, dsAtivo, dsReferencia, "
                                "cdCodigoDic, vlPreco, vlAtacado, nrQtdReal, dsCodTributacao, cdPessoa_1, "
                                "cdFabricante) VALUES (:cd, :nm, :gr, :at, :rf, :dc, :pr, :pa, :qt, :tr, :fb, :cb)"))
            .bind(QStringLiteral(":cd"), p.cd)
            .bind(QStringLiteral(":nm"), QString::fromUtf8(p.nome))
            .bind(QStringLiteral(":gr"), p.grupo)
            .bind(QStringLiteral(":at"), QString::fromLatin1(p.ativo))
            .bind(QStringLiteral(":rf"), QString::fromLatin1(p.referencia))
            .bind(QStringLiteral(":dc"), QString::fromLatin1(p.dic))
            .bind(QStringLiteral(":pr"), Moeda::deSql(QString::fromLatin1(p.preco)))
            .bind(QStringLiteral(":pa"), Moeda::deSql(QString::fromLatin1(p.atacado)))
            .bind(QStringLiteral(":qt"), QString::fromLatin1(p.estoque).toDouble())
            .bind(QStringLiteral(":tr"), QString::fromLatin1(p.tributacao))
            .bind(QStringLiteral(":fb"), p.fabricante ? QVariant(900) : QVariant(QMetaType::fromType<int>()))
            .bind(QStringLiteral(":cb"), QStringLiteral("789%1").arg(p.cd))
            .exec();
        // The flag decides whether the row exists, not whether the product is on promotion: the
        // row written says 'N'.
        if (p.promocao)
            Consulta(db())
                .sql(QStringLiteral("INSERT INTO ItePromocao (cdProduto, dsPromocao) VALUES (:cd, 'N')"))
                .bind(QStringLiteral(":cd"), p.cd)
                .exec();
    }
    // A person on file as a customer, buying at wholesale prices or not.
    void cliente(int cd, bool atacado)
    {
        // Code 900 is already taken in Pessoa by the maker.
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, dsAtivo) VALUES (:cd, 'CLIENTE', 'S')"))
            .bind(QStringLiteral(":cd"), cd)
            .exec();
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Cliente (cdPessoa, dsAtacado) VALUES (:cd, :at)"))
            .bind(QStringLiteral(":cd"), cd)
            .bind(QStringLiteral(":at"), atacado ? QStringLiteral("S") : QStringLiteral("N"))
            .exec();
    }

    // The dialog as the order window opens it, shown and in front, with its
    // list run.
    TFrmConsultaProdutos* abre(const char* tipoConsulta = "P", int cdCliente = 0)
    {
        // Opening again destroys the previous dialog, so pointers returned earlier dangle. The
        // caller must not delete the result.
        dialogo = std::make_unique<TFrmConsultaProdutos>(nullptr, cdCliente);
        mostra(tipoConsulta);
        return dialogo.get();
    }
    // The quick table order window's creation.
    TFrmConsultaProdutos* abreSimples()
    {
        dialogo = std::make_unique<TFrmConsultaProdutos>(nullptr);
        mostra("P");
        return dialogo.get();
    }
    void mostra(const char* tipoConsulta)
    {
        dialogo->tipoConsulta = QString::fromLatin1(tipoConsulta);
        dialogo->show();
        QApplication::setActiveWindow(dialogo.get());
        dialogo->EdtConsulta->setFocus();
        dialogo->AtualizaQryConsulta();
        QCoreApplication::processEvents();
    }
    // The text typed over what the search text holds, one change.
    void digita(const QString& texto) { dialogo->EdtConsulta->setText(texto); }
    // Codes come in the list's row order, and an empty list gives an empty result.
    QList<int> codigos() const
    {
        QList<int> r;
        for (int l = 0; l < dialogo->AdoQryConsulta->rowCount(); ++l)
            r << dialogo->AdoQryConsulta->valor(l, QStringLiteral("CÓDIGO")).toInt();
        return r;
    }

    QString corvane() const { return pasta->arquivo(QStringLiteral("Corvane.ini")); }
    void escreveCorvane(const QByteArray& texto) const
    {
        QFile f(corvane());
        // A failed open leaves just this helper; the calling test continues unless it checks for
        // the failure itself.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto);
    }

    std::unique_ptr<PastaPrograma> pasta;
    std::unique_ptr<RespostasMensagem> respostas;
    std::unique_ptr<TFrmConsultaProdutos> dialogo;
};
