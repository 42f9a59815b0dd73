/*
 * Checks the static lookups of TCartao that turn a terminal's brand code or a brand name into
 * something else: a network name, a two-digit fiscal code, or the list of person names accepted
 * for a network. The code lookup is compared with a second table kept here as text, which
 * codigosTranscritos parses into a hash from code to name. The remaining tests use small case
 * tables that concentrate on near misses, unknown values and empty input.
 */
#include "payment/Cartao.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The terminals' brand table, transcribed on its own as "NAME: code, code".
const char* const tabelaBandeirasTranscrita =
        "CIELO: 00001, 10002, 20002\n"
        "TICKET: 10001, 10024, 10025, 10026, 10027, 10054\n"
        "MAESTRO: 20001\n"
        "MASTERCARD: 00002\n"
        "DINERS: 00003\n"
        "SODEXO: 10003, 10028, 10029, 10030, 10031, 10032, 10033\n"
        "CABAL: 20003, 10012, 20012, 00030\n"
        "AMEX: 00004\n"
        "NUTRICASH: 10004, 10053\n"
        "SOLO: 00005\n"
        "GREENCARD: 10005\n"
        "SIDECARD: 00006\n"
        "PLANVALE: 10006, 10051, 10071, 10072, 10073, 10074, 10075\n"
        "PRIVATE LABEL: 00007, 20007\n"
        "BANQUET: 10007\n"
        "REDESHOP: 00008\n"
        "VEROCHEQUE: 10008, 10090\n"
        "PAO DE AÇUCAR: 00009\n"
        "SAPORE: 10009\n"
        "FININVEST: 00010\n"
        "BNB CLUBE: 10010\n"
        "JCB: 00011\n"
        "VALECARD: 10011, 10055\n"
        "HIPERCARD: 00012, 20037\n"
        "AURA: 00013\n"
        "ELO: 10013, 20013, 00031, 00032, 10082\n"
        "LOSANGO: 00014\n"
        "SOROCRED: 00015, 10037, 20071\n"
        "GOODCARD: 10015, 00130, 20131, 10132, 10133, 10134, 10135\n"
        "POLICARD: 10016, 00033, 20034\n"
        "CARDSYSTEM: 10017\n"
        "BONUS CBA: 10018\n"
        "ALELO: 10019, 10021, 10022, 10023\n"
        "BANESECARD: 10020, 00035, 20036, 00091, 20092\n"
        "CETELEM: 00038\n"
        "VALEMULTI: 10039\n"
        "VALEFROTA: 10040\n"
        "SICREDI: 00041, 20042\n"
        "COOPERCRED: 00043, 10044, 10056, 20132, 10137, 10138\n"
        "A VISTA: 00045\n"
        "VALEFACIL: 10046\n"
        "VR: 10047, 10048, 10049, 10050, 10070, 10083\n"
        "BANRISUL: 10052, 00084, 20085\n"
        "CREDISYSTEM: 00057\n"
        "BAMPARA: 00058, 00059\n"
        "AMAZONCARD: 00060\n"
        "YAMADA: 00061\n"
        "GOIASCARD: 00062\n"
        "CREDPAR: 00063\n"
        "BOTICARIO: 00064\n"
        "ASCARD: 00065\n"
        "JETPAR: 00066\n"
        "MAXXCARD: 00067\n"
        "GARANTIDO: 00068\n"
        "AMAZON PRIME: 00069\n"
        "CREDZ: 00070\n"
        "CREDISHOP: 00071\n"
        "MAXXICARD: 20072, 20073, 20074, 20075\n"
        "LIBERCARD: 00073, 10077\n"
        "PEELA: 10076, 00078\n"
        "UP: 10079, 10080, 10081\n"
        "VERDECARD: 00086\n"
        "REFEISUL: 00087, 10088, 10089\n"
        "CALCARD: 00090\n"
        "TRICARD: 00093, 00094\n"
        "APOLO CARD: 00095\n"
        "GLOBAL COOPER: 00096\n"
        "PRA TI: 00097\n"
        "SUPERCARD: 00098\n"
        "QUALITA CARD: 00099, 10100\n"
        "TECBIZ: 00101\n"
        "TODO: 00102, 10103\n"
        "VECELL CARD: 00104\n"
        "MAXXVAN: 00105, 20106\n"
        "ACCENTIV: 00107\n"
        "ASPEB: 00108\n"
        "VALE EXPRESSS: 00109, 10110, 20111\n"
        "GOLDICARD: 10112\n"
        "FLEETCARD: 10113, 10152\n"
        "DAYCARD: 00114, 20115\n"
        "HUBPREPAID: 10116\n"
        "FLEXFROTA: 10117\n"
        "RVCARDS: 00118\n"
        "LEADER: 00119\n"
        "CONVENIO FACIL: 20120\n"
        "TELENET: 00121, 10122, 10123\n"
        "TICKETLOG: 00124, 10125, 20126\n"
        "SOFTNEX: 00127, 20128, 10129\n"
        "VELOE: 10136\n"
        "WIZEO: 10139\n"
        "PAGSIMPLES: 00131\n"
        "ICARDS: 00132\n"
        "FORTBRASIL: 00137\n"
        "VOXCRED: 00138\n"
        "BORBANET: 00140\n"
        "VEGASCARD: 00141, 20133, 10159\n"
        "BEN VISAVALE: 10140, 10141\n"
        "ABRAPETITE: 10142\n"
        "AVANCARD: 10143\n"
        "BIGCARD: 00142\n"
        "BIQ: 10144\n"
        "BONUSCRED: 00143, 10145\n"
        "BRASILCARD: 00144, 10146\n"
        "CONVENIOS CARD: 00145, 10147\n"
        "COOPERCARD: 00146, 10148\n"
        "CREDIALIMENTACAO: 10149\n"
        "DIAMANTECARD: 00147\n"
        "EUCARD: 10150\n"
        "FACECARD: 10151\n"
        "FORTCARD: 00148\n"
        "JETCARD: 00149\n"
        "LECARD: 10153\n"
        "NUTRICARD: 10154\n"
        "ONECARD: 00150\n"
        "PERSONALCARD: 00151\n"
        "SENFF: 10155\n"
        "SINDPLUS: 10156\n"
        "SYSTEMFARMA: 00152\n"
        "USECRED: 10157\n"
        "VALESOP: 10158\n"
        "VSCARD: 10160\n"
        "LIV: 00153, 20134\n"
        "ROTACARD: 10161\n";

// Turns the transcribed text into a hash from code to brand name. It reports with EXPECT, since
// gtest's ASSERT macros need a function returning void and this one returns the hash.
QHash<QString, QString> codigosTranscritos()
{
    QHash<QString, QString> porCodigo;
    // The text ends in a line break, so a plain split would yield an empty last line;
    // SkipEmptyParts drops it. The text is decoded as UTF-8 because one name has a Ç.
    for (const QString& linha : QString::fromUtf8(tabelaBandeirasTranscrita).split(u'\n', Qt::SkipEmptyParts)) {
        // The name is everything before the colon, inner spaces included, and the codes are
        // everything after it.
        const qsizetype doisPontos = linha.indexOf(u':');
        const QString nome = linha.left(doisPontos);
        for (const QString& codigo : linha.mid(doisPontos + 1).split(u',')) {
            // Splitting on the comma leaves the blank that follows it: "CODE: 1, 2" gives " 1" and
            // " 2", which would not match a bare code without the trim.
            const QString c = codigo.trimmed();
            // insert would silently replace the earlier name of a repeated code, so a duplicate
            // has to be caught before it.
            EXPECT_FALSE(porCodigo.contains(c)) << "code twice: " << c.toStdString();
            porCodigo.insert(c, nome);
        }
    }
    return porCodigo;
}

}  // namespace

// Looks up every transcribed code and compares names. A new code in the lookup has to be added to
// the text above, and both totals below adjusted with it; a code known to the lookup alone goes
// unnoticed here.
TEST(CartaoBandeiras, CadaCodigoDaSuaRede)
{
    const QHash<QString, QString> porCodigo = codigosTranscritos();
    // Pins the number of codes, so a line lost from the transcription fails instead of merely
    // testing less.
    EXPECT_EQ(porCodigo.size(), 216);
    const QList<QString> nomes = porCodigo.values();
    // values() repeats a name once per code; the set folds the repeats, leaving the number of
    // distinct names.
    EXPECT_EQ(QSet<QString>(nomes.begin(), nomes.end()).size(), 123);
    for (auto it = porCodigo.cbegin(); it != porCodigo.cend(); ++it)
        EXPECT_EQ(TCartao::buscarNomeRedePeloCodigoBandeira(it.key()), it.value()) << it.key().toStdString();
}

// A code is compared as whole text: 00071, 10071 and 20071 differ in the first digit alone and
// belong to three brands. A code that is unknown, empty or one digit short ("2002") yields an
// empty name, not the nearest match.
TEST(CartaoBandeiras, CodigosDeNomesParecidos)
{
    const struct {
        const char* codigo;
        const char* nome;
    } casos[] = {
        {"00000", ""}, {"99999", ""}, {"2002", ""}, {"", ""}, {"20002", "CIELO"},
        {"00071", "CREDISHOP"}, {"10071", "PLANVALE"}, {"20071", "SOROCRED"},
        {"00009", "PAO DE AÇUCAR"}, {"00109", "VALE EXPRESSS"},
    };
    // Codes are plain digits, so Latin-1 decoding does for them; the expected names need UTF-8 for
    // the accented letter.
    for (const auto& c : casos)
        EXPECT_EQ(TCartao::buscarNomeRedePeloCodigoBandeira(QString::fromLatin1(c.codigo)), QString::fromUtf8(c.nome))
            << c.codigo;
}

// The name is matched whole and without regard to case, as the lower-case rows show. A name that
// is merely the beginning of a known one can fall through to "99", the answer for anything
// unrecognised, the empty name included.
TEST(CartaoBandeiras, BandeiraFiscalDoNome)
{
    const struct {
        const char* nome;
        const char* tband;
    } casos[] = {
        {"visa", "01"}, {"VISANET", "01"}, {"USEREDE", "02"}, {"REDE", "02"}, {"AMERICAN EXPRESS", "03"},
        {"AMERICAN", "03"}, {"SOROCRED", "04"}, {"DINERSCLUB", "05"}, {"DINERS", "99"}, {"elo", "06"},
        {"HIPER", "07"}, {"AURA", "08"}, {"CABAL", "09"}, {"", "99"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TCartao::getTband(QString::fromLatin1(c.nome)), QString::fromLatin1(c.tband)) << c.nome;
}

// One state abbreviation requires the card group; another state and a null string do not.
TEST(CartaoBandeiras, GrupoCartaoSoNaBahia)
{
    EXPECT_TRUE(TCartao::isObrigadoGrupoCartao(QStringLiteral("BA")));
    EXPECT_FALSE(TCartao::isObrigadoGrupoCartao(QStringLiteral("SE")));
    EXPECT_FALSE(TCartao::isObrigadoGrupoCartao(QString()));
}

// Maps a network name to the person names that may stand for it. The comparison covers order and
// letter case, so {"A", "B"} and {"B", "A"} differ. The name asked for need not be in the answer,
// and an unknown name comes back as the single entry of its own list.
TEST(CartaoBandeiras, PessoasAceitasPorRede)
{
    const struct {
        const char* dado;
        QStringList pessoas;
    } casos[] = {
        {"VISA", {"CIELO", "VISANET"}},
        {"MASTERCARD", {"REDECARD", "REDE"}},
        {"HCARD", {"HIPERCARD"}},
        {"BCARD", {"BANESECARD", "BANESE"}},
        {"AMEX", {"AmericanExpress"}},
        {"DINERS", {"DINERSCLUB"}},
        {"SODEXO ALI", {"SODEXO"}},
        {"GETNET", {"GETNET"}},
        {"XPTO", {"XPTO"}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TCartao::pessoasAceitasParaRede(QString::fromLatin1(c.dado)), c.pessoas) << c.dado;
}
