# The install step's own work in the program folder PROGRAM_FOLDER: the loft's folder Datos/
# with the shipped databases (from SHIPPED) when the folder has none, and the desktop entry that
# starts the program, in the program folder and in the user's applications menu
# (XDG_DATA_HOME, else ~/.local/share), and the spreadsheet templates (from TEMPLATES) the
# folder lacks.
if(NOT IS_ABSOLUTE "${PROGRAM_FOLDER}")
  get_filename_component(PROGRAM_FOLDER "${PROGRAM_FOLDER}" ABSOLUTE)
endif()
set(prefix "$ENV{DESTDIR}")

# Datos/ holds the user's loft: once there, in any letter case, the install never touches it.
file(GLOB present RELATIVE "${prefix}${PROGRAM_FOLDER}" "${prefix}${PROGRAM_FOLDER}/*")
set(loft "")
foreach(p IN LISTS present)
  string(TOLOWER "${p}" pl)
  if(pl STREQUAL "datos")
    set(loft "${p}")
  endif()
endforeach()
if(loft STREQUAL "")
  file(COPY "${SHIPPED}/Palomar.mdb" "${SHIPPED}/ortoocaso.mdb" DESTINATION "${prefix}${PROGRAM_FOLDER}/Datos")
  message(STATUS "The loft: ${PROGRAM_FOLDER}/Datos (new, empty)")
else()
  message(STATUS "The loft: ${PROGRAM_FOLDER}/${loft} (kept as it is)")
endif()

# The spreadsheet templates, laid as the build lays them: only where the folder has none, so a
# template the user restyled stays his.
file(GLOB templates "${TEMPLATES}/*.xlsx")
foreach(t IN LISTS templates)
  set(SRC "${t}")
  set(DST "${prefix}${PROGRAM_FOLDER}")
  include("${CMAKE_CURRENT_LIST_DIR}/copy-if-missing.cmake")
endforeach()

# Exec wants the program quoted, with \ " ` $ escaped inside the quotes.
string(REGEX REPLACE "([\\\\\"`$])" "\\\\\\1" quoted "${PROGRAM_FOLDER}/Tarvelin")
set(entry "[Desktop Entry]
Type=Application
Name=Tarvelin
Comment=Gestión del palomar
Exec=\"${quoted}\"
Path=${PROGRAM_FOLDER}
Icon=${PROGRAM_FOLDER}/Tarvelin.png
Terminal=false
Categories=Office;
")
file(WRITE "${prefix}${PROGRAM_FOLDER}/Tarvelin.desktop" "${entry}")
if(DEFINED ENV{XDG_DATA_HOME} AND NOT "$ENV{XDG_DATA_HOME}" STREQUAL "")
  set(menu "$ENV{XDG_DATA_HOME}/applications")
else()
  set(menu "$ENV{HOME}/.local/share/applications")
endif()
# A staged install (DESTDIR) leaves the user's menu alone.
if(prefix STREQUAL "")
  file(WRITE "${menu}/tarvelin.desktop" "${entry}")
  message(STATUS "Desktop entry: ${menu}/tarvelin.desktop")
endif()
