// The supplier window's list (searches, groups, title ordering, inactive
// rows), the data tab's loading and lookups, the rating tabs and the printed
// list.
#include "FornecedoresBanco.h"

#include "core/DestaqueLinhaAtual.h"
#include "fixtures/Referencias.h"
#include "fixtures/ServidorHttpTeste.h"
#include "platform/DocumentoRelatorio.h"
#include "platform/PreviaRelatorio.h"
#include "registration/ListaFornecedores.h"
#include "registration/RegistroCadastros.h"

#include <QHeaderView>
#include <QStyleOptionViewItem>
#include <gtest/gtest.h>

namespace {

// Sets up a small shop of suppliers, opens the window on it and works its list, data tab, rating
// tabs and report through widgets or by calling the handlers directly. List results are compared
// as supplier codes in displayed order, so a wrong sort or a repeated row fails as surely as a
// wrong filter. Signals that Qt emits only on user action are emitted by hand. Settings that shape
// the window, such as gCampo_8, are set before it opens, and messages are collected in
// RespostasMensagem, which must exist first.
class BdFrmCdFornecedorLista : public BancoFornecedores {
protected:
    // Three legal suppliers, an inactive one and a maker who is a natural person.
    void loja()
    {
        // Names and cities are picked so that the orders differ. By name the codes run 30, 31, 33,
        // 32; by city the three names starting with AT run 31 (Aracaju), 33 (Estância), 30
        // (Lagarto).
        fornecedor({.codigo = 30, .nome = "ATACADO NORTE", .documento = cnpj(9), .cidade = "Lagarto"});
        fornecedor({.codigo = 31, .nome = "ATALAIA BEBIDAS", .documento = cnpj(7), .cidade = "Aracaju"});
        fornecedor({.codigo = 32, .nome = "BEBIDAS OESTE", .ativo = false, .documento = cnpj(6)});
        // For a natural person the document is a CPF, not a CNPJ.
        fornecedor({.codigo = 33, .nome = "ATUM FRESCO", .juridica = false, .fabricante = true, .documento = cpf(1),
                    .cidade = "Estância"});
    }
    // Reads the model row by row without sorting or removing repeats, so the result mirrors what
    // the grid shows.
    static QList<int> codigos(TFrmCdFornecedor& j)
    {
        QList<int> c;
        for (int r = 0; r < j.ADOQryConsulta->rowCount(); ++r)
            c << j.ADOQryConsulta->valor(r, QStringLiteral("Código")).toInt();
        return c;
    }
    // A choice of a group as the user clicks it.
    static void grupo(GrupoOpcoes* g, int item) { g->botao(item)->click(); }
    // Chooses the search field, then types. setCurrentIndex does not emit activated, so the signal
    // is sent by hand, and it goes before the text so that the text is searched in the right
    // column.
    static void busca(TFrmCdFornecedor& j, int item, const QString& texto)
    {
        j.CmbConsulta->setCurrentIndex(item);
        Q_EMIT j.CmbConsulta->activated(item);
        j.EdtConsulta->setText(texto);
    }
};

TEST_F(BdFrmCdFornecedorLista, NomeComDuasLetrasEDepoisPorCidade)
{
    loja();
    RespostasMensagem respostas;
    auto j = abre();
    EXPECT_EQ(j->CmbConsulta->currentText(), QStringLiteral("Nome"));
    // The window opens on a name search for "%", which matches every supplier, so the list starts
    // full.
    EXPECT_EQ(j->EdtConsulta->text(), QStringLiteral("%"));
    EXPECT_EQ(codigos(*j), (QList<int>{30, 31, 33, 32}));
    // Lower case must find the names stored in capitals; BEBIDAS OESTE, without AT at the start,
    // drops out.
    busca(*j, ListaFornecedores::Nome, QStringLiteral("at"));
    EXPECT_EQ(codigos(*j), (QList<int>{30, 31, 33}));
    EXPECT_EQ(j->LblListados->text(), QStringLiteral("Listados--> 3"));
    // Sent as a click on the header. The column is looked up by name, so the test survives a
    // change in the order of the columns.
    Q_EMIT j->DBGrid1->horizontalHeader()->sectionClicked(j->ADOQryConsulta->indiceColuna(QStringLiteral("Cidade")));
    EXPECT_TRUE(j->Clickou);
    // The title changes the order but keeps the search: supplier 32 does not come back.
    EXPECT_EQ(codigos(*j), (QList<int>{31, 33, 30}));
    // the memo cannot order, and the search's own order returns
    j->DBGrid1TitleClick(QStringLiteral("dsMemo"));
    EXPECT_FALSE(j->Clickou);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Não e possivel ordenar por Campos do Tipo BLOB E MEMO ,favor "
                                                      "selecionar outra coluna com tipo diferente !"));
    // The text differs from the earlier "at", so the edit reports a change and the search runs
    // again, in name order.
    j->EdtConsulta->setText(QStringLiteral("AT"));
    EXPECT_EQ(codigos(*j), (QList<int>{30, 31, 33}));
    // the grid's columns
    QStringList visiveis;
    // Only the columns left visible are collected, in order; a field newly added to the query and
    // not hidden would break this list.
    for (int c = 0; c < j->ADOQryConsulta->columnCount(); ++c)
        if (!j->DBGrid1->isColumnHidden(c)) visiveis << j->ADOQryConsulta->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(visiveis, (QStringList{QStringLiteral("Código"), QStringLiteral("Fornecedor"), QStringLiteral("Email"),
                                     QStringLiteral("Endereço"), QStringLiteral("Complemento"), QStringLiteral("Bairro"),
                                     QStringLiteral("Cidade"), QStringLiteral("CEP"), QStringLiteral("Estado")}));
}

TEST_F(BdFrmCdFornecedorLista, BuscasEGrupos)
{
    loja();
    // Both phones belong to 31, so the phone search lists that supplier twice, once per number.
    telefone(1, 31, "79 3211-5555");
    telefone(2, 31, "79 3211-5556");
    RespostasMensagem respostas;
    auto j = abre();
    // The three numbers are group indexes, with 0 for no filter: pessoa 1 natural and 2 legal,
    // situacao 1 active and 2 inactive, tipo 1 suppliers and 2 makers.
    const struct {
        const char* caso;
        int item;
        QString texto;
        int pessoa, situacao, tipo;
        // Order matters here: the code search sorts by code (30, 31, 32, 33) where the name search
        // gives 30, 31, 33, 32. The text "3" finds all four because the code is compared as text,
        // yet "32" finds just one.
        QList<int> esperado;
    } casos[] = {
        {"todos por nome", ListaFornecedores::Todos, QStringLiteral("x"), 0, 0, 0, {30, 31, 33, 32}},
        {"código como texto", ListaFornecedores::Codigo, QStringLiteral("3"), 0, 0, 0, {30, 31, 32, 33}},
        {"código exato", ListaFornecedores::Codigo, QStringLiteral("32"), 0, 0, 0, {32}},
        {"endereço", ListaFornecedores::Endereco, QStringLiteral("rua das"), 0, 0, 0, {30, 31, 33, 32}},
        {"telefone, uma linha por número", ListaFornecedores::Telefone, QStringLiteral("79 3211-55"), 0, 0, 0,
         {31, 31}},
        {"físicos", ListaFornecedores::Nome, QStringLiteral("%"), 1, 0, 0, {33}},
        {"jurídicos ativos", ListaFornecedores::Nome, QStringLiteral("%"), 2, 1, 0, {30, 31}},
        {"inativos", ListaFornecedores::Nome, QStringLiteral("%"), 0, 2, 0, {32}},
        {"só os fabricantes", ListaFornecedores::Nome, QStringLiteral("%"), 0, 0, 2, {33}},
        {"só os fornecedores", ListaFornecedores::Nome, QStringLiteral("%"), 0, 0, 1, {30, 31, 32}},
        {"CPF", ListaFornecedores::Cpf, cpf(1).left(5), 0, 0, 0, {33}},
        {"texto de 40 sem curinga", ListaFornecedores::Nome, QStringLiteral("ATACADO NORTE").leftJustified(45, u'X'), 0,
         0, 0, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Filters are set from the case every time, zeros included, so nothing is left over from
        // the case before.
        j->RgPessoa->setItemIndex(c.pessoa);
        j->RGAtvInatv->setItemIndex(c.situacao);
        j->RgTipo->setItemIndex(c.tipo);
        busca(*j, c.item, c.texto);
        // Refreshed explicitly: several cases in a row search "%", and an edit given the text it
        // already has reports no change.
        j->AtualizaQryConsulta();
        EXPECT_EQ(codigos(*j), c.esperado);
    }
}

// A search by CNPJ and the person group exclude each other: choosing the search puts the group
// back on all persons, and clicking the group while the search is active is undone as well.
TEST_F(BdFrmCdFornecedorLista, CnpjVoltaPessoaParaTodosESoListaJuridicos)
{
    loja();
    RespostasMensagem respostas;
    auto j = abre();
    // Starts from natural persons, so that the reset below is a visible change and not the
    // default.
    grupo(j->RgPessoa, ListaFornecedores::Fisicos);
    EXPECT_EQ(codigos(*j), (QList<int>{33}));
    busca(*j, ListaFornecedores::Cnpj, QStringLiteral("111111"));
    EXPECT_EQ(j->RgPessoa->itemIndex(), ListaFornecedores::TodasPessoas);
    // the customer 41 has such a CNPJ too, and is no supplier
    EXPECT_EQ(codigos(*j), (QList<int>{30, 31, 32}));
    // The click is put back to all persons and the list stays as it was.
    grupo(j->RgPessoa, ListaFornecedores::Juridicos);
    EXPECT_EQ(j->RgPessoa->itemIndex(), ListaFornecedores::TodasPessoas);
    EXPECT_EQ(codigos(*j), (QList<int>{30, 31, 32}));
}

TEST_F(BdFrmCdFornecedorLista, InativoEmVermelho)
{
    loja();
    RespostasMensagem respostas;
    auto j = abre();
    // Asks the grid's delegate for the style of a row instead of painting it. The row is found
    // again at each call, because filtering moves the rows.
    const auto cor = [&](int codigo) {
        QStyleOptionViewItem o;
        const QModelIndex i = j->ADOQryConsulta->index(int(codigos(*j).indexOf(codigo)), 1);
        o.initFrom(j->DBGrid1);
        // The cast relies on the grid using DestaqueLinhaAtual as its delegate; another delegate
        // would need a change here too.
        static_cast<DestaqueLinhaAtual*>(j->DBGrid1->itemDelegate())->initStyleOption(&o, i);
        return o.palette.color(QPalette::Text);
    };
    EXPECT_EQ(cor(32), QColor(Qt::red));
    EXPECT_NE(cor(30), QColor(Qt::red));
    grupo(j->RGAtvInatv, ListaFornecedores::Ativos);
    EXPECT_FALSE(codigos(*j).contains(32));
    grupo(j->RGAtvInatv, ListaFornecedores::Inativos);
    EXPECT_EQ(codigos(*j), QList<int>{32});
    // The colour must follow the record and not the position: 32 is now the first row and still
    // red.
    EXPECT_EQ(cor(32), QColor(Qt::red));
}

TEST_F(BdFrmCdFornecedorLista, DadosDaLinhaECidadeEmOutraCaixa)
{
    // The city is stored in capitals while the city list spells it Aracaju, so loading has to
    // match without regard to case.
    fornecedor({.codigo = 30, .nome = "ATACADO NORTE", .documento = cnpj(9), .cidade = "ARACAJU"});
    telefone(1, 30, "79 3211-1111", "12", "FIXO");
    telefone(2, 30, "79 9999-2222", "", "CELULAR");
    RespostasMensagem respostas;
    auto j = abre();
    // Changing to the data tab is what loads the list's current row into the fields.
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
    EXPECT_EQ(j->EdtCodigo->text(), QStringLiteral("30"));
    EXPECT_EQ(j->CbxCidade->currentText(), QStringLiteral("Aracaju"));
    // An index of 0 or more means that a list item is really selected; the right text alone could
    // be mere typing.
    EXPECT_GE(j->CbxCidade->currentIndex(), 0);
    EXPECT_EQ(j->EdtCdMunicipio->text(), QStringLiteral("2800308"));
    // The loaded state is kept aside in ufOld.
    EXPECT_EQ(j->ufOld, QStringLiteral("SE"));
    EXPECT_EQ(SoNumeros(j->MskCgc->text()), cnpj(9));
    EXPECT_EQ(j->MskInscricao->text(), QStringLiteral("271234567"));
    EXPECT_EQ(j->edtComissao->text(), QStringLiteral("2,50"));
    EXPECT_EQ(j->edtDescontoPJuridica->text(), QStringLiteral("7,50"));
    EXPECT_EQ(j->RgFrete->itemIndex(), 1);
    EXPECT_EQ(j->EdtIR->text(), QStringLiteral("10"));
    EXPECT_EQ(j->LblCadastro->text(), QStringLiteral("Cadastrado por: 1 ADM Data: 03/01/2020"));
    // Nothing is being edited yet, so the box shows but cannot be changed.
    EXPECT_FALSE(j->ckbIndIEDest->isEnabled());
    EXPECT_TRUE(j->MskCpf->isHidden());
    EXPECT_FALSE(j->EdtRazao->isHidden());
    EXPECT_EQ(j->CbxTelefone->count(), 2);
    // The extension and type shown belong to the first phone until another one is chosen.
    EXPECT_EQ(j->EdtRamal->text(), QStringLiteral("12"));
    EXPECT_EQ(j->EdtTipoTel->text(), QStringLiteral("FIXO"));
    j->CbxTelefone->setCurrentIndex(1);
    // Sent by hand, because setCurrentIndex alone does not count as the user's choice.
    Q_EMIT j->CbxTelefone->activated(1);
    EXPECT_EQ(j->EdtTipoTel->text(), QStringLiteral("CELULAR"));
    // the state registration's place and turn follow the kind
    EXPECT_EQ(j->ordemTabulacao().indexOf(j->MskInscricao), 27);
    // A click on the natural person moves the field from turn 27 to turn 23 in the tab order, and
    // swaps which of the two kinds' fields are shown.
    grupo(j->RgPessoaD, 0);
    EXPECT_EQ(j->ordemTabulacao().indexOf(j->MskInscricao), 23);
    EXPECT_FALSE(j->MskCpf->isHidden());
    EXPECT_TRUE(j->ckbIndIEDest->isHidden());
}

TEST_F(BdFrmCdFornecedorLista, CepSoEditandoEConectado)
{
    // The reply is form-encoded in Latin-1: %e3 is "ã" and + is a space, so the city reads "são
    // paulo".
    QByteArray resposta = "resultado=1&resultado_txt=sucesso&uf=SP&cidade=s%e3o+paulo&bairro=vila+mariana"
                          "&tipo_logradouro=rua&logradouro=domingos+de+morais";
    // The reply is captured by reference, so assigning a new text to it later changes what the
    // server answers.
    ServidorHttpTeste servidor([&](const PedidoHttpTeste&) { return RespostaHttpTeste{200, resposta, {}}; });
    gConfiguracaoRede.urlServicoCep = servidor.url();
    fornecedor({.codigo = 30, .nome = "ATACADO NORTE", .documento = cnpj(9)});
    RespostasMensagem respostas;
    auto j = abre();
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
    // First try, with the record only being viewed: no request may leave.
    j->SpdBtnCEPClick();
    clica(j->BtnMdAlterar);
    // Second try, editing but offline: still no request, which the empty list below confirms for
    // both.
    gInternetConectada = false;
    j->SpdBtnCEPClick();
    EXPECT_TRUE(servidor.pedidos.isEmpty());
    gInternetConectada = true;
    j->EdtCep->setText(QStringLiteral("04010100"));
    j->SpdBtnCEPClick();
    ASSERT_EQ(servidor.pedidos.size(), 1);
    EXPECT_EQ(j->CbxEstado->currentText(), QStringLiteral("SP"));
    // The lower-case city from the service is matched to the list's own spelling, and that match
    // brings the municipality code.
    EXPECT_EQ(j->CbxCidade->currentText(), QStringLiteral("São Paulo"));
    EXPECT_EQ(j->EdtCdMunicipio->text(), QStringLiteral("3550308"));
    EXPECT_EQ(j->EdtBairro->text(), QStringLiteral("VILA MARIANA"));
    // The street type and name are joined with a space and put in capitals.
    EXPECT_EQ(j->EdtEndereco->text(), QStringLiteral("RUA DOMINGOS DE MORAIS"));
    EXPECT_TRUE(respostas.exibidas.isEmpty());
    // The service reports success here too, but with no street or district; the window must still
    // say that the postal code was not found.
    resposta = "resultado=1&resultado_txt=sucesso&uf=SP&cidade=campinas&bairro=&tipo_logradouro=&logradouro=";
    j->SpdBtnCEPClick();
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("CEP não encontrado."));
}

TEST_F(BdFrmCdFornecedorLista, AbasDeAvaliacaoEDescontosSoQuandoConfigurados)
{
    for (bool ligado : {false, true}) {
        // Two separate settings are switched together: gCampo_8 decides the rating tabs, the limit
        // flag the discount fields.
        gCampo_8 = ligado ? QStringLiteral("H") : QStringLiteral("P");
        gLimitarDescontoFornecedor = ligado;
        RespostasMensagem respostas;
    auto j = abre();
        EXPECT_EQ(j->PgCtrolMdCadastro->isTabVisible(j->PgCtrolMdCadastro->indexOf(j->TBSheetAvaliacao)), ligado);
        EXPECT_EQ(j->PgCtrolMdCadastro->isTabVisible(j->PgCtrolMdCadastro->indexOf(j->TBSheetPrestadores)), ligado);
        EXPECT_FALSE(j->PgCtrolMdCadastro->isTabVisible(j->PgCtrolMdCadastro->indexOf(j->TBSheetMdCdRelatorio)));
        // isVisible is false for a widget on a tab that is not current, so the data tab has to be
        // opened before the discount fields are tested.
        j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
        EXPECT_EQ(j->edtDescontoPFisica->isVisible(), ligado);
        EXPECT_EQ(j->edtDescontoPJuridica->isVisible(), ligado);
    }
}

// Each row gives the scores, their sum and the class it falls in. Supplier totals of 75, 50, 49,50
// and 29 land in four different classes, so 50 still belongs to the second one and half a point
// less does not.
TEST_F(BdFrmCdFornecedorLista, TotaisEClassificacoes)
{
    gCampo_8 = QStringLiteral("H");
    RespostasMensagem respostas;
    auto j = abre();
    const struct {
        QStringList notas;
        QString total;
        // A pointer to member lets the table name the radio button before it is applied to the
        // window.
        QRadioButton* TFrmCdFornecedor::*classe;
    } fornecedor[] = {
        {{"5", "10", "15", "20", "25"}, QStringLiteral("75,00"), &TFrmCdFornecedor::rbPlena},
        {{"5", "10", "15", "20", "0"}, QStringLiteral("50,00"), &TFrmCdFornecedor::rbRestricao},
        {{"5", "10", "15", "19,5", "0"}, QStringLiteral("49,50"), &TFrmCdFornecedor::rbSuspensa},
        {{"5", "4", "5", "5", "10"}, QStringLiteral("29,00"), &TFrmCdFornecedor::rbReprovado},
        {{"", "", "", "", ""}, QStringLiteral("0,00"), &TFrmCdFornecedor::rbReprovado},
    };
    for (const auto& c : fornecedor) {
        SCOPED_TRACE(c.total.toStdString());
        // The order of these fields must match the order of the scores in the table.
        QLineEdit* notas[] = {j->edtAtendimento, j->edtcomprometimento, j->edtpontualidade, j->edtnaoconformidade,
                              j->edtqualidade};
        for (int i = 0; i < 5; ++i) notas[i]->setText(c.notas[i]);
        j->CalculaAvaliacaoFornecedor();
        EXPECT_EQ(j->edtTotal->text(), c.total);
        EXPECT_TRUE(((*j).*c.classe)->isChecked());
    }
    // The last case left the fields blank: a blank counts as zero and is rewritten as 0,00.
    EXPECT_EQ(j->edtAtendimento->text(), QStringLiteral("0,00"));
    // The provider has three scores and limits of its own: 15 is still the third class and 14 the
    // last.
    const struct {
        QStringList notas;
        QString total;
        QRadioButton* TFrmCdFornecedor::*classe;
    } prestador[] = {
        {{"5", "15", "20"}, QStringLiteral("40,00"), &TFrmCdFornecedor::rbPlenaP},
        {{"5", "15", "5"}, QStringLiteral("25,00"), &TFrmCdFornecedor::rbRestricaoP},
        {{"5", "10", "0"}, QStringLiteral("15,00"), &TFrmCdFornecedor::rbSuspensaP},
        {{"5", "5", "4"}, QStringLiteral("14,00"), &TFrmCdFornecedor::rbReprovadoP},
    };
    for (const auto& c : prestador) {
        SCOPED_TRACE(c.total.toStdString());
        QLineEdit* notas[] = {j->Edit3, j->Edit4, j->Edit5};
        for (int i = 0; i < 3; ++i) notas[i]->setText(c.notas[i]);
        j->CalculaAvaliacaoPrestador();
        EXPECT_EQ(j->edtTotalPrestador->text(), c.total);
        EXPECT_TRUE(((*j).*c.classe)->isChecked());
    }
}

TEST_F(BdFrmCdFornecedorLista, NotaForaDaFaixaAvisaEFicaNoCampo)
{
    gCampo_8 = QStringLiteral("H");
    fornecedor({.codigo = 30, .nome = "ATACADO NORTE", .documento = cnpj(9)});
    RespostasMensagem respostas;
    auto j = abre();
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetAvaliacao);
    EXPECT_EQ(j->LblAvaliacaoFornecedor->text(), QStringLiteral("Fornecedor: ATACADO NORTE"));
    // Before the edit button is pressed the tab is for reading: scores locked, save and delete
    // off.
    EXPECT_FALSE(j->edtqualidade->isEnabled());
    EXPECT_FALSE(j->BtnMdSalvar->isEnabled());
    EXPECT_TRUE(j->BtnMdAlterar->isEnabled());
    EXPECT_FALSE(j->BtnMdExcluir->isEnabled());
    clica(j->BtnMdAlterar);
    ASSERT_TRUE(j->edtqualidade->isEnabled());
    j->edtqualidade->setFocus();
    // The scores used elsewhere go up to 25 for this criterion; moving the focus away is what runs
    // the check.
    j->edtqualidade->setText(QStringLiteral("30"));
    j->edtAtendimento->setFocus();
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Ultrapassou a faixa de pontuação. Tente novamente!"));
    // the focus comes back once the exit to the other field has settled
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == j->edtqualidade; }, 30000));
    EXPECT_EQ(j->edtqualidade->text(), QStringLiteral("30"));
    // The score out of range stays in the field and is counted in the total, so the warning
    // corrects nothing by itself.
    EXPECT_EQ(j->edtTotal->text(), QStringLiteral("30,00"));
    // another criterion's message has no "!"; a negative score becomes 0
    j->edtAtendimento->setText(QStringLiteral("6"));
    // saiNota returns false to hold the user in the field. This criterion takes 5 and refuses 6,
    // so the limits differ by criterion.
    EXPECT_FALSE(j->saiNota(j->edtAtendimento));
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Ultrapassou a faixa de pontuação. Tente novamente"));
    j->edtAtendimento->setText(QStringLiteral("-3"));
    // A negative score is no reason to hold the user: it is replaced by 0 and the exit is allowed.
    EXPECT_TRUE(j->saiNota(j->edtAtendimento));
    EXPECT_EQ(j->edtAtendimento->text(), QStringLiteral("0"));
    j->Edit5->setText(QStringLiteral("26"));
    EXPECT_FALSE(j->saiNota(j->Edit5));
    // The provider's total is updated even though the exit was refused.
    EXPECT_EQ(j->edtTotalPrestador->text(), QStringLiteral("26,00"));
}

// Uses two suppliers and works on the second, so that a save aimed at the wrong row, or at all
// rows, would show.
TEST_F(BdFrmCdFornecedorLista, GravaSoAsNotasDoFornecedorDaLinhaAtual)
{
    gCampo_8 = QStringLiteral("H");
    fornecedor({.codigo = 30, .nome = "ATACADO NORTE", .documento = cnpj(9)});
    fornecedor({.codigo = 31, .nome = "BEBIDAS OESTE", .documento = cnpj(7)});
    RespostasMensagem respostas;
    auto j = abre();
    vaiPara(*j, 31);
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetAvaliacao);
    clica(j->BtnMdAlterar);
    const char* notas[] = {"5", "10", "15", "20", "25"};
    QLineEdit* campos[] = {j->edtAtendimento, j->edtcomprometimento, j->edtpontualidade, j->edtnaoconformidade,
                           j->edtqualidade};
    for (int i = 0; i < 5; ++i) campos[i]->setText(QString::fromLatin1(notas[i]));
    j->Edit3->setText(QStringLiteral("5"));
    j->Edit4->setText(QStringLiteral("15"));
    j->Edit5->setText(QStringLiteral("20"));
    // Setting text from code never leaves a field, so the totals and classes are worked out by
    // explicit calls before saving.
    j->CalculaAvaliacaoFornecedor();
    j->CalculaAvaliacaoPrestador();
    clica(j->BtnMdSalvar);
    ASSERT_EQ(respostas.ultimoTexto(), QStringLiteral("Alteração ok!"));
    EXPECT_FALSE(j->BtnMdSalvar->isEnabled());
    EXPECT_TRUE(j->BtnMdAlterar->isEnabled());
    Consulta p(db());
    p.sql(QStringLiteral("SELECT * FROM Pessoa WHERE cdPessoa = 31")).exec();
    ASSERT_TRUE(p.next());
    // Some fields and columns differ in name: edtcomprometimento goes to nrCompetitividade and
    // edtnaoconformidade to nrConformidade, while Edit3, Edit4 and Edit5 go to nrAtend, nrPont and
    // nrQual.
    EXPECT_EQ(p.inteiro(QStringLiteral("nrAtendimento")), 5);
    EXPECT_EQ(p.inteiro(QStringLiteral("nrCompetitividade")), 10);
    EXPECT_EQ(p.inteiro(QStringLiteral("nrPontualidade")), 15);
    EXPECT_EQ(p.inteiro(QStringLiteral("nrConformidade")), 20);
    EXPECT_EQ(p.inteiro(QStringLiteral("nrQualidade")), 25);
    EXPECT_EQ(p.inteiro(QStringLiteral("nrAtend")), 5);
    EXPECT_EQ(p.inteiro(QStringLiteral("nrPont")), 15);
    EXPECT_EQ(p.inteiro(QStringLiteral("nrQual")), 20);
    EXPECT_EQ(p.texto(QStringLiteral("dsAtendimento")), QStringLiteral("s"));
    // 5 + 10 + 15 + 20 + 25 makes 75, the first class.
    EXPECT_EQ(p.texto(QStringLiteral("dsClassificacao")), QStringLiteral("1"));
    // The name and Ser are unchanged: this save touches the scores and leaves the registration
    // data alone.
    EXPECT_EQ(p.texto(QStringLiteral("nmPessoa")), QStringLiteral("BEBIDAS OESTE"));
    EXPECT_EQ(p.texto(QStringLiteral("Ser")), QStringLiteral("F"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Pessoa WHERE cdPessoa <> 31 AND (nrAtendimento IS NOT NULL OR "
                    "dsClassificacao IS NOT NULL)"),
              0);

    // in the new state: the scores and the classification's own column
    clica(j->BtnMdNovo);
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetAvaliacao);
    ASSERT_TRUE(j->Status == TipoStatus{Tstatus::Novo});
    // Only this score changes; the other four keep what was typed before.
    j->edtAtendimento->setText(QStringLiteral("3"));
    j->CalculaAvaliacaoFornecedor();
    // The handler is called directly, so the result does not depend on the button being enabled on
    // this tab.
    j->BtnMdSalvarClick();
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Dados Salvos!"));
    // Even in the new state the scores go to the list's current supplier, 31, not to a new person.
    EXPECT_EQ(escalar("SELECT nrAtendimento FROM Pessoa WHERE cdPessoa = 31").toInt(), 3);
    // 3 + 10 + 15 + 20 + 25
    EXPECT_EQ(escalar("SELECT nrClassificacao FROM Pessoa WHERE cdPessoa = 31").toString(), QStringLiteral("2"));
}

// A decimal score shows and counts, and the save refuses it on both engines.
TEST_F(BdFrmCdFornecedorLista, NotaDecimalNaoSeGrava)
{
    gCampo_8 = QStringLiteral("H");
    fornecedor({.codigo = 30, .nome = "ATACADO NORTE", .documento = cnpj(9)});
    RespostasMensagem respostas;
    auto j = abre();
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetAvaliacao);
    clica(j->BtnMdAlterar);
    // The edit takes the decimal comma: 2,5 + 10 shows as 12,50.
    j->edtAtendimento->setText(QStringLiteral("2,5"));
    j->edtcomprometimento->setText(QStringLiteral("10"));
    j->CalculaAvaliacaoFornecedor();
    EXPECT_EQ(j->edtTotal->text(), QStringLiteral("12,50"));
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Não foi possivel Alterar os dados!"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Erro"));
    // The valid 10 must not be stored either: one bad score stops the whole save.
    EXPECT_TRUE(escalar("SELECT nrCompetitividade FROM Pessoa WHERE cdPessoa = 30").isNull());
    // Still editing, so the score can be corrected and saved again.
    EXPECT_TRUE(j->BtnMdSalvar->isEnabled());
    // Two zero decimals are no obstacle: 2,00 is a whole number and is stored as 2.
    j->edtAtendimento->setText(QStringLiteral("2,00"));
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Alteração ok!"));
    EXPECT_EQ(escalar("SELECT nrAtendimento FROM Pessoa WHERE cdPessoa = 30").toInt(), 2);
}

TEST_F(BdFrmCdFornecedorLista, RelatorioDosFiltrosComTelefonesJuntos)
{
    loja();
    fornecedor({.codigo = 34, .nome = "ZETA EMBALAGENS", .documento = cnpj(5), .cidade = "Aracaju"});
    telefone(1, 31, "2222-2222");
    telefone(2, 31, "1111-1111");
    // Inserted first but now with the highest code of the two, so the report must put 1111-1111
    // before it and cannot rely on insertion order.
    sql("UPDATE Telefone SET CdTelefone = 3 WHERE nmTelefone = '2222-2222'");
    // This phone's owner, 33, is a natural person, outside the report's legal filter.
    telefone(4, 33, "3333-3333");
    RespostasMensagem respostas;
    auto j = abre();
    j->RgPessoa->setItemIndex(ListaFornecedores::Juridicos);
    j->RGAtvInatv->setItemIndex(ListaFornecedores::Ativos);
    // the search does not narrow the report
    busca(*j, ListaFornecedores::Nome, QStringLiteral("ATA"));
    QString texto;
    // Stands in for the user at the preview: it copies the document's text and closes the dialog,
    // which would otherwise wait for input.
    Dialogos::instalaRespondedor([&](QDialog* d) {
        if (auto* p = qobject_cast<PreviaRelatorio*>(d)) texto = TextoRelatorio::de(p->documento());
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(j->BtnMdImprimir->isEnabled());
    clica(j->BtnMdImprimir);
    EXPECT_TRUE(ConfereReferencia(texto, QStringLiteral("relatorio_fornecedores.txt")));
    EXPECT_TRUE(texto.contains(QStringLiteral("1111-1111 * 2222-2222")));

    // without the print right: refused, no report
    concede(QStringLiteral("XXXX "));
    // Emptied first, or the text of the earlier report would hide a preview that should not have
    // opened.
    texto.clear();
    clica(j->BtnMdImprimir);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Acesso Negado!"));
    EXPECT_TRUE(texto.isEmpty());
}

// The menu item's function is registered; its caption and help context.
TEST_F(BdFrmCdFornecedorLista, RegistradaComTituloEAjuda)
{
    // Registration is a separate step; without it the menu would not find the window's class by
    // name.
    RegistraCadastros();
    EXPECT_TRUE(RegistroFilhas::registrada(QStringLiteral("TFrmCdFornecedor")));
    RespostasMensagem respostas;
    auto j = abre();
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Cadastro de Fornecedores e ou Fabricantes"));
    QList<int> contextos;
    // Replaces the opening of the help with a recorder; one click must ask for context 0 and then
    // 19, in that order.
    j->abreAjuda = [&](int c) { contextos << c; };
    j->Help1Click();
    EXPECT_EQ(contextos, (QList<int>{0, 19}));
}

}  // namespace
