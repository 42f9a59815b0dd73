#pragma once
#include "PedidosBanco.h"
#include "core/ConfiguracaoSnapshot.h"
#include "core/FuncoesTexto.h"
#include "core/Rede.h"
#include "core/SondaInternet.h"
#include "fixtures/Respostas.h"
#include "orders/FrmEnderecoEntrega.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>

// The delivery address dialog over a shop of Sergipe with its delivery
// module on: the states BA, SE and SP; Aracaju (2800308) with the
// neighbourhoods JARDINS (6, fee 4,50), 13 DE JULHO (4, fee 5,00) and
// CENTRO (5, fee 3,00), given out of name order; Nossa Senhora do Socorro
// (2804805) with its own CENTRO (8, fee 2,00); São Paulo (3550308) with
// none; the customer 50 (ANA) without an address on file. Every message box
// is answered and kept.
class EnderecoEntregaBanco : public PedidosBanco {
protected:
    void SetUp() override
    {
        PedidosBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sql("INSERT INTO Configuracao (cdConfiguracao, UsaVeskDelivery) VALUES (1, 1)");
        sql("INSERT INTO Estado (dsUf) VALUES ('SP'), ('BA'), ('SE')");
        sql("INSERT INTO Municipio (cdMunicipio, dsMunicipio, dsUF) VALUES ('2800308', 'Aracaju', 'SE'), "
            "('2804805', 'Nossa Senhora do Socorro', 'SE'), ('3550308', 'São Paulo', 'SP')");
        sql("INSERT INTO Regiao (cdRegiao, dsRegiao) VALUES (1, 'GERAL')");
        sql("INSERT INTO BAIRRO (CDBAIRRO, DSBAIRRO, VLTAXA, CDMUNICIPIO, CDREGIAO) VALUES "
            "(6, 'JARDINS', 4.5, '2800308', 1), (4, '13 DE JULHO', 5, '2800308', 1), "
            "(5, 'CENTRO', 3, '2800308', 1), (8, 'CENTRO', 2, '2804805', 1)");
        sql("INSERT INTO Pessoa (cdPessoa, nmPessoa, dsAtivo) VALUES (50, 'ANA', 'S')");
        LimpaConfiguracaoSnapshot();
        gUsaVeskDelivery = true;
        gInternetConectada = true;
        mensagens = std::make_unique<RespostasMensagem>();
    }
    void TearDown() override
    {
        mensagens.reset();
        Dialogos::removeRespondedor();
        gInternetConectada = false;
        gConfiguracaoRede = TConfiguracaoRede{};
        LimpaConfiguracaoSnapshot();
        PedidosBanco::TearDown();
    }

    // The delivery module switched off, in the configuration row and in the
    // snapshot, before a dialog is made.
    void semModuloDelivery()
    {
        sql("UPDATE Configuracao SET UsaVeskDelivery = 0");
        gUsaVeskDelivery = false;
    }

    // The dialog for a customer, shown and active, as the attendant sees it.
    static std::unique_ptr<TFrmEnderecoEntrega> abre(int cdPessoa)
    {
        auto d = std::make_unique<TFrmEnderecoEntrega>(cdPessoa);
        d->show();
        QApplication::setActiveWindow(d.get());
        return d;
    }

    // An item of a list picked as a click picks it.
    static void escolhe(QComboBox* lista, const QString& texto)
    {
        const int i = lista->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        lista->setCurrentIndex(i);
        Q_EMIT lista->activated(i);
    }

    // A whole address of Aracaju typed and picked in the dialog.
    static void preenche(TFrmEnderecoEntrega* d)
    {
        d->EdtNomeDestinatario->setText(QStringLiteral("JOAO"));
        d->EdtTelefone->setText(QStringLiteral("79999990000"));
        d->EdtEndereco->setText(QStringLiteral("RUA DO SOL"));
        d->EdtNumero->setText(QStringLiteral("12"));
        d->EdtComplemento->setText(QStringLiteral("CASA 2"));
        d->EdtCep->setText(QStringLiteral("49000000"));
        escolhe(d->CbxEstado, QStringLiteral("SE"));
        escolhe(d->CbxCidade, QStringLiteral("Aracaju"));
        escolhe(d->CbxBairro, QStringLiteral("JARDINS"));
    }

    // The stored address of the customer, its columns joined by "|";
    // empty when there is none.
    QString gravado(int cdPessoa)
    {
        const QStringList r = linhas(
            QStringLiteral("SELECT nmLogradouro, nrNumero, dsComplemento, dsCEP, dsBairro, dsCidade, dsUF, "
                           "cdMunicipio, cdCidade, cdBairro, nmDestinatario, telefone FROM EnderecoEntrega "
                           "WHERE cdPessoa = %1")
                .arg(cdPessoa)
                .toUtf8()
                .constData());
        return r.isEmpty() ? QString() : r.join(u'/');
    }
    int enderecosGravados() { return escalar(QStringLiteral("SELECT COUNT(*) FROM EnderecoEntrega")).toInt(); }

    // The customer's address on file, as another save left it.
    void guardaEndereco(const QSqlDatabase& conexao, const char* rua, const char* numero, const char* bairro,
                        int cdBairro)
    {
        Consulta(conexao)
            .sql(QStringLiteral(
                "INSERT INTO EnderecoEntrega (cdPessoa, nmLogradouro, nrNumero, dsComplemento, dsCEP, dsBairro, "
                "dsCidade, dsUF, cdMunicipio, cdCidade, cdBairro, nmDestinatario, telefone, nrPedidoApp, CpfCnpj) "
                "VALUES (50, :rua, :nr, 'FUNDOS', '49010000', :bairro, 'ARACAJU', 'se', '2800308', 2800308, "
                ":cdBairro, 'MARIA', '7933334444', 77, '12345678909')"))
            .bind(QStringLiteral(":rua"), QString::fromUtf8(rua))
            .bind(QStringLiteral(":nr"), QString::fromUtf8(numero))
            .bind(QStringLiteral(":bairro"), QString::fromUtf8(bairro))
            .bind(QStringLiteral(":cdBairro"), cdBairro)
            .exec();
    }

    static QStringList itens(const QComboBox* c)
    {
        QStringList r;
        for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
        return r;
    }

    std::unique_ptr<RespostasMensagem> mensagens;
};
