// What follows a committed confirmation: the turnstile's block file, the
// message, the tickets and the order ticket, and the window made ready for
// the next order. The confirmation is saved by then, so a failure here is
// shown and the steps after it still run: the window is cleared whatever
// happens, and the order is never confirmed twice.
#include "orders/FrmPedidos.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/DataModulo.h"
#include "core/EstadoLogin.h"
#include "core/RegistroErros.h"
#include "domain/CatracaHenrry.h"
#include "orders/DAOComandaCozinha.h"
#include "orders/FrmMesasUso.h"
#include "orders/ImpressaoRecibo.h"
#include "orders/ImprimeComanda.h"
#include "platform/Erros.h"
#include "platform/Transacao.h"
#include "shell/RegistroFilhas.h"

#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QRadioButton>

namespace {

bool instalacaoConfirmada(const char* nome) { return gFlagEmpresa.texto().toUpper() == QLatin1String(nome); }

}  // namespace

void TFrmPedidos::concluiConfirmacao(const QString& nr)
{
    // A step that fails after the commit is told and logged; the next runs.
    const auto passo = [this](const std::function<void()>& acao) {
        try {
            acao();
        } catch (const std::exception& e) {
            const auto* erro = dynamic_cast<const Erro*>(&e);
            const QString texto = erro ? erro->texto() : QString::fromUtf8(e.what());
            RegistraErroNoLog(QStringLiteral("TFrmPedidos.BtnConfirmarClick"), texto);
            Mensagem::erro(QStringLiteral("Motivo: ") + texto, this);
        }
    };
    const int opcao = opcaoAtual();
    const QString comanda = EdtNrComanda->text().trimmed();
    if (!gCaminhoXMLCatraca.isEmpty() && opcao == OpcaoMesa && !comanda.isEmpty())
        passo([&] { CatracaHenrry().bloquearComanda(comanda.toLongLong(), gCaminhoXMLCatraca); });

    Mensagem::informacao(QStringLiteral("Pedido efetuado com sucesso!"), this);

    if (gImprimirPedido) passo([&] { imprimeConfirmado(nr); });
    if (opcao != OpcaoMesa) {
        passo([&] {
            TImpressaoRecibo::ImprimeOrcamento(nr, QString(), opcao, nullptr, [this] { habilita(BtnConfirmar, true); });
        });
        // "Novo Pedido" clears the window and shows the next order's number
        RbNovo->setChecked(true);
        passo([this] { RbNovoClick(); });
    } else {
        LimparTela();
        if (instalacaoConfirmada("VELMORIS") && gUsaComanda) {
            // the virtual table, where comandas are typed
            EdtCdMesa->setText(QStringLiteral("0"));
            if (EdtNrComanda->isEnabled() && EdtNrComanda->isVisible()) EdtNrComanda->setFocus();
            else if (EdtCdMesa->isEnabled() && EdtCdMesa->isVisible()) EdtCdMesa->setFocus();
        } else {
            EdtCdMesa->setFocus();
        }
    }
    habilita(BtnConfirmar, true);
    LimparVariaveis();
    subirPerquntaPreventiva = false;
    pedidoCriadoNaJanela.clear();
    atualizaMesasEmUso();
}

void TFrmPedidos::imprimeConfirmado(const QString& nr)
{
    if (!gPerguntarImprimirPedido || Mensagem::confirma(QStringLiteral("Imprimir pedido para a cozinha?"), this)) {
        // it marks the lines whose ticket printed; a line whose script or
        // text file was missing stays unmarked and prints next time
        ImprimeComanda(nr);
        return;
    }
    Transacao t(DModulo->Conexao);
    TDAOComandaCozinha::marcaTodasImpressas(nr.trimmed().toInt());
    t.commit();
}

void TFrmPedidos::atualizaMesasEmUso()
{
    // The tables-in-use window, beside this one in table service, shows the
    // order just confirmed at once rather than at its next tick.
    if (auto* mesas = RegistroFilhas::aberta<TFrmMesasUso>(QStringLiteral("FrmMesasUso"))) mesas->AtualizaQryConsulta();
}
