#include "orders/DaoBairro.h"

#include "core/DataModulo.h"
#include "domain/DAOEndereco.h"
#include "domain/RepassaComMotivo.h"
#include "platform/Consulta.h"

namespace {

const QString kColunasBairro = QStringLiteral("SELECT CDBAIRRO, DSBAIRRO, VLTAXA, CDMUNICIPIO, CDREGIAO FROM BAIRRO ");

TBairro bairroDaLinha(const Consulta& q)
{
    TBairro b;
    b.cdBairro = q.inteiro(QStringLiteral("CDBAIRRO"));
    b.dsBairro = q.texto(QStringLiteral("DSBAIRRO"));
    // a REAL column: the fee to the nearest ten-thousandth, as the address
    // reads it for the order's delivery fee
    b.vlTaxa = q.moeda(QStringLiteral("VLTAXA"));
    // digits kept as text; none (or no digits) reads 0
    b.cdMunicipio = q.texto(QStringLiteral("CDMUNICIPIO")).trimmed().toInt();
    b.cdRegiao = q.inteiro(QStringLiteral("CDREGIAO"));
    return b;
}

}  // namespace

std::optional<TBairro> TDaoBairro::GetBairro(int cdBairro)
{
    return repassaComoErro([&]() -> std::optional<TBairro> {
        Consulta q(DModulo->Conexao);
        q.sql(kColunasBairro + QStringLiteral("WHERE CDBAIRRO = :CDBAIRRO"))
            .bind(QStringLiteral(":CDBAIRRO"), cdBairro)
            .exec();
        if (!q.next()) return std::nullopt;
        return bairroDaLinha(q);
    });
}

std::optional<TBairro> TDaoBairro::GetBairro(const QString& dsBairro)
{
    const int cdBairro = repassaComoErro([&] { return TDAOEndereco::GetCdBairro(dsBairro); });
    if (cdBairro == 0) return std::nullopt;
    return GetBairro(cdBairro);
}

QList<TBairro> TDaoBairro::GetBairros()
{
    return repassaComoErro([] {
        // one statement for the whole list: the order window loads it on opening
        Consulta q(DModulo->Conexao);
        q.sql(kColunasBairro + QStringLiteral("ORDER BY UPPER(DSBAIRRO) NULLS FIRST, CDBAIRRO")).exec();
        QList<TBairro> lista;
        while (q.next()) lista.append(bairroDaLinha(q));
        return lista;
    });
}
