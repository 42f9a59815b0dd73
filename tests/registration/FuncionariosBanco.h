/*
 * Prepares a database and a set of globals for testing the employee window, along with helpers
 * that work it the way a user would. Employees, their customers and their logins are written by
 * direct inserts before abre opens the window, so the list finds them. After that, codigosListados
 * is the base for finding people: mostra uses it to reach a row, and altera goes through mostra
 * before it presses Alter. A save that opens the salesperson dialog needs respondeDialogo
 * installed beforehand, and TearDown removes that answer together with the rights and the login
 * state.
 */
#pragma once
#include "core/ConfiguracaoSnapshot.h"
#include "core/EstadoLogin.h"
#include "core/DestaqueLinhaAtual.h"
#include "core/FuncoesTexto.h"
#include "core/Permissoes.h"
#include "domain/FrmBuscaBase.h"
#include "fixtures/BancoLoja.h"
#include "fixtures/Respostas.h"
#include "registration/AlteraVendedor.h"
#include "registration/DAOCadastroFuncionario.h"
#include "registration/FrmCdFuncionarios.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <memory>
#include <optional>

// A shop ready for the employee window: states, four job titles (the
// salespeople's in two spellings), two sectors, the configuration row, a
// user holding every right of the employees' item, and the clocks stopped:
// the start-up date kStartup, the server a day later, the workstation a day
// before.
class BancoFuncionarios : public BancoLoja {
protected:
    static inline const QDate kStartup{2026, 3, 10};
    static inline const QDate kServidor{2026, 3, 11};
    static inline const QDate kEstacao{2026, 3, 9};

    void SetUp() override
    {
        BancoLoja::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Runs before gDataSistema and the user are assigned, so whatever it resets can't wipe the
        // values this test is to see.
        LimpaEstadoLogin();
        // With the clock here the next statement leaves "10/03/2026" in gDataSistema. The server
        // then moves on to the 11th while that text stays behind, so code using the stored date
        // can be told from code asking the server.
        relogioEm(QDateTime(kStartup, QTime(8, 0)));
        // as the frame window keeps it from the start-up
        gDataSistema = RelogioServidor::leDataSistema().toString(QStringLiteral("dd/MM/yyyy"));
        relogioEm(QDateTime(kServidor, QTime(10, 30, 15)));
        relogioDaEstacaoEm(QDateTime(kEstacao, QTime(9, 0)));
        sql("INSERT INTO Configuracao (cdConfiguracao, nmEmpresa) VALUES (1, 'PIZZARIA BOA MASSA')");
        sql("INSERT INTO Estado (dsUf) VALUES ('SE')");
        sql("INSERT INTO Estado (dsUf) VALUES ('SP')");
        // Titles 1 and 3 differ only in their letter case, which shows whether a comparison of
        // titles ignores case. Titles 2 and 4 are the ones that aren't sales.
        sql("INSERT INTO Cargo (cdCargo, nmCargo) VALUES (1, 'Vendedor')");
        sql("INSERT INTO Cargo (cdCargo, nmCargo) VALUES (2, 'MOTOBOY')");
        sql("INSERT INTO Cargo (cdCargo, nmCargo) VALUES (3, 'VENDEDOR')");
        sql("INSERT INTO Cargo (cdCargo, nmCargo) VALUES (4, 'CAIXA')");
        sql("INSERT INTO Setor (cdSetor, dsSetor) VALUES (1, 'COZINHA')");
        sql("INSERT INTO Setor (cdSetor, dsSetor) VALUES (2, 'SALAO')");

        LimpaConfiguracaoSnapshot();
        gCodigoUsuario = QStringLiteral("7");
        gUsuarioLogado = QStringLiteral("OPERADORA1");
        concede(QStringLiteral("XXXXX"));
    }
    void TearDown() override
    {
        // The responder keeps a copy of the test's action, which may refer to local variables of
        // that test. Left installed, it could be called after they are gone.
        Dialogos::removeRespondedor();
        LimpaPermissoes();
        LimpaEstadoLogin();
        LimpaConfiguracaoSnapshot();
        BancoLoja::TearDown();
    }

    // The rights of item 13, one letter each for include, alter, delete,
    // view and print ("X" granted).
    static void concede(const QString& direitos)
    {
        LimpaPermissoes();
        gPermissoes[0][Permissoes::Tag] = QStringLiteral("13");
        // The position in the text decides the right, so "XXXX" withholds print alone and "OOOXO"
        // leaves only view.
        for (int i = 0; i < 5; ++i)
            gPermissoes[0][Permissoes::Incluir + i] = direitos.mid(i, 1) == u"X" ? QStringLiteral("X") : QString();
    }

    // An employee as the window leaves one: Pessoa, P_Fisica, Endereco and
    // Funcionario.
    struct Funcionario {
        int codigo;
        const char* nome;
        // Defaults to the title spelled 'Vendedor', so an employee written without a title counts
        // as a salesperson. The values that match a row from SetUp are 1 to 4.
        int cargo = 1;
        bool ativo = true;
        // Left empty, it stores NULL, meaning no sector. SetUp provides the sectors 1 and 2.
        std::optional<int> setor;
        const char* nascimento = nullptr;  // "yyyy-MM-dd"
        // Takes the same form as nascimento, and a null pointer stores NULL in the same way.
        const char* admissao = nullptr;
        // Left out, it is bound as an empty text, unlike the two dates above, which become NULL.
        const char* cpf = "";
        const char* rua = "RUA DA PRAIA";
        const char* bairro = "CENTRO";
        const char* cidade = "ARACAJU";
        const char* uf = "SE";
    };
    // The four rows share the code, and the address uses it as its own number too. Salary 1500,
    // discount 5 and the commissions 2.5 and 1.5 are fixed, so tests may compare against them.
    void funcionario(const Funcionario& f)
    {
        // Reads the ISO form: "1990-05-06" becomes 6 May 1990. A text in another form, such as
        // "06/05/1990", gives an invalid date rather than an error at this point.
        const auto data = [](const char* d) {
            return d ? QVariant(QDate::fromString(QString::fromLatin1(d), Qt::ISODate)) : QVariant();
        };
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo, dtCadastro, "
                                "vlComissao, vlComAtacado) VALUES (:C, :N, 'U', 'F', :A, :D, 2.5, 1.5)"))
            .bind(QStringLiteral(":C"), f.codigo)
            .bind(QStringLiteral(":N"), QString::fromUtf8(f.nome))
            .bind(QStringLiteral(":A"), f.ativo ? QStringLiteral("S") : QStringLiteral("N"))
            .bind(QStringLiteral(":D"), QDate(2020, 1, 2))
            .exec();
        Consulta pf(db());
        pf.sql(QStringLiteral("INSERT INTO P_Fisica (cdPessoa, dsCpf, dsIdentidade, dtNascimento, dsNaturalidade) "
                              "VALUES (:C, :CPF, '998877', :NASC, 'ARACAJU')"))
            .bind(QStringLiteral(":C"), f.codigo)
            .bind(QStringLiteral(":CPF"), QString::fromLatin1(f.cpf));
        // A missing date goes through bindNulo, so the column holds NULL and not an invalid date.
        if (f.nascimento) pf.bind(QStringLiteral(":NASC"), data(f.nascimento).toDate());
        else pf.bindNulo(QStringLiteral(":NASC"));
        pf.exec();
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, cdEndereco, nmLogradouro, dsBairro, dsCidade, dsUf, "
                                "dsCep) VALUES (:C, :E, :R, :B, :CID, :UF, '49000000')"))
            .bind(QStringLiteral(":C"), f.codigo)
            .bind(QStringLiteral(":E"), f.codigo)
            .bind(QStringLiteral(":R"), QString::fromUtf8(f.rua))
            .bind(QStringLiteral(":B"), QString::fromUtf8(f.bairro))
            .bind(QStringLiteral(":CID"), QString::fromUtf8(f.cidade))
            .bind(QStringLiteral(":UF"), QString::fromLatin1(f.uf))
            .exec();
        // The name is stored twice, in Pessoa and here as nmFuncionario. Both start out equal, so
        // after a rename a test can check each of them.
        Consulta fu(db());
        fu.sql(QStringLiteral("INSERT INTO Funcionario (cdPessoa, cdCargo, nmFuncionario, vlSalario, dtAdmissao, "
                              "vlDesconto, cdSetor, obs) VALUES (:C, :G, :N, 1500, :ADM, 5, :S, 'OBS')"))
            .bind(QStringLiteral(":C"), f.codigo)
            .bind(QStringLiteral(":G"), f.cargo)
            .bind(QStringLiteral(":N"), QString::fromUtf8(f.nome));
        if (f.admissao) fu.bind(QStringLiteral(":ADM"), data(f.admissao).toDate());
        else fu.bindNulo(QStringLiteral(":ADM"));
        // The optional is only dereferenced once it is known to hold a value.
        if (f.setor) fu.bind(QStringLiteral(":S"), *f.setor);
        else fu.bindNulo(QStringLiteral(":S"));
        fu.exec();
    }

    // A customer whose salesperson is `vendedor`.
    void cliente(int codigo, int vendedor)
    {
        // Customers and employees are both rows of Pessoa, so codigo must be one that no employee
        // of the test uses.
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) "
                                "VALUES (:C, 'CLIENTE', 'C', 'F', 'S')"))
            .bind(QStringLiteral(":C"), codigo)
            .exec();
        // cdPessoa_1 is the link to the salesperson. It is the column to query when a test checks
        // whether customers were handed over to someone else.
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Cliente (cdPessoa, cdPessoa_1) VALUES (:C, :V)"))
            .bind(QStringLiteral(":C"), codigo)
            .bind(QStringLiteral(":V"), vendedor)
            .exec();
    }

    // A login of the employee with two Permissao rows under its password.
    void login(int cdPessoa, const char* nome, const char* senha)
    {
        // The password is written exactly as given, with no conversion, in this row and in the
        // Permissao rows below.
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Senha (cdPessoa, dsNome, dsSenha) VALUES (:C, :N, :S)"))
            .bind(QStringLiteral(":C"), cdPessoa)
            .bind(QStringLiteral(":N"), QString::fromUtf8(nome))
            .bind(QStringLiteral(":S"), QString::fromUtf8(senha))
            .exec();
        // These rows are tied to the login by name and password, not by cdPessoa, so a change of
        // either has to reach them too. 13 is the tag that concede uses for the employees' item.
        // They are database rows only and leave gPermissoes, the rights of the current user,
        // untouched.
        for (int tag : {11, 13})
            Consulta(db())
                .sql(QStringLiteral("INSERT INTO Permissao (dsNome, dsSenha, nrTag, dsVisualizar) "
                                    "VALUES (:N, :S, :T, 'X')"))
                .bind(QStringLiteral(":N"), QString::fromUtf8(nome))
                .bind(QStringLiteral(":S"), QString::fromUtf8(senha))
                .bind(QStringLiteral(":T"), tag)
                .exec();
    }

    int conta(const QString& texto) { return escalar(texto).toInt(); }

    // The window as the menu leaves it: shown, activated on its list tab.
    std::unique_ptr<TFrmCdFuncionarios> abre()
    {
        auto j = std::make_unique<TFrmCdFuncionarios>();
        // Ownership stays with the unique_ptr, so a test may close the window and still read its
        // fields.
        j->setAttribute(Qt::WA_DeleteOnClose, false);
        j->show();
        QApplication::setActiveWindow(j.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(j.get()));
        j->FormActivate();
        return j;
    }

    static void clica(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    static void escolhe(QComboBox* combo, const QString& texto)
    {
        // findText compares exactly, case included: asking for "VENDEDOR" doesn't select an entry
        // written "Vendedor".
        combo->setCurrentIndex(combo->findText(texto));
        Q_EMIT combo->activated(combo->currentIndex());
    }

    // A situation chosen as a user does, by its button.
    static void situacao(TFrmCdFuncionarios& j, int item) { j.RGAtvInatv->botao(item)->click(); }

    // The codes the list shows, in its order (the whole list read).
    static QList<int> codigosListados(TFrmCdFuncionarios& j)
    {
        while (j.ADOQryConsulta->canFetchMore()) j.ADOQryConsulta->fetchMore({});
        // The loop above matters for the count below: the model reads its rows in portions, and
        // rowCount() covers only those already fetched.
        QList<int> codigos;
        for (int r = 0; r < j.ADOQryConsulta->rowCount(); ++r)
            codigos << j.ADOQryConsulta->valor(r, QStringLiteral("Código")).toInt();
        return codigos;
    }

    // Browsing the list's row of `codigo` on the data tab.
    static void mostra(TFrmCdFuncionarios& j, int codigo)
    {
        // The position in the list of codes equals the model's row, because codigosListados adds
        // one code for each row in order. indexOf gives -1 for a code that the current filter
        // leaves out.
        const int linha = codigosListados(j).indexOf(codigo);
        // Ends mostra only. When altera is the caller it still presses Alter, so this message is
        // the one to read first if later checks fail as well.
        ASSERT_GE(linha, 0) << codigo;
        j.DBGrid1->setCurrentIndex(j.ADOQryConsulta->index(linha, 0));
        // Calls the handler directly, with no mouse event, so the row made current above is the
        // one it works on.
        j.DBGrid1DblClick();
    }

    // Alter of the employee `codigo` on the data tab.
    static void altera(TFrmCdFuncionarios& j, int codigo)
    {
        // The window's state isn't checked after the click, which lets tests use this for an Alter
        // that is refused as well.
        mostra(j, codigo);
        clica(j.BtnMdAlterar);
    }

    // New on the data tab, with what a save needs filled in.
    static void novoPreenchido(TFrmCdFuncionarios& j, const QString& nome = QStringLiteral("JOAO DA SILVA"))
    {
        j.PgCtrolMdCadastro->setCurrentWidget(j.TBSheetMdCadastroDados);
        clica(j.BtnMdNovo);
        j.EdtNome->setText(nome);
        // The title chosen isn't a sales one, so a test about salespeople has to pick another
        // after this call.
        escolhe(j.CbxCargo, QStringLiteral("MOTOBOY"));
        escolhe(j.CbxEstado, QStringLiteral("SE"));
        j.EdtEndereco->setText(QStringLiteral("RUA NOVA"));
    }

    // The dialog answered by `acao` when the save opens it.
    static void respondeDialogo(const std::function<void(TfrmAlteraVendedor&)>& acao)
    {
        // Captured by copy because the responder outlives this call. Anything acao itself refers
        // to must stay alive until the responder is replaced or removed.
        Dialogos::instalaRespondedor([acao](QDialog* d) {
            auto* dialogo = qobject_cast<TfrmAlteraVendedor*>(d);
            // Another kind of dialog, such as a question, is turned down and acao isn't run for
            // it.
            if (!dialogo) return int(QDialog::Rejected);
            acao(*dialogo);
            // The answer is whatever acao did to the dialog. If it neither accepts nor rejects, a
            // new QDialog's result is 0, which equals Rejected.
            return dialogo->result();
        });
    }
};
