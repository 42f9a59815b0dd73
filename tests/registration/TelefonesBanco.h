#pragma once
#include "ClientesBanco.h"

#include "registration/FrmCdTelefone.h"
#include "registration/RegistroCadastros.h"
#include "shell/RegistroBuscas.h"
#include "shell/RegistroFilhas.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTableView>

// The customer shop with two customers, ANA PAULA (101) and BETO LTDA (102),
// for the phone window. Phone windows made here are closed and freed when
// the test ends; what RegistraCadastros registered is taken away again.
class BancoTelefones : public BancoClientes {
protected:
    void SetUp() override
    {
        BancoClientes::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        cliente({.codigo = 101, .nome = "ANA PAULA"});
        cliente({.codigo = 102, .nome = "BETO LTDA", .juridica = true});
    }
    void TearDown() override
    {
        for (const QPointer<TFrmCdTelefone>& j : m_abertas)
            if (j) j->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        RegistroBuscas::remove(QStringLiteral("TFrmCdTelefone"));
        RegistroFilhas::remove(QStringLiteral("TFrmCdCliente"));
        RegistroFilhas::remove(QStringLiteral("TFrmCdFornecedor"));
        BancoClientes::TearDown();
    }

    // A phone window as a caller's button opens it, activated as it is when
    // it comes up.
    TFrmCdTelefone* telefones(const QString& cdPessoa, const QString& nome)
    {
        TFrmCdTelefone* j = TFrmCdTelefone::abre(cdPessoa, nome);
        m_abertas.append(j);
        ativa(j);
        return j;
    }
    static void ativa(TFrmCdTelefone* j)
    {
        QApplication::setActiveWindow(j);
        EXPECT_TRUE(QTest::qWaitForWindowActive(j));
        j->FormActivate();
    }
    static void dados(TFrmCdTelefone* j) { j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados); }
    static void lista(TFrmCdTelefone* j) { j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroConsulta); }

    // New, the phone typed, Save.
    static void novo(TFrmCdTelefone* j, const QString& numero, const QString& ramal = {}, const QString& tipo = {})
    {
        clica(j->BtnMdNovo);
        QTest::keyClicks(j->EdtTelefone, numero);
        QTest::keyClicks(j->EdtRamal, ramal);
        QTest::keyClicks(j->EdtTipo, tipo);
        clica(j->BtnMdSalvar);
    }

    // The numbers of the list as the grid shows them.
    static QStringList numeros(TFrmCdTelefone* j)
    {
        QStringList r;
        for (int l = 0; l < j->ADOQryConsulta->rowCount(); ++l)
            r << j->ADOQryConsulta->valor(l, QStringLiteral("nmTelefone")).toString();
        return r;
    }

    // Phones of a person as stored: "code number/extension/kind" in code order.
    QStringList gravados(int cdPessoa)
    {
        Consulta q(db());
        q.sql(QStringLiteral("SELECT CdTelefone, nmTelefone, dsRamal, dsTelefone FROM Telefone WHERE cdPessoa = :C "
                             "ORDER BY CdTelefone"))
            .bind(QStringLiteral(":C"), cdPessoa)
            .exec();
        QStringList r;
        while (q.next())
            r << q.texto(QStringLiteral("CdTelefone")) + u' ' + q.texto(QStringLiteral("nmTelefone")) + u'/'
                     + q.texto(QStringLiteral("dsRamal")) + u'/' + q.texto(QStringLiteral("dsTelefone"));
        return r;
    }

    QList<QPointer<TFrmCdTelefone>> m_abertas;
};
