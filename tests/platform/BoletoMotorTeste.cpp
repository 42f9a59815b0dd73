// The boleto engine: check digits, bar code and digitable line, the page's
// texts and the remittance files (golden files), the return reader.
#include "fixtures/Referencias.h"
#include "platform/Boleto/CodigoBarras.h"
#include "platform/Boleto/Digitos.h"
#include "platform/Boleto/PaginaBoleto.h"
#include "platform/Boleto/Remessa.h"
#include "platform/Erros.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

// a named namespace: its using-directive stays here in the unity build
namespace BoletoMotorTestes {

using namespace BoletoMotor;

// Builds the same two titles for either layout; only the bank's number and name change with it.
// The golden files and the expected digits below depend on these values, so a change here changes
// them too.
Lote loteDeDoisTitulos(LayoutArquivo layout)
{
    Lote l;
    l.banco.numero = layout == LayoutArquivo::Cnab400 ? 237 : 104;
    l.banco.nome = layout == LayoutArquivo::Cnab400 ? QStringLiteral("BRADESCO") : QStringLiteral("CAIXA");
    l.banco.layout = layout;
    l.cedente.nome = QStringLiteral("PIZZARIA BELLA LTDA");
    l.cedente.cnpjCpf = QStringLiteral("12345678000195");
    l.cedente.codigo = l.cedente.convenio = QStringLiteral("999");
    l.cedente.agencia = QStringLiteral("1234");
    l.cedente.agenciaDigito = QStringLiteral("3");
    l.cedente.conta = QStringLiteral("51234");
    l.cedente.contaDigito = QStringLiteral("0");
    l.cedente.logradouro = QStringLiteral("RUA A, 1, CENTRO, CEP. 01001-000, SAO PAULO");
    l.cedente.uf = QStringLiteral("SP");
    for (int i = 0; i < 2; ++i) {
        Titulo t;
        // The titles fall due on 10 and 11 May 2023, and interest and fine start the day after
        // each.
        t.vencimento = QDate(2023, 5, 10 + i);
        t.dataDocumento = t.dataProcessamento = QDate(2023, 4, 19);
        t.numeroDocumento = t.seuNumero = QStringLiteral("D%1").arg(i + 1);
        t.especie = QStringLiteral("DM");
        t.carteira = QStringLiteral("09");
        t.nossoNumero = QString::number(100 + i);
        // 150,50 has cents on purpose: the bar code must carry it as 0000015050.
        t.valor = i == 0 ? Moeda::deTexto("150,50") : Moeda::inteiro(80);
        t.moraJuros = Moeda::deTexto("0,05");
        t.dataMoraJuros = t.dataMulta = t.vencimento.addDays(1);
        t.percentualMulta = Moeda::inteiro(2);
        t.dataDesconto = QDate(1999, 1, 1);
        // The two titles take different paths: the second has a protest date five days after it
        // falls due (16 May), the first a dataBaixa thirty days after (9 June).
        if (i == 1) {
            t.dataProtesto = t.vencimento.addDays(5);
            t.dataBaixa = QDate(1999, 1, 1);
        } else {
            t.dataBaixa = t.vencimento.addDays(30);
        }
        t.localPagamento = QStringLiteral("PAGÁVEL EM QUALQUER BANCO");
        t.mensagem = QStringLiteral("NÃO RECEBER APÓS 30 DIAS\nReferente ao(s) documento(s): D%1").arg(i + 1);
        // One payer is a person with an 11-digit document, the other a company with 14 digits. The
        // accents make the encoding of the names visible in the files.
        t.sacado.nome = i == 0 ? QStringLiteral("MARIA JOSÉ") : QStringLiteral("PADARIA SÃO JOÃO LTDA");
        t.sacado.cnpjCpf = i == 0 ? QStringLiteral("52998224725") : QStringLiteral("11222333000181");
        t.sacado.pessoaFisica = i == 0;
        t.sacado.logradouro = QStringLiteral("RUA DAS FLORES");
        t.sacado.numero = QStringLiteral("10");
        t.sacado.bairro = QStringLiteral("CENTRO");
        t.sacado.cidade = QStringLiteral("SÃO PAULO");
        t.sacado.uf = QStringLiteral("SP");
        t.sacado.cep = QStringLiteral("01310100");
        l.titulos << t;
    }
    return l;
}

// Drops the general check digit, at index 4, and leaves the 43 digits it is calculated from. With
// the digit left in, modulo 11 would run over its own result.
QString semDigito(const QString& cb) { return cb.left(4) + cb.mid(5); }

// A published bar code of the FEBRABAN structure and its digitable line.
TEST(BoletoMotor, CodigoDeReferenciaDaLinhaDigitavel)
{
    // The parts are bank 001, currency 9, check digit 3, due factor 3737, value 0000000100 (1,00)
    // and 25 free digits.
    const QString cb = QStringLiteral("00193373700000001000500940144816060680935031");
    EXPECT_EQ(DigitoVerificadorModulo11(semDigito(cb)), QStringLiteral("3"));
    EXPECT_EQ(linhaDigitavelFormatada(linhaDigitavel(cb)),
              QStringLiteral("00190.50095 40144.816069 06809.350314 3 37370000000100"));
    EXPECT_EQ(fatorVencimento(QDate(2007, 12, 31)), 3737);
    // The factor counts days in four digits. It reaches 9999 on 21 February 2025 and goes back to
    // 1000 the next day, as 10000 would not fit; these two dates hold both sides of that step.
    EXPECT_EQ(fatorVencimento(QDate(2025, 2, 21)), 9999);
    EXPECT_EQ(fatorVencimento(QDate(2025, 2, 22)), 1000);
}

TEST(BoletoMotor, CodigoDeBarrasDoTituloComSeusDigitos)
{
    const Lote l = loteDeDoisTitulos(LayoutArquivo::Cnab400);
    const QString cb = codigoBarras(l.banco, l.cedente, l.titulos.first());
    ASSERT_EQ(cb.size(), 44);
    EXPECT_EQ(cb.left(4), QStringLiteral("2379"));
    // For 10 May 2023 the factor is 9346, that is 3737 plus the 5609 days since 31 December 2007.
    EXPECT_EQ(cb.mid(5, 4), QString::number(fatorVencimento(QDate(2023, 5, 10))));
    EXPECT_EQ(cb.mid(9, 10), QStringLiteral("0000015050"));
    // The free 25 digits read 1234, 00051234, 09 and 00000000100, matching the agency, account,
    // carteira and title number of the lot, each filled with zeros on the left.
    EXPECT_EQ(cb.mid(19), QStringLiteral("1234000512340900000000100"));
    EXPECT_EQ(cb.mid(4, 1), DigitoVerificadorModulo11(semDigito(cb)));
    const QString linha = linhaDigitavel(cb);
    ASSERT_EQ(linha.size(), 47);
    // The line opens with blocks of 9, 10 and 10 digits, each followed by its own modulo 10 digit
    // at index 9, 20 and 31. That is why the starts are 0, 10 and 21.
    for (const auto& [inicio, tamanho] : {std::pair{0, 9}, std::pair{10, 10}, std::pair{21, 10}})
        EXPECT_EQ(linha.at(inicio + tamanho).digitValue(), BoletoDigitos::modulo10(linha.mid(inicio, tamanho)));
    // After the three blocks comes the general digit of the bar code, unchanged, then the 14
    // digits of factor and value, which have no check digit of their own: 33 + 14 = 47.
    EXPECT_EQ(linha.mid(32, 1), cb.mid(4, 1));
    EXPECT_EQ(linha.mid(33), cb.mid(5, 14));
}

TEST(BoletoMotor, NossoNumeroNaLarguraDoLayoutComDigito)
{
    // Cnab400 fills the number to 11 digits and Cnab240 to 10, and the check digit follows. For
    // 100 the weights from the right are 2, 3, 4, so the sum is 4 and the digit 11 - 4 = 7; the
    // zeros on the left do not change it.
    EXPECT_EQ(nossoNumeroFormatado(LayoutArquivo::Cnab400, "100"), QStringLiteral("000000001007"));
    EXPECT_EQ(nossoNumeroFormatado(LayoutArquivo::Cnab240, "100"), QStringLiteral("00000001007"));
    // A number wider than the layout keeps its last ten digits, and the check digit is taken over
    // those ten and not over the twelve given.
    EXPECT_EQ(nossoNumeroFormatado(LayoutArquivo::Cnab240, "123456789012"), QStringLiteral("3456789012") +
                                                                             QString::number(BoletoDigitos::modulo11("3456789012", 0)));
    // 4x2 + 3x3 + 2x4 + 1x5 = 30, which leaves 8 when divided by 11, and 11 - 8 = 3.
    EXPECT_EQ(DigitoVerificadorModulo11("1234"), QStringLiteral("3"));
}

TEST(BoletoMotor, BarrasIntercaladas)
{
    // start, "12" (bars of 1 wnnnw, spaces of 2 nwnnw), stop
    EXPECT_EQ(barrasIntercalado2de5("12"), QList<int>({1, 1, 1, 1, 3, 1, 1, 3, 1, 1, 1, 1, 3, 3, 3, 1, 1}));
    // Digits are coded in pairs, one in the bars and one in the spaces, so an odd count cannot be
    // drawn. That and a non-digit give an empty list, not an exception.
    EXPECT_TRUE(barrasIntercalado2de5("123").isEmpty());
    EXPECT_TRUE(barrasIntercalado2de5("1A").isEmpty());
}

// What the page says and where, rounded to the millimetre.
QString textosDaPagina(const Lote& l)
{
    // Only the first title is laid out. The bars are written as a count of modules, so a wrong
    // pattern of the same length would not show here; BarrasIntercaladas covers the pattern.
    QStringList linhas;
    for (const ElementoPagina& e : montaPagina(l, l.titulos.first())) {
        if (e.tipo == ElementoPagina::Tipo::Texto && !e.texto.isEmpty())
            linhas << QStringLiteral("%1 %2 %3")
                          .arg(std::lround(e.area.x()))
                          .arg(std::lround(e.area.y()))
                          .arg(e.texto);
        else if (e.tipo == ElementoPagina::Tipo::Barras)
            linhas << QStringLiteral("%1 %2 [barras %3]")
                          .arg(std::lround(e.area.x()))
                          .arg(std::lround(e.area.y()))
                          .arg(e.modulos.size());
    }
    return linhas.join(u'\n') + u'\n';
}

TEST(BoletoMotor, TextosDaPaginaDoBoleto)
{
    Lote l = loteDeDoisTitulos(LayoutArquivo::Cnab400);
    EXPECT_TRUE(ConfereReferencia(textosDaPagina(l), QStringLiteral("boleto-pagina.txt")));
    // The same lot is laid out again with only the print layout changed, so the delivery receipt
    // comes from that field alone.
    l.impressao = LayoutImpressao::Entrega;
    EXPECT_TRUE(textosDaPagina(l).contains(QStringLiteral("Comprovante de Entrega")));
}

TEST(BoletoMotor, PdfComUmaPaginaPorTitulo)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("boleto.pdf"));
    salvaPdf(loteDeDoisTitulos(LayoutArquivo::Cnab240), arquivo);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // The character after /Page is part of the search so that the /Type /Pages node of the tree is
    // not counted as a page.
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 2);
}

// A fixed moment of generation: with the current time the remittance could not match its golden
// file.
const QDateTime kGeracao(QDate(2023, 4, 19), QTime(10, 30, 15));

TEST(BoletoMotor, RemessasCnab240ECnab400)
{
    for (const auto& [layout, nome, largura] :
         {std::tuple{LayoutArquivo::Cnab240, "remessa-cnab240.rem", 240}, std::tuple{LayoutArquivo::Cnab400, "remessa-cnab400.rem", 400}}) {
        SCOPED_TRACE(nome);
        const QByteArray arquivo = geraRemessa(loteDeDoisTitulos(layout), 7, kGeracao);
        const QList<QByteArray> linhas = arquivo.split('\n');
        // Splitting at the line feed leaves the carriage return on each line, hence width + 1 (241
        // or 401). The last piece is the empty text after the final line feed and is checked
        // apart.
        for (qsizetype i = 0; i + 1 < linhas.size(); ++i) EXPECT_EQ(linhas.at(i).size(), largura + 1) << i;
        EXPECT_TRUE(linhas.last().isEmpty());
        // Latin-1 turns each byte into one character, so the columns of the golden file stay those
        // of the record.
        EXPECT_TRUE(ConfereReferencia(QString::fromLatin1(arquivo).remove(u'\r'), QString::fromLatin1(nome)));
    }
}

TEST(BoletoMotor, RetornoLidoDeVolta)
{
    QTemporaryDir pasta;
    // The second value is the zero-based column of the two-digit occurrence code in each layout's
    // detail record.
    for (const auto& [layout, inicio] : {std::pair{LayoutArquivo::Cnab240, 15}, std::pair{LayoutArquivo::Cnab400, 69}}) {
        QByteArray arquivo = geraRemessa(loteDeDoisTitulos(layout), 7, kGeracao);
        // the bank answers with the occurrence of each title: entered, then paid
        QList<QByteArray> linhas = arquivo.split('\n');
        int titulo = 0;
        for (QByteArray& l : linhas) {
            // Cnab400 marks a detail by its first character, Cnab240 by the segment letter P at
            // index 13. The size test keeps at(13) off the empty piece after the last line feed.
            const bool detalhe = layout == LayoutArquivo::Cnab400 ? l.startsWith('1') : (l.size() > 14 && l.at(13) == 'P');
            // Two characters replace two, so the record keeps its width. The counter moves only on
            // detail records: the first title gets 02, the second 06.
            if (detalhe) l.replace(inicio, 2, titulo++ == 0 ? "02" : "06");
        }
        const QString caminho = pasta.filePath(QStringLiteral("retorno.ret"));
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(linhas.join('\n'));
        // Closing writes out what is still buffered before leRetorno opens the file by its name.
        f.close();
        const QList<TituloRetorno> r = leRetorno(caminho);
        ASSERT_EQ(r.size(), 2);
        // The reader gives the number without its leading zeros but with its check digit:
        // 000000001007 comes back as 1007 in both layouts.
        EXPECT_EQ(r[0].nossoNumero, nossoNumeroFormatado(layout, "100").remove(QRegularExpression("^0+")));
        EXPECT_EQ(r[0].ocorrencia.codigo, QStringLiteral("02"));
        EXPECT_EQ(r[0].ocorrencia.descricao, QStringLiteral("Entrada confirmada"));
        EXPECT_EQ(r[0].valor, Moeda::deTexto("150,50"));
        EXPECT_EQ(r[1].ocorrencia.descricao, QStringLiteral("Liquidação"));
        EXPECT_EQ(r[1].nossoNumero, nossoNumeroFormatado(layout, "101").remove(QRegularExpression("^0+")));
    }
    QFile ruim(pasta.filePath(QStringLiteral("ruim.ret")));
    ASSERT_TRUE(ruim.open(QIODevice::WriteOnly));
    ruim.write("abc\r\n");
    ruim.close();
    // A line that fits neither layout and a file that cannot be opened both end in Erro, not in an
    // empty list.
    EXPECT_THROW(leRetorno(ruim.fileName()), Erro);
    EXPECT_THROW(leRetorno(pasta.filePath(QStringLiteral("nao-existe.ret"))), Erro);
    EXPECT_EQ(ocorrenciasRemessa().first().codigo, QStringLiteral("01"));
}

}  // namespace BoletoMotorTestes
