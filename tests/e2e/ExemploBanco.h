#pragma once
#include "CargaExemplo.h"
#include "admin/RegistroAdministracao.h"
#include "cash/RegistroCaixa.h"
#include "core/Cifra.h"
#include "core/ConfiguracaoSnapshot.h"
#include "core/DadosReferencia.h"
#include "core/EstadoLogin.h"
#include "core/NovaLoja.h"
#include "core/Permissoes.h"
#include "core/RelogioEstacao.h"
#include "core/RelogioServidor.h"
#include "core/Senhas.h"
#include "fixtures/BancoTeste.h"
#include "fixtures/ImpressorasTeste.h"
#include "fixtures/PastaPrograma.h"
#include "fixtures/Respostas.h"
#include "orders/PedidosBanco.h"
#include "orders/RegistroPedidos.h"
#include "payment/JanelaPagamento.h"
#include "payment/RegistroPagamento.h"
#include "platform/Consulta.h"
#include "platform/FiltroMensagens.h"
#include "products/RegistroProdutos.h"
#include "registration/RegistroCadastros.h"
#include "shell/AtualizaBanco.h"
#include "shell/FrmPedeSenha.h"
#include "shell/FrmPrincipal.h"
#include "shell/BuscaObjetos.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <memory>

// The example shop freshly loaded as `make exemplo` loads it: a new shop made
// by the first start (ADM's password typed twice), the start-up upgrade run
// over it, then the example with the passwords the tests chose for ATENDENTE
// and CAIXA. Every feature folder is registered as start-up registers it; the
// shop's printers are scripts copying Texto.txt and Texto2.txt into numbered
// files, with a short pause after each print; the workstation's clock stands at 19:30 on the server's day. No
// dialog waits for a user: each is answered or cancelled (dialogos).
class ExemploBanco : public BancoTeste {
protected:
    static inline const QString kSenhaAdm = QStringLiteral("Adm#Exemplo1");
    static inline const QString kSenhaAtendente = QStringLiteral("Atende#2025");
    static inline const QString kSenhaCaixa = QStringLiteral("Caixa#2025");

    void SetUp() override
    {
        pasta = std::make_unique<PastaPrograma>();
        Senhas::defineLimites(Senhas::Limites::leves());
        // drawn once per test program: the shop each test gets is made once,
        // and what it holds ciphered must read back in every test
        static const SegredosInstalacao segredos = Segredos::sorteia();
        Segredos::define(segredos);
        RelogioServidor::defineFonte({});
        RelogioServidor::esqueceDataSistema();
        LimpaEstadoLogin();
        LimpaPermissoes();
        LimpaConfiguracaoSnapshot();
        const bool exemplo = carregaExemplo();
        SetUpPreparado(exemplo ? QStringLiteral("exemplo") : QStringLiteral("loja nova"),
                       [exemplo](const QSqlDatabase& db) {
                           criaNovaLoja(db, kSenhaAdm);
                           AtualizaBanco::AtualizaEstruturaBanco(db);
                           DadosReferencia::completaSeFaltam(db);
                           AtualizaBanco::AtualizaVersaoBanco(db);
                           if (exemplo)
                               CargaExemplo::carrega(db, CargaExemplo::pastaPadrao(), {kSenhaAtendente, kSenhaCaixa});
                       });
        if (IsSkipped() || HasFatalFailure()) return;
        hoje = RelogioServidor::agora().date();
        const QDateTime estacao(hoje, QTime(19, 30));
        RelogioEstacao::defineFonte([estacao] { return estacao; });
        mensagens = std::make_unique<RespostasMensagem>();
        dialogos = std::make_unique<RespostasDialogo>();
        impressoras = std::make_unique<ImpressorasTeste>(*pasta);
        impressoras->instalaTodas();
    }
    void TearDown() override
    {
        if (!mensagens) mensagens = std::make_unique<RespostasMensagem>();
        // nothing may wait on a box while the frame goes
        delete login.data();
        frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PagamentoVenda::descarta();
        FilaImpressao::aguarda(ImpressorasTeste::kPrazoMs);  // no script outlives the folder
        dialogos.reset();
        mensagens.reset();
        TFrmPedeSenha::iniciaSonda = nullptr;
        impressoras.reset();
        RelogioEstacao::defineFonte({});
        RelogioServidor::defineFonte({});
        RelogioServidor::esqueceDataSistema();
        Segredos::esquece();
        Senhas::defineLimites(Senhas::Limites::interativos());
        LimpaEstadoLogin();
        LimpaPermissoes();
        LimpaConfiguracaoSnapshot();
        pasta.reset();
        BancoTeste::TearDown();
    }

    // A suite about the loading itself starts from the new shop alone.
    virtual bool carregaExemplo() const { return true; }

    // The frame window as start-up leaves it, every feature registered, and
    // the login window over it with the user's name and password typed and
    // Enter pressed. True when the login enabled the frame.
    bool entra(const QString& usuario, const QString& senha)
    {
        if (!frame) {
            RegistraPedidos();
            RegistraPagamento();
            RegistraCaixa();
            RegistraAdministracao();
            RegistraCadastros();
            RegistraProdutos();
            FiltroMensagens::instala();
            TFrmPedeSenha::iniciaSonda = [](TFormPrincipal*) {};
            frame = std::make_unique<TFormPrincipal>();
            frame->aoTerminar = [] {};
            frame->resize(1600, 900);
            frame->show();
            if (!QTest::qWaitForWindowExposed(frame.get())) return false;
        }
        frame->setEnabled(false);
        delete login.data();
        login = new TFrmPedeSenha(frame.get());
        login->show();
        login->FormActivate();
        login->findChild<QComboBox*>(QStringLiteral("editUsuario"))->setEditText(usuario);
        auto* campo = login->findChild<QLineEdit*>(QStringLiteral("EditSenha"));
        campo->setText(senha);
        QTest::keyClick(campo, Qt::Key_Return);
        QCoreApplication::processEvents();
        if (!frame->isEnabled()) return false;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // focus moves between a window's fields as the user moves it
        frame->activateWindow();
        QApplication::setActiveWindow(frame.get());
        return QTest::qWaitForWindowActive(frame.get());
    }

    // The rows a query reads, each as its values joined by "|" (the order
    // tests' form: NULL, numbers without trailing zeros, ISO dates).
    QStringList linhas(const char* consulta)
    {
        Consulta q(db());
        q.sql(QString::fromUtf8(consulta)).exec();
        QStringList r;
        while (q.next()) {
            QStringList valores;
            for (int i = 0; i < q.qsql().record().count(); ++i) valores << FormaDoTeste::forma(q.valor(i));
            r << valores.join(u'|');
        }
        return r;
    }
    QVariant valor(const char* consulta) { return Consulta(db()).sql(QString::fromUtf8(consulta)).execEscalar(); }
    int conta(const char* consulta) { return valor(consulta).toInt(); }

    std::unique_ptr<PastaPrograma> pasta;
    std::unique_ptr<ImpressorasTeste> impressoras;
    // Every message box answered (Ok, or Sim to a question, unless queued
    // otherwise) and kept.
    std::unique_ptr<RespostasMensagem> mensagens;
    // Modal dialogs answered in the order queued; one with no answer queued
    // (a kitchen note's box, say) is left as cancelled.
    std::unique_ptr<RespostasDialogo> dialogos;
    std::unique_ptr<TFormPrincipal> frame;
    QPointer<TFrmPedeSenha> login;
    QDate hoje;

private:
    // The value form of the order tests, taken from their fixture.
    struct FormaDoTeste : PedidosBanco {
        using PedidosBanco::forma;
    };
};
