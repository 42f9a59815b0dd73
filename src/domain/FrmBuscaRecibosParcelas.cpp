/*
 * Shows the receipts in which an entry's instalment was paid and, for the receipt chosen, its
 * total and the other instalments paid with it. The constructor builds the widgets, fills the
 * read-only fields and runs consultaRecibos, which also selects the first receipt. A click on a
 * receipt goes to mostraRecibo; opening the instalments tab, directly or by double click, runs
 * consultaParcelas for the current one. Both lists treat a document ending in "/P" as a whole
 * group of items, through prefixoParcelado.
 */
#include "domain/FrmBuscaRecibosParcelas.h"

#include "core/DataModulo.h"
#include "platform/Consulta.h"
#include "platform/Datas.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The instalment's document "123/P" stands for the items "123/1", "123/2"
// ...: those whose text up to and including the first "/" is the
// document's without its "P". Empty when the document is not of that form.
QString prefixoParcelado(const QString& documento)
{
    // chopped(1) removes only the "P" and keeps the slash, which stops "123/" from matching
    // "1234/1". A second slash rules the document out: "12/3/P" leaves "12/3/" and gives an empty
    // prefix.
    if (!documento.endsWith(QStringLiteral("/P"))) return {};
    const QString prefixo = documento.chopped(1);
    return prefixo.count(QLatin1Char('/')) == 1 ? prefixo : QString();
}

// The grid is created without a parent and belongs to the tab once a layout takes it. The view
// does not own the model, which needs an owner of its own.
QTableView* gradeRecibos(const char* nome, QStandardItemModel* modelo)
{
    auto* g = new QTableView;
    g->setObjectName(QString::fromLatin1(nome));
    g->setModel(modelo);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    return g;
}

// Read-only instead of disabled, so the user can still select and copy the text.
QLineEdit* edicaoSomenteLeitura(const char* nome)
{
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    return e;
}

QString dinheiroDaColuna(const Consulta& q, const QString& coluna) { return q.moeda(coluna).formata(2, false); }

}  // namespace

// The entry is cut to ten characters for the queries, while its field shows the text as received.
// The due date is read from the first ten characters, so a time after them is ignored.
TformBuscaRecibosParcelas::TformBuscaRecibosParcelas(QWidget* AOwner, const QString& dsLancamento,
                                                     const QString& vlParcela, const QString& cdPessoa,
                                                     const QString& dsDocumento, const QString& dsStatus,
                                                     const QString& dtVencimento)
    : QWidget(AOwner), m_dsLancamento(dsLancamento.left(10)), m_cdPessoa(cdPessoa), m_dsDocumento(dsDocumento),
      m_dsStatus(dsStatus), m_vencimento(Datas::deTexto(dtVencimento.trimmed().left(10)))
{
    // Closing deletes the window, so it must be created with new and a pointer to it is not valid
    // after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    montaTela();
    edtLancamento->setText(dsLancamento);
    edtDocumento->setText(dsDocumento);
    edtAmortizacao->setText(vlParcela);
    // Last, because it fills the models and fields that montaTela creates and uses the members set
    // above.
    consultaRecibos();
}

void TformBuscaRecibosParcelas::montaTela()
{
    setObjectName(QStringLiteral("TformBuscaRecibosParcelas"));
    setWindowTitle(QStringLiteral("Lista de Recibos e Parcelas Relacionadas"));
    auto* raiz = new QVBoxLayout(this);
    auto* cabecalho = new QFormLayout;
    edtLancamento = edicaoSomenteLeitura("edtLancamento");
    edtDocumento = edicaoSomenteLeitura("edtDocumento");
    edtAmortizacao = edicaoSomenteLeitura("edtAmortizacao");
    cabecalho->addRow(QStringLiteral("Lançamento"), edtLancamento);
    cabecalho->addRow(QStringLiteral("Documento"), edtDocumento);
    cabecalho->addRow(QStringLiteral("Amortização da parcela"), edtAmortizacao);
    raiz->addLayout(cabecalho);

    // The receipt number must stay in column 0: mostraRecibo and reciboAtual read it back from
    // that cell's text.
    AdoQryConsulta = new QStandardItemModel(0, 3, this);
    AdoQryConsulta->setHorizontalHeaderLabels({QStringLiteral("Recibo"), QStringLiteral("Pagto"), QStringLiteral("Emissão")});
    ADOQryParcelas = new QStandardItemModel(0, 4, this);
    ADOQryParcelas->setHorizontalHeaderLabels({QStringLiteral("Lançamento"), QStringLiteral("Documento"),
                                              QStringLiteral("Pagto"), QStringLiteral("Emissão")});
    PgCtrolMdCadastro = new QTabWidget;
    PgCtrolMdCadastro->setObjectName(QStringLiteral("PgCtrolMdCadastro"));
    TbsRecibos = new QWidget;
    TbsRecibos->setObjectName(QStringLiteral("TbsRecibos"));
    DBGrid1 = gradeRecibos("DBGrid1", AdoQryConsulta);
    (new QVBoxLayout(TbsRecibos))->addWidget(DBGrid1);
    TbsImprimeDados = new QWidget;
    TbsImprimeDados->setObjectName(QStringLiteral("TbsImprimeDados"));
    TbsParcelas = new QWidget;
    TbsParcelas->setObjectName(QStringLiteral("TbsParcelas"));
    DBGrid2 = gradeRecibos("DBGrid2", ADOQryParcelas);
    auto* parcelas = new QVBoxLayout(TbsParcelas);
    parcelas->addWidget(new QLabel(QStringLiteral("Parcelas pagas com o recibo escolhido:")));
    parcelas->addWidget(DBGrid2);
    PgCtrolMdCadastro->addTab(TbsRecibos, QStringLiteral("Recibos"));
    PgCtrolMdCadastro->addTab(TbsImprimeDados, QStringLiteral("Imprime Dad&os"));
    // The index is the position in the order of addTab, so this tab has to remain the second one
    // added. Hiding it does not shift the others.
    PgCtrolMdCadastro->setTabVisible(1, false);
    PgCtrolMdCadastro->addTab(TbsParcelas, QStringLiteral("Lista de Parcelas"));
    raiz->addWidget(PgCtrolMdCadastro, 1);

    auto* recibo = new QFormLayout;
    edtNumeroRecibo = edicaoSomenteLeitura("edtNumeroRecibo");
    edtValorTotalRecibo = edicaoSomenteLeitura("edtValorTotalRecibo");
    recibo->addRow(QStringLiteral("Recibo"), edtNumeroRecibo);
    recibo->addRow(QStringLiteral("Valor total do recibo"), edtValorTotalRecibo);
    raiz->addLayout(recibo);

    connect(DBGrid1, &QTableView::clicked, this, &TformBuscaRecibosParcelas::DBGrid1CellClick);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TformBuscaRecibosParcelas::DBGrid1DblClick);
    // Connected once the tabs are in place, since adding the first one already emits
    // currentChanged.
    connect(PgCtrolMdCadastro, &QTabWidget::currentChanged, this, &TformBuscaRecibosParcelas::PgCtrolMdCadastroChange);
    resize(640, 480);
}

// Finds the receipts with an item of this entry and document. The receipt must belong to the
// person given or, if that code is registered in Cartao, to a person whose Lancto row for the same
// entry has the code as its cdConvenio and the given status. For "123/P" the items accepted are
// "123/P" itself and, with the same due date, those beginning with "123/", such as "123/1".
void TformBuscaRecibosParcelas::consultaRecibos()
{
    const QString prefixo = prefixoParcelado(m_dsDocumento);
    QString texto = QStringLiteral(
        "SELECT I.nrRecibo AS \"Recibo\", I.vlpagamento AS \"Pagto\", R.dtEmissao AS \"Emissão\" "
        "FROM IteRecibo I JOIN Recibo R ON R.idRecibo = I.nrRecibo "
        "WHERE I.dsLancamento = :LANCTO "
        "AND (R.cdPessoa = :PESSOA OR (EXISTS (SELECT 1 FROM Cartao C WHERE C.cdPessoa = :CARTAO) "
        "AND R.cdPessoa IN (SELECT L.cdPessoa FROM Lancto L WHERE L.dsLancamento = I.dsLancamento "
        "AND L.cdConvenio = :CONVENIO AND L.dsStatus = :STATUS))) "
        "AND (I.dsDocumento = :DOC");
    // Compares the first characters for equality instead of using LIKE, so a "%" or "_" in a
    // document has no special meaning. For "123/" the width is 4.
    if (!prefixo.isEmpty())
        texto += QStringLiteral(" OR (SUBSTR(I.dsDocumento, 1, :LARGURA) = :PREFIXO AND I.dtVencimento_Doc = :VENC)");
    texto += QStringLiteral(") ORDER BY I.nrRecibo");
    // The one code serves three parameters, as person, card and cdConvenio; text that is not a
    // number becomes 0.
    const int pessoa = m_cdPessoa.trimmed().toInt();
    Consulta q(DModulo->Conexao);
    q.sql(texto)
        .bind(QStringLiteral(":LANCTO"), m_dsLancamento)
        .bind(QStringLiteral(":PESSOA"), pessoa)
        .bind(QStringLiteral(":CARTAO"), pessoa)
        .bind(QStringLiteral(":CONVENIO"), pessoa)
        .bind(QStringLiteral(":STATUS"), m_dsStatus)
        .bind(QStringLiteral(":DOC"), m_dsDocumento.left(15));
    // These parameters exist in the text only when the prefix clause was added, so both tests must
    // stay the same.
    if (!prefixo.isEmpty())
        q.bind(QStringLiteral(":LARGURA"), int(prefixo.size()))
            .bind(QStringLiteral(":PREFIXO"), prefixo)
            .bind(QStringLiteral(":VENC"), m_vencimento);
    q.exec();
    AdoQryConsulta->removeRows(0, AdoQryConsulta->rowCount());
    while (q.next())
        AdoQryConsulta->appendRow({new QStandardItem(q.texto(QStringLiteral("Recibo"))),
                                   new QStandardItem(dinheiroDaColuna(q, QStringLiteral("Pagto"))),
                                   new QStandardItem(Datas::texto(q.data(QStringLiteral("Emissão"))))});
    // selectRow emits no clicked signal, so the first receipt's details are asked for directly.
    // With no receipts the two fields stay empty.
    if (AdoQryConsulta->rowCount() > 0) {
        DBGrid1->selectRow(0);
        mostraRecibo(0);
    }
}

// Falls back to the first row when none is current, and gives 0 when the list is empty.
int TformBuscaRecibosParcelas::reciboAtual() const
{
    const int linha = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : 0;
    if (linha >= AdoQryConsulta->rowCount()) return 0;
    return AdoQryConsulta->item(linha, 0)->text().toInt();
}

void TformBuscaRecibosParcelas::mostraRecibo(int linha)
{
    try {
        const int recibo = AdoQryConsulta->item(linha, 0)->text().toInt();
        Consulta q(DModulo->Conexao);
        q.sql(QStringLiteral("SELECT vlValor FROM Recibo WHERE idRecibo = :RECIBO"))
            .bind(QStringLiteral(":RECIBO"), recibo)
            .exec();
        // Set only after the query has run, so an Erro leaves both fields showing the previous
        // receipt. If the receipt has no row, its number appears with an empty total.
        edtNumeroRecibo->setText(QString::number(recibo));
        edtValorTotalRecibo->setText(q.next() ? dinheiroDaColuna(q, QStringLiteral("vlValor")) : QString());
    } catch (const Erro&) {
        Mensagem::mostra(QStringLiteral("Atenção"), QStringLiteral("Recibo não encontrado"), Mensagem::Icone::Aviso,
                         QMessageBox::Ok, QMessageBox::NoButton, this);
    }
}

// Lists what else the current receipt paid. The window's own document is left out and, for
// "123/P", so is each item beginning with "123/": "123/2" is dropped, while "124/1" and "1234/1"
// stay.
void TformBuscaRecibosParcelas::consultaParcelas()
{
    const QString prefixo = prefixoParcelado(m_dsDocumento);
    QString texto = QStringLiteral(
        "SELECT I.dsLancamento AS \"Lançamento\", I.dsDocumento AS \"Documento\", I.vlpagamento AS \"Pagto\", "
        "R.dtEmissao AS \"Emissão\" FROM IteRecibo I JOIN Recibo R ON R.idRecibo = I.nrRecibo "
        "WHERE R.idRecibo = :RECIBO AND I.dsDocumento <> :DOC");
    if (!prefixo.isEmpty()) texto += QStringLiteral(" AND SUBSTR(I.dsDocumento, 1, :LARGURA) <> :PREFIXO");
    texto += QStringLiteral(" ORDER BY I.dsLancamento, I.dsDocumento");
    Consulta q(DModulo->Conexao);
    q.sql(texto)
        .bind(QStringLiteral(":RECIBO"), reciboAtual())
        .bind(QStringLiteral(":DOC"), m_dsDocumento.left(50));
    // Follows the same condition as the clause above, so that no parameter is bound that the text
    // does not have.
    if (!prefixo.isEmpty())
        q.bind(QStringLiteral(":LARGURA"), int(prefixo.size())).bind(QStringLiteral(":PREFIXO"), prefixo);
    q.exec();
    // Emptied only after the query has run, so one that raises an Erro leaves the earlier list in
    // place.
    ADOQryParcelas->removeRows(0, ADOQryParcelas->rowCount());
    while (q.next())
        ADOQryParcelas->appendRow({new QStandardItem(q.texto(QStringLiteral("Lançamento"))),
                                   new QStandardItem(q.texto(QStringLiteral("Documento"))),
                                   new QStandardItem(dinheiroDaColuna(q, QStringLiteral("Pagto"))),
                                   new QStandardItem(Datas::texto(q.data(QStringLiteral("Emissão"))))});
}

void TformBuscaRecibosParcelas::DBGrid1CellClick()
{
    if (DBGrid1->currentIndex().isValid()) mostraRecibo(DBGrid1->currentIndex().row());
}

// The first click of the pair has already made the row current, and that is the row reciboAtual
// reads for the instalments.
void TformBuscaRecibosParcelas::DBGrid1DblClick()
{
    // switching to the tab reads the instalments
    if (PgCtrolMdCadastro->currentWidget() == TbsParcelas) consultaParcelas();
    else PgCtrolMdCadastro->setCurrentWidget(TbsParcelas);
}

// Queries again each time the tab is opened, so the list follows whichever receipt was chosen in
// the meantime.
void TformBuscaRecibosParcelas::PgCtrolMdCadastroChange()
{
    if (PgCtrolMdCadastro->currentWidget() == TbsParcelas) consultaParcelas();
}
