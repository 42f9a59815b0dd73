/*
 * Keeps a row being typed alive across tab changes and window activation, and wraps database work
 * in one transaction. Both screen handlers ask editando(), which reads Status, and pass control to
 * the family only when nothing is being typed. salvaComMensagem() saves first, then informs the
 * user, and only then lets fimDoSalvar() leave the typing state, so a failed save changes nothing
 * on screen here.
 */
#include "shell/FrmCadSimples.h"

#include "core/EstadoLogin.h"
#include "core/LogEventos.h"
#include "core/SaidaCampo.h"
#include "core/RelogioServidor.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"
#include "platform/Transacao.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

TFrmCadSimples::TFrmCadSimples(const QString& tag, QWidget* pai) : TFrmCadFamilia(pai)
{
    m_config.tag = tag;
    // the data tab shown from the list gives back the buttons the list put out
    m_config.padraoNaTrocaDeAba = true;
    PgCtrolMdCadastro->setTabVisible(PgCtrolMdCadastro->indexOf(TBSheetMdCdRelatorio), false);
}

bool TFrmCadSimples::editando() const { return Status.contem(Tstatus::Novo) || Status.contem(Tstatus::Alterar); }

void TFrmCadSimples::FormActivate()
{
    if (editando()) return;
    TFrmCadFamilia::FormActivate();
}

void TFrmCadSimples::PgCtrolMdCadastroChange()
{
    if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroDados && editando()) {
        // The template's handler is called directly, passing over the family's: with
        // padraoNaTrocaDeAba set, that one would return Status to Padrao and end the typing.
        TFrmMdCadastro::PgCtrolMdCadastroChange();
        TrataBotoesPadrao(this, Status.contem(Tstatus::Novo) ? Tstatus::Novo : Tstatus::Alterar);
        return;
    }
    TFrmCadFamilia::PgCtrolMdCadastroChange();
}

bool TFrmCadSimples::salvaComMensagem(const QString& ok)
{
    if (!salvaEmTransacao()) return false;
    Mensagem::informacao(ok, this);
    fimDoSalvar();
    return true;
}

void TFrmCadSimples::fimDoSalvar()
{
    voltaAoPadrao();
    AtualizaQryConsulta();
    DesativaCampos();
}

bool TFrmCadSimples::emTransacao(const std::function<void()>& corpo, const std::function<void(const Erro&)>& falha)
{
    try {
        // When corpo throws an Erro, t is destroyed before the catch block starts, so falha runs
        // with the transaction already over. Other exception types pass through to the caller.
        Transacao t(conexao());
        corpo();
        t.commit();
        return true;
    } catch (const Erro& e) {
        falha(e);
        return false;
    }
}

void TFrmCadSimples::registraAuditoria(const QString& evento, const QString& lancamento, const QString& opcao)
{
    // The business date is sent with its time at zero; the time of day travels as the separate
    // argument after it.
    SalvaLogEventosEm(conexao(), evento, QDateTime(PegaDatabanco(), QTime(0, 0)), pegaHoraBanco(), lancamento,
                      QString(), 0, gCodigoUsuario.texto().toInt(), opcao);
}

QLabel* TFrmCadSimples::rotulo(const char* nome, const QString& texto)
{
    auto* r = new QLabel(texto, TBSheetMdCadastroDados);
    r->setObjectName(QString::fromLatin1(nome));
    return r;
}

QLineEdit* TFrmCadSimples::campo(const char* nome, const QString& dica)
{
    auto* e = new QLineEdit(TBSheetMdCadastroDados);
    e->setObjectName(QString::fromLatin1(nome));
    e->setToolTip(dica);
    return e;
}

void TFrmCadSimples::colocaCampos(QLayout* campos)
{
    if (auto* coluna = qobject_cast<QVBoxLayout*>(TBSheetMdCadastroDados->layout())) coluna->insertLayout(1, campos);
}

void TFrmCadSimples::aoSair(QWidget* campo, std::function<void()> handler)
{
    AoSairDoCampo(campo, std::move(handler));
}
