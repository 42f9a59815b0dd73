#pragma once
#include "orders/DAOMesa.h"

// The facade over TDAOMesa: it forwards, and a failure reaches the caller as
// a plain Erro with the same message.
class TNEGMesa {
public:
    static TDOMMEsa getMesa(int cdMesa);

    static ConsultaPaginada consulta(TDAOMesa::Filtro filtro, const QString& texto, Motor motor);
    static bool existeDescricao(const QString& dsMesa, std::optional<int> excetoMesa);
    static bool existeNumero(int cdMesa);
    static bool temOrcamento(int cdMesa);
    static void insere(const QSqlDatabase& db, int cdMesa, const QString& dsMesa);
    static void altera(const QSqlDatabase& db, int cdMesaAtual, int cdMesa, const QString& dsMesa);
    static void exclui(const QSqlDatabase& db, int cdMesa);
    static bool criaMesaVirtual() noexcept { return TDAOMesa::criaMesaVirtual(); }
};
