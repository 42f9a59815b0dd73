/*
 * Copies a row of Configuracao into global variables by way of one table, valores(), which pairs a
 * column name with the function that converts and stores its value. Loading at login, refreshing
 * after a save, listing the columns and clearing all walk that table, so a new value needs its
 * global and one entry there. Loading and refreshing first run confereColunas(), which throws
 * before a global has changed. Entries marked aposGravacao take part in the refresh; the others
 * keep what the login read. Loading and clearing end with AtualizaConfiguracaoRede(), once the
 * values are in place.
 */
#include "core/ConfiguracaoSnapshot.h"

#include "core/Cifra.h"
#include "core/Rede.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"
#include "platform/Moeda.h"

#include <QSqlRecord>
#include <functional>
#include <vector>

// The width is part of the type, so each definition must repeat the one in the header or it does
// not compile. The texto() template picks the width up from the variable.
TextoLimitado<50> gFlagEmpresa;
double gDsPorcDesconto = 0;
TextoLimitado<1> gDsBloqEstqNegativo;
double gNrLimiteCredito = 0;
TextoLimitado<2> gDsUf;
TextoLimitado<1> gTpEmpresa;
TextoLimitado<1> gMostraPedido;
TextoLimitado<1> gDescontoOs;
int gCasasPreco = 0;
int gCasasQtd = 0;
double gBsCalcIcmsSubst = 0;
TextoLimitado<40> gNmEmpresa;
TextoLimitado<1> gCampo_8;
TextoLimitado<1> gCampo_10;
TextoLimitado<1> gCampo_11;
TextoLimitado<20> gDsCGC;
TextoLimitado<1> gCampo_38;
TextoLimitado<1> gCampo_15;
QString gUsuarioProxy;
QString gSenhaProxy;
TextoLimitado<1> gCampo_41;
TextoLimitado<1> gCampo_46;
TextoLimitado<1> gCampo_27;
TextoLimitado<1> gCampo_34;
bool gControleBancario = false;
bool gUsaVeskDelivery = false;
// A fraction, not a percentage: a stored 7.50 is held as 0.075.
double gAliquotaSimples = 0;
QByteArray gLogoMarca;
bool gCampo_52 = false;
bool gCampo_53 = false;
TextoLimitado<2> gCampo_55;
bool gInformarRemarcacao = false;
int gQtdCopiaDelivery = 0;
int gCdServico = 0;
bool gCobrarServico = false;
bool gUsaComanda = false;
bool gPerguntarImprimirPedido = false;
bool gImprimirPedido = false;
bool gCarregarUltimoPedidoDelivery = false;
bool gAgendaEntregaDelivery = false;
bool gLimitarDescontoFornecedor = false;
int gCampo_6 = 0;
bool gSyncProdutoNuvem = false;
QString gNmBancoNuvem;
QString gDsIPMaquinaVirtual;
TextoLimitado<1> gCampo_31;
double gAliqIcmsSimples = 0;
bool gHabilitaLoteValidade = false;
// Has no entry in valores(), so neither a login nor a refresh touches it; within this code only
// LimpaConfiguracaoSnapshot() writes it.
double gVersaoSistema = 0;

bool gBloqueiaPrevenda = false;
int gDsDiasAtrazo = 0;
TextoLimitado<1> gDsBloqAtrazo;
TextoLimitado<1> gDsBloqLimite;
TextoLimitado<1> gDsChequeDev;
TextoLimitado<1> gDsImprimePedido;
double gNrJurosDia = 0;
TextoLimitado<1> gDsEscolheProduto;
// The comma is appended before the assignment, so it counts towards the 30 characters.
TextoLimitado<30> gDsCidade;
TextoLimitado<9> gDsAIDF;
TextoLimitado<1> gDsMudaPreco;
// Fed by the same column as gCodigoMunicipio, which has no width limit; this one has room for five
// characters.
TextoLimitado<5> gCodigo_Municipio;
double gAliqIss = 0;
TextoLimitado<1> gAltCliente;
int gCampo_12 = 0;
TextoLimitado<60> gDsRazaoSocial;
TextoLimitado<15> gDsNumero;
TextoLimitado<100> gDsLogradouro;
TextoLimitado<20> gIESubsTributaria;
TextoLimitado<100> gDsComplemto;
TextoLimitado<100> gDsBairro;
TextoLimitado<10> gDsCEP;
TextoLimitado<10> gIEMunicipal;
TextoLimitado<20> gDstelefone;
TextoLimitado<20> gDsInscricao;
TextoLimitado<255> gCertificado;
TextoLimitado<1> gCampo_13;
TextoLimitado<1> gImpNota;
TextoLimitado<1> gCampo_14;
TextoLimitado<1> gCampo_16;
int gCampo_17 = 0;
// Starts at 0 and is 0 for an empty column too; the 1 given in valores() applies only to a text
// that is no number.
int gCampo_43 = 0;
QString gCampo_21;
QString gCodigoMunicipio;
QString gCodigoUF;
QString gWebServiceNFe;
TextoLimitado<50> gEndServer;
TextoLimitado<50> gDsSenhaEmail;
TextoLimitado<100> gDsEnviaEmail;
QString gDsEmail;
TextoLimitado<2> gNrSegundos;
QString gCampo_44;
TextoLimitado<1> gCampo_33;
TextoLimitado<1> gCampo_35;
TextoLimitado<1> gCampo_45;
TextoLimitado<1> gCampo_24;
TextoLimitado<1> gCampo_51;
TextoLimitado<1> gCampo_49;
TextoLimitado<1> gCampo_50;
TextoLimitado<1> gCampo_56;
QString gCampo_47;
TextoLimitado<4> gDsCFOPPadraoEstado;
TextoLimitado<4> gDsCFOPPadraoFora;
bool gCampo_54 = false;
QString gProxy;
QString gIpFTP;
QString gDsUsuarioFTP;
QString gDsSenhaFTP;

namespace {

// One snapshot value: the column it comes from and how it is taken in.
// Values fed by the same column each get their own entry.
struct Valor {
    // QSqlRecord finds names without regard to case, so the mixed spellings in valores(), such as
    // "campo_27" and "CAMPO_24", still match.
    QString coluna;
    // Must cope with a null QVariant, which is what it receives when the table has no row and when
    // the snapshot is cleared.
    std::function<void(const QVariant&)> aplica;
    bool aposGravacao = false;  // refreshed after a configuration save too
};

// A value the configuration window refreshes after its save.
Valor gravado(Valor v)
{
    // Works on its own copy, so it can wrap the result of any helper below or an entry written out
    // by hand.
    v.aposGravacao = true;
    return v;
}

QString textoDe(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// A whole number; an empty value is 0, a text that is no number gives
// `seNaoNumero`.
int inteiroDe(const QVariant& v, int seNaoNumero = 0)
{
    // Null and blank give 0 before seNaoNumero is considered; that value is for text that is
    // present but not numeric.
    if (v.isNull()) return 0;
    const QString t = v.toString().trimmed();
    if (t.isEmpty()) return 0;
    bool ok = false;
    const int n = t.toInt(&ok);
    if (ok) return n;
    const double d = t.toDouble(&ok);
    return ok ? int(d) : seNaoNumero;
}

// A password that no longer deciphers (a damaged row) leaves the photo
// upload without one instead of keeping every user from logging in.
QString decifraSenhaFTP(const QString& cifrada)
{
    try {
        // An empty column gives an empty password without an exception. An Erro raised while the
        // installation's secrets are being fetched ends in the same catch, so it does not stop the
        // load either.
        return CifraTexto(QStringLiteral("D"), cifrada);
    } catch (const Erro&) {
        return {};
    }
}

// No rounding, unlike real2De(). Text that is no number gives 0, and that includes one with a
// decimal comma such as "12,5".
double realDe(const QVariant& v) { return v.isNull() ? 0.0 : v.toString().trimmed().toDouble(); }

// Rounded to two decimals the way the value was always shown ("0.00"):
// half away from zero on the decimal value, not on the binary one.
double real2De(const QVariant& v) { return Moeda::deVariant(v).arredondado(2).paraDouble(); }

template <int N>
Valor texto(TextoLimitado<N>& g, const char* coluna)
{
    // Capturing the reference parameter binds to the global it refers to, so the function stays
    // valid after this helper returns. The globals live as long as the program, as the table does.
    return {QString::fromLatin1(coluna), [&g](const QVariant& v) { g = textoDe(v); }};
}
Valor texto(QString& g, const char* coluna)
{
    return {QString::fromLatin1(coluna), [&g](const QVariant& v) { g = textoDe(v); }};
}
Valor real(double& g, const char* coluna)
{
    return {QString::fromLatin1(coluna), [&g](const QVariant& v) { g = realDe(v); }};
}
Valor real2(double& g, const char* coluna)
{
    return {QString::fromLatin1(coluna), [&g](const QVariant& v) { g = real2De(v); }};
}
Valor inteiro(int& g, const char* coluna, int seNaoNumero = 0)
{
    // seNaoNumero is captured by value because the parameter is gone when the function runs; g
    // refers to a global and is captured by reference.
    return {QString::fromLatin1(coluna), [&g, seNaoNumero](const QVariant& v) { g = inteiroDe(v, seNaoNumero); }};
}
Valor booleano(bool& g, const char* coluna)
{
    return {QString::fromLatin1(coluna), [&g](const QVariant& v) { g = Consulta::bitDe(v); }};
}
// The three SPED switches are true only for an upper-case "S".
Valor igualS(bool& g, const char* coluna)
{
    return {QString::fromLatin1(coluna), [&g](const QVariant& v) { g = textoDe(v) == u"S"; }};
}

const std::vector<Valor>& valores()
{
    // Built once, on the first call, and applied from top to bottom. A column may appear in
    // several entries: Codigo_Municipio feeds a short text, a full text and the state code.
    // AliquotaSimples is computed by the login's query and not by the refresh's, so marking that
    // entry with gravado() would require the refresh to supply it as well.
    static const std::vector<Valor> v = {
        gravado(texto(gFlagEmpresa, "Campo_19")),
        gravado(real(gDsPorcDesconto, "dsPorcDesconto")),
        gravado(texto(gDsBloqEstqNegativo, "dsBloqEstqNegativo")),
        gravado(real(gNrLimiteCredito, "nrLimiteCredito")),
        gravado(texto(gDsUf, "dsUf")),
        gravado(texto(gTpEmpresa, "tpEmpresa")),
        gravado(texto(gMostraPedido, "MostraPedido")),
        gravado(texto(gDescontoOs, "DescontoOs")),
        gravado(inteiro(gCasasPreco, "CasasPreco")),
        gravado(inteiro(gCasasQtd, "CasasQtd")),
        gravado(real2(gBsCalcIcmsSubst, "BsCalcIcmsSubst")),
        gravado(texto(gNmEmpresa, "nmEmpresa")),
        gravado(texto(gCampo_8, "Campo_8")),
        gravado(texto(gCampo_10, "Campo_10")),
        gravado(texto(gCampo_11, "Campo_11")),
        texto(gDsCGC, "dsCGC"),
        texto(gCampo_38, "Campo_38"),
        gravado(texto(gCampo_15, "Campo_15")),
        texto(gUsuarioProxy, "USUARIOPROXY"),
        texto(gSenhaProxy, "SENHAPROXY"),
        gravado(texto(gCampo_41, "Campo_41")),
        gravado(texto(gCampo_46, "Campo_46")),
        texto(gCampo_27, "campo_27"),
        gravado(texto(gCampo_34, "Campo_34")),
        booleano(gControleBancario, "ControleBancario"),
        booleano(gUsaVeskDelivery, "UsaVeskDelivery"),
        {QStringLiteral("AliquotaSimples"), [](const QVariant& v) { gAliquotaSimples = real2De(v) / 100.0; }},
        {QStringLiteral("LogoMarca"), [](const QVariant& v) { gLogoMarca = v.isNull() ? QByteArray() : v.toByteArray(); }},
        igualS(gCampo_52, "campo_52"),
        igualS(gCampo_53, "campo_53"),
        gravado(texto(gCampo_55, "campo_55")),
        booleano(gInformarRemarcacao, "informarRemarcacao"),
        inteiro(gQtdCopiaDelivery, "qtdCopiaDelivery"),
        inteiro(gCdServico, "cdServico"),
        booleano(gCobrarServico, "CobrarServico"),
        booleano(gUsaComanda, "UsaComanda"),
        booleano(gPerguntarImprimirPedido, "perguntarImprimirPedido"),
        booleano(gImprimirPedido, "imprimirPedido"),
        booleano(gCarregarUltimoPedidoDelivery, "CarregarUltimoPedidoDelivery"),
        booleano(gAgendaEntregaDelivery, "AgendaEntregaDelivery"),
        booleano(gLimitarDescontoFornecedor, "LimitarDescontoFornecedor"),
        inteiro(gCampo_6, "Campo_6"),
        booleano(gSyncProdutoNuvem, "SyncProdutoNuvem"),
        texto(gNmBancoNuvem, "nmBancoNuvem"),
        texto(gDsIPMaquinaVirtual, "dsIPMaquinaVirtual"),
        gravado(texto(gCampo_31, "Campo_31")),
        gravado(real(gAliqIcmsSimples, "aliqIcmsSimples")),
        booleano(gHabilitaLoteValidade, "HabilitaLoteValidade"),

        booleano(gBloqueiaPrevenda, "BloqueiaPrevenda"),
        gravado(inteiro(gDsDiasAtrazo, "dsDiasAtrazo")),
        gravado(texto(gDsBloqAtrazo, "dsBloqAtrazo")),
        gravado(texto(gDsBloqLimite, "dsBloqLimite")),
        gravado(texto(gDsChequeDev, "dsChequeDev")),
        gravado(texto(gDsImprimePedido, "dsImprimePedido")),
        gravado(real(gNrJurosDia, "nrJurosDia")),
        gravado(texto(gDsEscolheProduto, "dsEscolheProduto")),
        gravado({QStringLiteral("dsCidade"), [](const QVariant& v) { gDsCidade = textoDe(v) + u','; }}),
        gravado(texto(gDsAIDF, "dsAIDF")),
        gravado(texto(gDsMudaPreco, "dsMudaPreco")),
        gravado(texto(gCodigo_Municipio, "Codigo_Municipio")),
        gravado(real2(gAliqIss, "AliqIss")),
        gravado(texto(gAltCliente, "AltCliente")),
        gravado(inteiro(gCampo_12, "Campo_12")),
        texto(gDsRazaoSocial, "dsRazaoSocial"),
        texto(gDsNumero, "dsNumero"),
        texto(gDsLogradouro, "dsLogradouro"),
        texto(gIESubsTributaria, "IESubsTributaria"),
        texto(gDsComplemto, "dsComplemto"),
        texto(gDsBairro, "dsBairro"),
        texto(gDsCEP, "dsCEP"),
        texto(gIEMunicipal, "IEMunicipal"),
        texto(gDstelefone, "dstelefone"),
        texto(gDsInscricao, "dsInscricao"),
        texto(gCertificado, "Certificado"),
        gravado(texto(gCampo_13, "Campo_13")),
        gravado(texto(gImpNota, "ImpNota")),
        gravado(texto(gCampo_14, "Campo_14")),
        gravado(texto(gCampo_16, "Campo_16")),
        gravado(inteiro(gCampo_17, "Campo_17")),
        inteiro(gCampo_43, "Campo_43", 1),
        gravado(texto(gCampo_21, "Campo_21")),
        texto(gCodigoMunicipio, "Codigo_Municipio"),
        {QStringLiteral("Codigo_Municipio"),
         [](const QVariant& v) {
             // Both values are set in one entry because the second depends on the first: "3550308"
             // gives the code "35", and RetornaWS() turns that into "SP".
             gCodigoUF = textoDe(v).left(2);
             gWebServiceNFe = RetornaWS(gCodigoUF);
         }},
        texto(gEndServer, "endServer"),
        texto(gDsSenhaEmail, "dsSenhaEmail"),
        texto(gDsEnviaEmail, "dsEnviaEmail"),
        texto(gDsEmail, "dsEmail"),
        texto(gNrSegundos, "nrSegundos"),
        gravado(texto(gCampo_44, "Campo_44")),
        texto(gCampo_33, "campo_33"),
        texto(gCampo_35, "Campo_35"),
        texto(gCampo_45, "campo_45"),
        texto(gCampo_24, "CAMPO_24"),
        texto(gCampo_51, "Campo_51"),
        gravado(texto(gCampo_49, "Campo_49")),
        gravado(texto(gCampo_50, "Campo_50")),
        gravado(texto(gCampo_56, "Campo_56")),
        texto(gCampo_47, "Campo_47"),
        texto(gDsCFOPPadraoEstado, "dsCFOPPadraoEstado"),
        texto(gDsCFOPPadraoFora, "dsCFOPPadraoFora"),
        igualS(gCampo_54, "campo_54"),
        texto(gProxy, "PROXY"),
        texto(gIpFTP, "IpFTP"),
        texto(gDsUsuarioFTP, "DsUsuarioFTP"),
        // stored enciphered; held here in the clear for the photo upload
        {QStringLiteral("DsSenhaFTP"), [](const QVariant& v) { gDsSenhaFTP = decifraSenhaFTP(textoDe(v)); }},
    };
    return v;
}

}  // namespace

void CarregaConfiguracaoSnapshot(const QSqlDatabase& db)
{
    Consulta q(db);
    // Supplies the AliquotaSimples column that valores() asks for, with a null nrOutrosImpostos
    // read as 0, next to the table's own columns.
    q.sql(QStringLiteral("SELECT CAST(COALESCE(nrOutrosImpostos, 0) AS DECIMAL(8,2)) AS AliquotaSimples, * "
                         "FROM Configuracao"))
        .exec();
    // A shop without its row reads as an empty configuration, as it always has.
    const bool temLinha = q.next();
    // The record describes the columns even when no row came back. clearValues() sets the fields
    // to null but keeps their names, so the column check still passes and each value takes the
    // form its conversion gives to null.
    QSqlRecord r = q.qsql().record();
    if (!temLinha) r.clearValues();
    AplicaConfiguracaoSnapshot(r);
}

namespace {

// Every column the values read must be in the row before any value changes.
void confereColunas(const QSqlRecord& linha, bool soGravados)
{
    // Gathers the missing names first so that one message reports them together; the contains()
    // test lists a column shared by several entries once. With soGravados, columns used only at
    // login are not demanded.
    QStringList faltando;
    for (const Valor& v : valores())
        if ((!soGravados || v.aposGravacao) && linha.indexOf(v.coluna) < 0 && !faltando.contains(v.coluna))
            faltando << v.coluna;
    if (!faltando.isEmpty())
        throw ErroBanco(QStringLiteral("Coluna(s) não encontrada(s) na tabela Configuracao: %1.")
                            .arg(faltando.join(QStringLiteral(", "))));
}

}  // namespace

void AplicaConfiguracaoSnapshot(const QSqlRecord& linha)
{
    // Must stay ahead of the loop: a column found missing halfway through would leave new and old
    // values mixed.
    confereColunas(linha, false);
    for (const Valor& v : valores()) v.aplica(linha.value(v.coluna));
    // Comes after the loop so that it runs with the new values already in the globals.
    AtualizaConfiguracaoRede();
}

void AtualizaConfiguracaoSnapshot(const QSqlDatabase& db)
{
    Consulta q(db);
    // The order makes the choice of row repeatable when the table holds more than one. The row
    // limit is written by the dialect because databases differ in its syntax.
    q.sql(QStringLiteral("SELECT * FROM Configuracao ORDER BY cdConfiguracao") + q.dialeto().limite(1)).exec();
    // without the row the refreshed values become empty texts and zeros
    const bool temLinha = q.next();
    // As at login, a missing row becomes a record of nulls that still carries the column names.
    QSqlRecord linha = q.qsql().record();
    if (!temLinha) linha.clearValues();
    // Checks only the marked columns. LogoMarca is not among them; if it were absent, value()
    // would give a null and the logo in memory would stay.
    confereColunas(linha, true);
    // The logo's own entry is left unmarked because applying it would empty gLogoMarca when the
    // row has no picture; it is handled separately after this loop.
    for (const Valor& v : valores())
        if (v.aposGravacao) v.aplica(linha.value(v.coluna));
    // a row without a picture leaves the logo of the login in the reports
    if (const QVariant logo = linha.value(QStringLiteral("LogoMarca")); !logo.isNull() && !logo.toByteArray().isEmpty())
        gLogoMarca = logo.toByteArray();
}

// Names come in table order, each once, so Codigo_Municipio appears a single time despite its
// three entries. AliquotaSimples is listed too, although the login's query computes it: a caller
// building a row for AplicaConfiguracaoSnapshot() has to provide it.
QStringList ColunasConfiguracaoSnapshot()
{
    QStringList out;
    for (const Valor& v : valores())
        if (!out.contains(v.coluna)) out << v.coluna;
    return out;
}

void LimpaConfiguracaoSnapshot()
{
    // Sends a null through the same conversions as a login, so numbers become 0 and the logo
    // becomes empty. The city would be left as a lone ",", which is why it is cleared afterwards.
    for (const Valor& v : valores()) v.aplica(QVariant());
    // the empty forms that the conversions above give from nothing are not
    // all empty: bring the two composed texts back to their starting values
    gDsCidade.clear();
    gDsSenhaFTP.clear();
    // Reset by hand because the loop does not reach it. A later login does not bring it back; it
    // has to be set again.
    gVersaoSistema = 0;
    // Run last, as after a load, so that it works from the cleared values.
    AtualizaConfiguracaoRede();
}

QString RetornaWS(const QString& uf)
{
    bool ok = false;
    // Compared as a number, so surrounding blanks and leading zeros do not matter. An empty text
    // fails the conversion and gives an empty result, as happens when Codigo_Municipio is empty.
    const int codigo = uf.trimmed().toInt(&ok);
    if (!ok) return {};
    switch (codigo) {
    // These states share one service, as do those of the "SVAN" case; the remaining cases name a
    // service for a single state. For example, "33" gives "SVRS", while "99" reaches the default
    // and gives an empty text.
    case 11: case 12: case 14: case 16: case 17: case 25: case 27: case 28: case 33: case 42: case 53:
        return QStringLiteral("SVRS");
    case 13: return QStringLiteral("AM");
    case 15: case 21: case 22: case 24: case 32: return QStringLiteral("SVAN");
    case 23: return QStringLiteral("CE");
    case 26: return QStringLiteral("PE");
    case 29: return QStringLiteral("BA");
    case 31: return QStringLiteral("MG");
    case 35: return QStringLiteral("SP");
    case 41: return QStringLiteral("PR");
    case 43: return QStringLiteral("RS");
    case 50: return QStringLiteral("MS");
    case 51: return QStringLiteral("MT");
    case 52: return QStringLiteral("GO");
    default: return {};
    }
}
