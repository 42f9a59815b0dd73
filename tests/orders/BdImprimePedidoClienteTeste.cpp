#include "RecibosBanco.h"
#include "domain/NegHoraEntrega.h"
#include "platform/Erros.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const QString kSep(41, u'=');
const QString kBlancos21(21, u' ');
const QString kTituloLinhas = QStringLiteral("                       QTD   UNIT   TOTAL");
const QString kLojaMensagem = QStringLiteral("VOLTE SEMPRE   OBRIGADO");

class BdImprimePedidoCliente : public RecibosBanco {
protected:
    // The printed lines of the order: from the heading's closing separator
    // to the next separator.
    static QStringList itensDo(const QStringList& l)
    {
        const qsizetype a = l.indexOf(kTituloLinhas);
        const qsizetype b = a < 0 ? -1 : l.indexOf(kSep, a + 2);
        return b < 0 ? QStringList() : l.mid(a + 2, b - a - 2);
    }
    // The payment block: between the lines' closing separator and the items value.
    static QStringList pagamentoDo(const QStringList& l)
    {
        const QStringList depoisDosItens = l.mid(l.indexOf(kTituloLinhas) + 2);
        const qsizetype a = depoisDosItens.indexOf(kSep);
        const qsizetype b = depoisDosItens.indexOf(QRegularExpression(QStringLiteral("VALOR ITENS .*")));
        return a < 0 || b < 0 ? QStringList{QStringLiteral("(sem bloco)")} : depoisDosItens.mid(a + 1, b - a - 1);
    }
    // A table order on table 5, opened at 20:00:00.
    void pedidoDeMesa(int nr)
    {
        mesa(5);
        pedido(nr, "M", 1, 5);
        andamento(nr, QDateTime(QDate(2025, 4, 5), QTime(20, 0)), "N");
    }
};

// The delivery carried home, paid in cash: the store's heading, the
// delivery banner, the main address with the customer's phones, the lines,
// the payment form, the totals with the change to carry and the signature.
TEST_F(BdImprimePedidoCliente, EntregaEmDomicilioEmDinheiro)
{
    cliente(50, QStringLiteral("Maria José"));
    documento(50, "F", QStringLiteral("12345678909"));
    enderecoPrincipal(50, QStringLiteral("Rua Álvaro Peixoto"), QStringLiteral("Perto da praça"));
    telefone(1, 50, QStringLiteral("79999990001"));
    telefone(2, 50, QStringLiteral("79988880002"));
    pedidoCompleto(40, "D", 50, "S");
    linha(40, {.item = 1, .produto = kPizza, .preco = "25"});
    linha(40, {.item = 2, .produto = kRefrigerante, .qtd = 2, .preco = "6"});

    const QStringList esperado = {
        kSep,
        QStringLiteral("            PIZZARIA SAO JOAO"),
        QStringLiteral("RUA DAS FLORES, 120"),
        QStringLiteral("CENTRO, ARACAJU, SE"),
        QStringLiteral("CNPJ: 12.345.678/0001-95"),
        QStringLiteral("TEL: 7932110000"),
        kSep,
        QStringLiteral(" E N T R E G A   E M   D O M I C I L I O "),
        kSep,
        QStringLiteral("ATENDENTE: JOSE ATENDENTE"),
        QStringLiteral("SEQ.DIA: 7 DATA: 05/04/2025 20:10:05"),
        QStringLiteral("PEDIDO...: 000040"),
        QStringLiteral("NOME...: ") + QStringLiteral("Maria Jose").leftJustified(33),
        QStringLiteral("CPF/CNJP: 12345678909"),
        QStringLiteral("END....: Rua Alvaro Peixoto"),
        QStringLiteral("NUMERO.: 45"),
        QStringLiteral("CEP....: 49000000"),
        QStringLiteral("BAIRRO.: ") + QStringLiteral("Centro").leftJustified(33),
        QStringLiteral("PROXIMO: Perto da praca"),
        QStringLiteral("FONE...: 79999990001"),
        QStringLiteral("         79988880002"),
        kSep,
        QStringLiteral("COD   DESCRICAO          TIPO            "),
        kTituloLinhas,
        kSep,
        QStringLiteral("10    PIZZA CALABRESA     "),
        kBlancos21 + QStringLiteral("  1x 25,00   25,00"),
        QString(),
        QStringLiteral("11    REFRIGERANTE 2L     "),
        kBlancos21 + QStringLiteral("  2x  6,00   12,00"),
        QString(),
        kSep,
        QStringLiteral("FORMA PGTO: DINHEIRO"),
        QStringLiteral("QUITADO          >>---------->        NAO"),
        QStringLiteral("VALOR ITENS      >>---------->   R$ 37,00"),
        QStringLiteral("DESCONTO         >>---------->    R$ 0,00"),
        QStringLiteral("TAXA ENTREGA     >>---------->    R$ 5,00"),
        QStringLiteral("TOTAL GERAL      >>---------->   R$ 42,00"),
        QStringLiteral("TROCO PARA       >>---------->   R$ 50,00"),
        QStringLiteral("LEVAR TROCO      >>---------->    R$ 8,00"),
        kSep,
        QStringLiteral("x"),
        QString(41, u'-'),
        QStringLiteral("               (ASSINATURA)              "),
        QString(),
        kLojaMensagem,
        QString(), QString(), QString(), QString(), QString(), QString(), QString(),
    };
    EXPECT_EQ(recibo(QStringLiteral("000040")), esperado.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\x1bm"));

    orcamento(40, "formaPgto", QStringLiteral("CR"));
    orcamento(40, "quitado", 1);
    EXPECT_EQ(pagamentoDo(linhas(QStringLiteral("000040"))),
              (QStringList{QStringLiteral("FORMA PGTO: CREDITO"), QStringLiteral("QUITADO          >>---------->        SIM")}));
    orcamento(40, "formaPgto", QStringLiteral("DE"));
    EXPECT_EQ(pagamentoDo(linhas(QStringLiteral("000040"))).value(0), QStringLiteral("FORMA PGTO: DÉBITO"));
}

// A counter order picked up at the counter, at a BREMA installation: the
// pick-up banner, the customer with the company's CNPJ as stored, the date
// line and the delivery window without margin, the customer's last phone.
TEST_F(BdImprimePedidoCliente, BalcaoRetiradoNoBalcao)
{
    gFlagEmpresa = QStringLiteral("brema");
    cliente(60, QStringLiteral("Padaria & Cia"));
    documento(60, "J", QStringLiteral("11222333000181"));
    telefone(7, 60, QStringLiteral("79911110001"));
    telefone(9, 60, QStringLiteral("79922220002"));
    pedidoCompleto(41, "B", 60, "N");
    THoraEntrega janela;
    janela.hrInicial = QTime(19, 0);
    janela.hrFinal = QTime(19, 30);
    TNegHoraEntrega::SalvaHoraEntrega(janela);
    orcamento(41, "idHoraEntrega", TNegHoraEntrega::GetHorasEntregas().value(0).id);
    linha(41, {.item = 1, .produto = kPizza, .preco = "25"});

    const QString m = QStringLiteral("   ");
    const QStringList l = linhas(QStringLiteral("41"));
    EXPECT_EQ(l.mid(7, 10), (QStringList{m + QStringLiteral("   E N T R E G A   N O   B A L C A O "), m + kSep,
                                        m + QStringLiteral("ATENDENTE: JOSE ATENDENTE"),
                                        m + QStringLiteral("CLIETNE..: Padaria   Cia"),
                                        m + QStringLiteral("CPF/CNJP.: 11222333000181"),
                                        QStringLiteral("DATA.....: 05/04/2025 20:10:05"), m + QStringLiteral("PEDIDO...: 41"),
                                        QStringLiteral("HORA DA ENTREGA: 19:00 as 19:30"),
                                        m + QStringLiteral("Fone.....: 79922220002"), m + kSep}));
    // a counter order has no signature block
    EXPECT_FALSE(l.contains(m + QStringLiteral("x")));
    EXPECT_EQ(comecandoPor(l, m + QStringLiteral("TAXA ENTREGA")), QStringList());
}

// A cancelled delivery prints the cancelled banner instead of either
// delivery banner; a cancelled table order prints no banner at all.
TEST_F(BdImprimePedidoCliente, PedidoCancelado)
{
    cliente(50, QStringLiteral("Maria"));
    const QString cancelada = QStringLiteral(" ********** C A N C E L A D A ********** ");
    int nr = 80;
    for (const char* residencia : {"S", "N"}) {
        pedidoCompleto(++nr, "D", 50, residencia);
        orcamento(nr, "dsFlag", QStringLiteral("Z"));
        const QStringList l = linhas(QString::number(nr));
        EXPECT_EQ(l.value(7), cancelada) << residencia;
        EXPECT_EQ(comecandoPor(l, QStringLiteral(" E N T R E G A")) + comecandoPor(l, QStringLiteral("   E N T R E G A")),
                  QStringList())
            << residencia;
    }
    pedidoDeMesa(90);
    orcamento(90, "dsFlag", QStringLiteral("Z"));
    const QStringList l = linhas(QStringLiteral("90"));
    EXPECT_EQ(l.value(7), QStringLiteral("MESA: 5"));
    EXPECT_EQ(l.filter(QStringLiteral("C A N C E L A D A")) + l.filter(QStringLiteral("E N T R E G A")), QStringList());
}

// The minutes at the table and the date of a table order without a comanda
// come from the workstation's clock, not the server's; with a comanda the
// opening time comes first.
TEST_F(BdImprimePedidoCliente, MesaComESemComanda)
{
    pedidoDeMesa(50);
    EXPECT_EQ(linhas(QStringLiteral("50")).mid(7, 5),
              (QStringList{QStringLiteral("MESA: 5"), QStringLiteral("PERMANENCIA: 95 minutos"), QStringLiteral("Pedido: 50"),
                           QStringLiteral("DATA: 05/04/2025 21:35:00"), QString()}));
    EXPECT_EQ(linhas(QStringLiteral("50"), QStringLiteral("12")).mid(7, 5),
              (QStringList{QStringLiteral("MESA: 5"), QStringLiteral("PERMANENCIA: 95 minutos"),
                           QStringLiteral("DATA: 05/04/2025 20:00:00"), QStringLiteral("Pedido: 50    Comanda: 12"),
                           QString()}));
}

// Equal lines without side items print once with their quantities summed,
// ahead of the lines with side items; at QUILMARETO every line prints by
// itself in line order, its quantity whole in five columns. The service-fee
// line is neither printed nor counted in the items value; cancelled lines
// are not printed.
TEST_F(BdImprimePedidoCliente, LinhasJuntasESeparadas)
{
    pedidoDeMesa(60);
    orcamentoValor(60, "vlServico", "10");
    linha(60, {.item = 1, .produto = kPizza, .preco = "30"});
    linha(60, {.item = 2, .produto = kRefrigerante, .preco = "6", .observacao = QStringLiteral("gelado")});
    linha(60, {.item = 3, .produto = kPizza, .preco = "30"});
    linha(60, {.item = 4, .produto = kPizza, .preco = "30"});
    acompanhamento(60, 4, kPizza, kBorda, 1, QStringLiteral("bem assada"));
    linha(60, {.item = 5, .produto = kServico, .preco = "10"});
    linha(60, {.item = 6, .produto = kPizza, .preco = "30", .situacao = "C"});
    // of no state at all, as older programs left some lines: out of the
    // order's total, so out of its receipt
    ComandasBanco::linha(60, {.item = 7, .produto = kPizza, .preco = "30"});
    const QStringList pizza2 = {QStringLiteral("10    PIZZA CALABRESA     "), kBlancos21 + QStringLiteral("  2x 30,00   60,00"),
                                QString()};
    const QStringList refrigerante = {QStringLiteral("11    REFRIGERANTE 2L     "),
                                      kBlancos21 + QStringLiteral("  1x  6,00    6,00"), QStringLiteral("GELADO")};
    const QStringList comBorda = {QStringLiteral("10    PIZZA CALABRESA     "), kBlancos21 + QStringLiteral("  1x 30,00   30,00"),
                                  QString(), QStringLiteral("      BORDA RECHEADA       1x             "),
                                  QStringLiteral("       BEM ASSADA")};
    const QString itens96 = QStringLiteral("VALOR ITENS      >>---------->   R$ 96,00");

    QStringList l = linhas(QStringLiteral("60"));
    EXPECT_EQ(itensDo(l), pizza2 + refrigerante + comBorda);
    EXPECT_EQ(comecandoPor(l, QStringLiteral("VALOR ITENS")), QStringList{itens96});
    EXPECT_EQ(comecandoPor(l, QStringLiteral("SERVICO")),
              QStringList{QStringLiteral("SERVICO(OPCIONAL)>>---------->   R$ 10,00")});

    gFlagEmpresa = QStringLiteral("QUILMARETO");
    const QStringList pizza1 = {QStringLiteral("10    PIZZA CALABRESA     "), kBlancos21 + QStringLiteral("    1x 30,00   30,00"),
                                QString()};
    const QStringList comBorda5 = QStringList(pizza1) << comBorda.mid(3);
    l = linhas(QStringLiteral("60"));
    const QStringList refrigerante5 = {refrigerante[0], kBlancos21 + QStringLiteral("    1x  6,00    6,00"),
                                       refrigerante[2]};
    EXPECT_EQ(itensDo(l), pizza1 + refrigerante5 + pizza1 + comBorda5);
    EXPECT_EQ(comecandoPor(l, QStringLiteral("VALOR ITENS")), QStringList{itens96});

    gFlagEmpresa = QStringLiteral("ZENTORIVA");
    EXPECT_EQ(itensDo(linhas(QStringLiteral("60"))).size(), 3 + 3 + 3 + 5);
}

// Lines differing only in packaging, price or observation stay apart; the
// packaging type prints padded to 12 after the name, cut to 35 characters
// and never less than 20.
TEST_F(BdImprimePedidoCliente, EmbalagemPrecoEObservacaoSeparamLinhas)
{
    sql(QStringLiteral("INSERT INTO tipoEmbalagem (dsTipoEmbalagem) VALUES ('CAIXA GRANDE')"));
    const int caixa = escalar(QStringLiteral("SELECT MAX(cdTipoEmbalagem) FROM tipoEmbalagem")).toInt();
    produto(20, QStringLiteral("PIZZA DE CAMARÃO COM CATUPIRY E BACON ESPECIAL"), "C");
    pedidoDeMesa(61);
    linha(61, {.item = 1, .produto = 20, .preco = "50"});
    linha(61, {.item = 2, .produto = 20, .preco = "50"});
    linha(61, {.item = 3, .produto = 20, .preco = "55"});
    linha(61, {.item = 4, .produto = 20, .preco = "50", .observacao = QStringLiteral("sem bacon")});
    linha(61, {.item = 5, .produto = 20, .preco = "50"});
    Consulta(db())
        .sql("UPDATE IteOrcamento SET cdTipoEmbalagem = :t WHERE nrOrcamento = 61 AND cdIteLcto = 5")
        .bind(":t", caixa)
        .exec();
    const QString nome = QStringLiteral("20    PIZZA DE CAMARAO COM CATUPIRY E BAC");
    EXPECT_EQ(itensDo(linhas(QStringLiteral("61"))),
              (QStringList{nome, kBlancos21 + QStringLiteral("  2x 50,00  100,00"), QString(),
                           nome, kBlancos21 + QStringLiteral("  1x 55,00   55,00"), QString(),
                           nome, kBlancos21 + QStringLiteral("  1x 50,00   50,00"), QStringLiteral("SEM BACON"),
                           nome + QStringLiteral("CAIXA GRANDE"), kBlancos21 + QStringLiteral("  1x 50,00   50,00"),
                           QString()}));
}

// A quantity of 1,5 prints with the configured quantity decimals, a whole
// one without; at QUILMARETO 1,5 rounds half away from zero to 2. The line
// total is the exact quantity times the price.
TEST_F(BdImprimePedidoCliente, QuantidadeFracionada)
{
    gCasasQtd = 1;
    pedidoDeMesa(62);
    linha(62, {.item = 1, .produto = kPizza, .qtd = 1.5, .preco = "10"});
    linha(62, {.item = 2, .produto = kRefrigerante, .qtd = 2, .preco = "6"});
    QStringList l = linhas(QStringLiteral("62"));
    EXPECT_EQ(comecandoPor(itensDo(l), kBlancos21),
              (QStringList{kBlancos21 + QStringLiteral("1,5x 10,00   15,00"), kBlancos21 + QStringLiteral("  2x  6,00   12,00")}));
    gFlagEmpresa = QStringLiteral("QUILMARETO");
    l = linhas(QStringLiteral("62"));
    EXPECT_EQ(comecandoPor(itensDo(l), kBlancos21),
              (QStringList{kBlancos21 + QStringLiteral("    2x 10,00   15,00"),
                           kBlancos21 + QStringLiteral("    2x  6,00   12,00")}));
    EXPECT_EQ(comecandoPor(l, QStringLiteral("VALOR ITENS")),
              QStringList{QStringLiteral("VALOR ITENS      >>---------->   R$ 27,00")});
}

// Without a printed payment form the receipt lists the payment's parts above
// 0 in their fixed order; a payment of 0, or none, prints no payment lines.
TEST_F(BdImprimePedidoCliente, PartesDoPagamento)
{
    cliente(50, QStringLiteral("Maria"));
    pedidoCompleto(70, "D", 50, "S");
    orcamento(70, "formaPgto", QVariant(QMetaType::fromType<QString>()));
    TPagamentoPedido dinheiroECartao;
    dinheiroECartao.valor = Moeda::inteiro(42);
    dinheiroECartao.dinheiro = Moeda::inteiro(30);
    dinheiroECartao.cartao = Moeda::inteiro(12);
    TPagamentoPedido todas;
    todas.valor = Moeda::inteiro(21);
    todas.cartao = Moeda::inteiro(6);
    todas.crediario = Moeda::inteiro(5);
    todas.cheque = Moeda::inteiro(4);
    todas.transferencia = Moeda::inteiro(3);
    todas.credito = Moeda::inteiro(2);
    todas.dinheiro = Moeda::deTexto(QStringLiteral("1,5"));
    TPagamentoPedido semValor = dinheiroECartao;
    semValor.valor = Moeda();
    const QString forma = QStringLiteral("FORMA PGTO: ");
    struct Caso {
        const char* oque;
        const TPagamentoPedido* pagamento;
        QStringList esperado;
    } casos[] = {
        {"dinheiro e cartão", &dinheiroECartao,
         {forma, QStringLiteral("Dinheiro.: 30,00"), QStringLiteral("Cartao...: 12,00")}},
        {"todas as partes", &todas,
         {forma, QStringLiteral("Dinheiro.: 1,50"), QStringLiteral("Credito..: 2,00"), QStringLiteral("PIX / Dep: 3,00"),
          QStringLiteral("Cheque...: 4,00"), QStringLiteral("A prazo..: 5,00"), QStringLiteral("Cartao...: 6,00")}},
        {"pagamento de valor 0", &semValor, {}},
        {"sem pagamento", nullptr, {}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(pagamentoDo(linhas(QStringLiteral("70"), {}, c.pagamento)), c.esperado) << c.oque;

    // a code without a printed name falls back to the parts too
    orcamento(70, "formaPgto", QStringLiteral("XX"));
    EXPECT_EQ(pagamentoDo(linhas(QStringLiteral("70"), {}, &dinheiroECartao)), casos[0].esperado);
}

// A table order: the discount is taken on the items and the service fee,
// and the grand total computed from them, whatever the stored total says.
TEST_F(BdImprimePedidoCliente, DescontoETotalDaMesa)
{
    pedidoDeMesa(63);
    orcamentoValor(63, "vlServico", "10");
    orcamentoValor(63, "vlValor", "1");
    orcamento(63, "nrDesconto", 10.0);
    linha(63, {.item = 1, .produto = kPizza, .preco = "100"});
    linha(63, {.item = 2, .produto = kServico, .preco = "10"});
    const QStringList l = linhas(QStringLiteral("63"));
    const qsizetype itens = l.indexOf(QStringLiteral("VALOR ITENS      >>---------->  R$ 100,00"));
    ASSERT_GE(itens, 0) << l.join(u'\n').toStdString();
    EXPECT_EQ(l.mid(itens + 1, 5), (QStringList{QStringLiteral("SERVICO(OPCIONAL)>>---------->   R$ 10,00"),
                                                QStringLiteral("DESCONTO         >>---------->   R$ 11,00"),
                                                QStringLiteral("TOTAL GERAL      >>---------->   R$ 99,00"),
                                                QStringLiteral("TROCO PARA       >>---------->    R$ 0,00"), kSep}));
}

// The note prints in five pieces of 40, the empty ones as empty lines.
TEST_F(BdImprimePedidoCliente, ObservacoesDoPedido)
{
    pedidoDeMesa(64);
    memo(64, QStringLiteral("Sem cebola"));
    const QStringList l = linhas(QStringLiteral("64"));
    const qsizetype obs = l.indexOf(QStringLiteral("Observações:"));
    ASSERT_GE(obs, 0);
    EXPECT_EQ(l.mid(obs + 1, 7), (QStringList{QStringLiteral("Sem cebola"), QString(), QString(), QString(), QString(),
                                              QString(), kLojaMensagem}));
}

// The delivery address typed for the order, with its recipient and phone:
// the street and the complement continue on lines of their own, trimmed;
// the promised date when the shop shows it (without the time at midnight);
// the delivery window without margin.
TEST_F(BdImprimePedidoCliente, EnderecoDeEntrega)
{
    loja(true);
    cliente(50, QStringLiteral("Maria"));
    telefone(1, 50, QStringLiteral("79999990001"));
    pedidoCompleto(71, "D", 50, "S");
    orcamento(71, "tipoEndereco", 1);
    orcamento(71, "dtEntregaPrevista", QDateTime(QDate(2025, 4, 5), QTime(22, 0)));
    THoraEntrega janela;
    janela.hrInicial = QTime(21, 0);
    janela.hrFinal = QTime(21, 30);
    TNegHoraEntrega::SalvaHoraEntrega(janela);
    orcamento(71, "idHoraEntrega", TNegHoraEntrega::GetHorasEntregas().value(0).id);
    // pieces of 32: the first kept as it is, the others trimmed
    const QString rua = QStringLiteral("Avenida Governador João Alves - ")
        + QStringLiteral("   Conjunto Augusto Franco      ") + QStringLiteral("  Bloco Ç  ");
    QString complemento;
    for (int i = 0; i < 5; ++i) complemento += QString(32, QChar(u'a' + i));
    complemento += QStringLiteral("  fim  ");
    Consulta(db())
        .sql("INSERT INTO EnderecoEntrega (cdPessoa, nmLogradouro, nrNumero, dsComplemento, dsBairro, dsCEP, "
             "nmDestinatario, telefone) VALUES (50, :r, '9', :c, 'Jardins', '49025000', 'Ana Souza', '79912345678')")
        .bind(":r", rua)
        .bind(":c", complemento)
        .exec();

    const QStringList l = linhas(QStringLiteral("71"));
    const qsizetype pedido = l.indexOf(QStringLiteral("PEDIDO...: 71"));
    ASSERT_GE(pedido, 0);
    const QString seguinte(9, u' ');
    EXPECT_EQ(l.mid(pedido + 1, 18),
              (QStringList{QStringLiteral("DT ENTREGA: 05/04/2025 22:00:00"), QStringLiteral("HORA DA ENTREGA: 21:00 as 21:30"),
                           QStringLiteral("NOME...: ") + QStringLiteral("Ana Souza").leftJustified(33),
                           QStringLiteral("CPF/CNJP: "), QStringLiteral("END....: Avenida Governador Joao Alves - "),
                           seguinte + QStringLiteral("Conjunto Augusto Franco"), seguinte + QStringLiteral("Bloco C"),
                           QStringLiteral("NUMERO.: 9"), QStringLiteral("CEP....: 49025000"),
                           QStringLiteral("BAIRRO.: ") + QStringLiteral("Jardins").leftJustified(33),
                           QStringLiteral("PROXIMO: ") + QString(32, u'a'), seguinte + QString(32, u'b'),
                           seguinte + QString(32, u'c'), seguinte + QString(32, u'd'), seguinte + QString(32, u'e'),
                           seguinte + QStringLiteral("fim"),
                           QStringLiteral("TEL....: ") + QStringLiteral("79912345678").leftJustified(33), kSep}))
        << l.join(u'\n').toStdString();

    orcamento(71, "dtEntregaPrevista", QDateTime(QDate(2025, 4, 6), QTime(0, 0)));
    EXPECT_TRUE(linhas(QStringLiteral("71")).contains(QStringLiteral("DT ENTREGA: 06/04/2025")));
}

// Asked for the delivery address of a customer who has none, the receipt
// prints the main one; a customer code that names no person prints with an
// empty name and document.
TEST_F(BdImprimePedidoCliente, SemEnderecoDeEntregaESemCliente)
{
    cliente(50, QStringLiteral("Maria"));
    enderecoPrincipal(50, QStringLiteral("Rua Principal"), QString());
    pedidoCompleto(72, "D", 50, "S");
    orcamento(72, "tipoEndereco", 1);
    QStringList l = linhas(QStringLiteral("72"));
    EXPECT_TRUE(l.contains(QStringLiteral("END....: Rua Principal"))) << l.join(u'\n').toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("NOME...: ") + QStringLiteral("Maria").leftJustified(33)));

    pedidoCompleto(73, "D", 1, "S");
    l = linhas(QStringLiteral("73"));
    EXPECT_TRUE(l.contains(QStringLiteral("NOME...: ") + QString(33, u' '))) << l.join(u'\n').toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("CPF/CNJP: ")));
    EXPECT_TRUE(l.contains(QStringLiteral("END....: ")));
}

// An unknown order, or a number that is none, is told and gives an empty text.
TEST_F(BdImprimePedidoCliente, PedidoInexistente)
{
    for (const char* nr : {"999", "abc", ""}) {
        mensagens.exibidas.clear();
        EXPECT_EQ(recibo(QString::fromLatin1(nr)), QString()) << nr;
        ASSERT_EQ(mensagens.exibidas.size(), 1) << nr;
        EXPECT_EQ(mensagens.ultimoTexto(), QStringLiteral("Lançamento não encontrado!"));
        EXPECT_EQ(mensagens.ultimoTitulo(), QStringLiteral("Informação"));
        EXPECT_EQ(mensagens.exibidas.last().icone, Mensagem::Icone::Informacao);
    }
}

// A database failure reaches the caller, with the text it had.
TEST_F(BdImprimePedidoCliente, FalhaDoBanco)
{
    pedidoDeMesa(65);
    semBanco();
    QString texto = QStringLiteral("anterior");
    EXPECT_THROW(ImprimePedidoCliente(QStringLiteral("65"), {}, nullptr, texto), ErroBanco);
    EXPECT_EQ(texto, QStringLiteral("anterior"));
    EXPECT_TRUE(mensagens.exibidas.isEmpty());
}

// Another workstation adding a line to the order and not committed yet: the
// receipt neither waits for it nor shows its line; once committed, it does.
TEST_F(BdImprimePedidoCliente, OutraEstacaoGravandoOPedido)
{
    pedidoDeMesa(66);
    linha(66, {.item = 1, .produto = kPizza, .preco = "30"});
    QSqlDatabase outra = outraConexao(QStringLiteral("estacao_recibo"));
    {
        Transacao t(outra);
        linha(66, {.item = 2, .produto = kRefrigerante, .preco = "6"}, outra);
        EXPECT_EQ(comecandoPor(linhas(QStringLiteral("66")), QStringLiteral("VALOR ITENS")),
                  QStringList{QStringLiteral("VALOR ITENS      >>---------->   R$ 30,00")});
        t.commit();
    }
    EXPECT_EQ(comecandoPor(linhas(QStringLiteral("66")), QStringLiteral("VALOR ITENS")),
              QStringList{QStringLiteral("VALOR ITENS      >>---------->   R$ 36,00")});
}

}  // namespace
