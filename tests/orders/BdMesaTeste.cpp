#include "PedidosBanco.h"
#include "orders/NEGMesa.h"
#include "platform/Erros.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

class BdMesa : public PedidosBanco {
protected:
    void mesa(int cd, const QVariant& descricao, const QVariant& emUso)
    {
        Consulta(db())
            .sql("INSERT INTO Mesa (cdMesa, dsMesa, EmUso) VALUES (:c, :d, :u)")
            .bind(":c", cd)
            .bind(":d", descricao)
            .bind(":u", emUso)
            .exec();
    }
};

const QString kInexistente = QString::fromUtf8("Mesa inexistente no cadastro de mesas!");

// The failure each layer raises: its class (a plain Erro, or the database's
// ErroBanco) and its text; empty text when nothing was raised.
struct Falha {
    bool doBanco = false;
    QString texto;
};

Falha falhaDe(const std::function<void()>& f)
{
    try {
        f();
    } catch (const ErroBanco& e) {
        return {true, e.texto()};
    } catch (const Erro& e) {
        return {false, e.texto()};
    }
    return {};
}

TEST_F(BdMesa, MesaVirtualComDescricaoEmMaiusculas)
{
    mesa(0, "mesa virtual", 1);
    for (const TDOMMEsa& m : {TDAOMesa::getMesa(0), TNEGMesa::getMesa(0)}) {
        EXPECT_EQ(m.cdMesa, 0);
        EXPECT_EQ(m.dsMesa, "MESA VIRTUAL");
        EXPECT_TRUE(m.emUso);
    }
}

TEST_F(BdMesa, LivreOcupadaESemDescricao)
{
    mesa(7, QString::fromUtf8("varanda já"), 0);
    mesa(8, QVariant(QMetaType::fromType<QString>()), QVariant(QMetaType::fromType<int>()));
    const TDOMMEsa livre = TNEGMesa::getMesa(7);
    EXPECT_EQ(livre.dsMesa, QString::fromUtf8("VARANDA JÁ"));
    EXPECT_FALSE(livre.emUso);
    const TDOMMEsa semNada = TNEGMesa::getMesa(8);
    EXPECT_EQ(semNada.cdMesa, 8);
    EXPECT_TRUE(semNada.dsMesa.isEmpty());
    EXPECT_FALSE(semNada.emUso);  // NULL is free
}

TEST_F(BdMesa, NumeroSemMesaRecusadoNasDuasCamadas)
{
    mesa(0, "mesa virtual", 1);
    const Falha dao = falhaDe([] { TDAOMesa::getMesa(999); });
    EXPECT_FALSE(dao.doBanco);
    EXPECT_EQ(dao.texto, kInexistente);
    const Falha neg = falhaDe([] { TNEGMesa::getMesa(999); });
    EXPECT_FALSE(neg.doBanco);
    EXPECT_EQ(neg.texto, kInexistente);
}

// The facade hands a database failure on as a plain Erro with the
// database's own text.
TEST_F(BdMesa, FalhaDoBancoChegaComoErroComOMesmoTexto)
{
    executa(db(), QStringLiteral("ALTER TABLE Mesa RENAME TO MesaAntiga"));
    const Falha dao = falhaDe([] { TDAOMesa::getMesa(1); });
    ASSERT_TRUE(dao.doBanco);
    EXPECT_TRUE(dao.texto.contains("mesa", Qt::CaseInsensitive)) << dao.texto.toStdString();
    const Falha neg = falhaDe([] { TNEGMesa::getMesa(1); });
    EXPECT_FALSE(neg.doBanco);
    // (PostgreSQL quotes each run's own statement name further on)
    EXPECT_EQ(neg.texto.section(u'\n', 0, 0).toStdString(), dao.texto.section(u'\n', 0, 0).toStdString());
}

}  // namespace
