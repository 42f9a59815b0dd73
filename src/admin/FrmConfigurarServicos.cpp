// The configuration window's service tools: the script runner, the display
// of the database in use, the "Corvane.ini" viewer and key writer, the
// certificate, the logo picture and the service password.
#include "admin/FrmConfigurar.h"

#include "admin/FrmConfigurarControles.h"
#include "core/ArquivosEstacao.h"
#include "core/Cifra.h"
#include "core/DataModulo.h"
#include "core/SenhaServico.h"
#include "domain/FrmBuscaBase.h"
#include "platform/ArquivoIni.h"
#include "platform/Certificados.h"
#include "platform/Conexao.h"
#include "platform/CodePage1252.h"
#include "platform/Erros.h"
#include "platform/LoteSql.h"
#include "platform/Mensagens.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringDecoder>

namespace {

// The file the user picks in an open dialog; empty when cancelled.
QString arquivoEscolhido(QWidget* pai, const QString& filtros)
{
    QFileDialog dialogo(pai, QStringLiteral("Abrir"), QString(), filtros);
    dialogo.setFileMode(QFileDialog::ExistingFile);
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    // Callers test for the empty string: Button2Click then keeps the earlier script path, and
    // BtBtnLogoMarcaClick stops.
    if (Dialogos::executa(&dialogo) != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return {};
    return dialogo.selectedFiles().constFirst();
}

// A script as an editor saved it: UTF-8 when its bytes are, else the
// workstations' code page.
QString textoDoScript(const QByteArray& bytes)
{
    // Stateless makes a sequence cut off at the end of the bytes an error, where it would
    // otherwise be held for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoding takes place in this conversion to QString, so hasError means something only
    // after it. For example "ção" in code page 1252 is E7 E3 6F; E7 needs a continuation byte and
    // E3 is none, so the text is decoded again as 1252. Plain ASCII reads the same either way.
    const QString texto = utf8(bytes);
    if (!utf8.hasError()) return texto;
    return CodePage1252::decodifica(bytes);
}

// The file of an embedded database's connection text; empty for a server's.
QString arquivoDoBancoEmbutido(const QString& conexao)
{
    try {
        const DescricaoConexao d = DescricaoConexao::deTexto(conexao);
        return d.motor == Motor::SQLite ? d.arquivo : QString();
    } catch (const Erro&) {
        return {};  // not ours: read as the text stands
    }
}

}  // namespace

// Joins the service buttons and password fields to their handlers. It looks the widgets up by
// name, so they must exist before it runs.
void TFrmConfigurar::ligaServicos()
{
    // The handlers take no argument; Qt drops the checked flag that clicked carries. A new button
    // needs a row here and a method of the same shape.
    const std::pair<const char*, void (TFrmConfigurar::*)()> botoes[] = {
        {"Button2", &TFrmConfigurar::Button2Click},
        {"Button3", &TFrmConfigurar::Button3Click},
        {"Button4", &TFrmConfigurar::Button4Click},
        {"BitBtn4", &TFrmConfigurar::BitBtn4Click},
        {"BitBtn3", &TFrmConfigurar::BitBtn3Click},
        {"BtnCertificado", &TFrmConfigurar::BtnCertificadoClick},
        {"BtBtnLogoMarca", &TFrmConfigurar::BtBtnLogoMarcaClick},
        {"BtnLimpar", &TFrmConfigurar::BtnLimparClick},
    };
    for (const auto& [nome, tratador] : botoes)
        connect(campo<QPushButton>(QString::fromLatin1(nome)), &QPushButton::clicked, this, tratador);
    for (const char* nome : {"EdtSenha", "EdtEnviaEmail", "EdtSenhaEmail"})
        aoSair(QString::fromLatin1(nome), [this] { EdtSenhaExit(); });
    aoSair(QStringLiteral("EdtSenha2"), [this] { EdtSenha2Exit(); });
}

// ---------------------------------------------------------------------------
// Script runner

void TFrmConfigurar::mostraScript(const QString& arquivo)
{
    auto* script = campo<QPlainTextEdit>(QStringLiteral("RichEdit1"));
    // No path means no script has been chosen yet, as after a cancel of the first dialog.
    if (arquivo.isEmpty()) {
        script->clear();
        return;
    }
    QFile f(arquivo);
    // When the file cannot be opened the box keeps the text it had.
    if (!f.open(QIODevice::ReadOnly)) {
        Mensagem::erro(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2")
                           .arg(QDir::toNativeSeparators(arquivo), f.errorString()),
                       this);
        return;
    }
    script->setPlainText(textoDoScript(f.readAll()));
}

void TFrmConfigurar::Button2Click()
{
    const QString escolhido =
        arquivoEscolhido(this, QStringLiteral("All (*.txt *.sql);;TXT (*.txt);;SQL (*.sql)"));
    // a cancel leaves the dialog naming the file chosen before
    if (!escolhido.isEmpty()) m_arquivoScript = escolhido;
    // Runs after a cancel too: the earlier file is read again from disk and replaces whatever was
    // edited in the box.
    mostraScript(m_arquivoScript);
}

void TFrmConfigurar::Button3Click()
{
    auto* script = campo<QPlainTextEdit>(QStringLiteral("RichEdit1"));
    // What runs is the text in the box, with the user's edits, and not the file it came from.
    const QString texto = script->toPlainText();
    if (texto.isEmpty()) return;
    // Answering no skips the batch but still reaches the clear at the end. The text survives just
    // when the batch fails.
    if (Mensagem::confirma(QStringLiteral("Tem certeza que deseja rodar este script agora?"), this)) {
        try {
            executaLote(DModulo->Conexao, texto);
        } catch (const Erro& e) {
            // the script stays, to be mended and run again
            Mensagem::erro(e.texto(), this);
            return;
        }
        Mensagem::informacao(QStringLiteral("Banco de dados atualizado com sucesso!!!"), this);
    }
    script->clear();
}

// ---------------------------------------------------------------------------
// The database in use

QString TFrmConfigurar::ExtraiNomeBanco(const QString& conexao)
{
    // Finds the end of "Initial Catalog=" and takes the text up to the next semicolon. "Initial
    // Catalog=Loja;Data Source=SRV01,1433" gives "Loja". With no semicolon indexOf returns -1, and
    // left(-1) returns the whole rest. The search is case-sensitive.
    const qsizetype inicio = conexao.indexOf(QStringLiteral("log="));
    if (inicio < 0) return {};
    const QString resto = conexao.mid(inicio + 4);
    return resto.left(resto.indexOf(u';'));
}

QString TFrmConfigurar::ExtraiLocalBanco(const QString& conexao)
{
    // Looks for the end of "Data Source=" and returns all that follows, port and later settings
    // included: the example above gives "SRV01,1433". Button4Click cuts that down to the server
    // name.
    const qsizetype inicio = conexao.indexOf(QStringLiteral("rce="));
    return inicio < 0 ? QString() : conexao.mid(inicio + 4);
}

// Reads and decrypts the connection text and shows its database and location in Label44 and
// Label46. On false the two labels keep their earlier text.
bool TFrmConfigurar::LeConfiguracaoBanco(const QString& caminho)
{
    const QString cifrado = ArquivoIni(caminho).le(QStringLiteral("BD"), QStringLiteral("Path"));
    try {
        // Msg_erro receives the decrypted connection text, not an error message. Button4Click
        // reads it again after this method returns true, so it must not be overwritten in between.
        Msg_erro = CifraTexto(QStringLiteral("D"), cifrado);
    } catch (const Erro&) {
        Mensagem::erro(QStringLiteral("Não foi possível ler o arquivo."), this);
        return false;
    }
    auto* nome = campo<QLabel>(QStringLiteral("Label44"));
    auto* local = campo<QLabel>(QStringLiteral("Label46"));
    if (const QString arquivo = arquivoDoBancoEmbutido(Msg_erro); !arquivo.isEmpty()) {
        // an embedded database names no catalogue: its file is what is shown
        nome->setText(QFileInfo(arquivo).fileName());
        local->setText(QDir::toNativeSeparators(QFileInfo(arquivo).absolutePath()));
    } else {
        nome->setText(ExtraiNomeBanco(Msg_erro));
        local->setText(ExtraiLocalBanco(Msg_erro));
    }
    return true;
}

void TFrmConfigurar::Button4Click()
{
    // The order matters: Label33 is set here and Label46 by LeConfiguracaoBanco, and the
    // comparison at the end reads both back from the labels.
    campo<QLabel>(QStringLiteral("Label31"))->setText(IPEstacao());
    campo<QLabel>(QStringLiteral("Label33"))->setText(NomeEstacao());
    if (!LeConfiguracaoBanco(ArquivosEstacao::arquivoConexao())) return;
    // The embedded database is opened from this machine; a server is named
    // before the port and the schema that may follow it.
    const bool embutido = !arquivoDoBancoEmbutido(Msg_erro).isEmpty();
    QString servidor = campo<QLabel>(QStringLiteral("Label46"))->text();
    // "SRV01,1433" becomes "SRV01". Without a comma or semicolon indexOf gives -1 and the text
    // stays whole.
    servidor = servidor.left(servidor.indexOf(QRegularExpression(QStringLiteral("[,;]"))));
    // For an embedded database Label46 holds a folder and no server name, so embutido has to
    // decide before the comparison. Otherwise the names are compared without regard to case.
    const bool esteServidor =
        embutido || campo<QLabel>(QStringLiteral("Label33"))->text().toUpper() == servidor.toUpper();
    campo<QLabel>(QStringLiteral("Label47"))
        ->setText(esteServidor ? QStringLiteral("Este é o servidor") : QStringLiteral("Esta é uma estação"));
}

// ---------------------------------------------------------------------------
// "Corvane.ini"

void TFrmConfigurar::BitBtn4Click()
{
    QFile f(ArquivosEstacao::arquivoCorvane());
    if (!f.open(QIODevice::ReadOnly)) {
        Mensagem::erro(QStringLiteral("Não foi possível abrir o arquivo Corvane.ini."), this);
        return;
    }
    QString texto = CodePage1252::decodifica(f.readAll());
    // Line ends are reduced before the last one is cut: chop(1) on a text still ending in "\r\n"
    // would leave the "\r". One final line end goes, so "A=1\r\n" shows as one line without an
    // empty one below; further blank lines stay.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (texto.endsWith(u'\n')) texto.chop(1);
    campo<QPlainTextEdit>(QStringLiteral("Memo2"))->setPlainText(texto);
}

void TFrmConfigurar::BitBtn3Click()
{
    const QString chave = campo<QLineEdit>(QStringLiteral("EdtChave"))->text();
    const QString flag = campo<QLineEdit>(QStringLiteral("EdtFlag"))->text();
    // Key and flag are both required, and a missing one ends the click without a message.
    // EdtParametro may be empty and is written that way.
    if (chave.isEmpty() || flag.isEmpty()) return;
    if (!Mensagem::confirma(QStringLiteral("Tem certeza que deseja alterar o arquivo de configuração agora?"), this))
        return;
    try {
        // The case is fixed here: key and parameter in capitals, flag in small letters, whatever
        // the user typed.
        GravaIni(chave.toUpper(), flag.toLower(), campo<QLineEdit>(QStringLiteral("EdtParametro"))->text().toUpper(),
                 ArquivosEstacao::arquivoCorvane());
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
        return;
    }
    // Reads the file again, so Memo2 shows what is on disk after the write.
    BitBtn4Click();
}

// ---------------------------------------------------------------------------
// Certificate

void TFrmConfigurar::BtnCertificadoClick()
{
    bool offline = false;
    try {
        // Asked before the certificate is chosen. If the question itself fails the change stops,
        // since the user could not be warned.
        offline = TDAOConfiguracao::ExisteNfceOffline();
    } catch (const Erro&) {
        Mensagem::mostra(QStringLiteral("Informação"),
                         QStringLiteral("Ocorreu algum erro ao tentar selecionar as NFC-e offlines."),
                         Mensagem::Icone::Informacao, QMessageBox::Ok, QMessageBox::NoButton, this);
        return;
    }
    // Just an explicit Yes goes on. No is the default button, so Enter pressed in haste keeps the
    // present certificate.
    if (offline
        && Mensagem::mostra(QStringLiteral("Atenção"),
                            QStringLiteral("Existe(m) NFC-e offLine, com a troca do certificado não será possível "
                                           "envia-las para a SEFAZ. Deseja alterar o certificado mesmo assim?"),
                            Mensagem::Icone::Aviso, QMessageBox::Yes | QMessageBox::No, QMessageBox::No, this)
               != QMessageBox::Yes)
        return;
    try {
        // No value means nothing was chosen, and both fields stay. Description and serial number
        // are written together so that they name the same certificate.
        if (const std::optional<Certificados::Escolhido> c = Certificados::escolhe(this)) {
            campo<QLineEdit>(QStringLiteral("EdtCertificado"))->setText(c->descricao);
            campo<QLineEdit>(QStringLiteral("EdtNrSerieCertificado"))->setText(c->numeroSerie);
        }
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
}

// ---------------------------------------------------------------------------
// Logo

void TFrmConfigurar::BtBtnLogoMarcaClick()
{
    const QString arquivo =
        arquivoEscolhido(this, QStringLiteral("All (*.gif;*.jpg;*.jpeg;*.bmp;*.ico) (*.gif *.jpg *.jpeg *.bmp *.ico)"));
    if (arquivo.isEmpty()) return;
    auto* nome = campo<QLineEdit>(QStringLiteral("EdtLogoMarca"));
    nome->setText(arquivo);
    double megabytes = 0;
    try {
        megabytes = TamanhoArquivoMB(arquivo);
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
        return;
    }
    // A file of exactly 1.0 is accepted; 1.2 is refused and its name taken out of the field again.
    if (megabytes > 1.0) {
        Mensagem::atencao(QStringLiteral("A logomarca excedeu o tamanho de 1mb."), this);
        nome->clear();
        return;
    }
    QFile f(arquivo);
    // A file that cannot be opened yields no bytes, and no bytes make a null image, so both cases
    // end in the message below. The image is decoded just for this test.
    const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    if (QImage::fromData(bytes).isNull()) {
        Mensagem::erro(QStringLiteral("O arquivo \"%1\" não é uma imagem que o sistema consiga abrir.")
                           .arg(QDir::toNativeSeparators(arquivo)),
                       this);
        nome->clear();
        return;
    }
    // kept in the file's own format, as the save stores it
    DefineCampoConfiguracao(campo(QStringLiteral("LogoMarca")), TipoControle::Imagem, bytes);
}

void TFrmConfigurar::BtnLimparClick() { campo(QStringLiteral("LogoMarca"))->hide(); }

// ---------------------------------------------------------------------------
// Service password

namespace {

// A failed check counts as a wrong password, but shows its message; a password that merely does
// not match returns false without one.
bool senhaDeServicoConfere(const QLineEdit* senha, QWidget* pai)
{
    try {
        return SenhaServico::confere(senha->text());
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), pai);
        return false;
    }
}

}  // namespace

void TFrmConfigurar::EdtSenhaExit()
{
    // Unlocks and never locks: a password that does not match leaves the controls as they were,
    // including those unlocked before.
    if (!senhaDeServicoConfere(campo<QLineEdit>(QStringLiteral("EdtSenha")), this)) return;
    campo<QLineEdit>(QStringLiteral("EdtCertificado"))->setReadOnly(false);
    for (const char* nome : {"RgTpAmbiente", "BtnCertificado", "cbbDllEnvioNF"})
        campo(QString::fromLatin1(nome))->setEnabled(true);
}

void TFrmConfigurar::EdtSenha2Exit()
{
    // EdtSenha2 opens the two service-invoice controls on its own, whatever EdtSenha holds.
    if (!senhaDeServicoConfere(campo<QLineEdit>(QStringLiteral("EdtSenha2")), this)) return;
    for (const char* nome : {"cbxAmbienteNFs", "cbxProvedorNFSe"}) campo(QString::fromLatin1(nome))->setEnabled(true);
}
