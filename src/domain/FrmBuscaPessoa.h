#pragma once
#include "domain/DOMPessoa.h"
#include "domain/FrmBuscaBase.h"

#include <memory>

class QAction;
class QMenu;

// The dialog in which the attendant finds a person of given kinds by code,
// name, phone or tax number and picks one; it can also deactivate the person
// under the cursor. Open it through Busca(), which runs it modally and hands
// back the chosen person (nothing when the user left without choosing).
class TFormBuscaPessoa : public TFormBuscaBase {
    Q_OBJECT
public:
    enum Filtro { FiltroCodigo, FiltroNome, FiltroTelefone, FiltroCpfCnpj };

    // What the list query filters by.
    struct Filtros {
        TTiposPessoas tipos;
        int situacao = Todos;
        int filtro = FiltroNome;
        QString texto;
    };
    // The list query for these filters (also what a benchmark runs raw).
    static ConsultaPaginada consulta(const Filtros& f, Motor motor);

    // The caller's variable Pessoa is emptied here and receives the chosen
    // person, which the caller owns.
    TFormBuscaPessoa(QWidget* owner, TTiposPessoas tipoPessoas, const QString& telefone,
                     std::unique_ptr<TPessoa>& Pessoa, bool desabilitarAtivos, const QString& filtroInicial,
                     int cdOperador);

    // Runs the dialog modally (through Dialogos::executa) over pai, or the
    // active window; nothing when the user closed it without choosing.
    static std::unique_ptr<TPessoa> Busca(TTiposPessoas tipoPessoas, const QString& telefone,
                                          bool desabilitarAtivos, const QString& filtroInicial, int cdOperador,
                                          QWidget* pai = nullptr);

    GrupoOpcoes* CmbConsulta;
    QMenu* PopupMenu1;
    QAction* Fechar1;
    QAction* Codigo1;
    QAction* Nome1;
    QAction* Telefone1;
    QAction* CPFCNPJ1;
    QAction* InativarCliente1;

    Filtros filtros() const;

public Q_SLOTS:
    void CmbConsultaClick();
    void RGAtvInatvClick();
    void EdtConsultaChange();
    void InativarCliente1Click();

protected:
    ConsultaPaginada montaConsulta() const override;
    void escolhe(int codigo) override;
    bool filtraDigitos() const override;
    void FormShow() override;
    void depoisDaConsulta() override;

private:
    void escolheFiltro(int filtro);

    TTiposPessoas m_tipos;
    QString m_telefone;
    std::unique_ptr<TPessoa>& m_pessoa;
    bool m_desabilitarAtivos;
    QString m_filtroInicial;
    int m_cdOperador;
};

// The registration tag whose alter right deactivating a person of this kind
// letter needs: customers 11, suppliers, makers and carriers 12 (the supplier
// window keeps them all), employees 13, any other kind 11.
QString tagCadastroPessoa(const QString& ser);
