/*
 * Holds the program's named database connections and the one-minute timer, and publishes the first
 * instance created through the global DModulo. The main connection is opened by conecta, the web
 * one at its first use, and a worker thread gets a clone under a name of its own.
 */
#include "core/DataModulo.h"

#include <QThread>

TDModulo* DModulo = nullptr;

namespace {
const QString kConexao = QStringLiteral("Conexao");
const QString kWeb = QStringLiteral("ConexaoWEB");
const QString kThread = QStringLiteral("ConexaoThread");
}  // namespace

TDModulo::TDModulo(QObject* pai) : QObject(pai)
{
    tmrAtualizacao.setInterval(60000);
    connect(&tmrAtualizacao, &QTimer::timeout, this, &TDModulo::tmrAtualizacaoTimer);
    tmrAtualizacao.start();
    if (!DModulo) DModulo = this;
}

TDModulo::~TDModulo()
{
    tmrAtualizacao.stop();
    if (aoDestruir) {
        try {
            aoDestruir();
        } catch (...) {
            // the program is ending; nothing left to tell
        }
    }
    // The members drop their handles first, because Qt expects no QSqlDatabase copy to remain when
    // a named connection is removed.
    Conexao = QSqlDatabase();
    ConexaoWEB = QSqlDatabase();
    if (QSqlDatabase::contains(kWeb)) Conexoes::fechar(kWeb);
    if (QSqlDatabase::contains(kConexao)) Conexoes::fechar(kConexao);
    if (DModulo == this) DModulo = nullptr;
}

void TDModulo::conecta(const DescricaoConexao& d)
{
    Conexao = QSqlDatabase();
    Conexao = Conexoes::abrir(d, kConexao);
}

QSqlDatabase TDModulo::conectaWEB()
{
    if (!ConexaoWEB.isOpen()) ConexaoWEB = Conexoes::abrir(m_web, kWeb);
    return ConexaoWEB;
}

QSqlDatabase TDModulo::ConexaoThread()
{
    return Conexoes::cloneParaThread(Conexao, kThread);
}

void TDModulo::fechaConexaoThread()
{
    // The thread's id in hexadecimal is part of the name, so this must run on the thread that
    // opened the clone. A thread that opened none closes nothing.
    const QString nome = kThread + u'_'
        + QString::number(reinterpret_cast<quintptr>(QThread::currentThreadId()), 16);
    if (QSqlDatabase::contains(nome)) Conexoes::fechar(nome);
}

void TDModulo::tmrAtualizacaoTimer()
{
    if (aoTemporizador) aoTemporizador();
}
