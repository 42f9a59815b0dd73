# cmake -DVERIFICA=<cmake/VerificaCamadas.cmake> -DTMP=<dir> -P TestaCamadas.cmake
# Runs the layer check on small folders: a feature folder including another
# feature's header must fail naming the rule; one including the shell's
# registry, a lower layer, its own header or Qt must pass; a lower layer
# including a higher one must fail.
cmake_minimum_required(VERSION 3.22)
set(todas "platform,schema,core,domain,shell,orders,payment,cash,admin,registration,products")
set(camadas "platform,schema,core,domain,shell")
file(REMOVE_RECURSE "${TMP}")

function(verifica pasta permitidas conteudo esperado)
    set(dir "${TMP}/${pasta}")
    file(REMOVE_RECURSE "${dir}")
    file(WRITE "${dir}/Janela.cpp" "${conteudo}")
    execute_process(COMMAND ${CMAKE_COMMAND} -DPASTA=${dir} -DPERMITIDAS=${pasta},${permitidas} -DTODAS=${todas}
                            -P ${VERIFICA}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(esperado STREQUAL "passa")
        if(NOT rc EQUAL 0)
            message(FATAL_ERROR "expected src/${pasta} to pass the layer rule, got:\n${out}")
        endif()
    else()
        if(rc EQUAL 0)
            message(FATAL_ERROR "expected src/${pasta} to break the layer rule:\n${conteudo}")
        endif()
        string(REGEX REPLACE "[ \n]+" " " out "${out}")
        foreach(trecho "Layer rule broken in src/${pasta}" "${esperado}" "RegistroBuscas")
            string(FIND "${out}" "${trecho}" pos)
            if(pos LESS 0)
                message(FATAL_ERROR "the message lacks '${trecho}':\n${out}")
            endif()
        endforeach()
    endif()
endfunction()

verifica(orders "${camadas}" "#include \"payment/FrmPagamento.h\"\n" "Janela.cpp includes payment/FrmPagamento.h")
verifica(orders "${camadas}" "  #  include <cash/FrmCaixa.h>\n" "includes cash/FrmCaixa.h")
verifica(orders "${camadas}"
    "#include \"orders/FrmPedidos.h\"\n#include \"shell/RegistroBuscas.h\"\n#include \"domain/DOMPessoa.h\"\n#include <QtWidgets/QDialog>\n#include <QString>\n"
    passa)
verifica(domain "platform,schema,core" "#include \"shell/RegistroFilhas.h\"\n" "includes shell/RegistroFilhas.h")
verifica(core "platform,schema" "#include \"core/Senhas.h\"\n#include \"schema/Tabelas.h\"\n" passa)
file(REMOVE_RECURSE "${TMP}")
