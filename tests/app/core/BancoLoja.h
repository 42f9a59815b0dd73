#pragma once
#include "app/core/RelogioServidor.h"
#include "fixtures/BancoTeste.h"
#include "platform/Consulta.h"
#include "platform/Transacao.h"
#include "schema/EsquemaBase.h"

// A new shop's database (every base table, no rows) with the server clock
// as the program has it: asked from the database, no start-up date read yet.
class BancoLoja : public BancoTeste {
protected:
    void SetUp() override
    {
        BancoTeste::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Transacao t(db());
        EsquemaBase::cria(db());
        t.commit();
        RelogioServidor::defineFonte({});
        RelogioServidor::esqueceDataSistema();
    }
    void TearDown() override
    {
        RelogioServidor::defineFonte({});
        RelogioServidor::esqueceDataSistema();
        BancoTeste::TearDown();
    }

    // Stops the server clock at the given moment.
    static void relogioEm(const QDateTime& momento)
    {
        RelogioServidor::defineFonte([momento] { return momento; });
    }
    void sql(const QString& texto) { Consulta(db()).sql(texto).exec(); }
    QVariant escalar(const QString& texto) { return Consulta(db()).sql(texto).execEscalar(); }
};
