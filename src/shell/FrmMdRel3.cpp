/*
 * Builds the title band of the report template in code and loads its data once, at construction.
 * Text items are bound to columns of adoQryCabecalho by name, while the logo is decoded separately
 * and placed straight into qrImage. The report and two of the items call back into virtual
 * methods, so a descendant can change what happens at print time without touching the layout.
 */
#include "shell/FrmMdRel3.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/DataModulo.h"
#include "core/RelogioServidor.h"
#include "core/RotinasTela.h"
#include "platform/Ambiente.h"
#include "platform/ArquivoIni.h"
#include "platform/Consulta.h"
#include "platform/Mensagens.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

namespace {

// The picture in the bytes read as that format alone; the reader's error
// text when it does not read.
QImage imagemNoFormato(const QByteArray& bytes, const char* formato, QString* erro)
{
    // With detection off only the named decoder is tried, so a failure really means "not this
    // format". erro is written only on failure and keeps its earlier text otherwise.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader leitor(&buffer, formato);
    leitor.setAutoDetectImageFormat(false);
    const QImage imagem = leitor.read();
    if (imagem.isNull()) *erro = leitor.errorString();
    return imagem;
}

}  // namespace

TformMDRel3::TformMDRel3()
{
    QuickRep1.papel = Relatorio::Carta;
    QuickRep1.orientacao = Orientacao::Retrato;
    QuickRep1.margens = {10, 10, 10, 10};
    QuickRep1.previaMaximizada = true;
    QuickRep1.previaNoTopo = true;
    QuickRep1.formatosExportacao = {FormatoExportacao::Pdf, FormatoExportacao::Planilha, FormatoExportacao::Rtf};
    QuickRep1.relogio = [] { return RelogioServidor::agora(); };
    // The lambda holds this, which stays valid because the class cannot be copied. The virtual
    // call is resolved when the report runs, when a descendant is fully built and its override is
    // reached.
    QuickRep1.antesImprimir = [this](Relatorio&) { QuickRep1BeforePrint(); };

    // Usable width in millimetres: portrait Letter is 215.9 wide, less 10 on each side gives about
    // 196. direita then falls near 150, leaving 46 for the right-hand block. Paper, orientation
    // and margins must be set before this point.
    const double largura = QuickRep1.pagina().width() - QuickRep1.margens.left() - QuickRep1.margens.right();
    QRBand1 = &QuickRep1.adicionaBanda(TipoBanda::Titulo, QStringLiteral("QRBand1"), 20);
    const FonteRelatorio pequena{QStringLiteral("Arial"), 8, false};
    const double esquerda = mmDePixels(112) + 1.5;  // beside the logo
    const double direita = largura - 46;

    qrImage = &QRBand1->imagem(QStringLiteral("qrImage"), {0, 0, mmDePixels(112), mmDePixels(73)});
    // The five store lines stack without gaps: the name is 6.5 high, the others 3.3 each, starting
    // at 6.5, 9.8, 13.1 and 16.4. The last ends at 19.7, just inside the band's height of 20.
    qrNmEmpresa = &QRBand1->campoDados(QStringLiteral("qrNmEmpresa"), {esquerda, 0, direita - esquerda, 6.5},
                                       QStringLiteral("nmEmpresa"));
    qrNmEmpresa->fonte = {QStringLiteral("Arial"), 16, true};
    qrEndereco = &QRBand1->campoDados(QStringLiteral("qrEndereco"), {esquerda, 6.5, direita - esquerda, 3.3},
                                      QStringLiteral("endereco"));
    qrCNPJ = &QRBand1->campoDados(QStringLiteral("qrCNPJ"), {esquerda, 9.8, direita - esquerda, 3.3},
                                  QStringLiteral("CNPJ"));
    qrCNPJ->aoImprimir = [this](ItemRelatorio& i, QString& t) { qrCNPJPrint(i, t); };
    QRDBText2 = &QRBand1->campoDados(QStringLiteral("QRDBText2"), {esquerda, 13.1, direita - esquerda, 3.3},
                                     QStringLiteral("telefone"));
    QRDBText2->aoImprimir = [this](ItemRelatorio& i, QString& t) { QRDBText2Print(i, t); };
    QRDBText3 = &QRBand1->campoDados(QStringLiteral("QRDBText3"), {esquerda, 16.4, direita - esquerda, 3.3},
                                     QStringLiteral("email"));
    for (ItemRelatorio* i : {qrEndereco, qrCNPJ, QRDBText2, QRDBText3}) i->fonte = pequena;
    // These items read the store's row instead of the data a descendant gives the report. Only the
    // address is taken here, so the row may be loaded further down.
    for (ItemRelatorio* i : {qrNmEmpresa, qrEndereco, qrCNPJ, QRDBText2, QRDBText3}) i->dadosProprios = &adoQryCabecalho;

    QRLabel6 = &QRBand1->rotulo(QStringLiteral("QRLabel6"), {direita, 0, 30, 3.5}, QStringLiteral("Página"));
    QRSysData1 = &QRBand1->sistema(QStringLiteral("QRSysData1"), {largura - 15, 0, 15, 3.5}, DadoSistema::Pagina);
    QRLabel7 = &QRBand1->rotulo(QStringLiteral("QRLabel7"), {direita, 6.5, 46, 3.3},
                                QStringLiteral("Data da impressão"));
    QRSysData2 = &QRBand1->sistema(QStringLiteral("QRSysData2"), {direita, 9.8, 46, 3.3}, DadoSistema::Data);
    QRSysData3 = &QRBand1->sistema(QStringLiteral("QRSysData3"), {direita, 13.1, 46, 3.3}, DadoSistema::Hora);
    // Starting 50 to the left of direita and 96 wide, it ends on the same right edge as the items
    // above (-50 + 96 = 46) and has room for a longer name.
    QRLabel8 = &QRBand1->rotulo(QStringLiteral("QRLabel8"), {direita - 50, 16.4, 96, 3.5},
                                QStringLiteral("Nome do relatório. Está invisível"));
    for (ItemRelatorio* i : {QRLabel6, QRSysData1, QRLabel7, QRSysData2, QRSysData3, QRLabel8}) {
        i->fonte = pequena;
        i->alinhamento = Alinhamento::Direita;
    }
    // Has to follow the loop, which assigns the whole font and would take the bold away again.
    QRLabel8->fonte.negrito = true;
    QRLabel8->habilitado = false;

    carregaLogo();
    adoQryCabecalho.campo(QStringLiteral("logomarca"), TipoCampo::Imagem)
        .campo(QStringLiteral("nrGarantiaPecas"), TipoCampo::Inteiro)
        .campo(QStringLiteral("nrGarantiaServicos"), TipoCampo::Inteiro);
    Consulta q(DModulo->Conexao);
    // The aliases must match the column names given to the items above (endereco, telefone, email,
    // CNPJ); changing one side alone breaks the binding.
    q.sql(QStringLiteral("SELECT logomarca, nmEmpresa, dsendereco AS endereco, dsTelefone AS telefone, "
                         "dsEmail AS email, dsCGC AS CNPJ, nrGarantiaPecas, nrGarantiaServicos FROM Configuracao"))
        .exec();
    adoQryCabecalho.carrega(q);
}

TformMDRel3::~TformMDRel3() = default;

void TformMDRel3::carregaLogo()
{
    QString erro;
    // A logo in the snapshot takes precedence: if it cannot be read, the file is not tried. The
    // second attempt overwrites erro, so the message carries the bitmap reader's text.
    if (!gLogoMarca.isEmpty()) {
        QImage imagem = imagemNoFormato(gLogoMarca, "jpeg", &erro);
        if (imagem.isNull()) imagem = imagemNoFormato(gLogoMarca, "bmp", &erro);
        if (imagem.isNull()) {
            Mensagem::erro(QStringLiteral("A logomarca não pôde ser lida como JPEG nem como bitmap (%1).").arg(erro));
            return;
        }
        qrImage->imagem = imagem;
        return;
    }
    const QString arquivo = ArquivoIni::localiza(Ambiente::arquivoPrograma(QStringLiteral("Logo_Cupom.JPG")));
    // Having no logo file is a normal setup and passes without a message; only a file that exists
    // but cannot be read is reported.
    if (!QFileInfo::exists(arquivo)) return;
    QImageReader leitor(arquivo);
    const QImage imagem = leitor.read();
    if (imagem.isNull()) {
        Mensagem::erro(QStringLiteral("A logomarca %1 não pôde ser lida (%2).").arg(arquivo, leitor.errorString()));
        return;
    }
    qrImage->imagem = imagem;
}

void TformMDRel3::QuickRep1BeforePrint() { AjustaPreviewRelatorio(); }

void TformMDRel3::qrCNPJPrint(ItemRelatorio&, QString& texto)
{
    // Text that already has its punctuation is 18 characters long and leaves here unchanged, so it
    // is never formatted twice.
    if (texto.size() != 14) return;
    for (QChar c : texto)
        if (c < u'0' || c > u'9') return;
    // For example "12345678901234" is cut into 12, 345, 678, 9012 and 34 and prints as
    // "12.345.678/9012-34".
    texto = texto.left(2) + u'.' + texto.mid(2, 3) + u'.' + texto.mid(5, 3) + u'/' + texto.mid(8, 4) + u'-'
            + texto.mid(12, 2);
}

void TformMDRel3::QRDBText2Print(ItemRelatorio&, QString&) {}
