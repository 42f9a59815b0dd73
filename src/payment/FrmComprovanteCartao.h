#pragma once
#include <QDialog>
#include <QStringList>

class QPlainTextEdit;
class QPushButton;

// "Comprovante do pagamento": the receipt lines of a terminal card's answer
// file, shown while the card is being cancelled.
class TfrmComprovanteCartao : public QDialog {
    Q_OBJECT
public:
    TfrmComprovanteCartao(QWidget* pai, const QString& nomeArquivoTexto);

    // The receipt lines of an answer file's text: the "029", "713" and "715"
    // lines, each the 40 characters after its opening quote.
    static QStringList linhasComprovante(const QString& conteudo);

    QPlainTextEdit* memo;
    QPushButton* btnNao;
};
