// The configuration window's options that act while the user moves through
// it: the state and municipality look-ups, the service-order message, the
// delivery and service-fee switches, the number of pre-sale prints; and the
// workstation's identity.
#include "admin/FrmConfigurar.h"

#include "core/ArquivosEstacao.h"
#include "core/FuncoesTexto.h"
#include "domain/NEGEndereco.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHostAddress>
#include <QHostInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>

namespace {

const int kLinhasMensagemOS = 3;
const int kLimiteMensagemOS = 400;

}  // namespace

void TFrmConfigurar::ligaOpcoes()
{
    auto* estado = campo<QComboBox>(QStringLiteral("CbxEstado"));
    auto* cidade = campo<QComboBox>(QStringLiteral("CbxCidade"));
    auto* estadoContabilista = campo<QComboBox>(QStringLiteral("CbxUF_Cont"));
    auto* cidadeContabilista = campo<QComboBox>(QStringLiteral("CbxCidade_Cont"));
    // Only the user's choices and typing: loading a stored state or city
    // sets neither the list nor the code off.
    connect(estado, &QComboBox::activated, this, [this] { CbxEstadoChange(); });
    connect(estado->lineEdit(), &QLineEdit::textEdited, this, [this, estado](const QString& t) {
        if (estado->findText(t) >= 0) CbxEstadoChange();
    });
    connect(cidade, &QComboBox::activated, this, [this] { CbxCidadeChange(); });
    connect(cidade->lineEdit(), &QLineEdit::textEdited, this, [this] { CbxCidadeChange(); });
    connect(estadoContabilista, &QComboBox::activated, this, [this] { CbxUF_ContChange(); });
    connect(estadoContabilista->lineEdit(), &QLineEdit::textEdited, this,
            [this, estadoContabilista](const QString& t) {
                if (estadoContabilista->findText(t) >= 0) CbxUF_ContChange();
            });
    connect(cidadeContabilista, &QComboBox::activated, this, [this] { CbxCidade_ContChange(); });
    connect(cidadeContabilista->lineEdit(), &QLineEdit::textEdited, this, [this] { CbxCidade_ContChange(); });
    // the municipality's code shown read-only among the data for the DIC
    connect(campo<QLineEdit>(QStringLiteral("EdtCdMunicipio")), &QLineEdit::textChanged,
            campo<QLineEdit>(QStringLiteral("EdtMunicipio")), &QLineEdit::setText);
    // The consumer-invoice site's copy of the state registration is what the
    // save writes last; a registration typed on the company panel goes
    // there too, or the save would put the old one back.
    connect(campo<QLineEdit>(QStringLiteral("EdtInscricao")), &QLineEdit::textEdited,
            campo<QLineEdit>(QStringLiteral("EdtIENDG")), &QLineEdit::setText);

    connect(campo<QPlainTextEdit>(QStringLiteral("memoMsgOS")), &QPlainTextEdit::textChanged, this,
            [this] { memoMsgOSChange(); });
    connect(campo<QToolButton>(QStringLiteral("SpeedButton1")), &QToolButton::clicked, this,
            [this] { SpeedButton1Click(); });
    connect(campo<QCheckBox>(QStringLiteral("CbxUsaDelivery")), &QCheckBox::toggled, this,
            [this] { CbxUsaDeliveryClick(); });
    connect(campo<QCheckBox>(QStringLiteral("CbxCobrarServico")), &QCheckBox::toggled, this,
            [this] { CbxCobrarServicoClick(); });
    // the service's product code (EdtCodServicoKeyPress): digits only
    InstalaFiltroTecla(campo(QStringLiteral("EdtCodServico")), FiltroTecla::Numero);
    aoSair(QStringLiteral("edtQtdPrints"), [this] { edtQtdPrintsExit(); });
}

// ---------------------------------------------------------------------------
// States and municipalities

void TFrmConfigurar::estadoEscolhido(QComboBox* estados, QComboBox* cidades)
{
    try {
        preencheMunicipios(estados->currentText(), cidades);
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
        return;
    }
    cidades->setVisible(true);
    cidades->setEnabled(true);
    // the first municipality shown; its code is filled when one is chosen
    if (cidades->count() > 0) cidades->setCurrentIndex(0);
}

void TFrmConfigurar::municipioEscolhido(QComboBox* cidades, const QString& campoCodigo)
{
    auto* codigo = campo<QLineEdit>(campoCodigo);
    const QString nome = cidades->currentText();
    // a name typed that the list does not hold is no municipality chosen
    if (nome.isEmpty() || cidades->findText(nome) < 0) {
        codigo->clear();
        return;
    }
    try {
        // the lowest code of that name in any state
        const int cd = TNEGEndereco::GetCdMunicipio(nome);
        codigo->setText(cd > 0 ? QString::number(cd) : QString());
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
}

void TFrmConfigurar::CbxEstadoChange()
{
    estadoEscolhido(campo<QComboBox>(QStringLiteral("CbxEstado")), campo<QComboBox>(QStringLiteral("CbxCidade")));
}

void TFrmConfigurar::CbxCidadeChange()
{
    municipioEscolhido(campo<QComboBox>(QStringLiteral("CbxCidade")), QStringLiteral("EdtCdMunicipio"));
}

void TFrmConfigurar::CbxUF_ContChange()
{
    estadoEscolhido(campo<QComboBox>(QStringLiteral("CbxUF_Cont")),
                    campo<QComboBox>(QStringLiteral("CbxCidade_Cont")));
}

void TFrmConfigurar::CbxCidade_ContChange()
{
    municipioEscolhido(campo<QComboBox>(QStringLiteral("CbxCidade_Cont")), QStringLiteral("EdtCodMun_Cont"));
}

// ---------------------------------------------------------------------------
// Service orders, delivery, service fee, pre-sale prints

void TFrmConfigurar::memoMsgOSChange()
{
    if (m_aparandoMemo) return;
    QTextDocument* documento = campo<QPlainTextEdit>(QStringLiteral("memoMsgOS"))->document();
    m_aparandoMemo = true;
    // the printed message has three lines: a fourth goes at once, and so
    // does every one after it that a paste brought
    while (documento->blockCount() > kLinhasMensagemOS) {
        const QTextBlock quarta = documento->findBlockByNumber(kLinhasMensagemOS);
        QTextCursor cursor(documento);
        cursor.setPosition(quarta.position() - 1);
        cursor.setPosition(quarta.position() + quarta.length() - 1, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    if (documento->characterCount() - 1 > kLimiteMensagemOS) {
        QTextCursor cursor(documento);
        cursor.setPosition(kLimiteMensagemOS);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    m_aparandoMemo = false;
}

void TFrmConfigurar::SpeedButton1Click()
{
    auto* memo = campo<QPlainTextEdit>(QStringLiteral("memoMsgOS"));
    if (memo->isReadOnly()) return;
    memo->setPlainText(QStringLiteral("O aparelho será entregue com a apresentação deste formulário\n"
                                      "Período de atendimento exclusivamente no horário comercial"));
}

void TFrmConfigurar::CbxUsaDeliveryClick()
{
    const bool usa = campo<QCheckBox>(QStringLiteral("CbxUsaDelivery"))->isChecked();
    auto* comanda = campo<QCheckBox>(QStringLiteral("CbxComanda"));
    comanda->setEnabled(usa);
    if (!usa) comanda->setChecked(false);
}

void TFrmConfigurar::CbxCobrarServicoClick()
{
    const bool cobra = campo<QCheckBox>(QStringLiteral("CbxCobrarServico"))->isChecked();
    auto* codigo = campo<QLineEdit>(QStringLiteral("EdtCodServico"));
    codigo->setEnabled(cobra);
    findChild<QLabel*>(QStringLiteral("LblServico"))->setEnabled(cobra);
    if (!cobra) codigo->clear();
    campo<QCheckBox>(QStringLiteral("CbxExibirGarcom"))->setChecked(cobra);
}

void TFrmConfigurar::edtQtdPrintsExit()
{
    auto* copias = campo<QLineEdit>(QStringLiteral("edtQtdPrints"));
    if (copias->text().trimmed().isEmpty()) copias->setText(QStringLiteral("1"));
}

// ---------------------------------------------------------------------------
// The workstation

QString TFrmConfigurar::NomeEstacao() { return NomeComputador().left(16); }

QString TFrmConfigurar::IPEstacao()
{
    const QHostInfo maquina = QHostInfo::fromName(QHostInfo::localHostName());
    if (maquina.error() != QHostInfo::NoError) return {};
    QString ultimo;
    for (const QHostAddress& endereco : maquina.addresses())
        if (endereco.protocol() == QAbstractSocket::IPv4Protocol) ultimo = endereco.toString();
    return ultimo;
}
