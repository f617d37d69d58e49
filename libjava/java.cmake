# Java sources compiled at build time, by ecj, into class files as a Java 1.1 virtual machine reads
# them: version 45.3, subroutines inlined, field references kept on their declaring class.

find_program(ECJ ecj REQUIRED)

# brimlark_java_classes(NAME [ALL] SOURCES folder OUTPUT folder [BOOT_CLASSES folder]
#                       [GENERATED file...] [DEPENDS target...]): the target NAME (built by
# default with ALL) compiles every .java under SOURCES, and the GENERATED ones, into OUTPUT.
# Without BOOT_CLASSES the sources are a class library of their own, and nothing outside them is
# seen (never the JDK's library); with it, they are compiled against those classes. The output is
# replaced only when every file compiled, so a failed build leaves no class files that a later
# step could mistake for good ones.
function(brimlark_java_classes name)
    cmake_parse_arguments(arg "ALL" "SOURCES;OUTPUT;BOOT_CLASSES" "DEPENDS;GENERATED" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${arg_SOURCES}/*.java)
    list(APPEND sources ${arg_GENERATED})
    set(staging ${arg_OUTPUT}.new)
    set(stamp ${arg_OUTPUT}.stamp)
    if(arg_BOOT_CLASSES)
        set(paths -bootclasspath ${arg_BOOT_CLASSES} -classpath ${staging})
    else()
        set(paths -bootclasspath ${staging})
    endif()
    if(sources)
        add_custom_command(OUTPUT ${stamp}
            COMMAND ${CMAKE_COMMAND} -E rm -rf ${staging}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${staging}
            COMMAND ${ECJ} -1.3 -target 1.1 -inlineJSR -nowarn ${paths} -d ${staging} ${sources}
            COMMAND ${CMAKE_COMMAND} -E rm -rf ${arg_OUTPUT}
            COMMAND ${CMAKE_COMMAND} -E rename ${staging} ${arg_OUTPUT}
            COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
            DEPENDS ${sources} ${arg_DEPENDS}
            COMMENT "Compiling the Java sources of ${name}" VERBATIM)
    else()
        add_custom_command(OUTPUT ${stamp}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${arg_OUTPUT}
            COMMAND ${CMAKE_COMMAND} -E touch ${stamp} VERBATIM)
    endif()
    set(all)
    if(arg_ALL)
        set(all ALL)
    endif()
    add_custom_target(${name} ${all} DEPENDS ${stamp})
    if(arg_DEPENDS)
        add_dependencies(${name} ${arg_DEPENDS})
    endif()
    set_target_properties(${name} PROPERTIES CLASSES_FOLDER ${arg_OUTPUT})
endfunction()
