/*
 * Turns a stored pre-sale or quote into a list of text lines. getComprovantePrevenda reads the
 * configuration and the document, then appends heading, customer, items, totals and footer in
 * print order. The item lines come from a small helper struct that holds the layout switches and
 * the same output list, so those switches must be set before the first item is added. Company
 * flags change wording and columns along the way. Accent removal runs last, over the finished
 * list.
 */
#include "domain/NEGLoja.h"

#include "core/FuncoesTexto.h"
#include "core/RelogioEstacao.h"
#include "domain/ConfiguracaoPrevenda.h"
#include "domain/DOMPrevenda.h"
#include "domain/NEGCliente.h"
#include "domain/NEGPrevenda.h"
#include "platform/Erros.h"

// The store facade's own, older receipt of a pre-sale or quote: 41 columns.

namespace {

// The false argument means nothing is cut: a text longer than n keeps its full length and pushes
// the columns after it to the right. Callers that need a limit apply left() first.
QString brancosADireita(const QString& t, int n) { return t.leftJustified(n, u' ', false); }
QString brancosAEsquerda(const QString& t, int n) { return t.rightJustified(n, u' ', false); }

// An unlisted code gives an empty string, not an error; the caller still appends a space and
// parcelasCartao to it.
QString formaPagamentoLoja(int codigo)
{
    switch (codigo) {
    case 0: return QStringLiteral("Forma Pgto: A vista");
    case 1: return QStringLiteral("Forma Pgto: A prazo");
    case 2: return QStringLiteral("Forma Pgto: Cartao a Vista");
    case 3: return QStringLiteral("Forma Pgto: Cartao Parcelado");
    case 4: return QStringLiteral("Forma Pgto: Cheque Pre");
    case 5: return QStringLiteral("Forma Pgto: Entrada + Prazo");
    case 6: return QStringLiteral("Forma Pgto: Entrada + Cartao");
    case 7: return QStringLiteral("Forma Pgto: Credito do Cliente");
    case 12: return QStringLiteral("Forma Pgto: Cheque a Vista");
    case 13: return QStringLiteral("Forma Pgto: Cartao Debito");
    case 14: return QStringLiteral("Forma Pgto: Deposito em Banco");
    default: return {};
    }
}

// Holds a reference to the pre-sale, so the object behind it must outlive this struct. The member
// order matters, because the caller fills p and empresa by position.
struct LinhasComprovanteLoja {
    const TPrevenda& p;
    QString empresa;
    bool detalhado = false;
    bool servico = false;
    bool ocultaReferencia = false;
    QString ramo;
    QStringList l;

    // The comparison is case-sensitive and empresa arrives in upper case, so names passed here
    // must be upper case too.
    bool e(const char* nome) const { return empresa == QLatin1String(nome); }

    void item(const TItemPrevenda& i)
    {
        QString desc = i.descricao.left(detalhado ? 33 : 21);
        // The service text is looked up once per item and replaces the description; when it is
        // empty, the product's own description stays.
        if (servico) {
            const QString s = TNEGPrevenda::getdsServicoItemPrevenda(p.numeroPrevenda, i.cdProduto);
            if (!s.isEmpty()) desc = s.left(detalhado ? 40 : 26);
        }
        const QString codigo = brancosADireita(e("NORPIK") ? i.referenciaFabrica : QString::number(i.cdProduto), 6);
        const QString qtd = brancosAEsquerda(Moeda::deDouble(i.quantidade).formata(2, false), 6);
        // For TURPI a quote gets a blank and a pre-sale the internal reference; other companies
        // get the factory reference.
        const QString refTexto = !e("TURPI") ? i.referenciaFabrica : p.isOrcamento ? QStringLiteral(" ") : i.referenciaInterna;
        const QString ref = brancosADireita(refTexto, 15);
        // The break is part of the list entry itself, so one entry can span more than one printed
        // line.
        const QString fimTurpi = e("TURPI") ? QStringLiteral("\r\n") : QString();
        if (detalhado) {
            // The price row fills the width exactly when no value overflows: 6 + 5 + 1 + 10 + 2 +
            // 6 + 3 + 8 = 41. An item without a unit gets six blanks there, which keeps the prices
            // aligned.
            l << codigo + u' ' + brancosADireita(desc, 21)
              << brancosADireita(i.unidade ? i.unidade->unidade : QString(), 6)
                     + brancosAEsquerda(i.precoBruto.formata(2, true), 5) + u' '
                     + brancosAEsquerda(i.precoVenda.formata(2, true), 10) + QStringLiteral(" x") + qtd
                     + QStringLiteral(" = ") + brancosAEsquerda(i.precoVenda.vezesReal(i.quantidade).formata(2, true), 8)
              << (ocultaReferencia ? QString(QStringLiteral("Prat.: ") + i.prateleira)
                                   : QString(QStringLiteral("Ref.:") + ref + QStringLiteral("Prat.:") + i.prateleira))
                     + fimTurpi;
        } else {
            // The short layout shows the gross price times quantity, whereas the detailed one
            // totals with the sale price. Discounts given in the sale price therefore show up here
            // only in the closing totals.
            l << codigo + u' ' + brancosADireita(desc, 21) + u' ' + qtd + u' '
                     + brancosADireita(i.precoBruto.vezesReal(i.quantidade).formata(2, true), 7);
            if (e("CREMBOLT"))
                l << QStringLiteral("Prat: ") + i.prateleira + QStringLiteral("   Preço unitario: ")
                         + i.precoVenda.formata(2, true);
            if (ramo == u"A") {
                if (e("TURPI"))
                    l << QStringLiteral("Ref.: ") + ref + QStringLiteral("  Prat.: ") + i.prateleira + fimTurpi;
                else if (ocultaReferencia)
                    l << QStringLiteral("Prat.: ") + i.prateleira;
                else
                    l << QStringLiteral("Ref.:") + ref + QStringLiteral("Prat.:") + i.prateleira;
            }
        }
        if (e("ZENTIVO")) l << QStringLiteral("       Ref Int.:") + i.referenciaInterna;
    }
};

}  // namespace

std::unique_ptr<TPrevenda> TNEGLoja::getPrevenda(int numeroPrevenda) { return TDAOLoja::getPrevenda(numeroPrevenda); }

// Sums sale price times quantity, then applies the document's percentage once to the sum: items
// worth 100,00 with descontoPercentual 10 are multiplied by 0.9 and give 90,00.
Moeda TNEGLoja::getTotalLiquido(const TPrevenda& prevenda)
{
    Moeda total;
    for (const auto& i : prevenda.itens) total += i->precoVenda.vezesReal(i->quantidade);
    return total.vezesReal((100.0 - prevenda.descontoPercentual) / 100.0);
}

QStringList TNEGLoja::getComprovantePrevenda(int numeroPrevenda, bool reimpressao, bool exibirFormaPagamento)
{
    const QString nomeEmpresa = getNomeEmpresaConfiguracao();
    const QString endereco = getEnderecoEmpresaConfiguracao();
    const QString empresa = getFlagEmpresaConfiguracao().toUpper();
    const bool detalhado = ImprimirComprovantePreVendaDetalhado();
    const std::unique_ptr<TPrevenda> p = getPrevenda(numeroPrevenda);
    // the original stopped at its first read of the missing document
    if (!p) throw Erro(QStringLiteral("Pré-venda ou orçamento não encontrado."));
    const QString cnpj = SoNumeros(getCongiguracaoCNPJ());
    const QString sep(41, u'-');
    const QString titulo = p->isOrcamento ? QStringLiteral("ORCAMENTO") : QStringLiteral("PRE-VENDA");

    LinhasComprovanteLoja c{*p, empresa};
    c.detalhado = detalhado;
    c.servico = c.e("RUXT") || c.e("SOLFIRKA") || c.e("FOLMEK")
                || ConfiguracaoPrevenda::contem(ConfiguracaoPrevenda::CnpjTextoServico, cnpj);
    c.ocultaReferencia = getdsOcultaReferenciaConfiguracao();
    c.ramo = getConfiguracaoRamoAtividade();
    // An alias of the helper's list, so lines added here and by item() fall into one sequence.
    QStringList& l = c.l;

    l << QStringLiteral("    **S E M  V A L O R  F I S C A L**    ") << sep << nomeEmpresa;
    // The address is split into characters 0-39 and 40-64; anything beyond is dropped, and a blank
    // part adds no line.
    if (!endereco.mid(0, 40).trimmed().isEmpty()) l << endereco.mid(0, 40);
    if (!endereco.mid(40, 25).trimmed().isEmpty()) l << endereco.mid(40, 25);
    l << sep << QString(16, u' ') + titulo << sep;

    // A document without a customer uses code 0, prints "0-" and still runs the address and
    // nickname lookups with 0.
    const int cliente = p->Cliente ? p->Cliente->codigo : 0;
    // The second cut covers code and name together: code 12345, the dash and 39 letters make 45
    // characters, so the name loses its last two.
    l << QStringLiteral("Cliente: ")
             + QString(QString::number(cliente) + u'-' + (p->Cliente ? p->Cliente->nome : QString()).left(39)).left(43);
    if (!c.e("MUNDEVA")) l << TNEGCliente::getEndereco(cliente);
    l << QStringLiteral("OBS: ") + TNEGCliente::getApelido(cliente) << sep;
    if (reimpressao) l << QStringLiteral("             **REIMPRESSÃO**             ") << sep;

    // The date is the document's issue date but the time is the station's clock now, so a reprint
    // carries a new time.
    l << (p->isOrcamento ? QStringLiteral("Orcamento ") : QStringLiteral("Pré-Venda ")) + QString::number(p->numeroPrevenda)
             + QStringLiteral("  ") + p->dataEmissao.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("  ")
             + RelogioEstacao::agora().time().toString(QStringLiteral("hh:mm:ss"));
    const QString vendedor = !p->vendedor ? QString()
                             : c.e("SILTREK") ? QString::number(p->vendedor->codigo)
                                              : p->vendedor->nome.left(32);
    l << QStringLiteral("Vendedor: ") + vendedor << sep;

    if (detalhado)
        l << QStringLiteral("Código Descriçao") << QStringLiteral("  Vl.Bruto Vl.Liquido  x  Qtd = Vl.Total");
    else
        l << (c.e("NORPIK") ? QStringLiteral("Ref.   Descriçao             Qtd V.Total")
                            : QStringLiteral("Codigo Descriçao             Qtd V.Total"));
    l << sep;
    for (const auto& i : p->itens) c.item(*i);

    Moeda bruto, liquido;
    for (const auto& i : p->itens) {
        bruto += i->precoBruto.vezesReal(i->quantidade);
        liquido += i->precoVenda.vezesReal(i->quantidade);
    }
    // Negative when sale prices exceed gross prices; the line below then prints 0,00.
    // descontoPercentual is not part of this figure, it enters through getTotalLiquido.
    const Moeda desconto = bruto - liquido;
    // Counts item rows, not units: two rows of three units print 2.
    l << sep << QStringLiteral("Qtd itens: ") + QString::number(p->itens.size())
      << QStringLiteral("SubTotal.: ") + bruto.formata(2, true)
      << (desconto > Moeda() ? QStringLiteral("Desconto.: R$ ") + desconto.formata(2, false)
                             : QStringLiteral("Desconto.: R$ 0,00"));
    if (c.e("DASKO")) {
        // The test avoids dividing by zero on an empty or free document. Gross 200,00 with a
        // discount of 25,00 gives 12.5.
        const double pct = bruto > Moeda() ? desconto.paraDouble() * 100.0 / bruto.paraDouble() : 0.0;
        const Moeda pctMoeda = Moeda::deDouble(pct);
        l << (pctMoeda.arredondado(2) > Moeda() ? QStringLiteral("Desconto em %  ") + pctMoeda.formata(2, false)
                                                : QStringLiteral("Desconto em % 0,00"));
    }
    l << QStringLiteral("TOTAL A PAGAR: ") + getTotalLiquido(*p).formata(2, true) << QString(42, u'-');

    if (SelecionarFormaPagamentoPrevenda() && exibirFormaPagamento) {
        bool numero = false;
        // Code 0 is a valid payment form, so the flag, not the value, tells whether the text was a
        // number; blank text adds no line.
        const int codigo = p->codigoFormaPagamento.trimmed().toInt(&numero);
        if (numero) l << formaPagamentoLoja(codigo) + u' ' + p->parcelasCartao;
        if (!p->observacao.trimmed().isEmpty()) l << p->observacao;
    }

    l << QStringLiteral(" ") << QStringLiteral(" _______________________________________")
      << QStringLiteral("                   Visto");
    const QString mensagem = getMensagemPromocionalConfiguracao();
    if (!mensagem.trimmed().isEmpty()) l << mensagem;
    l << QStringLiteral(" ");
    if (c.e("QUILMARETO")) l << QStringLiteral("Aguarde seu Cupom Fiscal");
    for (int n = 0; n < 6; ++n) l << QStringLiteral(" ");
    // Must stay after the last append, since lines added later would keep their accents.
    for (QString& t : l) t = RetiraAcentoSemEscape(t);
    return l;
}
