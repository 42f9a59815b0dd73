/*
 * Builds and looks up the items of one report band. Each typed method has adiciona append an item
 * of its kind, fills in the fields that kind needs and returns the item by reference for further
 * setting. item and itens read the same list, in the order the items were added.
 */
#include "platform/BandaRelatorio.h"

ItemRelatorio& BandaRelatorio::adiciona(TipoItem tipo, const QString& nome, const QRectF& r)
{
    // Items are held by pointer, so references returned earlier stay valid when the vector grows.
    m_itens.push_back(std::make_unique<ItemRelatorio>(tipo, nome, r));
    return *m_itens.back();
}

ItemRelatorio& BandaRelatorio::rotulo(const QString& nome, const QRectF& r, const QString& texto)
{
    ItemRelatorio& i = adiciona(TipoItem::Rotulo, nome, r);
    i.texto = texto;
    return i;
}

ItemRelatorio& BandaRelatorio::campoDados(const QString& nome, const QRectF& r, const QString& campo,
                                          const QString& mascara)
{
    ItemRelatorio& i = adiciona(TipoItem::Campo, nome, r);
    i.campo = campo;
    i.mascara = mascara;
    return i;
}

ItemRelatorio& BandaRelatorio::sistema(const QString& nome, const QRectF& r, DadoSistema dado)
{
    ItemRelatorio& i = adiciona(TipoItem::Sistema, nome, r);
    i.dado = dado;
    return i;
}

ItemRelatorio& BandaRelatorio::expressao(const QString& nome, const QRectF& r,
                                         std::function<QString(const LinhaRelatorio&)> funcao)
{
    ItemRelatorio& i = adiciona(TipoItem::Expressao, nome, r);
    i.expressao = std::move(funcao);
    return i;
}

ItemRelatorio& BandaRelatorio::memo(const QString& nome, const QRectF& r, const QStringList& linhas)
{
    ItemRelatorio& i = adiciona(TipoItem::Memo, nome, r);
    i.linhas = linhas;
    return i;
}

ItemRelatorio& BandaRelatorio::forma(const QString& nome, const QRectF& r, TipoForma forma)
{
    ItemRelatorio& i = adiciona(TipoItem::Forma, nome, r);
    i.forma = forma;
    return i;
}

ItemRelatorio& BandaRelatorio::imagem(const QString& nome, const QRectF& r, const QImage& imagem)
{
    ItemRelatorio& i = adiciona(TipoItem::Imagem, nome, r);
    i.imagem = imagem;
    return i;
}

// Names compare with regard to case and are not checked for duplicates when added: the first of
// two equal names is found.
ItemRelatorio* BandaRelatorio::item(const QString& nome) const
{
    for (const auto& i : m_itens)
        if (i->nome() == nome) return i.get();
    return nullptr;
}

// The pointers still belong to the band and must not be deleted or outlive it.
QList<ItemRelatorio*> BandaRelatorio::itens() const
{
    QList<ItemRelatorio*> out;
    for (const auto& i : m_itens) out << i.get();
    return out;
}
