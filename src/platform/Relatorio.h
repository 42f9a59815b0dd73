#pragma once
#include "platform/BandaRelatorio.h"
#include "platform/DadosRelatorio.h"
#include "platform/DocumentoRelatorio.h"

#include <QDateTime>
#include <QList>
#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

enum class Orientacao { Retrato, Paisagem };
enum class FormatoExportacao { Pdf, Planilha, Rtf };

// A banded page report: page setup, the rows it walks and its bands. It is
// built once and may run any number of times; each run starts again from
// the first row and page 1, after the report's before-print handler (which
// resets the totals a descendant keeps), and answers the pages it printed.
//
//   Relatorio r;
//   r.adicionaBanda(TipoBanda::Detalhe, "Detalhe", 6).campoDados("Nome", {0, 0, 80, 5}, "nmPessoa");
//   r.dados().carrega(consulta);
//   r.previa();
class Relatorio {
public:
    // Paper sizes in millimetres, portrait.
    static constexpr QSizeF Carta{215.9, 279.4};
    static constexpr QSizeF A4{210.0, 297.0};

    explicit Relatorio(const QString& nome = {}) : m_nome(nome) {}
    Relatorio(const Relatorio&) = delete;
    Relatorio& operator=(const Relatorio&) = delete;

    const QString& nome() const { return m_nome; }

    QSizeF papel = Carta;  // portrait size; orientacao turns it
    Orientacao orientacao = Orientacao::Retrato;
    QMarginsF margens{10, 10, 10, 10};  // mm: left, top, right, bottom
    // The page as it lies.
    QSizeF pagina() const { return orientacao == Orientacao::Paisagem ? papel.transposed() : papel; }

    DadosRelatorio& dados() { return m_dados; }
    const DadosRelatorio& dados() const { return m_dados; }

    BandaRelatorio& adicionaBanda(TipoBanda tipo, const QString& nome, double altura);
    BandaRelatorio* banda(const QString& nome) const;
    QList<BandaRelatorio*> bandas() const;
    // The item of that name in any band, nullptr when there is none.
    ItemRelatorio* item(const QString& nome) const;

    // Called at the start of every run.
    std::function<void(Relatorio&)> antesImprimir;
    // Where a run reads its date and time, once at its start; the
    // workstation's clock when empty.
    std::function<QDateTime()> relogio;

    QString tituloImpressao;  // the print job's title
    bool previaMaximizada = false;
    bool previaNoTopo = false;
    QList<FormatoExportacao> formatosExportacao;  // offered by the preview's "Salvar"

    // One run from the first row. Errors of handlers and of the clock
    // reach the caller.
    DocumentoRelatorio executa();
    // While a run goes on (and after it): its moment and current page.
    QDateTime momentoExecucao() const { return m_momento; }
    int paginaAtual() const { return m_paginaAtual; }

    // Shows the modal preview of a run (PreviaRelatorio). An error of that
    // run (a database error in a handler) reaches the caller, and no
    // window shows.
    void previa(QWidget* pai = nullptr);

private:
    friend class MontagemRelatorio;

    QString m_nome;
    DadosRelatorio m_dados;
    std::vector<std::unique_ptr<BandaRelatorio>> m_bandas;
    QDateTime m_momento;
    int m_paginaAtual = 0;
};
