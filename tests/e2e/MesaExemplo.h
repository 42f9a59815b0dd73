#pragma once
#include "EntregaExemplo.h"

#include "payment/FrmPagamento.h"
#include "payment/JanelaPagamento.h"

#include <QCheckBox>
#include <QListWidget>
#include <QRadioButton>

// Table 5 of the example served by comandas, typed by ATENDENTE in "Mesa":
// comanda 11 with PIZZA MEDIA of six MUSSARELA slices (34,00) and two
// CERVEJA LATA (14,00), comanda 12 with a REFRIGERANTE 2L (12,00), each
// confirmed; then closed by CAIXA from comanda 11 with every comanda ticked
// (60,00).
class MesaExemplo : public EntregaExemplo {
protected:
    static constexpr int kPizzaMedia = 2;
    static constexpr int kCerveja = 21;

    // One comanda of table 5 typed and confirmed; the message boxes it
    // showed from the confirmation on.
    QStringList confirmaComanda(TFrmPedidos* j, const char* comanda,
                                const std::function<void(TFrmPedidos*)>& itens)
    {
        j->RgOpcao->botao(TFrmPedidos::OpcaoMesa)->click();
        QCoreApplication::processEvents();
        j->EdtNrComanda->setText(QString::fromLatin1(comanda));
        Digitacao::digitaMesa(j, "5");
        itens(j);
        mensagens->exibidas.clear();
        QTest::mouseClick(j->BtnConfirmar, Qt::LeftButton);
        QCoreApplication::processEvents();
        QStringList textos;
        for (const Mensagem::Exibida& m : std::as_const(mensagens->exibidas)) textos << m.texto;
        return textos;
    }
    void pizzaMediaDeMussarela(TFrmPedidos* j)
    {
        Digitacao::produtoNaLinha(j, kPizzaMedia, "1");
        dialogos->quando<TfrmPizzaComposicao>([](TfrmPizzaComposicao& p) {
            p.show();
            escolhe(p.cbxTamanhoPizza, 2);
            escolhe(p.cbxAcompanhamentos, kMussarela);
            p.edtQtdFatias->setText(QStringLiteral("6"));
            p.btnAdicionarClick();
            p.btnMaiorPrecoClick();
        });
        j->btnMultiSabor->click();
        voltaAoFrame();
    }
    static void linhaSimples(TFrmPedidos* j, int produto, const char* qtd)
    {
        Digitacao::produtoNaLinha(j, produto, qtd);
        j->InsereItemPedido();
    }

    // Both comandas typed by ATENDENTE; the boxes each confirmation showed.
    QList<QStringList> lancaComandas()
    {
        if (!entra(QStringLiteral("ATENDENTE"), kSenhaAtendente)) return {};
        TFrmPedidos* j = abrePedidos();
        if (!j) return {};
        QList<QStringList> r;
        r << confirmaComanda(j, "11", [this](TFrmPedidos* w) {
            pizzaMediaDeMussarela(w);
            linhaSimples(w, kCerveja, "2");
        });
        r << confirmaComanda(j, "12", [](TFrmPedidos* w) { linhaSimples(w, kRefrigerante, "1"); });
        return r;
    }

    // As CAIXA: table 5 and comanda 11 loaded, the table closed to pay now
    // (No to the question), every comanda ticked.
    TFrmPedidos* painelDaMesa()
    {
        if (!entra(QStringLiteral("CAIXA"), kSenhaCaixa)) return nullptr;
        TFrmPedidos* j = abrePedidos();
        if (!j) return nullptr;
        j->RgOpcao->botao(TFrmPedidos::OpcaoMesa)->click();
        QCoreApplication::processEvents();
        j->EdtNrComanda->setText(QStringLiteral("11"));
        Digitacao::digitaMesa(j, "5");
        mensagens->exibidas.clear();
        mensagens->respostas.enqueue(QMessageBox::No);
        j->btnFecharMesa->click();
        perguntaFechar = mensagens->exibidas.isEmpty() ? QString() : mensagens->exibidas.first().texto;
        marcadas.clear();
        for (int i = 0; i < j->CLBPedidos->count(); ++i)
            if (j->CLBPedidos->item(i)->checkState() == Qt::Checked) marcadas << j->CLBPedidos->item(i)->text();
        j->CbxTodos->click();
        return j;
    }

    // "Formas de Pagamento": in the payment window 38,00 in cash with 50,00
    // received, the rest (22,00) by PIX, "F2 &Confirmar"; then the panel's
    // "C&onfirmar", its boxes in mensagens.
    void pagaEmDinheiroEPix(TFrmPedidos* j)
    {
        dialogos->quando<TfrmPagamento>([this](TfrmPagamento& w) {
            dialogos->quando<TfrmPagamentoDinheiro>(pagaDinheiro("38,00", "50,00"));
            w.btnDinheiro->click();
            troco = w.lblTrocoDinheiro->text();
            confirmaComDinheiro = w.btnConfirmar->isEnabled();
            dialogos->quando<TfrmPagamentoTransferencia>(pagaTransferencia("22,00"));
            w.btnDeposito->click();
            confirmaComPix = w.btnConfirmar->isEnabled();
            w.btnConfirmar->click();
        });
        j->BtnAprazo->click();
        mensagens->exibidas.clear();
        j->btnConfirma->click();
    }

    QString troco;                     // the cash change the payment window showed
    bool confirmaComDinheiro = true;   // its Confirm with the cash alone
    bool confirmaComPix = false;       // and with the PIX too
    QString perguntaFechar;  // the question the table's closing asked
    QStringList marcadas;    // the comandas ticked when the panel opened
};
