# Installs the build into a throwaway DESTDIR and plays 60 headless frames with the installed
# binary: it must start from there with the fonts, the asset files (pictures and sounds made by
# the build), desktop entry and icon installed beside it.
# cmake -DBUILD_DIR=... -DWORK_DIR=... -P InstallTest.cmake
foreach(var BUILD_DIR WORK_DIR ASSET_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "InstallTest.cmake needs -D${var}=...")
  endif()
endforeach()

set(dest ${WORK_DIR}/destdir)
set(prefix /opt/padpilot)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${dest}
                        ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}):\n${out}")
endif()

set(root ${dest}${prefix})
foreach(file bin/padpilot share/padpilot/fonts/DejaVuSans.ttf
             share/padpilot/fonts/DejaVuSans-Bold.ttf share/padpilot/fonts/DejaVu-LICENSE
             share/applications/padpilot.desktop share/icons/hicolor/256x256/apps/padpilot.png)
  if(NOT EXISTS ${root}/${file})
    message(FATAL_ERROR "not installed: ${prefix}/${file}")
  endif()
endforeach()

# Every file the build made into its asset folder is installed, and nothing of CMake's with them.
set(assets share/padpilot/assets)
file(GLOB made RELATIVE ${ASSET_DIR} ${ASSET_DIR}/*.png ${ASSET_DIR}/*.wav ${ASSET_DIR}/*.txt)
list(LENGTH made count)
if(count LESS 12)  # four map pictures and eight sound clips at least
  message(FATAL_ERROR "the build made only ${count} asset files in ${ASSET_DIR}: ${made}")
endif()
foreach(file ${made})
  if(NOT EXISTS ${root}/${assets}/${file})
    message(FATAL_ERROR "not installed: ${prefix}/${assets}/${file}")
  endif()
endforeach()
file(GLOB_RECURSE installed LIST_DIRECTORIES true RELATIVE ${root}/${assets} ${root}/${assets}/*)
list(SORT made)
list(SORT installed)
if(NOT installed STREQUAL made)
  message(FATAL_ERROR "${prefix}/${assets} holds more than the asset files: ${installed}")
endif()

# The icon is a PNG, and the desktop entry starts the installed binary by name with that icon.
file(READ ${root}/share/icons/hicolor/256x256/apps/padpilot.png signature LIMIT 8 HEX)
if(NOT signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "the icon is not a PNG (starts with ${signature})")
endif()
file(STRINGS ${root}/share/applications/padpilot.desktop entry)
foreach(line "Exec=padpilot" "Icon=padpilot" "Type=Application")
  list(FIND entry "${line}" found)
  if(found LESS 0)
    message(FATAL_ERROR "the desktop entry lacks '${line}'")
  endif()
endforeach()

execute_process(COMMAND ${root}/bin/padpilot --headless --frames 60 --seed 1 --trace
                        --data-dir ${WORK_DIR}/data
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed binary exited with ${rc}:\n${out}\n${err}")
endif()
if(NOT out MATCHES "fonts ${root}/share/padpilot/fonts\n")
  message(FATAL_ERROR "the installed binary did not use its installed fonts:\n${out}\n${err}")
endif()
if(NOT out MATCHES "assets ${root}/share/padpilot/assets\n")
  message(FATAL_ERROR "the installed binary did not use its installed asset files:\n${out}\n${err}")
endif()
if(NOT EXISTS ${WORK_DIR}/data/store.db)
  message(FATAL_ERROR "the installed binary saved nothing:\n${err}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
