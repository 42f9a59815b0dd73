// The phone window's saves: a new phone and its code, an alteration after
// an insert, the failures that roll back and leave the typing on screen,
// and two workstations adding phones at once.
#include "TelefonesBanco.h"

#include "core/ArquivosEstacao.h"
#include "fixtures/OutraEstacao.h"
#include "fixtures/PastaPrograma.h"
#include "registration/DAOCadastroTelefone.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString kEstacaoTelefones = QStringLiteral("DISABLED_EstacaoDeTelefones.Atende");

class BdFrmCdTelefoneGravacao : public BancoTelefones {
protected:
    // A second phone number may not repeat one stored: an insert or update
    // of such a number fails inside its transaction.
    void numerosUnicos()
    {
        executa(db(), QStringLiteral("CREATE UNIQUE INDEX UX_Telefone_Teste ON Telefone (nmTelefone)"));
    }
    void numerosLivres() { executa(db(), QStringLiteral("DROP INDEX UX_Telefone_Teste")); }
};

TEST_F(BdFrmCdTelefoneGravacao, PrimeiroTelefoneDaTabelaTemCodigo1ENumeroVazioNaoGravaNada)
{
    RespostasMensagem respostas;
    TFrmCdTelefone* j = telefones(QStringLiteral("101"), QStringLiteral("ANA PAULA"));
    dados(j);
    clica(j->BtnMdNovo);
    EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Novo});
    EXPECT_EQ(QApplication::focusWidget(), j->EdtTelefone);
    QTest::keyClicks(j->EdtRamal, QStringLiteral("12"));
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Você não preencheu os campos obrigatórios!"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Atenção"));
    EXPECT_EQ(QApplication::focusWidget(), j->EdtTelefone);
    EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Novo});
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Telefone"), 0);

    // the widths of the columns hold the typing
    QTest::keyClicks(j->EdtTelefone, QStringLiteral("(79) 3211-0000 ramal"));
    QTest::keyClicks(j->EdtRamal, QStringLiteral("345"));
    QTest::keyClicks(j->EdtTipo, QStringLiteral("FIXO DA LOJA DO CENTRO"));
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Informação"));
    EXPECT_EQ(gravados(101), QStringList{QStringLiteral("1 (79) 3211-0000 /1234/FIXO DA LOJA DO CENT")});
    EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Padrao});
    EXPECT_TRUE(j->EdtTelefone->isReadOnly());
    EXPECT_TRUE(j->BtnMdNovo->isEnabled());
    EXPECT_FALSE(j->BtnMdSalvar->isEnabled());
    // the list is read again when it is shown, not by the save
    EXPECT_EQ(j->ADOQryConsulta->rowCount(), 0);
    lista(j);
    EXPECT_EQ(numeros(j), QStringList{QStringLiteral("(79) 3211-0000 ")});
}

// The window alters the phone it shows: after an insert that is the new one,
// not the list's row that was current before it.
TEST_F(BdFrmCdTelefoneGravacao, AlterarDepoisDeIncluirMudaOTelefoneNovo)
{
    telefone(5, 101, "79 1111-1111", "1", "FIXO");
    telefone(6, 101, "79 2222-2222");
    RespostasMensagem respostas;
    TFrmCdTelefone* j = telefones(QStringLiteral("101"), QStringLiteral("ANA PAULA"));
    dados(j);
    ASSERT_EQ(j->EdtTelefone->text(), QStringLiteral("79 1111-1111"));
    novo(j, QStringLiteral("79 3333-3333"), QStringLiteral("7"), QStringLiteral("CELULAR"));
    ASSERT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));

    clica(j->BtnMdAlterar);
    EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Alterar});
    EXPECT_FALSE(j->EdtTelefone->isReadOnly());
    j->EdtTelefone->setText(QStringLiteral("79 4444-4444"));
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Alteração Ok!"));
    EXPECT_EQ(gravados(101), (QStringList{QStringLiteral("5 79 1111-1111/1/FIXO"), QStringLiteral("6 79 2222-2222//"),
                                          QStringLiteral("7 79 4444-4444/7/CELULAR")}));

    // Cancel shows the list's row again, and that is what Alter then changes
    clica(j->BtnMdAlterar);
    clica(j->BtnMdCancelar);
    EXPECT_EQ(j->EdtTelefone->text(), QStringLiteral("79 1111-1111"));
    clica(j->BtnMdAlterar);
    j->EdtRamal->setText(QStringLiteral("99"));
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Alteração Ok!"));
    EXPECT_EQ(gravados(101).first(), QStringLiteral("5 79 1111-1111/99/FIXO"));
}

TEST_F(BdFrmCdTelefoneGravacao, FalhaNaInclusaoDesfazAnotaNoLogEFicaComODigitado)
{
    PastaPrograma pasta;
    telefone(1, 102, "79 9999-0000");
    numerosUnicos();
    RespostasMensagem respostas;
    TFrmCdTelefone* j = telefones(QStringLiteral("101"), QStringLiteral("ANA PAULA"));
    dados(j);
    novo(j, QStringLiteral("79 9999-0000"), QStringLiteral("3"));
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Não foi possivel salvar os dados!"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Erro"));
    EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Novo});
    EXPECT_EQ(j->EdtTelefone->text(), QStringLiteral("79 9999-0000"));
    EXPECT_EQ(j->EdtRamal->text(), QStringLiteral("3"));
    EXPECT_FALSE(j->EdtTelefone->isReadOnly());
    EXPECT_TRUE(j->BtnMdSalvar->isEnabled());
    EXPECT_TRUE(gravados(101).isEmpty());

    QFile log(ArquivosEstacao::arquivoLog());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromLatin1(log.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 2);
    // the server's date of the moment, not the business date of the start-up
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("11/03/2026 | 10:30:15 | 7 | TFrmCdTelefone.BtnMdSalvarClick | ")))
        << linhas[0].toStdString();
    EXPECT_EQ(linhas[1], QString(84, u'-'));

    // nothing was left open: the typing, saved again, goes
    numerosLivres();
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));
    EXPECT_EQ(gravados(101), QStringList{QStringLiteral("2 79 9999-0000/3/")});
}

TEST_F(BdFrmCdTelefoneGravacao, FalhasNaAlteracaoENaExclusaoNaoMudamNada)
{
    telefone(1, 101, "79 1111-1111");
    telefone(2, 102, "79 2222-2222");
    numerosUnicos();
    RespostasMensagem respostas;
    TFrmCdTelefone* j = telefones(QStringLiteral("101"), QStringLiteral("ANA PAULA"));
    dados(j);
    clica(j->BtnMdAlterar);
    j->EdtTelefone->setText(QStringLiteral("79 2222-2222"));
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Não foi possivel alterar os dados!"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Erro"));
    EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Alterar});
    EXPECT_EQ(j->EdtTelefone->text(), QStringLiteral("79 2222-2222"));
    EXPECT_EQ(gravados(101), QStringList{QStringLiteral("1 79 1111-1111//")});
    j->EdtTelefone->setText(QStringLiteral("79 1111-0000"));
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Alteração Ok!"));
    EXPECT_EQ(gravados(101), QStringList{QStringLiteral("1 79 1111-0000//")});

    executa(db(), QStringLiteral("ALTER TABLE Telefone RENAME TO TelefoneFora"));
    const qsizetype antes = respostas.exibidas.size();
    clica(j->BtnMdExcluir);
    // the question, the refusal, then the list that cannot be read again says so
    ASSERT_GE(respostas.exibidas.size(), antes + 2);
    EXPECT_EQ(respostas.exibidas[antes + 1].texto, QStringLiteral("Você não pode excluir este telefone!"));
    EXPECT_EQ(respostas.exibidas[antes + 1].titulo, QStringLiteral("Informação"));
    executa(db(), QStringLiteral("ALTER TABLE TelefoneFora RENAME TO Telefone"));
    EXPECT_EQ(gravados(101), QStringList{QStringLiteral("1 79 1111-0000//")});
    // the connection took no harm: the next deletion goes
    lista(j);
    dados(j);
    clica(j->BtnMdExcluir);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Telefone excluído com sucesso!"));
    EXPECT_TRUE(gravados(101).isEmpty());
}

// The other workstation: its own phone window adding a phone for the person
// of each line, answering the phone's code.
TEST(DISABLED_EstacaoDeTelefones, Atende)
{
    OutraEstacao::atende([](const QString& pessoa) -> QString {
        RespostasMensagem respostas;
        TFrmCdTelefone::FormQueChamamouC(pessoa);
        TFrmCdTelefone::FormQueChamamouN(QStringLiteral("OUTRA"));
        TFrmCdTelefone j;
        j.show();
        j.FormActivate();
        j.PgCtrolMdCadastro->setCurrentWidget(j.TBSheetMdCadastroDados);
        j.BtnMdNovo->click();
        j.EdtTelefone->setText(QStringLiteral("79 9999-") + pessoa);
        j.BtnMdSalvar->click();
        if (respostas.ultimoTexto() != u"Inclusão Ok!") throw Erro(respostas.ultimoTexto());
        Consulta q(DModulo->Conexao);
        q.sql(QStringLiteral("SELECT CdTelefone FROM Telefone WHERE cdPessoa = :C"))
            .bind(QStringLiteral(":C"), pessoa.toInt());
        return q.execEscalar().toString();
    });
}

// A workstation holding the phone codes in its save makes the other's
// window wait; the other then takes the next code, and neither is refused.
TEST_F(BdFrmCdTelefoneGravacao, DuasEstacoesIncluindoTelefonesAoMesmoTempo)
{
    OutraEstacao outra(kEstacaoTelefones, descricao());
    ASSERT_TRUE(outra.pronta());
    {
        Transacao t(db());
        EXPECT_EQ(TDAOCadastroTelefone::insere(101, {QStringLiteral("79 3211-0001"), {}, {}}), 1);
        outra.pede(QStringLiteral("102"));
        EXPECT_FALSE(outra.resposta(700)) << "a outra estação não esperou";
        t.commit();
    }
    const std::optional<QString> dela = outra.resposta();
    ASSERT_TRUE(dela);
    EXPECT_EQ(*dela, QStringLiteral("OK 2"));
    EXPECT_EQ(gravados(101), QStringList{QStringLiteral("1 79 3211-0001//")});
    EXPECT_EQ(gravados(102), QStringList{QStringLiteral("2 79 9999-102//")});
}

}  // namespace
