// Saving the product window: the checks in their order, the insert of a new
// product and the update of the one shown, each in one transaction with its
// audit row.
#include "products/FrmCdProduto.h"

#include "core/ArquivosEstacao.h"
#include "core/ConfiguracaoSnapshot.h"
#include "core/DataModulo.h"
#include "core/EstadoLogin.h"
#include "core/FuncoesTexto.h"
#include "core/LogEventos.h"
#include "core/Permissoes.h"
#include "core/RelogioEstacao.h"
#include "core/RelogioServidor.h"
#include "core/RotinasTela.h"
#include "domain/FrmBuscaBase.h"
#include "domain/NEGProduto.h"
#include "platform/Datas.h"
#include "platform/Dialeto.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"
#include "platform/Moeda.h"
#include "platform/Transacao.h"
#include "products/DAOCadastroProduto.h"
#include "products/DAOLateraisProduto.h"
#include "products/ListasCadastroProduto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>
#include <QSignalBlocker>

namespace {

QVariant numeroDoCampo(const QLineEdit* e) { return NumeroDigitado(e->text()); }
// The passage through Moeda brings the typed number to the precision of money before it is stored
// as a double.
QVariant moedaDoCampo(const QLineEdit* e) { return Moeda::deDouble(NumeroDigitado(e->text())).paraDouble(); }
// Blank text becomes a null that still carries the string type. Other text is kept as typed, outer
// spaces included, since the trim serves only the test.
QVariant textoOuNulo(const QString& t)
{
    return t.trimmed().isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(t);
}
// Empty text, letters or a number too large for int give a typed null, while a typed 0 stays 0. A
// field without a code is thus stored apart from code zero.
QVariant inteiroOuNulo(const QString& t)
{
    bool ok = false;
    const int n = t.trimmed().toInt(&ok);
    return ok ? QVariant(n) : QVariant(QMetaType::fromType<int>());
}
// A margin shown as "NAN", or no finite number, is stored as 0.
QVariant margemDoCampo(const QLineEdit* e)
{
    bool ok = false;
    const double v = NumeroDigitado(e->text(), &ok);
    return ok ? v : 0.0;
}

// semEnter lives until the function returns, so Enter stays suspended for as long as the message
// is open. An icon other than Aviso gets the title "Informação".
void avisoSemEnter(const QString& texto, QWidget* pai, Mensagem::Icone icone = Mensagem::Icone::Informacao)
{
    SuspendeEnter semEnter;
    Mensagem::mostra(icone == Mensagem::Icone::Aviso ? QStringLiteral("Atenção") : QStringLiteral("Informação"),
                     texto, icone, QMessageBox::Ok, QMessageBox::NoButton, pai);
}

// Only Yes gives true; closing the box any other way counts as a refusal, and the callers then
// stop or take the path of No.
bool perguntaSemEnter(const QString& texto, QWidget* pai)
{
    SuspendeEnter semEnter;
    return Mensagem::mostra(QStringLiteral("Informação"), texto, Mensagem::Icone::Informacao,
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton, pai)
        == QMessageBox::Yes;
}

}  // namespace

// The date of the running executable goes into the text of the audit events, so a row tells which
// program file did the save.
QString TFrmCdProduto::dataDoPrograma()
{
    return DataArquivo(QCoreApplication::applicationFilePath()).toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

// The caption of Label13 is the state that marks a service. Code that changes the caption must
// keep this exact text, or the tax, unit and NCM checks will treat a service as goods.
bool TFrmCdProduto::servico() const { return Label13->text() == u"Alí ISS%"; }

// Both the setting and a filled address are needed. The answer picks the connection for an insert,
// and decides whether an alteration is passed on to the cloud.
bool TFrmCdProduto::replicacao() const { return gSyncProdutoNuvem && !gDsIPMaquinaVirtual.trimmed().isEmpty(); }

// Collects the window's fields into one record for both insert and update; novo changes nothing
// but the unit. The fields must already hold their final values, because the code, the NCM and the
// barcode are read here as they stand.
TCadastroProduto TFrmCdProduto::registroDosCampos(bool novo) const
{
    TCadastroProduto p;
    const auto def = [&p](const char* c, const QVariant& v) { p.define(QString::fromLatin1(c), v); };
    def("cdProduto", EdtCodProd->text().trimmed().toInt());
    def("nmProduto", EdtDescricao->text());
    def("dsProdutoNota", EdtNotaFiscal->text());
    def("nrQtdReal", numeroDoCampo(EdtQtdReal));
    def("nrQtdContab", numeroDoCampo(EdtQtdContabil));
    def("nrQtdMinima", numeroDoCampo(EdtQtdMinima));
    def("nrQtdMaxima", numeroDoCampo(EdtQtdMaxima));
    def("vlPreco", moedaDoCampo(EdtValor));
    // When new prices are not entered apart, the new price repeats the current one, so both
    // columns agree after a save. The wholesale pair below follows the same rule.
    def("vlPrecoNovo", moedaDoCampo(gInformarRemarcacao ? edtValorNovo : EdtValor));
    def("vlAtacado", moedaDoCampo(EdtVlatacado));
    def("vlAtacadoNovo", moedaDoCampo(gInformarRemarcacao ? edtVlAtacadoNovo : EdtVlatacado));
    // A new service takes the unit SER whatever the combo shows, which is why
    // garanteUnidadeServico runs before the insert.
    def("dsUnidade", novo && servico() ? QStringLiteral("SER") : EdtUnd->currentText());
    def("cdGrupo", inteiroOuNulo(EdtCdGrupo->text()));
    def("nrIpi", numeroDoCampo(EdtIpi));
    def("nrIcms", numeroDoCampo(EdtIcms));
    def("nrMargem", margemDoCampo(EdtMargem));
    def("nrMargemAtacado", margemDoCampo(EdtMargem_A));
    def("cdFabricante", EdtCodFabrica->text());
    def("dsCodTributacao", CbxTributacao->currentText());
    def("vlCompra", moedaDoCampo(EdtValCompra));
    def("cdPessoa", inteiroOuNulo(CbxCdFornecedor->text()));
    def("dtCompra", Datas::paraBanco(DtCompra->date()));
    def("dsPrateleira", EdtPrateleira->text());
    def("nrFrete", numeroDoCampo(EdtFrete));
    def("nrPeso", numeroDoCampo(EdtPeso));
    def("nrPesoBruto", numeroDoCampo(EdtPesoBruto));
    def("dsEmbalagem", EdtEmbalagem->text());
    def("vlCustoMedio", numeroDoCampo(EdtCustoMedio));
    def("dsAtivo", CkbAtivosD->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    def("dsReferencia", EdtReferencia->text());
    def("nrReducao", numeroDoCampo(EdtReducao));
    def("cdPessoa_1", inteiroOuNulo(EdtCdFabricante->text()));
    def("nrOutrosImpostos", numeroDoCampo(EdtOutrosImpostos));
    def("nrCustoFixo", numeroDoCampo(EdtCustoFixo));
    def("cdCodigoDic", EdtCodigoDic->text());
    // an alteration empties the NCM of a product without classification before this
    def("dsMercosul", EdtMercosul->text());
    def("cdClassificacaoFiscal", inteiroOuNulo(edtcdclass->text()));
    def("dsSituacaoTributaria", CbxST->currentText());
    def("dtAlteracao", Datas::paraBanco(RelogioServidor::agora().date()));
    def("nrIcmsSub", numeroDoCampo(Edt_IcmsSub));
    def("dsEspecificacao", Memo1->toPlainText());
    def("cdSubGrupo", inteiroOuNulo(EdtcdSubGrupo->text()));
    def("cdOperador", gCodigoUsuario.texto().toInt());
    def("nrMarkup_A", margemDoCampo(EdtMarkup_A));
    def("nrMarkup_V", margemDoCampo(EdtMarkup));
    bool dias = false;
    // Text that is not a whole number, blank included, is stored as 0 days and not as null.
    const int nDias = edtDiasValidade->text().trimmed().toInt(&dias);
    def("nrDiasValidade", dias ? nDias : 0);
    def("PesoVariado", cbxPesoVariado->isChecked() ? 1 : 0);
    def("dtCadastro", Datas::paraBanco(QDateTime(PegaDatabanco(), QTime(0, 0))));
    // The final costs are taken from the text of labels, so the way the labels are formatted sets
    // the precision that gets stored. The same figures also fill the two "Antes" columns.
    const QVariant finalV = Moeda::deDouble(NumeroDigitado(LblCustoFinal->text())).paraDouble();
    const QVariant finalA = Moeda::deDouble(NumeroDigitado(LblCustoFinal_A->text())).paraDouble();
    def("nrCustofinal_v", finalV);
    def("nrCustofinal_a", finalA);
    def("nrCustoFinal_V_Antes", finalV);
    def("nrCustoFinal_A_Antes", finalA);
    def("nrCustoAquisicao", NumeroDigitado(LblAquisicao->text()));
    def("Margteorica", margemDoCampo(EdtMargemT));
    def("MVAST", numeroDoCampo(EdtMVAST));
    def("MVASTRET", numeroDoCampo(EdtMVASTRET));
    def("cdGeap", edtGeap->text());
    def("cdUnimed", edtUnimed->text());
    def("cdSaoLucas", edtSaoLucas->text());
    def("cdSimpro", edtSimpro->text());
    def("cdANP", edtANP->text());
    def("cdAnvisa", EdtAnvisa->text());
    def("codigoRegistroMS", EdtCodigoMS->text());
    // without the health code, the user who saved the price, as the load shows it
    def("cdSus", edtSUS->isHidden() ? gCodigoUsuario.texto() : edtSUS->text());
    // The stored code is the position in the list with two digits: 0 gives "00", 7 gives "07", and
    // position 11 gives "99". No selection gives null. Reordering the combo's items would change
    // the meaning of what is saved.
    const int tipo = CBxTpItem->currentIndex();
    def("dsTIPO_ITEM", tipo < 0 ? QVariant(QMetaType::fromType<QString>())
                                : QVariant(tipo == 11 ? QStringLiteral("99") : QStringLiteral("%1").arg(tipo, 2, 10, QLatin1Char('0'))));
    // The first item is stored as T and the others as P; no selection is stored as null.
    const int ippt = CBxIndicProducao->currentIndex();
    def("dsIPPT", ippt < 0 ? QVariant(QMetaType::fromType<QString>()) : QVariant(ippt == 0 ? QStringLiteral("T") : QStringLiteral("P")));
    // The position picks one letter of the string, so 1 gives G. Outside 0 to 2 the text is empty.
    // The combo's order and the letters must change together, as with the two similar lists below.
    const int tp = CbxTpProduto->currentIndex();
    def("TP_PROD", tp >= 0 && tp < 3 ? QString(QStringLiteral("SGE").at(tp)) : QString());
    const int im = CbxReferenciaST->currentIndex();
    def("IND_MED", im >= 0 && im < 5 ? QString(QStringLiteral("TANPU").at(im)) : QString());
    def("cdIPI", textoOuNulo(CbxTributacaoIPI->currentIndex() < 0 ? QString() : CbxTributacaoIPI->currentText()));
    def("dsStIPI", textoOuNulo(CbxSitIPI->currentIndex() < 0 ? QString() : CbxSitIPI->currentText()));
    def("FlagMvast", CkbMVAST->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    def("dsCFOPD", EdtCFOPD->text());
    def("dsCFOPF", EdtCFOPF->text());
    def("dsCFOPEntD", edtCFOPentradaD->text());
    def("dsCFOPEntF", edtCFOPentradaF->text());
    def("nrRedIcmsCompra", numeroDoCampo(EdtRedIcmComp));
    // isHidden asks whether the widget itself was hidden, not whether its tab is in front, so a
    // value on a tab in the background is still saved. With the field or its group hidden, 0 is
    // stored.
    def("DISTRED", !grpReducao->isHidden() && !edtDistRed->isHidden() ? numeroDoCampo(edtDistRed) : QVariant(0.0));
    def("vlCustoAvulso", numeroDoCampo(EdtVlCustoAvulso));
    def("dsOcultarLote", chkBxLotes->isChecked() ? 1 : 0);
    def("dsICMSCombatePobreza", ckbFundoCombatePobreza->isChecked() ? 1 : 0);
    const int imp = RgImpressoraComanda->itemIndex();
    def("impressoraComanda", imp >= 0 && imp < 4 ? QString(QStringLiteral("NLBC").at(imp)) : QString());
    def("dsPromocao", QStringLiteral("N"));
    def("dsPromocaoVarejo", QStringLiteral("N"));
    def("cdNutricionalBalanca", textoOuNulo(edtCdNutricionalBalanca->text()));
    def("codPedidoOnline", inteiroOuNulo(EdtCodPedidoOnline->text()));
    def("ExcluirProdutoFidelidade", CbxExcluirProdutoFidelidade->isChecked() ? 1 : 0);
    def("nrQtdAtacarejo", numeroDoCampo(EdtFatorAtacarejo));
    def("PrecoMaxConsumidor", numeroDoCampo(edtPrecoMaxConsumidor));
    def("cEAN", EdtcEAN->text());
    def("AtivoApp", chkbxVenderApp->isChecked() ? 1 : 0);
    // This is where a photo chosen or removed on the general tab becomes part of the product.
    def("dsCaminho", edtdsCaminho->text());
    return p;
}

// The common checks come first, because they also complete and correct fields that both paths then
// store. A status other than Novo is saved as an alteration.
void TFrmCdProduto::BtnMdSalvarClick()
{
    TFrmMdCadastro::BtnMdSalvarClick();
    if (!verificacoesComuns()) return;
    if (Status == TipoStatus{Tstatus::Novo}) {
        if (verificaNovo()) gravaNovo();
    } else {
        gravaAlteracao();
    }
}

// Returns true when the save may go on. It does more than check: it fills in prices, restores or
// clears barcodes and moves the focus, so its order matters. False can also mean that the factor
// group has already done its own save.
bool TFrmCdProduto::verificacoesComuns()
{
    if (!CamposObrigatoriosPreenchidos(TbSheetGeral)) return false;
    // A service needs only CbxTributacao; other products need CbxST as well. The focus goes to the
    // first of the two that is empty.
    const auto tributacao = [this] {
        if (!CbxTributacao->currentText().isEmpty() && !(CbxST->currentText().isEmpty() && !servico())) return true;
        avisoSemEnter(QStringLiteral("Você não preencheu os campos obrigatórios!"), this, Mensagem::Icone::Aviso);
        PgCtrolDadosProdutos->setCurrentWidget(TabSheetInfoTributaria);
        (CbxTributacao->currentText().isEmpty() ? static_cast<QWidget*>(CbxTributacao) : CbxST)->setFocus();
        return false;
    };
    if (!tributacao()) return false;
    // The exits are called directly so that their checks run even when the focus has not left the
    // price field. Either one can stop the save.
    if (!EdtValorExit() || !EdtVlatacadoExit()) return false;
    if (vendaPorFator()) {
        // DUNEK's factor group saves only itself; the save ends there
        salvaPorFator();
        return false;
    }
    const bool novo = Status == TipoStatus{Tstatus::Novo};
    // the prices as typed, before the defaults below replace a price of zero
    const bool verPreco = VerificaPermissao(QStringLiteral("121"), QStringLiteral("V"), true) != u"N";
    // a price the exits left at their least, 0,001, was not typed
    const auto semPreco = [](const QLineEdit* e) {
        Moeda v;
        return !Moeda::tentaTexto(e->text(), &v) || v <= Moeda::deDecimos(10);
    };
    // The warning needs all three prices to be missing, so a purchase price alone is enough to
    // pass. A user refused permission 121 is not warned, and the defaults below fill the prices
    // in.
    if (novo && verPreco && semPreco(EdtValor) && semPreco(EdtVlatacado) && semPreco(EdtValCompra)) {
        avisoSemEnter(QStringLiteral("Você não preencheu o campo referente ao preço de venda"), this,
                      Mensagem::Icone::Aviso);
        if (PgCtrolDadosProdutos->isTabVisible(PgCtrolDadosProdutos->indexOf(TabSheetComposicaoPreco)))
            PgCtrolDadosProdutos->setCurrentWidget(TabSheetComposicaoPreco);
        return false;
    }
    // prices left at zero default to 0,10, composed by their exits
    using Saida = bool (TFrmCdProduto::*)();
    // Each price field is paired with the exit that must follow a change of it. When new prices
    // are entered apart, the two sale prices checked are the new ones and not the current ones.
    const QList<std::pair<QLineEdit*, Saida>> precos =
        gInformarRemarcacao ? QList<std::pair<QLineEdit*, Saida>>{{EdtValCompra, &TFrmCdProduto::EdtValCompraExit},
                                                                  {edtValorNovo, &TFrmCdProduto::edtValorNovoExit},
                                                                  {edtVlAtacadoNovo, &TFrmCdProduto::edtVlAtacadoNovoExit}}
                            : QList<std::pair<QLineEdit*, Saida>>{{EdtValCompra, &TFrmCdProduto::EdtValCompraExit},
                                                                  {EdtValor, &TFrmCdProduto::EdtValorExit},
                                                                  {EdtVlatacado, &TFrmCdProduto::EdtVlatacadoExit}};
    for (const auto& [campo, saida] : precos) {
        Moeda v;
        // A price above zero is left alone. Zero, a negative or unreadable text falls through to
        // the default, where 1000 ten-thousandths make 0,10.
        if (Moeda::tentaTexto(campo->text(), &v) && v > Moeda()) continue;
        campo->setText(FormataValor(2, Moeda::deDecimos(1000)));
        if (!(this->*saida)()) return false;
    }

    // The code is read in two parts: in "060" the first digit, 0, is the origin and the last two,
    // 60, are the situation. The checks below use one part or the other.
    const QString cst = CbxST->currentText();
    const QString situacao = cst.right(2);
    // These situations do not go with an ICMS rate above zero. Services are exempt from this check
    // and from the next one.
    if (!servico() && NumeroDigitado(EdtValorImposto->text()) > 0
        && QStringList({"30", "40", "41", "50", "60"}).contains(situacao)) {
        avisoSemEnter(QStringLiteral("Não é possível salvar um produto com a alíquota de ICMS maior que zero com este "
                                     "CST de ICMS"),
                      this);
        return false;
    }
    if (!servico() && NumeroDigitado(EdtReducao->text()) == 0 && situacao == u"20") {
        avisoSemEnter(QStringLiteral("Não é possível salvar um produto sem redução de ICMS com este CST de ICMS"), this);
        return false;
    }
    const QString origem = cst.left(1);
    // SoNumeros leaves only the digits, so a field holding nothing but separators counts as empty.
    // Origins 3, 5 and 8 need the code; the others pass without it.
    if ((origem == u"3" || origem == u"5" || origem == u"8") && SoNumeros(edtCdControleFCI->text()).isEmpty()) {
        PgCtrolDadosProdutos->setCurrentWidget(TabSheetInfoTributaria);
        avisoSemEnter(gTpEmpresa.texto() == u"S"
                          ? QStringLiteral("É obrigatório o preenchimento do Código FCI para esse CSOSN do ICMS.")
                          : QStringLiteral("É obrigatório o preenchimento do Código FCI para esse CST do ICMS."),
                      this);
        edtCdControleFCI->setFocus();
        return false;
    }
    const QSqlDatabase db = conexao();
    // an altered product is the one shown, whatever code is typed over it
    const int codigo = novo ? EdtCodProd->text().trimmed().toInt() : codigoEmAlteracao();
    // A database error in any of these lookups is shown and stops the save, since a check that
    // could not be made must not count as passed.
    try {
        if (!EdtCodigoDic->text().isEmpty()) {
            // The product's own code is passed along so that it is not reported as its own
            // duplicate. A repeated internal reference is only a question: Yes goes on, No returns
            // to the field.
            if (const auto o = TDAOCadastroProduto::outraReferenciaInterna(db, EdtCodigoDic->text(), codigo)) {
                if (!perguntaSemEnter(QStringLiteral("Esta referência de interna já está cadastrada com o produto --> ")
                                          + o->nome + QStringLiteral("\r \r") + QStringLiteral("Deseja salvar mesmo assim?"),
                                      this)) {
                    PgCtrolDadosProdutos->setCurrentWidget(TbSheetGeral);
                    EdtCodigoDic->selectAll();
                    EdtCodigoDic->setFocus();
                    return false;
                }
            }
        }
        // A margin that cannot be read as a number, such as "NAN", counts as negative here, though
        // margemDoCampo would store it as 0. Hidden margin fields are left out of the test.
        bool ok = true;
        const double margem = NumeroDigitado(EdtMargem->text(), &ok);
        bool okA = true;
        const double margemA = NumeroDigitado(EdtMargem_A->text(), &okA);
        const bool negativa = (!EdtMargem->isHidden() && (!ok || margem < 0))
                           || (!EdtMargem_A->isHidden() && (!okA || margemA < 0));
        // The first company name is compared without regard to case, the other two exactly as
        // written. The setting read by margemNegativa opens the same exception for other
        // companies.
        const QString empresa = gFlagEmpresa.texto();
        const bool permiteNegativo = empresa.toUpper() == u"LUNTAVERDE" || empresa == u"KORSILA"
                                  || empresa == u"PELTRIVANO" || ListasCadastroProduto::margemNegativa();
        if (negativa && !permiteNegativo) {
            avisoSemEnter(QStringLiteral("Não é possível salvar um produto com lucro negativo... Ou seja com prejuízo!"),
                          this);
            if (PgCtrolDadosProdutos->isTabVisible(PgCtrolDadosProdutos->indexOf(TabSheetComposicaoPreco))) {
                PgCtrolDadosProdutos->setCurrentWidget(TabSheetComposicaoPreco);
                // The focus goes to the price the user can change in this mode, since the margin
                // follows from it.
                QLineEdit* preco = gInformarRemarcacao ? edtValorNovo : EdtValor;
                preco->selectAll();
                preco->setFocus();
            }
            return false;
        }
        if (!EdtReferencia->text().isEmpty()) {
            if (const auto o = TDAOCadastroProduto::outraReferencia(db, EdtReferencia->text(), codigo)) {
                if (!perguntaSemEnter(QStringLiteral("Esta referência de fábrica já está cadastrada com o produto --> ")
                                          + o->nome + QStringLiteral("\r \r") + QStringLiteral("Deseja salvar mesmo assim?"),
                                      this)) {
                    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroDados);
                    EdtReferencia->setFocus();
                    return false;
                }
            }
        }
        // Unlike the two references, a repeated barcode cannot be accepted by answering a
        // question: the save stops unless the setting lifts uniqueness altogether.
        if (!EdtCodFabrica->text().isEmpty() && !ListasCadastroProduto::barrasSemUnicidade()) {
            if (const auto o = TDAOCadastroProduto::outroCodigoBarras(db, EdtCodFabrica->text(), codigo)) {
                avisoSemEnter(QStringLiteral("Este código de barras já está cadastrado com o produto --> ") + o->nome,
                              this);
                PgCtrolDadosProdutos->setCurrentWidget(TbSheetGeral);
                EdtCodFabrica->setFocus();
                return false;
            }
        }
        // Applies when an altered product had a barcode not starting with 2 and that code already
        // stands in this month's records. The old code is put back and the save goes on with the
        // other changes; it is not refused.
        if (!novo && !m_codBarrasAnterior.isEmpty() && m_codBarrasAnterior != EdtCodFabrica->text() && gCampo_52
            && !m_codBarrasAnterior.startsWith(u'2')
            && TDAOCadastroProduto::ExisteNaReducaoZDoMes(db, m_codBarrasAnterior, RelogioServidor::agora().date())) {
            EdtCodFabrica->setText(m_codBarrasAnterior);
            avisoSemEnter(QStringLiteral("Não é possível alterar o código de barras deste produto, porque ele já está na "
                                         "EFD (SPED) deste mês.\nDica: Cadastre um produto com o novo código de barras, "
                                         "observando o estoque, ou aguarde a virada do mês."),
                          this);
        }
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
        return false;
    }
    // Hidden or blank fields get a plain zero, so a value left in a field the user cannot see is
    // not stored.
    for (QLineEdit* e : {EdtMVAST, EdtMVASTRET})
        if (e->isHidden() || e->text().trimmed().isEmpty()) e->setText(QStringLiteral("0,00"));
    // Outside the exempt company, "1234567" and "123456" are cleared, while "2234567" and codes of
    // 8 or more characters stay. The save continues without the cleared barcode.
    if (gFlagEmpresa.texto().toUpper() != u"DUNEK") {
        const QString barras = EdtCodFabrica->text().trimmed();
        if (barras.size() == 7 && !barras.startsWith(u'2')) {
            mensagemSimples(QStringLiteral("O código de barras com 7 caracteres no caso de código de balança, tem que "
                                           "começar com o número 2 (dois)!"));
            EdtCodFabrica->clear();
        } else if (!barras.isEmpty() && barras.size() <= 6) {
            mensagemSimples(QStringLiteral("O código de barras somente será salvo se conter mais que 6 caracteres!"));
            EdtCodFabrica->clear();
        }
    }
    // Asked a second time because the steps above may have emptied a field, such as the barcode,
    // since the first check.
    if (!CamposObrigatoriosPreenchidos(TbSheetGeral)) return false;
    // The NCM is demanded only of an active product that is no service and has the first item
    // type, the one stored as "00". An inactive product may be saved without it.
    if (CkbAtivosD->isChecked() && edtcdclass->text().trimmed().isEmpty() && CBxTpItem->currentIndex() == 0 && !servico()) {
        avisoSemEnter(QStringLiteral("É obrigatório o campo NCM para os produtos definidos como: Mercadoria para Revenda"),
                      this, Mensagem::Icone::Aviso);
        PgCtrolDadosProdutos->setCurrentWidget(TabSheetInfoTributaria);
        return false;
    }
    return !ExistemCodigosAdicionaisIguais();
}

// Runs for inserts only, after verificacoesComuns. It adds the required fields of the tax tab, the
// unit and the question about a repeated name.
bool TFrmCdProduto::verificaNovo()
{
    for (QWidget* aba : {TbSheetGeral, TabSheetInfoTributaria})
        if (!CamposObrigatoriosPreenchidos(aba)) {
            PgCtrolDadosProdutos->setCurrentWidget(aba);
            return false;
        }
    if (!servico() && EdtUnd->currentText().isEmpty()) {
        avisoSemEnter(QStringLiteral("Você não preencheu os campos obrigatórios!"), this, Mensagem::Icone::Aviso);
        PgCtrolDadosProdutos->setCurrentWidget(TbSheetGeral);
        EdtUnd->setFocus();
        return false;
    }
    try {
        // Two products may share a name if the user agrees; No leads back to the description with
        // nothing cleared.
        if (const auto o = TDAOCadastroProduto::mesmoNome(conexao(), EdtDescricao->text())) {
            SuspendeEnter semEnter;
            if (!Mensagem::confirma(QStringLiteral("Atenção este produto já está cadastrado com o código --> ")
                                        + QString::number(o->codigo) + QStringLiteral(", deseja cadastrá-lo mesmo assim?"),
                                    this)) {
                PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroDados);
                EdtDescricao->setFocus();
                return false;
            }
        }
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
        return false;
    }
    // These cuts come last, so a refusal above leaves the codes as typed. The first matters where
    // the length check of verificacoesComuns was skipped: there 5 characters are cleared and 6
    // stay. The second applies to every company: an EAN needs at least 7.
    if (EdtCodFabrica->text().size() < 6) EdtCodFabrica->clear();
    if (EdtcEAN->text().size() < 7) EdtcEAN->clear();
    return true;
}

// Called after the writes and on the same connection, so the audit document shows the product as
// the open transaction leaves it.
QString TFrmCdProduto::documentoAuditoria(const QSqlDatabase& db, int codigo) const
{
    return DocumentoAuditoriaProduto(db, codigo);
}

// Works in two stages when replication is on: the product goes into the cloud database first, then
// the shop's own database gets the queue entry and the customer types. Without replication the
// first stage does everything on one connection.
void TFrmCdProduto::gravaNovo()
{
    // the second connection only serves a cloud database: beside the shop's
    // own file a second writer would wait on the first
    QSqlDatabase db = conexao();
    try {
        if (replicacao()) db = DModulo->conectaWEB();
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
        return;
    }
    int codigo = 0;
    // Filled only under replication, so it also tells the second stage whether it has anything to
    // do.
    std::unique_ptr<TDOMProduto> replicado;
    try {
        Transacao t(db);
        // The number is drawn inside the transaction and replaces the one proposed on screen. It
        // must be in EdtCodProd before registroDosCampos reads it, or the row would carry the
        // proposed code while its additional codes and branches carry the drawn one.
        codigo = TDAOCadastroProduto::proximoCodigo(db);
        EdtCodProd->setText(QString::number(codigo));
        if (!gInformarRemarcacao) {
            edtValorNovo->setText(EdtValor->text());
            edtVlAtacadoNovo->setText(EdtVlatacado->text());
        }
        // The barcode is looked up again because another station may have saved it between the
        // first check and this transaction. The throw leaves before the commit.
        if (!EdtCodFabrica->text().isEmpty())
            if (const auto o = TDAOCadastroProduto::outroCodigoBarras(db, EdtCodFabrica->text(), codigo))
                throw ErroBanco(QStringLiteral("Este código de barras já está cadastrado com o produto --> ") + o->nome);
        TDAOCadastroProduto::garanteUnidadeServico(db);
        TDAOCadastroProduto::insere(db, registroDosCampos(true));
        // The additional codes and the branches are written after the product's row, under the
        // code just drawn.
        TDAOLateraisProduto::insereCodigosAdicionais(db, codigo, celulasCodigosAdicionais());
        gravaFiliaisNovo(db, codigo);
        // A blank promotional price is shown and stored as zero.
        for (QLineEdit* e : {edtPromocaoVarejo, edtPromocaoAtacado})
            if (e->text().trimmed().isEmpty()) e->setText(QStringLiteral("0,00"));
        TDAOCadastroProduto::insereProdutoPromocao(db, codigo, moedaDoCampo(edtPromocaoVarejo),
                                                   moedaDoCampo(edtPromocaoAtacado));
        // inside the transaction: a failure after the commit would report a saved product as not saved
        TDAOLateraisProduto::SalvarFCI(db, textoFCI(), codigo);
        // The audit row shares the transaction, so neither the product nor its trace is committed
        // without the other.
        SalvaLogEventosEm(db, QStringLiteral("Cadastro de produto (") + dataDoPrograma() + QStringLiteral(") "),
                          QDateTime(PegaDatabanco(), QTime(0, 0)), pegaHoraBanco(), QString::number(codigo), {}, 0,
                          gCodigoUsuario.texto().toInt(), QStringLiteral("1"), documentoAuditoria(db, codigo));
        // Under replication the product is only assembled here and written in the second stage.
        // Otherwise the customer types belong to this same database and join this transaction.
        if (replicacao()) replicado = produtoReplicado(codigo, true);
        else gravaTiposClienteNovo(db, codigo);
        t.commit();
    } catch (const Erro& e) {
        Mensagem::erro(QStringLiteral("Inclusão cancelada\r") + e.texto(), this);
        return;
    }
    // queued only once the cloud holds the product; the customer types stay
    // with the shop's own database, where they are read
    try {
        if (replicado) {
            Transacao t(conexao());
            TNEGProduto::inserirProdutoNuvem(*replicado, gInformarRemarcacao);
            gravaTiposClienteNovo(conexao(), codigo);
            t.commit();
        }
        m_tiposClienteDoNovo = false;
        // Reads from the connection that was just written to, which under replication is the
        // cloud.
        montaFiliais(codigo, db);
    } catch (const Erro& e) {
        Mensagem::erro(QStringLiteral("Inclusão cancelada\r") + e.texto(), this);
        BtnMdCancelarClick();
        return;
    }
    // gravaAlteracao compares the product's last stock entry with this moment, so a later
    // alteration is measured from this save onwards.
    dtInicioSessao = RelogioEstacao::agora();
    // With the signals blocked, a change to the search box during this search does not set off
    // another one.
    EdtConsulta->blockSignals(true);
    RealizarPesquisa();
    EdtConsulta->blockSignals(false);
    if (gFlagEmpresa.texto().toUpper() == u"FARNE") {
        bool imprime;
        {
            // The inner block ends the suspension of Enter as soon as the question is answered,
            // before printing starts.
            const SuspendeEnter semEnter;
            imprime = Mensagem::confirma(QStringLiteral("Deseja imprimir a etiqueta?"), this);
        }
        if (imprime) {
            // The flag holds only for this call, so labels printed later are not taken for that of
            // the product just saved.
            m_etiquetaDoSalvo = true;
            ImprimirEtiquetaEplDupla();
            m_etiquetaDoSalvo = false;
        }
    }
    // Yes keeps the window filled for a similar product and returns before voltaAoPadrao. Only the
    // fields that identify the former product are cleared: barcode, EAN, factory reference and
    // invoice text.
    if (perguntaSemEnter(QStringLiteral("Inclusão ok!\rDeseja cadastrar outro produto semelhante a este?"), this)) {
        PgCtrolDadosProdutos->setCurrentWidget(TbSheetGeral);
        EdtDescricao->selectAll();
        for (QLineEdit* e : {EdtCodFabrica, EdtcEAN, EdtReferencia, EdtNotaFiscal}) e->clear();
        try {
            // The code shown is a proposal. If it cannot be read the user may still go on, because
            // the next save draws its own number.
            EdtCodProd->setText(QString::number(TDAOCadastroProduto::codigoProposto(conexao())));
        } catch (const Erro& e) {
            Mensagem::erro(e.texto(), this);
        }
        EdtDescricao->setFocus();
        return;
    }
    // The window returns to its resting state first, then the product is loaded, and the fields
    // are locked last.
    voltaAoPadrao();
    CarregarDadosProduto();
    MarcaPrecoAlterado();
    BloquearCamposProduto();
}

// Tests first whether the product changed meanwhile, then the required fields, and only then opens
// the transaction. Until the commit a failure keeps the typed values, except when a stock entry
// has made them out of date.
void TFrmCdProduto::gravaAlteracao()
{
    const QSqlDatabase db = conexao();
    const int codigo = EdtCodProd->text().trimmed().toInt();
    try {
        // With a session begun at 10:00 and a stock entry at 10:05, the typed changes are dropped
        // and the product is read again, since saving would write older values over the entry. A
        // product without any entry has an invalid date and passes.
        const QDateTime entrada = TDAOCadastroProduto::DataUltimaEntrada(db, codigo);
        if (entrada.isValid() && entrada > dtInicioSessao) {
            avisoSemEnter(QStringLiteral("Esse produto sofreu alterações devido há uma entrada, suas mudanças irão ser "
                                         "descartadas. Verifique o que mudou antes de salvar os dados."),
                          this, Mensagem::Icone::Aviso);
            RealizarPesquisa();
            // The search renews the list, so the row is found again by code before the data is
            // loaded from it.
            lista()->posicionaEm(QStringLiteral("Código"), codigo);
            CarregarDadosProduto();
            return;
        }
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
        return;
    }
    // An alteration does not go through verificaNovo, so the required fields of both tabs are
    // checked here.
    for (QWidget* aba : {TbSheetGeral, TabSheetInfoTributaria})
        if (!CamposObrigatoriosPreenchidos(aba)) {
            PgCtrolDadosProdutos->setCurrentWidget(aba);
            return;
        }
    if (!servico() && EdtUnd->currentText().isEmpty()) {
        avisoSemEnter(QStringLiteral("Você não preencheu os campos obrigatórios!"), this, Mensagem::Icone::Aviso);
        PgCtrolDadosProdutos->setCurrentWidget(TbSheetGeral);
        EdtUnd->setFocus();
        return;
    }
    // where the code may be typed, the row shown is renumbered to it
    const int anterior = codigoEmAlteracao();
    try {
        // Done before the transaction opens, so an error here ends the save before the product's
        // row is touched. The object's Salvar comes later, just ahead of the commit.
        preencherProdutoAlterado();
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
        return;
    }
    try {
        Transacao t(db);
        // The lock comes before the barcode lookup, so that no other station can store the same
        // barcode between that lookup and the update.
        Dialeto::travaTabela(db, QStringLiteral("Produto"));
        // The lookup leaves out the product by its former code, because the row still has that
        // number until renumera runs.
        if (!EdtCodFabrica->text().isEmpty() && !ListasCadastroProduto::barrasSemUnicidade())
            if (const auto o = TDAOCadastroProduto::outroCodigoBarras(db, EdtCodFabrica->text(), anterior))
                throw ErroBanco(QStringLiteral("Este código de barras já está cadastrado com o produto --> ") + o->nome);
        TDAOCadastroProduto::garanteUnidadeServico(db);
        if (edtcdclass->text().trimmed().isEmpty()) EdtMercosul->clear();
        OpcoesAlteracao o;
        // Stock quantities are written only under this setting, and the theoretical margin only
        // when its field is shown. The former code travels with these options.
        o.gravaEstoque = gCampo_10.texto() == u"S";
        o.gravaMargemTeorica = !EdtMargemT->isHidden();
        o.codigoAnterior = anterior;
        // Must come before altera: if 120 was changed to 450, the row first becomes 450, and the
        // record, which carries 450, then finds it. The additional codes, branches and audit row
        // that follow use the new number too.
        TDAOCadastroProduto::renumera(db, anterior, codigo);
        TDAOCadastroProduto::altera(db, registroDosCampos(false), o);
        TDAOLateraisProduto::substituiCodigosAdicionais(db, codigo, celulasCodigosAdicionais());
        gravaFiliaisAlteracao(db, codigo);
        for (QLineEdit* e : {edtPromocaoVarejo, edtPromocaoAtacado})
            if (e->text().trimmed().isEmpty()) e->setText(QStringLiteral("0,00"));
        SalvaLogEventosEm(db, QStringLiteral("Alteração de produto (") + dataDoPrograma() + QStringLiteral(") "),
                          QDateTime(PegaDatabanco(), QTime(0, 0)), pegaHoraBanco(), QString::number(codigo), {}, 0,
                          gCodigoUsuario.texto().toInt(), QStringLiteral("1"), documentoAuditoria(db, codigo));
        // The former invoice description is kept with today's date only when the text really
        // changed; outer spaces in the field do not count as a change.
        if (EdtNotaFiscal->text().trimmed() != m_descricaoNotaAnterior)
            TDAOLateraisProduto::GravarHistoricoDescricaoSped(db, codigo, m_descricaoNotaAnterior,
                                                              RelogioServidor::agora().date());
        TDAOLateraisProduto::SalvarFCI(db, textoFCI(), codigo);
        // Sits before the commit, so an error raised while passing the change to the cloud also
        // stops the local alteration.
        if (replicacao()) TNEGProduto::AlteraProdutoNuvem(*produtoReplicado(codigo, false), gInformarRemarcacao);
        // inside the transaction: a failure after the commit would report a saved alteration as failed
        if (gProdutoAlterado) gProdutoAlterado->Salvar();
        t.commit();
    } catch (const Erro& e) {
        // what was typed stays, and the window stays in Alterar
        Mensagem::erro(QStringLiteral("Produto não pode ser alterado!\r") + e.texto(), this);
        return;
    }
    avisoSemEnter(QStringLiteral("Produto alterado com sucesso!"), this);
    voltaAoPadrao();
    RealizarPesquisa();
    try {
        // The alteration is already committed, so an error in reading the branches is only
        // reported and the window goes on to show the product.
        MontarProdutosFiliais(codigo);
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
    // Signals are blocked so that the change of tab does not run its handlers; the load that
    // follows is called explicitly, once.
    PgCtrolMdCadastro->blockSignals(true);
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroDados);
    PgCtrolMdCadastro->blockSignals(false);
    CarregarDadosProduto();
    MarcaPrecoAlterado();
    BloquearCamposProduto();
    // When the specification tab is in front the New button is turned off. This comes last so that
    // the steps above cannot undo it.
    if (PgCtrolDadosProdutos->currentWidget() == TbSheetMdEspecificacao) BtnMdNovo->setEnabled(false);
}
