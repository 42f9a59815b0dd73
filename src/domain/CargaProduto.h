#pragma once
#include "domain/Produto.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

class Consulta;

// Turns product rows into whole TDOMProduto objects: the full load behind
// TDAOProduto's single loads and product lists.
//
// A list is read with one statement (the product row with its promotion and
// tax rate); the rows a product points to (unit, classification, group,
// subgroup, maker, supplier, tax rates) are looked up once per distinct code
// for the whole list and shared between its products; the formulas of all
// its manufactured and composed products come in one statement per few
// hundred products. Loading a list of two thousand products therefore costs
// a handful of statements, not thousands.
//
// Nothing here raises for a missing row or a database failure of a part:
// that part stays empty, a database failure is written to the error log and
// the load goes on.
class CargaProduto {
public:
    // The columns every product statement selects, followed by any extra
    // columns the caller names, FROM Produto P with its promotion row I and
    // its ICMS/ISS rate A. The caller adds joins, WHERE and ORDER BY.
    static QString select(const QString& colunasExtras = {});

    // Reads every row of an executed statement built on select(); extras
    // receives, per product, the values of the extra columns in their order.
    // The statement runs on `conexao`; lookups always use the main
    // connection; formulas are read on `conexao`.
    std::vector<std::unique_ptr<TDOMProduto>> carrega(Consulta& q, const QSqlDatabase& conexao,
                                                      std::vector<QVariantList>* extras = nullptr);

    // The name of the operation written to the error log with a failure.
    explicit CargaProduto(const QString& origem);

private:
    struct Chaves;
    void resolve(TDOMProduto& p, const Chaves& c);
    void carregaFormulas(const QSqlDatabase& conexao, const std::vector<TDOMProduto*>& compostos);
    bool clienteUsaVarejoNoAtacado();
    void registra(const QString& mensagem) const;

    template <class T, class F>
    std::shared_ptr<T> emCache(QHash<QString, std::shared_ptr<T>>& cache, const QString& chave, F&& busca);

    QString m_origem;
    int m_mirtale = -1;  // not read yet
    QHash<QString, std::shared_ptr<DOMUnidade::TUnidade>> m_unidades;
    QHash<QString, std::shared_ptr<TNcm>> m_ncms;
    QHash<QString, std::shared_ptr<TGrupo>> m_grupos;
    QHash<QString, std::shared_ptr<TSubgrupo>> m_subgrupos;
    QHash<QString, std::shared_ptr<DOMFabricante::TFabricante>> m_fabricantes;
    QHash<QString, std::shared_ptr<DOMFornecedor::TFornecedor>> m_fornecedores;
    QHash<QString, std::shared_ptr<TAliquota>> m_aliquotas;
    QHash<QString, std::shared_ptr<TAliquota>> m_aliquotasIPI;
};
