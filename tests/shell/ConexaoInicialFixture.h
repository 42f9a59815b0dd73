/*
 * Gives the tests of a workstation's start a program folder, an answer to the connection dialog
 * and helpers to read and write the stored connection. A test first installs a responder, then
 * runs the start; the responder works the dialog's controls and returns its result, and m_dialogos
 * tells how often it was asked. TearDown removes the responder, which refers to the fixture, and
 * releases the instance lock so that the next test can start.
 */
#pragma once
#include "core/ArquivosEstacao.h"
#include "core/Cifra.h"
#include "core/DataModulo.h"
#include "fixtures/BancoTeste.h"
#include "fixtures/PastaPrograma.h"
#include "fixtures/Respostas.h"
#include "platform/ArquivoIni.h"
#include "platform/Consulta.h"
#include "platform/TravaInstancia.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStringList>
#include <gtest/gtest.h>

// Must stay above kErroIni, which is built from it. The "\r" in there is the line separator that
// linhasDoErro() splits on.
inline const QString kSuporte = QStringLiteral("Entre em contato com o Suporte do Sistema!");
inline const QString kErroIni = QStringLiteral("Erro ao carregar o arquivo de Inicialização. \r") + kSuporte;
inline const QString kNaoConectou = QStringLiteral("Não foi possível conectar com o banco de dados.");

// The start of a workstation, on the engine of this run: the test answers
// the connection dialog through its named controls.
class BdConexaoInicial : public ::testing::Test {
protected:
    void SetUp() override
    {
        // GTEST_SKIP leaves just this function, so a derived SetUp that calls it has to check
        // IsSkipped() before going on.
        if (BancoTestes::motor() == Motor::PostgreSQL && !BancoTestes::postgresDisponivel())
            GTEST_SKIP() << "VESK_TEST_PG não definido";
    }
    void TearDown() override
    {
        Dialogos::removeRespondedor();
        TravaInstancia::solta(ArquivosEstacao::arquivoTrava());
    }

    // Fills the dialog with this run's database and presses OK.
    void respondeComOBancoDoTeste()
    {
        Dialogos::instalaRespondedor([this](QDialog* d) {
            ++m_dialogos;
            auto* motor = d->findChild<QComboBox*>(QStringLiteral("CbxMotor"));
            if (BancoTestes::motor() == Motor::SQLite) {
                // the embedded file is offered in the program's folder
                m_arquivoOferecido = d->findChild<QLineEdit*>(QStringLiteral("EdtArquivo"))->text();
                // Index 0 is the embedded file and 1 the server. The offered path is read first,
                // before the responder changes a control.
                motor->setCurrentIndex(0);
            } else {
                const DescricaoConexao pg = BancoTestes::descricaoPostgres();
                motor->setCurrentIndex(1);
                d->findChild<QLineEdit*>(QStringLiteral("EdtServidor"))->setText(pg.servidor);
                d->findChild<QSpinBox*>(QStringLiteral("EdtPorta"))->setValue(pg.porta);
                d->findChild<QLineEdit*>(QStringLiteral("EdtBanco"))->setText(pg.banco);
                d->findChild<QLineEdit*>(QStringLiteral("EdtUsuario"))->setText(pg.usuario);
                d->findChild<QLineEdit*>(QStringLiteral("EdtSenha"))->setText(pg.senha);
            }
            // click() runs the OK handler before it returns, so result() already holds the
            // outcome, which is not Accepted if the dialog refused the values.
            d->findChild<QPushButton*>(QStringLiteral("BtnOK"))->click();
            return d->result();
        });
    }
    void respondeCom(std::function<int(QDialog*)> f)
    {
        // f is copied into the lambda because the responder outlives this call. cancela() has the
        // right shape to be passed as f.
        Dialogos::instalaRespondedor([this, f](QDialog* d) {
            ++m_dialogos;
            return f(d);
        });
    }
    static int cancela(QDialog* d)
    {
        d->findChild<QPushButton*>(QStringLiteral("BtnCancelar"))->click();
        return d->result();
    }
    QString confSql() const { return m_pasta.arquivo(QStringLiteral("ConfSQL.ini")); }
    QString segredos() const { return m_pasta.arquivo(QStringLiteral("Segredos.ini")); }
    static QByteArray conteudo(const QString& arquivo)
    {
        // A file that cannot be opened reads as empty, so a missing file and an empty one look the
        // same to the caller.
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The workstation's connection file holding d, enciphered with the secrets in use.
    void gravaConfSql(const DescricaoConexao& d) const
    {
        // Removed first so that nothing of an earlier configuration stays beside the new entry; a
        // file that is not there does no harm.
        QFile::remove(confSql());
        ArquivoIni(confSql()).grava(QStringLiteral("BD"), QStringLiteral("Path"),
                                    CifraTexto(QStringLiteral("C"), d.paraTexto()));
    }
    // The three lines of a start-up error: the known text, the reason, the support line.
    static QStringList linhasDoErro(const RespostasMensagem& msgs)
    {
        return msgs.ultimoTexto().split(u'\r');
    }
    static bool responde(const TDModulo& m)
    {
        // A real query shows that the connection works, and an exception counts as no answer, so
        // tests can expect either result.
        try {
            return Consulta(m.Conexao).sql(QStringLiteral("SELECT 1 AS um")).execEscalar().toInt() == 1;
        } catch (...) {
            return false;
        }
    }

    PastaPrograma m_pasta;
    int m_dialogos = 0;
    // Filled only when the run uses SQLite; on PostgreSQL it stays empty.
    QString m_arquivoOferecido;
};
