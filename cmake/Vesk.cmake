# A file added to a target must reach moc on the next build, but the autogen
# step's dependency file lists only the files it saw last time: when the
# target's list of files changes (its glob runs again at build time), its
# stamp goes, so moc looks at every file again.
function(vesk_moc_ve_lista_nova alvo fontes)
    string(MD5 lista "${fontes}")
    set(marcaLista ${CMAKE_BINARY_DIR}/camadas/${alvo}.lista)
    if(EXISTS ${marcaLista})
        file(READ ${marcaLista} listaAnterior)
    endif()
    if(NOT "${lista}" STREQUAL "${listaAnterior}")
        file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${alvo}_autogen/timestamp)
        file(WRITE ${marcaLista} "${lista}")
    endif()
endfunction()

# The folders of src/, in the order the layers stand: each layer uses only
# the ones before it; the feature folders stand side by side above the shell.
set(VESK_CAMADAS platform schema core domain shell)
set(VESK_FUNCIONALIDADES orders payment cash admin registration products)
set(VESK_PASTAS ${VESK_CAMADAS} ${VESK_FUNCIONALIDADES})

# vesk_biblioteca(name LINKS deps... [INCLUI folders...]): a static library
# vesk_<name> of every source in src/<name>, linking deps. INCLUI lists the
# other folders of src/ whose headers it may include; the build checks that
# before compiling and fails with the rule's message (cmake/VerificaCamadas.cmake).
# A folder with no sources becomes an interface library that only forwards
# its dependencies.
set(VESK_PCH_DONE OFF)
function(vesk_biblioteca nome)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "LINKS;INCLUI")
    set(pasta ${CMAKE_SOURCE_DIR}/src/${nome})
    file(GLOB_RECURSE fontes CONFIGURE_DEPENDS ${pasta}/*.cpp ${pasta}/*.h)
    set(alvo vesk_${nome})
    set(cpps ${fontes})
    list(FILTER cpps INCLUDE REGEX "\\.cpp$")
    if(NOT cpps)
        add_library(${alvo} INTERFACE)
        target_include_directories(${alvo} INTERFACE ${CMAKE_SOURCE_DIR}/src)
        target_link_libraries(${alvo} INTERFACE ${ARG_LINKS})
        return()
    endif()

    set(marca ${CMAKE_BINARY_DIR}/camadas/${nome}.ok)
    # lists travel to the script joined by commas: a ';' would split the argument
    string(REPLACE ";" "," permitidas "${nome};${ARG_INCLUI}")
    string(REPLACE ";" "," todas "${VESK_PASTAS}")
    add_custom_command(OUTPUT ${marca}
        COMMAND ${CMAKE_COMMAND} -DPASTA=${pasta} -DPERMITIDAS=${permitidas}
                -DTODAS=${todas} -DMARCA=${marca} -P ${CMAKE_SOURCE_DIR}/cmake/VerificaCamadas.cmake
        DEPENDS ${fontes} ${CMAKE_SOURCE_DIR}/cmake/VerificaCamadas.cmake
        COMMENT "Checking the layer rule of src/${nome}" VERBATIM)
    add_custom_target(${alvo}_camadas DEPENDS ${marca})

    add_library(${alvo} STATIC ${fontes})
    add_dependencies(${alvo} ${alvo}_camadas)
    vesk_moc_ve_lista_nova(${alvo} "${fontes}")
    target_include_directories(${alvo} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${alvo} PUBLIC ${ARG_LINKS})
    if(NOT VESK_PCH_DONE)
        target_precompile_headers(${alvo} PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/pch.h)
        set(VESK_PCH_DONE ON PARENT_SCOPE)
        set(VESK_PCH_ALVO ${alvo} CACHE INTERNAL "")
    else()
        target_precompile_headers(${alvo} REUSE_FROM ${VESK_PCH_ALVO})
    endif()
endfunction()
