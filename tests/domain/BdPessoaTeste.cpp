/*
 * Checks that TPessoa fetches its phones on the first call to telefones() and keeps that list from
 * then on. The tests store phones for a person, set only the key on a fresh TPessoa, and then
 * change the table or the list to see whether a second read takes place.
 */
#include "domain/DOMPessoa.h"
#include "domain/NEGTelefone.h"
#include "fixtures/BancoLoja.h"

#include <gtest/gtest.h>

namespace {

class BdPessoaTeste : public BancoLoja {
protected:
    void pessoa(int cd, const char* nome)
    {
        Consulta(db()).sql("INSERT INTO Pessoa (cdPessoa, nmPessoa) VALUES (:c, :n)").bind(":c", cd).bind(":n", nome).exec();
    }
    void telefone(int cdPessoa, const char* numero, const char* tipo, const char* ddd)
    {
        TNegTelefone::SalvarTelefone(TTelefone{QString::fromUtf8(numero), QString::fromUtf8(tipo), QString::fromUtf8(ddd)},
                                     cdPessoa);
    }
};

TEST_F(BdPessoaTeste, TelefonesLidosUmaVezSo)
{
    pessoa(5, "ANA");
    telefone(5, "99887766", "Celular", "11");
    telefone(5, "33445566", "Residencial", "11");

    TPessoa p;
    p.codigo = 5;
    // The key has to be set before this call, which runs the query. The reference is to the
    // object's own list, so changes made through it last.
    QList<TTelefone>& primeira = p.telefones();
    ASSERT_EQ(primeira.size(), 2);
    QStringList numeros;
    for (const TTelefone& t : primeira) numeros << t.numero + u'/' + t.tipo + u'/' + t.ddd;
    numeros.sort();
    EXPECT_EQ(numeros, QStringList({"33445566/Residencial/11", "99887766/Celular/11"}));

    // later reads keep the list read first, with what the caller changed in it
    sql("DELETE FROM Telefone");
    // A new query would now find 0 phones and an untouched list would have 2, so a size of 1
    // proves that the changed list was kept.
    primeira.removeLast();
    EXPECT_EQ(&p.telefones(), &primeira);
    EXPECT_EQ(p.telefones().size(), 1);

    p.setTelefones({TTelefone{"12345678", "Comercial", "21"}});
    ASSERT_EQ(p.telefones().size(), 1);
    EXPECT_EQ(p.telefones().first().numero, "12345678");
}

TEST_F(BdPessoaTeste, PessoaSemTelefonesTemListaVazia)
{
    pessoa(6, "BETO");
    TPessoa p;
    p.codigo = 6;
    // An empty result counts as read too, so the phone stored next is not seen by this object.
    EXPECT_TRUE(p.telefones().isEmpty());
    telefone(6, "99887766", "Celular", "11");
    EXPECT_TRUE(p.telefones().isEmpty());  // not asked again

    // a list given before any read is never replaced by the stored phones
    TPessoa q;
    q.codigo = 6;
    // Person 6 has a stored phone by now, so the list stays empty only because setTelefones counts
    // as having loaded it.
    q.setTelefones({});
    EXPECT_TRUE(q.telefones().isEmpty());
}

}  // namespace
