#pragma once
#include "domain/DOMCliente.h"
#include "domain/FrmBuscaBase.h"

#include <memory>

class QComboBox;
class QTabWidget;

// The dialog in which the attendant finds a customer by code, name, CPF,
// CNPJ or nickname and picks one, optionally among customers with open
// instalments only. Open it through Busca(), which runs it modally and hands
// back the chosen customer with its cleaned main address (nothing when the
// user left without choosing).
class TFormBuscaCliente : public TFormBuscaBase {
    Q_OBJECT
public:
    enum Filtro { FiltroCodigo, FiltroNome, FiltroCpf, FiltroCnpj, FiltroApelido };

    struct Filtros {
        int situacao = Ativos;
        int filtro = FiltroNome;
        QString texto;
        bool somenteClientesComParcelasAbertas = false;
    };
    // The list query for these filters (also what a benchmark runs raw).
    static ConsultaPaginada consulta(const Filtros& f, Motor motor);

    // The caller's variable Cliente is emptied here and receives the chosen
    // customer, which the caller owns.
    TFormBuscaCliente(QWidget* owner, bool somenteClientesComParcelasAbertas, std::unique_ptr<TCliente>& Cliente);
    ~TFormBuscaCliente() override;

    static std::unique_ptr<TCliente> Busca(bool somenteClientesComParcelasAbertas, QWidget* pai = nullptr);

    QTabWidget* PgCtrolMdCadastro;
    QWidget* TBSheetMdCadastroConsulta;
    QWidget* TBSheetMdCdRelatorio;
    QComboBox* CmbConsulta;

    Filtros filtros() const;

public Q_SLOTS:
    void CmbConsultaClick();
    void RGAtvInatvClick();
    void EdtConsultaChange();

protected:
    ConsultaPaginada montaConsulta() const override;
    void escolhe(int codigo) override;
    bool filtraDigitos() const override;
    void depoisDaConsulta() override;

private:
    std::unique_ptr<TCliente>& m_cliente;
    bool m_somenteClientesComParcelasAbertas;
};
