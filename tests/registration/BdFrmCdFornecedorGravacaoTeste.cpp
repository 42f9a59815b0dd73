// A new supplier saved from the supplier window: the rows it writes, the
// checks that stop a save before anything is written, the duplicate
// question, a failure that rolls everything back and keeps the typing, and
// two workstations saving at once.
#include "FornecedoresBanco.h"

#include "core/ArquivosEstacao.h"
#include "core/DataModulo.h"
#include "core/DocumentosBR.h"
#include "platform/Datas.h"
#include "platform/Erros.h"
#include "platform/Transacao.h"
#include "fixtures/OutraEstacao.h"
#include "fixtures/PastaPrograma.h"
#include "registration/DAOCadastroFornecedor.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Drives the supplier window as an operator would: a test opens it through the shared fixture,
// fills the fields, presses save, then compares the message shown with the rows read back by SQL.
// Customer 41 is already in the database, so the first supplier saved gets code 42, and rows with
// Ser = 'F' are what the tests count as suppliers. The failing cases also look at the window's
// Status and at the typed text. The last test holds a transaction open while a second workstation,
// running the disabled test named here, tries to save; this string must match that test's suite
// and name exactly.
const QString kEstacaoFornecedor = QStringLiteral("DISABLED_EstacaoDeFornecedores.Atende");

// Adds nothing of its own: it gives these tests a suite name, while the window, the sample data
// and the query helpers come from BancoFornecedores.
class BdFrmCdFornecedorGravacao : public BancoFornecedores {};

// Fills the optional parts too (phone, e-mail, state registration), so that a single save has to
// reach six tables: Pessoa, P_Juridica, Fornecedor, Endereco, Telefone and LogEventos.
TEST_F(BdFrmCdFornecedorGravacao, NovoFornecedorJuridicoGravaCadaTabela)
{
    // Declared before the window so that it outlives it: locals are destroyed in reverse order,
    // and a message shown while the window closes still finds it in place.
    RespostasMensagem respostas;
    auto j = abre();
    novoPreenchido(*j);
    EXPECT_EQ(j->RgPessoaD->itemIndex(), 1);
    EXPECT_TRUE(j->CkbAtivosD->isChecked());
    EXPECT_FALSE(j->CkbAtivosD->isEnabled());
    // The code is on screen before anything is saved, one past customer 41, and the same 42 must
    // still be there after the save.
    EXPECT_EQ(j->EdtCodigo->text(), QStringLiteral("42"));
    EXPECT_EQ(j->DtCadastro->date(), kEstacao);
    EXPECT_EQ(j->EdtIR->text(), QStringLiteral("0"));
    EXPECT_EQ(j->edtComissao->text(), QStringLiteral("0,00"));
    // No freight option is chosen by default; the -1 is stored as it stands in
    // TipoFreteFornecedor, not turned into NULL.
    EXPECT_EQ(j->RgFrete->itemIndex(), -1);
    j->MskCgc->setText(cnpj(5));
    j->EdtRazao->setText(QStringLiteral("DISTRIBUIDORA SOL LTDA"));
    j->MskInscricao->setText(QStringLiteral("271234567"));
    j->ckbIndIEDest->setChecked(true);
    j->CkbFabricante->setChecked(true);
    // Emptied on purpose. A blank EdtIR and EdtTR do not become 0: the Fornecedor row is expected
    // to hold 15 and 1 in their place.
    j->EdtIR->clear();
    j->EdtTR->clear();
    j->EdtEmail->setText(QStringLiteral("compras@sol.com"));
    // Typed into the combo rather than picked, since a new supplier has no phones to list yet.
    j->CbxTelefone->setEditText(QStringLiteral("79 3211-0000"));
    j->EdtRamal->setText(QStringLiteral("12"));
    j->EdtTipoTel->setText(QStringLiteral("FIXO"));
    clica(j->BtnMdSalvar);

    // ASSERT rather than EXPECT: if the save was refused, reading the rows below would only add
    // noise to the real failure.
    ASSERT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Informação"));
    EXPECT_EQ(j->EdtCodigo->text(), QStringLiteral("42"));

    Consulta p(db());
    p.sql(QStringLiteral("SELECT * FROM Pessoa WHERE cdPessoa = 42")).exec();
    ASSERT_TRUE(p.next());
    // The short name is the one novoPreenchido typed by default; the longer legal name set above
    // belongs in P_Juridica.nmRazao.
    EXPECT_EQ(p.texto(QStringLiteral("nmPessoa")), QStringLiteral("DISTRIBUIDORA SOL"));
    // Two columns use the letter F with different meanings. Ser is F for a supplier of either
    // kind, while Existir tells the kind: J here, F for the natural person in the next test.
    EXPECT_EQ(p.texto(QStringLiteral("Ser")), QStringLiteral("F"));
    EXPECT_EQ(p.texto(QStringLiteral("Existir")), QStringLiteral("J"));
    EXPECT_EQ(p.texto(QStringLiteral("dsAtivo")), QStringLiteral("S"));
    // Three dates are kept apart so that a mix-up shows: the change date is kServidor, the
    // registration date is the kEstacao shown in the field, and the log event further down carries
    // kStartup.
    EXPECT_EQ(p.data(QStringLiteral("dtAlteracao")), kServidor);
    EXPECT_EQ(p.data(QStringLiteral("dtCadastro")), kEstacao);
    EXPECT_EQ(p.texto(QStringLiteral("dsUsuario")), QStringLiteral("7 OPERADORA"));
    EXPECT_EQ(p.inteiro(QStringLiteral("dsIndIEDest")), 1);
    EXPECT_EQ(p.texto(QStringLiteral("dsEmail")), QStringLiteral("compras@sol.com"));

    Consulta pj(db());
    pj.sql(QStringLiteral("SELECT * FROM P_Juridica WHERE cdPessoa = 42")).exec();
    ASSERT_TRUE(pj.next());
    EXPECT_EQ(pj.texto(QStringLiteral("CGC")), cnpj(5));
    EXPECT_EQ(pj.texto(QStringLiteral("dsInscricaoEstadual")), QStringLiteral("271234567"));
    EXPECT_EQ(pj.texto(QStringLiteral("nmRazao")), QStringLiteral("DISTRIBUIDORA SOL LTDA"));
    // A legal person must leave no row in the natural persons' table.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM P_Fisica"), 0);

    Consulta f(db());
    f.sql(QStringLiteral("SELECT * FROM Fornecedor WHERE cdPessoa = 42")).exec();
    ASSERT_TRUE(f.next());
    // The flag comes from the CkbFabricante tick; without the tick the column stays NULL, as the
    // next test checks.
    EXPECT_EQ(f.texto(QStringLiteral("dsFlag")), QStringLiteral("S"));
    EXPECT_EQ(f.inteiro(QStringLiteral("TipoFreteFornecedor")), -1);
    EXPECT_EQ(f.inteiro(QStringLiteral("nrIR")), 15);
    EXPECT_EQ(f.inteiro(QStringLiteral("nrTR")), 1);

    Consulta e(db());
    e.sql(QStringLiteral("SELECT * FROM Endereco WHERE cdPessoa = 42")).exec();
    ASSERT_TRUE(e.next());
    // The address carries the person's code as its own code, unlike the phone, which has its own
    // numbering.
    EXPECT_EQ(e.inteiro(QStringLiteral("cdEndereco")), 42);
    EXPECT_EQ(e.texto(QStringLiteral("dsCidade")), QStringLiteral("Aracaju"));
    EXPECT_EQ(e.texto(QStringLiteral("cdMunicipio")), QStringLiteral("2800308"));
    EXPECT_EQ(e.texto(QStringLiteral("dsUf")), QStringLiteral("SE"));
    EXPECT_EQ(e.texto(QStringLiteral("nmLogradouro")), QStringLiteral("AV BRASIL"));

    Consulta t(db());
    t.sql(QStringLiteral("SELECT * FROM Telefone WHERE cdPessoa = 42")).exec();
    ASSERT_TRUE(t.next());
    // Phone codes are numbered apart from persons: the first phone in an empty table gets 1
    // although its owner is 42.
    EXPECT_EQ(t.inteiro(QStringLiteral("CdTelefone")), 1);
    EXPECT_EQ(t.texto(QStringLiteral("nmTelefone")), QStringLiteral("79 3211-0000"));
    EXPECT_EQ(t.texto(QStringLiteral("dsRamal")), QStringLiteral("12"));
    EXPECT_EQ(t.texto(QStringLiteral("dsTelefone")), QStringLiteral("FIXO"));

    Consulta l(db());
    l.sql(QStringLiteral("SELECT * FROM LogEventos")).exec();
    ASSERT_TRUE(l.next());
    EXPECT_EQ(l.texto(QStringLiteral("dsEvento")), QStringLiteral("Cadastro de fornecedor"));
    EXPECT_EQ(l.texto(QStringLiteral("cdOpcao")), QStringLiteral("1"));
    EXPECT_EQ(l.texto(QStringLiteral("dsLancamento")), QStringLiteral("42"));
    EXPECT_EQ(l.inteiro(QStringLiteral("cdUsuario")), 7);
    EXPECT_EQ(l.dataHora(QStringLiteral("dtEvento")).date(), kStartup);
    EXPECT_EQ(l.texto(QStringLiteral("hrEvento")), QStringLiteral("10:30:15"));
    // The second next() must find nothing: one save leaves exactly one log row.
    EXPECT_FALSE(l.next());

    // After a successful save the window leaves the new state and locks its fields again.
    EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Padrao});
    EXPECT_TRUE(j->EdtNome->isReadOnly());
}

// A natural person without maker, freight or birth date: NULL flag, the
// freight chosen, 01/01/1900.
TEST_F(BdFrmCdFornecedorGravacao, NovoFornecedorFisicoSemFabricante)
{
    RespostasMensagem respostas;
    auto j = abre();
    novoPreenchido(*j, QStringLiteral("JOSE FRETEIRO"));
    // Index 0 is the natural person; a new record starts on 1, the legal one, so the kind has to
    // be switched before the CPF counts.
    j->RgPessoaD->setItemIndex(0);
    j->MskCpf->setText(cpf(3));
    // February has no 31st, so this text is no date; it neither stops the save nor reaches the
    // table, and 01/01/1900 is stored instead.
    j->MskNascimento->setText(QStringLiteral("31/02/1980"));
    j->RgFrete->setItemIndex(1);
    j->EdtIR->setText(QStringLiteral("7"));
    j->EdtTR->setText(QStringLiteral("3"));
    clica(j->BtnMdSalvar);
    ASSERT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));
    Consulta f(db());
    f.sql(QStringLiteral("SELECT * FROM Fornecedor WHERE cdPessoa = 42")).exec();
    ASSERT_TRUE(f.next());
    EXPECT_TRUE(f.nulo(QStringLiteral("dsFlag")));
    EXPECT_EQ(f.inteiro(QStringLiteral("TipoFreteFornecedor")), 1);
    EXPECT_EQ(f.inteiro(QStringLiteral("nrIR")), 7);
    EXPECT_EQ(f.inteiro(QStringLiteral("nrTR")), 3);
    EXPECT_EQ(escalar("SELECT Existir FROM Pessoa WHERE cdPessoa = 42").toString(), QStringLiteral("F"));
    EXPECT_EQ(escalar("SELECT dsIndIEDest FROM Pessoa WHERE cdPessoa = 42").toInt(), 0);
    EXPECT_EQ(escalar("SELECT dsCpf FROM P_Fisica WHERE cdPessoa = 42").toString(), cpf(3));
    // The raw value goes through dataDoBanco so that the comparison is between dates, however the
    // database in use hands the column over.
    EXPECT_EQ(Datas::dataDoBanco(escalar("SELECT dtNascimento FROM P_Fisica WHERE cdPessoa = 42")), QDate(1900, 1, 1));
    // No phone was typed, and a blank one must not create an empty row.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Telefone"), 0);
}

// Starts from a form that would save and spoils one thing per case, so the message seen can only
// come from that one check.
TEST_F(BdFrmCdFornecedorGravacao, VerificacoesParamASemGravarNada)
{
    QString cpfErrado = cpf(1);
    // Changes the last of the 11 digits, a check digit: 9 becomes 0, and for example 4 becomes 5.
    // The number keeps its length and fails on the check digit alone.
    cpfErrado[10] = cpfErrado[10] == u'9' ? u'0' : QChar(cpfErrado[10].unicode() + 1);
    QString cnpjErrado = cnpj(1);
    // The same change on the 14th and last digit of the CNPJ.
    cnpjErrado[13] = cnpjErrado[13] == u'9' ? u'0' : QChar(cnpjErrado[13].unicode() + 1);
    const struct {
        const char* caso;
        // Applied after novoPreenchido, so it overrides what the helper filled in.
        std::function<void(TFrmCdFornecedor&)> muda;
        QString mensagem;
    } casos[] = {
        {"sem tipo de pessoa", [](TFrmCdFornecedor& j) { j.RgPessoaD->setItemIndex(-1); },
         QStringLiteral("Você deve especificar se o cliente é pessoa física ou jurídica! No caso de produtor rural "
                        "selecione Física")},
        {"dígito do CNPJ", [&](TFrmCdFornecedor& j) { j.MskCgc->setText(cnpjErrado); },
         QStringLiteral("CNPJ inválido redigite corretamente ou deixe em branco!")},
        {"dígito do CPF",
         [&](TFrmCdFornecedor& j) {
             // The kind is switched first; the form starts as a legal person, for whom the CPF is
             // not the number to check.
             j.RgPessoaD->setItemIndex(0);
             j.MskCpf->setText(cpfErrado);
         },
         QStringLiteral("CPF invalido redigite corretamente ou deixe em branco!")},
        {"cidade digitada", [](TFrmCdFornecedor& j) { j.CbxCidade->setEditText(QStringLiteral("Cidade Nenhuma")); },
         QStringLiteral("Selecione a cidade novamente")},
        {"nome vazio", [](TFrmCdFornecedor& j) { j.EdtNome->clear(); },
         QStringLiteral("Você não preencheu os campos obrigatórios!")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        RespostasMensagem respostas;
        // A fresh window per case keeps one case's cleared field or focus from leaking into the
        // next.
        auto j = abre();
        novoPreenchido(*j);
        c.muda(*j);
        clica(j->BtnMdSalvar);
        EXPECT_EQ(respostas.ultimoTexto(), c.mensagem);
        EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Novo});
        // The database is shared by the cases, so a zero here also covers all the cases that ran
        // before.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM Pessoa WHERE Ser = 'F'"), 0);
        // The typed name must survive the refusal, except in the case that emptied it itself.
        EXPECT_EQ(j->EdtNome->text().isEmpty(), QString(c.caso) == u"nome vazio");
    }
    // the wrong number is cleared and focused
    RespostasMensagem respostas;
    auto j = abre();
    novoPreenchido(*j);
    j->MskCgc->setText(cnpjErrado);
    clica(j->BtnMdSalvar);
    EXPECT_TRUE(SoNumeros(j->MskCgc->text()).isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), j->MskCgc);
    // the same digits with their right check digits, and a blank number, save
    j->MskCgc->setText(cnpj(1));
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));
    // The same window starts another supplier right after a save, this time with no CNPJ at all,
    // which is accepted; that makes two rows.
    novoPreenchido(*j, QStringLiteral("SEM DOCUMENTO"));
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Pessoa WHERE Ser = 'F'"), 2);
}

// "Razão Social" is required of a legal person only while the shop keeps a
// SPED file.
TEST_F(BdFrmCdFornecedorGravacao, RazaoSocialSoComSped)
{
    // Either field alone is enough to require the legal name (second and third rows). With neither
    // set a legal person saves without it, and with both set a natural person still does.
    const struct {
        bool campo52, campo53, juridica, salva;
    } casos[] = {
        {false, false, true, true}, {true, false, true, false}, {false, true, true, false}, {true, true, false, true},
    };
    // Rows stay from one case to the next, so the expected count runs 1, 1, 1, 2 rather than
    // starting over.
    int salvos = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.campo52 << c.campo53 << c.juridica);
        // Both globals are set before the window opens, so the case holds for the window's whole
        // life.
        gCampo_52 = c.campo52;
        gCampo_53 = c.campo53;
        RespostasMensagem respostas;
        auto j = abre();
        novoPreenchido(*j);
        j->RgPessoaD->setItemIndex(c.juridica ? 1 : 0);
        j->EdtRazao->clear();
        clica(j->BtnMdSalvar);
        if (c.salva) ++salvos;
        EXPECT_EQ(respostas.ultimoTexto(), c.salva ? QStringLiteral("Inclusão Ok!")
                                                   : QStringLiteral("Você não preencheu os campos obrigatórios!"));
        if (!c.salva) {
            EXPECT_EQ(QApplication::focusWidget(), j->EdtRazao);
        }
        EXPECT_EQ(conta("SELECT COUNT(*) FROM Pessoa WHERE Ser = 'F'"), salvos);
    }
}

// A repeated CNPJ is a question, not a refusal: No keeps the window in the new state with nothing
// written, Yes saves a second supplier with the same number. The closing sentence of the question
// depends on gCampo_52.
TEST_F(BdFrmCdFornecedorGravacao, CnpjDeOutroFornecedorPerguntaECadastraOSegundo)
{
    fornecedor({.codigo = 30, .nome = "ATACADO NORTE", .documento = cnpj(9)});
    for (bool sped : {false, true}) {
        SCOPED_TRACE(sped);
        gCampo_52 = sped;
        RespostasMensagem respostas;
        auto j = abre();
        novoPreenchido(*j);
        j->EdtRazao->setText(QStringLiteral("DISTRIBUIDORA SOL LTDA"));
        j->MskCgc->setText(cnpj(9));
        // Queued before the click, because the question opens and needs its answer while the click
        // is still being handled.
        respostas.respostas.enqueue(QMessageBox::No);
        clica(j->BtnMdSalvar);
        EXPECT_EQ(respostas.ultimoTexto(),
                  QStringLiteral("Este CNPJ já está cadastrado com o\nFORNECEDOR --> 30 - ATACADO NORTE\n\n")
                      + (sped ? QStringLiteral("CNPJs ou CPFs iguais podem gerar erro (s) no SPED Fiscal e "
                                               "Contribuições.")
                              : QStringLiteral("CNPJs ou CPFs iguais podem gerar duplicidade de cadastro."))
                      + QStringLiteral("\n\nDeseja salvar mesmo correndo risco futuro?"));
        EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Confirmação"));
        EXPECT_EQ(QApplication::focusWidget(), j->EdtNome);
        EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Novo});
        // Supplier 30 holds the number from the start. The first pass counts 1 after No and 2
        // after Yes; the second pass starts from that 2 and ends with 3.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM P_Juridica WHERE CGC = '" + cnpj(9) + "'"), sped ? 2 : 1);
        respostas.respostas.enqueue(QMessageBox::Yes);
        clica(j->BtnMdSalvar);
        EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));
        EXPECT_EQ(conta("SELECT COUNT(*) FROM P_Juridica WHERE CGC = '" + cnpj(9) + "'"), sped ? 3 : 2);
    }
    // the customer 41's CNPJ asks nothing
    gCampo_52 = false;
    RespostasMensagem respostas;
    auto j = abre();
    novoPreenchido(*j);
    j->MskCgc->setText(cnpj(41));
    clica(j->BtnMdSalvar);
    // A single message means that no question came before the confirmation: the number belongs to
    // a customer, and only suppliers are compared.
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));
}

// Breaks the save halfway and checks three things: no row remains in any table, the log names the
// place of the failure, and the same window can save once the cause is gone.
TEST_F(BdFrmCdFornecedorGravacao, FalhaNaInclusaoDesfazTudoAnotaNoLogEFicaComODigitado)
{
    PastaPrograma pasta;
    RespostasMensagem respostas;
    auto j = abre();
    novoPreenchido(*j);
    j->MskCgc->setText(cnpj(5));
    j->CbxTelefone->setEditText(QStringLiteral("79 3211-0000"));
    // With the table renamed, the statement on Endereco fails while the other tables still accept
    // rows, so the zero counts below show a real rollback.
    executa(db(), QStringLiteral("ALTER TABLE Endereco RENAME TO EnderecoFora"));
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Não foi possivel salvar os dados!"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Erro"));
    EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Novo});
    EXPECT_EQ(j->EdtNome->text(), QStringLiteral("DISTRIBUIDORA SOL"));
    EXPECT_EQ(SoNumeros(j->MskCgc->text()), cnpj(5));
    EXPECT_EQ(j->CbxTelefone->currentText(), QStringLiteral("79 3211-0000"));
    // The fields stay editable and the code stays locked, as in a new record, so the operator can
    // simply press save again.
    EXPECT_FALSE(j->EdtNome->isReadOnly());
    EXPECT_FALSE(j->EdtCodigo->isEnabled());
    // Each entry is pasted after FROM, so it may bring its own WHERE; the first two leave out
    // customer 41, whose rows were there before the save.
    for (const char* tabela : {"Pessoa WHERE Ser = 'F'", "P_Juridica WHERE cdPessoa <> 41", "Fornecedor", "Telefone",
                               "LogEventos"})
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(tabela)), 0) << tabela;

    QFile log(ArquivosEstacao::arquivoLog());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // Log lines end in CR LF; skipping empty parts drops the piece left after the last line end,
    // so the size is the number of lines written.
    const QStringList linhas = QString::fromLatin1(log.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 2);
    // The fields checked are date, time, user code 7 and the handler that failed; the rest of the
    // line depends on the database's own error text and is left out.
    EXPECT_TRUE(
        linhas[0].startsWith(QStringLiteral("11/03/2026 | 10:30:15 | 7 | TFrmCdFornecedor.BtnMdSalvarClick | ")))
        << linhas[0].toStdString();

    // The second save uses what is still typed; counts of 1 show that the failed attempt left
    // nothing to double.
    executa(db(), QStringLiteral("ALTER TABLE EnderecoFora RENAME TO Endereco"));
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Fornecedor"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Telefone"), 1);
}

// A resupply interval that is no number fails inside the transaction alike
// on both engines (SQLite would keep the text in the integer column).
TEST_F(BdFrmCdFornecedorGravacao, DiasQueNaoSaoNumeroNaoGravamNada)
{
    PastaPrograma pasta;
    RespostasMensagem respostas;
    auto j = abre();
    novoPreenchido(*j);
    // Text in a numeric field gets past the checks made before writing, so the failure must come
    // as the general save error and not as a field message.
    j->EdtTR->setText(QStringLiteral("dez"));
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Não foi possivel salvar os dados!"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Pessoa WHERE Ser = 'F'"), 0);
    j->EdtTR->setText(QStringLiteral("10"));
    // Correcting the one field is enough: the window is still in the new state after the failure.
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));
    EXPECT_EQ(escalar("SELECT nrTR FROM Fornecedor").toInt(), 10);
}

// The other workstation: its own supplier window saving a new supplier at
// each line, answering the person and phone codes it got.
TEST(DISABLED_EstacaoDeFornecedores, Atende)
{
    // The function gets the name to save and returns the text sent back to the first workstation,
    // where it arrives behind "OK ".
    OutraEstacao::atende([](const QString& nome) -> QString {
        // A different user from the first workstation's 7, set before the window is created.
        gCodigoUsuario = QStringLiteral("8");
        gUsuarioLogado = QStringLiteral("CAIXA");
        gPermissoes[0] = {QStringLiteral("12"), QStringLiteral("X"), QStringLiteral("X"), QStringLiteral("X"),
                          QStringLiteral("X"), QStringLiteral("X"), QString()};
        RespostasMensagem respostas;
        TFrmCdFornecedor j;
        j.show();
        j.PgCtrolMdCadastro->setCurrentWidget(j.TBSheetMdCadastroDados);
        j.BtnMdNovo->click();
        j.EdtNome->setText(nome);
        j.CbxEstado->setCurrentIndex(j.CbxEstado->findText(QStringLiteral("SE")));
        // Choosing an item from code does not emit the combo's activated signal, so the handlers
        // are called by hand, the state's before the city is looked up.
        j.CbxEstadoChange();
        j.CbxCidade->setCurrentIndex(j.CbxCidade->findText(QStringLiteral("Aracaju")));
        j.CbxCidadeChange();
        j.CbxTelefone->setEditText(QStringLiteral("79 9999-0000"));
        j.BtnMdSalvar->click();
        // A message other than the success one is raised as an error carrying its text, so a
        // refused save cannot pass for an answer with codes.
        if (respostas.ultimoTexto() != u"Inclusão Ok!") throw Erro(respostas.ultimoTexto());
        Consulta q(DModulo->Conexao);
        q.sql(QStringLiteral("SELECT CdTelefone FROM Telefone WHERE cdPessoa = :C"))
            .bind(QStringLiteral(":C"), j.EdtCodigo->text().toInt());
        // For example "43 2": person 43, phone 2.
        return j.EdtCodigo->text() + u' ' + q.execEscalar().toString();
    });
}

// A workstation holding the codes of its save makes the other's window wait;
// the other then takes the next person and phone codes, and neither save is
// refused.
TEST_F(BdFrmCdFornecedorGravacao, DuasEstacoesGravandoFornecedoresAoMesmoTempo)
{
    // The other station gets descricao() so that both work on the same database.
    OutraEstacao outra(kEstacaoFornecedor, descricao());
    ASSERT_TRUE(outra.pronta());
    TCadastroFornecedor f;
    f.nome = QStringLiteral("ESTACAO 1");
    f.nascimento = QDate(1900, 1, 1);
    f.telefone = QStringLiteral("79 3211-0001");
    {
        // This side skips the window and calls the DAO directly, which lets the test stop between
        // the insert and the commit; a window's save would do both in one click.
        Transacao t(db());
        TDAOCadastroFornecedor::insere(f, QStringLiteral("7 OPERADORA"));
        // Asked only after insere has taken its codes; any earlier and the other station could
        // save first, and nothing would be tested.
        outra.pede(QStringLiteral("ESTACAO 2"));
        // No answer may arrive while the transaction is open: the other save must be waiting, not
        // finished and not refused.
        EXPECT_FALSE(outra.resposta(700)) << "a outra estação não esperou";
        t.commit();
    }
    // insere writes the code it took back into the record.
    EXPECT_EQ(f.codigo, 42);
    const std::optional<QString> dela = outra.resposta();
    ASSERT_TRUE(dela);
    // Once the commit frees it, the other save takes the codes after 42 and 1, so it neither
    // repeats a code nor fails.
    EXPECT_EQ(*dela, QStringLiteral("OK 43 2"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Fornecedor"), 2);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Telefone"), 2);
}

}  // namespace
