/*
 * Writes the remittance file for a bank and reads the bank's return file, both as fixed-width CNAB
 * records of 400 or 240 columns. Going out, geraRemessa picks the layout, and cnab400 or cnab240
 * fills one RegistroRemessa per line, which cleans and pads the values so that the record keeps
 * its width. Coming in, leRetorno tells the layout from the width of the first line and cuts the
 * fields out by position. Columns count from 1 when writing and from 0 when reading, so a change
 * of position has to be made in both.
 */
#include "platform/Boleto/Remessa.h"

#include "platform/Boleto/CodigoBarras.h"
#include "platform/Erros.h"

#include <QFile>
#include <QSaveFile>

namespace BoletoMotor {

namespace {

// Upper case, no accents, printable ASCII only.
QString textoRemessa(const QString& t)
{
    // Decomposing first splits an accented letter into its base and a mark, and the filter drops
    // the mark: "São João" gives SAO JOAO. A character without an ASCII base disappears and leaves
    // no blank, so the text may get shorter.
    QString r;
    for (QChar c : t.normalized(QString::NormalizationForm_D).toUpper())
        if (c.unicode() >= 32 && c.unicode() < 127) r += c;
    return r;
}

// The punctuation of a document or postal code goes: 12.345.678/0001-95 gives 12345678000195.
// isDigit also accepts digits of other scripts, hence the second test.
QString digitosRemessa(const QString& t)
{
    QString r;
    for (QChar c : t)
        if (c.isDigit() && c.unicode() < 128) r += c;
    return r;
}

// A fixed-width record, filled with blanks, whose fields are put at their
// 1-based positions: texts left-aligned and cut, numbers zero-padded on the
// left (their last digits kept when too long).
class RegistroRemessa {
public:
    explicit RegistroRemessa(int largura) : m_linha(largura, QLatin1Char(' ')) {}
    RegistroRemessa& texto(int pos, int tam, const QString& v)
    {
        // Cut after the conversion, so that tam counts the characters really written. Exactly tam
        // characters replace tam, which keeps the columns after them in place; pos − 1 + tam must
        // not go past the record's width.
        const QString a = textoRemessa(v).left(tam);
        m_linha.replace(pos - 1, tam, a + QString(tam - a.size(), QLatin1Char(' ')));
        return *this;
    }
    RegistroRemessa& numero(int pos, int tam, const QString& v)
    {
        // In 8 columns 1234-5 becomes 00012345, and in 4 columns 123456 becomes 3456. An empty
        // text fills the field with zeros, and a minus sign is lost like any other character that
        // isn't a digit.
        const QString d = digitosRemessa(v);
        m_linha.replace(pos - 1, tam, d.size() >= tam ? d.right(tam) : QString(tam - d.size(), QLatin1Char('0')) + d);
        return *this;
    }
    RegistroRemessa& numero(int pos, int tam, qint64 v) { return numero(pos, tam, QString::number(v)); }
    // Written without a decimal separator: decimos() of 12345600 gives 123456, in 13 columns
    // 0000000123456. leRetorno multiplies by 100 to get back.
    RegistroRemessa& valor(int pos, int tam, Moeda v) { return numero(pos, tam, v.arredondado(2).decimos() / 100); }
    // An invalid date is passed as an empty text and comes out as zeros, not blanks.
    RegistroRemessa& data6(int pos, const QDate& d) { return numero(pos, 6, d.isValid() ? d.toString(u"ddMMyy") : QString()); }
    RegistroRemessa& data8(int pos, const QDate& d) { return numero(pos, 8, d.isValid() ? d.toString(u"ddMMyyyy") : QString()); }
    const QString& linha() const { return m_linha; }

private:
    QString m_linha;
};

// Gives 1 for a person and 2 for a company, padded with zeros: 02 for a company in two columns.
QString tipoInscricao(bool juridica, int largura) { return QString(largura - 1, QLatin1Char('0')) + (juridica ? u'2' : u'1'); }
// Case and outer blanks don't matter; any kind other than DM is sent as 99.
QString especieRemessa(const QString& e) { return e.trimmed().toUpper() == u"DM" ? QStringLiteral("02") : QStringLiteral("99"); }
// From 10/05 to 15/05 is 5. A missing date, or one not after the first, gives 0, which cnab240
// takes as no term set.
int diasApos(const QDate& de, const QDate& ate) { return de.isValid() && ate.isValid() && ate > de ? int(de.daysTo(ate)) : 0; }
QString enderecoSacado(const Sacado& s) { return s.numero.isEmpty() ? s.logradouro : s.logradouro + QStringLiteral(", ") + s.numero; }

// One header, one record per title and one trailer. Columns no call fills stay blank.
QStringList cnab400(const Lote& l, int sequencial, const QDateTime& geracao)
{
    QStringList r;
    // The number comes from the size of the list, so a record must be numbered just before it is
    // appended: the header gets 1, the first title 2, and with three titles the trailer gets 5.
    const auto seq = [&r](RegistroRemessa& reg) { return reg.numero(395, 6, r.size() + 1).linha(); };
    RegistroRemessa h(400);
    h.texto(1, 1, "0").texto(2, 1, "1").texto(3, 7, "REMESSA").texto(10, 2, "01").texto(12, 15, "COBRANCA")
        .numero(27, 20, l.cedente.codigo).texto(47, 30, l.cedente.nome).numero(77, 3, l.banco.numero)
        .texto(80, 15, l.banco.nome).data6(95, geracao.date()).numero(111, 7, sequencial);
    r << seq(h);
    for (const Titulo& t : l.titulos) {
        // The last character goes alone into column 67 and the rest into 56 to 66. It must not be
        // empty, since chopped(1) needs a character to remove.
        const QString nn = nossoNumeroFormatado(LayoutArquivo::Cnab400, t.nossoNumero);
        RegistroRemessa d(400);
        d.texto(1, 1, "1").numero(2, 2, tipoInscricao(l.cedente.pessoaJuridica, 2)).numero(4, 14, l.cedente.cnpjCpf)
            .numero(18, 4, l.cedente.agencia).numero(22, 8, l.cedente.conta).texto(30, 1, l.cedente.contaDigito)
            .texto(31, 25, t.seuNumero).numero(56, 11, nn.chopped(1)).numero(67, 1, nn.right(1))
            .numero(68, 2, t.carteira).numero(70, 2, int(t.ocorrencia)).texto(72, 10, t.numeroDocumento)
            .data6(82, t.vencimento).valor(88, 13, t.valor).numero(101, 3, l.banco.numero)
            .numero(104, 2, especieRemessa(t.especie)).texto(106, 1, t.aceite ? "A" : "N").data6(107, t.dataDocumento)
            .numero(113, 2, t.instrucao1).valor(115, 13, t.moraJuros)
            .data6(128, t.descontoValorFixo ? t.dataDesconto : QDate()).valor(134, 13, t.desconto)
            .valor(147, 13, t.abatimento).numero(160, 2, tipoInscricao(!t.sacado.pessoaFisica, 2))
            .numero(162, 14, t.sacado.cnpjCpf).texto(176, 40, t.sacado.nome).texto(216, 40, enderecoSacado(t.sacado))
            .texto(256, 12, t.sacado.bairro).numero(268, 8, t.sacado.cep).texto(276, 15, t.sacado.cidade)
            .texto(291, 2, t.sacado.uf).data6(293, t.dataProtesto).data6(299, t.dataBaixa)
            .valor(305, 4, t.percentualMulta);
        r << seq(d);
    }
    RegistroRemessa tr(400);
    tr.texto(1, 1, "9");
    r << seq(tr);
    return r;
}

// File header, batch header, records P and Q for each title, batch trailer, file trailer. Column 8
// tells them apart (0, 1, 3, 5, 9), and columns 4 to 7 hold the batch: 0 and 9999 for the file's
// own records, 1 for the rest.
QStringList cnab240(const Lote& l, int sequencial, const QDateTime& geracao)
{
    const Cedente& c = l.cedente;
    const int banco = l.banco.numero;
    QStringList r;
    RegistroRemessa ha(240);
    // A bank without a file version of its own gets 103; the batch header below does the same with
    // 60.
    ha.numero(1, 3, banco).numero(4, 4, 0).numero(8, 1, 0).numero(18, 1, c.pessoaJuridica ? 2 : 1)
        .numero(19, 14, c.cnpjCpf).texto(33, 20, c.convenio).numero(53, 5, c.agencia).texto(58, 1, c.agenciaDigito)
        .numero(59, 12, c.conta).texto(71, 1, c.contaDigito).texto(73, 30, c.nome).texto(103, 30, l.banco.nome)
        .numero(143, 1, 1).data8(144, geracao.date()).numero(152, 6, geracao.time().toString(u"HHmmss"))
        .numero(158, 6, sequencial).numero(164, 3, l.banco.versaoArquivo > 0 ? l.banco.versaoArquivo : 103)
        .numero(167, 5, 0);
    r << ha.linha();
    RegistroRemessa hl(240);
    hl.numero(1, 3, banco).numero(4, 4, 1).numero(8, 1, 1).texto(9, 1, "R").numero(10, 2, 1).numero(12, 2, 0)
        .numero(14, 3, l.banco.versaoLote > 0 ? l.banco.versaoLote : 60).numero(18, 1, c.pessoaJuridica ? 2 : 1)
        .numero(19, 15, c.cnpjCpf).texto(34, 20, c.convenio).numero(54, 5, c.agencia).texto(59, 1, c.agenciaDigito)
        .numero(60, 12, c.conta).texto(72, 1, c.contaDigito).texto(74, 30, c.nome).numero(184, 8, sequencial)
        .data8(192, geracao.date()).numero(200, 8, 0);
    r << hl.linha();
    // Counts the detail records across the whole batch and doesn't restart per title: the first
    // title has P as 1 and Q as 2, the second 3 and 4.
    int noLote = 0;
    for (const Titulo& t : l.titulos) {
        // This layout takes protest and write-off as days after the due date, where cnab400 writes
        // the dates.
        const int protesto = diasApos(t.vencimento, t.dataProtesto);
        const int baixa = diasApos(t.vencimento, t.dataBaixa);
        RegistroRemessa p(240);
        // Several fields are a code followed by its value, and the two must agree. Due on 10/05
        // with protest on 15/05, columns 221 to 223 read 105; without protest they read 300. Zero
        // interest likewise changes the code in column 118 to 3 and its date to zeros.
        p.numero(1, 3, banco).numero(4, 4, 1).numero(8, 1, 3).numero(9, 5, ++noLote).texto(14, 1, "P")
            .numero(16, 2, int(t.ocorrencia)).numero(18, 5, c.agencia).texto(23, 1, c.agenciaDigito)
            .numero(24, 12, c.conta).texto(36, 1, c.contaDigito)
            .numero(38, 20, nossoNumeroFormatado(LayoutArquivo::Cnab240, t.nossoNumero)).numero(58, 1, t.carteira)
            .numero(59, 1, 1).numero(60, 1, 1).numero(61, 1, 2).numero(62, 1, 2).texto(63, 15, t.numeroDocumento)
            .data8(78, t.vencimento).valor(86, 15, t.valor).numero(101, 5, 0).numero(106, 1, 0)
            .numero(107, 2, especieRemessa(t.especie)).texto(109, 1, t.aceite ? "A" : "N").data8(110, t.dataDocumento)
            .numero(118, 1, t.moraJuros.zero() ? 3 : 1).data8(119, t.moraJuros.zero() ? QDate() : t.dataMoraJuros)
            .valor(127, 15, t.moraJuros).numero(142, 1, t.descontoValorFixo ? 1 : 0)
            .data8(143, t.descontoValorFixo ? t.dataDesconto : QDate()).valor(151, 15, t.desconto)
            .numero(166, 15, 0).valor(181, 15, t.abatimento).texto(196, 25, t.seuNumero)
            .numero(221, 1, protesto > 0 ? 1 : 3).numero(222, 2, protesto).numero(224, 1, baixa > 0 ? 1 : 2)
            .numero(225, 3, baixa).numero(228, 2, 9).numero(230, 10, 0);
        r << p.linha();
        // Reduced to digits before it is split: 01.310-100 gives 01310 and 100, whereas the first
        // five characters of the raw text would be 01.31.
        const QString cep = digitosRemessa(t.sacado.cep);
        RegistroRemessa q(240);
        q.numero(1, 3, banco).numero(4, 4, 1).numero(8, 1, 3).numero(9, 5, ++noLote).texto(14, 1, "Q")
            .numero(16, 2, int(t.ocorrencia)).numero(18, 1, t.sacado.pessoaFisica ? 1 : 2)
            .numero(19, 15, t.sacado.cnpjCpf).texto(34, 40, t.sacado.nome).texto(74, 40, enderecoSacado(t.sacado))
            .texto(114, 15, t.sacado.bairro).numero(129, 5, cep.left(5)).numero(134, 3, cep.mid(5))
            .texto(137, 15, t.sacado.cidade).texto(152, 2, t.sacado.uf).numero(154, 1, 0).numero(155, 15, 0)
            .numero(210, 3, 0);
        r << q.linha();
    }
    RegistroRemessa tl(240);
    // The batch count includes its own header and trailer, and the file count adds the two file
    // records. Three titles make 6 details, so 8 here and 10 below, the number of lines in the
    // file.
    tl.numero(1, 3, banco).numero(4, 4, 1).numero(8, 1, 5).numero(18, 6, noLote + 2);
    r << tl.linha();
    RegistroRemessa ta(240);
    ta.numero(1, 3, banco).numero(4, 4, 9999).numero(8, 1, 9).numero(18, 6, 1).numero(24, 6, noLote + 4);
    r << ta.linha();
    return r;
}

const QList<Ocorrencia>& ocorrenciasRetorno()
{
    static const QList<Ocorrencia> lista = {
        {QStringLiteral("02"), QStringLiteral("Entrada confirmada")},
        {QStringLiteral("03"), QStringLiteral("Entrada rejeitada")},
        {QStringLiteral("06"), QStringLiteral("Liquidação")},
        {QStringLiteral("09"), QStringLiteral("Baixa")},
        {QStringLiteral("12"), QStringLiteral("Confirmação de abatimento")},
        {QStringLiteral("13"), QStringLiteral("Abatimento cancelado")},
        {QStringLiteral("14"), QStringLiteral("Vencimento alterado")},
        {QStringLiteral("17"), QStringLiteral("Liquidação após baixa")},
        {QStringLiteral("19"), QStringLiteral("Confirmação de instrução de protesto")},
        {QStringLiteral("20"), QStringLiteral("Confirmação de sustação de protesto")},
        {QStringLiteral("25"), QStringLiteral("Protestado e baixado")},
        {QStringLiteral("28"), QStringLiteral("Débito de tarifas")},
    };
    return lista;
}

// A code outside the list is kept and named after itself, so 77 becomes "Ocorrência 77" and the
// title isn't lost.
Ocorrencia ocorrenciaRetorno(const QString& codigo)
{
    for (const Ocorrencia& o : ocorrenciasRetorno())
        if (o.codigo == codigo) return o;
    return {codigo, QStringLiteral("Ocorrência ") + codigo};
}

QString semZerosAEsquerda(const QString& t)
{
    // Stops before the last character: 000123 gives 123, 000 gives 0, and an empty text stays
    // empty.
    qsizetype i = 0;
    while (i < t.size() - 1 && t.at(i) == u'0') ++i;
    return t.mid(i);
}

}  // namespace

// A layout other than Cnab400 is written as CNAB 240. The last line ends in CR LF too. The records
// hold ASCII alone, so one character is one byte and the columns survive the conversion.
QByteArray geraRemessa(const Lote& lote, int sequencial, const QDateTime& geracao)
{
    const QStringList linhas = lote.banco.layout == LayoutArquivo::Cnab400 ? cnab400(lote, sequencial, geracao)
                                                                           : cnab240(lote, sequencial, geracao);
    return (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

void gravaRemessa(const Lote& lote, int sequencial, const QDateTime& geracao, const QString& caminho)
{
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed
    // write leaves an earlier file at this path as it was.
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(geraRemessa(lote, sequencial, geracao)) < 0 || !f.commit())
        throw Erro(QStringLiteral("Não foi possível gravar o arquivo de remessa %1: %2").arg(caminho, f.errorString()));
}

// The codes sent to the bank, not to be mixed with those of ocorrenciasRetorno: 02 asks for a
// write-off here but confirms an entry there.
QList<Ocorrencia> ocorrenciasRemessa()
{
    return {
        {QStringLiteral("01"), QStringLiteral("Remessa - Registrar")},
        {QStringLiteral("02"), QStringLiteral("Remessa - Baixar")},
        {QStringLiteral("04"), QStringLiteral("Remessa - Conceder abatimento")},
        {QStringLiteral("05"), QStringLiteral("Remessa - Cancelar abatimento")},
        {QStringLiteral("06"), QStringLiteral("Remessa - Alterar vencimento")},
        {QStringLiteral("09"), QStringLiteral("Remessa - Protestar")},
        {QStringLiteral("10"), QStringLiteral("Remessa - Sustar protesto")},
    };
}

QList<TituloRetorno> leRetorno(const QString& caminho)
{
    QFile f(caminho);
    // a return file of thousands of titles is a few megabytes at most
    if (!f.open(QIODevice::ReadOnly) || f.size() > 64 * 1024 * 1024)
        throw Erro(QStringLiteral("Não foi possível ler o arquivo de retorno %1.").arg(caminho));
    // Latin-1 makes each byte one character, so string positions are file columns whatever bytes
    // the names hold.
    QStringList linhas = QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'));
    // Lines may end in LF or CR LF. Empty lines at the end are dropped; one in the middle stays
    // and fails the width check below.
    for (QString& l : linhas)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    while (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    if (linhas.isEmpty()) throw Erro(QStringLiteral("O arquivo de retorno %1 está vazio.").arg(caminho));
    const qsizetype largura = linhas.first().size();
    if (largura != 400 && largura != 240)
        throw Erro(QStringLiteral("O arquivo %1 não é um arquivo de retorno CNAB 240 nem CNAB 400.").arg(caminho));
    QList<TituloRetorno> titulos;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const QString& l = linhas.at(i);
        // Checked before the record type is looked at, so headers and trailers count as well, and
        // the fixed positions read below always exist.
        if (l.size() != largura)
            throw Erro(QStringLiteral("A linha %1 do arquivo de retorno %2 tem %3 caracteres, e não %4.")
                           .arg(i + 1)
                           .arg(caminho)
                           .arg(l.size())
                           .arg(largura));
        TituloRetorno t;
        if (largura == 400 && l.startsWith(u'1')) {
            // Takes the number together with its digit, columns 56 to 67 as cnab400 writes them;
            // 000000012345 becomes 12345.
            t.nossoNumero = semZerosAEsquerda(l.mid(55, 12));
            t.ocorrencia = ocorrenciaRetorno(l.mid(69, 2));
            // Digits 0000000123456 become 123456 and then 12345600 for deDecimos. A field that
            // isn't a number reads as 0 and raises nothing.
            t.valor = Moeda::deDecimos(l.mid(87, 13).toLongLong() * 100);
        } else if (largura == 240 && l.at(7) == u'3' && (l.at(13) == u'T' || l.at(13) == u'P')) {
            // Positions 37, 15 and 85 are columns 38, 16 and 86, where cnab240 puts these fields
            // in record P. Blanks are trimmed first, as the number may be shorter than its 20
            // columns.
            t.nossoNumero = semZerosAEsquerda(l.mid(37, 20).trimmed());
            t.ocorrencia = ocorrenciaRetorno(l.mid(15, 2));
            t.valor = Moeda::deDecimos(l.mid(85, 15).toLongLong() * 100);
        } else {
            // Headers, trailers and other detail records, such as Q, add no title.
            continue;
        }
        titulos << t;
    }
    return titulos;
}

}  // namespace BoletoMotor
