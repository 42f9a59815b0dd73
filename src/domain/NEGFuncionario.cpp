/*
 * Passes employee lookups, the release check, commission and permissions to TDAOFuncionario. Only
 * getFuncionarios decides something itself: it reads the company flag to choose which employees to
 * list.
 */
#include "domain/NEGFuncionario.h"

#include "domain/NEGLoja.h"

std::unique_ptr<TFuncionario> TNEGFuncionario::getFuncionario(int codigoFuncionario)
{
    return TDAOFuncionario::getFuncionario(codigoFuncionario);
}

std::unique_ptr<TFuncionario> TNEGFuncionario::getFuncionario(const QString& usuario, const QString& senha)
{
    return TDAOFuncionario::getFuncionario(usuario, senha);
}

int TNEGFuncionario::getCodigoFuncionario(const QString& usuario, const QString& senha)
{
    return TDAOFuncionario::getCodigoFuncionario(usuario, senha);
}

bool TNEGFuncionario::liberacaoPorSenha(const QString& usuario, const QString& senha, const QString& tag)
{
    return TDAOFuncionario::liberacaoPorSenha(usuario, senha, tag);
}

double TNEGFuncionario::getComissao(int codigoFuncionario) { return TDAOFuncionario::getComissao(codigoFuncionario); }

ListaFuncionarios TNEGFuncionario::getFuncionarios()
{
    // The comparison is case-sensitive and matches any stored casing only because TNEGLoja
    // upper-cases the flag, so this literal must stay in capitals.
    const bool soGarcons = TNEGLoja::getFlagEmpresaConfiguracao() == u"TRINCALHO";
    return TDAOFuncionario::getFuncionarios(soGarcons, false);
}

ListaFuncionarios TNEGFuncionario::getMotoboys() { return TDAOFuncionario::getMotoboys(); }

bool TNEGFuncionario::possuiPermissao(const TFuncionario& funcionario, const TPermissao& permissao)
{
    return TDAOFuncionario::possuiPermissao(funcionario, permissao);
}
