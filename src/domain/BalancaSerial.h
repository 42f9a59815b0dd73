#pragma once
#include "domain/ProtocoloBalanca.h"

#include <QString>
#include <memory>

class QSerialPort;

enum THandshakeBalanca { hsNenhum, hsXON_XOFF, hsRTS_CTS };
enum TParidadeBalanca { pNone, pOdd, pEven, pMark, pSpace };
enum TStopBitsBalanca { s1, s1eMeio, s2 };

// The shop scale on a serial port: its model, the port settings, and one
// weight reading at a time. The frame window owns one for the whole run and
// the order windows drive it through TNEGBalanca.
//
// The port is a workstation name ("COM3"), which the workstation's
// "Corvane.ini" maps to a device (see caminhoDispositivo), or a device path.
class TBalancaSerial {
public:
    TBalancaSerial();
    ~TBalancaSerial();
    TBalancaSerial(const TBalancaSerial&) = delete;
    TBalancaSerial& operator=(const TBalancaSerial&) = delete;

    TModeloBalanca modelo = balNenhum;
    THandshakeBalanca handshake = hsNenhum;
    TParidadeBalanca paridade = pNone;
    TStopBitsBalanca stopBits = s1;
    int dataBits = 8;
    int baud = 9600;
    QString porta = QStringLiteral("COM1");
    // Traffic log; a bare name lands in the program's folder. Empty: no log.
    QString arqLog;

    bool ativo() const;
    // Opens the port with the settings above; raises Erro when there is no
    // model or the port cannot be opened.
    void ativar();
    void desativar();
    // Asks for one weight and waits up to tempoLimiteMs for the answer: the
    // weight in kg or one of ProtocoloBalanca's codes. Raises Erro when the
    // port is closed, the scale does not answer in time, or the answer
    // cannot be read.
    double lePeso(int tempoLimiteMs);

    // The device a port name stands for: a path is taken as it is; a name is
    // looked up in "Corvane.ini" (section PORTAS_SERIAIS, the name as key);
    // without an entry "COMn" is the n-th standard serial port (/dev/ttyS<n-1>)
    // and any other name a device under /dev.
    static QString caminhoDispositivo(const QString& porta);

private:
    void registra(const char* sentido, const QByteArray& dados) const;

    std::unique_ptr<QSerialPort> m_porta;
};
