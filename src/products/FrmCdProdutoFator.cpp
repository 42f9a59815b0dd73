// DUNEK's sale by factor and multiplier on the "SPED" tab: the group that
// shows it, the sale factor's exit and the save that writes only it.
#include "products/ControlesProduto.h"
#include "products/FrmCdProduto.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/EstadoLogin.h"
#include "core/FuncoesTexto.h"
#include "core/LogEventos.h"
#include "core/RelogioServidor.h"
#include "core/SaidaCampo.h"
#include "domain/FrmBuscaBase.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"
#include "platform/Moeda.h"
#include "platform/Transacao.h"
#include "products/DAOLateraisProduto.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>

using namespace ControlesProduto;

namespace {

// The factor as the group shows it: three decimals.
QString textoFator(double v) { return FormataValor(3, v); }

}  // namespace

// Builds the fields for every company and only hides the group for the others, so the rest of the
// class can use these fields without testing for null.
void TFrmCdProduto::montaFator(QWidget* sped)
{
    GBFator = new QGroupBox(QStringLiteral("Especifiações para venda com fator e multiplicador"), sped);
    GBFator->setObjectName(QStringLiteral("GBFator"));
    Formulario f(GBFator, 2);
    Edit14 = edita(GBFator, "Edit14");
    f.par(QStringLiteral("Produto"), Edit14);
    Edit15 = edita(GBFator, "Edit15");
    f.par(QStringLiteral("Descrição"), Edit15);
    EdtEmbalagem2 = edita(GBFator, "EdtEmbalagem2");
    f.par(QStringLiteral("Embalagem"), EdtEmbalagem2);
    EdtReferencia2 = edita(GBFator, "EdtReferencia2");
    f.par(QStringLiteral("Referência"), EdtReferencia2);
    EdtGrupo = edita(GBFator, "EdtGrupo");
    f.par(QStringLiteral("Grupo"), EdtGrupo);
    EdtSubGrupo = edita(GBFator, "EdtSubGrupo");
    f.par(QStringLiteral("Sub Grupo"), EdtSubGrupo);
    // These six are copies of the selected row. The sale factor, the sale price and the purchase
    // factor stay editable, and they are the three values SalvarFatorMultiplicador writes.
    for (QLineEdit* e : {Edit14, Edit15, EdtEmbalagem2, EdtReferencia2, EdtGrupo, EdtSubGrupo}) e->setReadOnly(true);
    EdtFatorVenda = edita(GBFator, "EdtFatorVenda");
    f.par(QStringLiteral("Fator para venda"), EdtFatorVenda);
    EdtMultiplicador = edita(GBFator, "EdtMultiplicador");
    EdtMultiplicador->setReadOnly(true);
    f.par(QStringLiteral("Multiplicador"), EdtMultiplicador);
    EdtPVFator = edita(GBFator, "EdtPVFator");
    f.par(QStringLiteral("Preço de Venda"), EdtPVFator);
    // Produto.Fator_Compra is 12 characters wide
    EdtFatorCompra = edita(GBFator, "EdtFatorCompra", 12);
    f.par(QStringLiteral("Fator para compra"), EdtFatorCompra);
    // vendaPorFator reads this state back through isHidden, so the company test is made once,
    // here. The comparison ignores case because the flag is put in capitals first.
    GBFator->setVisible(gFlagEmpresa.texto().toUpper() == u"DUNEK");
    // The group goes above whatever the tab already holds, but only when the tab has a box layout.
    if (auto* v = qobject_cast<QBoxLayout*>(sped->layout())) v->insertWidget(0, GBFator);
    // Leaving the sale factor recalculates the price; the multiplier is read-only and needs no
    // such handler.
    AoSairDoCampo(EdtFatorVenda, [this] { EdtFatorVendaExit(); });
}

void TFrmCdProduto::LimparProdutoFator()
{
    Edit14->clear();
    Edit15->clear();
}

// Fills the group from the selected row of the list, then reads the multiplier and the purchase
// factor from the database. Without a selected row nothing changes.
void TFrmCdProduto::MostrarFatorProduto()
{
    if (linhaAtual() < 0) return;
    // Column names are looked up by their text, accents included, so they are converted explicitly
    // from UTF-8.
    const auto v = [this](const char* coluna) { return valorAtual(QString::fromUtf8(coluna)); };
    const int codigo = v("Código").toInt();
    Edit14->setText(v("Código").toString());
    Edit15->setText(v("Descrição").toString());
    EdtEmbalagem2->setText(v("Embalagem").toString());
    EdtReferencia2->setText(v("Referencia").toString());
    EdtGrupo->setText(v("cdGrupo").toString() + QStringLiteral(" | ") + v("Grupo").toString());
    // The code comes from the row but the name from the combo, so the combo must already show this
    // product's subgroup.
    EdtSubGrupo->setText(v("cdSubGrupo").toString() + QStringLiteral(" | ") + CmbSubGrupo->currentText());
    // The sale factor is kept in the column "Peso".
    const double fator = v("Peso").toDouble();
    EdtFatorVenda->setText(FormataValor(5, fator));
    double multiplicador = 0;
    try {
        const auto f = TDAOLateraisProduto::fatorProduto(conexao(), codigo);
        multiplicador = f.multiplicador;
        // A product with no stored factor row gets an empty purchase factor instead of the text of
        // the product shown before.
        EdtFatorCompra->setText(f.existe ? f.fatorCompra : QString());
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
        return;
    }
    EdtMultiplicador->setText(textoFator(multiplicador));
    // The price shown is factor times multiplier, here from the values as read: 2.5 times 10 gives
    // 25.
    EdtPVFator->setText(FormataValor(gCasasPreco, Moeda::deDouble(fator * multiplicador)));
}

void TFrmCdProduto::EdtFatorVendaExit()
{
    // Text that is not a number and negative values both count as 0, which makes the price 0 too.
    bool numero = false;
    double fator = NumeroDigitado(EdtFatorVenda->text(), &numero);
    if (!numero || fator < 0) fator = 0;
    EdtFatorVenda->setText(textoFator(fator));
    // from the texts as shown, each rounded to its mask
    const double multiplicador = NumeroDigitado(EdtMultiplicador->text());
    // The rounded factor is read back, so the price matches what the user sees. With two price
    // decimals and a multiplier of 100, a typed 1,2346 becomes 1,235 and the price 123,50, where
    // the unrounded factor would give 123,46.
    EdtPVFator->setText(
        FormataValor(gCasasPreco, Moeda::deDouble(NumeroDigitado(EdtFatorVenda->text()) * multiplicador)));
}

bool TFrmCdProduto::vendaPorFator() const
{
    // isHidden tells whether the group itself was hidden, whatever its parents do; isVisible would
    // also depend on the window and the tab being on screen.
    return PgCtrolMdCadastro->currentWidget() == TBSheetMdCdRelatorio && !GBFator->isHidden();
}

void TFrmCdProduto::SalvarFatorMultiplicador()
{
    // The same connection goes to the transaction, the factor write and the log, which is what
    // lets them succeed or fail together.
    const QSqlDatabase db = conexao();
    const int codigo = valorAtual(QStringLiteral("Código")).toInt();
    try {
        Transacao t(db);
        TDAOLateraisProduto::gravaFatorMultiplicador(db, codigo, EdtFatorCompra->text(),
                                                     NumeroDigitado(EdtFatorVenda->text()),
                                                     Moeda::deDouble(NumeroDigitado(EdtPVFator->text())));
        // The event is logged before the commit, so a failure to log also undoes the factors.
        SalvaLogEventosEm(db,
                          QStringLiteral("Alteração de fator/multiplicador de produto. (") + dataDoPrograma()
                              + QStringLiteral(") "),
                          QDateTime(PegaDatabanco(), QTime(0, 0)), pegaHoraBanco(), EdtCodProd->text(), {}, 0,
                          gCodigoUsuario.texto().toInt(), QStringLiteral("1"));
        t.commit();
    } catch (const Erro&) {
        // the user is told only that it failed; the transaction has rolled back
        SuspendeEnter semEnter;
        Mensagem::erro(QStringLiteral("Erro ao alterar o produto."), this);
        return;
    }
    {
        SuspendeEnter semEnter;
        Mensagem::informacao(QStringLiteral("Alteração Ok!"), this);
    }
    // The list is read again only after a successful save; the error path has already returned.
    RealizarPesquisa();
}

void TFrmCdProduto::salvaPorFator()
{
    SalvarFatorMultiplicador();
    voltaAoPadrao();
    RealizarPesquisa();
    {
        // The blocker keeps this change of tab, made by code, from running the handlers meant for
        // a tab chosen by the user.
        const QSignalBlocker sem(PgCtrolMdCadastro);
        PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroDados);
    }
    // The fields are locked last, once the list is refreshed and the main tab is in front.
    BloquearCamposProduto();
}
