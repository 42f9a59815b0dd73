#pragma once
#include <QMessageBox>
#include <QString>
#include <functional>
#include <memory>

class QDialog;
class QWidget;

// Every message box of the program goes through here, with the four captions
// the users know. Tests install a Respondedor that records the message and
// answers it, so no modal loop ever blocks a test.
namespace Mensagem {

enum class Icone { Nenhum, Informacao, Aviso, Erro, Pergunta };

struct Exibida {
    QString titulo;
    QString texto;
    Icone icone = Icone::Nenhum;
    QMessageBox::StandardButtons botoes;
    QMessageBox::StandardButton padrao = QMessageBox::NoButton;  // the button Enter would press
};

QMessageBox::StandardButton mostra(const QString& titulo, const QString& texto, Icone icone,
                                   QMessageBox::StandardButtons botoes = QMessageBox::Ok,
                                   QMessageBox::StandardButton padrao = QMessageBox::NoButton,
                                   QWidget* pai = nullptr);

// The box mostra runs, built and not shown. It opens over pai's window (the
// active window when there is none), above it and centred on it, but as a
// window of its own: a child would take the style sheets of the windows
// above it (the login window's white labels), and every box keeps the
// program's standard look wherever it opens.
std::unique_ptr<QMessageBox> caixa(const QString& titulo, const QString& texto, Icone icone,
                                   QMessageBox::StandardButtons botoes, QMessageBox::StandardButton padrao,
                                   QWidget* pai);

void atencao(const QString& texto, QWidget* pai = nullptr);     // "Atenção", warning icon
void informacao(const QString& texto, QWidget* pai = nullptr);  // "Informação"
void erro(const QString& texto, QWidget* pai = nullptr);        // "Erro"
// "Confirmação" with Sim / Não; true for Sim.
bool confirma(const QString& texto, QWidget* pai = nullptr,
              QMessageBox::StandardButton padrao = QMessageBox::Yes);

using Respondedor = std::function<QMessageBox::StandardButton(const Exibida&)>;
void instalaRespondedor(Respondedor r);
void removeRespondedor();

}  // namespace Mensagem

// Modal dialogs opened by a handler go through Dialogos::executa, so a test can
// fill and accept (or reject) them without a modal loop.
namespace Dialogos {

int executa(QDialog* d);

using Respondedor = std::function<int(QDialog*)>;
void instalaRespondedor(Respondedor r);
void removeRespondedor();

}  // namespace Dialogos

// While any SuspendeEnter lives, the application's Enter-to-Tab rule stands
// aside, so message boxes and the controls that act on Enter get it.
class SuspendeEnter {
public:
    SuspendeEnter();
    ~SuspendeEnter();
    SuspendeEnter(const SuspendeEnter&) = delete;
    SuspendeEnter& operator=(const SuspendeEnter&) = delete;
    static bool ativo();
};
