/*
 * Builds the statements of a product search and, apart from that, reads how much of a product
 * stands on open orders. lista runs nothing: it composes one FROM and one WHERE, puts both into a
 * page query and a count query, and hands them back with their parameters. Conditions are appended
 * one after another to the same WHERE text, and the code that adds a placeholder also puts its
 * value in the shared parameter map, so text and values must change together.
 * quantidadeEmPedidosAbertos instead runs its query at once on the main connection.
 */
#include "orders/DaoConsultaProdutos.h"

#include "core/DataModulo.h"
#include "core/FuncoesTexto.h"
#include "platform/Consulta.h"
#include "platform/Dialeto.h"

#include <QStringList>

namespace {

// Qt binds a null text as NULL, and no column equals NULL.
QString textoNaoNuloConsultaProdutos(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }

// The search text's condition, its values put in parametros.
QString condicaoTextoConsultaProdutos(const FiltroConsultaProdutos& f, const Dialeto& d, QVariantMap& parametros)
{
    const QString texto = textoNaoNuloConsultaProdutos(f.texto);
    // This search applies even to an empty text: for products it then looks for an empty
    // cdCodigoDic, while for side items the pattern becomes a bare "%".
    if (f.tipoBusca == 1) {
        if (f.produtos) {
            parametros.insert(QStringLiteral(":DIC"), texto);
            return QStringLiteral(" AND ") + d.igualSemCaixa(QStringLiteral("P.cdCodigoDic"), QStringLiteral(":DIC"));
        }
        // Side items match by prefix and products only by the whole reference: "12" finds "123"
        // here but not in the branch above.
        parametros.insert(QStringLiteral(":DIC"), QString(texto + u'%'));
        return QStringLiteral(" AND ") + d.comoSemCaixa(QStringLiteral("P.cdCodigoDic"), QStringLiteral(":DIC"));
    }
    // The trim serves only this test. A text of blanks lists everything, but " ab" is searched
    // with its leading space.
    if (f.tipoBusca != 0 || texto.trimmed().isEmpty()) return {};

    QStringList alternativas;
    bool ok = false;
    // digits too many for a code match no code
    const int codigo = SoNumeros(texto).toInt(&ok);
    // toInt also fails on an empty text, so a search without digits goes by name alone. With "12"
    // the alternatives are code 12 or a name containing "12".
    if (ok) {
        parametros.insert(QStringLiteral(":CODIGO"), codigo);
        alternativas << QStringLiteral("P.cdProduto = :CODIGO");
    }
    const QString contem = u'%' + texto + u'%';
    parametros.insert(QStringLiteral(":NOME"), contem);
    alternativas << d.comoSemCaixa(QStringLiteral("P.nmProduto"), QStringLiteral(":NOME"));
    if (f.produtos) {
        parametros.insert(QStringLiteral(":REFERENCIA"), contem);
        alternativas << d.comoSemCaixa(QStringLiteral("P.dsReferencia"), QStringLiteral(":REFERENCIA"));
    }
    // The parentheses are needed because AND binds tighter than OR: without them, a match by name
    // would bypass the active flag and the group conditions.
    return QStringLiteral(" AND (") + alternativas.join(QStringLiteral(" OR ")) + u')';
}

}  // namespace

namespace DaoConsultaProdutos {

ConsultaPaginada lista(const FiltroConsultaProdutos& f, Motor motor)
{
    const Dialeto d(motor);
    ConsultaPaginada c;
    // This condition is always present, which lets the later ones start with " AND ".
    QString onde = QStringLiteral(" WHERE P.dsAtivo = :ATIVO");
    c.parametros.insert(QStringLiteral(":ATIVO"), f.ativos ? QStringLiteral("S") : QStringLiteral("N"));

    const QString empresa = f.flagEmpresa.toUpper();
    if (empresa == u"TRINCALHO" || empresa == u"SOLBERIX") {
        // these shops sell through this window only what their kitchen and bar make
        const char* grupos[] = {"RESTAURANTE", "LANCHONETE", "BOTECO"};
        // One placeholder per group, :GRUPO0 to :GRUPO2. The loop's limit must follow the length
        // of grupos.
        QStringList alternativas;
        for (int i = 0; i < 3; ++i) {
            const QString parametro = QStringLiteral(":GRUPO%1").arg(i);
            c.parametros.insert(parametro, QString::fromLatin1(grupos[i]));
            alternativas << d.igualSemCaixa(QStringLiteral("G.nmGrupo"), parametro);
        }
        onde += QStringLiteral(" AND (") + alternativas.join(QStringLiteral(" OR ")) + u')';
    }
    if (!f.produtos) {
        c.parametros.insert(QStringLiteral(":ACOMPANHAMENTO"), QStringLiteral("Acompanhamento"));
        onde += QStringLiteral(" AND ") + d.igualSemCaixa(QStringLiteral("G.nmGrupo"), QStringLiteral(":ACOMPANHAMENTO"));
    }
    onde += condicaoTextoConsultaProdutos(f, d, c.parametros);

    // inner joins all: a product missing any of these rows is not sold here
    const QString origem = QStringLiteral(
        " FROM Produto P"
        " INNER JOIN Grupo G ON G.cdGrupo = P.cdGrupo"
        " INNER JOIN Pessoa F ON F.cdPessoa = P.cdPessoa_1"
        " INNER JOIN ItePromocao I ON I.cdProduto = P.cdProduto"
        " INNER JOIN Aliquotas A ON UPPER(A.DSCODTRIBUTACAO) = UPPER(P.dsCodTributacao)");
    c.selecao = QStringLiteral(
                    "SELECT P.cdProduto AS \"CÓDIGO\", P.cdFabricante AS \"CÓDIGO_BARRAS\","
                    " P.dsReferencia AS \"REFERÊNCIA\", P.nmProduto AS \"DESCRIÇÃO\", F.nmPessoa AS \"FABRICANTE\","
                    " P.vlPreco AS \"PRECO\", P.vlAtacado AS \"VALOR\", P.dsPrateleira AS \"PRATELEIRA\","
                    " P.nrQtdReal AS \"ESTOQUE\", P.nrQtdContab AS \"PEDIDO\", P.dsUnidade AS \"UNIDADE\","
                    " P.dsEmbalagem AS \"EMBALAGEM\", P.nrPeso AS \"PESO\", G.nmGrupo AS \"GRUPO\","
                    " P.cdPessoa AS \"FORNECEDOR\", A.DSFLAG AS \"dsFLAG\"")
                + (f.produtos ? QStringLiteral(", P.cdCodigoDic AS \"cdCodigoDic\"") : QString()) + origem + onde
                + QStringLiteral(" ORDER BY P.cdProduto");
    // Shares origem and onde with the page query, so the total agrees with the rows listed and the
    // same parameters serve both.
    c.contagem = QStringLiteral("SELECT COUNT(*)") + origem + onde;
    return c;
}

std::optional<Moeda> quantidadeEmPedidosAbertos(int cdProduto)
{
    const QVariant soma = Consulta(DModulo->Conexao)
                              .sql(QStringLiteral("SELECT SUM(I.nrQtd) AS Qtd FROM Orcamento O"
                                                  " INNER JOIN IteOrcamento I ON O.nrOrcamento = I.nrOrcamento"
                                                  " WHERE I.cdProduto = :cd_codigo AND O.dsImpresso <> 'S'"))
                              .bind(QStringLiteral(":cd_codigo"), cdProduto)
                              .execEscalar();
    // SUM over no lines still answers one row, holding NULL. That becomes nullopt, which the
    // caller can tell from a real sum of zero.
    if (!soma.isValid() || soma.isNull()) return std::nullopt;
    return Moeda::deVariant(soma);
}

}  // namespace DaoConsultaProdutos
