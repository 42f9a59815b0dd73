#pragma once
#include "cash/GravacaoSuprimentos.h"
#include "platform/Moeda.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

class QWidget;

// The page reports of the supply tab: the voucher of a supply or withdrawal
// (TFrmRelMotivo, "Suprimentos e/ou Sangrias") and the list of a period's
// supplies or withdrawals (TFrmRelSangria). The cash window gathers what each
// shows and hands it here. Until the reports are laid out on the report
// templates, a plain print preview captioned with the report's title shows
// those lines; defineExibicao puts the real reports (or a test's recorder)
// in its place.
namespace RelatoriosSuprimentos {

struct Comprovante {
    QString motivo;
    QString operador;  // as listed in CbxCaixa
    QString tipo;      // the caption of the chosen option
    QString data;      // "dd/MM/yyyy"
    QString valor;     // as typed
};

struct ListaPeriodo {
    QString titulo;  // "Relatório das sangrias" or "Relatório dos suprimentos"
    QDate inicio, fim;
    QList<GravacaoSuprimentos::LinhaLista> linhas;
    Moeda total;
};

inline const QString kTituloComprovante = QStringLiteral("Suprimentos e/ou Sangrias");

struct Exibicao {
    std::function<void(const Comprovante&, QWidget* pai)> comprovante;
    std::function<void(const ListaPeriodo&, QWidget* pai)> lista;
};
// An empty function brings the plain preview back for its report.
void defineExibicao(Exibicao exibicao);

void mostraComprovante(const Comprovante& c, QWidget* pai);
void mostraLista(const ListaPeriodo& l, QWidget* pai);

// The lines the plain preview prints.
QStringList linhas(const Comprovante& c);
QStringList linhas(const ListaPeriodo& l);

}  // namespace RelatoriosSuprimentos
