#pragma once
#include <QString>
#include <array>

// The SPED change log of one person's alteration: the nine participant
// fields of register 0150 as the window shows them when the alteration
// begins and when it is saved, and the PESSOA_ALT_SPED rows written from
// them. Each alteration owns its own log, so two windows altering two
// persons at once never mix their fields. The customer and supplier windows
// use it.
class TLogSped {
public:
    // Positions 1 to 9: name, CNPJ, CPF, state registration, municipality
    // code, street, number, complement, neighbourhood.
    using Vetor = std::array<QString, 9>;

    // tipo "A" keeps the fields as they were (before), "D" as saved (after);
    // any other tipo does nothing.
    void preencheVetorSped(const QString& tipo, const QString& nome, const QString& mskCgc, const QString& mskCpf,
                           const QString& mskInscricao, const QString& Municipio, const QString& Endereco,
                           const QString& numero, const QString& complemento, const QString& bairro);

    // Writes the change log of person codigo, inside the caller's transaction
    // on the main connection and after the person's rows were updated. For
    // each field that changed and was not blank before: the row of that
    // person, start-up date and field takes the earlier text (a second change
    // on one day replaces it); a new row is written for every field but the
    // state registration, which is logged only when the earlier number is a
    // valid registration of the person's stored state. Raises ErroBanco.
    void Grava_Sped(const QString& codigo) const;

    const Vetor& vetorSpedAntes() const { return m_antes; }
    const Vetor& vetorSpedDepois() const { return m_depois; }

    // The field numbers of register 0150, by position.
    static const std::array<const char*, 9> Campos;

private:
    Vetor m_antes;
    Vetor m_depois;
};
