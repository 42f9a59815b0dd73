// Issuing the boleto of the window.
#include "domain/FrmEmissaoBoleto.h"

#include "core/DataModulo.h"
#include "domain/NEGBanco.h"
#include "domain/NEGBoleto.h"
#include "domain/NEGParcela.h"
#include "platform/Boleto/CodigoBarras.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"
#include "platform/Transacao.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

namespace {

// Text that does not parse as money counts as Moeda(), which makes btnImprimirClick refuse the
// issue when it is in the value field.
Moeda moedaDoCampo(const QLineEdit* campo)
{
    Moeda m;
    return Moeda::tentaTexto(campo->text(), &m) ? m : Moeda();
}

}  // namespace

void TFormEmissaoBoleto::btnImprimirClick()
{
    // The sum stands for the selection: with nothing marked it is "0,00" and the issue does not
    // start.
    if (!(moedaDoCampo(edtValor) > Moeda())) {
        Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("Selecione uma parcela para impressão do boleto"),
                         Mensagem::Icone::Aviso, QMessageBox::Ok, QMessageBox::NoButton, this);
        return;
    }
    btnImprimir->setEnabled(false);
    // Enables the button again on every way out, including the early return after an error. Until
    // then a second click or F2 cannot start another issue.
    const auto reabilita = qScopeGuard([this] { btnImprimir->setEnabled(true); });
    try {
        emite();
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
        return;
    }
    // Kept apart from the issue above, so that a failure to reset is not reported as a failure to
    // issue.
    try {
        reinicia();
    } catch (const Erro&) {
        // the boleto is issued; the window is left as it is
    }
}

void TFormEmissaoBoleto::emite()
{
    if (m_parcelas.isEmpty()) throw Erro(QStringLiteral("Nenhuma parcela selecionada."));
    const std::shared_ptr<const TPessoa> pagador = m_parcelas.first().pessoa;
    // A copy, so the our-number drawn below is not written into the window's own account.
    auto banco = std::make_shared<TBanco>(*m_banco);
    // The charge dates derive from this one: due on 10/05, the later dates passed are 11/05.
    const QDate vencimento = DtVencimento->date();
    TBoleto boleto(banco, pagador, vencimento, DtDocumento->date(), DtProcessamento->date(), vencimento.addDays(1),
                   vencimento, vencimento.addDays(1), vencimento.addDays(1), edtNumDoc->text(), moedaDoCampo(edtValor),
                   Moeda(), banco->jurosDia, moedaDoCampo(edtDesconto), banco->multaAtraso, banco->instrucoes,
                   EdtNumLancamento->text(), false, false, 0, TNegParcela::GetDocumentosSelecionados(m_parcelas),
                   false);
    if (banco->numeroBanco.isEmpty()) throw Erro(QStringLiteral("Selecione um banco!"));

    // The our-number is taken and the counter moved in one locked step, and
    // everything the issue stores is one whole: two workstations never draw
    // one number, and a failure gives the number back with nothing stored.
    std::unique_ptr<TNEGBoleto::Componente> lote;
    {
        // Without the commit at the end of this block, nothing written inside it stays. lote is
        // declared outside because printing and the remittance file use it afterwards.
        Transacao t(DModulo->Conexao);
        banco->nossoNumero = TNEGBanco::TomaNossoNumero(banco->numeroBanco, banco->conta);
        lote = TNEGBoleto::ConfiguraComponenteACBrBoleto(banco.get(), pagador.get(), rgLayoutItens->checkedId());
        TNEGBoleto::GeraBoleto(*lote, boleto, BoletoMotor::OcorrenciaRemessa::Registrar);
        // An operator code that is not a number is stored as 0.
        TNEGBoleto::SalvaBoleto(boleto, m_cdOperador.trimmed().toInt());
        // The instalments get the formatted number without its last character: "1234567" would be
        // stored as "123456". first() needs a title in lote, so this comes after GeraBoleto.
        const QString doTitulo =
            BoletoMotor::nossoNumeroFormatado(lote->banco.layout, lote->titulos.first().nossoNumero).chopped(1);
        for (const TParcela& p : m_parcelas)
            if (p.selecionadaParaBoleto) TNegParcela::AtualizaNossoNumero(p, doTitulo);
        t.commit();
    }

    const QString nome = pagador ? pagador->nome : QString();
    QString pdf;
    try {
        // The file is named after the customer and the number, as in "Maria 000123.pdf". If an
        // Erro is thrown, pdf stays empty and the steps below still run.
        pdf = TNEGBoleto::ImprimirBoleto(*lote, true, nome + QLatin1Char(' ') + banco->nossoNumero + QStringLiteral(".pdf"));
    } catch (const Erro&) {
        // printing and the PDF never stop the issue
    }
    if (cbxEnviarEmail->isChecked() && !edtEmail->text().trimmed().isEmpty()) {
        QString motivo;
        // The boleto is already stored here, so a failed e-mail only brings a warning with its
        // reason.
        if (!TNEGBoleto::enviarBoleto_Email(pdf, edtEmail->text().trimmed(), nome, &motivo))
            Mensagem::atencao(QStringLiteral("Não foi possível enviar o e-mail do boleto.\n") + motivo, this);
    }
    if (CbxGeraArquivoRemessa->isChecked()) {
        TNEGBoleto::GerarArquivoRemessa(*lote, *banco, false, true, true);
        // Marked and stored only once the file was generated without an error.
        boleto.gerouArquivoRemessa = true;
        TNEGBoleto::AtualizaGerouArquivoBoleto(boleto);
    }
}

void TFormEmissaoBoleto::reinicia()
{
    datasIniciais();
    edtNumDoc->clear();
    EdtNumLancamento->clear();
    edtValor->setText(QStringLiteral("0,00"));
    edtDesconto->setText(QStringLiteral("0,00"));
    // Cleared together with the refill below, which sets every mark back to "N", so flags and
    // marks agree.
    for (TParcela& p : m_parcelas) p.selecionadaParaBoleto = false;
    preencheGrade();
    // Loads the account again after the issue has moved its counter.
    carregaBanco();
    CBXBancoExit();
}
