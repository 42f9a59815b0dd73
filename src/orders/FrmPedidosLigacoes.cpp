// The order window's controls whose handler, or the window they open, comes
// with a later part of order entry. Such a control stays disabled, whatever
// the window's rules say, until its handler is connected: then its name
// leaves this list and the rules decide. Never a button that does nothing.
#include "orders/FrmPedidos.h"

#include "shell/RegistroBuscas.h"
#include "shell/RegistroFilhas.h"

#include <QAction>
#include <QWidget>

namespace {

const char* const kControlesSemHandler[] = {
    "BtnVerMesas",     // the tables in use
    "btnEndereco",     // the delivery address window
    "BtnVerEntregas",  // the delivery control list
    "btnVerBalcao",    // the open counter orders
};

}  // namespace

bool TFrmPedidos::ligado(const QObject* controle) const
{
    const QString nome = controle->objectName();
    // the phone window belongs to the registrations: it is there once
    // registered
    if (nome == u"SBtnTelefone") return RegistroBuscas::registrada(QStringLiteral("TFrmCdTelefone"));
    // so are the delivery address window, the delivery control list, the
    // open counter orders and the tables in use, whose handlers are here
    if (nome == u"btnEndereco") return RegistroBuscas::registrada(QStringLiteral("EnderecoEntrega"));
    if (nome == u"BtnVerEntregas") return RegistroFilhas::registrada(QStringLiteral("TFrmControleEntregas"));
    if (nome == u"btnVerBalcao") return RegistroFilhas::registrada(QStringLiteral("TFrmPedidosBalcao"));
    if (nome == u"BtnVerMesas") return RegistroFilhas::registrada(QStringLiteral("TFrmMesasUso"));
    for (const char* pendente : kControlesSemHandler)
        if (nome == QLatin1String(pendente)) return m_ligados.contains(nome);
    return true;
}

void TFrmPedidos::habilita(QObject* controle, bool habilitar)
{
    const bool ativo = habilitar && ligado(controle);
    if (auto* w = qobject_cast<QWidget*>(controle)) w->setEnabled(ativo);
    else if (auto* a = qobject_cast<QAction*>(controle)) a->setEnabled(ativo);
}

void TFrmPedidos::aplicaLigacoes()
{
    for (const char* pendente : kControlesSemHandler)
        if (QObject* c = findChild<QObject*>(QLatin1String(pendente))) {
            const auto* w = qobject_cast<QWidget*>(c);
            const auto* a = qobject_cast<QAction*>(c);
            habilita(c, w ? w->isEnabled() : a && a->isEnabled());
        }
}
