// The controls of the customer window's data and due-date tabs, and the
// signals of the whole window.
#include "registration/FrmCdCliente.h"

#include "core/CamposValor.h"
#include "core/FuncoesTexto.h"
#include "core/MapaEndereco.h"
#include "domain/FrmBuscaBase.h"
#include "registration/ControlesCadastro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Holds a code beside a visible control. hide() is needed because these fields go into no layout:
// they would otherwise appear in the tab's top left corner.
QLineEdit* codigoOculto(QWidget* aba, const char* nome)
{
    auto* e = ControlesCadastro::textoDados(aba, nome);
    e->hide();
    return e;
}

}  // namespace

// Creates the controls, then sets up how some fields behave, and lays them out last. A new control
// therefore needs its creation above and a cell in the grid below; one left out of the grid must
// be hidden, as the code fields and the discounts are.
void TFrmCdCliente::montaDados()
{
    using namespace ControlesCadastro;
    QWidget* aba = TBSheetMdCadastroDados;
    // the required fields first, in the order the save checks them
    EdtNome = textoDados(aba, "EdtNome", 40);
    CbxEstado = controleDados<QComboBox>(aba, "CbxEstado");
    EdtLimite = textoDados(aba, "EdtLimite", 10);
    CbxRegiao = controleDados<QComboBox>(aba, "CbxRegiao");
    CbxVendedor = controleDados<QComboBox>(aba, "CbxVendedor");
    for (QWidget* w : std::initializer_list<QWidget*>{EdtNome, CbxEstado, EdtLimite, CbxRegiao, CbxVendedor})
        w->setProperty("obrigatorio", true);

    EdtCodigo = textoDados(aba, "EdtCodigo");
    // The contracts' Button1Click takes the customer's number from this text, so it is closed to
    // typing.
    EdtCodigo->setReadOnly(true);
    RgPessoaD =
        new GrupoOpcoes(QStringLiteral("Pessoa"), {QStringLiteral("Física"), QStringLiteral("Jurídica")}, aba);
    RgPessoaD->setObjectName(QStringLiteral("RgPessoaD"));
    CkbAtivosD = controleDados<QCheckBox>(aba, "CkbAtivosD");
    CkbAtivosD->setText(QStringLiteral("Ativo"));
    DtCadastro = controleDados<QDateEdit>(aba, "DtCadastro");
    DtCadastro->setCalendarPopup(true);
    DtCadastro->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    CbBtpCli = controleDados<QComboBox>(aba, "CbBtpCli");
    EdtcdtpCli = codigoOculto(aba, "EdtcdtpCli");
    EdtCdRegiao = codigoOculto(aba, "EdtCdRegiao");
    EdtEndereco = textoDados(aba, "EdtEndereco", 40);
    EdtNumero = textoDados(aba, "EdtNumero", 15);
    EdtComplemento = textoDados(aba, "EdtComplemento", 500);
    EdtCep = textoDados(aba, "EdtCep");
    // In the mask each 9 is a digit and the part after the semicolon is the filler, here a blank.
    // text() drops the fillers but keeps the separators, so an empty field returns ".-" and
    // isEmpty() is no test for it. The masks below behave alike: an empty CPF is "..-".
    EdtCep->setInputMask(QStringLiteral("99.999-999; "));
    CbxCidade = controleDados<QComboBox>(aba, "CbxCidade");
    CbxCidade->setEditable(true);
    CbxCidade->setInsertPolicy(QComboBox::NoInsert);
    // lineEdit() is null until the combo is made editable, so setEditable(true) has to come before
    // the length limit. The same order holds for CbxTelefone.
    CbxCidade->lineEdit()->setMaxLength(40);
    EdtCdMunicipio = codigoOculto(aba, "EdtCdMunicipio");
    // 20 typed, but the postal-code lookup fills up to the column's 40
    EdtBairro = textoDados(aba, "EdtBairro", 40);
    CbxBairro = controleDados<QComboBox>(aba, "CbxBairro");
    EdtCdBairro = codigoOculto(aba, "EdtCdBairro");
    spBairro = botaoDados(aba, "spBairro", QStyle::SP_FileDialogNewFolder, QStringLiteral("Cadastrar bairro novo"));
    spAtualizaBairro = botaoDados(aba, "spAtualizaBairro", QStyle::SP_BrowserReload,
                                  QStringLiteral("Atualizar lista de bairros da cidade selecionada."));
    SpdBtnCEP = botaoDados(aba, "SpdBtnCEP", QStyle::SP_FileDialogContentsView,
                           QStringLiteral("Retorna o endereço referente ao CEP informado. É necessário conexão com a "
                                          "internet."));
    BtBtnMapa = controleDados<QPushButton>(aba, "BtBtnMapa");
    BtBtnMapa->setText(QStringLiteral("Mapa..."));
    CbxTelefone = controleDados<QComboBox>(aba, "CbxTelefone");
    CbxTelefone->setEditable(true);
    CbxTelefone->setInsertPolicy(QComboBox::NoInsert);
    CbxTelefone->lineEdit()->setMaxLength(15);
    EdtRamal = textoDados(aba, "EdtRamal", 4);
    EdtTipoTel = textoDados(aba, "EdtTipoTel", 20);
    SBtnTelefone = botaoDados(aba, "SBtnTelefone", QStyle::SP_FileDialogDetailedView,
                              QStringLiteral("Click aqui para cadastrar os telefones deste cliente"));
    EdtHomePage = textoDados(aba, "EdtHomePage", 60);
    EdtEmail = textoDados(aba, "EdtEmail", 60);
    EdtEmail_Danfe = textoDados(aba, "EdtEmail_Danfe", 60);
    EdtCdVendedor = codigoOculto(aba, "EdtCdVendedor");

    LblCpf = rotuloDados(aba, QStringLiteral("CPF"), "LblCpf");
    MskCpf = textoDados(aba, "MskCpf");
    MskCpf->setInputMask(QStringLiteral("999.999.999-99; "));
    LblIdentidade = rotuloDados(aba, QStringLiteral("C. de Identidade"), "LblIdentidade");
    EdtIdentidade = textoDados(aba, "EdtIdentidade", 20);
    LblIdade = rotuloDados(aba, QStringLiteral("Data de Nasc."), "LblIdade");
    MskNascimento = textoDados(aba, "MskNascimento");
    // The mask checks digits only, so 31/02/2000 can be typed and the field can be left half
    // filled: the text has to be parsed before it counts as a date. Unlike a QDateEdit, it can
    // also stay empty.
    MskNascimento->setInputMask(QStringLiteral("99/99/9999; "));
    LblNaruralidade = rotuloDados(aba, QStringLiteral("Apelido"), "LblNaruralidade");
    EdtNaturalidade = textoDados(aba, "EdtNaturalidade", 35);
    MskInscricao2 = textoDados(aba, "MskInscricao2", 20);
    LblCgc = rotuloDados(aba, QStringLiteral("CNPJ"), "LblCgc");
    MskCgc = textoDados(aba, "MskCgc");
    MskCgc->setInputMask(QStringLiteral("99.999.999/9999-99; "));
    MskInscricao = textoDados(aba, "MskInscricao", 20);
    LblInscMunicipal = rotuloDados(aba, QStringLiteral("Inscrição Municipal"), "LblInscMunicipal");
    MskInscricaoMunic = textoDados(aba, "MskInscricaoMunic");
    MskInscricaoMunic->setInputMask(QStringLiteral("999.999.999.999.999-9; "));
    Label1 = rotuloDados(aba, QStringLiteral("Razão Social"), "Label1");
    EdtRazao = textoDados(aba, "EdtRazao", 60);
    LblContato = rotuloDados(aba, QStringLiteral("Apelido \\ Contato"), "LblContato");
    EdtContato = textoDados(aba, "EdtContato", 35);
    Label2 = rotuloDados(aba, QStringLiteral("Telefone do Contato"), "Label2");
    EdtTelContato = textoDados(aba, "EdtTelContato", 15);
    LblRamalContato = rotuloDados(aba, QStringLiteral("Ramal"), "LblRamalContato");
    EdtRamalContato = textoDados(aba, "EdtRamalContato", 4);

    MmCliente = controleDados<QPlainTextEdit>(aba, "MmCliente");
    MmCliente->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab types a tab into the notes here instead of moving to the next field.
    MmCliente->setTabChangesFocus(false);
    MmCliente->setMaximumHeight(70);
    EdtFormaReceb = textoDados(aba, "EdtFormaReceb", 20);
    edtComissao = textoDados(aba, "edtComissao", 15);
    LblDescVista = rotuloDados(aba, QStringLiteral("Desc A Vista (%)"), "LblDescVista");
    EdtDescVista = textoDados(aba, "EdtDescVista", 15);
    LblDescPrazo = rotuloDados(aba, QStringLiteral("Desc A Prazo (%)"), "LblDescPrazo");
    EdtDescPrazo = textoDados(aba, "EdtDescPrazo", 15);
    // the discounts are never shown in this window
    for (QWidget* w : std::initializer_list<QWidget*>{LblDescVista, EdtDescVista, LblDescPrazo, EdtDescPrazo})
        w->hide();
    ckRestricao = controleDados<QCheckBox>(aba, "ckRestricao");
    ckRestricao->setText(QStringLiteral("Restrição para venda (abaixo o motivo )"));
    EdtMotivo = textoDados(aba, "EdtMotivo", 40);
    CkAtacado = controleDados<QCheckBox>(aba, "CkAtacado");
    CkAtacado->setText(QStringLiteral("Atacado?"));
    CkVista = controleDados<QCheckBox>(aba, "CkVista");
    CkVista->setText(QStringLiteral("Somente a Vista"));
    LblLocalizacao = rotuloDados(aba, QStringLiteral("Localização"), "LblLocalizacao");
    EdtLocalizacao = textoDados(aba, "EdtLocalizacao", 40);
    EdtPrevenda = textoDados(aba, "EdtPrevenda", 40);
    LblBairro = rotuloDados(aba, QStringLiteral("Bairro"), "LblBairro");

    // The hidden discounts are set up with the visible amounts, so they start at 0,00 and not as
    // an empty text for code that reads them.
    for (QLineEdit* e : {EdtLimite, edtComissao, EdtDescVista, EdtDescPrazo}) {
        e->setText(QStringLiteral("0,00"));
        e->setAlignment(Qt::AlignRight);
        InstalaFiltroTecla(e, FiltroTecla::Valor);
        InstalaSaidaValor(e, RegraSaidaValor::Cadastro);
    }
    // textEdited comes from the user's editing and not from setText. The setText inside the
    // handler therefore doesn't call it again, and an address put in by code keeps its capitals
    // until someone edits it.
    for (QLineEdit* e : {EdtEmail, EdtEmail_Danfe})
        connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            // Text already in lower case is left alone, since setText would also clear the undo
            // history.
            if (t == t.toLower()) return;
            // setText puts the cursor at the end. Typing B between a and c gives aBc with the
            // cursor at 2; setText moves it to 3, and without restoring it the next letter would
            // land after the c.
            const int cursor = e->cursorPosition();
            e->setText(t.toLower());
            e->setCursorPosition(cursor);
        });

    // The grid has five columns, 0 to 4, and a cell's trailing number is its span. QGridLayout
    // accepts overlapping cells without complaint, so a wrong column or span puts one field over
    // another.
    auto* grade = new QGridLayout;
    grade->setHorizontalSpacing(8);
    celulaDados(grade, 0, 0, rotuloDados(aba, QStringLiteral("Código")), {EdtCodigo});
    celulaDados(grade, 0, 1, rotuloDados(aba, QStringLiteral("Nome / Fantasia")), {EdtNome}, 2);
    grade->addWidget(RgPessoaD, 0, 3);
    grade->addWidget(CkbAtivosD, 0, 4);
    celulaDados(grade, 1, 0, rotuloDados(aba, QStringLiteral("Cliente Desde")), {DtCadastro});
    celulaDados(grade, 1, 1, rotuloDados(aba, QStringLiteral("Limite de Crédito")), {EdtLimite});
    celulaDados(grade, 1, 2, rotuloDados(aba, QStringLiteral("Tipo de Cliente")), {CbBtpCli});
    celulaDados(grade, 1, 3, rotuloDados(aba, QStringLiteral("Região / Rota")), {CbxRegiao}, 2);
    celulaDados(grade, 2, 0, rotuloDados(aba, QStringLiteral("Endereço")), {EdtEndereco}, 2);
    celulaDados(grade, 2, 2, rotuloDados(aba, QStringLiteral("Nº")), {EdtNumero});
    celulaDados(grade, 2, 3, rotuloDados(aba, QStringLiteral("Complemento do Endereço")), {EdtComplemento}, 2);
    celulaDados(grade, 3, 0, rotuloDados(aba, QStringLiteral("Cep")), {EdtCep, SpdBtnCEP});
    celulaDados(grade, 3, 1, rotuloDados(aba, QStringLiteral("Estado")), {CbxEstado});
    celulaDados(grade, 3, 2, rotuloDados(aba, QStringLiteral("Cidade")), {CbxCidade});
    // the neighbourhood list takes the free text's place with the delivery module
    celulaDados(grade, 3, 3, LblBairro, {EdtBairro, CbxBairro, spBairro, spAtualizaBairro});
    grade->addWidget(BtBtnMapa, 3, 4, Qt::AlignBottom);
    celulaDados(grade, 5, 0, rotuloDados(aba, QStringLiteral("Telefones")), {CbxTelefone});
    celulaDados(grade, 5, 1, rotuloDados(aba, QStringLiteral("Ramal")), {EdtRamal});
    celulaDados(grade, 5, 2, rotuloDados(aba, QStringLiteral("Tipo")), {EdtTipoTel, SBtnTelefone});
    celulaDados(grade, 5, 3, rotuloDados(aba, QStringLiteral("Vendedor")), {CbxVendedor}, 2);
    // the fields of a natural and of a legal person share their places
    celulaDados(grade, 6, 0, LblCpf, {MskCpf});
    celulaDados(grade, 6, 1, LblIdentidade, {EdtIdentidade});
    celulaDados(grade, 6, 2, LblIdade, {MskNascimento});
    celulaDados(grade, 6, 3, LblNaruralidade, {EdtNaturalidade}, 2);
    // The second set reuses row 6: CNPJ lies over CPF, the company name spans columns 1 and 2
    // where identity and birth date sit, and the contact covers columns 3 and 4 like the nickname.
    // The row is readable only while one set is hidden, labels included, so a field added to
    // either set has to be shown and hidden with it.
    celulaDados(grade, 6, 0, LblCgc, {MskCgc});
    celulaDados(grade, 6, 1, Label1, {EdtRazao}, 2);
    celulaDados(grade, 6, 3, LblContato, {EdtContato}, 2);
    // Both fields take one cell, so only one may show at a time. Their labels have the same text
    // and place and are not kept in members, as it makes no difference which of them is seen.
    celulaDados(grade, 7, 0, rotuloDados(aba, QStringLiteral("Inscrição Estadual")), {MskInscricao2});
    celulaDados(grade, 7, 0, rotuloDados(aba, QStringLiteral("Inscrição Estadual")), {MskInscricao});
    // These three labels are members, so they can be hidden together with their fields; a label
    // made on the spot is not within such easy reach.
    celulaDados(grade, 7, 1, LblInscMunicipal, {MskInscricaoMunic});
    celulaDados(grade, 7, 2, Label2, {EdtTelContato});
    celulaDados(grade, 7, 3, LblRamalContato, {EdtRamalContato});
    celulaDados(grade, 8, 0, rotuloDados(aba, QStringLiteral("Home Page")), {EdtHomePage}, 2);
    celulaDados(grade, 8, 2, rotuloDados(aba, QStringLiteral("Email de contato do cliente")), {EdtEmail});
    celulaDados(grade, 8, 3, rotuloDados(aba, QStringLiteral("Email para envio do XML da NF-e")), {EdtEmail_Danfe}, 2);
    celulaDados(grade, 9, 0, rotuloDados(aba, QStringLiteral("Forma de Recebimento")), {EdtFormaReceb});
    celulaDados(grade, 9, 1, rotuloDados(aba, QStringLiteral("Comissão (%)")), {edtComissao});
    grade->addWidget(CkAtacado, 9, 2);
    grade->addWidget(CkVista, 9, 3);
    // The check box stands where other cells have their label and so serves as the caption of the
    // reason field.
    celulaDados(grade, 10, 0, ckRestricao, {EdtMotivo}, 2);
    celulaDados(grade, 10, 2, LblLocalizacao, {EdtLocalizacao});
    celulaDados(grade, 10, 3, rotuloDados(aba, QStringLiteral("Observação - pré-venda")), {EdtPrevenda}, 2);
    celulaDados(grade, 11, 0, rotuloDados(aba, QStringLiteral("Observações")), {MmCliente}, 5);
    // The tab must already have a QVBoxLayout, as the grid goes in at position 1, below its first
    // item. With another kind of layout, or none, the cast gives null and the grid is not placed.
    if (auto* dados = qobject_cast<QVBoxLayout*>(aba->layout())) dados->insertLayout(1, grade);
}

void TFrmCdCliente::montaVencimentos()
{
    using namespace ControlesCadastro;
    TBSheetVencimentos = new QWidget;
    TBSheetVencimentos->setObjectName(QStringLiteral("TBSheetVencimentos"));
    // Appended at the end. montaContratos then looks this page up to put its own tab in front of
    // it, and montaRelatorios appends after it, which gives Contratos, Vencimentos, Relatórios.
    PgCtrolMdCadastro->addTab(TBSheetVencimentos, QStringLiteral("&Vencimentos"));
    QWidget* aba = TBSheetVencimentos;

    // The choice is known by its index, 0 to 3 in this order. A new option belongs at the end,
    // since one put earlier would shift the meaning of the indexes after it.
    RgTpVencimento = new GrupoOpcoes(QStringLiteral("Tipo de vencimento do cliente"),
                                     {QStringLiteral("Normal (30 dias após a venda)"), QStringLiteral("Data base"),
                                      QStringLiteral("Quantidade de dias após a venda"),
                                      QStringLiteral("Dois vencimentos")},
                                     aba);
    RgTpVencimento->setObjectName(QStringLiteral("RgTpVencimento"));
    // The group's signal is connected in ligaSinais and not here, so setting the first option
    // doesn't run RgTpVencimentoClick.
    RgTpVencimento->setItemIndex(0);
    Label9 = rotuloDados(aba, QStringLiteral("Dia (s)"), "Label9");
    EdtDias = textoDados(aba, "EdtDias");
    Label11 = rotuloDados(aba, QStringLiteral("Dia (s)"), "Label11");
    EdtDia2 = textoDados(aba, "EdtDia2");
    for (QLineEdit* e : {EdtDias, EdtDia2}) InstalaFiltroTecla(e, FiltroTecla::Numero);
    StaticText2 = rotuloDados(aba,
                              QStringLiteral("Para a opção \"DATA BASE\"será assumido um período de carência de 5 dias."),
                              "StaticText2");
    StaticText3 = rotuloDados(aba, QStringLiteral("OBS.:"), "StaticText3");
    StaticText1 = rotuloDados(aba,
                              QStringLiteral("Para a opção \"DOIS VENCIMENTOS\" todas as compras realizadas entre os "
                                             "períodos, o vencimento sempre será no mês subsequente."),
                              "StaticText1");
    // Without wrapping, this long sentence would set the minimum width of the tab, and with it
    // that of the window.
    StaticText1->setWordWrap(true);
    EdtnrCartao = textoDados(aba, "EdtnrCartao", 7);
    EdtnrCartao->setReadOnly(true);
    BtnCriarNrCartao = controleDados<QPushButton>(aba, "BtnCriarNrCartao");
    BtnCriarNrCartao->setText(QStringLiteral("&Criar"));
    Label10 = rotuloDados(aba, QStringLiteral("Cliente ->"), "Label10");
    LblCadastro = rotuloDados(aba, QStringLiteral("Cadastrado por:"), "LblCadastro");

    auto* dias = new QGridLayout;
    dias->addWidget(Label9, 0, 0);
    dias->addWidget(EdtDias, 1, 0);
    dias->addWidget(Label11, 0, 1);
    dias->addWidget(EdtDia2, 1, 1);
    auto* cartao = new QHBoxLayout;
    cartao->addWidget(rotuloDados(aba, QStringLiteral("N° Cartão Fidelidade")));
    cartao->addWidget(EdtnrCartao);
    cartao->addWidget(BtnCriarNrCartao);
    cartao->addStretch(1);
    auto* coluna = new QVBoxLayout(aba);
    coluna->addWidget(Label10);
    coluna->addWidget(RgTpVencimento);
    coluna->addLayout(dias);
    coluna->addWidget(StaticText2);
    coluna->addWidget(StaticText3);
    coluna->addWidget(StaticText1);
    coluna->addLayout(cartao);
    coluna->addStretch(1);
    coluna->addWidget(LblCadastro);
    // Applies the first option by hand, as no signal has done it. The call comes last so that the
    // handler finds the tab's controls already created.
    RgTpVencimentoClick();
}

// Has to run once, after the controls are built. Earlier the pointers would have no control to
// connect, and a second run would connect the handlers again, so that one click acted twice. The
// contract tabs are not here because montaContratos and montaRelatorios connect their own
// controls.
void TFrmCdCliente::ligaSinais()
{
    connect(RgPessoa, &GrupoOpcoes::itemIndexChanged, this, [this] { RgPessoaClick(); });
    connect(RGAtvInatv, &GrupoOpcoes::itemIndexChanged, this, [this] { AtualizaQryConsulta(); });
    connect(RGTipoCliente, &GrupoOpcoes::itemIndexChanged, this, [this] { AtualizaQryConsulta(); });
    // clicked and activated report the user's action, not setChecked or setCurrentIndex, so code
    // that changes these two filters has to refresh the list itself.
    connect(ChkBTpcliente, &QCheckBox::clicked, this, [this] { ChkBTpclienteClick(); });
    connect(CBTpCliente, &QComboBox::activated, this, [this] { CBTpClienteChange(); });
    // dateChanged also comes when code sets a different date, and while the user is still typing
    // one. Changing both ends of the period in code therefore refreshes the list twice unless the
    // signals are blocked.
    connect(dtData1, &QDateEdit::dateChanged, this, [this] { AtualizaQryConsulta(); });
    connect(dtData2, &QDateEdit::dateChanged, this, [this] { AtualizaQryConsulta(); });

    connect(RgPessoaD, &GrupoOpcoes::itemIndexChanged, this, [this] { RgPessoaDClick(); });
    // These combos answer to the user's choice. Code that selects a row, for instance to show a
    // record, doesn't start the handlers and has to set the matching code fields itself.
    connect(CbxEstado, &QComboBox::activated, this, [this] { CbxEstadoChange(); });
    connect(CbxCidade, &QComboBox::activated, this, [this] { CbxCidadeChange(); });
    connect(CbxBairro, &QComboBox::activated, this, [this] { CbxBairroChange(); });
    connect(CbxRegiao, &QComboBox::activated, this, [this] { CbxRegiaoChange(); });
    connect(CbxVendedor, &QComboBox::activated, this, [this] { CbxVendedorChange(); });
    connect(CbBtpCli, &QComboBox::activated, this, [this] { CbBtpCliChange(); });
    connect(CbxTelefone, &QComboBox::activated, this, [this] { CbxTelefoneChange(); });
    connect(spBairro, &QToolButton::clicked, this, [this] { spBairroClick(); });
    connect(spAtualizaBairro, &QToolButton::clicked, this, [this] { spAtualizaBairroClick(); });
    connect(SpdBtnCEP, &QToolButton::clicked, this, [this] { SpdBtnCEPClick(); });
    connect(SBtnTelefone, &QToolButton::clicked, this, [this] { SBtnTelefoneClick(); });
    connect(BtBtnMapa, &QPushButton::clicked, this, [this] { BtBtnMapaClick(); });
    connect(BtnCriarNrCartao, &QPushButton::clicked, this, [this] { BtnCriarNrCartaoClick(); });
    connect(RgTpVencimento, &GrupoOpcoes::itemIndexChanged, this, [this] { RgTpVencimentoClick(); });
    // the exits and the memo's enter go through eventFilter
    for (QObject* o : std::initializer_list<QObject*>{MskInscricao, MskInscricao2, EdtCep, CbxCidade, MmCliente,
                                                      EdtDias, EdtDia2})
        o->installEventFilter(this);
    // Without a map configured the button is greyed, so a click can't reach BtBtnMapaClick. The
    // setting is read at this moment and not followed afterwards by this method.
    BtBtnMapa->setEnabled(MapaConfigurado());
}
