#pragma once
#include "ValoresPagamento.h"
#include "core/ConfiguracaoSnapshot.h"
#include "core/EstadoLogin.h"
#include "core/Permissoes.h"
#include "fixtures/BancoLoja.h"
#include "fixtures/Respostas.h"
#include "payment/ControlesPagamento.h"
#include "payment/FrmPagamentoDinheiro.h"
#include "payment/FrmPagamentoTransferencia.h"
#include "payment/PagamentoAtual.h"
#include "payment/PagamentoVendaPedido.h"
#include "platform/Mensagens.h"

#include <QDialog>
#include <QLineEdit>
#include <QQueue>
#include <functional>

// Answers the modal dialogs that handlers open, in the order queued, and
// keeps the objectName of each; a dialog with no answer left is closed as
// cancelled, untouched.
class RespostasDialogo {
public:
    using Resposta = std::function<int(QDialog*)>;
    RespostasDialogo()
    {
        Dialogos::instalaRespondedor([this](QDialog* d) {
            abertos.append(d->objectName());
            if (respostas.isEmpty()) return int(QDialog::Rejected);
            return respostas.dequeue()(d);
        });
    }
    ~RespostasDialogo() { Dialogos::removeRespondedor(); }
    RespostasDialogo(const RespostasDialogo&) = delete;
    RespostasDialogo& operator=(const RespostasDialogo&) = delete;

    // Queues an answer for a dialog of class D: acao runs on it, and the
    // dialog's result is the answer.
    template <class D>
    void quando(std::function<void(D&)> acao)
    {
        respostas.enqueue([acao](QDialog* d) {
            auto* dialogo = qobject_cast<D*>(d);
            if (!dialogo) {
                ADD_FAILURE() << "outro diálogo abriu: " << d->objectName().toStdString();
                return int(QDialog::Rejected);
            }
            acao(*dialogo);
            return dialogo->result();
        });
    }

    QStringList abertos;
    QQueue<Resposta> respostas;
};

// The cash dialog filled and confirmed.
inline std::function<void(TfrmPagamentoDinheiro&)> pagaDinheiro(const char* valor, const char* recebido)
{
    return [=](TfrmPagamentoDinheiro& d) {
        d.edtValor->setText(QString::fromUtf8(valor));
        d.edtRecebido->setText(QString::fromUtf8(recebido));
        d.btnConfirmarClick();
    };
}

// The transfer dialog filled and confirmed, with no account chosen.
inline std::function<void(TfrmPagamentoTransferencia&)> pagaTransferencia(const char* valor)
{
    return [=](TfrmPagamentoTransferencia& d) {
        d.edtValor->setText(QString::fromUtf8(valor));
        d.btnConfirmarClick();
    };
}

// A shop database with the cashier "CAIXA" logged in, holding right 852
// (transfers without a release); no payment under way before or after.
class JanelaPagamento : public BancoLoja {
protected:
    void SetUp() override
    {
        BancoLoja::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        limpaEstado();
        gUsuarioLogado = QStringLiteral("CAIXA");
        gPermissoes[0] = {QStringLiteral("852"), QString(), QString(), QString(), QStringLiteral("X"), QString(),
                          QString()};
    }
    void TearDown() override
    {
        PagamentoVendaPedido::descarta();
        limpaEstado();
        BancoLoja::TearDown();
    }
    static void limpaEstado()
    {
        PagamentoVendaPedido::descarta();
        LimpaEstadoLogin();
        LimpaPermissoes();
        LimpaConfiguracaoSnapshot();
    }
    static TPagamentoComposto& pagamento()
    {
        TPagamentoComposto* p = gPagamentoComposto();
        if (!p) throw std::logic_error("nenhum pagamento em curso");
        return *p;
    }

    RespostasMensagem mensagens;
    RespostasDialogo dialogos;
};
