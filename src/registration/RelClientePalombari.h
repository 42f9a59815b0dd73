#pragma once
#include "registration/RelCliente.h"

#include <QDate>
#include <optional>

// "Relatorio de Cliente" of the service contracts (one installation): the
// customers whose contract passes the "Relatórios" tab's filters, by name,
// two lines each (code, name, street, neighbourhood, city, state; contract
// number, its period, equipment details, phones, state registration or
// identity), and the number of rows printed. No CPF, CNPJ or birth date.
class TFrmRelClientePalombari : public TFrmMdRel {
public:
    // The contract statuses in their stored order (tpStatus 0 to 5).
    static QStringList status();

    struct Filtros {
        std::optional<int> status;       // tpStatus; none: every status
        std::optional<int> equipamento;  // Objeto.nrObjeto; none: every one
        bool periodoFinal = false;       // the period applies to dtFim, else to dtInicio
        QDate de;
        QDate ate;
    };

    TFrmRelClientePalombari();

    // Reads the customers of those filters. Raises ErroBanco.
    void carrega(const Filtros& f);

    // Filter line of the header, "__" until the window sets them.
    ItemRelatorio* QRLabel1 = nullptr;      // "Periodo Inicial " or "Periodo Final "
    ItemRelatorio* QrLblPessoa = nullptr;   // the period
    ItemRelatorio* QrLblPubPriv = nullptr;  // contract status
    ItemRelatorio* QrLblAtivo = nullptr;    // equipment
    ItemRelatorio* QrLblFJ = nullptr;       // disabled
    ItemRelatorio* QRLblTelefone = nullptr;
    ItemRelatorio* QRLblIERG = nullptr;

    void QRMdRelBeforePrint() override;
    // The phones of the row, then its state registration or identity.
    void QRExpr6Print(const LinhaRelatorio& linha);
    void QRExpr2Print(const LinhaRelatorio& linha);

private:
    ConsultasLinhaCliente m_consultas;
    int m_impressos = 0;
};
