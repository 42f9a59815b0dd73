#include "shell/Inicio.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/DadosReferencia.h"
#include "core/DataModulo.h"
#include "shell/AtualizaBanco.h"
#include "shell/AtualizaExecutavel.h"
#include "shell/ConexaoInicial.h"
#include "shell/FrmNovaLoja.h"
#include "shell/FrmPedeSenha.h"
#include "shell/Programa.h"
#include "shell/Sobre.h"
#include "shell/ThreadAtualizacao.h"

#include <QApplication>

PassosCriacao passosCriacaoPadrao()
{
    PassosCriacao p;
    p.CriarIniSQL = ::CriarIniSQL;
    p.CriarLojaNova = ::CriarLojaNova;
    p.atualizaExecutavel = [] {
        if (FormPrincipal && DModulo) AtualizaExecutavel::doServidor(*FormPrincipal, DModulo->Conexao);
    };
    p.AtualizaBanco = [](TDModulo& m) {
        AtualizaBanco::AtualizaEstruturaBanco(m.Conexao);
        // a shop made before its creation wrote the states and municipalities
        DadosReferencia::completaSeFaltam(m.Conexao);
    };
    p.AtualizaVersaoBanco = [](TDModulo& m) { AtualizaBanco::AtualizaVersaoBanco(m.Conexao); };
    return p;
}

AbreLogin loginPadrao()
{
    return [](TFormPrincipal& frame) {
        auto* login = new TFrmPedeSenha(&frame);
        login->show();
        login->raise();
        login->activateWindow();
    };
}

TInicio::TInicio() = default;

TInicio::~TInicio()
{
    // a check of the table of executables uses the data module to its end
    TAtualizacao::aguarda();
    m_frame.reset();
    m_modulo.reset();
}

bool TInicio::executa(const PassosCriacao& passos, const AbreLogin& abreLogin)
{
    QPointer<TfrmSobre> splash = new TfrmSobre();
    splash->Configura();
    if (aoMostrarSplash) aoMostrarSplash(splash);

    // the splash goes in every case
    struct FechaSplash {
        QPointer<TfrmSobre>& s;
        ~FechaSplash() { delete s.data(); }
    } fechaSplash{splash};

    m_modulo = std::make_unique<TDModulo>();
    DModulo = m_modulo.get();
    m_modulo->aoTemporizador = [m = m_modulo.get()] { TAtualizacao::inicia(*m); };
    QApplication::setApplicationName(QStringLiteral("Vesk Vizeruvo"));
    gVersaoSistema = Programa::versaoSistema(Programa::versao());  // report footers

    m_frame = std::make_unique<TFormPrincipal>();
    FormPrincipal = m_frame.get();
    m_frame->passos = passos;
    if (!m_frame->FormCreate()) return false;

    // nobody works in the frame before a login enables it
    m_frame->setEnabled(false);
    m_frame->showMaximized();
    // Not while the server copy replaces the executable: an order typed
    // meanwhile would die with the program.
    if (abreLogin) {
        TFormPrincipal* frame = m_frame.get();
        AtualizaExecutavel::aoSeguir([frame, abreLogin] { abreLogin(*frame); });
    }
    if (splash) splash->close();
    return true;
}
