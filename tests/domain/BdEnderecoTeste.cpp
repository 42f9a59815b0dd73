/*
 * Checks how addresses are read, validated and saved in a test database, through the data access
 * (TDAOEndereco) and the façade over it (TNEGEndereco). Each test starts from the rows SetUp
 * inserts, and the neighbourhood codes 1 to 3, their fees and the two municipality codes in the
 * expected values come from there. Main addresses are planted with plain SQL and read back through
 * the classes, while delivery addresses are both saved and read through the façade. Several tests
 * compare the two layers, because the façade cleans some texts that the data access returns as
 * stored.
 */
#include "domain/NEGEndereco.h"
#include "fixtures/BancoLoja.h"
#include "platform/Erros.h"

namespace {

// A shop with its neighbourhoods (made by the start-up upgrade), one region,
// the configuration row and a few addresses.
class BdEndereco : public BancoLoja {
protected:
    void SetUp() override
    {
        SetUpComBairros();
        // A skip or fatal failure inside SetUpComBairros only returns from that call, so it has to
        // be asked about before touching the tables.
        if (IsSkipped() || HasFatalFailure()) return;
        sql("INSERT INTO Regiao (cdRegiao, dsRegiao) VALUES (1, 'Norte')");
        // This municipality, 3550308, is the one an address with none of its own falls back to.
        // The delivery switch starts off, and ligaDelivery changes it on this row.
        sql("INSERT INTO Configuracao (cdConfiguracao, Codigo_Municipio, UsaVeskDelivery) VALUES (1, '3550308', 0)");
        sql("INSERT INTO Municipio (cdMunicipio, dsMunicipio, dsUF) VALUES ('3550308', 'São Paulo', 'SP')");
        sql("INSERT INTO Municipio (cdMunicipio, dsMunicipio, dsUF) VALUES ('3548500', 'Santos', 'SP')");
        sql("INSERT INTO Bairro (cdBairro, dsBairro, vlTaxa, cdRegiao) VALUES (1, 'Centro', 5, 1)");
        // Neighbourhood 2 is registered but has a NULL fee, which must read as zero just like a
        // code with no row.
        sql("INSERT INTO Bairro (cdBairro, dsBairro, vlTaxa, cdRegiao) VALUES (2, 'Sem Taxa', NULL, 1)");
        sql("INSERT INTO Bairro (cdBairro, dsBairro, vlTaxa, cdRegiao) VALUES (3, 'Vila Mariana', 4.99, 1)");
    }

    // The text arguments go into the SQL as they are, so the caller supplies the quotes or the
    // word NULL: "'Jardim Novo'" is a value, "NULL" is a null.
    void enderecoPrincipal(int cdPessoa, const QString& cdBairro, const QString& cdMunicipio,
                           const QString& dsBairro = QStringLiteral("'Bairro Digitado'"),
                           const QString& cdCidade = QStringLiteral("'3548500'"))
    {
        // The first arg() fills both %1 with the person's code, so person 10 gets cdEndereco 10.
        // The second fills %2 to %5 in one pass, in the order dsBairro, cdBairro, cdMunicipio,
        // cdCidade.
        sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, cdEndereco, nmLogradouro, nrNumero, dsComplemento, "
                           "dsBairro, cdBairro, dsCidade, cdMunicipio, cdCidade, dsUf, dsCep) VALUES (%1, %1, "
                           "'Rua A', '10', 'fundos', %2, %3, 'Santos', %4, %5, 'SP', '11010000')")
                .arg(cdPessoa)
                .arg(dsBairro, cdBairro, cdMunicipio, cdCidade));
    }

    // The UPDATE has no WHERE because the fixture holds a single configuration row.
    void ligaDelivery(bool ligado)
    {
        Consulta(db()).sql("UPDATE Configuracao SET UsaVeskDelivery = :v").bind(":v", ligado).exec();
    }
};

Moeda reais(const char* texto) { return Moeda::deTexto(QString::fromLatin1(texto)); }

TEST_F(BdEndereco, taxaDeEntregaVemDoBairro)
{
    const struct {
        int cdBairro;
        // Code 1 has fee 5, code 3 has 4.99, code 2 has a NULL fee, and 0, -1 and 999 match no
        // row. The last four give a zero Moeda, not an error.
        Moeda taxa;
    } casos[] = {{1, reais("5,00")}, {3, reais("4,99")}, {2, Moeda()}, {0, Moeda()}, {-1, Moeda()}, {999, Moeda()}};
    for (const auto& c : casos) {
        EXPECT_EQ(TDAOEndereco::GetTaxaEntrega(c.cdBairro), c.taxa) << c.cdBairro;
        EXPECT_EQ(TNEGEndereco::GetTaxaEntrega(c.cdBairro), c.taxa) << c.cdBairro;
    }
}

TEST_F(BdEndereco, enderecoPrincipalComBairroCadastradoTomaNomeETaxaDele)
{
    // The helper's default typed name is 'Bairro Digitado', so reading 'Centro' below proves that
    // the registered name replaced it.
    enderecoPrincipal(10, "1", "'3548500'");
    const TEndereco e = TDAOEndereco::GetEnderecoPrincipal(10);
    EXPECT_EQ(e.cdPessoa, 10);
    EXPECT_EQ(e.nmLogradouro, QStringLiteral("Rua A"));
    EXPECT_EQ(e.nrNumero, QStringLiteral("10"));
    EXPECT_EQ(e.dsComplemento, QStringLiteral("fundos"));
    EXPECT_EQ(e.dsCep, QStringLiteral("11010000"));
    EXPECT_EQ(e.dsCidade, QStringLiteral("Santos"));
    EXPECT_EQ(e.dsUF, QStringLiteral("SP"));
    EXPECT_EQ(e.cdBairro, 1);
    EXPECT_EQ(e.dsBairro, QStringLiteral("Centro"));
    EXPECT_EQ(e.taxaEntrega, reais("5,00"));
    EXPECT_EQ(e.cdMunicipio, 3548500);
    EXPECT_EQ(e.cdCidade, 3548500);
}

TEST_F(BdEndereco, enderecoPrincipalSemBairroFicaComONomeDigitadoESemTaxa)
{
    enderecoPrincipal(11, "NULL", "'3548500'", "'Jardim Novo'", "NULL");
    const TEndereco e = TDAOEndereco::GetEnderecoPrincipal(11);
    // NULL codes come back as -1 here, whereas a person with no address at all gets 0 in the same
    // fields.
    EXPECT_EQ(e.cdBairro, -1);
    EXPECT_EQ(e.cdCidade, -1);
    EXPECT_EQ(e.dsBairro, QStringLiteral("Jardim Novo"));
    EXPECT_TRUE(e.taxaEntrega.zero());

    // a code pointing at no registered neighbourhood keeps the typed name too
    enderecoPrincipal(12, "77", "'3548500'", "'Morro'");
    const TEndereco semCadastro = TDAOEndereco::GetEnderecoPrincipal(12);
    // The unknown code is handed back as stored, so a positive cdBairro does not prove that the
    // neighbourhood is registered.
    EXPECT_EQ(semCadastro.cdBairro, 77);
    EXPECT_EQ(semCadastro.dsBairro, QStringLiteral("Morro"));
    EXPECT_TRUE(semCadastro.taxaEntrega.zero());
}

TEST_F(BdEndereco, enderecoPrincipalSemMunicipioTomaODaLoja)
{
    enderecoPrincipal(13, "1", "NULL");
    EXPECT_EQ(TDAOEndereco::GetEnderecoPrincipal(13).cdMunicipio, 3550308);

    // a municipality that is not a number reads 0
    enderecoPrincipal(14, "1", "'abc'");
    // The shop's municipality stands in for NULL only: 'abc' gives 0, not 3550308.
    EXPECT_EQ(TDAOEndereco::GetEnderecoPrincipal(14).cdMunicipio, 0);
}

TEST_F(BdEndereco, pessoaSemEnderecoPrincipalRecebeEnderecoVazio)
{
    // No address is not an error in either layer: the result has zero codes and empty texts. The
    // shop's municipality is not filled in either, so cdMunicipio 0 with cdPessoa 0 marks the
    // missing address.
    for (const TEndereco& e : {TDAOEndereco::GetEnderecoPrincipal(99), TNEGEndereco::GetEnderecoPrincipal(99)}) {
        EXPECT_EQ(e.cdPessoa, 0);
        EXPECT_EQ(e.cdBairro, 0);
        EXPECT_EQ(e.cdMunicipio, 0);
        EXPECT_EQ(e.cdCidade, 0);
        EXPECT_TRUE(e.taxaEntrega.zero());
        EXPECT_TRUE(e.nmLogradouro.isEmpty() && e.nrNumero.isEmpty() && e.dsBairro.isEmpty()
                    && e.dsCidade.isEmpty() && e.dsUF.isEmpty() && e.dsCep.isEmpty() && e.dsComplemento.isEmpty());
    }
}

TEST_F(BdEndereco, fachadaLimpaOsTextosDoEnderecoPrincipal)
{
    // The texts are bound because the apostrophes would end a literal pasted into the SQL, as
    // enderecoPrincipal does.
    Consulta(db())
        .sql("INSERT INTO Endereco (cdPessoa, cdEndereco, nmLogradouro, nrNumero, dsComplemento, dsBairro, cdBairro, "
             "dsCidade, cdMunicipio, dsUf, dsCep) VALUES (20, 20, :rua, :numero, :compl, :bairro, NULL, :cidade, "
             "'3548500', 'SP', '11010000')")
        .bind(":rua", QStringLiteral("Rua D'Ávila \"Centro\""))
        .bind(":numero", QStringLiteral("1'A"))
        .bind(":compl", QStringLiteral("Bloco A&B <fundos>"))
        .bind(":bairro", QStringLiteral("Conceição"))
        .bind(":cidade", QStringLiteral("São Vicente"))
        .exec();
    const TEndereco e = TNEGEndereco::GetEnderecoPrincipal(20);
    // The apostrophe becomes a space, the accent on Á is dropped and each double quote turns into
    // &quot;, so D'Ávila reads D Avila.
    EXPECT_EQ(e.nmLogradouro, QStringLiteral("Rua D Avila &quot;Centro&quot;"));
    // The characters &, < and > each become one space and nothing is trimmed. The space before
    // <fundos> and the one replacing < therefore stand together, and a final space remains.
    EXPECT_EQ(e.dsComplemento, QStringLiteral("Bloco A B  fundos "));
    EXPECT_EQ(e.dsBairro, QStringLiteral("Conceicao"));
    EXPECT_EQ(e.dsCidade, QStringLiteral("Sao Vicente"));
    // the other fields come back as stored
    EXPECT_EQ(e.nrNumero, QStringLiteral("1'A"));
    EXPECT_EQ(e.dsUF, QStringLiteral("SP"));
    EXPECT_EQ(e.cdMunicipio, 3548500);
    // the data access alone leaves the texts as they are
    EXPECT_EQ(TDAOEndereco::GetEnderecoPrincipal(20).nmLogradouro, QStringLiteral("Rua D'Ávila \"Centro\""));
}

// Each case alters one copy of a complete address and states the message expected, so a new rule
// needs only a new row in the table.
TEST_F(BdEndereco, validacaoDoEnderecoDigitado)
{
    // The arguments are positional: after the city's name come cdMunicipio, the number, cdCidade
    // and cdBairro. cdCidade is 0 here and the address still passes, so the city check rests on
    // cdMunicipio.
    const TEndereco completo(1, QStringLiteral("Rua A"), {}, {}, QStringLiteral("Centro"), QStringLiteral("Santos"),
                             3548500, QStringLiteral("10"), 0, 1, QStringLiteral("SP"));
    struct Caso {
        const char* nome;
        bool delivery;
        // Receives a fresh copy of the complete address, so changes do not pile up from case to
        // case.
        std::function<void(TEndereco&)> muda;
        QString mensagem;  // empty: passes
    };
    // The delivery switch decides which neighbourhood field is required: the code when it is on,
    // the typed name when it is off. With both street and number missing the street's message is
    // given, which fixes the order of the checks.
    const Caso casos[] = {
        {"completo", true, [](TEndereco&) {}, {}},
        {"sem rua", true, [](TEndereco& e) { e.nmLogradouro.clear(); }, QStringLiteral("Campo endereço não preenchido!")},
        {"sem rua nem número", true, [](TEndereco& e) { e.nmLogradouro.clear(); e.nrNumero.clear(); },
         QStringLiteral("Campo endereço não preenchido!")},
        {"sem número", true, [](TEndereco& e) { e.nrNumero.clear(); }, QStringLiteral("Campo número não preenchido!")},
        {"sem estado", true, [](TEndereco& e) { e.dsUF.clear(); }, QStringLiteral("Campo estado não preenchido!")},
        {"sem cidade", true, [](TEndereco& e) { e.cdMunicipio = 0; }, QStringLiteral("Campo cidade não preenchido")},
        {"sem código de bairro, delivery ligado", true, [](TEndereco& e) { e.cdBairro = 0; },
         QStringLiteral("Campo bairro não preenchido!")},
        {"sem código de bairro, delivery desligado", false, [](TEndereco& e) { e.cdBairro = 0; }, {}},
        {"sem nome de bairro, delivery desligado", false, [](TEndereco& e) { e.dsBairro.clear(); },
         QStringLiteral("Campo bairro não preenchido!")},
        {"sem nome de bairro, delivery ligado", true, [](TEndereco& e) { e.dsBairro.clear(); }, {}},
        {"brancos contam como preenchidos", true, [](TEndereco& e) { e.nmLogradouro = e.nrNumero = e.dsUF = u" "_qs; }, {}},
    };
    for (const auto& c : casos) {
        // The switch is not a parameter of the validation; it sits in the configuration row, so it
        // has to be written before each call.
        ligaDelivery(c.delivery);
        TEndereco e = completo;
        c.muda(e);
        // The leftover text shows that the validation sets the message itself: in a passing case
        // it must come back empty, not merely untouched.
        QString mensagem = QStringLiteral("resto de antes");
        EXPECT_EQ(TNEGEndereco::ValidaCamposEndereco(e, mensagem), c.mensagem.isEmpty()) << c.nome;
        EXPECT_EQ(mensagem, c.mensagem) << c.nome;
    }
}

// Saving again for the same person updates the one row with the second address, except nrPedidoApp
// and CpfCnpj, which keep the values of the first save.
TEST_F(BdEndereco, enderecoDeEntregaSalvoDuasVezesFicaUmaLinhaComODaPrimeiraVezNoAppENoDocumento)
{
    // A missing delivery address is an empty optional, unlike the main address, which comes back
    // as an empty object.
    EXPECT_FALSE(TNEGEndereco::GetEnderecoEntrega(30).has_value());

    TEndereco primeiro(30, QStringLiteral("Rua Um"), QStringLiteral("casa"), QStringLiteral("11010000"),
                       QStringLiteral("Centro"), QStringLiteral("Santos"), 3548500, QStringLiteral("1"), 3548500, 1,
                       QStringLiteral("SP"));
    primeiro.nomePessoa = QStringLiteral("Ana");
    primeiro.telefone = QStringLiteral("13999990000");
    primeiro.nrPedidoApp = 555;
    primeiro.CpfCnpj = QStringLiteral("12345678909");
    // Nearly every field differs from the first address, so a column the update forgot would show.
    // cdCidade is 7 and not the municipality's code, so swapping the two would show as well.
    TEndereco segundo(30, QStringLiteral("Av Dois"), QStringLiteral("apto 3"), QStringLiteral("11020000"),
                      QStringLiteral("Vila Mariana"), QStringLiteral("São Paulo"), 3550308, QStringLiteral("200"), 7, 3,
                      QStringLiteral("SP"));
    segundo.nomePessoa = QStringLiteral("Bia");
    segundo.telefone = QStringLiteral("11988887777");
    segundo.nrPedidoApp = 999;
    segundo.CpfCnpj = QStringLiteral("98765432100");

    {
        // Both saves share one transaction, so the second has to find a row that is not committed
        // yet and update it.
        Transacao t(db());
        TNEGEndereco::SalvaEnderecoEntrega(primeiro, true);
        TNEGEndereco::SalvaEnderecoEntrega(segundo, true);
        t.commit();
    }
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM EnderecoEntrega").toInt(), 1);
    // 555 is the first save's order number; the 999 of the second is not written over it.
    EXPECT_EQ(escalar("SELECT nrPedidoApp FROM EnderecoEntrega").toInt(), 555);
    EXPECT_EQ(escalar("SELECT CpfCnpj FROM EnderecoEntrega").toString(), QStringLiteral("12345678909"));

    const auto lido = TNEGEndereco::GetEnderecoEntrega(30);
    ASSERT_TRUE(lido.has_value());
    EXPECT_EQ(lido->cdPessoa, 30);
    EXPECT_EQ(lido->nmLogradouro, QStringLiteral("Av Dois"));
    EXPECT_EQ(lido->dsComplemento, QStringLiteral("apto 3"));
    EXPECT_EQ(lido->dsCep, QStringLiteral("11020000"));
    EXPECT_EQ(lido->dsBairro, QStringLiteral("Vila Mariana"));
    EXPECT_EQ(lido->dsCidade, QStringLiteral("São Paulo"));
    EXPECT_EQ(lido->dsUF, QStringLiteral("SP"));
    EXPECT_EQ(lido->nrNumero, QStringLiteral("200"));
    EXPECT_EQ(lido->cdMunicipio, 3550308);
    EXPECT_EQ(lido->cdCidade, 7);
    EXPECT_EQ(lido->cdBairro, 3);
    EXPECT_EQ(lido->nomePessoa, QStringLiteral("Bia"));
    EXPECT_EQ(lido->telefone, QStringLiteral("11988887777"));
    // No fee was set on either address: 4.99 is the fee of neighbourhood 3, the code saved the
    // second time.
    EXPECT_EQ(lido->taxaEntrega, reais("4,99"));
    // not read back
    EXPECT_EQ(lido->nrPedidoApp, 0);
    EXPECT_TRUE(lido->CpfCnpj.isEmpty());
}

TEST_F(BdEndereco, falhaAoSalvarEntregaChegaComAMensagemDoBancoEOChamadorDesfaz)
{
    TEndereco e(31, QStringLiteral("Rua Um"), {}, {}, QStringLiteral("Centro"), {}, 0, QStringLiteral("1"), 0, 1,
                QStringLiteral("SP"));
    // Saved outside any Transacao opened here, so this row must outlive the rollback further down.
    TNEGEndereco::SalvaEnderecoEntrega(e, true);
    // With the table renamed, the next save fails in the database itself. The name is put back at
    // once because the second half of the test saves to the same table.
    executa(db(), QStringLiteral("ALTER TABLE EnderecoEntrega RENAME TO EnderecoEntregaAntigo"));
    EXPECT_THROW(TNEGEndereco::SalvaEnderecoEntrega(e, true), Erro);
    executa(db(), QStringLiteral("ALTER TABLE EnderecoEntregaAntigo RENAME TO EnderecoEntrega"));

    // inside the caller's transaction: a failure after the save loses it whole
    try {
        // The bad INSERT throws before commit() is reached, and t is destroyed uncommitted as the
        // exception leaves the block, which undoes the save of person 32.
        Transacao t(db());
        TNEGEndereco::SalvaEnderecoEntrega(TEndereco(32, QStringLiteral("Rua Dois"), {}, {}, {}, {}, 0,
                                                     QStringLiteral("2"), 0, 0, QStringLiteral("SP")),
                                           true);
        Consulta(db()).sql("INSERT INTO TabelaQueNaoExiste (x) VALUES (1)").exec();
        t.commit();
    } catch (const ErroBanco&) {
    }
    EXPECT_FALSE(TNEGEndereco::GetEnderecoEntrega(32).has_value());
    // Person 31 was saved before the transaction began, so only 32 is lost.
    EXPECT_TRUE(TNEGEndereco::GetEnderecoEntrega(31).has_value());
}

TEST_F(BdEndereco, alteraEnderecoPrincipal)
{
    // The second person is there to catch an update that reaches more rows than the one asked for.
    enderecoPrincipal(40, "1", "'3548500'");
    enderecoPrincipal(41, "1", "'3548500'");
    // Starts from the address as read, so the fields left alone below are written back with their
    // stored values.
    TEndereco e = TDAOEndereco::GetEnderecoPrincipal(40);
    e.nmLogradouro = QStringLiteral("Travessa Nova");
    e.nrNumero = QStringLiteral("5A");
    e.cdBairro = 3;
    e.dsBairro = QStringLiteral("Vila Mariana");
    e.cdMunicipio = 3550308;
    e.cdCidade = 3550308;
    e.dsCidade = QStringLiteral("São Paulo");
    TNEGEndereco::AlteraEnderecoPrincipal(e);

    const TEndereco lido = TDAOEndereco::GetEnderecoPrincipal(40);
    EXPECT_EQ(lido.nmLogradouro, QStringLiteral("Travessa Nova"));
    EXPECT_EQ(lido.nrNumero, QStringLiteral("5A"));
    EXPECT_EQ(lido.cdBairro, 3);
    // The fee was not edited: it follows from the new cdBairro, 3, when the address is read again.
    EXPECT_EQ(lido.taxaEntrega, reais("4,99"));
    EXPECT_EQ(lido.cdMunicipio, 3550308);
    EXPECT_EQ(lido.cdCidade, 3550308);
    EXPECT_EQ(lido.dsCidade, QStringLiteral("São Paulo"));
    // the other person's address is untouched
    EXPECT_EQ(TDAOEndereco::GetEnderecoPrincipal(41).nmLogradouro, QStringLiteral("Rua A"));
}

TEST_F(BdEndereco, codigosPeloNomeInteiro)
{
    // The name must match whole, with upper and lower case taken as equal: 'Vila' alone finds
    // nothing and gives 0.
    EXPECT_EQ(TNEGEndereco::GetCdBairro(QStringLiteral("Vila Mariana")), 3);
    EXPECT_EQ(TNEGEndereco::GetCdBairro(QStringLiteral("VILA MARIANA")), 3);
    EXPECT_EQ(TNEGEndereco::GetCdBairro(QStringLiteral("Vila")), 0);
    // Treated as data, this is just a name nobody registered. Pasted into the SQL it would make
    // the condition true for every row and return some code other than 0.
    EXPECT_EQ(TNEGEndereco::GetCdBairro(QStringLiteral("Centro' OR '1'='1")), 0);
    EXPECT_EQ(TNEGEndereco::GetCdMunicipio(QStringLiteral("Santos")), 3548500);
    // Case is ignored for accented letters too, so Ã matches ã, but the accent itself counts: 'Sao
    // Paulo' gives 0.
    EXPECT_EQ(TNEGEndereco::GetCdMunicipio(QStringLiteral("SÃO PAULO")), 3550308);
    EXPECT_EQ(TNEGEndereco::GetCdMunicipio(QStringLiteral("Sao Paulo")), 0);
    EXPECT_EQ(TNEGEndereco::GetCdMunicipio(QString()), 0);
}

TEST_F(BdEndereco, nomeRepetidoDaOMenorCodigoNosDoisBancos)
{
    // The same name in two cities: the lower code on both engines, even
    // after that row was changed (PostgreSQL would hand over the rows in the
    // order it keeps them, which moves with every update).
    sql("INSERT INTO Bairro (cdBairro, dsBairro, vlTaxa, cdRegiao) VALUES (4, 'Centro', 7, 1)");
    sql("UPDATE Bairro SET vlTaxa = 6 WHERE cdBairro = 1");
    // Rows 1 and 4 are both 'Centro' and differ only in fee; the lower code must win although row
    // 1 was the last one written.
    EXPECT_EQ(TNEGEndereco::GetCdBairro(QStringLiteral("centro")), 1);
    sql("INSERT INTO Municipio (cdMunicipio, dsMunicipio, dsUF) VALUES ('2901007', 'Bom Jesus', 'BA')");
    sql("INSERT INTO Municipio (cdMunicipio, dsMunicipio, dsUF) VALUES ('4302402', 'Bom Jesus', 'RS')");
    // The state is already 'BA'. The update matters only because PostgreSQL stores a new version
    // of the row even when no value changes.
    sql("UPDATE Municipio SET dsUF = 'BA' WHERE cdMunicipio = '2901007'");
    EXPECT_EQ(TNEGEndereco::GetCdMunicipio(QStringLiteral("BOM JESUS")), 2901007);
}

}  // namespace
