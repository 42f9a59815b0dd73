#pragma once
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <initializer_list>

// The small builders of the registration windows' data tabs: a control
// named after its member, a caption, a captioned cell of the tab's grid.
namespace ControlesCadastro {

template <class T>
T* controleDados(QWidget* aba, const char* nome)
{
    auto* c = new T(aba);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

inline QLineEdit* textoDados(QWidget* aba, const char* nome, int largura = 0)
{
    auto* e = controleDados<QLineEdit>(aba, nome);
    if (largura > 0) e->setMaxLength(largura);
    return e;
}

inline QLabel* rotuloDados(QWidget* aba, const QString& texto, const char* nome = nullptr)
{
    auto* l = new QLabel(texto, aba);
    if (nome) l->setObjectName(QString::fromLatin1(nome));
    return l;
}

inline QToolButton* botaoDados(QWidget* aba, const char* nome, QStyle::StandardPixmap icone, const QString& dica)
{
    auto* b = controleDados<QToolButton>(aba, nome);
    b->setIcon(aba->style()->standardIcon(icone));
    b->setToolTip(dica);
    return b;
}

// A caption over its controls (side by side), in one cell of the grid.
inline void celulaDados(QGridLayout* grade, int linha, int coluna, QWidget* rotulo,
                        std::initializer_list<QWidget*> campos, int colunas = 1)
{
    auto* caixa = new QVBoxLayout;
    caixa->setSpacing(1);
    if (rotulo) caixa->addWidget(rotulo);
    auto* lado = new QHBoxLayout;
    bool primeiro = true;
    for (QWidget* c : campos) {
        lado->addWidget(c, primeiro ? 1 : 0);
        primeiro = false;
    }
    caixa->addLayout(lado);
    grade->addLayout(caixa, linha, coluna, 1, colunas);
}

}  // namespace ControlesCadastro
