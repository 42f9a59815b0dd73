// The users window's permission grid on a real database: its tabs and boxes,
// browse and edit states, the mass buttons, the dependent boxes and the
// round trip of rows other programs wrote.
#include "SenhasBanco.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Saved grids are compared as maps from item number to rights, so an item that should have no row
// must be absent from the map, not present with empty rights.
class BdFrmCdSenhaGrade : public BancoSenhas {};

TEST_F(BdFrmCdSenhaGrade, GradeTemAsAbasEAsCaixasDoCatalogo)
{
    RespostasMensagem r;
    auto j = abre();
    ASSERT_EQ(j->PageControl1->count(), abasPermissoes().size());
    for (int i = 0; i < j->PageControl1->count(); ++i) EXPECT_EQ(j->PageControl1->tabText(i), abasPermissoes()[i]);
    // A box is named CB, a letter for the right and the item number, with no letter for
    // Visualizar: CBN11 is Incluir of item 11.
    for (const char* nome : {"CB11", "CBN11", "CBA11", "CBE11", "CBI11", "CBB11"})
        ASSERT_NE(j->findChild<QCheckBox*>(QString::fromLatin1(nome)), nullptr) << nome;
    EXPECT_EQ(j->caixa(108, Direito::Visualizar)->text(), QStringLiteral("Alíquotas tributárias "));
    // The anchored pattern counts boxes named this way and no others. Six per item means that
    // rights an item does not offer still have a box, which is disabled rather than left out.
    EXPECT_EQ(j->findChildren<QCheckBox*>(QRegularExpression(QStringLiteral("^CB[NAEIB]?\\d+$"))).size(),
              catalogoPermissoes().size() * 6);

    const int delivery = j->PageControl1->indexOf(j->TBsDelivery);
    EXPECT_EQ(j->PageControl1->tabText(delivery), QStringLiteral("Vesk Vizeruvo"));
    EXPECT_FALSE(j->PageControl1->isTabVisible(delivery));
    // The setting takes effect when a window is created, so a second one is opened to see the tab.
    gUsaVeskDelivery = true;
    auto comDelivery = abre();
    EXPECT_TRUE(comDelivery->PageControl1->isTabVisible(delivery));

    mostra(*j, QStringLiteral("ADM"));
    const auto nuncaVisivel = [&](int tag, Direito d) {
        QCheckBox* c = j->caixa(tag, d);
        // Qt reports widgets on a tab that is not current as not visible. Without bringing up the
        // item's own tab first, the check would pass for any box.
        j->PageControl1->setCurrentWidget(j->PageControl1->widget(abasPermissoes().indexOf(itemPermissao(tag)->aba)));
        EXPECT_FALSE(c->isVisible()) << c->objectName().toStdString();
    };
    for (Direito d : {Direito::Visualizar, Direito::Incluir, Direito::Alterar, Direito::Excluir, Direito::Imprimir})
        nuncaVisivel(20, d);
    for (int t : {623, 624, 625, 626}) nuncaVisivel(t, Direito::Visualizar);
    for (Direito d : {Direito::Incluir, Direito::Alterar, Direito::Excluir, Direito::Imprimir}) nuncaVisivel(111, d);
    // The counterpart of the checks above: an ordinary box on the current tab is visible, so the
    // earlier results are not due to the whole window being hidden.
    j->PageControl1->setCurrentIndex(0);
    EXPECT_TRUE(j->caixa(11, Direito::Visualizar)->isVisible());

    // browsing: nothing can change
    for (QCheckBox* c : j->findChildren<QCheckBox*>()) EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    for (QWidget* w : std::initializer_list<QWidget*>{j->CbxFun, j->CbxCodigo, j->BtnTotal, j->BtnNenhum})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    clica(j->caixa(11, Direito::Visualizar));
    EXPECT_FALSE(j->caixa(11, Direito::Visualizar)->isChecked());

    clica(j->BtnMdAlterar);
    EXPECT_TRUE(j->BtnTotal->isEnabled());
    EXPECT_TRUE(j->BtnNenhum->isEnabled());
    // In the edit state Visualizar is open for every item, the other rights just where the
    // catalogue offers them.
    for (const ItemPermissao& item : catalogoPermissoes())
        for (const InfoDireito& d : direitosPermissao())
            EXPECT_EQ(j->caixa(item.nrTag, d.direito)->isEnabled(),
                      d.direito == Direito::Visualizar || item.oferece.testFlag(d.direito))
                << item.nrTag << " " << d.coluna.toStdString();
    // Two fixed points beside the loop, which takes its expectation from the catalogue itself: 11
    // has no Baixa, and Incluir of 20 is enabled even though its box is never visible.
    EXPECT_FALSE(j->caixa(11, Direito::Baixa)->isEnabled());
    EXPECT_TRUE(j->caixa(20, Direito::Incluir)->isEnabled());
}

TEST_F(BdFrmCdSenhaGrade, AcessoTotalNumNovoUsuarioGravaOCatalogoMenosAsExcecoes)
{
    RespostasMensagem r;
    auto j = abre();
    novo(*j, QStringLiteral("TOTAL"), QStringLiteral("12,34"), QStringLiteral("ANA CAIXA"));
    clica(j->BtnTotal);
    // The reply must be queued before Save, because the question about another similar user
    // appears during that click. No ends the series after this one.
    r.respostas.enqueue(QMessageBox::No);
    clica(j->BtnMdSalvar);
    ASSERT_EQ(r.ultimoTexto(), QStringLiteral("Inclusão ok!\rDeseja cadastrar outro usuário semelhante a este?"));
    EXPECT_EQ(linhas(QStringLiteral("TOTAL"), senhaDe(QStringLiteral("TOTAL"))), esperadoAcessoTotal());
}

TEST_F(BdFrmCdSenhaGrade, NenhumGuardaOsDireitosMantidosDe51MasNaoOsDe52)
{
    const QString s = geraHashSenha(QStringLiteral("11"));
    usuario(QStringLiteral("BETO"), 6, s);
    // Items 51 and 52 start with identical rights, so any difference after the mass buttons comes
    // from the item and not from the data.
    permissao(QStringLiteral("BETO"), s, 51, "NAEIV");
    permissao(QStringLiteral("BETO"), s, 52, "NAEIV");
    RespostasMensagem r;
    auto j = abre();
    mostra(*j, QStringLiteral("BETO"));
    clica(j->BtnMdAlterar);
    clica(j->BtnTotal);
    clica(j->BtnNenhum);
    // These boxes survive BtnNenhum. Four belong to 51, whose Visualizar is cleared; CBI419 was
    // ticked by BtnTotal and is not cleared either.
    const QStringList ficam{QStringLiteral("CBN51"), QStringLiteral("CBA51"), QStringLiteral("CBE51"),
                            QStringLiteral("CBI51"), QStringLiteral("CBI419")};
    for (QCheckBox* c : j->findChildren<QCheckBox*>())
        EXPECT_EQ(c->isChecked(), ficam.contains(c->objectName())) << c->objectName().toStdString();
    j->PageControl1->setCurrentWidget(j->PageControl1->widget(abasPermissoes().indexOf(QStringLiteral("Utilitários"))));
    // Ticking Visualizar again brings 51 back with its kept rights, V + NAEI, while 52 returns
    // with V alone. Item 419 still has Imprimir ticked but no Visualizar, and the saved map shows
    // that such an item gets no row.
    clica(j->caixa(51, Direito::Visualizar));
    clica(j->caixa(52, Direito::Visualizar));
    clica(j->BtnMdSalvar);
    ASSERT_EQ(r.ultimoTexto(), QStringLiteral("Alteração Ok!"));
    EXPECT_EQ(linhas(QStringLiteral("BETO"), s), (QMap<int, Direitos>{{51, letras("VNAEI")}, {52, letras("V")}}));
}

TEST_F(BdFrmCdSenhaGrade, CaixasDependentesNaJanela)
{
    const QString s = geraHashSenha(QStringLiteral("22"));
    usuario(QStringLiteral("CAIO"), 5, s);
    // Item 613 has no row of its own, yet it must appear ticked on loading because 615 depends on
    // it.
    permissao(QStringLiteral("CAIO"), s, 615, "V");
    permissao(QStringLiteral("CAIO"), s, 834, "VNI");
    RespostasMensagem r;
    auto j = abre();
    mostra(*j, QStringLiteral("CAIO"));
    EXPECT_TRUE(j->caixa(613, Direito::Visualizar)->isChecked());
    EXPECT_TRUE(j->caixa(615, Direito::Visualizar)->isChecked());
    clica(j->BtnMdAlterar);

    j->PageControl1->setCurrentWidget(j->PageControl1->widget(abasPermissoes().indexOf(QStringLiteral("Permissões"))));
    // The link works both ways: clearing 613 clears 615, and ticking 615 ticks 613 again. This is
    // how 613 ends up with a saved row it did not have before.
    clica(j->caixa(613, Direito::Visualizar));
    EXPECT_FALSE(j->caixa(615, Direito::Visualizar)->isChecked());
    clica(j->caixa(615, Direito::Visualizar));
    EXPECT_TRUE(j->caixa(613, Direito::Visualizar)->isChecked());

    j->PageControl1->setCurrentWidget(
        j->PageControl1->widget(abasPermissoes().indexOf(QStringLiteral("Movimentações"))));
    // Clearing Visualizar takes the item's other rights with it, and ticking it again does not
    // restore them, so the stored VNI of 834 is saved as V.
    clica(j->caixa(834, Direito::Visualizar));
    EXPECT_FALSE(j->caixa(834, Direito::Incluir)->isChecked());
    EXPECT_FALSE(j->caixa(834, Direito::Imprimir)->isChecked());
    clica(j->caixa(834, Direito::Visualizar));
    EXPECT_FALSE(j->caixa(834, Direito::Incluir)->isChecked());
    EXPECT_FALSE(j->caixa(834, Direito::Imprimir)->isChecked());
    // The dependency does not run upwards: Incluir does not tick Visualizar, and item 11 is
    // therefore missing from the saved map.
    clica(j->caixa(11, Direito::Incluir));
    EXPECT_FALSE(j->caixa(11, Direito::Visualizar)->isChecked());

    clica(j->BtnMdSalvar);
    EXPECT_EQ(linhas(QStringLiteral("CAIO"), s),
              (QMap<int, Direitos>{{613, letras("V")}, {615, letras("V")}, {834, letras("V")}}));
}

TEST_F(BdFrmCdSenhaGrade, LinhasDeOutroProgramaVoltamComoAGradeAsGrava)
{
    const QString s = geraHashSenha(QStringLiteral("33"));
    usuario(QStringLiteral("DORA"), 5, s);
    permissao(QStringLiteral("DORA"), s, 11, "VNI", QStringLiteral("S"));
    permissao(QStringLiteral("DORA"), s, 9999, "VNAEI");
    // Two rows for one item are merged on loading and saved as one: VN and VE give VNE.
    permissao(QStringLiteral("DORA"), s, 12, "VN");
    permissao(QStringLiteral("DORA"), s, 12, "VE");
    // The row lacks V, but the item comes back as VA, so a stored right on its own is enough to
    // have Visualizar saved with it.
    permissao(QStringLiteral("DORA"), s, 13, "A");
    // The next rows show rights the grid changes by itself: 252 loses its N, 616 grows from V to
    // the six rights, 725 gains I, and 848 stays at V.
    permissao(QStringLiteral("DORA"), s, 252, "VN");
    permissao(QStringLiteral("DORA"), s, 616, "V");
    permissao(QStringLiteral("DORA"), s, 725, "V");
    permissao(QStringLiteral("DORA"), s, 848, "V");
    usuario(QStringLiteral("EVA"), 6, s);
    permissao(QStringLiteral("EVA"), s, 14, "V");

    RespostasMensagem r;
    auto j = abre();
    mostra(*j, QStringLiteral("DORA"));
    EXPECT_FALSE(j->caixa(252, Direito::Incluir)->isChecked());
    EXPECT_TRUE(j->caixa(848, Direito::Visualizar)->isChecked());
    clica(j->BtnMdAlterar);
    // Nothing is clicked between Alterar and Save, so every difference from the rows written above
    // comes from loading and saving alone.
    clica(j->BtnMdSalvar);
    ASSERT_EQ(r.ultimoTexto(), QStringLiteral("Alteração Ok!"));
    EXPECT_EQ(linhas(QStringLiteral("DORA"), s), (QMap<int, Direitos>{{11, letras("VNI")},
                                                                      {12, letras("VNE")},
                                                                      {13, letras("VA")},
                                                                      {252, letras("V")},
                                                                      {616, letras("VNAEIB")},
                                                                      {725, letras("VI")},
                                                                      {848, letras("V")}}));
    // linhas() could miss a row kept under another stored password, so item 9999 is counted over
    // the whole table. Saving the grid drops it.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Permissao WHERE nrTag = 9999")), 0);

    // another user with fewer items leaves nothing of the first on any tab
    mostra(*j, QStringLiteral("EVA"));
    for (QCheckBox* c : j->findChildren<QCheckBox*>())
        EXPECT_EQ(c->isChecked(), c->objectName() == u"CB14") << c->objectName().toStdString();
}

TEST_F(BdFrmCdSenhaGrade, ImpressaoDe419SoDepoisDoAcessoTotal)
{
    const QString s = geraHashSenha(QStringLiteral("44"));
    usuario(QStringLiteral("FABI"), 5, s);
    permissao(QStringLiteral("FABI"), s, 11, "V");
    RespostasMensagem r;
    auto j = abre();
    mostra(*j, QStringLiteral("FABI"));
    clica(j->BtnMdAlterar);
    clica(j->BtnTotal);
    clica(j->BtnMdSalvar);
    // value() gives empty rights for an absent item, so a missing row would fail the comparison
    // too.
    EXPECT_EQ(linhas(QStringLiteral("FABI"), s).value(419), letras("VI"));
    // The user is loaded again from the saved rows. Imprimir of 419 is not ticked from the stored
    // I, so a plain save reduces VI to V; the right lasts only until the next alteration without
    // BtnTotal.
    mostra(*j, QStringLiteral("FABI"));
    clica(j->BtnMdAlterar);
    clica(j->BtnMdSalvar);
    EXPECT_EQ(linhas(QStringLiteral("FABI"), s).value(419), letras("V"));
}

}  // namespace
