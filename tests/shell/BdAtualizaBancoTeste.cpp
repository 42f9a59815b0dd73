#include "BancoAntigo.h"
#include "core/EstadoLogin.h"
#include "core/RelogioServidor.h"
#include "shell/AtualizaBanco.h"
#include "shell/FrmPrincipal.h"
#include "fixtures/Respostas.h"
#include "platform/Ambiente.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"
#include "platform/Esquema.h"
#include "platform/Tabela.h"
#include "schema/EsquemaBase.h"

#include <QMap>
#include <algorithm>
#include <gtest/gtest.h>

TEST_F(BdAtualizaBanco, BancoAntigoGanhaTabelasEColunasEUmaSegundaVezNadaRoda)
{
    criaTabelasAntigas(db(), layoutAntigo(true));
    EXPECT_GT(atualiza(), 0);

    for (auto it = tabelasCriadas().begin(); it != tabelasCriadas().end(); ++it)
        EXPECT_EQ(Esquema::colunas(db(), it.key()), it.value()) << it.key().toStdString();
    for (auto it = colunasAdicionadas().begin(); it != colunasAdicionadas().end(); ++it)
        for (const QString& c : it.value())
            EXPECT_TRUE(Esquema::colunaExiste(db(), it.key(), c)) << QString(it.key() + u'.' + c).toStdString();
    // the progress rows are found by their order
    EXPECT_TRUE(Esquema::indiceExiste(db(), s("IX_AndamentoPedido_nrOrcamento")));
    // and a table's open orders by the table
    EXPECT_TRUE(Esquema::indiceExiste(db(), s("IX_Orcamento_MesaAberta")));
    // and the orders of the tables in use, comandas included, by the table
    EXPECT_TRUE(Esquema::indiceExiste(db(), s("IX_Orcamento_cdMesa")));

    // the widened address columns hold 100 characters on both engines
    const QString cem(100, u'x');
    Consulta ins(db());
    ins.sql(s("INSERT INTO Endereco (cdPessoa, cdEndereco, nmLogradouro, dsComplemento) VALUES (1, 1, :l, :c)"))
        .bind(s(":l"), cem)
        .bind(s(":c"), cem)
        .exec();

    // a second start finds every guard satisfied
    EXPECT_EQ(atualiza(), 0);
    for (const AtualizaBanco::Passo& p : AtualizaBanco::passos())
        EXPECT_FALSE(p.necessario(db())) << p.nome.toStdString();
}

TEST_F(BdAtualizaBanco, VersaoZeroNaLinhaExistenteEReferencias)
{
    criaTabelas(db(), layoutAntigo(true));
    executa(db(), s("INSERT INTO Configuracao (cdConfiguracao) VALUES (1)"));
    atualiza();

    Consulta v(db());
    v.sql(s("SELECT nrVersaoBanco FROM Configuracao WHERE cdConfiguracao = 1")).exec();
    ASSERT_TRUE(v.next());
    EXPECT_FALSE(v.nulo(s("nrVersaoBanco")));
    EXPECT_EQ(v.real(s("nrVersaoBanco")), 0.0);

    executa(db(), s("INSERT INTO Mesa (cdMesa, dsMesa) VALUES (5, 'VARANDA')"));
    executa(db(), s("INSERT INTO Orcamento (nrOrcamento, cdMesa) VALUES (10, 5)"));
    executa(db(), s("INSERT INTO AndamentoPedido (nrOrcamento, dsStatus) VALUES (10, 'A')"));
    executa(db(), s("INSERT INTO Comanda (nrOrcamento, nrComanda, finalizada) VALUES (10, 3, 0)"));

    // a new table starts free
    EXPECT_EQ(contaLinhas(db(), s("SELECT EmUso FROM Mesa WHERE cdMesa = 5")), 0);
    // renumbering a table carries its orders along
    executa(db(), s("UPDATE Mesa SET cdMesa = 6 WHERE cdMesa = 5"));
    EXPECT_EQ(contaLinhas(db(), s("SELECT cdMesa FROM Orcamento WHERE nrOrcamento = 10")), 6);

    // the order's progress outlives the order; its comanda does not
    executa(db(), s("DELETE FROM Orcamento WHERE nrOrcamento = 10"));
    EXPECT_EQ(contaLinhas(db(), s("SELECT COUNT(*) FROM AndamentoPedido WHERE nrOrcamento = 10")), 1);
    EXPECT_EQ(contaLinhas(db(), s("SELECT COUNT(*) FROM Comanda WHERE nrOrcamento = 10")), 0);

    // the added references hold on both engines
    for (const char* sql : {"INSERT INTO Endereco (cdPessoa, cdEndereco, CDBAIRRO) VALUES (1, 1, 99)",
                            "INSERT INTO IteOrcamento (nrOrcamento, cdIteLcto, cdTipoEmbalagem) VALUES (1, 1, 99)",
                            "INSERT INTO Orcamento (nrOrcamento, cdMesa) VALUES (11, 99)",
                            "INSERT INTO IteAcompanhamento (nrOrcamento, cdProduto, cdProdAcomp) VALUES (1, 1, 99)"})
        EXPECT_THROW(executa(db(), s(sql)), ErroBanco) << sql;
}

TEST_F(BdAtualizaBanco, MesaAntigaChegaAoLayoutComSuasLinhas)
{
    struct Caso {
        const char* nome;
        Tabela mesa;
    };
    const Caso casos[] = {
        {"outra chave",
         {s("Mesa"), {Col::inteiro(s("idMesa"), true), Col::inteiro(s("cdMesa")), Col::texto(s("dsMesa"), 40)}, {s("idMesa")}}},
        {"sem chave", {s("Mesa"), {Col::inteiro(s("cdMesa")), Col::texto(s("dsMesa"), 20), Col::inteiro(s("nrLugares"))}}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        apagaTudo();
        criaTabelas(db(), layoutAntigo(true));
        criaTabelas(db(), {caso.mesa});
        const bool comId = caso.mesa.coluna(s("idMesa")) != nullptr;
        executa(db(), comId ? s("INSERT INTO Mesa (idMesa, cdMesa, dsMesa) VALUES (1, 1, 'SALAO'), (2, 2, 'VARANDA')")
                            : s("INSERT INTO Mesa (cdMesa, dsMesa) VALUES (1, 'SALAO'), (2, 'VARANDA')"));

        atualiza();

        Consulta q(db());
        q.sql(s("SELECT cdMesa, dsMesa, EmUso FROM Mesa ORDER BY cdMesa")).exec();
        QStringList linhas;
        while (q.next())
            linhas << QStringLiteral("%1 %2 %3").arg(q.inteiro(s("cdMesa"))).arg(q.texto(s("dsMesa"))).arg(
                q.nulo(s("EmUso")) ? s("NULL") : QString::number(q.inteiro(s("EmUso"))));
        EXPECT_EQ(linhas, (QStringList{s("1 SALAO 0"), s("2 VARANDA 0")}));
        // the other columns stay with their values
        for (const Coluna& c : caso.mesa.colunas)
            EXPECT_TRUE(Esquema::colunaExiste(db(), s("Mesa"), c.nome)) << c.nome.toStdString();

        // cdMesa is the key now, a description has the layout's width on
        // both engines, and a new table starts free
        EXPECT_THROW(executa(db(), s("INSERT INTO Mesa (cdMesa, dsMesa) VALUES (1, 'REPETIDA')")), ErroBanco);
        EXPECT_THROW(executa(db(), s("INSERT INTO Mesa (cdMesa, dsMesa) VALUES (9, 'MESA DO SALAO DE FESTAS')")),
                     ErroBanco);
        executa(db(), s("INSERT INTO Mesa (cdMesa, dsMesa) VALUES (3, 'FUNDOS')"));
        EXPECT_EQ(contaLinhas(db(), s("SELECT EmUso FROM Mesa WHERE cdMesa = 3")), 0);
        // and orders can point at it
        executa(db(), s("INSERT INTO Orcamento (nrOrcamento, cdMesa) VALUES (1, 2)"));
        EXPECT_EQ(atualiza(), 0);
    }
}

// Tables an earlier start made before some columns existed get them, with
// their rows and the references they bring.
TEST_F(BdAtualizaBanco, TabelasDeInicioAnteriorGanhamAsColunasQueFaltam)
{
    criaTabelas(db(), layoutAntigo(true));
    criaTabelas(db(), {Tabela{s("BAIRRO"),
                              {Col::identidade(s("CDBAIRRO")), Col::texto(s("DSBAIRRO"), 40), Col::real(s("VLTAXA")),
                               Col::texto(s("CDMUNICIPIO"), 10)}},
                       Tabela{s("IteAcompanhamento"),
                              {Col::identidade(s("cdIteAcomp")), Col::inteiro(s("nrOrcamento"), true),
                               Col::inteiro(s("cdProduto"), true), Col::inteiro(s("cdProdAcomp"), true),
                               Col::inteiro(s("nrQtd")), Col::real(s("vlValor")), Col::inteiro(s("cdIteLcto"))}},
                       Tabela{s("AndamentoPedido"),
                              {Col::identidade(s("cdAndamentoPedido")), Col::inteiro(s("nrOrcamento")),
                               Col::inteiro(s("cdMotoboy")), Col::texto(s("dsStatus"), 1), Col::texto(s("hrSaida"), 8),
                               Col::texto(s("hrChegada"), 8), Col::dataHora(s("dtDataPedido"))}}});
    executa(db(), s("INSERT INTO BAIRRO (DSBAIRRO, VLTAXA) VALUES ('CENTRO', 5)"));
    executa(db(), s("INSERT INTO IteAcompanhamento (nrOrcamento, cdProduto, cdProdAcomp, nrQtd) VALUES (1, 2, 3, 1)"));
    executa(db(), s("INSERT INTO AndamentoPedido (nrOrcamento, dsStatus) VALUES (1, 'E')"));

    atualiza();

    for (const QString& t : {s("bairro"), s("iteacompanhamento"), s("andamentopedido")}) {
        QStringList tem = Esquema::colunas(db(), t), esperadas = tabelasCriadas().value(t);
        tem.sort();
        esperadas.sort();
        EXPECT_EQ(tem, esperadas) << t.toStdString();
    }
    EXPECT_EQ(contaLinhas(db(), s("SELECT COUNT(*) FROM BAIRRO WHERE DSBAIRRO = 'CENTRO'")), 1);
    EXPECT_EQ(contaLinhas(db(), s("SELECT COUNT(*) FROM AndamentoPedido WHERE dsStatus = 'E'")), 1);

    // a side item with a note is written
    executa(db(), s("UPDATE IteAcompanhamento SET observacao = 'sem cebola' WHERE nrOrcamento = 1"));
    EXPECT_EQ(contaLinhas(db(), s("SELECT COUNT(*) FROM IteAcompanhamento WHERE observacao = 'sem cebola'")), 1);
    // the region added to a neighbourhood refers to a region that exists
    EXPECT_THROW(executa(db(), s("UPDATE BAIRRO SET cdRegiao = 99")), ErroBanco);
    executa(db(), s("INSERT INTO Regiao (cdRegiao) VALUES (1)"));
    executa(db(), s("UPDATE BAIRRO SET cdRegiao = 1"));
    EXPECT_EQ(atualiza(), 0);
}

// A sale-line table made before the fiscal document's columns were declared
// gets every one of them as the base schema declares it, its rows kept; the
// store's reports then read and write them.
TEST_F(BdAtualizaBanco, LinhasDeVendaAnterioresGanhamAsColunasFiscais)
{
    const QStringList fiscais{s("dsunidade"), s("dssituacaotributaria"), s("dscfop"), s("nraliquotaicms"),
                              s("nrbasecalculoicms"), s("nraliquotaipi"), s("vlipi"), s("vlfrete"),
                              s("vloutrasdespesas"), s("conv_preco_emb"), s("conv_und"), s("conv_cada_embalagem")};
    const QVector<Tabela> base = EsquemaBase::tabelas();
    const Tabela linhas = *std::find_if(base.begin(), base.end(), [](const Tabela& t) { return t.nome == s("IteLcto"); });
    Tabela antiga{linhas.nome, {}};
    for (const Coluna& c : linhas.colunas)
        if (!fiscais.contains(c.nome.toLower())) antiga.colunas << c;
    ASSERT_EQ(antiga.colunas.size() + fiscais.size(), linhas.colunas.size());
    criaTabelas(db(), layoutAntigo(true));
    criaTabelas(db(), {antiga});
    executa(db(), s("INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, cdProduto, nrQtd) VALUES ('V1', 1, 'V', 7, 2)"));

    EXPECT_GT(atualiza(), 0);

    QStringList tem = Esquema::colunas(db(), s("IteLcto")), esperadas;
    for (const Coluna& c : linhas.colunas) esperadas << c.nome.toLower();
    tem.sort();
    esperadas.sort();
    EXPECT_EQ(tem, esperadas);
    executa(db(), s("UPDATE IteLcto SET dsCFOP = '5102', dsUnidade = 'UN', nrAliquotaIcms = 18.5, vlFrete = 3.25 "
                    "WHERE dsLancamento = 'V1'"));
    EXPECT_EQ(contaLinhas(db(), s("SELECT COUNT(*) FROM IteLcto WHERE dsCFOP = '5102' AND cdProduto = 7 "
                                  "AND nrAliquotaIcms = 18.5 AND vlFrete = 3.25")),
              1);
    EXPECT_EQ(atualiza(), 0);
}

TEST_F(BdAtualizaBanco, LojaNovaTerminaComAsMesmasTabelasQueOBancoAntigo)
{
    criaTabelas(db(), layoutAntigo(true));
    atualiza();
    const QMap<QString, QStringList> antigo = retrato();

    apagaTudo();
    EsquemaBase::cria(db());
    // tables the shop database brings that the base schema may not lay out yet
    criaTabelas(db(), layoutAntigo(true));
    atualiza();
    const QMap<QString, QStringList> novo = retrato();

    for (auto it = tabelasCriadas().begin(); it != tabelasCriadas().end(); ++it)
        EXPECT_EQ(novo.value(it.key()), antigo.value(it.key())) << it.key().toStdString();
    for (auto it = antigo.begin(); it != antigo.end(); ++it) {
        ASSERT_TRUE(novo.contains(it.key())) << it.key().toStdString();
        for (const QString& c : it.value())
            EXPECT_TRUE(novo.value(it.key()).contains(c)) << QString(it.key() + u'.' + c).toStdString();
    }
}

TEST_F(BdAtualizaBanco, RecusaDoServidorParaASequenciaEONovoInicioRecomecaDoPrimeiro)
{
    if (motor() != Motor::PostgreSQL) GTEST_SKIP() << "SQLite accepts a reference to a missing table";
    criaTabelas(db(), layoutAntigo(false));

    RespostasMensagem respostas;
    gDataSistema.clear();
    RelogioServidor::esqueceDataSistema();
    auto frame = std::make_unique<TFormPrincipal>();
    frame->aoTerminar = [] {};
    frame->passos.CriarIniSQL = [](QWidget*, TDModulo& m) { return m.Conexao.isOpen(); };
    frame->passos.AtualizaBanco = [](TDModulo& m) { AtualizaBanco::AtualizaEstruturaBanco(m.Conexao); };
    frame->passos.AtualizaVersaoBanco = [](TDModulo& m) { AtualizaBanco::AtualizaVersaoBanco(m.Conexao); };
    EXPECT_TRUE(frame->FormCreate());

    // the server's own message, naming the missing table
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTitulo(), s("Erro"));
    EXPECT_TRUE(respostas.ultimoTexto().contains(s("municipio"), Qt::CaseInsensitive)) << respostas.ultimoTexto().toStdString();
    // nothing after the first script ran, the version step included
    EXPECT_EQ(Esquema::tabelas(db()).size(), layoutAntigo(false).size());
    EXPECT_FALSE(Esquema::colunaExiste(db(), s("Configuracao"), s("nrVersaoBanco")));
    // the rest of the start still happened
    EXPECT_FALSE(gDataSistema.isEmpty());
    EXPECT_TRUE(frame->windowTitle().startsWith(s("Vesk Vizeruvo")));
    frame.reset();
    RelogioServidor::esqueceDataSistema();
    Ambiente::configuraLocalidade();

    // once the table is there, the next start begins again at the first script
    criaTabelas(db(), {layoutAntigo(true).first()});
    EXPECT_TRUE(AtualizaBanco::passos().first().necessario(db()));
    atualiza();
    for (auto it = tabelasCriadas().begin(); it != tabelasCriadas().end(); ++it)
        EXPECT_TRUE(Esquema::tabelaExiste(db(), it.key())) << it.key().toStdString();
}

// A current database costs the start-up a few catalogue reads, whatever the
// number of steps: the guards answer from one reading of the catalogue.
TEST_F(BdAtualizaBanco, BancoAtualNaoRodaCorpoELeOCatalogoPoucasVezes)
{
    criaTabelas(db(), layoutAntigo(true));
    atualiza();

    QStringList comandos;
    Consulta::defineObservador([&](const Consulta::Executada& e) { comandos << e.sql.simplified(); });
    const int corpos = atualiza();
    Consulta::defineObservador({});

    EXPECT_EQ(corpos, 0);
    // the reading of the catalogue, the guard that looks for a named
    // reference, and the version step's single guard
    EXPECT_LE(comandos.size(), 3) << comandos.join(u'\n').toStdString();
    for (const QString& c : comandos) EXPECT_TRUE(c.startsWith(s("SELECT"), Qt::CaseInsensitive)) << c.toStdString();
}

// A body changes the schema: the guards after it see what it made, so a
// table created complete is not extended again and a column is added once.
TEST_F(BdAtualizaBanco, GuardaVeOQueUmCorpoAnteriorDaMesmaExecucaoFez)
{
    QStringList rodaram;
    auto passo = [&](const char* nome, std::function<bool(const QSqlDatabase&)> guarda, const char* sql) {
        return AtualizaBanco::Passo{s(nome), std::move(guarda), [&rodaram, nome, sql](const QSqlDatabase& b) {
                                        rodaram << s(nome);
                                        executa(b, s(sql));
                                    }};
    };
    auto semColuna = [](const char* c) {
        return [c](const QSqlDatabase& b) { return !Esquema::colunaExiste(b, s("Caixa"), s(c)); };
    };
    auto semIndice = [](const QSqlDatabase& b) { return !Esquema::indiceExiste(b, s("IX_Caixa_dsCaixa")); };
    const QVector<AtualizaBanco::Passo> lista{
        passo("cria", [](const QSqlDatabase& b) { return !Esquema::tabelaExiste(b, s("Caixa")); },
              "CREATE TABLE Caixa (cdCaixa INTEGER, dsCaixa VARCHAR(20))"),
        passo("dsCaixa", semColuna("DSCAIXA"), "ALTER TABLE Caixa ADD COLUMN dsCaixa VARCHAR(20)"),
        passo("vlSaldo", semColuna("vlSaldo"), "ALTER TABLE Caixa ADD COLUMN vlSaldo INTEGER"),
        passo("vlSaldo de novo", semColuna("VLSALDO"), "ALTER TABLE Caixa ADD COLUMN vlSaldo INTEGER"),
        passo("indice", semIndice, "CREATE INDEX IX_Caixa_dsCaixa ON Caixa (dsCaixa)"),
        passo("indice de novo", semIndice, "CREATE INDEX IX_Caixa_dsCaixa ON Caixa (dsCaixa)"),
    };

    EXPECT_EQ(AtualizaBanco::executaPassos(db(), lista), 3);
    EXPECT_EQ(rodaram, (QStringList{s("cria"), s("vlSaldo"), s("indice")}));
    EXPECT_EQ(AtualizaBanco::executaPassos(db(), lista), 0);

    // the real steps run exactly the bodies that guards reading the live
    // catalogue one question at a time would run
    apagaTudo();
    criaTabelas(db(), layoutAntigo(true));
    int vivos = 0;
    for (const AtualizaBanco::Passo& p : AtualizaBanco::passos()) vivos += AtualizaBanco::executaPassos(db(), {p});
    const QMap<QString, QStringList> esperado = retrato();
    apagaTudo();
    criaTabelas(db(), layoutAntigo(true));
    EXPECT_EQ(AtualizaBanco::AtualizaEstruturaBanco(db()), vivos);
    EXPECT_EQ(retrato(), esperado);
}

// Outside a run a guard reads the live catalogue, whatever a run before it read.
TEST_F(BdAtualizaBanco, GuardaForaDeUmaExecucaoLeOCatalogoVivo)
{
    criaTabelas(db(), layoutAntigo(true));
    AtualizaBanco::AtualizaEstruturaBanco(db());
    EXPECT_TRUE(AtualizaBanco::passoVersao().necessario(db()));
    executa(db(), s("ALTER TABLE Configuracao ADD COLUMN nrVersaoBanco REAL"));
    EXPECT_FALSE(AtualizaBanco::passoVersao().necessario(db()));

    const auto& todos = AtualizaBanco::passos();
    const auto observacao = std::find_if(todos.begin(), todos.end(), [](const AtualizaBanco::Passo& p) {
        return p.nome == s("IteAcompanhamento.observacao");
    });
    ASSERT_NE(observacao, todos.end());
    EXPECT_FALSE(observacao->necessario(db()));
    executa(db(), s("DROP TABLE IteAcompanhamento"));
    executa(db(), s("CREATE TABLE IteAcompanhamento (cdIteAcomp INTEGER)"));
    EXPECT_TRUE(observacao->necessario(db()));
}
