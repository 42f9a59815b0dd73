#pragma once
#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

// An event of the audit trail on its way to LogEventos: filled by one window
// (the supervisor's release of a discount, say) and written by another later.
class TLogEvento {
public:
    const QString& dsEvento() const { return m_dsEvento; }
    void setDsEvento(const QString& v) { m_dsEvento = v; }
    const QString& dsLancamento() const { return m_dsLancamento; }
    void setDsLancamento(const QString& v) { m_dsLancamento = v; }
    double vlValor() const { return m_vlValor; }
    void setVlValor(double v) { m_vlValor = v; }
    const QDateTime& dtEvento() const { return m_dtEvento; }
    void setDtEvento(const QDateTime& v) { m_dtEvento = v; }
    const QString& cdOpcao() const { return m_cdOpcao; }
    void setCdOpcao(const QString& v) { m_cdOpcao = v; }
    int cdUsuario() const { return m_cdUsuario; }
    void setCdUsuario(int v) { m_cdUsuario = v; }
    const QString& hrEvento() const { return m_hrEvento; }
    void setHrEvento(const QString& v) { m_hrEvento = v; }
    const QString& dsDocumento() const { return m_dsDocumento; }
    void setDsDocumento(const QString& v) { m_dsDocumento = v; }

private:
    QString m_dsEvento;
    QString m_dsLancamento;
    double m_vlValor = 0;
    QDateTime m_dtEvento;
    QString m_cdOpcao;
    int m_cdUsuario = 0;
    QString m_hrEvento;
    QString m_dsDocumento;
};

// Writes one row of the audit trail on DModulo->Conexao and returns its
// number. It runs inside whatever transaction the caller holds, so an event
// saved with a document disappears with it when the save is rolled back.
// Texts longer than their columns are cut (description 50, the two
// references 12), never refused. Callers pass PegaDatabanco() and
// pegaHoraBanco() as date and time. Raises ErroBanco when the insert fails.
int SalvaLogEventos(const QString& dsEvento, const QDateTime& dtEvento, const QString& hrEvento,
                    const QString& dsLancamento, const QString& dsDocumento, double vlValor,
                    int cdUsuario, const QString& cdOpcao, const QString& dadosAlteracao = {});
int SalvaLogEventos(const QString& dsEvento, const QDate& dtEvento, const QString& hrEvento,
                    const QString& dsLancamento, const QString& dsDocumento, double vlValor,
                    int cdUsuario, const QString& cdOpcao, const QString& dadosAlteracao = {});

// The store facade's writer: the same row, dated with the server's date and
// time of this very moment, without details of the change and without
// handing back the number.
void SalvaLogEventosHoraServidor(const QString& dsEvento, const QString& dsLancamento,
                                 const QString& dsDocumento, double vlValor, int cdUsuario,
                                 const QString& cdOpcao);

// The same row on a connection of the caller's choice (a window that saves on
// a connection other than DModulo->Conexao), inside that connection's
// transaction.
int SalvaLogEventosEm(const QSqlDatabase& db, const QString& dsEvento, const QDateTime& dtEvento,
                      const QString& hrEvento, const QString& dsLancamento, const QString& dsDocumento,
                      double vlValor, int cdUsuario, const QString& cdOpcao, const QString& dadosAlteracao = {});
