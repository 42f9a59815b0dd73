/*
 * Answers card name questions from tables built into the program, without touching the database. A
 * terminal's brand code leads to a network name, a network name to the card persons' names that
 * may be registered for it, and a card name to its fiscal brand code. Code "00002", for example,
 * is MASTERCARD, which stands for the persons REDECARD and REDE and has fiscal code "02". The
 * three tables are independent, so a name added to one is not thereby known to the others.
 */
#include "payment/Cartao.h"

#include <QHash>
#include <QStringList>

namespace {

// Codes are parted by exactly one blank. A doubled blank would yield an empty code in the map, and
// an empty answer from the terminal would then find a network.
struct RedeDaBandeira {
    const char* nome;
    const char* codigos;  // the terminal's five-digit brand codes, blank-separated
};

// The brand codes a card terminal reports, by network name. Names are kept
// exactly as the terminals' documentation spells them.
const RedeDaBandeira redesDasBandeiras[] = {
    {"CIELO", "00001 10002 20002"},
    {"TICKET", "10001 10024 10025 10026 10027 10054"},
    {"MAESTRO", "20001"},
    {"MASTERCARD", "00002"},
    {"DINERS", "00003"},
    {"SODEXO", "10003 10028 10029 10030 10031 10032 10033"},
    {"CABAL", "20003 10012 20012 00030"},
    {"AMEX", "00004"},
    {"NUTRICASH", "10004 10053"},
    {"SOLO", "00005"},
    {"GREENCARD", "10005"},
    {"SIDECARD", "00006"},
    {"PLANVALE", "10006 10051 10071 10072 10073 10074 10075"},
    {"PRIVATE LABEL", "00007 20007"},
    {"BANQUET", "10007"},
    {"REDESHOP", "00008"},
    {"VEROCHEQUE", "10008 10090"},
    {"PAO DE AÇUCAR", "00009"},
    {"SAPORE", "10009"},
    {"FININVEST", "00010"},
    {"BNB CLUBE", "10010"},
    {"JCB", "00011"},
    {"VALECARD", "10011 10055"},
    {"HIPERCARD", "00012 20037"},
    {"AURA", "00013"},
    {"ELO", "10013 20013 00031 00032 10082"},
    {"LOSANGO", "00014"},
    {"SOROCRED", "00015 10037 20071"},
    {"GOODCARD", "10015 00130 20131 10132 10133 10134 10135"},
    {"POLICARD", "10016 00033 20034"},
    {"CARDSYSTEM", "10017"},
    {"BONUS CBA", "10018"},
    {"ALELO", "10019 10021 10022 10023"},
    {"BANESECARD", "10020 00035 20036 00091 20092"},
    {"CETELEM", "00038"},
    {"VALEMULTI", "10039"},
    {"VALEFROTA", "10040"},
    {"SICREDI", "00041 20042"},
    {"COOPERCRED", "00043 10044 10056 20132 10137 10138"},
    {"A VISTA", "00045"},
    {"VALEFACIL", "10046"},
    {"VR", "10047 10048 10049 10050 10070 10083"},
    {"BANRISUL", "10052 00084 20085"},
    {"CREDISYSTEM", "00057"},
    {"BAMPARA", "00058 00059"},
    {"AMAZONCARD", "00060"},
    {"YAMADA", "00061"},
    {"GOIASCARD", "00062"},
    {"CREDPAR", "00063"},
    {"BOTICARIO", "00064"},
    {"ASCARD", "00065"},
    {"JETPAR", "00066"},
    {"MAXXCARD", "00067"},
    {"GARANTIDO", "00068"},
    {"AMAZON PRIME", "00069"},
    {"CREDZ", "00070"},
    {"CREDISHOP", "00071"},
    {"MAXXICARD", "20072 20073 20074 20075"},
    {"LIBERCARD", "00073 10077"},
    {"PEELA", "10076 00078"},
    {"UP", "10079 10080 10081"},
    {"VERDECARD", "00086"},
    {"REFEISUL", "00087 10088 10089"},
    {"CALCARD", "00090"},
    {"TRICARD", "00093 00094"},
    {"APOLO CARD", "00095"},
    {"GLOBAL COOPER", "00096"},
    {"PRA TI", "00097"},
    {"SUPERCARD", "00098"},
    {"QUALITA CARD", "00099 10100"},
    {"TECBIZ", "00101"},
    {"TODO", "00102 10103"},
    {"VECELL CARD", "00104"},
    {"MAXXVAN", "00105 20106"},
    {"ACCENTIV", "00107"},
    {"ASPEB", "00108"},
    {"VALE EXPRESSS", "00109 10110 20111"},
    {"GOLDICARD", "10112"},
    {"FLEETCARD", "10113 10152"},
    {"DAYCARD", "00114 20115"},
    {"HUBPREPAID", "10116"},
    {"FLEXFROTA", "10117"},
    {"RVCARDS", "00118"},
    {"LEADER", "00119"},
    {"CONVENIO FACIL", "20120"},
    {"TELENET", "00121 10122 10123"},
    {"TICKETLOG", "00124 10125 20126"},
    {"SOFTNEX", "00127 20128 10129"},
    {"VELOE", "10136"},
    {"WIZEO", "10139"},
    {"PAGSIMPLES", "00131"},
    {"ICARDS", "00132"},
    {"FORTBRASIL", "00137"},
    {"VOXCRED", "00138"},
    {"BORBANET", "00140"},
    {"VEGASCARD", "00141 20133 10159"},
    {"BEN VISAVALE", "10140 10141"},
    {"ABRAPETITE", "10142"},
    {"AVANCARD", "10143"},
    {"BIGCARD", "00142"},
    {"BIQ", "10144"},
    {"BONUSCRED", "00143 10145"},
    {"BRASILCARD", "00144 10146"},
    {"CONVENIOS CARD", "00145 10147"},
    {"COOPERCARD", "00146 10148"},
    {"CREDIALIMENTACAO", "10149"},
    {"DIAMANTECARD", "00147"},
    {"EUCARD", "10150"},
    {"FACECARD", "10151"},
    {"FORTCARD", "00148"},
    {"JETCARD", "00149"},
    {"LECARD", "10153"},
    {"NUTRICARD", "10154"},
    {"ONECARD", "00150"},
    {"PERSONALCARD", "00151"},
    {"SENFF", "10155"},
    {"SINDPLUS", "10156"},
    {"SYSTEMFARMA", "00152"},
    {"USECRED", "10157"},
    {"VALESOP", "10158"},
    {"VSCARD", "10160"},
    {"LIV", "00153 20134"},
    {"ROTACARD", "10161"},
};

// The map is built at the first call and kept for the life of the program, so later lookups do not
// split the table again. If a code stood in two rows, the later row's name would win.
const QHash<QString, QString>& redePorCodigoBandeira()
{
    static const QHash<QString, QString> mapa = [] {
        QHash<QString, QString> m;
        for (const RedeDaBandeira& r : redesDasBandeiras) {
            // The names hold accented letters, as in "PAO DE AÇUCAR", and need UTF-8; the codes
            // are plain digits, for which Latin-1 is enough.
            const QString nome = QString::fromUtf8(r.nome);
            for (const QString& codigo : QString::fromLatin1(r.codigos).split(u' '))
                m.insert(codigo, nome);
        }
        return m;
    }();
    return mapa;
}

// Names must be in upper case here, because getTband raises the card's name before comparing it.
struct BandeiraFiscal {
    const char* nomes;  // blank-free names, '|'-separated
    const char* codigo;
};

// The card-brand codes of the electronic invoice's card group.
const BandeiraFiscal bandeirasFiscais[] = {
    {"CIELO|VISANET|VISA", "01"},
    {"REDE|REDECARD|MASTERCARD|USEREDE", "02"},
    {"AMERICAN EXPRESS|AMERICAN|AMEX", "03"},
    {"SOROCRED", "04"},
    {"DINERSCLUB", "05"},
    {"ELO", "06"},
    {"HIPERCARD|HIPER", "07"},
    {"AURA", "08"},
    {"CABAL", "09"},
};

// The left list is what a network may be called, the right list what its card person may be
// called. The two need not hold the same names: HCARD is accepted as a network but leads only to
// HIPERCARD.
struct PessoasDaRede {
    const char* nomesDados;  // '|'-separated
    const char* pessoas;     // the card persons' names these stand for, '|'-separated
};

const PessoasDaRede pessoasDasRedes[] = {
    {"CIELO|VISANET|VISA", "CIELO|VISANET"},
    {"HCARD|HIPER|HIPERCARD", "HIPERCARD"},
    {"REDE|REDECARD|MASTERCARD|USEREDE", "REDECARD|REDE"},
    {"BANESE|BANESECARD|BCARD", "BANESECARD|BANESE"},
    {"AMERICANEXPRESS|AMEX", "AmericanExpress"},
    {"DINERSCLUB|DINERS", "DINERSCLUB"},
    {"SODEXO|SODEXOALI|SODEXO ALI", "SODEXO"},
};

// Reading as Latin-1 suits these two tables because their names are plain ASCII; an accented name
// would need UTF-8, as in the brand table. The result has at least one element, even for an empty
// text.
QStringList listaDeNomes(const char* nomes)
{
    return QString::fromLatin1(nomes).split(u'|');
}

}  // namespace

// The code must match character for character, with its leading zeros: "00001" finds CIELO, "1"
// finds nothing and gives an empty name.
QString TCartao::buscarNomeRedePeloCodigoBandeira(const QString& codigoRetornado)
{
    return redePorCodigoBandeira().value(codigoRetornado);
}

QString TCartao::getTband(const QString& nomeCartao)
{
    const QString nome = nomeCartao.toUpper();
    // Whole names are compared, not parts of them: "Visa" becomes "VISA" and gives "01", while
    // "VISA ELECTRON" matches no row and gives "99". The first matching row decides.
    for (const BandeiraFiscal& b : bandeirasFiscais)
        if (listaDeNomes(b.nomes).contains(nome)) return QString::fromLatin1(b.codigo);
    return QStringLiteral("99");
}

bool TCartao::isObrigadoGrupoCartao(const QString& uf)
{
    // The comparison is exact, so "ba" or a text with blanks answers false.
    return uf == u"BA";
}

QStringList TCartao::pessoasAceitasParaRede(const QString& nomeRede)
{
    // Unlike getTband, this does not change the case, so nomeRede must arrive in upper case to
    // match a row.
    for (const PessoasDaRede& p : pessoasDasRedes)
        if (listaDeNomes(p.nomesDados).contains(nomeRede)) return listaDeNomes(p.pessoas);
    // A network outside the table stands for itself. The list is therefore never empty, which
    // getCodigoCartao relies on to have at least one condition after its WHERE.
    return {nomeRede};
}
