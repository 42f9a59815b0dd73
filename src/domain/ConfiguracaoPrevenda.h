#pragma once
#include <QString>

// The installation settings of the pre-sale texts: lists of the stores'
// tax numbers that switch a layout or a rule on, and the contact line.
// Keys of "Corvane.ini" section Prevenda beside the program; a list is
// tax numbers separated by commas, empty by default. Tax numbers compare as
// their digits, so "12.345.678/0001-90" and "12345678000190" are equal.
namespace ConfiguracaoPrevenda {

// The keys of the lists.
inline constexpr const char* CnpjContato = "CnpjContato";  // contact block and the customer's tax number
inline constexpr const char* CnpjTelefone = "CnpjTelefone";  // the customer's first phone (besides the contact ones)
inline constexpr const char* CnpjTextoServicoComprovante = "CnpjTextoServicoComprovante";  // line text on the receipt
inline constexpr const char* CnpjDuasLinhas = "CnpjDuasLinhas";  // the long-description line layout
inline constexpr const char* CnpjOrcamentoSemReferencia = "CnpjOrcamentoSemReferencia";  // quotes without ref and shelf
inline constexpr const char* CnpjAvancoLongo = "CnpjAvancoLongo";  // three more blank lines at the end
// The stores whose lines keep their service text and unit (the write) and
// print it (the store facade's receipt).
inline constexpr const char* CnpjTextoServico = "CnpjTextoServico";

// Whether the tax number is one of the list under that key; an empty tax
// number is in no list.
bool contem(const char* chave, const QString& cnpj);
// The fixed contact line the contact stores print; "" by default.
QString linhaContato();

}  // namespace ConfiguracaoPrevenda
