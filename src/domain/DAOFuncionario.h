#pragma once
#include "domain/DOMFuncionario.h"

#include <QString>
#include <memory>
#include <vector>

using ListaFuncionarios = std::vector<std::unique_ptr<TFuncionario>>;

// Employees, their logins and rights, read from Funcionario, Pessoa, Senha,
// Permissao and Cargo on the main connection. Nothing here opens a
// transaction; database failures raise ErroBanco with the database's message.
// Job titles compare as the shop's older database did, ignoring case.
class TDAOFuncionario {
public:
    // The active employee of that person code with its rights, or nullptr
    // when the person is not an active employee. An employee without a login
    // comes with empty usuario and senha and no rights.
    static std::unique_ptr<TFuncionario> getFuncionario(int codigoFuncionario);
    // The employee whose login is `usuario` (as typed) and whose password is
    // `senha_` (as typed), checked by the shared password verifier. Raises
    // Erro "Digite a senha!" for a blank password, then "Informe o usuário!"
    // for a blank name, then "Usuário ou senha incorretos!". The person's
    // active flag is not looked at.
    static std::unique_ptr<TFuncionario> getFuncionario(const QString& usuario, const QString& senha_);
    // The person code of that login, with the same checks and messages.
    static int getCodigoFuncionario(const QString& usuario, const QString& senha_);
    // A supervisor release: whether the login `usuario` (compared as the
    // login compares it, ignoring case) with the typed password `senha`
    // holds `tag` with a non-blank view right, read from Permissao by the
    // login's stored name and password as the login reads its rights. A
    // blank login or password, a wrong password or no such right answers
    // false. The person's active flag is not looked at.
    static bool liberacaoPorSenha(const QString& usuario, const QString& senha, const QString& tag);
    // The person's commission rate; 0 when the person is not found.
    static double getComissao(int codigoFuncionario);
    // Active employees ordered by name (nameless first): couriers only with exibirMotoboy,
    // only waiters with exibirGarcom. An employee whose job title has no
    // Cargo row is never listed. Listed employees carry their login name and
    // rights but not the stored password.
    static ListaFuncionarios getFuncionarios(bool exibirGarcom, bool exibirMotoboy);
    // Active couriers ordered by name (nameless first), loaded like getFuncionarios.
    static ListaFuncionarios getMotoboys();
    static bool possuiPermissao(const TFuncionario& funcionario, const TPermissao& permissao);
};
