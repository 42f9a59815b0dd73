#pragma once
#include "core/ConfiguracaoSnapshot.h"
#include "core/EstadoLogin.h"
#include "fixtures/BancoLoja.h"
#include "fixtures/PastaPrograma.h"
#include "products/CalculoItensNota.h"

#include <utility>

// One item row of the invoice grid: kind, product, quantity, unit price
// (also the discounted price), line total and situation code, plus any
// other column the case needs.
inline QStringList itemNota(const char* tipo, int produto, const char* qtd, const char* unitario, const char* total,
                            const char* situacao, std::initializer_list<std::pair<int, const char*>> outras = {})
{
    QStringList l;
    for (int i = 0; i < ColNota::Colunas; ++i) l << QString();
    l[ColNota::Tipo] = QString::fromUtf8(tipo);
    l[ColNota::Produto] = produto ? QString::number(produto) : QString();
    l[ColNota::Quantidade] = QString::fromUtf8(qtd);
    l[ColNota::Unitario] = l[ColNota::UnitarioDesconto] = QString::fromUtf8(unitario);
    l[ColNota::Total] = QString::fromUtf8(total);
    l[ColNota::Situacao] = QString::fromUtf8(situacao);
    for (const auto& [coluna, texto] : outras) l[coluna] = QString::fromUtf8(texto);
    return l;
}

// What a case of a table expects of a cell and of a box.
struct CelulaEsperada {
    int linha;
    int coluna;
    const char* texto;
};
struct CaixaEsperada {
    CaixaNota TCalculoItensNota::*caixa;
    const char* texto;
};

inline QStringList titulosNota()
{
    QStringList l;
    for (int i = 0; i < ColNota::Colunas; ++i) l << QStringLiteral("C%1").arg(i);
    return l;
}

// A store in Sergipe under the presumed-profit regime, branch "O", with
// the states it sells to, one ICMS and one ISS rate code, a group, the
// situation codes and four products: 1 taxed goods with an NCM, 2 goods
// with substitution and a CEST, 3 a service, 4 a product without a group
// (which the tax query never returns). The program's folder is the test's
// own, so "Corvane.ini" starts empty.
class BancoNotaFiscal : public BancoLoja {
protected:
    PastaPrograma pasta;
    TCalculoItensNota nota;

    void SetUp() override
    {
        BancoLoja::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        LimpaConfiguracaoSnapshot();
        LimpaEstadoLogin();
        gCampo_8 = "O";
        gTpEmpresa = "N";
        gDsUf = "SE";
        gDescontoOs = "N";
        gCampo_15 = "1";
        gNmEmpresa = "LOJA TESTE";
        gDataSistema = "15/06/2017";

        sql("INSERT INTO Estado (dsUf, nrIcms, nrISS, Icms_Revenda, aliqCombatePobreza) VALUES ('SE', 18, 5, 12, 0)");
        sql("INSERT INTO Estado (dsUf, nrIcms, nrISS, Icms_Revenda, aliqCombatePobreza) VALUES ('BA', 18, 5, 12, 2)");
        sql("INSERT INTO Estado (dsUf, nrIcms, nrISS, Icms_Revenda, aliqCombatePobreza) VALUES ('SP', 18, 5, 7, 0)");
        sql("INSERT INTO Aliquotas (dsCodTributacao, vlValor, dsFlag, nrReducao) VALUES ('T1', 18, 'C', 0)");
        sql("INSERT INTO Aliquotas (dsCodTributacao, vlValor, dsFlag, nrReducao) VALUES ('S1', 5, 'S', 0)");
        sql("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (1, 'GERAL')");
        for (const char* cst : {"000", "020", "040", "060", "100"})
            Consulta(db())
                .sql(QStringLiteral("INSERT INTO CodigoST (dsSituacaoTributaria, dsDescricao, MEMOADIC) "
                                    "VALUES (:C, 'SITUACAO', :M)"))
                .bind(QStringLiteral(":C"), QString::fromLatin1(cst))
                .bind(QStringLiteral(":M"), QStringLiteral("Texto do ") + QString::fromLatin1(cst))
                .exec();
        sql("INSERT INTO ClFiscal (cdCodigo, cdClassificacao, idCEST, dsPis, dsCofins) "
            "VALUES (1, '22021000', 2800100, '01 TRIBUTAVEL', '01 TRIBUTAVEL')");
        sql("INSERT INTO ClServico (cdAtividade, cdClassificacao) VALUES (7, '14.01')");
        sql("INSERT INTO Produto (cdProduto, nmProduto, dsReferencia, cdCodigoDic, cdGrupo, dsCodTributacao, "
            "dsSituacaoTributaria, cdClassificacaoFiscal, dsICMSCombatePobreza) "
            "VALUES (1, 'CAIXA', 'REF1', 'DIC1', 1, 'T1', '000', 1, 1)");
        sql("INSERT INTO Produto (cdProduto, nmProduto, cdGrupo, dsCodTributacao, dsSituacaoTributaria, "
            "cdClassificacaoFiscal, dsICMSCombatePobreza) VALUES (2, 'REFRIGERANTE', 1, 'T1', '060', 1, 0)");
        sql("INSERT INTO Produto (cdProduto, nmProduto, cdGrupo, dsCodTributacao, dsSituacaoTributaria, "
            "cdClassificacaoFiscal) VALUES (3, 'MONTAGEM', 1, 'S1', '000', 7)");
        sql("INSERT INTO Produto (cdProduto, nmProduto, dsCodTributacao, dsSituacaoTributaria, "
            "cdClassificacaoFiscal) VALUES (4, 'SEM GRUPO', 'T1', '060', 1)");

        nota.SgDados = {titulosNota()};
        nota.RgTipo = 1;  // an order
        nota.CbxEstado = QStringLiteral("SE");
        nota.AliquotaInterna = Moeda::inteiro(18);
        nota.AliquotaIcms = Moeda::inteiro(18);
    }
    void TearDown() override
    {
        LimpaConfiguracaoSnapshot();
        LimpaEstadoLogin();
        BancoLoja::TearDown();
    }

    QString celula(int linha, int coluna) const { return nota.SgDados[linha][coluna]; }
};
