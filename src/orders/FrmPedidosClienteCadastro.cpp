// The quick registration of the order's customer: the delivery's, in a
// transaction of its own, and the counter's, inside its caller's.
#include "orders/FrmPedidos.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/DataModulo.h"
#include "core/EstadoLogin.h"
#include "core/FuncoesTexto.h"
#include "core/RelogioEstacao.h"
#include "domain/NEGEndereco.h"
#include "domain/NEGLoja.h"
#include "domain/RepassaComMotivo.h"
#include "orders/DaoClientePedido.h"
#include "platform/Transacao.h"
#include "shell/FrmPrincipal.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// Who registers, when, and where a new address is: the workstation's date,
// the user stamp and the store's city and state.
TClienteRapido clienteRapidoPedido(const QString& codigo, bool balcao)
{
    TClienteRapido c;
    bool ok = false;
    const int numero = codigo.trimmed().toInt(&ok);
    c.codigo = ok ? numero : 0;
    c.balcao = balcao;
    c.dtCadastro = RelogioEstacao::agora().date();
    c.dsUsuario = TFormPrincipal::carimboUsuario();
    c.cdUsuario = gCodigoUsuario.texto().toInt();
    c.cidade = TNEGLoja::getConfiguracaoEndereco()->dsCidade;
    c.uf = gDsUf.texto();
    return c;
}

}  // namespace

void TFrmPedidos::SalvaClienteDelivery()
{
    if (EdtCdPessoa->text().trimmed() == QString::number(TDaoClientePedido::kConsumidor)) return;
    int codigo = 0;
    repassaComMotivo(QStringLiteral("Erro ao salvar cliente. Motivo: "), [&] {
        TClienteRapido c = clienteRapidoPedido(EdtCdPessoa->text(), false);
        c.nome = EdtNome->text();
        c.documento = SoNumeros(EdtCPFDelivery->text());
        c.telefone = EdtTelefone->text().trimmed();
        c.logradouro = EdtEndereco->text();
        c.numero = EdtNumero->text();
        c.complemento = EdtReferencia->text();
        c.cep = SoNumeros(EdtCep->text());
        c.bairro = CbxBairro->currentText();
        c.cdMunicipio = EdtCdMunicipio->text();
        c.cdBairro = EdtCdBairro->text();

        Transacao t(DModulo->Conexao);
        codigo = TDaoClientePedido::SalvaCliente(c);
        if (enderecoEntrega) {
            // the chosen address stays as it was should the save fail
            TEndereco entrega = *enderecoEntrega;
            if (entrega.cdPessoa == 0) entrega.cdPessoa = codigo;
            TNEGEndereco::SalvaEnderecoEntrega(entrega, true);
        }
        t.commit();
    });
    // Only a committed code is shown: a registration undone leaves the field
    // as it was, and the next save registers the customer again.
    EdtCdPessoa->setText(QString::number(codigo));
    // the next order starts without an address of its own
    enderecoEntrega.reset();
}

int TFrmPedidos::SalvaClienteBalcao(int codigo)
{
    if (codigo == TDaoClientePedido::kConsumidor) return codigo;
    TClienteRapido c = clienteRapidoPedido(QString::number(codigo), true);
    c.nome = EdtNomeSolicitante->text();
    c.documento = SoNumeros(EdtCPFCNPJ->text());
    c.telefone = EdtTelefoneBalcao->text().trimmed();
    return TDaoClientePedido::SalvaCliente(c);
}
