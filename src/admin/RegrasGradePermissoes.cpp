#include "admin/RegrasGradePermissoes.h"

namespace {

Direitos letrasGrade(const char* letras) { return direitosDeLetras(QString::fromLatin1(letras)); }

}  // namespace

const QVector<ExcecaoAcessoTotal>& excecoesAcessoTotal()
{
    // "Somente contas a pagar" is a restriction, never granted wholesale;
    // deleting stock entries and the discount and cancel rights' inert
    // boxes are left to a deliberate choice.
    static const QVector<ExcecaoAcessoTotal> e = {
        {853, letrasGrade("V"), {}, {}},
        {21, letrasGrade("E"), letrasGrade("A"), {}},
        {119, {}, letrasGrade("B"), {}},
        {256, {}, letrasGrade("B"), {}},
        {419, {}, letrasGrade("I"), {}},
        {611, {}, letrasGrade("N"), letrasGrade("AIB")},
        {612, {}, {}, letrasGrade("NAIB")},
        {613, {}, {}, letrasGrade("NAIB")},
        {614, {}, {}, letrasGrade("NAIB")},
        {615, {}, {}, letrasGrade("NAIB")},
    };
    return e;
}

const QVector<ExcecaoNenhum>& excecoesNenhum()
{
    static const QVector<ExcecaoNenhum> e = {
        {21, letrasGrade("NI")},    {22, letrasGrade("NEI")},   {23, letrasGrade("NAEI")},
        {52, letrasGrade("NAEI")},  {53, letrasGrade("NAEI")},  {250, letrasGrade("NAEI")},
        {512, letrasGrade("NAIB")}, {119, letrasGrade("B")},    {256, letrasGrade("B")},
        {611, letrasGrade("NAEIB")}, {612, letrasGrade("NAEIB")}, {613, letrasGrade("NAEIB")},
        {614, letrasGrade("NAEIB")}, {615, letrasGrade("NAEIB")},
    };
    return e;
}

const QVector<RegraDependente>& regrasDependentes()
{
    // the discount above the limit implies the one up to it; the safe's
    // right boxes fall with their item
    static const QVector<RegraDependente> r = {
        {613, Direito::Visualizar, false, 615, letrasGrade("V"), false},
        {615, Direito::Visualizar, true, 613, letrasGrade("V"), true},
        {833, Direito::Visualizar, false, 833, letrasGrade("I"), false},
        {834, Direito::Visualizar, false, 834, letrasGrade("NI"), false},
        {835, Direito::Visualizar, false, 835, letrasGrade("NI"), false},
    };
    return r;
}
