#pragma once
#include "ClientesPedidoBanco.h"
#include "TextoNoTeste.h"
#include "core/RelogioEstacao.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

// The order window with the workstation's clock stopped and no product
// printing on a kitchen printer, and the attendant's ways of entering a line.
class ItemPedidoBanco : public ClientesPedidoBanco {
protected:
    static inline const QDateTime kEstacao = QDateTime(QDate(2025, 4, 5), QTime(19, 7, 30));

    void SetUp() override
    {
        ClientesPedidoBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sql("UPDATE Produto SET impressoraComanda = 'N'");
        relogioDaEstacaoEm(kEstacao);
    }
    void TearDown() override
    {
        RelogioEstacao::defineFonte({});
        ClientesPedidoBanco::TearDown();
    }

    // A new delivery order for a customer not on file, in CENTRO, typed
    // once the phone field was left for the item fields.
    static void clienteDeEntrega(TFrmPedidos* j)
    {
        entraEm(j->EdtCodigo);
        j->EdtTelefone->setText(QStringLiteral("11988887777"));
        j->EdtNome->setText(QStringLiteral("JOANA"));
        j->EdtEndereco->setText(QStringLiteral("RUA DAS ROSAS"));
        j->CbxBairro->setCurrentIndex(j->CbxBairro->findText(QStringLiteral("CENTRO")));
        j->EdtCdBairro->setText(QStringLiteral("5"));
        j->EdtVlEntrega->setText(QStringLiteral("3,00"));
    }
    // The product's code typed in the code field, the field left for the
    // quantity, the quantity typed.
    static void produtoNaLinha(TFrmPedidos* j, int codigo, const char* qtd)
    {
        entraEm(j->EdtCodigo);
        j->EdtCodigo->clear();
        QTest::keyClicks(j->EdtCodigo, QString::number(codigo));
        entraEm(j->EdtQtd);
        j->EdtQtd->setText(QString::fromLatin1(qtd));
    }
    // Enter in the quantity, as the attendant gives it.
    static void enterNaQuantidade(TFrmPedidos* j)
    {
        entraEm(j->EdtQtd);
        QTest::keyClick(j->EdtQtd, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // A delivery order saved with PIZZA CALABRESA x2 (line 1) and
    // REFRIGERANTE x1 (line 2), left for alteration.
    TFrmPedidos* pizzaERefrigerante()
    {
        TFrmPedidos* j = janela();
        if (!j) return nullptr;
        clienteDeEntrega(j);
        RespostasMensagem semPerguntas;
        produtoNaLinha(j, 10, "2");
        j->InsereItemPedido();
        produtoNaLinha(j, 11, "1");
        j->InsereItemPedido();
        return j;
    }
    // The double click on a line as the grid signals it (cancelling it).
    static void cancelaNaGrade(TFrmPedidos* j, int linha)
    {
        j->SgDados->setCurrentCell(linha, ColSgDados::Descricao);
        Q_EMIT j->SgDados->cellDoubleClicked(linha, ColSgDados::Descricao);
    }
    static QString celula(TFrmPedidos* j, int linha, int coluna)
    {
        const QTableWidgetItem* i = j->SgDados->item(linha, coluna);
        return i ? i->text() : QString();
    }
    int pedidos() { return escalar(QStringLiteral("SELECT COUNT(*) FROM Orcamento")).toInt(); }

    // Every insert into the table fails, on both engines, with the database's
    // message "recusada pelo teste", until aceitaInsercao.
    void recusaInsercao(const char* tabela)
    {
        const QString t = QString::fromLatin1(tabela);
        // DDL runs as text: PostgreSQL prepares none
        if (motor() == Motor::SQLite) {
            executa(db(), QStringLiteral("CREATE TRIGGER recusa_%1 BEFORE INSERT ON %1 BEGIN "
                                         "SELECT RAISE(ABORT, 'recusada pelo teste'); END")
                              .arg(t));
        } else {
            executa(db(), QStringLiteral("CREATE OR REPLACE FUNCTION recusa_%1() RETURNS trigger LANGUAGE plpgsql "
                                         "AS $$ BEGIN RAISE EXCEPTION 'recusada pelo teste'; END $$")
                              .arg(t));
            executa(db(), QStringLiteral("CREATE TRIGGER recusa_%1 BEFORE INSERT ON %1 FOR EACH ROW "
                                         "EXECUTE FUNCTION recusa_%1()")
                              .arg(t));
        }
    }
    void aceitaInsercao(const char* tabela)
    {
        const QString t = QString::fromLatin1(tabela);
        executa(db(), QStringLiteral("DROP TRIGGER recusa_%1").arg(t)
                          + (motor() == Motor::PostgreSQL ? QStringLiteral(" ON ") + t : QString()));
    }
};
