#include "core/CamposValor.h"

#include "platform/Mensagens.h"
#include "platform/Moeda.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <cmath>

namespace {

// Rule 2's "8 significant digits": the value rounded to what is left of them
// after the whole digits, never to more than two decimals.
QString textoOitoDigitos(const Moeda& valor)
{
    const int64_t inteiros = std::llabs(valor.decimos() / Moeda::Escala);
    const int digitos = inteiros == 0 ? 1 : int(QString::number(inteiros).size());
    if (digitos > 8) {
        QString t = QString::number(valor.paraDouble(), 'E', 7);
        t.replace(u'.', u',');
        // the exponent with its sign and three digits ("E+008")
        const qsizetype e = t.indexOf(u'E');
        const QString sinal = t.mid(e + 1, 1);
        const QString expoente = t.mid(e + 2).rightJustified(3, u'0');
        return t.left(e + 1) + sinal + expoente;
    }
    return valor.arredondado(qMin(2, 8 - digitos)).formata(2, false);
}

class SaidaValorEvento : public QObject {
public:
    SaidaValorEvento(QLineEdit* campo, RegraSaidaValor regra) : QObject(campo), m_campo(campo), m_regra(regra)
    {
        setObjectName(QStringLiteral("SaidaValor"));
    }

protected:
    bool eventFilter(QObject* o, QEvent* ev) override
    {
        if (o != m_campo || ev->type() != QEvent::FocusOut) return false;
        if (m_campo->isReadOnly() || !m_campo->isEnabled() || !m_campo->isVisible()) return false;
        // a box opened by the rule takes the focus too: that is no second exit
        if (m_emSaida) return false;
        if (static_cast<QFocusEvent*>(ev)->reason() == Qt::ActiveWindowFocusReason) return false;
        m_emSaida = true;
        SaiCampoValor(m_campo, m_regra);
        m_emSaida = false;
        return false;
    }

private:
    QLineEdit* m_campo;
    RegraSaidaValor m_regra;
    bool m_emSaida = false;
};

}  // namespace

std::optional<QString> TextoSaidaValor(RegraSaidaValor regra, const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty() && regra == RegraSaidaValor::Cofre) return std::nullopt;
    if (t.isEmpty() || (regra == RegraSaidaValor::Pessoal && t == u"0")) return QStringLiteral("0,00");
    Moeda valor;
    if (!Moeda::tentaTexto(t, &valor)) {
        if (regra != RegraSaidaValor::SubGrupo && regra != RegraSaidaValor::Pagamento) return std::nullopt;
        valor = Moeda();
    }
    if (regra == RegraSaidaValor::Suprimento && valor < Moeda()) return QStringLiteral("0,00");
    if (regra == RegraSaidaValor::Pessoal) return textoOitoDigitos(valor);
    return valor.arredondado(2).formata(2, false);
}

bool SaiCampoValor(QLineEdit* campo, RegraSaidaValor regra)
{
    const std::optional<QString> texto = TextoSaidaValor(regra, campo->text());
    if (texto) {
        campo->setText(*texto);
        return true;
    }
    MostraValorInvalido(campo);
    return false;
}

void MostraValorInvalido(QLineEdit* campo)
{
    Mensagem::mostra(QStringLiteral("Erro"), QStringLiteral("Valor inválido!"), Mensagem::Icone::Erro,
                     QMessageBox::Ok, QMessageBox::NoButton, campo);
    // after the focus has settled where the exit was taking it
    QPointer<QLineEdit> volta(campo);
    QTimer::singleShot(0, campo, [volta] {
        if (volta) volta->setFocus(Qt::OtherFocusReason);
    });
}

void InstalaSaidaValor(QLineEdit* campo, RegraSaidaValor regra)
{
    // by name: the rule has no meta-object of its own to be told apart by
    for (QObject* antigo : campo->findChildren<QObject*>(QStringLiteral("SaidaValor"), Qt::FindDirectChildrenOnly)) {
        campo->removeEventFilter(antigo);
        delete antigo;
    }
    campo->installEventFilter(new SaidaValorEvento(campo, regra));
}
