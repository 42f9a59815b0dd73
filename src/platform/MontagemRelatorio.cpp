// The layout of one run of a report: bands placed down the pages in the
// order their kinds call for, a new page whenever a band does not fit above
// the page footer.
#include "platform/Datas.h"
#include "platform/DesenhoRelatorio.h"
#include "platform/Relatorio.h"

#include <QTime>

// Lays out a single run. monta opens the first page, percorreLinhas walks the rows and hands each
// band to imprime, and imprime prepares the band, changes page when it does not fit and stores it
// at m_y. The page number and the moment of printing are kept in the Relatorio, the rest of the
// state here. m_doc is moved out at the end, so an object serves one monta, and m_r must outlive
// it.
class MontagemRelatorio {
public:
    explicit MontagemRelatorio(Relatorio& r) : m_r(r) {}

    DocumentoRelatorio monta()
    {
        m_r.m_paginaAtual = 0;
        // The clock is read once, so the date and time items show the same moment on every page;
        // the milliseconds are cut off.
        const QDateTime agora = m_r.relogio ? m_r.relogio() : QDateTime::currentDateTime();
        m_r.m_momento = QDateTime(agora.date(), QTime(agora.time().hour(), agora.time().minute(),
                                                      agora.time().second()));
        // The hook runs before paper, margins, title and band heights are read, so what it changes
        // in them takes effect in this run.
        if (m_r.antesImprimir) m_r.antesImprimir(m_r);

        m_doc.papel = m_r.pagina();
        m_doc.margens = m_r.margens;
        m_doc.titulo = m_r.tituloImpressao;
        double rodape = 0;
        for (BandaRelatorio* b : doTipo(TipoBanda::RodapePagina)) rodape += b->altura;
        m_limite = m_doc.papel.height() - m_r.margens.bottom() - rodape;

        // No row is current yet, so the bands at the head of the first page get a default-made
        // LinhaRelatorio; on later pages they get the row being laid out.
        abrePagina();
        percorreLinhas();
        for (BandaRelatorio* b : doTipo(TipoBanda::Sumario)) imprime(*b, m_linha, true);
        fechaPagina();
        return std::move(m_doc);
    }

private:
    // A band ready to place: its items with their texts, positions still
    // inside the band; the page-number items are set again should the band
    // move to a new page.
    struct Preparada {
        BandaImpressa banda;
        // Indexes into banda.itens, which stay right when the list reallocates or the band is
        // moved.
        QList<int> numerosDePagina;
    };

    QList<BandaRelatorio*> doTipo(TipoBanda tipo) const
    {
        QList<BandaRelatorio*> out;
        for (BandaRelatorio* b : m_r.bandas())
            if (b->tipo() == tipo) out << b;
        return out;
    }

    QList<BandaRelatorio*> doGrupo(TipoBanda tipo, const QString& campo) const
    {
        QList<BandaRelatorio*> out;
        for (BandaRelatorio* b : doTipo(tipo))
            if (b->campoGrupo.compare(campo, Qt::CaseInsensitive) == 0) out << b;
        return out;
    }

    // The grouping columns, outermost first, in the order they first appear.
    QStringList niveisDeGrupo() const
    {
        QStringList out;
        for (BandaRelatorio* b : m_r.bandas()) {
            // A footer alone is enough to make a level. A group band with no campoGrupo makes none
            // and is never printed, since doGrupo is only asked for the names gathered here.
            if (b->tipo() != TipoBanda::CabecalhoGrupo && b->tipo() != TipoBanda::RodapeGrupo) continue;
            if (b->campoGrupo.isEmpty() || out.contains(b->campoGrupo, Qt::CaseInsensitive)) continue;
            out << b->campoGrupo;
        }
        return out;
    }

    // The outermost level whose value differs between two rows (an outer
    // change breaks every inner group); the number of levels when none does.
    static int nivelQueMuda(const DadosRelatorio& d, const QStringList& niveis, int a, int b)
    {
        for (int g = 0; g < niveis.size(); ++g)
            if (d.valor(a, niveis[g]) != d.valor(b, niveis[g])) return g;
        return int(niveis.size());
    }

    void percorreLinhas()
    {
        const DadosRelatorio& d = m_r.dados();
        const QStringList niveis = niveisDeGrupo();
        const int n = d.quantidade();
        for (int linha = 0; linha < n; ++linha) {
            // Set before the bands are placed, because a page change under way gives this row to
            // the page's footer and headers.
            m_linha = LinhaRelatorio(&d, linha);
            // With levels A, B, C and B changing between rows 3 and 4, row 3 closes C and then B,
            // and row 4 opens B and then C. The first row opens every level and the last closes
            // every one.
            const int abre = linha == 0 ? 0 : nivelQueMuda(d, niveis, linha - 1, linha);
            for (int g = abre; g < niveis.size(); ++g)
                for (BandaRelatorio* b : doGrupo(TipoBanda::CabecalhoGrupo, niveis[g])) imprime(*b, m_linha, true);
            for (BandaRelatorio* b : doTipo(TipoBanda::Detalhe)) imprime(*b, m_linha, true);
            for (BandaRelatorio* b : doTipo(TipoBanda::SubDetalhe)) {
                if (!b->habilitada || !b->dadosSubDetalhe) continue;
                // sub lasts for one band and each LinhaRelatorio points into it, so the texts are
                // taken inside imprime. A page change here still gives the main row to headers and
                // footers.
                const DadosRelatorio sub = b->dadosSubDetalhe(m_linha);
                for (int s = 0; s < sub.quantidade(); ++s) imprime(*b, LinhaRelatorio(&sub, s), true);
            }
            const int fecha = linha == n - 1 ? 0 : nivelQueMuda(d, niveis, linha, linha + 1);
            for (int g = int(niveis.size()) - 1; g >= fecha; --g)
                for (BandaRelatorio* b : doGrupo(TipoBanda::RodapeGrupo, niveis[g])) imprime(*b, m_linha, true);
        }
    }

    void abrePagina()
    {
        // The page is added and counted first: imprime appends to the last page, and the header
        // may print the number.
        m_doc.paginas.append(PaginaImpressa{});
        ++m_r.m_paginaAtual;
        m_y = m_r.margens.top();
        // These bands may not change page: imprime would call abrePagina again from inside it.
        for (BandaRelatorio* b : doTipo(TipoBanda::CabecalhoPagina)) imprime(*b, m_linha, false);
        if (m_r.m_paginaAtual == 1)
            for (BandaRelatorio* b : doTipo(TipoBanda::Titulo)) imprime(*b, m_linha, false);
        for (BandaRelatorio* b : doTipo(TipoBanda::CabecalhoColuna)) imprime(*b, m_linha, false);
        // Marks where the content starts; while m_y is still here the page holds no content and
        // imprime places the band whatever its height.
        m_inicioConteudo = m_y;
    }

    void fechaPagina()
    {
        m_y = m_limite;
        for (BandaRelatorio* b : doTipo(TipoBanda::RodapePagina)) imprime(*b, m_linha, false);
    }

    void imprime(BandaRelatorio& b, const LinhaRelatorio& linha, bool podeMudarPagina)
    {
        if (!b.habilitada) return;
        if (b.antesImprimir && !b.antesImprimir(b, linha)) return;
        // Prepared once, even if the band then moves to another page, so its hooks and expressions
        // do not run twice for one band.
        Preparada p = prepara(b, linha);
        // With m_limite at 272 and m_y at 265, a height of 7 stays and 8 moves on. The 1e-6
        // absorbs the error of summing doubles, which could push out a band that just fits.
        const double altura = p.banda.retangulo.height();
        // a band taller than a whole page goes on the page it starts, rather
        // than open pages forever
        if (podeMudarPagina && m_y + altura > m_limite + 1e-6 && m_y > m_inicioConteudo + 1e-6) {
            // The footer still prints the old number, since abrePagina is what raises it.
            fechaPagina();
            abrePagina();
            for (int i : p.numerosDePagina) {
                ItemImpresso& item = p.banda.itens[i];
                item.texto = QString::number(m_r.m_paginaAtual);
                item.linhas = QStringList{item.texto};
            }
        }
        const QPointF origem(m_r.margens.left(), m_y);
        p.banda.retangulo.moveTopLeft(origem);
        for (ItemImpresso& i : p.banda.itens) i.retangulo.translate(origem);
        m_y += altura;
        m_doc.paginas.last().bandas.append(std::move(p.banda));
        if (b.depoisImprimir) b.depoisImprimir(b, linha);
    }

    QString textoDo(const ItemRelatorio& item, const LinhaRelatorio& linha) const
    {
        switch (item.tipo()) {
        case TipoItem::Rotulo: return item.texto;
        case TipoItem::Campo: {
            const QVariant v = item.dadosProprios ? item.dadosProprios->valor(0, item.campo) : linha.valor(item.campo);
            return FormataValorRelatorio(v, item.mascara);
        }
        case TipoItem::Expressao: return item.expressao ? item.expressao(linha) : QString();
        case TipoItem::Memo: return item.linhas.join(u'\n');
        case TipoItem::Sistema:
            switch (item.dado) {
            case DadoSistema::Pagina: return QString::number(m_r.m_paginaAtual);
            case DadoSistema::Data: return Datas::texto(m_r.m_momento.date());
            case DadoSistema::Hora: return Datas::hora(m_r.m_momento.time());
            case DadoSistema::DataHora: return Datas::dataHora(m_r.m_momento);
            }
            break;
        case TipoItem::Forma:
        case TipoItem::Imagem:
            break;
        }
        return {};
    }

    Preparada prepara(BandaRelatorio& b, const LinhaRelatorio& linha) const
    {
        Preparada p;
        p.banda.tipo = b.tipo();
        p.banda.nome = b.nome();
        double altura = b.altura;
        for (ItemRelatorio* item : b.itens()) {
            if (!item->habilitado) continue;
            if (item->tipo() == TipoItem::Imagem && item->imagem.isNull()) continue;
            ItemImpresso i;
            i.nome = item->nome();
            i.tipo = item->tipo();
            i.retangulo = item->retangulo;
            i.fonte = item->fonte;
            i.cor = item->cor;
            i.alinhamento = item->alinhamento;
            i.forma = item->forma;
            i.imagem = item->imagem;
            if (i.tipo != TipoItem::Forma && i.tipo != TipoItem::Imagem) {
                i.texto = textoDo(*item, linha);
                if (item->aoImprimir) item->aoImprimir(*item, i.texto);
                // A text whose bottom is at 17 makes a band of 10 into 17; a shorter one leaves
                // the declared height.
                altura = qMax(altura, dispoeTexto(*item, i));
                if (i.tipo == TipoItem::Sistema && item->dado == DadoSistema::Pagina)
                    p.numerosDePagina << int(p.banda.itens.size());
            }
            p.banda.itens.append(std::move(i));
        }
        p.banda.retangulo = QRectF(0, 0, m_doc.papel.width() - m_r.margens.left() - m_r.margens.right(), altura);
        return p;
    }

    // Breaks the text into its lines and sizes the rectangle to them; the
    // bottom a growing item needs of its band, 0 for any other.
    static double dispoeTexto(const ItemRelatorio& item, ItemImpresso& i)
    {
        if (item.quebra) i.linhas = DesenhoRelatorio::quebraLinhas(i.fonte, i.texto, i.retangulo.width());
        else if (i.tipo == TipoItem::Memo) i.linhas = i.texto.split(u'\n');
        else i.linhas = QStringList{i.texto};

        if (item.cresce) {
            double largura = 0;
            for (const QString& l : i.linhas) largura = qMax(largura, DesenhoRelatorio::larguraMm(i.fonte, l));
            largura += 0.2;  // the last glyph's edge, whatever the device rounds
            const QRectF r = i.retangulo;
            // The aligned edge stays put: from 10 to 30 with a width of 25.2, the right-aligned
            // rectangle runs from 4.8 to 30 and the centred one from 7.4 to 32.6.
            if (i.alinhamento == Alinhamento::Direita) i.retangulo.setLeft(r.right() - largura);
            else if (i.alinhamento == Alinhamento::Centro) i.retangulo.setLeft(r.center().x() - largura / 2);
            i.retangulo.setWidth(largura);
        }

        // A single unwrapped line never makes its band taller.
        if (!item.quebra && i.tipo != TipoItem::Memo) return 0;
        const double necessaria = i.linhas.size() * DesenhoRelatorio::alturaLinhaMm(i.fonte);
        if (necessaria > i.retangulo.height()) i.retangulo.setHeight(necessaria);
        return i.retangulo.bottom();
    }

    Relatorio& m_r;
    DocumentoRelatorio m_doc;
    LinhaRelatorio m_linha;
    double m_y = 0;
    double m_inicioConteudo = 0;
    // Set once by monta: content ends here and the page footer begins here.
    double m_limite = 0;
};

DocumentoRelatorio Relatorio::executa() { return MontagemRelatorio(*this).monta(); }
