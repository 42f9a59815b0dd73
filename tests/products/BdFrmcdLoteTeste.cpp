// The lot window on a real database: the adjustment row that makes a lot's
// total what was typed, the dates of a lot's rows, the list, deleting, the
// refusals, a failing save and two workstations saving one lot.
#include "LotesBanco.h"

#include "core/DataModulo.h"
#include "fixtures/EsperaDeTrava.h"
#include "fixtures/OutraEstacao.h"
#include "platform/FiltroMensagens.h"
#include "platform/Transacao.h"
#include "products/DAOLote.h"

#include <iostream>

namespace {

class BdFrmcdLote : public BancoLotes {};

}  // namespace

// The adjustment row holds the typed total less the documents' sum, rounded
// to the quantity decimals, halves to even.
TEST_F(BdFrmcdLote, NovoLoteTemOAjusteQueCompletaOTotalDigitado)
{
    struct Caso {
        const char* lote;
        QStringList documentos;
        const char* digitado;
        int casasQtd;
        const char* ajuste;
    };
    const Caso casos[] = {
        {"L1", {"6", "-2"}, "10", 2, "6"},
        {"L2", {"3", "1"}, "4", 2, "0"},       // the documents already make the total
        {"L3", {"4"}, "10,125", 3, "6,125"},  // three quantity decimals, two of price
        {"L4", {"4,875"}, "10", 2, "5,12"},   // 5,125: the half goes to the even digit
    };
    RespostasMensagem respostas;
    auto l = abreLotes();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lote);
        gCasasQtd = c.casasQtd;
        for (const QString& d : c.documentos) documento(QString::fromLatin1(c.lote), d);
        novo(*l, QString::fromLatin1(c.lote), QString::fromUtf8(c.digitado));
        EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Lote salvo com sucesso!"));
        EXPECT_EQ(ajuste(QString::fromLatin1(c.lote)), Moeda::deTexto(QString::fromLatin1(c.ajuste)));
        EXPECT_EQ(linhasDeAjuste(QString::fromLatin1(c.lote)), 1);
        EXPECT_EQ(l->Status, TipoStatus{Tstatus::Padrao});
        EXPECT_FALSE(l->EdtLote->isEnabled());
    }
    EXPECT_EQ(total(QStringLiteral("L3")), Moeda::deTexto(QStringLiteral("10,125")));
    EXPECT_EQ(gCasasPreco, 2);
    const int maker = escalar("SELECT cdFabricante FROM IteLote WHERE nrLote = 'L1' AND cdpessoa = -1").toInt();
    EXPECT_EQ(maker, 30);
}

// Saving the lot again moves its adjustment row, never adds one; "Novo" on a
// lot that exists works on that lot.
TEST_F(BdFrmcdLote, SalvarDeNovoMudaOAjusteEAListaMostraOTotal)
{
    documento(QStringLiteral("L1"), QStringLiteral("4"));
    RespostasMensagem respostas;
    auto l = abreLotes();
    novo(*l, QStringLiteral("L1"), QStringLiteral("10"));
    ASSERT_EQ(ajuste(QStringLiteral("L1")), Moeda::inteiro(6));

    escolhe(*l, QStringLiteral("L1"));
    EXPECT_EQ(l->EdtQtd->text(), QStringLiteral("10,00"));
    clica(l->BtnMdAlterar);
    EXPECT_FALSE(l->EdtLote->isEnabled());
    l->EdtQtd->setText(QStringLiteral("12"));
    clica(l->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Lote salvo com sucesso!"));
    EXPECT_EQ(ajuste(QStringLiteral("L1")), Moeda::inteiro(8));
    EXPECT_EQ(linhasDeAjuste(QStringLiteral("L1")), 1);
    ASSERT_EQ(l->ADOQryConsulta->linhasLidas(), 1);
    EXPECT_EQ(Moeda::deVariant(l->ADOQryConsulta->valor(0, QStringLiteral("Quantidade"))), Moeda::inteiro(12));

    novo(*l, QStringLiteral("L1"), QStringLiteral("0"));
    EXPECT_EQ(total(QStringLiteral("L1")), Moeda());
    EXPECT_EQ(linhasDeAjuste(QStringLiteral("L1")), 1);
}

// A lot with its adjustment row takes new dates and description on every
// row; a lot of documents only gets them on the adjustment row the save
// makes, and the list shows the latest of the lot's dates.
TEST_F(BdFrmcdLote, DatasDoLote)
{
    const QDate validadeDoc(2027, 1, 10), validadeDoc2(2027, 6, 30), fabricacaoDoc(2026, 1, 5);
    documento(QStringLiteral("A"), QStringLiteral("4"), validadeDoc, fabricacaoDoc);
    documento(QStringLiteral("B"), QStringLiteral("2"), validadeDoc, fabricacaoDoc);
    documento(QStringLiteral("B"), QStringLiteral("3"), validadeDoc2, fabricacaoDoc);
    RespostasMensagem respostas;
    auto l = abreLotes();
    novo(*l, QStringLiteral("A"), QStringLiteral("10"));
    const QString deA = QStringLiteral("SELECT COUNT(*) FROM IteLote WHERE nrLote = 'A' AND Validade = :D");
    EXPECT_EQ(contaNaData(deA, kStartup), 1);  // the new lot's dates are today's

    const QDate novaValidade(2028, 5, 31), novaFabricacao(2026, 2, 1);
    escolhe(*l, QStringLiteral("A"));
    clica(l->BtnMdAlterar);
    l->dtValidade->setDate(novaValidade);
    l->dtFabricacao->setDate(novaFabricacao);
    l->EdtDescricao->setText(QStringLiteral("LOTE DA NOTA 12"));
    clica(l->BtnMdSalvar);
    EXPECT_EQ(contaNaData(deA, novaValidade), 2);
    EXPECT_EQ(contaNaData(QStringLiteral("SELECT COUNT(*) FROM IteLote WHERE nrLote = 'A' AND dtFabricacao = :D "
                                                "AND dsLote = 'LOTE DA NOTA 12'"),
                          novaFabricacao),
              2);

    escolhe(*l, QStringLiteral("B"));
    EXPECT_EQ(l->dtValidade->date(), validadeDoc2);
    EXPECT_EQ(l->dtFabricacao->date(), fabricacaoDoc);
    EXPECT_EQ(l->EdtDescricao->text(), QStringLiteral("DOC"));
    clica(l->BtnMdAlterar);
    l->dtValidade->setDate(QDate(2027, 3, 1));
    clica(l->BtnMdSalvar);
    const QString deB = QStringLiteral("SELECT COUNT(*) FROM IteLote WHERE nrLote = 'B' AND Validade = :D");
    EXPECT_EQ(contaNaData(deB, validadeDoc), 1);
    EXPECT_EQ(contaNaData(deB, validadeDoc2), 1);
    EXPECT_EQ(contaNaData(deB, QDate(2027, 3, 1)), 1);
    EXPECT_EQ(ajuste(QStringLiteral("B")), Moeda());
    EXPECT_EQ(total(QStringLiteral("B")), Moeda::inteiro(5));
    const int linhaB = int(lotesListados(*l).indexOf(QStringLiteral("B")));
    ASSERT_GE(linhaB, 0);
    EXPECT_EQ(l->ADOQryConsulta->valor(linhaB, QStringLiteral("Validade")).toString(), QStringLiteral("30/06/2027"));
}

// One row per lot of the product shown, latest validity first (none last),
// then by number; the filters; the product's labels; the maker from Pessoa.
TEST_F(BdFrmcdLote, ListaDosLotesDoProduto)
{
    documento(QStringLiteral("L1"), QStringLiteral("1"), QDate(2027, 1, 10));
    documento(QStringLiteral("L2"), QStringLiteral("1"), QDate(2027, 6, 30));
    documento(QStringLiteral("L3"), QStringLiteral("1"));
    documento(QStringLiteral("L0"), QStringLiteral("1"), QDate(2027, 6, 30));
    documento(QStringLiteral("L2"), QStringLiteral("2,5"), QDate(2026, 12, 1));
    produto({8, "OUTRO"});
    documento(QStringLiteral("X"), QStringLiteral("1"), QDate(2030, 1, 1), {}, 8);
    RespostasMensagem respostas;
    auto l = abreLotes();
    EXPECT_EQ(l->windowTitle(), QStringLiteral("Cadastro de Lotes"));
    EXPECT_EQ(l->CmbConsulta->currentText(), QStringLiteral("Todos"));
    EXPECT_EQ(l->EdtConsulta->text(), QStringLiteral(" "));
    EXPECT_EQ(l->PgCtrolMdCadastro->currentWidget(), l->TBSheetMdCadastroConsulta);
    EXPECT_EQ(lotesListados(*l), (QStringList{"L0", "L2", "L1", "L3"}));
    EXPECT_EQ(Moeda::deVariant(l->ADOQryConsulta->valor(1, QStringLiteral("Quantidade"))), Moeda::deTexto("3,5"));
    EXPECT_EQ(l->Label7->text(), QStringLiteral("7"));
    EXPECT_EQ(l->Label9->text(), QStringLiteral("REF-7"));
    EXPECT_EQ(l->Label11->text(), QStringLiteral("DIPIRONA 500MG"));
    for (int c = 0; c < l->ADOQryConsulta->columnCount(); ++c) {
        const QString coluna = l->ADOQryConsulta->nomeColuna(c);
        const bool vista = QStringList{"Lote", "Quantidade", "Fabricacao", "Validade"}.contains(coluna);
        EXPECT_EQ(l->DBGrid1->isColumnHidden(c), !vista) << coluna.toStdString();
    }
    for (QWidget* w : std::initializer_list<QWidget*>{l->BtnMdPrimeiro, l->BtnMdUltimo, l->BtnMdImprimir})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_FALSE(l->PgCtrolMdCadastro->isTabVisible(l->PgCtrolMdCadastro->indexOf(l->TBSheetMdCdRelatorio)));

    dados(*l);
    EXPECT_EQ(l->EdtLote->text(), QStringLiteral("L0"));
    EXPECT_EQ(l->EdtcdProduto->text(), QStringLiteral("7"));
    EXPECT_EQ(l->EdtProduto->text(), QStringLiteral("DIPIRONA 500MG"));
    EXPECT_EQ(l->EdtcdFabricante->text(), QStringLiteral("30"));
    EXPECT_EQ(l->EdtFabricante->text(), QStringLiteral("FABRICA"));
    clica(l->BtnMdProximo);
    EXPECT_EQ(l->EdtLote->text(), QStringLiteral("L2"));
    EXPECT_EQ(l->EdtQtd->text(), QStringLiteral("3,50"));
    clica(l->BtnMdAnterior);
    EXPECT_EQ(l->EdtLote->text(), QStringLiteral("L0"));

    l->PgCtrolMdCadastro->setCurrentWidget(l->TBSheetMdCadastroConsulta);
    l->CmbConsulta->setCurrentIndex(l->CmbConsulta->findText(QStringLiteral("Lote")));
    l->EdtConsulta->setText(QStringLiteral("l1"));
    EXPECT_EQ(lotesListados(*l), QStringList{"L1"});
    l->CmbConsulta->setCurrentIndex(l->CmbConsulta->findText(QStringLiteral("Produto")));
    l->EdtConsulta->setText(QStringLiteral("dip"));
    EXPECT_EQ(lotesListados(*l).size(), 4);
    l->EdtConsulta->setText(QStringLiteral("xarope"));
    EXPECT_TRUE(lotesListados(*l).isEmpty());
    EXPECT_TRUE(l->Label7->text().isEmpty());

    // a maker that is not a person of the shop lists no lot
    sql("UPDATE Produto SET cdPessoa_1 = 99 WHERE cdProduto = 7");
    l->CmbConsulta->setCurrentIndex(l->CmbConsulta->findText(QStringLiteral("Todos")));
    l->EdtConsulta->setText(QStringLiteral("%"));
    EXPECT_TRUE(lotesListados(*l).isEmpty());
    EXPECT_TRUE(respostas.exibidas.isEmpty());
}

TEST_F(BdFrmcdLote, SemLoteEscolhidoAlterarEExcluirRecusam)
{
    RespostasMensagem respostas;
    auto l = abreLotes();
    dados(*l);
    for (QPushButton* b : {l->BtnMdAlterar, l->BtnMdExcluir}) {
        SCOPED_TRACE(b->objectName().toStdString());
        respostas.exibidas.clear();
        clica(b);
        ASSERT_EQ(respostas.exibidas.size(), 1);
        EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Selecione um lote na lista"));
        EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Atenção"));
        EXPECT_EQ(l->Status, TipoStatus{Tstatus::Padrao});
        EXPECT_FALSE(l->BtnMdSalvar->isEnabled());
    }
}

// Enter in the number of a new lot tells that it exists and keeps the focus
// there; in any other state it asks nothing.
TEST_F(BdFrmcdLote, LoteJaExisteSoNoNovo)
{
    documento(QStringLiteral("L1"), QStringLiteral("4"));
    FiltroMensagens::instala();
    const std::unique_ptr<FiltroMensagens> regraEnter(FiltroMensagens::instalado());
    RespostasMensagem respostas;
    auto l = abreLotes();
    dados(*l);
    clica(l->BtnMdNovo);
    l->EdtLote->setFocus();
    l->EdtLote->setText(QStringLiteral("L1"));
    QTest::keyClick(l->EdtLote, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("O lote ja existe!"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Informação"));
    EXPECT_EQ(QApplication::focusWidget(), l->EdtLote);

    respostas.exibidas.clear();
    l->EdtLote->setText(QStringLiteral("L2"));
    QTest::keyClick(l->EdtLote, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(respostas.exibidas.isEmpty());
    EXPECT_NE(QApplication::focusWidget(), l->EdtLote);

    clica(l->BtnMdCancelar);
    escolhe(*l, QStringLiteral("L1"));
    l->EdtLoteKeyPress();
    clica(l->BtnMdAlterar);
    l->EdtLoteKeyPress();
    EXPECT_TRUE(respostas.exibidas.isEmpty());
}

// Deleting a lot takes every row of it, the documents' too, and nothing of
// another lot; a failed delete keeps them all.
TEST_F(BdFrmcdLote, ExcluirApagaTodasAsLinhasDoLote)
{
    documento(QStringLiteral("L1"), QStringLiteral("4"), QDate(2027, 5, 1));
    documento(QStringLiteral("L1"), QStringLiteral("-1"), QDate(2027, 5, 1));
    documento(QStringLiteral("L2"), QStringLiteral("3"), QDate(2027, 1, 1));
    RespostasMensagem respostas;
    auto l = abreLotes();
    novo(*l, QStringLiteral("L1"), QStringLiteral("10"));
    escolhe(*l, QStringLiteral("L1"));
    respostas.exibidas.clear();
    clica(l->BtnMdExcluir);
    ASSERT_EQ(respostas.exibidas.size(), 1);  // no question asked
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Lote excluido com sucesso!"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM IteLote WHERE nrLote = 'L1'"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM IteLote WHERE nrLote = 'L2'"), 1);
    EXPECT_EQ(lotesListados(*l), QStringList{"L2"});
    EXPECT_EQ(l->EdtLote->text(), QStringLiteral("L2"));

    falhaNosLotes("DELETE");
    clica(l->BtnMdExcluir);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Você não pode excluir este lote!"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Erro"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM IteLote WHERE nrLote = 'L2'"), 1);
    EXPECT_EQ(lotesListados(*l), QStringList{"L2"});
}

TEST_F(BdFrmcdLote, QuantidadeSoSeDigitaComOCampo46)
{
    documento(QStringLiteral("L1"), QStringLiteral("4"));
    RespostasMensagem respostas;
    auto l = abreLotes();
    for (const char* campo46 : {"N", "", "S"}) {
        SCOPED_TRACE(campo46);
        gCampo_46 = QString::fromLatin1(campo46);
        const bool digita = QByteArray(campo46) == "S";
        dados(*l);
        clica(l->BtnMdNovo);
        EXPECT_EQ(l->EdtQtd->text(), QStringLiteral("0"));
        EXPECT_EQ(l->EdtQtd->isReadOnly(), !digita);
        EXPECT_EQ(l->dtValidade->date(), kStartup);
        EXPECT_EQ(l->EdtcdFabricante->text(), QStringLiteral("30"));
        EXPECT_EQ(l->EdtFabricante->text(), QStringLiteral("FABRICA"));
        EXPECT_TRUE(l->EdtcdProduto->isReadOnly());
        EXPECT_FALSE(l->EdtcdFabricante->isEnabled());
        clica(l->BtnMdCancelar);
        escolhe(*l, QStringLiteral("L1"));
        clica(l->BtnMdAlterar);
        EXPECT_EQ(l->EdtQtd->isReadOnly(), !digita);
        EXPECT_TRUE(l->EdtQtd->isEnabled());
        clica(l->BtnMdCancelar);
        EXPECT_FALSE(l->EdtQtd->isEnabled());
    }
    EXPECT_TRUE(respostas.exibidas.isEmpty());
}

// Where the quantity cannot be typed, an alteration keeps what the lot
// holds when it is saved: a sale another workstation made meanwhile stays
// counted, and three quantity decimals are not cut to the list's two.
TEST_F(BdFrmcdLote, AlteracaoSemQuantidadeDigitadaMantemOTotal)
{
    gCasasQtd = 3;
    documento(QStringLiteral("L1"), QStringLiteral("4"));
    RespostasMensagem respostas;
    auto l = abreLotes();
    novo(*l, QStringLiteral("L1"), QStringLiteral("10,125"));
    gCampo_46 = QStringLiteral("N");
    escolhe(*l, QStringLiteral("L1"));
    EXPECT_EQ(l->EdtQtd->text(), QStringLiteral("10,125"));
    documento(QStringLiteral("L1"), QStringLiteral("-3"));  // a sale, from another workstation
    clica(l->BtnMdAlterar);
    l->EdtDescricao->setText(QStringLiteral("CONFERIDO"));
    clica(l->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Lote salvo com sucesso!"));
    EXPECT_EQ(total(QStringLiteral("L1")), Moeda::deTexto(QStringLiteral("7,125")));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM IteLote WHERE dsLote = 'CONFERIDO'"), 3);
}

// Bad input writes nothing and keeps what was typed.
TEST_F(BdFrmcdLote, EntradaInvalidaNaoGrava)
{
    RespostasMensagem respostas;
    auto l = abreLotes();
    dados(*l);
    clica(l->BtnMdNovo);
    l->EdtLote->setText(QStringLiteral("L1"));
    l->EdtQtd->setText(QStringLiteral("dez"));
    clica(l->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Valor inválido!"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Erro"));
    EXPECT_EQ(l->Status, TipoStatus{Tstatus::Novo});
    EXPECT_EQ(l->EdtLote->text(), QStringLiteral("L1"));

    l->EdtLote->setText(QStringLiteral("   "));
    l->EdtQtd->setText(QStringLiteral("5"));
    clica(l->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Você não preencheu os campos obrigatórios!"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM IteLote"), 0);
    EXPECT_TRUE(l->BtnMdSalvar->isEnabled());
}

TEST_F(BdFrmcdLote, SaidaDaQuantidade)
{
    gCasasQtd = 3;
    RespostasMensagem respostas;
    auto l = abreLotes();
    dados(*l);
    clica(l->BtnMdNovo);
    l->EdtQtd->setFocus();
    l->EdtQtd->setText(QStringLiteral("5,5"));
    l->EdtDescricao->setFocus();
    EXPECT_EQ(l->EdtQtd->text(), QStringLiteral("5,500"));
    EXPECT_TRUE(respostas.exibidas.isEmpty());

    l->EdtQtd->setFocus();
    l->EdtQtd->clear();
    l->EdtDescricao->setFocus();
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Informe a Quantidade do Lote"));
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), l->EdtQtd);
}

// A save that fails inside its transaction leaves no row behind, tells so
// and keeps what was typed, still in New, for another try.
TEST_F(BdFrmcdLote, FalhaAoGravarNaoDeixaNada)
{
    documento(QStringLiteral("L1"), QStringLiteral("4"));
    falhaNosLotes("INSERT");
    RespostasMensagem respostas;
    auto l = abreLotes();
    novo(*l, QStringLiteral("L1"), QStringLiteral("10"));
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Não foi possível salvar o lote!"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Atenção"));
    EXPECT_EQ(linhasDeAjuste(QStringLiteral("L1")), 0);
    EXPECT_EQ(total(QStringLiteral("L1")), Moeda::inteiro(4));
    EXPECT_EQ(l->Status, TipoStatus{Tstatus::Novo});
    EXPECT_TRUE(l->EdtLote->isEnabled());
    EXPECT_EQ(l->EdtLote->text(), QStringLiteral("L1"));
    EXPECT_EQ(l->EdtQtd->text(), QStringLiteral("10"));
    EXPECT_TRUE(l->BtnMdSalvar->isEnabled());
}

// Another workstation saving the same new lot: this save waits for its
// commit and moves the adjustment row it made instead of adding a second.
TEST_F(BdFrmcdLote, DuasEstacoesGravamOMesmoLote)
{
    OutraEstacao outra(QStringLiteral("DISABLED_EstacaoGravandoLote.Atende"), descricao());
    ASSERT_TRUE(outra.pronta());
    documento(QStringLiteral("L1"), QStringLiteral("4"));
    RespostasMensagem respostas;
    auto l = abreLotes();
    dados(*l);
    clica(l->BtnMdNovo);
    l->EdtLote->setText(QStringLiteral("L1"));
    l->EdtQtd->setText(QStringLiteral("10"));

    outra.pede(QStringLiteral("GRAVA L1"));
    const std::optional<QString> gravando = outra.resposta();
    ASSERT_TRUE(gravando.has_value());
    ASSERT_EQ(*gravando, QStringLiteral("OK gravando"));
    {
        EsperaDeTrava::Anuncia anuncia(db());
        clica(l->BtnMdSalvar);  // waits on the other's transaction, which commits once it sees that
    }
    const std::optional<QString> gravou = outra.resposta();
    ASSERT_TRUE(gravou.has_value());
    EXPECT_EQ(*gravou, QStringLiteral("OK gravado"));
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Lote salvo com sucesso!"));
    EXPECT_EQ(linhasDeAjuste(QStringLiteral("L1")), 1);
    EXPECT_EQ(total(QStringLiteral("L1")), Moeda::inteiro(10));
}

// The other workstation: "GRAVA lote" saves that lot of product 7 with a
// total of 5 and says so while its transaction is still open, which it
// keeps until another workstation waits on it.
TEST(DISABLED_EstacaoGravandoLote, Atende)
{
    OutraEstacao::atende([](const QString& pedido) {
        Transacao t(DModulo->Conexao);
        TDAOLote::Lote lote;
        lote.cdProduto = 7;
        lote.nrLote = pedido.section(u' ', 1);
        lote.quantidade = Moeda::inteiro(5);
        lote.validade = lote.fabricacao = QDate(2026, 3, 10);
        TDAOLote::grava(DModulo->Conexao, lote, 2);
        std::cout << "OK gravando" << std::endl;
        EsperaDeTrava::seguraAteQuemEspere(DModulo->Conexao);
        t.commit();
        return QStringLiteral("gravado");
    });
}
