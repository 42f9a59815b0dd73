#pragma once
#include "ExemploBanco.h"

#include "domain/FrmBuscaBase.h"
#include "orders/FrmEntregas.h"
#include "orders/FrmPedidos.h"
#include "orders/MesaPedidoBanco.h"
#include "orders/TextoNoTeste.h"
#include "orders/PizzaComposicao.h"
#include "platform/CodePage1252.h"
#include "shell/RegistroFilhas.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

// The attendant's ways of typing into the order window, as the order tests
// type them.
struct Digitacao : MesaPedidoBanco {
    using ClientesPedidoBanco::entraEm;
    using ItemPedidoBanco::produtoNaLinha;
    using MesaPedidoBanco::digitaMesa;
};

// The delivery by phone that the example's first customer orders, typed by
// ATENDENTE in "Pedidos..." and confirmed: PIZZA GRANDE of CALABRESA and
// MUSSARELA at the higher price (48,00), a REFRIGERANTE 2L (12,00), the fee
// of CENTRO (5,00), in cash with change for 100,00: order 000001 of 65,00.
class EntregaExemplo : public ExemploBanco {
protected:
    static constexpr int kPizzaGrande = 3;
    static constexpr int kCalabresa = 10;
    static constexpr int kMussarela = 11;
    static constexpr int kRefrigerante = 20;

    TFrmPedidos* abrePedidos()
    {
        frame->acao(QStringLiteral("MiPedidos"))->trigger();
        return RegistroFilhas::aberta<TFrmPedidos>(QStringLiteral("FrmPedidos"));
    }
    static void escolhe(QComboBox* c, int codigo)
    {
        for (int i = 0; i < c->count(); ++i)
            if (c->itemText(i).endsWith(QStringLiteral(" | %1").arg(codigo))) c->setCurrentIndex(i);
    }

    // The order typed as the attendant types it, up to the confirmation.
    void digitaPedido(TFrmPedidos* j)
    {
        // the phone pasted into the field and Enter: the person search
        // opens on it and its first row is taken
        Digitacao::entraEm(j->EdtTelefone);
        j->EdtTelefone->setText(QStringLiteral("32141000"));
        dialogos->quando<TFormBuscaBase>([this](TFormBuscaBase& d) {
            d.show();
            busca = d.windowTitle() + QStringLiteral(": ") + d.EdtConsulta->text();
            QTest::keyClick(d.EdtConsulta, Qt::Key_Return);
        });
        QTest::keyClick(j->EdtTelefone, Qt::Key_Return);
        voltaAoFrame();
        Digitacao::produtoNaLinha(j, kPizzaGrande, "1");
        dialogos->quando<TfrmPizzaComposicao>([this](TfrmPizzaComposicao& p) {
            p.show();
            tamanhos.clear();
            for (int i = 0; i < p.cbxTamanhoPizza->count(); ++i) tamanhos << p.cbxTamanhoPizza->itemText(i);
            escolhe(p.cbxTamanhoPizza, 3);
            for (int sabor : {kCalabresa, kMussarela}) {
                escolhe(p.cbxAcompanhamentos, sabor);
                p.edtQtdFatias->setText(QStringLiteral("4"));
                p.btnAdicionarClick();
            }
            maiorPreco = p.lblMaiorPreco->text();
            proporcional = p.lblPrecoProporcional->text();
            p.btnMaiorPrecoClick();
        });
        j->btnMultiSabor->click();
        voltaAoFrame();
        Digitacao::produtoNaLinha(j, kRefrigerante, "1");
        j->InsereItemPedido();
        Digitacao::entraEm(j->EdtTrocoPara);
        j->EdtTrocoPara->setText(QStringLiteral("100,00"));
        j->CbxFormaPgto->setCurrentIndex(j->CbxFormaPgto->findText(QStringLiteral("DINHEIRO")));
    }

    // The frame active again, as the window manager leaves it once a modal
    // window has closed.
    void voltaAoFrame()
    {
        frame->activateWindow();
        QApplication::setActiveWindow(frame.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    }

    // The order typed and confirmed as ATENDENTE; the window, or none when
    // the login or the window failed.
    TFrmPedidos* confirmaPedido()
    {
        RespostasMensagem& respostas = *mensagens;
        if (!entra(QStringLiteral("ATENDENTE"), kSenhaAtendente)) return nullptr;
        TFrmPedidos* j = abrePedidos();
        if (!j) return nullptr;
        digitaPedido(j);
        avisos = respostas.exibidas;
        respostas.exibidas.clear();
        // the window is emptied once the order is confirmed
        nome = j->EdtNome->text();
        bairro = j->CbxBairro->currentText();
        taxa = j->EdtVlEntrega->text();
        total = j->EdtTotal->text();
        QTest::mouseClick(j->BtnConfirmar, Qt::LeftButton);
        QCoreApplication::processEvents();
        return j;
    }

    // A print as text, its dates and times masked.
    static QString mascarado(const QByteArray& bytes)
    {
        static const QRegularExpression data(QStringLiteral("\\d\\d/\\d\\d/\\d{4}"));
        static const QRegularExpression hora(QStringLiteral("\\d\\d:\\d\\d(:\\d\\d)?"));
        QString t = CodePage1252::decodifica(bytes);
        t.replace(data, QStringLiteral("dd/mm/aaaa"));
        t.replace(hora, QStringLiteral("hh:mm"));
        return t;
    }

    QList<Mensagem::Exibida> avisos;  // shown while the order was typed
    QString nome, bairro, taxa, total;  // as the window showed them at the confirmation
    QStringList tamanhos;
    QString busca;
    QString maiorPreco, proporcional;

    // The dispatch window, "Entregas dos Pedidos".
    static constexpr int kCarlos = 101;  // the first courier

    TFrmEntregas* abreEntregas()
    {
        frame->acao(QStringLiteral("MiEntregas"))->trigger();
        return RegistroFilhas::aberta<TFrmEntregas>(QStringLiteral("FrmEntregas"));
    }
    static bool seleciona(TFrmEntregas* w, int nr)
    {
        for (int l = 0; l < w->AdoQryConsulta->rowCount(); ++l)
            if (w->AdoQryConsulta->valor(l, QStringLiteral("nrOrcamento")).toInt() == nr) {
                w->DBGrid1->setCurrentIndex(w->AdoQryConsulta->index(l, 1));
                return true;
            }
        return false;
    }
    static QVariant celula(TFrmEntregas* w, int nr, const char* coluna)
    {
        for (int l = 0; l < w->AdoQryConsulta->rowCount(); ++l)
            if (w->AdoQryConsulta->valor(l, QStringLiteral("nrOrcamento")).toInt() == nr)
                return w->AdoQryConsulta->valor(l, QString::fromLatin1(coluna));
        return {};
    }
    QStringList mostradas() const
    {
        QStringList r;
        for (const Mensagem::Exibida& m : std::as_const(mensagens->exibidas)) r << m.titulo + u':' + m.texto;
        return r;
    }

    // As CAIXA, the confirmed delivery (order 1) sent out with CARLOS
    // ENTREGADOR and settled with its 65,00 in cash; the dispatch window.
    TFrmEntregas* despachaEBaixa()
    {
        if (!entra(QStringLiteral("CAIXA"), kSenhaCaixa)) return nullptr;
        TFrmEntregas* w = abreEntregas();
        if (!w || !seleciona(w, 1)) return nullptr;
        w->btnConfirmaSaida->click();
        w->CbxMotoboy->setCurrentIndex(w->CbxMotoboy->findText(QStringLiteral("CARLOS ENTREGADOR")));
        w->BtnConfirmaMotoboy->click();
        w->RbTodos->click();  // the list showed the open orders only
        if (!seleciona(w, 1)) return nullptr;
        w->btnConfirmaEntrega->click();
        w->EdtDinheiro->setText(QStringLiteral("65,00"));
        w->btnConfirma->click();
        return w;
    }
};
