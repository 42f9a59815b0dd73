#pragma once
#include "JanelaPedidosBanco.h"
#include "core/Cifra.h"
#include "core/Senhas.h"
#include "orders/FrmLimiteDesconto.h"

#include "domain/FrmBuscaBase.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <functional>

// The order window's money fields: lines written into its grid as item
// entry leaves them, the service product 99, and a supervisor SUPER holding
// the discount, sale-release and cancellation rights (615, 614, 861) with an
// Argon2id password, beside a cashier CAIXA holding the sale release alone
// under a password from before the hashes.
class TotaisPedidoBanco : public JanelaPedidosBanco {
protected:
    void SetUp() override
    {
        JanelaPedidosBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        gCdServico = 99;
        gUsuarioLogado = QStringLiteral("ATENDENTE");
        const QString super = geraHashSenha(QStringLiteral("Supervisor12"));
        login("SUPER", super);
        for (int tag : {615, 614, 861}) direito("SUPER", super, tag);
        const QString caixa = CodificaSenha(QStringLiteral("abc123"), QStringLiteral("C"));
        login("CAIXA", caixa);
        direito("CAIXA", caixa, 614);
    }
    void TearDown() override
    {
        Dialogos::removeRespondedor();
        JanelaPedidosBanco::TearDown();
    }

    void login(const char* usuario, const QString& armazenada)
    {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Senha (dsNome, cdPessoa, dsSenha) VALUES (:u, 1, :s)"))
            .bind(QStringLiteral(":u"), QString::fromLatin1(usuario))
            .bind(QStringLiteral(":s"), armazenada)
            .exec();
    }
    void direito(const char* usuario, const QString& armazenada, int tag)
    {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Permissao (dsNome, dsSenha, nrTag, dsVisualizar) VALUES (:u, :s, :t, 'X')"))
            .bind(QStringLiteral(":u"), QString::fromLatin1(usuario))
            .bind(QStringLiteral(":s"), armazenada)
            .bind(QStringLiteral(":t"), tag)
            .exec();
    }

    // A grid row before the empty entry row: code, name, total and "Sit";
    // a side item has no code and no total.
    static void linha(TFrmPedidos* j, const QString& codigo, const QString& nome, const QString& total,
                      const QString& situacao = {})
    {
        QTableWidget* g = j->SgDados;
        const int r = g->rowCount() - 1;
        g->insertRow(r);
        const auto celula = [&](int coluna, const QString& texto) {
            if (!texto.isEmpty()) g->setItem(r, coluna, new QTableWidgetItem(texto));
        };
        celula(ColSgDados::Codigo, codigo);
        celula(ColSgDados::Descricao, nome);
        celula(ColSgDados::Total, total);
        celula(ColSgDados::Situacao, situacao);
        celula(ColSgDados::Sequencia, QString::number(r + 1));
    }
    // Lines whose items come to 100,00.
    static void cemEmItens(TFrmPedidos* j)
    {
        linha(j, QStringLiteral("10"), QStringLiteral("PIZZA CALABRESA"), QStringLiteral("60,00"));
        linha(j, QStringLiteral("11"), QStringLiteral("REFRIGERANTE"), QStringLiteral("40,00"));
    }

    // The fields of the totals as "items fee service subtotal amount
    // percentage total".
    static QString totais(const TFrmPedidos* j)
    {
        QStringList t;
        for (const QLineEdit* e : {j->EdtVlItens, j->EdtVlEntrega, j->EdtTxServico, j->EdtBruto, j->EdtDescontoReal,
                                   j->EdtDesconto, j->EdtTotal})
            t << e->text();
        return t.join(u' ');
    }

    // What the supervisor's dialogs showed, and how each was answered.
    struct Pedido {
        QString titulo;
        QString faixa;
        bool janelaDesabilitada = false;
    };
    QList<Pedido> pedidos;

    // Every dialog answered by `resposta` (which drives it as shown) and
    // recorded.
    void respondeCom(std::function<void(TFrmLimiteDesconto*)> resposta, TFrmPedidos* j)
    {
        Dialogos::instalaRespondedor([this, resposta, j](QDialog* dlg) {
            auto* d = qobject_cast<TFrmLimiteDesconto*>(dlg);
            EXPECT_TRUE(d);
            if (!d) return int(QDialog::Rejected);
            d->show();
            QApplication::setActiveWindow(d);
            d->EdtSenha->setFocus();
            pedidos.append({d->windowTitle(), d->LblCabecalho->text(), !j->isEnabled()});
            resposta(d);
            return d->result();
        });
    }
    // The supervisor types his login and password, then Enter.
    static void supervisor(TFrmLimiteDesconto* d, const char* usuario = "SUPER", const char* senha = "Supervisor12")
    {
        d->EdtUsuario->setText(QString::fromLatin1(usuario));
        d->EdtSenha->setText(QString::fromLatin1(senha));
        QTest::keyClick(d->EdtSenha, Qt::Key_Return);
    }
    static void esc(TFrmLimiteDesconto* d) { QTest::keyClick(d->EdtSenha, Qt::Key_Escape); }
};
