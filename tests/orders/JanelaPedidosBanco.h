/*
 * Base fixture for tests that drive the order window inside the real main window, over a database.
 * SetUp writes the rows first, then sets the clock, the rights and the user, and shows the frame
 * last; a test then calls abre, which goes through the menu action and the registry of child
 * windows. The helpers for products, employees, switches and rights work on that same database and
 * global state, so they belong after this SetUp. TearDown goes the other way: windows first, then
 * the globals, the folder and the database.
 */
#pragma once
#include "PedidosBanco.h"
#include "core/ConfiguracaoSnapshot.h"
#include "core/EstadoLogin.h"
#include "core/Permissoes.h"
#include "fixtures/PastaPrograma.h"
#include "fixtures/Respostas.h"
#include "orders/FrmPedidos.h"
#include "orders/RegistroPedidos.h"
#include "platform/FiltroMensagens.h"
#include "shell/FrmPrincipal.h"
#include "shell/RegistroFilhas.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <memory>

// The order window as an attendant opens it: "Pedidos..." in the frame
// window's menu, on a shop whose configuration row offers the three kinds of
// order and whose counter stands at 123, with products, packaging types,
// employees, neighbourhoods and delivery hours on file, the server's clock
// stopped on 05/04/2025 and the user holding "Pedidos" (802: view and alter)
// and the delivery fee (851).
class JanelaPedidosBanco : public PedidosBanco {
protected:
    // Derived fixtures build their times from this day, but ItemPedidoBanco writes the same date
    // out again for the workstation's clock, so change both together.
    static inline const QDate kHojeJanela = QDate(2025, 4, 5);

    void SetUp() override
    {
        PedidosBanco::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked here before the database is touched.
        if (IsSkipped() || HasFatalFailure()) return;
        pasta = std::make_unique<PastaPrograma>();
        sql("INSERT INTO Sequencial (cdCodigo, nrPedidos) VALUES (1, 123)");
        sql("INSERT INTO Configuracao (cdConfiguracao, UsaOpcaoDelivery, UsaOpcaoMesa, UsaOpcaoBalcao) "
            "VALUES (1, 1, 1, 1)");
        // The flags tell two inactive products apart: CERVEJA points at '02', flagged 'S', and
        // GUARDANAPO at '01', flagged 'N'.
        sql("INSERT INTO Aliquotas (DSCODTRIBUTACAO, VLVALOR, DSFLAG) VALUES ('01', 18, 'N'), ('02', 0, 'S')");
        sql("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (1, 'PIZZARIA'), (2, 'RESTAURANTE')");
        produto(10, "PIZZA CALABRESA", "S", "01", 1, "00", 5, "7891000000010");
        produto(11, "REFRIGERANTE", "S", "01", 2, "00", 9, "7891000000011");
        produto(12, "CERVEJA", "N", "02", 2, "00", 3, "");       // inactive, but its tax row is active
        produto(13, "GUARDANAPO", "N", "01", 1, "00", 5, "");    // inactive: not sold
        produto(14, "EMBALAGEM", "S", "01", 1, "07", 5, "");     // not an item for sale
        produto(15, "AGUA", "S", "01", 1, "00", 0, "");          // out of stock
        // Inserted neither by name nor by count (1, 3, 2), so a sorted list cannot come out right
        // merely by insertion order.
        sql("INSERT INTO tipoEmbalagem (dsTipoEmbalagem, qtdAcompanhamentos) VALUES ('PEQUENA', 1), "
            "('GRANDE', 3), ('MEDIA', 2)");
        relogioEm(QDateTime(kHojeJanela, QTime(19, 0)));
        // The rights are global and concede only adds to them, so the table is emptied before the
        // three grants.
        LimpaPermissoes();
        concede("802", Permissoes::Visualizar);
        concede("802", Permissoes::Alterar);
        concede("851", Permissoes::Visualizar);
        gCodigoUsuario = QStringLiteral("1");
        FiltroMensagens::instala();
        RegistraPedidos();
        frame = std::make_unique<TFormPrincipal>();
        frame->aoTerminar = [] {};
        frame->resize(1600, 900);
        frame->show();
        // Being fatal, a frame that never shows stops derived SetUps too, through their own
        // HasFatalFailure check.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }
    // GoogleTest calls this even after a skipped or failed SetUp, so frame and pasta may still be
    // null here; resetting a null unique_ptr does nothing.
    void TearDown() override
    {
        {
            RespostasMensagem semEspera;  // nothing may wait on a box while the frame goes
            frame.reset();
        }
        // Objects handed to deleteLater are destroyed now, while the registry, the globals and the
        // database still exist for their destructors.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        RegistroFilhas::remove(QStringLiteral("TFrmPedidos"));
        LimpaPermissoes();
        LimpaConfiguracaoSnapshot();
        LimpaEstadoLogin();
        pasta.reset();
        PedidosBanco::TearDown();
    }

    // Prices follow from the code: product 10 gets vlPreco 10 and vlAtacado 9. A test that adds a
    // product therefore chooses its price by choosing cd.
    void produto(int cd, const char* nome, const char* ativo, const char* tributacao, int grupo, const char* tipo,
                 double estoque, const char* barras)
    {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsAtivo, dsCodTributacao, cdGrupo, "
                                "dsTIPO_ITEM, nrQtdReal, cdFabricante, vlPreco, vlAtacado, dsUnidade) "
                                "VALUES (:cd, :nm, :at, :tr, :gr, :ti, :qt, :cb, :pr, :pa, 'UN')"))
            .bind(QStringLiteral(":cd"), cd)
            .bind(QStringLiteral(":nm"), QString::fromUtf8(nome))
            .bind(QStringLiteral(":at"), QString::fromLatin1(ativo))
            .bind(QStringLiteral(":tr"), QString::fromLatin1(tributacao))
            .bind(QStringLiteral(":gr"), grupo)
            .bind(QStringLiteral(":ti"), QString::fromLatin1(tipo))
            .bind(QStringLiteral(":qt"), estoque)
            .bind(QStringLiteral(":cb"), QString::fromLatin1(barras))
            .bind(QStringLiteral(":pr"), Moeda::inteiro(cd))
            .bind(QStringLiteral(":pa"), Moeda::inteiro(cd - 1))
            .exec();
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO ItePromocao (cdProduto, dsPromocao) VALUES (:cd, 'N')"))
            .bind(QStringLiteral(":cd"), cd)
            .exec();
    }

    // An employee, active, of that job title (made when missing).
    void funcionario(int cd, const char* nome, const char* cargo)
    {
        const QString nmCargo = QString::fromUtf8(cargo);
        QVariant cdCargo = Consulta(db())
                               .sql(QStringLiteral("SELECT cdCargo FROM Cargo WHERE nmCargo = :n"))
                               .bind(QStringLiteral(":n"), nmCargo)
                               .execEscalar();
        // No matching row may show as an invalid or a null value; both count as a missing job
        // title. The new code is the highest plus one, or 1 in an empty table, where COALESCE
        // turns the null maximum into 0.
        if (!cdCargo.isValid() || cdCargo.isNull()) {
            cdCargo = escalar(QStringLiteral("SELECT COALESCE(MAX(cdCargo), 0) + 1 FROM Cargo")).toInt();
            Consulta(db())
                .sql(QStringLiteral("INSERT INTO Cargo (cdCargo, nmCargo) VALUES (:c, :n)"))
                .bind(QStringLiteral(":c"), cdCargo)
                .bind(QStringLiteral(":n"), nmCargo)
                .exec();
        }
        // The person and the employee rows share the code cd, which is what ties them together.
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, dsAtivo) VALUES (:c, :n, 'S')"))
            .bind(QStringLiteral(":c"), cd)
            .bind(QStringLiteral(":n"), QString::fromUtf8(nome))
            .exec();
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Funcionario (cdPessoa, cdCargo, nmFuncionario) VALUES (:c, :g, :n)"))
            .bind(QStringLiteral(":c"), cd)
            .bind(QStringLiteral(":g"), cdCargo)
            .bind(QStringLiteral(":n"), QString::fromUtf8(nome))
            .exec();
    }

    // A configuration switch of the order window (a bit column).
    void liga(const char* coluna, bool valor = true)
    {
        // The column name is pasted into the text because SQL cannot bind identifiers. There is no
        // WHERE, so the switch changes in every configuration row; SetUp inserts one.
        sql(QStringLiteral("UPDATE Configuracao SET %1 = %2")
                .arg(QString::fromLatin1(coluna), valor ? QStringLiteral("1") : QStringLiteral("0")));
    }

    // Grants the user one right of a tag, beside the rights it already has.
    static void concede(const char* tag, Permissoes::Celula direito)
    {
        const QString t = QString::fromLatin1(tag);
        for (Permissoes::Linha& l : gPermissoes) {
            // Stops at the tag's own row or the first empty one, whichever comes first. Granting
            // 802 twice thus fills two cells of one row, and 851 takes the next. With no such row
            // left, the loop ends and nothing is granted.
            if (!l[Permissoes::Tag].isEmpty() && l[Permissoes::Tag] != t) continue;
            l[Permissoes::Tag] = t;
            l[direito] = QStringLiteral("X");
            return;
        }
    }
    static void retira(const char* tag, Permissoes::Celula direito)
    {
        // Only the right is cleared; the tag stays, so the row is not freed and a later concede
        // finds it again.
        for (Permissoes::Linha& l : gPermissoes)
            if (l[Permissoes::Tag] == QLatin1String(tag)) l[direito].clear();
    }

    // "Corvane.ini" beside the program.
    void corvane(const QByteArray& texto) const
    {
        // Truncate replaces the text of an earlier call, and the file is closed when f goes out of
        // scope.
        QFile f(pasta->arquivo(QStringLiteral("Corvane.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto);
    }

    // "Pedidos..." in the menu; the window it opened.
    TFrmPedidos* abre()
    {
        frame->acao(QStringLiteral("MiPedidos"))->trigger();
        return RegistroFilhas::aberta<TFrmPedidos>(QStringLiteral("FrmPedidos"));
    }
    // Null when the window's direct parent is not an MDI frame; janela itself must not be null.
    static QMdiSubWindow* moldura(QWidget* janela) { return qobject_cast<QMdiSubWindow*>(janela->parentWidget()); }
    // Qt carries out deleteLater from a running event loop, which a test body does not return to,
    // so closed windows stay alive until this is called.
    static void liberaFechadas() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    int sequencial() { return escalar(QStringLiteral("SELECT nrPedidos FROM Sequencial WHERE cdCodigo = 1")).toInt(); }

    // A control of the window by its name.
    template <class T>
    static T* controle(const QWidget* janela, const char* nome)
    {
        // Searches all descendants; null when the name is absent or belongs to a control of
        // another type.
        return janela->findChild<T*>(QString::fromLatin1(nome));
    }

    // Declared before frame so that, even without TearDown's resets, the frame would be destroyed
    // first and the folder after it.
    std::unique_ptr<PastaPrograma> pasta;
    std::unique_ptr<TFormPrincipal> frame;
};
