#pragma once
#include "platform/Relatorio.h"

// The page header of the product reports that stand on the engine without a
// template: the company name, "Página:" and the page number, the program
// label, the title, the moment of the run (the server's clock) and a rule.
// It also sets what those reports share with the templates: the server's
// clock, a full-screen preview kept on top that saves PDF, spreadsheet and
// RTF.
struct CabecalhoRelProduto {
    ItemRelatorio* QRLblEmpresa = nullptr;
    ItemRelatorio* QRLblPagina = nullptr;
    ItemRelatorio* QRSysData1 = nullptr;
    ItemRelatorio* QRLblPrograma = nullptr;
    ItemRelatorio* QRLblTitulo = nullptr;
    ItemRelatorio* QRSysData2 = nullptr;

    // dado: the date alone or the date and time.
    static CabecalhoRelProduto monta(Relatorio& r, const QString& programa, DadoSistema dado);
};

// One column of a product report's table: its heading (empty in the cost
// sheet, where the group's field heads it), the field it prints, its place
// and width in millimetres, and a number's mask ("" for text).
struct ColunaRelProduto {
    const char* titulo;
    const char* campo;
    double x, largura;
    const char* mascara;
};

// The record count of a summary, in the mask given ("#,##0.00" prints 2 as "2,00").
QString ContagemRelProduto(const Relatorio& r, const QString& mascara = {});
