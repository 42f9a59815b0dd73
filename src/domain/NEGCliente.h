#pragma once
#include "domain/DAOCliente.h"

// The customer operations as windows call them; each forwards to TDAOCliente
// with its failures unchanged.
class TNEGCliente {
public:
    // The data-access load with the cleaned main address attached.
    static std::unique_ptr<TCliente> getCliente(int codigoCliente, bool somenteAtivo);
    static std::unique_ptr<TCliente> GetClientePadrao() { return TDAOCliente::GetClientePadrao(); }
    static ListaClientes getClientesBoleto(bool somenteClientesComParcelasAbertas)
    {
        return TDAOCliente::getClientesBoleto(somenteClientesComParcelasAbertas);
    }
    static double getDescontoPercentual(int cdCliente) { return TDAOCliente::getDescontoPercentual(cdCliente); }
    static double getPercentualDoPrecoComDescontoDecimal(int cdCliente)
    {
        return TDAOCliente::getPercentualDoPrecoComDescontoDecimal(cdCliente);
    }
    static Moeda getDescontoSiltrek(int codigoCliente) { return TDAOCliente::getDescontoSiltrek(codigoCliente); }
    static QString getEndereco(int cdCliente) { return TDAOCliente::getEndereco(cdCliente); }
    static QString getApelido(int cdCliente) { return TDAOCliente::getApelido(cdCliente); }
    static QString getTipoPessoa(int cdCliente) { return TDAOCliente::getTipoPessoa(cdCliente); }
    static bool isCliente_Crediario(const QString& cdPessoa) { return TDAOCliente::isCliente_Crediario(cdPessoa); }
    // motivo is cleared first, so it holds the reason only when restricted.
    static bool possuiRestricaoPrevenda(int codigoCliente, QString& motivo)
    {
        motivo.clear();
        return TDAOCliente::possuiRestricaoPrevenda(codigoCliente, motivo);
    }

    // Whether the customer buys at the wholesale price: Cliente.dsAtacado is
    // exactly 'S'. False for a code without a Cliente row. Asked for every
    // order line, on the main connection.
    static bool clienteAtacado(int cdCliente);
    // Cliente.dsLimCredito; 0 when NULL or when there is no row.
    static Moeda getLimiteCredito(int cdCliente);
    // Clears restricao and answers false: the shop keeps no financial
    // restriction of its own beyond the overdue and cheque checks.
    static bool possuiRestricaoFinanceira(const TCliente& cliente, QString& restricao);

    // ---- the loyalty programme ----
    static Moeda GetValorLiquidoComprasCliente(const QDate& dtInicial, const QDate& dtFinal,
                                               const TCliente& cliente)
    {
        return TDAOCliente::GetValorLiquidoComprasCliente(dtInicial, dtFinal, cliente);
    }
    static void FidelizaCliente(const TCliente& cliente, const TFator& fator, const QDateTime& DataFidelizacao)
    {
        TDAOCliente::FidelizaCliente(cliente, fator, DataFidelizacao);
    }
    static void DesvincularClienteFidelidade(const TCliente& cliente)
    {
        TDAOCliente::DesvincularClienteFidelidade(cliente);
    }
    // Enrolled: an enrolment date and a factor (one since deleted counts).
    static bool isClienteFidelizado(const TCliente& cliente);
    // The points of an enrolled customer: its net purchases from the start
    // of its points period (TNEGUsoPontos::GetUltimaDataDeUsoDePontos) to
    // the workstation's moment less one day, times the factor's vlFator,
    // rounded once to a whole number, halves away from zero. Today's
    // purchases count from tomorrow. 0 without a customer or enrolment.
    static int GetTotalPontosClienteFidelidade(const TCliente* cliente);
};
