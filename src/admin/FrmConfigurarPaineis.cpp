// The panels of the store's identity, the two general pages, the
// accountant and the invoices.
#include "admin/FrmConfigurarPaineis.h"

#include "admin/FrmConfigurarControles.h"
#include "domain/FrmBuscaBase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// A control the design keeps out of sight, with its caption.
void escondidoComRotulo(MontaPainel& p, QWidget* w)
{
    // An explicit hide lasts: showing the panel later does not bring the control back, and code
    // that wants it must call show on the control itself. The control still exists under its name
    // and keeps its value.
    w->hide();
    // The last caption belongs to this control only if its buddy is this control. For a control
    // built without a caption, ultimoRotulo would be null or still point to an earlier control's
    // caption, and that one must stay visible.
    if (p.ultimoRotulo() && p.ultimoRotulo()->buddy() == w) p.ultimoRotulo()->hide();
}

// Sets a dynamic Qt property, so no subclass is needed. On a widget never marked,
// property("obrigatorio") gives an invalid QVariant, which reads as false.
void marcaObrigatorio(QWidget* w) { w->setProperty("obrigatorio", true); }

// The doubled backslashes leave one in the string before each parenthesis, which makes the
// parentheses literal. The space after the last semicolon is part of the mask and must not be
// trimmed. The service orders panel's phone mask has 9 where this one has 0 after the area code,
// so the two are not interchangeable.
const char* const kMascaraFoneContabilista = "!\\(99\\)0000-0000;0; ";

}  // namespace

namespace PaineisConfiguracao {

// Builds the store's identity panel from top to bottom, keeping pointers to the five fields that
// are marked as required once the panel is closed. The order of creation and the order of checking
// differ, so adding a required field means touching both this sequence and the list at the end.
void empresa(MontaPainel& p)
{
    QLineEdit* empresa = p.edicao("EdtEmpresa", QStringLiteral("Nome Fantasia"));
    QLineEdit* razao = p.edicao("EdtRazao", QStringLiteral("Razão Social"));
    p.edicao("EdtContato", QStringLiteral("Contato"));
    // This is the free text shown on reports. It is separate from the street, number and district
    // fields below, and nothing here copies one into the other.
    QLineEdit* endereco =
        p.edicao("EdtEndereco", QStringLiteral("Endereço completo e telefone a ser visualizado nos relatórios"));
    p.edicao("EdtLogradouro", QStringLiteral("Logradouro"));
    p.edicao("EdtNumero", QStringLiteral("Número"));
    p.edicao("EdtComplemento", QStringLiteral("Complemento do Endereço"));
    p.edicao("EdtBairro", QStringLiteral("Bairro"));
    QComboBox* estado = p.combo("CbxEstado", QStringLiteral("Estado"), true);
    p.combo("CbxCidade", QStringLiteral("Cidade"), true);
    // The inner call runs before the helper's body, so by then ultimoRotulo is the caption of this
    // new field. The code is kept as a hidden field, not left out, so it can still be found by its
    // name.
    escondidoComRotulo(p, p.edicao("EdtCdMunicipio", QStringLiteral("Código do município")));
    p.mascara("EdtCep", QStringLiteral("Cep"), QStringLiteral("00\\.000\\-999;0;_"));
    p.edicao("EdtTel", QStringLiteral("Telefone"));
    p.edicao("EdtFax", QStringLiteral("FAX"));
    p.edicao("EdtEmail", QStringLiteral("E-Mail"));
    p.edicao("EdtHomePage", QStringLiteral("Home Page"));
    QLineEdit* cnpj = p.edicao("EdtCgc", QStringLiteral("CNPJ"));
    p.edicao("EdtInscricao", QStringLiteral("Inscrição Estadual"));
    p.edicao("EdtIEMunicipal", QStringLiteral("Inscrição Municipal"));
    // The activity and its code are hidden one call at a time, because the helper looks only at
    // the last caption. Creating both first and hiding them afterwards would leave the first
    // caption on show.
    escondidoComRotulo(p, p.combo("CbxCNAe", QStringLiteral("Atividade"), true));
    escondidoComRotulo(p, p.edicao("EdtcdCNAe", QStringLiteral("CNAE")));
    p.fecha();
    // The required fields are checked in the order the panel holds them,
    // which is this one: each raised goes to the end of the panel's list.
    for (QWidget* w : {static_cast<QWidget*>(endereco), static_cast<QWidget*>(estado),
                       static_cast<QWidget*>(empresa), static_cast<QWidget*>(razao), static_cast<QWidget*>(cnpj)}) {
        // The casts in the list above are needed because a braced list must have one element type,
        // and it mixes QLineEdit with QComboBox pointers. The order that results is EdtEndereco,
        // CbxEstado, EdtEmpresa, EdtRazao, EdtCgc.
        marcaObrigatorio(w);
        // Raising changes the place among the parent's children and the stacking, not the layout
        // position or the tab order, so the user sees no move. It works as an order only while the
        // five share one parent.
        w->raise();
    }
}

// Each group returns its own builder, and controls made through that builder go into the group
// instead of straight into the panel. Closing is done once, on the outer builder, after both
// groups are filled.
void siteNotaDaGente(MontaPainel& p)
{
    MontaPainel login = p.grupo("GrpLoginNDG", QStringLiteral("Login do site Nota da Gente"));
    // The 20 is the field's length limit. Most fields in these panels pass none.
    login.edicao("EdtIENDG", QStringLiteral("Inscrição Estadual"), 20);
    login.senha("EdtSenhaNDG", QStringLiteral("Senha"));
    MontaPainel ambiente = p.grupo("GrpAmbienteNDG", QStringLiteral("Ambiente"));
    ambiente.combo("CbxAmbiente", QStringLiteral("Ambiente"), false);
    p.fecha();
}

// Lays out sales defaults first, then the check boxes, then the tax fields. Some captions get
// names of their own here, because a caption is otherwise reachable only through ultimoRotulo
// until the next captioned control is made.
void gerais1(MontaPainel& p)
{
    p.edicao("EdtCobranca", QStringLiteral("Quantidade de dias para cobrança"));
    p.edicao("EdtDesconto", QStringLiteral("Porcentagem de desconto padrão"));
    p.edicao("EdtJuros", QStringLiteral("Juros cobrado por dia de atraso"));
    p.edicao("EdtMensagem", QStringLiteral("Mensagem impressa para os clientes nos comprovantes de venda"));
    p.edicao("EdtPrazoOrcamento", QStringLiteral("Prazo de validade impressos nos orçamentos para clientes"));
    p.edicao("EdtDesativar", QStringLiteral("Quantidade de dias p/ desativar clientes e fornecedores sem registro "
                                            "de movimentação"));
    p.edicao("EdtLimite", QStringLiteral("Limite de crédito padrão"));
    p.marcacao("CkbEstoque", QStringLiteral("Vender com estoque negativo"));
    p.marcacao("CkbDias", QStringLiteral("Testar se o cliente esta em dias com o financeiro"));
    p.marcacao("CkbCredito", QStringLiteral("Testar o limite de crédito do cliente"));
    p.marcacao("CkbCheques", QStringLiteral("Testar se o cliente possui cheques devolvidos"));
    p.marcacao("CkbPrecoVenda", QStringLiteral("Liberar o preço de venda dos produtos para o operador modificar"));
    p.marcacao("CkbCadastroCheques", QStringLiteral("Obrigar ao operador cadastrar os cheques na hora do lançamento"));
    p.marcacao("CkbCartao", QStringLiteral("Não mostra as vendas em cartão de crédito no contas a receber"));
    p.marcacao("CkbDescricao", QStringLiteral("Montar o nome dos produtos nas telas de movimentação"));
    p.marcacao("CkbConcessionaria", QStringLiteral("Empresa concessionária de veículos"));
    // Built with marcacao, so this is a QCheckBox although its prefix is also used for combo boxes
    // such as CbxEstado. A findChild for QComboBox with this name would return null.
    p.marcacao("CbxLivraria", QStringLiteral("Empresa revendedora de livros"));
    p.marcacao("CkbOtimiza", QStringLiteral("Buscar produtos somente no final da digitação"));
    p.marcacao("CkbAtacadista", QStringLiteral("Atacadista"));
    p.marcacao("ckbMostraPedido", QStringLiteral("Mostra o campo PEDIDO no cadastro de Produtos"));

    p.edicao("EdtOutrosImpostos", QStringLiteral("Impostos federais sobre as vendas dos produtos"));
    // Has to follow its field directly: one more captioned control in between and the name would
    // go to the wrong label. There is no null test, so the field must have been given a caption.
    p.ultimoRotulo()->setObjectName(QStringLiteral("Label16"));
    p.edicao("EdtCustoFixo", QStringLiteral("Custo fixo + variável para venda de cada produto"));
    escondidoComRotulo(p, p.edicao("edtBsCalcICMS", QStringLiteral("Aliquota para o crédito do Simples")));
    // Hiding the caption does not change which one is last, so it can still be named after the
    // helper has run. With both names known, other code can show the field and its caption
    // together.
    p.ultimoRotulo()->setObjectName(QStringLiteral("LblBsCalcICMS"));
    escondidoComRotulo(p, p.edicao("edtAliquotaIcmsSimples", QStringLiteral("Aliquota de ICMS do Simples")));
    p.ultimoRotulo()->setObjectName(QStringLiteral("LblAliquotaIcmsSimples"));
    // Hidden like the two before it, but its caption gets no name, so it has to be reached through
    // its buddy if it is ever to be shown.
    escondidoComRotulo(p, p.edicao("edtICMSAntecipado", QStringLiteral("ICMS Antecipado")));
    p.edicao("EdtAliqIss", QStringLiteral("Alíquota ISS"));
    p.radio("rgTpEmpresa", QStringLiteral("Regime Tributário"));
    p.radio("RgRamo", QStringLiteral("Ramo de Atividade"));
    p.fecha();
}

// Second page of general settings. It mixes plain fields, one group and many check boxes, some of
// which start hidden or locked. Those starting states are set on the pointer each call returns,
// right where the control is made.
void gerais2(MontaPainel& p)
{
    p.edicao("EdtQtdMaxima", QStringLiteral("Quantidade máxima permitida para venda de um item por vez"));
    p.edicao("EdtCarencia", QStringLiteral("Dias de carência para data base"));
    QLineEdit* flag = p.edicao("edtFlagCliente", QStringLiteral("FLAG CLIENTE"));
    // the identifier is kept in capitals as it is typed
    QObject::connect(flag, &QLineEdit::textEdited, flag, [flag](const QString& t) {
        // The cursor must be read before setText, which moves it to the end. The handler listens
        // to textEdited, which setText does not emit, so it cannot call itself, and text set from
        // code is not turned into capitals.
        const int cursor = flag->cursorPosition();
        flag->setText(t.toUpper());
        // Without this, correcting a letter in the middle would throw the cursor to the end:
        // typing b between A and C gives "AbC" with the cursor at 2, setText moves it to 3, and
        // this puts it back at 2.
        flag->setCursorPosition(cursor);
    });
    MontaPainel dic = p.grupo("GrpDadosDIC", QStringLiteral("Dados para DIC"));
    dic.mascara("MaskEdit1", QStringLiteral("N° da AIDF das notas fiscais emitidas pelo sistema"),
                QStringLiteral("!99999/0000;0;_"));
    // Read-only rather than disabled: the user can still select and copy the code, and setText
    // from the program still works.
    dic.edicao("EdtMunicipio", QStringLiteral("Código do município"))->setReadOnly(true);
    p.marcacao("CkbAtacarejo", QStringLiteral("Vender como atacarejo"));
    p.radio("RgBalanca", QStringLiteral("Layout da etiqueta da balança"));
    // A check box carries its own text, so a plain hide is enough and the caption helper is not
    // needed. The same holds for the boleto option further down.
    p.marcacao("CkbQtdEstoque",
               QStringLiteral("Liberar para alterar a quantidade do estoque no cadastro de produtos"))
        ->hide();
    p.radio("RgComissao", QStringLiteral("Padrão de comissão dos produtos"), true);
    p.radio("RGCampo", QStringLiteral("Dar entrada nos produtos pelo campo"), true);
    p.marcacao("ChBCartaoFidel", QStringLiteral("Habilita cartão de fidelidade dos clientes"));
    p.marcacao("CkbQtdLote", QStringLiteral("Inserir quantidades do lote no cadastro de Produtos"));
    p.marcacao("CkbConsumo", QStringLiteral("Cadastrar produtos na entrada com XML"));
    p.marcacao("ckbBaixaEstoque", QStringLiteral("Baixar somente o estoque na nota fiscal."));
    QCheckBox* consumo = p.marcacao(
        "chkbxConsumo", QStringLiteral("Manter o estoque dos produtos de uso e consumo."),
        QStringLiteral("Marcando esta opção o sistema passa a controlar as entradas dos produtos de uso e consumo."));
    // The option is shown ticked and locked: disabling stops the user from clearing it, while
    // setChecked from code would still change it. Loading code that writes to this box would
    // override the tick.
    consumo->setChecked(true);
    consumo->setEnabled(false);
    p.marcacao("CbxBloqueiaPreVenda", QStringLiteral("Bloquear alteração de Pre Venda / OS em uso no caixa"));
    p.marcacao("CbxControleBancario", QStringLiteral("Usar controle bancário nas Contas a Receber / Pagar"));
    p.marcacao("ckbInformarRemarcacao", QStringLiteral("Informar a remarcação dos produtos com preço alterados"));
    p.marcacao("CbxRemarcarAutomaticamente", QStringLiteral("Automáticamente"));
    p.marcacao("chkDescontoCliente", QStringLiteral("Desconto automático por cliente."));
    p.marcacao("chkBloquearVendaAbaixoDoCusto", QStringLiteral("Bloquear venda com preço abaixo do custo final"));
    p.marcacao("CbxUsarLoteValidade", QStringLiteral("Usar lote e validade nos produtos"));
    p.marcacao("cbxDesabilitarBoletoSemRemessa", QStringLiteral("Desabilitar emissão de boletos sem remessa"))->hide();
    p.marcacao("CbxVisualizarBoletosCorvane", QStringLiteral("Visualizar os boletos da Corvane Informática "));
    p.radio("rgBaixaCredito", QStringLiteral("Uso do crédito no ato da venda"));
    p.fecha();
}

// The accountant's fields carry the _Cont ending, which keeps them apart from the store's own,
// such as EdtBairro and EdtBairro_Cont. A lookup by object name needs that difference, since
// captions such as "Bairro" and "Cidade" repeat.
void contabilista(MontaPainel& p)
{
    p.edicao("EdtNome_Cont", QStringLiteral("Nome"));
    p.edicao("EdtCPF_Cont", QStringLiteral("CPF"));
    p.edicao("EdtCRC_Cont", QStringLiteral("CRC"));
    p.edicao("EdtCNPJ_Cont", QStringLiteral("CNPJ"));
    p.edicao("EdtCep_Cont", QStringLiteral("CEP"));
    p.edicao("EdtEnd_Cont", QStringLiteral("Endereço"));
    p.edicao("EdtNum_Cont", QStringLiteral("Número"));
    p.edicao("EdtCompl_Cont", QStringLiteral("Complemento"));
    p.edicao("EdtBairro_Cont", QStringLiteral("Bairro"));
    p.combo("CbxUF_Cont", QStringLiteral("UF"), true);
    p.combo("CbxCidade_Cont", QStringLiteral("Cidade"), true);
    // The municipality code is hidden together with its caption, as on the store's panel, while
    // the city stays visible.
    escondidoComRotulo(p, p.edicao("EdtCodMun_Cont", QStringLiteral("Código do município")));
    // QStringLiteral takes only a literal, so the shared constant is converted with fromLatin1.
    // Phone and fax use the same constant, and a change to it alters both.
    p.mascara("EdtFone_Cont", QStringLiteral("Telefone"), QString::fromLatin1(kMascaraFoneContabilista));
    p.mascara("EdtFax_Cont", QStringLiteral("FAX"), QString::fromLatin1(kMascaraFoneContabilista));
    p.edicao("EdtEmail_Cont", QStringLiteral("Email"));
    p.edicao("EdtEmail_Cont_XML", QStringLiteral("Email para envio dos XMLs das NF-e emitidas"));
    p.fecha();
}

// Two pairs of check box and number, one for each series. Both number fields start enabled, unlike
// EdtNumNota and edtNumNotaConsumidor on the other invoice panels, which start disabled.
void notaManual(MontaPainel& p)
{
    p.marcacao("CkbNumeroNota_S1", QStringLiteral("Número da próxima nota fiscal manual série 1 ---->"));
    p.edicao("EdtNumNota_S1", QStringLiteral("Número"));
    p.marcacao("CkbNumeroNota_SD1", QStringLiteral("Número da próxima nota fiscal manual série D1 -->"));
    p.edicao("EdtNumNota_SD1", QStringLiteral("Número"));
    p.fecha();
}

// Lays out the consumer invoice settings. The next number and the series both start disabled, and
// nothing in this function enables them.
void nfce(MontaPainel& p)
{
    p.marcacao("CkbPerguntaFinanceiro",
               QStringLiteral("Perguntar se é para imprimir a promissória após a venda a prazo"));
    p.marcacao("CbxGaveta", QStringLiteral("Usa gaveta eletrônica na frente de loja"));
    p.marcacao("ckbImpCancelamento", QStringLiteral("Não imprimir a desistência da venda"));
    p.radio("RGTef", QStringLiteral("Tipo de TEF"));
    p.edicao("EdtQtdCopiaCartao",
             QStringLiteral("Quantidade de vias do comprovante TEF e promissória no caso de venda a prazo."), 1);
    QLineEdit* csc = p.edicao("edtCSC", QStringLiteral("CSC de Produção"));
    // Same capitals rule as edtFlagCliente in gerais2. The field is also the connection's context
    // object, so the connection ends when the field is destroyed and the captured pointer is never
    // used after that.
    QObject::connect(csc, &QLineEdit::textEdited, csc, [csc](const QString& t) {
        const int cursor = csc->cursorPosition();
        csc->setText(t.toUpper());
        csc->setCursorPosition(cursor);
    });
    p.combo("cbxIdToken", QStringLiteral("ID do CSC"), false);
    p.combo("cbxTipoEnvioNFC", QStringLiteral("Tipo de Envio da NFC-e"), false);
    p.marcacao("ckbNumeroNotaConsumidor", QStringLiteral("Número da próxima NFC-e emitida pelo sistema -->"));
    // Limited to 8 characters. The number starts locked whether or not the box before it is
    // ticked, because no signal is connected between them here.
    p.edicao("edtNumNotaConsumidor", QStringLiteral("Número"), 8)->setEnabled(false);
    QStringList series;
    // Pads to two digits in base 10 with zeros, so the items run from "01" to "06". Code that
    // compares or selects a series by its text must use the padded form: "1" would not match.
    for (int n = 1; n <= 6; ++n) series << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    p.combo("CbxSerie", QStringLiteral("Série"), false, series)->setEnabled(false);
    p.fecha();
}

// The ordinary invoice options go straight into the panel, and the electronic ones into an inner
// panel that starts hidden. Controls must be made through the right builder, or they would stay
// visible when the inner panel is not.
void nfe(MontaPainel& p)
{
    p.radio("RGTipoNF", QStringLiteral("Tipo de Nota"));
    p.edicao("EdtCasasQtd", QStringLiteral("Número de casas decimais para a quantidade"), 1);
    p.edicao("EdtCasasPreco", QStringLiteral("Número de casas decimais para o preço"), 2);
    p.marcacao("CkbNumeroNota", QStringLiteral("Número da próxima nota fiscal emitida pelo sistema -->"));
    p.edicao("EdtNumNota", QStringLiteral("Número"))->setEnabled(false);
    p.marcacao("CkbImpressaoNota", QStringLiteral("A Nota Fiscal imprime também serviços"));
    p.marcacao("CkbDesconto", QStringLiteral("Não mostrar o campo desconto na impressão do DANFE."));
    p.marcacao("CKBEnviarDanfe", QStringLiteral("Enviar danfe junto com o xml na emissão da NFe"));
    p.marcacao("ckbImpostoCupom", QStringLiteral("Destacar Imposto/Alíquota do ICMS nas notas fiscais emitidas a "
                                                 "partir de um cupom fiscal"));
    p.marcacao("CbxDanfeDuasLinhas", QStringLiteral("Descrição do produto em duas linhas na impressão do danfe"));
    p.radio("RgRefBarras", QStringLiteral("Impresso na Nota"), true);
    p.marcacao("ckbNumeroPedido", QStringLiteral("Inserir número do item do Pedido de Compra"));

    MontaPainel eletronica = p.painel("pnlConfNFe");
    // Hiding the container hides everything put in it without marking the children as hidden. One
    // show on this widget therefore brings them all back, apart from those hidden on their own.
    eletronica.pai()->hide();
    eletronica.senha("EdtSenha", QStringLiteral("Senha"), 8);
    eletronica.radio("RgTpNota", QStringLiteral("Nº de Itens"), true);
    eletronica.radio("RgTpAmbiente", QStringLiteral("Ambiente de trabalho"));
    eletronica.radio("RgWebService", QStringLiteral("WebService"), true);
    // Name and serial number are read-only, so typing cannot change them. They can be filled from
    // code, and they remain selectable.
    eletronica.edicao("EdtCertificado", QStringLiteral("Nome do Certificado"))->setReadOnly(true);
    eletronica.edicao("EdtNrSerieCertificado", QStringLiteral("Série do Certificado"))->setReadOnly(true);
    eletronica.botao("BtnCertificado", QStringLiteral("..."));
    // the mark of a certificate chosen
    QLabel* marca = eletronica.rotulo("Image1", QStringLiteral("✔"));
    // Hidden separately from the inner panel, so showing that panel does not reveal the mark. It
    // needs its own show.
    marca->hide();
    eletronica.edicao("EdtEnviaEmail", QStringLiteral("Email para envio do XML e Boletos para os clientes"));
    eletronica.senha("EdtSenhaEmail", QStringLiteral("Senha do Email"));
    eletronica.edicao("EdtSegundos", QStringLiteral("TimeOut"), 2);
    eletronica.combo("cbxIndPresenca", QStringLiteral("Indicador de presença"), false);
    eletronica.combo("cbbDllEnvioNF", QStringLiteral("Dll de Envio"), false);
    p.fecha();
}

// The activation combo and the password stay outside the inner panel, so they are visible while
// the service settings are hidden.
void nfse(MontaPainel& p)
{
    p.combo("cbxNFSe", QStringLiteral("Ativar emissão de nota fiscal eletrônica de serviço (NFS-e) ?"), false);
    p.senha("EdtSenha2", QStringLiteral("Senha"), 8);
    MontaPainel servico = p.painel("pnlConfNFSe");
    servico.pai()->hide();
    // The items are given in a fixed order with "Nenhum" first. Code that works with the index
    // instead of the text depends on that order, so a new provider belongs at the end.
    servico.combo("cbxProvedorNFSe", QStringLiteral("Provedor"), false,
                  {QStringLiteral("Nenhum"), QStringLiteral("proTiplan"), QStringLiteral("proISSNET")});
    servico.combo("cbxAmbienteNFs", QStringLiteral("Ambiente de trabalho"), false);
    servico.marcacao("CkbNumeroNotaServico",
                     QStringLiteral("Número da próxima nota fiscal de serviço emitida    -->"));
    // Starts disabled on its own account: showing the inner panel makes the field visible but not
    // editable.
    servico.edicao("EdtNumNotaServico", QStringLiteral("Número"))->setEnabled(false);
    p.fecha();
}

// Lays out the tax file settings. Several controls start disabled or hidden, and these are
// separate states, each of which has to be lifted by its own call.
void sped(MontaPainel& p)
{
    p.edicao("EdtIEST", QStringLiteral("Inscrição Estadual do ST"));
    p.combo("CbxPis", QStringLiteral("CST PIS"), false)->setEnabled(false);
    p.combo("CbxCofins", QStringLiteral("CST COFINS"), false)->setEnabled(false);
    MontaPainel cfop = p.grupo("GrpCFOPPadrao", QStringLiteral("CFOP padrão"));
    // The group is hidden and its two fields are disabled as well. Showing the group is not enough
    // to allow typing: each field also needs setEnabled(true).
    cfop.pai()->hide();
    cfop.edicao("EdtCFOPD", QStringLiteral("Mesmo estado"))->setEnabled(false);
    cfop.edicao("EdtCFOPF", QStringLiteral("Fora do estado"))->setEnabled(false);
    p.marcacao("ckbGerarSpedFiscal", QStringLiteral("Gerar EFD ICMS/IPI (Fiscal)"));
    p.marcacao("ckbGerarSpedPis", QStringLiteral("Gerar EFD PIS/COFINS (Contribuições)"));
    p.marcacao("ckbGerarSintegra", QStringLiteral("Gerar SINTEGRA"))->hide();
    p.fecha();
}

}  // namespace PaineisConfiguracao
