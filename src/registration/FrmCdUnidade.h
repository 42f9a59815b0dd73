#pragma once
#include "shell/FrmCadSimples.h"

#include <QList>
#include <QString>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;

// An entry of the fiscal (SPED) unit table the units window holds: an
// abbreviation and its code. Not the unit a product points to, which is
// DOMUnidade::TUnidade.
class TUnidade {
public:
    QString unidade;
    int codigoSPED = 0;

    static TUnidade nova(int codigoSPED, const QString& unidade)
    {
        TUnidade u;
        u.codigoSPED = codigoSPED;
        u.unidade = unidade;
        return u;
    }
};

// "Cadastro de Unidade dos Produtos": the units of measure (Unidade) in
// which products are counted and sold, keyed by their abbreviation, each
// with its description, whether it may be sold in fractions, and its code in
// the fiscal unit table, worked out from the abbreviation at every save.
//
// Renaming an abbreviation moves the products that carried the old one in
// the same transaction, so none is left on a unit that no longer exists. A
// failed save keeps what was typed, to be saved again. The window writes no
// audit row and has no report.
//
// The window maps fields; the statements are TDAOCadastroUnidade's.
class TFrmCdUnidade : public TFrmCadSimples {
    Q_OBJECT
public:
    explicit TFrmCdUnidade(QWidget* pai = nullptr);

    QLabel* LblUnidade;
    QLineEdit* edtUnidade;
    QLabel* LblDescricao;
    QLineEdit* edtDescricao;
    // "Permitir vender produtos": 0 "Fracionado", 1 "Inteiro", the index
    // being the Fracionado column as stored.
    QGroupBox* RGFracionado;
    QButtonGroup* RGFracionadoItens;

    // The fiscal unit table, in its order (which the lookup's first match
    // depends on), from creation to close.
    QList<TUnidade> gUnidadesSped;

    // The fiscal code of an abbreviation: the first entry equal to it with
    // only the ASCII letters folded to upper case; 67 when none is.
    int CodigoSPEDUnidade(const QString& unidade) const;
    void CarregaUnidades();

    int indiceFracionado() const;
    void defineFracionado(int indice);

public Q_SLOTS:
    void FormCreate() override;
    void PgCtrolMdCadastroChange() override;
    void BtnMdSalvarClick() override;
    void BtnMdCancelarClick() override;
    void AtualizaCampos() override;
    void AtivaCampos() override;
    void DesativaCampos() override;

protected:
    ConsultaPaginada montaConsulta() const override;
    void preparaNovo() override;
    void preparaAlteracao() override;
    void excluiRegistro() override;
    void salvaRegistro() override;
    void falhaAoSalvar(const Erro& e) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void montaCampos();
    // The save's checks in their order; false after the message of the first
    // that fails, the focus on its field.
    bool confereParaSalvar();

    // The abbreviation of the list's row when Alter was pressed: the key of
    // the update, whatever is typed over it.
    QString m_unidadeCarregada;
};
