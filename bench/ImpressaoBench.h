#pragma once
#include "platform/ScriptsLoja.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

// The shop's printing for a figure of the order road: the print scripts and
// text files in a program folder of their own, scripts that do nothing, and
// no pause after each print. All of it undone at the end, once the last
// print, which runs from that folder, has started.
class ImpressaoNula {
public:
    ImpressaoNula()
    {
        qputenv("VESK_PASTA", m_pasta.path().toLocal8Bit());
        for (const char* nome :
             {"Print.bat", "Print_COZINHA.bat", "Print_BAR.bat", "Print2.bat", "Texto.txt", "Texto2.txt"}) {
            QFile f(m_pasta.filePath(QString::fromLatin1(nome)));
            if (!f.open(QIODevice::WriteOnly)) throw std::runtime_error("pasta dos scripts de impressão");
            f.write(":\n");
        }
        ScriptsLoja::definePausaAposImpressao(0);
    }
    ~ImpressaoNula()
    {
        ScriptsLoja::aguardaImpressoes();
        ScriptsLoja::definePausaAposImpressao(m_pausaAntes);
        qputenv("VESK_PASTA", m_pastaAntes);
    }
    ImpressaoNula(const ImpressaoNula&) = delete;
    ImpressaoNula& operator=(const ImpressaoNula&) = delete;

private:
    const QByteArray m_pastaAntes = qgetenv("VESK_PASTA");
    const int m_pausaAntes = ScriptsLoja::pausaAposImpressao();
    QTemporaryDir m_pasta;
};
