// Labels of the product shown: the layout of the installation's printer,
// the quantity asked, the command file written beside the program and the
// shop's script started on it.
#include "products/FrmCdProduto.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/EstadoLogin.h"
#include "platform/Ambiente.h"
#include "platform/Arquivos.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"
#include "platform/Moeda.h"
#include "platform/ScriptsLoja.h"

#include <QDateEdit>
#include <QEventLoop>
#include <QInputDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace {

// The quantity typed, or an empty string after Cancel.
QString quantidadeDeEtiquetas(QWidget* pai)
{
    // The box asks for free text, so the answer is not checked here: imprimeEtiquetas hands it to
    // linhas, which accepts or refuses it.
    QInputDialog caixa(pai);
    caixa.setObjectName(QStringLiteral("InputBoxEtiquetas"));
    caixa.setWindowTitle(QStringLiteral("Quantidade de etiquetas"));
    caixa.setLabelText(QStringLiteral("Quantas etiquetas deseja imprimir:"));
    caixa.setInputMode(QInputDialog::TextInput);
    caixa.setTextValue(QString());
    // Declared outside the block so that the answer outlives the guard: SuspendeEnter ends as soon
    // as the box closes, before the result is used.
    int resposta;
    {
        const SuspendeEnter enterNaCaixa;
        resposta = Dialogos::executa(&caixa);
    }
    return resposta == QDialog::Accepted ? caixa.textValue() : QString();
}

// The window keeps painting while the printer's script waits its turn, but
// takes no input: a second print or a save must not start meanwhile.
void esperaSemTravarJanela(int milissegundos)
{
    // A pause of zero or less returns at once, without starting an event loop.
    if (milissegundos <= 0) return;
    // The timer is armed before exec, and its timeout is delivered inside the very loop it ends.
    // Other events are still handled here, so the window may be destroyed before this returns and
    // callers must check that it still exists.
    QEventLoop espera;
    QTimer::singleShot(milissegundos, &espera, &QEventLoop::quit);
    espera.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

void TFrmCdProduto::ImprimirEtiquetas1Click()
{
    // The company flag and the label flag together choose the layout. Nenhum prints nothing and
    // shows no message.
    switch (EtiquetasProduto::escolhe(gFlagEmpresa.texto(), gFlagEtiqueta.texto())) {
    case EtiquetasProduto::Layout::Zpl: ImprimirEtiquetaZpl(); break;
    case EtiquetasProduto::Layout::EplDupla: ImprimirEtiquetaEplDupla(); break;
    case EtiquetasProduto::Layout::Dpl: ImprimirEtiquetaDpl(); break;
    case EtiquetasProduto::Layout::EplTripla: ImprimirEtiquetaEplTripla(); break;
    case EtiquetasProduto::Layout::EplPrateleira: ImprimirEtiquetaEplPrateleira(); break;
    case EtiquetasProduto::Layout::Nenhum: break;
    }
}

// These five methods only fix the layout; the checks, the quantity, the file and the script are
// shared in imprimeEtiquetas.
void TFrmCdProduto::ImprimirEtiquetaZpl() { imprimeEtiquetas(EtiquetasProduto::Layout::Zpl); }
void TFrmCdProduto::ImprimirEtiquetaEplDupla() { imprimeEtiquetas(EtiquetasProduto::Layout::EplDupla); }
void TFrmCdProduto::ImprimirEtiquetaDpl() { imprimeEtiquetas(EtiquetasProduto::Layout::Dpl); }
void TFrmCdProduto::ImprimirEtiquetaEplTripla() { imprimeEtiquetas(EtiquetasProduto::Layout::EplTripla); }
void TFrmCdProduto::ImprimirEtiquetaEplPrateleira() { imprimeEtiquetas(EtiquetasProduto::Layout::EplPrateleira); }

EtiquetasProduto::Dados TFrmCdProduto::dadosEtiqueta() const
{
    // While prices are being remarked the label takes the wholesale price from the new-price
    // field, so it shows the price being set and not the one being replaced.
    const QLineEdit* atacado = gInformarRemarcacao ? edtVlAtacadoNovo : EdtVlatacado;
    EtiquetasProduto::Dados d;
    d.codigo = EdtCodProd->text().trimmed();
    d.descricao = EdtDescricao->text();
    // The text is parsed and formatted again, so the label gets two decimals however many the
    // field shows.
    d.preco = Moeda::deDouble(NumeroDigitado(atacado->text())).formata(2, false);
    d.interno = EdtCodigoDic->text();
    d.barras = EdtCodFabrica->text();
    // The format is fixed and does not follow the system locale: 5 March 2024 gives 05/03/2024.
    d.compra = DtCompra->date().toString(QStringLiteral("dd/MM/yyyy"));
    d.prateleira = EdtPrateleira->text();
    d.fabricante = EdtCdFabricante->text();
    d.fornecedor = CbxCdFornecedor->text();
    return d;
}

void TFrmCdProduto::imprimeEtiquetas(EtiquetasProduto::Layout layout)
{
    using namespace EtiquetasProduto;
    // Layouts that need a row of the list test the code of the selected row, unless
    // m_etiquetaDoSalvo is set; the others test the code field. Only the test differs, since
    // dadosEtiqueta reads the fields in both cases.
    const bool daLista = exigeLinhaDaLista(layout) && !m_etiquetaDoSalvo;
    const bool semProduto = daLista ? valorAtual(QStringLiteral("Código")).toString().trimmed().isEmpty()
                                    : EdtCodProd->text().trimmed().isEmpty();
    if (semProduto) {
        {
            const SuspendeEnter semEnter;
            Mensagem::atencao(QStringLiteral("Não foi lançado nenhum item para impressão das etiquetas!"), this);
        }
        // The search box gets the focus only when a list row was missing, and only after the inner
        // block has ended the Enter guard.
        if (daLista) EdtConsulta->setFocus();
        return;
    }
    // linhas turns the typed quantity into n, using the number of labels the layout has per line.
    // When it refuses, nothing has been written and the script has not been started.
    qint64 n = 0;
    if (!linhas(quantidadeDeEtiquetas(this), porLinha(layout), &n)) {
        const SuspendeEnter semEnter;
        Mensagem::erro(QStringLiteral("Valor inválido!"), this);
        return;
    }
    const QString texto = comandos(layout, dadosEtiqueta(), n);
    // A failed write must end here: the script started below would otherwise run without the
    // commands of this request.
    try {
        Arquivos::gravaTextoEstacao(Arquivos::localiza(Ambiente::arquivoPrograma(QStringLiteral("etiqueta.txt"))),
                                    texto);
    } catch (const Erro& e) {
        const SuspendeEnter semEnter;
        Mensagem::erro(e.texto(), this);
        return;
    }
    // the script prints the file already written even when the window
    // closed during the pause; only the messages need the window
    const QPointer<TFrmCdProduto> janela(this);
    // Only layouts that ask for it wait. The pointer above has to be taken before this call,
    // because the window can go away while the loop runs.
    if (pausaAntesDoScript(layout)) esperaSemTravarJanela(pausaDoScript());
    ScriptsLoja::inicia(QStringLiteral("print2.bat"));
    // QPointer turns null when the window is destroyed, so this return has to come before anything
    // that uses the object again.
    if (!janela) return;
    const SuspendeEnter semEnter;
    if (avisaScriptAusente(layout) && ScriptsLoja::localiza(QStringLiteral("Print2.bat")).isEmpty())
        Mensagem::atencao(QStringLiteral("Não foi encontrado o arquivo Print2.bat"), this);
    Mensagem::informacao(QStringLiteral("Impressão ok!"), this);
}
