/*
 * Talks to a shop scale over a serial port. ativar turns the public settings into an open
 * QSerialPort, lePeso sends the model's request and collects bytes until ProtocoloBalanca can read
 * a weight from them, and desativar drops the port. Calls block the calling thread, and lePeso
 * needs a successful ativar first. Traffic in both directions passes through registra.
 */
#include "domain/BalancaSerial.h"

#include "core/ArquivosEstacao.h"
#include "platform/Ambiente.h"
#include "platform/Erros.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSerialPort>

namespace {

// This and the two conversions below send the "none" or default value, and a number outside the
// enum, to the final return.
QSerialPort::Parity paridadeQt(TParidadeBalanca p)
{
    switch (p) {
    case pOdd: return QSerialPort::OddParity;
    case pEven: return QSerialPort::EvenParity;
    case pMark: return QSerialPort::MarkParity;
    case pSpace: return QSerialPort::SpaceParity;
    case pNone: break;
    }
    return QSerialPort::NoParity;
}

QSerialPort::StopBits stopBitsQt(TStopBitsBalanca s)
{
    switch (s) {
    case s1eMeio: return QSerialPort::OneAndHalfStop;
    case s2: return QSerialPort::TwoStop;
    case s1: break;
    }
    return QSerialPort::OneStop;
}

QSerialPort::FlowControl handshakeQt(THandshakeBalanca h)
{
    switch (h) {
    case hsXON_XOFF: return QSerialPort::SoftwareControl;
    case hsRTS_CTS: return QSerialPort::HardwareControl;
    case hsNenhum: break;
    }
    return QSerialPort::NoFlowControl;
}

Erro erroPorta(const QString& porta, const QString& motivo)
{
    return Erro(QStringLiteral("Porta da balança %1: %2").arg(porta, motivo));
}

}  // namespace

TBalancaSerial::TBalancaSerial() = default;

// Defined here, where QSerialPort is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
TBalancaSerial::~TBalancaSerial() = default;

bool TBalancaSerial::ativo() const { return m_porta && m_porta->isOpen(); }

void TBalancaSerial::ativar()
{
    // Settings changed while the port is open are not applied by calling this again; desativar has
    // to come first.
    if (ativo()) return;
    if (modelo == balNenhum) throw Erro(QStringLiteral("Modelo de balança não definido."));
    if (dataBits < 5 || dataBits > 8)
        throw erroPorta(porta, QStringLiteral("%1 bits de dados não é um valor válido.").arg(dataBits));

    // Kept local until open succeeds, so a failure leaves ativo() false and no half-configured
    // port in m_porta.
    auto p = std::make_unique<QSerialPort>();
    p->setPortName(caminhoDispositivo(porta));
    p->setBaudRate(baud);
    p->setDataBits(static_cast<QSerialPort::DataBits>(dataBits));
    p->setParity(paridadeQt(paridade));
    p->setStopBits(stopBitsQt(stopBits));
    p->setFlowControl(handshakeQt(handshake));
    if (!p->open(QIODevice::ReadWrite)) throw erroPorta(porta, p->errorString());
    m_porta = std::move(p);
}

void TBalancaSerial::desativar()
{
    if (!m_porta) return;
    m_porta->close();
    m_porta.reset();
}

double TBalancaSerial::lePeso(int tempoLimiteMs)
{
    if (!ativo()) throw erroPorta(porta, QStringLiteral("a porta está fechada."));
    // One deadline covers the write and all the reads. With 1000 ms, if 300 pass before the first
    // bytes arrive, the rest of the answer has 700 left; the limit does not restart with each
    // piece.
    QDeadlineTimer prazo(tempoLimiteMs);

    // An answer to an earlier request, or a scale that sends on its own,
    // may have left bytes behind: only what comes after this request counts.
    m_porta->clear(QSerialPort::Input);
    m_porta->readAll();

    const QByteArray pedido = ProtocoloBalanca::pedido(modelo);
    registra("TX", pedido);
    if (m_porta->write(pedido) != pedido.size() || !m_porta->waitForBytesWritten(int(prazo.remainingTime())))
        throw erroPorta(porta, m_porta->errorString());

    QByteArray recebido;
    while (!prazo.hasExpired()) {
        if (!m_porta->waitForReadyRead(int(prazo.remainingTime()))) {
            // Silence leaves the loop for the "did not answer" error below; a real port failure,
            // such as a device that went away, is raised with the port's own text.
            if (m_porta->error() == QSerialPort::TimeoutError || m_porta->error() == QSerialPort::NoError)
                break;
            throw erroPorta(porta, m_porta->errorString());
        }
        const QByteArray chegou = m_porta->readAll();
        registra("RX", chegou);
        // Serial data arrives in arbitrary pieces, so the interpreter gets everything received
        // since the request, not just the latest piece.
        recebido += chegou;
        if (const auto peso = ProtocoloBalanca::interpreta(modelo, recebido)) return *peso;
    }
    throw erroPorta(porta, QStringLiteral("a balança não respondeu."));
}

QString TBalancaSerial::caminhoDispositivo(const QString& porta)
{
    if (porta.contains(u'/')) return porta;
    const QString nome = porta.trimmed();
    // The workstation's entry is looked up before the COM rule, so it can send "COM3" to another
    // device.
    const QString mapeada = LeIni(QStringLiteral("PORTAS_SERIAIS"), nome, QString()).trimmed();
    if (!mapeada.isEmpty()) return mapeada;
    static const QRegularExpression com(QStringLiteral("^COM(\\d+)$"),
                                        QRegularExpression::CaseInsensitiveOption);
    const auto m = com.match(nome);
    // "COM3" gives /dev/ttyS2. "COM0", or a number too big for an int (toInt gives 0), fails the
    // test and becomes a plain name under /dev.
    if (m.hasMatch() && m.captured(1).toInt() > 0)
        return QStringLiteral("/dev/ttyS%1").arg(m.captured(1).toInt() - 1);
    return QStringLiteral("/dev/") + nome;
}

void TBalancaSerial::registra(const char* sentido, const QByteArray& dados) const
{
    if (arqLog.isEmpty()) return;
    QString texto;
    for (char c : dados) {
        // Made unsigned first, since a plain char may be negative from 0x80 up. Printable ASCII is
        // logged as it is and other bytes as two hex digits: 0x0D becomes <0D>.
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7f) texto += QLatin1Char(c);
        else texto += QStringLiteral("<%1>").arg(b, 2, 16, QLatin1Char('0')).toUpper();
    }
    const QString caminho = QFileInfo(arqLog).isAbsolute() ? arqLog : Ambiente::arquivoPrograma(arqLog);
    QFile f(caminho);
    // The log serves whoever sets the scale up; a log that cannot be written
    // must not cost the reading.
    if (!f.open(QIODevice::Append | QIODevice::Text)) return;
    f.write((QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss.zzz")) + u' '
             + QLatin1String(sentido) + QStringLiteral(": ") + texto + u'\n')
                .toUtf8());
}
