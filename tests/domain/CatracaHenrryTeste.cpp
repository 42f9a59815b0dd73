/*
 * Drives CatracaHenrry against a temporary folder and judges it by the files it leaves there. An
 * event for a comanda becomes one XML packet, named by the comanda's number, with EVENTO "C" for a
 * block and "L" for a release. The tests read it back with le, flatten it with elementos and
 * compare it with the list pacote builds, so names, attributes and their order must match exactly.
 * The last test adds a second thread that reads while the first one writes.
 */
#include "domain/CatracaHenrry.h"
#include "platform/Erros.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

QByteArray le(const QString& caminho)
{
    // A file that can't be opened gives an empty array, which elementos and the reader thread both
    // count as broken XML, so a missing file doesn't pass unseen.
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// Every element of the packet in document order, with its attributes in the
// order they were written: "ROW RowState=4 ID_COMANDA=... EVENTO=C".
QStringList elementos(const QByteArray& xml)
{
    QStringList lista;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement) continue;
        QString e = r.name().toString();
        for (const auto& a : r.attributes()) e += u' ' + a.name().toString() + u'=' + a.value().toString();
        lista << e;
    }
    // The parser stops at the first error; the check is non-fatal because the function returns a
    // value, and the elements read so far still go back to the caller.
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return lista;
}

QStringList pacote(const QString& numero, const QString& evento)
{
    return {"DATAPACKET Version=2.0",
            "METADATA",
            "FIELDS",
            "FIELD attrname=ID_COMANDA fieldtype=string WIDTH=20",
            "FIELD attrname=EVENTO fieldtype=string WIDTH=1",
            "PARAMS",
            "ROWDATA",
            "ROW RowState=4 ID_COMANDA=" + numero + " EVENTO=" + evento};
}

class CatracaHenrryTeste : public ::testing::Test {
protected:
    // Ends in a separator, so a file name can be appended directly.
    QString pasta() const { return m_dir.path() + u'/'; }
    QStringList arquivos() const { return QDir(m_dir.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir m_dir;
    CatracaHenrry catraca;
};

TEST_F(CatracaHenrryTeste, bloqueioGravaOPacoteDaComanda)
{
    catraca.bloquearComanda(57, pasta());

    ASSERT_EQ(arquivos(), QStringList{"0000000057.xml"});
    const QByteArray xml = le(pasta() + "0000000057.xml");
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" standalone=\"yes\"?>")) << xml.constData();
    EXPECT_FALSE(xml.contains("encoding"));
    // With no encoding declared, XML is read as UTF-8; bytes below 0x80 mean the same there as in
    // ASCII.
    for (char c : xml) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
    EXPECT_EQ(elementos(xml), pacote("0000000057", "C"));
    // The space after ROW keeps "<ROWDATA" out of the count.
    EXPECT_EQ(xml.count("<ROW "), 1);
}

TEST_F(CatracaHenrryTeste, liberacaoSubstituiOArquivoDaMesmaComanda)
{
    catraca.bloquearComanda(57, pasta());
    catraca.liberarComanda(57, pasta());
    catraca.bloquearComanda(8, pasta());

    // Sorted by name; the zero padding puts 8 before 57. The second event of 57 added no file.
    EXPECT_EQ(arquivos(), (QStringList{"0000000008.xml", "0000000057.xml"}));
    EXPECT_EQ(elementos(le(pasta() + "0000000057.xml")), pacote("0000000057", "L"));
    EXPECT_EQ(elementos(le(pasta() + "0000000008.xml")), pacote("0000000008", "C"));
}

TEST_F(CatracaHenrryTeste, numeroDaComandaNoNomeEnoPacote)
{
    struct Caso {
        qint64 id;
        const char* numero;
    };
    // Ten digits is a minimum width, not a limit: 7 gains nine zeros, while the twelve digits of
    // 123456789012, beyond 32 bits, stay whole.
    for (const Caso& c : {Caso{0, "0000000000"}, Caso{7, "0000000007"}, Caso{2147483647, "2147483647"},
                          Caso{123456789012, "123456789012"}}) {
        catraca.bloquearComanda(c.id, pasta());
        const QString nome = pasta() + c.numero + ".xml";
        ASSERT_TRUE(QFile::exists(nome)) << c.numero;
        EXPECT_EQ(elementos(le(nome)), pacote(c.numero, "C"));
    }
}

TEST_F(CatracaHenrryTeste, pastaSemSeparadorRecebeOArquivoDentroDela)
{
    catraca.bloquearComanda(7, m_dir.path());

    EXPECT_EQ(arquivos(), QStringList{"0000000007.xml"});
    // Joining folder and name without a separator would put the file beside the folder, under this
    // path.
    EXPECT_FALSE(QFile::exists(m_dir.path() + "0000000007.xml"));
}

TEST_F(CatracaHenrryTeste, pastaInexistenteLevantaErroSemDeixarNada)
{
    const QString inexistente = pasta() + "nao-existe/";
    try {
        catraca.bloquearComanda(57, inexistente);
        FAIL() << "gravou numa pasta que não existe";
    } catch (const Erro& e) {
        EXPECT_TRUE(e.texto().contains(inexistente + "0000000057.xml")) << e.what();
    }
    EXPECT_TRUE(arquivos().isEmpty());
}

TEST_F(CatracaHenrryTeste, arquivoDoControladorNuncaFicaPelaMetade)
{
    // The controller may read at any moment: while a new event is written the
    // comanda's file is either the old packet or the new one, whole.
    catraca.bloquearComanda(57, pasta());
    const QString nome = pasta() + "0000000057.xml";
    std::atomic<bool> parar{false};
    std::atomic<int> lidas{0}, quebradas{0};
    std::thread leitor([&] {
        // Only counters are touched here; the checks wait for the main thread, after join.
        while (!parar) {
            const QByteArray xml = le(nome);
            ++lidas;
            QXmlStreamReader r(xml);
            while (!r.atEnd()) r.readNext();
            if (r.hasError()) ++quebradas;
        }
    });
    // Even rounds release and odd ones block, so successive packets differ; the last round, 199,
    // blocks.
    for (int i = 0; i < 200; ++i) {
        if (i % 2) catraca.bloquearComanda(57, pasta());
        else catraca.liberarComanda(57, pasta());
    }
    parar = true;
    leitor.join();
    // Without one read at least, zero broken reads would prove nothing.
    EXPECT_GT(lidas, 0);
    EXPECT_EQ(quebradas, 0);
    EXPECT_EQ(arquivos(), QStringList{"0000000057.xml"});  // no temporary file left behind
}

}  // namespace
