# Every header is included by its floor's name: "platform/x.h", "korvane/x.h",
# "tessarom/x.h", "quindola/x.h" (and, in the tests, "support/x.h",
# "runtimes/x.h"). A target sees a floor's headers only through a folder of the
# build tree that holds nothing but a link named after the floor to its source
# folder, and a library passes on only its own floor and those it links: korvane
# cannot include a tessarom header, and no program sees the repository root.

# Makes BUILD/floors/NAME/NAME point at SOURCE_DIR and sets VARIABLE to the
# folder to put on the include path.
function(floor_include_folder variable name source_dir)
    set(folder ${CMAKE_BINARY_DIR}/floors/${name})
    file(MAKE_DIRECTORY ${folder})
    file(CREATE_LINK ${source_dir} ${folder}/${name} SYMBOLIC)
    set(${variable} ${folder} PARENT_SCOPE)
endfunction()

# Puts the floor of the current source folder, named NAME, on TARGET's public
# include path.
function(export_floor target name)
    floor_include_folder(folder ${name} ${CMAKE_CURRENT_SOURCE_DIR})
    target_include_directories(${target} PUBLIC ${folder})
endfunction()
