// The branches offering a product, with products replicated to a cloud
// database: the branch dialog and the active flag, the branch price rows of
// an insert (in the cloud) and of an alteration (in the shop), the
// replication queue, and the MIRTALE list of synchronised branches.
#include "ProdutosCadastroBanco.h"
#include "SelecoesProduto.h"

#include "platform/Erros.h"

#include <QToolButton>
#include <functional>

namespace {

class BdFrmCdProdutoFiliais : public BancoProdutos {
protected:
    void SetUp() override
    {
        BancoProdutos::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        criaBairros();  // the branches are read with their addresses
        // this store's tax number as the configuration has it, with
        // punctuation; persons keep digits
        gDsCGC = QStringLiteral("12.345.678/0001-90");
        sql("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES (40, 'ESTA LOJA', 'I', 'J', 'S'), "
            "(41, 'OUTRA LOJA', 'I', 'J', 'S'), (42, 'TERCEIRA LOJA', 'I', 'J', 'S')");
        sql("INSERT INTO P_Juridica (cdPessoa, CGC) VALUES (40, '12345678000190'), (41, '98765432000110'), "
            "(42, '11222333000144')");
        sql("INSERT INTO TpCliente (cdCodigo, nmTipo) VALUES (1, 'VAREJO'), (2, 'ATACADO')");
    }
    void TearDown() override
    {
        Dialogos::removeRespondedor();
        if (m_modulo) m_modulo->ConexaoWEB.close();
        if (!m_esquemaNuvem.isEmpty()) executa(db(), QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(m_esquemaNuvem));
        BancoProdutos::TearDown();
    }
    static void replicando()
    {
        gSyncProdutoNuvem = true;
        gDsIPMaquinaVirtual = QStringLiteral("10.0.0.9");
    }

    // The cloud database: a SQLite file of its own, or a schema of its own on
    // the PostgreSQL server, with the base tables; `prepara` adds to it.
    void criaNuvem(const std::function<void(QSqlDatabase&)>& prepara = {})
    {
        DescricaoConexao nuvem = descricao();
        if (motor() == Motor::PostgreSQL) {
            m_esquemaNuvem = descricao().esquema + QStringLiteral("_nuvem");
            executa(db(), QStringLiteral("CREATE SCHEMA %1").arg(m_esquemaNuvem));
            nuvem.esquema = m_esquemaNuvem;
        } else {
            nuvem.arquivo = BancoTeste::pasta() + QStringLiteral("/nuvem.db");
        }
        {
            QSqlDatabase c = Conexoes::abrir(nuvem, QStringLiteral("nuvem_teste"));
            {
                Transacao t(c);
                EsquemaBase::cria(c);
                // the cloud holds the shop's rate codes too
                executa(c, QStringLiteral("INSERT INTO Aliquotas (dsCodtributacao, vlValor, dsFlag, nrReducao) "
                                          "VALUES ('T1', 18, 'C', 0)"));
                t.commit();
            }
            if (prepara) prepara(c);
        }
        Conexoes::fechar(QStringLiteral("nuvem_teste"));
        m_modulo->defineWEB(nuvem);
    }
    QVariant escalarNuvem(const QString& texto) { return Consulta(m_modulo->conectaWEB()).sql(texto).execEscalar(); }

    // The product's branch rows as "branch:price:wholesale", by branch.
    static QStringList linhasFiliais(const QSqlDatabase& c, int cdProduto)
    {
        Consulta q(c);
        q.sql(QStringLiteral("SELECT cdFilial, vlPreco, vlAtacado FROM iteFilialProduto WHERE cdProduto = :C "
                             "ORDER BY cdFilial"))
            .bind(QStringLiteral(":C"), cdProduto)
            .exec();
        QStringList l;
        while (q.next())
            l << QStringLiteral("%1:%2:%3").arg(q.valor(0).toInt()).arg(q.valor(1).toDouble()).arg(q.valor(2).toDouble());
        return l;
    }
    static QStringList nomes(const TFrmCdProduto& j)
    {
        QStringList l;
        if (j.FiliaisProduto)
            for (const auto& p : *j.FiliaisProduto) l << p->nome;
        return l;
    }
    static void escolheFiliais(TFrmCdProduto& j, const QStringList& marcadas, bool confirma = true)
    {
        RespondeSelecao s(marcadas, confirma);
        clica(j.spdbtnSyncProdutoFilial);
        EXPECT_EQ(s.vezes, 1);
    }

    QString m_esquemaNuvem;
};

// Choosing branches without this store unticks "Ativo", with it ticks it;
// cancelling keeps list and flag; none ticked leaves no branch and the flag
// as it was. Nothing is stored.
TEST_F(BdFrmCdProdutoFiliais, EscolhaDasFiliaisDecideOAtivo)
{
    replicando();
    produto({3, "GUARANA"});
    RespostasMensagem respostas;
    auto j = abre();
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
    EXPECT_FALSE(j->spdbtnSyncProdutoFilial->isHidden());
    EXPECT_EQ(j->spdbtnSyncProdutoFilial->toolTip(), QStringLiteral("Ativa e desativa o produto nas filiais cadastradas."));
    ASSERT_TRUE(j->FiliaisProduto);
    EXPECT_TRUE(j->FiliaisProduto->empty());
    clica(j->BtnMdAlterar);
    ASSERT_TRUE(j->CkbAtivosD->isChecked());

    escolheFiliais(*j, {QStringLiteral("OUTRA LOJA")});
    EXPECT_FALSE(j->CkbAtivosD->isChecked());
    EXPECT_EQ(nomes(*j), QStringList({QStringLiteral("OUTRA LOJA")}));

    escolheFiliais(*j, {QStringLiteral("ESTA LOJA"), QStringLiteral("OUTRA LOJA")});
    EXPECT_TRUE(j->CkbAtivosD->isChecked());
    EXPECT_EQ(nomes(*j), QStringList({QStringLiteral("ESTA LOJA"), QStringLiteral("OUTRA LOJA")}));

    j->CkbAtivosD->setChecked(false);
    escolheFiliais(*j, {}, false);
    EXPECT_FALSE(j->CkbAtivosD->isChecked());
    EXPECT_EQ(nomes(*j), QStringList({QStringLiteral("ESTA LOJA"), QStringLiteral("OUTRA LOJA")}));

    j->CkbAtivosD->setChecked(true);
    escolheFiliais(*j, {});
    EXPECT_FALSE(j->FiliaisProduto);
    EXPECT_TRUE(j->CkbAtivosD->isChecked());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM iteFilialProduto"), 0);
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();

    // without replication the button is hidden and there is no branch list
    gSyncProdutoNuvem = false;
    sql("INSERT INTO iteFilialProduto (cdFilial, cdProduto, vlPreco, vlAtacado) VALUES (41, 3, 10, 9)");
    auto k = abre();
    k->PgCtrolMdCadastro->setCurrentWidget(k->TBSheetMdCadastroDados);
    EXPECT_TRUE(k->spdbtnSyncProdutoFilial->isHidden());
    EXPECT_FALSE(k->FiliaisProduto);
}

// A new product goes to the cloud with one price row per listed branch (this
// store's only while active), and to the replication queue of the shop's
// database once the cloud committed; its customer types stay in the shop's
// database, where the load reads them.
TEST_F(BdFrmCdProdutoFiliais, NovoProdutoGravaFiliaisNaNuvemEEnfileira)
{
    replicando();
    criaNuvem();
    produto({3, "GUARANA"});
    sql("INSERT INTO Produto_TipoCli (cdProduto, cdTipoCli) VALUES (3, 2)");
    const struct {
        const char* nome;
        bool ativo;
        QStringList linhas;
        QStringList depois;
    } casos[] = {
        {"SUCO ATIVO", true, {"40:8.5:7.5", "41:8.5:7.5"}, {"ESTA LOJA", "OUTRA LOJA"}},
        {"SUCO INATIVO", false, {"41:8.5:7.5"}, {"OUTRA LOJA"}},
    };
    for (const auto& c : casos) {
        RespostasMensagem respostas;
        respostas.respostas.enqueue(QMessageBox::No);  // not similar to the one shown
        auto j = abre();
        j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
        ASSERT_TRUE(j->TiposClienteProduto) << c.nome;
        ASSERT_EQ(j->TiposClienteProduto->size(), 1) << c.nome;  // read in the shop's database
        EXPECT_EQ(j->TiposClienteProduto->at(0).tipo, QStringLiteral("ATACADO"));
        novoPreenchido(*j, QString::fromLatin1(c.nome));
        escolheFiliais(*j, {QStringLiteral("ESTA LOJA"), QStringLiteral("OUTRA LOJA")});
        j->CkbAtivosD->setChecked(c.ativo);
        {
            RespondeSelecao s({QStringLiteral("VAREJO")}, true);
            clica(j->SpdBProdutoTipCli);
        }
        const int filaAntes = conta("SELECT COUNT(*) FROM ProdutoAlteracoes");
        respostas.respostas.enqueue(QMessageBox::Yes);  // a similar one: the window stays in "Novo"
        clica(j->BtnMdSalvar);
        const int codigo = escalarNuvem("SELECT MAX(cdProduto) FROM Produto").toInt();
        ASSERT_EQ(escalarNuvem(QStringLiteral("SELECT nmProduto FROM Produto WHERE cdProduto = %1").arg(codigo)).toString(),
                  QString::fromLatin1(c.nome))
            << respostas.ultimoTexto().toStdString();
        EXPECT_EQ(linhasFiliais(m_modulo->conectaWEB(), codigo), c.linhas) << c.nome;
        EXPECT_EQ(conta("SELECT COUNT(*) FROM iteFilialProduto"), 0) << c.nome;
        EXPECT_EQ(conta("SELECT COUNT(*) FROM ProdutoAlteracoes"), filaAntes + 1) << c.nome;
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ProdutoAlteracoes WHERE cdProduto = %1").arg(codigo)), 1);
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Produto_TipoCli WHERE cdProduto = %1 AND cdTipoCli = 1")
                            .arg(codigo)),
                  1)
            << c.nome;
        EXPECT_EQ(escalarNuvem("SELECT COUNT(*) FROM Produto_TipoCli").toInt(), 0) << c.nome;
        EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Novo}) << c.nome;
        // rebuilt from the rows just written
        QStringList esperadas;
        for (const QString& n : c.depois) esperadas << n;
        EXPECT_EQ(nomes(*j), esperadas) << c.nome;
    }
}

// A cloud commit that fails leaves nothing anywhere: no product in the
// cloud and no queue row in the shop's database.
TEST_F(BdFrmCdProdutoFiliais, FalhaNoCommitDaNuvemNaoDeixaFila)
{
    replicando();
    const bool postgres = motor() == Motor::PostgreSQL;
    criaNuvem([postgres](QSqlDatabase& c) {
        // a deferred key, checked only by the COMMIT, that a new product breaks
        executa(c, QStringLiteral("CREATE TABLE Nada (id INTEGER PRIMARY KEY)"));
        executa(c, QStringLiteral("CREATE TABLE Falha (id INTEGER REFERENCES Nada (id) DEFERRABLE INITIALLY DEFERRED)"));
        if (postgres) {
            executa(c, QStringLiteral("CREATE FUNCTION falha_no_commit() RETURNS trigger LANGUAGE plpgsql AS "
                                      "$$ BEGIN INSERT INTO Falha (id) VALUES (1); RETURN NEW; END $$"));
            executa(c, QStringLiteral("CREATE TRIGGER FalhaNoCommit AFTER INSERT ON Produto FOR EACH ROW "
                                      "EXECUTE FUNCTION falha_no_commit()"));
        } else {
            executa(c, QStringLiteral("CREATE TRIGGER FalhaNoCommit AFTER INSERT ON Produto "
                                      "BEGIN INSERT INTO Falha (id) VALUES (1); END"));
        }
    });
    produto({3, "GUARANA"});
    RespostasMensagem respostas;
    respostas.respostas.enqueue(QMessageBox::No);  // not similar
    auto j = abre();
    novoPreenchido(*j, QStringLiteral("SUCO"));
    escolheFiliais(*j, {QStringLiteral("ESTA LOJA"), QStringLiteral("OUTRA LOJA")});
    clica(j->BtnMdSalvar);
    EXPECT_TRUE(respostas.ultimoTexto().startsWith(QStringLiteral("Inclusão cancelada\r")))
        << respostas.ultimoTexto().toStdString();
    EXPECT_EQ(escalarNuvem("SELECT COUNT(*) FROM Produto").toInt(), 0);
    EXPECT_EQ(escalarNuvem("SELECT COUNT(*) FROM iteFilialProduto").toInt(), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ProdutoAlteracoes"), 0);
    EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Novo});
    EXPECT_EQ(j->EdtDescricao->text(), QStringLiteral("SUCO"));
}

// An alteration replaces the branch persons' rows: an inactive product keeps
// the other listed branches at the new prices and loses this store's; an
// active one not listing this store gets this store's row back. A row of
// no branch person is left alone. The product is queued in the same
// transaction.
TEST_F(BdFrmCdProdutoFiliais, AlteracaoRegravaAsFiliaisComOsPrecosNovos)
{
    replicando();
    produto({3, "GUARANA"});
    sql("INSERT INTO iteFilialProduto (cdFilial, cdProduto, vlPreco, vlAtacado) VALUES (40, 3, 10, 9), (41, 3, 10, 9), "
        "(42, 3, 10, 9), (99, 3, 10, 9)");
    RespostasMensagem respostas;
    auto j = abre();
    j->RGAtvInatv->setItemIndex(0);  // inactive products listed too
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
    EXPECT_EQ(nomes(*j), QStringList({QStringLiteral("ESTA LOJA"), QStringLiteral("OUTRA LOJA"),
                                      QStringLiteral("TERCEIRA LOJA")}));
    clica(j->BtnMdAlterar);
    escolheFiliais(*j, {QStringLiteral("ESTA LOJA"), QStringLiteral("OUTRA LOJA")});
    j->CkbAtivosD->setChecked(false);
    j->EdtValor->setText(QStringLiteral("12,00"));
    j->EdtVlatacado->setText(QStringLiteral("11,00"));
    clica(j->BtnMdSalvar);
    ASSERT_EQ(escalar("SELECT dsAtivo FROM Produto WHERE cdProduto = 3").toString(), QStringLiteral("N"))
        << respostas.ultimoTexto().toStdString();
    EXPECT_EQ(linhasFiliais(db(), 3), QStringList({QStringLiteral("41:12:11"), QStringLiteral("99:10:9")}));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ProdutoAlteracoes WHERE cdProduto = 3"), 1);
    EXPECT_EQ(nomes(*j), QStringList({QStringLiteral("OUTRA LOJA")}));

    clica(j->BtnMdAlterar);
    j->CkbAtivosD->setChecked(true);
    j->EdtValor->setText(QStringLiteral("13,00"));
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Produto alterado com sucesso!"));
    EXPECT_EQ(linhasFiliais(db(), 3),
              QStringList({QStringLiteral("40:13:11"), QStringLiteral("41:13:11"), QStringLiteral("99:10:9")}));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ProdutoAlteracoes WHERE cdProduto = 3"), 1);
    EXPECT_EQ(escalar("SELECT vlPreco FROM ProdutoAlteracoes WHERE cdProduto = 3").toDouble(), 13.0);
}

// With no active branch person carrying this store's tax number, an active
// product not listing this store cannot be altered: nothing is written.
TEST_F(BdFrmCdProdutoFiliais, AlteracaoSemFilialDestaLojaNadaGrava)
{
    replicando();
    gDsCGC = QStringLiteral("55666777000188");
    sql("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES (43, 'LOJA FECHADA', 'I', 'J', 'N')");
    sql("INSERT INTO P_Juridica (cdPessoa, CGC) VALUES (43, '55666777000188')");
    produto({3, "GUARANA"});
    sql("INSERT INTO iteFilialProduto (cdFilial, cdProduto, vlPreco, vlAtacado) VALUES (41, 3, 10, 9)");
    RespostasMensagem respostas;
    auto j = abre();
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
    clica(j->BtnMdAlterar);
    j->EdtDescricao->setText(QStringLiteral("GUARANA NOVO"));
    j->EdtValor->setText(QStringLiteral("12,00"));
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(),
              QStringLiteral("Produto não pode ser alterado!\rCadastre esta loja como uma filial usando o CNPJ da mesma "
                             "ou desmarque a opção de replicação na núvem."));
    EXPECT_EQ(escalar("SELECT nmProduto FROM Produto WHERE cdProduto = 3").toString(), QStringLiteral("GUARANA"));
    EXPECT_EQ(linhasFiliais(db(), 3), QStringList({QStringLiteral("41:10:9")}));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ProdutoAlteracoes"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM LogEventos"), 0);
    EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Alterar});
}

// MIRTALE's list of the branches synchronised with the product, by name.
TEST_F(BdFrmCdProdutoFiliais, ListaDasFiliaisSincronizadas)
{
    produto({3, "GUARANA"});
    produto({4, "SUCO"});
    sql("INSERT INTO Filial (cdPessoa) VALUES (40), (41), (42)");
    {
        auto j = abre();
        EXPECT_TRUE(j->spdbtnLstProdFilial->isHidden());
    }
    gFlagEmpresa = QStringLiteral("MIRTALE");
    RespostasMensagem respostas;
    auto j = abre();
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
    ASSERT_FALSE(j->spdbtnLstProdFilial->isHidden());
    respostas.exibidas.clear();
    clica(j->spdbtnLstProdFilial);
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Nenhuma filial associada ao produto."));
    EXPECT_TRUE(respostas.exibidas[0].icone == Mensagem::Icone::Nenhum);

    sql("INSERT INTO SincronizaProdutos (cdFilial, cdProduto) VALUES (41, 3), (40, 3), (42, 4)");
    clica(j->spdbtnLstProdFilial);
    EXPECT_EQ(respostas.ultimoTexto(),
              QStringLiteral("Lista de filiais associadas ao produto:\r\rESTA LOJA\rOUTRA LOJA\r"));
}

}  // namespace
