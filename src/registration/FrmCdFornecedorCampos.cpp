// The supplier window's data tab: the current list row into the fields, the
// fields editable or not, the person kind, the exits, the state and city
// lists, the postal code and the phone window.
#include "registration/FrmCdFornecedor.h"

#include "core/EstadoLogin.h"
#include "core/FuncoesTexto.h"
#include "core/Rede.h"
#include "core/RotinasTela.h"
#include "domain/FrmBuscaBase.h"
#include "platform/Datas.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"
#include "platform/Moeda.h"
#include "registration/DAOCadastroFornecedor.h"
#include "shell/RegistroBuscas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString duasCasas(const QVariant& v) { return Moeda::deVariant(v).formata(2, false); }

// Each plus becomes a space, so "BELO+HORIZONTE" can match a city whose name has a space.
QString semMaisCep(QString texto) { return texto.replace(u'+', u' '); }

}  // namespace

bool TFrmCdFornecedor::editando() const
{
    return Status.contem(Tstatus::Novo) || Status.contem(Tstatus::Alterar);
}

// Compares without regard to case, but accents count: "são paulo" finds "SÃO PAULO" and "sao
// paulo" does not. Returns the first match or -1. The index also fits m_municipios, because
// CbxEstadoChange adds the cities in that order.
int TFrmCdFornecedor::indiceCidade(const QString& nome) const
{
    for (int i = 0; i < CbxCidade->count(); ++i)
        if (CbxCidade->itemText(i).toUpper() == nome.toUpper()) return i;
    return -1;
}

// Copies the current list row into the data tab, then reads the documents and the phones, which
// need queries of their own. The state goes in before the city, and the person kind before the
// call that arranges its fields. With no current row the tab is just cleared.
void TFrmCdFornecedor::AtualizaCampos()
{
    if (linhaAtual() < 0) {
        LimpaCampos(TBSheetMdCadastroDados);
        return;
    }
    // Some column names have accents, such as "Código" and "Endereço", so the literals are
    // converted as UTF-8.
    const auto texto = [this](const char* coluna) { return valorAtual(QString::fromUtf8(coluna)).toString(); };
    try {
        EdtCodigo->setText(texto("Código"));
        EdtNome->setText(texto("Fornecedor"));
        edtComissao->setText(duasCasas(valorAtual(QStringLiteral("vlComissao"))));
        edtDescontoPFisica->setText(duasCasas(valorAtual(QStringLiteral("DescontoMaxPFisica"))));
        edtDescontoPJuridica->setText(duasCasas(valorAtual(QStringLiteral("DescontoMaxPJuridica"))));
        EdtHomePage->setText(texto("dsHomePage"));
        EdtEmail->setText(texto("dsEmail"));
        EdtEmail_Danfe->setText(texto("dsEmailNfe"));
        DtCadastro->setDate(Datas::dataDoBanco(valorAtual(QStringLiteral("DtCadastro"))));
        EdtEndereco->setText(texto("Endereço"));
        EdtNumero->setText(texto("nrnumero"));
        const QVariant frete = valorAtual(QStringLiteral("TipoFreteFornecedor"));
        // An empty freight type selects nothing. Without the test toInt would turn it into 0 and
        // mark the first option.
        RgFrete->setItemIndex(frete.isNull() || frete.toString().isEmpty() ? -1 : frete.toInt());
        EdtComplemento->setText(texto("Complemento"));
        EdtCep->setText(texto("CEP"));
        EdtBairro->setText(texto("Bairro"));
        EdtIR->setText(texto("nrIR"));
        EdtTR->setText(texto("nrTR"));
        EdtFormaPagamento->setText(texto("dsFormaPagamento"));
        LblCadastro->setText(QStringLiteral("Cadastrado por: ") + texto("dsUsuario") + QStringLiteral(" Data: ")
                             + Datas::texto(Datas::dataDoBanco(valorAtual(QStringLiteral("dtAlteracao")))));
        ckbIndIEDest->setChecked(valorAtual(QStringLiteral("dsIndIEDest")).toInt() == 1);

        ufOld = texto("Estado");
        {
            const QSignalBlocker semTroca(CbxEstado);
            CbxEstado->setCurrentIndex(CbxEstado->findText(ufOld));
        }
        // Called directly because the combo box is blocked above. It refills the city list for
        // this state and empties the city, so it has to run before the city is looked up.
        CbxEstadoChange();
        const int cidade = indiceCidade(texto("Cidade"));
        // Unlike the blocker for the state, this one lasts to the end of the try block.
        const QSignalBlocker semTroca(CbxCidade);
        if (cidade >= 0) {
            CbxCidade->setCurrentIndex(cidade);
            EdtCdMunicipio->setText(m_municipios[cidade].codigo);
        } else {
            CbxCidade->setCurrentIndex(-1);
            // A city missing from the state's list is still shown as stored, but without a
            // municipality code.
            CbxCidade->setEditText(texto("Cidade"));
            EdtCdMunicipio->clear();
        }
        MmCliente->setPlainText(texto("dsMemo"));

        // Anything other than "F" counts as a legal person, an empty value included.
        const bool juridica = texto("Existir") != u"F";
        const TCadastroFornecedor doc = TDAOCadastroFornecedor::documentos(EdtCodigo->text().toInt(), juridica);
        if (juridica) {
            // The fields of the other kind are emptied, so the documents of the supplier shown
            // before do not linger in hidden controls.
            for (QLineEdit* e : {MskCpf, MskNascimento, EdtIdentidade, EdtNaturalidade}) e->clear();
            MskCgc->setText(doc.cnpj);
            EdtRazao->setText(doc.razao);
            EdtContato->setText(doc.contato);
            EdtTelContato->setText(doc.telContato);
            EdtRamalContato->setText(doc.ramalContato);
        } else {
            MskCpf->setText(doc.cpf);
            MskNascimento->setText(doc.nascimento.isValid() ? Datas::texto(doc.nascimento) : QString());
            EdtIdentidade->setText(doc.identidade);
            EdtNaturalidade->setText(doc.naturalidade);
            for (QLineEdit* e : {MskCgc, EdtRazao, EdtContato, EdtTelContato, EdtRamalContato}) e->clear();
        }
        {
            // Without the blocker, loading the registration could count as an edit and reach
            // MskInscricaoChange, which enables ckbIndIEDest.
            const QSignalBlocker semTroca(MskInscricao);
            MskInscricao->setText(doc.inscricaoEstadual);
        }
        RgPessoaD->setItemIndex(juridica ? 1 : 0);
        // Called directly so that visibility, position and tab order fit this record even when the
        // index did not change.
        RgPessoaDClick();

        CkbAtivosD->setChecked(texto("DsAtivo") == u"S");
        CkbFabricante->setChecked(texto("dsFlag") == u"S");
        carregaTelefones(EdtCodigo->text().toInt());
        ckbIndIEDest->setEnabled(false);
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
}

// Opens the fields for editing: line edits lose their read-only flag, while combo boxes and the
// other controls are enabled. The phone controls are switched off meanwhile. EdtCodigo and
// EdtCdMunicipio are not in the list, so this method does not make them editable.
void TFrmCdFornecedor::AtivaCampos()
{
    for (QWidget* w : std::initializer_list<QWidget*>{SBtnTelefone, CbxTelefone, EdtRamal}) w->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{CbxEstado, CbxCidade, RgFrete, ckbIndIEDest, DtCadastro})
        w->setEnabled(true);
    for (QLineEdit* e : {MskCpf, MskCgc, MskInscricao, MskNascimento, EdtNome, edtComissao, EdtIR, EdtTR, EdtHomePage,
                         EdtEmail, EdtEmail_Danfe, EdtEndereco, EdtNumero, EdtBairro, EdtCep, EdtIdentidade,
                         EdtNaturalidade, EdtRazao, EdtContato, EdtTelContato, EdtRamalContato, EdtComplemento,
                         edtDescontoPFisica, edtDescontoPJuridica, EdtFormaPagamento})
        e->setReadOnly(false);
    MmCliente->setReadOnly(false);
}

void TFrmCdFornecedor::DesativaCampos()
{
    // The phone button works only if the phone window is registered; SBtnTelefoneClick opens it
    // through the same name.
    SBtnTelefone->setEnabled(RegistroBuscas::registrada(QStringLiteral("TFrmCdTelefone")));
    for (QWidget* w : std::initializer_list<QWidget*>{CbxTelefone, EdtRamal, EdtTipoTel}) w->setEnabled(true);
    CbxTelefone->lineEdit()->setReadOnly(true);
    // Walks all line edits found on the tab, so a new one is locked without being named here. To
    // be editable it must be added to AtivaCampos.
    for (QLineEdit* e : TBSheetMdCadastroDados->findChildren<QLineEdit*>()) {
        // The edits inside these two combo boxes are handled apart: the phone's is made read-only
        // above and the city is disabled as a whole below. A read-only flag set on the city's
        // inner edit would remain, since AtivaCampos only enables the combo box.
        if (e->parentWidget() == CbxCidade || e->parentWidget() == CbxTelefone) continue;
        e->setReadOnly(true);
    }
    MmCliente->setReadOnly(true);
    for (QWidget* w : std::initializer_list<QWidget*>{DtCadastro, RgFrete, ckbIndIEDest, CbxCidade})
        w->setEnabled(false);
    // Focus moves only when the data tab is showing, so calls made from another tab do not disturb
    // it.
    if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroDados) EdtNome->setFocus();
}

// Shows the fields of the chosen kind and hides the others without changing their contents. The
// state registration is in neither list because both kinds have it; it is moved instead.
void TFrmCdFornecedor::RgPessoaDClick()
{
    const int tipo = RgPessoaD->itemIndex();
    procuraPosicaoInscricaoEstadual(tipo);
    const bool juridica = tipo == 1;
    for (QWidget* w : std::initializer_list<QWidget*>{LblCpf, MskCpf, LblNascimento, MskNascimento, LblIdentidade,
                                                      EdtIdentidade, LblNaturalidade, EdtNaturalidade})
        w->setVisible(!juridica);
    for (QWidget* w : std::initializer_list<QWidget*>{LblCgc, MskCgc, LblRazao, EdtRazao, LblContato, EdtContato,
                                                      LblTelContato, EdtTelContato, LblRamalContato, EdtRamalContato,
                                                      ckbIndIEDest})
        w->setVisible(juridica);
}

// The state registration sits beside the company's fields for a legal person
// and beside the person's documents for a natural one, and takes its turn in
// the tab order there.
void TFrmCdFornecedor::procuraPosicaoInscricaoEstadual(int tipo)
{
    const bool juridica = tipo != 0;
    // The box holding the label and the edit is made on the first call and reused afterwards, so
    // later calls just move it.
    if (!m_caixaInscricao) {
        m_caixaInscricao = new QWidget(TBSheetMdCadastroDados);
        m_caixaInscricao->setObjectName(QStringLiteral("PnlInscricao"));
        auto* caixa = new QVBoxLayout(m_caixaInscricao);
        caixa->setContentsMargins(0, 0, 0, 0);
        caixa->setSpacing(1);
        caixa->addWidget(LblInscricao);
        caixa->addWidget(MskInscricao);
    }
    // Taken out of its old cell before it goes into the new one: row 7, column 3 for a legal
    // person and column 0 for a natural one.
    m_gradeDados->removeWidget(m_caixaInscricao);
    if (juridica) m_gradeDados->addWidget(m_caixaInscricao, 7, 3);
    else m_gradeDados->addWidget(m_caixaInscricao, 7, 0);
    // The tab order is worked out from RgPessoaD and not from tipo, so the group must already hold
    // the new kind when this method is called.
    aplicaOrdemTabulacao();
}

// Builds one sequence from the common fields, those of the current kind and the closing ones. The
// discount edits stay in it even when FormCreate has hidden them.
void TFrmCdFornecedor::aplicaOrdemTabulacao()
{
    const bool juridica = RgPessoaD->itemIndex() != 0;
    QList<QWidget*> ordem{EdtCodigo,      EdtNome,      RgPessoaD,          CkbAtivosD,          CkbFabricante,
                          DtCadastro,     edtComissao,  EdtIR,              EdtTR,               edtDescontoPFisica,
                          edtDescontoPJuridica, EdtEndereco, EdtNumero,     EdtComplemento,      EdtCep,
                          CbxEstado,      CbxCidade,    EdtBairro,          CbxTelefone,         EdtRamal,
                          EdtTipoTel};
    if (juridica)
        ordem << MskCgc << EdtRazao << EdtContato << EdtTelContato << EdtRamalContato << ckbIndIEDest << MskInscricao;
    else
        ordem << MskCpf << EdtIdentidade << MskInscricao << MskNascimento << EdtNaturalidade;
    ordem << EdtHomePage << EdtEmail_Danfe << EdtEmail << EdtFormaPagamento << RgFrete << MmCliente;
    // Each call links one control to the next, so the pairs must go in sequence: A to B, then B to
    // C. The loop starts at 1 because every step needs a predecessor.
    for (int i = 1; i < ordem.size(); ++i) QWidget::setTabOrder(ordem[i - 1], ordem[i]);
    m_ordemTabulacao = ordem;
}

void TFrmCdFornecedor::CbxEstadoChange()
{
    try {
        m_municipios = TDAOCadastroCliente::municipios(CbxEstado->currentText());
    } catch (const Erro& e) {
        // Emptied on failure so that the list agrees with the combo box, which ends up empty too;
        // the cities of the previous state would give wrong codes.
        m_municipios.clear();
        Mensagem::erro(e.texto(), this);
    }
    const QSignalBlocker semTroca(CbxCidade);
    CbxCidade->clear();
    // One item per municipality in the same order: the other methods use the combo box index
    // directly in m_municipios.
    for (const ItemCodigo& i : m_municipios) CbxCidade->addItem(i.nome);
    // The first item added becomes current, so the selection is undone to leave the city open.
    CbxCidade->setCurrentIndex(-1);
    CbxCidade->clearEditText();
    EdtCdMunicipio->clear();
}

void TFrmCdFornecedor::CbxCidadeChange()
{
    const int i = CbxCidade->currentIndex();
    // In an editable combo box the index can stay on an item while the text is being changed. If
    // "Santos" was chosen and the text now reads "Santa", the two differ and the code is cleared.
    if (i < 0 || i >= m_municipios.size() || CbxCidade->itemText(i) != CbxCidade->currentText()) {
        EdtCdMunicipio->clear();
        return;
    }
    EdtCdMunicipio->setText(m_municipios[i].codigo);
}

void TFrmCdFornecedor::CbxCidadeExit()
{
    // a city typed as it stands in the list is that item; any other keeps no code
    const int i = indiceCidade(CbxCidade->currentText());
    if (i < 0) {
        EdtCdMunicipio->clear();
    } else if (CbxCidade->currentIndex() != i || EdtCdMunicipio->text().isEmpty()) {
        // Typing "santos" selects the item "Santos", whose spelling replaces the typed one, and
        // the call below then finds its code.
        CbxCidade->setCurrentIndex(i);
        CbxCidadeChange();
    }
    // Formatting comes after the code is settled, since CbxCidadeChange demands that text and item
    // be exactly equal.
    CbxCidade->setEditText(FormataNomeProprio(CbxCidade->currentText()));
}

void TFrmCdFornecedor::SBtnTelefoneClick()
{
    const auto abre = RegistroBuscas::abridor<void(const QString&, const QString&)>(QStringLiteral("TFrmCdTelefone"));
    // Nothing opens when the window is not registered. The code is cut to 8 characters and the
    // name to 40.
    if (abre) abre(EdtCodigo->text().left(8), EdtNome->text().left(40));
}

void TFrmCdFornecedor::SpdBtnCEPClick()
{
    // No lookup is made while Alter is enabled, while there is no connection, or when the postal
    // code has no digits.
    if (BtnMdAlterar->isEnabled() || !gInternetConectada || SoNumeros(EdtCep->text()).isEmpty()) return;
    TEnderecoCep resposta;
    BuscaCep(EdtCep->text(), resposta);
    const QString primeiro = semMaisCep(resposta.uf);
    const QString segundo = semMaisCep(resposta.cidade);
    const QString terceiro = semMaisCep(resposta.bairro);
    const QString quarto = semMaisCep(resposta.logradouro);
    // Tested before any address field is changed, so a postal code that is not found leaves the
    // address as it was.
    if (terceiro.isEmpty()) {
        EdtCep->setFocus();
        Mensagem::informacao(QStringLiteral("CEP não encontrado."), this);
        return;
    }
    // two shapes of answer: state, city, neighbourhood and street; or
    // something, state, city and neighbourhood
    const bool comUf = primeiro.size() == 2;
    // A first part of two letters marks the first shape. With "SP", "Santos", "Centro" and a
    // street, the state is the first part; otherwise each value sits one place later and the state
    // is the second. A state missing from the list gives -1, no selection.
    CbxEstado->setCurrentIndex(CbxEstado->findText(comUf ? primeiro : segundo));
    // The city list must belong to the new state before the city is searched in it.
    CbxEstadoChange();
    const int cidade = indiceCidade(comUf ? segundo : terceiro);
    if (cidade >= 0) {
        CbxCidade->setCurrentIndex(cidade);
        CbxCidadeChange();
    } else {
        // A city that is not in the list is left blank here, whereas AtualizaCampos keeps the
        // stored name.
        EdtCdMunicipio->clear();
        CbxCidade->clearEditText();
    }
    if (comUf) {
        EdtBairro->setText(terceiro.left(40));
        EdtEndereco->setText(quarto);
    } else {
        // The second shape carries no street, so EdtEndereco keeps its text.
        EdtBairro->setText(quarto.left(40));
    }
}

void TFrmCdFornecedor::MskInscricaoChange() { ckbIndIEDest->setEnabled(true); }

void TFrmCdFornecedor::MskInscricaoExit() { MskInscricao->setText(SoNumeros(MskInscricao->text())); }

void TFrmCdFornecedor::ckbIndIEDestClick()
{
    // The notice appears when the option is ticked while Save is enabled, so loading a record with
    // Save disabled does not raise it.
    if (!ckbIndIEDest->isChecked() || !BtnMdSalvar->isEnabled()) return;
    mensagemSimples(QStringLiteral("Ative esta opção somente se o fornecedor possuir Inscrição Estadual e não for "
                                   "contribuinte do ICMS."));
}

void TFrmCdFornecedor::EdtNomeExit() { EdtNome->setText(EdtNome->text().trimmed()); }

void TFrmCdFornecedor::MmClienteEnter()
{
    // Enter starts a new line in the observations
    if (!m_semEnterMemo) m_semEnterMemo = std::make_unique<SuspendeEnter>();
}

void TFrmCdFornecedor::MmClienteExit() { m_semEnterMemo.reset(); }

// Turns loss of focus into the exit methods of the fields. It acts before the base sees the event
// and consumes nothing itself, as every event is passed on at the end.
bool TFrmCdFornecedor::eventFilter(QObject* alvo, QEvent* evento)
{
    if (evento->type() == QEvent::FocusIn && alvo == MmCliente) {
        MmClienteEnter();
    } else if (evento->type() == QEvent::FocusOut) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
        auto* campo = qobject_cast<QWidget*>(alvo);
        // a popup or another window taking the focus is no exit
        const bool saida = motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason && campo
                        && campo->isVisible();
        const auto* linha = qobject_cast<QLineEdit*>(alvo);
        // Read-only or disabled line edits run no exit, so moving through a record that is not
        // being edited neither rewrites nor checks its fields.
        const bool editavel = !linha || (!linha->isReadOnly() && linha->isEnabled());
        // The memo is released for any reason of losing focus, even a popup or another window,
        // because its next FocusIn sets the suspension up again.
        if (alvo == MmCliente) MmClienteExit();
        else if (saida && editavel) {
            // The last branch takes the remaining line edits, and saiNota ignores those that are
            // not scores.
            if (alvo == EdtNome) EdtNomeExit();
            else if (alvo == MskInscricao) MskInscricaoExit();
            else if (alvo == CbxCidade && CbxCidade->isEnabled()) CbxCidadeExit();
            else if (linha) saiNota(const_cast<QLineEdit*>(linha));
        }
    }
    return TFrmCadFamilia::eventFilter(alvo, evento);
}
