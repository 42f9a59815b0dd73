#pragma once
#include "PedidosBanco.h"
#include "core/EstadoLogin.h"

#include <QDateTime>

// A shop's database with what pizzas are made of, written directly: sizes
// with their slices, product groups, flavours (products with the tax rate
// and the promotion row the product readers join them with) and prices per
// size. The server's clock stands still on a working day and user 7 is
// logged in.
class PizzasBanco : public PedidosBanco {
public:
    static inline const QDate kHoje = QDate(2026, 12, 17);

protected:
    void SetUp() override
    {
        PedidosBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        relogioEm(QDateTime(kHoje, QTime(19, 30, 5)));
        // the tax rate a product is read with
        sql(QStringLiteral("INSERT INTO Aliquotas (DSCODTRIBUTACAO, VLVALOR, NRREDUCAO) VALUES ('T1', 17, 0)"));
        gCodigoUsuario = QStringLiteral("7");
    }
    void TearDown() override
    {
        gCodigoUsuario = QString();
        PedidosBanco::TearDown();
    }

    void tamanho(int cd, const QString& descricao, int fatias)
    {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO TamanhoPizza (cdTamanhoPizza, dsDescricao, nrFatiaMaxQtd) "
                                "VALUES (:cd, :ds, :nr)"))
            .bind(QStringLiteral(":cd"), cd)
            .bind(QStringLiteral(":ds"), descricao)
            .bind(QStringLiteral(":nr"), fatias)
            .exec();
    }
    void grupo(int cd, const QString& nome)
    {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (:cd, :nm)"))
            .bind(QStringLiteral(":cd"), cd)
            .bind(QStringLiteral(":nm"), nome)
            .exec();
    }
    void produto(int cd, const QString& nome, int cdGrupo = 0, const QString& tipoItem = QStringLiteral("00"),
                 const QString& ativo = QStringLiteral("S"))
    {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, cdGrupo, dsTIPO_ITEM, dsAtivo, vlPreco, "
                                "nrQtdReal, dsCodTributacao) VALUES (:cd, :nm, :gr, :ti, :at, 25, 0, 'T1')"))
            .bind(QStringLiteral(":cd"), cd)
            .bind(QStringLiteral(":nm"), nome)
            .bind(QStringLiteral(":gr"), cdGrupo ? QVariant(cdGrupo) : QVariant(QMetaType::fromType<int>()))
            .bind(QStringLiteral(":ti"), tipoItem)
            .bind(QStringLiteral(":at"), ativo)
            .exec();
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO ItePromocao (cdProduto, dsPromocao, vlPreco) VALUES (:cd, 'N', 0)"))
            .bind(QStringLiteral(":cd"), cd)
            .exec();
    }
    void preco(int cdTamanho, int cdProduto, const char* valor)
    {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO IteTamanhoPizza (cdTamanhoPizza, cdProduto, vlTamanhoPreco) "
                                "VALUES (:t, :p, :v)"))
            .bind(QStringLiteral(":t"), cdTamanho)
            .bind(QStringLiteral(":p"), cdProduto)
            .bind(QStringLiteral(":v"), Moeda::deTexto(QString::fromLatin1(valor)))
            .exec();
    }
    int conta(const QString& sql) { return escalar(sql).toInt(); }
};
