#pragma once
#include "MesaPedidoBanco.h"
#include "core/RelogioServidor.h"
#include "core/Senhas.h"
#include "domain/FrmBuscaBase.h"
#include "orders/FrmLimiteDesconto.h"
#include "fixtures/ImpressorasTeste.h"
#include "platform/CodePage1252.h"
#include "shell/BuscaObjetos.h"
#include "shell/RegistroBuscas.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <optional>

// The payment window as the order window reaches it through the registry,
// standing in for the payment folder: it answers the payment it was given
// (or nothing, as a window closed without paying) and keeps it as the
// current payment until discarded.
class PagamentoNaMesa {
public:
    PagamentoNaMesa()
    {
        RegistroBuscas::registra<bool(QWidget*, const Moeda&, const QString&)>(
            QStringLiteral("AbrePagamento"), [this](QWidget*, const Moeda& valor, const QString& destinatario) {
                ++aberturas;
                valorAberto = valor;
                destinatarioAberto = destinatario;
                if (!proximo) return false;
                atual = proximo;
                return true;
            });
        RegistroBuscas::registra<std::optional<TPagamentoPedido>()>(QStringLiteral("PagamentoAtual"),
                                                                    [this] { return atual; });
        RegistroBuscas::registra<void()>(QStringLiteral("DescartaPagamento"), [this] {
            ++descartes;
            atual.reset();
        });
    }
    ~PagamentoNaMesa()
    {
        for (const char* n : {"AbrePagamento", "PagamentoAtual", "DescartaPagamento"})
            RegistroBuscas::remove(QString::fromLatin1(n));
    }
    PagamentoNaMesa(const PagamentoNaMesa&) = delete;
    PagamentoNaMesa& operator=(const PagamentoNaMesa&) = delete;

    // A payment of valor in cash, handed over exactly.
    static TPagamentoPedido dinheiro(const char* valor)
    {
        TPagamentoPedido p;
        p.dinheiro = Moeda::deTexto(QString::fromLatin1(valor));
        p.valor = p.dinheiro;
        p.recebido = p.dinheiro;
        return p;
    }

    std::optional<TPagamentoPedido> proximo;
    std::optional<TPagamentoPedido> atual;
    int aberturas = 0;
    int descartes = 0;
    Moeda valorAberto;
    QString destinatarioAberto;
};

// The order window in table mode over table 5 (in use) with its open order
// 123 of the customer ANA MESA (20), worth 31,00: two PIZZA CALABRESA at
// 10,00, a REFRIGERANTE at 11,00 and a REFRIGERANTE cancelled; its progress
// row out. Table 7 is free, table 9 does not exist. The shop's printers are
// installed, the operator 1 works shift 2 in "SP", the server's clock says
// 05/04/2025 19:00 and the workstation's 19:07:30.
class FechaMesaBanco : public MesaPedidoBanco {
protected:
    void SetUp() override
    {
        MesaPedidoBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        gTurno = QStringLiteral("2");
        gDsUf = QStringLiteral("SP");
        gCampo_31 = QStringLiteral("1");
        gQtdCopiaDelivery = 1;
        impressoras = std::make_unique<ImpressorasTeste>(*pasta);
        impressoras->instalaTodas();
        // the next order's number, shown on a new order, is none of these
        sql("UPDATE Sequencial SET nrPedidos = 500");
        mesa(5, "varanda", true);
        mesa(7, "jardim", false);
        pedido({123, 5});
        linha({123, 1, 10, 2, 10});
        linha({123, 2, 11, 1, 11});
        linha({123, 3, 11, 1, 11, "C"});
        sql("UPDATE Orcamento SET vlValor = 31 WHERE nrOrcamento = 123");
        andamento(123, QDateTime(kHojeJanela, QTime(18, 30)), QDateTime(kHojeJanela, QTime(18, 50)));
        // SUPER releases sales (614)
        const QString senha = geraHashSenha(QStringLiteral("Supervisor12"));
        roda("INSERT INTO Senha (dsNome, cdPessoa, dsSenha) VALUES ('SUPER', 1, :v0)", {senha});
        roda("INSERT INTO Permissao (dsNome, dsSenha, nrTag, dsVisualizar) VALUES ('SUPER', :v0, 614, 'X')", {senha});
    }
    // The supervisor's dialog answered: SUPER's password typed, or Esc.
    void liberacao(bool concede)
    {
        Dialogos::instalaRespondedor([this, concede](QDialog* dlg) {
            auto* d = qobject_cast<TFrmLimiteDesconto*>(dlg);
            if (!d) return int(QDialog::Rejected);
            ++liberacoesPedidas;
            d->show();
            d->EdtSenha->setFocus();
            if (concede) {
                d->EdtUsuario->setText(QStringLiteral("SUPER"));
                d->EdtSenha->setText(QStringLiteral("Supervisor12"));
                QTest::keyClick(d->EdtSenha, Qt::Key_Return);
            }
            if (d->isVisible()) QTest::keyClick(d->EdtSenha, Qt::Key_Escape);
            return d->result();
        });
    }
    void TearDown() override
    {
        Dialogos::removeRespondedor();
        impressoras.reset();
        MesaPedidoBanco::TearDown();
    }

    // The window in table mode with table 5 typed and loaded, which says
    // nothing.
    TFrmPedidos* janelaNaMesa5()
    {
        TFrmPedidos* j = janelaNaMesa();
        if (!j) return nullptr;
        digitaMesa(j, "5");
        return j;
    }
    // The panel opened by closing the table with "pay now" (No).
    TFrmPedidos* painelDaMesa5(RespostasMensagem& respostas)
    {
        TFrmPedidos* j = janelaNaMesa5();
        if (!j) return nullptr;
        respostas.respostas.enqueue(QMessageBox::No);
        j->btnFecharMesa->click();
        return j;
    }
    QStringList impressos(int esperados)
    {
        QStringList r;
        for (const auto& i : impressoras->impressoes(esperados)) r << CodePage1252::decodifica(i.bytes);
        return r;
    }
    QStringList textos(const RespostasMensagem& r) const
    {
        QStringList t;
        for (const Mensagem::Exibida& m : r.exibidas) t << m.texto;
        return t;
    }
    bool emUso(int cdMesa)
    {
        return Consulta::bitDe(
            escalar(QStringLiteral("SELECT EmUso FROM Mesa WHERE cdMesa = %1").arg(cdMesa)));
    }

    std::unique_ptr<ImpressorasTeste> impressoras;
    int liberacoesPedidas = 0;
};
