#pragma once
#include "admin/GradePermissoes.h"
#include "domain/DAOSenha.h"
#include "shell/FrmCadFamilia.h"

#include <QHash>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

// "Cadastro de Senhas": the program's users, each a login, a password, the
// active employee it belongs to and a grid of permission items. New, Alter,
// Save and Delete write Senha and the user's Permissao rows in one
// transaction each, with the audit row.
//
// The window asks for no right beyond the one that opens it (item 51, "V"):
// whoever opens it may insert, alter and delete users and grant any item;
// only "ADM" and one's own login are guarded. The statements are
// TDAOSenha's; the grid's rules are GradePermissoes'.
class TFrmCdSenha : public TFrmCadFamilia {
    Q_OBJECT
public:
    explicit TFrmCdSenha(QWidget* pai = nullptr);
    ~TFrmCdSenha() override;

    // Data tab.
    QComboBox* CbxFun;
    QComboBox* CbxCodigo;
    QLineEdit* EditUsuario;
    QLabel* Label5;
    QLineEdit* EditSenha;
    QLabel* LblAtual;
    QLineEdit* EdtAtual;
    QLabel* LblNova;
    QLineEdit* EdtNova;
    QLabel* LblConfirma;
    QLineEdit* EdtConfirma;
    QLabel* lblSenha;
    QLabel* Image2;
    QLabel* Image3;
    QLabel* Image4;
    QLabel* imgTransparente;
    QPushButton* BtnTotal;
    QPushButton* BtnNenhum;
    QTabWidget* PageControl1;
    QWidget* TBsDelivery;

    // The box of an item (Direito::Visualizar) or of one of its rights.
    QCheckBox* caixa(int nrTag, Direito direito) const;
    const GradePermissoes& grade() const { return *m_grade; }
    // The key of the user shown.
    const ChaveUsuario& chaveAtual() const { return m_chave; }

public Q_SLOTS:
    void FormCreate() override;
    void AtualizaQryConsulta() override;
    void AtualizaCampos() override;
    void AtivaCampos() override;
    void DesativaCampos() override;
    void EdtConsultaChange() override {}
    void PgCtrolMdCadastroChange() override;
    void DBGrid1DblClick() override;
    void BtnMdAlterarClick() override;
    void BtnMdSalvarClick() override;
    void BtnMdCancelarClick() override;

    bool LoginExiste(const QString& login);
    void PosicionaCamposSenha();
    void SalvarPermissoes();
    void BtnTotalClick();
    void BtnNenhumClick();
    void CB613Click();
    void CB615Click();
    void CB833Click();
    void CB834Click();
    void CB835Click();
    void CbxFunChange();
    // The strength of the password being typed, in lblSenha and the indicators.
    void mostraForca(const QString& texto);

protected:
    void preparaNovo() override;
    void preparaAlteracao() override;
    void excluiRegistro() override;
    void salvaRegistro() override;
    void falhaAoSalvar(const Erro& e) override;
    ConsultaPaginada montaConsulta() const override { return TDAOSenha::consultaUsuarios(); }
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    enum class Operacao { Nenhuma, Inclusao, Alteracao, Exclusao };

    void montaDados();
    void montaGrade();
    void ligaCaixa(QCheckBox* c, int nrTag, Direito direito);
    void caixaClicada(int nrTag, Direito direito);
    void carregaFuncionarios();
    void limpaDadosDoUsuario();
    bool camposPreenchidos();
    // The alteration's password decision: the stored value the user keeps
    // or gets, after the messages of a refused change.
    QString senhaDaAlteracao();
    void fimDaGravacao();
    void mostraUsuarioAtual();

    GradePermissoes* m_grade;
    QHash<QString, QCheckBox*> m_caixas;
    QWidget* m_medidor = nullptr;
    QWidget* m_lugarMedidorNovo = nullptr;
    QWidget* m_lugarMedidorAlteracao = nullptr;
    QWidget* m_camposAlteracao = nullptr;
    ChaveUsuario m_chave;
    Operacao m_operacao = Operacao::Nenhuma;
    // What the running save writes: the new user's login and stored password
    // (or the altered one's), decided before its transaction begins.
    QString m_loginGravado;
    QString m_senhaGravada;
    bool m_senhaMuda = false;
};
