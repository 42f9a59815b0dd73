#pragma once
#include "core/ArquivosEstacao.h"
#include "core/EstadoLogin.h"
#include "core/Permissoes.h"
#include "fixtures/BancoLoja.h"
#include "fixtures/Respostas.h"
#include "platform/CodePage1252.h"
#include "shell/FrmCadEstados.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QSqlRecord>
#include <QTest>
#include <memory>

// The regions and job titles windows on a new shop's database: the server's
// clock stopped (the start-up date read from it), user 7 logged in with
// every right of the window's permission item, and the windows shown as the
// menu leaves them.
class CadastrosSimplesBanco : public BancoLoja {
protected:
    static inline const QDate kHoje{2026, 12, 17};

    void SetUp() override
    {
        BancoLoja::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        relogioEm(QDateTime(kHoje, QTime(19, 30, 5)));
        RelogioServidor::leDataSistema();
        gCodigoUsuario = QStringLiteral("7");
        LimpaPermissoes();
    }
    void TearDown() override
    {
        gCodigoUsuario = QString();
        LimpaPermissoes();
        BancoLoja::TearDown();
    }

    template <class T>
    static std::unique_ptr<T> abreCadastro()
    {
        auto j = std::make_unique<T>();
        j->setAttribute(Qt::WA_DeleteOnClose, false);
        j->show();
        QApplication::setActiveWindow(j.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(j.get()));
        j->FormActivate();
        return j;
    }
    static void clica(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    // Every right of the tag but those listed.
    static void concedeTag(const char* tag, std::initializer_list<Permissoes::Celula> menos = {})
    {
        Permissoes::Linha& l = gPermissoes[0];
        l[Permissoes::Tag] = QString::fromLatin1(tag);
        for (int c = Permissoes::Incluir; c < Permissoes::Celulas; ++c) l[c] = QStringLiteral("X");
        for (Permissoes::Celula c : menos) l[c].clear();
    }

    // A column of the window's list, row by row, as read from the query.
    static QStringList coluna(const TFrmMdCadastro& j, const char* nome)
    {
        QStringList r;
        for (int l = 0; l < j.ADOQryConsulta->rowCount(); ++l)
            r << j.ADOQryConsulta->valor(l, QString::fromLatin1(nome)).toString();
        return r;
    }
    // The rows of a statement, their columns joined by "|".
    QStringList linhas(const QString& texto)
    {
        Consulta q(db());
        q.sql(texto).exec();
        QStringList r;
        while (q.next()) {
            QStringList celulas;
            for (int c = 0; c < q.qsql().record().count(); ++c) celulas << q.valor(c).toString();
            r << celulas.join(u'|');
        }
        return r;
    }
    // The audit rows: event, date, time, entry, document, value, user, option.
    QStringList eventos()
    {
        Consulta q(db());
        q.sql(QStringLiteral("SELECT dsEvento, dtEvento, hrEvento, dsLancamento, dsDocumento, vlValor, cdUsuario, "
                             "cdOpcao FROM LogEventos ORDER BY idLogEventos"))
            .exec();
        QStringList r;
        while (q.next())
            r << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                     .arg(q.texto(QStringLiteral("dsEvento")),
                          q.dataHora(QStringLiteral("dtEvento")).date().toString(QStringLiteral("dd/MM/yyyy")),
                          q.texto(QStringLiteral("hrEvento")), q.texto(QStringLiteral("dsLancamento")),
                          q.texto(QStringLiteral("dsDocumento")))
                     .arg(q.real(QStringLiteral("vlValor")))
                     .arg(q.inteiro(QStringLiteral("cdUsuario")))
                     .arg(q.texto(QStringLiteral("cdOpcao")));
        return r;
    }
    // The audit row the windows write for user 7 at the stopped clock.
    static QString evento(const char* texto, int codigo, const char* opcao)
    {
        return QStringLiteral("%1|17/12/2026|19:30:05|%2||0|7|%3")
            .arg(QString::fromUtf8(texto))
            .arg(codigo)
            .arg(QString::fromLatin1(opcao));
    }
    // The audit trail taken away and given back: every write of it fails
    // meanwhile, inside the saving transaction.
    void semAuditoria() { executa(db(), QStringLiteral("ALTER TABLE LogEventos RENAME TO LogEventosFora")); }
    void comAuditoria() { executa(db(), QStringLiteral("ALTER TABLE LogEventosFora RENAME TO LogEventos")); }

    // The error log's lines, as the workstation wrote them.
    static QStringList linhasDoLog()
    {
        QFile log(ArquivosEstacao::arquivoLog());
        if (!log.open(QIODevice::ReadOnly)) return {};
        return CodePage1252::decodifica(log.readAll()).split(QStringLiteral("\r\n"));
    }
};
