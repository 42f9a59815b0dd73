// The window of prices per pizza size on a real database: the product
// check, the slots, saves of new prices beside the old, an alteration that
// replaces only the sizes it showed, deletion, the audit rows, failures that
// undo everything and keep what was typed, and activation.
#include "CadastrosPedidoBanco.h"
#include "core/ArquivosEstacao.h"
#include "fixtures/PastaPrograma.h"
#include "orders/CdPrecoPorTamanho.h"
#include "platform/CodePage1252.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// The helpers fall into two groups: novoPreco and slot drive the window, while precos and eventos
// read the database back. A test can therefore compare what was stored with what the window still
// shows, which matters in the failure cases, where the two differ.
class BdCdPrecoTamanho : public CadastrosPedidoBanco {
protected:
    void SetUp() override
    {
        CadastrosPedidoBanco::SetUp();
        // A skip or fatal failure inside the base SetUp returns from that function alone, so it
        // has to be checked again here before rows are inserted.
        if (IsSkipped() || HasFatalFailure()) return;
        // Size t gets t + 2 slices, so size 2 has 4 and size 5 has 7, the numbers that end the
        // slot strings expected below. Size 9 is left out so that tests can use it as unknown.
        for (int t = 1; t <= 6; ++t) tamanho(t, QStringLiteral("TAM %1").arg(t), t + 2);
        produto(10, QStringLiteral("CALABRESA"));
        produto(11, QStringLiteral("MUSSARELA"), 0, QStringLiteral("03"));
        // Products 12 and 13 exist in the table, yet the window must refuse them like a code that
        // is absent. 11 is the accepted counterpart with a code of its own, "03".
        produto(12, QStringLiteral("INATIVA"), 0, QStringLiteral("00"), QStringLiteral("N"));
        produto(13, QStringLiteral("REFRIGERANTE"), 0, QStringLiteral("01"));
    }
    // product|size|price, the price with two decimals whatever the engine
    QStringList precos()
    {
        Consulta q(db());
        q.sql(QStringLiteral("SELECT cdProduto, cdTamanhoPizza, vlTamanhoPreco FROM IteTamanhoPizza "
                             "ORDER BY cdProduto, cdTamanhoPizza"))
            .exec();
        QStringList r;
        while (q.next())
            r << QStringLiteral("%1|%2|%3")
                     .arg(q.inteiro(QStringLiteral("cdProduto")))
                     .arg(q.inteiro(QStringLiteral("cdTamanhoPizza")))
                     .arg(q.moeda(QStringLiteral("vlTamanhoPreco")).formata(2, false));
        return r;
    }
    QStringList eventos()
    {
        // Date and time are left out, so a row reads event, product code, option and user, as in
        // "Alteração de preço de tamanho pizza|10|7|7". The order by id keeps the rows in the
        // order they were written.
        return linhas(QStringLiteral("SELECT dsEvento, dsLancamento, cdOpcao, cdUsuario FROM LogEventos "
                                     "ORDER BY idLogEventos"));
    }
    // On the data tab, New and the product code typed and left.
    static void novoPreco(TFrmcdPrecoTamanhoPizza& j, const char* codigo)
    {
        j.PgCtrolMdCadastro->setCurrentWidget(j.TBSheetMdCadastroDados);
        clica(j.BtnMdNovo);
        // Typing does not move the focus, so the exit handler, which looks the product up, is
        // called by hand afterwards. An empty code types nothing but still goes through that
        // handler.
        QTest::keyClicks(j.EdtCodigoPizza, QString::fromLatin1(codigo));
        j.EdtCodigoPizzaExit();
    }
    static void slot(TFrmcdPrecoTamanhoPizza& j, int n, const char* tamanho, const char* preco)
    {
        // The text is replaced, not appended, so a slot can be filled a second time with another
        // size. The size handler brings the description and slices; the price handler rewrites the
        // price with two decimals, "55" becoming "55,00".
        j.Edtcodigo[n]->setText(QString::fromLatin1(tamanho));
        j.EdtcodigoExit(n);
        j.EdtPreco[n]->setText(QString::fromLatin1(preco));
        j.EdtPrecoExit(n);
    }
    static QStringList slots(const TFrmcdPrecoTamanhoPizza& j)
    {
        QStringList r;
        // The order is size, description, price, slices. An unused slot gives "||0,00|", and a
        // size that was refused keeps its code but has no description or slices.
        for (int n = 0; n < TFrmcdPrecoTamanhoPizza::Slots; ++n)
            r << j.Edtcodigo[n]->text() + u'|' + j.EdtTamanho[n]->text() + u'|' + j.EdtPreco[n]->text() + u'|'
                     + j.EdtFatia[n]->text();
        return r;
    }
    // With the table renamed, the audit insert fails while the price table stays usable, which
    // forces a rollback late in the transaction. comAuditoria must run before eventos() reads the
    // table again.
    void semAuditoria() { executa(db(), QStringLiteral("ALTER TABLE LogEventos RENAME TO LogEventosFora")); }
    void comAuditoria() { executa(db(), QStringLiteral("ALTER TABLE LogEventosFora RENAME TO LogEventos")); }
};

TEST_F(BdCdPrecoTamanho, ProdutoQueNaoEPizzaNaoEEncontrado)
{
    // In turn: a code that does not exist, the inactive product, the product with code "01", and
    // fifteen digits, which exceed a 32-bit integer and must end in the same message. Window and
    // message recorder are new in each round, so the count of one starts from zero.
    const char* const codigos[] = {"99", "12", "13", "123456789012345"};
    for (const char* codigo : codigos) {
        RespostasMensagem respostas;
        auto j = abreCadastro<TFrmcdPrecoTamanhoPizza>();
        novoPreco(*j, codigo);
        ASSERT_EQ(respostas.exibidas.size(), 1) << codigo;
        EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Produto não encontrado!"));
        EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Atenção"));
        EXPECT_TRUE(j->EdtCodigoPizza->text().isEmpty()) << codigo;
        EXPECT_TRUE(j->EdtDescricaoPizza->text().isEmpty()) << codigo;
    }
    RespostasMensagem respostas;
    auto j = abreCadastro<TFrmcdPrecoTamanhoPizza>();
    novoPreco(*j, "11");
    EXPECT_EQ(j->EdtDescricaoPizza->text(), QStringLiteral("MUSSARELA"));
    EXPECT_TRUE(respostas.exibidas.isEmpty());
}

TEST_F(BdCdPrecoTamanho, SalvarSemProdutoNaoGravaNada)
{
    RespostasMensagem respostas;
    auto j = abreCadastro<TFrmcdPrecoTamanhoPizza>();
    novoPreco(*j, "");
    slot(*j, 0, "1", "40");
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Produto não encontrado!"));
    // focusWidget() answers for this window's own children, so the check holds even if the window
    // is not the active one.
    EXPECT_EQ(j->focusWidget(), j->EdtCodigoPizza);
    EXPECT_EQ(j->Status, TipoStatus{Tstatus::Novo});
    EXPECT_TRUE(precos().isEmpty());
    EXPECT_TRUE(eventos().isEmpty());
}

TEST_F(BdCdPrecoTamanho, TamanhoDesconhecidoEPrecosNaSaida)
{
    RespostasMensagem respostas;
    auto j = abreCadastro<TFrmcdPrecoTamanhoPizza>();
    novoPreco(*j, "10");
    // The unknown size is reported but its code stays in the slot. The price -5 turns into 0,00
    // without a message, which is why the count is still one.
    slot(*j, 0, "9", "-5");
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Tamanho não encontrado"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Aviso"));
    EXPECT_EQ(slots(*j)[0], QStringLiteral("9||0,00|"));
    // 12,347 is rounded to 12,35.
    slot(*j, 1, "2", "12,347");
    EXPECT_EQ(slots(*j)[1], QStringLiteral("2|TAM 2|12,35|4"));
    j->EdtPreco[2]->setText(QStringLiteral("abc"));
    j->EdtPrecoExit(2);
    EXPECT_EQ(j->EdtPreco[2]->text(), QStringLiteral("0,00"));
    // an empty size code empties its slot, silently
    j->Edtcodigo[1]->clear();
    j->EdtcodigoExit(1);
    // Clearing the size takes the description and slices away but leaves the price. Such a
    // leftover price does no harm on saving, because a slot without a size is skipped.
    EXPECT_EQ(slots(*j)[1], QStringLiteral("||12,35|"));
    EXPECT_EQ(respostas.exibidas.size(), 1);
}

TEST_F(BdCdPrecoTamanho, IncluiOsSlotsComTamanhoEPrecoEDepoisAoLado)
{
    RespostasMensagem respostas;
    auto j = abreCadastro<TFrmcdPrecoTamanhoPizza>();
    novoPreco(*j, "10");
    // Only the first slot has both a size and a price above zero. The second has a zero price and
    // the third no size, so three filled slots give one price row and one audit row.
    slot(*j, 0, "1", "40,00");
    slot(*j, 1, "2", "0,00");
    slot(*j, 2, "", "30,00");
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));
    EXPECT_EQ(precos(), (QStringList{"10|1|40,00"}));
    EXPECT_EQ(eventos(), (QStringList{"Inclusão de preço da pizza por tamanho|10|7|7"}));
    EXPECT_EQ(j->Status, TipoStatus{Tstatus::Padrao});
    EXPECT_EQ(coluna(*j, "nmProduto"), (QStringList{"CALABRESA"}));

    // a new price for the same product goes beside the first
    novoPreco(*j, "10");
    slot(*j, 0, "3", "55");
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));
    // Including adds to what the product already has, so size 1 keeps its 40,00. Replacing shown
    // prices is left to an alteration.
    EXPECT_EQ(precos(), (QStringList{"10|1|40,00", "10|3|55,00"}));
}

TEST_F(BdCdPrecoTamanho, TamanhoRepetidoAvisaEFalhaInteiroComLinhaNoLog)
{
    PastaPrograma pasta;
    RespostasMensagem respostas;
    auto j = abreCadastro<TFrmcdPrecoTamanhoPizza>();
    novoPreco(*j, "10");
    slot(*j, 0, "1", "40");
    slot(*j, 1, "1", "45");
    // The repeated size is warned about on leaving the field, but the slot keeps the code, without
    // description or slices, and the save is not blocked beforehand. It then fails as a whole: not
    // even the valid 40,00 of the first slot is stored.
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Esse tamanho já está vinculado a essa pizza"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Atenção"));
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Cancelada!"));
    EXPECT_TRUE(precos().isEmpty());
    EXPECT_TRUE(eventos().isEmpty());
    EXPECT_EQ(j->Status, TipoStatus{Tstatus::Novo});
    EXPECT_EQ(slots(*j)[0], QStringLiteral("1|TAM 1|40,00|3"));
    EXPECT_EQ(slots(*j)[1], QStringLiteral("1||45,00|"));
    EXPECT_EQ(j->EdtCodigoPizza->text(), QStringLiteral("10"));

    QFile log(ArquivosEstacao::arquivoLog());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The log is written in code page 1252, so it is decoded before the search. The entry names
    // the window class and the handler where the save failed.
    const QString texto = CodePage1252::decodifica(log.readAll());
    EXPECT_TRUE(texto.contains(QStringLiteral(" | TFrmcdPrecoTamanhoPizza.BtnMdSalvarClick | "))) << texto.toStdString();

    // one of the two sizes changed, the save goes through
    slot(*j, 1, "2", "45");
    // The window stayed in Novo with its slots filled, so Save works again without another click
    // on New.
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));
    EXPECT_EQ(precos(), (QStringList{"10|1|40,00", "10|2|45,00"}));
}

TEST_F(BdCdPrecoTamanho, AlteracaoComTudoZeroRemoveOProdutoDaLista)
{
    // The arguments are size, product, price, while precos() puts the product first: preco(2, 10,
    // "50") would read "10|2|50,00".
    preco(1, 10, "40");
    preco(2, 10, "50");
    preco(1, 11, "30");
    RespostasMensagem respostas;
    auto j = abreCadastro<TFrmcdPrecoTamanhoPizza>();
    EXPECT_EQ(j->EdtConsulta->text(), QStringLiteral("%"));
    EXPECT_EQ(coluna(*j, "nmProduto"), (QStringList{"CALABRESA", "MUSSARELA"}));
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
    EXPECT_EQ(j->EdtCodigoPizza->text(), QStringLiteral("10"));
    clica(j->BtnMdAlterar);
    EXPECT_TRUE(j->EdtCodigoPizza->isReadOnly());
    // A zero price in an alteration removes that size. With both sizes at zero nothing is left for
    // product 10, and the list, which shows products that have prices, drops it. One audit row
    // covers the whole change.
    slot(*j, 0, "1", "0");
    slot(*j, 1, "2", "0");
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Alteração Ok!"));
    EXPECT_EQ(precos(), (QStringList{"11|1|30,00"}));
    EXPECT_EQ(eventos(), (QStringList{"Alteração de preço de tamanho pizza|10|7|7"}));
    EXPECT_EQ(coluna(*j, "nmProduto"), (QStringList{"MUSSARELA"}));
}

// Six sizes: the slots show the five lowest, the list's grid all six, and
// an alteration replaces only what the slots showed.
TEST_F(BdCdPrecoTamanho, SextoTamanhoFicaNaAlteracao)
{
    for (int t = 1; t <= 6; ++t) preco(t, 10, "20");
    RespostasMensagem respostas;
    auto j = abreCadastro<TFrmcdPrecoTamanhoPizza>();
    EXPECT_EQ(j->DBGrid2->model()->rowCount(), 6);
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
    EXPECT_EQ(slots(*j)[0], QStringLiteral("1|TAM 1|20,00|3"));
    EXPECT_EQ(slots(*j)[4], QStringLiteral("5|TAM 5|20,00|7"));
    EXPECT_EQ(j->DBGrid3->model()->rowCount(), 6);
    clica(j->BtnMdAlterar);
    slot(*j, 0, "1", "25");
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Alteração Ok!"));
    // Size 6 never fitted in a slot, so it must survive untouched. Deleting by product alone
    // before writing the slots again would lose it.
    EXPECT_EQ(precos(), (QStringList{"10|1|25,00", "10|2|20,00", "10|3|20,00", "10|4|20,00", "10|5|20,00", "10|6|20,00"}));
}

TEST_F(BdCdPrecoTamanho, PrecoDeTamanhoExcluidoSaiNaProximaAlteracao)
{
    preco(1, 10, "20");
    preco(9, 10, "99");  // size 9 no longer exists
    RespostasMensagem respostas;
    auto j = abreCadastro<TFrmcdPrecoTamanhoPizza>();
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
    // The row of size 9 is not shown in any slot. Saving without an edit still removes it, unlike
    // the sixth size above, which exists and is kept.
    EXPECT_EQ(slots(*j)[1], QStringLiteral("||0,00|"));
    clica(j->BtnMdAlterar);
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Alteração Ok!"));
    EXPECT_EQ(precos(), (QStringList{"10|1|20,00"}));
}

TEST_F(BdCdPrecoTamanho, FalhaNaAlteracaoDesfazEMantemODigitado)
{
    preco(1, 10, "20");
    RespostasMensagem respostas;
    auto j = abreCadastro<TFrmcdPrecoTamanhoPizza>();
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
    clica(j->BtnMdAlterar);
    slot(*j, 0, "1", "33");
    // The table goes away just before Save, so the lookups before it run normally. The database
    // then keeps 20,00 while the slot still holds the typed 33,00.
    semAuditoria();
    clica(j->BtnMdSalvar);
    comAuditoria();
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Não foi possivel realizar essa alteração!"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Informação"));
    EXPECT_EQ(precos(), (QStringList{"10|1|20,00"}));
    EXPECT_EQ(j->Status, TipoStatus{Tstatus::Alterar});
    EXPECT_EQ(j->EdtPreco[0]->text(), QStringLiteral("33,00"));
}

TEST_F(BdCdPrecoTamanho, ExcluiTodosOsPrecosDoProdutoOuNadaSeFalhar)
{
    preco(1, 10, "20");
    preco(2, 10, "25");
    preco(1, 11, "30");
    RespostasMensagem respostas;
    auto j = abreCadastro<TFrmcdPrecoTamanhoPizza>();
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
    semAuditoria();
    clica(j->BtnMdExcluir);
    comAuditoria();
    // No answer was queued, so the confirmation is accepted by default. The two messages are the
    // question and the error.
    ASSERT_EQ(respostas.exibidas.size(), 2);
    EXPECT_EQ(respostas.exibidas[0].texto, QStringLiteral("Confirma a exclusão deste registro?"));
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Erro ao excluir este tamanho!"));
    EXPECT_EQ(precos(), (QStringList{"10|1|20,00", "10|2|25,00", "11|1|30,00"}));

    clica(j->BtnMdExcluir);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Exclusão ok!"));
    EXPECT_EQ(precos(), (QStringList{"11|1|30,00"}));
    EXPECT_EQ(eventos(), (QStringList{"Exclusaão dos tamanhos de uma Pizza|10|7|7"}));
    // After the deletion the window moves on to the product that remains.
    EXPECT_EQ(j->EdtCodigoPizza->text(), QStringLiteral("11"));
}

TEST_F(BdCdPrecoTamanho, VoltarAJanelaNaoPerdeOPrecoDigitado)
{
    preco(1, 10, "20");
    RespostasMensagem respostas;
    auto j = abreCadastro<TFrmcdPrecoTamanhoPizza>();
    novoPreco(*j, "11");
    slot(*j, 0, "2", "31");
    // Called directly, this stands for coming back to the window. In Novo it must leave tab and
    // fields alone; after Cancel the same call resets the list.
    j->FormActivate();
    EXPECT_EQ(j->PgCtrolMdCadastro->currentWidget(), j->TBSheetMdCadastroDados);
    EXPECT_EQ(j->EdtCodigoPizza->text(), QStringLiteral("11"));
    EXPECT_EQ(j->EdtPreco[0]->text(), QStringLiteral("31,00"));
    // a look at the list loses nothing either
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroConsulta);
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
    EXPECT_EQ(j->EdtPreco[0]->text(), QStringLiteral("31,00"));
    EXPECT_TRUE(j->BtnMdSalvar->isEnabled());
    clica(j->BtnMdCancelar);

    // while browsing, the list tab with "%"
    j->EdtConsulta->setText(QStringLiteral("X"));
    j->FormActivate();
    EXPECT_EQ(j->PgCtrolMdCadastro->currentWidget(), j->TBSheetMdCadastroConsulta);
    EXPECT_EQ(j->EdtConsulta->text(), QStringLiteral("%"));
    EXPECT_EQ(j->ADOQryConsulta->rowCount(), 1);
}

// Two workstations price the same flavour in the same size at once: the
// second save is refused by the key and keeps its slots.
TEST_F(BdCdPrecoTamanho, DuasEstacoesNoMesmoTamanho)
{
    RespostasMensagem respostas;
    auto a = abreCadastro<TFrmcdPrecoTamanhoPizza>();
    auto b = abreCadastro<TFrmcdPrecoTamanhoPizza>();
    // The second window gets its own connection before anything is typed, so its lookups and its
    // save run in a separate session.
    b->defineConexao(outraConexao(QStringLiteral("preco2")));
    novoPreco(*a, "10");
    novoPreco(*b, "10");
    slot(*a, 0, "1", "40");
    // Both slots are filled before either save, so neither window can have seen the other's price
    // while typing.
    slot(*b, 0, "1", "42");
    clica(a->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));
    clica(b->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Cancelada!"));
    EXPECT_EQ(b->EdtPreco[0]->text(), QStringLiteral("42,00"));
    EXPECT_EQ(precos(), (QStringList{"10|1|40,00"}));
}

}  // namespace
