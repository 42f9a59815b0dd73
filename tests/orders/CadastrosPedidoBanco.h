#pragma once
#include "PizzasBanco.h"
#include "core/ConfiguracaoSnapshot.h"
#include "core/Permissoes.h"
#include "fixtures/Respostas.h"
#include "shell/FrmCadEstados.h"

#include <QApplication>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>
#include <memory>

// The order-side registration windows on a shop's database: the reference
// rows of their own (states SE and SP, five municipalities, regions 1 CENTRO
// and 2 SUL), the store in Aracaju, and the windows shown as the menu leaves
// them.
class CadastrosPedidoBanco : public PizzasBanco {
protected:
    void SetUp() override
    {
        PizzasBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sql(QStringLiteral("INSERT INTO Estado (dsUf) VALUES ('SP'), ('SE')"));
        sql(QStringLiteral("INSERT INTO Municipio (CDMUNICIPIO, DSMUNICIPIO, DSUF) VALUES "
                           "('2800308', 'Aracaju', 'SE'), ('2802106', 'Estância', 'SE'), "
                           "('2803500', 'Lagarto', 'SE'), ('2802908', 'Itabaiana', 'SE'), "
                           "('3550308', 'São Paulo', 'SP')"));
        sql(QStringLiteral("INSERT INTO Regiao (cdRegiao, dsRegiao) VALUES (1, 'CENTRO'), (2, 'SUL')"));
        sql(QStringLiteral("UPDATE Configuracao SET dsUf = 'SE', Codigo_Municipio = '2800308'"));
        gDsUf = QStringLiteral("SE");
        gCodigoMunicipio = QStringLiteral("2800308");
        LimpaPermissoes();
    }
    void TearDown() override
    {
        gDsUf = QString();
        gCodigoMunicipio.clear();
        LimpaPermissoes();
        PizzasBanco::TearDown();
    }

    // The window shown and activated, as the menu leaves it.
    template <class T>
    static std::unique_ptr<T> abreCadastro()
    {
        auto j = std::make_unique<T>();
        j->setAttribute(Qt::WA_DeleteOnClose, false);
        j->show();
        QApplication::setActiveWindow(j.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(j.get()));
        j->FormActivate();
        return j;
    }
    static void clica(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    // Every right of the tag but those listed.
    static void concedeTag(const char* tag, std::initializer_list<Permissoes::Celula> menos = {})
    {
        Permissoes::Linha& l = gPermissoes[0];
        l[Permissoes::Tag] = QString::fromLatin1(tag);
        for (int c = Permissoes::Incluir; c < Permissoes::Celulas; ++c) l[c] = QStringLiteral("X");
        for (Permissoes::Celula c : menos) l[c].clear();
    }

    // A column of the window's list, row by row, as read from the query.
    static QStringList coluna(const TFrmMdCadastro& j, const char* nome)
    {
        QStringList r;
        for (int l = 0; l < j.ADOQryConsulta->rowCount(); ++l)
            r << j.ADOQryConsulta->valor(l, QString::fromLatin1(nome)).toString();
        return r;
    }
    // The rows of a statement, their columns joined by "|".
    QStringList linhas(const QString& sql)
    {
        Consulta q(db());
        q.sql(sql).exec();
        QStringList r;
        while (q.next()) {
            QStringList celulas;
            for (int c = 0; c < q.qsql().record().count(); ++c) celulas << q.valor(c).toString();
            r << celulas.join(u'|');
        }
        return r;
    }
};
