# vesk_biblioteca(name folder deps...): a static library of every source in the
# folder. A folder with no sources yet becomes an interface library that only
# forwards its dependencies, so the chain of folders stays whole while the
# later subsystems are still empty.
set(VESK_PCH_DONE OFF)
function(vesk_biblioteca nome pasta)
    file(GLOB_RECURSE fontes CONFIGURE_DEPENDS
        ${CMAKE_SOURCE_DIR}/${pasta}/*.cpp ${CMAKE_SOURCE_DIR}/${pasta}/*.h)
    set(alvo vesk_${nome})
    set(cpps ${fontes})
    list(FILTER cpps INCLUDE REGEX "\\.cpp$")
    if(cpps)
        add_library(${alvo} STATIC ${fontes})
        target_include_directories(${alvo} PUBLIC ${CMAKE_SOURCE_DIR}/src)
        target_link_libraries(${alvo} PUBLIC ${ARGN})
        if(NOT VESK_PCH_DONE)
            target_precompile_headers(${alvo} PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/pch.h)
            set(VESK_PCH_DONE ON PARENT_SCOPE)
            set(VESK_PCH_ALVO ${alvo} CACHE INTERNAL "")
        else()
            target_precompile_headers(${alvo} REUSE_FROM ${VESK_PCH_ALVO})
        endif()
    else()
        add_library(${alvo} INTERFACE)
        target_include_directories(${alvo} INTERFACE ${CMAKE_SOURCE_DIR}/src)
        target_link_libraries(${alvo} INTERFACE ${ARGN})
    endif()
endfunction()
