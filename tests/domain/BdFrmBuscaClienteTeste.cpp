// The customer search dialog on a real database, driven through its named
// controls.
#include "BuscaFixture.h"

#include "domain/FrmBuscaCliente.h"
#include "fixtures/Respostas.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The dialog under test writes its choice into resultado, which the fixture owns. Tests keep the
// dialog in a local variable, so it is destroyed before the fixture's members and never outlives
// the pointer it refers to.
class BdFrmBuscaCliente : public BancoBusca {
protected:
    std::unique_ptr<TFormBuscaCliente> abre(bool somenteParcelasAbertas = false)
    {
        // A unique_ptr passed as an lvalue can only bind by reference, so the dialog works on the
        // fixture's own resultado and not on a copy.
        auto d = std::make_unique<TFormBuscaCliente>(nullptr, somenteParcelasAbertas, resultado);
        d->show();
        return d;
    }
    static void filtro(TFormBuscaCliente& d, int i)
    {
        d.CmbConsulta->setCurrentIndex(i);
        // QComboBox emits activated for user actions only, so after a programmatic index change
        // the click handler is called by hand. The index is set first, so the handler runs with
        // the new filter already in place.
        d.CmbConsultaClick();
    }
    // Paid and open instalments get the same status 'A' and the same value; they differ only in
    // dtPagamento, which is a typed SQL NULL while the instalment is open. A test that tells them
    // apart therefore depends on the payment date alone.
    void parcela(int cdPessoa, const QString& documento, bool paga)
    {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Parcela (dsLancamento, cdPessoa, dsStatus, nrParcelas, vlValor, "
                                "dtPagamento) VALUES (:doc, :p, 'A', 1, 10, :pag)"))
            .bind(QStringLiteral(":doc"), documento)
            .bind(QStringLiteral(":p"), cdPessoa)
            .bind(QStringLiteral(":pag"), paga ? QVariant(QDate(2026, 1, 5)) : QVariant(QMetaType::fromType<QDate>()))
            .exec();
    }

    std::unique_ptr<TCliente> resultado;
};

TEST_F(BdFrmBuscaCliente, PorcentagemSobNomeListaTodoClienteAtivo)
{
    pessoa({.cd = 1, .nome = QStringLiteral("CARLA"), .documento = QStringLiteral("12345678909")});
    pessoa({.cd = 2, .nome = QStringLiteral("ANA"), .existir = QStringLiteral("J"),
            .documento = QStringLiteral("11222333000181"), .apelido = QStringLiteral("Aninha")});
    // Each of the next three people varies one thing: BIA is inactive, DARIO is of kind F, and EVA
    // has no address. DARIO must stay out of every list below, while EVA must appear although she
    // has no address row.
    pessoa({.cd = 3, .nome = QStringLiteral("BIA"), .ativo = QStringLiteral("N")});
    pessoa({.cd = 4, .nome = QStringLiteral("DARIO"), .ser = QStringLiteral("F")});
    pessoa({.cd = 5, .nome = QStringLiteral("EVA"), .comEndereco = false});

    auto d = abre();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Pesquisar"));
    EXPECT_EQ(d->PgCtrolMdCadastro->tabText(0), QStringLiteral("Consulta em &Lista"));
    EXPECT_FALSE(d->PgCtrolMdCadastro->isTabVisible(1));
    EXPECT_EQ(d->CmbConsulta->currentText(), QStringLiteral("Nome"));
    EXPECT_EQ(d->EdtConsulta->text(), QStringLiteral("%"));
    EXPECT_EQ(d->EdtConsulta->maxLength(), 35);
    EXPECT_EQ(d->RGAtvInatv->itemIndex(), TFormBuscaCliente::Ativos);
    // The order is by name, not by code: ANA (2), CARLA (1), EVA (5). BIA is missing because the
    // dialog opens on Ativos.
    EXPECT_EQ(codigos(*d), (QList<int>{2, 1, 5}));
    EXPECT_EQ(d->LblListados->text(), QStringLiteral("Listados -> 3"));
    // Código, Nome, CNPJ_CPF, Apelido
    ASSERT_EQ(d->AdoQryConsulta->columnCount(), 4);
    EXPECT_EQ(d->AdoQryConsulta->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Código"));
    EXPECT_EQ(d->AdoQryConsulta->data(d->AdoQryConsulta->index(0, 2)).toString(), QStringLiteral("11222333000181"));
    EXPECT_EQ(d->AdoQryConsulta->data(d->AdoQryConsulta->index(0, 3)).toString(), QStringLiteral("Aninha"));

    d->RGAtvInatv->botao(TFormBuscaCliente::Todos)->click();
    EXPECT_EQ(codigos(*d), (QList<int>{2, 3, 1, 5}));
    d->RGAtvInatv->botao(TFormBuscaCliente::Inativos)->click();
    EXPECT_EQ(codigos(*d), QList<int>{3});
}

TEST_F(BdFrmBuscaCliente, CpfOuCnpjProcuramNaMesmaColunaEApelidoIgnoraCaixa)
{
    pessoa({.cd = 1, .nome = QStringLiteral("CARLA"), .documento = QStringLiteral("12345678909"),
            .apelido = QStringLiteral("Carlinha")});
    // This CNPJ shares the prefix 123 with CARLA's CPF but differs from the fourth digit on, so a
    // short prefix finds both people and a longer one only CARLA.
    pessoa({.cd = 2, .nome = QStringLiteral("EMPRESA"), .existir = QStringLiteral("J"),
            .documento = QStringLiteral("12399999000100"), .apelido = QStringLiteral("Seu Jorge")});
    pessoa({.cd = 3, .nome = QStringLiteral("BETO"), .documento = QStringLiteral("98765432100")});
    auto d = abre();

    filtro(*d, TFormBuscaCliente::FiltroCnpj);
    EXPECT_EQ(d->EdtConsulta->text(), QString());
    QTest::keyClicks(d->EdtConsulta, QStringLiteral("123456"));
    EXPECT_EQ(codigos(*d), QList<int>{1});  // a CPF typed under CNPJ
    filtro(*d, TFormBuscaCliente::FiltroCpf);
    // Under the CPF filter the prefix 123 also returns the company, so neither filter looks at the
    // kind of person. The text left by the previous filter must be gone, or the search would run
    // on 123456123.
    QTest::keyClicks(d->EdtConsulta, QStringLiteral("123"));
    EXPECT_EQ(codigos(*d), (QList<int>{1, 2}));

    filtro(*d, TFormBuscaCliente::FiltroApelido);
    QTest::keyClicks(d->EdtConsulta, QStringLiteral("seu"));
    EXPECT_EQ(codigos(*d), QList<int>{2});

    filtro(*d, TFormBuscaCliente::FiltroNome);
    // Coming back to the name filter restores the "%" and puts the cursor after it. What is typed
    // next then extends the pattern instead of landing in front of the wildcard.
    EXPECT_EQ(d->EdtConsulta->text(), QStringLiteral("%"));
    EXPECT_EQ(d->EdtConsulta->cursorPosition(), 1);
    EXPECT_EQ(codigos(*d), (QList<int>{3, 1, 2}));
}

TEST_F(BdFrmBuscaCliente, CnpjComLetrasIgnoraCaixaNosDoisBancos)
{
    // A CNPJ with letters typed in lower case finds the registered one on
    // both engines (PostgreSQL's LIKE would tell the cases apart).
    pessoa({.cd = 1, .nome = QStringLiteral("CARLA"), .documento = QStringLiteral("12345678909")});
    pessoa({.cd = 2, .nome = QStringLiteral("EMPRESA"), .existir = QStringLiteral("J"),
            .documento = QStringLiteral("12ABC345000190")});
    auto d = abre();
    // Both filters must find the same row. The second pass also depends on filtro() emptying the
    // edit, since keyClicks appends to whatever text is there. CARLA's document starts with 12
    // too, but its third character is 3 and not A, so she stays out. The streamed f names the
    // filter that failed.
    for (int f : {int(TFormBuscaCliente::FiltroCnpj), int(TFormBuscaCliente::FiltroCpf)}) {
        filtro(*d, f);
        QTest::keyClicks(d->EdtConsulta, QStringLiteral("12abc"));
        EXPECT_EQ(codigos(*d), QList<int>{2}) << f;
    }
}

TEST_F(BdFrmBuscaCliente, CodigoRecusaLetraComBipe)
{
    pessoa({.cd = 7, .nome = QStringLiteral("ANA")});
    pessoa({.cd = 8, .nome = QStringLiteral("BIA")});
    auto d = abre();
    ContaBipes conta;
    filtro(*d, TFormBuscaCliente::FiltroCodigo);
    EXPECT_EQ(d->EdtConsulta->text(), QString());
    // The letter is refused with one beep and leaves no trace, so the edit holds just "8" and the
    // list shows only code 8.
    QTest::keyClicks(d->EdtConsulta, QStringLiteral("a8"));
    EXPECT_EQ(conta.bipes, 1);
    EXPECT_EQ(d->EdtConsulta->text(), QStringLiteral("8"));
    EXPECT_EQ(codigos(*d), QList<int>{8});
    filtro(*d, TFormBuscaCliente::FiltroNome);
    QTest::keyClicks(d->EdtConsulta, QStringLiteral("ia"));  // typed after the "%": anywhere in the name
    EXPECT_EQ(d->EdtConsulta->text(), QStringLiteral("%ia"));
    // The count is still 1 because letters are accepted under the name filter; the beep belongs to
    // the code filter.
    EXPECT_EQ(conta.bipes, 1);
    EXPECT_EQ(codigos(*d), QList<int>{8});
}

TEST_F(BdFrmBuscaCliente, SoComParcelasAbertasDeixaForaQuemPagouTudo)
{
    pessoa({.cd = 1, .nome = QStringLiteral("ANA")});
    pessoa({.cd = 2, .nome = QStringLiteral("BIA")});
    pessoa({.cd = 3, .nome = QStringLiteral("CAIO")});
    // ANA has one open and one paid instalment, BIA has only a paid one, and CAIO has none. With
    // the restriction on, only ANA remains, and she is listed once.
    parcela(1, QStringLiteral("D1"), false);
    parcela(1, QStringLiteral("D2"), true);
    parcela(2, QStringLiteral("D3"), true);
    // The temporary dialog lives until the end of the full expression, so codigos() reads its list
    // before it is destroyed.
    EXPECT_EQ(codigos(*abre(true)), QList<int>{1});
    EXPECT_EQ(codigos(*abre(false)), (QList<int>{1, 2, 3}));
}

TEST_F(BdFrmBuscaCliente, EscOuFecharDeixaResultadoVazio)
{
    pessoa({.cd = 1, .nome = QStringLiteral("ANA")});
    // Both ways out run against the same expectation: Esc typed in the filter edit, and closing
    // the window.
    const std::function<void(TFormBuscaCliente*)> saidas[] = {
        [](TFormBuscaCliente* d) { QTest::keyClick(d->EdtConsulta, Qt::Key_Escape); },
        [](TFormBuscaCliente* d) { d->close(); },
    };
    for (const auto& sai : saidas) {
        // Busca() runs the dialog itself and returns only the chosen object, so the keys have to
        // come from a responder. It is installed again in each pass so that sai refers to the exit
        // being tested.
        Dialogos::instalaRespondedor([&](QDialog* dlg) {
            // The cast is unchecked and holds only because Busca() of this class opens a
            // TFormBuscaCliente.
            auto* d = static_cast<TFormBuscaCliente*>(dlg);
            d->show();
            // One row is there to be chosen, so the null result comes from the way out and not
            // from an empty list.
            EXPECT_EQ(d->AdoQryConsulta->rowCount(), 1);
            sai(d);
            return d->result();
        });
        EXPECT_EQ(TFormBuscaCliente::Busca(false), nullptr);
    }
}

}  // namespace
