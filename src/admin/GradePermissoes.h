#pragma once
#include "domain/DAOSenha.h"
#include "schema/CatalogoPermissoes.h"

#include <QHash>
#include <QObject>
#include <QVector>

// The permission grid of the user window without its widgets: one check
// state per item (its own box, Direito::Visualizar) and per right, the rules
// that tie boxes together run on every change, the two mass buttons, the
// load from a user's rows and the rows a save writes. The window's boxes
// mirror it through caixaMudou.
//
// Only the boxes of a line that are ever loaded or saved hold a state: the
// item's box, the rights it offers, its kept rights and the box that only
// "Acesso Total" ticks. The other boxes of a line are inert and stay clear.
class GradePermissoes : public QObject {
    Q_OBJECT
public:
    explicit GradePermissoes(QObject* pai = nullptr);

    // The rights whose boxes hold a state on the item's line.
    static Direitos caixasComEstado(const ItemPermissao& item);
    // Whether editing enables the box: the item's own box and the rights it
    // offers, hidden ones included; every other box stays disabled.
    static bool habilitavel(const ItemPermissao& item, Direito direito);

    bool marcada(int nrTag, Direito direito) const;
    Direitos marcadas(int nrTag) const { return m_marcadas.value(nrTag); }

    // A change of one box (by hand, a mass button or the load), followed by
    // the rules of the boxes that depend on it. A box without a state, or of
    // a tag the catalogue has not, stays as it is.
    void define(int nrTag, Direito direito, bool marcar);
    // Every box cleared, one by one, the rules running.
    void limpa();
    // "Acesso Total" and "Nenhum".
    void acessoTotal();
    void nenhum();

    // Shows a user's rows: every box cleared, then each row of a catalogue
    // item ticks the item's box and the rights of its line (offered or
    // kept) whose column is not empty. Rows never clear a box, so two rows
    // of one tag add up; rows of unknown tags are skipped.
    void carrega(const QVector<LinhaPermissao>& linhas);
    // One row per ticked item, in the catalogue's order: the ticked rights
    // of its line, its fixed rights and the view right.
    QVector<LinhaPermissao> linhasParaGravar() const;

Q_SIGNALS:
    void caixaMudou(int nrTag, Direito direito, bool marcada);

private:
    void aplicaDependentes(int nrTag, Direito direito, bool marcada);

    QHash<int, Direitos> m_marcadas;
};
