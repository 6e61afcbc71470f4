# The files of the Windows installer, by component; scripts/package installs each into the
# installer's stage (cmake --install build-windows --component NAME --prefix STAGE), and the
# uninstaller's list and the installer's check are read from what was installed.
#   program       vorsela.exe and its icon (app/CMakeLists.txt)
#   libraries     every DLL that the program and its plug-ins import and that Windows lacks:
#                 Qt's, PostgreSQL's client library, the MinGW run-time, found by CMake from
#                 the imports in the Qt tool chain's and the compiler's folders
#   plugins       the Qt plug-ins the program loads at run time
#   translations  Qt's Russian texts
#   documents     the operator's guide and the licences

# The imports are read from the Windows files with the cross tool chain's objdump.
set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND ${CMAKE_OBJDUMP})

# What Windows has itself is never shipped (packaging/windows/system-dlls.txt, which the
# installer's check reads too). CMake compares the names as they are written in the imports,
# so each name is matched regardless of case.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/windows/system-dlls.txt vorsela_system_dlls
  REGEX "^[^#]")
set(vorsela_system_dll_patterns)
foreach(dll IN LISTS vorsela_system_dlls)
  string(TOLOWER "${dll}" lower)
  string(TOUPPER "${dll}" upper)
  string(LENGTH "${dll}" length)
  set(pattern "^")
  math(EXPR last "${length} - 1")
  foreach(i RANGE ${last})
    string(SUBSTRING "${lower}" ${i} 1 l)
    string(SUBSTRING "${upper}" ${i} 1 u)
    if(l STREQUAL ".")
      string(APPEND pattern "\\.")
    elseif(l STREQUAL u)
      string(APPEND pattern "${l}")
    else()
      string(APPEND pattern "[${l}${u}]")
    endif()
  endforeach()
  list(APPEND vorsela_system_dll_patterns "${pattern}$")
endforeach()

# The MinGW run-time lies beside the compiler's libraries.
foreach(runtime libstdc++-6.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
    OUTPUT_VARIABLE runtime_path OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(runtime_folder "${runtime_path}" DIRECTORY)
  list(APPEND vorsela_runtime_folders "${runtime_folder}")
endforeach()

# CMake looks the imports up by their names in lower case, which finds Qt6Core.dll on Windows
# but not on this case-sensitive build machine: a folder of links in lower case to the
# libraries that have capitals finds them. The links are followed to the files, which are
# installed under their own names; scripts/package removes the links that come along.
set(vorsela_dll_names ${PROJECT_BINARY_DIR}/dll-names)
file(MAKE_DIRECTORY ${vorsela_dll_names})
file(GLOB vorsela_capital_dlls ${QT6_INSTALL_PREFIX}/bin/*.dll)
foreach(dll IN LISTS vorsela_capital_dlls)
  get_filename_component(name "${dll}" NAME)
  string(TOLOWER "${name}" lower)
  if(NOT lower STREQUAL name)
    file(CREATE_LINK "${dll}" "${vorsela_dll_names}/${lower}" SYMBOLIC)
  endif()
endforeach()

# The plug-ins join the set, so that what they import (libpq for the PostgreSQL driver) is
# shipped too.
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsIntegrationPlugin
  RUNTIME_DEPENDENCY_SET vorsela_runtime LIBRARY DESTINATION platforms COMPONENT plugins)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsVistaStylePlugin
  RUNTIME_DEPENDENCY_SET vorsela_runtime LIBRARY DESTINATION styles COMPONENT plugins)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QSQLiteDriverPlugin Qt6::QPSQLDriverPlugin
  RUNTIME_DEPENDENCY_SET vorsela_runtime LIBRARY DESTINATION sqldrivers COMPONENT plugins)

install(RUNTIME_DEPENDENCY_SET vorsela_runtime
  DESTINATION .
  COMPONENT libraries
  PRE_EXCLUDE_REGEXES ${vorsela_system_dll_patterns}
  DIRECTORIES ${vorsela_dll_names} ${QT6_INSTALL_PREFIX}/bin ${vorsela_runtime_folders})

install(FILES ${QT6_INSTALL_PREFIX}/translations/qtbase_ru.qm
  DESTINATION translations COMPONENT translations)

# The guide and the licences' page as Notepad reads them.
set(vorsela_windows_texts ${PROJECT_BINARY_DIR}/packaging)
foreach(text IN ITEMS "app/help/OperatorGuide.txt|Помощь.txt"
    "packaging/windows/licences.txt|Лицензии.txt")
  string(REPLACE "|" ";" text "${text}")
  list(GET text 0 source)
  list(GET text 1 target)
  add_custom_command(OUTPUT ${vorsela_windows_texts}/${target}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${PROJECT_SOURCE_DIR}/${source}
      -DOUTPUT=${vorsela_windows_texts}/${target} -P ${PROJECT_SOURCE_DIR}/cmake/WindowsText.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/${source} ${PROJECT_SOURCE_DIR}/cmake/WindowsText.cmake)
  list(APPEND vorsela_windows_text_files ${vorsela_windows_texts}/${target})
endforeach()
add_custom_target(vorsela_windows_texts ALL DEPENDS ${vorsela_windows_text_files})
install(FILES ${vorsela_windows_texts}/Помощь.txt DESTINATION . COMPONENT documents)
install(FILES ${vorsela_windows_texts}/Лицензии.txt DESTINATION licences COMPONENT documents)

# The licence texts of what is shipped, as Debian's packages of the same sources state them.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright
  DESTINATION licences RENAME vorsela.txt COMPONENT documents)
foreach(licence IN ITEMS
    "/usr/share/doc/libqt6core6/copyright|Qt.txt"
    "/usr/share/common-licenses/LGPL-3|LGPL-3.txt"
    "/usr/share/common-licenses/GPL-3|GPL-3.txt"
    "/usr/share/doc/gcc-mingw-w64-base/copyright|GCC-runtime.txt"
    "/usr/share/doc/mingw-w64-x86-64-dev/copyright|MinGW-w64.txt"
    "/usr/share/doc/libsqlite3-0/copyright|SQLite.txt"
    "${QT6_INSTALL_PREFIX}/PostgreSQL-COPYRIGHT.txt|PostgreSQL.txt")
  string(REPLACE "|" ";" licence "${licence}")
  list(GET licence 0 source)
  list(GET licence 1 target)
  install(FILES ${source} DESTINATION licences RENAME ${target} COMPONENT documents)
endforeach()
