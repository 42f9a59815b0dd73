#pragma once
#include "AcessoTotalEsperado.h"
#include "ConfiguracaoBanco.h"
#include "admin/FrmCdSenha.h"
#include "core/Cifra.h"
#include "core/ConfiguracaoSnapshot.h"
#include "core/EstadoLogin.h"
#include "core/Permissoes.h"
#include "core/Senhas.h"
#include "fixtures/Respostas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <memory>

// A shop ready for the users window: three employees (two active), the
// first user ADM with a few rights, ADM logged in, passwords hashed with
// light limits and installation secrets of the test's own.
class BancoSenhas : public ConfiguracaoBanco {
protected:
    void SetUp() override
    {
        ConfiguracaoBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Senhas::defineLimites(Senhas::Limites::leves());
        Segredos::define(Segredos::sorteia());
        LimpaPermissoes();
        gUsuarioLogado = QStringLiteral("ADM");
        gUsaVeskDelivery = false;
        sql(QStringLiteral("INSERT INTO Cargo (cdCargo, nmCargo) VALUES (1, 'CAIXA')"));
        funcionario(5, "ANA CAIXA", true);
        funcionario(6, "BRUNO GARCOM", true);
        funcionario(8, "CARLA ANTIGA", false);
        senhaADM = geraHashSenha(QStringLiteral("adm1"));
        usuario(QStringLiteral("ADM"), 0, senhaADM);
        permissao(QStringLiteral("ADM"), senhaADM, 51, "NAEVI");
    }
    void TearDown() override
    {
        Segredos::esquece();
        Senhas::defineLimites(Senhas::Limites::interativos());
        LimpaPermissoes();
        gUsaVeskDelivery = false;
        ConfiguracaoBanco::TearDown();
    }

    void funcionario(int codigo, const char* nome, bool ativo)
    {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) "
                                "VALUES (:C, :N, 'U', 'F', :A)"))
            .bind(QStringLiteral(":C"), codigo)
            .bind(QStringLiteral(":N"), QString::fromUtf8(nome))
            .bind(QStringLiteral(":A"), ativo ? QStringLiteral("S") : QStringLiteral("N"))
            .exec();
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Funcionario (cdPessoa, cdCargo, nmFuncionario) VALUES (:C, 1, :N)"))
            .bind(QStringLiteral(":C"), codigo)
            .bind(QStringLiteral(":N"), QString::fromUtf8(nome))
            .exec();
    }
    void usuario(const QString& login, int cdPessoa, const QString& armazenada, const QString& skin = {})
    {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Senha (dsNome, cdPessoa, dsSenha, dsskin) VALUES (:N, :C, :S, :K)"))
            .bind(QStringLiteral(":N"), login)
            .bind(QStringLiteral(":C"), cdPessoa)
            .bind(QStringLiteral(":S"), armazenada)
            .bind(QStringLiteral(":K"), skin)
            .exec();
    }
    // A Permissao row as another program may leave it: each letter of
    // `letras` (N A E V I B) puts `marca` in its column, the others NULL.
    void permissao(const QString& login, const QString& armazenada, int nrTag, const char* letras,
                   const QString& marca = QStringLiteral("X"))
    {
        Consulta q(db());
        q.sql(QStringLiteral("INSERT INTO Permissao (dsNome, dsSenha, nrTag, dsIncluir, dsAlterar, dsExcluir, "
                             "dsVisualizar, dsImprimir, dsBaixa) VALUES (:NOME, :SENHA, :TAG, :N, :A, :E, :V, :I, :B)"))
            .bind(QStringLiteral(":NOME"), login)
            .bind(QStringLiteral(":SENHA"), armazenada)
            .bind(QStringLiteral(":TAG"), nrTag);
        for (const char c : QByteArrayLiteral("NAEVIB")) {
            const QString nome = QStringLiteral(":") + QLatin1Char(c);
            if (std::strchr(letras, c)) q.bind(nome, marca);
            else q.bindNulo(nome);
        }
        q.exec();
    }
    QString senhaDe(const QString& login)
    {
        return Consulta(db())
            .sql(QStringLiteral("SELECT dsSenha FROM Senha WHERE dsNome = :N"))
            .bind(QStringLiteral(":N"), login)
            .execEscalar()
            .toString();
    }
    // The rows of a user's key, tag by tag, as the rights whose column holds
    // exactly "X"; any other value in a column fails the test.
    QMap<int, Direitos> linhas(const QString& login, const QString& armazenada)
    {
        Consulta q(db());
        q.sql(QStringLiteral("SELECT * FROM Permissao WHERE dsNome = :N AND dsSenha = :S"))
            .bind(QStringLiteral(":N"), login)
            .bind(QStringLiteral(":S"), armazenada)
            .exec();
        QMap<int, Direitos> m;
        while (q.next()) {
            const int tag = q.inteiro(QStringLiteral("nrTag"));
            EXPECT_FALSE(m.contains(tag)) << "duas linhas da tag " << tag;
            Direitos d;
            for (const InfoDireito& i : direitosPermissao()) {
                const QVariant v = q.valor(i.coluna);
                if (v.isNull()) continue;
                EXPECT_EQ(v.toString(), QStringLiteral("X")) << tag << " " << i.coluna.toStdString();
                d |= i.direito;
            }
            m.insert(tag, d);
        }
        return m;
    }
    int conta(const QString& consulta) { return escalar(consulta).toInt(); }

    std::unique_ptr<TFrmCdSenha> abre()
    {
        auto j = std::make_unique<TFrmCdSenha>();
        j->setAttribute(Qt::WA_DeleteOnClose, false);
        j->show();
        QApplication::setActiveWindow(j.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(j.get()));
        return j;
    }
    // Opens the user of that login from the list, as a double click does.
    static void mostra(TFrmCdSenha& j, const QString& login)
    {
        j.AtualizaQryConsulta();
        for (int r = 0; r < j.ADOQryConsulta->rowCount(); ++r) {
            if (j.ADOQryConsulta->valor(r, QStringLiteral("Nome")).toString() != login) continue;
            j.DBGrid1->setCurrentIndex(j.ADOQryConsulta->index(r, 0));
            j.DBGrid1DblClick();
            ASSERT_EQ(j.EditUsuario->text(), login);
            return;
        }
        FAIL() << "usuário fora da lista: " << login.toStdString();
    }
    static void clica(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // as a click of the user: nothing happens to a disabled box
    static void clica(QCheckBox* c) { c->click(); }
    static void escolhe(QComboBox* combo, const QString& texto) { combo->setCurrentIndex(combo->findText(texto)); }
    // New from the data tab (the list tab keeps it unavailable), showing
    // the list's first user.
    static void clicaNovo(TFrmCdSenha& j)
    {
        j.PgCtrolMdCadastro->setCurrentWidget(j.TBSheetMdCadastroDados);
        clica(j.BtnMdNovo);
    }
    // New answered No (or asked nothing), with a login, a password and an employee.
    static void novo(TFrmCdSenha& j, const QString& login, const QString& senha, const QString& funcionario)
    {
        clicaNovo(j);
        QTest::keyClicks(j.EditUsuario, login);
        QTest::keyClicks(j.EditSenha, senha);
        escolhe(j.CbxFun, funcionario);
    }

    static Direitos letras(const char* l) { return direitosDeLetras(QString::fromLatin1(l)); }

    QString senhaADM;
};
