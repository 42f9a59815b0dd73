// The configuration window's service tools on both engines: the script
// runner, the display of the database in use, the "Corvane.ini" viewer and
// key writer, the logo picture, the service password and the certificate.
#include "JanelaConfiguracao.h"
#include "core/Cifra.h"
#include "core/Senhas.h"
#include "fixtures/PastaPrograma.h"
#include "fixtures/Referencias.h"
#include "platform/ArquivoIni.h"
#include "platform/Certificados.h"

#include <QBuffer>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QTemporaryDir>

namespace {

const QString kPerguntaScript = QStringLiteral("Tem certeza que deseja rodar este script agora?");
const QString kPerguntaCertificado = QStringLiteral(
    "Existe(m) NFC-e offLine, com a troca do certificado não será possível envia-las para a SEFAZ. Deseja alterar o "
    "certificado mesmo assim?");

class BdFrmConfigurarServicos : public JanelaConfiguracao {
protected:
    void TearDown() override
    {
        Dialogos::removeRespondedor();
        Certificados::removeEscolha();
        JanelaConfiguracao::TearDown();
    }

    // Every open dialog answered with `arquivo`, or cancelled when empty.
    static void dialogoEscolhe(const QString& arquivo)
    {
        Dialogos::instalaRespondedor([arquivo](QDialog* d) {
            auto* dialogo = qobject_cast<QFileDialog*>(d);
            if (!dialogo || arquivo.isEmpty()) return int(QDialog::Rejected);
            dialogo->selectFile(arquivo);
            return int(QDialog::Accepted);
        });
    }
    QString arquivo(const QString& nome, const QByteArray& bytes)
    {
        const QString caminho = m_dir.filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return caminho;
    }
    static QByteArray bytesDe(const QString& caminho)
    {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList cnaes()
    {
        Consulta q(db());
        q.sql(QStringLiteral("SELECT CDCNAE FROM CNAE ORDER BY CDCNAE")).exec();
        QStringList r;
        while (q.next()) r << q.texto(QStringLiteral("CDCNAE"));
        return r;
    }
    QPushButton* botao(const char* nome) const { return c<QPushButton>(nome); }
    QString script() const { return c<QPlainTextEdit>("RichEdit1")->toPlainText(); }
    QString rotulo(const char* nome) const { return c<QLabel>(nome)->text(); }
    // A picture file of exactly `tamanho` bytes: a small bitmap padded.
    QString figura(const QString& nome, qint64 tamanho, QColor cor)
    {
        QImage imagem(8, 8, QImage::Format_RGB32);
        imagem.fill(cor);
        QByteArray bytes;
        QBuffer b(&bytes);
        b.open(QIODevice::WriteOnly);
        imagem.save(&b, "BMP");
        bytes.append(QByteArray(tamanho - bytes.size(), '\0'));
        return arquivo(nome, bytes);
    }
    // "ConfSql.ini" holding the connection text enciphered, as the start-up
    // writes it.
    void confSql(const QString& caminho, const QString& valorPath)
    {
        QFile::remove(caminho);
        ArquivoIni(caminho).grava(QStringLiteral("BD"), QStringLiteral("Path"), valorPath);
    }

    QTemporaryDir m_dir;
};

DescricaoConexao conexaoServidor(const QString& host, int porta)
{
    DescricaoConexao d;
    d.motor = Motor::PostgreSQL;
    d.servidor = host;
    d.porta = porta;
    d.banco = QStringLiteral("loja");
    d.usuario = QStringLiteral("vesk");
    d.senha = QStringLiteral("s3gr3d0-da-loja");
    return d;
}

}  // namespace

// A script of three statements on three lines: No runs nothing and clears
// it; Yes runs all three once and clears it; the second failing shows the
// database's text and keeps it, the third never runs, the first stays on
// SQLite and goes with the batch on PostgreSQL. A cancelled choice shows
// the file chosen before.
TEST_F(BdFrmConfigurarServicos, RodaScript)
{
    ASSERT_TRUE(abre());
    escolheNo(TFrmConfigurar::NoAtualizacao);
    const QByteArray tres = "INSERT INTO CNAE (CDCNAE, DSCNAE) VALUES ('1', 'um');\r\n"
                            "INSERT INTO CNAE (CDCNAE, DSCNAE) VALUES ('2', 'dois');\r\n"
                            "UPDATE CNAE SET DSCNAE = 'três' WHERE CDCNAE = '2';\r\n";
    const QString arquivoTres = arquivo(QStringLiteral("atualiza.sql"), tres);
    RespostasMensagem respostas;

    // nothing chosen yet: a cancel leaves the script empty, and running it does nothing
    dialogoEscolhe(QString());
    botao("Button2")->click();
    EXPECT_TRUE(script().isEmpty());
    botao("Button3")->click();
    EXPECT_TRUE(respostas.exibidas.isEmpty());

    dialogoEscolhe(arquivoTres);
    botao("Button2")->click();
    EXPECT_EQ(script(), QString::fromUtf8(tres).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    respostas.respostas.enqueue(QMessageBox::No);
    botao("Button3")->click();
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTexto(), kPerguntaScript);
    EXPECT_TRUE(cnaes().isEmpty());
    EXPECT_TRUE(script().isEmpty());

    // a cancel now shows the file chosen before again
    dialogoEscolhe(QString());
    botao("Button2")->click();
    EXPECT_FALSE(script().isEmpty());
    botao("Button3")->click();
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Banco de dados atualizado com sucesso!!!"));
    EXPECT_EQ(cnaes(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(valor(QStringLiteral("SELECT DSCNAE FROM CNAE WHERE CDCNAE = '2'")).toString(), QStringLiteral("três"));
    EXPECT_TRUE(script().isEmpty());

    sql(QStringLiteral("DELETE FROM CNAE"));
    dialogoEscolhe(arquivo(QStringLiteral("falha.sql"), "INSERT INTO CNAE (CDCNAE, DSCNAE) VALUES ('7', 'sete');\n"
                                                        "INSERT INTO CNAE (CDCNAE, DSCNAE) VALUES ('7', 'de novo');\n"
                                                        "INSERT INTO CNAE (CDCNAE, DSCNAE) VALUES ('8', 'oito');\n"));
    botao("Button2")->click();
    const QString falha = script();
    respostas.exibidas.clear();
    botao("Button3")->click();
    ASSERT_EQ(respostas.exibidas.size(), 2);
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Erro"));
    EXPECT_TRUE(respostas.ultimoTexto().contains(QStringLiteral("unique"), Qt::CaseInsensitive)
                || respostas.ultimoTexto().contains(QStringLiteral("duplicate"), Qt::CaseInsensitive))
        << respostas.ultimoTexto().toStdString();
    EXPECT_EQ(script(), falha);
    EXPECT_EQ(cnaes(), motor() == Motor::SQLite ? QStringList{QStringLiteral("7")} : QStringList{});
}

// The database in use, read from "ConfSql.ini": the catalogue and the
// server's part of the text, whether this machine is the server, and never
// the password.
TEST_F(BdFrmConfigurarServicos, ConfiguracoesDoBanco)
{
    PastaPrograma pasta;
    const QString conf = pasta.arquivo(QStringLiteral("ConfSql.ini"));
    ASSERT_TRUE(abre());
    escolheNo(TFrmConfigurar::NoAtualizacao);
    const QString maquina = TFrmConfigurar::NomeEstacao();
    ASSERT_FALSE(maquina.isEmpty());
    DescricaoConexao embutido;
    embutido.motor = Motor::SQLite;
    embutido.arquivo = pasta.arquivo(QStringLiteral("vesk.db"));
    struct Caso {
        QString texto;
        QString nome;
        QString local;
        QString estacao;
    };
    const Caso casos[] = {
        {conexaoServidor(maquina, 5432).paraTexto(), QStringLiteral("loja"), maquina,
         QStringLiteral("Este é o servidor")},
        {conexaoServidor(maquina.toLower(), 5433).paraTexto(), QStringLiteral("loja"),
         maquina.toLower() + QStringLiteral(",5433"),
         QStringLiteral("Este é o servidor")},
        {conexaoServidor(QStringLiteral("servidor-da-loja"), 5432).paraTexto(), QStringLiteral("loja"),
         QStringLiteral("servidor-da-loja"), QStringLiteral("Esta é uma estação")},
        {embutido.paraTexto(), QStringLiteral("vesk.db"), pasta.caminho(), QStringLiteral("Este é o servidor")},
    };
    RespostasMensagem respostas;
    for (const Caso& caso : casos) {
        confSql(conf, CifraTexto(QStringLiteral("C"), caso.texto));
        botao("Button4")->click();
        EXPECT_EQ(rotulo("Label33"), maquina);
        EXPECT_EQ(rotulo("Label44"), caso.nome) << caso.texto.toStdString();
        EXPECT_EQ(rotulo("Label46"), caso.local) << caso.texto.toStdString();
        EXPECT_EQ(rotulo("Label47"), caso.estacao) << caso.texto.toStdString();
        for (const char* nome : {"Label31", "Label33", "Label44", "Label46", "Label47"})
            EXPECT_FALSE(rotulo(nome).contains(QStringLiteral("s3gr3d0"))) << nome;
    }
    EXPECT_TRUE(respostas.exibidas.isEmpty());

    // an undecipherable text: the message, the labels as they were
    confSql(conf, QStringLiteral("0AZZ41"));
    botao("Button4")->click();
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Não foi possível ler o arquivo."));
    EXPECT_EQ(rotulo("Label44"), QStringLiteral("vesk.db"));
    // no file: empty, without a message
    QFile::remove(conf);
    botao("Button4")->click();
    EXPECT_EQ(respostas.exibidas.size(), 1);
    EXPECT_TRUE(rotulo("Label44").isEmpty());
    EXPECT_TRUE(rotulo("Label46").isEmpty());
}

// The key writer: section upper-cased, key lower-cased, value upper-cased,
// every other line of the file as it was; No writes nothing; the viewer
// shows the file, and a missing file leaves the memo alone.
TEST_F(BdFrmConfigurarServicos, ChavesDoCorvaneIni)
{
    PastaPrograma pasta;
    ASSERT_TRUE(abre());
    RespostasMensagem respostas;
    c<QPlainTextEdit>("Memo2")->setPlainText(QStringLiteral("antes"));
    botao("BitBtn4")->click();
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Não foi possível abrir o arquivo Corvane.ini."));
    EXPECT_EQ(c<QPlainTextEdit>("Memo2")->toPlainText(), QStringLiteral("antes"));

    const QByteArray original =
        "[BALANCA]\r\nporta=COM3\r\n; ajustado na instala\xe7\xe3o\r\n\r\n[IMPRESSAO]\r\nvias=2\r\n";
    const QString ini = pasta.arquivo(QStringLiteral("Corvane.ini"));
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(original);
    }
    edicao("EdtChave")->setText(QStringLiteral("cliente"));
    edicao("EdtFlag")->setText(QStringLiteral("FLAG"));
    edicao("EdtParametro")->setText(QStringLiteral("abc"));
    respostas.exibidas.clear();
    respostas.respostas.enqueue(QMessageBox::No);
    botao("BitBtn3")->click();
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTexto(),
              QStringLiteral("Tem certeza que deseja alterar o arquivo de configuração agora?"));
    EXPECT_EQ(bytesDe(ini), original);

    botao("BitBtn3")->click();
    const QByteArray depois = bytesDe(ini);
    EXPECT_TRUE(depois.startsWith(original)) << depois.toStdString();
    EXPECT_TRUE(depois.mid(original.size()).contains("[CLIENTE]\r\nflag=ABC\r\n")) << depois.toStdString();
    EXPECT_EQ(ArquivoIni(ini).le(QStringLiteral("cliente"), QStringLiteral("flag")), QStringLiteral("ABC"));
    const QString memo = c<QPlainTextEdit>("Memo2")->toPlainText();
    EXPECT_TRUE(memo.startsWith(QStringLiteral("[BALANCA]\nporta=COM3\n; ajustado na instalação\n")))
        << memo.toStdString();
    EXPECT_TRUE(memo.contains(QStringLiteral("[CLIENTE]\nflag=ABC")));

    // a key or section missing: nothing asked, nothing written
    respostas.exibidas.clear();
    edicao("EdtFlag")->clear();
    botao("BitBtn3")->click();
    EXPECT_TRUE(respostas.exibidas.isEmpty());
    EXPECT_EQ(bytesDe(ini), depois);
}

// The logo: exactly 1 MiB is taken and shown, one byte more refused with
// the picture left as it was; "Limpar" and a save store no logo.
TEST_F(BdFrmConfigurarServicos, Logomarca)
{
    ASSERT_TRUE(abre());
    altera();
    preencheEmpresa();
    escolheNo(TFrmConfigurar::NoTruvo);
    QLabel* logo = c<QLabel>("LogoMarca");
    QLineEdit* nome = edicao("EdtLogoMarca");
    RespostasMensagem respostas;

    dialogoEscolhe(QString());
    botao("BtBtnLogoMarca")->click();
    EXPECT_TRUE(nome->text().isEmpty());
    EXPECT_TRUE(logo->isHidden());

    const QString exato = figura(QStringLiteral("logo.bmp"), 1048576, Qt::red);
    dialogoEscolhe(exato);
    botao("BtBtnLogoMarca")->click();
    EXPECT_TRUE(respostas.exibidas.isEmpty());
    EXPECT_EQ(nome->text(), exato);
    EXPECT_FALSE(logo->isHidden());
    ASSERT_FALSE(logo->pixmap().isNull());
    const qint64 chave = logo->pixmap().cacheKey();

    dialogoEscolhe(figura(QStringLiteral("grande.bmp"), 1048577, Qt::blue));
    botao("BtBtnLogoMarca")->click();
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("A logomarca excedeu o tamanho de 1mb."));
    EXPECT_TRUE(nome->text().isEmpty());
    EXPECT_EQ(logo->pixmap().cacheKey(), chave);

    // a file that is no picture changes nothing
    dialogoEscolhe(arquivo(QStringLiteral("texto.jpg"), "isto não é uma figura"));
    botao("BtBtnLogoMarca")->click();
    EXPECT_EQ(respostas.exibidas.size(), 2);
    EXPECT_EQ(logo->pixmap().cacheKey(), chave);

    salva();
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Alteração Ok!"));
    EXPECT_EQ(coluna(QStringLiteral("LogoMarca")).toByteArray(), bytesDe(exato));

    altera();
    botao("BtnLimpar")->click();
    EXPECT_TRUE(logo->isHidden());
    salva();
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Alteração Ok!"));
    EXPECT_TRUE(coluna(QStringLiteral("LogoMarca")).toByteArray().isEmpty());
}

// The service password, typed in any case, unlocks the technical fields,
// also when the focus leaves the e-mail field afterwards; a wrong one
// unlocks nothing; locking again closes them. The secrets file keeps only
// its stored form, and a shop's own value there is the one that unlocks.
TEST_F(BdFrmConfigurarServicos, SenhaDeServico)
{
    PastaPrograma pasta;
    sql(QStringLiteral("UPDATE Configuracao SET Campo_15 = 1"));  // the electronic invoice's panel shown
    ASSERT_TRUE(abre());
    altera();
    escolheNo(TFrmConfigurar::NoNfe);
    ASSERT_FALSE(c<QWidget>("pnlConfNFe")->isHidden());
    const char* const nfe[] = {"RgTpAmbiente", "BtnCertificado", "cbbDllEnvioNF"};
    auto liberadaNFe = [&] {
        bool todos = !edicao("EdtCertificado")->isReadOnly();
        for (const char* n : nfe) todos = todos && c<QWidget>(n)->isEnabled();
        return todos;
    };

    digita(edicao("EdtSenha"), QStringLiteral("mavelko"));
    edicao("EdtEnviaEmail")->setFocus();
    EXPECT_FALSE(liberadaNFe());
    for (const char* n : nfe) EXPECT_FALSE(c<QWidget>(n)->isEnabled()) << n;

    digita(edicao("EdtSenha"), QStringLiteral("mavelko7"));
    edicao("EdtEnviaEmail")->setFocus();
    EXPECT_TRUE(liberadaNFe());
    clica("BtnMdCancelar");
    EXPECT_FALSE(liberadaNFe());
    EXPECT_TRUE(edicao("EdtCertificado")->isReadOnly());

    // leaving the e-mail field examines the password field too
    edicao("EdtSenha")->setText(QStringLiteral("MAVELKO7"));
    edicao("EdtEnviaEmail")->setFocus();
    edicao("EdtSenhaEmail")->setFocus();
    EXPECT_TRUE(liberadaNFe());

    altera();
    escolheNo(TFrmConfigurar::NoNfse);
    escolhe(combo("cbxNFSe"), QStringLiteral("Sim"));
    digita(edicao("EdtSenha2"), QStringLiteral("errada"));
    janela->TreeView1->setFocus();
    EXPECT_FALSE(combo("cbxAmbienteNFs")->isEnabled());
    digita(edicao("EdtSenha2"), QStringLiteral("Mavelko7"));
    janela->TreeView1->setFocus();
    EXPECT_TRUE(combo("cbxAmbienteNFs")->isEnabled());
    EXPECT_TRUE(combo("cbxProvedorNFSe")->isEnabled());

    const QString guardada =
        ArquivoIni(Segredos::arquivo()).le(QStringLiteral("SERVICO"), QStringLiteral("Senha"));
    EXPECT_TRUE(guardada.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_FALSE(bytesDe(Segredos::arquivo()).toUpper().contains("MAVELKO"));

    ArquivoIni(Segredos::arquivo()).grava(QStringLiteral("SERVICO"), QStringLiteral("Senha"),
                                          geraHashSenha(QStringLiteral("FORNO22")));
    clica("BtnMdCancelar");
    altera();
    digita(edicao("EdtSenha2"), QStringLiteral("mavelko7"));
    janela->TreeView1->setFocus();
    EXPECT_FALSE(combo("cbxAmbienteNFs")->isEnabled());
    digita(edicao("EdtSenha2"), QStringLiteral("forno22"));
    janela->TreeView1->setFocus();
    EXPECT_TRUE(combo("cbxAmbienteNFs")->isEnabled());
}

// The certificate: an offline consumer invoice of the last 120 days asks
// first, and No keeps both fields; one older asks nothing; the chooser fills
// the name and the serial number; a failing check tells so and stops.
TEST_F(BdFrmConfigurarServicos, Certificado)
{
    PastaPrograma pasta;
    // the server's clock stands at 10/03/2025 09:30:15
    auto nfce = [this](int documento, const QDateTime& emissao) {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO xml_emitidos (dsLancamento, dsModelo, nrProtocolo, arquivo, dtemissao, "
                                "NRCOD_SIT) VALUES (:doc, '65', NULL, '<xml/>', :em, 0)"))
            .bind(QStringLiteral(":doc"), QString::number(documento))
            .bind(QStringLiteral(":em"), emissao)
            .exec();
    };
    sql(QStringLiteral("UPDATE Configuracao SET Campo_15 = 1, certificado = 'ANTIGO', nrSerieCertificado = '01'"));
    nfce(1, QDateTime(QDate(2024, 10, 31), QTime(9, 0)));  // 130 days before
    Certificados::instalaEscolha([](QWidget*) {
        return std::optional<Certificados::Escolhido>({QStringLiteral("PIZZARIA BELLA LTDA"), QStringLiteral("0A1B")});
    });
    ASSERT_TRUE(abre());
    altera();
    escolheNo(TFrmConfigurar::NoNfe);
    edicao("EdtSenha")->setText(QStringLiteral("mavelko7"));
    edicao("EdtSenha")->setFocus();
    edicao("EdtEnviaEmail")->setFocus();
    ASSERT_TRUE(botao("BtnCertificado")->isEnabled());

    RespostasMensagem respostas;
    botao("BtnCertificado")->click();
    EXPECT_TRUE(respostas.exibidas.isEmpty());
    EXPECT_EQ(edicao("EdtCertificado")->text(), QStringLiteral("PIZZARIA BELLA LTDA"));
    EXPECT_EQ(edicao("EdtNrSerieCertificado")->text(), QStringLiteral("0A1B"));

    edicao("EdtCertificado")->setText(QStringLiteral("ANTIGO"));
    edicao("EdtNrSerieCertificado")->setText(QStringLiteral("01"));
    nfce(2, QDateTime(QDate(2025, 2, 28), QTime(20, 0)));  // 10 days before
    respostas.respostas.enqueue(QMessageBox::No);
    botao("BtnCertificado")->click();
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTexto(), kPerguntaCertificado);
    EXPECT_EQ(respostas.exibidas.last().botoes, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(edicao("EdtCertificado")->text(), QStringLiteral("ANTIGO"));
    EXPECT_EQ(edicao("EdtNrSerieCertificado")->text(), QStringLiteral("01"));
    botao("BtnCertificado")->click();  // Sim
    EXPECT_EQ(edicao("EdtCertificado")->text(), QStringLiteral("PIZZARIA BELLA LTDA"));

    // the program's own chooser over the test's certificate file
    Certificados::removeEscolha();
    sql(QStringLiteral("DELETE FROM xml_emitidos"));
    dialogoEscolhe(ArquivoFixture(QStringLiteral("certificado-teste.pem")));
    botao("BtnCertificado")->click();
    EXPECT_EQ(edicao("EdtCertificado")->text(), QStringLiteral("PIZZARIA BELLA LTDA:12345678000190"));
    EXPECT_EQ(edicao("EdtNrSerieCertificado")->text(), QStringLiteral("0A1B2C3D4E5F"));

    respostas.exibidas.clear();
    executa(db(), QStringLiteral("DROP TABLE xml_emitidos"));
    botao("BtnCertificado")->click();
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Ocorreu algum erro ao tentar selecionar as NFC-e offlines."));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Informação"));
}
