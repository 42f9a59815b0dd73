#pragma once
#include "core/DataModulo.h"
#include "platform/Mensagens.h"

// The data module of a figure connected to the bench's database, with every
// message box answered and counted: a figure that shows one (a database
// error in a list, say) did not measure what it says.
struct ModuloBench {
    explicit ModuloBench(const DescricaoConexao& banco)
    {
        DModulo = &modulo;
        modulo.conecta(banco);
        Mensagem::instalaRespondedor([this](const Mensagem::Exibida&) {
            ++mensagens;
            return QMessageBox::Ok;
        });
    }
    ~ModuloBench()
    {
        Mensagem::removeRespondedor();
        DModulo = nullptr;
    }
    ModuloBench(const ModuloBench&) = delete;
    ModuloBench& operator=(const ModuloBench&) = delete;
    TDModulo modulo;
    int mensagens = 0;
};
