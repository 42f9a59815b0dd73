// The customer the order window finds by the phone typed: the match list,
// the delivery and counter phone fields, and the offer of the customer's
// last order.
#include "orders/FrmPedidos.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/EstadoLogin.h"
#include "core/FuncoesTexto.h"
#include "core/RotinasTela.h"
#include "orders/DaoClientePedido.h"
#include "orders/NegBairro.h"
#include "platform/FiltroMensagens.h"
#include "shell/BuscaObjetos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolButton>

namespace {

// The entries of the match list.
enum EntradaClienteTelefone {
    EtCodigo,
    EtNome,
    EtLogradouro,
    EtNumero,
    EtBairro,
    EtCep,
    EtComplemento,
    EtTaxa,
    EtMunicipio,
    EtCdBairro,
    EtCdTelefone,
    EtCpf,
    EtQuantas
};

constexpr char16_t kEnterTelefonePedido = u'\r';

// The neighbourhood selected in the list by its code (by its name when the
// list, loaded at opening, has no item of that code); none when absent.
void selecionaBairroPedido(QComboBox* lista, const std::optional<TBairro>& bairro, const QString& nome = {})
{
    // a neighbourhood shown is no neighbourhood chosen by the attendant
    const QSignalBlocker bloqueio(lista);
    int indice = -1;
    if (bairro) {
        indice = lista->findData(bairro->cdBairro);
        if (indice < 0) indice = lista->findText(bairro->dsBairro);
    } else if (!nome.isEmpty()) {
        indice = lista->findText(nome);
    }
    lista->setCurrentIndex(indice);
}

std::optional<TBairro> bairroDoCodigoPedido(const QString& cdBairro)
{
    bool ok = false;
    const int codigo = cdBairro.trimmed().toInt(&ok);
    if (!ok || codigo == 0) return std::nullopt;
    return TNegBairro::GetBairro(codigo);
}

// The focus to `campo` after a search window: until the window manager
// makes the window active again the focus moves without the exit of the
// field left, which then runs here.
void vaiAoCampoDepoisDaBusca(QWidget* campo, const std::function<void()>& saida)
{
    const bool ativa = campo->isActiveWindow();
    campo->setFocus();
    if (!ativa) saida();
}

// The Enter of a phone field: when some person has that phone, the person
// search over customers and employees opened on it, and true (escolhida
// holds the pick, if any); false, and nothing opened, otherwise.
bool buscaPessoaDoTelefonePedido(const QString& telefone, int cdOperador, std::unique_ptr<TPessoa>& escolhida)
{
    escolhida.reset();
    if (telefone.isEmpty()) return false;
    if (!TDaoClientePedido::ExistePessoaComTelefone(u'%' + telefone + u'%')) return false;
    // the Tab the Enter queued would land in the search window
    FiltroMensagens::descartaTabPendente();
    escolhida = TBuscaObjeto::BuscaPessoa({tpCliente, tpFuncionario}, telefone, true, QString(), cdOperador);
    return true;
}

}  // namespace

QStringList TFrmPedidos::BuscaClientesTelefone(const QString& telefone, const QString& cdPessoa)
{
    if (telefone.isEmpty()) return {};
    std::optional<int> pessoa;
    if (!cdPessoa.trimmed().isEmpty()) {
        bool ok = false;
        const int codigo = cdPessoa.trimmed().toInt(&ok);
        pessoa = ok ? codigo : -1;  // a code that is no number restricts to nobody
    }
    auto achado = TDaoClientePedido::BuscaPorTelefone(u'%' + telefone + u'%', pessoa);
    // eight digits typed without the hyphen find a phone stored with one
    // after its fourth digit
    if (!achado)
        achado = TDaoClientePedido::BuscaPorTelefone(u'%' + telefone.left(4) + u'-' + telefone.right(4) + u'%',
                                                     pessoa);
    QStringList lista;
    for (int i = 0; i < EtQuantas; ++i) lista << QString();
    lista[EtTaxa] = FormataValor(2, achado ? achado->vlTaxa : Moeda());
    if (!achado) return lista;
    lista[EtCodigo] = QString::number(achado->cdPessoa);
    lista[EtNome] = achado->nmPessoa;
    lista[EtLogradouro] = achado->nmLogradouro;
    lista[EtNumero] = achado->nrNumero;
    lista[EtBairro] = achado->dsBairro;
    lista[EtCep] = achado->dsCep;
    lista[EtComplemento] = achado->dsComplemento;
    lista[EtMunicipio] = achado->cdMunicipio;
    lista[EtCdBairro] = achado->cdBairro;
    lista[EtCdTelefone] = QString::number(achado->cdTelefone);
    lista[EtCpf] = achado->dsCpf;
    return lista;
}

void TFrmPedidos::EdtTelefoneEnter() { semRegraEnter(); }

void TFrmPedidos::EdtTelefoneChange() { CbxEnderecoEntrega->setChecked(false); }

void TFrmPedidos::EdtTelefoneKeyPress(QChar& tecla)
{
    // Enter is Enter only as the first key since the field got the focus;
    // later it moves on, as in every field
    const bool enterDoCampo = m_semEnter.has_value();
    comRegraEnter();
    if (tecla != kEnterTelefonePedido || !enterDoCampo) return;

    std::unique_ptr<TPessoa> pessoa;
    buscaPessoaDoTelefonePedido(EdtTelefone->text().trimmed(), gCodigoUsuario.texto().toInt(), pessoa);
    if (!pessoa) return;
    enderecoCliente = pessoa->endereco;
    const TEndereco endereco = pessoa->endereco.value_or(TEndereco{});
    EdtCdPessoa->setText(QString::number(pessoa->codigo));
    EdtNome->setText(pessoa->nome);
    EdtCPFDelivery->setText(pessoa->CPF_CNPJ());
    EdtEndereco->setText(endereco.nmLogradouro);
    const std::optional<TBairro> bairro = endereco.cdBairro > 0 ? TNegBairro::GetBairro(endereco.cdBairro)
                                                                : std::nullopt;
    selecionaBairroPedido(CbxBairro, bairro, endereco.dsBairro);
    EdtNumero->setText(endereco.nrNumero);
    EdtReferencia->setText(endereco.dsComplemento);
    EdtCep->setText(endereco.dsCep);
    EdtCdMunicipio->setText(endereco.cdMunicipio > 0 ? QString::number(endereco.cdMunicipio) : QString());
    EdtCdBairro->setText(endereco.cdBairro > 0 ? QString::number(endereco.cdBairro) : QString());
    EdtVlEntrega->setText(FormataValor(2, bairro ? bairro->vlTaxa : Moeda()));
    habilita(SBtnTelefone, true);
    // leaving the phone looks the picked customer up by it
    vaiAoCampoDepoisDaBusca(EdtNome, [this] { EdtTelefoneExit(); });
}

void TFrmPedidos::EdtTelefoneExit()
{
    comRegraEnter();
    const QString telefone = EdtTelefone->text().trimmed();
    if (!telefone.isEmpty()) {
        habilita(SBtnTelefone, true);
        // the customer shown restricts the lookup to itself
        const QString anterior = EdtCdPessoa->text().trimmed();
        const QStringList c = BuscaClientesTelefone(telefone, anterior);
        EdtCdPessoa->setText(c[EtCodigo]);
        EdtNome->setText(c[EtNome]);
        EdtEndereco->setText(c[EtLogradouro]);
        EdtNumero->setText(c[EtNumero]);
        EdtReferencia->setText(c[EtComplemento]);
        EdtCep->setText(c[EtCep]);
        EdtCdMunicipio->setText(c[EtMunicipio]);
        EdtCdBairro->setText(c[EtCdBairro]);
        EdtCdTelefone->setText(c[EtCdTelefone]);
        const std::optional<TBairro> bairro = bairroDoCodigoPedido(c[EtCdBairro]);
        selecionaBairroPedido(CbxBairro, bairro);
        if (!bairro) {
            EdtCdMunicipio->clear();
            EdtCdBairro->clear();
        }
        // A CPF or CNPJ shown belongs to the customer it was shown with: kept
        // for another, a save would write it over that one's.
        if (c[EtCodigo] != anterior) EdtCPFDelivery->clear();
        habilita(SBtnTelefone, !c[EtCodigo].isEmpty());
    }
    if (RbNovo->isChecked() && gCarregarUltimoPedidoDelivery) OfereceUltimoPedido();
    CalculaTotais();
}

void TFrmPedidos::EdtTelefoneBalcaoKeyPress(QChar& tecla)
{
    if (tecla != kEnterTelefonePedido) return;
    std::unique_ptr<TPessoa> pessoa;
    if (!buscaPessoaDoTelefonePedido(EdtTelefoneBalcao->text().trimmed(), -1, pessoa)) return;
    if (pessoa) {
        EdtCdClienteBalcao->setText(QString::number(pessoa->codigo));
        EdtCPFCNPJ->setText(pessoa->CPF_CNPJ());
        EdtNomeSolicitante->setText(pessoa->nome);
    }
    vaiAoCampoDepoisDaBusca(EdtCdClienteBalcao, [this] { EdtTelefoneBalcaoExit(); });
}

void TFrmPedidos::EdtTelefoneBalcaoExit()
{
    const QString telefone = EdtTelefoneBalcao->text().trimmed();
    if (telefone.isEmpty()) return;
    habilita(SBtnTelefone, true);
    const QStringList c = BuscaClientesTelefone(telefone, EdtCdClienteBalcao->text());
    EdtCdClienteBalcao->setText(c[EtCodigo]);
    EdtNomeSolicitante->setText(c[EtNome]);
    EdtCPFCNPJ->setText(c[EtCpf]);
}

void TFrmPedidos::OfereceUltimoPedido()
{
    // without the order's load a Yes would load nothing: nothing is cleared
    // and nothing asked
    if (!buscaDados) return;
    const QString codigo = EdtCdPessoa->text().trimmed();
    if (codigo.isEmpty()) return;
    LimpaGrid(SgDados);
    bool ok = false;
    const int cdCliente = codigo.toInt(&ok);
    if (!ok) return;
    const std::optional<int> ultimo = TDaoClientePedido::UltimoPedido(cdCliente);
    if (!ultimo) return;
    if (!Mensagem::confirma(QStringLiteral("Deseja carregar o último pedido desse cliente?"), this)) return;
    carregandoUltimoPedido = true;
    buscaDados(*ultimo);
}
