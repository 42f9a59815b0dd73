#pragma once
#include "platform/Relatorio.h"

#include <QString>

class QWidget;

// The configuration row's columns a TFrmMdRel report keeps from its
// creation, each cut to the width the template declares.
struct ConfiguracaoRelatorio {
    QString dsMenPromocional;  // 50
    QString nmEmpresa;         // 40
    QString dsPrazoOrcamento;  // 10
    QString dsEndereco;        // 65
    QString dsCgc;             // 20
    QString dsInscricao;       // 18
    QString dsCidade;          // 20
};

// The report template of the cash, registration and product reports: Letter
// portrait, 10 mm margins, a page header with the store name read at
// creation, the program tag, the report title, the page number and the
// moment of the run (the server's clock), a full-screen preview kept on top
// that saves PDF, spreadsheet and RTF.
//
// A descendant adds its bands to QRMdRel and its columns to ADOQryRelDados,
// and overrides QRMdRelBeforePrint calling this one first, then resetting
// its totals. The caller sets QRLblTitulo, fills the data and previews:
//
//   TFrmRelSangria r;                       // may raise ErroBanco
//   r.QRLblTitulo->texto = QStringLiteral("Sangrias do dia");
//   r.ADOQryRelDados.carrega(consulta);
//   r.QRMdRel.previa(this);
class TFrmMdRel {
public:
    // The template's creation: reads the configuration row (its first row;
    // none gives empty texts) into ADOQryConfig and the store name into the
    // heading. A database error ends it with the database's message.
    TFrmMdRel();
    virtual ~TFrmMdRel();
    TFrmMdRel(const TFrmMdRel&) = delete;
    TFrmMdRel& operator=(const TFrmMdRel&) = delete;

    Relatorio QRMdRel{QStringLiteral("QRMdRel")};
    DadosRelatorio& ADOQryRelDados = QRMdRel.dados();
    ConfiguracaoRelatorio ADOQryConfig;

    BandaRelatorio* QRB1 = nullptr;
    ItemRelatorio* QRLblEmpresa = nullptr;
    ItemRelatorio* QRLblPagina = nullptr;
    ItemRelatorio* QRSysData1 = nullptr;
    ItemRelatorio* QRLblPrograma = nullptr;
    ItemRelatorio* QRLblTitulo = nullptr;
    ItemRelatorio* QRSysData2 = nullptr;
    ItemRelatorio* QRShape1 = nullptr;

    // Lays the page as `o`; the heading's right-hand items and its rule
    // follow the page's new width.
    void defineOrientacao(Orientacao o);

    // Start of every run: every open report preview goes full screen.
    virtual void QRMdRelBeforePrint();

    // Puts the window at the top-left corner of its screen, as large as the
    // screen. A service of the template that no report calls.
    static void Redimensionar(QWidget* janela);
};
