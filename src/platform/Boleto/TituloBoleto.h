#pragma once
#include "platform/Moeda.h"

#include <QDate>
#include <QList>
#include <QString>

// A small boleto engine of our own: the data it is given. It follows the
// FEBRABAN general structure of the bar code and the digitable line, and
// the generic CNAB 240 and CNAB 400 remittance layouts; no bank has
// validated its output. It knows nothing of the shop's database.
namespace BoletoMotor {

enum class LayoutArquivo { Cnab240, Cnab400 };

// How a page is laid out: the payer's receipt and the payment slip; the
// booklet's stub and slip; an invoice header over the slip; or the
// standard page with a delivery receipt.
enum class LayoutImpressao { Padrao = 0, Carne = 1, Fatura = 2, Entrega = 3 };

// The remittance occurrence of a title (CNAB codes).
enum class OcorrenciaRemessa {
    Registrar = 1,
    Baixar = 2,
    ConcederAbatimento = 4,
    CancelarAbatimento = 5,
    AlterarVencimento = 6,
    Protestar = 9,
    SustarProtesto = 10,
};

struct Cedente {
    QString nome;
    QString cnpjCpf;         // digits
    bool pessoaJuridica = true;
    QString codigo;          // the payee's code at the bank (agreement)
    QString convenio;
    QString codigoTransmissao;
    QString agencia;
    QString agenciaDigito;
    QString conta;
    QString contaDigito;
    QString modalidade;
    QString logradouro;      // street line with number, district, postal code and city
    QString uf;
    bool tituloVinculado = false;
};

struct Banco {
    int numero = 0;
    QString nome;
    QString tipoCobranca;    // the collection kind's name, for the page and the files
    LayoutArquivo layout = LayoutArquivo::Cnab240;
    int versaoArquivo = 0;   // 0: the layout's own
    int versaoLote = 0;
};

struct Sacado {
    QString nome;
    QString cnpjCpf;         // digits
    bool pessoaFisica = true;
    QString logradouro;
    QString numero;
    QString bairro;
    QString cidade;
    QString uf;
    QString cep;             // digits
};

struct Titulo {
    QDate vencimento;
    QDate dataDocumento;
    QDate dataProcessamento;
    QString numeroDocumento;
    QString seuNumero;
    QString especie;
    bool aceite = false;
    QString carteira;
    QString nossoNumero;     // as given: digits, brought to the bank's form by nossoNumeroFormatado
    Moeda valor;
    Moeda abatimento;
    Moeda moraJuros;         // interest per day, an amount
    Moeda desconto;
    bool descontoValorFixo = false;  // fixed discount up to dataDesconto
    QDate dataDesconto;
    QDate dataMoraJuros;
    QDate dataMulta;
    QDate dataProtesto;      // null: not protested
    QDate dataBaixa;
    Moeda percentualMulta;
    QString localPagamento;
    QString mensagem;        // lines split at "\n"
    QString instrucao1;
    OcorrenciaRemessa ocorrencia = OcorrenciaRemessa::Registrar;
    Sacado sacado;
};

// One boleto job: a bank account's bank and payee with its titles.
struct Lote {
    Banco banco;
    Cedente cedente;
    QList<Titulo> titulos;
    LayoutImpressao impressao = LayoutImpressao::Padrao;
    QString pastaLogos;      // the folder "Imagens" with "<bank number>.png"; empty: none
};

}  // namespace BoletoMotor
