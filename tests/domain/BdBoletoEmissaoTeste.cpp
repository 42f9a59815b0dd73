// The boleto facade driving the engine: the account set-up, the title's
// dates, names and validation, the files' names and folders, the copy to
// the bank's folder.
#include "domain/NEGBanco.h"
#include "domain/NEGBoleto.h"
#include "fixtures/PastaPrograma.h"
#include "fixtures/Respostas.h"
#include "platform/Boleto/CodigoBarras.h"
#include "platform/Erros.h"
#include "BoletosBanco.h"

#include <QDir>
#include <QFile>
#include <functional>

namespace {

// Drives TNEGBoleto from an account row to files on disk. It seeds the store's own data, answers
// dialogs without showing them, and has helpers that build an account, a title and a batch; the
// files land under the test's program folder.
class BdBoletoEmissao : public BoletosBanco {
protected:
    void SetUp() override
    {
        BoletosBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The store's data stands in for the issuer when the account has no CPF or CNPJ of its
        // own.
        sql("INSERT INTO Configuracao (cdConfiguracao, dsRazaoSocial, dsCGC, dsEmail, dsLogradouro, dsNumero, "
            "dsBairro, dsCEP, dsCidade, dsUF) VALUES (1, 'PIZZARIA BELLA LTDA', '12.345.678/0001-95', "
            "'loja@bella.com.br', 'RUA A', '1', 'CENTRO', '01001000', 'SAO PAULO', 'SP')");
        // Counts each dialog and closes it with 0, so a print preview does not hold up the test.
        Dialogos::instalaRespondedor([this](QDialog*) {
            ++m_previas;
            return 0;
        });
        m_pagador = cliente(10, QStringLiteral("MARIA"));
    }
    void TearDown() override
    {
        // The responder captures this fixture, and the folder opener may capture a local of the
        // test, so both are dropped before the base is torn down.
        Dialogos::removeRespondedor();
        TNEGBoleto::defineAbridorPasta({});
        BoletosBanco::TearDown();
    }

    // Stores an account row and reads it back, so the object carries the fields as getBanco splits
    // them: agency 12345 at bank 237 arrives as 1234 and 5.
    std::shared_ptr<TBanco> banco(int numero, const QString& conta = QStringLiteral("51234-0"))
    {
        this->conta(numero, conta, QStringLiteral("12345"));
        const QString n = QStringLiteral("%1").arg(numero, 3, 10, QLatin1Char('0'));
        return std::shared_ptr<TBanco>(TNEGBanco::getBanco(n, conta));
    }
    // A valid title of 200,00 due on 10/05/2023 with a document date of 19/04. Tests change single
    // fields from here, and the payer is m_pagador unless another is given.
    TBoleto boleto(std::shared_ptr<TBanco> b, std::shared_ptr<const TPessoa> pagador = {})
    {
        return TBoleto(std::move(b), pagador ? pagador : m_pagador, QDate(2023, 5, 10), QDate(2023, 4, 19),
                       QDate(2023, 4, 19), QDate(2023, 5, 11), QDate(2023, 5, 10), QDate(2023, 5, 11),
                       QDate(2023, 5, 11), QStringLiteral("D1"), Moeda::inteiro(200), Moeda(), Moeda::deTexto("0,033"),
                       Moeda(), Moeda::inteiro(2), QStringLiteral("NAO RECEBER APOS 30 DIAS"), QStringLiteral("000001"),
                       false, false, 0, QStringLiteral("D1"), false);
    }
    // Puts the title through a new batch and returns the result. GeraBoleto also writes the
    // formatted number back into the shared account, so an account used twice needs its
    // nossoNumero set again in between.
    BoletoMotor::Titulo titulo(TBoleto& b)
    {
        auto lote = TNEGBoleto::ConfiguraComponenteACBrBoleto(b.banco.get(), nullptr, 0);
        TNEGBoleto::GeraBoleto(*lote, b, BoletoMotor::OcorrenciaRemessa::Registrar);
        return lote->titulos.first();
    }
    // Returns the text of the Erro thrown by f, or an empty text if nothing was thrown; other
    // exception types pass through and fail the test.
    static QString erroDe(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const Erro& e) {
            return e.texto();
        }
        return {};
    }

    PastaPrograma m_pasta;
    RespostasMensagem m_respostas;
    int m_previas = 0;
    std::shared_ptr<TPessoa> m_pagador;
};

TEST_F(BdBoletoEmissao, NomesDosArquivosDeRemessa)
{
    TBanco b;
    b.numeroBanco = QStringLiteral("047");
    b.edi7 = QStringLiteral("123");
    b.cadastroBanco = QStringLiteral("999");
    // Bank 047 builds the name from edi7, the date, the sequence padded to five digits and
    // cadastroBanco.
    EXPECT_EQ(TNEGBoleto::NomeArquivoRemessa(b, 7, QDate(2023, 4, 19)), QStringLiteral("COB.240.123.20230419.00007.999.rem"));
    b.numeroBanco = QStringLiteral("748");
    b.cadastroBanco = QStringLiteral("123");
    // Bank 748 uses cadastroBanco, one character for the month and two digits for the day: 5
    // October gives 123, O, 05, and 5 March gives 123, 3, 05. The sequence 7 is not part of the
    // name.
    EXPECT_EQ(TNEGBoleto::NomeArquivoRemessa(b, 7, QDate(2023, 10, 5)), QStringLiteral("123O05.CRM"));
    EXPECT_EQ(TNEGBoleto::NomeArquivoRemessa(b, 7, QDate(2023, 3, 5)), QStringLiteral("123305.CRM"));
    b.numeroBanco = QStringLiteral("004");
    EXPECT_EQ(TNEGBoleto::NomeArquivoRemessa(b, 12, QDate(2023, 3, 5)), QStringLiteral("12.Txt"));
    EXPECT_EQ(TNEGBoleto::NomeCopiaRemessa(b, 12), QStringLiteral("rem12.TXT"));
    b.numeroBanco = QStringLiteral("237");
    EXPECT_EQ(TNEGBoleto::NomeArquivoRemessa(b, 3, QDate(2023, 3, 5)), QStringLiteral("3.rem"));
    EXPECT_EQ(TNEGBoleto::NomeCopiaRemessa(b, 3), QStringLiteral("rem3.rem"));
    // The months with two digits need a letter to fit one character: N for 11 and D for 12, while
    // January stays 1.
    EXPECT_EQ(TNEGBoleto::CodigoMesRemessa(11) + TNEGBoleto::CodigoMesRemessa(12) + TNEGBoleto::CodigoMesRemessa(1),
              QStringLiteral("ND1"));
}

TEST_F(BdBoletoEmissao, DatasDoTituloEONossoNumeroDoBanco)
{
    TBoleto semDesconto = boleto(banco(237));
    BoletoMotor::Titulo t = titulo(semDesconto);
    // 01/01/1999 is the date that stands for none: here for the discount, and below for the
    // write-off of a title to be protested.
    EXPECT_EQ(t.dataDesconto, QDate(1999, 1, 1));
    EXPECT_FALSE(t.descontoValorFixo);
    EXPECT_FALSE(t.dataProtesto.isValid());
    // Thirty days after the due date: 10/05 plus 30 is 09/06.
    EXPECT_EQ(t.dataBaixa, QDate(2023, 6, 9));
    EXPECT_EQ(t.dataMoraJuros, QDate(2023, 5, 11));
    // Interest for one day: 0,033 percent of 200,00 is 0,066, kept with three decimals.
    EXPECT_EQ(t.moraJuros, Moeda::deTexto("0,066"));
    EXPECT_EQ(t.mensagem, QStringLiteral("NAO RECEBER APOS 30 DIAS\nReferente ao(s) documento(s): D1"));
    EXPECT_TRUE(t.instrucao1.isEmpty());
    // 100 is padded to eleven digits, 00000000100, and one more digit, 7, follows.
    EXPECT_EQ(semDesconto.banco->nossoNumero, QStringLiteral("000000001007"));

    TBoleto protestado = boleto(banco(341, "1111"));
    protestado.protestar = true;
    protestado.qtdDiasProtesto = 5;
    protestado.ValorDesconto = Moeda::inteiro(10);
    t = titulo(protestado);
    // Five days after the due date of 10/05. A title to be protested gets no write-off date, as
    // the next check shows.
    EXPECT_EQ(t.dataProtesto, QDate(2023, 5, 15));
    EXPECT_EQ(t.dataBaixa, QDate(1999, 1, 1));
    EXPECT_TRUE(t.descontoValorFixo);
    EXPECT_EQ(t.dataDesconto, QDate(2023, 5, 10));
    EXPECT_EQ(t.instrucao1, QStringLiteral("34"));

    TBoleto sicredi = boleto(banco(748, "2222"));
    EXPECT_TRUE(titulo(sicredi).mensagem.isEmpty());
    TBoleto banese = boleto(banco(47, "3333"));
    titulo(banese);
    // For bank 047 the account keeps the engine's formatted number without its first character.
    EXPECT_EQ(banese.banco->nossoNumero, BoletoMotor::nossoNumeroFormatado(BoletoMotor::LayoutArquivo::Cnab240, "100").mid(1));
}

TEST_F(BdBoletoEmissao, PessoaJuridicaPelaRazaoOuPeloNome)
{
    auto empresa = cliente(11, QStringLiteral("PADARIA"));
    empresa->isPessoaFisica = false;
    empresa->razaoSocial = QStringLiteral("PADARIA SAO JOAO LTDA");
    empresa->setCPF_CNPJ(QStringLiteral("11.222.333/0001-81"));
    auto conta = banco(237);
    conta->tipoNomeClienteBoleto = 1;
    TBoleto b = boleto(conta, empresa);
    BoletoMotor::Titulo t = titulo(b);
    EXPECT_EQ(t.sacado.nome, QStringLiteral("PADARIA SAO JOAO LTDA"));
    // The document reaches the title as digits only, with dots, slash and dash removed.
    EXPECT_EQ(t.sacado.cnpjCpf, QStringLiteral("11222333000181"));
    EXPECT_FALSE(t.sacado.pessoaFisica);
    conta->tipoNomeClienteBoleto = 0;
    // The first title left the formatted number in this same account object, so the plain counter
    // value is restored before the next one.
    conta->nossoNumero = QStringLiteral("100");
    b = boleto(conta, empresa);
    EXPECT_EQ(titulo(b).sacado.nome, QStringLiteral("PADARIA"));
}

TEST_F(BdBoletoEmissao, ValidacoesNaOrdem)
{
    const auto conta = banco(237);
    // Each entry spoils a valid title and names the message expected. The first one breaks two
    // rules at once, the date and the document number, and must report the date, which fixes the
    // order of those checks. The amounts use 201 against a title of 200, one above the limit.
    const struct {
        const char* mensagem;
        std::function<void(TBoleto&, TPessoa&)> estraga;
    } casos[] = {
        {"A data do vencimento não pode ser menor ou igual que a data do documento!",
         [](TBoleto& b, TPessoa&) {
             b.DataVencimento = b.DataDocumento;
             b.NumeroDocumento.clear();
         }},
        {"Número do documento inválido!", [](TBoleto& b, TPessoa&) { b.NumeroDocumento.clear(); }},
        {"Valor do boleto inválido!", [](TBoleto& b, TPessoa&) { b.ValorDocumento = Moeda(); }},
        {"Valor do abatimento não pode ser maior que o valor do boleto!",
         [](TBoleto& b, TPessoa&) { b.ValorAbatimento = Moeda::inteiro(201); }},
        {"Valor do desconto não pode ser maior que o valor do boleto!",
         [](TBoleto& b, TPessoa&) { b.ValorDesconto = Moeda::inteiro(201); }},
        {"Campo CNPJ / CPF do cliente não pode ser vazio!", [](TBoleto&, TPessoa& p) { p.setCPF_CNPJ({}); }},
        {"Campo endereço do cliente não pode ser vazio!", [](TBoleto&, TPessoa& p) { p.endereco->nmLogradouro.clear(); }},
        {"Campo nº do endereço do cliente não pode ser vazio!", [](TBoleto&, TPessoa& p) { p.endereco->nrNumero.clear(); }},
        {"Campo bairro do endereço do cliente não pode ser vazio!", [](TBoleto&, TPessoa& p) { p.endereco->dsBairro.clear(); }},
        {"Campo cidade do endereço do cliente não pode ser vazio!", [](TBoleto&, TPessoa& p) { p.endereco->dsCidade.clear(); }},
        {"Campo estado do endereço do cliente não pode ser vazio!", [](TBoleto&, TPessoa& p) { p.endereco->dsUF.clear(); }},
        {"Campo cep do endereço do cliente não pode ser vazio!", [](TBoleto&, TPessoa& p) { p.endereco->dsCep.clear(); }},
    };
    int codigo = 20;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        // A new payer for each case, because estraga edits the payer object itself and the damage
        // would carry over to the next case.
        auto pagador = cliente(codigo++, QStringLiteral("PAGADOR"));
        TBoleto b = boleto(conta, pagador);
        // The title must pass before it is spoiled, so that the message can only come from that
        // change.
        EXPECT_TRUE(erroDe([&] { TNEGBoleto::ValidaCamposObrigatorios_Boleto(b); }).isEmpty());
        c.estraga(b, *pagador);
        EXPECT_EQ(erroDe([&] { TNEGBoleto::ValidaCamposObrigatorios_Boleto(b); }), QString::fromUtf8(c.mensagem));
        auto lote = TNEGBoleto::ConfiguraComponenteACBrBoleto(conta.get(), nullptr, 0);
        EXPECT_EQ(erroDe([&] { TNEGBoleto::GeraBoleto(*lote, b, BoletoMotor::OcorrenciaRemessa::Registrar); }),
                  QStringLiteral("Erro ao gerar boleto. \n") + QString::fromUtf8(c.mensagem));
        // The refusal comes before the title is added, so the batch holds no half-filled entry.
        EXPECT_TRUE(lote->titulos.isEmpty());
    }
}

TEST_F(BdBoletoEmissao, ContaEBancoConferidosNaConfiguracao)
{
    const QString prefixo = QStringLiteral("Erro ao configurar componente ACBr. \n");
    EXPECT_EQ(erroDe([] { TNEGBoleto::ConfiguraComponenteACBrBoleto(nullptr, nullptr, 0); }),
              prefixo + QStringLiteral("Selecione um banco!"));
    // Has a bank number but no nossoNumero, so it gets past the check for a missing bank and stops
    // at the next one.
    TBanco semNumero;
    semNumero.numeroBanco = QStringLiteral("237");
    EXPECT_EQ(erroDe([&] { TNEGBoleto::ConfiguraComponenteACBrBoleto(&semNumero, nullptr, 0); }),
              prefixo + QStringLiteral("Nosso número inválido. Verifique no cadastro de banco."));
    // This account is stored complete, so only the bank number 999 itself can be refused.
    const auto desconhecido = banco(999);
    EXPECT_EQ(erroDe([&] { TNEGBoleto::ConfiguraComponenteACBrBoleto(desconhecido.get(), nullptr, 0); }),
              prefixo + QStringLiteral("Banco não suportado para emissão de boletos."));

    const auto bradesco = banco(237);
    auto lote = TNEGBoleto::ConfiguraComponenteACBrBoleto(bradesco.get(), nullptr, 2);
    EXPECT_EQ(lote->banco.layout, BoletoMotor::LayoutArquivo::Cnab400);
    EXPECT_EQ(lote->banco.tipoCobranca, QStringLiteral("cobBradesco"));
    EXPECT_EQ(lote->impressao, BoletoMotor::LayoutImpressao::Fatura);
    EXPECT_EQ(lote->cedente.cnpjCpf, QStringLiteral("12345678000195"));  // the store's, the account has none
    EXPECT_TRUE(lote->cedente.pessoaJuridica);
    EXPECT_EQ(lote->cedente.logradouro, QStringLiteral("RUA A, 1, CENTRO, CEP. 01001000, SAO PAULO"));
    EXPECT_EQ(lote->cedente.agencia, QStringLiteral("1234"));
    EXPECT_EQ(lote->cedente.contaDigito, QStringLiteral("0"));

    auto caixa = banco(104, "0001234");
    caixa->dsTipoCedente = QStringLiteral("7");
    caixa->cpfCnpjCedente = QStringLiteral("529.982.247-25");
    // Print layout 2 gave Fatura above; 9 matches no layout and falls back to Padrao.
    lote = TNEGBoleto::ConfiguraComponenteACBrBoleto(caixa.get(), nullptr, 9);
    EXPECT_EQ(lote->banco.layout, BoletoMotor::LayoutArquivo::Cnab240);
    EXPECT_EQ(lote->banco.versaoArquivo, 107);
    EXPECT_EQ(lote->banco.versaoLote, 67);
    // The account's own document takes precedence over the store's, and its eleven digits make the
    // issuer a natural person.
    EXPECT_FALSE(lote->cedente.pessoaJuridica);
    EXPECT_EQ(lote->impressao, BoletoMotor::LayoutImpressao::Padrao);
    caixa->tipoBoleto = QStringLiteral("S");
    EXPECT_EQ(TNEGBoleto::GetTipoCobranca(*caixa), QStringLiteral("cobCaixaSicob"));
}

// A payer's name never takes the PDF out of its month folder.
TEST_F(BdBoletoEmissao, PdfNaPastaDoMesComNomeSeguro)
{
    auto conta = banco(237);
    // Holds both kinds of path separator and two dots, which could otherwise lead to another
    // folder.
    auto pagador = cliente(12, QStringLiteral("A/B..\\C"));
    TBoleto b = boleto(conta, pagador);
    auto lote = TNEGBoleto::ConfiguraComponenteACBrBoleto(conta.get(), pagador.get(), 0);
    TNEGBoleto::GeraBoleto(*lote, b, BoletoMotor::OcorrenciaRemessa::Registrar);
    // The number in the file name is already the formatted one, since GeraBoleto has written it
    // back to the account.
    const QString pdf = TNEGBoleto::ImprimirBoleto(*lote, true, pagador->nome + u' ' + conta->nossoNumero + ".pdf");
    const QString pasta = QDir(m_pasta.raiz()).filePath(QStringLiteral("Boletos/PDF/05-2023"));
    EXPECT_EQ(pdf, pasta + QStringLiteral("/A_B.._C 000000001007.pdf"));
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files), QStringList({"A_B.._C 000000001007.pdf"}));
    EXPECT_EQ(m_previas, 1);
    // Separators, the colon and the line break each become an underscore. Leading dots do too,
    // while the dots inside A_B.._C above are kept.
    EXPECT_EQ(TNEGBoleto::NomeArquivoSeguro(QStringLiteral("../x:y\n")), QStringLiteral("___x_y_"));
    // Without the PDF flag no file path is returned.
    EXPECT_TRUE(TNEGBoleto::ImprimirBoleto(*lote, false, QStringLiteral("x.pdf")).isEmpty());
}

TEST_F(BdBoletoEmissao, RemessaNaPastaDoBancoECopiaSoParaUmaPasta)
{
    // The station's clock is fixed so that the remittance does not depend on the day the test
    // runs.
    relogioDaEstacaoEm(QDateTime(QDate(2023, 4, 19), QTime(10, 0)));
    auto conta = banco(237);
    TBoleto b = boleto(conta);
    auto lote = TNEGBoleto::ConfiguraComponenteACBrBoleto(conta.get(), nullptr, 0);
    TNEGBoleto::GeraBoleto(*lote, b, BoletoMotor::OcorrenciaRemessa::Registrar);
    const QString pastaRemessa = QDir(m_pasta.raiz()).filePath(QStringLiteral("Boletos/Remessa/Banco-237"));

    // not a folder: nothing copied there
    conta->caminhoRemessaBanco = m_pasta.arquivo(QStringLiteral("nao-e-pasta"));
    QFile arquivo(conta->caminhoRemessaBanco);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write("x");
    arquivo.close();
    QStringList abertas;
    TNEGBoleto::defineAbridorPasta([&](const QString& p) { abertas << p; });
    // The sequence moves from 0 to 1 and names the file. The remittance itself succeeds even
    // though the bank's path cannot take a copy; the user gets a warning and the folder is opened.
    EXPECT_EQ(TNEGBoleto::GerarArquivoRemessa(*lote, *conta, true, true, true), pastaRemessa + QStringLiteral("/1.rem"));
    EXPECT_EQ(TNEGBanco::GetSequencialRemessa("237", "51234-0"), 1);
    EXPECT_EQ(m_respostas.ultimoTitulo(), QStringLiteral("Atenção"));
    EXPECT_EQ(abertas, QStringList({pastaRemessa}));
    // The plain file at the bank's path must still hold its one byte.
    QFile lido(conta->caminhoRemessaBanco);
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    EXPECT_EQ(lido.readAll(), QByteArray("x"));

    // a folder: asked, and a file of that name replaced
    const QString destino = QDir(m_pasta.raiz()).filePath(QStringLiteral("banco"));
    QDir().mkpath(destino);
    QFile antigo(destino + QStringLiteral("/rem2.rem"));
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("antigo");
    antigo.close();
    conta->caminhoRemessaBanco = destino;
    // The second remittance, so the copy is rem2.rem. With no answer queued the question is taken
    // as accepted, and the first flag, now false, leaves the folder unopened.
    TNEGBoleto::GerarArquivoRemessa(*lote, *conta, false, true, true);
    EXPECT_EQ(m_respostas.ultimoTexto(),
              QStringLiteral("Deseja copiar o arquivo rem2.rem para ") + destino + QStringLiteral(" ?"));
    QFile copia(destino + QStringLiteral("/rem2.rem"));
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    // The copy now begins with the remittance header and not with "antigo".
    EXPECT_EQ(copia.readAll().left(3), QByteArray("01R"));
    // Answering No skips only the copy: 3.rem is still written in the program's folder.
    m_respostas.respostas.enqueue(QMessageBox::No);
    TNEGBoleto::GerarArquivoRemessa(*lote, *conta, false, true, true);
    EXPECT_FALSE(QFile::exists(destino + QStringLiteral("/rem3.rem")));
    EXPECT_TRUE(QFile::exists(pastaRemessa + QStringLiteral("/3.rem")));
    EXPECT_EQ(abertas.size(), 1);

    // the account's row gone: the sequence error inside the remittance's
    sql("DELETE FROM Banco");
    // With no row to update, the sequence cannot advance and the remittance fails. The message
    // keeps both levels, the remittance prefix first and the sequence error after it.
    const QString erro = erroDe([&] { TNEGBoleto::GerarArquivoRemessa(*lote, *conta, false, false, true); });
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Erro ao gerar arquivo de remessa. \nErro ao atualizar o sequencial "
                                               "da remessa!\nLinhas afetadas: 0"))) << erro.toStdString();
}

TEST_F(BdBoletoEmissao, EmailSemRemetenteNaoEnviadoEDizPorque)
{
    QString motivo;
    // A refused sending is a false result with the reason in motivo, not an exception, so the
    // caller has to look at both.
    EXPECT_FALSE(TNEGBoleto::enviarBoleto_Email(m_pasta.arquivo("nada.pdf"), "a@b.com", "MARIA", &motivo));
    EXPECT_FALSE(motivo.isEmpty());
}

}  // namespace
