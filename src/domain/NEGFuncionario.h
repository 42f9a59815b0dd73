#pragma once
#include "domain/DAOFuncionario.h"

// The facade windows call for employees; each operation forwards to the
// data access unchanged, failures included.
class TNEGFuncionario {
public:
    static std::unique_ptr<TFuncionario> getFuncionario(int codigoFuncionario);
    static std::unique_ptr<TFuncionario> getFuncionario(const QString& usuario, const QString& senha);
    static int getCodigoFuncionario(const QString& usuario, const QString& senha);
    // The one check of every supervisor release dialog (TDAOFuncionario).
    static bool liberacaoPorSenha(const QString& usuario, const QString& senha, const QString& tag);
    static double getComissao(int codigoFuncionario);
    // The order window's waiter and attendant list: waiters only where the
    // installation's customer identifier is TRINCALHO, elsewhere every active
    // employee but the couriers.
    static ListaFuncionarios getFuncionarios();
    static ListaFuncionarios getMotoboys();
    static bool possuiPermissao(const TFuncionario& funcionario, const TPermissao& permissao);
};
