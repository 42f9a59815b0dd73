// The order window's controls: the mode, the order number and the three
// header panels (delivery customer, table, counter customer).
#include "orders/FrmPedidos.h"
#include "orders/FrmPedidosComponentes.h"

#include "core/FuncoesTexto.h"
#include "domain/FrmBuscaBase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ComponentesPedidos;

// Builds the order window's header: the strip with the mode and the order number, then one group
// box for each kind of order. Small helpers make the edits and labels and stack a caption over its
// field; the larger methods arrange these in rows and keep the widgets in members of TFrmPedidos,
// through which the rest of the window reads and fills them. The group boxes are children of
// PnlCabecalho, so montaTela creates that stack before it calls their methods and adds the
// returned pages afterwards. Fields start blank or with a fixed text, and those not wanted at the
// start are built all the same and hidden.
QLineEdit* ComponentesPedidos::edit(QWidget* pai, const char* nome, int maximo, const QString& dica)
{
    auto* e = cria<QLineEdit>(pai, nome);
    // A limit of 0 leaves QLineEdit's own default length. A set limit also cuts text written by
    // code: 45 characters put into EdtNome, made with 40, keep only the first 40.
    if (maximo > 0) e->setMaxLength(maximo);
    if (!dica.isEmpty()) e->setToolTip(dica);
    return e;
}

// The object name is set only when one is given, so a plain caption stays unnamed. The label
// belongs to pai, and a caller that keeps no pointer to it has nothing to delete.
QLabel* ComponentesPedidos::rotulo(QWidget* pai, const QString& texto, const char* nome)
{
    auto* l = new QLabel(texto, pai);
    if (nome) l->setObjectName(QString::fromLatin1(nome));
    return l;
}

// Puts the caption above its field in a column of its own and adds that column to the row. The
// value of estica is the column's share of the row's spare width: 2 for a name beside 0 for a
// telephone lets the name take the growth. With a null caption, as for EdtHora, no room is kept
// above the field.
void ComponentesPedidos::coluna(QHBoxLayout* linha, QLabel* rotulo, QWidget* campo, int estica)
{
    auto* c = new QVBoxLayout;
    c->setSpacing(1);
    if (rotulo) {
        // The buddy link serves keyboard focus only and does not tie visibility, so code that
        // hides or shows a captioned field has to do the same to its label.
        rotulo->setBuddy(campo);
        c->addWidget(rotulo);
    }
    c->addWidget(campo);
    linha->addLayout(c, estica);
}

// Builds the strip and returns it without placing it. It runs before PnlCabecalho exists, so
// nothing in here may use the stack or its pages.
QWidget* TFrmPedidos::montaCabecalho()
{
    auto* topo = new QWidget(this);
    auto* linha = new QHBoxLayout(topo);
    linha->setContentsMargins(0, 0, 0, 0);

    // The position of each caption is the index that itemIndex() returns and that CalculaTotais
    // compares with OpcaoDelivery and OpcaoMesa. Reordering the captions without those constants
    // would make the totals follow the wrong mode.
    RgOpcao = new GrupoOpcoes(QString(), {QStringLiteral("Vizeruvo"), QStringLiteral("Mesa"), QStringLiteral("Balcão")},
                              topo);
    RgOpcao->setObjectName(QStringLiteral("RgOpcao"));
    RgOpcao->setItemIndex(OpcaoDelivery);
    linha->addWidget(RgOpcao, 1);

    GBDados = cria<QGroupBox>(topo, "GBDados");
    GBDados->setTitle(QStringLiteral("Dados do Pedido"));
    auto* dados = new QHBoxLayout(GBDados);
    EdtLancamento = edit(GBDados, "EdtLancamento", 0,
                         QStringLiteral("Nº do Pedido. Tecle (*) para consultar os pedidos feitos hoje"));
    // Disabling stops typing and focus but not setText. Code can still write the order number
    // here, and EdtLancamentoExit and the totals read it back from this text.
    EdtLancamento->setEnabled(false);
    EdtLancamentoDia = edit(GBDados, "EdtLancamentoDia");
    EdtLancamentoDia->hide();
    RbNovo = cria<QRadioButton>(GBDados, "RbNovo");
    RbNovo->setText(QStringLiteral("Novo Pedido"));
    // The two radio buttons exclude each other because they share GBDados as parent, so checking
    // this one is enough to leave RbAlterar unchecked.
    RbNovo->setChecked(true);
    RbAlterar = cria<QRadioButton>(GBDados, "RbAlterar");
    RbAlterar->setText(QStringLiteral("Alterar Pedido"));
    lblFuncionario = rotulo(GBDados, QString(), "lblFuncionario");
    dados->addWidget(EdtLancamento);
    dados->addWidget(EdtLancamentoDia);
    dados->addWidget(RbNovo);
    dados->addWidget(RbAlterar);
    dados->addWidget(lblFuncionario, 1);
    linha->addWidget(GBDados, 2);
    return topo;
}

// Builds the delivery page as four rows and a set of hidden fields. Every widget is created even
// if the page starts without it, so the members are valid pointers for code that reads or shows
// them later.
QGroupBox* TFrmPedidos::montaDadosCliente()
{
    auto* g = cria<QGroupBox>(PnlCabecalho, "GBDadosCliente");
    g->setTitle(QStringLiteral("Dados do Cliente"));
    auto* corpo = new QVBoxLayout(g);

    auto* l1 = new QHBoxLayout;
    EdtTelefone = edit(g, "EdtTelefone", 15);
    SBtnTelefone = cria<QToolButton>(g, "SBtnTelefone");
    SBtnTelefone->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    SBtnTelefone->setToolTip(QStringLiteral("Click aqui para cadastrar os telefones deste cliente"));
    auto* telefone = new QHBoxLayout;
    telefone->addWidget(EdtTelefone);
    telefone->addWidget(SBtnTelefone);
    // A column takes a single widget, so the edit and its button are wrapped in one. Setting the
    // layout makes both children of the wrapper instead of the group box, which matters to code
    // that goes by parentWidget().
    auto* colTelefone = new QWidget(g);
    colTelefone->setLayout(telefone);
    telefone->setContentsMargins(0, 0, 0, 0);
    coluna(l1, rotulo(g, QStringLiteral("Telefone")), colTelefone);
    EdtNome = edit(g, "EdtNome", 40);
    coluna(l1, rotulo(g, QStringLiteral("Nome")), EdtNome, 2);
    LblDtEntrega = rotulo(g, QStringLiteral("Data da Entrega"), "LblDtEntrega");
    // No date is set here, so the field stands at QDateEdit's default, 01/01/2000, until code
    // gives it one.
    DtEntrega = cria<QDateEdit>(g, "DtEntrega");
    DtEntrega->setCalendarPopup(true);
    DtEntrega->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    coluna(l1, LblDtEntrega, DtEntrega);
    EdtHora = edit(g, "EdtHora");
    // The mask goes in before the text so that 00:00 is fitted to it. It asks for digits only and
    // checks no range, so 99:99 is accepted too. When blank, text() still returns the colon and is
    // not empty.
    EdtHora->setInputMask(QStringLiteral("99:99"));
    EdtHora->setText(QStringLiteral("00:00"));
    EdtHora->setMaximumWidth(60);
    coluna(l1, nullptr, EdtHora);
    lblCPF = rotulo(g, QStringLiteral("CPF / CNPJ"), "lblCPF");
    // Fifteen characters hold the 11 digits of a CPF or the 14 of a CNPJ, but not a CNPJ written
    // with its punctuation, which takes 18.
    EdtCPFDelivery = edit(g, "EdtCPFDelivery", 15);
    InstalaFiltroTecla(EdtCPFDelivery, FiltroTecla::Numero);
    coluna(l1, lblCPF, EdtCPFDelivery);
    corpo->addLayout(l1);

    auto* l2 = new QHBoxLayout;
    EdtCep = edit(g, "EdtCep");
    // The separators belong to the text: a blank field gives ".-" from text(), so a test for an
    // empty CEP has to allow for them.
    EdtCep->setInputMask(QStringLiteral("99.999-999"));
    SpdBtnCEP = cria<QToolButton>(g, "SpdBtnCEP");
    SpdBtnCEP->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    SpdBtnCEP->setToolTip(
        QStringLiteral("Retorna o endereço referente ao CEP informado. É necessário conexão com a internet."));
    auto* cep = new QHBoxLayout;
    cep->setContentsMargins(0, 0, 0, 0);
    cep->addWidget(EdtCep);
    cep->addWidget(SpdBtnCEP);
    auto* colCep = new QWidget(g);
    colCep->setLayout(cep);
    coluna(l2, rotulo(g, QStringLiteral("CEP")), colCep);
    EdtEndereco = edit(g, "EdtEndereco", 100);
    coluna(l2, rotulo(g, QStringLiteral("Endereço")), EdtEndereco, 3);
    EdtNumero = edit(g, "EdtNumero", 15, QStringLiteral("Número da residencia ou edificio"));
    coluna(l2, rotulo(g, QStringLiteral("Número")), EdtNumero);
    corpo->addLayout(l2);

    auto* l3 = new QHBoxLayout;
    CbxBairro = cria<QComboBox>(g, "CbxBairro");
    coluna(l3, rotulo(g, QStringLiteral("Bairro")), CbxBairro, 1);
    EdtReferencia = edit(g, "EdtReferencia", 500, QStringLiteral("Complemento"));
    coluna(l3, rotulo(g, QStringLiteral("Complemento")), EdtReferencia, 2);
    corpo->addLayout(l3);

    auto* l4 = new QHBoxLayout;
    LblUsuario = rotulo(g, QStringLiteral("Funcionario"), "LblUsuario");
    CbxUsuario = cria<QComboBox>(g, "CbxUsuario");
    CbxUsuario->setEditable(true);
    coluna(l4, LblUsuario, CbxUsuario, 1);
    lblHoraEntrega = rotulo(g, QStringLiteral("Previsão de Entrega"), "lblHoraEntrega");
    CbxHoraEntrega = cria<QComboBox>(g, "CbxHoraEntrega");
    coluna(l4, lblHoraEntrega, CbxHoraEntrega, 1);
    CbxEnderecoEntrega = cria<QCheckBox>(g, "CbxEnderecoEntrega");
    CbxEnderecoEntrega->setText(QStringLiteral("Entregar em outro endereço"));
    l4->addWidget(CbxEnderecoEntrega);
    btnEndereco = cria<QPushButton>(g, "btnEndereco");
    btnEndereco->setText(QStringLiteral("&Endereço"));
    l4->addWidget(btnEndereco);
    CbxEntregaFutura = cria<QCheckBox>(g, "CbxEntregaFutura");
    CbxEntregaFutura->setText(QStringLiteral("Entrega Futura"));
    l4->addWidget(CbxEntregaFutura);
    CbxBalcao = cria<QCheckBox>(g, "CbxBalcao");
    CbxBalcao->setText(QStringLiteral("Venda Balcão"));
    l4->addWidget(CbxBalcao);
    l4->addStretch();
    corpo->addLayout(l4);

    // These four are put in no layout. They only carry codes as text, and if they were not hidden
    // below they would be drawn over the corner of the group box.
    EdtCdPessoa = edit(g, "EdtCdPessoa");
    EdtCdTelefone = edit(g, "EdtCdTelefone");
    EdtCdBairro = edit(g, "EdtCdBairro");
    EdtCdMunicipio = edit(g, "EdtCdMunicipio");
    // The casts give the braced list one element type, which the loop needs because the widgets
    // are of several classes. An explicit hide outlasts the showing of the page or the window, so
    // each of these has to be shown by its own call.
    for (QWidget* w : {static_cast<QWidget*>(EdtCdPessoa), static_cast<QWidget*>(EdtCdTelefone),
                       static_cast<QWidget*>(EdtCdBairro), static_cast<QWidget*>(EdtCdMunicipio),
                       static_cast<QWidget*>(DtEntrega), static_cast<QWidget*>(LblDtEntrega),
                       static_cast<QWidget*>(EdtHora), static_cast<QWidget*>(lblHoraEntrega),
                       static_cast<QWidget*>(CbxHoraEntrega), static_cast<QWidget*>(CbxEnderecoEntrega),
                       static_cast<QWidget*>(btnEndereco), static_cast<QWidget*>(CbxEntregaFutura),
                       static_cast<QWidget*>(CbxBalcao)})
        w->hide();
    // A stacked widget is as tall as its tallest page needs; the stretch takes the surplus so that
    // the rows stay together at the top.
    corpo->addStretch();
    return g;
}

// The counter page has its own telephone, name and CPF edits, apart from the delivery page's. Text
// put in one page does not appear in the other, and code has to pick the fields by mode.
QGroupBox* TFrmPedidos::montaDadosBalcao()
{
    auto* g = cria<QGroupBox>(PnlCabecalho, "GBDadosBalcao");
    g->setTitle(QStringLiteral("Dados do Cliente - Balcão"));
    auto* corpo = new QVBoxLayout(g);
    auto* l1 = new QHBoxLayout;
    EdtTelefoneBalcao = edit(g, "EdtTelefoneBalcao", 15);
    coluna(l1, rotulo(g, QStringLiteral("Telefone")), EdtTelefoneBalcao);
    EdtCdClienteBalcao = edit(g, "EdtCdClienteBalcao", 15);
    coluna(l1, rotulo(g, QStringLiteral("Código(*)")), EdtCdClienteBalcao);
    EdtNomeSolicitante = edit(g, "EdtNomeSolicitante", 40);
    coluna(l1, rotulo(g, QStringLiteral("Nome")), EdtNomeSolicitante, 2);
    EdtCPFCNPJ = edit(g, "EdtCPFCNPJ", 15);
    InstalaFiltroTecla(EdtCPFCNPJ, FiltroTecla::Numero);
    coluna(l1, rotulo(g, QStringLiteral("CPF/ CNPJ")), EdtCPFCNPJ);
    corpo->addLayout(l1);
    auto* l2 = new QHBoxLayout;
    LblHoraEntregaBalcao = rotulo(g, QStringLiteral("Hora Prevista de Entrega"), "LblHoraEntregaBalcao");
    CbxHoraEntregaBalcao = cria<QComboBox>(g, "CbxHoraEntregaBalcao");
    coluna(l2, LblHoraEntregaBalcao, CbxHoraEntregaBalcao);
    l2->addStretch();
    // Label and combo are hidden as a pair; leaving out the first would leave a caption with
    // nothing under it.
    LblHoraEntregaBalcao->hide();
    CbxHoraEntregaBalcao->hide();
    corpo->addLayout(l2);
    corpo->addStretch();
    return g;
}

QGroupBox* TFrmPedidos::montaMesa()
{
    auto* g = cria<QGroupBox>(PnlCabecalho, "GBMesa");
    g->setTitle(QStringLiteral("Selecione a Mesa"));
    auto* corpo = new QVBoxLayout(g);

    auto* l1 = new QHBoxLayout;
    EdtCdMesa = edit(g, "EdtCdMesa", 20);
    InstalaFiltroTecla(EdtCdMesa, FiltroTecla::Numero);
    coluna(l1, rotulo(g, QStringLiteral("Nº Mesa")), EdtCdMesa);
    // shows the table's name and holds no items: nothing is chosen in it
    CbxMesa = cria<QComboBox>(g, "CbxMesa");
    // An editable combo can show a text that matches no item, which a plain one cannot; disabling
    // it then keeps the attendant from typing over the name.
    CbxMesa->setEditable(true);
    CbxMesa->setEnabled(false);
    coluna(l1, rotulo(g, QStringLiteral("Descrição da Mesa")), CbxMesa, 2);
    LblNrComanda = rotulo(g, QStringLiteral("Nº Comanda"), "LblNrComanda");
    // EdtLancamentoExit reads this text to decide whether to load an order. Hiding the field
    // further down does not empty it, so a value set by code counts even when the field is not on
    // screen.
    EdtNrComanda = edit(g, "EdtNrComanda", 6);
    coluna(l1, LblNrComanda, EdtNrComanda);
    LblStatus = rotulo(g, QString(), "LblStatus");
    l1->addWidget(LblStatus);
    Lbl1 = rotulo(g, QStringLiteral("Abertura: "), "Lbl1");
    LblAbertura = rotulo(g, QString(), "LblAbertura");
    Lbl2 = rotulo(g, QStringLiteral("Sem consumo:"), "Lbl2");
    LbltempoSemConsumo = rotulo(g, QString(), "LbltempoSemConsumo");
    // The labels are placed before they are hidden, so they keep their position between the status
    // and the button when shown later. Until then they take no room in the row.
    for (QLabel* l : {Lbl1, LblAbertura, Lbl2, LbltempoSemConsumo}) {
        l1->addWidget(l);
        l->hide();
    }
    BtnTrocarMesa = cria<QPushButton>(g, "BtnTrocarMesa");
    BtnTrocarMesa->setText(QStringLiteral("&Trocar Mesa"));
    l1->addStretch();
    l1->addWidget(BtnTrocarMesa);
    corpo->addLayout(l1);
    LblNrComanda->hide();
    EdtNrComanda->hide();

    // the waiter's line; when its fields are hidden the customer's line
    // below takes its place
    auto* l2 = new QHBoxLayout;
    LblCodGarcom = rotulo(g, QStringLiteral("Código"), "LblCodGarcom");
    EdtCdGarcom = edit(g, "EdtCdGarcom");
    EdtCdGarcom->setEnabled(false);
    coluna(l2, LblCodGarcom, EdtCdGarcom);
    LblGarcom = rotulo(g, QStringLiteral("Garçom"), "LblGarcom");
    CbxGarcom = cria<QComboBox>(g, "CbxGarcom");
    CbxGarcom->setEditable(true);
    coluna(l2, LblGarcom, CbxGarcom, 2);
    l2->addStretch(1);
    corpo->addLayout(l2);
    for (QWidget* w : {static_cast<QWidget*>(LblCodGarcom), static_cast<QWidget*>(EdtCdGarcom),
                       static_cast<QWidget*>(LblGarcom), static_cast<QWidget*>(CbxGarcom)})
        w->hide();

    auto* l3 = new QHBoxLayout;
    LblCliente = rotulo(g, QStringLiteral("Cliente(*)"), "LblCliente");
    EdtCdCliente = edit(g, "EdtCdCliente", 0, QStringLiteral("Pressione * para selecionar o cliente"));
    coluna(l3, LblCliente, EdtCdCliente);
    EdtNomeCliente = cria<QComboBox>(g, "EdtNomeCliente");
    // The member is a combo in spite of its prefix, so its text is read with currentText() and not
    // text(). It is editable and disabled for the same reason as CbxMesa.
    EdtNomeCliente->setEditable(true);
    EdtNomeCliente->setEnabled(false);
    coluna(l3, rotulo(g, QStringLiteral("Nome do cliente")), EdtNomeCliente, 2);
    l3->addStretch(1);
    corpo->addLayout(l3);
    corpo->addStretch();
    return g;
}
