#pragma once
#include "JanelaPedidosBanco.h"
#include "domain/FrmBuscaBase.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <optional>

// The order window over a shop of São Paulo (SP) with customers on file: the
// neighbourhoods CENTRO (5, fee 3,00) and VILA MARIANA (7, fee 7,50), and the
// persons each test adds with their phones and addresses. The frame window
// is active, so that the focus moves between the window's fields as the
// attendant moves it.
class ClientesPedidoBanco : public JanelaPedidosBanco {
protected:
    void SetUp() override
    {
        JanelaPedidosBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sql("INSERT INTO Regiao (cdRegiao, dsRegiao) VALUES (1, 'Norte')");
        sql("INSERT INTO Municipio (cdMunicipio, dsMunicipio, dsUF) VALUES ('3550308', 'São Paulo', 'SP')");
        sql("INSERT INTO BAIRRO (CDBAIRRO, DSBAIRRO, VLTAXA, CDMUNICIPIO, CDREGIAO) VALUES "
            "(5, 'CENTRO', 3, '3550308', 1), (7, 'VILA MARIANA', 7.5, '3550308', 1)");
        sql("UPDATE Configuracao SET dsCidade = 'São Paulo', dsUF = 'SP'");
        gDsUf = QStringLiteral("SP");
        // the login as the status bar shows it, for the user stamp
        frame->defineTextoPainel(0, QStringLiteral("MARIA"));
        QApplication::setActiveWindow(frame.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    }
    void TearDown() override
    {
        Dialogos::removeRespondedor();
        JanelaPedidosBanco::TearDown();
    }

    struct Cliente {
        int cd;
        const char* nome;
        const char* telefone;  // none: nullptr
        int cdBairro = 5;      // 0: no neighbourhood
        bool comEndereco = true;
        const char* existir = "F";
        const char* documento = "";
        const char* rua = "RUA DAS FLORES";
        const char* ser = "C";
    };
    // A person with its Cliente row, its document row, its main address and
    // one phone, as the customer window leaves them.
    void cliente(const Cliente& c)
    {
        const auto roda = [this](const QString& texto, const QList<QVariant>& valores) {
            Consulta q(db());
            q.sql(texto);
            for (int i = 0; i < valores.size(); ++i) q.bind(QStringLiteral(":v%1").arg(i), valores[i]);
            q.exec();
        };
        const QString nome = QString::fromUtf8(c.nome);
        roda(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, dsAtivo, Ser, Existir, dtCadastro) "
                            "VALUES (:v0, :v1, 'S', :v2, :v3, '2020-02-03')"),
             {c.cd, nome, QString::fromLatin1(c.ser), QString::fromLatin1(c.existir)});
        roda(QStringLiteral("INSERT INTO Cliente (cdPessoa, cdPessoa_1, dsAtacado) VALUES (:v0, 900, 'N')"), {c.cd});
        if (QByteArray(c.existir) == "J")
            roda(QStringLiteral("INSERT INTO P_Juridica (cdPessoa, CGC, dsInscricaoEstadual, nmRazao, nmContato, "
                                "dsTelefContato) VALUES (:v0, :v1, '123456789', :v2, 'CARLOS', '1133334444')"),
                 {c.cd, QString::fromLatin1(c.documento), QString(nome + QStringLiteral(" LTDA"))});
        else
            roda(QStringLiteral("INSERT INTO P_Fisica (cdPessoa, dsCpf, dtNascimento) VALUES (:v0, :v1, '1985-06-15')"),
                 {c.cd, QString::fromLatin1(c.documento)});
        if (c.comEndereco)
            roda(QStringLiteral("INSERT INTO Endereco (cdPessoa, cdEndereco, nmLogradouro, nrNumero, dsComplemento, "
                                "dsCep, dsBairro, cdBairro, cdMunicipio, dsCidade, dsUf) VALUES (:v0, :v1, :v2, '120', "
                                "'APTO 3', '01310100', :v3, :v4, :v5, 'SANTOS', 'SP')"),
                 {c.cd, c.cd, QString::fromUtf8(c.rua), c.cdBairro == 7 ? QStringLiteral("VILA MARIANA") : QStringLiteral("CENTRO"),
                  c.cdBairro ? QVariant(c.cdBairro) : QVariant(QMetaType::fromType<int>()),
                  c.cdBairro ? QVariant(QStringLiteral("3550308")) : QVariant(QMetaType::fromType<QString>())});
        if (c.telefone)
            roda(QStringLiteral("INSERT INTO Telefone (CdTelefone, cdPessoa, nmTelefone) VALUES (:v0, :v1, :v2)"),
                 {c.cd * 10, c.cd, QString::fromLatin1(c.telefone)});
    }

    // The order window, opened from the menu, in front.
    TFrmPedidos* janela()
    {
        TFrmPedidos* j = abre();
        if (j) {
            QApplication::setActiveWindow(frame.get());
            QCoreApplication::processEvents();
        }
        return j;
    }

    // The attendant in `campo`, as after a click.
    static void entraEm(QWidget* campo)
    {
        campo->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
    }
    // Types the phone into the empty delivery phone field and leaves it.
    static void digitaTelefone(TFrmPedidos* j, const QString& telefone)
    {
        entraEm(j->EdtTelefone);
        j->EdtTelefone->clear();
        QTest::keyClicks(j->EdtTelefone, telefone);
        entraEm(j->EdtNome);
    }

    // Answers the next search dialog: records its title and codes listed,
    // then picks its first row (Enter in its filter) or leaves it (Esc).
    void respondeBusca(bool escolhe)
    {
        Dialogos::instalaRespondedor([this, escolhe](QDialog* dlg) {
            ++buscasAbertas;
            auto* d = dynamic_cast<TFormBuscaBase*>(dlg);
            if (!d) return int(QDialog::Rejected);
            d->show();
            tituloBusca = d->windowTitle();
            filtroBusca = d->EdtConsulta->text();
            listadosBusca.clear();
            for (int l = 0; l < d->AdoQryConsulta->rowCount(); ++l)
                listadosBusca << d->AdoQryConsulta->valor(l, QStringLiteral("Codigo")).toInt();
            QTest::keyClick(d->EdtConsulta, escolhe ? Qt::Key_Return : Qt::Key_Escape);
            return d->result();
        });
    }
    // The frame active again, as the window manager leaves it once a search
    // window has closed.
    void voltaAoFrame()
    {
        QApplication::setActiveWindow(frame.get());
        QCoreApplication::processEvents();
    }

    // One column of one row, as text.
    QString coluna(const char* sqlTexto, int cdPessoa)
    {
        Consulta q(db());
        q.sql(QString::fromUtf8(sqlTexto)).bind(QStringLiteral(":cd"), cdPessoa).exec();
        return q.next() ? q.valor(0).toString() : QStringLiteral("(sem linha)");
    }

    int buscasAbertas = 0;
    QString tituloBusca;
    QString filtroBusca;
    QList<int> listadosBusca;
};
