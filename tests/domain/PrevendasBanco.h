/*
 * Prepares a shop database for the pre-sale tests and offers helpers that write order headers and
 * lines straight into the tables. SetUp adds the tax rate, the unit, the configuration row and the
 * two people that each header points to. A test then adds its products and either writes stored
 * documents with documento and linha or builds an unsaved one with novaPrevenda. contaLinhas reads
 * back what the code under test has stored.
 */
#pragma once
#include "ProdutosBanco.h"
#include "core/ArquivosEstacao.h"
#include "domain/DOMPrevenda.h"
#include "fixtures/PastaPrograma.h"

#include <initializer_list>

// A shop with a salesperson (50), a customer (60), the products the
// pre-sale tests sell and the order tables' rows written directly.
class PrevendasBanco : public ProdutosBanco {
protected:
    void SetUp() override
    {
        ProdutosBanco::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it is
        // checked again here before rows are written.
        if (IsSkipped() || HasFatalFailure()) return;
        basico();
        configuracao("");
        vendedor(50, "JOAO VENDEDOR");
        cliente(60, "MARIA CLIENTE");
    }

    void vendedor(int cd, const QString& nome)
    {
        pessoa(cd, nome, "U", "F");
        Consulta(db())
            .sql("INSERT INTO Funcionario (cdPessoa, cdCargo, nmFuncionario) VALUES (:c, 1, :n)")
            .bind(":c", cd)
            .bind(":n", nome)
            .exec();
    }
    // The person row goes in first and the Cliente row reuses its code; atacado is stored as S or
    // N.
    void cliente(int cd, const QString& nome, bool atacado = false)
    {
        pessoa(cd, nome, "C", "F");
        Consulta(db())
            .sql("INSERT INTO Cliente (cdPessoa, dsAtacado) VALUES (:c, :a)")
            .bind(":c", cd)
            .bind(":a", atacado ? "S" : "N")
            .exec();
    }
    // A column of the configuration row; the name comes from the test itself.
    void config(const QString& coluna, const QVariant& valor)
    {
        // A column name cannot be a bound value, so it is joined into the text. There is no WHERE,
        // and on an empty table nothing would change, which is why SetUp inserts the configuration
        // row first.
        Consulta(db()).sql("UPDATE Configuracao SET " + coluna + " = :v").bind(":v", valor).exec();
    }
    void ini(const char* chave, const QString& valor)
    {
        GravaIni("Prevenda", QString::fromLatin1(chave), valor, pasta_.arquivo("Corvane.ini"));
    }
    void produtoVendido(int cd, const QString& nome, double estoque = 10, const QString& preco = "10,00")
    {
        // Fields not set here keep the NovoProduto defaults, among them active, tax code T1, unit
        // UN and a promotion row that is switched off.
        NovoProduto p;
        p.cd = cd;
        p.nome = nome;
        p.estoque = estoque;
        p.preco = preco;
        novoProduto(p);
    }
    // A header written directly: dsImpresso 'N' open, 'O' quote, 'S' settled.
    void documento(int nr, const QString& impresso, const QDate& emissao = QDate(2026, 12, 10))
    {
        // Value and discount are written as zero, and linha does not update them, so the header's
        // total does not follow its lines.
        Consulta(db())
            .sql("INSERT INTO Orcamento (nrOrcamento, cdPessoa, cdCliente, dsImpresso, dtEmissao, nrObjeto, vlValor, "
                 "nrDesconto) VALUES (:n, 50, 60, :i, :d, 0, 0, 0)")
            .bind(":n", nr)
            .bind(":i", impresso)
            .bind(":d", emissao)
            .exec();
    }
    struct Linha {
        // Stays 1 unless set, so a document's second line needs its own number.
        int linha = 1;
        int produto = 0;
        double qtd = 1;
        QString liquido = "10,00";
        QString bruto = "10,00";
        QString situacao;
        QVariant descontoItem;  // null: NULL
        QString servico;
    };
    void linha(int nr, const Linha& l)
    {
        // liquido goes into vlPreco and bruto into vlDesconto: for 8,00 and 10,00 the columns hold
        // 8 and 10, not a discount of 2. A null descontoItem is bound as an integer null.
        Consulta(db())
            .sql("INSERT INTO IteOrcamento (nrOrcamento, cdIteLcto, cdProduto, nrQtd, vlPreco, vlDesconto, dsSituacao, "
                 "descontoItem, dsServico) VALUES (:n, :l, :p, :q, :v, :b, :s, :d, :sv)")
            .bind(":n", nr)
            .bind(":l", l.linha)
            .bind(":p", l.produto)
            .bind(":q", l.qtd)
            .bind(":v", Moeda::deTexto(l.liquido))
            .bind(":b", Moeda::deTexto(l.bruto))
            .bind(":s", l.situacao)
            .bind(":d", l.descontoItem.isNull() ? QVariant(QMetaType::fromType<int>()) : l.descontoItem)
            .bind(":sv", l.servico)
            .exec();
    }
    // A document in memory of the given products at one unit and their price.
    std::unique_ptr<TPrevenda> novaPrevenda(int nr, std::initializer_list<int> produtos)
    {
        auto p = std::make_unique<TPrevenda>();
        p->numeroPrevenda = nr;
        p->dataEmissao = QDate(2026, 12, 17);
        p->vendedor = std::make_unique<TFuncionario>(50, "JOAO VENDEDOR");
        p->Cliente = std::make_unique<TCliente>();
        p->Cliente->codigo = 60;
        for (int cd : produtos) {
            auto i = std::make_shared<TItemPrevenda>(cd);
            i->quantidade = 1;
            // Net and gross price are both the item's own vlPreco, so the line starts without a
            // discount.
            i->precoVenda = i->vlPreco;
            i->precoBruto = i->vlPreco;
            p->itens.push_back(i);
        }
        return p;
    }
    int contaLinhas(int nr)
    {
        // Counts stored rows, not the lines of a TPrevenda in memory; an unknown number gives 0.
        return Consulta(db())
            .sql("SELECT COUNT(*) FROM IteOrcamento WHERE nrOrcamento = :n")
            .bind(":n", nr)
            .execEscalar()
            .toInt();
    }

    PastaPrograma pasta_;
};
