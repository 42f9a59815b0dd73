#pragma once
#include "domain/DAOBoleto.h"
#include "platform/Boleto/Remessa.h"
#include "platform/Boleto/TituloBoleto.h"

#include <functional>

// The boleto facade: the records (NEGBoleto.cpp) and, below, the work of
// the boleto engine (NEGBoletoEmissao.cpp).
class TNEGBoleto {
public:
    // ---- records ----
    // Saves the row and, for an operator code above 0, its audit row, as one
    // whole (inside the caller's transaction when there is one).
    static void SalvaBoleto(TBoleto& boleto, int cdOperador);
    // Deletes the row and always writes its audit row.
    static void DeletaBoleto(const TBoleto& boleto, int cdOperador);
    static ListaBoletos GetBoletos(const TBanco* Banco, bool BuscarPorEmissao, const QDate& dtEmissaoInicial,
                                   const QDate& dtEmissaoFinal, TVinculoFinanceiro vinculoFinanceiro,
                                   const QString& cdPessoa, const QString& numeroBoleto,
                                   TStatusQuitacao statusQuitacao, bool somenteQueNaoGerouRemessa, int ordernar)
    {
        return TDAOBoleto::GetBoletos(Banco, BuscarPorEmissao, dtEmissaoInicial, dtEmissaoFinal, vinculoFinanceiro,
                                      cdPessoa, numeroBoleto, statusQuitacao, somenteQueNaoGerouRemessa, ordernar);
    }
    static std::unique_ptr<TCliente> GetSacado(const TBanco& banco, const QString& nossoNumero)
    {
        return TDAOBoleto::GetSacado(banco, nossoNumero);
    }
    static bool BoletoIsAvulso(const TBanco& banco, const QString& nossoNumero)
    {
        return TDAOBoleto::BoletoIsAvulso(banco, nossoNumero);
    }
    static void AtualizaGerouArquivoBoleto(const TBoleto& boleto) { TDAOBoleto::AtualizaGerouArquivoBoleto(boleto); }
    static void AtualizaDadosRemessaBoleto(const TBoleto& boleto) { TDAOBoleto::AtualizaDadosRemessaBoleto(boleto); }

    // ---- the boleto engine (platform/Boleto), our substitute for the
    // boleto and mail components the shops' programs once used ----
    using Componente = BoletoMotor::Lote;

    // "Selecione um banco!" without an account; "Nosso número inválido.
    // Verifique no cadastro de banco." without an our-number.
    static void ValidaBancoBoleto(const TBanco* banco);
    // A new job for the account: CNAB 400 for banks 4, 237 and 341, CNAB 240
    // for the others; the payee from the account, or the store where the
    // account leaves its tax number empty; the printed layout by
    // layoutParametro (0 to 3). Raises, prefixed "Erro ao configurar
    // componente ACBr. ", for a bad account or a bank outside the
    // collection-kind table. `cliente` is not used.
    static std::unique_ptr<Componente> ConfiguraComponenteACBrBoleto(const TBanco* bancoVesk, const TPessoa* cliente,
                                                                     int layoutParametro);
    // The collection kind of the bank number; "Banco não suportado para
    // emissão de boletos." for one outside the table.
    static QString GetTipoCobranca(const TBanco& banco);
    // Validates, then adds the title; the account's nossoNumero becomes the
    // title's our-number in the bank's form (bank 047: without its first
    // character). Raises prefixed "Erro ao gerar boleto. ".
    static void GeraBoleto(Componente& boleto, TBoleto& boletoVesk, BoletoMotor::OcorrenciaRemessa tipoOcorrenciaRemessa);
    // The first failed rule's message.
    static void ValidaCamposObrigatorios_Boleto(const TBoleto& boletoVesk);
    // Shows the job in the print preview; with salvarPDF also writes it to
    // PastaPdf of the first title's due date under nomeArquivo made safe,
    // and answers that file's full path (empty without).
    static QString ImprimirBoleto(const Componente& boleto, bool salvarPDF, const QString& nomeArquivo);
    static void SalvarPdfBoleto(const Componente& boleto, const QString& caminhoArquivo, const QString& nomeArquivo);
    // Writes the remittance file into PastaRemessa of the bank under the
    // bank's file name (moving the account's sequence first when asked),
    // offers its copy to the bank software's folder, opens the folder when
    // asked, and answers the file's full path.
    static QString GerarArquivoRemessa(const Componente& boleto, const TBanco& banco, bool abrirPasta,
                                       bool copiarParaPastaDoBanco, bool incrementarSeqRemessa);
    static QList<BoletoMotor::TituloRetorno> CarregaArquivoRetorno(Componente& boleto, const QString& caminhoArquivo);
    static QList<BoletoMotor::Ocorrencia> GetOcorrenciasRemessa() { return BoletoMotor::ocorrenciasRemessa(); }
    // Mails the file; answers whether it went, the reason in *motivo when not.
    static bool enviarBoleto_Email(const QString& arquivo, const QString& emailDestinatario,
                                   const QString& nomeDestinatario, QString* motivo = nullptr);

    // The parts of the above that tests read on their own.
    static QString CodigoMesRemessa(int mes);  // "1".."9", "O", "N", "D"
    static QString NomeArquivoRemessa(const TBanco& banco, int numero, const QDate& hoje);
    static QString NomeCopiaRemessa(const TBanco& banco, int numero);
    // "Boletos/PDF/MM-YYYY" and "Boletos/Remessa/Banco-<n>" beside the
    // program's folder, absolute and clean.
    static QString PastaPdf(const QDate& vencimento);
    static QString PastaRemessa(const QString& numeroBanco);
    // The PDF's name with path separators, ":", control characters and
    // leading dots replaced, so that it stays inside its folder.
    static QString NomeArquivoSeguro(const QString& nome);
    // How a folder is shown to the user; the program opens it in the
    // desktop's file manager. An empty function restores that.
    static void defineAbridorPasta(std::function<void(const QString&)> abridor);
};
