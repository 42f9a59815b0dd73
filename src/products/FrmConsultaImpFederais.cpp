// The federal taxes' detail of a product's prices.
#include "products/FrmConsultaImpFederais.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/DataModulo.h"
#include "core/FuncoesTexto.h"
#include "platform/Consulta.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The figure a read-only edit shows; a text that is no number counts as 0.
Moeda valorImpFederais(const QLineEdit* e)
{
    Moeda v;
    return Moeda::tentaTexto(e->text(), &v) ? v : Moeda();
}

// The edits hold the computed figures themselves: no other member stores them. Whatever is written
// here at two decimals is what the totals later read back as text.
void mostraImpFederais(QLineEdit* e, const Moeda& v) { e->setText(FormataValor(2, v)); }

// price × rate ÷ 100, at four decimals with halves to even
Moeda parcelaImpFederais(const Moeda& preco, const Moeda& aliquota) { return CalculaPercentual(preco, aliquota); }

}  // namespace

// Builds the edits, reads the two rates, fills the rows the tax regime calls for and then derives
// the totals from the shown texts. With regime N, a retail price of 100,00, a federal rate of
// 5,93, PIS 0,65 and COFINS 3,00, the retail column shows 0,65 and 3,00, leaves 2,28 for IR + CSLL
// and totals 5,93.
TFormConsultaImpFederais::TFormConsultaImpFederais(QWidget* AOwner, const QString& cdNCM, const Moeda& precoCompra,
                                                   const Moeda& precoVendaV, const Moeda& precoVendaA,
                                                   const Moeda& impFederais)
    : QDialog(AOwner)
{
    // This has to come first: the code below writes into the edits it creates, and an edit that no
    // branch touches keeps the 0,00 it gets there.
    monta();
    // Both rates are read before the regime is looked at, so a database error leaves the
    // constructor under any regime, S included.
    const Moeda pis = Moeda::deTexto(aliquotaPis(cdNCM));
    const Moeda cofins = Moeda::deTexto(aliquotaCofins(cdNCM));
    const QString regime = gTpEmpresa.texto();
    // The debit rows are the same for N, E and R, so both branches call this. It captures by
    // reference and runs only inside the constructor, while the rates and prices are still alive.
    const auto debitos = [&] {
        mostraImpFederais(edtAliqPisD, pis);
        mostraImpFederais(edtAliqCofinsD, cofins);
        mostraImpFederais(EdtPisDebitoV, parcelaImpFederais(precoVendaV, pis));
        mostraImpFederais(EdtPisDebitoA, parcelaImpFederais(precoVendaA, pis));
        mostraImpFederais(EdtCofinsDebitoV, parcelaImpFederais(precoVendaV, cofins));
        mostraImpFederais(EdtCofinsDebitoA, parcelaImpFederais(precoVendaA, cofins));
    };
    // The credit amounts are not in this list because they still hold the 0,00 from monta. The
    // label likewise keeps its starting text Simples, as it does for a regime none of the branches
    // knows.
    if (regime == u"S") {
        for (QLineEdit* e : {edtAliqPisC, edtAliqCofinsC, edtAliqPisD, edtAliqCofinsD, EdtPisDebitoV, EdtPisDebitoA,
                             EdtCofinsDebitoV, EdtCofinsDebitoA})
            e->setText(QStringLiteral("0,00"));
    } else if (regime == u"N" || regime == u"E") {
        LblImpFederais->setText(QStringLiteral("IR + CSLL"));
        // N and E take no credit: the rates are zero here and the credit amounts stay as monta
        // left them, so both credit totals come out as 0,00.
        edtAliqPisC->setText(QStringLiteral("0,00"));
        edtAliqCofinsC->setText(QStringLiteral("0,00"));
        debitos();
    } else if (regime == u"R") {
        LblImpFederais->setText(QStringLiteral("IR + CSLL"));
        mostraImpFederais(edtAliqPisC, pis);
        mostraImpFederais(edtAliqCofinsC, cofins);
        // The credit is taken on the purchase price. A purchase at 200,00 with PIS 1,65 and COFINS
        // 7,60 gives credits of 3,30 and 15,20, which total 18,50 under a rate of 9,25.
        mostraImpFederais(edtPisCredito, parcelaImpFederais(precoCompra, pis));
        mostraImpFederais(edtCofinsCredito, parcelaImpFederais(precoCompra, cofins));
        debitos();
    }
    // the totals add the amounts as shown
    const auto v = valorImpFederais;
    mostraImpFederais(edtTotalAliqCredito, v(edtAliqPisC) + v(edtAliqCofinsC));
    mostraImpFederais(edtTotalCredito, v(edtPisCredito) + v(edtCofinsCredito));
    // The IR + CSLL rate is not stored anywhere: it is what remains of the federal rate after PIS
    // and COFINS, and it turns negative when those two exceed it.
    mostraImpFederais(edtAliqIRCSSL, impFederais - pis - cofins);
    // The PIS and COFINS amounts are subtracted as shown, not at four decimals, so that the
    // printed column adds up. The debit edits must therefore be filled before this line.
    mostraImpFederais(edtIRCSSLV, parcelaImpFederais(precoVendaV, impFederais) - v(EdtPisDebitoV) - v(EdtCofinsDebitoV));
    mostraImpFederais(edtIRCSSLA, parcelaImpFederais(precoVendaA, impFederais) - v(EdtPisDebitoA) - v(EdtCofinsDebitoA));
    // This total and the two below read the IR + CSLL edits, so they have to follow the lines that
    // write them.
    mostraImpFederais(edtTotalFederal, v(edtAliqIRCSSL) + pis + cofins);
    mostraImpFederais(edtTotalFederalV, v(EdtPisDebitoV) + v(EdtCofinsDebitoV) + v(edtIRCSSLV));
    mostraImpFederais(edtTotalFederalA, v(EdtPisDebitoA) + v(EdtCofinsDebitoA) + v(edtIRCSSLA));
}

// Creates the edits first and arranges them afterwards, since the section lists copy the pointers
// at the moment they are written. An edit created after its section would go into the grid as an
// uninitialised pointer.
void TFormConsultaImpFederais::monta()
{
    setObjectName(QStringLiteral("FormConsultaImpFederais"));
    setWindowTitle(QStringLiteral("Detalhamento dos Impostos Federais"));
    // The starting 0,00 matters beyond looks: it is the figure shown, and added into the totals,
    // wherever the regime writes nothing.
    const auto campo = [this](const char* nome) {
        auto* e = new QLineEdit(QStringLiteral("0,00"), this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    edtAliqPisC = campo("edtAliqPisC");
    edtPisCredito = campo("edtPisCredito");
    edtAliqCofinsC = campo("edtAliqCofinsC");
    edtCofinsCredito = campo("edtCofinsCredito");
    edtTotalAliqCredito = campo("edtTotalAliqCredito");
    edtTotalCredito = campo("edtTotalCredito");
    edtAliqPisD = campo("edtAliqPisD");
    EdtPisDebitoV = campo("EdtPisDebitoV");
    EdtPisDebitoA = campo("EdtPisDebitoA");
    edtAliqCofinsD = campo("edtAliqCofinsD");
    EdtCofinsDebitoV = campo("EdtCofinsDebitoV");
    EdtCofinsDebitoA = campo("EdtCofinsDebitoA");
    edtAliqIRCSSL = campo("edtAliqIRCSSL");
    edtIRCSSLV = campo("edtIRCSSLV");
    edtIRCSSLA = campo("edtIRCSSLA");
    edtTotalFederal = campo("edtTotalFederal");
    edtTotalFederalV = campo("edtTotalFederalV");
    edtTotalFederalA = campo("edtTotalFederalA");
    // A member rather than a plain caption, because the constructor renames it to IR + CSLL for
    // the regimes N, E and R.
    LblImpFederais = new QLabel(QStringLiteral("Simples"), this);
    LblImpFederais->setObjectName(QStringLiteral("LblImpFederais"));

    // a section: its column titles, then rows of a caption and its edits
    const auto secao = [this](const QString& titulo, const QStringList& colunas,
                              const QList<std::pair<QWidget*, QList<QLineEdit*>>>& linhas) {
        auto* caixa = new QGroupBox(titulo, this);
        auto* g = new QGridLayout(caixa);
        for (int c = 0; c < colunas.size(); ++c) g->addWidget(new QLabel(colunas[c], caixa), 0, c);
        for (int l = 0; l < linhas.size(); ++l) {
            // Grid row 0 holds the titles and column 0 the captions, hence the two offsets. The
            // credit of COFINS, second row and second edit, lands at row 2, column 2, under Preço
            // Compra. Adding a widget also moves it from the dialog into the box.
            g->addWidget(linhas[l].first, l + 1, 0);
            for (int c = 0; c < linhas[l].second.size(); ++c) g->addWidget(linhas[l].second[c], l + 1, c + 1);
        }
        return caixa;
    };
    const auto rotulo = [this](const char* texto) { return new QLabel(QString::fromUtf8(texto), this); };
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(secao(QStringLiteral("CRÉDITO"),
                            {QStringLiteral("Tributo"), QStringLiteral("Alíquota"), QStringLiteral("Preço Compra")},
                            {{rotulo("PIS"), {edtAliqPisC, edtPisCredito}},
                             {rotulo("COFINS"), {edtAliqCofinsC, edtCofinsCredito}},
                             {rotulo("Totais"), {edtTotalAliqCredito, edtTotalCredito}}}));
    layout->addWidget(secao(QStringLiteral("DÉBITO"),
                            {QStringLiteral("Tributo"), QStringLiteral("Alíquota"), QStringLiteral("Preço de Varejo"),
                             QStringLiteral("Preço de Atacado")},
                            {{rotulo("PIS"), {edtAliqPisD, EdtPisDebitoV, EdtPisDebitoA}},
                             {rotulo("COFINS"), {edtAliqCofinsD, EdtCofinsDebitoV, EdtCofinsDebitoA}},
                             {LblImpFederais, {edtAliqIRCSSL, edtIRCSSLV, edtIRCSSLA}},
                             {rotulo("Totais"), {edtTotalFederal, edtTotalFederalV, edtTotalFederalA}}}));
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("btnFechar"));
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(fechar, 0, Qt::AlignRight);
}

QString TFormConsultaImpFederais::aliquotaPis(const QString& cdNCM) { return aliquotaClFiscal(cdNCM, true); }

QString TFormConsultaImpFederais::aliquotaCofins(const QString& cdNCM) { return aliquotaClFiscal(cdNCM, false); }

// One lookup serves both taxes. A column name cannot be bound as a parameter, so pis chooses
// between two fixed statements and only the code is bound.
QString TFormConsultaImpFederais::aliquotaClFiscal(const QString& cdNCM, bool pis)
{
    // Without the flag a text that is no number would convert to 0 and be looked up as code 0. An
    // empty key fails the conversion too and returns without a query.
    bool numero = false;
    const int codigo = cdNCM.trimmed().toInt(&numero);
    // the key is the row's integer code: any other text finds no row
    if (!numero) return QStringLiteral("0,00");
    const QVariant v = Consulta(DModulo->Conexao)
                           .sql(pis ? QStringLiteral("SELECT nrPIS FROM ClFiscal WHERE cdCodigo = :CD")
                                    : QStringLiteral("SELECT nrCOFINS FROM ClFiscal WHERE cdCodigo = :CD"))
                           .bind(QStringLiteral(":CD"), codigo)
                           .execEscalar();
    // The result is text in the same format as the early return above, so the constructor parses
    // both cases with the same call.
    return FormataValor(2, Moeda::deVariant(v));
}
