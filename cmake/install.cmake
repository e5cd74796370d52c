# After scripts/build:   cmake --install build/release --prefix ~/.local
# The programs look for the content in share/littlesums-content beside their bin, so the prefix may be moved as a
# whole. It is a folder of its own, whatever the prefix: the app's data is in $XDG_DATA_HOME/littlesums, which under
# the prefix ~/.local is share/littlesums, and a fresh start deletes that folder.

install(TARGETS littlesums littlesums-server DESTINATION bin)
install(DIRECTORY build/content/ DESTINATION share/littlesums-content)
install(SCRIPT cmake/remove_old_content.cmake)
install(FILES src/app/littlesums.desktop DESTINATION share/applications)
install(FILES content/theme/art/logo.svg DESTINATION share/icons/hicolor/scalable/apps RENAME littlesums.svg)
