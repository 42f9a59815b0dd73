// The delivery customer's small routines in the order window: the delivery
// date, the phone list and the postal-code lookup.
#include "orders/FrmPedidos.h"

#include "core/DataModulo.h"
#include "core/FuncoesTexto.h"
#include "core/Rede.h"
#include "domain/NEGEndereco.h"
#include "platform/Consulta.h"
#include "shell/RegistroBuscas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

// The registered neighbourhood of that name in that municipality (the last
// one when several match); nothing when none does.
struct BairroDoCep {
    int cdBairro = 0;
    // Shown by SpdBtnCEPClick as the order's delivery fee.
    Moeda vlTaxa;
};

// The comparison ignores case through the dialect, but accents are the caller's concern, which
// passes the name through RetiraAcento first.
std::optional<BairroDoCep> bairroDoMunicipio(int cdMunicipio, const QString& dsBairro)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT cdBairro, vlTaxa FROM Bairro WHERE cdMunicipio = :cdMunicipio AND ")
          + q.dialeto().igualSemCaixa(QStringLiteral("dsBairro"), QStringLiteral(":dsBairro"))
          + QStringLiteral(" ORDER BY cdBairro"))
        .bind(QStringLiteral(":cdMunicipio"), QString::number(cdMunicipio))
        .bind(QStringLiteral(":dsBairro"), dsBairro)
        .exec();
    // Each row replaces the one before, and the rows come in ascending code: with matches 3 and 9
    // the result is 9.
    std::optional<BairroDoCep> achado;
    while (q.next()) achado = BairroDoCep{q.inteiro(QStringLiteral("cdBairro")), q.moeda(QStringLiteral("vlTaxa"))};
    return achado;
}

// Turns "SAO+PAULO" into "SAO PAULO", so that the names can be compared and shown.
QString semMais(QString texto) { return texto.replace(u'+', u' '); }

}  // namespace

// Keeps CbxEntregaFutura in step with the date: a later day ticks and locks it, today unticks and
// frees it, and a past day becomes today and is then treated as such.
void TFrmPedidos::DtEntregaChange()
{
    const QDate hoje = this->hoje();
    const QDate data = DtEntrega->date();
    if (data > hoje) {
        CbxEntregaFutura->setChecked(true);
        CbxEntregaFutura->setEnabled(false);
        return;
    }
    if (data < hoje) {
        // Unblocked, the correction would signal a change of date and run this handler again
        // inside itself.
        const QSignalBlocker bloqueio(DtEntrega);
        DtEntrega->setDate(hoje);
    }
    CbxEntregaFutura->setChecked(false);
    CbxEntregaFutura->setEnabled(true);
}

void TFrmPedidos::SBtnTelefoneClick()
{
    const auto abre =
        RegistroBuscas::abridor<void(const QString&, const QString&)>(QStringLiteral("TFrmCdTelefone"));
    // With no opener registered under that name the click does nothing.
    if (!abre) return;
    // The window gets at most the first 8 characters of the code and the first 40 of the name.
    abre(EdtCdPessoa->text().left(8), EdtNome->text().left(40));
}

void TFrmPedidos::SpdBtnCEPClick()
{
    const QString cep = SoNumeros(EdtCep->text());
    if (cep.isEmpty()) return;
    TEnderecoCep endereco;
    BuscaCep(cep, endereco);
    // The neighbourhood decides whether the lookup succeeded: an answer without one counts as not
    // found, even if it has a street.
    if (endereco.bairro.isEmpty()) {
        EdtCep->setFocus();
        Mensagem::informacao(QStringLiteral("CEP não encontrado."), this);
    } else {
        const QString cidade = semMais(endereco.cidade);
        const QString bairro = semMais(endereco.bairro);
        const int cdMunicipio = TNEGEndereco::GetCdMunicipio(cidade);
        // When no registered neighbourhood matches, the fee, the code and the list stay as they
        // were, and only the street below is filled in.
        if (const auto achado = bairroDoMunicipio(cdMunicipio, RetiraAcento(bairro.toUpper()))) {
            EdtVlEntrega->setText(FormataValor(2, achado->vlTaxa));
            EdtCdBairro->setText(QString::number(achado->cdBairro));
            // the item of that very row, as the list shows its name
            const QSignalBlocker bloqueio(CbxBairro);
            for (int i = 0; i < CbxBairro->count(); ++i)
                if (CbxBairro->itemData(i).toInt() == achado->cdBairro) CbxBairro->setCurrentIndex(i);
        }
        EdtEndereco->setText(semMais(endereco.logradouro));
    }
    // EdtVlEntregaChange recalculates only for a fee above zero, so a neighbourhood with fee 0
    // needs this call to bring the totals up to date.
    CalculaTotais();
}
