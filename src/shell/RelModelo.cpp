/*
 * Builds the heading and page settings that derived reports share, and keeps the configuration
 * texts they print. The constructor fixes paper and margins, places the heading items by the width
 * these leave, then reads the configuration row and puts the store name in the heading. A later
 * change of orientation goes through defineOrientacao, which shifts what the constructor placed.
 * When a run starts, the report calls back into QRMdRelBeforePrint, where a derived class joins
 * in.
 */
#include "shell/RelModelo.h"

#include "core/DataModulo.h"
#include "core/RelogioServidor.h"
#include "core/RotinasTela.h"
#include "platform/Consulta.h"

#include <QScreen>
#include <QWidget>

namespace {

// Needs DModulo and its connection ready. A text longer than its limit loses its end: a store name
// of 55 characters keeps the first 40.
ConfiguracaoRelatorio leConfiguracaoRelatorio()
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT dsMenPromocional, nmEmpresa, dsPrazoOrcamento, dsEndereco, dsCgc, dsInscricao, "
                         "dsCidade FROM Configuracao"))
        .exec();
    ConfiguracaoRelatorio c;
    if (!q.next()) return c;
    c.dsMenPromocional = q.texto(QStringLiteral("dsMenPromocional")).left(50);
    c.nmEmpresa = q.texto(QStringLiteral("nmEmpresa")).left(40);
    c.dsPrazoOrcamento = q.texto(QStringLiteral("dsPrazoOrcamento")).left(10);
    c.dsEndereco = q.texto(QStringLiteral("dsEndereco")).left(65);
    c.dsCgc = q.texto(QStringLiteral("dsCgc")).left(20);
    c.dsInscricao = q.texto(QStringLiteral("dsInscricao")).left(18);
    c.dsCidade = q.texto(QStringLiteral("dsCidade")).left(20);
    return c;
}

}  // namespace

TFrmMdRel::TFrmMdRel()
{
    // Paper, orientation and margins come before largura because it is computed from them: upright
    // Letter is about 216 mm wide, which leaves about 196 between the margins.
    QRMdRel.papel = Relatorio::Carta;
    QRMdRel.orientacao = Orientacao::Retrato;
    QRMdRel.margens = {10, 10, 10, 10};
    QRMdRel.previaMaximizada = true;
    QRMdRel.previaNoTopo = true;
    QRMdRel.formatosExportacao = {FormatoExportacao::Pdf, FormatoExportacao::Planilha, FormatoExportacao::Rtf};
    QRMdRel.relogio = [] { return RelogioServidor::agora(); };
    // The virtual call happens when a run starts, after construction, so it reaches the derived
    // class's override. The captured this stays valid because the class cannot be copied.
    QRMdRel.antesImprimir = [this](Relatorio&) { QRMdRelBeforePrint(); };

    const double largura = QRMdRel.pagina().width() - QRMdRel.margens.left() - QRMdRel.margens.right();
    QRB1 = &QRMdRel.adicionaBanda(TipoBanda::CabecalhoPagina, QStringLiteral("QRB1"), 12);
    const FonteRelatorio titulo{QStringLiteral("Tahoma"), 10, true};
    const FonteRelatorio comum{QStringLiteral("Tahoma"), 8, false};

    QRLblEmpresa = &QRB1->rotulo(QStringLiteral("QRLblEmpresa"), {0, 0.5, 120, 5}, QStringLiteral("Nome da Empresa"));
    QRLblEmpresa->fonte = titulo;
    // Right-hand items are placed back from largura: this caption ends at largura - 16, 1 mm
    // before the number's field, which ends at the margin.
    QRLblPagina = &QRB1->rotulo(QStringLiteral("QRLblPagina"), {largura - 36, 0.5, 20, 5}, QStringLiteral("Página:"));
    QRLblPagina->fonte = comum;
    QRLblPagina->alinhamento = Alinhamento::Direita;
    QRSysData1 = &QRB1->sistema(QStringLiteral("QRSysData1"), {largura - 15, 0.5, 15, 5}, DadoSistema::Pagina);
    QRSysData1->fonte = comum;
    QRSysData1->alinhamento = Alinhamento::Direita;

    QRLblPrograma = &QRB1->rotulo(QStringLiteral("QRLblPrograma"), {0, 6, 36, 5}, QStringLiteral("Vesk - v 2.7 ->"));
    QRLblPrograma->fonte = titulo;
    QRLblPrograma->cor = CoresRelatorio::clNavy;
    QRLblPrograma->cresce = true;
    QRLblTitulo = &QRB1->rotulo(QStringLiteral("QRLblTitulo"), {38, 6, 100, 5}, QStringLiteral("Título do Relatório"));
    QRLblTitulo->fonte = titulo;
    QRSysData2 = &QRB1->sistema(QStringLiteral("QRSysData2"), {largura - 50, 6, 50, 5}, DadoSistema::DataHora);
    QRSysData2->fonte = comum;
    QRSysData2->alinhamento = Alinhamento::Direita;

    // The 12 is the height given to QRB1, so the rule ends exactly on the band's lower edge; both
    // must change together.
    QRShape1 = &QRB1->forma(QStringLiteral("QRShape1"), {0, 12 - mmDePixels(2), largura, mmDePixels(2)},
                            TipoForma::Linha);

    ADOQryConfig = leConfiguracaoRelatorio();
    QRLblEmpresa->texto = ADOQryConfig.nmEmpresa;
}

TFrmMdRel::~TFrmMdRel() = default;

void TFrmMdRel::defineOrientacao(Orientacao o)
{
    // The width is taken before and after the change, and only the difference is applied. The same
    // orientation gives 0 and moves nothing; going back gives a negative difference that undoes
    // the shift. Items a derived class added are not moved.
    const double antes = QRMdRel.pagina().width();
    QRMdRel.orientacao = o;
    const double diferenca = QRMdRel.pagina().width() - antes;
    for (ItemRelatorio* item : {QRLblPagina, QRSysData1, QRSysData2}) item->retangulo.translate(diferenca, 0);
    QRShape1->retangulo.setWidth(QRShape1->retangulo.width() + diferenca);
}

void TFrmMdRel::QRMdRelBeforePrint() { AjustaPreviewRelatorio(); }

void TFrmMdRel::Redimensionar(QWidget* janela)
{
    janela->update();
    const QRect tela = janela->screen()->geometry();
    janela->move(tela.topLeft());
    janela->resize(tela.size());
}
