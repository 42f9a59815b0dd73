/*
 * Shows the voucher and the period list, each through a replaceable function or, when none is set,
 * through a plain text preview. The mostra functions look up the shared Exibicao at each call, so
 * a replacement works from the next report on. The linhas functions only build text, which
 * previaSimples then paints.
 */
#include "cash/RelatoriosSuprimentos.h"

#include "platform/Mensagens.h"

#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace RelatoriosSuprimentos {

namespace {

Exibicao& exibicaoAtual()
{
    // Built on first use, so defineExibicao also works while other static objects are still being
    // set up.
    static Exibicao e;
    return e;
}

// The lines one under the other, a page after another.
void previaSimples(const QString& titulo, const QStringList& texto, QWidget* pai)
{
    QPrintPreviewDialog previa(pai);
    previa.setObjectName(QStringLiteral("PreviaSuprimentos"));
    previa.setWindowTitle(titulo);
    // The signal can come more than once for one preview, so painter and position start afresh
    // each time. The captured references stay valid because the dialog dies before this function
    // returns.
    QObject::connect(&previa, &QPrintPreviewDialog::paintRequested, &previa, [&](QPrinter* impressora) {
        QPainter p(impressora);
        const QRect area = p.viewport();
        const int altura = p.fontMetrics().height();
        int y = altura;
        for (const QString& l : QStringList{titulo, QString()} + texto) {
            // y is a text baseline, and one line's height stays free below it. With an area of 100
            // and lines of 20, baselines 20 to 80 fit and the fifth line opens a new page.
            if (y + altura > area.height()) {
                impressora->newPage();
                y = altura;
            }
            p.drawText(0, y, l);
            y += altura;
        }
    });
    Dialogos::executa(&previa);
}

}  // namespace

void defineExibicao(Exibicao exibicao) { exibicaoAtual() = std::move(exibicao); }

QStringList linhas(const Comprovante& c)
{
    return {QStringLiteral("Motivo: ") + c.motivo, QStringLiteral("Operador: ") + c.operador,
            QStringLiteral("Tipo: ") + c.tipo,     QStringLiteral("Data: ") + c.data,
            QStringLiteral("Valor: ") + c.valor,   QString(),
            QStringLiteral("Assinatura: _______________________________")};
}

QStringList linhas(const ListaPeriodo& l)
{
    QStringList t{QStringLiteral("Período: %1 a %2")
                      .arg(l.inicio.toString(QStringLiteral("dd/MM/yyyy")), l.fim.toString(QStringLiteral("dd/MM/yyyy"))),
                  QString(), QStringLiteral("Data | Lançamento | Caixa | Motivo | Valor")};
    // Amounts arrive here unsummed: the total printed below is the one the caller put in l.total.
    for (const GravacaoSuprimentos::LinhaLista& r : l.linhas)
        t << QStringList{r.data.toString(QStringLiteral("dd/MM/yyyy")), r.lancamento, r.caixa, r.motivo,
                         r.valor.formata(2, true)}
                 .join(QStringLiteral(" | "));
    t << QString() << QStringLiteral("Total Líquido -> ") + l.total.formata(2, true);
    return t;
}

void mostraComprovante(const Comprovante& c, QWidget* pai)
{
    // An empty std::function tests false, so each report falls back to the plain preview on its
    // own.
    if (exibicaoAtual().comprovante) return exibicaoAtual().comprovante(c, pai);
    previaSimples(kTituloComprovante, linhas(c), pai);
}

void mostraLista(const ListaPeriodo& l, QWidget* pai)
{
    if (exibicaoAtual().lista) return exibicaoAtual().lista(l, pai);
    previaSimples(l.titulo, linhas(l), pai);
}

}  // namespace RelatoriosSuprimentos
