// The reads of the supplier window (duplicates, the maker guard, the kind
// rows of the data tab) and its rating save.
#include "registration/DAOCadastroFornecedor.h"

#include "core/DataModulo.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"
#include "platform/Moeda.h"

namespace {

// Looks up suppliers for the window and saves their rating, each method with its own Consulta on
// the main connection that this function hands out. The lookups return a plain value or record and
// treat a missing row as an ordinary answer: none, 0 or a record left at its defaults. The rating
// goes out through avaliacao as text and comes back through gravaAvaliacao, which turns each text
// into a whole number with notaInteira before it builds its UPDATE. Scores live in the Pessoa row
// itself, while the documents live in P_Fisica or P_Juridica, so those methods need the juridica
// flag to choose the table.
QSqlDatabase bancoLeituraFornecedor() { return DModulo->Conexao; }

// A score as the rating columns hold it: a whole number, however typed.
int notaInteira(const QString& texto)
{
    // A blank score counts as 0 and does not refuse the save. A column that was NULL, shown as an
    // empty text, therefore becomes 0 once the rating is saved.
    const QString t = texto.trimmed();
    if (t.isEmpty()) return 0;
    Moeda m;
    // Rounding to no decimals must leave the value as it was: "15,00" stays equal and passes,
    // "15,5" changes and is refused. The parse comes first, so m is compared only after it has
    // been filled.
    if (!Moeda::tentaTexto(t, &m) || m.arredondado(0) != m)
        throw ErroBanco(QStringLiteral("A pontuação \"%1\" não é um número inteiro.").arg(t));
    // The value is known to be whole here, so the cast to int cuts off no fraction.
    return int(m.arredondado(0).paraDouble());
}

}  // namespace

// Looks for the document in the one table that juridica selects. The comparison is plain equality,
// so the text must be punctuated as the stored one is. A person of another kind holding the same
// document is not reported, because of the Ser = 'F' condition.
std::optional<ItemCodigo> TDAOCadastroFornecedor::fornecedorComDocumento(const QString& documento, bool juridica,
                                                                         int exceto)
{
    Consulta q(bancoLeituraFornecedor());
    // Both statements use the alias J, the same two parameters and the same column order, so the
    // binding and the reading below serve either one. Keep them alike when changing one.
    q.sql(juridica ? QStringLiteral("SELECT P.cdPessoa, P.nmPessoa FROM Pessoa P INNER JOIN P_Juridica J "
                                    "ON P.cdPessoa = J.cdPessoa WHERE P.cdPessoa <> :PESSOA AND J.CGC = :DOCUMENTO "
                                    "AND P.Ser = 'F' ORDER BY P.cdPessoa")
                   : QStringLiteral("SELECT P.cdPessoa, P.nmPessoa FROM Pessoa P INNER JOIN P_Fisica J "
                                    "ON P.cdPessoa = J.cdPessoa WHERE P.cdPessoa <> :PESSOA AND J.dsCPF = :DOCUMENTO "
                                    "AND P.Ser = 'F' ORDER BY P.cdPessoa"))
        .bind(QStringLiteral(":PESSOA"), exceto)
        .bind(QStringLiteral(":DOCUMENTO"), documento)
        .exec();
    // The ORDER BY makes the first row the lowest code, so repeated calls name the same supplier
    // when several share the document.
    if (!q.next()) return std::nullopt;
    // ItemCodigo takes the name first and the code second, the reverse of the SELECT's order;
    // hence column 1 before column 0.
    return ItemCodigo{q.valor(1).toString(), q.valor(0).toString()};
}

int TDAOCadastroFornecedor::produtosDoFabricante(int codigo)
{
    // COUNT yields a row even when no product matches, so the answer is then 0.
    return Consulta(bancoLeituraFornecedor())
        .sql(QStringLiteral("SELECT COUNT(*) AS Encontrados FROM Produto WHERE cdPessoa_1 = :PESSOA"))
        .bind(QStringLiteral(":PESSOA"), codigo)
        .execEscalar()
        .toInt();
}

TCadastroFornecedor TDAOCadastroFornecedor::documentos(int codigo, bool juridica)
{
    TCadastroFornecedor f;
    // Code and kind are set before the query, so the record identifies the supplier even when it
    // returns early without a row.
    f.codigo = codigo;
    f.juridica = juridica;
    Consulta q(bancoLeituraFornecedor());
    // Only the table of the requested kind is read. The fields that belong to the other kind keep
    // their defaults, even if a row of that kind is stored.
    if (!juridica) {
        q.sql(QStringLiteral("SELECT S.dsCpf, S.dsIdentidade, S.dtNascimento, S.dsInscricaoEstadual, "
                             "S.dsNaturalidade FROM P_Fisica S WHERE S.cdPessoa = :CDPESSOA"))
            .bind(QStringLiteral(":CDPESSOA"), codigo)
            .exec();
        if (!q.next()) return f;
        f.cpf = q.texto(QStringLiteral("dsCpf"));
        f.identidade = q.texto(QStringLiteral("dsIdentidade"));
        f.nascimento = q.data(QStringLiteral("dtNascimento"));
        f.inscricaoEstadual = q.texto(QStringLiteral("dsInscricaoEstadual"));
        f.naturalidade = q.texto(QStringLiteral("dsNaturalidade"));
        return f;
    }
    q.sql(QStringLiteral("SELECT J.Cgc, J.dsInscricaoEstadual, J.nmRazao, J.nmContato, J.dsTelefContato, "
                         "J.dsRamalContato FROM P_Juridica J WHERE J.cdPessoa = :CDDPESSOA"))
        .bind(QStringLiteral(":CDDPESSOA"), codigo)
        .exec();
    if (!q.next()) return f;
    f.cnpj = q.texto(QStringLiteral("Cgc"));
    // The same field is filled from P_Fisica for a natural person and from P_Juridica here, so its
    // source depends on the juridica flag.
    f.inscricaoEstadual = q.texto(QStringLiteral("dsInscricaoEstadual"));
    f.razao = q.texto(QStringLiteral("nmRazao"));
    f.contato = q.texto(QStringLiteral("nmContato"));
    f.telContato = q.texto(QStringLiteral("dsTelefContato"));
    f.ramalContato = q.texto(QStringLiteral("dsRamalContato"));
    return f;
}

TAvaliacaoFornecedor TDAOCadastroFornecedor::avaliacao(int codigo)
{
    TAvaliacaoFornecedor a;
    Consulta q(bancoLeituraFornecedor());
    // The classification and the criteria letters are not selected, so a.classificacao keeps its
    // default and has to be set before the record is passed to gravaAvaliacao.
    q.sql(QStringLiteral("SELECT nmPessoa, nrAtendimento, nrPontualidade, nrConformidade, nrQualidade, "
                         "nrCompetitividade, nrAtend, nrPont, nrQual FROM Pessoa WHERE cdPessoa = :CODIGO"))
        .bind(QStringLiteral(":CODIGO"), codigo)
        .exec();
    if (!q.next()) return a;
    a.nome = q.texto(QStringLiteral("nmPessoa"));
    a.atendimento = q.texto(QStringLiteral("nrAtendimento"));
    a.pontualidade = q.texto(QStringLiteral("nrPontualidade"));
    a.conformidade = q.texto(QStringLiteral("nrConformidade"));
    a.qualidade = q.texto(QStringLiteral("nrQualidade"));
    a.competitividade = q.texto(QStringLiteral("nrCompetitividade"));
    a.atend = q.texto(QStringLiteral("nrAtend"));
    a.pont = q.texto(QStringLiteral("nrPont"));
    a.qual = q.texto(QStringLiteral("nrQual"));
    return a;
}

void TDAOCadastroFornecedor::gravaAvaliacao(int codigo, const TAvaliacaoFornecedor& a, bool comCriterios,
                                            bool criteriosMarcados)
{
    // every score checked before any statement runs
    const int atendimento = notaInteira(a.atendimento);
    const int competitividade = notaInteira(a.competitividade);
    const int qualidade = notaInteira(a.qualidade);
    const int pontualidade = notaInteira(a.pontualidade);
    const int conformidade = notaInteira(a.conformidade);
    const int atend = notaInteira(a.atend);
    const int pont = notaInteira(a.pont);
    const int qual = notaInteira(a.qual);

    Consulta q(bancoLeituraFornecedor());
    // The two statements differ in more than the letters: the classification goes into
    // nrClassificacao here and into dsClassificacao in the other branch, and each leaves the other
    // column untouched.
    if (!comCriterios) {
        q.sql(QStringLiteral("UPDATE Pessoa SET Ser = 'F', nrAtendimento = :ATENDIMENTO, "
                             "nrCompetitividade = :COMPETITIVIDADE, nrQualidade = :QUALIDADE, "
                             "nrPontualidade = :PONTUALIDADE, nrConformidade = :CONFORMIDADE, "
                             "nrClassificacao = :CLASSIFICACAO, nrAtend = :ATEND, nrPont = :PONT, nrQual = :NRQUAL "
                             "WHERE cdPessoa = :CODIGO"));
    } else {
        // One letter serves all five criteria: with criteriosMarcados true, each of the five
        // columns gets "s". They cannot be set separately through this method.
        const QString letra = criteriosMarcados ? QStringLiteral("s") : QStringLiteral("n");
        q.sql(QStringLiteral("UPDATE Pessoa SET Ser = 'F', dsAtendimento = :DSATENDIMENTO, "
                             "dsCompetitividade = :DSCOMPETITIVIDADE, dsQualidade = :DSQUALIDADE, "
                             "dsPontualidade = :DSPONTUALIDADE, dsConformidade = :DSCONFORMIDADE, "
                             "dsClassificacao = :CLASSIFICACAO, nrAtendimento = :ATENDIMENTO, "
                             "nrCompetitividade = :COMPETITIVIDADE, nrQualidade = :QUALIDADE, "
                             "nrPontualidade = :PONTUALIDADE, nrConformidade = :CONFORMIDADE, nrAtend = :ATEND, "
                             "nrPont = :PONT, nrQual = :NRQUAL WHERE cdPessoa = :CODIGO"));
        // These placeholders exist only in the statement of this branch, so they are bound here
        // and not in the chain below.
        for (const char* p : {":DSATENDIMENTO", ":DSCOMPETITIVIDADE", ":DSQUALIDADE", ":DSPONTUALIDADE",
                              ":DSCONFORMIDADE"})
            q.bind(QString::fromLatin1(p), letra);
    }
    // Both statements carry all of these placeholders under the same names, so a single chain
    // completes either. A placeholder added to just one of them must be bound in its own branch.
    q.bind(QStringLiteral(":ATENDIMENTO"), atendimento)
        .bind(QStringLiteral(":COMPETITIVIDADE"), competitividade)
        .bind(QStringLiteral(":QUALIDADE"), qualidade)
        .bind(QStringLiteral(":PONTUALIDADE"), pontualidade)
        .bind(QStringLiteral(":CONFORMIDADE"), conformidade)
        .bind(QStringLiteral(":CLASSIFICACAO"), QString::number(a.classificacao))
        .bind(QStringLiteral(":ATEND"), atend)
        .bind(QStringLiteral(":PONT"), pont)
        .bind(QStringLiteral(":NRQUAL"), qual)
        .bind(QStringLiteral(":CODIGO"), codigo)
        .exec();
}
