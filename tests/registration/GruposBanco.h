/*
 * Writes groups, subgroups and products straight into the test database and offers ways to look at
 * what the windows made of them. The writers come first, then mostraLinha brings a row to the data
 * tab, and produtos or relatorioDe turns the stored prices or a previewed report into plain text
 * for comparison. falhaAoAlterarProduto2 makes one update fail on purpose, so a test can see what
 * remains of a change that touches several products.
 */
#pragma once
#include "CadastrosSimplesBanco.h"
#include "core/ConfiguracaoSnapshot.h"
#include "platform/PreviaRelatorio.h"

#include <optional>

// The group and subgroup windows on a new shop's database: groups,
// subgroups and products written straight, the installation's switches
// (commission basis, customer identifier, comanda app) given back at the end.
class GruposBanco : public CadastrosSimplesBanco {
protected:
    // Tests assign these globals themselves, as there is no SetUp here. They outlive the fixture,
    // so a value left over would change how the next test's windows behave.
    void TearDown() override
    {
        gCampo_11 = QString();
        gFlagEmpresa = QString();
        gUsaVeskDelivery = false;
        CadastrosSimplesBanco::TearDown();
    }
    // All commissions start at zero, so a test that needs others updates the row afterwards, as
    // gruposDoRelatorio does.
    void grupo(int codigo, const char* nome, bool comanda = false)
    {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo, vlComissao, vlComissao1, vlComissao2, dsLote, "
                                "vlFator, dsAtivoVESKComanda, AtivoApp) VALUES (:c, :n, 0, 0, 0, 'N', 0, :v, 0)"))
            .bind(QStringLiteral(":c"), codigo)
            .bind(QStringLiteral(":n"), QString::fromUtf8(nome))
            .bind(QStringLiteral(":v"), comanda)
            .exec();
    }
    void subgrupo(int codigo, const char* nome, int cdGrupo, bool comanda = false)
    {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO SubGrupo (cdSubGrupo, nmSubGrupo, cdGrupo, vlComissao, dsAtivoVESKComanda, "
                                "AtivoApp) VALUES (:c, :n, :g, 0, :v, 0)"))
            .bind(QStringLiteral(":c"), codigo)
            .bind(QStringLiteral(":n"), QString::fromUtf8(nome))
            .bind(QStringLiteral(":g"), cdGrupo)
            .bind(QStringLiteral(":v"), comanda)
            .exec();
    }
    void produto(int codigo, int cdGrupo, int cdSubGrupo, const char* peso = "0", const char* preco = "10")
    {
        produtoEm(db(), codigo, cdGrupo, cdSubGrupo, peso, preco);
    }
    // Static and given its connection, so a test can also write through a database other than the
    // fixture's own. The name follows from the code, as in "PRODUTO 7" for 7, and one price fills
    // both the retail and the wholesale column.
    static void produtoEm(const QSqlDatabase& banco, int codigo, int cdGrupo, int cdSubGrupo, const char* peso,
                          const char* preco)
    {
        Consulta(banco)
            .sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, cdGrupo, cdSubGrupo, nrPeso, vlPreco, "
                                "vlAtacado) VALUES (:c, :n, :g, :s, :p, :v, :v2)"))
            .bind(QStringLiteral(":c"), codigo)
            .bind(QStringLiteral(":n"), QStringLiteral("PRODUTO %1").arg(codigo))
            .bind(QStringLiteral(":g"), cdGrupo)
            .bind(QStringLiteral(":s"), cdSubGrupo)
            .bind(QStringLiteral(":p"), Moeda::deTexto(QString::fromLatin1(peso)))
            .bind(QStringLiteral(":v"), Moeda::deTexto(QString::fromLatin1(preco)))
            .bind(QStringLiteral(":v2"), Moeda::deTexto(QString::fromLatin1(preco)))
            .exec();
    }
    // Products: code, group, subgroup, retail and wholesale price ("0.00").
    QStringList produtos()
    {
        Consulta q(db());
        q.sql(QStringLiteral("SELECT cdProduto, cdGrupo, cdSubGrupo, vlPreco, vlAtacado FROM Produto ORDER BY cdProduto"))
            .exec();
        // Each product becomes one line: produto(5, 1, 10) reads back as "5|1|10|10.00|10.00". The
        // query orders by code, so the list can be compared whole.
        QStringList r;
        while (q.next())
            r << QStringLiteral("%1|%2|%3|%4|%5")
                     .arg(q.inteiro(QStringLiteral("cdProduto")))
                     .arg(q.inteiro(QStringLiteral("cdGrupo")))
                     .arg(q.inteiro(QStringLiteral("cdSubGrupo")))
                     .arg(q.moeda(QStringLiteral("vlPreco")).formata(2, false),
                          q.moeda(QStringLiteral("vlAtacado")).formata(2, false));
        return r;
    }
    // The list's row shown on the data tab, as a double click leaves it.
    template <class J>
    static void mostraLinha(J& j, int linha)
    {
        // Works for a window type that has these members under the same names. linha counts from 0
        // in the order the list shows.
        j.DBGrid1->setCurrentIndex(j.ADOQryConsulta->index(linha, 0));
        j.DBGrid1DblClick();
    }
    // The text of the report a click previews; nothing when none showed.
    static std::optional<QString> relatorioDe(QPushButton* botao)
    {
        // Stays empty unless a preview opens, which keeps "no report" apart from a report with
        // empty text.
        std::optional<QString> texto;
        // Holds texto by reference, so the responder must be removed before this function returns.
        // The text is taken while the preview still exists, and if several open, the last one
        // wins.
        Dialogos::instalaRespondedor([&](QDialog* d) {
            if (auto* p = qobject_cast<PreviaRelatorio*>(d)) texto = TextoRelatorio::de(p->documento());
            // Every dialog is rejected, the preview included, so the click can return without a
            // user.
            return int(QDialog::Rejected);
        });
        clica(botao);
        Dialogos::removeRespondedor();
        return texto;
    }
    // The store name the reports' heading reads.
    void loja(const QString& nmEmpresa)
    {
        Consulta q(db());
        q.sql(QStringLiteral("UPDATE Configuracao SET nmEmpresa = :n")).bind(QStringLiteral(":n"), nmEmpresa).exec();
        // The update has no WHERE and reaches an existing row whatever its code. Only an empty
        // table goes on to the insert, so calling loja twice doesn't add a second row.
        if (q.linhasAfetadas() > 0) return;
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Configuracao (cdConfiguracao, nmEmpresa) VALUES (1, :n)"))
            .bind(QStringLiteral(":n"), nmEmpresa)
            .exec();
    }
    // Two groups, the second with two subgroups, for the reports.
    void gruposDoRelatorio()
    {
        // BEBIDAS keeps zero commissions and has no subgroup, so the reports also meet a group
        // with nothing beneath it.
        grupo(1, "BEBIDAS");
        grupo(2, "PIZZAS");
        sql(QStringLiteral("UPDATE Grupo SET vlComissao = 1.5, vlComissao1 = 2, vlComissao2 = 0.25 WHERE cdGrupo = 2"));
        subgrupo(10, "SALGADAS", 2);
        subgrupo(11, "DOCES", 2);
    }
    // A statement run as it stands (a trigger body).
    void direto(const QString& texto) { executa(db(), texto); }
    // Updates of the product coded 2 fail from now on, on either engine.
    void falhaAoAlterarProduto2()
    {
        // The trigger stays in the database once created, so call this once per test, after the
        // product rows are in place.
        if (motor() == Motor::SQLite) {
            // ABORT undoes the whole failing statement, including rows it had already changed, but
            // keeps earlier statements of the same transaction. Undoing those takes a rollback by
            // the code under test.
            direto(QStringLiteral("CREATE TRIGGER FalhaProduto2 BEFORE UPDATE ON Produto WHEN OLD.cdProduto = 2 "
                                  "BEGIN SELECT RAISE(ABORT, 'falha forcada'); END"));
            return;
        }
        // PostgreSQL triggers call a function, so it is created first and holds the condition.
        // RETURN NEW lets the other products through; returning NULL would silently skip their
        // update. After the exception, the open transaction refuses further statements until it is
        // rolled back.
        direto(QStringLiteral("CREATE FUNCTION falhaProduto2() RETURNS trigger AS $$ BEGIN IF OLD.cdProduto = 2 THEN "
                              "RAISE EXCEPTION 'falha forcada'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
        direto(QStringLiteral("CREATE TRIGGER FalhaProduto2 BEFORE UPDATE ON Produto FOR EACH ROW EXECUTE FUNCTION "
                              "falhaProduto2()"));
    }
};
