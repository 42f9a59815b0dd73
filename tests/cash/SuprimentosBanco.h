#pragma once
#include "CaixaBanco.h"
#include "cash/RelatoriosSuprimentos.h"
#include "domain/FrmBuscaBase.h"
#include "platform/Mensagens.h"

#include <QDateEdit>
#include <QInputDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <optional>

// The cash window's supply and safe-entry tabs on a real database: user 8
// (JOAO) logged in on the server day kHoje, the reason box answered with
// `motivo` (nothing: cancelled), every other modal dialog refused and its
// caption kept, and the two reports recorded instead of previewed.
class SuprimentosBanco : public CaixaBanco {
protected:
    static constexpr int kUsuario = kOutroOperador;

    void SetUp() override
    {
        CaixaBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        gCodigoUsuario = QString::number(kUsuario);
        relogioEm(QDateTime(kHoje, QTime(10, 0)));
        Dialogos::instalaRespondedor([this](QDialog* d) {
            if (auto* caixa = qobject_cast<QInputDialog*>(d)) {
                titulosMotivo << caixa->windowTitle();
                turnoNaPergunta = gTurno.texto();
                if (!motivo) return int(QDialog::Rejected);
                caixa->setTextValue(*motivo);
                return int(QDialog::Accepted);
            }
            outrosDialogos << d->windowTitle();
            return int(QDialog::Rejected);
        });
        RelatoriosSuprimentos::defineExibicao(
            {[this](const RelatoriosSuprimentos::Comprovante& c, QWidget*) { comprovantes << c; },
             [this](const RelatoriosSuprimentos::ListaPeriodo& l, QWidget*) { listas << l; }});
        respostas = std::make_unique<RespostasMensagem>();
    }
    void TearDown() override
    {
        respostas.reset();
        RelatoriosSuprimentos::defineExibicao({});
        Dialogos::removeRespondedor();
        CaixaBanco::TearDown();
    }

    // An opening of the operator's cash on a day, in a shift.
    void abreCupom(int pessoa, int turno, const QDate& dia = kHoje)
    {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO AbreCupom (cdPessoa, cdTurno, dsStatus, dtCaixa) VALUES (:p, :t, 'A', :d)"))
            .bind(QStringLiteral(":p"), pessoa)
            .bind(QStringLiteral(":t"), turno)
            .bind(QStringLiteral(":d"), dia)
            .exec();
    }
    int conta(const QString& sql) { return escalar(sql).toInt(); }
    // The rows of a save, counted in every table it writes.
    QList<int> linhasGravadas()
    {
        return {conta(QStringLiteral("SELECT COUNT(*) FROM Lancto")), conta(QStringLiteral("SELECT COUNT(*) FROM Caixa")),
                conta(QStringLiteral("SELECT COUNT(*) FROM MovCaixa")),
                conta(QStringLiteral("SELECT COUNT(*) FROM MovConta")),
                conta(QStringLiteral("SELECT COUNT(*) FROM LogEventos"))};
    }

    // The window on a tab the user may see and add to.
    TFrmCaixa& abreNaAba(QWidget* TFrmCaixa::*aba, const char* tag)
    {
        concede(QString::fromLatin1(tag));
        concede(QString::fromLatin1(tag), Permissoes::Incluir);
        TFrmCaixa& j = abre();
        j.PgCtrolMdCadastro->setCurrentWidget(j.*aba);
        return j;
    }
    TFrmCaixa& abreSuprimentos() { return abreNaAba(&TFrmCaixa::TBSheetMdCadastroDados, "834"); }
    TFrmCaixa& abreCofre() { return abreNaAba(&TFrmCaixa::TBSheetLancamentosCofre, "835"); }

    // "&Novo" on the supply tab, then an option, an operator and an amount.
    void preencheSuprimento(TFrmCaixa& j, int opcao, const QString& operador, const QString& valor)
    {
        j.BtnMdNovo->click();
        j.RgOpcoes->setItemIndex(opcao);
        j.CbxCaixa->setCurrentIndex(j.CbxCaixa->findText(operador));
        j.Edit3->setText(valor);
    }

    std::optional<QString> motivo = QStringLiteral("TROCO INICIAL");
    QStringList titulosMotivo;
    QString turnoNaPergunta;
    QStringList outrosDialogos;
    QList<RelatoriosSuprimentos::Comprovante> comprovantes;
    QList<RelatoriosSuprimentos::ListaPeriodo> listas;
    std::unique_ptr<RespostasMensagem> respostas;
};
