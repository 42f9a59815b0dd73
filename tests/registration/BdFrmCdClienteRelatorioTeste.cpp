// The customer window's printed list: exactly the window's rows in its
// order, with each row's phones, tax numbers and (natural persons only)
// birth date, and the header's filter captions.
#include "ClientesBanco.h"

#include "fixtures/Referencias.h"
#include "platform/DocumentoRelatorio.h"
#include "platform/PreviaRelatorio.h"

#include <gtest/gtest.h>

namespace {

// Fixture for the printed customer list. SetUp seeds four customers whose differences each test
// filters on, and installs a dialog responder that stores the text of an opened preview in texto
// and counts it in previas. The tests then compare that text with the rows the window itself
// holds.
class BdFrmCdClienteRelatorio : public BancoClientes {
protected:
    void SetUp() override
    {
        BancoClientes::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so without
        // this check the seeding below would go on without a prepared database.
        if (IsSkipped() || HasFatalFailure()) return;
        sql("UPDATE Configuracao SET nmEmpresa = 'PIZZARIA BOA MASSA'");
        cliente({.codigo = 201, .nome = "ANA LIMA", .documento = "11144477735", .nascimento = "1990-05-10",
                 .cidade = "São Paulo", .uf = "SP", .rua = "RUA B"});
        cliente({.codigo = 202, .nome = "BETO COMERCIO", .juridica = true, .documento = "11222333000181",
                 .inscricao = "271234567"});
        cliente({.codigo = 203, .nome = "CARLA", .vendedor = 15, .documento = "52998224725",
                 .nascimento = "1991-01-01"});
        cliente({.codigo = 204, .nome = "DIEGO", .documento = "39053344705", .nascimento = "1985-01-20"});
        // Each identity is built from the person's own code, 201 giving RG-201, so a cell printed
        // on the wrong row shows up at once.
        sql("UPDATE P_Fisica SET dsIdentidade = 'RG-' || CAST(cdPessoa AS VARCHAR(10))");
        sql("UPDATE Pessoa SET dsEmail = 'cliente@exemplo.com' WHERE cdPessoa = 201");
        telefone(1, 201, "1111-1111", "12");
        telefone(2, 201, "2222-2222");
        telefone(3, 204, "3333-3333");
        // The responder answers Rejected to any dialog, but records only report previews. It
        // captures this, so it must not outlive the fixture.
        Dialogos::instalaRespondedor([this](QDialog* d) {
            if (auto* p = qobject_cast<PreviaRelatorio*>(d)) {
                texto = TextoRelatorio::de(p->documento());
                ++previas;
            }
            return int(QDialog::Rejected);
        });
    }
    void TearDown() override
    {
        // Removed before the base teardown, since the lambda writes into this object's members.
        Dialogos::removeRespondedor();
        BancoClientes::TearDown();
    }
    static void filtro(TFrmCdCliente& j, ListaClientes::Item item, const QString& t)
    {
        j.CmbConsulta->setCurrentIndex(item);
        // In Qt, setCurrentIndex does not emit activated, which is kept for the user's choice, so
        // the signal is raised by hand.
        Q_EMIT j.CmbConsulta->activated(item);
        // Clearing first makes the setText a change of text even when t repeats what the box
        // already held.
        j.EdtConsulta->clear();
        j.EdtConsulta->setText(t);
    }
    static QList<int> codigos(TFrmCdCliente& j)
    {
        QList<int> r;
        for (int l = 0; l < j.ADOQryConsulta->rowCount(); ++l)
            r << j.ADOQryConsulta->valor(l, QStringLiteral("Código")).toInt();
        return r;
    }
    // The codes of the printed rows, in their order: each row prints two detail lines.
    QList<int> codigosImpressos() const
    {
        QList<int> r;
        // Only the first of a customer's two detail lines starts with the code, so the flag flips
        // on each detail line and the second one is passed over.
        bool primeira = true;
        for (const QString& linha : texto.split(u'\n')) {
            if (!linha.startsWith(QStringLiteral("[QRBDetalhe] "))) continue;
            // The prefix "[QRBDetalhe] " is 13 characters long, so mid(13) starts at the code and
            // section cuts it at the next space.
            if (primeira) r << linha.mid(13).section(u' ', 0, 0).toInt();
            primeira = !primeira;
        }
        return r;
    }
    // The line printed after the detail line of that customer.
    QString segundaLinha(int codigo) const
    {
        const QStringList linhas = texto.split(u'\n');
        // Stopping one short of the end keeps linhas[i + 1] in range when the last line matches.
        for (int i = 0; i + 1 < linhas.size(); ++i)
            if (linhas[i].startsWith(QStringLiteral("[QRBDetalhe] ") + QString::number(codigo) + u' '))
                return linhas[i + 1];
        return {};
    }

    QString texto;
    int previas = 0;
};

// "Cod Vendedor" 5 ordered by the city's title: the window's rows in the
// window's order, the phones joined, each kind's tax numbers.
TEST_F(BdFrmCdClienteRelatorio, ListaDoVendedorNaOrdemDaJanela)
{
    RespostasMensagem respostas;
    auto j = abre();
    filtro(*j, ListaClientes::CodVendedor, QStringLiteral("5"));
    j->DBGrid1TitleClick(QStringLiteral("Cidade"));
    // Customer 203 belongs to seller 15, so a filter matching "5" anywhere in the number would
    // wrongly bring it in. 201, the one seeded with São Paulo as its city, sorts last.
    ASSERT_EQ(codigos(*j), (QList<int>{202, 204, 201}));
    ASSERT_TRUE(j->BtnMdImprimir->isEnabled());
    clica(j->BtnMdImprimir);
    ASSERT_EQ(previas, 1);
    EXPECT_TRUE(ConfereReferencia(texto, QStringLiteral("relatorio_clientes_vendedor.txt")));
    EXPECT_EQ(codigosImpressos(), (QList<int>{202, 204, 201}));
    // the phones in the order registered, extensions left out; none gives an empty cell
    EXPECT_EQ(segundaLinha(201),
              QStringLiteral("[QRBDetalhe] cliente@exemplo.com | 1111-1111 * 2222-2222 | 11144477735 | RG-201"));
    // 202 has neither e-mail nor phone, and the empty cells leave no separator in the text, so the
    // line begins with its CNPJ.
    EXPECT_EQ(segundaLinha(202), QStringLiteral("[QRBDetalhe] 11222333000181 | 271234567"));
    // "Todas": no birth date, neither title nor cell
    EXPECT_FALSE(texto.contains(QStringLiteral("Dt_Nascimento")));
    EXPECT_FALSE(texto.contains(QStringLiteral("1990")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Listados -> | 3")));
    EXPECT_TRUE(j->BtnMdImprimir->isEnabled());
}

TEST_F(BdFrmCdClienteRelatorio, FisicasPorNascimentoComOPeriodoNoCabecalho)
{
    RespostasMensagem respostas;
    auto j = abre();
    filtro(*j, ListaClientes::DataNascimento, QString());
    j->dtData1->setDate(QDate(1985, 1, 1));
    j->dtData2->setDate(QDate(1990, 12, 31));
    // The test never touches RgPessoa: choosing the birth date filter moves it to natural persons.
    ASSERT_EQ(j->RgPessoa->itemIndex(), int(ListaClientes::Fisicas));
    // 203 was born on 01/01/1991, one day after the period ends, and 202 is a company without a
    // birth date. The order is not by birth date, as 201 (1990) precedes 204 (1985).
    ASSERT_EQ(codigos(*j), (QList<int>{201, 204}));
    clica(j->BtnMdImprimir);
    ASSERT_EQ(previas, 1);
    EXPECT_TRUE(ConfereReferencia(texto, QStringLiteral("relatorio_clientes_nascimento.txt")));
    EXPECT_TRUE(texto.contains(QStringLiteral("[QRBColunas] Nascidos de:  | 01/01/1985 a 31/12/1990 | Todos | Ativos | "
                                              "Físicos")));
    // With natural persons alone listed, the birth date becomes the first cell of the second line;
    // 204 has no e-mail to print.
    EXPECT_EQ(segundaLinha(204), QStringLiteral("[QRBDetalhe] 20/01/1985 | 3333-3333 | 39053344705 | RG-204"));
}

TEST_F(BdFrmCdClienteRelatorio, EnderecoSemPeriodoEPorTipo)
{
    RespostasMensagem respostas;
    auto j = abre();
    // the birth filter first, then another: its period is not printed
    filtro(*j, ListaClientes::DataNascimento, QString());
    j->RgPessoa->botao(ListaClientes::TodasPessoas)->click();
    j->RGTipoCliente->botao(ListaClientes::Varejo)->click();
    j->ChkBTpcliente->click();
    escolhe(j->CBTpCliente, QStringLiteral("VAREJO"));
    filtro(*j, ListaClientes::Endereco, QStringLiteral("RUA D"));
    // Only 201 was seeded with a street of its own, RUA B, so it is the one the address filter
    // drops.
    ASSERT_EQ(codigos(*j), (QList<int>{202, 203, 204}));
    clica(j->BtnMdImprimir);
    ASSERT_EQ(previas, 1);
    // section counts from zero, so 3 picks the fourth line of the report.
    const QString cabecalho = texto.section(u'\n', 3, 3);
    EXPECT_EQ(cabecalho, QStringLiteral("[QRBColunas] Varejo | Ativos Tp/Cli:  VAREJO | Físicos e Jurídicos"))
        << texto.toStdString();
    EXPECT_EQ(codigosImpressos(), (QList<int>{202, 203, 204}));
    // "Todas": each row's numbers by its own kind
    EXPECT_EQ(segundaLinha(203), QStringLiteral("[QRBDetalhe] 52998224725 | RG-203"));
}

TEST_F(BdFrmCdClienteRelatorio, SemDireitoDeImprimirNadaSai)
{
    RespostasMensagem respostas;
    auto j = abre();
    // The rights change after the window is open, so the refusal depends on a check made later
    // than its opening.
    concede(QStringLiteral("XXXX "));
    clica(j->BtnMdImprimir);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Acesso Negado!"));
    // The refusal comes before any preview is built for showing.
    EXPECT_EQ(previas, 0);
}

// Outside the list tab this installation prints nothing: the button is not offered.
TEST_F(BdFrmCdClienteRelatorio, ForaDaListaNaoImprime)
{
    RespostasMensagem respostas;
    auto j = abre();
    ASSERT_TRUE(j->BtnMdImprimir->isEnabled());
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetVencimentos);
    EXPECT_FALSE(j->BtnMdImprimir->isEnabled());
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetMdCadastroDados);
    EXPECT_FALSE(j->BtnMdImprimir->isEnabled());
    EXPECT_FALSE(j->PgCtrolMdCadastro->isTabVisible(j->PgCtrolMdCadastro->indexOf(j->TBSheetContratos)));
    EXPECT_FALSE(j->PgCtrolMdCadastro->isTabVisible(j->PgCtrolMdCadastro->indexOf(j->TbSheetRelatorio)));
}

}  // namespace
