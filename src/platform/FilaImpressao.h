#pragma once
#include <QString>
#include <functional>

// The workstation's one queue of prints to the shop's scripts. A print is a
// text for one of the printers' text files ("Texto.txt"), the script that
// sends that file to its printer, and a number of copies.
//
// The caller's thread writes the text into a file of its own beside the
// printer's (prepara), so a folder that cannot be written is told at once.
// The queue's thread then takes the prints in the order they were queued and,
// for each copy, puts that text in place as the printer's file, runs the
// script with /bin/sh in the program's folder, waits for the script to end
// and keeps the pause after a print before anything else is put in place. No
// script therefore ever reads another print's text, however slow it or the
// machine is, and the window that printed never waits for a printer.
namespace FilaImpressao {

// A text written beside its printer's file and not queued yet. Its file goes
// away with it unless it was handed to the queue.
class Preparada {
public:
    Preparada() = default;
    ~Preparada();
    Preparada(Preparada&& outra) noexcept;
    Preparada& operator=(Preparada&& outra) noexcept;
    Preparada(const Preparada&) = delete;
    Preparada& operator=(const Preparada&) = delete;

    // The printer's text file it will be put in place as.
    const QString& destino() const { return m_destino; }

private:
    friend Preparada prepara(const QString& texto, const QString& destino);
    friend void poe(Preparada&& impressao, const QString& script, int copias);

    QString m_arquivo;
    QString m_destino;
    bool m_escreveNoLugar = false;
};

// Writes texto as the printers' files are written (Arquivos::textoEstacao)
// into a new file beside destino (beside the file it names, when it is a
// link), which in its turn replaces destino's content in one step. Raises
// Erro naming destino, as a rewrite of it would, when that file cannot be
// written or destino is there and cannot be rewritten (a folder, a file
// without write permission). A destino that is no plain file (a device, a
// pipe) is written into in its turn instead.
Preparada prepara(const QString& texto, const QString& destino);

// Queues the print and returns at once. script is the script's full path;
// with none, or with copias 0 or less, the text is put in place in its turn
// and nothing runs.
void poe(Preparada&& impressao, const QString& script, int copias);

// Whether a print is queued or under way (a script running, or the pause
// after it).
bool pendente();
// Waits up to prazoMs (forever when negative) until nothing is pending;
// true when that came.
bool aguarda(int prazoMs);
// For the program's end: what is queued still prints, each script waited for
// up to the limit and the pauses between prints kept, but the pause after the
// last one is cut short, for nothing will rewrite a text file any more. Waits
// up to prazoMs (forever when negative) and answers whether the queue's
// thread has ended; call it again until it has. A print queued afterwards
// starts the thread again.
bool termina(int prazoMs);

// The pause after each print before the next text is put in place: 2000 ms
// unless changed. A script that hands its file to something that reads it
// later (a spooler) has that long. It is taken when the print is queued.
int pausaAposImpressao();
void definePausaAposImpressao(int milissegundos);
// How long a script may run before the queue goes on without it: 60 s
// unless changed. It is left running, and told.
int limiteDoScript();
void defineLimiteDoScript(int milissegundos);

// Told, on the application's thread, of a script that did not end within the
// limit and of a text that could not be put in place (that print's script is
// not run: it would print another text): a Portuguese sentence naming the
// script or the file. Nothing is told while none is set.
using Aviso = std::function<void(const QString& mensagem)>;
void defineAviso(Aviso aviso);

}  // namespace FilaImpressao
