// The service contracts of the installation that keeps them: the two tabs
// and the grid's contract column, a customer's contract shown and written
// back, the preventive visits scheduled as technician calls, and the
// contract list.
#include "ClientesBanco.h"

#include "core/ArquivosEstacao.h"
#include "core/DataModulo.h"
#include "fixtures/EsperaDeTrava.h"
#include "fixtures/OutraEstacao.h"
#include "fixtures/PastaPrograma.h"
#include "fixtures/Referencias.h"
#include "platform/DocumentoRelatorio.h"
#include "platform/PreviaRelatorio.h"
#include "registration/VisitasContrato.h"

#include <QFile>
#include <gtest/gtest.h>
#include <iostream>

namespace {

// Customers 301 and 302 have contracts and 303 has none; 301 has status 1 and 302 status 3. Call
// 57 already exists, so new calls are numbered from 58.
class BdFrmCdClienteContratos : public BancoClientes {
protected:
    void SetUp() override
    {
        BancoClientes::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Set before a window is opened: a window opened under another flag has neither the
        // contract tabs nor the contract columns.
        gFlagEmpresa = QStringLiteral("Palombari");
        sql("UPDATE Configuracao SET nmEmpresa = 'TELEFONIA PALOMBARI'");
        // One title has an accent and a capital, the other neither, and employees of both must
        // reach the technician list.
        sql("INSERT INTO Cargo (cdCargo, nmCargo) VALUES (4, 'Técnico')");
        sql("INSERT INTO Cargo (cdCargo, nmCargo) VALUES (5, 'mecanico')");
        funcionario(60, "TEO TECNICO", 4, true);
        funcionario(61, "MARIO MECANICO", 5, true);
        // Inactive, so he must be missing from the technician list although his title qualifies.
        funcionario(62, "PEDRO PARADO", 4, false);
        // The name has 31 characters on purpose: a scheduled call keeps only the first 20 as its
        // contact.
        cliente({.codigo = 301, .nome = "ALFA SERVICOS DE TELEFONIA LTDA", .juridica = true,
                 .documento = "11222333000181", .inscricao = "271234567"});
        cliente({.codigo = 302, .nome = "BRAVO", .documento = "11144477735"});
        cliente({.codigo = 303, .nome = "CHARLIE"});
        sql("UPDATE P_Fisica SET dsIdentidade = 'RG-302' WHERE cdPessoa = 302");
        sql("INSERT INTO Objeto (cdPessoa, nrObjeto, dsModelo) VALUES (301, 7, 'CENTRAL PABX')");
        sql("INSERT INTO Objeto (cdPessoa, nrObjeto, dsModelo) VALUES (302, 9, 'IMPRESSORA X')");
        // Twelve visits over exactly twelve months, technician 60 and equipment 7: the schedule
        // tests start from these values.
        contrato(301, "'C-1', '2024-03-15', '2025-03-15', 12, 1, 'PABX 16 RAMAIS', 16, 'OBS A', 60, 7");
        contrato(302, "'C-2', '2023-01-01', '2024-06-30', 4, 3, 'IMPRESSORA', 2, 'OBS B', 61, 9");
        telefone(1, 301, "79 3211-0001");
        // another customer's closed call holds the highest code
        sql("INSERT INTO Chamado (cdChamado, dsStatus, dsTipo, dtData, cdPessoa, cdPessoa_1) "
            "VALUES (57, 'F', 'P', '2024-01-01', 302, 61)");
    }
    void TearDown() override
    {
        // The report responder captures this fixture and writes into its members, so it is removed
        // before the fixture goes away.
        Dialogos::removeRespondedor();
        BancoClientes::TearDown();
    }

    // Writes a contract straight into the customer's row. The values are a piece of SQL with ten
    // items in the order of the column list below, quotes included; the customer must already
    // exist, since an UPDATE of no row changes nothing.
    void contrato(int codigo, const char* valores)
    {
        sql(QStringLiteral("UPDATE Cliente SET (dsContrato, dtInicio, dtFim, nrVisitas, tpStatus, dsEquipamentos, "
                           "nrRamais, dsOutros, cdTecnico, nrObjeto) = (%1) WHERE cdPessoa = %2")
                .arg(QString::fromUtf8(valores))
                .arg(codigo));
    }
    // The ten contract columns of a customer, as text.
    QStringList colunasContrato(int codigo)
    {
        Consulta q(db());
        q.sql(QStringLiteral("SELECT dsContrato, dtInicio, dtFim, nrVisitas, tpStatus, dsEquipamentos, nrRamais, "
                             "dsOutros, cdTecnico, nrObjeto FROM Cliente WHERE cdPessoa = :C"))
            .bind(QStringLiteral(":C"), codigo)
            .exec();
        QStringList r;
        // An unknown customer gives an empty list, not ten blanks.
        if (!q.next()) return r;
        for (int i = 0; i < 10; ++i) {
            const QVariant v = q.valor(i);
            // NULL becomes the word "NULL" so that it can be told from an empty text, and the two
            // dates go through one format so that both database engines compare alike.
            r << (v.isNull() ? QStringLiteral("NULL")
                  : (i == 1 || i == 2) ? Datas::texto(Datas::dataDoBanco(v))
                                       : v.toString());
        }
        return r;
    }
    // The customer of that code shown on the data tab, as a double click shows it.
    static void mostra(TFrmCdCliente& j, int codigo)
    {
        // Reloads the list for this code first, because the double click takes the list's current
        // row.
        j.EdtCodigo->setText(QString::number(codigo));
        j.AtualizaQryConsulta();
        j.DBGrid1DblClick();
        // A failure here returns from this helper only, not from the test that called it.
        ASSERT_EQ(j.EdtCodigo->text(), QString::number(codigo));
    }
    // The rows are built by position, so the order of these fields must follow the order of the
    // values in chamados(). Here cliente is cdPessoa and tecnico is cdPessoa_1.
    struct Chamado {
        int codigo;
        QDate dia;
        QString status, tipo, causa, contato;
        int cliente, tecnico;
        QTime hora;
    };
    // The calls of a customer in the order of their codes, leaving out call 57 of the fixture so
    // that customer 302 starts with none.
    QList<Chamado> chamados(int cdPessoa)
    {
        Consulta q(db());
        q.sql(QStringLiteral("SELECT cdChamado, dtData, dsStatus, dsTipo, dsCausa, dsContato, cdPessoa, cdPessoa_1, "
                             "hrmarcada FROM Chamado WHERE cdPessoa = :C AND cdChamado <> 57 ORDER BY cdChamado"))
            .bind(QStringLiteral(":C"), cdPessoa)
            .exec();
        QList<Chamado> r;
        while (q.next())
            r.append({q.inteiro(QStringLiteral("cdChamado")), q.data(QStringLiteral("dtData")),
                      q.texto(QStringLiteral("dsStatus")), q.texto(QStringLiteral("dsTipo")),
                      q.texto(QStringLiteral("dsCausa")), q.texto(QStringLiteral("dsContato")),
                      q.inteiro(QStringLiteral("cdPessoa")), q.inteiro(QStringLiteral("cdPessoa_1")),
                      q.hora(QStringLiteral("hrmarcada"))});
        return r;
    }
    // Answers each dialog with a rejection so that no test waits on one, and on the way takes the
    // text and the count of the report previews. Other dialogs are closed without being counted.
    void capturaRelatorio()
    {
        Dialogos::instalaRespondedor([this](QDialog* d) {
            if (auto* p = qobject_cast<PreviaRelatorio*>(d)) {
                texto = TextoRelatorio::de(p->documento());
                ++previas;
            }
            return int(QDialog::Rejected);
        });
    }

    // Holds the last preview only. When no new preview appears the old text remains, so previas
    // has to be checked to know that a report was made.
    QString texto;
    int previas = 0;
};

// Headers in the order of the query's columns, hidden ones left out; a column the user had dragged
// elsewhere would still be listed at its query position.
QStringList colunasVisiveis(TFrmCdCliente& j)
{
    QStringList r;
    for (int c = 0; c < j.ADOQryConsulta->columnCount(); ++c)
        if (!j.DBGrid1->isColumnHidden(c)) r << j.ADOQryConsulta->headerData(c, Qt::Horizontal).toString();
    return r;
}

TEST_F(BdFrmCdClienteContratos, AbasEColunaSoNaInstalacaoDosContratos)
{
    RespostasMensagem respostas;
    {
        // The block closes this window before the flag changes, so that the second window is
        // opened entirely under the other flag.
        auto j = abre();
        for (QWidget* aba : {j->TBSheetContratos, j->TbSheetRelatorio})
            EXPECT_TRUE(j->PgCtrolMdCadastro->isTabVisible(j->PgCtrolMdCadastro->indexOf(aba)));
        // The contracts tab must come directly before the due dates, not merely exist.
        EXPECT_EQ(j->PgCtrolMdCadastro->indexOf(j->TBSheetContratos) + 1,
                  j->PgCtrolMdCadastro->indexOf(j->TBSheetVencimentos));
        EXPECT_EQ(colunasVisiveis(*j).mid(0, 4), (QStringList{QStringLiteral("Código"), QStringLiteral("Cliente"),
                                                              QStringLiteral("Nr_Contrato"),
                                                              QStringLiteral("Limite_Crédito")}));
        EXPECT_EQ(j->ADOQryConsulta->valor(0, QStringLiteral("Nr_Contrato")).toString(), QStringLiteral("C-1"));
        // the technicians of the four titles, active only; every equipment, then " <Todos>"
        QStringList tecnicos;
        for (int i = 0; i < j->CBTecnico->count(); ++i) tecnicos << j->CBTecnico->itemText(i);
        EXPECT_EQ(tecnicos, (QStringList{QStringLiteral("ANA VENDEDORA"), QStringLiteral("BRUNO VENDEDOR"),
                                         QStringLiteral("MARIO MECANICO"), QStringLiteral("TEO TECNICO")}));
        // Two pieces of equipment from SetUp plus the entry for all of them, which is the one
        // selected at the start.
        EXPECT_EQ(j->ComboBox2->count(), 3);
        EXPECT_EQ(j->ComboBox2->currentText(), QStringLiteral(" <Todos>"));
        // a title click orders by the contract number too
        j->DBGrid1TitleClick(QStringLiteral("Nr_Contrato"));
        EXPECT_TRUE(j->Clickou);
        // Customer 303 was given no contract number, and comes before C-1 and C-2.
        EXPECT_EQ(j->ADOQryConsulta->valor(0, QStringLiteral("Código")).toInt(), 303);
    }
    gFlagEmpresa = QStringLiteral("CORVANE");
    auto j = abre();
    for (QWidget* aba : {j->TBSheetContratos, j->TbSheetRelatorio})
        EXPECT_FALSE(j->PgCtrolMdCadastro->isTabVisible(j->PgCtrolMdCadastro->indexOf(aba)));
    EXPECT_FALSE(colunasVisiveis(*j).contains(QStringLiteral("Nr_Contrato")));
    // The column is not just hidden: the query does not select it at all under this flag.
    EXPECT_EQ(j->ADOQryConsulta->indiceColuna(QStringLiteral("dtInicio")), -1);
    // nothing of the contract is written there
    mostra(*j, 302);
    clica(j->BtnMdAlterar);
    // The field still exists on its hidden tab and can hold a text. Saving must leave the contract
    // columns out of the update, so C-2 survives although the customer's change is saved.
    j->EdtContrato->setText(QStringLiteral("OUTRO"));
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Alteração Ok!"));
    EXPECT_EQ(colunasContrato(302).first(), QStringLiteral("C-2"));
}

TEST_F(BdFrmCdClienteContratos, MostraAEDepoisBEGravaBComoEstava)
{
    RespostasMensagem respostas;
    auto j = abre();
    mostra(*j, 301);
    EXPECT_EQ(j->EdtContrato->text(), QStringLiteral("C-1"));
    EXPECT_EQ(j->CBStatus->currentText(), QStringLiteral("Aberto"));
    EXPECT_EQ(j->CBTecnico->currentText(), QStringLiteral("TEO TECNICO"));
    // 302 is shown right after 301 in the same window, so a control that is not refreshed would
    // still hold a value of 301 and fail below.
    mostra(*j, 302);
    EXPECT_EQ(j->EdtContrato->text(), QStringLiteral("C-2"));
    EXPECT_EQ(j->EdtDataChegada->date(), QDate(2023, 1, 1));
    EXPECT_EQ(j->EdtDataSaida->date(), QDate(2024, 6, 30));
    EXPECT_EQ(j->EdtVisitas->text(), QStringLiteral("4"));
    // The stored status is the index in this list: 0 "Sem Contrato", 1 "Aberto", 2 "Garantia", 3
    // "A Cobrar".
    EXPECT_EQ(j->CBStatus->currentText(), QStringLiteral("A Cobrar"));
    EXPECT_EQ(j->EdtEquipamento->text(), QStringLiteral("IMPRESSORA"));
    EXPECT_EQ(j->EdtRamais->text(), QStringLiteral("2"));
    EXPECT_EQ(j->Edtoutros->text(), QStringLiteral("OBS B"));
    EXPECT_EQ(j->CBCodigoTec->text(), QStringLiteral("61"));
    EXPECT_EQ(j->CBTecnico->currentText(), QStringLiteral("MARIO MECANICO"));
    EXPECT_EQ(j->EdtNrObjeto->text(), QStringLiteral("9"));
    EXPECT_EQ(j->CbxEquipamento->currentText(), QStringLiteral("IMPRESSORA X"));
    // Saving with nothing changed must be a round trip: each of the ten columns comes back as it
    // was, dates and codes included.
    const QStringList antes = colunasContrato(302);
    clica(j->BtnMdAlterar);
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Alteração Ok!"));
    EXPECT_EQ(colunasContrato(302), antes);

    // a customer without contract values: blanks, zeros, "Sem Contrato"; saved as NULL dates and zeros
    mostra(*j, 303);
    EXPECT_EQ(j->EdtContrato->text(), QString());
    // Trimmed because a blank date may leave spaces in the field's text.
    EXPECT_EQ(j->EdtDataChegada->text().trimmed(), QString());
    EXPECT_EQ(j->EdtDataSaida->text().trimmed(), QString());
    EXPECT_EQ(j->EdtVisitas->text(), QStringLiteral("0"));
    EXPECT_EQ(j->EdtRamais->text(), QStringLiteral("0"));
    EXPECT_EQ(j->CBStatus->currentText(), QStringLiteral("Sem Contrato"));
    // No technician and no equipment means nothing selected, rather than the first entry, which
    // would otherwise be saved as the customer's own.
    EXPECT_EQ(j->CBTecnico->currentIndex(), -1);
    EXPECT_EQ(j->CBCodigoTec->text(), QString());
    EXPECT_EQ(j->CbxEquipamento->currentIndex(), -1);
    clica(j->BtnMdAlterar);
    clica(j->BtnMdSalvar);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Alteração Ok!"));
    // Empty items here are empty texts, not NULL, which would read "NULL". Only the two dates are
    // stored as NULL; the numbers and codes become 0.
    EXPECT_EQ(colunasContrato(303), (QStringList{QString(), QStringLiteral("NULL"), QStringLiteral("NULL"),
                                                 QStringLiteral("0"), QStringLiteral("0"), QString(),
                                                 QStringLiteral("0"), QString(), QStringLiteral("0"),
                                                 QStringLiteral("0")}));
}

TEST_F(BdFrmCdClienteContratos, NovoComPeriodoDeUmAnoNaDataDaEstacao)
{
    RespostasMensagem respostas;
    auto j = abre();
    novoPreenchido(*j);
    EXPECT_EQ(j->EdtDataChegada->date(), kEstacao);
    // The end is 365 days on, not a calendar year. From 09/03/2026 both give 09/03/2027, but with
    // a leap day between, from 09/03/2027, it would be 08/03/2028.
    EXPECT_EQ(j->EdtDataSaida->date(), kEstacao.addDays(365));
    j->EdtContrato->setText(QStringLiteral("N-1"));
    j->EdtVisitas->setText(QStringLiteral("6"));
    j->CBStatus->setCurrentIndex(1);
    // Choosing a name fills the code field beside it, and that code is what is stored; the
    // equipment below works the same way with its number.
    escolhe(j->CBTecnico, QStringLiteral("TEO TECNICO"));
    EXPECT_EQ(j->CBCodigoTec->text(), QStringLiteral("60"));
    escolhe(j->CbxEquipamento, QStringLiteral("CENTRAL PABX"));
    EXPECT_EQ(j->EdtNrObjeto->text(), QStringLiteral("7"));
    clica(j->BtnMdSalvar);
    ASSERT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Ok!"));
    // the controls New leaves alone keep the customer shown before
    EXPECT_EQ(colunasContrato(304), (QStringList{QStringLiteral("N-1"), QStringLiteral("09/03/2026"),
                                                 QStringLiteral("09/03/2027"), QStringLiteral("6"),
                                                 QStringLiteral("1"), QStringLiteral("PABX 16 RAMAIS"),
                                                 QStringLiteral("16"), QStringLiteral("OBS A"),
                                                 QStringLiteral("60"), QStringLiteral("7")}));
}

// A number of visits for the contract of customer 301 and the days on which the calls must then
// fall, in order.
struct CasoVisitas {
    int visitas;
    QList<QDate> dias;
};

class BdFrmCdClienteVisitas : public BdFrmCdClienteContratos, public ::testing::WithParamInterface<CasoVisitas> {};

TEST_P(BdFrmCdClienteVisitas, AgendaAsVisitasDoPeriodo)
{
    const CasoVisitas& c = GetParam();
    // Changed in the database before the window opens, so the window loads the number as it would
    // any stored contract.
    sql(QStringLiteral("UPDATE Cliente SET nrVisitas = %1 WHERE cdPessoa = 301").arg(c.visitas));
    RespostasMensagem respostas;
    auto j = abre();
    mostra(*j, 301);
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetContratos);
    clica(j->Button1);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Chamados abertos com sucesso!"));
    const QList<Chamado> feitos = chamados(301);
    // Fatal on a mismatch, because the loop below reads the expected days by the index of the
    // calls found.
    ASSERT_EQ(feitos.size(), c.dias.size());
    for (int i = 0; i < feitos.size(); ++i) {
        const Chamado& f = feitos[i];
        // Numbering goes on from the highest code in the whole table, not the customer's own: 57
        // is a closed call of customer 302, so the first visit is 58.
        EXPECT_EQ(f.codigo, 58 + i);
        EXPECT_EQ(f.dia, c.dias[i]) << i;
        EXPECT_EQ(f.status, QStringLiteral("A"));
        EXPECT_EQ(f.tipo, QStringLiteral("P"));
        EXPECT_EQ(f.causa, QStringLiteral("Visita preventiva"));
        // The customer's name cut to 20 characters.
        EXPECT_EQ(f.contato, QStringLiteral("ALFA SERVICOS DE TEL"));
        EXPECT_EQ(f.tecnico, 60);
        EXPECT_EQ(f.hora, QTime(8, 0));
    }
    // After scheduling, the window must be back in its resting state with the button ready for
    // another click.
    EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Padrao});
    EXPECT_TRUE(j->Button1->isEnabled());
    // a second run is refused while the calls are open
    clica(j->Button1);
    EXPECT_EQ(respostas.ultimoTexto(),
              QStringLiteral("Já existe chamados abertos para esse cliente! \\r \\rEntre no menu Movimentação -> "
                             "Chamados Técnicos para agendar as suas visitas! "));
    // The refusal wrote nothing: there are as many calls as after the first run.
    EXPECT_EQ(chamados(301).size(), c.dias.size());
}

// First days of months, counted from March 2024: de is the first offset in months and passo the
// distance between visits. mensais(3, 4, 3) gives 01/06, 01/09, 01/12/2024 and 01/03/2025.
QList<QDate> mensais(int de, int quantas, int passo)
{
    QList<QDate> r;
    for (int i = 0; i < quantas; ++i) r << QDate(2024, 3, 1).addMonths(de + i * passo);
    return r;
}

// The contract covers 12 months, divided by the visits in whole months: 12 visits give a step of 1
// and 4 a step of 3, the first visit one step after the start month. 24 visits give 12 / 24 = 0,
// so all of them fall on 01/03/2024.
INSTANTIATE_TEST_SUITE_P(Casos, BdFrmCdClienteVisitas,
                         ::testing::Values(CasoVisitas{12, mensais(1, 12, 1)}, CasoVisitas{4, mensais(3, 4, 3)},
                                           CasoVisitas{24, QList<QDate>(24, QDate(2024, 3, 1))}));

TEST(VisitasContrato, FimAntesDoInicioVoltaMesesSemPassarDoFim)
{
    // From March 2024 back to September 2023 is -6 months, a step of -3 for 2 visits. The first
    // would be 01/12/2023, later than the end, and is held at 15/09/2023; the second, 01/09/2023,
    // is within it and stays.
    EXPECT_EQ(VisitasContrato::datas(QDate(2024, 3, 15), QDate(2023, 9, 15), 2),
              (QList<QDate>{QDate(2023, 9, 15), QDate(2023, 9, 1)}));
    // Eleven months and eleven visits make a step of 1. The day is always the first, so a start on
    // the 31st does not spill into a short February.
    EXPECT_EQ(VisitasContrato::datas(QDate(2024, 1, 31), QDate(2024, 12, 31), 11).constFirst(), QDate(2024, 2, 1));
}

TEST_F(BdFrmCdClienteContratos, RecusasSemNadaGravado)
{
    RespostasMensagem respostas;
    auto j = abre();
    mostra(*j, 301);
    const QString recusa = QStringLiteral("Não pode ser aberto chamados para esse cliente!");
    // Only the control is changed, not the stored contract: the check reads what the window shows.
    j->CBStatus->setCurrentIndex(2);  // "Garantia"
    clica(j->Button1);
    EXPECT_EQ(respostas.ultimoTexto(), recusa);
    j->CBStatus->setCurrentIndex(1);
    // An empty or non-numeric text counts as no visits, like zero.
    for (const char* visitas : {"0", "", "x"}) {
        j->EdtVisitas->setText(QString::fromLatin1(visitas));
        // The same message was shown just before, so it is cleared to prove that this click
        // produced it.
        respostas.exibidas.clear();
        clica(j->Button1);
        EXPECT_EQ(respostas.ultimoTexto(), recusa) << visitas;
    }
    j->EdtVisitas->setText(QStringLiteral("12"));
    // Status and visits are valid again here; what refuses now is that the window is in the middle
    // of an edit.
    clica(j->BtnMdAlterar);
    respostas.exibidas.clear();
    clica(j->Button1);
    EXPECT_EQ(respostas.ultimoTexto(), recusa);
    clica(j->BtnMdCancelar);
    EXPECT_TRUE(chamados(301).isEmpty());

    // an open preventive call of an employee refuses; one of no employee does not count
    sql("INSERT INTO Chamado (cdChamado, dsStatus, dsTipo, cdPessoa, cdPessoa_1) VALUES (80, 'A', 'P', 301, 302)");
    // This one belongs to employee 60, but its type is not 'P', so it does not block the schedule
    // either.
    sql("INSERT INTO Chamado (cdChamado, dsStatus, dsTipo, cdPessoa, cdPessoa_1) VALUES (81, 'A', 'C', 301, 60)");
    clica(j->Button1);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Chamados abertos com sucesso!"));
    // The two calls inserted above plus the twelve visits.
    EXPECT_EQ(chamados(301).size(), 2 + 12);
    // Call 81 is now the highest, so the visits run from 82 to 93.
    EXPECT_EQ(chamados(301).constLast().codigo, 93);
}

TEST_F(BdFrmCdClienteContratos, FalhaNaTerceiraDesfazOAgendamento)
{
    // The visits would be 58, 59, 60 and on, so a trigger on 60 breaks the third insert after two
    // have succeeded. In SQLite, ABORT undoes just the failing statement and leaves the
    // transaction open, so the first two disappear only if the program rolls back.
    if (motor() == Motor::SQLite) {
        executa(db(), QStringLiteral("CREATE TRIGGER FalhaChamado60 BEFORE INSERT ON Chamado WHEN NEW.cdChamado = 60 "
                                     "BEGIN SELECT RAISE(ABORT, 'falha forcada'); END"));
    } else {
        // PostgreSQL triggers call a function. RETURN NEW lets the other rows in unchanged;
        // returning NULL would silently skip them.
        executa(db(), QStringLiteral("CREATE FUNCTION falhaChamado60() RETURNS trigger AS $$ BEGIN IF NEW.cdChamado "
                                     "= 60 THEN RAISE EXCEPTION 'falha forcada'; END IF; RETURN NEW; END $$ "
                                     "LANGUAGE plpgsql"));
        executa(db(), QStringLiteral("CREATE TRIGGER FalhaChamado60 BEFORE INSERT ON Chamado FOR EACH ROW "
                                     "EXECUTE FUNCTION falhaChamado60()"));
    }
    PastaPrograma pasta;
    RespostasMensagem respostas;
    auto j = abre();
    mostra(*j, 301);
    clica(j->Button1);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Inclusão Cancelada"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Aviso"));
    // The calls 58 and 59, inserted before the failure, must be gone as well.
    EXPECT_TRUE(chamados(301).isEmpty());
    EXPECT_TRUE(j->Button1->isEnabled());
    EXPECT_TRUE(j->Status == TipoStatus{Tstatus::Padrao});
    // The failure must not empty the window: the customer and the contract are still shown, ready
    // for another try.
    EXPECT_EQ(j->EdtCodigo->text(), QStringLiteral("301"));
    EXPECT_EQ(j->EdtContrato->text(), QStringLiteral("C-1"));
    QFile log(ArquivosEstacao::arquivoLog());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The log is read as Latin-1 with CRLF line ends; the empty piece after the last line end is
    // dropped.
    const QStringList linhas = QString::fromLatin1(log.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 2);
    // The log's date is not kEstacao, which the test of the new contract shows to be 09/03/2026:
    // the two must not be taken for the same value.
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("11/03/2026 | 10:30:15 | 7 | TFrmCdCliente.Button1Click | ")))
        << linhas[0].toStdString();
    EXPECT_TRUE(linhas[0].contains(QStringLiteral("falha forcada")));
}

// Another workstation scheduling at the same moment: it holds the calls'
// lock, this run waits for its commit and numbers after it.
TEST_F(BdFrmCdClienteContratos, OutraEstacaoAgendandoAoMesmoTempo)
{
    // The name must match the test further down, which plays the other workstation on the same
    // database. Its DISABLED_ prefix keeps Google Test from running it in a normal run.
    OutraEstacao outra(QStringLiteral("DISABLED_EstacaoAgendandoVisitas.Atende"), descricao());
    ASSERT_TRUE(outra.pronta());
    RespostasMensagem respostas;
    auto j = abre();
    mostra(*j, 301);
    outra.pede(QStringLiteral("AGENDA"));
    // Waiting for this answer fixes the order: from here on the other side has taken 58 but not
    // committed it. Without the wait, this window could get to the lock first.
    const std::optional<QString> travou = outra.resposta();
    ASSERT_TRUE(travou.has_value());
    ASSERT_EQ(*travou, QStringLiteral("OK agendando 58"));
    {
        // Must be in place before the click, because the click blocks and the other side commits
        // only once it learns that someone is waiting. The block ends the announcement as soon as
        // the click returns.
        EsperaDeTrava::Anuncia anuncia(db());
        clica(j->Button1);  // waits on the other's transaction, which commits once it sees that
    }
    const std::optional<QString> terminou = outra.resposta();
    ASSERT_TRUE(terminou.has_value());
    EXPECT_EQ(*terminou, QStringLiteral("OK agendado"));
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Chamados abertos com sucesso!"));
    ASSERT_EQ(chamados(302).size(), 1);
    EXPECT_EQ(chamados(302).constFirst().codigo, 58);
    const QList<Chamado> feitos = chamados(301);
    ASSERT_EQ(feitos.size(), 12);
    // Numbering starts after the other's commit, so 58 is seen and the twelve visits take 59 to
    // 70. Had the highest code been read before the wait, both sides would have chosen 58.
    EXPECT_EQ(feitos.constFirst().codigo, 59);
    EXPECT_EQ(feitos.constLast().codigo, 70);
}

// The other workstation: "AGENDA" schedules one visit of customer 302 under
// the calls' lock and says so while its transaction is still open, which it
// keeps until another workstation waits on it.
TEST(DISABLED_EstacaoAgendandoVisitas, Atende)
{
    OutraEstacao::atende([](const QString&) {
        // Opened before the scheduling, so that the calls' lock lasts beyond agenda() and until
        // the commit below.
        Transacao t(DModulo->Conexao);
        const QList<int> codigos =
            VisitasContrato::agenda(DModulo->Conexao, {QDate(2024, 5, 1)}, {302, 61, QStringLiteral("BRAVO")});
        // Written directly, as the handler's own answer is sent only when it returns, after the
        // commit. std::endl flushes, so the waiting side gets the line while the transaction is
        // still open.
        std::cout << "OK agendando " << codigos.constFirst() << std::endl;
        // Committing at once would let the first side find the lock free, and the wait would not
        // be tested.
        EsperaDeTrava::seguraAteQuemEspere(DModulo->Conexao);
        t.commit();
        // Arrives as "OK agendado": the prefix is added to what the handler returns.
        return QStringLiteral("agendado");
    });
}

TEST_F(BdFrmCdClienteContratos, ListaDosContratosQueTerminamNoPeriodo)
{
    // Ends on 01/01/2026, one day after the period asked for below, so customer 303 must stay out
    // of the list.
    contrato(303, "'C-3', '2020-01-01', '2026-01-01', 2, 4, 'FORA', 0, '', 0, 0");
    // Installed before printing, because the preview is a dialog and would otherwise wait for
    // someone to close it.
    capturaRelatorio();
    RespostasMensagem respostas;
    auto j = abre();
    j->PgCtrolMdCadastro->setCurrentWidget(j->TbSheetRelatorio);
    EXPECT_TRUE(j->BtnMdImprimir->isEnabled());
    j->RadioGroup2->botao(1)->click();
    j->dtInicio->setDate(QDate(2024, 1, 1));
    j->dtFim->setDate(QDate(2025, 12, 31));
    clica(j->BtnMdImprimir);
    // Fatal, since the checks that follow read the captured text.
    ASSERT_EQ(previas, 1);
    EXPECT_TRUE(ConfereReferencia(texto, QStringLiteral("relatorio_contratos.txt")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Periodo Final  | 01/01/2024 à 31/12/2025 | Status do contrato: Todos | "
                                              "Equip.:  <Todos>")))
        << texto.toStdString();
    // Besides the customer out of the period, the customers' document numbers and the columns of
    // other listings must not be printed.
    for (const char* fora : {"11222333000181", "11144477735", "CHARLIE", "Dt_Nascimento", "CNPJ"})
        EXPECT_FALSE(texto.contains(QString::fromUtf8(fora))) << fora;
    EXPECT_TRUE(j->BtnMdImprimir->isEnabled());

    // a status and an equipment narrow it
    j->RadioGroup1->botao(2)->click();  // "Aberto"
    clica(j->BtnMdImprimir);
    EXPECT_TRUE(texto.contains(QStringLiteral("ALFA")));
    EXPECT_FALSE(texto.contains(QStringLiteral("BRAVO")));
    j->RadioGroup1->botao(0)->click();
    escolhe(j->ComboBox2, QStringLiteral("IMPRESSORA X"));
    // Choosing the equipment puts its number in this field; 9 is the one of customer 302's
    // contract.
    EXPECT_EQ(j->Edit1->text(), QStringLiteral("9"));
    clica(j->BtnMdImprimir);
    EXPECT_FALSE(texto.contains(QStringLiteral("ALFA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("BRAVO")));

    // a text that names no equipment, with no number taken
    escolhe(j->ComboBox2, QStringLiteral(" <Todos>"));
    // The entry for all was chosen just before to drop the number 9; typing a text then picks no
    // number, which is the case to refuse.
    j->ComboBox2->setEditText(QStringLiteral("XYZ"));
    const int antes = previas;
    clica(j->BtnMdImprimir);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Selecione o equipamento!"));
    // The count is compared, not the text, which still holds the report made before.
    EXPECT_EQ(previas, antes);
}

}  // namespace
