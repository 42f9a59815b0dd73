#pragma once
#include "admin/MapaConfiguracao.h"

#include <QHash>
#include <QString>
#include <QVariant>

class GrupoOpcoes;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// The configuration window's controls by kind: what each holds as the
// configuration map carries it (MapaConfiguracao.h), and how it is locked.

// An input mask as the shop's forms write it ("00\.000\-999;0;_": 0 a
// digit that must be typed, 9 one that may be, \ before a literal, ! and
// the middle section without effect here) in Qt's notation.
QString MascaraParaQt(const QString& mascara);

// What the control holds, in the type of its kind (see MapaConfiguracao.h).
QVariant ValorDoCampoConfiguracao(const QWidget* controle, TipoControle tipo);
// Puts the value into the control. A combo box whose text is the value
// chooses the first item equal to it (case aside) and, when it takes typed
// text, shows the value itself; a picture's bytes show it.
void DefineCampoConfiguracao(QWidget* controle, TipoControle tipo, const QVariant& valor);
// Locked: edits and memos read-only, every other control disabled.
void TravaCampoConfiguracao(QWidget* controle, bool travado);

// Lays the controls of a panel or group out on a grid, one per row: a
// caption and its control, or a check box, radio group or group across the
// row. Every control is named and entered in the window's table of controls;
// the items of a mapped radio group or list come from the map.
class MontaPainel {
public:
    MontaPainel(QWidget* pai, QHash<QString, QWidget*>& controles);

    QWidget* pai() const { return m_pai; }
    // The caption made for the last control that has one.
    QLabel* ultimoRotulo() const { return m_ultimoRotulo; }

    QLineEdit* edicao(const char* nome, const QString& rotulo, int limite = 0, const QString& dica = {});
    QLineEdit* senha(const char* nome, const QString& rotulo, int limite = 0);
    // A masked edit; the mask in the shop's notation.
    QLineEdit* mascara(const char* nome, const QString& rotulo, const QString& mascaraLoja);
    QComboBox* combo(const char* nome, const QString& rotulo, bool editavel, const QStringList& itens = {});
    QCheckBox* marcacao(const char* nome, const QString& texto, const QString& dica = {});
    GrupoOpcoes* radio(const char* nome, const QString& titulo, bool emLinha = false);
    QPlainTextEdit* memo(const char* nome, const QString& titulo = {});
    QLabel* rotulo(const char* nome, const QString& texto);
    // A read-only text beside its caption.
    QLabel* informacao(const char* nome, const QString& rotulo);
    QPushButton* botao(const char* nome, const QString& texto, const QString& dica = {});
    // A group box across the row, with a grid of its own.
    MontaPainel grupo(const char* nome, const QString& titulo);
    // A plain container across the row (an inner panel), with a grid of its own.
    MontaPainel painel(const char* nome);
    // The same for another widget (a page of a page control), sharing the table.
    MontaPainel para(QWidget* outro) const { return MontaPainel(outro, m_controles); }
    // Any other widget across the row, named and entered in the table.
    void poe(QWidget* w, const char* nome);
    // Pushes the rows up.
    void fecha();

private:
    template <class T>
    T* registra(T* w, const char* nome);
    void linha(const QString& rotulo, QWidget* controle);
    void linhaInteira(QWidget* w);

    QWidget* m_pai;
    QGridLayout* m_grade;
    QHash<QString, QWidget*>& m_controles;
    QLabel* m_ultimoRotulo = nullptr;
    int m_linha = 0;
};
