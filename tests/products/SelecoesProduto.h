#pragma once
#include "domain/FrmSelecionaBase.h"
#include "platform/Mensagens.h"

#include <QListWidget>
#include <QPushButton>
#include <QStringList>

// The product window's multi-selection dialogs (branches, customer types)
// answered while it lives: the lines named are ticked, every other one
// unticked, then Confirmar; or Cancelar when `confirma` is false. Each
// dialog's lines as shown are kept.
class RespondeSelecao {
public:
    RespondeSelecao(const QStringList& marcadas, bool confirma)
    {
        Dialogos::instalaRespondedor([this, marcadas, confirma](QDialog* d) {
            auto* s = qobject_cast<TFormSelecionaBase*>(d);
            if (!s) return int(QDialog::Rejected);
            s->show();
            QStringList vistas, marcadasAntes;
            // line 0 ticks them all; each other line is the name, blanks, "|" and the code
            for (int i = 1; i < s->CheckListBox1->count(); ++i) {
                QListWidgetItem* item = s->CheckListBox1->item(i);
                const QString nome = item->text().section(u'|', 0, 0).trimmed();
                vistas << nome;
                if (item->checkState() == Qt::Checked) marcadasAntes << nome;
                item->setCheckState(marcadas.contains(nome) ? Qt::Checked : Qt::Unchecked);
            }
            linhas << vistas;
            jaMarcadas << marcadasAntes;
            ++vezes;
            (confirma ? s->BtnConfirmar : s->btnSair)->click();
            return d->result();
        });
    }
    ~RespondeSelecao() { Dialogos::removeRespondedor(); }
    RespondeSelecao(const RespondeSelecao&) = delete;
    RespondeSelecao& operator=(const RespondeSelecao&) = delete;

    int vezes = 0;
    QList<QStringList> linhas;
    QList<QStringList> jaMarcadas;  // ticked as the dialog opened
};
