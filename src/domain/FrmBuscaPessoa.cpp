/*
 * Lists the persons of a set of kinds, answers with the chosen one and can deactivate the current
 * row. A static function turns filter values and an engine into a list statement, a count
 * statement and their parameters without touching a widget; the dialog gathers those values from
 * its controls and runs the query again when one changes. On showing, the caller's starting values
 * are applied before the first query. Busca wraps all of this in one blocking call that returns
 * the person, or null when none was chosen.
 */
#include "domain/FrmBuscaPessoa.h"

#include "core/DataModulo.h"
#include "core/Permissoes.h"
#include "domain/NEGPessoa.h"
#include "platform/Dialeto.h"
#include "platform/Erros.h"
#include "platform/Transacao.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>

namespace {

// The kind letters this list selects, in the order the dialog has always
// appended them. It starts with the empty letter, so an empty set lists only
// persons without a kind; creditors are 'D' here.
QStringList letrasDaBusca(TTiposPessoas tipos)
{
    QStringList letras{QString()};
    const std::pair<TTipoPessoa, const char16_t*> ordem[] = {
        {tpCartao, u"T"},        {tpFornecedor, u"F"}, {tpFabricante, u"F"}, {tpTransportador, u"P"},
        {tpFuncionario, u"U"}, {tpCliente, u"C"},    {tpCredor, u"D"},     {tpFilial, u"I"},
    };
    for (const auto& [tipo, letra] : ordem) {
        const QString l = QString::fromUtf16(letra);
        // Suppliers and manufacturers share 'F', so the letter is added once: a set of
        // tpFornecedor, tpFabricante and tpCliente gives "", "F", "C".
        if (tipos.contem(tipo) && !letras.contains(l)) letras << l;
    }
    return letras;
}

}  // namespace

// Gives the tag whose permission is checked before a person of this kind is deactivated. Blanks
// and case are ignored, so " f " gives "12"; a letter not named here, or none, falls to "11".
QString tagCadastroPessoa(const QString& ser)
{
    const QString l = ser.trimmed().toUpper();
    if (l == u"F" || l == u"P") return QStringLiteral("12");
    if (l == u"U") return QStringLiteral("13");
    return QStringLiteral("11");
}

ConsultaPaginada TFormBuscaPessoa::consulta(const Filtros& f, Motor motor)
{
    ConsultaPaginada c;
    // The main address is the Endereco row whose both keys are the person's
    // code; a person without one is not listed. Phones are looked up apart,
    // so a person with several is listed once.
    QString de = QStringLiteral(
        " FROM Pessoa P INNER JOIN Endereco E ON E.cdPessoa = P.cdPessoa AND E.cdEndereco = P.cdPessoa");
    // the first page walks the name index instead of every person of the kinds
    QString onde = QStringLiteral(" WHERE ")
                 + ListaConsulta::colunaSemIndice(QStringLiteral("P.Ser"), motor) + QStringLiteral(" IN (");
    const QStringList letras = letrasDaBusca(f.tipos);
    // One parameter per letter: "", "T" and "C" give IN (:ser0, :ser1, :ser2). The empty letter is
    // in the list even for an empty set, so the brackets are never left empty, which SQL would
    // reject.
    for (int i = 0; i < letras.size(); ++i) {
        const QString nome = QStringLiteral(":ser%1").arg(i);
        onde += (i ? QStringLiteral(", ") : QString()) + nome;
        c.parametros.insert(nome, letras[i]);
    }
    onde += u')';

    onde += condicaoSituacao(f.situacao);

    // Text made only of blanks adds no condition and lists everyone of the kinds. Trimming serves
    // this test alone: the phone and CPF patterns below use the text as typed.
    if (!f.texto.trimmed().isEmpty()) {
        switch (f.filtro) {
        case FiltroCodigo:
            onde += ListaConsulta::condicaoCodigo(
                f.texto, QStringLiteral("P.cdPessoa"), QStringLiteral(":cdPessoa"), c.parametros);
            break;
        case FiltroNome:
            onde += ListaConsulta::condicaoComo(
                f.texto, QStringLiteral("P.nmPessoa"), QStringLiteral(":nmPessoa"), c.parametros, motor);
            break;
        case FiltroTelefone:
            onde += QStringLiteral(" AND P.cdPessoa IN (SELECT T.cdPessoa FROM Telefone T WHERE ")
                  + Dialeto(motor).como(QStringLiteral("T.nmTelefone"), QStringLiteral(":nmtelefone")) + u')';
            // The pattern is open at both ends, so typing 9988 finds 1199887766 without its first
            // digits.
            c.parametros.insert(QStringLiteral(":nmtelefone"), QString(u'%' + f.texto + u'%'));
            break;
        case FiltroCpfCnpj:
            // Joined for this filter only. They are left joins because a person may have a row in
            // just one of the two tables, and an inner join would drop that person. The CASE reads
            // the number from the table that Existir points to; any other value of Existir gives
            // null, which matches no pattern.
            de += QStringLiteral(" LEFT JOIN P_Juridica PJ ON PJ.cdPessoa = P.cdPessoa"
                                 " LEFT JOIN P_Fisica PF ON PF.cdPessoa = P.cdPessoa");
            // a CNPJ may carry letters: compared ignoring case on both engines
            onde += QStringLiteral(" AND ")
                  + Dialeto(motor).comoSemCaixa(QStringLiteral("(CASE WHEN P.Existir = 'F' THEN PF.dsCpf"
                                                               " WHEN P.Existir = 'J' THEN PJ.CGC END)"),
                                                QStringLiteral(":cpf"));
            // Open only at the end: typing 123 finds numbers that begin with 123.
            c.parametros.insert(QStringLiteral(":cpf"), QString(f.texto + u'%'));
            break;
        default: break;
        }
    }

    // Ser is selected for the permission check on deactivation, not for display. The code after
    // the name gives persons with equal names a fixed order, so that consecutive pages neither
    // repeat nor skip one of them.
    c.selecao = QStringLiteral("SELECT P.cdPessoa AS Codigo, P.nmPessoa AS Nome, E.nmLogradouro, E.nrNumero,"
                               " E.dsBairro, E.dsCidade, P.Ser")
              + de + onde + QStringLiteral(" ORDER BY P.nmPessoa, P.cdPessoa");
    // Built from the same joins and conditions as the list, so the total and the rows agree and
    // one set of parameters serves both.
    c.contagem = QStringLiteral("SELECT COUNT(*)") + de + onde;
    return c;
}

TFormBuscaPessoa::TFormBuscaPessoa(QWidget* owner, TTiposPessoas tipoPessoas, const QString& telefone,
                                   std::unique_ptr<TPessoa>& Pessoa, bool desabilitarAtivos,
                                   const QString& filtroInicial, int cdOperador)
    : TFormBuscaBase(owner, Todos),
      m_tipos(tipoPessoas),
      m_telefone(telefone),
      m_pessoa(Pessoa),
      m_desabilitarAtivos(desabilitarAtivos),
      m_filtroInicial(filtroInicial),
      m_cdOperador(cdOperador)
{
    m_pessoa.reset();
    setObjectName(QStringLiteral("FormBuscaPessoa"));
    {
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
        setAutoFillBackground(true);
    }

    CmbConsulta = new GrupoOpcoes(QStringLiteral("Filtrar por:"),
                                  {QStringLiteral("F1 - Código"), QStringLiteral("F2 - Nome"),
                                   QStringLiteral("F3 - Telefone"), QStringLiteral("F4 - CPF / CNPJ")},
                                  PnlConsulta);
    CmbConsulta->setObjectName(QStringLiteral("CmbConsulta"));
    // Set before the signals are connected, so no query runs yet; the first one is left to
    // FormShow, after the caller's values are in place.
    CmbConsulta->setItemIndex(FiltroNome);
    areaFiltros()->insertWidget(0, CmbConsulta, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    auto acao = [this](const QString& nome, const QString& texto, const QKeySequence& atalho) {
        auto* a = new QAction(texto, this);
        a->setObjectName(nome);
        if (!atalho.isEmpty()) a->setShortcut(atalho);
        // The shortcut works while the focus is in the dialog or one of its children. That needs
        // the action added to the dialog itself, since membership of a closed menu would not be
        // enough.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        PopupMenu1->addAction(a);
        return a;
    };
    Fechar1 = acao(QStringLiteral("Fechar1"), QStringLiteral("Fechar"), QKeySequence(Qt::Key_Escape));
    Codigo1 = acao(QStringLiteral("Codigo1"), QStringLiteral("Código"), QKeySequence(Qt::Key_F1));
    Nome1 = acao(QStringLiteral("Nome1"), QStringLiteral("Nome"), QKeySequence(Qt::Key_F2));
    Telefone1 = acao(QStringLiteral("Telefone1"), QStringLiteral("Telefone"), QKeySequence(Qt::Key_F3));
    CPFCNPJ1 = acao(QStringLiteral("CPFCNPJ1"), QStringLiteral("CPF / CNPJ"), QKeySequence(Qt::Key_F4));
    PopupMenu1->addSeparator()->setText(QStringLiteral("------------"));
    InativarCliente1 = acao(QStringLiteral("InativarCliente1"), QStringLiteral("Inativar cliente"), {});
    ligaMenuDeContexto(PopupMenu1);

    connect(Fechar1, &QAction::triggered, this, &QDialog::reject);
    connect(Codigo1, &QAction::triggered, this, [this] { escolheFiltro(FiltroCodigo); });
    connect(Nome1, &QAction::triggered, this, [this] { escolheFiltro(FiltroNome); });
    connect(Telefone1, &QAction::triggered, this, [this] { escolheFiltro(FiltroTelefone); });
    connect(CPFCNPJ1, &QAction::triggered, this, [this] { escolheFiltro(FiltroCpfCnpj); });
    connect(InativarCliente1, &QAction::triggered, this, &TFormBuscaPessoa::InativarCliente1Click);
    connect(CmbConsulta, &GrupoOpcoes::itemIndexChanged, this, &TFormBuscaPessoa::CmbConsultaClick);
    connect(RGAtvInatv, &GrupoOpcoes::itemIndexChanged, this, &TFormBuscaPessoa::RGAtvInatvClick);
    connect(EdtConsulta, &QLineEdit::textChanged, this, &TFormBuscaPessoa::EdtConsultaChange);

    AdoQryConsulta->defineTitulo(QStringLiteral("Codigo"), QStringLiteral("Código"));
    AdoQryConsulta->defineTitulo(QStringLiteral("Nome"), QStringLiteral("Nome"));
    AdoQryConsulta->defineTitulo(QStringLiteral("nmLogradouro"), QStringLiteral("Endereço"));
    AdoQryConsulta->defineTitulo(QStringLiteral("nrNumero"), QStringLiteral("Nº"));
    AdoQryConsulta->defineTitulo(QStringLiteral("dsBairro"), QStringLiteral("Bairro"));
    AdoQryConsulta->defineTitulo(QStringLiteral("dsCidade"), QStringLiteral("Cidade"));
    ajustaFiltroTeclas();
}

std::unique_ptr<TPessoa> TFormBuscaPessoa::Busca(TTiposPessoas tipoPessoas, const QString& telefone,
                                                 bool desabilitarAtivos, const QString& filtroInicial,
                                                 int cdOperador, QWidget* pai)
{
    // Declared before the dialog, which keeps a reference to it and so must be destroyed first.
    std::unique_ptr<TPessoa> pessoa;
    // The dialog lives on the stack, so it must not be given WA_DeleteOnClose.
    TFormBuscaPessoa dialogo(pai ? pai : QApplication::activeWindow(), tipoPessoas, telefone, pessoa,
                             desabilitarAtivos, filtroInicial, cdOperador);
    Dialogos::executa(&dialogo);
    return pessoa;
}

ConsultaPaginada TFormBuscaPessoa::montaConsulta() const
{
    return consulta(filtros(), Conexoes::motor(DModulo->Conexao));
}

TFormBuscaPessoa::Filtros TFormBuscaPessoa::filtros() const
{
    // Filled by position: kinds, situation, filter, text. Both indexes have the same type, so
    // swapping them would compile and filter by the wrong thing.
    return {m_tipos, RGAtvInatv->itemIndex(), CmbConsulta->itemIndex(), EdtConsulta->text()};
}

bool TFormBuscaPessoa::filtraDigitos() const { return CmbConsulta->itemIndex() == FiltroCodigo; }

void TFormBuscaPessoa::FormShow()
{
    // The phone goes in before the initial filter text. When the caller gives both, the filter
    // stays on Telefone and the second text replaces the phone number.
    if (!m_telefone.isEmpty()) {
        CmbConsulta->setItemIndex(FiltroTelefone);
        ajustaFiltroTeclas();
        defineTextoFiltro(m_telefone);
    }
    if (m_desabilitarAtivos) {
        // Fixed on active persons and disabled, so the user cannot widen the list.
        RGAtvInatv->setItemIndex(Ativos);
        RGAtvInatv->setEnabled(false);
    }
    if (!m_filtroInicial.isEmpty()) defineTextoFiltro(m_filtroInicial);
    EdtConsulta->setCursorPosition(int(EdtConsulta->text().size()));
    EdtConsulta->setFocus();
    executaConsulta();
    // over whatever window the attendant was in
    raise();
    activateWindow();
}

void TFormBuscaPessoa::depoisDaConsulta()
{
    const int ser = AdoQryConsulta->indiceColuna(QStringLiteral("Ser"));
    // Hidden in the grid only: the column must stay in the model, where InativarCliente1Click
    // reads it.
    if (ser >= 0) DBGrid1->setColumnHidden(ser, true);
    static const int larguras[] = {60, 230, 200, 50, 110};
    // The widths go by position with the first five selected columns, from Codigo to dsBairro, so
    // a change in the order of the SELECT must be made here too. The second test covers a result
    // with fewer columns.
    for (int i = 0; i < 5 && i < AdoQryConsulta->columnCount(); ++i) DBGrid1->setColumnWidth(i, larguras[i]);
}

void TFormBuscaPessoa::escolheFiltro(int filtro)
{
    CmbConsulta->setItemIndex(filtro);
    // Called directly, so the key clears the text and lists again even when its filter was already
    // the chosen one.
    CmbConsultaClick();
}

void TFormBuscaPessoa::CmbConsultaClick()
{
    ajustaFiltroTeclas();
    // Text typed for one filter has no meaning in another, so it is emptied before the query reads
    // it.
    defineTextoFiltro(QString());
    executaConsulta();
    EdtConsulta->setFocus();
}

void TFormBuscaPessoa::RGAtvInatvClick()
{
    EdtConsulta->setFocus();
    executaConsulta();
}

void TFormBuscaPessoa::EdtConsultaChange() { executaConsulta(); }

void TFormBuscaPessoa::escolhe(int codigo) { m_pessoa = TNEGPEssoa::getPessoa(codigo); }

void TFormBuscaPessoa::InativarCliente1Click()
{
    if (AdoQryConsulta->rowCount() == 0) return;
    // Code and name are taken before the question is asked, so the person named in it is the one
    // deactivated even if the current row changes meanwhile.
    const int codigo = codigoAtual();
    const QString nome = valorAtual(QStringLiteral("Nome")).toString();
    // The permission depends on the row, not on the dialog: a supplier ('F') is checked under
    // "12", a client ('C') under "11". Any answer but "S" ends here.
    if (VerificaPermissao(tagCadastroPessoa(valorAtual(QStringLiteral("Ser")).toString()), QStringLiteral("A"), true)
        != u"S")
        return;
    if (!Mensagem::confirma(QStringLiteral("Confirma a inativação de %1?").arg(nome), this, QMessageBox::No)) return;
    try {
        // the deactivation and its audit row stand or fall together
        Transacao t(DModulo->Conexao);
        TNEGPEssoa::inativarPessoaporCodigo(codigo, m_cdOperador);
        t.commit();
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
    // Runs after a failure too, so the list shows what the database holds either way.
    executaConsulta();
}
