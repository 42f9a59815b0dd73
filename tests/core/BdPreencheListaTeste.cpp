#include "core/RotinasTela.h"

#include "core/ArquivosEstacao.h"
#include "core/EstadoLogin.h"
#include "fixtures/BancoTeste.h"
#include "fixtures/PastaPrograma.h"
#include "platform/CodePage1252.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"

#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QSignalSpy>

namespace {

QStringList itens(const QComboBox& c)
{
    QStringList r;
    for (int i = 0; i < c.count(); ++i) r << c.itemText(i);
    return r;
}

QStringList itens(const QListWidget& l)
{
    QStringList r;
    for (int i = 0; i < l.count(); ++i) r << l.item(i)->text();
    return r;
}

}  // namespace

// A small table of sizes, made here: code, name and a price.
class BdPreencheLista : public BancoTeste {
protected:
    void SetUp() override
    {
        BancoTeste::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        executa(db(), QStringLiteral("CREATE TABLE TesteTamanho (codigo INTEGER, nome VARCHAR(30), preco NUMERIC(19,4))"));
        const struct { int codigo; const char* nome; const char* preco; } linhas[] = {
            {1, "Broto", "12,5"}, {2, "Média", "30"}, {3, "Grande", "42,9"},
        };
        for (const auto& l : linhas)
            Consulta(db())
                .sql(QStringLiteral("INSERT INTO TesteTamanho (codigo, nome, preco) VALUES (:c, :n, :p)"))
                .bind(QStringLiteral(":c"), l.codigo)
                .bind(QStringLiteral(":n"), QString::fromUtf8(l.nome))
                .bind(QStringLiteral(":p"), Moeda::deTexto(QString::fromUtf8(l.preco)))
                .exec();
    }

    Consulta consulta(const QString& sql) const
    {
        Consulta q(db());
        q.sql(sql);
        return q;
    }

    // Prepared while the table exists, failing when run.
    Consulta consultaQueFalha() const
    {
        Consulta q = consulta(QStringLiteral("SELECT codigo, nome FROM TesteTamanho"));
        executa(db(), QStringLiteral("DROP TABLE TesteTamanho"));
        return q;
    }

    static QString todos() { return QStringLiteral("SELECT codigo, nome FROM TesteTamanho ORDER BY codigo"); }
    static QString nenhum() { return QStringLiteral("SELECT codigo, nome FROM TesteTamanho WHERE codigo < 0"); }
};

TEST_F(BdPreencheLista, PreencheListaPoeAPrimeiraColunaSemEscolherNada)
{
    QComboBox combo;
    combo.addItems({QStringLiteral("velho")});
    QSignalSpy mudancas(&combo, &QComboBox::currentIndexChanged);
    Consulta q = consulta(QStringLiteral("SELECT nome FROM TesteTamanho ORDER BY codigo"));
    EXPECT_TRUE(PreencheLista(q, &combo));
    EXPECT_EQ(itens(combo), (QStringList{"Broto", "Média", "Grande"}));
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(mudancas.count(), 0);  // a fill is not a user's choice
    EXPECT_FALSE(q.qsql().isActive());

    // a decimal column reads the same on both engines
    Consulta precos = consulta(QStringLiteral("SELECT preco FROM TesteTamanho ORDER BY codigo"));
    QListWidget lista;
    EXPECT_TRUE(PreencheLista(precos, &lista));
    EXPECT_EQ(itens(lista), (QStringList{"12,5", "30", "42,9"}));
    EXPECT_FALSE(lista.item(0)->data(Qt::CheckStateRole).isValid());  // a plain list shows no boxes
}

TEST_F(BdPreencheLista, PreencheListaVaziaEsvaziaOComboEResponde)
{
    QComboBox combo;
    combo.setEditable(true);
    combo.addItems({QStringLiteral("velho")});
    combo.setEditText(QStringLiteral("digitado"));
    Consulta q = consulta(nenhum());
    EXPECT_FALSE(PreencheLista(q, &combo));
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(combo.currentText(), QString());
}

TEST_F(BdPreencheLista, PreencheListaNumPainelNaoFazNada)
{
    QWidget painel;
    Consulta q = consulta(todos());
    EXPECT_TRUE(PreencheLista(q, &painel));
    EXPECT_FALSE(q.qsql().isActive());
    EXPECT_FALSE(q.next());  // never run
}

TEST_F(BdPreencheLista, ListaMarcavelRecebeItensDesmarcados)
{
    QListWidget lista;
    lista.setProperty("marcavel", true);
    Consulta q = consulta(QStringLiteral("SELECT nome FROM TesteTamanho ORDER BY codigo"));
    ASSERT_TRUE(PreencheLista(q, &lista));
    ASSERT_EQ(lista.count(), 3);
    for (int i = 0; i < lista.count(); ++i) {
        EXPECT_TRUE(lista.item(i)->flags() & Qt::ItemIsUserCheckable);
        ASSERT_TRUE(lista.item(i)->data(Qt::CheckStateRole).isValid());
        EXPECT_EQ(lista.item(i)->checkState(), Qt::Unchecked);
    }
}

TEST_F(BdPreencheLista, PreencheListaCamposJuntaAsColunasComBarra)
{
    struct Caso { int nCampos; QStringList esperado; };
    const Caso casos[] = {
        {3, {"1 | Broto", "2 | Média", "3 | Grande"}},  // at most the column count
        {2, {"1 | Broto", "2 | Média", "3 | Grande"}},
        {1, {"1", "2", "3"}},
        {0, {"", "", ""}},
    };
    for (const Caso& c : casos) {
        QComboBox combo;
        combo.addItems({QStringLiteral("velho")});
        Consulta q = consulta(todos());
        EXPECT_TRUE(PreencheListaCampos(q, &combo, c.nCampos)) << c.nCampos;
        EXPECT_EQ(itens(combo), c.esperado) << c.nCampos;
        EXPECT_FALSE(q.qsql().isActive());
    }
}

TEST_F(BdPreencheLista, PreencheListaCamposSemLinhasEsvaziaALista)
{
    QComboBox combo;
    combo.setEditable(true);
    combo.addItems({QStringLiteral("velho")});
    combo.setEditText(QStringLiteral("digitado"));
    Consulta q = consulta(nenhum());
    EXPECT_FALSE(PreencheListaCampos(q, &combo, 2));
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(combo.currentText(), QString());

    // a list box does not keep the rows of an earlier query either
    QListWidget lista;
    lista.addItems({QStringLiteral("1 | velho")});
    Consulta q2 = consulta(nenhum());
    EXPECT_FALSE(PreencheListaCampos(q2, &lista, 2));
    EXPECT_EQ(lista.count(), 0);
}

TEST_F(BdPreencheLista, PreencheListaQueryDeixaAConsultaAbertaParaLocalizar)
{
    QComboBox combo;
    Consulta q = consulta(todos());
    // the first column is the code here; the window reads the name back
    EXPECT_TRUE(PreencheListaQuery(q, &combo));
    EXPECT_EQ(itens(combo), (QStringList{"1", "2", "3"}));
    ASSERT_TRUE(q.qsql().isActive());
    ASSERT_TRUE(q.qsql().first());
    EXPECT_EQ(q.texto(QStringLiteral("nome")), QStringLiteral("Broto"));
    ASSERT_TRUE(q.qsql().seek(2));
    EXPECT_EQ(q.texto(QStringLiteral("nome")), QStringLiteral("Grande"));

    QListWidget lista;
    lista.addItems({QStringLiteral("velho")});
    Consulta vazia = consulta(nenhum());
    EXPECT_FALSE(PreencheListaQuery(vazia, &lista));
    EXPECT_EQ(lista.count(), 0);
}

TEST_F(BdPreencheLista, ErroDaConsultaChegaAQuemChamaPreencheLista)
{
    QComboBox combo;
    Consulta q = consultaQueFalha();
    EXPECT_THROW(PreencheLista(q, &combo), ErroBanco);
}

TEST_F(BdPreencheLista, ConsultaQueFalhaNoPreencheListaCamposRespondeFalsoEFicaNoLog)
{
    PastaPrograma pasta;
    gCodigoUsuario = QStringLiteral("000007");
    QComboBox combo;
    combo.setObjectName(QStringLiteral("CbxCartao"));
    combo.addItems({QStringLiteral("1 | Visa")});
    combo.setCurrentIndex(0);
    Consulta q = consultaQueFalha();

    EXPECT_FALSE(PreencheListaCampos(q, &combo, 2));
    gCodigoUsuario = QString();
    // what was on screen stays
    EXPECT_EQ(itens(combo), QStringList{"1 | Visa"});
    EXPECT_EQ(combo.currentIndex(), 0);

    QFile log(ArquivosEstacao::arquivoLog());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList linhas = CodePage1252::decodifica(log.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_EQ(linhas.size(), 3);  // the entry, the dashes, nothing after the last line end
    const QStringList partes = linhas[0].split(QStringLiteral(" | "));
    ASSERT_GE(partes.size(), 5);
    EXPECT_TRUE(QDate::fromString(partes[0], QStringLiteral("dd/MM/yyyy")).isValid()) << linhas[0].toStdString();
    EXPECT_TRUE(QTime::fromString(partes[1], QStringLiteral("hh:mm:ss")).isValid()) << linhas[0].toStdString();
    EXPECT_EQ(partes[2], QStringLiteral("000007"));
    EXPECT_EQ(partes[3], QStringLiteral("PreencheListaCampos(CbxCartao)"));
    EXPECT_FALSE(partes[4].isEmpty());  // the database's own message
    EXPECT_EQ(linhas[1], QString(84, u'-'));
}
