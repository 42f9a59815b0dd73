#pragma once
#include "shell/Programa.h"
#include "domain/BalancaSerial.h"

#include <QDate>
#include <QDateTime>
#include <QMainWindow>
#include <QMap>
#include <QUrl>
#include <functional>

class QAction;
class QActionGroup;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;
class RotuloClicavel;
class TDModulo;

// What the frame window's creation runs on behalf of other parts of the
// system, in this order. A step left empty is skipped. The program's own
// steps come from passosCriacaoPadrao() (Inicio.h); tests set their own.
struct PassosCriacao {
    // Reads the workstation's connection and connects DModulo.Conexao;
    // false when the program must end (it has told the user why).
    std::function<bool(QWidget* pai, TDModulo& modulo)> CriarIniSQL;
    // Turns an empty database into a new shop; false when the program must
    // end (nothing was created and the user was told why). Not called when
    // the database already holds tables.
    std::function<bool(QWidget* pai, TDModulo& modulo)> CriarLojaNova;
    // Compares the executable with the copy in the server folder and starts
    // its replacement when that copy is newer.
    std::function<void()> atualizaExecutavel;
    // The guarded schema-upgrade scripts.
    std::function<void(TDModulo& modulo)> AtualizaBanco;
    // The script that keeps Configuracao.nrVersaoBanco.
    std::function<void(TDModulo& modulo)> AtualizaVersaoBanco;
};

// The main frame window: one child window per open function inside its MDI
// area, the main menu MmPrincipal with the tool bar bound to its items, the
// status bar's four panels, the web link, and the question before the
// program ends.
class TFormPrincipal : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormPrincipal(QWidget* pai = nullptr);
    ~TFormPrincipal() override;

    PassosCriacao passos;
    // The shop scale of this workstation (port "COM1" until configured),
    // driven by the order windows through TNEGBalanca.
    TBalancaSerial ACBrBAL;

    // The creation steps, run once before the login: connection (a new shop
    // when the database is empty), server-folder update, schema upgrade, the
    // application's Enter and wheel rules, the date format, the server date
    // and the caption. False only when there is no connection or no shop: the
    // program must then end. An error in a later step is shown with its
    // message and the remaining schema steps are skipped; the rules, the
    // server date and the caption are set all the same.
    bool FormCreate();
    bool CriarIniSQL();
    void atualizaExecutavel();

    // The program's file version, four numbers joined by points.
    static QString GetVersaoArq();
    // Reads the logged-in user's skin name; the value is not used.
    void LerSkin();

    // Places the web link and QR code and writes the long part of a hint
    // ("short|long", or the whole text) into status panel 1.
    void DisplayHint(const QString& dica);
    // A hint window with the control's tool tip 6 pixels under it; given
    // back to RemoveHint, which frees it and clears the variable.
    QWidget* RevealHint(QWidget* controle);
    void RemoveHint(QWidget*& dica);

    // The server clock and the audit trail, offered to every window
    // (RelogioServidor.h, LogEventos.h).
    static QString pegaHoraBanco();
    static QDate PegaDatabanco();
    static int SalvaLogEventos(const QString& dsEvento, const QDateTime& dtEvento, const QString& hrEvento,
                               const QString& dsLancamento, const QString& dsDocumento, double vlvalor,
                               int cdUsuario, const QString& cdOpcao, const QString& dadosAlteracao = {});
    static int SalvaLogEventos(const QString& dsEvento, const QDate& dtEvento, const QString& hrEvento,
                               const QString& dsLancamento, const QString& dsDocumento, double vlvalor,
                               int cdUsuario, const QString& cdOpcao, const QString& dadosAlteracao = {});

    // Who registered a person, as Pessoa.dsUsuario keeps it: the user's
    // code, a blank and the login as status panel 0 shows it (the first nine
    // characters typed at login); that login itself while no frame is open.
    static QString carimboUsuario();

    // Whether the window may close: without asking after the third failed
    // login, otherwise after "Tem certeza que deseja sair do sistema?".
    void FormCloseQuery(bool& CanClose);

    QMdiArea* areaFilhas() const { return m_mdi; }
    // Height of the client area the background picture fills.
    int alturaFundo() const;
    QLabel* painelStatus(int i) const { return m_paineis[i]; }
    void defineTextoPainel(int i, const QString& texto);

    // The named actions of menu items and tool-bar buttons (MiClientes,
    // MiPedidos, Sair1, MiSobre, ...). A tool-bar button follows its item's
    // caption, enabled state and handler. An item that opens a child window
    // is disabled while that window is open.
    QAction* acao(const QString& nome) const { return m_acoes.value(nome); }
    // A top menu of MmPrincipal by its caption, created before "&Janela"
    // when it does not exist yet.
    QMenu* menuTopo(const QString& titulo);
    QMenu* MiJanela() const { return m_miJanela; }

    // Shows janela as a child window of the frame, at the size it gave
    // itself (if it did). Closing it in any way frees it and, when item is
    // given, enables item again (the caller disables it).
    QMdiSubWindow* mostraFilha(QWidget* janela, QAction* item = nullptr, Qt::WindowFlags bordas = {});
    QToolBar* TBarFrmPrincpal() const { return m_barra; }

    // Opens the vendor's web address (tests replace it).
    std::function<void(const QUrl&)> abreEndereco;
    // Ends the program once the window may close (tests replace it).
    std::function<void()> aoTerminar;

public Q_SLOTS:
    void cascata();
    void ladoALadoHorizontal();
    void ladoALadoVertical();
    void MiSobreClick();
    void SiteCorvaneInformtica1Click();
    void Sair1Click();
    // "Mudar de Usuário...": a new login window over the open child windows.
    void MiUsuarioClick();

    // The items of MmPrincipal that open a child window: each asks for its
    // permission tag with mode "V" (some open for every user), builds the
    // window of its function (RegistroFilhas.h), disables itself while the
    // window is open and cascades the children.
    void MiUnidadeClick();
    void MiGruposClick();
    void MiSubgrupoClick();
    void MiTpEmbalagemClick();
    void Ingredientes1Click();
    void GrupodeIngredienteClick();
    void miPrecoProdutoClick();
    void miPrecoTamanhoPizzasClick();
    void MiCargosClick();
    void MiRegiaoClick();
    void MiBairrosClick();
    void MiClientesClick();
    void MiFornecedoresClick();
    void MiFuncioClick();
    void MiMesasClick();
    void Horriosparaentregas1Click();
    void MiProdutosClick();
    // Also greys the tool-bar button ToolButton9; the order window opens 946
    // pixels wide and 5 pixels less high than the background picture.
    void MiPedidosClick();
    void MiPedidoRapidoClick();
    void MiEntregasClick();
    void MiCancelamentoClick();
    void MiCaixaClick();
    void MiTopClick();
    void MiGraficosProdutosClick();
    void MIsaidasProdutosClick();
    void ContagemdePedidos1Click();
    void MiEntregaPedidosClick();
    void MiReimpressaoClick();
    void MiComissaoMotoboyClick();
    void MiVendasBairroClick();
    void MiSenhasClick();
    void MiConfigurarClick();

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void montaAcoes();
    void montaMenuPrincipal();
    void abreFuncao(const QString& componente);
    void montaBarra();
    void montaStatus();
    void montaJanela();
    void montaFundoELink();
    void listaFilhas();
    void posicionaLink();
    void defineDataSistema();
    void defineTitulo();
    QAction* novaAcao(const QString& nome, const QString& texto, const QString& dica);

    QMdiArea* m_mdi;
    QToolBar* m_barra = nullptr;
    QLabel* m_paineis[4] = {};
    QMenu* m_miJanela = nullptr;
    QActionGroup* m_arranjo = nullptr;
    QList<QAction*> m_acoesFilhas;
    QLabel* m_drown = nullptr;
    RotuloClicavel* m_lblLinkSite = nullptr;
    RotuloClicavel* m_imgQRCode = nullptr;
    QMap<QString, QAction*> m_acoes;
    Programa::Ajustes m_ajustes;
};

extern TFormPrincipal* FormPrincipal;
