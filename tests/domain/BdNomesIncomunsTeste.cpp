// Names that one engine used to take differently from the other: a NUL
// character (pasted from another program) and a backslash, saved through the
// person save and found by name, alike on SQLite and on PostgreSQL.
#include "BuscaFixture.h"

#include "domain/DOMCliente.h"
#include "domain/FrmBuscaPessoa.h"
#include "domain/NEGPessoa.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class BdNomesIncomuns : public BancoBusca {
protected:
    void SetUp() override
    {
        BancoBusca::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sql("INSERT INTO Configuracao (cdConfiguracao, dsUf, nrLimiteCredito) VALUES (1, 'SP', 0)");
    }
    int salva(const QString& nome)
    {
        TCliente c;
        c.nome = nome;
        c.isPessoaFisica = true;
        c.endereco = TEndereco(0, "Rua A", "", "11010000", "Centro", "Santos", 0, "10", 0, 0, "SP");
        TNEGPEssoa::SalvarPessoa(c, 1);
        return c.codigo;
    }
    // What the person search dialog lists for a name typed (or pasted) in it.
    QList<int> buscaNoDialogo(const QString& texto)
    {
        std::unique_ptr<TPessoa> escolhida;
        TFormBuscaPessoa d(nullptr, {tpCliente}, {}, escolhida, false, {}, 7);
        d.show();
        d.EdtConsulta->setText(texto);
        return codigos(d);
    }
};

TEST_F(BdNomesIncomuns, NomeComNulEComBarraInvertidaSalvosEAchadosPeloNome)
{
    const QString nul = QString(QChar(0));
    const int comNul = salva(QStringLiteral("PIZZARIA") + nul + QStringLiteral(" DO ZE"));
    const int comBarra = salva(QStringLiteral("C:\\PIZZA"));
    const int semBarra = salva(QStringLiteral("C:PIZZA"));

    EXPECT_EQ(escalar(QStringLiteral("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = %1").arg(comNul)).toString(),
              QStringLiteral("PIZZARIA DO ZE"));
    EXPECT_EQ(escalar(QStringLiteral("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = %1").arg(comBarra)).toString(),
              QStringLiteral("C:\\PIZZA"));

    const struct {
        QString nome;
        int codigo;
    } porNome[] = {
        {QStringLiteral("PIZZARIA") + nul + QStringLiteral(" DO ZE"), comNul},
        {QStringLiteral("pizzaria do ze"), comNul},
        {QStringLiteral("c:\\pizza"), comBarra},
        {QStringLiteral("C:PIZZA"), semBarra},
    };
    for (const auto& c : porNome) {
        SCOPED_TRACE(c.nome.toStdString());
        EXPECT_EQ(TNEGPEssoa::getPessoaPorNome(c.nome)->codigo, c.codigo);
    }

    const struct {
        QString digitado;
        QList<int> listados;
    } noDialogo[] = {
        {QStringLiteral("PIZZARIA") + nul + QStringLiteral(" D"), {comNul}},
        {QStringLiteral("c:\\piz"), {comBarra}},
        {QStringLiteral("C:"), {semBarra, comBarra}},  // by name: ":P" before ":\\"
        {QStringLiteral("C:_PIZZA"), {comBarra}},  // "_" stays a wildcard
    };
    for (const auto& c : noDialogo) {
        SCOPED_TRACE(c.digitado.toStdString());
        EXPECT_EQ(buscaNoDialogo(c.digitado), c.listados);
    }
}

}  // namespace
