/*
 * Lists, adds, changes and deletes the neighbourhoods, each with its state, city, region and
 * delivery fee. The constructor builds and wires the fields and ends in FormCreate, which runs the
 * first query and fills the choice lists. The combos for city and region show names, while the
 * hidden edits EdtCdMunicipio and EdtCdRegiao hold the matching codes, and the save reads those
 * codes, not the names. A change of state reloads the cities and a change of city or region looks
 * its code up again. Code that fills the combos blocks their signals, so it must set the hidden
 * codes itself.
 */
#include "orders/CdBairros.h"

#include "core/CamposValor.h"
#include "core/ConfiguracaoSnapshot.h"
#include "core/FuncoesTexto.h"
#include "orders/NegBairro.h"
#include "platform/Erros.h"
#include "platform/ListaConsulta.h"
#include "platform/Mensagens.h"
#include "platform/Moeda.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kFiltroBairro = QStringLiteral("Bairro");

QComboBox* listaBairro(QWidget* pai, const char* nome, bool digitavel)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(digitavel);
    // a name typed and not found stays typed; it never becomes a choice
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

// Replaces the list and leaves nothing chosen. The combo's signals are blocked, so its change
// handler does not run here; a caller whose hidden code depends on this combo has to call the
// handler or set the code afterwards.
void preencheItens(QComboBox* combo, const QList<ItemCodigoNome>& itens)
{
    const QSignalBlocker bloqueio(combo);
    combo->clear();
    for (const ItemCodigoNome& i : itens) combo->addItem(i.nome, i.codigo);
    // Qt selects the first item added to an empty combo, so the selection has to be taken back
    // once the list is filled.
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
}

// The code of the item whose name the combo shows, empty when the text is
// none of its items.
QString codigoEscolhido(const QComboBox* combo)
{
    // MatchFixedString compares the whole text without regard to case, so "centro" finds "CENTRO"
    // but "cent" finds nothing. If two items share a name, the first one's code is returned.
    const int i = combo->findText(combo->currentText(), Qt::MatchFixedString);
    return i < 0 ? QString() : combo->itemData(i).toString();
}

}  // namespace

// FormCreate has to stay the last call: it fills combos created here, and its query runs the
// depoisDaConsulta hook, which writes to LblListados. Being called from this constructor, it is
// this class's version that runs.
TFrmCdBairro::TFrmCdBairro(QWidget* pai) : TFrmCadPedido(QStringLiteral("801"), pai)
{
    setObjectName(QStringLiteral("FrmCdBairro"));
    setWindowTitle(QStringLiteral("Cadastro de Bairros"));
    m_config.itensFiltro = {kFiltroBairro};
    m_config.colunaMoeda = QStringLiteral("VLTAXA");
    BtnMdImprimir->setVisible(false);

    auto* listados = new QLabel(QStringLiteral("Listados ->"), TBSheetMdCadastroConsulta);
    LblListados = new QLabel(TBSheetMdCadastroConsulta);
    LblListados->setObjectName(QStringLiteral("LblListados"));
    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(listados);
    rodape->addWidget(LblListados);
    // The cast gives null when the inherited tab is not laid out as a vertical box; the row count
    // is then left out of the layout.
    if (auto* coluna = qobject_cast<QVBoxLayout*>(TBSheetMdCadastroConsulta->layout())) coluna->addLayout(rodape);

    QWidget* dados = TBSheetMdCadastroDados;
    LblCdBairro = rotulo("LblCdBairro", QStringLiteral("Código"));
    EdtCdBairro = campo("EdtCdBairro");
    EdtCdBairro->setMaximumWidth(80);
    LblDescricao = rotulo("LblDescricao", QStringLiteral("Descrição do Bairro"));
    EdtDescricao = campo("EdtDescricao");
    EdtDescricao->setMaxLength(40);
    MaiusculasAoDigitar(EdtDescricao);
    LblVLTaxa = rotulo("LblVLTaxa", QStringLiteral("Taxa de Entrega (R$)"));
    EdtVLTaxa = campo("EdtVLTaxa");
    EdtVLTaxa->setText(QStringLiteral("0,00"));
    EdtVLTaxa->setMaximumWidth(120);
    InstalaFiltroTecla(EdtVLTaxa, FiltroTecla::Valor);
    InstalaSaidaValor(EdtVLTaxa, RegraSaidaValor::Cadastro);
    LblEstado = rotulo("LblEstado", QStringLiteral("Estado"));
    // The state can only be picked from the list, while city and region also accept typing. That
    // is why their codes can become empty while a name is half typed.
    CbxEstado = listaBairro(dados, "CbxEstado", false);
    LblCidade = rotulo("LblCidade", QStringLiteral("Cidade"));
    CbxCidade = listaBairro(dados, "CbxCidade", true);
    EdtCdMunicipio = campo("EdtCdMunicipio");
    EdtCdMunicipio->setVisible(false);
    LblRegiao = rotulo("LblRegiao", QStringLiteral("Região / Rota"));
    CbxRegiao = listaBairro(dados, "CbxRegiao", true);
    CbxRegiao->setEnabled(false);
    EdtCdRegiao = campo("EdtCdRegiao");
    EdtCdRegiao->setVisible(false);

    auto* grade = new QGridLayout;
    grade->addWidget(LblCdBairro, 0, 0);
    grade->addWidget(EdtCdBairro, 1, 0);
    grade->addWidget(LblEstado, 2, 0);
    grade->addWidget(CbxEstado, 3, 0);
    grade->addWidget(LblCidade, 2, 1);
    grade->addWidget(CbxCidade, 3, 1);
    grade->addWidget(LblDescricao, 4, 0, 1, 2);
    grade->addWidget(EdtDescricao, 5, 0, 1, 2);
    grade->addWidget(LblVLTaxa, 6, 0);
    grade->addWidget(EdtVLTaxa, 7, 0);
    grade->addWidget(LblRegiao, 6, 1);
    grade->addWidget(CbxRegiao, 7, 1);
    grade->setColumnStretch(1, 1);
    colocaCampos(grade);
    QWidget::setTabOrder(CbxEstado, CbxCidade);
    QWidget::setTabOrder(CbxCidade, EdtDescricao);
    QWidget::setTabOrder(EdtDescricao, EdtVLTaxa);
    QWidget::setTabOrder(EdtVLTaxa, CbxRegiao);

    ADOQryConsulta->defineTitulo(QStringLiteral("dsUF"), QStringLiteral("Estado"));
    ADOQryConsulta->defineTitulo(QStringLiteral("dsMunicipio"), QStringLiteral("Cidade"));
    ADOQryConsulta->defineTitulo(QStringLiteral("DSBAIRRO"), QStringLiteral("Bairro"));
    ADOQryConsulta->defineTitulo(QStringLiteral("VLTAXA"), QStringLiteral("Taxa de Entrega"));
    lista()->depoisDaConsulta = [this] {
        // These columns are hidden, not dropped from the query: AtualizaCampos, salvaRegistro and
        // excluiRegistro read codes and the region's name from the current row.
        for (const char* oculta : {"CDBAIRRO", "CDMUNICIPIO", "CDREGIAO", "DSREGIAO"}) {
            const int c = ADOQryConsulta->indiceColuna(QString::fromLatin1(oculta));
            if (c >= 0) DBGrid1->setColumnHidden(c, true);
        }
        LblListados->setText(QString::number(ADOQryConsulta->totalLinhas()));
    };

    connect(CbxEstado, &QComboBox::currentIndexChanged, this, [this] { CbxEstadoChange(); });
    // City and region follow the text and not the index, because typing in an editable combo
    // changes the text without choosing an item. The code is thus looked up at each keystroke and
    // is empty until a full name matches.
    connect(CbxCidade, &QComboBox::currentTextChanged, this, [this] { CbxCidadeChange(); });
    connect(CbxRegiao, &QComboBox::currentTextChanged, this, [this] { CbxRegiaoChange(); });
    aoSair(CbxCidade, [this] { CbxCidadeExit(); });
    FormCreate();
}

void TFrmCdBairro::FormCreate()
{
    TFrmCadPedido::FormCreate();
    // With no filter chosen the combo's text is empty, which montaConsulta takes as no filter, so
    // the opening list is the unfiltered one.
    CmbConsulta->setCurrentIndex(-1);
    {
        const QSignalBlocker bloqueio(EdtConsulta);
        EdtConsulta->setText(QStringLiteral("%"));
    }
    AtualizaQryConsulta();
    DesativaCampos();
    voltaAoPadrao();
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    {
        // Without the block, the first state added would become current and CbxEstadoChange would
        // load its cities for nothing. The real choice is made by escolheLocalDaLoja below.
        const QSignalBlocker bloqueio(CbxEstado);
        CbxEstado->clear();
        CbxEstado->addItems(TNegBairro::estados());
        CbxEstado->setCurrentIndex(-1);
    }
    CarregaRegioes();
    escolheLocalDaLoja();
}

void TFrmCdBairro::showEvent(QShowEvent* evento)
{
    TFrmCadPedido::showEvent(evento);
    EdtConsulta->setFocus();
}

void TFrmCdBairro::escolheLocalDaLoja()
{
    {
        // CbxEstadoChange must not run here, since it would put its own default city in place of
        // the store's.
        const QSignalBlocker bloqueio(CbxEstado);
        CbxEstado->setCurrentIndex(CbxEstado->findText(gDsUf.texto()));
    }
    preencheItens(CbxCidade, CbxEstado->currentIndex() < 0 ? QList<ItemCodigoNome>{}
                                                           : TNegBairro::municipios(CbxEstado->currentText()));
    CbxCidade->setCurrentIndex(CbxCidade->findData(gCodigoMunicipio.trimmed()));
    // Called by hand because a city that is not found leaves the index at -1, where it already
    // was, and Qt then sends no change signal.
    CbxCidadeChange();
}

void TFrmCdBairro::CarregaRegioes() { preencheItens(CbxRegiao, TNegBairro::regioes()); }

ConsultaPaginada TFrmCdBairro::montaConsulta() const
{
    const auto filtro = CmbConsulta->currentText() == kFiltroBairro ? TDaoBairro::Filtro::Bairro
                                                                    : TDaoBairro::Filtro::Todos;
    return TNegBairro::consulta(filtro, EdtConsulta->text(), Conexoes::motor(conexao()));
}

void TFrmCdBairro::CbxEstadoChange()
{
    // The old cities go even when no state is chosen: the list is then simply emptied.
    preencheItens(CbxCidade, CbxEstado->currentIndex() < 0 ? QList<ItemCodigoNome>{}
                                                           : TNegBairro::municipios(CbxEstado->currentText()));
    // the state's third city, as the users have always found it
    CbxCidade->setCurrentIndex(CbxCidade->count() > 2 ? 2 : -1);
    // With two cities or fewer nothing is chosen and no signal comes, so this call is what removes
    // the previous state's city code. With five cities, index 2 is chosen and the call only
    // repeats the lookup.
    CbxCidadeChange();
}

void TFrmCdBairro::CbxCidadeChange() { EdtCdMunicipio->setText(codigoEscolhido(CbxCidade)); }

void TFrmCdBairro::CbxCidadeExit()
{
    CbxCidadeChange();
    // Rewriting the text fires currentTextChanged and so a new lookup; as that ignores case, a
    // change of capitals alone keeps the code.
    CbxCidade->setEditText(FormataNomeProprio(CbxCidade->currentText()));
}

void TFrmCdBairro::CbxRegiaoChange() { EdtCdRegiao->setText(codigoEscolhido(CbxRegiao)); }

void TFrmCdBairro::EdtVLTaxaExit() { SaiCampoValor(EdtVLTaxa, RegraSaidaValor::Cadastro); }

// Copies the list's current row into the fields. Without a current row it returns at once and the
// fields keep what they show.
void TFrmCdBairro::AtualizaCampos()
{
    if (linhaAtual() < 0) return;
    EdtCdBairro->setText(valorAtual(QStringLiteral("CDBAIRRO")).toString());
    EdtDescricao->setText(valorAtual(QStringLiteral("DSBAIRRO")).toString());
    EdtVLTaxa->setText(Moeda::deVariant(valorAtual(QStringLiteral("VLTAXA"))).arredondado(2).formata(2, false));
    {
        // the state's text alone: its city list stays as it is
        const QSignalBlocker estado(CbxEstado);
        CbxEstado->setCurrentIndex(CbxEstado->findText(valorAtual(QStringLiteral("dsUF")).toString()));
        const QSignalBlocker cidade(CbxCidade);
        CbxCidade->setEditText(valorAtual(QStringLiteral("dsMunicipio")).toString());
        const QSignalBlocker regiao(CbxRegiao);
        CbxRegiao->setEditText(valorAtual(QStringLiteral("DSREGIAO")).toString());
    }
    // The codes come from the row and not from a lookup by name: the city list may still hold
    // another state's cities, where this row's city would not be found.
    EdtCdMunicipio->setText(valorAtual(QStringLiteral("CDMUNICIPIO")).toString());
    EdtCdRegiao->setText(valorAtual(QStringLiteral("CDREGIAO")).toString());
}

void TFrmCdBairro::AtivaCampos()
{
    for (QLineEdit* e : {EdtCdBairro, EdtDescricao, EdtVLTaxa}) e->setReadOnly(false);
    for (QComboBox* c : {CbxEstado, CbxCidade, CbxRegiao}) c->setEnabled(true);
}

void TFrmCdBairro::DesativaCampos()
{
    for (QLineEdit* e : {EdtCdBairro, EdtDescricao, EdtVLTaxa}) e->setReadOnly(true);
    // A combo has no read-only mode, so it is disabled, while the edits stay readable and can
    // still be copied from.
    for (QComboBox* c : {CbxEstado, CbxCidade, CbxRegiao}) c->setEnabled(false);
}

// State, city and the city's code are left as they were, so several neighbourhoods of one city can
// be entered in a row; only region, name and fee start afresh.
void TFrmCdBairro::preparaNovo()
{
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroDados);
    AtivaCampos();
    EdtCdBairro->clear();
    EdtDescricao->clear();
    {
        const QSignalBlocker regiao(CbxRegiao);
        CbxRegiao->setCurrentIndex(-1);
        CbxRegiao->setEditText(QString());
    }
    EdtCdRegiao->clear();
    EdtVLTaxa->setText(QStringLiteral("0,00"));
    // With 41 as the highest code this shows 42. The number is for display: salvaRegistro does not
    // pass it on when inserting.
    EdtCdBairro->setText(QString::number(TNegBairro::maiorCodigo() + 1));
    CbxCidade->setFocus();
}

void TFrmCdBairro::preparaAlteracao()
{
    AtivaCampos();
    EdtDescricao->setFocus();
}

void TFrmCdBairro::BtnMdCancelarClick()
{
    // the fields keep what they show
    TFrmMdCadastro::BtnMdCancelarClick();
    DesativaCampos();
}

void TFrmCdBairro::BtnMdSalvarClick()
{
    TFrmCadPedido::BtnMdSalvarClick();
    // Both checks return before anything is written and put the focus on the field to fill. Spaces
    // alone count as empty.
    if (EdtDescricao->text().trimmed().isEmpty()) {
        Mensagem::atencao(QStringLiteral("Digite a descrição do bairro!"), this);
        EdtDescricao->setFocus();
        return;
    }
    if (CbxRegiao->currentText().trimmed().isEmpty()) {
        Mensagem::atencao(QStringLiteral("Selecione a região deste bairro!"), this);
        CbxRegiao->setFocus();
        return;
    }
    const bool novo = Status.contem(Tstatus::Novo);
    if (salvaComMensagem(novo ? QStringLiteral("Inclusão OK") : QStringLiteral("Alteração OK"))) BtnMdNovo->setFocus();
}

void TFrmCdBairro::salvaRegistro()
{
    TBairro b;
    b.dsBairro = EdtDescricao->text();
    // A fee that cannot be read as money ends the save with an exception before any statement
    // runs.
    if (!Moeda::tentaTexto(EdtVLTaxa->text().trimmed(), &b.vlTaxa))
        throw Erro(QStringLiteral("A taxa de entrega não é um número: \"%1\".").arg(EdtVLTaxa->text()));
    // An empty code converts to 0, which is the value city and region get when the name shown
    // matches no item.
    b.cdMunicipio = EdtCdMunicipio->text().trimmed().toInt();
    b.cdRegiao = EdtCdRegiao->text().trimmed().toInt();
    if (Status.contem(Tstatus::Novo)) {
        TNegBairro::insere(conexao(), b);
        return;
    }
    // the list's current row, whatever the code field shows
    if (linhaAtual() < 0) throw Erro(QStringLiteral("Nenhum bairro escolhido para alterar."));
    b.cdBairro = valorAtual(QStringLiteral("CDBAIRRO")).toInt();
    TNegBairro::altera(conexao(), b);
}

void TFrmCdBairro::falhaAoSalvar(const Erro&)
{
    Mensagem::erro(Status.contem(Tstatus::Novo) ? QStringLiteral("Erro ao cadastrar o bairro")
                                                : QStringLiteral("Erro ao alterar o bairro"),
                   this);
}

void TFrmCdBairro::excluiRegistro()
{
    if (linhaAtual() < 0) return;
    // No is the default button, so pressing Enter by habit deletes nothing.
    if (!Mensagem::confirma(QStringLiteral("Confirma a exclusão deste Bairro?"), this, QMessageBox::No)) return;
    const int cdBairro = valorAtual(QStringLiteral("CDBAIRRO")).toInt();
    const bool excluiu = emTransacao([&] { TNegBairro::exclui(conexao(), cdBairro); },
                                     [this](const Erro&) { Mensagem::erro(QStringLiteral("Erro ao excluir o bairro!"), this); });
    if (!excluiu) return;
    Mensagem::informacao(QStringLiteral("Bairro excluído com sucesso!"), this);
    // The list is queried again first, because AtualizaCampos fills the fields from whatever row
    // is current after it.
    AtualizaQryConsulta();
    AtualizaCampos();
}
