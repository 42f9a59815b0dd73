#pragma once
#include <QByteArray>
#include <optional>

// The scale models the workstation settings can name. A scale starts with
// none until it is configured.
enum TModeloBalanca { balNenhum, balFilizola, balToledo, balToledo2090, balToledo2180, balUrano };

// The conversation with each scale model, kept apart from the port so it can
// be checked byte by byte.
//
// Every model is asked with ENQ. Filizola, Toledo and Urano scales answer one
// framed text: STX, the weight, then ETX (or CR / LF). Five or six digits
// without a separator are grams; a number with "," or "." is already in kg;
// a body of I's means the weight is not stable yet, N's a negative weight and
// S's an overload. Toledo 2090 and 2180 speak the continuous frame: STX,
// three status bytes, six digits of weight and six of tare, CR; the first
// status byte carries the decimal point position, the second the sign,
// overload and motion bits.
//
// A reading that is not a weight is reported as one of the negative codes
// below, so the caller can tell it from any real weight.
namespace ProtocoloBalanca {

constexpr double kInstavel = -1;    // the scale is still settling
constexpr double kNegativo = -2;    // weight below zero
constexpr double kSobrecarga = -10; // above the scale's capacity

// The bytes that ask the scale for one weight.
QByteArray pedido(TModeloBalanca modelo);

// Looks in what has arrived so far for one whole answer and reads the weight
// in kg (or a code above). Empty while the answer is still incomplete; raises
// Erro for an answer that is whole but cannot be read, or for no model.
std::optional<double> interpreta(TModeloBalanca modelo, const QByteArray& recebido);

}  // namespace ProtocoloBalanca
