/*
 * Builds the text of the customer's receipt as a list of lines, and separately the store's header
 * in printer tags. Both public receipt functions end in comprovantePrevenda, which reads the
 * store's settings once, loads the document, sorts its items and gives all of it to a builder. The
 * builder's sections append to one shared list, so the order of the calls in monta is the order on
 * paper. Many lines vary with the store's identifier or with CNPJ lists, settled beforehand in
 * LojaComprovante. Each finished line is stripped of accents and markup signs at the end.
 */
#include "domain/NEGPrevenda.h"

#include "core/FuncoesTexto.h"
#include "core/RelogioEstacao.h"
#include "domain/ConfiguracaoPrevenda.h"
#include "domain/NEGCliente.h"
#include "domain/NEGLoja.h"
#include "domain/NEGTelefone.h"

// The receipt handed to the customer with a pre-sale or a quote: form A of
// about 41 columns, form B of 48.

namespace {

QString dinheiroComprovante(Moeda v) { return v.formata(2, true); }                  // ###,##0.00
QString decimalComprovante(double v) { return Moeda::deDouble(v).formata(2, false); }  // 0.00
// The final false keeps a longer text whole, here and in aEsquerda: an oversized value pushes the
// columns to the right instead of losing digits.
QString aDireita(const QString& t, int n) { return t.leftJustified(n, u' ', false); }   // blanks on the right
QString aEsquerda(const QString& t, int n) { return t.rightJustified(n, u' ', false); }  // blanks on the left

// Codes without a case, such as 8 to 11, give an empty text; pagamento then prints a line with
// only the instalment text it was given.
QString textoFormaPagamentoPrevenda(int codigo)
{
    switch (codigo) {
    case 0: return QStringLiteral("Forma Pgto: A vista");
    case 1: return QStringLiteral("Forma Pgto: A prazo");
    case 2: return QStringLiteral("Forma Pgto: Cartao a Vista");
    case 3: return QStringLiteral("Forma Pgto: Cartao Parcelado");
    case 4: return QStringLiteral("Forma Pgto: Cheque Pre");
    case 5: return QStringLiteral("Forma Pgto: Entrada + Prazo");
    case 6: return QStringLiteral("Forma Pgto: Entrada + Cartao");
    case 7: return QStringLiteral("Forma Pgto: Credito do cliente");
    case 12: return QStringLiteral("Forma Pgto: Cheque a Vista");
    case 13: return QStringLiteral("Forma Pgto: Cartao Debito");
    case 14: return QStringLiteral("Forma Pgto: Deposito/Transferencia/Pix");
    case 15: return QStringLiteral("Forma Pgto: Boleto Bancário");
    default: return {};
    }
}

// What the receipt reads of the store once.
struct LojaComprovante {
    QString empresa;  // the customer identifier, upper-cased
    QString cnpj;     // digits only
    bool contato = false, telefone = false, servico = false, duasLinhas = false, semReferencia = false,
         avancoLongo = false;
    bool detalhado = false, ocultaReferencia = false, formaPagamento = false;
    QString ramo;

    // empresa and cnpj are filled in the initialiser list because the body derives the flags from
    // them.
    LojaComprovante()
        : empresa(TNEGLoja::getFlagEmpresaConfiguracao().toUpper()), cnpj(SoNumeros(TNEGLoja::getCongiguracaoCNPJ()))
    {
        using namespace ConfiguracaoPrevenda;
        contato = contem(CnpjContato, cnpj);
        // A store in the contact list prints the customer's phone too, without being in the phone
        // list.
        telefone = contato || contem(CnpjTelefone, cnpj);
        // Either the store's identifier or its CNPJ is enough to print service texts in place of
        // descriptions.
        servico = empresa == u"RUXT" || empresa == u"SOLFIRKA" || empresa == u"FOLMEK"
                  || contem(CnpjTextoServicoComprovante, cnpj);
        duasLinhas = contem(CnpjDuasLinhas, cnpj);
        semReferencia = contem(CnpjOrcamentoSemReferencia, cnpj);
        avancoLongo = contem(CnpjAvancoLongo, cnpj);
        detalhado = TNEGLoja::ImprimirComprovantePreVendaDetalhado();
        ocultaReferencia = TNEGLoja::getdsOcultaReferenciaConfiguracao();
        formaPagamento = TNEGLoja::SelecionarFormaPagamentoPrevenda();
        ramo = TNEGLoja::getConfiguracaoRamoAtividade();
    }
    // empresa is held in capitals, so a name passed here with small letters would never match.
    bool e(const char* nome) const { return empresa == QLatin1String(nome); }
};

// One builder makes one receipt: the list of lines is never cleared, so a second call of monta
// would return the first text followed by the second.
class MontaComprovantePrevenda {
public:
    // The rule between sections is 48 wide in form B, 41 in form A, and 40 in form A for
    // PELTRIVANO.
    MontaComprovantePrevenda(const TPrevenda& p, const LojaComprovante& loja, bool formaB)
        : p(p), loja(loja), b(formaB), sep(QString(formaB ? 48 : (loja.e("PELTRIVANO") ? 40 : 41), u'-'))
    {
    }

    QStringList monta(bool reimpressao, bool exibirFormaPagamento, const QString& qtdParcelas)
    {
        cabecalho();
        cliente();
        if (reimpressao) {
            l << (b ? QStringLiteral("              **REIMPRESSÃO**")
                    : QStringLiteral("             **REIMPRESSÃO**             "))
              << QString(b ? 48 : 41, u'-');
        }
        documento();
        titulos();
        for (const auto& item : p.itens) linha(*item);
        totais();
        pagamento(exibirFormaPagamento, qtdParcelas);
        rodape();
        // Run over the finished lines, so configured messages and names are covered as well as
        // fixed texts. Each character is replaced by exactly one, which keeps the columns aligned.
        for (QString& t : l) t = TNEGPrevenda::LimpaTextoComprovante(t);
        return l;
    }

private:
    QString titulo() const { return p.isOrcamento ? QStringLiteral("ORÇAMENTO") : QStringLiteral("PRE-VENDA"); }

    void cabecalho()
    {
        // Form B stops here, without the company's name or address; at most the contact line
        // stands above its title.
        if (b) {
            if (loja.contato) l << QStringLiteral("   ") + ConfiguracaoPrevenda::linhaContato();
            l << QStringLiteral("          S E M  V A L O R  F I S C A L") << QString(20, u' ') + titulo() << sep;
            return;
        }
        l << QStringLiteral("    **S E M  V A L O R  F I S C A L**    ") << sep << TNEGLoja::getNomeEmpresaConfiguracao();
        if (loja.contato) l << QStringLiteral("CNPJ: ") + loja.cnpj + QStringLiteral("  IE: ") + TNEGLoja::getConfiguracaoIE();
        const QString endereco = TNEGLoja::getEnderecoEmpresaConfiguracao();
        // The address prints as characters 1 to 40 and then 41 to 65, and a blank piece gives no
        // line. An address of 50 characters gives lines of 40 and 10.
        if (!endereco.mid(0, 40).trimmed().isEmpty()) l << endereco.mid(0, 40);
        if (!endereco.mid(40, 25).trimmed().isEmpty()) l << endereco.mid(40, 25);
        if (loja.contato) {
            // The address may be null; the labels are then printed with nothing after them.
            const auto e = TNEGLoja::getConfiguracaoEndereco();
            l << QStringLiteral("Bairro: ") + (e ? e->dsBairro : QString()) + QStringLiteral(" CEP: ")
                     + (e ? e->dsCep : QString())
              << ConfiguracaoPrevenda::linhaContato();
        }
        l << sep << QString(16, u' ') + titulo() << sep;
    }

    void cliente()
    {
        // Without a customer the code 0 is printed, and the address, phone and nickname lookups
        // below are made with it.
        const int codigo = p.Cliente ? p.Cliente->codigo : 0;
        const QString nome = p.Cliente ? p.Cliente->nome : QString();
        // Form B cuts code and name together at 39. Form A cuts the name at 39 and the whole at
        // 43, so a five-digit code leaves 33 characters of name in form B and 37 in form A.
        if (b)
            l << QStringLiteral("Cliente: ") + QString(QString::number(codigo) + u'-' + nome).left(39);
        else
            l << QStringLiteral("Cliente: ") + QString(QString::number(codigo) + u'-' + nome.left(39)).left(43);
        if (loja.contato && p.Cliente)
            l << QStringLiteral("CNPJ/RG: ") + p.Cliente->CPF_CNPJ() + QStringLiteral("IE: ") + p.Cliente->dsInscricaoEstadual;
        // MUNDEVA goes without the address in form A only.
        if (b || !loja.e("MUNDEVA")) l << TNEGCliente::getEndereco(codigo);
        if (loja.telefone) {
            // Only the first phone of the list is printed, and no line at all when the list is
            // empty.
            const QList<TTelefone> fones = TNegTelefone::GetTelefones(codigo);
            if (!fones.isEmpty()) l << QStringLiteral("Fone: ") + fones.first().numero;
        }
        l << QStringLiteral("OBS: ") + TNEGCliente::getApelido(codigo) << sep;
    }

    void documento()
    {
        // The date is the document's own, while the time is the workstation's clock at the moment
        // the text is built.
        l << (p.isOrcamento ? QStringLiteral("Orcamento: ") : QStringLiteral("Pré-Venda: ")) + QString::number(p.numeroPrevenda)
                 + QStringLiteral("  ") + p.dataEmissao.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("  ")
                 + RelogioEstacao::agora().time().toString(QStringLiteral("hh:mm:ss"));
        // SILTREK prints the seller's code instead of the name; a document without a seller keeps
        // the label with nothing after it.
        const QString vendedor = !p.vendedor ? QString()
                                 : loja.e("SILTREK") ? QString::number(p.vendedor->codigo)
                                                     : p.vendedor->nome.left(32);
        l << QStringLiteral("Vendedor: ") + vendedor << sep;
    }

    void titulos()
    {
        // These headings name the columns that linha fills, so a change to the widths there has to
        // be matched here.
        if (loja.detalhado) {
            l << QStringLiteral("Código Descriçao");
            if (b)
                l << QStringLiteral("  Vl.Bruto Vl.Liquido  x   Qtd = Vl.Total");
            else if (loja.e("PELTRIVANO"))
                l << QStringLiteral("  Vl.Bruto Vl.Liquido x   Qtd = Vl.Total");
            else
                l << QStringLiteral("   Vl.Bruto Vl.Liquido x   Qtd = Vl.Total");
        } else {
            l << (loja.e("NORPIK") ? QStringLiteral("Ref.   Descriçao             Qtd V.Total")
                                   : QStringLiteral("Codigo Descriçao             Qtd V.Total"));
        }
        l << sep;
    }

    QString descricaoDaLinha(const TItemPrevenda& i) const
    {
        // The detailed layout gives the description a line shared only with the code, hence the
        // wider cut: in form A 6 + 1 + 33 = 40 columns, in form B 6 + 1 + 40 = 47.
        const int corte = loja.detalhado ? (b ? 40 : 33) : (b ? 26 : 21);
        // The extra lookup runs once per item and only for the stores that want it; an empty
        // service text falls back to the product's description.
        if (loja.servico) {
            const QString servico = TNEGPrevenda::getdsServicoItemPrevenda(p.numeroPrevenda, i.cdProduto);
            if (!servico.isEmpty()) return servico.left(loja.detalhado ? 40 : 26);
        }
        return i.descricao.left(corte);
    }

    void linha(const TItemPrevenda& i)
    {
        // The narrower PELTRIVANO layout belongs to form A; in form B that store gets the common
        // widths.
        const bool peltrivano = !b && loja.e("PELTRIVANO");
        const QString codigo = aDireita(loja.e("NORPIK") ? i.referenciaFabrica : QString::number(i.cdProduto), 6);
        const QString desc = descricaoDaLinha(i);
        const QString qtd = aEsquerda(decimalComprovante(i.quantidade), 6);
        // The simple layout prints this gross total of the line, the detailed one the net total
        // below.
        const QString totalBruto = aDireita(dinheiroComprovante(i.precoBruto.vezesReal(i.quantidade)), 7);
        const QString totalLiquido = aEsquerda(dinheiroComprovante(i.precoVenda.vezesReal(i.quantidade)), peltrivano ? 7 : 8);
        const QString bruto = aEsquerda(dinheiroComprovante(i.precoBruto), b ? 10 : 9);
        const QString liquido = aEsquerda(dinheiroComprovante(i.precoVenda), b ? 10 : 9);
        const QString unidade = aDireita(i.unidade ? i.unidade->unidade.left(3) : QString(), 3);
        // Only a quote can lose its reference and shelf, and a store with two-line descriptions
        // keeps them even then. The reference becomes empty rather than 15 blanks, so its column
        // closes up.
        const bool semRef = p.isOrcamento && !loja.duasLinhas && (loja.e("PELTRIVANO") || loja.semReferencia);
        const QString ref = semRef ? QString() : aDireita(i.referenciaFabrica, 15);
        const QString prat = semRef ? QString() : i.prateleira;
        // In form A the price line fills the rule exactly: unit 3, gross 9, blank 1, net 9, " x"
        // 2, quantity 6, " = " 3 and total 8 make 41. PELTRIVANO's total of 7 makes its 40.
        const QString valores = liquido + QStringLiteral(" x") + qtd + QStringLiteral(" = ") + totalLiquido;

        if (loja.duasLinhas) {
            // The description runs on to a second line from character 41, for up to 47 more. The
            // code stands here, so the value lines below leave it out.
            l << codigo + u' ' + i.descricao.mid(0, 40);
            if (!i.descricao.mid(40, 47).isEmpty()) l << i.descricao.mid(40, 47);
        }
        if (loja.detalhado) {
            if (loja.duasLinhas)
                l << bruto + u' ' + valores;
            else
                l << codigo + u' ' + aDireita(peltrivano ? desc.left(29) : desc, b ? 26 : 21)
                  << (b ? QString() : unidade) + bruto + u' ' + valores;
            // The detailed layout prints a reference line for each item, whereas the simple one
            // does so only when ramo is "A".
            referenciaDetalhada(i, ref, prat);
        } else {
            if (loja.duasLinhas)
                l << QString(28, u' ') + qtd + u' ' + totalBruto;
            else
                l << codigo + u' ' + aDireita(peltrivano ? desc.left(19) : desc, b ? 26 : 21) + u' ' + qtd + u' ' + totalBruto;
            // The unit price shown here is the net one, although the total on the line above is
            // gross.
            if (loja.e("CREMBOLT"))
                l << QStringLiteral("Prat: ") + prat + QStringLiteral("   Preço unitario: ") + dinheiroComprovante(i.precoVenda);
            if (loja.ramo == u"A") referenciaSimples(i, ref, prat);
        }
        if (loja.e("ZENTIVO")) l << QStringLiteral("       Ref Int.:") + i.referenciaInterna;
        // Separates the items with a blank line, in both forms.
        if (loja.e("PELTRIVANO")) l << QStringLiteral(" ");
    }

    void referenciaDetalhada(const TItemPrevenda& i, const QString& ref, const QString& prat)
    {
        QString t;
        // The first match wins: hiding the reference outranks HALSTIN's layout, which outranks the
        // two-line one. In the last case form A has no blank before the shelf label, because a
        // reference padded to 15 normally leaves the gap.
        if (loja.ocultaReferencia)
            t = QStringLiteral("Prat.: ") + prat;
        else if (loja.e("HALSTIN"))
            t = (b ? QStringLiteral("Ref:") + ref.left(10) : QStringLiteral("Rf:") + ref.left(11)) + QStringLiteral(" Prat:")
                + prat.left(10) + QStringLiteral(" Marca:") + (i.Grupo ? i.Grupo->nome.left(11) : QString());
        else if (loja.duasLinhas)
            t = QStringLiteral("Rf") + ref.left(11) + QStringLiteral(" Ri") + i.referenciaInterna.left(11)
                + QStringLiteral(" Prt:") + prat.left(10);
        else
            t = QStringLiteral("Ref.: ") + ref + (b ? QStringLiteral(" Prat.: ") : QStringLiteral("Prat.: ")) + prat;
        // The line break stays inside this list entry, so one entry can take more than one line on
        // paper.
        if (b && loja.e("TURPI")) t += QStringLiteral("\r\n");
        l << t;
    }

    void referenciaSimples(const TItemPrevenda& i, const QString& ref, const QString& prat)
    {
        // Tested first, so in form A TURPI prints reference and shelf whatever ocultaReferencia
        // says.
        if (!b && loja.e("TURPI"))
            l << QStringLiteral("Ref.: ") + ref + QStringLiteral("  Prat.: ") + prat + QStringLiteral("\r\n");
        else if (loja.ocultaReferencia)
            l << QStringLiteral("Prat.: ") + prat;
        else if (!loja.duasLinhas)
            l << (b ? QStringLiteral("       Ref.:") : QStringLiteral("Ref.:")) + ref + QStringLiteral("Prat.:") + prat;
        else
            l << (b ? QStringLiteral("Rf:") : QStringLiteral("Rf")) + ref.left(10) + QStringLiteral(" Ri:")
                     + i.referenciaInterna.left(10) + QStringLiteral(" Prt:") + prat.left(10);
    }

    void totais()
    {
        Moeda bruto, liquido;
        for (const auto& i : p.itens) {
            bruto += i->precoBruto.vezesReal(i->quantidade);
            liquido += i->precoVenda.vezesReal(i->quantidade);
        }
        l << sep << QStringLiteral("Qtd itens: ") + QString::number(p.itens.size())
          << QStringLiteral("SubTotal.: ") + dinheiroComprovante(bruto);
        // The discount is the difference of the two sums, not the document's own percentage, so it
        // reflects the prices actually on the lines.
        const Moeda desconto = bruto - liquido;
        if (!loja.e("CREMBOLT")) {
            // Gross 200.00 and net 180.00 print 20 × 100 / 200 = 10 percent. The test on the gross
            // keeps the division away from zero, and a net total at or above the gross prints a
            // discount of zero.
            if (desconto > Moeda() && bruto > Moeda())
                l << QStringLiteral("Desconto.:  % ")
                         + decimalComprovante(desconto.paraDouble() * 100.0 / bruto.paraDouble())
                  << QStringLiteral("Desconto.: R$ ") + desconto.formata(2, false);
            else
                l << QStringLiteral("Desconto.: R$ 0,00");
        }
        // Taken from getTotalLiquido, which rounds after each line and can include IPI, so it need
        // not equal the subtotal less the discount printed above.
        l << QStringLiteral("TOTAL A PAGAR: ") + dinheiroComprovante(TNEGPrevenda::getTotalLiquido(p)) << sep;
    }

    void pagamento(bool exibir, const QString& qtdParcelas)
    {
        // Needs both the store's setting and the caller's wish. Leaving here also withholds the
        // document's observation, not just the payment method.
        if (!loja.formaPagamento || !exibir) return;
        bool numero = false;
        const int codigo = p.codigoFormaPagamento.trimmed().toInt(&numero);
        // A code that is empty or not a number prints no payment line, but the observation can
        // still follow.
        if (numero) l << textoFormaPagamentoPrevenda(codigo) + qtdParcelas;
        if (!p.observacao.trimmed().isEmpty()) l << p.observacao;
    }

    void rodape()
    {
        const QString prazo = TNEGLoja::getDsPrazoOrcamentoConfiguracao();
        if (p.isOrcamento && !prazo.isEmpty()) l << QStringLiteral("Validade: ") + prazo;
        // A code below 1 counts as no professional and spares the name lookup.
        if (p.codigoDoProfissional >= 1)
            l << QStringLiteral("Prof.: ") + TNEGPrevenda::getNomeProfissional(p.numeroPrevenda).left(33);
        l << QStringLiteral(" ")
          << (b ? QStringLiteral("     _______________________________________")
                : QStringLiteral(" _______________________________________"))
          << (b ? QStringLiteral("                       Visto") : QStringLiteral("                   Visto"));
        // pieces of 43 from characters 1, 44, 87 and 130: none is dropped
        const QString mensagem = TNEGLoja::getMensagemPromocionalConfiguracao().trimmed();
        // A message of 100 characters gives pieces of 43, 43 and 14. Printing ends after the
        // fourth piece, at 4 × 43 = 172 characters.
        for (int inicio = 0; inicio < 4 * 43; inicio += 43)
            if (!mensagem.mid(inicio, 43).isEmpty()) l << mensagem.mid(inicio, 43);
        l << QStringLiteral(" ");
        if (b) return;
        if (loja.e("QUILMARETO")) l << QStringLiteral("Aguarde sua NFC-e");
        // Blank lines at the end of form A advance the paper: 4 as a rule, 7 for stores with
        // avancoLongo.
        for (int n = 0; n < (loja.avancoLongo ? 7 : 4); ++n) l << QStringLiteral(" ");
    }

    // Document and settings are held by reference, so both must outlive the builder;
    // comprovantePrevenda keeps them as locals until monta has returned.
    const TPrevenda& p;
    const LojaComprovante& loja;
    const bool b;
    const QString sep;
    QStringList l;
};

QStringList comprovantePrevenda(int numeroPrevenda, bool reimpressao, bool exibirFormaPagamento,
                                const QString& qtdParcelas, bool formaB)
{
    const LojaComprovante loja;
    // Both filters are off, so a closed document or a quote can be printed too. A missing document
    // raises inside the loader, which is why p is used without a null test.
    std::unique_ptr<TPrevenda> p = TNEGPrevenda::getPrevenda(numeroPrevenda, false, false);
    // Sorts the items of the document just loaded, in the order the store has configured, before
    // the builder walks through them.
    TPrevenda::ordenarItemsPrevenda(p->itens, TNEGLoja::getConfiguracaoOrdemImpressaoPreVenda());
    return MontaComprovantePrevenda(*p, loja, formaB).monta(reimpressao, exibirFormaPagamento, qtdParcelas);
}

}  // namespace

QStringList TNEGPrevenda::getComprovantePrevenda(int numeroPrevenda, bool reimpressao, bool exibirFormaPagamento,
                                                 const QString& qtdParcelas)
{
    return comprovantePrevenda(numeroPrevenda, reimpressao, exibirFormaPagamento, qtdParcelas, false);
}

// The fourth argument is the printer model here but the instalment text in the other overload, so
// a call that leaves one argument out still compiles and silently yields form A.
QStringList TNEGPrevenda::getComprovantePrevenda(int numeroPrevenda, bool reimpressao, bool exibirFormaPagamento,
                                                 const QString& modeloImpressora, const QString& qtdParcelas)
{
    Q_UNUSED(modeloImpressora);
    return comprovantePrevenda(numeroPrevenda, reimpressao, exibirFormaPagamento, qtdParcelas, true);
}

QString TNEGPrevenda::copy_campo(const QString& texto, const QString& caracter_delimitador, int coluna)
{
    return PegaCampo(texto, caracter_delimitador, coluna);
}

QString TNEGPrevenda::LimpaTextoComprovante(const QString& texto)
{
    // The two strings are paired by position and must stay equally long: "Ç" is at index 5 in the
    // first and "C" at index 5 in the second. A letter added to one needs its partner at the same
    // place in the other.
    static const QString de = QStringLiteral("ÀÁÂÃÄÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜàáâãäçèéêëìíîïñòóôõöùúûü");
    static const QString para = QStringLiteral("AAAAACEEEEIIIINOOOOOUUUUaaaaaceeeeiiiinooooouuuu");
    QString r = texto;
    for (QChar& c : r) {
        if (c == u'&' || c == u'<' || c == u'>') {
            c = u' ';
            continue;
        }
        // A character not in the table gives -1 and is kept as it is.
        const qsizetype n = de.indexOf(c);
        if (n >= 0) c = para[n];
    }
    return r;
}

QString TNEGPrevenda::retornarCabecalhoEmitente()
{
    const QString cnpj = SoNumeros(TNEGLoja::getCongiguracaoCNPJ());
    const QString complemento = TNEGLoja::getComplementoEnderecoEmpresaConfiguracao();
    // The address complement is one text with fields parted by "|"; fields 1 to 5 are picked from
    // it below.
    const auto campo = [&complemento](int n) { return copy_campo(complemento, QStringLiteral("|"), n); };
    // 14 digits are grouped 2.3.3/4-2. Any other length takes the 3.3.3-2 pattern meant for 11
    // digits, where a shorter number leaves groups empty between the signs.
    const QString formatado =
        cnpj.size() == 14 ? QString(cnpj.mid(0, 2) + u'.' + cnpj.mid(2, 3) + u'.' + cnpj.mid(5, 3) + u'/'
                                    + cnpj.mid(8, 4) + u'-' + cnpj.mid(12, 2))
                          : QString(cnpj.mid(0, 3) + u'.' + cnpj.mid(3, 3) + u'.' + cnpj.mid(6, 3) + u'-' + cnpj.mid(9, 2));
    QStringList l;
    // This text must not go through LimpaTextoComprovante, which would turn the "<" and ">" of the
    // printer tags into blanks.
    l << QStringLiteral("</zera><barra_mostrar>0</barra_mostrar><barra_largura>0</barra_largura>"
                        "<barra_altura>0</barra_altura><N><ce>")
             + TNEGLoja::getNomeEmpresaConfiguracao() + QStringLiteral("</ce></N>")
      << QStringLiteral("<ce>CNPJ-") + formatado + QStringLiteral("</ce>")
      << QStringLiteral("<ce>I.E-") + TNEGLoja::getConfiguracaoIE() + QStringLiteral("     Insc. Municipal: </ce>")
      << QStringLiteral("<ce>") + TNEGLoja::getEnderecoEmpresaConfiguracao() + QStringLiteral(", ") + campo(1)
             + QStringLiteral(", ") + campo(2) + QStringLiteral("</ce>")
      << QStringLiteral("<ce>") + campo(3) + u'-' + campo(4) + QStringLiteral(" Fone: ") + campo(5) + QStringLiteral("</ce>")
      << QStringLiteral("</linha_simples>");
    // The last line is ended too, so text appended by a caller starts on a line of its own.
    return l.join(u'\n') + u'\n';
}
