// What the product search does besides searching: the lost sale it
// records, how its list paints prices, stock and promotions for each shop,
// and the extra-codes viewer.
#include "BuscaProdutoBanco.h"

#include "domain/CelulasBuscaProduto.h"
#include "domain/FrmCodigosExtras.h"
#include "fixtures/ServidorHttpTeste.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QHeaderView>
#include <QImage>
#include <QInputDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// Adds to the product fixture a scripted answer for the quantity box, readers for the stored lost
// sales, and lookups for what the grid and the viewer display.
class BdFrmBuscaProdutoAcoes : public BuscaProdutoBanco {
protected:
    // The shop's data goes in only when the base got through; otherwise there is nothing to seed.
    void SetUp() override
    {
        BuscaProdutoBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        loja();
    }

    // Answers the quantity box with texto (accepted), or cancels it when
    // texto is null; remembers whether one opened and whether the Enter
    // rule stood aside meanwhile.
    void respondeQuantidade(const QString& texto)
    {
        // Starts again at each call, so the count covers only the boxes opened since this answer
        // was installed.
        caixasAbertas = 0;
        // texto is captured by copy because the responder stays installed after this method
        // returns. What it sees goes into the fixture's fields, where the test reads it later.
        Dialogos::instalaRespondedor([this, texto](QDialog* d) {
            auto* caixa = qobject_cast<QInputDialog*>(d);
            // Any other dialog is rejected and not counted.
            if (!caixa) return int(QDialog::Rejected);
            ++caixasAbertas;
            tituloCaixa = caixa->windowTitle();
            rotuloCaixa = caixa->labelText();
            // Has to be read while the box is open, since the suspension is over once the box has
            // closed.
            enterSuspenso = SuspendeEnter::ativo();
            // Null means cancelled. An empty but non-null text would instead be accepted as typed.
            if (texto.isNull()) return int(QDialog::Rejected);
            caixa->setTextValue(texto);
            return int(QDialog::Accepted);
        });
    }
    // One row of VendasPerdidas as read back from the database.
    struct Perdida {
        int produto;
        double quantidade;
        QDate data;
        int pessoa;
    };
    // Takes the connection as a parameter so that a test can also read as another workstation.
    // Rows come by quantity, smallest first, so tests store different quantities and can rely on
    // the index.
    QList<Perdida> perdidas(const QSqlDatabase& banco)
    {
        Consulta q(banco);
        q.sql("SELECT cdProduto, nrQtd, data, cdPessoa FROM VendasPerdidas ORDER BY nrQtd").exec();
        QList<Perdida> r;
        while (q.next())
            r << Perdida{q.inteiro("cdProduto"), q.real("nrQtd"), q.data("data"), q.inteiro("cdPessoa")};
        return r;
    }
    QList<Perdida> perdidas() { return perdidas(db()); }
    // Refuses every insert into VendasPerdidas, on either engine.
    void recusaPerdidas()
    {
        // PostgreSQL needs a function for the trigger to call, while SQLite takes the body inside
        // the trigger.
        if (motor() == Motor::PostgreSQL) {
            executa(db(), "CREATE OR REPLACE FUNCTION recusa_perdida() RETURNS trigger AS $$ BEGIN "
                          "RAISE EXCEPTION 'recusado'; END $$ LANGUAGE plpgsql");
            executa(db(), "CREATE TRIGGER recusa_perdida BEFORE INSERT ON VendasPerdidas FOR EACH ROW "
                          "EXECUTE FUNCTION recusa_perdida()");
        } else {
            // ABORT undoes the statement but leaves an open transaction open, so ending it is up
            // to the code that saves.
            executa(db(), "CREATE TRIGGER recusa_perdida BEFORE INSERT ON VendasPerdidas "
                          "BEGIN SELECT RAISE(ABORT, 'recusado'); END");
        }
    }
    // Goes to the product of that code under "Código".
    void vaiPara(int codigo)
    {
        dialogo->Codigo1->trigger();
        digita(QString::number(codigo));
        // Typing 12 also lists 120 and 1200, so the row the dialog stands on is checked too. A
        // failure leaves only this method, and the test goes on.
        ASSERT_EQ(dialogo->codigoAtual(), codigo);
    }

    // Asks the grid's delegate for the options it would paint a cell with, so colour, font and
    // text can be checked without looking at pixels. The product must be in the current list;
    // otherwise indexOf() gives -1 and the index is invalid.
    QStyleOptionViewItem celula(int codigo, const char* coluna)
    {
        const QList<int> linhas = codigos();
        const QModelIndex i = dialogo->AdoQryConsulta->index(
            int(linhas.indexOf(codigo)), dialogo->AdoQryConsulta->indiceColuna(QString::fromUtf8(coluna)));
        QStyleOptionViewItem o;
        // Starts from the grid's own palette and font, so what differs afterwards was set by the
        // delegate.
        o.initFrom(dialogo->DBGrid1);
        // The cast holds only while the grid uses this delegate class.
        static_cast<CelulasBuscaProduto*>(dialogo->DBGrid1->itemDelegate())->initStyleOption(&o, i);
        return o;
    }
    // Column names carry accents, as in "Código", hence the conversion from UTF-8.
    bool colunaOculta(const char* coluna)
    {
        return dialogo->DBGrid1->isColumnHidden(dialogo->AdoQryConsulta->indiceColuna(QString::fromUtf8(coluna)));
    }
    QString titulo(const char* coluna)
    {
        return dialogo->AdoQryConsulta
            ->headerData(dialogo->AdoQryConsulta->indiceColuna(QString::fromUtf8(coluna)), Qt::Horizontal)
            .toString();
    }
    // A closed viewer may remain a child of the dialog until its deferred deletion runs, so only a
    // visible one counts. Null when none is open.
    TFrmEspecificacao2* visualizador()
    {
        for (auto* v : dialogo->findChildren<TFrmEspecificacao2*>())
            if (v->isVisible()) return v;
        return nullptr;
    }

    // Filled in by the responder of respondeQuantidade() and read after the command returns.
    int caixasAbertas = 0;
    QString tituloCaixa;
    QString rotuloCaixa;
    bool enterSuspenso = false;
};

TEST_F(BdFrmBuscaProdutoAcoes, VendaPerdidaGravaOQueSeLeComoNumero)
{
    // Half a minute before midnight, so the check of the stored date below shows that the clock's
    // own day is kept.
    relogioEm(QDateTime(QDate(2026, 3, 9), QTime(23, 59, 30)));
    abre();
    vaiPara(120);

    // from the list, where the program's Enter rule would move the focus on
    dialogo->DBGrid1->setFocus();
    // Checked beforehand, so that finding the rule suspended inside the box can only come from the
    // box.
    ASSERT_FALSE(SuspendeEnter::ativo());
    respondeQuantidade(QStringLiteral("2.5"));
    QTest::keyClick(dialogo->DBGrid1, Qt::Key_F10);
    EXPECT_EQ(caixasAbertas, 1);
    EXPECT_EQ(tituloCaixa, QStringLiteral("Registro de venda perdida"));
    EXPECT_EQ(rotuloCaixa, QStringLiteral("Entre com a quantidade que o cliente solicitou do produto?"));
    EXPECT_TRUE(enterSuspenso);
    // The suspension ends with the box and does not leak into the dialog.
    EXPECT_FALSE(SuspendeEnter::ativo());
    ASSERT_EQ(perdidas().size(), 1);
    EXPECT_EQ(perdidas()[0].produto, 120);
    EXPECT_DOUBLE_EQ(perdidas()[0].quantidade, 2.5);
    EXPECT_EQ(perdidas()[0].data, QDate(2026, 3, 9));
    EXPECT_EQ(perdidas()[0].pessoa, 7);
    EXPECT_TRUE(respostas->exibidas.isEmpty());

    // only digits, commas and points count, within the first 14 characters
    respondeQuantidade(QStringLiteral("3 un,5xxxxxxxxxx9"));
    // The first 14 characters stop short of the final 9. Of those, "3", "," and "5" remain, which
    // reads as 3.5; without the cut it would be 3.59.
    dialogo->RegistraPerda1->trigger();
    ASSERT_EQ(perdidas().size(), 2);
    // The larger quantity sorts last, so the new row has index 1.
    EXPECT_DOUBLE_EQ(perdidas()[1].quantidade, 3.5);

    // letters only, or a cancelled box: nothing stored, nothing said
    for (const QString& texto : {QStringLiteral("abc"), QString()}) {
        // "abc" is accepted but has no usable character left after the filtering; the null text
        // cancels the box.
        respondeQuantidade(texto);
        dialogo->RegistraPerda1->trigger();
        EXPECT_EQ(caixasAbertas, 1);
    }
    EXPECT_EQ(perdidas().size(), 2);
    EXPECT_TRUE(respostas->exibidas.isEmpty());

    // no number: the column takes none
    respondeQuantidade(QStringLiteral("1,2,3"));
    // "1,2,3" has only permitted characters, so it gets past the filtering and fails as a number.
    // That is why this case brings a message where "abc" stays silent.
    dialogo->RegistraPerda1->trigger();
    EXPECT_EQ(perdidas().size(), 2);
    // Exactly one box, so the earlier cases showed none.
    ASSERT_EQ(respostas->exibidas.size(), 1);
    EXPECT_EQ(respostas->ultimoTitulo(), QStringLiteral("Erro"));
    EXPECT_EQ(respostas->ultimoTexto(), QStringLiteral("Não foi possível salvar!"));
}

TEST_F(BdFrmBuscaProdutoAcoes, VendaPerdidaRecusadaPeloBancoNadaGrava)
{
    abre();
    vaiPara(12);
    // Comes after the dialog is open and placed on the product, so the insert is the step that
    // fails.
    recusaPerdidas();
    respondeQuantidade(QStringLiteral("1"));
    dialogo->RegistraPerda1->trigger();
    EXPECT_TRUE(perdidas().isEmpty());
    ASSERT_EQ(respostas->exibidas.size(), 1);
    EXPECT_EQ(respostas->ultimoTexto(), QStringLiteral("Não foi possível salvar!"));
    // the connection is usable afterwards: the failed save left no transaction open
    EXPECT_FALSE(Transacao::emCurso(db()));
    // Searches again on the same connection. In PostgreSQL a transaction left in error would
    // refuse further queries, and the three codes starting with 12 would not come back.
    dialogo->CheckBox1->click();
    EXPECT_EQ(codigos(), (QList<int>{12, 120, 1200}));
}

TEST_F(BdFrmBuscaProdutoAcoes, VendaPerdidaComListaVaziaNadaFaz)
{
    abre();
    digita(QStringLiteral("NADA ASSIM"));
    // The answer is ready to be accepted, so a count of zero shows that the command stopped before
    // asking anything.
    respondeQuantidade(QStringLiteral("1"));
    QTest::keyClick(dialogo->EdtConsulta, Qt::Key_F10);
    EXPECT_EQ(caixasAbertas, 0);
    EXPECT_TRUE(perdidas().isEmpty());
}

TEST_F(BdFrmBuscaProdutoAcoes, VendaPerdidaEnquantoOutraEstacaoGravaUma)
{
    QSqlDatabase outra = outraConexao(QStringLiteral("estacaoB"));
    abre();
    vaiPara(12);
    {
        // Stays open with its row not yet committed while the dialog tries to save its own.
        Transacao t(outra);
        Consulta(outra)
            .sql("INSERT INTO VendasPerdidas (cdProduto, nrQtd, data, cdPessoa) VALUES (12, 1, :d, 9)")
            .bind(":d", QDate(2026, 3, 9))
            .exec();
        // A short wait, so a blocked save fails after 200 milliseconds instead of holding up the
        // test.
        executa(db(), motor() == Motor::PostgreSQL ? QStringLiteral("SET lock_timeout = '200ms'")
                                                   : QStringLiteral("PRAGMA busy_timeout = 200"));
        respondeQuantidade(QStringLiteral("2"));
        dialogo->RegistraPerda1->trigger();
        // SQLite admits one writer at a time, so the save fails here. PostgreSQL lets both inserts
        // proceed side by side.
        if (motor() == Motor::SQLite) {
            // the other workstation holds the writes: ours is refused whole and said so
            EXPECT_EQ(respostas->ultimoTexto(), QStringLiteral("Não foi possível salvar!"));
            EXPECT_FALSE(Transacao::emCurso(db()));
        } else {
            EXPECT_TRUE(respostas->exibidas.isEmpty());
        }
        t.commit();
    }
    // The other transaction is over, so this time the write goes through. The responder is still
    // installed and answers 2 again.
    if (motor() == Motor::SQLite) dialogo->RegistraPerda1->trigger();  // told, the attendant tries again
    // Read through the other connection, which sees our row only if it was really committed.
    const QList<Perdida> r = perdidas(outra);
    ASSERT_EQ(r.size(), 2);
    // Sorted by quantity: the other workstation's 1 comes first and ours, 2, second.
    EXPECT_EQ(r[0].pessoa, 9);
    EXPECT_EQ(r[1].pessoa, 7);
}

TEST_F(BdFrmBuscaProdutoAcoes, GradePintaEstoquePromocaoEPrecos)
{
    // Three decimals, so 10.5 has to read "10,500" below.
    configura("", 3);
    abre();
    dialogo->Codigo1->trigger();
    digita(QStringLiteral("12"));  // 12 on promotion with stock 4, 120 without stock
    EXPECT_EQ(celula(120, "Descrição").palette.color(QPalette::Text), CelulasBuscaProduto::corSemEstoque());
    EXPECT_EQ(celula(120, "Código").palette.color(QPalette::Text), CelulasBuscaProduto::corSemEstoque());
    EXPECT_NE(celula(1200, "Descrição").palette.color(QPalette::Text), CelulasBuscaProduto::corSemEstoque());
    EXPECT_EQ(celula(1200, "Descrição").palette.color(QPalette::Text), QColor(Qt::black));
    for (const char* c : {"Preco", "Valor"}) {
        EXPECT_EQ(celula(1200, c).backgroundBrush.style(), Qt::NoBrush) << c;
        // Product 12 is also the current row, so in the price columns the promotion colour must
        // win over the highlight of the current row.
        EXPECT_EQ(celula(12, c).backgroundBrush.color(), CelulasBuscaProduto::corPromocao()) << c;
    }
    for (const char* c : {"Código", "Descrição", "Estoque"})
        EXPECT_NE(celula(12, c).backgroundBrush.color(), CelulasBuscaProduto::corPromocao()) << c;
    // the current row: sky blue and bold
    EXPECT_EQ(dialogo->codigoAtual(), 12);
    EXPECT_TRUE(celula(12, "Descrição").font.bold());
    // Outside the price columns the same row shows the highlight, not the promotion.
    EXPECT_EQ(celula(12, "Descrição").backgroundBrush.color(), DestaqueLinhaAtual::cor());
    EXPECT_FALSE(celula(120, "Descrição").font.bold());

    EXPECT_EQ(celula(12, "Preco").text, QStringLiteral("10,500"));
    EXPECT_EQ(celula(12, "Valor").text, QStringLiteral("8,000"));
    EXPECT_EQ(celula(12, "Estoque").text, QStringLiteral("4,000"));
    EXPECT_EQ(titulo("Preco"), QStringLiteral("Varejo"));
    EXPECT_EQ(titulo("Valor"), QStringLiteral("Atacado"));
    EXPECT_EQ(titulo("Referência"), QStringLiteral("Ref. Fábrica"));
    EXPECT_TRUE(colunaOculta("cdcodigodic"));
    EXPECT_FALSE(colunaOculta("Código_Barras"));
    for (const char* c : {"Pedido", "Peso", "Fornecedor", "dsFLAG", "dsPromocao"}) EXPECT_TRUE(colunaOculta(c)) << c;

    // no decimals set: two
    configura("", 0);
    // A new dialog is opened after the setting changes, and the price is read from that one.
    abre();
    dialogo->Codigo1->trigger();
    digita(QStringLiteral("12"));
    EXPECT_EQ(celula(12, "Preco").text, QStringLiteral("10,50"));
}

TEST_F(BdFrmBuscaProdutoAcoes, CadaLojaVeAsColunasQueSaoSuas)
{
    // Longer than 40 characters, so that cutting the name can be told from leaving it whole.
    sql("UPDATE Produto SET nmProduto = 'PÃO DE QUEIJO MINEIRO FEITO NA HORA COM QUEIJO CANASTRA "
        "CURADO E POLVILHO AZEDO DA FAZENDA' WHERE cdProduto = 12");
    // Read back from the database, so the comparison uses the name as it was stored.
    const QString nome = escalar("SELECT nmProduto FROM Produto WHERE cdProduto = 12").toString();
    ASSERT_GT(nome.size(), 40);

    configura("ZENTIVO");
    abre();
    dialogo->Codigo1->trigger();
    digita(QStringLiteral("12"));
    EXPECT_FALSE(colunaOculta("cdcodigodic"));
    EXPECT_EQ(titulo("cdcodigodic"), QStringLiteral("Ref. Interna"));
    EXPECT_TRUE(colunaOculta("Código_Barras"));
    // With this flag the internal reference takes the place of the bar code, and the name is cut
    // at 40 characters.
    EXPECT_EQ(celula(12, "Descrição").text, nome.left(40));
    EXPECT_TRUE(dialogo->CheckBox1->isEnabled());

    configura("HALSTIN");
    abre();
    dialogo->Codigo1->trigger();
    digita(QStringLiteral("12"));
    // Under this flag the name appears whole, and what changes is the width of the reference
    // column.
    EXPECT_EQ(celula(12, "Descrição").text, nome);
    EXPECT_EQ(dialogo->DBGrid1->columnWidth(dialogo->AdoQryConsulta->indiceColuna("Referência")), 100);

    configura("vantril");  // the flag is compared in capitals
    abre();
    // The box is ticked and locked, so the attendant cannot turn the option off in this shop.
    EXPECT_FALSE(dialogo->CheckBox1->isEnabled());
    EXPECT_TRUE(dialogo->CheckBox1->isChecked());
}

TEST_F(BdFrmBuscaProdutoAcoes, VisualizadorMostraSeteCodigosTextoEFoto)
{
    // Nine codes for seven columns: the last two must not appear.
    for (int i = 1; i <= 9; ++i) codAdicional(12, QStringLiteral("CA%1").arg(i));
    // No file of that name is created, so loading the photo has to fail.
    detalhes(12, {"7891234567895", "REF-QJ", "DIC12", "A1", "Massa de polvilho", pastaPrograma.arquivo("nao.jpg")});
    abre();
    vaiPara(12);
    QTest::keyClick(dialogo->EdtConsulta, Qt::Key_F12);
    TFrmEspecificacao2* v = visualizador();
    ASSERT_NE(v, nullptr);
    // The missing photo costs one message, and the viewer opens all the same with its other fields
    // filled in.
    ASSERT_EQ(respostas->exibidas.size(), 1);
    EXPECT_EQ(respostas->ultimoTitulo(), QStringLiteral("Informação"));
    EXPECT_EQ(respostas->ultimoTexto(), QStringLiteral("Erro ao buscar a foto!"));
    EXPECT_TRUE(v->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(v->palette().color(QPalette::Window), DestaqueLinhaAtual::cor());
    EXPECT_EQ(v->LblCodigosAdicionais->text(), QStringLiteral("Códigos adicionais do produto"));
    QTableWidget* g = v->GrdCodigosAdicionais;
    ASSERT_EQ(g->columnCount(), 7);
    EXPECT_EQ(g->horizontalHeaderItem(0)->text(), QStringLiteral("Código 1"));
    EXPECT_EQ(g->horizontalHeaderItem(6)->text(), QStringLiteral("Código 7"));
    for (int c = 0; c < 7; ++c) EXPECT_EQ(g->item(0, c)->text(), QStringLiteral("CA%1").arg(c + 1));
    EXPECT_EQ(v->MmoEspecificacao->toPlainText(), QStringLiteral("Massa de polvilho"));
    EXPECT_TRUE(v->MmoEspecificacao->isReadOnly());
    EXPECT_EQ(v->LblDescricao->text(), QStringLiteral("PÃO DE QUEIJO"));
    EXPECT_EQ(v->LblCodigoBarras->text(), QStringLiteral("7891234567895"));
    EXPECT_EQ(v->LblFabricante->text(), QStringLiteral("FABRICA DE PAES"));
    EXPECT_EQ(v->LblReferencia->text(), QStringLiteral("REF-QJ"));
    EXPECT_EQ(v->LblCodigo->text(), QStringLiteral("12"));
    EXPECT_TRUE(v->ImgFoto->pixmap().isNull());

    // Esc closes it, also from the text
    QPointer<TFrmEspecificacao2> antes = v;
    // Sent to the text control and not to the window, so the key has to close the viewer from
    // there too.
    QTest::keyClick(v->MmoEspecificacao, Qt::Key_Escape);
    // The closed viewer is destroyed only when deferred deletions are sent; until then the
    // QPointer would still hold it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(antes.isNull());
}

TEST_F(BdFrmBuscaProdutoAcoes, VisualizadorTrazAFotoDoServidorEAndaPelaLista)
{
    QImage figura(8, 8, QImage::Format_RGB32);
    figura.fill(Qt::red);
    QByteArray jpeg;
    QBuffer b(&jpeg);
    b.open(QIODevice::WriteOnly);
    ASSERT_TRUE(figura.save(&b, "JPEG"));
    // The handler uses jpeg by reference, so the bytes are declared before the server and outlive
    // it.
    ServidorHttpTeste servidor([&](const PedidoHttpTeste&) {
        RespostaHttpTeste r;
        r.corpo = jpeg;
        r.cabecalhos = {{"Content-Type", "image/jpeg"}};
        return r;
    });
    // One photo comes from an address and the other from a file on disk, so both ways of loading
    // are covered.
    detalhes(6, {"", "", "", "", "Mussarela", servidor.url("/fotos/6.jpg")});
    QImage local(4, 4, QImage::Format_RGB32);
    local.fill(Qt::blue);
    ASSERT_TRUE(local.save(pastaPrograma.arquivo("5.png")));
    detalhes(5, {"", "", "", "", "Calabresa", pastaPrograma.arquivo("5.png")});

    abre();
    digita(QStringLiteral("PIZZA"));  // 8, 5, 6, 7
    // Moves from 8, the first of the list, to 5.
    QTest::keyClick(dialogo->EdtConsulta, Qt::Key_Down);
    dialogo->ConsultaEspecificacao1->trigger();
    TFrmEspecificacao2* v = visualizador();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->LblCodigo->text(), QStringLiteral("5"));
    EXPECT_FALSE(v->ImgFoto->pixmap().isNull());  // a picture file

    QPointer<TFrmEspecificacao2> anterior = v;
    // Moves the search dialog one row on, from 5 to 6, and replaces this viewer with a new one.
    // The pointer v is dead after the deletion below and has to be looked up again.
    v->BtnProximo->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(anterior.isNull());
    EXPECT_EQ(dialogo->codigoAtual(), 6);
    v = visualizador();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->LblCodigo->text(), QStringLiteral("6"));
    EXPECT_EQ(v->MmoEspecificacao->toPlainText(), QStringLiteral("Mussarela"));
    EXPECT_FALSE(v->ImgFoto->pixmap().isNull());
    // One request in all: the photo of 5 came from disk, and only that of 6 was asked of the
    // server.
    ASSERT_EQ(servidor.pedidos.size(), 1);
    EXPECT_EQ(servidor.pedidos[0].alvo, QByteArray("/fotos/6.jpg"));

    // Goes back from 6 to 5, again in a new viewer, so v must not be used from here on.
    v->BtnAnterior->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialogo->codigoAtual(), 5);
    ASSERT_NE(visualizador(), nullptr);
    EXPECT_EQ(visualizador()->LblCodigo->text(), QStringLiteral("5"));
    EXPECT_TRUE(respostas->exibidas.isEmpty());
}

}  // namespace
