/*
 * Tests how TNEGBalanca sets up, opens, reads and closes a TBalancaSerial, first on a bare object
 * and then against a simulated scale. The path is the same throughout: configurarBalanca fills the
 * object without opening it, abrirPorta opens the port, lerPeso asks for a weight and returns it
 * as text with a decimal comma, and fechaPorta ends the session. An answer is handed to the
 * simulator before the read that should receive it. A temporary program folder holds the ini file
 * that maps port names and the traffic log.
 */
#include "fixtures/SimuladorBalanca.h"
#include "domain/NEGBalanca.h"
#include "fixtures/Respostas.h"
#include "platform/Erros.h"

#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The program's folder moved to a temporary one while a test runs, so the
// scale's traffic log lands there.
class PastaPrograma {
public:
    // Both members are built before this body runs, so the old value is saved before the variable
    // is overwritten and the temporary path already exists.
    PastaPrograma() : m_antes(qgetenv("VESK_PASTA")) { qputenv("VESK_PASTA", m_dir.path().toUtf8()); }
    ~PastaPrograma()
    {
        // qgetenv returns an empty array for an unset variable, so empty here means remove it
        // rather than set it to nothing.
        if (m_antes.isEmpty()) qunsetenv("VESK_PASTA");
        else qputenv("VESK_PASTA", m_antes);
    }
    QString arquivo(const QString& nome) const { return m_dir.filePath(nome); }
    // Replaces the whole ini file. The QFile closes as the function returns, so the text is on
    // disk before the caller goes on. ASSERT_TRUE leaves only this function, not the test that
    // called it.
    void corvane(const QByteArray& texto) const
    {
        QFile f(arquivo("Corvane.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
    }

private:
    QByteArray m_antes;
    QTemporaryDir m_dir;
};

struct CasoMarca {
    const char* marca;
    TModeloBalanca antes;
    TModeloBalanca depois;
};

class MarcaBalanca : public ::testing::TestWithParam<CasoMarca> {};

// The scale starts with settings that all differ from 8N1 without handshake, so the checks prove
// that the call changed them.
TEST_P(MarcaBalanca, escolheModeloEAjustaPorta8N1)
{
    const auto& c = GetParam();
    TBalancaSerial b;
    b.modelo = c.antes;
    b.handshake = hsRTS_CTS;
    b.paridade = pEven;
    b.stopBits = s2;
    b.dataBits = 7;

    // True even for a brand that matches nothing: PRIX leaves the model at balNenhum and still
    // gets the port settings.
    EXPECT_TRUE(TNEGBalanca::configurarBalanca(b, QString::fromUtf8(c.marca), "COM3", "4800"));

    EXPECT_EQ(b.modelo, c.depois) << c.marca;
    EXPECT_EQ(b.handshake, hsNenhum);
    EXPECT_EQ(b.paridade, pNone);
    EXPECT_EQ(b.stopBits, s1);
    EXPECT_EQ(b.dataBits, 8);
    EXPECT_EQ(b.baud, 4800);
    EXPECT_EQ(b.porta, "COM3");
    EXPECT_EQ(b.arqLog, "LogBalanca.Text");
    EXPECT_FALSE(b.ativo());  // configuring does not open the port
}

// Rows that start from a real model tell a kept model from a replaced one: the empty brand leaves
// balToledo2180 in place, while toledoPrix turns balFilizola into balToledo.
INSTANTIATE_TEST_SUITE_P(
    Marcas, MarcaBalanca,
    ::testing::Values(CasoMarca{"FILIZOLA", balNenhum, balFilizola},
                      CasoMarca{"UPX", balNenhum, balFilizola},
                      CasoMarca{"Filizola", balUrano, balUrano},   // case-sensitive: no match
                      CasoMarca{"filizola", balNenhum, balNenhum},
                      CasoMarca{"TOLEDO2090", balNenhum, balToledo2090},
                      CasoMarca{"toledo2090", balNenhum, balToledo2090},
                      CasoMarca{"toledo 2090", balNenhum, balToledo},  // by its first six letters
                      CasoMarca{"Toledo2180", balNenhum, balToledo2180},
                      CasoMarca{"TOLEDO", balNenhum, balToledo},
                      CasoMarca{"toledoPrix", balFilizola, balToledo},
                      CasoMarca{"urano", balNenhum, balUrano},
                      CasoMarca{"URANO", balToledo, balUrano},
                      CasoMarca{"", balToledo2180, balToledo2180},
                      CasoMarca{"PRIX", balNenhum, balNenhum}));

// What the exception leaves behind shows the order of the assignments: the model is already
// URANO's, but the speed is still 9600, the port is not COM5 and the log has no name.
TEST(NEGBalanca, velocidadeNaoNumericaLevantaErroEDeixaPortaSemAjustar)
{
    TBalancaSerial b;
    b.baud = 9600;
    try {
        TNEGBalanca::configurarBalanca(b, "URANO", "COM5", "abc");
        // Reached only when nothing was thrown; without it, a call that accepted 'abc' would skip
        // the check of the message.
        FAIL() << "a velocidade 'abc' passou";
    } catch (const Erro& e) {
        EXPECT_EQ(e.texto(), "'abc' não é um valor inteiro válido.");
    }
    EXPECT_EQ(b.modelo, balUrano);  // set before the speed
    EXPECT_EQ(b.dataBits, 8);
    EXPECT_EQ(b.baud, 9600);
    EXPECT_EQ(b.porta, "COM1");
    EXPECT_EQ(b.arqLog, "");
}

TEST(NEGBalanca, portaInexistenteAvisaERespondeFalso)
{
    QTemporaryDir dir;
    RespostasMensagem respostas;
    TBalancaSerial b;
    TNEGBalanca::configurarBalanca(b, "TOLEDO", dir.filePath("nao-existe"), "9600");

    EXPECT_FALSE(TNEGBalanca::abrirPorta(b));

    // Fatal on purpose: last() below needs a list that is not empty.
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTitulo(), "Atenção");
    EXPECT_EQ(respostas.ultimoTexto(), "Erro ao abrir a porta da balança.");
    EXPECT_EQ(respostas.exibidas.last().botoes, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_FALSE(b.ativo());
    EXPECT_EQ(TNEGBalanca::lerPeso(b), "0,000");
}

// COMn becomes ttyS(n-1), so COM10 gives /dev/ttyS9. An ini entry wins over that rule, which is
// why COM4 does not give /dev/ttyS3. Other names get /dev/ in front, and a full path stays as it
// is.
TEST(BalancaSerial, nomeDaPortaLevaAoDispositivo)
{
    PastaPrograma pasta;
    pasta.corvane("[Portas_Seriais]\r\ncom4 = /dev/ttyUSB0\r\n");
    const std::pair<const char*, const char*> casos[] = {
        {"COM1", "/dev/ttyS0"},     {"com2", "/dev/ttyS1"},     {"COM10", "/dev/ttyS9"},
        {"COM4", "/dev/ttyUSB0"},   {"ttyACM0", "/dev/ttyACM0"}, {"/dev/pts/7", "/dev/pts/7"},
    };
    for (const auto& [porta, dispositivo] : casos)
        EXPECT_EQ(TBalancaSerial::caminhoDispositivo(porta), dispositivo) << porta;
}

class NEGBalancaSerial : public ::testing::Test {
protected:
    // After a fatal failure in SetUp googletest does not run the test body, so no test talks to a
    // simulator that failed to start.
    void SetUp() override { ASSERT_EQ(sim.falha(), QString()); }

    // The frame window's scale set up as order entry does it.
    void configura(const char* marca)
    {
        TNEGBalanca::configurarBalanca(balanca, marca, sim.portaBalanca(), "9600");
    }

    // Members are destroyed in reverse order, so the scale goes first, while the simulator and the
    // program folder still exist.
    PastaPrograma pasta;
    SimuladorBalanca sim;
    TBalancaSerial balanca;
};

TEST_F(NEGBalancaSerial, lePesoDaBalanca)
{
    RespostasMensagem respostas;
    configura("FILIZOLA");
    // The literal is split because a hex escape takes in every hex digit that follows it. The five
    // digits are thousandths: 01500 reads as 1,500.
    sim.responde("\x02" "01500" "\x03");
    ASSERT_TRUE(TNEGBalanca::abrirPorta(balanca));

    EXPECT_EQ(TNEGBalanca::lerPeso(balanca), "1,500");
    EXPECT_EQ(sim.pedidos(), 1);
    EXPECT_TRUE(respostas.exibidas.isEmpty());

    // the traffic log beside the program shows the request and the answer
    QFile log(pasta.arquivo("LogBalanca.Text"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(texto.contains("TX: <05>")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("<02>01500<03>")) << texto.toStdString();
}

// COM3 can reach the simulator only through the ini entry. Section and key are in capitals here
// and in mixed or small letters in the port name test, so their case must not matter.
TEST_F(NEGBalancaSerial, portaComDaEstacaoLevaABalanca)
{
    pasta.corvane("[PORTAS_SERIAIS]\r\nCOM3=" + sim.portaBalanca().toUtf8() + "\r\n");
    TNEGBalanca::configurarBalanca(balanca, "TOLEDO", "COM3", "9600");
    sim.responde("\x02" "02500" "\x03");

    ASSERT_TRUE(TNEGBalanca::abrirPorta(balanca));
    EXPECT_EQ(TNEGBalanca::lerPeso(balanca), "2,500");
}

TEST_F(NEGBalancaSerial, cadaModeloFormataOPesoComTresDecimais)
{
    struct Caso {
        const char* marca;
        QByteArray resposta;
        const char* esperado;
    };
    // In the last two rows six digits are not enough to know the weight: 234567 is read with three
    // decimals, but 012345 with one, as 1234,5, and then shown with three.
    const Caso casos[] = {
        {"TOLEDO", "\x02" "00000" "\x03", "0,000"},
        {"UPX", "\x02IIIII\x03", "-1,000"},  // not stable yet: a code below zero
        {"URANO", "  2,345 kg\r\n", "2,345"},
        // no thousands separator
        {"TOLEDO2090", QByteArray("\x02\x25\x20 ") + "234567" + "000000\r", "234,567"},
        {"TOLEDO2180", QByteArray("\x02\x23\x20 ") + "012345" + "000000\r", "1234,500"},
    };
    for (const auto& c : casos) {
        configura(c.marca);
        sim.responde(c.resposta);
        ASSERT_TRUE(TNEGBalanca::abrirPorta(balanca)) << c.marca;
        EXPECT_EQ(TNEGBalanca::lerPeso(balanca), c.esperado) << c.marca;
        // One scale object serves each brand in turn, so the port is closed before the next
        // configura changes its settings.
        TNEGBalanca::fechaPorta(balanca);
    }
}

TEST_F(NEGBalancaSerial, balancaMudaDaZeroEmDoisSegundos)
{
    configura("FILIZOLA");
    ASSERT_TRUE(TNEGBalanca::abrirPorta(balanca));
    QElapsedTimer relogio;
    relogio.start();

    EXPECT_EQ(TNEGBalanca::lerPeso(balanca), "0,000");

    // A little under the 2 s wait, so that a timer ending slightly early does not fail the test.
    EXPECT_GE(relogio.elapsed(), 1900);
    // one request, given up after its wait rather than held: the bound is
    // far above the 2 s so a loaded machine stays within it
    EXPECT_LT(relogio.elapsed(), 60000);
    EXPECT_EQ(sim.pedidos(), 1);

    // a later answer still reads, the silence left nothing behind
    sim.responde("\x02" "00750" "\x03");
    EXPECT_EQ(TNEGBalanca::lerPeso(balanca), "0,750");
}

TEST_F(NEGBalancaSerial, abrirDuasVezesAbreUmaSoSemMensagem)
{
    RespostasMensagem respostas;
    configura("TOLEDO");

    EXPECT_TRUE(TNEGBalanca::abrirPorta(balanca));
    EXPECT_TRUE(TNEGBalanca::abrirPorta(balanca));

    EXPECT_TRUE(balanca.ativo());
    EXPECT_TRUE(respostas.exibidas.isEmpty());

    TNEGBalanca::fechaPorta(balanca);
    EXPECT_FALSE(balanca.ativo());
    // With an answer ready, a zero weight can only come from the closed port, not from a silent
    // scale; the request count confirms that nothing was sent.
    sim.responde("\x02" "01500" "\x03");
    EXPECT_EQ(TNEGBalanca::lerPeso(balanca), "0,000");  // closed: no reading
    EXPECT_EQ(sim.pedidos(), 0);
}

// The simulator's port exists, so the refusal comes from the brand and not from a missing device.
TEST_F(NEGBalancaSerial, marcaDesconhecidaNaoAbre)
{
    RespostasMensagem respostas;
    configura("PRIX");

    EXPECT_FALSE(TNEGBalanca::abrirPorta(balanca));

    EXPECT_EQ(respostas.ultimoTexto(), "Erro ao abrir a porta da balança.");
    EXPECT_FALSE(balanca.ativo());
}

}  // namespace
