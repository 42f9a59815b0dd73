// The order window's quick registration of a delivery customer: a new one's
// rows, a stored one brought up to date without losing its data, the
// consumer customer left alone, and a failure that leaves nothing.
#include "ClientesPedidoBanco.h"

#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// The workstation's clock on a day other than the server's.
const QDate kDiaEstacao = QDate(2025, 4, 7);

class BdFrmPedidosCadastroCliente : public ClientesPedidoBanco {
protected:
    void SetUp() override
    {
        ClientesPedidoBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        relogioDaEstacaoEm(QDateTime(kDiaEstacao, QTime(22, 30)));
    }
    // A new customer's delivery fields as the attendant fills them.
    static void preencheNovo(TFrmPedidos* j, const QString& documento)
    {
        j->EdtCdPessoa->clear();
        j->EdtTelefone->setText(QStringLiteral("(79) 9912-3456"));
        j->EdtNome->setText(QStringLiteral("JOANA SILVA"));
        j->EdtCPFDelivery->setText(documento);
        j->EdtEndereco->setText(QStringLiteral("RUA DO SOL"));
        j->EdtNumero->setText(QStringLiteral("45"));
        j->EdtReferencia->setText(QStringLiteral("FUNDOS"));
        j->EdtCep->setText(QStringLiteral("04010100"));
        j->CbxBairro->setCurrentIndex(j->CbxBairro->findText(QStringLiteral("VILA MARIANA")));
        j->EdtCdBairro->setText(QStringLiteral("7"));
        j->EdtCdMunicipio->setText(QStringLiteral("3550308"));
    }
    int pessoas() { return escalar(QStringLiteral("SELECT COUNT(*) FROM Pessoa")).toInt(); }
};

struct CasoDocumento {
    const char* nome;
    const char* digitado;
    const char* existir;
    const char* tabela;  // the document row's
    const char* guardado;
};

class BdFrmPedidosCadastroDocumento : public BdFrmPedidosCadastroCliente,
                                       public ::testing::WithParamInterface<CasoDocumento> {};

TEST_P(BdFrmPedidosCadastroDocumento, ClienteNovoDoDelivery)
{
    const CasoDocumento& c = GetParam();
    cliente({.cd = 80, .nome = "JA CADASTRADO", .telefone = "1111-2222"});
    sql("INSERT INTO Telefone (CdTelefone, cdPessoa, nmTelefone) VALUES (900, 80, '3333-4444')");
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    preencheNovo(j, QString::fromLatin1(c.digitado));
    j->SalvaClienteDelivery();

    EXPECT_EQ(j->EdtCdPessoa->text(), QStringLiteral("81"));
    EXPECT_EQ(coluna("SELECT nmPessoa || '|' || Ser || '|' || dsAtivo || '|' || Existir || '|' || dsUsuario || '|' "
                     "|| COALESCE(dsMemo, 'NULL') FROM Pessoa WHERE cdPessoa = :cd",
                     81),
              QStringLiteral("JOANA SILVA|C|S|%1|1 MARIA|").arg(QString::fromLatin1(c.existir)));
    // the workstation's day, not the server's
    Consulta data(db());
    data.sql(QStringLiteral("SELECT dtCadastro FROM Pessoa WHERE cdPessoa = 81")).exec();
    ASSERT_TRUE(data.next());
    EXPECT_EQ(data.data(QStringLiteral("dtCadastro")), kDiaEstacao);

    EXPECT_EQ(coluna("SELECT cdCodigo || '|' || dsPublicoPrivado || '|' || dsExcluir || '|' || "
                     "CAST(CAST(dsLimCredito AS INTEGER) AS VARCHAR(10)) || '|' || nrDiaVenc || '|' || nrDiaVenc2 || "
                     "'|' || cdRegiao || '|' || cdPessoa_1 || '|' || dsAtacado || '|' || dsRestricao || '|' || "
                     "CAST(CAST(vlDescVista AS INTEGER) AS VARCHAR(10)) || '|' || "
                     "CAST(CAST(vlDescPrazo AS INTEGER) AS VARCHAR(10)) || '|' || dsVista "
                     "FROM Cliente WHERE cdPessoa = :cd",
                     81),
              QStringLiteral("1|I|S|380|0|2|1|1|N|N|0|0|N"));

    const QString tabela = QString::fromLatin1(c.tabela);
    if (tabela == u"P_Fisica") {
        EXPECT_EQ(coluna("SELECT dsCpf || '|' || CAST(dtNascimento AS VARCHAR(10)) FROM P_Fisica WHERE cdPessoa = :cd",
                         81),
                  QString::fromLatin1(c.guardado) + QStringLiteral("|1900-01-01"));
        EXPECT_EQ(coluna("SELECT COUNT(*) FROM P_Juridica WHERE cdPessoa = :cd", 81), QStringLiteral("0"));
    } else {
        EXPECT_EQ(coluna("SELECT CGC || '|' || nmRazao || '|' || dsInscricaoEstadual || '|' || nmContato || '|' || "
                         "dsTelefContato || '|' || dsRamalContato FROM P_Juridica WHERE cdPessoa = :cd",
                         81),
                  QString::fromLatin1(c.guardado) + QStringLiteral("|JOANA SILVA||||"));
        EXPECT_EQ(coluna("SELECT COUNT(*) FROM P_Fisica WHERE cdPessoa = :cd", 81), QStringLiteral("0"));
    }
    // the next phone code, its extension NULL
    EXPECT_EQ(coluna("SELECT CdTelefone || '|' || nmTelefone || '|' || dsTelefone || '|' || "
                     "COALESCE(dsRamal, 'NULL') FROM Telefone WHERE cdPessoa = :cd",
                     81),
              QStringLiteral("901|(79) 9912-3456||NULL"));
    EXPECT_EQ(coluna("SELECT cdEndereco || '|' || nmLogradouro || '|' || nrNumero || '|' || dsComplemento || '|' || "
                     "dsCep || '|' || dsBairro || '|' || cdBairro || '|' || cdMunicipio || '|' || dsCidade || '|' || "
                     "dsUf FROM Endereco WHERE cdPessoa = :cd",
                     81),
              QStringLiteral("81|RUA DO SOL|45|FUNDOS|04010100|VILA MARIANA|7|3550308|SÃO PAULO|SP"));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, BdFrmPedidosCadastroDocumento,
    ::testing::Values(CasoDocumento{"cpf", "11122233344", "F", "P_Fisica", "11122233344"},
                      CasoDocumento{"cnpj", "12345678000190", "J", "P_Juridica", "12345678000190"},
                      CasoDocumento{"noveDigitos", "123456789", "F", "P_Fisica", "123456789"},
                      CasoDocumento{"nenhum", "", "F", "P_Fisica", ""}),
    [](const ::testing::TestParamInfo<CasoDocumento>& i) { return std::string(i.param.nome); });

// The first customer of a new shop does not take the consumer's code.
TEST_F(BdFrmPedidosCadastroCliente, OPrimeiroClienteNaoTomaOCodigoDoConsumidor)
{
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    preencheNovo(j, QString());
    j->EdtCdBairro->clear();
    j->EdtCdMunicipio->clear();
    j->SalvaClienteDelivery();
    EXPECT_EQ(j->EdtCdPessoa->text(), QStringLiteral("2"));
    EXPECT_EQ(pessoas(), 1);
    EXPECT_EQ(coluna("SELECT CdTelefone FROM Telefone WHERE cdPessoa = :cd", 2), QStringLiteral("1"));
    // no neighbourhood or municipality chosen: NULL codes
    EXPECT_EQ(coluna("SELECT COALESCE(CAST(cdBairro AS VARCHAR(5)), 'NULL') || '|' || COALESCE(cdMunicipio, 'NULL') "
                     "FROM Endereco WHERE cdPessoa = :cd",
                     2),
              QStringLiteral("NULL|NULL"));
}

// A code on screen that names no person (the person is gone, or the code
// is no number) registers the caller as new: no row goes under it.
TEST_F(BdFrmPedidosCadastroCliente, CodigoSemPessoaCadastraUmClienteNovo)
{
    cliente({.cd = 50, .nome = "ANA", .telefone = "9912-3456"});
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    for (const char* codigo : {"999", "-1", "X"}) {
        SCOPED_TRACE(codigo);
        preencheNovo(j, QStringLiteral("11122233344"));
        j->EdtCdPessoa->setText(QString::fromLatin1(codigo));
        const int antes = pessoas();
        j->SalvaClienteDelivery();
        EXPECT_EQ(j->EdtCdPessoa->text(), QString::number(50 + antes));
        EXPECT_EQ(pessoas(), antes + 1);
    }
    EXPECT_EQ(coluna("SELECT COUNT(*) FROM P_Fisica WHERE cdPessoa = :cd", 999), QStringLiteral("0"));
}

// A company found by phone and saved with the CPF/CNPJ field empty keeps its
// document row and kind; saved with its CNPJ and a new name, it keeps its
// state registration and contact. Its name and address are written, its
// phones are not touched.
TEST_F(BdFrmPedidosCadastroCliente, EmpresaGuardadaNaoPerdeSeusDados)
{
    cliente({.cd = 50, .nome = "PADARIA", .telefone = "9912-3456", .existir = "J", .documento = "12345678000190"});
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    digitaTelefone(j, QStringLiteral("9912-3456"));
    ASSERT_EQ(j->EdtCdPessoa->text(), QStringLiteral("50"));
    ASSERT_TRUE(j->EdtCPFDelivery->text().isEmpty());
    j->EdtEndereco->setText(QStringLiteral("AVENIDA NOVA"));
    j->SalvaClienteDelivery();
    EXPECT_EQ(coluna("SELECT Existir || '|' || dsUsuario FROM Pessoa WHERE cdPessoa = :cd", 50),
              QStringLiteral("J|1 MARIA"));
    const char* juridica = "SELECT CGC || '|' || nmRazao || '|' || dsInscricaoEstadual || '|' || nmContato || '|' || "
                           "dsTelefContato FROM P_Juridica WHERE cdPessoa = :cd";
    EXPECT_EQ(coluna(juridica, 50), QStringLiteral("12345678000190|PADARIA LTDA|123456789|CARLOS|1133334444"));
    EXPECT_EQ(coluna("SELECT COUNT(*) FROM P_Fisica WHERE cdPessoa = :cd", 50), QStringLiteral("0"));
    EXPECT_EQ(coluna("SELECT nmLogradouro || '|' || dsCidade FROM Endereco WHERE cdPessoa = :cd", 50),
              QStringLiteral("AVENIDA NOVA|SANTOS"));
    EXPECT_EQ(coluna("SELECT cdPessoa_1 FROM Cliente WHERE cdPessoa = :cd", 50), QStringLiteral("1"));

    j->EdtNome->setText(QStringLiteral("PADARIA DO ZE"));
    j->EdtCPFDelivery->setText(QStringLiteral("12345678000190"));
    j->SalvaClienteDelivery();
    EXPECT_EQ(coluna(juridica, 50), QStringLiteral("12345678000190|PADARIA DO ZE|123456789|CARLOS|1133334444"));
    EXPECT_EQ(coluna("SELECT nmPessoa || '|' || Existir FROM Pessoa WHERE cdPessoa = :cd", 50),
              QStringLiteral("PADARIA DO ZE|J"));
    EXPECT_EQ(coluna("SELECT COUNT(*) || '|' || MAX(nmTelefone) FROM Telefone WHERE cdPessoa = :cd", 50),
              QStringLiteral("1|9912-3456"));
    EXPECT_EQ(pessoas(), 1);
}

TEST_F(BdFrmPedidosCadastroCliente, PessoaFisicaComCpfGuardaONascimento)
{
    cliente({.cd = 50, .nome = "ANA", .telefone = "9912-3456", .documento = "11122233344"});
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    digitaTelefone(j, QStringLiteral("9912-3456"));
    j->EdtTelefone->setText(QStringLiteral("7777-8888"));
    j->EdtCPFDelivery->setText(QStringLiteral("99988877766"));
    j->SalvaClienteDelivery();
    EXPECT_EQ(coluna("SELECT dsCpf || '|' || CAST(dtNascimento AS VARCHAR(10)) FROM P_Fisica WHERE cdPessoa = :cd",
                     50),
              QStringLiteral("99988877766|1985-06-15"));
    // the phone typed is not another phone of the customer
    EXPECT_EQ(coluna("SELECT COUNT(*) || '|' || MAX(nmTelefone) FROM Telefone WHERE cdPessoa = :cd", 50),
              QStringLiteral("1|9912-3456"));

    // fourteen digits make her a company: the natural person's row goes
    j->EdtCPFDelivery->setText(QStringLiteral("12345678000190"));
    j->SalvaClienteDelivery();
    EXPECT_EQ(coluna("SELECT Existir FROM Pessoa WHERE cdPessoa = :cd", 50), QStringLiteral("J"));
    EXPECT_EQ(coluna("SELECT COUNT(*) FROM P_Fisica WHERE cdPessoa = :cd", 50), QStringLiteral("0"));
    EXPECT_EQ(coluna("SELECT CGC || '|' || nmRazao FROM P_Juridica WHERE cdPessoa = :cd", 50),
              QStringLiteral("12345678000190|ANA"));
}

// The consumer customer is never written, by either registration.
TEST_F(BdFrmPedidosCadastroCliente, OConsumidorNaoEAlterado)
{
    cliente({.cd = 1, .nome = "CLIENTE  CONSUMIDOR", .telefone = nullptr});
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    preencheNovo(j, QStringLiteral("11122233344"));
    j->EdtCdPessoa->setText(QStringLiteral("1"));
    j->enderecoEntrega = TEndereco();
    j->SalvaClienteDelivery();
    j->EdtNomeSolicitante->setText(QStringLiteral("OUTRO NOME"));
    j->EdtCPFCNPJ->setText(QStringLiteral("12345678000190"));
    {
        Transacao t(db());
        EXPECT_EQ(j->SalvaClienteBalcao(1), 1);
        t.commit();
    }
    EXPECT_EQ(coluna("SELECT nmPessoa || '|' || Existir || '|' || COALESCE(dsUsuario, 'NULL') FROM Pessoa "
                     "WHERE cdPessoa = :cd",
                     1),
              QStringLiteral("CLIENTE  CONSUMIDOR|F|NULL"));
    EXPECT_EQ(pessoas(), 1);
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM EnderecoEntrega")).toInt(), 0);
    EXPECT_EQ(coluna("SELECT COUNT(*) FROM P_Juridica WHERE cdPessoa = :cd", 1), QStringLiteral("0"));
}

// The delivery address chosen for the order is stored for the customer,
// new or not, and the next order starts without it.
TEST_F(BdFrmPedidosCadastroCliente, OEnderecoDeEntregaVaiComOCliente)
{
    sql("INSERT INTO Pessoa (cdPessoa, nmPessoa) VALUES (9, 'OUTRA PESSOA')");
    sql("INSERT INTO EnderecoEntrega (cdPessoa, nmLogradouro) VALUES (9, 'RUA ANTIGA')");
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    preencheNovo(j, QString());
    TEndereco entrega;
    entrega.nmLogradouro = QStringLiteral("RUA DA FESTA");
    entrega.cdBairro = 5;
    j->enderecoEntrega = entrega;
    j->SalvaClienteDelivery();
    EXPECT_EQ(j->EdtCdPessoa->text(), QStringLiteral("10"));
    EXPECT_EQ(coluna("SELECT nmLogradouro || '|' || cdBairro FROM EnderecoEntrega WHERE cdPessoa = :cd", 10),
              QStringLiteral("RUA DA FESTA|5"));
    EXPECT_FALSE(j->enderecoEntrega.has_value());

    // an address of its own code overwrites that customer's
    entrega.cdPessoa = 9;
    entrega.nmLogradouro = QStringLiteral("RUA NOVA");
    j->enderecoEntrega = entrega;
    j->SalvaClienteDelivery();
    EXPECT_EQ(coluna("SELECT COUNT(*) || '|' || MAX(nmLogradouro) FROM EnderecoEntrega WHERE cdPessoa = :cd", 9),
              QStringLiteral("1|RUA NOVA"));
}

// A database error leaves no row of the customer, no code on screen, the
// fields as typed and the delivery address chosen.
TEST_F(BdFrmPedidosCadastroCliente, FalhaNoBancoNaoDeixaNada)
{
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    preencheNovo(j, QStringLiteral("11122233344"));
    TEndereco entrega;
    entrega.nmLogradouro = QStringLiteral("RUA DA FESTA");
    j->enderecoEntrega = entrega;
    // the phone is the last row written
    executa(db(), QStringLiteral("ALTER TABLE Telefone RENAME TO TelefoneGuardado"));
    QString texto;
    try {
        j->SalvaClienteDelivery();
    } catch (const Erro& e) {
        texto = e.texto();
    }
    executa(db(), QStringLiteral("ALTER TABLE TelefoneGuardado RENAME TO Telefone"));
    const QString prefixo = QStringLiteral("Erro ao salvar cliente. Motivo: ");
    EXPECT_TRUE(texto.startsWith(prefixo)) << texto.toStdString();
    EXPECT_GT(texto.size(), prefixo.size() + 5) << "the database's message follows";
    EXPECT_TRUE(j->EdtCdPessoa->text().isEmpty());
    EXPECT_EQ(j->EdtNome->text(), QStringLiteral("JOANA SILVA"));
    EXPECT_TRUE(j->enderecoEntrega.has_value());
    EXPECT_EQ(j->enderecoEntrega->cdPessoa, 0);
    for (const char* tabela : {"Pessoa", "Cliente", "P_Fisica", "Endereco", "EnderecoEntrega", "Telefone"})
        EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(tabela))).toInt(), 0)
            << tabela;

    // once the database is back, the same save registers the customer whole
    j->SalvaClienteDelivery();
    EXPECT_EQ(j->EdtCdPessoa->text(), QStringLiteral("2"));
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM EnderecoEntrega WHERE cdPessoa = 2")).toInt(), 1);
}

}  // namespace
