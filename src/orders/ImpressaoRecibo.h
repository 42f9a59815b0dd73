#pragma once
#include <QString>
#include <QStringList>
#include <functional>

struct TPagamentoPedido;

// The order window's kinds of order, as the items of its RgOpcao.
namespace OpcaoPedido {
inline constexpr int Delivery = 0;
inline constexpr int Mesa = 1;
inline constexpr int Balcao = 2;
}  // namespace OpcaoPedido

// Prints on the receipt printer what the order window, the table and
// settlement handlers, the open counter orders, the tables in use and the
// delivery control list print: the customer's receipt of an order and the
// joined bill of a table's comandas. What they read of the order window
// comes in as arguments: the kind of order chosen in RgOpcao and the payment
// of the sale being settled (nullptr when there is none).
//
// liberaConfirmar is called once the text file was written, also when the
// write failed: the order window then enables BtnConfirmar again.
class TImpressaoRecibo {
public:
    using LiberaConfirmar = std::function<void()>;

    // The receipt of ImprimePedidoCliente (nrComanda may be empty), written to
    // "Texto.txt" and printed in as many copies as the installation prints:
    // at MIRTALE and VELMORIS a table or counter order prints once and a
    // delivery order gQtdCopiaDelivery times; at ZENTORIVA the kitchen's
    // script prints the copies, unless the workstation is a cashier's
    // ("Corvane.ini", TIPO_COMPUTADOR/CAIXA "SIM") and the user answers that
    // it prints here ("Onde Imprimir?"); elsewhere "Print.bat" prints
    // gQtdCopiaDelivery copies.
    //
    // "Print.bat" and "Texto.txt" must both be there, at ZENTORIVA too: a
    // missing script is told, and either missing prints nothing and leaves
    // the confirm button as it was. An order that does not exist is told by
    // the receipt, and its empty text is printed. A text file that cannot be
    // written reaches the caller (after liberaConfirmar), with nothing
    // started; database failures reach it with nothing written.
    static void ImprimeOrcamento(const QString& nrOrcamento, const QString& nrComanda, int opcaoPedido,
                                 const TPagamentoPedido* pagamento, const LiberaConfirmar& liberaConfirmar);

    // The bill of TextoContaUnida for the table's open comandas (the orders'
    // and comandas' numbers in the same order), written to "Texto.txt"
    // (created when missing) and printed once by "Print.bat", without the
    // checks: a missing script is simply not started. A text file that cannot
    // be written reaches the caller after liberaConfirmar; database failures
    // reach it with nothing written.
    static void ImprimeOrcamentosUnidos(const QStringList& orcamentos, const QStringList& comandas,
                                        const TPagamentoPedido* pagamento, const LiberaConfirmar& liberaConfirmar);
};
