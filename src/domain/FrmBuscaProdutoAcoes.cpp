// What the product search does with its current row besides choosing it:
// the similar products, the lost sale and the extra-codes viewer.
#include "domain/FrmBuscaProduto.h"

#include "core/DataModulo.h"
#include "core/FuncoesTexto.h"
#include "core/RelogioServidor.h"
#include "domain/FrmCodigosExtras.h"
#include "domain/NEGProduto.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"
#include "platform/Transacao.h"

#include <QInputDialog>
#include <QLineEdit>

namespace {

constexpr int kOpcaoProdutosSimilares = 6;
// Counted in characters of the typed text, before the unwanted ones are filtered out.
constexpr int kMaximoQuantidadePerdida = 14;

}  // namespace

void TFormBuscaProduto::escolhe(int codigo) { m_produto = TNEGProduto::buscarProduto(codigo); }

// Changes the parameters of the last list instead of building new ones, so the item type filter
// stays as it was. Only active products are asked for, whatever CheckBox1 says. The current code
// must be read before listaCom replaces the rows. Text and radio items are untouched, so the next
// Pesquisa returns to the normal search.
void TFormBuscaProduto::ProdutosSimilares1Click()
{
    if (AdoQryConsulta->rowCount() == 0) return;
    m_parametros.PESQUISA = QString::number(codigoAtual());
    m_parametros.DSFLAG_S.reset();
    m_parametros.DSATIVO = QStringLiteral("S");
    m_parametros.OPCAO = kOpcaoProdutosSimilares;
    listaCom(true);
}

void TFormBuscaProduto::RegistraPerda1Click()
{
    if (AdoQryConsulta->rowCount() == 0) return;
    QInputDialog caixa(this);
    caixa.setObjectName(QStringLiteral("InputBoxVendaPerdida"));
    caixa.setWindowTitle(QStringLiteral("Registro de venda perdida"));
    caixa.setLabelText(QStringLiteral("Entre com a quantidade que o cliente solicitou do produto?"));
    caixa.setInputMode(QInputDialog::TextInput);
    int resposta;
    {
        // Enter confirms the box
        const SuspendeEnter enterNaCaixa;
        resposta = Dialogos::executa(&caixa);
    }
    if (resposta != QDialog::Accepted) return;
    const QString quantidade =
        TrocaPontoPorVirgula(SoNumerosVirgulaPonto(caixa.textValue().left(kMaximoQuantidadePerdida)));
    // Nothing usable typed counts as giving up, without a message.
    if (quantidade.isEmpty()) return;

    // nrQtd is a number: a text that does not read as one ("1,2,3") cannot be stored
    bool numero = false;
    const double qtd = QString(quantidade).replace(u',', u'.').toDouble(&numero);
    if (!numero) {
        Mensagem::erro(QStringLiteral("Não foi possível salvar!"), this);
        return;
    }
    try {
        bool operadorNumerico = false;
        // toInt gives 0 on failure, so the flag is what tells a real code from a text without one;
        // the latter is stored as NULL, not as person 0.
        const int operador = m_cdOperador.trimmed().toInt(&operadorNumerico);
        Transacao t(DModulo->Conexao);
        Consulta q(DModulo->Conexao);
        q.sql(QStringLiteral("Insert Into VendasPerdidas (cdProduto,nrQtd,data,cdPessoa) "
                             "Values (:CODIGO,:QUANTD,:DATA,:CDPESSOA)"))
            .bind(QStringLiteral(":CODIGO"), codigoAtual())
            .bind(QStringLiteral(":QUANTD"), qtd)
            .bind(QStringLiteral(":DATA"), RelogioServidor::agora().date());
        if (operadorNumerico)
            q.bind(QStringLiteral(":CDPESSOA"), operador);
        else
            q.bindNulo(QStringLiteral(":CDPESSOA"));
        q.exec();
        // Reached only if the insert raised no Erro.
        t.commit();
    } catch (const Erro&) {
        Mensagem::erro(QStringLiteral("Não foi possível salvar!"), this);
    }
}

void TFormBuscaProduto::ConsultaEspecificacao1Click()
{
    if (AdoQryConsulta->rowCount() == 0) return;
    // The viewer gets a copy of the row's values, so a move in the list needs a new call to show
    // the new row.
    LinhaEspecificacao linha;
    linha.codigo = codigoAtual();
    linha.descricao = valorAtual(QStringLiteral("Descrição")).toString();
    linha.codigoBarras = valorAtual(QStringLiteral("Código_Barras")).toString();
    linha.fabricante = valorAtual(QStringLiteral("Fabricante")).toString();
    linha.referencia = valorAtual(QStringLiteral("Referência")).toString();
    // each button moves this list's row and opens the viewer again on it
    const auto depois = [this](void (TFormBuscaProduto::*move)()) {
        // Captures by value, as move is gone once depois returns. The move comes first, so the
        // nested call reads the row it arrived at.
        return [this, move] {
            (this->*move)();
            ConsultaEspecificacao1Click();
        };
    };
    // An exception must not escape from a slot into Qt's event loop.
    try {
        TFrmEspecificacao2::Mostra(this, linha, depois(&TFormBuscaProduto::BtnMdProximoClick),
                                   depois(&TFormBuscaProduto::BtnMdAnteriorClick));
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
}
