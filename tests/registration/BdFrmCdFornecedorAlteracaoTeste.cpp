// Altering and deleting a supplier: the rows rewritten, the SPED change log
// and the SPED protection, the duplicate refusal, the maker guard, a failed
// alteration that keeps the typing, and the guards and rows of a deletion.
#include "FornecedoresBanco.h"

#include "core/DocumentosBR.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Fixture for altering and deleting suppliers. A typical test seeds a supplier, opens the window,
// brings the supplier up, edits the controls and clicks save or delete; it then checks the
// messages shown, the window's Status and the rows in the database. The helpers here read back the
// change log and the stored CNPJ, and put a supplier into the month's SPED.
class BdFrmCdFornecedorAlteracao : public BancoFornecedores {
protected:
    // Gives each logged change as field=previous content@date, ordered by field number, for
    // instance 10=RUA DAS FLORES@2026-03-10. An empty list means that nothing was logged for that
    // person.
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
    // An electronic invoice (model 55) of this month with that person.
    void notaDoMes(int cdPessoa)
    {
        // The invoice below has cdTipo 1, so the type row it refers to is inserted first.
        sql("INSERT INTO TpLancto (cdTipo, dsCusto, dsStatus) VALUES (1, 'VENDAS', 'C')");
        // Both dates take kServidor, which places the invoice in the month that the SPED
        // protection looks at.
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, cdTipo, dsModelo, dtEmissao, "
                                "Dt_Efefiva_E_S) VALUES ('000123', :p, 'E', 1, '55', :e, :e2)"))
            .bind(QStringLiteral(":p"), cdPessoa)
            .bind(QStringLiteral(":e"), kServidor)
            .bind(QStringLiteral(":e2"), kServidor)
            .exec();
    }
    // Reads the stored number, not the one in the edit, so a test can tell a typed CNPJ from a
    // saved one.
    QString cgc(int cdPessoa)
    {
        return escalar(QStringLiteral("SELECT CGC FROM P_Juridica WHERE cdPessoa = %1").arg(cdPessoa)).toString();
    }
};

TEST_F(BdFrmCdFornecedorAlteracao, JuridicaParaFisicaEDiasEmBrancoComoAAlteracaoGrava)
{
    fornecedor({.codigo = 30, .nome = "ATACADO NORTE", .documento = cnpj(9)});
    telefone(1, 30, "79 3211-1111");
    RespostasMensagem respostas;
    auto j = abre();
    altera(*j, 30);
    // The registration date is closed to editing during an alteration; the check on dtCadastro
    // further down confirms that it also survives the save.
    EXPECT_FALSE(j->DtCadastro->isEnabled());
    // Index 0 is the natural person, which is why the CPF edit is filled next and the saved row is
    // expected in P_Fisica.
    j->RgPessoaD->setItemIndex(0);
    j->MskCpf->setText(cpf(4));
    j->EdtIR->clear();
    j->EdtTR->clear();
    j->CkbFabricante->setChecked(true);
    clica(j->BtnMdSalvar);
    ASSERT_EQ(respostas.ultimoTexto(), QStringLiteral("Alteração Ok!"));
    // Changing the kind moves the supplier between tables: the P_Juridica row goes and a P_Fisica
    // row takes its place, so a person never ends up with both here.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM P_Fisica WHERE cdPessoa = 30"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM P_Juridica WHERE cdPessoa = 30"), 0);
    EXPECT_EQ(escalar("SELECT dsCpf FROM P_Fisica WHERE cdPessoa = 30").toString(), cpf(4));
    Consulta p(db());
    p.sql(QStringLiteral("SELECT * FROM Pessoa WHERE cdPessoa = 30")).exec();
    ASSERT_TRUE(p.next());
    EXPECT_EQ(p.texto(QStringLiteral("Existir")), QStringLiteral("F"));
    // the writer's stamp and the registration date are the creation's
    EXPECT_EQ(p.texto(QStringLiteral("dsUsuario")), QStringLiteral("1 ADM"));
    EXPECT_EQ(p.data(QStringLiteral("dtAlteracao")), QDate(2020, 1, 3));
    EXPECT_EQ(p.data(QStringLiteral("dtCadastro")), QDate(2020, 1, 2));
    Consulta f(db());
    f.sql(QStringLiteral("SELECT * FROM Fornecedor WHERE cdPessoa = 30")).exec();
    ASSERT_TRUE(f.next());
    // Both day boxes were blank at the save, yet the row holds 15 and 30 rather than null or zero.
    EXPECT_EQ(f.inteiro(QStringLiteral("nrIR")), 15);
    EXPECT_EQ(f.inteiro(QStringLiteral("nrTR")), 30);
    // The maker tick box is stored as S in dsFlag.
    EXPECT_EQ(f.texto(QStringLiteral("dsFlag")), QStringLiteral("S"));
    EXPECT_EQ(f.inteiro(QStringLiteral("TipoFreteFornecedor")), 1);
    EXPECT_EQ(f.texto(QStringLiteral("dsFormaPagamento")), QStringLiteral("BOLETO 28 DIAS"));
    // The phone seeded before the alteration is neither lost nor doubled when the supplier's rows
    // are rewritten.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Telefone WHERE cdPessoa = 30"), 1);
    EXPECT_EQ(escalar("SELECT dsEvento FROM LogEventos").toString(), QStringLiteral("Alteração de fornecedor"));
    EXPECT_EQ(escalar("SELECT dsLancamento FROM LogEventos").toString(), QStringLiteral("30"));
    EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Padrao});
    // the CNPJ edit keeps its number while hidden, and a CPF filled where
    // there was none is no change: nothing logged
    EXPECT_EQ(sped(30), QStringList());
}

TEST_F(BdFrmCdFornecedorAlteracao, RuaAlteradaGravaSeuLogSped)
{
    fornecedor({.codigo = 30, .nome = "ATACADO NORTE", .documento = cnpj(9)});
    RespostasMensagem respostas;
    auto j = abre();
    altera(*j, 30);
    // The SPED log object exists while an alteration is open and is gone after a successful save,
    // as the last check shows, so a pointer to it must not be kept across the save.
    ASSERT_NE(j->logSped(), nullptr);
    j->EdtEndereco->setText(QStringLiteral("RUA NOVA"));
    clica(j->BtnMdSalvar);
    ASSERT_EQ(respostas.ultimoTexto(), QStringLiteral("Alteração Ok!"));
    // The log keeps the content before the edit, the old street, under field number 10, while
    // Endereco receives the new one.
    EXPECT_EQ(sped(30), QStringList{QStringLiteral("10=RUA DAS FLORES@2026-03-10")});
    EXPECT_EQ(escalar("SELECT nmLogradouro FROM Endereco WHERE cdPessoa = 30").toString(), QStringLiteral("RUA NOVA"));
    EXPECT_EQ(j->logSped(), nullptr);
}

TEST_F(BdFrmCdFornecedorAlteracao, FabricanteDeProdutoNaoDeixaDeSerFabricante)
{
    fornecedor({.codigo = 31, .nome = "FABRICA DE MASSAS", .fabricante = true, .documento = cnpj(7)});
    // The product names person 31 in cdPessoa_1, and this link is what stops the supplier from
    // losing its maker mark.
    sql("INSERT INTO Produto (cdProduto, nmProduto, cdPessoa_1) VALUES (1, 'MASSA', 31)");
    RespostasMensagem respostas;
    auto j = abre();
    altera(*j, 31);
    ASSERT_TRUE(j->CkbFabricante->isChecked());
    j->CkbFabricante->setChecked(false);
    // The name is changed along with the tick so that the test can show both halves: the refused
    // save writes nothing, and the typed name is still there for the second save.
    j->EdtNome->setText(QStringLiteral("OUTRO NOME"));
    clica(j->BtnMdSalvar);
    EXPECT_TRUE(respostas.ultimoTexto().startsWith(
        QStringLiteral("Existe de algum produto (s) em que este fabricante está presente! Com isto você não pode")));
    // The window ticks the box again by itself and stays in alteration, so the next click saves
    // without any further input.
    EXPECT_TRUE(j->CkbFabricante->isChecked());
    EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Alterar});
    EXPECT_EQ(escalar("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = 31").toString(),
              QStringLiteral("FABRICA DE MASSAS"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM LogEventos"), 0);
    // ticked, it saves
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Alteração Ok!"));
    EXPECT_EQ(escalar("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = 31").toString(), QStringLiteral("OUTRO NOME"));
}

TEST_F(BdFrmCdFornecedorAlteracao, ParticipanteDoSpedDoMesNaoMudaDeEstadoEMantemOCnpjSeQuiser)
{
    fornecedor({.codigo = 32, .nome = "LATICINIOS SUL", .documento = cnpj(6)});
    // This invoice makes supplier 32 a participant of the month's SPED; the warnings below rest on
    // it.
    notaDoMes(32);
    RespostasMensagem respostas;
    auto j = abre();
    altera(*j, 32);
    escolhe(j->CbxEstado, QStringLiteral("SP"));
    escolhe(j->CbxCidade, QStringLiteral("São Paulo"));
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Atenção"));
    EXPECT_EQ(respostas.exibidas.last().icone, Mensagem::Icone::Aviso);
    EXPECT_EQ(respostas.ultimoTexto(),
              QStringLiteral("Não é correto alteração do campo Estado porque o mesmo já está na EFD (SPED) deste mês.\n"
                             "Esta alteração vai gerar um erro no EFD (SPED).Dica: Fazer um novo cadastro para este "
                             "CNPJ, ou aguarde a virada do mês."));
    // For the state the warning is final: no question follows it and the row keeps SE. The CNPJ
    // case below differs, because there the user may choose.
    EXPECT_EQ(escalar("SELECT dsUf FROM Endereco WHERE cdPessoa = 32").toString(), QStringLiteral("SE"));
    EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Alterar});

    // the state back, a new CNPJ: warned, and Yes keeps the old one
    escolhe(j->CbxEstado, QStringLiteral("SE"));
    escolhe(j->CbxCidade, QStringLiteral("Aracaju"));
    j->MskCgc->setText(cnpj(8));
    j->EdtNome->setText(QStringLiteral("LATICINIOS SUL LTDA"));
    // The messages of the whole test pile up in exibidas, so the count so far serves as the base
    // for indexing the ones this save adds.
    const int antes = int(respostas.exibidas.size());
    // Answers are used in the order the dialogs appear: Ok closes the warning, then Yes answers
    // the question. The success message that follows has no queued answer.
    respostas.respostas.enqueue(QMessageBox::Ok);
    respostas.respostas.enqueue(QMessageBox::Yes);
    clica(j->BtnMdSalvar);
    // The three new messages are the warning, the confirmation and the success notice.
    ASSERT_EQ(respostas.exibidas.size(), antes + 3);
    EXPECT_EQ(respostas.exibidas[antes].titulo, QStringLiteral("Atenção"));
    EXPECT_TRUE(respostas.exibidas[antes].texto.startsWith(
        QStringLiteral("Não é correto alteração do campo CNPJ porque o mesmo já está na EFD (SPED) deste mês.\n")));
    EXPECT_EQ(respostas.exibidas[antes + 1].titulo, QStringLiteral("Confirmação"));
    EXPECT_EQ(respostas.exibidas[antes + 1].texto,
              QStringLiteral("Clique em Sim para salvar as alterações exceto CNPJ, e Não para alterar inclusive o CNPJ"));
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Alteração Ok!"));
    // Yes leaves out the CNPJ alone: the old number stays, while the name typed in the same save
    // is stored.
    EXPECT_EQ(cgc(32), cnpj(6));
    EXPECT_EQ(escalar("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = 32").toString(),
              QStringLiteral("LATICINIOS SUL LTDA"));

    // No takes the new CNPJ
    altera(*j, 32);
    j->MskCgc->setText(cnpj(8));
    respostas.respostas.enqueue(QMessageBox::Ok);
    respostas.respostas.enqueue(QMessageBox::No);
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Alteração Ok!"));
    EXPECT_EQ(cgc(32), cnpj(8));

    // unchanged CNPJ and state ask nothing
    altera(*j, 32);
    // By now cnpj(8) is the stored number, so saving it again is no change, and the success notice
    // is the one message added. The invoice of the month by itself triggers nothing.
    const int semPergunta = int(respostas.exibidas.size());
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.exibidas.size(), semPergunta + 1);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Alteração Ok!"));
}

TEST_F(BdFrmCdFornecedorAlteracao, CnpjDeOutroFornecedorRecusadoNaAlteracaoSalvoNasQuatroInstalacoes)
{
    fornecedor({.codigo = 30, .nome = "ATACADO NORTE", .documento = cnpj(9)});
    fornecedor({.codigo = 33, .nome = "ATACADO LESTE", .documento = cnpj(8)});
    // Each pass gives supplier 33 the CNPJ of supplier 30 under another value of gFlagEmpresa. The
    // four names let the duplicate through; the first entry gets the refusal.
    for (const char* empresa : {"", "VOSKEM", "zumpel", "QUIRMELO", "DOVRASKI"}) {
        SCOPED_TRACE(empresa);
        gFlagEmpresa = QString::fromLatin1(empresa);
        const bool salva = *empresa != 0;
        // A pass that saved leaves 33 with cnpj(9). Without this reset the next pass would start
        // from the duplicate, and typing cnpj(9) would change nothing.
        sql("UPDATE P_Juridica SET CGC = '" + cnpj(8) + "' WHERE cdPessoa = 33");
        RespostasMensagem respostas;
        auto j = abre();
        altera(*j, 33);
        j->MskCgc->setText(cnpj(9));
        clica(j->BtnMdSalvar);
        // the question first, answered Yes
        ASSERT_GE(respostas.exibidas.size(), 2);
        EXPECT_EQ(respostas.exibidas[0].titulo, QStringLiteral("Confirmação"));
        if (salva) {
            EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Alteração Ok!"));
            EXPECT_EQ(cgc(33), cnpj(9));
        } else {
            EXPECT_EQ(respostas.ultimoTexto(),
                      QStringLiteral("Este CNPJ já está cadastrado com o FORNECEDOR --> 30 - ATACADO NORTE"));
            EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Informação"));
            EXPECT_EQ(cgc(33), cnpj(8));
            // After the refusal the window is still in alteration, so the number can be corrected
            // and saved again.
            EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Alterar});
        }
    }
}

// What another workstation saved after the window loaded its list counts:
// a CNPJ given to a supplier there is refused here.
TEST_F(BdFrmCdFornecedorAlteracao, CnpjGravadoPorOutraEstacaoERecusado)
{
    fornecedor({.codigo = 33, .nome = "ATACADO LESTE", .documento = cnpj(8)});
    RespostasMensagem respostas;
    auto j = abre();
    altera(*j, 33);
    // The rows go in through a second connection after the supplier was opened for altering, so
    // the refusal can come only from a lookup made later, not from the list loaded with the
    // window.
    QSqlDatabase outra = outraConexao(QStringLiteral("estacao2"));
    executa(outra, QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) "
                                  "VALUES (50, 'NOVO DA OUTRA', 'F', 'J', 'S')"));
    // Person 50 receives no Fornecedor row, just Pessoa with Ser 'F' and P_Juridica, and the
    // duplicate check still reports it as a supplier.
    executa(outra, QStringLiteral("INSERT INTO P_Juridica (cdPessoa, CGC) VALUES (50, '") + cnpj(2)
                       + QStringLiteral("')"));
    j->MskCgc->setText(cnpj(2));
    // The confirmation comes before the duplicate check, so it has to be answered Yes for the save
    // to reach the refusal.
    respostas.respostas.enqueue(QMessageBox::Yes);
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(),
              QStringLiteral("Este CNPJ já está cadastrado com o FORNECEDOR --> 50 - NOVO DA OUTRA"));
    EXPECT_EQ(cgc(33), cnpj(8));
}

TEST_F(BdFrmCdFornecedorAlteracao, FalhaNaAlteracaoDesfazTudoEFicaComODigitado)
{
    fornecedor({.codigo = 30, .nome = "ATACADO NORTE", .documento = cnpj(9)});
    RespostasMensagem respostas;
    auto j = abre();
    altera(*j, 30);
    // The change of kind makes the save delete the P_Juridica row, which gives the rollback
    // something to restore.
    j->RgPessoaD->setItemIndex(0);
    j->EdtNome->setText(QStringLiteral("NOME NOVO"));
    // With Fornecedor renamed, the save fails after other statements of the same alteration have
    // already run.
    executa(db(), QStringLiteral("ALTER TABLE Fornecedor RENAME TO FornecedorFora"));
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Não foi possivel alterar os dados!"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Erro"));
    // The table gets its name back here so that the second save at the end can succeed.
    executa(db(), QStringLiteral("ALTER TABLE FornecedorFora RENAME TO Fornecedor"));
    EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Alterar});
    EXPECT_EQ(j->EdtNome->text(), QStringLiteral("NOME NOVO"));
    // the kind rows deleted first came back with the rollback
    EXPECT_EQ(cgc(30), cnpj(9));
    // No P_Fisica row is left behind, so the half of the kind change that inserts was undone too.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM P_Fisica"), 0);
    EXPECT_EQ(escalar("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = 30").toString(), QStringLiteral("ATACADO NORTE"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM LogEventos"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM PESSOA_ALT_SPED"), 0);
    // Nothing is typed again: the second click saves what the window kept from the failed attempt.
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Alteração Ok!"));
    EXPECT_EQ(escalar("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = 30").toString(), QStringLiteral("NOME NOVO"));
}

TEST_F(BdFrmCdFornecedorAlteracao, ExclusaoRecusadaComLancamentos)
{
    fornecedor({.codigo = 30, .nome = "ATACADO NORTE", .documento = cnpj(9)});
    // One entry in Lancto for the supplier is enough to block its deletion.
    sql("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus) VALUES ('000777', 30, 'E')");
    RespostasMensagem respostas;
    auto j = abre();
    vaiPara(*j, 30);
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
    clica(j->BtnMdExcluir);
    // The confirmation is shown first and the entries are checked after it, so a refused deletion
    // gives exactly two messages.
    ASSERT_EQ(respostas.exibidas.size(), 2);
    EXPECT_EQ(respostas.exibidas[0].texto, QStringLiteral("Confirma a exclusão deste Fornecedor?"));
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Este fornecedor possui lancamentos. você não poderá excluí-lo?"));
    // The refusal ends in a question mark, but it offers Ok and nothing else, so there is nothing
    // to decide.
    EXPECT_EQ(respostas.exibidas.last().botoes, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Fornecedor"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM LogEventos"), 0);
}

TEST_F(BdFrmCdFornecedorAlteracao, ExclusaoApagaOuDesativaComSincronizacao)
{
    // The supplier is kept and marked inactive only when synchronisation is on and a server
    // address is set as well. If either is absent, its rows are really deleted.
    const struct {
        bool sincroniza;
        const char* servidor;
        bool apaga;
    } casos[] = {{false, "10.0.0.9", true}, {true, "", true}, {true, "10.0.0.9", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.sincroniza << c.servidor);
        // Clears what the previous pass left. Each entry is appended to DELETE FROM, so it may
        // carry its own WHERE; person 41, who is not created in this test, is spared. Pessoa comes
        // after the tables that hold its code.
        for (const char* t : {"Telefone", "Endereco", "P_Juridica WHERE cdPessoa <> 41", "Fornecedor",
                              "Pessoa WHERE cdPessoa <> 41", "LogEventos"})
            sql(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
        fornecedor({.codigo = 30, .nome = "ATACADO NORTE", .documento = cnpj(9)});
        fornecedor({.codigo = 31, .nome = "BEBIDAS OESTE", .documento = cnpj(7)});
        telefone(1, 30, "79 3211-1111");
        gSyncProdutoNuvem = c.sincroniza;
        gDsIPMaquinaVirtual = QString::fromLatin1(c.servidor);
        RespostasMensagem respostas;
        auto j = abre();
        vaiPara(*j, 30);
        j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
        clica(j->BtnMdExcluir);
        EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Fornecedor excluído com sucesso!"));
        // Expected number of rows for supplier 30 in each of the five tables: none after a
        // deletion, one after a deactivation, which leaves even the phone in place.
        const int resta = c.apaga ? 0 : 1;
        for (const char* t : {"Pessoa", "P_Juridica", "Endereco", "Telefone", "Fornecedor"})
            EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE cdPessoa = 30").arg(QString::fromLatin1(t))),
                      resta)
                << t;
        if (!c.apaga) {
            EXPECT_EQ(escalar("SELECT dsAtivo FROM Pessoa WHERE cdPessoa = 30").toString(), QStringLiteral("N"));
        }
        // The code follows the event text with no space between, and a deactivation is logged with
        // the same words as a deletion.
        EXPECT_EQ(escalar("SELECT dsEvento FROM LogEventos").toString(), QStringLiteral("Exclusão de fornecedor30"));
        EXPECT_EQ(escalar("SELECT dsLancamento FROM LogEventos").toString(), QStringLiteral("30"));
        // the list moved on and shows the next supplier
        EXPECT_EQ(j->EdtCodigo->text(), QStringLiteral("31"));
    }
}

TEST_F(BdFrmCdFornecedorAlteracao, FalhaNaExclusaoNaoApagaNada)
{
    fornecedor({.codigo = 30, .nome = "ATACADO NORTE", .documento = cnpj(9)});
    RespostasMensagem respostas;
    auto j = abre();
    vaiPara(*j, 30);
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
    // With Telefone renamed, the deletion hits an error partway, which puts its rollback to the
    // test.
    executa(db(), QStringLiteral("ALTER TABLE Telefone RENAME TO TelefoneFora"));
    clica(j->BtnMdExcluir);
    executa(db(), QStringLiteral("ALTER TABLE TelefoneFora RENAME TO Telefone"));
    // the refusal, then the phones the next row cannot read either
    const auto recusa = std::find_if(respostas.exibidas.cbegin(), respostas.exibidas.cend(), [](const auto& m) {
        return m.texto == u"Você não pode excluir este fornecedor!" && m.titulo == u"Erro";
    });
    EXPECT_NE(recusa, respostas.exibidas.cend());
    // The company row and the address are both still there, and no deletion was logged, so the
    // failed attempt left no partial result in these tables.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM P_Juridica WHERE cdPessoa = 30"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Endereco WHERE cdPessoa = 30"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM LogEventos"), 0);
}

}  // namespace
