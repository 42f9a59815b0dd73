/*
 * Shows the receipt lines picked out of a card terminal's answer file in a read-only memo. The
 * constructor reads the whole file, decodes it from code page 1252 and hands the text to
 * linhasComprovante, which is static and so also works without a window.
 */
#include "payment/FrmComprovanteCartao.h"

#include "platform/CodePage1252.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmComprovanteCartao::TfrmComprovanteCartao(QWidget* pai, const QString& nomeArquivoTexto) : QDialog(pai)
{
    setObjectName(QStringLiteral("frmComprovanteCartao"));
    setWindowTitle(QStringLiteral("Comprovante do pagamento"));
    memo = new QPlainTextEdit(this);
    memo->setObjectName(QStringLiteral("memo"));
    memo->setReadOnly(true);
    btnNao = new QPushButton(QStringLiteral("Fechar"), this);
    btnNao->setObjectName(QStringLiteral("btnNao"));
    btnNao->setDefault(true);
    connect(btnNao, &QPushButton::clicked, this, &QDialog::close);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnNao);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(memo);
    principal->addLayout(botoes);

    // a missing or unreadable file leaves the memo empty: the cancellation goes on
    QFile arquivo(nomeArquivoTexto);
    if (arquivo.open(QIODevice::ReadOnly))
        memo->setPlainText(linhasComprovante(CodePage1252::decodifica(arquivo.readAll())).join(u'\n'));
}

QStringList TfrmComprovanteCartao::linhasComprovante(const QString& conteudo)
{
    QStringList linhas;
    for (QString linha : conteudo.split(u'\n')) {
        // Files with CRLF line ends leave a carriage return after the split, which would otherwise
        // reach the memo.
        if (linha.endsWith(u'\r')) linha.chop(1);
        const QStringView campo = QStringView(linha).left(3);
        // In a line that starts 029-001 = " the quote is at index 10, so the text begins at 11. A
        // matching line that ends before that adds an empty line.
        if (campo == u"029" || campo == u"713" || campo == u"715") linhas << linha.mid(11, 40);
    }
    return linhas;
}
