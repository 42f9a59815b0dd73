#include "app/core/DataModulo.h"
#include "app/shell/FrmPrincipal.h"
#include "platform/Ambiente.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vesk Vizeruvo"));
    Ambiente::configuraLocalidade();

    TDModulo modulo;
    try {
        // Until the workstation connection file exists, the embedded database
        // beside the program is the shop database.
        DescricaoConexao d;
        d.motor = Motor::SQLite;
        QDir().mkpath(Ambiente::pastaPrograma());
        d.arquivo = Ambiente::arquivoPrograma(QStringLiteral("vesk.db"));
        modulo.conecta(d);
    } catch (const Erro& e) {
        Mensagem::erro(QStringLiteral("Não foi possível conectar com o banco de dados.\r")
                       + QStringLiteral("Entre em contato com o Suporte do Sistema!\n\n") + e.texto());
        return 1;
    }

    TFormPrincipal frame;
    frame.show();
    return app.exec();
}
