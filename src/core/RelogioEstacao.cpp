#include "core/RelogioEstacao.h"

namespace RelogioEstacao {

namespace {

Fonte& fonteDaEstacao()
{
    static Fonte f;
    return f;
}

QDateTime relogioLocal()
{
    const QDateTime agora = QDateTime::currentDateTime();
    // whole seconds, as the server clock answers, so times written by both
    // compare and print alike
    return agora.addMSecs(-agora.time().msec());
}

}  // namespace

QDateTime agora()
{
    const Fonte& f = fonteDaEstacao();
    return f ? f() : relogioLocal();
}

void defineFonte(Fonte fonte)
{
    fonteDaEstacao() = std::move(fonte);
}

}  // namespace RelogioEstacao
