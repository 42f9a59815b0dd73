// An employee saved from the employee window: the rows a new one gets, the
// checks that stop a save, the dates left blank, an alteration, failures
// that roll back and keep the typing, and two workstations saving at once.
#include "FuncionariosBanco.h"

#include "core/ArquivosEstacao.h"
#include "core/DocumentosBR.h"
#include "fixtures/OutraEstacao.h"
#include "fixtures/PastaPrograma.h"
#include "registration/DAOCadastroFuncionario.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Must match the suite and test name of the station's TEST further down. The DISABLED_ prefix
// makes Google Test leave it out of normal runs, where nobody would send it names.
const QString kEstacaoFuncionarios = QStringLiteral("DISABLED_EstacaoDeFuncionarios.Atende");

// Adds no employees of its own, so in a test that inserts none the first one saved gets code 1.
class BdFrmCdFuncionariosGravacao : public BancoFuncionarios {};

TEST_F(BdFrmCdFuncionariosGravacao, NovoFuncionarioGravaAsQuatroTabelasEOEvento)
{
    // An existing code 5 makes the expected new code 6, which tells "next after the highest" from
    // a count of rows.
    funcionario({.codigo = 5, .nome = "ANA"});
    RespostasMensagem respostas;
    auto j = abre();
    novoPreenchido(*j);
    // Completes nine digits with their two check digits, so the number passes the window's check
    // without being written out here.
    const QString cpf = CalculaDigitosCpfCnpj(QStringLiteral("123456789"));
    j->MskCpf->setText(cpf);
    j->EdtIdentidade->setText(QStringLiteral("7654321"));
    // Despite its name this field holds the commission; the pay goes in EdtRemuneracao. With no
    // Garven flag the 3,50 is saved in both commission columns and the 9,00 typed below is
    // ignored.
    j->EdtSalario->setText(QStringLiteral("3,50"));
    j->EdtComAtacado->setText(QStringLiteral("9,00"));
    j->EdtRemuneracao->setText(QStringLiteral("1800,00"));
    j->EdtDesconto->setText(QStringLiteral("4,00"));
    j->MskCep->setText(QStringLiteral("49000123"));
    j->MemoObs->setPlainText(QStringLiteral("ENTREGA DE MOTO"));
    clica(j->BtnMdSalvar);

    ASSERT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Informação"));
    EXPECT_EQ(j->EdtCodigo->text(), QStringLiteral("6"));

    Consulta p(db());
    p.sql(QStringLiteral("SELECT * FROM Pessoa WHERE cdPessoa = 6")).exec();
    ASSERT_TRUE(p.next());
    EXPECT_EQ(p.texto(QStringLiteral("nmPessoa")), QStringLiteral("JOAO DA SILVA"));
    EXPECT_EQ(p.texto(QStringLiteral("Ser")), QStringLiteral("U"));
    EXPECT_EQ(p.texto(QStringLiteral("Existir")), QStringLiteral("F"));
    EXPECT_EQ(p.texto(QStringLiteral("dsAtivo")), QStringLiteral("S"));
    // the workstation's date, not the server's
    EXPECT_EQ(p.data(QStringLiteral("dtCadastro")), kEstacao);
    EXPECT_EQ(p.moeda(QStringLiteral("vlComissao")), Moeda::deTexto(QStringLiteral("3,5")));
    EXPECT_EQ(p.moeda(QStringLiteral("vlComAtacado")), Moeda::deTexto(QStringLiteral("3,5")));

    Consulta f(db());
    f.sql(QStringLiteral("SELECT * FROM P_Fisica WHERE cdPessoa = 6")).exec();
    ASSERT_TRUE(f.next());
    EXPECT_EQ(f.texto(QStringLiteral("dsCpf")), cpf);
    EXPECT_EQ(f.texto(QStringLiteral("dsIdentidade")), QStringLiteral("7654321"));
    // Nobody typed a birth date: a new employee is saved with the workstation's date in it, and
    // the admission date below behaves the same way.
    EXPECT_EQ(f.data(QStringLiteral("dtNascimento")), kEstacao);

    Consulta e(db());
    e.sql(QStringLiteral("SELECT * FROM Endereco WHERE cdPessoa = 6")).exec();
    ASSERT_TRUE(e.next());
    // The address takes the person's code as its own, and the next() that follows checks that a
    // single address was written.
    EXPECT_EQ(e.inteiro(QStringLiteral("cdEndereco")), 6);
    EXPECT_EQ(e.texto(QStringLiteral("nmLogradouro")), QStringLiteral("RUA NOVA"));
    EXPECT_EQ(e.texto(QStringLiteral("dsUf")), QStringLiteral("SE"));
    EXPECT_EQ(e.texto(QStringLiteral("dsCep")), QStringLiteral("49000123"));
    EXPECT_FALSE(e.next());

    Consulta fu(db());
    fu.sql(QStringLiteral("SELECT * FROM Funcionario WHERE cdPessoa = 6")).exec();
    ASSERT_TRUE(fu.next());
    EXPECT_EQ(fu.inteiro(QStringLiteral("cdCargo")), 2);
    EXPECT_EQ(fu.texto(QStringLiteral("nmFuncionario")), QStringLiteral("JOAO DA SILVA"));
    // No sector was chosen and the dismissal date was left blank; both must reach the table as
    // NULL and not as zero or as today's date.
    EXPECT_TRUE(fu.nulo(QStringLiteral("cdSetor")));
    EXPECT_TRUE(fu.nulo(QStringLiteral("dtDemissao")));
    EXPECT_EQ(fu.data(QStringLiteral("dtAdmissao")), kEstacao);
    EXPECT_EQ(fu.moeda(QStringLiteral("vlSalario")), Moeda::deTexto(QStringLiteral("1800")));
    EXPECT_DOUBLE_EQ(fu.real(QStringLiteral("vlDesconto")), 4.0);
    EXPECT_EQ(fu.texto(QStringLiteral("obs")), QStringLiteral("ENTREGA DE MOTO"));

    Consulta l(db());
    l.sql(QStringLiteral("SELECT * FROM LogEventos")).exec();
    ASSERT_TRUE(l.next());
    EXPECT_EQ(l.texto(QStringLiteral("dsEvento")), QStringLiteral("Cadastro de funcionário "));
    EXPECT_EQ(l.texto(QStringLiteral("cdOpcao")), QStringLiteral("1"));
    EXPECT_EQ(l.texto(QStringLiteral("dsLancamento")), QStringLiteral("6"));
    EXPECT_EQ(l.inteiro(QStringLiteral("cdUsuario")), 7);
    // The event's date is kStartup, while the employee's own rows carry kEstacao, so the two dates
    // must not be swapped or merged.
    EXPECT_EQ(l.dataHora(QStringLiteral("dtEvento")).date(), kStartup);
    EXPECT_EQ(l.texto(QStringLiteral("hrEvento")), QStringLiteral("10:30:15"));
    EXPECT_FALSE(l.next());

    EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Padrao});
    EXPECT_TRUE(j->EdtNome->isReadOnly());
    // After the save the grid stands on the new row, so the list and the data tab speak of the
    // same employee.
    EXPECT_EQ(j->ADOQryConsulta->valor(j->DBGrid1->currentIndex().row(), QStringLiteral("Código")).toInt(), 6);
}

TEST_F(BdFrmCdFuncionariosGravacao, GarvenGuardaAsDuasComissoesESetorEscolhido)
{
    // With this flag the two commissions are independent: 3,50 and 1,25 are saved each in its own
    // column instead of the first being copied to both.
    gFlagEmpresa = QStringLiteral("Garven");
    RespostasMensagem respostas;
    auto j = abre();
    novoPreenchido(*j);
    j->EdtSalario->setText(QStringLiteral("3,50"));
    j->EdtComAtacado->setText(QStringLiteral("1,25"));
    escolhe(j->CbxSetor, QStringLiteral("SALAO"));
    j->MskDemissao->setText(QStringLiteral("15/04/2026"));
    clica(j->BtnMdSalvar);
    ASSERT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));
    EXPECT_EQ(Moeda::deVariant(escalar("SELECT vlComissao FROM Pessoa WHERE cdPessoa = 1")),
              Moeda::deTexto(QStringLiteral("3,5")));
    EXPECT_EQ(Moeda::deVariant(escalar("SELECT vlComAtacado FROM Pessoa WHERE cdPessoa = 1")),
              Moeda::deTexto(QStringLiteral("1,25")));
    EXPECT_EQ(conta("SELECT cdSetor FROM Funcionario WHERE cdPessoa = 1"), 2);
    EXPECT_EQ(Datas::dataDoBanco(escalar("SELECT dtDemissao FROM Funcionario")), QDate(2026, 4, 15));
}

TEST_F(BdFrmCdFuncionariosGravacao, CpfInvalidoEsvaziaOCampoEFicaEmNovoEmBrancoGrava)
{
    RespostasMensagem respostas;
    auto j = abre();
    novoPreenchido(*j);
    // Ten digits, one short of a CPF. The window must refuse it and empty the field, but keep the
    // rest of the typing.
    j->MskCpf->setText(QStringLiteral("1234567890"));
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("CPF invalido redigite ou deixe em branco!"));
    EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Novo});
    // The mask may leave its punctuation in the text, so the digits are what is checked for
    // emptiness.
    EXPECT_TRUE(SoNumeros(j->MskCpf->text()).isEmpty());
    EXPECT_EQ(j->EdtNome->text(), QStringLiteral("JOAO DA SILVA"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Pessoa"), 0);

    // Nothing is retyped between the two clicks. The refusal emptied the field, and a blank CPF is
    // accepted.
    clica(j->BtnMdSalvar);
    ASSERT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));
    // Qt treats a null and an empty string as equal here, so this holds whether the column has
    // NULL or an empty text.
    EXPECT_EQ(escalar("SELECT dsCpf FROM P_Fisica").toString(), QString());
}

TEST_F(BdFrmCdFuncionariosGravacao, CampoObrigatorioVazioParaSemGravar)
{
    RespostasMensagem respostas;
    auto j = abre();
    novoPreenchido(*j);
    j->CbxEstado->setCurrentIndex(-1);
    j->EdtSalario->clear();
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Você não preencheu os campos obrigatórios!"));
    // The blank commission is filled with 0,00 although the save stops. The empty state is what
    // remains unfilled.
    EXPECT_EQ(j->EdtSalario->text(), QStringLiteral("0,00"));
    EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Novo});
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Pessoa"), 0);
}

TEST_F(BdFrmCdFuncionariosGravacao, FalhaNaInclusaoDesfazTudoAnotaNoLogEFicaComODigitado)
{
    PastaPrograma pasta;
    RespostasMensagem respostas;
    auto j = abre();
    novoPreenchido(*j);
    // Takes away one of the tables the save writes to, so the inclusion fails inside the database
    // after the window's own checks have passed.
    executa(db(), QStringLiteral("ALTER TABLE Funcionario RENAME TO FuncionarioFora"));
    clica(j->BtnMdSalvar);
    EXPECT_TRUE(respostas.ultimoTexto().startsWith(QStringLiteral("Não foi possivel salvar os dados! ")))
        << respostas.ultimoTexto().toStdString();
    // The fixed beginning has 34 characters, so a length above 35 proves that the reason for the
    // failure follows it.
    EXPECT_GT(respostas.ultimoTexto().size(), 35);
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Erro"));
    EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Novo});
    EXPECT_EQ(j->EdtNome->text(), QStringLiteral("JOAO DA SILVA"));
    EXPECT_FALSE(j->EdtNome->isReadOnly());
    // Renamed back before the counts, since Funcionario is one of the tables counted. A zero in
    // each shows that the whole inclusion was undone, event included.
    executa(db(), QStringLiteral("ALTER TABLE FuncionarioFora RENAME TO Funcionario"));
    for (const char* tabela : {"Pessoa", "P_Fisica", "Endereco", "Funcionario", "LogEventos"})
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(tabela)), 0) << tabela;

    QFile log(ArquivosEstacao::arquivoLog());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The log is read as Latin-1 with CRLF line ends, and just its first line is checked: date,
    // time, user code and the place that failed, separated by bars.
    const QString linha = QString::fromLatin1(log.readAll()).split(QStringLiteral("\r\n")).value(0);
    EXPECT_TRUE(
        linha.startsWith(QStringLiteral("10/03/2026 | 10:30:15 | 7 | TFrmCdFuncionarios.BtnMdSalvarClick | ")))
        << linha.toStdString();

    // Saving again without retyping proves that the window kept the data and that the failed
    // transaction does not block the next one.
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Funcionario"), 1);
}

TEST_F(BdFrmCdFuncionariosGravacao, DataDeDemissaoInexistenteNaoGravaNada)
{
    PastaPrograma pasta;
    RespostasMensagem respostas;
    auto j = abre();
    novoPreenchido(*j);
    // Fits the mask, but February has no day 31. The save ends with the general failure message
    // and leaves no person behind.
    j->MskDemissao->setText(QStringLiteral("31/02/2026"));
    clica(j->BtnMdSalvar);
    EXPECT_TRUE(respostas.ultimoTexto().startsWith(QStringLiteral("Não foi possivel salvar os dados! ")));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Pessoa"), 0);
    EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Novo});
}

TEST_F(BdFrmCdFuncionariosGravacao, DatasVaziasNoBancoFicamVaziasNaTelaENaAlteracao)
{
    funcionario({.codigo = 5, .nome = "ANA", .nascimento = "1990-01-02", .admissao = "2020-02-03"});
    funcionario({.codigo = 6, .nome = "BETO", .cargo = 2});
    RespostasMensagem respostas;
    auto j = abre();
    mostra(*j, 5);
    EXPECT_EQ(j->DtNascimento->date(), QDate(1990, 1, 2));
    EXPECT_EQ(j->DtAdmissao->date(), QDate(2020, 2, 3));
    // Employee 5, who has dates, is shown first on purpose: the pickers must become blank for 6
    // and not keep the dates of the row before.
    mostra(*j, 6);
    EXPECT_TRUE(TFrmCdFuncionarios::dataVazia(j->DtNascimento));
    EXPECT_TRUE(TFrmCdFuncionarios::dataVazia(j->DtAdmissao));
    EXPECT_TRUE(j->DtNascimento->text().trimmed().isEmpty());
    clica(j->BtnMdAlterar);
    clica(j->BtnMdSalvar);
    ASSERT_EQ(respostas.ultimoTexto(), QStringLiteral("Alteração Ok!"));
    // Blank dates stay NULL through an alteration, unlike a new employee, whose untouched dates
    // are saved as the workstation's day.
    EXPECT_TRUE(escalar("SELECT dtNascimento FROM P_Fisica WHERE cdPessoa = 6").isNull());
    EXPECT_TRUE(escalar("SELECT dtAdmissao FROM Funcionario WHERE cdPessoa = 6").isNull());
    EXPECT_TRUE(escalar("SELECT dtDemissao FROM Funcionario WHERE cdPessoa = 6").isNull());
    EXPECT_EQ(Datas::dataDoBanco(escalar("SELECT dtNascimento FROM P_Fisica WHERE cdPessoa = 5")), QDate(1990, 1, 2));
}

TEST_F(BdFrmCdFuncionariosGravacao, AlteracaoGravaOsCamposEGuardaOSetorQuandoNenhumEscolhido)
{
    // Sector 9 matches no entry in the sector box, which therefore shows no selection. The save
    // must keep the 9 instead of writing NULL over it.
    funcionario({.codigo = 5, .nome = "ANA", .cargo = 2, .setor = 9});
    // An old registration date, so that an alteration which rewrote it with the current day would
    // be noticed.
    Consulta(db()).sql(QStringLiteral("UPDATE Pessoa SET dtCadastro = '2019-05-06' WHERE cdPessoa = 5")).exec();
    RespostasMensagem respostas;
    auto j = abre();
    altera(*j, 5);
    EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Alterar});
    EXPECT_EQ(j->CbxSetor->currentIndex(), -1);
    j->EdtNome->setText(QStringLiteral("ANA MARIA"));
    escolhe(j->CbxCargo, QStringLiteral("CAIXA"));
    escolhe(j->CbxEstado, QStringLiteral("SP"));
    j->EdtSalario->setText(QStringLiteral("7,00"));
    j->EdtComAtacado->setText(QStringLiteral("1,00"));
    j->EdtEndereco->setText(QStringLiteral("RUA DOIS"));
    clica(j->BtnMdSalvar);
    ASSERT_EQ(respostas.ultimoTexto(), QStringLiteral("Alteração Ok!"));
    EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Padrao});
    Consulta q(db());
    q.sql(QStringLiteral("SELECT P.nmPessoa, P.vlComissao, P.vlComAtacado, P.dtCadastro, F.nmFuncionario, F.cdCargo, "
                         "F.cdSetor, E.dsUf, E.nmLogradouro FROM Pessoa P JOIN Funcionario F ON F.cdPessoa = P.cdPessoa "
                         "JOIN Endereco E ON E.cdPessoa = P.cdPessoa WHERE P.cdPessoa = 5"))
        .exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.texto(QStringLiteral("nmPessoa")), QStringLiteral("ANA MARIA"));
    // The name is stored in both Pessoa and Funcionario, and an alteration has to change the two
    // together.
    EXPECT_EQ(q.texto(QStringLiteral("nmFuncionario")), QStringLiteral("ANA MARIA"));
    EXPECT_EQ(q.inteiro(QStringLiteral("cdCargo")), 4);
    EXPECT_EQ(q.inteiro(QStringLiteral("cdSetor")), 9);
    EXPECT_EQ(q.texto(QStringLiteral("dsUf")), QStringLiteral("SP"));
    EXPECT_EQ(q.texto(QStringLiteral("nmLogradouro")), QStringLiteral("RUA DOIS"));
    // one commission outside GARVEN, whatever the hidden field holds
    EXPECT_EQ(q.moeda(QStringLiteral("vlComissao")), Moeda::deTexto(QStringLiteral("7")));
    EXPECT_EQ(q.moeda(QStringLiteral("vlComAtacado")), Moeda::deTexto(QStringLiteral("7")));
    EXPECT_EQ(q.data(QStringLiteral("dtCadastro")), QDate(2019, 5, 6));
    EXPECT_EQ(escalar("SELECT dsEvento FROM LogEventos").toString(), QStringLiteral("Alteração de funcionário"));
    EXPECT_EQ(escalar("SELECT dsLancamento FROM LogEventos").toString(), QStringLiteral("5"));
}

TEST_F(BdFrmCdFuncionariosGravacao, FalhaNaAlteracaoNaoGravaNadaEFicaComODigitado)
{
    funcionario({.codigo = 5, .nome = "ANA", .cargo = 2});
    RespostasMensagem respostas;
    auto j = abre();
    altera(*j, 5);
    j->EdtNome->setText(QStringLiteral("ANA ALTERADA"));
    executa(db(), QStringLiteral("ALTER TABLE Endereco RENAME TO EnderecoFora"));
    clica(j->BtnMdSalvar);
    EXPECT_TRUE(respostas.ultimoTexto().startsWith(QStringLiteral("Não foi possivel alterar os dados! ")))
        << respostas.ultimoTexto().toStdString();
    // The beginning of this message is 35 characters long, one more than in the inclusion, hence
    // the limit of 36.
    EXPECT_GT(respostas.ultimoTexto().size(), 36);
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Erro"));
    EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Alterar});
    EXPECT_EQ(j->EdtNome->text(), QStringLiteral("ANA ALTERADA"));
    executa(db(), QStringLiteral("ALTER TABLE EnderecoFora RENAME TO Endereco"));
    // The stored name is unchanged although the window still shows ANA ALTERADA. The second click
    // then saves that same typing.
    EXPECT_EQ(escalar("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = 5").toString(), QStringLiteral("ANA"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM LogEventos"), 0);
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Alteração Ok!"));
    EXPECT_EQ(escalar("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = 5").toString(), QStringLiteral("ANA ALTERADA"));
}

// The other workstation: its own employee window saving a new employee at
// each line, answering the code it got.
TEST(DISABLED_EstacaoDeFuncionarios, Atende)
{
    // Receives a name, saves it through a window of its own and returns the code shown afterwards.
    // The waiting test reads the answer as "OK 2", so the word before the code is added outside
    // this function.
    OutraEstacao::atende([](const QString& nome) -> QString {
        // This is a plain TEST with no fixture behind it, so the user and the rights the window
        // needs are set here, with a user other than the 7 of the main tests.
        gCodigoUsuario = QStringLiteral("8");
        gUsuarioLogado = QStringLiteral("CAIXA");
        gPermissoes[0] = {QStringLiteral("13"), QStringLiteral("X"), QStringLiteral("X"), QStringLiteral("X"),
                          QStringLiteral("X"), QStringLiteral("X"), QString()};
        RespostasMensagem respostas;
        TFrmCdFuncionarios j;
        j.show();
        j.PgCtrolMdCadastro->setCurrentWidget(j.TBSheetMdCadastroDados);
        j.BtnMdNovo->click();
        j.EdtNome->setText(nome);
        j.CbxCargo->setCurrentIndex(j.CbxCargo->findText(QStringLiteral("CAIXA")));
        j.CbxEstado->setCurrentIndex(j.CbxEstado->findText(QStringLiteral("SE")));
        j.BtnMdSalvar->click();
        // Any other ending becomes an error carrying the window's message, so a refused save is
        // not answered with a code.
        if (respostas.ultimoTexto() != u"Inclusão Ok!") throw Erro(respostas.ultimoTexto());
        return j.EdtCodigo->text();
    });
}

// A workstation holding the person codes of its save makes the other's
// window wait; the other then takes the next code, and neither is refused.
TEST_F(BdFrmCdFuncionariosGravacao, DuasEstacoesGravandoFuncionariosAoMesmoTempo)
{
    OutraEstacao outra(kEstacaoFuncionarios, descricao());
    // The other station has to be ready before the transaction starts. Otherwise its silence below
    // could be mere start-up time and not waiting.
    ASSERT_TRUE(outra.pronta());
    TCadastroFuncionario f;
    f.nome = QStringLiteral("ESTACAO 1");
    f.cdCargo = 4;
    f.uf = QStringLiteral("SE");
    {
        Transacao t(db());
        // Takes code 1 and keeps it uncommitted while the other station is asked to save, which is
        // what should hold that station back.
        TDAOCadastroFuncionario::insere(f);
        outra.pede(QStringLiteral("ESTACAO 2"));
        // No answer within 700 ms is the expected result. An answer here would mean that the other
        // station got its code without waiting for this transaction.
        EXPECT_FALSE(outra.resposta(700)) << "a outra estação não esperou";
        t.commit();
    }
    EXPECT_EQ(f.codigo, 1);
    // Asked again after the commit, when the same pending request can finish. Code 2 shows that it
    // counted the row just committed instead of colliding with code 1.
    const std::optional<QString> dela = outra.resposta();
    ASSERT_TRUE(dela);
    EXPECT_EQ(*dela, QStringLiteral("OK 2"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Funcionario"), 2);
    EXPECT_EQ(escalar("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = 2").toString(), QStringLiteral("ESTACAO 2"));
}

}  // namespace
