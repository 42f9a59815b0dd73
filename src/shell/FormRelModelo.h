#pragma once
#include "platform/Relatorio.h"

#include <QString>

// The report template of the order, delivery, commission and sales reports:
// A4 portrait, 10 mm margins; a page header with the store name (read
// again at every run), the title and period the caller sets, the date of
// the run (the server's clock), the logged-in user and the page number; a
// page footer with the program's version and the store name. The preview is
// a normal window offering no file format unless the descendant sets
// QuickReport otherwise.
//
// A descendant adds its bands to QuickReport and its columns to
// AdoQryConsulta, and overrides QuickReportBeforePrint calling this one
// first. The caller sets QrlTitulo and QrlPeriodo, fills the data and
// previews (QuickReport.previa).
class TFrmRelModelo {
public:
    TFrmRelModelo();
    virtual ~TFrmRelModelo();
    TFrmRelModelo(const TFrmRelModelo&) = delete;
    TFrmRelModelo& operator=(const TFrmRelModelo&) = delete;

    Relatorio QuickReport{QStringLiteral("QuickReport")};
    DadosRelatorio& AdoQryConsulta = QuickReport.dados();

    BandaRelatorio* QRBand1 = nullptr;
    ItemRelatorio* QrlNmEmpresa = nullptr;
    ItemRelatorio* QrlTitulo = nullptr;
    ItemRelatorio* QrlPeriodo = nullptr;
    ItemRelatorio* QRLabel1 = nullptr;
    ItemRelatorio* QRExpr1 = nullptr;
    ItemRelatorio* QRLabel2 = nullptr;
    ItemRelatorio* QrlUsuarioLogado = nullptr;
    ItemRelatorio* QRLabel14 = nullptr;
    ItemRelatorio* QRSysData1 = nullptr;
    ItemRelatorio* QRShape1 = nullptr;
    BandaRelatorio* QRBand2 = nullptr;
    ItemRelatorio* QRShape2 = nullptr;
    ItemRelatorio* QrlSistemaVersao = nullptr;
    ItemRelatorio* QrlTituloRodape = nullptr;

    // Start of every run: the store name (replacing what a caller put in
    // the footer) into the heading, the footer and the print job's title,
    // and the logged-in user. A database error ends the run with the
    // database's message.
    virtual void QuickReportBeforePrint();
    // Each page footer: the program's name and version (gVersaoSistema).
    virtual void QRBand2BeforePrint();
};
