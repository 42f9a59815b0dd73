#pragma once
#include "shell/ArquivoFTP.h"

#include <QList>
#include <QWidget>

// The small notice that the vendor's server holds newer program files:
// borderless, always on top, white, 316 × 98 at the bottom right of the
// screen's work area. "   Atualizar" downloads the listed files through the
// update check's account and tells how it went; "Mais tarde" closes it.
// Closing frees it; at most one exists at a time.
class TFormPopUpAtualizacao : public QWidget {
    Q_OBJECT
public:
    // Shows the notice for these lists, unless one is open already (looked at
    // here, on the main thread, right before it is made). The open one or
    // the new one; nullptr when both lists are empty.
    static TFormPopUpAtualizacao* mostra(const QList<TArquivoFTP>& geral, const QList<TArquivoFTP>& especificos);
    // The one open now; nullptr when none is.
    static TFormPopUpAtualizacao* aberto();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TFormPopUpAtualizacao(const QList<TArquivoFTP>& geral, const QList<TArquivoFTP>& especificos);
    void BtnAtualizarClick();

    QList<TArquivoFTP> m_arquivos;
};
