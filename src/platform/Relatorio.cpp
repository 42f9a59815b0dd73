/*
 * Owns a report's bands and finds bands and items by name, walking them in the order they were
 * added, so the first of two equal names wins.
 */
#include "platform/Relatorio.h"

#include "platform/Mensagens.h"
#include "platform/PreviaRelatorio.h"

BandaRelatorio& Relatorio::adicionaBanda(TipoBanda tipo, const QString& nome, double altura)
{
    // Each band sits behind its own unique_ptr, so the reference returned stays valid when the
    // vector grows.
    m_bandas.push_back(std::make_unique<BandaRelatorio>(tipo, nome, altura));
    return *m_bandas.back();
}

BandaRelatorio* Relatorio::banda(const QString& nome) const
{
    for (const auto& b : m_bandas)
        if (b->nome() == nome) return b.get();
    return nullptr;
}

QList<BandaRelatorio*> Relatorio::bandas() const
{
    QList<BandaRelatorio*> out;
    for (const auto& b : m_bandas) out << b.get();
    return out;
}

ItemRelatorio* Relatorio::item(const QString& nome) const
{
    for (const auto& b : m_bandas)
        if (ItemRelatorio* i = b->item(nome)) return i;
    return nullptr;
}

void Relatorio::previa(QWidget* pai)
{
    PreviaRelatorio p(*this, pai);
    Dialogos::executa(&p);
}
