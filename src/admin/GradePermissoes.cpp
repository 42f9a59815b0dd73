/*
 * Keeps the tick state of the permission grid and runs the rules that tie its boxes together.
 * Loading, clearing and the two mass buttons all change boxes through define(), which stores the
 * new state, emits caixaMudou and then runs the dependent rules, which call define() again. The
 * state is one hash from tag to ticked rights. carrega() clears it before ticking a user's rows,
 * and linhasParaGravar() turns it back into rows.
 */
#include "admin/GradePermissoes.h"

#include "admin/RegrasGradePermissoes.h"

namespace {

// The five right columns of a line, without the item's own box.
constexpr Direito kColunasDireito[] = {Direito::Incluir, Direito::Alterar, Direito::Excluir, Direito::Imprimir,
                                       Direito::Baixa};

// Returns the first entry for the tag, or nullptr. The pointer leads into tabela, so it is good
// only while that table lives.
template <typename T>
const T* excecaoDe(const QVector<T>& tabela, int nrTag)
{
    for (const T& e : tabela)
        if (e.nrTag == nrTag) return &e;
    return nullptr;
}

}  // namespace

GradePermissoes::GradePermissoes(QObject* pai) : QObject(pai) {}

Direitos GradePermissoes::caixasComEstado(const ItemPermissao& item)
{
    return item.oferece | item.mantidos | item.soAcessoTotal | Direito::Visualizar;
}

bool GradePermissoes::habilitavel(const ItemPermissao& item, Direito direito)
{
    return direito == Direito::Visualizar || item.oferece.testFlag(direito);
}

bool GradePermissoes::marcada(int nrTag, Direito direito) const
{
    return m_marcadas.value(nrTag).testFlag(direito);
}

void GradePermissoes::define(int nrTag, Direito direito, bool marcar)
{
    const ItemPermissao* item = itemPermissao(nrTag);
    if (!item || !caixasComEstado(*item).testFlag(direito)) return;
    // This reference is not used after the signal: nested define() calls can insert into the hash
    // and move its entries.
    Direitos& atual = m_marcadas[nrTag];
    // Stopping at an unchanged box ends the recursion when rules lead back to a box already in the
    // wanted state.
    if (atual.testFlag(direito) == marcar) return;
    atual.setFlag(direito, marcar);
    Q_EMIT caixaMudou(nrTag, direito, marcar);
    aplicaDependentes(nrTag, direito, marcar);
}

void GradePermissoes::aplicaDependentes(int nrTag, Direito direito, bool marcada)
{
    for (const RegraDependente& r : regrasDependentes()) {
        if (r.nrTag != nrTag || r.direito != direito || r.quandoMarcada != marcada) continue;
        for (const InfoDireito& d : direitosPermissao())
            if (r.alvos.testFlag(d.direito)) define(r.alvoTag, d.direito, r.marcaAlvos);
    }
}

void GradePermissoes::limpa()
{
    for (const ItemPermissao& item : catalogoPermissoes())
        for (const InfoDireito& d : direitosPermissao()) define(item.nrTag, d.direito, false);
}

void GradePermissoes::acessoTotal()
{
    for (const ItemPermissao& item : catalogoPermissoes()) {
        const ExcecaoAcessoTotal* e = excecaoDe(excecoesAcessoTotal(), item.nrTag);
        const Direitos intocados = e ? e->intocados : Direitos();
        if (!intocados.testFlag(Direito::Visualizar)) define(item.nrTag, Direito::Visualizar, true);
        for (Direito d : kColunasDireito)
            if (item.oferece.testFlag(d) && !intocados.testFlag(d)) define(item.nrTag, d, true);
        if (!e) continue;
        // Exceptions come after the offered rights and can undo them. Within a right the clear
        // comes last, so one named in both sets ends clear.
        for (Direito d : kColunasDireito) {
            if (e->marcados.testFlag(d)) define(item.nrTag, d, true);
            if (e->limpos.testFlag(d)) define(item.nrTag, d, false);
        }
    }
}

void GradePermissoes::nenhum()
{
    for (const ItemPermissao& item : catalogoPermissoes()) {
        define(item.nrTag, Direito::Visualizar, false);
        for (Direito d : kColunasDireito)
            if (item.oferece.testFlag(d)) define(item.nrTag, d, false);
        // The exception reaches rights the item does not offer, such as kept ones, which the loop
        // above passes over.
        if (const ExcecaoNenhum* e = excecaoDe(excecoesNenhum(), item.nrTag))
            for (Direito d : kColunasDireito)
                if (e->limpos.testFlag(d)) define(item.nrTag, d, false);
    }
}

void GradePermissoes::carrega(const QVector<LinhaPermissao>& linhas)
{
    limpa();
    for (const LinhaPermissao& l : linhas) {
        const ItemPermissao* item = itemPermissao(l.nrTag);
        if (!item) continue;
        define(l.nrTag, Direito::Visualizar, true);
        // A right that is only in fixos or soAcessoTotal is not read back from the row.
        const Direitos lidos = item->oferece | item->mantidos;
        for (Direito d : kColunasDireito)
            if (lidos.testFlag(d) && l.direitos.testFlag(d)) define(l.nrTag, d, true);
    }
}

QVector<LinhaPermissao> GradePermissoes::linhasParaGravar() const
{
    QVector<LinhaPermissao> linhas;
    for (const ItemPermissao& item : catalogoPermissoes()) {
        const Direitos m = marcadas(item.nrTag);
        if (!m.testFlag(Direito::Visualizar)) continue;
        // Fixed rights go into the row whether or not a box shows them ticked.
        linhas.append({item.nrTag, (m & caixasComEstado(item)) | item.fixos | Direito::Visualizar});
    }
    return linhas;
}
