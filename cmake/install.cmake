# After scripts/build:   cmake --install build/release --prefix ~/.local
# The programs look for the content in share/littlesums beside their bin, so the prefix may be moved as a whole.
# Under the prefix ~/.local that is also the folder of the progress, as the README says beside the install line.

install(TARGETS littlesums littlesums-server DESTINATION bin)
install(DIRECTORY build/content/ DESTINATION share/littlesums)
install(FILES src/app/littlesums.desktop DESTINATION share/applications)
install(FILES content/theme/art/logo.svg DESTINATION share/icons/hicolor/scalable/apps RENAME littlesums.svg)
