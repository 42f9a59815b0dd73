// The cash window's creation and its query tab: the operator lists, the query
// of the cash entries, the totals, the search boxes and the order.
#include "cash/FrmCaixa.h"

#include "cash/ConsultaCaixa.h"
#include "cash/GradeLancamentosCaixa.h"
#include "cash/TotaisCaixa.h"
#include "core/ArquivosEstacao.h"
#include "core/ConfiguracaoSnapshot.h"
#include "core/EstadoLogin.h"
#include "core/RelogioEstacao.h"
#include "core/RotinasTela.h"
#include "shell/BuscaObjetos.h"
#include "platform/Mensagens.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>

namespace {

// Prepares the cash window and keeps its query tab up to date. FormCreate sets dates, lists and
// rights with the signals blocked, then runs a single query; afterwards a change of date, operator
// or filter leads back to ConsultaLancamentos. That method zeroes the amounts and has the query of
// montaConsulta run, and depoisDaConsulta totals the rows and applies search and order to the
// grid. CmbConsulta and CmbCodigo are parallel lists, names and codes, that share their indexes,
// with this entry as an extra last name that has no code.
const QString kTodos = QStringLiteral("<Todos>");

// Gives an invalid time for anything but five characters: "08:30" is read, while "8:30" has four
// and is refused. horasValidas relies on this to tell a complete hour from a half-typed one.
QTime horaDoCampo(const QLineEdit* campo)
{
    const QString t = campo->text().trimmed();
    return t.size() == 5 ? QTime::fromString(t, QStringLiteral("hh:mm")) : QTime();
}

// A restricted user sees only his own entries: FormCreate fixes the operator and both dates for
// him.
bool usuarioRestrito() { return gAlteraCaixa == u"N"; }

}  // namespace

// Trimmed and put in upper case, as is the store's own number in FormCreate, so the two compare
// equal whatever the spacing or case.
QString TFrmCaixa::cnpjFiltroHora()
{
    return LeIni(QStringLiteral("CAIXA"), QStringLiteral("CnpjFiltroHora"), QString()).trimmed().toUpper();
}

// The order matters here: the dates must be set before preencheOperadores, which asks for the
// operators of that period, and the operator must be chosen before the query at the end.
void TFrmCaixa::FormCreate()
{
    TFrmMdCadastro::FormCreate();
    const QDate hoje = RelogioEstacao::agora().date();
    for (QDateEdit* d : {DtInicial, DtFinal, DtTransf, DtInicio, DtFim, DTData, DtData1}) {
        // Without the blocker each setDate could start a query while the other fields are still
        // unset.
        const QSignalBlocker semEvento(d);
        d->setDate(hoje);
    }
    for (QComboBox* c : {cbxTurno, cbxECF}) {
        const QSignalBlocker semEvento(c);
        c->setCurrentIndex(0);
    }

    // an empty setting is no installation's: an empty store tax number never matches it
    const QString cnpj = cnpjFiltroHora();
    m_porHora = !cnpj.isEmpty() && gDsCGC.texto().trimmed().toUpper() == cnpj;
    pnlFiltroHora->setHidden(!m_porHora);
    if (m_porHora) {
        const QSignalBlocker semEvento(DtInicial);
        // Filtering by hour starts from the day before, so that a period may run past midnight, as
        // from 22:00 yesterday to 06:00 today.
        DtInicial->setDate(hoje.addDays(-1));
    }
    {
        const QSignalBlocker semTroca(PgCtrolMdCadastro);
        // The blocked signal keeps the tab handler from querying before the operator lists are
        // filled; the buttons and the query follow at the end of this method.
        PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    }

    preencheOperadores(true);
    if (usuarioRestrito()) {
        // The position in the code list serves both boxes. With codes 3, 7 and 12, user 7 gets
        // index 1 in each. A user without entries in the period gets -1, and ConsultaLancamentos
        // then stops before querying.
        const int meu = CmbCodigo->findText(gCodigoUsuario.texto().trimmed());
        const QSignalBlocker a(CmbConsulta), b(CmbCodigo);
        CmbCodigo->setCurrentIndex(meu);
        CmbConsulta->setCurrentIndex(meu);
        for (QWidget* w : std::initializer_list<QWidget*>{CmbConsulta, DtInicial, DtFinal}) w->setEnabled(false);
    }

    GrbBanco->setHidden(!gControleBancario);
    if (gControleBancario) CbnmBanco->addItems(ConsultaCaixa::bancosComConta(conexao()));
    {
        const QSignalBlocker semEvento(CbnmBanco);
        // Qt selects the first item when an empty combo box is filled; -1 leaves no bank chosen.
        CbnmBanco->setCurrentIndex(-1);
    }

    estadoBotoes(TBSheetMdCadastroConsulta);
    ConsultaLancamentos();
}

void TFrmCaixa::preencheOperadores(bool criacao)
{
    const QList<ConsultaCaixa::Operador> operadores =
        ConsultaCaixa::operadoresDoPeriodo(conexao(), DtInicial->date(), DtFinal->date());
    QStringList nomes, codigos;
    for (const ConsultaCaixa::Operador& o : operadores) {
        nomes << o.nome;
        codigos << QString::number(o.codigo);
    }
    const QStringList usuarios = criacao ? ConsultaCaixa::usuariosAtivos(conexao()) : nomes;

    // Clearing and filling a combo box moves its index, so all four are blocked; otherwise their
    // handlers would run on half-built lists.
    const QSignalBlocker a(CmbConsulta), b(CmbCodigo), c(CbxCaixa), d(ComboBox1);
    CmbConsulta->clear();
    CmbConsulta->addItems(nomes);
    CmbConsulta->addItem(kTodos);
    CmbCodigo->clear();
    CmbCodigo->addItems(codigos);
    ComboBox1->clear();
    ComboBox1->addItems(nomes);
    ComboBox1->addItem(kTodos);
    ComboBox1->setCurrentIndex(-1);
    CbxCaixa->clear();
    CbxCaixa->addItems(usuarios);
    CbxCaixa->setCurrentIndex(-1);
    Edit2->clear();
    CmbConsulta->setCurrentIndex(CmbConsulta->count() - 1);
    CmbCodigo->setCurrentIndex(-1);
}

// The lists come before the query, because the operators depend on the period and the query reads
// the operator from them.
void TFrmCaixa::DtInicialChange()
{
    preencheOperadores(false);
    ConsultaLancamentos();
}

void TFrmCaixa::DtFinalChange()
{
    preencheOperadores(false);
    ConsultaLancamentos();
}

void TFrmCaixa::CmbConsultaChange()
{
    if (CmbConsulta->currentIndex() >= 0) {
        {
            const QSignalBlocker semEvento(CmbCodigo);
            CmbCodigo->setCurrentIndex(CmbConsulta->currentIndex() < CmbCodigo->count() ? CmbConsulta->currentIndex()
                                                                                         : -1);
        }
        ConsultaLancamentos();
    }
    if (CmbConsulta->currentText() != kTodos) {
        DestacaControle(CmbConsulta, false);
    } else {
        DestacaControle(CmbConsulta, true);
        const QSignalBlocker semEvento(CmbCodigo);
        CmbCodigo->setCurrentIndex(-1);
    }
}

// Index 0 stands for no filter, so DestacaControle gets false only when a real choice is made.
void TFrmCaixa::filtroAlterado(QComboBox* filtro, bool destaca)
{
    ConsultaLancamentos();
    if (destaca) DestacaControle(filtro, filtro->currentIndex() <= 0);
}

bool TFrmCaixa::horasValidas() const
{
    return horaDoCampo(MskEdtHora1).isValid() && horaDoCampo(MskEdtHora2).isValid();
}

ConsultaPaginada TFrmCaixa::montaConsulta() const
{
    ConsultaCaixa::Filtros f;
    if (CmbConsulta->currentText() != kTodos) f.operador = CmbCodigo->currentText();
    f.inicio = DtInicial->date();
    f.fim = DtFinal->date();
    f.porHora = m_porHora;
    f.horaInicial = horaDoCampo(MskEdtHora1);
    f.horaFinal = horaDoCampo(MskEdtHora2);
    if (cbxTipo->currentIndex() == 1) f.tipo = QStringLiteral("C");
    if (cbxTipo->currentIndex() == 2) f.tipo = QStringLiteral("D");
    if (cbxECF->currentIndex() > 0) f.caixaEcf = cbxECF->currentText();
    // The shift is the index itself, so the items must stay in shift order after the first one.
    if (cbxTurno->currentIndex() > 0) f.turno = cbxTurno->currentIndex();
    if (cbxFormaPag->currentIndex() > 0) f.formaPagamento = cbxFormaPag->currentText();
    if (cbxCategoria->currentIndex() > 0) f.categoria = cbxCategoria->currentText();
    return ConsultaCaixa::lancamentos(f);
}

// The common end of each filter change. The amounts are zeroed before the query, so a refused or
// failed one leaves no totals of the earlier list on screen.
void TFrmCaixa::ConsultaLancamentos()
{
    // a half-typed hour reads no period: the list stays as it was
    if (m_porHora && !horasValidas()) return;
    // ZeraValores does not block signals, and clearing the search boxes can emit them; the flag
    // marks that time as part of a query.
    m_consultando = true;
    ZeraValores();
    m_consultando = false;
    // a restricted user without entries of his own gets no query
    if (CmbConsulta->currentIndex() < 0 && usuarioRestrito()) return;
    // a failed query has shown its message and left the list empty
    if (!executaConsulta()) LblListados->setText(QStringLiteral("Listados --> 0"));
}

// Adds up the rows of ADOQryConsulta, the query's own model, and not those of the grid, so the
// totals cover the whole query even when a search is in force.
void TFrmCaixa::depoisDaConsulta()
{
    using namespace ConsultaCaixa;
    const QAbstractItemModel* linhas = ADOQryConsulta;
    const int n = linhas->rowCount();
    TotaisCaixa t;
    for (int l = 0; l < n; ++l)
        t.soma(linhas->index(l, Tipo).data().toString(), linhas->index(l, Caixa).data().toString(),
               linhas->index(l, Descricao).data().toString(), Moeda::deVariant(linhas->index(l, VlValor).data()));
    LblListados->setText(QStringLiteral("Listados --> %1").arg(n));
    // Hides the columns from Codigo onwards. They remain in the model, so code can still read them
    // by index.
    for (int c = Codigo; c < NumeroColunas; ++c) DBGrid1->setColumnHidden(c, true);

    const std::pair<QLineEdit*, Moeda> caixas[] = {
        {edtCredDinheiro, t.dinheiro},       {EdtChVista, t.chequeVista},         {EdtChPrazo, t.chequePrazo},
        {EdtCartao, t.cartao},               {EdtVPrazo, t.vendaPrazo},           {EdtDeposito, t.deposito},
        {EdtDupbanco, t.duplicataBanco},     {EdtTicket, t.ticket},               {Edit18, t.pagamentoDinheiro},
        {EdtSangDin, t.sangriaDinheiro},     {EdtPgtoCheque, t.pagamentoCheque},  {EdtSangChe, t.sangriaCheque},
        {EdtCompAPrazo, t.compraPrazo},      {EdtCompDep, t.depositoDebito},      {EdtDuplBancoDeb, t.duplicataDebito},
        {EdtCartaoDebito, t.cartaoDebito},   {Edit19, t.pagamentoCredito},        {EdtSaldo, t.saldoDinheiro()},
        {EdtSaldoCheque, t.saldoCheque()}};
    // The table pairs each box with its total; a new total needs its box here and in ZeraValores,
    // or the old amount stays when a query fails.
    for (const auto& [caixa, valor] : caixas) caixa->setText(valor.formata(2, true));
    lblTotalCredito->setText(t.creditos().formata(2, true));
    lblTotalDebito->setText(t.debitos().formata(2, true));

    if (CmbConsulta->currentText() == kTodos) DestacaControle(CmbConsulta, true);
    // The new rows are put under the current search and order again.
    FiltraBusca();
    GradeLancamentos->defineOrdem(cbxOrdem->currentIndex());
}

// Narrows the rows already read, without a new query. The four texts go by position, so their
// order must match what defineBusca expects, and the list returns to its first row afterwards.
void TFrmCaixa::FiltraBusca()
{
    GradeLancamentos->defineBusca({edtbuscaRecibo->text(), edtBuscaLancto->text(), edtBuscaDestinatario->text(),
                                   edtbuscaValor->text()});
    for (QLineEdit* b : {edtbuscaRecibo, edtBuscaLancto, edtBuscaDestinatario, edtbuscaValor})
        DestacaControle(b, b->text().isEmpty());
    lista()->primeiro();
}

void TFrmCaixa::cbxOrdemChange()
{
    GradeLancamentos->defineOrdem(cbxOrdem->currentIndex());
    DestacaControle(cbxOrdem, cbxOrdem->currentIndex() <= 0);
}

// Serves both the query and the closing tab: it also clears the received amounts and withdraws the
// permission to update the safe, so a new query ends a pending import.
void TFrmCaixa::ZeraValores()
{
    for (QLineEdit* e : {edtCredDinheiro, EdtChVista, EdtChPrazo, EdtCartao, EdtVPrazo, EdtDeposito, EdtDupbanco,
                         EdtTicket, Edit18, Edit19, EdtPgtoCheque, EdtSangDin, EdtSangChe, EdtCompAPrazo, EdtCompDep,
                         EdtDuplBancoDeb, EdtCartaoDebito, EdtSaldo, EdtSaldoCheque, Edit3, Edit1, Edit4, Edit5, Edit6,
                         Edit7, Edit8, Edit9, Edit10, Edit11, Edit12, Edit13, Edit14, Edit16, Edit17})
        e->setText(QStringLiteral("0,00"));
    for (QLabel* l : {LblLRD, LblLRC, LblLED, LblLEC}) l->setText(QStringLiteral("0,00"));
    for (QLineEdit* b : {edtbuscaRecibo, edtBuscaLancto, edtBuscaDestinatario}) b->clear();
    // zeros are no import: they must never replace the day's balances in the safe
    m_importacaoDeTodos = false;
    Button2->setEnabled(false);
}

void TFrmCaixa::BtnFornecedorClick()
{
    const auto pessoa = TBuscaObjeto::BuscaPessoa({tpCliente, tpFornecedor}, QString(), true, QString(), -1);
    // A search closed without a choice leaves the box as it was.
    if (pessoa) edtBuscaDestinatario->setText(pessoa->nome);
}

void TFrmCaixa::ProcuraLanamentos1Click()
{
    QInputDialog caixa(this);
    caixa.setWindowTitle(QStringLiteral("Pesquisar número de lançamento"));
    caixa.setLabelText(QStringLiteral("Entre com o número do lançamento para pesquisa!"));
    caixa.setInputMode(QInputDialog::TextInput);
    int resposta;
    {
        // Held only while the dialog runs; the inner block ends it before the search below.
        const SuspendeEnter enterNaCaixa;
        resposta = Dialogos::executa(&caixa);
    }
    const QString numero = caixa.textValue();
    if (resposta != QDialog::Accepted || numero.isEmpty()) return;
    // The search goes through the grid's model, so that l is a row in the order shown. The text
    // must match exactly: "0012" does not find 12. When nothing matches, the current row stays.
    for (int l = 0; l < GradeLancamentos->rowCount(); ++l)
        if (GradeLancamentos->index(l, ConsultaCaixa::Lancamento).data().toString() == numero) {
            lista()->moveLinha(l);
            return;
        }
}
