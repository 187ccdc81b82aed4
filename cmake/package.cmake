# The Debian package of what `cmake --install` puts under the prefix (CPack's
# DEB generator): installed with `apt-get install ./FILE.deb`, which brings in
# the packages named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tolid)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "tolid developers <tolid@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Production costing for manufacturing companies (Persian, right to left)")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The libraries the program links (Qt, SQLite, PostgreSQL's client, ...),
# found by dpkg-shlibdeps; then what it loads at run time without linking.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6sql6-sqlite, libqt6sql6-psql, qt6-image-formats-plugins, libqt6svg6, breeze-icon-theme, qt6-translations-l10n, fonts-noto-core, fonts-farsiweb, poppler-utils")
# What apt-get brings in too: the client tools that the backup and restore of
# a PostgreSQL year run (pg_dump, pg_restore).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hicolor-icon-theme, postgresql-client")
# The program without its symbol table, which nothing on a workstation reads.
set(CPACK_STRIP_FILES ON)
include(CPack)
