/*
 * Checks employee login, loading by code, rights, listings, commission and password-based release
 * against a test database. Each test inserts its rows with plain SQL, mostly through the fixture's
 * helpers, then reads them back through TNEGFuncionario or TDAOFuncionario and compares values,
 * order and error texts. A login and its rights are tied together by the login name and the stored
 * form of the password, so tests build that form once and pass the same string to both helpers.
 * Passwords appear in two stored forms, the hash and the older encoding, and both must be
 * accepted.
 */
#include "core/Cifra.h"
#include "core/Senhas.h"
#include "domain/DAOFuncionario.h"
#include "domain/NEGFuncionario.h"
#include "fixtures/BancoLoja.h"
#include "fixtures/TextoDoErro.h"
#include "platform/Erros.h"

#include <gtest/gtest.h>

namespace {

// The helpers write directly to the tables and do not check that the rows they refer to exist.
// Tests depend on that: one employee gets job title 99, which has no Cargo row, and logins 20 to
// 23 have no person behind them.
class BdFuncionarioTeste : public BancoLoja {
protected:
    void cargo(int cd, const char* nome)
    {
        Consulta(db()).sql("INSERT INTO Cargo (cdCargo, nmCargo) VALUES (:c, :n)").bind(":c", cd).bind(":n", nome).exec();
    }
    // Writes two rows under the same code, Pessoa and then Funcionario, with the same name in
    // both. A test that needs the two names to differ has to update one of them afterwards,
    // because lists may sort by one and show the other.
    void funcionario(int cd, const char* nome, int cdCargo, bool ativo = true, const QVariant& desconto = {})
    {
        Consulta(db())
            .sql("INSERT INTO Pessoa (cdPessoa, nmPessoa, dsAtivo, Ser) VALUES (:c, :n, :a, 'U')")
            .bind(":c", cd)
            .bind(":n", nome)
            .bind(":a", ativo ? "S" : "N")
            .exec();
        // The query is held in a variable because the discount is bound by one of two calls before
        // it can run.
        Consulta q(db());
        q.sql("INSERT INTO Funcionario (cdPessoa, cdCargo, nmFuncionario, vlDesconto) VALUES (:c, :g, :n, :d)")
            .bind(":c", cd)
            .bind(":g", cdCargo)
            .bind(":n", nome);
        // A default QVariant is invalid, so leaving the argument out stores NULL. Passing 0 would
        // be a valid value and would store a zero instead.
        if (desconto.isValid()) q.bind(":d", desconto);
        else q.bindNulo(":d");
        q.exec();
    }
    // The password arrives already in its stored form, so the caller hashes or encodes it first.
    // The same string must go to permissao for the rights to count.
    void login(const char* usuario, int cd, const QString& armazenada)
    {
        Consulta(db())
            .sql("INSERT INTO Senha (dsNome, cdPessoa, dsSenha) VALUES (:u, :c, :s)")
            .bind(":u", usuario)
            .bind(":c", cd)
            .bind(":s", armazenada)
            .exec();
    }
    // direitos: the six columns in the table's order of the statement below
    void permissao(const char* usuario, const QString& armazenada, int tag, const QStringList& direitos)
    {
        Consulta q(db());
        q.sql("INSERT INTO Permissao (dsNome, dsSenha, nrTag, dsIncluir, dsAlterar, dsExcluir, dsBaixa, "
              "dsVisualizar, dsImprimir) VALUES (:u, :s, :t, :n, :a, :e, :b, :v, :i)")
            .bind(":u", usuario)
            .bind(":s", armazenada)
            .bind(":t", tag);
        // Position i of direitos goes to placeholder i here, so this array and the column list
        // above must keep the same order: include, alter, delete, baixa, view, print.
        const char* nomes[] = {":n", ":a", ":e", ":b", ":v", ":i"};
        for (int i = 0; i < 6; ++i) {
            // QStringList::value returns a null string past the end of the list, so a short list
            // stores NULL in the remaining columns. An empty literal such as "" is not null and is
            // stored as empty text.
            if (direitos.value(i).isNull()) q.bindNulo(QString::fromLatin1(nomes[i]));
            else q.bind(QString::fromLatin1(nomes[i]), direitos.value(i));
        }
        q.exec();
    }
    // Joins the letters of one tag in the order the employee holds them, so comparing the result
    // with "NAEBVI" checks the order as well as the content. A tag with no rights gives an empty
    // string.
    static QString letras(const TFuncionario& f, int tag)
    {
        QString s;
        for (const TPermissao& p : f.permissoes)
            if (p.codigoPermissao == tag) s += p.letraTipoPermissao;
        return s;
    }
    static QStringList nomes(const ListaFuncionarios& lista)
    {
        QStringList n;
        for (const auto& f : lista) n << f->nome;
        return n;
    }
};

// Each case goes through both entry points, the one that answers a code and the one that loads the
// employee, and both must accept or refuse it with the same text.
TEST_F(BdFuncionarioTeste, EntradaPorUsuarioESenha)
{
    cargo(1, "GERENTE");
    funcionario(10, "ANA", 1);
    funcionario(11, "BETO", 1);
    // ANA is stored as a hash and BETO in the older encoding, so the table below covers both ways
    // of checking a typed password.
    const QString hash = geraHashSenha("Forte#2024");
    const QString antiga = CodificaSenha("abc123", "C");  // a row from before the hashes
    login("ANA", 10, hash);
    login("BETO", 11, antiga);

    struct Caso {
        QString usuario;
        QString senha;
        QString resultado;  // the code, or the message raised
    };
    const Caso casos[] = {
        {"ANA", "Forte#2024", "10"},
        {"BETO", "abc123", "11"},
        {"ana", "Forte#2024", "10"},  // names compare ignoring case, as the older database did
        {"ANA", "   ", "Digite a senha!"},
        {"", "", "Digite a senha!"},  // the password is tested first
        {" ", "Forte#2024", "Informe o usuário!"},
        {"ANA", "forte#2024", "Usuário ou senha incorretos!"},
        {"BETO", "abc124", "Usuário ou senha incorretos!"},
        {"ANA", "abc123", "Usuário ou senha incorretos!"},  // another login's password
        {"ANA ", "Forte#2024", "Usuário ou senha incorretos!"},
        {"CIDA", "Forte#2024", "Usuário ou senha incorretos!"},
        {"ANA' OR '1'='1", "x", "Usuário ou senha incorretos!"},
    };
    for (const Caso& c : casos) {
        // A code that comes back is itself thrown as the text of an Erro, so success and refusal
        // both end up as one string to compare. ANA with the right password yields "10", and with
        // a blank one "Digite a senha!".
        const QString codigo = textoDoErro([&] {
            throw Erro(QString::number(TNEGFuncionario::getCodigoFuncionario(c.usuario, c.senha)));
        });
        EXPECT_EQ(codigo, c.resultado) << c.usuario.toStdString() << " / " << c.senha.toStdString();
        // The result is dereferenced without a test, which works because a refused login raises
        // instead of returning an empty pointer.
        const QString pelaPessoa = textoDoErro([&] {
            throw Erro(QString::number(TNEGFuncionario::getFuncionario(c.usuario, c.senha)->codigo));
        });
        EXPECT_EQ(pelaPessoa, c.resultado) << c.usuario.toStdString() << " / " << c.senha.toStdString();
    }
}

// Logging in loads an inactive employee in full, while loading by code answers nothing for the
// same person. A change to one path must not carry its filter over to the other.
TEST_F(BdFuncionarioTeste, EntradaTrazOFuncionarioComSeusDireitosMesmoInativo)
{
    cargo(1, "GERENTE");
    funcionario(10, "ANA", 1, false, 15.5);
    const QString hash = geraHashSenha("Forte#2024");
    login("ANA", 10, hash);
    // The marks sit at positions 0 and 4, include and view, which become the letters N and V
    // expected below.
    permissao("ANA", hash, 90, {"X", "", "", "", "X", ""});

    const auto f = TNEGFuncionario::getFuncionario("ana", "Forte#2024");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->codigo, 10);
    EXPECT_EQ(f->nome, "ANA");
    EXPECT_EQ(f->usuario, "ANA");  // as stored
    EXPECT_EQ(f->senha, hash);     // the stored form, never what was typed
    // The column was written as the number 15.5, and the expected amount is built from text with a
    // decimal comma.
    EXPECT_EQ(f->descontoMaximo, Moeda::deTexto("15,5"));
    EXPECT_EQ(letras(*f, 90), "NV");
    // the load by code leaves inactive employees out
    EXPECT_FALSE(TNEGFuncionario::getFuncionario(10));
}

// Each tag isolates one rule: 5 has every mark in upper case, 6 has them in lower case, 7 mixes
// values that do not count with one that does, and 8 belongs to another stored password.
TEST_F(BdFuncionarioTeste, DireitosSaemNaOrdemDasColunasESoComXMaiusculo)
{
    cargo(1, "GERENTE");
    funcionario(10, "ANA", 1);
    const QString hash = geraHashSenha("Forte#2024");
    login("ANA", 10, hash);
    permissao("ANA", hash, 5, {"X", "X", "X", "X", "X", "X"});
    permissao("ANA", hash, 6, {"x", "x", "x", "x", "x", "x"});
    // NULL, empty, a space, "S" and "Y" grant nothing. Only the sixth column holds "X", so the tag
    // yields just "I".
    permissao("ANA", hash, 7, {QString(), "", " ", "S", "Y", "X"});
    // rows kept under an older password of the same login grant nothing
    permissao("ANA", CodificaSenha("velha1", "C"), 8, {"X", "X", "X", "X", "X", "X"});

    const auto f = TNEGFuncionario::getFuncionario(10);
    ASSERT_TRUE(f);
    EXPECT_EQ(letras(*f, 5), "NAEBVI");
    EXPECT_EQ(letras(*f, 6), "");
    EXPECT_EQ(letras(*f, 7), "I");
    EXPECT_EQ(letras(*f, 8), "");
    // Six rights come from tag 5, none from 6, one from 7 and none from 8. Columns that grant
    // nothing therefore leave no entry in the list.
    EXPECT_EQ(f->permissoes.size(), 7);
    // The facade's static check and the employee's own method are both asked, since callers can
    // use either.
    EXPECT_TRUE(TNEGFuncionario::possuiPermissao(*f, TPermissao(5, u'B')));
    EXPECT_TRUE(f->possuiPermissao(TPermissao(7, u'I')));
    EXPECT_FALSE(f->possuiPermissao(TPermissao(7, u'N')));
    EXPECT_FALSE(f->possuiPermissao(TPermissao(6, u'N')));
    // An employee built in memory, without a load, holds no rights, even though the database has
    // some for the same code and name.
    EXPECT_FALSE(TFuncionario(10, "ANA").possuiPermissao(TPermissao(5, u'N')));
}

// Loading by code needs an active person but not a login.
TEST_F(BdFuncionarioTeste, FuncionarioPorCodigo)
{
    cargo(1, "GERENTE");
    funcionario(10, "ANA", 1, true, 12.25);
    funcionario(11, "BETO", 1, true);  // no login
    funcionario(12, "CIDA", 1, false);
    const QString hash = geraHashSenha("Forte#2024");
    login("ANA", 10, hash);

    const auto ana = TNEGFuncionario::getFuncionario(10);
    ASSERT_TRUE(ana);
    EXPECT_EQ(ana->codigo, 10);
    EXPECT_EQ(ana->nome, "ANA");
    EXPECT_EQ(ana->usuario, "ANA");
    EXPECT_EQ(ana->senha, hash);
    EXPECT_EQ(ana->descontoMaximo, Moeda::deTexto("12,25"));

    // An employee without a Senha row must still load, with user, password and rights left empty.
    // Requiring the login row in the load would make BETO disappear.
    const auto beto = TNEGFuncionario::getFuncionario(11);
    ASSERT_TRUE(beto);
    EXPECT_TRUE(beto->usuario.isEmpty());
    EXPECT_TRUE(beto->senha.isEmpty());
    EXPECT_TRUE(beto->permissoes.isEmpty());
    EXPECT_TRUE(beto->descontoMaximo.zero());  // an empty column is no discount

    EXPECT_FALSE(TNEGFuncionario::getFuncionario(12));  // inactive
    EXPECT_FALSE(TNEGFuncionario::getFuncionario(99));  // no such person
}

// SQLite keeps text that does not convert to a number even in a numeric column, so the load has to
// cope with it. "muito" becomes zero, while "7,5" is read with its decimal comma as seven and a
// half.
TEST_F(BdFuncionarioTeste, DescontoQueNaoENumeroValeZero)
{
    if (motor() != Motor::SQLite) GTEST_SKIP() << "only the embedded database keeps text in a number column";
    cargo(1, "GERENTE");
    funcionario(10, "ANA", 1, true, QStringLiteral("muito"));
    funcionario(11, "BETO", 1, true, QStringLiteral("7,5"));
    EXPECT_TRUE(TNEGFuncionario::getFuncionario(10)->descontoMaximo.zero());
    EXPECT_EQ(TNEGFuncionario::getFuncionario(11)->descontoMaximo, Moeda::deTexto("7,5"));
}

// Of the two flags of getFuncionarios, the first narrows the list to waiters and the second lets
// couriers in. Job titles are told apart by name and not by code, so cargo 4, "Motoboy", counts as
// a courier title like cargo 2.
TEST_F(BdFuncionarioTeste, ListasPorCargo)
{
    cargo(1, "GARCOM");
    cargo(2, "MOTOBOY");
    cargo(3, "GERENTE");
    cargo(4, "Motoboy");  // typed in lower case in the registration
    funcionario(10, "ANA", 1);
    funcionario(11, "BIA", 2);
    funcionario(12, "CAIO", 2, false);
    funcionario(13, "DUDA", 3);
    funcionario(14, "EDU", 1, false);
    funcionario(15, "FABI", 99);  // a job title with no Cargo row
    funcionario(16, "GIL", 4);
    funcionario(17, "AARAO", 3);
    // the list is ordered by the person's name, the couriers by the employee's
    Consulta(db()).sql("UPDATE Funcionario SET nmFuncionario = 'ZECA' WHERE cdPessoa = 16").exec();

    // BIA and GIL are left out as couriers, CAIO and EDU as inactive, and FABI because job title
    // 99 has no Cargo row.
    EXPECT_EQ(nomes(TDAOFuncionario::getFuncionarios(false, false)), QStringList({"AARAO", "ANA", "DUDA"}));
    EXPECT_EQ(nomes(TDAOFuncionario::getFuncionarios(true, false)), QStringList({"ANA"}));
    // Person 16 is GIL in Pessoa but shows up as ZECA, so the name carried by the list is the one
    // in Funcionario. FABI stays out even with couriers included.
    EXPECT_EQ(nomes(TDAOFuncionario::getFuncionarios(false, true)),
              QStringList({"AARAO", "ANA", "BIA", "DUDA", "ZECA"}));
    EXPECT_EQ(nomes(TNEGFuncionario::getMotoboys()), QStringList({"BIA", "ZECA"}));

    // the order window's list: waiters only for one customer identifier
    EXPECT_EQ(nomes(TNEGFuncionario::getFuncionarios()), QStringList({"AARAO", "ANA", "DUDA"}));
    // The same call answers differently after each change to this column, so the setting has to be
    // read again on each call. With no Configuracao row, or with another value, the list is the
    // wider one without couriers.
    sql("INSERT INTO Configuracao (cdConfiguracao, campo_19) VALUES (1, 'Trincalho')");
    EXPECT_EQ(nomes(TNEGFuncionario::getFuncionarios()), QStringList({"ANA"}));
    sql("UPDATE Configuracao SET campo_19 = 'OUTRA'");
    EXPECT_EQ(nomes(TNEGFuncionario::getFuncionarios()), QStringList({"AARAO", "ANA", "DUDA"}));

    // With no employees the lists come back empty and can still be used; nothing is raised.
    sql("DELETE FROM Funcionario");
    EXPECT_TRUE(TNEGFuncionario::getMotoboys().empty());
    EXPECT_TRUE(TDAOFuncionario::getFuncionarios(false, true).empty());
}

TEST_F(BdFuncionarioTeste, SemNomeVemPrimeiroNasListasNosDoisBancos)
{
    // An employee without a name comes before the named ones on both
    // engines, as on the shop's older database (PostgreSQL would put it last).
    cargo(1, "GARCOM");
    cargo(2, "MOTOBOY");
    funcionario(10, "ANA", 1);
    funcionario(11, "BIA", 2);
    funcionario(12, "CAIO", 2);
    funcionario(13, "DIDI", 2);
    sql("UPDATE Pessoa SET nmPessoa = NULL WHERE cdPessoa = 12");
    sql("UPDATE Funcionario SET nmFuncionario = NULL WHERE cdPessoa IN (11, 12)");
    // Compares codes because some of these employees have no name to show.
    const auto codigos = [](const ListaFuncionarios& lista) {
        QList<int> c;
        for (const auto& f : lista) c << f->codigo;
        return c;
    };
    // This list sorts by the name in Pessoa: 12 has none and comes first, then ANA, BIA and DIDI.
    // The missing Funcionario name of 11 does not move it.
    EXPECT_EQ(codigos(TDAOFuncionario::getFuncionarios(false, true)), QList<int>({12, 10, 11, 13}));
    // Here the Funcionario name decides, so 11 and 12 both lack one and precede DIDI. The test
    // also expects 11 before 12 within that tie.
    EXPECT_EQ(codigos(TNEGFuncionario::getMotoboys()), QList<int>({11, 12, 13}));
}

// A listing carries user, discount and rights but leaves the password empty, although the stored
// password is what decides which rights rows belong to the login.
TEST_F(BdFuncionarioTeste, ListadosRespondemPelosDireitosSemLevarASenha)
{
    cargo(1, "GARCOM");
    cargo(2, "MOTOBOY");
    funcionario(10, "ANA", 1, true, 3.0);
    funcionario(11, "BIA", 2);
    funcionario(12, "CAIO", 1);  // no login
    const QString hashAna = geraHashSenha("Forte#2024");
    const QString antigaBia = CodificaSenha("bia123", "C");
    login("ANA", 10, hashAna);
    login("BIA", 11, antigaBia);
    permissao("ANA", hashAna, 5, {"X", "", "", "X", "", ""});
    permissao("ANA", hashAna, 6, {"", "", "", "", "X", ""});
    // The stored password here differs from ANA's login row, so tag 7 must grant nothing in the
    // list, just as in the load by code.
    permissao("ANA", "outra", 7, {"X", "X", "X", "X", "X", "X"});
    permissao("BIA", antigaBia, 5, {"X", "X", "", "", "", ""});

    const ListaFuncionarios todos = TDAOFuncionario::getFuncionarios(false, true);
    // Stops the test if the order or the size is wrong, because the lines below pick employees by
    // position.
    ASSERT_EQ(nomes(todos), QStringList({"ANA", "BIA", "CAIO"}));
    for (const auto& f : todos) EXPECT_TRUE(f->senha.isEmpty()) << f->nome.toStdString();

    const TFuncionario& ana = *todos[0];
    EXPECT_EQ(ana.codigo, 10);
    EXPECT_EQ(ana.usuario, "ANA");
    EXPECT_EQ(ana.descontoMaximo, Moeda::inteiro(3));
    EXPECT_EQ(letras(ana, 5), "NB");
    EXPECT_EQ(letras(ana, 6), "V");
    EXPECT_FALSE(ana.possuiPermissao(TPermissao(7, u'N')));
    EXPECT_TRUE(TNEGFuncionario::possuiPermissao(ana, TPermissao(6, u'V')));

    // each listed employee answers as the load by code does
    const auto anaPorCodigo = TNEGFuncionario::getFuncionario(10);
    // Both paths find three rights: N and B from tag 5 and V from tag 6.
    EXPECT_EQ(ana.permissoes.size(), anaPorCodigo->permissoes.size());
    const ListaFuncionarios motoboys = TNEGFuncionario::getMotoboys();
    ASSERT_EQ(motoboys.size(), 1u);
    EXPECT_EQ(letras(*motoboys[0], 5), "NA");
    // CAIO has no login and is still listed, with user and rights empty.
    EXPECT_TRUE(todos[2]->usuario.isEmpty());
    EXPECT_TRUE(todos[2]->permissoes.isEmpty());
}

// The commission is read from Pessoa, and no Funcionario row is needed. A NULL column and an
// unknown person both answer 0.0, so a caller cannot tell them apart.
TEST_F(BdFuncionarioTeste, Comissao)
{
    sql("INSERT INTO Pessoa (cdPessoa, nmPessoa, vlComissao) VALUES (1, 'ANA', 2.5)");
    sql("INSERT INTO Pessoa (cdPessoa, nmPessoa) VALUES (2, 'BETO')");
    EXPECT_DOUBLE_EQ(TNEGFuncionario::getComissao(1), 2.5);
    EXPECT_DOUBLE_EQ(TNEGFuncionario::getComissao(2), 0.0);
    EXPECT_DOUBLE_EQ(TNEGFuncionario::getComissao(3), 0.0);
}

}  // namespace

// The supervisor releases' check reads the typed login's own rights from the
// database, whatever the logged-in user holds, and knows both stored forms
// of a password.
TEST_F(BdFuncionarioTeste, LiberacaoPorSenhaPeloDireitoDoLoginDigitado)
{
    const QString super = geraHashSenha("Supervisor12");
    // No Pessoa or Funcionario rows are created for these logins: the check works from Senha and
    // Permissao alone.
    login("SUPER", 20, super);
    permissao("SUPER", super, 852, {"", "", "", "", "X", ""});
    const QString velho = CodificaSenha("abc123", "C");
    login("VELHO", 21, velho);
    permissao("VELHO", velho, 852, {"", "", "", "", "X", ""});
    const QString branco = geraHashSenha("xyz");
    login("BRANCO", 22, branco);
    // The view column decides the release. Here it holds a space while the other five are marked,
    // so tag 852 is refused.
    permissao("BRANCO", branco, 852, {"X", "X", "X", "X", " ", "X"});
    // A "V" in the view column is enough to release, although a loaded employee gets a right only
    // from "X". The two readings of the same table follow different rules.
    permissao("BRANCO", branco, 853, {"", "", "", "", "V", ""});
    // a right kept under the password the login had before its change
    login("TROCOU", 23, geraHashSenha("nova"));
    permissao("TROCOU", CodificaSenha("velha", "C"), 852, {"", "", "", "", "X", ""});

    struct Caso {
        const char* usuario;
        const char* senha;
        const char* tag;
        bool libera;
    };
    // TROCOU is refused with either password: "nova" matches the login, but the right is filed
    // under the old one, and "velha" no longer matches the login. An empty user, an empty password
    // or a tag that is not a number answers false here, whereas the login functions raise a
    // message for blank fields.
    const Caso casos[] = {
        {"SUPER", "Supervisor12", "852", true},  {"super", "Supervisor12", "852", true},
        {"SUPER", "Supervisor1", "852", false},  {"SUPER", "Supervisor12", "853", false},
        {"VELHO", "abc123", "852", true},        {"VELHO", "abc124", "852", false},
        {"BRANCO", "xyz", "852", false},         {"BRANCO", "xyz", "853", true},
        {"TROCOU", "nova", "852", false},        {"TROCOU", "velha", "852", false},
        {"NINGUEM", "abc123", "852", false},     {"", "Supervisor12", "852", false},
        {"SUPER", "", "852", false},             {"SUPER", "Supervisor12", "X52", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TNEGFuncionario::liberacaoPorSenha(c.usuario, c.senha, c.tag), c.libera)
            << c.usuario << " / " << c.senha << " / " << c.tag;
}
