#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

// The product window's tabs are long forms: each control named, laid out in
// label and field pairs, several pairs a row.
namespace ControlesProduto {

inline QLineEdit* edita(QWidget* pai, const char* nome, int limite = 0)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (limite > 0) e->setMaxLength(limite);
    return e;
}

inline QComboBox* combo(QWidget* pai, const char* nome, const QStringList& itens = {})
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->addItems(itens);
    c->setCurrentIndex(-1);
    return c;
}

inline QCheckBox* marca(QWidget* pai, const char* nome, const QString& texto)
{
    auto* c = new QCheckBox(texto, pai);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

inline QLabel* rotulo(QWidget* pai, const char* nome, const QString& texto)
{
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

inline void obrigatorio(QWidget* w) { w->setProperty("obrigatorio", true); }

// The name combos beside the code edits hold no list: only the name the code
// looked up (none when empty).
inline void mostraNomeDoCodigo(QComboBox* nome, const QString& texto)
{
    nome->clear();
    if (!texto.isEmpty()) nome->addItem(texto);
}

// Pairs of a caption and its field, `porLinha` pairs to a row.
class Formulario {
public:
    Formulario(QWidget* pagina, int porLinha) : m_pagina(pagina), m_porLinha(porLinha)
    {
        m_grade = new QGridLayout(pagina);
    }
    QLabel* par(const QString& texto, QWidget* campo, QLabel* rotuloProprio = nullptr)
    {
        QLabel* r = rotuloProprio ? rotuloProprio : new QLabel(texto, m_pagina);
        m_grade->addWidget(r, m_linha, m_coluna * 2);
        m_grade->addWidget(campo, m_linha, m_coluna * 2 + 1);
        avanca();
        return r;
    }
    void sozinho(QWidget* campo)
    {
        m_grade->addWidget(campo, m_linha, m_coluna * 2, 1, 2);
        avanca();
    }
    void linhaInteira(QWidget* campo)
    {
        if (m_coluna) novaLinha();
        m_grade->addWidget(campo, m_linha, 0, 1, m_porLinha * 2);
        novaLinha();
    }
    void novaLinha()
    {
        m_coluna = 0;
        ++m_linha;
    }
    void fim() { m_grade->setRowStretch(m_linha + 1, 1); }
    QGridLayout* grade() const { return m_grade; }

private:
    void avanca()
    {
        if (++m_coluna == m_porLinha) novaLinha();
    }
    QWidget* m_pagina;
    QGridLayout* m_grade;
    int m_porLinha;
    int m_linha = 0;
    int m_coluna = 0;
};

}  // namespace ControlesProduto
