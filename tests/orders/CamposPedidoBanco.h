#pragma once
#include "ItemPedidoBanco.h"

#include <QComboBox>
#include <QLineEdit>

// The order window's smaller fields as the attendant works them: entered,
// typed and left, the lists picked from, and the customers' other delivery
// addresses on file.
class CamposPedidoBanco : public ItemPedidoBanco {
protected:
    // The field entered, given that text and left for `proximo`.
    static void digitaESai(QLineEdit* campo, const QString& texto, QWidget* proximo)
    {
        entraEm(campo);
        campo->setText(texto);
        entraEm(proximo);
    }
    // The item of that text picked in the list, as a click on it picks it.
    static void escolhe(QComboBox* lista, const QString& texto)
    {
        const int i = lista->findText(texto);
        lista->setCurrentIndex(i);
        Q_EMIT lista->activated(i);
    }
    // The customer's other delivery address, in that neighbourhood.
    void enderecoDeEntrega(int cdPessoa, int cdBairro, const char* rua = "AV PAULISTA")
    {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO EnderecoEntrega (cdPessoa, nmLogradouro, nrNumero, dsBairro, cdBairro, "
                                "cdMunicipio, dsUF) VALUES (:p, :r, '900', 'OUTRO', :b, '3550308', 'SP')"))
            .bind(QStringLiteral(":p"), cdPessoa)
            .bind(QStringLiteral(":r"), QString::fromUtf8(rua))
            .bind(QStringLiteral(":b"), cdBairro)
            .exec();
    }
};
