#include "domain/ProtocoloBalanca.h"

#include "platform/Erros.h"

#include <QRegularExpression>
#include <cmath>

namespace ProtocoloBalanca {

namespace {

constexpr char STX = '\x02';
constexpr char ETX = '\x03';
constexpr char ENQ = '\x05';
constexpr char CR = '\r';
constexpr char LF = '\n';

Erro respostaInvalida()
{
    return Erro(QStringLiteral("Resposta da balança não reconhecida."));
}

bool feitoSo(const QByteArray& corpo, char c)
{
    for (char b : corpo)
        if (b != c) return false;
    return true;
}

double lePesoTexto(QByteArray corpo)
{
    corpo = corpo.trimmed();
    if (feitoSo(corpo, 'I')) return kInstavel;
    if (feitoSo(corpo, 'N')) return kNegativo;
    if (feitoSo(corpo, 'S')) return kSobrecarga;
    if (corpo.toLower().endsWith("kg")) corpo = corpo.chopped(2).trimmed();

    static const QRegularExpression numero(QStringLiteral(R"(^([+-]?)\s*(\d+)(?:[.,](\d+))?$)"));
    const auto m = numero.match(QString::fromLatin1(corpo));
    if (!m.hasMatch()) throw respostaInvalida();
    const bool negativo = m.captured(1) == u"-";
    double peso;
    if (m.hasCaptured(3)) {
        // a separator: the scale already sends kilograms
        peso = QString(m.captured(2) + u'.' + m.captured(3)).toDouble();
    } else {
        peso = m.captured(2).toLongLong() / 1000.0;
    }
    return negativo ? -peso : peso;
}

// STX, weight, ETX (or CR / LF). A line ending in CR / LF may come without
// its STX; blank lines are skipped.
std::optional<double> interpretaTexto(const QByteArray& recebido)
{
    qsizetype inicio = 0;
    for (;;) {
        qsizetype fim = -1;
        for (qsizetype i = inicio; i < recebido.size(); ++i) {
            const char c = recebido.at(i);
            if (c == ETX || c == CR || c == LF) {
                fim = i;
                break;
            }
        }
        if (fim < 0) return std::nullopt;
        QByteArray corpo = recebido.mid(inicio, fim - inicio);
        const qsizetype stx = corpo.lastIndexOf(STX);
        if (stx >= 0) corpo = corpo.mid(stx + 1);
        else if (recebido.at(fim) == ETX) corpo.clear();  // tail of a frame sent before the request
        if (!corpo.trimmed().isEmpty()) return lePesoTexto(corpo);
        inicio = fim + 1;
    }
}

// STX, SWA, SWB, SWC, six digits of weight, six of tare, CR.
constexpr qsizetype kTamanhoContinuo = 17;

std::optional<double> interpretaContinuo(const QByteArray& recebido)
{
    for (qsizetype s = recebido.indexOf(STX); s >= 0; s = recebido.indexOf(STX, s + 1)) {
        if (recebido.size() < s + kTamanhoContinuo) return std::nullopt;
        if (recebido.at(s + kTamanhoContinuo - 1) != CR) continue;  // not a frame start
        const auto swa = static_cast<unsigned char>(recebido.at(s + 1));
        const auto swb = static_cast<unsigned char>(recebido.at(s + 2));
        if (swb & 0x04) return kSobrecarga;
        if (swb & 0x08) return kInstavel;
        if (swb & 0x02) return kNegativo;

        qint64 valor = 0;
        for (qsizetype i = s + 4; i < s + 10; ++i) {
            const char c = recebido.at(i);
            if (c == ' ') continue;  // leading blanks stand for zeros
            if (c < '0' || c > '9') throw respostaInvalida();
            valor = valor * 10 + (c - '0');
        }
        // SWA bits 0-2: where the decimal point sits, from x100 down to 0.00000x
        const int posicao = swa & 0x07;
        return valor * std::pow(10.0, 2 - posicao);
    }
    return std::nullopt;
}

}  // namespace

QByteArray pedido(TModeloBalanca modelo)
{
    return QByteArray(1, ENQ);
}

std::optional<double> interpreta(TModeloBalanca modelo, const QByteArray& recebido)
{
    switch (modelo) {
    case balFilizola:
    case balToledo:
    case balUrano:
        return interpretaTexto(recebido);
    case balToledo2090:
    case balToledo2180:
        return interpretaContinuo(recebido);
    case balNenhum:
        break;
    }
    throw Erro(QStringLiteral("Modelo de balança não definido."));
}

}  // namespace ProtocoloBalanca
