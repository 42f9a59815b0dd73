// New, Alter, Delete and Cancel of the product window, and the list of a
// product's entries.
#include "products/FrmCdProduto.h"

#include "core/ArquivosEstacao.h"
#include "core/ConfiguracaoSnapshot.h"
#include "core/EstadoLogin.h"
#include "core/FuncoesTexto.h"
#include "core/LogEventos.h"
#include "core/Permissoes.h"
#include "core/RelogioEstacao.h"
#include "core/RelogioServidor.h"
#include "core/RotinasTela.h"
#include "domain/FrmBuscaBase.h"
#include "domain/NEGLoja.h"
#include "domain/NEGPessoa.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"
#include "platform/Transacao.h"
#include "products/DAOCadastroProduto.h"
#include "products/FrmListarEntradas.h"
#include "shell/FrmPrincipal.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>
#include <QSignalBlocker>

// Prepares the window for a new product: permission check, common resets, an optional copy of the
// selected product, then defaults and a proposed code. Nothing is saved here. The copy is made by
// leaving the fields as they stand, so whatever must not be inherited has to be cleared
// explicitly.
void TFrmCdProduto::BtnMdNovoClick()
{
    TFrmMdCadastro::BtnMdNovoClick();
    // The base class has already entered its new-record state, so a refusal must go through Cancel
    // and not just return. One "N" is enough, and after a first "N" the second permission is not
    // asked.
    if (VerificaPermissao(QStringLiteral("121"), QStringLiteral("V"), true) == u"N"
        || VerificaPermissao(QStringLiteral("19"), QStringLiteral("N"), true) == u"N") {
        BtnMdCancelarClick();
        return;
    }
    {
        // Switches page without running the handlers of the tab widget's signals; the inner block
        // ends the silence at once.
        const QSignalBlocker sem(PgCtrolMdCadastro);
        PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroDados);
    }
    DtCompra->setDate(RelogioEstacao::agora().date());
    // Cleared before the question, so even a similar product starts without the other's bar codes,
    // reference and picture path.
    for (QLineEdit* e : {EdtCodFabrica, EdtcEAN, EdtReferencia, edtdsCaminho}) e->clear();
    Image1->clear();
    EdtQtdReal->setText(QStringLiteral("0,00"));
    EdtQtdContabil->setText(QStringLiteral("0,00"));
    EdtFatorAtacarejo->setText(QStringLiteral("0"));
    ckbFundoCombatePobreza->setChecked(false);
    {
        const QSignalBlocker sem(cbxTipoItem);
        cbxTipoItem->setCurrentIndex(0);
    }
    limparValoresTemp();
    bool semelhante = false;
    // A negative row means nothing is selected; there is then nothing to copy, the question is
    // skipped and the blank path is taken.
    if (linhaAtual() >= 0) {
        SuspendeEnter semEnter;
        semelhante = Mensagem::mostra(QStringLiteral("Informação"),
                                      QStringLiteral("Deseja cadastrar um produto semelhante a este?"),
                                      Mensagem::Icone::Informacao, QMessageBox::Yes | QMessageBox::No,
                                      QMessageBox::NoButton, this)
                  == QMessageBox::Yes;
    }
    // Marks the time during which the program, not the user, changes the fields. It is set back to
    // false near the end, so an early return added in between would leave the window in this
    // state.
    m_criando = true;
    if (semelhante) {
        PgCtrolDadosProdutos->setCurrentWidget(TbSheetGeral);
        // the rate fields follow the copied codes
        CbxTributacaoChange();
        CbxSTChange();
        // The invoice description is a required field, so emptying it makes the user write one for
        // the new product.
        EdtNotaFiscal->clear();
        EdtQtdReal->setText(QStringLiteral("0,000"));
        EdtQtdContabil->setText(QStringLiteral("0,000"));
    } else {
        // The pages are cleared first and the zeros written afterwards; in the other order the
        // defaults would be lost.
        for (QWidget* aba : {TbSheetGeral, TabSheetInfoTributaria, TabSheetComposicaoPreco, TbSheetMdEspecificacao})
            LimpaCampos(aba);
        cbxTipoComposicao->setCurrentIndex(0);
        CBxTpItem->setCurrentIndex(0);
        CBxIndicProducao->setCurrentIndex(0);
        Memo1->clear();
        // Sale prices take their number of decimals from gCasasPreco, while the other zeros below
        // have fixed texts.
        const QString zero = FormataValor(gCasasPreco, 0.0);
        for (QLineEdit* e : {EdtValor, edtValorNovo, EdtVlatacado, edtVlAtacadoNovo}) e->setText(zero);
        for (QLineEdit* e : {EdtValCompra, EdtQtdReal, EdtQtdContabil}) e->setText(QStringLiteral("0,000"));
        for (QLineEdit* e : {EdtCustoMedio, EdtPeso, EdtPesoBruto, Edt_IcmsSub, EdtCustoFixo, EdtMargem, EdtMarkup,
                             EdtMargem_A, EdtMarkup_A, EdtMargemT, EdtIpi, EdtIcms, EdtFrete, EdtQtdMinima, EdtQtdMaxima,
                             EdtFatorAtacarejo, EdtRedIcmComp, EdtOutrosImpostos})
            e->setText(QStringLiteral("0,00"));
        EdtReducao->setText(QStringLiteral("0,0000"));
        // the figures of the product shown before would seed the new one's composition and warnings
        for (QLabel* l : {LblAquisicao, LblIcmsFrete, LblIcms, LblIpi, LblCompraIpi, LblFrete, LblIcmsC01, LblIcmsC02,
                          LblIcmsC02_A, LblOutrosImpostos, LblOutrosImpostos_A, LblCustoFixo, LblCustoFixo_A,
                          LblCustoFinal, LblCustoFinal_A, lblvIpiVarejo, lblvIpiAtacado, LblMargem, LblMargem_A,
                          LblPrecoSugeridoT})
            l->setText(QStringLiteral("0,00"));
        for (QLabel* l : {LblPrecoSugerido, LblPrecoSugerido_A}) l->setText(QStringLiteral("0,000"));
        for (QComboBox* c : {CbGrupo, CmbSubGrupo, CbxFornecedor, CbxFabricante}) c->clear();
        mostraUfFornecedor({});
        CkbAtivosD->setChecked(true);
        chkBxLotes->setChecked(false);
        for (QLabel* l : {LblProduto, LblRefer, LblCdBarras, LblUnd, LblForn, LblFab, LblCod}) l->clear();
        for (QLineEdit* e : {EdtCFOPD, EdtCFOPF, edtCFOPentradaD, edtCFOPentradaF}) e->clear();
    }
    LimparCodigosAdicionais();
    LiberarCamposProduto();
    // Set after LiberarCamposProduto so that this state is the one that remains. preparaAlteracao
    // keeps the same order.
    BtnIteLote->setEnabled(false);
    // These values replace both the zeros and anything copied from a similar product. If one read
    // fails, the ones after it are skipped, the message appears and the form stays open with what
    // it had.
    try {
        EdtCustoFixo->setText(FormataValor(2, TNEGLoja::getConfiguracaoCustoFixo()));
        EdtOutrosImpostos->setText(FormataValor(2, TNEGLoja::getConfiguracaoImpostosFederais()));
        EdtCodProd->setText(QString::number(TDAOCadastroProduto::codigoProposto(conexao())));
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
    // The page is brought forward before the focus is set, since a field on a hidden page cannot
    // take it. With the text selected, typing replaces a copied description.
    PgCtrolDadosProdutos->setCurrentWidget(TbSheetGeral);
    m_criando = false;
    EdtDescricao->selectAll();
    EdtDescricao->setFocus();
}

// From the search page only edtDistRed is enabled. Otherwise the old texts are kept before editing
// starts: the invoice description trimmed, the bar code exactly as shown, so a later comparison
// must treat each the same way.
void TFrmCdProduto::preparaAlteracao()
{
    if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCdRelatorio) {
        edtDistRed->setEnabled(true);
        return;
    }
    m_descricaoNotaAnterior = EdtNotaFiscal->text().trimmed();
    LiberarCamposProduto();
    BtnIteLote->setEnabled(false);
    BtnFotos->setEnabled(true);
    BtnExFotos->setEnabled(true);
    if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroDados) m_codBarrasAnterior = EdtCodFabrica->text();
}

// Reloads the selected product over whatever was typed and then locks the fields. BtnMdNovoClick
// also comes here when permission is refused.
void TFrmCdProduto::BtnMdCancelarClick()
{
    TFrmMdCadastro::BtnMdCancelarClick();
    CarregarDadosProduto();
    BloquearCamposProduto();
    if (PgCtrolDadosProdutos->currentWidget() == TbSheetMdEspecificacao) BtnMdNovo->setEnabled(false);
    if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCdRelatorio)
        PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroDados);
}

// Confirms, checks that the product may go, removes it and its row, then moves the list to a
// neighbour. Every refusal returns before anything is written.
void TFrmCdProduto::excluiRegistro()
{
    {
        SuspendeEnter semEnter;
        if (Mensagem::mostra(QStringLiteral("Confirmação"), QStringLiteral("Confirma a exclusão deste produto?"),
                             Mensagem::Icone::Pergunta, QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton, this)
            != QMessageBox::Yes)
            return;
    }
    const QSqlDatabase db = conexao();
    const int codigo = EdtCodProd->text().trimmed().toInt();
    try {
        if (TDAOCadastroProduto::emUso(db, codigo)) {
            SuspendeEnter semEnter;
            Mensagem::mostra(QStringLiteral("Informação"),
                             QStringLiteral("Este produto está presente em algum tipo de lançamento, logo, não será "
                                            "excluído."),
                             Mensagem::Icone::Informacao, QMessageBox::Yes, QMessageBox::Yes, this);
            return;
        }
        // Skipped under replication, because there the product is only deactivated and its row
        // stays for the products that use it.
        if (!replicacao() && TDAOCadastroProduto::componente(db, codigo)) {
            SuspendeEnter semEnter;
            Mensagem::mostra(QStringLiteral("Informação"),
                             QStringLiteral("Este produto é componente de outro produto, logo, não será excluído."),
                             Mensagem::Icone::Informacao, QMessageBox::Ok, QMessageBox::NoButton, this);
            return;
        }
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
        return;
    }
    // Taken before the removal, as the new search rebuilds the list and loses the position.
    const int linha = linhaAtual();
    try {
        // The removal and its log entry share one transaction. The commit comes last, so an error
        // in either one skips it and leads to the message below.
        Transacao t(db);
        if (replicacao()) {
            std::optional<int> propria;
            const QString cnpj = SoNumeros(gDsCGC.texto());
            for (const auto& p : TNEGPEssoa::getPessoas({tpFilial}))
                if (SoNumeros(p->CPF_CNPJ()) == cnpj) propria = p->codigo;
            TDAOCadastroProduto::desativa(db, codigo, propria);
        } else {
            TDAOCadastroProduto::exclui(db, codigo);
        }
        SalvaLogEventosEm(db,
                          QStringLiteral("Exclusão de produto. (")
                              + DataArquivo(QCoreApplication::applicationFilePath())
                                    .toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))
                              + QStringLiteral(") "),
                          QDateTime(PegaDatabanco(), QTime(0, 0)), pegaHoraBanco(), QString::number(codigo), {}, 0,
                          gCodigoUsuario.texto().toInt(), QStringLiteral("1"));
        t.commit();
    } catch (const Erro& e) {
        SuspendeEnter semEnter;
        Mensagem::atencao(QStringLiteral("Não é possível excluir este Produto!\n") + e.texto(), this);
        return;
    }
    {
        SuspendeEnter semEnter;
        Mensagem::informacao(QStringLiteral("Produto excluído com sucesso!"), this);
    }
    EdtCodProd->clear();
    RealizarPesquisa();
    // Deleting row 4 of 10 leaves 9 rows, and row 4 is now the product that followed. Deleting the
    // last, row 9, fails the test 9 < 9, and the position left by the search stands.
    if (linha >= 0 && linha < ADOQryConsulta->linhasLidas()) lista()->moveLinha(linha);
    if (linhaAtual() < 0) return;
    CarregarDadosProduto();
    EdtCodProd->setText(valorAtual(QStringLiteral("Código")).toString());
    if (EdtDescricao->isEnabled()) PgCtrolDadosProdutos->setCurrentWidget(TbSheetGeral);
}

void TFrmCdProduto::Listarentradasdoproduto1Click()
{
    const QString codigo = valorAtual(QStringLiteral("Código")).toString();
    if (codigo.isEmpty()) {
        SuspendeEnter semEnter;
        Mensagem::atencao(QStringLiteral("Nenhum produto selecionado."), this);
        return;
    }
    // The code is checked for being empty before this, since toInt would turn an empty text into
    // 0. The main window hosts the list when it exists; otherwise the list opens on its own.
    auto* janela = new TfrmListarEntradas(codigo.toInt(), valorAtual(QStringLiteral("Descrição")).toString());
    if (FormPrincipal) FormPrincipal->mostraFilha(janela);
    else janela->show();
}
