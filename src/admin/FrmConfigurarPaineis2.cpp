// The panels of the pre-sale, service orders, network, version, receipts,
// this program's orders, returns and the local settings.
#include "admin/FrmConfigurarPaineis.h"

#include "admin/FrmConfigurarControles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextOption>
#include <QToolButton>

namespace {

// A page of a page control, laid out like a panel.
MontaPainel paginaPreVenda(const MontaPainel& p, QTabWidget* paginas, const char* nome, const QString& titulo)
{
    // The page starts as a child of the tab control, and addTab then moves it into the control's
    // own page stack. It is deleted with the tab control, so no pointer to it has to be kept.
    auto* pagina = new QWidget(paginas);
    pagina->setObjectName(QString::fromLatin1(nome));
    paginas->addTab(pagina, titulo);
    // The builder returned works on the page instead of on the panel p was made for. The caller
    // must use it for the page's controls: anything made through p would land outside the tab.
    return p.para(pagina);
}

}  // namespace

namespace PaineisConfiguracao {

// The panel holds a single tab control, and each of the three pages is filled through its own
// builder. Here fecha is called on each page, whereas the groups in the other panels are filled
// without a call of their own.
void preVenda(MontaPainel& p)
{
    auto* paginas = new QTabWidget(p.pai());
    // The control is placed and named before its pages exist. Pages added later go into the same
    // widget, so this order does no harm.
    p.poe(paginas, "PgControlPreVenda");

    MontaPainel gerais = paginaPreVenda(p, paginas, "TbsPreVendaGerais", QStringLiteral("Conf. gerais da Pré-Venda"));
    gerais.marcacao("ChkLimitarDescontoForn", QStringLiteral("Limitar desconto por fornecedores"));
    gerais.marcacao("CkbSelecionarForma", QStringLiteral("Selecionar forma de pagamento na Pré-venda."));
    gerais.marcacao("CkbFinanceiro",
                    QStringLiteral("Testar as pendências financeiras do cliente na hora da pré-venda"));
    gerais.marcacao("ckbFinanceiroNaConfirmacao",
                    QStringLiteral("Solicitar, apenas na confirmação, senha para autorizar venda a clientes com "
                                   "pendência financeira"));
    gerais.marcacao("CkbPrevenda", QStringLiteral("Ordernar as pré-vendas e pedidos pela prateleira"));
    gerais.marcacao("ckbDestaque", QStringLiteral("Destacar os produtos que já estiverem vinculados à outra(s) "
                                                  "pré-venda(s)/O.S"));
    gerais.marcacao("cbxBloquearDescontoAtacado", QStringLiteral("Bloquear desconto para cliente atacado"));
    gerais.marcacao("CbxInserirMesmoProdutoPrevenda", QStringLiteral("Permitir inserir o mesmo produto várias vezes"));
    gerais.marcacao("CbxOcultarPrevenda", QStringLiteral("Ocultar a opção Orçamento na Pré-Venda"));
    gerais.marcacao("ckbExibirQuantidadesReservadasPrevenda",
                    QStringLiteral("Exibir quantidades reservadas em pré-vendas/O.S e quantidade disponível do "
                                   "produto selecionado."));
    gerais.marcacao("ckbPrevendaLogoff", QStringLiteral("Habilitar auto logoff na pré-venda"));
    gerais.marcacao("cbxConferencia", QStringLiteral("Hablitar conferência de produtos."));
    gerais.marcacao("CkbCFOP", QStringLiteral("Selecionar CFOP na Pré-venda"));
    gerais.edicao("edtDiasOrc", QStringLiteral("Quantidade de dias para excluir orçamentos e pré-vendas não "
                                               "utilizados"));
    // The name goes to the caption of edtDiasOrc and must be set before the next captioned control
    // is made, since ultimoRotulo then moves on. The message field below follows the same pattern.
    gerais.ultimoRotulo()->setObjectName(QStringLiteral("LblQtdDIas"));
    gerais.edicao("EdtMensagemVendedor", QStringLiteral("Mensagem na tela da Pré-venda (Observação para os vendedores)"));
    gerais.ultimoRotulo()->setObjectName(QStringLiteral("LblMensagemPreVenda"));
    gerais.fecha();

    // From here on the controls go to the second page. The first page's builder is finished with,
    // and using it after its fecha would add to a closed page.
    MontaPainel impressoes = paginaPreVenda(p, paginas, "TbsPreVendaImpressoes",
                                            QStringLiteral("Conf. de impressões da Pré-Venda"));
    impressoes.marcacao("Ckb80Colunas", QStringLiteral("Imprimir comprovante de 80 colunas"));
    impressoes.marcacao("CkbTPImpressao", QStringLiteral("O comprovante de 80 Colunas é impresso em impressora "
                                                         "Laser ou com conexão USB"));
    impressoes.marcacao("chkbxPreVisualizar", QStringLiteral("Pré-visualização da impressão."));
    impressoes.marcacao("CkbPrintSetup", QStringLiteral("Antes de imprimir selecionar em qual impressora sairá a "
                                                        "impressão"));
    // The pointer is kept because the field has to be disabled after it is made. It takes one
    // character, so 9 is the largest number of copies that can be typed.
    QLineEdit* copias = impressoes.edicao("edtQtdPrints", QStringLiteral("Quantidade de impressões"), 1,
                                          QStringLiteral("Quantidade de impressões da pré-venda."));
    copias->setEnabled(false);
    impressoes.ultimoRotulo()->setObjectName(QStringLiteral("LblQtdImpressoes"));
    // The caption is a separate widget and not a child of the field, so disabling the field does
    // not grey it. Code that enables edtQtdPrints must enable LblQtdImpressoes too, or the two
    // will look out of step.
    impressoes.ultimoRotulo()->setEnabled(false);
    impressoes.marcacao("Ckb40Colunas", QStringLiteral("Imprimir comprovante de 40 colunas"));
    impressoes.marcacao("CbxImprimirComprovanteDetalhado", QStringLiteral("Comprovante de 40 colunas detalhado"));
    impressoes.marcacao("cbxImpressora40w", QStringLiteral("Imprimir em uma impressora 40 colunas, instalada no "
                                                           "windows"));
    impressoes.marcacao("cbxDuasViasPrevenda", QStringLiteral("Imprimir duas vias ( impressora instalada no "
                                                              "windows )"));
    impressoes.marcacao("CkbImprePreVenda", QStringLiteral("Perguntar se deseja imprimir os comprovantes"));
    impressoes.marcacao("CkbOcultaDesconto", QStringLiteral("Não imprime o desconto por item na Pré-venda"));
    impressoes.marcacao("CbxOcultarReferencia",
                        QStringLiteral("Ocultar Referência na impressão e reimpressão da Pré-Venda"));
    impressoes.combo("CbxOrdemImpressaoPreVenda", QStringLiteral("Ordem da Impressão da Pré-venda"), false);
    // A combo box also gets a caption, so ultimoRotulo works here just as it does after a line
    // edit.
    impressoes.ultimoRotulo()->setObjectName(QStringLiteral("lblOrdemImpressaoPreVenda"));
    impressoes.edicao("EdtdsObsPrevenda", QStringLiteral("Mensagem exibida na impressão do comprovantes"));
    impressoes.ultimoRotulo()->setObjectName(QStringLiteral("LblMensagemImpressao"));
    impressoes.marcacao("CbxCortarPapel40ColunasPreVenda", QStringLiteral("Cortar papel ao imprimir a pré-venda"));
    impressoes.fecha();

    MontaPainel cartao = paginaPreVenda(p, paginas, "TbsPreVendaCartao",
                                        QStringLiteral("Acréscimo pagamento Cartão na Pré-Venda"));
    // All the card surcharge fields allow 5 characters, which is enough for a value such as 12,50
    // but not for 100,00.
    cartao.edicao("EdtPgDebito", QStringLiteral("Débito"), 5);
    cartao.edicao("EdtPgUmaVez", QStringLiteral("Crédito Vencimento"), 5);
    // The names are spelled out in words, so they cannot be built from the number as the EdtOS
    // names are. The order is what ties them to the number of instalments: entry 0 is two
    // instalments and entry 10 is twelve.
    const char* vezes[] = {"EdtPgDuasVezes", "EdtPgTresVezes", "EdtPgQuatroVezes", "EdtPgCincoVezes",
                           "EdtPgSeisVezes", "EdtPgSeteVezes", "EdtPgOitoVezes", "EdtPgNoveVezes",
                           "EdtPgDezVezes",  "EdtPgOnzeVezes", "EdtPgDozeVezes"};
    // The index is n - 2: n = 2 takes EdtPgDuasVezes with the caption "Crédito 2 parcelas", and n
    // = 12 takes the last of the eleven names. The array and the loop bounds must change together,
    // or the index runs past the end.
    for (int n = 2; n <= 12; ++n) cartao.edicao(vezes[n - 2], QStringLiteral("Crédito %1 parcelas").arg(n), 5);
    cartao.fecha();
    // Sets the general page as the one shown first, whatever happened to the current tab while the
    // pages were being added.
    paginas->setCurrentIndex(0);
}

// Builds the service order panel out of groups and loose controls in turn. Each group's builder is
// used only for that group's controls, and p takes over again for the fields between the groups.
void ordensDeServico(MontaPainel& p)
{
    MontaPainel itens = p.grupo("GrpAcompanhamentoOS", QStringLiteral("Itens de acompanhamento OS"));
    for (int n = 1; n <= 9; ++n) {
        // The bytes are held in a named variable so that the pointer passed on the next line stays
        // valid during the call. The names run from EdtOS1 to EdtOS9, and code that reads them in
        // a loop depends on this numbering without zeros.
        const QByteArray nome = QStringLiteral("EdtOS%1").arg(n).toLatin1();
        itens.edicao(nome.constData(), QStringLiteral("%1. item").arg(n));
    }
    p.edicao("EdtGarantiaPecas", QStringLiteral("Dias de garantia para PEÇAS na OS"));
    p.edicao("EdtGarantiaServicos", QStringLiteral("Dias de garantia para SERVIÇOS na OS"));
    p.edicao("EdtRetornoLigacaoOS", QStringLiteral("Dias para ligar e saber a satisfação do cliente"));
    p.marcacao("ckbOSDescItens", QStringLiteral("Exibir desconto dado nos itens (produtos/serviços)"));
    p.marcacao("ckbComissaoServico", QStringLiteral("Excluir o serviço da comissão do vendedor"));
    p.marcacao("ckbOSPermitirEstoqueZerado", QStringLiteral("Permitir a inserção de itens com estoque zerado"));
    p.marcacao("ckbOSTecnico", QStringLiteral("Exibir a comissão do Técnico/Mecanico"));
    p.marcacao("ckbRequisicao", QStringLiteral("Adicionar produtos exclusivamente via Requisição"));

    MontaPainel mensagem = p.grupo("GrpMensagemOS", QStringLiteral("Mensagem na impressão da Ordem de Serviço"));
    // The pointer is kept because centring is set on the memo's document and not through the
    // builder.
    QPlainTextEdit* memo = mensagem.memo("memoMsgOS");
    // defaultTextOption returns a copy, so it is changed and then set back. Starting from the
    // current option keeps its wrap mode and flags, which a new QTextOption would reset.
    QTextOption centrado = memo->document()->defaultTextOption();
    centrado.setAlignment(Qt::AlignHCenter);
    // The option belongs to the document and not to a paragraph, so no text has to be present yet
    // for the centring to be set.
    memo->document()->setDefaultTextOption(centrado);
    // Made by hand because it shows an icon from the current style instead of text. The tooltip is
    // therefore the only wording that tells the user what the button is for.
    auto* restaura = new QToolButton(mensagem.pai());
    restaura->setIcon(restaura->style()->standardIcon(QStyle::SP_BrowserReload));
    restaura->setToolTip(QStringLiteral("Restaurar a mensagem padrão"));
    // Places the button in the message group and gives it its object name. No click is connected
    // here, so code that handles it has to find it by that name.
    mensagem.poe(restaura, "SpeedButton1");
    MontaPainel observacoes = p.grupo("GrpObservacoesOS", QStringLiteral("Observações dos serviços executados"));
    observacoes.memo("memoObsServicoOs");

    p.radio("rgDescontoOS", QStringLiteral("Desconto OS"), true);
    p.radio("rgImprimirRequisicao", QStringLiteral("Imprimir requisição"), true);
    // Both the area code and the number use 9 in this mask, unlike the accountant's phone mask.
    // The space at the end is again part of the string.
    p.mascara("edtTelAssistencia", QStringLiteral("Tel. Assistência"), QStringLiteral("!\\(99\\)9999-9999;0; "));
    p.edicao("edtEmailAssistencia", QStringLiteral("Email Assistência"));
    p.fecha();
}

// Three groups whose captions repeat: "IP", "Usuário" and "Senha" each appear twice. Only the
// object names tell them apart, for example EdtUsuario for the proxy and EdtDsUsuarioFTP for the
// FTP server.
void rede(MontaPainel& p)
{
    MontaPainel proxy = p.grupo("GrpProxy", QStringLiteral("Proxy"));
    proxy.edicao("EdtProxy", QStringLiteral("Proxy"));
    proxy.edicao("EdtUsuario", QStringLiteral("Usuário"));
    proxy.senha("EdtSenhaProxy", QStringLiteral("Senha"));
    // Sits inside the proxy group although it holds a folder address, so hiding or disabling that
    // group would affect this field too.
    proxy.edicao("EdtendServ", QStringLiteral("Endereço da pasta Vesk no Servidor"));
    MontaPainel ftp = p.grupo("GrpFTP", QStringLiteral("FTP"));
    ftp.edicao("EdtIpFtp", QStringLiteral("IP"));
    ftp.edicao("EdtDsUsuarioFTP", QStringLiteral("Usuário"));
    ftp.senha("EdtDsSenhaFTP", QStringLiteral("Senha"));
    MontaPainel nuvem = p.grupo("GrpMaquinaVirtual", QStringLiteral("Máquina Virtual"));
    nuvem.edicao("edtMaquinaVirtual", QStringLiteral("IP"));
    nuvem.edicao("edtNmBancoNuvem", QStringLiteral("Nome do banco"));
    nuvem.marcacao("chxbxProdutosNuvem", QStringLiteral("Cadastrar produtos na núvem"));
    p.fecha();
}

// Apart from the database version, the panel's texts come from code and not from typing. The
// buttons are only created here, and their clicks are not connected in this function.
void atualizacao(MontaPainel& p)
{
    p.edicao("EdtVersao", QStringLiteral("Versão do Banco"));
    // These four lines come from informacao, not edicao, so they are not typed into. The dashes
    // and arrows are part of the captions.
    p.informacao("Label31", QStringLiteral("N° do IP Local --------------->"));
    p.informacao("Label33", QStringLiteral("Nome do computador ---->"));
    p.informacao("Label44", QStringLiteral("Nome Banco de Dados ->"));
    p.informacao("Label46", QStringLiteral("Local Base de Dados ---->"));
    // Created with no text, so it shows nothing until code sets one. It is named now so that it
    // can be found then.
    p.rotulo("Label47", QString());
    p.botao("Button4", QStringLiteral("Configurações do Banco"));
    p.rotulo("LblAvisoScript", QStringLiteral("Atenção, somente atualizar o banco de dados com o conhecimento e "
                                              "aval da CORVANE INFORMÁTICA"));
    p.botao("Button2", QStringLiteral("Localizar arquivo de script..."));
    // Read-only blocks typing but not setPlainText or appending from code, and the user can still
    // scroll and copy the text.
    p.memo("RichEdit1")->setReadOnly(true);
    p.botao("Button3", QStringLiteral("Atualizar agora"));
    p.fecha();
}

// Holds the receipt options and the logo. The path field, the picture and the two buttons share
// one group, so they move and hide together.
void truvo(MontaPainel& p)
{
    p.marcacao("CBxPergImpCompr",
               QStringLiteral("Perguntar se deseja imprimir o comprovante de 40 colunas após a venda"));
    p.marcacao("CkbImpPedido", QStringLiteral("Imprimir um comprovante de 80 colunas após a venda"));
    MontaPainel logo = p.grupo("GrpLogo", QStringLiteral("Logo"));
    // The path cannot be typed, only set from code, which rules out a mistyped path coming from
    // this field.
    logo.edicao("EdtLogoMarca", QStringLiteral("Arquivo"))->setReadOnly(true);
    // A plain QLabel made by hand, since it is to show a picture and needs no buddy or caption.
    // The alignment centres a pixmap smaller than the label.
    auto* figura = new QLabel(logo.pai());
    figura->setAlignment(Qt::AlignCenter);
    // Starts hidden, so an empty frame is not shown before there is an image. Setting a pixmap
    // does not show the label: that needs its own call.
    figura->hide();
    logo.poe(figura, "LogoMarca");
    logo.botao("BtBtnLogoMarca", QStringLiteral("Selecionar imagem"));
    logo.botao("BtnLimpar", QStringLiteral("Limpar"));
    p.radio("rgImagem", QStringLiteral("Imagem"), true);
    p.fecha();
}

// Lays out the restaurant options. The first two boxes are locked from the start, and the service
// code is locked together with its caption, while the rest can be changed at once.
void vizeruvo(MontaPainel& p)
{
    // The box is disabled but stays visible, so its state can be read by the user and set from
    // code.
    p.marcacao("CbxUsaDelivery", QStringLiteral("Usa o sistema Vizeruvo"))->setEnabled(false);
    p.marcacao("CbxComanda",
               QStringLiteral("Controlar os pedidos do Restaurante através de comandas no Vesk Vizeruvo"),
               QStringLiteral("Com essa opção é possível dar baixa dos pedidos de forma individualizada"))
        ->setEnabled(false);
    MontaPainel taxa = p.grupo("GrpTaxaServico", QStringLiteral("Taxa de Serviço"));
    taxa.marcacao("CbxCobrarServico", QStringLiteral("Cobrar 10% dos serviços dos garçons"),
                  QStringLiteral("Indica a cobrança da taxa de serviço"));
    // The 0 fills the place of the length limit so that the hint can follow as the fourth
    // argument. Leaving it out would put the hint text where a number is expected.
    taxa.edicao("EdtCodServico", QStringLiteral("Código do serviço"), 0,
                QStringLiteral("Indica qual o código do serviço do cadastro de produto referente à cobrança da "
                               "taxa de serviço"))
        ->setEnabled(false);
    taxa.ultimoRotulo()->setObjectName(QStringLiteral("LblServico"));
    // The caption is disabled along with the field, as for the number of copies in preVenda.
    // CbxCobrarServico is not connected to either of them here, so ticking it does not unlock them
    // by itself.
    taxa.ultimoRotulo()->setEnabled(false);
    p.radio("RgCopias", QStringLiteral("Qtd de Cópias na impressão da conta"), true);
    p.marcacao("CbxImprimirPedido", QStringLiteral("Imprimir pedido para a cozinha"));
    p.marcacao("CbxPerguntarImprimirPedido", QStringLiteral("Perguntar se é para imprimir o pedido para a cozinha"));
    p.marcacao("CbxCarregarUltimo",
               QStringLiteral("Perguntar se é para carregar o último pedido do cliente no delivery"));
    p.marcacao("CbxAgendaEntrega", QStringLiteral("Realiza agendamento prévio para entrega dos pedidos"));
    p.marcacao("CbxExibirGarcom", QStringLiteral("Informar o garçom ao realizar os pedidos nas MESAS"));
    p.marcacao("CbxExibirGarcomDelivery",
               QStringLiteral("Informar o garçom ao realizar os pedidos no DELIVERY OU ENCOMENDA"));
    p.marcacao("CBXExibirPrecoTotalComandaCozinha",
               QStringLiteral("Exibir o valor total na impressão da comanda na Cozinha"));
    p.marcacao("CbxImprimirContaCompletaCozinha", QStringLiteral("Imprimir conta completa na cozinha"));
    p.marcacao("CbxSomenteAlterarPedidoQuemLancou", QStringLiteral("Somente alterar os pedidos quem lançou"));
    p.marcacao("CbxUsaOutroEnderecoEntrega", QStringLiteral("Usa outro endereço para entrega no delivery"));
    p.marcacao("CbxPerguntarSeEntregaBalcao", QStringLiteral("No delivery perguntar se é balção ou para entrega"));
    // Three independent check boxes, not a radio set, so more than one can be ticked, and so can
    // none.
    MontaPainel opcoes = p.grupo("GrpOpcoesPedido", QStringLiteral("Opções de Pedido:"));
    opcoes.marcacao("CbxUsaOpcaoMesa", QStringLiteral("Mesa"));
    opcoes.marcacao("CbxUsaOpcaoDelivery", QStringLiteral("Vizeruvo"));
    opcoes.marcacao("CbxUsaOpcaoBalcao", QStringLiteral("Balcão"));
    p.edicao("edtCaminhoCatraca", QStringLiteral("Caminho arquivo catraca"));
    p.fecha();
}

// The two paper widths are separate check boxes. Nothing here makes them exclusive, so code that
// prints must cope with both ticked or neither.
void devolucao(MontaPainel& p)
{
    p.marcacao("chkImpressaoDevolucao80", QStringLiteral("Imprimir o comprovante no papel de 80 colunas"));
    p.marcacao("chkImpressaoDevolucao40", QStringLiteral("Imprimir o comprovante no papel de 40 colunas"));
    p.fecha();
}

// The list of settings is shown in a read-only memo, and a change goes through the three fields
// below it. Key, flag and parameter are plain text here, with no mask or limit to restrict what is
// typed.
void chavesLocais(MontaPainel& p)
{
    // The notice starts empty and takes its text from code, which finds it by name.
    p.rotulo("LblAvisoChaves", QString());
    p.memo("Memo2")->setReadOnly(true);
    p.edicao("EdtChave", QStringLiteral("Definição da chave"));
    p.edicao("EdtFlag", QStringLiteral("Definição do flag"));
    p.edicao("EdtParametro", QStringLiteral("Definição do parâmetro"));
    p.botao("BitBtn4", QStringLiteral("Localizar configuração"));
    p.botao("BitBtn3", QStringLiteral("Salvar a  nova configuração"));
    p.fecha();
}

}  // namespace PaineisConfiguracao
