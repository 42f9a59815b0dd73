/*
 * Fixture on which the cash window's tests are built. Setting up opens the shop's database, gives
 * the test a folder of its own and replaces the process-wide login, permission and configuration
 * state with a known user, clock and three people. A test then inserts entries and documents,
 * grants rights and opens the window, which the fixture owns; the readers of the grid and the
 * boxes work just once it is open. Tearing down takes the window first and the database last, and
 * clears the globals, because they outlive a test.
 */
#pragma once
#include "cash/FrmCaixa.h"
#include "core/ArquivosEstacao.h"
#include "core/ConfiguracaoSnapshot.h"
#include "core/EstadoLogin.h"
#include "core/Permissoes.h"
#include "fixtures/BancoLoja.h"
#include "fixtures/PastaPrograma.h"
#include "fixtures/Respostas.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <memory>

// A shop whose cash register holds the entries each test writes, with the
// workstation's clock stopped on kHoje, a user who may alter the cash
// register, and the program's folder of its own ("Corvane.ini").
class CaixaBanco : public BancoLoja {
protected:
    static inline const QDate kHoje = QDate(2026, 3, 14);
    static constexpr int kOperador = 7;   // MARIA, an employee
    static constexpr int kOutroOperador = 8;  // JOAO, an employee
    static constexpr int kCliente = 100;  // ANA CLIENTE

    // One cash entry; the defaults make a listed credit of today.
    struct Lancamento {
        QString tipo = QStringLiteral("C");
        QString forma = QStringLiteral("Dinheiro");
        QString categoria = QStringLiteral("Venda de Produtos");
        QString valor = QStringLiteral("10.00");
        QString documento = QStringLiteral("000100");
        QString status = QStringLiteral("F");
        int operador = kOperador;
        int pessoa = kCliente;
        QDate dia = kHoje;
        QDateTime momento;  // dtDataHora; none by default, as this system writes them
        QVariant recibo;
        QString caixa;  // cd_Caixa
        int turno = 1;
        QString flag;   // dsFlag; empty writes NULL (a back-office entry)
    };

    void SetUp() override
    {
        BancoLoja::SetUp();
        // An ASSERT or skip in the base returns just from the base, so the rest must be stopped
        // here; there may be no database to write to.
        if (IsSkipped() || HasFatalFailure()) return;
        m_pasta = std::make_unique<PastaPrograma>();
        // Cleared before being set: what an earlier test left in these globals would otherwise
        // count as rights or login here.
        LimpaEstadoLogin();
        LimpaPermissoes();
        LimpaConfiguracaoSnapshot();
        gCodigoUsuario = QStringLiteral("7");
        gAlteraCaixa = QStringLiteral("S");
        relogioDaEstacaoEm(QDateTime(kHoje, QTime(15, 30)));
        usuario(kOperador, QStringLiteral("MARIA"));
        usuario(kOutroOperador, QStringLiteral("JOAO"));
        pessoa(kCliente, QStringLiteral("ANA CLIENTE"), QStringLiteral("C"));
    }
    void TearDown() override
    {
        // The window goes while the database and folder it may use still exist, and the deletions
        // it posted are delivered before they disappear.
        janela.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        LimpaEstadoLogin();
        LimpaPermissoes();
        LimpaConfiguracaoSnapshot();
        m_pasta.reset();
        BancoLoja::TearDown();
    }

    void pessoa(int cd, const QString& nome, const QString& ser, const QString& ativo = QStringLiteral("S"))
    {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (:c, :n, :s, :a)"))
            .bind(QStringLiteral(":c"), cd)
            .bind(QStringLiteral(":n"), nome)
            .bind(QStringLiteral(":s"), ser)
            .bind(QStringLiteral(":a"), ativo)
            .exec();
    }
    // An active user who is an employee, as the cash operators are.
    void usuario(int cd, const QString& nome)
    {
        // The person is written first and the employee row takes the same cdPessoa, which ties
        // code and name together.
        pessoa(cd, nome, QStringLiteral("U"));
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Funcionario (cdPessoa, cdCargo, nmFuncionario) VALUES (:c, 1, :n)"))
            .bind(QStringLiteral(":c"), cd)
            .bind(QStringLiteral(":n"), nome)
            .exec();
    }

    void lancamento(const Lancamento& l, const QSqlDatabase& banco = {})
    {
        // An invalid connection, the default, means the fixture's own; a valid one lets the entry
        // be written through another session.
        Consulta q(banco.isValid() ? banco : db());
        // cdCaixa is not in the list, so the database generates it. Empty caixa and flag and an
        // unset recibo are bound as typed nulls, since an empty text stored as such would not
        // match IS NULL.
        q.sql(QStringLiteral(
                  "INSERT INTO Caixa (dsLancamento, cdPessoa, dsStatus, cdPessoa_1, dtData, nrRecibo, vlValor, "
                  "dsDeb_Cred, dsExtenso, dsCaixa, cdTurno, cd_Caixa, dtDataHora, dsFlag) "
                  "VALUES (:doc, :p, :st, :op, :dia, :rec, :v, :t, :f, :cat, :tu, :cx, :mom, :flag)"))
            .bind(QStringLiteral(":doc"), l.documento)
            .bind(QStringLiteral(":p"), l.pessoa)
            .bind(QStringLiteral(":st"), l.status)
            .bind(QStringLiteral(":op"), l.operador)
            .bind(QStringLiteral(":dia"), l.dia)
            .bind(QStringLiteral(":rec"), l.recibo.isValid() ? l.recibo : QVariant(QMetaType::fromType<int>()))
            .bind(QStringLiteral(":v"), Moeda::deSql(l.valor))
            .bind(QStringLiteral(":t"), l.tipo)
            .bind(QStringLiteral(":f"), l.forma)
            .bind(QStringLiteral(":cat"), l.categoria)
            .bind(QStringLiteral(":tu"), l.turno)
            .bind(QStringLiteral(":cx"), l.caixa.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : l.caixa)
            .bind(QStringLiteral(":mom"), l.momento)
            .bind(QStringLiteral(":flag"), l.flag.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : l.flag)
            .exec();
    }

    // A document of Lancto.
    void documento(const QString& numero, int pessoa, const QString& status, const QString& emitente = {},
                   const QString& transformado = {}, const QVariant& convenio = {})
    {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dsEmitente, dsLancamento_1, "
                                "cdConvenio) VALUES (:d, :p, :s, :e, :t, :c)"))
            .bind(QStringLiteral(":d"), numero)
            .bind(QStringLiteral(":p"), pessoa)
            .bind(QStringLiteral(":s"), status)
            .bind(QStringLiteral(":e"), emitente.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : emitente)
            .bind(QStringLiteral(":t"), transformado.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : transformado)
            .bind(QStringLiteral(":c"), convenio.isValid() ? convenio : QVariant(QMetaType::fromType<int>()))
            .exec();
    }

    // Grants the user one right of a tag in the permission matrix.
    static void concede(const QString& tag, Permissoes::Celula direito = Permissoes::Visualizar)
    {
        for (Permissoes::Linha& l : gPermissoes) {
            // Stops at the first row that is free or has this tag. Rows fill from the start
            // without gaps, so a free row means that the tag is new, and a second call for a tag
            // adds to its rights: "834" with view, then with insert, ends as one row with both.
            // With no such row left nothing is granted.
            if (!l[Permissoes::Tag].isEmpty() && l[Permissoes::Tag] != tag) continue;
            l[Permissoes::Tag] = tag;
            l[direito] = QStringLiteral("X");
            return;
        }
    }

    // The installation whose nights are one period.
    void filtroPorHora(const QString& cnpj)
    {
        GravaIni(QStringLiteral("CAIXA"), QStringLiteral("CnpjFiltroHora"), cnpj, ArquivosEstacao::arquivoCorvane());
    }

    TFrmCaixa& abre()
    {
        janela = std::make_unique<TFrmCaixa>();
        // The unique_ptr owns the window; deletion on close would free it a second time.
        janela->setAttribute(Qt::WA_DeleteOnClose, false);
        janela->show();
        return *janela;
    }

    // The grid's column shown under a title, as text, row by row.
    QStringList coluna(const QString& titulo) const
    {
        const QAbstractItemModel* m = janela->DBGrid1->model();
        int c = -1;
        // Hidden columns are passed over, and of several visible ones with the title the last is
        // read. An unknown title leaves c at -1 and gives an empty list, the same as a grid
        // without rows.
        for (int i = 0; i < m->columnCount(); ++i)
            if (m->headerData(i, Qt::Horizontal).toString() == titulo && !janela->DBGrid1->isColumnHidden(i)) c = i;
        QStringList textos;
        for (int l = 0; c >= 0 && l < m->rowCount(); ++l) textos << m->index(l, c).data().toString();
        return textos;
    }
    QString valor(const char* caixa) const
    {
        // The argument is the object name of a line edit, which must exist in the open window.
        return janela->findChild<QLineEdit*>(QString::fromLatin1(caixa))->text();
    }
    // Whether the control carries the red frame of an active filter.
    static bool destacado(QWidget* controle)
    {
        // The frame is a sibling named after the control, so a control Edit2 is looked up as
        // Edit2Destaque under the same parent.
        return controle->parentWidget()->findChild<QWidget*>(controle->objectName() + QStringLiteral("Destaque"),
                                                             Qt::FindDirectChildrenOnly)
            != nullptr;
    }

    std::unique_ptr<TFrmCaixa> janela;

private:
    std::unique_ptr<PastaPrograma> m_pasta;
};
