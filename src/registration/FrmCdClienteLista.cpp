// The customer window's list tab: the list query of the filter controls, the
// filter item's switch between text and birth period, the groups.
#include "registration/FrmCdCliente.h"

#include "domain/FrmBuscaBase.h"
#include "platform/Erros.h"
#include "platform/ListaConsulta.h"
#include "platform/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>

// Turns the filter controls into a paged customer list and keeps the grid, the count label and the
// telephone fields in step with it. montaConsulta copies the controls into one filter record. The
// person and type handlers bring their controls up to date first and then call
// AtualizaQryConsulta, which runs the list, dresses the grid and returns to the customer whose
// code is in EdtCodigo. The row count is either shown at once or left to m_contagem, because
// counting a long list is a separate read.
ConsultaPaginada TFrmCdCliente::montaConsulta() const
{
    ListaClientes::Filtros f;
    f.item = CmbConsulta->currentIndex();
    f.texto = EdtConsulta->text();
    f.nascimentoDe = dtData1->date();
    f.nascimentoAte = dtData2->date();
    f.pessoa = RgPessoa->itemIndex();
    f.situacao = RGAtvInatv->itemIndex();
    f.tipoVenda = RGTipoCliente->itemIndex();
    f.porTipo = ChkBTpcliente->isChecked();
    bool ok = false;
    const int tipo = EdtcdTpCliente->text().toInt(&ok);
    // An empty or non-numeric code leaves the filter's own default in place, so a cleared field is
    // not sent as type 0.
    if (ok) f.tipoCliente = tipo;
    if (Clickou) f.ordem = PARAM;
    f.contratos = contratos();
    return ListaClientes::consulta(f, Conexoes::motor(conexao()));
}

void TFrmCdCliente::AtualizaQryConsulta()
{
    // A count still pending belongs to the previous list, so it is stopped before that list is
    // replaced.
    m_contagem->stop();
    const bool listou = executaConsulta();
    configuraGrade();
    // Must come before the canFetchMore test: looking for a row may read further into the list and
    // so complete it.
    if (listou) posicionaNoCodigo();
    // a list read whole (or placed far down) knows its size; a longer one is counted apart
    if (listou && ADOQryConsulta->canFetchMore()) {
        LblListados->setText(QStringLiteral("Listados --> "));
        m_contagem->start();
    } else {
        // A failed query also ends here, and the label then shows the number of rows the model
        // holds at that moment.
        LblListados->setText(QStringLiteral("Listados --> ") + QString::number(ADOQryConsulta->rowCount()));
    }
}

// If counting throws, the label is not assigned and keeps the text without a number.
void TFrmCdCliente::mostraListados()
{
    try {
        LblListados->setText(QStringLiteral("Listados --> ") + QString::number(ADOQryConsulta->totalLinhas()));
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
}

void TFrmCdCliente::configuraGrade()
{
    ADOQryConsulta->defineTitulo(QStringLiteral("nrNumero"), QStringLiteral("Número"));
    ADOQryConsulta->defineTitulo(QStringLiteral("nmTelefone"), QStringLiteral("Telefone"));
    const QStringList grade = ListaClientes::colunasGrade(contratos());
    // Columns are hidden, not removed, so the model still holds the values of those the grid does
    // not show.
    for (int c = 0; c < ADOQryConsulta->columnCount(); ++c)
        DBGrid1->setColumnHidden(c, !grade.contains(ADOQryConsulta->nomeColuna(c), Qt::CaseInsensitive));
    const struct {
        const char* coluna;
        int largura;
    } larguras[] = {{"Cliente", 255}, {"Limite_Crédito", 73}, {"Endereço", 186}, {"Bairro", 149}, {"Cidade", 139}};
    for (const auto& l : larguras) {
        // The names carry accents and are UTF-8 literals, hence fromUtf8. A column absent from the
        // current query gives a negative index and is skipped.
        const int c = ADOQryConsulta->indiceColuna(QString::fromUtf8(l.coluna));
        if (c >= 0) DBGrid1->setColumnWidth(c, l.largura);
    }
}

// Without a code the list stays where it is. A search error is shown and goes no further, so
// AtualizaQryConsulta still updates the count.
void TFrmCdCliente::posicionaNoCodigo()
{
    const QString codigo = EdtCodigo->text().trimmed();
    if (codigo.isEmpty()) return;
    try {
        lista()->posicionaEm(QStringLiteral("Código"), codigo);
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
}

void TFrmCdCliente::CmbConsultaClick()
{
    TFrmCadFamilia::CmbConsultaClick();
    const int item = CmbConsulta->currentIndex();
    if (item < 0) return;
    const bool nascimento = item == ListaClientes::DataNascimento;
    if (nascimento) {
        // A birth period is asked of natural persons, so the person filter is moved there and the
        // list run for that change. When it already stands on Fisicas, switching the item does not
        // run the list here.
        if (RgPessoa->itemIndex() != ListaClientes::Fisicas) {
            RgPessoa->setItemIndex(ListaClientes::Fisicas);
            RgPessoaClick();
        }
        LblMdConsulta->setText(QStringLiteral("Período de Nascimento"));
        EdtConsulta->hide();
        EdtConsulta->setEnabled(false);
    } else {
        LblMdConsulta->setText(QStringLiteral("Texto para Pesquisa"));
        EdtConsulta->show();
        EdtConsulta->setEnabled(true);
        EdtConsulta->setFocus();
    }
    for (QWidget* w : std::initializer_list<QWidget*>{LblA, dtData1, dtData2}) w->setVisible(nascimento);
    if (nascimento) dtData1->setFocus();
}

// isVisible is also false while a parent is hidden, so with another tab in front neither branch
// runs and the focus stays put.
void TFrmCdCliente::focaFiltro()
{
    if (EdtConsulta->isVisible()) EdtConsulta->setFocus();
    else if (dtData1->isVisible()) dtData1->setFocus();
}

void TFrmCdCliente::RgPessoaClick() { AtualizaQryConsulta(); }

void TFrmCdCliente::ChkBTpclienteClick()
{
    if (ChkBTpcliente->isChecked()) {
        if (CBTpCliente->count() > 0) CBTpCliente->setCurrentIndex(0);
        CBTpCliente->setEnabled(true);
        // montaConsulta reads this hidden-away copy of the code, not the combo, so it has to be
        // set before the list runs.
        EdtcdTpCliente->setText(codigoEscolhido(CBTpCliente, m_tipos));
        CBTpCliente->setFocus();
    } else {
        CBTpCliente->setCurrentIndex(-1);
        EdtcdTpCliente->clear();
        CBTpCliente->setEnabled(false);
    }
    AtualizaQryConsulta();
}

void TFrmCdCliente::CBTpClienteChange()
{
    EdtcdTpCliente->setText(codigoEscolhido(CBTpCliente, m_tipos));
    AtualizaQryConsulta();
}

void TFrmCdCliente::atualizaListaTelefones()
{
    const int codigo = valorAtual(QStringLiteral("Código")).toInt();
    try {
        carregaTelefones(codigo);
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
}

// The telephones are read before anything is cleared, so an Erro leaves the old numbers standing
// and passes to the caller. m_telefones keeps the same order as the combo's items.
void TFrmCdCliente::carregaTelefones(int cdPessoa)
{
    m_telefones = TDAOCadastroCliente::telefones(cdPessoa);
    // Keeps clear and addItem from setting off the combo's handlers halfway through the refill;
    // the extension and type are therefore filled by hand below.
    const QSignalBlocker semTroca(CbxTelefone);
    CbxTelefone->clear();
    for (const TelefoneCadastro& t : m_telefones) CbxTelefone->addItem(t.numero);
    if (m_telefones.isEmpty()) {
        CbxTelefone->clearEditText();
        EdtRamal->clear();
        EdtTipoTel->clear();
        return;
    }
    CbxTelefone->setCurrentIndex(0);
    EdtRamal->setText(m_telefones.constFirst().ramal);
    EdtTipoTel->setText(m_telefones.constFirst().tipo);
}
