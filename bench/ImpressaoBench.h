#pragma once
#include "platform/FilaImpressao.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

// The shop's printing for a figure of the order road: the print scripts and
// text files in a program folder of their own, scripts that do nothing, and
// no pause after each print. All of it undone at the end, once the last
// print, which runs from that folder, has ended.
class ImpressaoNula {
public:
    ImpressaoNula()
    {
        qputenv("VESK_PASTA", m_pasta.path().toLocal8Bit());
        for (const char* nome : {"Texto.txt", "Texto2.txt"}) escreve(nome, {});
        scripts(":\n");
        FilaImpressao::definePausaAposImpressao(0);
    }
    ~ImpressaoNula()
    {
        FilaImpressao::aguarda(-1);
        FilaImpressao::definePausaAposImpressao(m_pausaAntes);
        qputenv("VESK_PASTA", m_pastaAntes);
    }
    ImpressaoNula(const ImpressaoNula&) = delete;
    ImpressaoNula& operator=(const ImpressaoNula&) = delete;

    // Every printer's script made of corpo, once the prints queued have
    // ended (a script is never rewritten while it runs).
    void scripts(const QByteArray& corpo) const
    {
        FilaImpressao::aguarda(-1);
        for (const char* nome : {"Print.bat", "Print_COZINHA.bat", "Print_BAR.bat", "Print2.bat"})
            escreve(nome, corpo);
    }

private:
    void escreve(const char* nome, const QByteArray& bytes) const
    {
        QFile f(m_pasta.filePath(QString::fromLatin1(nome)));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw std::runtime_error("pasta dos scripts de impressão");
        f.write(bytes);
    }

    const QByteArray m_pastaAntes = qgetenv("VESK_PASTA");
    const int m_pausaAntes = FilaImpressao::pausaAposImpressao();
    QTemporaryDir m_pasta;
};
