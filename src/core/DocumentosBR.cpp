/*
 * Computes and checks document numbers by weighted digit sums. State registrations are driven by a
 * table: ValidaInscricaoEstadual picks the state's rule, fills the number to the rule's length and
 * lets confereVariante recompute each check digit, with the exceptions of single states written
 * into that loop. The CPF, CNPJ, card and GTIN functions carry their own arithmetic. Functions
 * that read digits through valorDigito throw on other characters, while MotivoGtinInvalido answers
 * with a text and ValidaDocumento shows it.
 */
#include "core/DocumentosBR.h"

#include "platform/Mensagens.h"

#include <QHash>
#include <vector>

namespace {

// Accepts only the characters 0 to 9; digits of other scripts, which QChar::isDigit would let
// through, raise the error.
int valorDigito(QChar c)
{
    if (c < QLatin1Char('0') || c > QLatin1Char('9'))
        throw ErroConversao(QStringLiteral("'%1' não é um número válido").arg(c));
    return c.unicode() - '0';
}

QString somenteDigitos(const QString& texto)
{
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) r.append(c);
    return r;
}

// ---- State registration rules ------------------------------------------

struct DigitoIE {
    int posicao;              // 1-based position of the check digit
    int modulo;
    std::vector<int> pesos;   // weights of positions 1 .. posicao-1
    bool subtrai;             // r = modulo - r, else the remainder itself
};

// One accepted length of a registration, with its check digits in the order they are tested.
struct VarianteIE {
    int tamanho;
    std::vector<DigitoIE> digitos;
};

// An empty prefixo means that the state demands no fixed beginning.
struct RegraIE {
    std::vector<VarianteIE> variantes;
    QString prefixo;
};

const std::vector<int> kPesos9a2{9, 8, 7, 6, 5, 4, 3, 2};

// Built on the first call and only read afterwards. The weights of each digit must number posicao
// - 1, since confereVariante indexes them without a bounds check.
const QHash<QString, RegraIE>& regrasIE()
{
    static const QHash<QString, RegraIE> regras = [] {
        QHash<QString, RegraIE> h;
        // The common rule: eight digits weighted 9 to 2, then the check digit. For 12345678 the
        // sum is 156, the remainder by 11 is 2, and 11 - 2 gives 9, so 123456789 passes where no
        // prefix is demanded.
        const RegraIE noveDigitos{{{9, {{9, 11, kPesos9a2, true}}}}, {}};
        for (const char* uf : {"AM", "CE", "ES", "PB", "PI", "SC", "SE", "AP", "GO"})
            h.insert(QLatin1String(uf), noveDigitos);
        h[QStringLiteral("AP")].prefixo = QStringLiteral("03");
        RegraIE comPrefixo = noveDigitos;
        comPrefixo.prefixo = QStringLiteral("12");
        h.insert(QStringLiteral("MA"), comPrefixo);
        comPrefixo.prefixo = QStringLiteral("28");
        h.insert(QStringLiteral("MS"), comPrefixo);
        comPrefixo.prefixo = QStringLiteral("15");
        h.insert(QStringLiteral("PA"), comPrefixo);

        const RegraIE ac{{{13,
                           {{12, 11, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}, true},
                            {13, 11, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}, true}}}},
                         {}};
        h.insert(QStringLiteral("AC"), ac);
        RegraIE df = ac;
        df.prefixo = QStringLiteral("07");
        h.insert(QStringLiteral("DF"), df);

        // The modulus of both BA digits depends on the first character typed;
        // it is chosen at check time (modulo 0 here).
        h.insert(QStringLiteral("BA"),
                 RegraIE{{{8,
                           {{7, 0, {7, 6, 5, 4, 3, 2}, true},
                            {8, 0, {8, 7, 6, 5, 4, 3, 2}, true}}}},
                         {}});
        h.insert(QStringLiteral("MG"),
                 RegraIE{{{13,
                           {{12, 10, {1, 2, 1, 1, 2, 1, 2, 1, 2, 1, 2}, true},
                            {13, 11, {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}, true}}}},
                         {}});
        h.insert(QStringLiteral("MT"),
                 RegraIE{{{11, {{11, 11, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2}, true}}}}, {}});
        h.insert(QStringLiteral("PE"),
                 RegraIE{{{14, {{14, 11, {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2}, true}}}}, {}});
        h.insert(QStringLiteral("PR"),
                 RegraIE{{{10,
                           {{9, 11, {3, 2, 7, 6, 5, 4, 3, 2}, true},
                            {10, 11, {4, 3, 2, 7, 6, 5, 4, 3, 2}, true}}}},
                         {}});
        h.insert(QStringLiteral("RJ"), RegraIE{{{8, {{8, 11, {2, 7, 6, 5, 4, 3, 2}, true}}}}, {}});
        h.insert(QStringLiteral("RN"), RegraIE{{{9, {{9, 11, kPesos9a2, false}}}}, {}});
        h.insert(QStringLiteral("RO"),
                 RegraIE{{{9, {{9, 11, {0, 0, 0, 6, 5, 4, 3, 2}, true}}},
                          {14, {{14, 11, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}, true}}}},
                         {}});
        h.insert(QStringLiteral("RR"),
                 RegraIE{{{9, {{9, 9, {1, 2, 3, 4, 5, 6, 7, 8}, false}}}}, QStringLiteral("24")});
        h.insert(QStringLiteral("RS"),
                 RegraIE{{{10, {{10, 11, {2, 9, 8, 7, 6, 5, 4, 3, 2}, true}}}}, {}});
        // Here the remainder itself is the digit: 12345678 sums to 247, which leaves 5 in position
        // 9. The digit in position 12 is weighted over all eleven before it, the first check digit
        // included.
        h.insert(QStringLiteral("SP"),
                 RegraIE{{{12,
                           {{9, 11, {1, 3, 4, 5, 6, 7, 8, 10}, false},
                            {12, 11, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2}, false}}}},
                         {}});
        // The zero weights leave the third and fourth digits out of the sum.
        h.insert(QStringLiteral("TO"),
                 RegraIE{{{11, {{11, 11, {9, 8, 0, 0, 7, 6, 5, 4, 3, 2}, true}}}}, {}});
        return h;
    }();
    return regras;
}

bool entre(const QString& texto, const char* de, const char* ate)
{
    return texto >= QLatin1String(de) && texto <= QLatin1String(ate);
}

// One variant over `numero` (already filled or cut to the variant's length).
bool confereVariante(const QString& uf, const VarianteIE& v, const QString& numero,
                     const QString& digitosOriginais, int moduloBA)
{
    bool valida = true;
    for (const DigitoIE& d : v.digitos) {
        QString n = numero;
        if (uf == QLatin1String("BA")) {
            // The second check digit is computed first, over digits 1 to 6; the
            // first one over digits 1 to 6 and the second.
            if (digitosOriginais.size() < 8) return false;
            // For 12345663, digits 1 to 6 sum to 77; by modulus 10 that leaves 7, so the last
            // digit must be 3. Then 1234563 sums to 104, which leaves 4, so the seventh digit must
            // be 6. Swapping the two lets the general code below find each digit at its posicao.
            const QString base = digitosOriginais.left(6);
            n = base + digitosOriginais[7];
            if (d.posicao == 8) n += digitosOriginais[6];
        }
        const int modulo = uf == QLatin1String("BA") ? moduloBA : d.modulo;

        int soma = 0;
        // The sum starts above zero for these ranges. For 030123459 it is 5 + 74 = 79, which
        // leaves 2 by 11, and 11 - 2 gives the final 9.
        if (uf == QLatin1String("AP")) {
            if (entre(n, "03000001", "03017000")) soma = 5;
            else if (entre(n, "03017001", "03019022")) soma = 9;
        }
        for (int i = 0; i < d.posicao - 1; ++i) {
            const int produto = valorDigito(n[i]) * d.pesos[size_t(i)];
            // The digits of each product are added, not the product itself: 7 times 2 is 14 and
            // counts as 1 + 4 = 5.
            if (uf == QLatin1String("MG") && d.posicao == 12)
                soma += produto / 10 + produto % 10;
            else
                soma += produto;
        }
        // Multiplying by 10 has the same effect as subtracting the remainder from 11, which is why
        // this state has subtrai false. A sum of 156 becomes 1560, which leaves 9, just as 11 - 2
        // does.
        if (uf == QLatin1String("RN")) soma *= 10;

        int r = soma % modulo;
        if (d.subtrai) r = modulo - r;

        // The state exceptions must run before the general rule that turns 10 and 11 into 0, or
        // their results would be lost.
        if (uf == QLatin1String("AP") && r == 11 && entre(n, "03017001", "03019022")) r = 1;
        if (uf == QLatin1String("GO") && r == 10 && entre(n, "10103105", "10119997")) r = 1;
        // Turns 10 into 0 and 11 into 1, where the general rule would give 0 for both.
        if (uf == QLatin1String("RO") && r > 9) r -= 10;
        if (r > 9) r = 0;

        int informado = valorDigito(n[d.posicao - 1]);
        // For this one number both 0 and 1 are accepted, whatever was computed.
        if (uf == QLatin1String("GO") && n.startsWith(QLatin1String("11094402"))
            && (informado == 0 || informado == 1))
            informado = r;
        if (informado != r) valida = false;
    }
    return valida;
}

}  // namespace

QString CalculaDigitosCpfCnpj(const QString& base)
{
    const bool cnpj = base.size() == 12;
    if (base.size() != 9 && !cnpj) throw Erro(QStringLiteral("Número inválido"));

    QString numero = base;
    // The second pass runs over the base plus the first digit. For 111444777 the first sum is 162,
    // remainder 8, digit 3; the second is 204, remainder 6, digit 5.
    for (int passo = 0; passo < 2; ++passo) {
        int soma = 0;
        int peso = 2;
        for (qsizetype i = numero.size() - 1; i >= 0; --i) {
            soma += valorDigito(numero[i]) * peso;
            ++peso;
            // CNPJ weights go back to 2 after 9, while those of a CPF climb on to 10 and, in the
            // second pass, 11.
            if (cnpj && peso > 9) peso = 2;
        }
        const int r = soma % 11;
        numero.append(QChar('0' + (r < 2 ? 0 : 11 - r)));
    }
    return numero;
}

bool ValidaCPF(const QString& cpf)
{
    if (cpf.size() != 11) return false;
    int d[11];
    for (int i = 0; i < 11; ++i) d[i] = valorDigito(cpf[i]);

    // Tests the digit at index qtd against the digits before it, weighted from qtd + 1 down to 2.
    // A remainder of 8 needs the digit 3; remainders 0 and 1 need a 0.
    const auto confere = [&d](int qtd) {
        int soma = 0;
        for (int i = 0; i < qtd; ++i) soma += d[i] * (qtd + 1 - i);
        const int r = soma % 11;
        const int digito = d[qtd];
        return r + digito == 11 || (digito == 0 && r < 2);
    };
    return confere(9) && confere(10);
}

bool ValidaInscricaoEstadual(const QString& inscricao, const QString& uf)
{
    if (uf == QLatin1String("AL")) return true;
    // The lookup is exact, so a state code in lower case finds no rule and is refused.
    const auto it = regrasIE().constFind(uf);
    if (it == regrasIE().constEnd()) return false;
    const RegraIE& regra = it.value();

    try {
        const QString digitos = somenteDigitos(inscricao);
        int moduloBA = 11;
        // Looks at the text as typed, before punctuation is removed: a first character of 6, 7 or
        // 9, or one that is no digit, keeps modulus 11. Only BA uses the result.
        if (!inscricao.isEmpty() && QStringLiteral("0123458").contains(inscricao[0])) moduloBA = 10;

        QString numero = digitos;
        for (size_t iv = 0; iv < regra.variantes.size(); ++iv) {
            const VarianteIE& v = regra.variantes[iv];
            // Short numbers get zeros on the left, so a leading zero left out when typing comes
            // back before the prefix is compared: a DF number typed from its 7 onwards starts with
            // 07 again.
            numero = numero.rightJustified(v.tamanho, QLatin1Char('0')).right(v.tamanho);
            const bool valida = confereVariante(uf, v, numero, digitos, moduloBA)
                && (regra.prefixo.isEmpty() || numero.startsWith(regra.prefixo));
            // The first valid variant decides; the last one decides when none is.
            if (valida || iv + 1 == regra.variantes.size()) return valida;
        }
    } catch (const ErroConversao&) {
    }
    return false;
}

QString DigitoModulo11(const QString& numero)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = numero.size() - 1; i >= 0; --i) {
        soma += valorDigito(numero[i]) * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int r = soma % 11;
    // Remainders 0 and 1 would give 11 and 10, so they become 1, and the answer is never 0. For
    // 1234 the sum is 8 + 9 + 8 + 5 = 30, the remainder 8 and the digit 3. An empty text gives 1.
    return QString::number(r <= 1 || r == 10 ? 1 : 11 - r);
}

QString MotivoGtinInvalido(const QString& codigo)
{
    if (codigo.isEmpty()) return QStringLiteral("Código de barras (GTIN) não informado.");
    for (QChar c : codigo)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QStringLiteral("Código de barras (GTIN) inválido: use somente dígitos.");
    const auto n = codigo.size();
    if (n != 8 && n != 12 && n != 13 && n != 14)
        return QStringLiteral("Código de barras (GTIN) inválido: deve ter 8, 12, 13 ou 14 dígitos.");

    // Weights 3, 1, 3, ... from the digit left of the check digit.
    int soma = 0;
    // Counting from the right gives the digit beside the check digit weight 3 at every accepted
    // length.
    for (qsizetype i = n - 2, k = 0; i >= 0; --i, ++k)
        soma += (codigo[i].unicode() - '0') * (k % 2 == 0 ? 3 : 1);
    // The outer remainder turns 10 into 0: 12345670 sums to 60 without its last digit, 10 - 0 is
    // 10, and the expected digit is 0.
    const int esperado = (10 - soma % 10) % 10;
    if (codigo[n - 1].unicode() - '0' != esperado)
        return QStringLiteral("Código de barras (GTIN) inválido: o dígito verificador não confere.");
    return {};
}

bool ValidaDocumento(TipoDocumento tipo, const QString& documento, QWidget* pai)
{
    // An empty reason means valid, so a new document type needs its own case below or every
    // document of that type is accepted.
    QString motivo;
    switch (tipo) {
    case TipoDocumento::GTIN: motivo = MotivoGtinInvalido(documento); break;
    }
    if (motivo.isEmpty()) return true;
    Mensagem::atencao(motivo, pai);
    return false;
}
