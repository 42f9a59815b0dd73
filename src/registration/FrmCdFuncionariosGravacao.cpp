// The employee window's writes: Save with the deactivation rules and the
// replacement salesperson, Delete, and the printed list.
#include "registration/FrmCdFuncionarios.h"

#include "core/ArquivosEstacao.h"
#include "core/CamposValor.h"
#include "core/ConfiguracaoSnapshot.h"
#include "core/DocumentosBR.h"
#include "core/EstadoLogin.h"
#include "core/FuncoesTexto.h"
#include "core/LogEventos.h"
#include "core/RelogioEstacao.h"
#include "core/RelogioServidor.h"
#include "core/RotinasTela.h"
#include "domain/DAOSenha.h"
#include "platform/Datas.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"
#include "platform/Transacao.h"
#include "registration/AlteraVendedor.h"
#include "registration/DAOCadastroFuncionario.h"
#include "registration/RelFuncionario.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

// A CPF with no digits passes, because the field is optional. A refused one brings the data tab to
// the front before taking focus, since a field on a hidden tab cannot hold it, then clears the
// text; false stops the save.
bool TFrmCdFuncionarios::verificaCpf()
{
    const QString cpf = SoNumeros(MskCpf->text());
    if (cpf.isEmpty() || ValidaCPF(cpf)) return true;
    mensagemSimples(QStringLiteral("CPF invalido redigite ou deixe em branco!"));
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroDados);
    MskCpf->setFocus();
    MskCpf->clear();
    return false;
}

// The checks run from cheap to costly: field rules first, then the code lookups, then the
// questions to the user, and the transaction last. Every early return leaves the window in its
// edit state. After the write, the list is reloaded and moved back to the saved employee.
void TFrmCdFuncionarios::BtnMdSalvarClick()
{
    TFrmCadFamilia::BtnMdSalvarClick();
    if (!editando() || !verificaCpf()) return;
    // Only blank values are put through the exit rule, and before the required-field check, so
    // that the check sees what the rule left in them.
    for (QLineEdit* e : {EdtSalario, EdtComAtacado, EdtDesconto})
        if (e->text().trimmed().isEmpty()) SaiCampoValor(e, RegraSaidaValor::Pessoal);
    if (!CamposObrigatoriosPreenchidos(TBSheetMdCadastroDados)) return;
    try {
        // Both codes are looked up before the transaction and kept in members for salvaRegistro.
        // The sector is optional, so no selection (index below 0) becomes nullopt. A job title
        // without a code is not refused here but by the throw in salvaRegistro.
        m_cdCargo = TDAOCadastroFuncionario::codigoCargo(CbxCargo->currentText());
        m_cdSetor = CbxSetor->currentIndex() < 0 ? std::nullopt
                                                 : TDAOCadastroFuncionario::codigoSetor(CbxSetor->currentText());
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
        return;
    }
    // A new employee skips confirmaAlteracao, which deals with customers and passwords already
    // tied to an existing code.
    const bool novo = Status.contem(Tstatus::Novo);
    if (!novo && !confirmaAlteracao()) return;
    m_operacao = Operacao::Gravacao;
    // a failed save keeps the edit state and what was typed
    if (!salvaEmTransacao()) return;
    Mensagem::informacao(novo ? QStringLiteral("Inclusão Ok!") : QStringLiteral("Alteração Ok!"), this);
    DesativaCampos();
    voltaAoPadrao();
    // The code is read before the reload, which can move the current row and refill the fields.
    // After an insert it is the definitive code that salvaRegistro wrote into the field, not the
    // provisional one.
    const QString codigo = EdtCodigo->text();
    AtualizaQryConsulta();
    posicionaNoCodigo(codigo);
}

// Decides whether an alteration may go on; false cancels the save. An active VENDEDOR passes
// without a query. An inactive employee first brings up the password warning, then the customer
// count is checked for anyone inactive or in another job. With 0 customers the save goes on; with
// 12, for example, a replacement must be chosen or the save stops.
bool TFrmCdFuncionarios::confirmaAlteracao()
{
    const bool ativo = CkbAtivosD->isChecked();
    if (ativo && CbxCargo->currentText().toUpper() == u"VENDEDOR") return true;
    if (!ativo
        && !Mensagem::confirma(QStringLiteral("Este funcionário está sendo definido como inativo, com isto, caso ele "
                                              "tenha uma senha de acesso ao sistema cadastrada a mesma será excluída! "
                                              "Deseja continuar assim mesmo?"),
                               this))
        return false;
    const int codigo = EdtCodigo->text().toInt();
    int clientes = 0;
    try {
        clientes = TDAOCadastroFuncionario::clientesDoVendedor(codigo);
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
        return false;
    }
    if (clientes == 0) return true;
    // an employee who is not an active salesperson keeps no customers
    const QString pergunta =
        QStringLiteral("Este funcionário está definido como vendedor em %1 clientes.\n"
                       "Deseja substituir o vendedor nos clientes relacionados à %2?\n"
                       "Clique \"Sim\" para fazer a substituição automática ou \"Não\" para fazer a substituição "
                       "manual no cadastro de clientes.")
            .arg(clientes)
            .arg(EdtNome->text());
    if (!Mensagem::confirma(pergunta, this)) return false;
    // Cleared first so that an earlier choice cannot be taken for this one. If it is still empty
    // once the dialog closes, no replacement was picked and the save is cancelled.
    cdAlteraVend.clear();
    try {
        TfrmAlteraVendedor dialogo(this);
        dialogo.lblInf->setText(QStringLiteral("Quantidade de clientes afetados com esta mudança: ")
                                + QString::number(clientes));
        Dialogos::executa(&dialogo);
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
        return false;
    }
    if (cdAlteraVend.isEmpty()) return false;
    substituiVendedor(codigo);
    return true;
}

void TFrmCdFuncionarios::substituiVendedor(int codigo)
{
    // confirmed by the user: committed apart, and kept whatever the update does next
    try {
        Transacao t(conexao());
        TDAOCadastroFuncionario::substituiVendedor(codigo, cdAlteraVend.toInt());
        t.commit();
    } catch (const Erro&) {
        Mensagem::erro(QStringLiteral("Não foi possivel alterar os dados!"), this);
    }
}

// Serves both saving and deleting, told apart by m_operacao, so callers must set that before the
// transaction starts. A refusal is reported by throwing Erro, not by a message here. The audit
// entry comes after the data step, so it is not reached when that step throws.
void TFrmCdFuncionarios::salvaRegistro()
{
    // The audit day is the database date at midnight; the time of day goes separately, from
    // pegaHoraBanco.
    const QDateTime dia(PegaDatabanco(), QTime(0, 0));
    const int usuario = gCodigoUsuario.texto().toInt();
    const auto audita = [&](const QString& evento, int codigo) {
        SalvaLogEventosEm(conexao(), evento, dia, pegaHoraBanco(), QString::number(codigo), QString(), 0, usuario,
                          QStringLiteral("1"));
    };
    if (m_operacao == Operacao::Exclusao) {
        const int codigo = EdtCodigo->text().toInt();
        // With the cloud sync on and a virtual machine address filled in, the employee is
        // deactivated instead of deleted. An address of only spaces counts as blank and leads to
        // the real deletion. The audit text is the same in both cases.
        if (gSyncProdutoNuvem && !gDsIPMaquinaVirtual.trimmed().isEmpty()) TDAOCadastroFuncionario::desativa(codigo);
        else TDAOCadastroFuncionario::exclui(codigo);
        audita(QStringLiteral("Exclusão de funcionário"), codigo);
        return;
    }
    TCadastroFuncionario f = registroDosCampos();
    if (!m_cdCargo) throw Erro(QStringLiteral("O cargo %1 não está cadastrado.").arg(CbxCargo->currentText()));
    f.cdCargo = *m_cdCargo;
    f.cdSetor = m_cdSetor;
    // Tells a blank date from an impossible one. "31/02/2024" has digits but gives an invalid
    // QDate, so it is refused; a mask without digits is accepted as no dismissal date.
    if (!SoNumeros(MskDemissao->text()).isEmpty() && !f.demissao.isValid())
        throw Erro(QStringLiteral("A data de demissão %1 não existe.").arg(MskDemissao->text()));
    if (Status.contem(Tstatus::Novo)) {
        f.dtCadastro = RelogioEstacao::agora().date();
        TDAOCadastroFuncionario::insere(f);
        // Replaces the provisional code on screen, so that BtnMdSalvarClick can find the new row
        // by it.
        EdtCodigo->setText(QString::number(f.codigo));
        audita(QStringLiteral("Cadastro de funcionário "), f.codigo);
        return;
    }
    TDAOCadastroFuncionario::altera(f);
    // Carries out what confirmaAlteracao warned of: an employee saved as inactive loses the system
    // users tied to the code.
    if (!f.ativo) TDAOSenha::excluiUsuariosDoFuncionario(f.codigo, gUsuarioLogado.texto());
    audita(QStringLiteral("Alteração de funcionário"), f.codigo);
}

// A refused deletion shows a fixed text and a refused alteration adds the reason. Only a failed
// insert is also written to the log, before its message appears.
void TFrmCdFuncionarios::falhaAoSalvar(const Erro& e)
{
    if (m_operacao == Operacao::Exclusao) {
        Mensagem::erro(QStringLiteral("Você não pode excluir este funcionário!"), this);
        return;
    }
    if (!Status.contem(Tstatus::Novo)) {
        Mensagem::erro(QStringLiteral("Não foi possivel alterar os dados! ") + e.texto(), this);
        return;
    }
    // Date and time are joined by " | " in both branches, so log lines look alike whether the
    // clock was the server's or the station's.
    QString quando;
    try {
        quando = gDataSistema.texto() + QStringLiteral(" | ") + pegaHoraBanco();
    } catch (const Erro&) {
        // the server that refused the save may be the one that is away
        quando = Datas::dataHora(RelogioEstacao::agora()).replace(u' ', QStringLiteral(" | "));
    }
    try {
        AnexaLinhaLog(quando, gCodigoUsuario.texto(), QStringLiteral("TFrmCdFuncionarios.BtnMdSalvarClick"), e.texto());
    } catch (const Erro&) {
        // a log that cannot be written does not hide the failure itself
    }
    Mensagem::erro(QStringLiteral("Não foi possivel salvar os dados! ") + e.texto(), this);
}

void TFrmCdFuncionarios::excluiRegistro()
{
    if (EdtCodigo->text().trimmed().isEmpty()) return;
    if (!Mensagem::confirma(QStringLiteral("Confirma a exclusão deste funcionário?"), this)) return;
    // The mode is set just for this transaction and put back whatever the result; otherwise the
    // next run of salvaRegistro would delete instead of save.
    m_operacao = Operacao::Exclusao;
    const bool excluiu = salvaEmTransacao();
    m_operacao = Operacao::Gravacao;
    if (excluiu) Mensagem::informacao(QStringLiteral("Funcionário excluído com sucesso!"), this);
    EdtNome->setFocus();
    // The reload and the move to the first record happen after a refused deletion as well.
    AtualizaQryConsulta();
    TFrmCadFamilia::BtnMdPrimeiroClick();
}

void TFrmCdFuncionarios::imprime()
{
    try {
        TFrmRelFuncionario relatorio;
        relatorio.carrega(montaConsulta());
        relatorio.QRMdRel.previa(this);
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
}
