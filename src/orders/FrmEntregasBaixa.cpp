// The delivery window's settlement panel: the order's lines, the amounts
// paid by kind, and the settlement that turns the delivered order into a sale.
#include "orders/FrmEntregas.h"

#include "core/CamposValor.h"
#include "core/DataModulo.h"
#include "core/EstadoLogin.h"
#include "core/FuncoesTexto.h"
#include "core/RelogioServidor.h"
#include "core/RotinasTela.h"
#include "orders/BaixaEntrega.h"
#include "orders/FrmEntregasCampos.h"
#include "platform/Consulta.h"
#include "platform/Datas.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <optional>

namespace {

// SgDados's columns.
enum ColunaBaixa { kCodigoBaixa, kDescricaoBaixa, kQtdBaixa, kUnitarioBaixa, kTotalBaixa, kIteLctoBaixa, kMarcaBaixa };
// Written to the mark column by SgDadosDblClick. The row itself stays: AtualizaTotal leaves it out
// of the sum, and BaixaPedido still passes it on, flagged as cancelled.
const QString kLinhaDescartada = QStringLiteral("C");

// These texts are later parsed back into amounts for the checks and the settlement, so the two
// decimals shown are also the precision used there.
QString valorBaixa(const Moeda& v) { return v.arredondado(2).formata(2, false); }

// A quantity as the grid shows it: no trailing zeros, a decimal comma.
QString quantidadeBaixa(double q) { return QString::number(q, 'g', 15).replace(u'.', u','); }

// A cell never written has no item and reads as empty text. The code uses this to recognise the
// empty row after the last line and a line without a mark.
QString celulaBaixa(const QTableWidget* g, int linha, int coluna)
{
    const QTableWidgetItem* i = g->item(linha, coluna);
    return i ? i->text() : QString();
}

// setItem hands the new item to the table, which deletes the one it replaces. dado, when given, is
// kept beside the text so that a value can be read back without parsing what is shown.
void escreveBaixa(QTableWidget* g, int linha, int coluna, const QString& texto, const QVariant& dado = {})
{
    auto* i = new QTableWidgetItem(texto);
    if (dado.isValid()) i->setData(Qt::UserRole, dado);
    g->setItem(linha, coluna, i);
}

// The amount of an edit; nothing when its text does not read as a number.
std::optional<Moeda> lidoBaixa(const QLineEdit* e)
{
    Moeda v;
    if (!Moeda::tentaTexto(e->text(), &v)) return std::nullopt;
    return v;
}

// Starts at 0,00, so a kind of payment the user does not touch counts as zero in the sum.
QLineEdit* valorEditavel(QWidget* pai, const char* nome)
{
    auto* e = CamposEntregas::nomeado(new QLineEdit(QStringLiteral("0,00"), pai), nome);
    e->setAlignment(Qt::AlignRight);
    InstalaFiltroTecla(e, FiltroTecla::Valor);
    InstalaSaidaValor(e, RegraSaidaValor::Cadastro);
    return e;
}

}  // namespace

// Besides building the controls it reads the card companies through the main connection, which
// must therefore be open when the window is created. The returned frame is the one mostraPainel
// later receives.
QWidget* TFrmEntregas::montaBaixa()
{
    using CamposEntregas::campo;
    using CamposEntregas::nomeado;
    PnlBaixaPedido = nomeado(new QFrame(this), "PnlBaixaPedido");
    auto* l = new QVBoxLayout(PnlBaixaPedido);

    auto* dados = new QGroupBox(QStringLiteral("Dados do Pedido"), PnlBaixaPedido);
    auto* ld = new QHBoxLayout(dados);
    LblNrOrcamento = nomeado(new QLabel(dados), "LblNrOrcamento");
    LblNmCliente = nomeado(new QLabel(dados), "LblNmCliente");
    for (QLabel* r : {LblNrOrcamento, LblNmCliente}) {
        // Keeps a customer name containing markup characters from being rendered as rich text.
        r->setTextFormat(Qt::PlainText);
        r->setStyleSheet(QStringLiteral("font-weight: bold;"));
    }
    ld->addWidget(new QLabel(QStringLiteral("Nº Pedido:"), dados));
    ld->addWidget(LblNrOrcamento);
    ld->addSpacing(24);
    ld->addWidget(new QLabel(QStringLiteral("Cliente:"), dados));
    ld->addWidget(LblNmCliente, 1);
    l->addWidget(dados);

    // The single row is the empty one that follows the last line; CarregaItens adds further rows
    // as it fills the grid.
    SgDados = nomeado(new QTableWidget(1, 7, PnlBaixaPedido), "SgDados");
    SgDados->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descrição do Item"),
                                        QStringLiteral("Qtd"), QStringLiteral("VL Unit"), QStringLiteral("Total"),
                                        QString(), QString()});
    // Out of sight but not unused: BaixaPedido reads the line's key from this column.
    SgDados->setColumnHidden(kIteLctoBaixa, true);
    SgDados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SgDados->setSelectionBehavior(QAbstractItemView::SelectRows);
    SgDados->setSelectionMode(QAbstractItemView::SingleSelection);
    SgDados->verticalHeader()->hide();
    SgDados->horizontalHeader()->setSectionResizeMode(kDescricaoBaixa, QHeaderView::Stretch);
    l->addWidget(SgDados, 1);

    auto* valores = new QGridLayout;
    EdtVlEntrega = nomeado(new QLineEdit(QStringLiteral("0,00"), PnlBaixaPedido), "EdtVlEntrega");
    EdtTotal = nomeado(new QLineEdit(QStringLiteral("0,00"), PnlBaixaPedido), "EdtTotal");
    for (QLineEdit* e : {EdtVlEntrega, EdtTotal}) {
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
    }
    EdtDinheiro = valorEditavel(PnlBaixaPedido, "EdtDinheiro");
    EdtCartao = valorEditavel(PnlBaixaPedido, "EdtCartao");
    EdtChequeV = valorEditavel(PnlBaixaPedido, "EdtChequeV");
    EdtPrazo = valorEditavel(PnlBaixaPedido, "EdtPrazo");
    // Seven characters leave room for at most 9999,99 when two decimals are typed.
    EdtPrazo->setMaxLength(7);
    CbxCartao = nomeado(new QComboBox(PnlBaixaPedido), "CbxCartao");
    CbxCartao->setToolTip(QStringLiteral("Nome do credor ou devedor"));
    CbxCartao->setMinimumContentsLength(24);
    cbxTpCartao = nomeado(new QComboBox(PnlBaixaPedido), "cbxTpCartao");
    // The order is part of the data: BaixaPedido sends the position plus one, so the first entry
    // goes out as 1 and the last as 4. Inserting or moving an entry changes the code of those
    // after it.
    cbxTpCartao->addItems({QStringLiteral("Crédito Vencimento"), QStringLiteral("Débito"),
                           QStringLiteral("Parcelado Loja"), QStringLiteral("Parcelado ADM")});
    cbxTpCartao->setCurrentIndex(-1);
    DtVencimento = nomeado(new QDateEdit(PnlBaixaPedido), "DtVencimento");
    DtVencimento->setCalendarPopup(true);
    DtVencimento->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    valores->addWidget(campo(PnlBaixaPedido, QStringLiteral("Taxa Entrega"), EdtVlEntrega), 0, 0);
    valores->addWidget(campo(PnlBaixaPedido, QStringLiteral("Total"), EdtTotal), 0, 1);
    valores->addWidget(campo(PnlBaixaPedido, QStringLiteral("A vista"), EdtDinheiro), 0, 2);
    valores->addWidget(campo(PnlBaixaPedido, QStringLiteral("Cheque"), EdtChequeV), 0, 3);
    valores->addWidget(campo(PnlBaixaPedido, QStringLiteral("À Prazo"), EdtPrazo), 0, 4);
    valores->addWidget(campo(PnlBaixaPedido, QStringLiteral("Vencimento"), DtVencimento), 0, 5);
    valores->addWidget(campo(PnlBaixaPedido, QStringLiteral("Cartão"), EdtCartao), 1, 2);
    valores->addWidget(campo(PnlBaixaPedido, QStringLiteral("Cartão"), CbxCartao), 1, 3, 1, 2);
    valores->addWidget(campo(PnlBaixaPedido, QStringLiteral("Tipo pgto Catão"), cbxTpCartao), 1, 5);
    l->addLayout(valores);

    btnConfirma = nomeado(new QPushButton(QStringLiteral("Con&firmar"), PnlBaixaPedido), "btnConfirma");
    btnConfirma->setToolTip(QStringLiteral("Efetua o pagamento e baixa este pedido"));
    BtnCancelar = nomeado(new QPushButton(QStringLiteral("&Cancelar"), PnlBaixaPedido), "BtnCancelar");
    BtnCancelar->setToolTip(QStringLiteral("Cancela baixa de pedido e volta para a tela anterior"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnConfirma);
    botoes->addWidget(BtnCancelar);
    l->addLayout(botoes);

    Consulta cartoes(DModulo->Conexao);
    TDaoEntregas::ConsultaCartoes(cartoes);
    // The entries carry name and code separated by a bar, and BaixaPedido splits the chosen text
    // at that bar to get the code back.
    PreencheListaCampos(cartoes, CbxCartao, 2);
    CbxCartao->setCurrentIndex(-1);
    // Thirty days from the date DataServidor gives: 10 March leads to 9 April. It is set while the
    // panel is built, and abreBaixa does not set it again for each order.
    DtVencimento->setDate(Datas::deTexto(DataServidor()).addDays(30));

    connect(SgDados, &QTableWidget::cellDoubleClicked, this, &TFrmEntregas::SgDadosDblClick);
    connect(btnConfirma, &QPushButton::clicked, this, &TFrmEntregas::btnConfirmaClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmEntregas::BtnCancelarClick);
    return PnlBaixaPedido;
}

// Loads the whole order before the panel is shown, so a failed read gives a message and leaves the
// list in view.
void TFrmEntregas::abreBaixa(int nrOrcamento, const QString& nmCliente)
{
    try {
        const TPedidoBaixaEntrega p = TDaoEntregas::PedidoBaixa(nrOrcamento);
        // Has to precede CarregaItens, which takes the order number from this member and not from
        // an argument.
        m_nrBaixa = nrOrcamento;
        m_cdClienteBaixa = p.cdCliente;
        LblNrOrcamento->setText(QString::number(nrOrcamento));
        LblNmCliente->setText(nmCliente);
        // CarregaItens does not write the mark column, so a mark left from an earlier order would
        // drop a line of this one.
        LimpaGrid(SgDados);
        CarregaItens(SgDados);
        EdtVlEntrega->setText(valorBaixa(p.vlTaxaEntrega));
        // The first total is the order's stored value, not a sum of the grid; AtualizaTotal
        // replaces it only after a double click on the lines.
        EdtTotal->setText(valorBaixa(p.vlValor));
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
        return;
    }
    mostraPainel(PnlBaixaPedido);
    EdtDinheiro->setFocus();
}

void TFrmEntregas::CarregaItens(QTableWidget* grade)
{
    int linha = 0;
    for (const TLinhaBaixaEntrega& i : TDaoEntregas::ItensBaixa(m_nrBaixa)) {
        // The unit price is rounded before it is multiplied, so the line total agrees with the
        // price shown: 2,504 times 3 gives 7,50, where multiplying first would give 7,51.
        const Moeda unitario = i.vlPreco.arredondado(2);
        escreveBaixa(grade, linha, kCodigoBaixa, QString::number(i.cdProduto));
        escreveBaixa(grade, linha, kDescricaoBaixa, i.nmProduto);
        // The cell shows 1.5 as 1,5 and keeps the number itself as item data, from which
        // BaixaPedido reads it.
        escreveBaixa(grade, linha, kQtdBaixa, quantidadeBaixa(i.nrQtd), i.nrQtd);
        escreveBaixa(grade, linha, kUnitarioBaixa, valorBaixa(unitario));
        escreveBaixa(grade, linha, kTotalBaixa, valorBaixa(unitario.vezesReal(i.nrQtd, 2)));
        escreveBaixa(grade, linha, kIteLctoBaixa, QString::number(i.cdIteLcto));
        // Keeps one empty row ahead: after row 0 is written, linha is 1 and the grid has 2 rows.
        // The next line needs that row, because setItem does nothing for a row outside the table.
        grade->setRowCount(++linha + 1);
    }
}

void TFrmEntregas::SgDadosDblClick()
{
    // Row 1 is the second line, so an empty description there, or no such row, means the order has
    // a single line.
    if (celulaBaixa(SgDados, 1, kDescricaoBaixa).isEmpty()) {
        Mensagem::atencao(QStringLiteral("Este pedido só tem um item. Cancele o pedido!"), this);
        return;
    }
    const int linha = SgDados->currentRow();
    // A double click on the empty last row asks nothing and only recalculates the total.
    if (linha >= 0 && !celulaBaixa(SgDados, linha, kDescricaoBaixa).isEmpty()) {
        if (!Mensagem::confirma(QStringLiteral("Deseja cancelar este item?"), this)) return;
        // The line is marked and not removed, so the settlement still receives it and the lines
        // below keep their numbers.
        escreveBaixa(SgDados, linha, kMarcaBaixa, kLinhaDescartada);
        SgDados->setCurrentCell(PrimeiraLinhaVaziaGrid(SgDados), kCodigoBaixa);
    }
    AtualizaTotal();
}

// Works from the texts in the grid. With a fee of 5,00, a kept line of 20,00 and a dropped one of
// 12,00 the total becomes 25,00. A total that does not read as a number adds nothing.
void TFrmEntregas::AtualizaTotal()
{
    Moeda total = lidoBaixa(EdtVlEntrega).value_or(Moeda());
    for (int l = 0; l < SgDados->rowCount(); ++l) {
        if (celulaBaixa(SgDados, l, kDescricaoBaixa).isEmpty()) continue;
        if (celulaBaixa(SgDados, l, kMarcaBaixa) == kLinhaDescartada) continue;
        Moeda linha;
        if (Moeda::tentaTexto(celulaBaixa(SgDados, l, kTotalBaixa), &linha)) total += linha;
    }
    EdtTotal->setText(valorBaixa(total));
}

// All checks come before the question and the transaction, so a refused settlement has written
// nothing and the typed amounts remain.
void TFrmEntregas::btnConfirmaClick()
{
    if (lidoBaixa(EdtCartao).value_or(Moeda()) > Moeda() && CbxCartao->currentIndex() < 0) {
        Mensagem::atencao(QStringLiteral("Para confirmar você deverá selecionar um cartão de crédito!"), this);
        CbxCartao->setFocus();
        return;
    }
    Moeda soma;
    // These three must each read as a number, and the first that does not takes the focus.
    // EdtPrazo is added further down, where unreadable text counts as zero, just as it does in
    // BaixaPedido.
    for (QLineEdit* e : {EdtDinheiro, EdtCartao, EdtChequeV}) {
        const std::optional<Moeda> v = lidoBaixa(e);
        if (!v) {
            Mensagem::erro(QStringLiteral("Valor inválido!"), this);
            e->setFocus();
            return;
        }
        soma += *v;
    }
    const std::optional<Moeda> total = lidoBaixa(EdtTotal);
    if (!total) {
        Mensagem::erro(QStringLiteral("Valor inválido!"), this);
        return;
    }
    soma += lidoBaixa(EdtPrazo).value_or(Moeda());
    if (celulaBaixa(SgDados, 0, kCodigoBaixa).isEmpty()) {
        Mensagem::atencao(QStringLiteral("Nenhum item na Lista do Pedido.") + u'\n'
                              + QStringLiteral("Cancele e efetue a confirmação novamente!"),
                          this);
        return;
    }
    // The amounts must match the total exactly, with no change worked out: for 50,00, cash of
    // 20,00 and card of 30,00 pass, while cash of 60,00 is refused.
    if (soma != *total) {
        Mensagem::atencao(QStringLiteral("A soma dos valores diverge com o valor total do pedido. Verifique!"), this);
        EdtDinheiro->setFocus();
        return;
    }
    if (!Mensagem::confirma(QStringLiteral("Deseja confirmar este pagamento?"), this, QMessageBox::No)) return;

    QString motivo;
    // The result of BaixaPedido is not used, so an order settled before and only delivered again
    // ends with the same message as a new sale. An exception takes the error path, which leaves
    // the panel open with its amounts and shows the reason.
    if (!gravaEmTransacao("btnConfirmaClick", [this] { BaixaPedido(); }, &motivo)) {
        Mensagem::erro(QStringLiteral("Erro ao baixar este Pedido!") + u'\n' + QStringLiteral("Motivo: ") + motivo,
                       this);
        return;
    }
    Mensagem::informacao(QStringLiteral("Baixa de Pedido efetuada com sucesso!"), this);
    mostraPainel(PnlGeral);
    // Done only after success, so the next order starts from zero. The card company, card type and
    // due date keep what was chosen.
    for (QLineEdit* e : {EdtVlEntrega, EdtTotal, EdtDinheiro, EdtCartao, EdtChequeV, EdtPrazo})
        e->setText(QStringLiteral("0,00"));
    AtualizaConsulta();
}

// Collects the panel's contents into one record and hands it to GravaBaixaEntrega. It opens no
// transaction and catches nothing, so it has to run through gravaEmTransacao. It parses the edits
// again and relies on btnConfirmaClick having compared their sum with the total.
bool TFrmEntregas::BaixaPedido()
{
    TDadosBaixaEntrega d;
    d.nrOrcamento = m_nrBaixa;
    d.cdCliente = m_cdClienteBaixa;
    d.cdUsuario = gCodigoUsuario.texto().toInt();
    d.total = lidoBaixa(EdtTotal).value_or(Moeda());
    d.taxaEntrega = lidoBaixa(EdtVlEntrega).value_or(Moeda());
    d.dinheiro = lidoBaixa(EdtDinheiro).value_or(Moeda());
    d.cartao = lidoBaixa(EdtCartao).value_or(Moeda());
    d.cheque = lidoBaixa(EdtChequeV).value_or(Moeda());
    d.prazo = lidoBaixa(EdtPrazo).value_or(Moeda());
    d.vencimento = DtVencimento->date();
    // An entry such as "X | 12" yields 12. Without a selection, or when the part after the bar is
    // not a number, cdConvenio keeps its default.
    if (CbxCartao->currentIndex() >= 0) {
        bool ok = false;
        const int cd = PegaCampo(CbxCartao->currentText(), QStringLiteral("|"), 2).toInt(&ok);
        if (ok) d.cdConvenio = cd;
    }
    if (cbxTpCartao->currentIndex() >= 0) d.cdTipoCartao = cbxTpCartao->currentIndex() + 1;
    for (int l = 0; l < SgDados->rowCount(); ++l) {
        if (celulaBaixa(SgDados, l, kCodigoBaixa).isEmpty()) continue;
        TDadosBaixaEntrega::Linha linha;
        linha.cdProduto = celulaBaixa(SgDados, l, kCodigoBaixa).toInt();
        linha.cdIteLcto = celulaBaixa(SgDados, l, kIteLctoBaixa).toInt();
        // The item is used without a null check, which holds because CarregaItens writes the
        // quantity of each row that has a product code.
        linha.nrQtd = SgDados->item(l, kQtdBaixa)->data(Qt::UserRole).toDouble();
        linha.vlUnitario = Moeda::deTexto(celulaBaixa(SgDados, l, kUnitarioBaixa));
        // Numbers follow the grid position and count dropped lines too: with the second of three
        // dropped, the lines go out as 1, 2 and 3, the second flagged as cancelled.
        linha.nrNumeroItem = l + 1;
        linha.cancelada = celulaBaixa(SgDados, l, kMarcaBaixa) == kLinhaDescartada;
        d.linhas.append(linha);
    }
    return GravaBaixaEntrega(DModulo->Conexao, d);
}

// Clears lines and marks, so dropped lines are forgotten. Nothing has been written by then, and
// abreBaixa loads the order afresh the next time.
void TFrmEntregas::BtnCancelarClick()
{
    mostraPainel(PnlGeral);
    LimpaGrid(SgDados);
}
