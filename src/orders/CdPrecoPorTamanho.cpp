/*
 * Keeps the price of each pizza in its different sizes. The list tab shows the products with the
 * current one's prices beneath; the data tab edits a fixed set of slots, each pairing a size code
 * with a price. AtualizaCampos loads the slots and notes the sizes it loaded in
 * m_tamanhosCarregados; when a change is saved, salvaRegistro deletes exactly those sizes and
 * inserts the filled slots again. That list must therefore match what was loaded, and LimparTela
 * empties it together with the fields. For a new entry the product code is looked up both when its
 * field is left and again on saving.
 */
#include "orders/CdPrecoPorTamanho.h"

#include "core/FuncoesTexto.h"
#include "core/RegistroErros.h"
#include "core/RotinasTela.h"
#include "orders/DaoIteTamanhoPizza.h"
#include "orders/DaoTamanhoPizza.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"
#include "platform/Moeda.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// These labels are both the items of the filter combo and the texts montaConsulta compares with,
// so the two uses must keep sharing one constant.
const QString kPrecoTodos = QStringLiteral("Todos");
const QString kPrecoCodigo = QStringLiteral("Código");
const QString kPrecoDescricao = QStringLiteral("Descrição");
const QString kOpcaoPrecos = QStringLiteral("7");
const QString kPrecoZero = QStringLiteral("0,00");

// Builds a grid for display only, selected by whole rows. A view does not own its model, so the
// caller gives the model a parent; here that is the window.
QTableView* gradeDePrecos(QWidget* pai, const char* nome, QStandardItemModel* modelo)
{
    auto* g = new QTableView(pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setModel(modelo);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->setVisible(false);
    return g;
}

// A slot's price as a number above 0, or nothing.
std::optional<Moeda> precoPositivo(const QString& texto)
{
    Moeda valor;
    // Text that is no number, zero and negative values all give nothing, so callers have one test
    // for "no price here".
    if (!Moeda::tentaTexto(texto.trimmed(), &valor) || valor <= Moeda()) return std::nullopt;
    return valor;
}

}  // namespace

TFrmcdPrecoTamanhoPizza::TFrmcdPrecoTamanhoPizza(QWidget* pai) : TFrmCadPedido(QString(), pai)
{
    setObjectName(QStringLiteral("FrmcdPrecoTamanhoPizza"));
    setWindowTitle(QStringLiteral("Preço por tamanho das pizzas"));
    m_config.itensFiltro = {kPrecoTodos, kPrecoCodigo, kPrecoDescricao};
    m_config.filtroPadrao = 1;
    m_config.textoAtivacao = QStringLiteral("%");

    m_precos = new QStandardItemModel(0, 4, this);
    m_precos->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descrição"),
                                         QStringLiteral("Qtd Fatias"), QStringLiteral("Preço")});
    DBGrid2 = gradeDePrecos(TBSheetMdCadastroConsulta, "DBGrid2", m_precos);
    if (auto* coluna = qobject_cast<QVBoxLayout*>(TBSheetMdCadastroConsulta->layout())) coluna->addWidget(DBGrid2);

    LblCodigoPizza = rotulo("LblCodigoPizza", QStringLiteral("Código"));
    EdtCodigoPizza = campo("EdtCodigoPizza");
    // Fourteen digits do not fit an int. A code such as 99999999999999 can be typed, but toInt
    // refuses it and produtoDoCodigo reports no product.
    EdtCodigoPizza->setMaxLength(14);
    EdtCodigoPizza->setMaximumWidth(140);
    InstalaFiltroTecla(EdtCodigoPizza, FiltroTecla::Numero);
    LblDescricaoPizza = rotulo("LblDescricaoPizza", QStringLiteral("Nome da pizza"));
    EdtDescricaoPizza = campo("EdtDescricaoPizza");
    EdtDescricaoPizza->setReadOnly(true);
    // The name is filled in from the lookup, so the field takes no focus and tabbing passes it by.
    EdtDescricaoPizza->setFocusPolicy(Qt::NoFocus);

    auto* grade = new QGridLayout;
    grade->addWidget(LblCodigoPizza, 0, 0);
    grade->addWidget(EdtCodigoPizza, 1, 0);
    grade->addWidget(LblDescricaoPizza, 0, 1, 1, 3);
    grade->addWidget(EdtDescricaoPizza, 1, 1, 1, 3);
    grade->addWidget(new QLabel(QStringLiteral("Tamanho"), TBSheetMdCadastroDados), 2, 0);
    grade->addWidget(new QLabel(QStringLiteral("Descrição"), TBSheetMdCadastroDados), 2, 1);
    grade->addWidget(new QLabel(QStringLiteral("Preço"), TBSheetMdCadastroDados), 2, 2);
    grade->addWidget(new QLabel(QStringLiteral("Fatias"), TBSheetMdCadastroDados), 2, 3);
    for (int n = 0; n < Slots; ++n) {
        // Slots count from 0 in the code but from 1 in the object names: EdtPreco[0] is
        // "EdtPreco1".
        const QByteArray sufixo = QByteArray::number(n + 1);
        Edtcodigo[n] = campo(QByteArray("Edtcodigo" + sufixo).constData());
        Edtcodigo[n]->setMaximumWidth(80);
        EdtTamanho[n] = campo(QByteArray("EdtTamanho" + sufixo).constData());
        EdtTamanho[n]->setReadOnly(true);
        EdtTamanho[n]->setFocusPolicy(Qt::NoFocus);
        EdtPreco[n] = campo(QByteArray("EdtPreco" + sufixo).constData());
        // Eight characters leave room for 99999,99 at most when both decimals are typed.
        EdtPreco[n]->setMaxLength(8);
        EdtPreco[n]->setMaximumWidth(100);
        EdtPreco[n]->setText(kPrecoZero);
        InstalaFiltroTecla(EdtPreco[n], FiltroTecla::Valor);
        EdtFatia[n] = campo(QByteArray("EdtFatia" + sufixo).constData());
        EdtFatia[n]->setReadOnly(true);
        EdtFatia[n]->setFocusPolicy(Qt::NoFocus);
        EdtFatia[n]->setMaximumWidth(60);
        // Rows 0 and 1 hold the product and row 2 the headings, so slot 0 lands in row 3 and the
        // size table starts right after the last slot, at 3 + Slots.
        grade->addWidget(Edtcodigo[n], 3 + n, 0);
        grade->addWidget(EdtTamanho[n], 3 + n, 1);
        grade->addWidget(EdtPreco[n], 3 + n, 2);
        grade->addWidget(EdtFatia[n], 3 + n, 3);
        // n is captured by value, so each field's handler keeps its own slot number after the loop
        // has moved on.
        aoSair(Edtcodigo[n], [this, n] { EdtcodigoExit(n); });
        aoSair(EdtPreco[n], [this, n] { EdtPrecoExit(n); });
        // Chains the tab order across the slots: product code, first size code, first price,
        // second size code, and so on. The description and slice fields are left out.
        QWidget::setTabOrder(n == 0 ? EdtCodigoPizza : EdtPreco[n - 1], Edtcodigo[n]);
        QWidget::setTabOrder(Edtcodigo[n], EdtPreco[n]);
    }
    grade->setColumnStretch(1, 1);
    m_tamanhos = new QStandardItemModel(0, 3, this);
    m_tamanhos->setHorizontalHeaderLabels(
        {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Qtd Fatias")});
    auto* titulo = new QLabel(QStringLiteral("Tabela de tamanho das pizzas cadastradas no sistema"),
                              TBSheetMdCadastroDados);
    DBGrid3 = gradeDePrecos(TBSheetMdCadastroDados, "DBGrid3", m_tamanhos);
    grade->addWidget(titulo, 3 + Slots, 0, 1, 4);
    grade->addWidget(DBGrid3, 4 + Slots, 0, 1, 4);
    colocaCampos(grade);
    aoSair(EdtCodigoPizza, [this] { EdtCodigoPizzaExit(); });

    ADOQryConsulta->defineTitulo(QStringLiteral("cdProduto"), QStringLiteral("Código"));
    ADOQryConsulta->defineTitulo(QStringLiteral("nmProduto"), QStringLiteral("Descrição"));
    // The price grid under the list follows the query: each new result shows the prices of the row
    // that is then current.
    lista()->depoisDaConsulta = [this] { mostraPrecosDaLista(); };
    FormCreate();
}

void TFrmcdPrecoTamanhoPizza::FormCreate()
{
    TFrmCadPedido::FormCreate();
    DesativaCampos();
    // New, Save, Alter, Delete, Print and Cancel wait for the data tab
    TFrmMdCadastro::TBSheetMdCadastroConsultaEnter();
}

ConsultaPaginada TFrmcdPrecoTamanhoPizza::montaConsulta() const
{
    auto filtro = TDaoIteTamanhoPizza::Filtro::Todos;
    if (CmbConsulta->currentText() == kPrecoCodigo) filtro = TDaoIteTamanhoPizza::Filtro::Codigo;
    if (CmbConsulta->currentText() == kPrecoDescricao) filtro = TDaoIteTamanhoPizza::Filtro::Descricao;
    return TDaoIteTamanhoPizza::consultaProdutos(filtro, EdtConsulta->text(), Conexoes::motor(conexao()));
}

void TFrmcdPrecoTamanhoPizza::mostraPrecosDaLista()
{
    // Emptied before anything can fail, so that with no current row or a failed read the grid is
    // blank and does not show another product's prices.
    m_precos->setRowCount(0);
    if (linhaAtual() < 0) return;
    try {
        const auto precos = TDaoIteTamanhoPizza::getPrecosProduto(valorAtual(QStringLiteral("cdProduto")).toInt());
        for (const TPrecoTamanhoPizza& p : precos)
            m_precos->appendRow({new QStandardItem(QString::number(p.cdTamanhoPizza)), new QStandardItem(p.dsDescricao),
                                 new QStandardItem(QString::number(p.nrFatiaMaxQtd)),
                                 new QStandardItem(p.vlTamanhoPreco.arredondado(2).formata(2, false))});
    } catch (const Erro& e) {
        // A failed read is reported here and goes no further, so the query that led to this call
        // is not broken off by it.
        Mensagem::erro(e.texto(), this);
    }
}

void TFrmcdPrecoTamanhoPizza::mostraTamanhos()
{
    m_tamanhos->setRowCount(0);
    try {
        for (const TTamanhoPizza& t : TDaoTamanhoPizza::getTamanhos())
            m_tamanhos->appendRow({new QStandardItem(QString::number(t.cdTamanhoPizza)),
                                   new QStandardItem(t.dsDescricao), new QStandardItem(QString::number(t.nrFatiaMaxQtd))});
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
}

void TFrmcdPrecoTamanhoPizza::PgCtrolMdCadastroChange()
{
    TFrmCadPedido::PgCtrolMdCadastroChange();
    // The size table is read again each time the data tab is opened, so sizes registered meanwhile
    // show up without reopening the window.
    if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroDados) mostraTamanhos();
}

void TFrmcdPrecoTamanhoPizza::LimparTela()
{
    EdtCodigoPizza->clear();
    EdtDescricaoPizza->clear();
    for (int n = 0; n < Slots; ++n) {
        Edtcodigo[n]->clear();
        EdtTamanho[n]->clear();
        EdtFatia[n]->clear();
        EdtPreco[n]->setText(kPrecoZero);
    }
    // Sizes left here from an earlier product would make the next saved change delete prices that
    // are not on screen.
    m_tamanhosCarregados.clear();
}

void TFrmcdPrecoTamanhoPizza::AtualizaCampos()
{
    // Clearing comes first because the loop below fills only as many slots as there are prices;
    // otherwise a product with two prices would keep the previous product's third.
    LimparTela();
    if (linhaAtual() < 0) return;
    const int cdProduto = valorAtual(QStringLiteral("cdProduto")).toInt();
    EdtCodigoPizza->setText(QString::number(cdProduto));
    EdtDescricaoPizza->setText(valorAtual(QStringLiteral("nmProduto")).toString());
    mostraPrecosDaLista();
    QList<TPrecoTamanhoPizza> precos;
    try {
        precos = TDaoIteTamanhoPizza::getPrecosProduto(cdProduto);
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
        return;
    }
    // Stops at whichever ends first, the slots or the prices. A price beyond the last slot is
    // neither shown nor noted in m_tamanhosCarregados, so saving a change does not delete it.
    for (int n = 0; n < Slots && n < precos.size(); ++n) {
        Edtcodigo[n]->setText(QString::number(precos[n].cdTamanhoPizza));
        EdtTamanho[n]->setText(precos[n].dsDescricao);
        EdtPreco[n]->setText(precos[n].vlTamanhoPreco.arredondado(2).formata(2, false));
        EdtFatia[n]->setText(QString::number(precos[n].nrFatiaMaxQtd));
        m_tamanhosCarregados << precos[n].cdTamanhoPizza;
    }
}

// The product code is not released here: during a change it must remain the product whose sizes
// were loaded, since salvaRegistro deletes and inserts under the code on screen. Only preparaNovo
// unlocks it.
void TFrmcdPrecoTamanhoPizza::AtivaCampos()
{
    for (int n = 0; n < Slots; ++n) {
        Edtcodigo[n]->setReadOnly(false);
        // An empty palette drops the tint DesativaCampos gave the field and returns it to the
        // inherited colours.
        Edtcodigo[n]->setPalette(QPalette());
        EdtPreco[n]->setReadOnly(false);
    }
}

void TFrmcdPrecoTamanhoPizza::DesativaCampos()
{
    EdtCodigoPizza->setReadOnly(true);
    for (int n = 0; n < Slots; ++n) {
        Edtcodigo[n]->setReadOnly(true);
        QPalette p = Edtcodigo[n]->palette();
        // Locked size codes take the tooltip's background colour to set them apart. Doing this
        // twice changes nothing more, as the colour copied from is not itself altered.
        p.setColor(QPalette::Base, p.color(QPalette::ToolTipBase));
        Edtcodigo[n]->setPalette(p);
        EdtPreco[n]->setReadOnly(true);
    }
}

void TFrmcdPrecoTamanhoPizza::preparaNovo()
{
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroDados);
    EdtCodigoPizza->setReadOnly(false);
    AtivaCampos();
    LimpaCampos(TBSheetMdCadastroDados);
    // Run after the general clearing, so that the prices end up at 0,00 whatever LimpaCampos left
    // in them, and no loaded size remains noted.
    LimparTela();
    EdtCodigoPizza->setFocus();
}

void TFrmcdPrecoTamanhoPizza::preparaAlteracao()
{
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroDados);
    AtivaCampos();
}

// An empty result means the text is no int or the lookup found no pizza under it. A failed read is
// a different case and reaches the caller as an Erro.
std::optional<QString> TFrmcdPrecoTamanhoPizza::produtoDoCodigo() const
{
    bool numero = false;
    // a code longer than a product's is no product
    const int cdProduto = EdtCodigoPizza->text().trimmed().toInt(&numero);
    if (!numero) return std::nullopt;
    return TDaoIteTamanhoPizza::nomeSabor(cdProduto);
}

void TFrmcdPrecoTamanhoPizza::EdtCodigoPizzaExit()
{
    // Only a new entry has a code to check. A blank one is let through, so the user can leave the
    // field without a warning.
    if (!Status.contem(Tstatus::Novo) || EdtCodigoPizza->text().trimmed().isEmpty()) return;
    std::optional<QString> nome;
    try {
        nome = produtoDoCodigo();
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
        // After a failed read the code stays as typed, since it is not known to be wrong; only a
        // code that was looked up and not found is cleared.
        return;
    }
    if (nome) {
        EdtDescricaoPizza->setText(*nome);
        return;
    }
    Mensagem::atencao(QStringLiteral("Produto não encontrado!"), this);
    EdtCodigoPizza->clear();
    EdtDescricaoPizza->clear();
    EdtCodigoPizza->setFocus();
}

bool TFrmcdPrecoTamanhoPizza::TamanhoRepetido(int slot)
{
    const QString codigo = Edtcodigo[slot]->text().trimmed();
    // Unused slots are all blank, so without this test any two of them would count as a repeated
    // size.
    if (codigo.isEmpty()) return false;
    for (int n = 0; n < Slots; ++n) {
        if (n == slot || Edtcodigo[n]->text().trimmed() != codigo) continue;
        Mensagem::atencao(QStringLiteral("Esse tamanho já está vinculado a essa pizza"), this);
        return true;
    }
    return false;
}

void TFrmcdPrecoTamanhoPizza::BuscaTamanho(int slot)
{
    // Description and slices are cleared before the lookup, so a blank, unknown or unreadable code
    // never stands beside the details of the size that was there before.
    EdtTamanho[slot]->clear();
    EdtFatia[slot]->clear();
    const QString codigo = Edtcodigo[slot]->text().trimmed();
    if (codigo.isEmpty()) return;
    bool numero = false;
    const int cdTamanho = codigo.toInt(&numero);
    std::optional<TTamanhoPizza> tamanho;
    try {
        // A code that is no number skips the query and leaves tamanho empty, which ends in the
        // same "not found" message as an unknown size.
        if (numero) tamanho = TDaoTamanhoPizza::getTamanho(cdTamanho);
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
        return;
    }
    if (!tamanho) {
        Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("Tamanho não encontrado"), Mensagem::Icone::Aviso,
                         QMessageBox::Ok, QMessageBox::NoButton, this);
        return;
    }
    EdtTamanho[slot]->setText(tamanho->dsDescricao);
    EdtFatia[slot]->setText(QString::number(tamanho->nrFatiaMaxQtd));
}

void TFrmcdPrecoTamanhoPizza::EdtcodigoExit(int slot)
{
    // The slot number indexes the field arrays directly, so a value outside them must stop here.
    if (slot < 0 || slot >= Slots) return;
    if (TamanhoRepetido(slot)) return;
    BuscaTamanho(slot);
}

void TFrmcdPrecoTamanhoPizza::EdtPrecoExit(int slot)
{
    if (slot < 0 || slot >= Slots) return;
    const std::optional<Moeda> preco = precoPositivo(EdtPreco[slot]->text());
    // Rewrites the price in its fixed form: "12,5" becomes "12,50", while a blank, zero or
    // negative entry becomes "0,00", the mark of a slot without a price.
    EdtPreco[slot]->setText(preco ? preco->arredondado(2).formata(2, false) : kPrecoZero);
}

void TFrmcdPrecoTamanhoPizza::BtnMdSalvarClick()
{
    TFrmCadPedido::BtnMdSalvarClick();
    const bool novo = Status.contem(Tstatus::Novo);
    // A change skips these checks because its product code came from the list and stayed locked.
    if (novo) {
        if (!CamposObrigatoriosPreenchidos(TBSheetMdCadastroDados)) return;
        // Save does not wait for the code's exit: prices under no product, or
        // under one that is no pizza, are never stored
        std::optional<QString> nome;
        try {
            nome = produtoDoCodigo();
        } catch (const Erro& e) {
            Mensagem::erro(e.texto(), this);
            return;
        }
        if (!nome) {
            Mensagem::atencao(QStringLiteral("Produto não encontrado!"), this);
            EdtCodigoPizza->setFocus();
            return;
        }
        // Shows the name that belongs to the code being saved, in case the code field was never
        // left after typing.
        EdtDescricaoPizza->setText(*nome);
    }
    salvaComMensagem(novo ? QStringLiteral("Inclusão Ok!") : QStringLiteral("Alteração Ok!"));
}

// Stores the slots that have both a size code above 0 and a price above 0, and passes over the
// others in silence. Size 3 at 25,00 is stored; size 3 at 0,00 is not, nor is a price without a
// size, because blank text converts to 0.
void TFrmcdPrecoTamanhoPizza::insereSlots(int cdProduto)
{
    for (int n = 0; n < Slots; ++n) {
        const int cdTamanho = Edtcodigo[n]->text().trimmed().toInt();
        const std::optional<Moeda> preco = precoPositivo(EdtPreco[n]->text());
        if (cdTamanho <= 0 || !preco) continue;
        TDaoIteTamanhoPizza::inserePreco(conexao(), cdTamanho, cdProduto, *preco);
    }
}

void TFrmcdPrecoTamanhoPizza::salvaRegistro()
{
    bool numero = false;
    const int cdProduto = EdtCodigoPizza->text().trimmed().toInt(&numero);
    // Without a usable product code the save ends here, before anything is deleted or inserted.
    if (!numero) throw Erro(QStringLiteral("Nenhum produto escolhido."));
    if (Status.contem(Tstatus::Novo)) {
        insereSlots(cdProduto);
        // The audit entry follows the inserts, so an insert that throws leaves no entry behind.
        registraAuditoria(QStringLiteral("Inclusão de preço da pizza por tamanho"), QString::number(cdProduto),
                          kOpcaoPrecos);
        return;
    }
    // the sizes on screen are replaced; a sixth size, never shown, stays
    TDaoIteTamanhoPizza::excluiPrecosTamanhos(conexao(), cdProduto, m_tamanhosCarregados);
    // Must come after the deletion, which would otherwise remove the new rows of the same sizes.
    // Setting a price to 0,00 thus removes that size: with 1, 2 and 3 loaded, 2 zeroed and 4
    // added, all three are deleted and 1, 3 and 4 inserted.
    insereSlots(cdProduto);
    registraAuditoria(QStringLiteral("Alteração de preço de tamanho pizza"), QString::number(cdProduto), kOpcaoPrecos);
}

void TFrmcdPrecoTamanhoPizza::falhaAoSalvar(const Erro& e)
{
    // A failed inclusion also puts the error's text in the log; a failed change only tells the
    // user.
    if (Status.contem(Tstatus::Novo)) {
        RegistraErroNoLog(QStringLiteral("TFrmcdPrecoTamanhoPizza.BtnMdSalvarClick"), e.texto());
        Mensagem::atencao(QStringLiteral("Inclusão Cancelada!"), this);
        return;
    }
    Mensagem::informacao(QStringLiteral("Não foi possivel realizar essa alteração!"), this);
}

// Removes all prices of the product on screen, including those beyond the last slot, which a
// change leaves alone.
void TFrmcdPrecoTamanhoPizza::excluiRegistro()
{
    bool numero = false;
    const int cdProduto = EdtCodigoPizza->text().trimmed().toInt(&numero);
    if (!numero) return;  // no product on screen: the list is empty
    if (!Mensagem::confirma(QStringLiteral("Confirma a exclusão deste registro?"), this)) return;
    const bool excluiu = emTransacao(
        [&] {
            TDaoIteTamanhoPizza::excluiPrecosProduto(conexao(), cdProduto);
            // Written in the same transaction as the deletion, so the two stand or fall together.
            registraAuditoria(QStringLiteral("Exclusaão dos tamanhos de uma Pizza"), QString::number(cdProduto),
                              kOpcaoPrecos);
        },
        [this](const Erro&) { Mensagem::atencao(QStringLiteral("Erro ao excluir este tamanho!"), this); });
    if (excluiu) Mensagem::informacao(QStringLiteral("Exclusão ok!"), this);
    // Both run after a failure too, bringing the screen back to what the database holds. The query
    // goes first because AtualizaCampos reads the current row.
    AtualizaQryConsulta();
    AtualizaCampos();
}
