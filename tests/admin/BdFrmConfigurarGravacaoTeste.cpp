// The configuration window's save on both engines: the checks that stop it
// with nothing written, a save stored whole with its audit row and the
// snapshot refreshed, a failure inside it that undoes everything while what
// was typed stays, the stock of use-and-consumption products, and another
// workstation saving at the same moment.
#include "JanelaConfiguracao.h"
#include "fixtures/EsperaDeTrava.h"
#include "fixtures/OutraEstacao.h"

#include <QRadioButton>
#include <iostream>

namespace {

const QString kEstacaoTravando = QStringLiteral("DISABLED_EstacaoTravandoConfiguracao.Atende");
const QString kPerguntaEstoque = QStringLiteral("Deseja zerar o estoque dos produtos de uso e consumo?");
const QString kEstoqueZerado = QStringLiteral("Cadastro de produtos de consumo atualizado com sucesso.");

class BdFrmConfiguracaoGravacao : public JanelaConfiguracao {
protected:
    void produto(int cd, const char* tipo, double qtd, const char* situacao = "060")
    {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsTIPO_ITEM, nrQtdReal, nrQtdContab, "
                                "dsSituacaoTributaria) VALUES (:cd, 'P', :t, :q, :q, :st)"))
            .bind(QStringLiteral(":cd"), cd)
            .bind(QStringLiteral(":t"), QString::fromLatin1(tipo))
            .bind(QStringLiteral(":q"), qtd)
            .bind(QStringLiteral(":st"), QString::fromLatin1(situacao))
            .exec();
    }
    // "real/contábil/situação" of every product.
    QStringList produtos()
    {
        Consulta q(db());
        q.sql(QStringLiteral("SELECT nrQtdReal, nrQtdContab, dsSituacaoTributaria FROM Produto ORDER BY cdProduto"))
            .exec();
        QStringList r;
        while (q.next())
            r << QStringLiteral("%1/%2/%3")
                     .arg(q.real(QStringLiteral("nrQtdReal")))
                     .arg(q.real(QStringLiteral("nrQtdContab")))
                     .arg(q.texto(QStringLiteral("dsSituacaoTributaria")));
        return r;
    }
    QStringList textos(const RespostasMensagem& r) const
    {
        QStringList t;
        for (const Mensagem::Exibida& m : r.exibidas) t << m.texto;
        return t;
    }
    bool editando() const { return janela->findChild<QPushButton*>(QStringLiteral("BtnMdSalvar"))->isEnabled(); }
};

}  // namespace

// Each check stops the save with its message and the field it names in
// front, nothing written, still editing.
TEST_F(BdFrmConfiguracaoGravacao, ChecagensParamSemGravarNada)
{
    produto(5, "00", 1);
    ASSERT_TRUE(abre());
    altera();
    preencheEmpresa();
    edicao("EdtRazao")->clear();
    escolheNo(TFrmConfigurar::NoSped);
    {
        RespostasMensagem respostas;
        salva();
        ASSERT_EQ(respostas.exibidas.size(), 1);
        EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Você não preencheu os campos obrigatórios!"));
        EXPECT_EQ(painelAFrente(), janela->PnlDadosEmpresa);
        EXPECT_EQ(janela->LblTitulo->text(), QStringLiteral("Dados da Empresa"));
        EXPECT_TRUE(edicao("EdtRazao")->hasFocus());
    }
    digita(edicao("EdtRazao"), QStringLiteral("Bella Alimentos Ltda"));

    // a next number some invoice of series "1" already has
    Consulta(db())
        .sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dsSerie, dsCFOP, AIDF) "
                            "VALUES ('00123', 1, 'X', '1', '5102', '123452024')"))
        .exec();
    escolheNo(TFrmConfigurar::NoNotaManual);
    marcacao("CkbNumeroNota_S1")->setChecked(true);
    digita(edicao("EdtNumNota_S1"), QStringLiteral("00123"));
    escolheNo(TFrmConfigurar::NoEmpresa);
    {
        RespostasMensagem respostas;
        salva();
        ASSERT_EQ(respostas.exibidas.size(), 1);
        EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Número da nota fiscal série 1 já existe!"));
        EXPECT_EQ(painelAFrente(), janela->PnlNotaFiscal);
        EXPECT_TRUE(edicao("EdtNumNota_S1")->hasFocus());
        EXPECT_EQ(edicao("EdtNumNota_S1")->selectedText(), QStringLiteral("00123"));
    }
    marcacao("CkbNumeroNota_S1")->setChecked(false);

    // the service fee without a code, then with one no product has
    marcacao("CbxCobrarServico")->setChecked(true);
    escolheNo(TFrmConfigurar::NoEmpresa);
    for (const auto& [codigo, aviso] :
         {std::pair{"", "Digite o código do serviço!"},
          std::pair{"999", "O código do serviço digitado não existe no cadastro de produtos!"}}) {
        digita(edicao("EdtCodServico"), QString::fromLatin1(codigo));
        escolheNo(TFrmConfigurar::NoEmpresa);
        RespostasMensagem respostas;
        salva();
        ASSERT_EQ(respostas.exibidas.size(), 1) << aviso;
        EXPECT_EQ(respostas.ultimoTexto(), QString::fromUtf8(aviso));
        EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Atenção"));
        EXPECT_EQ(painelAFrente(), janela->PnlVeskDelivery);
        EXPECT_EQ(janela->LblTitulo->text(), QStringLiteral("Vesk Vizeruvo"));
        EXPECT_TRUE(edicao("EdtCodServico")->hasFocus()) << aviso;
    }
    EXPECT_TRUE(editando());
    EXPECT_EQ(conta(QStringLiteral("LogEventos")), 0);
    EXPECT_TRUE(coluna(QStringLiteral("nmEmpresa")).isNull());
    EXPECT_EQ(edicao("EdtEmpresa")->text(), QStringLiteral("Pizzaria Bella"));
}

// A save stores what was typed with one audit row, locks and reloads the
// window, and refreshes the snapshot's values that a save refreshes only.
TEST_F(BdFrmConfiguracaoGravacao, GravaRecarregaEAtualizaOSnapshot)
{
    produto(5, "00", 1);
    ASSERT_TRUE(abre());
    ASSERT_FALSE(gUsaVeskDelivery);
    altera();
    preencheEmpresa();
    digita(edicao("EdtCasasPreco"), QStringLiteral("3"));
    digita(edicao("edtFlagCliente"), QStringLiteral("garven"));
    EXPECT_EQ(edicao("edtFlagCliente")->text(), QStringLiteral("GARVEN"));
    marcacao("CbxUsaDelivery")->setChecked(true);
    marcacao("CbxCobrarServico")->setChecked(true);
    digita(edicao("EdtCodServico"), QStringLiteral("5"));
    digita(edicao("EdtNome_Cont"), QStringLiteral("Contador Silva"));
    digita(edicao("EdtInscricao"), QStringLiteral("271234567"));
    RespostasMensagem respostas;
    salva();
    ASSERT_FALSE(respostas.exibidas.isEmpty());
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Alteração Ok!"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Informação"));
    EXPECT_EQ(respostas.exibidas.size(), 1) << textos(respostas).join(u'|').toStdString();

    EXPECT_EQ(coluna(QStringLiteral("nmEmpresa")).toString(), QStringLiteral("Pizzaria Bella"));
    EXPECT_EQ(coluna(QStringLiteral("dsRazaoSocial")).toString(), QStringLiteral("Bella Alimentos Ltda"));
    EXPECT_EQ(coluna(QStringLiteral("dsUf")).toString(), QStringLiteral("SE"));
    EXPECT_EQ(coluna(QStringLiteral("CasasPreco")).toInt(), 3);
    EXPECT_EQ(coluna(QStringLiteral("campo_19")).toString(), QStringLiteral("GARVEN"));
    EXPECT_EQ(coluna(QStringLiteral("UsaVeskDelivery")).toInt(), 1);
    EXPECT_EQ(coluna(QStringLiteral("CobrarServico")).toInt(), 1);
    EXPECT_EQ(coluna(QStringLiteral("cdServico")).toInt(), 5);
    EXPECT_EQ(coluna(QStringLiteral("dsInscricao")).toString(), QStringLiteral("271234567"));
    EXPECT_EQ(valor(QStringLiteral("SELECT NMPESSOA FROM Contabilista")).toString(), QStringLiteral("Contador Silva"));
    EXPECT_EQ(conta(QStringLiteral("LogEventos")), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT cdOpcao FROM LogEventos")).toString(), QStringLiteral("14"));

    EXPECT_FALSE(editando());
    EXPECT_TRUE(c<QPushButton>("BtnMdAlterar")->isEnabled());
    EXPECT_TRUE(edicao("EdtEmpresa")->isReadOnly());
    EXPECT_EQ(edicao("EdtCasasPreco")->text(), QStringLiteral("3"));
    EXPECT_EQ(gCasasPreco, 3);
    EXPECT_EQ(gFlagEmpresa.texto(), QStringLiteral("GARVEN"));
    EXPECT_EQ(gNmEmpresa.texto(), QStringLiteral("Pizzaria Bella"));
    EXPECT_FALSE(gUsaVeskDelivery);  // a delivery switch waits for the next login
    EXPECT_FALSE(gCobrarServico);
}

// A failure inside the save, after the stock reset and a change of regime
// were both agreed to: nothing of it stays, the message says why, the window
// keeps editing what was typed, and the snapshot is as it was.
TEST_F(BdFrmConfiguracaoGravacao, FalhaNoBancoDesfazTudoEMantemODigitado)
{
    produto(1, "07", 5, "060");
    produto(2, "00", 5, "160");
    sql(QStringLiteral("INSERT INTO ClFiscal (cdCodigo, vlTaxa, nrPIS, nrCOFINS, dsPis, dsCofins) "
                       "VALUES (1, 5, 1, 4, '50 antigo', '50 antigo')"));
    sql(QStringLiteral("INSERT INTO Cliente (cdPessoa, dsIsento) VALUES (1, '1')"));
    sql(QStringLiteral("INSERT INTO reducaoz_R1 (dsCnpjUsuario, dsIeUsuario) VALUES ('1', '2')"));
    sql(QStringLiteral("UPDATE Sequencial SET nrNotaGrande = 10"));
    sql(QStringLiteral("UPDATE Configuracao SET tpEmpresa = 'N', Campo_15 = '1'"));
    CarregaConfiguracaoSnapshot(db());
    recusaEscrita(QStringLiteral("falha_reducao"), QStringLiteral("BEFORE"), QStringLiteral("UPDATE"),
                  QStringLiteral("reducaoz_R1"), QString(), QStringLiteral("falha forçada"));
    const QStringList produtosAntes = produtos();
    const QVariant linhaAntes = valor(QStringLiteral("SELECT dsPis FROM ClFiscal"));

    ASSERT_TRUE(abre());
    altera();
    preencheEmpresa();
    marcacao("chkbxConsumo")->setChecked(false);
    escolheNo(TFrmConfigurar::NoGerais1);
    clicaOpcao(radio("rgTpEmpresa"), 1);
    ASSERT_EQ(radio("rgTpEmpresa")->itemIndex(), 1);
    marcacao("CkbNumeroNota_S1")->setChecked(true);
    digita(edicao("EdtNumNota_S1"), QStringLiteral("77"));
    digita(edicao("EdtNome_Cont"), QStringLiteral("Contador Silva"));

    RespostasMensagem respostas;  // Sim to every question
    salva();
    const QStringList vistas = textos(respostas);
    EXPECT_TRUE(vistas.contains(kPerguntaEstoque));
    ASSERT_FALSE(respostas.exibidas.isEmpty());
    EXPECT_TRUE(respostas.ultimoTexto().startsWith(QStringLiteral("Não foi possivel alterar os dados! ")))
        << respostas.ultimoTexto().toStdString();
    EXPECT_TRUE(respostas.ultimoTexto().contains(QStringLiteral("falha forçada")));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Informação"));
    EXPECT_EQ(respostas.exibidas.last().icone, Mensagem::Icone::Erro);
    EXPECT_FALSE(vistas.contains(QStringLiteral("Alteração Ok!")));
    EXPECT_FALSE(vistas.contains(kEstoqueZerado));

    EXPECT_EQ(produtos(), produtosAntes);
    EXPECT_EQ(valor(QStringLiteral("SELECT dsPis FROM ClFiscal")), linhaAntes);
    EXPECT_EQ(valor(QStringLiteral("SELECT dsIsento FROM Cliente")).toString(), QStringLiteral("1"));
    EXPECT_EQ(valor(QStringLiteral("SELECT nrNotaGrande FROM Sequencial")).toInt(), 10);
    EXPECT_EQ(conta(QStringLiteral("Contabilista")), 0);
    EXPECT_TRUE(coluna(QStringLiteral("nmEmpresa")).isNull());
    EXPECT_EQ(coluna(QStringLiteral("tpEmpresa")).toString(), QStringLiteral("N"));
    EXPECT_TRUE(coluna(QStringLiteral("campo_55")).toString().isEmpty());
    EXPECT_EQ(conta(QStringLiteral("LogEventos")), 0);

    EXPECT_TRUE(editando());
    EXPECT_FALSE(edicao("EdtEmpresa")->isReadOnly());
    EXPECT_EQ(edicao("EdtEmpresa")->text(), QStringLiteral("Pizzaria Bella"));
    EXPECT_EQ(edicao("EdtNome_Cont")->text(), QStringLiteral("Contador Silva"));
    EXPECT_EQ(radio("rgTpEmpresa")->itemIndex(), 1);
    EXPECT_FALSE(marcacao("chkbxConsumo")->isChecked());
    EXPECT_TRUE(gNmEmpresa.isEmpty());
    EXPECT_EQ(gTpEmpresa.texto(), QStringLiteral("N"));
    EXPECT_TRUE(gCampo_55.isEmpty());
}

// The stock of the use-and-consumption products: asked at the first save
// after "Manter o estoque..." is cleared; Sim zeroes them and says so after
// the save, and the next save asks no more; the branch other than "H"
// turns stock editing off.
TEST_F(BdFrmConfiguracaoGravacao, EstoqueDeUsoEConsumoPerguntadoUmaVez)
{
    produto(1, "07", 5);
    produto(2, "00", 5);
    empresaGravada();
    sql(QStringLiteral("UPDATE Configuracao SET campo_10 = 'S'"));
    ASSERT_TRUE(abre());
    EXPECT_TRUE(marcacao("CkbQtdEstoque")->isChecked());
    altera();
    marcacao("chkbxConsumo")->setChecked(false);
    {
        RespostasMensagem respostas;
        salva();
        EXPECT_EQ(textos(respostas), (QStringList{kPerguntaEstoque, kEstoqueZerado, QStringLiteral("Alteração Ok!")}));
    }
    EXPECT_EQ(produtos(), (QStringList{QStringLiteral("0/0/060"), QStringLiteral("5/5/060")}));
    EXPECT_EQ(coluna(QStringLiteral("campo_55")).toString(), QStringLiteral("07"));
    EXPECT_EQ(coluna(QStringLiteral("campo_10")).toString(), QStringLiteral("N"));
    EXPECT_EQ(gCampo_55.texto(), QStringLiteral("07"));

    sql(QStringLiteral("UPDATE Produto SET nrQtdReal = 3"));
    altera();
    {
        RespostasMensagem respostas;
        salva();
        EXPECT_EQ(textos(respostas), QStringList{QStringLiteral("Alteração Ok!")});
    }
    EXPECT_EQ(produtos(), (QStringList{QStringLiteral("3/0/060"), QStringLiteral("3/5/060")}));
}

TEST_F(BdFrmConfiguracaoGravacao, EstoqueDeUsoEConsumoRecusadoNaoMexeNosProdutos)
{
    produto(1, "07", 5);
    empresaGravada();
    ASSERT_TRUE(abre());
    altera();
    marcacao("chkbxConsumo")->setChecked(false);
    RespostasMensagem respostas;
    respostas.respostas.enqueue(QMessageBox::No);
    salva();
    EXPECT_EQ(textos(respostas), (QStringList{kPerguntaEstoque, QStringLiteral("Alteração Ok!")}));
    EXPECT_EQ(produtos(), QStringList{QStringLiteral("5/5/060")});
    EXPECT_EQ(coluna(QStringLiteral("campo_55")).toString(), QStringLiteral("07"));
}

// Answering "keep the old regime" puts the old one back on screen, and the
// save stores it.
TEST_F(BdFrmConfiguracaoGravacao, RegimeMantidoVoltaNaTela)
{
    empresaGravada();
    sql(QStringLiteral("UPDATE Configuracao SET tpEmpresa = 'R', Campo_15 = '1'"));
    CarregaConfiguracaoSnapshot(db());
    ASSERT_TRUE(abre());
    altera();
    escolheNo(TFrmConfigurar::NoGerais1);
    clicaOpcao(radio("rgTpEmpresa"), 1);
    ASSERT_EQ(radio("rgTpEmpresa")->itemIndex(), 1);
    RespostasMensagem respostas;
    respostas.respostas.enqueue(QMessageBox::No);
    salva();
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Alteração Ok!"));
    EXPECT_EQ(coluna(QStringLiteral("tpEmpresa")).toString(), QStringLiteral("R"));
    EXPECT_EQ(radio("rgTpEmpresa")->itemIndex(), 2);
}

// Another workstation saving while this one saves: this one waits for it,
// then both have succeeded and the later writes every column over it.
TEST_F(BdFrmConfiguracaoGravacao, OutraEstacaoGravandoAoMesmoTempo)
{
    OutraEstacao outra(kEstacaoTravando, descricao());
    ASSERT_TRUE(outra.pronta());
    empresaGravada();
    ASSERT_TRUE(abre());
    altera();
    digita(edicao("EdtEmpresa"), QStringLiteral("Desta Estacao"));
    digita(edicao("EdtCasasPreco"), QStringLiteral("4"));

    outra.pede(QStringLiteral("SALVA Outra"));
    const std::optional<QString> travou = outra.resposta();
    ASSERT_TRUE(travou.has_value());
    ASSERT_EQ(*travou, QStringLiteral("OK gravando"));
    RespostasMensagem respostas;
    {
        EsperaDeTrava::Anuncia anuncia(db());
        salva();  // waits on the other's transaction, which commits once it sees that
    }
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Alteração Ok!"));
    const std::optional<QString> terminou = outra.resposta();
    ASSERT_TRUE(terminou.has_value());
    EXPECT_EQ(*terminou, QStringLiteral("OK salvo"));
    EXPECT_EQ(coluna(QStringLiteral("nmEmpresa")).toString(), QStringLiteral("Desta Estacao"));
    EXPECT_EQ(coluna(QStringLiteral("CasasPreco")).toInt(), 4);
    EXPECT_EQ(conta(QStringLiteral("LogEventos")), 2);
}

// The other workstation: "SALVA nome" saves the rows with that trade name
// and says so while its transaction is still open, which it keeps until
// another workstation waits on it.
TEST(DISABLED_EstacaoTravandoConfiguracao, Atende)
{
    OutraEstacao::atende([](const QString& pedido) {
        Transacao t(DModulo->Conexao);
        GravacaoConfiguracao g = gravacaoCarregada();
        g.controles[QStringLiteral("EdtEmpresa")] = pedido.section(u' ', 1);
        TDAOConfiguracao::SalvaConfiguracao(g);
        std::cout << "OK gravando" << std::endl;
        EsperaDeTrava::seguraAteQuemEspere(DModulo->Conexao);
        t.commit();
        return QStringLiteral("salvo");
    });
}
