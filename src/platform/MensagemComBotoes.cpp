/*
 * Runs a message box whose default button, captions and answer all pass through one table of
 * buttons and result numbers, read from number to button before the box is shown and from button
 * to number after it.
 */
#include "platform/MensagemComBotoes.h"

#include <QAbstractButton>
#include <memory>

namespace {

struct BotaoDoResultado {
    QMessageBox::StandardButton botao;
    int resultado;
};
const BotaoDoResultado kBotoesDosResultados[] = {
    {QMessageBox::Ok, 1},     {QMessageBox::Cancel, 2}, {QMessageBox::Abort, 3}, {QMessageBox::Retry, 4},
    {QMessageBox::Ignore, 5}, {QMessageBox::Yes, 6},    {QMessageBox::No, 7},
};
constexpr int kResultadoCaixaFechada = 2;

}  // namespace

int MensagemComBotoes(const QString& texto, const QString& titulo, int ajuda, int padrao,
                      QMessageBox::StandardButtons botoes, Mensagem::Icone tipo,
                      const QList<LegendaResultado>& legendas, QWidget* pai)
{
    QMessageBox::StandardButton botaoPadrao = QMessageBox::NoButton;
    for (const BotaoDoResultado& b : kBotoesDosResultados)
        if (b.resultado == padrao) botaoPadrao = b.botao;
    std::unique_ptr<QMessageBox> caixa = Mensagem::caixa(titulo, texto, tipo, botoes, botaoPadrao, pai);
    caixa->setObjectName(QStringLiteral("MensagemComBotoes"));
    caixa->setProperty("ajuda", ajuda);
    // Captions go on after Mensagem::caixa has set its own, so these win; a result whose button is
    // not in botoes is skipped.
    for (const LegendaResultado& l : legendas)
        for (const BotaoDoResultado& b : kBotoesDosResultados)
            if (b.resultado == l.resultado)
                if (QAbstractButton* botao = caixa->button(b.botao)) botao->setText(l.texto);
    int resposta;
    {
        const SuspendeEnter enterNaCaixa;
        resposta = Dialogos::executa(caixa.get());
    }
    // An answer that is not one of the offered buttons, such as a Respondedor's 0, counts as a
    // closed box.
    for (const BotaoDoResultado& b : kBotoesDosResultados)
        if (resposta == b.botao && botoes.testFlag(b.botao)) return b.resultado;
    return kResultadoCaixaFechada;
}
