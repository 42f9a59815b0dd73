#pragma once
#include "GruposBanco.h"
#include "fixtures/FalhaForcada.h"
#include "registration/FrmCdUnidade.h"

#include <QLineEdit>
#include <QTableView>
#include <algorithm>

// The units window on a new shop's database: units and products written
// straight, user 7 holding every right of the units' item (257).
class UnidadesBanco : public GruposBanco {
protected:
    void SetUp() override
    {
        GruposBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        concedeTag("257");
    }
    static std::unique_ptr<TFrmCdUnidade> abre() { return abreCadastro<TFrmCdUnidade>(); }

    static void unidadeEm(const QSqlDatabase& banco, const char* sigla, const char* descricao, int fracionado = 0,
                          int numero = 67)
    {
        Consulta(banco)
            .sql(QStringLiteral("INSERT INTO Unidade (dsUnidade, dsDescricaoUnidade, Fracionado, numero) "
                                "VALUES (:u, :d, :f, :n)"))
            .bind(QStringLiteral(":u"), QString::fromUtf8(sigla))
            .bind(QStringLiteral(":d"), QString::fromUtf8(descricao))
            .bind(QStringLiteral(":f"), fracionado)
            .bind(QStringLiteral(":n"), numero)
            .exec();
    }
    void unidade(const char* sigla, const char* descricao, int fracionado = 0, int numero = 67)
    {
        unidadeEm(db(), sigla, descricao, fracionado, numero);
    }
    static void produtoDaUnidadeEm(const QSqlDatabase& banco, int codigo, const char* sigla)
    {
        Consulta(banco)
            .sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsUnidade) VALUES (:c, :n, :u)"))
            .bind(QStringLiteral(":c"), codigo)
            .bind(QStringLiteral(":n"), QStringLiteral("PRODUTO %1").arg(codigo))
            .bind(QStringLiteral(":u"), QString::fromUtf8(sigla))
            .exec();
    }
    void produtoDaUnidade(int codigo, const char* sigla) { produtoDaUnidadeEm(db(), codigo, sigla); }

    // Every unit as "abbreviation|description|Fracionado|numero", sorted here
    // so both engines' orders of text agree.
    QStringList unidades()
    {
        QStringList r = linhas(QStringLiteral("SELECT dsUnidade, dsDescricaoUnidade, Fracionado, numero FROM Unidade"));
        std::sort(r.begin(), r.end());
        return r;
    }
    // The products as "code|abbreviation".
    QStringList unidadesDosProdutos()
    {
        return linhas(QStringLiteral("SELECT cdProduto, dsUnidade FROM Produto ORDER BY cdProduto"));
    }

    // Shows the unit of that abbreviation, as a double click on its row does.
    static void mostraUnidade(TFrmCdUnidade& j, const QString& sigla)
    {
        const int linha = int(coluna(j, "dsUnidade").indexOf(sigla));
        ASSERT_GE(linha, 0) << sigla.toStdString();
        mostraLinha(j, linha);
        ASSERT_EQ(j.edtUnidade->text(), sigla);
    }

    // Every insert, update or delete (evento) of tabela fails from now on,
    // inside the statement's transaction, on either engine.
    void falhaEm(const char* tabela, const char* evento) { FalhaForcada::em(db(), motor(), tabela, evento); }
    void semFalhaEm(const char* tabela, const char* evento) { FalhaForcada::retira(db(), motor(), tabela, evento); }

    // Types into a field as the user does, the focus on it first.
    static void digita(QLineEdit* campo, const QString& texto)
    {
        campo->setFocus();
        QTest::keyClicks(campo, texto);
    }
};
