/*
 * Lays out an A4 portrait report with a page header and footer and fills in their common texts
 * when it is printed. The constructor places the items with sample texts and hooks up the
 * callbacks. QuickReportBeforePrint() then puts the company name and the user in place, and
 * QRBand2BeforePrint() the version. Title and period are not filled in here: they keep their
 * sample texts until something else sets them.
 */
#include "shell/FormRelModelo.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/DataModulo.h"
#include "core/EstadoLogin.h"
#include "core/RelogioServidor.h"
#include "platform/Consulta.h"
#include "platform/Datas.h"

TFrmRelModelo::TFrmRelModelo()
{
    QuickReport.papel = Relatorio::A4;
    QuickReport.orientacao = Orientacao::Retrato;
    QuickReport.margens = {10, 10, 10, 10};
    QuickReport.relogio = [] { return RelogioServidor::agora(); };
    // This callback and those below capture this, so they hold only while the object lives at the
    // same address.
    QuickReport.antesImprimir = [this](Relatorio&) { QuickReportBeforePrint(); };

    // Needs the paper and margins set above. With A4's 210 mm and margins of 10, largura is 190,
    // the right-hand labels start at 140 and their values at 162. A label 21 wide thus ends 1 mm
    // before its value, and a value 28 wide ends exactly at the margin.
    const double largura = QuickReport.pagina().width() - QuickReport.margens.left() - QuickReport.margens.right();
    const FonteRelatorio pequena{QStringLiteral("Tahoma"), 8, false};
    const double rotulos = largura - 50;
    const double valores = largura - 28;

    QRBand1 = &QuickReport.adicionaBanda(TipoBanda::CabecalhoPagina, QStringLiteral("QRBand1"), 22);
    QrlNmEmpresa = &QRBand1->rotulo(QStringLiteral("QrlNmEmpresa"), {0, 0, rotulos - 2, 5.5},
                                    QStringLiteral("Nome da Empresa"));
    QrlNmEmpresa->fonte = {QStringLiteral("Tahoma"), 12, true};
    QrlNmEmpresa->quebra = true;
    QrlTitulo = &QRBand1->rotulo(QStringLiteral("QrlTitulo"), {0, 7, rotulos - 2, 5},
                                 QStringLiteral("Título do Relatório"));
    QrlTitulo->fonte = {QStringLiteral("Tahoma"), 10, true};
    QrlPeriodo = &QRBand1->rotulo(QStringLiteral("QrlPeriodo"), {0, 13, rotulos - 2, 5}, QStringLiteral("Período"));
    QrlPeriodo->fonte = {QStringLiteral("Tahoma"), 10, false};

    QRLabel1 = &QRBand1->rotulo(QStringLiteral("QRLabel1"), {rotulos, 0, 21, 4}, QStringLiteral("Emissão:"));
    // Worked out through a callback, because the moment of the run is not known yet in the
    // constructor.
    QRExpr1 = &QRBand1->expressao(QStringLiteral("QRExpr1"), {valores, 0, 28, 4}, [this](const LinhaRelatorio&) {
        return Datas::texto(QuickReport.momentoExecucao().date());
    });
    QRLabel2 = &QRBand1->rotulo(QStringLiteral("QRLabel2"), {rotulos, 7, 21, 4}, QStringLiteral("Usuário:"));
    QrlUsuarioLogado = &QRBand1->rotulo(QStringLiteral("QrlUsuarioLogado"), {valores, 7, 28, 4},
                                        QStringLiteral("Usuário Logado"));
    QRLabel14 = &QRBand1->rotulo(QStringLiteral("QRLabel14"), {rotulos, 13, 21, 4}, QStringLiteral("Página:"));
    QRSysData1 = &QRBand1->sistema(QStringLiteral("QRSysData1"), {valores, 13, 28, 4}, DadoSistema::Pagina);
    for (ItemRelatorio* i : {QRLabel1, QRExpr1, QRLabel2, QrlUsuarioLogado, QRLabel14, QRSysData1}) {
        i->fonte = pequena;
        i->alinhamento = Alinhamento::Direita;
    }
    // Starts its own height above 22, so it ends flush with the band's lower edge; a change of the
    // band's height must be made here too.
    QRShape1 = &QRBand1->forma(QStringLiteral("QRShape1"), {0, 22 - mmDePixels(2), largura, mmDePixels(2)},
                               TipoForma::Linha);

    QRBand2 = &QuickReport.adicionaBanda(TipoBanda::RodapePagina, QStringLiteral("QRBand2"), 5.5);
    QRBand2->antesImprimir = [this](BandaRelatorio&, const LinhaRelatorio&) {
        QRBand2BeforePrint();
        return true;
    };
    QRShape2 = &QRBand2->forma(QStringLiteral("QRShape2"), {0, 0, largura, mmDePixels(1)}, TipoForma::Linha);
    QrlSistemaVersao = &QRBand2->rotulo(QStringLiteral("QrlSistemaVersao"), {0, 1, largura / 2, 4},
                                        QStringLiteral("Vesk Vizeruvo - Versão 2.0"));
    QrlTituloRodape = &QRBand2->rotulo(QStringLiteral("QrlTituloRodape"), {largura / 2, 1, largura / 2, 4},
                                       QStringLiteral("Título do Relatório"));
    QrlTituloRodape->alinhamento = Alinhamento::Direita;
    QrlSistemaVersao->fonte = pequena;
    QrlTituloRodape->fonte = pequena;
}

TFrmRelModelo::~TFrmRelModelo() = default;

void TFrmRelModelo::QuickReportBeforePrint()
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("select nmEmpresa from configuracao")).exec();
    // Without a row in configuracao the name is empty, and both labels go blank instead of keeping
    // their sample texts.
    const QString nmEmpresa = q.next() ? q.texto(QStringLiteral("nmEmpresa")) : QString();
    QrlTituloRodape->texto = nmEmpresa;
    QrlNmEmpresa->texto = nmEmpresa;
    QrlUsuarioLogado->texto = gUsuarioLogado;
    // Read from the footer label after it was filled, so the print title is the company name too.
    QuickReport.tituloImpressao = QrlTituloRodape->texto;
}

void TFrmRelModelo::QRBand2BeforePrint()
{
    // Replaces the constructor's fixed version text with the value gVersaoSistema has at printing
    // time.
    QrlSistemaVersao->texto = QStringLiteral("Vesk Vizeruvo - Versão ") + FormataValorRelatorio(gVersaoSistema, QStringLiteral("0.0"));
}
