#pragma once
#include "fixtures/BancoLoja.h"

#include <QVariant>

// A shop database with the rows a supplier is made of, written directly,
// and the neighbourhoods the start-up upgrade makes (addresses read them).
class FornecedoresBanco : public BancoLoja {
protected:
    void SetUp() override
    {
        SetUpComBairros();
        if (IsSkipped() || HasFatalFailure()) return;
    }
    // A person of kind ser; existir 'F' natural or 'J' legal; ativo 'S'/'N'.
    void pessoa(int cd, const QString& nome, const QString& ser = "F", const QString& existir = "J",
                const QString& ativo = "S")
    {
        Consulta(db())
            .sql("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES (:c, :n, :s, :e, :a)")
            .bind(":c", cd)
            .bind(":n", nome)
            .bind(":s", ser)
            .bind(":e", existir)
            .bind(":a", ativo)
            .exec();
    }
    // The supplier row; a null QVariant writes NULL.
    void fornecedor(int cd, const QVariant& frete = 0, const QVariant& limitePF = QVariant(),
                    const QVariant& limitePJ = QVariant(), const QString& flag = "S")
    {
        Consulta(db())
            .sql("INSERT INTO Fornecedor (cdPessoa, TipoFreteFornecedor, DescontoMaxPFisica, DescontoMaxPJuridica, "
                 "dsFlag, dsFormaPagamento) VALUES (:c, :t, :pf, :pj, :f, '30 DIAS')")
            .bind(":c", cd)
            .bind(":t", frete.isNull() ? QVariant(QMetaType::fromType<int>()) : frete)
            .bind(":pf", limitePF.isNull() ? QVariant(QMetaType::fromType<double>()) : limitePF)
            .bind(":pj", limitePJ.isNull() ? QVariant(QMetaType::fromType<double>()) : limitePJ)
            .bind(":f", flag)
            .exec();
    }
    void juridica(int cd, const QString& cgc, const QString& ie = "", const QString& razao = "")
    {
        Consulta(db())
            .sql("INSERT INTO P_Juridica (cdPessoa, CGC, dsInscricaoEstadual, nmRazao) VALUES (:c, :g, :i, :r)")
            .bind(":c", cd)
            .bind(":g", cgc)
            .bind(":i", ie)
            .bind(":r", razao)
            .exec();
    }
    void fisica(int cd, const QString& cpf, const QString& ie = "")
    {
        Consulta(db())
            .sql("INSERT INTO P_Fisica (cdPessoa, dsCPF, dsInscricaoEstadual) VALUES (:c, :f, :i)")
            .bind(":c", cd)
            .bind(":f", cpf)
            .bind(":i", ie)
            .exec();
    }
    void endereco(int cd, const QString& rua, const QString& cidade)
    {
        Consulta(db())
            .sql("INSERT INTO Endereco (cdPessoa, cdEndereco, nmLogradouro, dsCidade) VALUES (:c, :c2, :r, :d)")
            .bind(":c", cd)
            .bind(":c2", cd)
            .bind(":r", rua)
            .bind(":d", cidade)
            .exec();
    }
    // A product whose supplier is cdFornecedor (none when null).
    void produto(int cd, const QVariant& cdFornecedor)
    {
        Consulta(db())
            .sql("INSERT INTO Produto (cdProduto, nmProduto, cdPessoa) VALUES (:c, 'PRODUTO', :f)")
            .bind(":c", cd)
            .bind(":f", cdFornecedor.isNull() ? QVariant(QMetaType::fromType<int>()) : cdFornecedor)
            .exec();
    }
    int contagem(const QString& tabela)
    {
        // the table name comes from the test itself, never from outside
        return escalar("SELECT COUNT(*) FROM " + tabela).toInt();
    }
};
