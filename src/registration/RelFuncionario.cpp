/*
 * Prints one line per employee from a statement supplied by the caller. The constructor declares
 * the expected columns and builds the title, detail and summary bands from one table; carrega then
 * runs the statement and fills the rows that those bands print.
 */
#include "registration/RelFuncionario.h"

#include "core/DataModulo.h"
#include "platform/Consulta.h"
#include "platform/ModeloConsulta.h"

TFrmRelFuncionario::TFrmRelFuncionario()
{
    defineOrientacao(Orientacao::Paisagem);
    QRLblTitulo->texto = QStringLiteral("Relatório de Funcionários");
    // The names must match the column names of the statement given to carrega, accents included:
    // "Código" has one and "Funcionario" has none, although its printed title does.
    ADOQryRelDados.campo(QStringLiteral("Código"), TipoCampo::Inteiro)
        .campo(QStringLiteral("Funcionario"), TipoCampo::Texto)
        .campo(QStringLiteral("Endereço"), TipoCampo::Texto)
        .campo(QStringLiteral("Bairro"), TipoCampo::Texto)
        .campo(QStringLiteral("Cidade"), TipoCampo::Texto)
        .campo(QStringLiteral("Estado"), TipoCampo::Texto)
        .campo(QStringLiteral("Cargo"), TipoCampo::Texto);

    const FonteRelatorio negrito{QStringLiteral("Tahoma"), 8, true};
    const FonteRelatorio comum{QStringLiteral("Tahoma"), 8, false};
    // heading, column and the width of each column, in millimetres
    const struct {
        const char* titulo;
        const char* campo;
        double esquerda;
        double largura;
    } colunas[] = {
        {"Código", "Código", 0, 15},       {"Funcionário", "Funcionario", 17, 62}, {"Endereço", "Endereço", 81, 62},
        {"Bairro", "Bairro", 145, 36},     {"Cidade", "Cidade", 183, 36},           {"Uf", "Estado", 221, 8},
        {"Cargo", "Cargo", 231, 28.4},
    };
    BandaRelatorio& titulos = QRMdRel.adicionaBanda(TipoBanda::CabecalhoColuna, QStringLiteral("QRBColunas"), 6);
    BandaRelatorio& detalhe = QRMdRel.adicionaBanda(TipoBanda::Detalhe, QStringLiteral("QRBDetalhe"), 5);
    int n = 0;
    // Title and cell share left edge and width, with 2 mm between columns. The last one ends at
    // 231 + 28.4 = 259.4 mm, the width of a landscape Letter page inside 10 mm margins.
    for (const auto& c : colunas) {
        ++n;
        const QString titulo = QString::fromUtf8(c.titulo);
        titulos.rotulo(QStringLiteral("QRLblColuna%1").arg(n), {c.esquerda, 1, c.largura, 4}, titulo).fonte = negrito;
        detalhe.campoDados(QStringLiteral("QRDBColuna%1").arg(n), {c.esquerda, 0.5, c.largura, 4},
                           QString::fromUtf8(c.campo))
            .fonte = comum;
    }

    BandaRelatorio& sumario = QRMdRel.adicionaBanda(TipoBanda::Sumario, QStringLiteral("QRBSumario"), 7);
    sumario.rotulo(QStringLiteral("QRLblListados"), {0, 2, 22, 4}, QStringLiteral("Listados ->")).fonte = negrito;
    // The count is taken when the summary prints; at this point of the constructor no rows have
    // been loaded.
    sumario
        .expressao(QStringLiteral("QRExprListados"), {23, 2, 20, 4},
                   [this](const LinhaRelatorio&) { return QString::number(ADOQryRelDados.quantidade()); })
        .fonte = negrito;
}

void TFrmRelFuncionario::carrega(const ConsultaPaginada& consulta)
{
    Consulta q(DModulo->Conexao);
    q.sql(consulta.selecao);
    // Values are bound by marker name, so the order in which the map yields them does not matter.
    for (auto p = consulta.parametros.cbegin(); p != consulta.parametros.cend(); ++p) q.bind(p.key(), p.value());
    q.exec();
    ADOQryRelDados.carrega(q);
}
