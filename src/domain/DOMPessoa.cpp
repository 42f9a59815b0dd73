/*
 * Translates person kinds to and from their stored letters, and fetches a person's phones on first
 * use.
 */
#include "domain/DOMPessoa.h"

#include "domain/NEGTelefone.h"

QString letraTipoPessoa(TTipoPessoa tipo)
{
    switch (tipo) {
    case tpCliente: return QStringLiteral("C");
    case tpFuncionario: return QStringLiteral("U");
    case tpFornecedor:
    case tpFabricante: return QStringLiteral("F");
    case tpCartao: return QStringLiteral("T");
    case tpFilial: return QStringLiteral("I");
    case tpTransportador: return QStringLiteral("P");
    // Leaves the switch for the empty text below, so this kind has no letter.
    case tpCredor: break;
    }
    return QString();
}

TTipoPessoa tipoPessoaDaLetra(const QString& ser)
{
    if (ser == u"U") return tpFuncionario;
    if (ser == u"F") return tpFornecedor;
    if (ser == u"T") return tpCartao;
    if (ser == u"I") return tpFilial;
    if (ser == u"P") return tpTransportador;
    // C has no test of its own; it lands here together with empty and unknown letters.
    return tpCliente;
}

QStringList letrasTiposPessoas(TTiposPessoas tipos)
{
    static constexpr TTipoPessoa ordem[] = {tpCliente, tpFuncionario, tpTransportador, tpFornecedor,
                                            tpFabricante, tpCartao, tpFilial};
    QStringList letras;
    for (TTipoPessoa t : ordem)
        if (tipos.contem(t)) letras << letraTipoPessoa(t);
    return letras;
}

QList<TTelefone>& TPessoa::telefones()
{
    // An empty list still counts as read. Set codigo before the first call, since changing it
    // afterwards does not refresh the list.
    if (!m_telefones) m_telefones = TNegTelefone::GetTelefones(codigo);
    return *m_telefones;
}
