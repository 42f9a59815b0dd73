// Loading and saving the configuration row on both engines: a row kept
// whole through the window, the audit text, a save that cannot find its
// row, and two workstations saving at once.
#include "ConfiguracaoBanco.h"
#include "core/Cifra.h"
#include "fixtures/OutraEstacao.h"
#include "platform/Tabela.h"
#include "schema/EsquemaBase.h"

#include <QSqlRecord>
#include <string>

namespace {

const QString kEstacaoConfiguracao = QStringLiteral("DISABLED_EstacaoDeConfiguracao.Atende");
const QString kFalhaGravacao = QStringLiteral("Não foi possivel alterar os dados! ");

// The width the table declares for a text column (0: none).
int larguraDeclarada(const CampoConfiguracao& c)
{
    static const QVector<Tabela> tabelas = EsquemaBase::tabelas();
    for (const Tabela& t : tabelas)
        if (t.nome.compare(c.tabela, Qt::CaseInsensitive) == 0)
            if (const Coluna* col = t.coluna(c.coluna)) return col->tamanho;
    return 0;
}

// A value of the column's own encoding, other than its design value.
QVariant amostra(const CampoConfiguracao& c)
{
    switch (c.codificacao) {
    case Codificacao::Texto:
    case Codificacao::TextoOuNulo: {
        const int declarada = larguraDeclarada(c);
        const int largura = c.largura > 0 ? c.largura : declarada > 0 ? std::min(declarada, 30) : 30;
        const QString t = c.coluna.repeated(4).left(largura);
        return c.ajuste == AjusteTexto::Maiusculas ? t.toUpper() : t;
    }
    case Codificacao::SemLiterais:
        return QStringLiteral("98765432109876").left(c.largura);
    case Codificacao::Numero:
        return c.casas == 0 ? QVariant(3) : QVariant(12.5);
    case Codificacao::Inteiro:
    case Codificacao::InteiroOuNulo:
        return 7;
    case Codificacao::Limitado:
        return c.minimo + 1;
    case Codificacao::Bit:
        return 1;
    case Codificacao::Letras:
        return c.valores.at(0);
    case Codificacao::Item:
        return c.valores.last();  // "H" for the branch: stock editing stays as stored
    case Codificacao::Memo:
        return QStringLiteral("a | b | c");
    case Codificacao::Cifrado:
        return CifraTexto(QStringLiteral("C"), QStringLiteral("ftp-senha"));
    case Codificacao::SenhaNDG:
        return CodificaSenhaNDG(QStringLiteral("senha-ndg"));
    case Codificacao::Figura:
        return QByteArray("\x89PNG\r\n\x1a\n\0\x01\xff", 11);
    }
    return {};
}

class BdConfiguracao : public ConfiguracaoBanco {
protected:
    void SetUp() override
    {
        ConfiguracaoBanco::SetUp();
        // the FTP password enciphered again starts from the same value
        defineFonteAleatoria([] { return 42; });
    }
    void TearDown() override
    {
        defineFonteAleatoria({});
        ConfiguracaoBanco::TearDown();
    }

    // Every mapped column of a table set to its sample; `extras` beside them.
    void preencheComAmostras(const QString& tabela, const QString& filtro, const QList<QPair<QString, QVariant>>& extras)
    {
        QList<QPair<QString, QVariant>> valores = extras;
        for (const CampoConfiguracao& c : MapaConfiguracao::campos())
            if (c.tabela == tabela) valores.append({c.coluna, amostra(c)});
        QStringList sets;
        for (const auto& v : valores) sets << v.first + QStringLiteral(" = :") + v.first;
        Consulta q(db());
        q.sql(QStringLiteral("UPDATE %1 SET %2 %3").arg(tabela, sets.join(QStringLiteral(", ")), filtro));
        for (const auto& v : valores) q.bind(QLatin1Char(':') + v.first, v.second);
        q.exec();
    }

    // A table's rows as text, column by column.
    QStringList linhas(const QString& tabela)
    {
        Consulta q(db());
        q.sql(QStringLiteral("SELECT * FROM %1").arg(tabela)).exec();
        QStringList r;
        while (q.next()) {
            const QSqlRecord rec = q.qsql().record();
            for (int i = 0; i < rec.count(); ++i) {
                const QVariant v = q.valor(i);
                const QString texto = v.isNull() ? QStringLiteral("<nulo>")
                                      : v.typeId() == QMetaType::QByteArray
                                          ? QString::fromLatin1(v.toByteArray().toHex())
                                          : v.toString();
                r << rec.fieldName(i).toLower() + QStringLiteral(" = ") + texto;
            }
        }
        return r;
    }

    QString auditoria() { return valor(QStringLiteral("SELECT DadosAlteracao FROM LogEventos")).toString(); }
};

// A row holding in every column a value of that column's encoding comes
// back unchanged from the window: loaded, saved, the same row; the two
// columns the window has no control for are left as they were.
TEST_F(BdConfiguracao, LinhaCarregadaEGravadaFicaIgual)
{
    preencheComAmostras(QStringLiteral("Configuracao"), QStringLiteral("WHERE cdConfiguracao = 1"),
                        {{QStringLiteral("dsSenha1"), QStringLiteral("antiga")},
                         {QStringLiteral("AltCliente"), QStringLiteral("S")}});
    sql(QStringLiteral("INSERT INTO Contabilista (NMPESSOA) VALUES ('x')"));
    preencheComAmostras(QStringLiteral("Contabilista"), QString(), {});
    const QStringList configuracao = linhas(QStringLiteral("Configuracao"));
    const QStringList contabilista = linhas(QStringLiteral("Contabilista"));
    ASSERT_TRUE(configuracao.contains(QStringLiteral("campo_8 = H")));
    ASSERT_TRUE(configuracao.contains(QStringLiteral("dssenha1 = antiga")));

    const GravacaoConfiguracao g = gravacaoCarregada();
    EXPECT_EQ(g.controles.value(QStringLiteral("EdtDsSenhaFTP")), QVariant(QStringLiteral("ftp-senha")));
    EXPECT_EQ(g.controles.value(QStringLiteral("EdtSenhaNDG")), QVariant(QStringLiteral("senha-ndg")));
    salva(g);

    EXPECT_EQ(linhas(QStringLiteral("Configuracao")), configuracao);
    EXPECT_EQ(linhas(QStringLiteral("Contabilista")), contabilista);
}

// A new shop's row loads as the window shows it before any row: the
// defaults of the descriptor are the window's design values.
TEST_F(BdConfiguracao, LinhaNovaCarregaOsValoresDoProjeto)
{
    const ConfiguracaoCarregada c = TDAOConfiguracao::CarregaConfiguracao();
    EXPECT_TRUE(c.temConfiguracao);
    EXPECT_FALSE(c.temContabilista);
    const ValoresControles projeto = MapaConfiguracao::valoresDoProjeto();
    for (const char* controle : {"EdtCobranca", "EdtDesconto", "EdtJuros", "EdtLimite", "EdtAliqIss", "rgTpEmpresa",
                                 "RgRamo", "CkbAtacarejo", "chkbxConsumo", "CkbSelecionarForma", "memoMsgOS",
                                 "rgDescontoOS", "rgImagem", "cbxTipoEnvioNFC", "RgWebService", "cbxNFSe",
                                 "EdtGarantiaPecas", "EdtCasasPreco", "EdtQtdMaxima", "EdtMensagem"}) {
        const QString nome = QString::fromLatin1(controle);
        EXPECT_EQ(c.controles.value(nome), projeto.value(nome)) << controle;
    }
    // no picture stored: the one shown stays
    EXPECT_FALSE(c.controles.contains(QStringLiteral("LogoMarca")));
}

// The audit row: area "14", the row read back after the updates as one XML
// text, the secrets and the columns without a value left out, numbers alike
// on both engines, names as the table declares them.
TEST_F(BdConfiguracao, AuditoriaDaGravacao)
{
    sql(QStringLiteral("UPDATE Configuracao SET dsSenha1 = 'antiga', SenhaProxy = 'p1'"));
    GravacaoConfiguracao g = gravacaoCarregada();
    g.controles[QStringLiteral("EdtEmpresa")] = QStringLiteral("Pizzaria <Bom> & Cia");
    g.controles[QStringLiteral("EdtSenhaProxy")] = QStringLiteral("proxy-secreta");
    g.controles[QStringLiteral("EdtSenhaEmail")] = QStringLiteral("email-secreta");
    g.controles[QStringLiteral("EdtDsSenhaFTP")] = QStringLiteral("ftp-secreta");
    g.controles[QStringLiteral("EdtSenhaNDG")] = QStringLiteral("ndg-secreta");
    g.controles[QStringLiteral("edtCSC")] = QStringLiteral("csc-secreto");
    g.controles[QStringLiteral("EdtJuros")] = QStringLiteral("0,33");
    g.controles[QStringLiteral("EdtCdMunicipio")] = QStringLiteral("2800308");
    g.controles[QStringLiteral("LogoMarca")] = QByteArray("logo", 4);
    g.controles[QStringLiteral("CkbImpPedido")] = false;  // no value
    salva(g);

    ASSERT_EQ(conta(QStringLiteral("LogEventos")), 1);
    Consulta q(db());
    q.sql(QStringLiteral("SELECT dsEvento, dtEvento, hrEvento, cdUsuario, cdOpcao, vlValor, DadosAlteracao "
                         "FROM LogEventos"))
        .exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.texto(QStringLiteral("dsEvento")), QStringLiteral("Alteração nas configurações do sistema"));
    EXPECT_EQ(q.data(QStringLiteral("dtEvento")), QDate(2025, 3, 10));
    EXPECT_EQ(q.texto(QStringLiteral("hrEvento")), QStringLiteral("09:30:15"));
    EXPECT_EQ(q.inteiro(QStringLiteral("cdUsuario")), 7);
    EXPECT_EQ(q.texto(QStringLiteral("cdOpcao")), QStringLiteral("14"));
    EXPECT_TRUE(q.moeda(QStringLiteral("vlValor")).zero());
    const QString xml = q.texto(QStringLiteral("DadosAlteracao"));

    EXPECT_TRUE(xml.startsWith(QStringLiteral("<Root><row><cdConfiguracao>1</cdConfiguracao>"))) << xml.left(80).toStdString();
    EXPECT_TRUE(xml.endsWith(QStringLiteral("</row></Root>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<nmEmpresa>Pizzaria &lt;Bom&gt; &amp; Cia</nmEmpresa>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<nrLimiteCredito>300</nrLimiteCredito>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<nrJurosDia>0.33</nrJurosDia>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<AliqISS>5</AliqISS>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<nrVersaoBanco>0</nrVersaoBanco>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<boAtacarejo>1</boAtacarejo>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<Codigo_Municipio>2800308</Codigo_Municipio>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<LogoMarca>bG9nbw==</LogoMarca>")));
    for (const char* ausente : {"SenhaProxy", "dsSenhaEmail", "dsSenhaFTP", "nrSenhaNDG", "dsCSC", "dsSenha1",
                                "dsImprimePedido", "secret", "antiga", "CSC-SECRETO"})
        EXPECT_FALSE(xml.contains(QString::fromLatin1(ausente), Qt::CaseInsensitive)) << ausente;
}

// A failure after the audit row was written leaves neither it nor any other
// statement of the save.
TEST_F(BdConfiguracao, FalhaDepoisDaAuditoriaDesfazTudo)
{
    sql(QStringLiteral("INSERT INTO reducaoz_R1 (dsCnpjUsuario) VALUES ('1')"));
    recusaEscrita(QStringLiteral("recusa_auditoria"), QStringLiteral("AFTER"), QStringLiteral("INSERT"),
                  QStringLiteral("LogEventos"), QString(), QStringLiteral("auditoria recusada"));
    GravacaoConfiguracao g = gravacaoCarregada();
    g.controles[QStringLiteral("EdtEmpresa")] = QStringLiteral("Nova");
    g.controles[QStringLiteral("EdtNome_Cont")] = QStringLiteral("Contador");
    g.controles[QStringLiteral("EdtCgc")] = QStringLiteral("12.345.678/0001-95");
    g.numeros.nota = QStringLiteral("042");
    const QString erro = recusada(g);
    EXPECT_TRUE(erro.startsWith(kFalhaGravacao)) << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("auditoria recusada"))) << erro.toStdString();
    EXPECT_EQ(conta(QStringLiteral("LogEventos")), 0);
    EXPECT_EQ(conta(QStringLiteral("Contabilista")), 0);
    EXPECT_TRUE(valor(QStringLiteral("SELECT nmEmpresa FROM Configuracao")).isNull());
    EXPECT_EQ(valor(QStringLiteral("SELECT nrNota FROM Sequencial")).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT dsCnpjUsuario FROM reducaoz_R1")).toString(), QStringLiteral("1"));
}

// Without the configuration row the save writes nothing: the row is never
// inserted, and what it wrote before finding that out goes with the rollback.
TEST_F(BdConfiguracao, SemLinhaDeConfiguracaoNadaEGravado)
{
    GravacaoConfiguracao g = gravacaoCarregada();
    sql(QStringLiteral("DELETE FROM Configuracao"));
    g.controles[QStringLiteral("EdtNome_Cont")] = QStringLiteral("Contador");
    g.numeros.nota = QStringLiteral("77");
    EXPECT_EQ(recusada(g), kFalhaGravacao + QStringLiteral("A linha de configuração (Configuracao, código 1) não "
                                                           "existe no banco de dados."));
    EXPECT_EQ(conta(QStringLiteral("Configuracao")), 0);
    EXPECT_EQ(conta(QStringLiteral("Contabilista")), 0);
    EXPECT_EQ(conta(QStringLiteral("LogEventos")), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT nrNota FROM Sequencial")).toInt(), 1);

    // a row with another key is not the configuration row either
    sql(QStringLiteral("INSERT INTO Configuracao (cdConfiguracao, nmEmpresa) VALUES (2, 'Outra')"));
    EXPECT_TRUE(recusada(g).startsWith(kFalhaGravacao));
    EXPECT_EQ(valor(QStringLiteral("SELECT nmEmpresa FROM Configuracao")).toString(), QStringLiteral("Outra"));
}

// A typed number that cannot be read fails the save before anything is
// written, naming the column; so does a save outside a transaction.
TEST_F(BdConfiguracao, NumeroIlegivelFalhaAGravacaoInteira)
{
    GravacaoConfiguracao g = gravacaoCarregada();
    g.controles[QStringLiteral("EdtEmpresa")] = QStringLiteral("Nova");
    g.controles[QStringLiteral("EdtJuros")] = QStringLiteral("1,2,3");
    g.numeros.nota = QStringLiteral("9");
    const QString erro = recusada(g);
    EXPECT_TRUE(erro.startsWith(kFalhaGravacao + QStringLiteral("O valor \"1,2,3\""))) << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("nrJurosDia"))) << erro.toStdString();
    EXPECT_TRUE(valor(QStringLiteral("SELECT nmEmpresa FROM Configuracao")).isNull());
    EXPECT_EQ(valor(QStringLiteral("SELECT nrNota FROM Sequencial")).toInt(), 1);

    g.controles[QStringLiteral("EdtJuros")] = QStringLiteral("1,5");
    EXPECT_THROW(TDAOConfiguracao::SalvaConfiguracao(g), std::logic_error);
    EXPECT_EQ(conta(QStringLiteral("LogEventos")), 0);
}

// The other workstation: "SALVA nome" loads the rows, puts the name in the
// trade name and the accountant's name and saves, in a transaction of its own.
TEST(DISABLED_EstacaoDeConfiguracao, Atende)
{
    OutraEstacao::atende([](const QString& pedido) {
        Transacao t(DModulo->Conexao);
        GravacaoConfiguracao g = gravacaoCarregada();
        const QString nome = pedido.section(u' ', 1);
        g.controles[QStringLiteral("EdtEmpresa")] = nome;
        g.controles[QStringLiteral("EdtNome_Cont")] = nome;
        TDAOConfiguracao::SalvaConfiguracao(g);
        t.commit();
        return QStringLiteral("salvo");
    });
}

// Two workstations saving at once: the second waits for the first, then
// writes every column over it, the later wins; the accountant is inserted
// once, not by both.
TEST_F(BdConfiguracao, DuasEstacoesGravandoAoMesmoTempo)
{
    OutraEstacao outra(kEstacaoConfiguracao, descricao());
    ASSERT_TRUE(outra.pronta());
    {
        Transacao t(db());
        GravacaoConfiguracao g = gravacaoCarregada();
        g.controles[QStringLiteral("EdtEmpresa")] = QStringLiteral("Primeira");
        g.controles[QStringLiteral("EdtNome_Cont")] = QStringLiteral("Primeira");
        TDAOConfiguracao::SalvaConfiguracao(g);
        outra.pede(QStringLiteral("SALVA Segunda"));
        const std::optional<QString> cedo = outra.resposta(1500);
        EXPECT_FALSE(cedo.has_value()) << cedo.value_or(QString()).toStdString();
        t.commit();
    }
    const std::optional<QString> resposta = outra.resposta();
    ASSERT_TRUE(resposta.has_value());
    EXPECT_EQ(*resposta, QStringLiteral("OK salvo"));
    EXPECT_EQ(valor(QStringLiteral("SELECT nmEmpresa FROM Configuracao")).toString(), QStringLiteral("Segunda"));
    EXPECT_EQ(conta(QStringLiteral("Contabilista")), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT NMPESSOA FROM Contabilista")).toString(), QStringLiteral("Segunda"));
    EXPECT_EQ(conta(QStringLiteral("LogEventos")), 2);
}

}  // namespace
