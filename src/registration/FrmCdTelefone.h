#pragma once
#include "registration/TelefoneCadastro.h"
#include "shell/FrmCadFamilia.h"

#include <optional>

class QLabel;
class QLineEdit;

// "Cadastro de Telefones": the phones of one person (a customer, a supplier,
// an employee, the customer of an order), opened by those windows' phone
// buttons and never from the menu. No right is asked and no audit row
// written. Every opening makes a further window, each for the person handed
// over when it was made: the window keeps its own copy of the code and name,
// so a phone typed in one window always goes to that window's person,
// whichever window was opened last.
//
// A code that is empty or not a whole number (a customer not saved yet)
// stands for no person: the list stays empty and New unavailable.
//
// The window maps fields; the statements are TDAOCadastroTelefone's.
class TFrmCdTelefone : public TFrmCadFamilia {
    Q_OBJECT
public:
    explicit TFrmCdTelefone(QWidget* pai = nullptr);
    ~TFrmCdTelefone() override;

    // The hand-over for the next window made: the person's code (cut to 8
    // characters) and name (cut to 40). The answer is always empty.
    static QString FormQueChamamouC(const QString& Texto1);
    static QString FormQueChamamouN(const QString& Texto2);

    // A new window for that person, shown as a child window of the frame (a
    // window of its own without one) and kept as the open "FrmCdTelefone".
    static TFrmCdTelefone* abre(const QString& cdPessoa, const QString& nome);

    // List tab.
    QLabel* LblCdPessoa;
    QLineEdit* EdtCdPessoa;

    // Data tab.
    QLabel* LblCodigo;
    QLineEdit* EdtCodigo;
    QLabel* LblNome;
    QLineEdit* EdtNome;
    QLabel* LblTelefone;
    QLineEdit* EdtTelefone;
    QLabel* LblRamal;
    QLineEdit* EdtRamal;
    QLabel* LblTipo;
    QLineEdit* EdtTipo;

public Q_SLOTS:
    void FormActivate() override;
    // The filter box only shows the person's name: it filters nothing.
    void EdtConsultaChange() override {}
    void PgCtrolMdCadastroChange() override;
    void TBSheetMdCadastroDadosEnter() override;
    void DBGrid1DblClick() override;
    void BtnMdCancelarClick() override;
    void BtnMdSalvarClick() override;
    void AtualizaQryConsulta() override;
    void AtualizaCampos() override;
    void AtivaCampos() override;
    void DesativaCampos() override;

protected:
    ConsultaPaginada montaConsulta() const override;
    void preparaNovo() override;
    void excluiRegistro() override;
    void salvaRegistro() override;
    void falhaAoSalvar(const Erro& e) override;

private:
    void montaLista();
    void montaDados();
    bool editando() const;
    TelefoneCadastro telefoneDosCampos() const;
    // Browsing offers New only with a person and Alter and Delete only with
    // a phone shown: none of them would do anything there but seem to.
    void restringeBotoes();

    // The hand-over as this window took it when it was made.
    QString m_cdPessoa;
    QString m_nome;
    std::optional<int> m_pessoa;  // m_cdPessoa as a person code
    // The phone the data tab shows: the list's current row, or the phone
    // just added; what an alteration changes.
    std::optional<int> m_cdTelefone;
    // The code a save in progress gave the new phone, kept once it commits.
    std::optional<int> m_codigoNovo;
    bool m_excluindo = false;

    static inline QString s_cdPessoaRepassado;
    static inline QString s_nomeRepassado;
};

// The phone window opened last; nullptr when it is closed.
TFrmCdTelefone* FrmCdTelefone();
