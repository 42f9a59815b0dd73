#pragma once
#include "domain/BalancaSerial.h"

#include <QString>

// The facade the order windows drive the shop scale through. It keeps no
// state: every call acts on the scale it is given, the frame window's one.
class TNEGBalanca {
public:
    // How long one reading waits for the scale.
    static constexpr int kTempoLeitura = 2000;

    // Model from the brand, then the serial settings (8N1, no handshake,
    // the speed, the port) and the traffic log "LogBalanca.Text". The port
    // is not opened. A speed that is not a whole number raises Erro and
    // leaves the port and the log as they were. The result means nothing.
    static bool configurarBalanca(TBalancaSerial& componenteBalanca, const QString& marca,
                                  const QString& porta, const QString& velocidade);
    // True when the port is open afterwards; a port that will not open is
    // told to the user ("Atenção") and gives False.
    static bool abrirPorta(TBalancaSerial& componenteBalanca);
    // Closes the port; errors reach the caller. The result means nothing.
    static bool fechaPorta(TBalancaSerial& componenteBalanca);
    // One reading as text with three decimals ("1,500"); "0,000" when the
    // reading fails or the scale does not answer in time.
    static QString lerPeso(TBalancaSerial& componenteBalanca);
};
