/*
 * Turns an order, or several joined ones, into receipt text, writes it to the text file and starts
 * the script that prints it. The text is built first, then written, then the caller's confirm
 * button is released, and only then are script and copies chosen, since that choice may wait for
 * the user's answer. The result of the write is carried along and handed to the start of the
 * prints.
 */
#include "orders/ImpressaoRecibo.h"

#include "core/ArquivosEstacao.h"
#include "core/ConfiguracaoSnapshot.h"
#include "orders/ContaUnida.h"
#include "platform/ImprimeArquivoTexto.h"
#include "orders/ImprimePedidoCliente.h"
#include "orders/LayoutTexto.h"
#include "platform/Mensagens.h"

namespace {

const QString kTextoDoRecibo = QStringLiteral("Texto.txt");
const QString kScriptDoRecibo = QStringLiteral("Print.bat");
const QString kScriptDaCozinha = QStringLiteral("Print_COZINHA.bat");

// Writes the text and gives the confirm button back, whether the write
// succeeded or not; a failed write then goes on to the caller.
FilaImpressao::Preparada gravaReciboELibera(const QString& texto,
                                            const TImpressaoRecibo::LiberaConfirmar& liberaConfirmar)
{
    FilaImpressao::Preparada gravado;
    try {
        gravado = GravaArquivoImpressao(texto, kTextoDoRecibo);
    } catch (...) {
        // The callback may be empty, and calling an empty std::function would throw and hide the
        // write failure.
        if (liberaConfirmar) liberaConfirmar();
        throw;
    }
    if (liberaConfirmar) liberaConfirmar();
    return gravado;
}

struct DestinoDoRecibo {
    QString script;
    int copias = 0;
};

// Which script prints the receipt, and how many times.
DestinoDoRecibo destinoDoRecibo(int opcaoPedido)
{
    // With gQtdCopiaDelivery at 2, a delivery order gives 2 copies here and a table or counter
    // order 1.
    if (LayoutTexto::instalacao("MIRTALE") || LayoutTexto::instalacao("VELMORIS"))
        return {kScriptDoRecibo, opcaoPedido == OpcaoPedido::Delivery ? gQtdCopiaDelivery : 1};
    if (LayoutTexto::instalacao("ZENTORIVA")) {
        // the workstation's file, read only where it decides something
        const QString caixa = LeIni(QStringLiteral("TIPO_COMPUTADOR"), QStringLiteral("CAIXA"), QString());
        bool aqui = false;
        // The comparison is exact and case-sensitive; a missing entry gives the empty default, so
        // the kitchen's script is taken without asking. Any answer but Yes also means the kitchen.
        if (caixa == u"SIM")
            aqui = Mensagem::mostra(QStringLiteral("Onde Imprimir?"),
                                    QStringLiteral("Deseja imprimir localmente (sim) ou na cozinha (não)?"),
                                    Mensagem::Icone::Pergunta, QMessageBox::Yes | QMessageBox::No)
                == QMessageBox::Yes;
        return {aqui ? kScriptDoRecibo : kScriptDaCozinha, gQtdCopiaDelivery};
    }
    return {kScriptDoRecibo, gQtdCopiaDelivery};
}

}  // namespace

void TImpressaoRecibo::ImprimeOrcamento(const QString& nrOrcamento, const QString& nrComanda, int opcaoPedido,
                                        const TPagamentoPedido* pagamento, const LiberaConfirmar& liberaConfirmar)
{
    // the receipt printer's script decides, whichever script then prints
    if (!ConfereArquivosImpressao(kTextoDoRecibo, kScriptDoRecibo)) return;
    QString texto;
    // An exception while the text is built leaves before liberaConfirmar is called, so the caller
    // has to restore its button itself.
    ImprimePedidoCliente(nrOrcamento, nrComanda, pagamento, texto);
    FilaImpressao::Preparada gravado = gravaReciboELibera(texto, liberaConfirmar);
    const DestinoDoRecibo destino = destinoDoRecibo(opcaoPedido);
    // gravado is moved away here and must not be used afterwards.
    IniciaImpressoes(std::move(gravado), destino.script, destino.copias);
}

void TImpressaoRecibo::ImprimeOrcamentosUnidos(const QStringList& orcamentos, const QStringList& comandas,
                                               const TPagamentoPedido* pagamento,
                                               const LiberaConfirmar& liberaConfirmar)
{
    const QString texto = TextoContaUnida(orcamentos, comandas, pagamento);
    // The argument is evaluated before IniciaImpressoes is entered, so a failed write starts no
    // print.
    IniciaImpressoes(gravaReciboELibera(texto, liberaConfirmar), kScriptDoRecibo, 1);
}
