/*
 * Installs the stock search as a PostgreSQL function whose body joins fixed pieces into one
 * statement and opens a cursor on it. Option 7 is a branch of its own: it lists the products of
 * one Lancto record, found by lancamento and pessoa, and returns at once. The other options share
 * filters that fall away when their argument is NULL. They normally unite two halves, products at
 * their own price and rows whose ItePromocao.DSPROMOCAO is 'S' at the promotional price; only a
 * wholesale search in the GARVEN layout reads Produto prices in a single SELECT. cria() checks the
 * engine and the tables before sending the text.
 */
#include "schema/ConsultaEstoque.h"

#include "platform/Conexao.h"
#include "platform/Consulta.h"
#include "platform/Esquema.h"

namespace {

// The statement is put together from fixed pieces only; every argument
// reaches it as a bound value ($1..$12), never as text.
const char* const kFuncao = R"SQL(
CREATE OR REPLACE FUNCTION SP_CON_ESTOQUE_GARVEN(
    p_dsativo VARCHAR(40) DEFAULT NULL, p_atacadovarejo VARCHAR(1) DEFAULT NULL,
    p_opcao VARCHAR(40) DEFAULT NULL, p_cdproduto VARCHAR(40) DEFAULT NULL,
    p_nmproduto VARCHAR(40) DEFAULT NULL, p_dsreferencia VARCHAR(40) DEFAULT NULL,
    p_nmgrupo VARCHAR(40) DEFAULT NULL, p_nmproduto2 VARCHAR(40) DEFAULT NULL,
    p_c_barras VARCHAR(40) DEFAULT NULL, p_cdcodigodic VARCHAR(20) DEFAULT NULL,
    p_lancamento VARCHAR(20) DEFAULT NULL, p_pessoa VARCHAR(20) DEFAULT NULL)
RETURNS refcursor LANGUAGE plpgsql AS $fn$
DECLARE
    c refcursor := 'sp_con_estoque_garven';
    garven BOOLEAN;
    op TEXT := COALESCE(TRIM(p_opcao), '0');
    atacado BOOLEAN := UPPER(COALESCE(p_atacadovarejo, 'V')) = 'A';
    semelhante BOOLEAN;  -- options 1, 3 and 5 search by contents
    inicio TEXT;
    fim TEXT;
    origem TEXT;
    filtros TEXT;
    filtrosPromo TEXT;
    ordem TEXT;
    texto TEXT;
BEGIN
    SELECT UPPER(COALESCE(MAX(campo_19), '')) = 'GARVEN' INTO garven FROM Configuracao;
    semelhante := op IN ('1', '3', '5');
    inicio := 'SELECT P.CDPRODUTO AS "CÓDIGO", P.CDFABRICANTE AS "CÓDIGO_BARRAS", '
           || 'P.DSREFERENCIA AS "REFERÊNCIA", P.NMPRODUTO AS "DESCRIÇÃO", W.NMPESSOA AS "FABRICANTE", ';
    fim := ', P.CDCODIGODIC AS "CDCODIGODIC", P.DSPRATELEIRA AS "PRATELEIRA", P.NRQTDREAL AS "ESTOQUE", '
        || 'P.NRQTDCONTAB AS "PEDIDO", P.DSUNIDADE AS "UNIDADE", P.DSEMBALAGEM AS "EMBALAGEM", '
        || 'P.NRPESO AS "PESO", G.NMGRUPO AS "GRUPO", P.CDPESSOA AS "FORNECEDOR", ';
    IF garven THEN
        fim := fim || 'P.DSPROMOCAO AS "DSPROMOCAO", P.DSPROMOCAOVAREJO AS "DSPROMOCAOVAREJO", '
                   || 'P.NRQTDPROMOCAO AS "NRQTDPROMOCAO", P.DSATIVO AS "dsAtivo"';
    ELSIF op = '7' THEN
        fim := fim || 'CAST(NULL AS VARCHAR(1)) AS "DSPROMOCAO", P.DSATIVO AS "dsAtivo", '
                   || 'P.DSCFOPD AS "dsCFOPD", P.DSCFOPF AS "dsCFOPF"';
    ELSE
        fim := fim || 'I.DSPROMOCAO AS "DSPROMOCAO", P.DSATIVO AS "dsAtivo", '
                   || 'P.DSCFOPD AS "dsCFOPD", P.DSCFOPF AS "dsCFOPF"';
    END IF;

    IF op = '7' THEN
        texto := inicio
            || CASE WHEN garven THEN 'P.VLATACADO AS "VALOR", P.VLPRECO AS "PRECO"'
                    ELSE 'P.VLPRECO AS "PRECO", P.VLATACADO AS "VALOR"' END
            || fim
            || ' FROM LANCTO L JOIN ITELCTO I ON I.DSLANCAMENTO = L.DSLANCAMENTO AND I.CDPESSOA = L.CDPESSOA'
            || ' JOIN PRODUTO P ON P.CDPRODUTO = I.CDPRODUTO'
            || ' LEFT JOIN GRUPO G ON G.CDGRUPO = P.CDGRUPO LEFT JOIN PESSOA W ON W.CDPESSOA = P.CDPESSOA_1'
            || ' WHERE L.DSSTATUS IN (''E'', ''F'', ''X'') AND I.DSSTATUS IN (''E'', ''F'', ''X'')'
            || ' AND (L.DSCANCELADO IS NULL OR L.DSCANCELADO IN (''G'', ''D''))'
            || ' AND L.DSLANCAMENTO = $11 AND CAST(L.CDPESSOA AS VARCHAR(20)) = $12 AND I.DSCANCELADO IS NULL'
            || ' ORDER BY 1';
        OPEN c FOR EXECUTE texto USING p_dsativo, p_atacadovarejo, p_opcao, p_cdproduto, p_nmproduto,
            p_dsreferencia, p_nmgrupo, p_nmproduto2, p_c_barras, p_cdcodigodic, p_lancamento, p_pessoa;
        RETURN c;
    END IF;

    origem := ' FROM PRODUTO P LEFT JOIN GRUPO G ON G.CDGRUPO = P.CDGRUPO'
           || ' LEFT JOIN PESSOA W ON W.CDPESSOA = P.CDPESSOA_1'
           || ' LEFT JOIN ITEPROMOCAO I ON I.CDPRODUTO = P.CDPRODUTO';
    IF op = '4' THEN
        origem := origem || ' JOIN CODADICIONAL C ON C.CDPRODUTO = P.CDPRODUTO';
    END IF;

    filtros := ' WHERE COALESCE(P.DSTIPO_ITEM, '''') NOT IN (''07'', ''08'', ''10'')'
            || ' AND ($1 IS NULL OR P.DSATIVO = $1)'
            || ' AND ($5 IS NULL OR P.NMPRODUTO ILIKE $5 || ''%'')'
            || ' AND ($8 IS NULL OR P.NMPRODUTO ILIKE ''%'' || $8 || ''%'')';
    IF semelhante THEN
        filtros := filtros
            || ' AND ($6 IS NULL OR P.DSESPECIFICACAO ILIKE ''%'' || $6 || ''%'')'
            || ' AND ($10 IS NULL OR P.CDCODIGODIC ILIKE ''%'' || $10 || ''%'')'
            || CASE WHEN garven THEN ' AND ($9 IS NULL OR P.CDFABRICANTE LIKE ''%'' || LEFT($9, 12) || ''%'')'
                    ELSE ' AND ($9 IS NULL OR P.CDFABRICANTE LIKE ''%'' || $9 || ''%'')' END;
    ELSE
        filtros := filtros
            || ' AND ($6 IS NULL OR P.DSREFERENCIA ILIKE $6 || ''%'')'
            || ' AND ($10 IS NULL OR P.CDCODIGODIC ILIKE $10 || ''%'')'
            || ' AND ($9 IS NULL OR P.CDFABRICANTE = $9)';
    END IF;
    IF op = '4' THEN
        filtros := filtros || ' AND ($7 IS NULL OR C.CDADICIONAL ILIKE $7 || ''%'')';
    ELSE
        filtros := filtros || ' AND ($7 IS NULL OR G.NMGRUPO ILIKE $7 || ''%'')';
    END IF;
    filtrosPromo := filtros;
    IF op = '6' THEN
        filtros := filtros
            || ' AND ($4 IS NULL OR CAST(P.CDPRODUTO AS VARCHAR(40)) = $4'
            || ' OR P.CDPRODUTO IN (SELECT S.CDSIMILAR FROM SIMILAR S WHERE CAST(S.CDPRODUTO AS VARCHAR(40)) = $4)'
            || ' OR P.CDPRODUTO IN (SELECT S.CDPRODUTO FROM SIMILAR S WHERE CAST(S.CDSIMILAR AS VARCHAR(40)) = $4))';
        IF garven OR atacado THEN
            filtrosPromo := filtros;
        ELSE
            filtrosPromo := filtrosPromo || ' AND ($4 IS NULL OR CAST(P.CDPRODUTO AS VARCHAR(40)) = $4)';
        END IF;
    ELSE
        filtros := filtros || ' AND ($4 IS NULL OR CAST(P.CDPRODUTO AS VARCHAR(40)) LIKE $4 || ''%'')';
        filtrosPromo := filtros;
    END IF;

    ordem := CASE op WHEN '0' THEN ' ORDER BY 1' WHEN '2' THEN '' WHEN '3' THEN ' ORDER BY "CDCODIGODIC"'
                     ELSE ' ORDER BY 4' END;

    IF atacado AND garven THEN
        texto := 'SELECT ' || CASE WHEN op = '4' THEN 'DISTINCT ' ELSE '' END
            || substr(inicio, 8) || 'P.VLATACADO AS "VALOR", P.VLPRECO AS "PRECO"' || fim
            || origem || filtros || ordem;
    ELSE
        texto := 'SELECT * FROM (SELECT ' || CASE WHEN op = '4' THEN 'DISTINCT ' ELSE '' END
            || substr(inicio, 8)
            || CASE WHEN garven THEN 'P.VLPRECO AS "VALOR", P.VLPRECO AS "PRECO"'
                    WHEN atacado THEN 'P.VLATACADO AS "PRECO", P.VLATACADO AS "VALOR"'
                    ELSE 'P.VLPRECO AS "PRECO", P.VLPRECO AS "VALOR"' END
            || fim || origem || filtros || ' AND COALESCE(I.DSPROMOCAO, '''') <> ''S'''
            || ' UNION ALL SELECT ' || CASE WHEN op = '4' THEN 'DISTINCT ' ELSE '' END
            || substr(inicio, 8)
            || CASE WHEN garven THEN 'I.VLPRECO AS "VALOR", P.VLPRECO AS "PRECO"'
                    WHEN atacado THEN 'P.VLATACADO AS "PRECO", I.VLATACADO AS "VALOR"'
                    ELSE 'P.VLPRECO AS "PRECO", I.VLPRECO AS "VALOR"' END
            || fim || origem || filtrosPromo || ' AND I.DSPROMOCAO = ''S'') R' || ordem;
    END IF;
    OPEN c FOR EXECUTE texto USING p_dsativo, p_atacadovarejo, p_opcao, p_cdproduto, p_nmproduto,
        p_dsreferencia, p_nmgrupo, p_nmproduto2, p_c_barras, p_cdcodigodic, p_lancamento, p_pessoa;
    RETURN c;
END
$fn$
)SQL";

}  // namespace

namespace ConsultaEstoque {

// The function's opcao argument decides how the filters match, and NULL counts as '0'. Options 1,
// 3 and 5 look for the reference, CDCODIGODIC and barcode anywhere in the column, taking the
// reference from DSESPECIFICACAO; the others match the first two from the start and the barcode
// exactly. In the GARVEN layout a contents search uses only the first 12 characters of the
// barcode, so "1234567890123" searches for "123456789012". Option 4 compares the nmgrupo argument
// with CodAdicional and adds DISTINCT, since that join can repeat a product. Option 6 also follows
// SIMILAR in both directions.
void cria(const QSqlDatabase& db)
{
    // The function is written in plpgsql and returns a refcursor, both particular to PostgreSQL.
    // Testing the engine first also spares the other one the table lookups below.
    if (Conexoes::motor(db) != Motor::PostgreSQL) return;
    // These are all the tables the function's text reads. PostgreSQL does not check the tables
    // named in a plpgsql body when it creates the function, so a missing one would only show up as
    // an error at call time. A table added to the SQL belongs in this list too. If one is absent,
    // the function is not created, and no error is raised.
    for (const char* t : {"Produto", "Grupo", "Pessoa", "ItePromocao", "CodAdicional", "SIMILAR", "Lancto", "IteLcto",
                          "Configuracao"})
        if (!Esquema::tabelaExiste(db, QString::fromLatin1(t))) return;
    // Decoded as UTF-8 because column aliases such as "CÓDIGO" have accents. Running it again
    // replaces the body, but PostgreSQL refuses to replace a function under a new return type or
    // renamed parameters, and new parameter types create a second function beside the old. Inside
    // the text, substr(inicio, 8) drops the 7 characters of "SELECT " so that DISTINCT can go in
    // front, and ORDER BY 1 and 4 mean code and description by position, so the column order
    // matters.
    executa(db, QString::fromUtf8(kFuncao));
}

}  // namespace ConsultaEstoque
