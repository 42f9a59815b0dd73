/*
 * Composes a title's numbers from digit strings of fixed width. campoLivre and fatorVencimento
 * feed codigoBarras, whose 44 digits linhaDigitavel rearranges into 47 and barrasIntercalado2de5
 * turns into bar widths. Since positions are cut by index, each part must keep its exact width,
 * which comZeros ensures by padding or cutting.
 */
#include "platform/Boleto/CodigoBarras.h"

#include "platform/Boleto/Digitos.h"

namespace BoletoMotor {

namespace {

// Punctuation is dropped, so "1234-5" gives "12345"; the test below 128 also drops the digits of
// other scripts, which isDigit accepts.
QString digitosDoCodigo(const QString& t)
{
    QString r;
    for (QChar c : t)
        if (c.isDigit() && c.unicode() < 128) r += c;
    return r;
}

// The digits zero-padded on the left to n; a longer text keeps its last n.
QString comZeros(const QString& t, int n)
{
    const QString d = digitosDoCodigo(t);
    return d.size() >= n ? d.right(n) : QString(n - d.size(), QLatin1Char('0')) + d;
}

int larguraNossoNumero(LayoutArquivo layout) { return layout == LayoutArquivo::Cnab400 ? 11 : 10; }

}  // namespace

QString nossoNumeroFormatado(LayoutArquivo layout, const QString& nossoNumero)
{
    const QString n = comZeros(nossoNumero, larguraNossoNumero(layout));
    return n + QString::number(BoletoDigitos::modulo11(n, 0));
}

QString campoLivre(const Cedente& cedente, const Titulo& titulo, LayoutArquivo layout)
{
    // Cut to the layout's width first, then padded to 11 below: a CNAB 240 number always enters
    // the field with a leading zero.
    const QString numero = comZeros(titulo.nossoNumero, larguraNossoNumero(layout));
    return comZeros(cedente.agencia, 4) + comZeros(cedente.conta, 8) + comZeros(titulo.carteira, 2) + comZeros(numero, 11);
}

int fatorVencimento(const QDate& vencimento)
{
    if (!vencimento.isValid()) return 0;
    const qint64 dias = QDate(1997, 10, 7).daysTo(vencimento);
    if (dias <= 9999) return int(qMax<qint64>(dias, 0));
    // Day 10000 gives 1000, day 18999 gives 9999 and day 19000 gives 1000 again.
    return int((dias - 10000) % 9000 + 1000);
}

QString codigoBarras(const Banco& banco, const Cedente& cedente, const Titulo& titulo)
{
    const QString fator = comZeros(QString::number(fatorVencimento(titulo.vencimento)), 4);
    const QString valor = comZeros(QString::number(titulo.valor.arredondado(2).decimos() / 100), 10);
    const QString semDigito = comZeros(QString::number(banco.numero), 3) + QLatin1Char('9') + fator + valor +
                              campoLivre(cedente, titulo, banco.layout);
    // semDigito has 3 + 1 + 4 + 10 + 25 = 43 digits, the length for which
    // DigitoVerificadorModulo11 gives 1 in place of a result above nine. The digit then goes in
    // fifth place.
    const QString dv = DigitoVerificadorModulo11(semDigito);
    return semDigito.left(4) + dv + semDigito.mid(4);
}

QString linhaDigitavel(const QString& cb)
{
    if (cb.size() != 44) return {};
    const QString livre = cb.mid(19, 25);
    const auto comDv = [](const QString& campo) -> QString { return campo + QString::number(BoletoDigitos::modulo10(campo)); };
    // Three blocks of 10, 11 and 11 digits with their check digits, then the bar code's own digit
    // and the 14 of factor and value: 47.
    return comDv(cb.left(4) + livre.left(5)) + comDv(livre.mid(5, 10)) + comDv(livre.mid(15, 10)) + cb.mid(4, 1) +
           cb.mid(5, 14);
}

QString linhaDigitavelFormatada(const QString& l)
{
    if (l.size() != 47) return l;
    return l.left(5) + QLatin1Char('.') + l.mid(5, 5) + QLatin1Char(' ') + l.mid(10, 5) + QLatin1Char('.') +
           l.mid(15, 6) + QLatin1Char(' ') + l.mid(21, 5) + QLatin1Char('.') + l.mid(26, 6) + QLatin1Char(' ') +
           l.mid(32, 1) + QLatin1Char(' ') + l.mid(33);
}

QList<int> barrasIntercalado2de5(const QString& digitos)
{
    static const char* const kPadroes[] = {"nnwwn", "wnnnw", "nwnnw", "wwnnn", "nnwnw",
                                           "wnwnn", "nwwnn", "nnnww", "wnnwn", "nwnwn"};
    // Other characters are refused too: digitValue would give -1 for a letter and index outside
    // the table.
    if (digitos.size() % 2 != 0 || digitosDoCodigo(digitos) != digitos) return {};
    QList<int> m{1, 1, 1, 1};  // start: narrow bar, space, bar, space
    for (qsizetype i = 0; i < digitos.size(); i += 2) {
        // The pair's first digit sets the bars and the second the spaces between them: "12" gives
        // 3 1 1 3 1 1 1 1 3 3.
        const char* barras = kPadroes[digitos.at(i).digitValue()];
        const char* espacos = kPadroes[digitos.at(i + 1).digitValue()];
        for (int k = 0; k < 5; ++k) {
            m << (barras[k] == 'w' ? 3 : 1);
            m << (espacos[k] == 'w' ? 3 : 1);
        }
    }
    m << 3 << 1 << 1;  // stop: wide bar, narrow space, narrow bar
    return m;
}

}  // namespace BoletoMotor
