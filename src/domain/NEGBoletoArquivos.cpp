// What the boleto leaves outside the database: the printed pages and the
// PDF, the remittance files and their copy, the return file and the e-mail.
#include "domain/NEGBoleto.h"

#include "core/ArquivosEstacao.h"
#include "core/Cifra.h"
#include "core/FuncoesTexto.h"
#include "core/RelogioEstacao.h"
#include "core/RotinasTela.h"
#include "domain/NEGBanco.h"
#include "domain/NEGLoja.h"
#include "domain/RepassaComMotivo.h"
#include "platform/Ambiente.h"
#include "platform/ArquivoIni.h"
#include "platform/Boleto/EmailBoleto.h"
#include "platform/Boleto/PaginaBoleto.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTimer>
#include <QUrl>

namespace {

const QString kSecaoBoleto = QStringLiteral("BOLETO");

// A missing key reads as empty text, and so does one holding only blanks; the callers take empty
// as "not configured".
QString lidoDoIni(const char* chave) { return LeIni(kSecaoBoleto, QString::fromLatin1(chave), QString()).trimmed(); }

std::function<void(const QString&)>& abridorPasta()
{
    // One function object for the whole program, returned by reference so that defineAbridorPasta
    // can replace it. It starts empty, which means the desktop's file manager.
    static std::function<void(const QString&)> abridor;
    return abridor;
}

// A folder beside the program's own ("..\" of the program's folder).
QString pastaAoLadoDoPrograma(const QString& relativo)
{
    // cleanPath resolves the "..": with the program in /opt/loja/bin, "Boletos/PDF/03-2025"
    // becomes /opt/loja/Boletos/PDF/03-2025.
    return QDir::cleanPath(QDir(Ambiente::pastaPrograma()).absoluteFilePath(QStringLiteral("../") + relativo));
}

QString criaPastaBoleto(const QString& pasta)
{
    // mkpath also creates missing parent folders and succeeds when the folder is already there, so
    // this can run before each file.
    if (!QDir().mkpath(pasta)) throw Erro(QStringLiteral("Não foi possível criar a pasta %1.").arg(pasta));
    return pasta;
}

// The file's full path inside the folder; a name that would leave it is refused.
QString dentroDaPasta(const QString& pasta, const QString& nome)
{
    // The path is cleaned before its parent is compared, so "../x.pdf" shows its real folder and
    // is refused. A name with a subfolder, such as "a/x.pdf", fails the same test.
    const QString caminho = QDir::cleanPath(QDir(pasta).absoluteFilePath(nome));
    if (QFileInfo(caminho).absolutePath() != QDir::cleanPath(QDir(pasta).absolutePath()))
        throw Erro(QStringLiteral("O nome de arquivo %1 não é válido.").arg(nome));
    return caminho;
}

}  // namespace

QString TNEGBoleto::CodigoMesRemessa(int mes)
{
    // One character per month, so the code always takes a single place in the file name: month 10
    // reads index 9, "O". A month outside 1 to 12 gives empty text instead of reading past the
    // table.
    static const char* const kMeses = "123456789OND";
    return mes >= 1 && mes <= 12 ? QString(QLatin1Char(kMeses[mes - 1])) : QString();
}

QString TNEGBoleto::NomeArquivoRemessa(const TBanco& banco, int numero, const QDate& hoje)
{
    // Number 42 on 7 March 2025 gives "COB.240.", edi7, ".20250307.00042.", cadastroBanco and
    // ".rem". Five digits is a minimum width; a longer number is not cut.
    if (banco.numeroBanco == u"047")
        return QStringLiteral("COB.240.") + banco.edi7 + QLatin1Char('.') + hoje.toString(u"yyyyMMdd") +
               QLatin1Char('.') + QStringLiteral("%1").arg(numero, 5, 10, QLatin1Char('0')) + QLatin1Char('.') +
               banco.cadastroBanco + QStringLiteral(".rem");
    // With cadastroBanco "12345", 7 October gives "12345O07.CRM"; the sequence number takes no
    // part in this name.
    if (banco.numeroBanco == u"748")
        return banco.cadastroBanco + CodigoMesRemessa(hoje.month()) + hoje.toString(u"dd") + QStringLiteral(".CRM");
    if (banco.numeroBanco == u"004") return QString::number(numero) + QStringLiteral(".Txt");
    // One configured store names its files by the account's our-number instead of the sequence.
    // The two tax numbers are compared with their punctuation, so the setting has to be written
    // just as the store's own is; an empty setting turns the rule off.
    const QString cnpjNossoNumero = lidoDoIni("CNPJ_REMESSA_NOSSO_NUMERO").toUpper();
    if (!cnpjNossoNumero.isEmpty() && TNEGLoja::getCongiguracaoCNPJ().toUpper() == cnpjNossoNumero)
        return banco.nossoNumero + QStringLiteral(".rem");
    return QString::number(numero) + QStringLiteral(".rem");
}

QString TNEGBoleto::NomeCopiaRemessa(const TBanco& banco, int numero)
{
    // The copy has its own name, independent of NomeArquivoRemessa: number 12 gives "rem12.TXT"
    // for bank 004 and "rem12.rem" for the others.
    return QStringLiteral("rem") + QString::number(numero) +
           (banco.numeroBanco == u"004" ? QStringLiteral(".TXT") : QStringLiteral(".rem"));
}

QString TNEGBoleto::PastaPdf(const QDate& vencimento)
{
    // A due date of 15 March 2025 goes to "03-2025". An invalid date formats as empty text, which
    // leaves the file in "Boletos/PDF" itself.
    return pastaAoLadoDoPrograma(QStringLiteral("Boletos/PDF/") + vencimento.toString(u"MM-yyyy"));
}

QString TNEGBoleto::PastaRemessa(const QString& numeroBanco)
{
    return pastaAoLadoDoPrograma(QStringLiteral("Boletos/Remessa/Banco-") + numeroBanco);
}

QString TNEGBoleto::NomeArquivoSeguro(const QString& nome)
{
    QString r;
    for (QChar c : nome) {
        // Each forbidden character is replaced one for one, so the length stays the same.
        // "..\a:b.pdf" becomes ".._a_b.pdf" here and "___a_b.pdf" after the loop below, which also
        // replaces leading blanks and stops at the first other character.
        const bool proibido = c == u'/' || c == u'\\' || c == u':' || c.unicode() < 32 || c.unicode() == 127;
        r += proibido ? QChar(u'_') : c;
    }
    qsizetype i = 0;
    while (i < r.size() && (r.at(i) == u'.' || r.at(i) == u' ')) r[i++] = u'_';
    // Only an empty name can give an empty result, since nothing is removed above.
    return r.isEmpty() ? QStringLiteral("boleto.pdf") : r;
}

void TNEGBoleto::defineAbridorPasta(std::function<void(const QString&)> abridor) { abridorPasta() = std::move(abridor); }

QString TNEGBoleto::ImprimirBoleto(const Componente& boleto, bool salvarPDF, const QString& nomeArquivo)
{
    return repassaComMotivo(QStringLiteral("Erro ao imprimir boleto. \n"), [&] {
        QPrintPreviewDialog previa;
        previa.setObjectName(QStringLiteral("PreviaBoleto"));
        previa.setWindowTitle(QStringLiteral("Boleto"));
        // The preview asks for its pages through this signal, possibly more than once, and each
        // time they are drawn again from the job. The connection ends with the local dialog, so
        // the captured reference is not used after the return.
        QObject::connect(&previa, &QPrintPreviewDialog::paintRequested, &previa,
                         [&](QPrinter* impressora) { BoletoMotor::desenhaLote(boleto, *impressora); });
        // The zero timer waits for an event loop, so the adjustment runs once the dialog is being
        // executed rather than before it is shown.
        QTimer::singleShot(0, &previa, [] { AjustaPreviewRelatorio(); });
        Dialogos::executa(&previa);
        // The PDF is written after the preview has closed, whatever the user did there. A job
        // without titles has no due date to choose a folder by, so it answers an empty path.
        if (!salvarPDF || boleto.titulos.isEmpty()) return QString();
        const QString pasta = criaPastaBoleto(PastaPdf(boleto.titulos.first().vencimento));
        const QString arquivo = dentroDaPasta(pasta, NomeArquivoSeguro(nomeArquivo));
        BoletoMotor::salvaPdf(boleto, arquivo);
        return arquivo;
    });
}

void TNEGBoleto::SalvarPdfBoleto(const Componente& boleto, const QString& caminhoArquivo, const QString& nomeArquivo)
{
    repassaComMotivo(QStringLiteral("Erro ao salvar boleto no caminho especificado. \n"), [&] {
        // Unlike ImprimirBoleto, this does not create the folder; the caller names one that
        // exists.
        BoletoMotor::salvaPdf(boleto, dentroDaPasta(caminhoArquivo, NomeArquivoSeguro(nomeArquivo)));
    });
}

QString TNEGBoleto::GerarArquivoRemessa(const Componente& boleto, const TBanco& banco, bool abrirPasta,
                                        bool copiarParaPastaDoBanco, bool incrementarSeqRemessa)
{
    return repassaComMotivo(QStringLiteral("Erro ao gerar arquivo de remessa. \n"), [&] {
        const QString pasta = criaPastaBoleto(PastaRemessa(banco.numeroBanco));
        // the split account finds its row (the match allows the check digit)
        const QString conta = banco.conta;
        // The sequence moves before it is read, so the file carries the new number. Read first, it
        // would carry the preceding one.
        if (incrementarSeqRemessa) TNEGBanco::AtualizaSequencialRemessa(banco.numeroBanco, conta);
        const int numero = TNEGBanco::GetSequencialRemessa(banco.numeroBanco, conta);
        // One clock reading serves both the file's name and its contents, so a run around midnight
        // cannot give them different days.
        const QDateTime agora = RelogioEstacao::agora();
        const QString arquivo = dentroDaPasta(pasta, NomeArquivoSeguro(NomeArquivoRemessa(banco, numero, agora.date())));
        BoletoMotor::gravaRemessa(boleto, numero, agora, arquivo);

        // The remittance file is already written here. A missing bank folder only warns and the
        // method goes on; a copy that fails after the user agreed raises instead, and the path is
        // not returned.
        if (copiarParaPastaDoBanco && !banco.caminhoRemessaBanco.trimmed().isEmpty()) {
            const QString destinoPasta = banco.caminhoRemessaBanco.trimmed();
            const QString copia = NomeCopiaRemessa(banco, numero);
            if (!QFileInfo(destinoPasta).isDir()) {
                Mensagem::atencao(QStringLiteral("A pasta %1 do banco não existe; o arquivo de remessa não foi copiado.")
                                      .arg(destinoPasta));
            } else if (Mensagem::mostra(QStringLiteral("Confirmação"),
                                        QStringLiteral("Deseja copiar o arquivo ") + copia + QStringLiteral(" para ") +
                                            destinoPasta + QStringLiteral(" ?"),
                                        Mensagem::Icone::Pergunta, QMessageBox::Yes | QMessageBox::No) ==
                       QMessageBox::Yes) {
                const QString destino = QDir(destinoPasta).absoluteFilePath(copia);
                // QFile::copy does not overwrite, so an earlier copy has to go first.
                if (QFileInfo::exists(destino) && !QFile::remove(destino))
                    throw Erro(QStringLiteral("Não foi possível substituir o arquivo %1.").arg(destino));
                if (!QFile::copy(arquivo, destino))
                    throw Erro(QStringLiteral("Não foi possível copiar o arquivo para %1.").arg(destino));
            }
        }
        if (abrirPasta) {
            if (abridorPasta()) abridorPasta()(pasta);
            else QDesktopServices::openUrl(QUrl::fromLocalFile(pasta));
        }
        return arquivo;
    });
}

QList<BoletoMotor::TituloRetorno> TNEGBoleto::CarregaArquivoRetorno(Componente&, const QString& caminhoArquivo)
{
    return BoletoMotor::leRetorno(caminhoArquivo);
}

bool TNEGBoleto::enviarBoleto_Email(const QString& arquivo, const QString& emailDestinatario,
                                    const QString& nomeDestinatario, QString* motivo)
{
    // An Erro becomes a False answer with its text; exceptions of other types still reach the
    // caller.
    try {
        BoletoMotor::ServidorEmail s;
        s.host = lidoDoIni("SERVIDOR_SMTP");
        bool ok = false;
        const int porta = lidoDoIni("PORTA_SMTP").toInt(&ok);
        // A port that is missing, not a number or outside 1 to 65535 falls back to 587: "465" is
        // kept, "70000" is not.
        s.porta = ok && porta > 0 && porta < 65536 ? porta : 587;
        s.arquivoCa = lidoDoIni("CA_SMTP");
        // The login comes from the separate secrets file, while the server and sender settings
        // come from the station's ini.
        const ArquivoIni segredos(Segredos::arquivo());
        s.usuario = segredos.le(kSecaoBoleto, QStringLiteral("UsuarioSmtp"));
        s.senha = segredos.le(kSecaoBoleto, QStringLiteral("SenhaSmtp"));

        BoletoMotor::Email m;
        m.assunto = QStringLiteral("Envio de Boleto");
        const QString razao = TNEGLoja::getRazaoSocialConfiguracao();
        const QString cnpj = TNEGLoja::getCongiguracaoCNPJ();
        m.remetenteNome = razao;
        // Compared by digits alone, so punctuation does not matter. The empty test keeps an unset
        // key from matching a store without a tax number.
        const QString cnpjAlternativo = SoNumeros(lidoDoIni("CNPJ_REMETENTE_ALTERNATIVO"));
        m.remetente = !cnpjAlternativo.isEmpty() && SoNumeros(cnpj) == cnpjAlternativo
                          ? lidoDoIni("REMETENTE_ALTERNATIVO")
                          : lidoDoIni("REMETENTE");
        // Checked before the message is built, so nothing is sent without a sender.
        if (m.remetente.isEmpty()) throw Erro(QStringLiteral("O remetente dos boletos não está configurado."));
        m.destinatario = emailDestinatario;
        m.destinatarioNome = nomeDestinatario;
        const QString branco = QStringLiteral(" ");
        m.linhas = {QStringLiteral("Esta mensagem refere-se ao envio de boleto emitido para:"),
                    nomeDestinatario,
                    branco,
                    branco,
                    QStringLiteral("Emitente:"),
                    razao,
                    cnpj,
                    QStringLiteral("email: ") + TNEGLoja::getConfiguracaoEnderecoEmail(),
                    branco,
                    branco,
                    lidoDoIni("RODAPE"),
                    branco,
                    branco,
                    QStringLiteral("E-mail enviado automaticamente, favor nao responder. ")};
        m.anexo = arquivo;
        m.tituloAnexo = QStringLiteral("Boleto");
        BoletoMotor::enviaEmail(s, m);
        return true;
    } catch (const Erro& e) {
        if (motivo) *motivo = e.texto();
        return false;
    }
}
