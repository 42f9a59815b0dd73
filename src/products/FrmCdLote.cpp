/*
 * Shows, edits and stores the lots of a single product. The constructor copies the product's code,
 * name and maker into m_produto, and the searches, saves and deletions below are all keyed by that
 * code. PesquisarLotes fills the list and CarregarDadosLote copies its current row to the data
 * tab, while Status decides which of the fields may be edited. Writing goes through emTransacao,
 * so a save or a deletion takes effect whole or not at all, and the screen moves on from a save
 * only after it succeeded.
 */
#include "products/FrmCdLote.h"

#include "core/CamposValor.h"
#include "core/ConfiguracaoSnapshot.h"
#include "core/FuncoesTexto.h"
#include "core/RelogioEstacao.h"
#include "platform/Datas.h"
#include "platform/Erros.h"
#include "platform/FiltroMensagens.h"
#include "platform/Mensagens.h"
#include "products/FrmCdProduto.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

namespace {

// These texts are both what the filter combo offers and what montaConsulta compares its current
// text with, so a change here keeps the two in step.
const QString kFiltroLoteTodos = QStringLiteral("Todos");
const QString kFiltroLoteNumero = QStringLiteral("Lote");
const QString kFiltroLoteProduto = QStringLiteral("Produto");
// Column names as the query returns them, not captions: a renamed column in the query would vanish
// from the grid.
const QStringList kColunasGradeLote = {QStringLiteral("Lote"), QStringLiteral("Quantidade"),
                                       QStringLiteral("Fabricacao"), QStringLiteral("Validade")};

// The editor belongs to pai through Qt's parent link, so nothing here deletes it.
QDateEdit* dataDoLote(QWidget* pai, const char* nome)
{
    auto* d = new QDateEdit(pai);
    d->setObjectName(QString::fromLatin1(nome));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

}  // namespace

TFrmcdLote::TFrmcdLote(TFrmCdProduto* produto, QWidget* pai) : TFrmCadSimples(QString(), pai)
{
    setObjectName(QStringLiteral("FrmcdLote"));
    setWindowTitle(QStringLiteral("Cadastro de Lotes"));
    m_config.itensFiltro = {kFiltroLoteTodos, kFiltroLoteNumero, kFiltroLoteProduto};
    m_config.textoAtivacao = QStringLiteral(" ");
    m_config.colunaMoeda = QStringLiteral("Quantidade");
    for (QPushButton* b : {BtnMdPrimeiro, BtnMdUltimo, BtnMdImprimir}) b->hide();
    ADOQryConsulta->defineLeituraInteira(true);
    // Runs after the query because the columns come with its result. Hiding a column affects the
    // grid alone: cdProduto, dsReferencia and nrQtdLote stay hidden, yet valorAtual goes on
    // reading them for the labels and the data tab.
    lista()->depoisDaConsulta = [this] {
        for (int c = 0; c < ADOQryConsulta->columnCount(); ++c)
            DBGrid1->setColumnHidden(c, !kColunasGradeLote.contains(ADOQryConsulta->nomeColuna(c)));
    };
    montaCampos();

    // Without a window passed in, the open product window is used; with neither, the code stays 0
    // and the texts stay empty.
    if (!produto) produto = FrmCdProduto();
    if (produto) {
        // An empty or non-numeric code becomes 0, which mostraProduto shows as a blank field.
        m_produto.codigo = produto->EdtCodProd->text().trimmed().toInt();
        m_produto.nome = produto->EdtDescricao->text();
        m_produto.cdFabricante = produto->EdtCdFabricante->text().trimmed();
        m_produto.fabricante = produto->CbxFabricante->currentText();
    }
    // Comes last because it sets dates on, and disables, widgets that montaCampos has just made.
    // Called from a constructor, it runs this class's version even for an object of a derived
    // class.
    FormCreate();
}

// Creates the product labels of the list tab and the fields of the data tab, then connects the
// handlers. Nothing is filled in here: FormCreate, preparaNovo and CarregarDadosLote do that.
void TFrmcdLote::montaCampos()
{
    Label7 = new QLabel(QStringLiteral("Código:"), TBSheetMdCadastroConsulta);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label9 = new QLabel(QStringLiteral("Referência:"), TBSheetMdCadastroConsulta);
    Label9->setObjectName(QStringLiteral("Label9"));
    Label11 = new QLabel(QStringLiteral("Descrição:"), TBSheetMdCadastroConsulta);
    Label11->setObjectName(QStringLiteral("Label11"));
    auto* produto = new QHBoxLayout;
    for (QLabel* l : {Label7, Label9, Label11}) produto->addWidget(l);
    produto->addStretch(1);
    if (auto* listaTab = qobject_cast<QVBoxLayout*>(TBSheetMdCadastroConsulta->layout()))
        listaTab->insertLayout(1, produto);

    EdtLote = campo("EdtLote", QStringLiteral("Número do lote"));
    EdtLote->setMaxLength(20);
    EdtLote->setProperty("obrigatorio", true);
    EdtDescricao = campo("EdtDescricao", QStringLiteral("Descrição ou observação para esse lote"));
    EdtDescricao->setMaxLength(50);
    dtValidade = dataDoLote(TBSheetMdCadastroDados, "dtValidade");
    dtFabricacao = dataDoLote(TBSheetMdCadastroDados, "dtFabricacao");
    EdtQtd = campo("EdtQtd", QStringLiteral("Quantidade de produtos do lote"));
    EdtcdProduto = campo("EdtcdProduto");
    EdtProduto = campo("EdtProduto");
    // LiberarCamposLote leaves the product and maker fields out, so they stay locked in every
    // status; their texts are set from m_produto or from the list's row.
    for (QLineEdit* e : {EdtcdProduto, EdtProduto}) e->setReadOnly(true);
    EdtcdFabricante = campo("EdtcdFabricante");
    EdtFabricante = campo("EdtFabricante");
    for (QLineEdit* e : {EdtcdFabricante, EdtFabricante}) e->setEnabled(false);

    auto* grade = new QGridLayout;
    // Puts the caption in the given row and its field in the row below, so callers advance two
    // rows at a time: a caption at row 2 has its field at row 3, and the next caption goes to row
    // 4.
    const auto poe = [&](const char* nome, const QString& texto, QWidget* w, int linha, int coluna, int largura = 1) {
        grade->addWidget(rotulo(nome, texto), linha, coluna, 1, largura);
        grade->addWidget(w, linha + 1, coluna, 1, largura);
    };
    poe("LblLote", QStringLiteral("Lote"), EdtLote, 0, 0);
    poe("LblDescricao", QStringLiteral("Descrição/Obs"), EdtDescricao, 0, 1, 3);
    poe("LblValidade", QStringLiteral("Data validade"), dtValidade, 2, 0);
    poe("LblFabricacao", QStringLiteral("Data fabricação"), dtFabricacao, 2, 1);
    poe("LblQtd", QStringLiteral("Quantidade"), EdtQtd, 2, 2);
    poe("LblcdProduto", QStringLiteral("Cod. Produto"), EdtcdProduto, 4, 0);
    poe("LblProduto", QStringLiteral("Produto"), EdtProduto, 4, 1, 3);
    poe("LblcdFabricante", QStringLiteral("Codigo"), EdtcdFabricante, 6, 0);
    poe("LblFabricante", QStringLiteral("Fabricante"), EdtFabricante, 6, 1, 3);
    // Column 3 takes the spare width. The description, product and maker name fields reach it,
    // since they start at column 1 and span three columns; the dates and the quantity do not grow.
    grade->setColumnStretch(3, 1);
    colocaCampos(grade);

    connect(EdtLote, &QLineEdit::returnPressed, this, [this] { EdtLoteKeyPress(); });
    aoSair(EdtLote, [this] { EdtLoteExit(); });
    aoSair(EdtQtd, [this] { EdtQtdExit(); });
}

// The base version runs first. Both dates then start at the station's today rather than at the
// default date of a new QDateEdit, and the fields end locked until a lot is added or altered.
void TFrmcdLote::FormCreate()
{
    TFrmCadSimples::FormCreate();
    const QDate hoje = RelogioEstacao::agora().date();
    dtValidade->setDate(hoje);
    dtFabricacao->setDate(hoje);
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    voltaAoPadrao();
    BloquearCamposLote();
}

// Any filter text other than the lot's or the product's, an empty combo included, lists all the
// lots of the product.
ConsultaPaginada TFrmcdLote::montaConsulta() const
{
    const QString f = CmbConsulta->currentText();
    const auto filtro = f == kFiltroLoteNumero    ? TDAOLote::Filtro::Lote
                        : f == kFiltroLoteProduto ? TDAOLote::Filtro::Produto
                                                  : TDAOLote::Filtro::Todos;
    return TDAOLote::consulta(m_produto.codigo, filtro, EdtConsulta->text(), Conexoes::motor(conexao()));
}

// The labels are read from the list's current row, not from m_produto, so the query has to run
// before them.
void TFrmcdLote::PesquisarLotes()
{
    executaConsulta();
    Label7->setText(valorAtual(QStringLiteral("cdProduto")).toString());
    Label9->setText(valorAtual(QStringLiteral("dsReferencia")).toString());
    Label11->setText(valorAtual(QStringLiteral("nmProduto")).toString());
}

void TFrmcdLote::mostraProduto()
{
    EdtcdProduto->setText(m_produto.codigo ? QString::number(m_produto.codigo) : QString());
    EdtProduto->setText(m_produto.nome);
}

// With no current row the text fields are emptied. The empty lot number matters: loteEscolhido
// takes it to mean that there is nothing to alter or delete.
void TFrmcdLote::CarregarDadosLote()
{
    mostraProduto();
    if (linhaAtual() < 0) {
        for (QLineEdit* e : {EdtLote, EdtDescricao, EdtQtd, EdtcdFabricante, EdtFabricante}) e->clear();
        return;
    }
    EdtLote->setText(valorAtual(QStringLiteral("Lote")).toString());
    EdtDescricao->setText(valorAtual(QStringLiteral("dsLote")).toString());
    // the exact total, not the list's two places: an alteration keeps it
    EdtQtd->setText(FormataValor(gCasasQtd, Moeda::deVariant(valorAtual(QStringLiteral("nrQtdLote")))));
    for (auto [coluna, seletor] : {std::pair{QStringLiteral("Fabricacao"), dtFabricacao},
                                   std::pair{QStringLiteral("Validade"), dtValidade}}) {
        const QDate d = Datas::deTexto(valorAtual(coluna).toString());
        if (d.isValid()) seletor->setDate(d);
    }
    EdtcdFabricante->setText(valorAtual(QStringLiteral("cdFabricante")).toString());
    EdtFabricante->setText(valorAtual(QStringLiteral("nmFabricante")).toString());
}

void TFrmcdLote::BloquearCamposLote()
{
    for (QWidget* w : std::initializer_list<QWidget*>{EdtLote, EdtDescricao, dtValidade, dtFabricacao, EdtQtd})
        w->setEnabled(false);
}

// The lot number is open for a new lot only, because together with the product's code it
// identifies the lot in ExisteLote and in the deletion.
void TFrmcdLote::LiberarCamposLote()
{
    for (QWidget* w : std::initializer_list<QWidget*>{EdtDescricao, dtValidade, dtFabricacao, EdtQtd})
        w->setEnabled(true);
    const bool novo = Status.contem(Tstatus::Novo);
    EdtLote->setEnabled(novo);
    // Read-only rather than disabled, and more than a matter of looks: BtnMdSalvarClick asks
    // isReadOnly to decide whether an alteration sends the quantity.
    EdtQtd->setReadOnly(gCampo_46.texto() != u"S");
    if (novo) EdtLote->setFocus();
    else EdtDescricao->setFocus();
}

// Clearing comes first, or it would wipe the values set below. Status must already hold Novo,
// otherwise LiberarCamposLote would keep the lot number locked.
void TFrmcdLote::preparaNovo()
{
    LimpaCampos(TBSheetMdCadastroDados);
    LiberarCamposLote();
    const QDate hoje = RelogioEstacao::agora().date();
    dtValidade->setDate(hoje);
    dtFabricacao->setDate(hoje);
    mostraProduto();
    EdtcdFabricante->setText(m_produto.cdFabricante);
    EdtFabricante->setText(m_produto.fabricante);
    // A new lot's quantity is read at saving even where the field is read-only, so it needs a
    // number from the start.
    EdtQtd->setText(QStringLiteral("0"));
}

// Judges by the number on the data tab, not by the list's selection.
bool TFrmcdLote::loteEscolhido()
{
    if (!EdtLote->text().trimmed().isEmpty()) return true;
    SuspendeEnter semEnter;
    Mensagem::atencao(QStringLiteral("Selecione um lote na lista"), this);
    return false;
}

void TFrmcdLote::preparaAlteracao()
{
    if (!loteEscolhido()) {
        // no lot to alter: nothing is left waiting for a save
        voltaAoPadrao();
        return;
    }
    LiberarCamposLote();
}

// The success message waits for emTransacao to return true, while a failure is reported by its
// handler. Either way the list is read again and the data tab refilled from it, so the screen
// shows what the database now holds.
void TFrmcdLote::excluiRegistro()
{
    if (!loteEscolhido()) return;
    const QString lote = EdtLote->text().trimmed();
    const bool excluido = emTransacao([&] { TDAOLote::exclui(conexao(), m_produto.codigo, lote); },
                                      [this](const Erro&) {
                                          SuspendeEnter semEnter;
                                          Mensagem::erro(QStringLiteral("Você não pode excluir este lote!"), this);
                                      });
    if (excluido) {
        SuspendeEnter semEnter;
        Mensagem::informacao(QStringLiteral("Lote excluido com sucesso!"), this);
    }
    PesquisarLotes();
    CarregarDadosLote();
}

Moeda TFrmcdLote::QuantidadeDocumentosLote(int cdProduto, const QString& nrLote) const
{
    return TDAOLote::quantidadeDocumentos(conexao(), cdProduto, nrLote);
}

bool TFrmcdLote::ExisteLote(int cdProduto, const QString& nrLote) const
{
    return TDAOLote::existe(conexao(), cdProduto, nrLote);
}

// The error handler is empty on purpose: the false returned is the report, and BtnMdSalvarClick
// turns it into its own message.
bool TFrmcdLote::SalvarLote(const TDAOLote::Lote& lote)
{
    return emTransacao([&] { TDAOLote::grava(conexao(), lote, gCasasQtd); }, [](const Erro&) {});
}

void TFrmcdLote::BtnMdSalvarClick()
{
    TFrmMdCadastro::BtnMdSalvarClick();
    // The save trims the number itself instead of relying on the field having lost the focus. It
    // does so before the required-field check, so a number made of blanks counts as empty.
    EdtLoteExit();
    if (!CamposObrigatoriosPreenchidos(TBSheetMdCadastroDados)) return;
    TDAOLote::Lote lote;
    lote.cdProduto = m_produto.codigo;
    lote.nrLote = EdtLote->text();
    lote.dsLote = EdtDescricao->text();
    lote.fabricacao = dtFabricacao->date();
    lote.validade = dtValidade->date();
    bool ok = false;
    const int fabricante = EdtcdFabricante->text().trimmed().toInt(&ok);
    // A maker's code that is empty or not a whole number is not passed on, and the lot keeps the
    // default of its structure.
    if (ok) lote.cdFabricante = fabricante;
    // Where the quantity cannot be typed, an alteration leaves the lot's
    // quantity as the documents and the adjustment row make it now: the
    // total shown may be older than a sale another workstation just made.
    if (Status.contem(Tstatus::Novo) || !EdtQtd->isReadOnly()) {
        Moeda quantidade;
        if (!Moeda::tentaTexto(EdtQtd->text(), &quantidade)) {
            SuspendeEnter semEnter;
            MostraValorInvalido(EdtQtd);
            return;
        }
        lote.quantidade = quantidade;
    }
    SuspendeEnter semEnter;
    if (!SalvarLote(lote)) {
        // rolled back whole; what was typed stays on screen for another try
        Mensagem::atencao(QStringLiteral("Não foi possível salvar o lote!"), this);
        return;
    }
    Mensagem::informacao(QStringLiteral("Lote salvo com sucesso!"), this);
    // Reached after a successful save only; each earlier return leaves Status and the typed values
    // as they are.
    fimDoSalvar();
}

// Enter in the number field warns early that the lot exists. An alteration is passed over, since
// its number is that of a stored lot.
void TFrmcdLote::EdtLoteKeyPress()
{
    if (!Status.contem(Tstatus::Novo)) return;
    const QString lote = EdtLote->text().trimmed();
    if (lote.isEmpty()) return;
    try {
        if (!ExisteLote(m_produto.codigo, lote)) return;
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
        return;
    }
    // the Enter's Tab would take the focus away from the number to correct
    FiltroMensagens::descartaTabPendente();
    {
        SuspendeEnter semEnter;
        Mensagem::informacao(QStringLiteral("O lote ja existe!"), this);
    }
    EdtLote->setFocus();
}

void TFrmcdLote::EdtLoteExit() { EdtLote->setText(EdtLote->text().trimmed()); }

// Refuses an empty or unreadable quantity and rewrites a valid one with gCasasQtd places.
void TFrmcdLote::EdtQtdExit()
{
    const QString texto = EdtQtd->text().trimmed();
    Moeda quantidade;
    if (texto.isEmpty()) {
        {
            SuspendeEnter semEnter;
            Mensagem::atencao(QStringLiteral("Informe a Quantidade do Lote"), this);
        }
        QPointer<QLineEdit> volta(EdtQtd);
        // The focus is still on its way to the next widget when this handler runs, so it is
        // brought back on the next turn of the event loop. The QPointer covers the field being
        // destroyed in between.
        QTimer::singleShot(0, EdtQtd, [volta] {
            if (volta) volta->setFocus(Qt::OtherFocusReason);
        });
        return;
    }
    if (!Moeda::tentaTexto(texto, &quantidade)) {
        SuspendeEnter semEnter;
        MostraValorInvalido(EdtQtd);
        return;
    }
    EdtQtd->setText(FormataValor(gCasasQtd, quantidade));
}
