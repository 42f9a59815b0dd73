#pragma once
#include <QWidget>

class QLabel;

// The small window shown while the server-folder update replaces the
// executable: captioned "Aguarde...", a single border without border icons,
// white, always on top, centred over the window that opened it. Its first
// showing is what starts the replacement; closing frees it.
class TFrmAtualizandoSistema : public QWidget {
    Q_OBJECT
public:
    explicit TFrmAtualizandoSistema(QWidget* centro = nullptr);

Q_SIGNALS:
    // The first showing (FormShow): the replacement starts.
    void mostrada();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QWidget* m_centro;
    bool m_mostrada = false;
};
