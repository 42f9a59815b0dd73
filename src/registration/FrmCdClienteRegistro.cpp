// The customer window's record: the current list row into the fields, the
// fields editable or not, New, Alter, Cancel, Save and Delete.
#include "registration/FrmCdCliente.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/DocumentosBR.h"
#include "core/EstadoLogin.h"
#include "core/FuncoesTexto.h"
#include "core/LogEventos.h"
#include "core/RelogioEstacao.h"
#include "core/RelogioServidor.h"
#include "core/RotinasTela.h"
#include "domain/FrmBuscaBase.h"
#include "platform/Datas.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"
#include "registration/AnotaFalha.h"
#include "shell/FrmPrincipal.h"
#include "shell/RegistroBuscas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The position in this list is the item index of RgTpVencimento: a stored "3" selects item 2, and
// item 2 is saved as "3". Changing the order here, or in the group, would change the meaning of
// records already stored.
const QStringList kPublicoPrivado = {QStringLiteral("I"), QStringLiteral("2"), QStringLiteral("3"),
                                     QStringLiteral("4")};

QString dinheiroDoBanco(const QVariant& v) { return Moeda::deVariant(v).formata(2, false); }

// Text that cannot be read as money yields a default Moeda instead of an error, so saving does not
// stop on an empty amount. What can be read is rounded to two decimals.
Moeda dinheiroDoCampo(const QLineEdit* campo)
{
    Moeda m;
    return Moeda::tentaTexto(campo->text(), &m) ? m.arredondado(2) : Moeda();
}

// Blanks around the number are dropped, and empty or non-numeric text gives 0: " 15 " is 15, "abc"
// is 0.
int inteiroDoCampo(const QLineEdit* campo) { return campo->text().trimmed().toInt(); }

// The empty birth date as the field shows it, whatever blank its mask uses.
QString textoMascara(const QLineEdit* campo)
{
    // displayText keeps the mask's blanks, which text() leaves out. The character after the last
    // semicolon of a mask is its blank: with "99/99/9999;_" an empty field shows "__/__/____" and
    // comes out as two spaces, slash, two spaces, slash, four spaces. A mask without a semicolon
    // already uses spaces.
    QString t = campo->displayText();
    const QString mascara = campo->inputMask();
    const qsizetype p = mascara.lastIndexOf(u';');
    if (p >= 0 && p + 1 < mascara.size()) t.replace(mascara[p + 1], u' ');
    return t;
}

// One typed digit is enough to make the field not empty; a half-typed date then has to pass
// dataNascimentoValida.
bool nascimentoVazio(const QLineEdit* campo) { return textoMascara(campo) == QStringLiteral("  /  /    "); }

}  // namespace

bool TFrmCdCliente::editando() const
{
    return Status.contem(Tstatus::Novo) || Status.contem(Tstatus::Alterar);
}

QString TFrmCdCliente::dsUsuario() const { return TFormPrincipal::carimboUsuario(); }

// Fills the record from the current list row, with further reads for the type name, neighbourhood,
// documents and telephones. Later steps use fields set by earlier ones, such as EdtCodigo for the
// documents and EdtCdMunicipio for the neighbourhoods, so the order matters. An Erro is shown and
// ends the filling: fields already set keep the new row, the rest are not reached.
void TFrmCdCliente::AtualizaCampos()
{
    if (linhaAtual() < 0) {
        LimpaCampos(TBSheetMdCadastroDados);
        return;
    }
    const auto texto = [this](const char* coluna) { return valorAtual(QString::fromUtf8(coluna)).toString(); };
    try {
        EdtCodigo->setText(texto("Código"));
        EdtFormaReceb->setText(texto("dsTipoRecebimento"));
        EdtNumero->setText(texto("nrNumero"));
        EdtNome->setText(texto("Cliente"));
        EdtHomePage->setText(texto("dsHomePage"));
        EdtEmail->setText(texto("dsEmail"));
        EdtEmail_Danfe->setText(texto("dsEmailNfe"));
        EdtnrCartao->setText(texto("nrCartao"));
        EdtEndereco->setText(texto("Endereço"));
        EdtComplemento->setText(texto("Complemento"));
        EdtCep->setText(texto("CEP"));
        EdtBairro->setText(texto("Bairro"));
        DtCadastro->setDate(Datas::dataDoBanco(valorAtual(QStringLiteral("DtCadastro"))));
        Label10->setText(QStringLiteral("Cliente -> ") + EdtNome->text());

        EdtLimite->setText(dinheiroDoBanco(valorAtual(QStringLiteral("Limite_Crédito"))));
        EdtDescVista->setText(dinheiroDoBanco(valorAtual(QStringLiteral("vlDescVista"))));
        EdtDescPrazo->setText(dinheiroDoBanco(valorAtual(QStringLiteral("vlDescPrazo"))));
        edtComissao->setText(dinheiroDoBanco(valorAtual(QStringLiteral("ComissaoCliente"))));
        EdtDias->setText(texto("nrDiaVenc"));
        EdtDia2->setText(texto("nrDiaVenc2"));
        LblCadastro->setText(QStringLiteral("Atualizado por: ") + texto("dsUsuario") + QStringLiteral(" Data: ")
                             + Datas::texto(Datas::dataDoBanco(valorAtual(QStringLiteral("dtAlteracao")))));
        EdtMotivo->setText(texto("dsMotivo"));
        EdtPrevenda->setText(texto("dsPreVenda"));
        EdtLocalizacao->setText(texto("dsLocalizacao"));

        const QString tipo = texto("TipCli");
        EdtcdtpCli->setText(tipo);
        // The name is cut to 20 characters before the search because findText wants the whole item
        // text to match. When nothing matches it returns -1, which leaves the combo without a
        // selection.
        const QString nomeTipo =
            tipo.isEmpty() ? QString() : TDAOCadastroCliente::nomeTipoCliente(tipo.toInt()).left(20);
        CbBtpCli->setCurrentIndex(nomeTipo.isEmpty() ? -1 : CbBtpCli->findText(nomeTipo));

        CbxEstado->setCurrentIndex(CbxEstado->findText(texto("Estado")));
        // The state's handler is run before the city is searched, as indicePorNome looks through
        // CbxCidade in whatever condition that handler leaves it.
        CbxEstadoChange();
        const int cidade = indicePorNome(CbxCidade, texto("Cidade"));
        // The same index is used for the combo and for m_municipios, so the two must stay in the
        // same order. A city that is not in the list is shown as plain text with its code cleared,
        // and verificaSalvar refuses the record until a listed city is given.
        if (cidade >= 0) {
            CbxCidade->setCurrentIndex(cidade);
            EdtCdMunicipio->setText(m_municipios[cidade].codigo);
        } else {
            CbxCidade->setEditText(texto("Cidade"));
            EdtCdMunicipio->clear();
        }

        {
            const QSignalBlocker semTroca(CbxBairro);
            CbxBairro->clear();
        }
        m_bairros.clear();
        EdtCdBairro->clear();
        // Neighbourhood codes are loaded with the delivery option on and a city code known.
        // Otherwise list and code stay empty, and registroDosCampos leaves cdBairro unset, because
        // empty text fails toInt.
        if (gUsaVeskDelivery && !EdtCdMunicipio->text().isEmpty()) {
            EdtCdBairro->setText(texto("cdBairro"));
            preencheLista(CbxBairro, TDAOCadastroCliente::bairros(EdtCdMunicipio->text()), m_bairros);
            if (!EdtCdBairro->text().isEmpty())
                CbxBairro->setCurrentIndex(
                    CbxBairro->findText(TDAOCadastroCliente::nomeBairro(EdtCdBairro->text().toInt())));
        }

        EdtCdRegiao->setText(texto("cdRegiao"));
        const QString regiao = EdtCdRegiao->text();
        // A code that is empty or "0" stands for no region, so the row's region name is not even
        // searched.
        CbxRegiao->setCurrentIndex(regiao.isEmpty() || regiao == u"0" ? -1 : CbxRegiao->findText(texto("Regiao")));
        selecionaPorCodigo(CbxVendedor, m_vendedores, texto("cdPessoa_1"), EdtCdVendedor);

        MmCliente->setPlainText(texto("dsMemo"));

        // Any value other than "F", an empty one included, is treated as a legal person. In
        // RgPessoaD, item 0 is the natural person and item 1 the legal one, here and in the checks
        // before saving.
        const bool juridica = texto("Existir") != u"F";
        const TCadastroCliente doc = TDAOCadastroCliente::documentos(EdtCodigo->text().toInt(), juridica);
        if (!juridica) {
            MskCpf->setText(doc.cpf);
            MskNascimento->setText(doc.nascimento.isValid() ? Datas::texto(doc.nascimento) : QString());
            MskInscricaoMunic->setText(doc.inscricaoMunicipal);
            MskInscricao2->setText(doc.inscricaoRural);
            EdtIdentidade->setText(doc.identidade);
            EdtNaturalidade->setText(doc.apelido);
            // registroDosCampos reads the documents of both kinds whatever the person is, so the
            // other kind's fields must be emptied or the previous customer's data would be saved
            // with this one.
            for (QLineEdit* e : {MskCgc, MskInscricao, EdtRazao, EdtContato, EdtTelContato, EdtRamalContato})
                e->clear();
        } else {
            MskCgc->setText(doc.cnpj);
            MskInscricao->setText(doc.inscricaoEstadual);
            EdtRazao->setText(doc.razao);
            EdtContato->setText(doc.contato);
            EdtTelContato->setText(doc.telContato);
            EdtRamalContato->setText(doc.ramalContato);
            MskInscricaoMunic->setText(doc.inscricaoMunicipal);
            for (QLineEdit* e : {MskCpf, MskNascimento, MskInscricao2, EdtIdentidade, EdtNaturalidade}) e->clear();
        }
        RgPessoaD->setItemIndex(juridica ? 1 : 0);
        RgPessoaDClick();

        const int vencimento = kPublicoPrivado.indexOf(texto("DsPublicoPrivado"));
        if (vencimento >= 0) {
            RgTpVencimento->setItemIndex(vencimento);
            RgTpVencimentoClick();
        }

        CkbAtivosD->setChecked(texto("DsAtivo") == u"S");
        ckRestricao->setChecked(texto("dsRestricao") == u"S");
        CkAtacado->setChecked(texto("dsAtacado") == u"S");
        CkVista->setChecked(texto("dsVista") == u"S");

        carregaTelefones(EdtCodigo->text().toInt());
        // so that an alteration writes the stored contract back unless it is edited
        if (contratos()) mostraContrato();
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
}

// The fields a record's editing opens and closes (the state list stays
// enabled while browsing).
void TFrmCdCliente::AtivaCampos()
{
    // Reaches the line edits placed directly on the tab, not the editors inside combos and date
    // fields. EdtCodigo is left out, so the code cannot be typed over.
    for (QLineEdit* e : TBSheetMdCadastroDados->findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly))
        if (e != EdtCodigo) e->setReadOnly(false);
    MmCliente->setReadOnly(false);
    for (QLineEdit* e : {EdtDias, EdtDia2}) e->setReadOnly(false);
    for (QWidget* w : std::initializer_list<QWidget*>{CbBtpCli, CbxRegiao, CbxVendedor, CbxCidade, CbxEstado,
                                                      CbxBairro, DtCadastro, CkbAtivosD, ckRestricao, CkAtacado,
                                                      CkVista, BtnCriarNrCartao})
        w->setEnabled(true);
    // Telephones are closed while a customer is being altered. preparaNovo opens the three fields
    // again, and so has to do it after calling this method.
    for (QWidget* w : std::initializer_list<QWidget*>{CbxTelefone, EdtRamal, EdtTipoTel, SBtnTelefone})
        w->setEnabled(false);
}

// Returns the window to browsing. Called after a successful save; a refused or failed save does
// not come here and leaves the fields open for correction.
void TFrmCdCliente::DesativaCampos()
{
    for (QLineEdit* e : TBSheetMdCadastroDados->findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly))
        e->setReadOnly(true);
    MmCliente->setReadOnly(true);
    for (QLineEdit* e : {EdtDias, EdtDia2}) e->setReadOnly(true);
    for (QWidget* w : std::initializer_list<QWidget*>{CbBtpCli, CbxRegiao, CbxVendedor, CbxCidade, CbxBairro,
                                                      DtCadastro, CkbAtivosD, ckRestricao, CkAtacado, CkVista,
                                                      BtnCriarNrCartao})
        w->setEnabled(false);
    CbxEstado->setEnabled(true);
    // Also undoes the disabling that falhaAoSalvar does after a failed inclusion.
    EdtCodigo->setEnabled(true);
    // The combo stays enabled so that another number can be picked, while its editor is read-only
    // so that none can be typed.
    CbxTelefone->lineEdit()->setReadOnly(true);
    for (QWidget* w : std::initializer_list<QWidget*>{CbxTelefone, EdtRamal, EdtTipoTel}) w->setEnabled(true);
    // the phone window is another folder's: usable once it is registered
    SBtnTelefone->setEnabled(RegistroBuscas::registrada(QStringLiteral("TFrmCdTelefone")));
    if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroDados) EdtNome->setFocus();
    else if (PgCtrolMdCadastro->currentWidget() == TBSheetVencimentos) EdtDias->setFocus();
}

// Collects the whole form into one record without judging it, so verificaSalvar and
// dataNascimentoValida must have passed first. Documents, postal code and municipal registration
// are reduced to their digits. The optional codes, cdTipo and cdBairro, are assigned when their
// text is a number and otherwise keep the record's default.
TCadastroCliente TFrmCdCliente::registroDosCampos() const
{
    TCadastroCliente c;
    c.codigo = EdtCodigo->text().toInt();
    c.nome = EdtNome->text();
    c.juridica = RgPessoaD->itemIndex() == 1;
    c.ativo = CkbAtivosD->isChecked();
    c.dtCadastro = DtCadastro->date();
    c.tipoRecebimento = EdtFormaReceb->text();
    c.memo = MmCliente->toPlainText();
    c.homePage = EdtHomePage->text();
    c.email = EdtEmail->text();
    c.emailNFe = EdtEmail_Danfe->text();
    c.comissao = dinheiroDoCampo(edtComissao);

    c.cpf = SoNumeros(MskCpf->text());
    c.identidade = EdtIdentidade->text();
    // An empty birth date is stored as 1 January 1900. A date that does not exist, such as
    // 31/02/2000, would become an invalid QDate here, which is why it is tested before the save
    // begins.
    c.nascimento = nascimentoVazio(MskNascimento)
                       ? QDate(1900, 1, 1)
                       : QDate::fromString(MskNascimento->text(), QStringLiteral("dd/MM/yyyy"));
    c.apelido = EdtNaturalidade->text();
    c.inscricaoRural = MskInscricao2->text();
    c.cnpj = SoNumeros(MskCgc->text());
    c.inscricaoEstadual = MskInscricao->text();
    c.razao = EdtRazao->text();
    c.contato = EdtContato->text();
    c.telContato = EdtTelContato->text();
    c.ramalContato = EdtRamalContato->text();

    bool ok = false;
    const int tipo = EdtcdtpCli->text().toInt(&ok);
    if (ok) c.cdTipo = tipo;
    // With no item chosen the index is -1, outside the list, and value() falls back to "I"; item 1
    // gives "2".
    c.publicoPrivado = kPublicoPrivado.value(RgTpVencimento->itemIndex(), QStringLiteral("I"));
    c.limiteCredito = dinheiroDoCampo(EdtLimite);
    c.diaVenc = inteiroDoCampo(EdtDias);
    c.diaVenc2 = inteiroDoCampo(EdtDia2);
    c.cdRegiao = inteiroDoCampo(EdtCdRegiao);
    c.cdVendedor = inteiroDoCampo(EdtCdVendedor);
    c.motivo = EdtMotivo->text();
    c.atacado = CkAtacado->isChecked();
    c.restricao = ckRestricao->isChecked();
    c.vista = CkVista->isChecked();
    c.localizacao = EdtLocalizacao->text();
    c.prevenda = EdtPrevenda->text();
    c.descVista = dinheiroDoCampo(EdtDescVista);
    c.descPrazo = dinheiroDoCampo(EdtDescPrazo);
    c.nrCartao = EdtnrCartao->text();
    c.inscricaoMunicipal = SoNumeros(MskInscricaoMunic->text());
    if (contratos()) c.contrato = contratoDosCampos();

    c.logradouro = EdtEndereco->text();
    c.numero = EdtNumero->text();
    c.complemento = EdtComplemento->text();
    c.cep = SoNumeros(EdtCep->text());
    c.bairro = EdtBairro->text();
    c.cidade = CbxCidade->currentText();
    c.cdMunicipio = EdtCdMunicipio->text();
    c.uf = CbxEstado->currentText();
    const int bairro = EdtCdBairro->text().toInt(&ok);
    if (ok) c.cdBairro = bairro;

    c.telefone = CbxTelefone->currentText().trimmed();
    c.ramal = EdtRamal->text();
    c.tipoTelefone = EdtTipoTel->text();
    return c;
}

// Legal persons and empty dates pass, since there is nothing to check. For a natural person
// 30/02/2001 fails, as it has the right form but no such day exists.
bool TFrmCdCliente::dataNascimentoValida() const
{
    if (RgPessoaD->itemIndex() != 0 || nascimentoVazio(MskNascimento)) return true;
    return QDate::fromString(MskNascimento->text(), QStringLiteral("dd/MM/yyyy")).isValid();
}

// Clears the form, opens it with AtivaCampos and then sets the starting values. Several of the
// later steps deliberately reverse what AtivaCampos has opened or closed, so they cannot be moved
// above it.
void TFrmCdCliente::preparaNovo()
{
    {
        // The combo is emptied together with m_telefones; with its signals held back, no handler
        // runs while the two differ.
        const QSignalBlocker semTroca(CbxTelefone);
        CbxTelefone->clear();
    }
    m_telefones.clear();
    LimpaCampos(TBSheetMdCadastroDados);
    CarregaVendedores();
    AtivaCampos();
    Label10->setText(QStringLiteral("Cliente -> "));

    CkbAtivosD->setChecked(true);
    // A new customer starts as active, and the box is locked so that this cannot be changed during
    // the inclusion.
    CkbAtivosD->setEnabled(false);
    // The first telephone is entered along with the new record, so the fields that AtivaCampos has
    // just closed are opened and made writable.
    for (QWidget* w : std::initializer_list<QWidget*>{CbxTelefone, EdtRamal, EdtTipoTel}) w->setEnabled(true);
    EdtRamal->setReadOnly(false);
    EdtTipoTel->setReadOnly(false);
    CbxTelefone->lineEdit()->setReadOnly(false);
    RgPessoaD->setItemIndex(0);
    RgPessoaDClick();

    if (CbBtpCli->count() > 0) CbBtpCli->setCurrentIndex(0);
    // Selecting an item does not itself guarantee the code field, and it is this field that
    // registroDosCampos reads, so it is filled from the list that matches the combo.
    EdtcdtpCli->setText(codigoEscolhido(CbBtpCli, m_tipos));
    if (CbxRegiao->count() > 0) CbxRegiao->setCurrentIndex(0);
    EdtCdRegiao->setText(codigoEscolhido(CbxRegiao, m_regioes));
    EdtDias->setText(QStringLiteral("0"));
    RgTpVencimento->setItemIndex(0);
    RgTpVencimentoClick();
    for (QLineEdit* e : {EdtDescVista, EdtDescPrazo, edtComissao}) e->setText(QStringLiteral("0,00"));

    try {
        // This number is provisional: salvaRegistro puts the stored code in its place. If it
        // cannot be obtained the error is shown and the preparation continues.
        EdtCodigo->setText(QString::number(TDAOCadastroCliente::codigoProvisorio()));
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
    EdtCodigo->setEnabled(true);

    const QDate hoje = RelogioEstacao::agora().date();
    DtCadastro->setDate(hoje);
    MskNascimento->setText(Datas::texto(hoje));
    EdtDataChegada->setDate(hoje);
    // Counted in days, not as a calendar year: from 10/03/2025 it gives 10/03/2026, but from
    // 10/03/2023 it gives 09/03/2024, because a 29 February lies between.
    EdtDataSaida->setDate(hoje.addDays(365));
    CbxCidade->setEnabled(true);

    // a new customer gets the shop's credit limit; another one is set by altering it
    EdtLimite->setText(Moeda::deDouble(gNrLimiteCredito).formata(2, false));
    // Has to follow AtivaCampos, which makes the line edits of the record tab writable.
    EdtLimite->setReadOnly(true);
    // The discounts are out of sight but still read when saving, so the "0,00" set above is what a
    // new customer gets.
    for (QWidget* w : std::initializer_list<QWidget*>{LblDescVista, EdtDescVista, LblDescPrazo, EdtDescPrazo})
        w->hide();

    if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroDados) EdtNome->setFocus();
    else EdtDias->setFocus();
}

// Expects the fields to hold the stored record, as AtualizaCampos leaves them. A fresh TLogSped
// takes the values under "A" before the user can type; BtnMdSalvarClick adds those under "D", and
// salvaRegistro writes the pair after the alteration. Taking the first set any later would lose
// the old values.
void TFrmCdCliente::preparaAlteracao()
{
    AtivaCampos();
    CarregaVendedores();
    m_sped = std::make_unique<TLogSped>();
    preencheSped(QStringLiteral("A"));
    if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroDados) EdtNome->setFocus();
    else EdtDias->setFocus();
}

void TFrmCdCliente::recarregaListas()
{
    try {
        CarregaVendedores();
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
}

// Does nothing when no alteration has created m_sped. The registration number comes from a
// different field for each kind of person, so RgPessoaD has to be right before the call.
void TFrmCdCliente::preencheSped(const QString& tipo)
{
    if (!m_sped) return;
    const bool juridica = RgPessoaD->itemIndex() == 1;
    m_sped->preencheVetorSped(tipo, EdtNome->text(), SoNumeros(MskCgc->text()), SoNumeros(MskCpf->text()),
                              juridica ? MskInscricao->text() : MskInscricao2->text(), EdtCdMunicipio->text(),
                              EdtEndereco->text(), EdtNumero->text(), EdtComplemento->text(), EdtBairro->text());
}

// Runs the checks in order and stops at the first that fails. The duplicate search comes last
// because it needs the database. It is not purely a check: it can select the city, replace or
// clear its code, and clear an invalid document.
bool TFrmCdCliente::verificaSalvar()
{
    if (!CamposObrigatoriosPreenchidos(TBSheetMdCadastroDados)) return false;
    if (gUsaVeskDelivery && EdtCdBairro->text().isEmpty()) {
        Mensagem::mostra(QStringLiteral("Atenção"), QStringLiteral("Selecione um bairro."), Mensagem::Icone::Aviso,
                         QMessageBox::Ok, QMessageBox::NoButton, this);
        return false;
    }
    if (RgPessoaD->itemIndex() < 0) {
        mensagemSimples(QStringLiteral("Você deve especificar se o cliente é pessoa física ou jurídica!"));
        return false;
    }
    // a city typed as one of the list counts as chosen
    const int cidade = indicePorNome(CbxCidade, CbxCidade->currentText());
    if (cidade < 0) {
        // Text that names no listed city loses any code left from an earlier choice, which makes
        // the test below refuse it.
        EdtCdMunicipio->clear();
    } else if (CbxCidade->currentIndex() != cidade || EdtCdMunicipio->text().isEmpty()) {
        CbxCidade->setCurrentIndex(cidade);
        // Called directly because setCurrentIndex signals nothing when the index is already the
        // right one, which is the case of a selected city whose code is empty.
        CbxCidadeChange();
    }
    if (EdtCdMunicipio->text().isEmpty()) {
        Mensagem::mostra(QStringLiteral("Erro"), QStringLiteral("Selecione a cidade novamente"),
                         Mensagem::Icone::Erro, QMessageBox::Ok, QMessageBox::NoButton, this);
        CbxCidade->setFocus();
        return false;
    }
    // The second check is skipped when the first fails, so no search is made for an invalid
    // number.
    return verificaDocumento() && verificaDuplicado();
}

// The document is optional: no digits at all counts as valid. Otherwise the two check digits are
// worked out from the base and the result is compared with what was typed: 9 + 2 = 11 digits for a
// CPF, 12 + 2 = 14 for a CNPJ.
bool TFrmCdCliente::verificaDocumento()
{
    const bool juridica = RgPessoaD->itemIndex() == 1;
    QLineEdit* campo = juridica ? MskCgc : MskCpf;
    const QString numero = SoNumeros(campo->text());
    if (numero.isEmpty()) return true;
    const int base = juridica ? 12 : 9;
    bool valido = false;
    try {
        valido = CalculaDigitosCpfCnpj(numero.left(base)) == numero.left(base + 2);
    } catch (const Erro&) {
        valido = false;  // too few digits for a base: no valid number either
    }
    if (valido) return true;
    mensagemSimples(juridica ? QStringLiteral("CNPJ invalido redigite ou deixe em branco!")
                             : QStringLiteral("CPF invalido redigite ou deixe em branco!"));
    // The user may be on another tab, so the record tab is brought forward before the field gets
    // the focus. The field is emptied, so saving again without retyping leaves the document blank,
    // as the message offers.
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroDados);
    campo->setFocus();
    campo->clear();
    return false;
}

// Applies to inclusions. The search takes no customer code to leave out, so during an alteration
// it could find the very record being edited. A duplicate is a question, not a ban: Yes lets the
// save go on, and No is the default button.
bool TFrmCdCliente::verificaDuplicado()
{
    if (!Status.contem(Tstatus::Novo)) return true;
    const bool juridica = RgPessoaD->itemIndex() == 1;
    const QString numero = SoNumeros((juridica ? MskCgc : MskCpf)->text());
    if (numero.isEmpty()) return true;
    std::optional<ItemCodigo> outro;
    try {
        outro = TDAOCadastroCliente::clienteComDocumento(numero, juridica);
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
        // When the search itself fails, nobody can tell whether the document is taken, so the save
        // is refused.
        return false;
    }
    if (!outro) return true;
    const QString texto = (juridica ? QStringLiteral("Este CNPJ já está cadastrado com o CLIENTE --> ")
                                    : QStringLiteral("Este CPF já está cadastrado com o CLIENTE --> "))
                        + outro->codigo + QStringLiteral(" - ") + outro->nome
                        + QStringLiteral("\n \nDeseja cadastrá-lo mesmo assim?");
    if (Mensagem::mostra(QStringLiteral("Confirmar"), texto, Mensagem::Icone::Pergunta,
                         QMessageBox::Yes | QMessageBox::No, QMessageBox::No, this)
        == QMessageBox::Yes)
        return true;
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroDados);
    EdtNome->setFocus();
    return false;
}

void TFrmCdCliente::mensagemSimples(const QString& texto)
{
    Mensagem::mostra(QApplication::applicationName(), texto, Mensagem::Icone::Nenhum, QMessageBox::Ok,
                     QMessageBox::NoButton, this);
}

void TFrmCdCliente::mostraErroOperacao(const QString& texto)
{
    Mensagem::mostra(QStringLiteral("Erro"), texto, Mensagem::Icone::Erro, QMessageBox::Ok, QMessageBox::NoButton,
                     this);
}

// Runs a save from button to refreshed list: base class click, checks, transaction, message, then
// back to browsing. The writing is done by salvaRegistro through salvaEmTransacao. Each early
// return leaves the state and the typed values alone, so the user can correct and try again.
void TFrmCdCliente::BtnMdSalvarClick()
{
    TFrmCadFamilia::BtnMdSalvarClick();
    if (!editando() || !verificaSalvar()) return;
    const bool novo = Status.contem(Tstatus::Novo);
    // Placed after verificaSalvar because that check may still change the city code, which is
    // among the values recorded.
    if (!novo) preencheSped(QStringLiteral("D"));
    // dates travel as dates: a date that does not exist fails here, before any statement
    if (!dataNascimentoValida()) {
        mostraErroOperacao(novo ? QStringLiteral("Não foi possivel salvar os dados!")
                                : QStringLiteral("Não foi possivel alterar os dados!"));
        return;
    }
    if (!salvaEmTransacao()) return;
    Mensagem::informacao(novo ? QStringLiteral("Inclusão Ok!") : QStringLiteral("Alteração Ok!"), this);
    DesativaCampos();
    voltaAoPadrao();
    // AtualizaQryConsulta looks for the code in EdtCodigo. After an inclusion that is already the
    // stored code, so the list opens on the customer just saved.
    AtualizaQryConsulta();
}

// Does the writing for all three operations. A filled m_excluindo means a deletion and is tested
// before Status; after that Novo means an insertion and anything else an alteration. Errors are
// not caught here, so a failure in the record or in its log entry ends the method and leaves the
// answer to the caller.
void TFrmCdCliente::salvaRegistro()
{
    if (m_excluindo) {
        TDAOCadastroCliente::exclui(*m_excluindo, RgPessoaD->itemIndex() == 1,
                                    gFlagEmpresa.texto().trimmed().toUpper() == u"ZENDORAVILLES");
        SalvaLogEventosEm(conexao(), QStringLiteral("Exclusão de cliente."), QDateTime(PegaDatabanco(), QTime(0, 0)),
                          pegaHoraBanco(), QString::number(*m_excluindo), QString(), 0,
                          gCodigoUsuario.texto().toInt(), QStringLiteral("1"));
        return;
    }
    TCadastroCliente c = registroDosCampos();
    // The company flag is trimmed and put in capitals before it is compared, so blanks at the ends
    // and letter case do not affect the result. The deletion above uses the same test, and the two
    // must stay alike.
    const TDAOCadastroCliente::Gravacao g{dsUsuario(), gUsaVeskDelivery,
                                          gFlagEmpresa.texto().trimmed().toUpper() == u"ZENDORAVILLES"};
    // The log takes day and time separately: the database's date set at midnight here, and its
    // hour through pegaHoraBanco.
    const QDateTime dia(PegaDatabanco(), QTime(0, 0));
    const int usuario = gCodigoUsuario.texto().toInt();
    if (Status.contem(Tstatus::Novo)) {
        TDAOCadastroCliente::insere(c, g);
        // Takes the code as insere leaves it in the record, replacing the provisional one. The log
        // entry and the later search in the list depend on this number.
        EdtCodigo->setText(QString::number(c.codigo));
        SalvaLogEventosEm(conexao(), QStringLiteral("Cadastro de cliente"), dia, pegaHoraBanco(),
                          QString::number(c.codigo), QString(), 0, usuario, QStringLiteral("1"));
        return;
    }
    TDAOCadastroCliente::altera(c, g);
    SalvaLogEventosEm(conexao(), QStringLiteral("Alteração de Cliente"), dia, pegaHoraBanco(),
                      QString::number(c.codigo), QString(), 0, usuario, QStringLiteral("1"));
    // Comes last, so the old and new values are written once the alteration and its log entry have
    // gone through. Inclusions and deletions have returned before this point.
    if (m_sped) m_sped->Grava_Sped(QString::number(c.codigo));
}

// Picks the message by the same order of tests as salvaRegistro, with deletion first, because
// Status says nothing about a deletion. It must therefore run while m_excluindo is still filled.
// The user gets a general message; for an inclusion the error's own text is also handed to
// AnotaFalhaGravacao.
void TFrmCdCliente::falhaAoSalvar(const Erro& e)
{
    if (m_excluindo) {
        mostraErroOperacao(QStringLiteral("Você não pode excluir este cliente!"));
        return;
    }
    if (!Status.contem(Tstatus::Novo)) {
        mostraErroOperacao(QStringLiteral("Não foi possivel alterar os dados!"));
        return;
    }
    AnotaFalhaGravacao(QStringLiteral("TFrmCdCliente.BtnMdSalvarClick"), e.texto());
    mostraErroOperacao(QStringLiteral("Não foi possivel salvar os dados!"));
    EdtCodigo->setEnabled(false);
}

// Deletes the customer of the current list row, after the row's own flag, the user's confirmation
// and the searches for entries and equipment have all let it through. These tests come before the
// transaction, so a refusal has nothing to undo.
void TFrmCdCliente::excluiRegistro()
{
    if (linhaAtual() < 0) return;
    // An "N" in the row forbids deletion; other values, an empty one included, go on to the
    // confirmation.
    if (valorAtual(QStringLiteral("Excluir")).toString() == u"N") {
        Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("Este cliente não pode ser excluido!"),
                         Mensagem::Icone::Aviso, QMessageBox::Ok, QMessageBox::NoButton, this);
        BtnMdCancelarClick();
        return;
    }
    if (Mensagem::mostra(QStringLiteral("Confirmar"), QStringLiteral("Confirma a exclusão deste cliente?"),
                         Mensagem::Icone::Pergunta, QMessageBox::Yes | QMessageBox::No, QMessageBox::No, this)
        != QMessageBox::Yes)
        return;
    const int codigo = valorAtual(QStringLiteral("Código")).toInt();
    const auto recusa = [this](const QString& texto) {
        Mensagem::mostra(QStringLiteral("Confirmar"), texto, Mensagem::Icone::Pergunta, QMessageBox::Ok,
                         QMessageBox::NoButton, this);
    };
    try {
        if (TDAOCadastroCliente::possuiLancamentos(codigo)) {
            recusa(QStringLiteral("Este cliente possui lancamentos. Você não poderá excluí-lo!"));
            return;
        }
        if (TDAOCadastroCliente::possuiEquipamentos(codigo)) {
            recusa(QStringLiteral("Este cliente possui equipamentos. Você não poderá excluí-lo!"));
            return;
        }
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
        // A search that fails proves nothing about the customer's entries or equipment, so the
        // deletion is given up.
        return;
    }

    // the same transaction path as a save, its failure told by falhaAoSalvar
    m_excluindo = codigo;
    const bool excluiu = salvaEmTransacao();
    // Must be emptied whatever the outcome: while it holds a code, salvaRegistro deletes instead
    // of saving, and the next save would remove this customer.
    m_excluindo.reset();
    if (excluiu) Mensagem::informacao(QStringLiteral("Cliente excluído com sucesso!"), this);
    // the next row (the deleted one when it was the last) is shown after the list runs again
    EdtNome->setFocus();
    BtnMdProximoClick();
    // AtualizaQryConsulta returns to the code held in this field, so the neighbouring row's code
    // has to be there before the list runs. AtualizaCampos follows and fills the form from the row
    // the new list stands on.
    EdtCodigo->setText(valorAtual(QStringLiteral("Código")).toString());
    AtualizaQryConsulta();
    AtualizaCampos();
}
