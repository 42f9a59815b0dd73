// The controls of the supplier window's data and rating tabs, and the
// signals of the whole window.
#include "registration/FrmCdFornecedor.h"

#include "core/CamposValor.h"
#include "core/FuncoesTexto.h"
#include "domain/FrmBuscaBase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>

namespace {

// Builds the input controls of the supplier window and wires them to its handlers. The small
// helpers create each control as a child of its tab, with an object name, and put captions and
// fields into grid cells. montaDados fills the existing data tab, while montaAvaliacoes adds two
// rating tabs to PgCtrolMdCadastro and builds both with one shared lambda. The controls are kept
// in members of the window, which the save code later reads directly. ligaSinais dereferences
// those members, so it must run after the controls exist.
template <class T>
T* controleFornecedor(QWidget* aba, const char* nome)
{
    auto* c = new T(aba);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

// A largura of 0 leaves the line edit at Qt's own default limit instead of making it accept
// nothing; a positive value caps the characters typed or set.
QLineEdit* textoFornecedor(QWidget* aba, const char* nome, int largura = 0)
{
    auto* e = controleFornecedor<QLineEdit>(aba, nome);
    if (largura > 0) e->setMaxLength(largura);
    return e;
}

// Labels kept in a member are given a name here; the plain captions pass none and stay unnamed.
QLabel* rotuloFornecedor(QWidget* aba, const QString& texto, const char* nome = nullptr)
{
    auto* l = new QLabel(texto, aba);
    if (nome) l->setObjectName(QString::fromLatin1(nome));
    return l;
}

// A caption over its controls (side by side), in one cell of the grid.
QWidget* celulaFornecedor(QGridLayout* grade, int linha, int coluna, QWidget* rotulo,
                          std::initializer_list<QWidget*> campos, int colunas = 1)
{
    // The widgets already have the tab as parent, so the boxes can be nested here before the grid
    // itself belongs to any widget.
    auto* caixa = new QVBoxLayout;
    caixa->setSpacing(1);
    if (rotulo) caixa->addWidget(rotulo);
    auto* lado = new QHBoxLayout;
    bool primeiro = true;
    for (QWidget* c : campos) {
        // Only the first control takes the spare width. With {EdtCep, SpdBtnCEP} the postal code
        // stretches and the button keeps its own size.
        lado->addWidget(c, primeiro ? 1 : 0);
        primeiro = false;
    }
    caixa->addLayout(lado);
    // A cell is one row high; colunas is the column span, so a cell at column 1 with 3 covers
    // columns 1 to 3.
    grade->addLayout(caixa, linha, coluna, 1, colunas);
    return rotulo;
}

// Lowers what the user types. textEdited is not emitted by setText, so the correction below can't
// call itself again, and text put in by the program keeps its case.
void minusculasAoDigitar(QLineEdit* e)
{
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        if (t == t.toLower()) return;
        // setText moves the cursor to the end, so the position is saved first. Typing B between a
        // and c gives "aBc" with the cursor at 2; it becomes "abc" and the cursor returns to 2, so
        // typing goes on in the middle.
        const int cursor = e->cursorPosition();
        e->setText(t.toLower());
        e->setCursorPosition(cursor);
    });
}

// Radio buttons with the same parent exclude each other in Qt, so the classes of one tab form a
// group without a QButtonGroup, and the two rating tabs don't clear each other's choice. They
// start disabled, so a click can't pick a class.
QRadioButton* botaoClassificacao(QWidget* aba, const char* nome, const QString& texto, const QString& dica = {})
{
    auto* r = controleFornecedor<QRadioButton>(aba, nome);
    r->setText(texto);
    r->setToolTip(dica);
    r->setEnabled(false);
    return r;
}

}  // namespace

// Creates the controls first, then their key filters, then the layout. The order of creation is
// also Qt's default tab order, so moving a line among the creations changes where the Tab key
// goes.
void TFrmCdFornecedor::montaDados()
{
    QWidget* aba = TBSheetMdCadastroDados;
    // the required fields first, in the order the save checks them
    EdtNome = textoFornecedor(aba, "EdtNome", 40);
    CbxEstado = controleFornecedor<QComboBox>(aba, "CbxEstado");
    EdtRazao = textoFornecedor(aba, "EdtRazao", 100);
    // EdtRazao is left out on purpose: whether it is required depends on the kind of person and on
    // settings, and ExigeRazaoSocial decides that at each save.
    for (QWidget* w : std::initializer_list<QWidget*>{EdtNome, CbxEstado}) w->setProperty("obrigatorio", true);

    EdtCodigo = textoFornecedor(aba, "EdtCodigo");
    // The code is not typed: preparaNovo and salvaRegistro write it, and the save and the
    // duplicate checks read it back from this field as a number.
    EdtCodigo->setReadOnly(true);
    // The tooltip background colour sets the read-only code apart from the fields that can be
    // typed in, and it follows the palette of the desktop instead of a fixed colour.
    QPalette info = EdtCodigo->palette();
    info.setColor(QPalette::Base, info.color(QPalette::ToolTipBase));
    EdtCodigo->setPalette(info);
    // The order of the options is part of the logic: index 0 is a natural person, 1 a legal one,
    // and -1 means nothing chosen. The checks and the saved record test for index 1.
    RgPessoaD = new GrupoOpcoes(QStringLiteral("Pessoa"), {QStringLiteral("Física"), QStringLiteral("Jurídica")}, aba);
    RgPessoaD->setObjectName(QStringLiteral("RgPessoaD"));
    CkbAtivosD = controleFornecedor<QCheckBox>(aba, "CkbAtivosD");
    CkbAtivosD->setText(QStringLiteral("Ativo"));
    CkbFabricante = controleFornecedor<QCheckBox>(aba, "CkbFabricante");
    CkbFabricante->setText(QStringLiteral("Fabricante"));
    CkbFabricante->setToolTip(
        QStringLiteral("Habilite aqui caso este fornecedor seja também fabricante de algum produto"));
    DtCadastro = controleFornecedor<QDateEdit>(aba, "DtCadastro");
    DtCadastro->setCalendarPopup(true);
    DtCadastro->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edtComissao = textoFornecedor(aba, "edtComissao", 10);
    EdtIR = textoFornecedor(aba, "EdtIR");
    EdtTR = textoFornecedor(aba, "EdtTR");
    LblDescontoPFisica = rotuloFornecedor(aba, QStringLiteral("Desc P.Fis."), "LblDescontoPFisica");
    edtDescontoPFisica = textoFornecedor(aba, "edtDescontoPFisica", 10);
    LblDescontoPJuridica = rotuloFornecedor(aba, QStringLiteral("Desc P.Juri."), "LblDescontoPJuridica");
    edtDescontoPJuridica = textoFornecedor(aba, "edtDescontoPJuridica", 10);
    EdtEndereco = textoFornecedor(aba, "EdtEndereco", 40);
    EdtNumero = textoFornecedor(aba, "EdtNumero", 10);
    EdtComplemento = textoFornecedor(aba, "EdtComplemento", 20);
    CbxCidade = controleFornecedor<QComboBox>(aba, "CbxCidade");
    // Editable, so a city can be typed instead of picked; NoInsert keeps Enter from adding the
    // typed text to the list. The text may therefore match no item, which verificaRegistro sorts
    // out before a save.
    CbxCidade->setEditable(true);
    CbxCidade->setInsertPolicy(QComboBox::NoInsert);
    CbxCidade->lineEdit()->setMaxLength(40);
    CbxCidade->setToolTip(QStringLiteral("Municípios do estado selecionado"));
    EdtCdMunicipio = textoFornecedor(aba, "EdtCdMunicipio");
    // Holds the municipality code that goes with the chosen city. It is hidden because the user
    // has no use for it, yet verificaRegistro refuses a save while it is empty. It gets no cell in
    // the grid either.
    EdtCdMunicipio->hide();
    // 20 typed, but the postal-code lookup fills up to 40
    EdtBairro = textoFornecedor(aba, "EdtBairro", 40);
    EdtCep = textoFornecedor(aba, "EdtCep");
    // With an input mask the separators stay in text() even when nothing is typed, so an empty
    // field reads ".-" and not an empty string. That is why the code that reads this field, the
    // CPF and the CNPJ passes it through SoNumeros.
    EdtCep->setInputMask(QStringLiteral("99.999-999; "));
    SpdBtnCEP = controleFornecedor<QToolButton>(aba, "SpdBtnCEP");
    SpdBtnCEP->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    SpdBtnCEP->setToolTip(QStringLiteral("Retorna o endereço referente ao CEP informado. É necessário conexão com a "
                                         "internet."));
    CbxTelefone = controleFornecedor<QComboBox>(aba, "CbxTelefone");
    // The phone box can be typed in only while its line edit is not read-only; preparaNovo opens
    // it for the first phone of a new supplier.
    CbxTelefone->setEditable(true);
    CbxTelefone->setInsertPolicy(QComboBox::NoInsert);
    CbxTelefone->lineEdit()->setMaxLength(15);
    EdtRamal = textoFornecedor(aba, "EdtRamal", 4);
    // Starts closed for typing; preparaNovo opens it together with the phone and its type.
    EdtRamal->setReadOnly(true);
    EdtTipoTel = textoFornecedor(aba, "EdtTipoTel", 20);
    SBtnTelefone = controleFornecedor<QToolButton>(aba, "SBtnTelefone");
    SBtnTelefone->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    SBtnTelefone->setToolTip(QStringLiteral("Cadastro de Telefones"));
    EdtHomePage = textoFornecedor(aba, "EdtHomePage", 60);
    EdtEmail_Danfe = textoFornecedor(aba, "EdtEmail_Danfe", 60);
    EdtEmail = textoFornecedor(aba, "EdtEmail", 60);
    EdtFormaPagamento = textoFornecedor(aba, "EdtFormaPagamento", 25);
    // The index is stored as it is in the record: 0 for CIF, 1 for FOB, and -1 when neither is
    // marked, which is how a new supplier starts.
    RgFrete = new GrupoOpcoes(QStringLiteral("Frete"), {QStringLiteral("CIF"), QStringLiteral("FOB")}, aba);
    RgFrete->setObjectName(QStringLiteral("RgFrete"));
    RgFrete->dispoeEmColunas(2);

    // From here come the fields that depend on the kind of person: CPF, identity, birth and
    // birthplace for a natural person, then CNPJ, company name and contact for a legal one.
    LblCpf = rotuloFornecedor(aba, QStringLiteral("CPF"), "LblCpf");
    MskCpf = textoFornecedor(aba, "MskCpf");
    MskCpf->setInputMask(QStringLiteral("999.999.999-99; "));
    LblIdentidade = rotuloFornecedor(aba, QStringLiteral("Nº da Identidade"), "LblIdentidade");
    EdtIdentidade = textoFornecedor(aba, "EdtIdentidade", 20);
    LblNascimento = rotuloFornecedor(aba, QStringLiteral("Nascimento"), "LblNascimento");
    MskNascimento = textoFornecedor(aba, "MskNascimento");
    // The 0 in the mask makes each digit optional, so the date may be left blank or half typed. An
    // empty field reads "//", which registroDosCampos can't parse and replaces with a fixed date.
    MskNascimento->setInputMask(QStringLiteral("00/00/0000; "));
    LblNaturalidade = rotuloFornecedor(aba, QStringLiteral("Naturalidade"), "LblNaturalidade");
    EdtNaturalidade = textoFornecedor(aba, "EdtNaturalidade", 20);
    LblCgc = rotuloFornecedor(aba, QStringLiteral("CNPJ"), "LblCgc");
    MskCgc = textoFornecedor(aba, "MskCgc");
    MskCgc->setInputMask(QStringLiteral("99.999.999/9999-99; "));
    LblRazao = rotuloFornecedor(aba, QStringLiteral("Razão Social"), "LblRazao");
    LblContato = rotuloFornecedor(aba, QStringLiteral("Contato"), "LblContato");
    EdtContato = textoFornecedor(aba, "EdtContato", 35);
    LblTelContato = rotuloFornecedor(aba, QStringLiteral("Telefone do Contato/"), "LblTelContato");
    EdtTelContato = textoFornecedor(aba, "EdtTelContato", 15);
    LblRamalContato = rotuloFornecedor(aba, QStringLiteral("Ramal"), "LblRamalContato");
    EdtRamalContato = textoFornecedor(aba, "EdtRamalContato", 4);
    ckbIndIEDest = controleFornecedor<QCheckBox>(aba, "ckbIndIEDest");
    ckbIndIEDest->setText(QStringLiteral("Não contribuinte"));
    LblInscricao = rotuloFornecedor(aba, QStringLiteral("I.E."), "LblInscricao");
    MskInscricao = textoFornecedor(aba, "MskInscricao", 20);
    MmCliente = controleFornecedor<QPlainTextEdit>(aba, "MmCliente");
    MmCliente->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab writes a tab character into the notes instead of leaving them, so the keyboard user
    // leaves this box by other means.
    MmCliente->setTabChangesFocus(false);
    MmCliente->setMaximumHeight(70);
    LblCadastro = rotuloFornecedor(aba, QStringLiteral("Cadastrado por: "), "LblCadastro");

    // The three amounts share one set of rules: they start at "0,00", are right-aligned like
    // figures, and get the same key filter and the same rule on leaving the field.
    for (QLineEdit* e : {edtComissao, edtDescontoPFisica, edtDescontoPJuridica}) {
        e->setText(QStringLiteral("0,00"));
        e->setAlignment(Qt::AlignRight);
        InstalaFiltroTecla(e, FiltroTecla::Valor);
        InstalaSaidaValor(e, RegraSaidaValor::Pessoal);
    }
    InstalaFiltroTecla(MskInscricao, FiltroTecla::Valor);
    for (QLineEdit* e : {EdtContato, EdtEmail, EdtEmail_Danfe, EdtEndereco, EdtHomePage, EdtComplemento, EdtBairro})
        InstalaFiltroTecla(e, FiltroTecla::BarraSilenciosa);
    for (QLineEdit* e : {EdtRazao, EdtNaturalidade, EdtNome}) InstalaFiltroTecla(e, FiltroTecla::BarraVertical);
    InstalaFiltroTecla(EdtNumero, FiltroTecla::SemBranco);
    // Both e-mail fields are lowered while typing; addresses loaded into them by setText are shown
    // as stored.
    minusculasAoDigitar(EdtEmail);
    minusculasAoDigitar(EdtEmail_Danfe);

    // The grid has six columns, 0 to 5, and each row is planned to fit them: in row 2 the address
    // takes 0 to 2, the number 3 and the complement 4 and 5. A new cell or a wider span must stay
    // within this, or the full-width rows below no longer match.
    auto* grade = new QGridLayout;
    m_gradeDados = grade;
    grade->setHorizontalSpacing(8);
    celulaFornecedor(grade, 0, 0, rotuloFornecedor(aba, QStringLiteral("Código")), {EdtCodigo});
    celulaFornecedor(grade, 0, 1, rotuloFornecedor(aba, QStringLiteral("Nome")), {EdtNome}, 3);
    grade->addWidget(RgPessoaD, 0, 4);
    auto* marcas = new QVBoxLayout;
    marcas->addWidget(CkbAtivosD);
    marcas->addWidget(CkbFabricante);
    grade->addLayout(marcas, 0, 5);
    celulaFornecedor(grade, 1, 0, rotuloFornecedor(aba, QStringLiteral("Fornecedor Desde")), {DtCadastro});
    celulaFornecedor(grade, 1, 1, rotuloFornecedor(aba, QStringLiteral("Comissão")), {edtComissao});
    celulaFornecedor(grade, 1, 2, rotuloFornecedor(aba, QStringLiteral("I.R.")), {EdtIR});
    celulaFornecedor(grade, 1, 3, rotuloFornecedor(aba, QStringLiteral("Ressuprimento")), {EdtTR});
    celulaFornecedor(grade, 1, 4, LblDescontoPFisica, {edtDescontoPFisica});
    celulaFornecedor(grade, 1, 5, LblDescontoPJuridica, {edtDescontoPJuridica});
    celulaFornecedor(grade, 2, 0, rotuloFornecedor(aba, QStringLiteral("Endereço")), {EdtEndereco}, 3);
    celulaFornecedor(grade, 2, 3, rotuloFornecedor(aba, QStringLiteral("Número")), {EdtNumero});
    celulaFornecedor(grade, 2, 4, rotuloFornecedor(aba, QStringLiteral("Complemento do Endereço")), {EdtComplemento},
                     2);
    celulaFornecedor(grade, 3, 0, rotuloFornecedor(aba, QStringLiteral("Cep")), {EdtCep, SpdBtnCEP});
    celulaFornecedor(grade, 3, 1, rotuloFornecedor(aba, QStringLiteral("Estado")), {CbxEstado});
    celulaFornecedor(grade, 3, 2, rotuloFornecedor(aba, QStringLiteral("Cidade")), {CbxCidade}, 2);
    celulaFornecedor(grade, 3, 4, rotuloFornecedor(aba, QStringLiteral("Bairro")), {EdtBairro}, 2);
    celulaFornecedor(grade, 4, 0, rotuloFornecedor(aba, QStringLiteral("Telefones")), {CbxTelefone});
    celulaFornecedor(grade, 4, 1, rotuloFornecedor(aba, QStringLiteral("Ramal")), {EdtRamal});
    celulaFornecedor(grade, 4, 2, rotuloFornecedor(aba, QStringLiteral("Tipo")), {EdtTipoTel, SBtnTelefone});
    celulaFornecedor(grade, 4, 3, rotuloFornecedor(aba, QStringLiteral("Home Page")), {EdtHomePage}, 3);
    celulaFornecedor(grade, 5, 0, rotuloFornecedor(aba, QStringLiteral("Email para envio do XML da NF-e")),
                     {EdtEmail_Danfe}, 2);
    celulaFornecedor(grade, 5, 2, rotuloFornecedor(aba, QStringLiteral("Email de Contato do Fornecedor")), {EdtEmail},
                     2);
    celulaFornecedor(grade, 5, 4, rotuloFornecedor(aba, QStringLiteral("Forma de Pagamento")), {EdtFormaPagamento});
    grade->addWidget(RgFrete, 5, 5);
    // the fields of a natural and of a legal person share their places
    celulaFornecedor(grade, 6, 0, LblCpf, {MskCpf});
    celulaFornecedor(grade, 6, 1, LblIdentidade, {EdtIdentidade});
    celulaFornecedor(grade, 6, 2, LblNascimento, {MskNascimento});
    celulaFornecedor(grade, 6, 3, LblNaturalidade, {EdtNaturalidade}, 2);
    // QGridLayout accepts several items in one cell and lays them on top of each other. CPF and
    // CNPJ both sit in column 0, and EdtRazao at columns 1 to 3 covers identity, birth and part of
    // the birthplace, so one of the two sets has to be hidden whenever the other is shown.
    celulaFornecedor(grade, 6, 0, LblCgc, {MskCgc});
    celulaFornecedor(grade, 6, 1, LblRazao, {EdtRazao}, 3);
    celulaFornecedor(grade, 6, 4, LblContato, {EdtContato}, 2);
    celulaFornecedor(grade, 7, 0, LblTelContato, {EdtTelContato});
    celulaFornecedor(grade, 7, 1, LblRamalContato, {EdtRamalContato});
    grade->addWidget(ckbIndIEDest, 7, 2, Qt::AlignBottom);
    grade->addWidget(rotuloFornecedor(aba, QStringLiteral("Observação")), 8, 0);
    grade->addWidget(MmCliente, 9, 0, 1, 6);
    grade->addWidget(LblCadastro, 10, 0, 1, 6);
    // Index 1 puts the grid right after the first item of the tab's layout. The tab must already
    // have a QVBoxLayout; with another kind, or none, the cast gives null and the grid is not
    // inserted.
    if (auto* dados = qobject_cast<QVBoxLayout*>(aba->layout())) dados->insertLayout(1, grade);
    // Called last, when m_gradeDados is set and filled. LblInscricao and MskInscricao were created
    // above but given no cell in this method.
    procuraPosicaoInscricaoEstadual(1);
}

// Adds the two rating tabs, one for suppliers of goods and one for service providers. They differ
// in their criteria, names and header label only, so a single lambda builds both from a table of
// rows.
void TFrmCdFornecedor::montaAvaliacoes()
{
    TBSheetAvaliacao = new QWidget;
    TBSheetAvaliacao->setObjectName(QStringLiteral("TBSheetAvaliacao"));
    TBSheetPrestadores = new QWidget;
    TBSheetPrestadores->setObjectName(QStringLiteral("TBSheetPrestadores"));
    PgCtrolMdCadastro->addTab(TBSheetAvaliacao, QStringLiteral("Avaliação Fornecedor"));
    PgCtrolMdCadastro->addTab(TBSheetPrestadores, QStringLiteral("Avaliação Prestadores"));

    // One row of the rating table. marca and nota are addresses of the window's member pointers,
    // because the controls don't exist yet: the lambda creates them and stores them through these
    // addresses.
    struct Quesito {
        QCheckBox** marca;
        const char* nomeMarca;
        QLineEdit** nota;
        const char* nomeNota;
        const char* criterio;
        const char* descricao;
        const char* faixa;
    };
    // cabecalho and total are references for the same reason as the pointers in Quesito. The class
    // buttons come by value, so they must be created before the call; otherwise the array would
    // hold the members' earlier pointers.
    const auto monta = [this](QWidget* aba, QLabel*& cabecalho, const char* nomeCabecalho,
                              std::initializer_list<Quesito> quesitos, QLineEdit*& total, const char* nomeTotal,
                              std::array<QRadioButton*, 4> classes) {
        auto* coluna = new QVBoxLayout(aba);
        cabecalho = rotuloFornecedor(aba, QStringLiteral("Fornecedor: "), nomeCabecalho);
        coluna->addWidget(cabecalho);
        auto* grade = new QGridLayout;
        int c = 0;
        for (const char* titulo : {"Quesitos", "Ocorrências", "Pontos", "Faixa"})
            grade->addWidget(rotuloFornecedor(aba, QString::fromUtf8(titulo)), 0, c++);
        // Row 0 holds the titles, so the criteria start at 1. After the loop linha is the first
        // free row and takes the total: row 6 with five criteria, row 4 with three.
        int linha = 1;
        // The check box serves as the caption of its criterion: it is created checked and
        // disabled. The window installs itself as event filter on each score field, so events of
        // these fields reach its eventFilter before the field handles them.
        for (const Quesito& q : quesitos) {
            *q.marca = controleFornecedor<QCheckBox>(aba, q.nomeMarca);
            (*q.marca)->setText(QString::fromUtf8(q.criterio));
            (*q.marca)->setChecked(true);
            (*q.marca)->setEnabled(false);
            *q.nota = textoFornecedor(aba, q.nomeNota);
            InstalaFiltroTecla(*q.nota, FiltroTecla::Valor);
            (*q.nota)->installEventFilter(this);
            grade->addWidget(*q.marca, linha, 0);
            grade->addWidget(rotuloFornecedor(aba, QString::fromUtf8(q.descricao)), linha, 1);
            grade->addWidget(*q.nota, linha, 2);
            // faixa is only shown as a caption here; changing its text does not change which
            // scores the field accepts.
            grade->addWidget(rotuloFornecedor(aba, QString::fromUtf8(q.faixa)), linha, 3);
            ++linha;
        }
        total = textoFornecedor(aba, nomeTotal);
        // The total is a result and not an input, so it is both read-only and disabled.
        total->setReadOnly(true);
        total->setEnabled(false);
        InstalaFiltroTecla(total, FiltroTecla::Valor);
        grade->addWidget(rotuloFornecedor(aba, QStringLiteral("Total")), linha, 1, Qt::AlignRight);
        grade->addWidget(total, linha, 2);
        coluna->addLayout(grade);
        for (QRadioButton* r : classes) coluna->addWidget(r);
        // The stretch takes up the remaining height, so the table and the classes stay together at
        // the top of the tab.
        coluna->addStretch(1);
    };

    // The three explanations are shared by both tabs as tooltips; the fourth class, Reprovado, has
    // none.
    const QString plena = QStringLiteral("A empresa atende satisfatoriamente aos requisitos da qualidade "
                                         "estabelecidos.");
    const QString restricao = QStringLiteral("A empresa atende parcialmente aos requisitos estabelecidos,\n"
                                             "não comprometendo significativamente a qualidade do produto.");
    const QString suspensa = QStringLiteral("A empresa apresenta várias pendências quanto aos requisitos de "
                                            "qualidade estabelecidos,\ncomprometendo significativamente a "
                                            "qualidade do produto.");
    QWidget* a = TBSheetAvaliacao;
    rbPlena = botaoClassificacao(a, "rbPlena", QStringLiteral("Qualificação Plena"), plena);
    rbRestricao = botaoClassificacao(a, "rbRestricao", QStringLiteral("Qualificação com Restrição"), restricao);
    rbSuspensa = botaoClassificacao(a, "rbSuspensa", QStringLiteral("Qualificação Suspensa"), suspensa);
    rbReprovado = botaoClassificacao(a, "rbReprovado", QStringLiteral("Reprovado"));
    // With the ranges shown, the five criteria add up to 5 + 10 + 15 + 20 + 25 = 75 points at
    // most.
    monta(a, LblAvaliacaoFornecedor, "LblAvaliacaoFornecedor",
          {{&ckAtendimento, "ckAtendimento", &edtAtendimento, "edtAtendimento", "Atendimento",
            "Resposta dos pedidos solicitados", "0 a 5"},
           {&ckComprometimento, "ckComprometimento", &edtcomprometimento, "edtcomprometimento", "Comprometimento",
            "Transmissão das especificações do produto", "0 a 10"},
           {&ckPontualidade, "ckPontualidade", &edtpontualidade, "edtpontualidade", "Pontualidade",
            "Entrega no prazo combinado", "0 a 15"},
           {&ckNaoConformidade, "ckNaoConformidade", &edtnaoconformidade, "edtnaoconformidade", "Não Conformidade",
            "Concordância entre pedido e a nota fiscal", "0 a 20"},
           {&ckQualidade, "ckQualidade", &edtqualidade, "edtqualidade", "Qualidade",
            "Integridade do produto ou da embalagem", "0 a 25"}},
          edtTotal, "edtTotal", {rbPlena, rbRestricao, rbSuspensa, rbReprovado});

    QWidget* p = TBSheetPrestadores;
    rbPlenaP = botaoClassificacao(p, "rbPlenaP", QStringLiteral("Qualificação Plena"), plena);
    rbRestricaoP = botaoClassificacao(p, "rbRestricaoP", QStringLiteral("Qualificação com Restrição"), restricao);
    rbSuspensaP = botaoClassificacao(p, "rbSuspensaP", QStringLiteral("Qualificação Suspensa"), suspensa);
    rbReprovadoP = botaoClassificacao(p, "rbReprovadoP", QStringLiteral("Reprovado"));
    // Providers are rated on three criteria, for at most 5 + 15 + 25 = 45 points, so a total here
    // can't be compared directly with one from the supplier tab.
    monta(p, LblAvaliacaoPrestador, "LblAvaliacaoPrestador",
          {{&ckAtendimentoP, "ckAtendimentoP", &Edit3, "Edit3", "Atendimento", "Resposta dos pedidos solicitados",
            "0 a 5"},
           {&ckPontualidadeP, "ckPontualidadeP", &Edit4, "Edit4", "Pontualidade", "Realização no prazo combinado",
            "0 a 15"},
           {&ckQualidadeP, "ckQualidadeP", &Edit5, "Edit5", "Qualidade", "Atendimento aos requisitos", "0 a 25"}},
          edtTotalPrestador, "edtTotalPrestador", {rbPlenaP, rbRestricaoP, rbSuspensaP, rbReprovadoP});
}

// Each lambda has the window as its context object, so Qt drops the connection when the window is
// destroyed. The choice of signal matters: some fire only on the user's action, others also when
// the program sets a value.
void TFrmCdFornecedor::ligaSinais()
{
    connect(RgPessoa, &GrupoOpcoes::itemIndexChanged, this, [this] { RgPessoaClick(); });
    connect(RgTipo, &GrupoOpcoes::itemIndexChanged, this, [this] { RgPessoaClick(); });
    connect(RGAtvInatv, &GrupoOpcoes::itemIndexChanged, this, [this] { AtualizaQryConsulta(); });

    connect(RgPessoaD, &GrupoOpcoes::itemIndexChanged, this, [this] { RgPessoaDClick(); });
    // activated is emitted when the user picks an item, not on setCurrentIndex. Filling the combos
    // from a record therefore doesn't run these handlers, and code that needs one after setting an
    // index has to call it, as verificaRegistro does for the city.
    connect(CbxEstado, &QComboBox::activated, this, [this] { CbxEstadoChange(); });
    connect(CbxCidade, &QComboBox::activated, this, [this] { CbxCidadeChange(); });
    connect(CbxTelefone, &QComboBox::activated, this, [this] { CbxTelefoneChange(); });
    connect(SpdBtnCEP, &QToolButton::clicked, this, [this] { SpdBtnCEPClick(); });
    connect(SBtnTelefone, &QToolButton::clicked, this, [this] { SBtnTelefoneClick(); });
    // Unlike the combos, textChanged also fires when the program changes the text, for example
    // when preparaNovo clears a filled registration.
    connect(MskInscricao, &QLineEdit::textChanged, this, [this] { MskInscricaoChange(); });
    // clicked follows the user's click only; setChecked from code does not run the handler.
    connect(ckbIndIEDest, &QCheckBox::clicked, this, [this] { ckbIndIEDestClick(); });
    // the exits and the memo's enter go through eventFilter
    for (QObject* o : std::initializer_list<QObject*>{EdtNome, MskInscricao, CbxCidade, MmCliente})
        o->installEventFilter(this);
}
