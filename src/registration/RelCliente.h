#pragma once
#include "platform/Consulta.h"
#include "shell/RelModelo.h"

#include <optional>
#include <utility>

struct ConsultaPaginada;

// What both customer reports look up for each printed row, on the main
// connection: the person's phones, joined with " * " in the order they were
// registered (extensions left out), and the tax numbers of its kind ("F": CPF
// and identity; otherwise CNPJ and state registration) as stored. Each
// statement is prepared once and run once per row.
class ConsultasLinhaCliente {
public:
    QString telefones(qint64 codigo);
    // The CPF or CNPJ and the identity or state registration; empty texts
    // for a person without the row of its kind.
    std::pair<QString, QString> documentos(qint64 codigo, const QString& existir);

private:
    std::optional<Consulta> m_telefones;
    std::optional<Consulta> m_fisica;
    std::optional<Consulta> m_juridica;
};

// The bands both customer reports share: the header's filter line ("__"
// until the window sets it) and first line of titles, the first detail line
// (the street with its number or alone), and the count of rows printed.
namespace BandasRelCliente {
extern const FonteRelatorio kFonte;
extern const FonteRelatorio kNegrito;
struct Filtro {
    ItemRelatorio* QRLabel1;
    ItemRelatorio* QrLblPessoa;
    ItemRelatorio* QrLblPubPriv;
    ItemRelatorio* QrLblAtivo;
    ItemRelatorio* QrLblFJ;
};
// The filter line and, 6 mm down, the first line of titles; the report
// adds its second line of titles 11 mm down.
Filtro cabecalho(BandaRelatorio& colunas);
// Code, name, street (with ", " and its number, or alone), neighbourhood,
// city and state; the report adds its second line 5 mm down.
void primeiraLinha(BandaRelatorio& detalhe, bool comNumero);
// "Listados ->" and the rows printed so far.
void rodape(Relatorio& relatorio, const int& impressos);
}  // namespace BandasRelCliente

// "Relatorio de Cliente": the customer window's list as it stands (same
// statement, rows and order), two lines per customer (code, name, address
// with its number, neighbourhood, city, state; e-mail, birth date, phones,
// CNPJ or CPF, state registration or identity), and the number of rows
// printed. The window sets the filter line's captions and, for natural
// persons only, enables the birth-date column.
class TFrmRelCliente : public TFrmMdRel {
public:
    TFrmRelCliente();

    // Reads the rows of the list's statement with its values. Raises ErroBanco.
    void carrega(const ConsultaPaginada& consulta);

    // Filter line of the header.
    ItemRelatorio* QRLabel1 = nullptr;      // "Nascidos de: " or empty
    ItemRelatorio* QrLblPessoa = nullptr;   // the birth period
    ItemRelatorio* QrLblPubPriv = nullptr;  // wholesale choice
    ItemRelatorio* QrLblAtivo = nullptr;    // situation and type
    ItemRelatorio* QrLblFJ = nullptr;       // person kind
    // Title and cell of the birth date.
    ItemRelatorio* QRLabel10 = nullptr;
    ItemRelatorio* QRLbldtNascimento = nullptr;
    // Cells each row fills.
    ItemRelatorio* QRLblTelefone = nullptr;
    ItemRelatorio* QRLblCnjCpf = nullptr;
    ItemRelatorio* QRLblIERG = nullptr;

    void QRMdRelBeforePrint() override;
    // The phones and birth date of the row, then its tax numbers.
    void QRExpr6Print(const LinhaRelatorio& linha);
    void QRExpr2Print(const LinhaRelatorio& linha);

private:
    ConsultasLinhaCliente m_consultas;
    int m_impressos = 0;
};
