// Names and phones cut to their columns as the person is saved, and found
// again by what was stored: whole characters on both engines.
#include "domain/DOMCliente.h"
#include "domain/NEGPessoa.h"
#include "fixtures/BancoLoja.h"

#include <gtest/gtest.h>

namespace {

// Cutting by UTF-16 units could leave half of this character behind, which is not valid text.
const QString rosto = QString::fromUtf8("\xF0\x9F\x98\x80");  // one character, two UTF-16 units

class BdNomeCortado : public BancoLoja {
protected:
    void SetUp() override
    {
        // the main address reads the neighbourhoods the start-up upgrade creates
        SetUpComBairros();
        if (IsSkipped() || HasFatalFailure()) return;
    }

    // SalvarPessoa sets the new key in the object it receives, and the tests use that key to find
    // the row.
    int salva(const QString& nome, const QString& telefone)
    {
        TCliente c;
        c.nome = nome;
        c.isPessoaFisica = true;
        c.ativo = true;
        c.dtCadastro = QDate(2026, 12, 1);
        c.setTelefones({TTelefone{telefone, QStringLiteral("Celular"), QStringLiteral("13")}});
        TNEGPEssoa::SalvarPessoa(c, 3);
        return c.codigo;
    }
    // Reads the column directly, so the checks see what was stored and not what the domain classes
    // make of it. The SQL must take the key as :c.
    QString gravado(const char* sqlTexto, int codigo)
    {
        Consulta q(db());
        return q.sql(QString::fromLatin1(sqlTexto)).bind(QStringLiteral(":c"), codigo).execEscalar().toString();
    }
};

TEST_F(BdNomeCortado, NomeETelefoneComCaractereDeQuatroBytesAchadosPeloQueFicouGravado)
{
    // The name column holds 40 characters and the phone column 15. In the first case 39 letters
    // and the face make 40 characters, though 41 UTF-16 units, and nothing is cut. In the last, 38
    // and "ÃOX" make 41, so the X goes.
    const struct {
        const char* caso;
        QString nome, nomeGravado, telefone, telefoneGravado;
    } casos[] = {
        {"39 letras e um de quatro bytes cabem em 40", QString(39, u'A') + rosto, QString(39, u'A') + rosto,
         QString(14, u'9') + rosto, QString(14, u'9') + rosto},
        {"o de quatro bytes depois da largura fica fora inteiro", QString(40, u'B') + rosto, QString(40, u'B'),
         QString(15, u'8') + rosto, QString(15, u'8')},
        {"acentos contam um", QString(38, u'Ç') + QStringLiteral("ÃOX"), QString(38, u'Ç') + QStringLiteral("ÃO"),
         QStringLiteral("(13) 99123-4567"), QStringLiteral("(13) 99123-4567")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const int codigo = salva(c.nome, c.telefone);
        EXPECT_EQ(gravado("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = :c", codigo), c.nomeGravado);
        EXPECT_EQ(gravado("SELECT nmTelefone FROM Telefone WHERE cdPessoa = :c", codigo), c.telefoneGravado);

        EXPECT_EQ(TNEGPEssoa::getPessoaPorNome(c.nomeGravado)->codigo, codigo);
        EXPECT_EQ(TNEGPEssoa::getPessoaPorTelefone(c.telefoneGravado)->codigo, codigo);
        // People saved by earlier cases are still in the table, so the list is searched for this
        // one instead of being compared whole.
        bool naLista = false;
        for (const TPessoaDelivery& p : TNEGPEssoa::getPessoas({tpCliente}, true, c.nomeGravado.left(10)))
            naLista = naLista || (p.codigo == codigo && p.nome == c.nomeGravado);
        EXPECT_TRUE(naLista);
    }
}

// A change of name is cut the same way as the first save.
TEST_F(BdNomeCortado, AlteracaoDoNomeCortaIgual)
{
    // The first name is short enough to be stored whole, so the cut checked below can only come
    // from AlterarPessoa: 39 letters and the face fill the 40 characters and "resto" is dropped.
    const int codigo = salva(QStringLiteral("ANA"), QStringLiteral("33221100"));
    auto p = TNEGPEssoa::getPessoa(codigo);
    p->nome = QString(39, u'Z') + rosto + QStringLiteral("resto");
    TNEGPEssoa::AlterarPessoa(*p);
    EXPECT_EQ(gravado("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = :c", codigo), QString(39, u'Z') + rosto);
    EXPECT_EQ(TNEGPEssoa::getPessoaPorNome(QString(39, u'Z') + rosto)->codigo, codigo);
}

}  // namespace
