#pragma once
#include "registration/CadastroCliente.h"
#include "registration/TelefoneCadastro.h"

#include <QList>
#include <QString>
#include <optional>

// A name of a lookup list with the code its choice stands for.
struct ItemCodigo {
    QString nome;
    QString codigo;
};
using ListaItensCodigo = QList<ItemCodigo>;

// The statements of the customer window, on the main connection. The writes
// run inside the caller's transaction and open none; every failure raises
// ErroBanco with the database's message.
class TDAOCadastroCliente {
public:
    // What a save stamps beside the customer's own fields.
    struct Gravacao {
        QString dsUsuario;          // user code, a blank, the login as the status bar shows it
        bool comBairro = false;     // the delivery module: Endereco.cdBairro written
        bool copiaPrecos = false;   // ZENDORAVILLES: the price list copied for a new customer
    };

    // The code New shows before the save takes the real one: the highest
    // person code plus one (1 on an empty table), read without a lock.
    static int codigoProvisorio();

    // A new customer: its code taken under the person codes' lock (set into
    // c.codigo), then Pessoa, P_Fisica or P_Juridica, the price copy,
    // Cliente, Endereco and, when a number was typed, its first Telefone
    // (code taken under the phone codes' lock). dtAlteracao is the server's date.
    static void insere(TCadastroCliente& c, const Gravacao& g);
    // A stored customer: both kind rows deleted and the current kind's
    // inserted, Pessoa, Endereco (street cut to 40) and Cliente rewritten;
    // phones and dsExcluir untouched.
    static void altera(const TCadastroCliente& c, const Gravacao& g);
    // The customer's rows: its kind row, Endereco, Telefone, its price list
    // when asked, Cliente and Pessoa.
    static void exclui(int codigo, bool juridica, bool comPrecos);
    // One itePreco row per product, with the product's prices of this moment.
    static void CopiaTabelaPrecos(int cdPessoa);

    // The first customer (kind C) holding that CPF (or CNPJ): code and name.
    static std::optional<ItemCodigo> clienteComDocumento(const QString& documento, bool juridica);
    static bool possuiLancamentos(int codigo);
    static bool possuiEquipamentos(int codigo);

    // The kind rows of a stored customer, for the data tab: the fields of
    // P_Fisica or P_Juridica with Cliente.dsInscricaoMunicipal; fields of a
    // missing row stay empty.
    static TCadastroCliente documentos(int codigo, bool juridica);

    // Lookup lists, in the order the window shows them.
    static QStringList estados();
    static ListaItensCodigo municipios(const QString& uf);
    static ListaItensCodigo bairros(const QString& cdMunicipio);
    static QString nomeBairro(int cdBairro);
    static ListaItensCodigo regioes();
    static ListaItensCodigo tiposCliente();
    static QString nomeTipoCliente(int cdCodigo);
    // Employees of kind U whose job title is "Vendedor" in any case, by name;
    // only active ones when asked.
    static ListaItensCodigo vendedores(bool somenteAtivos);
    static QList<TelefoneCadastro> telefones(int cdPessoa);
};
