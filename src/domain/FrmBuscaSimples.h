#pragma once
#include "domain/FrmBuscaBase.h"

#include <QStringList>

class QAction;
class QComboBox;

// The small search dialogs over one short list (customer types, regions,
// product groups and subgroups, cost centres, doctors, health plans): the
// filter choice "Filtrar Por:" beside the filter text of at most 35
// characters, on a panel of the tab "Consulta em &Lista", the list below. A
// derived dialog gives its form, builds its query and loads the choice.
class TFormBuscaSimples : public TFormBuscaBase {
    Q_OBJECT
public:
    // What LblListados shows: the row count, "Listados" never updated, nothing.
    enum class Contagem { Mostrada, Fixa, Oculta };
    struct Forma {
        QString titulo;
        QStringList filtros;  // CmbConsulta's items
        int filtroInicial = 0;
        bool situacao = false;  // the group "Situação" shows; a choice runs the list again
        Contagem contagem = Contagem::Mostrada;
        // A new filter choice empties the text, runs the list, and focuses
        // and selects the text; otherwise it only runs the list.
        bool limpaAoTrocar = true;
        bool menuFechar = false;  // the pop-up menu's one entry, "Fechar"
    };

    ~TFormBuscaSimples() override;

    QTabWidget* PgCtrolMdCadastro;
    QWidget* TBSheetMdCadastroConsulta;
    QWidget* TBSheetMdCdRelatorio;  // never shown
    QFrame* PnlMdConsulta;
    QLabel* LblCmbConsulta;
    QComboBox* CmbConsulta;
    QAction* Fechar1 = nullptr;  // the pop-up "Fechar", when the form has it

public Q_SLOTS:
    void CmbConsultaChange();

protected:
    TFormBuscaSimples(QWidget* AOwner, const Forma& forma);

    // A list of a code and a name over one table, filtered by the beginning
    // of either; the choices "Todos", "Código" and the name, in that order.
    struct ListaCodigoNome {
        QString tabela;               // "Regiao"
        QString codigo;               // "cdRegiao"
        QString nome;                 // "dsRegiao"
        QString tituloNome;           // "Região"
        QString onde = QStringLiteral("1 = 1");  // the rows listed at all
    };
    enum FiltroCodigoNome { CnTodos, CnCodigo, CnNome };
    // "Todos" lists every row by name whatever is typed; "Código" the codes
    // that begin with the digits typed, by code; the name those whose name
    // begins with the text, ignoring case, by name.
    ConsultaPaginada consultaCodigoNome(const ListaCodigoNome& lista) const;

    // The codes that begin with the text (1 finds 1, 12 and 100), as
    // ListaConsulta::condicaoCodigoComeca puts it.
    QString condicaoCodigoComeca(const QString& coluna, const QString& parametro, QVariantMap& parametros) const;

private:
    bool m_limpaAoTrocar;
};
