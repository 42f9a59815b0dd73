#pragma once
#include "ItemPedidoBanco.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>

// Stored delivery and counter orders for the order window to load: the
// delivery windows 18:00-19:00 (1) and 19:00-20:00 (2), the customer ANA
// (50, CPF, two phones), the counter customer BRUNO (60), the attendant
// JOANA (employee and login 3) and the login PEDRO of an inactive person (4,
// no employee).
class AlteracaoPedidoBanco : public ItemPedidoBanco {
protected:
    void SetUp() override
    {
        ItemPedidoBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sql("INSERT INTO HoraEntrega (hrInicial, hrFinal) VALUES ('18:00:00', '19:00:00'), ('19:00:00', '20:00:00')");
        cliente({.cd = 50, .nome = "ANA", .telefone = "9912-3456", .documento = "52998224725"});
        sql("INSERT INTO Telefone (CdTelefone, cdPessoa, nmTelefone) VALUES (900, 50, '3333-0000')");
        cliente({.cd = 60, .nome = "BRUNO", .telefone = "8888-1111", .documento = "11144477735"});
        funcionario(3, "JOANA", "ATENDENTE");
        sql("INSERT INTO Senha (dsNome, cdPessoa) VALUES ('JOANA', 3), ('PEDRO', 4)");
        sql("INSERT INTO Pessoa (cdPessoa, nmPessoa, dsAtivo) VALUES (4, 'PEDRO SILVA', 'N')");
    }

public:
    struct Pedido {
        int nr;
        const char* tipo = "D";
        const char* flag = "C";
        int cliente = 50;
        int atendente = 3;
        const char* entrega = "2025-04-06 19:30:00";  // nullptr: NULL
        int hora = 1;                                  // 0: NULL
        const char* residencia = "S";
        double taxa = 5;
        bool servico = true;  // false: vlServico NULL
        const char* emissao = "2025-04-05";
        const char* impresso = "N";  // nullptr: NULL
        const char* status = "A";    // the progress row's
        int dia = 7;
        const char* abertura = "2025-04-05 18:10:00";  // the progress row's dtDataPedido
        double valor = 31;
    };

protected:
    // The order's row, its progress row "A" and its note.
    void pedido(const Pedido& p)
    {
        Consulta q(db());
        q.sql(QStringLiteral(
            "INSERT INTO Orcamento (nrOrcamento, cdPessoa, dsFlag, dtEmissao, nrDesconto, dsImpresso, cdCliente, "
            "vlValor, vlTaxaEntrega, nrOrcamentoDia, dtEntregaPrevista, tipoEndereco, EntregaFutura, dsLancamento_1, "
            "tipoPedido, quitado, formaPgto, trocoPara, hrHora, vlServico, idHoraEntrega, dsEmUso) VALUES (:nr, :at, "
            ":flag, :em, 10, :imp, :cli, :valor, :taxa, :dia, :ent, 0, 1, NULL, :tipo, 1, 'VC', 50, :em, :serv, :hora, 'N')"));
        q.bind(QStringLiteral(":nr"), p.nr)
            .bind(QStringLiteral(":at"), p.atendente)
            .bind(QStringLiteral(":flag"), p.flag)
            .bind(QStringLiteral(":em"), p.emissao)
            .bind(QStringLiteral(":imp"), p.impresso ? QVariant(QString::fromLatin1(p.impresso))
                                                     : QVariant(QMetaType::fromType<QString>()))
            .bind(QStringLiteral(":valor"), p.valor)
            .bind(QStringLiteral(":cli"), p.cliente)
            .bind(QStringLiteral(":taxa"), p.taxa)
            .bind(QStringLiteral(":tipo"), p.tipo)
            .bind(QStringLiteral(":dia"), p.dia)
            .bind(QStringLiteral(":serv"), p.servico ? QVariant(0) : QVariant(QMetaType::fromType<int>()))
            .bind(QStringLiteral(":hora"), p.hora ? QVariant(p.hora) : QVariant(QMetaType::fromType<int>()));
        if (p.entrega) q.bind(QStringLiteral(":ent"), QString::fromLatin1(p.entrega));
        else q.bindNulo(QStringLiteral(":ent"));
        q.exec();
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO AndamentoPedido (nrOrcamento, dsStatus, dtDataPedido, dtUltimaAlteracao, "
                                "dsEntregaResidencia) VALUES (:nr, :st, :ab, :ab, :r)"))
            .bind(QStringLiteral(":nr"), p.nr)
            .bind(QStringLiteral(":st"), p.status)
            .bind(QStringLiteral(":ab"), p.abertura)
            .bind(QStringLiteral(":r"), p.residencia)
            .exec();
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO MemoOrcamento (nrOrcamento, dsMemo) VALUES (:nr, 'TOCAR A CAMPAINHA')"))
            .bind(QStringLiteral(":nr"), p.nr)
            .exec();
    }
    // A line of the order ("C" cancelled, nullptr NULL situation), its net
    // price with the order's 10 % off.
    void linha(int nr, int seq, int produto, double qtd, double preco, const char* situacao = "",
               const char* observacao = "", int embalagem = 0)
    {
        Consulta q(db());
        q.sql(QStringLiteral("INSERT INTO IteOrcamento (nrOrcamento, cdIteLcto, cdProduto, nrQtd, vlPreco, vlDesconto, "
                             "dsSituacao, observacao, cdTipoEmbalagem, impresso) VALUES (:nr, :seq, :p, :q, :liq, :pr, "
                             ":s, :o, :e, 1)"))
            .bind(QStringLiteral(":nr"), nr)
            .bind(QStringLiteral(":seq"), seq)
            .bind(QStringLiteral(":p"), produto)
            .bind(QStringLiteral(":q"), qtd)
            .bind(QStringLiteral(":pr"), Moeda::deDouble(preco))
            .bind(QStringLiteral(":liq"), Moeda::deDouble(preco * 0.9))
            .bind(QStringLiteral(":o"), observacao)
            .bind(QStringLiteral(":e"), embalagem ? QVariant(embalagem) : QVariant(QMetaType::fromType<int>()));
        if (situacao) q.bind(QStringLiteral(":s"), situacao);
        else q.bindNulo(QStringLiteral(":s"));
        q.exec();
    }
    void acompanhamento(int nr, int seq, int produto, int acomp, double valor, const char* observacao)
    {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO IteAcompanhamento (nrOrcamento, cdProduto, cdIteLcto, cdProdAcomp, nrQtd, "
                                "vlValor, observacao) VALUES (:nr, :p, :seq, :a, 1, :v, :o)"))
            .bind(QStringLiteral(":nr"), nr)
            .bind(QStringLiteral(":p"), produto)
            .bind(QStringLiteral(":seq"), seq)
            .bind(QStringLiteral(":a"), acomp)
            .bind(QStringLiteral(":v"), valor)
            .bind(QStringLiteral(":o"), observacao)
            .exec();
    }
    // Order 42 of ANA as the Must-show's delivery order: the pizza twice with
    // a soft drink on the side and a note, the soft drink in a large
    // package, a cancelled pizza and a line without a situation.
    void pedidoCompleto(int nr = 42)
    {
        pedido({.nr = nr});
        linha(nr, 1, 10, 2, 10, "", "SEM CEBOLA");
        acompanhamento(nr, 1, 10, 11, 2, "GELADO");
        linha(nr, 2, 11, 1, 11, "", "", 2);
        linha(nr, 3, 10, 1, 10, "C");
        linha(nr, 4, 10, 1, 10, nullptr);
    }

    // The window in "Alterar Pedido" of the mode, as the side lists put it.
    TFrmPedidos* janelaAlteracao(int opcao = TFrmPedidos::OpcaoDelivery)
    {
        TFrmPedidos* j = janela();
        if (!j) return nullptr;
        if (opcao != j->opcaoAtual()) j->RgOpcao->setItemIndex(opcao);
        j->RbAlterar->setChecked(true);
        j->RbAlterarClick();
        return j;
    }
    // The load as a side list calls it.
    static void carrega(TFrmPedidos* j, int nr)
    {
        j->EdtLancamento->setText(TFrmPedidos::numeroPedidoNaTela(nr));
        j->BuscaDados(nr);
    }

    static QString celulaGrade(const QTableWidget* g, int linha, int coluna)
    {
        const QTableWidgetItem* i = g->item(linha, coluna);
        return i ? i->text() : QString();
    }
    // The grid's rows, each as its cells 0 to 16 joined by "|".
    static QStringList grade(const TFrmPedidos* j)
    {
        QStringList linhas;
        for (int r = 0; r < j->SgDados->rowCount(); ++r) {
            QStringList c;
            for (int col = 0; col <= ColSgDados::Situacao; ++col) c << celulaGrade(j->SgDados, r, col);
            linhas << c.join(u'|');
        }
        return linhas;
    }
};
