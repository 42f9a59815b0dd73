#pragma once
#include "platform/Relatorio.h"

#include <QImage>
#include <QString>

// The report template with the store's card as its title: the logo, the
// store name, address, tax number, phone and e-mail, the page number, the
// date and time of the run (the server's clock) and an optional report name
// (QRLabel8, off until a descendant enables and names it). Letter portrait,
// 10 mm margins, full-screen preview kept on top that saves PDF,
// spreadsheet and RTF.
//
// A descendant adds its bands to QuickRep1 and its data, overriding
// QuickRep1BeforePrint (calling this one first) for per-run totals.
class TformMDRel3 {
public:
    // The template's creation: the logo from the configuration snapshot
    // (gLogoMarca) or "Logo_Cupom.JPG" in the program's folder; a logo that
    // reads neither as JPEG nor as bitmap is reported and left out. Then
    // adoQryCabecalho is read; a database error ends the creation with the
    // database's message.
    TformMDRel3();
    virtual ~TformMDRel3();
    TformMDRel3(const TformMDRel3&) = delete;
    TformMDRel3& operator=(const TformMDRel3&) = delete;

    Relatorio QuickRep1{QStringLiteral("QuickRep1")};
    // The configuration row: logomarca, nmEmpresa, endereco, telefone,
    // email, CNPJ, nrGarantiaPecas, nrGarantiaServicos.
    DadosRelatorio adoQryCabecalho;

    BandaRelatorio* QRBand1 = nullptr;
    ItemRelatorio* qrImage = nullptr;
    ItemRelatorio* qrNmEmpresa = nullptr;
    ItemRelatorio* qrEndereco = nullptr;
    ItemRelatorio* qrCNPJ = nullptr;
    ItemRelatorio* QRDBText2 = nullptr;
    ItemRelatorio* QRDBText3 = nullptr;
    ItemRelatorio* QRLabel6 = nullptr;
    ItemRelatorio* QRSysData1 = nullptr;
    ItemRelatorio* QRLabel7 = nullptr;
    ItemRelatorio* QRSysData2 = nullptr;
    ItemRelatorio* QRSysData3 = nullptr;
    ItemRelatorio* QRLabel8 = nullptr;

    // Start of every run: every open report preview goes full screen.
    virtual void QuickRep1BeforePrint();
    // 14 digits print as "00.000.000/0000-00"; anything else as stored.
    virtual void qrCNPJPrint(ItemRelatorio& item, QString& texto);
    // The phone prints as stored.
    virtual void QRDBText2Print(ItemRelatorio& item, QString& texto);

private:
    void carregaLogo();
};
