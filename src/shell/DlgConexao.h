#pragma once
#include "platform/Conexao.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;

// Where the shop database is: the embedded file on this computer or a
// PostgreSQL server. Shown at the first start of a workstation, when it has
// no connection yet. Controls: CbxMotor; EdtArquivo, BtnProcurar (embedded);
// EdtServidor, EdtPorta, EdtBanco, EdtUsuario, EdtSenha (server);
// BtnTestar, BtnOK, BtnCancelar.
class TDlgConexao : public QDialog {
    Q_OBJECT
public:
    // `texto`: a connection text to start from; the embedded file starts in
    // the program's folder when the text names none.
    explicit TDlgConexao(const QString& texto, QWidget* pai = nullptr);

    // The connection as filled in (valid once the dialog was accepted).
    DescricaoConexao descricao() const;

    // Shows the dialog and gives the chosen connection's text, or `texto`
    // itself when it was closed without choosing.
    static QString escolhe(const QString& texto, QWidget* pai);

    void accept() override;

private:
    // The first thing missing or unusable, with the control to fix it;
    // empty when the connection can be used.
    QString problema(QWidget** campo) const;
    // Tells the first problem and puts the focus on its control; true when there is none.
    bool confere();
    void testa();
    void procura();

    QComboBox* m_motor;
    QStackedWidget* m_paginas;
    QLineEdit* m_arquivo;
    QLineEdit* m_servidor;
    QSpinBox* m_porta;
    QLineEdit* m_banco;
    QLineEdit* m_usuario;
    QLineEdit* m_senha;
};
