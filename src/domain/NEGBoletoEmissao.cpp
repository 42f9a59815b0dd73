// The account set-up, the title and its validation.
#include "domain/NEGBoleto.h"

#include "core/ArquivosEstacao.h"
#include "core/FuncoesTexto.h"
#include "domain/NEGLoja.h"
#include "domain/RepassaComMotivo.h"
#include "platform/Ambiente.h"
#include "platform/Boleto/CodigoBarras.h"
#include "platform/Erros.h"

#include <QDir>

namespace {

// Stands in a title's date field when that date does not apply: the discount date without a
// discount, and the write-off date when the title is to be protested.
const QDate kDataSemEfeito(1999, 1, 1);

// The bank is kept as a number, so "001" and "1" find the same entry.
struct TipoCobranca {
    int banco;
    const char* tipo;
};
// The collection kinds of the banks the shops use; 104 depends on the account.
const TipoCobranca kTiposCobranca[] = {
    {1, "cobBancoDoBrasil"}, {4, "cobBancoDoNordeste"}, {8, "cobSantander"}, {33, "cobSantander"},
    {53, "cobSantander"},    {47, "cobBanese"},         {237, "cobBradesco"}, {341, "cobItau"},
    {748, "cobSicred"},      {756, "cobBancoob"},
};

QString configuracaoBoleto(const char* chave) { return LeIni(QStringLiteral("BOLETO"), QString::fromLatin1(chave), QString()).trimmed(); }

}  // namespace

void TNEGBoleto::ValidaBancoBoleto(const TBanco* banco)
{
    // The null test comes first because the our-number test below reads through the pointer.
    if (!banco || banco->numeroBanco.isEmpty()) throw Erro(QStringLiteral("Selecione um banco!"));
    if (banco->nossoNumero.isEmpty())
        throw Erro(QStringLiteral("Nosso número inválido. Verifique no cadastro de banco."));
}

QString TNEGBoleto::GetTipoCobranca(const TBanco& banco)
{
    // Text that is not a number converts to 0, which is not in the table, and so ends in the
    // unsupported bank error.
    const int numero = banco.numeroBanco.trimmed().toInt();
    if (numero == 104)
        return banco.tipoBoleto == u"S" ? QStringLiteral("cobCaixaSicob") : QStringLiteral("cobCaixaEconomica");
    for (const TipoCobranca& t : kTiposCobranca)
        if (t.banco == numero) return QString::fromLatin1(t.tipo);
    throw Erro(QStringLiteral("Banco não suportado para emissão de boletos."));
}

std::unique_ptr<TNEGBoleto::Componente> TNEGBoleto::ConfiguraComponenteACBrBoleto(const TBanco* b, const TPessoa*,
                                                                                  int layoutParametro)
{
    return repassaComMotivo(QStringLiteral("Erro ao configurar componente ACBr. \n"), [&] {
        // Has to come first: everything below reads through the account pointer.
        ValidaBancoBoleto(b);
        auto lote = std::make_unique<Componente>();
        // A value outside 0 to 3 is not cast; the job keeps the layout it was created with.
        if (layoutParametro >= 0 && layoutParametro <= 3)
            lote->impressao = BoletoMotor::LayoutImpressao(layoutParametro);
        lote->pastaLogos = QDir(Ambiente::pastaPrograma()).absoluteFilePath(QStringLiteral("Imagens"));

        const int numero = b->numeroBanco.trimmed().toInt();
        lote->banco.layout = numero == 4 || numero == 237 || numero == 341 ? BoletoMotor::LayoutArquivo::Cnab400
                                                                             : BoletoMotor::LayoutArquivo::Cnab240;
        lote->banco.nome = b->nomeBanco;
        lote->banco.numero = numero;
        lote->banco.tipoCobranca = GetTipoCobranca(*b);
        // Applies to bank 104 alone, and there only when tipoBoleto is not "S", because
        // GetTipoCobranca gives this kind in no other case. Other accounts keep the versions the
        // job was created with.
        if (b->dsTipoCedente == u"7" && lote->banco.tipoCobranca == u"cobCaixaEconomica") {
            lote->banco.versaoArquivo = 107;
            lote->banco.versaoLote = 67;
        }

        BoletoMotor::Cedente& c = lote->cedente;
        c.nome = b->nomeCedente;
        const QString cnpjLoja = SoNumeros(TNEGLoja::getCongiguracaoCNPJ());
        // Both sources are cut to digits, which the length test below needs: a CNPJ has 14 digits
        // but 18 characters when punctuated, and a CPF has 11 digits.
        c.cnpjCpf = b->cpfCnpjCedente.trimmed().isEmpty() ? cnpjLoja : SoNumeros(b->cpfCnpjCedente);
        c.pessoaJuridica = c.cnpjCpf.size() == 14;
        c.codigo = c.convenio = b->cadastroBanco;
        if (numero == 33) {
            c.tituloVinculado = true;
            c.codigoTransmissao = b->agencia_codigoCedente;
        }
        if (numero == 1) {
            const QString vinculado1 = SoNumeros(configuracaoBoleto("CNPJ_VINCULADO_1"));
            const QString vinculado2 = SoNumeros(configuracaoBoleto("CNPJ_VINCULADO_2"));
            // The store's number must not be empty, since an unset key also reads as empty and the
            // two would match.
            c.tituloVinculado = !cnpjLoja.isEmpty() && (cnpjLoja == vinculado1 || cnpjLoja == vinculado2);
        }
        c.agencia = b->agencia;
        c.agenciaDigito = b->digitoAgencia;
        c.conta = b->conta;
        c.contaDigito = b->digitoConta;
        c.modalidade = b->modaliddade;
        // The address is the store's even when the name and tax number come from the account. It
        // is joined into one line, as in "Rua A, 10, Centro, CEP. 1000, Cidade".
        const auto e = TNEGLoja::getConfiguracaoEndereco();
        c.logradouro = e->nmLogradouro + QStringLiteral(", ") + e->nrNumero + QStringLiteral(", ") + e->dsBairro +
                       QStringLiteral(", CEP. ") + e->dsCep + QStringLiteral(", ") + e->dsCidade;
        c.uf = e->dsUF;
        return lote;
    });
}

void TNEGBoleto::ValidaCamposObrigatorios_Boleto(const TBoleto& b)
{
    // falha throws, so the order of the tests decides which message the user sees, and a test may
    // rely on those before it: p is not null once its tax number has been checked.
    const auto falha = [](const char* texto) { throw Erro(QString::fromUtf8(texto)); };
    if (!(b.DataVencimento > b.DataDocumento))
        falha("A data do vencimento não pode ser menor ou igual que a data do documento!");
    if (b.NumeroDocumento.trimmed().isEmpty()) falha("Número do documento inválido!");
    if (b.ValorDocumento.zero()) falha("Valor do boleto inválido!");
    // An abatement equal to the value passes, and so does an equal discount: 100,00 on a boleto of
    // 100,00 is accepted, 100,01 is not.
    if (b.ValorAbatimento > b.ValorDocumento) falha("Valor do abatimento não pode ser maior que o valor do boleto!");
    if (b.ValorDesconto > b.ValorDocumento) falha("Valor do desconto não pode ser maior que o valor do boleto!");
    const TPessoa* p = b.cliente.get();
    if (!p || p->CPF_CNPJ().isEmpty()) falha("Campo CNPJ / CPF do cliente não pode ser vazio!");
    // A client without an address gets an empty one, so it fails on the street test with a
    // readable message.
    const TEndereco e = p->endereco.value_or(TEndereco());
    if (e.nmLogradouro.trimmed().isEmpty()) falha("Campo endereço do cliente não pode ser vazio!");
    if (e.nrNumero.trimmed().isEmpty()) falha("Campo nº do endereço do cliente não pode ser vazio!");
    if (e.dsBairro.trimmed().isEmpty()) falha("Campo bairro do endereço do cliente não pode ser vazio!");
    if (e.dsCidade.trimmed().isEmpty()) falha("Campo cidade do endereço do cliente não pode ser vazio!");
    if (e.dsUF.trimmed().isEmpty()) falha("Campo estado do endereço do cliente não pode ser vazio!");
    if (e.dsCep.trimmed().isEmpty()) falha("Campo cep do endereço do cliente não pode ser vazio!");
}

void TNEGBoleto::GeraBoleto(Componente& lote, TBoleto& bv, BoletoMotor::OcorrenciaRemessa tipoOcorrenciaRemessa)
{
    repassaComMotivo(QStringLiteral("Erro ao gerar boleto. \n"), [&] {
        // These two checks guarantee the client and the bank that are dereferenced below. The
        // title joins the job only near the end, so a failed check leaves the job unchanged.
        ValidaCamposObrigatorios_Boleto(bv);
        ValidaBancoBoleto(bv.banco.get());
        const TBanco& conta = *bv.banco;
        BoletoMotor::Titulo t;
        t.vencimento = bv.DataVencimento;
        t.dataDocumento = bv.DataDocumento;
        t.numeroDocumento = t.seuNumero = bv.NumeroDocumento;
        t.especie = conta.especie;
        t.aceite = conta.aceite == u"S";
        t.dataProcessamento = bv.DataProcessamento;
        t.carteira = conta.carteira;
        t.nossoNumero = conta.nossoNumero;
        t.valor = bv.ValorDocumento;

        const TPessoa& p = *bv.cliente;
        const TEndereco e = p.endereco.value_or(TEndereco());
        t.sacado.cnpjCpf = SoNumeros(p.CPF_CNPJ());
        t.sacado.pessoaFisica = p.isPessoaFisica;
        // A person is always printed by nome; a company by razaoSocial, unless the account's
        // tipoNomeClienteBoleto is 0.
        t.sacado.nome = p.isPessoaFisica || conta.tipoNomeClienteBoleto == 0 ? p.nome : p.razaoSocial;
        t.sacado.logradouro = e.nmLogradouro;
        t.sacado.numero = e.nrNumero;
        t.sacado.bairro = e.dsBairro;
        t.sacado.cidade = e.dsCidade;
        t.sacado.uf = e.dsUF;
        t.sacado.cep = SoNumeros(e.dsCep);

        t.abatimento = bv.ValorAbatimento;
        t.localPagamento = conta.localPgto;
        t.moraJuros = bv.ValorMoraJuros();
        t.desconto = bv.ValorDesconto;
        // The flag and the date go together: a zero discount is not marked as a fixed value and
        // gets the date without effect.
        t.descontoValorFixo = bv.ValorDesconto > Moeda();
        t.dataDesconto = t.descontoValorFixo ? bv.DataVencimento : kDataSemEfeito;
        t.dataMoraJuros = t.dataMulta = bv.DataMoraJuros;
        // Protest and write-off exclude each other. Due on 10 March, 5 protest days give 15 March
        // and no write-off date; without protest, a diasBaixa of 30 gives 9 April and dataProtesto
        // stays unset here.
        if (bv.protestar) {
            t.dataProtesto = bv.DataVencimento.addDays(bv.qtdDiasProtesto);
            t.dataBaixa = kDataSemEfeito;
        } else {
            t.dataBaixa = bv.DataVencimento.addDays(conta.diasBaixa);
        }
        t.ocorrencia = tipoOcorrenciaRemessa;
        t.percentualMulta = conta.multaAtraso;
        // For bank 748 the message stays as the title was created, without the account's
        // instructions or the document list.
        if (conta.numeroBanco != u"748")
            t.mensagem = conta.instrucoes + QLatin1Char('\n') + QStringLiteral("Referente ao(s) documento(s): ") +
                         bv.docsSelecionados();
        if (conta.numeroBanco == u"341" && bv.protestar) t.instrucao1 = QStringLiteral("34");

        const QString formatado = BoletoMotor::nossoNumeroFormatado(lote.banco.layout, t.nossoNumero);
        lote.titulos << t;
        // This overwrites the account's our-number after the title has taken its own copy, so
        // another title on the same TBanco object starts from this text unless the caller sets it
        // again. For bank 047, "0123" is stored as "123".
        bv.banco->nossoNumero = conta.numeroBanco == u"047" ? formatado.mid(1) : formatado;
    });
}
