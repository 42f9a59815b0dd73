// What the item computation of the business branches "D" and "H" uses of
// this class: their observation lines, the exemption lines of two customers,
// and the choice of the destination's ICMS rate with its question.
#include "products/CalculoItensNota.h"

#include "core/ArquivosEstacao.h"
#include "core/ConfiguracaoSnapshot.h"
#include "core/FuncoesTexto.h"
#include "platform/MensagemComBotoes.h"
#include "products/NumerosNota.h"

using NumerosNota::formata;
using NumerosNota::le;

namespace {

// The first line of a block of observations; ObservacaoIsencaoIcms finds the block by this prefix.
const QString kIsencaoConvenio = QStringLiteral("ISENTO CONF.CONV.100/97");
// Must stay equal to the number of the "Consumidor" entry in kLegendasNota.
constexpr int kRespostaConsumidor = 7;

}  // namespace

// Appends to EdtObs1 from what the row steps left in the grid: the item marks, the situations and
// the line totals. It therefore has to run after the rows and after EdtTotal has its final value.
void TCalculoItensNota::ObservacoesNotaDH()
{
    if (!(gCampo_8 == "D" || (gCampo_8 == "H" && ckComprasNet))) return;
    const QString loja = gNmEmpresa.texto().toUpper();
    if (gCampo_8 == "D") {
        const QString texto = LeIni(QStringLiteral("OBS_NOTA"), QStringLiteral("Texto"), QString());
        if (!texto.trimmed().isEmpty()) EdtObs1 << texto;
        // The reduction line is written once, at the first "I" row. Each "S" row within the state
        // adds a line with the running sum: rows of 100,00 and 50,00 write 100,00 and then 150,00.
        bool reducaoAnotada = false;
        Moeda substituicao;
        for (int linha = 1; temProduto(linha); ++linha) {
            const QString marca = celula(linha, ColNota::MarcaDH);
            if (marca == u'I' && !reducaoAnotada) {
                EdtObs1 << QStringLiteral("Base de cálculo reduzida conforme RICMS/SE anexo II item 5");
                reducaoAnotada = true;
            } else if (marca == u'S' && CbxEstado == gUfEmitente) {
                substituicao += le(celula(linha, ColNota::Total));
                EdtObs1 << QStringLiteral("Outros / Substituiçao R$ ") + formata(substituicao);
            }
        }
        if ((gTpEmpresa == "S" && loja != QStringLiteral("MORVELANTE")) || loja == QStringLiteral("TORBELIM"))
            EdtObs1 << QStringLiteral("Empresa optante p Simples Nacional Conf Lei Complementar n° 123 de 14/12/2006");
    }
    const bool zumpelOuVoskem = clienteEh("ZUMPEL") || clienteEh("VOSKEM");
    // A sale out of the state ends here, so the exemption sums below are for sales within the
    // state or with ckComprasNet.
    if (CbxEstado != gUfEmitente && !ckComprasNet) {
        if (!zumpelOuVoskem)
            EdtObs1 << QStringLiteral("Redução de 60% do Icms conforme convenio 100/97 prorrogado pelo convenio 21/2002");
        return;
    }
    // Splits the line totals by the two CST digits after the origin: "040" and "140" both count as
    // exempt.
    Moeda isentos, outros;
    for (int linha = 1; temProduto(linha); ++linha) {
        const Moeda total = NumerosNota::leEstrito(celula(linha, ColNota::Total));
        if (celula(linha, ColNota::Situacao).mid(1, 2) == u"40") isentos += total;
        else outros += total;
    }
    if (isentos <= Moeda() || zumpelOuVoskem || (clienteEh("BALSERIN") && !ckComprasNet)) return;
    // deDecimos counts ten-thousandths: 1700 is 0,17 and 8300 is 0,83.
    const Moeda icms17 = Moeda::deDecimos(1700);
    // Exempt rows of 1000,00 and no others give 1000,00 with ICMS and a discount of 170,00. The
    // last line takes EdtTotal as it stands instead of subtracting the two amounts.
    if (ckComprasNet) {
        EdtObs1 << QStringLiteral("Conforme item 60 anexo I tabela I do RICMS-SE")
                << QStringLiteral("Preco Total com ICMS..=> R$ ") + formata(isentos + outros)
                << QStringLiteral("Desconto Ref.Isencao..=> R$ ") + formata(isentos.vezes(icms17))
                << QStringLiteral("Preco Total Sem ICMS..=> R$ ") + formata(le(EdtTotal.texto));
    } else {
        // The exempt totals are net of the 17 percent, so the gross is rebuilt: 830,00 / 0,83 =
        // 1000,00, of which 170,00 is the ICMS deducted.
        const Moeda bruto = isentos.divide(Moeda::deDecimos(8300));
        EdtObs1 << QStringLiteral("Valor das Mercadorias Isentas R$ ") + formata(bruto)
                       + QStringLiteral(" Icms deduzido 17 % R$ ") + formata(bruto.vezes(icms17))
                       + QStringLiteral(" Vl Liquido R$ ") + formata(isentos);
    }
    if (gFlagEmpresa == "Vilderon") EdtObs1 << QStringLiteral(" Isento de ICMS conforme art. 20 do RICMS");
    else if (!ckComprasNet) EdtObs1 << QStringLiteral(" Anexo I Tabela II item 2 do RICMS");
}

void TCalculoItensNota::ObservacaoIsencaoIcms()
{
    if (ckComprasNet) return;
    // Removes the marked line and up to three after it; qMin stops at the end of the list, so a
    // match at index 5 of 7 removes two. The index stays put after a removal because the next
    // entry has moved into its place.
    for (qsizetype i = 0; i < EdtObs1.size();) {
        if (EdtObs1[i].startsWith(kIsencaoConvenio)) EdtObs1.remove(i, qMin<qsizetype>(4, EdtObs1.size() - i));
        else ++i;
    }
    // Cleared before the exits below, so an invoice without the exemption does not keep the value
    // of an earlier computation.
    ValorIsento = Moeda();
    if (CbxEstado != gUfEmitente) return;
    // With no percentage discount, a subtotal above the total comes from the rows that somaLinhaDH
    // adds at two prices, which is the exemption.
    const bool balserin = clienteEh("BALSERIN") && le(EdtSubTotal.texto) > le(EdtTotal.texto)
                          && le(EdtDesconto.texto).zero();
    // Eleven digits are a CPF, so the recipient is an individual; a CNPJ has fourteen.
    const bool voskem = !balserin && clienteEh("VOSKEM") && SoNumeros(EdtCnpjCpf).size() == 11;
    if (!balserin && !voskem) return;
    if (balserin) EdtObs1 << QStringLiteral("MERCADORIA ISENTA CONFORME ANEXO 1, NOTA 6 DO RICMS");
    Moeda mercadorias;
    for (int linha = 1; temProduto(linha); ++linha)
        if (celula(linha, ColNota::Tipo) == u'I') mercadorias += le(celula(linha, ColNota::Total));
    // Ten units with a reference of 100,00 and a price of 120,48 make 1204,80 in goods against a
    // total of 1000,00, so 204,80 is exempt.
    ValorIsento = mercadorias - le(EdtTotal.texto);
    EdtObs1 << QStringLiteral("DESC ICMS 17% R$ ") + formata(ValorIsento);
}

// Reads AliquotaInterna, which must be set beforehand. Some combinations of branch, nature and
// recipient assign nothing and leave AliquotaIcms as it was.
void TCalculoItensNota::DefineAliquotaIcms()
{
    const bool fora = CbxEstado != gDsUf.texto();
    const bool inscricao = !EdtIERG.trimmed().isEmpty();
    // The fixed code "000" makes the rate independent of the item; the 4 percent of imported goods
    // is applied later, by the row steps.
    const auto interestadual = [this] {
        return AliquotaInterestadual(CbxEstado, gDsUf, QStringLiteral("000"));
    };
    if (gCampo_8 == "D") {
        // Eighteen characters are a CNPJ with its punctuation; the text is measured as typed, so
        // bare digits do not match.
        if (EdtCnpjCpf.size() == 18 && !inscricao && fora) AliquotaIcms = AliquotaInterna;
        else if (inscricao && fora) AliquotaRevenda = icmsRevenda(CbxEstado);
        if (PartilhaAplicavel()) AliquotaIcms = interestadual();
        return;
    }
    if (CbxNatureza == 0 || CbxNatureza == 1 || CbxNatureza == 6) {
        if (PartilhaAplicavel()) AliquotaIcms = interestadual();
        if (inscricao && fora) {
            if (gTpEmpresa == "S") {
                CarregaAliquotaIcmsDestino();
            } else if (ContaItensDigitados() > 0) {
                // The question is put only while no item is counted, so that it does not come up
                // again for an invoice already being filled.
                CarregaAliquotaIcmsDestino();
            } else {
                AliquotaRevenda = icmsRevenda(CbxEstado);
                PerguntaTipoDestinatario();
            }
        }
        // This follows the question on purpose of order: after the answer "Consumidor"
        // DestinoRevenda is false, and the interstate rate replaces the AliquotaInterna the answer
        // had set.
        if ((!inscricao || !DestinoRevenda) && fora) {
            AliquotaIcms = interestadual();
            if (PartilhaAplicavel()) AliquotaIcms = interestadual();
        }
    } else if (CbxNatureza == 2) {
        AliquotaIcms = icmsRevenda(CbxEstado);
    }
}

// The text shows AliquotaRevenda, so the caller loads it first.
void TCalculoItensNota::PerguntaTipoDestinatario()
{
    const QString texto = QStringLiteral("Selecione o tipo do destinatário:") + u'\n' + QStringLiteral("Revenda (")
                          + NumerosNota::simples(AliquotaRevenda) + QStringLiteral("%/4%)")
                          + QStringLiteral(" ou Consumidor final (") + QStringLiteral("12%/7%/4%)");
    static const QList<LegendaResultado> kLegendasNota = {
        {1, QStringLiteral("NF-e")},     {2, QStringLiteral("Manual")},   {12, QStringLiteral("Manual")},
        {3, QStringLiteral("Cupom")},    {4, QStringLiteral("Produtos")}, {5, QStringLiteral("Serviços")},
        {6, QStringLiteral("Revenda")},  {7, QStringLiteral("Consumidor")},
    };
    const int resposta = MensagemComBotoes(texto, QStringLiteral("Alíquota de ICMS"), 0, 6,
                                           QMessageBox::Yes | QMessageBox::No, Mensagem::Icone::Aviso, kLegendasNota);
    // A result other than 7 counts as resale, whatever closed the box.
    DestinoRevenda = resposta != kRespostaConsumidor;
    AliquotaIcms = DestinoRevenda ? AliquotaRevenda : AliquotaInterna;
}
