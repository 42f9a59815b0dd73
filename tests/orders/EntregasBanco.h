#pragma once
#include "LojaDePedidos.h"
#include "core/ConfiguracaoSnapshot.h"
#include "core/Permissoes.h"
#include "fixtures/PastaPrograma.h"
#include "fixtures/Respostas.h"
#include "orders/FrmEntregas.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QList>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <memory>

// A shop whose dispatcher works on the workstation's day kDia (the server's
// clock stands a day behind, so a list that followed it would be empty):
// two regions with a neighbourhood each, couriers (one inactive, one whose
// job title is written in lower case), a waiter, the attendant JOANA, and
// customers with phones and addresses. Orders are written straight into
// their tables with grava(). Message boxes are answered by `respostas`.
class EntregasBanco : public LojaDePedidos {
public:
    static inline const QDate kDia = QDate(2026, 12, 18);
    static constexpr int kNorte = 1, kSul = 2;      // regions
    static constexpr int kCentro = 1, kJardim = 2;  // neighbourhoods, in NORTE and SUL
    static constexpr int kJose = 21, kMaria = 22, kAna = 23, kSemEndereco = 24;
    static constexpr int kRui = 31, kBeto = 32, kCaio = 33, kGarcom = 34;  // couriers, then a waiter

    // An order and its progress row as the order window leaves them once
    // confirmed; each field may be changed for a case.
    struct Pedido {
        int nr = 0;
        int cliente = kJose;
        QString status = QStringLiteral("A");
        QString flag = QStringLiteral("C");
        QString tipo = QStringLiteral("D");
        QString residencia = QStringLiteral("S");
        QDate dia = kDia;
        bool semDataEntrega = false;
        QTime hora = QTime(19, 30);
        const char* valor = "30,00";
        int tipoEndereco = 0;
        QString lancamento;  // dsLancamento_1; empty for NULL
        int seq = 0;         // the number of the day; 0 for NULL
        int mesa = 0;
        int motoboy = 0;
        QString hrSaida;
    };

protected:
    void SetUp() override
    {
        LojaDePedidos::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        LimpaConfiguracaoSnapshot();
        LimpaPermissoes();
        relogioDaEstacaoEm(QDateTime(kDia, QTime(19, 0, 0)));
        sql("INSERT INTO Regiao (cdRegiao, dsRegiao) VALUES (1, 'NORTE'), (2, 'SUL')");
        sql("INSERT INTO Bairro (cdBairro, dsBairro, vlTaxa, cdRegiao) VALUES (1, 'CENTRO', 5, 1), (2, 'JARDIM', 7, "
            "2)");
        sql("INSERT INTO Cargo (cdCargo, nmCargo) VALUES (1, 'MOTOBOY'), (2, 'motoboy'), (3, 'GARCOM')");
        sql("INSERT INTO Pessoa (cdPessoa, nmPessoa, dsAtivo) VALUES (3, 'JOANA PAES', 'S'), "
            "(31, 'RUI', 'S'), (32, 'BETO', 'N'), (33, 'CAIO', 'S'), (34, 'GIL', 'S')");
        sql("INSERT INTO Funcionario (cdPessoa, cdCargo, nmFuncionario) VALUES "
            "(31, 1, 'RUI'), (32, 1, 'BETO'), (33, 2, 'CAIO'), (34, 3, 'GIL')");
        sql("INSERT INTO Senha (dsNome, cdPessoa) VALUES ('JOANA', 3)");
        sql("INSERT INTO Pessoa (cdPessoa, nmPessoa, dsAtivo) VALUES (21, 'José da Silva', 'S'), "
            "(22, 'MARIA SOUZA', 'S'), (23, 'ANA JOSE', 'S'), (24, 'SEM ENDERECO', 'S')");
        sql("INSERT INTO Telefone (CdTelefone, cdPessoa, nmTelefone) VALUES (1, 21, '991234567'), "
            "(2, 21, '33334444'), (3, 22, '889912000'), (4, 23, '99887766')");
        // José lives in CENTRO and has JARDIM as his other address; the others have no other one
        sql("INSERT INTO Endereco (cdPessoa, cdEndereco, nmLogradouro, nrNumero, cdBairro, dsBairro, dsCidade, dsUf) "
            "VALUES (21, 21, 'RUA UM', '1', 1, 'CENTRO', 'SAO PAULO', 'SP'), "
            "(22, 22, 'RUA DOIS', '2', 2, 'JARDIM', 'SAO PAULO', 'SP'), "
            "(23, 23, 'RUA TRES', '3', 1, 'CENTRO', 'SAO PAULO', 'SP')");
        sql("INSERT INTO EnderecoEntrega (cdPessoa, nmLogradouro, nrNumero, cdBairro, dsBairro) "
            "VALUES (21, 'AV DO TRABALHO', '900', 2, 'JARDIM')");
    }
    void TearDown() override
    {
        LimpaConfiguracaoSnapshot();
        LimpaPermissoes();
        LojaDePedidos::TearDown();
    }

    void grava(const Pedido& p)
    {
        const QVariant semInteiro(QMetaType::fromType<int>());
        Consulta(db())
            .sql(QStringLiteral(
                "INSERT INTO Orcamento (nrOrcamento, cdCliente, cdPessoa, dsFlag, tipoPedido, dtEmissao, "
                "dtEntregaPrevista, vlValor, nrOrcamentoDia, tipoEndereco, dsLancamento_1, cdMesa) "
                "VALUES (:nr, :cli, 3, :flag, :tipo, :emissao, :entrega, :valor, :seq, :tipoEnd, "
                ":lanc, :mesa)"))
            .bind(QStringLiteral(":nr"), p.nr)
            .bind(QStringLiteral(":cli"), p.cliente)
            .bind(QStringLiteral(":flag"), p.flag)
            .bind(QStringLiteral(":tipo"), p.tipo)
            .bind(QStringLiteral(":emissao"), p.dia)
            .bind(QStringLiteral(":entrega"), p.semDataEntrega ? QVariant(QMetaType::fromType<QString>())
                                                               : Datas::paraBanco(QDateTime(p.dia, p.hora)))
            .bind(QStringLiteral(":valor"), Moeda::deTexto(QString::fromLatin1(p.valor)))
            .bind(QStringLiteral(":seq"), p.seq ? QVariant(p.seq) : semInteiro)
            .bind(QStringLiteral(":tipoEnd"), p.tipoEndereco)
            .bind(QStringLiteral(":lanc"),
                  p.lancamento.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(p.lancamento))
            .bind(QStringLiteral(":mesa"), p.mesa ? QVariant(p.mesa) : semInteiro)
            .exec();
        Consulta(db())
            .sql(
                QStringLiteral("INSERT INTO AndamentoPedido (nrOrcamento, dsStatus, dsEntregaResidencia, dtDataPedido, "
                               "cdMotoboy, hrSaida) VALUES (:nr, :st, :res, :quando, :moto, :saida)"))
            .bind(QStringLiteral(":nr"), p.nr)
            .bind(QStringLiteral(":st"), p.status)
            .bind(QStringLiteral(":res"), p.residencia)
            .bind(QStringLiteral(":quando"), QDateTime(p.dia, p.hora.addSecs(-3600)))
            .bind(QStringLiteral(":moto"), p.motoboy ? QVariant(p.motoboy) : semInteiro)
            .bind(QStringLiteral(":saida"),
                  p.hrSaida.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(p.hrSaida))
            .exec();
    }

    // The window as the menu opens it, shown (its list read).
    static std::unique_ptr<TFrmEntregas> abre()
    {
        auto w = std::make_unique<TFrmEntregas>();
        w->show();
        return w;
    }
    // The order numbers listed, in the list's order.
    static QList<int> listados(const TFrmEntregas& w)
    {
        QList<int> nrs;
        for (int l = 0; l < w.AdoQryConsulta->rowCount(); ++l)
            nrs << w.AdoQryConsulta->valor(l, QStringLiteral("nrOrcamento")).toInt();
        return nrs;
    }
    // Makes the order's row current.
    static void seleciona(TFrmEntregas& w, int nr)
    {
        const QList<int> nrs = listados(w);
        const int l = int(nrs.indexOf(nr));
        ASSERT_GE(l, 0) << "pedido " << nr << " fora da lista";
        w.DBGrid1->setCurrentIndex(w.AdoQryConsulta->index(l, 1));
    }
    // A cell of the order's row in the list.
    static QVariant celula(const TFrmEntregas& w, int nr, const char* coluna)
    {
        const int l = int(listados(w).indexOf(nr));
        return l < 0 ? QVariant() : w.AdoQryConsulta->valor(l, QString::fromLatin1(coluna));
    }
    // A column of the order's progress row.
    QVariant andamento(int nr, const char* coluna)
    {
        return Consulta(db())
            .sql(QStringLiteral("SELECT %1 FROM AndamentoPedido WHERE nrOrcamento = :nr")
                     .arg(QString::fromLatin1(coluna)))
            .bind(QStringLiteral(":nr"), nr)
            .execEscalar();
    }
    // The user holds item 23 (cancellation) with some right.
    static void concedeCancelamento() { gPermissoes[0] = {QStringLiteral("23"), QStringLiteral("X")}; }

    // Refuses, on both engines, an update of the table that would set
    // `coluna` to `valor`, with the database's message "recusado".
    void recusaAtualizacao(const char* tabela, const char* coluna, const char* valor)
    {
        const QString t = QString::fromLatin1(tabela), c = QString::fromLatin1(coluna), v = QString::fromLatin1(valor);
        if (motor() == Motor::PostgreSQL) {
            executa(db(), QStringLiteral("CREATE OR REPLACE FUNCTION recusa_%1() RETURNS trigger AS $$ BEGIN "
                                         "RAISE EXCEPTION 'recusado'; END $$ LANGUAGE plpgsql")
                              .arg(t));
            executa(db(), QStringLiteral("CREATE TRIGGER recusa_%1 BEFORE UPDATE ON %1 FOR EACH ROW "
                                         "WHEN (NEW.%2 = '%3') EXECUTE FUNCTION recusa_%1()")
                              .arg(t, c, v));
        } else {
            executa(db(), QStringLiteral("CREATE TRIGGER recusa_%1 BEFORE UPDATE ON %1 WHEN NEW.%2 = '%3' "
                                         "BEGIN SELECT RAISE(ABORT, 'recusado'); END")
                              .arg(t, c, v));
        }
    }
    void aceitaAtualizacao(const char* tabela)
    {
        executa(db(), QStringLiteral("DROP TRIGGER recusa_%1").arg(QString::fromLatin1(tabela))
                          + (motor() == Motor::PostgreSQL ? QStringLiteral(" ON ") + QString::fromLatin1(tabela)
                                                          : QString()));
    }

    // The error log is written beside the program: a folder of the test's own.
    PastaPrograma pastaPrograma;
    RespostasMensagem respostas;
};
