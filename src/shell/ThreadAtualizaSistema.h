#pragma once
#include <QString>
#include <QThread>

// The server copy's full name and the running executable's, set by the
// start-up comparison before the replacement thread starts.
extern QString gArquivoServidor;
extern QString gArquivoLocal;

// The replacement of the executable by the server copy, on a thread of its
// own: file work only; what it found is read on the main thread once it ends.
class ThreadAtualizaSistema : public QThread {
    Q_OBJECT
public:
    // The error marks of the replacement, and whether the executable's name
    // holds the server copy now.
    struct Marcas {
        bool erroCopia = false;       // the copy refused (unsigned) or not written
        bool erroMoverAntigo = false; // the running file could not be moved aside
        bool erroPasta = false;       // the folder "Old" could not be made
        bool erroMover = false;       // the previous version could not go into "Old"
        bool substituiu = false;
        bool algumErro() const { return erroCopia || erroMoverAntigo || erroPasta || erroMover; }
    };

    // Every file lies in the executable's folder. The server copy is first
    // copied beside the executable and that copy verified (PacoteAssinado)
    // and installed, so what was verified is what runs. A stale "Old_" + name
    // is removed before the running file takes that name; "Old/Old_" + name
    // receives it unless it exists already (then it stays as "Old_" + name).
    // When the copy cannot be installed the running file is put back.
    static Marcas SubstituiExecutavel(const QString& arquivoServidor, const QString& arquivoLocal);

    Marcas marcas() const { return m_marcas; }

protected:
    void run() override;

private:
    Marcas m_marcas;
};
