// The employee window's record: the current list row into the fields, the
// fields editable or not, New, Alter, the phones and the field exits.
#include "registration/FrmCdFuncionarios.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/FuncoesTexto.h"
#include "core/RelogioEstacao.h"
#include "core/RotinasTela.h"
#include "platform/Datas.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"
#include "registration/DAOCadastroCliente.h"
#include "registration/DAOCadastroFuncionario.h"
#include "shell/RegistroBuscas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

namespace {

QString valorDoFuncionario(const QVariant& v) { return Moeda::deVariant(v).formata(2, false); }

// Text that does not parse becomes an empty Moeda, so reading the form does not fail on a bad
// value.
Moeda valorDoCampoFuncionario(const QLineEdit* campo)
{
    Moeda m;
    return Moeda::tentaTexto(campo->text(), &m) ? m : Moeda();
}

}  // namespace

// New and Alter both count as editing; the save handler does nothing in any other state.
bool TFrmCdFuncionarios::editando() const
{
    return Status.contem(Tstatus::Novo) || Status.contem(Tstatus::Alterar);
}

// A QDateEdit cannot be empty, so its minimum date stands for "no date". mostraData writes that
// value for an invalid date and dataDoSeletor turns it back into an invalid QDate, which lets a
// missing date survive loading and saving. The three must keep the same convention.
bool TFrmCdFuncionarios::dataVazia(const QDateEdit* seletor) { return seletor->date() <= seletor->minimumDate(); }

QDate TFrmCdFuncionarios::dataDoSeletor(const QDateEdit* seletor)
{
    return dataVazia(seletor) ? QDate() : seletor->date();
}

void TFrmCdFuncionarios::mostraData(QDateEdit* seletor, const QDate& data)
{
    seletor->setDate(data.isValid() ? data : seletor->minimumDate());
}

// Fills the fields from the current list row, or blanks them when there is none. The documents and
// the phones are not taken from the row: they are queried by the code just placed in EdtCodigo, so
// that field has to be set first.
void TFrmCdFuncionarios::AtualizaCampos()
{
    if (linhaAtual() < 0) {
        LimpaCampos(TBSheetMdCadastroDados);
        for (QDateEdit* d : {DtNascimento, DtAdmissao}) mostraData(d, {});
        return;
    }
    // Column names such as "Código" carry accents, so they are decoded as UTF-8 to match.
    const auto texto = [this](const char* coluna) { return valorAtual(QString::fromUtf8(coluna)).toString(); };
    try {
        EdtCodigo->setText(texto("Código"));
        EdtNome->setText(texto("Funcionario"));
        EdtEndereco->setText(texto("Endereço"));
        EdtComplemento->setText(texto("Complemento"));
        MskCep->setText(texto("CEP"));
        EdtCidade->setText(texto("Cidade"));
        EdtBairro->setText(texto("Bairro"));
        // findText gives -1 for a text that is not in the list, which leaves the combo without a
        // selection instead of showing another state.
        CbxEstado->setCurrentIndex(CbxEstado->findText(texto("Estado")));
        CbxCargo->setCurrentIndex(CbxCargo->findText(texto("Cargo")));
        // The selection is dropped first because a row without a sector skips the search below and
        // would otherwise keep the previous employee's sector.
        CbxSetor->setCurrentIndex(-1);
        const QString setor = texto("dsSetor");
        if (!setor.isEmpty()) CbxSetor->setCurrentIndex(CbxSetor->findText(setor));
        // a date the row lacks shows blank, so that an alteration keeps it blank
        const QVariant admissao = valorAtual(QStringLiteral("DtAdmissao"));
        mostraData(DtAdmissao, admissao.isNull() ? QDate() : Datas::dataDoBanco(admissao));
        const QVariant demissao = valorAtual(QStringLiteral("dtDemissao"));
        MskDemissao->setText(demissao.isNull() ? QString() : Datas::texto(Datas::dataDoBanco(demissao)));
        // Mind the field names: EdtSalario holds the commission (vlComissao), while the salary
        // (vlSalario) goes into EdtRemuneracao. registroDosCampos reads them back with the same
        // pairing, so change both together.
        EdtSalario->setText(valorDoFuncionario(valorAtual(QStringLiteral("vlComissao"))));
        EdtComAtacado->setText(valorDoFuncionario(valorAtual(QStringLiteral("vlComAtacado"))));
        EdtDesconto->setText(valorDoFuncionario(valorAtual(QStringLiteral("vlDesconto"))));
        EdtRemuneracao->setText(valorDoFuncionario(valorAtual(QStringLiteral("vlSalario"))));
        EdtTrabalho->setText(texto("dsCarTrab"));
        EdtInss->setText(texto("dsInss"));
        EdtIss->setText(texto("dsIss"));
        EdtPai->setText(texto("nmPai"));
        EdtMae->setText(texto("nmMae"));
        EdtCivil->setText(texto("dsEstCivil"));
        MemoObs->setPlainText(texto("obs"));
        // Only "S" counts as active; any other value, blank included, shows the employee as
        // inactive.
        CkbAtivosD->setChecked(texto("dsAtivo") == u"S");

        // another employee's documents never stay on screen for one who has none
        const std::optional<DocumentosFuncionario> doc = TDAOCadastroFuncionario::documentos(EdtCodigo->text().toInt());
        MskCpf->setText(doc ? doc->cpf : QString());
        mostraData(DtNascimento, doc ? doc->nascimento : QDate());
        EdtIdentidade->setText(doc ? doc->identidade : QString());
        EdtNaturalidade->setText(doc ? doc->naturalidade : QString());

        carregaTelefones(EdtCodigo->text().toInt());
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
    // A replacement salesperson chosen for one employee must not carry over to the next one shown.
    cdAlteraVend.clear();
}

// Only direct children of the tab are unlocked: a recursive search would also reach the line edits
// inside compound widgets such as QDateEdit. EdtCodigo stays read-only because the code is never
// typed.
void TFrmCdFuncionarios::AtivaCampos()
{
    for (QLineEdit* e : TBSheetMdCadastroDados->findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly))
        if (e != EdtCodigo) e->setReadOnly(false);
    for (QWidget* w : std::initializer_list<QWidget*>{DtNascimento, DtAdmissao, CbxCargo, CbxEstado, CbxSetor,
                                                      CkbAtivosD, MemoObs})
        w->setEnabled(true);
    // The phones are turned off while editing. They are looked up by employee code, and during New
    // the code on screen is only provisional.
    for (QWidget* w : std::initializer_list<QWidget*>{SBtnTelefone, CbxTelefone, EdtRamal}) w->setEnabled(false);
}

void TFrmCdFuncionarios::DesativaCampos()
{
    for (QLineEdit* e : TBSheetMdCadastroDados->findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly))
        e->setReadOnly(true);
    for (QWidget* w : std::initializer_list<QWidget*>{DtNascimento, DtAdmissao, CbxCargo, CbxEstado, CbxSetor,
                                                      CkbAtivosD, MemoObs})
        w->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{CbxTelefone, EdtRamal}) w->setEnabled(true);
    // the phone window is registered at start; until then the button stays off
    SBtnTelefone->setEnabled(RegistroBuscas::registrada(QStringLiteral("TFrmCdTelefone")));
}

// The order matters: LimpaCampos wipes the tab, so the active mark, the dates, the code and the
// zero values are all set after it. A failed query shows its message and the form still opens.
void TFrmCdFuncionarios::preparaNovo()
{
    {
        // Clearing the combo changes its index; blocking its signals keeps handlers from running
        // while m_telefones still holds the old list.
        const QSignalBlocker semTroca(CbxTelefone);
        CbxTelefone->clear();
    }
    m_telefones.clear();
    try {
        preencheEstados();
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
    LimpaCampos(TBSheetMdCadastroDados);
    AtivaCampos();
    // a new employee is always active
    CkbAtivosD->setChecked(true);
    // Has to follow AtivaCampos, which enables this box along with the others.
    CkbAtivosD->setEnabled(false);
    const QDate hoje = RelogioEstacao::agora().date();
    mostraData(DtAdmissao, hoje);
    mostraData(DtNascimento, hoje);
    try {
        // A preview only: salvaRegistro overwrites it with the code the record has after the
        // insert.
        EdtCodigo->setText(QString::number(TDAOCadastroCliente::codigoProvisorio()));
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
    for (QLineEdit* e : {EdtSalario, EdtComAtacado, EdtRemuneracao, EdtDesconto}) e->setText(QStringLiteral("0,00"));
    EdtNome->setFocus();
}

void TFrmCdFuncionarios::preparaAlteracao()
{
    AtivaCampos();
    // The state is remembered before the list is refilled, as its first two characters, and
    // selected again afterwards; refilling could otherwise lose the employee's state.
    const QString uf = CbxEstado->currentText().left(2);
    try {
        preencheEstados();
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
    CbxEstado->setCurrentIndex(IndiceItemLista(CbxEstado, uf));
    EdtNome->setFocus();
}

void TFrmCdFuncionarios::atualizaListaTelefones()
{
    try {
        carregaTelefones(EdtCodigo->text().toInt());
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
}

// Item i of the combo is entry i of m_telefones, which CbxTelefoneClick relies on. The query runs
// before the combo is touched, so if it throws, the old list and the old items still match.
// Callers catch the Erro.
void TFrmCdFuncionarios::carregaTelefones(int cdPessoa)
{
    m_telefones = TDAOCadastroCliente::telefones(cdPessoa);
    const QSignalBlocker semTroca(CbxTelefone);
    CbxTelefone->clear();
    for (const TelefoneCadastro& t : m_telefones) CbxTelefone->addItem(t.numero);
    // With the signals blocked no click handler fills the extension, so the first phone's is set
    // here, or blank when there are no phones.
    EdtRamal->setText(m_telefones.isEmpty() ? QString() : m_telefones.constFirst().ramal);
    CbxTelefone->setCurrentIndex(m_telefones.isEmpty() ? -1 : 0);
}

void TFrmCdFuncionarios::CbxTelefoneClick()
{
    const int i = CbxTelefone->currentIndex();
    // An empty combo has index -1, so the lower bound is needed as much as the upper one.
    if (i >= 0 && i < m_telefones.size()) EdtRamal->setText(m_telefones[i].ramal);
}

// The phone window is found by name in a registry, which spares this form from including it. If
// nothing is registered the click does nothing. The code is cut to 8 characters and the name to
// 40.
void TFrmCdFuncionarios::SBtnTelefoneClick()
{
    const auto abre = RegistroBuscas::abridor<void(const QString&, const QString&)>(QStringLiteral("TFrmCdTelefone"));
    if (abre) abre(EdtCodigo->text().left(8), EdtNome->text().left(40));
}

void TFrmCdFuncionarios::EdtIdentidadeExit() { EdtIdentidade->setText(SoNumeros(EdtIdentidade->text())); }

void TFrmCdFuncionarios::EdtNomeExit() { EdtNome->setText(EdtNome->text().trimmed()); }

// Collects the form as typed, without refusing anything. The job and sector codes and the
// registration date are not set here; salvaRegistro adds them. Amounts that do not parse become
// zero values.
TCadastroFuncionario TFrmCdFuncionarios::registroDosCampos() const
{
    TCadastroFuncionario f;
    f.codigo = EdtCodigo->text().toInt();
    f.nome = EdtNome->text();
    f.ativo = CkbAtivosD->isChecked();
    // Set before comAtacado, which falls back on this value.
    f.comissao = valorDoCampoFuncionario(EdtSalario);
    // one commission for both kinds of customer, except where the installation keeps two
    f.comAtacado = gFlagEmpresa.texto().trimmed().toUpper() == u"GARVEN" ? valorDoCampoFuncionario(EdtComAtacado)
                                                                          : f.comissao;
    f.cpf = SoNumeros(MskCpf->text());
    f.identidade = EdtIdentidade->text();
    f.nascimento = dataDoSeletor(DtNascimento);
    f.naturalidade = EdtNaturalidade->text();
    f.logradouro = EdtEndereco->text();
    f.complemento = EdtComplemento->text();
    f.cep = SoNumeros(MskCep->text());
    f.bairro = EdtBairro->text();
    f.cidade = EdtCidade->text();
    f.uf = CbxEstado->currentText();
    f.salario = valorDoCampoFuncionario(EdtRemuneracao);
    f.admissao = dataDoSeletor(DtAdmissao);
    // Blank or impossible text both give an invalid date here; salvaRegistro looks at the typed
    // digits to tell them apart.
    f.demissao = QDate::fromString(MskDemissao->text(), QStringLiteral("dd/MM/yyyy"));
    f.mae = EdtMae->text();
    f.pai = EdtPai->text();
    f.inss = EdtInss->text();
    f.iss = EdtIss->text();
    f.carteiraTrabalho = EdtTrabalho->text();
    f.estadoCivil = EdtCivil->text();
    f.desconto = valorDoCampoFuncionario(EdtDesconto).paraDouble();
    f.obs = MemoObs->toPlainText();
    return f;
}
