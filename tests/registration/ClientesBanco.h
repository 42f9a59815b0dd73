/*
 * Builds the database and the global state that the customer window's tests start from, and gives
 * them helpers to add rows and drive the window. SetUp stops the clocks, fills the lookup tables
 * and then sets the login, rights and configuration globals; TearDown clears those globals again.
 * Tests insert people, customers and phones straight through SQL, so the window meets rows it did
 * not write itself. They then open it with abre and work it through clicks and combo choices as a
 * user would. Rows that others refer to must be inserted first.
 */
#pragma once
#include "core/ConfiguracaoSnapshot.h"
#include "core/EstadoLogin.h"
#include "core/Permissoes.h"
#include "core/FuncoesTexto.h"
#include "core/Rede.h"
#include "domain/FrmBuscaBase.h"
#include "fixtures/BancoLoja.h"
#include "fixtures/Respostas.h"
#include "registration/FrmCdCliente.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <memory>

// A shop ready for the customer window: states and municipalities, two
// regions, two customer types, salespeople (active and inactive, their job
// titled in two spellings) and a courier, the configuration row, a user who
// holds every right of the customers' item, and the clocks stopped: the
// start-up date kStartup, the server a day later, the workstation a day
// before.
class BancoClientes : public BancoLoja {
protected:
    // Three different days, so that a date saved or shown by the window tells which clock it came
    // from.
    static inline const QDate kStartup{2026, 3, 10};
    static inline const QDate kServidor{2026, 3, 11};
    static inline const QDate kEstacao{2026, 3, 9};

    // The order matters twice: the lookup rows come before the employees that use them, and the
    // globals are cleared before they are given their values.
    void SetUp() override
    {
        BancoLoja::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        relogioEm(QDateTime(kStartup, QTime(8, 0)));
        // Read while the server's clock stands at 10 March. The clock moves to the 11th only
        // afterwards, so the start-up date stays a day behind the server, as in a program left
        // open overnight.
        RelogioServidor::leDataSistema();
        relogioEm(QDateTime(kServidor, QTime(10, 30, 15)));
        relogioDaEstacaoEm(QDateTime(kEstacao, QTime(9, 0)));
        // The same limit is put into gNrLimiteCredito below. The two must be changed together, or
        // the table and the loaded configuration would disagree.
        sql("INSERT INTO Configuracao (cdConfiguracao, nrLimiteCredito) VALUES (1, 150.499)");
        sql("INSERT INTO Estado (dsUf) VALUES ('SE')");
        sql("INSERT INTO Estado (dsUf) VALUES ('SP')");
        sql("INSERT INTO Estado (dsUf) VALUES ('BA')");
        sql("INSERT INTO Municipio (CDMUNICIPIO, DSMUNICIPIO, DSUF) VALUES ('2800308', 'Aracaju', 'SE')");
        sql("INSERT INTO Municipio (CDMUNICIPIO, DSMUNICIPIO, DSUF) VALUES ('2804805', 'Nossa Senhora do Socorro', "
            "'SE')");
        sql("INSERT INTO Municipio (CDMUNICIPIO, DSMUNICIPIO, DSUF) VALUES ('3550308', 'São Paulo', 'SP')");
        sql("INSERT INTO Municipio (CDMUNICIPIO, DSMUNICIPIO, DSUF) VALUES ('2927408', 'Salvador', 'BA')");
        sql("INSERT INTO Regiao (cdRegiao, dsRegiao) VALUES (1, 'CENTRO')");
        sql("INSERT INTO Regiao (cdRegiao, dsRegiao) VALUES (2, 'NORTE')");
        sql("INSERT INTO TpCliente (cdCodigo, nmTipo) VALUES (1, 'VAREJO')");
        sql("INSERT INTO TpCliente (cdCodigo, nmTipo) VALUES (2, 'ATACADISTA')");
        // Titles 1 and 3 differ only in case, and ANA and BRUNO have one each. A search for
        // salespeople that respects case would miss one of them.
        sql("INSERT INTO Cargo (cdCargo, nmCargo) VALUES (1, 'Vendedor')");
        sql("INSERT INTO Cargo (cdCargo, nmCargo) VALUES (2, 'MOTOBOY')");
        sql("INSERT INTO Cargo (cdCargo, nmCargo) VALUES (3, 'VENDEDOR')");
        funcionario(5, "ANA VENDEDORA", 1, true);
        funcionario(15, "BRUNO VENDEDOR", 3, true);
        funcionario(50, "CARLA VENDEDORA", 1, false);
        funcionario(6, "DIEGO MOTOBOY", 2, true);

        LimpaEstadoLogin();
        LimpaConfiguracaoSnapshot();
        gCodigoUsuario = QStringLiteral("7");
        gUsuarioLogado = QStringLiteral("OPERADORA1");
        gNrLimiteCredito = 150.499;
        concede(QStringLiteral("XXXXX"));
        gInternetConectada = true;
    }
    // These globals outlive the test, so they are reset for the next one. This runs even when
    // SetUp stopped early, hence it relies on nothing SetUp made.
    void TearDown() override
    {
        LimpaPermissoes();
        LimpaEstadoLogin();
        LimpaConfiguracaoSnapshot();
        gInternetConectada = false;
        BancoLoja::TearDown();
    }

    // The rights of item 11, one letter each for include, alter, delete,
    // view and print ("X" granted).
    static void concede(const QString& direitos)
    {
        // Clears the other rows too, so item 11 is the only one with rights after the call.
        LimpaPermissoes();
        gPermissoes[0][Permissoes::Tag] = QStringLiteral("11");
        // Relies on the five rights being consecutive cells from Incluir on. "XX" grants include
        // and alter and denies the rest, because mid past the end gives an empty text; only a
        // capital X grants.
        for (int i = 0; i < 5; ++i)
            gPermissoes[0][Permissoes::Incluir + i] = direitos.mid(i, 1) == u"X" ? QStringLiteral("X") : QString();
    }

    // An employee is two rows under one code. Pessoa goes first and holds the active flag as "S"
    // or "N"; Funcionario adds the job, whose cdCargo must already exist.
    void funcionario(int codigo, const char* nome, int cargo, bool ativo)
    {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) "
                                "VALUES (:C, :N, 'U', 'F', :A)"))
            .bind(QStringLiteral(":C"), codigo)
            .bind(QStringLiteral(":N"), QString::fromUtf8(nome))
            .bind(QStringLiteral(":A"), ativo ? QStringLiteral("S") : QStringLiteral("N"))
            .exec();
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Funcionario (cdPessoa, cdCargo, nmFuncionario) VALUES (:C, :G, :N)"))
            .bind(QStringLiteral(":C"), codigo)
            .bind(QStringLiteral(":G"), cargo)
            .bind(QStringLiteral(":N"), QString::fromUtf8(nome))
            .exec();
    }

    // A customer written as other programs leave it: Pessoa, its kind row,
    // Cliente and (unless semEndereco) its main address in Aracaju.
    struct Cliente {
        // The code and the name have no default and must be given. The other fields describe an
        // active private customer of region 1, served by ANA, so a test names only what it
        // changes.
        int codigo;
        const char* nome;
        bool juridica = false;
        bool ativo = true;
        int regiao = 1;
        // An empty value stores NULL, a customer without a salesperson.
        std::optional<int> vendedor = 5;
        // Stored as CGC for a company and as dsCpf for a private person, exactly as given.
        const char* documento = "";
        // Used only for private persons; null stores a NULL date.
        const char* nascimento = nullptr;  // "yyyy-MM-dd"
        // Also decides the municipality's code: exactly "Aracaju" gives 2800308, and any other
        // name gives 3550308. The state is taken from uf and is not derived from the city.
        const char* cidade = "Aracaju";
        const char* uf = "SE";
        const char* rua = "RUA DAS FLORES";
        bool atacado = false;
        int tipo = 1;
        bool semEndereco = false;
        const char* excluir = "S";
        const char* inscricao = "";
    };
    // Writes the rows in the order of their dependence: Pessoa, then the company or private row,
    // then Cliente, then the address. All carry the same cdPessoa.
    void cliente(const Cliente& c)
    {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo, dtCadastro) "
                                "VALUES (:C, :N, 'C', :E, :A, :D)"))
            .bind(QStringLiteral(":C"), c.codigo)
            .bind(QStringLiteral(":N"), QString::fromUtf8(c.nome))
            .bind(QStringLiteral(":E"), c.juridica ? QStringLiteral("J") : QStringLiteral("F"))
            .bind(QStringLiteral(":A"), c.ativo ? QStringLiteral("S") : QStringLiteral("N"))
            .bind(QStringLiteral(":D"), QDate(2020, 1, 2))
            .exec();
        // The two statements use the same names for the values they share, so one set of binds
        // serves both. The customer's name goes into nmRazao for a company and into dsNaturalidade
        // for a private person.
        Consulta documento(db());
        if (c.juridica)
            documento.sql(QStringLiteral("INSERT INTO P_Juridica (cdPessoa, CGC, dsInscricaoEstadual, nmRazao) "
                                         "VALUES (:C, :D, :I, :N)"));
        else
            documento.sql(QStringLiteral("INSERT INTO P_Fisica (cdPessoa, dsCpf, dsInscricaoEstadual, dtNascimento, "
                                         "dsNaturalidade) VALUES (:C, :D, :I, :NASC, :N)"));
        documento.bind(QStringLiteral(":C"), c.codigo)
            .bind(QStringLiteral(":D"), QString::fromUtf8(c.documento))
            .bind(QStringLiteral(":I"), QString::fromUtf8(c.inscricao))
            .bind(QStringLiteral(":N"), QString::fromUtf8(c.nome));
        // :NASC exists only in the private person's statement, so it is bound only there.
        if (!c.juridica) {
            if (c.nascimento)
                documento.bind(QStringLiteral(":NASC"), QDate::fromString(QString::fromLatin1(c.nascimento), Qt::ISODate));
            else
                documento.bindNulo(QStringLiteral(":NASC"));
        }
        documento.exec();
        Consulta cli(db());
        cli.sql(QStringLiteral("INSERT INTO Cliente (cdPessoa, cdCodigo, dsPublicoPrivado, dsExcluir, dsLimCredito, "
                               "cdRegiao, cdPessoa_1, dsAtacado, dsRestricao, dsVista, nrDiaVenc) VALUES (:C, :T, 'I', "
                               ":X, 100, :R, :V, :AT, 'N', 'N', 0)"))
            .bind(QStringLiteral(":C"), c.codigo)
            .bind(QStringLiteral(":T"), c.tipo)
            .bind(QStringLiteral(":X"), QString::fromLatin1(c.excluir))
            .bind(QStringLiteral(":R"), c.regiao)
            .bind(QStringLiteral(":AT"), c.atacado ? QStringLiteral("S") : QStringLiteral("N"));
        // The salesperson is bound apart from the rest because it is either a number or NULL. The
        // statement runs only after this last value is in place.
        if (c.vendedor) cli.bind(QStringLiteral(":V"), *c.vendedor);
        else cli.bindNulo(QStringLiteral(":V"));
        cli.exec();
        if (c.semEndereco) return;
        // The address takes the customer's own code as cdEndereco, so customer 20 gets address 20.
        // That keeps the codes distinct as long as each customer is inserted once.
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, cdEndereco, nmLogradouro, nrNumero, dsBairro, "
                                "dsCidade, cdMunicipio, dsUf, dsCep) VALUES (:C, :C2, :R, '10', 'CENTRO', :CID, "
                                ":MUN, :UF, '49000000')"))
            .bind(QStringLiteral(":C"), c.codigo)
            .bind(QStringLiteral(":C2"), c.codigo)
            .bind(QStringLiteral(":R"), QString::fromUtf8(c.rua))
            .bind(QStringLiteral(":CID"), QString::fromUtf8(c.cidade))
            .bind(QStringLiteral(":MUN"), QString::fromUtf8(c.cidade) == u"Aracaju" ? QStringLiteral("2800308")
                                                                                     : QStringLiteral("3550308"))
            .bind(QStringLiteral(":UF"), QString::fromLatin1(c.uf))
            .exec();
    }
    // The caller chooses the phone's code, and the person must already exist. Extension and kind
    // are stored as empty texts, not NULL, when left out.
    void telefone(int cdTelefone, int cdPessoa, const char* numero, const char* ramal = "", const char* tipo = "")
    {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Telefone (CdTelefone, cdPessoa, nmTelefone, dsRamal, dsTelefone) "
                                "VALUES (:T, :C, :N, :R, :K)"))
            .bind(QStringLiteral(":T"), cdTelefone)
            .bind(QStringLiteral(":C"), cdPessoa)
            .bind(QStringLiteral(":N"), QString::fromUtf8(numero))
            .bind(QStringLiteral(":R"), QString::fromUtf8(ramal))
            .bind(QStringLiteral(":K"), QString::fromUtf8(tipo))
            .exec();
    }

    // Meant for counts: a result that is not a number also comes back as 0.
    int conta(const QString& texto) { return escalar(texto).toInt(); }

    // The window as the menu leaves it: shown, activated on its list tab.
    std::unique_ptr<TFrmCdCliente> abre()
    {
        auto j = std::make_unique<TFrmCdCliente>();
        // The unique_ptr owns the window. If closing deleted it as well, it would be destroyed
        // twice.
        j->setAttribute(Qt::WA_DeleteOnClose, false);
        j->show();
        QApplication::setActiveWindow(j.get());
        // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value.
        // If the activation fails, the window is still returned.
        EXPECT_TRUE(QTest::qWaitForWindowActive(j.get()));
        j->FormActivate();
        return j;
    }

    // Sends a real mouse click, so a disabled button does not react, just as for a user.
    static void clica(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // setCurrentIndex alone does not send activated, which Qt keeps for the user's own choices, so
    // it is emitted here for the handlers tied to it. A text that is not in the list gives -1: the
    // choice is cleared and the signal goes out with -1.
    static void escolhe(QComboBox* combo, const QString& texto)
    {
        combo->setCurrentIndex(combo->findText(texto));
        Q_EMIT combo->activated(combo->currentIndex());
    }

    // New on the data tab, with what a save needs filled in: the name, the
    // state and city, the salesperson; the region and type New chose.
    static void novoPreenchido(TFrmCdCliente& j, const QString& nome = QStringLiteral("JOAO DA SILVA"))
    {
        j.PgCtrolMdCadastro->setCurrentWidget(j.TBSheetMdCadastroDados);
        clica(j.BtnMdNovo);
        j.EdtNome->setText(nome);
        // The state goes before the city: the city is looked up in its combo at the moment of the
        // call and must be listed there by then.
        escolhe(j.CbxEstado, QStringLiteral("SE"));
        escolhe(j.CbxCidade, QStringLiteral("Aracaju"));
        escolhe(j.CbxVendedor, QStringLiteral("ANA VENDEDORA"));
        j.EdtEndereco->setText(QStringLiteral("RUA NOVA"));
        j.EdtNumero->setText(QStringLiteral("7"));
    }
};
