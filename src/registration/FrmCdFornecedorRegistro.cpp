// The supplier window's record: New, Alter, Cancel, the checks of a save,
// the save itself and Delete.
#include "registration/FrmCdFornecedor.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/DocumentosBR.h"
#include "core/EstadoLogin.h"
#include "core/FuncoesTexto.h"
#include "core/LogEventos.h"
#include "core/RelogioEstacao.h"
#include "core/RelogioServidor.h"
#include "core/RotinasLoja.h"
#include "core/RotinasTela.h"
#include "domain/FrmBuscaBase.h"
#include "platform/Datas.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"
#include "registration/AnotaFalha.h"
#include "registration/DAOCadastroFornecedor.h"
#include "shell/FrmPrincipal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

namespace {

// Takes a supplier record from the form to the database and back to rest. preparaNovo or
// preparaAlteracao opens the fields; BtnMdSalvarClick then runs verificaRegistro, for an
// alteration also verificaAlteracao, and only then salvaEmTransacao. salvaRegistro holds the
// writes for insert, alter and delete alike, with m_excluindo telling it that a delete is under
// way. m_cnpjAlteracao and m_sped carry the state from before an alteration to its checks and its
// log, so preparaAlteracao must run before the user edits anything. Amount fields that can't be
// parsed count as a default Moeda.
Moeda valorDoCampoFornecedor(const QLineEdit* campo)
{
    Moeda m;
    return Moeda::tentaTexto(campo->text().trimmed(), &m) ? m : Moeda();
}

// For the companies in this list verificaAlteracao does not refuse a repeated CNPJ or CPF. The
// setting is trimmed and upper-cased before the comparison, so an entry must be written in
// capitals to match.
const QStringList kEmpresasSemRecusa = {QStringLiteral("VOSKEM"), QStringLiteral("ZUMPEL"),
                                        QStringLiteral("QUIRMELO"), QStringLiteral("DOVRASKI")};

}  // namespace

// Gives a user stamp of at most 16 characters: up to 7 for the code and a space, up to 9 for the
// login. Code "12" with login "vendas" gives "12 vendas"; nothing is padded, and a code of 7 or
// more characters pushes out the space.
QString TFrmCdFornecedor::dsUsuario() const
{
    const QString codigo = gCodigoUsuario.texto();
    // the login as the status bar shows it
    const QString login = TFormPrincipal::carimboUsuario().mid(codigo.size() + 1);
    return QString(codigo + u' ').left(7) + login.left(9);
}

void TFrmCdFornecedor::mensagemSimples(const QString& texto)
{
    Mensagem::mostra(QApplication::applicationName(), texto, Mensagem::Icone::Nenhum, QMessageBox::Ok,
                     QMessageBox::NoButton, this);
}

void TFrmCdFornecedor::mostraErroOperacao(const QString& texto)
{
    Mensagem::mostra(QStringLiteral("Erro"), texto, Mensagem::Icone::Erro, QMessageBox::Ok, QMessageBox::NoButton,
                     this);
}

// Copies the form as it stands, without checking it; verificaRegistro has to come first. Fields of
// both kinds of person are read whichever is chosen, so what was left in the other set goes into
// the record too.
TCadastroFornecedor TFrmCdFornecedor::registroDosCampos() const
{
    TCadastroFornecedor f;
    // An empty or non-numeric code becomes 0.
    f.codigo = EdtCodigo->text().toInt();
    f.nome = EdtNome->text();
    // No choice (-1) would read as a natural person here; verificaRegistro refuses that case
    // before a save gets this far.
    f.juridica = RgPessoaD->itemIndex() == 1;
    f.ativo = CkbAtivosD->isChecked();
    f.dtCadastro = DtCadastro->date();
    f.memo = MmCliente->toPlainText();
    f.homePage = EdtHomePage->text();
    f.email = EdtEmail->text();
    f.emailNFe = EdtEmail_Danfe->text();
    f.comissao = valorDoCampoFornecedor(edtComissao);
    f.naoContribuinte = ckbIndIEDest->isChecked();

    f.cpf = SoNumeros(MskCpf->text());
    f.identidade = EdtIdentidade->text();
    const QDate nascimento = QDate::fromString(MskNascimento->text(), QStringLiteral("dd/MM/yyyy"));
    // A blank, partial or impossible date is stored as 01/01/1900. A blank field reads "//"
    // because of its mask, and 31/02/2000 fails to parse in the same way.
    f.nascimento = nascimento.isValid() ? nascimento : QDate(1900, 1, 1);
    f.naturalidade = EdtNaturalidade->text();
    f.inscricaoEstadual = MskInscricao->text();
    f.cnpj = SoNumeros(MskCgc->text());
    f.razao = EdtRazao->text();
    f.contato = EdtContato->text();
    f.telContato = EdtTelContato->text();
    f.ramalContato = EdtRamalContato->text();

    f.frete = RgFrete->itemIndex();
    // The discounts are kept as double in the record, while the commission above stays a Moeda.
    f.descontoPFisica = valorDoCampoFornecedor(edtDescontoPFisica).paraDouble();
    f.descontoPJuridica = valorDoCampoFornecedor(edtDescontoPJuridica).paraDouble();
    f.ir = EdtIR->text();
    f.tr = EdtTR->text();
    f.fabricante = CkbFabricante->isChecked();
    f.formaPagamento = EdtFormaPagamento->text();

    f.logradouro = EdtEndereco->text();
    f.numero = EdtNumero->text();
    f.complemento = EdtComplemento->text();
    f.cep = SoNumeros(EdtCep->text());
    f.bairro = EdtBairro->text();
    // The text is taken and not the index, as the city may have been typed; the code in
    // cdMunicipio is the part that verificaRegistro has checked.
    f.cidade = CbxCidade->currentText();
    f.cdMunicipio = EdtCdMunicipio->text();
    f.uf = CbxEstado->currentText();

    f.telefone = CbxTelefone->currentText().trimmed();
    f.ramal = EdtRamal->text();
    f.tipoTelefone = EdtTipoTel->text();
    return f;
}

// Clears the leftovers of the previous record, opens the fields and then sets the defaults. The
// order matters: LimpaCampos run after the defaults would wipe them.
void TFrmCdFornecedor::preparaNovo()
{
    {
        // Clearing the combo would emit its change signals; they are blocked for this step alone,
        // and the inner braces end the block before the rest of the form is reset.
        const QSignalBlocker semTroca(CbxTelefone);
        CbxTelefone->clear();
    }
    // The phone list behind the combo is emptied with it, so the two don't drift apart.
    m_telefones.clear();
    // A new record has no earlier values to compare with. Without m_sped, preencheSped does
    // nothing and salvaRegistro writes no such log.
    m_sped.reset();
    LimpaCampos(TBSheetMdCadastroDados);
    MskInscricao->clear();
    AtivaCampos();
    // the new supplier's first phone
    for (QWidget* w : std::initializer_list<QWidget*>{CbxTelefone, EdtRamal, EdtTipoTel}) w->setEnabled(true);
    CbxTelefone->lineEdit()->setReadOnly(false);
    EdtRamal->setReadOnly(false);
    EdtTipoTel->setReadOnly(false);

    CkbAtivosD->setChecked(true);
    // A new supplier is always entered as active, so the box is checked and locked. Both Save and
    // Cancel unlock it again.
    CkbAtivosD->setEnabled(false);
    for (QLineEdit* e : {edtComissao, edtDescontoPFisica, edtDescontoPJuridica}) e->setText(QStringLiteral("0,00"));
    EdtIR->setText(QStringLiteral("0"));
    EdtTR->setText(QStringLiteral("0"));
    RgPessoaD->setItemIndex(1);
    // Called by hand so that the fields of a legal person are set up even if index 1 was already
    // selected and the line above changed nothing.
    RgPessoaDClick();
    RgFrete->setItemIndex(-1);
    try {
        // The code shown is provisional; after the insert salvaRegistro replaces it with the one
        // in the saved record. If it can't be fetched, the user gets the message and the form
        // still opens.
        EdtCodigo->setText(QString::number(TDAOCadastroCliente::codigoProvisorio()));
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
    EdtCodigo->setEnabled(true);
    // Both dates default to the clock of the workstation, whereas the audit entry in salvaRegistro
    // takes its date from the database.
    const QDate hoje = RelogioEstacao::agora().date();
    DtCadastro->setDate(hoje);
    MskNascimento->setText(Datas::texto(hoje));
    EdtNome->setFocus();
}

void TFrmCdFornecedor::preparaAlteracao()
{
    // Keeps the CNPJ digits from before the edit. verificaAlteracao uses them to see whether the
    // number changed and, if the user wishes, to put the old one back.
    m_cnpjAlteracao = SoNumeros(MskCgc->text());
    if (naAvaliacao()) AtivaAvaliacao();
    else AtivaCampos();
    m_sped = std::make_unique<TLogSped>();
    // Fills the "A" side while the fields still hold the stored values; verificaAlteracao fills
    // the "D" side from the edited ones. Moved after the first edit, both sides would show the
    // same data.
    preencheSped(QStringLiteral("A"));
    // The registration date can be set only while the supplier is new.
    DtCadastro->setEnabled(false);
    CbxEstado->setEnabled(true);
    // EdtNome lies on the data tab, so it is given the focus only when that tab is in front.
    if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroDados) EdtNome->setFocus();
}

// The base class cancels first; what follows is particular to suppliers. On a rating tab the
// scores are also loaded again, which discards what was typed.
void TFrmCdFornecedor::BtnMdCancelarClick()
{
    TFrmCadFamilia::BtnMdCancelarClick();
    CkbAtivosD->setEnabled(true);
    m_sped.reset();
    if (!naAvaliacao()) return;
    DesativaAvaliacao();
    CarregaAvaliacao();
    TrataBotoesAvaliacao();
}

// Does nothing unless an alteration is open, since only preparaAlteracao creates m_sped. Callers
// needn't check for it.
void TFrmCdFornecedor::preencheSped(const QString& tipo)
{
    if (!m_sped) return;
    m_sped->preencheVetorSped(tipo, EdtNome->text(), SoNumeros(MskCgc->text()), SoNumeros(MskCpf->text()),
                              MskInscricao->text(), EdtCdMunicipio->text(), EdtEndereco->text(), EdtNumero->text(),
                              EdtComplemento->text(), EdtBairro->text());
}

// Sets the mark of a required field on the company name. It has to be up to date before
// CamposObrigatoriosPreenchidos runs.
void TFrmCdFornecedor::ExigeRazaoSocial(bool exige) { EdtRazao->setProperty("obrigatorio", exige); }

// Accepts a blank number; otherwise it recomputes the two check digits from the base and compares
// them. For CNPJ 11.222.333/0001-81 the base is 112223330001 and the digits must come out as 81. A
// number cut short, such as 13 digits of a CNPJ, leaves one digit to compare with two and fails.
bool TFrmCdFornecedor::verificaDocumento()
{
    const bool juridica = RgPessoaD->itemIndex() == 1;
    QLineEdit* campo = juridica ? MskCgc : MskCpf;
    const QString numero = SoNumeros(campo->text());
    if (numero.isEmpty()) return true;
    // Digits before the two check digits: 12 of the 14 of a CNPJ, 9 of the 11 of a CPF.
    const int base = juridica ? 12 : 9;
    bool valido = false;
    try {
        valido = CalculaDigitosCpfCnpj(numero.left(base)).mid(base, 2) == numero.mid(base, 2);
    } catch (const Erro&) {
        valido = false;  // too few digits for a base: no valid number either
    }
    if (valido) return true;
    mensagemSimples(juridica ? QStringLiteral("CNPJ inválido redigite corretamente ou deixe em branco!")
                             : QStringLiteral("CPF invalido redigite corretamente ou deixe em branco!"));
    // The data tab is brought to the front first, or the focus would go to a field the user can't
    // see. The wrong number is cleared, so saving again goes through with it blank.
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroDados);
    campo->clear();
    campo->setFocus();
    return false;
}

// Runs the checks shared by new and altered records and stops at the first that fails. The
// question about a duplicate comes last, so the user is asked only about a record that could
// otherwise be saved.
bool TFrmCdFornecedor::verificaRegistro()
{
    if (RgPessoaD->itemIndex() < 0) {
        mensagemSimples(QStringLiteral("Você deve especificar se o cliente é pessoa física ou jurídica! No caso de "
                                       "produtor rural selecione Física"));
        return false;
    }
    if (!verificaDocumento()) return false;
    // a city typed as one of the list counts as chosen
    const int cidade = indiceCidade(CbxCidade->currentText());
    // Text that matches no city drops the old code, so that a stale municipality can't be saved
    // under a new name; the check below then refuses the save.
    if (cidade < 0) {
        EdtCdMunicipio->clear();
    } else if (CbxCidade->currentIndex() != cidade || EdtCdMunicipio->text().isEmpty()) {
        // setCurrentIndex doesn't emit activated, so the handler of the city is called by hand.
        // This also covers a city already selected but still without its code.
        CbxCidade->setCurrentIndex(cidade);
        CbxCidadeChange();
    }
    if (EdtCdMunicipio->text().isEmpty()) {
        mostraErroOperacao(QStringLiteral("Selecione a cidade novamente"));
        CbxCidade->setFocus();
        return false;
    }
    // Worked out again at every save: required for a legal person when either setting is on, and
    // lifted if the user has changed to a natural person since.
    ExigeRazaoSocial((gCampo_52 || gCampo_53) && RgPessoaD->itemIndex() == 1);
    if (!CamposObrigatoriosPreenchidos(TBSheetMdCadastroDados)) return false;
    return ConfirmaDocumentoDuplicado();
}

// Warns that another supplier has the same document and lets the user decide. A blank document
// passes without a query. A database error counts as a refusal, since the check couldn't be made.
bool TFrmCdFornecedor::ConfirmaDocumentoDuplicado()
{
    const bool juridica = RgPessoaD->itemIndex() == 1;
    const QString numero = SoNumeros((juridica ? MskCgc : MskCpf)->text());
    bool segue = true;
    if (!numero.isEmpty()) {
        try {
            bool ok = false;
            // The record's own code goes along with the query; 0 is passed when the field holds no
            // number.
            const int codigo = EdtCodigo->text().toInt(&ok);
            const std::optional<ItemCodigo> outro =
                TDAOCadastroFornecedor::fornecedorComDocumento(numero, juridica, ok ? codigo : 0);
            if (outro) {
                const QString aviso = gCampo_52
                                          ? QStringLiteral("CNPJs ou CPFs iguais podem gerar erro (s) no SPED Fiscal e "
                                                           "Contribuições.")
                                          : QStringLiteral("CNPJs ou CPFs iguais podem gerar duplicidade de cadastro.");
                const QString texto = (juridica ? QStringLiteral("Este CNPJ já está cadastrado com o")
                                                : QStringLiteral("Este CPF já está cadastrado com o"))
                                    + QStringLiteral("\nFORNECEDOR --> ") + outro->codigo + QStringLiteral(" - ")
                                    + outro->nome + QStringLiteral("\n\n") + aviso
                                    + QStringLiteral("\n\nDeseja salvar mesmo correndo risco futuro?");
                // No is the default button, so pressing Enter at once does not save the duplicate.
                segue = Mensagem::mostra(QStringLiteral("Confirmação"), texto, Mensagem::Icone::Pergunta,
                                         QMessageBox::Yes | QMessageBox::No, QMessageBox::No, this)
                     == QMessageBox::Yes;
            }
        } catch (const Erro& e) {
            Mensagem::erro(e.texto(), this);
            segue = false;
        }
    }
    // The focus returns to the name in every case, even when the save goes on.
    EdtNome->setFocus();
    return segue;
}

// The further checks of an existing record. Here a duplicate document is refused outright, even
// though the user may just have said Yes to it in ConfirmaDocumentoDuplicado, except for the
// companies in kEmpresasSemRecusa. An error in any of the queries also stops the save.
bool TFrmCdFornecedor::verificaAlteracao()
{
    const int codigo = EdtCodigo->text().toInt();
    const bool juridica = RgPessoaD->itemIndex() == 1;
    const bool recusaDuplicado = !kEmpresasSemRecusa.contains(gFlagEmpresa.texto().trimmed().toUpper());
    const auto recusa = [this](const QString& documento, const ItemCodigo& outro) {
        Mensagem::informacao(QStringLiteral("Este %1 já está cadastrado com o FORNECEDOR --> ").arg(documento)
                                 + outro.codigo + QStringLiteral(" - ") + outro.nome,
                             this);
        EdtNome->setFocus();
    };
    try {
        const QString cnpj = SoNumeros(MskCgc->text());
        if (recusaDuplicado && juridica && !cnpj.isEmpty()) {
            if (const auto outro = TDAOCadastroFornecedor::fornecedorComDocumento(cnpj, true, codigo)) {
                recusa(QStringLiteral("CNPJ"), *outro);
                return false;
            }
        }
        const bool mudouUf = CbxEstado->currentText() != ufOld;
        // The two comparisons come first, so invoices are looked up only for a legal person whose
        // CNPJ or state has changed.
        if (juridica && (cnpj != m_cnpjAlteracao || mudouUf) && PossuiNotaFiscalNoMes(codigo)) {
            const QString dica = QStringLiteral("\nEsta alteração vai gerar um erro no EFD (SPED).Dica: Fazer um novo "
                                                "cadastro para este CNPJ, ou aguarde a virada do mês.");
            // A changed state is refused when there are invoices in the month; a changed CNPJ
            // alone only leads to the warning and question below. If both changed, the state
            // decides.
            if (mudouUf) {
                Mensagem::mostra(QStringLiteral("Atenção"),
                                 QStringLiteral("Não é correto alteração do campo Estado porque o mesmo já está na EFD "
                                                "(SPED) deste mês.")
                                     + dica,
                                 Mensagem::Icone::Aviso, QMessageBox::Ok, QMessageBox::NoButton, this);
                return false;
            }
            Mensagem::mostra(QStringLiteral("Atenção"),
                             QStringLiteral("Não é correto alteração do campo CNPJ porque o mesmo já está na EFD "
                                            "(SPED) deste mês.")
                                 + dica,
                             Mensagem::Icone::Aviso, QMessageBox::Ok, QMessageBox::NoButton, this);
            // Yes puts the old CNPJ back and saves the rest; No, the default, keeps the new
            // number. Neither answer cancels the save. The stored value is digits only, and the
            // mask of the field puts the separators back.
            if (Mensagem::mostra(QStringLiteral("Confirmação"),
                                 QStringLiteral("Clique em Sim para salvar as alterações exceto CNPJ, e Não para "
                                                "alterar inclusive o CNPJ"),
                                 Mensagem::Icone::Pergunta, QMessageBox::Yes | QMessageBox::No, QMessageBox::No, this)
                == QMessageBox::Yes)
                MskCgc->setText(m_cnpjAlteracao);
        }
        const QString cpf = SoNumeros(MskCpf->text());
        if (recusaDuplicado && !juridica && !cpf.isEmpty()) {
            if (const auto outro = TDAOCadastroFornecedor::fornecedorComDocumento(cpf, false, codigo)) {
                recusa(QStringLiteral("CPF"), *outro);
                return false;
            }
        }
        // Must come after the question above, since that may have restored the old CNPJ: the log
        // has to hold the values that will really be saved.
        preencheSped(QStringLiteral("D"));
        // A supplier that products name as their manufacturer can't lose that mark. The box is
        // checked again before the save is refused, so the form matches the stored state.
        if (!CkbFabricante->isChecked() && TDAOCadastroFornecedor::produtosDoFabricante(codigo) > 0) {
            CkbFabricante->setChecked(true);
            mensagemSimples(QStringLiteral("Existe de algum produto (s) em que este fabricante está presente! Com "
                                           "isto você não pode defini-lo como fornecedor, para tal você terá que "
                                           "remove-lo do (s) produto (s) em que ele está definido como fabricante."));
            return false;
        }
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
        return false;
    }
    return true;
}

// Runs the base class first and then one of two paths: on a rating tab salvaAvaliacao takes over,
// otherwise the record goes through the checks and the transaction. Leaving early keeps the form
// open with what was typed.
void TFrmCdFornecedor::BtnMdSalvarClick()
{
    TFrmCadFamilia::BtnMdSalvarClick();
    if (naAvaliacao()) {
        salvaAvaliacao();
        return;
    }
    // Without an edit in progress there is nothing to save.
    if (!editando()) return;
    CkbAtivosD->setEnabled(true);
    if (!verificaRegistro()) return;
    // Read before the save and kept, because both the choice of checks and the final message
    // depend on it.
    const bool novo = Status.contem(Tstatus::Novo);
    if (!novo && !verificaAlteracao()) return;
    // a failed save stays as typed, in its state, to be saved again
    if (!salvaEmTransacao()) return;
    Mensagem::informacao(novo ? QStringLiteral("Inclusão Ok!") : QStringLiteral("Alteração Ok!"), this);
    // Dropped only after a successful save; a failed one still needs the earlier values when the
    // user tries again.
    m_sped.reset();
    DesativaCampos();
    voltaAoPadrao();
    AtualizaQryConsulta();
}

// Does one of three jobs: delete or deactivate when m_excluindo is set, insert for a new record,
// alter otherwise. Each ends in an audit entry. It shows no messages; errors are left to go up to
// the caller.
void TFrmCdFornecedor::salvaRegistro()
{
    // The audit takes its day, at midnight, and its time separately from the database, so a wrong
    // workstation clock doesn't affect it.
    const QDateTime dia(PegaDatabanco(), QTime(0, 0));
    const int usuario = gCodigoUsuario.texto().toInt();
    const auto audita = [&](const QString& evento, int codigo) {
        SalvaLogEventosEm(conexao(), evento, dia, pegaHoraBanco(), QString::number(codigo), QString(), 0, usuario,
                          QStringLiteral("1"));
    };
    if (m_excluindo) {
        // m_soDesativa is set by excluiRegistro when cloud product sync is on and a virtual
        // machine address is configured: the supplier is then deactivated instead of deleted.
        if (m_soDesativa) TDAOCadastroFornecedor::desativa(*m_excluindo);
        else TDAOCadastroFornecedor::exclui(*m_excluindo, valorAtual(QStringLiteral("Existir")).toString() != u"F");
        audita(QStringLiteral("Exclusão de fornecedor") + QString::number(*m_excluindo), *m_excluindo);
        return;
    }
    TCadastroFornecedor f = registroDosCampos();
    if (Status.contem(Tstatus::Novo)) {
        TDAOCadastroFornecedor::insere(f, dsUsuario());
        // Replaces the provisional code on the screen with the one the record holds after the
        // insert, which the audit entry uses too.
        EdtCodigo->setText(QString::number(f.codigo));
        audita(QStringLiteral("Cadastro de fornecedor"), f.codigo);
        return;
    }
    TDAOCadastroFornecedor::altera(f);
    // m_sped exists only while an alteration is open; it is written after the update, under the
    // same supplier code.
    if (m_sped) m_sped->Grava_Sped(QString::number(f.codigo));
    audita(QStringLiteral("Alteração de fornecedor"), f.codigo);
}

// Tells the user in general terms which operation failed; the error's own text is not shown. A
// delete is tested first, because it has its own message whatever the state of the form. Only a
// failed insert is also noted through AnotaFalhaGravacao, with that text.
void TFrmCdFornecedor::falhaAoSalvar(const Erro& e)
{
    if (m_excluindo) {
        mostraErroOperacao(QStringLiteral("Você não pode excluir este fornecedor!"));
        return;
    }
    if (!Status.contem(Tstatus::Novo)) {
        mostraErroOperacao(QStringLiteral("Não foi possivel alterar os dados!"));
        return;
    }
    AnotaFalhaGravacao(QStringLiteral("TFrmCdFornecedor.BtnMdSalvarClick"), e.texto());
    mostraErroOperacao(QStringLiteral("Não foi possivel salvar os dados!"));
    EdtCodigo->setEnabled(false);
}

// Deletes the current row after a confirmation, with No as the default. Without a row it does
// nothing. A supplier with entries is refused, and so is one whose entries can't be looked up
// because of an error.
void TFrmCdFornecedor::excluiRegistro()
{
    if (linhaAtual() < 0) return;
    if (Mensagem::mostra(QStringLiteral("Confirmação"), QStringLiteral("Confirma a exclusão deste Fornecedor?"),
                         Mensagem::Icone::Pergunta, QMessageBox::Yes | QMessageBox::No, QMessageBox::No, this)
        != QMessageBox::Yes)
        return;
    const int codigo = valorAtual(QStringLiteral("Código")).toInt();
    try {
        if (TDAOCadastroCliente::possuiLancamentos(codigo)) {
            Mensagem::mostra(QStringLiteral("Confirmação"),
                             QStringLiteral("Este fornecedor possui lancamentos. você não poderá excluí-lo?"),
                             Mensagem::Icone::Pergunta, QMessageBox::Ok, QMessageBox::NoButton, this);
            return;
        }
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
        return;
    }
    // the same transaction path as a save, its failure told by falhaAoSalvar
    m_soDesativa = gSyncProdutoNuvem && !gDsIPMaquinaVirtual.trimmed().isEmpty();
    // From here salvaRegistro deletes instead of saving, and falhaAoSalvar reports a failed
    // delete.
    m_excluindo = codigo;
    const bool excluiu = salvaEmTransacao();
    // Reset whether or not the delete worked: left set, the next ordinary save would delete this
    // supplier instead.
    m_excluindo.reset();
    if (excluiu) Mensagem::informacao(QStringLiteral("Fornecedor excluído com sucesso!"), this);
    // These steps run after a failed delete as well. EdtCodigo takes the code of the row that is
    // current after BtnMdProximoClick, before the query is run again and the fields are refilled.
    EdtNome->setFocus();
    BtnMdProximoClick();
    EdtCodigo->setText(valorAtual(QStringLiteral("Código")).toString());
    AtualizaQryConsulta();
    AtualizaCampos();
}
