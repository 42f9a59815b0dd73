#pragma once
#include "products/CadastroProduto.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QStringList>
#include <optional>

// Every statement of the product window: the look-ups of its creation and
// load, the checks of its save, the writes of a new product, an alteration
// and a deletion, and the entries list. Stateless; each takes the connection
// it runs on. The window holds the transactions.
namespace TDAOCadastroProduto {

// Creation.
bool ExisteFornecedor(const QSqlDatabase& db, const QString& tipo);
bool ExisteGrupo(const QSqlDatabase& db, const QString& tipo);
double aliquotaIcmsEstado(const QSqlDatabase& db, const QString& uf);
// The situations of the regime: 4 characters (origin + CSOSN) for the
// Simples, 3 otherwise, blanks at the end not counted.
QStringList situacoesTributarias(const QSqlDatabase& db, bool simples);
QString descricaoSituacao(const QSqlDatabase& db, const QString& cst);
QStringList codigosTributacao(const QSqlDatabase& db);
QStringList codigosIpi(const QSqlDatabase& db);
// The IPI situations above 49 (numeric texts only: PostgreSQL refuses to
// cast any other).
QStringList situacoesIpi(const QSqlDatabase& db);
QStringList unidades(const QSqlDatabase& db);

// Load.
struct Aliquota {
    double valor = 0;
    double fcp = 0;
    QString flag;
    double reducao = 0;
    double reduzida = 0;
};
std::optional<Aliquota> aliquota(const QSqlDatabase& db, const QString& codigo);
QString nomeSubGrupo(const QSqlDatabase& db, int cdSubGrupo);
struct Fornecedor {
    QString nome;
    QString uf;
};
Fornecedor fornecedor(const QSqlDatabase& db, int cdPessoa);
struct ClassificacaoFiscal {
    QString ncm;
    double pis = 0;
    QString dsPis;
    double cofins = 0;
    QString cest;
    double taxa = 0;
};
std::optional<ClassificacaoFiscal> classificacaoFiscal(const QSqlDatabase& db, int cdCodigo);
QString classificacaoServico(const QSqlDatabase& db, int cdAtividade);
struct Especificacoes {
    QString especificacao, geap, caminho, unimed, saoLucas, registroMS, anp, sus, simpro, anvisa;
    QString diasValidade;
    QDate alteracao;
};
Especificacoes especificacoes(const QSqlDatabase& db, int cdProduto);
struct AlteracoesPreco {
    QString compra, varejo, atacado;  // "dd/MM/yyyy" and the person's name
    QString pessoaCompra, pessoaVarejo, pessoaAtacado;
};
AlteracoesPreco alteracoesPreco(const QSqlDatabase& db, int cdProduto);
QString codigoFCI(const QSqlDatabase& db, int cdProduto);
QStringList codigosAdicionais(const QSqlDatabase& db, int cdProduto);
// The highest product code plus one, read outside any transaction: only a proposal.
int codigoProposto(const QSqlDatabase& db);

// Save checks: the first other product with the value (code and name).
struct Outro {
    int codigo = 0;
    QString nome;
};
std::optional<Outro> outraReferenciaInterna(const QSqlDatabase& db, const QString& ref, int cdProduto);
std::optional<Outro> outraReferencia(const QSqlDatabase& db, const QString& ref, int cdProduto);
std::optional<Outro> outroCodigoBarras(const QSqlDatabase& db, const QString& barras, int cdProduto);
std::optional<Outro> mesmoNome(const QSqlDatabase& db, const QString& nome);
QDateTime DataUltimaEntrada(const QSqlDatabase& db, int cdProduto);
bool ExisteNaReducaoZDoMes(const QSqlDatabase& db, const QString& barras, const QDate& hoje);

// Writes, inside the caller's transaction.
void garanteUnidadeServico(const QSqlDatabase& db);
// Maximum plus one under the table's code lock.
int proximoCodigo(const QSqlDatabase& db);
void insere(const QSqlDatabase& db, const TCadastroProduto& p);
void insereProdutoPromocao(const QSqlDatabase& db, int cdProduto, const QVariant& preco, const QVariant& atacado);
void altera(const QSqlDatabase& db, const TCadastroProduto& p, const OpcoesAlteracao& o);
// The product's own rows follow a renumbered code.
void renumera(const QSqlDatabase& db, int de, int para);

// Delete.
bool emUso(const QSqlDatabase& db, int cdProduto);
bool componente(const QSqlDatabase& db, int cdProduto);
void exclui(const QSqlDatabase& db, int cdProduto);
void desativa(const QSqlDatabase& db, int cdProduto, const std::optional<int>& filialPropria);

// The product's entry documents ('C'), newest first.
struct Entrada {
    QDate data;
    QString lancamento;
    double quantidade = 0;
    QVariant unitario;
};
QList<Entrada> entradas(const QSqlDatabase& db, int cdProduto);

}  // namespace TDAOCadastroProduto
