/*
 * Loads a person's main address with its free texts cleaned, and checks a typed address field by
 * field.
 */
#include "domain/NEGEndereco.h"

#include "core/FuncoesTexto.h"
#include "domain/NEGLoja.h"

namespace {

// Each apostrophe becomes one blank, so "D'Oeste" comes out as "D Oeste".
QString limpa(const QString& texto) { return RetiraAcento(texto).replace(u'\'', u' '); }

}  // namespace

TEndereco TNEGEndereco::GetEnderecoPrincipal(int cdPessoa)
{
    TEndereco e = TDAOEndereco::GetEnderecoPrincipal(cdPessoa);
    e.nmLogradouro = limpa(e.nmLogradouro);
    e.dsComplemento = limpa(e.dsComplemento);
    e.dsBairro = limpa(e.dsBairro);
    e.dsCidade = limpa(e.dsCidade);
    return e;
}

bool TNEGEndereco::ValidaCamposEndereco(const TEndereco& Endereco, QString& mensagemErro)
{
    mensagemErro.clear();
    // The chain stops at the first empty field, so its order decides which message the user sees.
    // The delivery switch is asked only when the earlier fields are filled; with it on, a
    // neighbourhood name without a code (cdBairro 0) is refused.
    if (Endereco.nmLogradouro.isEmpty())
        mensagemErro = QStringLiteral("Campo endereço não preenchido!");
    else if (Endereco.nrNumero.isEmpty())
        mensagemErro = QStringLiteral("Campo número não preenchido!");
    else if (Endereco.dsUF.isEmpty())
        mensagemErro = QStringLiteral("Campo estado não preenchido!");
    else if (Endereco.cdMunicipio == 0)
        mensagemErro = QStringLiteral("Campo cidade não preenchido");
    else if (TNEGLoja::getConfiguracaoUsaVeskDelivery() ? Endereco.cdBairro == 0 : Endereco.dsBairro.isEmpty())
        mensagemErro = QStringLiteral("Campo bairro não preenchido!");
    return mensagemErro.isEmpty();
}
