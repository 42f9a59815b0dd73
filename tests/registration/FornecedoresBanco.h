/*
 * Prepares a database and a set of globals in which the supplier window can be tested, and drives
 * that window through its own widgets. SetUp builds on the base fixture's database, and the rows
 * written by fornecedor and telefone have to be there before abre reads the list. From the open
 * window, vaiPara picks a row, altera and novoPreenchido bring the data tab to the point where a
 * test edits or saves, and conta reads the outcome back from the tables. Rights, login state,
 * dialog answers and window registrations live outside the fixture object, so TearDown has to undo
 * them for the next test.
 */
#pragma once
#include "core/ConfiguracaoSnapshot.h"
#include "core/DocumentosBR.h"
#include "core/EstadoLogin.h"
#include "core/FuncoesTexto.h"
#include "core/Permissoes.h"
#include "core/Rede.h"
#include "domain/FrmBuscaBase.h"
#include "fixtures/BancoLoja.h"
#include "fixtures/Respostas.h"
#include "registration/FrmCdFornecedor.h"
#include "shell/RegistroBuscas.h"
#include "shell/RegistroFilhas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <memory>

// A shop ready for the supplier window: states and municipalities, the
// configuration row, a customer 41 (the shop's highest person code), a user
// holding every right of the suppliers' item, and the clocks stopped: the
// start-up date kStartup, the server a day later, the workstation a day
// before.
class BancoFornecedores : public BancoLoja {
protected:
    // Three different days, so a date found in a row or on the window tells which clock it was
    // taken from.
    static inline const QDate kStartup{2026, 3, 10};
    static inline const QDate kServidor{2026, 3, 11};
    static inline const QDate kEstacao{2026, 3, 9};

    void SetUp() override
    {
        BancoLoja::SetUp();
        // A skip or a fatal failure inside the base SetUp returns from that function only. Without
        // this test the inserts below would run on a database that was never made ready.
        if (IsSkipped() || HasFatalFailure()) return;
        relogioEm(QDateTime(kStartup, QTime(8, 0)));
        // Has to stand between the two relogioEm calls: it reads the date while the clock is still
        // at kStartup. Moved below the next line, it would read kServidor instead.
        RelogioServidor::leDataSistema();
        relogioEm(QDateTime(kServidor, QTime(10, 30, 15)));
        relogioDaEstacaoEm(QDateTime(kEstacao, QTime(9, 0)));
        sql("INSERT INTO Configuracao (cdConfiguracao, nmEmpresa) VALUES (1, 'PIZZARIA BOA MASSA')");
        sql("INSERT INTO Estado (dsUf) VALUES ('SE')");
        sql("INSERT INTO Estado (dsUf) VALUES ('SP')");
        sql("INSERT INTO Municipio (CDMUNICIPIO, DSMUNICIPIO, DSUF) VALUES ('2800308', 'Aracaju', 'SE')");
        sql("INSERT INTO Municipio (CDMUNICIPIO, DSMUNICIPIO, DSUF) VALUES ('2804805', 'Nossa Senhora do Socorro', "
            "'SE')");
        sql("INSERT INTO Municipio (CDMUNICIPIO, DSMUNICIPIO, DSUF) VALUES ('3550308', 'São Paulo', 'SP')");
        // a customer: codes are one sequence for every kind of person
        sql("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES (41, 'CLIENTE', 'C', 'J', 'S')");
        sql("INSERT INTO P_Juridica (cdPessoa, CGC) VALUES (41, '" + cnpj(41) + "')");

        // Both are cleared before the user is set, so nothing an earlier test left behind is mixed
        // with the values assigned below.
        LimpaEstadoLogin();
        LimpaConfiguracaoSnapshot();
        gCodigoUsuario = QStringLiteral("7");
        gUsuarioLogado = QStringLiteral("OPERADORA1");
        // Every right is granted by default. A test about a missing right calls concede again,
        // before the window needs it.
        concede(QStringLiteral("XXXXX"));
        gInternetConectada = true;
    }
    // GoogleTest calls this even when SetUp skipped or failed, so these steps also run with
    // nothing prepared. The base fixture is torn down last, after the globals belonging to this
    // class are back to their resting values.
    void TearDown() override
    {
        // what a test registered through RegistraCadastros
        RegistroBuscas::remove(QStringLiteral("TFrmCdTelefone"));
        RegistroFilhas::remove(QStringLiteral("TFrmCdCliente"));
        RegistroFilhas::remove(QStringLiteral("TFrmCdFornecedor"));
        Dialogos::removeRespondedor();
        LimpaPermissoes();
        LimpaEstadoLogin();
        LimpaConfiguracaoSnapshot();
        gInternetConectada = false;
        BancoLoja::TearDown();
    }

    // A valid CNPJ (and CPF) of its own for each number.
    static QString cnpj(int n) { return CalculaDigitosCpfCnpj(QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('1')) + "0001"); }
    // Only the digits before the check digits are built here. For 41 the padding with 2 to nine
    // places gives 222222241, while the CNPJ above pads with 1 to eight places and appends the
    // branch, giving 111111410001.
    static QString cpf(int n) { return CalculaDigitosCpfCnpj(QStringLiteral("%1").arg(n, 9, 10, QLatin1Char('2'))); }

    // The rights of item 12, one letter each for include, alter, delete,
    // view and print ("X" granted).
    static void concede(const QString& direitos)
    {
        // Clearing first and then filling row 0 makes each call replace the rights of the one
        // before it, not add to them.
        LimpaPermissoes();
        gPermissoes[0][Permissoes::Tag] = QStringLiteral("12");
        // Relies on the five rights being neighbouring columns that start at Permissoes::Incluir,
        // in the order of the letters. A short text is allowed, because mid() past the end yields
        // an empty string: "XX" grants include and alter and refuses the other three. A character
        // other than a capital X refuses its right too.
        for (int i = 0; i < 5; ++i)
            gPermissoes[0][Permissoes::Incluir + i] = direitos.mid(i, 1) == u"X" ? QStringLiteral("X") : QString();
    }

    // A supplier written as other programs leave it: Pessoa, its kind row,
    // Fornecedor and its main address.
    struct Fornecedor {
        // Also used as the code of the address row, so each supplier written here brings one
        // address, numbered like itself.
        int codigo;
        const char* nome;
        bool juridica = true;
        bool ativo = true;
        // True stores 'S' in dsFlag and false stores NULL, not 'N'.
        bool fabricante = false;
        // Goes to CGC for a company and to dsCpf for a person, so it should come from cnpj() or
        // cpf() to match juridica.
        QString documento;
        const char* cidade = "Aracaju";
        // The municipality code follows from this field alone: "SE" gives 2800308 and another
        // state gives 3550308, whatever cidade says. A test that depends on the code of a
        // different city has to update the row itself.
        const char* uf = "SE";
        const char* rua = "RUA DAS FLORES";
        const char* bairro = "CENTRO";
    };
    // The fixed values, such as commission 2.5, discounts 5 and 7.5 and the dates in 2020, are
    // what a test can expect to see on the window or to find unchanged after a save.
    void fornecedor(const Fornecedor& f)
    {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo, dtCadastro, dsUsuario, "
                                "dtAlteracao, vlComissao, dsIndIEDest) VALUES (:C, :N, 'F', :E, :A, :D, '1 ADM', :D2, "
                                "2.5, 0)"))
            .bind(QStringLiteral(":C"), f.codigo)
            .bind(QStringLiteral(":N"), QString::fromUtf8(f.nome))
            .bind(QStringLiteral(":E"), f.juridica ? QStringLiteral("J") : QStringLiteral("F"))
            .bind(QStringLiteral(":A"), f.ativo ? QStringLiteral("S") : QStringLiteral("N"))
            .bind(QStringLiteral(":D"), QDate(2020, 1, 2))
            .bind(QStringLiteral(":D2"), QDate(2020, 1, 3))
            .exec();
        // Both variants use the same three parameter names, which lets one chain of binds serve
        // either. The name lands in nmRazao for a company but in dsNaturalidade for a person.
        Consulta documento(db());
        if (f.juridica)
            documento.sql(QStringLiteral("INSERT INTO P_Juridica (cdPessoa, CGC, dsInscricaoEstadual, nmRazao) "
                                         "VALUES (:C, :D, '271234567', :N)"));
        else
            documento.sql(QStringLiteral("INSERT INTO P_Fisica (cdPessoa, dsCpf, dsInscricaoEstadual, dtNascimento, "
                                         "dsNaturalidade) VALUES (:C, :D, '', '1980-05-06', :N)"));
        documento.bind(QStringLiteral(":C"), f.codigo)
            .bind(QStringLiteral(":D"), f.documento)
            .bind(QStringLiteral(":N"), QString::fromUtf8(f.nome))
            .exec();
        Consulta termos(db());
        termos
            .sql(QStringLiteral("INSERT INTO Fornecedor (cdPessoa, TipoFreteFornecedor, DescontoMaxPFisica, "
                                "DescontoMaxPJuridica, nrIR, nrTR, dsFlag, dsFormaPagamento) VALUES (:C, 1, 5, 7.5, 10, "
                                "20, :F, 'BOLETO 28 DIAS')"))
            .bind(QStringLiteral(":C"), f.codigo);
        // NULL needs its own call, so this parameter is bound apart from the chain and exec()
        // waits until it is set.
        if (f.fabricante) termos.bind(QStringLiteral(":F"), QStringLiteral("S"));
        else termos.bindNulo(QStringLiteral(":F"));
        termos.exec();
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, cdEndereco, nmLogradouro, nrNumero, dsBairro, "
                                "dsCidade, cdMunicipio, dsUf, dsCep, dsComplemento) VALUES (:C, :C2, :R, '10', :B, "
                                ":CID, :MUN, :UF, '49000000', 'SALA 2')"))
            .bind(QStringLiteral(":C"), f.codigo)
            .bind(QStringLiteral(":C2"), f.codigo)
            .bind(QStringLiteral(":R"), QString::fromUtf8(f.rua))
            .bind(QStringLiteral(":B"), QString::fromUtf8(f.bairro))
            .bind(QStringLiteral(":CID"), QString::fromUtf8(f.cidade))
            .bind(QStringLiteral(":MUN"), QString::fromUtf8(f.uf) == u"SE" ? QStringLiteral("2800308")
                                                                            : QStringLiteral("3550308"))
            .bind(QStringLiteral(":UF"), QString::fromLatin1(f.uf))
            .exec();
    }
    // An extension or kind left out is bound as an empty string, not through bindNulo.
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

    // toInt() turns NULL or text that is no number into 0, so a 0 doesn't prove that a row was
    // found.
    int conta(const QString& texto) { return escalar(texto).toInt(); }

    // The window as the menu leaves it: shown, activated on its list tab.
    std::unique_ptr<TFrmCdFornecedor> abre()
    {
        auto j = std::make_unique<TFrmCdFornecedor>();
        // The returned unique_ptr owns the window. If closing it also deleted it, the pointer
        // would free it a second time.
        j->setAttribute(Qt::WA_DeleteOnClose, false);
        j->show();
        QApplication::setActiveWindow(j.get());
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and abre has to
        // return the window. A failure here is recorded and the test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowActive(j.get()));
        j->FormActivate();
        return j;
    }

    static void clica(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    static void escolhe(QComboBox* combo, const QString& texto)
    {
        // A text that isn't in the combo makes findText return -1, which empties the selection
        // instead of failing.
        combo->setCurrentIndex(combo->findText(texto));
        // Qt sends activated only for a choice made by the user, never for setCurrentIndex, so a
        // handler connected to it would not run without this line.
        Q_EMIT combo->activated(combo->currentIndex());
    }
    // The list's row of that supplier made current.
    static void vaiPara(TFrmCdFornecedor& j, int codigo)
    {
        // Searches just the rows that rowCount() reports at this moment and fetches no more of
        // them.
        for (int r = 0; r < j.ADOQryConsulta->rowCount(); ++r)
            if (j.ADOQryConsulta->valor(r, QStringLiteral("Código")).toInt() == codigo) {
                j.DBGrid1->setCurrentIndex(j.ADOQryConsulta->index(r, 0));
                return;
            }
        // Records the failure but doesn't stop the caller: altera would carry on with whichever
        // row was current before.
        ADD_FAILURE() << "fornecedor " << codigo << " fora da lista";
    }
    // The data tab on that supplier, then Alter.
    static void altera(TFrmCdFornecedor& j, int codigo)
    {
        vaiPara(j, codigo);
        j.PgCtrolMdCadastro->setCurrentWidget(j.TBSheetMdCadastroDados);
        clica(j.BtnMdAlterar);
        // Leaves altera only, not the test that called it. A test that can't continue without the
        // edit state should check HasFatalFailure() afterwards.
        ASSERT_TRUE(j.Status == TipoStatus{Tstatus::Alterar});
    }

    // New on the data tab, with what a save needs filled in: the name, the
    // state and the city.
    static void novoPreenchido(TFrmCdFornecedor& j, const QString& nome = QStringLiteral("DISTRIBUIDORA SOL"))
    {
        // Save isn't pressed here, so a test can blank or change a single field first and see how
        // the save reacts.
        j.PgCtrolMdCadastro->setCurrentWidget(j.TBSheetMdCadastroDados);
        clica(j.BtnMdNovo);
        j.EdtNome->setText(nome);
        // The state comes before the city, and the pair has to match what SetUp wrote: Aracaju is
        // stored under SE. If the city isn't in its combo by the time the next line looks for it,
        // the combo is left with no selection.
        escolhe(j.CbxEstado, QStringLiteral("SE"));
        escolhe(j.CbxCidade, QStringLiteral("Aracaju"));
        j.EdtEndereco->setText(QStringLiteral("AV BRASIL"));
        j.EdtNumero->setText(QStringLiteral("300"));
    }
};
