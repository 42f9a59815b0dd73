#pragma once
#include <QString>
#include <QStringList>

// The pieces that the 41-column texts of the orders (kitchen and bar tickets,
// customer receipts, bills) are made of. Each line of such a text ends in
// FimDeLinha.
namespace LayoutTexto {

inline constexpr int Largura = 41;
inline const QString FimDeLinha = QStringLiteral("\r\n");

// Whether the installation's customer identifier, upper-cased, is nome
// (upper case): the texts of some shops differ.
bool instalacao(const char* nome);
// Three blanks in front of each line at a BREMA installation, nothing
// elsewhere.
QString margem();
// A line of 41 "=", without margin.
QString separador();
// texto padded with blanks to largura (never cut: callers cut what must be
// cut first), then passed through RetiraAcento for the printer.
QString campo(const QString& texto, int largura);
// texto with blanks in front up to largura. A longer text is kept whole: a
// number cut short would print another value.
QString campoADireita(const QString& texto, int largura);
// The first `quantos` pieces of `tamanho` characters of texto, from its
// start, leaving out those past its end.
QStringList pedacos(const QString& texto, int tamanho, int quantos);

}  // namespace LayoutTexto
