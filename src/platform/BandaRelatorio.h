#pragma once
#include "platform/DadosRelatorio.h"
#include "platform/ItemRelatorio.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

// The kinds of band, in the order a page shows them.
enum class TipoBanda {
    CabecalhoPagina,  // top of every page
    Titulo,           // once, on the first page under the page header
    CabecalhoColuna,  // every page, under the page header
    CabecalhoGrupo,   // when its column's value changes
    Detalhe,          // one per row
    SubDetalhe,       // once per row of its own data, after each detail row
    RodapeGrupo,      // after the last row of its column's group
    Sumario,          // after the last row
    RodapePagina,     // bottom of every page
};

// A horizontal strip of a report that prints its items together. Heights
// and item rectangles are in millimetres.
class BandaRelatorio {
public:
    BandaRelatorio(TipoBanda tipo, const QString& nome, double altura) : altura(altura), m_tipo(tipo), m_nome(nome) {}
    BandaRelatorio(const BandaRelatorio&) = delete;
    BandaRelatorio& operator=(const BandaRelatorio&) = delete;

    TipoBanda tipo() const { return m_tipo; }
    const QString& nome() const { return m_nome; }

    double altura;
    bool habilitada = true;
    // Group header and footer: the column whose change opens and closes the
    // group. Groups nest in the order their columns first appear.
    QString campoGrupo;
    // Sub-detail: its rows for the detail row given; none prints nothing.
    std::function<DadosRelatorio(const LinhaRelatorio& detalhe)> dadosSubDetalhe;

    // Called before each print of the band with the row it prints; false
    // keeps the band out of the page this time.
    std::function<bool(BandaRelatorio&, const LinhaRelatorio&)> antesImprimir;
    // Called once the band is on the page.
    std::function<void(BandaRelatorio&, const LinhaRelatorio&)> depoisImprimir;

    ItemRelatorio& rotulo(const QString& nome, const QRectF& r, const QString& texto);
    ItemRelatorio& campoDados(const QString& nome, const QRectF& r, const QString& campo,
                              const QString& mascara = {});
    ItemRelatorio& sistema(const QString& nome, const QRectF& r, DadoSistema dado);
    ItemRelatorio& expressao(const QString& nome, const QRectF& r,
                             std::function<QString(const LinhaRelatorio&)> funcao);
    ItemRelatorio& memo(const QString& nome, const QRectF& r, const QStringList& linhas);
    ItemRelatorio& forma(const QString& nome, const QRectF& r, TipoForma forma);
    ItemRelatorio& imagem(const QString& nome, const QRectF& r, const QImage& imagem = {});

    // The item of that name, nullptr when the band has none.
    ItemRelatorio* item(const QString& nome) const;
    QList<ItemRelatorio*> itens() const;

private:
    ItemRelatorio& adiciona(TipoItem tipo, const QString& nome, const QRectF& r);

    TipoBanda m_tipo;
    QString m_nome;
    std::vector<std::unique_ptr<ItemRelatorio>> m_itens;
};
