# cmake -DZIP=FILE -DDATE_FILE=FILE "-DFILES=PATH;..." -P pack_zip.cmake:
# packs the files, their paths as given (relative to the folder it runs in),
# into the zip FILE, every entry dated with the date in DATE_FILE
# (source_date.cmake).
file(READ ${DATE_FILE} date)
# A zip entry's DOS time has no zone: it is written in UTC, whatever the zone
# of the machine that builds.
set(ENV{TZ} UTC)
file(REMOVE ${ZIP})
file(ARCHIVE_CREATE OUTPUT ${ZIP} PATHS ${FILES} FORMAT zip MTIME "${date}")
