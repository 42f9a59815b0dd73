#pragma once
#include "ProdutosCadastroBanco.h"

#include "platform/Moeda.h"
#include "products/FrmCdLote.h"

#include <QDateEdit>

// The product window's shop with product 7 (maker 30, "FABRICA"), shown in
// the product window, and its lot window over it. Lots are written as the
// shop's other programs write their document rows; the window writes the
// adjustment rows.
class BancoLotes : public BancoProdutos {
protected:
    void SetUp() override
    {
        BancoProdutos::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        produto({7, "DIPIRONA 500MG"});
        sql("UPDATE Produto SET dsReferencia = 'REF-7' WHERE cdProduto = 7");
        gCasasQtd = 2;
        gCampo_46 = QStringLiteral("S");
    }

    // A document's row of the lot: a purchase (positive) or a sale (negative).
    void documento(const QString& lote, const QString& qtd, const QDate& validade = {}, const QDate& fabricacao = {},
                   int produto = 7)
    {
        Consulta q(db());
        q.sql(QStringLiteral("INSERT INTO IteLote (cdProduto, nrLote, dsLote, Validade, dtFabricacao, nrqtd, "
                             "dslancamento, dsstatus, cdpessoa, cdFabricante) VALUES (:P, :L, 'DOC', :V, :F, :Q, "
                             "'NF1', 'C', 3, 30)"))
            .bind(QStringLiteral(":P"), produto)
            .bind(QStringLiteral(":L"), lote)
            .bind(QStringLiteral(":Q"), Moeda::deTexto(qtd));
        if (validade.isValid()) q.bind(QStringLiteral(":V"), validade);
        else q.bindNulo(QStringLiteral(":V"));
        if (fabricacao.isValid()) q.bind(QStringLiteral(":F"), fabricacao);
        else q.bindNulo(QStringLiteral(":F"));
        q.exec();
    }

    Moeda soma(const QString& sqlDaSoma, const QString& lote)
    {
        return Moeda::deVariant(
            Consulta(db()).sql(sqlDaSoma).bind(QStringLiteral(":L"), lote).execEscalar());
    }
    // The lot's quantity, all its rows.
    Moeda total(const QString& lote)
    {
        return soma(QStringLiteral("SELECT COALESCE(SUM(nrqtd), 0) FROM IteLote WHERE cdProduto = 7 AND nrLote = :L"),
                    lote);
    }
    Moeda ajuste(const QString& lote)
    {
        return soma(QStringLiteral("SELECT nrqtd FROM IteLote WHERE cdProduto = 7 AND nrLote = :L AND "
                                   "dslancamento = '' AND dsstatus = '' AND cdpessoa = -1"),
                    lote);
    }
    int linhasDeAjuste(const QString& lote)
    {
        return Consulta(db())
            .sql(QStringLiteral("SELECT COUNT(*) FROM IteLote WHERE cdProduto = 7 AND nrLote = :L AND cdpessoa = -1"))
            .bind(QStringLiteral(":L"), lote)
            .execEscalar()
            .toInt();
    }

    // A count whose statement binds one date, :D.
    int contaNaData(const QString& sqlDaContagem, const QDate& data)
    {
        return Consulta(db()).sql(sqlDaContagem).bind(QStringLiteral(":D"), data).execEscalar().toInt();
    }

    // Every insert or delete of a lot row fails from now on, on either engine.
    void falhaNosLotes(const char* evento)
    {
        const QString e = QString::fromLatin1(evento);
        if (motor() == Motor::SQLite) {
            executa(db(), QStringLiteral("CREATE TRIGGER FalhaLote%1 BEFORE %1 ON IteLote BEGIN "
                                         "SELECT RAISE(ABORT, 'falha forcada'); END").arg(e));
            return;
        }
        executa(db(), QStringLiteral("CREATE OR REPLACE FUNCTION falhaForcada() RETURNS trigger AS $$ BEGIN "
                                     "RAISE EXCEPTION 'falha forcada'; END $$ LANGUAGE plpgsql"));
        executa(db(), QStringLiteral("CREATE TRIGGER FalhaLote%1 BEFORE %1 ON IteLote FOR EACH ROW EXECUTE FUNCTION "
                                     "falhaForcada()").arg(e));
    }

    // The product window showing product 7, and its lot window as it opens.
    std::unique_ptr<TFrmCdProduto> produtos;
    std::unique_ptr<TFrmcdLote> abreLotes()
    {
        produtos = abre();
        produtos->DBGrid1DblClick();
        auto l = std::make_unique<TFrmcdLote>(produtos.get());
        l->setAttribute(Qt::WA_DeleteOnClose, false);
        l->defineConexao(db());
        l->show();
        QApplication::setActiveWindow(l.get());
        l->FormActivate();
        return l;
    }
    void TearDown() override
    {
        produtos.reset();
        BancoProdutos::TearDown();
    }

    // The data tab in Padrao, the list's current row shown.
    static void dados(TFrmcdLote& l) { l.PgCtrolMdCadastro->setCurrentWidget(l.TBSheetMdCadastroDados); }
    // The list's row of that lot made current and shown on the data tab.
    static void escolhe(TFrmcdLote& l, const QString& lote)
    {
        l.PgCtrolMdCadastro->setCurrentWidget(l.TBSheetMdCadastroConsulta);
        for (int i = 0; i < l.ADOQryConsulta->linhasLidas(); ++i)
            if (l.ADOQryConsulta->valor(i, QStringLiteral("Lote")).toString() == lote) {
                l.DBGrid1->setCurrentIndex(l.ADOQryConsulta->index(i, 0));
                l.DBGrid1DblClick();
                return;
            }
        ADD_FAILURE() << "lote fora da lista: " << lote.toStdString();
    }
    // A new lot typed and saved.
    static void novo(TFrmcdLote& l, const QString& lote, const QString& qtd)
    {
        dados(l);
        clica(l.BtnMdNovo);
        l.EdtLote->setText(lote);
        l.EdtQtd->setText(qtd);
        clica(l.BtnMdSalvar);
    }
    static QStringList lotesListados(TFrmcdLote& l)
    {
        QStringList r;
        for (int i = 0; i < l.ADOQryConsulta->linhasLidas(); ++i)
            r << l.ADOQryConsulta->valor(i, QStringLiteral("Lote")).toString();
        return r;
    }
};
