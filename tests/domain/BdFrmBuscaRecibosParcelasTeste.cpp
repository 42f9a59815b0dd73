// The receipts of an instalment and the other instalments each one paid.
#include "domain/FrmBuscaRecibosParcelas.h"
#include "fixtures/Respostas.h"
#include "BoletosBanco.h"

#include <QLineEdit>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>

namespace {

// Instalment D1 of entry 000001, worth 150,00, is paid by receipt 1 (100,00) and receipt 2
// (50,00). Receipt 1 also pays the 70,00 of X9, which makes its total 170,00. Receipt 3 pays D1
// too but belongs to person 11, so it must stay out of customer 10's list.
class BdFrmBuscaRecibosParcelas : public BoletosBanco {
protected:
    void SetUp() override
    {
        BoletosBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        cliente(10, QStringLiteral("MARIA"));
        cliente(50, QStringLiteral("CARTOES SA"), "F");
        sql("INSERT INTO Cartao (cdPessoa) VALUES (50)");
        lancto("000001", 10);
        parcela("000001", 10, 1, "D1", QDate(2023, 4, 5), "150,00", "150,00");
        lancto("000009", 10);
        parcela("000009", 10, 1, "X9", QDate(2023, 4, 5), "70,00", "70,00");
        recibo(1, 10, "170,00");
        item(1, "000001", "D1", "100,00");
        item(1, "000009", "X9", "70,00");
        recibo(2, 10, "50,00");
        item(2, "000001", "D1", "50,00");
        recibo(3, 11, "10,00");  // someone else's
        item(3, "000001", "D1", "10,00");
    }
    // The issue date is 5 April 2023 plus the receipt's number in days, so receipt 1 is dated
    // 06/04/2023 and receipt 2 07/04/2023. The dates checked below rest on this.
    void recibo(int numero, int pessoa, const char* valor)
    {
        Consulta(db())
            .sql("INSERT INTO Recibo (idRecibo, cdPessoa, dtEmissao, vlValor) VALUES (:n, :p, :d, :v)")
            .bind(":n", numero)
            .bind(":p", pessoa)
            .bind(":d", QDate(2023, 4, 5).addDays(numero))
            .bind(":v", Moeda::deTexto(valor))
            .exec();
    }
    // The default due date is that of the instalments created in SetUp. An item meant for another
    // instalment of the same document has to pass its own.
    void item(int recibo, const char* lancamento, const char* documento, const char* valor,
              const QDate& vencimento = QDate(2023, 4, 5))
    {
        Consulta(db())
            .sql("INSERT INTO IteRecibo (nrRecibo, dsLancamento, dsDocumento, vlpagamento, dtVencimento_Doc) "
                 "VALUES (:r, :l, :d, :v, :venc)")
            .bind(":r", recibo)
            .bind(":l", lancamento)
            .bind(":d", documento)
            .bind(":v", Moeda::deTexto(valor))
            .bind(":venc", vencimento)
            .exec();
    }
    // Reads one column from top to bottom as shown text. Every cell in it must hold an item,
    // because the pointer is used unchecked.
    static QStringList coluna(QStandardItemModel* m, int c)
    {
        QStringList r;
        for (int i = 0; i < m->rowCount(); ++i) r << m->item(i, c)->text();
        return r;
    }
    RespostasMensagem m_respostas;
};

// Entry 000009 does have a receipt, but for document X9. Asking for "OUTRO" finds none, which
// leaves the receipt fields blank and shows no message.
TEST_F(BdFrmBuscaRecibosParcelas, ParcelaSemRecibosMostraListaVaziaSemMensagem)
{
    TformBuscaRecibosParcelas j(nullptr, "000009", "0,00", "10", "OUTRO", "E", "05/04/2023 00:00:00");
    EXPECT_EQ(j.windowTitle(), QStringLiteral("Lista de Recibos e Parcelas Relacionadas"));
    EXPECT_EQ(j.AdoQryConsulta->rowCount(), 0);
    EXPECT_TRUE(j.edtNumeroRecibo->text().isEmpty());
    EXPECT_TRUE(j.edtValorTotalRecibo->text().isEmpty());
    EXPECT_EQ(j.edtDocumento->text(), QStringLiteral("OUTRO"));
    EXPECT_TRUE(m_respostas.exibidas.isEmpty());
}

// Goes from the receipts of one instalment to the other instalments of the chosen receipt, first
// by double click and then by changing the tab.
TEST_F(BdFrmBuscaRecibosParcelas, ParcelaPagaPorDoisRecibosEOutrasParcelasDoRecibo)
{
    TformBuscaRecibosParcelas j(nullptr, "000001", "150,00", "10", "D1", "E", "05/04/2023 00:00:00");
    EXPECT_EQ(coluna(j.AdoQryConsulta, 0), QStringList({"1", "2"}));
    EXPECT_EQ(coluna(j.AdoQryConsulta, 1), QStringList({"100,00", "50,00"}));
    EXPECT_EQ(coluna(j.AdoQryConsulta, 2), QStringList({"06/04/2023", "07/04/2023"}));
    EXPECT_EQ(j.edtNumeroRecibo->text(), QStringLiteral("1"));
    EXPECT_EQ(j.edtValorTotalRecibo->text(), QStringLiteral("170,00"));
    EXPECT_EQ(j.edtAmortizacao->text(), QStringLiteral("150,00"));
    // The instalments tab stays hidden until a receipt is opened with a double click.
    EXPECT_FALSE(j.PgCtrolMdCadastro->isTabVisible(1));

    j.DBGrid1->setCurrentIndex(j.AdoQryConsulta->index(0, 0));
    j.DBGrid1DblClick();
    EXPECT_EQ(j.PgCtrolMdCadastro->currentWidget(), j.TbsParcelas);
    // Receipt 1 paid D1 and X9. D1 is the instalment being looked up, so X9 alone is listed as
    // related.
    EXPECT_EQ(coluna(j.ADOQryParcelas, 1), QStringList({"X9"}));
    EXPECT_EQ(coluna(j.ADOQryParcelas, 2), QStringList({"70,00"}));

    j.PgCtrolMdCadastro->setCurrentWidget(j.TbsRecibos);
    j.DBGrid1->setCurrentIndex(j.AdoQryConsulta->index(1, 0));
    j.DBGrid1CellClick();
    EXPECT_EQ(j.edtNumeroRecibo->text(), QStringLiteral("2"));
    EXPECT_EQ(j.edtValorTotalRecibo->text(), QStringLiteral("50,00"));
    j.PgCtrolMdCadastro->setCurrentWidget(j.TbsParcelas);
    // Showing the tab reloads it for the receipt now selected. Receipt 2 paid nothing but D1, so
    // the X9 row from before must be gone.
    EXPECT_EQ(j.ADOQryParcelas->rowCount(), 0);
    EXPECT_TRUE(m_respostas.exibidas.isEmpty());
}

// Items "D5/1", "D5/2" stand for the instalments of document "D5/P" due
// that day; a card company sees the receipts of its card sales' customer.
TEST_F(BdFrmBuscaRecibosParcelas, DocumentoParceladoEAdministradoraDeCartao)
{
    recibo(4, 10, "30,00");
    item(4, "000001", "D5/1", "20,00");
    item(4, "000001", "D5/2", "10,00", QDate(2023, 5, 5));
    TformBuscaRecibosParcelas parcelado(nullptr, "000001", "20,00", "10", "D5/P", "E", "05/04/2023");
    // D5/1 is due on the date asked for and counts with its 20,00. D5/2 is due on 5 May, so its
    // 10,00 is not added to the amount.
    EXPECT_EQ(coluna(parcelado.AdoQryConsulta, 0), QStringList({"4"}));
    EXPECT_EQ(coluna(parcelado.AdoQryConsulta, 1), QStringList({"20,00"}));
    parcelado.DBGrid1DblClick();
    // Both items of receipt 4 belong to the document D5/P, so neither is shown as another
    // instalment.
    EXPECT_EQ(coluna(parcelado.ADOQryParcelas, 1), QStringList());

    // Once the entry names person 50 as its card company, opening with 50 finds the receipts of
    // customer 10. Receipt 3, of person 11, still stays out.
    sql("UPDATE Lancto SET cdConvenio = 50 WHERE dsLancamento = '000001'");
    TformBuscaRecibosParcelas cartao(nullptr, "000001", "150,00", "50", "D1", "E", "05/04/2023");
    EXPECT_EQ(coluna(cartao.AdoQryConsulta, 0), QStringList({"1", "2"}));
}

}  // namespace
