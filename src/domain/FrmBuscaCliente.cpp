/*
 * Finds customers in Pessoa joined to their individual or company data, and loads the one picked.
 * Controls feed filtros(), consulta() turns those values into a paged query without touching any
 * widget, and the base dialog runs it when the dialog is shown and after each change of column,
 * text or situation. Busca() wraps this in a modal run and returns the result, which escolhe()
 * writes through a reference to the caller's variable.
 */
#include "domain/FrmBuscaCliente.h"

#include "core/DataModulo.h"
#include "domain/NEGCliente.h"
#include "platform/Dialeto.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

ConsultaPaginada TFormBuscaCliente::consulta(const Filtros& f, Motor motor)
{
    ConsultaPaginada c;
    // Left joins keep a customer who has no row in either detail table; the columns taken from
    // there are then null.
    const QString de = QStringLiteral(" FROM Pessoa P LEFT JOIN P_Fisica PF ON PF.cdPessoa = P.cdPessoa"
                                      " LEFT JOIN P_Juridica PJ ON PJ.cdPessoa = P.cdPessoa");
    // Existir = 'F' reads the CPF from P_Fisica; any other value reads the CGC from P_Juridica.
    // The nickname below follows the same split, so one list column serves both kinds of person.
    const QString cpf = QStringLiteral("(CASE WHEN P.Existir = 'F' THEN PF.dsCpf ELSE PJ.CGC END)");
    const QString apelido = QStringLiteral("(CASE WHEN P.Existir = 'F' THEN PF.dsNaturalidade ELSE PJ.nmContato END)");

    // the first page walks the name index instead of every customer
    QString onde = QStringLiteral(" WHERE ")
                 + ListaConsulta::colunaSemIndice(QStringLiteral("P.Ser"), motor) + QStringLiteral(" = 'C'");
    onde += condicaoSituacao(f.situacao);

    // Blank text adds no text condition, so the list is limited only by situation and open
    // instalments.
    if (!f.texto.trimmed().isEmpty()) {
        switch (f.filtro) {
        case FiltroCodigo:
            onde += ListaConsulta::condicaoCodigo(
                f.texto, QStringLiteral("P.cdPessoa"), QStringLiteral(":cdPessoa"), c.parametros);
            break;
        case FiltroNome:  // "%" lists every name
            onde += ListaConsulta::condicaoComo(
                f.texto, QStringLiteral("P.nmPessoa"), QStringLiteral(":nmPessoa"), c.parametros, motor);
            break;
        // CPF and CNPJ search the same column; a CNPJ may carry letters,
        // compared ignoring case as on SQLite (PostgreSQL's LIKE would not)
        case FiltroCpf:
        case FiltroCnpj:
            onde += QStringLiteral(" AND ") + Dialeto(motor).comoSemCaixa(cpf, QStringLiteral(":CPF"));
            // A trailing % makes this a prefix search: typing 123 binds "123%" and finds documents
            // that begin with 123. The text is bound as typed, spaces included.
            c.parametros.insert(QStringLiteral(":CPF"), QString(f.texto + u'%'));
            break;
        case FiltroApelido:
            onde += ListaConsulta::condicaoComo(f.texto, apelido, QStringLiteral(":Apelido"), c.parametros, motor);
            break;
        default: break;
        }
    }
    // A subquery instead of a join, so a customer with three unpaid instalments is still listed
    // and counted once.
    if (f.somenteClientesComParcelasAbertas)
        onde += QStringLiteral(" AND P.cdPessoa IN (SELECT PA.cdPessoa FROM Parcela PA WHERE PA.dtPagamento IS NULL)");

    // Codigo must keep this name, since codigoAtual() looks the choice up by it. The code also
    // ends the ordering, giving customers with equal names a fixed order from one page to the
    // next.
    c.selecao = QStringLiteral("SELECT P.cdPessoa AS Codigo, P.nmPessoa AS Nome, ") + cpf
              + QStringLiteral(" AS CNPJ_CPF, ") + apelido + QStringLiteral(" AS Apelido") + de + onde
              + QStringLiteral(" ORDER BY P.nmPessoa, P.cdPessoa");
    c.contagem = QStringLiteral("SELECT COUNT(*)") + de + onde;
    return c;
}

TFormBuscaCliente::TFormBuscaCliente(QWidget* owner, bool somenteClientesComParcelasAbertas,
                                     std::unique_ptr<TCliente>& Cliente)
    : TFormBuscaBase(owner, Ativos),
      m_cliente(Cliente),
      m_somenteClientesComParcelasAbertas(somenteClientesComParcelasAbertas)
{
    m_cliente.reset();
    setObjectName(QStringLiteral("FormBuscaCliente"));

    const Abas abas = poeEmAbas();
    PgCtrolMdCadastro = abas.paginas;
    TBSheetMdCadastroConsulta = abas.consulta;
    TBSheetMdCdRelatorio = abas.relatorio;

    auto* caixa = new QVBoxLayout;
    auto* rotulo = new QLabel(QStringLiteral("Filtrar Por:"), PnlConsulta);
    rotulo->setObjectName(QStringLiteral("LblCmbConsulta"));
    CmbConsulta = new QComboBox(PnlConsulta);
    CmbConsulta->setObjectName(QStringLiteral("CmbConsulta"));
    CmbConsulta->setToolTip(QStringLiteral("Gostaria de filtrar por"));
    CmbConsulta->addItems({QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("CPF"),
                           QStringLiteral("CNPJ"), QStringLiteral("Apelido")});
    // The items stand in the order of the Filtro enum, so the position can be compared with its
    // values directly; a new choice has to be added at the same place in both.
    CmbConsulta->setCurrentIndex(FiltroNome);
    rotulo->setBuddy(CmbConsulta);
    caixa->addWidget(rotulo);
    caixa->addWidget(CmbConsulta);
    caixa->addStretch(1);
    areaFiltros()->insertLayout(0, caixa, 1);

    EdtConsulta->setToolTip(QStringLiteral("Digite aqui o texto para filtro"));
    EdtConsulta->setMaxLength(35);
    // "%" lists every name at the start. It is set before the signals are connected, and the first
    // query waits for FormShow().
    defineTextoFiltro(QStringLiteral("%"));

    // activated fires only when the user picks an entry, and also when the same entry is picked
    // again, which then resets the filter text.
    connect(CmbConsulta, &QComboBox::activated, this, &TFormBuscaCliente::CmbConsultaClick);
    connect(RGAtvInatv, &GrupoOpcoes::itemIndexChanged, this, &TFormBuscaCliente::RGAtvInatvClick);
    connect(EdtConsulta, &QLineEdit::textChanged, this, &TFormBuscaCliente::EdtConsultaChange);

    // PostgreSQL folds the column names to lower case
    AdoQryConsulta->defineTitulo(QStringLiteral("Codigo"), QStringLiteral("Código"));
    AdoQryConsulta->defineTitulo(QStringLiteral("Nome"), QStringLiteral("Nome"));
    AdoQryConsulta->defineTitulo(QStringLiteral("CNPJ_CPF"), QStringLiteral("CNPJ_CPF"));
    AdoQryConsulta->defineTitulo(QStringLiteral("Apelido"), QStringLiteral("Apelido"));
    ajustaFiltroTeclas();
}

TFormBuscaCliente::~TFormBuscaCliente() = default;

std::unique_ptr<TCliente> TFormBuscaCliente::Busca(bool somenteClientesComParcelasAbertas, QWidget* pai)
{
    // Declared before the dialog, which keeps a reference to it, so it is destroyed after the
    // dialog. It is still null on return when nothing was chosen.
    std::unique_ptr<TCliente> cliente;
    TFormBuscaCliente dialogo(pai ? pai : QApplication::activeWindow(), somenteClientesComParcelasAbertas, cliente);
    Dialogos::executa(&dialogo);
    return cliente;
}

ConsultaPaginada TFormBuscaCliente::montaConsulta() const
{
    return consulta(filtros(), Conexoes::motor(DModulo->Conexao));
}

TFormBuscaCliente::Filtros TFormBuscaCliente::filtros() const
{
    // Values are given by position and must follow the order of the fields in Filtros.
    return {RGAtvInatv->itemIndex(), CmbConsulta->currentIndex(), EdtConsulta->text(),
            m_somenteClientesComParcelasAbertas};
}

bool TFormBuscaCliente::filtraDigitos() const { return CmbConsulta->currentIndex() == FiltroCodigo; }

void TFormBuscaCliente::depoisDaConsulta()
{
    static const int larguras[] = {60, 300, 130};
    // Only the first three columns get a fixed width; the columnCount() test keeps the loop within
    // the columns the model has.
    for (int i = 0; i < 3 && i < AdoQryConsulta->columnCount(); ++i) DBGrid1->setColumnWidth(i, larguras[i]);
}

void TFormBuscaCliente::CmbConsultaClick()
{
    // The digits-only filter is switched first, so that it already matches the new column when the
    // text is replaced. The text is set without a query, leaving a single run below.
    ajustaFiltroTeclas();
    const QString texto = CmbConsulta->currentIndex() == FiltroNome ? QStringLiteral("%") : QString();
    defineTextoFiltro(texto);
    executaConsulta();
    EdtConsulta->setFocus();
    // Puts the cursor after the "%" under Nome (length 1, position 1), so typing continues behind
    // it; for the other columns the text is empty and the position is 0.
    EdtConsulta->setCursorPosition(qMin(1, int(texto.size())));
}

void TFormBuscaCliente::RGAtvInatvClick() { executaConsulta(); }

void TFormBuscaCliente::EdtConsultaChange() { executaConsulta(); }

void TFormBuscaCliente::escolhe(int codigo) { m_cliente = TNEGCliente::getCliente(codigo, false); }
