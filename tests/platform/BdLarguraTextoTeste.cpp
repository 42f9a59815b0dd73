// A text column's width, held alike by both engines and told by name.
#include "fixtures/BancoTeste.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"
#include "platform/Tabela.h"
#include "platform/Transacao.h"

#include <gtest/gtest.h>

namespace {

const QString rosto = QString::fromUtf8("\xF0\x9F\x98\x80");  // one character, two UTF-16 units

class BdLarguraTexto : public BancoTeste {
protected:
    void SetUp() override
    {
        BancoTeste::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const Tabela recados{QStringLiteral("Recados"),
                             {Col::identidade(QStringLiteral("cdRecado")), Col::texto(QStringLiteral("dsRecado"), 100),
                              Col::texto(QStringLiteral("dsAutor"), 20)}};
        for (const QString& sql : Ddl::criar(recados, motor())) executa(db(), sql);
    }

    void insere(const QString& recado, const QString& autor = QStringLiteral("Ana"))
    {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Recados (dsAutor, dsRecado) VALUES (:autor, :recado)"))
            .bind(QStringLiteral(":autor"), autor)
            .bind(QStringLiteral(":recado"), recado)
            .exec();
    }
    QString erroAoInserir(const QString& recado)
    {
        try {
            insere(recado);
        } catch (const ErroBanco& e) {
            return e.texto();
        }
        return {};
    }
    int linhas() { return Consulta(db()).sql(QStringLiteral("SELECT COUNT(*) FROM Recados")).execEscalar().toInt(); }
};

const QString kMensagem =
    QStringLiteral("O texto do campo dsRecado da tabela Recados passa do tamanho máximo de 100 caracteres.");

TEST_F(BdLarguraTexto, TextoAlemDaLarguraRecusadoNosDoisBancosComCampoETabela)
{
    EXPECT_EQ(erroAoInserir(QString(120, u'x')), kMensagem);
    // one character more than the width, counted as the engines count
    EXPECT_EQ(erroAoInserir(QString(100, u'x') + rosto), kMensagem);
    EXPECT_EQ(linhas(), 0);

    // the width itself fits: 99 letters and a character of two UTF-16 units are 100
    const QString cem = QString(99, u'ã') + rosto;
    insere(cem);
    EXPECT_EQ(Consulta(db()).sql(QStringLiteral("SELECT dsRecado FROM Recados")).execEscalar().toString(), cem);

    // an update too
    Consulta q(db());
    q.sql(QStringLiteral("UPDATE Recados SET dsAutor = :autor WHERE dsRecado = :recado"))
        .bind(QStringLiteral(":autor"), QString(21, u'b'))
        .bind(QStringLiteral(":recado"), cem);
    try {
        q.exec();
        ADD_FAILURE() << "um autor de 21 caracteres foi gravado";
    } catch (const ErroBanco& e) {
        EXPECT_EQ(e.texto(),
                  QStringLiteral("O texto do campo dsAutor da tabela Recados passa do tamanho máximo de 20 caracteres."));
    }
}

// A save that meets a text too long is undone whole, on the engine where the
// failed statement aborts the transaction as on the other.
TEST_F(BdLarguraTexto, GravacaoComTextoLongoDesfeitaInteira)
{
    {
        Transacao t(db());
        insere(QStringLiteral("primeiro"));
        EXPECT_THROW(insere(QString(120, u'x')), ErroBanco);
    }
    EXPECT_EQ(linhas(), 0);
    // the connection goes on working
    insere(QStringLiteral("depois"));
    EXPECT_EQ(linhas(), 1);
}

// A column added later holds its width as one made with the table does.
TEST_F(BdLarguraTexto, ColunaAdicionadaTambemRecusa)
{
    executa(db(), Ddl::adicionarColuna(QStringLiteral("Recados"), Col::texto(QStringLiteral("dsAssunto"), 10), motor()));
    Consulta q(db());
    q.sql(QStringLiteral("INSERT INTO Recados (dsRecado, dsAssunto) VALUES ('x', :assunto)"))
        .bind(QStringLiteral(":assunto"), QStringLiteral("Reclamação!"));
    try {
        q.exec();
        ADD_FAILURE() << "um assunto de 11 caracteres foi gravado";
    } catch (const ErroBanco& e) {
        EXPECT_EQ(e.texto(),
                  QStringLiteral("O texto do campo dsAssunto da tabela Recados passa do tamanho máximo de 10 caracteres."));
    }
}

}  // namespace
