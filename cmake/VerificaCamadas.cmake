# cmake -DPASTA=<dir> -DPERMITIDAS=a,b,c -DTODAS=a,b,...,z [-DMARCA=<file>] -P VerificaCamadas.cmake
#
# The layer rule, checked at build time: a source of PASTA may include a
# header of another folder of src/ only when that folder is in PERMITIDAS.
# TODAS names every folder of src/, so an include of anything else (Qt, the
# standard library, a generated header) is not this rule's business.
# The layers stand in one line (platform, schema, core, domain, shell) and
# each feature folder (orders, payment, cash, admin, registration, products)
# stands on all of them and beside the others: a feature reaches another
# feature only through the shell's registries.
cmake_minimum_required(VERSION 3.22)

foreach(v PASTA PERMITIDAS TODAS)
    if(NOT DEFINED ${v})
        message(FATAL_ERROR "VerificaCamadas: ${v} not given")
    endif()
endforeach()

string(REPLACE "," ";" PERMITIDAS "${PERMITIDAS}")
string(REPLACE "," ";" TODAS "${TODAS}")

file(GLOB_RECURSE fontes "${PASTA}/*.h" "${PASTA}/*.cpp")
set(erros "")
foreach(f IN LISTS fontes)
    file(STRINGS "${f}" linhas REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][A-Za-z_]+/")
    foreach(l IN LISTS linhas)
        string(REGEX MATCH "include[ \t]*[\"<]([A-Za-z_]+)/([^\">]*)" _ "${l}")
        set(alvo "${CMAKE_MATCH_1}")
        if(alvo IN_LIST TODAS AND NOT alvo IN_LIST PERMITIDAS)
            file(RELATIVE_PATH rel "${PASTA}/.." "${f}")
            string(APPEND erros
                "  ${rel} includes ${alvo}/${CMAKE_MATCH_2}\n")
        endif()
    endforeach()
endforeach()

if(erros)
    string(REPLACE ";" ", " permitidas "${PERMITIDAS}")
    get_filename_component(nome "${PASTA}" NAME)
    message(FATAL_ERROR
        "Layer rule broken in src/${nome}:\n${erros}"
        "src/${nome} may include only: ${permitidas}. "
        "The feature folders (orders, payment, cash, admin, registration, products) stand side by side: "
        "one reaches another's windows only through the shell's registries "
        "(shell/RegistroFilhas.h for child windows, shell/RegistroBuscas.h for dialogs and openers that answer a value), "
        "and a record two features share lives in src/domain. A lower layer never includes a higher one.")
endif()

if(DEFINED MARCA)
    file(TOUCH "${MARCA}")
endif()
