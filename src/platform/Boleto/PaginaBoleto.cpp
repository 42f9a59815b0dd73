/*
 * Lays a title out as a list of page elements in millimetres and paints that list on a printer or
 * PDF. montaPagina puts the part chosen by the print layout at the top and the bank slip below it,
 * handing each section the height y where it begins. The sections append to one MontagemBoleto and
 * take y by value, so montaPagina must add their heights itself. desenhaLote then scales each page
 * to the device and paints it, and salvaPdf runs the same path into a file.
 */
#include "platform/Boleto/PaginaBoleto.h"

#include "platform/Boleto/CodigoBarras.h"
#include "platform/Boleto/Digitos.h"
#include "platform/Erros.h"

#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace BoletoMotor {

namespace {

// In millimetres, part of the coordinates themselves: 210 − 2 × 10 leaves the width below.
constexpr double kMargem = 10;
constexpr double kLargura = 190;  // A4 less the margins
constexpr double kLinha = 8;      // height of a field row

// An invalid date prints as an empty field.
QString dataBoleto(const QDate& d) { return d.isValid() ? d.toString(u"dd/MM/yyyy") : QString(); }
// Zero prints as blank. The document's value doesn't go through here, so it is printed even when
// it is zero.
QString valorBoleto(const Moeda& m) { return m.zero() ? QString() : m.formata(2); }
// Goes by length alone: 12345678901 becomes 123.456.789-01 and 12345678000195 becomes
// 12.345.678/0001-95. A text of another length, such as one already punctuated, comes back
// unchanged.
QString documentoFormatado(const QString& d)
{
    if (d.size() == 11) return d.left(3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9);
    if (d.size() == 14)
        return d.left(2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-' + d.mid(12);
    return d;
}

// Builds the list top to bottom.
class MontagemBoleto {
public:
    // Painted in this order, so a later element covers an earlier one.
    QList<ElementoPagina> e;

    void texto(double x, double y, double w, double h, const QString& t, double pt = 7, bool negrito = false,
               bool direita = false)
    {
        ElementoPagina el;
        el.area = QRectF(x, y, w, h);
        el.texto = t;
        el.pontos = pt;
        el.negrito = negrito;
        el.direita = direita;
        e << el;
    }
    void linha(double x1, double y1, double x2, double y2)
    {
        ElementoPagina el;
        el.tipo = ElementoPagina::Tipo::Linha;
        // The corners stand for the two ends, so a level or upright line is a rectangle of no
        // height or width; pintaPagina gets the ends back from topLeft and bottomRight.
        el.area = QRectF(QPointF(x1, y1), QPointF(x2, y2));
        e << el;
    }
    // A labelled field: the caption small above, the value below.
    void campo(double x, double y, double w, const QString& rotulo, const QString& valor, bool direita = false)
    {
        // Only the left edge is drawn: the right end of a row stays open, and the caller rules the
        // bottom. Caption (0.5 to 3.5 mm) and value (3.5 to 7.5 mm) fit within the 8 mm of kLinha.
        linha(x, y, x, y + kLinha);
        texto(x + 1, y + 0.5, w - 2, 3, rotulo, 5);
        texto(x + 1, y + 3.5, w - 2, 4, valor, 8, false, direita);
    }
    void regua(double y) { linha(kMargem, y, kMargem + kLargura, y); }
};

// The bank's header line: logo (or name), number with its digit, and text.
void cabecalhoBanco(MontagemBoleto& m, const Lote& l, double y, const QString& direita, const QString& pastaLogos)
{
    // Bank 1 becomes 001, which names both the logo file 001.png and the printed number.
    const QString numero = QStringLiteral("%1").arg(l.banco.numero, 3, 10, QLatin1Char('0'));
    const QString logo = pastaLogos.isEmpty() ? QString() : pastaLogos + u'/' + numero + QStringLiteral(".png");
    if (!logo.isEmpty() && QFileInfo::exists(logo)) {
        ElementoPagina img;
        img.tipo = ElementoPagina::Tipo::Imagem;
        img.area = QRectF(kMargem, y, 40, 8);
        img.texto = logo;
        m.e << img;
    } else {
        m.texto(kMargem, y + 2, 40, 6, l.banco.nome, 9, true);
    }
    // For 001 the weighted sum is 1 × 2 = 2 and 11 − 2 = 9, so 001-9 is printed.
    m.texto(kMargem + 42, y + 2, 18, 6, numero + u'-' + QString::number(BoletoDigitos::modulo11(numero, 0)), 11, true);
    m.texto(kMargem + 62, y + 2, kLargura - 62, 6, direita, 9, true, true);
    m.regua(y + 8);
}

// Takes 8 + 3 × kLinha = 32 mm from y. montaPagina repeats that sum to place what follows, so a
// row added here has to be added there too.
void reciboPagador(MontagemBoleto& m, const Lote& l, const Titulo& t, const QString& nn, double y, const QString& titulo)
{
    cabecalhoBanco(m, l, y, titulo, l.pastaLogos);
    y += 8;
    m.campo(kMargem, y, 110, QStringLiteral("Beneficiário"), l.cedente.nome);
    m.campo(kMargem + 110, y, 40, QStringLiteral("Agência/Código do Beneficiário"),
            l.cedente.agencia + u'/' + l.cedente.conta + u'-' + l.cedente.contaDigito);
    m.campo(kMargem + 150, y, 40, QStringLiteral("Vencimento"), dataBoleto(t.vencimento), true);
    // Moves y to the foot of the row and rules it there; the next row starts at that line.
    m.regua(y += kLinha);
    m.campo(kMargem, y, 110, QStringLiteral("Pagador"), t.sacado.nome);
    m.campo(kMargem + 110, y, 40, QStringLiteral("Nosso Número"), nn);
    m.campo(kMargem + 150, y, 40, QStringLiteral("Valor do Documento"), t.valor.formata(2), true);
    m.regua(y += kLinha);
    m.campo(kMargem, y, 60, QStringLiteral("Número do Documento"), t.numeroDocumento);
    m.campo(kMargem + 60, y, 50, QStringLiteral("Data do Documento"), dataBoleto(t.dataDocumento));
    m.campo(kMargem + 110, y, 80, QStringLiteral("Autenticação Mecânica"), QString());
    m.regua(y += kLinha);
}

void fichaCompensacao(MontagemBoleto& m, const Lote& l, const Titulo& t, const QString& nn, double y)
{
    // Both the typed line and the bars come from this one code, so what is keyed in and what is
    // scanned can't differ.
    const QString cb = codigoBarras(l.banco, l.cedente, t);
    cabecalhoBanco(m, l, y, linhaDigitavelFormatada(linhaDigitavel(cb)), l.pastaLogos);
    y += 8;
    m.campo(kMargem, y, 150, QStringLiteral("Local de Pagamento"), t.localPagamento);
    m.campo(kMargem + 150, y, 40, QStringLiteral("Vencimento"), dataBoleto(t.vencimento), true);
    m.regua(y += kLinha);
    m.campo(kMargem, y, 150, QStringLiteral("Beneficiário"),
            l.cedente.nome + QStringLiteral(" - ") + documentoFormatado(l.cedente.cnpjCpf));
    m.campo(kMargem + 150, y, 40, QStringLiteral("Agência/Código do Beneficiário"),
            l.cedente.agencia + u'/' + l.cedente.conta + u'-' + l.cedente.contaDigito, true);
    m.regua(y += kLinha);
    m.campo(kMargem, y, 30, QStringLiteral("Data do Documento"), dataBoleto(t.dataDocumento));
    m.campo(kMargem + 30, y, 40, QStringLiteral("Nº do Documento"), t.numeroDocumento);
    m.campo(kMargem + 70, y, 20, QStringLiteral("Espécie Doc."), t.especie);
    m.campo(kMargem + 90, y, 15, QStringLiteral("Aceite"), t.aceite ? QStringLiteral("S") : QStringLiteral("N"));
    m.campo(kMargem + 105, y, 45, QStringLiteral("Data Processamento"), dataBoleto(t.dataProcessamento));
    m.campo(kMargem + 150, y, 40, QStringLiteral("Nosso Número"), nn, true);
    m.regua(y += kLinha);
    m.campo(kMargem, y, 30, QStringLiteral("Carteira"), t.carteira);
    m.campo(kMargem + 30, y, 40, QStringLiteral("Espécie"), QStringLiteral("R$"));
    m.campo(kMargem + 70, y, 80, QStringLiteral("Valor"), QString());
    m.campo(kMargem + 150, y, 40, QStringLiteral("(=) Valor do Documento"), t.valor.formata(2), true);
    m.regua(y += kLinha);
    // The loop over the right-hand column moves y, while the left edge of the box still has to
    // start here.
    const double yInstrucoes = y;
    m.texto(kMargem + 1, y + 0.5, 148, 3, QStringLiteral("Instruções (texto de responsabilidade do beneficiário)"), 5);
    // The title's own message comes first, then the sentences made from its terms. Zero interest,
    // a zero fine or an invalid protest date adds none; the discount goes by its flag, not by its
    // amount.
    QStringList linhas = t.mensagem.split(QLatin1Char('\n'));
    if (!t.moraJuros.zero())
        linhas << QStringLiteral("Após o vencimento cobrar juros de R$ %1 por dia de atraso.").arg(t.moraJuros.formata(2));
    if (!t.percentualMulta.zero())
        linhas << QStringLiteral("Após o vencimento cobrar multa de %1%.").arg(t.percentualMulta.formata(2));
    if (t.descontoValorFixo)
        linhas << QStringLiteral("Conceder desconto de R$ %1 até %2.").arg(t.desconto.formata(2), dataBoleto(t.dataDesconto));
    if (t.dataProtesto.isValid()) linhas << QStringLiteral("Protestar em %1.").arg(dataBoleto(t.dataProtesto));
    // Blank lines take no height. Ten lines fit the 40 mm box: 4 + 10 × 3.5 = 39.
    double yi = y + 4;
    for (const QString& s : linhas) {
        if (s.trimmed().isEmpty()) continue;
        m.texto(kMargem + 1, yi, 148, 3.5, s, 7);
        yi += 3.5;
    }
    const char* const direita[] = {"(-) Desconto / Abatimento", "(-) Outras Deduções", "(+) Mora / Multa",
                                   "(+) Outros Acréscimos", "(=) Valor Cobrado"};
    // Five rows of 8 mm give the box its 40 mm. Only the first carries a value, discount and
    // abatement added together; the others are left blank.
    for (int i = 0; i < 5; ++i) {
        m.campo(kMargem + 150, y, 40, QString::fromUtf8(direita[i]),
                i == 0 ? valorBoleto(t.desconto + t.abatimento) : QString(), true);
        m.linha(kMargem + 150, y + kLinha, kMargem + kLargura, y + kLinha);
        y += kLinha;
    }
    m.linha(kMargem, yInstrucoes, kMargem, y);
    m.regua(y);
    const Sacado& s = t.sacado;
    m.texto(kMargem + 1, y + 0.5, 30, 3, QStringLiteral("Pagador"), 5);
    m.texto(kMargem + 15, y + 1, 175, 4,
            s.nome + QStringLiteral(" - CPF/CNPJ: ") + documentoFormatado(s.cnpjCpf), 8);
    m.texto(kMargem + 15, y + 5, 175, 4,
            s.logradouro + QStringLiteral(", ") + s.numero + QStringLiteral(" - ") + s.bairro, 8);
    m.texto(kMargem + 15, y + 9, 175, 4,
            QStringLiteral("CEP: ") + s.cep + QStringLiteral(" - ") + s.cidade + QStringLiteral(" - ") + s.uf, 8);
    // Room for the three payer lines above, which end 13 mm below the rule.
    m.regua(y += 14);
    m.texto(kMargem + 120, y + 0.5, 70, 3, QStringLiteral("Autenticação Mecânica - Ficha de Compensação"), 5, false,
            true);
    ElementoPagina barras;
    barras.tipo = ElementoPagina::Tipo::Barras;
    // The module widths have no unit; pintaPagina stretches their sum over these 103 mm.
    barras.area = QRectF(kMargem, y + 4, 103, 13);
    barras.modulos = barrasIntercalado2de5(cb);
    m.e << barras;
}

}  // namespace

// y ends up as the top of the slip, which takes 111 mm from there to the foot of its bars. The
// longest layout, Entrega, starts it at 92 mm and so ends at 203 of the 297 mm of an A4 page.
QList<ElementoPagina> montaPagina(const Lote& l, const Titulo& t)
{
    MontagemBoleto m;
    const QString nn = nossoNumeroFormatado(l.banco.layout, t.nossoNumero);
    double y = kMargem;
    switch (l.impressao) {
    case LayoutImpressao::Carne:
        // the stub the payer keeps, beside nothing: one slip per page
        reciboPagador(m, l, t, nn, y, QStringLiteral("Canhoto do Carnê"));
        // 32 mm of receipt plus a 6 mm gap put the slip at 10 + 38 = 48 mm; the cut line, 3 mm
        // above it, falls in the middle of the gap.
        y += 8 + 3 * kLinha + 6;
        break;
    case LayoutImpressao::Fatura:
        m.texto(kMargem, y, kLargura, 8, QStringLiteral("FATURA"), 14, true);
        m.texto(kMargem, y + 9, kLargura, 5, l.cedente.nome, 9);
        m.texto(kMargem, y + 14, kLargura, 5, l.cedente.logradouro + QStringLiteral(" - ") + l.cedente.uf, 8);
        m.texto(kMargem, y + 22, kLargura, 5, QStringLiteral("Cliente: ") + t.sacado.nome, 9);
        m.texto(kMargem, y + 27, kLargura, 5,
                QStringLiteral("Documento: ") + t.numeroDocumento + QStringLiteral("   Vencimento: ") +
                    dataBoleto(t.vencimento) + QStringLiteral("   Valor: R$ ") + t.valor.formata(2),
                9);
        y += 40;
        break;
    case LayoutImpressao::Entrega:
        reciboPagador(m, l, t, nn, y, QStringLiteral("Comprovante de Entrega"));
        m.texto(kMargem + 1, y + 8 + 3 * kLinha + 1, kLargura, 4,
                QStringLiteral("Recebi o boleto acima. Data: ____/____/______  Assinatura: ______________________"), 8);
        // Moves 44 mm down, past the signature line, and falls through on purpose: this layout has
        // the delivery receipt, the payer's receipt and the slip on one page.
        y += 8 + 3 * kLinha + 12;
        [[fallthrough]];
    case LayoutImpressao::Padrao:
        reciboPagador(m, l, t, nn, y, QStringLiteral("Recibo do Pagador"));
        y += 8 + 3 * kLinha + 6;
        break;
    }
    m.linha(kMargem, y - 3, kMargem + kLargura, y - 3);  // cut here
    fichaCompensacao(m, l, t, nn, y);
    return m.e;
}

void pintaPagina(QPainter& p, const QList<ElementoPagina>& elementos, double mm)
{
    const auto r = [mm](const QRectF& a) { return QRectF(a.x() * mm, a.y() * mm, a.width() * mm, a.height() * mm); };
    for (const ElementoPagina& el : elementos) {
        switch (el.tipo) {
        case ElementoPagina::Tipo::Texto: {
            QFont f(QStringLiteral("Sans Serif"));
            // Points are scaled by the device's own resolution and not by mm, so text and boxes
            // keep their proportion only when mm comes from that same resolution, as in
            // desenhaLote.
            f.setPointSizeF(el.pontos);
            f.setBold(el.negrito);
            p.setFont(f);
            p.drawText(r(el.area), (el.direita ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextSingleLine,
                       el.texto);
            break;
        }
        case ElementoPagina::Tipo::Linha:
            p.setPen(QPen(Qt::black, 0.2 * mm));
            p.drawLine(r(el.area).topLeft(), r(el.area).bottomRight());
            break;
        case ElementoPagina::Tipo::Barras: {
            // Widths 1, 1, 3, 1 add up to 6; in an area 60 points wide a module is 10, giving a
            // bar of 10, a space of 10, a bar of 30 and a space of 10. A sum of zero draws nothing
            // and avoids the division.
            int total = 0;
            for (int w : el.modulos) total += w;
            if (total == 0) break;
            const QRectF a = r(el.area);
            const double modulo = a.width() / total;
            double x = a.x();
            for (qsizetype i = 0; i < el.modulos.size(); ++i) {
                const double w = el.modulos.at(i) * modulo;
                // Even positions are bars, odd ones spaces that only move x. Filled without a pen,
                // as an outline would widen the bars.
                if (i % 2 == 0) p.fillRect(QRectF(x, a.y(), w, a.height()), Qt::black);
                x += w;
            }
            break;
        }
        case ElementoPagina::Tipo::Imagem: {
            const QImage img(el.texto);
            if (!img.isNull()) p.drawImage(r(el.area), img);
            break;
        }
        }
    }
}

void desenhaLote(const Lote& lote, QPagedPaintDevice& d)
{
    // Set before the painter starts, since that opens the first page. No device margins are asked
    // for, because kMargem is already in the coordinates.
    d.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter p(&d);
    if (!p.isActive()) throw Erro(QStringLiteral("Não foi possível iniciar a impressão do boleto."));
    // At 300 dpi this is about 11.81 points per millimetre, so the 190 mm rule is some 2244 points
    // long.
    const double mm = d.logicalDpiX() / 25.4;
    for (qsizetype i = 0; i < lote.titulos.size(); ++i) {
        // The painter already opened the first page; a break before the first title would leave a
        // blank one.
        if (i > 0) d.newPage();
        pintaPagina(p, montaPagina(lote, lote.titulos.at(i)), mm);
    }
}

void salvaPdf(const Lote& lote, const QString& arquivo)
{
    {
        // The inner block ends the writer's life before the size is read, so the check sees the
        // finished file. A missing file also has size 0 and raises the same Erro.
        QPdfWriter pdf(arquivo);
        pdf.setResolution(300);
        pdf.setCreator(QStringLiteral("Vesk Vizeruvo"));
        desenhaLote(lote, pdf);
    }
    if (QFileInfo(arquivo).size() <= 0)
        throw Erro(QStringLiteral("Não foi possível gravar o arquivo PDF %1.").arg(arquivo));
}

}  // namespace BoletoMotor
