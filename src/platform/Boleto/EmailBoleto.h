#pragma once
#include <QString>
#include <QStringList>

// The boleto e-mail: one UTF-8 plain-text message with one attachment, sent
// through an SMTP relay on the submission port with STARTTLS required and
// the relay's certificate verified; a relay that offers no STARTTLS gets
// nothing, never the text in the clear. No password ever goes into a message.
namespace BoletoMotor {

struct ServidorEmail {
    QString host;
    int porta = 587;
    QString usuario;
    QString senha;
    QString arquivoCa;      // the authorities to trust; empty: the system's
    int tempoLimiteS = 30;  // connection and stall limit
};

struct Email {
    QString remetenteNome;
    QString remetente;
    QString destinatarioNome;
    QString destinatario;
    QString assunto;
    QStringList linhas;     // the text, one line each
    QString anexo;          // a file
    QString tituloAnexo;    // the attachment's name, the file's suffix added
};

// Sends it; raises Erro with the reason when it was not sent.
void enviaEmail(const ServidorEmail& servidor, const Email& email);

}  // namespace BoletoMotor
