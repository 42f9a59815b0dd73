// Altering and deleting a customer: the rows rewritten, the SPED change log
// of the participant fields, a failed alteration that keeps the typing, and
// the guards and rows of a deletion.
#include "ClientesBanco.h"

#include "core/DocumentosBR.h"
#include "registration/LogSped.h"

#include <QTableView>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Seeds customers, opens the customer window on them, alters or deletes through its buttons and
// checks the rows left behind. An alteration goes through altera before any field is touched, then
// the save button, and sped reads back the change log as "field=old content@date". The deletion
// fixture further down builds on this one and adds exclui. To make a save or deletion fail, a test
// renames a table it needs, and renames it back before counting the rows.
class BdFrmCdClienteAlteracao : public BancoClientes {
protected:
    // The data tab on the list's current row, then Alter.
    static void altera(TFrmCdCliente& j)
    {
        j.PgCtrolMdCadastro->setCurrentWidget(j.TBSheetMdCadastroDados);
        clica(j.BtnMdAlterar);
        // A fatal assertion leaves only this helper; the calling test goes on and fails at its own
        // checks.
        ASSERT_TRUE(j.Status == TipoStatus{Tstatus::Alterar});
    }
    // Turns the log rows of one person into lines such as "10=RUA UM@2026-03-10", ordered by field
    // number, so that a test can compare the whole log at once. No rows give an empty list.
    QStringList sped(int codigo)
    {
        Consulta q(db());
        q.sql(QStringLiteral("SELECT nrCampo, dsConteudoAnterior, dtAlteracao FROM PESSOA_ALT_SPED "
                             "WHERE cdPessoa = :C ORDER BY nrCampo"))
            .bind(QStringLiteral(":C"), codigo)
            .exec();
        QStringList linhas;
        while (q.next())
            linhas << q.texto(QStringLiteral("nrCampo")) + u'=' + q.texto(QStringLiteral("dsConteudoAnterior")) + u'@'
                          + q.data(QStringLiteral("dtAlteracao")).toString(Qt::ISODate);
        return linhas;
    }
};

TEST_F(BdFrmCdClienteAlteracao, FisicaParaJuridicaDeixaUmaLinhaJuridicaEOsTelefones)
{
    cliente({.codigo = 101, .nome = "ANA PAULA", .documento = "12345678909"});
    // The two phones are there to show that changing the kind of person leaves them alone.
    telefone(1, 101, "79 3211-1111");
    telefone(2, 101, "79 9999-1111");
    RespostasMensagem respostas;
    auto j = abre();
    altera(*j);
    // The new kind is set and its click handler then called, so the window reacts as it would to
    // the user's choice.
    j->RgPessoaD->setItemIndex(1);
    j->RgPessoaDClick();
    // A CNPJ has fourteen digits, the last two being check digits worked out from the first twelve
    // given here; for this root they are 81.
    const QString cnpj = CalculaDigitosCpfCnpj(QStringLiteral("112223330001"));
    j->MskCgc->setText(cnpj);
    j->EdtRazao->setText(QStringLiteral("ANA PAULA COMERCIO LTDA"));
    clica(j->BtnMdSalvar);
    ASSERT_EQ(respostas.ultimoTexto(), QStringLiteral("Alteração Ok!"));
    // The person must have a row in one of the two tables only: the P_Fisica row goes as the
    // P_Juridica row comes.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM P_Fisica WHERE cdPessoa = 101"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM P_Juridica WHERE cdPessoa = 101"), 1);
    EXPECT_EQ(escalar("SELECT CGC FROM P_Juridica").toString(), cnpj);
    EXPECT_EQ(escalar("SELECT Existir FROM Pessoa WHERE cdPessoa = 101").toString(), QStringLiteral("J"));
    EXPECT_EQ(escalar("SELECT dsUsuario FROM Pessoa WHERE cdPessoa = 101").toString(), QStringLiteral("7 OPERADORA"));
    EXPECT_EQ(Datas::dataDoBanco(escalar("SELECT dtAlteracao FROM Pessoa WHERE cdPessoa = 101")), kServidor);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Telefone WHERE cdPessoa = 101"), 2);
    EXPECT_EQ(escalar("SELECT dsEvento FROM LogEventos").toString(), QStringLiteral("Alteração de Cliente"));
    EXPECT_EQ(escalar("SELECT dsLancamento FROM LogEventos").toString(), QStringLiteral("101"));
    EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Padrao});
    // a CNPJ filled where there was none is not logged
    EXPECT_EQ(sped(101), QStringList());
}

TEST_F(BdFrmCdClienteAlteracao, LogSpedGuardaOQueCadaCampoEraAntes)
{
    // Each case holds a customer, one change and the exact log expected. The log keeps the old
    // content: "ANA" changed to "ANA P" gives "03=ANA". For the state registration it is the old
    // value's validity that counts, so a valid one is logged and an invalid one is not. The city
    // is logged as its code, not its name.
    const struct {
        const char* caso;
        Cliente cliente;
        std::function<void(TFrmCdCliente&)> muda;
        QStringList esperado;
    } casos[] = {
        {"nome", {.codigo = 101, .nome = "ANA"}, [](TFrmCdCliente& j) { j.EdtNome->setText(QStringLiteral("ANA P")); },
         {QStringLiteral("03=ANA@2026-03-10")}},
        {"CNPJ apagado",
         {.codigo = 102, .nome = "BETO LTDA", .juridica = true, .documento = "11222333000181"},
         [](TFrmCdCliente& j) { j.MskCgc->clear(); },
         {QStringLiteral("05=11222333000181@2026-03-10")}},
        {"inscrição válida do estado guardado",
         {.codigo = 103, .nome = "CAIO LTDA", .juridica = true, .cidade = "São Paulo", .uf = "SP",
          .inscricao = "110042490114"},
         [](TFrmCdCliente& j) { j.MskInscricao->setText(QStringLiteral("110042490115")); },
         {QStringLiteral("07=110042490114@2026-03-10")}},
        {"inscrição inválida não é guardada",
         {.codigo = 104, .nome = "DORA LTDA", .juridica = true, .cidade = "São Paulo", .uf = "SP",
          .inscricao = "110042490115"},
         [](TFrmCdCliente& j) { j.MskInscricao->setText(QStringLiteral("110042490114")); },
         {}},
        {"número e bairro",
         {.codigo = 105, .nome = "EDU"},
         [](TFrmCdCliente& j) {
             // Two fields changed in one save give two rows, each with its own old content. These
             // old values come from the defaults of Cliente, as the case sets neither.
             j.EdtNumero->setText(QStringLiteral("99"));
             j.EdtBairro->setText(QStringLiteral("ATALAIA"));
         },
         {QStringLiteral("11=10@2026-03-10"), QStringLiteral("13=CENTRO@2026-03-10")}},
        {"município", {.codigo = 106, .nome = "FABI"},
         [](TFrmCdCliente& j) { escolhe(j.CbxCidade, QStringLiteral("Nossa Senhora do Socorro")); },
         {QStringLiteral("08=2800308@2026-03-10")}},
    };
    // The cases share one database, so the customer before is removed first. PESSOA_ALT_SPED is
    // not emptied, which is why each case needs a code of its own.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        sql("DELETE FROM P_Fisica");
        sql("DELETE FROM P_Juridica");
        sql("DELETE FROM Endereco");
        sql("DELETE FROM Cliente");
        // Only people marked "C" are removed; others in Pessoa, such as a supplier or seller,
        // stay.
        sql("DELETE FROM Pessoa WHERE Ser = 'C'");
        cliente(c.cliente);
        RespostasMensagem respostas;
        auto j = abre();
        altera(*j);
        c.muda(*j);
        clica(j->BtnMdSalvar);
        ASSERT_EQ(respostas.ultimoTexto(), QStringLiteral("Alteração Ok!"));
        EXPECT_EQ(sped(c.cliente.codigo), c.esperado);
    }
}

TEST_F(BdFrmCdClienteAlteracao, RuaAlteradaDuasVezesNoDiaGuardaARuaAntesDaSegunda)
{
    cliente({.codigo = 101, .nome = "ANA", .rua = "RUA UM"});
    RespostasMensagem respostas;
    auto j = abre();
    // The window stays open between the two saves, so the second alteration starts from the street
    // the first one stored.
    for (const char* rua : {"RUA DOIS", "RUA TRES"}) {
        altera(*j);
        j->EdtEndereco->setText(QString::fromLatin1(rua));
        clica(j->BtnMdSalvar);
        ASSERT_EQ(respostas.ultimoTexto(), QStringLiteral("Alteração Ok!"));
    }
    // The first save logged "RUA UM". The second, on the same day, leaves a single row for field
    // 10, now with "RUA DOIS".
    EXPECT_EQ(sped(101), QStringList{QStringLiteral("10=RUA DOIS@2026-03-10")});
    EXPECT_EQ(escalar("SELECT nmLogradouro FROM Endereco").toString(), QStringLiteral("RUA TRES"));
}

// A supplier altered while a customer's alteration is open: each log keeps
// its own person's fields.
TEST_F(BdFrmCdClienteAlteracao, DuasAlteracoesAbertasNaoMisturamOsCampos)
{
    cliente({.codigo = 101, .nome = "ANA", .rua = "RUA DO CLIENTE"});
    sql("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES (70, 'FORNECEDOR', 'F', 'J', 'S')");
    sql("INSERT INTO Endereco (cdPessoa, cdEndereco, nmLogradouro, dsUf) VALUES (70, 70, 'RUA DO FORNECEDOR', 'SE')");
    RespostasMensagem respostas;
    auto j = abre();
    altera(*j);
    // Typed but not saved yet: the supplier's whole log is written while this alteration waits.
    j->EdtEndereco->setText(QStringLiteral("RUA NOVA DO CLIENTE"));

    // The log object is first given the contents before the change under "A", then those after it
    // under "D", and written last. Only the name and the street differ, so only fields 03 and 10
    // are logged.
    TLogSped fornecedor;
    fornecedor.preencheVetorSped(QStringLiteral("A"), QStringLiteral("FORNECEDOR"), {}, {}, {}, {},
                                 QStringLiteral("RUA DO FORNECEDOR"), {}, {}, {});
    fornecedor.preencheVetorSped(QStringLiteral("D"), QStringLiteral("FORNECEDOR SA"), {}, {}, {}, {},
                                 QStringLiteral("RUA NOVA DO FORNECEDOR"), {}, {}, {});
    {
        // The log is written inside a transaction of its own, committed and closed before the
        // customer's save begins.
        Transacao t(db());
        fornecedor.Grava_Sped(QStringLiteral("70"));
        t.commit();
    }
    clica(j->BtnMdSalvar);
    ASSERT_EQ(respostas.ultimoTexto(), QStringLiteral("Alteração Ok!"));
    // Only the customer's street is here, with its own old content; a state shared between the two
    // logs would show the supplier's.
    EXPECT_EQ(sped(101), QStringList{QStringLiteral("10=RUA DO CLIENTE@2026-03-10")});
    EXPECT_EQ(sped(70), (QStringList{QStringLiteral("03=FORNECEDOR@2026-03-10"),
                                     QStringLiteral("10=RUA DO FORNECEDOR@2026-03-10")}));
}

TEST_F(BdFrmCdClienteAlteracao, FalhaNaAlteracaoNaoGravaNadaEFicaComODigitado)
{
    cliente({.codigo = 101, .nome = "ANA", .rua = "RUA UM"});
    RespostasMensagem respostas;
    auto j = abre();
    altera(*j);
    j->EdtNome->setText(QStringLiteral("ANA ALTERADA"));
    j->EdtEndereco->setText(QStringLiteral("RUA DOIS"));
    // Without the Endereco table the save cannot finish, though the change of name in Pessoa has
    // nothing to do with that table.
    executa(db(), QStringLiteral("ALTER TABLE Endereco RENAME TO EnderecoFora"));
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Não foi possivel alterar os dados!"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Erro"));
    EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Alterar});
    EXPECT_EQ(j->EdtNome->text(), QStringLiteral("ANA ALTERADA"));
    // Put back at once, since the second save below needs the table.
    executa(db(), QStringLiteral("ALTER TABLE EnderecoFora RENAME TO Endereco"));
    // The name is still the old one, so a failure over the address undoes the person's row as
    // well.
    EXPECT_EQ(escalar("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = 101").toString(), QStringLiteral("ANA"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM P_Fisica WHERE cdPessoa = 101"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM PESSOA_ALT_SPED"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM LogEventos"), 0);

    // the alteration can be saved again as it stands
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Alteração Ok!"));
    EXPECT_EQ(escalar("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = 101").toString(), QStringLiteral("ANA ALTERADA"));
    // Both fields are logged with their contents from before the failed attempt, so that attempt
    // did not lose or replace the old values.
    EXPECT_EQ(sped(101), (QStringList{QStringLiteral("03=ANA@2026-03-10"), QStringLiteral("10=RUA UM@2026-03-10")}));
}

TEST_F(BdFrmCdClienteAlteracao, CancelarVoltaALinhaGuardada)
{
    cliente({.codigo = 101, .nome = "ANA", .rua = "RUA UM"});
    RespostasMensagem respostas;
    auto j = abre();
    altera(*j);
    j->EdtNome->setText(QStringLiteral("OUTRO NOME"));
    j->EdtEndereco->setText(QStringLiteral("OUTRA RUA"));
    clica(j->BtnMdCancelar);
    EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Padrao});
    EXPECT_EQ(j->EdtNome->text(), QStringLiteral("ANA"));
    EXPECT_EQ(j->EdtEndereco->text(), QStringLiteral("RUA UM"));
    EXPECT_TRUE(j->EdtNome->isReadOnly());
    // The seller box must come back to the stored seller along with the text fields.
    EXPECT_EQ(j->CbxVendedor->currentText(), QStringLiteral("ANA VENDEDORA"));
}

class BdFrmCdClienteExclusao : public BdFrmCdClienteAlteracao {
protected:
    // Clicks the button only. The confirmation is answered by the test's RespostasMensagem: a
    // queued No stops the deletion, and with nothing queued it goes ahead.
    static void exclui(TFrmCdCliente& j)
    {
        j.PgCtrolMdCadastro->setCurrentWidget(j.TBSheetMdCadastroDados);
        clica(j.BtnMdExcluir);
    }
};

TEST_F(BdFrmCdClienteExclusao, ClienteProtegidoOuComMovimentoNaoEExcluido)
{
    // One case per guard: the customer's own flag "N", an entry in Lancto, and a row in Objeto. A
    // null movement means that the customer alone is enough to be refused.
    const struct {
        const char* caso;
        Cliente cliente;
        const char* movimento;
        QString mensagem;
        QString titulo;
    } casos[] = {
        {"protegido", {.codigo = 101, .nome = "ANA", .excluir = "N"}, nullptr,
         QStringLiteral("Este cliente não pode ser excluido!"), QStringLiteral("Aviso")},
        {"lançamentos", {.codigo = 102, .nome = "BETO"},
         "INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus) VALUES ('000001', 102, 'C')",
         QStringLiteral("Este cliente possui lancamentos. Você não poderá excluí-lo!"), QStringLiteral("Confirmar")},
        {"equipamentos", {.codigo = 103, .nome = "CAIO"}, "INSERT INTO Objeto (cdPessoa, nrObjeto) VALUES (103, 1)",
         QStringLiteral("Este cliente possui equipamentos. Você não poderá excluí-lo!"), QStringLiteral("Confirmar")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        sql("DELETE FROM P_Fisica");
        sql("DELETE FROM Endereco");
        sql("DELETE FROM Cliente");
        sql("DELETE FROM Pessoa WHERE Ser = 'C'");
        cliente(c.cliente);
        // These rows are not removed between cases. They do no harm because each belongs to the
        // code of its own case.
        if (c.movimento) sql(QString::fromLatin1(c.movimento));
        RespostasMensagem respostas;
        auto j = abre();
        exclui(*j);
        EXPECT_EQ(respostas.ultimoTexto(), c.mensagem);
        EXPECT_EQ(respostas.ultimoTitulo(), c.titulo);
        // Both the person and the Cliente row are counted, so a deletion stopped halfway would
        // show.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM Pessoa WHERE Ser = 'C'"), 1);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM Cliente"), 1);
        EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Padrao});
    }
}

TEST_F(BdFrmCdClienteExclusao, ExclusaoConfirmadaApagaTudoEMostraOPrimeiroQuandoEraOUltimo)
{
    cliente({.codigo = 101, .nome = "ANA"});
    cliente({.codigo = 102, .nome = "BETO"});
    telefone(1, 102, "79 3211-2222");
    RespostasMensagem respostas;
    auto j = abre();
    // The last customer is chosen on purpose: once it is deleted there is no next one to show, and
    // the window must fall back to the first.
    clica(j->BtnMdUltimo);
    ASSERT_EQ(j->EdtCodigo->text(), QStringLiteral("102"));

    // Serves the first question only; the second call of exclui finds the queue empty and the
    // deletion is accepted.
    respostas.respostas.enqueue(QMessageBox::No);
    exclui(*j);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Confirma a exclusão deste cliente?"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Confirmar"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Cliente"), 2);

    exclui(*j);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Cliente excluído com sucesso!"));
    // Five tables hold rows of the customer, the phone seeded above included, and none may keep
    // one.
    for (const char* tabela : {"Pessoa", "P_Fisica", "Endereco", "Telefone", "Cliente"})
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(tabela)
                        + QStringLiteral(" WHERE cdPessoa = 102")),
                  0)
            << tabela;
    EXPECT_EQ(escalar("SELECT dsEvento FROM LogEventos").toString(), QStringLiteral("Exclusão de cliente."));
    EXPECT_EQ(escalar("SELECT dsLancamento FROM LogEventos").toString(), QStringLiteral("102"));
    EXPECT_EQ(j->EdtCodigo->text(), QStringLiteral("101"));
    EXPECT_EQ(j->EdtNome->text(), QStringLiteral("ANA"));
}

TEST_F(BdFrmCdClienteExclusao, FalhaNaExclusaoNaoApagaNada)
{
    cliente({.codigo = 101, .nome = "ANA"});
    telefone(1, 101, "79 3211-1111");
    RespostasMensagem respostas;
    auto j = abre();
    // Without the Cliente table the deletion cannot finish, whatever other rows it has already
    // removed.
    executa(db(), QStringLiteral("ALTER TABLE Cliente RENAME TO ClienteFora"));
    exclui(*j);
    // Back in place before the counts, which read this table too.
    executa(db(), QStringLiteral("ALTER TABLE ClienteFora RENAME TO Cliente"));
    // the list that runs again afterwards tells its own failure too
    const auto falha = std::find_if(respostas.exibidas.cbegin(), respostas.exibidas.cend(), [](const auto& m) {
        return m.texto == u"Você não pode excluir este cliente!";
    });
    // Fatal, because the next check reads through the iterator and must not do so at the end of
    // the list.
    ASSERT_NE(falha, respostas.exibidas.cend());
    EXPECT_EQ(falha->titulo, QStringLiteral("Erro"));
    // Each table must still have exactly one row of the customer, so the failed deletion is undone
    // as a whole.
    for (const char* tabela : {"Pessoa", "P_Fisica", "Endereco", "Telefone", "Cliente"})
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(tabela)
                        + QStringLiteral(" WHERE cdPessoa = 101")),
                  1)
            << tabela;
    EXPECT_EQ(conta("SELECT COUNT(*) FROM LogEventos"), 0);
}

// One installation keeps a price list per customer: made with the customer,
// gone with it.
TEST_F(BdFrmCdClienteExclusao, ListaDePrecosDoClienteNasceEMorreComEle)
{
    // Three products with wholesale prices 9, 18 and 27, so that every row of a price list can be
    // told from the others.
    for (int p = 1; p <= 3; ++p)
        sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, vlPreco, vlAtacado) VALUES (%1, 'P%1', %2, %3)")
                .arg(p)
                .arg(p * 10)
                .arg(p * 9));
    // Set before the customer is saved, since the save is what makes the price list in this
    // installation.
    gFlagEmpresa = QStringLiteral("zendoravilles");
    RespostasMensagem respostas;
    auto j = abre();
    novoPreenchido(*j);
    clica(j->BtnMdSalvar);
    ASSERT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));
    // One row per product for the new customer, hence 3.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM itePreco WHERE cdPessoa = 51"), 3);
    // Product 2 carries 2 * 9 = 18, its own wholesale price from Produto.
    EXPECT_EQ(Moeda::deVariant(escalar("SELECT vlAtacado FROM itePreco WHERE cdProduto = 2")), Moeda::inteiro(18));

    // The new customer is still on screen after the save, so it is deleted without being looked
    // up.
    exclui(*j);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Cliente excluído com sucesso!"));
    // The whole table is counted: no list was there before, so nothing may be left.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM itePreco"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Pessoa WHERE Ser = 'C'"), 0);
}

}  // namespace
