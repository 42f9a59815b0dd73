#pragma once
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// What the product search's row says of the product the viewer shows.
struct LinhaEspecificacao {
    int codigo = 0;
    QString descricao;
    QString codigoBarras;
    QString fabricante;
    QString referencia;
};

// The extra-codes viewer of the product search: a borderless sky-blue
// window, not modal, with the product's additional codes (the first seven,
// in the order the database gives them), its descriptive text and its
// photo. Esc closes it; "Próximo" and "Anterior" hand over to the search,
// which moves its row and opens the viewer again for the new product. It
// frees itself when closed.
class TFrmEspecificacao2 : public QWidget {
    Q_OBJECT
public:
    static constexpr int MaximoCodigos = 7;

    // Reads the product's codes, text and photo (a photo that cannot be read
    // is told with "Erro ao buscar a foto!" and left out) and shows the
    // viewer centred on AOwner. A database failure reaches the caller and
    // no viewer opens.
    static TFrmEspecificacao2* Mostra(QWidget* AOwner, const LinhaEspecificacao& linha,
                                      std::function<void()> proximo, std::function<void()> anterior);

    QLabel* LblCodigosAdicionais;
    QTableWidget* GrdCodigosAdicionais;  // "Código 1" to "Código 7", the codes in the row under the titles
    QPlainTextEdit* MmoEspecificacao;
    QLabel* LblDescricao;
    QLabel* LblCodigoBarras;
    QLabel* LblFabricante;
    QLabel* LblReferencia;
    QLabel* LblCodigo;
    QLabel* ImgFoto;
    QPushButton* BtnProximo;
    QPushButton* BtnAnterior;

public Q_SLOTS:
    void BtnProximoClick();
    void BtnAnteriorClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    TFrmEspecificacao2(QWidget* AOwner, const LinhaEspecificacao& linha, std::function<void()> proximo,
                       std::function<void()> anterior);
    void mostraCodigos(const QStringList& codigos);
    // false when the photo at caminho could not be shown
    bool carregaFoto(const QString& caminho);

    std::function<void()> m_proximo;
    std::function<void()> m_anterior;
};
