/*
 * Checks how GravarBancoEmUso rewrites the two database names kept in corvane.ini, which depends
 * on whether another instance holds the lock. Each test fills the names with slots, calls the
 * function on the module of the test database and reads them back with slotsLidos. Alone, the
 * program empties both; beside another instance it takes out its own database and keeps the rest.
 */
#include "core/ArquivosEstacao.h"
#include "core/BancosEmUso.h"
#include "fixtures/BancoTeste.h"
#include "fixtures/OutraInstancia.h"
#include "fixtures/PastaPrograma.h"
#include "platform/ArquivoIni.h"
#include "platform/TravaInstancia.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class BdBancosEmUso : public BancoTeste {
protected:
    void TearDown() override
    {
        // The lock belongs to the process and not to the fixture, so a hold taken during a test
        // has to be released here.
        TravaInstancia::solta(ArquivosEstacao::arquivoTrava());
        BancoTeste::TearDown();
    }
    // the name NomeBancoDados gives for the test database
    QString esteBanco() const { return motor() == Motor::SQLite ? QStringLiteral("loja") : descricao().banco; }
    QString arquivoBancos() const { return m_pasta.raiz() + QStringLiteral("/corvane.ini"); }
    void slots(const QString& um, const QString& dois) const
    {
        QFile f(arquivoBancos());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[BANCO_EM_USO_1]\r\nnome=" + um.toLatin1() + "\r\n\r\n[BANCO_EM_USO_2]\r\nnome=" + dois.toLatin1()
                + "\r\n");
    }
    // The default "?" tells a name that is missing from the file from one that is there and empty.
    QStringList slotsLidos() const
    {
        const ArquivoIni ini(arquivoBancos());
        return {ini.le(QStringLiteral("BANCO_EM_USO_1"), QStringLiteral("nome"), QStringLiteral("?")),
                ini.le(QStringLiteral("BANCO_EM_USO_2"), QStringLiteral("nome"), QStringLiteral("?"))};
    }
    PastaPrograma m_pasta;
};

TEST_F(BdBancosEmUso, UnicaInstanciaEsvaziaOsDoisNomes)
{
    slots(esteBanco(), QStringLiteral("outra"));
    GravarBancoEmUso(*m_modulo);
    EXPECT_EQ(slotsLidos(), (QStringList{QString(), QString()}));

    QFile::remove(arquivoBancos());  // written even when no program had written it yet
    GravarBancoEmUso(*m_modulo);
    EXPECT_EQ(slotsLidos(), (QStringList{QString(), QString()}));
}

TEST_F(BdBancosEmUso, ComOutraInstanciaSaiSoEsteNome)
{
    const QString este = esteBanco();
    const QString outra = QStringLiteral("outra");
    struct Caso {
        QString um, dois;
        QStringList depois;
    };
    // What remains moves up to the first slot: with this database first and outra second, outra
    // ends up first and the second is empty. The last case shows the move even when there was
    // nothing to take out.
    const Caso casos[] = {
        {este, outra, {outra, QString()}},
        {outra, este, {outra, QString()}},
        {este, QString(), {QString(), QString()}},
        {QString(), este, {QString(), QString()}},
        // names of other programs' databases stay where they are
        {outra, QStringLiteral("terceira"), {outra, QStringLiteral("terceira")}},
        {QString(), outra, {outra, QString()}},
    };
    // Declared outside the loop so that the lock stays held during every case.
    OutraInstancia outraInstancia(ArquivosEstacao::arquivoTrava());
    ASSERT_TRUE(outraInstancia.segurando());
    for (const Caso& c : casos) {
        slots(c.um, c.dois);
        GravarBancoEmUso(*m_modulo);
        EXPECT_EQ(slotsLidos(), c.depois) << c.um.toStdString() << " / " << c.dois.toStdString();
    }
}

}  // namespace
