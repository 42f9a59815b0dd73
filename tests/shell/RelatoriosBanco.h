/*
 * Two sample reports and the test fixture that feeds them. Each report's constructor declares its
 * data columns and then the bands that read them by name, so the two must agree. The fixture
 * supplies a store row and three data rows shaped for TFrmRelTeste; as that report prints, each
 * detail row adds to a total that the summary band formats. The before-print overrides count runs,
 * and the fixture clears configuration and login state on both sides of a test.
 */
#pragma once
// The report templates on a shop database: a store row, the server clock
// stopped at 05/04/2025 20:15:30, and small descendants built as the
// shop's reports build theirs.
#include "core/ConfiguracaoSnapshot.h"
#include "core/EstadoLogin.h"
#include "fixtures/BancoLoja.h"
#include "platform/Mensagens.h"
#include "shell/FormRelModelo.h"
#include "shell/FrmMdRel3.h"
#include "shell/RelModelo.h"

// A TFrmMdRel report as the cash and registration reports are: a column
// header, a detail line of code, name and amount, and a total kept by the
// detail's after-print handler and reset at each run.
class TFrmRelTeste : public TFrmMdRel {
public:
    TFrmRelTeste()
    {
        QRLblTitulo->texto = QStringLiteral("Relatório de Teste");
        // These names are the keys used by the detail fields, the after-print handler and the
        // column aliases in tresLinhas, so renaming one means renaming it in all of them.
        ADOQryRelDados.campo(QStringLiteral("codigo"), TipoCampo::Inteiro)
            .campo(QStringLiteral("nome"), TipoCampo::Texto)
            .campo(QStringLiteral("valor"), TipoCampo::Valor);
        const FonteRelatorio negrito{QStringLiteral("Tahoma"), 8, true};
        const FonteRelatorio comum{QStringLiteral("Tahoma"), 8, false};

        BandaRelatorio& colunas = QRMdRel.adicionaBanda(TipoBanda::CabecalhoColuna, QStringLiteral("QRBColunas"), 6);
        colunas.rotulo(QStringLiteral("QRLblCodigo"), {0, 1, 20, 4}, QStringLiteral("Código")).fonte = negrito;
        colunas.rotulo(QStringLiteral("QRLblNome"), {25, 1, 100, 4}, QStringLiteral("Nome")).fonte = negrito;
        ItemRelatorio& valor = colunas.rotulo(QStringLiteral("QRLblValor"), {150, 1, 45.9, 4}, QStringLiteral("Valor"));
        valor.fonte = negrito;
        valor.alinhamento = Alinhamento::Direita;

        BandaRelatorio& detalhe = QRMdRel.adicionaBanda(TipoBanda::Detalhe, QStringLiteral("QRBDetalhe"), 6);
        detalhe.campoDados(QStringLiteral("QRDBCodigo"), {0, 1, 20, 4}, QStringLiteral("codigo")).fonte = comum;
        detalhe.campoDados(QStringLiteral("QRDBNome"), {25, 1, 100, 4}, QStringLiteral("nome")).fonte = comum;
        // The header label, this amount and the sum in the summary share left 150 and width 45.9,
        // so right-aligned they all end at 195.9.
        ItemRelatorio& quantia = detalhe.campoDados(QStringLiteral("QRDBValor"), {150, 1, 45.9, 4},
                                                    QStringLiteral("valor"), QStringLiteral("#,##0.00"));
        quantia.fonte = comum;
        quantia.alinhamento = Alinhamento::Direita;
        // Captures this, so the handler adds to the object that built the band. With the rows of
        // tresLinhas the total goes 45.90, 1280.40, 1332.40.
        detalhe.depoisImprimir = [this](BandaRelatorio&, const LinhaRelatorio& l) {
            total += l.moeda(QStringLiteral("valor"));
        };

        BandaRelatorio& sumario = QRMdRel.adicionaBanda(TipoBanda::Sumario, QStringLiteral("QRBSumario"), 7);
        ItemRelatorio& rotulo = sumario.rotulo(QStringLiteral("QRLblTotal"), {100, 2, 45, 4}, QStringLiteral("Total:"));
        // A callback, not a fixed text, because the sum is not known while the constructor runs.
        ItemRelatorio& soma = sumario.expressao(QStringLiteral("QRExprTotal"), {150, 2, 45.9, 4},
                                                [this](const LinhaRelatorio&) { return total.formata(); });
        for (ItemRelatorio* i : {&rotulo, &soma}) {
            i->fonte = negrito;
            i->alinhamento = Alinhamento::Direita;
        }
    }

    void QRMdRelBeforePrint() override
    {
        TFrmMdRel::QRMdRelBeforePrint();
        // Without this reset a second run over the same rows would start at 1332.40 and end at
        // 2664.80.
        total = Moeda();
        ++execucoes;
    }

    Moeda total;
    // Not reset with the total, so it tells a second run from the first.
    int execucoes = 0;
};

// A TFrmRelModelo report as the order reports are: one detail line.
class TFrmRelModeloTeste : public TFrmRelModelo {
public:
    TFrmRelModeloTeste()
    {
        AdoQryConsulta.campo(QStringLiteral("pedido"), TipoCampo::Inteiro);
        QuickReport.adicionaBanda(TipoBanda::Detalhe, QStringLiteral("QRBDetalhe"), 6)
            .campoDados(QStringLiteral("QRDBPedido"), {0, 1, 30, 4}, QStringLiteral("pedido"));
    }

    void QuickReportBeforePrint() override
    {
        TFrmRelModelo::QuickReportBeforePrint();
        ++execucoes;
    }

    int execucoes = 0;
};

class RelatoriosBanco : public BancoLoja {
protected:
    void SetUp() override
    {
        BancoLoja::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be tested again here before going on.
        if (IsSkipped() || HasFatalFailure()) return;
        LimpaConfiguracaoSnapshot();
        LimpaEstadoLogin();
        relogioEm(QDateTime(QDate(2025, 4, 5), QTime(20, 15, 30)));
    }
    void TearDown() override
    {
        // googletest calls TearDown even after a skipped or failed SetUp, so these steps must not
        // count on the lines after its early return. The base goes last, the reverse of SetUp.
        Dialogos::removeRespondedor();
        LimpaConfiguracaoSnapshot();
        LimpaEstadoLogin();
        BancoLoja::TearDown();
    }

    void loja(const QString& nmEmpresa)
    {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Configuracao (cdConfiguracao, nmEmpresa) VALUES (1, :n)"))
            .bind(QStringLiteral(":n"), nmEmpresa)
            .exec();
    }

    // The sample's three rows, read from the database as a report's query
    // would give them.
    void tresLinhas(DadosRelatorio& dados)
    {
        Consulta q(db());
        // The first SELECT names the columns for the whole union. The casts keep valor a
        // fixed-point number, and ORDER BY is needed because UNION ALL promises no row order.
        q.sql(QStringLiteral("SELECT 1 AS codigo, 'Calabresa' AS nome, CAST(45.9 AS NUMERIC(19,4)) AS valor "
                             "UNION ALL SELECT 2, 'Muçarela', CAST(1234.5 AS NUMERIC(19,4)) "
                             "UNION ALL SELECT 3, 'Portuguesa', CAST(52 AS NUMERIC(19,4)) ORDER BY 1"))
            .exec();
        dados.carrega(q);
    }
};
