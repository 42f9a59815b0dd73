#pragma once
#include <QString>
#include <QStringList>

// The change of the store's tax regime, which rewrites how every product and
// fiscal classification is taxed. It comes in two steps around the
// configuration save: the questions, asked before the save's transaction
// (PerguntaAlteracaoRegime), and the conversions, run inside it
// (AlteraRegimeTributario), where they are undone with the save should it
// fail. Nothing here shows a message while a transaction is open: the
// conversions hand their messages back for the window to show afterwards.

// The regimes by their position in the window's radio group (rgTpEmpresa).
enum RegimeTributario {
    RegimeLucroPresumido = 0,   // "N"
    RegimeSimplesNacional = 1,  // "S"
    RegimeLucroReal = 2,        // "R"
    RegimeSimplesExcesso = 3,   // "E" Simples Nacional with excess of gross revenue
};

// The position of a stored letter; any other letter counts as Lucro Presumido.
int RegimeDaLetra(const QString& letra);

struct PlanoRegimeTributario {
    int antigo = RegimeLucroPresumido;  // the stored regime
    int novo = RegimeLucroPresumido;    // the regime the save stores unless a conversion fails
    bool converte = false;              // the products and classifications go from antigo to novo
};

// Before the save's transaction, with the regime chosen in the window. With
// the stored invoice kind (gCampo_15) "0", the stored regime (gTpEmpresa)
// already the chosen one, or no regime chosen, nothing is asked and nothing
// will be converted.
// Otherwise the user is asked twice ("Confirmação", then "Atenção", each Sim
// or Não); Não to either keeps the old regime.
PlanoRegimeTributario PerguntaAlteracaoRegime(int escolhido);

struct ResultadoRegimeTributario {
    int regime = RegimeLucroPresumido;  // the regime the save stores
    bool zeraCreditoSimples = false;    // the Simples credit rate is stored as zero
    QStringList informacoes;            // information messages, in the order to show them
    QString aviso;                      // the warning of a failed conversion, or empty
};

// Inside the save's transaction on DModulo->Conexao (without one it is a
// programming error: std::logic_error). Runs the conversions the plan asks
// for, each with its audit row, then clears every customer's exemption; all
// under one savepoint, so a failure of any of them undoes them all and
// answers the old regime with the warning "Não foi possível alterar o campo
// Regime Tributário!", and the save goes on.
ResultadoRegimeTributario AlteraRegimeTributario(const PlanoRegimeTributario& plano);
