// A new customer saved from the customer window: the rows it writes, the
// checks that stop a save before anything is written, the failures that roll
// everything back and leave the typing on screen, and two workstations
// saving at once.
#include "ClientesBanco.h"

#include "core/ArquivosEstacao.h"
#include "core/DocumentosBR.h"
#include "fixtures/OutraEstacao.h"
#include "fixtures/PastaPrograma.h"
#include "registration/DAOCadastroCliente.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Drives the customer window the way an operator would and then reads the database to see what the
// save left behind. Most tests open the window, fill in a new customer, change one thing, click
// save and compare the last message, the status and the table rows. Two tests go below the window
// and call the insert directly, to pin how person and phone codes are numbered and how they behave
// while another save is still open. The constant here names the test that a second process runs as
// the other workstation, so its text must stay equal to that suite and test name.
const QString kEstacaoCliente = QStringLiteral("DISABLED_EstacaoDeClientes.Atende");

// Adds nothing to the shared customer database fixture; it exists so these tests get a suite name
// of their own.
class BdFrmCdClienteGravacao : public BancoClientes {};

// One click on save has to fill six tables, so the test queries them one by one after the success
// message. The asserts on messages and first rows are fatal because the field checks after them
// mean nothing without a row.
TEST_F(BdFrmCdClienteGravacao, NovoClienteFisicoGravaCadaTabelaComoAJanelaSempreGravou)
{
    // Must exist before the click, since the message boxes are raised and answered while the click
    // is still running.
    RespostasMensagem respostas;
    auto j = abre();
    novoPreenchido(*j);
    EXPECT_EQ(j->EdtLimite->text(), QStringLiteral("150,50"));
    EXPECT_TRUE(j->EdtLimite->isReadOnly());
    EXPECT_EQ(j->DtCadastro->date(), kEstacao);
    EXPECT_EQ(j->MskNascimento->text(), QStringLiteral("09/03/2026"));
    // The window proposes a birth date, so both fields are emptied on purpose to see what blanks
    // turn into: the date is stored as 1 January 1900, and nrDiaVenc and nrDiaVenc2 both come out
    // 0.
    j->MskNascimento->clear();
    j->EdtDias->clear();
    j->CbxTelefone->setEditText(QStringLiteral("79 3211-0000"));
    j->EdtRamal->setText(QStringLiteral("12"));
    j->EdtTipoTel->setText(QStringLiteral("FIXO"));
    clica(j->BtnMdSalvar);

    ASSERT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Informação"));
    // after the salespeople of the shop
    const int codigo = 51;
    // The highest person code before the save is 50, so the next is 50 + 1 = 51. The queries below
    // rely on that number, some of them as a literal.
    EXPECT_EQ(j->EdtCodigo->text(), QString::number(codigo));

    Consulta p(db());
    p.sql(QStringLiteral("SELECT * FROM Pessoa WHERE cdPessoa = :C")).bind(QStringLiteral(":C"), codigo).exec();
    ASSERT_TRUE(p.next());
    EXPECT_EQ(p.texto(QStringLiteral("nmPessoa")), QStringLiteral("JOAO DA SILVA"));
    EXPECT_EQ(p.texto(QStringLiteral("Ser")), QStringLiteral("C"));
    EXPECT_EQ(p.texto(QStringLiteral("Existir")), QStringLiteral("F"));
    EXPECT_EQ(p.texto(QStringLiteral("dsAtivo")), QStringLiteral("S"));
    // The dates come from different clocks: the change date is compared with kServidor, the
    // registration date with kEstacao, and the event row further down with kStartup. Taking one
    // for another would go unnoticed on a machine where they agree.
    EXPECT_EQ(p.data(QStringLiteral("dtAlteracao")), kServidor);
    EXPECT_EQ(p.data(QStringLiteral("dtCadastro")), kEstacao);
    // The user is stored here as code and name in one text, while the event row keeps the bare
    // code 7.
    EXPECT_EQ(p.texto(QStringLiteral("dsUsuario")), QStringLiteral("7 OPERADORA"));

    Consulta f(db());
    f.sql(QStringLiteral("SELECT dtNascimento, dsCpf FROM P_Fisica WHERE cdPessoa = 51")).exec();
    ASSERT_TRUE(f.next());
    EXPECT_EQ(f.data(QStringLiteral("dtNascimento")), QDate(1900, 1, 1));
    // Qt treats a null and an empty QString as equal, so this accepts a NULL column as well as an
    // empty text.
    EXPECT_EQ(f.texto(QStringLiteral("dsCpf")), QString());
    // Existir is F, so the company table must stay empty; a person has a row in one of the two
    // tables, not both.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM P_Juridica"), 0);

    Consulta c(db());
    c.sql(QStringLiteral("SELECT * FROM Cliente WHERE cdPessoa = 51")).exec();
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.texto(QStringLiteral("dsExcluir")), QStringLiteral("S"));
    EXPECT_EQ(c.texto(QStringLiteral("dsPublicoPrivado")), QStringLiteral("I"));
    EXPECT_EQ(c.moeda(QStringLiteral("dsLimCredito")), Moeda::deTexto(QStringLiteral("150,50")));
    EXPECT_EQ(c.inteiro(QStringLiteral("nrDiaVenc")), 0);
    EXPECT_EQ(c.inteiro(QStringLiteral("nrDiaVenc2")), 0);
    EXPECT_EQ(c.inteiro(QStringLiteral("cdRegiao")), 1);
    EXPECT_EQ(c.inteiro(QStringLiteral("cdPessoa_1")), 5);
    EXPECT_EQ(c.inteiro(QStringLiteral("cdCodigo")), 2);  // the first type by name: ATACADISTA

    Consulta e(db());
    e.sql(QStringLiteral("SELECT * FROM Endereco WHERE cdPessoa = 51")).exec();
    ASSERT_TRUE(e.next());
    // The address takes the person's own code as its key instead of a sequence of its own, unlike
    // the phone below, which starts at 1.
    EXPECT_EQ(e.inteiro(QStringLiteral("cdEndereco")), codigo);
    EXPECT_EQ(e.texto(QStringLiteral("dsCidade")), QStringLiteral("Aracaju"));
    EXPECT_EQ(e.texto(QStringLiteral("cdMunicipio")), QStringLiteral("2800308"));
    EXPECT_EQ(e.texto(QStringLiteral("dsUf")), QStringLiteral("SE"));
    // Outside the delivery module no neighbourhood is picked from a list, so the code stays NULL
    // rather than 0.
    EXPECT_TRUE(e.nulo(QStringLiteral("cdBairro")));

    Consulta t(db());
    t.sql(QStringLiteral("SELECT * FROM Telefone WHERE cdPessoa = 51")).exec();
    ASSERT_TRUE(t.next());
    EXPECT_EQ(t.inteiro(QStringLiteral("CdTelefone")), 1);
    EXPECT_EQ(t.texto(QStringLiteral("nmTelefone")), QStringLiteral("79 3211-0000"));
    EXPECT_EQ(t.texto(QStringLiteral("dsRamal")), QStringLiteral("12"));
    EXPECT_EQ(t.texto(QStringLiteral("dsTelefone")), QStringLiteral("FIXO"));

    Consulta l(db());
    // Read without a filter on purpose: together with the final check that no second row follows,
    // it proves that one save records exactly one event.
    l.sql(QStringLiteral("SELECT * FROM LogEventos")).exec();
    ASSERT_TRUE(l.next());
    EXPECT_EQ(l.texto(QStringLiteral("dsEvento")), QStringLiteral("Cadastro de cliente"));
    EXPECT_EQ(l.texto(QStringLiteral("cdOpcao")), QStringLiteral("1"));
    EXPECT_EQ(l.texto(QStringLiteral("dsLancamento")), QStringLiteral("51"));
    EXPECT_EQ(l.inteiro(QStringLiteral("cdUsuario")), 7);
    EXPECT_EQ(l.dataHora(QStringLiteral("dtEvento")).date(), kStartup);
    EXPECT_EQ(l.texto(QStringLiteral("hrEvento")), QStringLiteral("10:30:15"));
    EXPECT_FALSE(l.next());

    EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Padrao});
    // After the save the grid must stand on the new customer, so its current row is read back by
    // code and not by position.
    EXPECT_EQ(j->ADOQryConsulta->valor(j->DBGrid1->currentIndex().row(), QStringLiteral("Código")).toInt(), codigo);
}

// With the delivery module the neighbourhood is chosen from the city's list
// and its code stored; none chosen stops the save.
TEST_F(BdFrmCdClienteGravacao, ModuloDeliveryGravaOBairroEscolhido)
{
    criaBairros();
    sql("INSERT INTO Bairro (DSBAIRRO, VLTAXA, CDMUNICIPIO, CDREGIAO) VALUES ('ATALAIA', 5, '2800308', 1)");
    // The insert leaves the code to the database, so it is read back here to compare with what the
    // address stores.
    const int atalaia = escalar("SELECT CDBAIRRO FROM Bairro WHERE DSBAIRRO = 'ATALAIA'").toInt();
    // Set before the window opens, because the checks right after opening already expect the list
    // in place of the free text field.
    gUsaVeskDelivery = true;
    RespostasMensagem respostas;
    auto j = abre();
    EXPECT_TRUE(j->EdtBairro->isHidden());
    EXPECT_FALSE(j->CbxBairro->isHidden());
    novoPreenchido(*j);
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Selecione um bairro."));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Atenção"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Cliente"), 0);

    // The same window goes on after the refusal, so picking the missing item is enough; nothing
    // else has to be typed again.
    escolhe(j->CbxBairro, QStringLiteral("ATALAIA"));
    clica(j->BtnMdSalvar);
    ASSERT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));
    EXPECT_EQ(escalar("SELECT cdBairro FROM Endereco").toInt(), atalaia);
}

// Runs a table of broken forms, one fault per window, and expects the same outcome from all: the
// right message, focus on the field at fault, status still Novo and no customer row. Correct
// documents are then saved, to show that the checks let them through.
TEST_F(BdFrmCdClienteGravacao, VerificacoesParamASemGravarNada)
{
    const QString cpfValido = CalculaDigitosCpfCnpj(QStringLiteral("123456789"));
    QString cpfErrado = cpfValido;
    // Index 10 is the last of the 11 CPF digits. It is moved on by one, with 9 wrapping to 0 so it
    // stays a digit: 123456789 gets check digits 09, so the wrong number ends in 00.
    cpfErrado[10] = cpfValido[10] == u'9' ? u'0' : QChar(cpfValido[10].unicode() + 1);
    const QString cnpjValido = CalculaDigitosCpfCnpj(QStringLiteral("112223330001"));
    QString cnpjErrado = cnpjValido;
    // The same change on the last of the 14 CNPJ digits: 112223330001 gets check digits 81, and
    // the wrong number ends in 82.
    cnpjErrado[13] = cnpjValido[13] == u'9' ? u'0' : QChar(cnpjValido[13].unicode() + 1);

    // Both the change and the expected focus are functions of the window, because a new window is
    // created for each case and no widget pointer exists yet when the table is built.
    const struct {
        const char* caso;
        std::function<void(TFrmCdCliente&)> muda;
        QString mensagem;
        std::function<QWidget*(TFrmCdCliente&)> foco;
    } casos[] = {
        {"nome vazio", [](TFrmCdCliente& j) { j.EdtNome->clear(); },
         QStringLiteral("Você não preencheu os campos obrigatórios!"), [](TFrmCdCliente& j) { return j.EdtNome; }},
        {"sem estado", [](TFrmCdCliente& j) { j.CbxEstado->setCurrentIndex(-1); },
         QStringLiteral("Você não preencheu os campos obrigatórios!"), [](TFrmCdCliente& j) { return j.CbxEstado; }},
        {"sem limite", [](TFrmCdCliente& j) { j.EdtLimite->clear(); },
         QStringLiteral("Você não preencheu os campos obrigatórios!"), [](TFrmCdCliente& j) { return j.EdtLimite; }},
        {"sem região", [](TFrmCdCliente& j) { j.CbxRegiao->setCurrentIndex(-1); },
         QStringLiteral("Você não preencheu os campos obrigatórios!"), [](TFrmCdCliente& j) { return j.CbxRegiao; }},
        {"sem vendedor", [](TFrmCdCliente& j) { j.CbxVendedor->setCurrentIndex(-1); },
         QStringLiteral("Você não preencheu os campos obrigatórios!"), [](TFrmCdCliente& j) { return j.CbxVendedor; }},
        {"cidade digitada", [](TFrmCdCliente& j) { j.CbxCidade->setEditText(QStringLiteral("Cidade Nenhuma")); },
         QStringLiteral("Selecione a cidade novamente"), [](TFrmCdCliente& j) { return j.CbxCidade; }},
        {"dígito do CPF", [&](TFrmCdCliente& j) { j.MskCpf->setText(cpfErrado); },
         QStringLiteral("CPF invalido redigite ou deixe em branco!"), [](TFrmCdCliente& j) { return j.MskCpf; }},
        {"dígito do CNPJ",
         [&](TFrmCdCliente& j) {
             // The choice is made from code, so the click handler is called by hand to switch the
             // form to a company before the CNPJ is typed.
             j.RgPessoaD->setItemIndex(1);
             j.RgPessoaDClick();
             j.MskCgc->setText(cnpjErrado);
         },
         QStringLiteral("CNPJ invalido redigite ou deixe em branco!"), [](TFrmCdCliente& j) { return j.MskCgc; }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        RespostasMensagem respostas;
        auto j = abre();
        novoPreenchido(*j);
        c.muda(*j);
        clica(j->BtnMdSalvar);
        EXPECT_EQ(respostas.ultimoTexto(), c.mensagem);
        QWidget* foco = c.foco(*j);
        QWidget* atual = QApplication::focusWidget();
        // The focus may sit on the control or on an editor inside it, as in an editable combo box,
        // so a focused widget whose parent is the expected control passes too.
        EXPECT_TRUE(atual == foco || (atual && atual->parentWidget() == foco))
            << (atual ? atual->objectName().toStdString() : "nenhum");
        EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Novo});
        // Counting Ser = 'C' is needed because the fixture's salespeople are also rows of Pessoa.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM Pessoa WHERE Ser = 'C'"), 0);
        if (foco == j->MskCpf || foco == j->MskCgc) {
            // A refused number is wiped from its field. The mask may still leave punctuation in
            // the text, so just the digits are looked at.
            EXPECT_TRUE(SoNumeros(static_cast<QLineEdit*>(foco)->text()).isEmpty());
        }
    }
    // valid numbers, and a blank one, save
    RespostasMensagem respostas;
    // One window makes both saves, which also shows that a new customer can be started straight
    // after a finished one. The refused cases wrote no document rows, so the unfiltered reads
    // below find a single row in each table.
    auto j = abre();
    novoPreenchido(*j);
    j->MskCpf->setText(cpfValido);
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));
    EXPECT_EQ(escalar("SELECT dsCpf FROM P_Fisica").toString(), cpfValido);
    novoPreenchido(*j, QStringLiteral("EMPRESA"));
    j->RgPessoaD->setItemIndex(1);
    j->RgPessoaDClick();
    j->MskCgc->setText(cnpjValido);
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));
    EXPECT_EQ(escalar("SELECT CGC FROM P_Juridica").toString(), cnpjValido);
}

// Another customer's CPF is a question and not a refusal: No keeps the form open with nothing
// written, Yes stores the same number twice.
TEST_F(BdFrmCdClienteGravacao, CpfDeOutroClientePerguntaAntesDeGravar)
{
    const QString cpf = CalculaDigitosCpfCnpj(QStringLiteral("987654321"));
    cliente({.codigo = 12, .nome = "MARIA", .documento = cpf.toLatin1().constData()});
    RespostasMensagem respostas;
    auto j = abre();
    novoPreenchido(*j);
    j->MskCpf->setText(cpf);
    // The answer is queued before the click because the question is asked and answered inside it.
    respostas.respostas.enqueue(QMessageBox::No);
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Este CPF já está cadastrado com o CLIENTE --> 12 - MARIA\n \n"
                                                      "Deseja cadastrá-lo mesmo assim?"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Confirmar"));
    EXPECT_EQ(QApplication::focusWidget(), j->EdtNome);
    // The one customer counted is MARIA, inserted above; the refused save added none.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Pessoa WHERE Ser = 'C'"), 1);
    EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Novo});

    respostas.respostas.enqueue(QMessageBox::Yes);
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));
    // Two rows with one CPF are a valid state, so a unique index on dsCpf would break the Yes
    // path.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM P_Fisica WHERE dsCpf = '" + cpf + "'"), 2);

    // a supplier's CPF asks nothing
    const QString outro = CalculaDigitosCpfCnpj(QStringLiteral("111444777"));
    sql("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES (60, 'FORNECEDOR', 'F', 'F', 'S')");
    sql("INSERT INTO P_Fisica (cdPessoa, dsCpf) VALUES (60, '" + outro + "')");
    // Counts the boxes shown so far. Exactly one more must follow, the success message; a question
    // about the supplier's CPF would make it two.
    const int perguntas = int(respostas.exibidas.size());
    novoPreenchido(*j, QStringLiteral("TERCEIRO"));
    j->MskCpf->setText(outro);
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.exibidas.size(), perguntas + 1);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));
}

// Codes: 1 for the first person of a shop, and one sequence for every kind.
TEST_F(BdFrmCdClienteGravacao, CodigoDaPessoaEOMaiorMaisUmDeTodosOsTipos)
{
    // With the fixture's salespeople in place the first code would be 51, so the shop is emptied
    // to reach the case where there is no highest code yet.
    sql("DELETE FROM Funcionario");
    sql("DELETE FROM Pessoa");
    const TDAOCadastroCliente::Gravacao g{QStringLiteral("7 OPERADORA")};
    TCadastroCliente c;
    c.nome = QStringLiteral("PRIMEIRO");
    c.nascimento = QDate(1900, 1, 1);
    c.telefone = QStringLiteral("1111");
    {
        // The insert works inside a transaction that its caller opens and commits, and it writes
        // the code it chose back into the record.
        Transacao t(db());
        TDAOCadastroCliente::insere(c, g);
        t.commit();
    }
    EXPECT_EQ(c.codigo, 1);
    EXPECT_EQ(escalar("SELECT CdTelefone FROM Telefone").toInt(), 1);
    sql("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES (41, 'FORNECEDOR', 'F', 'J', 'S')");
    {
        Transacao t(db());
        // The record still carries code 1 from the first insert, yet a new code is drawn: the
        // supplier's 41 is the highest, so 41 + 1 = 42. Phones count on their own and go from 1 to
        // 2.
        TDAOCadastroCliente::insere(c, g);
        t.commit();
    }
    EXPECT_EQ(c.codigo, 42);
    EXPECT_EQ(escalar("SELECT MAX(CdTelefone) FROM Telefone").toInt(), 2);
}

// Breaks the save in the middle by hiding one table, then checks three promises: no row stays
// behind in the other tables, the error reaches the log file, and the operator can click save
// again without retyping.
TEST_F(BdFrmCdClienteGravacao, FalhaNaInclusaoDesfazTudoAnotaNoLogEFicaComODigitado)
{
    PastaPrograma pasta;
    RespostasMensagem respostas;
    auto j = abre();
    novoPreenchido(*j);
    j->CbxTelefone->setEditText(QStringLiteral("79 3211-0000"));
    // The address insert now fails inside the database, so whatever the same save had already
    // written has to be undone.
    executa(db(), QStringLiteral("ALTER TABLE Endereco RENAME TO EnderecoFora"));
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Não foi possivel salvar os dados!"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Erro"));
    EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Novo});
    EXPECT_EQ(j->EdtNome->text(), QStringLiteral("JOAO DA SILVA"));
    EXPECT_EQ(j->CbxTelefone->currentText(), QStringLiteral("79 3211-0000"));
    EXPECT_FALSE(j->EdtCodigo->isEnabled());
    // The entries are pasted after FROM, so the first can carry its own condition; Pessoa needs
    // one because the salespeople remain there.
    for (const char* tabela : {"Pessoa WHERE Ser = 'C'", "P_Fisica", "Cliente", "Telefone", "LogEventos"})
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(tabela)), 0) << tabela;

    QFile log(ArquivosEstacao::arquivoLog());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // Each line ends in CR LF, so the split would leave an empty last item if empty parts were not
    // skipped.
    const QStringList linhas = QString::fromLatin1(log.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 2);
    // Date, time, user code and the place of the failure are fixed; the rest of the line is not
    // compared, and is printed if the check fails.
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("11/03/2026 | 10:30:15 | 7 | TFrmCdCliente.BtnMdSalvarClick | ")))
        << linhas[0].toStdString();
    EXPECT_EQ(linhas[1], QString(84, u'-'));

    executa(db(), QStringLiteral("ALTER TABLE EnderecoFora RENAME TO Endereco"));
    // Same window, nothing retyped. One address and one phone afterwards show that the failed
    // attempt left no rows to be doubled.
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Endereco"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Telefone"), 1);
}

TEST_F(BdFrmCdClienteGravacao, DataDeNascimentoInexistenteNaoGravaNada)
{
    RespostasMensagem respostas;
    auto j = abre();
    novoPreenchido(*j);
    // Dates are typed day first, so this asks for month 13. It ends in the general save error
    // rather than in a field message, and the same figures swapped, 13/12/2024, are stored as 13
    // December.
    j->MskNascimento->setText(QStringLiteral("12/13/2024"));
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Não foi possivel salvar os dados!"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Pessoa WHERE Ser = 'C'"), 0);
    EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Novo});
    j->MskNascimento->setText(QStringLiteral("13/12/2024"));
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));
    EXPECT_EQ(escalar("SELECT dtNascimento FROM P_Fisica").toDate(), QDate(2024, 12, 13));
}

// The other workstation: its own customer window saving a new customer at
// each line, answering the person and phone codes it got.
TEST(DISABLED_EstacaoDeClientes, Atende)
{
    // The function runs once per requested name, and the text it returns is the reply. The caller
    // sees it with OK in front: a return of 52 2 arrives as OK 52 2.
    OutraEstacao::atende([](const QString& nome) -> QString {
        // This process has no fixture behind it, so the user and the permission for the window are
        // set here. User 8 is a different one from the user 7 of the tests above.
        gCodigoUsuario = QStringLiteral("8");
        gUsuarioLogado = QStringLiteral("CAIXA");
        gPermissoes[0] = {QStringLiteral("11"), QStringLiteral("X"), QStringLiteral("X"), QStringLiteral("X"),
                          QStringLiteral("X"), QStringLiteral("X"), QString()};
        RespostasMensagem respostas;
        TFrmCdCliente j;
        j.show();
        j.PgCtrolMdCadastro->setCurrentWidget(j.TBSheetMdCadastroDados);
        j.BtnMdNovo->click();
        j.EdtNome->setText(nome);
        // Setting an index from code does not emit Qt's activated signal, so the change handlers
        // are called directly. The state comes first so that its handler has run before the city
        // is looked up; a text that is not found gives -1 and selects nothing.
        j.CbxEstado->setCurrentIndex(j.CbxEstado->findText(QStringLiteral("SE")));
        j.CbxEstadoChange();
        j.CbxCidade->setCurrentIndex(j.CbxCidade->findText(QStringLiteral("Aracaju")));
        j.CbxCidadeChange();
        j.CbxVendedor->setCurrentIndex(0);
        j.CbxVendedorChange();
        j.CbxTelefone->setEditText(QStringLiteral("79 9999-0000"));
        j.BtnMdSalvar->click();
        // A save that did not end in the success message is thrown with the text that was shown,
        // so it cannot pass for a pair of codes.
        if (respostas.ultimoTexto() != u"Inclusão Ok!") throw Erro(respostas.ultimoTexto());
        Consulta q(DModulo->Conexao);
        q.sql(QStringLiteral("SELECT CdTelefone FROM Telefone WHERE cdPessoa = :C"))
            .bind(QStringLiteral(":C"), j.EdtCodigo->text().toInt());
        return j.EdtCodigo->text() + u' ' + q.execEscalar().toString();
    });
}

// A workstation holding the codes of its save makes the other's window wait;
// the other then takes the next person and phone codes, and neither save is
// refused.
TEST_F(BdFrmCdClienteGravacao, DuasEstacoesGravandoClientesAoMesmoTempo)
{
    // Starts the second process on the named test with this test's database description, so both
    // write to the same shop.
    OutraEstacao outra(kEstacaoCliente, descricao());
    ASSERT_TRUE(outra.pronta());
    TCadastroCliente c;
    c.nome = QStringLiteral("ESTACAO 1");
    c.nascimento = QDate(1900, 1, 1);
    c.cdRegiao = 1;
    c.telefone = QStringLiteral("79 3211-0001");
    {
        Transacao t(db());
        // Insert first and ask afterwards: the codes must already be held by this open transaction
        // when the other window tries to save, or it could take 51 itself.
        TDAOCadastroCliente::insere(c, {QStringLiteral("7 OPERADORA")});
        outra.pede(QStringLiteral("ESTACAO 2"));
        // No reply may arrive while the transaction is open. An early one would mean the other
        // save drew its codes without waiting for this one.
        EXPECT_FALSE(outra.resposta(700)) << "a outra estação não esperou";
        t.commit();
    }
    EXPECT_EQ(c.codigo, 51);
    // Asked again after the commit, when the other save can go on. An empty result means that no
    // reply came, and the test stops there.
    const std::optional<QString> dela = outra.resposta();
    ASSERT_TRUE(dela);
    // Person 51 and phone 1 belong to this side, so the other must get 52 and 2.
    EXPECT_EQ(*dela, QStringLiteral("OK 52 2"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Pessoa WHERE Ser = 'C'"), 2);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Telefone"), 2);
}

}  // namespace
