#pragma once
// Persons, addresses, phones and tax numbers written straight into a new
// shop's database for the search dialogs' tests.
#include "core/FuncoesTexto.h"
#include "core/Permissoes.h"
#include "domain/FrmBuscaBase.h"
#include "fixtures/BancoLoja.h"
#include "fixtures/Bipes.h"
#include "platform/Mensagens.h"

#include <QList>
#include <QTableView>

class BancoBusca : public BancoLoja {
protected:
    void SetUp() override
    {
        // a chosen person is loaded with its main address, which reads the
        // neighbourhoods the start-up upgrade creates
        SetUpComBairros();
        if (IsSkipped() || HasFatalFailure()) return;
        // deactivating a person asks for a right: none is granted unless the test does
        LimpaPermissoes();
    }
    void TearDown() override
    {
        LimpaPermissoes();
        Dialogos::removeRespondedor();
        BancoLoja::TearDown();
    }

    struct Pessoa {
        int cd;
        QString nome;
        QString ser = QStringLiteral("C");
        QString ativo = QStringLiteral("S");
        bool comEndereco = true;
        QString existir = QStringLiteral("F");
        QString documento;  // CPF of a natural person, CNPJ of a legal one
        QString apelido;
        QString rua = QStringLiteral("Rua A");
    };

    void pessoa(const Pessoa& p)
    {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo, Existir) "
                                "VALUES (:cd, :nome, :ser, :ativo, :existir)"))
            .bind(QStringLiteral(":cd"), p.cd)
            .bind(QStringLiteral(":nome"), p.nome)
            .bind(QStringLiteral(":ser"), p.ser)
            .bind(QStringLiteral(":ativo"), p.ativo)
            .bind(QStringLiteral(":existir"), p.existir)
            .exec();
        if (p.comEndereco)
            Consulta(db())
                .sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, cdEndereco, nmLogradouro, nrNumero, dsBairro, "
                                    "dsCidade, dsUf) VALUES (:cd, :cd2, :rua, '10', 'Centro', 'Santos', 'SP')"))
                .bind(QStringLiteral(":cd"), p.cd)
                .bind(QStringLiteral(":cd2"), p.cd)
                .bind(QStringLiteral(":rua"), p.rua)
                .exec();
        Consulta(db())
            .sql(p.existir == u"F"
                     ? QStringLiteral("INSERT INTO P_Fisica (cdPessoa, dsCpf, dsNaturalidade) VALUES (:cd, :doc, :ap)")
                     : QStringLiteral("INSERT INTO P_Juridica (cdPessoa, CGC, nmContato) VALUES (:cd, :doc, :ap)"))
            .bind(QStringLiteral(":cd"), p.cd)
            .bind(QStringLiteral(":doc"), p.documento)
            .bind(QStringLiteral(":ap"), p.apelido)
            .exec();
    }

    void telefone(int cdTelefone, int cdPessoa, const QString& numero)
    {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Telefone (CdTelefone, cdPessoa, nmTelefone) VALUES (:t, :p, :n)"))
            .bind(QStringLiteral(":t"), cdTelefone)
            .bind(QStringLiteral(":p"), cdPessoa)
            .bind(QStringLiteral(":n"), numero)
            .exec();
    }

    // Every code the dialog lists, in order (all pages fetched).
    static QList<int> codigos(TFormBuscaBase& d)
    {
        while (d.AdoQryConsulta->canFetchMore()) d.AdoQryConsulta->fetchMore();
        QList<int> r;
        for (int l = 0; l < d.AdoQryConsulta->rowCount(); ++l)
            r << d.AdoQryConsulta->valor(l, QStringLiteral("Codigo")).toInt();
        return r;
    }
};
