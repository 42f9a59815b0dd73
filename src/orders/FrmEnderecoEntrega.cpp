/*
 * Shows the delivery address dialog, loads and saves its address, and fills it from a postal code.
 * State, city and neighbourhood form a chain: each change handler refills the next list and resets
 * the code chosen from it, so code that sets these combos must go in that order and call each
 * handler itself. The chosen codes live in hidden fields, from which enderecoDigitado builds the
 * address. Saving adds the delivery fee and puts the result in enderecoInformado, which
 * AbreEnderecoEntrega returns. Whether the neighbourhood is picked from a list or typed is settled
 * once, at construction.
 */
#include "orders/FrmEnderecoEntrega.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/DataModulo.h"
#include "core/FuncoesTexto.h"
#include "core/Rede.h"
#include "core/RotinasTela.h"
#include "core/SondaInternet.h"
#include "domain/NEGEndereco.h"
#include "orders/NegBairro.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"
#include "platform/Transacao.h"
#include "shell/FrmPrincipal.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>

namespace {

// A maximo of 0 keeps Qt's default limit, since setMaxLength(0) would let nothing be typed. The
// object name is the member's name.
QLineEdit* campoEnderecoEntrega(QWidget* pai, const char* nome, int maximo, bool maiusculas)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (maximo > 0) e->setMaxLength(maximo);
    if (maiusculas) MaiusculasAoDigitar(e);
    return e;
}

QComboBox* listaEnderecoEntrega(QWidget* pai, const char* nome, bool editavel)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(editavel);
    // Text typed into the editable city combo must not become an item: the items have to stay in
    // step, index by index, with the code list kept in the window.
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

// The names of a pick list into its combo, nothing chosen; the codes stay
// in the window, at the same index.
void mostraItensEnderecoEntrega(QComboBox* c, const QList<ItemCodigoNome>& itens)
{
    const QSignalBlocker bloqueio(c);
    c->clear();
    for (const ItemCodigoNome& i : itens) c->addItem(i.nome);
    // Filling an empty combo selects its first item, so the selection is taken back; the typed
    // text is cleared too, or an old city name would stay over the new list.
    c->setCurrentIndex(-1);
    if (c->isEditable()) c->clearEditText();
}

// The postal-code service writes blanks as "+".
QString semMaisEnderecoEntrega(QString texto) { return texto.replace(u'+', u' '); }

// A hidden code field as a number; 0 when empty.
int codigoEnderecoEntrega(const QLineEdit* campo)
{
    // Text that is no whole number, or too large for an int, gives 0 as well, the same as no code.
    bool ok = false;
    const int codigo = campo->text().trimmed().toInt(&ok);
    return ok ? codigo : 0;
}

}  // namespace

// Builds every widget and connection first and runs FormCreate last, since that one fills and
// hides widgets made here. The delivery setting is copied into m_usaDelivery, so a later change of
// the global does not alter an open dialog.
TFrmEnderecoEntrega::TFrmEnderecoEntrega(int cdPessoaEndereco_, QWidget* pai)
    : QDialog(pai), cdPessoaEndereco(cdPessoaEndereco_), m_usaDelivery(gUsaVeskDelivery)
{
    setObjectName(QStringLiteral("FrmEnderecoEntrega"));
    setWindowTitle(QStringLiteral("Endereço para entrega"));
    setModal(true);

    EdtNomeDestinatario = campoEnderecoEntrega(this, "EdtNomeDestinatario", 40, true);
    EdtTelefone = campoEnderecoEntrega(this, "EdtTelefone", 20, true);
    EdtEndereco = campoEnderecoEntrega(this, "EdtEndereco", 40, true);
    EdtNumero = campoEnderecoEntrega(this, "EdtNumero", 15, true);
    EdtComplemento = campoEnderecoEntrega(this, "EdtComplemento", 500, true);
    EdtCep = campoEnderecoEntrega(this, "EdtCep", 0, false);
    // The mask accepts digits only and shows 01310100 as 01.310-100. Since text() includes the dot
    // and the dash, readers of this field strip them first.
    EdtCep->setInputMask(QStringLiteral("99.999-999; "));
    SpdBtnCEP = new QToolButton(this);
    SpdBtnCEP->setObjectName(QStringLiteral("SpdBtnCEP"));
    SpdBtnCEP->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    SpdBtnCEP->setToolTip(
        QStringLiteral("Retorna o endereço referente ao CEP informado. É necessário conexão com a internet."));
    SpdBtnCEP->setFocusPolicy(Qt::NoFocus);  // a speed button takes no focus
    CbxEstado = listaEnderecoEntrega(this, "CbxEstado", false);
    CbxCidade = listaEnderecoEntrega(this, "CbxCidade", true);
    EdtCdMunicipio = campoEnderecoEntrega(this, "EdtCdMunicipio", 0, false);
    CbxBairro = listaEnderecoEntrega(this, "CbxBairro", false);
    EdtCdBairro = campoEnderecoEntrega(this, "EdtCdBairro", 0, false);
    EdtBairro = campoEnderecoEntrega(this, "EdtBairro", 20, false);
    EdtCdMunicipio->hide();
    EdtCdBairro->hide();
    BtnMdSalvar = new QPushButton(QStringLiteral("&Salvar"), this);
    BtnMdSalvar->setObjectName(QStringLiteral("BtnMdSalvar"));
    BtnMdSair = new QPushButton(QStringLiteral("Sai&r"), this);
    BtnMdSair->setObjectName(QStringLiteral("BtnMdSair"));
    // Enter moves between the fields: it must not press a button as well
    for (QPushButton* b : {BtnMdSalvar, BtnMdSair}) b->setAutoDefault(false);

    const auto rotulo = [this](const QString& texto, QWidget* campo) {
        auto* l = new QLabel(texto, this);
        l->setBuddy(campo);
        return l;
    };
    auto* g = new QGridLayout(this);
    g->addWidget(rotulo(QStringLiteral("Nome do Destinatário"), EdtNomeDestinatario), 0, 0, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Telefone"), EdtTelefone), 0, 3);
    g->addWidget(EdtNomeDestinatario, 1, 0, 1, 3);
    g->addWidget(EdtTelefone, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Endereço"), EdtEndereco), 2, 0, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Nº"), EdtNumero), 2, 3);
    g->addWidget(EdtEndereco, 3, 0, 1, 3);
    g->addWidget(EdtNumero, 3, 3);
    g->addWidget(rotulo(QStringLiteral("Complemento do Endereço"), EdtComplemento), 4, 0, 1, 4);
    g->addWidget(EdtComplemento, 5, 0, 1, 4);
    g->addWidget(rotulo(QStringLiteral("Cep"), EdtCep), 6, 0);
    g->addWidget(rotulo(QStringLiteral("Estado"), CbxEstado), 6, 1);
    g->addWidget(rotulo(QStringLiteral("Cidade"), CbxCidade), 6, 2);
    // The label is tied to whichever of the two neighbourhood fields FormCreate leaves visible.
    // Both sit in the same cell, and the hidden one takes no space.
    g->addWidget(rotulo(QStringLiteral("Bairro"), m_usaDelivery ? static_cast<QWidget*>(CbxBairro) : EdtBairro), 6, 3);
    auto* cep = new QHBoxLayout;
    cep->addWidget(EdtCep);
    cep->addWidget(SpdBtnCEP);
    g->addLayout(cep, 7, 0);
    g->addWidget(CbxEstado, 7, 1);
    g->addWidget(CbxCidade, 7, 2);
    auto* bairro = new QHBoxLayout;
    bairro->addWidget(CbxBairro);
    bairro->addWidget(EdtBairro);
    bairro->addWidget(EdtCdMunicipio);
    bairro->addWidget(EdtCdBairro);
    g->addLayout(bairro, 7, 3);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnMdSalvar);
    botoes->addWidget(BtnMdSair);
    g->addLayout(botoes, 8, 0, 1, 4);
    g->setColumnStretch(2, 1);
    g->setColumnStretch(3, 1);

    // activated fires only when the user picks an item, not on setCurrentIndex. That lets the
    // loading code set the combos without setting off handlers, but obliges it to call them
    // itself.
    connect(CbxEstado, &QComboBox::activated, this, [this] { protegido([this] { CbxEstadoChange(); }); });
    // the city is typed or chosen: either is a change
    connect(CbxCidade, &QComboBox::activated, this, [this] { protegido([this] { CbxCidadeChange(); }); });
    // textEdited likewise ignores text set by code, so refilling the combo does not come back
    // here.
    connect(CbxCidade->lineEdit(), &QLineEdit::textEdited, this,
            [this] { protegido([this] { CbxCidadeChange(); }); });
    connect(CbxBairro, &QComboBox::activated, this, [this] { protegido([this] { CbxBairroChange(); }); });
    connect(SpdBtnCEP, &QToolButton::clicked, this, [this] { protegido([this] { SpdBtnCEPClick(); }); });
    connect(BtnMdSalvar, &QPushButton::clicked, this, [this] { protegido([this] { BtnMdSalvarClick(); }); });
    connect(BtnMdSair, &QPushButton::clicked, this, &TFrmEnderecoEntrega::BtnMdSairClick);

    // A failure to read the states is shown and the dialog still opens, with that list empty.
    protegido([this] { FormCreate(); });
}

// Catches Erro only; other exceptions pass through. The template's body can stay in this source
// file because its callers, all private to the class, are here too.
template <class F>
void TFrmEnderecoEntrega::protegido(F&& f)
{
    try {
        f();
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
}

void TFrmEnderecoEntrega::FormCreate()
{
    CbxBairro->setVisible(m_usaDelivery);
    EdtBairro->setVisible(!m_usaDelivery);
    const QSignalBlocker bloqueio(CbxEstado);
    CbxEstado->addItems(TNegBairro::estados());
    // The first state added became current by itself; without this the dialog would open with a
    // state nobody chose, and no cities listed for it.
    CbxEstado->setCurrentIndex(-1);
}

// Centres the dialog at every show, but loads the address only at the first one, so showing it
// again does not write over what was typed.
void TFrmEnderecoEntrega::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (QWidget* frame = FormPrincipal ? static_cast<QWidget*>(FormPrincipal) : parentWidget()) {
        // The size must be settled before the centre is computed. For a frame centred at (960,
        // 540) and a dialog of 400 by 300, whose own centre is (199, 149), the dialog moves to
        // (761, 391).
        adjustSize();
        move(frame->frameGeometry().center() - rect().center());
    }
    if (m_mostrado) return;
    // Set before loading, so a load that fails is reported once and not repeated at the next show.
    m_mostrado = true;
    protegido([this] { FormShow(); });
}

void TFrmEnderecoEntrega::FormShow() { CarregaEnderecoEntrega(); }

// Fills the fields from the top of the chain down: the state loads the cities, the city loads the
// neighbourhoods, and only then can each stored name be looked up in its list. Setting a city
// before CbxEstadoChange would lose it, as that handler empties the combo.
void TFrmEnderecoEntrega::CarregaEnderecoEntrega()
{
    const std::optional<TEndereco> e = TNEGEndereco::GetEnderecoEntrega(cdPessoaEndereco);
    if (!e) return;
    EdtNomeDestinatario->setText(e->nomePessoa);
    EdtTelefone->setText(e->telefone);
    EdtEndereco->setText(e->nmLogradouro);
    EdtComplemento->setText(e->dsComplemento);
    EdtCep->setText(e->dsCep);
    CbxEstado->setCurrentIndex(IndiceItemLista(CbxEstado, e->dsUF));
    CbxEstadoChange();
    CbxCidade->setCurrentIndex(IndiceItemLista(CbxCidade, e->dsCidade));
    CbxCidadeChange();
    EdtNumero->setText(e->nrNumero);
    // Must follow CbxCidadeChange, which writes the listed city's code or clears the field.
    // Written afterwards, the stored code is the one that stands, even when the stored name is not
    // in the list.
    EdtCdMunicipio->setText(QString::number(e->cdCidade));
    if (m_usaDelivery) {
        CbxBairro->setCurrentIndex(IndiceItemLista(CbxBairro, e->dsBairro));
        CbxBairroChange();
        // Same order as for the city: the handler sets or clears the code first, then the stored
        // one replaces it.
        EdtCdBairro->setText(QString::number(e->cdBairro));
    } else {
        EdtBairro->setText(e->dsBairro);
    }
}

void TFrmEnderecoEntrega::CbxEstadoChange()
{
    m_municipios = TNegBairro::municipios(CbxEstado->currentText());
    mostraItensEnderecoEntrega(CbxCidade, m_municipios);
    // No city chosen now: neither its code nor its neighbourhoods stay, or
    // a city or a neighbourhood (and its fee) of the last choice would be
    // saved under the new state.
    EdtCdMunicipio->clear();
    m_bairros.clear();
    mostraItensEnderecoEntrega(CbxBairro, m_bairros);
    EdtCdBairro->clear();
}

void TFrmEnderecoEntrega::CbxCidadeChange()
{
    const int i = CbxCidade->currentIndex();
    // a typed text other than the item's chooses nothing
    if (i < 0 || i >= m_municipios.size() || CbxCidade->itemText(i) != CbxCidade->currentText()) {
        EdtCdMunicipio->clear();
        return;
    }
    EdtCdMunicipio->setText(m_municipios[i].codigo);
    // With the delivery module off the neighbourhood is free text, so there is no list to load.
    if (!m_usaDelivery) return;
    m_bairros = TNegBairro::bairrosDoMunicipio(m_municipios[i].codigo);
    mostraItensEnderecoEntrega(CbxBairro, m_bairros);
    EdtCdBairro->clear();  // nor a neighbourhood of the city left
}

void TFrmEnderecoEntrega::CbxBairroChange()
{
    const int i = CbxBairro->currentIndex();
    // The combo's index is also the index in m_bairros, so it is checked against that list before
    // use; no selection (-1) clears the code.
    if (i < 0 || i >= m_bairros.size() || CbxBairro->currentText().isEmpty()) EdtCdBairro->clear();
    else EdtCdBairro->setText(m_bairros[i].codigo);
}

// Looks up the typed postal code and fills the address from the answer. Without a connection or
// without digits it returns silently. The fields are written only after the answer has passed the
// test below, so a code not found leaves what was already typed untouched.
void TFrmEnderecoEntrega::SpdBtnCEPClick()
{
    const QString cep = SoNumeros(EdtCep->text());
    if (!gInternetConectada || cep.isEmpty()) return;
    TEnderecoCep achado;
    BuscaCep(cep, achado);
    if (achado.bairro.isEmpty()) {
        EdtCep->setFocus();
        Mensagem::informacao(QStringLiteral("CEP não encontrado."), this);
        return;
    }
    // findText matches the whole text and its case by default; a state not in the list gives -1,
    // which leaves none chosen. The handler then has to run before the city is searched, as it
    // loads the list searched.
    CbxEstado->setCurrentIndex(CbxEstado->findText(semMaisEnderecoEntrega(achado.uf)));
    CbxEstadoChange();
    CbxCidade->setCurrentIndex(IndiceItemLista(CbxCidade, semMaisEnderecoEntrega(achado.cidade)));
    CbxCidadeChange();
    const QString bairro = semMaisEnderecoEntrega(achado.bairro);
    if (m_usaDelivery) {
        // A neighbourhood missing from the city's list selects nothing, and CbxBairroChange then
        // clears its code, so no code of another neighbourhood is kept.
        CbxBairro->setCurrentIndex(CbxBairro->findText(bairro, Qt::MatchExactly | Qt::MatchCaseSensitive));
        CbxBairroChange();
    } else {
        EdtBairro->setText(bairro);
    }
    EdtEndereco->setText(semMaisEnderecoEntrega(achado.logradouro));
    const int cidade = CbxCidade->currentIndex();
    // A city that was not found leaves neither a code nor text behind; the user has to choose one.
    if (cidade < 0) {
        EdtCdMunicipio->clear();
        CbxCidade->clearEditText();
    } else {
        EdtCdMunicipio->setText(m_municipios.value(cidade).codigo);
    }
}

// Gathers the fields into an address without checking them. The fee is not set here but by
// BtnMdSalvarClick.
TEndereco TFrmEnderecoEntrega::enderecoDigitado() const
{
    TEndereco e;
    e.cdPessoa = cdPessoaEndereco;
    e.nmLogradouro = EdtEndereco->text();
    e.dsComplemento = EdtComplemento->text();
    e.dsCep = SoNumeros(EdtCep->text());
    e.dsBairro = m_usaDelivery ? CbxBairro->currentText() : EdtBairro->text();
    e.dsCidade = CbxCidade->currentText();
    e.cdMunicipio = codigoEnderecoEntrega(EdtCdMunicipio);
    // CarregaEnderecoEntrega reads cdCidade back into the municipality field, so both members
    // carry the same code.
    e.cdCidade = e.cdMunicipio;
    e.nrNumero = EdtNumero->text();
    // With the delivery module off nothing fills this field, so the code is 0 and the
    // neighbourhood goes by its name alone.
    e.cdBairro = codigoEnderecoEntrega(EdtCdBairro);
    e.dsUF = CbxEstado->currentText();
    e.nomePessoa = EdtNomeDestinatario->text();
    e.telefone = EdtTelefone->text();
    return e;
}

void TFrmEnderecoEntrega::BtnMdSalvarClick()
{
    TEndereco e = enderecoDigitado();
    // Read before the two paths part, so the address carries its fee both when it is only handed
    // back and when it is saved.
    e.taxaEntrega = TNEGEndereco::GetTaxaEntrega(e.cdBairro);
    // Without a registered customer there is no record to write: the address goes back as typed
    // and the dialog closes.
    if (cdPessoaEndereco <= 0) {
        enderecoInformado = e;
        accept();
        return;
    }
    QString mensagem;
    // A refused address keeps the dialog open with the fields as typed and enderecoInformado still
    // unset.
    if (!TNEGEndereco::ValidaCamposEndereco(e, mensagem)) {
        Mensagem::atencao(QStringLiteral("Erro ao validar os dados: ") + mensagem, this);
        return;
    }
    // Caught here rather than left to protegido, so that the message says the saving failed and
    // the dialog stays open for another attempt.
    try {
        Transacao t(DModulo->Conexao);
        TNEGEndereco::SalvaEnderecoEntrega(e, true);
        t.commit();
    } catch (const Erro& falha) {
        Mensagem::erro(QStringLiteral("Erro ao salvar os dados: ") + falha.texto(), this);
        return;
    }
    // Set only after the commit: an address handed back for a registered customer is one that was
    // saved.
    enderecoInformado = e;
    Mensagem::informacao(QStringLiteral("Endereço de entrega salvo com sucesso!"), this);
    accept();
}

void TFrmEnderecoEntrega::BtnMdSairClick() { reject(); }

// The outcome is read from enderecoInformado, not from the dialog's result code. Leaving through
// BtnMdSair sets nothing, so the caller gets an empty optional. The value is copied out before the
// local dialog is destroyed.
std::optional<TEndereco> AbreEnderecoEntrega(int cdPessoaEndereco)
{
    TFrmEnderecoEntrega d(cdPessoaEndereco, FormPrincipal);
    Dialogos::executa(&d);
    return d.enderecoInformado;
}
